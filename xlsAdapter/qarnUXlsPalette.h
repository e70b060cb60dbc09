#pragma once
// The colour palette: the PALETTE record of a workbook and the 56 standard colours. Colours are
// host colour values 0x00BBGGRR (red in the low byte, as the record stores them).
#include <cstdint>
#include <memory>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

// Colour of entry index (0 to 55) of the standard palette; fails outside with "The index "%d"
// of the property "%s" is not in the range %d-%d" naming "Palette index".
uint32_t StandardPaletteColor(int index);

// PALETTE (0x0092): entry count (u16), then 4 bytes per colour: red, green, blue, 0.
class TPaletteRecord : public TBaseRecord {
public:
    // Fails below 2 data bytes.
    TPaletteRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    // A record of the 56 standard colours.
    static std::unique_ptr<TPaletteRecord> CreateStandard();

    // The entries the record holds: its count, or fewer when its data ends earlier.
    int Count() const;
    // Fails outside 0..Count-1 with the range message naming "Palette Color Index".
    uint32_t GetColor(int index) const;
    // Fails outside 0..Count-1 with "Too many entries for this kind of record (%d out of a
    // maximum of %d)". The fourth byte is stored as 0.
    void SetColor(int index, uint32_t Value);
};
