#pragma once
// The published properties a style can name: for each class of the library (and the class library's
// controls and fonts) its properties with their type names and kinds, how a value text is applied
// to one, and which object a class-typed property leads to. Styles walk paths such as
// "Font.Color" through these tables.
#include <functional>
#include <optional>
#include <vector>
#include "host/rtl/Classes.h"

enum class TWendoPropKind : uint8_t {
    pkOrdinal,   // integers, enumerations and Booleans (as their ordinal), colours
    pkFloat,
    pkString,
    pkSet,       // set notation: "[fsBold,fsItalic]"
    pkClass,     // an object property: a path leads through it; pictures take their stream bytes
};

struct TWendoStyleProp {
    String Name;
    String TypeName;
    TWendoPropKind Kind;
    // False for published properties that steer what the control does rather than how it looks
    // (a label's jump target and mode): a style never sets them.
    bool Look = true;
    // Simple kinds: applies the value text (already converted by kind, see WendoApplyPropText).
    std::function<void(TObject*, const String&)> SetText;
    // Class kind: the property's object.
    std::function<TObject*(TObject*)> Object;
    // Simple kinds: the value as text (ordinals and sets as their integer, strings unchanged).
    std::function<String(TObject*)> GetText;
    // The declared default of an ordinal property; none: always stored.
    std::optional<int> Default;
};

// The published property Name (ignoring case) of O's class or an ancestor's; nil when none.
const TWendoStyleProp* WendoFindPublishedProp(TObject* O, const String& Name);
// The simple (not class-typed) published properties of O, its ancestors' first, each name once.
std::vector<const TWendoStyleProp*> WendoPublishedSimpleProps(TObject* O);
// The class names of O from its own class upward, ending at TControl for a control and at
// TObject for anything else.
std::vector<String> WendoClassChain(TObject* O);
// Applies a value text to a simple property by its kind: ordinals read as integers (0 when the text
// is not a number), colours (type name TColor) by name or number, floats as numbers (0 otherwise),
// strings unchanged, sets in set notation. False when the text cannot be applied (an unknown colour
// name or set member).
bool WendoApplyPropText(TObject* O, const TWendoStyleProp& P, const String& Text);
