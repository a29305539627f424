// GameMonsterAnimator: how a monster moves. It plays the monster's skeletal animation (appear,
// idle, action, hit, and the mirrored switch of row event 8), routes its frame events back to the
// monster, plays the completion effect over the menu, and runs the row's movement paths
// ("ActionProcessID" 1: a line there and back, 2: a circle). GameMonsterWidget owns one and
// keeps the animation state (current animation, started) that its machine also reads.
#pragma once

#include "MXData/MXDataEnums.h"

class GameMonsterWidget;

class GameMonsterAnimator {
public:
    explicit GameMonsterAnimator(GameMonsterWidget& monster) : monster_(monster) {}
    GameMonsterAnimator(const GameMonsterAnimator&) = delete;
    GameMonsterAnimator& operator=(const GameMonsterAnimator&) = delete;

    void StartAni(EMonsterAniType type);
    void OnPlayAni(EMonsterAniType type);
    void OnChangeReverseAni(EMonsterAniType type, int frames);
    void OnResumeAni(EMonsterAniType type);
    void OnPauseAni();
    void OnStopAni();
    void EndAni();
    void InstallFrameEvents();
    void RemoveFrameEvents();
    void PlayCompletionEffect();

    void monster_action_move_line();
    void monster_action_move_circle(float dt);

private:
    GameMonsterWidget& monster_;
};
