// Reading the binary grid stream. The stream may come from outside (clipboard, drag and drop):
// every record is parsed and checked against its class's property table, counts and sizes are
// bounded, and every picture is decoded before the grid is touched, so a damaged stream is
// refused whole and leaves the grid as it was. No pointer is restored from a stream and no
// control name is resolved; file pictures are opened only for streams this program wrote.
#include <array>
#include <cmath>
#include "grid/core/BinStreamCellRecord.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/ComponentStream.h"
#include "host/rtl/ComponentStreamTables.h"
#include "host/rtl/Strings.h"

namespace {
constexpr int MaxStreamCount = 65536;        // rows or columns a full-grid record may ask for
constexpr int MaxLineSize = 32767;           // a column width or row height
constexpr uint32_t MaxBitmapPixels = 64u << 20;

struct TParsedCell {
    size_t At = 0;    // where its records start and end in the stream's memory
    size_t End = 0;
    int Col = 0;
    int Row = 0;
    String Text;
    bool HasProp = false;
    bool HasGraphic = false;
    // A stream in memory keeps its cells' property records: they are read again as they are
    // applied, so that a sheet of many merged cells is not held twice. Other streams keep
    // them here.
    size_t PropsAt = 0;
    std::unique_ptr<TStreamRecord> Props;
    std::unique_ptr<TCellGraphic> Graphic;
    std::unique_ptr<TObject> Payload;   // the graphic's own object, decoded already
};

struct TParsedStream {
    int ColCount = 0;
    int RowCount = 0;
    bool FullGrid = false;
    std::vector<int> Widths;
    std::vector<int> Heights;
    // Read from memory: the plain cell records are checked in place and not kept; Cells holds
    // the others, in order, and the stream's bytes hold the rest.
    const uint8_t* Bytes = nullptr;
    size_t CellsAt = 0;
    size_t CellsEnd = 0;
    bool AnyCell = false;
    int FirstCol = 0;
    int FirstRow = 0;
    std::vector<TParsedCell> Cells;
};

int IntOf(const TStreamRecord& R, const String& Path, int Default) {
    const TStreamProperty* P = R.Find(Path);
    return P ? P->Value.Int : Default;
}

bool BoolOf(const TStreamRecord& R, const String& Path) {
    const TStreamProperty* P = R.Find(Path);
    return P && P->Value.Type == TStreamValueType::vaTrue;
}

String TextOf(const TStreamRecord& R, const String& Path) {
    const TStreamProperty* P = R.Find(Path);
    return P ? P->Value.Text : String();
}

int EnumOf(const TStreamRecord& R, const String& Path, const std::vector<String>& Names, int Default) {
    const TStreamProperty* P = R.Find(Path);
    return P ? IndexOfName(Names, P->Value.Text) : Default;
}

TColor ColorOf(const TStreamValue& V) {
    int32_t C = V.Int;
    if (V.Type == TStreamValueType::vaIdent) StreamIdentToColor(V.Text, C);
    return C;
}

std::vector<int> SizesOf(const String& Text, size_t Limit) {
    std::vector<int> Sizes;
    if (Text.empty()) return Sizes;
    size_t Start = 0;
    while (Start <= Text.size() && Sizes.size() < Limit) {
        const size_t Comma = Text.find(u',', Start);
        const String Item = Text.substr(Start, Comma == String::npos ? String::npos : Comma - Start);
        const int V = StrToInt(Item);   // EConvertError for an item that is not a decimal integer
        if (V < -1 || V > MaxLineSize) throw EReadError(u"Invalid property value");
        Sizes.push_back(V);
        if (Comma == String::npos) break;
        Start = Comma + 1;
    }
    return Sizes;
}

TStreamRecord NextRecord(TComponentStreamReader& Reader, const String& ClassName) {
    TStreamRecord R = Reader.ReadRecord();
    CheckStreamRecord(R, ClassName);
    return R;
}

// A BMP whose header asks for an absurd size is refused before it is decoded.
void CheckBitmapData(const std::vector<uint8_t>& Data) {
    if (Data.size() < 4 + 26 || Data[4] != 'B' || Data[5] != 'M') return;   // the bitmap decoder judges
    auto LE32 = [&](size_t At) {
        return int32_t(uint32_t(Data[At]) | uint32_t(Data[At + 1]) << 8 | uint32_t(Data[At + 2]) << 16 |
                       uint32_t(Data[At + 3]) << 24);
    };
    const int64_t W = std::abs(int64_t(LE32(4 + 18))), H = std::abs(int64_t(LE32(4 + 22)));
    if (W * H > int64_t(MaxBitmapPixels)) throw EReadError(u"Invalid property value");
}

std::unique_ptr<TObject> ReadPayload(TComponentStreamReader& Reader, TCellType Kind, bool Trusted) {
    switch (Kind) {
        case ctBitmap:
        case ctBitButton: {
            const TStreamRecord R = NextRecord(Reader, u"TGridBMPIO");
            auto B = std::make_unique<TBitmap>();
            if (const TStreamProperty* P = R.Find(u"Bitmap.Data")) {
                CheckBitmapData(P->Value.Bytes);
                TBytesStream S(P->Value.Bytes);
                B->ReadData(S);
            }
            return B;
        }
        case ctIcon: {
            const TStreamRecord R = NextRecord(Reader, u"TGridIconIO");
            auto I = std::make_unique<TIcon>();
            if (const TStreamProperty* P = R.Find(u"Icon.Data")) {
                TBytesStream S(P->Value.Bytes);
                I->ReadData(S);
            }
            return I;
        }
        case ctRadio: {
            const TStreamRecord R = NextRecord(Reader, u"TGridSLIO");
            auto L = std::make_unique<TStringList>();
            if (const TStreamProperty* P = R.Find(u"Strings.Strings"))
                for (const TStreamValue& V : P->Value.Items) L->Add(V.Text);
            return L;
        }
        case ctImages: {
            const TStreamRecord R = NextRecord(Reader, u"TGridSLIO");
            auto L = std::make_unique<TIntList>(0, 0);
            if (const TStreamProperty* P = R.Find(u"Strings.Strings"))
                for (const TStreamValue& V : P->Value.Items) L->Add(StrToInt(V.Text));
            return L;
        }
        case ctPicture: {
            const TStreamRecord R = NextRecord(Reader, u"TGridPicIO");
            auto Pic = std::make_unique<TPicture>();
            if (const TStreamProperty* P = R.Find(u"Picture.Data")) {
                if (P->Value.Bytes.size() > 12 && std::string(P->Value.Bytes.begin() + 1, P->Value.Bytes.begin() + 8) == "TBitmap")
                    CheckBitmapData(std::vector<uint8_t>(P->Value.Bytes.begin() + 8, P->Value.Bytes.end()));
                TBytesStream S(P->Value.Bytes);
                Pic->ReadData(S);
            }
            return Pic;
        }
        case ctFilePicture: {
            const TStreamRecord R = NextRecord(Reader, u"TGridFilePicIO");
            auto F = std::make_unique<TFilePicture>();
            const String Name = TextOf(R, u"Picture.Filename");
            // A name from outside is kept but never opened.
            if (Trusted && !Name.empty()) {
                try {
                    F->SetFilename(Name);
                } catch (const Exception&) {
                    F->SetUntrustedFilename(Name);
                }
            } else {
                F->SetUntrustedFilename(Name);
            }
            return F;
        }
        default:
            return nullptr;
    }
}

std::unique_ptr<TCellGraphic> GraphicOf(const TStreamRecord& R) {
    auto G = std::make_unique<TCellGraphic>();
    G->CellType = TCellType(EnumOf(R, u"CellGraphic.CellType", CellTypeNames(), ctNone));
    G->CellVAlign = TCellVAlign(EnumOf(R, u"CellGraphic.CellVAlign", CellVAlignNames(), vaTop));
    G->CellHAlign = TCellHAlign(EnumOf(R, u"CellGraphic.CellHAlign", CellHAlignNames(), haLeft));
    G->CellIndex = IntOf(R, u"CellGraphic.CellIndex", 0);
    G->CellTransparent = BoolOf(R, u"CellGraphic.CellTransparent");
    G->CellCreated = BoolOf(R, u"CellGraphic.CellCreated");
    G->CellBoolean = BoolOf(R, u"CellGraphic.CellBoolean");
    G->CellCheckBoxState =
        TCheckBoxState(EnumOf(R, u"CellGraphic.CellCheckBoxState", CheckBoxStateNames(), cbUnchecked));
    G->CellAngle = IntOf(R, u"CellGraphic.CellAngle", 0);
    if (const TStreamProperty* P = R.Find(u"CellGraphic.CellValue"))
        G->CellValue = P->Value.IsInteger() ? P->Value.Int : P->Value.Float;
    G->CellErrFrom = IntOf(R, u"CellGraphic.CellErrFrom", 0);
    G->CellErrLen = IntOf(R, u"CellGraphic.CellErrLen", 0);
    G->CellText = TextOf(R, u"CellGraphic.CellText");
    return G;
}

TParsedStream ParseStream(TStream& Stream, bool Trusted) {
    TComponentStreamReader Reader(Stream);
    TParsedStream P;
    const TStreamRecord Grid = NextRecord(Reader, u"TGridPropIO");
    P.ColCount = IntOf(Grid, u"ColCount", 0);
    P.RowCount = IntOf(Grid, u"RowCount", 0);
    P.FullGrid = BoolOf(Grid, u"FullGrid");
    if (P.FullGrid && (P.ColCount < 1 || P.RowCount < 1 || P.ColCount > MaxStreamCount || P.RowCount > MaxStreamCount))
        throw EReadError(u"Invalid property value");
    P.Widths = SizesOf(TextOf(Grid, u"ColWidths"), size_t(std::clamp(P.ColCount, 0, MaxStreamCount)));
    P.Heights = SizesOf(TextOf(Grid, u"RowHeights"), size_t(std::clamp(P.RowCount, 0, MaxStreamCount)));
    auto* Memory = dynamic_cast<TMemoryStream*>(&Stream);
    const bool InMemory = Memory != nullptr;
    auto ReadCell = [&] {
        TParsedCell C;
        C.At = size_t(Stream.Position());
        const TStreamRecord Cell = NextRecord(Reader, u"TGridCellIO");
        C.Col = IntOf(Cell, u"Col", 0) & 0xFFFF;
        C.Row = IntOf(Cell, u"Row", 0) & 0xFFFF;
        C.Text = TextOf(Cell, u"Cell");
        C.HasProp = BoolOf(Cell, u"HasProp");
        if (C.HasProp) {
            C.PropsAt = size_t(Stream.Position());
            TStreamRecord Props = NextRecord(Reader, u"TGridCellPropIO");
            C.HasGraphic = BoolOf(Props, u"HasGraphic");
            if (!InMemory) C.Props = std::make_unique<TStreamRecord>(std::move(Props));
            if (C.HasGraphic) {
                C.Graphic = GraphicOf(NextRecord(Reader, u"TGridGraphicIO"));
                C.Payload = ReadPayload(Reader, C.Graphic->CellType, Trusted);
            }
        }
        C.End = size_t(Stream.Position());
        if (!P.AnyCell) {
            P.AnyCell = true;
            P.FirstCol = C.Col;
            P.FirstRow = C.Row;
        }
        P.Cells.push_back(std::move(C));
    };
    if (!InMemory) {
        // At most one cell per 50 bytes: room for them up front instead of regrowing.
        P.Cells.reserve(size_t(std::clamp<int64_t>((Stream.Size() - Stream.Position()) / 50, 0, 1 << 22)));
        while (Stream.Position() < Stream.Size() - 1) ReadCell();
        return P;
    }
    P.Bytes = Memory->Memory();
    const size_t Size = size_t(Stream.Size());
    size_t At = P.CellsAt = size_t(Stream.Position());
    BinStreamCells::TCellRecord Plain;
    while (At + 1 < Size) {
        if (BinStreamCells::ReadCellRecord(P.Bytes, Size, At, Plain) && !Plain.HasProp) {
            if (!P.AnyCell) {
                P.AnyCell = true;
                P.FirstCol = Plain.Col;
                P.FirstRow = Plain.Row;
            }
            At = Plain.End;
            continue;
        }
        Stream.Seek(int64_t(At), soBeginning);
        ReadCell();
        At = P.Cells.back().End;
    }
    Stream.Seek(int64_t(At), soBeginning);
    P.CellsEnd = At;
    return P;
}

enum class TPropKey {
    IsBaseCell, CellSpanX, CellSpanY, Alignment, BorderColor, BorderWidth, BrushColor, BrushColorTo, BrushStyle,
    CellObject, FontColor, FontName, FontSize, FontStyle, Editor, GradientDirection, ReadOnly, VAlignment, WordWrap,
    NodeLevel, Control, Unknown
};

// The key of a property path. Records list their properties in the writer's order, which is
// this table's: the search goes on from where the last one was found.
TPropKey KeyOf(const String& Path, size_t& From) {
    static constexpr std::array<std::u16string_view, size_t(TPropKey::Unknown)> Paths = {
        u"CellProperties.IsBaseCell", u"CellProperties.CellSpanX", u"CellProperties.CellSpanY",
        u"CellProperties.Alignment", u"CellProperties.BorderColor", u"CellProperties.BorderWidth",
        u"CellProperties.BrushColor", u"CellProperties.BrushColorTo", u"CellProperties.BrushStyle",
        u"CellProperties.CellObject", u"CellProperties.FontColor", u"CellProperties.FontName",
        u"CellProperties.FontSize", u"CellProperties.FontStyle", u"CellProperties.Editor",
        u"CellProperties.GradientDirection", u"CellProperties.ReadOnly", u"CellProperties.VAlignment",
        u"CellProperties.WordWrap", u"CellProperties.NodeLevel", u"CellProperties.Control"};
    for (size_t k = 0; k < Paths.size(); ++k) {
        const size_t i = (From + k) % Paths.size();
        if (Paths[i] == std::u16string_view(Path)) {
            From = i + 1;
            return TPropKey(i);
        }
    }
    return TPropKey::Unknown;
}

// The record's properties over the target's: what the record leaves out keeps its value.
void ApplyProperties(TCellProperties* Target, const TStreamRecord& R) {
    size_t From = 0;
    for (const TStreamProperty& P : R.Properties) {
        const TStreamValue& V = P.Value;
        switch (KeyOf(P.Path, From)) {
            case TPropKey::IsBaseCell: Target->IsBaseCell = V.Type == TStreamValueType::vaTrue; break;
            case TPropKey::CellSpanX: Target->CellSpanX = V.Int; break;
            case TPropKey::CellSpanY: Target->CellSpanY = V.Int; break;
            case TPropKey::Alignment: Target->Alignment = TAlignment(IndexOfName(AlignmentNames(), V.Text)); break;
            case TPropKey::BorderColor: Target->BorderColor = ColorOf(V); break;
            case TPropKey::BorderWidth: Target->BorderWidth = V.Int; break;
            case TPropKey::BrushColor: Target->SetBrushColor(ColorOf(V)); break;
            case TPropKey::BrushColorTo: Target->SetBrushColorTo(ColorOf(V)); break;
            case TPropKey::BrushStyle: Target->BrushStyle = TBrushStyle(IndexOfName(BrushStyleNames(), V.Text)); break;
            case TPropKey::FontColor: Target->FontColor = ColorOf(V); break;
            case TPropKey::FontName: Target->FontName = V.Text; break;
            case TPropKey::FontSize: Target->FontSize = V.Int; break;
            case TPropKey::FontStyle: {
                TFontStyles S;
                for (const String& M : V.Members) S.Include(TFontStyle(IndexOfName(FontStyleNames(), M)));
                Target->FontStyle = S;
                break;
            }
            case TPropKey::Editor: Target->Editor = TEditorType(IndexOfName(EditorTypeNames(), V.Text)); break;
            case TPropKey::GradientDirection:
                Target->GradientDirection = TCellGradientDirection(IndexOfName(GradientDirectionNames(), V.Text));
                break;
            case TPropKey::ReadOnly: Target->ReadOnly = V.Type == TStreamValueType::vaTrue; break;
            case TPropKey::VAlignment: Target->SetVAlignment(TVAlignment(IndexOfName(VAlignmentNames(), V.Text))); break;
            case TPropKey::WordWrap: Target->SetWordWrap(V.Type == TStreamValueType::vaTrue); break;
            case TPropKey::NodeLevel: Target->NodeLevel = V.Int; break;
            // CellObject is a number only the writing process can read, and Control names a control
            // of some form: neither is taken from a stream.
            case TPropKey::CellObject:
            case TPropKey::Control:
            case TPropKey::Unknown: break;
        }
    }
    Target->NodeLevel = std::max(0, Target->NodeLevel);
}

// A merge encoding that would put the cell's area (or its base) outside the grid is taken as no
// merge at all, so that no operation ever reaches a cell that is not there.
void CheckMergeEncoding(TCellProperties* P, int c, int r, int Cols, int Rows) {
    bool Sound;
    if (P->CellSpanX == -1 && P->CellSpanY == -1) Sound = P->IsBaseCell;
    else if (P->IsBaseCell)
        Sound = P->CellSpanX >= 0 && P->CellSpanY >= 0 && c + int64_t(P->CellSpanX) < Cols &&
                r + int64_t(P->CellSpanY) < Rows;
    else
        Sound = P->CellSpanX >= 0 && P->CellSpanY >= 0 && P->CellSpanX <= c && P->CellSpanY <= r &&
                (P->CellSpanX > 0 || P->CellSpanY > 0);
    if (Sound) return;
    P->IsBaseCell = true;
    P->CellSpanX = -1;
    P->CellSpanY = -1;
}
}  // namespace

void TKivStringGrid::LoadAtPointFromBinStream(TPoint Point, TStream& Stream) {
    TParsedStream P;
    try {
        P = ParseStream(Stream, BinStreamTrusted);
    } catch (const EKivGridError&) {
        throw;
    } catch (const Exception& E) {
        throw EKivGridError(E.Message());
    } catch (const std::bad_alloc&) {
        throw EKivGridError(u"Stream read error");
    }

    BeginUpdate();
    BeginGridUpdate();
    try {
        if (P.FullGrid) {
            Clear();
            SetRowCount(P.RowCount);
            SetColCount(P.ColCount);
            for (size_t c = 0; c < P.Widths.size() && int(c) < ColCount(); ++c) SetColWidths(int(c), P.Widths[c]);
            for (size_t r = 0; r < P.Heights.size() && int(r) < RowCount(); ++r) SetRowHeights(int(r), P.Heights[r]);
        }
        int oc = 0, orow = 0;
        if (!P.FullGrid && P.AnyCell) {
            oc = P.FirstCol;
            orow = P.FirstRow;
        }
        int LastRow = -1, LastProgress = -1;
        // The grid cell of a stream cell, and the progress of reaching its row; false when the
        // cell lies outside the grid, which is never enlarged for a stream.
        auto Place = [&](int StreamCol, int StreamRow, int& c, int& r) {
            c = Point.X + StreamCol - oc;
            r = Point.Y + StreamRow - orow;
            if (c < 0 || r < 0 || c >= TotalColCount() || r >= RowCount()) return false;
            if (r != LastRow) {
                LastRow = r;
                const int Progress = int(std::nearbyint(double(r) / std::max(1, RowCount()) * 100));
                if (Progress != LastProgress) {
                    LastProgress = Progress;
                    if (OnFileProgress) OnFileProgress(this, int16_t(Progress));
                }
            }
            return true;
        };
        auto ApplyCell = [&](TParsedCell& C) {
            int c, r;
            if (!Place(C.Col, C.Row, c, r)) return;
            SetGridCells(c, r, C.Text);
            if (!C.HasProp) return;
            TCellProperties* Target = CellProperties(c, r);
            if (C.Props) {
                ApplyProperties(Target, *C.Props);
            } else {
                Stream.Seek(int64_t(C.PropsAt), soBeginning);
                TComponentStreamReader Again(Stream);
                ApplyProperties(Target, Again.ReadRecord());
            }
            CheckMergeEncoding(Target, c, r, TotalColCount(), RowCount());
            Target->OwnerCol = c;
            Target->OwnerRow = r;
            if (!C.HasGraphic) return;
            TCellGraphic* G = CreateCellGraphic(c, r);
            G->Assign(C.Graphic.get());
            switch (G->CellType) {
                case ctIcon:
                    G->SetCellIcon(C.Payload.release());
                    break;
                case ctImages:
                    if (auto* L = dynamic_cast<TIntList*>(C.Payload.get())) {
                        auto* Own = new TIntList(c, r);
                        for (int V : L->Items()) Own->Add(V);
                        G->SetCellBitmap(Own);
                    }
                    G->CellCreated = true;
                    break;
                case ctBitmap:
                case ctBitButton:
                case ctRadio:
                case ctPicture:
                case ctFilePicture:
                    G->SetCellBitmap(C.Payload.release());
                    // The object was made for this cell: the graphic owns it.
                    G->CellCreated = true;
                    break;
                case ctCheckBox:
                case ctDataCheckBox:
                case ctRadioButton:
                    // A balloon's texts do not travel: the cell holds no balloon.
                    if (G->CellAngle == 1) G->CellAngle = 0;
                    break;
                case ctBalloon:
                case ctInterface:
                    // Their objects do not travel: the record stays, holding nothing.
                    break;
                default:
                    break;
            }
        };
        if (P.Bytes) {
            // The plain records again, now known to be sound: each text goes straight into its cell.
            size_t Next = 0;
            BinStreamCells::TCellRecord Plain;
            for (size_t At = P.CellsAt; At < P.CellsEnd;) {
                if (Next < P.Cells.size() && P.Cells[Next].At == At) {
                    At = P.Cells[Next].End;
                    ApplyCell(P.Cells[Next++]);
                    continue;
                }
                BinStreamCells::ReadCellRecord(P.Bytes, P.CellsEnd, At, Plain);
                At = Plain.End;
                int c, r;
                if (!Place(Plain.Col, Plain.Row, c, r)) continue;
                FillCellText(c, r, Plain.TextUnits, [&](char16_t* To) { BinStreamCells::DecodeCellText(Plain, To); });
            }
            Stream.Seek(int64_t(P.CellsEnd), soBeginning);
        } else {
            for (TParsedCell& C : P.Cells) ApplyCell(C);
        }
    } catch (const Exception& E) {
        EndGridUpdate();
        EndUpdate();
        throw EKivGridError(E.Message());
    } catch (...) {
        EndGridUpdate();
        EndUpdate();
        throw;
    }
    EndGridUpdate();
    EndUpdate();
}
