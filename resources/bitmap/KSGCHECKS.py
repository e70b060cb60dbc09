#!/usr/bin/env python3
# Draws the grid's check-box and radio glyphs: the XP style's (16 x 16; check boxes in 24 bits,
# radios in 8 bits), the Qarn style's (check boxes 20 x 20, radios 16 x 16, both 16 colours) and
# the flat tones' (16 x 16, 24 bits). Each comes checked, checked and disabled, unchecked, and
# unchecked and disabled; the flat ones only checked and unchecked. The shapes keep off the
# lower-left pixel, which holds magenta, the transparent colour.
import math, os, struct

MAGENTA = (255, 0, 255)

def blank(w, h):
    return [[MAGENTA] * w for _ in range(h)]

def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))

def shade(t, steps):
    # A 16-colour picture has room for only a few gradient steps.
    return t if steps is None else math.floor(t * steps) / steps

def box(img, left, top, size, border, fill_from, fill_to, cut_corners, steps=None):
    # A square with a one-pixel border and a diagonal gradient inside.
    for y in range(top, top + size):
        for x in range(left, left + size):
            edge_x = x in (left, left + size - 1)
            edge_y = y in (top, top + size - 1)
            if cut_corners and edge_x and edge_y:
                continue
            if edge_x or edge_y:
                img[y][x] = border
            else:
                t = ((x - left) + (y - top)) / (2.0 * (size - 1))
                img[y][x] = mix(fill_from, fill_to, shade(t, steps))

def tick(img, left, top, scale, ink):
    # The tick: seven columns, each three pixels high (scaled), falling then rising.
    tops = [2, 3, 4, 3, 2, 1, 0]
    for i, t in enumerate(tops):
        for sx in range(scale):
            x = left + i * scale + sx
            for y in range(top + t * scale, top + t * scale + 3 * scale):
                img[y][x] = ink

def disc(img, cx, cy, radius, border, fill_from, fill_to, dot=None, dot_radius=0.0, steps=None):
    # A round button: border ring, shaded face, optional dot in the middle.
    for y in range(len(img)):
        for x in range(len(img[0])):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d >= radius:
                continue
            if d >= radius - 1.0:
                img[y][x] = border
            elif dot is not None and d < dot_radius:
                img[y][x] = dot
            else:
                img[y][x] = mix(fill_from, fill_to, shade((x + y) / (2.0 * len(img)), steps))

def write(name, img, bits):
    w, h = len(img[0]), len(img)
    palette = []
    if bits < 24:
        for row in img:
            for c in row:
                if c not in palette:
                    palette.append(c)
        if len(palette) > (1 << bits):
            raise SystemExit(f"{name}: {len(palette)} colours do not fit in {bits} bits")
        palette += [(0, 0, 0)] * ((1 << bits) - len(palette))
    row_bytes = ((w * bits + 31) // 32) * 4
    pixels = b""
    for row in reversed(img):
        if bits == 24:
            data = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        elif bits == 8:
            data = bytes(palette.index(c) for c in row)
        else:
            idx = [palette.index(c) for c in row] + [0]
            data = bytes((idx[i] << 4) | (idx[i + 1] if i + 1 < w else 0) for i in range(0, w, 2))
        pixels += data + b"\0" * (row_bytes - len(data))
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(pixels), 3780, 3780, len(palette), 0)
    offset = 14 + len(info) + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".bmp"), "wb") as f:
        f.write(header + info + pal + pixels)

# The four forms in the order of the resource numbers: checked, unchecked, checked disabled,
# unchecked disabled.
FORMS = [(True, True), (False, True), (True, False), (False, False)]

# XP check boxes: KSGCHK05..08.
for n, (checked, enabled) in enumerate(FORMS):
    img = blank(16, 16)
    if enabled:
        box(img, 1, 1, 13, (28, 81, 128), (220, 220, 215), (255, 255, 255), False)
    else:
        box(img, 1, 1, 13, (202, 200, 187), (245, 244, 234), (245, 244, 234), False)
    if checked:
        tick(img, 4, 4, 1, (33, 161, 33) if enabled else (170, 168, 155))
    write(f"KSGCHK{5 + n:02d}", img, 24)

# Qarn check boxes: KSGCHK01..04.
for n, (checked, enabled) in enumerate(FORMS):
    img = blank(20, 20)
    if enabled:
        box(img, 2, 2, 16, (70, 100, 150), (205, 222, 245), (250, 252, 255), True, 6)
    else:
        box(img, 2, 2, 16, (160, 160, 160), (228, 228, 228), (240, 240, 240), True, 6)
    if checked:
        tick(img, 6, 6, 1, (20, 50, 110) if enabled else (140, 140, 140))
        tick(img, 7, 6, 1, (20, 50, 110) if enabled else (140, 140, 140))
    write(f"KSGCHK{1 + n:02d}", img, 4)

# XP radios: KSGRAD05..08.
for n, (checked, enabled) in enumerate(FORMS):
    img = blank(16, 16)
    if enabled:
        disc(img, 7.5, 7.5, 6.5, (28, 81, 128), (220, 220, 215), (255, 255, 255),
             (33, 161, 33) if checked else None, 2.6)
    else:
        disc(img, 7.5, 7.5, 6.5, (202, 200, 187), (245, 244, 234), (245, 244, 234),
             (170, 168, 155) if checked else None, 2.6)
    write(f"KSGRAD{5 + n:02d}", img, 8)

# Qarn radios: KSGRAD01..04.
for n, (checked, enabled) in enumerate(FORMS):
    img = blank(16, 16)
    if enabled:
        disc(img, 8.0, 8.0, 7.0, (70, 100, 150), (205, 222, 245), (250, 252, 255),
             (20, 50, 110) if checked else None, 3.0, 6)
    else:
        disc(img, 8.0, 8.0, 7.0, (160, 160, 160), (228, 228, 228), (240, 240, 240),
             (140, 140, 140) if checked else None, 3.0, 6)
    write(f"KSGRAD{1 + n:02d}", img, 4)

# Flat tones: METROCHECKON/OFF, METRORADIOON/OFF.
for checked in (True, False):
    img = blank(16, 16)
    if checked:
        box(img, 1, 1, 14, (51, 51, 51), (51, 51, 51), (51, 51, 51), False)
        tick(img, 4, 4, 1, (255, 255, 255))
    else:
        box(img, 1, 1, 14, (128, 128, 128), (255, 255, 255), (255, 255, 255), False)
    write("METROCHECKON" if checked else "METROCHECKOFF", img, 24)
    img = blank(16, 16)
    disc(img, 8.0, 8.0, 7.0, (51, 51, 51) if checked else (128, 128, 128), (255, 255, 255), (255, 255, 255),
         (51, 51, 51) if checked else None, 3.5)
    write("METRORADIOON" if checked else "METRORADIOOFF", img, 24)
