// The Portuguese (as Portugal writes it) of the texts the platform shows: its own texts (the data
// engine's among them), and the toolkit's dialog texts where the toolkit's nearest translation
// (Brazil's) words them otherwise.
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

        // The data engine's own messages: connection strings, data-link files, providers,
        // transactions. What a driver or a database server says is passed on as it comes.
        {nullptr, u"Format of the initialization string is not valid.", u"O formato da cadeia de inicialização não é válido."},
        {nullptr, u"The data link file \"%s\" cannot be found.",
         u"Não foi possível encontrar o ficheiro de ligação de dados \"%s\"."},
        {nullptr, u"The data link file \"%s\" cannot be read.", u"Não foi possível ler o ficheiro de ligação de dados \"%s\"."},
        {nullptr, u"The data link file \"%s\" is not valid: it does not start with an [oledb] section.",
         u"O ficheiro de ligação de dados \"%s\" não é válido: não começa por uma secção [oledb]."},
        {nullptr, u"The data link file \"%s\" is not valid: it holds no connection string.",
         u"O ficheiro de ligação de dados \"%s\" não é válido: não contém nenhuma cadeia de ligação."},
        {nullptr, u"The data link file \"%s\" is not valid: it is larger than %d bytes.",
         u"O ficheiro de ligação de dados \"%s\" não é válido: tem mais de %d bytes."},
        {nullptr, u"The data link file \"%s\" is not valid: %s", u"O ficheiro de ligação de dados \"%s\" não é válido: %s"},
        {nullptr, u"Provider cannot be found. It may not be properly installed. (Provider=\"%s\")",
         u"Não foi possível encontrar o fornecedor. Pode não estar corretamente instalado. (Provider=\"%s\")"},
        {nullptr, u"The SQLite provider needs a Data Source naming the database file.",
         u"O fornecedor SQLite precisa que a chave Data Source indique o ficheiro da base de dados."},
        {nullptr, u"The database file \"%s\" does not exist.", u"O ficheiro da base de dados \"%s\" não existe."},
        {nullptr, u"The ODBC driver manager cannot be started.", u"Não foi possível iniciar o gestor de controladores ODBC."},
        {nullptr, u"The connection to the database failed.", u"A ligação à base de dados falhou."},
        {nullptr, u"The database server did not answer within %d second.",
         u"O servidor da base de dados não respondeu no prazo de %d segundo."},
        {nullptr, u"The database server did not answer within %d seconds.",
         u"O servidor da base de dados não respondeu no prazo de %d segundos."},
        {nullptr, u"The connection attempt was abandoned.", u"A tentativa de ligação foi abandonada."},
        {nullptr, u"Operation is not allowed when the object is open.", u"A operação não é permitida com o objeto aberto."},
        {nullptr, u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.",
         u"Os argumentos são de um tipo errado, estão fora do intervalo aceitável ou estão em conflito entre si."},
        {nullptr, u"The command text holds no statement.", u"O texto do comando não contém nenhuma instrução."},
        {nullptr, u"The command text holds more than one statement; run them one at a time.",
         u"O texto do comando contém mais do que uma instrução; execute-as uma de cada vez."},
        {nullptr, u"The statement takes %d parameter value(s); %d were given.",
         u"A instrução espera %d valor(es) de parâmetro, mas foram indicados %d."},
        {nullptr, u"The statement cannot be prepared.", u"Não foi possível preparar a instrução."},
        {nullptr, u"The statement failed.", u"A instrução falhou."},
        {nullptr, u"A parameter value cannot be bound.", u"Não foi possível associar o valor de um parâmetro."},
        {nullptr, u"The result cannot be described.", u"Não foi possível descrever as colunas do resultado."},
        {nullptr, u"The result cannot be read.", u"Não foi possível ler o resultado."},
        {nullptr, u"The next row cannot be read.", u"Não foi possível ler a linha seguinte."},
        {nullptr, u"The value of a column cannot be read.", u"Não foi possível ler o valor de uma coluna."},
        {nullptr, u"Only one transaction can be active on this session.", u"Só pode estar ativa uma transação nesta sessão."},
        {nullptr, u"No transaction is active.", u"Não há nenhuma transação ativa."},
        {nullptr, u"The transaction cannot be committed because a statement in it failed; it was rolled back.",
         u"Não foi possível confirmar a transação porque uma das suas instruções falhou; a transação foi revertida."},
        {nullptr, u"The transaction mode cannot be changed.", u"Não foi possível mudar o modo de transação."},
        {nullptr, u"The transaction cannot be ended.", u"Não foi possível terminar a transação."},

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
