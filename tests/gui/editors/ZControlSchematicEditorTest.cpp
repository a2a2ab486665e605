// The control-logic canvas in a real window: a widget dragged by mouse from a panel page becomes
// an I/O block bound to the widget's parameter and named "Device Element"; widgets bound to no
// parameter, or several widgets at once, are not taken; library blocks keep their drop rules.
#include "ZSchematicEditorTestSupport.h"
#include "ZMessagePump.h"

#include "gui/controls/ZGUIControlComponent.h"
#include "gui/panels/ZControlDisplay.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controls/ZControlTestSupport.h"

namespace
{
constexpr ZorvanObjectID c_controlSchematicID = 130022;

class ControlSchematicCanvas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(zcanvas::librariesLoaded());
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(c_controlSchematicID, nullptr, nullptr));
        auto* created = dynamic_cast<ZBaseContainer*>(object.get());
        ASSERT_NE(created, nullptr);
        object.release();
        schematic.reset(created);
        schematic->ZsetContainerSize(900, 700);
        editor = std::make_unique<ZControlSchematicEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();
        window.ZsetSlot(window.canvas, *editor);
        ztest::ZpumpFor(20);
    }

    void TearDown() override
    {
        display.reset();
        editor.reset();
        schematic.reset();
        ZBaseEditor::ZclearCopyBuffer();
    }

    // A panel page in the library slot holding one dial bound to the given gain parameters.
    ZGUIControlComponent* showDial(std::initializer_list<int> parameters)
    {
        auto* dial = zcontrol::makeDial().release();
        for (const int p : parameters)
            if (!dial->ZaddDSPParameter(zcontrol::gainParameter(0, p, 11)))
                return nullptr;
        dial->x = 10;
        dial->y = 10;
        if (!panel.ZaddChild(std::unique_ptr<ZBaseObject>(dial)))
            return nullptr;
        display = std::make_unique<ZControlDisplay>(&panel);
        display->ZinstantiateContainerGUIComponent();
        window.ZsetSlot(window.library, *display);
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
        return display->ZgetChildList().isEmpty()
                   ? nullptr
                   : dynamic_cast<ZGUIControlComponent*>(display->ZgetChildList()[0]);
    }

    // Ctrl+click selects the widget; a drag of it then carries it onto the canvas.
    void dragOntoCanvas(ZGUIControlComponent& widget, juce::Point<int> at)
    {
        const auto grip = widget.getLocalBounds().getCentre();
        window.Zclick(widget, grip, juce::ModifierKeys::ctrlModifier);
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
        window.ZdragAndRelease(widget, grip, *editor, at, {}, 12);
        ztest::ZpumpFor(30);
        ztest::ZpumpUntil([this] { return !display->isDragAndDropActive(); }, 3000);
        ztest::pumpMessages();
    }

    ZCTLModuleComponent* onlyBlock() const
    {
        return schematic->children.size() == 1 ? dynamic_cast<ZCTLModuleComponent*>(schematic->children[0])
                                               : nullptr;
    }

    ztest::ZTestWindow window;
    std::unique_ptr<ZBaseContainer> schematic;
    std::unique_ptr<ZControlSchematicEditor> editor;
    ZControlPanelContainer panel;
    std::unique_ptr<ZControlDisplay> display;
};
} // namespace

TEST_F(ControlSchematicCanvas, DraggedWidgetBecomesAnIOBlockBoundToItsParameter)
{
    auto* widget = showDial({1});
    ASSERT_NE(widget, nullptr);
    auto* control = widget->ZgetControlModel();
    ASSERT_NE(control, nullptr);
    dragOntoCanvas(*widget, {333, 257});
    auto* block = onlyBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_NE(dynamic_cast<ZCTLIOModuleComponent*>(block), nullptr);
    EXPECT_EQ(block->objectID, ZControlSchematicEditor::ZioBlockFor(*control));
    EXPECT_EQ(block->name, "Device Element");
    EXPECT_EQ(block->x, 330);
    EXPECT_EQ(block->y, 250);
    auto* own = dynamic_cast<ZDSPZorvanParameterID*>(block->ZgetDSPParameter());
    auto* widgetParameter = dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(widgetParameter, nullptr);
    EXPECT_NE(own, widgetParameter); // a copy of the same parameter
    EXPECT_EQ(own->ZgetDSPParamID(), widgetParameter->ZgetDSPParamID());
    EXPECT_EQ(own->ZgetDSPChannelID(), widgetParameter->ZgetDSPChannelID());
}

TEST_F(ControlSchematicCanvas, WidgetsWithoutOneParameterAndSeveralWidgetsAreNotTaken)
{
    for (const auto& parameters : {std::initializer_list<int>{}, std::initializer_list<int>{1, 2}})
    {
        display.reset();
        panel.children.clear();
        auto* widget = showDial(parameters);
        ASSERT_NE(widget, nullptr);
        dragOntoCanvas(*widget, {300, 300});
        EXPECT_TRUE(schematic->children.isEmpty()) << (int) parameters.size();
    }

    // Two widgets dragged at once are refused while dragging; one is accepted.
    auto* widget = dynamic_cast<ZBaseObject*>(display->ZgetChildList()[0]);
    juce::Array<ZBaseObject*> two{widget, widget}, one{widget};
    const auto details = [this](ZDragAndDropData* data)
    {
        return juce::DragAndDropTarget::SourceDetails(ZDragAndDropData::ZtoDescription(data), editor.get(), {10, 10});
    };
    EXPECT_FALSE(editor->isInterestedInDragSource(details(new ZDragAndDropData(Z_DRAG_GUI_COMPONENTS, &two))));
    EXPECT_TRUE(editor->isInterestedInDragSource(details(new ZDragAndDropData(Z_DRAG_GUI_COMPONENTS, &one))));
    EXPECT_FALSE(editor->isInterestedInDragSource(details(new ZDragAndDropData((ZDragAndDropType) 4, nullptr))));
}
