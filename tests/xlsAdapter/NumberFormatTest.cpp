// Number formats: tables of (value, format, locale) with the text and colour a spreadsheet shows.
// Doubtful texts were checked against a real spreadsheet program. Day serials follow the file
// format's own 1900 calendar (serial 1 is 1 January 1900, serial 60 is 29 February 1900).
#include <gtest/gtest.h>
#include <vector>
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"

namespace {

// Decimal point, "/" dates, English names.
const TFormatSettings& English() {
    static const TFormatSettings S = TFormatSettings::EnglishUS();
    return S;
}

// Decimal comma, "." dates, German names.
const TFormatSettings& German() {
    static const TFormatSettings S = [] {
        TFormatSettings R = TFormatSettings::EnglishUS();
        R.DecimalSeparator = u',';
        R.ThousandSeparator = u'.';
        R.DateSeparator = u'.';
        R.TimeSeparator = u':';
        R.ShortDateFormat = u"dd.MM.yyyy";
        R.LongDateFormat = u"dddd, d. MMMM yyyy";
        R.ShortTimeFormat = u"HH:mm";
        R.LongTimeFormat = u"HH:mm:ss";
        R.TimeAMString = U("vorm.");
        R.TimePMString = U("nachm.");
        const char* Short[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
        const char* Long[12] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        const char* ShortDays[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
        const char* LongDays[7] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
        for (int I = 0; I < 12; ++I) R.ShortMonthNames[I] = U(Short[I]), R.LongMonthNames[I] = U(Long[I]);
        for (int I = 0; I < 7; ++I) R.ShortDayNames[I] = U(ShortDays[I]), R.LongDayNames[I] = U(LongDays[I]);
        return R;
    }();
    return S;
}

constexpr int32_t Unchanged = -1;
constexpr int32_t Red = 0x0000FF, Blue = 0xFF0000, Green = 0x008000;
const std::string Hashes = "###################";

struct TCase {
    Variant Value;
    const char* Format;
    const char* Expected;
    int32_t Colour = Unchanged;
    bool Is1904 = false;
};

// Renders every case with Locale as the process-wide and the engine's default record.
class NumberFormatTable : public ::testing::Test {
protected:
    void SetUp() override {
        FSaved = FormatSettings;
        FSavedDefault = DefaultFormatSettings();
    }
    void TearDown() override {
        FormatSettings = FSaved;
        DefaultFormatSettings() = FSavedDefault;
    }

    void Check(const TFormatSettings& Locale, const std::vector<TCase>& Cases) {
        FormatSettings = Locale;
        DefaultFormatSettings() = Locale;
        for (const TCase& C : Cases) {
            SCOPED_TRACE("format [" + std::string(C.Format) + "] value " + StringToUtf8(VarToStr(C.Value)));
            int32_t Colour = Unchanged;
            const String Text = FormatCellValue(C.Value, U(C.Format), C.Is1904, Colour, &Locale);
            EXPECT_EQ(StringToUtf8(Text), std::string(C.Expected));
            EXPECT_EQ(Colour, C.Colour);
        }
    }

private:
    TFormatSettings FSaved, FSavedDefault;
};

Variant T(const char* Utf8) { return Variant(U(Utf8)); }

TEST_F(NumberFormatTable, General) {
    Check(English(), {
        {1.5, "General", "1.5"},
        {-1234.5678, "General", "-1234.5678"},
        {1234567.891, "General", "1234567.891"},
        {0.1, "General", "0.1"},
        {1e20, "General", "1E+20"},
        {1e-10, "General", "1E-10"},
        {123456789012345678.0, "General", "1.23456789012346E+17"},
        {1e15, "General", "1000000000000000"},
        {1e-9, "General", "0.000000001"},
        {0.1234567890123456, "General", "0.123456789012346"},
        {1e300, "General", "1E+300"},
        {1e16, "General", "1E+16"},
        {120.0, "General", "120"},
        {-0.5, "General", "-0.5"},
        {-2.5e-10, "General", "-2.5E-10"},
        {-5.0, "General;-General", "-5"},
        {-5.0, "[Red]General", "-5", Red},
        {Variant(42), "general", "42"},
        {5.0, "@", "5"},
        {1.5, "", "1.5"},
    });
}

TEST_F(NumberFormatTable, DigitsAndDecimals) {
    Check(English(), {
        {1.5, "0.00", "1.50"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.05, "0.0", "0.1"},
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {12345.6789, "0", "12346"},
        {123.0, "0000", "0123"},
        {7.0, "000.0", "007.0"},
        {0.333, "0.0#", "0.33"},
        {0.3, "0.0#", "0.3"},
        {0.0, "0.0#", "0.0"},
        {1.0, "0.#", "1"},
        {0.5, "#.##", ".5"},
        {0.0, "#.##", ""},
        {10.0, "#", "10"},
        {0.0, "#", ""},
        {12.5, ".00", "12.50"},
        {0.5, ".00", ".50"},
        {1.5, "0.0?", "1.5 "},
        {1.5, "??.??", " 1.5 "},
        {1e20, "0", "100000000000000000000"},
        {1e-20, "0.00", "0.00"},
        {123456.0, "00", "123456"},
        {12.0, "0.", "12"},
        {1234.0, "#0#0", "1234"},
        {5.0, "#0#0", "05"},
        {-0.004, "0.00", "0.00"},
    });
}

TEST_F(NumberFormatTable, ThousandsScalingAndPercent) {
    Check(English(), {
        {1234.5678, "#,##0.00", "1,234.57"},
        {-1234.5678, "#,##0.00", "-1,234.57"},
        {1234567.0, "#,###", "1,234,567"},
        {12.0, "0,000,000", "0,000,012"},
        {12.0, "?,??0", "   12"},
        {1234.0, "?,??0", "1,234"},
        {12.0, "000,000", "000,012"},
        {999.0, "#,##0", "999"},
        {1000.0, "#,##0", "1,000"},
        {999.995, "#,##0.00", "1,000.00"},
        {-0.004, "#,##0.00", "0.00"},
        {0.0, "#,##0", "0"},
        {0.0, "#,###", ""},
        {0.25, "#,###.00", ".25"},
        {1234.5, "#,##0.", "1,235"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        {1e15, "#,##0", "1,000,000,000,000,000"},
        {1234567.0, "#,##0,", "1,235"},
        {1234567.0, "0.0,,", "1.2"},
        {12345.678, "#,##0.000,", "12.346"},
        {25.0, "0.0,", "0.0"},
        {0.125, "0.0%", "12.5%"},
        {0.5, "0%", "50%"},
        {0.0001, "0.00%", "0.01%"},
        {0.5, "0.0 %", "50.0 %"},
    });
}

TEST_F(NumberFormatTable, Scientific) {
    Check(English(), {
        {12345.0, "0.00E+00", "1.23E+04"},
        {-12345.0, "0.00E+00", "-1.23E+04"},
        {12345.0, "##0.0E+0", "12.3E+3"},
        {123456.0, "##0.0E+0", "123.5E+3"},
        {12345.0, "#0.0E+0", "1.2E+4"},
        {0.000012345, "0.00E-00", "1.23E-05"},
        {0.5, "0.0E-0", "5.0E-1"},
        {0.0, "0.00E+00", "0.00E+00"},
        {99999.0, "0.0E+0", "1.0E+5"},
        {0.00009999, "0.00E+00", "1.00E-04"},
        {1e300, "0.00E+00", "1.00E+300"},
        {1e-20, "0.00E+00", "1.00E-20"},
    });
}

TEST_F(NumberFormatTable, Fractions) {
    Check(English(), {
        {1.5, "# ?/?", "1 1/2"},
        {0.75, "# ?\?/??", "  3/4 "},
        {2.0, "# ?/?", "2    "},
        {0.0, "# ?/?", "0    "},
        {0.0, "0 ?/?", "0    "},
        {0.5, "?/8", "4/8"},
        {0.3333, "# ?/?", " 1/3"},
        {1.5, "?/?", "3/2"},
        {0.9999, "# ?/?", "1    "},
        {0.75, "# ?/4", " 3/4"},
        {2.3, "# ?/10", "2 3/10"},
        {3.14159, "# ??\?/???", "3  16/113"},
        {-1.5, "# ?/?", "-1 1/2"},
        {-0.5, "# ?/?", "- 1/2"},
    });
}

TEST_F(NumberFormatTable, TextValuesAndTextSections) {
    Check(English(), {
        {T("abc"), "0.00", "abc"},
        {T("a;b[c]@"), "General", "a;b[c]@"},
        {T("abc"), "0;-0;0", "abc"},
        {T("abc"), "\"@\"", "@"},
        {T("abc"), "\"Name: \"@", "Name: abc"},
        {T("abc"), "[Blue]General", "abc", Blue},
        {T("abc"), "[Blue]0.00", "abc"},
        {T("hi"), "0.0;-0.0;\"Zero\";\"Text: \"@", "Text: hi"},
        {T("x"), "0;-0;;@", "x"},
        {T("abc"), "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", " abc "},
        {T("abc"), "[Red]@", "abc", Red},
        {Variant(true), "0.00", "TRUE"},
        {Variant(false), "\"x\"", "FALSE"},
    });
}

TEST_F(NumberFormatTable, LiteralsQuotesEscapesSpacesAndFills) {
    Check(English(), {
        {-5.0, "$0", "-$5"},
        {-5.0, "\"Total \"0", "-Total 5"},
        {-5.0, "(0)", "-(5)"},
        {-5.0, "\"text\"", "text"},
        {3.0, "0 kg", "3"},   // an unquoted letter makes the format unreadable
        {3.0, "0\" kg\"", "3 kg"},
        {3.0, "0 \"m\"", "3 m"},
        {1.5, "0.00 \"EUR\"", "1.50 EUR"},
        {42.0, "\"Q\"0", "Q42"},
        {5.0, "0 €", "5 €"},
        {123456789.0, "000-00-0000", "123-45-6789"},
        {5551234567.0, "(000) 000-0000", "(555) 123-4567"},
        {1.25, "\"$\"#,##0.00", "$1.25"},
        {-1234.5, "$#,##0.00", "-$1,234.50"},
        {5.0, "\\$0", "$5"},
        {5.0, "0\\%", "5%"},
        {5.0, "0_)", "5 "},
        {5.0, "0_);(0)", "5 "},
        {-5.0, "0_);(0)", "(5)"},
        {1234.5, "* #,##0.00", "1,234.50"},
        {1234.5, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", " 1,235 "},
        {0.0, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", " - "},
    });
}

TEST_F(NumberFormatTable, ColoursAndConditions) {
    Check(English(), {
        {5.0, "[Red]0.00", "5.00", Red},
        {5.0, "[RED]0.00", "5.00", Red},
        {5.0, "[Green]0", "5", Green},
        {5.0, "[Blue]0;[Red]-0", "5", Blue},
        {-5.0, "[Blue]0;[Red]-0", "-5", Red},
        {-5.0, "0;[Red]0", "5", Red},
        {-1234.5, "#,##0.00_);[Red](#,##0.00)", "(1,234.50)", Red},
        {5.0, "[Color10]0", "5"},
        {5.0, "[>100]\"big\";\"small\"", "small"},
        {500.0, "[>100]\"big\";\"small\"", "big"},
        {-5.0, "[<0]0;0", "5"},
        {0.0, "0;0;\"zero\"", "zero"},
        {10.0, "[=10]\"ten\";0", "ten"},
        {7.0, "[<10]\"low\";[>20]\"high\";0", "low"},
        {15.0, "[<10]\"low\";[>20]\"high\";0", "15"},
        {25.0, "[<10]\"low\";[>20]\"high\";0", "high"},
        {1.5, "0.00;;", "1.50"},
        {-1.5, "0.00;;", ""},
        {0.0, "0.00;;", ""},
        {-5.0, "#,##0;-#,##0", "-5"},
        {5.0, "0.0;-0.0;\"Zero\";\"Text: \"@", "5.0"},
        // Zero with two sections that differ takes the first one; a third section is zero's own.
        {0.0, "0;(0)", "0"},
        {-3.0, "0;(0)", "(3)"},
        {0.0, "0.0;\"neg\"", "0.0"},
        {-2.0, "0.0;\"neg\"", "neg"},
        {0.0, "0.0;\"neg\";\"nil\"", "nil"},
    });
}

// Formats with a condition in one of their first sections are kept apart from the compiled ones:
// each is shown the same on its first use and on every later one.
TEST_F(NumberFormatTable, ConditionsInTheFirstSectionsOnEveryUse) {
    const std::vector<TCase> Cases = {
        {0.0, "[=0]\"none\";0", "none"},
        {3.0, "[=0]\"none\";0", "3"},
        {2.0, "[>1]0.0;0", "2.0"},
        {0.25, "[>1]0.0;0", "0"},
        {-3.0, "[>1]0.0;0", "-3"},
        {-5.0, "[Red][<0]0.00;0.00", "5.00", Red},
        {5.0, "[Red][<0]0.00;0.00", "5.00"},
        {150.0, "[Blue][>=100]0;[Red][<0]0;0.0", "150", Blue},
        {-2.0, "[Blue][>=100]0;[Red][<0]0;0.0", "2", Red},
        {7.0, "[Blue][>=100]0;[Red][<0]0;0.0", "7.0"},
    };
    for (int Use = 1; Use <= 3; ++Use) {
        SCOPED_TRACE("use " + std::to_string(Use));
        Check(English(), Cases);
    }
}

TEST_F(NumberFormatTable, Dates) {
    Check(English(), {
        {45000.0, "dd/mm/yyyy", "15/03/2023"},
        {45000.75, "yyyy-mm-dd hh:mm", "2023-03-15 18:00"},
        {45000.0, "ddd d mmm yy", "Wed 15 Mar 23"},
        {45000.0, "mmmm", "March"},
        {45000.0, "m/d/yy", "3/15/23"},
        {36896.0, "d/m/yy", "5/1/01"},
        {36896.0, "yyyy/mm/dd", "2001/01/05"},
        {36896.9, "dd/mm/yyyy", "05/01/2001"},
        {2958465.0, "dd/mm/yyyy", "31/12/9999"},
        {2958466.0, "dd/mm/yyyy", "##"},
        {45000.0, "mm/dd", "03/15"},
        {40000.0, "mmmmm", "J"},
        {45000.0, "d-mmm-yy", "15-Mar-23"},
        {45000.0, "yyyy\"年\"m\"月\"d\"日\"", "2023年3月15日"},
        {61.0, "dddd dd mmm yyyy", "Thursday 01 Mar 1900"},
        {45000.0, "[$-F800]dddd, mmmm dd, yyyy", "Wednesday, March 15, 2023"},
        {0.5, "[$-F400]h:mm:ss AM/PM", "12:00:00 PM"},
        {-1.0, "dd/mm/yyyy", Hashes.c_str()},
        {Variant::FromDateTime(-1.0), "0.00", Hashes.c_str()},
    });
}

TEST_F(NumberFormatTable, DaySerialsOfThe1900Calendar) {
    Check(English(), {
        {1.0, "dd/mm/yyyy", "01/01/1900"},
        {1.0, "dddd", "Sunday"},
        {32.0, "mmmm d", "February 1"},
        {59.0, "d mmm yyyy", "28 Feb 1900"},
        {60.0, "dd/mm/yyyy", "29/02/1900"},
        {60.0, "ddd", "Wed"},
        {60.5, "d mmmm yy h:mm", "29 February 00 12:00"},
        {0.0, "dd/mm/yyyy", "00/01/1900"},
        {0.0, "dddd d mmm", "Saturday 0 Jan"},
        {0.25, "h:mm", "6:00"},
    });
}

TEST_F(NumberFormatTable, TimesAndAmPm) {
    Check(English(), {
        {0.75, "h:mm AM/PM", "6:00 PM"},
        {0.75, "h:mmAM/PM", "6:00PM"},
        {0.0, "h AM/PM", "12 AM"},
        {0.5, "h AM/PM", "12 PM"},
        {0.75, "h:mm am/pm", "6:00 PM"},
        {0.75, "h:mm a/p", "6:00 p"},
        {0.75, "AM/PM hh:mm", "PM 06:00"},
        {0.05, "hh:mm AM/PM", "01:12 AM"},
        {0.0035, "mm:ss", "05:02"},
        {0.00351, "mm:ss.0", "05:03.3"},
        {0.43749, "h:mm:ss", "10:29:59"},
        {0.4374999, "h:mm", "10:29"},
        {0.5, "hh:mm:ss", "12:00:00"},
        {45000.123456, "hh:mm:ss.000", "02:57:46.598"},
        {0.999999999, "h:mm:ss", "23:59:59"},
        {45000.5, "dd/mm/yyyy h:mm:ss AM/PM", "15/03/2023 12:00:00 PM"},
    });
}

TEST_F(NumberFormatTable, ElapsedTimes) {
    Check(English(), {
        {1.5, "[h]:mm:ss", "36:00:00"},
        {1.5, "[h]", "36"},
        {0.1, "[mm]", "144"},
        {0.1, "[ss]", "8640"},
        {100.25, "[h]:mm", "2406:00"},
        {0.02, "[h]:mm", "0:28"},
        {0.99999, "[h]:mm:ss", "23:59:59"},
        {-1.5, "[h]:mm", "-36:00"},
    });
}

TEST_F(NumberFormatTable, The1904DateSystem) {
    Check(English(), {
        {1.0, "dd/mm/yyyy", "02/01/1904", Unchanged, true},
        {1.5, "dd/mm/yyyy h:mm", "02/01/1904 12:00", Unchanged, true},
        {0.0, "dd/mm/yyyy", "01/01/1904", Unchanged, true},
        {43538.0, "dd/mm/yyyy", "15/03/2023", Unchanged, true},
        {60.0, "dd/mm/yyyy", "01/03/1904", Unchanged, true},
    });
}

TEST_F(NumberFormatTable, NegativeZeroAndExtremes) {
    Check(English(), {
        {-0.001, "0.00", "0.00"},
        {-0.4, "0", "0"},
        {-0.0, "0.0", "0.0"},
        {-0.4, "0;0", "0"},
        {1.5e-300, "General", "1.5E-300"},
        {-1e300, "#,##0.0E+00", "-1.0E+300"},
        {1e-300, "0.000", "0.000"},
    });
}

TEST_F(NumberFormatTable, CurrencyAndLocaleTags) {
    Check(English(), {
        {1234.0, "[$€-2]#,##0", "€1,234"},
        {1.5, "#,##0.00 [$€-407]", "1.50 €"},
        {1.5, "[$USD] 0.00", "USD 1.50"},
        {45000.0, "[$-409]mmmm", "March"},
    });
}

TEST_F(NumberFormatTable, DecimalCommaLocale) {
    Check(German(), {
        {1234.5678, "#,##0.00", "1.234,57"},
        {-1234.5678, "#,##0.00", "-1.234,57"},
        {0.125, "0.0%", "12,5%"},
        {1.5, "# ?/?", "1 1/2"},
        {12345.0, "0.00E+00", "1,23E+04"},
        {1234567.0, "#,##0,", "1.235"},
        {1.5, "General", "1,5"},
        {1e20, "General", "1E+20"},
        {45000.0, "dd/mm/yyyy", "15.03.2023"},
        {45000.75, "hh:mm", "18:00"},
        {45000.0, "ddd d mmm yy", "Mi 15 Mär 23"},
        {45000.0, "dd.mm.yyyy", "15.03.2023"},
        {0.75, "h:mm AM/PM", "6:00 nachm."},
        {1.5, "0.00 \"EUR\"", "1,50 EUR"},
        {1234.5, "#,##0.00 [$€-407]", "1.234,50 €"},
        {1.5, "[h]:mm:ss", "36:00:00"},
        {0.00351, "mm:ss.0", "05:03,3"},
        {0.00351, "mm:ss,0", "05:03,3"},   // the built-in format 47 as this locale writes it
        {60.0, "d. mmmm yyyy", "29. Februar 1900"},
    });
}

}  // namespace
