#pragma once
// The floating footer's panel along the grid's bottom edge. By the footer's style it shows the
// grid's last row under the columns as they are scrolled (the grid then leaves that row blank),
// the focused row's cell of one column, a template filled from the focused row as markup, or
// whatever the application paints. It reports clicks and asks the grid for hints by column.
#include <functional>
#include "host/vcl/Controls.h"

class TKivStringGrid;

// The template with every "<#n>" replaced by ColumnText(n); a fragment whose n is not a number
// is dropped, and an unfinished "<#..." is kept as it stands.
String ExpandFooterTemplate(const String& Template, const std::function<String(int)>& ColumnText);

class TFooterPanel : public TCustomControl {
public:
    // Serves the grid that owns it (none when the owner is no grid).
    explicit TFooterPanel(TComponent* AOwner);
    TKivStringGrid* Grid() const { return FGrid; }
    // The column whose hint shows (-1 none).
    int LastHintX() const { return FLastHintX; }
    // The grid column under X (fixed columns, then the scrolled ones), -1 past the last.
    int ColumnAt(int X) const;

protected:
    void Paint() override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseLeave() override;

private:
    TKivStringGrid* FGrid;
    int FLastHintX = -1;
};
