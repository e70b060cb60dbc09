// Drag and drop of edit text: the source's data object and format enumerator, the drop target
// base, and typed edits dragging text within themselves and to each other with the mouse.
#include <cstring>
#include "editors/KivEddd.h"
#include "host/platform/PlatformClipboard.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;
using namespace KivEddd;

namespace {

class TRecordingDropTarget final : public TKEDropTarget {
public:
    std::vector<std::string> Calls;
    std::vector<std::string> Names;

protected:
    void DropText(TPoint, const String& S) override { Calls.push_back("text " + StringToUtf8(S)); }
    void DropFiles(TPoint, TStringList* Files) override {
        Calls.push_back("files");
        for (int I = 0; I < Files->Count(); ++I) Names.push_back(StringToUtf8(Files->Strings(I)));
    }
};

class KivEdddTest : public EditorsTest {
protected:
    // Two typed edits that drag and take text.
    void MakeEdits() {
        TForm* F = ShownForm();
        A = Place<TKivEdit>(F, 10, 10, 200);
        B = Place<TKivEdit>(F, 10, 60, 200);
        for (TKivEdit* E : {A, B}) {
            E->SetOleDropSource(true);
            E->SetOleDropTarget(true);
        }
        PumpUntilIdle();
    }
    // A point in the middle of character Index of an edit.
    static POINT At(TKivEdit* E, int Index) {
        const TPoint P = E->PosFromChar(Index);
        return {P.X + 2, P.Y + 6};
    }
    // Presses inside the selection of From at character I, then moves to character J of To and
    // releases there: the drag runs inside the first move.
    void Drag(TKivEdit* From, int I, TKivEdit* To, int J, unsigned Modifiers = 0) {
        MouseDown(From->Handle(), At(From, I), TMouseButtonKind::Left, Modifiers);
        POINT Near = At(From, I);
        Near.X += 8;   // past the drag threshold: the drag starts here
        MouseMove(From->Handle(), Near, Modifiers | 0, false);
        MouseMove(To->Handle(), At(To, J), Modifiers, false);
        MouseUp(To->Handle(), At(To, J), TMouseButtonKind::Left, Modifiers, false);
        PumpUntilIdle();
    }
    void Select(TKivEdit* E, int Start, int End) {
        E->SetFocus();
        PumpUntilIdle();
        SendMessageW(E->Handle(), EM_SETSEL, WPARAM(Start), End);
    }
    TKivEdit* A = nullptr;
    TKivEdit* B = nullptr;
};

}  // namespace

TEST_F(KivEdddTest, SourceFormatEnumeratorStepsThroughTextUnicodeAndRichText) {
    auto* D = new TSourceDataObject(u"abc", u"");
    IEnumFORMATETC* E = nullptr;
    ASSERT_EQ(D->EnumFormatEtc(DATADIR_GET, &E), S_OK);
    FORMATETC F[3];
    ULONG Got = 0;
    EXPECT_EQ(E->Next(3, F, &Got), S_OK);
    EXPECT_EQ(Got, 3u);
    EXPECT_EQ(F[0].cfFormat, CF_TEXT);
    EXPECT_EQ(F[1].cfFormat, CF_UNICODETEXT);
    E->Reset();
    E->Skip(1);
    EXPECT_EQ(E->Next(3, F, &Got), S_FALSE);
    EXPECT_EQ(Got, 2u);
    E->Reset();
    EXPECT_EQ(E->Skip(5), S_FALSE);
    EXPECT_EQ(static_cast<TSourceEnumFormatEtc*>(E)->Position(), 3);
    E->Release();
    IEnumFORMATETC* None = nullptr;
    EXPECT_EQ(D->EnumFormatEtc(DATADIR_SET, &None), E_NOTIMPL);
    D->Release();
}

TEST_F(KivEdddTest, SourceRendersTextAsHglobalContentOnly) {
    auto* D = new TSourceDataObject(u"Grüße 東京", u"");
    FORMATETC F;
    F.cfFormat = CF_UNICODETEXT;
    STGMEDIUM M;
    ASSERT_EQ(D->GetData(&F, &M), S_OK);
    EXPECT_EQ(GlobalSize(M.hGlobal), (8u + 1u) * 2u);
    EXPECT_EQ(String(static_cast<const char16_t*>(GlobalLock(M.hGlobal))), u"Grüße 東京");
    GlobalUnlock(M.hGlobal);
    ReleaseStgMedium(&M);
    F.tymed = TYMED_ISTREAM;
    EXPECT_EQ(D->GetData(&F, &M), DV_E_FORMATETC);
    EXPECT_EQ(M.hGlobal, nullptr);
    F.tymed = TYMED_HGLOBAL;
    F.dwAspect = DVASPECT_THUMBNAIL;
    EXPECT_EQ(D->QueryGetData(&F), DV_E_FORMATETC);
    F.dwAspect = DVASPECT_CONTENT;
    F.cfFormat = CLIPFORMAT(RegisterClipboardFormatW(u"Rich Text Format"));
    EXPECT_EQ(D->QueryGetData(&F), DV_E_FORMATETC);   // rich text is switched off
    D->Release();
}

TEST_F(KivEdddTest, TargetTakesTextAndFilesAndNeverReportsAMoveOfFilesItLeaves) {
    auto* T = new TRecordingDropTarget();
    IDataObject* D = CreateBlockDataObject();
    SetBlockText(D, CF_UNICODETEXT, u"hello");
    SetBlockFiles(D, {u"/tmp/one.xls", u"/tmp/twö.txt"});
    DWORD E = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    T->DragEnter(D, DWORD(MK_LBUTTON), POINTL{1, 2}, &E);
    EXPECT_EQ(E, DROPEFFECT_MOVE);
    E = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    T->DragOver(DWORD(MK_LBUTTON | MK_CONTROL), POINTL{1, 2}, &E);
    EXPECT_EQ(E, DROPEFFECT_COPY);
    T->Drop(D, 0, POINTL{1, 2}, &E);
    EXPECT_EQ(T->Calls, (std::vector<std::string>{"text hello", "files"}));
    EXPECT_EQ(T->Names, (std::vector<std::string>{"/tmp/one.xls", "/tmp/twö.txt"}));
    D->Release();

    // Files alone: a typed edit takes none, so it reports no effect at all.
    TForm* F = ShownForm();
    auto* Edit = Place<TKivEdit>(F, 10, 10);
    Edit->SetOleDropTarget(true);
    PumpUntilIdle();
    IDropTarget* EditTarget = DropTargetOfWindow(Edit->Handle());
    ASSERT_NE(EditTarget, nullptr);
    IDataObject* Files = CreateBlockDataObject();
    SetBlockFiles(Files, {u"/tmp/precious.xls"});
    E = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EditTarget->DragEnter(Files, DWORD(MK_LBUTTON), POINTL{110, 110}, &E);
    EXPECT_EQ(E, DROPEFFECT_NONE);
    E = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EditTarget->Drop(Files, 0, POINTL{110, 110}, &E);
    EXPECT_EQ(E, DROPEFFECT_NONE);
    EXPECT_EQ(U8(Edit->Text()), "");
    Files->Release();
    T->Release();
}

TEST_F(KivEdddTest, UnicodeOnlySourcesAreTakenWithoutLoss) {
    TForm* F = ShownForm();
    auto* Edit = Place<TKivEdit>(F, 10, 10);
    Edit->SetOleDropTarget(true);
    PumpUntilIdle();
    IDropTarget* T = DropTargetOfWindow(Edit->Handle());
    IDataObject* D = CreateBlockDataObject();
    SetBlockText(D, CF_UNICODETEXT, u"Ελλάδα 東京\r\nsecond line");
    const TPoint P = Edit->ClientToScreen(TPoint(5, 8));
    DWORD E = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    T->DragEnter(D, DWORD(MK_LBUTTON), POINTL{P.X, P.Y}, &E);
    EXPECT_EQ(E, DROPEFFECT_MOVE);
    T->Drop(D, 0, POINTL{P.X, P.Y}, &E);
    EXPECT_EQ(U8(Edit->Text()), "Ελλάδα 東京");   // the first line only
    D->Release();
}

TEST_F(KivEdddTest, DraggingASelectedWordMovesItWithinTheEdit) {
    MakeEdits();
    A->SetText(u"hello world");
    Select(A, 0, 5);
    Drag(A, 2, A, 11);
    EXPECT_EQ(U8(A->Text()), " worldhello");
}

TEST_F(KivEdddTest, CtrlCopiesInsteadOfMoving) {
    MakeEdits();
    A->SetText(u"hello world");
    Select(A, 0, 5);
    KeyDown(VK_CONTROL);
    Drag(A, 2, A, 11, Ctrl);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(U8(A->Text()), "hello worldhello");
}

TEST_F(KivEdddTest, DroppingOnTheOwnSelectionChangesNothing) {
    MakeEdits();
    A->SetText(u"hello world");
    Select(A, 0, 5);
    Drag(A, 1, A, 4);
    EXPECT_EQ(U8(A->Text()), "hello world");
}

TEST_F(KivEdddTest, TextMovesFromOneEditToAnotherWithoutLoss) {
    MakeEdits();
    A->SetText(u"abc 東京 ü");
    B->SetText(u"x");
    Select(A, 4, 6);
    Drag(A, 5, B, 1);
    EXPECT_EQ(U8(B->Text()), "x東京");
    EXPECT_EQ(U8(A->Text()), "abc  ü");
}

TEST_F(KivEdddTest, APasswordNeverLeavesItsEdit) {
    MakeEdits();
    A->SetEditType(etPassword);
    A->SetOleDropSource(true);
    A->SetText(u"secret");
    Select(A, 0, 6);
    Drag(A, 2, B, 0);
    EXPECT_EQ(U8(B->Text()), "");
    EXPECT_EQ(U8(A->Text()), "secret");
    // Nor through the clipboard.
    A->CopyToClipboard();
    String Clip;
    Platform::ClipboardText(Clip);
    EXPECT_NE(U8(Clip), "secret");
}

TEST_F(KivEdddTest, ReleasingWhereNothingTakesTheTextCancelsTheDrag) {
    TForm* F = ShownForm();
    DWORD Effect = 0;
    MouseDown(F->Handle(), {300, 120});
    MouseMove(F->Handle(), {310, 120}, 0, false);
    MouseUp(F->Handle(), {310, 120}, TMouseButtonKind::Left, 0, false);
    EXPECT_EQ(DragTextAndRTF(u"nobody wants me", u"", DROPEFFECT_COPY | DROPEFFECT_MOVE, Effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(Effect, DROPEFFECT_NONE);
}

TEST_F(KivEdddTest, ATargetOutlivingItsEditDropsNothing) {
    TForm* F = ShownForm();
    auto* Edit = Place<TKivEdit>(F, 10, 10);
    Edit->SetOleDropTarget(true);
    PumpUntilIdle();
    IDropTarget* T = DropTargetOfWindow(Edit->Handle());
    ASSERT_NE(T, nullptr);
    T->AddRef();   // a drag that is still running holds it
    delete Edit;
    IDataObject* D = CreateBlockDataObject();
    SetBlockText(D, CF_UNICODETEXT, u"late");
    DWORD E = DROPEFFECT_MOVE;
    EXPECT_EQ(T->DragEnter(D, DWORD(MK_LBUTTON), POINTL{0, 0}, &E), S_OK);
    E = DROPEFFECT_MOVE;
    EXPECT_EQ(T->DragOver(DWORD(MK_LBUTTON), POINTL{0, 0}, &E), S_OK);
    EXPECT_EQ(E, DROPEFFECT_NONE);
    E = DROPEFFECT_MOVE;
    EXPECT_EQ(T->Drop(D, 0, POINTL{0, 0}, &E), S_OK);
    EXPECT_EQ(E, DROPEFFECT_NONE);   // nothing taken: a moving source keeps its text
    D->Release();
    T->Release();
}
