// Sprite shader effects of MXLayoutLogic: a widget is recoloured by giving the sprite that
// actually draws it another program. Each vertex + fragment pair is built once, in the engine's
// program cache; without GL (or when a file is missing) the standard program stays in use.
#include "MXScene/MXLayoutLogic.h"

#include "engine/armature/Bone.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PictureRenderer.h"

using namespace engine;

namespace {
Node* SpriteOf(ui::PictureRenderer* renderer) {
    if (!renderer) return nullptr;
    return renderer->getSprite();
}

// The program of a file pair from the cache (null, logged once by the cache, when it fails).
GLProgram* ProgramOf(const char* vertex, const char* fragment) {
    return GLProgramCache::shared().getOrCreateWithFilenames(vertex, fragment);
}

// Null puts the standard textured-sprite program back. Only sprites take a program.
void Apply(Node* node, GLProgram* program) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    if (program)
        sprite->setGLProgram(program);
    else
        sprite->setGLProgramState(nullptr);
}
}  // namespace

Node* MXLayoutLogic::GetRealShaderNode(Node* node) {
    if (!MX_ASSERT_LOG(node)) return nullptr;
    if (dynamic_cast<Sprite*>(node)) return node;
    if (auto* image = dynamic_cast<ui::ImageView*>(node)) return SpriteOf(image->getRenderer());
    if (auto* button = dynamic_cast<ui::Button*>(node)) return SpriteOf(button->getRendererNormal());
    if (auto* panel = dynamic_cast<ui::Layout*>(node)) {
        if (ui::PictureRenderer* bg = panel->getBackGroundImageRenderer(); bg && bg->hasPicture()) return SpriteOf(bg);
        return panel->getColorRenderer();
    }
    return node;
}

Node* MXLayoutLogic::GetRealShaderNode(Bone* bone) {
    if (!MX_ASSERT_LOG(bone)) return nullptr;
    return bone->getDisplay();
}

void MXLayoutLogic::SetGreyShader(Bone* bone) { SetGreyShader(GetRealShaderNode(bone)); }
void MXLayoutLogic::SetBrightnessShader(Bone* bone) { SetBrightnessShader(GetRealShaderNode(bone)); }
void MXLayoutLogic::SetSpriteShader(Bone* bone) { SetSpriteShader(GetRealShaderNode(bone)); }

Node* MXLayoutLogic::GetButtonClickRender(Node* node) {
    if (!MX_ASSERT_LOG(node)) return nullptr;
    if (auto* button = dynamic_cast<ui::Button*>(node)) return SpriteOf(button->getRendererClicked());
    return nullptr;
}

void MXLayoutLogic::SetGreyShader(Node* node) {
    if (!node) {
        GetRealShaderNode(node);  // the assertion line
        return;
    }
    GLProgram* program = ProgramOf(kSpriteVertexShader, kGreyFragmentShader);
    if (!program) return;
    Apply(GetRealShaderNode(node), program);
    if (dynamic_cast<ui::Button*>(node)) Apply(GetButtonClickRender(node), program);
}

void MXLayoutLogic::SetBrightnessShader(Node* node) {
    if (!node) {
        GetRealShaderNode(node);
        return;
    }
    GLProgram* program = ProgramOf(kSpriteVertexShader, kBrightnessFragmentShader);
    if (!program) return;
    Apply(GetRealShaderNode(node), program);
}

void MXLayoutLogic::SetSpriteShader(Node* node) {
    if (!node) {
        GetRealShaderNode(node);
        return;
    }
    Apply(GetRealShaderNode(node), nullptr);
    if (dynamic_cast<ui::Button*>(node)) Apply(GetButtonClickRender(node), nullptr);
}
