#pragma once
// The base of the grid's cell checkers: a component a grid refers to through its CellChecker and
// that may correct a cell's text or mark errors in it. The base changes nothing; descendants
// override the four hooks.
#include "host/rtl/Classes.h"

class TKivStringGridCheck : public TComponent {
public:
    explicit TKivStringGridCheck(TComponent* AOwner) : TComponent(AOwner) {}

    bool GotoCell = false;
    bool AutoCorrect = false;
    bool AutoMarkError = false;
    bool UseCorrect = false;
    bool UseMarkError = false;

    virtual String MarkError(int ACol, int ARow, const String& s) { return (void)ACol, (void)ARow, s; }
    virtual String Correct(int ACol, int ARow, const String& s) { return (void)ACol, (void)ARow, s; }
    virtual void StartCheck() {}
    virtual void StopCheck() {}
};
