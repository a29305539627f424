/*
 * Keeps items_, an ordered record of the widget children of the inner container, and turns it into
 * positions along one axis. Additions go through addChild and most removals through removeChild,
 * but a widget can also leave on its own, so the methods that read items_ call syncItems first.
 * Changes to items, gravity, margin or direction only set dirty_; refreshLayoutIfDirty or a resize
 * then runs doLayout, which sizes the inner container before it places anything. Cloning rebuilds
 * the items one by one, lays them out and then copies the scroll position.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::ui {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

ListView::ListView() = default;
ListView::~ListView() = default;

bool ListView::init() {
    if (!ScrollView::init()) return false;
    ScrollView::setDirection(Direction::VERTICAL);
    return true;
}

// Anything other than HORIZONTAL becomes VERTICAL, so doLayout has just two cases to handle.
void ListView::setDirection(Direction d) {
    ScrollView::setDirection(d == Direction::HORIZONTAL ? Direction::HORIZONTAL : Direction::VERTICAL);
    dirty_ = true;
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    dirty_ = true;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    dirty_ = true;
}

// ---- items ---------------------------------------------------------------------------------

void ListView::pushBackDefaultItem() { insertDefaultItem(items_.size()); }

void ListView::insertDefaultItem(size_t index) {
    if (!model_) {
        Log::error("ListView \"%s\": no item model set", name_.c_str());
        return;
    }
    // insertCustomItem returns at once on null, so a clone that fails adds nothing.
    insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, items_.size()); }

// Membership is judged by the parent pointer. The RefPtr in items_ keeps a departed widget alive,
// so asking for its parent here is still valid. A drop marks the list dirty so that the gap closes
// at the next layout; this runs from const getters, hence the mutable fields.
void ListView::syncItems() const {
    size_t before = items_.size();
    std::erase_if(items_, [this](const RefPtr<Widget>& w) { return w->getParent() != inner_; });
    if (items_.size() != before) dirty_ = true;
}

void ListView::insertCustomItem(Widget* item, size_t index) {
    if (!item) return;
    // Stale entries go first, so that index counts live items only.
    syncItems();
    // Added as a child first (which appends), then moved to its place.
    RefPtr<Widget> keep(item);
    addChild(item, item->getLocalZOrder());
    auto it = std::find(items_.begin(), items_.end(), keep);
    // Not found means that addChild did not take the widget in as an item.
    if (it == items_.end()) return;
    // With A, B, C and index 1, addChild gives A, B, C, X; erasing X and inserting it at 1 gives
    // A, X, B, C. The index is clamped after the erase, so a large one lands at the end. The local
    // reference holds the item while items_ briefly has none.
    items_.erase(it);
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), keep);
}

void ListView::removeItem(size_t index) {
    // getItem gives null past the end, which makes a bad index a no-op. removeChild then drops the
    // entry from items_.
    if (Widget* w = getItem(index)) removeChild(w, true);
}

void ListView::removeLastItem() {
    // Needed before the size is read: a stale last entry would otherwise be counted, and the index
    // passed on could miss the real last item.
    syncItems();
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

Widget* ListView::getItem(size_t index) const {
    syncItems();
    return index < items_.size() ? items_[index].get() : nullptr;
}

size_t ListView::getItemCount() const {
    syncItems();
    return items_.size();
}

// A snapshot in list order: later changes to the list don't alter it, but its raw pointers hold no
// reference to the items.
std::vector<Widget*> ListView::getItems() const {
    syncItems();
    std::vector<Widget*> out;
    out.reserve(items_.size());
    for (auto& w : items_) out.push_back(w.get());
    return out;
}

long ListView::getIndex(const Widget* item) const {
    syncItems();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<long>(i);
    return -1;
}

void ListView::addChild(Node* child, int localZOrder) {
    // A child that already has a parent must stop here. If that parent were the inner container,
    // the test below would pass and the widget would be listed twice.
    if (!child || child->getParent()) {
        ScrollView::addChild(child, localZOrder);  // logs
        return;
    }
    ScrollView::addChild(child, localZOrder);
    // The parent is checked after the base call, so only widgets that really landed in the inner
    // container become items; other nodes are not stacked.
    if (auto* w = dynamic_cast<Widget*>(child); w && w->getParent() == inner_) {
        // The list places its items itself.
        w->setPositionType(PositionType::ABSOLUTE);
        items_.emplace_back(w);
        dirty_ = true;
    }
}

void ListView::removeChild(Node* child, bool cleanup) {
    ScrollView::removeChild(child, cleanup);
    syncItems();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    // Cleared directly, since no item is left to compare parents for.
    items_.clear();
    dirty_ = true;
}

// ---- arrangement ---------------------------------------------------------------------------

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();  // the layout pass arranges the items too
}

void ListView::refreshLayoutIfDirty() {
    // Must precede the test, because dropping a departed item is what sets dirty_ in that case.
    syncItems();
    if (dirty_) doLayout();
}

void ListView::doLayout() {
    syncItems();
    // Reset after syncItems, which may set it; the pass below already covers that change.
    dirty_ = false;
    bool vertical = direction_ != Direction::HORIZONTAL;
    // Size as seen in the container. The absolute value keeps a mirrored item, with a negative
    // scale, from shrinking the total.
    auto extent = [](const Widget* w) {
        const Size& s = w->getContentSize();
        return Size(s.width * std::fabs(w->getScaleX()), s.height * std::fabs(w->getScaleY()));
    };
    float total = 0;
    for (auto& w : items_) total += vertical ? extent(w.get()).height : extent(w.get()).width;
    // Margins lie between items only: three items with margin 10 add 20. The guard also keeps
    // size() - 1 from wrapping on an empty list.
    if (items_.size() > 1) total += margin_ * static_cast<float>(items_.size() - 1);
    setInnerContainerSize(vertical ? Size(contentSize_.width, total) : Size(total, contentSize_.height));
    // Read back rather than reusing total, since the container can be larger than asked. A short
    // vertical list then still starts at the top.
    const Size in = inner_->getContentSize();
    float cursor = vertical ? in.height : 0;
    for (auto& w : items_) {
        Size e = extent(w.get());
        Vec2 a = w->getAnchorPoint();
        Vec2 p;
        if (vertical) {
            // Container height 200, margin 10, items 40 and 60 high, anchors at 0.5: the first
            // sits at 200 - 20 = 180, the cursor drops to 150, and the second sits at 150 - 30 =
            // 120.
            p.y = cursor - e.height * (1 - a.y);
            cursor -= e.height + margin_;
            switch (gravity_) {
                case Gravity::LEFT: p.x = e.width * a.x; break;
                // The anchor term makes the item's edge, not its anchor point, meet the side. In a
                // container 300 wide, an item 100 wide with anchor 0.25 gets x = 225 and spans 200
                // to 300; centred it gets x = 125 and spans 100 to 200.
                case Gravity::RIGHT: p.x = in.width - e.width * (1 - a.x); break;
                default: p.x = in.width / 2 + e.width * (a.x - 0.5f); break;
            }
        } else {
            p.x = cursor + e.width * a.x;
            cursor += e.width + margin_;
            switch (gravity_) {
                case Gravity::BOTTOM: p.y = e.height * a.y; break;
                case Gravity::TOP: p.y = in.height - e.height * (1 - a.y); break;
                default: p.y = in.height / 2 + e.height * (a.y - 0.5f); break;
            }
        }
        w->setPosition(p);
    }
}

// ---- clone ---------------------------------------------------------------------------------

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* m = dynamic_cast<const ListView*>(model);
    if (!m) return;
    // Both lists share one template widget; it is not cloned here.
    model_ = m->model_;
    gravity_ = m->gravity_;
    margin_ = m->margin_;
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
    auto* m = dynamic_cast<const ListView*>(model);
    if (!m) {
        ScrollView::copyClonedWidgetChildren(model);
        return;
    }
    for (Widget* item : m->getItems())
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
    // Layout resizes the inner container, so the model's scroll position is applied afterwards, to
    // a container of the final size.
    doLayout();
    inner_->setPosition(m->getInnerContainerPosition());
}

}  // namespace engine::ui
