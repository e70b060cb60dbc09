// The colour palette.
#include "xlsAdapter/qarnUXlsPalette.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"

#include <algorithm>
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"

QARN_RECORD_CLASS_TYPE(TPaletteRecord)

namespace {
const TRecordClassRegistration Registrations[] = {{{recid::Palette}, &CreateRecord<TPaletteRecord>}};

constexpr int StandardCount = 56;

// The standard colours as #RRGGBB.
constexpr uint32_t StandardRGB[StandardCount] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

}  // namespace

uint32_t StandardPaletteColor(int index) {
    if (index < 0 || index >= StandardCount)
        throw Exception(ErrPropertyIndexRange, {index, u"Palette index", 0, StandardCount - 1});
    const uint32_t RGB = StandardRGB[index];
    return ((RGB >> 16) & 0xFF) | (RGB & 0xFF00) | ((RGB & 0xFF) << 16);
}

TPaletteRecord::TPaletteRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(2);
}

std::unique_ptr<TPaletteRecord> TPaletteRecord::CreateStandard() {
    std::vector<uint8_t> B(2 + 4 * StandardCount, 0);
    SetWord(B.data(), 0, StandardCount);
    for (int I = 0; I < StandardCount; ++I) SetCardinal(B.data(), 2 + 4 * I, StandardPaletteColor(I));
    return NewRecordFromBytes<TPaletteRecord>(0x0092, B);
}

int TPaletteRecord::Count() const {
    return std::min<int>(ReadWord(0), (DataSize() - 2) / 4);
}

uint32_t TPaletteRecord::GetColor(int index) const {
    if (index < 0 || index >= Count())
        throw Exception(ErrPropertyIndexRange, {index, u"Palette Color Index", 0, Count() - 1});
    return ReadCardinal(2 + 4 * index);
}

void TPaletteRecord::SetColor(int index, uint32_t Value) {
    if (index < 0 || index >= Count()) throw Exception(ErrTooManyEntries, {index, Count() - 1});
    WriteCardinal(2 + 4 * index, Value & 0x00FFFFFF);
}
