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


# Face landmarks of the bust (slot 0), shared by all three princesses.
LANDMARKS = {
    "head_centre": (300, 615),
    "head_half_size": (132, 160),     # the face outline: x 168-432, y 455-775
    "hair_top": (300, 808),
    "fringe_bottom": (300, 728),      # the fringe ends here at the middle; forehead y 690-728
    "brow_l": (235, 680), "brow_r": (365, 680),   # brows, 64 wide
    "eye_l": (235, 600), "eye_r": (365, 600),     # eye whites rx 30, ry 34
    "lash_line": (300, 632),          # top of the upper lid line over each eye
    "lid": (300, 646),                # the eyelid crease, where shadow goes
    "nose": (300, 556),
    "cheek_l": (222, 535), "cheek_r": (378, 535),
    "mouth": (300, 492),              # 60 wide, y 478-506
    "ear_lobe_l": (180, 548), "ear_lobe_r": (420, 548),
    "chin": (300, 455),
    "neck": (300, 420),               # 64 wide, y 380-470
    "collar": (300, 380),             # top of the robe / dress neckline
}
EYE_RX, EYE_RY = 30, 34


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

PIMPLES = [(300, 660), (205, 512), (395, 512), (348, 474), (262, 710), (342, 708), (252, 474)]

BROW_HAIRS_L = [(210, 694), (238, 698), (222, 664), (258, 667)]
BROW_HAIRS_R = [(390, 694), (362, 698), (378, 664), (342, 667)]

# Painting boards: (file, size, centre, coverage centres in picture coordinates, origin bottom left)
BOARDS = {
    45: ("game/spa/board_conditioner.png", (440, 300), (300, 680),
         [(220, 250), (90, 200), (350, 200), (50, 70), (390, 70)]),
    48: ("game/spa/board_cleanser_foam.png", (280, 320), (300, 600),
         [(140, 270), (55, 95), (225, 95), (140, 125), (140, 30)]),
    49: ("game/spa/board_mask_1.png", (280, 320), (300, 600),
         [(140, 270), (55, 95), (225, 95), (140, 125), (140, 30)]),
    50: ("game/spa/board_mask_2.png", (280, 320), (300, 600),
         [(140, 270), (55, 95), (225, 95), (140, 125), (140, 30)]),
}

HAIR_STATE_SIZE, HAIR_STATE_CENTRE = (440, 480), (300, 600)
TOWEL_SIZE, TOWEL_CENTRE = (440, 300), (300, 690)
DIRT_SIZE, DIRT_CENTRE = (120, 80), (215, 532)
CLOSED_EYES_SIZE, CLOSED_EYES_CENTRE = (230, 80), (300, 600)
EYE_BAGS_SIZE, EYE_BAGS_CENTRE = (260, 90), (300, 548)
PATCH_SIZE = (90, 50)
PATCH_L, PATCH_R = (228, 543), (372, 543)
PIMPLE_SIZE = (60, 60)
BROW_HAIR_SIZE = (24, 40)
DROP_SIZE = (40, 60)

# Makeover zones (m77-m87): widget, file, size, centre, z, extra note
MAKEOVER = [
    (77, "Image_toufa", "game/makeover/zone_hair.png", (580, 560), (300, 560), 9, ""),
    (78, "Image_yangjing", "game/makeover/zone_eyes.png", (190, 80), (300, 600), 1,
     "irises at local (30, 40) and (160, 40)"),
    (79, "Image_yanxian", "game/makeover/eyeliner_board_01.png", (280, 80), (300, 628), 3,
     "coverage (65, 40), (195, 40)"),
    (80, "Image_yanying", "game/makeover/eyeshadow_board_01.png", (280, 90), (300, 640), 2,
     "coverage (65, 45), (195, 45)"),
    (81, "Image_jiemao", "game/makeover/lashes_board_01.png", (300, 90), (300, 630), 4,
     "coverage (85, 45), (215, 45)"),
    (82, "Image_saihong", "game/makeover/blush_board_01.png", (300, 100), (300, 535), 5,
     "coverage (72, 50), (228, 50)"),
    (83, "Image_kouhong", "game/makeover/lips_board_01.png", (140, 80), (300, 492), 6,
     "coverage (40, 40), (100, 40)"),
    (84, "Image_erhuan", "game/makeover/zone_earrings.png", (300, 110), (300, 500), 10,
     "earrings hang from local (30, 103) and (270, 103) = ear lobes"),
    (85, "Image_xianglian", "game/makeover/zone_necklace.png", (220, 140), (300, 385), 8, ""),
    (86, "Image_yifu", "game/makeover/zone_dress.png", (600, 380), (300, 190), 7,
     "a gown covers the robe below the collar (y 0-380)"),
    (87, "Image_toushi", "game/makeover/zone_headdress.png", (300, 140), (300, 820), 11,
     "sits on the hair top (y 808)"),
]

# Dress-up: own garments at scale 1 on the full figure, head pieces at scale 0.5 (bust canvases)
DRESSUP_OWN = [
    (88, "Image_yifu", "game/dressup/zone_clothes.png", (380, 600), (200, 380), 8,
     "covers the cream dress (y 330-672) and sleeves"),
    (89, "Image_xie", "game/dressup/zone_shoes.png", (240, 80), (200, 35), 7,
     "covers the slippers (feet at x 168 and 232, y 10-50)"),
]
# dress-up pieces drawn on a bust canvas: (monster, widget, file, bust centre, z)
DRESSUP_HEAD = [
    (90, "Image_toushi", "game/dressup/zone_headdress.png", (300, 140), (300, 820), 13),
    (91, "Image_xianglian", "game/dressup/zone_necklace.png", (220, 140), (300, 385), 9),
    (92, "Image_erhuan", "game/dressup/zone_earrings.png", (300, 110), (300, 500), 11),
    (93, "Image_mojing", "game/dressup/zone_sunglasses.png", (240, 80), (300, 602), 12),
]
# copies of the makeover zones m77-m83 (event 24), at scale 0.5
DRESSUP_COPIES = [(94, 77, 10), (95, 78, 1), (96, 79, 3), (97, 80, 2), (98, 81, 4), (99, 82, 5), (100, 83, 6)]
