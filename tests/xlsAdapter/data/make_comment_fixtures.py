#!/usr/bin/env python3
"""Builds comments.xls: a workbook with cell comments written by LibreOffice from the flat
spreadsheet document this script writes (comments.fods, not kept).

    python3 make_comment_fixtures.py        # in this folder; needs soffice

Sheet "Notes" holds comments by two authors: two in row 1 (A1, C1), one with letters beyond
Latin-1 (B4), one of two lines (D10) and one of 9000 characters (E20, longer than one record
carries). Sheet "Plain" has a value and no comment.
"""
from pathlib import Path
from xml.sax.saxutils import escape

from fixture_office import convert_flat

HERE = Path(__file__).resolve().parent

COMMENTS = {
    (0, 0): ('Ann', 'First note'),
    (0, 2): ('Bob', 'Second in row one'),
    (3, 1): ('Ann', 'Ünïcødé ж 漢字'),
    (9, 3): ('Bob', 'Line one\nLine two'),
    (19, 4): ('Ann', '0123456789' * 900),
}


def annotation(author, text):
    paragraphs = ''.join(f'<text:p>{escape(line)}</text:p>' for line in text.split('\n'))
    return f'<office:annotation><dc:creator>{escape(author)}</dc:creator>{paragraphs}</office:annotation>'


def table(name, cells):
    rows = []
    last_row = max(r for r, _ in cells)
    last_col = max(c for _, c in cells)
    for r in range(last_row + 1):
        parts = []
        for c in range(last_col + 1):
            if (r, c) in cells:
                inner = cells[(r, c)]
                parts.append(f'<table:table-cell office:value-type="string">{inner}'
                             f'<text:p>R{r + 1}C{c + 1}</text:p></table:table-cell>')
            else:
                parts.append('<table:table-cell/>')
        rows.append('<table:table-row>' + ''.join(parts) + '</table:table-row>')
    return f'<table:table table:name="{name}">' + ''.join(rows) + '</table:table>'


def main():
    notes = {pos: annotation(*value) for pos, value in COMMENTS.items()}
    document = f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
{table("Notes", notes)}{table("Plain", {(0, 0): ""})}
</office:spreadsheet></office:body></office:document>
'''
    convert_flat(document, 'comments', 'xls', HERE)


if __name__ == '__main__':
    main()
