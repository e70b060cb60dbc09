// The Portuguese (as Portugal writes it) of the texts the platform shows: its own texts, and the
// toolkit's dialog texts where the toolkit's nearest translation (Brazil's) words them otherwise.
#include "host/platform/PlatformInternal.h"

namespace Platform {

const std::vector<TTextTranslation>& TextTranslations() {
    static const std::vector<TTextTranslation> Table = {
        // The platform's own: default captions and titles, buttons the toolkit has no text for.
        {nullptr, u"Error", u"Erro"},
        {nullptr, u"Open", u"Abrir"},
        {nullptr, u"Save As", u"Guardar como"},
        {nullptr, u"Try Again", u"Tentar novamente"},
        {nullptr, u"Continue", u"Continuar"},
        // The file dialogs' checks before they close.
        {nullptr, u"%s\nPath does not exist.\nCheck the path and try again.",
         u"%s\nO caminho não existe.\nVerifique o caminho e tente novamente."},
        {nullptr, u"%s\nFile not found.\nCheck the file name and try again.",
         u"%s\nFicheiro não encontrado.\nVerifique o nome do ficheiro e tente novamente."},
        {nullptr, u"%s already exists.\nDo you want to replace it?", u"%s já existe.\nPretende substituí-lo?"},

        // The toolkit's file dialogs and standard buttons.
        {"QFileDialog", u"File &name:", u"&Nome do ficheiro:"},
        {"QFileDialog", u"Files of type:", u"Ficheiros do tipo:"},
        {"QFileDialog", u"&Save", u"&Guardar"},
        {"QFileDialog", u"Save As", u"Guardar como"},
        {"QFileDialog", u"All Files (*)", u"Todos os ficheiros (*)"},
        {"QFileDialog", u"File", u"Ficheiro"},
        {"QFileDialog", u"%1 File", u"Ficheiro %1"},
        {"QFileDialog", u"File Folder", u"Pasta de ficheiros"},
        {"QFileDialog", u"Show &hidden files", u"Mostrar ficheiros &ocultos"},
        {"QFileDialog", u"&Delete", u"E&liminar"},
        {"QFileDialog", u"Detail View", u"Vista de detalhes"},
        {"QFileDialog", u"List View", u"Vista de lista"},
        {"QPlatformTheme", u"Save", u"Guardar"},
        {"QPlatformTheme", u"Save All", u"Guardar tudo"},
        {"QPlatformTheme", u"Abort", u"Abortar"},
    };
    return Table;
}

}  // namespace Platform
