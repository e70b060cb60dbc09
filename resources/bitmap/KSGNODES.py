#!/usr/bin/env python3
# Draws the grid's node glyphs: the XP look's 9 x 9 boxes (collapsed with a plus, expanded with a
# minus) and the leaf look's 16 x 16 glyphs (a closed and an opened leaf). 16 colours on magenta
# (the lower-left pixel, so the transparent colour; the boxes have cut corners for it).
import struct, os

XP_CLOSED = [
    "MBBBBBBBM",
    "BWWWWWWWB",
    "BWWWKWWWB",
    "BWWWKWWWB",
    "BWKKKKKWB",
    "BWWWKWWLB",
    "BWWWKWLLB",
    "BWWLLLLLB",
    "MBBBBBBBM",
]
XP_OPEN = [
    "MBBBBBBBM",
    "BWWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWWWB",
    "BWKKKKKWB",
    "BWWWWWWLB",
    "BWWWWWLLB",
    "BWWLLLLLB",
    "MBBBBBBBM",
]
LEAF_CLOSED = [
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMDDMMM",
    "MMMMMMMMMDDGGDMM",
    "MMMMMMMDDGGGGDMM",
    "MMMMMMDGGGGGGDMM",
    "MMMMMDGGGLGGGDMM",
    "MMMMDGGGLGGGDMMM",
    "MMMMDGGLGGGGDMMM",
    "MMMDGGLGGGGDMMMM",
    "MMMDGLGGGGDMMMMM",
    "MMMDLGGGDDMMMMMM",
    "MMMLDDDDMMMMMMMM",
    "MMLMMMMMMMMMMMMM",
    "MLMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
]
LEAF_OPEN = [
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMDDDDDMMMMMMMM",
    "MMDGGGGGDDMMMMMM",
    "MDGGGGGGGGDMMMMM",
    "MDGGGGGGGGGDMMMM",
    "MLLLLLLLLLLLLLLM",
    "MMDGGGGGGGGGDMMM",
    "MMMDGGGGGGGGDMMM",
    "MMMMDDGGGGGDMMMM",
    "MMMMMMDDDDDMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
]
PALETTE = {"K": (0, 0, 0), "B": (150, 130, 110), "W": (255, 255, 255), "L": (200, 200, 200),
           "G": (60, 180, 60), "D": (20, 100, 20), "M": (255, 0, 255)}
ORDER = ["K", "B", "W", "L", "G", "D", "M"]

def write(name, rows, transparent_corner=True):
    w, h = len(rows[0]), len(rows)
    row_bytes = ((w * 4 + 31) // 32) * 4
    pixels = b""
    for row in reversed(rows):
        idx = [ORDER.index(c) for c in row] + [0]
        data = bytes((idx[i] << 4) | (idx[i + 1] if i + 1 < w else 0) for i in range(0, w, 2))
        pixels += data + b"\0" * (row_bytes - len(data))
    palette = b"".join(struct.pack("<BBBB", *reversed(PALETTE[c]), 0) for c in ORDER) + b"\0" * 4 * (16 - len(ORDER))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(pixels), 3780, 3780, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".bmp"), "wb") as f:
        f.write(header + info + palette + pixels)

write("XPNODEC", XP_CLOSED)
write("XPNODEO", XP_OPEN)
write("KSGLEAFCLOSE", LEAF_CLOSED)
write("KSGLEAFOPEN", LEAF_OPEN)
