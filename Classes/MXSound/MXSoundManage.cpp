/*
 * Plays looping music and effects through the shared audio engine and stores the sound switch
 * through the save manager. Two flags gate the work: live_ marks the real instance, and sound_on_
 * can be true only on a live one, because the constructor and setSoundOn() both return early
 * otherwise. Music is tracked by two ids, the one last asked for and the one last started, and
 * setSoundOn() uses the difference between them to bring the right tune back.
 */
#include "MXSound/MXSoundManage.h"

#include "MXAssert.h"
#include "MXData/MXAudioTbl.h"
#include "MXData/MXSaveManage.h"
#include "MXData/MXServiceLife.h"
#include "engine/audio/AudioEngine.h"

MXSoundManage* MXSoundManage::_currInstance = nullptr;

void MXSoundManage::createInstance() { MXServiceLife<MXSoundManage>::Create(_currInstance); }
MXSoundManage& MXSoundManage::sharedInstance() {
    return MXServiceLife<MXSoundManage>::Shared(_currInstance, "MXSoundManage");
}
void MXSoundManage::deleteInstance() { MXServiceLife<MXSoundManage>::Delete(_currInstance); }

MXSoundManage::MXSoundManage(bool live) : live_(live) {
    if (!live_) return;  // the inert stand-in stays silent and stores nothing
    auto& save = MXSaveManage::sharedInstance();
    sound_on_ = save.getBoolSave(SAVE_ID_IS_SOUND_ON, MXSaveDefault::IS_SOUND_ON);
    // A first run stores the default, so the switch is on record from the start.
    if (sound_on_) save.setBoolSave(SAVE_ID_IS_SOUND_ON, true);
}

// With sound off, playMusic(5) leaves the playing id at -1 and only notes 5 as requested;
// setSoundOn(true) then passes 5 back in, 5 differs from -1, and the tune starts. An unknown id or
// an effect record starts nothing but is still noted as requested.
void MXSoundManage::playMusic(int id) {
    if (sound_on_ && id != playing_music_id_) {
        const MXAudio* audio = MXAudioTbl::SharedAudioTbl().audio(id);
        if (audio && audio->play_type() == MXAudio::PLAY_MUSIC) {
            engine::AudioEngine::shared().playBackgroundMusic(audio->GetFullFilePath(), true);
            playing_music_id_ = id;
        }
    }
    requested_music_id_ = id;
}

void MXSoundManage::stopMusic() {
    if (live_) engine::AudioEngine::shared().stopBackgroundMusic(false);
}

void MXSoundManage::setSoundOn(bool on) {
    if (!live_) return;
    // Set before playMusic() below, which tests this flag. If no music was ever requested, both
    // ids are -1 and that call starts nothing.
    sound_on_ = on;
    if (on) {
        playMusic(requested_music_id_);
    } else {
        auto& audio = engine::AudioEngine::shared();
        if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic(false);
        // Without this reset, switching sound on again would find the requested id equal to the
        // playing one and stay silent.
        playing_music_id_ = -1;
        // Looping effects would otherwise keep sounding with sound switched off.
        audio.stopAllEffects();
        current_effect_ = 0;
    }
    MXSaveManage::sharedInstance().setBoolSave(SAVE_ID_IS_SOUND_ON, on);
}

void MXSoundManage::playSound(int id, bool remember) {
    if (!sound_on_) return;
    const MXAudio* audio = MXAudioTbl::SharedAudioTbl().audio(id);
    if (!MX_ASSERT_LOG(audio)) return;
    if (audio->play_type() != MXAudio::PLAY_EFFECT) return;
    const unsigned handle =
        engine::AudioEngine::shared().playEffect(audio->GetFullFilePath(), audio->loop(), 1.0f, 0.0f, 1.0f);
    // Only one handle is kept: a later remembered effect replaces it, and the earlier one can no
    // longer be stopped through stopSound(). Zero stands for no remembered effect.
    if (remember) current_effect_ = handle;
}

void MXSoundManage::stopSound() {
    if (!sound_on_ || current_effect_ == 0) return;
    engine::AudioEngine::shared().stopEffect(current_effect_);
    current_effect_ = 0;
}

void MXSoundManage::pauseForBackground() {
    if (!live_) return;
    auto& audio = engine::AudioEngine::shared();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void MXSoundManage::resumeFromBackground() {
    // Music and effects paused by pauseForBackground() stay paused here if the switch is off.
    if (!sound_on_) return;
    auto& audio = engine::AudioEngine::shared();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}
