// The SDL_mixer backend: music through Mix_Music, effects on mixer channels.
//
// SDL_mixer has no pitch control, so an effect at another pitch plays a resampled copy of its
// chunk (made once per pitch and kept with the chunk). Channel finish callbacks would run on the
// audio thread, so voices are checked lazily instead: a channel belongs to an effect id until
// another effect takes it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// ALSA prints its own errors on stderr: on a machine without a sound card, SDL's probe fills the
// terminal with them. They are dropped (SDL's error says what failed, in our one log line):
// the libasound SDL loads is the one found by this soname, so its error handler is replaced
// here, before the probe. Without ALSA there is nothing to quiet.
extern "C" void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

#ifdef __EMSCRIPTEN__
void QuietAlsa() {}  // no ALSA (and no dlopen) in a page
#else
void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    // Kept loaded: SDL holds the same library, and the handler must stay valid.
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&DropAlsaMessage);
}
#endif

// A decoded effect and its pitched copies (pitch in thousandths → chunk over owned samples).
struct Sound {
    Mix_Chunk* chunk = nullptr;
    struct Pitched {
        Mix_Chunk* chunk = nullptr;
        std::vector<Uint8> samples;
    };
    std::map<int, Pitched> pitched;
};

class SdlAudioBackend : public AudioBackend {
public:
    static std::unique_ptr<AudioBackend> open();
    ~SdlAudioBackend() override { shutdown(); }
    const char* name() const override { return "sdl_mixer"; }

    bool preloadMusic(const std::string& path) override { return loadMusic(path); }
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void rewindMusic() override;
    bool isMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(toMixVolume(volume)); }

    bool preloadEffect(const std::string& path) override { return sound(path) != nullptr; }
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override { Mix_HaltChannel(-1); std::fill(owner_.begin(), owner_.end(), 0u); }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void setEffectsVolume(float volume) override;

    void shutdown() override;

private:
    bool loadMusic(const std::string& path);
    Sound* sound(const std::string& path);
    Mix_Chunk* pitchedChunk(Sound& s, float pitch);
    // The channel effect `id` still sounds on, or −1.
    int channelOf(unsigned id) const;
    bool chunkBelongsTo(Mix_Chunk* chunk, const Sound& s) const;

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    int musicLoops_ = 1;
    float effectsVolume_ = 1.0f;
    int frequency_ = MIX_DEFAULT_FREQUENCY;
    Uint16 format_ = MIX_DEFAULT_FORMAT;
    int channels_ = 2;
    std::unordered_map<std::string, Sound> sounds_;
    std::vector<unsigned> owner_;  // effect id per mixer channel (0 = free)
    std::vector<float> gain_;      // that effect's own gain
};

std::unique_ptr<AudioBackend> SdlAudioBackend::open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::debug("audio: no audio device (%s); sound stays silent", SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::error("audio: Ogg Vorbis support missing in SDL_mixer (%s)", Mix_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::debug("audio: no audio device (%s); sound stays silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::make_unique<SdlAudioBackend>();
    backend->open_ = true;
    Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->channels_);
    Log::debug("audio: sound through SDL's %s driver at %d Hz", SDL_GetCurrentAudioDriver(), backend->frequency_);
    int n = Mix_AllocateChannels(16);
    backend->owner_.assign(n, 0u);
    backend->gain_.assign(n, 1.0f);
    return backend;
}

// ---- music ---------------------------------------------------------------------------------

bool SdlAudioBackend::loadMusic(const std::string& path) {
    if (music_ && path == musicPath_) return true;
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        Log::error("audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    musicPath_ = path;
    return true;
}

bool SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!loadMusic(path)) return false;
    musicLoops_ = loop ? -1 : 1;
    if (Mix_PlayMusic(music_, musicLoops_) != 0) {
        Log::error("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::stopMusic(bool release) {
    Mix_HaltMusic();
    if (release && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void SdlAudioBackend::rewindMusic() {
    if (!music_) return;
    if (Mix_PlayingMusic())
        Mix_RewindMusic();
    else
        Mix_PlayMusic(music_, musicLoops_);
}

// ---- effects -------------------------------------------------------------------------------

Sound* SdlAudioBackend::sound(const std::string& path) {
    auto it = sounds_.find(path);
    if (it != sounds_.end()) return &it->second;
    // The stream stays ours: SDL_mixer leaks it (and its file) when told to close a file too
    // short to be audio.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!chunk) {
        Log::error("audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    Sound& s = sounds_[path];
    s.chunk = chunk;
    return &s;
}

Mix_Chunk* SdlAudioBackend::pitchedChunk(Sound& s, float pitch) {
    int key = static_cast<int>(std::lround(pitch * 1000));
    if (key == 1000) return s.chunk;
    auto it = s.pitched.find(key);
    if (it != s.pitched.end()) return it->second.chunk;
    // Linear resampling of interleaved frames in the device format.
    int bytesPerSample = SDL_AUDIO_BITSIZE(format_) / 8;
    bool isFloat = SDL_AUDIO_ISFLOAT(format_);
    if (!(isFloat && bytesPerSample == 4) && !(!isFloat && bytesPerSample == 2 && SDL_AUDIO_ISSIGNED(format_))) {
        Log::debug("audio: pitch needs 16-bit or float samples; playing at pitch 1");
        return s.chunk;
    }
    size_t frameBytes = static_cast<size_t>(bytesPerSample) * channels_;
    size_t inFrames = s.chunk->alen / frameBytes;
    if (inFrames < 2) return s.chunk;
    size_t outFrames = std::max<size_t>(1, static_cast<size_t>(inFrames / pitch));
    Sound::Pitched& p = s.pitched[key];
    p.samples.resize(outFrames * frameBytes);
    for (size_t f = 0; f < outFrames; ++f) {
        double src = f * static_cast<double>(pitch);
        size_t i0 = std::min(static_cast<size_t>(src), inFrames - 1);
        size_t i1 = std::min(i0 + 1, inFrames - 1);
        float t = static_cast<float>(src - static_cast<double>(i0));
        for (int c = 0; c < channels_; ++c) {
            if (isFloat) {
                auto* in = reinterpret_cast<const float*>(s.chunk->abuf);
                auto* out = reinterpret_cast<float*>(p.samples.data());
                out[f * channels_ + c] = in[i0 * channels_ + c] * (1 - t) + in[i1 * channels_ + c] * t;
            } else {
                auto* in = reinterpret_cast<const Sint16*>(s.chunk->abuf);
                auto* out = reinterpret_cast<Sint16*>(p.samples.data());
                out[f * channels_ + c] =
                    static_cast<Sint16>(in[i0 * channels_ + c] * (1 - t) + in[i1 * channels_ + c] * t);
            }
        }
    }
    p.chunk = Mix_QuickLoad_RAW(p.samples.data(), static_cast<Uint32>(p.samples.size()));
    return p.chunk ? p.chunk : s.chunk;
}

bool SdlAudioBackend::chunkBelongsTo(Mix_Chunk* chunk, const Sound& s) const {
    if (chunk == s.chunk) return true;
    for (const auto& [key, p] : s.pitched)
        if (p.chunk == chunk) return true;
    return false;
}

bool SdlAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    Sound* s = sound(path);
    if (!s) return false;
    Mix_Chunk* chunk = pitchedChunk(*s, pitch);
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: grow the mixer and try once more.
        int n = Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2);
        owner_.resize(n, 0u);
        gain_.resize(n, 1.0f);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(owner_.size())) {
        Log::error("audio: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    owner_[channel] = id;
    gain_[channel] = gain;
    Mix_Volume(channel, toMixVolume(gain * effectsVolume_));
    Uint8 left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
    Uint8 right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(channel, left, right);
    return true;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    for (size_t c = 0; c < owner_.size(); ++c)
        if (owner_[c] == id && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int c = channelOf(id);
    if (c < 0) return;
    Mix_HaltChannel(c);
    owner_[c] = 0;
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    if (int c = channelOf(id); c >= 0) Mix_Pause(c);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
    if (int c = channelOf(id); c >= 0) Mix_Resume(c);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (size_t c = 0; c < owner_.size(); ++c)
        if (owner_[c] != 0) Mix_Volume(static_cast<int>(c), toMixVolume(gain_[c] * volume));
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    auto it = sounds_.find(path);
    if (it == sounds_.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (size_t c = 0; c < owner_.size(); ++c) {
        Mix_Chunk* playing = Mix_GetChunk(static_cast<int>(c));
        if (playing && Mix_Playing(static_cast<int>(c)) && chunkBelongsTo(playing, it->second)) {
            Mix_HaltChannel(static_cast<int>(c));
            owner_[c] = 0;
        }
    }
    for (auto& [key, p] : it->second.pitched)
        if (p.chunk) Mix_FreeChunk(p.chunk);
    Mix_FreeChunk(it->second.chunk);
    sounds_.erase(it);
}

void SdlAudioBackend::shutdown() {
    if (!open_) return;
    open_ = false;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, s] : sounds_) {
        for (auto& [key, p] : s.pitched)
            if (p.chunk) Mix_FreeChunk(p.chunk);
        Mix_FreeChunk(s.chunk);
    }
    sounds_.clear();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

std::unique_ptr<AudioBackend> createDeviceAudioBackend() { return SdlAudioBackend::open(); }

}  // namespace engine
