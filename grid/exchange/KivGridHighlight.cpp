// Highlighting and marking: every occurrence of a text inside cells wrapped in a "hi" (highlight)
// or "e" (mark) tag pair, and the pairs taken out again.
//
// A cell is rewritten only when it holds the text (adding) or the tag (removing), and removing
// is the exact inverse of adding: tags out first, then the entities the adding put in decoded,
// so a cell comes back as it was, a literal "&lt;" included.
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/Strings.h"

namespace {
const char16_t* const HiTag = u"hi";
const char16_t* const MarkTag = u"e";

bool HasTag(const String& S, const String& Tag) {
    return AnsiUpperCase(S).find(AnsiUpperCase(u"<" + Tag + u">")) != String::npos;
}

// Every "<Tag>" and "</Tag>" removed, without regard to case; nothing else changes.
String RemoveTagPairs(const String& S, const String& Tag) {
    const String Open = AnsiUpperCase(u"<" + Tag + u">"), Close = AnsiUpperCase(u"</" + Tag + u">");
    const String Up = AnsiUpperCase(S);
    if (Up.size() != S.size()) return UnhighlightMarkup(S, Tag);
    String R;
    for (size_t i = 0; i < S.size();) {
        if (Up.compare(i, Open.size(), Open) == 0) i += Open.size();
        else if (Up.compare(i, Close.size(), Close) == 0) i += Close.size();
        else R += S[i++];
    }
    return R;
}
}  // namespace

String TKivStringGrid::HilightText(bool DoCase, const String& S, const String& Text) {
    return HighlightMarkup(S, Text, HiTag, DoCase);
}

String TKivStringGrid::UnHilightText(const String& S) { return UnhighlightMarkup(S, HiTag); }

String TKivStringGrid::MarkText(bool DoCase, const String& S, const String& Text) {
    return HighlightMarkup(S, Text, MarkTag, DoCase);
}

String TKivStringGrid::TagCellText(int c, int r) { return OnGetDisplText ? GetCellEx(c, r) : GridCells(c, r); }

void TKivStringGrid::TagInRange(const String& HiText, const String& Tag, bool DoCase, int FromCol, int FromRow,
                                int ToCol, int ToRow) {
    if (HiText.empty()) return;
    const String Find = EncodeHTMLEntities(HiText, false);
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) {
            if (!IsBaseCell(c, r)) continue;
            const String Encoded = EncodeHTMLEntities(TagCellText(c, r), false);
            const String Tagged = HighlightMarkup(Encoded, Find, Tag, DoCase);
            if (Tagged != Encoded) SetCellEx(c, r, Tagged);
        }
}

void TKivStringGrid::UnTagInRange(const String& Tag, int FromCol, int FromRow, int ToCol, int ToRow) {
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) {
            if (!IsBaseCell(c, r)) continue;
            const String S = TagCellText(c, r);
            if (!HasTag(S, Tag)) continue;
            String Plain;
            DecodeHTMLEntities(RemoveTagPairs(S, Tag), false, Plain);
            SetCellEx(c, r, Plain);
        }
}

void TKivStringGrid::TagRange(const String& Tag, int Kind, bool DoFixed, bool DoCase, int Index,
                              const String& HiText, bool Remove) {
    const int N = NumHiddenColumns();
    const int FC = FixedCols(), FR = FixedRows(), RC = FFixedRightCols, FF = FFixedFooters;
    int C0 = 0, C1 = 0, R0 = 0, R1 = 0;
    switch (Kind) {
    case 0:   // column
        C0 = C1 = Index;
        R0 = DoFixed ? 0 : FR;
        R1 = DoFixed ? RowCount() - 1 : RowCount() - 1 - FF;
        break;
    case 1: {   // row
        const int Extra = Remove ? N : 0;
        C0 = DoFixed ? 0 : FC;
        C1 = (DoFixed ? ColCount() - 1 : ColCount() - 1 - RC) + Extra;
        R0 = R1 = Index;
        break;
    }
    default: {   // grid: highlighting without fixed cells and every removal reach hidden columns
        const bool Hidden = Remove || (!DoFixed && Tag == HiTag);
        C0 = DoFixed ? 0 : FC;
        C1 = (DoFixed ? ColCount() - 1 : ColCount() - 1 - RC) + (Hidden ? N : 0);
        if (DoFixed && !Remove) C1 = ColCount() - 1;
        R0 = DoFixed ? 0 : FR;
        R1 = DoFixed ? RowCount() - 1 : RowCount() - 1 - FF;
        break;
    }
    }
    if (Remove)
        UnTagInRange(Tag, C0, R0, C1, R1);
    else
        TagInRange(HiText, Tag, DoCase, C0, R0, C1, R1);
}

void TKivStringGrid::HilightInCell(bool DoCase, int Col, int Row, const String& HiText) {
    TagInRange(HiText, HiTag, DoCase, Col, Row, Col, Row);
}
void TKivStringGrid::HilightInCol(bool DoFixed, bool DoCase, int Col, const String& HiText) {
    TagRange(HiTag, 0, DoFixed, DoCase, Col, HiText, false);
}
void TKivStringGrid::HilightInRow(bool DoFixed, bool DoCase, int Row, const String& HiText) {
    TagRange(HiTag, 1, DoFixed, DoCase, Row, HiText, false);
}
void TKivStringGrid::HilightInGrid(bool DoFixed, bool DoCase, const String& HiText) {
    TagRange(HiTag, 2, DoFixed, DoCase, 0, HiText, false);
}
void TKivStringGrid::UnHilightInCell(int Col, int Row) { UnTagInRange(HiTag, Col, Row, Col, Row); }
void TKivStringGrid::UnHilightInCol(bool DoFixed, int Col) { TagRange(HiTag, 0, DoFixed, false, Col, {}, true); }
void TKivStringGrid::UnHilightInRow(bool DoFixed, int Row) { TagRange(HiTag, 1, DoFixed, false, Row, {}, true); }
void TKivStringGrid::UnHilightInGrid(bool DoFixed) { TagRange(HiTag, 2, DoFixed, false, 0, {}, true); }

void TKivStringGrid::MarkInCell(bool DoCase, int Col, int Row, const String& HiText) {
    TagInRange(HiText, MarkTag, DoCase, Col, Row, Col, Row);
}
void TKivStringGrid::MarkInCol(bool DoFixed, bool DoCase, int Col, const String& HiText) {
    TagRange(MarkTag, 0, DoFixed, DoCase, Col, HiText, false);
}
void TKivStringGrid::MarkInRow(bool DoFixed, bool DoCase, int Row, const String& HiText) {
    TagRange(MarkTag, 1, DoFixed, DoCase, Row, HiText, false);
}
void TKivStringGrid::MarkInGrid(bool DoFixed, bool DoCase, const String& HiText) {
    TagRange(MarkTag, 2, DoFixed, DoCase, 0, HiText, false);
}
void TKivStringGrid::UnMarkInCell(int Col, int Row) { UnTagInRange(MarkTag, Col, Row, Col, Row); }
void TKivStringGrid::UnMarkInCol(bool DoFixed, int Col) { TagRange(MarkTag, 0, DoFixed, false, Col, {}, true); }
void TKivStringGrid::UnMarkInRow(bool DoFixed, int Row) { TagRange(MarkTag, 1, DoFixed, false, Row, {}, true); }
void TKivStringGrid::UnMarkInGrid(bool DoFixed) { TagRange(MarkTag, 2, DoFixed, false, 0, {}, true); }
