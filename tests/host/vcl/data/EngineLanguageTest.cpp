// The data engine's own messages come in the desktop's language, as the system's data engine gives
// them: Portuguese on a Portuguese desktop, English otherwise. What the database says and the
// class library's own messages stay as they are, and no message shows a password.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include "DataTestSupport.h"
#include "SilentListener.h"
#include "host/platform/Platform.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ADODB.h"
#include "host/vcl/data/DataLink.h"

using namespace DataTest;

namespace {

const String Secret = u"S3cr3t-Pw;42";

// The message of the exception of class E that Fn raises; fails the test when it raises none.
template <typename E>
String FailureOf(const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const E& Error) {
        return Error.Message();
    } catch (const std::exception& Other) {
        ADD_FAILURE() << "another exception: " << Other.what();
        return String();
    }
    ADD_FAILURE() << "nothing raised";
    return String();
}

class EngineLanguageTest : public ::testing::Test {
protected:
    void SetUp() override { Before = Platform::DesktopLanguage(); }
    void TearDown() override { Platform::SetDesktopLanguage(Before); }

    // A connection string naming a data-link file of the test's folder.
    String LinkTo(const String& Name) const { return u"FILE NAME=" + Dir.File(Name); }

    // A connection with the given connection string, opened when Open.
    std::unique_ptr<TADOConnection> Connection(const String& ConnectionString, bool Open) const {
        auto Cn = std::make_unique<TADOConnection>(nullptr);
        Cn->SetLoginPrompt(false);
        Cn->SetConnectionString(ConnectionString);
        if (Open) Cn->Open();
        return Cn;
    }

    String OpenFailure(const String& ConnectionString) const {
        auto Cn = Connection(ConnectionString, false);
        return FailureOf<EOleException>([&] { Cn->Open(); });
    }

    std::unique_ptr<TADOConnection> Memory() const { return Connection(u"Provider=SQLite;Data Source=:memory:", true); }

    TTempFolder Dir;
    String Before;
};

struct TCase {
    const char* What;
    std::function<String()> Raise;   // the message of the failure, reached as the program reaches it
    String English;
    String Portuguese;
};

TEST_F(EngineLanguageTest, TheEnginesOwnMessagesFollowTheDesktop) {
    WriteBytes(Dir.File(u"nosection.udl"), "Provider=SQLite;Password=" + StringToUtf8(Secret) + "\r\n");
    WriteBytes(Dir.File(u"empty.udl"), "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n");
    WriteBytes(Dir.File(u"huge.udl"), "[oledb]\r\n" + std::string(static_cast<size_t>(Data::MaxDataLinkBytes), ';'));
    WriteBytes(Dir.File(u"broken.udl"), "[oledb]\r\nPassword=\"" + StringToUtf8(Secret) + "\";Provider=SQLite;Data Source=\"x.db\r\n");
    WriteDataLink(Dir.File(u"unknown.udl"), u"Provider=NoSuchProvider.1;User ID=caixa;Password=\"" + Secret + u"\"");
    const String Missing = Dir.File(u"missing.db");
    const TCase Cases[] = {
        {"data-link file not found", [&] { return OpenFailure(LinkTo(u"missing.udl")); },
         u"The data link file \"" + Dir.File(u"missing.udl") + u"\" cannot be found.",
         u"Não foi possível encontrar o ficheiro de ligação de dados \"" + Dir.File(u"missing.udl") + u"\"."},
        {"data-link file without its section", [&] { return OpenFailure(LinkTo(u"nosection.udl")); },
         u"The data link file \"" + Dir.File(u"nosection.udl") + u"\" is not valid: it does not start with an [oledb] section.",
         u"O ficheiro de ligação de dados \"" + Dir.File(u"nosection.udl") + u"\" não é válido: não começa por uma secção [oledb]."},
        {"data-link file without a connection string", [&] { return OpenFailure(LinkTo(u"empty.udl")); },
         u"The data link file \"" + Dir.File(u"empty.udl") + u"\" is not valid: it holds no connection string.",
         u"O ficheiro de ligação de dados \"" + Dir.File(u"empty.udl") + u"\" não é válido: não contém nenhuma cadeia de ligação."},
        {"data-link file too large", [&] { return OpenFailure(LinkTo(u"huge.udl")); },
         u"The data link file \"" + Dir.File(u"huge.udl") + u"\" is not valid: it is larger than 65536 bytes.",
         u"O ficheiro de ligação de dados \"" + Dir.File(u"huge.udl") + u"\" não é válido: tem mais de 65536 bytes."},
        {"data-link file with a malformed string", [&] { return OpenFailure(LinkTo(u"broken.udl")); },
         u"The data link file \"" + Dir.File(u"broken.udl") + u"\" is not valid: Format of the initialization string is not valid.",
         u"O ficheiro de ligação de dados \"" + Dir.File(u"broken.udl") +
             u"\" não é válido: O formato da cadeia de inicialização não é válido."},
        {"malformed connection string", [&] { return OpenFailure(u"Provider=SQLite;Data Source"); },
         u"Format of the initialization string is not valid.", u"O formato da cadeia de inicialização não é válido."},
        {"unknown provider", [&] { return OpenFailure(LinkTo(u"unknown.udl")); },
         u"Provider cannot be found. It may not be properly installed. (Provider=\"NoSuchProvider.1\")",
         u"Não foi possível encontrar o fornecedor. Pode não estar corretamente instalado. (Provider=\"NoSuchProvider.1\")"},
        {"SQLite without a database", [&] { return OpenFailure(u"Provider=SQLite"); },
         u"The SQLite provider needs a Data Source naming the database file.",
         u"O fornecedor SQLite precisa que a chave Data Source indique o ficheiro da base de dados."},
        {"SQLite database not there", [&] { return OpenFailure(u"Provider=SQLite;Data Source=" + Missing); },
         u"The database file \"" + Missing + u"\" does not exist.", u"O ficheiro da base de dados \"" + Missing + u"\" não existe."},
        {"commit without a transaction", [&] { auto Cn = Memory(); return FailureOf<EOleException>([&] { Cn->CommitTrans(); }); },
         u"No transaction is active.", u"Não há nenhuma transação ativa."},
        {"rollback without a transaction", [&] { auto Cn = Memory(); return FailureOf<EOleException>([&] { Cn->RollbackTrans(); }); },
         u"No transaction is active.", u"Não há nenhuma transação ativa."},
        {"second transaction",
         [&] {
             auto Cn = Memory();
             Cn->BeginTrans();
             return FailureOf<EOleException>([&] { Cn->BeginTrans(); });
         },
         u"Only one transaction can be active on this session.", u"Só pode estar ativa uma transação nesta sessão."},
        {"commit after a failed statement",
         [&] {
             auto Cn = Connection(u"Provider=SQLite;Data Source=:memory:", false);
             Cn->SetStatementRollback(false);   // as the import runs: a failed statement spoils the transaction
             Cn->Open();
             Cn->BeginTrans();
             FailureOf<EOleException>([&] { Cn->Execute(u"insert into no_such_table values (1)"); });
             return FailureOf<EOleException>([&] { Cn->CommitTrans(); });
         },
         u"The transaction cannot be committed because a statement in it failed; it was rolled back.",
         u"Não foi possível confirmar a transação porque uma das suas instruções falhou; a transação foi revertida."},
        {"command without a statement", [&] { auto Cn = Memory(); return FailureOf<EOleException>([&] { Cn->Execute(u" -- nothing"); }); },
         u"The command text holds no statement.", u"O texto do comando não contém nenhuma instrução."},
        {"two statements in one command",
         [&] { auto Cn = Memory(); return FailureOf<EOleException>([&] { Cn->Execute(u"select 1; select 2"); }); },
         u"The command text holds more than one statement; run them one at a time.",
         u"O texto do comando contém mais do que uma instrução; execute-as uma de cada vez."},
        {"statement missing its values",
         [&] { auto Cn = Memory(); return FailureOf<EOleException>([&] { Cn->Execute(u"select ?, ?"); }); },
         u"The statement takes 2 parameter value(s); 0 were given.",
         u"A instrução espera 2 valor(es) de parâmetro, mas foram indicados 0."},
        {"connection string changed while open",
         [&] { auto Cn = Memory(); return FailureOf<EADOError>([&] { Cn->SetConnectionString(u"Provider=SQLite"); }); },
         u"Operation is not allowed when the object is open.", u"A operação não é permitida com o objeto aberto."},
        {"negative time limit",
         [&] { auto Cn = Connection(String(), false); return FailureOf<EADOError>([&] { Cn->SetConnectionTimeout(-1); }); },
         u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.",
         u"Os argumentos são de um tipo errado, estão fora do intervalo aceitável ou estão em conflito entre si."},
    };
    for (const char16_t* Locale : {u"pt_PT", u"C"}) {
        Platform::SetDesktopLanguage(Locale);
        const bool Portuguese = String(Locale) == u"pt_PT";
        for (const TCase& C : Cases) {
            const String Message = C.Raise();
            EXPECT_EQ(Message, Portuguese ? C.Portuguese : C.English) << C.What << " in " << StringToUtf8(Locale);
            EXPECT_EQ(Message.find(Secret), String::npos) << C.What;
        }
    }
}

// What the database and the class library say is never translated.
TEST_F(EngineLanguageTest, TheDatabasesAndTheClassLibrarysMessagesStayAsTheyAre) {
    const TCase Cases[] = {
        {"the database's own message",
         [&] { auto Cn = Memory(); return FailureOf<EOleException>([&] { Cn->Execute(u"select * from no_such_table"); }); },
         u"no such table: no_such_table", u"no such table: no_such_table"},
        {"a query without a connection",
         [&] {
             TADOQuery Q(nullptr);
             Q.SQL()->SetText(u"select 1");
             return FailureOf<EADOError>([&] { Q.Open(); });
         },
         u"Missing Connection or ConnectionString", u"Missing Connection or ConnectionString"},
        {"a statement opened as a result set",
         [&] {
             auto Cn = Memory();
             TADOQuery Q(nullptr);
             Q.SetConnection(Cn.get());
             Q.SQL()->SetText(u"create table t (a integer)");
             return FailureOf<EADOError>([&] { Q.Open(); });
         },
         u"CommandText does not return a result set", u"CommandText does not return a result set"},
    };
    for (const char16_t* Locale : {u"pt_PT", u"C"}) {
        Platform::SetDesktopLanguage(Locale);
        for (const TCase& C : Cases) EXPECT_EQ(C.Raise(), C.English) << C.What << " in " << StringToUtf8(Locale);
    }
}

// A database server that never answers: the engine says so in the desktop's language before
// whatever the driver adds in its own, and the password shows nowhere.
TEST_F(EngineLanguageTest, AServerThatNeverAnswersIsReportedInTheDesktopsLanguage) {
    static TSilentListener* Listener = new TSilentListener();   // outlives a connection the driver keeps waiting
    ASSERT_NE(Listener->Port(), 0);
    const String ConnectionString = u"Provider=MSDASQL;Driver={FreeTDS};Server=127.0.0.1;Port=" + IntToStr(Listener->Port()) +
                                    u";Database=Brelmo;UID=sa;PWD=\"" + Secret + u"\";Connect Timeout=1";
    struct TLanguage { const char16_t* Locale; const char16_t* Lead; };
    for (const TLanguage& L : {TLanguage{u"pt_PT", u"O servidor da base de dados não respondeu no prazo de 1 segundo.\n"},
                               TLanguage{u"C", u"The database server did not answer within 1 second.\n"}}) {
        Platform::SetDesktopLanguage(L.Locale);
        const String Message = OpenFailure(ConnectionString);
        EXPECT_EQ(Message.find(L.Lead), 0u) << StringToUtf8(Message);
        EXPECT_EQ(Message.find(Secret), String::npos);
    }
}

}  // namespace
