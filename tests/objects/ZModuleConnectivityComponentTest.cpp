/*
 * Checks how a module builds its connection points from a table of dimensions and from its numbers
 * of input and output groups. A test fills the shared definition, sets the group counts and asks
 * for a rebuild, or changes the count through a property, which rebuilds by itself. A rebuild must
 * keep points that still fit, along with their wires, respect the limit on points and leave no
 * gaps when it fails. Saving, loading and cloning of the counts are covered too.
 */
#include <gtest/gtest.h>

#include "ZConnectivityTestSupport.h"

using namespace zconn;

namespace
{
class ZModuleConnectivityTest : public ::testing::Test
{
protected:
    // The modules share one definition, so rows left by another test would add points here.
    void SetUp() override { resetDefinition(def()); }
    void TearDown() override
    {
        resetDefinition(def());
        // Also a shared switch. TearDown runs even after a failed ASSERT, so a test that stops
        // halfway cannot make point creation fail in the next one.
        failPointCreation() = false;
    }
    static ZConnectivityObjectDefinition& def() { return moduleDefinition(); }

    static juce::StringArray baseLabels(const juce::OwnedArray<ZIO>& list)
    {
        juce::StringArray labels;
        // A missing point gets a visible mark, because an empty text is a valid label and would
        // hide the gap.
        for (auto* p : list)
            labels.add(p == nullptr ? "<none>" : p->baseLabel);
        return labels;
    }
    // Holds when neither list has an empty entry and the stored counters equal the list sizes. The
    // counters are kept separately, so a failed rebuild could leave them out of step.
    static bool listIsDense(const ZConnectivityComponent& c)
    {
        for (auto* p : c.inputPoints)
            if (p == nullptr)
                return false;
        for (auto* p : c.outputPoints)
            if (p == nullptr)
                return false;
        return c.inputPoints.size() == c.numInputPoints && c.outputPoints.size() == c.numOutputPoints;
    }
};
} // namespace

// Groups 0 and 3 once, group 1 per input group, group 2 per output group; labels numbered when repeated.
TEST_F(ZModuleConnectivityTest, BuildsPointsFromTheDimensionTable)
{
    // After the definition come the group, the point type, the direction, the number of points and
    // their labels.
    setDimension(def(), 0, 6, 0, 1, {"Ctl"});
    // Two points for each input group, the second without a label. With several groups it still
    // gets the number, so its label becomes a space and the digit.
    setDimension(def(), 1, 0, 0, 2, {"In", ""});
    setDimension(def(), 2, 0, 1, 1, {"Out"});
    setDimension(def(), 3, 1, 2, 1, {"GPIO"});
    struct Case
    {
        int inGroups;
        int outGroups;
        const char* inputs;
        const char* outputs;
    };
    // Three input groups give 1 + 3 * 2 + 1 = 8 input points. With a single group no number is
    // added, so the second point's label stays empty. A negative count behaves like zero, and
    // groups 0 and 3 are built regardless.
    const Case cases[] = {
        {3, 1, "Ctl|In 1| 1|In 2| 2|In 3| 3|GPIO", "Out"},
        {1, 2, "Ctl|In||GPIO", "Out 1|Out 2"},
        {0, 0, "Ctl|GPIO", ""},
        {-4, 1, "Ctl|GPIO", "Out"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.inGroups) + "/" + juce::String(c.outGroups));
        std::unique_ptr<TestModule> module(createModule());
        module->numInputGroups = c.inGroups;
        module->numOutputGroups = c.outGroups;
        ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
        EXPECT_EQ(baseLabels(module->inputPoints).joinIntoString("|"), c.inputs);
        EXPECT_EQ(baseLabels(module->outputPoints).joinIntoString("|"), c.outputs);
        EXPECT_TRUE(listIsDense(*module));
        EXPECT_EQ(module->inputOffset, 1);
        EXPECT_TRUE(module->channelOffsetDone);
    }

    std::unique_ptr<TestModule> module(createModule());
    module->numInputGroups = 3;
    module->numOutputGroups = 1;
    ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
    // The group index counts repetitions within group 1 and starts at 0, so both points of a pair
    // share it, while the point index runs through the whole list.
    const int expectedGroups[] = {0, 1, 1, 1, 1, 1, 1, 3};
    const int expectedIndex[] = {0, 0, 0, 1, 1, 2, 2, 0};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(module->inputPoints[i]->groupType, expectedGroups[i]);
        EXPECT_EQ(module->inputPoints[i]->groupIndex, expectedIndex[i]);
        EXPECT_EQ(module->inputPoints[i]->pointIndex, i);
    }
    // An in/out point is kept in the input list, after the plain inputs.
    EXPECT_EQ(module->inputPoints[7]->ioBehavior, 2);
}

// Raising the input groups keeps the earlier points and their wires.
TEST_F(ZModuleConnectivityTest, RebuildKeepsFittingPointsAndTheirWires)
{
    setDimension(def(), 1, 0, 0, 1);
    setDimension(def(), 2, 0, 1, 1);
    TestDesign design;
    TestModule* source = addModule(design);
    TestModule* module = addModule(design);
    source->numInputGroups = 0;
    source->numOutputGroups = 2;
    module->numInputGroups = 2;
    module->numOutputGroups = 0;
    ASSERT_TRUE(source->ZreConstructIOPointsFromDefinition());
    ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
    // The wire ends at input 1, the last of the two. This point has to survive the raise to three
    // groups and is the first to go when the number is lowered to one.
    ZLink* wire = source->outputPoints[1]->ZcreateNewOutputLink(source->componentID, 1, module->componentID, 1);
    ASSERT_NE(wire, nullptr);
    ZIO* kept = module->inputPoints[1];

    juce::var three(3);
    // Property 10 is the number of input groups; setting it also rebuilds the points.
    ASSERT_TRUE(module->ZsetProperty((ZorvanPropertyID) 10, three));
    EXPECT_EQ(module->numInputPoints, 3);
    // The very same object must remain, since the wire and its input refer to each other by
    // pointer.
    EXPECT_EQ(module->inputPoints[1], kept);
    EXPECT_EQ(kept->inputLink, wire);
    EXPECT_EQ(kept->baseLabel, " 2");
    EXPECT_TRUE(module->modified);

    // Lowering removes the points past the end together with their wires.
    design.loading = true;
    juce::var one(1);
    ASSERT_TRUE(module->ZsetProperty((ZorvanPropertyID) 10, one));
    EXPECT_EQ(module->numInputPoints, 1);
    // The removed wire was listed at the source module's output, so the rebuild must take it out
    // there too and clear the connected flag.
    EXPECT_TRUE(source->outputPoints[1]->outputLinks.isEmpty());
    EXPECT_FALSE(source->outputPoints[1]->connected);
    design.loading = false;
}

TEST_F(ZModuleConnectivityTest, UserDefinedPoints)
{
    std::unique_ptr<TestModule> module(createModule(userModuleID));
    ASSERT_TRUE(module->hasUserPoints);
    // The position in these arrays is the point type, and the value is how many points of that
    // type to make.
    module->userInputCounts[0] = 2;
    module->userInputCounts[17] = 1;
    module->userOutputCounts[19] = 1;
    module->userInputCounts[4] = 5; // not a user point type
    ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
    ASSERT_EQ(module->numInputPoints, 3);
    // Points are made in rising order of type: two of type 0, then one of type 17.
    EXPECT_EQ(module->inputPoints[0]->ioType, 0);
    EXPECT_EQ(module->inputPoints[1]->ioType, 0);
    EXPECT_EQ(module->inputPoints[2]->ioType, 17);
    EXPECT_TRUE(module->inputPoints[2]->baseLabel.isEmpty());
    EXPECT_EQ(module->outputPoints[0]->ioType, 19);

    juce::MemoryOutputStream out;
    module->numInputGroups = 2;
    ASSERT_TRUE(module->ZupdateXMLAttribute(&out, false, false));
    // Only counts that are not zero are written, with the point type in the attribute name. The 5
    // stored for type 4 is left out.
    EXPECT_TRUE(out.toString().endsWith(" NUM_IN=\"2\" U_IN_0=\"2\" U_IN_17=\"1\" U_OUT_19=\"1\"")) << out.toString();

    // Read back into a user-defined block; an ordinary module ignores the user counts.
    auto xml = juce::parseXML("<M NUM_IN=\"2\" U_IN_0=\"2\" U_IN_17=\"1\" U_OUT_19=\"1\" U_IN_4=\"3\"/>");
    std::unique_ptr<TestModule> user(createModule(userModuleID));
    ASSERT_TRUE(user->ZloadXMLAttribute(xml.get()));
    EXPECT_EQ(user->userInputCounts[17], 1);
    // The reader skips type 4 as well, so its count stays 0 even though the file gives 3.
    EXPECT_EQ(user->userInputCounts[4], 0);
    std::unique_ptr<TestModule> plain(createModule());
    ASSERT_TRUE(plain->ZloadXMLAttribute(xml.get()));
    EXPECT_EQ(plain->userInputCounts[0], 0);
    EXPECT_EQ(plain->numInputGroups, 2);
}

// An edit that would need more than 256 points on a side is refused and changes nothing.
TEST_F(ZModuleConnectivityTest, PointLimitHoldsOnEdit)
{
    setDimension(def(), 1, 0, 0, 64);
    std::unique_ptr<TestModule> module(createModule());
    // 4 groups of 64 points are exactly 256, which is still allowed.
    module->numInputGroups = 4;
    ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
    EXPECT_EQ(module->numInputPoints, 256);

    LogCapture log;
    juce::var five(5);
    // 5 * 64 = 320 is over the limit. The group count must go back to 4 as well, or it would no
    // longer match the points.
    EXPECT_FALSE(module->ZsetProperty((ZorvanPropertyID) 10, five));
    EXPECT_EQ(module->numInputGroups, 4);
    EXPECT_EQ(module->numInputPoints, 256);
    EXPECT_TRUE(log.contains("points has exceed the maximum of :256"));

    // 2000000000 * 64 does not fit in 32 bits, so the limit has to hold even where a plain int
    // product would overflow.
    juce::var huge(2000000000);
    EXPECT_FALSE(module->ZsetProperty((ZorvanPropertyID) 10, huge));
    EXPECT_EQ(module->inputPoints.size(), 256);

    std::unique_ptr<TestModule> user(createModule(userModuleID));
    // One more than the limit, this time through the user counts. The refusal comes before a first
    // point is added.
    user->userOutputCounts[0] = 257;
    EXPECT_FALSE(user->ZreConstructIOPointsFromDefinition());
    EXPECT_TRUE(user->outputPoints.isEmpty());
}

// A rebuild whose point creation fails leaves no empty or freed entry behind.
TEST_F(ZModuleConnectivityTest, FailedCreationLeavesNoDanglingEntry)
{
    setDimension(def(), 0, 0, 0, 3);
    std::unique_ptr<TestModule> module(createModule());
    ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
    ASSERT_EQ(module->numInputPoints, 3);

    // Now position 1 needs a logic point, which cannot be made.
    resetDefinition(def());
    // The new table asks for types 0, 1 and 6, while the module holds three points of type 0. The
    // first fits and is kept; the other two have to be replaced.
    setDimension(def(), 0, 0, 0, 1);
    setDimension(def(), 0, 1, 0, 1);
    setDimension(def(), 0, 6, 0, 1);
    failPointCreation() = true;
    // The rebuild still reports success. It cuts the list at the first point that could not be
    // made, so the old point at position 2 goes too and one point is left.
    EXPECT_TRUE(module->ZreConstructIOPointsFromDefinition());
    EXPECT_EQ(module->numInputPoints, 1);
    EXPECT_TRUE(listIsDense(*module));
    failPointCreation() = false;
    // Once points can be made again, the same call fills in the missing two.
    EXPECT_TRUE(module->ZreConstructIOPointsFromDefinition());
    EXPECT_EQ(module->numInputPoints, 3);
    EXPECT_EQ(module->inputPoints[2]->ioType, 6);
}

TEST_F(ZModuleConnectivityTest, CloneCopiesCountsPointsAndWires)
{
    setDimension(def(), 2, 0, 1, 1);
    std::unique_ptr<TestModule> module(createModule());
    module->numOutputGroups = 2;
    module->numInputGroups = 0;
    ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
    ASSERT_EQ(module->outputPoints.size(), 2);
    module->outputPoints[1]->label = "Two";
    // The second argument makes the point the container of the new wire. Adding the wire then
    // hands it to the point, so it needs no deletion here.
    auto* wire = dynamic_cast<ZLink*>(ZBaseObject::ZcreateObject(290000, module->outputPoints[1], nullptr));
    // No module has to exist behind this ID; the test only needs a value to recognise in the copy.
    wire->destinationComponentID = 9;
    module->outputPoints[1]->ZaddOutputLink(wire);

    std::unique_ptr<TestModule> copy(createModule());
    module->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->numOutputGroups, 2);
    ASSERT_EQ(copy->numOutputPoints, 2);
    EXPECT_EQ(copy->outputPoints[1]->label, "Two");
    ASSERT_EQ(copy->outputPoints[1]->outputLinks.size(), 1);
    EXPECT_EQ(dynamic_cast<ZLink*>(copy->outputPoints[1]->outputLinks[0])->destinationComponentID, 9);
    // The copied wire must name the copy's own point as its container, because a link back to the
    // original would dangle once that module is gone.
    EXPECT_EQ(dynamic_cast<ZLink*>(copy->outputPoints[1]->outputLinks[0])->container, copy->outputPoints[1]);
}

TEST_F(ZModuleConnectivityTest, NoDefinitionNoRebuild)
{
    std::unique_ptr<TestModule> module(createModule());
    // A point is added by hand to show that a rebuild without a definition stops before it touches
    // the existing points.
    addPoint(*module, 0, 0);
    module->definition = nullptr;
    LogCapture log;
    EXPECT_FALSE(module->ZreConstructIOPointsFromDefinition());
    EXPECT_EQ(module->inputPoints.size(), 1);
    EXPECT_TRUE(log.contains("ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition: no defintion found!"));
}
