// ListView: a scroll view that stacks its items in one column (vertical) or one row
// (horizontal), first item at the top (or the left), with a margin between items and a gravity
// across the stack. The inner container is sized to fit the items (at least the view's size).
//
// Items are the widget children in order; adding a widget child appends an item, removing one
// drops it. Arrangement is lazy (before the next frame or the next scroll request); doLayout()
// does it at once.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    // LEFT, RIGHT, CENTER_HORIZONTAL place items of a vertical list; TOP, BOTTOM,
    // CENTER_VERTICAL those of a horizontal one (a gravity of the other kind centres).
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    ListView();
    ~ListView() override;
    bool init() override;
    const char* typeName() const override { return "ListView"; }

    // The template of pushBackDefaultItem / insertDefaultItem (retained; cloned for each item).
    void setItemModel(Widget* model) { model_ = model; }
    Widget* getItemModel() const { return model_.get(); }
    void pushBackDefaultItem();
    void insertDefaultItem(size_t index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    // Null past the end.
    Widget* getItem(size_t index) const;
    std::vector<Widget*> getItems() const;
    size_t getItemCount() const;
    // -1 when the widget is not an item.
    long getIndex(const Widget* item) const;

    void setGravity(Gravity g);
    Gravity getGravity() const { return gravity_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setDirection(Direction d) override;

    void requestDoLayout() { dirty_ = true; }
    void doLayout();

    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;
    void refreshLayoutIfDirty() override;

private:
    // Drops items that left the inner container behind the list's back (removeFromParent).
    void syncItems() const;
    // Children of the inner container, in list order; held so a stale entry can be detected.
    mutable std::vector<RefPtr<Widget>> items_;
    RefPtr<Widget> model_;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    float margin_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace engine::ui
