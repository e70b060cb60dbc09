#!/usr/bin/env python3
# Draws the grid's zone cursors as 32 x 32 monochrome .cur files: 8010 selects a row (an arrow
# pointing right), 8011 a column (an arrow pointing down), 8012 the whole grid or a selection
# handle (an arrow pointing down and right), 8014 cells (a thick white cross). Black shapes get
# a white rim so that they show on dark cells too.
import struct, os

SIZE = 32

def blank():
    return [[" "] * SIZE for _ in range(SIZE)]

def rim(img, fill="#", edge="."):
    out = [row[:] for row in img]
    for y in range(SIZE):
        for x in range(SIZE):
            if img[y][x] != " ":
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    yy, xx = y + dy, x + dx
                    if 0 <= yy < SIZE and 0 <= xx < SIZE and img[yy][xx] == fill:
                        out[y][x] = edge
    return out

def down_arrow():
    img = blank()
    for y in range(1, 9):
        for x in range(7, 10):
            img[y][x] = "#"
    for i, y in enumerate(range(9, 15)):
        for x in range(8 - (5 - i), 8 + (5 - i) + 1):
            img[y][x] = "#"
    return rim(img), (8, 14)

def right_arrow():
    img, (hx, hy) = down_arrow()
    # Mirrored about the diagonal, "down" becomes "right".
    turned = [[img[x][y] for x in range(SIZE)] for y in range(SIZE)]
    return turned, (hy, hx)

def diagonal_arrow():
    img = blank()
    for y in range(SIZE):
        for x in range(SIZE):
            on_shaft = 2 <= x <= 11 and 2 <= y <= 11 and abs(x - y) <= 1
            on_head = x <= 13 and y <= 13 and x + y >= 20
            if on_shaft or on_head:
                img[y][x] = "#"
    return rim(img), (13, 13)

def cross():
    img = blank()
    for y in range(2, 19):
        for x in range(2, 19):
            if 8 <= x <= 12 or 8 <= y <= 12:
                img[y][x] = "."
    # A black outline round the white body.
    out = [row[:] for row in img]
    for y in range(SIZE):
        for x in range(SIZE):
            if img[y][x] == " " and any(
                0 <= y + dy < SIZE and 0 <= x + dx < SIZE and img[y + dy][x + dx] == "."
                for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                out[y][x] = "#"
    return out, (10, 10)

def write(name, img, hot):
    stride = SIZE // 8
    xor_rows, and_rows = [], []
    for row in reversed(img):
        xor_bits = and_bits = 0
        for x, c in enumerate(row):
            bit = 1 << (SIZE - 1 - x)
            if c == " ":
                and_bits |= bit
            elif c == ".":
                xor_bits |= bit
        xor_rows.append(xor_bits.to_bytes(stride, "big"))
        and_rows.append(and_bits.to_bytes(stride, "big"))
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    dib = info + palette + b"".join(xor_rows) + b"".join(and_rows)
    head = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hot[0], hot[1], len(dib), 22)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".cur"), "wb") as f:
        f.write(head + dib)

write("8010", *right_arrow())
write("8011", *down_arrow())
write("8012", *diagonal_arrow())
write("8014", *cross())
