// The shell: documents and URLs open with the desktop's opener.
#include "host/rtl/Strings.h"
#include "host/win/WinInternal.h"

HINSTANCE ShellExecuteW(HWND, LPCWSTR Operation, LPCWSTR File, LPCWSTR Parameters, LPCWSTR Directory, int) {
    auto Result = [](int Code) { return reinterpret_cast<HINSTANCE>(intptr_t(Code)); };
    const String Op = Operation ? String(Operation) : String();
    if (!Op.empty() && !SameText(Op, u"open")) return Result(SE_ERR_NOASSOC);
    // Only the named document or URL is opened; running programs with arguments is not offered.
    if (!File || !*File || (Parameters && *Parameters)) return Result(SE_ERR_NOASSOC);
    String Target(File);
    const bool HasScheme = Pos(u"://", Target) > 0 || StartsText(u"mailto:", Target);
    if (!HasScheme && Directory && *Directory && Target.front() != u'/') {
        String Dir(Directory);
        if (Dir.back() != u'/') Dir += u'/';
        Target = Dir + Target;
    }
    return Platform::OpenWithDesktop(Target) ? Result(42) : Result(SE_ERR_FNF);
}
