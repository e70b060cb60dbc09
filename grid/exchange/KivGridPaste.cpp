// Pasting from the desktop's clipboard: the grid's own cell format, rich text or TAB / CR LF
// text, and the smart paste that fills a selection, continues a date, number or integer series
// or repeats a block. Data from other programs is checked before the grid changes: the cell
// format's size record is bounded and the stream read whole first (a damaged one leaves the grid
// as it was); rich text is read only within its block and only when it reads as rich text.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "grid/core/UndoRedo.h"
#include "host/rtl/ComponentStream.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateTime.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"
#include "host/win/RichText.h"
#include "host/win/WinClipboard.h"

namespace {

UINT CellsFormat() { return RegisterClipboardFormatW(u"TKivStringGrid Cells"); }
UINT RtfFormat() { return RegisterClipboardFormatW(u"Rich Text Format"); }
constexpr int MaxPasteCount = 65536;

struct TClipboardOpen {
    bool Open;
    explicit TClipboardOpen(HWND W) : Open(OpenClipboard(W)) {}
    ~TClipboardOpen() {
        if (Open) CloseClipboard();
    }
};

// A block of the clipboard, never read past its size.
std::vector<uint8_t> BlockBytes(UINT Format) {
    std::vector<uint8_t> B;
    HANDLE H = GetClipboardData(Format);
    if (!H) return B;
    const size_t Size = GlobalSize(H);
    if (const void* P = GlobalLock(H)) {
        B.assign(static_cast<const uint8_t*>(P), static_cast<const uint8_t*>(P) + Size);
        GlobalUnlock(H);
    }
    return B;
}

// The next date of a series; false when that date does not exist.
bool NextDate(TDateTime& D, int Years, int Months, int Days, double Delta) {
    Word Y, M, Dd;
    DecodeDate(D, Y, M, Dd);
    const int Set = (Years != 0) + (Months != 0) + (Days != 0);
    const double Time = D - std::floor(D);
    if (Set != 1) {
        D += Delta;
        return true;
    }
    if (Days != 0) {
        D += Days;
        return true;
    }
    int Year = Y + Years, Month = M + Months;
    if (Month > 12) Month -= 12, ++Year;
    if (Month < 1) Month += 12, --Year;
    TDateTime N;
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || !TryEncodeDate(Word(Year), Word(Month), Dd, N)) return false;
    D = N + Time;
    return true;
}

}  // namespace

bool TKivStringGrid::PasteOneCell(int ACol, int ARow, String Value, bool FireAfter) {
    bool Allow = true;
    const bool Wide = Value.size() >= 2 && Value[0] == u'|' && Value[1] == u'\\';
    WideString W;
    if (Wide) {
        W = DecodeWideCellText(Value);
        if (OnClipboardBeforePasteWideCell) OnClipboardBeforePasteWideCell(this, ACol, ARow, W, Allow);
        Value = EncodeWideCellText(W);
    } else if (OnClipboardBeforePasteCell) {
        OnClipboardBeforePasteCell(this, ACol, ARow, Value, Allow);
    }
    if (!Allow) return false;
    PasteCellText(ACol, ARow, Value);
    if (FireAfter) {
        if (Wide && OnClipboardAfterPasteWideCell) OnClipboardAfterPasteWideCell(this, ACol, ARow, W);
        else if (!Wide && OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(this, ACol, ARow, Value);
    }
    return true;
}

int TKivStringGrid::ParsePastedText(int C0, int R0, const String& Text, int& Lines, int& LastFields) {
    Lines = 0;
    LastFields = 0;
    if (C0 < 0 || R0 < 0) return 0;
    if (!Options().Contains(goEditing) && !Navigation()->AllowClipboardAlways && !MouseActions()->RangeSelectAndEdit)
        return 0;
    TNavigation* N = Navigation();
    if (UndoRedo()) UndoRedo()->StartSequence();
    int Count = 0, i = R0, j = C0, MaxC = C0, MaxR = R0;
    size_t Pos = 0;
    const size_t Len = Text.size();
    auto Handle = [&](String Field) {
        if (Field.find(u'\n') != String::npos || Field.find(u'\x0B') != String::npos) {
            if (!Field.empty() && Field[0] == u'"') Field.erase(0, 1);
            if (!Field.empty() && Field.back() == u'"' && Field.find(u'"') == Field.size() - 1) Field.pop_back();
            VTToCRLF(Field);
            // Other programs put single LFs between the lines of a cell.
            String R;
            for (size_t k = 0; k < Field.size(); ++k) {
                if (Field[k] == u'\n' && (k == 0 || Field[k - 1] != u'\r')) R += u'\r';
                R += Field[k];
            }
            Field = R;
        }
        if (j >= ColCount() && N->AllowClipboardColGrow) SetColCount(j + 1);
        if (j < ColCount() && i < RowCount() &&
            (IsEditable(DisplToRealCol(j), i) || N->AllowClipboardAlways)) {
            if (PasteOneCell(j, i, Field, true)) {
                MaxC = std::max(MaxC, j);
                MaxR = std::max(MaxR, i);
            }
        }
    };
    while (true) {
        size_t End = Text.find(u'\r', Pos);
        const bool AtCR = End != String::npos;
        if (!AtCR) End = Len;
        const String Line = Text.substr(Pos, End - Pos);
        Pos = AtCR ? End + 1 : Len;
        if (AtCR && Pos < Len && Text[Pos] == u'\n') ++Pos;
        ++Lines;
        ImportNotification(FPasteAll ? isImportNewRow : isImportSelRow, i);
        if (!Line.empty() && N->ClipboardPasteAction == paInsert) InsertRows(i, 1);
        LastFields = 1;
        size_t F = 0;
        for (size_t Tab; (Tab = Line.find(u'\t', F)) != String::npos; F = Tab + 1) {
            Handle(Line.substr(F, Tab - F));
            ++Count;
            ++j;
            ++LastFields;
        }
        const String Rest = Line.substr(F);
        if (AtCR || !Rest.empty()) {
            Handle(Rest);
            ++j;
        }
        ++Count;
        j = C0;
        const bool More = Pos < Len;
        if (More) ++i;
        const int L = FloatingFooter()->Visible && FloatingFooter()->FooterStyle == fsFixedLastRow ? RowCount() - 1
                                                                                                  : RowCount();
        if (i == L && AtCR && More && N->AllowClipboardRowGrow) SetRowCount(RowCount() + 1);
        if (!AtCR) break;
    }
    if (UndoRedo()) UndoRedo()->StopSequence();
    PasteDone(FClipTopLeft, TRect(C0, R0, MaxC, MaxR), FClipLastOp);
    CellsChanged(TRect(DisplToRealCol(C0), R0, DisplToRealCol(std::min(MaxC, ColCount() - 1)), MaxR));
    return Count;
}

int TKivStringGrid::ReadClipboardCells(int C, int R, int& RowFigure, int& ColFigure) {
    RowFigure = ColFigure = 0;
    TNavigation* N = Navigation();
    if (AllowFmtClipboard() && IsClipboardFormatAvailable(CellsFormat())) {
        std::vector<uint8_t> Bytes;
        {
            TClipboardOpen Clip(HandleAllocated() ? Handle() : nullptr);
            if (!Clip.Open) throw Exception(u"Cannot open clipboard");
            BeforeClipboardPaste();
            Bytes = BlockBytes(CellsFormat());
        }
        TBytesStream M(Bytes);
        int BC = 0, BR = 0, ID = 0;
        try {
            TComponentStreamReader Reader(M);
            const TStreamRecord Rec = Reader.ReadRecord();
            auto Int = [&](const char16_t* Name) {
                const TStreamProperty* P = Rec.Find(Name);
                return P && P->Value.IsInteger() ? P->Value.Int : 0;
            };
            if (Rec.ClassName != u"TGridPropIO") throw EKivGridError(u"Damaged grid cells on the clipboard");
            BC = Int(u"ColCount");
            BR = Int(u"RowCount");
            ID = Int(u"ID");
        } catch (const EKivGridError&) {
            throw;
        } catch (const Exception&) {
            throw EKivGridError(u"Damaged grid cells on the clipboard");
        }
        if (BC < 1 || BR < 1 || BC > MaxPasteCount || BR > MaxPasteCount || C < 0 || R < 0)
            throw EKivGridError(u"Damaged grid cells on the clipboard");
        const int OldCols = ColCount(), OldRows = RowCount();
        const bool ColGrow = N->AllowClipboardColGrow, RowGrow = N->AllowClipboardRowGrow;
        const bool Insert = N->ClipboardPasteAction == paInsert;
        RowFigure = BR;
        ColFigure = BC;
        if (ColGrow || RowGrow || Insert) {
            if (C + BC >= ColCount() && ColGrow) SetColCount(C + BC);
            if (R + BR >= RowCount() && RowGrow) SetRowCount(R + BR);
            RowFigure = RowCount();
            ColFigure = ColCount();
            if (Insert) InsertRows(R, BR);
        }
        M.SetPosition(0);
        try {
            LoadAtPointFromBinStream(TPoint(C, R), M);
        } catch (...) {
            if (Insert) RemoveRows(R, BR);
            SetColCount(OldCols);
            SetRowCount(OldRows);
            throw;
        }
        const bool Own = HandleAllocated() && ID == int32_t(reinterpret_cast<intptr_t>(Handle()));
        PasteDone(Own ? FClipTopLeft : TPoint(-1, -1), TRect(C, R, C + BC - 1, R + BR - 1), FClipLastOp);
        AfterClipboardPaste();
        return BC * BR;
    }
    if (N->AllowRTFClipboard && IsClipboardFormatAvailable(RtfFormat())) {
        std::vector<uint8_t> Bytes;
        {
            TClipboardOpen Clip(HandleAllocated() ? Handle() : nullptr);
            if (!Clip.Open) throw Exception(u"Cannot open clipboard");
            Bytes = BlockBytes(RtfFormat());
        }
        const auto Zero = std::find(Bytes.begin(), Bytes.end(), uint8_t(0));
        const std::string Rtf(Bytes.begin(), Zero);
        RichText::TDocument D;
        String Error;
        RowFigure = ColFigure = 1;
        if (!RichText::ReadRtf(Rtf, RichText::TFormat(), D, Error)) return 0;
        if (IsEditable(DisplToRealCol(C), R)) PasteCellText(C, R, RichText::FromAnsi(Rtf));
        return 0;
    }
    if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        String Text;
        {
            TClipboardOpen Clip(HandleAllocated() ? Handle() : nullptr);
            if (!Clip.Open) throw Exception(u"Cannot open clipboard");
            const std::vector<uint8_t> B = BlockBytes(CF_UNICODETEXT);
            Text.assign(B.size() / 2, u'\0');
            if (!Text.empty()) std::memcpy(Text.data(), B.data(), Text.size() * 2);
            const size_t Z = Text.find(u'\0');
            if (Z != String::npos) Text.resize(Z);
        }
        if (!Text.empty()) return ParsePastedText(C, R, Text, RowFigure, ColFigure);
    }
    return 0;
}

void TKivStringGrid::PasteFromClipboard() {
    ImportNotification(isImportStart, -1);
    FPasteAll = true;
    int RF, CF;
    ReadClipboardCells(SaveStartCol(), SaveStartRow(), RF, CF);
    ImportNotification(isImportDone, -1);
    UpdateFooterAll();
}

void TKivStringGrid::PasteSelectionFromClipboard() {
    ImportNotification(isImportStart, -1);
    FPasteAll = false;
    ExpandSelectionToMergedCells();
    const TGridRect S = Selection();
    const bool RowSel = Options().Contains(goRowSelect);
    int RowFig = 0, ColFig = 0;
    const int Pasted = ReadClipboardCells(RowSel ? FixedCols() : S.Left, S.Top, RowFig, ColFig);
    const int Cells = (S.Bottom - S.Top + 1) * (S.Right - S.Left + 1);
    TNavigation* N = Navigation();
    auto Finish = [&] {
        ImportNotification(isImportDone, -1);
        CellsChanged(TRect(S.Left, S.Top, S.Right, S.Bottom));
        UpdateFooterAll();
    };
    if (!N->AllowSmartClipboard || Pasted - 1 == Cells) {
        ImportNotification(isImportDone, -1);
        UpdateFooterAll();
        return;
    }
    auto Editable = [&](int c, int r) { return IsEditable(DisplToRealCol(c), r) || N->AllowClipboardAlways; };
    BeforeClipboardPaste();
    if (Pasted == 1 && Cells > 1) {
        const int RC = DisplToRealCol(S.Left);
        String V = GetCellEx(RC, S.Top);
        bool State;
        if (HasCheckBox(RC, S.Top) && GetCheckBoxState(RC, S.Top, State))
            V = State ? GetCheckTrue(RC, S.Top) : GetCheckFalse(RC, S.Top);
        for (int c = S.Left; c <= S.Right; ++c)
            for (int r = S.Top; r <= S.Bottom; ++r) {
                if ((c == S.Left && r == S.Top) || !Editable(c, r)) continue;
                bool Allow = true;
                String Value = V;
                if (OnClipboardBeforePasteCell) OnClipboardBeforePasteCell(this, c, r, Value, Allow);
                if (Allow) PasteCellText(c, r, Value);
                PasteDone(FClipTopLeft, TRect(c, r, c, r), coCopy);
                if (OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(this, c, r, Value);
            }
    }
    AfterClipboardPaste();
    const bool OneCol = S.Left == S.Right, OneRow = S.Top == S.Bottom;
    if (Pasted > 1 && (OneCol || OneRow)) {
        const String A = GetCellEx(DisplToRealCol(S.Left), S.Top);
        const String B = OneRow ? GetCellEx(DisplToRealCol(S.Left + 1), S.Top) : GetCellEx(DisplToRealCol(S.Left), S.Top + 1);
        const Char TS = LocaleTimeSeparator(), DS = LocaleDateSeparator();
        auto IsDateLike = [&](const String& T) { return LooksLikeDate(T) || T.find(TS) != String::npos; };
        // Writes Text into (c, r) as a paste writes it; the series call it for every cell.
        auto Put = [&](int c, int r, String Text) {
            bool Allow = true;
            if (OnClipboardBeforePasteCell) OnClipboardBeforePasteCell(this, c, r, Text, Allow);
            if (!Allow) return;
            PasteCellText(c, r, Text);
            PasteDone(FClipTopLeft, TRect(c, r, c, r), coCopy);
            if (OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(this, c, r, Text);
        };
        auto Series = [&](const std::function<bool(String&)>& Next) {
            for (int c = S.Left; c <= S.Right; ++c)
                for (int r = S.Top; r <= S.Bottom; ++r) {
                    String T;
                    if (!Next(T)) return;
                    if (Editable(c, r)) Put(c, r, T);
                }
        };
        bool Done = true;
        if (IsDateLike(A) && IsDateLike(B)) {
            TDateTime Da, Db;
            if (TryStrToDateTime(A, Da) && TryStrToDateTime(B, Db)) {
                Word Ya, Ma, Dda, Yb, Mb, Ddb;
                DecodeDate(Da, Ya, Ma, Dda);
                DecodeDate(Db, Yb, Mb, Ddb);
                const bool AsDate = A.find(DS) != String::npos;
                TDateTime D = Da;
                bool First = true, Valid = true;
                Series([&](String& T) {
                    if (!First) Valid = NextDate(D, Yb - Ya, Mb - Ma, Ddb - Dda, Db - Da);
                    First = false;
                    if (!Valid) return false;
                    T = AsDate ? DateToStr(D) : TimeToStr(D);
                    return true;
                });
            }
        } else if (A.find(FormatSettings.DecimalSeparator) != String::npos ||
                   B.find(FormatSettings.DecimalSeparator) != String::npos) {
            double Fa, Fb;
            if (TryStrToFloat(A, Fa) && TryStrToFloat(B, Fb)) {
                double F = Fa;
                Series([&](String& T) {
                    T = Format(FloatFormat(), {F});
                    F += Fb - Fa;
                    return true;
                });
            }
        } else if (int Ia, Ib; TryStrToInt(Trim(A), Ia) && TryStrToInt(Trim(B), Ib)) {
            int64_t K = Ia;
            Series([&](String& T) {
                T = IntToStr(K);
                K += int64_t(Ib) - Ia;
                return true;
            });
        } else {
            Done = false;
            if (OneCol) {
                for (int r = S.Top + Pasted - 1; r <= S.Bottom; ++r)
                    if (Editable(S.Left, r)) Put(S.Left, r, GetCellEx(DisplToRealCol(S.Left), r - Pasted + 1));
                PasteDone(TPoint(S.Left, S.Top), TRect(S.Left, S.Top + Pasted - 1, S.Left, S.Bottom), coCopy);
            } else {
                for (int c = S.Left + Pasted - 1; c <= S.Right; ++c)
                    if (Editable(c, S.Top)) Put(c, S.Top, GetCellEx(DisplToRealCol(c - Pasted + 1), S.Top));
                PasteDone(TPoint(S.Left, S.Top), TRect(S.Left + Pasted - 1, S.Top, S.Right, S.Bottom), coCopy);
            }
        }
        if (Done) {
            CellsChanged(TRect(S.Left, S.Top, S.Right, S.Bottom));
            ImportNotification(isImportDone, -1);
            return;
        }
    }
    if (S.Top < S.Bottom && S.Left < S.Right && RowFig == 1) {
        for (int r = S.Top + 1; r <= S.Bottom; ++r) {
            SetRow(r);
            int RF, CF;
            ReadClipboardCells(S.Left, r, RF, CF);
        }
        SetSelection(S);
    } else if (S.Top < S.Bottom && S.Left < S.Right && ColFig == 1) {
        for (int c = S.Left + 1; c <= S.Right; ++c) {
            SetCol(c);
            int RF, CF;
            ReadClipboardCells(c, S.Top, RF, CF);
        }
        SetSelection(S);
    }
    Finish();
}
