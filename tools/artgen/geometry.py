"""Where everything on the play screen's princess sits: the one table of landmarks that the
princess pictures, the overlays (monsters) and the manifest for layout authors share.

Coordinates are local to the role picture ("Image_role"), origin bottom left, y up, in the
640 x 960 editor frame. SVG is y down, so the drawing code converts with `sy`.
"""

BUST_W, BUST_H = 600, 840          # slot 0: spa and makeover bust
FULL_W, FULL_H = 400, 900          # slot 1: dress-up full figure


def sy(y, h=BUST_H):
    """Editor y (up) to SVG y (down) on a canvas of height h."""
    return h - y


# Face landmarks of the bust (slot 0), shared by all three princesses (measured from the drawing
# in princess.py: the room-select portrait's face scaled by 130/76 onto x 300, eyes at y 600).
LANDMARKS = {
    "head_centre": (300, 620),
    "head_half_size": (150, 157),     # the face outline: x 150-450, y 463-778
    "hair_top": (300, 805),           # Lily's bun reaches y 830, Daisy's curl y 836
    "fringe_bottom": (300, 686),      # forehead visible y 680-686 between the locks
    "brow_l": (235, 668), "brow_r": (365, 668),   # brows 58 wide, y 660-680
    "eye_l": (235, 600), "eye_r": (365, 600),     # eye whites rx 32, ry 39
    "lash_line": (300, 637),          # top of the upper lid line over each eye
    "lid": (300, 650),                # above the lash line, where shadow goes
    "nose": (300, 555),
    "cheek_l": (202, 538), "cheek_r": (398, 538),
    "mouth": (300, 508),              # 62 wide, y 487-525
    "ear_lobe_l": (153, 546), "ear_lobe_r": (447, 546),
    "chin": (300, 463),
    "neck": (300, 420),               # 72 wide, y 386-470
    "collar": (300, 386),             # the robe's neckline at the shoulders (V down to y 220)
}
EYE_RX, EYE_RY = 32, 39


def to_full(x, y):
    """A bust point on the dress-up figure: the head is the bust head at scale 0.5."""
    return (200 + 0.5 * (x - 300), 760 + 0.5 * (y - 560))


# Spa monsters (types 0-76) on the bust: name -> (frame or file, size, centre, z).
# Bubbles: three rows over the crown and fringe plus two columns down the side hair.
def _bubbles():
    import math
    out = []
    cx, cy = 300, 612
    row_a = [(185, 25 + i * (130 / 12)) for i in range(13)]
    row_b = [(138, 38 + i * (104 / 8)) for i in range(9)]
    for r, a in row_a + row_b:
        out.append((round(cx + r * math.cos(math.radians(a))), round(cy + r * math.sin(math.radians(a)))))
    for side in (-1, 1):
        for i in range(8):
            x = 300 + side * (150 + (18 if i % 2 else 0))
            out.append((x, 652 - i * 28))
    return out


BUBBLES = _bubbles()
# frame by bubble index: big on the top row, middle on the fringe, small down the sides
BUBBLE_FRAMES = {1: 80, 2: 72, 3: 64, 4: 58, 5: 52, 6: 48}


def bubble_frame(i):
    if i < 13:
        return 1 if i % 2 == 0 else 2
    if i < 22:
        return 3 if i % 2 == 0 else 4
    return 5 if i % 2 == 0 else 6


DROPS = [(252, 722), (352, 742), (186, 660), (414, 672)]

PIMPLES = [(300, 662), (218, 508), (382, 508), (250, 540), (352, 540), (268, 482), (332, 482)]

BROW_HAIRS_L = [(212, 680), (242, 684), (224, 656), (256, 659)]
BROW_HAIRS_R = [(388, 680), (358, 684), (376, 656), (344, 659)]

# The face below the fringe: the cleanser foam and both masks (masks with eye and mouth holes).
FACE_BOARD_SIZE, FACE_BOARD_CENTRE = (300, 240), (300, 580)
FACE_COVERAGE = [(150, 195), (62, 80), (238, 80), (150, 100), (150, 25)]   # brows, cheeks, nose, chin

# Painting boards: (file, size, centre, coverage centres in picture coordinates, origin bottom left)
BOARDS = {
    45: ("game/spa/board_conditioner.png", (440, 300), (300, 680),
         [(220, 250), (90, 200), (350, 200), (50, 70), (390, 70)]),
    48: ("game/spa/board_cleanser_foam.png", FACE_BOARD_SIZE, FACE_BOARD_CENTRE, FACE_COVERAGE),
    49: ("game/spa/board_mask_1.png", FACE_BOARD_SIZE, FACE_BOARD_CENTRE, FACE_COVERAGE),
    50: ("game/spa/board_mask_2.png", FACE_BOARD_SIZE, FACE_BOARD_CENTRE, FACE_COVERAGE),
}

HAIR_STATE_SIZE, HAIR_STATE_CENTRE = (440, 480), (300, 600)
TOWEL_SIZE, TOWEL_CENTRE = (440, 300), (300, 690)
DIRT_SIZE, DIRT_CENTRE = (120, 80), (222, 528)
CLOSED_EYES_SIZE, CLOSED_EYES_CENTRE = (240, 96), (300, 602)
EYE_BAGS_SIZE, EYE_BAGS_CENTRE = (260, 90), (300, 548)
PATCH_SIZE = (90, 50)
PATCH_L, PATCH_R = (230, 538), (370, 538)
PIMPLE_SIZE = (60, 60)
BROW_HAIR_SIZE = (24, 40)
DROP_SIZE = (40, 60)

# Makeover zones (m77-m87): widget, file, size, centre, z, extra note
MAKEOVER = [
    (77, "Image_toufa", "game/makeover/zone_hair.png", (580, 560), (300, 560), 9, ""),
    (78, "Image_yangjing", "game/makeover/zone_eyes.png", (200, 90), (300, 596), 1,
     "irises (rx 26, ry 32) at local (37, 45) and (167, 45) = bust (237, 596), (367, 596)"),
    (79, "Image_yanxian", "game/makeover/eyeliner_board_01.png", (280, 80), (300, 630), 3,
     "coverage (75, 40), (205, 40)"),
    (80, "Image_yanying", "game/makeover/eyeshadow_board_01.png", (280, 90), (300, 642), 2,
     "coverage (75, 45), (205, 45)"),
    (81, "Image_jiemao", "game/makeover/lashes_board_01.png", (300, 90), (300, 630), 4,
     "coverage (85, 45), (215, 45)"),
    (82, "Image_saihong", "game/makeover/blush_board_01.png", (320, 100), (300, 538), 5,
     "coverage (62, 50), (258, 50)"),
    (83, "Image_kouhong", "game/makeover/lips_board_01.png", (140, 80), (300, 508), 6,
     "coverage (40, 40), (100, 40)"),
    (84, "Image_erhuan", "game/makeover/zone_earrings.png", (370, 110), (300, 498), 10,
     "earrings hang from local (37, 103) and (333, 103) (±0.4 × width) = the ear lobes"),
    (85, "Image_xianglian", "game/makeover/zone_necklace.png", (220, 140), (300, 385), 8, ""),
    (86, "Image_yifu", "game/makeover/zone_dress.png", (600, 380), (300, 190), 7,
     "a gown covers the robe below the collar (y 0-380)"),
    (87, "Image_toushi", "game/makeover/zone_headdress.png", (300, 140), (300, 820), 11,
     "sits on the hair top (y 808)"),
]

# Dress-up: own garments at scale 1 on the full figure, head pieces at scale 0.5 (bust canvases)
DRESSUP_OWN = [
    (88, "Image_yifu", "game/dressup/zone_clothes.png", (380, 600), (200, 380), 8,
     "covers the cream dress (y 198-674) and its puff sleeves"),
    (89, "Image_xie", "game/dressup/zone_shoes.png", (240, 80), (200, 35), 7,
     "covers the slippers (feet centred x 176 and 224, y 8-54)"),
]
# dress-up pieces drawn on a bust canvas: (monster, widget, file, bust centre, z)
DRESSUP_HEAD = [
    (90, "Image_toushi", "game/dressup/zone_headdress.png", (300, 140), (300, 820), 13),
    (91, "Image_xianglian", "game/dressup/zone_necklace.png", (220, 140), (300, 385), 9),
    (92, "Image_erhuan", "game/dressup/zone_earrings.png", (370, 110), (300, 498), 11),
    (93, "Image_mojing", "game/dressup/zone_sunglasses.png", (300, 110), (300, 602), 12),
]
# copies of the makeover zones m77-m83 (event 24), at scale 0.5
DRESSUP_COPIES = [(94, 77, 10), (95, 78, 1), (96, 79, 3), (97, 80, 2), (98, 81, 4), (99, 82, 5), (100, 83, 6)]
