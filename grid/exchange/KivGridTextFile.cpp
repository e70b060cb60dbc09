// The text grid format: the file form (SaveToFile, LoadFromFile) and the stream form
// (SaveToStream, LoadFromStream), and CellToReal. Both forms escape line breaks so that each cell
// stays on one line; texts with a bare line feed are escaped too, or they would end their line.
#include "grid/exchange/KivGridTextFile.h"
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Strings.h"

namespace KivGridFiles {

std::vector<uint8_t> ReadBounded(const String& FileName, int64_t Limit) {
    struct stat St {};
    if (::stat(StringToUtf8(FileName).c_str(), &St) == 0 && St.st_size > Limit)
        throw EKivGridError(u"File too large to load: " + FileName);
    std::vector<uint8_t> Bytes = ReadFileBytes(FileName);
    if (int64_t(Bytes.size()) > Limit) throw EKivGridError(u"File too large to load: " + FileName);
    return Bytes;
}

String DecodeText(const std::vector<uint8_t>& Bytes) {
    // UTF-8 (with or without its mark) is decoded here in one pass; anything else, and bytes
    // that are not UTF-8, by the runtime.
    size_t I = Bytes.size() >= 3 && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF ? 3 : 0;
    const bool Mark = I == 3;
    if (!Mark && Bytes.size() >= 2 && ((Bytes[0] == 0xFF && Bytes[1] == 0xFE) || (Bytes[0] == 0xFE && Bytes[1] == 0xFF))) {
        const TEncoding* Enc = nullptr;
        return DecodeTextBytes(Bytes.data(), Bytes.size(), Enc);
    }
    String R;
    R.reserve(Bytes.size() - I);
    // Decoded through a small buffer, so the result is not cleared first.
    char16_t Buf[4096];
    char16_t* Out = Buf;
    char16_t* const BufEnd = Buf + 4096 - 2;
    const uint8_t* P = Bytes.data();
    const size_t N = Bytes.size();
    while (I < N) {
        if (Out >= BufEnd) {
            R.append(Buf, size_t(Out - Buf));
            Out = Buf;
        }
        // Runs of ASCII go eight bytes at a time.
        while (I + 8 <= N && Out + 8 <= BufEnd) {
            uint64_t W;
            std::memcpy(&W, P + I, 8);
            if (W & 0x8080808080808080ull) break;
            for (size_t k = 0; k < 8; ++k) Out[k] = char16_t(P[I + k]);
            Out += 8;
            I += 8;
        }
        if (I >= N) break;
        const uint8_t B = P[I];
        if (B < 0x80) {
            *Out++ = B;
            ++I;
            continue;
        }
        int Len = B >= 0xF0 && B <= 0xF4 ? 4 : B >= 0xE0 ? 3 : B >= 0xC2 && B < 0xE0 ? 2 : 0;
        if (B >= 0xF5) Len = 0;
        if (Len == 0 || I + size_t(Len) > N) break;
        uint32_t C = B & (0xFF >> (Len + 1));
        bool Ok = true;
        for (int k = 1; k < Len; ++k) {
            if ((P[I + size_t(k)] & 0xC0) != 0x80) Ok = false;
            C = (C << 6) | (P[I + size_t(k)] & 0x3F);
        }
        if (!Ok || (Len == 3 && (C < 0x800 || (C >= 0xD800 && C <= 0xDFFF))) || (Len == 4 && (C < 0x10000 || C > 0x10FFFF))) break;
        if (C >= 0x10000) {
            C -= 0x10000;
            *Out++ = char16_t(0xD800 + (C >> 10));
            *Out++ = char16_t(0xDC00 + (C & 0x3FF));
        } else {
            *Out++ = char16_t(C);
        }
        I += size_t(Len);
    }
    if (I < N) {
        const TEncoding* Enc = nullptr;
        return DecodeTextBytes(Bytes.data(), Bytes.size(), Enc);
    }
    R.append(Buf, size_t(Out - Buf));
    return R;
}

std::vector<String> SplitLines(const String& Text) {
    std::vector<String> Lines;
    size_t Start = 0;
    const size_t N = Text.size();
    for (size_t I = 0; I < N; ++I) {
        const Char C = Text[I];
        if (C != u'\r' && C != u'\n') continue;
        Lines.emplace_back(Text, Start, I - Start);
        if (C == u'\r' && I + 1 < N && Text[I + 1] == u'\n') ++I;
        Start = I + 1;
    }
    if (Start < N) Lines.emplace_back(Text, Start, N - Start);
    return Lines;
}

void AppendUtf8(std::string& Out, const String& Text) {
    const size_t N = Text.size();
    const size_t Start = Out.size();
    Out.resize(Start + N * 3);
    char* W = Out.data() + Start;
    for (size_t I = 0; I < N; ++I) {
        uint32_t C = Text[I];
        if (C < 0x80) {
            *W++ = char(C);
            continue;
        }
        if (C >= 0xD800 && C <= 0xDBFF && I + 1 < N && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) {
            C = 0x10000 + ((C - 0xD800) << 10) + (Text[++I] - 0xDC00);
        } else if (C >= 0xD800 && C <= 0xDFFF) {
            C = 0xFFFD;   // a lone surrogate has no UTF-8 form
        }
        if (C < 0x800) {
            *W++ = char(0xC0 | (C >> 6));
        } else if (C < 0x10000) {
            *W++ = char(0xE0 | (C >> 12));
            *W++ = char(0x80 | ((C >> 6) & 0x3F));
        } else {
            *W++ = char(0xF0 | (C >> 18));
            *W++ = char(0x80 | ((C >> 12) & 0x3F));
            *W++ = char(0x80 | ((C >> 6) & 0x3F));
        }
        *W++ = char(0x80 | (C & 0x3F));
    }
    Out.resize(size_t(W - Out.data()));
}

void WriteBytes(const String& FileName, const std::string& Bytes) {
    TFileStream F(FileName, fmCreate);
    if (!Bytes.empty()) F.WriteBuffer(Bytes.data(), int64_t(Bytes.size()));
}

std::string EncodeFileText(const String& Text, bool Unicode) {
    std::string Out;
    if (Unicode) {
        Out.resize(2 + Text.size() * 2);
        Out[0] = char(0xFF);
        Out[1] = char(0xFE);
        for (size_t I = 0; I < Text.size(); ++I) {
            Out[2 + 2 * I] = char(Text[I] & 0xFF);
            Out[3 + 2 * I] = char(Text[I] >> 8);
        }
        return Out;
    }
    Out.reserve(Text.size());
    AppendUtf8(Out, Text);
    return Out;
}

String ReplaceAll(const String& S, const String& From, const String& To) {
    if (From.empty() || S.find(From) == String::npos) return S;
    String R;
    R.reserve(S.size());
    size_t At = 0;
    for (size_t P; (P = S.find(From, At)) != String::npos; At = P + From.size()) {
        R.append(S, At, P - At);
        R += To;
    }
    R.append(S, At, String::npos);
    return R;
}

// A file may name rows far outside the grid: the progress stays a percentage.
int Percent(int Done, int Total) { return int(std::clamp(std::nearbyint(100.0 * Done / std::max(1, Total)), 0.0, 100.0)); }

}  // namespace KivGridFiles

using namespace KivGridFiles;

namespace {

// The runtime's integer parse: an optional minus and the digits up to the first other character;
// no digits read as 0. Starts at From and leaves From after the digits.
int LeadingInt(const String& S, size_t& From) {
    bool Neg = false;
    if (From < S.size() && S[From] == u'-') {
        Neg = true;
        ++From;
    }
    int64_t V = 0;
    while (From < S.size() && S[From] >= u'0' && S[From] <= u'9') {
        if (V < 0x7FFFFFFF) V = V * 10 + (S[From] - u'0');
        ++From;
    }
    V = std::min<int64_t>(V, 0x7FFFFFFF);
    return int(Neg ? -V : V);
}

// The escaping of a cell text: texts with a line break are written with 13 -> 9, 10 -> 8, 0 -> 1.
String EscapeCellText(const String& S) {
    if (S.find(u'\r') == String::npos && S.find(u'\n') == String::npos) return S;
    String R = S;
    for (Char& C : R) {
        if (C == 13) C = 9;
        else if (C == 10) C = 8;
        else if (C == 0) C = 1;
    }
    return R;
}

// The largest grid a header may ask for.
constexpr int MaxFileCols = 1 << 16;
constexpr int MaxFileRows = 1 << 24;

// Stream form: one line of 16-bit units ending in 13 (and the unit after it); false at the end.
bool ReadUnitLine(TStream& S, String& Line) {
    Line.clear();
    char16_t U;
    bool Any = false;
    while (S.Read(&U, 2) == 2) {
        Any = true;
        if (U == 13) {
            char16_t LF;
            S.Read(&LF, 2);
            return true;
        }
        Line += U;
    }
    return Any;
}

void WriteUnitLine(TStream& S, const String& Line) {
    String L = Line + u"\r\n";
    S.WriteBuffer(L.data(), int64_t(L.size() * 2));
}

}  // namespace

int TKivStringGrid::FileProgress(int Done, int Total, int Last) {
    const int P = Percent(Done, Total);
    if (OnFileProgress && P != Last) OnFileProgress(this, int16_t(P));
    return P;
}

void TKivStringGrid::SaveToFile(const String& FileName, bool Unicode) {
    const int H = SaveHiddenCells ? NumHiddenColumns() : 0;
    String Out = IntToStr(SaveColCount() + H) + u"," + IntToStr(SaveRowCount()) + u"\r\n";
    for (int c = SaveStartCol(); c <= SaveEndCol() + H; ++c)
        Out += u"cw " + IntToStr(c) + u"," + IntToStr(AllColWidths(c)) + u"\r\n";
    ExportNotification(esExportStart, SaveStartRow());
    int Last = -1;
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (int c = SaveStartCol(); c <= SaveEndCol() + H; ++c) {
            const String S = SaveCell(c, r);
            if (S.empty()) continue;
            Out += IntToStr(c) + u"," + IntToStr(r) + u"," + EscapeCellText(S) + u"\r\n";
        }
        Last = FileProgress(r, SaveRowCount() - 1, Last);
    }
    ExportNotification(esExportDone, -1);
    WriteBytes(FileName, EncodeFileText(Out, Unicode));
}

void TKivStringGrid::LoadFromFile(const String& FileName) {
    const std::vector<String> Lines = SplitLines(DecodeText(ReadBounded(FileName, MaxImportBytes)));
    const String Corrupt = u"File contains no data or corrupt file " + FileName;
    if (Lines.empty()) throw EKivGridError(Corrupt);
    int fc = FixedCols(), fr = FixedRows();
    if (SaveFixedCells || SaveFixedCols) fc = 0;
    if (SaveFixedCells || SaveFixedRows) fr = 0;
    int NewCols = ColCount(), NewRows = RowCount();
    if (!Lines[0].empty()) {
        size_t P = 0;
        const int HC = LeadingInt(Lines[0], P);
        const size_t Comma = Lines[0].find(u',');
        P = Comma == String::npos ? Lines[0].size() : Comma + 1;
        const int HR = LeadingInt(Lines[0], P);
        if (HC < 0 || HR < 0 || HC > MaxFileCols || HR > MaxFileRows) throw EKivGridError(Corrupt);
        NewCols = HC + fc;
        NewRows = HR + fr;
    }
    if (NewCols <= 0 || NewRows <= 0) throw EKivGridError(Corrupt);
    BeginUpdate();
    try {
        SetColCount(NewCols);
        SetRowCount(NewRows);
        int Last = -1;
        for (size_t I = 1; I < Lines.size(); ++I) {
            const String& L = Lines[I];
            if (L.size() >= 2 && L[0] == u'c' && L[1] == u'w') {
                size_t P = 3;
                const int C = LeadingInt(L, P);
                const size_t Comma = L.find(u',');
                if (Comma == String::npos) continue;
                P = Comma + 1;
                const int W = LeadingInt(L.substr(0, std::min(L.size(), Comma + 1 + 255)), P);
                if (C >= 0 && C < ColCount() && W >= 0) SetColWidths(C, std::min(W, 0x7FFF));
                continue;
            }
            size_t P = 0;
            const int C = LeadingInt(L, P);
            const size_t C1 = L.find(u',');
            if (C1 == String::npos) continue;
            P = C1 + 1;
            const int R = LeadingInt(L, P);
            const size_t C2 = L.find(u',', C1 + 1);
            const String Text = C2 == String::npos ? String() : L.substr(C2 + 1);
            if (C >= 0 && C < ColCount() && R >= 0 && R < RowCount())
                LoadCell(C, R, DecodeLineBreaks(Text, Multilinecells));
            Last = FileProgress(R, RowCount() - 1, Last);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    UpdateFooterAll();
}

void TKivStringGrid::SaveToStream(TStream& Stream) {
    WriteUnitLine(Stream, IntToStr(SaveColCount()) + u"," + IntToStr(SaveRowCount()));
    for (int c = 0; c < ColCount(); ++c) WriteUnitLine(Stream, u"cw " + IntToStr(c) + u"," + IntToStr(ColWidths(c)));
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (int c = SaveStartCol(); c <= SaveEndCol(); ++c) {
            const String S = SaveCell(c, r);
            if (!S.empty())
                WriteUnitLine(Stream, IntToStr(c - SaveStartCol()) + u"," + IntToStr(r - SaveStartRow()) + u"," +
                                          EscapeCellText(S));
        }
    }
    ExportNotification(esExportDone, -1);
}

void TKivStringGrid::LoadFromStream(TStream& Stream) {
    String Line;
    if (Stream.Position() >= Stream.Size() || !ReadUnitLine(Stream, Line)) return;
    if (!Line.empty()) {
        const size_t Comma = Line.find(u',');
        const int HC = StrToInt(Line.substr(0, Comma));
        const int HR = StrToInt(Comma == String::npos ? String() : Line.substr(Comma + 1));
        if (HC < 0 || HR < 0 || HC > MaxFileCols || HR > MaxFileRows)
            throw EKivGridError(u"Stream contains a grid of impossible size");
        SetColCount(HC + SaveStartCol());
        SetRowCount(HR + SaveStartRow());
    }
    const int SC = SaveStartCol(), SR = SaveStartRow();
    while (Stream.Position() < Stream.Size()) {
        const int64_t At = Stream.Position();
        ReadUnitLine(Stream, Line);
        if (Line.size() >= 2 && Line[0] == u'c' && Line[1] == u'w') {
            const String Rest = Line.substr(std::min<size_t>(3, Line.size()));
            const size_t Comma = Rest.find(u',');
            int C = -1, W = -1;
            if (Comma != String::npos && TryStrToInt(Rest.substr(0, Comma), C) && TryStrToInt(Rest.substr(Comma + 1), W) &&
                C >= 0 && C < ColCount() && W >= 0)
                SetColWidths(C, std::min(W, 0x7FFF));
            continue;
        }
        const size_t C1 = Line.find(u',');
        const size_t C2 = C1 == String::npos ? String::npos : Line.find(u',', C1 + 1);
        if (C1 == String::npos || C1 == 0 || C2 == String::npos || C2 == C1 + 1) {
            Stream.SetPosition(At);
            break;
        }
        const int C = StrToIntDef(Line.substr(0, C1), -1) + SC;
        const int R = StrToIntDef(Line.substr(C1 + 1, C2 - C1 - 1), -1) + SR;
        if (C >= 0 && C < ColCount() && R >= 0 && R < RowCount())
            LoadCell(C, R, DecodeLineBreaks(Line.substr(C2 + 1), Multilinecells));
    }
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    UpdateFooterAll();
}

double TKivStringGrid::CellToReal(int ACol, int ARow) {
    const String S = GetCellEx(ACol, ARow);
    if (S.empty()) return 0;
    const String N = NormalizeNumberText(S);
    // Reading stops at the first character that is not part of a number.
    size_t End = 0;
    if (End < N.size() && (N[End] == u'-' || N[End] == u'+')) ++End;
    while (End < N.size() && ((N[End] >= u'0' && N[End] <= u'9') || N[End] == u'.')) ++End;
    if (End < N.size() && (N[End] == u'e' || N[End] == u'E')) {
        size_t E = End + 1;
        if (E < N.size() && (N[E] == u'-' || N[E] == u'+')) ++E;
        if (E < N.size() && N[E] >= u'0' && N[E] <= u'9') {
            End = E;
            while (End < N.size() && N[End] >= u'0' && N[End] <= u'9') ++End;
        }
    }
    if (End < N.size() || N.empty())
        throw EKivGridError(u"Error at position: " + IntToStr(int(End) + 1) + u" in Cell [" + IntToStr(ACol) + u", " +
                            IntToStr(ARow) + u"].");
    return std::strtod(StringToUtf8(N).c_str(), nullptr);
}
