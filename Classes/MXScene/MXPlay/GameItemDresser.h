// GameItemDresser: the dressing and re-skinning side of a tool. A garment or accessory shows a
// variant on the monsters it targets (events 9/10 to them); a bottle (63) shows and re-skins the
// tools it lists one after another; a palette (62) re-skins and re-colours the tool it serves.
// GameItemWidget owns one and forwards its dressing calls here.
#pragma once

class GameItemWidget;
class GameMonsterWidget;

class GameItemDresser {
public:
    explicit GameItemDresser(GameItemWidget& item) : item_(item) {}
    GameItemDresser(const GameItemDresser&) = delete;
    GameItemDresser& operator=(const GameItemDresser&) = delete;

    void DressUp(int variant);
    void DressDown();
    void DressupDefault();
    void UpdateGameResID(GameMonsterWidget* monster, int variant);
    void ChangeItem();
    void ChangeItem(int variant);
    void ChangeItemDefault();
    void RefreshAniSkin(int game_res);
    void AniSkinChange();

private:
    GameItemWidget& item_;
};
