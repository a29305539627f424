/*
 * Carries out the one-shot effects: a callback runs if one is set, and the node actions change
 * target_ only while there is one.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }

void CallFunc::execute() {
    if (!fn_) return;
    // The call may stop this very action; keep the callable alive while it runs.
    auto fn = fn_;
    fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createAutoreleased<CallFuncN>(std::move(fn)); }

void CallFuncN::execute() {
    if (!fn_) return;
    // Copied for the same reason as in CallFunc: the call may stop or release this action, and fn_
    // with it.
    auto fn = fn_;
    fn(target_);
}

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::execute() { if (target_) target_->setVisible(true); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::execute() { if (target_) target_->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
// Reads the visibility when it runs, so two toggles in a row cancel out.
void ToggleVisibility::execute() { if (target_) target_->setVisible(!target_->isVisible()); }

Place* Place::create(const Vec2& p) { return createAutoreleased<Place>(p); }
void Place::execute() { if (target_) target_->setPosition(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }
// The removal is the last step, so nothing of this action is read after it.
void RemoveSelf::execute() { if (target_) target_->removeFromParentAndCleanup(cleanup_); }

}  // namespace engine
