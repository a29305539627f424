// What the sign-in and the free-reward pop-up share: their dimmed panel with the board on it,
// and buttons that squash with a click when pressed and act when released.
#pragma once

#include <functional>

class GameObject;

namespace engine {
class Node;
namespace ui {
class Layout;
class Widget;
}  // namespace ui
}  // namespace engine

namespace popup_support {

// The pop-up's panel "Panel_Game" (asserted), stretched over the whole screen so that it takes
// every touch, hidden; its board "Img_Center" fitted to the centre and recorded in `centre`.
engine::ui::Layout* SetUpPanel(engine::Node* root, GameObject& centre);

// Press: `before` (if any), the squash and the click; release: `on_release`.
void OnPressRelease(engine::ui::Widget* widget, std::function<void()> before, std::function<void()> on_release);

}  // namespace popup_support
