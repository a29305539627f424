/*
 * Checks the sound engine from its public calls down to the backend that receives them. Most tests
 * drive AudioEngine on a silent backend that records what it is asked, then read that record back.
 * The engine and the chosen backend kind outlive a test, so the fixture sets both before each one
 * and undoes them after. Three tests leave that path to see how a real device is opened, used or
 * found missing; what SDL does there depends on SDL_AUDIODRIVER, which is an environment variable
 * of the whole process.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/test_folder.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::shared().setResourceRoot(VELMORA_FIXTURES);
        AudioEngine::selectBackend(AudioBackendKind::Silent);
        silent = &AudioEngine::shared().useSilentBackend();
    }
    void TearDown() override {
        AudioEngine::end();
        AudioEngine::selectBackend(AudioBackendKind::Automatic);
        FileUtils::destroy();
    }
    // Set by SetUp for the backend then in use. A test that ends the engine or installs another
    // backend no longer reads it after that point.
    SilentAudioBackend* silent = nullptr;
};

const std::string kTone = "anim/tone.ogg";

}  // namespace

TEST_F(AudioTest, SilentBackendRecordsWhatASequenceAsks) {
    AudioEngine& audio = AudioEngine::shared();
    audio.playBackgroundMusic(kTone, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // The first effect gets values unlike the defaults and the second gets none, so the record
    // shows both that arguments arrive and what is filled in when they are left out.
    unsigned a = audio.playEffect(kTone, true, 1.5f, -0.5f, 0.8f);
    unsigned b = audio.playEffect(kTone);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    audio.stopEffect(a);
    EXPECT_FALSE(silent->isEffectSounding(a));
    EXPECT_TRUE(silent->isEffectSounding(b));
    // Pausing silences a voice but keeps it: b is heard again after the resume, whereas stopping
    // all empties the list of voices.
    audio.pauseAllEffects();
    EXPECT_FALSE(silent->isEffectSounding(b));
    audio.resumeAllEffects();
    EXPECT_TRUE(silent->isEffectSounding(b));
    audio.stopAllEffects();
    EXPECT_TRUE(silent->voices().empty());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Only requests are recorded; the isBackgroundMusicPlaying queries leave no entry. The indexes
    // below count in this list: 0 is playMusic, 3 and 4 the two effects, 5 the stop of a, 9
    // stopMusic.
    std::vector<std::string> expected = {"playMusic",  "pauseMusic",     "resumeMusic",     "playEffect",
                                         "playEffect", "stopEffect",     "pauseAllEffects", "resumeAllEffects",
                                         "stopAllEffects", "stopMusic"};
    EXPECT_EQ(silent->ops(), expected);
    const auto& calls = silent->calls();
    EXPECT_TRUE(calls[0].loop);
    // The engine resolves the name before handing it on, so a backend sees a full path.
    EXPECT_EQ(calls[0].path, FileUtils::shared().fullPathForFilename(kTone));
    EXPECT_EQ(calls[3].id, a);
    EXPECT_TRUE(calls[3].loop);
    EXPECT_FLOAT_EQ(calls[3].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[3].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[3].gain, 0.8f);
    EXPECT_FALSE(calls[4].loop);
    EXPECT_FLOAT_EQ(calls[4].pitch, 1.0f);
    EXPECT_EQ(calls[5].id, a);
    EXPECT_TRUE(calls[9].release);
}

TEST_F(AudioTest, VolumesArePassedOnAndClamped) {
    struct Case { float asked, kept; };
    // In range, above and below: 1.5 is kept as 1 and -2 as 0. The last case leaves the volume at
    // 0, which differs from the default of 1 and so proves the carry-over checked after the loop.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}}) {
        AudioEngine::shared().setBackgroundMusicVolume(c.asked);
        AudioEngine::shared().setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(AudioEngine::shared().getBackgroundMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(AudioEngine::shared().getEffectsVolume(), c.kept);
        ASSERT_GE(silent->calls().size(), 2u);
        // Music is set first and effects second, so the music volume is the last call but one. The
        // size check above keeps this index valid.
        EXPECT_FLOAT_EQ(silent->calls().rbegin()[1].volume, c.kept);
        EXPECT_FLOAT_EQ(silent->calls().back().volume, c.kept);
    }
    // A new backend starts from the volumes already set.
    SilentAudioBackend& fresh = AudioEngine::shared().useSilentBackend();
    // Taking over the volumes is not recorded as a call on the new backend.
    EXPECT_TRUE(fresh.calls().empty());
    EXPECT_FLOAT_EQ(AudioEngine::shared().getEffectsVolume(), 0.0f);
}

TEST_F(AudioTest, PreloadUnloadAndEnd) {
    AudioEngine& audio = AudioEngine::shared();
    audio.preloadEffect(kTone);
    audio.preloadBackgroundMusic(kTone);
    ASSERT_EQ(silent->preloadedEffects().size(), 1u);
    audio.unloadEffect(kTone);
    EXPECT_TRUE(silent->preloadedEffects().empty());
    EXPECT_EQ(silent->ops(), (std::vector<std::string>{"preloadEffect", "preloadMusic", "unloadEffect"}));

    // A value other than the default, so that reading 1.0 after the restart shows the old setting
    // was dropped.
    audio.setEffectsVolume(0.3f);
    AudioEngine::end();
    // The next use starts afresh with the selected backend and default volumes.
    EXPECT_STREQ(AudioEngine::shared().backend().name(), "silent");
    EXPECT_FLOAT_EQ(AudioEngine::shared().getEffectsVolume(), 1.0f);
}

TEST_F(AudioTest, MissingFilesAreLoggedAndPlayNothing) {
    LogCapture log;
    AudioEngine& audio = AudioEngine::shared();
    EXPECT_EQ(audio.playEffect("anim/no_such.ogg"), 0u);
    EXPECT_EQ(audio.playEffect(""), 0u);
    audio.playBackgroundMusic("anim/no_such.ogg", true);
    audio.preloadEffect("anim/no_such.ogg");
    audio.preloadBackgroundMusic("anim/no_such.ogg");
    audio.unloadEffect("anim/no_such.ogg");
    // Zero is the id a failed play returns, so a caller may pass it straight back; it must not
    // reach the backend.
    audio.stopEffect(0);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(silent->calls().empty());
    // Seven calls give five errors, so a call without effect does not always log one.
    EXPECT_EQ(log.errorCount(), 5);
    EXPECT_TRUE(log.contains("anim/no_such.ogg"));
}

// Whatever the machine has (here: no sound card, so SDL's ALSA probe fails), opening the device
// prints nothing on the terminal and says in one log line what became of the sound.
TEST_F(AudioTest, ProbingTheSoundCardIsQuietAndSaysWhatItChose) {
    velmora_test::ScopedEnv driver("SDL_AUDIODRIVER", nullptr);  // SDL's own choice, as on a desktop
    velmora_test::TestFolder dir;
    const std::string caught = dir.file("stderr");
    // Text still buffered must reach the terminal before descriptor 2 is switched, or it would
    // land in the file and count as noise from the probe.
    std::fflush(stderr);
    // The swap is done on the descriptor because C libraries write to stderr themselves, past the
    // engine's log. The duplicate keeps the terminal for switching back.
    const int terminal = ::dup(2);
    const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, 2);
    ::close(file);
    LogCapture log;
    std::unique_ptr<AudioBackend> device = createDeviceAudioBackend();
    // Flushed again before switching back, so that whatever the probe left in the buffer goes to
    // the file.
    std::fflush(stderr);
    ::dup2(terminal, 2);
    ::close(terminal);
    std::ifstream in(caught);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "");
    EXPECT_EQ(log.count("audio: "), 1) << (device ? "a device opened" : "no device");
    if (device) device->shutdown();
}

// The SDL_mixer backend on SDL's dummy output: real decoding and mixing, no sound card needed.
TEST_F(AudioTest, DeviceBackendPlaysOggOnTheDummyDriver) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may overwrite or free the text getenv returned. Afterwards old only
    // tells whether the variable was set at all.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioBackend> device = createDeviceAudioBackend();
    if (!device) {
        // GTEST_SKIP returns from the test, so the variable has to be restored on this path too.
        if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    // The backend is called directly here, without the engine's lookup, so the test resolves the
    // path itself.
    std::string tone = FileUtils::shared().fullPathForFilename(kTone);
    EXPECT_TRUE(device->playMusic(tone, true));
    EXPECT_TRUE(device->isMusicPlaying());
    device->pauseMusic();
    EXPECT_FALSE(device->isMusicPlaying());
    device->resumeMusic();
    EXPECT_TRUE(device->isMusicPlaying());
    device->stopMusic(true);
    EXPECT_FALSE(device->isMusicPlaying());

    EXPECT_TRUE(device->preloadEffect(tone));
    // At this level the caller picks the effect ids.
    EXPECT_TRUE(device->playEffect(7, tone, true, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(device->playEffect(8, tone, false, 0.5f, 0.7f, 0.5f));
    device->setEffectsVolume(0.5f);
    device->pauseEffect(7);
    device->resumeEffect(7);
    device->stopEffect(7);
    // Effect 8 was never stopped, so the sound may still be in use when it is unloaded.
    device->unloadEffect(tone);

    // Not an Ogg file: logged, nothing plays.
    velmora_test::TestFolder dir;
    std::string bogus = dir.write("not_audio.ogg", "plain text");
    LogCapture log;
    EXPECT_FALSE(device->playEffect(9, bogus, false, 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(device->playMusic(bogus, false));
    EXPECT_EQ(log.errorCount(), 2);
    device->shutdown();
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, NoDeviceFallsBackToSilentWithOneLine) {
    // SetUp has already installed the silent backend. Ending the engine and selecting Automatic
    // makes the next use choose for itself.
    AudioEngine::end();
    AudioEngine::selectBackend(AudioBackendKind::Automatic);
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    // A driver name SDL does not know makes opening fail even on a machine with a sound card.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // Must exist before the next line, where the engine is created and reports its choice.
    LogCapture log;
    EXPECT_STREQ(AudioEngine::shared().backend().name(), "silent");
    EXPECT_EQ(log.count("audio:"), 1);
    EXPECT_EQ(log.errorCount(), 0);
    // Effects still get a nonzero id, so callers need no special case for a machine without sound.
    EXPECT_NE(AudioEngine::shared().playEffect(kTone), 0u);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
}
