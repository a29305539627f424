// Layouts: one UI file plus one logic object, built on first use and kept for the whole run.
//
// MXLayout::Create(id) reads the file named by the UI table (a widget file whose root is a UI
// panel, or for ids 12, 17, 18 and 19 a node file), makes the logic object registered for the
// id (MXLayoutLogicFactory) and runs its InitUI / InitView. A layout whose table row, file, root
// or logic class is missing or wrong is not built: one error line, null, and the world that
// wanted it goes on without it. Any code reaches another screen by id:
//
//     if (MXLayout* l = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MENU_FRAME))
//         if (auto* frame = l->logic_cast<MXMenuFrame>()) frame->HideGiftBtn();
#pragma once

#include <map>
#include <set>
#include <string>

#include "MXData/MXDataEnums.h"
#include "MXScene/MXLayoutLogic.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
class Layout;
class Widget;
}  // namespace ui
}  // namespace engine

class MXLayout : public engine::Ref {
public:
    // Autoreleased, or null when Init fails.
    static MXLayout* Create(ELayoutId id);
    MXLayout() = default;
    ~MXLayout() override;
    bool Init(ELayoutId id);
    // Dispose() on the logic, then the logic and the root let go (the root leaves the world).
    // Done once: by the manager when it drops the layout, else at destruction.
    void Destroy();

    ELayoutId layout_id() const { return layout_id_; }
    // The widget-file root (null for node-file layouts).
    engine::ui::Layout* ui() const { return ui_.get(); }
    MXLayoutLogic* logic() const { return logic_.get(); }
    int zorder() const { return zorder_; }
    // The node-file root (null for widget-file layouts).
    engine::Node* uiaction() const { return uiaction_.get(); }
    // Whichever of the two this layout has (by the fixed node-file ids).
    engine::Node* root() const;

    // The logic as a T, or null when it is of another class.
    template <class T>
    T* logic_cast() const {
        return dynamic_cast<T*>(logic_.get());
    }

private:
    ELayoutId layout_id_ = static_cast<ELayoutId>(0);
    engine::RefPtr<engine::ui::Layout> ui_;
    engine::RefPtr<MXLayoutLogic> logic_;
    int zorder_ = 0;
    engine::RefPtr<engine::Node> uiaction_;
};

class MXLayoutManager {
public:
    static constexpr const char* kLayoutSkipped = "Layout %d (%s) is not available: %s";

    static MXLayoutManager& SharedLayoutManager();

    // The UI table's "File" / "AddType" of the id ("" / -1, asserted, without a row).
    static std::string GetLayerFilePath(ELayoutId id);
    static int GetLayerFilePathType(ELayoutId id);

    // The existing layout, or a new one; null when it cannot be built. The failure is logged
    // once and remembered: later calls (every world switch asks again) answer null at once,
    // until Clear().
    MXLayout* AddLayout(ELayoutId id);
    MXLayout* GetLayout(ELayoutId id) const;
    // Starts decoding the pictures the layout's file names on the engine's picture decoder,
    // unless it is built already (or failed): building it later then only uploads them.
    void PreloadPictures(ELayoutId id) const;
    bool ExsitLayout(ELayoutId id) const { return GetLayout(id) != nullptr; }
    void RemoveLayout(ELayoutId id);
    // A world switch adopted another design size: each built screen's panels that covered the old
    // one (roots, modal layers) cover the new one, then its logic redoes what it drew to the size.
    void OnDesignSizeChanged(const engine::Size& old_design);
    // Destroys every layout and forgets which ones failed (tear-down).
    void Clear();
    const std::map<ELayoutId, engine::RefPtr<MXLayout>>& layouts() const { return layouts_; }

private:
    MXLayoutManager() = default;
    std::map<ELayoutId, engine::RefPtr<MXLayout>> layouts_;
    std::set<ELayoutId> failed_;
};

// A widget a screen keeps together with the position it had once fitted.
class MXWidget {
public:
    // `remember`: its current position becomes the initial one.
    void set_widget(engine::ui::Widget* widget, bool remember);
    engine::ui::Widget* widget() const { return widget_; }
    engine::ui::ImageView* img_widget() const;
    void set_initial_pos(const engine::Vec2& pos);
    // Where it was recorded, moved as far as a re-fit at a world switch moved the widget since.
    engine::Vec2 initial_pos() const;
    void GoInitialPos();

private:
    engine::ui::Widget* widget_ = nullptr;  // not retained: the layout owns it
    engine::Vec2 initial_pos_;
    engine::Vec2 initial_fit_shift_;  // the widget's re-fit shift when initial_pos_ was recorded
};
