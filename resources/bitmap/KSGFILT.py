#!/usr/bin/env python3
# Draws the header filter button: a funnel in a 16 x 16 square. 16 colours on magenta (the
# lower-left pixel, so the transparent colour).
import struct, os

FUNNEL = [
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMKKKKKKKKKKKMMM",
    "MMKWWWWWWWWWKMMM",
    "MMMKWGGGGGWKMMMM",
    "MMMMKWGGGWKMMMMM",
    "MMMMMKWGWKMMMMMM",
    "MMMMMMKWKMMMMMMM",
    "MMMMMMKWKMMMMMMM",
    "MMMMMMKWKMMMMMMM",
    "MMMMMMKWKMMMMMMM",
    "MMMMMMKKKMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
]
PALETTE = {"K": (0, 0, 0), "W": (255, 255, 255), "G": (128, 128, 128), "M": (255, 0, 255)}
ORDER = ["K", "W", "G", "M"]

def write(name, rows):
    w, h = len(rows[0]), len(rows)
    row_bytes = ((w * 4 + 31) // 32) * 4
    pixels = b""
    for row in reversed(rows):
        idx = [ORDER.index(c) for c in row] + [0]
        data = bytes((idx[i] << 4) | (idx[i + 1] if i + 1 < w else 0) for i in range(0, w, 2))
        pixels += data + b"\0" * (row_bytes - len(data))
    palette = b"".join(struct.pack("<BBBB", *PALETTE[c], 0) for c in ORDER) + b"\0" * 4 * (16 - len(ORDER))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(pixels), 3780, 3780, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".bmp"), "wb") as f:
        f.write(header + info + palette + pixels)

write("KSGFILT", FUNNEL)
