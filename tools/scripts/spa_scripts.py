#!/usr/bin/env python3
"""Writes the spa room's integration scripts from the room's geometry:

    python3 tools/scripts/spa_scripts.py

- tests/integration/parts/spa_play.script: home page -> spa with the princess of parameter
  ${role} (1 Rose, 2 Lily, 3 Daisy), all nine steps by touch (taps, drags of the tools, strokes
  along the hair and face), expect-state after each step, shots of each step's start and end,
  Done -> the level pass (or the reward state). Not run on its own (not in the scripts' folder).
- tests/integration/spa.script, spa_lily.script, spa_daisy.script: that one source for Rose,
  Lily and Daisy (`include parts/spa_play.script role=N` and the run's checks).
- tests/integration/spa_back.script: Back from every step (1-8), each step played again, the
  room finished anyway.

A child's finger holds a tool by its middle, so the tool's working part (its "Trigger" rectangle
in content/data/static_item.json) sits at a fixed offset from the finger: the strokes below aim
that part at the spots (positions from content/art/PLAY.md, local to "Image_role", whose
bottom-left corner is at world (60, 40): the 640-wide design is centred in the 720-wide world,
and the bust, 600 wide, stands at design x 320, y 40).
"""
import json
import math
import os

from script_lines import BACK, DONE, NEXT, PASS, ROLE_NAMES, ROOT, Script, choose, done_to_pass, leave_by_back, mark, start, write

ROLE = (60, 40)          # world position of Image_role's bottom-left corner
BAR_Y = 115              # tool centres on the bar (world)
SLOTS = {2: [240, 480], 3: [190, 360, 530], 4: [150, 290, 430, 570]}
PAGES = [[0, 1], [2, 3], [4, 5], [6, 7], [8, 9], [10, 11, 12], [13, 14, 15, 16], [17, 18], [19, 20]]
MENU = "LAYOUT_GAME_MENU/Panel_spa_items/"
MAKEOVER_TOOL = "LAYOUT_GAME_MENU/Panel_makeover_items/Image_shuzi"
ROLE_PATH = "LAYOUT_GAME_CONTENT/Panel_spa/Image_role/"
WIDGETS = ["Image_xiangbo", "Image_huasa", "Image_jutou", "Image_huasa2", "Image_fengtong", "Image_toujin",
           "Image_ximiannai", "Image_huasa3", "Image_mianmo", "Image_huasa4", "Image_zhenglianji", "Image_qudou",
           "Image_mianqian", "Image_mianmo2", "Image_tiepian1", "Image_tiepian2", "Image_huasa5", "Image_yandai",
           "Image_xiumei", "Image_fendi", "Image_bbshuang"]


def load_rows(name):
    with open(os.path.join(ROOT, "content", "data", name)) as f:
        return {row["ClassID"]: row for row in json.load(f)}


ITEMS = load_rows("static_item.json")


def rect(text):
    return [float(v) for v in text.strip("{}").split(",")]


def grip(tool):
    """Offset from the finger (the picture's centre) to the middle of the tool's working part."""
    x, y, w, h = rect(ITEMS[tool + 1]["Trigger"])
    return (x + w / 2 - 70, y + h / 2 - 70)


def home(tool):
    page = next(p for p in PAGES if tool in p)
    return (SLOTS[len(page)][page.index(tool)], BAR_Y)


def world(local):
    return (ROLE[0] + local[0], ROLE[1] + local[1])


# Spots, local to Image_role (content/art/PLAY.md).
BUBBLES = [(468, 690), (450, 720), (427, 747), (399, 768), (368, 784), (335, 794), (300, 797), (265, 794),
           (232, 784), (201, 768), (173, 747), (150, 720), (132, 690), (409, 697), (387, 719), (360, 736),
           (331, 746), (300, 750), (269, 746), (240, 736), (213, 719), (191, 697), (150, 652), (132, 624),
           (150, 596), (132, 568), (150, 540), (132, 512), (150, 484), (132, 456), (450, 652), (468, 624),
           (450, 596), (468, 568), (450, 540), (468, 512), (450, 484), (468, 456)]
DROPS = [(252, 722), (352, 742), (186, 660), (414, 672)]
PIMPLES = [(300, 662), (218, 508), (382, 508), (250, 540), (352, 540), (268, 482), (332, 482)]
BROWS = [(212, 680), (242, 684), (224, 656), (256, 659), (388, 680), (358, 684), (376, 656), (344, 659)]
EYE_L, EYE_R = (235, 600), (365, 600)
PATCH_L, PATCH_R = (230, 538), (370, 538)


def board(centre, size, squares):
    """World points of a board's coverage squares (centres in the picture, origin bottom left)."""
    cx, cy = centre
    w, h = size
    return [world((cx - w / 2 + x, cy - h / 2 + y)) for x, y in squares]


CONDITIONER = board((300, 680), (440, 300), [(220, 250), (90, 200), (350, 200), (50, 70), (390, 70)])
FACE = board((300, 580), (300, 240), [(150, 195), (62, 80), (238, 80), (150, 100), (150, 25)])
EYE_BAGS = board((300, 548), (260, 90), [(65, 45), (195, 45)])


class SpaScript(Script):
    # ---- touches ----

    def stroke(self, tool, targets, pause=0.0, step=24, shot=None):
        """Press the tool on the bar and move its working part through `targets` (world points),
        a move every frame (points closer than `step` apart), pausing `pause` s on each target;
        `shot` = (target index, name) takes a screenshot there, the tool in the hand."""
        gx, gy = grip(tool)
        hx, hy = home(tool)
        self("touch-down %d %d" % (hx, hy))
        last = (hx, hy)
        for tx, ty in targets:
            goal = (tx - gx, ty - gy)
            n = max(1, int(math.dist(last, goal) // step))
            for k in range(1, n + 1):
                x = last[0] + (goal[0] - last[0]) * k / n
                y = last[1] + (goal[1] - last[1]) * k / n
                self("touch-move %d %d" % (round(x), round(y)))
            if pause:
                self("wait %g" % pause)
            if shot and shot[0] == targets.index((tx, ty)) and self.shoot:
                self.shoot(shot[1])
            last = goal
        self("touch-up %d %d" % (round(last[0]), round(last[1])))
        # The tool flies home (0.5 s) and the step is checked when it lands.
        self("wait 0.8")

    def put_on(self, tool, spot):
        """Drag a tool that puts something on (its working part is its middle) onto the spot's
        place; it is home again as soon as the spot comes out."""
        self("drag-widget %s%s %s%s" % (MENU, WIDGETS[tool], ROLE_PATH, spot), "wait 0.8")

    def tap_next(self):
        self("tap-widget " + NEXT, "wait 1")

    def mark(self, tool, shown=True):
        self(("expect-visible " if shown else "expect-hidden ") + MENU + WIDGETS[tool] + "/Image_pass")

    def spot(self, name, shown=True):
        self(("expect-visible " if shown else "expect-hidden ") + ROLE_PATH + name)


def paint_and_rinse(s, shot, brush, shower, strokes, painted, between=()):
    """A painting tool over its board, ticked; the shot `painted`; the checks `between`
    (spot, shown) while it is on; the shower washes it off, ticked."""
    s.stroke(brush, strokes)
    for name, shown in between:
        s.spot(name, shown)
    s.mark(brush)
    shot(painted)
    s.stroke(shower, strokes)
    s.mark(shower)


def zigzag(points, spread=40):
    """A rubbing stroke over each point: a little to the left, the point, a little to the right."""
    out = []
    for x, y in points:
        out += [(x - spread, y), (x, y + spread / 2), (x + spread, y), (x, y)]
    return out


def enter(s, role, first=True):
    """Into the spa with princess ROLE: from the run's start, or (`first` false) from the home page."""
    if first:
        start(s)
    choose(s, "spa", role)
    arrived(s)


def arrived(s):
    """The spa's first moments, however it was entered."""
    s(  # The bar fades in 1.2 s after the room; the princess slides in meanwhile.
      "wait-until-visible " + MENU + "Image_xiangbo 3",
      "wait 1.5",
      "expect-state item 0")
    mark(s, "play", "spa")
    # From here on the frames are the room's play: --stats measures only these.
    s("reset-stats")


# ---- the nine steps ------------------------------------------------------------------------------

def step0(s, shot, again=False):
    s.comment("Step 0: the shampoo's pump rubs foam up over the hair (22 of the 38 bubbles), the shower's\n"
              "spray rinses every bubble, a moment on each.")
    shot("spa_s0_start")
    if not again:
        # Next is not lit yet: pressing it only makes the step's tools jump; the shower, taken
        # before the shampoo, is refused (the shampoo jumps, the shower blinks).
        s("tap-widget " + NEXT, "wait 1", "expect-state game 1")
        s("tap-widget " + MENU + WIDGETS[1], "wait 0.8", "expect-state item 0")
        s.mark(1, False)
    s.stroke(0, [world(b) for b in BUBBLES[:22]])
    s.spot("Image_xiangbo7")
    s.mark(0)
    shot("spa_s0_foam")
    # Up the right side, over the crown, down the left side and back along the inner arc.
    order = list(range(37, 29, -1)) + list(range(13)) + list(range(22, 30)) + list(range(21, 12, -1))
    s.stroke(1, [world(BUBBLES[i]) for i in order], pause=0.1, shot=(12, "spa_s0_rinse"))
    s.spot("Image_xiangbo7", False)
    s.mark(1)
    s("expect-state item 0")
    shot("spa_s0_end")


def step1(s, shot, again=False):
    s.comment("Step 1: page 1 brings the wet hair; the conditioner's nozzle strokes its layer over the five\n"
              "squares of the hair cap, the second shower washes it off (and brings the drops out).")
    s.spot("Image_shitoufa")
    s.spot("Image_zangtoufa", False)
    shot("spa_s1_start")
    s.stroke(2, zigzag(CONDITIONER))
    s.mark(2)
    shot("spa_s1_cream")
    s.stroke(3, zigzag(CONDITIONER) + [world(d) for d in DROPS])
    s.mark(3)
    s.spot("Image_shuizhu1")
    shot("spa_s1_end")


def step2(s, shot, again=False):
    s.comment("Step 2: the dryer's nozzle blows over the top of the hair: the dry hair comes out, the wet\n"
              "hair and the drops go; the towel wraps the head and is home at once.")
    shot("spa_s2_start")
    s.stroke(4, [world((300, 760)), world((220, 760)), world((380, 760)), world((300, 790))], pause=0.1,
             shot=(1, "spa_s2_dryer"))
    s.spot("Image_gantoufa")
    s.spot("Image_shitoufa", False)
    s.spot("Image_shuizhu1", False)
    s.mark(4)
    s.put_on(5, "Image_toujin")
    s.spot("Image_toujin")
    s.mark(5)
    shot("spa_s2_end")


def step3(s, shot, again=False):
    s.comment("Step 3: the cleanser's pump paints foam over the face (forehead, cheeks, nose, chin); its tip\n"
              "wipes the dirt off the cheek on the way; the shower rinses the foam away.")
    # After Back the dirt is gone already: the foam alone is the step.
    s.spot("Image_zangdongxi", not again)
    shot("spa_s3_start")
    paint_and_rinse(s, shot, 6, 7, zigzag(FACE), "spa_s3_foam", [("Image_zangdongxi", False)])
    shot("spa_s3_end")


def step4(s, shot, again=False):
    s.comment("Step 4: the clay mask brushed over the face; she closes her eyes under the brush and opens\n"
              "them again by herself 3 s later; the shower washes the mask off.")
    shot("spa_s4_start")
    paint_and_rinse(s, shot, 8, 9, zigzag(FACE), "spa_s4_mask", [("Image_biyan", True)])
    s("wait 2.5")
    s.spot("Image_biyan", False)
    shot("spa_s4_end")


def step5(s, shot, again=False):
    s.comment("Step 5: the steamer over the face (her eyes close); the blemish remover's loop on each of\n"
              "the seven pimples (each pops, its mark comes); the swab on each mark (each fades).")
    shot("spa_s5_start")
    s.stroke(10, [world((300, 560)), world((300, 620)), world((260, 600)), world((340, 600))], pause=0.2,
             shot=(2, "spa_s5_steam"))
    s.mark(10)
    if again:
        # Back undoes only the steamer: the pimples and their marks stay done.
        s.mark(11)
        s.mark(12)
        return
    # Next pressed too early: the remaining tools jump and the pimples blink.
    s("tap-widget " + NEXT, "wait 1", "expect-state game 1")
    s.stroke(11, [world(p) for p in PIMPLES], pause=0.15, shot=(2, "spa_s5_pop"))
    s("wait 0.6")
    s.mark(11)
    s.spot("Image_dou_1", False)
    s.spot("Image_dou_shang_1")
    shot("spa_s5_marks")
    s.stroke(12, [world(p) for p in PIMPLES], pause=0.15)
    s("wait 0.6")
    s.mark(12)
    s.spot("Image_dou_shang_1", False)
    shot("spa_s5_end")


def step6(s, shot, again=False):
    s.comment("Step 6: the gel mask over the face, a patch under each eye (each patch tool is home at\n"
              "once), the shower washes mask and patches off.")
    shot("spa_s6_start")
    s.stroke(13, zigzag(FACE))
    s.mark(13)
    s.put_on(14, "Image_tiepian_left")
    s.spot("Image_tiepian_left")
    s.mark(14)
    s.put_on(15, "Image_tiepian_right")
    s.spot("Image_tiepian_right")
    s.mark(15)
    shot("spa_s6_patches")
    s.stroke(16, zigzag(FACE) + [world(PATCH_L), world(PATCH_R)], pause=0.05)
    s.spot("Image_tiepian_left", False)
    s.spot("Image_tiepian_right", False)
    s.mark(16)
    shot("spa_s6_end")


def step7(s, shot, again=False):
    s.comment("Step 7: the eye cream rolled under both eyes (the bags fade where it rolls); the tweezers\n"
              "pluck the eight stray brow hairs.")
    if again:
        # Back from the last step undoes nothing here: Next is lit at once.
        s.mark(17)
        s.mark(18)
        return
    shot("spa_s7_start")
    s.stroke(17, zigzag(EYE_BAGS, 30) + zigzag(EYE_BAGS, 30))
    s.mark(17)
    s.stroke(18, [world(b) for b in BROWS], pause=0.1)
    s.mark(18)
    s.spot("Image_left_brow1", False)
    shot("spa_s7_end")


def step8(s, shot, again=False):
    s.comment("Step 8: the foundation's puff and the BB cream patted over the face, each leaving its\n"
              "tint on it for the rest of the visit; Next gives way to Done.")
    s("wait 1")
    if not again:
        s.spot("Image_tint_fendi", False)
        s.spot("Image_tint_bb", False)
    shot("spa_s8_start")
    s.stroke(19, zigzag(FACE[1:3] + FACE[3:4]), shot=(4, "spa_s8_puff"))
    s.mark(19)
    s.spot("Image_tint_fendi")
    s.stroke(20, zigzag(FACE[1:3] + FACE[3:4]), shot=(6, "spa_s8_cream"))
    s.mark(20)
    s.spot("Image_tint_bb")
    s("wait 0.5", "expect-visible " + DONE)
    shot("spa_s8_end")


STEPS = [step0, step1, step2, step3, step4, step5, step6, step7, step8]


def header(s, what, role):
    s.comment("%s, princess %s.\nGenerated by tools/scripts/spa_scripts.py from the room's geometry: edit the generator,\n"
              "not this file." % (what, ROLE_NAMES[role]))


def finish(s, shot=None):
    s.comment("Done: the spa is finished; the level pass comes up and offers the makeover room next.")
    done_to_pass(s, "ImageView_bg/Button_makeover", 1, "expect-visible " + PASS + "/ImageView_bg/Button_reset",
                 "wait 1")
    if shot:
        shot("spa_pass")


PART = "parts/spa_play.script"


def play_part():
    """The playthrough, once, for the princess of ${role}."""
    s = SpaScript()
    s.comment("The spa played through by the touches a child makes, for the princess ${role} names\n"
              "(1 Rose, 2 Lily, 3 Daisy): included by spa.script, spa_lily.script and spa_daisy.script.\n"
              "Generated by tools/scripts/spa_scripts.py from the room's geometry: edit the generator,\n"
              "not this file.")
    enter(s, "${role}")
    steps(s, lambda name: s("screenshot %s_${role}" % name))
    return s


def play(role):
    s = SpaScript()
    header(s, "The spa played through by the touches a child makes", role)
    s("#! args --max-seconds 300 --stats",
      "# At most 20 draw calls a frame while playing (the logic's time is the benchmarks' business).",
      "#! gl-output draw_calls_max=([0-9]|1[0-9]|20) ",
      "#! gl-file shots/spa_s0_start_%d.png" % role,
      "#! gl-file shots/spa_s8_end_%d.png" % role,
      "#! gl-file shots/spa_pass_%d.png" % role,
      "",
      "include %s role=%d" % (PART, role))
    return s


def steps(s, shot=None, at_step=None):
    """The nine steps and Done, from the room's first moment to the level pass; `shot(name)` takes
    the step's pictures (none without it); `at_step(k)` adds lines at the start of step k > 0."""
    s.shoot = shot
    shot = shot or (lambda name: None)
    for i, step in enumerate(STEPS):
        if i and at_step:
            at_step(i)
        step(s, shot)
        s("expect-state game 1")
        if i + 1 < len(STEPS):
            s.tap_next()
    finish(s, shot)


def after_another_room(role):
    """The spa played to its end after a visit to another room left by the back key."""
    s = SpaScript()
    header(s, "The spa after a visit to the makeover left by the back key: every step plays as on\n"
              "the first visit of a run, and Done brings the level pass", role)
    s("#! args --max-seconds 300",
      "#! gl-file shots/again_spa_s5_end.png",
      "#! gl-file shots/again_spa_s8_end.png")
    start(s)
    choose(s, "makeover", 1)
    s("wait-until-visible " + MAKEOVER_TOOL + " 3", "wait 1.5")
    leave_by_back(s)
    enter(s, role, first=False)
    steps(s, lambda name: s("screenshot again_" + name) if name in ("spa_s5_end", "spa_s8_end") else None)
    return s


# The tools each step's Back undoes, on the step left and the step returned to (the rest keep their
# ticks: the remover and swab of step 5, all of step 7).
UNDONE = {0: [0, 1], 1: [2, 3], 2: [4, 5], 3: [6, 7], 4: [8, 9], 5: [10], 6: [13, 14, 15, 16], 7: [], 8: [19, 20]}


def back(role):
    s = SpaScript()
    header(s, "Back from every step of the spa: each step left is undone, the step before is played\n"
              "again, then the room goes on to its end", role)
    s("#! args --max-seconds 300")
    enter(s, role)
    none = lambda name: None
    STEPS[0](s, none)
    s.tap_next()
    for k in range(1, len(STEPS)):
        s.comment("Back from step %d to step %d." % (k, k - 1))
        s("expect-visible " + BACK, "tap-widget " + BACK, "wait 1", "expect-state game 1", "expect-state item 0")
        for tool in UNDONE[k - 1]:
            s.mark(tool, False)
        if k == 1:
            s("expect-hidden " + BACK)
        STEPS[k - 1](s, none, again=True)
        s.tap_next()
        STEPS[k](s, none)
        s("expect-state game 1")
        if k + 1 < len(STEPS):
            s.tap_next()
    finish(s)
    return s


SCRIPTS = [(PART, play_part), ("spa.script", lambda: play(1)), ("spa_again.script", lambda: after_another_room(2)),
           ("spa_lily.script", lambda: play(2)), ("spa_daisy.script", lambda: play(3)),
           ("spa_back.script", lambda: back(2))]


def main():
    write(SCRIPTS)


if __name__ == "__main__":
    main()
