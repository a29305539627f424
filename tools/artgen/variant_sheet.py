"""Contact sheets for looking at rasterised variants: a grid of PNGs on a soft checker with their
names below, written as SVG and rasterised with rsvg-convert (no imaging library needed).

    python3 variant_sheet.py OUT.png CELL COLUMNS FILE...      (CELL = largest side of a cell)
"""
import base64
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def read_png_rgba(path):
    """Decodes an 8-bit RGBA or RGB PNG (what rsvg-convert writes) into (w, h, list of RGBA row
    bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, ctype = 8, b"", 0, 0, 6
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError("%s: only 8-bit RGB(A) PNGs are read" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    bpp = 4 if ctype == 6 else 3
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if bpp == 4:
            rows.append(bytes(line))
        else:
            rgba = bytearray(w * 4)
            rgba[0::4], rgba[1::4], rgba[2::4] = line[0::3], line[1::3], line[2::3]
            rgba[3::4] = b"\xff" * w
            rows.append(bytes(rgba))
        prev = line
    return w, h, rows


def data_uri(path):
    # librsvg reads no files outside the SVG's own folder, so pictures go in inline.
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def rasterise(svg_text, out_png):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        name = f.name
    try:
        subprocess.run(["rsvg-convert", "--format", "png", "--output", out_png, name], check=True)
    finally:
        os.unlink(name)


def sheet(out_png, files, cell=140, columns=8, label=True, ground="checker"):
    pad, text_h = 8, (16 if label else 0)
    rows = (len(files) + columns - 1) // columns
    W = columns * (cell + pad) + pad
    H = rows * (cell + pad + text_h) + pad
    out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d">' % (W, H),
           '<defs><pattern id="ck" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#F4F0F7"/><rect width="8" height="8" fill="#E6DFEE"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#E6DFEE"/></pattern></defs>',
           '<rect width="100%%" height="100%%" fill="%s"/>' % ("url(#ck)" if ground == "checker" else ground)]
    for i, path in enumerate(files):
        w, h = png_size(path)
        s = min(1.0, cell / max(w, h))
        cx = pad + (i % columns) * (cell + pad)
        cy = pad + (i // columns) * (cell + pad + text_h)
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#C9B8DA" '
                   'stroke-dasharray="3 3"/>' % (cx, cy, cell, cell))
        out.append('<image x="%g" y="%g" width="%g" height="%g" xlink:href="%s"/>'
                   % (cx + (cell - w * s) / 2, cy + (cell - h * s) / 2, w * s, h * s, data_uri(path)))
        if label:
            out.append('<text x="%g" y="%d" font-family="DejaVu Sans" font-size="10" fill="#5B2A4E" '
                       'text-anchor="middle">%s</text>' % (cx + cell / 2, cy + cell + 12,
                                                          os.path.basename(path)[:26]))
    out.append("</svg>")
    rasterise("\n".join(out), out_png)


if __name__ == "__main__":
    out, cell, cols = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    sheet(out, sys.argv[4:], cell, cols)
