#pragma once
// Rich text as the rich edit control keeps it (a text and one character format per character)
// and its RTF form: a reader that refuses damaged input instead of guessing, and a writer whose
// output is plain 7-bit RTF any reader takes.
#include <string>
#include <vector>
#include "host/win/WinDef.h"

namespace RichText {

enum TScript : uint8_t { scNone, scSubscript, scSuperscript };

struct TFormat {
    String Face = u"Tahoma";
    int Height = 160;            // twips (8 points)
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false, Protected = false;
    int Offset = 0;              // twips, positive raises
    TScript Script = scNone;
    bool AutoColor = true;
    COLORREF Color = 0;
    bool AutoBack = true;
    COLORREF Back = 0xFFFFFF;
    bool operator==(const TFormat&) const = default;
};

enum TParaAlign : uint8_t { paLeft, paRight, paCenter, paJustify };
// A paragraph's bullet or number; numbered kinds count through consecutive paragraphs of the
// same kind, style and start (the values are the platform's PFN_ and PFNS_ values shifted).
enum TNumbering : uint8_t { pnNone, pnBullet, pnDecimal, pnLowerLetter, pnUpperLetter, pnLowerRoman, pnUpperRoman };
enum TNumberStyle : uint8_t { nsParen, nsParens, nsPeriod, nsPlain };   // "1)", "(1)", "1.", "1"
// Numbers start and count within 1 .. MaxNumber.
constexpr int MaxNumber = 32767;

// A paragraph's layout, in twips. The first line starts StartIndent from the left; the other
// lines Offset further (a negative Offset hangs the first line out to the left of them).
struct TParaFormat {
    TParaAlign Align = paLeft;
    int StartIndent = 0;
    int Offset = 0;
    int RightIndent = 0;
    TNumbering Numbering = pnNone;
    TNumberStyle NumberStyle = nsParen;
    int NumberingStart = 1;   // the number of the first paragraph of a numbered run
    bool operator==(const TParaFormat&) const = default;
};

// Indents beyond 22 inches (as far as word processors go) are cut to it.
constexpr int MaxIndent = 31680;

// Text with paragraphs ended by CR, a format for each character (same size as Text) and one for
// each paragraph (one more than the CRs in Text).
struct TDocument {
    String Text;
    std::vector<TFormat> Formats;
    std::vector<TParaFormat> Paras;
};

// Limits of what the reader takes: bigger or deeper input is refused.
constexpr size_t MaxRtfBytes = 16u << 20;
constexpr int MaxGroupDepth = 256;

// Reads RTF. False (Out untouched, Error saying why) when the input is not RTF ("{\rtf" first),
// its groups do not balance, it nests too deeply, a control word or number is malformed or out
// of range, a hex escape is broken, or it is larger than MaxRtfBytes. Characters start from
// Default; destinations the control does not show (font and colour tables aside, which are
// read) are skipped.
bool ReadRtf(const std::string& Bytes, const TFormat& Default, TDocument& Out, String& Error);
// The RTF of Text (CR ends paragraphs) with its formats: 7-bit output, characters of the ANSI code
// page (1252) as \'hh, others as \uN with a "?" for readers without Unicode. Paras gives the
// paragraphs' formats (missing ones are plain).
std::string WriteRtf(const String& Text, const std::vector<TFormat>& Formats,
                     const std::vector<TParaFormat>& Paras = {});
// The number of paragraphs of a text: one more than its CRs.
size_t ParagraphCount(const String& Text);
// What each paragraph starts with: the bullet (U+2022), its number in its kind and style ("3)",
// "(c)", "iv.", "IV"), or nothing. A numbered paragraph counts on from the one before it when
// that has the same numbering, style and start; otherwise it starts its run at its start.
std::vector<String> ParagraphLabels(const std::vector<TParaFormat>& Paras);

// The ANSI code page (1252) both ways; characters it lacks become "?".
std::string ToAnsi(const String& S);
String FromAnsi(const std::string& S);

}  // namespace RichText
