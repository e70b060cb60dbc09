#pragma once
// The program's one window: pick a catalogue workbook, see its sheets in a read-only tabbed grid,
// and import it into the point-of-sale database with "Importar".
#include "app/KivGridWorkbook.h"
#include "app/qarnKivGridExcel.h"
#include "editors/KivFileNameEdit.h"
#include "host/vcl/ADODB.h"
#include "host/vcl/ExtCtrlsImage.h"
#include "host/vcl/Forms.h"
#include "host/vcl/StdCtrls.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoSimpleLabel.h"

class Tmain : public TForm {
public:
    explicit Tmain(TComponent* AOwner);

    // The form's components, in the order the window lays them out.
    TADOConnection* cn;
    TWendoPanelFill* WendoPanelFill3;
    TWendoSimpleLabel* LabelSoft;
    TWendoSimpleLabel* vs;
    TImage* Image3;
    TKivFileNameEdit* ficheiro;
    TButton* Importar;
    TKivGridWorkbook* lista;
    TKivStringGrid* listaGrid;
    TKivGridExcelIO* xlsio;
    TWendoSimpleLabel* WendoSimpleLabel1;
    TWendoSimpleLabel* WendoSimpleLabel3;

    void FormCreate(TObject* Sender);
    void ficheiroDialogExit(TObject* Sender, bool ExitOK);
    void ImportarClick(TObject* Sender);

    // Where the data-link file is looked for: the executable's folder unless a test says otherwise.
    String DataLinkFolder;
};

extern Tmain* main_form;

// The data-link file the import connects through, next to the executable.
inline constexpr const char16_t DataLinkFileName[] = u"Brelmo.udl";

// Creates the embedded default's SQLite database from the schema the program carries, when the
// data-link file names the SQLite provider and its database file does not exist yet. Other
// providers, and existing files, are left alone.
void PrepareEmbeddedDatabase(const String& DataLinkPath);
// The database schema the program carries (tables familias, famzonas, subfamilias, produtos).
String EmbeddedSchemaScript();
// Runs that schema on an open connection, one statement at a time.
void RunSchemaScript(TADOConnection& Db);
