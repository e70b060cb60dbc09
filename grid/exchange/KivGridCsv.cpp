// Delimiter-separated text: one writer and one reader behind SaveToCSV, AppendToCSV,
// LoadFromCSV, InsertFromCSV and LoadFromCSVStream. Every field that could break its record
// (the delimiter, a quote, a line break, a leading blank) is quoted, and line breaks inside a
// field travel as character 11 (or "~"), so each record stays one line. Files made elsewhere may
// hold line breaks inside quoted fields: such a record is read across its lines.
#include <algorithm>
#include <string_view>
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "grid/exchange/KivGridTextFile.h"
#include "host/rtl/Strings.h"

using namespace KivGridFiles;

namespace {

const Char Candidates[] = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};
// A record whose quoted field does not close within this many lines is read as its own line.
constexpr size_t MaxRecordLines = 10000;
constexpr int MaxCsvCols = 16384;

Char DetectDelimiter(const String& L1, const String& L2) {
    Char Result = 0;
    int Best = 0;
    for (Char C : Candidates) {
        const int A = ClosingQuoteCount(C, L1), B = ClosingQuoteCount(C, L2);
        if (A == B && A > Best) Result = C, Best = A;
    }
    if (Best == 0)
        for (Char C : Candidates) {
            const int A = CharCount(C, L1), B = CharCount(C, L2);
            if (A == B && A > Best) Result = C, Best = A;
        }
    if (Best == 0)
        for (Char C : Candidates) {
            const int A = CharCount(C, L1), B = CharCount(C, L2);
            if (A > Best || B > Best) Result = C, Best = std::max(A, B);
        }
    return Result;
}

// Whether Line ends inside a quoted field (a field that begins, after blanks, with a quote).
// State carries over when the record goes on in the next line.
struct TQuoteScan {
    bool InQuotes = false;
    bool FieldStart = true;
    void Scan(std::u16string_view Line, Char Delim) {
        for (size_t I = 0; I < Line.size(); ++I) {
            const Char C = Line[I];
            if (InQuotes) {
                if (C != u'"') continue;
                if (I + 1 < Line.size() && Line[I + 1] == u'"') ++I;
                else InQuotes = false;
            } else if (C == Delim && Delim != 0) {
                FieldStart = true;
            } else if (FieldStart && C == u' ') {
            } else {
                if (FieldStart && C == u'"') InQuotes = true;
                FieldStart = false;
            }
        }
    }
};

void DecodeField(String& F, bool Java) {
    if (Java) TildeToCRLF(F);
    else VTToCRLF(F);
}

}  // namespace

void TKivStringGrid::AppendCsvField(String& Line, int ACol, int ARow, Char D) {
    String S = SaveCell(SaveHiddenCells ? ACol : DisplToRealCol(ACol), ARow);
    if (S.empty()) {
        Line += JavaCSV ? u"^" : QuoteEmptyCells ? u"\"\"" : u"";
        return;
    }
    bool HasQuote = false, HasDelim = false, HasBreak = false;
    for (Char C : S) {
        if (C == u'"') HasQuote = true;
        else if (C == D) HasDelim = true;
        else if (C == u'\r' || C == u'\n') HasBreak = true;
    }
    // Most cells need nothing done.
    if (!HasQuote && !HasDelim && !HasBreak && !AlwaysQuotes && !OemConvert && S[0] != u' ') {
        Line += S;
        return;
    }
    if (HasQuote) S = DoubleQuoteChars(S);
    if (OemConvert) {
        StringToOem(S);
        HasDelim = S.find(D) != String::npos;
        if (!AlwaysQuotes && !HasQuote && !HasDelim && !HasBreak && S[0] != u' ') {
            Line += S;
            return;
        }
    }
    auto Breaks = [&](const char16_t* To) {
        return ReplaceAll(ReplaceAll(ReplaceAll(S, u"\r\n", u"\x0B"), u"\r", u"\x0B"), u"\n", To);
    };
    // A leading blank would be dropped by the reader: quoting keeps it.
    if (AlwaysQuotes || ((HasQuote || S[0] == u' ') && !HasDelim)) {
        if (HasBreak) S = ReplaceAll(Breaks(u"\x0B"), u"\x0B", JavaCSV ? u"~" : u"\x0B");
        Line += u'"';
        Line += S;
        Line += u'"';
        return;
    }
    if (JavaCSV) {
        // Line breaks as "~"; a field with the delimiter quoted, or it would split.
        S = ReplaceAll(Breaks(u"~"), u"\x0B", u"~");
        if (HasDelim) Line += u'"';
        Line += S;
        if (HasDelim) Line += u'"';
        return;
    }
    Line += u'"';
    Line += Breaks(u"\x0B");
    Line += u'"';
}

void TKivStringGrid::WriteCsvFile(const String& FileName, bool Append, bool Unicode) {
    const int H = SaveHiddenCells ? NumHiddenColumns() : 0;
    const Char D = Delimiter ? Delimiter : Char(u',');
    std::string Out;
    if (Unicode) Out = "\xEF\xBB\xBF";
    if (Append)
        for (const String& L : SplitLines(DecodeText(ReadBounded(FileName, MaxImportBytes)))) {
            AppendUtf8(Out, L);
            Out += "\r\n";
        }
    ExportNotification(esExportStart, SaveStartRow());
    String Line;
    int Last = -1;
    const int Rows = SaveEndRow() - SaveStartRow() + 1;
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        Line.clear();
        for (int c = SaveStartCol(); c <= SaveEndCol() + H; ++c) {
            if (c > SaveStartCol()) Line += D;
            AppendCsvField(Line, c, r, D);
        }
        Line += u"\r\n";
        if (r == SaveStartRow()) Out.reserve(Out.size() + size_t(Rows) * Line.size() * 11 / 10);
        AppendUtf8(Out, Line);
        if (OnFileProgress) Last = FileProgress(r, RowCount() - 1, Last);
    }
    ExportNotification(esExportDone, -1);
    WriteBytes(FileName, Out);
}

void TKivStringGrid::SaveToCSV(const String& FileName, bool Unicode) { WriteCsvFile(FileName, false, Unicode); }
void TKivStringGrid::AppendToCSV(const String& FileName, bool Unicode) { WriteCsvFile(FileName, true, Unicode); }

void TKivStringGrid::LoadFromCSV(const String& FileName, int MaxRows) {
    const std::vector<uint8_t> Bytes = ReadBounded(FileName, MaxImportBytes);
    if (Bytes.empty()) return;
    ReadCsv(DecodeText(Bytes), false, MaxRows);
}

void TKivStringGrid::InsertFromCSV(const String& FileName, int MaxRows) {
    const std::vector<uint8_t> Bytes = ReadBounded(FileName, MaxImportBytes);
    if (Bytes.empty()) return;
    ReadCsv(DecodeText(Bytes), true, MaxRows);
}

void TKivStringGrid::LoadFromCSVStream(TStream& AStream, int MaxRows) {
    const int64_t Left = AStream.Size() - AStream.Position();
    if (Left > MaxImportBytes) throw EKivGridError(u"Stream too large to load");
    std::vector<uint8_t> Bytes(size_t(std::max<int64_t>(Left, 0)));
    if (!Bytes.empty()) AStream.ReadBuffer(Bytes.data(), int64_t(Bytes.size()));
    ReadCsv(DecodeText(Bytes), false, MaxRows);
}

void TKivStringGrid::ReadCsv(const String& Text, bool Insert, int MaxRows) {
    // The lines as views into Text: only the fields become strings of their own.
    std::vector<std::u16string_view> Lines;
    {
        const std::u16string_view T(Text);
        size_t Start = 0;
        for (size_t I = 0; I < T.size(); ++I) {
            const Char C = T[I];
            if (C != u'\r' && C != u'\n') continue;
            Lines.push_back(T.substr(Start, I - Start));
            if (C == u'\r' && I + 1 < T.size() && T[I + 1] == u'\n') ++I;
            Start = I + 1;
        }
        if (Start < T.size()) Lines.push_back(T.substr(Start));
    }
    if (Lines.empty()) throw Exception(u"File is empty");
    const int SC = SaveStartCol(), SR = SaveStartRow();
    const Char D = Delimiter ? Delimiter : DetectDelimiter(String(Lines[0]), Lines.size() > 1 ? String(Lines[1]) : String());
    // Refuse what would make an absurdly wide grid before anything changes.
    if (D != 0)
        for (const std::u16string_view L : Lines)
            if (std::count(L.begin(), L.end(), D) >= MaxCsvCols)
                throw EKivGridError(u"Too many fields in a line of the file (at most " + IntToStr(MaxCsvCols) + u")");
    // The detected delimiter serves this read only; it is put back whatever happens.
    const Char Saved = Delimiter;
    Delimiter = D;
    struct TRestore {
        Char& Target;
        Char Value;
        ~TRestore() { Target = Value; }
    } Restore{Delimiter, Saved};

    std::vector<String> Kept;
    int Row = SR;
    if (Insert) {
        Row = RowCount();
        if (FloatingFooter()->Visible) {
            for (int c = 0; c < ColCount(); ++c) Kept.push_back(Cells(c, RowCount() - 1));
            ResetRowSlots(RowCount() - 1);
            Row = RowCount() - 1;
        }
    }
    size_t First = LoadFirstRow ? 0 : 1;
    const size_t Data = Lines.size() > First ? Lines.size() - First : 0;
    const size_t Records = MaxRows > 0 ? std::min<size_t>(Data, size_t(MaxRows)) : Data;
    const int H = SaveHiddenCells ? NumHiddenColumns() : 0;
    BeginUpdate();
    struct TEnd {
        TKivStringGrid* G;
        ~TEnd() { G->EndUpdate(); }
    } End{this};
    if (Row + int(Records) + FixedFooters() > RowCount()) SetRowCount(Row + int(Records) + FixedFooters());

    auto GrowTo = [&](int c) {
        if (c + 1 > ColCount() + H) SetColCount(c + 1 - H);
    };
    int Last = -1;
    size_t Read = 0;
    String Own;
    for (size_t I = First; I < Lines.size() && (MaxRows <= 0 || Read < size_t(MaxRows)); ++I) {
        std::u16string_view Line = Lines[I];
        // A quoted field that runs past the line end goes on in the next lines.
        if (Line.find(u'"') != std::u16string_view::npos) {
            TQuoteScan Q;
            Q.Scan(Line, D);
            if (Q.InQuotes) {
                String Joined(Line);
                size_t J = I + 1;
                for (; J < Lines.size() && J - I <= MaxRecordLines && Q.InQuotes; ++J) {
                    Joined += u"\r\n";
                    Joined += Lines[J];
                    Q.Scan(Lines[J], D);
                }
                if (!Q.InQuotes) {
                    Own = std::move(Joined);
                    Line = Own;
                    I = J - 1;
                }
            }
        }
        if (OemConvert) {
            if (Line.data() != Own.data()) Own = String(Line);
            OemToString(Own);
            Line = Own;
        }
        if (Row >= RowCount() - FixedFooters()) SetRowCount(Row + 1000);
        int c = SC;
        size_t Pos = 0;   // the unread rest of Line starts here
        const size_t N = Line.size();
        while (D != 0) {
            size_t P = Line.find(D, Pos);
            if (P == String::npos) break;
            while (N - Pos >= 2 && Line[Pos] == u' ' && D != u' ') ++Pos;
            String Field;
            if (Pos < N && Line[Pos] == u'"') {
                ++Pos;
                int Q = 0;
                const String Rest(Line.substr(Pos));
                if (ClosingQuotePos(u'"', Rest, Q) > 0) {
                    Field = UndoubleChar(u'"', Rest.substr(0, size_t(Q - 1)));
                    Pos += size_t(Q);
                    P = Line.find(D, Pos);
                } else {
                    // No closing quote: the text is kept as it stands, quote included.
                    --Pos;
                    P = Line.find(D, Pos);
                    Field = String(Line.substr(Pos, P == String::npos ? String::npos : P - Pos));
                }
                if (P == String::npos) {
                    GrowTo(c);
                    DecodeField(Field, JavaCSV);
                    LoadCell(c, Row, std::move(Field));
                    ++c;
                    Pos = N;
                    break;
                }
            } else {
                Field = String(Line.substr(Pos, P - Pos));
            }
            DecodeField(Field, JavaCSV);
            GrowTo(c);
            LoadCell(c, Row, std::move(Field));
            Pos = P + 1;
            ++c;
        }
        if (Pos < N) {
            while (N - Pos >= 2 && Line[Pos] == u' ' && D != u' ') ++Pos;
            String Field;
            if (Line[Pos] == u'"') {
                Field = String(Line.substr(Pos + 1));
                if (!Field.empty() && Field.back() == u'"') Field.pop_back();
                Field = UndoubleChar(u'"', Field);
            } else {
                Field = String(Line.substr(Pos));
            }
            DecodeField(Field, JavaCSV);
            GrowTo(c);
            LoadCell(c, Row, Field);
        }
        ++Row;
        ++Read;
        if (OnFileProgress && Records >= 1) Last = FileProgress(int(Read), int(Records), Last);
    }
    // The floating footer keeps a row of its own below the records read.
    SetRowCount(Row + FixedFooters() + (FloatingFooter()->Visible ? 1 : 0));
    FMaxRowCount = RowCount();
    if (FloatingFooter()->Visible) {
        for (int c = 0; c < ColCount(); ++c) SetCells(c, RowCount() - 1, c < int(Kept.size()) ? Kept[size_t(c)] : String());
    }
    Delimiter = Saved;
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    UpdateFooter();
}
