/*
 * Gives the text label its two saved texts, its start values and its DXF drawing. Loading fills
 * the fields first and then falls back to an older attribute for the text. Drawing uses labelText
 * alone; the dynamic text is just kept and saved here.
 */
#include "model/drawing/ZDrawingLabelComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZThreadRules.h"
#include "objects/ZDxfDocWriter.h"

namespace
{
constexpr int C_propLabelText = 33;

const ZField<ZDrawingLabelComponent> c_labelFields[] = {
    Zfield<&ZDrawingLabelComponent::labelText>("LABEL_TEXT", ZWhen::Set).Zsheet(C_propLabelText, ZSheet::Arranging),
    Zfield<&ZDrawingLabelComponent::dynamicLabelText>("DYNAMIC_LABEL_TEXT", ZWhen::Set),
};
} // namespace

const ZFieldList<ZDrawingLabelComponent> ZDrawingLabelComponent::C_fields("ZDrawingLabelComponent", c_labelFields);

ZDrawingLabelComponent::ZDrawingLabelComponent() = default;
ZDrawingLabelComponent::~ZDrawingLabelComponent() = default;

void ZDrawingLabelComponent::ZobjectInitialize()
{
    labelText = juce::String();
    dynamicLabelText = juce::String();
    ZDrawingComponent::ZobjectInitialize();
    // Uses the wider mask, so a label can also be placed on the two schematics, which pictures and
    // page buttons cannot.
    zfinishInitialize(60, 20, C_pasteMaskWithSchematics);
}

bool ZDrawingLabelComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // Tests the text and not the attribute, so a missing and an empty LABEL_TEXT both take NAME:
    // NAME="Gain" alone gives the label "Gain".
    if (labelText.isEmpty())
        labelText = ZXMLAttributes::ZreadText(*element, "NAME");
    return true;
}

bool ZDrawingLabelComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>*,
                                                unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return false;
    const juce::Point<int> topLeft = zdxfTopLeft(*origin);
    // The fill comes first, or a viewer that paints in file order would cover the frame and text
    // with it. The first failed write stops the rest.
    return ZDxfDocWriter::ZwriteFillRectangle(stream, handle, topLeft, width, height, 4, ZgetDXFColour(fillColour)) &&
           ZDxfDocWriter::ZwriteRectangle(stream, handle, topLeft, width, height, 4, ZgetDXFColour(borderColour)) &&
           ZDxfDocWriter::ZwriteString(stream, handle, labelText, topLeft, width, height, (float) (fontSize / 2),
                                       ZORVAN_DXF_ALIGN_MIDDLE_CENTRE, ZgetDXFColour(textColour));
}
