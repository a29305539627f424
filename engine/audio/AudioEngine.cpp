/*
 * Turns sound requests into backend calls: file names are resolved to full paths, volumes, pan and
 * gain are clamped, and what passes goes to the one backend the engine owns. The instance is built
 * lazily by shared() and dropped by end(), while the chosen backend kind sits in its own static
 * and so outlives it. Both volumes are kept here as well as sent on, which lets a replacement
 * backend start at the same levels.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// A function-local static exists from the first call on, whatever order the program's other
// statics start in. It is returned by reference so that shared() can fill it and end() can empty
// it.
std::unique_ptr<AudioEngine>& instance() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
AudioBackendKind& selectedKind() {
    static AudioBackendKind kind = AudioBackendKind::Automatic;
    return kind;
}
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioEngine& AudioEngine::shared() {
    auto& engine = instance();
    // The constructor is private, so make_unique could not call it.
    if (!engine) engine.reset(new AudioEngine());
    return *engine;
}

void AudioEngine::end() {
    // Asks instance() rather than shared(), so ending an engine that was never used does not start
    // one.
    auto& engine = instance();
    if (engine) {
        engine->backend_->stopMusic(true);
        engine->backend_->stopAllEffects();
        engine.reset();
    }
}

// Read only by the constructor: a running engine keeps its backend until end() and the next
// shared().
void AudioEngine::selectBackend(AudioBackendKind kind) { selectedKind() = kind; }
AudioBackendKind AudioEngine::selectedBackend() { return selectedKind(); }

AudioEngine::AudioEngine() {
    // Silent skips the device factory altogether. A null from the factory lands in the same
    // fallback, so backend_ is set from here on and the forwarding methods use it unchecked.
    if (selectedKind() == AudioBackendKind::Automatic) backend_ = createDeviceAudioBackend();
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

AudioEngine::~AudioEngine() {
    if (backend_) backend_->shutdown();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Ignoring null keeps backend_ valid for those unchecked calls.
    if (!backend) return;
    if (backend_) backend_->shutdown();
    backend_ = std::move(backend);
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

SilentAudioBackend& AudioEngine::useSilentBackend() {
    auto silent = std::make_unique<SilentAudioBackend>();
    // Taken before the move; the object itself stays where it is, so the reference holds until the
    // backend is replaced or the engine ends.
    SilentAudioBackend& ref = *silent;
    setBackend(std::move(silent));
    ref.clearCalls();  // the volume hand-over is not the caller's doing
    return ref;
}

std::string AudioEngine::resolve(const std::string& path, const char* what) const {
    if (path.empty()) {
        Log::error("audio: %s: empty path", what);
        return {};
    }
    std::string full = FileUtils::shared().fullPathForFilename(path);
    if (full.empty()) Log::error("audio: %s: file not found: %s", what, path.c_str());
    return full;
}

// ---- music ---------------------------------------------------------------------------------

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    std::string full = resolve(path, "preloadBackgroundMusic");
    if (!full.empty()) backend_->preloadMusic(full);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = resolve(path, "playBackgroundMusic");
    if (!full.empty()) backend_->playMusic(full, loop);
}

void AudioEngine::stopBackgroundMusic(bool release) { backend_->stopMusic(release); }
void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }
void AudioEngine::rewindBackgroundMusic() { backend_->rewindMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is what the getter reports: setting 1.5 reads back as 1.
    musicVolume_ = clamp01(volume);
    backend_->setMusicVolume(musicVolume_);
}

// ---- effects -------------------------------------------------------------------------------

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::string full = resolve(path, "playEffect");
    if (full.empty()) return 0;
    // Pitch 0 or below would never end; SDL_mixer's panning takes −1..1 as given.
    if (!(pitch > 0.0f)) pitch = 1.0f;
    // The id is used up even when the backend refuses: if 5 fails, the caller gets 0 and the next
    // effect is 6.
    unsigned id = nextEffectId_++;
    // Unsigned overflow wraps to 0, which means "nothing played", so counting goes on from 1.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    if (!backend_->playEffect(id, full, loop, pitch, std::clamp(pan, -1.0f, 1.0f), clamp01(gain)))
        return 0;
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what a failed playEffect returns, so callers may pass its result on without a check.
    if (id != 0) backend_->stopEffect(id);
}
void AudioEngine::pauseEffect(unsigned id) {
    if (id != 0) backend_->pauseEffect(id);
}
void AudioEngine::resumeEffect(unsigned id) {
    if (id != 0) backend_->resumeEffect(id);
}
void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }
void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::preloadEffect(const std::string& path) {
    std::string full = resolve(path, "preloadEffect");
    if (!full.empty()) backend_->preloadEffect(full);
}

void AudioEngine::unloadEffect(const std::string& path) {
    // Unloading what is not there is harmless, so no log line for a missing file.
    std::string full = FileUtils::shared().fullPathForFilename(path);
    if (!full.empty()) backend_->unloadEffect(full);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clamp01(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
