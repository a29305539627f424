/*
 * Paints by stamping a brush sprite into an off-screen mask that the picture's shader reads.
 * Initialisation sets up picture, brush, mask and shader in that order, since the shader step
 * binds the mask's texture to the picture. BrushMove then turns each stroke segment into a row of
 * stamps, and the brush's blend function alone decides whether they add or remove paint. Slow
 * clearing is a scheduled step that redraws over the mask until it is done, and CopyFrom takes
 * over another board's picture at once but its paint later.
 */
#include "Custom/GraphicsBoard.h"

#include <algorithm>

#include "MXAssert.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using engine::BlendFunc;
using engine::Color4B;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
namespace blend = engine::blend;

namespace {

struct ShaderPair {
    const char* vertex;
    const char* fragment;
};

// Indexed directly by mode, so the rows must stay in the order of the enum values 0 to 4; mode 3,
// for example, picks the stencil pair. Callers check IsShaderMode before indexing.
constexpr ShaderPair kShaders[] = {
    {"Shaders/GraphicsBoard_Color.vsh", "Shaders/GraphicsBoard_Color.fsh"},
    {"Shaders/GraphicsBoard_ColorWithPalette.vsh", "Shaders/GraphicsBoard_ColorWithPalette.fsh"},
    {"Shaders/GraphicsBoard_ColorWithStencil.vsh", "Shaders/GraphicsBoard_ColorWithStencil.fsh"},
    {"Shaders/GraphicsBoard_Stencil.vsh", "Shaders/GraphicsBoard_Stencil.fsh"},
    {"Shaders/GraphicsBoard_EraserWithPalette.vsh", "Shaders/GraphicsBoard_EraserWithPalette.fsh"},
};

// MODE_OVERLAY (5) and the initial mode_ of -1 both fail this test.
bool IsShaderMode(int mode) { return mode >= MODE_COLOR && mode <= MODE_ERASER_WITH_PALETTE; }

// Adds the stamp on top of what is left of the old paint: result = stamp + old x (1 - stamp
// alpha).
constexpr BlendFunc kPaintBlend{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
// The stamp's own colour counts for nothing, only its alpha: old paint of 0.8 under a stamp alpha
// of 0.25 becomes 0.8 x 0.75 = 0.6. The ZERO source factor is also what IsEraser looks for.
constexpr BlendFunc kEraseBlend{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};
// Multiplies what is in the mask by the dot's alpha.
constexpr BlendFunc kFadeBlend{blend::ZERO, blend::SRC_ALPHA};

constexpr const char* kFadeKey = "graphics_board_fade";
constexpr const char* kBadModeLine = "GraphicsBoard: mode %d has no shaders (0-4)";
// Steps of 1/60 s do not add up exactly to the duration in float; what is left is no fade.
constexpr float kFadeDoneBelow = 1e-4f;

// The alpha of the colour becomes the sprite's opacity, so a half-transparent colour paints more
// weakly per stamp.
void ApplyColour(Sprite* sprite, const Color4B& colour) {
    sprite->setColor(engine::Color3B(colour.r, colour.g, colour.b));
    sprite->setOpacity(colour.a);
}

}  // namespace

const char* GraphicsBoard::VertexShaderFile(int mode) { return IsShaderMode(mode) ? kShaders[mode].vertex : ""; }
const char* GraphicsBoard::FragmentShaderFile(int mode) { return IsShaderMode(mode) ? kShaders[mode].fragment : ""; }

GraphicsBoard* GraphicsBoard::Create(const std::string& native_file, const std::string& brush_file, int mode,
                                     const Color4B& colour) {
    auto* board = new GraphicsBoard();
    board->init();
    // The board is autoreleased only once it is complete; a failed one is deleted right here and
    // never reaches the caller.
    if (board->InitWithFile(native_file, brush_file, mode, colour)) {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

GraphicsBoard* GraphicsBoard::Create() {
    auto* board = new GraphicsBoard();
    board->init();
    board->autorelease();
    return board;
}

GraphicsBoard::~GraphicsBoard() {
    if (native_sprite_) removeChild(native_sprite_, true);
    native_sprite_ = nullptr;
}

bool GraphicsBoard::InitWithFile(const std::string& native_file, const std::string& brush_file, int mode,
                                 const Color4B& colour) {
    if (!IsShaderMode(mode)) {
        engine::Log::error(kBadModeLine, mode);
        return false;
    }
    // Both sprites are loaded before the board is touched, so a missing file leaves it unchanged.
    Sprite* native = Sprite::create(native_file);
    if (!MX_ASSERT_LOG(native)) return false;
    Sprite* brush = Sprite::create(brush_file);
    if (!MX_ASSERT_LOG(brush)) return false;
    return InitWithFile(native, brush, mode, colour);
}

bool GraphicsBoard::InitWithFile(Sprite* native, Sprite* brush, int mode, const Color4B& colour) {
    if (!IsShaderMode(mode)) {
        engine::Log::error(kBadModeLine, mode);
        return false;
    }
    // A board is initialised once: with a picture already in place the call is refused. CopyFrom
    // is the way to change the picture later.
    if (!MX_ASSERT_LOG(native && brush && !native_sprite_)) return false;
    mode_ = mode;
    AddNativeSprite(native);
    brush->setAnchorPoint(Vec2(0.5f, 0.5f));
    brush->setPosition(Vec2(0, 0));
    SetBrush(brush, colour);
    // When the mask cannot be made, the picture and brush are already attached, so a false result
    // means a half-filled board, which Create throws away.
    if (!CreateRenderTexture(native->getContentSize())) return false;
    SetShader(mode);
    return true;
}

void GraphicsBoard::AddNativeSprite(Sprite* native) {
    native_sprite_ = native;
    native->setBlendFunc(kPaintBlend);
    addChild(native);
}

bool GraphicsBoard::CreateRenderTexture(const Size& size) {
    // Fractions of a pixel are cut off.
    auto* mask = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                               engine::RenderTexture::PixelFormat::RGBA8888);
    if (!MX_ASSERT_LOG(mask)) return false;
    render_texture_ = mask;
    return true;
}

void GraphicsBoard::SetShader(int mode) {
    if (!IsShaderMode(mode)) {
        engine::Log::error(kBadModeLine, mode);
        return;
    }
    // The picture carries the shader and the mask feeds it, so both must exist. Call this again
    // whenever the mask object or the mode changes, as the binding is to the current mask's
    // texture.
    if (!MX_ASSERT_LOG(native_sprite_ && render_texture_)) return;
    // Each pair is compiled once; every board gets a state of its own for its mask.
    engine::GLProgram* program =
        engine::GLProgramCache::shared().getOrCreateWithFilenames(kShaders[mode].vertex, kShaders[mode].fragment);
    engine::GLProgramState* state = engine::GLProgramState::create(program);
    state->setUniformTexture("u_texture1", render_texture_->getTexture());
    native_sprite_->setGLProgramState(state);
}

// Also the way out of erasing, because the blend function is set back to painting even when the
// sprite is null and the old brush stays.
void GraphicsBoard::SetBrush(Sprite* brush, const Color4B& colour) {
    if (brush) brush_ = brush;
    if (!MX_ASSERT_LOG(brush_)) return;
    brush_->setBlendFunc(kPaintBlend);
    ApplyColour(brush_.get(), colour);
}

void GraphicsBoard::SetEraser(Sprite* eraser, bool fill) {
    if (eraser) brush_ = eraser;
    if (!MX_ASSERT_LOG(brush_)) return;
    // Colour and opacity are left as they were; the opacity now sets how much paint a stamp takes
    // away.
    brush_->setBlendFunc(kEraseBlend);
    // Alpha 1 across the whole mask counts as full paint.
    if (fill && MX_ASSERT_LOG(render_texture_)) render_texture_->clear(0, 0, 0, 1);
}

bool GraphicsBoard::IsEraser() const { return brush_ && brush_->getBlendFunc().src == blend::ZERO; }

// Returns the pooled sprite for this position in the segment, creating it on first use. The pool
// never shrinks within the board's life, so it ends up as long as the longest segment drawn.
// Texture, colour, opacity, blend and scale are copied from the brush on each call, since the
// brush may have changed since the sprite was last used.
Sprite* GraphicsBoard::Stamp(size_t index) {
    while (stamps_.size() <= index) stamps_.emplace_back(Sprite::createWithTexture(brush_->getTexture()));
    Sprite* stamp = stamps_[index].get();
    if (stamp->getTexture() != brush_->getTexture()) stamp->setTexture(brush_->getTexture());
    stamp->setColor(brush_->getColor());
    stamp->setOpacity(brush_->getOpacity());
    stamp->setBlendFunc(brush_->getBlendFunc());
    stamp->setScaleX(brush_->getScaleX());
    stamp->setScaleY(brush_->getScaleY());
    stamp->setFlippedY(true);
    return stamp;
}

void GraphicsBoard::BrushMove(const Vec2& from, const Vec2& to) {
    if (!MX_ASSERT_LOG(render_texture_ && brush_)) return;
    const float d = from.distance(to);
    // Shorter segments stamp nothing; the finger has not moved a whole unit.
    if (!(d > 1.0f) || !brush_->getTexture()) return;
    const Vec2 p0 = getPosition();
    const float h = static_cast<float>(render_texture_->getPixelsHigh());
    // The length is cut to a whole number, at least 1 here. From (10, 20) to (13, 24) the distance
    // is 5, giving five stamps at t = 0, 0.2, 0.4, 0.6 and 0.8. With the board at (0, 0) and a
    // mask 100 high, the first lands at (10, 80) and the last at (12.4, 76.8).
    const int n = static_cast<int>(d);
    render_texture_->begin();
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        Sprite* stamp = Stamp(static_cast<size_t>(i));
        // The mask is stored upside down: y is measured from the board's top.
        stamp->setPosition(Vec2((from.x - p0.x) + (to.x - from.x) * t, h - (from.y + (to.y - from.y) * t - p0.y)));
        render_texture_->visitNode(stamp);
    }
    render_texture_->end();
}

void GraphicsBoard::ClearRenderTexture() {
    if (render_texture_) render_texture_->clear(0, 0, 0, 0);
}

void GraphicsBoard::ClearRenderTextureSlowly(float seconds) {
    if (!render_texture_) return;
    // A fade already running is dropped first, so a second call starts over from 1 with the new
    // duration.
    unschedule(kFadeKey);
    // Keeps zero out of FadeStep, which divides by the duration.
    if (!(seconds > 0)) {
        clear_alpha_ = 0;
        ClearRenderTexture();
        return;
    }
    clear_alpha_ = 1.0f;
    clear_duration_ = seconds;
    schedule([this](float dt) { FadeStep(dt); }, 0, kFadeKey);
}

bool GraphicsBoard::IsClearingSlowly() const { return isScheduled(kFadeKey); }

void GraphicsBoard::FadeStep(float dt) {
    if (!render_texture_) {
        unschedule(kFadeKey);
        return;
    }
    // The value falls evenly, but with the fade blend each step multiplies what the previous ones
    // left, so paint goes faster than the value. Over 0.5 s with steps of 0.1 s the value runs
    // 0.8, 0.6, 0.4, 0.2, 0, while full paint becomes 0.8, 0.48, 0.192, 0.0384, 0.
    clear_alpha_ -= dt / clear_duration_;
    if (clear_alpha_ <= kFadeDoneBelow) clear_alpha_ = 0;
    if (!fade_dot_) fade_dot_ = engine::DrawNode::create();
    const float w = static_cast<float>(render_texture_->getPixelsWide());
    const float h = static_cast<float>(render_texture_->getPixelsHigh());
    fade_dot_->clear();
    fade_dot_->drawDot(Vec2(w * 0.5f, h * 0.5f), std::max(w, h) * 0.5f, engine::Color4F(0, 0, 0, clear_alpha_));
    // The eraser shader shows the picture where the mask is empty, so there the dot is laid over
    // the mask with the ordinary blend instead of thinning it.
    fade_dot_->setBlendFunc(mode_ == MODE_ERASER_WITH_PALETTE ? BlendFunc::ALPHA_PREMULTIPLIED : kFadeBlend);
    render_texture_->begin();
    render_texture_->visitNode(fade_dot_.get());
    render_texture_->end();
    // The step ends its own schedule, which is what turns IsClearingSlowly false.
    if (clear_alpha_ <= 0) unschedule(kFadeKey);
}

// Works on an empty board as well as a filled one: missing parts are created, existing ones only
// get the source's textures. A source without picture or mask is refused before anything changes.
void GraphicsBoard::CopyFrom(GraphicsBoard* src) {
    if (!MX_ASSERT_LOG(src && src != this && src->native_sprite_ && src->render_texture_)) return;
    engine::Texture2D* picture = src->native_sprite_->getTexture();
    if (!native_sprite_) {
        Sprite* native = Sprite::createWithTexture(picture);
        if (!MX_ASSERT_LOG(native)) return;
        AddNativeSprite(native);
    } else {
        native_sprite_->setTexture(picture);
        native_sprite_->setBlendFunc(kPaintBlend);
    }
    if (src->brush_) {
        if (!brush_) {
            Sprite* brush = Sprite::createWithTexture(src->brush_->getTexture());
            if (MX_ASSERT_LOG(brush)) {
                brush->setAnchorPoint(Vec2(0.5f, 0.5f));
                brush->setPosition(Vec2(0, 0));
                // Only the brush texture is taken over, so a brush made here paints in white until
                // SetBrush gives it a colour, even if the source was erasing.
                SetBrush(brush, Color4B::WHITE);
            }
        } else {
            // A new picture must not turn an eraser back into a brush.
            const BlendFunc kept = brush_->getBlendFunc();
            brush_->setTexture(src->brush_->getTexture());
            brush_->setBlendFunc(kept);
        }
    }
    // A mask that already exists is kept at its own size.
    if (!render_texture_ && !CreateRenderTexture(native_sprite_->getContentSize())) return;
    native_sprite_->setAnchorPoint(src->native_sprite_->getAnchorPoint());
    mode_ = src->mode_;
    // Comes after the mask is certain to exist, because the shader state binds to it.
    SetShader(mode_);
    // The source is often gone by the next frame: its mask is held until it has been drawn.
    RefPtr<engine::Texture2D> mask = src->render_texture_->getTexture();
    runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                       engine::CallFunc::create([this, mask] { DrawCopy(mask.get()); })));
}

void GraphicsBoard::DrawCopy(engine::Texture2D* mask) {
    if (!render_texture_ || !mask) return;
    Sprite* copy = Sprite::createWithTexture(mask);
    if (!MX_ASSERT_LOG(copy)) return;
    const Size size = graphics_board_size();
    copy->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    copy->setFlippedY(true);
    // The clear wipes this board's earlier paint, including strokes made between CopyFrom and this
    // frame.
    render_texture_->beginWithClear(0, 0, 0, 0);
    render_texture_->visitNode(copy);
    render_texture_->end();
}

Size GraphicsBoard::graphics_board_size() const {
    // The size is the mask's in whole pixels, so it can be slightly smaller than the picture;
    // without a mask it is zero.
    if (!MX_ASSERT_LOG(render_texture_)) return Size();
    return Size(static_cast<float>(render_texture_->getPixelsWide()), static_cast<float>(render_texture_->getPixelsHigh()));
}

void GraphicsBoard::setPosition(const Vec2& pos) {
    // The base call goes first, since the world position computed below depends on the new
    // position.
    engine::Node::setPosition(pos);
    if (render_texture_ && render_texture_->getSprite()) {
        const Size& size = getContentSize();
        render_texture_->getSprite()->setPosition(convertToWorldSpace(Vec2()) + Vec2(size.width * 0.5f, size.height * 0.5f));
    }
}

void GraphicsBoard::setAnchorPoint(const Vec2& anchor) {
    engine::Node::setAnchorPoint(anchor);
    // An anchor set while the board is still empty reaches only the node; CopyFrom later gives the
    // picture the source's anchor.
    if (native_sprite_) native_sprite_->setAnchorPoint(anchor);
}
