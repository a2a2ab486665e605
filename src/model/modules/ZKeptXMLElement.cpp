/*
 * Writes an XML element and its child elements depth first, each tag on a new line, and gives up
 * at the first failed write it sees.
 */
#include "model/modules/ZKeptXMLElement.h"

#include "core/ZXMLAttributes.h"
#include "objects/ZBaseObject.h"

bool ZwriteKeptXMLElement(juce::OutputStream* stream, const juce::XmlElement& element)
{
    const juce::String& tag = element.getTagName();
    if (!ZBaseObject::ZwriteText(stream, "\n<" + tag))
        return false;
    bool written = true;
    // The callback returns nothing, so it cannot end the walk; after a failure the && merely skips
    // the remaining writes.
    ZXMLAttributes::ZforEachAttribute(element, [&](const juce::String& name, const juce::String& value)
                                      { written = written && ZXMLAttributes::Zwrite(stream, name, value); });
    if (!written || !ZBaseObject::ZwriteText(stream, ">"))
        return false;
    // The parser limits nesting, so the recursion is bounded.
    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (!child->isTextElement() && !ZwriteKeptXMLElement(stream, *child))
            return false;
    return ZBaseObject::ZwriteText(stream, "\n</" + tag + ">");
}
