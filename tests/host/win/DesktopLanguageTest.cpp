// The texts the platform supplies follow the desktop's language: a message box without a caption
// is captioned "Erro" on a Portuguese desktop, and the desktop's own message box labels its
// buttons in that language; English where no translation exists. The caller's texts never change.
#include <string>
#include <vector>
#include "host/platform/PlatformTesting.h"
#include "tests/host/win/WindowTestUtil.h"

using namespace WinTests;

namespace {

class DesktopLanguage : public TestSupport::HostTest {
protected:
    void TearDown() override {
        Platform::SetDesktopLanguage(String());
        Platform::SetDialogResponder(nullptr);
        HostTest::TearDown();
    }
};

TEST_F(DesktopLanguage, AMessageBoxWithoutCaptionIsCaptionedInTheDesktopsLanguage) {
    struct TCase { const char16_t* Locale; const char16_t* Caption; };
    const TCase Cases[] = {
        {u"pt_PT", u"Erro"}, {u"pt_BR", u"Erro"}, {u"pt", u"Erro"},
        {u"en_US", u"Error"}, {u"de_DE", u"Error"}, {u"C", u"Error"},   // no translation: English
    };
    std::vector<String> Captions;
    Platform::SetDialogResponder([&Captions](const Platform::TDialogRequest& R) {
        Captions.push_back(R.Caption);
        return int(Platform::daOk);
    });
    for (const TCase& C : Cases) {
        Captions.clear();
        Platform::SetDesktopLanguage(C.Locale);
        EXPECT_EQ(MessageBoxW(nullptr, u"Texto", nullptr, MB_OK), IDOK);
        EXPECT_EQ(MessageBoxW(nullptr, u"Texto", u"Confirmação", MB_OK), IDOK);
        ASSERT_EQ(Captions.size(), 2u);
        EXPECT_EQ(Captions[0], C.Caption) << StringToUtf8(C.Locale);
        EXPECT_EQ(Captions[1], u"Confirmação");   // the program's own caption as it gave it
    }
}

TEST_F(DesktopLanguage, OwnTextsWithoutATranslationStayEnglish) {
    Platform::SetDesktopLanguage(u"pt_PT");
    EXPECT_EQ(Platform::DesktopText(u"Save As"), u"Guardar como");
    EXPECT_EQ(Platform::DesktopText(u"'12a' is not a valid integer value"), u"'12a' is not a valid integer value");
    Platform::SetDesktopLanguage(u"fr_FR");
    EXPECT_EQ(Platform::DesktopText(u"Save As"), u"Save As");
}

// The button texts of the desktop's message box while it is open; answered with No.
std::vector<String> ButtonsOfARealYesNoBox() {
    static std::vector<String> Buttons;
    Buttons.clear();
    const UINT_PTR Timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR Id, DWORD) {
        std::vector<String> Shown;
        for (const auto& C : Platform::ShownDialogControls())
            if (C.Kind == u"button") Shown.push_back(C.Text);
        if (Shown.empty()) return;
        KillTimer(nullptr, Id);
        Buttons = Shown;
        Platform::PressMessageBoxButton(Platform::daNo);
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"Tem a certeza?", u"Confirmação", MB_YESNO | MB_ICONQUESTION), IDNO);
    KillTimer(nullptr, Timer);
    return Buttons;
}

TEST_F(DesktopLanguage, TheDesktopsMessageBoxLabelsItsButtonsInTheDesktopsLanguage) {
    Platform::SetDialogResponder(nullptr);
    Platform::SetDesktopLanguage(u"pt_PT");
    EXPECT_EQ(ButtonsOfARealYesNoBox(), (std::vector<String>{u"&Sim", u"&Não"}));
    Platform::SetDesktopLanguage(u"en_GB");
    EXPECT_EQ(ButtonsOfARealYesNoBox(), (std::vector<String>{u"&Yes", u"&No"}));
}

}  // namespace
