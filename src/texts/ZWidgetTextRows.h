#pragma once
// English rows of the label and tooltip tables used by the widgets and the property inspector.
#include "texts/ZTextTable.h"

extern const ZTextTable::ZEnglishRow c_widgetLabelRows[];
extern const size_t c_widgetLabelRowCount;
extern const ZTextTable::ZEnglishRow c_widgetTooltipRows[];
extern const size_t c_widgetTooltipRowCount;
