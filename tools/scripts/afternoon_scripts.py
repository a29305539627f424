#!/usr/bin/env python3
"""Writes the scripts that play more than one room in a run, from the rooms' own generators:

    python3 tools/scripts/afternoon_scripts.py

- tests/integration/shop_from_room.script: the shop's mini-game row opened from inside a room and
  closed: the room goes on with its Next, Back and Done where they were.
- tests/integration/long_afternoon.script: one run as a child plays a long afternoon: the spa, the
  makeover and the dress-up to the level pass with Rose; room select; all three again with Lily
  and with Daisy, in other orders; the shop's mini-game row from inside a room; find the cat won
  between rooms; the last princess photographed. Every room entry starts as the room's first
  entry of the run did: its tree is compared, node for node, with the one dumped on that first
  entry (`expect-tree`).
"""
import dressup_scripts as dressup
import makeover_scripts as makeover
import minigame_scripts as minigame
import spa_scripts as spa
from script_lines import BACK, DONE, NEXT, PASS, ROLE_NAMES, ROOM_ORIGIN, Script, choose, done_to_pass, leave_by_back, pick_room, start, write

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


# What a room entry must find as the room's first entry of the run left it: the room's own panel
# and tool bar, the sub-menu and the menu frame's room buttons (the other rooms' panels may still
# be fading out from wherever the child came; the photograph's scene button sparkles on, hidden,
# wherever its sparkle has got to; the purse shows the coins, which are kept on purpose).
SHARED = ["LAYOUT_GAME_MENU/Panel_submenu"] + ["LAYOUT_MENU_FRAME/" + name for name in (
    "Image_arrow_left", "Image_arrow_right", "Button_done", "Button_menu")]
COMPARED = {"spa": ["LAYOUT_GAME_CONTENT/Panel_spa", "LAYOUT_GAME_MENU/Panel_spa_items"] + SHARED,
            "makeover": ["LAYOUT_GAME_CONTENT/Panel_make_over", "LAYOUT_GAME_MENU/Panel_makeover_items"] + SHARED,
            # The princess comes to the dress-up with the make-up and garments she has (kept on
            # purpose from the makeover and earlier dressing): only her shadow is compared.
            "dressup": ["LAYOUT_GAME_CONTENT/Panel_dress_up/Image_shadow", "LAYOUT_GAME_MENU/Panel_dressup"] + SHARED}


class Afternoon:
    """One run through the rooms: each room's entry is dumped the first time and compared after."""

    def __init__(self):
        self.s = Script()
        self.seen = set()
        self.shots = []

    def __call__(self, *lines):
        self.s(*lines)

    def room(self, room, role, play, shots=()):
        """ROOM with princess ROLE just entered: its tree checked, then `play(script, shot)` (a
        generator's own script object, whose lines are taken over) up to the level pass; `shots`
        are the names of the room's pictures kept (as NAME_ROLENAME)."""
        self.s.comment("%s with %s." % (room.capitalize(), ROLE_NAMES[role]))
        part = spa.SpaScript() if room == "spa" else Script()
        {"spa": spa.arrived, "makeover": makeover.arrived, "dressup": dressup.arrived}[room](part)
        first = room not in self.seen
        self.seen.add(room)
        def check(name):
            if first:
                part("dump-tree " + name)
            else:
                part(*["expect-tree %s %s" % (name, layout) for layout in COMPARED[room]])
        check(room + "_first")
        kept = ["%s_%s" % (name, ROLE_NAMES[role].lower()) for name in shots]
        self.shots += kept
        shot = lambda name: part("screenshot %s_%s" % (name, ROLE_NAMES[role].lower())) if name in shots else None
        # The spa checks each step's start too (its steps run the same way on every visit).
        # The rooms' touches were written for the 3:4 screen: they follow the room's panel, so the
        # afternoon plays at any screen shape.
        part("origin " + ROOM_ORIGIN[room])
        play(part, shot, lambda k: check("%s_step%d" % (room, k)))
        part("origin none")
        self.s.include(part)

    def from_pass(self, button):
        self("tap-widget %s/%s" % (PASS, button), "wait-until-hidden %s/%s 3" % (PASS, button), "wait 0.5")


def spa_steps(shop=False):
    """The spa's steps, each step's start checked by `at_step`; with `shop`, the shop's mini-game
    row opened and closed at the start of step 1."""
    def play(s, shot, at_step):
        def start_of(k):
            at_step(k)
            if shop and k == 1:
                shop_games_row(s)
                s("expect-visible " + BACK)
        spa.steps(s, shot, start_of)
    return play


def makeover_steps(s, shot, at_step):
    makeover.steps(s, shot)


def dress(s, shot, at_step):
    dressup.dress(s)
    shot("dressup_pass")


def photograph(a, leave=None):
    """The photograph room from the dress-up's pass: the big camera at her feet (by place: a path
    finds the folded menu's camera first), the photo; then `leave`: "done" (the photo closed,
    Done, the pass's room select and its question), "back" (the back key and Yes: home), or
    nothing (the run ends on the photo)."""
    a.from_pass("Button_photograph")
    a("expect-state game 5", "wait 3", "expect-visible LAYOUT_GAME_CONTENT/Panel_dress_up/Image_role",
      "origin " + ROOM_ORIGIN["dressup"], "tap 360 136", "origin none",
      "wait-until-visible LAYOUT_SNAPSHOT/Panel_photo/Button_photo 2", "wait 0.3")
    if leave is None:
        return
    a("tap-widget LAYOUT_SNAPSHOT/Button_close", "wait-until-hidden LAYOUT_SNAPSHOT 2", "wait 0.5")
    if leave == "back":
        leave_by_back(a.s)
        return
    done_to_pass(a.s, "Button_select", 0.2, "wait 1.5")
    a("tap-widget %s/Button_select" % PASS,
      "wait-until-visible LAYOUT_MESSAGE_BOX/Button_yes 2", "wait 1", "tap-widget LAYOUT_MESSAGE_BOX/Button_yes",
      "wait-until-visible LAYOUT_ROOM_SELECT/Panel_room/Image_spa 4", "wait 1.2")


def long_afternoon():
    a = Afternoon()
    a("# A long afternoon: one run through every room with each princess, as a child replays. The",
      "# level pass leads on from the spa to the makeover, the dress-up and the photograph room, so",
      "# other orders start from room select, and a room after the pass may be left by the back key.",
      "# Generated by tools/scripts/afternoon_scripts.py from the rooms' own generators: edit those,",
      "# not this file.",
      "#! args --max-seconds 1200")
    directives = len(a.s.lines)
    start(a.s, "No sign-in on the home page (it would take every touch of it).")

    a.s.comment("Rose: the spa, the makeover and the dress-up, each through the level pass, and her photo;\n"
                "the pass after it leads to room select.")
    a("tap-widget LAYOUT_HOME_PAGE/Button_start")
    pick_room(a.s, "spa", 1)
    a.room("spa", 1, spa_steps())
    a.from_pass("Button_makeover")
    a.room("makeover", 1, makeover_steps)
    a.from_pass("Button_dressup")
    a.room("dressup", 1, dress)
    photograph(a, "done")

    a.s.comment("Lily: the makeover and the dress-up; her photo, and home by the back key.")
    pick_room(a.s, "makeover", 2, wait_rooms=False)
    a.room("makeover", 2, makeover_steps, ["makeover_done"])
    a.from_pass("Button_dressup")
    a.room("dressup", 2, dress, ["dressup_pass"])
    photograph(a, "back")

    a.s.comment("Between rooms: find the cat won from the home page's mini games.")
    # The card is tapped the moment the list shows: its rows must be in place on the first frame.
    a("tap-widget LAYOUT_HOME_PAGE/Button_minigame")
    minigame.choose(a.s, "FindCat")
    minigame.findcat(a.s, "afternoon_")
    a("tap-widget MINI_GAME_PAUSE/Button_Quit", "wait-until-visible LAYOUT_HOME_PAGE/Button_minigame 3",
      "wait-until-visible LAYOUT_BUY_SUCCESS/Panel_overlay 2", "wait 1", "tap-widget LAYOUT_BUY_SUCCESS/Panel_overlay",
      "wait 0.5")
    a.shots += ["afternoon_findcat_shuffle", "afternoon_findcat_found"]

    a.s.comment("Lily's spa, with a look at the shop's mini games from inside it; the makeover the pass\n"
                "offers next is left by the back key.")
    choose(a.s, "spa", 2)
    a.room("spa", 2, spa_steps(shop=True), ["spa_s5_end", "spa_s8_end"])
    a.from_pass("Button_makeover")
    a.room("makeover", 2, lambda s, shot, at_step: leave_by_back(s))

    a.s.comment("Daisy: the dress-up (left from her photo by the back key), the spa, the makeover, and\n"
                "dressed again for her photograph.")
    choose(a.s, "dressup", 3)
    a.room("dressup", 3, dress)
    photograph(a, "back")
    choose(a.s, "spa", 3)
    a.room("spa", 3, spa_steps(), ["spa_s8_end"])
    a.from_pass("Button_makeover")
    a.room("makeover", 3, makeover_steps, ["makeover_done"])
    a.from_pass("Button_dressup")
    a.room("dressup", 3, dress, ["dressup_pass"])
    photograph(a)
    a("screenshot afternoon_photo")
    a.shots.append("afternoon_photo")
    a.s.lines[directives:directives] = ["#! gl-file shots/%s.png" % name for name in a.shots]
    return a.s


SCRIPTS = [("shop_from_room.script", shop_from_room), ("long_afternoon.script", long_afternoon)]

if __name__ == "__main__":
    write(SCRIPTS)
