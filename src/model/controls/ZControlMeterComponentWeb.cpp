// The level meter's web panel entry and page fragment.
#include "model/controls/ZControlMeterComponent.h"

#include <charconv>
#include <string>

namespace
{
// The entry's type name; empty for a type outside 1 to 4.
const char* zmeterTypeName(int type)
{
    // The names are those that DEF_NAME uses for the same four types. An unknown type gives an
    // empty text and not null, because the result is passed straight on to the entry's head.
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
                                               ZWebControlMap& bindings, int& first,
                                               int& second)
{
    // The head comes first, then the base's keys, then the tail with the two colours; all three go
    // to the same stream and together form one entry.
    zwriteWebEntryHead(scriptStream, zmeterTypeName(meterType), componentID, second);
    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, first, second))
        return false;

    // The entry's tail and the page fragment are each made in one local text and written in one step.
    std::string text;
    text.reserve(640);
    // The length is counted in UTF-8 bytes, not characters, so a text with non-ASCII characters is
    // copied whole.
    const auto put = [&text](const juce::String& piece) { text.append(piece.toRawUTF8(), piece.getNumBytesAsUTF8()); };
    text += ",\nobjLEDColor:\"";
    put(ZconvertTextForJavaScript(ledColor));
    text += "\", objLEDOffColor:\"";
    put(ZconvertTextForJavaScript(ledOffColor));
    text += "\"\n};\n";
    if (!scriptStream->write(text.data(), text.size()))
        return false;

    // The peak types share the fragment of their plain counterparts, so only the orientation
    // enters the class names.
    const char* orientation = nullptr;
    if (meterType == C_typeVertical || meterType == C_typeVerticalPeak)
        orientation = "Vertical";
    else if (meterType == C_typeHorizontal || meterType == C_typeHorizontalPeak)
        orientation = "Horizontal";
    if (orientation == nullptr)
        return true; // a complete entry without a fragment

    // webID owns the characters that z points to and must outlive every use of z below.
    const auto webID = zwebElementID();
    const char* z = webID.data();
    // Writes a div's opening up to its id; the suffix finishes the id and decides whether the div
    // is closed at once. For a vertical meter, part "Mask" gives class "ZVerticalMeterMask" and an
    // id ending in "_Mask".
    const auto putDiv = [&](const char* part, const char* suffix)
    {
        text += "   <div class=\"Z";
        text += orientation;
        text += "Meter";
        text += part;
        text += "\" id=\"";
        text += z;
        text += suffix;
    };
    text.assign("   <!-- ");
    text += orientation;
    text += " Meter -->\n";
    // This div stays open around all the following parts and is closed by the last line of the
    // fragment.
    putDiv("Object", "_Obj\" >\n");
    putDiv("Scale", "_Scale\"></div>\n");
    putDiv("Mask", "_Mask\"></div>\n");
    putDiv("OffMask", "_OffMask\"></div>\n");
    putDiv("Peak", "_Peak\"></div>\n");
    // The holder also stays open, so that the input lies inside it; the closing div follows the
    // input.
    putDiv("ValueHolder", "_ValueHolder\">\n");
    text += "   <input class=\"Z";
    text += orientation;
    text += "MeterValue\" id=\"";
    text += z;
    text += "_Value\" type=\"text\" readonly></div>\n   <div class=\"ZControlOff\" id=\"";
    text += z;
    text += "_Off\"></div>\n   </div>\n";
    pageStream->write(text.data(), text.size());
    return true;
}
