#pragma once
// The cell record of the binary grid stream ("TGridCellIO": Col, Row, the text, HasProp), which
// a stream holds once per cell, encoded and decoded in one pass over memory. The bytes are those
// of the general component-stream writer; the decoder takes only the record in the exact form
// that writer gives, with its text in a form it can decode exactly, and leaves every other form
// to the general reader.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace BinStreamCells {

// Appends the record of the cell (Col and Row as the 16-bit fields carry them).
void AppendCellRecord(std::vector<uint8_t>& Out, int Col, int Row, std::u16string_view Text, bool HasProp);

// The bytes AppendCellRecord takes for the cell: exact for an ASCII text, at least as many
// otherwise.
size_t CellRecordBound(int Col, int Row, std::u16string_view Text);

struct TCellRecord {
    int Col = 0;
    int Row = 0;
    bool HasProp = false;
    size_t End = 0;            // offset just past the record
    // The text as it lies in the bytes.
    enum TTextForm : uint8_t { tfAscii, tfUtf8, tfUtf16 } Form = tfAscii;
    const uint8_t* Text = nullptr;
    size_t TextBytes = 0;
    size_t TextUnits = 0;      // UTF-16 units the text decodes to
};

// Reads the record at At of Data[0 .. Size); false when the bytes there are not the record in
// the form above (the general reader then judges them).
bool ReadCellRecord(const uint8_t* Data, size_t Size, size_t At, TCellRecord& Record);

// Writes the record's TextUnits units of text to To.
void DecodeCellText(const TCellRecord& Record, char16_t* To);

}  // namespace BinStreamCells
