/*
 * Writes and reads the connection points and cables of the system view as XML, and traces an input
 * back to the device that feeds it. One table, c_kinds, ties a point type to the object ID of its
 * cable; point initialisation, the cable ID queries and both element writers look kinds up there.
 * While loading, an output or in/out point creates the cables that start at it and takes them
 * over. An input has just a pointer to its cable, and the source queries follow it to the source
 * component, the point in that component's list and then the device.
 */
#include "model/ZSystemIO.h"

#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZPhysicalDevice.h"
#include "model/ZBaseDevice.h"

namespace
{
// What a point type's kind writes: its cable kind and whether its closing tag follows a line feed.
struct ZSystemKind
{
    int type;
    ZorvanObjectID linkID;
    bool lineFeedClose;
};

// Searched from the top by type or by cable ID, so both columns must stay free of duplicates. A
// type without a row gets the plain cable 90002 and a closing tag with no line feed before it.
// Each type here must also be a valid index into ZIO::C_IOTypeElementPrefix, because
// ZSystemLink::ZupdateXML uses it unchecked.
const ZSystemKind c_kinds[] = {
    {Z_IO_NETWORK_AUDIO, 290002, true},        {Z_IO_NETWORK_LOGIC, 290003, true},
    {Z_IO_SYSTEM_AUDIO, 290004, false},        {Z_IO_SYSTEM_LOGIC, 290005, false},
    {Z_IO_NETWORK_CONTROL, 290007, true},      {Z_IO_SYSTEM_CONTROL, 290008, false},
    {Z_IO_SYSTEM_ETHERNET, 290009, false},     {Z_IO_SYSTEM_RS232, 290010, false},
    {Z_IO_SYSTEM_RS485, 290011, false},        {Z_IO_SYSTEM_POT, 290012, false},
    {Z_IO_SYSTEM_DANTE_DETAIL, 290013, false}, {Z_IO_SYSTEM_USB, 290017, false},
};

constexpr ZorvanObjectID C_plainPointID = 80002;
constexpr ZorvanObjectID C_plainLinkID = 90002;
// Object IDs of typed points are this base plus the point type: 280000 + n stands for type n,
// provided n has a row in c_kinds.
constexpr ZorvanObjectID C_firstKindID = 280000;

const ZSystemKind* zkindOfType(int type)
{
    for (const auto& kind : c_kinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

const ZSystemKind* zkindOfLink(ZorvanObjectID linkID)
{
    for (const auto& kind : c_kinds)
        if (kind.linkID == linkID)
            return &kind;
    return nullptr;
}

juce::String zelementName(int type, int direction)
{
    // The range check guards the prefix table against a type outside it; such a type is written as
    // "LA", so an input becomes "LA_IN". Directions are 0 for in and 1 for out, and any other
    // value gives "_INOUT".
    const juce::String prefix = ZIO::ZisValidIOType(type) ? ZIO::C_IOTypeElementPrefix[type] : juce::String("LA");
    return prefix + (direction == 0 ? "_IN" : direction == 1 ? "_OUT" : "_INOUT");
}

// The point a cable into `point` starts at, when the cable is of kind `linkID` and the
// source is a point of class Source; none otherwise.
template <class Source>
Source* zsourcePoint(ZIO& point, ZorvanObjectID linkID)
{
    // Only inputs (behaviour 0) are traced; outputs and in/out points get no source here.
    if (point.ioBehavior != 0)
        return nullptr;
    auto* link = dynamic_cast<ZLink*>(point.inputLink);
    if (link == nullptr || link->objectID != linkID || link->sourceComponent == nullptr)
        return nullptr;
    // The source index counts within one list of the source component: for an in/out cable that is
    // the input list, otherwise the output list. Looking in the wrong list would return an
    // unrelated point.
    const juce::Array<ZIO*>& list =
        link->ZisInOutLink() ? link->sourceComponent->inputPoints : link->sourceComponent->outputPoints;
    // This check is what permits getUnchecked below. It also covers a stored index that no longer
    // fits the component's list.
    if (link->sourceIndex < 0 || link->sourceIndex >= list.size())
        return nullptr;
    // A point of another class gives null, so the caller needs just one null test for every way
    // the trace can fail.
    return dynamic_cast<Source*>(list.getUnchecked(link->sourceIndex));
}

// The device a point belongs to, or none (a system block is not a device).
ZBaseDevice* zdeviceOf(ZIO& point)
{
    return dynamic_cast<ZBaseDevice*>(point.ZgetParentComponent());
}

template <class Source>
void zgpioSource(ZIO& point, ZorvanObjectID linkID, unsigned long long& deviceID, int& channel)
{
    // Cleared before the trace, so that each early return leaves 0 and 0 and not the caller's old
    // values.
    deviceID = 0;
    channel = 0;
    auto* source = zsourcePoint<Source>(point, linkID);
    ZBaseDevice* device = source != nullptr ? zdeviceOf(*source) : nullptr;
    if (device == nullptr)
        return;
    // The channel is filled in even when the device's mapped ID is 0, so a caller should test
    // deviceID before it uses the channel.
    deviceID = (unsigned long long) device->mappedPhysicalDeviceID;
    channel = source->typeIndex;
}
} // namespace

// ---------------------------------------------------------------- points

ZSystemIO::ZSystemIO() = default;
ZSystemIO::~ZSystemIO() = default;

void ZSystemIO::ZobjectInitialize()
{
    ZIO::ZobjectInitialize();
    // For the plain point this is 80002 - 280000 = -199998, which matches no row, so ioType stays
    // as the base initialisation left it. The lookup follows the base call so that the type from
    // the object ID has the last word.
    const int type = objectID - C_firstKindID;
    if (zkindOfType(type) != nullptr)
        ioType = type;
}

ZorvanObjectID ZSystemIO::ZgetLinkObjectIDForType(int type)
{
    const ZSystemKind* kind = zkindOfType(type);
    return kind != nullptr ? kind->linkID : C_plainLinkID;
}

ZorvanObjectID ZSystemIO::ZgetLinkObjectID()
{
    // The plain point is decided by its object ID, whatever its ioType says; other points go by
    // type.
    return objectID == C_plainPointID ? C_plainLinkID : ZgetLinkObjectIDForType(ioType);
}

bool ZSystemIO::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    const juce::String element = zelementName(ioType, ioBehavior);
    // The start tag is left open on purpose: the base call has to add the attributes and close it
    // before the end tag is written.
    if (!ZwriteText(stream, "\n<" + element) || !ZIO::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    const ZSystemKind* kind = zkindOfType(ioType);
    // The name is the one computed before the base call, so start and end tags match. A network
    // audio point ends with a line feed and "</", a system audio point with "</" alone.
    return ZwriteText(stream, (kind != nullptr && kind->lineFeedClose ? "\n</" : "</") + element + ">");
}

bool ZSystemIO::ZloadXML(juce::XmlElement* element)
{
    if (element == nullptr || !ZIO::ZloadXML(element))
        return false;
    // Cables are stored under the point they start at, so an input has none to read and is
    // complete here.
    if (ioBehavior != 1 && ioBehavior != 2)
        return true;
    // Built from the same prefix as the point's own element; a prefix of "LA" looks for "LA_LNK"
    // children. Children with other tags are passed over.
    const juce::String linkTag = (ZisValidIOType(ioType) ? C_IOTypeElementPrefix[ioType] : juce::String("LA")) + "_LNK";
    for (auto* child : element->getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase(linkTag))
            continue;
        const juce::String* defID = ZXMLAttributes::Zfind(*child, "DEF_ID");
        // A cable without a DEF_ID, or with the "none" ID, is skipped without failing the load,
        // since no class can be chosen for it.
        if (defID == nullptr)
            continue;
        const auto id = ZXMLAttributes::ZdecimalAs<ZorvanObjectID>(*defID);
        if (id == Z_OBJECT_ID_NONE)
            continue;
        // Held by the unique_ptr until a point has accepted it, so every failing return below also
        // deletes the cable. Cables added in earlier rounds stay on the point when a later one
        // fails.
        std::unique_ptr<ZBaseObject> object(ZcreateObject(id, this, nullptr, Z_OBJECT_KIND_LINK));
        auto* link = dynamic_cast<ZLink*>(object.get());
        if (link == nullptr || !link->ZloadXML(child))
            return false;
        // The cable is loaded before it is added. Outputs and in/out points keep their cables
        // through different calls.
        const bool added = ioBehavior == 1 ? ZaddOutputLink(link) : ZaddInOutSourceLink(link);
        if (!added)
        {
            const ZObjectClassRow* row = ZObjectFactory::ZfindTableRow(objectID);
            ZLogger::Zlog(ZLOG_ERROR, juce::String(row != nullptr ? row->className : "ZSystemIO") +
                                          "::ZloadXML: Error Adding OLD Link.");
            return false;
        }
        // The point has taken the cable, so the local owner must let go or the cable would be
        // deleted at the end of this round.
        object.release();
    }
    return true;
}

void ZSystemNetworkAudioIO::ZobjectInitialize()
{
    danteIndex = 0;
    ZSystemIO::ZobjectInitialize();
}

bool ZSystemNetworkAudioIO::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZSystemIO::ZloadXMLAttribute(element))
        return false;
    // A missing attribute reads as 0, which pairs with the writer below leaving 0 out.
    danteIndex = ZXMLAttributes::ZreadInteger<int>(*element, "DANTE_IDX", 0);
    return true;
}

bool ZSystemNetworkAudioIO::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZSystemIO::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    return danteIndex == 0 || ZXMLAttributes::Zwrite(stream, "DANTE_IDX", danteIndex);
}

bool ZSystemNetworkAudioIO::ZsetDanteIndex(int index)
{
    danteIndex = index;
    return true;
}

void ZSystemNetworkAudioIO::ZgetConnectedDanteSourceInfo(juce::String& deviceName, juce::String& channelName)
{
    deviceName = juce::String();
    channelName = juce::String();
    auto* source = zsourcePoint<ZSystemNetworkAudioIO>(*this, 290002);
    ZBaseDevice* device = source != nullptr ? zdeviceOf(*source) : nullptr;
    if (device == nullptr)
        return;
    // An unmapped device leaves the device name empty, but the channel label is still returned.
    if (device->mappedPhysicalDevice != nullptr)
        deviceName = device->mappedPhysicalDevice->ZgetDanteDeviceName();
    channelName = source->ZgetDisplayLabel();
}

void ZSystemNetworkLogicIO::ZgetConnectedNetworkGPIOInfo(unsigned long long& deviceID, int& channel)
{
    zgpioSource<ZSystemNetworkLogicIO>(*this, 290003, deviceID, channel);
}

void ZSystemNetworkControlIO::ZgetConnectedNetworkGPIOInfo(unsigned long long& deviceID, int& channel)
{
    zgpioSource<ZSystemNetworkControlIO>(*this, 290007, deviceID, channel);
}

// ---------------------------------------------------------------- cables

bool ZSystemLink::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The kind comes from the cable's own object ID, not from the point it hangs on: 290004 takes
    // the prefix of Z_IO_SYSTEM_AUDIO, and an ID without a row is written as "SYS_LNK".
    const ZSystemKind* kind = zkindOfLink(objectID);
    const juce::String element =
        (kind != nullptr ? ZIO::C_IOTypeElementPrefix[kind->type] : juce::String("SYS")) + "_LNK";
    return ZwriteText(stream, "\n<" + element) && ZLink::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + element + ">");
}

bool ZregisterSystemIOObjects()
{
    // Each name is a plain string that the compiler cannot check against the class beside it, so
    // both must be changed together. The count passed below follows the array's size.
    static const ZObjectClassCreator classes[] = {
        {"ZSystemNetworkAudioIO", &ZcreateObjectOfClass<ZSystemNetworkAudioIO>},
        {"ZSystemNetworkLogicIO", &ZcreateObjectOfClass<ZSystemNetworkLogicIO>},
        {"ZSystemNetworkControlIO", &ZcreateObjectOfClass<ZSystemNetworkControlIO>},
        {"ZSystemAudioIO", &ZcreateObjectOfClass<ZSystemAudioIO>},
        {"ZSystemLogicIO", &ZcreateObjectOfClass<ZSystemLogicIO>},
        {"ZSystemControlIO", &ZcreateObjectOfClass<ZSystemControlIO>},
        {"ZSystemEthernetIO", &ZcreateObjectOfClass<ZSystemEthernetIO>},
        {"ZSystemRS232IO", &ZcreateObjectOfClass<ZSystemRS232IO>},
        {"ZSystemRS485IO", &ZcreateObjectOfClass<ZSystemRS485IO>},
        {"ZSystemPotIO", &ZcreateObjectOfClass<ZSystemPotIO>},
        {"ZSystemUSBIO", &ZcreateObjectOfClass<ZSystemUSBIO>},
        {"ZSystemDanteConnectionDetailIO", &ZcreateObjectOfClass<ZSystemDanteConnectionDetailIO>},
        {"ZSystemNetworkAudioLink", &ZcreateObjectOfClass<ZSystemNetworkAudioLink>},
        {"ZSystemNetworkLogicLink", &ZcreateObjectOfClass<ZSystemNetworkLogicLink>},
        {"ZSystemNetworkControlLink", &ZcreateObjectOfClass<ZSystemNetworkControlLink>},
        {"ZSystemAudioLink", &ZcreateObjectOfClass<ZSystemAudioLink>},
        {"ZSystemLogicLink", &ZcreateObjectOfClass<ZSystemLogicLink>},
        {"ZSystemControlLink", &ZcreateObjectOfClass<ZSystemControlLink>},
        {"ZSystemEthernetLink", &ZcreateObjectOfClass<ZSystemEthernetLink>},
        {"ZSystemRS232Link", &ZcreateObjectOfClass<ZSystemRS232Link>},
        {"ZSystemRS485Link", &ZcreateObjectOfClass<ZSystemRS485Link>},
        {"ZSystemPotLink", &ZcreateObjectOfClass<ZSystemPotLink>},
        {"ZSystemDanteConnectionDetailLink", &ZcreateObjectOfClass<ZSystemDanteConnectionDetailLink>},
        {"ZSystemUSBLink", &ZcreateObjectOfClass<ZSystemUSBLink>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
