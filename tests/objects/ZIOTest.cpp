/*
 * Checks connection points and the wires they hold, mostly outside any design: points and wires
 * come from the object factory, are joined by hand, and are judged by return values, fields and
 * captured log text. A point's direction decides which of its wire lists may be used, so most
 * tests start by choosing it. Wires made here belong to the test while the points keep plain
 * pointers to them, so a test that leaves such a wire attached must detach it before its scope
 * ends. Loading, writing and cloning are checked on the same objects, followed by the bill of
 * materials and element names.
 */
#include <gtest/gtest.h>

#include "ZConnectivityTestSupport.h"

using namespace zconn;

namespace
{
// The direction is 0 for input, 1 for output and 2 for in/out; other values are passed on
// unchanged so that refusals can be tested. The id must name a point class, because the cast gives
// null for another class and the result is used at once.
std::unique_ptr<ZIO> makePoint(int direction, int index = 0, ZorvanObjectID id = 80000)
{
    registerTestClasses();
    std::unique_ptr<ZIO> point(dynamic_cast<ZIO*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
    // Set directly rather than through a loader, so even a direction that the reader would refuse,
    // such as 7, reaches the point.
    point->ioBehavior = direction;
    point->pointIndex = index;
    return point;
}

std::unique_ptr<ZLink> makeLink()
{
    registerTestClasses();
    return std::unique_ptr<ZLink>(dynamic_cast<ZLink*>(ZBaseObject::ZcreateObject(90000, nullptr, nullptr)));
}

// Returns the attribute text alone, without an element around it. The writer puts a space before
// each attribute, which is why the expected texts begin with one.
juce::String attributesOf(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(object.ZupdateXMLAttribute(&out, false, false));
    return out.toUTF8();
}

// Detaches every wire reference so that the test-owned wires are not freed by the point.
void forget(ZIO& point)
{
    // Passing false drops the pointers without deleting the objects. With the default the point
    // would delete wires that a unique_ptr in the test deletes again.
    point.outputLinks.clear(false);
    point.inOutSourceLinks.clear(false);
    point.inOutDestLinks.clear();
    point.inputLink = nullptr;
}
} // namespace

// Which direction each add and remove operation accepts, and the message of a refusal.
TEST(ZIOTest, WiringRulesByDirection)
{
    struct Case
    {
        const char* operation;
        // Member pointers let one loop run the four add and remove pairs through the same checks.
        bool (ZIO::*add)(ZComponent*);
        bool (ZIO::*remove)(ZComponent*);
        bool accepts[4]; // directions 0, 1, 2 and 7
        const char* refusal;
    };
    // Input wires are accepted by directions 0 and 2, so an in/out point takes three of the four
    // kinds. Direction 7 is outside the known range and must be refused by each operation. The
    // texts end in 5 because the points are made with index 5.
    const Case cases[] = {
        {"output",
         &ZIO::ZaddOutputLink,
         &ZIO::ZremoveOutputLink,
         {false, true, false, false},
         "ZIO::ZaddOutputLink: Wrong point type cannot add output to input point: 5"},
        {"inout source",
         &ZIO::ZaddInOutSourceLink,
         &ZIO::ZremoveInOutSourceLink,
         {false, false, true, false},
         "ZIO::ZaddInOutSourceLink: Wrong point type cannot add INOUT link to point: 5"},
        {"inout dest",
         &ZIO::ZaddInOutDestLink,
         &ZIO::ZremoveInOutDestLink,
         {false, false, true, false},
         "ZIO::ZaddInOutDestLink: Wrong point type cannot add INOUT link to point: 5"},
        {"input",
         &ZIO::ZaddInputLink,
         &ZIO::ZremoveInputLink,
         {true, false, true, false},
         "ZIO::ZaddInputLink: Wrong point type cannot add input link pointer to point: 5"},
    };
    const int directions[4] = {0, 1, 2, 7};
    for (const auto& c : cases)
        for (int d = 0; d < 4; ++d)
        {
            SCOPED_TRACE(juce::String(c.operation) + " direction " + juce::String(directions[d]));
            LogCapture log;
            auto point = makePoint(directions[d], 5);
            auto link = makeLink();
            // The inner parentheses are needed: a call binds tighter than the member pointer
            // operator.
            const bool added = ((*point).*(c.add))(link.get());
            EXPECT_EQ(added, c.accepts[d]);
            // The connected flag must follow the result of the add, so a refused wire does not
            // leave the point marked as connected.
            EXPECT_EQ(point->connected, c.accepts[d]);
            if (!c.accepts[d])
            {
                EXPECT_TRUE(log.contains(c.refusal));
            }
            // Removing gives the same answer; afterwards the point holds nothing.
            EXPECT_EQ(((*point).*(c.remove))(link.get()), c.accepts[d]);
            EXPECT_FALSE(point->connected);
            // After a correct removal there is nothing left to detach. A failed expectation does
            // not stop the test, though, so this still keeps a wire that stayed behind from being
            // deleted twice.
            forget(*point);
        }
}

TEST(ZIOTest, AddingTheSameWireTwiceKeepsOneEntry)
{
    LogCapture log;
    auto point = makePoint(1, 3);
    auto link = makeLink();
    EXPECT_TRUE(point->ZaddOutputLink(link.get()));
    // The repeated add counts as success, but it only logs. A second entry would make an owning
    // list delete the same wire twice.
    EXPECT_TRUE(point->ZaddOutputLink(link.get()));
    EXPECT_EQ(point->outputLinks.size(), 1);
    EXPECT_TRUE(log.contains("ZIO::ZaddOutputLink: IO point already has the link added to point: 3"));
    forget(*point);
}

TEST(ZIOTest, InputTakesOneWireAndRemovalOfAStrangerChangesNothing)
{
    LogCapture log;
    auto point = makePoint(0, 2);
    auto first = makeLink();
    auto second = makeLink();
    EXPECT_TRUE(point->ZaddInputLink(first.get()));
    // Adding the wire that is already there succeeds, while a different wire is refused and the
    // first one stays in place.
    EXPECT_TRUE(point->ZaddInputLink(first.get()));
    EXPECT_FALSE(point->ZaddInputLink(second.get()));
    EXPECT_EQ(point->inputLink, first.get());
    EXPECT_TRUE(log.contains("ZIO::ZaddInputLink: Input alrady connected, cannot add link: 2"));

    // Removal compares the wire itself, so being asked to remove the second wire must neither
    // empty the slot nor clear the connected flag.
    EXPECT_FALSE(point->ZremoveInputLink(second.get()));
    EXPECT_TRUE(point->connected);
    EXPECT_TRUE(point->ZremoveInputLink(first.get()));
    EXPECT_FALSE(point->connected);

    // An in/out point keeps received and sourced wires apart.
    auto inout = makePoint(2);
    // The first wire is free again after the removal above, so it can be used on another point.
    // Each list then holds one wire, and removing the received wire through the sourced list must
    // fail.
    EXPECT_TRUE(inout->ZaddInOutSourceLink(first.get()));
    EXPECT_TRUE(inout->ZaddInOutDestLink(second.get()));
    EXPECT_FALSE(inout->ZremoveInOutSourceLink(second.get()));
    EXPECT_EQ(inout->inOutSourceLinks.size(), 1);
    EXPECT_EQ(inout->inOutDestLinks.size(), 1);
    forget(*inout);
}

// Attribute texts of the element writer.
TEST(ZIOTest, AttributeWriterGolden)
{
    // Direction 0, index 0 and empty labels are left out of the text, so a plain input point
    // writes its definition ID alone.
    auto plain = makePoint(0);
    EXPECT_EQ(attributesOf(*plain), " DEF_ID=\"80000\"");

    auto hardware = makePoint(0, 0);
    hardware->ioType = 14;
    hardware->groupType = 1;
    hardware->groupIndex = 1;
    hardware->pointIndex = 1;
    hardware->baseLabel = " 2";
    EXPECT_EQ(attributesOf(*hardware), " DEF_ID=\"80000\" BLBL=\" 2\" GT=\"1\" GI=\"1\" PT=\"14\" NU=\"1\"");

    // Only an index of zero is left out, so -1 is written. The ampersand and the quotes in the
    // label must be escaped, or the element could not be read back.
    auto labelled = makePoint(2, -1);
    labelled->label = "A&B \"x\"";
    EXPECT_EQ(attributesOf(*labelled), " DEF_ID=\"80000\" LBL=\"A&amp;B &quot;x&quot;\" IO=\"2\" NU=\"-1\"");
}

// PT 21 and IO 99 mean absent; other types outside 0 to 20 and directions outside 0 to 2 are
// refused, never stored.
TEST(ZIOTest, ReaderKeepsOrRefusesTypes)
{
    // The type and direction are those expected after the load. The point starts with type 6 and
    // direction 1, so a row with 6 and 1 means that nothing was changed.
    struct Case
    {
        const char* xml;
        bool loads;
        int type;
        int direction;
    };
    // In the row with PT 3 and IO 5 the type alone would be valid, yet it must not be stored: a
    // refused direction leaves the type untouched as well. The accepted ends of the ranges, 0 and
    // 20, have rows of their own.
    const Case cases[] = {
        {"<P/>", true, 6, 1},
        {"<P PT=\"21\" IO=\"99\"/>", true, 6, 1},
        {"<P PT=\"20\" IO=\"2\" NU=\"4\"/>", true, 20, 2},
        {"<P PT=\"0\" IO=\"0\"/>", true, 0, 0},
        {"<P PT=\"22\"/>", false, 6, 1},
        {"<P PT=\"-1\"/>", false, 6, 1},
        {"<P PT=\"2147483647\"/>", false, 6, 1},
        {"<P PT=\"3\" IO=\"5\"/>", false, 6, 1},
        {"<P IO=\"3\"/>", false, 6, 1},
        {"<P IO=\"-1\"/>", false, 6, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.xml);
        auto point = makePoint(1);
        point->ioType = 6;
        auto xml = juce::parseXML(c.xml);
        EXPECT_EQ(point->ZloadXML(xml.get()), c.loads);
        EXPECT_EQ(point->ioType, c.type);
        EXPECT_EQ(point->ioBehavior, c.direction);
    }
}

// Old-form "LNK" children: output wires of an output point; refused on an in/out point.
TEST(ZIOTest, OldFormWires)
{
    auto output = makePoint(1);
    // The child name is matched without regard to case, and a child with no attributes still makes
    // a wire, so two wires are expected.
    auto xml = juce::parseXML("<P IO=\"1\" NU=\"2\"><lnk SRCID=\"3\" DSTID=\"4\" DSTIDX=\"1\"/><LNK/></P>");
    ASSERT_TRUE(output->ZloadXML(xml.get()));
    ASSERT_EQ(output->outputLinks.size(), 2);
    auto* link = dynamic_cast<ZLink*>(output->outputLinks[0]);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->destinationComponentID, 4);
    // The loader makes the point the container of the wire, which is how a wire later finds its
    // way to its design.
    EXPECT_EQ(link->container, output.get());

    LogCapture log;
    auto inout = makePoint(2);
    // The log quotes 7, the NU value of this same element, although the point was made with index
    // 0. The index is therefore read before the children.
    auto refused = juce::parseXML("<P IO=\"2\" NU=\"7\"><LNK/></P>");
    EXPECT_FALSE(inout->ZloadXML(refused.get()));
    EXPECT_TRUE(log.contains("ZIO::ZloadXML: Error Adding OLD Link for point #7"));
    EXPECT_TRUE(inout->inOutSourceLinks.isEmpty());

    // Input points ignore such children.
    auto input = makePoint(0);
    // Without an IO attribute the point keeps direction 0, and the load succeeds without making a
    // wire.
    auto ignored = juce::parseXML("<P><LNK/></P>");
    EXPECT_TRUE(input->ZloadXML(ignored.get()));
    EXPECT_FALSE(input->connected);
}

TEST(ZIOTest, PointIndexIsMirroredIntoItsWires)
{
    auto output = makePoint(1, 0);
    auto a = makeLink();
    auto b = makeLink();
    // One wire differs from the new index and the other already has it; both must end at 4.
    a->sourceIndex = 0;
    b->sourceIndex = 4;
    output->ZaddOutputLink(a.get());
    output->ZaddOutputLink(b.get());
    output->ZsetPointIndex(4);
    EXPECT_EQ(output->pointIndex, 4);
    EXPECT_EQ(a->sourceIndex, 4);
    EXPECT_EQ(b->sourceIndex, 4);

    // For wires arriving at an in/out point the index goes to the destination end. Wire a now
    // hangs on two points, so its source index is 4 from the first and its destination index 9
    // from the second.
    auto inout = makePoint(2, 0);
    auto in = makeLink();
    inout->ZaddInputLink(in.get());
    inout->ZaddInOutDestLink(a.get());
    inout->ZsetPointIndex(9);
    EXPECT_EQ(in->destinationIndex, 9);
    EXPECT_EQ(a->destinationIndex, 9);
    // Both points refer to wire a, so both must let go of it before it is destroyed.
    forget(*output);
    forget(*inout);
}

TEST(ZIOTest, DeepCloneCopiesSourcedWiresIntoTheTarget)
{
    auto point = makePoint(2, 3);
    point->ioType = 14;
    point->label = "L";
    point->baseLabel = "B";
    point->groupType = 2;
    point->groupIndex = 1;
    point->cardSlot = 4;
    auto sourced = makeLink();
    sourced->destinationComponentID = 12;
    sourced->linkBehavior = ZORVAN_LINK_INOUT;
    auto received = makeLink();
    point->ZaddInOutSourceLink(sourced.get());
    point->ZaddInputLink(received.get());

    // The target starts as an input with index 0, so the values checked below can only come from
    // the clone.
    auto copy = makePoint(0);
    point->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->ioType, 14);
    EXPECT_EQ(copy->ioBehavior, 2);
    EXPECT_EQ(copy->pointIndex, 3);
    EXPECT_EQ(copy->label, "L");
    EXPECT_EQ(copy->baseLabel, "B");
    EXPECT_EQ(copy->cardSlot, 4);
    // Wires that the point merely receives are not copied; they belong to the point at their other
    // end.
    EXPECT_EQ(copy->inputLink, nullptr);
    ASSERT_EQ(copy->inOutSourceLinks.size(), 1);
    auto* copied = dynamic_cast<ZLink*>(copy->inOutSourceLinks[0]);
    ASSERT_NE(copied, nullptr);
    // The copy must be a new object, since a wire shared by two owning lists would be deleted
    // twice.
    EXPECT_NE(copied, sourced.get());
    EXPECT_EQ(copied->destinationComponentID, 12);
    EXPECT_EQ(copied->linkBehavior, ZORVAN_LINK_INOUT);
    EXPECT_EQ(copied->container, copy.get()); // the copy belongs to the target point

    auto snapshot = makePoint(0);
    // With false as the second argument the target gets no wires.
    point->ZobjectClone(snapshot.get(), false);
    EXPECT_TRUE(snapshot->inOutSourceLinks.isEmpty());
    forget(*point);
    snapshot->connected = false;
}

TEST(ZIOTest, LabelChangeStoresTrimmedEmptyText)
{
    auto point = makePoint(1);
    // Text made only of blanks is stored as empty, but a label with visible text keeps its outer
    // spaces, as the second call shows.
    juce::String spaces("   \t");
    EXPECT_TRUE(point->ZtriggerConnectivityComponentLabelChange(false, point.get(), point.get(), false, spaces));
    EXPECT_TRUE(point->label.isEmpty());
    juce::String text(" Mic 1 ");
    point->ZtriggerConnectivityComponentLabelChange(false, point.get(), point.get(), false, text);
    EXPECT_EQ(point->label, " Mic 1 ");
}

TEST(ZIOTest, BillOfMaterialsRowsPerIncomingWire)
{
    auto point = makePoint(2, 2);
    point->ioType = 0;
    auto in = makeLink();
    auto inout = makeLink();
    point->ZaddInputLink(in.get());
    point->ZaddInOutDestLink(inout.get());

    juce::Array<ZBOMData*> rows;
    bool added = false;
    // The sub-item number is passed on from call to call: the first call uses 1 and 2, the second
    // goes on with 3 and 4.
    int item = 1, sub = 0;
    point->ZfillBOMList(nullptr, true, added, rows, false, item, sub);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(added);
    // The text counts from one, so point index 2 reads as Input 3, and type 0 gives the word
    // Audio.
    EXPECT_EQ(rows[0]->connection, "Input 3(Audio)");
    EXPECT_EQ(rows[0]->subItemNumber, 1);
    EXPECT_EQ(rows[1]->subItemNumber, 2);
    // Rows put into the array belong to the caller, and juce::Array does not delete what its
    // pointers lead to.
    for (auto* row : rows)
        delete row;

    // A given row takes the first wire and is not listed; the later wire gets a listed row.
    ZBOMData row;
    juce::Array<ZBOMData*> later;
    added = false;
    point->ZfillBOMList(&row, false, added, later, false, item, sub);
    EXPECT_TRUE(added);
    EXPECT_EQ(row.subItemNumber, 3);
    ASSERT_EQ(later.size(), 1);
    EXPECT_EQ(later[0]->subItemNumber, 4);
    EXPECT_EQ(later[0]->connection, "Input 3(Audio)");
    delete later[0];
    forget(*point);
}

// The in-place check of an element name agrees with the name made, for every type and direction
// in and out of range, and refuses near misses: another case, a cut or longer suffix.
TEST(ZIOTest, ElementNameCheckAgreesWithTheNameMade)
{
    // Both loops run past the valid ranges, so names for unknown types and directions must agree
    // with the check too.
    for (int type = -1; type <= 22; ++type)
        for (int direction = -1; direction <= 3; ++direction)
        {
            const juce::String name = ZIO::ZgetElementName(type, direction);
            EXPECT_TRUE(ZIO::ZisElementName(type, direction, name)) << type << " " << direction;
            // Some variants can equal the name itself, for instance when it is empty or has no
            // underscore. The comparison below skips them, since the check rightly accepts those.
            for (const juce::String& other : {name.toLowerCase(), name.dropLastCharacters(1), name + "T",
                                              name.replace("_", "-"), juce::String("X") + name})
                if (other != name)
                    EXPECT_FALSE(ZIO::ZisElementName(type, direction, other)) << other;
            // A name made for one direction must not pass for another. Empty names are skipped
            // because they cannot tell directions apart.
            for (int otherDirection = 0; otherDirection < 3; ++otherDirection)
                if (otherDirection != direction && name.isNotEmpty())
                    EXPECT_FALSE(ZIO::ZisElementName(type, otherDirection, name)) << name;
        }
}
