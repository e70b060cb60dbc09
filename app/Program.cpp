// The catalogue importer: one main window, no command-line arguments.
#include "app/_main.h"

int main() {
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(main_form);
    Application->Run();
    return 0;
}
