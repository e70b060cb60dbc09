#!/usr/bin/env python3
# Draws the search bar's button glyphs: the find-next (down) and find-previous (up) arrows, the
# close cross (plain, hot, pressed) and the highlight marker, each also greyed for a disabled
# button. 16 colours on magenta (the lower-left pixel, so the transparent colour).
import struct, os

ARROW_DOWN = [
    "MMMMMMMMMMMM",
    "MMMMKKKKMMMM",
    "MMMMKBBKMMMM",
    "MMMMKBBKMMMM",
    "MMMMKBBKMMMM",
    "MKKKKBBKKKKM",
    "MMKBBBBBBKMM",
    "MMMKBBBBKMMM",
    "MMMMKBBKMMMM",
    "MMMMMKKMMMMM",
    "MMMMMMMMMMMM",
    "MMMMMMMMMMMM",
]
ARROW_UP = list(reversed(ARROW_DOWN[:10])) + ["MMMMMMMMMMMM"] * 2
CROSS = [
    "MMMMMMMMMMMM",
    "MKKMMMMMMKKM",
    "MKXKMMMMKXKM",
    "MMKXKMMKXKMM",
    "MMMKXKKXKMMM",
    "MMMMKXXKMMMM",
    "MMMMKXXKMMMM",
    "MMMKXKKXKMMM",
    "MMKXKMMKXKMM",
    "MKXKMMMMKXKM",
    "MKKMMMMMMKKM",
    "MMMMMMMMMMMM",
]
MARKER = [
    "MMMMMMMMMKKM",
    "MMMMMMMMKYYK",
    "MMMMMMMKYYKM",
    "MMMMMMKYYKMM",
    "MMMMMKYYKMMM",
    "MMMMKYYKMMMM",
    "MMMKYYKMMMMM",
    "MMKWYKMMMMMM",
    "MMKWKMMMMMMM",
    "MKKKMMMMMMMM",
    "MYYYYYYYYYMM",
    "MMMMMMMMMMMM",
]
PALETTE = {"K": (0, 0, 0), "B": (200, 120, 40), "X": (40, 40, 200), "Y": (0, 230, 255), "W": (255, 255, 255),
           "G": (128, 128, 128), "L": (192, 192, 192), "R": (0, 0, 220), "M": (255, 0, 255)}
ORDER = ["K", "B", "X", "Y", "W", "G", "L", "R", "M"]

def grey(rows):
    return ["".join("M" if c == "M" else ("G" if c == "K" else "L") for c in r) for r in rows]

def recolour(rows, src, dst):
    return [r.replace(src, dst) for r in rows]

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

write("KSGARDOWN", ARROW_DOWN)
write("KSGARDOWND", grey(ARROW_DOWN))
write("KSGARUP", ARROW_UP)
write("KSGARUPD", grey(ARROW_UP))
write("KSGCLOSE", CROSS)
write("KSGCLOSEH", recolour(CROSS, "X", "R"))
write("KSGCLOSED", recolour(recolour(CROSS, "X", "R"), "K", "G"))
write("KSGHI", MARKER)
write("KSGHID", grey(MARKER))
