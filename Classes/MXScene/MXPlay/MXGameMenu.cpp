// MXGameMenu: building the menu, visibility, the sub-menu and its coin locks, resets.
#include "MXScene/MXPlay/MXGameMenu.h"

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
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using menu_support::Play;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_GAME_MENU, MXGameMenu)

namespace {
constexpr int kPlacementAni = 5;
constexpr float kUnlockReplay = 0.4f;
constexpr float kScrollTop = 0.5f;
constexpr int kCoinLockId = 2;

// The widget names of the 63 tools, in type order, with the panel each lies in.
enum class Bar { Spa, Makeover, Menu, Dressup };
struct ToolPlace {
    Bar bar;
    const char* name;
};
const ToolPlace kTools[ITEM_COUNT] = {
    {Bar::Spa, "Image_xiangbo"},         {Bar::Spa, "Image_huasa"},           {Bar::Spa, "Image_jutou"},
    {Bar::Spa, "Image_huasa2"},          {Bar::Spa, "Image_fengtong"},        {Bar::Spa, "Image_toujin"},
    {Bar::Spa, "Image_ximiannai"},       {Bar::Spa, "Image_huasa3"},          {Bar::Spa, "Image_mianmo"},
    {Bar::Spa, "Image_huasa4"},          {Bar::Spa, "Image_zhenglianji"},     {Bar::Spa, "Image_qudou"},
    {Bar::Spa, "Image_mianqian"},        {Bar::Spa, "Image_mianmo2"},         {Bar::Spa, "Image_tiepian1"},
    {Bar::Spa, "Image_tiepian2"},        {Bar::Spa, "Image_huasa5"},          {Bar::Spa, "Image_yandai"},
    {Bar::Spa, "Image_xiumei"},          {Bar::Spa, "Image_fendi"},           {Bar::Spa, "Image_bbshuang"},
    {Bar::Makeover, "Image_shuzi"},      {Bar::Makeover, "Image_yanjing"},    {Bar::Makeover, "Image_yanxian"},
    {Bar::Makeover, "Image_yanxian_color"}, {Bar::Makeover, "Image_yanying"}, {Bar::Makeover, "Image_yanying_color"},
    {Bar::Makeover, "Image_jiemaoshua_hei"}, {Bar::Makeover, "Image_jiemaoshua_hong"},
    {Bar::Makeover, "Image_jiemaoshua_fen"}, {Bar::Makeover, "Image_jiemaoshua1"},
    {Bar::Makeover, "Image_jiemaoshua2"},   {Bar::Makeover, "Image_jiemaoshua3"},
    {Bar::Makeover, "Image_saihong1"},   {Bar::Makeover, "Image_saihong2"},   {Bar::Makeover, "Image_saihong3"},
    {Bar::Makeover, "Image_saihong4"},   {Bar::Makeover, "Image_saihong5"},   {Bar::Makeover, "Image_saihong6"},
    {Bar::Makeover, "Image_saihong7"},   {Bar::Makeover, "Image_saihong8"},   {Bar::Makeover, "Image_kouhong1"},
    {Bar::Makeover, "Image_kouhong2"},   {Bar::Makeover, "Image_kouhong3"},   {Bar::Makeover, "Image_kouhong4"},
    {Bar::Makeover, "Image_kouhong5"},   {Bar::Makeover, "Image_kouhong6"},   {Bar::Makeover, "Image_kouhong7"},
    {Bar::Makeover, "Image_kouhong8"},   {Bar::Makeover, "Image_erhuan"},     {Bar::Makeover, "Image_xianglian"},
    {Bar::Makeover, "Image_dress"},      {Bar::Makeover, "Image_toushi"},     {Bar::Menu, "Image_clear1"},
    {Bar::Menu, "Image_clear2"},         {Bar::Menu, "Image_clear3"},         {Bar::Menu, "Image_clear4"},
    {Bar::Dressup, "Image_yifu"},        {Bar::Dressup, "Image_xiezi"},       {Bar::Dressup, "Image_toushi"},
    {Bar::Dressup, "Image_xianglian"},   {Bar::Dressup, "Image_erhuan"},      {Bar::Dressup, "Image_mojing"},
};

// The tools that rock while their sub-menu is open.
bool RocksWithSubMenu(int type) {
    switch (type) {
        case ITEM_COMB:
        case ITEM_EYE_COLOUR:
        case ITEM_EYELINER_COLOUR:
        case ITEM_EYESHADOW_COLOUR:
        case ITEM_EARRINGS:
        case ITEM_NECKLACE:
        case ITEM_DRESS:
        case ITEM_HEADDRESS: return true;
        default: return false;
    }
}

void SetShown(Node* node, bool visible) {
    if (!node) return;
    node->setVisible(visible);
    if (!visible) node->setOpacity(255);
}
}  // namespace

MXGameMenu::MXGameMenu(ELayoutId id) : MXLayoutLogic(id) {}

MXGameMenu::~MXGameMenu() = default;

// ---- building ---------------------------------------------------------------------------------

void MXGameMenu::InitUI(ui::Layout* panel) {
    root_ = panel;
    if (!MX_ASSERT_LOG(root_)) return;
    // The whole screen is the menu layer: a touch anywhere closes an open sub-menu.
    root_->setContentSize(Director::getInstance().getWinSize());
    root_->setTouchEnabled(true);
    root_->setSwallowTouches(false);
    root_->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
        layerTouchCallback(sender, static_cast<int>(type));
    });

    item_menu_ = GetChild<ui::Layout>(root_, "Panel_menu");
    menu_bg_ = GetChild<ui::Layout>(item_menu_, "Panel_menu");
    menu_bg_image_ = GetChild<ui::ImageView>(menu_bg_, "Image_bg");
    spa_items_ = GetChild<ui::Layout>(menu_bg_, "Panel_spa_items");
    makeover_items_ = GetChild<ui::Layout>(menu_bg_, "Panel_makeover_items");
    dressup_items_ = GetChild<ui::Layout>(item_menu_, "Panel_dressup");
    dressup_bg_image_ = GetChild<ui::ImageView>(dressup_items_, "Image_bg");
    dot_template_ = GetChild<ui::CheckBox>(menu_bg_, "CheckBox");
    dots_panel_ = GetChild<ui::Layout>(menu_bg_, "Panel_dot");
    sub_menu_ = GetChild<ui::Layout>(root_, "Panel_submenu");
    sub_menu_list_ = GetChild<ui::ScrollView>(sub_menu_, "ScrollView");
    sub_item_template_ = GetChild<ui::ImageView>(sub_menu_, "Image_template");
    for (Node* node : std::initializer_list<Node*>{item_menu_, menu_bg_, menu_bg_image_, spa_items_, makeover_items_,
                                                    dressup_items_, dressup_bg_image_, dot_template_, dots_panel_,
                                                    sub_menu_, sub_menu_list_, sub_item_template_})
        MX_ASSERT_LOG(node);

    if (dot_template_) dot_template_->setVisible(false);
    // The bars take the touch of their gaps, which does nothing.
    for (ui::Layout* bar : {spa_items_, makeover_items_})
        if (bar) bar->addTouchEventListener([](Ref*, ui::Widget::TouchEventType) {});
    FitLayout();
    BindTools();

    effect_armature_ = AddAnimation(kPlacementAni, root_, Vec2(0, 0));
    effect_armature2_ = AddAnimation(kPlacementAni, root_, Vec2(0, 0));
    MX_ASSERT_LOG(effect_armature_);
    MX_ASSERT_LOG(effect_armature2_);

    // The play content hears every touch of the play screen (it does nothing with them yet).
    if (Node* touch_panel = GetChild<ui::Layout>(root_, "Panel_touch")) {
        touch_panel->setContentSize(root_->getContentSize());
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(false);
        listener->onTouchBegan = [](Touch* touch, Event*) {
            if (MXGameContent* content = Content()) content->user_touch_begin(touch->getLocation());
            return true;
        };
        listener->onTouchMoved = [](Touch* touch, Event*) {
            if (MXGameContent* content = Content()) content->user_touch_move(touch->getLocation());
        };
        listener->onTouchEnded = [](Touch* touch, Event*) {
            if (MXGameContent* content = Content()) content->user_touch_end(touch->getLocation());
        };
        listener->onTouchCancelled = listener->onTouchEnded;
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, touch_panel);
        panel_touch_listener_ = listener;
    }

    regist_game_fsm();
    regist_item_fsm();
}

void MXGameMenu::FitLayout() {
    FitResolution& fit = FitResolution::SharedFitResolution();
    const Size design = fit.design_size();
    // A page beside the current one must lie wholly off screen on both sides: the bar is centred,
    // so a page step of half the design width plus half the editor width (and a tool's margin).
    page_width_ = std::max(kPageWidth, (design.width + FitResolution::kEditorWidth) * 0.5f + kPageMargin);
    for (ui::Layout* bar : {spa_items_, makeover_items_}) SpreadPages(bar);
    FitBarBackground();
    // The play area stands on the floor: the bar, the dress-up column and the removers rise with
    // it on tall screens, as the princess does (MXGameContent).
    if (item_menu_) fit.FitNodeRelativeEditor(item_menu_, FitResolution::FIT_CENTER, FitResolution::FIT_FLOOR);
    if (sub_menu_) {
        // Beside the princess: its distance from the right edge up to a 3:4 screen, then it stays
        // by her (and by the dress-up column) however wide the screen is.
        fit.FitNodeRelativeEditor(sub_menu_, FitResolution::FIT_CENTER, FitResolution::FIT_FLOOR);
        const float right_gap = std::min((design.width - FitResolution::kEditorWidth) * 0.5f, kSubMenuEdgeShift);
        sub_menu_->setPositionX(sub_menu_->getPositionX() + std::max(0.0f, right_gap));
    }
    for (int type = ITEM_CLEAR_EYES; type <= ITEM_CLEAR_LIPS; ++type)
        if (Node* clear = GetChild<ui::Widget>(item_menu_, kTools[type].name))
            fit.FitNodeRelativeEditor(clear, FitResolution::FIT_LEFT, FitResolution::FIT_BOTTOM);
}

void MXGameMenu::SpreadPages(ui::Layout* bar) {
    if (!bar) return;
    const float extra = page_width_ - kPageWidth;
    int pages = 1;
    for (Node* child : bar->getChildren()) {
        const int page = static_cast<int>(std::floor(child->getPositionX() / kPageWidth));
        pages = std::max(pages, page + 1);
        child->setPositionX(child->getPositionX() + extra * page);
    }
    bar->setContentSize(Size(page_width_ * pages, bar->getContentSize().height));
}

void MXGameMenu::FitBarBackground() {
    if (!menu_bg_image_ || !menu_bg_) return;
    FitResolution& fit = FitResolution::SharedFitResolution();
    const Size design = fit.design_size();
    const Size art = menu_bg_image_->getContentSize();
    if (art.width <= 0 || art.height <= 0) return;
    // Nine slices: the round top edge and the rim keep their size, the shelf grows.
    menu_bg_image_->setScale9Enabled(true);
    menu_bg_image_->setCapInsets(Rect(kBarCap, kBarCap, art.width - 2 * kBarCap, art.height - 2 * kBarCap));
    const float rise = fit.FloorRise();
    menu_bg_image_->setContentSize(Size(std::max(art.width, design.width + 2 * kBarCap), art.height + rise));
    menu_bg_image_->setAnchorPoint(Vec2(0.5f, 0));
    menu_bg_image_->setPosition(Vec2(menu_bg_->getContentSize().width * 0.5f, -rise));
}

void MXGameMenu::BindTools() {
    items_.clear();
    items_.reserve(ITEM_COUNT);
    for (int type = 0; type < ITEM_COUNT; ++type) {
        RefPtr<GameItemWidget> tool = RefPtr<GameItemWidget>::adopt(new GameItemWidget());
        tool->Init(this, type, nullptr, true);
        items_.push_back(tool);
    }
    for (int type = 0; type < ITEM_COUNT; ++type) {
        Node* parent = nullptr;
        switch (kTools[type].bar) {
            case Bar::Spa: parent = spa_items_; break;
            case Bar::Makeover: parent = makeover_items_; break;
            case Bar::Menu: parent = item_menu_; break;
            case Bar::Dressup: parent = dressup_items_; break;
        }
        ui::Widget* widget = GetChild<ui::Widget>(parent, kTools[type].name);
        items_[type]->SetItemUi(this, widget, true, true);
        if (!widget) continue;
        widget->setTag(type);
        widget->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType t) {
            menuItemTouchCallback(sender, static_cast<int>(t));
        });
    }
}

void MXGameMenu::Open() { UnlockMenu(); }

void MXGameMenu::Dispose() {
    disposed_ = true;
    StopShakeListening();
    if (panel_touch_listener_) {
        Director::getInstance().getEventDispatcher().removeEventListener(panel_touch_listener_.get());
        panel_touch_listener_ = nullptr;
    }
    current_item_ = nullptr;
    items_.clear();
}

GameItemWidget* MXGameMenu::item(int type) const {
    if (!MX_ASSERT_LOG(type >= 0 && type < static_cast<int>(items_.size()))) return nullptr;
    return items_[type].get();
}

MXMenuFrame* MXGameMenu::Frame() {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MENU_FRAME);
    MXMenuFrame* frame = layout ? layout->logic_cast<MXMenuFrame>() : nullptr;
    MX_ASSERT_LOG(frame);
    return frame;
}

MXGameContent* MXGameMenu::Content() {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_CONTENT);
    MXGameContent* content = layout ? layout->logic_cast<MXGameContent>() : nullptr;
    MX_ASSERT_LOG(content);
    return content;
}

void MXGameMenu::Later(float delay, std::function<void()> call) {
    RefPtr<MXGameMenu> self(this);
    Callback guarded = [self, call] {
        if (!self->disposed_) call();
    };
    // On the world, so it ends with it; without a world (never in the game) on the scheduler.
    if (MXSceneManager::SharedSceneManager().current_scene()) {
        DelayTimeFunc(delay, std::move(guarded));
        return;
    }
    static int next_key = 0;
    Director::getInstance().getScheduler().scheduleOnce([guarded](float) { guarded(); }, this, delay,
                                                        formatString("MXGameMenu:%d", ++next_key));
}

// ---- visibility -------------------------------------------------------------------------------

void MXGameMenu::ShowItemMenu() { SetShown(item_menu_, true); }
void MXGameMenu::HideItemMenu() { SetShown(item_menu_, false); }
void MXGameMenu::ShowSpaMakeoverMenuBg() { SetShown(menu_bg_, true); }
void MXGameMenu::HideSpaMakeoverMenuBg() { SetShown(menu_bg_, false); }
void MXGameMenu::ShowSpaItems() { SetShown(spa_items_, true); }
void MXGameMenu::ShowMakeoverItems() { SetShown(makeover_items_, true); }
void MXGameMenu::ShowDressupItems() { SetShown(dressup_items_, true); }
void MXGameMenu::HideDressupItems() { SetShown(dressup_items_, false); }
void MXGameMenu::ShowDots() { SetShown(dots_panel_, true); }
void MXGameMenu::HideDots() { SetShown(dots_panel_, false); }

void MXGameMenu::HideSpaItems() {
    SetShown(spa_items_, false);
    HideDots();
}

void MXGameMenu::HideMakeoverItems() {
    SetShown(makeover_items_, false);
    HideDots();
}

void MXGameMenu::HideMakeoverClearItem() {
    for (int type = ITEM_CLEAR_EYES; type <= ITEM_CLEAR_LIPS; ++type)
        if (GameItemWidget* tool = items_.empty() ? nullptr : items_[type].get()) tool->set_visible(false);
}

void MXGameMenu::FadeInPanel(Node* panel, std::function<void()> then) {
    if (!panel) return;
    FadeInNode(panel, true, kFade, std::move(then));
}

void MXGameMenu::FadeOutPanel(Node* panel, std::function<void()> then) {
    if (!panel) return;
    FadeOutNode(panel, kFade, std::move(then));
}

void MXGameMenu::FadeInSpaMenu() {
    RefPtr<MXGameMenu> self(this);
    FadeInPanel(spa_items_, [self] { self->ShowDots(); });
}

void MXGameMenu::FadeInMakeoverMenu() {
    RefPtr<MXGameMenu> self(this);
    FadeInPanel(makeover_items_, [self] { self->ShowDots(); });
}

void MXGameMenu::FadeInDressupMenu() { FadeInPanel(dressup_items_, {}); }

void MXGameMenu::FadeOutSpaMenu() {
    RefPtr<MXGameMenu> self(this);
    FadeOutPanel(spa_items_, [self] { self->HideSpaItems(); });
}

void MXGameMenu::FadeOutMakeoverMenu() {
    RefPtr<MXGameMenu> self(this);
    FadeOutPanel(makeover_items_, [self] { self->HideMakeoverItems(); });
}

void MXGameMenu::FadeOutDressupMenu() {
    RefPtr<MXGameMenu> self(this);
    FadeOutPanel(dressup_items_, [self] { self->HideDressupItems(); });
}

void MXGameMenu::LockMenu() {
    if (item_menu_) item_menu_->setEnabled(false);
    if (sub_menu_) sub_menu_->setEnabled(false);
}

void MXGameMenu::UnlockMenu() {
    if (item_menu_) item_menu_->setEnabled(true);
    if (sub_menu_) sub_menu_->setEnabled(true);
}

// ---- sub-menu ---------------------------------------------------------------------------------

bool MXGameMenu::IsSubMenuShown() const { return sub_menu_ && sub_menu_->isVisible() && sub_menu_->getOpacity() == 255; }

void MXGameMenu::ShowItemSubMenu() {
    SetShown(sub_menu_, true);
    if (current_item_ && current_item_->widget() && RocksWithSubMenu(current_item_->item_type())) {
        ui::Widget* widget = current_item_->widget();
        widget->stopAllActions();
        widget->setRotation(0);
        RockNode(widget, 1.0f, true, 0.1f);
    }
}

void MXGameMenu::HideItemSubMenu() {
    SetShown(sub_menu_, false);
    SetShown(sub_item_template_, false);
}

void MXGameMenu::FadeInSubMenu() {
    if (!sub_menu_) return;
    ShowItemSubMenu();
    sub_menu_->stopAllActions();
    FadeInNode(sub_menu_, true, kFade);
}

void MXGameMenu::FadeOutSubMenu() {
    if (!sub_menu_ || !sub_menu_->isVisible()) return;
    RefPtr<MXGameMenu> self(this);
    FadeOutNode(sub_menu_, kFade, [self] { self->HideItemSubMenu(); });
    if (current_item_ && current_item_->widget()) {
        current_item_->widget()->stopAllActions();
        current_item_->widget()->setRotation(0);
    }
}

void MXGameMenu::OnSelectItem(int type) {
    GameItemWidget* tool = item(type);
    if (!tool || (!tool->HasEvent(ITEM_EVENT_SUBMENU_DRESS) && !tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM)))
        return;
    RefreshSubMenu(tool->static_item()->icon_res_ids());
    FadeInSubMenu();
    if (sub_menu_list_) sub_menu_list_->scrollToTop(kScrollTop, true);
}

void MXGameMenu::RefreshSubMenu(const std::vector<int>& icons) {
    GameItemWidget* tool = select_item_ >= 0 ? item(select_item_) : nullptr;
    if (!tool || !sub_menu_list_ || !sub_item_template_) return;
    MXItemInfo* info = tool->item_info();
    sub_item_index_ = info ? info->icon_index() : -1;
    sub_menu_list_->removeAllChildren();

    const int n = static_cast<int>(icons.size());
    // A palette (62) always has a colour: it never offers "none".
    const bool undress = info && !info->default_dressed() && !tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM);
    const int cells = n + (undress ? 1 : 0);
    sub_item_template_->setVisible(true);
    const Size& list_size = sub_menu_list_->getContentSize();
    const float column_x = sub_menu_list_->getInnerContainer()
                                 ->convertToNodeSpace(sub_item_template_->convertToWorldSpaceAR(Vec2(0, 0)))
                                 .x;
    const float h = sub_item_template_->getContentSize().height;
    const float step = h + kSubMenuGap;
    const float top = std::max(cells * step - h / 2, list_size.height - step);
    const bool lockable = info && info->is_lock();
    for (int i = 0; i < cells; ++i) {
        auto* cell = dynamic_cast<ui::ImageView*>(sub_item_template_->clone());
        if (!MX_ASSERT_LOG(cell)) continue;
        ui::Widget* lock = GetChild<ui::Widget>(cell, "Image_lock");
        const int k = undress ? i - 1 : i;
        cell->setPosition(Vec2(column_x, top - i * step));
        sub_menu_list_->addChild(cell, 0);
        cell->setTouchEnabled(true);
        cell->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType t) {
            submenuItemTouchCallback(sender, static_cast<int>(t));
        });
        cell->setTag(k);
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
    sub_menu_list_->setInnerContainerSize(Size(list_size.width, cells * step + kSubMenuGap));
    sub_item_template_->setVisible(false);
}

ui::Widget* MXGameMenu::GetCurSubItem(int index) const {
    if (!sub_menu_list_) return nullptr;
    for (Node* child : sub_menu_list_->getInnerContainer()->getChildren())
        if (child->getTag() == index) return dynamic_cast<ui::Widget*>(child);
    return nullptr;
}

void MXGameMenu::submenuItemTouchCallback(Ref* sender, int type) {
    if (type != static_cast<int>(ui::Widget::TouchEventType::ENDED) || disposed_) return;
    auto* cell = dynamic_cast<ui::Widget*>(sender);
    if (!cell || !current_item_) return;
    sub_item_index_ = cell->getTag();
    StaticItem* row = current_item_->static_item();
    if (!row) return;
    Node* lock = cell->getChildByName("Image_lock");
    if (lock && lock->isVisible()) {
        LockMenu();
        const int icon = row->icon_res_id(sub_item_index_);
        MXUnlockInfo* unlock = icon > 0 ? MXUserInfo::SharedUserInfo().GetUnlockList().unlock_info(icon) : nullptr;
        if (unlock && unlock->coin_lock()) HandleUnlock_cost(icon);
        UnlockMenu();
        return;
    }
    if (current_item_->HasEvent(ITEM_EVENT_SUBMENU_DRESS)) {
        Play(AUDIO_POP);
        if (sub_item_index_ != -1)
            MX_ASSERT_LOG(MXStaticResTbl::SharedStaticResTbl().static_icon_res(row->icon_res_id(sub_item_index_)));
    } else if (current_item_->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM)) {
        Play(AUDIO_POP);
        current_item_->ChangeItem(sub_item_index_);
    } else {
        return;
    }
    SendItemEvent(ITEM_EVENT_DIRECT_TRIGGER);
}

// ---- unlock with coins ------------------------------------------------------------------------

void MXGameMenu::HandleUnlock_cost(int res_id) {
    if (sub_menu_list_) unlock_scroll_position_ = sub_menu_list_->getInnerContainerPosition();
    MXMessageBuyApi* dialog = MenuPeer(MXMessageBuyApi, LAYOUT_MESSAGE_BUY);
    if (!dialog) {
        engine::Log::error("MXGameMenu: no coin price dialog; icon %d stays locked", res_id);
        return;
    }
    // The dialog is modal; what it was opened for is taken now, not when OK is pressed.
    unlock_icon_ = res_id;
    unlock_cell_ = sub_item_index_;
    RefPtr<MXGameMenu> self(this);
    const int icon = res_id, cell = sub_item_index_;
    dialog->ShowMsgWithOk(
        res_id,
        [self, icon, cell] {
            if (self->disposed_ || !MX_ASSERT_LOG(cell >= 0) || !MX_ASSERT_LOG(self->current_item_)) return;
            MXUnlockInfo* unlock = MXUserInfo::SharedUserInfo().GetUnlockList().unlock_info(icon);
            if (!MX_ASSERT_LOG(MXStaticResTbl::SharedStaticResTbl().static_icon_res(icon)) || !MX_ASSERT_LOG(unlock))
                return;
            MXUserInfo::SharedUserInfo().GetUnlockList().UnlockForever(icon);
            MXStaticResTbl::SharedStaticResTbl().AddUnlockRecord(icon);
            self->sub_item_index_ = cell;
            if (self->sub_menu_list_) self->sub_menu_list_->setInnerContainerPosition(self->unlock_scroll_position_);
            self->HandleUnlockComplete();
        },
        false, false);
}

void MXGameMenu::HandleUnlockComplete() {
    ui::Widget* cell = GetCurSubItem(sub_item_index_);
    if (!MX_ASSERT_LOG(current_item_) || !MX_ASSERT_LOG(cell)) return;
    Node* lock = cell->getChildByName("Image_lock");
    if (!MX_ASSERT_LOG(lock)) return;
    if (lock->isVisible()) {
        lock->setVisible(false);
        const Size& size = cell->getContentSize();
        AddParticle(PARTICLE_UNLOCK, cell, Vec2(size.width / 2, size.height / 2), true);
    }
    RefPtr<ui::Widget> keep(cell);
    Later(kUnlockReplay, [this, keep] {
        // The cell may have been rebuilt meanwhile (another tool's sub-menu).
        if (keep->getParent()) submenuItemTouchCallback(keep.get(), static_cast<int>(ui::Widget::TouchEventType::ENDED));
    });
}

// ---- resets -----------------------------------------------------------------------------------

void MXGameMenu::ResetTools(int first, int last) {
    for (int type = first; type <= last && type < static_cast<int>(items_.size()); ++type) {
        items_[type]->ResetItemUsed();
        items_[type]->ResetItemFulfil();
    }
}

void MXGameMenu::GameReset() {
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

void MXGameMenu::ResetSpaItems() {
    if (spa_items_) {
        spa_items_->stopActionByTag(kSpaPageActionTag);
        spa_items_->setPositionX(0);
    }
    RefreshDots();
    ResetTools(ITEM_SHAMPOO, ITEM_BB_CREAM);
}

void MXGameMenu::ResetMakeoverItems() {
    if (makeover_items_) {
        makeover_items_->stopActionByTag(kMakeoverPageActionTag);
        makeover_items_->setPositionX(0);
    }
    RefreshDots();
    ResetTools(ITEM_COMB, ITEM_CLEAR_LIPS);
}

void MXGameMenu::ResetDressupItems() {
    for (int type = ITEM_DRESSUP_CLOTHES; type <= ITEM_DRESSUP_SUNGLASSES && type < static_cast<int>(items_.size());
         ++type) {
        items_[type]->ResetItemUsed();
        if (items_[type]->widget()) SetSpriteShader(items_[type]->widget());
        items_[type]->ResetItemFulfil();
    }
}

void MXGameMenu::RefreshDefaultItemChange() {
    change_index_ = 0;
    for (auto& tool : items_) tool->ChangeItemDefault();
}

void MXGameMenu::RefreshDefaultDress() {
    for (auto& tool : items_) tool->DressupDefault();
}

// ---- called by monsters -----------------------------------------------------------------------

void MXGameMenu::ResetItemTrigger(int monster) {
    for (auto& tool : items_) tool->ResetTriggerTarget(monster);
}

void MXGameMenu::RemoveItemTrigger(int monster) {
    for (auto& tool : items_) tool->RemoveTrigger(monster);
}

bool MXGameMenu::SetCurrentItemTarget(int monster) {
    if (!current_item_) return false;
    current_item_->set_target(monster);
    return true;
}
