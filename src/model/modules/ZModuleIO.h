#pragma once
// The typed points and wires of compiled modules: local audio, logic and control points of DSP
// modules and the logic, numeric and byte-stream points of control-logic blocks. The kinds differ
// only in their row of the kind table: IO type, element tags, wire class and glyph.
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"

#include "definitions/ZDefinitionTypes.h"

// How a point kind is drawn in a DXF export.
enum class ZModuleIOGlyph
{
    Rectangle,             // local audio
    Triangle,              // logic, numeric, byte stream
    TriangleWithRectangle, // local control
};

// The length of a tag prefix, for the tables made at compile time.
constexpr size_t ZtagPrefixSize(const char* prefix)
{
    size_t size = 0;
    while (prefix != nullptr && prefix[size] != 0)
        ++size;
    return size;
}

// A point kind's whole opening ("\n<LA_IN") and closing ("</LA_IN>") tags for each behaviour
// (input, output, in/out), made at compile time; a size of 0 where a tag would not fit.
struct ZPointTags
{
    static constexpr size_t C_room = 16;
    char open[3][C_room] = {};
    char close[3][C_room] = {};
    unsigned char openSize[3] = {};
    unsigned char closeSize[3] = {};
};

constexpr ZPointTags ZmakePointTags(const char* prefix)
{
    ZPointTags tags{};
    const char* suffixes[3] = {"_IN", "_OUT", "_INOUT"};
    const size_t prefixSize = ZtagPrefixSize(prefix);
    for (int b = 0; b < 3; ++b)
    {
        const size_t suffixSize = ZtagPrefixSize(suffixes[b]);
        if (prefixSize + suffixSize + 3 > ZPointTags::C_room)
            continue;
        size_t o = 0, c = 0;
        tags.open[b][o++] = '\n';
        tags.open[b][o++] = '<';
        tags.close[b][c++] = '<';
        tags.close[b][c++] = '/';
        for (size_t i = 0; i < prefixSize; ++i)
        {
            tags.open[b][o++] = prefix[i];
            tags.close[b][c++] = prefix[i];
        }
        for (size_t i = 0; i < suffixSize; ++i)
        {
            tags.open[b][o++] = suffixes[b][i];
            tags.close[b][c++] = suffixes[b][i];
        }
        tags.close[b][c++] = '>';
        tags.openSize[b] = (unsigned char) o;
        tags.closeSize[b] = (unsigned char) c;
    }
    return tags;
}

// One row of the kind table.
struct ZModuleIOKind
{
    ZorvanIOType ioType;
    const char* className; // names the kind in log lines
    const char* tagPrefix; // "LA" gives "LA_IN", "LA_OUT", "LA_INOUT" and "LA_LNK"
    ZorvanObjectID linkObjectID;
    ZModuleIOGlyph glyph;
    // Physical points hold local wires and draw in their own colours.
    const char* linkTagPrefix = nullptr; // the wires' tag prefix; none: the point's own
    juce::uint32 connectedColour = 0xFFB8C4;
    juce::uint32 unconnectedColour = 0x93777B;
    size_t tagPrefixSize = ZtagPrefixSize(tagPrefix); // measured as the table is made
    ZPointTags pointTags = ZmakePointTags(tagPrefix);  // made as the table is made
};

// Behaviour shared by the six point kinds.
class ZModuleIO : public ZCompilableIO
{
public:
    static constexpr juce::uint32 C_connectedColour = 0xFFB8C4;
    static constexpr juce::uint32 C_unconnectedColour = 0x93777B;

    explicit ZModuleIO(const ZModuleIOKind& kind);
    ~ZModuleIO() override;

    // Sets the kind's IO type after the point's own initialisation.
    void ZobjectInitialize() override;
    // The point element with the wires that leave it.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The point's attributes and, for outputs and in/outs, the wires of the kind's wire tag.
    bool ZloadXML(juce::XmlElement* element) override;
    // The label, then the kind's glyph at the origin.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    ZorvanObjectID ZgetLinkObjectID() override;

    // The element tag for the point's behaviour: "_IN" for 0, "_OUT" for 1, "_INOUT" otherwise.
    juce::String ZgetElementTag() const;

    const ZModuleIOKind& kind;

private:
    JUCE_DECLARE_NON_COPYABLE(ZModuleIO)
};

// Behaviour shared by the six wire kinds: the wire element under its kind's tag.
class ZModuleLink : public ZCompilableLink
{
public:
    explicit ZModuleLink(const char* tagPrefix);
    ~ZModuleLink() override;

    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    juce::String ZgetElementTag() const;

    const char* const tagPrefix;
    const size_t tagPrefixSize;

private:
    JUCE_DECLARE_NON_COPYABLE(ZModuleLink)
};

// The element, wire and glyph forms every typed point kind shares: the module points here and
// the physical points of the option cards.
juce::String ZgetPointElementTag(const ZModuleIOKind& kind, int behaviour); // "_IN", "_OUT", else "_INOUT"
juce::String ZgetPointLinkTag(const ZModuleIOKind& kind);
// "\n<TAG", the attributes and ">", the wires that leave the point, "</TAG>".
bool ZwriteTypedPoint(ZIO& point, const ZModuleIOKind& kind, juce::OutputStream* stream, bool withChildren,
                      bool panelTarget, bool deviceTarget);
// After the point's attributes: false when the file gave the point another type than its kind's;
// for an output or in/out point, its wire children of the kind's wire tag (any case), each only
// of the kind's wire class.
bool ZloadTypedPointWires(ZIO& point, const ZModuleIOKind& kind, juce::XmlElement* element);
// The kind's glyph at the origin, in its connected or unconnected colour; false when a write failed.
bool ZprintTypedPointGlyph(const ZIO& point, const ZModuleIOKind& kind, juce::OutputStream* stream,
                           const juce::Point<int>* origin, unsigned int& handle);

#define Z_MODULE_IO_KIND(PointClass, LinkClass)                                                                        \
    class PointClass : public ZModuleIO                                                                                \
    {                                                                                                                  \
    public:                                                                                                            \
        PointClass();                                                                                                  \
        ~PointClass() override;                                                                                        \
        static const ZModuleIOKind C_kind;                                                                             \
    };                                                                                                                 \
    class LinkClass : public ZModuleLink                                                                               \
    {                                                                                                                  \
    public:                                                                                                            \
        LinkClass();                                                                                                   \
        ~LinkClass() override;                                                                                         \
    };

Z_MODULE_IO_KIND(ZLocalAudioIO, ZLocalAudioLink)
Z_MODULE_IO_KIND(ZLocalLogicIO, ZLocalLogicLink)
Z_MODULE_IO_KIND(ZLocalControlIO, ZLocalControlLink)
Z_MODULE_IO_KIND(ZCtlLogicIO, ZCtlLogicLink)
Z_MODULE_IO_KIND(ZCtlNumericIO, ZCtlNumericLink)
Z_MODULE_IO_KIND(ZCtlByteStreamIO, ZCtlByteStreamLink)

#undef Z_MODULE_IO_KIND

// Registers the point and wire classes of compiled modules with the object factory.
bool ZregisterModuleIOObjects();
