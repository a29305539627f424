// Small steps the menu screens share: fitting a panel that may be missing, showing, the click
// effect and touch handlers that react to one kind of event.
#pragma once

#include <functional>

#include "MXData/MXDataEnums.h"
#include "MXScene/FitResolution.h"
#include "MXSound/MXSoundManage.h"
#include "engine/ui/Widget.h"

namespace menu_support {

// Missing widgets were asserted when they were looked up; nothing more to say here.
inline void Fit(engine::Node* node, FitResolution::FitType h, FitResolution::FitType v) {
    if (node) FitResolution::SharedFitResolution().FitNodeRelativeEditor(node, h, v);
}

inline void Show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

inline void ShowOpaque(engine::Node* node) {
    if (!node) return;
    node->setVisible(true);
    node->setOpacity(255);
}

inline void Play(int audio_id) { MXSoundManage::sharedInstance().playSound(audio_id, false); }
inline void Click() { Play(AUDIO_CLICK); }

// A release on the widget (a press with `on_press`) runs `fn` with the widget as the sender;
// the other touch events are ignored.
inline void OnTouch(engine::ui::Widget* widget, bool on_press, std::function<void(engine::Ref*)> fn) {
    if (!widget) return;
    const auto wanted = on_press ? engine::ui::Widget::TouchEventType::BEGAN : engine::ui::Widget::TouchEventType::ENDED;
    widget->addTouchEventListener([wanted, fn = std::move(fn)](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == wanted) fn(sender);
    });
}

}  // namespace menu_support
