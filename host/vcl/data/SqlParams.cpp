#include "host/vcl/data/SqlParams.h"

#include <unordered_map>
#include "host/rtl/Strings.h"

namespace Data {

namespace {

bool IsNameChar(Char C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_' || C >= 0x80;
}

// Copies a quoted run ('...' or "...") starting at I; a doubled quote stays inside it.
size_t SkipQuoted(const String& Sql, size_t I, String& Out) {
    const Char Close = Sql[I];
    Out += Sql[I++];
    while (I < Sql.size()) {
        const Char C = Sql[I++];
        Out += C;
        if (C == Close) {
            if (I < Sql.size() && Sql[I] == Close) { Out += Sql[I++]; continue; }
            break;
        }
    }
    return I;
}

}  // namespace

TParsedSql ParseSqlParameters(const String& Sql) {
    TParsedSql R;
    R.Text.reserve(Sql.size());
    // Names as they compare without letter case, for statements of thousands of parameters.
    std::unordered_map<String, int> Known;
    size_t I = 0;
    const size_t N = Sql.size();
    while (I < N) {
        const Char C = Sql[I];
        if (C == u'\'' || C == u'"') {
            I = SkipQuoted(Sql, I, R.Text);
        } else if (C == u'-' && I + 1 < N && Sql[I + 1] == u'-') {
            const size_t End = Sql.find_first_of(u"\r\n", I);
            const size_t Stop = End == String::npos ? N : End;
            R.Text.append(Sql, I, Stop - I);
            I = Stop;
        } else if (C == u'/' && I + 1 < N && Sql[I + 1] == u'*') {
            const size_t End = Sql.find(u"*/", I + 2);
            const size_t Stop = End == String::npos ? N : End + 2;
            R.Text.append(Sql, I, Stop - I);
            I = Stop;
        } else if (C == u':' && I + 1 < N && Sql[I + 1] == u':') {
            R.Text += u"::";
            I += 2;
        } else if (C == u':' && I + 1 < N && IsNameChar(Sql[I + 1])) {
            size_t End = I + 1;
            while (End < N && IsNameChar(Sql[End])) ++End;
            const String Name = Sql.substr(I + 1, End - I - 1);
            const auto [Found, Added] = Known.try_emplace(AnsiUpperCase(Name), static_cast<int>(R.Names.size()));
            if (Added) R.Names.push_back(Name);
            R.Slots.push_back(Found->second);
            R.Text += u'?';
            I = End;
        } else {
            R.Text += C;
            ++I;
        }
    }
    return R;
}

}  // namespace Data
