/*
 * Gives each overridable step of an object its base behaviour: reset, clone, XML, properties and
 * DXF printing. Reading and writing go through virtual calls, so ZloadXML reaches the most derived
 * ZloadXMLAttribute, and ZupdateXML the most derived ZupdateXMLAttribute before it closes the
 * start tag. Loading and changing the object ID assert the model thread.
 */
#include "objects/ZBaseObject.h"

#include "core/ZOutputBuffer.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "objects/ZPropertyDataList.h"

ZBaseObject::ZBaseObject() = default;

ZBaseObject::~ZBaseObject() = default;

// Leaves object ID, container and component ID alone; the factory has stored ID and container
// before it calls this.
void ZBaseObject::ZobjectInitialize()
{
    displayOrder = -1;
    guiObjectID = Z_OBJECT_ID_NONE;
}

// The target keeps its own object ID and container.
void ZBaseObject::ZobjectClone(ZBaseObject* target, bool)
{
    if (target == nullptr)
        return;
    target->guiObjectID = guiObjectID;
    target->componentID = componentID;
    target->displayOrder = displayOrder;
}

bool ZBaseObject::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    return ZloadXMLAttribute(element);
}

bool ZBaseObject::ZloadXMLAttribute(juce::XmlElement*)
{
    ZASSERT_MODEL_THREAD();
    return true;
}

bool ZBaseObject::ZwriteText(juce::OutputStream* stream, const juce::String& text)
{
    return ZXMLUtility::ZappendText(stream, text);
}

bool ZBaseObject::ZwriteText(juce::OutputStream* stream, const char* text)
{
    if (stream == nullptr)
        return false;
    // Null or empty text counts as written without touching the stream; a null stream fails even
    // then.
    const size_t size = text != nullptr ? std::strlen(text) : 0;
    return size == 0 || stream->write(text, size);
}

bool ZBaseObject::ZupdateXML(juce::OutputStream* stream, bool, bool panelTarget, bool deviceTarget)
{
    if (!ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    // Without a direct buffer, or without room in it, the joined write below puts out the same
    // character.
    if (ZOutputBuffer* direct = ZOutputBuffer::Zof(stream))
        if (char* out = direct->Zroom(1))
        {
            *out = '>';
            direct->Zcommit(out + 1);
            return true;
        }
    return ZOutputBuffer::ZwriteJoined(stream, {{">", 1}});
}

bool ZBaseObject::ZupdateXMLAttribute(juce::OutputStream* stream, bool, bool)
{
    // When the attribute cannot be put straight into the buffer, the general write below does it.
    if (ZOutputBuffer* direct = ZOutputBuffer::Zof(stream))
        if (ZXMLAttributes::ZputInteger(*direct, {"DEF_ID", 6}, (juce::int64) objectID))
            return true;
    return ZXMLAttributes::Zwrite(stream, "DEF_ID", objectID);
}

bool ZBaseObject::ZloadPropertyAttributes(ZPropertyDataList& list, bool, bool)
{
    list.ZaddPropertyData(Z_PROPERTY_COMPONENT_ID, true, juce::var((int) componentID));
    return true;
}

bool ZBaseObject::ZupdatePropertyAttributes(ZorvanPropertyID, juce::var&)
{
    return false;
}

bool ZBaseObject::ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle)
{
    return ZprintDXFAttribute(stream, origin, size, handle, 0xFF000000u);
}

bool ZBaseObject::ZprintDXFAttribute(juce::OutputStream*, juce::Point<int>*, juce::Point<int>*, unsigned int&,
                                     unsigned int)
{
    return true;
}

// Changes the stored ID alone; the C++ class stays the one the object was constructed as.
void ZBaseObject::ZreMapObjectID(ZorvanObjectID id)
{
    ZASSERT_MODEL_THREAD();
    objectID = id;
}
