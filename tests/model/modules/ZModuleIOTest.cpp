/*
 * Builds module points and their wires through the object factory, writes them as XML, reads them
 * back and draws them as DXF, then compares the results with expected text. The template helpers
 * take a point class, whose C_kind gives the factory ID, and a cast confirms that the factory
 * returned that class. Round trips go from written to readPoint and back to written, so a value
 * lost on the way shows as a text difference. Two tests start from hand-written XML instead, to
 * cover wire children that are skipped, refused or converted.
 */
#include <gtest/gtest.h>

#include "ZDSPModuleTestSupport.h"
#include "core/ZXMLAttributes.h"

using namespace zdsp;

namespace
{
// The new object stays in its base pointer until the cast has succeeded, so an object of another
// class is deleted and the caller gets null. For control logic, type 17 gives ID 280017.
template <class T>
std::unique_ptr<T> makePoint(int behaviour)
{
    // Every point kind's object ID is 280000 plus its IO type.
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(280000 + T::C_kind.ioType, nullptr, nullptr));
    auto* point = dynamic_cast<T*>(object.get());
    if (point == nullptr)
        return nullptr;
    // Ownership moves to the typed pointer returned below. Without the release, both pointers
    // would delete the same point.
    object.release();
    point->ioBehavior = behaviour;
    return std::unique_ptr<T>(point);
}

// Gives the attribute text alone, so that a test can spell out tags, nesting and line breaks
// exactly without repeating the attribute list of each class.
juce::String attributesOf(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    object.ZupdateXMLAttribute(&out, false, false);
    return out.toUTF8();
}

juce::String written(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(object.ZupdateXML(&out, true, false, false));
    return out.toUTF8();
}

// The point starts with behaviour 0, so a direction other than input has to come from the text. It
// is returned even when loading fails; callers must look at loaded before they rely on its
// contents.
template <class T>
std::unique_ptr<T> readPoint(const juce::String& text, bool& loaded)
{
    auto point = makePoint<T>(0);
    auto xml = ZInputText::ZparseXMLText(text);
    // Text that does not parse gives a null element, and the short circuit keeps it from being
    // dereferenced.
    loaded = xml != nullptr && point->ZloadXML(xml.get());
    return point;
}
} // namespace

// The kind table: IO type, wire class and the factory's GUI twin of each point and wire kind.
TEST(ZModuleIOTest, KindTable)
{
    struct Row
    {
        int pointID, type, guiID, linkID, linkGuiID;
        const char* tag;
    };
    // Wire IDs cannot be worked out from the IO type: types 0, 1 and 6 add to 290000, but 17, 18
    // and 19 use 290014 to 290016. The GUI ID of a wire is its point's GUI ID plus 100, as in
    // 500151 and 500251.
    const Row rows[] = {{280000, 0, 500102, 290000, 500202, "LA"},  {280001, 1, 500103, 290001, 500203, "LL"},
                        {280006, 6, 500104, 290006, 500204, "LC"},  {280017, 17, 500151, 290014, 500251, "CL"},
                        {280018, 18, 500152, 290015, 500252, "CN"}, {280019, 19, 500153, 290016, 500253, "CB"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.pointID);
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(row.pointID, nullptr, nullptr));
        auto* point = dynamic_cast<ZModuleIO*>(object.get());
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->ioType, row.type);
        EXPECT_EQ(point->guiObjectID, row.guiID);
        EXPECT_EQ(point->ZgetLinkObjectID(), row.linkID);
        // The wire is declared after the point it is given as parent, so it is destroyed first.
        std::unique_ptr<ZBaseObject> link(ZBaseObject::ZcreateObject(row.linkID, point, nullptr));
        auto* typed = dynamic_cast<ZModuleLink*>(link.get());
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->guiObjectID, row.linkGuiID);
        EXPECT_EQ(typed->ZgetElementTag(), juce::String(row.tag) + "_LNK");
        EXPECT_EQ(typed->ioBufferID, 0xFFFF);
        EXPECT_TRUE(typed->released);
        // Only 0 and 1 have suffixes of their own. The value 7 shows that an unlisted behaviour
        // falls back to the same suffix as 2.
        for (int behaviour : {0, 1, 2, 7})
        {
            point->ioBehavior = behaviour;
            const char* suffix = behaviour == 0 ? "_IN" : (behaviour == 1 ? "_OUT" : "_INOUT");
            EXPECT_EQ(point->ZgetElementTag(), juce::String(row.tag) + suffix);
        }
    }
    // The plain compilable wire keeps its IDs.
    std::unique_ptr<ZBaseObject> plain(ZBaseObject::ZcreateObject(90003, nullptr, nullptr));
    EXPECT_NE(dynamic_cast<ZCompilableLink*>(plain.get()), nullptr);
}

// An output point holds the wires that leave it; with none its end tag follows at once.
TEST(ZModuleIOTest, OutputPointElement)
{
    auto point = makePoint<ZLocalAudioIO>(1);
    point->label = "Out <1>";
    const juce::String bare = written(*point);
    EXPECT_EQ(bare, "\n<LA_OUT" + attributesOf(*point) + "></LA_OUT>");

    auto* link = dynamic_cast<ZLocalAudioLink*>(ZBaseObject::ZcreateObject(290000, point.get(), nullptr));
    ASSERT_NE(link, nullptr);
    link->sourceComponentID = 3;
    link->destinationComponentID = 4;
    link->destinationIndex = 2;
    point->outputLinks.add(link);
    const juce::String text = written(*point);
    // The wire's end tag stands on a new line, but the point's end tag follows it directly. A
    // reader of the XML would not care; this comparison does.
    EXPECT_EQ(text, "\n<LA_OUT" + attributesOf(*point) + ">\n<LA_LNK" + attributesOf(*link) + ">\n</LA_LNK></LA_OUT>");
    EXPECT_TRUE(text.contains("LBL=\"Out &lt;1&gt;\""));

    bool loaded = false;
    auto again = readPoint<ZLocalAudioIO>(text, loaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(again->outputLinks.size(), 1);
    EXPECT_NE(dynamic_cast<ZLocalAudioLink*>(again->outputLinks[0]), nullptr);
    // Comparing the whole text also covers the component IDs and the index set on the wire above,
    // without a check for each field.
    EXPECT_EQ(written(*again), text);
}

// In/out control-logic points keep their in/out source wires; other behaviours use the _INOUT tag.
TEST(ZModuleIOTest, InOutPointRoundTrip)
{
    auto point = makePoint<ZCtlLogicIO>(2);
    auto* link = dynamic_cast<ZCtlLogicLink*>(ZBaseObject::ZcreateObject(290014, point.get(), nullptr));
    ASSERT_NE(link, nullptr);
    // The wire's behaviour has to survive the round trip, because the loaded wire is expected
    // among the in/out sources and not among the output wires.
    link->linkBehavior = ZORVAN_LINK_INOUT;
    point->inOutSourceLinks.add(link);
    const juce::String text = written(*point);
    EXPECT_TRUE(text.startsWith("\n<CL_INOUT"));
    EXPECT_TRUE(text.contains("\n<CL_LNK"));

    bool loaded = false;
    auto again = readPoint<ZCtlLogicIO>(text, loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(again->inOutSourceLinks.size(), 1);
    EXPECT_TRUE(again->outputLinks.isEmpty());
    EXPECT_EQ(written(*again), text);

    auto odd = makePoint<ZLocalLogicIO>(5);
    EXPECT_TRUE(written(*odd).startsWith("\n<LL_INOUT"));
}

// Which wire children a point reads.
TEST(ZModuleIOTest, ReadingWireChildren)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool loads;
        int wires;
    };
    // A child may be passed over, which still loads the point, or refused, which fails the whole
    // load. ID 9999999 is passed over, while 123, 280000, 290001 and 90001 are refused under a
    // matching tag. Tag names match in any case, but the attribute name must be DEF_ID exactly.
    const Case cases[] = {
        {"input ignores wires", "<LA_IN DEF_ID=\"280000\" IO=\"0\"><LA_LNK DEF_ID=\"290000\"/></LA_IN>", true, 0},
        {"tag case ignored", "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><la_lnk DEF_ID=\"290000\"/></LA_OUT>", true, 1},
        {"DEF_ID name case matters", "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK def_id=\"290000\"/></LA_OUT>", true,
         0},
        {"no object", "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"9999999\"/></LA_OUT>", true, 0},
        {"other tags skipped", "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LL_LNK DEF_ID=\"290001\"/></LA_OUT>", true, 0},
        {"unknown class", "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"123\"/></LA_OUT>", false, 0},
        {"a point is no wire", "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"280000\"/></LA_OUT>", false, 0},
        {"wire of another kind", "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"290001\"/></LA_OUT>", false, 0},
        {"plain wire", "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"90001\"/></LA_OUT>", false, 0},
        {"in/out wire on an output dropped",
         "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"290000\" B=\"1\"/><LA_LNK DEF_ID=\"290000\"/></LA_OUT>",
         true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ztest::LogCapture log;
        bool loaded = false;
        auto point = readPoint<ZLocalAudioIO>(c.text, loaded);
        EXPECT_EQ(loaded, c.loads);
        // After a failed load the wire list is left unchecked, so the zero in those rows is only a
        // filler.
        if (loaded)
        {
            EXPECT_EQ(point->outputLinks.size(), c.wires);
        }
    }
    ztest::LogCapture log;
    // Starts as true, so the check after the read can pass only if the read cleared it.
    bool loaded = true;
    readPoint<ZLocalAudioIO>("<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"290006\"/></LA_OUT>", loaded);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.contains("ZLocalAudioIO::ZloadXML: Not a wire of this point: 290006"));
}

// A legacy LNK child of a local logic output becomes a local logic wire.
TEST(ZModuleIOTest, LegacyWireTakesThePointsKind)
{
    bool loaded = false;
    auto point =
        readPoint<ZLocalLogicIO>("<LL_OUT DEF_ID=\"280001\" IO=\"1\"><LNK DEF_ID=\"90000\"/></LL_OUT>", loaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(point->outputLinks.size(), 1);
    auto* link = dynamic_cast<ZLocalLogicLink*>(point->outputLinks[0]);
    ASSERT_NE(link, nullptr);
    // The child asked for 90000, yet the wire carries 290001: the kind is taken from the point
    // that holds it.
    EXPECT_EQ(link->objectID, 290001);
}

// Glyphs: colour by connection, shape by kind and direction.
TEST(ZModuleIOTest, DXFGlyphs)
{
    // Origin and size are fixed so that glyph coordinates can be worked out by hand, and the
    // handle restarts at 10 for each drawing.
    auto draw = [](ZModuleIO& point)
    {
        juce::MemoryOutputStream out;
        juce::Point<int> origin(100, 200), size(40, 6);
        unsigned int handle = 10;
        EXPECT_TRUE(point.ZprintDXFAttribute(&out, &origin, &size, handle, 0));
        return out.toUTF8();
    };
    auto countOf = [](const juce::String& text, const juce::String& what)
    {
        int n = 0;
        for (int at = text.indexOf(what); at >= 0; at = text.indexOf(at + 1, what))
            ++n;
        return n;
    };
    // DXF group 420 holds a true colour as a decimal number, so 0x93777B appears as 9664379. The
    // line breaks on both sides keep it from matching part of a longer number.
    const juce::String unconnectedColour = "\n420\n" + juce::String(0x93777B) + "\n";
    const juce::String connectedColour = "\n420\n" + juce::String(0xFFB8C4) + "\n";

    auto audio = makePoint<ZLocalAudioIO>(0);
    juce::String text = draw(*audio);
    EXPECT_EQ(countOf(text, "HATCH"), 1);
    EXPECT_TRUE(text.contains(unconnectedColour));
    EXPECT_TRUE(text.contains("\n93\n8\n")); // a rectangle's eight edges
    audio->connected = true;
    EXPECT_TRUE(draw(*audio).contains(connectedColour));

    auto inOut = makePoint<ZCtlLogicIO>(2);
    EXPECT_EQ(countOf(draw(*inOut), "HATCH"), 0);

    auto logicOut = makePoint<ZLocalLogicIO>(1);
    text = draw(*logicOut);
    EXPECT_EQ(countOf(text, "HATCH"), 1);
    // Tip at the left edge, mid height; flat side at x + 13.
    EXPECT_TRUE(text.contains("\n93\n3\n72\n1\n10\n100\n20\n197\n11\n113\n21\n194\n")) << text;

    auto controlIn = makePoint<ZLocalControlIO>(0);
    text = draw(*controlIn);
    EXPECT_EQ(countOf(text, "HATCH"), 2);
    // Rectangle 9 wide first, then the triangle at x + 9 with its tip at the right edge.
    EXPECT_LT(text.indexOf("\n93\n8\n"), text.indexOf("\n93\n3\n"));
    // The first edge runs from 100 + 9 = 109 at the top to the tip, 4 further right and 3 down, at
    // 113,197.
    EXPECT_TRUE(text.contains("\n93\n3\n72\n1\n10\n109\n20\n200\n11\n113\n21\n197\n")) << text;
}
