/*
 * Carries an item's chosen variant over to what it affects: the monsters it targets, other tools
 * in the game menu, and its own picture and armature. The static item's event rows decide what
 * applies, and a method whose event is absent returns without effect. The Default methods read the
 * starting variant and pass it to DressUp, DressDown or ChangeItem, and both forms of ChangeItem
 * end in RefreshAniSkin on another tool. Numbers of monsters and tools in the rows count from 1,
 * with 0 for none, so they are lowered by one before a lookup.
 */
#include "MXScene/MXPlay/GameItemDresser.h"

#include <algorithm>

#include "MXAssert.h"
#include "MXData/MXFsmEventIds.h"
#include "MXData/MXItemInfo.h"
#include "MXData/MXMonsterInfo.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXData/MXStaticResTbl.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "MXScene/MXPlay/GameToolTable.h"
#include "MXScene/MXPlay/MXGameMenu.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {
// Seconds after a tool's own start in ChangeItem; kReskinPace is the gap between the starts of two
// tools.
constexpr float kReskinAt = 0.38f, kReskinHomeAt = 0.51f, kReskinPace = 0.2f;

// The game resource of an icon: "Map"[k] of icon `icon_id` (-1 when absent).
int IconMap(int icon_id, size_t k) {
    StaticRes* icon = MXStaticResTbl::SharedStaticResTbl().static_icon_res(icon_id);
    // An icon with two map entries answers for k 0 and 1; a larger k is logged and gives -1, like
    // a missing icon.
    if (!MX_ASSERT_LOG(icon) || !MX_ASSERT_LOG(icon->map().size() > k)) return -1;
    return icon->map()[k];
}

// A centred sprite of the picture a widget shows (file or atlas frame).
Sprite* SpriteOfPicture(const ui::ImageView* image) {
    if (!image || image->getTextureFile().empty()) return nullptr;
    // For PLIST the stored name is a frame inside an atlas, not a file on its own, so the sprite
    // has to be made from the frame.
    Sprite* sprite = image->getTextureType() == ui::Widget::TextureResType::PLIST
                         ? Sprite::createWithSpriteFrameName(image->getTextureFile())
                         : Sprite::create(image->getTextureFile());
    if (sprite) {
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setPosition(Vec2(0, 0));
    }
    return sprite;
}

void PutOnBone(Armature* armature, const char* bone_name, Sprite* sprite) {
    if (!MX_ASSERT_LOG(armature)) return;
    Bone* bone = armature->getBone(bone_name);
    if (!MX_ASSERT_LOG(bone) || !MX_ASSERT_LOG(sprite)) return;
    // Both calls use index 0, so the sprite just added is the display the bone shows.
    bone->addDisplay(sprite, 0);
    bone->changeDisplayWithIndex(0);
}
}  // namespace

void GameItemDresser::UpdateGameResID(GameMonsterWidget* monster, int variant) {
    StaticItem* row = item_.static_item();
    if (!row || !monster || !monster->monster_info()) return;
    const int res = IconMap(row->icon_res_id(variant), 0);
    // A negative result means the icon could not be resolved, and the monster keeps the resource
    // it had.
    if (res >= 0) monster->monster_info()->set_res_id(res);
}

void GameItemDresser::DressUp(int variant) {
    StaticItem* row = item_.static_item();
    if (variant == -1 || !row || !item_.item_info_) return;
    if (!MX_ASSERT_LOG(row->icon_res_id(variant) > 0)) return;
    item_.item_info_->set_icon_index(variant);
    for (int cls : row->targets()) {
        // Target 3 is monster widget 2. A target of 0 gives null, which is logged and skipped
        // while the other targets are still dressed.
        GameMonsterWidget* monster = cls > 0 ? GameItemWidget::monster_widget(cls - 1) : nullptr;
        if (!MX_ASSERT_LOG(monster)) continue;
        UpdateGameResID(monster, variant);
        monster->monster_dressup();
    }
}

void GameItemDresser::DressDown() {
    StaticItem* row = item_.static_item();
    if (!row || !item_.item_info_) return;
    for (int cls : row->targets()) {
        GameMonsterWidget* monster = cls > 0 ? GameItemWidget::monster_widget(cls - 1) : nullptr;
        item_.item_info_->set_icon_index(-1);
        if (!MX_ASSERT_LOG(monster)) continue;
        // The resource is cleared before monster_dressdown is called, the same order as in
        // DressUp: id first, then the widget.
        if (monster->monster_info()) monster->monster_info()->set_res_id(-1);
        monster->monster_dressdown();
    }
}

void GameItemDresser::DressupDefault() {
    if (!item_.HasEvent(ITEM_EVENT_DEFAULT_VARIANT) || !item_.item_info_) return;
    const int variant = item_.static_item()->GetEventParm(ITEM_EVENT_DEFAULT_VARIANT, PARM_INDEX_1);
    // Here -1 is a valid default meaning that nothing is worn at the start, so the targets are
    // undressed.
    if (variant == -1) {
        DressDown();
        item_.item_info_->set_default_dressed(false);
    } else {
        DressUp(variant);
        item_.item_info_->set_default_dressed(true);
    }
}

void GameItemDresser::ChangeItem() {
    if (!item_.HasEvent(ITEM_EVENT_SHOW_AND_RESKIN)) return;
    MXGameMenu* menu = GameItemWidget::Menu();
    if (!menu) return;
    // The index is the distance from black, so black gives 0. This relies on the mascara types
    // being consecutive.
    if (item_.item_type_ >= ITEM_MASCARA_BLACK && item_.item_type_ <= ITEM_MASCARA_PINK)
        menu->set_change_index(item_.item_type_ - ITEM_MASCARA_BLACK);
    float d = 0;
    for (const auto& row : item_.Rows(ITEM_EVENT_SHOW_AND_RESKIN)) {
        // row[1] is the tool's number and row[2] an optional skin, 0 leaving the skin alone. A
        // skipped row does not advance d, so it leaves no gap in the sequence.
        if (row.size() < 2 || row[1] <= 0) continue;
        GameItemWidget* tool = menu->item(row[1] - 1);
        if (!tool || !tool->widget()) continue;
        const int skin = row.size() > 2 ? row[2] : 0;
        // The timers below fire after this method has returned; the two RefPtrs keep tool and menu
        // alive until then.
        RefPtr<GameItemWidget> keep(tool);
        RefPtr<MXGameMenu> keep_menu(menu);
        tool->set_visible(true);
        tool->ItemShowImg();
        MXLayoutLogic::NodeRotate3D(tool->widget(), 0.5f, 1, d);
        auto hide_mark = [keep] { keep->HideItemFulfil(); };
        if (d <= 0)
            hide_mark();
        else
            item_.RunLater(d, hide_mark);
        // With three tools the starts are 0, 0.2 and 0.4 s; the second one changes skin at 0.58 s
        // and goes home at 0.71 s.
        item_.RunLater(d + kReskinAt, [keep, skin] {
            if (skin > 0) keep->RefreshAniSkin(skin);
        });
        item_.RunLater(d + kReskinHomeAt, [keep, keep_menu] {
            // A wand the child already holds stays in the hand.
            const bool held = keep_menu->current_item() == keep.get() && keep_menu->select_item() == keep->item_type();
            if (!held) keep->GoInitialPos();
            if (keep->widget()) keep->widget()->setRotation3D(Vec3(0, 0, 0));
            // The mark was hidden when the tool's turn began, so a fulfilled tool gets it back
            // here unless it is already showing.
            if (keep->CheckItemFulfil() && !keep->MarkShown()) keep->ShowItemFulfil();
        });
        d += kReskinPace;
    }
}

void GameItemDresser::ChangeItem(int variant) {
    StaticItem* row = item_.static_item();
    if (!item_.HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM) || variant < 0) return;
    MXGameMenu* menu = GameItemWidget::Menu();
    const int cls = row->GetEventParm(ITEM_EVENT_SUBMENU_CHANGE_ITEM, PARM_INDEX_1);
    GameItemWidget* tool = menu && cls > 0 ? menu->item(cls - 1) : nullptr;
    if (!MX_ASSERT_LOG(tool)) return;
    StaticRes* icon = MXStaticResTbl::SharedStaticResTbl().static_icon_res(row->icon_res_id(variant));
    // Both entries are needed: the second is the tool's skin, the first goes to its target
    // graphics board.
    if (!MX_ASSERT_LOG(icon) || !MX_ASSERT_LOG(icon->map().size() >= 2)) return;
    tool->RefreshAniSkin(icon->map()[1]);
    tool->ChangeTargetGraphicsBoard(icon->map()[0]);
}

void GameItemDresser::ChangeItemDefault() {
    // The submenu event takes precedence: an item that also has the reskin events runs only this
    // branch.
    if (item_.HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM)) {
        // A palette always has a colour: a default of "none" counts as the first.
        const int variant = std::max(0, item_.static_item()->GetEventParm(ITEM_EVENT_DEFAULT_VARIANT, PARM_INDEX_1));
        ChangeItem(variant);
    } else if (item_.HasEvent(ITEM_EVENT_SHOW_AND_RESKIN) && item_.HasEvent(ITEM_EVENT_DEFAULT_RESKIN)) {
        ChangeItem();
    }
}

void GameItemDresser::RefreshAniSkin(int game_res) {
    StaticRes* res = MXStaticResTbl::SharedStaticResTbl().static_game_res(game_res);
    auto* picture = dynamic_cast<ui::ImageView*>(item_.widget_);
    if (!MX_ASSERT_LOG(res) || !MX_ASSERT_LOG(picture)) return;
    // The picture is loaded first because SpriteOfPicture copies whatever it shows; the other way
    // round the bone would get the old skin.
    picture->loadTexture(res->res(), res->texture_res_type());
    const ToolRow* row = GameToolRow(item_.item_type_);
    const char* bone = row ? row->skin_bone : nullptr;
    // A tool without a skin bone, or an item without an armature, changes its flat picture only.
    if (!bone || !item_.armature_) return;
    PutOnBone(item_.armature_, bone, SpriteOfPicture(picture));
    if (Bone* b = item_.armature_->getBone(bone))
        if (Node* display = b->getDisplay()) display->setAnchorPoint(Vec2(0.5f, 0.5f));
}

void GameItemDresser::AniSkinChange() {
    // The look travels the other way here, from the target monster's picture onto the item's own
    // armature. With a negative target_ there is no picture, and the bone stays as it is.
    auto* picture = dynamic_cast<ui::ImageView*>(item_.target_ >= 0 ? GameItemWidget::monster_ui(item_.target_) : nullptr);
    if (!MX_ASSERT_LOG(picture)) return;
    PutOnBone(item_.armature_, "Layer30", SpriteOfPicture(picture));
}
