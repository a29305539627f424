"""Makeover and dress-up tool pictures (types 21-62, frames of ui/ui_part_2) and the colour
skins of the pen, the shadow brush and the mascara wands (same size and tip as the tool)."""
from catalog import EYELINER_COLOURS, EYESHADOW_COLOURS, BLUSH_COLOURS, LIPSTICK_COLOURS, MASCARA_COLOURS
from svg import PLUM, lin, rad, star
from tools_spa import OL, gloss, grads

OL2 = OL.replace('stroke-width="3"', 'stroke-width="2.4"')


def _shade(hex_, f):
    """Mixes a colour with white (f > 0) or plum (f < 0)."""
    r, g_, b = int(hex_[1:3], 16), int(hex_[3:5], 16), int(hex_[5:7], 16)
    t = (255, 255, 255) if f > 0 else (0x5B, 0x2A, 0x4E)
    f = abs(f)
    return "#%02X%02X%02X" % tuple(round(c + (tc - c) * f) for c, tc in zip((r, g_, b), t))


# ---------------------------------------------------------------- the painting tools (and skins)

def eyeliner_pen(colour):
    """50 x 170, tip up at (25, 6)."""
    d = grads(("b", _shade(colour, 0.55), colour), ("m", "#FFFFFF", "#C9CCD9"), ("c", "#FFEB94", "#F2A100"))
    body = ('<path d="M17,44 L33,44 L34,158 C34,164 30,166 25,166 C20,166 16,164 16,158 Z" fill="url(#b)" %s/>'
            '<rect x="15" y="120" width="20" height="10" rx="3" fill="url(#c)" %s/>'
            '<path d="M17,44 L21,20 L29,20 L33,44 Z" fill="url(#m)" %s/>'
            '<path d="M21,20 L25,4 L29,20 Z" fill="%s" %s/>'
            '%s%s' % (OL2, OL2, OL2, colour, OL2, gloss("M21,52 L21,114", 3, 0.6), star(40, 30, 4)))
    return 50, 170, body, d


def shadow_brush(colour):
    """60 x 170, a round fluffy head dipped in the colour at the top."""
    d = (grads(("h", "#FFF1F5", "#E8A0B8"), ("m", "#FFFFFF", "#C9CCD9"))
         + lin("tip", [(0, colour), (0.55, colour), (1, "#FFF8F0")]))
    body = ('<path d="M24,64 L36,64 L38,158 C38,164 34,166 30,166 C26,166 22,164 22,158 Z" fill="url(#h)" %s/>'
            '<path d="M20,44 L40,44 L37,66 L23,66 Z" fill="url(#m)" %s/>'
            '<path d="M30,4 C46,4 48,26 42,46 L18,46 C12,26 14,4 30,4 Z" fill="url(#tip)" %s/>'
            '<path d="M24,12 Q28,8 34,9" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
            '%s%s' % (OL2, OL2, OL2, gloss("M27,72 L27,150", 3, 0.6), star(50, 60, 4)))
    return 60, 170, body, d


def mascara_wand(style, colour):
    """50 x 170: the spiral brush at the top, a cap-handle at the bottom."""
    d = grads(("cap", _shade(colour, 0.5), colour), ("m", "#FFFFFF", "#C9CCD9"))
    top, bottom, half = {1: (14, 50, 7), 2: (6, 54, 6), 3: (10, 52, 10)}[style]
    bristles = []
    n = (bottom - top) // 4
    for i in range(n + 1):
        y = top + i * 4
        w = half * (0.7 + 0.3 * (1 - abs(2 * i / n - 1))) if style == 3 else half
        bristles.append("M%.1f,%d L%.1f,%d" % (25 - w, y, 25 + w, y + 2))
    body = ('<rect x="22" y="%d" width="6" height="%d" rx="3" fill="url(#m)" %s/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="4.2" stroke-linecap="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>'
            '<path d="M14,100 L36,100 L37,158 C37,164 32,166 25,166 C18,166 13,164 13,158 Z" fill="url(#cap)" %s/>'
            '<rect x="17" y="92" width="16" height="10" rx="3" fill="#FFC93C" %s/>'
            '%s' % (bottom - 4, 96 - bottom, OL2, " ".join(bristles), PLUM, " ".join(bristles), colour, OL2, OL2,
                    gloss("M19,108 L19,152", 3, 0.6)))
    return 50, 170, body, d


def mascara_bottle(colour):
    """70 x 140."""
    d = grads(("b", _shade(colour, 0.45), colour), ("c", "#FFEB94", "#F2A100"))
    body = ('<path d="M20,56 C20,46 50,46 50,56 L52,126 C52,134 46,136 35,136 C24,136 18,134 18,126 Z" fill="url(#b)" %s/>'
            '<path d="M22,10 C22,4 48,4 48,10 L48,52 L22,52 Z" fill="url(#c)" %s/>'
            '<g stroke="#FFFFFF" stroke-width="2.6" stroke-linecap="round" opacity="0.9">'
            '<path d="M24,96 Q35,106 46,96 M27,98 L24,90 M31,100 L30,92 M35,101 L35,93 M39,100 L40,92 M43,98 L46,90"/></g>'
            '%s%s%s' % (OL, OL, gloss("M25,62 L24,120", 4, 0.55), gloss("M27,14 L27,44", 3, 0.7), star(60, 30, 5)))
    return 70, 140, body, d


def blush_brush(colour):
    """70 x 170, a big fluffy head with a coloured tip."""
    d = (grads(("h", "#FFF8F0", "#D9C7F5"), ("m", "#FFEB94", "#F2A100"))
         + lin("tip", [(0, colour), (0.5, _shade(colour, 0.3)), (1, "#FFF8F0")]))
    body = ('<path d="M28,80 L42,80 L44,156 C44,163 40,166 35,166 C30,166 26,163 26,156 Z" fill="url(#h)" %s/>'
            '<path d="M24,58 L46,58 L43,82 L27,82 Z" fill="url(#m)" %s/>'
            '<path d="M35,4 C60,4 64,36 50,60 L20,60 C6,36 10,4 35,4 Z" fill="url(#tip)" %s/>'
            '<path d="M24,16 Q30,9 40,10" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
            '<path d="M30,62 L30,78 M40,62 L40,78" stroke="#FFFFFF" stroke-width="2" opacity="0.6"/>'
            '%s%s' % (OL, OL, OL, gloss("M31,90 L31,150", 3, 0.6), star(60, 74, 4)))
    return 70, 170, body, d


def lipstick(colour, sparkle=False):
    """56 x 150: the bullet at the top, a gold case below."""
    d = (grads(("case", "#FFEB94", "#F2A100"), ("base", "#FFD1DC", "#FF8FB1"))
         + lin("bul", [(0, _shade(colour, 0.35)), (1, colour)], x2=1, y2=0))
    sp = "".join(star(x, y, r, "#FFFFFF") for x, y, r in ((22, 44, 3.5), (32, 60, 3), (26, 74, 2.5))) if sparkle else ""
    body = ('<path d="M16,86 L16,34 L40,10 L40,86 Z" fill="url(#bul)" %s/>'
            '<rect x="12" y="84" width="32" height="16" rx="3" fill="url(#case)" %s/>'
            '<path d="M10,100 L46,100 L46,140 C46,145 42,146 38,146 L18,146 C14,146 10,145 10,140 Z" fill="url(#base)" %s/>'
            '<path d="M20,40 L20,80" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" opacity="0.6"/>'
            '%s%s%s' % (OL, OL, OL, sp, gloss("M16,108 L16,136", 3, 0.6), star(48, 22, 4)))
    return 56, 150, body, d


# ---------------------------------------------------------------- 140 x 140 sub-menu tools

def comb():
    d = grads(("c", "#FFD1DC", "#FF8FB1"))
    teeth = " ".join("M%d,74 L%d,118" % (x, x) for x in range(30, 114, 8))
    body = ('<path d="%s" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
            '<path d="%s" stroke="#FFB3C7" stroke-width="3.5" stroke-linecap="round"/>'
            '<path d="M20,78 C20,52 40,40 70,40 C100,40 120,52 120,78 Z" fill="url(#c)" %s/>'
            '<path d="M62,66 C54,58 58,50 66,54 L70,57 L74,54 C82,50 86,58 78,66 L70,72 Z" fill="#FFFFFF" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>'
            '%s' % (teeth, PLUM, teeth, OL, PLUM, gloss("M32,66 Q40,50 58,46")))
    return 140, 140, body + star(118, 30, 6), d


def lens_case():
    d = grads(("c", "#E9F6FF", "#9FCBF0"), ("l", "#D9C7F5", "#A37BE0"), ("l2", "#C8F2E0", "#2EC4B6"))
    body = ('<rect x="14" y="54" width="112" height="50" rx="25" fill="url(#c)" %s/>'
            '<circle cx="42" cy="79" r="20" fill="#FFFFFF" %s/><circle cx="98" cy="79" r="20" fill="#FFFFFF" %s/>'
            '<circle cx="42" cy="79" r="13" fill="url(#l)" %s/><circle cx="98" cy="79" r="13" fill="url(#l2)" %s/>'
            '<circle cx="38" cy="75" r="4" fill="#FFFFFF"/><circle cx="94" cy="75" r="4" fill="#FFFFFF"/>'
            '<path d="M36,54 C36,34 48,30 42,44 M104,54 C104,34 92,30 98,44" fill="none" %s/>'
            '%s' % (OL, OL, OL, OL2, OL2, OL, gloss("M30,62 L110,62", 4, 0.6)))
    return 140, 140, body + star(124, 36, 6), d


def palette(colours, rows=2, square=False):
    d = grads(("p", "#FFF8F0", "#FFD1DC"), ("lid", "#FFD1DC", "#FF8FB1"))
    out = ['<path d="M18,52 L122,52 L116,22 C114,14 108,12 100,12 L40,12 C32,12 26,14 24,22 Z" fill="url(#lid)" %s/>' % OL,
           '<rect x="26" y="20" width="88" height="24" rx="8" fill="#FFFFFF" opacity="0.5"/>',
           '<rect x="12" y="50" width="116" height="80" rx="18" fill="url(#p)" %s/>' % OL]
    n = len(colours)
    cols = (n + rows - 1) // rows
    for i, c in enumerate(colours):
        r_, k = divmod(i, cols)
        cx = 12 + 116 * (k + 0.5) / cols
        cy = 66 + r_ * 36 + (8 if rows == 1 else 0)
        if square:
            out.append('<rect x="%.1f" y="%.1f" width="26" height="26" rx="7" fill="%s" %s/>' % (cx - 13, cy - 11, c, OL2))
        else:
            out.append('<circle cx="%.1f" cy="%.1f" r="13" fill="%s" %s/>' % (cx, cy + 2, c, OL2))
        out.append('<circle cx="%.1f" cy="%.1f" r="3" fill="#FFFFFF" opacity="0.75"/>' % (cx - 5, cy - 3))
    out.append(gloss("M24,62 L24,118", 4, 0.5))
    return 140, 140, "".join(out) + star(126, 20, 6), d


def jewel_box(content):
    d = grads(("bx", "#D9C7F5", "#A37BE0"), ("in", "#FFF8F0", "#FFD1DC"), ("g", "#FFEB94", "#F2A100"))
    body = ('<path d="M16,70 L26,26 C28,18 34,16 40,16 L100,16 C106,16 112,18 114,26 L124,70 Z" fill="url(#bx)" %s/>'
            '<path d="M28,64 L34,30 L106,30 L112,64 Z" fill="url(#in)" %s/>'
            '<rect x="12" y="66" width="116" height="62" rx="14" fill="url(#bx)" %s/>'
            '<rect x="22" y="72" width="96" height="20" rx="8" fill="url(#in)" %s/>'
            '<circle cx="70" cy="110" r="7" fill="url(#g)" %s/>%s%s'
            % (OL, OL, OL, OL2, OL2, content, gloss("M24,100 L24,118", 4, 0.5)))
    return 140, 140, body + star(126, 12, 6), d


def earring_box():
    drops = ''.join('<path d="M%d,44 L%d,58" stroke="#FFC93C" stroke-width="3"/><circle cx="%d" cy="42" r="5" fill="#FFC93C" %s/>'
                    '<path d="M%d,58 C%d,66 %d,72 %d,74 C%d,72 %d,66 %d,58 Z" fill="#FFFFFF" %s/>'
                    % (x, x, x, OL2, x, x - 9, x - 8, x, x + 8, x + 9, x, OL2) for x in (54, 86))
    return jewel_box(drops + '<circle cx="54" cy="66" r="2.5" fill="#CDE8FF"/><circle cx="86" cy="66" r="2.5" fill="#CDE8FF"/>')


def necklace_box():
    pearls = "".join('<circle cx="%.1f" cy="%.1f" r="5" fill="#FFFFFF" %s/>' % (70 + 34 * __import__("math").cos(a / 10), 40 + 22 * __import__("math").sin(a / 10), OL2)
                     for a in range(2, 30, 3))
    heart = '<path d="M70,78 C62,70 60,64 64,60 C67,57 70,60 70,62 C70,60 73,57 76,60 C80,64 78,70 70,78 Z" fill="#E8457A" %s/>' % OL2
    return jewel_box(pearls + heart)


def dress_hanger():
    d = grads(("dr", "#FFD1DC", "#FF8FB1"), ("h", "#FFEB94", "#F2A100"))
    body = ('<path d="M70,24 C70,14 80,12 80,20" fill="none" %s/>'
            '<path d="M70,24 L26,46 L114,46 Z" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
            '<path d="M70,24 L26,46 L114,46 Z" fill="none" stroke="url(#h)" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M54,44 L86,44 L84,72 C104,96 116,116 120,132 L20,132 C24,116 36,96 56,72 Z" fill="url(#dr)" %s/>'
            '<path d="M56,72 Q70,80 84,72" fill="none" %s/>'
            '<path d="M26,124 Q48,118 70,124 Q92,130 114,124" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
            '<circle cx="70" cy="60" r="4.5" fill="#FFF1B8" %s/>%s'
            % (OL, PLUM, OL, OL2, OL2, gloss("M50,88 Q40,104 34,120", 4, 0.6)))
    return 140, 140, body + star(118, 64, 6) + star(24, 70, 4), d


def tiara_cushion():
    d = grads(("cu", "#D9C7F5", "#A37BE0"), ("g", "#FFEB94", "#F2A100"))
    body = ('<path d="M14,96 C14,80 126,80 126,96 L126,112 C126,128 14,128 14,112 Z" fill="url(#cu)" %s/>'
            '<circle cx="16" cy="100" r="6" fill="#FFC93C" %s/><circle cx="124" cy="100" r="6" fill="#FFC93C" %s/>'
            '<path d="M36,88 L30,46 L52,66 L70,32 L88,66 L110,46 L104,88 Q70,80 36,88 Z" fill="url(#g)" %s/>'
            '<path d="M70,44 L77,56 L70,68 L63,56 Z" fill="#E8457A" %s/>'
            '<circle cx="30" cy="44" r="5" fill="#FF8FB1" %s/><circle cx="110" cy="44" r="5" fill="#FF8FB1" %s/>'
            '<circle cx="50" cy="78" r="3.5" fill="#2EC4B6" %s/><circle cx="90" cy="78" r="3.5" fill="#2EC4B6" %s/>'
            '%s' % (OL, OL2, OL2, OL, OL2, OL2, OL2, OL2, OL2, gloss("M26,96 Q60,88 100,92", 4, 0.5)))
    return 140, 140, body + star(70, 18, 7), d


# ---------------------------------------------------------------- removers and dress-up tools (120)

def cotton_pad():
    body = ('<circle cx="60" cy="62" r="44" fill="#FFFFFF" %s/>'
            '<circle cx="60" cy="62" r="34" fill="none" stroke="#CDE8FF" stroke-width="3" stroke-dasharray="3 6"/>'
            '<path d="M42,62 Q60,44 78,62 Q60,80 42,62 Z" fill="#CDE8FF" %s/><circle cx="60" cy="62" r="7" fill="#A37BE0" %s/>'
            '<path d="M30,86 L90,38" stroke="#FF8FB1" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
            '%s' % (OL, OL2, OL2, gloss("M28,48 Q36,28 56,22", 5, 0.7)))
    return 120, 120, body + star(104, 20, 6), ""


def cotton_bud():
    d = grads(("st", "#FFFFFF", "#CDE8FF"))
    body = ('<rect x="56" y="22" width="8" height="76" rx="4" fill="url(#st)" %s transform="rotate(35 60 60)"/>'
            '<ellipse cx="60" cy="14" rx="12" ry="15" fill="#FFFFFF" %s transform="rotate(35 60 60)"/>'
            '<ellipse cx="60" cy="106" rx="12" ry="15" fill="#FFFFFF" %s transform="rotate(35 60 60)"/>'
            '<g transform="rotate(35 60 60)"><path d="M52,10 Q56,4 62,4" fill="none" stroke="#3A2540" stroke-width="3" stroke-linecap="round" opacity="0.6"/></g>'
            % (OL, OL, OL))
    return 120, 120, body + star(24, 26, 6) + star(100, 96, 4), d


def wet_wipe():
    d = grads(("pk", "#C8F2E0", "#5ED1BC"))
    body = ('<rect x="14" y="48" width="92" height="58" rx="16" fill="url(#pk)" %s/>'
            '<path d="M40,50 C40,30 52,22 60,14 C68,22 80,30 80,50 Z" fill="#FFFFFF" %s/>'
            '<path d="M50,36 Q60,28 70,36" fill="none" stroke="#CDE8FF" stroke-width="3" stroke-linecap="round"/>'
            '<ellipse cx="60" cy="52" rx="26" ry="7" fill="#2EC4B6" %s/>'
            '<path d="M44,82 C38,76 42,68 50,72 L56,76 L62,72 C70,68 74,76 68,82 L56,92 Z" fill="#FFFFFF" stroke="%s" stroke-width="2.2" stroke-linejoin="round" transform="translate(4 0)"/>'
            '%s' % (OL, OL, OL2, PLUM, gloss("M24,60 L24,94", 4, 0.6)))
    return 120, 120, body + star(104, 26, 6), d


def tissue_box():
    d = grads(("bx", "#FFD1DC", "#FF8FB1"))
    body = ('<path d="M16,56 L104,56 L100,106 C100,110 96,112 92,112 L28,112 C24,112 20,110 20,106 Z" fill="url(#bx)" %s/>'
            '<path d="M38,58 C30,40 44,22 58,30 C66,14 92,20 84,40 C92,46 84,58 78,58 Z" fill="#FFFFFF" %s/>'
            '<ellipse cx="60" cy="58" rx="30" ry="6" fill="#FFB3C7" %s/>'
            '<circle cx="40" cy="84" r="6" fill="#FFF1B8" %s/><circle cx="60" cy="90" r="6" fill="#C8F2E0" %s/><circle cx="80" cy="84" r="6" fill="#CDE8FF" %s/>'
            '%s' % (OL, OL, OL2, OL2, OL2, OL2, gloss("M26,66 L28,100", 4, 0.6)))
    return 120, 120, body + star(104, 24, 6), d


def du_dress():
    d = grads(("dr", "#E6D8FB", "#A37BE0"))
    body = ('<path d="M46,14 L74,14 L72,46 C92,66 104,90 108,108 L12,108 C16,90 28,66 48,46 Z" fill="url(#dr)" %s/>'
            '<path d="M46,14 C40,20 38,30 44,36 M74,14 C80,20 82,30 76,36" fill="none" %s/>'
            '<path d="M48,46 Q60,54 72,46" fill="none" %s/>'
            '<path d="M18,100 Q39,94 60,100 Q81,106 102,100" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
            '%s' % (OL, OL, OL2, gloss("M42,62 Q32,80 26,96", 4, 0.6)))
    sp = "".join(star(x, y, r, "#FFFFFF") for x, y, r in ((56, 70, 4), (74, 84, 3.5), (46, 90, 3)))
    return 120, 120, body + sp + star(100, 24, 6), d


def du_shoes():
    d = grads(("sh", "#FFD1DC", "#FF8FB1"))
    shoe = ('<path d="M0,0 C0,-14 10,-18 16,-10 C22,-2 36,4 50,6 C58,8 60,16 54,20 L6,20 C2,20 0,16 0,12 Z" fill="url(#sh)" %s/>'
            '<path d="M4,20 L2,34 L10,34 L12,20 Z" fill="#E8457A" %s/>'
            '<circle cx="22" cy="2" r="5" fill="#FFFFFF" %s/>' % (OL, OL2, OL2))
    body = '<g transform="translate(10 60)">%s</g><g transform="translate(52 74)">%s</g>%s' % (shoe, shoe, gloss("M16,54 Q20,48 26,50", 3, 0.8))
    return 120, 120, body + star(100, 30, 6), d


def du_hair_clip():
    body = ('<path d="M60,60 C44,38 18,38 18,60 C18,82 44,82 60,60 Z" fill="#FF8FB1" %s/>'
            '<path d="M60,60 C76,38 102,38 102,60 C102,82 76,82 60,60 Z" fill="#FF8FB1" %s/>'
            '<rect x="50" y="48" width="20" height="24" rx="8" fill="#E8457A" %s/>'
            '<path d="M28,52 Q36,44 46,48 M74,48 Q84,44 92,52" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'
            '<path d="M22,88 L98,88" stroke="#C9CCD9" stroke-width="6" stroke-linecap="round"/><path d="M22,88 L98,88" fill="none" %s/>'
            % (OL, OL, OL, OL2))
    return 120, 120, body + star(100, 26, 6), ""


def du_pendant():
    d = grads(("g", "#FFEB94", "#F2A100"))
    body = ('<path d="M20,20 C26,56 44,70 60,72 C76,70 94,56 100,20" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M20,20 C26,56 44,70 60,72 C76,70 94,56 100,20" fill="none" stroke="url(#g)" stroke-width="3" stroke-linecap="round"/>'
            '<path d="M60,108 C42,94 36,84 40,76 C44,68 54,68 60,76 C66,68 76,68 80,76 C84,84 78,94 60,108 Z" fill="#E8457A" %s/>'
            '<path d="M48,80 Q52,74 58,78" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
            % (PLUM, OL))
    return 120, 120, body + star(100, 84, 6), d


def du_earrings():
    d = grads(("g", "#FFEB94", "#F2A100"))
    e = ('<circle cx="0" cy="0" r="6" fill="url(#g)" %s/><path d="M0,6 L0,22" stroke="%s" stroke-width="2.5"/>'
         '<path d="M0,22 L6,34 L19,36 L9,45 L12,58 L0,51 L-12,58 L-9,45 L-19,36 L-6,34 Z" fill="#CDE8FF" %s/>'
         % (OL2, PLUM, OL2))
    body = '<g transform="translate(36 24)">%s</g><g transform="translate(84 36)">%s</g>' % (e, e)
    return 120, 120, body + star(104, 20, 5) + star(16, 96, 5), d


def du_sunglasses():
    lens = ('<path d="M0,0 C-10,-12 -30,-10 -30,6 C-30,20 -14,30 0,38 C14,30 30,20 30,6 C30,-10 10,-12 0,0 Z" '
            'fill="#FF8FB1" %s/><path d="M-20,2 Q-14,-4 -6,0" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.8"/>' % OL)
    body = ('<path d="M38,50 Q60,38 82,50" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M10,46 L2,36 M110,46 L118,36" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            '<g transform="translate(30 48)">%s</g><g transform="translate(90 48)">%s</g>' % (PLUM, PLUM, lens, lens))
    return 120, 120, body + star(100, 100, 6), ""


DRAW = {
    "item_comb": comb, "item_eye_colour": lens_case,
    "item_eyeliner_colour": lambda: palette(EYELINER_COLOURS[:6], 2),
    "item_eyeliner": lambda: eyeliner_pen(EYELINER_COLOURS[0]),
    "item_eyeshadow_colour": lambda: palette(EYESHADOW_COLOURS[:8], 2, square=True),
    "item_eyeshadow": lambda: shadow_brush(EYESHADOW_COLOURS[0]),
    "item_mascara_black": lambda: mascara_bottle(MASCARA_COLOURS[0][1]),
    "item_mascara_red": lambda: mascara_bottle(MASCARA_COLOURS[1][1]),
    "item_mascara_pink": lambda: mascara_bottle(MASCARA_COLOURS[2][1]),
    "item_mascara_1": lambda: mascara_wand(1, MASCARA_COLOURS[0][1]),
    "item_mascara_2": lambda: mascara_wand(2, MASCARA_COLOURS[0][1]),
    "item_mascara_3": lambda: mascara_wand(3, MASCARA_COLOURS[0][1]),
    "item_earrings": earring_box, "item_necklace": necklace_box, "item_dress": dress_hanger,
    "item_headdress": tiara_cushion,
    "item_clear_eyes": cotton_pad, "item_clear_lashes": cotton_bud, "item_clear_blush": wet_wipe,
    "item_clear_lips": tissue_box,
    "item_dressup_clothes": du_dress, "item_dressup_shoes": du_shoes, "item_dressup_headdress": du_hair_clip,
    "item_dressup_necklace": du_pendant, "item_dressup_earrings": du_earrings, "item_dressup_sunglasses": du_sunglasses,
}
for _k in range(8):
    DRAW["item_blush_%d" % (_k + 1)] = (lambda c: lambda: blush_brush(c))(BLUSH_COLOURS[_k])
    DRAW["item_lipstick_%d" % (_k + 1)] = (lambda c, s: lambda: lipstick(c, s))(LIPSTICK_COLOURS[_k], _k == 7)
