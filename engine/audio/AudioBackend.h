// Audio backends: what AudioEngine drives.
//
// AudioEngine resolves paths, hands out effect ids, keeps volumes and logs bad input; a backend
// only makes (or fakes) the sound. Two exist: the SDL_mixer device backend and the silent one,
// which plays nothing, keeps the state a caller can query and records every call for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Music: one channel. Paths are full paths of existing files.
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    // `release` also frees the decoded data.
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    // Started and neither stopped, paused nor finished.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Effects: any number at once, each known by the id AudioEngine gave it.
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // An effect sounds at gain × the effects volume (setEffectsVolume).
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Also applies to the effects still sounding.
    virtual void setEffectsVolume(float volume) = 0;

    virtual void shutdown() = 0;
};

// One recorded backend call. Unused fields keep their defaults.
struct AudioCall {
    std::string op;     // the backend method's name, e.g. "playEffect"
    std::string path;   // full path, when the call has one
    unsigned id = 0;    // effect id, when the call has one
    bool loop = false;  // playMusic, playEffect
    bool release = false;  // stopMusic
    float pitch = 1, pan = 0, gain = 1;  // playEffect
    float volume = 1;   // setMusicVolume, setEffectsVolume
};

// Plays nothing; remembers what a real device would be doing and every call made.
class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    void shutdown() override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    // Just the operation names, in order (handy for comparing a sequence).
    std::vector<std::string> ops() const;
    void clearCalls() { calls_.clear(); }

    // What a device would be doing now.
    const std::string& musicPath() const { return musicPath_; }
    bool isMusicPaused() const { return musicPaused_; }
    struct Voice { unsigned id; std::string path; bool loop; bool paused; };
    const std::vector<Voice>& voices() const { return voices_; }
    bool isEffectSounding(unsigned id) const;
    const std::vector<std::string>& preloadedEffects() const { return preloaded_; }
    bool isShutDown() const { return shutDown_; }

private:
    AudioCall& record(const char* op, const std::string& path = {});
    Voice* findVoice(unsigned id);

    std::vector<AudioCall> calls_;
    std::string musicPath_;
    bool musicPlaying_ = false, musicPaused_ = false;
    std::vector<Voice> voices_;
    std::vector<std::string> preloaded_;
    bool shutDown_ = false;
};

// The SDL_mixer backend on the default output device; null (after one log line) when no device
// can be opened.
std::unique_ptr<AudioBackend> createDeviceAudioBackend();

}  // namespace engine
