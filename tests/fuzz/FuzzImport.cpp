// The program's import of a workbook from outside: the file is opened by the engine and every
// sheet lands in the grid workbook (values through their number formats, merged ranges, sizes,
// pictures with metafiles expanded, comments, outlines), or its first sheet in a single grid.
// The first byte chooses what the rest is (odd: the file; even: the "Workbook" stream, put into a
// compound file first) and the target (bit 1: a single grid). A file that cannot be read must be
// refused with the runtime's exception; nothing may crash or run away.
#include <cstdint>
#include "app/KivGridWorkbook.h"
#include "app/qarnKivGridExcel.h"
#include "host/vcl/Forms.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/HostTest.h"
#include "tests/xlsAdapter/XlsRecordStreams.h"

namespace {

TForm* Form() {
    static TForm* F = [] {
        auto* Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        return Form;
    }();
    return F;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TestSupport::EnsureHostApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    xlstest::Bytes Input(Data + 1, Data + Size);
    if ((Data[0] & 1) == 0) {
        try {
            Input = xlstest::BuildCompoundFile(Input);
        } catch (const Exception&) {
            return 0;
        }
    }
    const FuzzSupport::TInputFile File(Input.data(), Input.size(), ".xls");
    TKivGridExcelIO IO(nullptr);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    if (Data[0] & 2) {
        auto* Grid = new TKivStringGrid(Form());
        Grid->SetParent(Form());
        IO.SetKivStringGrid(Grid);
        try {
            IO.XLSImport(File.Name(), 1);
        } catch (const Exception&) {
        }
        IO.SetKivStringGrid(nullptr);
        delete Grid;
    } else {
        auto* Workbook = new TKivGridWorkbook(Form());
        Workbook->SetParent(Form());
        IO.SetKivGridWorkbook(Workbook);
        try {
            IO.XLSImport(File.Name());
        } catch (const Exception&) {
        }
        IO.SetKivGridWorkbook(nullptr);
        delete Workbook;
    }
    return 0;
}
