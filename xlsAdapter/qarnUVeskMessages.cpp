#include "xlsAdapter/qarnUVeskMessages.h"

#include <dlfcn.h>
#include <cmath>
#include <charconv>
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateParse.h"
#include "host/rtl/FileUtils.h"

String ColumnToLetters(int Col) {
    if (Col < 1) return String();
    if (Col > 26) return ColumnToLetters((Col - 1) / 26) + static_cast<Char>(65 + (Col - 1) % 26);
    return String(1, static_cast<Char>(Col + 64));
}

String UpperCaseUnicode(const String& Text) { return WideUpperCase(Text); }

void InitNamedRange(TXlsNamedRange& Range) {
    Range.Name.clear();
    Range.RangeFormula.clear();
    Range.OptionFlags = 0;
    Range.NameSheetIndex = 0;
}

TXlsCellRange OffsetRange(const TXlsCellRange& Range, int dRow, int dCol) {
    TXlsCellRange R = Range;
    R.Top += dRow;
    R.Bottom += dRow;
    R.Left += dCol;
    R.Right += dCol;
    return R;
}

String VariantToText(const Variant& Value) { return VarToStr(Value); }

// ---------------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------------
namespace {

bool IsDelimiter(Char C) { return C == u'\\' || C == u'/'; }

// The folder of the shared object or program that holds this code.
String EngineModuleFolder() {
    Dl_info Info{};
    if (dladdr(reinterpret_cast<void*>(&SearchFileOnPath), &Info) == 0 || Info.dli_fname == nullptr) return String();
    return ExtractFilePath(ExpandFileName(Utf8ToString(Info.dli_fname)));
}

[[noreturn]] void RaiseNotFound(const String& Name) { throw Exception(SVeskFileNotFound, {Name}); }

}  // namespace

bool IsRootedPath(const String& FileName) {
    if (FileName.empty()) return false;
    if (IsDelimiter(FileName[0])) return true;
    return FileName.size() >= 2 && FileName[1] == u':' &&
           ((FileName[0] >= u'A' && FileName[0] <= u'Z') || (FileName[0] >= u'a' && FileName[0] <= u'z'));
}

String SearchFileOnPath(const String& Path, const String& FileName) {
    if (IsRootedPath(FileName)) {
        if (FileExists(FileName)) return FileName;
        RaiseNotFound(FileName);
    }
    if (!Trim(Path).empty()) {
        String Candidate = IncludeTrailingPathDelimiter(Path) + FileName;
        if (FileExists(Candidate)) return Candidate;
        RaiseNotFound(Candidate);
    }
    for (const String& Folder : {ExtractFilePath(ParamStr(0)), EngineModuleFolder()}) {
        if (Folder.empty()) continue;
        String Candidate = Folder + FileName;
        if (FileExists(Candidate)) return Candidate;
    }
    RaiseNotFound(FileName);
}

// ---------------------------------------------------------------------------------------------
// Cached locale records
// ---------------------------------------------------------------------------------------------
namespace {

TFormatSettings UnbuiltRecord() {
    TFormatSettings S;
    S.DecimalSeparator = 0;
    return S;
}

TFormatSettings GDefaultSettings = UnbuiltRecord();
TFormatSettings GInvariantSettings = UnbuiltRecord();

}  // namespace

TFormatSettings& DefaultFormatSettings() {
    if (GDefaultSettings.DecimalSeparator == 0) GDefaultSettings = FormatSettings;
    return GDefaultSettings;
}

TFormatSettings& InvariantFormatSettings() {
    if (GInvariantSettings.DecimalSeparator == 0) GInvariantSettings = TFormatSettings::EnglishUS();
    return GInvariantSettings;
}

void EnsureAmPm(TFormatSettings& Settings) {
    if (Settings.TimeAMString.empty()) Settings.TimeAMString = u"AM";
    if (Settings.TimePMString.empty()) Settings.TimePMString = u"PM";
}

// ---------------------------------------------------------------------------------------------
// Text helpers
// ---------------------------------------------------------------------------------------------
bool TryValNumber(const String& Text, Extended& Value) {
    // The number reader: optional leading blanks, sign, digits with one ".", exponent.
    size_t I = 0;
    const size_t N = Text.size();
    while (I < N && Text[I] == u' ') ++I;
    std::string Ascii;
    if (I < N && (Text[I] == u'+' || Text[I] == u'-')) {
        if (Text[I] == u'-') Ascii += '-';
        ++I;
    }
    bool Digits = false;
    auto TakeDigits = [&] {
        bool Any = false;
        while (I < N && Text[I] >= u'0' && Text[I] <= u'9') {
            Ascii += static_cast<char>(Text[I++]);
            Any = true;
        }
        return Any;
    };
    Digits = TakeDigits();
    if (I < N && Text[I] == u'.') {
        Ascii += '.';
        ++I;
        Digits = TakeDigits() || Digits;
    }
    if (!Digits) return false;
    if (I < N && (Text[I] == u'e' || Text[I] == u'E')) {
        Ascii += 'e';
        ++I;
        if (I < N && (Text[I] == u'+' || Text[I] == u'-')) Ascii += static_cast<char>(Text[I++]);
        if (!TakeDigits()) return false;
    }
    if (I != N) return false;
    double D = 0;
    auto [Ptr, Ec] = std::from_chars(Ascii.data(), Ascii.data() + Ascii.size(), D);
    if (Ec != std::errc() || Ptr != Ascii.data() + Ascii.size()) return false;
    Value = D;
    return true;
}

bool MatchesAt(const String& Sub, const String& S, int Pos) {
    if (Pos < 1) return false;
    const size_t Start = static_cast<size_t>(Pos - 1);
    if (Start + Sub.size() > S.size()) return false;
    return S.compare(Start, Sub.size(), Sub) == 0;
}

String ReplaceOutsideQuotes(const String& Text, const String& Old, const String& New) {
    if (Old.empty()) return Text;
    const String UText = UpperCaseUnicode(Text);
    const String UOld = UpperCaseUnicode(Old);
    String Result;
    Result.reserve(Text.size() + 100);
    bool InQuotes = false;
    size_t I = 0;
    while (I < Text.size()) {
        if (Text[I] == u'"') InQuotes = !InQuotes;
        if (!InQuotes && MatchesAt(UOld, UText, static_cast<int>(I) + 1)) {
            Result += New;
            I += Old.size();
        } else {
            Result += Text[I];
            ++I;
        }
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------
// Dates
// ---------------------------------------------------------------------------------------------
namespace {

bool IsPlainNonNegativeInteger(const String& Piece) {
    if (Piece.empty()) return false;
    for (Char C : Piece)
        if (C < u'0' || C > u'9') return false;
    return true;
}

}  // namespace

bool IsRealDate(const String& Text, double Value) {
    if (std::trunc(Value) != 0) return true;
    String Rest = Text + u".";
    for (int Cut = 1; Cut <= 3; ++Cut) {
        const int Dot = Pos(u".", Rest);
        if (Dot == 0) return Cut == 2;   // no dot left at the second cut: a time such as 10:30
        const String Piece = Copy(Rest, 1, Dot - 1);
        if (!IsPlainNonNegativeInteger(Piece)) return true;
        Rest = Copy(Rest, Dot + 1, Length(Rest));
    }
    return false;
}

bool TryTextToDateTime(const String& Text, double& Value, String& Format, const TFormatSettings* Settings,
                       const String& TimeFormat, const String& DateFormat, bool& HasTime, bool& HasDate) {
    Format.clear();
    HasTime = false;
    HasDate = false;
    const TFormatSettings& FS = Settings ? *Settings : DefaultFormatSettings();
    const String DateFmt = DateFormat.empty() ? FS.ShortDateFormat : DateFormat;
    const String TimeFmt =
        ReplaceOutsideQuotes(TimeFormat.empty() ? FS.ShortTimeFormat : TimeFormat, u"AMPM", u"AM/PM");

    TDateTime Parsed = 0;
    if (!TryVarDateFromStr(Text, Parsed, FS)) return false;
    if (!IsRealDate(Text, Parsed)) return false;

    const bool DateChars = Pos(u".", Text) > 0 || Pos(u"/", Text) > 0 || Pos(u"-", Text) > 0 ||
                           Pos(String(1, FS.DateSeparator), Text) > 0;
    HasDate = DateChars && std::trunc(Parsed) > 0;
    HasTime = Pos(u":", Text) > 0 || Pos(String(1, FS.TimeSeparator), Text) > 0;
    if (!HasDate && !HasTime) return false;

    Value = DateTimeToSerial(Parsed, false);
    if (HasDate) Format = DateFmt;
    if (HasTime) Format += (HasDate ? u" " : u"") + TimeFmt;
    return true;
}

namespace {
// 1 January 0001 and 1 January 10000: the runtime's dates lie between.
constexpr double MinDateTime = -693593;
constexpr double MaxDateTime = 2958466;
}  // namespace

bool SerialToDateTime(double Serial, bool Is1904, TDateTime& Value) {
    if (Is1904) {
        Value = Serial + 1462;
        return true;
    }
    const double Whole = std::floor(Serial);
    if (Whole == 60) return false;
    Value = (Whole >= 1 && Whole < 60) ? Serial + 1 : Serial;
    return true;
}

double DateTimeToSerial(TDateTime Value, bool Is1904) {
    if (Is1904) return Value - 1462;
    const double Whole = std::floor(Value);
    return (Whole >= 1 && Whole < 61) ? Value - 1 : Value;
}

String FormatDateTimeSafe(const String& Format, bool Is1904, const TFormatSettings& Settings, double Value) {
    try {
        TDateTime DT = 0;
        if (!std::isfinite(Value) || !SerialToDateTime(Value, Is1904, DT)) return u"##";
        if (DT < MinDateTime || DT >= MaxDateTime) return u"##";
        return FormatDateTime(Format, DT, Settings);
    } catch (const std::exception&) {
        return u"##";
    }
}

String FormatDateTimeDefault(const String& Format, bool Is1904, double Value) {
    return FormatDateTimeSafe(Format, Is1904, FormatSettings, Value);
}
