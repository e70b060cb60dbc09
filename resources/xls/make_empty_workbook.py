#!/usr/bin/env python3
"""Writes the empty workbook that new files and new sheets start from: the RT_RCDATA resource
"VIDEZOZIZUZEZOVADI", embedded from resources/rcdata/VIDEZOZIZUZEZOVADI.xls.

One worksheet ("Sheet1"), the standard fonts, cell formats and styles, no cells. The BIFF8
records go into the "Workbook" stream of a version-3 compound file (512-byte sectors); the
stream is smaller than the 4096-byte cut-off, so it lives in the mini stream.

Run it from anywhere: python3 resources/xls/make_empty_workbook.py
"""
import os
import struct

ENDOFCHAIN, FREESECT, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF


def rec(rid, data=b""):
    return struct.pack("<HH", rid, len(data)) + data


def short_unicode(text):
    return struct.pack("<BB", len(text), 0) + text.encode("latin-1")


def bof(kind):
    # BIFF8, substream kind, build and year of the writer, history flags, lowest version
    return rec(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0x00000041, 0x00000006))


def font(name="Arial", height=200, weight=400):
    return rec(0x0031, struct.pack("<HHHHHBBBB", height, 0, 0x7FFF, weight, 0, 0, 0, 0, 0) + short_unicode(name))


def xf(font_index, fmt, prot_parent, used_flags):
    # font, number format, protection/parent, alignment (general, bottom), rotation,
    # indent/used-attribute flags, no borders, palette colours 64/65 for the pattern
    return rec(0x00E0, struct.pack("<HHHBBBBIIH", font_index, fmt, prot_parent, 0x20, 0, 0, used_flags, 0, 0, 0x20C0))


def globals_records(sheet_offset_placeholder):
    r = [bof(0x0005)]
    r.append(rec(0x00E1, struct.pack("<H", 0x04B0)))          # INTERFACEHDR, code page 1200
    r.append(rec(0x00C1, b"\x00\x00"))                       # MMS
    r.append(rec(0x00E2))                                      # INTERFACEEND
    r.append(rec(0x005C, (struct.pack("<HB", 0, 0)).ljust(112, b" ")))   # WRITEACCESS, no user
    r.append(rec(0x0042, struct.pack("<H", 1200)))            # CODEPAGE: UTF-16
    r.append(rec(0x0161, struct.pack("<H", 0)))               # DSF
    r.append(rec(0x013D, struct.pack("<H", 1)))               # TABID
    r.append(rec(0x009C, struct.pack("<H", 14)))              # FNGROUPCOUNT
    r.append(rec(0x0019, struct.pack("<H", 0)))               # WINDOWPROTECT
    r.append(rec(0x0012, struct.pack("<H", 0)))               # PROTECT
    r.append(rec(0x0013, struct.pack("<H", 0)))               # PASSWORD
    r.append(rec(0x01AF, struct.pack("<H", 0)))               # PROT4REV
    r.append(rec(0x01BC, struct.pack("<H", 0)))               # PROT4REVPASS
    r.append(rec(0x0040, struct.pack("<H", 0)))               # BACKUP
    r.append(rec(0x008D, struct.pack("<H", 0)))               # HIDEOBJ
    r.append(rec(0x003D, struct.pack("<hhHHHHHHH", 0x0168, 0x001E, 0x3A5C, 0x1E14, 0x0038, 0, 0, 1, 0x0258)))  # WINDOW1
    r.append(rec(0x0022, struct.pack("<H", 0)))               # DATEMODE: 1900 system
    r.append(rec(0x000E, struct.pack("<H", 1)))               # PRECISION: full precision
    r.append(rec(0x01B7, struct.pack("<H", 0)))               # REFRESHALL
    r.append(rec(0x00DA, struct.pack("<H", 0)))               # BOOKBOOL
    for _ in range(4):                                         # fonts 0..3 (index 4 is never stored)
        r.append(font())
    r.append(font())                                           # font 5
    # Built-in number formats the styles below use, in their usual English form.
    for index, text in ((5, '"$"#,##0_);\\("$"#,##0\\)'), (6, '"$"#,##0_);[Red]\\("$"#,##0\\)'),
                        (7, '"$"#,##0.00_);\\("$"#,##0.00\\)'), (8, '"$"#,##0.00_);[Red]\\("$"#,##0.00\\)'),
                        (0x2A, '_("$"* #,##0_);_("$"* \\(#,##0\\);_("$"* "-"_);_(@_)'),
                        (0x29, '_(* #,##0_);_(* \\(#,##0\\);_(* "-"_);_(@_)'),
                        (0x2C, '_("$"* #,##0.00_);_("$"* \\(#,##0.00\\);_("$"* "-"??_);_(@_)'),
                        (0x2B, '_(* #,##0.00_);_(* \\(#,##0.00\\);_(* "-"??_);_(@_)')):
        r.append(rec(0x041E, struct.pack("<HHB", index, len(text), 0) + text.encode("latin-1")))
    # Cell formats: 0..14 style formats, 15 the default cell format, 16..20 the number styles.
    r.append(xf(0, 0, 0xFFF5, 0x00))
    for i in range(1, 15):
        r.append(xf(1 if i in (1, 2) else 2 if i in (3, 4) else 0, 0, 0xFFF5, 0xF4))
    r.append(xf(0, 0, 0x0001, 0x00))
    for fmt in (0x2B, 0x29, 0x2C, 0x2A, 0x09):
        r.append(xf(1, fmt, 0xFFF5, 0xF8))
    # Built-in styles: Normal, Comma, Comma [0], Currency, Currency [0], Percent.
    for ixf, style in ((0x10, 3), (0x11, 6), (0x12, 4), (0x13, 7), (0x00, 0), (0x14, 5)):
        r.append(rec(0x0293, struct.pack("<HBB", 0x8000 | ixf, style, 0xFF)))
    r.append(rec(0x0160, struct.pack("<H", 1)))               # USESELFS
    r.append(rec(0x0085, struct.pack("<IBB", sheet_offset_placeholder, 0, 0) + short_unicode("Sheet1")))  # BOUNDSHEET
    r.append(rec(0x008C, struct.pack("<HH", 1, 1)))           # COUNTRY
    r.append(rec(0x00FC, struct.pack("<II", 0, 0)))           # SST: no strings
    r.append(rec(0x00FF, struct.pack("<H", 8)))               # EXTSST
    r.append(rec(0x000A))                                      # EOF
    return b"".join(r)


def sheet_records():
    r = [bof(0x0010)]
    r.append(rec(0x000D, struct.pack("<h", 1)))               # CALCMODE automatic
    r.append(rec(0x000C, struct.pack("<H", 100)))             # CALCCOUNT
    r.append(rec(0x000F, struct.pack("<H", 1)))               # REFMODE A1
    r.append(rec(0x0011, struct.pack("<H", 0)))               # ITERATION
    r.append(rec(0x0010, struct.pack("<d", 0.001)))           # DELTA
    r.append(rec(0x005F, struct.pack("<H", 1)))               # SAVERECALC
    r.append(rec(0x002A, struct.pack("<H", 0)))               # PRINTHEADERS
    r.append(rec(0x002B, struct.pack("<H", 0)))               # PRINTGRIDLINES
    r.append(rec(0x0082, struct.pack("<H", 1)))               # GRIDSET
    r.append(rec(0x0080, struct.pack("<HHHH", 0, 0, 0, 0)))   # GUTS
    r.append(rec(0x0225, struct.pack("<HH", 0, 255)))         # DEFAULTROWHEIGHT: 12.75 pt
    r.append(rec(0x0081, struct.pack("<H", 0x04C1)))          # WSBOOL
    r.append(rec(0x0014))                                      # HEADER (none)
    r.append(rec(0x0015))                                      # FOOTER (none)
    r.append(rec(0x0083, struct.pack("<H", 0)))               # HCENTER
    r.append(rec(0x0084, struct.pack("<H", 0)))               # VCENTER
    # SETUP: A4, 100 %, first page 1, fit 1x1, portrait, 600 dpi, 0.5" header and footer, 1 copy
    r.append(rec(0x00A1, struct.pack("<HHHHHHHHddH", 9, 100, 1, 1, 1, 0x0002, 600, 600, 0.5, 0.5, 1)))
    r.append(rec(0x0055, struct.pack("<H", 8)))               # DEFCOLWIDTH
    r.append(rec(0x0200, struct.pack("<IIHHH", 0, 0, 0, 0, 0)))   # DIMENSIONS: empty
    r.append(rec(0x023E, struct.pack("<HHHHHHHI", 0x06B6, 0, 0, 0x0040, 0, 0, 0, 0)))  # WINDOW2
    r.append(rec(0x001D, struct.pack("<BHHHHHHBB", 3, 0, 0, 0, 1, 0, 0, 0, 0)))       # SELECTION A1
    r.append(rec(0x000A))                                      # EOF
    return b"".join(r)


def workbook_stream():
    first = globals_records(0)
    return globals_records(len(first)) + sheet_records()


def dir_entry(name, kind, child, start, size, left=NOSTREAM, right=NOSTREAM):
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1)
            + struct.pack("<III", left, right, child) + b"\0" * 16 + struct.pack("<I", 0)
            + b"\0" * 16 + struct.pack("<III", start, size, 0))


def compound_file(stream):
    mini_sectors = (len(stream) + 63) // 64
    mini_stream = stream.ljust(mini_sectors * 64, b"\0")
    container_sectors = (len(mini_stream) + 511) // 512
    # sector 0: FAT, 1: directory, 2: mini FAT, 3..: the mini stream container
    fat = [FATSECT, ENDOFCHAIN, ENDOFCHAIN]
    for i in range(container_sectors):
        fat.append(3 + i + 1 if i + 1 < container_sectors else ENDOFCHAIN)
    fat += [FREESECT] * (128 - len(fat))
    minifat = [i + 1 if i + 1 < mini_sectors else ENDOFCHAIN for i in range(mini_sectors)]
    minifat += [FREESECT] * (128 - len(minifat))
    directory = (dir_entry("Root Entry", 5, 1, 3, len(mini_stream))
                 + dir_entry("Workbook", 2, NOSTREAM, 0, len(stream))
                 + dir_entry("", 0, NOSTREAM, 0, 0) * 2)
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16
              + struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + b"\0" * 6
              + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, 2, 1, ENDOFCHAIN, 0)
              + struct.pack("<I", 0) + struct.pack("<I", FREESECT) * 108)
    assert len(header) == 512
    return (header + struct.pack("<128I", *fat) + directory + struct.pack("<128I", *minifat)
            + mini_stream.ljust(container_sectors * 512, b"\0"))


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "rcdata", "VIDEZOZIZUZEZOVADI.xls")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(compound_file(workbook_stream()))
    print(out)
