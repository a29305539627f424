/*
 * Runs one tool of the play scene: it binds the table row to a picture and an optional armature,
 * moves both together, and tests the trigger rectangle against monsters. CheckTrigger stores the
 * monster found in target_, which HitStart, HitEnd and the animation listener then work on. Touch,
 * trigger, play and release actions play the row's animation and sound slots, and a completed
 * animation leads on to the next step. Monster numbers in table rows start at 1 with 0 as empty,
 * while monster_widget and trigger_targets_ count from 0. CheckItemFulfil finally applies the
 * tool's rule and shows the mark.
 */
#include "MXScene/MXPlay/GameItemWidget.h"

#include <algorithm>

#include "MXAssert.h"
#include "MXData/MXAniTbl.h"
#include "MXData/MXFsmEventIds.h"
#include "MXData/MXItemInfo.h"
#include "MXData/MXMonsterInfo.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXData/MXStaticMonsterTbl.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "MXScene/MXPlay/GameToolTable.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXPlay/MXGameMenu.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXSceneWorld.h"
#include "MXSound/MXSoundManage.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {
// Tag of a flight's move on the picture and on its animation.
constexpr int kFlightActionTag = 0x17E1;
// The hair that counts only with its upper half: the wet hair for hits, the dry hair for
// appearing.
constexpr int kHalfHitMonster = MONSTER_WET_HAIR;
constexpr int kHalfAppearMonster = MONSTER_DRY_HAIR;
// Seconds after which EffectTargetsTips puts a blinking target back to full opacity.
constexpr float kBlinkBack = 0.5f;
// AniName returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoName;

MXGameContent* Content() {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_CONTENT);
    MXGameContent* content = layout ? layout->logic_cast<MXGameContent>() : nullptr;
    MX_ASSERT_LOG(content);
    return content;
}

void SendToMonster(GameMonsterWidget* monster, int event) {
    if (monster) monster->HandleEvent(event);
}

// The picture's rectangle in world space (its content box through its transform).
Rect WorldBox(const Node* node) {
    const Size& s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
    // Taking the minimum and the absolute difference keeps the size positive when a negative scale
    // swaps the two corners.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Ids that fall between these three ranges are reported as unknown by Init.
bool IsItemEvent(int id) { return (id >= ITEM_EVENT_TOUCH_BEGAN && id <= ITEM_EVENT_MONSTER_HIT_ANI_END) ||
                                   (id >= ITEM_EVENT_REFRESH_ANI_BONE && id <= ITEM_EVENT_BOARDS) ||
                                   (id >= ITEM_EVENT_CLEAR_BOARDS && id <= ITEM_EVENT_COLOUR_BOARDS); }
}  // namespace

GameItemWidget::~GameItemWidget() { CancelFlight(); }

MXGameMenu* GameItemWidget::Menu() {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_MENU);
    MXGameMenu* menu = layout ? layout->logic_cast<MXGameMenu>() : nullptr;
    MX_ASSERT_LOG(menu);
    return menu;
}

// ---- set-up -----------------------------------------------------------------------------------

bool GameItemWidget::Init(MXLayoutLogic* logic, int type, ui::Widget* widget, bool remember) {
    item_type_ = type;
    item_info_ = MXUserInfo::SharedUserInfo().GetItemList().item(static_cast<EGameItemType>(type));
    MX_ASSERT_LOG(item_info_);
    // An event the tools do not know is left out; the rest of the row still works.
    if (StaticItem* row = static_item())
        for (const auto& event : row->fsm_events())
            if (!event.empty() && !IsItemEvent(event[0]))
                engine::Log::error(kUnknownEventLine, type, event[0]);
    // This must follow the lookup of item_info_, because the armature is chosen from
    // static_item(), which reads it.
    SetItemUi(logic, widget, remember, true);
    return item_info_ != nullptr;
}

// Can be called again to bind another picture. With remember false the earlier home position
// stays, so a later return still goes to the old place. A null widget is stored and ends the
// set-up.
void GameItemWidget::SetItemUi(MXLayoutLogic* logic, ui::Widget* widget, bool remember, bool touchable) {
    widget_ = widget;
    if (!widget_) return;
    if (remember) initial_position_ = widget_->getPosition();
    widget_->setTouchEnabled(touchable);
    widget_->stopAllActions();
    // The mark's own scale is kept here because ShowItemFulfil pulses it and needs a size to come
    // back to.
    if (Node* mark = widget_->getChildByName("Image_pass")) pass_scale_ = mark->getScale();
    StaticItem* row = static_item();
    if (!row) return;
    const auto& anis = row->ani_ids();
    // Empty slots are 0, so ids {0, 0, 412} load 412. This one armature then serves all slots, as
    // PlaySlotAnimation plays each slot's id on it.
    auto first = std::find_if(anis.begin(), anis.end(), [](int id) { return id != 0; });
    if (first == anis.end() || !logic) return;
    if (!MX_ASSERT_LOG(MXAniTbl::SharedAniTbl().ani(*first))) return;
    armature_ = logic->AddAnimation(*first, widget_->getParent(), widget_->getPosition());
    if (!MX_ASSERT_LOG(armature_)) return;
    armature_->setLocalZOrder(widget_->getLocalZOrder());
    RefPtr<GameItemWidget> self(this);
    armature_->getAnimation()->setMovementEventCallFunc(
        [self](Armature* node, MovementEventType type, const std::string& movement) {
            self->AnimationMovementEventListener(node, type, movement);
        });
}

StaticItem* GameItemWidget::static_item() const { return item_info_ ? item_info_->static_item() : nullptr; }

bool GameItemWidget::HasEvent(int event) const {
    StaticItem* row = static_item();
    return row && row->ExistEventId(event);
}

// Without a table row the list is empty, so callers can loop over it without a check of their own.
std::vector<std::vector<int>> GameItemWidget::Rows(int event) const {
    StaticItem* row = static_item();
    return row ? row->GetEvents(event) : std::vector<std::vector<int>>{};
}

// ---- position ---------------------------------------------------------------------------------

void GameItemWidget::GoInitialPos() {
    // The flag is set even when there is no picture to move.
    returning_ = true;
    if (!widget_) return;
    widget_->setPosition(initial_position_);
    if (armature_) armature_->setPosition(widget_->getPosition());
}

void GameItemWidget::CancelFlight() {
    // A landing call compares the number it was started with to this counter. If TurnPos starts
    // flight 4 and a second one makes it 5, the first call finds 4 != 5 and drops out, since it
    // can no longer be taken back from the world.
    ++flight_;
    flight_pending_ = false;
}

// Covers just flights that have a landing call; one started without it, as by MoveTarget, reads as
// not flying.
bool GameItemWidget::IsFlying() const { return flight_pending_; }

// Starts the same eased move on picture and armature so that they stay together. Any flight under
// way is replaced and its landing call dropped. Without a picture nothing moves and the new call
// is not made either.
void GameItemWidget::TurnPos(const Vec2& p, Callback then) {
    if (!widget_) return;
    widget_->stopAllActions();
    auto* move = EaseExponentialOut::create(MoveTo::create(kFlightSeconds, p));
    move->setTag(kFlightActionTag);
    widget_->runAction(move);
    if (armature_) {
        // Only the tagged move is stopped here, so other actions on the armature go on.
        armature_->stopActionByTag(kFlightActionTag);
        auto* follow = EaseExponentialOut::create(MoveTo::create(kFlightSeconds, p));
        follow->setTag(kFlightActionTag);
        armature_->runAction(follow);
    }
    // The landing call runs on the world: a later tween stopping the picture cannot swallow it.
    CancelFlight();
    if (!then) return;
    flight_pending_ = true;
    const int flight = flight_;
    RefPtr<GameItemWidget> self(this);
    RunLater(kFlightSeconds, [self, flight, then] {
        if (self->flight_ != flight) return;
        // Cleared before the call, so that the callback sees the tool as landed and may start a
        // new flight.
        self->flight_pending_ = false;
        then();
    });
}

void GameItemWidget::RunLater(float delay, Callback call) {
    // On the world, so it ends with it; without a world (never in the game) on the scheduler.
    if (MXSceneManager::SharedSceneManager().current_scene()) {
        MXLayoutLogic::DelayTimeFunc(delay, std::move(call));
        return;
    }
    // The running number gives each delayed call its own key, so two calls pending for the same
    // tool are kept apart.
    static int next_key = 0;
    Director::getInstance().getScheduler().scheduleOnce([call](float) { call(); }, this, delay,
                                                        formatString("GameItemWidget:%d", ++next_key));
}

void GameItemWidget::TurnInitialPos(Callback then) {
    returning_ = true;
    TurnPos(initial_position_, std::move(then));
}

void GameItemWidget::TouchMove() {
    if (!widget_) return;
    // The offset is added to the home position, not to the last position, so range corrections do
    // not build up over a drag. With home (100, 50), touch start (300, 200) and touch now (320,
    // 190) the tool goes to (120, 40).
    widget_->setPosition(initial_position_ + (widget_->getTouchMovePosition() - widget_->getTouchBeganPosition()));
    CheckItemMoveRange();
    // The armature copies the position after the range check; copied earlier, it could stand
    // outside the range while the picture stays within it.
    if (armature_) armature_->setPosition(widget_->getPosition());
    TintFace();
}

void GameItemWidget::TintFace() {
    const ToolRow* tool = GameToolRow(item_type_);
    // A face_tint of 0 means the tool does not colour the face.
    if (!tool || !tool->face_tint) return;
    MXGameContent* content = Content();
    ui::Widget* tint = content ? content->FaceTint(tool->face_tint) : nullptr;
    if (!tint || !TriggerRect().intersectsRect(tint->getWorldBoundingBox())) return;
    // Every pat over the face adds a little, up to an even layer that still shows her skin.
    tint->setVisible(true);
    // The sum is capped before it is narrowed to a byte, so the layer stops at kFaceTintOpacity
    // however long the tool is rubbed.
    tint->setOpacity(static_cast<uint8_t>(std::min(kFaceTintOpacity, tint->getOpacity() + kFaceTintStep)));
}

// Keeps the scaled picture inside the row's move range, working on its lower-left corner in world
// space. With a range from 0 to 960 and a width of 100, a corner at x 900 would end at 1000 and is
// pulled back to 860.
void GameItemWidget::CheckItemMoveRange() {
    StaticItem* row = static_item();
    Node* parent = widget_ ? widget_->getParent() : nullptr;
    if (!row || !parent) return;
    const Size size(widget_->getContentSize().width * widget_->getScaleX(),
                    widget_->getContentSize().height * widget_->getScaleY());
    const Vec2 corner = widget_->convertToWorldSpace(Vec2(0, 0));
    const Rect& range = row->move_range();
    Vec2 fixed = corner;
    // The low edge is tested first, so a picture wider than the range is aligned to the low edge
    // whenever it crosses it.
    if (fixed.x < range.minX())
        fixed.x = range.minX();
    else if (fixed.x + size.width > range.maxX())
        fixed.x = range.maxX() - size.width;
    if (fixed.y < range.minY())
        fixed.y = range.minY();
    else if (fixed.y + size.height > range.maxY())
        fixed.y = range.maxY() - size.height;
    if (fixed == corner) return;
    const Vec2& anchor = widget_->getAnchorPoint();
    // setPosition places the anchor, not the corner, so the anchor's share of the size is added
    // back after the change to the parent's space.
    widget_->setPosition(parent->convertToNodeSpace(fixed) + Vec2(size.width * anchor.x, size.height * anchor.y));
}

// Flies the tool so that the centre of its trigger rectangle, not its own anchor, meets the
// monster's anchor point. With the tool at (200, 100), the trigger centre at (230, 120) and the
// monster at (500, 300), the goal is (200 + 270, 100 + 180) = (470, 280).
void GameItemWidget::MoveTarget(int monster) {
    ui::Widget* picture = monster_ui(monster);
    Node* parent = widget_ ? widget_->getParent() : nullptr;
    if (!MX_ASSERT_LOG(picture) || !parent) return;
    const Rect trigger = TriggerRect();
    const Vec2 centre(trigger.origin.x + trigger.size.width / 2, trigger.origin.y + trigger.size.height / 2);
    const Vec2 goal = picture->convertToWorldSpaceAR(Vec2(0, 0));
    const Vec2 here = parent->convertToWorldSpace(widget_->getPosition());
    TurnPos(parent->convertToNodeSpace(here + (goal - centre)));
}

// ---- look -------------------------------------------------------------------------------------

void GameItemWidget::set_visible(bool visible) {
    if (widget_) widget_->setVisible(visible);
    if (armature_) armature_->setVisible(visible);
    // A hidden tool leaves no shadow behind (showing it again leaves that to ItemShowImg).
    if (!visible) HideItemShadow();
}

// Keeps a still copy of the picture at the home position while the animation is shown. The copy is
// a sibling found again by tag and name, so it is created once and afterwards only shown or
// hidden.
void GameItemWidget::UpdateHomeCopy(bool show) {
    Node* parent = widget_ ? widget_->getParent() : nullptr;
    if (!parent) return;
    const std::string name = widget_->getName() + "_home";
    Node* copy = nullptr;
    for (Node* child : parent->getChildren())
        if (child->getTag() == kHomeCopyTag && child->getName() == name) copy = child;
    if (!show) {
        if (MX_ASSERT_LOG(copy)) copy->setVisible(false);
        return;
    }
    auto* picture = dynamic_cast<ui::ImageView*>(widget_);
    if (auto* existing = dynamic_cast<ui::ImageView*>(copy)) {
        // The tool may have another texture since the copy was made, so the copy takes over the
        // current one each time.
        if (picture) existing->loadTexture(picture->getTextureFile(), picture->getTextureType());
    } else {
        ui::Widget* clone = widget_->clone();
        if (!MX_ASSERT_LOG(clone)) return;
        // The copy is only for show; with touch left on it could take touches meant for the tool.
        clone->setTouchEnabled(false);
        clone->setTag(kHomeCopyTag);
        clone->setName(name);
        if (Node* mark = clone->getChildByName("Image_pass")) mark->setVisible(false);
        parent->addChild(clone);
        copy = clone;
    }
    copy->stopAllActions();
    copy->setPosition(initial_position_);
    // ItemShowAni sets the picture's opacity to 0 before it asks for the copy, so a fresh clone
    // can start out transparent.
    copy->setOpacity(255);
    copy->setLocalZOrder(widget_->getLocalZOrder() - 1);
    copy->setVisible(true);
}

// Picture and armature swap places through the picture's opacity, which leaves its visible flag to
// set_visible.
void GameItemWidget::ItemShowImg() {
    if (widget_) widget_->setOpacity(255);
    if (armature_) armature_->setVisible(false);
    if (HasEvent(ITEM_EVENT_HOME_COPY)) UpdateHomeCopy(false);
    ShowItemShadow();
}

void GameItemWidget::ItemShowAni() {
    if (widget_) widget_->setOpacity(0);
    if (armature_) armature_->setVisible(true);
    if (HasEvent(ITEM_EVENT_HOME_COPY)) UpdateHomeCopy(true);
    ShowItemShadow();
}

// The shadow is a sibling named after the tool plus "_shadow"; a tool without one gives null, and
// showing or hiding it then does nothing.
Node* GameItemWidget::GetItemShow() const {
    if (!widget_ || !widget_->getParent()) return nullptr;
    return widget_->getParent()->getChildByName(widget_->getName() + "_shadow");
}

void GameItemWidget::ShowItemShadow() {
    if (Node* shadow = GetItemShow()) shadow->setVisible(true);
}

void GameItemWidget::HideItemShadow() {
    if (Node* shadow = GetItemShow()) shadow->setVisible(false);
}

void GameItemWidget::ShowItemFulfil() {
    Node* mark = widget_ ? widget_->getChildByName("Image_pass") : nullptr;
    if (!mark) return;
    mark->setVisible(true);
    mark->setScale(pass_scale_);
    MXLayoutLogic::PulseNode(mark, pass_scale_ * 0.5f, pass_scale_, 0.4f, false, true);
}

void GameItemWidget::HideItemFulfil() {
    Node* mark = widget_ ? widget_->getChildByName("Image_pass") : nullptr;
    if (!mark) return;
    // The pulse is stopped before the scale is restored, as a running action would change the
    // scale again.
    mark->stopAllActions();
    mark->setScale(pass_scale_);
    mark->setVisible(false);
}

// Flag and mark are cleared together; clearing the flag alone would leave a mark on an unfulfilled
// tool.
void GameItemWidget::ResetItemFulfil() {
    fulfilled_ = false;
    HideItemFulfil();
}

bool GameItemWidget::MarkShown() const {
    Node* mark = widget_ ? widget_->getChildByName("Image_pass") : nullptr;
    return mark && mark->isVisible();
}

// The mark pulses once when it comes, not on every later check.
void GameItemWidget::SetFulfilled() {
    fulfilled_ = true;
    if (!MarkShown()) ShowItemFulfil();
}

// ---- actions ----------------------------------------------------------------------------------

int GameItemWidget::AniSlot(int slot) const {
    StaticItem* row = static_item();
    if (!row || slot < 0 || slot >= static_cast<int>(row->ani_ids().size())) return 0;
    return row->ani_ids()[slot];
}

const std::string& GameItemWidget::AniName(int slot) const {
    const int id = AniSlot(slot);
    MXAni* ani = id ? MXAniTbl::SharedAniTbl().ani(id) : nullptr;
    return ani ? ani->ani_name() : kNoName;
}

void GameItemWidget::PlaySlotAnimation(int slot) {
    if (armature_) MXLayoutLogic::PlayAnimation(armature_, AniSlot(slot));
}

void GameItemWidget::PlaySlotSound(int slot, bool remember) const {
    StaticItem* row = static_item();
    if (!row || slot < 0 || slot >= static_cast<int>(row->sound_ids().size())) return;
    const int id = row->sound_ids()[slot];
    // An id of 0 or below is an empty slot and stays silent.
    if (id > 0) MXSoundManage::sharedInstance().playSound(id, remember);
}

void GameItemWidget::OnItemTouch(MXLayoutLogic*) {
    returning_ = false;
    if (AniSlot(ITEM_ANI_TOUCH) && armature_) {
        PlaySlotAnimation(ITEM_ANI_TOUCH);
        HideItemShadow();
        ItemShowAni();
    }
    // All monsters in the row are told of the touch, whether or not the tool is near them, because
    // no target has been chosen by position here.
    if (StaticItem* row = static_item())
        for (int cls : row->targets())
            if (cls > 0) SendToMonster(monster_widget(cls - 1), MONSTER_EVENT_TOUCH_HIT);
    ChangeGraphicsBoardDefault();
    // Remembered, so the release's stopSound() ends the loop.
    PlaySlotSound(ITEM_SOUND_TOUCH, true);
}

void GameItemWidget::OnItemTrigger(MXLayoutLogic*) {
    if (AniSlot(ITEM_ANI_TRIGGER) && armature_) {
        const bool playing = armature_->getAnimation()->isPlaying() &&
                             armature_->getAnimation()->getCurrentMovementID() == AniName(ITEM_ANI_TRIGGER);
        // A tool with the plate event lets a trigger animation that is already running go on;
        // others start it again on each trigger.
        if (!(HasEvent(ITEM_EVENT_TAKE_IN_PLATE) && playing)) PlaySlotAnimation(ITEM_ANI_TRIGGER);
        ItemShowAni();
    }
    PlaySlotSound(ITEM_SOUND_TRIGGER, false);
}

void GameItemWidget::OnItemPlay(MXLayoutLogic*) {
    if (AniSlot(ITEM_ANI_PLAY) && armature_) {
        PlaySlotAnimation(ITEM_ANI_PLAY);
        ItemShowAni();
        // The shadow is hidden last because ItemShowAni turns it on.
        HideItemShadow();
    } else {
        // Without a play animation there is no completion to wait for, so the hit starts at once;
        // otherwise AnimationMovementEventListener decides what follows.
        HitStart();
    }
    PlaySlotSound(ITEM_SOUND_PLAY, false);
}

void GameItemWidget::OnItemRelease(MXLayoutLogic*) {
    if (AniSlot(ITEM_ANI_RELEASE) && armature_) {
        PlaySlotAnimation(ITEM_ANI_RELEASE);
        ItemShowAni();
    } else if (AniSlot(ITEM_ANI_TOUCH) && armature_) {
        // Nothing would bring the picture back after the touch animation hid it.
        ItemShowImg();
    }
    // The stop comes before the release sound, which it could otherwise cut off.
    MXSoundManage::sharedInstance().stopSound();
    PlaySlotSound(ITEM_SOUND_RELEASE, false);
}

// Moves the tool on when one of its animations ends or completes a loop. A finished play animation
// normally starts the hit, but two events change this: a drag-target tool hides its target's
// animation, sends its event and hits after the trigger animation instead, and a board-clearing
// tool returns to its picture.
void GameItemWidget::AnimationMovementEventListener(Armature*, MovementEventType type, const std::string& movement) {
    if (type != MovementEventType::COMPLETE && type != MovementEventType::LOOP_COMPLETE) return;
    // An empty slot matches no movement.
    auto is = [&](int slot) { return AniSlot(slot) != 0 && movement == AniName(slot); };
    if (is(ITEM_ANI_PLAY)) {
        if (HasEvent(ITEM_EVENT_GO_DRAG_TARGET)) {
            if (GameMonsterWidget* monster = target_ >= 0 ? monster_widget(target_) : nullptr)
                monster->SetAniVisible(false);
            MXGameMenu::SendItemEvent(ITEM_EVENT_GO_DRAG_TARGET);
        } else if (HasEvent(ITEM_EVENT_CLEAR_BOARDS)) {
            ItemShowImg();
            // Ends the return that ClearOverlayGraphics began before starting this animation.
            returning_ = false;
        } else {
            HitStart();
        }
    } else if (is(ITEM_ANI_TRIGGER)) {
        if (HasEvent(ITEM_EVENT_GO_DRAG_TARGET)) {
            HitStart();
        } else if (HasEvent(ITEM_EVENT_SHAKE)) {
            // A shaking tool hides the target's picture once its trigger animation is through.
            if (ui::Widget* picture = target_ >= 0 ? monster_ui(target_) : nullptr) picture->setVisible(false);
        }
    } else if (is(ITEM_ANI_RELEASE)) {
        ItemShowImg();
    }
}

// ---- targets ----------------------------------------------------------------------------------

GameMonsterWidget* GameItemWidget::monster_widget(int monster) {
    MXGameContent* content = Content();
    return content ? content->monster(monster) : nullptr;
}

ui::Widget* GameItemWidget::monster_ui(int monster) {
    GameMonsterWidget* widget = monster_widget(monster);
    return widget ? widget->ui_widget() : nullptr;
}

// Takes a position in the row's target list, not a monster number. With targets {3, 0, 7}, index 2
// gives monster 6 and index 1 gives null.
GameMonsterWidget* GameItemWidget::monster_widget_at(int index) const {
    StaticItem* row = static_item();
    if (!row || index < 0 || index >= row->target_size()) return nullptr;
    const int cls = row->targets()[index];
    return cls > 0 ? monster_widget(cls - 1) : nullptr;
}

// Rebuilds the target map from the row, mapping each zero-based monster number to its picture, and
// registers this tool with each monster. A target that has no widget or picture is logged and left
// out, so the remaining ones still work.
void GameItemWidget::InitTriggerTarget() {
    trigger_targets_.clear();
    StaticItem* row = static_item();
    if (!row) return;
    for (int cls : row->targets()) {
        if (cls <= 0) continue;
        // The upper bound is checked before the lookup, so a number beyond MONSTER_COUNT is not
        // passed on as an index.
        GameMonsterWidget* monster = cls <= MONSTER_COUNT ? monster_widget(cls - 1) : nullptr;
        if (!monster || !monster->ui_widget()) {
            engine::Log::error(kMissingTargetLine, item_type_, cls);
            continue;
        }
        trigger_targets_[cls - 1] = monster->ui_widget();
        monster->AddContactItem(item_type_);
    }
}

void GameItemWidget::add_trigger_target(int monster, ui::Widget* picture) { trigger_targets_[monster] = picture; }

// Puts the monster's current picture into the map, which also brings back an entry taken out by
// RemoveTrigger. Monsters that the row does not list are ignored.
void GameItemWidget::ResetTriggerTarget(int monster) {
    StaticItem* row = static_item();
    if (!row || row->target_index(monster + 1) < 0) return;
    if (GameMonsterWidget* widget = monster_widget(monster)) trigger_targets_[monster] = widget->ui_widget();
}

void GameItemWidget::RemoveTrigger(int monster) {
    auto it = trigger_targets_.find(monster);
    if (it == trigger_targets_.end()) return;
    GameMonsterWidget* widget = monster_widget(monster);
    // The entry goes only when the monster reports its triggers done; until then it can still be
    // hit.
    if (widget && widget->monster_info() && widget->monster_info()->IsTriggerDone()) trigger_targets_.erase(it);
}

// ---- hits -------------------------------------------------------------------------------------

Rect GameItemWidget::TriggerRect() const {
    StaticItem* row = static_item();
    if (!widget_ || !row) return Rect();
    const Vec2 origin = widget_->convertToWorldSpace(Vec2(0, 0));
    const float sx = widget_->getScaleX(), sy = widget_->getScaleY();
    const Rect& t = row->trigger();
    return Rect(origin.x + t.origin.x * sx, origin.y + t.origin.y * sy, t.size.width * sx, t.size.height * sy);
}

int GameItemWidget::MonsterState(int monster) {
    GameMonsterWidget* widget = monster_widget(monster);
    return widget ? widget->current_state_id() : MONSTER_STATE_NONE;
}

Rect GameItemWidget::MonsterRect(int, ui::Widget* picture, bool upper_half) {
    Rect box = WorldBox(picture);
    if (upper_half) {
        // World y grows upwards, so the upper half starts at the middle: y 100 with height 200
        // becomes y 200 with height 100.
        box.origin.y += box.size.height / 2;
        box.size.height /= 2;
    }
    return box;
}

bool GameItemWidget::CheckBlocked() const {
    if (!HasEvent(ITEM_EVENT_BLOCKED_BY_MONSTER)) return false;
    // static_item() is not null here, because HasEvent is true only when there is a row.
    const int cls = static_item()->GetEventParm(ITEM_EVENT_BLOCKED_BY_MONSTER, PARM_INDEX_1);
    GameMonsterWidget* monster = cls > 0 ? monster_widget(cls - 1) : nullptr;
    return monster && monster->IsMonsterActive();
}

// Returns the first overlapping monster in map order, or -1 when none overlaps or the tool is
// blocked. With set_target the result is stored even when it is -1, so an old target is forgotten.
int GameItemWidget::CheckTrigger(bool set_target) {
    int found = -1;
    if (!CheckBlocked() && widget_) {
        const Rect trigger = TriggerRect();
        for (const auto& [id, picture] : trigger_targets_) {
            GameMonsterWidget* monster = monster_widget(id);
            // Monsters that this tool makes appear are not hit targets; CheckAppearMonster deals
            // with appearing.
            if (!monster || !picture || monster->IsItemAppearMonster(cls_id()) || !monster->IsMonsterActive()) continue;
            if (MonsterRect(id, picture, id == kHalfHitMonster).intersectsRect(trigger)) {
                found = id;
                break;
            }
        }
    }
    if (set_target) target_ = found;
    return found;
}

// Makes monsters under the trigger appear. For a tool without the contact event the scan goes on,
// so one call can bring out several; with that event the first one ends the tool's use, sends it
// home, counts it as used and hands control back.
void GameItemWidget::CheckAppearMonster() {
    if (CheckBlocked() || !widget_) return;
    const Rect trigger = TriggerRect();
    // A snapshot: appearing monsters reset the tools' target maps.
    scan_.clear();
    for (const auto& entry : trigger_targets_) scan_.push_back(entry.first);
    for (int id : scan_) {
        // OnAppear for an earlier monster may have changed the map, so each id is looked up again
        // before its picture is used.
        auto it = trigger_targets_.find(id);
        if (it == trigger_targets_.end() || !it->second) continue;
        GameMonsterWidget* monster = monster_widget(id);
        if (!monster || !monster->IsMonsterCanAppear()) continue;
        if (!MonsterRect(id, it->second, id == kHalfAppearMonster).intersectsRect(trigger)) continue;
        if (!monster->OnAppear(item_type_)) continue;
        if (!HasEvent(ITEM_EVENT_APPEAR_BY_CONTACT)) continue;
        MXGameMenu* menu = Menu();
        GoInitialPos();
        if (menu) menu->item_used_get_star();
        if (item_info_) item_info_->use();
        // The progress check comes after use(), so it can see this tool as used.
        if (menu) menu->CheckCurProgressIndex();
        if (HasEvent(ITEM_EVENT_DISAPPEAR_AFTER_APPEAR)) {
            set_visible(false);
            // No release follows: its looping touch sound must stop here.
            MXSoundManage::sharedInstance().stopSound();
            if (menu) menu->set_select_item(-1);
        } else if (menu) {
            menu->item_touch_end_complete();
        }
        // This acts on target_ as last stored by CheckTrigger, not on the monster that has just
        // appeared.
        HitEnd();
        MXGameMenu::SendItemEvent(ITEM_EVENT_GO_CONTROL);
        return;
    }
}

void GameItemWidget::HitStart() {
    if (target_ < 0) return;
    GameMonsterWidget* monster = monster_widget(target_);
    // When the monster is gone or does not take the hit, control is handed back here at once. With
    // no target at all nothing is sent.
    if (!monster || !monster->OnHit(item_type_)) MXGameMenu::SendItemEvent(ITEM_EVENT_GO_CONTROL);
}

void GameItemWidget::HitEnd() {
    if (target_ < 0) return;
    if (GameMonsterWidget* monster = monster_widget(target_)) monster->ItemHitOnStop();
}

void GameItemWidget::TriggerEnd() {
    StaticItem* row = static_item();
    if (!row) return;
    // Goes through the row and not trigger_targets_, so monsters already removed from the map are
    // told as well.
    for (int cls : row->targets())
        if (cls > 0)
            if (GameMonsterWidget* monster = monster_widget(cls - 1)) monster->OnTriggerEndEvent();
}

// A listed monster that cannot be found counts as not done, while a row with no real targets
// counts as complete.
bool GameItemWidget::IsClearMonsterComplete() const {
    StaticItem* row = static_item();
    if (!row) return false;
    for (int cls : row->targets()) {
        if (cls <= 0) continue;
        GameMonsterWidget* monster = monster_widget(cls - 1);
        if (!monster || !monster->monster_info() || !monster->monster_info()->IsTriggerDone()) return false;
    }
    return true;
}

void GameItemWidget::EffectTargetsTips() {
    for (const auto& [id, picture] : trigger_targets_) {
        GameMonsterWidget* monster = monster_widget(id);
        if (!monster || monster->IsItemAppearMonster(cls_id()) || !monster->IsMonsterActive()) continue;
        // Blinks whichever is on show: the armature if it is visible, otherwise the picture.
        Node* node = monster->armature() && monster->armature()->isVisible() ? static_cast<Node*>(monster->armature())
                                                                             : static_cast<Node*>(picture);
        if (!node) continue;
        MXLayoutLogic::FadeFromTo(node, 255, 50, false, 2, 0.24f, true);
        // The reference keeps the node alive until the delayed call has used it, even if it leaves
        // the scene before then.
        RefPtr<Node> keep(node);
        RunLater(kBlinkBack, [keep] { keep->setOpacity(255); });
    }
}

// ---- painting and dressing: GameItemPainter, GameItemDresser -------------------------------

bool GameItemWidget::IsGraphicsBoardFulfil() const {
    // The flag is shared with the other rules, so it speaks for a board only when the tool has a
    // painting event.
    return (HasEvent(ITEM_EVENT_PAINT) || HasEvent(ITEM_EVENT_BOARDS)) && fulfilled_;
}

// ---- fulfilment -------------------------------------------------------------------------------

bool GameItemWidget::IsItemUsed() const { return item_info_ && item_info_->used(); }

void GameItemWidget::ResetItemUsed() {
    if (item_info_) item_info_->reset_used();
}

// Applies the tool's rule from its ToolRow and returns the resulting flag; a tool without a row
// just reports the flag it has. Most rules can only set the flag, so a condition that no longer
// holds does not take the mark away.
bool GameItemWidget::CheckItemFulfil() {
    const ToolRow* row = GameToolRow(item_type_);
    if (!row) return fulfilled_;
    MXGameMenu* menu = Menu();
    auto clear_tools = [&] {
        for (int type : row->tools)
            if (GameItemWidget* tool = menu ? menu->item(type) : nullptr) tool->ResetItemFulfil();
    };
    auto in = [row](int monster) { return InMonsterStates(MonsterState(monster), row->states); };
    // With an empty monster list this is true, while any_in is false.
    auto all_in = [&] { return std::all_of(row->monsters.begin(), row->monsters.end(), in); };
    auto any_in = [&] { return std::any_of(row->monsters.begin(), row->monsters.end(), in); };
    switch (row->fulfil) {
        case FulfilRule::Unchanged: break;
        case FulfilRule::Used:
            if (IsItemUsed()) SetFulfilled();
            break;
        case FulfilRule::Board:
            // TouchDrawEnd has already set the flag; SetFulfilled adds the mark that the painter
            // does not show.
            if (IsGraphicsBoardFulfil()) SetFulfilled();
            break;
        case FulfilRule::BoardClearsOthers:
            if (IsGraphicsBoardFulfil()) {
                // The others are cleared first, so this tool still ends up fulfilled if its own
                // type is in the list.
                clear_tools();
                SetFulfilled();
            } else {
                ResetItemFulfil();
            }
            break;
        case FulfilRule::BoardAndAllMonsters:
            if (IsGraphicsBoardFulfil() && all_in()) SetFulfilled();
            break;
        case FulfilRule::AnyMonster:
            if (any_in()) SetFulfilled();
            break;
        case FulfilRule::UsedAndAllMonsters:
            if (IsItemUsed() && all_in()) SetFulfilled();
            break;
        case FulfilRule::TargetsCleared:
            if (IsClearMonsterComplete()) SetFulfilled();
            break;
        // Counts the monsters that are in one of the row's states. With a count of 3: none resets
        // this tool only, two reset it and clear the listed tools, and three clear the listed
        // tools and then fulfil this one.
        case FulfilRule::CountOut: {
            const int n = static_cast<int>(std::count_if(row->monsters.begin(), row->monsters.end(), in));
            if (n < row->count) ResetItemFulfil();
            if (n >= 1) clear_tools();
            if (n >= row->count) SetFulfilled();
            break;
        }
        // Gives this tool no mark of its own; it clears the listed tools and makes the listed
        // monsters forget their fulfilled boards.
        case FulfilRule::ClearsOthers:
            clear_tools();
            for (int monster : row->monsters)
                if (GameMonsterWidget* m = monster_widget(monster)) m->ResetGraphicsBoardFulfilRecord();
            break;
    }
    return fulfilled_;
}
