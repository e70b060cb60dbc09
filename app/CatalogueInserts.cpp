#include "app/CatalogueInserts.h"

#include <algorithm>
#include "host/rtl/SysUtils.h"
#include "host/vcl/data/SqlParams.h"

namespace CatalogueImport {

namespace {

// A batch the database refused; the run is made again with that batch sent a row a statement.
struct TBatchRefused {
    int Batch;
};

bool IsNameChar(Char C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_' || C >= 0x80;
}

// Row with each ":name" outside quotes renamed ":name" + Suffix.
void AppendRenamed(String& Out, const String& Row, const String& Suffix) {
    Char Quote = 0;
    for (size_t I = 0; I < Row.size(); ++I) {
        const Char C = Row[I];
        Out += C;
        if (Quote) {
            if (C == Quote) Quote = 0;
        } else if (C == u'\'' || C == u'"') {
            Quote = C;
        } else if (C == u':' && I + 1 < Row.size() && Row[I + 1] == u':') {
            Out += Row[++I];
        } else if (C == u':' && I + 1 < Row.size() && IsNameChar(Row[I + 1])) {
            while (I + 1 < Row.size() && IsNameChar(Row[I + 1])) Out += Row[++I];
            Out += Suffix;
        }
    }
}

int ParametersOf(const TRowInsert& Insert) { return int(Data::ParseSqlParameters(Insert.Row).Names.size()); }

// Binds Values to the parameters of Q in their order and runs it.
void Execute(TADOQuery& Q, std::span<const Variant> Values) {
    TParameters& Params = *Q.Parameters();
    if (Params.Count() != int(Values.size()))
        throw EAssertionFailed(u"A batch of %d values for a statement of %d parameters", {int(Values.size()), Params.Count()});
    for (size_t I = 0; I < Values.size(); ++I) Params.Items(int(I))->SetValue(Values[I]);
    Q.ExecSQL();
}

}  // namespace

String BatchStatement(const TRowInsert& Insert, int Rows) {
    const String Row = Insert.Row;
    if (Rows == 1) return Insert.Head + Row;
    String Sql = Insert.Head;
    Sql.reserve(Sql.size() + size_t(Rows) * (Row.size() + 16));
    for (int r = 0; r < Rows; ++r) {
        if (r) Sql += u", ";
        AppendRenamed(Sql, Row, u"_" + IntToStr(r));
    }
    return Sql;
}

int RowsPerStatement(const TRowInsert& Insert) {
    constexpr int MaxRows = 1000, MaxParameters = 2099;
    return std::clamp(MaxParameters / std::max(ParametersOf(Insert), 1), 1, MaxRows);
}

TADOQuery& TInsertRun::Statement(const TRowInsert& Insert, int Rows) {
    std::unique_ptr<TADOQuery>& Q = FStatements[{&Insert, Rows}];
    if (!Q) {
        Q = std::make_unique<TADOQuery>(nullptr);
        Q->SetConnection(&FConnection);
        Q->SQL()->SetText(BatchStatement(Insert, Rows));
    }
    return *Q;
}

void RunInBatches(TADOConnection& Connection, bool OneStatementPerRow, const std::function<void(TInsertRun&)>& Import) {
    TInsertRun Run(Connection, OneStatementPerRow);
    for (;;) {
        Run.Restart();
        Connection.BeginTrans();
        try {
            Import(Run);
            Connection.CommitTrans();
            return;
        } catch (const TBatchRefused& Refused) {
            // Each attempt sends one more batch row by row, so the attempts come to an end.
            Connection.RollbackTrans();
            Run.FRowByRow.insert(Refused.Batch);
        } catch (...) {
            if (Connection.InTransaction()) Connection.RollbackTrans();
            throw;
        }
    }
}

TBatch::TBatch(TInsertRun& Run, std::vector<const TRowInsert*> Inserts)
    : FRun(Run), FInserts(std::move(Inserts)), FValues(FInserts.size()) {
    // Every insert of a row goes in each batch: the batch holds as many rows as the smallest allows.
    FCapacity = FRun.OneStatementPerRow() ? 1 : RowsPerStatement(*FInserts.front());
    for (const TRowInsert* Insert : FInserts) FCapacity = std::min(FCapacity, RowsPerStatement(*Insert));
}

void TBatch::Add(std::initializer_list<std::span<const Variant>> Values) {
    size_t I = 0;
    for (std::span<const Variant> V : Values) {
        FValues[I].insert(FValues[I].end(), V.begin(), V.end());
        ++I;
    }
    if (++FRows == FCapacity) Send();
}

void TBatch::Send() {
    if (FRows == 0) return;
    const int Number = FRun.FNextBatch++;
    const bool RowByRow = FRun.OneStatementPerRow() || FRun.FRowByRow.count(Number);
    try {
        if (RowByRow) SendRowByRow();
        else
            for (size_t I = 0; I < FInserts.size(); ++I) Execute(FRun.Statement(*FInserts[I], FRows), FValues[I]);
    } catch (const EOleException&) {
        Clear();
        if (RowByRow) throw;   // the row's own message
        throw TBatchRefused{Number};
    } catch (...) {
        Clear();
        throw;
    }
    Clear();
}

void TBatch::Clear() {
    for (auto& V : FValues) V.clear();
    FRows = 0;
}

void TBatch::SendRowByRow() {
    for (int r = 0; r < FRows; ++r)
        for (size_t I = 0; I < FInserts.size(); ++I) {
            const size_t PerRow = FValues[I].size() / size_t(FRows);
            Execute(FRun.Statement(*FInserts[I], 1), std::span<const Variant>(FValues[I]).subspan(size_t(r) * PerRow, PerRow));
        }
}

}  // namespace CatalogueImport
