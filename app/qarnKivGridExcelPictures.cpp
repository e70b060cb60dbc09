// Pictures of a sheet into grid cells, stored metafiles expanded, and delimited text files read
// into the reader as a one-sheet workbook.
#include <zlib.h>
#include <algorithm>
#include <cmath>
#include "app/qarnKivGridExcel.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/StringList.h"
#include "host/rtl/SysUtils.h"
#include "host/vcl/Jpeg.h"
#include "host/vcl/PngImage.h"
#include "xlsAdapter/qarnUXlsRowColEntries.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {
const char16_t WmfInvalid[] = u"Wmf file is invalid";

void WriteWord(TStream& S, uint16_t V) { S.Write(&V, 2); }

int32_t ReadInt32(const uint8_t* P) { return int32_t(uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24); }
}  // namespace

void KivGridExcel::ExpandMetafile(TStream& Data, TXlsImgTypes Type, TStream& Out, int64_t Limit) {
    const int64_t Size = Data.Size() - Data.Position();
    if (Size < 34) throw Exception(WmfInvalid);
    std::vector<uint8_t> Bytes(static_cast<size_t>(Size));
    Data.ReadBuffer(Bytes.data(), Size);
    if (Type == xli_Wmf) {
        uint16_t Header[11];
        Header[0] = 0xCDD7;
        Header[1] = 0x9AC6;
        Header[2] = 0;   // handle
        for (int i = 0; i < 4; ++i) Header[3 + i] = uint16_t(ReadInt32(&Bytes[size_t(4 + 4 * i)]) & 0xFFFF);
        Header[7] = 96;   // units per inch
        Header[8] = 0;
        Header[9] = 0;    // reserved
        uint16_t Sum = 0;
        for (int i = 0; i < 10; ++i) Sum ^= Header[i];
        Header[10] = Sum;
        for (uint16_t W : Header) WriteWord(Out, W);
    }
    const uint8_t* Body = Bytes.data() + 34;
    const size_t BodySize = Bytes.size() - 34;
    if (Bytes[32] != 0) {
        if (int64_t(BodySize) > Limit) throw Exception(WmfInvalid);
        Out.WriteBuffer(Body, int64_t(BodySize));
        return;
    }
    z_stream Z{};
    if (inflateInit(&Z) != Z_OK) throw Exception(WmfInvalid);
    Z.next_in = const_cast<Bytef*>(Body);
    Z.avail_in = uInt(BodySize);
    uint8_t Buffer[2048];
    int64_t Written = 0;
    int Result = Z_OK;
    try {
        while (Result != Z_STREAM_END) {
            Z.next_out = Buffer;
            Z.avail_out = sizeof Buffer;
            Result = inflate(&Z, Z_NO_FLUSH);
            if (Result != Z_OK && Result != Z_STREAM_END) throw Exception(WmfInvalid);
            const size_t Got = sizeof Buffer - Z.avail_out;
            if (Got == 0 && Result == Z_OK && Z.avail_in == 0) throw Exception(WmfInvalid);   // truncated
            Written += int64_t(Got);
            if (Written > Limit) throw Exception(WmfInvalid);
            Out.WriteBuffer(Buffer, int64_t(Got));
        }
    } catch (...) {
        inflateEnd(&Z);
        throw;
    }
    inflateEnd(&Z);
}

std::unique_ptr<TGraphic> KivGridExcel::LoadPictureData(TStream& Data, TXlsImgTypes Type) {
    switch (Type) {
        case xli_Emf:
        case xli_Wmf: {
            TMemoryStream Expanded;
            ExpandMetafile(Data, Type, Expanded, TKivGridExcelIO::MaxExpandedMetafile);
            Expanded.Seek(0, soBeginning);
            auto M = std::make_unique<TMetafile>();
            M->LoadFromStream(Expanded);
            return M;
        }
        case xli_Jpeg: {
            auto J = std::make_unique<TJPEGImage>();
            J->SetPerformance(jpBestQuality);
            J->LoadFromStream(Data);
            return J;
        }
        case xli_Png: {
            auto P = std::make_unique<TPngImage>();
            P->LoadFromStream(Data);
            return P;
        }
        case xli_Bmp: {
            auto B = std::make_unique<TBitmap>();
            B->LoadFromStream(Data);
            return B;
        }
        default: return nullptr;
    }
}

void TKivGridExcelIO::ImportPictures(TExcelFile& Reader, TKivStringGrid& Grid, double z) {
    const int Count = Reader.GetPicturesCount(-1);
    for (int n = 0; n < Count; ++n) {
        TMemoryStream Data;
        TXlsImgTypes Type = xli_Unknown;
        TClientAnchor A;
        Reader.GetPicture(-1, n, &Data, Type, A);
        // A damaged anchor may name a column past the sheet's last: the grid grows no further.
        A.Col1 = Word(std::min<int>(A.Col1, MaxSheetCol));
        A.Col2 = Word(std::min<int>(A.Col2, MaxSheetCol));
        const int Col = A.Col1 + (A.Dx1 > 512 ? 1 : 0);
        const int Row = A.Row1 + (A.Dy1 > 127 ? 1 : 0);
        const int SpanX = A.Col2 - Col + 1;
        const int SpanY = A.Row2 - Row + 1;
        if (FAutoResizeGrid) {
            const int NeedCols = A.Col2 + FGridStartCol - FXlsStartCol + 2;
            if (Grid.ColCount() < NeedCols && Grid.FixedCols() < NeedCols) Grid.SetColCount(NeedCols);
            const int NeedRows = A.Row2 + FGridStartRow - FXlsStartRow + 2;
            if (Grid.RowCount() < NeedRows && Grid.FixedRows() < NeedRows) Grid.SetRowCount(NeedRows);
        }
        if (A.Row1 < FXlsStartRow || A.Col1 < FXlsStartCol || Grid.ColCount() < A.Col2 + FGridStartCol - FXlsStartCol ||
            Grid.RowCount() < A.Row2 + FGridStartRow - FXlsStartRow)
            continue;
        const int gc = FGridStartCol + Col - FXlsStartCol;
        const int gr = FGridStartRow + Row - FXlsStartRow;
        if (gc < 0 || gr < 0 || gc >= Grid.ColCount() || gr >= Grid.RowCount()) continue;
        TPicture* Pic = Grid.CreatePicture(gc, gr, false, noStretch, 0, haLeft, vaTop);
        try {
            if (SpanX >= 1 && SpanY >= 1) MergeImportedArea(Grid, gc, gr, SpanX, SpanY);
            Data.Seek(0, soBeginning);
            int W = 0, H = 0;
            CalcImageSize(&Reader, A, W, H);
            const int BW = int(std::lround(W * z));
            const int BH = int(std::lround(H * z));
            if (BW <= 0 || BH <= 0 || BW > MaxPictureSide || BH > MaxPictureSide ||
                int64_t(BW) * BH > MaxPicturePixels)
                throw Exception(u"Picture too large");
            std::unique_ptr<TGraphic> G = KivGridExcel::LoadPictureData(Data, Type);
            if (!G) throw Exception(u"Not handled");
            TBitmap* B = Pic->Bitmap();
            B->SetSize(BW, BH);
            B->Canvas()->StretchDraw(TRect(0, 0, BW, BH), G.get());
        } catch (...) {
            Grid.RemovePicture(gc, gr);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Delimited text

namespace {
// Fields of delimited text: a field in double quotes may hold the delimiter, line breaks and
// doubled quotes; rows end at CR LF, LF or CR outside quotes.
std::vector<std::vector<String>> SplitDelimited(const String& Text, Char Delimiter) {
    std::vector<std::vector<String>> Rows;
    std::vector<String> Row;
    String Field;
    bool Quoted = false, FieldStarted = false;
    const size_t N = Text.size();
    for (size_t i = 0; i < N; ++i) {
        const Char Ch = Text[i];
        if (Quoted) {
            if (Ch == u'"') {
                if (i + 1 < N && Text[i + 1] == u'"') {
                    Field += u'"';
                    ++i;
                } else {
                    Quoted = false;
                }
            } else {
                Field += Ch;
            }
            continue;
        }
        if (Ch == u'"' && !FieldStarted) {
            Quoted = true;
            FieldStarted = true;
        } else if (Ch == Delimiter) {
            Row.push_back(std::move(Field));
            Field.clear();
            FieldStarted = false;
        } else if (Ch == u'\r' || Ch == u'\n') {
            if (Ch == u'\r' && i + 1 < N && Text[i + 1] == u'\n') ++i;
            Row.push_back(std::move(Field));
            Field.clear();
            FieldStarted = false;
            Rows.push_back(std::move(Row));
            Row.clear();
        } else {
            Field += Ch;
            FieldStarted = true;
        }
    }
    if (FieldStarted || !Row.empty() || !Field.empty()) {
        Row.push_back(std::move(Field));
        Rows.push_back(std::move(Row));
    }
    return Rows;
}

String SheetNameOf(const String& FileName) {
    String Name = ChangeFileExt(ExtractFileName(FileName), String());
    for (Char& Ch : Name)
        if (Ch == u'[' || Ch == u']' || Ch == u':' || Ch == u'*' || Ch == u'?' || Ch == u'/' || Ch == u'\\') Ch = u'_';
    if (Name.size() > 31) Name.resize(31);
    return Name.empty() ? String(u"Sheet1") : Name;
}
}  // namespace

void KivGridExcel::ImportDelimitedText(TExcelFile& Reader, const String& FileName, Char Delimiter) {
    TStringList Lines;
    Lines.LoadFromFile(FileName);
    const auto Rows = SplitDelimited(Lines.Text(), Delimiter);
    constexpr size_t MaxRows = 65536, MaxCols = 256;
    if (Rows.size() > MaxRows) throw Exception(u"The file \"%s\" has more than %d rows", {FileName, int(MaxRows)});
    Reader.NewFile(1);
    Reader.SetActiveSheet(1);
    Reader.SetActiveSheetName(SheetNameOf(FileName));
    for (size_t r = 0; r < Rows.size(); ++r) {
        if (Rows[r].size() > MaxCols)
            throw Exception(u"The file \"%s\" has more than %d columns", {FileName, int(MaxCols)});
        for (size_t c = 0; c < Rows[r].size(); ++c)
            if (!Rows[r][c].empty()) Reader.SetCellValue(int(r + 1), int(c + 1), Variant(Rows[r][c]));
    }
}
