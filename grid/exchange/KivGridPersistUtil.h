#pragma once
// Helpers shared by the grid's settings persistence: settings files read with a bound on their
// size, strict lists of integers, and the store of column sizes and positions.
#include <memory>
#include <vector>
#include "host/rtl/IniFiles.h"
#include "host/rtl/Registry.h"

class TColumnSize;

namespace KivGridPersist {

// Settings files are small: anything larger is refused before it is read.
constexpr int64_t MaxSettingsFileSize = 1 << 20;

// Raises EKivGridError when FileName exists and is larger than MaxSettingsFileSize.
void CheckSettingsFileSize(const String& FileName);

// The comma-separated parts of S (an empty text gives no parts).
std::vector<String> SplitList(const String& S, Char Sep = u',');

// A strict decimal integer: EConvertError for anything else.
int StrictInt(const String& S);

// The integers of ColumnSize's store: an INI file (Key, section Section) or the registry (key
// Key\Section under the current user). Stored values that are present but damaged raise
// EConvertError; nothing is written back unless Commit is called.
class TColumnStore {
public:
    TColumnStore(const TColumnSize* CS, bool ForWriting);
    ~TColumnStore();
    bool Has(const String& Name);
    // The stored integer, or Default when absent.
    int Read(const String& Name, int Default);
    void Write(const String& Name, int Value);
    void Commit();

private:
    std::unique_ptr<TMemIniFile> FIni;
    std::unique_ptr<TRegistry> FReg;
    String FSection;
    bool FOpen = false;
};

}  // namespace KivGridPersist
