/*
 * Checks wires both alone, for their attributes, bend points and drawing output, and inside a
 * small design with two modules. There a wire is created from its source point, looks up its
 * destination by component ID and point index, and must end up attached at both ends or at
 * neither. The tests follow that path through refusal, deletion, reconnection after a load,
 * pasting and undo. Created wires are held by the source point or the undo buffer, so the tests
 * use plain pointers to them.
 */
#include <gtest/gtest.h>

#include "ZConnectivityTestSupport.h"

using namespace zconn;

namespace
{
// A wire made this way has no container and so no design to search; tests that need a lookup set
// the container themselves.
std::unique_ptr<ZLink> makeLink()
{
    registerTestClasses();
    return std::unique_ptr<ZLink>(dynamic_cast<ZLink*>(ZBaseObject::ZcreateObject(90000, nullptr, nullptr)));
}

juce::String attributesOf(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(object.ZupdateXMLAttribute(&out, false, false));
    return out.toUTF8();
}

// Two modules in a design: A with outputs (audio, audio, logic) and B with inputs
// (audio, audio, hardware audio), an in/out audio point and an output.
struct Wired
{
    // The order of the calls matters, because a point's place in its list is the index used to
    // connect to it. B's input list becomes bIn0, bIn1, bHardware, bInOut and bOutInInputList,
    // indices 0 to 4, while bOut goes to the output list.
    Wired()
    {
        a = addModule(design);
        // B is added second and gets component ID 2, the number that the refusal messages in
        // ConnectionRules end with.
        b = addModule(design);
        aOut0 = addPoint(*a, 0, 1);
        aOut1 = addPoint(*a, 0, 1);
        aLogic = addPoint(*a, 1, 1);
        aInOut = addPoint(*a, 0, 2);
        bIn0 = addPoint(*b, 0, 0);
        bIn1 = addPoint(*b, 0, 0);
        bHardware = addPoint(*b, 14, 0);
        bInOut = addPoint(*b, 0, 2);
        bOut = addPoint(*b, 0, 1);
        // Added as an input so that it is filed in the input list; its direction is changed only
        // afterwards.
        bOutInInputList = addPoint(*b, 0, 0);
        bOutInInputList->ioBehavior = 1; // an output point sitting in the input list
    }
    TestDesign design;
    TestModule* a = nullptr;
    TestModule* b = nullptr;
    ZIO *aOut0, *aOut1, *aLogic, *aInOut, *bIn0, *bIn1, *bHardware, *bInOut, *bOut, *bOutInInputList;
};

// Both callbacks append to one list, so a test can compare exactly which wires were announced and
// how often.
struct RecordingListener : public ZIOListener
{
    void ZIONewOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short, int, unsigned short, int) override
    {
        created.add(link);
    }
    void ZIONewInputAndOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short, int, unsigned short,
                                                      int) override
    {
        created.add(link);
    }
    juce::Array<ZBaseObject*> created;
};
} // namespace

TEST(ZLinkTest, AttributeWriterGolden)
{
    auto link = makeLink();
    // Fields that still have their default values are not written.
    EXPECT_EQ(attributesOf(*link), " DEF_ID=\"90000\"");

    link->sourceComponentID = 11;
    link->destinationComponentID = 26;
    link->startX = 260;
    link->startY = 80;
    link->endX = 320;
    link->endY = 80;
    link->linkType = 1;
    EXPECT_EQ(attributesOf(*link),
              " DEF_ID=\"90000\" SRCID=\"11\" DSTID=\"26\" SX=\"260\" SY=\"80\" EX=\"320\" EY=\"80\" T=\"1\"");

    auto full = makeLink();
    full->linkBehavior = 1;
    full->sourceComponentID = 65535;
    // Indices are signed and written when they are not zero, while component IDs are unsigned and
    // reach 65535.
    full->sourceIndex = -2;
    full->destinationIndex = 3;
    full->tagName = "T<1>";
    // Bend values are written slot by slot when they are not zero, whatever the wire type. Slots
    // 0, 1 and 5 are filled on one axis each, so three attributes appear.
    full->bendX[0] = 5;
    full->bendY[1] = -6;
    full->bendX[5] = 7;
    EXPECT_EQ(attributesOf(*full), " DEF_ID=\"90000\" B=\"1\" SRCID=\"65535\" SRCIDX=\"-2\" DSTIDX=\"3\""
                                   " TAG_N=\"T&lt;1&gt;\" P0X=\"5\" P1Y=\"-6\" P5X=\"7\"");
    // The flag and the name are independent: the name was written above without the flag, and
    // setting the flag adds TAG in front of it.
    full->isTagged = true;
    EXPECT_TRUE(attributesOf(*full).contains(" DSTIDX=\"3\" TAG=\"TRUE\" TAG_N=\"T&lt;1&gt;\""));
}

TEST(ZLinkTest, ReaderDerivesBendCountAndKeepsBendValues)
{
    // The two expectations are separate: the count comes from the wire type alone, and the flag
    // says whether a bend attribute was found.
    struct Case
    {
        const char* xml;
        int bendCount;
        bool bendsPresent;
    };
    // Types 2, 3 and 4 give 2, 4 and 6 bend points, and the other types give none. With T 1 and
    // P0X 9 the count is 0 and the flag is still set. With T 3 the count is 4 even if only some of
    // the slots are named.
    const Case cases[] = {
        {"<L T=\"3\" P0X=\"1\" P3Y=\"2\"/>", 4, true}, {"<L T=\"2\"/>", 2, false}, {"<L T=\"4\"/>", 6, false},
        {"<L T=\"1\" P0X=\"9\"/>", 0, true},           {"<L T=\"5\"/>", 0, false}, {"<L/>", 0, false},
        // Look-alikes of the bend names are no bend points.
        {"<L T=\"3\" P6X=\"1\" P0Z=\"1\" P0XX=\"1\" p0X=\"1\" P=\"1\" PX=\"1\"/>", 4, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.xml);
        auto link = makeLink();
        auto xml = juce::parseXML(c.xml);
        ASSERT_TRUE(link->ZloadXML(xml.get()));
        EXPECT_EQ(link->bendCount, c.bendCount);
        EXPECT_EQ(link->bendPointsPresent, c.bendsPresent);
    }
    // Values read are written back whatever the bend count; flags only for the exact "TRUE";
    // component IDs keep their low 16 bits.
    auto link = makeLink();
    auto xml = juce::parseXML("<L T=\"1\" P0X=\"9\" TAG=\"true\" TAG_N=\"n\" SRCID=\"70000\"/>");
    ASSERT_TRUE(link->ZloadXML(xml.get()));
    EXPECT_FALSE(link->isTagged);
    // 70000 does not fit in 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(link->sourceComponentID, 4464);
    EXPECT_EQ(attributesOf(*link), " DEF_ID=\"90000\" SRCID=\"4464\" T=\"1\" TAG_N=\"n\" P0X=\"9\"");
    // Each bend point's two values land in their own slots.
    xml = juce::parseXML("<L T=\"4\" P5Y=\"-6\" P0Y=\"2\" P5X=\"7\" P0X=\"1\" P2X=\"3\"/>");
    // This second load goes into the same wire. The attributes come in mixed order, so the slot
    // must be taken from the name and not from the position; slot 0 changes from 9 to 1.
    ASSERT_TRUE(link->ZloadXML(xml.get()));
    const int xs[] = {1, 0, 3, 0, 0, 7}, ys[] = {2, 0, 0, 0, 0, -6};
    for (int i = 0; i < ZLink::C_numBendPoints; ++i)
    {
        EXPECT_EQ(link->bendX[i], xs[i]) << i;
        EXPECT_EQ(link->bendY[i], ys[i]) << i;
    }
}

// Connecting wires to destinations, with the reason each refusal gives.
TEST(ZLinkTest, ConnectionRules)
{
    // Behaviour 0 makes a plain output wire and 1 an in/out wire. A null message means that the
    // wire is expected to connect.
    struct Case
    {
        const char* what;
        int sourceSide; // 0: aOut0, 1: aLogic, 2: aInOut
        int behaviour;
        int destinationIndex;
        bool destinationIsB;
        bool connects;
        const char* message;
    };
    // Type 0 may feed type 14, but type 1 may not feed type 0. B's input list has five entries, so
    // 17 and -1 are outside it, and index 4 exists but holds an output point. Each of these
    // refusals has its own reason text.
    const Case cases[] = {
        {"audio to audio input", 0, 0, 0, true, true, nullptr},
        {"audio to hardware audio input", 0, 0, 2, true, true, nullptr},
        {"audio to in/out", 2, 1, 3, true, true, nullptr},
        {"logic to audio input", 1, 0, 1, true, false,
         "ZLink::ZreConnectLinks: Point type mismatch. Error connecting inputs for destination object :2"},
        {"index past the list", 0, 0, 17, true, false,
         "ZLink::ZreConnectLinks: Cannot get point. Error connecting inputs for destination object :2"},
        {"negative index", 0, 0, -1, true, false,
         "ZLink::ZreConnectLinks: Cannot get point. Error connecting inputs for destination object :2"},
        {"output as destination", 0, 0, 4, true, false,
         "ZLink::ZreConnectLinks: Invlid type. Error connecting inputs for destination object :2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new design for each case, so an input taken by an earlier wire cannot cause a refusal
        // here.
        Wired w;
        LogCapture log;
        ZIO* source = c.sourceSide == 0 ? w.aOut0 : (c.sourceSide == 1 ? w.aLogic : w.aInOut);
        ZLink* link = c.behaviour == 0
                          ? source->ZcreateNewOutputLink(w.a->componentID, source->pointIndex, w.b->componentID,
                                                         c.destinationIndex)
                          : source->ZcreateNewInputAndOutputSourceLink(w.a->componentID, source->pointIndex,
                                                                       w.b->componentID, c.destinationIndex);
        // A wire that cannot reach its destination is not kept on its source point.
        EXPECT_EQ(link != nullptr, c.connects);
        // The two kinds of wire are kept in different lists of the source point, so the list to
        // count depends on the behaviour.
        const auto& sourced = c.behaviour == 0 ? source->outputLinks : source->inOutSourceLinks;
        EXPECT_EQ(sourced.size(), c.connects ? 1 : 0);
        if (link != nullptr)
        {
            // The wire was given only component IDs; creation must have turned them into the
            // module pointers.
            EXPECT_EQ(link->destinationComponent, w.b);
            EXPECT_EQ(link->sourceComponent, w.a);
        }
        if (c.message != nullptr)
        {
            EXPECT_TRUE(log.contains(c.message));
            // A refusal is logged twice: once with the reason, and once by the step that then
            // gives up the new wire.
            EXPECT_TRUE(log.contains("ZLink::ZinitializeNewLink: Error connecting link! Abourt link add"));
        }
    }
}

TEST(ZLinkTest, SecondWireToAnInputIsNotConnected)
{
    Wired w;
    LogCapture log;
    ZLink* first = w.aOut0->ZcreateNewOutputLink(w.a->componentID, 0, w.b->componentID, 0);
    // Both wires aim at B's input 0. An input takes one wire, so the second creation must be
    // rolled back at its source as well, leaving the list empty and the connected flag off.
    ZLink* second = w.aOut1->ZcreateNewOutputLink(w.a->componentID, 1, w.b->componentID, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(w.aOut1->outputLinks.isEmpty());
    EXPECT_FALSE(w.aOut1->connected);
    EXPECT_EQ(w.bIn0->inputLink, first);
    EXPECT_TRUE(log.contains("ZIO::ZaddInputLink: Input alrady connected, cannot add link: 0"));
    EXPECT_TRUE(log.contains("ZLink::ZinitializeNewLink: Error connecting link! Abourt link add"));
    // The check compares the destination index too, so the same pair of modules with index 1
    // counts as a different wire.
    EXPECT_TRUE(w.aOut0->ZcheckLinkAlreadyExists(w.a->componentID, 0, w.b->componentID, 0));
    EXPECT_FALSE(w.aOut0->ZcheckLinkAlreadyExists(w.a->componentID, 0, w.b->componentID, 1));
}

// A wire the source point refuses is freed and no longer attached to its destination point.
TEST(ZLinkTest, RefusedWireLeavesNoTraceAtItsDestination)
{
    Wired w;
    LogCapture log;
    RecordingListener listener;
    w.bIn0->ioListeners.add(&listener);
    // bIn0 is an input: a wire that starts there connects to aInOut... no: to B's in/out point.
    ZLink* refused = w.bIn0->ZcreateNewOutputLink(w.b->componentID, 0, w.b->componentID, 3);
    EXPECT_EQ(refused, nullptr);
    EXPECT_TRUE(w.bInOut->inOutDestLinks.isEmpty());
    EXPECT_EQ(w.bInOut->inputLink, nullptr);
    EXPECT_TRUE(listener.created.isEmpty());
    EXPECT_TRUE(log.contains("ZIO::ZaddOutputLink: Wrong point type cannot add output to input point: 0"));

    // The source ID must be that of the module the point belongs to. 99 is not, so no wire is made
    // and B's input stays free.
    EXPECT_EQ(w.aOut0->ZcreateNewOutputLink(99, 0, w.b->componentID, 0), nullptr);
    EXPECT_TRUE(log.contains("ZIO::ZcreateNewOutputLink: Cannot Add link. Expected Comp ID : 99"));
    EXPECT_EQ(w.bIn0->inputLink, nullptr);
    // The listener is declared after the design and is destroyed first, so its pointer is removed
    // while both still exist.
    w.bIn0->ioListeners.clear();
}

TEST(ZLinkTest, CreatedWiresAreAnnouncedAndDisconnectClearsBothEnds)
{
    Wired w;
    RecordingListener listener;
    w.aOut0->ioListeners.add(&listener);
    ZLink* link = w.aOut0->ZcreateNewOutputLink(w.a->componentID, 0, w.b->componentID, 1);
    ASSERT_NE(link, nullptr);
    // Comparing the whole list shows that the wire was announced exactly once.
    EXPECT_EQ(listener.created, juce::Array<ZBaseObject*>({link}));
    EXPECT_TRUE(w.a->modified);
    EXPECT_EQ(w.bIn1->inputLink, link);

    // Deleted as one change: off both ends, kept by the design's undo buffer.
    EXPECT_TRUE(ZIO::ZdeleteLink(link));
    EXPECT_EQ(w.bIn1->inputLink, nullptr);
    EXPECT_FALSE(w.aOut0->outputLinks.contains(link));
    // The wire may still be read after its deletion only because the undo buffer keeps the object
    // alive.
    EXPECT_EQ(link->sourceComponent, nullptr);
    EXPECT_EQ(link->destinationComponent, nullptr);
    EXPECT_TRUE(w.design.ZholdsObject(link)); // the undo buffer holds it
    w.aOut0->ioListeners.clear();
}

TEST(ZLinkTest, DisconnectWithMissingPointsStillClearsReferences)
{
    Wired w;
    ZLink* link = w.aOut0->ZcreateNewOutputLink(w.a->componentID, 0, w.b->componentID, 0);
    ASSERT_NE(link, nullptr);
    // Index 40 is beyond both point lists, so neither end can be found through its module any
    // more.
    link->sourceIndex = 40;
    link->destinationIndex = 40;
    LogCapture log;
    // Each end is handled and logged separately: failing at the input does not keep the output
    // from being tried, and both module pointers are cleared in any case.
    link->ZdisconnectComponent();
    EXPECT_TRUE(
        log.contains("ZConnectivityComponent::ZdisconnectInputPoint: Error disconnecting Input Point index:40"));
    EXPECT_TRUE(
        log.contains("ZConnectivityComponent::ZdisconnectOutputPoint: Error disconnecting Output Point index:40"));
    EXPECT_EQ(link->sourceComponent, nullptr);
    EXPECT_EQ(link->destinationComponent, nullptr);
    // The stale references stay with the points; put things right for the design's destruction.
    w.bIn0->inputLink = nullptr;
}

TEST(ZLinkTest, ReconnectAfterLoadAndSourceLookup)
{
    Wired w;
    ZLink* link = w.aOut1->ZcreateNewOutputLink(w.a->componentID, 1, w.b->componentID, 1);
    ASSERT_NE(link, nullptr);
    // Imitates the state just after a load, when IDs and indices are known but the pointers are
    // not set. Reconnecting must restore the input's reference from those numbers.
    w.bIn1->inputLink = nullptr;
    link->destinationComponent = nullptr;
    EXPECT_TRUE(w.aOut1->ZreConnectIOLinks());
    EXPECT_EQ(w.bIn1->inputLink, link);
    EXPECT_TRUE(w.bIn0->ZreConnectIOLinks()); // inputs have nothing to do

    link->container = nullptr;
    link->sourceComponent = nullptr;
    // Without its container the wire cannot find its design.
    EXPECT_EQ(link->ZreObtainSourceIOObject(), nullptr);
    link->container = w.aOut1;
    // With the container back, the source is found again from its ID and index. The lookup also
    // fills in the source module pointer, which was cleared above.
    EXPECT_EQ(link->ZreObtainSourceIOObject(), w.aOut1);
    EXPECT_EQ(link->sourceComponent, w.a);

    // Destination ID 0 connects to nothing and succeeds.
    auto loose = makeLink();
    // The container is set without adding the wire to the point's list, so the unique_ptr remains
    // its only owner.
    loose->container = w.aOut0;
    EXPECT_TRUE(loose->ZreConnectLinks());
    EXPECT_EQ(loose->destinationComponent, nullptr);
}

TEST(ZLinkTest, PasteRecreatesWiresBetweenPastedModules)
{
    Wired w;
    ZLink* original = w.aOut0->ZcreateNewOutputLink(w.a->componentID, 0, w.b->componentID, 1);
    // No module has ID 999, and yet the wire is created and kept. This differs from a known module
    // with a bad point index, where creation is refused.
    ZLink* outside = w.aOut1->ZcreateNewOutputLink(w.a->componentID, 1, 999, 0);
    ASSERT_NE(original, nullptr);
    ASSERT_NE(outside, nullptr);
    original->startX = 10;
    original->endY = 20;
    original->linkType = 2;
    // The count is set by hand, so slots 0 and 1 are real bend points and slot 2 lies beyond them.
    original->bendCount = 2;
    original->bendX[0] = 1;
    original->bendX[2] = 7;

    // The pasted modules need points at the same indices as the originals, because only component
    // IDs are translated. The wire led to B's input 1, so the new B gets two inputs.
    TestModule* a2 = addModule(w.design);
    TestModule* b2 = addModule(w.design);
    ZIO* a2Out0 = addPoint(*a2, 0, 1);
    ZIO* a2Out1 = addPoint(*a2, 0, 1);
    addPoint(*b2, 0, 0);
    ZIO* b2In1 = addPoint(*b2, 0, 0);

    // The two arrays are read in parallel: the ID at one position in the first is replaced by the
    // ID at the same position in the second.
    juce::Array<unsigned short> oldIDs{w.a->componentID, w.b->componentID};
    juce::Array<unsigned short> newIDs{a2->componentID, b2->componentID};
    // Called on the new point with the old one as the model. The last two arguments are the
    // horizontal and vertical shift: start x goes from 10 to 110, end y from 20 to 70 and the
    // first bend x from 1 to 101.
    EXPECT_TRUE(a2Out0->ZreConnectIOLinksFromPastedObjects(w.aOut0, oldIDs, newIDs, 100, 50));
    EXPECT_TRUE(a2Out1->ZreConnectIOLinksFromPastedObjects(w.aOut1, oldIDs, newIDs, 100, 50));
    EXPECT_TRUE(a2Out1->outputLinks.isEmpty()); // its wire led outside the pasted modules
    ASSERT_EQ(a2Out0->outputLinks.size(), 1);
    auto* copy = dynamic_cast<ZLink*>(a2Out0->outputLinks[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sourceComponentID, a2->componentID);
    EXPECT_EQ(copy->destinationComponentID, b2->componentID);
    EXPECT_EQ(copy->destinationIndex, 1);
    EXPECT_EQ(copy->startX, 110);
    EXPECT_EQ(copy->endY, 70);
    EXPECT_EQ(copy->bendX[0], 101);
    EXPECT_EQ(copy->bendX[2], 7); // beyond the bend count: copied unchanged
    // The copy must be attached to the pasted module's input and not to the original one.
    EXPECT_EQ(b2In1->inputLink, copy);
    EXPECT_TRUE(a2Out0->connected);
}

TEST(ZLinkTest, WireTags)
{
    Wired w;
    ZLink* first = w.aOut0->ZcreateNewOutputLink(w.a->componentID, 0, w.b->componentID, 0);
    ZLink* second = w.aOut1->ZcreateNewOutputLink(w.a->componentID, 1, w.b->componentID, 1);
    ZLink* inout = w.aInOut->ZcreateNewInputAndOutputSourceLink(w.a->componentID, 3, w.b->componentID, 3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(inout, nullptr);
    EXPECT_TRUE(first->ZsupportWireTag());
    // In/out wires cannot carry a tag.
    EXPECT_FALSE(inout->ZsupportWireTag());

    first->isTagged = true;
    first->tagName = "BUS";
    // False means that another wire already uses the name. Case counts, so the same letters in
    // lower case are still free.
    EXPECT_FALSE(second->ZcheckLinkTagName("BUS"));
    EXPECT_TRUE(second->ZcheckLinkTagName("bus"));
    EXPECT_TRUE(first->ZcheckLinkTagName("BUS")); // its own source point is skipped
}

TEST(ZLinkTest, DXFPolyline)
{
    auto link = makeLink();
    link->startX = 10;
    link->startY = 20;
    link->endX = 30;
    link->endY = 40;
    link->linkType = 1;
    // The writer is a shared object, so the origin set here would also move the output of later
    // tests; it is put back at the end.
    ZDxfDocWriter::C_SingletonDXF.containerOrigin = {100, 500};
    juce::MemoryOutputStream out;
    unsigned int handle = 7;
    ASSERT_TRUE(link->ZprintDXF(&out, nullptr, nullptr, handle));
    // The wire uses handle 7 in its output and leaves the next free number for the entity that
    // follows.
    EXPECT_EQ(handle, 8u);
    // X is added to the origin and Y is subtracted from it, because DXF counts Y upwards. The
    // start (10, 20) becomes (110, 480) and the end (30, 40) becomes (130, 460). Without bend
    // points the polyline has two vertices.
    EXPECT_EQ(out.toString(), "\n0\nLWPOLYLINE\n5\n7\n100\nAcDbEntity\n100\nAcDbPolyline\n90\n2"
                              "\n10\n110\n20\n480\n10\n130\n20\n460");
    ZDxfDocWriter::C_SingletonDXF.containerOrigin = {};
}

// One wire gives one undo entry, recorded on its source side only.
TEST(ZLinkTest, UndoEntriesOnTheSourceSideOnly)
{
    Wired w;
    // Counted after the modules and points are in place, so only what the wire itself adds is
    // measured.
    const int before = ztest::undoActions(w.design).size();
    ZLink* link = w.aOut0->ZcreateNewOutputLink(w.a->componentID, 0, w.b->componentID, 0);
    ASSERT_NE(link, nullptr);
    // The wire was attached at B's input too, but that end must add nothing, or one undo would not
    // match one wire.
    EXPECT_EQ(ztest::undoActions(w.design).size(), before + 2); // group start and the addition
    EXPECT_EQ(ztest::undoActions(w.design).getLast(), ZORVAN_UNDO_ADD);
    EXPECT_TRUE(w.aOut0->ZaddOutputLink(link)); // already there: nothing recorded
    EXPECT_EQ(ztest::undoActions(w.design).size(), before + 2);

    // Undo takes the wire away from both points.
    w.design.ZperformUndoAction();
    EXPECT_TRUE(w.aOut0->outputLinks.isEmpty());
    EXPECT_EQ(w.bIn0->inputLink, nullptr);
}
