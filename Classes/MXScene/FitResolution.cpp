/*
 * Turns the frame's pixel size into a design size that contains the whole editor area, and places
 * nodes laid out in editor coordinates inside it. InitResolutionInfo installs that size on the
 * view; the fit methods read it back through DesignSize, so they give useful positions only after
 * it has run. The two-axis fits also leave a rule in rules_. AdoptFrameSize later goes through
 * those rules to move the nodes for a new shape, and FitShift reports how far each has been moved
 * since its fit.
 */
#include "MXScene/FitResolution.h"

#include <algorithm>
#include <cmath>

#include "MXAssert.h"
#include "MXData/MXDataLevel.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Node.h"

namespace {

// One coordinate v along an axis whose design length is d and editor length e; `far` is the rule
// that keeps the distance from the far edge (right or top). Other rules leave v alone.
float FitAlong(FitResolution::FitType type, FitResolution::FitType far, float v, float d, float e) {
    // With d 1136, e 960 and v 100 this is 568 - (480 - 100) = 188, the same as the middle rule's
    // 100 + 88.
    if (type == FitResolution::FIT_CENTER) return d * 0.5f - (e * 0.5f - v);
    if (type == FitResolution::FIT_MIDDLE) return v + (d - e) * 0.5f;
    // With d 1136, e 960 and v 900 the 60 units to the far edge are kept: 1136 - 60 = 1076.
    if (type == far) return d - (e - v);
    return v;
}

// How far a node fitted with `type` moves along an axis whose design length goes from `from` to
// `to` (the floor's rule is the caller's: it depends on both axes).
float ShiftAlong(FitResolution::FitType type, FitResolution::FitType far, float from, float to) {
    // This is the difference of two FitAlong results, in which the editor length cancels out.
    // Going from 960 to 1136, a centred node moves 88 and one tied to the far edge 176. A rule
    // changed in FitAlong has to be changed here too, or re-fitted nodes drift from freshly fitted
    // ones.
    if (type == FitResolution::FIT_CENTER || type == FitResolution::FIT_MIDDLE) return (to - from) * 0.5f;
    if (type == far) return to - from;
    return 0;
}

}  // namespace

FitResolution* FitResolution::instance_ = nullptr;

// Created on first use. After a purge the next call builds a new instance with the default editor
// size and no remembered rules.
FitResolution& FitResolution::SharedFitResolution() {
    if (!instance_) instance_ = new FitResolution();
    return *instance_;
}

void FitResolution::PurgeFitResolution() {
    if (instance_) {
        instance_->release();
        instance_ = nullptr;
    }
}

void FitResolution::SetEditorResolution(const engine::Size& size) {
    // editor_ is a divisor in DesignSizeForFrame and GetResolutionScale, so a side of zero must
    // never get in.
    if (size.width <= 0 || size.height <= 0) {
        engine::Log::error("FitResolution: editor size %gx%g has no area; kept %gx%g", size.width, size.height,
                           editor_.width, editor_.height);
        return;
    }
    editor_ = size;
}

engine::Size FitResolution::DesignSizeForFrame(const engine::Size& frame) const {
    if (frame.width <= 0 || frame.height <= 0) {
        engine::Log::error("FitResolution: frame %gx%g has no area; using the editor size", frame.width, frame.height);
        return editor_;
    }
    const float rf = frame.width / frame.height;
    const float re = editor_.width / editor_.height;
    // A frame wider than the editor's shape keeps the editor height and gains width: 1536 x 2048
    // has ratio 0.75 against 0.667, which gives 720 x 960. Otherwise the width is kept and the
    // height grows: 640 x 1136 stays 640 x 1136.
    if (rf > re) return {rf * editor_.height, editor_.height};
    return {editor_.width, frame.height / frame.width * editor_.width};
}

namespace {
// The icon advert's placement (MXDataLevel::ShowIconAD) grows by this scale.
const bool kScaleSourceInstalled = [] {
    // The bool exists only to run this call during static initialisation. The lambda looks the
    // instance up each time it is called, so it holds no pointer that a purge would leave
    // dangling.
    MXDataLevel::SetResolutionScaleSource([] { return FitResolution::SharedFitResolution().GetResolutionScale(); });
    return true;
}();
}  // namespace

void FitResolution::InitResolutionInfo() {
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    if (!MX_ASSERT_LOG(view)) return;
    const engine::Size design = DesignSizeForFrame(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    view->setContentScaleFactor(1.0f);
    MXDataLevel::InitGameScreenSize(design);
}

void FitResolution::OnFrameSizeChanged(const engine::Size& frame) {
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    if (!MX_ASSERT_LOG(view)) return;
    if (frame.width <= 0 || frame.height <= 0) {
        engine::Log::error("FitResolution: frame %gx%g has no area; kept %gx%g", frame.width, frame.height,
                           view->getFrameSize().width, view->getFrameSize().height);
        return;
    }
    // The show-all policy scales the design evenly into the new frame, centred.
    view->setFrameSize(frame.width, frame.height);
    // Only the frame is changed here. The design size is read back just for the log line, and
    // neither the rules nor the node positions are touched.
    const engine::Size design = view->getDesignResolutionSize();
    engine::Log::debug(kKeptFitLine, frame.width, frame.height, design.width, design.height);
}

engine::Size FitResolution::AdoptFrameSize() {
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    if (!view) return {};
    const engine::Size old = view->getDesignResolutionSize();
    const engine::Size frame = view->getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) return {};
    const engine::Size design = DesignSizeForFrame(frame);
    // The half-unit tolerance absorbs float rounding in the ratios. A frame of the same shape also
    // ends here: going from 640 x 960 to 1280 x 1920 still asks for 640 x 960.
    if (std::abs(design.width - old.width) < 0.5f && std::abs(design.height - old.height) < 0.5f) return {};
    // FloorRise reads the installed design size, so the old value has to be taken before the new
    // size is set.
    const float old_rise = FloorRise();
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    MXDataLevel::InitGameScreenSize(design);
    const float rise = FloorRise();
    // Nodes of screens destroyed since are let go.
    std::erase_if(rules_, [](const FitRule& rule) { return rule.node->referenceCount() <= 1; });
    for (FitRule& rule : rules_) {
        // Each node is moved by a difference and not placed anew from its editor position, which
        // is not stored. That is also what preserves any offset a screen has given it since.
        const float dx = ShiftAlong(rule.horizontal, FIT_RIGHT, old.width, design.width);
        const float dy = rule.vertical == FIT_FLOOR ? rise - old_rise
                                                    : ShiftAlong(rule.vertical, FIT_TOP, old.height, design.height);
        rule.node->setPosition(rule.node->getPosition() + engine::Vec2(dx, dy));
        // The sum over all re-fits is what FitShift returns. GameObject relies on it to correct
        // its recorded start positions.
        rule.shift = rule.shift + engine::Vec2(dx, dy);
    }
    engine::Log::debug(kRefitLine, old.width, old.height, design.width, design.height);
    return old;
}

engine::Vec2 FitResolution::FitShift(const engine::Node* node) const {
    if (!node) return {};
    for (const FitRule& rule : rules_)
        if (rule.node.get() == node) return rule.shift;
    return {};
}

// The walk starts at the node itself, so root's own rule goes too. It follows the present parent
// links: call this while the nodes are still attached, because a detached node no longer leads to
// root.
void FitResolution::Forget(engine::Node* root) {
    if (!root) return;
    std::erase_if(rules_, [root](const FitRule& rule) {
        for (const engine::Node* n = rule.node.get(); n; n = n->getParent())
            if (n == root) return true;
        return false;
    });
}

void FitResolution::Remember(engine::Node* node, FitType horizontal, FitType vertical) const {
    // A node fitted again keeps its first rule (a second fit moves it again; the rule is the same).
    for (const FitRule& rule : rules_)
        if (rule.node.get() == node) return;
    // The shift starts at zero because it counts only moves by later re-fits, not the first fit.
    rules_.push_back({engine::RefPtr<engine::Node>(node), horizontal, vertical, {}});
}

engine::Size FitResolution::DesignSize() const {
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    if (!MX_ASSERT_LOG(view)) return editor_;
    return view->getDesignResolutionSize();
}

std::pair<float, float> FitResolution::GetResolutionScale() const {
    const engine::Size design = DesignSize();
    return {design.width / editor_.width, design.height / editor_.height};
}

void FitResolution::FitNodeResolutionScale(engine::Node* node) const {
    if (!MX_ASSERT_LOG(node)) return;
    const auto [sx, sy] = GetResolutionScale();
    // The axes are scaled separately, so the node is stretched when the shapes differ: a 640 x
    // 1136 design gives 1 and about 1.18.
    node->setScaleX(sx);
    node->setScaleY(sy);
}

float FitResolution::FloorRise() const {
    // A design height of 1136 has 176 to spare and gives a rise of 88. A height of 960 gives 0.
    return std::max(0.0f, DesignSize().height - editor_.height) * kFloorShare;
}

void FitResolution::FitNodeBackground(engine::Node* node) const {
    if (!MX_ASSERT_LOG(node)) return;
    const engine::Size design = DesignSize();
    const engine::Size art = node->getContentSize();
    if (art.width <= 0 || art.height <= 0) return;  // no picture: nothing to place
    // The art's centre goes to the editor area's centre; the larger half of the screen on each
    // axis decides how far the art must reach.
    const engine::Vec2 centre(design.width * 0.5f, editor_.height * 0.5f + FloorRise());
    const float reach_y = std::max(centre.y, design.height - centre.y);
    // The largest of the three wins, so the art never shrinks. On a 720 x 960 design, art of 640 x
    // 1136 needs 1.125 for the width and about 0.85 for the height, so it is drawn at 1.125.
    const float scale = std::max({1.0f, design.width / art.width, 2.0f * reach_y / art.height});
    // The position and the reach are both measured from the centre, so the anchor has to be there
    // for the scaled art to cover evenly.
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setScale(scale);
    node->setPosition(centre);
}

// Sets x alone and leaves no rule behind; the two-axis FitNodeRelativeEditor is what records one
// for later re-fits.
void FitResolution::FitNodeHorizontalRelativeEditor(engine::Node* node, FitType type, float x) const {
    if (!MX_ASSERT_LOG(node)) return;
    node->setPositionX(FitAlong(type, FIT_RIGHT, x, DesignSize().width, editor_.width));
}

void FitResolution::FitNodeVerticalRelativeEditor(engine::Node* node, FitType type, float y) const {
    if (!MX_ASSERT_LOG(node)) return;
    // The floor is handled before FitAlong, which would return y unchanged for this rule.
    if (type == FIT_FLOOR) {
        node->setPositionY(y + FloorRise());
        return;
    }
    node->setPositionY(FitAlong(type, FIT_TOP, y, DesignSize().height, editor_.height));
}

// The place is worked out from the given editor coordinates, so repeating the call at the same
// design size lands on the same spot. The overload below starts from the current position instead.
void FitResolution::FitNodeRelativeEditor(engine::Node* node, FitType horizontal, FitType vertical,
                                          const engine::Vec2& editor) const {
    if (!MX_ASSERT_LOG(node)) return;
    FitNodeHorizontalRelativeEditor(node, horizontal, editor.x);
    FitNodeVerticalRelativeEditor(node, vertical, editor.y);
    Remember(node, horizontal, vertical);
}

void FitResolution::FitNodeRelativeEditor(engine::Node* node, FitType horizontal, FitType vertical) const {
    if (!MX_ASSERT_LOG(node)) return;
    const engine::Vec2 editor = node->getPosition();  // a copy: the fit moves the node
    FitNodeRelativeEditor(node, horizontal, vertical, editor);
}
