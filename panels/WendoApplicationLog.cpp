// The application log: a text file in the system's ANSI code page with CR LF line ends.
#include <cstdio>
#include <exception>
#include "host/rtl/SysUtils.h"
#include "host/vcl/Forms.h"
#include "panels/WendoApplication.h"
#include "panels/WendoUtils.h"

namespace {
String Asterisks() { return String(80, u'*'); }

String BackupName(const String& LogName) {
    for (int N = 0;; ++N) {
        const String Candidate = ChangeFileExt(LogName, u".l" + IntToStr(N));
        if (!FileExists(Candidate) && !DirectoryExists(Candidate)) return Candidate;
    }
}
}  // namespace

void TWendoApplication::WriteHeader(std::vector<String>& Lines) {
    Lines.push_back(String());
    Lines.push_back(u"LogFile started: " + DateToStr(Date()) + u" " + TimeToStr(Time()));
    Lines.push_back(u"Application    : " + (Application ? Application->Title() : String()));
    Lines.push_back(u"Path/ExeName   : " + ParamStr(0));
    if (!WendoIsBlank(Version)) Lines.push_back(u"Version        : " + Version);
    if (OnHeaderWrite) {
        TStringList Extra;
        OnHeaderWrite(this, &Extra);
        String Text;
        for (int I = 0; I < Extra.Count(); ++I) Text += Extra.Strings(I) + u"\r\n";
        Lines.push_back(Text);
    }
    Lines.push_back(Asterisks());
    Lines.push_back(String());
    Lines.push_back(u"Entries:");
}

void TWendoApplication::LogWrite(const String& aValue) {
    bool Fresh = false;
    if (LogMaxsize > 100 && FileExists(FLogName) && WendoFileSize(FLogName) > LogMaxsize) {
        bool Cancel = false;
        if (OnMaxLogSize) OnMaxLogSize(this, FLogName, Cancel);
        if (Cancel) return;
        if (LogMaxAction == laClearLog) {
            Fresh = true;
        } else if (LogMaxAction == laBackupLog) {
            // A failed rename keeps the old log: the entry is appended to it instead.
            if (RenameFile(FLogName, BackupName(FLogName))) {
                Fresh = true;
            }
            if (Application) Application->ProcessMessages();
        }
    }
    const bool Truncate = Fresh || !FileExists(FLogName) || (Options.Contains(aoLogAlwaysClear) && !FLogWritten);
    FILE* F = std::fopen(StringToUtf8(FLogName).c_str(), Truncate ? "wb" : "ab");
    if (!F) return;
    std::vector<String> Lines;
    if (Fresh || (!FLogWritten && Options.Contains(aoLogHeader))) WriteHeader(Lines);
    if (aValue == u"#CR") {
        Lines.push_back(String());
    } else if (aValue == u"#Header") {
        WriteHeader(Lines);
    } else if (aValue == u"#Line") {
        Lines.push_back(Asterisks());
    } else {
        ++FLogCount;
        String Line;
        for (Char C : LogMask) {
            if (C == u'#' && Options.Contains(aoLogNr)) {
                String N = IntToStr(FLogCount);
                while (N.size() < 5) N = u"0" + N;
                Line += N + u": ";
            } else if (C == u't' && Options.Contains(aoLogTime)) {
                Line += u" [" + TimeToStr(Time()) + u"]";
            } else if (C == u'd' && Options.Contains(aoLogDate)) {
                Line += u" [" + DateToStr(Date()) + u"]";
            } else if (C == u'l') {
                Line += aValue;
            }
        }
        Lines.push_back(Line);
    }
    bool Ok = true;
    for (const String& L : Lines) {
        const AnsiString Bytes = WendoStrToAnsi(L) + "\r\n";
        Ok = Ok && std::fwrite(Bytes.data(), 1, Bytes.size(), F) == Bytes.size();
    }
    Ok = (std::fclose(F) == 0) && Ok;
    FLogWritten = true;
    if (!Ok) throw EInOutError(u"I/O error writing " + FLogName);
}

void TWendoApplication::LogException(TObject* Sender) {
    const std::exception_ptr Current = std::current_exception();
    if (!Current) return;
    String Text;
    try {
        std::rethrow_exception(Current);
    } catch (const Exception& E) {
        Text = E.Message() + u", Address: " + IntToHex(int64_t(reinterpret_cast<uintptr_t>(&E) & 0xFFFFFFFFu), 8);
    } catch (const std::exception& E) {
        Text = Utf8ToString(E.what()) + u", Address: 00000000";
    } catch (...) {
        return;
    }
    if (Sender) {
        auto* C = dynamic_cast<TComponent*>(Sender);
        if (C && !C->Name().empty()) Text = Sender->ClassName() + u" (Name: " + C->Name() + u"): " + Text;
        else Text = Sender->ClassName() + u": " + Text;
    }
    LogWrite(Text);
}

void TWendoApplication::HandleException(TObject* Sender, const Exception& E) {
    bool Cancel = false;
    if (OnException) OnException(Sender, E, Cancel);
    if (Cancel) return;
    if (Options.Contains(aoLogException)) LogException(Sender);
    if (Application) Application->ShowException(E);
}
