#include "model/modules/ZKeptXMLElement.h"

#include "core/ZXMLAttributes.h"
#include "objects/ZBaseObject.h"

bool ZwriteKeptXMLElement(juce::OutputStream* stream, const juce::XmlElement& element)
{
    const juce::String& tag = element.getTagName();
    if (!ZBaseObject::ZwriteText(stream, "\n<" + tag))
        return false;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (!ZXMLAttributes::Zwrite(stream, element.getAttributeName(i), element.getAttributeValue(i)))
            return false;
    if (!ZBaseObject::ZwriteText(stream, ">"))
        return false;
    // The parser limits nesting, so the recursion is bounded.
    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (!child->isTextElement() && !ZwriteKeptXMLElement(stream, *child))
            return false;
    return ZBaseObject::ZwriteText(stream, "\n</" + tag + ">");
}
