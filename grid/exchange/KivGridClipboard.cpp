// Copying and cutting cells to the desktop's clipboard: the selection as TAB / CR LF text, the
// rectangle in the grid's own "TKivStringGrid Cells" format (the binary grid stream) and the
// top-left cell's rich text. Line breaks inside a copied cell travel as LF inside quotes, the
// form other programs use; rich text is offered only when it reads as rich text.
#include <algorithm>
#include <cstring>
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "grid/core/UndoRedo.h"
#include "grid/exchange/KivGridTextFile.h"
#include "host/rtl/Strings.h"
#include "host/win/RichText.h"
#include "host/win/WinClipboard.h"

using KivGridFiles::ReplaceAll;

namespace {

UINT CellsFormat() { return RegisterClipboardFormatW(u"TKivStringGrid Cells"); }
UINT RtfFormat() { return RegisterClipboardFormatW(u"Rich Text Format"); }

// The plain text of rich text; the text itself when it does not read as rich text.
String RtfPlain(const String& S) {
    RichText::TDocument D;
    String Error;
    if (!RichText::ReadRtf(StringToUtf8(S), RichText::TFormat(), D, Error)) return S;
    String T = D.Text;
    while (!T.empty() && T.back() == u'\r') T.pop_back();
    return ReplaceAll(T, u"\r", u"\r\n");
}

HGLOBAL BlockOf(const void* Data, size_t Size) {
    HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Size);
    if (!H) throw Exception(u"Out of memory for the clipboard");
    if (Size) std::memcpy(GlobalLock(H), Data, Size);
    GlobalUnlock(H);
    return H;
}

// Puts a block on the clipboard, which the caller has open; the block is freed when refused.
void PutBlock(UINT Format, HGLOBAL H) {
    if (!SetClipboardData(Format, H)) GlobalFree(H);
}

}  // namespace

bool TKivStringGrid::AllowFmtClipboard() { return Navigation()->AllowFmtClipboard; }

String TKivStringGrid::SelectionToText(TGridRect R, bool OnlySelected) {
    FClipTopLeft = TPoint(R.Left, R.Top);
    ExportNotification(esExportStart, -1);
    const bool Part = R.Top > FixedRows() || R.Bottom < RowCount() - FixedFooters() - 1;
    for (int r = R.Top; r <= R.Bottom; ++r) ExportNotification(Part ? esExportSelRow : esExportNewRow, r);
    TMouseActions* MA = MouseActions();
    String Text;
    for (int r = R.Top; r <= R.Bottom; ++r) {
        const int RowToTest = MA->RowSelectPersistent ? DisplToRealRow(r) : r;
        if (MA->DisjunctRowSelect && OnlySelected && !MA->DisjunctColSelect && !GetRowSelect(RowToTest)) continue;
        ExportNotification(esExportNewRow, r);
        for (int c = R.Left; c <= R.Right; ++c) {
            if (MA->DisjunctColSelect && OnlySelected && !GetColSelect(c)) continue;
            const int RC = DisplToRealCol(c);
            String T = SaveCell(RC, r);
            if (T.size() >= 2 && T[0] == u'|' && T[1] == u'\\') T = DecodeWideCellText(T);
            if (Navigation()->CopyHTMLTagsToClipboard || Pos(u"</", T) == 0) {
                if (Pos(u"{\\", T) > 0) T = RtfPlain(T);
            } else {
                T = StrippedCells(RC, r);
            }
            if (ExcelClipboardFormat && TextLineCount(T, Multilinecells) > 1) {
                QuoteLinesVT(T);
            } else if (T.find(u'\r') != String::npos || T.find(u'\n') != String::npos) {
                // Line breaks as single LFs inside quotes, so the text keeps one line per row.
                T = u"\"" + ReplaceAll(ReplaceAll(T, u"\r\n", u"\n"), u"\r", u"\n") + u"\"";
            }
            Text += T;
            if (c < R.Right) Text += u'\t';
        }
        if (R.Top < R.Bottom) Text += u"\r\n";
    }
    ExportNotification(esExportDone, -1);
    return Text;
}

String TKivStringGrid::GetSelectionAsText() { return SelectionToText(Selection(), false); }

void TKivStringGrid::CopyCellsAsRtf(int ACol, int ARow) {
    const String T = GetCellEx(ACol, ARow);
    if (Pos(u"{\\", T) == 0) return;
    // Only text that reads as rich text is offered as rich text.
    RichText::TDocument D;
    String Error;
    const std::string Bytes = RichText::ToAnsi(T);
    if (!RichText::ReadRtf(Bytes, RichText::TFormat(), D, Error)) return;
    HGLOBAL H = BlockOf(Bytes.c_str(), Bytes.size() + 1);
    if (!OpenClipboard(HandleAllocated() ? Handle() : nullptr)) {
        GlobalFree(H);
        return;
    }
    PutBlock(RtfFormat(), H);
    CloseClipboard();
}

void TKivStringGrid::CopyCellsAsBinary(TGridRect R) {
    TMemoryStream M;
    SaveRectToBinStream(R, M);
    HGLOBAL H = BlockOf(M.Bytes().data(), M.Bytes().size());
    if (!OpenClipboard(HandleAllocated() ? Handle() : nullptr)) {
        GlobalFree(H);
        throw Exception(u"Cannot open clipboard");
    }
    PutBlock(CellsFormat(), H);
    CloseClipboard();
}

void TKivStringGrid::CopyCells(TGridRect R, bool OnlySelected) {
    const String Text = SelectionToText(R, OnlySelected);
    if (!OpenClipboard(HandleAllocated() ? Handle() : nullptr)) throw Exception(u"Cannot open clipboard");
    EmptyClipboard();
    PutBlock(CF_UNICODETEXT, BlockOf(Text.c_str(), (Text.size() + 1) * sizeof(char16_t)));
    CloseClipboard();
    if (Navigation()->AllowRTFClipboard) CopyCellsAsRtf(DisplToRealCol(R.Left), R.Top);
    if (AllowFmtClipboard()) CopyCellsAsBinary(R);
}

void TKivStringGrid::CopyToClipBoard() {
    CopyCells(TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, false);
    FClipLastOp = coCopy;
}

void TKivStringGrid::ExpandSelectionToMergedCells() {
    TGridRect S = Selection();
    const TGridRect Old = S;
    if (IsMergedCell(S.Left, S.Top)) {
        const TGridCoord B = FindBaseCell(S.Left, S.Top);
        S.Left = std::min(S.Left, B.X);
        S.Top = std::min(S.Top, B.Y);
    }
    if (IsMergedCell(S.Right, S.Bottom)) {
        const TGridCoord B = FindBaseCell(S.Right, S.Bottom);
        const TPoint Span = CellSpan(B.X, B.Y);
        S.Right = std::max(S.Right, B.X + Span.X);
        S.Bottom = std::max(S.Bottom, B.Y + Span.Y);
    }
    if (!(S == Old)) SetSelection(S);
}

void TKivStringGrid::CopySelectionToClipboard() {
    ExpandSelectionToMergedCells();
    TMouseActions* MA = MouseActions();
    if (MA->DisjunctRowSelect) {
        if (AllowFmtClipboard()) CopyCells(Selection(), false);
        else CopyCells(TGridRect{FixedCols(), SaveStartRow(), ColCount() - FixedRightCols() - 1, SaveEndRow()}, true);
    } else if (!MA->DisjunctColSelect || AllowFmtClipboard()) {
        CopyCells(Selection(), false);
    } else {
        CopyCells(TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, true);
    }
    FClipLastOp = coCopy;
}

void TKivStringGrid::CutToClipboard() {
    const TGridRect R{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()};
    CopyCells(R, false);
    for (int r = R.Top; r <= R.Bottom; ++r)
        for (int c = R.Left; c <= R.Right; ++c) {
            const int RC = DisplToRealCol(c);
            if (IsEditable(RC, r) || Navigation()->AllowClipboardAlways) SetCellEx(RC, r, String());
        }
    if (ShowModified()->Enabled)
        for (int r = R.Top; r <= R.Bottom; ++r) SetRowModified(r, true);
    FClipLastOp = coCut;
}

void TKivStringGrid::CutSelectionToClipboard() {
    const TGridRect Before = Selection();
    CopySelectionToClipboard();
    TMouseActions* MA = MouseActions();
    if (MA->DisjunctRowSelect) {
        for (int r = RowCount() - 1; r >= FixedRows(); --r)
            if (GetRowSelect(MA->RowSelectPersistent ? DisplToRealRow(r) : r)) {
                ClearRows(r, 1);
                if (ShowModified()->Enabled) SetRowModified(r, true);
            }
    } else if (MA->DisjunctColSelect) {
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (GetColSelect(c)) ClearCols(c, 1);
    } else {
        const TGridRect S = Selection();
        if (UndoRedo()) UndoRedo()->StartSequence();
        for (int c = S.Left; c <= S.Right; ++c)
            for (int r = S.Top; r <= S.Bottom; ++r) {
                const int RC = RealColIndex(c);
                if (!IsEditable(RC, r) && !Navigation()->AllowClipboardAlways) continue;
                if (UndoRedo()) UndoRedo()->RegisterChange(c, r, Cells(RC, r), String());
                SetCellEx(RC, r, String());
            }
        if (ShowModified()->Enabled)
            for (int r = S.Top; r <= S.Bottom; ++r) SetRowModified(r, true);
        if (UndoRedo()) UndoRedo()->StopSequence();
        if (AllowFmtClipboard())
            for (int c = S.Left; c <= S.Right; ++c)
                for (int r = S.Top; r <= S.Bottom; ++r) SetCellProperties(c, r, nullptr);
    }
    FClipLastOp = coCut;
    if (OnCellsChanged) OnCellsChanged(this, TRect(Before.Left, Before.Top, Before.Right, Before.Bottom));
    if (NumHiddenColumns() > 0) Invalidate();
}

void TKivStringGrid::PasteCellText(int ACol, int ARow, const String& Value) {
    const int RC = DisplToRealCol(ACol);
    if (UndoRedo()) UndoRedo()->RegisterChange(ACol, ARow, Cells(RC, ARow), Value);
    if (HasCheckBox(RC, ARow)) SetCheckBoxStateDispl(ACol, ARow, Value == GetCheckTrue(RC, ARow));
    else SetCellEx(RC, ARow, Value);
    if (RC != ACol) RepaintCell(ACol, ARow);
}

void TKivStringGrid::PasteDone(TPoint FromPoint, TRect ToRect, TClipOperation LastOp) {
    (void)FromPoint, (void)LastOp;
    if (ShowModified()->Enabled)
        for (int r = ToRect.Top; r <= ToRect.Bottom; ++r) SetRowModified(r, true);
}

void TKivStringGrid::SetSelectionAsText(const String& Value) {
    const TGridRect S = Selection();
    int c = S.Left, r = S.Top, MaxC = c, MaxR = r;
    size_t I = 0;
    const size_t N = Value.size();
    while (I < N) {
        size_t End = Value.find(u'\r', I);
        const bool HasCR = End != String::npos;
        if (!HasCR) End = N;
        const String Line = Value.substr(I, End - I);
        I = HasCR ? End + 1 : N;
        if (HasCR && I < N && Value[I] == u'\n') ++I;
        size_t F = 0;
        while (true) {
            const size_t Tab = Line.find(u'\t', F);
            String Field = Line.substr(F, Tab == String::npos ? String::npos : Tab - F);
            if (Field.find(u'\n') != String::npos) {
                if (!Field.empty() && Field[0] == u'"') Field.erase(0, 1);
                if (!Field.empty() && Field.back() == u'"' && Field.find(u'"') == Field.size() - 1) Field.pop_back();
                VTToCRLF(Field);
            }
            if (c >= ColCount()) SetColCount(c + 1);
            if (r >= RowCount()) SetRowCount(r + 1);
            if (Field.size() >= 2 && Field[0] == u'|' && Field[1] == u'\\') Field = EncodeWideCellText(DecodeWideCellText(Field));
            SetGridCells(DisplToRealCol(c), r, Field);
            MaxC = std::max(MaxC, c);
            MaxR = std::max(MaxR, r);
            if (Tab == String::npos) break;
            F = Tab + 1;
            ++c;
        }
        c = S.Left;
        if (I < N) ++r;
    }
    CellsChanged(TRect(S.Left, S.Top, MaxC, MaxR));
}
