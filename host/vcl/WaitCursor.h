#pragma once
// The desktop's wait cursor while the program works: set for as long as the object lives, then
// the screen cursor it replaced comes back.
#include "host/vcl/Forms.h"

class TWaitCursor {
public:
    TWaitCursor() {
        if (!Screen) return;
        FOld = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
    }
    ~TWaitCursor() {
        if (Screen) Screen->SetCursor(FOld);
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    TCursor FOld = crDefault;
};
