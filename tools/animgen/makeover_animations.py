#!/usr/bin/env python3
"""Writes the skeletal animations of the makeover room (content/animations/ani/...):

- ani/Makeover/makeover_tools.json: the release hop of the eyeliner pen, the eye-shadow brush
  and the three mascara wands (animations 450-454; their skin bones "yanxianbi", "yanyingshua",
  "jiemaoshua1..3" are re-skinned by the colour the child picked), and the wipe of the four
  make-up removers (455-458, one armature whose pad shows the remover's own picture).
- ani/Effect/dress_effect.json: the sparkle where a picked variant lands (animation 5), drawn
  100 units above its origin: the tool menu puts it 100 below the spot it means.

Run it again after changing it:  python3 tools/animgen/makeover_animations.py
Frames at 60 a second; pictures: tool frames of ui/ui_part_2 and the small frames of
content/atlas/makeover_ani and content/atlas/effect_dress.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "animations", "ani")

# (armature, skin bone, default picture, tip height above the centre)
PUT_BACK = [
    ("mk_liner_pen", "yanxianbi", "item_eyeliner.png", 74),
    ("mk_shadow_brush", "yanyingshua", "item_eyeshadow.png", 70),
    ("mk_mascara_1", "jiemaoshua1", "item_mascara_1.png", 64),
    ("mk_mascara_2", "jiemaoshua2", "item_mascara_2.png", 64),
    ("mk_mascara_3", "jiemaoshua3", "item_mascara_3.png", 64),
]
REMOVERS = [("wipe_eyes", "item_clear_eyes.png"), ("wipe_lashes", "item_clear_lashes.png"),
            ("wipe_blush", "item_clear_blush.png"), ("wipe_lips", "item_clear_lips.png")]


def key(frame, **kw):
    out = {"frame": frame}
    for k, v in kw.items():
        out[k] = round(v, 1) if isinstance(v, float) else v
    return out


def put_back(name, bone, picture, tip):
    """The tool hops up, sways and settles while a twinkle opens at its tip (0.6 s)."""
    return {
        "name": name,
        "bones": [
            {"name": bone, "z": 0, "displays": [picture]},
            {"name": "twinkle", "parent": bone, "y": tip, "z": 1, "displays": ["mk_twinkle.png"]},
            {"name": "star", "parent": bone, "x": -12, "y": tip - 12, "z": 1, "displays": ["mk_star.png"]},
        ],
        "movements": [{"name": "release", "duration": 36, "loop": False, "blend": 0, "bones": {
            bone: [key(0), key(6, y=14.0, rotation=-8.0), key(14, y=0.0, rotation=6.0), key(22, rotation=-3.0),
                   key(30, rotation=1.0), key(35)],
            "twinkle": [key(0, scaleX=0.0, scaleY=0.0, opacity=0), key(8, scaleX=1.3, scaleY=1.3, opacity=255, rotation=45.0),
                        key(22, scaleX=0.9, scaleY=0.9, opacity=220, rotation=90.0),
                        key(35, scaleX=0.0, scaleY=0.0, opacity=0, rotation=135.0)],
            "star": [key(4, scaleX=0.0, scaleY=0.0, opacity=0), key(12, x=-8.0, y=14.0, scaleX=1.0, scaleY=1.0, opacity=255),
                     key(34, x=-20.0, y=36.0, scaleX=0.4, scaleY=0.4, opacity=0, rotation=90.0)],
        }}],
    }


def remover():
    """The pad rubs left and right while bubbles rise and a twinkle shows it clean (0.8 s)."""
    bones = [{"name": "pad", "z": 0, "displays": [p for _, p in REMOVERS]}]
    bubbles = [(-34, 18, 0), (30, 26, 5), (-10, 40, 10), (40, -6, 14)]
    for i, (x, y, _) in enumerate(bubbles):
        bones.append({"name": "bubble_%d" % (i + 1), "x": x, "y": y, "z": 1, "displays": ["mk_bubble.png"]})
    bones.append({"name": "twinkle", "x": 38, "y": 42, "z": 2, "displays": ["mk_twinkle.png"]})
    movements = []
    for index, (movement, _) in enumerate(REMOVERS):
        tracks = {"pad": [key(0, display=index), key(6, x=-8.0, rotation=-14.0), key(14, x=8.0, rotation=14.0),
                          key(22, x=-6.0, rotation=-10.0, scaleX=1.06, scaleY=1.06), key(30, x=4.0, rotation=6.0),
                          key(38, x=0.0, rotation=0.0), key(47)]}
        for i, (x, y, start) in enumerate(bubbles):
            tracks["bubble_%d" % (i + 1)] = [
                key(start, scaleX=0.2, scaleY=0.2, opacity=0), key(start + 6, scaleX=1.0, scaleY=1.0, opacity=230),
                key(start + 30, x=x * 0.4, y=60.0, scaleX=1.2, scaleY=1.2, opacity=0)]
        tracks["twinkle"] = [key(26, scaleX=0.0, scaleY=0.0, opacity=0), key(34, scaleX=1.3, scaleY=1.3, opacity=255, rotation=45.0),
                             key(47, scaleX=0.0, scaleY=0.0, opacity=0, rotation=120.0)]
        movements.append({"name": movement, "duration": 48, "loop": False, "blend": 0, "bones": tracks})
    return {"name": "mk_remover", "bones": bones, "movements": movements}


def dress_effect():
    """A glow opens where the variant lands, gold stars burst out, hearts float up (0.7 s)."""
    cy = 100  # the tool menu places the effect 100 below the spot it means
    bones = [{"name": "glow", "y": cy, "z": 0, "displays": ["dress_glow.png"]}]
    tracks = {"glow": [key(0, scaleX=0.3, scaleY=0.3, opacity=0), key(8, scaleX=1.0, scaleY=1.0, opacity=230),
                       key(41, scaleX=1.3, scaleY=1.3, opacity=0)]}
    for i in range(6):
        a = math.radians(90 + 60 * i + 15)
        bone = "star_%d" % (i + 1)
        bones.append({"name": bone, "y": cy, "z": 2, "displays": ["dress_star.png"]})
        start = 2 * (i % 2)
        tracks[bone] = [key(start, scaleX=0.2, scaleY=0.2, opacity=0),
                        key(start + 7, x=30 * math.cos(a), y=30 * math.sin(a), scaleX=1.0, scaleY=1.0, opacity=255, rotation=30.0),
                        key(start + 24, x=78 * math.cos(a), y=78 * math.sin(a), scaleX=1.1, scaleY=1.1, opacity=255, rotation=110.0),
                        key(start + 38, x=92 * math.cos(a), y=92 * math.sin(a), scaleX=0.3, scaleY=0.3, opacity=0, rotation=170.0)]
    for i, (x, start) in enumerate([(-36, 4), (38, 9), (0, 14)]):
        bone = "heart_%d" % (i + 1)
        bones.append({"name": bone, "x": x, "y": cy, "z": 3, "displays": ["dress_heart.png"]})
        tracks[bone] = [key(start, scaleX=0.3, scaleY=0.3, opacity=0), key(start + 7, y=16.0, scaleX=1.0, scaleY=1.0, opacity=255),
                        key(start + 26, x=x * 0.2, y=70.0, scaleX=0.8, scaleY=0.8, opacity=0)]
    for i, (x, y, start) in enumerate([(-70, 40, 6), (66, 58, 11), (-52, -48, 15), (60, -40, 9)]):
        bone = "twinkle_%d" % (i + 1)
        bones.append({"name": bone, "x": x, "y": cy + y, "z": 4, "displays": ["dress_twinkle.png"]})
        tracks[bone] = [key(start, scaleX=0.0, scaleY=0.0, opacity=0),
                        key(start + 7, scaleX=1.4, scaleY=1.4, opacity=255, rotation=45.0),
                        key(start + 20, scaleX=0.2, scaleY=0.2, opacity=0, rotation=90.0)]
    return {"name": "dress_effect", "bones": bones,
            "movements": [{"name": "play", "duration": 42, "loop": False, "blend": 0, "bones": tracks}]}


def write(rel, atlas, armatures):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # One bone, one track a line: readable, and small diffs.
    c = lambda v: json.dumps(v, separators=(", ", ": "))
    parts = []
    for arm in armatures:
        bones = ",\n".join("      " + c(b) for b in arm["bones"])
        moves = []
        for m in arm["movements"]:
            head = c({k: v for k, v in m.items() if k != "bones"})[:-1]
            tracks = ",\n".join("      %s: %s" % (json.dumps(b), c(t)) for b, t in m["bones"].items())
            moves.append("    " + head + ', "bones": {\n' + tracks + "\n    }}")
        parts.append('  {"name": %s,\n    "bones": [\n%s\n    ],\n    "movements": [\n%s\n    ]}'
                     % (json.dumps(arm["name"]), bones, ",\n".join(moves)))
    text = '{\n  "version": 1, "atlases": %s,\n  "armatures": [\n%s\n  ]\n}\n' % (c([atlas]), ",\n".join(parts))
    json.loads(text)
    with open(path, "w") as f:
        f.write(text)


def main():
    write("Makeover/makeover_tools.json", "makeover_ani.plist", [put_back(*t) for t in PUT_BACK] + [remover()])
    write("Effect/dress_effect.json", "dress_effect.plist", [dress_effect()])


if __name__ == "__main__":
    main()
