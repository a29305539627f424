// Resolution fitting: the design resolution for the device's frame, and the anchoring of nodes
// laid out for the 640 x 960 editor area.
//
// The design size has the frame's aspect ratio and always contains the whole editor area: one
// side equals the editor's, the other is at least as long. Screens then move each panel once,
// in InitUI, so it keeps its distance from the centre or from a chosen edge; fitting the same
// node twice moves it twice. Each fitted node's rule is remembered, so a frame of another shape
// can be adopted at a world switch (AdoptFrameSize) and every fitted node moved for it.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class FitResolution : public engine::Ref {
public:
    // The anchoring rule for one axis.
    enum FitType : int {
        FIT_NONE = 0,    // unchanged
        FIT_MIDDLE = 1,  // shifted by half the growth (the same as FIT_CENTER)
        FIT_CENTER = 2,  // keeps the offset from the centre
        FIT_TOP = 3,     // vertical: keeps the distance from the top edge
        FIT_BOTTOM = 4,  // unchanged (the distance from the bottom edge is kept)
        FIT_LEFT = 5,    // unchanged (the distance from the left edge is kept)
        FIT_RIGHT = 6,   // horizontal: keeps the distance from the right edge
        FIT_FLOOR = 7,   // vertical: keeps the distance from the floor (FloorRise() above the bottom edge)
    };

    // Of the spare height of a screen taller than the editor area, the share that goes under the
    // play area (the floor and the tool bar grow down); the rest is sky or wall above it.
    static constexpr float kFloorShare = 0.5f;

    // Logged at a frame change: the frame, the design size the screens keep.
    static constexpr const char* kKeptFitLine =
        "FitResolution: frame %gx%g, the screens keep their %gx%g fit, shown whole until the next world switch";
    // Logged when a world switch adopts the frame's shape: the old and the new design size.
    static constexpr const char* kRefitLine = "FitResolution: the screens re-fitted from %gx%g to %gx%g";
    static constexpr float kEditorWidth = 640.0f;
    static constexpr float kEditorHeight = 960.0f;

    static FitResolution& SharedFitResolution();
    static void PurgeFitResolution();

    void SetEditorResolution(const engine::Size& size);
    const engine::Size& editor_resolution() const { return editor_; }

    // Computes the design size from the view's frame, installs it with the show-all policy and
    // content scale 1, and tells the host bridge.
    void InitResolutionInfo();
    // The frame changed size while playing (a window resized, a phone turned): the screens keep
    // the fit they were built with, shown whole and in proportion in the new frame (bordered
    // where its shape differs), so nothing is stretched, cut or re-laid under a child's finger.
    // The next world switch adopts the new shape (AdoptFrameSize).
    void OnFrameSizeChanged(const engine::Size& frame);
    // At a world switch: when the frame's shape asks for another design size than the installed
    // one, installs it and moves every fitted node still on a screen by what its rule gives the
    // new size minus what it gave the old (so a node a screen moved since keeps that offset).
    // Returns the design size the screens had, or nothing (width 0) when the fit is unchanged.
    engine::Size AdoptFrameSize();
    // How far re-fits have moved a fitted node in all (0 for a node never fitted): positions a
    // screen recorded of it add what it moved since.
    engine::Vec2 FitShift(const engine::Node* node) const;
    // A screen is destroyed: the rules of `root` and of the nodes under it are dropped.
    void Forget(engine::Node* root);
    // The design size for a frame of the given pixel size (a frame without area gets the
    // editor size, logged).
    engine::Size DesignSizeForFrame(const engine::Size& frame) const;

    // (design width / editor width, design height / editor height).
    std::pair<float, float> GetResolutionScale() const;

    void FitNodeResolutionScale(engine::Node* node) const;
    // How far the floor (the bottom of the play area) sits above the screen's bottom edge: the
    // floor's share of the spare height, 0 on screens no taller than the editor area.
    float FloorRise() const;
    // A full-screen picture whose middle editor-sized band is the editor area (the rest is drawn
    // sky, wall or floor): placed with that band over the editor area (centred, raised with the
    // floor), at scale 1, or scaled up evenly, never stretched, just enough to cover the screen.
    void FitNodeBackground(engine::Node* node) const;
    // The design size installed now.
    engine::Size design_size() const { return DesignSize(); }
    void FitNodeHorizontalRelativeEditor(engine::Node* node, FitType type, float x) const;
    void FitNodeVerticalRelativeEditor(engine::Node* node, FitType type, float y) const;
    void FitNodeRelativeEditor(engine::Node* node, FitType horizontal, FitType vertical, const engine::Vec2& editor) const;
    // Takes the node's current position as its editor position.
    void FitNodeRelativeEditor(engine::Node* node, FitType horizontal, FitType vertical) const;

private:
    // The anchoring of one fitted node (kept alive with it until only this list holds it).
    struct FitRule {
        engine::RefPtr<engine::Node> node;
        FitType horizontal;
        FitType vertical;
        engine::Vec2 shift;  // moved by re-fits so far
    };

    FitResolution() = default;
    void Remember(engine::Node* node, FitType horizontal, FitType vertical) const;
    // The installed design size (the editor size, logged, when there is no view).
    engine::Size DesignSize() const;

    engine::Size editor_{kEditorWidth, kEditorHeight};
    mutable std::vector<FitRule> rules_;  // fitting is const to the screens; the rules are its record
    static FitResolution* instance_;
};
