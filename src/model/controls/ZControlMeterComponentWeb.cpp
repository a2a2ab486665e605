// The level meter's web panel entry and page fragment.
#include "model/controls/ZControlMeterComponent.h"

namespace
{
// The entry's type name; empty for a type outside 1 to 4.
const char* zmeterTypeName(int type)
{
    switch (type)
    {
    case ZControlMeterComponent::C_typeVertical:
        return "VerticalMeter";
    case ZControlMeterComponent::C_typeHorizontal:
        return "HorizontalMeter";
    case ZControlMeterComponent::C_typeVerticalPeak:
        return "VerticalPeakMeter";
    case ZControlMeterComponent::C_typeHorizontalPeak:
        return "HorizontalPeakMeter";
    default:
        return "";
    }
}
} // namespace

bool ZControlMeterComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                               juce::HashMap<int, juce::HashMap<int, int>*>& bindings, int& first,
                                               int& second)
{
    const juce::String id((int) componentID);
    zwriteWebEntryHead(scriptStream, zmeterTypeName(meterType), componentID, second);
    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, first, second))
        return false;

    juce::String keys;
    keys << ",\nobjLEDColor:\"" << ZconvertTextForJavaScript(ledColor) << "\", objLEDOffColor:\""
         << ZconvertTextForJavaScript(ledOffColor) << "\"\n};\n";
    ZwriteText(scriptStream, keys);

    const char* orientation = nullptr;
    if (meterType == C_typeVertical || meterType == C_typeVerticalPeak)
        orientation = "Vertical";
    else if (meterType == C_typeHorizontal || meterType == C_typeHorizontalPeak)
        orientation = "Horizontal";
    if (orientation == nullptr)
        return true; // a complete entry without a fragment

    const juce::String z = "Z_" + id, c = juce::String("Z") + orientation + "Meter";
    // Written straight into the page stream.
    juce::OutputStream& fragment = *pageStream;
    fragment << "   <!-- " << orientation << " Meter -->\n"
             << "   <div class=\"" << c << "Object\" id=\"" << z << "_Obj\" >\n"
             << "   <div class=\"" << c << "Scale\" id=\"" << z << "_Scale\"></div>\n"
             << "   <div class=\"" << c << "Mask\" id=\"" << z << "_Mask\"></div>\n"
             << "   <div class=\"" << c << "OffMask\" id=\"" << z << "_OffMask\"></div>\n"
             << "   <div class=\"" << c << "Peak\" id=\"" << z << "_Peak\"></div>\n"
             << "   <div class=\"" << c << "ValueHolder\" id=\"" << z << "_ValueHolder\">\n"
             << "   <input class=\"" << c << "Value\" id=\"" << z << "_Value\" type=\"text\" readonly></div>\n"
             << "   <div class=\"ZControlOff\" id=\"" << z << "_Off\"></div>\n   </div>\n";
    return true;
}
