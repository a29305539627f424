// MXSoundManage: music and sound effects by audio id (the audio table), and the persisted sound
// switch ("IS_SOUND_ON", on by default).
//
// One background-music channel plays looping music records (play type 0); effects (play type 1)
// play on any number of channels. With the switch off nothing sounds: music requests are only
// remembered and start when the switch goes on again; switching off also silences the effects.
// The music last started counts as playing even after stopMusic(), so asking for it again does
// nothing: screens that must restart it switch sound off and on first.
#pragma once

#include "engine/base/Ref.h"

template <class T>
class MXServiceLife;

class MXSoundManage : public engine::Ref {
public:
    static void createInstance();
    // Created on first use; after deleteInstance() an inert stand-in (see MXServiceLife.h).
    static MXSoundManage& sharedInstance();
    static void deleteInstance();

    bool isSoundOn() const { return sound_on_; }
    void setSoundOn(bool on);

    void playMusic(int id);
    // Stops the background channel; the playing music id stays.
    void stopMusic();
    // `remember` makes this the effect stopSound() stops.
    void playSound(int id, bool remember);
    void stopSound();

    // Going to the background pauses the music and the effects; coming back resumes them when
    // sound is on.
    void pauseForBackground();
    void resumeFromBackground();

    unsigned current_effect() const { return current_effect_; }
    int requested_music_id() const { return requested_music_id_; }
    int playing_music_id() const { return playing_music_id_; }

private:
    friend class MXServiceLife<MXSoundManage>;
    explicit MXSoundManage(bool live);

    bool sound_on_ = false;
    unsigned current_effect_ = 0;
    int requested_music_id_ = -1;
    int playing_music_id_ = -1;
    bool live_;

    static MXSoundManage* _currInstance;
};
