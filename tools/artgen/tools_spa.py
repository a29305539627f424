"""The spa tool pictures (140 x 140, frames of ui/ui_part_2): applicators at the top of the
picture (the shower sprays below it, the dryer blows to the top left), 3 px plum outlines, a
gloss and a spark each. Each has a shadow frame of the same size and the tick "item_pass"."""
from svg import PLUM, lin, rad, soft_blur, star

OL = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % PLUM


def gloss(d, w=5, op=0.6):
    return '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="%g" stroke-linecap="round" opacity="%g"/>' % (d, w, op)


def grads(*pairs):
    """pairs of (id, top colour, bottom colour) -> vertical gradients."""
    return "".join(lin(i, [(0, a), (1, b)]) for i, a, b in pairs)


def bubbles(pts):
    return "".join('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" %s/>'
                   '<path d="M%g,%g a%g,%g 0 0 1 %g,%g" fill="none" stroke="%s" stroke-width="1.6" opacity="0.4"/>'
                   % (x, y, r, OL.replace('stroke-width="3"', 'stroke-width="2.4"'), x - r * 0.5, y + r * 0.2, r * 0.5, r * 0.5, r * 0.4, -r * 0.6, "#9FC8F0")
                   for x, y, r in pts)


def shampoo():
    d = grads(("b", "#FFC2D6", "#FF8FB1"), ("cap", "#FFFFFF", "#D9C7F5"))
    body = ('<path d="M40,66 C40,54 52,50 58,50 L82,50 C88,50 100,54 100,66 L104,122 C104,130 98,134 90,134 L50,134 C42,134 36,130 36,122 Z" fill="url(#b)" %s/>'
            '<rect x="58" y="38" width="24" height="14" rx="4" fill="url(#cap)" %s/>'
            '<path d="M62,38 L62,28 L98,28 C104,28 106,34 102,36 L78,36 L78,38 Z" fill="url(#cap)" %s/>'
            '<ellipse cx="70" cy="94" rx="22" ry="18" fill="#FFF8F0" %s/>'
            '<circle cx="64" cy="96" r="6" fill="#CDE8FF" stroke="%s" stroke-width="2"/><circle cx="76" cy="90" r="4.5" fill="#CDE8FF" stroke="%s" stroke-width="2"/>'
            '<circle cx="77" cy="101" r="3" fill="#CDE8FF" stroke="%s" stroke-width="1.8"/>%s%s%s'
            % (OL, OL, OL, OL, PLUM, PLUM, PLUM, gloss("M46,70 Q46,60 56,58"), gloss("M48,82 L48,112", 4, 0.45),
               bubbles([(104, 22, 9), (118, 14, 6), (92, 12, 5)])))
    return body + star(30, 40, 6), d


def shower():
    d = grads(("h", "#E9F6FF", "#8FCBF2"), ("face", "#CDE8FF", "#6FB8E8"))
    body = ('<path d="M86,70 C96,50 108,34 118,22" fill="none" stroke="%s" stroke-width="19" stroke-linecap="round"/>'
            '<path d="M86,70 C96,50 108,34 118,22" fill="none" stroke="url(#h)" stroke-width="13" stroke-linecap="round"/>'
            '<path d="M36,108 C36,84 52,66 74,66 C96,66 108,84 108,108 Z" fill="url(#h)" %s/>'
            '<ellipse cx="72" cy="108" rx="40" ry="12" fill="url(#face)" %s/>'
            '%s'
            '<g fill="#4FB6E8">%s</g>%s%s'
            % (PLUM, OL, OL,
               "".join('<circle cx="%d" cy="%d" r="2.2" fill="#3A7FB8"/>' % (x, y) for x, y in ((52, 108), (62, 112), (72, 114), (82, 112), (92, 108), (62, 104), (72, 106), (82, 104))),
               "".join('<path d="M%d,124 c2,4 4,6 4,8 a4,4 0 0 1 -8,0 c0,-2 2,-4 4,-8 Z" stroke="%s" stroke-width="1.8"/>' % (x, PLUM) for x in (50, 72, 94)),
               gloss("M50,92 Q58,76 74,72"), gloss("M110,34 L116,26", 4, 0.7)))
    return body + star(30, 70, 6), d


def hair_conditioner():
    d = grads(("t", "#EDE3FD", "#B79BE8"), ("cap", "#FFD1DC", "#FF8FB1"))
    body = ('<path d="M44,58 L96,58 L104,122 L36,122 Z" fill="url(#t)" %s/>'
            '<path d="M34,122 L106,122 L106,132 L34,132 Z" fill="#B79BE8" %s/>'
            '<path d="M40,127 L100,127" stroke="%s" stroke-width="2" stroke-dasharray="4 4" opacity="0.5"/>'
            '<rect x="52" y="36" width="36" height="24" rx="6" fill="url(#cap)" %s/>'
            '<path d="M62,36 L64,24 L76,24 L78,36 Z" fill="url(#cap)" %s/>'
            '<path d="M62,22 C56,10 70,2 74,10 C80,2 90,10 82,18 C80,24 68,26 62,22 Z" fill="#FFF8F0" %s/>'
            '<path d="M58,98 C50,90 56,80 64,86 L70,90 L76,86 C84,80 90,90 82,98 L70,108 Z" fill="#FF8FB1" %s/>%s%s'
            % (OL, OL, PLUM, OL, OL, OL, OL.replace('stroke-width="3"', 'stroke-width="2.5"'),
               gloss("M50,66 L46,110"), gloss("M58,42 L58,52", 4, 0.7)))
    return body + star(110, 50, 6), d


def hair_dryer():
    d = grads(("b", "#D4F7EC", "#5ED1BC"), ("n", "#E9F6FF", "#9FCBF0"), ("hd", "#FFD1DC", "#FF8FB1"))
    body = ('<path d="M86,88 L100,130 C102,136 96,138 92,136 L74,132 C70,130 70,126 72,122 L68,94 Z" fill="url(#hd)" %s/>'
            '<path d="M80,38 L30,14 C20,10 10,28 18,38 L62,72 Z" fill="url(#n)" %s/>'
            '<ellipse cx="22" cy="26" rx="8" ry="14" transform="rotate(30 22 26)" fill="#CDE8FF" %s/>'
            '<circle cx="88" cy="64" r="34" fill="url(#b)" %s/>'
            '<circle cx="88" cy="64" r="18" fill="#FFF8F0" %s/>'
            '<g stroke="%s" stroke-width="2.2" opacity="0.6" stroke-linecap="round"><path d="M80,58 L96,58 M78,64 L98,64 M80,70 L96,70"/></g>'
            '<circle cx="84" cy="118" r="4" fill="#FFF1B8" stroke="%s" stroke-width="2"/>%s%s'
            % (OL, OL, OL, OL, OL, PLUM, PLUM, gloss("M64,48 Q72,36 86,34"), gloss("M36,20 L70,36", 4, 0.7)))
    wisps = ('<g fill="none" stroke="#9FCBF0" stroke-width="3" stroke-linecap="round">'
             '<path d="M8,20 q-4,-6 2,-12 M20,8 q-2,-6 6,-8"/></g>')
    return body + wisps + star(124, 30, 6), d


def towel():
    d = grads(("t", "#FFF4F7", "#FFB3C7"), ("s", "#FFFFFF", "#FFD1DC"))
    body = ('<path d="M40,40 L114,40 C126,40 132,56 132,72 C132,88 126,104 114,104 L40,104 Z" fill="url(#t)" %s/>'
            '<path d="M76,40 L88,40 L88,104 L76,104 Z" fill="url(#s)" %s/>'
            '<ellipse cx="40" cy="72" rx="24" ry="32" fill="url(#t)" %s/>'
            '<path d="M40,56 C50,56 54,66 54,72 C54,82 46,88 40,88 C32,88 28,80 28,74 C28,68 32,64 38,64 C44,64 46,70 44,74" fill="none" %s/>'
            '<path d="M96,40 L96,104 M104,40 L104,104" stroke="#FF8FB1" stroke-width="3" opacity="0.7"/>'
            '<path d="M88,104 C92,116 104,120 110,114 M88,104 C82,118 70,120 66,112" fill="none" stroke="#FF8FB1" stroke-width="4" stroke-linecap="round"/>'
            '%s%s'
            % (OL, OL, OL, OL, gloss("M56,48 L110,48", 5, 0.7), gloss("M24,60 Q26,50 34,46", 4, 0.6)))
    return body + star(122, 30, 6), d


def face_cleanser():
    d = grads(("b", "#E2FAF2", "#5ED1BC"), ("cap", "#FFFFFF", "#CDE8FF"))
    body = ('<path d="M36,84 C36,66 50,60 70,60 C90,60 104,66 104,84 L104,120 C104,130 96,134 86,134 L54,134 C44,134 36,130 36,120 Z" fill="url(#b)" %s/>'
            '<rect x="58" y="46" width="24" height="16" rx="4" fill="url(#cap)" %s/>'
            '<path d="M64,46 L64,36 L90,36 C96,36 96,44 92,44 L76,44 L76,46 Z" fill="url(#cap)" %s/>'
            '<path d="M60,104 C60,94 70,86 70,86 C70,86 80,94 80,104 C80,110 76,114 70,114 C64,114 60,110 60,104 Z" fill="#CDE8FF" %s/>'
            '%s%s%s'
            % (OL, OL, OL, OL.replace('stroke-width="3"', 'stroke-width="2.5"'), gloss("M44,88 Q46,72 58,68"),
               bubbles([(82, 22, 10), (98, 16, 7), (68, 16, 6), (90, 6, 4)]), gloss("M64,98 L64,104", 3, 0.8)))
    return body + star(118, 56, 6), d


def face_mask():
    d = grads(("j", "#FFFFFF", "#D9C7F5"), ("clay", "#D9F7E6", "#8FD9B6"), ("br", "#FFD1DC", "#FF8FB1"))
    body = ('<path d="M56,12 C56,4 84,4 84,12 L88,44 L52,44 Z" fill="#FFFFFF" %s/>'
            '<path d="M56,30 L84,30 L88,44 L52,44 Z" fill="#8FD9B6" %s/>'
            '<path d="M62,44 L78,44 L76,92 L64,92 Z" fill="url(#br)" %s/>'
            '<path d="M20,86 C20,78 120,78 120,86 L114,126 C112,132 106,134 100,134 L40,134 C34,134 28,132 26,126 Z" fill="url(#j)" %s/>'
            '<ellipse cx="70" cy="86" rx="50" ry="10" fill="url(#clay)" %s/>'
            '<path d="M54,112 C48,106 52,98 60,102 L64,104 L68,102 C76,98 80,106 74,112 L64,120 Z" fill="#8FD9B6" stroke="%s" stroke-width="2.4" stroke-linejoin="round" transform="translate(6 0)"/>%s%s'
            % (OL, OL, OL, OL, OL, PLUM, gloss("M30,96 L34,120"), gloss("M60,12 L60,24", 3, 0.8)))
    return body + star(24, 40, 6), d


def face_steamer():
    d = grads(("b", "#FFFFFF", "#CDE8FF"), ("base", "#D9C7F5", "#A37BE0"), ("cup", "#E9F6FF", "#9FCBF0"))
    steam = ('<g fill="#FFFFFF" %s opacity="0.95">'
             '<path d="M48,34 C36,34 36,18 48,18 C48,6 66,4 70,14 C76,4 94,8 92,20 C104,20 104,36 92,36 Z"/></g>' % OL.replace('stroke-width="3"', 'stroke-width="2.5"'))
    body = ('<path d="M30,126 C30,100 46,84 70,84 C94,84 110,100 110,126 Z" fill="url(#b)" %s/>'
            '<rect x="24" y="122" width="92" height="12" rx="6" fill="url(#base)" %s/>'
            '<path d="M60,86 L56,58 L84,58 L80,86 Z" fill="url(#b)" %s/>'
            '<path d="M44,58 C44,46 96,46 96,58 C96,64 44,64 44,58 Z" fill="url(#cup)" %s/>'
            '<circle cx="70" cy="106" r="9" fill="#FF8FB1" %s/><circle cx="92" cy="112" r="4" fill="#2EC4B6" stroke="%s" stroke-width="2"/>'
            '%s%s%s'
            % (OL, OL, OL, OL, OL, PLUM, steam, gloss("M40,112 Q44,96 58,90"), gloss("M52,52 L66,50", 3, 0.8)))
    return body + star(116, 70, 6), d


def blemish_remover():
    d = grads(("m", "#FFFFFF", "#B8BCCB"), ("g", "#FFD1DC", "#FF8FB1"))
    body = ('<path d="M66,36 L74,36 L76,130 L64,130 Z" fill="url(#m)" %s/>'
            '<rect x="58" y="70" width="24" height="50" rx="10" fill="url(#g)" %s/>'
            '<g stroke="%s" stroke-width="2" opacity="0.5"><path d="M60,82 L80,82 M60,92 L80,92 M60,102 L80,102"/></g>'
            '<circle cx="70" cy="22" r="13" fill="none" stroke="%s" stroke-width="9"/>'
            '<circle cx="70" cy="22" r="13" fill="none" stroke="url(#m)" stroke-width="4"/>'
            '<path d="M66,36 L68,34 L72,34 L74,36" fill="none" %s/>%s%s'
            % (OL, OL, PLUM, PLUM, OL, gloss("M64,76 L64,112", 3, 0.7), gloss("M62,14 Q66,10 72,10", 2.5, 0.9)))
    return body + star(100, 24, 6) + star(40, 60, 4), d


def cotton_swab():
    d = grads(("cup", "#E2FAF2", "#5ED1BC"), ("st", "#FFFFFF", "#CDE8FF"))
    cotton = '<ellipse cx="%g" cy="%g" rx="12" ry="16" fill="#FFFFFF" transform="rotate(%g %g %g)" ' + OL + '/>'
    parts = [
        '<rect x="86" y="56" width="6" height="70" rx="3" fill="url(#st)" %s transform="rotate(14 89 90)"/>' % OL,
        cotton % (98, 46, 14, 98, 46),
        '<rect x="67" y="34" width="6" height="80" rx="3" fill="url(#st)" %s/>' % OL,
        cotton % (70, 22, 0, 70, 22),
        '<path d="M40,96 L100,96 L94,132 L46,132 Z" fill="url(#cup)" %s/>' % OL,
        '<path d="M36,90 L104,90 L104,98 L36,98 Z" fill="#2EC4B6" %s/>' % OL,
        '<path d="M60,110 C54,104 58,98 64,102 L66,104 L68,102 C74,98 78,104 72,110 L66,116 Z" fill="#FFFFFF" '
        'stroke="%s" stroke-width="2" stroke-linejoin="round" transform="translate(4 2)"/>' % PLUM,
        gloss("M64,14 Q66,10 70,10", 3, 0.6), gloss("M48,104 L50,124", 3, 0.6), star(34, 50, 6)]
    return "".join(parts), d


def face_mask_2():
    d = grads(("j", "#FBE9FF", "#C9A5F0"), ("gel", "#FFFFFF", "#E6C8FA"), ("sp", "#FFF1B8", "#FFC93C"))
    body = ('<path d="M62,10 C62,4 78,4 78,10 L76,62 L64,62 Z" fill="url(#sp)" %s/>'
            '<path d="M24,80 C24,72 116,72 116,80 L110,126 C108,132 102,134 96,134 L44,134 C38,134 32,132 30,126 Z" fill="url(#j)" %s/>'
            '<ellipse cx="70" cy="80" rx="46" ry="10" fill="url(#gel)" %s/>'
            '<rect x="30" y="64" width="80" height="10" rx="5" fill="#A37BE0" %s/>'
            '%s%s'
            '%s'
            % (OL, OL, OL, OL, gloss("M34,92 L38,120"), gloss("M66,12 L66,30", 3, 0.8),
               "".join(star(x, y, r, "#FFFFFF") for x, y, r in ((56, 104, 7), (84, 112, 5), (74, 96, 4)))))
    return body + star(110, 40, 6), d


def eye_patch():
    d = lin("gel", [(0, "#E9FFF6"), (0.6, "#B8F0DA"), (1, "#7FDCC2")]) + lin("tray", [(0, "#FFFFFF"), (1, "#FFD1DC")])
    patch = ('<path d="M0,0 C12,-6 32,-4 44,-2 C58,0 70,0 74,4 C74,20 56,32 36,32 C16,32 0,22 0,0 Z" fill="url(#gel)" %s/>'
             '<path d="M10,8 Q32,4 56,8" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.85"/>'
             '<circle cx="24" cy="20" r="2" fill="#FFFFFF"/><circle cx="44" cy="24" r="1.6" fill="#FFFFFF"/>' % OL)
    body = ('<rect x="14" y="30" width="112" height="96" rx="24" fill="url(#tray)" %s/>'
            '<g transform="translate(26 48) rotate(-6)">%s</g>'
            '<g transform="translate(114 82) scale(-1 1) rotate(-6)">%s</g>%s'
            % (OL, patch, patch, gloss("M26,40 L80,40", 5, 0.8)))
    return body + star(124, 24, 6), d


def eye_cream():
    d = grads(("t", "#FFF6CF", "#FFC93C"), ("m", "#FFFFFF", "#B8BCCB"), ("cap", "#FFD1DC", "#FF8FB1"))
    body = ('<path d="M50,52 L90,52 L94,124 C94,130 90,134 84,134 L56,134 C50,134 46,130 46,124 Z" fill="url(#t)" %s/>'
            '<rect x="56" y="34" width="28" height="20" rx="5" fill="url(#m)" %s/>'
            '<circle cx="70" cy="24" r="13" fill="url(#m)" %s/>'
            '<path d="M58,88 C52,82 56,74 63,78 L70,82 L77,78 C84,74 88,82 82,88 L70,98 Z" fill="#FF8FB1" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>'
            '%s%s%s'
            % (OL, OL, OL, PLUM, gloss("M54,60 L52,120"), gloss("M63,18 Q66,14 72,14", 3, 0.9),
               '<path d="M60,114 L80,114" stroke="%s" stroke-width="2" opacity="0.4"/>' % PLUM))
    return body + star(104, 30, 6) + star(34, 70, 4), d


def brow_trimmer():
    d = grads(("m", "#FFE3EE", "#E8A0B8"), ("g", "#FFF1B8", "#FFC93C"))
    body = ('<path d="M66,8 L56,126 C55,132 62,134 64,128 L72,60 Z" fill="url(#m)" %s/>'
            '<path d="M74,8 L84,126 C85,132 78,134 76,128 L68,60 Z" fill="url(#m)" %s/>'
            '<path d="M62,8 L78,8 L74,18 L66,18 Z" fill="#FFFFFF" %s/>'
            '<rect x="54" y="86" width="32" height="12" rx="6" fill="url(#g)" %s/>'
            '%s%s'
            % (OL, OL, OL, OL, gloss("M62,30 L58,80", 3, 0.7), gloss("M78,30 L82,80", 3, 0.5)))
    return body + star(96, 22, 6) + star(40, 40, 5), d


def foundation():
    d = grads(("c", "#FFF6CF", "#FFC93C"), ("p", "#FFF0E4", "#FFCBB0"), ("puff", "#FFFFFF", "#FFD1DC"))
    body = ('<path d="M18,100 C18,92 122,92 122,100 L118,124 C116,132 110,134 104,134 L36,134 C30,134 24,132 22,124 Z" fill="url(#c)" %s/>'
            '<ellipse cx="70" cy="100" rx="50" ry="10" fill="url(#p)" %s/>'
            '<ellipse cx="70" cy="40" rx="40" ry="30" fill="url(#puff)" %s/>'
            '<path d="M40,34 Q70,22 100,34" fill="none" stroke="#FF8FB1" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M40,34 Q70,22 100,34" fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round" opacity="0.4"/>'
            '<path d="M62,12 C56,4 66,0 70,8 C74,0 84,4 78,12" fill="#FF8FB1" %s/>'
            '%s%s'
            % (OL, OL, OL, PLUM, OL, gloss("M40,50 Q44,62 56,66", 4, 0.6), gloss("M30,112 L34,124", 3, 0.6)))
    return body + star(118, 62, 6), d


def bb_cream():
    d = grads(("t", "#FFE3D2", "#FFB08A"), ("cap", "#FFFFFF", "#FFD1DC"))
    body = ('<path d="M46,54 L94,54 L102,122 L38,122 Z" fill="url(#t)" %s/>'
            '<path d="M36,122 L104,122 L104,132 L36,132 Z" fill="#FF9A74" %s/>'
            '<rect x="54" y="32" width="32" height="24" rx="6" fill="url(#cap)" %s/>'
            '<path d="M64,32 L66,18 L74,18 L76,32 Z" fill="url(#cap)" %s/>'
            '<circle cx="70" cy="10" r="6" fill="#FFE3D2" %s/>'
            '<circle cx="70" cy="90" r="14" fill="#FFF1B8" %s/>'
            '<g stroke="#FFC93C" stroke-width="3" stroke-linecap="round">%s</g>%s'
            % (OL, OL, OL, OL, OL.replace('stroke-width="3"', 'stroke-width="2"'), OL,
               "".join('<path d="M%.1f,%.1f L%.1f,%.1f"/>' % (70 + 18 * c, 90 + 18 * s, 70 + 24 * c, 90 + 24 * s)
                       for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))),
               gloss("M50,62 L46,114")))
    return body + star(112, 44, 6), d


SPA_DRAW = {
    "item_shampoo": shampoo, "item_shower": shower, "item_hair_conditioner": hair_conditioner,
    "item_hair_dryer": hair_dryer, "item_towel": towel, "item_face_cleanser": face_cleanser,
    "item_face_mask": face_mask, "item_face_steamer": face_steamer, "item_blemish_remover": blemish_remover,
    "item_cotton_swab": cotton_swab, "item_face_mask_2": face_mask_2, "item_eye_patch": eye_patch,
    "item_eye_cream": eye_cream, "item_brow_trimmer": brow_trimmer, "item_foundation": foundation,
    "item_bb_cream": bb_cream,
}

# the width of each tool's base, for its contact shadow
BASES = {"item_shampoo": (70, 134, 36), "item_shower": (72, 134, 34), "item_hair_conditioner": (70, 134, 38),
         "item_hair_dryer": (84, 136, 24), "item_towel": (78, 106, 52), "item_face_cleanser": (70, 134, 36),
         "item_face_mask": (70, 134, 48), "item_face_steamer": (70, 134, 48), "item_blemish_remover": (70, 130, 16),
         "item_cotton_swab": (70, 132, 28), "item_face_mask_2": (70, 134, 46), "item_eye_patch": (70, 126, 56),
         "item_eye_cream": (70, 134, 26), "item_brow_trimmer": (70, 132, 18), "item_foundation": (70, 134, 52),
         "item_bb_cream": (70, 132, 36)}


def shadow(w, h, cx, cy, rx):
    """The tool's contact shadow at home, drawn in the tool's own frame (same size)."""
    d = soft_blur("s", 3)
    return w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" opacity="0.2" filter="url(#s)"/>' % (cx, min(cy + 1, h - 6), rx, 5, PLUM), d


def tick():
    d = lin("t", [(0, "#7FE3D8"), (1, "#1FA89C")])
    body = ('<circle cx="24" cy="25" r="20" fill="#1B8C82" %s/>'
            '<circle cx="24" cy="22" r="20" fill="url(#t)" %s/>'
            '<path d="M14,22 L21,30 L35,15" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M14,22 L21,30 L35,15" fill="none" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M11,16 Q15,8 23,7" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.6"/>'
            % (OL, OL, PLUM))
    return 48, 48, body, d
