/*
 * Checks the save, sound and level services against a real key-value store on disk and a silent
 * audio backend. The store tests write through MXSaveManage and look at the raw store, or write
 * the raw store and read through the manager; a Restart() between write and read shows that a
 * value reached the disk. The sound tests drive MXSoundManage with a small fixture table and judge
 * it by the calls, voices and music state the backend recorded. The fixtures rebuild services,
 * store and tables for each test, so the tests do not depend on their order.
 */
#include <climits>
#include <fstream>

#include "MXData/MXAudioTbl.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "service_fixture.h"

namespace {

// ---- Save store -------------------------------------------------------------------------------

using SaveStoreTest = ServiceFixture;

// The caller passes the default with each read, so the literals here check the MXSaveDefault
// constants as well as the fallback for an absent key.
TEST_F(SaveStoreTest, FirstRunDefaults) {
    auto& save = MXSaveManage::sharedInstance();
    EXPECT_EQ(save.getIntSave(SAVE_ID_GAME_COINS, MXSaveDefault::GAME_COINS), 0);
    EXPECT_TRUE(save.getBoolSave(SAVE_ID_IS_SOUND_ON, MXSaveDefault::IS_SOUND_ON));
    EXPECT_EQ(save.getIntForKey(MXSaveKey::SHOP_JILI_COUNT, MXSaveDefault::SHOP_JILI_COUNT), 10);
    EXPECT_EQ(save.getStringForKey(MXSaveKey::UNLOCK_ICON_RES_RECORD, MXSaveDefault::UNLOCK_ICON_RES_RECORD), "{}");
    EXPECT_EQ(save.getIntForKey(MXSaveKey::RECORD, MXSaveDefault::RECORD), 1);
    // Reads never write: only the sound switch, stored by the sound manager, is on record.
    EXPECT_TRUE(Store().hasKey(MXSaveKey::IS_SOUND_ON));
    for (const char* key : {MXSaveKey::GAME_COINS, MXSaveKey::SHOP_JILI_COUNT, MXSaveKey::UNLOCK_ICON_RES_RECORD,
                            MXSaveKey::RECORD})
        EXPECT_FALSE(Store().hasKey(key)) << key;
}

TEST_F(SaveStoreTest, SaveIdsMapToTheirKeys) {
    // The keys are spelled out instead of taken from MXSaveKey, so a changed constant fails here.
    // A changed key would leave values already stored under the old one unread, which is why even
    // IS_FRIST_RUN must keep its spelling.
    const std::pair<int, const char*> keys[] = {
        {1, "IS_SOUND_ON"},   {2, "IS_FRIST_RUN"},   {3, "WHICH_OF_HAIR"},    {10, "WHICH_OF_LIP1"},
        {11, "WHICH_OF_LIP2"}, {17, "WHICH_OF_BAG"}, {18, "GAME_COINS"},
    };
    for (const auto& [id, key] : keys) EXPECT_EQ(MXSaveMapping::getSaveKey(id), key) << id;

    engine::LogCapture log;
    // 0 and 19 lie just outside the ids 1 to 18 sampled above. Each of the four bad ids logs once,
    // hence the count of 4; the searched text stops before the line number, so moving the code
    // does not break the check.
    for (int id : {0, -1, 19, 1000}) EXPECT_EQ(MXSaveMapping::getSaveKey(id), "") << id;
    EXPECT_EQ(log.count("Classes/MXData/MXSaveManage function:getSaveKey line:"), 4);

    // An id without a key reads the default and writes nothing.
    auto& save = MXSaveManage::sharedInstance();
    EXPECT_EQ(save.getIntSave(0, 7), 7);
    save.setBoolSave(SAVE_ID_RESERVED, true);
    save.setIntSave(SAVE_ID_COUNT, 3);
    EXPECT_FALSE(Store().hasKey(""));
}

TEST_F(SaveStoreTest, EveryWriteSurvivesARestart) {
    auto& save = MXSaveManage::sharedInstance();
    save.setIntSave(SAVE_ID_GAME_COINS, 420);
    save.setBoolSave(SAVE_ID_IS_SOUND_ON, false);
    // The same key through both paths.
    EXPECT_EQ(save.getIntForKey(MXSaveKey::GAME_COINS, 0), 420);

    // Including the three keys that were once written without a flush.
    save.setStringForKey(MXSaveKey::ONLINE_REWARD_INFO, "2026000120000");
    save.setBoolForKey(MXSaveKey::HAS_RUN_MINIGAME, true);
    save.setBoolForKey(MXSaveKey::SHARE, true);
    save.setIntForKey(MXSaveKey::SHOP_JILI_COUNT, 3);
    save.setIntForKey(MXSaveKey::MINI_GAME_COIN, 35);
    save.setIntForKey(MXSaveKey::RECORD, 5);
    save.setStringForKey(MXSaveKey::UNLOCK_ICON_RES_RECORD, "{5,9}");
    save.setBoolForKey(MXSaveKey::SIGN_DAY, true);

    // Restart drops the store held in memory and reads the file again, so each check below passes
    // only if its setter flushed. The defaults passed below all differ from the written values:
    // SHOP_JILI_COUNT was written as 3 and is read with default 10, so a lost write cannot pass
    // unnoticed.
    Restart();
    // Restart deleted the manager that save refers to, so the new one has to be fetched.
    auto& again = MXSaveManage::sharedInstance();
    EXPECT_EQ(again.getIntSave(SAVE_ID_GAME_COINS, 0), 420);
    EXPECT_FALSE(again.getBoolSave(SAVE_ID_IS_SOUND_ON, true));
    EXPECT_EQ(again.getStringForKey(MXSaveKey::ONLINE_REWARD_INFO, ""), "2026000120000");
    EXPECT_TRUE(again.getBoolForKey(MXSaveKey::HAS_RUN_MINIGAME, false));
    EXPECT_TRUE(again.getBoolForKey(MXSaveKey::SHARE, false));
    EXPECT_EQ(again.getIntForKey(MXSaveKey::SHOP_JILI_COUNT, 10), 3);
    EXPECT_EQ(again.getIntForKey(MXSaveKey::MINI_GAME_COIN, 0), 35);
    EXPECT_EQ(again.getIntForKey(MXSaveKey::RECORD, 1), 5);
    EXPECT_EQ(again.getStringForKey(MXSaveKey::UNLOCK_ICON_RES_RECORD, "{}"), "{5,9}");
    EXPECT_TRUE(again.getBoolForKey(MXSaveKey::SIGN_DAY, false));
}

TEST_F(SaveStoreTest, IntegersOutsideTheirRangeAreClamped) {
    struct Case { const char* key; int stored; int read; };
    // Together the rows fix the ranges: coins 0 to 999999, RECORD 1 to 5, MINI_GAME_COIN from 0
    // with no lower ceiling than INT_MAX. A value outside moves to the nearest bound, so coins of
    // 1234567 read as 999999.
    const Case cases[] = {
        {MXSaveKey::GAME_COINS, -5, 0},
        {MXSaveKey::GAME_COINS, 1234567, 999999},
        {MXSaveKey::GAME_COINS, 999999, 999999},
        {MXSaveKey::RECORD, 0, 1},
        {MXSaveKey::RECORD, 9, 5},
        {MXSaveKey::RECORD, 3, 3},
        {MXSaveKey::MINI_GAME_COIN, -3, 0},
        {MXSaveKey::MINI_GAME_COIN, INT_MAX, INT_MAX},
        {MXSaveKey::SHOP_JILI_COUNT, -2, -2},  // no range of its own
    };
    auto& save = MXSaveManage::sharedInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Store().setIntegerForKey(c.key, c.stored);  // as a damaged store would hold it
        engine::LogCapture log;
        // The key exists, so the default 0 plays no part: a stored RECORD of 0 reads as 1, its
        // lower bound.
        EXPECT_EQ(save.getIntForKey(c.key, 0), c.read);
        // A read that differs from the stored value was clamped and must log one error; a value in
        // range logs none. The capture is made anew for each row, so counts do not add up.
        EXPECT_EQ(log.errorCount(), c.read == c.stored ? 0 : 1);
    }
    // Writes are clamped too, so the raw store holds 999999 and not 1000000.
    save.setIntSave(SAVE_ID_GAME_COINS, 1000000);
    EXPECT_EQ(Store().getIntegerForKey(MXSaveKey::GAME_COINS), 999999);
}

TEST_F(SaveStoreTest, ServicesAreKeptOnCreateAndNotRevivedAfterTearDown) {
    MXDataLevel* bridge = &MXDataLevel::sharedInstance();
    // A second create must keep the running object, otherwise references already handed out would
    // dangle.
    MXDataLevel::createInstance();
    EXPECT_EQ(MXDataLevel::peekInstance(), bridge);

    MXSoundManage::sharedInstance().setSoundOn(false);
    // TearDown calls this again, so deleting the services must also work when none are left.
    EndServices();
    engine::LogCapture log;
    // After tear-down sharedInstance() still returns an object that can be called, while
    // peekInstance() stays null: late callers get something inert and no service is started again.
    MXSoundManage& sound = MXSoundManage::sharedInstance();
    MXDataLevel& late = MXDataLevel::sharedInstance();
    MXSaveManage::sharedInstance().setIntSave(SAVE_ID_GAME_COINS, 9);
    EXPECT_EQ(MXDataLevel::peekInstance(), nullptr);
    EXPECT_FALSE(sound.isSoundOn());
    sound.setSoundOn(true);  // inert: neither sounds nor stores
    // The default is true, so reading false proves that the value stored before tear-down is still
    // there and the late setSoundOn(true) did not overwrite it.
    EXPECT_FALSE(Store().getBoolForKey(MXSaveKey::IS_SOUND_ON, true));
    late.TickReward(1);
    EXPECT_TRUE(log.contains("MXDataLevel: used after tear-down"));
    EXPECT_TRUE(log.contains("MXSoundManage: used after tear-down"));
}

// ---- Sound manager ----------------------------------------------------------------------------

class SoundTest : public ServiceFixture {
protected:
    void SetUp() override {
        // Must run first: it sets dir(), which is empty until then, and the paths below are built
        // from it.
        ServiceFixture::SetUp();
        // Every file the table names exists under the resource root (the silent backend
        // plays nothing, so empty files do).
        std::filesystem::create_directories(dir() + "/sound/android");
        for (const char* f : {"click", "music_home", "music_play", "foam", "water", "odd"})
            std::ofstream(dir() + "/sound/android/" + f + ".ogg") << "ogg";
        engine::FileUtils::shared().setResourceRoot(dir());
        auto& table = MXAudioTbl::SharedAudioTbl();
        // The table is a shared singleton, so it is emptied before loading and again in TearDown.
        table.Clear();
        table.DestroyJson();
        // If loading fails, SetUp returns here with audio_ still null. GoogleTest then skips the
        // test body, and TearDown does not touch audio_.
        ASSERT_TRUE(table.Load(VELMORA_FIXTURES "/services/audio.json"));
        engine::AudioEngine::selectBackend(engine::AudioBackendKind::Silent);
        audio_ = &engine::AudioEngine::shared().useSilentBackend();
    }
    void TearDown() override {
        MXAudioTbl::SharedAudioTbl().Clear();
        MXAudioTbl::SharedAudioTbl().DestroyJson();
        engine::AudioEngine::end();
        // The resource root points into this test's own folder, so the object is dropped to keep
        // later tests from looking there.
        engine::FileUtils::destroy();
        ServiceFixture::TearDown();
    }

    // Gives an empty string when no music plays, so one comparison checks both that music plays
    // and which file it is.
    std::string Music() const { return audio_->isMusicPlaying() ? audio_->musicPath() : std::string(); }
    std::string Path(const char* file) const { return dir() + "/sound/android/" + file + ".ogg"; }
    // Counts matching operations since the last clearCalls(), which tests call just before the
    // step they measure.
    int Count(const char* op) const {
        int n = 0;
        for (const auto& o : audio_->ops()) n += o == op;
        return n;
    }
    // Looked up on each use because Restart() replaces the instance.
    static MXSoundManage& Sound() { return MXSoundManage::sharedInstance(); }

    engine::SilentAudioBackend* audio_ = nullptr;
};

TEST_F(SoundTest, TheSwitchIsStoredAndSurvivesARestart) {
    EXPECT_TRUE(Sound().isSoundOn());
    // Here and below the default is the opposite of the expected value, so a missing key fails the
    // check.
    EXPECT_TRUE(Store().getBoolForKey(MXSaveKey::IS_SOUND_ON, false));  // written on the first run

    Sound().setSoundOn(false);
    Restart();
    EXPECT_FALSE(Sound().isSoundOn());
    EXPECT_FALSE(Store().getBoolForKey(MXSaveKey::IS_SOUND_ON, true));
    Sound().setSoundOn(true);
    Restart();
    EXPECT_TRUE(Sound().isSoundOn());
}

TEST_F(SoundTest, MusicStartsOnceAndFollowsTheSwitch) {
    Sound().setSoundOn(false);
    // A request made while sound is off is remembered but not played; switching sound on then
    // starts it.
    Sound().playMusic(14);
    EXPECT_EQ(Music(), "");
    EXPECT_EQ(Sound().requested_music_id(), 14);
    Sound().setSoundOn(true);
    EXPECT_EQ(Music(), Path("music_home"));

    audio_->clearCalls();
    Sound().playMusic(14);
    EXPECT_EQ(Count("playMusic"), 0);

    // After a stop the same music is still "playing": asking again stays silent ...
    Sound().stopMusic();
    Sound().playMusic(14);
    EXPECT_EQ(Music(), "");
    // stopMusic leaves the playing id at 14, and that is why the repeated request is ignored
    // although nothing sounds.
    EXPECT_EQ(Sound().playing_music_id(), 14);
    // ... until sound goes off and on.
    Sound().setSoundOn(false);
    Sound().setSoundOn(true);
    EXPECT_EQ(Music(), Path("music_home"));

    // Off while playing stops it; on again starts the last request from the start.
    Sound().playMusic(15);
    Sound().setSoundOn(false);
    EXPECT_EQ(Music(), "");
    // Switching off resets the playing id to -1 but keeps the request, so switching on can start
    // music 15 again.
    EXPECT_EQ(Sound().playing_music_id(), -1);
    audio_->clearCalls();
    Sound().setSoundOn(true);
    EXPECT_EQ(Count("playMusic"), 1);
    EXPECT_EQ(Music(), Path("music_play"));
}

TEST_F(SoundTest, EffectsAndTheRememberedHandle) {
    // The second argument decides whether the manager remembers the handle. A later remembered
    // effect replaces the earlier handle, and 0 means there is none.
    Sound().playSound(101, true);
    const unsigned first = Sound().current_effect();
    Sound().playSound(102, true);
    const unsigned second = Sound().current_effect();
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, first);
    Sound().playSound(1, false);  // not remembered
    EXPECT_EQ(Sound().current_effect(), second);

    Sound().stopSound();
    // stopSound ends only the remembered effect. The first one plays on, since its handle was
    // replaced by the second.
    EXPECT_TRUE(audio_->isEffectSounding(first));
    EXPECT_FALSE(audio_->isEffectSounding(second));
    EXPECT_EQ(Sound().current_effect(), 0u);

    // The table's loop flag reaches the engine: 0 loops, anything else plays once.
    ASSERT_FALSE(audio_->voices().empty());
    EXPECT_TRUE(audio_->voices().front().loop);
}

TEST_F(SoundTest, SwitchingOffSilencesLoopingEffects) {
    Sound().playSound(101, true);
    // Not remembered, so stopSound could not reach this one; switching off has to silence every
    // voice, not just the current handle.
    Sound().playSound(102, false);
    Sound().setSoundOn(false);
    EXPECT_TRUE(audio_->voices().empty());
    EXPECT_EQ(Sound().current_effect(), 0u);
    audio_->clearCalls();
    Sound().playSound(101, true);
    Sound().stopSound();
    // While sound is off, neither playing nor stopping an effect may reach the backend.
    EXPECT_TRUE(audio_->calls().empty());
}

TEST_F(SoundTest, BackgroundPausesMusicAndEffects) {
    Sound().playMusic(14);
    Sound().playSound(101, true);
    const unsigned foam = Sound().current_effect();
    Sound().pauseForBackground();
    EXPECT_TRUE(audio_->isMusicPaused());
    EXPECT_TRUE(audio_->voices().front().paused);
    Sound().resumeFromBackground();
    EXPECT_EQ(Music(), Path("music_home"));
    // The old handle still sounds, which shows that the effect was resumed and not started anew.
    EXPECT_TRUE(audio_->isEffectSounding(foam));

    // With sound switched off in between, coming back stays silent.
    Sound().pauseForBackground();
    Sound().setSoundOn(false);
    audio_->clearCalls();
    Sound().resumeFromBackground();
    EXPECT_TRUE(audio_->calls().empty());
}

TEST_F(SoundTest, UnknownOrMistypedIdsPlayNothing) {
    audio_->clearCalls();
    engine::LogCapture log;
    Sound().playMusic(999);
    Sound().playMusic(1);    // an effect, not music
    Sound().playMusic(300);  // neither
    // Music ids that cannot be played are passed over without an error, unlike an unknown effect
    // id, which logs one entry below.
    EXPECT_EQ(log.errorCount(), 0);
    Sound().playSound(999, true);
    EXPECT_EQ(log.count("Classes/MXSound/MXSoundManage function:playSound line:"), 1);
    Sound().playSound(14, true);   // music, not an effect
    Sound().playSound(300, true);
    EXPECT_TRUE(audio_->calls().empty());
    EXPECT_EQ(Sound().current_effect(), 0u);
    // playMusic records the request even when it cannot play the id, so the last one asked for,
    // 300, remains.
    EXPECT_EQ(Sound().requested_music_id(), 300);
}

}  // namespace
