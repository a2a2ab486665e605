// Blocks, pins and wires on a canvas that is not shown: layout, anchors, rebuilds, routing.
#include "../editors/ZSchematicEditorTestSupport.h"
#include "ZLogCapture.h"
#include "gui/foundation/ZGUIWireLayer.h"

#include <algorithm>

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
        EXPECT_TRUE(schematic->ZaddChild(std::move(object)));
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

TEST_F(BlockFixture, ComponentUnderAPointIsTheWireAboveTheBlocksAndFollowsItsMoves)
{
    auto* a = add(90, 100, 1);
    auto* b = add(400, 200, 1);
    auto* wire = link(a, 0, b, 0);
    ASSERT_NE(wire, nullptr);
    editor->setVisible(true);
    const int laneX = wire->bendX[0];
    // A block added later under the vertical segment stays below the wire.
    auto* under = block(add(laneX - 40, 160, 1));
    const auto at = [this](int x, int y) { return editor->getComponentAt(x, y); };
    EXPECT_EQ(at(200, wire->startY + 2), wire);
    EXPECT_EQ(at(laneX + 3, 170), wire);
    EXPECT_EQ(at(laneX - 30, 170), under);
    EXPECT_EQ(at(300, wire->startY + 20), editor.get());

    // The destination moves down: the last segment follows, the old place is free again.
    const int oldEndY = wire->endY;
    editor->ZguiComponentSingleSelectRequestHandler(block(b));
    ASSERT_TRUE(editor->ZnudgeSelection(0, 30));
    ASSERT_EQ(wire->endY, oldEndY + 30);
    EXPECT_NE(at(350, oldEndY), wire);
    EXPECT_EQ(at(350, wire->endY), wire);

    // A deleted wire is never found.
    editor->zdeSelectAll();
    editor->ZguiLinkSingleSelectRequestHandler(wire);
    editor->ZguiComponentDeleteRequestHandler();
    ASSERT_EQ(block(a)->ZgetOutputPin(0)->ZgetOutputLinks().size(), 0);
    EXPECT_EQ(at(200, 145), editor.get());
}

TEST_F(BlockFixture, EveryWireOfALargeCanvasIsFoundUnderItsFirstSegment)
{
    // More wires than one pane of the wire layer holds.
    const int count = ZGUIWireLayer::C_wiresPerPane + 20;
    editor->setVisible(true);
    std::vector<ZDSPModuleComponent*> modules;
    for (int i = 0; i < count; ++i)
        modules.push_back(add(20 + (i % 12) * 160, 20 + (i / 12) * 110, 1));
    std::vector<ZGUILink*> wires;
    for (int i = 0; i + 1 < count; ++i)
        wires.push_back(link(modules[(size_t) i], 0, modules[(size_t) i + 1], 0));
    for (auto* wire : wires)
    {
        ASSERT_NE(wire, nullptr);
        const int x = wire->bendCount > 0 ? (wire->startX + wire->bendX[0]) / 2 : (wire->startX + wire->endX) / 2;
        EXPECT_EQ(editor->getComponentAt(x, wire->startY), wire) << wire->startX << "," << wire->startY;
    }
}

// Wires removed before the layer is next asked about a point (their places in its list of wires
// to place are dropped, not searched for), and new wires made where old ones lay: each shown wire
// is found, no removed one.
TEST_F(BlockFixture, WiresRemovedAndMadeAgainBeforeAQuestionAreFoundOnlyWhileShown)
{
    const int count = ZGUIWireLayer::C_wiresPerPane + 20;
    editor->setVisible(true);
    std::vector<ZDSPModuleComponent*> modules;
    for (int i = 0; i < count; ++i)
        modules.push_back(add(20 + (i % 12) * 160, 20 + (i / 12) * 110, 1));
    const auto wireFrom = [&](int i) -> ZGUILink*
    {
        const auto& out = block(modules[(size_t) i])->ZgetOutputPin(0)->ZgetOutputLinks();
        return out.isEmpty() ? nullptr : out.getFirst();
    };
    const auto probeOf = [](ZGUILink* wire)
    {
        const int x = wire->bendCount > 0 ? (wire->startX + wire->bendX[0]) / 2 : (wire->startX + wire->endX) / 2;
        return juce::Point<int>(x, wire->startY);
    };
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i + 1 < count; ++i)
        {
            if (wireFrom(i) == nullptr)
            {
                ASSERT_NE(link(modules[(size_t) i], 0, modules[(size_t) i + 1], 0), nullptr);
            }
        }
        // All but every third taken out again, the layer not asked meanwhile.
        std::vector<juce::Point<int>> gone;
        for (int i = 0; i + 1 < count; ++i)
            if (i % 3 != round)
            {
                gone.push_back(probeOf(wireFrom(i)));
                ASSERT_TRUE(ZIO::ZdeleteLink(dynamic_cast<ZLink*>(modules[(size_t) i]->outputPoints[0]->outputLinks[0])));
            }
        for (int i = 0; i + 1 < count; ++i)
        {
            if (auto* wire = wireFrom(i))
            {
                EXPECT_EQ(editor->getComponentAt(probeOf(wire)), wire) << "round " << round << ", wire " << i;
            }
        }
        for (const auto& at : gone)
            EXPECT_EQ(dynamic_cast<ZGUILink*>(editor->getComponentAt(at)), nullptr) << at.toString();
    }
}

// Every block of a large selection cleared in the order it was chosen (not newest first): no
// resize handle stays on the canvas, and choosing them again shows four for each.
TEST_F(BlockFixture, HandlesOfALargeSelectionGoWhateverTheOrderTheyAreCleared)
{
    std::vector<ZGUIConnectivityComponent*> blocks;
    for (int i = 0; i < 60; ++i)
        blocks.push_back(block(add(20 + (i % 10) * 160, 20 + (i / 10) * 110, 1)));
    const auto handlesOnCanvas = [this]
    {
        int n = 0;
        for (auto* child : editor->getChildren())
            n += dynamic_cast<ZGUIThumb*>(child) != nullptr ? 1 : 0;
        return n;
    };
    for (int round = 0; round < 2; ++round)
    {
        for (auto* each : blocks)
            editor->ZguiComponentMultipleSelectRequestHandler(each);
        ASSERT_EQ(handlesOnCanvas(), 4 * (int) blocks.size());
        for (auto* each : blocks)
            ASSERT_NE(each->ZgetThumb(0), nullptr);
        // Oldest first, then (second round) from the middle outwards.
        std::vector<ZGUIConnectivityComponent*> order(blocks);
        if (round == 1)
            std::rotate(order.begin(), order.begin() + (std::ptrdiff_t) order.size() / 2, order.end());
        for (auto* each : order)
            each->ZsetSelectState(false);
        EXPECT_EQ(handlesOnCanvas(), 0);
        editor->zdeSelectAll();
    }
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
    auto* first = dynamic_cast<juce::Component*>(fresh.ZgetGUIObjectOf(b));
    auto* second = dynamic_cast<juce::Component*>(fresh.ZgetGUIObjectOf(c));
    auto* last = dynamic_cast<juce::Component*>(fresh.ZgetGUIObjectOf(a));
    auto* layer = last->getParentComponent();
    ASSERT_TRUE(first->getParentComponent() == layer && second->getParentComponent() == layer);
    EXPECT_LT(layer->getIndexOfChildComponent(first), layer->getIndexOfChildComponent(second));
    EXPECT_EQ(layer->getIndexOfChildComponent(last), layer->getNumChildComponents() - 1);
}

// Many blocks piled on one spot (more than one pane holds): the one under the point is the
// topmost, and moving a block to the top or the back changes that as it would on one layer.
TEST_F(BlockFixture, PiledBlocksAreFoundTopmostFirstAndMoveToTopAndBack)
{
    editor->setVisible(true);
    std::vector<ZDSPModuleComponent*> pile;
    for (int i = 0; i < 150; ++i)
        pile.push_back(add(400, 300));
    const auto gui = [this](ZDSPModuleComponent* module)
    { return dynamic_cast<juce::Component*>(editor->ZgetGUIObjectOf(module)); };
    const juce::Point<int> spot(450, 310); // on the blocks' bodies, clear of pins
    const auto found = [&] { return editor->getComponentAt(spot); };
    EXPECT_EQ(found(), gui(pile.back()));
    auto* elsewhere = editor->getComponentAt(1000, 1000);
    EXPECT_TRUE(elsewhere == nullptr || elsewhere == editor.get()) << "no pane answers for an empty spot";

    // The bottom block to the top, then the top one to the back.
    editor->ZguiComponentSingleSelectRequestHandler(editor->ZgetGUIObjectOf(pile.front()));
    editor->ZguiComponentMoveToTopRequestHandler();
    EXPECT_EQ(found(), gui(pile.front()));
    editor->ZguiComponentMoveToBackRequestHandler();
    EXPECT_EQ(found(), gui(pile.back()));
    editor->ZguiComponentSingleSelectRequestHandler(editor->ZgetGUIObjectOf(pile.back()));
    editor->ZguiComponentMoveToBackRequestHandler();
    EXPECT_EQ(found(), gui(pile[pile.size() - 2]));

    // Hidden blocks are passed over; removed ones are gone.
    gui(pile[pile.size() - 2])->setVisible(false);
    EXPECT_EQ(found(), gui(pile[pile.size() - 3]));
    for (size_t i = pile.size() - 3; i < pile.size(); ++i)
        schematic->ZremoveChild(pile[i]);
    EXPECT_EQ(found(), gui(pile[pile.size() - 4]));
}
