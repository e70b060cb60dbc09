// Settings files from outside: INI files (both INI classes: the one kept in memory and the one
// that reads the file at every call) and data-link files (.udl, down to the connection string's
// parameters). The first byte chooses (even: INI, odd: data link); the rest is the file. A value
// written to an INI file must read back, after the file is written and read again. Refusals must be
// the runtime's exceptions; time and memory must stay in proportion to the file.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include "host/rtl/Classes.h"
#include "host/rtl/IniFiles.h"
#include "host/vcl/data/DataError.h"
#include "host/vcl/data/DataLink.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void ReadEverything(TCustomIniFile& Ini) {
    TStringList Sections, Values;
    Ini.ReadSections(&Sections);
    for (int I = 0; I < Sections.Count() && I < 64; ++I) {
        const String Section = Sections.Strings(I);
        Ini.ReadSectionValues(Section, &Values);
        for (int K = 0; K < Values.Count() && K < 16; ++K) {
            const String Key = Values.Names(K);
            (void)Ini.ReadInteger(Section, Key, 0);
            (void)Ini.ReadFloat(Section, Key, 0);
            (void)Ini.ReadBool(Section, Key, false);
            (void)Ini.ReadDateTime(Section, Key, 0);
        }
    }
}

void Ini(const FuzzSupport::TInputFile& File) {
    {
        TMemIniFile Ini(File.Name());
        ReadEverything(Ini);
        Ini.WriteString(u"fuzz", u"written", u"a value");
        Ini.UpdateFile();
    }
    TMemIniFile Again(File.Name());
    if (Again.ReadString(u"fuzz", u"written", String()) != u"a value") std::abort();
    TIniFile Direct(File.Name());
    ReadEverything(Direct);
    Direct.EraseSection(u"fuzz");
}

void DataLink(const FuzzSupport::TInputFile& File) {
    try {
        (void)Data::ReadDataLinkFile(File.Name());
        (void)Data::ResolveConnectionString(u"File Name=" + File.Name() + u";Mode=Read");
    } catch (const EOleException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    if (Data[0] & 1) {
        DataLink(FuzzSupport::TInputFile(Data + 1, Size - 1, ".udl"));
    } else {
        try {
            Ini(FuzzSupport::TInputFile(Data + 1, Size - 1, ".ini"));
        } catch (const Exception&) {
        }
    }
    return 0;
}
