"""Writes the art manifest (picture names, sizes, anchors, atlases and positions) for the
layout authors from the same tables the drawings use. Usage: python3 manifest.py OUT.md"""
import sys

import catalog as c
import geometry as g

PRINCESSES = [(1, "Rose"), (2, "Lily"), (3, "Daisy")]


def table(head, rows):
    out = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    out += ["| " + " | ".join(str(x) for x in r) + " |" for r in rows]
    return "\n".join(out) + "\n"


def xy(p):
    return "(%g, %g)" % p


def wh(s):
    return "%d × %d" % s


def main(path):
    L = []
    w = L.append
    w("# Play-screen art manifest\n")
    w("Kept by the art helper (branch `playart`); the source of every number here is "
      "`tools/artgen/geometry.py` and `tools/artgen/catalog.py` in that branch. "
      "Pictures are drawn at scale 1 for the 640 × 960 editor frame.\n")
    w("Conventions: coordinates are **local to \"Image_role\"** (origin bottom left, y up), "
      "anchor (0.5, 0.5) and scale 1 for every monster picture unless a row says otherwise. "
      "*frame* = a sprite frame (resource type 1, plist picture) of the atlas named; *file* = a "
      "picture file (resource type 0), path relative to the resource root.\n")
    w("## Atlases\n")
    w(table(["atlas (loading screen step)", "source folder", "what is in it", "maxSize"], [
        ["`ani/MonsterAnimation/monster_ani.plist`", "`content/atlas/monster_ani/`",
         "spa monster frames (`spa_*.png`): drops, hair states, foam bubbles, towel, dirt, eye patches, brow hairs", 2048],
        ["`ani/ItemAnimation/item_ani.plist`", "`content/atlas/item_ani/`",
         "tool colour skins that are frames: mascara wands `skin_mascara_<n>_<colour>.png`", 1024],
        ["`ani/ItemAnimation/game_ani.plist`", "—", "not made by the art helper yet (effects); needs at least one frame to exist", "—"],
        ["`ui/ui_part_2.plist`", "`content/atlas/ui_part_2/`",
         "every tool picture `item_*.png`, its shadow `item_*_shadow.png`, the tick `item_pass.png`", 2048],
    ]))
    w("Board pictures, princess pictures and makeover/dress-up zone pictures are **files** "
      "(boards are built from their texture file). The 169 sub-menu icons (`icon_*.png`) are not "
      "in ui_part_2 yet; with the tools it stays under 2048², but if it overflows they go to "
      "`ui/ui_part_0` (the shared kit has room).\n")

    w("## 1. Princesses (game resources 100·r + 1 … 100·r + 6, r = 1 Rose, 2 Lily, 3 Daisy)\n")
    w(table(["id", "slot", "file", "size", "anchor / where"], [
        ["100r+1", "body (spa, makeover)", "`game/role/role<r>_body.png`", wh((g.BUST_W, g.BUST_H)),
         "\"Image_role\" itself: anchor (0.5, 0) at (320, 120) in the room panel (suggested)"],
        ["100r+2", "dress-up", "`game/role/role<r>_dressup.png`", wh((g.FULL_W, g.FULL_H)),
         "\"Image_role\" of \"Panel_dress_up\": anchor (0.5, 0) at (330, 30) (suggested)"],
        ["100r+3", "pimple", "`game/role/role<r>_pimple.png`", wh(g.PIMPLE_SIZE), "spa monsters 51-57 (art 28 px, margin for touch)"],
        ["100r+4", "pimple scar", "`game/role/role<r>_pimple_scar.png`", wh(g.PIMPLE_SIZE), "spa monsters 58-64"],
        ["100r+5", "eye bags", "`game/role/role<r>_eye_bags.png`", wh(g.EYE_BAGS_SIZE),
         "spa monster 68 (mode-4 board): centre %s, coverage (65, 45), (195, 45)" % xy(g.EYE_BAGS_CENTRE)],
        ["100r+6", "closed eyes", "`game/role/role<r>_closed_eyes.png`", wh(g.CLOSED_EYES_SIZE),
         "spa monster 65: centre %s, covers both open eyes" % xy(g.CLOSED_EYES_CENTRE)],
    ]))
    w("The layout names princess 1's files; the code switches to the role's resource. Rose: golden "
      "hair falling over the shoulders, violet eyes; Lily: chestnut hair with a bun and a lily, green "
      "eyes; Daisy: copper bunches with daisies, freckles, blue eyes. All three in a soft spa robe on "
      "the bust and a cream knee dress with white slippers on the full figure.\n")
    w("### Landmarks of the bust (600 × 840, slot 0); the same face for all three\n")
    rows = [[k, xy(v)] for k, v in g.LANDMARKS.items()]
    w(table(["landmark", "position"], rows))
    w("Eye whites: rx %d, ry %d round the eye centres (y %d-%d). The hair of every princess lies "
      "inside x 100-500 from the hair top down to the shoulders; the brows are visible (stray brow "
      "hairs are plucked in the spa); ears show at the head edge with lobes at the earring points.\n"
      % (g.EYE_RX, g.EYE_RY, 600 - g.EYE_RY, 600 + g.EYE_RY))
    w("### Full figure (400 × 900, slot 1)\n")
    w("Head = bust head at scale 0.5: a bust point (x, y) is at (200 + 0.5(x − 300), 760 + 0.5(y − 560)). "
      "Face centre %s, hair top y %g, chin y %g, collar y %g; the cream dress from the collar to the "
      "knees (y 330), legs down to white slippers (feet centred x 168 and 232, soles at y 10). "
      "\"Image_shadow\" (a sibling) goes at the feet.\n"
      % (xy(g.to_full(300, 615)), g.to_full(0, 808)[1], g.to_full(0, 455)[1], g.to_full(0, 380)[1]))

    w("## 2. Spa monsters (types 0-76) in \"Panel_spa/Image_role\" (the bust)\n")
    rows = []
    for i, p in enumerate(g.DROPS):
        rows.append([i, "Image_shuizhu%d" % (i + 1), "frame `spa_drop.png`", wh(g.DROP_SIZE), xy(p), 3])
    for m, (name, frame) in zip((4, 5, 6), [("Image_zangtoufa", "spa_hair_dirty"),
                                            ("Image_shitoufa", "spa_hair_wet"),
                                            ("Image_gantoufa", "spa_hair_dry")]):
        rows.append([m, name, "frame `%s.png`" % frame, wh(g.HAIR_STATE_SIZE), xy(g.HAIR_STATE_CENTRE), 1])
    for i, p in enumerate(g.BUBBLES):
        f = g.bubble_frame(i)
        s = g.BUBBLE_FRAMES[f]
        rows.append([7 + i, "Image_xiangbo%d" % (i + 1), "frame `spa_foam_%d.png`" % f, wh((s, s)), xy(p), 3])
    f, s, ctr, cov = g.BOARDS[45]
    rows.append([45, "Image_juyou", "file `%s`" % f, wh(s), xy(ctr), 2])
    rows.append([46, "Image_toujin", "frame `spa_towel_turban.png`", wh(g.TOWEL_SIZE), xy(g.TOWEL_CENTRE), 4])
    rows.append([47, "Image_zangdongxi", "frame `spa_dirt.png`", wh(g.DIRT_SIZE), xy(g.DIRT_CENTRE), 5])
    for m, name in ((48, "Image_ximiannai"), (49, "Image_mianmo1"), (50, "Image_mianmo2")):
        f, s, ctr, cov = g.BOARDS[m]
        rows.append([m, name, "file `%s`" % f, wh(s), xy(ctr), {48: 6, 49: 7, 50: 7}[m]])
    for i, p in enumerate(g.PIMPLES):
        rows.append([51 + i, "Image_dou_%d" % (i + 1), "file `game/role/role1_pimple.png` (role slot 2)", wh(g.PIMPLE_SIZE), xy(p), 5])
    for i, p in enumerate(g.PIMPLES):
        rows.append([58 + i, "Image_dou_shang_%d" % (i + 1), "file `game/role/role1_pimple_scar.png` (role slot 3)", wh(g.PIMPLE_SIZE), xy(p), 5])
    rows.append([65, "Image_biyan", "file `game/role/role1_closed_eyes.png` (role slot 5)", wh(g.CLOSED_EYES_SIZE), xy(g.CLOSED_EYES_CENTRE), 5])
    rows.append([66, "Image_tiepian_left", "frame `spa_eye_patch_l.png`", wh(g.PATCH_SIZE), xy(g.PATCH_L), 8])
    rows.append([67, "Image_tiepian_right", "frame `spa_eye_patch_r.png`", wh(g.PATCH_SIZE), xy(g.PATCH_R), 8])
    rows.append([68, "Image_yandai", "file `game/role/role1_eye_bags.png` (role slot 4)", wh(g.EYE_BAGS_SIZE), xy(g.EYE_BAGS_CENTRE), 5])
    for i, p in enumerate(g.BROW_HAIRS_L):
        rows.append([69 + i, "Image_left_brow%d" % (i + 1), "frame `spa_brow_hair_l%d.png`" % (i + 1), wh(g.BROW_HAIR_SIZE), xy(p), 5])
    for i, p in enumerate(g.BROW_HAIRS_R):
        rows.append([73 + i, "Image_right_brow%d" % (i + 1), "frame `spa_brow_hair_r%d.png`" % (i + 1), wh(g.BROW_HAIR_SIZE), xy(p), 5])
    w(table(["type", "widget (rooms/spa.md)", "picture", "size", "centre", "z"], rows))
    w("Wet and dry hair share one frame size and centre, as the dryer needs. The hair states are "
      "see-through overlays (grime and frizz, a wet sheen with drips, a clean shine with sparkles) "
      "that work over all three hair colours.\n")
    w("### Painting boards (files; event 26 coverage centres in picture coordinates, origin bottom left)\n")
    rows = []
    for m, (f, s, ctr, cov) in sorted(g.BOARDS.items()):
        rows.append([m, "`%s`" % f, wh(s), xy(ctr), ", ".join(xy(p) for p in cov)])
    rows.append([68, "`game/role/role<r>_eye_bags.png`", wh(g.EYE_BAGS_SIZE), xy(g.EYE_BAGS_CENTRE), "(65, 45), (195, 45)"])
    w(table(["monster", "file", "size", "centre", "coverage centres"], rows))
    w("These coverage centres replace rooms/spa.md's: they lie on the painted shape of these pictures "
      "(the hair cap for 45: crown, both top sides, both side locks; forehead, cheeks, nose and chin "
      "for 48-50). Masks 49/50 have holes for the eyes and the mouth; the dirt (47) lies under the "
      "left-cheek square of 48.\n")
    w("Brushes (new game resources, files): **1001** `game/spa/brush.png` 80 × 80 (soft white disc, "
      "alpha fall-off), **1002** `game/spa/eraser.png` 40 × 40 (96 after the × 2.4).\n")

    w("## 3. Makeover zones (m77-m87) in \"Panel_make_over/Image_role\" (the bust)\n")
    rows = [[m, wd, "file `%s`" % f, wh(s), xy(ctr), z, note] for m, wd, f, s, ctr, z, note in g.MAKEOVER]
    w(table(["type", "widget", "default picture", "size", "centre", "z", "note"], rows))
    w("`zone_*.png` are transparent pictures of the zone's size (the zone shows nothing until a variant "
      "is put on; the undressed look is the body picture). The paint zones' defaults are their colour-1 "
      "boards (real pictures, shown where painted). Brush stamps (files): **1011** "
      "`game/makeover/brush_liner.png` 24, **1012** `brush_shadow.png` 46, **1013** `brush_lashes.png` "
      "32, **1014** `brush_blush.png` 80, **1015** `brush_lips.png` 40 (squares, soft white discs).\n")
    w("## 4. Dress-up (m88-m100) in \"Panel_dress_up/Image_role\" (the full figure)\n")
    rows = [[m, wd, "file `%s`" % f, wh(s), xy(ctr), 1, z, note] for m, wd, f, s, ctr, z, note in g.DRESSUP_OWN]
    for m, wd, f, s, bc, z in g.DRESSUP_HEAD:
        rows.append([m, wd, "file `%s`" % f, wh(s) + " (bust canvas)", xy(g.to_full(*bc)), 0.5, z, ""])
    mk = {r[0]: r for r in g.MAKEOVER}
    for m, src, z in g.DRESSUP_COPIES:
        _, wd, f, s, bc, _, _ = mk[src]
        rows.append([m, wd, "file `%s` (copy of m%d)" % (f, src), wh(s) + " (bust canvas)", xy(g.to_full(*bc)), 0.5, z, ""])
    w(table(["type", "widget", "default picture", "size", "centre", "scale", "z", "note"], rows))

    w("## 5. Tools (frames of `ui/ui_part_2.plist`, anchor (0.5, 0.5), scale 1)\n")
    w("Each tool picture has a shadow frame of the **same size**, `<frame>_shadow.png`, drawn with its "
      "offset baked in: put the \"<widget>_shadow\" sibling at the tool's own position, below it. "
      "\"Image_pass\" (child of each tool): frame `item_pass.png`, 48 × 48, a white tick on a teal disc; "
      "suggested at the tool's top-right corner (size − 24, size − 24), hidden.\n")
    w("Tip = a suggested \"Trigger\" rectangle {x, y, w, h} in the picture (origin bottom left) where the "
      "drawn applicator is.\n")
    rows = [[t, t + 1, wd, "`%s.png`" % f, "140 × 140", what, "{%d,%d,%d,%d}" % tip] for t, wd, f, what, tip in c.SPA_TOOLS]
    w(table(["type", "class", "widget", "frame", "size", "what", "tip"], rows))
    rows = [[t, t + 1, wd, "`%s.png`" % f, wh(s), what, "{%d,%d,%d,%d}" % tip if tip else "—"] for t, wd, f, s, what, tip in c.MK_TOOLS]
    w(table(["type", "class", "widget", "frame", "size", "what", "tip"], rows))
    w("### Colour skins\n")
    w(table(["what", "ids", "picture", "size"], [
        ["eyeliner pen, colours 1-12 (icons 25-36)", "3025-3036 (landed rows)", "files `game/makeover/eyeliner_skin_NN.png`", "50 × 170"],
        ["eye-shadow brush, colours 1-12 (icons 37-48)", "3037-3048 (landed rows)", "files `game/makeover/eyeshadow_skin_NN.png`", "60 × 170"],
        ["mascara wands 1-3 × black, red, pink", "4001-4009 (new rows, type 1)", "frames `skin_mascara_<n>_<black|red|pink>.png` of item_ani", "50 × 170"],
    ]))
    w("The skins are the tool's own picture in each colour (same size and tip), so a skin can also "
      "simply replace the tool picture.\n")
    w("## Status\n")
    w("Made so far: see `git log playart`. Everything listed is planned; rows change only with a note here.\n")
    open(path, "w").write("\n".join(L))


if __name__ == "__main__":
    main(sys.argv[1])
