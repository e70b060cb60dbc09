#!/usr/bin/python3
"""Writes the chart and solver-rule workbooks the spreadsheet engine's tests read.

  charts.xls         written by LibreOffice Calc from charts.fods (written here): sheet "Data"
                     with a small table, a bar chart over it embedded in the sheet's drawing (its
                     series formulas refer to Data!B2:B4, its categories to Data!A2:A4), and two
                     boxes joined by a connector line, which the drawing keeps as a connector rule
                     of its solver container.
  chart_sheet.xls    charts.xls with its drawing taken out of sheet "Data" and the chart moved to
                     a chart sheet "Chart1" of its own.
  solver_rules.xls   charts.xls with three more rules in the solver: an arc rule (shape 0x402),
                     a callout rule (shape 0x403) and an align rule, each a record as the file
                     format defines it.
  chart_elsewhere.xls  written by LibreOffice Calc: the table on sheet "Data", the chart over it
                     embedded in sheet "Report".

The last two are made from the first by rewriting its "Workbook" stream record by record, and are
written as compound files holding only that stream.

Run with LibreOffice installed: /usr/bin/python3 tests/xlsAdapter/data/make_chart_fixtures.py
"""
import os
import struct

from fixture_office import convert_flat

HERE = os.path.dirname(os.path.abspath(__file__))

FODS = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:chart="urn:oasis:names:tc:opendocument:xmlns:chart:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
<table:table table:name="Data">
<table:shapes>
 <draw:rect draw:id="r1" xml:id="r1" draw:name="Box1" svg:x="1cm" svg:y="6cm" svg:width="2cm" svg:height="1cm"/>
 <draw:rect draw:id="r2" xml:id="r2" draw:name="Box2" svg:x="6cm" svg:y="8cm" svg:width="2cm" svg:height="1cm"/>
 <draw:connector draw:name="Link" draw:start-shape="r1" draw:start-glue-point="1" draw:end-shape="r2"
  draw:end-glue-point="3" svg:x1="3cm" svg:y1="6.5cm" svg:x2="6cm" svg:y2="8.5cm"/>
</table:shapes>
<table:table-row><table:table-cell office:value-type="string"><text:p>Month</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>Sales</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>Jan</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="10"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>Feb</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="20"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>Mar</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="15"/>
<table:table-cell>
<draw:frame draw:name="SalesChart" svg:x="0.2cm" svg:y="0.2cm" svg:width="8cm" svg:height="5cm" table:end-cell-address="Data.H12" table:end-x="0cm" table:end-y="0cm">
<draw:object draw:notify-on-update-of-ranges="Data.A1:Data.B4">
<office:document office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.chart">
<office:body><office:chart>
<chart:chart chart:class="chart:bar" svg:width="8cm" svg:height="5cm">
<chart:title><text:p>Sales</text:p></chart:title>
<chart:plot-area table:cell-range-address="Data.A1:Data.B4" chart:data-source-has-labels="both">
<chart:axis chart:dimension="x" chart:name="primary-x"><chart:categories table:cell-range-address="Data.A2:Data.A4"/></chart:axis>
<chart:axis chart:dimension="y" chart:name="primary-y"/>
<chart:series chart:values-cell-range-address="Data.B2:Data.B4" chart:label-cell-address="Data.B1" chart:class="chart:bar"><chart:data-point chart:repeated="3"/></chart:series>
</chart:plot-area>
</chart:chart>
</office:chart></office:body></office:document>
</draw:object>
</draw:frame>
</table:table-cell>
</table:table-row>
</table:table>
</office:spreadsheet></office:body></office:document>
"""

# The same table on "Data" and the chart on a sheet "Report" of its own.
FODS_OTHER_SHEET = FODS.replace("<table:shapes>", "<!--").replace("</table:shapes>", "-->").replace(
    '<table:table-cell>\n<draw:frame', '</table:table-row>\n</table:table>\n<table:table table:name="Report">\n'
    '<table:table-row><table:table-cell>\n<draw:frame').replace('table:end-cell-address="Data.H12"',
                                                                'table:end-cell-address="Report.H12"')

BOF, EOF, CONTINUE, BOUNDSHEET, SUPBOOK = 0x0809, 0x000A, 0x003C, 0x0085, 0x01AE
MSODRAWINGGROUP, MSODRAWING, OBJ, TXO = 0x00EB, 0x00EC, 0x005D, 0x01B6


# ---------------------------------------------------------------------------------------------
# Compound files
# ---------------------------------------------------------------------------------------------
def read_stream(path, name="Workbook"):
    """The bytes of one stream of a compound file (sectors of 512 bytes, one FAT run)."""
    b = open(path, "rb").read()
    ss, mss = 1 << struct.unpack_from("<H", b, 30)[0], 1 << struct.unpack_from("<H", b, 32)[0]
    nfat, dirstart = struct.unpack_from("<I", b, 44)[0], struct.unpack_from("<I", b, 48)[0]
    cutoff, minifat = struct.unpack_from("<I", b, 56)[0], struct.unpack_from("<I", b, 60)[0]
    difat = struct.unpack_from("<109I", b, 76)

    def sector(i):
        return b[512 + i * ss:512 + (i + 1) * ss]

    fat = []
    for s in difat[:nfat]:
        fat += struct.unpack("<%dI" % (ss // 4), sector(s))

    def chain(s, table):
        while s < 0xFFFFFFFA:
            yield s
            s = table[s]

    d = b"".join(sector(s) for s in chain(dirstart, fat))
    entries = []
    for i in range(len(d) // 128):
        e = d[i * 128:(i + 1) * 128]
        n = struct.unpack_from("<H", e, 64)[0]
        entries.append((e[:max(n - 2, 0)].decode("utf-16le"), struct.unpack_from("<I", e, 116)[0],
                        struct.unpack_from("<I", e, 120)[0]))
    for entry_name, start, size in entries:
        if entry_name != name:
            continue
        if size >= cutoff:
            return b"".join(sector(s) for s in chain(start, fat))[:size]
        mini = b"".join(sector(s) for s in chain(entries[0][1], fat))
        mfat = []
        for s in chain(minifat, fat):
            mfat += struct.unpack("<%dI" % (ss // 4), sector(s))
        return b"".join(mini[s * mss:(s + 1) * mss] for s in chain(start, mfat))[:size]
    raise KeyError(name)


def write_compound_file(path, stream, name="Workbook"):
    """A compound file (version 3, 512-byte sectors) holding one stream."""
    END, FREE, FATSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD

    def pad(data, size):
        return data + b"\0" * (-len(data) % size)

    small = len(stream) < 4096
    mini_stream = pad(stream, 64) if small else b""
    mini_fat = b""
    if small:
        count = len(mini_stream) // 64
        mini_fat = pad(b"".join(struct.pack("<I", i + 1 if i + 1 < count else END) for i in range(count)), 512)
    body = pad(mini_stream, 512) if small else pad(stream, 512)
    # Layout after the header: FAT, mini FAT, directory, data.
    mini_fat_sectors = len(mini_fat) // 512
    body_sectors = len(body) // 512
    fat_sectors = 1
    while (fat_sectors + mini_fat_sectors + 1 + body_sectors) > fat_sectors * 128:
        fat_sectors += 1
    first_minifat = fat_sectors
    dir_sector = fat_sectors + mini_fat_sectors
    first_body = dir_sector + 1
    fat = [FATSECT] * fat_sectors
    for i in range(mini_fat_sectors):
        fat.append(first_minifat + i + 1 if i + 1 < mini_fat_sectors else END)
    fat.append(END)   # the directory
    for i in range(body_sectors):
        fat.append(first_body + i + 1 if i + 1 < body_sectors else END)
    fat += [FREE] * (fat_sectors * 128 - len(fat))

    def entry(entry_name, kind, child, start, size):
        raw = entry_name.encode("utf-16le") + b"\0\0"
        e = raw.ljust(64, b"\0") + struct.pack("<HBB", len(raw), kind, 1)
        e += struct.pack("<III", FREE, FREE, child) + b"\0" * 16 + b"\0" * 4 + b"\0" * 16
        return e + struct.pack("<III", start, size, 0)

    root = entry("Root Entry", 5, 1, first_body if small else END, len(mini_stream) if small else 0)
    item = entry(name, 2, FREE, 0 if small else first_body, len(stream))
    empty = b"\0" * 64 + struct.pack("<HBB", 0, 0, 0) + struct.pack("<III", FREE, FREE, FREE) + b"\0" * 48
    directory = root + item + empty * 2
    header = bytes.fromhex("d0cf11e0a1b11ae1") + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6)
    header += b"\0" * 6 + struct.pack("<IIIIIIIII", 0, fat_sectors, dir_sector, 0, 4096,
                                      first_minifat if small else END, mini_fat_sectors, END, 0)
    difat = list(range(fat_sectors)) + [FREE] * (109 - fat_sectors)
    header += struct.pack("<109I", *difat)
    with open(path, "wb") as f:
        f.write(header)
        f.write(struct.pack("<%dI" % len(fat), *fat))
        f.write(mini_fat)
        f.write(directory)
        f.write(body)


# ---------------------------------------------------------------------------------------------
# Records
# ---------------------------------------------------------------------------------------------
def records(stream):
    pos, out = 0, []
    while pos + 4 <= len(stream):
        rid, size = struct.unpack_from("<HH", stream, pos)
        out.append([rid, bytearray(stream[pos + 4:pos + 4 + size])])
        pos += 4 + size
    return out


def join(recs):
    return b"".join(struct.pack("<HH", rid, len(data)) + bytes(data) for rid, data in recs)


def substreams(recs):
    """The records split at the outermost BOF records (nested chart substreams stay inside)."""
    out, depth = [], 0
    for rec in recs:
        if rec[0] == BOF:
            if depth == 0:
                out.append([])
            depth += 1
        out[-1].append(rec)
        if rec[0] == EOF:
            depth -= 1
    return out


def fix_sheet_offsets(globals_recs, sheets):
    offset = len(join(globals_recs))
    for rec in (r for r in globals_recs if r[0] == BOUNDSHEET):
        rec[1][0:4] = struct.pack("<I", offset)
        offset += len(join(sheets.pop(0)))


def embedded_chart(sheet):
    start = next(i for i, r in enumerate(sheet) if i > 0 and r[0] == BOF)
    depth = 0
    for i in range(start, len(sheet)):
        depth += {BOF: 1, EOF: -1}.get(sheet[i][0], 0)
        if depth == 0:
            return start, i + 1


def make_chart_sheet(stream):
    glob, data = substreams(records(stream))
    start, end = embedded_chart(data)
    chart = [list(r) for r in data[start:end]]
    data = [r for r in data[:start] + data[end:] if r[0] not in (MSODRAWING, OBJ, TXO, CONTINUE)]
    glob = [r for r in glob if r[0] != MSODRAWINGGROUP]
    at = max(i for i, r in enumerate(glob) if r[0] == BOUNDSHEET) + 1
    name = b"Chart1"
    glob.insert(at, [BOUNDSHEET, bytearray(struct.pack("<IBBBB", 0, 0, 2, len(name), 0) + name)])
    for rec in glob:   # the workbook's own sheets in its reference table: one more
        if rec[0] == SUPBOOK and len(rec[1]) == 4 and rec[1][2:4] == b"\x01\x04":
            rec[1][0:2] = struct.pack("<H", struct.unpack_from("<H", rec[1])[0] + 1)
    fix_sheet_offsets(glob, [data, chart])
    return join(glob + data + chart)


def rule(rid, body):
    return struct.pack("<HHI", 0x0000, rid, len(body)) + body


def make_solver_rules(stream):
    recs = records(stream)
    glob, data = substreams(recs)
    solver = next(r for r in data if r[0] == MSODRAWING and r[1][2:4] == b"\x05\xf0")
    more = (rule(0xF014, struct.pack("<II", 4, 0x402)) + rule(0xF017, struct.pack("<II", 6, 0x403)) +
            rule(0xF013, struct.pack("<III", 8, 1, 0)))
    pre, rid, size = struct.unpack_from("<HHI", solver[1])
    solver[1][0:8] = struct.pack("<HHI", (pre & 0xF) | (4 << 4), rid, size + len(more))
    solver[1] += more
    drawing = next(r for r in data if r[0] == MSODRAWING)   # the sheet's drawing container
    pre, rid, size = struct.unpack_from("<HHI", drawing[1])
    drawing[1][0:8] = struct.pack("<HHI", pre, rid, size + len(more))
    fix_sheet_offsets(glob, [data])
    return join(glob + data)


def main():
    convert_flat(FODS, "charts", "xls", HERE)
    convert_flat(FODS_OTHER_SHEET, "chart_elsewhere", "xls", HERE)
    stream = read_stream(os.path.join(HERE, "charts.xls"))
    write_compound_file(os.path.join(HERE, "chart_sheet.xls"), make_chart_sheet(stream))
    write_compound_file(os.path.join(HERE, "solver_rules.xls"), make_solver_rules(stream))


if __name__ == "__main__":
    main()
