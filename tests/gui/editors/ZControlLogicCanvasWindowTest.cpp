// A control-logic schematic on the schematic canvas in a real window: its blocks, pins and wires
// wired and selected by mouse, the I/O block's menu picked by keys, colours checked by pixels.
#include "ZSchematicEditorTestSupport.h"
#include "ZMessagePump.h"

#include "gui/canvas/ZGUICTLIO.h"
#include "gui/canvas/ZGUICTLModuleComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controllogic/ZCTLModuleComponent.h"

namespace
{
constexpr ZorvanObjectID C_and = 800100, C_logicIO = 800000, C_logicFeedback = 800600, C_controlSchematic = 130022;

bool near(juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

class ControlLogicCanvas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(zcanvas::librariesLoaded());
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_controlSchematic, nullptr, nullptr));
        auto* created = dynamic_cast<ZBaseContainer*>(object.get());
        ASSERT_NE(created, nullptr);
        object.release();
        schematic.reset(created);
        schematic->ZsetContainerSize(2000, 1500);
        editor = std::make_unique<ZSchematicEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();
        window.ZsetSlot(window.canvas, *editor);
        ztest::ZpumpFor(20);
    }

    void TearDown() override
    {
        editor.reset();
        schematic.reset();
        ZBaseEditor::ZclearCopyBuffer();
    }

    ZCTLModuleComponent* addBlock(ZorvanObjectID id, int x, int y)
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, schematic->ZgetContainerObject(), nullptr));
        auto* block = dynamic_cast<ZCTLModuleComponent*>(object.get());
        if (block == nullptr)
            return nullptr;
        block->ZreConstructIOPointsFromDefinition();
        block->x = x;
        block->y = y;
        if (!schematic->ZaddChild(std::move(object)))
            return nullptr;
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
        return block;
    }

    ZGUIConnectivityComponent* blockOf(ZComponent* model)
    {
        return dynamic_cast<ZGUIConnectivityComponent*>(editor->ZgetGUIObjectOf(model));
    }

    void settle()
    {
        ztest::ZpumpUntil([this] { return !editor->isDragAndDropActive(); });
        ztest::ZpumpFor(10);
        ztest::pumpMessages();
    }

    ztest::ZScriptedPrompter prompter;
    ztest::ZTestWindow window;
    std::unique_ptr<ZBaseContainer> schematic;
    std::unique_ptr<ZSchematicEditor> editor;
};
} // namespace

TEST_F(ControlLogicCanvas, BlocksWiredBySignalKindAndWiresSelectedByClick)
{
    auto* io = addBlock(C_logicIO, 100, 100);
    auto* gate = addBlock(C_and, 450, 300);
    auto* feedback = addBlock(C_logicFeedback, 100, 450);
    ASSERT_TRUE(io != nullptr && gate != nullptr && feedback != nullptr);
    auto* ioBlock = dynamic_cast<ZGUICTLIOModuleComponent*>(blockOf(io));
    auto* gateBlock = blockOf(gate);
    ASSERT_NE(ioBlock, nullptr);
    ASSERT_NE(dynamic_cast<ZGUICTLModuleComponent*>(gateBlock), nullptr);
    ASSERT_NE(dynamic_cast<ZGUICTLFeedbackModuleComponent*>(blockOf(feedback)), nullptr);
    ASSERT_GT(ioBlock->ZgetOutputCount(), 0);
    auto* from = dynamic_cast<ZGUICTLLogicIO*>(ioBlock->ZgetOutputPin(0));
    ASSERT_NE(from, nullptr);
    EXPECT_GE(ioBlock->getWidth(), 120);
    EXPECT_GE(ioBlock->getHeight(), 100);

    window.ZdragAndRelease(*from, {7, 5}, *gateBlock->ZgetInputPin(0), {7, 5});
    settle();
    ASSERT_EQ(from->ZgetOutputLinks().size(), 1);
    auto* wire = dynamic_cast<ZGUICTLLogicLink*>(from->ZgetOutputLinks().getFirst());
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(gateBlock->ZgetInputPin(0)->ZgetInputLink(), wire);

    editor->zdeSelectAll();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return wire->getStrokeFill().colour == ZGUIConstant::C_ctlLinkColour; }));
    EXPECT_EQ(wire->getStrokeFill().colour, ZGUIConstant::C_ctlLinkColour);
    EXPECT_EQ(wire->getStrokeType().getStrokeThickness(), 1.0f);
    ASSERT_GE(wire->bendCount, 1);
    const juce::Point<int> onWire((wire->startX + wire->bendX[0]) / 2, (wire->startY + wire->bendY[0]) / 2);
    window.Zclick(*editor, onWire);
    EXPECT_TRUE(
        ztest::ZpumpUntil([&] { return wire->getStrokeFill().colour == ZGUIConstant::C_highlightedLinkColour; }));
    EXPECT_EQ(wire->getStrokeFill().colour, ZGUIConstant::C_highlightedLinkColour);
    EXPECT_EQ(wire->getStrokeType().getStrokeThickness(), 4.0f);

    // The loop display and back.
    wire->ZshowLinkLoop(true);
    EXPECT_EQ(wire->getStrokeFill().colour.getARGB(), 0xFFFF0000u);
    EXPECT_EQ(wire->getStrokeType().getStrokeThickness(), 4.0f);
    wire->ZshowLinkLoop(false);
    EXPECT_EQ(wire->getStrokeFill().colour, ZGUIConstant::C_ctlLinkColour);
    EXPECT_EQ(wire->getStrokeType().getStrokeThickness(), 1.0f);

    // Colours by pixels: the plain block's grey body, the feedback block's bar, the I/O block's
    // white caption.
    ztest::ZpumpFor(20);
    const auto gateImage = ztest::ZTestWindow::Zsnapshot(*gateBlock);
    EXPECT_GT(ztest::ZcountPixels(gateImage, gateImage.getBounds(),
                                  [](juce::Colour c)
                                  { return near(c, ZGUIConstant::C_ctlModuleDefaultBaseColour, 3); }),
              200);
    auto* feedbackBlock = blockOf(feedback);
    const auto feedbackImage = ztest::ZTestWindow::Zsnapshot(*feedbackBlock);
    ztest::ZexpectPixel(feedbackImage, {feedbackBlock->getWidth() / 2, feedbackBlock->getHeight() - 10},
                        juce::Colour(0xFF808080), 6, "ctl-feedback-bar");
    EXPECT_GT(ztest::ZcountPixels(feedbackImage, feedbackImage.getBounds(),
                                  [](juce::Colour c)
                                  { return near(c, ZGUIConstant::C_ctlModuleInputOutputBaseColour, 3); }),
              200);
    const auto ioImage = ztest::ZTestWindow::Zsnapshot(*ioBlock);
    EXPECT_GT(ztest::ZcountPixels(ioImage, {0, 20, ioBlock->getWidth(), 15},
                                  [](juce::Colour c) { return near(c, juce::Colours::white, 20); }),
              10);
}

// On an I/O block Copy is disabled: the first item the keys reach is Delete, which removes it.
TEST_F(ControlLogicCanvas, IOBlockMenuSkipsCopyAndDeletes)
{
    auto* io = addBlock(C_logicIO, 100, 100);
    ASSERT_NE(io, nullptr);
    auto* block = blockOf(io);
    ASSERT_NE(block, nullptr);
    window.Zclick(*block, {60, 60}, {}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    auto* menu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE(menu->getPeer(), nullptr);
    menu->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::downKey));
    menu->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return schematic->children.isEmpty(); }));
}

// The I/O block names its bound parameter in light grey below the caption; unbound, the area
// stays empty.
TEST_F(ControlLogicCanvas, IOBlockNamesItsBoundParameter)
{
    auto* io = addBlock(C_logicIO, 100, 100);
    ASSERT_NE(io, nullptr);
    auto* block = blockOf(io);
    ASSERT_NE(block, nullptr);
    const auto greyText = [&]
    {
        block->repaint();
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
        const auto image = ztest::ZTestWindow::Zsnapshot(*block);
        return ztest::ZcountPixels(image, {0, 36, block->getWidth(), block->getHeight() - 36},
                                   [](juce::Colour c) { return near(c, juce::Colour(0xFFD3D3D3), 6); });
    };
    EXPECT_EQ(greyText(), 0);
    ZDSPZorvanParameterID parameter;
    parameter.ZsetParameterDescriptionName("Main Gain");
    ASSERT_TRUE(io->ZaddDSPParameter(&parameter));
    EXPECT_EQ(ZGUICTLIOModuleComponent::ZparameterName(io), "Main Gain");
    EXPECT_GT(greyText(), 10);
}

// A new number of inputs reshapes the block and reopens its editor when one is open.
TEST_F(ControlLogicCanvas, NewInputCountReopensAnOpenEditor)
{
    auto* gate = addBlock(C_and, 100, 100);
    ASSERT_NE(gate, nullptr);
    auto* block = dynamic_cast<ZGUICTLModuleComponent*>(blockOf(gate));
    ASSERT_NE(block, nullptr);
    struct Host : ZGUIComponentListener
    {
        void ZguiComponentCheckChildEditorOpenedHandler(ZBaseObject*, bool& opened) override { opened = open; }
        void ZguiComponentDoubleClickRequestHandler(ZBaseObject* component) override { reopened.add(component); }
        bool open = false;
        juce::Array<ZBaseObject*> reopened;
    } host;
    block->ZaddGUIComponentListener(&host);
    const int before = gate->numInputGroups;
    juce::var three(3);
    EXPECT_TRUE(block->ZsetProperty((ZorvanPropertyID) 10, three));
    EXPECT_TRUE(host.reopened.isEmpty());
    host.open = true;
    juce::var four(4);
    EXPECT_TRUE(block->ZsetProperty((ZorvanPropertyID) 10, four));
    ASSERT_EQ(host.reopened.size(), 1);
    EXPECT_EQ(host.reopened.getFirst(), static_cast<ZBaseObject*>(block));
    EXPECT_NE(gate->numInputGroups, before);
    block->ZremoveGUIComponentListener(&host);
}
