#pragma once
// The catalogue import's rows travel to the database in batches: rows gathered in sheet order go
// as one multi-row "insert ... values (...), (...)" per table, so that a server across a network
// answers a few hundred statements instead of one per row.
//
// A batch the database refuses is not reported as it stands: the whole run is rolled back and
// made again, sending that batch a statement per row, so that the failing row gives the very
// message the one-statement-a-row form gives (and the first failing row in sheet order is the
// one reported). The run needs no savepoint and sends nothing more while all goes well.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>
#include "host/vcl/ADODB.h"

namespace CatalogueImport {

// One insert as it is sent for one row: Head + Row is the one-row statement, for example
// "insert into t(a, b) values " and "(0, :a, :b)". A batch repeats Row once per row, with its
// parameters numbered after the row.
struct TRowInsert {
    const char16_t* Head;
    const char16_t* Row;
};

// The statement Head followed by Rows copies of Row, each copy's ":name"s renamed ":name_r" (r the
// copy's index); Rows 1 gives Head + Row unchanged.
String BatchStatement(const TRowInsert& Insert, int Rows);

// The most rows one statement of Insert carries: at most 1,000 rows (SQL Server's limit for a
// list of values) and fewer than 2,100 parameters (its limit for a statement).
int RowsPerStatement(const TRowInsert& Insert);

class TBatch;

// One attempt at the import, inside the caller's transaction: its statements, kept prepared for
// the next attempt, and the numbers of its batches in the order they are sent.
class TInsertRun {
public:
    TInsertRun(TADOConnection& Connection, bool OneStatementPerRow) : FConnection(Connection), FOneStatementPerRow(OneStatementPerRow) {}
    TADOConnection& Connection() const { return FConnection; }
    // The plain form: every row its own statements, as the import was first written; the form the
    // batches are compared against.
    bool OneStatementPerRow() const { return FOneStatementPerRow; }

private:
    friend class TBatch;
    friend void RunInBatches(TADOConnection&, bool, const std::function<void(TInsertRun&)>&);
    // The query of Insert for Rows rows, made at its first use.
    TADOQuery& Statement(const TRowInsert& Insert, int Rows);
    // Starts an attempt: batches are numbered from 0 again, and statements are prepared anew
    // after a rolled-back attempt.
    void Restart() {
        FNextBatch = 0;
        FStatements.clear();
    }

    TADOConnection& FConnection;
    bool FOneStatementPerRow;
    int FNextBatch = 0;
    std::set<int> FRowByRow;   // batches sent a statement per row in this attempt
    std::map<std::pair<const TRowInsert*, int>, std::unique_ptr<TADOQuery>> FStatements;
};

// Runs Import in one transaction of Connection, committed at its end; any failure rolls it back
// and is passed on. A batch the database refuses makes the run start again (Import is called
// anew), that batch then sent a statement per row.
void RunInBatches(TADOConnection& Connection, bool OneStatementPerRow, const std::function<void(TInsertRun&)>& Import);

// Rows of one kind gathered until a batch is full: each row makes one insert of each of Inserts,
// in their order. Sending happens when the batch is full, and when Send is called.
class TBatch {
public:
    TBatch(TInsertRun& Run, std::vector<const TRowInsert*> Inserts);
    // A row: the values of each insert's parameters in their order of appearance, one span per insert.
    void Add(std::initializer_list<std::span<const Variant>> Values);
    // Sends the rows gathered; nothing when there are none.
    void Send();

private:
    void SendRowByRow();
    void Clear();

    TInsertRun& FRun;
    std::vector<const TRowInsert*> FInserts;
    std::vector<std::vector<Variant>> FValues;   // per insert, the rows' values one after another
    int FRows = 0;
    int FCapacity = 1;
};

}  // namespace CatalogueImport
