#pragma once
// The lists a header's filter dropdown shows: a plain list (one entry chosen) and a check list
// (several entries ticked). Both are children of the grid, hidden until a header button opens them.
#include "host/vcl/StdCtrlsLists.h"

class TKivStringGrid;

using TDropListSelectEvent = std::function<void(TObject* Sender, int ItemIndex)>;

// Hides itself and reports its entry on a mouse button release and on Return. Both lists serve
// the grid that owns them (none when the owner is no grid).
class TDropList : public TListBox {
public:
    explicit TDropList(TComponent* AOwner);
    TDropListSelectEvent OnSelect;

protected:
    void DispatchMessage(TMessage& Message) override;

private:
    TKivStringGrid* FGrid;
};

// Reports every check click with the entry -1.
class TDropCheckList : public TCheckListBox {
public:
    explicit TDropCheckList(TComponent* AOwner);
    TDropListSelectEvent OnSelect;

protected:
    void DispatchMessage(TMessage& Message) override;

private:
    TKivStringGrid* FGrid;
};
