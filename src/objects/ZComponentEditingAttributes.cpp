#include "objects/ZComponentEditingAttributes.h"

#include "core/ZThreadRules.h"

#include <cstdio>

namespace
{
// The framework's short form of the number, or all digits when that one would not read
// back to the same value.
juce::String zformatScale(double value)
{
    juce::String text(value);
    if (text.getDoubleValue() == value)
        return text;
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "%.17g", value);
    return juce::String(buffer);
}
} // namespace

const juce::String ZComponentEditingAttributes::C_elementName = "EDIT_ATTR";
const juce::String ZComponentEditingAttributes::C_editorXTag = zattributeTag("X");
const juce::String ZComponentEditingAttributes::C_editorXYTag = zattributeTag("Y");
const juce::String ZComponentEditingAttributes::C_editorWidthTag = zattributeTag("WIDTH");
const juce::String ZComponentEditingAttributes::C_editorHeightTag = zattributeTag("HEIGHT");
const juce::String ZComponentEditingAttributes::C_editorScaleTag = zattributeTag("SCALE");

ZComponentEditingAttributes::ZComponentEditingAttributes() = default;

ZComponentEditingAttributes::~ZComponentEditingAttributes() = default;

bool ZComponentEditingAttributes::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr)
        return false;
    x = element->getIntAttribute("X", 0);
    y = element->getIntAttribute("Y", 0);
    width = element->getIntAttribute("WIDTH", 0);
    height = element->getIntAttribute("HEIGHT", 0);
    scale = element->getDoubleAttribute("SCALE", 1.0);
    return true;
}

bool ZComponentEditingAttributes::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                             bool deviceTarget)
{
    if (!ZwriteText(stream, "\n<" + C_elementName))
        return false;
    if (!ZBaseObject::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    return ZwriteText(stream, "\n</" + C_elementName + ">");
}

bool ZComponentEditingAttributes::ZupdateXMLAttribute(juce::OutputStream* stream, bool, bool)
{
    if (!ZBaseObject::ZupdateXMLAttribute(stream, false, false))
        return false;
    // Every value that differs from what the reader assumes for an absent attribute is
    // written, so a panel moved partly off the top or left edge, or zoomed above full
    // size, comes back where it was.
    auto number = [stream](const juce::String& tag, int value) {
        return ZwriteText(stream, tag + juce::String(value) + C_endQuote);
    };
    if (x != 0 && !number(C_editorXTag, x))
        return false;
    if (y != 0 && !number(C_editorXYTag, y))
        return false;
    if (width != 0 && !number(C_editorWidthTag, width))
        return false;
    if (height != 0 && !number(C_editorHeightTag, height))
        return false;
    if (scale != 1.0 && !ZwriteText(stream, C_editorScaleTag + zformatScale(scale) + C_endQuote))
        return false;
    return true;
}

ZContainerEditingAttributes::ZContainerEditingAttributes() = default;

ZContainerEditingAttributes::~ZContainerEditingAttributes() = default;

