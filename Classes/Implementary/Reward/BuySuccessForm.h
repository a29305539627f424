// BuySuccessForm (layout 18): the reward overlay every reward in the game shows. A dimmed
// screen, a slowly turning light, two bursts of sparkles, the reward picture and, for coins, the
// amount rising in "+%d". It stays until the player touches the dimmed screen, which runs the
// caller's close callback once.
//
// Each createIcon adds an overlay of its own on top of any still showing (two videos completed
// in a row show two); the layout's panel hides when the last one is touched away, so every
// overlay's close callback runs.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXMenu/MXMenuPeers.h"

namespace engine {
namespace ui {
class Layout;
}
}  // namespace engine

class BuySuccessForm : public MXLayoutLogic, public MXRewardPopupApi {
public:
    static constexpr const char* kLightPicture = "ui/libao/tankuang/ani_common_light.png";
    static constexpr const char* kUnlockParticle = "ui/libao/tankuang/effect_jiesuo.plist";
    static constexpr const char* kStarParticle = "ui/libao/tankuang/effect_huodedaoju_star2.plist";
    static constexpr const char* kAmountFont = "fonts/handsean.TTF";
    static constexpr const char* kOverlayName = "Panel_overlay";
    static constexpr const char* kAmountName = "Text_amount";
    static constexpr int kDimOpacity = 150;
    static constexpr float kLightTurn = 2.0f;  // seconds a turn
    static constexpr float kAmountSize = 50;
    static constexpr float kAmountRise = 200;
    static constexpr float kAmountRiseTime = 1.5f;
    static constexpr int kParticleZ = 10;
    static constexpr int kAmountZ = 99;

    explicit BuySuccessForm(ELayoutId id) : MXLayoutLogic(id) {}
    // The light and the particles' pictures decode ahead, so the pop-up's first frame only
    // uploads them.
    static void PreloadPictures();

    void InitView(engine::Node* root) override;
    // Hides the panel and drops overlays a world switch left behind (without their callbacks).
    void RefreshData() override;

    // Shows the panel and a new overlay; `kind` 0 a picture file, 1 an atlas frame; `number` 0
    // shows no amount. Returns 0.
    int createIcon(const std::string& picture, int kind, float scale, std::function<void()> on_close,
                   int number) override;
    void init(const std::string& picture, int kind, float scale, std::function<void()> on_close, int number);

    int getNumber() const { return number_; }
    void setNumber(int number) { number_ = number; }
    engine::ui::Layout* root_panel() const { return root_panel_; }
    // Overlays on the panel now.
    int overlay_count() const;
    bool CloseTopReward() override;

private:
    // Builds the overlay of the values init stored.
    void createUI();
    void CloseOverlay(engine::ui::Layout* overlay, const std::function<void()>& on_close);

    std::string picture_;
    int kind_ = 0;
    float scale_ = 1.0f;
    std::function<void()> on_close_;
    int number_ = 0;
    engine::ui::Layout* root_panel_ = nullptr;
    // The overlays showing, oldest first, each with its close callback.
    std::vector<std::pair<engine::RefPtr<engine::ui::Layout>, std::function<void()>>> shown_;
};
