/*
 * Ties the widgets of the play screen's menu layout to one GameItemWidget per tool type and runs
 * the two paged bars, the dress-up column and the variant sub-menu around them. Build comes first:
 * it finds the panels, fits them to the screen and binds the tools, whose touches go to
 * MXGameMenu. A picked tool comes back through OnSelectItem, which fills the sub-menu; a tap on a
 * cell there ends in a direct-trigger event, with a detour through the coin dialog when the cell
 * is locked. The selection (current item, sub-item index) is kept in MXGameMenu and is read and
 * written from here. A panel pointer stays null when its lookup fails, so the panel code tests it
 * before use.
 */
#include "MXScene/MXPlay/MXGameToolBar.h"

#include <algorithm>
#include <cmath>

#include "MXData/MXFsmEventIds.h"
#include "MXData/MXItemInfo.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXData/MXStaticResTbl.h"
#include "MXData/MXUnlockInfo.h"
#include "MXData/MXUnlockList.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuSupport.h"
#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/GameToolTable.h"
#include "MXScene/MXPlay/MXGameProgress.h"
#include "MXScene/MXPlay/MXGameMenu.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXSceneWorld.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using menu_support::Play;

namespace {
// Delay between a bought cell losing its lock and the tap on it being replayed.
constexpr float kUnlockReplay = 0.4f;
constexpr float kScrollTop = 0.5f;

// Hiding also restores full opacity, so a panel that was faded out is opaque the next time it is
// shown. Showing leaves the opacity alone. A null node is ignored.
void SetShown(Node* node, bool visible) {
    if (!node) return;
    node->setVisible(visible);
    if (!visible) node->setOpacity(255);
}
}  // namespace

// ---- building ---------------------------------------------------------------------------------

void MXGameToolBar::Build(ui::Layout* root) {
    root_ = root;
    if (!root_) return;
    item_menu_ = MXLayoutLogic::GetChild<ui::Layout>(root_, "Panel_menu");
    // The inner panel has the same name as the outer one, so this lookup has to start from
    // item_menu_ and not from the root.
    menu_bg_ = MXLayoutLogic::GetChild<ui::Layout>(item_menu_, "Panel_menu");
    menu_bg_image_ = MXLayoutLogic::GetChild<ui::ImageView>(menu_bg_, "Image_bg");
    spa_items_ = MXLayoutLogic::GetChild<ui::Layout>(menu_bg_, "Panel_spa_items");
    makeover_items_ = MXLayoutLogic::GetChild<ui::Layout>(menu_bg_, "Panel_makeover_items");
    dressup_items_ = MXLayoutLogic::GetChild<ui::Layout>(item_menu_, "Panel_dressup");
    dressup_bg_image_ = MXLayoutLogic::GetChild<ui::ImageView>(dressup_items_, "Image_bg");
    dot_template_ = MXLayoutLogic::GetChild<ui::CheckBox>(menu_bg_, "CheckBox");
    dots_panel_ = MXLayoutLogic::GetChild<ui::Layout>(menu_bg_, "Panel_dot");
    sub_menu_ = MXLayoutLogic::GetChild<ui::Layout>(root_, "Panel_submenu");
    sub_menu_list_ = MXLayoutLogic::GetChild<ui::ScrollView>(sub_menu_, "ScrollView");
    // Taken while the list is still as the layout made it; RefreshSubMenu resizes the container by
    // its cells and ResetItemSubMenu returns to this size.
    if (sub_menu_list_) sub_menu_inner_size_ = sub_menu_list_->getInnerContainerSize();
    sub_item_template_ = MXLayoutLogic::GetChild<ui::ImageView>(sub_menu_, "Image_template");
    for (Node* node : std::initializer_list<Node*>{item_menu_, menu_bg_, menu_bg_image_, spa_items_, makeover_items_,
                                                    dressup_items_, dressup_bg_image_, dot_template_, dots_panel_,
                                                    sub_menu_, sub_menu_list_, sub_item_template_})
        MX_ASSERT_LOG(node);

    if (dot_template_) dot_template_->setVisible(false);
    // The bars take the touch of their gaps, which does nothing.
    for (ui::Layout* bar : {spa_items_, makeover_items_})
        if (bar) bar->addTouchEventListener([](Ref*, ui::Widget::TouchEventType) {});
    // The pages are spread before the tools are bound, because Refit later divides a tool's home
    // place by page_width_ and so needs it in fitted steps, not in the editor's.
    FitLayout();
    BindTools();

    effect_armature_ = MXLayoutLogic::AddAnimation(kPlacementAni, root_, Vec2(0, 0));
    effect_armature2_ = MXLayoutLogic::AddAnimation(kPlacementAni, root_, Vec2(0, 0));
    MX_ASSERT_LOG(effect_armature_);
    MX_ASSERT_LOG(effect_armature2_);
}

// Expects the positions the layout was loaded with. SpreadPages and the sub-menu's gap add to the
// current x, so a second run would move the nodes again; a later change of the design size goes
// through Refit.
void MXGameToolBar::FitLayout() {
    FitResolution& fit = FitResolution::SharedFitResolution();
    const Size design = fit.design_size();
    page_width_ = PageWidthFor(design.width);
    for (ui::Layout* bar : {spa_items_, makeover_items_}) SpreadPages(bar, MXGameProgress::kPageWidth);
    FitBarBackground();
    // The play area stands on the floor: the bar, the dress-up column and the removers rise with
    // it on tall screens, as the princess does (MXGameContent).
    if (item_menu_) fit.FitNodeRelativeEditor(item_menu_, FitResolution::FIT_CENTER, FitResolution::FIT_FLOOR);
    if (sub_menu_) {
        fit.FitNodeRelativeEditor(sub_menu_, FitResolution::FIT_CENTER, FitResolution::FIT_FLOOR);
        sub_menu_->setPositionX(sub_menu_->getPositionX() + SubMenuGapFor(design.width));
    }
    // The removers are looked up by their table name because items_ is not filled yet at this
    // point of Build. The loop relies on their types being consecutive.
    for (int type = ITEM_CLEAR_EYES; type <= ITEM_CLEAR_LIPS; ++type)
        if (Node* clear = MXLayoutLogic::GetChild<ui::Widget>(item_menu_, GameToolRow(type)->widget))
            fit.FitNodeRelativeEditor(clear, FitResolution::FIT_LEFT, FitResolution::FIT_BOTTOM);
}

// Moves everything on the bars from the old page step to the new one. With the step going from 800
// to 900, a tool with home x 1700 is on page floor(1700 / 800) = 2, moves by 2 * 100 and ends at
// 1900, which is still page 2 in steps of 900.
void MXGameToolBar::Refit(const Size& old_design) {
    // The fitted nodes have moved already (FitResolution); the page steps, the bar's picture and
    // the sub-menu's gap from the edge follow the new width.
    const float old_step = page_width_;
    // Replaced only after old_step is saved: the page numbers below must be found with the step by
    // which the widgets stand now.
    page_width_ = PageWidthFor(FitResolution::SharedFitResolution().design_size().width);
    // A tool goes by the page of its home place (it may be away from it, in use); what else
    // lies on a bar by where it is.
    for (ui::Layout* bar : {spa_items_, makeover_items_}) {
        if (!bar) continue;
        // A copy of the child list, from which the tools are struck out as they are handled; what
        // remains is moved by its own position.
        std::vector<Node*> others(bar->getChildren().begin(), bar->getChildren().end());
        for (const RefPtr<GameItemWidget>& tool : items_) {
            if (!tool || !tool->widget() || tool->widget()->getParent() != bar) continue;
            const float page = std::floor(tool->initial_position().x / old_step);
            const Vec2 by((page_width_ - old_step) * page, 0);
            // Home place and widget shift by the same amount, so a tool that is away from home
            // keeps its distance to it and still returns to the right page.
            tool->MoveInitialPosition(by);
            tool->widget()->setPosition(tool->widget()->getPosition() + by);
            // Struck out so that the loop below does not move the same widget a second time.
            std::erase(others, tool->widget());
        }
        int pages = 1;
        for (Node* child : others) {
            const float page = std::floor(child->getPositionX() / old_step);
            child->setPositionX(child->getPositionX() + (page_width_ - old_step) * page);
        }
        // Counted from the new positions in new steps, and never below one page. A furthest child
        // at x 1900 with a step of 900 gives floor(2.11) + 1 = 3 pages, so the bar becomes 2700
        // wide.
        for (Node* child : bar->getChildren())
            pages = std::max(pages, static_cast<int>(std::floor(child->getPositionX() / page_width_)) + 1);
        bar->setContentSize(Size(page_width_ * pages, bar->getContentSize().height));
    }
    FitBarBackground();
    // The old gap is taken out before the new one goes in, so repeated fits do not add up: a gap
    // going from 40 to 60 moves the sub-menu by 20.
    if (sub_menu_)
        sub_menu_->setPositionX(sub_menu_->getPositionX() - SubMenuGapFor(old_design.width) +
                                SubMenuGapFor(FitResolution::SharedFitResolution().design_size().width));
}

// The result is not less than kPageWidth, so on a narrow screen SpreadPages has nothing to add and
// the pages keep the editor's spacing. FitLayout and Refit both take the step from here, which
// keeps their page numbers in agreement.
float MXGameToolBar::PageWidthFor(float design_width) {
    // A page beside the current one must lie wholly off screen on both sides: the bar is centred,
    // so a page step of half the design width plus half the editor width (and a tool's margin).
    return std::max(MXGameProgress::kPageWidth, (design_width + FitResolution::kEditorWidth) * 0.5f + kPageMargin);
}

// Zero up to the editor width, then half of the extra width, until kSubMenuEdgeShift caps it. A
// design 100 wider than the editor gives 50, if the cap is not lower.
float MXGameToolBar::SubMenuGapFor(float design_width) {
    // Beside the princess: its distance from the right edge up to a 3:4 screen, then it stays
    // by her (and by the dress-up column) however wide the screen is.
    return std::max(0.0f, std::min((design_width - FitResolution::kEditorWidth) * 0.5f, kSubMenuEdgeShift));
}

// Pulls the pages apart from `step` to page_width_, which must be set already. With a step of 768
// and a page width of 900, a child at x 1600 is on page 2, moves by 2 * 132 to 1864 and keeps its
// offset of 64 within the page.
void MXGameToolBar::SpreadPages(ui::Layout* bar, float step) {
    if (!bar) return;
    const float extra = page_width_ - step;
    int pages = 1;
    for (Node* child : bar->getChildren()) {
        // Floor, not a bare cast: a child slightly left of the bar, at x -10, belongs to page -1
        // and moves left, where truncation would count it to page 0.
        const int page = static_cast<int>(std::floor(child->getPositionX() / step));
        pages = std::max(pages, page + 1);
        child->setPositionX(child->getPositionX() + extra * page);
    }
    bar->setContentSize(Size(page_width_ * pages, bar->getContentSize().height));
}

// Stretches the bar's picture to the design width and down to the bottom of the screen. It works
// from bar_art_ and not from the current size, so it can be called again after each change of
// size.
void MXGameToolBar::FitBarBackground() {
    if (!menu_bg_image_ || !menu_bg_) return;
    FitResolution& fit = FitResolution::SharedFitResolution();
    const Size design = fit.design_size();
    // The picture's own size, taken before the first fit resizes it (a re-fit starts from it).
    if (bar_art_.width <= 0) bar_art_ = menu_bg_image_->getContentSize();
    const Size art = bar_art_;
    if (art.width <= 0 || art.height <= 0) return;
    // Nine slices: the round top edge and the rim keep their size, the shelf grows.
    menu_bg_image_->setScale9Enabled(true);
    // The middle slice is the picture less one cap on every side; only this part stretches in both
    // directions.
    menu_bg_image_->setCapInsets(Rect(kBarCap, kBarCap, art.width - 2 * kBarCap, art.height - 2 * kBarCap));
    const float rise = fit.FloorRise();
    // One cap more than the design width on each side, and never narrower than the picture itself.
    // The height grows by the floor's rise.
    menu_bg_image_->setContentSize(Size(std::max(art.width, design.width + 2 * kBarCap), art.height + rise));
    // Anchored at the bottom centre and lowered by the rise, the picture keeps its top edge in
    // place while the added height fills the space below. With a height of 200 and a rise of 60 it
    // reaches from -60 to 200.
    menu_bg_image_->setAnchorPoint(Vec2(0.5f, 0));
    menu_bg_image_->setPosition(Vec2(menu_bg_->getContentSize().width * 0.5f, -rise));
}

// Works in two passes: the first makes a GameItemWidget for each type in order, so that a type is
// also its index in items_, and the second attaches the layout's widgets. item() and the loops
// over type ranges depend on this order.
void MXGameToolBar::BindTools() {
    items_.clear();
    items_.reserve(ITEM_COUNT);
    for (int type = 0; type < ITEM_COUNT; ++type) {
        RefPtr<GameItemWidget> tool = RefPtr<GameItemWidget>::adopt(new GameItemWidget());
        tool->Init(&menu_, type, nullptr, true);
        items_.push_back(tool);
    }
    for (int type = 0; type < ITEM_COUNT; ++type) {
        const ToolRow& row = GameToolTable()[type];
        Node* parent = nullptr;
        switch (row.bar) {
            case ToolBar::Spa: parent = spa_items_; break;
            case ToolBar::Makeover: parent = makeover_items_; break;
            case ToolBar::Menu: parent = item_menu_; break;
            case ToolBar::Dressup: parent = dressup_items_; break;
        }
        ui::Widget* widget = MXLayoutLogic::GetChild<ui::Widget>(parent, row.widget);
        // Called for a missing widget too, so the tool still has its entry in items_; only the tag
        // and the listener are left out. Code that needs the picture therefore tests widget()
        // first.
        items_[type]->SetItemUi(&menu_, widget, true, true);
        if (!widget) continue;
        // All tools share one callback, and the tag carries the tool type along with the sender.
        widget->setTag(type);
        // The listener holds a plain pointer, so the widgets do not keep the menu alive.
        MXGameMenu* menu = &menu_;
        widget->addTouchEventListener([menu](Ref* sender, ui::Widget::TouchEventType t) {
            menu->menuItemTouchCallback(sender, static_cast<int>(t));
        });
    }
}

MXGameToolBar::MXGameToolBar(MXGameMenu& menu) : menu_(menu) {}

MXGameToolBar::~MXGameToolBar() = default;

// Leaves items_ empty: item() then fails its assert and returns null, and the loops over the tools
// do nothing until BindTools fills the list again.
void MXGameToolBar::Clear() { items_.clear(); }

// Returns null for a type outside the list, so callers have to test the result.
GameItemWidget* MXGameToolBar::item(int type) const {
    if (!MX_ASSERT_LOG(type >= 0 && type < static_cast<int>(items_.size()))) return nullptr;
    return items_[type].get();
}

// ---- visibility -------------------------------------------------------------------------------

void MXGameToolBar::ShowItemMenu() { SetShown(item_menu_, true); }
void MXGameToolBar::HideItemMenu() { SetShown(item_menu_, false); }
void MXGameToolBar::ShowSpaMakeoverMenuBg() { SetShown(menu_bg_, true); }
void MXGameToolBar::HideSpaMakeoverMenuBg() { SetShown(menu_bg_, false); }
void MXGameToolBar::ShowSpaItems() { SetShown(spa_items_, true); }
void MXGameToolBar::ShowMakeoverItems() { SetShown(makeover_items_, true); }
void MXGameToolBar::ShowDressupItems() { SetShown(dressup_items_, true); }
void MXGameToolBar::HideDressupItems() { SetShown(dressup_items_, false); }
void MXGameToolBar::ShowDots() { SetShown(dots_panel_, true); }
void MXGameToolBar::HideDots() { SetShown(dots_panel_, false); }

// The two paged bars share one dots panel, so hiding either bar hides the dots as well. When one
// bar replaces the other, the dots have to be shown after the old bar is hidden.
void MXGameToolBar::HideSpaItems() {
    SetShown(spa_items_, false);
    HideDots();
}

void MXGameToolBar::HideMakeoverItems() {
    SetShown(makeover_items_, false);
    HideDots();
}

// Does nothing while there are no tools, before Build or after Clear.
void MXGameToolBar::HideMakeoverClearItem() {
    for (int type = ITEM_CLEAR_EYES; type <= ITEM_CLEAR_LIPS; ++type)
        if (GameItemWidget* tool = items_.empty() ? nullptr : items_[type].get()) tool->set_visible(false);
}

// With a null panel `then` is dropped without being called, so nothing essential may hang on it
// alone. FadeOutPanel does the same.
void MXGameToolBar::FadeInPanel(Node* panel, std::function<void()> then) {
    if (!panel) return;
    MXLayoutLogic::FadeInNode(panel, true, kFade, std::move(then));
}

void MXGameToolBar::FadeOutPanel(Node* panel, std::function<void()> then) {
    if (!panel) return;
    MXLayoutLogic::FadeOutNode(panel, kFade, std::move(then));
}

// The dots follow only when the fade has ended. The callback owns a reference to the menu, which
// keeps it alive until then.
void MXGameToolBar::FadeInSpaMenu() {
    RefPtr<MXGameMenu> self(&menu_);
    FadeInPanel(spa_items_, [self] { self->ShowDots(); });
}

void MXGameToolBar::FadeInMakeoverMenu() {
    RefPtr<MXGameMenu> self(&menu_);
    FadeInPanel(makeover_items_, [self] { self->ShowDots(); });
}

void MXGameToolBar::FadeInDressupMenu() { FadeInPanel(dressup_items_, {}); }

// The panel is hidden by the callback at the end of the fade; hiding it at the start would leave
// no fade to see.
void MXGameToolBar::FadeOutSpaMenu() {
    RefPtr<MXGameMenu> self(&menu_);
    FadeOutPanel(spa_items_, [self] { self->HideSpaItems(); });
}

void MXGameToolBar::FadeOutMakeoverMenu() {
    RefPtr<MXGameMenu> self(&menu_);
    FadeOutPanel(makeover_items_, [self] { self->HideMakeoverItems(); });
}

void MXGameToolBar::FadeOutDressupMenu() {
    RefPtr<MXGameMenu> self(&menu_);
    FadeOutPanel(dressup_items_, [self] { self->HideDressupItems(); });
}

// A plain switch on both panels, not a count: one UnlockMenu undoes any number of LockMenu calls.
void MXGameToolBar::LockMenu() {
    if (item_menu_) item_menu_->setEnabled(false);
    if (sub_menu_) sub_menu_->setEnabled(false);
}

void MXGameToolBar::UnlockMenu() {
    if (item_menu_) item_menu_->setEnabled(true);
    if (sub_menu_) sub_menu_->setEnabled(true);
}

// ---- sub-menu ---------------------------------------------------------------------------------

bool MXGameToolBar::IsSubMenuShown() const { return sub_menu_ && sub_menu_->isVisible() && sub_menu_->getOpacity() == 255; }

// A tool whose table row asks for it rocks while its sub-menu is open. Its actions are stopped and
// its rotation cleared first, so the rocking starts upright and a second call does not stack
// another one on top. FadeOutSubMenu ends it.
void MXGameToolBar::ShowItemSubMenu() {
    SetShown(sub_menu_, true);
    GameItemWidget* tool = menu_.current_item();
    const ToolRow* row = tool && tool->widget() ? GameToolRow(tool->item_type()) : nullptr;
    if (row && row->rocks_with_sub_menu) {
        ui::Widget* widget = tool->widget();
        widget->stopAllActions();
        widget->setRotation(0);
        MXLayoutLogic::RockNode(widget, 1.0f, true, 0.1f);
    }
}

void MXGameToolBar::HideItemSubMenu() {
    SetShown(sub_menu_, false);
    SetShown(sub_item_template_, false);
}

// Closes the sub-menu at once, without a fade. A fade under way is stopped, and the opacity is set
// again after that because the fade may have left it halfway.
void MXGameToolBar::ResetItemSubMenu() {
    HideItemSubMenu();
    if (sub_menu_) {
        sub_menu_->stopAllActions();
        sub_menu_->setOpacity(255);
    }
    if (sub_menu_list_) {
        // Emptied as it was built: the next pick fills it again.
        sub_menu_list_->stopAutoScroll();
        sub_menu_list_->removeAllChildren();
        // The size comes before the jump, since where the top lies depends on the height of the
        // container.
        sub_menu_list_->setInnerContainerSize(sub_menu_inner_size_);
        sub_menu_list_->jumpToTop();
    }
}

void MXGameToolBar::FadeInSubMenu() {
    if (!sub_menu_) return;
    ShowItemSubMenu();
    // Cancels a fade-out still under way, whose callback would hide the sub-menu again right after
    // it was reopened.
    sub_menu_->stopAllActions();
    MXLayoutLogic::FadeInNode(sub_menu_, true, kFade);
}

void MXGameToolBar::FadeOutSubMenu() {
    if (!sub_menu_ || !sub_menu_->isVisible()) return;
    RefPtr<MXGameMenu> self(&menu_);
    MXLayoutLogic::FadeOutNode(sub_menu_, kFade, [self] { self->HideItemSubMenu(); });
    // Ends the rocking at once, not when the fade is over. The rotation is cleared because
    // stopping the action leaves the tool at whatever tilt it had.
    if (menu_.current_item() && menu_.current_item()->widget()) {
        menu_.current_item()->widget()->stopAllActions();
        menu_.current_item()->widget()->setRotation(0);
    }
}

// Only tools with one of the two sub-menu events get past the test. The menu must have made `type`
// its select_item() before this call, because RefreshSubMenu takes the tool from there and not
// from the argument.
void MXGameToolBar::OnSelectItem(int type) {
    GameItemWidget* tool = item(type);
    if (!tool || (!tool->HasEvent(ITEM_EVENT_SUBMENU_DRESS) && !tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM)))
        return;
    RefreshSubMenu(tool->static_item()->icon_res_ids());
    PreloadVariantPictures(tool->static_item()->icon_res_ids());
    FadeInSubMenu();
    if (sub_menu_list_) sub_menu_list_->scrollToTop(kScrollTop, true);
}

// Fills the list with clones of the template, one per icon, preceded by an undress cell when the
// item may be taken off. Each cell's tag is its icon index, or -1 for undress, and the touch
// callback and GetCurSubItem go by that tag.
void MXGameToolBar::RefreshSubMenu(const std::vector<int>& icons) {
    GameItemWidget* tool = menu_.select_item() >= 0 ? item(menu_.select_item()) : nullptr;
    if (!tool || !sub_menu_list_ || !sub_item_template_) return;
    MXItemInfo* info = tool->item_info();
    // The index starts at the variant the item has now, or at -1 for a tool without item info.
    menu_.set_sub_item_index(info ? info->icon_index() : -1);
    sub_menu_list_->removeAllChildren();

    const int n = static_cast<int>(icons.size());
    // A palette (62) always has a colour: it never offers "none".
    const bool undress = info && !info->default_dressed() && !tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM);
    const int cells = n + (undress ? 1 : 0);
    // Shown while it is being cloned, so that the clones are visible too; it is hidden again at
    // the end.
    sub_item_template_->setVisible(true);
    const Size& list_size = sub_menu_list_->getContentSize();
    // The template has another parent than the cells, so its x goes through world space into the
    // list's inner container.
    const float column_x = sub_menu_list_->getInnerContainer()
                                 ->convertToNodeSpace(sub_item_template_->convertToWorldSpaceAR(Vec2(0, 0)))
                                 .x;
    const float h = sub_item_template_->getContentSize().height;
    const float step = h + kSubMenuGap;
    // The centre of the first cell. With h 100, step 110 and a list height of 500, six cells start
    // at max(660 - 50, 390) = 610 and end at 60; two cells start at 390, because the second term
    // keeps a short list near the top instead of the bottom.
    const float top = std::max(cells * step - h / 2, list_size.height - step);
    const bool lockable = info && info->is_lock();
    for (int i = 0; i < cells; ++i) {
        auto* cell = dynamic_cast<ui::ImageView*>(sub_item_template_->clone());
        if (!MX_ASSERT_LOG(cell)) continue;
        ui::Widget* lock = MXLayoutLogic::GetChild<ui::Widget>(cell, "Image_lock");
        // With an undress cell the icons shift by one: i 0 gives k -1, i 1 gives icon 0. Without
        // it k equals i.
        const int k = undress ? i - 1 : i;
        cell->setPosition(Vec2(column_x, top - i * step));
        sub_menu_list_->addChild(cell, 0);
        cell->setTouchEnabled(true);
        cell->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType t) {
            submenuItemTouchCallback(sender, static_cast<int>(t));
        });
        cell->setTag(k);
        // Hidden until the checks below find a coin lock. A visible lock is more than a picture:
        // submenuItemTouchCallback reads it to decide whether the cell can be used.
        if (lock) lock->setVisible(false);
        if (k == -1) continue;  // the undress cell keeps the template's picture
        StaticRes* icon = MXStaticResTbl::SharedStaticResTbl().static_icon_res(icons[k]);
        if (!MX_ASSERT_LOG(icon)) continue;
        cell->loadTexture(icon->res(), ui::Widget::TextureResType::PLIST);
        if (!lockable || !lock) continue;
        MXUnlockInfo* unlock = MXUserInfo::SharedUserInfo().GetUnlockList().unlock_info(icon->id());
        if (!MX_ASSERT_LOG(unlock) || !unlock->coin_lock()) continue;
        if (auto* lock_picture = dynamic_cast<ui::ImageView*>(lock)) lock_picture->loadTexture(kLockPicture);
        lock->setVisible(true);
        lock->setPositionX(lock->getPositionX() + 20);
        lock->setScale(0.8f);
    }
    // Tall enough for all cells plus one gap: six cells with step 110 and gap 10 make 670, which
    // leaves 10 free above the first cell and below the last.
    sub_menu_list_->setInnerContainerSize(Size(list_size.width, cells * step + kSubMenuGap));
    sub_item_template_->setVisible(false);
}

// Loads the pictures behind the first cells ahead of a pick. Each icon's map leads to the game
// pictures; entries of 0 or less are skipped, and only pictures of the LOCAL type are preloaded.
void MXGameToolBar::PreloadVariantPictures(const std::vector<int>& icons) {
    const MXStaticResTbl& table = MXStaticResTbl::SharedStaticResTbl();
    // The cells the list shows before it is scrolled: a child picks among what it sees, and a
    // long list decoded whole would push the next worlds' pictures out of the decoder's budget.
    const size_t shown = std::min(icons.size(), kPreloadedVariants);
    for (int id : std::vector<int>(icons.begin(), icons.begin() + shown)) {
        const StaticRes* icon = table.static_icon_res(id);
        if (!icon) continue;  // the cell says so
        for (int res : icon->map()) {
            const StaticRes* picture = res > 0 ? table.static_game_res(res) : nullptr;
            if (picture && picture->texture_res_type() == static_cast<int>(ui::Widget::TextureResType::LOCAL))
                SpriteFrameCache::shared().preloadPicture(picture->res());
        }
    }
}

// Searches by tag, not by place in the list, so -1 finds the undress cell. Null when no cell has
// the index.
ui::Widget* MXGameToolBar::GetCurSubItem(int index) const {
    if (!sub_menu_list_) return nullptr;
    for (Node* child : sub_menu_list_->getInnerContainer()->getChildren())
        if (child->getTag() == index) return dynamic_cast<ui::Widget*>(child);
    return nullptr;
}

// Handles a finished tap on a cell. A locked cell leads to the coin dialog and stops there;
// otherwise the pick is applied and the direct-trigger event sent. HandleUnlockComplete calls this
// again for a cell just bought.
void MXGameToolBar::submenuItemTouchCallback(Ref* sender, int type) {
    if (type != static_cast<int>(ui::Widget::TouchEventType::ENDED) || menu_.disposed()) return;
    auto* cell = dynamic_cast<ui::Widget*>(sender);
    if (!cell || !menu_.current_item()) return;
    // Stored before the lock is looked at, because HandleUnlock_cost reads the index back to
    // remember which cell the dialog is for.
    menu_.set_sub_item_index(cell->getTag());
    const int picked = cell->getTag();
    StaticItem* row = menu_.current_item()->static_item();
    if (!row) return;
    Node* lock = cell->getChildByName("Image_lock");
    if (lock && lock->isVisible()) {
        LockMenu();
        const int icon = row->icon_res_id(picked);
        MXUnlockInfo* unlock = icon > 0 ? MXUserInfo::SharedUserInfo().GetUnlockList().unlock_info(icon) : nullptr;
        if (unlock && unlock->coin_lock()) HandleUnlock_cost(icon);
        UnlockMenu();
        return;
    }
    // For a dress the stored index is all that is set here. The undress cell, -1, has no icon, so
    // the table check is skipped for it.
    if (menu_.current_item()->HasEvent(ITEM_EVENT_SUBMENU_DRESS)) {
        Play(AUDIO_POP);
        if (picked != -1)
            MX_ASSERT_LOG(MXStaticResTbl::SharedStaticResTbl().static_icon_res(row->icon_res_id(picked)));
    } else if (menu_.current_item()->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM)) {
        Play(AUDIO_POP);
        // The variant is changed before the event goes out, so the tool is triggered with the new
        // one.
        menu_.current_item()->ChangeItem(picked);
    } else {
        return;
    }
    MXGameMenu::SendItemEvent(ITEM_EVENT_DIRECT_TRIGGER);
}

// ---- unlock with coins ------------------------------------------------------------------------

void MXGameToolBar::HandleUnlock_cost(int res_id) {
    // Kept so that the OK handler can put the list back where the child had scrolled it.
    if (sub_menu_list_) unlock_scroll_position_ = sub_menu_list_->getInnerContainerPosition();
    MXMessageBuyApi* dialog = MenuPeer(MXMessageBuyApi, LAYOUT_MESSAGE_BUY);
    if (!dialog) {
        engine::Log::error("MXGameMenu: no coin price dialog; icon %d stays locked", res_id);
        return;
    }
    // The dialog is modal; what it was opened for is taken now, not when OK is pressed.
    RefPtr<MXGameMenu> self(&menu_);
    const int icon = res_id, cell = menu_.sub_item_index();
    dialog->ShowMsgWithOk(
        res_id,
        [self, icon, cell] {
            // Checked when OK is pressed, as the menu may have been disposed or the tool put down
            // while the dialog was open. Returning here leaves the icon locked.
            if (self->disposed() || !MX_ASSERT_LOG(cell >= 0) || !MX_ASSERT_LOG(self->current_item())) return;
            MXUnlockInfo* unlock = MXUserInfo::SharedUserInfo().GetUnlockList().unlock_info(icon);
            if (!MX_ASSERT_LOG(MXStaticResTbl::SharedStaticResTbl().static_icon_res(icon)) || !MX_ASSERT_LOG(unlock))
                return;
            MXUserInfo::SharedUserInfo().GetUnlockList().UnlockForever(icon);
            MXStaticResTbl::SharedStaticResTbl().AddUnlockRecord(icon);
            engine::Log::debug("MXGameMenu: variant %d bought", icon);
            // Written back because HandleUnlockComplete finds the bought cell through the menu's
            // index, which may have changed since the dialog opened.
            self->set_sub_item_index(cell);
            MXGameToolBar& bar = self->tool_bar();
            if (bar.sub_menu_list_) bar.sub_menu_list_->setInnerContainerPosition(bar.unlock_scroll_position_);
            bar.HandleUnlockComplete();
        },
        false, false);
}

// Takes the lock off the bought cell with a burst of particles, then replays the tap so that the
// purchase is also used. The lock has to be hidden before the replay, or the callback would take
// the cell for a locked one and open the dialog again.
void MXGameToolBar::HandleUnlockComplete() {
    ui::Widget* cell = GetCurSubItem(menu_.sub_item_index());
    if (!MX_ASSERT_LOG(menu_.current_item()) || !MX_ASSERT_LOG(cell)) return;
    Node* lock = cell->getChildByName("Image_lock");
    if (!MX_ASSERT_LOG(lock)) return;
    if (lock->isVisible()) {
        lock->setVisible(false);
        const Size& size = cell->getContentSize();
        MXLayoutLogic::AddParticle(PARTICLE_UNLOCK, cell, Vec2(size.width / 2, size.height / 2), true);
    }
    // Keeps the cell valid through the delay even if the list is emptied; in that case it has no
    // parent any more and the replay is dropped.
    RefPtr<ui::Widget> keep(cell);
    menu_.Later(kUnlockReplay, [this, keep] {
        // The cell may have been rebuilt meanwhile (another tool's sub-menu).
        if (keep->getParent()) submenuItemTouchCallback(keep.get(), static_cast<int>(ui::Widget::TouchEventType::ENDED));
    });
}

// ---- resets -----------------------------------------------------------------------------------

void MXGameToolBar::ResetTools(int first, int last) {
    // Both ends are included, and the size test stops the loop when the tools are not bound.
    for (int type = first; type <= last && type < static_cast<int>(items_.size()); ++type) {
        items_[type]->ResetItemUsed();
        items_[type]->ResetItemFulfil();
    }
}

// Clears the user's item list, sends the tools home and hides the panels, then puts the default
// variants and dress back and resets each group of tools. No bar is visible afterwards; showing
// the one for the next room is left to the caller.
void MXGameToolBar::GameReset() {
    MXUserInfo::SharedUserInfo().GetItemList().Reset();
    for (auto& tool : items_) {
        tool->InitTriggerTarget();
        tool->GoInitialPos();
    }
    HideItemMenu();
    HideSpaMakeoverMenuBg();
    HideItemSubMenu();
    HideSpaItems();
    HideMakeoverItems();
    HideDressupItems();
    HideMakeoverClearItem();
    RefreshDefaultItemChange();
    RefreshDefaultDress();
    ResetSpaItems();
    ResetMakeoverItems();
    ResetDressupItems();
}

void MXGameToolBar::ResetPagedItems(ui::Layout* bar, int page_action_tag, int first, int last) {
    if (bar) {
        // The slide is stopped before the bar is put back, since an action still running would
        // carry it away from the first page again. The step index is not touched here;
        // MXGameProgress holds it.
        bar->stopActionByTag(page_action_tag);
        bar->setPositionX(0);
    }
    menu_.RefreshDots();
    ResetTools(first, last);
}

void MXGameToolBar::ResetSpaItems() {
    ResetPagedItems(spa_items_, MXGameProgress::kSpaPageActionTag, ITEM_SHAMPOO, ITEM_BB_CREAM);
}

void MXGameToolBar::ResetMakeoverItems() {
    ResetPagedItems(makeover_items_, MXGameProgress::kMakeoverPageActionTag, ITEM_COMB, ITEM_CLEAR_LIPS);
}

// Has no bar to slide back and no dots to refresh, and it sets each widget's shader as well, so it
// does not go through ResetPagedItems.
void MXGameToolBar::ResetDressupItems() {
    for (int type = ITEM_DRESSUP_CLOTHES; type <= ITEM_DRESSUP_SUNGLASSES && type < static_cast<int>(items_.size());
         ++type) {
        items_[type]->ResetItemUsed();
        if (items_[type]->widget()) MXLayoutLogic::SetSpriteShader(items_[type]->widget());
        items_[type]->ResetItemFulfil();
    }
}

// The menu's change index goes back to 0 together with the tools' own variants, so that the two
// agree.
void MXGameToolBar::RefreshDefaultItemChange() {
    menu_.set_change_index(0);
    for (auto& tool : items_) tool->ChangeItemDefault();
}

void MXGameToolBar::RefreshDefaultDress() {
    for (auto& tool : items_) tool->DressupDefault();
}

// ---- called by monsters -----------------------------------------------------------------------

void MXGameToolBar::ResetItemTrigger(int monster) {
    // Every tool is asked, because the same monster can be a target of several tools.
    for (auto& tool : items_) tool->ResetTriggerTarget(monster);
}

void MXGameToolBar::RemoveItemTrigger(int monster) {
    for (auto& tool : items_) tool->RemoveTrigger(monster);
}
