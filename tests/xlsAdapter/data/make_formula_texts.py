#!/usr/bin/python3
"""Writes the formula-text fixture of the engine's tests:

  formula_texts.fods          a hand-made flat spreadsheet: sheet "Calc" holds one formula of each
                              kind per row in column B (column A says which kind), beside the
                              sheets, names and values the formulas use;
  formula_texts.xls           what LibreOffice writes for it;
  formula_texts.expected.tsv  the formula text LibreOffice shows for every formula cell of
                              formula_texts.xls (read back from its .xlsx export): sheet, cell,
                              "array" or "cell", and the text as LibreOffice writes it.

The engine's test reads formula_texts.xls and compares its formula texts with the table (after
taking out LibreOffice's own notation, as the corpus comparison does).

    /usr/bin/python3 tests/xlsAdapter/data/make_formula_texts.py
"""
import html
import os
import re
import shutil
import tempfile
import zipfile

from fixture_office import convert

HERE = os.path.dirname(os.path.abspath(__file__))

# (kind, formula): in the spreadsheet notation, A1 style, or with "of:" in LibreOffice's own (for
# what it reads only so: Boolean constants, missing arguments, whole rows, intersections). Error
# constants are left out: LibreOffice writes formulas with them as NA().
FORMULAS = [
    ("add and multiply", "=A1+2*3"),
    ("all operators", "=(1+2-3)*4/5^2&\"x\""),
    ("comparisons", "=AND(1<2,2<=3,3>2,3>=3,1=1,1<>2)"),
    ("unary and percent", "=-A1+(+2)-5%"),
    ("parentheses", "=((1+2))*3"),
    ("text with quotes", "=\"say \"\"hi\"\"\"&\"\""),
    ("Boolean constants", "of:=IF(TRUE();FALSE();TRUE())"),
    ("numbers", "=1.5+1E+20+0.0001+65535+65536+123456789"),
    ("fixed-count function", "=ROUND(PI(),2)"),
    ("variable-count function", "=SUM(1,2,3)+MAX(A1:A3)"),
    ("no arguments", "=NOW()-TODAY()+RAND()*0"),
    ("missing argument", "of:=IF([.A1];;2)"),
    ("nested choices", "=CHOOSE(2,A1,IF(A2>0,A3,0),3)"),
    ("sum of one area", "=SUM(A1:A3)"),
    ("absolute and mixed", "=$A$1+A$2+$A3"),
    ("whole columns", "=SUM(A:A)+SUM($C:$D)"),
    ("whole rows", "of:=SUM([.$A$3:.$XFD$4])"),
    ("other sheet", "=Data!A1*2"),
    ("quoted sheet", "='My Sheet'!B2+'It''s'!$A$1"),
    ("sheet range", "=SUM(Calc:Data!A1)"),
    ("other sheet area", "=SUM(Data!A1:B2)"),
    ("union", "=SUM((A1,A3))"),
    ("intersection", "of:=SUM([.A1:.B3]![.B2:.C4])"),
    ("global name", "=SUM(Prices)*Rate"),
    ("name and reference", "=Rate+A1"),
    ("sheet name", "=Local*2"),
    ("array constant", "=SUM({1,2;3,4})"),
    ("array constant texts", "=INDEX({\"a\",\"b\"},1,2)"),
    ("lookup", "=VLOOKUP(2,Data!A1:B3,2,FALSE)"),
    ("text functions", "=CONCATENATE(LEFT(\"abc\",2),MID(\"abc\",2,1),UPPER(\"x\"))"),
    ("dates", "=DATE(2024,2,29)+TIME(12,0,0)"),
    ("newer function", "=IFERROR(1/0,0)"),
    ("counting", "=COUNTIF(A1:A3,\">1\")+SUMIF(A1:A3,\">1\",A1:A3)"),
    ("indirect and offset", "=SUM(OFFSET(A1,1,0,2,1))+INDIRECT(\"A1\")"),
    ("unicode text", "=\"ação \u03a9\"&\"\u6f22\""),
]
ARRAY = ("array formula", "=A1:A2*2", 2, 1)   # rows, columns of the array range

SHEETS = {"Data": [[1, 10], [2, 20], [3, 30]], "My Sheet": [[1], [2, 5]], "It's": [[7]]}


def cell(value=None, formula=None, extra=""):
    if formula is not None:
        text = formula if formula.startswith("of:") else "msoxl:" + formula
        return '<table:table-cell table:formula="%s"%s/>' % (html.escape(text, quote=True), extra)
    if isinstance(value, (int, float)):
        return '<table:table-cell office:value-type="float" office:value="%s"/>' % value
    if value is None:
        return "<table:table-cell/>"
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % html.escape(value)


def table(name, rows, names=""):
    body = "".join("<table:table-row>%s</table:table-row>\n" % "".join(rows_cells) for rows_cells in rows)
    return '<table:table table:name="%s">\n%s%s</table:table>\n' % (html.escape(name, quote=True), body, names)


def write_fods(path):
    calc = []
    for i, (kind, formula) in enumerate(FORMULAS):
        calc.append([cell(i + 1) if i < 4 else cell(kind), cell(formula=formula)])
    kind, formula, rows, cols = ARRAY
    span = ' table:number-matrix-rows-spanned="%d" table:number-matrix-columns-spanned="%d"' % (rows, cols)
    calc.append([cell(kind), cell(formula=formula, extra=span)])
    calc.append([cell(None), "<table:covered-table-cell/>"])
    local = """<table:named-expressions>
<table:named-range table:name="Local" table:base-cell-address="$Calc.$A$1" table:cell-range-address="$Calc.$A$2"/>
</table:named-expressions>"""
    tables = table("Calc", calc, local)
    for name, values in SHEETS.items():
        tables += table(name, [[cell(v) for v in row] for row in values])
    names = """<table:named-expressions>
<table:named-range table:name="Prices" table:base-cell-address="$Data.$A$1" table:cell-range-address="$Data.$B$1:.$B$3"/>
<table:named-range table:name="Rate" table:base-cell-address="$Data.$A$1" table:cell-range-address="$Data.$A$2"/>
</table:named-expressions>"""
    doc = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:msoxl="http://schemas.microsoft.com/office/excel/formula"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
%s%s</office:spreadsheet></office:body></office:document>
""" % (tables, names)
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc)


def unescape(text):
    return html.unescape(text)


def xlsx_formulas(path):
    z = zipfile.ZipFile(path)
    rels = z.read("xl/_rels/workbook.xml.rels").decode()
    targets = dict(re.findall(r'Id="([^"]+)"[^>]*Target="([^"]+)"', rels))
    book = z.read("xl/workbook.xml").decode()
    out = []
    for name, rid in re.findall(r'<sheet name="([^"]+)"[^>]*r:id="([^"]+)"', book):
        xml = z.read("xl/" + targets[rid]).decode()
        for ref, body in re.findall(r'<c r="([A-Z]+[0-9]+)"[^>]*?>(.*?)</c>', xml):
            m = re.search(r'<f([^>]*)>([^<]*)</f>', body)
            if m:
                kind = "array" if 't="array"' in m.group(1) else "cell"
                out.append((unescape(name), ref, kind, unescape(m.group(2))))
    return out


def main():
    fods = os.path.join(HERE, "formula_texts.fods")
    write_fods(fods)
    work = tempfile.mkdtemp(prefix="formula_texts_")
    try:
        english = {"LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8"}
        convert(fods, "xls", HERE, english)
        convert(os.path.join(HERE, "formula_texts.xls"), "xlsx", work, english)
        rows = xlsx_formulas(os.path.join(work, "formula_texts.xlsx"))
    finally:
        shutil.rmtree(work)
    with open(os.path.join(HERE, "formula_texts.expected.tsv"), "w", encoding="utf-8") as f:
        for r in rows:
            f.write("\t".join(r) + "\n")


if __name__ == "__main__":
    main()
