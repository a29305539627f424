/*
 * Turns an ELayoutId into a live screen and takes it down again. AddLayout looks in the map of
 * built layouts, then in the set of failed ids, and only then lets MXLayout::Create run Init,
 * which checks the id against both tables, loads the file and hands the root to its logic as the
 * last step. RemoveLayout, Clear and the MXLayout destructor all go through Destroy, which
 * disposes the logic while the root still exists. MXWidget corrects a remembered position by how
 * far the widget's fit has shifted since.
 */
#include "MXScene/MXLayoutManager.h"

#include <cmath>

#include "MXAssert.h"
#include "MXData/MXStaticUITbl.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXLayoutTable.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

using namespace engine;

namespace {
const char* NameOf(ELayoutId id) {
    const MXLayoutInfo* info = MXLayoutTable::Find(id);
    return info ? info->name : "unknown";
}

// Always returns false, so that Init can log the reason and fail in one statement.
bool Skip(ELayoutId id, const std::string& why) {
    Log::error(MXLayoutManager::kLayoutSkipped, static_cast<int>(id), NameOf(id), why.c_str());
    return false;
}
}  // namespace

// ---- MXLayout ---------------------------------------------------------------------------------

MXLayout* MXLayout::Create(ELayoutId id) {
    auto* layout = new MXLayout();
    if (layout->Init(id)) {
        layout->autorelease();
        return layout;
    }
    // Deleted directly, since it was not autoreleased yet; the destructor's Destroy copes with a
    // half-built layout.
    delete layout;
    return nullptr;
}

bool MXLayout::Init(ELayoutId id) {
    layout_id_ = id;
    const MXLayoutInfo* info = MXLayoutTable::Find(id);
    if (!info) return Skip(id, "no such layout id");
    if (!MXStaticUITbl::SharedStaticUITbl().static_ui(id)) {
        MXLayoutManager::GetLayerFilePath(id);  // the assertion line of a missing row
        return Skip(id, "no row in the UI table");
    }
    std::string path = MXLayoutManager::GetLayerFilePath(id);
    // Any AddType but 0 counts as a node file, even the -1 of a missing row, so the row check
    // above has to come first.
    bool node_file = MXLayoutManager::GetLayerFilePathType(id) != 0;
    // root() picks between ui_ and uiaction_ by id alone, so a file of the other kind would end up
    // in the member it does not look at.
    if (node_file != info->node_file)
        return Skip(id, std::string("the UI table's AddType says a ") + (node_file ? "node" : "widget") +
                            " file, the layout takes a " + (info->node_file ? "node" : "widget") + " file");

    Node* root = nullptr;
    if (node_file) {
        RefPtr<Node> node = ui::LayoutReader::loadNode(path);
        if (!node) return Skip(id, "the node file \"" + path + "\" could not be read");
        // Relative sizes and positions in the file resolve against the design size.
        node->setContentSize(Director::getInstance().getWinSize());
        ui::Helper::doLayout(node.get());
        uiaction_ = node;
        root = node.get();
    } else {
        RefPtr<ui::Widget> widget = ui::LayoutReader::loadWidget(path);
        if (!widget) return Skip(id, "the widget file \"" + path + "\" could not be read");
        auto* panel = dynamic_cast<ui::Layout*>(widget.get());
        if (!panel) return Skip(id, "the root of \"" + path + "\" is not a panel");
        // Keeps the tree alive once the local `widget` goes at the end of this block; the raw
        // `root` relies on that.
        ui_ = panel;
        root = panel;
    }
    // The automation finds every screen by its root's name.
    if (root->getName() != info->name) {
        if (!root->getName().empty())
            Log::error("Layout %d: the root of \"%s\" is named \"%s\"; renamed \"%s\"", static_cast<int>(id),
                       path.c_str(), root->getName().c_str(), info->name);
        root->setName(info->name);
    }

    MXLayoutLogic* logic = MXLayoutLogicFactory::Create(id);
    if (!logic) {
        // Lets the loaded tree go here, so the Destroy run by the destructor finds no root to
        // detach.
        ui_.reset();
        uiaction_.reset();
        return Skip(id, "no logic class is registered for it");
    }
    // Takes over the count of 1 that the factory hands out; a plain RefPtr would add a second one
    // and the logic would never be freed.
    logic_ = RefPtr<MXLayoutLogic>::adopt(logic);
    zorder_ = info->zorder;
    // The manager lists the layout only after Create returns, so while the logic initialises,
    // GetLayout of this id still answers null.
    if (node_file)
        logic_->InitView(uiaction_.get());
    else
        logic_->InitUI(ui_.get());
    return true;
}

Node* MXLayout::root() const {
    if (MXLayoutTable::IsNodeFile(layout_id_)) return uiaction_.get();
    return ui_.get();
}

MXLayout::~MXLayout() { Destroy(); }

// A second call does nothing: the logic and both root pointers are empty by then. The id is
// cleared last because root() needs it to choose the pointer.
void MXLayout::Destroy() {
    if (logic_) {
        // Moved out before Dispose, so code that Dispose calls back into sees a null logic() and
        // cannot dispose it twice.
        RefPtr<MXLayoutLogic> logic = std::move(logic_);
        logic_.reset();
        logic->Dispose();
    }
    if (Node* node = root()) {
        RefPtr<Node> keep(node);
        FitResolution::SharedFitResolution().Forget(node);
        node->stopAllActions();
        node->cleanup();
        // Its widgets call into the logic just released: it must not stay on screen.
        node->removeFromParentAndCleanup(true);
    }
    ui_.reset();
    uiaction_.reset();
    layout_id_ = static_cast<ELayoutId>(0);
}

// ---- MXLayoutManager --------------------------------------------------------------------------

MXLayoutManager& MXLayoutManager::SharedLayoutManager() {
    // Never deleted: layouts must not be destroyed by static destructors after the director.
    static MXLayoutManager* manager = new MXLayoutManager();
    return *manager;
}

std::string MXLayoutManager::GetLayerFilePath(ELayoutId id) {
    StaticUI* row = MXStaticUITbl::SharedStaticUITbl().static_ui(id);
    if (!MX_ASSERT_LOG(row)) return "";
    return row->file();
}

int MXLayoutManager::GetLayerFilePathType(ELayoutId id) {
    StaticUI* row = MXStaticUITbl::SharedStaticUITbl().static_ui(id);
    if (!MX_ASSERT_LOG(row)) return -1;
    return row->add_type();
}

MXLayout* MXLayoutManager::AddLayout(ELayoutId id) {
    if (MXLayout* existing = GetLayout(id)) return existing;
    if (failed_.count(id)) return nullptr;
    MXLayout* layout = MXLayout::Create(id);
    if (!layout) {
        failed_.insert(id);
        return nullptr;
    }
    // The map's RefPtr holds its own reference, which keeps the layout after the autorelease pool
    // drops the one from Create.
    layouts_[id] = layout;
    return layout;
}

MXLayout* MXLayoutManager::GetLayout(ELayoutId id) const {
    auto it = layouts_.find(id);
    return it == layouts_.end() ? nullptr : it->second.get();
}

void MXLayoutManager::PreloadPictures(ELayoutId id) const {
    if (GetLayout(id) || failed_.count(id)) return;
    // Quietly: a missing row or file is logged when the layout is built.
    if (StaticUI* row = MXStaticUITbl::SharedStaticUITbl().static_ui(id)) ui::LayoutReader::preloadPictures(row->file());
}

void MXLayoutManager::RemoveLayout(ELayoutId id) {
    auto it = layouts_.find(id);
    if (it == layouts_.end()) return;
    // Taken out of the map before Destroy, so a GetLayout made during Dispose no longer finds it.
    // The id is not marked as failed: the next AddLayout builds it afresh.
    RefPtr<MXLayout> layout = std::move(it->second);
    layouts_.erase(it);
    // Now, not when the last reference (maybe an autoreleased one) goes.
    layout->Destroy();
}

namespace {
// The root and the panels just under it that were as large as the old design size.
void CoverNewDesign(Node* node, const Size& old_design, const Size& design, int depth) {
    if (!node) return;
    const Size size = node->getContentSize();
    // Half a unit of tolerance absorbs float rounding: against an old width of 640, 640.3 still
    // matches and 639.4 does not.
    if (std::abs(size.width - old_design.width) < 0.5f && std::abs(size.height - old_design.height) < 0.5f)
        node->setContentSize(design);
    // Goes down even when this node did not match. Starting from 2, it visits the root, its
    // children and its grandchildren.
    if (depth > 0)
        for (Node* child : node->getChildren()) CoverNewDesign(child, old_design, design, depth - 1);
}
}  // namespace

void MXLayoutManager::OnDesignSizeChanged(const Size& old_design) {
    // The director must already have the new size when this is called; only the old one is passed
    // in.
    const Size design = Director::getInstance().getWinSize();
    for (auto& [id, layout] : layouts_) {
        CoverNewDesign(layout->root(), old_design, design, 2);
        // A logic must not remove its own layout from here, as the loop still stands on that map
        // entry.
        if (layout->logic()) layout->logic()->OnDesignSizeChanged(old_design);
    }
}

void MXLayoutManager::Clear() {
    failed_.clear();
    std::map<ELayoutId, RefPtr<MXLayout>> layouts;
    // Swapped out first, so whatever a Dispose looks up or adds touches the now empty member map
    // and not the one being walked.
    layouts.swap(layouts_);
    for (auto& [id, layout] : layouts) layout->Destroy();
}

// ---- MXWidget ---------------------------------------------------------------------------------

void MXWidget::set_widget(ui::Widget* widget, bool remember) {
    // Set before the position is recorded, because set_initial_pos asks for the fit shift of
    // widget_.
    widget_ = widget;
    if (widget && remember) set_initial_pos(widget->getPosition());
}

void MXWidget::set_initial_pos(const Vec2& pos) {
    initial_pos_ = pos;
    initial_fit_shift_ = FitResolution::SharedFitResolution().FitShift(widget_);
}

Vec2 MXWidget::initial_pos() const {
    // Recorded at (100, 50) with a shift of (10, 0), and the shift is now (30, 0): the result is
    // (120, 50).
    return initial_pos_ + FitResolution::SharedFitResolution().FitShift(widget_) - initial_fit_shift_;
}

// Null when no widget is set or when it is not an image view.
ui::ImageView* MXWidget::img_widget() const { return dynamic_cast<ui::ImageView*>(widget_); }

void MXWidget::GoInitialPos() {
    if (widget_) widget_->setPosition(initial_pos());
}
