#!/usr/bin/env python3
# Draws the three wheel-panning markers, 32 by 32 pixels, 24 bits, on magenta (the top-left
# pixel, so the transparent colour): a white disc with a black rim and a centre dot, and black
# arrow heads up and down (INTLI3), left and right (INTLI2) or all four (INTLI1).
import os, struct

SIZE = 32
MAGENTA, BLACK, WHITE = (255, 0, 255), (0, 0, 0), (255, 255, 255)

def arrow(px, direction):
    # a filled triangle 7 wide, 4 deep, pointing away from the centre
    c = SIZE // 2
    for d in range(4):
        for s in range(-3 + d, 4 - d):
            if direction == "up": x, y = c + s, 4 + d
            elif direction == "down": x, y = c + s, SIZE - 5 - d
            elif direction == "left": x, y = 4 + d, c + s
            else: x, y = SIZE - 5 - d, c + s
            px[y][x] = BLACK

def marker(directions):
    px = [[MAGENTA] * SIZE for _ in range(SIZE)]
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            r = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if r <= 14.5: px[y][x] = WHITE
            if 13.5 < r <= 14.5: px[y][x] = BLACK
            if r <= 2: px[y][x] = BLACK
    for d in directions: arrow(px, d)
    return px

def write(name, px):
    row_bytes = ((SIZE * 3 + 3) // 4) * 4
    data = b""
    for row in reversed(px):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        data += line + b"\0" * (row_bytes - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".bmp"), "wb") as f:
        f.write(header + info + data)

write("INTLI1", marker(["up", "down", "left", "right"]))
write("INTLI2", marker(["left", "right"]))
write("INTLI3", marker(["up", "down"]))
