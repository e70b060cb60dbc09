#!/usr/bin/env python3
# Draws the file-name edit's button glyph: an open yellow folder under a bent black arrow, 12 by
# 11 pixels in 16 colours on magenta (the lower-left pixel, so the transparent colour).
import struct, os

ROWS = [  # top row first; M magenta, K black, Y yellow, D dark yellow, W white
    "MMMMMMKKKMMM",
    "MMMMMMMMMKMK",
    "MMMMMMMMMMKK",
    "MKKKMMMMMKKK",
    "KWYWKKKKMMMM",
    "KYWYWYWYKMMM",
    "KWYWKKKKKKKM",
    "KYWKDDDDDDDK",
    "KWKDDDDDDDKM",
    "KKKKKKKKKKMM",
    "MMMMMMMMMMMM",
]
PALETTE = {"K": (0, 0, 0), "D": (0, 128, 128), "Y": (0, 255, 255), "W": (255, 255, 255), "M": (255, 0, 255)}
ORDER = ["K", "D", "Y", "W", "M"]

def main():
    w, h = len(ROWS[0]), len(ROWS)
    row_bytes = ((w * 4 + 31) // 32) * 4
    pixels = b""
    for row in reversed(ROWS):
        idx = [ORDER.index(c) for c in row] + [0]
        data = bytes((idx[i] << 4) | (idx[i + 1] if i + 1 < w else 0) for i in range(0, w, 2))
        pixels += data + b"\0" * (row_bytes - len(data))
    palette = b"".join(struct.pack("<BBBB", *PALETTE[c], 0) for c in ORDER) + b"\0" * 4 * (16 - len(ORDER))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(pixels), 3780, 3780, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "KIVFILENAMEEDIT.bmp"), "wb") as f:
        f.write(header + info + palette + pixels)

main()
