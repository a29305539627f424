#!/usr/bin/env python3
"""Writes the spa room's skeletal animations (docs/formats.md, "Skeletal animations") and the
"well done" burst every finished spot plays:

    python3 tools/animgen/spa_animations.py

- content/animations/ani/spa/spa_item_<tool>.json: the shower, hair dryer, face steamer, powder
  puff and BB cream while held (a looping touch movement) and let go (a short release movement);
  the tool's own picture is the "body" bone, the water, air, steam, powder or shine come out of
  the part of the picture that works (its "Trigger" rectangle in static_item.json).
- content/animations/ani/spa/spa_dou.json, spa_dou_shang.json, spa_biyan.json: a pimple popping,
  its mark fading, the eyes opening. The princess's own picture sits on bone "Layer6", "Layer12"
  or "Layer4" (the game swaps it for each princess); each movement ends with the frame event
  "monster_hit_end" on its last frame, where nothing is left to see, and the game plays the
  "well done" burst there.
- content/animations/ani/Effect/finish_effect.json: "burst" then "fade" (animations 299, 298).

Coordinates: the armature's origin is the centre of the tool's or spot's picture, y up; the
tool pictures are drawn in SVG (y down) on a 140 x 140 canvas, so a point (sx, sy) there is
(sx - 70, 70 - sy) here. 60 frames a second. The effect frames are in the game_ani atlas
(content/atlas/game_ani), the tool pictures in ui_part_2.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "animations", "ani")
GAME_ANI = "ani/ItemAnimation/game_ani.plist"
TOOLS = "ui/ui_part_2.plist"
HIT_END = "monster_hit_end"


def key(frame, **values):
    k = {"frame": frame}
    for name, value in values.items():
        if name in ("opacity", "display"):
            value = int(round(value))
        elif isinstance(value, float):
            value = round(value, 2)
        k[name] = value
    return k


def stream(duration, phase, sample, every=4):
    """Key frames of a looping motion: `sample(u)` gives the key values at u = 0..1 of one pass;
    the pass is shifted by `phase` frames and wraps inside the loop without tweening back."""
    keys = []
    wrap = (duration - phase) % duration
    frames = sorted(set(list(range(0, duration, every)) + [duration - 1, wrap, max(0, wrap - 1)]))
    for f in frames:
        u = ((f + phase) % duration) / duration
        k = key(f, **sample(u))
        if wrap and f == wrap - 1:
            k["tween"] = False
        keys.append(k)
    return keys


def fade_in_out(u, rise=0.15, fall=0.25):
    if u < rise:
        return 255.0 * u / rise
    if u > 1 - fall:
        return 255.0 * (1 - u) / fall
    return 255.0


def armature(name, bones, movements, atlases=(GAME_ANI,)):
    return {"version": 1, "atlases": list(atlases), "armatures": [{"name": name, "bones": bones, "movements": movements}]}


def dumps(doc):
    """One bone a line, one bone's key frames a line (as the hand-made animations are laid out)."""
    one = lambda v: json.dumps(v, separators=(", ", ": "))
    lines = ["{", '  "version": 1, "atlases": %s,' % one(doc["atlases"]), '  "armatures": [']
    for ai, arm in enumerate(doc["armatures"]):
        lines.append('  {"name": %s,' % one(arm["name"]))
        lines.append('   "bones": [')
        lines.append(",\n".join("    " + one(b) for b in arm["bones"]))
        lines.append("   ],")
        lines.append('   "movements": [')
        mvs = []
        for mv in arm["movements"]:
            head = {k: v for k, v in mv.items() if k not in ("bones", "events")}
            text = "    {" + one(head)[1:-1] + ', "bones": {\n'
            text += ",\n".join("      %s: %s" % (one(b), one(k)) for b, k in mv["bones"].items()) + "}"
            if "events" in mv:
                text += ',\n     "events": %s' % one(mv["events"])
            mvs.append(text + "}")
        lines.append(",\n".join(mvs))
        lines.append("   ]}" + ("," if ai + 1 < len(doc["armatures"]) else ""))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def write(rel, doc):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(doc))


# ---- tools held in the hand --------------------------------------------------------------------

def tool_armature(name, picture, touch, release, jets, body_touch, loop):
    """`jets`: (bone, frame, z, rest x, y, sample(u) for the touch loop, phase, release keys). The
    effects draw above the body: after the bar's tools (the same atlas as the body) they cost
    one batch more, not two."""
    bones = [{"name": "body", "z": 1, "displays": [picture]}]
    touch_bones = {"body": body_touch}
    release_bones = {"body": [key(0), key(release[1] - 1)]}
    for (bone, frame, z, x, y, sample, phase, out) in jets:
        bones.append({"name": bone, "z": z, "x": x, "y": y, "displays": [frame]})
        touch_bones[bone] = stream(loop, phase, sample)
        release_bones[bone] = out
    movements = [
        {"name": touch, "duration": loop, "loop": True, "blend": 0, "bones": touch_bones},
        {"name": release[0], "duration": release[1], "loop": False, "blend": 0, "bones": release_bones},
    ]
    return armature(name, bones, movements, (TOOLS, GAME_ANI))


def shower():
    # The spray face is at SVG (72, 108-116): the water leaves at y -42 and falls to -140, over
    # the "Trigger" {20,-60,100,100} (x -50..50, y -130..-30).
    loop = 36
    jets = []
    for i, (x, phase) in enumerate(((-24, 0), (2, 12), (28, 24))):
        def jet(u, x=x):
            return {"y": -46 - 70 * u, "scaleY": 0.7 + 0.5 * u, "opacity": fade_in_out(u, 0.1, 0.3)}
        out = [key(0, y=-60.0, opacity=200), key(9, y=-112.0, scaleY=1.1, opacity=0), key(17, opacity=0)]
        jets.append(("jet_%d" % (i + 1), "fx_water_streak.png", 2, x, 0, jet, phase, out))
    for i, (x, phase) in enumerate(((-34, 4), (-12, 22), (14, 9), (36, 28), (-2, 31))):
        def drop(u, x=x):
            return {"y": -48 - 95 * u * u - 10 * u, "x": 0.15 * x * u, "opacity": fade_in_out(u, 0.1, 0.25)}
        out = [key(0, y=-80.0, opacity=180), key(12, y=-150.0, opacity=0), key(17, opacity=0)]
        jets.append(("drop_%d" % (i + 1), "fx_water_drop.png", 2, x, 0, drop, phase, out))
    wobble = [key(0, rotation=0), key(9, rotation=-3), key(18, rotation=0), key(27, rotation=3), key(35, rotation=0)]
    return tool_armature("spa_item_shower", "item_shower.png", "shower_touch", ("shower_release", 18), jets,
                         wobble, loop)


def dryer():
    # The nozzle opens at SVG (22, 26) = (-48, 44) and points up and left (the barrel runs from
    # (80, 38) to (30, 14)); its "Trigger" {0,80,60,60} is the nozzle (x -70..-10, y 10..70).
    loop = 30
    ux, uy = -0.9, 0.43
    jets = []
    for i, (phase, side) in enumerate(((0, 0), (10, 12), (20, -12))):
        def wisp(u, side=side):
            d = 20 + 90 * u
            return {"x": ux * d - uy * side * (0.4 + u), "y": uy * d + ux * -side * (0.4 + u) * 0.3,
                    "scaleX": 0.6 + 0.6 * u, "scaleY": 0.6 + 0.6 * u, "opacity": fade_in_out(u, 0.15, 0.4)}
        out = [key(0, x=ux * 60, y=uy * 60, opacity=160), key(14, x=ux * 120, y=uy * 120, opacity=0), key(17, opacity=0)]
        jets.append(("air_%d" % (i + 1), "fx_air_wisp.png", 2, -48, 44, wisp, phase, out))
    # A gentle hum: the dryer shivers by a point.
    hum = [key(f, x=(1.2 if (f // 3) % 2 else -1.2)) for f in range(0, loop, 3)] + [key(loop - 1, x=0)]
    doc = tool_armature("spa_item_dryer", "item_hair_dryer.png", "dryer_touch", ("dryer_release", 18), jets, hum, loop)
    # The wisps blow to the left; turned 25 degrees clockwise they leave the nozzle up and left.
    for bone in doc["armatures"][0]["bones"]:
        if bone["name"].startswith("air_"):
            bone["rotation"] = 25
    return doc


def steamer():
    # Steam rises from the cup at SVG (70, 50) = (0, 20) to well above the picture, over the
    # "Trigger" {20,100,100,40} (x -50..50, y 30..70).
    loop = 48
    jets = []
    for i, (x, phase, drift) in enumerate(((-14, 0, -16), (10, 16, 14), (0, 32, -6))):
        def puff(u, drift=drift):
            s = 0.55 + 0.8 * u
            return {"y": 10 + 95 * u, "x": drift * u, "scaleX": s, "scaleY": s, "opacity": fade_in_out(u, 0.2, 0.45)}
        out = [key(0, y=50.0, opacity=170), key(18, y=110.0, scaleX=1.4, scaleY=1.4, opacity=0), key(21, opacity=0)]
        jets.append(("steam_%d" % (i + 1), "fx_steam_puff.png", 2, x, 20, puff, phase, out))
    breathe = [key(0, scaleX=1, scaleY=1), key(24, scaleX=1.02, scaleY=0.98), key(47, scaleX=1, scaleY=1)]
    return tool_armature("spa_item_steamer", "item_face_steamer.png", "steamer_touch", ("steamer_release", 22),
                         jets, breathe, loop)


def puff():
    # The puff is the round top of the picture, SVG (70, 40) = (0, 30); its "Trigger"
    # {30,90,80,50} is x -40..40, y 20..70. Patting squashes the whole compact a little.
    loop = 30
    jets = []
    for i, (x, phase) in enumerate(((-18, 0), (20, 10), (0, 20))):
        def dust(u):
            s = 0.4 + 1.0 * u
            return {"y": 10 + 36 * u, "scaleX": s, "scaleY": s, "opacity": fade_in_out(u, 0.15, 0.5) * 0.9}
        out = [key(0, y=30.0, opacity=150), key(12, y=50.0, scaleX=1.5, scaleY=1.5, opacity=0), key(13, opacity=0)]
        jets.append(("powder_%d" % (i + 1), "fx_powder_puff.png", 2, x, 40, dust, phase, out))
    pat = [key(0, scaleY=1, y=0), key(5, scaleY=0.94, y=-3), key(10, scaleY=1, y=0), key(15, scaleY=0.94, y=-3),
           key(20, scaleY=1, y=0), key(25, scaleY=0.94, y=-3), key(29, scaleY=1, y=0)]
    return tool_armature("spa_item_puff", "item_foundation.png", "puff_touch", ("puff_release", 14), jets, pat, loop)


def bb_cream():
    # The nozzle is the little ball at SVG (70, 10) = (0, 60); the "Trigger" {40,100,60,40} is
    # x -30..30, y 30..70. Shines twinkle off the cream as it is smoothed on.
    loop = 40
    jets = []
    for i, (x, y, phase) in enumerate(((-26, 70, 0), (22, 82, 13), (4, 96, 26))):
        def twinkle(u):
            s = math.sin(math.pi * u)
            return {"scaleX": 0.2 + 0.9 * s, "scaleY": 0.2 + 0.9 * s, "rotation": 90 * u, "opacity": 255 * s}
        out = [key(0, scaleX=0.6, scaleY=0.6, opacity=160), key(10, scaleX=0.1, scaleY=0.1, opacity=0)]
        jets.append(("shine_%d" % (i + 1), "fx_shine.png", 2, x, y, twinkle, phase, out))
    squeeze = [key(0, scaleX=1, scaleY=1), key(10, scaleX=1.04, scaleY=0.97), key(20, scaleX=1, scaleY=1),
               key(30, scaleX=1.04, scaleY=0.97), key(39, scaleX=1, scaleY=1)]
    return tool_armature("spa_item_bb_cream", "item_bb_cream.png", "bb_touch", ("bb_release", 12), jets, squeeze, loop)


# ---- spots on the princess ---------------------------------------------------------------------

def spot(name, bone, picture, movement, keys):
    """A spot's hit movement: only the princess's own picture moves (one texture for every spot
    of a kind, so spots popping together draw in one batch); the sparkle is the "well done"
    burst the game plays at the last frame's "monster_hit_end"."""
    d = keys[-1]["frame"] + 1
    mv = {"name": movement, "duration": d, "loop": False, "blend": 0, "bones": {bone: keys},
          "events": [{"frame": d - 1, "bone": bone, "name": HIT_END}]}
    return armature(name, [{"name": bone, "z": 1, "displays": [picture]}], [mv], ())


def pimple():
    # Squeezed flat, pushed up tall, swollen round, and gone with a pop.
    return spot("spa_dou", "Layer6", "game/role/role1_pimple.png", "dou_hit",
                [key(0), key(5, scaleX=1.3, scaleY=0.75), key(9, scaleX=0.85, scaleY=1.25),
                 key(13, scaleX=1.35, scaleY=1.35), key(17, scaleX=0.1, scaleY=0.1, opacity=0), key(19, opacity=0)])


def pimple_mark():
    # The mark glows a moment under the swab and fades away.
    return spot("spa_dou_shang", "Layer12", "game/role/role1_pimple_scar.png", "dou_shang_hit",
                [key(0), key(6, scaleX=1.12, scaleY=1.12), key(12, scaleX=1.0, scaleY=1.0, opacity=200),
                 key(28, scaleX=0.7, scaleY=0.7, opacity=0), key(29, opacity=0)])


def eyes_open():
    # The closed lids (240 x 96) lift up and fade, showing her open eyes under them.
    return spot("spa_biyan", "Layer4", "game/role/role1_closed_eyes.png", "biyan_open",
                [key(0), key(8, scaleY=0.85, y=3.0), key(18, scaleY=0.45, y=12.0, opacity=90),
                 key(22, scaleY=0.3, y=16.0, opacity=0), key(23, opacity=0)])


# ---- the "well done" burst ---------------------------------------------------------------------

def finish_effect():
    bones = [{"name": "glow", "z": 0, "displays": ["fx_glow.png"]},
             {"name": "ring", "z": 1, "displays": ["fx_ring.png"]}]
    burst, fade = {}, {}
    burst["glow"] = [key(0, scaleX=0.3, scaleY=0.3, opacity=0), key(6, scaleX=0.9, scaleY=0.9, opacity=230),
                     key(23, scaleX=1.1, scaleY=1.1, opacity=190)]
    fade["glow"] = [key(0, scaleX=1.1, scaleY=1.1, opacity=190), key(20, scaleX=1.3, scaleY=1.3, opacity=0),
                    key(29, opacity=0)]
    burst["ring"] = [key(0, scaleX=0.2, scaleY=0.2, opacity=0), key(3, scaleX=0.35, scaleY=0.35, opacity=255),
                     key(20, scaleX=1.2, scaleY=1.2, opacity=0), key(23, opacity=0)]
    fade["ring"] = [key(0, opacity=0), key(29, opacity=0)]
    for i in range(6):
        a = math.radians(90 + 60 * i)
        name = "star_%d" % (i + 1)
        bones.append({"name": name, "z": 3, "displays": ["fx_star.png"]})
        lag = 2 * (i % 2)
        burst[name] = [key(0, scaleX=0.2, scaleY=0.2, opacity=0),
                       key(4 + lag, x=24 * math.cos(a), y=24 * math.sin(a), scaleX=0.8, scaleY=0.8, opacity=255, rotation=20),
                       key(23, x=78 * math.cos(a), y=78 * math.sin(a), scaleX=1.0, scaleY=1.0, opacity=255, rotation=90)]
        fade[name] = [key(0, x=78 * math.cos(a), y=78 * math.sin(a), scaleX=1.0, scaleY=1.0, opacity=255, rotation=90),
                      key(22, x=100 * math.cos(a), y=100 * math.sin(a), scaleX=0.3, scaleY=0.3, opacity=0, rotation=160),
                      key(29, opacity=0)]
    for i, (x, y, lag) in enumerate(((-34, 20, 0), (36, 30, 5))):
        name = "heart_%d" % (i + 1)
        bones.append({"name": name, "z": 2, "x": x, "y": y, "displays": ["fx_heart.png"]})
        burst[name] = [key(0, scaleX=0.3, scaleY=0.3, opacity=0), key(8 + lag, scaleX=1.1, scaleY=1.1, opacity=255, y=14.0),
                       key(23, scaleX=1.0, scaleY=1.0, opacity=255, y=40.0)]
        fade[name] = [key(0, y=40.0), key(24, y=80.0, scaleX=0.8, scaleY=0.8, opacity=0), key(29, opacity=0)]
    for i, (x, y, at) in enumerate(((-70, 56, 2), (74, -30, 8), (-50, -64, 14), (60, 70, 18))):
        name = "twinkle_%d" % (i + 1)
        bones.append({"name": name, "z": 4, "x": x, "y": y, "displays": ["fx_shine.png"]})
        burst[name] = [key(0, scaleX=0, scaleY=0, opacity=0), key(at, scaleX=0, scaleY=0, opacity=0),
                       key(min(at + 6, 23), scaleX=1.2, scaleY=1.2, opacity=255, rotation=45), key(23, scaleX=0.6, scaleY=0.6, opacity=200)]
        fade[name] = [key(0, scaleX=0.6, scaleY=0.6, opacity=200), key(6 + 3 * i, scaleX=1.1, scaleY=1.1, opacity=255, rotation=90),
                      key(20 + 2 * i, scaleX=0, scaleY=0, opacity=0, rotation=135), key(29, opacity=0)]
    movements = [{"name": "burst", "duration": 24, "loop": False, "blend": 0, "bones": burst},
                 {"name": "fade", "duration": 30, "loop": False, "blend": 0, "bones": fade}]
    return armature("finish_effect", bones, movements)


def main():
    write("spa/spa_item_shower.json", shower())
    write("spa/spa_item_dryer.json", dryer())
    write("spa/spa_item_steamer.json", steamer())
    write("spa/spa_item_puff.json", puff())
    write("spa/spa_item_bb_cream.json", bb_cream())
    write("spa/spa_dou.json", pimple())
    write("spa/spa_dou_shang.json", pimple_mark())
    write("spa/spa_biyan.json", eyes_open())
    write("Effect/finish_effect.json", finish_effect())


if __name__ == "__main__":
    main()
