"""What the play-screen art consists of: tool frames, their sizes and tips, skins and atlases.
The manifest (manifest.py) and the drawings (play_art.py) both read these lists."""

# Atlas folder under content/atlas -> output (the loading screen loads these).
ATLASES = {
    "monster_ani": "ani/MonsterAnimation/monster_ani",
    "item_ani": "ani/ItemAnimation/item_ani",
    "ui_part_2": "ui/ui_part_2",
}

# Spa tools (types 0-20): widget, frame (the row's MenuIcon), what it is, tip rectangle
# {x, y, w, h} in the 140 x 140 picture (origin bottom left) for the row's "Trigger".
SPA_TOOLS = [
    (0, "Image_xiangbo", "item_shampoo", "shampoo bottle, foam pump at the top", (30, 96, 80, 44)),
    (1, "Image_huasa", "item_shower", "shower head, spray falls below the picture", (20, -60, 100, 100)),
    (2, "Image_jutou", "item_hair_conditioner", "conditioner tube, nozzle at the top", (30, 100, 80, 40)),
    (3, "Image_huasa2", "item_shower", "shower head", (20, -60, 100, 100)),
    (4, "Image_fengtong", "item_hair_dryer", "hair dryer, nozzle at the top left", (0, 80, 60, 60)),
    (5, "Image_toujin", "item_towel", "rolled towel", (10, 10, 120, 120)),
    (6, "Image_ximiannai", "item_face_cleanser", "cleanser pump bottle, foam at the top", (30, 100, 80, 40)),
    (7, "Image_huasa3", "item_shower", "shower head", (20, -60, 100, 100)),
    (8, "Image_mianmo", "item_face_mask", "clay-mask jar with a brush, brush tip at the top", (40, 100, 60, 40)),
    (9, "Image_huasa4", "item_shower", "shower head", (20, -60, 100, 100)),
    (10, "Image_zhenglianji", "item_face_steamer", "facial steamer, steam cup at the top", (20, 100, 100, 40)),
    (11, "Image_qudou", "item_blemish_remover", "blemish remover wand, loop tip at the top", (45, 104, 50, 36)),
    (12, "Image_mianqian", "item_cotton_swab", "cotton swab, cotton tip at the top", (45, 104, 50, 36)),
    (13, "Image_mianmo2", "item_face_mask_2", "soothing gel-mask pot with a spatula, tip at the top", (40, 100, 60, 40)),
    (14, "Image_tiepian1", "item_eye_patch", "pair of gel eye patches", (20, 20, 100, 100)),
    (15, "Image_tiepian2", "item_eye_patch", "pair of gel eye patches", (20, 20, 100, 100)),
    (16, "Image_huasa5", "item_shower", "shower head", (20, -60, 100, 100)),
    (17, "Image_yandai", "item_eye_cream", "eye-cream roller, roller ball at the top", (45, 104, 50, 36)),
    (18, "Image_xiumei", "item_brow_trimmer", "brow tweezers, tips at the top", (45, 104, 50, 36)),
    (19, "Image_fendi", "item_foundation", "powder compact with a puff, puff at the top", (30, 90, 80, 50)),
    (20, "Image_bbshuang", "item_bb_cream", "BB-cream tube, nozzle at the top", (40, 100, 60, 40)),
]

# Makeover and dress-up tools (types 21-62): type, widget, frame, size, what, tip (or None)
MK_TOOLS = [
    (21, "Image_shuzi", "item_comb", (140, 140), "comb", None),
    (22, "Image_yanjing", "item_eye_colour", (140, 140), "lens case", None),
    (23, "Image_yanxian", "item_eyeliner_colour", (140, 140), "eyeliner palette", None),
    (24, "Image_yanxian_color", "item_eyeliner", (50, 170), "eyeliner pen, tip up (colour 1)", (15, 140, 20, 30)),
    (25, "Image_yanying", "item_eyeshadow_colour", (140, 140), "eye-shadow palette", None),
    (26, "Image_yanying_color", "item_eyeshadow", (60, 170), "eye-shadow brush, tip up (colour 1)", (15, 130, 30, 40)),
    (27, "Image_jiemaoshua_hei", "item_mascara_black", (70, 140), "black mascara bottle", None),
    (28, "Image_jiemaoshua_hong", "item_mascara_red", (70, 140), "red mascara bottle", None),
    (29, "Image_jiemaoshua_fen", "item_mascara_pink", (70, 140), "pink mascara bottle", None),
    (30, "Image_jiemaoshua1", "item_mascara_1", (50, 170), "mascara wand, natural (black)", (10, 120, 30, 50)),
    (31, "Image_jiemaoshua2", "item_mascara_2", (50, 170), "mascara wand, long (black)", (10, 120, 30, 50)),
    (32, "Image_jiemaoshua3", "item_mascara_3", (50, 170), "mascara wand, doll (black)", (10, 120, 30, 50)),
] + [
    (33 + k, "Image_saihong%d" % (k + 1), "item_blush_%d" % (k + 1), (70, 170),
     "blush brush, %s tip" % c, (15, 120, 40, 50))
    for k, c in enumerate(["peach", "rose", "coral", "berry", "apricot", "candy pink", "lilac", "cherry"])
] + [
    (41 + k, "Image_kouhong%d" % (k + 1), "item_lipstick_%d" % (k + 1), (56, 150),
     "lipstick, %s" % c, (13, 112, 30, 38))
    for k, c in enumerate(["cherry red", "bubblegum pink", "coral", "berry", "peach", "plum", "rose", "sparkle pink"])
] + [
    (49, "Image_erhuan", "item_earrings", (140, 140), "earring box", None),
    (50, "Image_xianglian", "item_necklace", (140, 140), "necklace box", None),
    (51, "Image_dress", "item_dress", (140, 140), "gown on a hanger", None),
    (52, "Image_toushi", "item_headdress", (140, 140), "tiara on a cushion", None),
    (53, "Image_clear1", "item_clear_eyes", (120, 120), "cotton pad (eye make-up remover)", None),
    (54, "Image_clear2", "item_clear_lashes", (120, 120), "cotton bud (mascara remover)", None),
    (55, "Image_clear3", "item_clear_blush", (120, 120), "wet wipe (blush remover)", None),
    (56, "Image_clear4", "item_clear_lips", (120, 120), "tissue (lipstick remover)", None),
    (57, "Image_yifu", "item_dressup_clothes", (120, 120), "dress", None),
    (58, "Image_xiezi", "item_dressup_shoes", (120, 120), "shoes", None),
    (59, "Image_toushi", "item_dressup_headdress", (120, 120), "hair clip", None),
    (60, "Image_xianglian", "item_dressup_necklace", (120, 120), "pendant", None),
    (61, "Image_erhuan", "item_dressup_earrings", (120, 120), "earrings", None),
    (62, "Image_mojing", "item_dressup_sunglasses", (120, 120), "sunglasses", None),
]

# Colours of the sub-menu colour tools (icons 25-36 eyeliner, 37-48 eyeshadow): skins 3025-3048.
EYELINER_COLOURS = ["#3A2540", "#7A4A2E", "#2E3F7A", "#3D6FE0", "#1FA39A", "#3BA55C",
                    "#6B3FA8", "#A37BE0", "#FF6FA5", "#E8457A", "#D93A3A", "#C9A227"]
EYESHADOW_COLOURS = ["#FFB79A", "#FF8F7A", "#FF8FB1", "#F06AA8", "#C9A5F0", "#A37BE0",
                     "#9CCBFF", "#66D4C8", "#9EE6B8", "#FFD66B", "#C98B5E", "#D9D4E6"]
MASCARA_COLOURS = [("black", "#3A2540"), ("red", "#D93A4A"), ("pink", "#FF6FA5")]
BLUSH_COLOURS = ["#FFB08A", "#FF7FA0", "#FF8A6E", "#D9507A", "#FFA86B", "#FF9CC8", "#C9A0F0", "#E8455A"]
LIPSTICK_COLOURS = ["#D92B45", "#FF7FB5", "#FF7A5C", "#B8336A", "#FFA07F", "#8E3A7A", "#E86A8C", "#FF5FA8"]
