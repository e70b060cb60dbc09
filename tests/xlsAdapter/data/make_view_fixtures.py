#!/usr/bin/python3
"""Writes the workbooks with view and print settings that the spreadsheet engine's tests read.

  view_xlwt.xls   written by Python's xlwt. Sheet "Setup": frozen panes below row 2 and right of
                  column A, zoom 120, header "&CCatalogue" and footer "&RPage &P", margins left
                  0.5, right 0.6, top 0.7, bottom 0.8, header 0.3 and footer 0.35 inches, scale
                  85, fit to 2 pages across and 3 down, paper size 9, 2 copies, landscape,
                  printed grid lines, centred horizontally, resolutions 300 x 600, grid lines
                  and headings not shown, rows 2-4 at outline level 1 and row 3 at level 2,
                  columns B-C at outline level 1, summary rows above their detail.
                  Sheet "Split": a split window at 1500 x 900 twips, zoom 75, R1C1 references.
  view_lo.xls     written by LibreOffice Calc from a flat document (written here). Sheet
                  "Filtered": an autofilter over A1:C5 with the condition Qty > 5, margins left
                  1 cm, right 1.2 cm, top 1.5 cm, bottom 1.6 cm, scale 80, centred
                  horizontally, header "Catalogue", footer "Page 1". Sheet "Plain": a few
                  values and no settings.

Run with LibreOffice and python3-xlwt installed:
  /usr/bin/python3 tests/xlsAdapter/data/make_view_fixtures.py
"""
import os

import xlwt

from fixture_office import convert_flat

HERE = os.path.dirname(os.path.abspath(__file__))


def write_xlwt():
    book = xlwt.Workbook()
    setup = book.add_sheet("Setup")
    for r, row in enumerate([("Item", "Price", "Qty", "Total"), ("Pen", 1.5, 10, 15),
                             ("Ink", 3.25, 4, 13), ("Pad", 2, 6, 12), ("Sum", 40, 20, 40)]):
        for c, v in enumerate(row):
            setup.write(r, c, v)
    setup.panes_frozen = True
    setup.remove_splits = True
    setup.horz_split_pos = 2
    setup.vert_split_pos = 1
    setup.horz_split_first_visible = 2
    setup.vert_split_first_visible = 1
    setup.normal_magn = 120
    setup.scl_magn = 120
    setup.header_str = b"&CCatalogue"
    setup.footer_str = b"&RPage &P"
    setup.left_margin = 0.5
    setup.right_margin = 0.6
    setup.top_margin = 0.7
    setup.bottom_margin = 0.8
    setup.header_margin = 0.3
    setup.footer_margin = 0.35
    setup.print_scaling = 85
    setup.fit_num_pages = 1
    setup.fit_width_to_pages = 2
    setup.fit_height_to_pages = 3
    setup.paper_size_code = 9
    setup.copies_num = 2
    setup.portrait = False
    setup.print_grid = True
    setup.print_centered_horz = True
    setup.print_centered_vert = False
    setup.print_hres = 300
    setup.print_vres = 600
    setup.show_grid = False
    setup.show_headers = False
    setup.outline_below = False
    for r in (1, 2, 3):
        setup.row(r).level = 1
    setup.row(2).level = 2
    for c in (1, 2):
        setup.col(c).level = 1

    split = book.add_sheet("Split")
    split.write(0, 0, "split")
    split.panes_frozen = False
    split.remove_splits = False
    split.vert_split_pos = 1500
    split.horz_split_pos = 900
    split.vert_split_first_visible = 2
    split.horz_split_first_visible = 3
    split.split_position_units_are_twips = True
    split.normal_magn = 75
    split.scl_magn = 75
    split.RC_ref_mode = 0
    book.save(os.path.join(HERE, "view_xlwt.xls"))


FODS = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:office-value="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
 <style:page-layout style:name="pm1">
  <style:page-layout-properties fo:margin-top="1.5cm" fo:margin-bottom="1.6cm" fo:margin-left="1cm"
   fo:margin-right="1.2cm" style:scale-to="80%" style:table-centering="horizontal"/>
 </style:page-layout>
 <style:style style:name="ta1" style:family="table" style:master-page-name="mp1">
  <style:table-properties table:display="true"/>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="mp1" style:page-layout-name="pm1">
  <style:header><text:p>Catalogue</text:p></style:header>
  <style:footer><text:p>Page 1</text:p></style:footer>
 </style:master-page>
 <style:master-page style:name="Default" style:page-layout-name="pm1"/>
</office:master-styles>
<office:body><office:spreadsheet>
<table:table table:name="Filtered" table:style-name="ta1">
%ROWS%
</table:table>
<table:table table:name="Plain">
<table:table-row><table:table-cell office:value-type="string"><text:p>plain</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="7"><text:p>7</text:p></table:table-cell></table:table-row>
</table:table>
<table:database-ranges>
 <table:database-range table:name="__Anonymous_Sheet_DB__0" table:target-range-address="Filtered.A1:Filtered.C5"
  table:display-filter-buttons="true">
  <table:filter><table:filter-condition table:field-number="2" table:value="5" table:operator="&gt;"
   table:data-type="number"/></table:filter>
 </table:database-range>
</table:database-ranges>
</office:spreadsheet></office:body>
</office:document>
"""


def cell(v):
    if isinstance(v, str):
        return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % v
    return '<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' % (v, v)


def write_lo():
    rows = [("Item", "Price", "Qty"), ("Pen", 1.5, 10), ("Ink", 3.25, 4), ("Pad", 2, 6), ("Cap", 0.5, 8)]
    body = "\n".join("<table:table-row>%s</table:table-row>" % "".join(cell(v) for v in r) for r in rows)
    convert_flat(FODS.replace("%ROWS%", body), "view_lo", "xls:MS Excel 97", HERE)


if __name__ == "__main__":
    write_xlwt()
    write_lo()
