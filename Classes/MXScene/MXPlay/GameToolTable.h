// GameToolTable: what the play screen knows of each tool beyond its item-table row (data/item
// table: targets, rectangles, animations, sounds, event rows). One row per tool, in
// EGameItemType order:
//
//   - where its picture lies in the tool menu (the bar and the widget name);
//   - when it counts as fulfilled (the rule of GameItemWidget::CheckItemFulfil, with the
//     monsters, monster states and other tools the rule names);
//   - which tools must be fulfilled before it may be taken (MXGameProgress::CheckItemLimit);
//   - a few looks: it rocks while its sub-menu is open, the step hint makes its targets blink,
//     the bone of its animation that shows its colour.
//
// A new tool is a row here (and in the item table, the layout and the art); no code elsewhere
// names tool numbers for these rules. docs/architecture.md walks through adding one.
#pragma once

#include <initializer_list>
#include <vector>

#include "MXData/MXDataEnums.h"

// The panel of the tool menu a tool's picture lies in.
enum class ToolBar { Spa, Makeover, Menu, Dressup };

// When a tool counts as fulfilled (checked on every progress check while it is in the hand).
// "Set" marks it fulfilled; nothing clears the mark unless the rule says so.
enum class FulfilRule {
    Unchanged,           // never by itself (the colour bottles)
    Used,                // once used
    Board,               // its painting boards are covered
    BoardClearsOthers,   // Board, and clears the marks of `tools`; not covered: its own mark clears
    BoardAndAllMonsters, // Board, and every one of `monsters` is in `states`
    AnyMonster,          // one of `monsters` is in `states`
    UsedAndAllMonsters,  // used, and every one of `monsters` is in `states`
    TargetsCleared,      // every target monster has no hits left
    CountOut,            // `count` of `monsters` in `states`; fewer: its own mark clears; any at
                         // all: the marks of `tools` clear (the foam must be rinsed again)
    ClearsOthers,        // a clear tool: the marks of `tools` and the boards' coverage records
                         // of `monsters` clear
};

// A bit set of monster states (EGameMonsterState, 0-4).
constexpr unsigned MonsterStates(std::initializer_list<int> states) {
    unsigned bits = 0;
    for (int s : states) bits |= 1u << s;
    return bits;
}
constexpr bool InMonsterStates(int state, unsigned states) { return state >= 0 && state < 32 && (states >> state & 1u); }

struct ToolRow {
    ToolBar bar;
    const char* widget;  // child name of the bar's panel
    FulfilRule fulfil = FulfilRule::Unchanged;
    std::vector<int> monsters = {};  // EGameMonsterType values the rule looks at
    unsigned states = 0;             // MonsterStates(...)
    std::vector<int> tools = {};     // EGameItemType values the rule clears
    int count = 0;                   // CountOut only
    // In its own room, the tool may be taken only once one of these is fulfilled (none: always).
    std::vector<int> needs = {};
    bool rocks_with_sub_menu = false;
    bool hint_blinks_targets = false;
    const char* skin_bone = nullptr;  // the animation bone RefreshAniSkin re-skins
    // A picture on the spa's princess that fades in while the tool's working part moves over it
    // and stays until the room is entered again (what the foundation and the BB cream leave).
    const char* face_tint = nullptr;
};

// The whole table, ITEM_COUNT rows.
const std::vector<ToolRow>& GameToolTable();
// The row of a tool; null (with an assertion line) outside 0 .. ITEM_COUNT - 1.
const ToolRow* GameToolRow(int type);
