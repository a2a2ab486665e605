#include "model/drawing/ZDrawingLabelComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZThreadRules.h"
#include "objects/ZDxfDocWriter.h"

namespace
{
constexpr int C_propLabelText = 33;

const ZField<ZDrawingLabelComponent> c_labelFields[] = {
    Zfield<&ZDrawingLabelComponent::labelText>("LABEL_TEXT", ZWhen::Set),
    Zfield<&ZDrawingLabelComponent::dynamicLabelText>("DYNAMIC_LABEL_TEXT", ZWhen::Set),
};
} // namespace

ZDrawingLabelComponent::ZDrawingLabelComponent() = default;
ZDrawingLabelComponent::~ZDrawingLabelComponent() = default;

void ZDrawingLabelComponent::ZobjectInitialize()
{
    labelText = juce::String();
    dynamicLabelText = juce::String();
    ZDrawingComponent::ZobjectInitialize();
    zfinishInitialize(60, 20, C_pasteMaskWithSchematics);
}

void ZDrawingLabelComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    if (auto* same = zcloneBase<ZDrawingLabelComponent>(target, asNewObject, "ZDrawingLabelComponent"))
    {
        same->labelText = labelText;
        same->dynamicLabelText = dynamicLabelText;
    }
}

bool ZDrawingLabelComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    zloadInheritedAttributes(element);
    ZloadFields(*this, *element, c_labelFields);
    if (labelText.isEmpty())
        labelText = ZXMLAttributes::ZreadText(*element, "NAME");
    return true;
}

bool ZDrawingLabelComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    return ZDrawingComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           ZsaveFields(*this, stream, c_labelFields);
}

bool ZDrawingLabelComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZDrawingComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    list.ZaddPropertyData((ZorvanPropertyID) C_propLabelText, ZisPropertyReadOnly(editing, dragAndDrop),
                          juce::var(labelText));
    return true;
}

bool ZDrawingLabelComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZDrawingComponent::ZupdatePropertyAttributes(id, value))
        return true;
    if ((int) id != C_propLabelText)
        return false;
    labelText = value.toString();
    ZpropagateParentModifiedState(true);
    return true;
}

bool ZDrawingLabelComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>*,
                                                unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return false;
    const juce::Point<int> topLeft = zdxfTopLeft(*origin);
    return ZDxfDocWriter::ZwriteFillRectangle(stream, handle, topLeft, width, height, 4, ZgetDXFColour(fillColour)) &&
           ZDxfDocWriter::ZwriteRectangle(stream, handle, topLeft, width, height, 4, ZgetDXFColour(borderColour)) &&
           ZDxfDocWriter::ZwriteString(stream, handle, labelText, topLeft, width, height, (float) (fontSize / 2),
                                       ZORVAN_DXF_ALIGN_MIDDLE_CENTRE, ZgetDXFColour(textColour));
}
