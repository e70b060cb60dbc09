// Build tool: turns the files under resources/ into C++ sources of the runtime library.
//   embed_resources data <out.cpp> <symbol> <file>
//       writes the bytes of <file> as the array <symbol>;
//   embed_resources index <out.cpp> {<type> <name> <symbol> <file>}...
//       writes the table of all resources (type, name, bytes, size) that the look-up searches.
// Each resource has its own data file, so a changed resource recompiles only its own bytes.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ReadFile(const std::string& Name) {
    std::ifstream F(Name, std::ios::binary);
    if (!F) {
        std::fprintf(stderr, "embed_resources: cannot read %s\n", Name.c_str());
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& Name, const std::string& Text) {
    std::ofstream F(Name, std::ios::binary | std::ios::trunc);
    F << Text;
    if (!F) {
        std::fprintf(stderr, "embed_resources: cannot write %s\n", Name.c_str());
        std::exit(1);
    }
}

// A name as a char16_t literal; the compiler reads the UTF-8 bytes as they are.
std::string U16Literal(const std::string& S) {
    std::string R = "u\"";
    for (char C : S) {
        if (C == '"' || C == '\\') R += '\\';
        R += C;
    }
    return R + "\"";
}

int Data(const std::string& Out, const std::string& Symbol, const std::string& File) {
    std::vector<unsigned char> Bytes = ReadFile(File);
    std::ostringstream S;
    S << "// Generated from " << File << ". Do not edit.\n#include <cstddef>\n";
    S << "extern const unsigned char " << Symbol << "[];\n";
    S << "const unsigned char " << Symbol << "[] = {";
    for (size_t I = 0; I < Bytes.size(); ++I) {
        if (I % 24 == 0) S << "\n";
        S << static_cast<int>(Bytes[I]) << ",";
    }
    S << "0};\n";   // never empty; the size lives in the index
    WriteFile(Out, S.str());
    return 0;
}

int Index(const std::string& Out, int Argc, char** Argv) {
    std::ostringstream Decl, Table;
    int Count = 0;
    for (int I = 0; I + 3 < Argc; I += 4) {
        std::string Type = Argv[I], Name = Argv[I + 1], Symbol = Argv[I + 2], File = Argv[I + 3];
        Decl << "extern const unsigned char " << Symbol << "[];\n";
        Table << "    {" << U16Literal(Type) << ", " << U16Literal(Name) << ", " << Symbol << ", "
              << ReadFile(File).size() << "u},\n";
        ++Count;
    }
    std::ostringstream S;
    S << "// Generated: the table of embedded resources. Do not edit.\n";
    S << "#include \"host/rtl/Resources.h\"\n" << Decl.str();
    S << "namespace ResourcesImpl {\n";
    S << "extern const TEmbeddedResource Table[];\nextern const size_t TableSize;\n";
    S << "const TEmbeddedResource Table[] = {\n" << Table.str() << "    {nullptr, nullptr, nullptr, 0}};\n";
    S << "const size_t TableSize = " << Count << ";\n}\n";
    WriteFile(Out, S.str());
    return 0;
}

}  // namespace

int main(int Argc, char** Argv) {
    std::string Mode = Argc > 1 ? Argv[1] : "";
    if (Mode == "data" && Argc == 5) return Data(Argv[2], Argv[3], Argv[4]);
    if (Mode == "index" && Argc >= 3) return Index(Argv[2], Argc - 3, Argv + 3);
    std::fprintf(stderr, "usage: embed_resources data <out.cpp> <symbol> <file>\n"
                         "       embed_resources index <out.cpp> {<type> <name> <symbol> <file>}...\n");
    return 2;
}
