#!/usr/bin/env python3
"""Writes content/layouts/ui/layout/game_content.json (layout 6, the play content) from the
shared princess geometry of tools/artgen/geometry.py, so the monster pictures sit where the art
puts the spots. Run it again after the geometry changes:

    python3 tools/layouts/game_content.py
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "artgen"))
import geometry as g  # noqa: E402

OUT = os.path.join(ROOT, "content", "layouts", "ui", "layout", "game_content.json")

# Where the princesses stand in their panels. The coin purse covers editor y 864-952 at the
# top and the tool bar the bottom: the bust's hair top (local y 805-830) stays under 870 at
# y 40, and the full figure (hair top at local 884) is drawn at 0.9 so that hers does too.
BUST_AT = [320, 40]
FULL_AT = [330, 30]
FULL_SCALE = 0.9


def frame(name):
    return {"path": name, "kind": "frame"}


def picture(name, pic, centre, z, scale=1.0, extra=None):
    w = {"type": "ImageView", "name": name, "image": pic, "position": [round(centre[0], 2), round(centre[1], 2)],
         "zOrder": z}
    if scale != 1.0:
        w["scale"] = scale
    if extra:
        w.update(extra)
    return w


def spa_monsters():
    out = []
    for i, c in enumerate(g.DROPS):
        out.append(picture("Image_shuizhu%d" % (i + 1), frame("spa_drop.png"), c, 3))
    for name, state in (("Image_zangtoufa", "dirty"), ("Image_shitoufa", "wet"), ("Image_gantoufa", "dry")):
        out.append(picture(name, frame("spa_hair_%s.png" % state), g.HAIR_STATE_CENTRE, 1))
    for i, c in enumerate(g.BUBBLES):
        out.append(picture("Image_xiangbo%d" % (i + 1), frame("spa_foam_%d.png" % g.bubble_frame(i)), c, 3))
    out.append(picture("Image_juyou", g.BOARDS[45][0], g.BOARDS[45][2], 2))
    out.append(picture("Image_toujin", frame("spa_towel_turban.png"), g.TOWEL_CENTRE, 4))
    out.append(picture("Image_zangdongxi", frame("spa_dirt.png"), g.DIRT_CENTRE, 5))
    out.append(picture("Image_ximiannai", g.BOARDS[48][0], g.BOARDS[48][2], 6))
    out.append(picture("Image_mianmo1", g.BOARDS[49][0], g.BOARDS[49][2], 7))
    out.append(picture("Image_mianmo2", g.BOARDS[50][0], g.BOARDS[50][2], 7))
    for i, c in enumerate(g.PIMPLES):
        out.append(picture("Image_dou_%d" % (i + 1), "game/role/role1_pimple.png", c, 5))
    for i, c in enumerate(g.PIMPLES):
        out.append(picture("Image_dou_shang_%d" % (i + 1), "game/role/role1_pimple_scar.png", c, 5))
    out.append(picture("Image_biyan", "game/role/role1_closed_eyes.png", g.CLOSED_EYES_CENTRE, 5))
    out.append(picture("Image_tiepian_left", frame("spa_eye_patch_l.png"), g.PATCH_L, 8))
    out.append(picture("Image_tiepian_right", frame("spa_eye_patch_r.png"), g.PATCH_R, 8))
    out.append(picture("Image_yandai", "game/role/role1_eye_bags.png", g.EYE_BAGS_CENTRE, 5))
    for side, hairs in (("left", g.BROW_HAIRS_L), ("right", g.BROW_HAIRS_R)):
        for i, c in enumerate(hairs):
            letter = side[0]
            out.append(picture("Image_%s_brow%d" % (side, i + 1), frame("spa_brow_hair_%s%d.png" % (letter, i + 1)), c, 5))
    assert len(out) == 77, len(out)
    # What the foundation and the BB cream leave: no spots, the tools fade them in.
    for name, tint in (("Image_tint_fendi", "foundation"), ("Image_tint_bb", "bb")):
        out.append(picture(name, "game/spa/tint_%s.png" % tint, g.BOARDS[48][2], 5, extra={"visible": False}))
    return out


def makeover_monsters():
    return [picture(widget, f, centre, z) for (_, widget, f, _, centre, z, _) in g.MAKEOVER]


def dressup_monsters():
    out = {}
    for (m, widget, f, _, centre, z, _) in g.DRESSUP_OWN:
        out[m] = picture(widget, f, centre, z)
    for (m, widget, f, _, bust, z) in g.DRESSUP_HEAD:
        out[m] = picture(widget, f, g.to_full(*bust), z, 0.5)
    mk = {m: (widget, f, centre) for (m, widget, f, _, centre, z, _) in g.MAKEOVER}
    for (m, src, z) in g.DRESSUP_COPIES:
        widget, f, centre = mk[src]
        out[m] = picture(widget, f, g.to_full(*centre), z, 0.5)
    return [out[m] for m in range(88, 101)]


def role(pic, position, children, scale=1.0):
    w = {"type": "ImageView", "name": "Image_role", "image": pic, "anchor": [0.5, 0], "position": position}
    if scale != 1.0:
        w["scale"] = scale
    w["children"] = children
    return w


def panel(name, children):
    return {"type": "Panel", "name": name, "size": [640, 960], "position": [0, 0], "visible": False,
            "children": children}


def render(value, indent=0):
    """One widget a line (its children indented below it) keeps the file readable and its diffs small."""
    pad = "  " * indent
    if isinstance(value, dict) and "children" in value:
        head = {k: v for k, v in value.items() if k != "children"}
        inner = json.dumps(head, separators=(", ", ": "))[:-1]
        kids = ",\n".join(render(c, indent + 1) for c in value["children"])
        return pad + inner + ', "children": [\n' + kids + "\n" + pad + "]}"
    if isinstance(value, dict) and "root" in value:
        return ('{"format": "velmora-layout", "version": 1,\n"root":\n' + render(value["root"], 1) + "\n}")
    return pad + json.dumps(value, separators=(", ", ": "))


def main():
    layout = {
        "format": "velmora-layout", "version": 1,
        "root": {
            "type": "Panel", "name": "LAYOUT_GAME_CONTENT", "size": [640, 960],
            "children": [
                panel("Panel_spa", [role("game/role/role1_body.png", BUST_AT, spa_monsters())]),
                panel("Panel_make_over", [role("game/role/role1_body.png", BUST_AT, makeover_monsters())]),
                panel("Panel_dress_up", [
                    {"type": "ImageView", "name": "Image_shadow", "image": "game/role/role_shadow.png",
                     "position": [330, 42], "visible": False},
                    role("game/role/role1_dressup.png", FULL_AT, dressup_monsters(), FULL_SCALE)]),
            ],
        },
    }
    text = render(layout) + "\n"
    with open(OUT, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
