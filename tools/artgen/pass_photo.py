"""Writes the SVG sources of the level pass (layout 9) and the photo screen (layout 8): the
congratulation panel, its ribbon, stars and rays, the room buttons, the confetti piece, the photo
backdrop and frame, the save / share / close buttons and the first-share badge. (The logo printed
on every photo, content/art/snapshot/logo.svg, comes with the variant art.) The build rasterises
them like every other picture; run this again only when the art changes:
    python3 tools/artgen/pass_photo.py"""
import math
import sys

sys.dont_write_bytecode = True

import svg  # noqa: E402
from svg import PLUM, CREAM, BLUSH, ROSE, BERRY, LILAC, VIOLET, MINT, TEAL, SKY, BUTTER, GOLD  # noqa: E402

# Face colours of the round buttons: (top, bottom, lip), normal then pressed (as the menu frame's).
FACES = {
    "rose": (("#FFB3CC", "#FF6F9C", "#D63A6C"), ("#FF9EBE", "#F25E8E", "#C2305F")),
    "violet": (("#D8C4FA", "#9C70E0", "#7248BF"), ("#C9B0F5", "#8E62D4", "#633DAD")),
    "sky": (("#E4F3FF", "#8CC6F2", "#4F93CF"), ("#D2EAFD", "#7CB9EA", "#4585C0")),
    "teal": (("#C9F7E6", "#3ECDB8", "#1F9C8C"), ("#B5F0DB", "#30BFAA", "#178A7B")),
}

HEART = "M0,9 C-8,3 -11,-1 -11,-5 C-11,-10 -5,-12 0,-6 C5,-12 11,-10 11,-5 C11,-1 8,3 0,9 Z"


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def star_path(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / points)
        pts.append("%s,%s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return "M" + " L".join(pts) + " Z"


# ---- round buttons --------------------------------------------------------------------------

def round_button(r, colours, pressed, icon, icon_scale, comment):
    """A round button of face radius r in the menu frame's family; `icon` is drawn in a box of
    about 60 units centred on the face."""
    w, h = 2 * r + 16, 2 * r + 24
    cx = r + 8
    lip = 10 if r > 60 else 8
    cy_up = r + 6
    cy = cy_up + (lip - 4 if pressed else 0)
    top, bottom, lip_colour = colours[1 if pressed else 0]
    gloss = 0.35 if pressed else 0.55
    defs = svg.lin("face", [(0, top), (1, bottom)])
    k = r / 56.0
    body = [
        '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.18"/>' % (f(cx), f(h - 12), f(0.86 * r), f(0.143 * r), PLUM),
        '<circle cx="%s" cy="%s" r="%d" fill="%s" stroke="%s" stroke-width="4"/>' % (f(cx), f(cy_up + lip), r, lip_colour, PLUM),
        '<circle cx="%s" cy="%s" r="%d" fill="url(#face)" stroke="%s" stroke-width="4"/>' % (f(cx), f(cy), r, PLUM),
        '<path d="M%s,%s A%s,%s 0 0 1 %s,%s Q%s,%s %s,%s Z" fill="#FFFFFF" opacity="%g"/>' % (
            f(cx - 0.679 * r), f(cy - 0.107 * r), f(0.714 * r), f(0.714 * r), f(cx + 0.679 * r), f(cy - 0.107 * r),
            f(cx), f(cy - 0.429 * r), f(cx - 0.679 * r), f(cy - 0.107 * r), gloss),
        '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="%g"/>' % (f(cx - 0.464 * r), f(cy - 0.321 * r), f(0.089 * r), gloss),
        '<path d="M%s,%s A%s,%s 0 0 0 %s,%s" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" '
        'opacity="0.25"/>' % (f(cx - 0.714 * r), f(cy + 0.286 * r), f(0.75 * r), f(0.75 * r), f(cx + 0.714 * r), f(cy + 0.286 * r)),
        '<g transform="translate(%s %s) scale(%s)" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
        'stroke-linecap="round">%s</g>' % (f(cx), f(cy + 2), f(icon_scale * k), PLUM, f(3.0 / (icon_scale * k)), icon),
    ]
    state = "pressed" if pressed else "normal"
    return w, h, "\n".join(body), defs, "%s; %s: %d x %d, face radius %d" % (comment, state, w, h, r)


def next_badge():
    """The little gold "go on" arrow on the lower right of a next-room button's face."""
    return ('<g transform="translate(24 20)"><circle r="13" fill="%s"/>'
            '<path d="M-4,-7 L7,0 L-4,7 Z" fill="#FFFFFF" stroke-width="2.5"/></g>' % GOLD)


# Icons, centred on (0, 0), about 60 units across, plum outlines, white stickers with accents.
def icon_replay():
    return ('<path d="M-17,-15 A23,23 0 1 1 -22,6" fill="none" stroke-width="16"/>'
            '<path d="M-17,-15 A23,23 0 1 1 -22,6" fill="none" stroke="#FFFFFF" stroke-width="8"/>'
            '<path d="M-30,-24 L-9,-25 L-21,-5 Z" fill="#FFFFFF"/>')


def icon_spa():
    return ('<path d="M-26,2 L26,2 L22,16 Q20,22 14,22 L-14,22 Q-20,22 -22,16 Z" fill="#FFFFFF"/>'
            '<circle cx="-10" cy="-8" r="9" fill="%s"/><circle cx="6" cy="-14" r="7" fill="#FFFFFF"/>'
            '<circle cx="16" cy="-4" r="5" fill="%s"/>' % (SKY, MINT) + next_badge())


def icon_makeover():
    return ('<rect x="-24" y="-2" width="16" height="24" rx="4" fill="%s"/>'
            '<path d="M-22,-2 L-22,-18 Q-16,-26 -10,-22 L-10,-2 Z" fill="%s"/>'
            '<circle cx="8" cy="-4" r="16" fill="%s"/><circle cx="8" cy="-4" r="10" fill="#FFFFFF"/>'
            '<rect x="5" y="11" width="6" height="12" rx="3" fill="%s"/>'
            '<path d="M3,-8 Q6,-12 11,-12" fill="none" stroke="%s" stroke-width="2"/>' % (LILAC, BERRY, GOLD, GOLD, SKY)
            + next_badge())


def icon_dressup():
    return ('<path d="M-8,-24 L8,-24 L10,-12 Q6,-8 10,-4 L26,22 L-26,22 L-10,-4 Q-6,-8 -10,-12 Z" fill="%s"/>'
            '<path d="M-10,-4 Q0,2 10,-4" fill="none"/>'
            '<path d="M-18,14 Q-9,18 0,14 Q9,18 18,14" fill="none" stroke="#FFFFFF" stroke-width="2.5"/>'
            '<circle cx="0" cy="-10" r="3" fill="%s" stroke-width="1.5"/>' % (VIOLET, GOLD) + next_badge())


def icon_camera():
    return ('<rect x="-11" y="-23" width="22" height="12" rx="4" fill="#FFFFFF"/>'
            '<rect x="-27" y="-15" width="54" height="38" rx="10" fill="#FFFFFF"/>'
            '<circle cx="0" cy="4" r="13" fill="%s"/><circle cx="0" cy="4" r="6" fill="%s"/>'
            '<circle cx="-3" cy="1" r="2" fill="#FFFFFF" stroke="none"/>'
            '<circle cx="18" cy="-7" r="3.5" fill="%s" stroke-width="2"/>' % (SKY, VIOLET, BERRY) + next_badge())


def icon_select():
    cards = []
    for x, colour, turn in ((-17, MINT, -12), (0, BLUSH, 0), (17, LILAC, 12)):
        cards.append('<g transform="translate(%d %d) rotate(%d)"><path d="M-10,16 L-10,-6 A10,10 0 0 1 10,-6 '
                     'L10,16 Z" fill="%s"/><rect x="-10" y="9" width="20" height="7" fill="#FFFFFF" '
                     'stroke-width="2"/></g>' % (x, 2 if turn else -2, turn, colour))
    return "".join([cards[0], cards[2], cards[1]]) + next_badge()


def icon_save():
    return ('<rect x="-24" y="-24" width="40" height="36" rx="7" fill="#FFFFFF"/>'
            '<path d="M-19,7 L-9,-5 L-2,2 L4,-3 L11,7 Z" fill="%s" stroke-width="2"/>'
            '<circle cx="5" cy="-14" r="4" fill="%s" stroke-width="2"/>'
            '<circle cx="14" cy="14" r="14" fill="%s"/>'
            '<path d="M14,5 L14,21 M8,15 L14,21 L20,15" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
            % (MINT, GOLD, TEAL))


def icon_share():
    return ('<rect x="-26" y="-16" width="52" height="36" rx="7" fill="#FFFFFF"/>'
            '<path d="M-24,-13 L0,6 L24,-13" fill="none"/>'
            '<path d="%s" transform="translate(0 -14) scale(1.25)" fill="%s" stroke-width="2"/>' % (HEART, BERRY))


def icon_close():
    return ('<path d="M-16,-16 L16,16 M16,-16 L-16,16" fill="none" stroke-width="17"/>'
            '<path d="M-16,-16 L16,16 M16,-16 L-16,16" fill="none" stroke="#FFFFFF" stroke-width="9"/>')


def buttons(folder, stem, r, face, icon, scale, comment):
    for pressed in (False, True):
        w, h, body, defs, note = round_button(r, FACES[face], pressed, icon, scale, comment)
        svg.write("art/ui/%s/%s_%s.svg" % (folder, stem, "pressed" if pressed else "normal"),
                  svg.doc(w, h, body, defs, note))


# ---- the level pass -------------------------------------------------------------------------

def pass_panel():
    w, h = 540, 520
    defs = "\n".join([
        svg.lin("band", [(0, "#FFC2D4"), (1, ROSE)]),
        svg.lin("paper", [(0, "#FFFFFF"), (0.25, CREAM), (1, "#FFEFE4")]),
        svg.lin("gold", [(0, "#FFEB94"), (0.55, GOLD), (1, "#F2A100")]),
        svg.rad("glow", [(0, "#FFFFFF", 0.95), (0.6, BUTTER, 0.7), (1, BUTTER, 0)]),
        '<path id="heart" d="%s"/>' % HEART,
    ])
    crown = ('<g transform="translate(270 250)" stroke="%s" stroke-width="4" stroke-linejoin="round">'
             '<path d="M-92,40 L-104,-44 L-52,-4 L0,-70 L52,-4 L104,-44 L92,40 Z" fill="url(#gold)"/>'
             '<rect x="-96" y="34" width="192" height="30" rx="12" fill="url(#gold)"/>'
             '<circle cx="0" cy="8" r="16" fill="%s"/><circle cx="-50" cy="20" r="10" fill="%s"/>'
             '<circle cx="50" cy="20" r="10" fill="%s"/>'
             '<circle cx="-104" cy="-50" r="9" fill="%s"/><circle cx="104" cy="-50" r="9" fill="%s"/>'
             '<circle cx="0" cy="-78" r="11" fill="%s"/>'
             '</g>'
             '<path d="M192,246 L204,220 Q214,214 222,226" fill="none" stroke="#FFFFFF" stroke-width="5" '
             'stroke-linecap="round" opacity="0.7"/>'
             '<circle cx="264" cy="254" r="5" fill="#FFFFFF" opacity="0.9"/>'
             % (PLUM, BERRY, TEAL, VIOLET, BERRY, BERRY, TEAL))
    sparkles = "".join('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                       % (star_path(x, y, s, s * 0.42, 4, 0), c, PLUM)
                       for x, y, s, c in ((110, 170, 18, "#FFFFFF"), (430, 160, 22, BUTTER), (150, 330, 12, BUTTER),
                                          (400, 330, 14, "#FFFFFF")))
    body = "\n".join([
        '<rect x="10" y="18" width="524" height="498" rx="40" fill="%s" opacity="0.2"/>' % PLUM,
        '<rect x="6" y="10" width="528" height="496" rx="40" fill="url(#band)" stroke="%s" stroke-width="4"/>' % PLUM,
        '<rect x="60" y="16" width="160" height="9" rx="4.5" fill="#FFFFFF" opacity="0.5"/>',
        '<rect x="320" y="16" width="160" height="9" rx="4.5" fill="#FFFFFF" opacity="0.5"/>',
        '<rect x="26" y="30" width="488" height="456" rx="24" fill="url(#paper)" stroke="%s" stroke-width="3"/>' % PLUM,
        '<rect x="17" y="21" width="506" height="474" rx="32" fill="none" stroke="#FFFFFF" stroke-width="2.5" opacity="0.85"/>',
        '<rect x="33" y="37" width="474" height="442" rx="18" fill="none" stroke="%s" stroke-width="2.5" '
        'stroke-dasharray="10 8" stroke-linecap="round"/>' % BLUSH,
        '<ellipse cx="270" cy="240" rx="190" ry="130" fill="url(#glow)"/>',
        crown,
        sparkles,
        '<g stroke="%s" stroke-width="2.5" stroke-linejoin="round">'
        '<use xlink:href="#heart" transform="translate(64 400) rotate(-14) scale(1.3)" fill="%s"/>'
        '<use xlink:href="#heart" transform="translate(476 400) rotate(14) scale(1.3)" fill="%s"/></g>' % (PLUM, BLUSH, LILAC),
    ])
    svg.write("art/ui/pass/pass_panel.svg", svg.doc(w, h, body, defs,
              "Level pass panel (\"ImageView_bg\"), 540 x 520: a rose band round a cream sheet with a golden "
              "crown in a glow; the ribbon sits on its top edge, the buttons on its bottom edge"))


def pass_title():
    w, h = 600, 190
    defs = "\n".join([svg.lin("rib", [(0, "#FFB3CC"), (1, "#FF6F9C")]), svg.lin("end", [(0, "#E86A92"), (1, "#C2305F")]),
                      svg.lin("gold", [(0, "#FFEB94"), (0.55, GOLD), (1, "#F2A100")])])
    stars = []
    for x, y, r, turn in ((190, 62, 40, -14), (300, 48, 52, 0), (410, 62, 40, 14)):
        stars.append('<g transform="rotate(%d %d %d)"><path d="%s" fill="url(#gold)" stroke="%s" stroke-width="4" '
                     'stroke-linejoin="round"/><path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#FFFFFF" '
                     'stroke-width="4" stroke-linecap="round" opacity="0.75"/></g>'
                     % (turn, x, y, star_path(x, y, r, r * 0.48), PLUM, f(x - r * 0.45), f(y - r * 0.05),
                        f(x - r * 0.3), f(y - r * 0.45), f(x - r * 0.05), f(y - r * 0.5)))
    body = "\n".join([
        '<g stroke="%s" stroke-width="4" stroke-linejoin="round">' % PLUM,
        '<path d="M14,104 L80,100 L80,166 L14,170 L40,136 Z" fill="url(#end)"/>',
        '<path d="M586,104 L520,100 L520,166 L586,170 L560,136 Z" fill="url(#end)"/>',
        '<path d="M60,96 Q300,72 540,96 L540,164 Q300,140 60,164 Z" fill="url(#rib)"/>',
        '</g>',
        '<path d="M80,104 Q300,82 520,104" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.5"/>',
        "".join(stars),
    ])
    svg.write("art/ui/pass/pass_title.svg", svg.doc(w, h, body, defs,
              "Level pass ribbon (\"Image_title\"), 600 x 190, with three golden stars above it; the words "
              "sit on the ribbon, centre (300, 68) from the bottom"))


def pass_words():
    w, h = 360, 76
    body = ('<text x="180" y="58" text-anchor="middle" font-family="Comic Neue" font-weight="bold" font-size="54" '
            'fill="#FFFFFF" stroke="%s" stroke-width="8" stroke-linejoin="round" paint-order="stroke">Well done!</text>'
            % PLUM)
    svg.write("art/ui/pass/pass_words.svg", svg.doc(w, h, body, "",
              "Level pass words (\"Image_words\"), 360 x 76: white letters with a plum rim"))


def pass_rays():
    w = h = 680
    defs = svg.rad("fade", [(0, "#FFFFFF", 1), (0.35, BUTTER, 0.9), (1, BUTTER, 0)])
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5 - 5)
        a1 = math.radians(i * 22.5 + 5)
        rays.append("M340,340 L%s,%s L%s,%s Z" % (f(340 + 340 * math.cos(a0)), f(340 + 340 * math.sin(a0)),
                                                 f(340 + 340 * math.cos(a1)), f(340 + 340 * math.sin(a1))))
    body = ('<circle cx="340" cy="340" r="340" fill="url(#fade)" opacity="0.55"/>'
            '<path d="%s" fill="url(#fade)" opacity="0.9"/>' % " ".join(rays))
    svg.write("art/ui/pass/pass_shadow.svg", svg.doc(w, h, body, defs,
              "Level pass light (\"Image_shadow\"), 680 x 680: butter rays fading out, turned by the code"))


def confetti():
    w, h = 28, 28
    body = ('<path d="%s" fill="#FFFFFF"/><path d="M9,10 Q11,7 14,6" fill="none" stroke="#FFFFFF" '
            'stroke-width="2" opacity="0.6"/>' % star_path(14, 14.5, 13, 6))
    svg.write("art/particle/pass_confetti.svg", svg.doc(w, h, body, "",
              "Confetti piece of the level pass (particle 1), 28 x 28, white: the particle colours tint it"))
    body = '<path d="%s" fill="#FFFFFF"/>' % star_path(10, 10, 10, 3.2, 4, 0)
    svg.write("art/particle/sparkle.svg", svg.doc(20, 20, body, "",
              "Sparkle of the photo scene button (particle 0), 20 x 20, white"))


# ---- the photo screen -----------------------------------------------------------------------

def snapshot_bg():
    w, h = 640, 960
    defs = "\n".join([svg.lin("wall", [(0, "#E9DDFB"), (0.6, "#FBE3EE"), (1, "#FFD6E4")]),
                      svg.rad("spot", [(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)]),
                      '<path id="heart" d="%s"/>' % HEART])
    dots = []
    for row in range(12):
        for col in range(8):
            x = 40 + col * 80 + (40 if row % 2 else 0)
            y = 40 + row * 80
            if row % 2 == col % 3 % 2:
                dots.append('<use xlink:href="#heart" transform="translate(%d %d) scale(1.1)" fill="#FFFFFF" opacity="0.45"/>' % (x, y))
            else:
                dots.append('<circle cx="%d" cy="%d" r="5" fill="#FFFFFF" opacity="0.5"/>' % (x, y))
    flags = []
    colours = [ROSE, BUTTER, MINT, LILAC, SKY]
    for i in range(9):
        x = 20 + i * 75
        y = 46 + 18 * math.sin(i * 0.9)
        flags.append('<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                     % (f(x), f(y), f(x + 52), f(y + 4), f(x + 24), f(y + 52), colours[i % 5], PLUM))
    body = "\n".join([
        '<rect width="640" height="960" fill="url(#wall)"/>',
        "".join(dots),
        '<ellipse cx="320" cy="500" rx="330" ry="420" fill="url(#spot)"/>',
        '<path d="M-10,40 Q320,90 650,40" fill="none" stroke="%s" stroke-width="3" opacity="0.6"/>' % PLUM,
        "".join(flags),
        '<rect y="880" width="640" height="80" fill="%s" opacity="0.35"/>' % ROSE,
    ])
    svg.write("art/ui/snapshot/snapshot_bg.svg", svg.doc(w, h, body, defs,
              "Photo screen backdrop (\"Image_bg\"), 640 x 960, opaque: a lilac-to-blush studio wall with white "
              "hearts, bunting at the top and a soft light behind the photo; the code stretches it to the screen"))


def photo_frame():
    # Nine-slice with cap insets 56: the corners (hearts and a bow) never stretch.
    w = h = 200
    defs = "\n".join([svg.lin("wood", [(0, "#FFF6D8"), (0.5, "#FFE08A"), (1, GOLD)]),
                      '<path id="heart" d="%s"/>' % HEART])
    body = "\n".join([
        '<rect x="6" y="10" width="190" height="188" rx="30" fill="%s" opacity="0.22"/>' % PLUM,
        '<rect x="4" y="4" width="192" height="190" rx="30" fill="url(#wood)" stroke="%s" stroke-width="4"/>' % PLUM,
        '<rect x="14" y="14" width="172" height="170" rx="22" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.8"/>',
        '<rect x="26" y="26" width="148" height="146" rx="10" fill="#FFFFFF" stroke="%s" stroke-width="3"/>' % PLUM,
        '<g stroke="%s" stroke-width="2.5" stroke-linejoin="round">' % PLUM,
        '<use xlink:href="#heart" transform="translate(17 16) rotate(-18) scale(0.95)" fill="%s"/>' % ROSE,
        '<use xlink:href="#heart" transform="translate(183 16) rotate(18) scale(0.95)" fill="%s"/>' % VIOLET,
        '<use xlink:href="#heart" transform="translate(17 182) rotate(-10) scale(0.85)" fill="%s"/>' % TEAL,
        '<use xlink:href="#heart" transform="translate(183 182) rotate(10) scale(0.85)" fill="%s"/>' % BERRY,
        '</g>',
    ])
    svg.write("art/ui/snapshot/photo_frame.svg", svg.doc(w, h, body, defs,
              "Photo frame (\"Image_frame\"), 200 x 200, nine-slice with cap insets 56: a golden frame with a "
              "heart in each corner round a white mat; the code stretches it round the preview"))


def share_tips():
    w, h = 104, 56
    defs = svg.lin("gold", [(0, "#FFEB94"), (0.55, GOLD), (1, "#F2A100")])
    body = "\n".join([
        '<rect x="4" y="6" width="96" height="44" rx="22" fill="%s" stroke="%s" stroke-width="3"/>' % (BERRY, PLUM),
        '<circle cx="28" cy="28" r="15" fill="url(#gold)" stroke="%s" stroke-width="3"/>' % PLUM,
        '<circle cx="28" cy="28" r="8" fill="none" stroke="#F2A100" stroke-width="2.5"/>',
        '<text x="70" y="38" text-anchor="middle" font-family="Comic Neue" font-weight="bold" font-size="26" '
        'fill="#FFFFFF" stroke="%s" stroke-width="5" stroke-linejoin="round" paint-order="stroke">+20</text>' % PLUM,
    ])
    svg.write("art/ui/snapshot/share_tips.svg", svg.doc(w, h, body, defs,
              "First-share badge (\"tips\" on \"Button_email\"), 104 x 56: a coin and +20"))


def main():
    pass_panel()
    pass_title()
    pass_words()
    pass_rays()
    confetti()
    buttons("pass", "pass_btn_replay", 56, "violet", icon_replay(), 1.0, "Level pass replay (\"Button_reset\")")
    buttons("pass", "pass_btn_spa", 76, "rose", icon_spa(), 1.45, "Level pass, on to the spa (\"Button_spa\", never shown)")
    buttons("pass", "pass_btn_makeover", 76, "rose", icon_makeover(), 1.45, "Level pass, on to the makeover")
    buttons("pass", "pass_btn_dressup", 76, "rose", icon_dressup(), 1.45, "Level pass, on to the dress-up")
    buttons("pass", "pass_btn_photograph", 76, "rose", icon_camera(), 1.45, "Level pass, on to the photograph room")
    buttons("pass", "pass_btn_select", 76, "rose", icon_select(), 1.45, "Level pass, back to the room choice")
    snapshot_bg()
    photo_frame()
    share_tips()
    buttons("snapshot", "snap_btn_save", 56, "teal", icon_save(), 1.1, "Photo screen, save (\"Button_photo\")")
    buttons("snapshot", "snap_btn_share", 56, "rose", icon_share(), 1.1, "Photo screen, share (\"Button_email\")")
    buttons("snapshot", "snap_btn_close", 46, "violet", icon_close(), 1.0, "Photo screen, close (\"Button_close\")")
    print("\n".join(svg.WRITTEN))


if __name__ == "__main__":
    main()
