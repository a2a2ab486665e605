/*
 * Checks the physical I/O points that sit on the cards: their type, the local wires they create,
 * how those wires are saved and read, and their drawing. makePoint builds a point through the
 * object factory and parse turns XML text into an element, so the load tests run on real text.
 * Saving is checked by a round trip, reading by a table of accepted and refused wires. Drawing is
 * compared with text that the test puts together from the base class output and the glyph shapes.
 */
#include "ZIOModuleTestSupport.h"

#include "core/ZInputText.h"
#include "objects/ZDxfDocWriter.h"

using namespace ziom;

class PhysicalIOPoint : public IOModuleTest
{
};

namespace
{
// Ownership moves only when the cast succeeds. An object of another class stays with the first
// pointer, which deletes it, and the caller gets null; without the release a good point would be
// deleted twice.
std::unique_ptr<ZDSPPhysicalIO> makePoint(ZorvanObjectID id)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* point = dynamic_cast<ZDSPPhysicalIO*>(object.get());
    if (point != nullptr)
        object.release();
    return std::unique_ptr<ZDSPPhysicalIO>(point);
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so can't be used in a
// function that returns one. After a parse error the caller still receives null.
std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    juce::String reason;
    auto element = ZInputText::ZparseXMLText(text, &reason);
    EXPECT_NE(element, nullptr) << reason;
    return element;
}

// Attributes only, so that a test can put them behind a wire tag of its choice.
const char* const c_wire = "DEF_ID=\"290000\" SRCID=\"2\" DSTID=\"5\" DSTIDX=\"1\"";
} // namespace

TEST_F(PhysicalIOPoint, KindsTakeTheirTypeTagsAndWires)
{
    struct Case
    {
        ZorvanObjectID id;
        int type;
        ZorvanObjectID link;
        ZorvanObjectID gui;
        const char* wireClass;
    };
    const Case cases[] = {{280014, Z_IO_PHYSICAL_AUDIO, 290000, 501113, "ZLocalAudioLink"},
                          {280015, Z_IO_PHYSICAL_LOGIC, 290001, 501114, "ZLocalLogicLink"},
                          {280016, Z_IO_PHYSICAL_CONTROL, 290006, 501115, "ZLocalControlLink"}};
    for (const auto& c : cases)
    {
        auto point = makePoint(c.id);
        ASSERT_NE(point, nullptr) << c.id;
        EXPECT_EQ(point->ioType, c.type);
        EXPECT_EQ(point->guiObjectID, c.gui);
        // A wire the user draws from the point is a local wire.
        EXPECT_EQ(point->ZgetLinkObjectID(), c.link);
        // Looks the class up by the link ID itself, which ties the number the point hands out to
        // the wire class that would be created from it.
        EXPECT_STREQ(ZObjectFactory::ZfindClass(c.link)->className, c.wireClass);
        // Not a compile point: levelling and buffer assignment pass it by.
        EXPECT_EQ(dynamic_cast<ZCompilableIO*>(point.get()), nullptr);
    }
}

TEST_F(PhysicalIOPoint, OutputSavesItsWiresInsideItsElement)
{
    auto point = makePoint(280014);
    auto element =
        parse(juce::String("<PA_OUT DEF_ID=\"280014\" PT=\"14\" IO=\"1\" NU=\"3\"><LA_LNK ") + c_wire + "/></PA_OUT>");
    ASSERT_TRUE(point->ZloadXML(element.get()));
    ASSERT_EQ(point->outputLinks.size(), 1);
    EXPECT_NE(dynamic_cast<ZLocalAudioLink*>(point->outputLinks[0]), nullptr);

    juce::MemoryOutputStream out;
    ASSERT_TRUE(point->ZupdateXML(&out, true, false, false));
    const juce::String text = out.toString();
    EXPECT_TRUE(text.startsWith("\n<PA_OUT DEF_ID=\"280014\"")) << text;
    // The wire has to stand inside the point's element, straight after its opening tag, and the
    // closing tags below must follow in the same nesting.
    EXPECT_TRUE(text.contains(" PT=\"14\" IO=\"1\" NU=\"3\">\n<LA_LNK DEF_ID=\"290000\"")) << text;
    EXPECT_TRUE(text.endsWith("\n</LA_LNK></PA_OUT>")) << text;

    // Read back, the element gives the same text.
    auto again = makePoint(280014);
    // The parsed element is a temporary that is gone after this statement, so the second save can
    // use only what the point took over while loading.
    ASSERT_TRUE(again->ZloadXML(parse(text).get()));
    juce::MemoryOutputStream second;
    ASSERT_TRUE(again->ZupdateXML(&second, true, false, false));
    EXPECT_EQ(second.toString(), text);
}

// Separates wires that are skipped, where the load still succeeds, from wires that are refused,
// where it fails. In both cases no wire may be left on the point.
TEST_F(PhysicalIOPoint, ReaderTakesOnlyLocalWiresOfOutputs)
{
    struct Case
    {
        const char* xml;
        bool loads;
        int wires;
    };
    const juce::String wire(c_wire);
    // Only the tag name ignores case. The lower-case def_id attribute does not count as DEF_ID, so
    // that wire is skipped as having none. ID 290001 is a logic wire, which is why it is refused
    // under the audio tag.
    const Case cases[] = {
        // An input point's wire children are not its own.
        {"<PA_IN DEF_ID=\"280014\" IO=\"0\"><LA_LNK DEF_ID=\"290000\"/></PA_IN>", true, 0},
        // The tag is compared in any case; DEF_ID 9999999 and a missing DEF_ID are skipped.
        {"<PA_OUT DEF_ID=\"280014\" IO=\"1\"><la_lnk DEF_ID=\"290000\" SRCID=\"2\"/></PA_OUT>", true, 1},
        {"<PA_OUT DEF_ID=\"280014\" IO=\"1\"><LA_LNK DEF_ID=\"9999999\"/><LA_LNK def_id=\"290000\"/></PA_OUT>", true,
         0},
        // Other wire tags are not this point's.
        {"<PA_OUT DEF_ID=\"280014\" IO=\"1\"><LL_LNK DEF_ID=\"290001\"/></PA_OUT>", true, 0},
        // A class that is no local audio wire is refused, and the load fails.
        {"<PA_OUT DEF_ID=\"280014\" IO=\"1\"><LA_LNK DEF_ID=\"290001\"/></PA_OUT>", false, 0},
        {"<PA_OUT DEF_ID=\"280014\" IO=\"1\"><LA_LNK DEF_ID=\"280000\"/></PA_OUT>", false, 0},
        {"<PA_OUT DEF_ID=\"280014\" IO=\"1\"><LA_LNK DEF_ID=\"116\"/></PA_OUT>", false, 0},
        {"<PA_OUT DEF_ID=\"280014\" IO=\"1\"><LA_LNK DEF_ID=\"123456789\"/></PA_OUT>", false, 0},
    };
    ztest::LogCapture log;
    for (const auto& c : cases)
    {
        auto point = makePoint(280014);
        auto element = parse(c.xml);
        EXPECT_EQ(point->ZloadXML(element.get()), c.loads) << c.xml;
        EXPECT_EQ(point->outputLinks.size(), c.wires) << c.xml;
    }
}

// The expected text is the base class drawing followed by the glyph, so both the shapes and their
// order are fixed. An in-out control point matches none of the branches below and must add nothing
// to the base drawing.
TEST_F(PhysicalIOPoint, GlyphsShowInThePhysicalColours)
{
    struct Case
    {
        ZorvanObjectID id;
        int behaviour;
        bool connected;
    };
    const Case cases[] = {{280015, Z_IO_OUTPUT, true}, {280015, Z_IO_OUTPUT, false}, {280014, Z_IO_INPUT, true},
                          {280016, Z_IO_INPUT, false}, {280016, Z_IO_OUTPUT, true},  {280016, Z_IO_INOUT, true}};
    for (const auto& c : cases)
    {
        auto point = makePoint(c.id);
        point->ioBehavior = c.behaviour;
        point->connected = c.connected;
        point->label = "Ch";
        juce::Point<int> at(40, 300), size(80, 60);
        // Both counters start at 10 and must end equal, so the point has to use up exactly as many
        // handles as the expected drawing.
        unsigned int handle = 10, expectedHandle = 10;

        juce::MemoryOutputStream expected;
        // The qualified call runs the plain point drawing even though the object is a physical
        // point.
        point->ZIO::ZprintDXFAttribute(&expected, &at, &size, expectedHandle, 0);
        const unsigned int colour = c.connected ? 0x2020A0 : 0x0C0C40;
        if (c.id == 280015)
            ZDxfDocWriter::ZwriteFillTriangle(&expected, expectedHandle, at, 13, 6, c.behaviour == Z_IO_OUTPUT, colour);
        else if (c.id == 280014)
            ZDxfDocWriter::ZwriteFillRectangle(&expected, expectedHandle, at, 13, 6, 0, colour);
        else if (c.behaviour == Z_IO_INPUT)
        {
            // The control glyph has two parts that together fill the 13 units of the other glyphs:
            // a rectangle 9 wide at x 40, then a triangle 4 wide at 40 + 9 = 49.
            ZDxfDocWriter::ZwriteFillRectangle(&expected, expectedHandle, at, 9, 6, 0, colour);
            ZDxfDocWriter::ZwriteFillTriangle(&expected, expectedHandle, {49, 300}, 4, 6, false, colour);
        }
        else if (c.behaviour == Z_IO_OUTPUT)
        {
            // For an output the parts change places: the triangle comes first at x 40 and the
            // rectangle follows at 40 + 4 = 44.
            ZDxfDocWriter::ZwriteFillTriangle(&expected, expectedHandle, at, 4, 6, true, colour);
            ZDxfDocWriter::ZwriteFillRectangle(&expected, expectedHandle, {44, 300}, 9, 6, 0, colour);
        }

        juce::MemoryOutputStream out;
        EXPECT_TRUE(point->ZprintDXFAttribute(&out, &at, &size, handle, 0));
        EXPECT_EQ(out.toString(), expected.toString()) << c.id << " " << c.behaviour;
        EXPECT_EQ(handle, expectedHandle);
    }
}
