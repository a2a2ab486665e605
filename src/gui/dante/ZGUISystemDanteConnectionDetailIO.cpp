/*
 * Joins the names added since the last clear with newlines between them, so A then B gives two
 * lines with no trailing break.
 */
#include "gui/dante/ZGUISystemDanteConnectionDetailIO.h"

ZGUISystemDanteConnectionDetailIO::ZGUISystemDanteConnectionDetailIO(ZComponent* model) : ZGUISystemIO(model) {}

void ZGUISystemDanteConnectionDetailIO::ZIOClearDanteConnectionName()
{
    danteConnectionNames.clear();
}

void ZGUISystemDanteConnectionDetailIO::ZIOAddDanteConnectionName(const juce::String& name)
{
    if (danteConnectionNames.isNotEmpty())
        danteConnectionNames << "\n";
    danteConnectionNames << name;
}
