// The photo on the shipped game with the desktop host's services and a real offscreen GL
// context: the camera's photo is a PNG of the window's size, not blank, saved under
// $XDG_PICTURES_DIR/Velmora (set to the test's own folder) and never written over; a share
// waits for its file and happens once; a saved photo is shared at once from its one file; the
// first share pays 20 coins once, stored on disk at once, its pop-up 5 s later; a photo that
// cannot be written or published shows nothing alarming and leaves the screen closable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "MXData/GameStringTbl.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "host/HostServices.h"
#include "../game/photo_support.h"
#include "../game/world_pictures.h"

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the reward pop-up was asked to show.
std::vector<int>& PopupNumbers() {
    static std::vector<int> numbers;
    return numbers;
}

class RecordingRewardPopup : public MXLayoutLogic, public MXRewardPopupApi {
public:
    using MXLayoutLogic::MXLayoutLogic;
    int createIcon(const std::string&, int, float, std::function<void()>, int number) override {
        PopupNumbers().push_back(number);
        return 0;
    }
    bool CloseTopReward() override { return false; }  // never drawn, nothing to close
};

class SnapshotPhotoTest : public world_pictures::WithPictures<photo_test::PlayWorldFixture> {
protected:
    using Base = world_pictures::WithPictures<photo_test::PlayWorldFixture>;

    void SetUp() override {
        PopupNumbers().clear();
        popup_maker_ = MXLayoutLogicFactory::Register(
            LAYOUT_BUY_SUCCESS, [](ELayoutId id) -> MXLayoutLogic* { return new RecordingRewardPopup(id); });
        Base::SetUp();
        if (IsSkipped()) return;
        pictures_ = dir() + "/pictures";
        if (const char* old = std::getenv("XDG_PICTURES_DIR")) old_pictures_ = old, had_pictures_ = true;
        setenv("XDG_PICTURES_DIR", pictures_.c_str(), 1);
        InstallHost(dir() + "/data");
    }
    void TearDown() override {
        uninstallDesktopHostServices();
        Base::TearDown();
        if (had_pictures_)
            setenv("XDG_PICTURES_DIR", old_pictures_.c_str(), 1);
        else
            unsetenv("XDG_PICTURES_DIR");
        if (popup_maker_)
            MXLayoutLogicFactory::Register(LAYOUT_BUY_SUCCESS, popup_maker_);
        else
            MXLayoutLogicFactory::Unregister(LAYOUT_BUY_SUCCESS);
    }
    static void InstallHost(const std::string& capture_dir) {
        DesktopHostOptions options;  // no adverts; the pictures folder from the desktop's settings
        options.captureDir = capture_dir;
        installDesktopHostServices(options);
    }

    // The photograph room, and the photo taken with its big camera: the squash, the flash.
    void TakePhoto() {
        engine::ui::Widget* camera = MenuFrameUI()->take_camera_btn();
        ASSERT_TRUE(camera->isVisible());
        TapOn(camera);
        Seconds(1.0f);
        ASSERT_TRUE(Snapshot()->IsShowSnapShot());
    }
    void ClosePhoto() {
        TapOn(Snapshot()->close_btn());
        Seconds(0.8f);
    }
    std::vector<std::string> Photos() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(pictures_ + "/Velmora", ec)) names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The store as written to disk.
    std::string StoreOnDisk() const { return ReadFile(dir() + "/store.json"); }

    std::string pictures_;

private:
    MXLayoutLogicFactory::Maker popup_maker_;
    std::string old_pictures_;
    bool had_pictures_ = false;
};

TEST_F(SnapshotPhotoTest, PhotoIsAWindowSizedPngNotBlankInThePicturesFolderAndNeverWrittenOver) {
    EnterPlay(GAME_STATE_PHOTOGRAPH);
    TakePhoto();
    const engine::Size window = MXSnapshot::PhotoSize();
    // The preview is the whole photo shrunk into its place, drawn upright.
    engine::Sprite* preview = Snapshot()->preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isFlippedY());
    const engine::Size& place = Snapshot()->draw_panel()->getContentSize();
    EXPECT_FLOAT_EQ(preview->getScaleX() * window.width, place.width);
    EXPECT_FLOAT_EQ(preview->getScaleY() * window.height, place.height);
    EXPECT_FLOAT_EQ(place.width / place.height, window.width / window.height);

    Shoot("photo_preview_photograph_room");
    TapOn(Snapshot()->photo_btn());
    Seconds(0.5f);
    // Handed to the host a second after the save; "saved" only once it is.
    EXPECT_TRUE(Photos().empty());
    EXPECT_FALSE(Box()->IsShowMsg());
    Seconds(0.7f);
    ASSERT_TRUE(Box()->IsShowMsg());
    EXPECT_EQ(Box()->msg_text()->getString(), GameStringTbl::SharedGameStringTbl().str(MXSnapshot::kSavedString));
    std::vector<std::string> photos = Photos();
    ASSERT_EQ(photos.size(), 1u);
    Keep(photos[0], "photo_saved_photograph_room");

    engine::Image png;
    ASSERT_TRUE(png.initWithFile(photos[0]));
    EXPECT_EQ(png.width(), static_cast<int>(window.width));
    EXPECT_EQ(png.height(), static_cast<int>(window.height));
    std::set<uint32_t> colours;
    for (int y = 0; y < png.height(); y += 7)
        for (int x = 0; x < png.width(); x += 7) {
            const uint8_t* p = png.pixel(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 200u) << "a blank or flat picture";
    // The logo sits in the bottom-right corner, over the room.
    const uint8_t* corner = png.pixel(png.width() - 60, png.height() - 30);
    const uint8_t* middle_low = png.pixel(png.width() / 2, png.height() - 30);
    EXPECT_NE(std::vector<uint8_t>(corner, corner + 3), std::vector<uint8_t>(middle_low, middle_low + 3));

    // Saving the same photo again hands nothing new over.
    TapOn(Box()->ok_btn());
    Seconds(0.6f);
    TapOn(Snapshot()->photo_btn());
    Seconds(1.5f);
    EXPECT_EQ(Photos().size(), 1u);
    TapOn(Box()->ok_btn());
    Seconds(0.6f);

    // Closing lights the room's Done; a second photo is a second file, the first one untouched.
    ClosePhoto();
    EXPECT_FALSE(Snapshot()->IsShowSnapShot());
    EXPECT_EQ(MenuFrameUI()->done_btn()->getTag(), MXMenuFrame::kBtnOn);
    const std::string first = ReadFile(photos[0]);
    TakePhoto();
    TapOn(Snapshot()->photo_btn());
    Seconds(1.5f);
    photos = Photos();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(ReadFile(photos[0]), first);
}

TEST_F(SnapshotPhotoTest, ShareWaitsForItsFileOnceAndTheFirstSharePaysTwentyOnceAtOnce) {
    EnterPlay(GAME_STATE_PHOTOGRAPH);
    TakePhoto();
    EXPECT_TRUE(Snapshot()->tips()->isVisible());

    engine::LogCapture log;
    // Share twice in a row and try to close while the file is not handed over yet.
    TapOn(Snapshot()->email_btn());
    TapOn(Snapshot()->email_btn());
    TapOn(Snapshot()->close_btn());
    Seconds(0.2f);
    EXPECT_TRUE(Snapshot()->IsShowSnapShot());
    Seconds(1.0f);
    std::vector<std::string> photos = Photos();
    ASSERT_EQ(photos.size(), 1u);
    const std::string first_shared = desktopLastShared();
    EXPECT_EQ(first_shared, photos[0]);
    EXPECT_EQ(log.count("host: share: "), 1);
    // Paid and on disk at once; the badge is gone; the pop-up waits.
    EXPECT_FALSE(Snapshot()->tips()->isVisible());
    EXPECT_NE(StoreOnDisk().find(R"("GAME_COINS":{"int":20})"), std::string::npos) << StoreOnDisk();
    EXPECT_NE(StoreOnDisk().find(R"("share":{"bool":true})"), std::string::npos) << StoreOnDisk();
    EXPECT_TRUE(PopupNumbers().empty());
    Seconds(5.0f);
    EXPECT_EQ(PopupNumbers(), std::vector<int>{MXSnapshot::kShareCoins});

    // The next photo saved, then shared: one more file, shared at once, no more coins.
    ClosePhoto();
    TakePhoto();
    EXPECT_FALSE(Snapshot()->tips()->isVisible());
    TapOn(Snapshot()->photo_btn());
    Seconds(1.2f);
    TapOn(Box()->ok_btn());
    Seconds(0.6f);
    photos = Photos();
    ASSERT_EQ(photos.size(), 2u);
    TapOn(Snapshot()->email_btn());
    EXPECT_EQ(log.count("host: share: "), 2);
    EXPECT_EQ(Photos(), photos);
    EXPECT_NE(desktopLastShared(), first_shared);
    EXPECT_TRUE(std::count(photos.begin(), photos.end(), desktopLastShared()));
    Seconds(5.5f);
    EXPECT_EQ(MXSaveManage::sharedInstance().getIntSave(SAVE_ID_GAME_COINS, 0), MXSnapshot::kShareCoins);
    EXPECT_EQ(PopupNumbers().size(), 1u);
    ClosePhoto();
    EXPECT_FALSE(Snapshot()->IsShowSnapShot());
}

TEST_F(SnapshotPhotoTest, APhotoThatCannotBeWrittenOrPublishedSaysSoAndStaysClosable) {
    // No place to write the picture: the capture folder lies under a plain file.
    std::ofstream(dir() + "/blocked") << "not a folder";
    InstallHost(dir() + "/blocked/data");
    EnterPlay(GAME_STATE_PHOTOGRAPH);
    const std::string not_saved = GameStringTbl::SharedGameStringTbl().str(MXSnapshot::kNotSavedString);
    ASSERT_FALSE(not_saved.empty());
    TakePhoto();
    TapOn(Snapshot()->photo_btn());
    Seconds(0.5f);
    ASSERT_TRUE(Box()->IsShowMsg());
    EXPECT_EQ(Box()->msg_text()->getString(), not_saved);
    TapOn(Box()->ok_btn());
    Seconds(0.6f);
    TapOn(Snapshot()->email_btn());
    Seconds(1.5f);
    EXPECT_FALSE(Snapshot()->share_requested());
    EXPECT_EQ(Box()->msg_text()->getString(), not_saved);
    TapOn(Box()->ok_btn());
    Seconds(0.6f);
    ClosePhoto();
    EXPECT_FALSE(Snapshot()->IsShowSnapShot());
    EXPECT_EQ(MenuFrameUI()->done_btn()->getTag(), MXMenuFrame::kBtnOn);
    EXPECT_TRUE(Photos().empty());
    EXPECT_EQ(MXSaveManage::sharedInstance().getIntSave(SAVE_ID_GAME_COINS, 0), 0);
    EXPECT_FALSE(MXSaveManage::sharedInstance().getBoolForKey(MXSaveKey::SHARE, false));

    // Written, but the host cannot keep it: the pictures folder is a file, or inside it
    // "Velmora" is. One error line each time, "could not be saved" after the hand-over (never
    // "saved"), no share, and the next tap tries again.
    InstallHost(dir() + "/data");
    std::ofstream(dir() + "/no_pictures") << "not a folder";
    fs::create_directories(dir() + "/pictures_with_a_file");
    std::ofstream(dir() + "/pictures_with_a_file/Velmora") << "not a folder";
    for (const char* pictures : {"/no_pictures", "/pictures_with_a_file"}) {
        SCOPED_TRACE(pictures);
        setenv("XDG_PICTURES_DIR", (dir() + pictures).c_str(), 1);
        TakePhoto();
        engine::LogCapture log;
        TapOn(Snapshot()->photo_btn());
        Seconds(0.5f);
        EXPECT_FALSE(Box()->IsShowMsg());
        Seconds(1.0f);
        EXPECT_EQ(log.count("cannot create the pictures folder"), 1);
        ASSERT_TRUE(Box()->IsShowMsg());
        EXPECT_EQ(Box()->msg_text()->getString(), not_saved);
        EXPECT_TRUE(Snapshot()->capture_path().empty());
        TapOn(Box()->ok_btn());
        Seconds(0.6f);
        TapOn(Snapshot()->email_btn());
        Seconds(1.5f);
        EXPECT_EQ(log.count("cannot create the pictures folder"), 2);
        EXPECT_EQ(log.count("host: share: "), 0);
        TapOn(Box()->ok_btn());
        Seconds(0.6f);
        ClosePhoto();
        EXPECT_FALSE(Snapshot()->IsShowSnapShot());
    }
    EXPECT_FALSE(MXSaveManage::sharedInstance().getBoolForKey(MXSaveKey::SHARE, false));
}

}  // namespace
