#!/usr/bin/env python3
"""Writes the won mini-game scripts from the plays a watchful child makes:

    python3 tools/scripts/minigame_scripts.py

- tests/integration/minigame_fishing_win.script: fishing won from the home page, 35 coins paid.
- tests/integration/minigame_fishing_back_twice.script: the same won game left by two quick
  back presses: the first quits and pays, the second asks nothing.
- tests/integration/minigame_findcat_win.script: find the cat won, 20 coins paid.

The plays themselves (`fishing`, `findcat`) start on the game's start screen, so other scripts
(afternoon_scripts.py) play them from wherever the mini games were opened.
"""
from script_lines import Script, mark, write

HOME_GAMES = "LAYOUT_HOME_PAGE/Button_minigame"
# Fishing: (wait after the start button or the cast before, screenshot after the wait). The fish
# of the round follow --seed 1 at the start of the run: the first is a little blue fish, the
# fourth the golden one.
CASTS = [(2.4583, None), (6.5083, None), (7.2917, None), (5.425, None), (1.4583, "fishing_catch"),
         (4.975, "fishing_stars"), (3.4917, None), (2.4583, None), (2.7083, None), (6.525, None), (6.0083, None),
         (4.7583, None), (5.1917, None), (9.8417, None), (2.7083, None), (8.8417, None), (2.9917, None),
         (3.2583, None), (3.4417, None)]
# Find the cat: the wait before each level's pick, from the tap before (2 s of result, 2 s of the
# kitten showing, the swaps, and a quarter of a second for the boxes' pulse).
FINDCAT_WAITS = [4.52, 6.47, 6.47, 7.22, 6.22, 6.22, 6.72, 6.72, 6.72]


def from_home(s, game):
    """The home page's mini-game button, after the first start's sign-in is closed."""
    s("wait-until-visible " + HOME_GAMES + " 12",
      "wait-until-hidden LAYOUT_LOADING/Panel_loading 5",
      "# The daily sign-in opens by itself on the first start; closed here.",
      "wait-until-visible LAYOUT_SIGN/Panel_Game 3",
      "wait 0.4",
      "tap-widget LAYOUT_SIGN/Btn_Close",
      "wait-until-hidden LAYOUT_SIGN/Panel_Game 2",
      "wait 1",
      'expect-store GAME_COINS ""')
    mark(s, "switch", "home-to-hub")
    s("tap-widget " + HOME_GAMES)
    choose(s, game)


def choose(s, game):
    """From the mini-game list: GAME's start screen and its start button."""
    s("wait-until-visible MINI_UI_LIST/%s 5" % game,
      "tap-widget MINI_UI_LIST/" + game,
      "wait-until-visible MINI_UI_SELECT/Button_Start 2")
    mark(s, "switch", "hub-to-" + game.lower())
    # Half a second on the start screen, as a child looks at it: the round's pictures go up
    # meanwhile, one large a frame.
    s("wait 0.5", "tap-widget MINI_UI_SELECT/Button_Start")
    mark(s, "play", game.lower())


def fishing(s):
    """The 19 casts (timed from the start button: the countdown takes the first 2.4 s), up to the
    game-over panel of a won game. Its two screenshots take a frame each, drawn or not: the casts
    are timed with them."""
    s("# The casts, timed from the start button (the countdown takes the first 2.4 s).")
    for i, (wait, shot) in enumerate(CASTS):
        s("wait %g" % wait)
        if shot:
            s("screenshot " + shot)
            continue
        s("tap 360 400")
    s("expect-log fish kind 8 caught")
    mark(s, "panel", "game-over")
    s("wait-until-visible MINI_GAME_GAMEOVER/Img_Success_Title 40",
      "expect-log game 2 over, score 42 of 35 \\(won\\)",
      "expect-hidden MINI_GAME_GAMEOVER/Button_Retry",
      "wait 1.2")


def findcat(s, prefix=""):
    """Ten levels where the child follows the kitten's box and taps it once the shuffle stops,
    then the pause panel's quit (the game would go on for ever). Its two screenshots (named
    PREFIX + findcat_*) take a frame each, drawn or not: the picks are timed with them."""
    s("",
      "# Level 1 (one swap of 0.75 s after the 2.4 s countdown and 2 s of the kitten): a tap in the",
      "# middle of the swap is not a pick.",
      "wait 4.75")
    s("screenshot %sfindcat_shuffle" % prefix)
    s("tap-widget Box_cat", "wait 0.6", "tap-widget Box_cat", "wait 1.2")
    s("screenshot %sfindcat_found" % prefix)
    s("expect-log level 1 picked the cat")
    notes = {0: "# Levels 2 to 5: two boxes, 2, 3, 3 and 4 swaps of 0.75 s.",
             4: "# Levels 6 to 10: three boxes, 4, 4, 5, 5 and 5 swaps of 0.5 s."}
    for i, wait in enumerate(FINDCAT_WAITS):
        if i in notes:
            s(notes[i])
        s("wait %g" % wait, "tap-widget Box_cat")
        if i == 3:
            s("expect-log level 5 picked the cat")
    s("expect-log level 10 picked the cat",
      "# The stars land; the game would go on for ever, so the child quits from the pause panel.",
      "wait 1.8")
    mark(s, "panel", "pause")
    s("tap-widget Button_Pause",
      "wait 1.2")


def fishing_win():
    s = Script()
    s("# Fishing won: home page -> mini games -> fishing -> 17 casts a watchful player makes (the fish",
      "# of the round follow --seed 1: the first is a little blue fish, the fourth the golden one) ->",
      "# the clock runs out with 42 stars against the target of 35 -> the quit pays 35 coins into the",
      "# purse, once.",
      "# Generated by tools/scripts/minigame_scripts.py: edit the generator, not this file.",
      "#! args --max-seconds 200",
      "#! gl-file shots/fishing_catch.png",
      "#! gl-file shots/fishing_stars.png",
      "#! gl-file shots/fishing_won.png",
      "")
    from_home(s, "Fishing")
    fishing(s)
    s("screenshot fishing_won",
      'expect-store mini_game_coin ""')
    mark(s, "switch", "fishing-to-home")
    s("tap-widget MINI_GAME_GAMEOVER/Button_Quit",
      "wait 0.2",
      "expect-store GAME_COINS 35",
      "expect-store mini_game_coin 0",
      "wait-until-visible " + HOME_GAMES + " 3",
      "expect-store GAME_COINS 35")
    return s


def fishing_back_twice():
    s = Script()
    s("# Fishing won, then two quick presses of the back key on the game-over panel: the first quits",
      "# and pays 35 coins; the second, a frame later on the home page, asks nothing (no \"stop",
      "# playing?\" over the coin pop-up); the next one closes the pop-up as a touch would; then the",
      "# home page's back key asks as always.",
      "# Generated by tools/scripts/minigame_scripts.py: edit the generator, not this file.",
      "#! args --max-seconds 200",
      "")
    from_home(s, "Fishing")
    fishing(s)
    s("key back", "key back", "wait 0.5",
      "expect-store GAME_COINS 35",
      "expect-store mini_game_coin 0",
      "expect-visible LAYOUT_HOME_PAGE/Button_minigame",
      "wait-until-visible LAYOUT_BUY_SUCCESS/Panel_overlay 2",
      "expect-hidden LAYOUT_MESSAGE_BOX/Button_yes",
      "key back", "wait 0.5",
      "expect-hidden LAYOUT_BUY_SUCCESS/Panel_overlay",
      "expect-hidden LAYOUT_MESSAGE_BOX/Button_yes",
      "expect-store GAME_COINS 35",
      "key back",
      "wait-until-visible LAYOUT_MESSAGE_BOX/Button_no 1",
      "wait 1",
      "tap-widget LAYOUT_MESSAGE_BOX/Button_no",
      "wait-until-hidden LAYOUT_MESSAGE_BOX/ImageView_bg 1",
      "expect-visible LAYOUT_HOME_PAGE/Button_minigame")
    return s


def findcat_win():
    s = Script()
    s("# Find the cat won: home page -> mini games -> find the cat -> ten levels where the child follows",
      "# the kitten's box and taps it once the shuffle stops (2 boxes, then 3; 1 to 5 swaps) -> 21 stars",
      "# against the target of 20 -> the pause panel's quit pays 20 coins into the purse, once.",
      "# Each wait runs from the tap before: 2 s of result, 2 s of the kitten showing, the swaps, and a",
      "# quarter of a second for the boxes' pulse.",
      "# Generated by tools/scripts/minigame_scripts.py: edit the generator, not this file.",
      "#! args --max-seconds 120",
      "#! gl-file shots/findcat_shuffle.png",
      "#! gl-file shots/findcat_found.png",
      "")
    from_home(s, "FindCat")
    findcat(s)
    s('expect-store mini_game_coin ""')
    mark(s, "switch", "findcat-to-home")
    s("tap-widget MINI_GAME_PAUSE/Button_Quit",
      "wait 0.2",
      "expect-log game 1 won with 21, 20 coins stored",
      "expect-store GAME_COINS 20",
      "expect-store mini_game_coin 0",
      "wait-until-visible " + HOME_GAMES + " 3",
      "expect-store GAME_COINS 20")
    return s


SCRIPTS = [("minigame_fishing_win.script", fishing_win), ("minigame_fishing_back_twice.script", fishing_back_twice),
           ("minigame_findcat_win.script", findcat_win)]

if __name__ == "__main__":
    write(SCRIPTS)
