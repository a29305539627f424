"""The three princesses of the play screen: one face (the room-select portrait's, scaled to the
bust), three hairdos, skins and eye colours. Parts are drawn in bust coordinates (SVG, y down,
600 x 840) so the full figure can reuse them at scale 0.5 and the overlays can line up."""
from svg import PLUM, lin, rad, mapd, star

# portrait (320 x 400) -> bust: the eyes 76 apart become 130 apart, centred on x 300, y 240.
S = 130 / 76
TX, TY = 300 - 160 * S, 240 - 190 * S


def P(d):
    return mapd(d, S, S, TX, TY)


def pp(x, y):
    return (x * S + TX, y * S + TY)


PRINCESSES = {
    1: dict(name="Rose", hair=("#FFE08A", "#FFC95A", "#F5A93B"), back=("#F7B648", "#E08E26"),
            strand="#E8962A", brow="#C98A3A",
            iris=("#3E2366", "#7B4FC4", "#B794F0"),
            skin=("#FFF0E4", "#FFDCC6", "#FFCBB0"), skin_shade="#F2B79C",
            robe=("#FBF7FF", "#E4D6FA"), robe_edge="#CDB8F2", robe_dark="#B79BE8", flower="rose"),
    2: dict(name="Lily", hair=("#C98B5E", "#A8693F", "#8A5232"), back=("#94583A", "#6E3E26"),
            strand="#6E3E26", brow="#6E3E26",
            iris=("#1B4F45", "#2A9D86", "#8FE3C9"),
            skin=("#FCE9DA", "#F5D0B3", "#ECBB98"), skin_shade="#DDA27E",
            robe=("#F4FFFA", "#CDF3E3"), robe_edge="#A8E6CF", robe_dark="#6FD0B2", flower="lily"),
    3: dict(name="Daisy", hair=("#FFB98A", "#F38A4E", "#DC6A32"), back=("#E2773E", "#BF5426"),
            strand="#BF5426", brow="#B8552A",
            iris=("#1E3F7A", "#3F86D8", "#A9D2FF"),
            skin=("#FFF4EC", "#FFE2D0", "#FFD2BA"), skin_shade="#F2BCA2",
            robe=("#FFFDF2", "#FFF0BE"), robe_edge="#FFE08A", robe_dark="#F0C24E", flower="daisy"),
}

EYES = [(235.0, 240.0), (365.0, 240.0)]   # bust, SVG coordinates
EYE_RX, EYE_RY = 19 * S, 23 * S
HEAD_C = pp(160, 178)
HEAD_R = (88 * S, 92 * S)
BROW_Y = 172.0
EARS = [pp(74, 208), pp(246, 208)]
FEET = (176, 224)          # full figure, SVG x of the slippers


def defs(p, pre=""):
    """Gradients of one princess; `pre` keeps ids apart when two sets share a file."""
    h, b, sk, ir = p["hair"], p["back"], p["skin"], p["iris"]
    return "\n".join([
        lin(pre + "hair", [(0, h[0]), (0.6, h[1]), (1, h[2])]),
        lin(pre + "hairBack", [(0, b[0]), (1, b[1])]),
        rad(pre + "skin", [(0, sk[0]), (0.7, sk[1]), (1, sk[2])], cx=0.45, cy=0.38, r=0.7),
        lin(pre + "iris", [(0, ir[0]), (0.55, ir[1]), (1, ir[2])]),
        lin(pre + "robe", [(0, p["robe"][0]), (1, p["robe"][1])]),
        lin(pre + "robeBand", [(0, "#FFFFFF"), (1, p["robe_edge"])]),
        rad(pre + "cheek", [(0, "#FF8FB1", 0.7), (1, "#FF8FB1", 0)]),
    ])


# ---------------------------------------------------------------- hair

def hair_back(p, pre="", k=1.0):
    sw = 4 / S * k
    f = 'fill="url(#%shairBack)"' % pre
    g = '<g stroke="%s" stroke-width="%.2f" stroke-linejoin="round" stroke-linecap="round" transform="translate(%.2f %.2f) scale(%.4f)">' % (PLUM, sw, TX, TY, S)
    n = p["name"]
    if n == "Rose":
        body = ('<path d="M160,70 C76,70 40,140 46,222 C50,292 30,330 44,368 C70,392 112,380 122,348 L198,348 '
                'C208,380 250,392 276,368 C290,330 270,292 274,222 C280,140 244,70 160,70 Z" %s/>' % f)
    elif n == "Lily":
        body = ('<ellipse cx="160" cy="86" rx="44" ry="30" %s/>' % f +
                '<path d="M160,74 C84,74 56,136 60,206 C62,240 56,262 66,282 C84,296 110,290 118,270 L202,270 '
                'C210,290 236,296 254,282 C264,262 258,240 260,206 C264,136 236,74 160,74 Z" %s/>' % f)
    else:
        body = ('<path d="M160,72 C84,72 58,132 62,200 C64,228 70,248 84,258 L236,258 C250,248 256,228 258,200 '
                'C262,132 236,72 160,72 Z" %s/>' % f)
    return g + body + "</g>"


def hair_front(p, pre="", k=1.0):
    """Side locks, bun or bunches, the ears (hair tucked behind them), then the fringe, which
    stops above the brows."""
    sw = 4 / S * k
    hf = 'fill="url(#%shair)"' % pre
    st = p["strand"]
    g = '<g stroke="%s" stroke-width="%.2f" stroke-linejoin="round" stroke-linecap="round" transform="translate(%.2f %.2f) scale(%.4f)">' % (PLUM, sw, TX, TY, S)
    n = p["name"]
    out = [g]
    if n == "Rose":
        out.append('<path d="M80,170 C58,222 68,272 58,322 C52,352 70,376 94,368 C82,346 94,320 96,290 '
                   'C98,250 86,222 94,188 Z" %s/>' % hf)
        out.append('<path d="M240,170 C262,222 252,272 262,322 C268,352 250,376 226,368 C238,346 226,320 224,290 '
                   'C222,250 234,222 226,188 Z" %s/>' % hf)
        fringe = ('M72,198 C60,112 108,72 160,72 C214,72 260,112 248,198 C244,170 236,150 222,134 '
                  'C220,146 212,152 202,136 C198,128 190,122 180,118 C180,130 170,140 156,138 '
                  'C150,128 142,122 130,118 C130,130 122,138 108,136 C104,130 100,128 96,128 '
                  'C86,144 76,168 72,198 Z')
    elif n == "Lily":
        out.append('<path d="M78,172 C62,206 70,236 62,262 C58,282 76,298 96,290 C86,274 96,256 96,236 '
                   'C96,216 88,200 94,184 Z" %s/>' % hf)
        out.append('<path d="M242,172 C258,206 250,236 258,262 C262,282 244,298 224,290 C234,274 224,256 224,236 '
                   'C224,216 232,200 226,184 Z" %s/>' % hf)
        fringe = ('M72,194 C60,118 104,76 160,76 C216,76 262,118 248,194 C238,150 214,124 184,114 '
                  'C192,124 190,132 182,138 C168,120 140,112 112,122 C120,126 122,132 118,138 '
                  'C98,142 82,162 72,194 Z')
    else:
        for sx in (1, -1):
            t = "" if sx == 1 else ' transform="translate(320 0) scale(-1 1)"'
            out.append('<g%s><path d="M84,176 C54,168 36,192 44,214 C28,228 30,256 46,266 C36,284 46,306 66,304 '
                       'C86,304 96,288 90,272 C102,260 100,238 88,228 C98,212 100,192 84,176 Z" %s/>' % (t, hf) +
                       '<path d="M50,216 Q62,224 74,214 M50,266 Q64,274 80,264 M62,244 Q72,236 70,226 M66,292 Q78,286 78,274" fill="none" stroke="%s" '
                       'stroke-width="%.2f" opacity="0.7"/>'
                       '<path d="M52,200 Q56,190 66,186" fill="none" stroke="#FFFFFF" stroke-width="%.2f" opacity="0.5"/></g>'
                       % (st, 2.5 / S * k, 5 / S * k))
        fringe = ('M72,198 C60,114 106,72 160,72 C214,72 260,114 248,198 C244,172 236,152 226,138 '
                  'Q216,146 204,134 Q192,144 180,132 Q168,142 158,130 Q146,142 134,132 '
                  'Q122,142 112,134 Q102,142 96,138 C84,156 76,176 72,198 Z')
    out.append("</g>")
    out.append(ear(EARS[0][0], EARS[0][1], -1, pre, k) + ear(EARS[1][0], EARS[1][1], 1, pre, k))
    out.append(g)
    out.append('<path d="%s" fill="%s" opacity="0.13" stroke="none" transform="translate(0 5)"/>' % (fringe, PLUM))
    out.append('<path d="%s" %s/>' % (fringe, hf))
    if n == "Daisy":
        out.append('<path d="M150,80 C146,63 160,53 172,59 C164,61 160,68 166,78 Z" %s/>' % hf)
    out.append("</g>")
    # shine and strands (drawn in portrait coordinates as well)
    out.append('<g fill="none" stroke-linecap="round" transform="translate(%.2f %.2f) scale(%.4f)">' % (TX, TY, S))
    out.append('<path d="M106,98 Q130,84 160,84" stroke="#FFFFFF" stroke-width="%.2f" opacity="0.6"/>' % (7 / S * k * 1.2))
    out.append('<path d="M200,92 Q214,100 226,112" stroke="#FFFFFF" stroke-width="%.2f" opacity="0.45"/>' % (5 / S * k * 1.2))
    out.append('<path d="M138,98 Q148,108 150,118 M184,96 Q192,104 194,114" stroke="%s" stroke-width="%.2f" opacity="0.6"/>' % (st, 2.5 / S * k))
    if n == "Rose":
        out.append('<path d="M76,250 Q72,290 66,322 M244,250 Q248,290 254,322" stroke="%s" stroke-width="%.2f" opacity="0.7"/>' % (st, 2.5 / S * k))
    if n == "Lily":
        out.append('<path d="M76,222 Q72,246 70,262 M244,222 Q248,246 250,262" stroke="%s" stroke-width="%.2f" opacity="0.7"/>' % (st, 2.5 / S * k))
        out.append('<path d="M136,62 Q160,54 184,62" stroke="#FFFFFF" stroke-width="%.2f" opacity="0.45"/>' % (5 / S * k))
    out.append("</g>")
    if n == "Lily":
        out.append(lily_flower(*pp(206, 66), 1.25, k))
    if n == "Daisy":
        out.append(daisy_flower(*pp(84, 178), 1.1, k))
        out.append(daisy_flower(*pp(236, 178), 1.1, k))
    return "\n".join(out)


def lily_flower(cx, cy, s, k=1.0):
    w = 3.2 * k / s
    return ('<g transform="translate(%.1f %.1f) rotate(18) scale(%.2f)" stroke="%s" stroke-width="%.2f" stroke-linejoin="round">'
            '<path d="M0,0 C-8,-22 -4,-36 0,-42 C4,-36 8,-22 0,0 Z" fill="#FFFFFF"/>'
            '<path d="M0,0 C-20,-10 -32,-8 -38,-4 C-32,2 -18,6 0,0 Z" fill="#FFFFFF"/>'
            '<path d="M0,0 C20,-10 32,-8 38,-4 C32,2 18,6 0,0 Z" fill="#FFFFFF"/>'
            '<path d="M0,0 C-14,8 -20,20 -20,26 C-12,24 -4,14 0,0 Z" fill="#FFF1F5"/>'
            '<path d="M0,0 C14,8 20,20 20,26 C12,24 4,14 0,0 Z" fill="#FFF1F5"/>'
            '<circle cx="0" cy="0" r="6" fill="#FFC93C"/></g>' % (cx, cy, s, PLUM, w))


def daisy_flower(cx, cy, s, k=1.0):
    w = 3 * k / s
    petals = "".join('<ellipse cx="0" cy="-13" rx="6.5" ry="11" transform="rotate(%d)"/>' % a for a in range(0, 360, 40))
    return ('<g transform="translate(%.1f %.1f) scale(%.2f)" stroke="%s" stroke-width="%.2f">'
            '<g fill="#FFFFFF">%s</g><circle r="8" fill="#FFC93C"/><circle cx="-2.5" cy="-2.5" r="2.5" fill="#FFFFFF" stroke="none" opacity="0.8"/></g>'
            % (cx, cy, s, PLUM, w, petals))


# ---------------------------------------------------------------- face

def ear(cx, cy, side, pre, k=1.0):
    """side -1 left, +1 right; the inner curl faces the head."""
    sw = 4 * k
    return ('<g><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#%sskin)" stroke="%s" stroke-width="%.1f"/>'
            '<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" fill="none" stroke="#E59A7E" stroke-width="%.1f" stroke-linecap="round"/></g>'
            % (cx, cy, 16, 26, pre, PLUM, sw,
               cx + side * 4, cy - 12, cx - side * 6, cy, cx + side * 3, cy + 12, 3.5 * k))


def eye(cx, cy, mirror, pre, k=1.0):
    m = -1 if mirror else 1
    tr = 'transform="translate(%.1f %.1f) scale(%d 1)"' % (cx, cy, m)
    return ('<g %s>'
            '<ellipse cx="0" cy="0" rx="%.1f" ry="%.1f" fill="#FFFFFF"/>'
            '<ellipse cx="1.7" cy="5" rx="25.6" ry="32.4" fill="url(#%siris)"/>'
            '<ellipse cx="1.7" cy="6.8" rx="12" ry="15.4" fill="#2B1544"/>'
            '<circle cx="-8.6" cy="-8.6" r="10.3" fill="#FFFFFF"/>'
            '<circle cx="12" cy="17" r="5" fill="#FFFFFF" opacity="0.9"/>'
            '<path d="M-35.9,-12 Q0,-71.8 29,-18.8" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
            '<path d="M-29,-24 L-41,-36 M-34,-13.7 L-48,-20.5" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
            '<path d="M-20,34 Q0,42 20,34" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" opacity="0.35"/>'
            '</g>' % (tr, EYE_RX, EYE_RY, pre, PLUM, 7 * k, PLUM, 4.5 * k, PLUM, 2.5 * k))


def brows(p, k=1.0):
    out = []
    for (x, _), m in zip(EYES, (1, -1)):
        out.append('<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                   % (x - 30 * m, BROW_Y + 8, x - 2 * m, BROW_Y - 10, x + 28 * m, BROW_Y + 2, p["brow"], 8 * k))
    return "".join(out)


def face(p, pre="", k=1.0):
    """Ears, head, cheeks, nose, mouth, eyes and brows (the neck is drawn with the body)."""
    cx, cy = HEAD_C
    rx, ry = HEAD_R
    out = []
    out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#%sskin)" stroke="%s" stroke-width="%.1f"/>'
               % (cx, cy, rx, ry, pre, PLUM, 4 * k))
    for x in (202.5, 397.5):
        out.append('<ellipse cx="%.1f" cy="301.6" rx="34" ry="21" fill="url(#%scheek)"/>' % (x, pre))
        out.append('<circle cx="%.1f" cy="294.7" r="4" fill="#FFFFFF" opacity="0.8"/>' % (x - 10.3))
    if p["name"] == "Daisy":
        for x0, sgn in ((202.5, 1), (397.5, -1)):
            for dx, dy, r in ((-14, -4, 2.6), (0, -9, 2.4), (14, -3, 2.6), (-6, 6, 2.2), (8, 7, 2.2)):
                out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#D98A5C" opacity="0.7"/>' % (x0 + dx * sgn, 300 + dy, r))
    out.append('<path d="M291.4,284.5 Q300,293 308.6,284.5" fill="none" stroke="#E59A7E" stroke-width="%.1f" stroke-linecap="round"/>' % (4 * k))
    out.append('<path d="%s" fill="#E8457A" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>'
               % (P("M142,234 Q160,256 178,234 Q160,242 142,234 Z"), PLUM, 4 * k))
    out.append('<path d="%s" fill="#FF9EBE"/>' % P("M151,244 Q160,249 169,244 Q160,242 151,244 Z"))
    out.append(eye(EYES[0][0], EYES[0][1], False, pre, k))
    out.append(eye(EYES[1][0], EYES[1][1], True, pre, k))
    out.append(brows(p, k))
    # a soft white spark on the forehead-side of the face
    out.append('<path d="M196,150 Q206,120 236,106" fill="none" stroke="#FFFFFF" stroke-width="%.1f" stroke-linecap="round" opacity="0.5"/>' % (6 * k))
    return "\n".join(out)


def neck(p, pre, k=1.0, bottom=470, v=None):
    """The neck flares a little into the shoulders; its bottom edge is left to the clothes.
    With v, the skin runs on down into a V neckline to that y (one shape, one shading)."""
    b = bottom
    vee = "L300,%d " % v if v else ""
    return ('<path d="M264,330 L264,%d C264,%d 256,%d 246,%d %sL354,%d C344,%d 336,%d 336,%d L336,330 Z" fill="url(#%sskin)"/>'
            '<path d="M264,330 L264,%d C264,%d 256,%d 246,%d M336,330 L336,%d C336,%d 344,%d 354,%d" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
            '<path d="M264,356 Q300,404 336,356 L336,330 L264,330 Z" fill="%s" opacity="0.55"/>'
            % (b - 26, b - 10, b - 2, b + 2, vee, b + 2, b - 2, b - 10, b - 26, pre,
               b - 26, b - 10, b - 2, b + 2, b - 26, b - 10, b - 2, b + 2, PLUM, 4 * k, p["skin_shade"]))


# ---------------------------------------------------------------- bust (slot 0)

def robe(p, pre=""):
    out = []
    body = ('M246,454 C190,460 112,474 76,546 C52,596 42,700 38,840 L562,840 C558,700 548,596 524,546 '
            'C488,474 410,460 354,454 Z')
    out.append('<path d="%s" fill="url(#%srobe)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (body, pre, PLUM))
    return "\n".join(out)


def robe_collar(p, pre=""):
    out = ['<path d="M272,470 Q300,486 328,470" fill="none" stroke="%s" stroke-width="5" opacity="0.5" stroke-linecap="round"/>' % p["skin_shade"]]
    # shawl collar: left band under, right band over
    left = 'M238,452 C226,492 244,566 300,656 L312,628 C284,574 268,512 268,458 Z'
    right = 'M362,452 C374,492 356,566 300,656 L288,628 C316,574 332,512 332,458 Z'
    for d in (left, right):
        out.append('<path d="%s" fill="url(#%srobeBand)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (d, pre, PLUM))
    out.append('<path d="M244,470 C242,510 254,550 276,590" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.8" stroke-linecap="round"/>')
    # terry loops along the collar and seams
    dots = []
    for t in range(8):
        y = 470 + t * 20
        dots.append('<circle cx="%.1f" cy="%d" r="2.6"/>' % (246 + t * t * 0.55 + t * 0.8, y))
        dots.append('<circle cx="%.1f" cy="%d" r="2.6"/>' % (354 - t * t * 0.55 - t * 0.8, y))
    out.append('<g fill="%s" opacity="0.55">%s</g>' % (p["robe_dark"], "".join(dots)))
    # the crossing of the robe continues down
    out.append('<path d="M300,660 C300,720 296,790 292,840" fill="none" stroke="%s" stroke-width="3" opacity="0.45"/>' % PLUM)
    # sleeves seams and soft folds
    out.append('<path d="M122,560 C110,640 104,740 102,840 M478,560 C490,640 496,740 498,840" fill="none" stroke="%s" stroke-width="3" opacity="0.35" stroke-linecap="round"/>' % PLUM)
    out.append('<path d="M96,548 Q140,492 214,476" fill="none" stroke="#FFFFFF" stroke-width="10" opacity="0.6" stroke-linecap="round"/>')
    out.append('<path d="M504,548 Q470,500 420,484" fill="none" stroke="#FFFFFF" stroke-width="7" opacity="0.45" stroke-linecap="round"/>')
    out.append('<path d="M150,720 Q190,700 230,716 M400,730 Q430,712 466,724" fill="none" stroke="%s" stroke-width="3" opacity="0.3" stroke-linecap="round"/>' % PLUM)
    # her flower embroidered on the chest
    fx, fy = 404, 610
    if p["flower"] == "rose":
        out.append('<g transform="translate(%d %d)" stroke="%s" stroke-width="3" stroke-linejoin="round">'
                   '<path d="M-14,10 Q-26,22 -30,12 Q-24,4 -14,10 Z M14,10 Q26,22 30,12 Q24,4 14,10 Z" fill="#9EE6B8"/>'
                   '<circle r="15" fill="#FF8FB1"/><path d="M-7,-2 Q0,-11 7,-2 Q0,8 -7,-2 Z M-11,4 Q0,14 11,4" fill="none"/>'
                   '</g>' % (fx, fy, PLUM))
    elif p["flower"] == "lily":
        out.append(lily_flower(fx, fy, 0.7))
    else:
        out.append(daisy_flower(fx, fy, 0.85))
    return "\n".join(out)


def bust(r):
    p = PRINCESSES[r]
    return "\n".join([hair_back(p), robe(p), neck(p, "", 1.0, 452, 640), robe_collar(p), face(p), hair_front(p)]), defs(p)


# ---------------------------------------------------------------- full figure (slot 1)

def full_body(p, pre=""):
    """Body of the 400 x 900 figure under a bust head at translate(50 0) scale(0.5): a cream
    knee dress with puff sleeves and a pink sash, bare legs and white slippers."""
    out = []
    sk = 'fill="url(#%sskin)"' % pre
    pl = 'stroke="%s" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"' % PLUM
    # legs (behind the skirt)
    for cx in FEET:
        out.append('<path d="M%d,640 C%d,730 %d,800 %d,858 L%d,858 C%d,800 %d,730 %d,640 Z" %s %s/>'
                   % (cx - 18, cx - 17, cx - 14, cx - 12, cx + 12, cx + 14, cx + 17, cx + 18, sk, pl))
        out.append('<path d="M%d,760 Q%d,766 %d,760" fill="none" stroke="%s" stroke-width="2.5" opacity="0.7" stroke-linecap="round"/>'
                   % (cx - 8, cx, cx + 8, p["skin_shade"]))
    # slippers
    for cx in FEET:
        out.append('<path d="M%d,866 C%d,846 %d,846 %d,866 C%d,884 %d,892 %d,892 C%d,892 %d,884 %d,866 Z" fill="#FFFFFF" %s/>'
                   % (cx - 26, cx - 22, cx + 22, cx + 26, cx + 28, cx + 18, cx, cx - 18, cx - 28, cx - 26, pl))
        out.append('<path d="M%d,864 Q%d,854 %d,864" fill="none" stroke="#FFD1DC" stroke-width="6" stroke-linecap="round"/>'
                   % (cx - 13, cx, cx + 13))
        out.append('<circle cx="%d" cy="858" r="6" fill="#FF8FB1" stroke="%s" stroke-width="2.2"/>' % (cx, PLUM))
        out.append('<path d="M%d,876 Q%d,870 %d,872" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.8" stroke-linecap="round"/>'
                   % (cx - 18, cx - 12, cx - 6))
    # arms, hands resting by the skirt
    for m in (1, -1):
        x = lambda v: 200 + m * (v - 200)
        out.append('<path d="M%d,262 C%d,300 %d,380 %d,452 C%d,476 %d,490 %d,490 C%d,490 %d,474 %d,452 '
                   'C%d,380 %d,320 %d,282 Z" %s %s/>'
                   % (x(130), x(114), x(106), x(104), x(102), x(110), x(120), x(132), x(136), x(132),
                      x(136), x(146), x(156), sk, pl))
    # bodice
    out.append('<path d="M180,226 C158,230 136,238 128,262 C126,300 138,346 146,392 L254,392 C262,346 274,300 272,262 '
               'C264,238 242,230 220,226 Q200,246 180,226 Z" fill="url(#%sdress)" %s/>' % (pre, pl))
    # skirt to the knees, a scalloped hem
    hem = "".join("Q%d,%d %d,%d " % (72 + 32 * i + 16, 702, 72 + 32 * (i + 1), 690) for i in range(8))
    out.append('<path d="M146,386 C116,460 88,600 72,690 %sC312,600 284,460 254,386 Z" fill="url(#%sdress)" %s/>' % (hem, pre, pl))
    out.append('<path d="M120,520 Q132,470 150,420 M280,520 Q268,470 250,420 M160,686 Q170,560 182,430 M240,686 Q230,560 218,430" '
               'fill="none" stroke="%s" stroke-width="2.5" opacity="0.28" stroke-linecap="round"/>' % PLUM)
    out.append('<path d="M86,676 Q200,700 314,676" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.8"/>')
    # sash and bow
    out.append('<path d="M144,380 Q200,394 256,380 L254,404 Q200,416 146,404 Z" fill="#FFD1DC" %s/>' % pl)
    out.append('<g transform="translate(200 396)" %s><path d="M0,0 C-12,-14 -28,-12 -26,2 C-24,14 -10,10 0,0 Z M0,0 C12,-14 28,-12 26,2 C24,14 10,10 0,0 Z" fill="#FF8FB1"/>'
               '<path d="M-4,4 L-12,26 L-4,22 Z M4,4 L12,26 L4,22 Z" fill="#FF8FB1"/><circle r="6" fill="#E8457A"/></g>' % pl)
    # puff sleeves
    for cx, m in ((140, 1), (260, -1)):
        out.append('<path d="M%d,244 C%d,232 %d,236 %d,262 C%d,288 %d,300 %d,294 C%d,284 %d,262 %d,244 Z" fill="url(#%sdress)" %s/>'
                   % (cx + 24 * m, cx, cx - 22 * m, cx - 26 * m, cx - 26 * m, cx - 6 * m, cx + 12 * m, cx + 24 * m, cx + 28 * m, cx + 24 * m, pre, pl))
        out.append('<path d="M%d,284 Q%d,290 %d,286" fill="none" stroke="#FFD1DC" stroke-width="4" stroke-linecap="round"/>'
                   % (cx - 16 * m, cx - 2 * m, cx + 12 * m))
    # neckline trim and gloss
    out.append('<path d="M180,228 Q200,248 220,228" fill="none" stroke="#FFD1DC" stroke-width="4" stroke-linecap="round"/>')
    out.append('<path d="M148,266 Q162,248 182,244" fill="none" stroke="#FFFFFF" stroke-width="6" opacity="0.7" stroke-linecap="round"/>')
    out.append('<path d="M112,580 Q124,500 148,436" fill="none" stroke="#FFFFFF" stroke-width="8" opacity="0.5" stroke-linecap="round"/>')
    return "\n".join(out)


def full(r):
    p = PRINCESSES[r]
    d = defs(p) + lin("dress", [(0, "#FFFDF6"), (1, "#F6E8D2")])
    head_t = '<g transform="translate(50 0) scale(0.5)">%s</g>'
    k = 1.7
    parts = [head_t % hair_back(p, "", k), full_body(p),
             head_t % neck(p, "", k, 470), head_t % face(p, "", k), head_t % hair_front(p, "", k)]
    return "\n".join(parts), d


# ---------------------------------------------------------------- spa role slots 2-5

def head_skin(pre=""):
    cx, cy = HEAD_C
    return '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#%sskin)"/>' % (cx, cy, HEAD_R[0], HEAD_R[1], pre)


def closed_eyes(r, size, centre):
    """Lids in her exact skin over both eyes, happy closed lash curves, and her own hair redrawn
    on top where the lids reach under it (so the picture can simply cover the open eyes)."""
    p = PRINCESSES[r]
    w, h = size
    ox, oy = centre[0] - w / 2, 840 - centre[1] - h / 2
    lids = []
    for (x, y), m in zip(EYES, (1, -1)):
        lids.append('<ellipse cx="%.1f" cy="%.1f" rx="48" ry="45"/>' % (x + 2 * m, y))
        lids.append('<circle cx="%.1f" cy="%.1f" r="14"/>' % (x - 43 * m, y - 27))
    clip = '<clipPath id="lids">%s</clipPath>' % "".join(lids)
    lashes = []
    for (x, y), m in zip(EYES, (1, -1)):
        lashes.append('<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                      % (x - 34 * m, y + 2, x - 2 * m, y + 30, x + 30 * m, y - 2, PLUM))
        lashes.append('<path d="M%.1f,%.1f L%.1f,%.1f M%.1f,%.1f L%.1f,%.1f" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>'
                      % (x - 31 * m, y + 8, x - 44 * m, y + 14, x - 22 * m, y + 16, x - 31 * m, y + 26, PLUM))
        lashes.append('<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round" opacity="0.4"/>'
                      % (x - 20 * m, y - 12, x, y - 22, x + 18 * m, y - 13, p["skin_shade"]))
    body = ('<g transform="translate(%.1f %.1f)"><g clip-path="url(#lids)">%s%s</g>%s%s</g>'
            % (-ox, -oy, head_skin(), "", "".join(lashes), '<g clip-path="url(#lids)">%s</g>' % hair_front(p)))
    return body, defs(p) + clip


def eye_bags(r, size):
    """Tired lilac shadows under both eyes; a mode-4 board hides them where the roller passes."""
    p = PRINCESSES[r]
    w, h = size
    out = []
    for x in (w / 2 - 65, w / 2 + 65):
        for i, (dy, op) in enumerate(((0, 0.45), (12, 0.3))):
            y = 14 + dy
            out.append('<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z" fill="#8E6AAE" opacity="%.2f" filter="url(#soft)"/>'
                       % (x - 34, y, x, y + 30, x + 34, y, x, y + 14, x - 34, y, op))
            out.append('<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="%.2f"/>'
                       % (x - 26, y + 10, x, y + 26, x + 26, y + 10, PLUM, op * 0.9))
    from svg import soft_blur
    return "".join(out), soft_blur("soft", 2.2)


def pimple(r, size):
    p = PRINCESSES[r]
    c = size[0] / 2
    d = (rad("bump", [(0, "#FF7A8A"), (0.7, "#FF9CA6"), (1, p["skin"][2], 0)], r=0.5) +
         rad("glow", [(0, "#FF8FA0", 0.55), (1, "#FF8FA0", 0)], r=0.5))
    body = ('<circle cx="%g" cy="%g" r="24" fill="url(#glow)"/>'
            '<circle cx="%g" cy="%g" r="13" fill="url(#bump)" stroke="%s" stroke-width="2" stroke-opacity="0.55"/>'
            '<circle cx="%g" cy="%g" r="5.5" fill="#FFF6D8" stroke="#E8B84A" stroke-width="1.5"/>'
            '<circle cx="%g" cy="%g" r="2" fill="#FFFFFF"/>' % (c, c, c, c + 1, PLUM, c - 1, c - 2, c - 3, c - 4))
    return body, d


def pimple_scar(r, size):
    p = PRINCESSES[r]
    c = size[0] / 2
    d = rad("mark", [(0, "#E59A8C", 0.75), (0.6, p["skin_shade"], 0.5), (1, p["skin_shade"], 0)], r=0.5)
    body = ('<circle cx="%g" cy="%g" r="15" fill="url(#mark)"/>'
            '<ellipse cx="%g" cy="%g" rx="5" ry="4" fill="#D98478" opacity="0.6"/>' % (c, c, c + 1, c + 1))
    return body, d
