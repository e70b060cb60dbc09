// The sheet drawing's pictures by index: anchors, names, rows, the image data out and in, and
// removing pictures.
#include "xlsAdapter/qarnUEscherGraphToBSE.h"
#include "xlsAdapter/qarnUXlsEscher.h"

namespace {

constexpr int BitmapFileHeaderSize = 14;

}  // namespace

Word AnchorFlagOf(TVeskAnchorType Anchor) {
    switch (Anchor) {
        case at_MoveAndDontResize: return 2;
        case at_DontMoveAndDontResize: return 3;
        default: return 0;
    }
}

ByteArray BlipDataOf(const ByteArray& Data, TXlsImgTypes DataType) {
    if (DataType != xli_Bmp || Data.size() < BitmapFileHeaderSize + 12 || Data[0] != 'B' || Data[1] != 'M')
        return Data;
    // A file header is followed by a bitmap header of one of the known sizes.
    const uint32_t InfoSize = GetCardinal(Data.data(), BitmapFileHeaderSize);
    switch (InfoSize) {
        case 12: case 40: case 52: case 56: case 64: case 108: case 124: break;
        default: return Data;
    }
    if (Data.size() < BitmapFileHeaderSize + InfoSize) return Data;
    return ByteArray(Data.begin() + BitmapFileHeaderSize, Data.end());
}

int TDrawing::DrawingCount() const { return FRecordCache.Blip ? FRecordCache.Blip->Count() : 0; }

TEscherOPTRecord* TDrawing::Picture(int Index) const {
    if (Index < 0 || Index >= DrawingCount()) throw EAssertionFailed(u"Index out of range");
    return FRecordCache.Blip->Items(Index);
}

TClientAnchor TDrawing::GetAnchor(int Index) const { return Picture(Index)->GetAnchor(); }

void TDrawing::SetAnchor(int Index, const TClientAnchor& aAnchor, const IEscherSheetSizes* sSheet) {
    CheckEditable();
    Picture(Index)->SetAnchor(aAnchor, sSheet);
}

void TDrawing::GetDrawingFromStream(int Index, TStream& Data, TXlsImgTypes& DataType) const {
    Picture(Index)->GetImageFromStream(Data, DataType);
}

String TDrawing::GetDrawingName(int Index) const { return Picture(Index)->ShapeName(); }

int TDrawing::GetDrawingRow(int Index) const { return Picture(Index)->Row(); }

void TDrawing::AssignDrawing(int Index, const ByteArray& Data, TXlsImgTypes DataType) {
    CheckEditable();
    if (Data.empty()) {
        ClearImage(Index);
        return;
    }
    Picture(Index)->ReplaceImg(BlipDataOf(Data, DataType), DataType);
}

void TDrawing::ClearImage(int Index) {
    CheckEditable();
    Picture(Index)->ReplaceImg(EmptyBitmap(), xli_Bmp);
}

void TDrawing::DeleteImage(int Index) {
    CheckEditable();
    if (!FRecordCache.Blip) return;
    if (!FRecordCache.Patriarch) throw Exception(ErrLoadingEscher);
    RemoveShape(FRecordCache.Blip->Items(Index));
}
