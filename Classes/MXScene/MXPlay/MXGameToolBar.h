// MXGameToolBar: the tool bar of the play screen's menu (layout 7) and the tools on it.
//
// It finds the menu's panels, binds the 63 tools (GameItemWidget) to their pictures (where
// each lies comes from GameToolTable), shows and hides the bars of the rooms, runs the variant
// sub-menu of a tool with its coin locks and the coin-price dialog (layout 13), and resets the
// tools when a game or a room starts. It holds no touch logic (MXGameItemMachine) and no step
// logic (MXGameProgress); MXGameMenu owns it and forwards the menu's names to it.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Armature;
class Node;
class Ref;
namespace ui {
class CheckBox;
class ImageView;
class Layout;
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

class GameItemWidget;
class MXGameMenu;

class MXGameToolBar {
public:
    static constexpr int kSubMenuGap = 25;
    static constexpr float kPageMargin = 64;        // past a tool's half width at a page's edge
    static constexpr float kSubMenuEdgeShift = 40;  // the sub-menu's move right, up to a 3:4 screen
    static constexpr float kBarCap = 48;            // the bar picture's round edges (nine slices)
    static constexpr float kFade = 0.2f;
    static constexpr const char* kLockPicture = "libao/common_ui/suo_xx.png";
    // The placement effect: built twice here, played by the item machine where a tool lands.
    static constexpr int kPlacementAni = 5;

    explicit MXGameToolBar(MXGameMenu& menu);
    ~MXGameToolBar();

    // Finds the panels under the menu's root, fits them to the screen and binds the tools.
    void Build(engine::ui::Layout* root);
    // Lets go of the tools (the layout is going).
    void Clear();

    // The tool of that type; null (asserted) outside 0-62.
    GameItemWidget* item(int type) const;
    const std::vector<engine::RefPtr<GameItemWidget>>& items() const { return items_; }
    engine::ui::Layout* root() const { return root_; }
    engine::ui::Layout* item_menu() const { return item_menu_; }
    engine::ui::Layout* menu_bg() const { return menu_bg_; }
    engine::ui::Layout* spa_items() const { return spa_items_; }
    engine::ui::Layout* makeover_items() const { return makeover_items_; }
    engine::ui::Layout* dressup_items() const { return dressup_items_; }
    engine::ui::CheckBox* dot_template() const { return dot_template_; }
    // How far apart the pages of the bars lie: kPageWidth, or more on wide screens (FitLayout).
    float page_width() const { return page_width_; }
    engine::ui::Layout* dots_panel() const { return dots_panel_; }
    engine::ui::Layout* sub_menu() const { return sub_menu_; }
    engine::ui::ScrollView* sub_menu_list() const { return sub_menu_list_; }
    engine::Armature* effect_armature() const { return effect_armature_; }
    engine::Armature* effect_armature2() const { return effect_armature2_; }

    // ---- visibility (each hide also puts the opacity back to 255) ---------------------------
    void ShowItemMenu();
    void HideItemMenu();
    void ShowSpaMakeoverMenuBg();
    void HideSpaMakeoverMenuBg();
    void ShowSpaItems();
    void HideSpaItems();
    void ShowMakeoverItems();
    void HideMakeoverItems();
    void ShowDressupItems();
    void HideDressupItems();
    void ShowDots();
    void HideDots();
    void HideMakeoverClearItem();
    void FadeInSpaMenu();
    void FadeInMakeoverMenu();
    void FadeInDressupMenu();
    void FadeOutSpaMenu();
    void FadeOutMakeoverMenu();
    void FadeOutDressupMenu();
    void LockMenu();
    void UnlockMenu();

    // ---- sub-menu ----------------------------------------------------------------------------
    void ShowItemSubMenu();
    void HideItemSubMenu();
    // Hidden and emptied, its list back at its top with no scroll under way: a room entry's
    // sub-menu opens as on the first entry, not scrolling back from where an earlier room left it.
    void ResetItemSubMenu();
    void FadeInSubMenu();
    void FadeOutSubMenu();
    bool IsSubMenuShown() const;
    void OnSelectItem(int type);
    void RefreshSubMenu(const std::vector<int>& icons);
    // The pictures the first cells put on the princess (or her boards) decode on the picture
    // decoder while the child looks at the list, so a pick only uploads.
    void PreloadVariantPictures(const std::vector<int>& icons);
    static constexpr size_t kPreloadedVariants = 4;
    engine::ui::Widget* GetCurSubItem(int index) const;
    void submenuItemTouchCallback(engine::Ref* cell, int type);
    void HandleUnlock_cost(int res_id);
    void HandleUnlockComplete();

    // ---- resets ------------------------------------------------------------------------------
    void GameReset();
    void ResetSpaItems();
    void ResetMakeoverItems();
    void ResetDressupItems();
    void RefreshDefaultItemChange();
    void RefreshDefaultDress();

    // Another design size was adopted at a world switch (`old_design` the one before).
    void Refit(const engine::Size& old_design);

    // ---- asked by monsters -------------------------------------------------------------------
    void ResetItemTrigger(int monster);
    void RemoveItemTrigger(int monster);

private:
    void BindTools();
    void FitLayout();
    // The bar's background drawn the screen's width and down to its bottom edge, never stretched.
    void FitBarBackground();
    // Spreads the pages of a bar, lying `step` apart (kPageWidth in the file), page_width_ apart.
    void SpreadPages(engine::ui::Layout* bar, float step);
    static float PageWidthFor(float design_width);
    static float SubMenuGapFor(float design_width);
    void ResetTools(int first, int last);
    // A paged bar back to its first page (its slide stopped), with tools first..last reset.
    void ResetPagedItems(engine::ui::Layout* bar, int page_action_tag, int first, int last);
    void FadeInPanel(engine::Node* panel, std::function<void()> then);
    void FadeOutPanel(engine::Node* panel, std::function<void()> then);

    MXGameMenu& menu_;
    float page_width_ = 768;
    engine::Size bar_art_;  // the bar picture's own size (FitBarBackground)
    engine::ui::Layout* root_ = nullptr;
    engine::ui::Layout* item_menu_ = nullptr;
    engine::ui::Layout* menu_bg_ = nullptr;
    engine::ui::ImageView* menu_bg_image_ = nullptr;
    engine::ui::Layout* spa_items_ = nullptr;
    engine::ui::Layout* makeover_items_ = nullptr;
    engine::ui::ImageView* dressup_bg_image_ = nullptr;
    engine::ui::Layout* dressup_items_ = nullptr;
    engine::ui::CheckBox* dot_template_ = nullptr;
    engine::ui::Layout* dots_panel_ = nullptr;
    engine::ui::Layout* sub_menu_ = nullptr;
    engine::ui::ScrollView* sub_menu_list_ = nullptr;
    engine::Size sub_menu_inner_size_;  // the empty list's, as the layout gives it
    engine::ui::ImageView* sub_item_template_ = nullptr;
    std::vector<engine::RefPtr<GameItemWidget>> items_;
    engine::Armature* effect_armature_ = nullptr;
    engine::Armature* effect_armature2_ = nullptr;
    // The sub-menu's scroll position while the price dialog shows.
    engine::Vec2 unlock_scroll_position_;
};
