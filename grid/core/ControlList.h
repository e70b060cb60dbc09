#pragma once
// Small services of the grid: the register of controls placed in cells, the picture kept only
// as a file name, and a string list used as a line file with a read position.
#include <vector>
#include "host/rtl/StringList.h"
#include "host/vcl/Controls.h"
#include "host/vcl/Graphics.h"

struct TControlItem {
    TControlItem(int AX, int AY, TControl* AControl) : X(AX), Y(AY), Control(AControl) {}
    int X;
    int Y;               // the real row of the hosting cell
    TControl* Control;   // not owned
};

// Owns its items, never the controls.
class TControlList : public TObject {
public:
    ~TControlList() override;
    int Count() const { return int(FItems.size()); }
    void AddControl(int X, int Y, TControl* AControl);
    int ControlIndex(int X, int Y) const;
    TControlItem* GetControl(int Index) const;
    bool HasHandle(HWND Handle) const;
    void RemoveControl(int Index);

private:
    std::vector<TControlItem*> FItems;
};

// A picture drawn from its file each time. Writing Filename loads the file once to learn the
// size; a picture read from an outside stream keeps its name without ever opening it.
class TFilePicture : public TPersistent {
public:
    const String& Filename() const { return FFilename; }
    void SetFilename(const String& Value);
    // The name alone: nothing is opened, the size stays 0 x 0 and DrawPicture draws nothing.
    void SetUntrustedFilename(const String& Value);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Trusted() const { return FTrusted; }
    void DrawPicture(TCanvas* Canvas, const TRect& R) const;
    void Assign(TPersistent* Source) override;

private:
    String FFilename;
    int FWidth = 0;
    int FHeight = 0;
    bool FTrusted = true;
};

class TFileStringList : public TStringList {
public:
    void Reset();
    bool Eof() const { return FReadPos >= Count(); }
    // The line at the read position (EStringListError at the end), then the next.
    void ReadLn(String& S);
    void Write(const String& S) { FPending += S; }
    void WriteLn(const String& S);

private:
    int FReadPos = 0;
    String FPending;
};
