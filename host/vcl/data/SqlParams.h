#pragma once
// Named parameters in SQL text. ":name" outside string literals, quoted names and comments marks a
// parameter; "::" (a type cast) is left alone. The text handed to a database has a "?" in place of
// each parameter, so values are always bound, never pasted into the statement.
#include <vector>
#include "host/rtl/System.h"

namespace Data {

struct TParsedSql {
    String Text;                 // the statement with each ":name" replaced by "?"
    std::vector<String> Names;   // distinct parameter names in order of first appearance
    std::vector<int> Slots;      // for each "?" of Text in order, the index of its name in Names
};

// Names compare without regard to letter case; a name used twice binds the same value twice.
TParsedSql ParseSqlParameters(const String& Sql);

}  // namespace Data
