// OLE drag and drop inside the program: the drop target registry, the block data object with its
// formats and media, and the modal drag driven by the mouse and keys as the desktop delivers them.
#include <cstring>
#include "host/win/OleDragDrop.h"
#include "tests/host/win/WindowTestUtil.h"
#include "tests/support/InputSim.h"

using namespace TestSupport;
using namespace WinTests;

namespace {

// A target that records the calls and answers with a fixed effect.
class TRecordingTarget final : public IDropTarget, public TOleObject {
public:
    explicit TRecordingTarget(DWORD Answer) : FAnswer(Answer) {}
    HRESULT QueryInterface(const IID& Iid, void** Object) override {
        if (Iid == IID_IUnknown || Iid == IID_IDropTarget) {
            *Object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT DragEnter(IDataObject* Data, DWORD Keys, POINTL P, DWORD* Effect) override {
        Calls.push_back("enter");
        LastKeys = Keys;
        Last = P;
        FORMATETC F;
        F.cfFormat = CF_UNICODETEXT;
        STGMEDIUM M;
        if (Data->GetData(&F, &M) == S_OK) {
            Text = static_cast<const char16_t*>(GlobalLock(M.hGlobal));
            GlobalUnlock(M.hGlobal);
            ReleaseStgMedium(&M);
        }
        *Effect &= FAnswer;
        return S_OK;
    }
    HRESULT DragOver(DWORD Keys, POINTL P, DWORD* Effect) override {
        Calls.push_back("over");
        LastKeys = Keys;
        Last = P;
        *Effect &= FAnswer;
        return S_OK;
    }
    HRESULT DragLeave() override {
        Calls.push_back("leave");
        return S_OK;
    }
    HRESULT Drop(IDataObject*, DWORD Keys, POINTL P, DWORD* Effect) override {
        Calls.push_back("drop");
        LastKeys = Keys;
        Last = P;
        *Effect &= FAnswer;
        if (*Effect & DROPEFFECT_MOVE) *Effect = DROPEFFECT_MOVE;   // a move when it may
        return S_OK;
    }
    std::vector<std::string> Calls;
    DWORD LastKeys = 0;
    POINTL Last;
    String Text;

private:
    DWORD FAnswer;
};

class TPlainSource final : public IDropSource, public TOleObject {
public:
    HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }
    HRESULT QueryContinueDrag(BOOL Escape, DWORD Keys) override {
        if (Escape) return DRAGDROP_S_CANCEL;
        return (Keys & DWORD(MK_LBUTTON)) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(DWORD Effect) override {
        Feedback.push_back(Effect);
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
    std::vector<DWORD> Feedback;
};

class OleDragDrop : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        RegisterRecorder();
        Top = MakeTopLevel(100, 100, 300, 200);
        Left = MakeChild(Top, 10, 10, 100, 100);
        Right = MakeChild(Top, 150, 10, 100, 100);
        ShowWindow(Top, SW_SHOW);
        PumpUntilIdle();
    }
    HWND Top = nullptr, Left = nullptr, Right = nullptr;
};

}  // namespace

TEST_F(OleDragDrop, RegistryFindsTheTargetOfAWindowOrItsParent) {
    auto* T = new TRecordingTarget(DROPEFFECT_COPY);
    EXPECT_EQ(RegisterDragDrop(Top, T), S_OK);
    EXPECT_EQ(RegisterDragDrop(Top, T), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(RegisterDragDrop(reinterpret_cast<HWND>(uintptr_t(0x7777)), T), DRAGDROP_E_INVALIDHWND);
    EXPECT_EQ(DropTargetOfWindow(Left), T);
    EXPECT_EQ(RevokeDragDrop(Top), S_OK);
    EXPECT_EQ(RevokeDragDrop(Top), DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(DropTargetOfWindow(Left), nullptr);
    T->Release();
}

TEST_F(OleDragDrop, BlockDataObjectOffersItsFormatsAndTextWithoutLoss) {
    IDataObject* D = CreateBlockDataObject();
    const String Text = u"Ærø – 東京 🍣";
    SetBlockText(D, CF_UNICODETEXT, Text);
    SetBlockFiles(D, {u"/tmp/a b.txt", u"/tmp/ç.xls"});
    IEnumFORMATETC* E = nullptr;
    ASSERT_EQ(D->EnumFormatEtc(DATADIR_GET, &E), S_OK);
    FORMATETC F[4];
    ULONG Got = 0;
    EXPECT_EQ(E->Next(4, F, &Got), S_FALSE);
    ASSERT_EQ(Got, 2u);
    EXPECT_EQ(F[0].cfFormat, CF_UNICODETEXT);
    EXPECT_EQ(F[1].cfFormat, CF_HDROP);
    E->Release();
    EXPECT_EQ(D->EnumFormatEtc(DATADIR_SET, &E), E_NOTIMPL);

    FORMATETC Want;
    Want.cfFormat = CF_UNICODETEXT;
    STGMEDIUM M;
    ASSERT_EQ(D->GetData(&Want, &M), S_OK);
    EXPECT_EQ(String(static_cast<const char16_t*>(GlobalLock(M.hGlobal))), Text);
    GlobalUnlock(M.hGlobal);
    ReleaseStgMedium(&M);
    EXPECT_EQ(M.hGlobal, nullptr);
    // The 8-bit text format answers too; a thumbnail or a stream does not.
    Want.cfFormat = CF_TEXT;
    EXPECT_EQ(D->QueryGetData(&Want), S_OK);
    Want.dwAspect = DVASPECT_THUMBNAIL;
    EXPECT_EQ(D->QueryGetData(&Want), DV_E_FORMATETC);
    Want.dwAspect = DVASPECT_CONTENT;
    Want.tymed = TYMED_ISTREAM;
    EXPECT_EQ(D->QueryGetData(&Want), DV_E_TYMED);
    D->Release();
}

TEST_F(OleDragDrop, DragFromOneWindowToAnotherDropsWithTheTargetsEffect) {
    auto* L = new TRecordingTarget(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    auto* R = new TRecordingTarget(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    ASSERT_EQ(RegisterDragDrop(Left, L), S_OK);
    ASSERT_EQ(RegisterDragDrop(Right, R), S_OK);
    IDataObject* D = CreateBlockDataObject();
    SetBlockText(D, CF_UNICODETEXT, u"dragged");
    auto* S = new TPlainSource();
    // The press happened; the moves and the release wait in the queue for the drag's own loop.
    MouseDown(Left, {20, 20});
    MouseMove(Left, {30, 20}, 0, false);
    MouseMove(Right, {40, 50}, 0, false);
    MouseUp(Right, {40, 50}, TMouseButtonKind::Left, 0, false);
    DWORD Effect = 0xFF;
    EXPECT_EQ(DoDragDrop(D, S, DROPEFFECT_COPY | DROPEFFECT_MOVE, &Effect), DRAGDROP_S_DROP);
    EXPECT_EQ(Effect, DROPEFFECT_MOVE);
    EXPECT_EQ(L->Calls.front(), "enter");
    EXPECT_EQ(L->Calls.back(), "leave");
    EXPECT_EQ(R->Calls.front(), "enter");
    EXPECT_EQ(R->Calls.back(), "drop");
    EXPECT_EQ(StringToUtf8(R->Text), "dragged");
    POINT Expect{40, 50};
    ClientToScreen(Right, &Expect);
    EXPECT_EQ(R->Last.x, Expect.X);
    EXPECT_EQ(R->Last.y, Expect.Y);
    EXPECT_EQ(S->Feedback.back(), DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_FALSE(IsDragging());
    RevokeDragDrop(Left);
    RevokeDragDrop(Right);
    L->Release();
    R->Release();
    D->Release();
    S->Release();
}

TEST_F(OleDragDrop, ReleasedWhereNothingTakesItOrEscapedDropsNothing) {
    auto* R = new TRecordingTarget(DROPEFFECT_NONE);
    ASSERT_EQ(RegisterDragDrop(Right, R), S_OK);
    IDataObject* D = CreateBlockDataObject();
    SetBlockText(D, CF_UNICODETEXT, u"x");
    auto* S = new TPlainSource();
    MouseDown(Left, {20, 20});
    MouseMove(Right, {40, 50}, 0, false);
    MouseUp(Right, {40, 50}, TMouseButtonKind::Left, 0, false);
    DWORD Effect = 0xFF;
    EXPECT_EQ(DoDragDrop(D, S, DROPEFFECT_COPY, &Effect), DRAGDROP_S_DROP);
    EXPECT_EQ(Effect, DROPEFFECT_NONE);
    EXPECT_EQ(R->Calls.back(), "leave");
    EXPECT_EQ(S->Feedback.back(), DROPEFFECT_NONE);

    // Escape cancels.
    MouseDown(Left, {20, 20});
    MouseMove(Left, {25, 20}, 0, false);
    KeyDown(VK_ESCAPE, 0, String(), false);
    EXPECT_EQ(DoDragDrop(D, S, DROPEFFECT_COPY, &Effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(Effect, DROPEFFECT_NONE);
    KeyUp(VK_ESCAPE);
    MouseUp(Left, {20, 20});
    RevokeDragDrop(Right);
    R->Release();
    D->Release();
    S->Release();
}
