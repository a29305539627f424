/*
 * Plays a monster's armature and drives its movement, working directly on the picture, armature
 * and state fields of the monster it was built with. StartAni picks between a fresh play, a resume
 * and a mirrored switch from current_ani_ and ani_started_. A start also installs the frame
 * callback that leads back to the monster's OnFrameEvent, and a pause or stop takes it off.
 * Pausing keeps ani_started_, so the next start continues; stopping clears it. The line path is
 * handed to the engine as actions, while the circle must be stepped with dt on every update.
 */
#include "MXScene/MXPlay/GameMonsterAnimator.h"

#include <cmath>

#include "MXAssert.h"
#include "MXData/MXAniTbl.h"
#include "MXData/MXStaticMonsterTbl.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "engine/actions/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {
// A missing row or parameter reads as 0, so a short row gives zero distances and times instead of
// failing.
float Parm(const StaticMonster* row, int index) {
    return row && row->action_process_parm_exist(index) ? row->action_process_parm(index) : 0.0f;
}
}  // namespace

// ==== completion effect =============================================================================

void GameMonsterAnimator::PlayCompletionEffect() {
    MXLayout* menu = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_MENU);
    Node* root = menu ? menu->root() : nullptr;
    if (!MX_ASSERT_LOG(root)) return;
    // Both records are needed before anything is shown, because the burst's end callback starts
    // the stars by name.
    MXAni* burst = MXAniTbl::SharedAniTbl().ani(GameMonsterWidget::kCompletionBurstAni);
    MXAni* stars = MXAniTbl::SharedAniTbl().ani(GameMonsterWidget::kCompletionStarsAni);
    if (!MX_ASSERT_LOG(burst && stars)) return;
    const Vec2 world = monster_.ui_widget_->convertToWorldSpaceAR(Vec2(0, 0));
    const Vec2 at = root->convertToNodeSpace(world);
    // One tagged node on the menu root is reused, so a second completion moves and restarts the
    // effect instead of stacking another.
    auto* effect = dynamic_cast<Armature*>(root->getChildByTag(GameMonsterWidget::kCompletionTag));
    if (!effect) effect = MXLayoutLogic::AddAnimation(GameMonsterWidget::kCompletionStarsAni, root, at);
    if (!MX_ASSERT_LOG(effect)) return;
    effect->setTag(GameMonsterWidget::kCompletionTag);
    effect->setLocalZOrder(GameMonsterWidget::kCompletionZ);
    effect->setPosition(at);
    const std::string burst_name = burst->ani_name();
    const std::string stars_name = stars->ani_name();
    // The names are captured by value and the monster not at all, so the effect can finish after
    // the monster has gone.
    effect->getAnimation()->setMovementEventCallFunc(
        [burst_name, stars_name](Armature* node, MovementEventType type, const std::string& movement) {
            if (type == MovementEventType::COMPLETE && movement == burst_name) node->getAnimation()->play(stars_name);
        });
    MXLayoutLogic::PlayAnimation(effect, burst_name);
}

// ==== animation ====================================================================================

void GameMonsterAnimator::StartAni(EMonsterAniType type) {
    // The mirrored switch needs HIT_ANYTIME and a different animation already chosen; otherwise a
    // started animation resumes and an unstarted one plays from its beginning.
    if (monster_.inert_) return;
    if (monster_.HasEvent(MONSTER_EVENT_HIT_ANYTIME) && monster_.current_ani_ != MONSTER_ANI_NONE && monster_.current_ani_ != type) {
        OnChangeReverseAni(type, GameMonsterWidget::kReverseFrames);
    } else if (monster_.ani_started_) {
        OnResumeAni(type);
    } else {
        OnPlayAni(type);
    }
}

void GameMonsterAnimator::OnPlayAni(EMonsterAniType type) {
    if (!monster_.armature_) return;
    MXAni* record = MXAniTbl::SharedAniTbl().ani(monster_.AniRecord(type));
    if (!MX_ASSERT_LOG(record)) return;
    monster_.current_ani_ = type;
    MXLayoutLogic::PlayAnimation(monster_.armature_, record->ani_name());
    InstallFrameEvents();
    monster_.ani_started_ = true;
}

// Switches to the opposite animation at the mirrored frame, so the look turns back from where it
// stands. With frames 10, current frame 37 and a new movement of 60 frames, k is 3 and play begins
// at 59 - 30 = 29.
void GameMonsterAnimator::OnChangeReverseAni(EMonsterAniType type, int frames) {
    if (!monster_.armature_ || frames <= 0) return;
    MXAni* record = MXAniTbl::SharedAniTbl().ani(monster_.AniRecord(type));
    if (!MX_ASSERT_LOG(record)) return;
    monster_.current_ani_ = type;
    ArmatureAnimation* animation = monster_.armature_->getAnimation();
    // The old frame must be read before PlayAnimation below replaces the running movement.
    const int k = animation->getCurrentFrameIndex() / frames;
    const MovementData* movement = animation->getMovement(record->ani_name());
    if (!MX_ASSERT_LOG(movement)) return;
    MXLayoutLogic::PlayAnimation(monster_.armature_, record->ani_name());
    animation->gotoAndPlay((movement->duration - 1) - k * frames);
    InstallFrameEvents();
    monster_.ani_started_ = true;
}

// A paused armature goes on with the movement it holds; one that is not paused gets the type's
// record played anew.
void GameMonsterAnimator::OnResumeAni(EMonsterAniType type) {
    if (!monster_.armature_) return;
    monster_.current_ani_ = type;
    if (monster_.armature_->getAnimation()->isPaused()) {
        MXLayoutLogic::ResumeAnimation(monster_.armature_);
    } else {
        MXAni* record = MXAniTbl::SharedAniTbl().ani(monster_.AniRecord(type));
        if (!MX_ASSERT_LOG(record)) return;
        MXLayoutLogic::PlayAnimation(monster_.armature_, record->ani_name());
    }
    InstallFrameEvents();
}

void GameMonsterAnimator::OnPauseAni() {
    if (!monster_.armature_) return;
    MXLayoutLogic::PauseAnimation(monster_.armature_);
    RemoveFrameEvents();
}

// Unlike a pause, this forgets the animation, so the next StartAni takes the OnPlayAni way.
void GameMonsterAnimator::OnStopAni() {
    if (!monster_.armature_) return;
    MXLayoutLogic::StopAnimation(monster_.armature_);
    RemoveFrameEvents();
    monster_.ani_started_ = false;
    monster_.current_ani_ = MONSTER_ANI_NONE;
}

void GameMonsterAnimator::EndAni() {
    if (monster_.ani_started_) OnPauseAni();
    else OnStopAni();
}

void GameMonsterAnimator::InstallFrameEvents() {
    if (!monster_.armature_) return;
    // The armature belongs to the layout; the callback holds the monster so a frame event never
    // reaches one that is gone.
    RefPtr<GameMonsterWidget> self(&monster_);
    monster_.armature_->getAnimation()->setFrameEventCallFunc(
        [self](Bone*, const std::string& name, int, int) { self->OnFrameEvent(name); });
}

void GameMonsterAnimator::RemoveFrameEvents() {
    if (monster_.armature_) monster_.armature_->getAnimation()->setFrameEventCallFunc(nullptr);
}

// ==== motion =======================================================================================

void GameMonsterAnimator::monster_action_move_line() {
    // Parameters 1-2 and 3-4 are the two ends, 5-6 and 7-8 the scales there, 9 the first rotation,
    // 10 minus 9 the turn at either end, and 11 the seconds per leg. With 11 at 3, a round takes 3
    // + 1 + 3 + 1 = 8 seconds.
    const StaticMonster* row = monster_.static_monster();
    const float d = Parm(row, PARM_INDEX_11);
    const Vec2 a(Parm(row, PARM_INDEX_1), Parm(row, PARM_INDEX_2));
    const Vec2 b(Parm(row, PARM_INDEX_3), Parm(row, PARM_INDEX_4));
    const float turn = Parm(row, PARM_INDEX_10) - Parm(row, PARM_INDEX_9);
    // The picture and the armature each get their own action tree, since a running action belongs
    // to one node.
    auto path = [&]() -> Action* {
        return RepeatForever::create(Sequence::create(
            Spawn::create(engine::MoveTo::create(d, b), ScaleTo::create(d, Parm(row, PARM_INDEX_7), Parm(row, PARM_INDEX_8))),
            RotateBy::create(1.0f, turn),
            Spawn::create(engine::MoveTo::create(d, a), ScaleTo::create(d, Parm(row, PARM_INDEX_5), Parm(row, PARM_INDEX_6))),
            RotateBy::create(1.0f, turn)));
    };
    monster_.ui_widget_->stopAllActions();
    monster_.ui_widget_->setRotation(Parm(row, PARM_INDEX_9));
    monster_.ui_widget_->runAction(path());
    if (monster_.armature_) {
        monster_.armature_->stopAllActions();
        monster_.armature_->setRotation(Parm(row, PARM_INDEX_9));
        monster_.armature_->runAction(path());
    }
}

void GameMonsterAnimator::monster_action_move_circle(float dt) {
    const StaticMonster* row = monster_.static_monster();
    const float period = Parm(row, PARM_INDEX_5);
    // A finished round only resets the time and leaves the position for the next call. A period of
    // 0 also ends here, so the division below never sees it.
    if (monster_.action_time_ >= period) {
        monster_.action_time_ = 0;
        return;
    }
    const float start = Parm(row, PARM_INDEX_4);
    const float sign = start >= 0 ? 1.0f : -1.0f;
    // The sign of the start angle also sets the direction. Start 90, period 8 and time 2 give 90 -
    // 90 = 0 degrees; start -90 gives -90 + 90 = 0, reached from the other side.
    const float angle = start - sign * (monster_.action_time_ / period * 360.0f);
    const float radians = angle * 0.017453292f;
    const float radius = Parm(row, PARM_INDEX_3);
    const Vec2 position(Parm(row, PARM_INDEX_1) + radius * std::cos(radians),
                        Parm(row, PARM_INDEX_2) + radius * std::sin(radians));
    monster_.ui_widget_->setPosition(position);
    monster_.ui_widget_->setRotation(sign > 0 ? 180.0f - angle : -angle);
    if (monster_.armature_) {
        monster_.armature_->setPosition(position);
        monster_.armature_->setRotation(monster_.ui_widget_->getRotation());
    }
    // Time advances after placing, so a call with dt 0 just puts the monster on its path.
    monster_.action_time_ += dt;
}

