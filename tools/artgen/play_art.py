"""Writes the play screen's SVG sources under content/ (princesses, spa overlays and boards,
tool pictures and skins). The build rasterises them like every other picture; this script is
only run again when the art changes:  python3 tools/artgen/play_art.py"""
import sys

sys.dont_write_bytecode = True

import svg  # noqa: E402
import geometry
import princess
import spa
import makeover
import catalog
import tools_spa
import tools_mk


def princesses():
    for r, p in princess.PRINCESSES.items():
        body, d = princess.bust(r)
        svg.write("art/game/role/role%d_body.svg" % r, svg.doc(600, 840, body, d,
                  "Princess %s, play bust (600 x 840, slot 0): spa robe, her own hair, a clean face. "
                  "Landmarks: content/art/PLAY.md" % p["name"]))
        body, d = princess.full(r)
        svg.write("art/game/role/role%d_dressup.svg" % r, svg.doc(400, 900, body, d,
                  "Princess %s, dress-up figure (400 x 900, slot 1): cream knee dress, white slippers; "
                  "the head is the bust head at scale 0.5" % p["name"]))


def role_slots():
    for r, p in princess.PRINCESSES.items():
        n = p["name"]
        body, d = princess.closed_eyes(r, geometry.CLOSED_EYES_SIZE, geometry.CLOSED_EYES_CENTRE)
        w, h = geometry.CLOSED_EYES_SIZE
        svg.write("art/game/role/role%d_closed_eyes.svg" % r, svg.doc(w, h, body, d,
                  "Princess %s, closed eyes (role slot 5): covers both open eyes, centre (300, 602) of the bust" % n))
        w, h = geometry.EYE_BAGS_SIZE
        body, d = princess.eye_bags(r, geometry.EYE_BAGS_SIZE)
        svg.write("art/game/role/role%d_eye_bags.svg" % r, svg.doc(w, h, body, d,
                  "Princess %s, eye bags (role slot 4, the native of a mode-4 board): centre (300, 548)" % n))
        body, d = princess.pimple(r, geometry.PIMPLE_SIZE)
        svg.write("art/game/role/role%d_pimple.svg" % r, svg.doc(60, 60, body, d,
                  "Princess %s, a pimple (role slot 2): 28 px art in a 60 px picture" % n))
        body, d = princess.pimple_scar(r, geometry.PIMPLE_SIZE)
        svg.write("art/game/role/role%d_pimple_scar.svg" % r, svg.doc(60, 60, body, d,
                  "Princess %s, the mark a pimple leaves (role slot 3)" % n))


def atlas(name, output, max_size=2048, rotate=False):
    svg.write("atlas/%s/atlas.json" % name,
              '{\n  "output": "%s",\n  "rotate": %s,\n  "padding": 2,\n  "maxSize": %d\n}\n'
              % (output, "true" if rotate else "false", max_size))


def frame(atlas_name, stem, made, comment):
    w, h, body, d = made
    svg.write("atlas/%s/%s.svg" % (atlas_name, stem), svg.doc(w, h, body, d, comment))


def art(path, made, comment):
    w, h, body, d = made
    svg.write("art/%s.svg" % path, svg.doc(w, h, body, d, comment))


def spa_monsters():
    atlas("monster_ani", "ani/MonsterAnimation/monster_ani")
    A = "monster_ani"
    frame(A, "spa_drop", spa.drop(), "Spa water drop (monsters 0-3), 40 x 60")
    for n in range(1, 7):
        s = geometry.BUBBLE_FRAMES[n]
        frame(A, "spa_foam_%d" % n, spa.foam(n), "Shampoo foam bubbles, shape %d, %d x %d (monsters 7-44)" % (n, s, s))
    frame(A, "spa_hair_dirty", spa.hair_dirty(), "Dirty hair (monster 4): grime, frizz and a leaf over any hair, 440 x 480 at (300, 600) of the bust")
    frame(A, "spa_hair_wet", spa.hair_wet(), "Wet hair (monster 5): a wet sheen with drips, the same frame as the dry hair")
    frame(A, "spa_hair_dry", spa.hair_dry(), "Dry hair (monster 6): a clean shine with sparkles, the same frame as the wet hair")
    frame(A, "spa_towel_turban", spa.towel_turban(), "Head towel (monster 46), 440 x 300 at (300, 690) of the bust")
    frame(A, "spa_dirt", spa.dirt(), "Dirt smudge on the cheek (monster 47), 120 x 80")
    frame(A, "spa_eye_patch_l", spa.eye_patch("l"), "Left gel eye patch (monster 66), 90 x 50")
    frame(A, "spa_eye_patch_r", spa.eye_patch("r"), "Right gel eye patch (monster 67), 90 x 50")
    for side in "lr":
        for i in range(4):
            frame(A, "spa_brow_hair_%s%d" % (side, i + 1), spa.brow_hair(side, i),
                  "A stray brow hair (monsters 69-76), 24 x 40")
    art("game/spa/board_conditioner", spa.board_conditioner(), "Conditioner layer (board of monster 45), 440 x 300 at (300, 680)")
    art("game/spa/board_cleanser_foam", spa.board_face("foam"), "Cleanser foam (board of monster 48), 300 x 240 at (300, 580); holes for the eyes and mouth")
    art("game/spa/board_mask_1", spa.board_face("mask1"), "Clay face mask (board of monster 49), 300 x 240 at (300, 580)")
    art("game/spa/board_mask_2", spa.board_face("mask2"), "Soothing gel mask (board of monster 50), 300 x 240 at (300, 580)")
    art("game/spa/tint_foundation", spa.face_tint("foundation"),
        "What the foundation leaves on the face (tool 19), 300 x 240 at (300, 580); eyes and mouth clear")
    art("game/spa/tint_bb", spa.face_tint("bb"),
        "What the BB cream leaves on the face (tool 20), 300 x 240 at (300, 580); eyes and mouth clear")
    art("game/spa/brush", spa.brush(80), "Spa brush stamp (game resource 1001): a soft white disc, 80 x 80")
    art("game/spa/eraser", spa.brush(40), "Spa eraser stamp (game resource 1002): a soft white disc, 40 x 40")


def makeover_defaults():
    for stem, made, comment in makeover.defaults() + makeover.variants():
        art(stem, made, comment)


def spa_tools():
    atlas("ui_part_2", "ui/ui_part_2")
    A = "ui_part_2"
    names = {}
    for t, widget, stem, what, tip in catalog.SPA_TOOLS:
        names.setdefault(stem, []).append((t, widget, what))
    for stem, uses in names.items():
        body, d = tools_spa.SPA_DRAW[stem]()
        who = ", ".join("%s (tool %d)" % (w, t) for t, w, _ in uses)
        frame(A, stem, (140, 140, body, d), "Spa tool picture, 140 x 140: %s. Used by %s" % (uses[0][2], who))
        cx, cy, rx = tools_spa.BASES[stem]
        frame(A, stem + "_shadow", tools_spa.shadow(140, 140, cx, cy, rx),
              "Shadow of %s at home: the same frame size, put at the tool's position" % stem)
    frame(A, "item_pass", tools_spa.tick(), "The fulfilled tick (\"Image_pass\"), 48 x 48")


def makeover_tools():
    A = "ui_part_2"
    for t, widget, stem, size, what, tip in catalog.MK_TOOLS:
        w, h, body, d = tools_mk.DRAW[stem]()
        assert (w, h) == size, stem
        frame(A, stem, (w, h, body, d), "Tool picture %s (tool %d, %s), %d x %d: %s" % (stem, t, widget, w, h, what))
        frame(A, stem + "_shadow", tools_spa.shadow(w, h, w / 2, h - 6, w * 0.34),
              "Shadow of %s at home: the same frame size, put at the tool's position" % stem)
    for n, c in enumerate(catalog.EYELINER_COLOURS, 1):
        art("game/makeover/eyeliner_skin_%02d" % n, tools_mk.eyeliner_pen(c),
            "Eyeliner pen skin, colour %d (game resource %d), 50 x 170" % (n, 3024 + n))
    for n, c in enumerate(catalog.EYESHADOW_COLOURS, 1):
        art("game/makeover/eyeshadow_skin_%02d" % n, tools_mk.shadow_brush(c),
            "Eye-shadow brush skin, colour %d (game resource %d), 60 x 170" % (n, 3036 + n))
    atlas("item_ani", "ani/ItemAnimation/item_ani", 1024)
    for style in (1, 2, 3):
        for name, c in catalog.MASCARA_COLOURS:
            frame("item_ani", "skin_mascara_%d_%s" % (style, name), tools_mk.mascara_wand(style, c),
                  "Mascara wand %d skin in %s, 50 x 170" % (style, name))


def main():
    princesses()
    role_slots()
    spa_monsters()
    makeover_defaults()
    spa_tools()
    makeover_tools()


if __name__ == "__main__":
    main()
