// Shared set-up of the screen framework tests: the services, a fresh director, the fixture UI
// table (tests/fixtures/screens), test logic classes registered for every layout id, and a
// journal of the life-cycle calls they receive ("Refresh 3", "Open 3" ...).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MXData/MXStaticUITbl.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXLayoutTable.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXSceneWorld.h"
#include "MXScene/MXScreenApi.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "service_fixture.h"

namespace screens_test {

// A static local in an inline function is one object for the whole program, so all sources that
// include this header share one journal. ScreenFixture::SetUp empties it, so a test sees only the
// calls made after that.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes the name, one space and the id. Noted and CountNoted rely on exactly this form.
inline void Note(const char* what, int id) { Journal().push_back(std::string(what) + " " + std::to_string(id)); }

// Entries of the journal for one call ("Open") or one call of one layout ("Refresh 3"), in order.
inline std::vector<std::string> Noted(std::string prefix) {
    // A bare call name gets the separating space, so "In" finds "In 3" but not "InitUI 3" or
    // "InitView 3".
    if (prefix.find(' ') == std::string::npos) prefix += ' ';
    std::vector<std::string> out;
    for (const std::string& line : Journal())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// Compares whole entries, so the caller passes both name and id: "Open 3" does not count "Open
// 30".
inline int CountNoted(const std::string& line) {
    int n = 0;
    for (const std::string& l : Journal()) n += l == line;
    return n;
}

// In and out durations of the test logic, per id (0 when not set).
inline std::map<int, float>& InDurations() {
    static std::map<int, float> d;
    return d;
}
inline std::map<int, float>& OutDurations() {
    static std::map<int, float> d;
    return d;
}

// The overrides only note the call and keep pointers; none forwards to the base class.
class TestLogic : public MXLayoutLogic {
public:
    explicit TestLogic(ELayoutId id) : MXLayoutLogic(id) { Note("Construct", id); }
    void InitUI(engine::ui::Layout* panel) override {
        Note("InitUI", id());
        ui_root = panel;
    }
    void InitView(engine::Node* node) override {
        Note("InitView", id());
        view_root = node;
    }
    void RefreshData() override { Note("Refresh", id()); }
    float ActionInReturnDuration() override {
        Note("In", id());
        // count() comes first because operator[] would insert an entry for an id that has no
        // duration set.
        return InDurations().count(id()) ? InDurations()[id()] : 0;
    }
    float ActionOutReturnDuration() override {
        Note("Out", id());
        return OutDurations().count(id()) ? OutDurations()[id()] : 0;
    }
    void Open() override { Note("Open", id()); }
    void Close() override { Note("Close", id()); }
    void Dispose() override { Note("Dispose", id()); }

    // Borrowed pointers: nothing here deletes them, and they keep their values after Dispose.
    engine::ui::Layout* ui_root = nullptr;
    engine::Node* view_root = nullptr;
};

// Opens nothing on screen. It keeps the question and its two callbacks, so a test can answer by
// calling yes or no itself.
class TestMessageBox : public TestLogic, public MXMessageBoxApi {
public:
    using TestLogic::TestLogic;
    bool IsShowMsg() const override { return showing; }
    void HandleDefaultBtn() override { ++default_presses; }
    // A second question replaces the text and callbacks of the first, and only the asked counter
    // shows that there were two. showing stays true until the test resets it.
    void ShowMsgWithYN(const std::string& text, std::function<void()> on_yes, std::function<void()> on_no) override {
        showing = true;
        shown_text = text;
        yes = std::move(on_yes);
        no = std::move(on_no);
        ++asked;
    }
    bool showing = false;
    int default_presses = 0;
    int asked = 0;
    std::string shown_text;
    std::function<void()> yes, no;
};

class TestSnapshot : public TestLogic, public MXSnapshotApi {
public:
    using TestLogic::TestLogic;
    // The test sets showing by hand; HideSnapshotWithAction counts the request and leaves the flag
    // as it was.
    bool IsShowSnapShot() const override { return showing; }
    void HideSnapshotWithAction() override { ++hides; }
    bool showing = false;
    int hides = 0;
};

class TestRoomSelect : public TestLogic, public MXRoomSelectApi {
public:
    using TestLogic::TestLogic;
    void HandleBack() override { ++backs; }
    int backs = 0;
};

// Services, director, tables and test logic for every layout; everything undone after.
class ScreenFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        engine::AudioEngine::selectBackend(engine::AudioBackendKind::Silent);
        // Borrowed from the audio engine, which TearDown ends, so the pointer must not be used
        // after that.
        audio = &engine::AudioEngine::shared().useSilentBackend();
        Journal().clear();
        InDurations().clear();
        OutDurations().clear();
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(VELMORA_FIXTURES);
        files.setSearchPaths({VELMORA_ASSETS});
        LoadUiTable("screens/data/static_ui.json");
        // Register hands back the maker it replaces. Keeping it lets TearDown restore the factory,
        // which outlives the test.
        for (const MXLayoutInfo& info : MXLayoutTable::All()) saved_[info.id] = MXLayoutLogicFactory::Register(info.id, MakerFor(info.id));
    }

    void TearDown() override {
        // Layouts and scenes go first, while the services and the director still exist; the base
        // TearDown ends those last.
        MXLayoutManager::SharedLayoutManager().Clear();
        MXSceneManager::SharedSceneManager().Clear();
        // The launcher is static, so one set by a test would otherwise stay in place for the next,
        // along with whatever it captured.
        MXSceneManager::SetMiniGameLauncher({});
        for (auto& [id, maker] : saved_) MXLayoutLogicFactory::Register(id, maker);
        saved_.clear();
        ResetUiTable();
        engine::FileUtils::shared().setSearchPaths({});
        engine::AudioEngine::end();
        ServiceFixture::TearDown();
    }

    // Three ids need logic that also implements an extra interface; the rest get plain TestLogic.
    // The written return type makes each lambda yield the base pointer the factory works with.
    static MXLayoutLogicFactory::Maker MakerFor(ELayoutId id) {
        switch (id) {
            case LAYOUT_MESSAGE_BOX: return [](ELayoutId i) -> MXLayoutLogic* { return new TestMessageBox(i); };
            case LAYOUT_SNAPSHOT: return [](ELayoutId i) -> MXLayoutLogic* { return new TestSnapshot(i); };
            case LAYOUT_ROOM_SELECT: return [](ELayoutId i) -> MXLayoutLogic* { return new TestRoomSelect(i); };
            default: return [](ELayoutId i) -> MXLayoutLogic* { return new TestLogic(i); };
        }
    }

    static void ResetUiTable() {
        MXStaticUITbl::SharedStaticUITbl().Clear();
        MXStaticUITbl::SharedStaticUITbl().DestroyJson();
    }
    static void LoadUiTable(const std::string& path) {
        ResetUiTable();
        // A failed assertion leaves only this helper, so SetUp still registers the makers.
        // GoogleTest then skips the test body and runs TearDown.
        ASSERT_TRUE(MXStaticUITbl::SharedStaticUITbl().Load(path));
    }

    // Full director frames (scheduler, actions, fades, scene changes) of `dt` for `seconds`.
    static void Run(float seconds, float dt = 1.0f / 60) {
        // Adding 0.5 rounds to the nearest frame: 1.2 seconds at 1/60 gives 72, even if the float
        // quotient falls just below it. dt must be above zero.
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().step(dt);
    }
    static void Step(float dt = 1.0f / 60) { engine::Director::getInstance().step(dt); }

    static MXSceneManager& Manager() { return MXSceneManager::SharedSceneManager(); }
    static MXLayoutManager& Layouts() { return MXLayoutManager::SharedLayoutManager(); }
    template <class T>
    static T* Logic(ELayoutId id) {
        // Gives null when the manager holds no layout of this id, so a test can also use it to
        // check that a layout is absent.
        MXLayout* layout = Layouts().GetLayout(id);
        return layout ? layout->logic_cast<T>() : nullptr;
    }
    // A world that shows, switched to and fully faded in.
    static void ShowWorld(void (MXSceneManager::*go)()) {
        (Manager().*go)();
        // At the default step this is 72 frames, which must cover both the scene change and its
        // fade.
        Run(1.2f);
    }

    engine::SilentAudioBackend* audio = nullptr;

private:
    std::map<ELayoutId, MXLayoutLogicFactory::Maker> saved_;
};

}  // namespace screens_test
