#include "app/_main.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/SysUtils.h"
#include "host/vcl/WaitCursor.h"
#include "host/win/WinConstants.h"

Tmain* main_form = nullptr;

namespace {
// A white caption with a black shadow on the panel. Labels of a fixed size stop sizing
// themselves before they are placed.
TWendoSimpleLabel* MakeLabel(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption,
                             TRect Bounds, int FontHeight, bool Bold, bool FixedSize, TWendoAlignment Align) {
    auto* L = new TWendoSimpleLabel(Owner);
    L->SetName(Name);
    L->SetParent(Parent);
    L->Font()->SetName(u"Tahoma");
    L->Font()->SetColor(clWhite);
    L->Font()->SetHeight(FontHeight);
    if (Bold) L->Font()->SetStyle(TFontStyles{fsBold});
    L->Font3D()->SetStyle(tdShadow);
    L->Font3D()->SetShadowColor(clBlack);
    if (FixedSize) L->SetAutoSize(false);
    L->SetBoundsRect(Bounds);
    L->SetAlignment(Align);
    L->SetCaption(Caption);
    return L;
}

// The panel's fill: a 119 x 45 band from deep to lighter blue, stretched over the window.
void DrawPanelBitmap(TBitmap* B) {
    B->SetPixelFormat(pf24bit);
    B->SetSize(119, 45);
    for (int y = 0; y < 45; ++y) {
        const int t = y * 255 / 44;
        B->Canvas()->Pen()->SetColor(TColor(RGB(0x1E + t / 12, 0x4A + t / 6, 0x7A + t / 4)));
        B->Canvas()->MoveTo(0, y);
        B->Canvas()->LineTo(119, y);
    }
}

// The program's logo: its name on a rounded plate.
void DrawLogo(TPicture* Picture) {
    TBitmap* B = Picture->Bitmap();
    B->SetSize(128, 48);
    TCanvas* C = B->Canvas();
    C->Brush()->SetColor(TColor(0x7A4A1E));
    C->FillRect(TRect(0, 0, 128, 48));
    C->Brush()->SetColor(TColor(0xC08040));
    C->Pen()->SetColor(clWhite);
    C->RoundRect(8, 6, 120, 42, 12, 12);
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetName(u"Tahoma");
    C->Font()->SetHeight(-17);
    C->Font()->SetStyle(TFontStyles{fsBold});
    C->Font()->SetColor(clWhite);
    const String Text = u"Tavik";
    const int W = C->TextWidth(Text);
    C->TextOut((128 - W) / 2, 14, Text);
}
}  // namespace

Tmain::Tmain(TComponent* AOwner) : TForm(AOwner) {
    SetName(u"main");
    SetCaption(u"Importador Tavik (XLS) - > Brelmo");
    SetPosition(poScreenCenter);
    SetClientWidth(694);
    SetClientHeight(457);
    Font()->SetName(u"Tahoma");
    Font()->SetHeight(-11);
    SetColor(clBtnFace);
    DataLinkFolder = ExtractFilePath(ParamStr(0));

    cn = new TADOConnection(this);
    cn->SetName(u"cn");
    cn->SetConnectionString(u"FILE NAME=.\\Brelmo.UDL");
    cn->SetLoginPrompt(false);
    cn->SetProvider(u"SQLOLEDB.1");

    WendoPanelFill3 = new TWendoPanelFill(this);
    WendoPanelFill3->SetName(u"WendoPanelFill3");
    WendoPanelFill3->SetParent(this);
    WendoPanelFill3->SetAlign(alClient);
    {
        TBitmap Fill;
        DrawPanelBitmap(&Fill);
        WendoPanelFill3->FillObject()->SetStyle(sfBitmap);
        WendoPanelFill3->FillObject()->SetTileMode(tmStretch);
        WendoPanelFill3->FillObject()->SetBitmap(&Fill);
    }

    LabelSoft = MakeLabel(this, WendoPanelFill3, u"LabelSoft", u"Brelmo", Bounds(16, 3, 75, 26), -17, true, true,
                          waCenterLeft);
    vs = MakeLabel(this, WendoPanelFill3, u"vs", u"2014", Bounds(89, 8, 35, 19), -13, true, false, waCenterLeft);

    Image3 = new TImage(this);
    Image3->SetName(u"Image3");
    Image3->SetParent(WendoPanelFill3);
    Image3->SetBoundsRect(Bounds(566, -1, 128, 48));
    Image3->SetAnchors(TAnchors{akTop, akRight});
    Image3->SetStretch(true);
    Image3->SetProportional(true);
    DrawLogo(Image3->Picture());

    WendoSimpleLabel1 = MakeLabel(this, WendoPanelFill3, u"WendoSimpleLabel1", u"Ficheiro a importar",
                                  Bounds(16, 54, 124, 19), -13, false, true, waCenterRight);
    WendoSimpleLabel3 = MakeLabel(this, WendoPanelFill3, u"WendoSimpleLabel3", u"V1.3", Bounds(16, 435, 29, 17), -12,
                                  false, false, waCenterRight);
    WendoSimpleLabel3->SetAnchors(TAnchors{akLeft, akBottom});

    ficheiro = new TKivFileNameEdit(this);
    ficheiro->SetName(u"ficheiro");
    ficheiro->SetParent(WendoPanelFill3);
    ficheiro->SetBoundsRect(Bounds(146, 53, 519, 21));
    ficheiro->SetAnchors(TAnchors{akLeft, akTop, akRight});
    ficheiro->SetText(String());
    ficheiro->SetDialogKind(fdOpen);
    ficheiro->SetDialogOptions(TOpenOptions{});
    ficheiro->SetFilterIndex(0);
    ficheiro->OnDialogExit = [this](TObject* Sender, bool ExitOK) { ficheiroDialogExit(Sender, ExitOK); };

    Importar = new TButton(this);
    Importar->SetName(u"Importar");
    Importar->SetParent(WendoPanelFill3);
    Importar->SetBoundsRect(Bounds(582, 88, 83, 73));
    Importar->SetAnchors(TAnchors{akTop, akRight});
    Importar->SetCaption(u"Importar");
    Importar->SetVisible(false);
    Importar->OnClick = [this](TObject* Sender) { ImportarClick(Sender); };

    lista = new TKivGridWorkbook(this);
    lista->SetName(u"lista");
    lista->SetParent(WendoPanelFill3);
    lista->SetBoundsRect(Bounds(16, 88, 553, 344));
    lista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    lista->SetVisible(false);
    lista->TabLook()->Font()->SetName(u"Tahoma");

    // The grid the workbook adopts as its own when its window is first made.
    listaGrid = new TKivStringGrid(this);
    listaGrid->SetName(u"listaGrid");
    listaGrid->SetParent(lista);
    listaGrid->SetAlign(alClient);
    listaGrid->SetBorderStyle(bsNone);
    listaGrid->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goEditing});
    listaGrid->SetFixedRowHeight(22);
    listaGrid->SetRowCount(10);
    listaGrid->SetDefaultRowHeight(22);
    listaGrid->SetFloatFormat(u"%.2f");

    xlsio = new TKivGridExcelIO(this);
    xlsio->SetName(u"xlsio");
    xlsio->SetKivGridWorkbook(lista);
    xlsio->SetUseUnicode(false);
    xlsio->SetGridStartRow(0);
    xlsio->SetGridStartCol(0);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void Tmain::FormCreate(TObject*) {
    TKivStringGrid* G = lista->Grid();
    G->SetFixedCols(0);
    // Read-only: one fixed header row, no fixed column, resizable columns.
    G->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing});
}

void Tmain::ficheiroDialogExit(TObject*, bool ExitOK) {
    const String SavedDir = GetCurrentDir();
    if (ExitOK && FileExists(ficheiro->FileName())) {
        ficheiro->SetText(ficheiro->FileName());
        try {
            TWaitCursor Busy;
            xlsio->XLSImport(ficheiro->Text());
        } catch (const std::exception&) {
            // Half-loaded sheets must not be imported: the workbook and the button go away.
            lista->SetVisible(false);
            Importar->SetVisible(false);
            SetCurrentDir(SavedDir);
            Application->MessageBox(u"Ficheiro não está no formato xls", u"Aviso", MB_OK | MB_ICONERROR);
            return;
        }
        lista->SetVisible(true);
        Importar->SetVisible(true);
    }
    SetCurrentDir(SavedDir);
}
