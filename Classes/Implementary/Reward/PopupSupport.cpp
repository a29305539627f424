/*
 * Prepares the panel and board of a pop-up and gives its buttons their press and release
 * behaviour.
 */
#include "Implementary/Reward/PopupSupport.h"

#include "MXScene/FitResolution.h"
#include "MXScene/GameObject.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXSound/MXSoundManage.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"

namespace popup_support {

engine::ui::Layout* SetUpPanel(engine::Node* root, GameObject& centre) {
    auto* panel = MXLayoutLogic::GetChild<engine::ui::Layout>(root, "Panel_Game");
    if (!panel) return nullptr;
    panel->setContentSize(root->getContentSize());
    engine::ui::Widget* board = engine::ui::Helper::seekWidgetByName(panel, "Img_Center");
    // A missing board is only logged: the panel is still returned, and `centre` is left as it was.
    if (MX_ASSERT_LOG(board)) {
        FitResolution::SharedFitResolution().FitNodeRelativeEditor(board, FitResolution::FIT_CENTER,
                                                                   FitResolution::FIT_CENTER);
        centre.InitObj(board, true);
    }
    panel->setVisible(false);
    return panel;
}

// A null widget is ignored. `before` may be empty, but `on_release` is called unchecked and must
// hold a function. `before` runs ahead of the squash so that it can reset the widget's pose first.
// Other touch events, such as a cancelled touch, do nothing.
void OnPressRelease(engine::ui::Widget* widget, std::function<void()> before, std::function<void()> on_release) {
    if (!widget) return;
    widget->addTouchEventListener([before, on_release](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::BEGAN) {
            if (before) before();
            MXLayoutLogic::ButtonAction(static_cast<engine::Node*>(sender));
            MXSoundManage::sharedInstance().playSound(AUDIO_CLICK, false);
        } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
            on_release();
        }
    });
}

}  // namespace popup_support
