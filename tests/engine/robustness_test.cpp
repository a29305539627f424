// Bad input for every reader of the engine: empty, truncated, binary, too deeply nested and
// type-confused files. Each reader logs and falls back (null, false or its defaults); none may
// crash, and what it does accept must run for a few frames.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "tests/bad_input.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Plist.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/text/BMFont.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using namespace bad_input;

// Returns the raw bytes of a known good file. Tests pass them to unreadable() as its starting
// material or cut pieces out with substr(), so a fixture that is missing or itself broken would
// weaken every case built on it.
std::string fixture(const std::string& name) { return readAll(std::string(VELMORA_FIXTURES) + "/" + name); }

// A private resource root in the test's own folder.
class Robustness : public test::RenderFixture {
protected:
    // The base fixture comes first, then the private root, then the scene. The scene has to be
    // running before a test body starts, because runOnScene() asks the Director for it and adds to
    // it without a null check.
    void SetUp() override {
        RenderFixture::SetUp();
        root_ = tempPath("root");
        fs::create_directories(root_);
        FileUtils::shared().setResourceRoot(root_);
        Director::getInstance().runWithScene(Scene::create());
    }
    // The layout, armature and font caches are emptied before the base class tears down. Tests
    // reuse names such as bad.json and odd.json, so an entry left here could answer for another
    // test's file.
    void TearDown() override {
        ui::LayoutReader::purgeCache();
        ArmatureDataManager::destroyInstance();
        BMFontConfig::purgeAll();
        RenderFixture::TearDown();
    }
    // The name may contain folders, which are made on the way. Binary mode and operator<< on a
    // std::string write the full length, embedded zero bytes included. The stream is a temporary,
    // so it is flushed and closed at the end of that statement, before any reader opens the file.
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories(fs::path(root_ + "/" + name).parent_path());
        std::ofstream(root_ + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
        // The caches key by path: a new case under the same name must be read afresh.
        FileUtils::destroy();
        // destroy() has dropped the object that SetUp() configured. The next shared() works on a
        // new one, which has to be told the root again before a relative name like bad.json can
        // resolve.
        FileUtils::shared().setResourceRoot(root_);
    }
    // Puts an accepted node on the running scene and runs it (updates, actions, layout).
    static void runOnScene(Node* node, int frames = 10) {
        // By default this is ten steps of 1/60 s, about 0.17 s of running time. The node is
        // detached at the end, so a caller that still needs it afterwards must own a reference, as
        // the particle and armature tests do with RefPtr.
        Director::getInstance().getRunningScene()->addChild(node);
        for (int i = 0; i < frames; ++i) Director::getInstance().step(1.0f / 60);
        node->removeFromParent();
    }
    // Kept without a trailing slash: paths are built as root_ + "/" + name.
    std::string root_;
};

// ---- layout and node files -----------------------------------------------------------------

TEST_F(Robustness, LayoutFilesThatCannotBeReadGiveNull) {
    // unreadable() supplies the damaged variants of a good layout. The three added below are valid
    // JSON with an unusable root, so they get past the parser and have to be turned down by the
    // layout code itself.
    std::vector<Input> inputs = unreadable(fixture("ui/sample_layout.json"), deepJson());
    inputs.push_back({"array root", "[{\"root\": {}}]"});
    inputs.push_back({"root of the wrong kind", "{\"root\": 5}"});
    inputs.push_back({"no root", "{\"timeline\": {}}"});
    for (const Input& in : inputs) {
        write("bad.json", in.bytes);
        // Made anew for each input, so the count checked below belongs to this input alone.
        LogCapture log;
        EXPECT_EQ(ui::LayoutReader::loadWidget("bad.json"), nullptr) << in.label;
        EXPECT_EQ(ui::LayoutReader::loadNode("bad.json"), nullptr) << in.label;
        EXPECT_EQ(ui::LayoutReader::loadTimeline("bad.json"), nullptr) << in.label;
        // Three loaders ran on the same file, hence at least one error apiece. Only the sum is
        // checked, and a loader may log more than once.
        EXPECT_GE(log.errorCount(), 3) << in.label;
        // Every input is stored as bad.json, and write() resets FileUtils but not the reader's own
        // cache. Without this purge a later input could be judged by what was remembered of an
        // earlier one.
        ui::LayoutReader::purgeCache();
    }
}

// Well-formed JSON whose values are of the wrong kind or absurd: logged, defaults kept.
TEST_F(Robustness, LayoutValuesOfTheWrongKindKeepTheirDefaults) {
    // An absolute path, as the private root holds no fonts. It is needed so that the absurd sizes
    // reach a real font file and not just a failed lookup. It is spliced into the JSON as plain
    // text, so it must not contain a quote or a backslash.
    const std::string font = std::string(VELMORA_ASSETS) + "/fonts/handsean.TTF";
    // Many cases use 1e300: it is a valid double, so parsing succeeds, but it lies far outside
    // float (about 3.4e38) and int, and the trouble would start at the conversion. The two text
    // cases ending in false must be accepted without any error logged.
    const Input cases[] = {
        {"strings for numbers", R"({"type":"Panel","size":"big","position":"here","scale":"x","rotation":"r","opacity":"o"})"},
        {"short arrays", R"({"type":"Panel","size":[1],"position":[],"anchor":[1,2,3],"color":[1],"backgroundColor":[]})"},
        {"huge numbers", R"({"type":"Panel","tag":1e300,"zOrder":-1e300,"opacity":1e300,"size":[1e300,1e300],"scale":1e300})"},
        {"children not a list", R"({"type":"Panel","children":{"type":"Button"}})"},
        {"children not objects", R"({"type":"Panel","children":[1,"x",null,[],true]})"},
        {"pictures of the wrong kind", R"({"type":"Button","normal":7,"pressed":{"path":3},"disabled":{"path":"a.png","kind":9}})"},
        {"missing pictures", R"({"type":"ImageView","image":"nowhere.png","scale9":true,"capInsets":[500,500,-9,1e9]})"},
        {"text atlas without cells", R"({"type":"TextAtlas","text":"123","charMap":"nowhere.png","itemWidth":0,"itemHeight":-4})"},
        {"text atlas huge cells", R"({"type":"TextAtlas","text":"123","charMap":"nowhere.png","itemWidth":1e300,"itemHeight":1e300})"},
        {"text sizes", R"({"type":"Text","text":"hello","fontSize":-5,"areaSize":[-1,-1],"outline":{"width":-100}})", false},
        {"font at absurd sizes", R"({"type":"Text","text":"Hi","font":")" + font + R"(","fontSize":100000,"outline":{"width":100000}})", false},
        {"huge font", R"({"type":"Text","text":"hi","fontSize":1e300})"},
        {"bitmap font missing", R"({"type":"TextBMFont","fnt":"nowhere.fnt","text":"abc"})"},
        {"loading bar percent", R"({"type":"LoadingBar","texture":"nowhere.png","percent":-1e300})"},
        {"scroll view sizes", R"({"type":"ScrollView","innerSize":[-1e300,1e300],"direction":"sideways"})"},
        {"list view", R"({"type":"ListView","itemMargin":"wide","gravity":5,"children":[{"type":"Text"},{"type":"Widget"}]})"},
        {"percent layout", R"({"type":"Panel","size":[0,0],"children":[{"type":"Widget","percentSize":[1e300,-1e300],"percentPosition":[1e300,0]}]})"},
        {"particle without a file", R"({"type":"Node","children":[{"type":"Particle"},{"type":"Particle","file":"nowhere.plist"}]})"},
        {"unknown types", R"({"type":42,"children":[{"type":"Gizmo"},{}]})"},
        {"sprite frame missing", R"({"type":"Node","children":[{"type":"Sprite","image":{"path":"none","kind":"frame"}}]})"},
    };
    for (const Input& c : cases) {
        LogCapture log;
        // The cases hold only the node, so the surrounding root object is added here. For example
        // {"type":42} becomes {"root":{"type":42}}.
        Node* n = ui::LayoutReader::loadNodeFromString("{\"root\":" + c.bytes + "}", c.label);
        ASSERT_NE(n, nullptr) << c.label;
        // Checked in both directions: a case that should log and stays silent fails, and so does
        // one that should be silent and logs.
        EXPECT_EQ(log.errorCount() > 0, c.logged) << c.label;
        runOnScene(n, 3);
    }
}

// A timeline with bad parts still has to come back as a usable object. Returning null is reserved
// for files whose layout cannot be read at all, which LayoutFilesThatCannotBeReadGiveNull covers.
TEST_F(Robustness, TimelinesOfTheWrongKindSkipTheirKeys) {
    // The speed 3e38 is just below the float limit of about 3.4e38, so it is accepted silently and
    // the case is about playing at that speed. A speed of 1e300 does not fit a float and belongs
    // to the cases that must log.
    const Input cases[] = {
        {"tracks not a list", R"({"tracks":{},"animations":7})"},
        {"keys without frames", R"({"tracks":[{"target":"a","property":"position","frames":[{"value":[1,2]},{"frame":-1,"value":[0,0]}]}]})"},
        {"huge speed", R"({"speed":3e38,"tracks":[{"target":"a","property":"rotation","frames":[{"frame":0,"value":0},{"frame":9,"value":90}]}]})", false},
        {"huge frames", R"({"duration":1e300,"speed":1e300,"tracks":[{"property":"scale","frames":[{"frame":1e300,"value":2},{"frame":0,"value":"x"}]}]})"},
        {"bad animations", R"({"animations":[{"name":"a","start":1e300,"end":-1e300},{"name":5},3]})"},
        {"bad property", R"({"tracks":[{"property":"colour","frames":[]},{"frames":[]},"x"]})"},
    };
    for (const Input& c : cases) {
        // One text serves both loaders: the node tree has a child named "a", so tracks with that
        // target have something to act on and the keys that survive are really applied.
        std::string text = std::string(R"({"root":{"type":"Node","children":[{"type":"Node","name":"a"}]},"timeline":)") + c.bytes + "}";
        LogCapture log;
        Node* n = ui::LayoutReader::loadNodeFromString(text, c.label);
        ASSERT_NE(n, nullptr) << c.label;
        ui::ActionTimeline* t = ui::LayoutReader::loadTimelineFromString(text, c.label);
        ASSERT_NE(t, nullptr) << c.label;
        EXPECT_EQ(log.errorCount() > 0, c.logged) << c.label;
        // The asserts above matter here, since both pointers are used unchecked. The timeline is
        // attached and started before the node enters the scene, so the first step already drives
        // it.
        n->runAction(t);
        t->gotoFrameAndPlay(0, true);
        runOnScene(n);
    }
}

// ---- property lists: atlases, animations, particles ------------------------------------------

TEST_F(Robustness, AtlasPlistsThatCannotBeReadLoadNothing) {
    // The texture is handed in ready made, so no picture has to be found and a failure can only
    // come from the property list.
    Texture2D* texture = solidTexture(Color4B::WHITE, 4, 4, "white");
    for (const Input& in : unreadable(fixture("anim/parts.plist"), deepPlist())) {
        write("bad.plist", in.bytes);
        LogCapture log;
        PlistValue value;
        EXPECT_FALSE(value.loadFile("bad.plist")) << in.label;
        EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("bad.plist", texture)) << in.label;
        // Exactly one error from PlistValue and one from the frame cache. A reader that reported
        // the same fault twice would fail here.
        EXPECT_EQ(log.errorCount(), 2) << in.label;
    }
    // These inputs go to the frame cache only, so one error is expected and not two. Most are
    // about structure: a frames entry that is an array, a root without keys, a key with nothing
    // after it.
    std::vector<Input> inputs;
    inputs.push_back({"frames not a dictionary", "<plist><dict><key>frames</key><array/></dict></plist>"});
    inputs.push_back({"root an array", "<plist><array><string>frames</string></array></plist>"});
    inputs.push_back({"key without a value", "<plist><dict><key>frames</key></dict></plist>"});
    inputs.push_back({"number that is not", "<plist><dict><key>frames</key><integer>many</integer></dict></plist>"});
    for (const Input& in : inputs) {
        write("bad.plist", in.bytes);
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("bad.plist", texture)) << in.label;
        EXPECT_EQ(log.errorCount(), 1) << in.label;
    }
    // Covers both loops: a refused file must not leave some of its frames registered.
    EXPECT_EQ(SpriteFrameCache::shared().count(), 0u);
}

TEST_F(Robustness, AtlasFramesOfTheWrongKindAreSkipped) {
    // One file mixes entries of different quality. a.png is not a dictionary and b.png has a
    // number for its rectangle, so both are dropped. d.png has a usable 2x2 rectangle inside the
    // 4x4 texture and must survive its odd rotated value. For c.png, whose 1e39 exceeds a float,
    // no lookup result is asserted.
    write("odd.plist", R"(<plist><dict><key>frames</key><dict>
        <key>a.png</key><string>not a frame</string>
        <key>b.png</key><dict><key>frame</key><integer>5</integer></dict>
        <key>c.png</key><dict><key>frame</key><string>{{0,0},{1e39,-1e39}}</string><key>sourceSize</key><string>{x,y}</string></dict>
        <key>d.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>rotated</key><string>maybe</string></dict>
    </dict></dict></plist>)");
    LogCapture log;
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("odd.plist", solidTexture(Color4B::WHITE, 4, 4, "white")));
    EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("b.png"), nullptr);
    EXPECT_NE(SpriteFrameCache::shared().getSpriteFrameByName("d.png"), nullptr);
    EXPECT_GE(log.errorCount(), 2);
}

TEST_F(Robustness, ParticleFilesThatCannotBeReadMakeNoSystem) {
    // The inputs added below are readable property lists. They are refused for their content: a
    // root that is no dictionary, or a particle count that is zero, negative or not a number, from
    // which no system can be sized.
    std::vector<Input> inputs = unreadable(fixture("anim/burst.plist"), deepPlist());
    auto dict = [](const std::string& body) { return "<plist><dict>" + body + "</dict></plist>"; };
    inputs.push_back({"not a dictionary", "<plist><array/></plist>"});
    inputs.push_back({"no particles", dict("<key>maxParticles</key><integer>0</integer>")});
    inputs.push_back({"negative particles", dict("<key>maxParticles</key><integer>-5</integer>")});
    inputs.push_back({"not a number of particles", dict("<key>maxParticles</key><real>nan</real>")});
    for (const Input& in : inputs) {
        write("bad.plist", in.bytes);
        LogCapture log;
        EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr) << in.label;
        EXPECT_GE(log.errorCount(), 1) << in.label;
    }
}

// Numbers no emitter should take run bounded: too many particles are capped, the rest is kept.
TEST_F(Robustness, AbsurdParticleNumbersRunBounded) {
    auto dict = [](const std::string& body) { return "<plist><dict>" + body + "</dict></plist>"; };
    // The first two cases differ in kind: 4e9 does not fit a 32-bit int (at most 2147483647),
    // while 2000000000 does and is merely too many. So both the conversion and the cap are
    // exercised.
    const Input cases[] = {
        {"billions of particles", dict("<key>maxParticles</key><real>4e9</real><key>emissionRate</key><real>inf</real>")},
        {"endless rate", dict("<key>maxParticles</key><integer>2000000000</integer><key>life</key><real>inf</real>")},
        {"not a number everywhere", dict("<key>maxParticles</key><integer>10</integer><key>life</key><real>nan</real>"
                                         "<key>emissionRate</key><real>nan</real><key>duration</key><real>nan</real>"
                                         "<key>startSize</key><real>nan</real><key>angle</key><real>inf</real>")},
        {"colours of the wrong size", dict("<key>startColor</key><array><real>1</real></array><key>gravity</key><string>down</string>"
                                           "<key>blendSource</key><string>lots</string><key>blendDestination</key><real>-1</real>")},
    };
    for (const Input& c : cases) {
        write("odd.plist", c.bytes);
        LogCapture log;
        // The RefPtr keeps the system alive after runOnScene() has removed it from the scene,
        // because its particle count is read after that.
        RefPtr<ParticleSystem> ps = ParticleSystem::create("odd.plist");
        ASSERT_NE(ps, nullptr) << c.label;
        // The capacity is checked before running and the number of live particles afterwards. An
        // infinite or NaN emission rate must not push the second past the same limit.
        EXPECT_LE(ps->getTotalParticles(), kParticleMaxCount) << c.label;
        runOnScene(ps.get());
        EXPECT_LE(ps->getParticleCount(), kParticleMaxCount) << c.label;
    }
}

TEST_F(Robustness, AnimationPlistsOfTheWrongKindAddNothing) {
    // Animation "a" has no usable frame, "b" is not a dictionary, and the sprite sheet it lists
    // does not exist. The call still returns true, because the file itself has an animations
    // dictionary. Success here speaks for the file and not for its entries, so callers have to
    // check getAnimation().
    write("anims.plist", R"(<plist><dict><key>animations</key><dict>
        <key>a</key><dict><key>loops</key><integer>-1</integer><key>delayPerUnit</key><real>-1</real>
            <key>frames</key><array><string>x</string><dict><key>spriteframe</key><integer>3</integer></dict></array></dict>
        <key>b</key><string>nothing</string>
    </dict><key>properties</key><dict><key>spritesheets</key><array><string>nowhere.plist</string></array></dict></dict></plist>)");
    LogCapture log;
    EXPECT_TRUE(AnimationCache::shared().addAnimationsWithFile("anims.plist"));
    EXPECT_EQ(AnimationCache::shared().getAnimation("a"), nullptr);
    EXPECT_EQ(AnimationCache::shared().getAnimation("b"), nullptr);
    EXPECT_GE(log.errorCount(), 2);
    // The same name is now overwritten with files that cannot be read at all, and these do return
    // false. The error count was checked before this loop, so what is logged here does not affect
    // it.
    for (const Input& in : unreadable(fixture("anim/parts.plist"), deepPlist())) {
        write("anims.plist", in.bytes);
        EXPECT_FALSE(AnimationCache::shared().addAnimationsWithFile("anims.plist")) << in.label;
    }
}

// ---- skeletal animations -------------------------------------------------------------------

TEST_F(Robustness, ArmatureFilesThatCannotBeReadRegisterNothing) {
    // Added to the damaged files are ones that parse but leave no usable skeleton. In the cycle, a
    // has parent b and b has parent a, so there is no root bone, and a walk up the parents would
    // never end.
    std::vector<Input> inputs = unreadable(fixture("anim/puppet.json"), deepJson());
    inputs.push_back({"armatures not a list", R"({"armatures":{"name":"A"}})"});
    inputs.push_back({"armature not an object", R"({"armatures":[5]})"});
    inputs.push_back({"bones not a list", R"({"armatures":[{"name":"A","bones":"many"}]})"});
    inputs.push_back({"only nameless bones", R"({"armatures":[{"name":"A","bones":[{},3,{"name":7}]}]})"});
    inputs.push_back({"parents in a cycle", R"({"armatures":[{"name":"A","bones":[{"name":"a","parent":"b"},{"name":"b","parent":"a"}]}]})"});
    for (const Input& in : inputs) {
        write("bad.json", in.bytes);
        LogCapture log;
        EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo("bad.json")) << in.label;
        // A refused file must not be remembered as loaded, or a later attempt with a repaired file
        // could be taken for a repeat.
        EXPECT_FALSE(ArmatureDataManager::getInstance().isArmatureFileLoaded("bad.json")) << in.label;
        EXPECT_GE(log.errorCount(), 1) << in.label;
    }
    // Several inputs name their armature "A". Null here shows that none of them was registered
    // before its bones were found to be bad.
    EXPECT_EQ(Armature::create("A"), nullptr);
}

TEST_F(Robustness, ArmatureValuesOfTheWrongKindStillPlay) {
    // Here enough is valid for the file to be accepted: armature "Odd" with bones "a" and "b".
    // Around them are a repeated bone and a repeated movement, a parent and a track for bones that
    // do not exist, and frame numbers far outside int, on both sides of zero.
    write("odd.json", R"({"atlases":[7,"nowhere.plist"],"armatures":[{"name":"Odd","bones":[
        {"name":"a","display":1e300,"z":-1e300,"x":"left","displays":[5,{"frame":9},"nowhere.png"]},
        {"name":"b","parent":"nobody","scaleX":1e300},{"name":"a"}],
      "movements":[{"name":"m","duration":1e300,"blend":-1e300,"loop":"yes",
          "bones":{"a":[{"frame":1e300,"display":1e300},{"frame":-1e300,"opacity":1e300},7],"ghost":[],"b":"x"},
          "events":[{"name":"e","frame":1e300},{"name":"f","bone":"ghost"},{"frame":1}]},
        {"name":"m"},{"duration":5},{"name":"short","duration":-3,"bones":{"a":[{"frame":0},{"frame":0,"x":5}]}}]}]})");
    LogCapture log;
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("odd.json"));
    EXPECT_GE(log.errorCount(), 5);
    RefPtr<Armature> a = Armature::create("Odd");
    ASSERT_NE(a, nullptr);
    // "m" has the huge duration, "short" a negative one with two keys on the same frame, and
    // "missing" is not in the file, so play() must cope with an unknown name. The same armature is
    // reused, which is why it is held in a RefPtr between runs.
    for (const char* movement : {"m", "short", "missing"}) {
        a->getAnimation()->play(movement);
        runOnScene(a.get());
        // 1 << 30 is 1073741824, a frame that still fits an int but lies far beyond the keys a
        // normal movement would have.
        a->getAnimation()->gotoAndPlay(1 << 30);
        runOnScene(a.get(), 2);
    }
}

// ---- the key-value store -------------------------------------------------------------------

TEST_F(Robustness, StoreFilesThatCannotBeReadStartFromDefaults) {
    // The good text stores 5 and "Ann", while the lookups below pass -1 and "none" as defaults. A
    // value that leaked out of a damaged file would therefore be noticed.
    std::vector<Input> inputs = unreadable(R"({"values":{"coins":{"int":5},"name":{"string":"Ann"}}})", deepJson());
    inputs.push_back({"values not an object", R"({"values":[1,2]})"});
    // (One bad entry costs its key alone: platform_test.cpp, StoreFilesWithFaults.)
    const std::string store = root_ + "/store.json";
    for (const Input& in : inputs) {
        // The previous input left its own .corrupt copy. Unless it is removed, the exists() check
        // below would pass on that old file.
        fs::remove(store + ".corrupt");
        write("store.json", in.bytes);
        // The shared store lives on between inputs, so it is dropped and pointed at the file
        // again. The first shared() call below then has to read the bytes just written.
        UserDefault::destroy();
        UserDefault::setStorePath(store);
        LogCapture log;
        EXPECT_EQ(UserDefault::shared().getIntegerForKey("coins", -1), -1) << in.label;
        EXPECT_EQ(UserDefault::shared().getStringForKey("name", "none"), "none") << in.label;
        EXPECT_TRUE(log.contains("corrupt")) << in.label;
        EXPECT_TRUE(fs::exists(store + ".corrupt")) << in.label;
        // And the store still works: a fresh file is written on the next flush.
        UserDefault::shared().setIntegerForKey("coins", 3);
        EXPECT_TRUE(UserDefault::shared().flush()) << in.label;
    }
    // The shared store must not outlive the test while still tied to a file in its temporary
    // folder.
    UserDefault::destroy();
    UserDefault::setStorePath("");
}

// ---- bitmap fonts --------------------------------------------------------------------------

TEST_F(Robustness, BitmapFontsWithAbsurdNumbersAreRefusedOrBounded) {
    // A well-formed page line. The two accepted cases start with it, so their bad numbers are met
    // in a font that is otherwise usable. Repeated four times without any char line, it makes a
    // font that must be refused.
    const std::string page = "page id=0 file=\"font.png\"\n";
    // The binary case gives its length, 12, because a std::string built from the bare literal
    // would stop at the leading zero byte and merely repeat the empty case.
    const struct {
        const char* label;
        std::string text;
        bool accepted;
    } cases[] = {
        {"page far away", "common lineHeight=12\npage id=4000000000 file=\"font.png\"\nchar id=65 width=4 height=4 page=0\n", false},
        {"page not a number", "page id=nan file=\"font.png\"\nchar id=65 width=4 page=nan\n", false},
        {"char numbers", page + "char id=-1e39 x=nan y=inf width=1e39 height=-1e39 page=1e39 xadvance=inf\n", true},
        {"kerning numbers", page + "char id=65 width=4\nkerning first=-1e39 second=nan amount=inf\n", true},
        {"empty", "", false},
        {"binary", std::string("\0\x01page\xff id=\0", 12), false},
        {"pages without characters", repeat(page, 4), false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The font configurations are cached by name, so each case gets its own file: font0.fnt,
        // font1.fnt and so on. No purge is needed inside the loop.
        std::string name = "font" + std::to_string(n++) + ".fnt";
        write(name, c.text);
        LogCapture log;
        const BMFontConfig* config = BMFontConfig::get(name);
        EXPECT_EQ(config != nullptr, c.accepted) << c.label;
        if (!c.accepted) {
            EXPECT_GE(log.errorCount(), 1) << c.label;
        }
        // A label in a refused or odd font lays out and runs all the same.
        runOnScene(BMFontLabel::create("AB", name), 2);
    }
}

// ---- sounds --------------------------------------------------------------------------------

int openFiles() {
    // Counts the process's open descriptors through Linux's /proc. The one used to list the folder
    // is counted too, but as it is there in every call it cancels out when two results are
    // compared.
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// On SDL's dummy audio driver: bad sound files are refused, and each one is closed again.
TEST_F(Robustness, SoundFilesThatCannotBeDecodedAreRefusedAndClosed) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the pointer from getenv() may no longer be valid after setenv()
    // changes the variable.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioBackend> device = createDeviceAudioBackend();
    // The driver choice is needed only while the device is created. It is restored before the skip
    // below, so that no path out of the test leaves the environment changed.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    if (!device) GTEST_SKIP() << "SDL has no dummy audio driver here";
    // Taken after the device is open, so descriptors held by the device itself are not mistaken
    // for leaked sound files.
    const int before = openFiles();
    unsigned id = 1;
    for (const Input& in : unreadable(fixture("anim/tone.ogg"), repeat("OggS", 1000))) {
        write("bad.ogg", in.bytes);
        const std::string path = FileUtils::shared().fullPathForFilename("bad.ogg");
        LogCapture log;
        EXPECT_FALSE(device->playEffect(id++, path, false, 1.0f, 0.0f, 1.0f)) << in.label;
        EXPECT_FALSE(device->preloadEffect(path)) << in.label;
        EXPECT_FALSE(device->playMusic(path, false)) << in.label;
        // One error for each of the three calls above. The ids rise with every input, so no effect
        // shares an id with an earlier one.
        EXPECT_EQ(log.errorCount(), 3) << in.label;
    }
    // Compared before shutdown(), which might otherwise close leaked files and hide them.
    EXPECT_EQ(openFiles(), before);
    device->shutdown();
}

// ---- pictures ------------------------------------------------------------------------------

// A PNG whose header claims a picture far larger than any texture, with almost no data.
std::string hugePngHeader() {
    // The length is given for the signature, and the chunks are byte arrays added with sizeof, so
    // their zero bytes are kept. The order of signature, IHDR, IDAT and IEND is the one PNG
    // demands, which lets a decoder get as far as the claimed size.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const unsigned char ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0x7f, 0xff, 0, 0, 0x7f, 0xff, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    png.append(reinterpret_cast<const char*>(ihdr), sizeof ihdr);
    const unsigned char idat[] = {0, 0, 0, 8, 'I', 'D', 'A', 'T', 0x78, 0x9c, 0x63, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    png.append(reinterpret_cast<const char*>(idat), sizeof idat);
    const unsigned char iend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    png.append(reinterpret_cast<const char*>(iend), sizeof iend);
    return png;
}

// Shared by the decoding test and the GL texture test, so both are held to the same pictures.
std::vector<Input> badPictures() {
    const std::string png = fixture("ui/image.png");
    std::vector<Input> inputs = unreadable(png, repeat("\x89PNG\r\n\x1a\n", 1000));
    inputs.push_back({"signature only", png.substr(0, 8)});
    // 33 bytes are the 8 of the signature plus the 25 of the IHDR chunk: 4 for length, 4 for type,
    // 13 of data and 4 of checksum. The size can be read, but no pixel data follows.
    inputs.push_back({"header only", png.substr(0, 33)});
    inputs.push_back({"huge dimensions", hugePngHeader()});
    // This and the next literal contain zero bytes, so their lengths, 11 and 23, are spelled out.
    // Whoever edits the bytes must change the count as well.
    inputs.push_back({"jpg start only", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 11)});
    inputs.push_back({"jpg huge frame", std::string("\xff\xd8\xff\xc0\0\x11\x08\xff\xff\xff\xff\x03\x01\x22\0\x02\x11\x01\x03\x11\x01\xff\xd9", 23)});
    return inputs;
}

// Decoding: every bad picture is refused (the texture cache, without GL, only reads headers).
TEST_F(Robustness, PicturesThatCannotBeDecodedAreRefused) {
    for (const Input& in : badPictures()) {
        // The same bytes are tried under both extensions, so JPEG data also appears as .png and
        // PNG data as .jpg. The result must not depend on the name.
        for (const char* name : {"bad.png", "bad.jpg"}) {
            write(name, in.bytes);
            LogCapture log;
            Image image;
            EXPECT_FALSE(image.initWithFile(name)) << in.label;
            EXPECT_TRUE(image.empty()) << in.label;
            EXPECT_EQ(log.errorCount(), 1) << in.label;
        }
    }
    // A directory where a picture should be.
    fs::create_directories(root_ + "/folder.png");
    // The path exists but has no bytes to read, so a mere existence check would let it through.
    // Two readers are asked, hence two errors.
    LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithFile("folder.png"));
    EXPECT_EQ(TextureCache::shared().addImage("folder.png"), nullptr);
    EXPECT_EQ(log.errorCount(), 2);
}

}  // namespace

// ---- with GL: textures and shader programs ------------------------------------------------------

namespace {

class GLRobustness : public test::GLRenderFixture {
protected:
    void SetUp() override {
        GLRenderFixture::SetUp();
        // A skip in the base SetUp() only returns from that function, so it has to be checked here
        // before going on.
        if (IsSkipped()) return;
        root_ = tempPath("root");
        fs::create_directories(root_);
        FileUtils::shared().setResourceRoot(root_);
    }
    std::string root_;
};

TEST_F(GLRobustness, PicturesThatCannotBeDecodedGiveNoTexture) {
    for (const Input& in : badPictures()) {
        std::ofstream(root_ + "/bad.png", std::ios::binary | std::ios::trunc) << in.bytes;
        LogCapture log;
        EXPECT_EQ(TextureCache::shared().addImage("bad.png"), nullptr) << in.label;
        EXPECT_EQ(log.errorCount(), 1) << in.label;
    }
    // A failed load must leave no entry behind. One kept under bad.png could also answer for the
    // next input, which uses the same name.
    EXPECT_EQ(TextureCache::shared().count(), 0u);
}

TEST_F(GLRobustness, ShaderFilesThatDoNotCompileFallBackToTheStandardProgram) {
    const std::string good = fixture("shaders/sprite.vsh");
    std::vector<Input> inputs = unreadable(good, repeat("{", 10000));
    // The explicit length 1 is needed, as "\0" alone would make an empty string. Code that treats
    // the source as a C string would see only the first 20 characters.
    inputs.push_back({"embedded zero", good.substr(0, 20) + std::string("\0", 1) + good.substr(20)});
    // With a vertex shader that is known to be good, the first call in the loop can fail only
    // through its fragment file.
    std::ofstream(root_ + "/good.vsh", std::ios::binary | std::ios::trunc) << good;
    for (const Input& in : inputs) {
        std::ofstream(root_ + "/bad.vsh", std::ios::binary | std::ios::trunc) << in.bytes;
        std::ofstream(root_ + "/bad.fsh", std::ios::binary | std::ios::trunc) << in.bytes;
        LogCapture log;
        EXPECT_EQ(GLProgram::createWithFilenames("good.vsh", "bad.fsh"), nullptr) << in.label;
        EXPECT_EQ(GLProgram::createWithFilenames("bad.vsh", "bad.fsh"), nullptr) << in.label;
        GLProgramState* state = GLProgramState::createWithFilenames("bad.vsh", "bad.fsh");
        ASSERT_NE(state, nullptr) << in.label;
        // GLProgram reports failure with null, but GLProgramState always has to give something
        // that can draw. The comparison must come before the cache is destroyed below, since the
        // standard program is fetched from that cache.
        EXPECT_EQ(state->getGLProgram(), GLProgramCache::shared().getStandardProgram()) << in.label;
        EXPECT_GE(log.errorCount(), 2) << in.label;
        // The next input uses the same file names, so the cache is dropped to have them read and
        // compiled afresh. The state from this round is not used after this point.
        GLProgramCache::destroy();
    }
}

}  // namespace
