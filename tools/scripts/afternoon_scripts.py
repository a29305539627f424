#!/usr/bin/env python3
"""Writes the scripts that play more than one room in a run, from the rooms' own generators:

    python3 tools/scripts/afternoon_scripts.py

- tests/integration/shop_from_room.script: the shop's mini-game row opened from inside a room and
  closed: the room goes on with its Next, Back and Done where they were.
"""
import spa_scripts as spa
from script_lines import BACK, DONE, NEXT, start, write

SHOP = "LAYOUT_SHOP"


def shop_games_row(s, play=None):
    """From a room: the purse opens the shop, its "Play and win!" row the mini games; `play(s)`
    plays one from the list (none: the list is closed at once). Back in the room."""
    s("tap-widget LAYOUT_MENU_FRAME/Image_coin_bg",
      "wait-until-visible %s/Panel_shop 1" % SHOP, "wait 0.6",
      "tap-widget %s/Image_stamp2" % SHOP,
      "wait-until-visible MINI_UI_LIST/Button_Close 5", "wait 0.5")
    if play:
        play(s)
    else:
        s("tap-widget MINI_UI_LIST/Button_Close")
    s("wait-until-hidden MINI_UI_LIST 3", "wait 1")


def shop_from_room():
    s = spa.SpaScript()
    spa.header(s, "The shop's mini-game row from inside the spa: the list opened and closed twice,\n"
                  "once with Next lit, once with Back and Next; the room goes on to Done", 1)
    s("#! args --max-seconds 200")
    spa.enter(s, 1)
    none = lambda name: None
    spa.STEPS[0](s, none, again=True)
    s("expect-visible " + NEXT)
    shop_games_row(s)
    s("expect-state game 1", "expect-visible " + NEXT)
    s.tap_next()
    spa.STEPS[1](s, none)
    shop_games_row(s)
    s("expect-visible " + NEXT, "expect-visible " + BACK)
    s.tap_next()
    s("expect-visible " + BACK)
    for i, step in enumerate(spa.STEPS[2:], 2):
        step(s, none)
        if i + 1 < len(spa.STEPS):
            s.tap_next()
    shop_games_row(s)
    s("expect-visible " + DONE)
    spa.finish(s)
    return s


SCRIPTS = [("shop_from_room.script", shop_from_room)]

if __name__ == "__main__":
    write(SCRIPTS)
