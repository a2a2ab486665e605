// Blocks, pins and wires on a canvas that is not shown: layout, anchors, rebuilds, routing.
#include "../editors/ZSchematicEditorTestSupport.h"
#include "ZLogCapture.h"

using namespace zcanvas;

namespace
{
class BlockFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        schematic = makeSchematic();
        ASSERT_NE(schematic, nullptr);
        schematic->ZsetContainerSize(2000, 1500);
        editor = std::make_unique<ZSchematicEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();
        editor->setBounds(0, 0, 2000, 1500);
    }

    ZDSPModuleComponent* add(int x, int y, int groups = 1)
    {
        std::unique_ptr<ZBaseObject> object(
            ZBaseObject::ZcreateObject(C_gainID, schematic->ZgetContainerObject(), nullptr));
        auto* module = dynamic_cast<ZDSPModuleComponent*>(object.get());
        module->numInputGroups = groups;
        module->numOutputGroups = groups;
        module->ZreConstructIOPointsFromDefinition();
        module->x = x;
        module->y = y;
        EXPECT_TRUE(schematic->ZaddChild(module));
        object.release();
        return module;
    }

    ZGUIConnectivityComponent* block(ZComponent* module)
    {
        return dynamic_cast<ZGUIConnectivityComponent*>(editor->ZgetGUIObjectOf(module));
    }

    ZGUILink* link(ZDSPModuleComponent* from, int out, ZDSPModuleComponent* to, int in)
    {
        ZIO* point = from->outputPoints[out];
        auto* made = point->ZcreateNewOutputLink(from->componentID, out, to->componentID, in);
        EXPECT_NE(made, nullptr);
        for (auto* wire : block(from)->ZgetOutputPin(out)->ZgetOutputLinks())
            if (wire->ZgetDataModel() == made)
                return wire;
        return nullptr;
    }

    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<ZSchematicEditor> editor;
};
} // namespace

TEST_F(BlockFixture, PinsLieAlongTheEdgesAndAnchorsFollowThem)
{
    auto* module = add(100, 200, 3);
    auto* b = block(module);
    ASSERT_NE(b, nullptr);
    const int W = b->getWidth();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(b->ZgetInputPin(i)->getBounds(), juce::Rectangle<int>(3, 35 + 10 * i, 15, 10));
        EXPECT_EQ(b->ZgetOutputPin(i)->getBounds(), juce::Rectangle<int>(W - 18, 35 + 10 * i, 15, 10));
    }
    int x = 0, y = 0;
    ASSERT_TRUE(b->ZgetOutputPointContainerPosition(0, x, y));
    EXPECT_EQ(juce::Point<int>(x, y), juce::Point<int>(100 + W - 18 + 15 + 8, 245));
    ASSERT_TRUE(b->ZgetInputPointContainerPosition(1, x, y));
    EXPECT_EQ(juce::Point<int>(x, y), juce::Point<int>(103, 255));

    ztest::LogCapture log;
    EXPECT_FALSE(b->ZgetInputPointContainerPosition(-1, x, y));
    EXPECT_FALSE(b->ZgetInputPointContainerPosition(3, x, y));
    EXPECT_TRUE(log.contains("Error getting input Point index:-1"));
    EXPECT_EQ(juce::Point<int>(x, y), juce::Point<int>(103, 255));

    // Eight inputs: p (n + 1) + margin + 9, cut to tens.
    EXPECT_EQ(block(add(600, 200, 8))->minimumHeight, 130);
}

TEST_F(BlockFixture, RebuildKeepsSurvivingPinsWithTheirWiresAndCapsTheSides)
{
    auto* a = add(100, 100, 1);
    auto* b = add(400, 100, 1);
    auto* wire = link(a, 0, b, 0);
    ASSERT_NE(wire, nullptr);
    auto* kept = block(b)->ZgetInputPin(0);

    b->numInputGroups = b->numOutputGroups = 2;
    b->ZreConstructIOPointsFromDefinition();
    block(b)->ZobtainDataFromModel();
    EXPECT_EQ(block(b)->ZgetInputPin(0), kept);
    EXPECT_EQ(kept->ZgetInputLink(), wire);
    ASSERT_NE(block(b)->ZgetInputPin(1), nullptr);
    EXPECT_EQ(block(b)->ZgetInputPin(1)->getParentComponent(), block(b));

    // The last point goes: its pin and the pin's wires go with it.
    auto* c = add(100, 400, 2);
    link(b, 1, c, 1);
    b->numInputGroups = b->numOutputGroups = 1;
    b->ZreConstructIOPointsFromDefinition();
    block(b)->ZobtainDataFromModel();
    EXPECT_EQ(block(b)->ZgetOutputPinCount(), 1);
    EXPECT_EQ(block(c)->ZgetInputPin(1)->ZgetInputLink(), nullptr);
    EXPECT_EQ(kept->ZgetInputLink(), wire);

    auto* wide = add(800, 100, 1);
    wide->numInputGroups = wide->numOutputGroups = 300;
    wide->ZreConstructIOPointsFromDefinition();
    block(wide)->ZobtainDataFromModel();
    EXPECT_LE(block(wide)->ZgetInputPinCount(), ZGUIConnectivityComponent::C_maxPinsPerSide);
    EXPECT_LE(block(wide)->ZgetOutputPinCount(), ZGUIConnectivityComponent::C_maxPinsPerSide);
}

TEST_F(BlockFixture, NewWiresTakeTheNextFreeLaneAndLevelOnesRunStraight)
{
    auto* a = add(90, 100, 2);
    auto* b = add(400, 150, 2);
    auto* first = link(a, 0, b, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->routeKind, 2);
    // The output anchor of a block at x 90 and width 100 is at 195: on the grid 190; lanes
    // start one step beyond 190 + 20.
    EXPECT_EQ(first->startX, 190);
    EXPECT_EQ(first->bendX[0], 220);
    auto* second = link(a, 1, b, 1);
    EXPECT_EQ(second->bendX[0], 230);
    EXPECT_EQ(block(a)->ZgetNextOutputVerticalPosition(123), 130);
    EXPECT_EQ(block(a)->ZgetNextOutputVerticalPosition(129), 140);

    auto* c = add(400, 100, 1);
    auto* level = link(a, 0, c, 0);
    EXPECT_EQ(level->routeKind, 1);
    EXPECT_EQ(level->bendCount, 0);
    EXPECT_EQ(level->ZgetModelLink()->linkType, 1);
}

TEST_F(BlockFixture, WireHitTestFollowsItsSegments)
{
    auto* a = add(90, 100, 1);
    auto* b = add(400, 200, 1);
    auto* wire = link(a, 0, b, 0);
    ASSERT_NE(wire, nullptr);
    auto local = [wire](int x, int y) { return wire->hitTest(x - wire->getX(), y - wire->getY()); };
    EXPECT_TRUE(local(200, wire->startY + 2));   // first segment
    EXPECT_TRUE(local(wire->bendX[0] + 3, 170)); // vertical segment
    EXPECT_TRUE(local(300, wire->endY - 3));     // last segment
    EXPECT_FALSE(local(300, wire->startY + 20)); // between
    EXPECT_FALSE(local(wire->bendX[0] + 6, 170));
}

TEST_F(BlockFixture, ChildrenBehindADisplayOrderGapAreShownInOrder)
{
    auto* a = add(100, 100);
    auto* b = add(300, 100);
    auto* c = add(500, 100);
    a->displayOrder = 3;
    b->displayOrder = 0;
    c->displayOrder = 1;
    ZSchematicEditor fresh(schematic.get());
    fresh.ZinstantiateContainerGUIComponent();
    ASSERT_EQ(fresh.ZgetChildList().size(), 3);
    // Stacked in display order: the last drawn is the one with the largest order.
    EXPECT_EQ(fresh.getChildComponent(fresh.getNumChildComponents() - 1),
              dynamic_cast<juce::Component*>(fresh.ZgetGUIObjectOf(a)));
}
