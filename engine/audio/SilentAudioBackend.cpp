/*
 * A backend that makes no sound: it logs each command in calls_ and keeps just enough state, the
 * music flags and a list of voices, to answer questions as if something were playing. No time
 * passes here, so a voice stays, looping or not, until it is stopped, its file is unloaded or the
 * backend shuts down. Commands are logged before they act, including those that change nothing.
 */
#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The returned entry is for filling in at once, as in record("stopMusic").release = release.
// Fields a caller leaves alone keep the defaults of AudioCall.
AudioCall& SilentAudioBackend::record(const char* op, const std::string& path) {
    calls_.push_back(AudioCall{.op = op, .path = path});
    return calls_.back();
}

std::vector<std::string> SilentAudioBackend::ops() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const AudioCall& c : calls_) out.push_back(c.op);
    return out;
}

// Null when no voice has the id. The pointer leads into voices_, so it must not be kept once that
// voice is erased.
SilentAudioBackend::Voice* SilentAudioBackend::findVoice(unsigned id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

// A paused voice is still listed but does not count as sounding.
bool SilentAudioBackend::isEffectSounding(unsigned id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id && !v.paused; });
}

bool SilentAudioBackend::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
    return true;
}

bool SilentAudioBackend::playMusic(const std::string& path, bool loop) {
    record("playMusic", path).loop = loop;
    musicPath_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
    return true;
}

void SilentAudioBackend::stopMusic(bool release) {
    record("stopMusic").release = release;
    musicPlaying_ = false;
    musicPaused_ = false;
    // Forgetting the path is what makes a later rewindMusic() do nothing; after a plain stop the
    // path remains and a rewind starts the music again.
    if (release) musicPath_.clear();
}

void SilentAudioBackend::pauseMusic() {
    record("pauseMusic");
    // Set only while music plays, so paused always implies playing.
    if (musicPlaying_) musicPaused_ = true;
}

void SilentAudioBackend::resumeMusic() {
    record("resumeMusic");
    musicPaused_ = false;
}

void SilentAudioBackend::rewindMusic() {
    record("rewindMusic");
    if (!musicPath_.empty()) {
        musicPlaying_ = true;
        musicPaused_ = false;
    }
}

void SilentAudioBackend::setMusicVolume(float volume) { record("setMusicVolume").volume = volume; }

bool SilentAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    // Preloading a path twice logs two calls but lists it once.
    if (std::find(preloaded_.begin(), preloaded_.end(), path) == preloaded_.end()) preloaded_.push_back(path);
    return true;
}

void SilentAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
    std::erase(preloaded_, path);
    // Voices of the file end with it, as the SDL backend halts the channels that play an unloaded
    // chunk.
    std::erase_if(voices_, [&](const Voice& v) { return v.path == path; });
}

bool SilentAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                                    float gain) {
    // Pitch, pan and gain go into the log entry alone; the voice does not carry them.
    AudioCall& c = record("playEffect", path);
    c.id = id;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    voices_.push_back(Voice{id, path, loop, false});
    return true;
}

void SilentAudioBackend::stopEffect(unsigned id) {
    record("stopEffect").id = id;
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void SilentAudioBackend::pauseEffect(unsigned id) {
    record("pauseEffect").id = id;
    if (Voice* v = findVoice(id)) v->paused = true;
}

void SilentAudioBackend::resumeEffect(unsigned id) {
    record("resumeEffect").id = id;
    if (Voice* v = findVoice(id)) v->paused = false;
}

void SilentAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    voices_.clear();
}

void SilentAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    for (Voice& v : voices_) v.paused = true;
}

void SilentAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    for (Voice& v : voices_) v.paused = false;
}

void SilentAudioBackend::setEffectsVolume(float volume) { record("setEffectsVolume").volume = volume; }

void SilentAudioBackend::shutdown() {
    // The log is not cleared, so the shutdown itself can be read from it afterwards.
    record("shutdown");
    voices_.clear();
    musicPlaying_ = musicPaused_ = false;
    shutDown_ = true;
}

}  // namespace engine
