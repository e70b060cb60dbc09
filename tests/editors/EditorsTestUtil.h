#pragma once
// Helpers of the edit controls' tests: typed edits on a shown form, key steps, the selection.
#include <functional>
#include <vector>
#include "editors/KivEdit.h"
#include "host/rtl/FormatSettings.h"
#include "host/win/HostWindows.h"
#include "tests/host/vcl/VclTestUtil.h"

namespace EditorsTests {

using TStep = std::function<void()>;
inline TStep Type(const char* Text) {
    return [T = Utf8ToString(Text)] { TestSupport::TypeText(T); };
}
inline TStep Key(WORD Vk, unsigned Modifiers = 0) {
    return [Vk, Modifiers] { TestSupport::PressKey(Vk, Modifiers); };
}

inline std::pair<int, int> Selection(HWND Edit) {
    DWORD Start = 0, End = 0;
    SendMessageW(Edit, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return {int(Start), int(End)};
}

// Every test starts with the English (United States) separators: "." for decimals, "," for thousands.
class EditorsTest : public VclTests::VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        FSaved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
    }
    void TearDown() override {
        VclTest::TearDown();
        FormatSettings = FSaved;
    }
    void UseSeparators(Char Decimal, Char Thousands) {
        FormatSettings.DecimalSeparator = Decimal;
        FormatSettings.ThousandSeparator = Thousands;
    }
    // An edit of the given class on a shown form, focused.
    template <class T>
    T* Place(TForm* Form, int X, int Y, int W = 200) {
        auto* E = new T(Form);
        E->SetBounds(X, Y, W, 25);
        E->SetParent(Form);
        return E;
    }
    TForm* ShownForm(int W = 420, int H = 160) {
        TForm* F = MakeForm(W, H);
        F->Show();
        TestSupport::PumpUntilIdle();
        return F;
    }
    TFormatSettings FSaved;
};

inline std::string U8(const String& S) { return StringToUtf8(S); }

}  // namespace EditorsTests
