#!/usr/bin/env python3
"""Writes the makeover room's play-through from the touches a child makes:

    python3 tools/scripts/makeover_scripts.py

- tests/integration/makeover.script: home page -> makeover with princess Rose, the eight steps,
  Done -> the level pass -> its dress-up button.

`steps` plays the room from its first moment to the level pass, so other scripts
(afternoon_scripts.py) play it with any princess after any other room: the places are the same
for the three (their eyes at (295, 640) and (425, 640), makeover_faces.script).
"""
from script_lines import NEXT, PASS, Script, choose, done_to_pass, mark, start, write

ITEMS = "LAYOUT_GAME_MENU/Panel_makeover_items/"
CLEAR_EYES = "LAYOUT_GAME_MENU/Image_clear1"
CLEAR_LIPS = "LAYOUT_GAME_MENU/Image_clear4"
# A drag in the sub-menu held still before it is let go scrolls it by exactly its length.
THREE_DOWN = [390, 440, 500, 560, 620, 680, 740, 800, 825]
TWO_MORE = [390, 450, 510, 580, 680]
TWO_DOWN = [400, 450, 500, 550, 600, 650, 690]
# The painting strokes (from the tool's place on the bar, over both eyes, cheeks or lips).
EYELINER = [(280, 115), (250, 400), (215, 585), (255, 585), (290, 618), (330, 590), (390, 590), (430, 618),
            (465, 585)]
EYESHADOW = [(580, 115), (560, 400), (210, 597), (258, 597), (292, 629), (330, 601), (390, 601), (428, 629),
             (462, 597)]
MASCARA = [(520, 115), (500, 400), (205, 622), (262, 622), (298, 642), (334, 622), (386, 622), (422, 642),
           (458, 622)]
BLUSH = [(290, 115), (280, 400), (180, 520), (225, 525), (265, 515), (305, 525), (415, 525), (455, 515),
         (495, 525)]
LIPS = [(270, 492), (315, 492), (360, 496), (405, 492)]


def tick(s, tool, shown=True):
    s(("expect-visible " if shown else "expect-hidden ") + ITEMS + tool + "/Image_pass")


def open_list(s, tool, wait=0.8):
    s("tap-widget " + ITEMS + tool, "wait %g" % wait)


def scroll(s, ys):
    s("touch-down 640 %d" % ys[0])
    s(*["touch-move 640 %d" % y for y in ys[1:]])
    s("wait 0.4", "touch-up 640 %d" % ys[-1], "wait 0.3")


def stroke(s, points):
    s("touch-down %d %d" % points[0])
    s(*["touch-move %d %d" % p for p in points[1:]])
    s("touch-up %d %d" % points[-1])


def next_step(s):
    s("tap-widget " + NEXT, "wait 1.2")


def enter(s, role, first=True):
    """Into the makeover with princess ROLE: from the run's start, or (`first` false) from the
    home page."""
    if first:
        start(s, "The first day's sign-in would take every touch of the home page.")
    choose(s, "makeover", role)
    arrived(s)


def arrived(s):
    """The makeover's first moments, however it was entered."""
    s("wait-until-visible " + ITEMS + "Image_shuzi 3", "wait 1.5")
    mark(s, "play", "makeover")
    s("expect-state item 0")


def steps(s, shot=lambda name: None):
    """The eight steps and Done, from the room's first moment to the level pass."""
    s("expect-hidden " + CLEAR_EYES)
    s.comment("Step 0. The comb's list: \"none\" first, then the twelve hairstyles. Three cells down for the\n"
              "strawberry waves (the fourth style).")
    open_list(s, "Image_shuzi")
    s("expect-visible LAYOUT_GAME_MENU/Panel_submenu/ScrollView")
    scroll(s, THREE_DOWN)
    s("tap 640 473", "wait 1.2")
    tick(s, "Image_shuzi")
    shot("makeover_hair")
    s("# Next waits for the eyes; a press only makes the tool to use jump.",
      "tap-widget " + NEXT, "wait 0.8", "expect-hidden " + CLEAR_EYES,
      "# The lens case: blue, the sixth colour, five cells down (the sub-menu starts at its top for",
      "# every tool).")
    open_list(s, "Image_yanjing")
    scroll(s, THREE_DOWN)
    scroll(s, TWO_MORE)
    s("tap 640 473", "wait 1.2")
    tick(s, "Image_yanjing")
    shot("makeover_eyes")
    next_step(s)
    s("expect-visible " + CLEAR_EYES)

    s.comment("Step 1. The eyeliner palette (no \"none\": a colour is always on): navy, two cells down.")
    open_list(s, "Image_yanxian")
    scroll(s, TWO_DOWN)
    s("tap 640 618", "wait 1.2",
      "# The pen along the upper lash lines, from the outer corner of the left eye over both eyes.")
    stroke(s, EYELINER)
    s("# Home after 0.5 s, where it hops with a twinkle in its new colour.", "wait 0.65")
    shot("makeover_pen_back")
    s("wait 0.9")
    tick(s, "Image_yanxian_color")
    s("expect-state item 0", "# The eye-shadow palette: lilac, three cells down; the brush over both lids.")
    open_list(s, "Image_yanying")
    scroll(s, THREE_DOWN)
    s("tap 640 473", "wait 1.2")
    stroke(s, EYESHADOW)
    s("wait 1.6")
    tick(s, "Image_yanying_color")
    next_step(s)

    s.comment("Step 2. The black bottle re-skins the three wands; the long-lash wand over both lash lines.")
    open_list(s, "Image_jiemaoshua_hei", 1.4)
    stroke(s, MASCARA)
    s("wait 1.6")
    tick(s, "Image_jiemaoshua2")
    next_step(s)

    s.comment("Step 3. The rose blush brush over both cheeks; step 4 (four more blushes) is done with it.")
    stroke(s, BLUSH)
    s("wait 1.2")
    tick(s, "Image_saihong2")
    next_step(s)
    next_step(s)

    s.comment("Step 5. The bubblegum lipstick over both halves of the lips; its remover (the tissue) wipes\n"
              "them clean and takes the ticks away; the rose lipstick paints them again.")
    s("expect-visible " + CLEAR_LIPS)
    stroke(s, [(167, 115), (200, 400)] + LIPS)
    s("wait 1.2")
    tick(s, "Image_kouhong2")
    s("tap-widget " + CLEAR_LIPS, "wait 1.8")
    tick(s, "Image_kouhong2", False)
    shot("makeover_lips_wiped")
    stroke(s, [(552, 115), (500, 400)] + LIPS)
    s("wait 1.2")
    tick(s, "Image_kouhong7")
    shot("makeover_face_1")
    next_step(s)

    s.comment("Step 6. The first earrings and the first necklace.")
    s("expect-hidden " + CLEAR_LIPS)
    for tool in ("Image_erhuan", "Image_xianglian"):
        open_list(s, tool)
        s("tap 640 473", "wait 1.2")
    tick(s, "Image_erhuan")
    tick(s, "Image_xianglian")
    next_step(s)

    s.comment("Step 7, the last. The first gown and the first tiara, which sparkles as it lands; Done lights up.")
    open_list(s, "Image_dress")
    s("tap 640 473", "wait 1.2")
    open_list(s, "Image_toushi")
    s("tap 640 473", "wait 0.62")
    shot("makeover_sparkle")
    s("wait 0.8")
    tick(s, "Image_dress")
    tick(s, "Image_toushi")
    s("# A touch beside the list closes it.", "tap 100 100", "wait 0.5",
      "expect-hidden LAYOUT_GAME_MENU/Panel_submenu")
    shot("makeover_done")
    done_to_pass(s, "Button_dressup", 0.5, "wait 1")


def play():
    s = Script()
    s("# The makeover room played by touch with princess 1, from the home page to Done: a hairstyle",
      "# and an eye colour from their sub-menus; eyeliner and eye shadow in a colour picked from their",
      "# palettes, painted over both eyes until their ticks show; black long lashes with the mascara;",
      "# blush and lipstick; the lipstick wiped off with its remover and painted again in another",
      "# colour; earrings, a necklace, a gown and a tiara. Done brings the level pass (game 4), whose",
      "# dress-up button takes her there with her hair, eyes, make-up and earrings (game 2).",
      "#",
      "# Places (design units, y up): the princess's picture lies at (60, 40); her eyes at (295, 640)",
      "# and (425, 640). The bar shows one page per step; a tool's home is its page place. A painting",
      "# tool paints at its tip: the eyeliner pen 70 above the finger, the eye-shadow brush 65, the",
      "# mascara wands and blush brushes 60, the lipsticks 56. A stroke paints in steps of 40 units or",
      "# more, and each zone has a square over either eye (cheek, half of the lips) to cover.",
      "# Sub-menu cells are 145 apart, the first centred at (640, 618), the second at (640, 473); a",
      "# drag in the list held still before it is let go scrolls it by exactly its length.",
      "# Generated by tools/scripts/makeover_scripts.py: edit the generator, not this file.",
      "#! args --max-seconds 200")
    names = ["hair", "eyes", "pen_back", "lips_wiped", "face_1", "sparkle", "done", "pass", "to_dressup"]
    s(*["#! gl-file shots/makeover_%s.png" % n for n in names])
    s("")
    enter(s, 1)
    shot = lambda name: s("screenshot " + name)
    steps(s, shot)
    shot("makeover_pass")
    s("# The pass's dress-up button (it answers after its squash) takes her, made up, to the dress-up.")
    mark(s, "switch", "makeover-to-dressup")
    s("tap-widget %s/Button_dressup" % PASS, "wait 1.5", "expect-state game 2", "wait 2")
    shot("makeover_to_dressup")
    return s


SCRIPTS = [("makeover.script", play)]

if __name__ == "__main__":
    write(SCRIPTS)
