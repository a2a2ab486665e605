#include "model/modules/ZDSP3rdPartyControlList.h"

#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "model/modules/ZKeptXMLElement.h"

const juce::String ZDSP3rdPartyControlList::C_elementName = "DSP_3RDPARTY_LIST";

ZDSP3rdPartyControlList::ZDSP3rdPartyControlList() = default;

ZDSP3rdPartyControlList::~ZDSP3rdPartyControlList() = default;

void ZDSP3rdPartyControlList::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZBaseObject::ZobjectClone(target, asNewObject);
    if (auto* other = dynamic_cast<ZDSP3rdPartyControlList*>(target))
        other->keptElement = keptElement != nullptr ? std::make_unique<juce::XmlElement>(*keptElement) : nullptr;
}

bool ZDSP3rdPartyControlList::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr)
        return false;
    keptElement = std::make_unique<juce::XmlElement>(*element);
    return true;
}

bool ZDSP3rdPartyControlList::ZupdateXML(juce::OutputStream* stream, bool, bool, bool)
{
    if (keptElement == nullptr)
        return true;
    return ZwriteKeptXMLElement(stream, *keptElement);
}

bool ZDSP3rdPartyControlList::ZgetConfigName(int key, juce::String& name) const
{
    if (keptElement == nullptr)
        return false;
    for (auto* child : keptElement->getChildIterator())
        if (child->hasAttribute("KEY") && ZXMLAttributes::ZreadInteger<int>(*child, "KEY") == key)
        {
            name = child->getStringAttribute("NAME");
            return true;
        }
    return false;
}
