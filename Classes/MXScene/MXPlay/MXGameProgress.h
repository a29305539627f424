// MXGameProgress: the room's progress on the play screen's menu (layout 7).
//
// The spa and the makeover are played step by step, one page of the bar per step; the menu
// frame's Next lights up when the step's tools are fulfilled, Back goes one page back (undoing
// the spa step being left), and an inactive Next makes the tools still to use jump. A tool that
// needs another one first (GameToolTable's "needs") is refused until that one is fulfilled. The
// dress-up has no pages: its Done lights up when the outfit is complete. MXGameMenu owns it and
// forwards the menu's names to it.
#pragma once

namespace engine {
class Node;
}

class MXGameMenu;

class MXGameProgress {
public:
    static constexpr int kSpaSteps = 9;
    static constexpr int kMakeoverSteps = 8;
    static constexpr float kPageWidth = 768;
    static constexpr int kSpaPageActionTag = 1001010;
    static constexpr int kMakeoverPageActionTag = 10012345;
    static constexpr float kDotGap = 20;
    static constexpr float kDotRowCentre = 320;

    explicit MXGameProgress(MXGameMenu& menu) : menu_(menu) {}

    int cur_progress_index() const { return cur_progress_index_; }
    // Back to the first step without touching the menu frame (a game reset).
    void ClearProgressIndex() { cur_progress_index_ = 0; }

    // ---- steps -------------------------------------------------------------------------------
    void ResetCurProgressIndex();
    void CheckCurProgressIndex();
    void StepCurProgressIndex();
    void StepBackCurProgressIndex();
    void CheckBackCurProgressIndex();
    void ResetCurProgressForSpa();
    void HandleDoneMenuLogic();
    // Type -1: the hint of the current step. A tool: whether it may be taken now.
    bool CheckItemLimit(int type);
    // Whether the current step of the room on screen is complete.
    bool IsStepComplete() const;

    // ---- pages -------------------------------------------------------------------------------
    void spaMenuActionLeft();
    void spaMenuActionRight();
    void makeoverMenuActionLeft();
    void makeoverMenuActionRight();
    void RefreshDots();
    void RefreshCurDots(bool back);
    void SpaFlipOver(int page);
    void MakeoverFlipOver(int page);

private:
    void ShowHint();
    // The jump of a tool the child should use (the blemish tools' targets blink first).
    void JumpTool(int type, float delay);
    void RefusedBlink(int type);
    void ClearMonster(int monster);
    void SendMonsterEvent(int monster, int event);
    void ResetMonsterToReady(int monster);
    // Slides a bar to show `page` (0-based), replacing a slide under way.
    void MovePage(engine::Node* panel, int tag, int page);

    MXGameMenu& menu_;
    int cur_progress_index_ = 0;
};
