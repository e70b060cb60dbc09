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

// Line breaks inside a field come back from their stand-ins; Breaks is false when the file holds
// none, which spares a search of every field.
void DecodeField(String& F, bool Java, bool Breaks) {
    if (Java) TildeToCRLF(F);
    else if (Breaks) VTToCRLF(F);
}

// A quoted field whose opening quote has been read: Rest is what follows it. Field gets the text
// up to the closing quote with doubled quotes undone; the result is the length of Rest taken,
// closing quote included, or 0 when the quote never closes. A quote closes where an odd run of
// quotes ends, or as the line's last character.
size_t ReadQuoted(std::u16string_view Rest, String& Field) {
    size_t Q = 0, Quotes = 0;
    int Run = 0;
    for (size_t I = 0; I < Rest.size(); ++I) {
        if (Rest[I] == u'"') {
            ++Quotes;
            if (I + 1 == Rest.size()) {
                Q = I + 1;
                break;
            }
            ++Run;
        } else if (Run % 2 == 1) {
            Q = I;
            break;
        } else {
            Run = 0;
        }
    }
    if (Q == 0) return 0;
    const std::u16string_view Body = Rest.substr(0, Q - 1);
    if (Quotes == 1) {
        Field.assign(Body);
        return Q;
    }
    Field.clear();
    Field.reserve(Body.size());
    for (size_t I = 0; I < Body.size(); ++I) {
        Field += Body[I];
        if (Body[I] == u'"' && I + 1 < Body.size() && Body[I + 1] == u'"') ++I;
    }
    return Q;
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
    // The delimiter from the first two lines.
    const std::u16string_view T(Text);
    auto LineAt = [&T](size_t From, size_t& Next) {
        size_t E = From;
        while (E < T.size() && T[E] != u'\r' && T[E] != u'\n') ++E;
        Next = E < T.size() && T[E] == u'\r' && E + 1 < T.size() && T[E + 1] == u'\n' ? E + 2 : E + 1;
        return T.substr(From, E - From);
    };
    if (T.empty()) throw Exception(u"File is empty");
    size_t Second = 0, Third = 0;
    const std::u16string_view L1 = LineAt(0, Second);
    const std::u16string_view L2 = Second < T.size() ? LineAt(Second, Third) : std::u16string_view();
    const int SC = SaveStartCol(), SR = SaveStartRow();
    const Char D = Delimiter ? Delimiter : DetectDelimiter(String(L1), String(L2));
    // One pass over the text: the lines as views into it (only the fields become strings of
    // their own), whether each holds a quote, and a line with too many fields refused before
    // anything changes.
    struct TLine {
        std::u16string_view Text;
        bool Quote;
    };
    std::vector<TLine> Lines;
    {
        size_t Start = 0;
        int Count = 0;
        bool Quote = false;
        const size_t N = T.size();
        for (size_t I = 0; I < N; ++I) {
            const Char C = T[I];
            if (C > u'"' && C != D) continue;
            if (C == D) {
                ++Count;
                continue;
            }
            if (C == u'"') {
                Quote = true;
                continue;
            }
            if (C != u'\r' && C != u'\n') continue;
            if (D != 0 && Count >= MaxCsvCols)
                throw EKivGridError(u"Too many fields in a line of the file (at most " + IntToStr(MaxCsvCols) + u")");
            Lines.push_back({T.substr(Start, I - Start), Quote});
            if (C == u'\r' && I + 1 < N && T[I + 1] == u'\n') ++I;
            Start = I + 1;
            Count = 0;
            Quote = false;
        }
        if (Start < N) {
            if (D != 0 && Count >= MaxCsvCols)
                throw EKivGridError(u"Too many fields in a line of the file (at most " + IntToStr(MaxCsvCols) + u")");
            Lines.push_back({T.substr(Start), Quote});
        }
    }
    if (Lines.empty()) throw Exception(u"File is empty");
    // The detected delimiter serves this read only; it is put back whatever happens.
    const Char Saved = Delimiter;
    Delimiter = D;
    struct TRestore {
        Char& Target;
        Char Value;
        ~TRestore() { Target = Value; }
    } Restore{Delimiter, Saved};

    // Fields are searched for the stand-in of a line break only when the file holds one.
    const bool Breaks = Text.find(u'\x0B') != String::npos;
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
        std::u16string_view Line = Lines[I].Text;
        // A quoted field that runs past the line end goes on in the next lines.
        if (Lines[I].Quote) {
            TQuoteScan Q;
            Q.Scan(Line, D);
            if (Q.InQuotes) {
                String Joined(Line);
                size_t J = I + 1;
                for (; J < Lines.size() && J - I <= MaxRecordLines && Q.InQuotes; ++J) {
                    Joined += u"\r\n";
                    Joined += Lines[J].Text;
                    Q.Scan(Lines[J].Text, D);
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
                if (const size_t Q = ReadQuoted(Line.substr(Pos), Field)) {
                    Pos += Q;
                    P = Line.find(D, Pos);
                } else {
                    // No closing quote: the text is kept as it stands, quote included.
                    --Pos;
                    P = Line.find(D, Pos);
                    Field = String(Line.substr(Pos, P == String::npos ? String::npos : P - Pos));
                }
                if (P == String::npos) {
                    GrowTo(c);
                    DecodeField(Field, JavaCSV, Breaks);
                    LoadCell(c, Row, std::move(Field));
                    ++c;
                    Pos = N;
                    break;
                }
            } else {
                Field = String(Line.substr(Pos, P - Pos));
            }
            DecodeField(Field, JavaCSV, Breaks);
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
            DecodeField(Field, JavaCSV, Breaks);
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
    UpdateFooterAll();
}
