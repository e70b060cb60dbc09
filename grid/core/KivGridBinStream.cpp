// Writing the binary grid stream: a grid record, then per cell its record, its properties,
// its graphic and the graphic's own objects, each as one component-stream record.
#include <cmath>
#include "grid/core/BinStreamCellRecord.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/ComponentStream.h"
#include "host/rtl/ComponentStreamTables.h"
#include "host/rtl/StreamCapacity.h"
#include "host/rtl/Strings.h"

namespace {
// The largest row or column index the record's 16-bit Col and Row fields carry.
constexpr int MaxStreamIndex = 65535;
// Cell records are handed to the stream in pieces of about this size.
constexpr size_t PieceBytes = 1 << 20;
// Room taken for a cell's properties record and its graphic record without the graphic's own
// data: their names and values come to about 900 bytes besides the font name.
constexpr size_t PropertyRecordsBytes = 1536;

void WriteColor(TComponentStreamWriter& W, const String& Path, TColor C) {
    String Ident;
    if (StreamColorToIdent(C, Ident)) W.WriteIdent(Path, Ident);
    else W.WriteInteger(Path, C);
}

std::vector<String> FontStyleMembers(TFontStyles S) {
    std::vector<String> M;
    for (int i = 0; i < 4; ++i)
        if (S.Contains(TFontStyle(i))) M.push_back(FontStyleNames()[size_t(i)]);
    return M;
}

std::vector<uint8_t> GraphicData(const std::function<void(TStream&)>& Write) {
    TMemoryStream M;
    Write(M);
    return M.Bytes();
}

// Whether the graphic record follows the properties: objects of these kinds travel only when
// the cell owns them.
bool GraphicTravels(TCellType Kind, const TCellGraphic* G) {
    switch (Kind) {
        case ctEmpty:
            return false;
        case ctBitmap:
        case ctIcon:
        case ctRadio:
        case ctImages:
        case ctPicture:
        case ctFilePicture:
        case ctBitButton:
            return G && G->CellCreated;
        default:
            return G != nullptr;
    }
}
}  // namespace

void TKivStringGrid::SaveRectToBinStream(TGridRect Rect, TStream& Stream) { WriteBinStream(Rect, Stream, false); }

void TKivStringGrid::WriteBinStream(TGridRect Rect, TStream& Stream, bool DropWrittenTexts) {
    if (Rect.Left < 0 || Rect.Top < 0 || Rect.Right < Rect.Left || Rect.Bottom < Rect.Top)
        throw EKivGridError(u"Invalid cell range");
    if (Rect.Right > MaxStreamIndex || Rect.Bottom > MaxStreamIndex)
        throw EKivGridError(u"Cells beyond row or column 65535 cannot be stored in a grid stream");
    TComponentStreamWriter W(Stream);
    const int Rows = Rect.Bottom - Rect.Top + 1, Cols = Rect.Right - Rect.Left + 1;
    const bool Full = SaveFixedCells ? RowCount() == Rows && ColCount() == Cols
                                     : RowCount() - FixedRows() == Rows && ColCount() - FixedCols() == Cols;
    String Widths, Heights;
    for (int c = Rect.Left; c <= Rect.Right; ++c) Widths += (c > Rect.Left ? u"," : u"") + IntToStr(ColWidths(c));
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) Heights += (r > Rect.Top ? u"," : u"") + IntToStr(RowHeights(r));
    W.BeginRecord(u"TGridPropIO");
    W.WriteInteger(u"ColCount", Cols);
    W.WriteInteger(u"RowCount", Rows);
    if (!Widths.empty()) W.WriteString(u"ColWidths", Widths);
    if (!Heights.empty()) W.WriteString(u"RowHeights", Heights);
    W.WriteBoolean(u"FullGrid", Full);
    W.WriteInteger(u"ID", HandleAllocated() ? int32_t(reinterpret_cast<intptr_t>(Handle())) : 0);
    W.EndRecord();

    // A memory stream takes room for all the cell records at once instead of regrowing.
    auto* Memory = dynamic_cast<TMemoryStream*>(&Stream);
    if (Memory) {
        size_t Bytes = 0;
        for (int r = Rect.Top; r <= Rect.Bottom; ++r)
            for (int c = Rect.Left; c <= Rect.Right; ++c) {
                Bytes += BinStreamCells::CellRecordBound(c, r, CellTextView(c, r));
                if (HasCellProperties(c, r)) Bytes += PropertyRecordsBytes + 2 * PropertiesAt(c, r)->FontName.size();
            }
        ReserveStreamCapacity(*Memory, Memory->Position() + int64_t(Bytes));
    }
    // The cell records go straight into the block of a memory stream written at its end; for
    // other streams they gather here and reach the stream in large pieces. The records of a
    // cell's properties go through the record writer, at the stream's position.
    const bool Direct = Memory && Memory->Position() == Memory->Size();
    std::vector<uint8_t> Pieces;
    std::vector<uint8_t>& Records = Direct ? Memory->Bytes() : Pieces;
    if (!Direct) Pieces.reserve(PieceBytes + 1024);
    auto Flush = [&] {
        if (Direct) {
            Memory->Seek(0, soEnd);
        } else if (!Records.empty()) {
            Stream.WriteBuffer(Records.data(), int64_t(Records.size()));
            Records.clear();
        }
    };
    // Whatever happens, a memory stream's position ends after the last record in its block.
    struct TPositionAtEnd {
        TMemoryStream* Stream;
        ~TPositionAtEnd() {
            if (Stream) Stream->Seek(0, soEnd);
        }
    } PositionAtEnd{Direct ? Memory : nullptr};
    ExportNotification(esExportStart, Rect.Top);
    int LastProgress = -1;
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        ExportNotification(esExportNextRow, r);
        for (int c = Rect.Left; c <= Rect.Right; ++c) {
            const bool HasProp = HasCellProperties(c, r);
            BinStreamCells::AppendCellRecord(Records, c, r, CellTextView(c, r), HasProp);
            if (!HasProp) continue;
            Flush();

            const TCellProperties* P = PropertiesAt(c, r);
            TCellGraphic* G = GetCellGraphic(c, r);
            const bool HasGraphic = GraphicTravels(GetCellType(c, r), G);
            W.BeginRecord(u"TGridCellPropIO");
            W.WriteBoolean(u"CellProperties.IsBaseCell", P->IsBaseCell);
            W.WriteInteger(u"CellProperties.CellSpanX", P->CellSpanX);
            W.WriteInteger(u"CellProperties.CellSpanY", P->CellSpanY);
            W.WriteIdent(u"CellProperties.Alignment", AlignmentNames()[P->Alignment]);
            WriteColor(W, u"CellProperties.BorderColor", P->BorderColor);
            W.WriteInteger(u"CellProperties.BorderWidth", P->BorderWidth);
            WriteColor(W, u"CellProperties.BrushColor", P->BrushColor());
            // The gradient end and direction travel with the cell so that nothing is lost when a
            // sheet is stored and shown again.
            WriteColor(W, u"CellProperties.BrushColorTo", P->BrushColorTo());
            W.WriteIdent(u"CellProperties.BrushStyle", BrushStyleNames()[P->BrushStyle]);
            W.WriteInteger(u"CellProperties.CellObject", int32_t(uint32_t(P->CellObject)));
            WriteColor(W, u"CellProperties.FontColor", P->FontColor);
            if (!P->FontName.empty()) W.WriteString(u"CellProperties.FontName", P->FontName);
            W.WriteInteger(u"CellProperties.FontSize", P->FontSize);
            W.WriteSet(u"CellProperties.FontStyle", FontStyleMembers(P->FontStyle));
            W.WriteIdent(u"CellProperties.Editor", EditorTypeNames()[P->Editor]);
            W.WriteIdent(u"CellProperties.GradientDirection", GradientDirectionNames()[P->GradientDirection]);
            W.WriteBoolean(u"CellProperties.ReadOnly", P->ReadOnly);
            W.WriteIdent(u"CellProperties.VAlignment", VAlignmentNames()[P->VAlignment()]);
            W.WriteBoolean(u"CellProperties.WordWrap", P->WordWrap());
            W.WriteInteger(u"CellProperties.NodeLevel", P->NodeLevel);
            if (P->Control && !P->Control->Name().empty()) {
                const TComponent* Owner = P->Control->Owner();
                const String Ref = Owner && !Owner->Name().empty() ? Owner->Name() + u"." + P->Control->Name()
                                                                  : P->Control->Name() + u".Owner";
                W.WriteIdent(u"CellProperties.Control", Ref);
            }
            W.WriteBoolean(u"HasGraphic", HasGraphic);
            W.EndRecord();
            if (!HasGraphic) continue;

            W.BeginRecord(u"TGridGraphicIO");
            W.WriteIdent(u"CellGraphic.CellType", CellTypeNames()[G->CellType]);
            W.WriteIdent(u"CellGraphic.CellVAlign", CellVAlignNames()[G->CellVAlign]);
            W.WriteIdent(u"CellGraphic.CellHAlign", CellHAlignNames()[G->CellHAlign]);
            W.WriteInteger(u"CellGraphic.CellIndex", G->CellIndex);
            W.WriteBoolean(u"CellGraphic.CellTransparent", G->CellTransparent);
            W.WriteBoolean(u"CellGraphic.CellCreated", G->CellCreated);
            W.WriteBoolean(u"CellGraphic.CellBoolean", G->CellBoolean);
            W.WriteIdent(u"CellGraphic.CellCheckBoxState", CheckBoxStateNames()[G->CellCheckBoxState]);
            W.WriteInteger(u"CellGraphic.CellAngle", G->CellAngle);
            if (G->CellValue != 0) W.WriteFloat(u"CellGraphic.CellValue", G->CellValue);
            W.WriteInteger(u"CellGraphic.CellErrFrom", G->CellErrFrom);
            W.WriteInteger(u"CellGraphic.CellErrLen", G->CellErrLen);
            if (!G->CellText.empty()) W.WriteString(u"CellGraphic.CellText", G->CellText);
            W.EndRecord();

            switch (G->CellType) {
                case ctBitmap:
                case ctBitButton: {
                    W.BeginRecord(u"TGridBMPIO");
                    if (auto* B = dynamic_cast<TBitmap*>(G->CellBitmap()); B && !B->Empty())
                        W.WriteBinary(u"Bitmap.Data", GraphicData([&](TStream& S) { B->WriteData(S); }));
                    W.EndRecord();
                    break;
                }
                case ctIcon: {
                    W.BeginRecord(u"TGridIconIO");
                    if (auto* I = dynamic_cast<TIcon*>(G->CellIcon()); I && !I->Empty())
                        W.WriteBinary(u"Icon.Data", GraphicData([&](TStream& S) { I->WriteData(S); }));
                    W.EndRecord();
                    break;
                }
                case ctRadio:
                case ctImages: {
                    std::vector<String> Items;
                    if (auto* L = dynamic_cast<TIntList*>(G->CellBitmap())) {
                        for (int V : L->Items()) Items.push_back(IntToStr(V));
                    } else if (auto* SL = dynamic_cast<TStrings*>(G->CellBitmap())) {
                        for (int i = 0; i < SL->Count(); ++i) Items.push_back(SL->Strings(i));
                    }
                    W.BeginRecord(u"TGridSLIO");
                    if (!Items.empty()) W.WriteStringList(u"Strings.Strings", Items);
                    W.EndRecord();
                    break;
                }
                case ctPicture: {
                    W.BeginRecord(u"TGridPicIO");
                    if (auto* Pic = dynamic_cast<TPicture*>(G->CellBitmap()); Pic && Pic->Graphic())
                        W.WriteBinary(u"Picture.Data", GraphicData([&](TStream& S) { Pic->WriteData(S); }));
                    W.EndRecord();
                    break;
                }
                case ctFilePicture: {
                    W.BeginRecord(u"TGridFilePicIO");
                    if (auto* F = dynamic_cast<TFilePicture*>(G->CellBitmap()); F && !F->Filename().empty())
                        W.WriteString(u"Picture.Filename", F->Filename());
                    W.EndRecord();
                    break;
                }
                default:
                    break;
            }
        }
        if (Direct || Records.size() >= PieceBytes || OnFileProgress) Flush();
        if (DropWrittenTexts) DropRowTexts(r, Rect.Left, Rect.Right);
        if (OnFileProgress) {
            const int Progress = int(std::nearbyint(double(r - Rect.Top) / std::max(1, Rect.Bottom - Rect.Top) * 100));
            if (Progress != LastProgress) {
                LastProgress = Progress;
                OnFileProgress(this, int16_t(Progress));
            }
        }
    }
    Flush();
    ExportNotification(esExportDone, -1);
}

void TKivStringGrid::SaveToBinStream(TStream& Stream) {
    SaveRectToBinStream(TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, Stream);
}

void TKivStringGrid::MoveToBinStream(TStream& Stream) {
    WriteBinStream(TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, Stream, true);
}

void TKivStringGrid::SaveToBinFile(const String& FileName) {
    TMemoryStream M;
    SaveToBinStream(M);
    M.SaveToFile(FileName);
}

void TKivStringGrid::LoadFromBinStream(TStream& Stream) {
    LoadAtPointFromBinStream(TPoint{0, 0}, Stream);
    FNumNodes = 0;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (GetCellType(0, r) == ctNode) ++FNumNodes;
    if (FNumNodes > 0) InvalidateCol(0);
}

void TKivStringGrid::LoadFromBinFile(const String& FileName) {
    TMemoryStream M;
    M.LoadFromFile(FileName);
    LoadFromBinStream(M);
}
