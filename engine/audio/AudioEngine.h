// Background music and sound effects.
//
// One music channel and any number of effects, each effect known by the id playEffect returns
// (0 = nothing played). Paths are looked up through FileUtils; a missing file is logged once
// per call and plays nothing. The backend is chosen on first use: the SDL_mixer device, or the
// silent backend when no device opens (headless machines) or when useSilentBackend() asked for
// it. end() shuts the backend down; the next use starts afresh. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend;
class SilentAudioBackend;

enum class AudioBackendKind {
    Automatic,  // the device when one opens, else silent
    Silent,     // never touch a device (tests, --headless runs that want no sound)
};

class AudioEngine {
public:
    static AudioEngine& shared();
    // Stops everything, shuts the backend down and drops the instance.
    static void end();
    // Which backend the next instance starts with (kept across end()).
    static void selectBackend(AudioBackendKind kind);
    static AudioBackendKind selectedBackend();

    // Replaces the backend (the old one is shut down); volumes carry over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Switches to a fresh silent backend and returns it (tests read its recorded calls).
    SilentAudioBackend& useSilentBackend();
    AudioBackend& backend() { return *backend_; }

    // ---- background music ------------------------------------------------------------------
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // `release` also frees the loaded music.
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // 0..1 (clamped).
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // ---- effects ---------------------------------------------------------------------------
    // pitch 1 = as recorded (0.5 an octave down, 2 up); pan −1 left … 1 right; gain 0..1.
    // Returns the effect's id, 0 when the file is missing or cannot be played.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    ~AudioEngine();

private:
    AudioEngine();
    // Full path of an existing file, or "" after logging `what` failed.
    std::string resolve(const std::string& path, const char* what) const;

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
