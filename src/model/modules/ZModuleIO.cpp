/*
 * Saves, loads and draws the typed points of modules and their wires, driven by one constant table
 * row per kind. A point keeps a reference to its row and hands it to free functions that take any
 * ZIO, so points outside this class hierarchy can share them. Saving nests the wires inside the
 * point's element; loading reads the attributes first, because the point's type and behaviour
 * decide whether its wires are read at all. Wires are matched to their point by tag prefix, both
 * when the child element is chosen and when the created object is checked.
 */
#include "model/modules/ZModuleIO.h"

#include "core/ZLogger.h"
#include "core/ZOutputBuffer.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZObjectFactory.h"

#include <cstring>

// ---------------------------------------------------------------- kind table

const ZModuleIOKind ZLocalAudioIO::C_kind = {Z_IO_LOCAL_AUDIO, "ZLocalAudioIO", "LA", 290000,
                                             ZModuleIOGlyph::Rectangle};
// Like the other rows here, this one leaves linkTagPrefix null, so the wires are saved under the
// point's own prefix: "LL" gives "LL_LNK".
const ZModuleIOKind ZLocalLogicIO::C_kind = {Z_IO_LOCAL_LOGIC, "ZLocalLogicIO", "LL", 290001, ZModuleIOGlyph::Triangle};
const ZModuleIOKind ZLocalControlIO::C_kind = {Z_IO_LOCAL_CONTROL, "ZLocalControlIO", "LC", 290006,
                                               ZModuleIOGlyph::TriangleWithRectangle};
const ZModuleIOKind ZCtlLogicIO::C_kind = {Z_IO_CTL_LOGIC, "ZCtlLogicIO", "CL", 290014, ZModuleIOGlyph::Triangle};
const ZModuleIOKind ZCtlNumericIO::C_kind = {Z_IO_CTL_NUMERIC, "ZCtlNumericIO", "CN", 290015, ZModuleIOGlyph::Triangle};
const ZModuleIOKind ZCtlByteStreamIO::C_kind = {Z_IO_CTL_BYTE_STREAM, "ZCtlByteStreamIO", "CB", 290016,
                                                ZModuleIOGlyph::Triangle};

// The wire takes its prefix from the point's row, which keeps the two equal; ZloadTypedPointWires
// refuses a wire whose prefix differs from its point's. The prefixes must therefore differ between
// kinds, or a wire of one kind would pass for another's.
#define Z_MODULE_IO_KIND_BODIES(PointClass, LinkClass)                                                                 \
    PointClass::PointClass() : ZModuleIO(C_kind) {}                                                                    \
    PointClass::~PointClass() = default;                                                                               \
    LinkClass::LinkClass() : ZModuleLink(PointClass::C_kind.tagPrefix) {}                                              \
    LinkClass::~LinkClass() = default;

Z_MODULE_IO_KIND_BODIES(ZLocalAudioIO, ZLocalAudioLink)
Z_MODULE_IO_KIND_BODIES(ZLocalLogicIO, ZLocalLogicLink)
Z_MODULE_IO_KIND_BODIES(ZLocalControlIO, ZLocalControlLink)
Z_MODULE_IO_KIND_BODIES(ZCtlLogicIO, ZCtlLogicLink)
Z_MODULE_IO_KIND_BODIES(ZCtlNumericIO, ZCtlNumericLink)
Z_MODULE_IO_KIND_BODIES(ZCtlByteStreamIO, ZCtlByteStreamLink)

#undef Z_MODULE_IO_KIND_BODIES

// ---------------------------------------------------------------- wires

ZModuleLink::ZModuleLink(const char* prefix) : tagPrefix(prefix), tagPrefixSize(ZtagPrefixSize(prefix)) {}

ZModuleLink::~ZModuleLink() = default;

// The same tag that ZupdateXML writes in pieces without building a string.
juce::String ZModuleLink::ZgetElementTag() const
{
    return juce::String(tagPrefix) + "_LNK";
}

namespace
{
using TagText = ZOutputBuffer::ZText;

// N counts the literal's closing zero, which must not reach the stream: "_LNK" has N = 5 and gives
// a size of 4.
template <size_t N>
constexpr TagText tagText(const char (&text)[N])
{
    return {text, N - 1};
}
} // namespace

// The opening tag is left without ">" because the base writer adds the attributes and closes it.
// The && chain keeps the order and stops at the first failure. The base is always told to write no
// children, whatever the caller asked.
bool ZModuleLink::ZupdateXML(juce::OutputStream* stream, bool, bool panelTarget, bool deviceTarget)
{
    const TagText prefix{tagPrefix, tagPrefixSize};
    return ZOutputBuffer::ZwriteJoined(stream, {tagText("\n<"), prefix, tagText("_LNK")}) &&
           ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZOutputBuffer::ZwriteJoined(stream, {tagText("\n</"), prefix, tagText("_LNK>")});
}

// ---------------------------------------------------------------- points

ZModuleIO::ZModuleIO(const ZModuleIOKind& k) : kind(k) {}

ZModuleIO::~ZModuleIO() = default;

// The type is set after the base initialisation so that nothing done there can replace it. Loading
// later compares it with the row again, since the attributes may change it.
void ZModuleIO::ZobjectInitialize()
{
    ZCompilableIO::ZobjectInitialize();
    ioType = kind.ioType;
}

ZorvanObjectID ZModuleIO::ZgetLinkObjectID()
{
    return kind.linkObjectID;
}

juce::String ZModuleIO::ZgetElementTag() const
{
    return ZgetPointElementTag(kind, ioBehavior);
}

bool ZModuleIO::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteTypedPoint(*this, kind, stream, withChildren, panelTarget, deviceTarget);
}

// The order matters: the wire step reads ioType and ioBehavior, which must already hold the values
// from the file. A null element fails before either step looks at it.
bool ZModuleIO::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    return element != nullptr && ZCompilableIO::ZloadXML(element) && ZloadTypedPointWires(*this, kind, element);
}

bool ZModuleIO::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                   unsigned int& handle, unsigned int colour)
{
    ZCompilableIO::ZprintDXFAttribute(stream, origin, size, handle, colour);
    ZprintTypedPointGlyph(*this, kind, stream, origin, handle);
    return true;
}

// ---------------------------------------------------------------- forms shared by the typed points

namespace
{
// Any behaviour other than input or output counts as in/out. The bytes are those of a literal, so
// they stay valid after the return and end in zero, which ZgetPointElementTag relies on.
TagText pointTagSuffix(int behaviour)
{
    return behaviour == Z_IO_INPUT ? tagText("_IN") : (behaviour == Z_IO_OUTPUT ? tagText("_OUT") : tagText("_INOUT"));
}
} // namespace

juce::String ZgetPointElementTag(const ZModuleIOKind& kind, int behaviour)
{
    return juce::String(kind.tagPrefix) + pointTagSuffix(behaviour).bytes;
}

juce::String ZgetPointLinkTag(const ZModuleIOKind& kind)
{
    return juce::String(kind.linkTagPrefix != nullptr ? kind.linkTagPrefix : kind.tagPrefix) + "_LNK";
}

bool ZwriteTypedPoint(ZIO& point, const ZModuleIOKind& kind, juce::OutputStream* stream, bool withChildren,
                      bool panelTarget, bool deviceTarget)
{
    const TagText suffix = pointTagSuffix(point.ioBehavior);
    const TagText prefix{kind.tagPrefix, kind.tagPrefixSize};
    // The wires' lists and the wires lie apart from the point, mostly out of the cache: the lists
    // are asked for before the point's attributes are written, the wires before they are.
    const juce::OwnedArray<ZComponent>* lists[] = {&point.outputLinks, &point.inOutSourceLinks};
    for (auto* list : lists)
        if (!list->isEmpty())
            __builtin_prefetch(list->begin());
    // The index must follow the suffix order in ZmakePointTags: input, output, in/out.
    const int behaviour = point.ioBehavior == Z_IO_INPUT ? 0 : (point.ioBehavior == Z_IO_OUTPUT ? 1 : 2);
    const ZPointTags& tags = kind.pointTags;
    // A size of 0 means the ready-made tag did not fit, and the same bytes are joined from parts.
    // "LA" with "_IN" needs 2 + 3 + 3 = 8 of the 16 places; an eight-letter prefix with "_INOUT"
    // would need 17 and take the second path.
    const bool opened = tags.openSize[behaviour] != 0
                            ? ZOutputBuffer::ZwriteJoined(stream, {{tags.open[behaviour], tags.openSize[behaviour]}})
                            : ZOutputBuffer::ZwriteJoined(stream, {tagText("\n<"), prefix, suffix});
    // The qualified call avoids virtual dispatch, which for a ZModuleIO would lead straight back
    // into this function. It passes false for children because the wires are written below.
    if (!opened || !point.ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget))
        return false;
    // A prefetch is only a hint and does not fault, so null entries need no test here, unlike in
    // the writing loop.
    for (auto* list : lists)
        for (auto* link : *list)
            __builtin_prefetch(link);
    // A wire that cannot be written fails the save rather than leaving it silently incomplete.
    for (auto* list : lists)
        for (auto* link : *list)
            if (link != nullptr && !link->ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
                return false;
    if (tags.closeSize[behaviour] != 0)
        return ZOutputBuffer::ZwriteJoined(stream, {{tags.close[behaviour], tags.closeSize[behaviour]}});
    return ZOutputBuffer::ZwriteJoined(stream, {tagText("</"), prefix, suffix, tagText(">")});
}

namespace
{
// Whether the tag is the prefix then "_LNK", letters in either case, compared without making the
// name; a tag with a character past ASCII is compared by the framework's rule.
bool zisLinkTag(const juce::String& tag, const char* prefix)
{
    // The whole tag is scanned first, because the byte-wise folding below is right only for ASCII.
    const char* text = tag.toRawUTF8();
    for (const char* at = text; *at != 0; ++at)
        if ((unsigned char) *at >= 0x80)
            return tag.equalsIgnoreCase(juce::String(prefix) + "_LNK");
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? (char) (c - 'a' + 'A') : c; };
    // One pass over the tag matches the prefix and then the suffix, with text carrying on between
    // them. For "LA", the tag "la_lnk" matches to its end, while "LA_IN" fails at "I" against "L".
    for (const char* want : {prefix, "_LNK"})
        for (; *want != 0; ++want, ++text)
            if (*text == 0 || fold(*text) != fold(*want))
                return false;
    // Characters left over mean a longer name, such as "LA_LNK2", which is not a match.
    return *text == 0;
}
} // namespace

bool ZloadTypedPointWires(ZIO& point, const ZModuleIOKind& kind, juce::XmlElement* element)
{
    // The element tag follows the kind: a point of another type could not be read back once saved.
    if (point.ioType != kind.ioType)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(kind.className) +
                                      "::ZloadXML: Point type does not match its kind: " + juce::String(point.ioType));
        return false;
    }
    // Inputs are done once their type is checked: wires are read only at the output or in/out end.
    if (point.ioBehavior != Z_IO_OUTPUT && point.ioBehavior != Z_IO_INOUT)
        return true;
    // The empty string stands in for a missing prefix so that the comparisons below never receive
    // null.
    const char* const linkPrefix = kind.linkTagPrefix != nullptr ? kind.linkTagPrefix
                                   : kind.tagPrefix != nullptr   ? kind.tagPrefix
                                                                 : "";
    for (auto* child : element->getChildIterator())
    {
        if (!zisLinkTag(child->getTagName(), linkPrefix))
            continue;
        // A wire element with no class id, or with the "none" id, is skipped and the load goes on;
        // an id that yields no object fails the load.
        if (ZXMLAttributes::Zfind(*child, "DEF_ID") == nullptr)
            continue;
        const int id = ZXMLAttributes::ZreadInteger<int>(*child, "DEF_ID", Z_OBJECT_ID_NONE);
        if (id == Z_OBJECT_ID_NONE)
            continue;
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, &point, nullptr, Z_OBJECT_KIND_LINK));
        if (object == nullptr)
            return false;
        // Only this kind's wire class can be written back under this tag and reconnected.
        auto* moduleLink = dynamic_cast<ZModuleLink*>(object.get());
        // The texts are compared, not the pointers, since equal prefixes may lie at different
        // addresses. Case counts here, unlike in the tag. A "LA_LNK" element whose id creates a
        // ZCtlLogicLink is refused, as "CL" is not "LA".
        if (moduleLink == nullptr ||
            std::strcmp(moduleLink->tagPrefix != nullptr ? moduleLink->tagPrefix : "", linkPrefix) != 0)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          juce::String(kind.className) + "::ZloadXML: Not a wire of this point: " + juce::String(id));
            return false;
        }
        // Ownership moves to the ZLink pointer, so a wire that fails to load or is turned down
        // below is destroyed when it goes out of scope.
        std::unique_ptr<ZLink> link = ZownedAs<ZLink>(object);
        if (!link->ZloadXML(child))
            return false;
        // A wire the point does not accept is dropped without failing the load.
        if (!point.ZacceptsLoadedLink(*link))
            continue;
        // Only outputs and in/outs get this far, so the flag is true exactly for in/out points.
        // Wires adopted before a later failure are not taken back here.
        if (!point.ZadoptLink(link, point.ioBehavior != Z_IO_OUTPUT))
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(kind.className) + "::ZloadXML: Error Adding OLD Link.");
            return false;
        }
    }
    return true;
}

bool ZprintTypedPointGlyph(const ZIO& point, const ZModuleIOKind& kind, juce::OutputStream* stream,
                           const juce::Point<int>* origin, unsigned int& handle)
{
    if (stream == nullptr || origin == nullptr)
        return false;
    const juce::uint32 fill = point.connected ? kind.connectedColour : kind.unconnectedColour;
    const juce::Point<int> at = *origin;
    const bool input = point.ioBehavior == Z_IO_INPUT;
    const bool output = point.ioBehavior == Z_IO_OUTPUT;
    switch (kind.glyph)
    {
    case ZModuleIOGlyph::Rectangle:
        return ZDxfDocWriter::ZwriteFillRectangle(stream, handle, at, 13, 6, 0, fill);
    case ZModuleIOGlyph::Triangle:
        // An in/out point has no direction to show, so it draws nothing and still reports success.
        return !(input || output) || ZDxfDocWriter::ZwriteFillTriangle(stream, handle, at, 13, 6, output, fill);
    case ZModuleIOGlyph::TriangleWithRectangle:
        // The two parts together span the same 13 units as the other glyphs. An output has the
        // triangle at 0 to 4 and the rectangle at 4 to 13; an input has the rectangle at 0 to 9
        // and the triangle at 9 to 13.
        if (output)
            return ZDxfDocWriter::ZwriteFillTriangle(stream, handle, at, 4, 6, true, fill) &&
                   ZDxfDocWriter::ZwriteFillRectangle(stream, handle, at + juce::Point<int>(4, 0), 9, 6, 0, fill);
        if (input)
            return ZDxfDocWriter::ZwriteFillRectangle(stream, handle, at, 9, 6, 0, fill) &&
                   ZDxfDocWriter::ZwriteFillTriangle(stream, handle, at + juce::Point<int>(9, 0), 4, 6, false, fill);
        return true;
    }
    return true;
}

// ---------------------------------------------------------------- registration

bool ZregisterModuleIOObjects()
{
    // A new kind needs its point and its wire listed here, besides its table row and its line in
    // the class macros. The count passed below follows the table's size by itself.
    static const ZObjectClassCreator classes[] = {
        {"ZLocalAudioIO", &ZcreateObjectOfClass<ZLocalAudioIO>},
        {"ZLocalLogicIO", &ZcreateObjectOfClass<ZLocalLogicIO>},
        {"ZLocalControlIO", &ZcreateObjectOfClass<ZLocalControlIO>},
        {"ZCtlLogicIO", &ZcreateObjectOfClass<ZCtlLogicIO>},
        {"ZCtlNumericIO", &ZcreateObjectOfClass<ZCtlNumericIO>},
        {"ZCtlByteStreamIO", &ZcreateObjectOfClass<ZCtlByteStreamIO>},
        {"ZLocalAudioLink", &ZcreateObjectOfClass<ZLocalAudioLink>},
        {"ZLocalLogicLink", &ZcreateObjectOfClass<ZLocalLogicLink>},
        {"ZLocalControlLink", &ZcreateObjectOfClass<ZLocalControlLink>},
        {"ZCtlLogicLink", &ZcreateObjectOfClass<ZCtlLogicLink>},
        {"ZCtlNumericLink", &ZcreateObjectOfClass<ZCtlNumericLink>},
        {"ZCtlByteStreamLink", &ZcreateObjectOfClass<ZCtlByteStreamLink>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
