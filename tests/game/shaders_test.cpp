// Sprite shader effects: which sprite of a widget takes the program, the program cache, the
// fall-backs (no GL, missing files), and with a real context the shipped shaders themselves.
#include <gtest/gtest.h>

#include "../engine/RenderTestSupport.h"
#include "MXScene/MXLayoutLogic.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PictureRenderer.h"

using engine::Node;
using engine::Sprite;
namespace ui = engine::ui;
using L = MXLayoutLogic;

namespace {

// Both names join the vertex and fragment paths with a plus sign. ProgramOf returns a program's
// getName(), so the comparisons hold as long as the program is named by exactly this joined text.
const std::string kGrey = std::string(L::kSpriteVertexShader) + "+" + L::kGreyFragmentShader;
const std::string kBright = std::string(L::kSpriteVertexShader) + "+" + L::kBrightnessFragmentShader;

// The program a node draws with ("standard" for the engine's own sprite program).
std::string ProgramOf(Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return "not a sprite";
    engine::GLProgramState* state = sprite->getGLProgramState();
    engine::GLProgram* standard = engine::GLProgramCache::shared().getStandardProgram();
    // A sprite without any program state counts as standard too. The comparison is by pointer
    // against the shared cache's own standard program, so a different program is reported by its
    // name.
    if (!state || state->getGLProgram() == standard) return "standard";
    return state->getGLProgram()->getName();
}

// Without GL, whatever the test before left current.
class ShadersTest : public engine::test::NoGLRenderFixture {
protected:
    void SetUp() override {
        NoGLRenderFixture::SetUp();
        // The search path has to be in place before the widgets are created from relative picture
        // paths. The child hangs under the image so that a test can tell an effect on the image
        // from one that spreads down the tree.
        engine::FileUtils::shared().setSearchPaths({VELMORA_ASSETS});
        button = ui::Button::create("ui/button_normal.png", "ui/button_pressed.png");
        image = ui::ImageView::create("ui/image.png");
        child = ui::ImageView::create("ui/box.png");
        image->addChild(child.get());
    }
    void TearDown() override {
        // The widgets go before the base fixture tears down the rendering set-up they were made
        // in. The search paths and the armature data are process-wide, so they are reset here or
        // the next test would start with them.
        button.reset();
        image.reset();
        child.reset();
        engine::FileUtils::shared().setSearchPaths({});
        engine::ArmatureDataManager::destroyInstance();
        NoGLRenderFixture::TearDown();
    }
    Node* Normal() const { return button->getRendererNormal()->getSprite(); }
    Node* Pressed() const { return button->getRendererClicked()->getSprite(); }
    engine::RefPtr<ui::Button> button;
    engine::RefPtr<ui::ImageView> image, child;
};

// Pins the choice of sprite per node kind: a button gives its normal picture, an image view its
// renderer's sprite, a bone its display, while a sprite or a bare node is returned itself.
TEST_F(ShadersTest, DrawingSpriteOfEachKindOfNode) {
    EXPECT_EQ(L::GetRealShaderNode(button.get()), Normal());
    EXPECT_EQ(L::GetButtonClickRender(button.get()), Pressed());
    EXPECT_EQ(L::GetRealShaderNode(image.get()), image->getRenderer()->getSprite());
    EXPECT_EQ(L::GetButtonClickRender(image.get()), nullptr);

    engine::RefPtr<ui::Layout> plain = ui::Layout::create();
    plain->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(L::GetRealShaderNode(plain.get()), plain->getColorRenderer());
    // The same layout is asked twice because the answer changes: with a solid colour alone it is
    // the colour renderer, and once a background picture is set that picture's sprite takes
    // precedence.
    plain->setBackGroundImage("ui/panel.png");
    EXPECT_EQ(L::GetRealShaderNode(plain.get()), plain->getBackGroundImageRenderer()->getSprite());

    engine::RefPtr<Sprite> sprite = Sprite::create("ui/image.png");
    EXPECT_EQ(L::GetRealShaderNode(sprite.get()), sprite.get());
    engine::RefPtr<Node> node = Node::create();
    EXPECT_EQ(L::GetRealShaderNode(node.get()), node.get());

    ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo("anim/puppet.json"));
    engine::RefPtr<engine::Armature> puppet = engine::Armature::create("Puppet");
    ASSERT_NE(puppet, nullptr);
    engine::Bone* arm = puppet->getBone("arm");
    EXPECT_EQ(L::GetRealShaderNode(arm), arm->getDisplay());
    // The effect is requested on the bone but has to land on the sprite the bone displays, which
    // shows that the setter goes through the same lookup.
    L::SetGreyShader(arm);
    EXPECT_EQ(ProgramOf(arm->getDisplay()), kGrey);

    engine::LogCapture log;
    EXPECT_EQ(L::GetRealShaderNode(static_cast<Node*>(nullptr)), nullptr);
    EXPECT_EQ(L::GetButtonClickRender(nullptr), nullptr);
    L::SetGreyShader(static_cast<Node*>(nullptr));
    EXPECT_TRUE(log.contains("Classes/MXScene/MXLayoutLogic function:GetRealShaderNode line:"));
    EXPECT_TRUE(log.contains("Classes/MXScene/MXLayoutLogic function:GetButtonClickRender line:"));
}

// Grey and the way back apply to both button pictures, whereas brightness applies to the normal
// one alone. The steps build on each other, so their order matters.
TEST_F(ShadersTest, GreyBrightnessAndBackWithoutGL) {
    ASSERT_FALSE(engine::glContextReady());
    L::SetGreyShader(button.get());
    EXPECT_EQ(ProgramOf(Normal()), kGrey);
    EXPECT_EQ(ProgramOf(Pressed()), kGrey);
    L::SetSpriteShader(button.get());
    EXPECT_EQ(ProgramOf(Normal()), "standard");
    EXPECT_EQ(ProgramOf(Pressed()), "standard");

    L::SetBrightnessShader(image.get());
    EXPECT_EQ(ProgramOf(image->getRenderer()->getSprite()), kBright);
    EXPECT_EQ(ProgramOf(child->getRenderer()->getSprite()), "standard");  // only its own picture
    L::SetBrightnessShader(button.get());
    EXPECT_EQ(ProgramOf(Normal()), kBright);
    // The pressed picture is standard here because SetSpriteShader put it back earlier and the
    // brightness call did not touch it.
    EXPECT_EQ(ProgramOf(Pressed()), "standard");

    // A node that cannot take a program is left as it is.
    engine::RefPtr<Node> node = Node::create();
    // Nothing is compared after these two calls; the test is that they return normally for a node
    // that is not a sprite.
    L::SetGreyShader(node.get());
    L::SetSpriteShader(node.get());

    // Each file pair is built once, in the engine's cache; without GL it is never compiled and
    // the renderer draws with the standard program.
    size_t programs = engine::GLProgramCache::shared().count();
    for (int i = 0; i < 5; ++i) {
        L::SetGreyShader(button.get());
        L::SetBrightnessShader(image.get());
    }
    // Both programs were already requested before the count was taken, so five more rounds of each
    // must find the cached entries and add none.
    EXPECT_EQ(engine::GLProgramCache::shared().count(), programs);
    // The cache still hands out an object for the pair, but its GL name is 0, meaning nothing was
    // created on a GPU.
    EXPECT_EQ(engine::GLProgramCache::shared().getOrCreateWithFilenames(L::kSpriteVertexShader, L::kGreyFragmentShader)->getProgram(), 0u);
}

TEST_F(ShadersTest, MissingShaderFilesLeaveTheStandardLook) {
    engine::FileUtils::shared().setSearchPaths({});
    engine::LogCapture log;
    // Three rounds over a button with two pictures ask for the missing program repeatedly, yet the
    // log below may hold one line. A cache that forgot failures would try again and log each time.
    for (int i = 0; i < 3; ++i) L::SetGreyShader(button.get());
    EXPECT_EQ(ProgramOf(Normal()), "standard");
    EXPECT_EQ(ProgramOf(Pressed()), "standard");
    EXPECT_EQ(log.count("Shaders/SpriteGrey.fsh"), 1);  // logged once by the cache
}

class ShadersGLTest : public engine::test::GLRenderFixture {
protected:
    void SetUp() override {
        GLRenderFixture::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this override has to check
        // for it and return by itself.
        if (IsSkipped()) return;
        engine::FileUtils::shared().setSearchPaths({VELMORA_ASSETS});
    }
    void TearDown() override {
        engine::FileUtils::shared().setSearchPaths({});
        GLRenderFixture::TearDown();
        // The flag is dropped after the base has finished with its context, so that tests running
        // later do not take GL for available.
        engine::setGLContextReady(false);
    }
};

TEST_F(ShadersGLTest, ShippedShadersCompileAndGreyIsGrey) {
    engine::LogCapture log;
    for (const char* fragment : {L::kGreyFragmentShader, L::kBrightnessFragmentShader}) {
        engine::GLProgram* p = engine::GLProgramCache::shared().getOrCreateWithFilenames(L::kSpriteVertexShader, fragment);
        ASSERT_NE(p, nullptr) << fragment;
        // Compilation is forced here instead of waiting for a first draw, so a broken shader file
        // is reported with its own name.
        EXPECT_TRUE(p->ensureBuilt()) << fragment;
        EXPECT_NE(p->getProgram(), 0u) << fragment;
    }
    EXPECT_EQ(log.errorCount(), 0);

    engine::Texture2D* red = solidTexture(engine::Color4B(230, 40, 60, 255), 8, 8, "red");
    engine::RefPtr<Sprite> sprite = Sprite::createWithTexture(red);
    sprite->setPosition(4, 4);
    L::SetGreyShader(sprite.get());
    engine::Image img = renderToImage(sprite.get(), 8, 8);
    engine::Color4B c = at(img, 4, 4);
    // Grey means equal channels, and the tolerance of 2 absorbs rounding. The lower bound of 50
    // keeps a black or empty picture from passing, since its channels would be equal as well.
    EXPECT_NEAR(c.r, c.g, 2);
    EXPECT_NEAR(c.g, c.b, 2);
    EXPECT_GT(c.r, 50);
    L::SetSpriteShader(sprite.get());
    c = at(renderToImage(sprite.get(), 8, 8), 4, 4);
    // Back on the standard program the source colour (230, 40, 60) must show again: red above 200
    // and green below 60, which no grey could satisfy.
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 60);
}

}  // namespace
