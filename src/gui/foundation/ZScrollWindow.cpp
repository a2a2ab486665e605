#include "gui/foundation/ZScrollWindow.h"

ZScrollWindow::ZScrollWindow()
{
    setScrollBarsShown(true, true, true, true);
}

ZScrollWindow::~ZScrollWindow()
{
    // The viewed component belongs to whoever set it.
    setViewedComponent(nullptr, false);
}
