#!/usr/bin/python3
"""Writes the workbooks the spreadsheet engine's tests read, with two different programs, and the
texts LibreOffice shows for their cells.

  lo_values.xls      written by LibreOffice Calc (through its UNO interface): numbers, texts,
                     dates and times, Booleans, formulas with number, text, Boolean and error
                     results, merged cells, three sheets.
  xlwt_values.xls    written by Python's xlwt: numbers, texts, dates, Booleans, formulas, merged
                     cells, two sheets.
  *.shown.tsv        for each workbook, LibreOffice's displayed text of every non-empty cell after
                     opening the .xls: sheet, row, column (1-based) and the text, tab-separated.

Needs LibreOffice with its Python bridge (python3-uno) and python3-xlwt; run it with the system
Python: /usr/bin/python3 tests/xlsAdapter/data/make_fixtures.py
"""
import datetime
import os
import subprocess
import tempfile
import time

import uno
import xlwt
from com.sun.star.beans import PropertyValue

HERE = os.path.dirname(os.path.abspath(__file__))


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


class Office:
    """A headless LibreOffice reached through a named pipe."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="lo_fixture_profile_")
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        self.proc = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
             "-env:UserInstallation=" + url(self.profile), "--accept=pipe,name=xlsfixtures;urp;"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(120):
            try:
                ctx = resolver.resolve("uno:pipe,name=xlsfixtures;urp;StarOffice.ComponentContext")
                break
            except Exception:
                time.sleep(0.5)
        else:
            raise RuntimeError("LibreOffice did not start")
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        self.proc.wait(timeout=60)


def number_format(doc, code):
    formats = doc.NumberFormats
    locale = uno.createUnoStruct("com.sun.star.lang.Locale")
    locale.Language = "en"
    locale.Country = "US"
    key = formats.queryKey(code, locale, False)
    return key if key != -1 else formats.addNew(code, locale)


def serial(d):
    return (d - datetime.datetime(1899, 12, 30)).total_seconds() / 86400


def write_libreoffice_workbook(office, path):
    doc = office.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    sheets = doc.Sheets
    while sheets.Count < 3:
        sheets.insertNewByName("Sheet%d" % (sheets.Count + 1), sheets.Count)

    def put(sheet, row, col, value, code=None):
        cell = sheet.getCellByPosition(col, row)
        if isinstance(value, str) and value.startswith("="):
            cell.setFormula(value)
        elif isinstance(value, str):
            cell.setString(value)
        else:
            cell.setValue(float(value))
        if code is not None:
            cell.NumberFormat = number_format(doc, code)

    numbers = sheets.getByIndex(0)
    numbers.Name = "Numbers"
    rows = [
        ("integer", 42, None), ("negative", -3.5, None), ("thousands", 1234567.891, "#,##0.00"),
        ("percent", 0.25, "0%"), ("percent 2", 0.1234, "0.00%"), ("scientific", 12345.678, "0.00E+00"),
        ("third", 1 / 3, None), ("fraction", 0.75, "# ?/?"), ("red negative", -1234.5, "#,##0.00;[RED]-#,##0.00"),
        ("leading zeros", 5, "000"), ("one decimal", 123.456, "0.0"), ("big", 98765432109, None),
        ("small", 0.000123, None), ("zero", 0, "0.00"), ("currency", 1234.5, '"$"#,##0.00'),
    ]
    for r, (label, value, code) in enumerate(rows):
        put(numbers, r, 0, label)
        put(numbers, r, 1, value, code)

    dates = sheets.getByIndex(1)
    dates.Name = "Dates & Times"
    rows = [
        ("iso date", serial(datetime.datetime(2024, 2, 29)), "YYYY-MM-DD"),
        ("day first", serial(datetime.datetime(2023, 12, 31)), "DD/MM/YYYY"),
        ("date and time", serial(datetime.datetime(2024, 1, 15, 14, 30)), "DD/MM/YYYY HH:MM"),
        ("time", 0.5, "HH:MM:SS"), ("elapsed", 1.25, "[HH]:MM"),
        ("long date", serial(datetime.datetime(2024, 1, 15)), "D MMMM YYYY"),
        ("month year", serial(datetime.datetime(2020, 7, 4)), "MMM-YY"),
        ("am pm", serial(datetime.datetime(2021, 3, 9, 18, 5)), "H:MM AM/PM"),
    ]
    for r, (label, value, code) in enumerate(rows):
        put(dates, r, 0, label)
        put(dates, r, 1, value, code)

    text = sheets.getByIndex(2)
    text.Name = "Text and Formulas"
    put(text, 0, 0, "Hello")
    put(text, 1, 0, "Olá, açúcar")
    put(text, 2, 0, "中文テキスト")
    put(text, 3, 0, "  spaced  ")
    put(text, 4, 0, 'say "hi"')
    put(text, 5, 0, "00123")
    put(text, 6, 0, "=TRUE()")
    put(text, 7, 0, "=1=2")
    put(text, 8, 0, "=1+2")
    put(text, 9, 0, '=A1&" world"')
    put(text, 10, 0, "=1/0")
    put(text, 11, 0, "=B13*2")
    put(text, 12, 1, 21.5)
    put(text, 14, 0, "merged block")
    text.getCellRangeByName("A15:C16").merge(True)
    put(text, 16, 3, "far cell")
    doc.storeToURL(url(path), (prop("FilterName", "MS Excel 97"),))
    doc.close(True)


def write_xlwt_workbook(path):
    book = xlwt.Workbook(encoding="utf-8")
    first = book.add_sheet("Values")
    first.write(0, 0, "Text")
    first.write(0, 1, "Ünïcödé ✓")
    first.write(1, 0, 7)
    first.write(1, 1, 2.75, xlwt.easyxf(num_format_str="0.00"))
    first.write(2, 0, -1e-5)
    first.write(2, 1, 1234567, xlwt.easyxf(num_format_str="#,##0"))
    first.write(3, 0, datetime.date(2022, 11, 5), xlwt.easyxf(num_format_str="YYYY-MM-DD"))
    first.write(3, 1, datetime.datetime(2022, 11, 5, 8, 15, 30), xlwt.easyxf(num_format_str="DD/MM/YYYY HH:MM:SS"))
    first.write(4, 0, True)
    first.write(4, 1, False)
    first.write(5, 0, xlwt.Formula("A2*2"))
    first.write(6, 0, 0.3, xlwt.easyxf(num_format_str="0%"))
    first.write_merge(8, 9, 0, 2, "merged")
    second = book.add_sheet("Second sheet")
    for r in range(40):
        second.write(r, 0, r * 1.5)
        second.write(r, 1, "row %d" % r)
    book.save(path)


def dump_shown(office, path, out):
    doc = office.desktop.loadComponentFromURL(url(path), "_blank", 0, (prop("Hidden", True),))
    from com.sun.star.table.CellContentType import EMPTY
    lines = []
    for s in range(doc.Sheets.Count):
        sheet = doc.Sheets.getByIndex(s)
        cursor = sheet.createCursor()
        cursor.gotoEndOfUsedArea(False)
        end = cursor.getRangeAddress()
        for r in range(end.EndRow + 1):
            for c in range(end.EndColumn + 1):
                cell = sheet.getCellByPosition(c, r)
                if cell.getType() == EMPTY:
                    continue
                shown = cell.getString().replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
                lines.append("%d\t%d\t%d\t%s" % (s + 1, r + 1, c + 1, shown))
    doc.close(True)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    lo_path = os.path.join(HERE, "lo_values.xls")
    xlwt_path = os.path.join(HERE, "xlwt_values.xls")
    write_xlwt_workbook(xlwt_path)
    office = Office()
    try:
        write_libreoffice_workbook(office, lo_path)
        for path in (lo_path, xlwt_path):
            dump_shown(office, path, path[:-4] + ".shown.tsv")
    finally:
        office.close()
    for name in ("lo_values.xls", "xlwt_values.xls"):
        print(os.path.join(HERE, name))
