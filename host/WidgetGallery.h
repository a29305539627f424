// The widget gallery (--gallery widgets): named ui widgets a script can find, tap and drag,
// each leaving a mark in the key-value store (and the log) that expect-store can check. It
// stands in for the game's screens in the automation's own tests.
#pragma once

namespace engine {
class Scene;
}

engine::Scene* createWidgetGallery();
