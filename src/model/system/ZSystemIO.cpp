/*
 * Saves, loads and draws the points and cables of the system view from one table that ties a point
 * type to its cable ID, closing tag and symbol. A point writes its own element and, when loading,
 * creates and adopts the cables found under it. A cable takes its element name from the point that
 * holds it, so both sides must build the same prefix. Network inputs follow their cable back to
 * the source point to tell which device feeds them. The classes become available to the object
 * factory through the registration at the end.
 */
#include "model/system/ZSystemIO.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOutputBuffer.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZPhysicalDevice.h"
#include "model/devices/ZBaseDevice.h"
#include "model/modules/ZModuleIO.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
// How a point kind is drawn in a DXF drawing.
enum class ZSymbol
{
    BlueRectangle,
    GreyRectangle,
    BlueTriangle,
    GreyTriangle,
    BlueArrow,
    Image,
    None
};

// What a point type's kind writes and draws: its cable kind, whether its closing tag follows a
// line feed, and its symbol.
struct ZSystemKind
{
    int type;
    ZorvanObjectID linkID;
    bool lineFeedClose;
    ZSymbol symbol;
    // Set only in rows whose symbol is Image; the drawing code reads it for no other symbol.
    const char* imageName = nullptr;
};

// Searched by type and by cable ID, so both must stay unique. A new row also makes its cable ID
// acceptable to ZSystemIO::ZloadXML, and its type must have an entry in
// ZIO::C_IOTypeElementPrefix, which is indexed by it.
const ZSystemKind c_kinds[] = {
    {Z_IO_NETWORK_AUDIO, 290002, true, ZSymbol::GreyRectangle},
    {Z_IO_NETWORK_LOGIC, 290003, true, ZSymbol::GreyTriangle},
    {Z_IO_SYSTEM_AUDIO, 290004, false, ZSymbol::BlueRectangle},
    {Z_IO_SYSTEM_LOGIC, 290005, false, ZSymbol::BlueTriangle},
    {Z_IO_NETWORK_CONTROL, 290007, true, ZSymbol::GreyTriangle},
    {Z_IO_SYSTEM_CONTROL, 290008, false, ZSymbol::BlueArrow},
    {Z_IO_SYSTEM_ETHERNET, 290009, false, ZSymbol::Image, "NetworkInterface_png"},
    {Z_IO_SYSTEM_RS232, 290010, false, ZSymbol::Image, "RS232_png"},
    {Z_IO_SYSTEM_RS485, 290011, false, ZSymbol::Image, "RS485_png"},
    {Z_IO_SYSTEM_POT, 290012, false, ZSymbol::Image, "Pot_png"},
    {Z_IO_SYSTEM_DANTE_DETAIL, 290013, false, ZSymbol::None},
    {Z_IO_SYSTEM_USB, 290017, false, ZSymbol::Image, "Usb_png"},
};

constexpr ZorvanObjectID C_plainPointID = 80002;
constexpr ZorvanObjectID C_plainLinkID = 90002;
// An object ID less this base gives the point type; see ZSystemIO::ZobjectInitialize.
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

// Kept as a lasting string because ZSystemIO::ZupdateXML holds a reference to it and points into
// its bytes.
const juce::String c_plainPrefix("SYS");

// The element prefix of a point: its kind's, or "SYS" for the plain point, which no file can name.
juce::String zprefix(const ZSystemIO& point)
{
    // The table lookup also guards the index below: a type without a row never reaches the prefix
    // array.
    if (point.objectID == C_plainPointID || zkindOfType(point.ioType) == nullptr)
        return c_plainPrefix;
    return ZIO::C_IOTypeElementPrefix[point.ioType];
}

// The class name of an object for log lines.
juce::String zclassName(const ZBaseObject& object, const char* fallback)
{
    const ZObjectClassRow* row = ZObjectFactory::ZfindTableRow(object.objectID);
    return row != nullptr ? row->className : fallback;
}

// The point a cable into `point` starts at, when the cable is of kind `linkID` and the
// source is a point of class Source; none otherwise.
template <class Source>
Source* zsourcePoint(ZIO& point, ZorvanObjectID linkID)
{
    // Only an input (behaviour 0) is traced back; outputs and in/out points give none.
    if (point.ioBehavior != 0)
        return nullptr;
    auto* link = dynamic_cast<ZLink*>(point.inputLink);
    if (link == nullptr || link->objectID != linkID || link->sourceComponent == nullptr)
        return nullptr;
    // The source index of an in/out cable counts in the source's input list, that of other cables
    // in its output list. Reading the wrong list would give an unrelated point.
    const juce::OwnedArray<ZIO>& list =
        link->ZisInOutLink() ? link->sourceComponent->inputPoints : link->sourceComponent->outputPoints;
    // The index is checked here because getUnchecked does not report a bad one.
    if (link->sourceIndex < 0 || link->sourceIndex >= list.size())
        return nullptr;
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
    // Both results are cleared first, so an early return leaves 0 and 0 and not the caller's old
    // values.
    deviceID = 0;
    channel = 0;
    auto* source = zsourcePoint<Source>(point, linkID);
    // A source on a system block has no device and counts as no source.
    ZBaseDevice* device = source != nullptr ? zdeviceOf(*source) : nullptr;
    if (device == nullptr)
        return;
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
    // An ID of 280000 plus a type in the table sets that type. The plain point gives 80002 -
    // 280000 = -199968, which matches no row, so its type stays as the base left it.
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
    // The plain ID is tested first, so such a point keeps the plain cable whatever its type holds.
    return objectID == C_plainPointID ? C_plainLinkID : ZgetLinkObjectIDForType(ioType);
}

bool ZSystemIO::ZisSystemCableObjectID(ZorvanObjectID id)
{
    // The plain cable 90002 has no row in the table and is therefore not one of these.
    return zkindOfLink(id) != nullptr;
}

bool ZSystemIO::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The element's name: the point's prefix and its direction; each tag in one write.
    const ZSystemKind* kind = zkindOfType(ioType);
    // The same choice as in zprefix, made here by reference so that the string is not copied on
    // each save.
    const bool plain = objectID == C_plainPointID || kind == nullptr;
    const juce::String& prefix = plain ? c_plainPrefix : ZIO::C_IOTypeElementPrefix[ioType];
    // The numbers are the byte lengths of the texts and must change with them. A behaviour other
    // than 0 or 1 is written as in/out.
    const ZOutputBuffer::ZText suffix = ioBehavior == 0   ? ZOutputBuffer::ZText{"_IN", 3}
                                        : ioBehavior == 1 ? ZOutputBuffer::ZText{"_OUT", 4}
                                                          : ZOutputBuffer::ZText{"_INOUT", 6};
    // Points into the bytes of the prefix, which must stay alive until the closing tag is written.
    const ZOutputBuffer::ZText name{prefix.toRawUTF8(), prefix.getNumBytesAsUTF8()};
    if (!ZOutputBuffer::ZwriteJoined(stream, {{"\n<", 2}, name, suffix}) ||
        !ZIO::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    // A network audio output closes with "\n</" and a system audio output with "</", as the table
    // says.
    const bool lineFeed = kind != nullptr && kind->lineFeedClose;
    return ZOutputBuffer::ZwriteJoined(
        stream, {lineFeed ? ZOutputBuffer::ZText{"\n</", 3} : ZOutputBuffer::ZText{"</", 2}, name, suffix, {">", 1}});
}

bool ZSystemIO::ZloadXML(juce::XmlElement* element)
{
    if (element == nullptr || !ZIO::ZloadXML(element))
        return false;
    // Cables are stored under the point where they start, so an input is finished once its
    // attributes are loaded.
    if (ioBehavior != 1 && ioBehavior != 2)
        return true;
    // Must equal the name ZSystemLink::ZupdateXML builds for a cable held by this point, or saved
    // cables would be skipped on loading.
    const juce::String linkTag = zprefix(*this) + "_LNK";
    for (auto* child : element->getChildIterator())
    {
        // Children with another name are passed over and do not fail the load.
        if (!child->getTagName().equalsIgnoreCase(linkTag))
            continue;
        const juce::String* defID = ZXMLAttributes::Zfind(*child, "DEF_ID");
        // A cable element without an ID, or with the ID for none, is skipped and loading goes on.
        // An ID that is present but not a system cable kind fails the whole load below.
        if (defID == nullptr)
            continue;
        const auto id = ZXMLAttributes::ZdecimalAs<ZorvanObjectID>(*defID);
        if (id == Z_OBJECT_ID_NONE)
            continue;
        // Only the system cable kinds have an element of their own; any of them may hang here.
        if (!ZisSystemCableObjectID(id))
        {
            ZLogger::Zlog(ZLOG_ERROR, zclassName(*this, "ZSystemIO") + "::ZloadXML: Not a system cable object ID " +
                                          juce::String(id));
            return false;
        }
        // The cable belongs to this pointer until ZadoptLink receives it by reference, so a failed
        // load or a refused cable destroys it on the way out.
        std::unique_ptr<ZLink> link =
            ZownedAs<ZLink>(std::unique_ptr<ZBaseObject>(ZcreateObject(id, this, nullptr, Z_OBJECT_KIND_LINK)));
        if (link == nullptr || !link->ZloadXML(child))
            return false;
        // A refused cable is dropped quietly and the remaining children are still loaded.
        if (!ZacceptsLoadedLink(*link))
            continue;
        // Only behaviours 1 and 2 get this far, so the flag is false for an output and true for an
        // in/out point.
        if (!ZadoptLink(link, ioBehavior != 1))
        {
            // Changes only the wording of the log line; the load fails either way.
            const bool detail = ZisConnectionDetail();
            ZLogger::Zlog(ZLOG_ERROR, zclassName(*this, "ZSystemIO") + (detail ? "::ZloadXML: Error Adding Link."
                                                                               : "::ZloadXML: Error Adding OLD Link."));
            return false;
        }
    }
    return true;
}

bool ZSystemIO::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* position, juce::Point<int>* size,
                                   unsigned int& handle, unsigned int colour)
{
    if (!ZIO::ZprintDXFAttribute(stream, position, size, handle, colour))
        return false;
    const ZSystemKind* kind = objectID == C_plainPointID ? nullptr : zkindOfType(ioType);
    // A point without a symbol is complete once the base has drawn it, so this counts as success.
    if (kind == nullptr || kind->symbol == ZSymbol::None)
        return true;
    if (kind->symbol == ZSymbol::Image)
    {
        // The image is added first because ZwriteImage needs the information returned here. Both
        // calls share the handle by reference.
        const ZDxfDocWriter::ImageInfo* image = ZDxfDocWriter::ZaddImage(kind->imageName, handle);
        return ZDxfDocWriter::ZwriteImage(stream, handle, *position, 13, 6, *image);
    }
    // In the table the grey symbols belong to the three network kinds, and the blue ones to system
    // kinds.
    const bool grey = kind->symbol == ZSymbol::GreyRectangle || kind->symbol == ZSymbol::GreyTriangle;
    // The glyph starts as a rectangle, so only the triangle and the arrow need a branch below.
    ZModuleIOKind glyph{(ZorvanIOType) ioType, "", "", kind->linkID, ZModuleIOGlyph::Rectangle};
    glyph.connectedColour = grey ? C_greyConnected : C_blueConnected;
    glyph.unconnectedColour = grey ? C_greyUnconnected : C_blueUnconnected;
    if (kind->symbol == ZSymbol::BlueTriangle || kind->symbol == ZSymbol::GreyTriangle)
        glyph.glyph = ZModuleIOGlyph::Triangle;
    else if (kind->symbol == ZSymbol::BlueArrow)
        glyph.glyph = ZModuleIOGlyph::TriangleWithRectangle;
    return ZprintTypedPointGlyph(*this, glyph, stream, position, handle);
}

void ZSystemNetworkAudioIO::ZobjectInitialize()
{
    danteIndex = 0;
    ZSystemIO::ZobjectInitialize();
}

namespace
{
// A clone is numbered among its own list's points.
const ZField<ZSystemNetworkAudioIO> c_danteFields[] = {
    Zfield<&ZSystemNetworkAudioIO::danteIndex>("DANTE_IDX", ZWhen::Set).ZnotCopied(),
};
} // namespace

const ZFieldList<ZSystemNetworkAudioIO> ZSystemNetworkAudioIO::C_fields("ZSystemNetworkAudioIO", c_danteFields);

bool ZSystemNetworkAudioIO::ZsetDanteIndex(int index)
{
    danteIndex = index;
    return true;
}

void ZSystemNetworkAudioIO::ZgetConnectedDanteSourceInfo(juce::String& deviceName, juce::String& channelName)
{
    // Cleared before the search so that an input without a usable source reports empty texts.
    deviceName = juce::String();
    channelName = juce::String();
    // 290002 is the cable ID of the network audio row in c_kinds. A cable of another kind, or a
    // source point of another class, counts as no source.
    auto* source = zsourcePoint<ZSystemNetworkAudioIO>(*this, 290002);
    ZBaseDevice* device = source != nullptr ? zdeviceOf(*source) : nullptr;
    if (device == nullptr)
        return;
    // A device that is unmapped or has no network audio leaves the device name empty, but the
    // channel name is still filled in below.
    if (device->mappedPhysicalDevice != nullptr)
        if (auto* dante = device->mappedPhysicalDevice->ZgetNetworkAudio())
            deviceName = dante->ZgetDanteDeviceName();
    channelName = source->ZgetDisplayLabel();
}

void ZSystemNetworkLogicIO::ZgetConnectedNetworkGPIOInfo(unsigned long long& deviceID, int& channel)
{
    // 290003 is the network logic cable; a network control cable (290007) on this input would give
    // 0 and 0.
    zgpioSource<ZSystemNetworkLogicIO>(*this, 290003, deviceID, channel);
}

void ZSystemNetworkControlIO::ZgetConnectedNetworkGPIOInfo(unsigned long long& deviceID, int& channel)
{
    zgpioSource<ZSystemNetworkControlIO>(*this, 290007, deviceID, channel);
}

// ---------------------------------------------------------------- cables

namespace
{
constexpr int C_propCableID = 34;
constexpr int C_propCableType = 38;
constexpr int C_propCableLength = 39;
constexpr int C_propCableDescription = 40;
// Used twice: for the field's row on the property sheet, and in ZupdatePropertyAttributes to
// recognise a colour edit.
constexpr int C_propCableColour = 41;

const ZField<ZSystemLink> c_cableFields[] = {
    Zfield<&ZSystemLink::cableID>("CABLE", ZWhen::Set).Zsheet(C_propCableID, ZSheet::Editing),
    Zfield<&ZSystemLink::cableType>("CABLE_TYPE", ZWhen::Set).Zsheet(C_propCableType, ZSheet::Editing),
    Zfield<&ZSystemLink::cableLength>("CABLE_LENGTH", ZWhen::Set).Zsheet(C_propCableLength, ZSheet::Editing),
    Zfield<&ZSystemLink::cableDescription>("CABLE_DESC", ZWhen::Set).Zsheet(C_propCableDescription, ZSheet::Editing),
    Zfield<&ZSystemLink::cableColour>("CABLE_COLOR", ZWhen::Set).Zsheet(C_propCableColour, ZSheet::Editing),
};
} // namespace

const ZFieldList<ZSystemLink> ZSystemLink::C_fields("ZSystemLink", c_cableFields);

ZSystemLink::ZSystemLink() = default;
ZSystemLink::~ZSystemLink() = default;

void ZSystemLink::ZobjectInitialize()
{
    // An empty colour is a meaningful start, since ZgetCableRGB reads it as the default.
    cableID = cableType = cableLength = cableDescription = cableColour = juce::String();
    ZLink::ZobjectInitialize();
}

bool ZSystemLink::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // A cable is written under the cable element of the point that holds it, the one name that
    // point reads back, so a cable of another kind that a file put there is kept. A cable held by
    // no system point takes its own kind's name; the plain cable has none and is never read back.
    juce::String prefix;
    // An Ethernet cable under a USB point is thus written with the USB prefix. It can be read back
    // because the point checks a cable's ID against the whole table, not against its own kind.
    if (auto* point = dynamic_cast<ZSystemIO*>(container))
        prefix = zprefix(*point);
    else
    {
        const ZSystemKind* kind = objectID == C_plainLinkID ? nullptr : zkindOfLink(objectID);
        prefix = kind != nullptr ? ZIO::C_IOTypeElementPrefix[kind->type] : juce::String("SYS");
    }
    const juce::String element = prefix + "_LNK";
    // The closing tag starts on a new line for every cable kind, unlike the points, where the
    // table decides.
    return ZwriteText(stream, "\n<" + element) && ZLink::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + element + ">");
}

bool ZSystemLink::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    // The base call comes first because the test below must see the colour name as it is after the
    // edit.
    if (!ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return false;
    // Both names are turned into the empty text, the one value ZgetCableRGB answers with the
    // default colour. Left as they are, they would be looked up as ordinary colour names.
    if ((int) id == C_propCableColour &&
        (cableColour == ZUtility::C_transparentColourName || cableColour == ZUtility::C_defaultColourName))
        cableColour = juce::String();
    return true;
}

juce::String ZSystemLink::ZgetCableLabel() const
{
    juce::String text = cableType;
    // The space appears only between two parts: an ID of C12 without a type gives "ID:C12". With
    // neither part the text stays empty, and ZprintDXFAttribute then draws no box.
    if (cableID.isNotEmpty())
        text << (cableType.isNotEmpty() ? " " : "") << "ID:" << cableID;
    return text;
}

unsigned int ZSystemLink::ZgetCableRGB() const
{
    if (cableColour.isEmpty())
        return C_defaultCableColour;
    // The mask removes the alpha byte: red is 0xFFFF0000 in ARGB and becomes 0xFF0000. The
    // fallback, transparent black, becomes 0.
    return juce::Colours::findColourForName(cableColour, juce::Colours::transparentBlack).getARGB() & 0x00FFFFFFu;
}

bool ZSystemLink::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                     unsigned int& handle, unsigned int)
{
    // The caller's colour is ignored, since a cable is drawn in its own.
    if (!ZLink::ZprintDXFAttribute(stream, origin, size, handle, ZgetCableRGB()))
        return false;
    const juce::String label = ZgetCableLabel();
    if (label.isEmpty())
        return true;
    // The label is placed from the writer's shared container origin and not from the origin
    // parameter, so the shared value must be the one for this drawing when a cable is printed.
    const juce::Point<int> drawingOrigin = ZDxfDocWriter::C_SingletonDXF.containerOrigin;
    // Estimates the text width at 4.7 units a character plus 1, cut to a whole number: the 11
    // characters of "CAT5 ID:C12" give 52.7, so 52.
    const int width = (int) (label.length() * 4.7 + 1.0);
    // The box goes on the side towards the first bend, 2 units from the start. With the origin at
    // 0, a start at 100, a bend at 80 and a width of 52, left is 46 and the box ends at 98.
    const int left = startX < bendX[0] ? drawingOrigin.x + startX + 2 : drawingOrigin.x + startX - width - 2;
    // Y is turned over as for the blocks: an origin of 500 and a start at 40 give 459.
    const int top = drawingOrigin.y - startY - 1;
    // The box is written before the text so that it does not cover the label, and a failed box
    // leaves the text out.
    return ZDxfDocWriter::ZwriteFillRectangle(stream, handle, {left, top}, width, 6, 0, 0xFFFF00) &&
           ZDxfDocWriter::ZwriteString(stream, handle, label, {left + 1, top}, width, 6, 5.0f,
                                       ZORVAN_DXF_ALIGN_MIDDLE_LEFT, 0);
}

void ZSystemLink::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                               int& itemNumber, int& subItemNumber)
{
    if (row == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSystemLink::ZfillBOMList: null bomData");
        return;
    }
    // The row points at this cable's own texts, so the cable must live as long as the row is used.
    // They are set before the base call, which is given the same row.
    row->wireType = &cableType;
    row->cableID = &cableID;
    row->cableLength = &cableLength;
    row->description = &cableDescription;
    ZLink::ZfillBOMList(row, addToList, added, list, newItem, itemNumber, subItemNumber);
}

bool ZregisterSystemIOObjects()
{
    // The compiler does not check a name against the class beside it, so the two must be kept in
    // step by hand.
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
        {"ZSystemUSBLink", &ZcreateObjectOfClass<ZSystemUSBLink>},
        {"ZSystemIO", &ZcreateObjectOfClass<ZSystemIO>},
        {"ZSystemLink", &ZcreateObjectOfClass<ZSystemLink>},
    };
    // The count comes from the array itself, so a new row needs no change here.
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
