// Physical cards, I/O modules, Audio Weaver blocks and wires on the schematic canvas in a real
// window: drops refused and accepted by mouse, drop highlights, tooltips shown on hover, and
// colours and texts checked by pixels.
#include "ZSchematicEditorTestSupport.h"
#include "ZMessagePump.h"

#include "gui/canvas/ZGUIDSPModuleComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/modules/ZAWDSPModuleComponent.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

using namespace zcanvas;

namespace
{
constexpr ZorvanObjectID C_analogInCard = 65527, C_analogOutCard = 65526, C_tolmarAudioIn = 116, C_audioInput = 3,
                         C_awScaler = 2057;

bool near(juce::Colour a, juce::Colour b, int tolerance = 12)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

class PhysicalCanvas : public CanvasFixture
{
protected:
    ZDSPPhysicalIOCardComponent* addCard(ZorvanObjectID id, int x, int y, unsigned int slot,
                                         const juce::String& nameOverride = {})
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, schematic->ZgetContainerObject(), nullptr));
        auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(object.get());
        if (card == nullptr)
            return nullptr;
        card->ZsetCardSlotNumber(slot, 4);
        card->nameOverride = nameOverride;
        card->x = x;
        card->y = y;
        if (!schematic->ZaddChild(std::move(object)))
            return nullptr;
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
        return card;
    }

    // Presses on the pin and drags onto the target pin; answers whether the target shows the
    // drop highlight while the button is held, then releases there.
    bool dragShowsHighlight(ZGUIIO& from, ZGUIIO& to)
    {
        window.ZmouseDown(from, {7, 5});
        const auto a = from.localPointToGlobal(juce::Point<int>(7, 5));
        const auto b = to.localPointToGlobal(juce::Point<int>(7, 5));
        for (int i = 1; i <= 8; ++i)
        {
            window.ZmouseDrag(*editor, editor->getLocalPoint(nullptr, a + (b - a) * i / 8));
            ztest::ZpumpFor(5);
        }
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
        const bool shown = to.ZgetDropHighlight();
        if (shown)
        {
            // The pin shows it (drawn alone: the drag image lies over it on the canvas).
            const auto image = ztest::ZTestWindow::Zsnapshot(to);
            EXPECT_GT(ztest::ZcountPixels(image, image.getBounds(),
                                          [](juce::Colour c)
                                          { return near(c, ZGUIConstant::C_allowDropIOColour, 10); }),
                      40);
        }
        window.ZmouseUp(*editor, editor->getLocalPoint(nullptr, b));
        settle();
        return shown;
    }

    static int channelLinks(ZDSPModuleComponent* module, int channel)
    {
        return module->outputPoints[channel]->outputLinks.size();
    }
};
} // namespace

// A card channel takes one wire, only to a module; two cards are never wired together.
TEST_F(PhysicalCanvas, CardChannelsTakeOneWireAndOnlyToModules)
{
    auto* in = addCard(C_analogInCard, 100, 100, 3);
    auto* out = addCard(C_analogOutCard, 800, 100, 4);
    auto* first = addModule(*schematic, 450, 100, C_tolmarAudioIn);
    auto* second = addModule(*schematic, 450, 450, C_tolmarAudioIn);
    ASSERT_TRUE(in != nullptr && out != nullptr && first != nullptr && second != nullptr);
    ASSERT_NE(dynamic_cast<ZGUIDSPPhysicalIOCardComponent*>(blockOf(in)), nullptr);
    auto* channel = dynamic_cast<ZGUIDSPPhysicalAudioIO*>(outputPin(in, 0));
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(dynamic_cast<ZGUIDSPPhysicalAudioIO*>(inputPin(first)), nullptr);

    // Card to card: no highlight, nothing made, and a box says why.
    prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(ZLITERAL_WIRE_SAME_BLOCK));
    EXPECT_FALSE(dragShowsHighlight(*channel, *inputPin(out)));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return prompter.answers.empty(); }, 2000));
    EXPECT_EQ(channelLinks(in, 0), 0);
    EXPECT_FALSE(out->inputPoints[0]->connected);

    // Card to module: highlighted, one wire.
    EXPECT_TRUE(dragShowsHighlight(*channel, *inputPin(first)));
    ASSERT_EQ(channelLinks(in, 0), 1);
    EXPECT_TRUE(in->outputPoints[0]->connected);

    // The wired channel takes no second wire (a box says why); the next channel does.
    prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(ZLITERAL_WIRE_TAKEN));
    EXPECT_FALSE(dragShowsHighlight(*channel, *inputPin(second)));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return prompter.answers.empty(); }, 2000));
    EXPECT_EQ(channelLinks(in, 0), 1);
    EXPECT_EQ(inputPin(second)->ZgetInputLink(), nullptr);
    wireByMouse(in, second, 1, 0);
    EXPECT_EQ(channelLinks(in, 1), 1);

    // The connected channel is drawn in the connected colour.
    const auto image = ztest::ZTestWindow::Zsnapshot(*editor);
    ztest::ZexpectPixel(image, editor->getLocalPoint(channel, juce::Point<int>(1, 4)),
                        ZGUIConstant::C_physicalIOConnectedColour, 10, "physical-pin-connected");
}

// The card block: its slot label or name override, card colour, and the explanation on hover;
// copy and delete stay disabled in its menu.
TEST_F(PhysicalCanvas, CardBlockShowsLabelColourAndTooltip)
{
    auto* card = addCard(C_analogInCard, 100, 100, 7);
    auto* named = addCard(C_analogInCard, 100, 400, 2, "Stage");
    ASSERT_TRUE(card != nullptr && named != nullptr);
    auto* block = dynamic_cast<ZGUIDSPPhysicalIOCardComponent*>(blockOf(card));
    auto* namedBlock = dynamic_cast<ZGUIDSPPhysicalIOCardComponent*>(blockOf(named));
    ASSERT_TRUE(block != nullptr && namedBlock != nullptr);
    EXPECT_EQ(block->cardLabel.getText(), "S7");
    EXPECT_EQ(block->cardLabel.getFont().getHeight(), 50.0f);
    EXPECT_EQ(namedBlock->cardLabel.getText(), "Stage");
    EXPECT_EQ(namedBlock->cardLabel.getFont().getHeight(), 30.0f);
    // An input card's label sits 5 pixels in, below the name.
    EXPECT_EQ(block->cardLabel.getBounds(),
              juce::Rectangle<int>(5, 20, block->getWidth() - 30, block->getHeight() - 25));

    // The body in the analog input colour, the label in white.
    const auto image = ztest::ZTestWindow::Zsnapshot(*block);
    EXPECT_GT(ztest::ZcountPixels(image, image.getBounds(),
                                  [](juce::Colour c)
                                  { return near(c, ZGUIConstant::C_dspModuleAnalogInputCardColour, 3); }),
              200);
    EXPECT_GT(ztest::ZcountPixels(image, block->cardLabel.getBounds(),
                                  [](juce::Colour c) { return near(c, juce::Colours::white, 3); }),
              30);

    // Hovering shows the card's explanation; over a channel pin, the pin's.
    juce::TooltipWindow tips(nullptr, 50);
    const auto tipShownFor = [&](juce::Component& target, juce::Point<int> p)
    {
        window.ZmouseMove(target, p + juce::Point<int>(1, 0));
        window.ZmouseMove(target, p);
        if (!ztest::ZpumpUntil([&] { return tips.isVisible(); }, 3000))
            return juce::String("(no tip)");
        auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        return under != nullptr ? tips.getTipFor(*under) : juce::String("(nothing under the mouse)");
    };
    EXPECT_EQ(tipShownFor(*block, {block->getWidth() / 2, block->getHeight() - 8}), ZTooltips::ZgetTooltip(180));
    window.ZmouseMove(*editor, {900, 700});
    ztest::ZpumpUntil([&] { return !tips.isVisible(); }, 3000);
    EXPECT_EQ(tipShownFor(*outputPin(card), {7, 5}), "Physical Audio I/O");

    // The editing items of its menu: copy and delete disabled.
    juce::PopupMenu menu;
    ASSERT_TRUE(block->ZpreparePopup(&menu));
    int seen = 0;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == 40 || it.getItem().itemID == 41)
        {
            ++seen;
            EXPECT_FALSE(it.getItem().isEnabled) << it.getItem().itemID;
        }
    EXPECT_EQ(seen, 2);
}

// The I/O module's status line: grey "No Physical IO" until the device offers channels, then
// lime; none for a device type other than 0.
TEST_F(PhysicalCanvas, IOModuleStatusLineFollowsThePhysicalChannels)
{
    auto* io = dynamic_cast<ZDSPIOModuleComponent*>(addModule(*schematic, 100, 100, C_audioInput));
    ASSERT_NE(io, nullptr);
    auto* block = dynamic_cast<ZGUIDSPIOModuleComponent*>(blockOf(io));
    ASSERT_NE(block, nullptr);
    const auto count = [&](juce::Colour colour)
    {
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
        const auto image = ztest::ZTestWindow::Zsnapshot(*block);
        return ztest::ZcountPixels(image, {3, 20, block->getWidth() - 6, 13},
                                   [colour](juce::Colour c) { return near(c, colour, 6); });
    };
    const juce::Colour lime(0xFF00FF00), grey(0xFF808080);
    EXPECT_GT(count(grey), 10);
    EXPECT_EQ(count(lime), 0);

    io->ZsetAvailablePhysicalIO(2, 2);
    EXPECT_TRUE(
        ztest::ZpumpUntil([&] { return block->physicalInputConnections + block->physicalOutputConnections > 0; }));
    EXPECT_GT(count(lime), 10);
    EXPECT_EQ(count(grey), 0);

    io->dspType = 1;
    block->ZobtainDataFromModel();
    block->repaint();
    EXPECT_EQ(count(lime), 0);
    EXPECT_EQ(count(grey), 0);

    // Neither copied nor deleted from its menu.
    juce::PopupMenu menu;
    ASSERT_TRUE(block->ZpreparePopup(&menu));
    juce::StringArray editing;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == 40 || it.getItem().itemID == 41)
            editing.add(juce::String(it.getItem().itemID) + (it.getItem().isEnabled ? "+" : "-"));
    EXPECT_EQ(editing.joinIntoString(" "), "41- 40-");
}

// A wire clicked is drawn orange at 4 pixels; one only partly caught by a lasso stays dark blue
// at 1 pixel.
TEST_F(PhysicalCanvas, ClickedWireIsOrangeAPartlyLassoedOneIsNot)
{
    const LinkedPair pair = linkedPair({100, 100}, {700, 400});
    ASSERT_NE(pair.wire, nullptr);
    auto* wire = pair.wire;
    ASSERT_NE(dynamic_cast<ZGUIDSPLocalAudioLink*>(wire), nullptr);
    ASSERT_GE(wire->bendCount, 1);
    EXPECT_EQ(wire->getStrokeFill().colour, ZGUIConstant::C_localLinkColour);

    // The middle of the first segment, from the start to the first bend.
    const juce::Point<int> onWire((wire->startX + wire->bendX[0]) / 2, (wire->startY + wire->bendY[0]) / 2);
    window.Zclick(*editor, onWire);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return wire->ZisWholeSelected(); }));
    ASSERT_TRUE(wire->ZisWholeSelected());
    EXPECT_EQ(wire->getStrokeFill().colour, ZGUIConstant::C_highlightedLinkColour);
    EXPECT_EQ(wire->getStrokeType().getStrokeThickness(), 4.0f);
    const auto image = ztest::ZTestWindow::Zsnapshot(*editor);
    EXPECT_GT(ztest::ZcountPixels(image, juce::Rectangle<int>(onWire.x - 10, onWire.y - 4, 20, 8),
                                  [](juce::Colour c) { return near(c, ZGUIConstant::C_highlightedLinkColour, 8); }),
              20);

    // A lasso round the first block and the wire's start only.
    editor->zdeSelectAll();
    ztest::ZpumpFor(10);
    window.ZdragAndRelease(*editor, {60, 60}, *editor, {onWire.x, wire->startY + 40});
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return wire->startSelected || wire->ZgetSelectState(); }));
    ASSERT_TRUE(wire->startSelected || wire->ZgetSelectState());
    EXPECT_FALSE(wire->ZisWholeSelected());
    EXPECT_EQ(wire->getStrokeFill().colour, ZGUIConstant::C_localLinkColour);
    EXPECT_EQ(wire->getStrokeType().getStrokeThickness(), 1.0f);
}

// The Audio Weaver block stays dark orange, also when validation marks the module unsupported,
// and shows its description and channel count.
TEST_F(PhysicalCanvas, AudioWeaverBlockKeepsItsColourAndShowsItsText)
{
    auto* weaver = dynamic_cast<ZAWDSPModuleComponent*>(addModule(*schematic, 100, 100, C_awScaler));
    ASSERT_NE(weaver, nullptr);
    auto* block = dynamic_cast<ZGUIAWDSPModuleComponent*>(blockOf(weaver));
    ASSERT_NE(block, nullptr);
    weaver->moduleValid = false;
    weaver->numOfChannel = 8;
    block->ZobtainDataFromModel();
    block->repaint();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return block->awChannels == 8; }));
    EXPECT_EQ(block->awChannels, 8);
    const auto image = ztest::ZTestWindow::Zsnapshot(*block);
    EXPECT_GT(ztest::ZcountPixels(image, image.getBounds(),
                                  [](juce::Colour c) { return near(c, juce::Colours::darkorange, 3); }),
              200);
    EXPECT_EQ(ztest::ZcountPixels(image, image.getBounds(),
                                  [](juce::Colour c)
                                  { return near(c, ZGUIConstant::C_dspModuleDisabledBaseColour, 3); }),
              0);
    // White text in the body below the name.
    EXPECT_GT(ztest::ZcountPixels(image, {0, 30, block->getWidth(), block->getHeight() - 30},
                                  [](juce::Colour c) { return near(c, juce::Colours::white, 20); }),
              20);
}
