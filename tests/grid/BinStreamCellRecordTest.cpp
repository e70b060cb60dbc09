// The cell records of the binary grid stream written and read in one pass over memory: the
// same bytes as the general record writer for every form of text, and a grid read from memory
// holding exactly what the general reader gives for the same bytes, damaged texts included.
#include <algorithm>
#include <cstring>
#include "grid/core/BinStreamCellRecord.h"
#include "host/rtl/ComponentStream.h"
#include "host/rtl/Strings.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
using Bytes = std::vector<uint8_t>;

// Texts of each form the encoder chooses: short and long ASCII, UTF-8 when shorter than UTF-16,
// UTF-16 otherwise, a character beyond the basic plane, and none.
const std::vector<String> Texts = {
    u"", u"x", u"Produto 12", String(255, u'a'), String(256, u'b'), u"Família d'Ouro \"1\"", u"\u65E5\u672C\u8A9E",
    u"\u00E9\u00E8", u"a\U0001F600b", String(300, u'\u00E7'), u"Produto n\u00FAmero 12345", String(400, u'\u20AC'),
};
// Texts the general writer keeps only in part: each lone surrogate becomes U+FFFD.
const std::vector<String> LoneSurrogates = {u"x\xD800y", u"\xDC00z", String(1, char16_t(0xD83D))};

Bytes GeneralRecord(int Col, int Row, const String& Text, bool HasProp) {
    TMemoryStream M;
    TComponentStreamWriter W(M);
    W.BeginRecord(u"TGridCellIO");
    W.WriteInteger(u"Col", Col & 0xFFFF);
    W.WriteInteger(u"Row", Row & 0xFFFF);
    if (!Text.empty()) W.WriteString(u"Cell", Text);
    W.WriteBoolean(u"HasProp", HasProp);
    W.EndRecord();
    return M.Bytes();
}

// A stream of the class library's kind that is not in memory: the general reader's way.
class TPlainStream : public TStream {
public:
    explicit TPlainStream(Bytes Data) : FData(std::move(Data)) {}
    int64_t Read(void* Buffer, int64_t Count) override {
        const int64_t N = std::clamp<int64_t>(Count, 0, int64_t(FData.size()) - FPosition);
        if (N > 0) std::memcpy(Buffer, FData.data() + FPosition, size_t(N));
        FPosition += N;
        return N;
    }
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
        const int64_t Base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : int64_t(FData.size());
        FPosition = std::clamp<int64_t>(Base + Offset, 0, int64_t(FData.size()));
        return FPosition;
    }

private:
    Bytes FData;
    int64_t FPosition = 0;
};

class BinStreamCellRecord : public GridTest {
protected:
    // The stream of a grid of one column holding Texts, one per row.
    Bytes StreamOfTexts() {
        G->SetRowCount(int(Texts.size()));
        G->SetColCount(2);
        for (size_t r = 0; r < Texts.size(); ++r) G->SetCells(1, int(r), Texts[r]);
        TMemoryStream M;
        G->SaveToBinStream(M);
        return M.Bytes();
    }
    std::vector<String> TextsOf(TKivStringGrid& Grid) {
        std::vector<String> R;
        for (int r = 0; r < Grid.RowCount(); ++r)
            for (int c = 0; c < Grid.ColCount(); ++c) R.push_back(Grid.GridCells(c, r));
        return R;
    }
    // The grid read from memory and the grid read by the general reader, from the same bytes.
    void ExpectSameReading(const Bytes& B) {
        TTestGrid FromMemory, General;
        TBytesStream M(B);
        TPlainStream P(B);
        FromMemory.LoadFromBinStream(M);
        General.LoadFromBinStream(P);
        EXPECT_EQ(TextsOf(FromMemory), TextsOf(General));
        EXPECT_EQ(M.Position(), P.Position());
    }
};
}  // namespace

TEST_F(BinStreamCellRecord, EveryFormOfTextIsWrittenAsTheGeneralWriterWritesIt) {
    std::vector<String> All = Texts;
    All.insert(All.end(), LoneSurrogates.begin(), LoneSurrogates.end());
    for (const String& Text : All)
        for (auto [Col, Row] : {std::pair{0, 0}, {127, 128}, {32767, 32768}, {65535, 70000}})
            for (bool HasProp : {false, true}) {
                Bytes Fast;
                BinStreamCells::AppendCellRecord(Fast, Col, Row, Text, HasProp);
                EXPECT_EQ(Fast, GeneralRecord(Col, Row, Text, HasProp)) << StringToUtf8(Text) << " at " << Col << "," << Row;
                EXPECT_GE(BinStreamCells::CellRecordBound(Col, Row, Text), Fast.size());
            }
}

TEST_F(BinStreamCellRecord, EveryFormOfTextComesBackFromMemoryAsFromTheGeneralReader) {
    const Bytes B = StreamOfTexts();
    ExpectSameReading(B);
    TTestGrid Copy;
    TBytesStream M(B);
    Copy.LoadFromBinStream(M);
    for (size_t r = 0; r < Texts.size(); ++r) EXPECT_EQ(Copy.GridCells(1, int(r)), Texts[r]);
}

TEST_F(BinStreamCellRecord, TextsTheFastReaderLeavesAloneAreReadAsBefore) {
    // Record forms the writer never makes: bytes that are not UTF-8 (read in the ANSI code page),
    // an overlong form, a short string with UTF-8 in it, a name in the record, properties in
    // another order: each goes to the general reader with the same result.
    auto Record = [](const Bytes& Cell, bool NamedRecord = false, bool RowFirst = false) {
        Bytes R = {'T', 'P', 'F', '0', 11, 'T', 'G', 'r', 'i', 'd', 'C', 'e', 'l', 'l', 'I', 'O'};
        if (NamedRecord) R.insert(R.end(), {1, 'n'});
        else R.push_back(0);
        const Bytes Col = {3, 'C', 'o', 'l', 0x02, 0x01}, Row = {3, 'R', 'o', 'w', 0x02, 0x01};
        R.insert(R.end(), (RowFirst ? Row : Col).begin(), (RowFirst ? Row : Col).end());
        R.insert(R.end(), (RowFirst ? Col : Row).begin(), (RowFirst ? Col : Row).end());
        R.insert(R.end(), {4, 'C', 'e', 'l', 'l'});
        R.insert(R.end(), Cell.begin(), Cell.end());
        R.insert(R.end(), {7, 'H', 'a', 's', 'P', 'r', 'o', 'p', 0x08, 0, 0});
        return R;
    };
    Bytes Head;
    {
        G->SetRowCount(2);
        G->SetColCount(2);
        TMemoryStream M;
        G->SaveRectToBinStream(TGridRect{0, 0, 0, 0}, M);
        Head = M.Bytes();
        // Only the grid record: up to the end of its properties and children.
        const Bytes Sig = {'T', 'P', 'F', '0', 11, 'T', 'G', 'r', 'i', 'd', 'C', 'e', 'l', 'l', 'I', 'O'};
        Head.resize(size_t(std::search(Head.begin(), Head.end(), Sig.begin(), Sig.end()) - Head.begin()));
    }
    const std::vector<Bytes> Cells = {
        {0x06, 3, 'a', 0xE9, 'b'},                      // ANSI
        {0x14, 2, 0, 0, 0, 0xC0, 0x80},                 // overlong
        {0x06, 3, 'a', 0xC3, 0xA9},                     // UTF-8 in a short string
        {0x14, 4, 0, 0, 0, 0xF0, 0x9F, 0x98, 0x80},     // beyond the basic plane
        {0x12, 2, 0, 0, 0, 'h', 0, 'i', 0},             // UTF-16
        {0x0C, 1, 0, 0, 0, 'z'},                        // a long string
    };
    for (const Bytes& Cell : Cells)
        for (bool Named : {false, true})
            for (bool RowFirst : {false, true}) {
                Bytes B = Head;
                const Bytes R = Record(Cell, Named, RowFirst);
                B.insert(B.end(), R.begin(), R.end());
                ExpectSameReading(B);
            }
}

TEST_F(BinStreamCellRecord, ADamagedRecordAfterSoundOnesLeavesTheGridAsItWas) {
    Bytes B = StreamOfTexts();
    B.resize(B.size() - 3);   // the last record loses its end
    TTestGrid Target;
    Target.SetCells(0, 0, u"kept");
    const int Rows = Target.RowCount();
    TBytesStream M(B);
    EXPECT_THROW(Target.LoadFromBinStream(M), EKivGridError);
    EXPECT_EQ(Target.GridCells(0, 0), u"kept");
    EXPECT_EQ(Target.RowCount(), Rows);
}
