/*
 * Supplies the error line, MIPS limit and number text that compile steps share; the limit for
 * types 1 and 2 follows the super-user setting at the time of the call.
 */
#include "model/schematic/ZSchematicCompileText.h"

#include "core/ZSystemSetting.h"
#include "texts/ZLiteral.h"

namespace ZSchematicCompileText
{
void ZappendInternalError(juce::String& message, const char* code)
{
    message << ZLiteral::ZgetLiteral(71) << code << "\n";
}

int ZgetMIPSLimitPercent(int dspType)
{
    switch (dspType)
    {
    case 0:
        return 120;
    case 1:
    case 2:
        return ZSystemSetting::C_Singleton.superUser ? 300 : 130;
    default:
        return 100;
    }
}

juce::String ZformatFigure(double value)
{
    return juce::String(value);
}
} // namespace ZSchematicCompileText
