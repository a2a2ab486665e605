// The page editor of a control page: elements kept inside the page (snapped only when they had
// to move), widgets unbound and showing nothing while the page is designed and bound again when
// the editing ends, drags of widgets taken only while editing, and the editors and display the
// pages and the CAN controller make.
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIDragableComponent.h"
#include "gui/panels/ZControlDisplay.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlTestSupport.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

TEST(ZControlPanelEditorTest, ElementsStayInsideThePageAndSnapOnlyWhenMoved)
{
    zdsp::loadBuiltInDefinitions();
    struct Case
    {
        int x, y, width, height, expectedX, expectedY;
    };
    // An 800 x 600 page.
    const Case cases[] = {
        {37, 58, 100, 50, 37, 58},    // inside: kept as it is, off the grid too
        {750, 103, 100, 50, 700, 100}, // past the right edge: flush, then on the grid
        {745, 597, 100, 50, 700, 550}, // past both edges
        {760, 13, 105, 50, 690, 10},   // flush is 695: the grid puts it up to 9 pixels further left
    };
    for (const auto& c : cases)
    {
        ZTolmarControlPanelContainer page;
        page.ZBaseContainer::width = 800;
        page.ZBaseContainer::height = 600;
        ZControlPanelEditor editor(&page);
        auto dial = zcontrol::makeDial();
        dial->x = c.x;
        dial->y = c.y;
        dial->width = c.width;
        dial->height = c.height;
        auto* added = dial.get();
        ASSERT_TRUE(editor.ZdropOrPasteComponentToContainer(std::move(dial)));
        EXPECT_EQ((int) added->x, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ((int) added->y, c.expectedY) << c.x << "," << c.y;
    }
    ZControlPanelEditor none(nullptr);
    EXPECT_FALSE(none.ZdropOrPasteComponentToContainer(nullptr));
}

TEST(ZControlPanelEditorTest, DesignModeUnbindsTheWidgetsAndTakesDragsOnlyWhileEditing)
{
    zdsp::loadBuiltInDefinitions();
    zcontrol::RecordingProxies proxies; // outlives the dial, which lets its proxies go
    ZTolmarControlPanelContainer page;
    auto* dial = zcontrol::makeDial().release();
    ASSERT_TRUE(dial->ZaddDSPParameter(zcontrol::gainParameter(0, 1, 11)));
    ASSERT_TRUE(page.ZaddChild(std::unique_ptr<ZBaseObject>(dial)));
    ZControlPanelEditor editor(&page);
    editor.ZinstantiateContainerGUIComponent();
    ASSERT_EQ(editor.ZgetChildList().size(), 1);
    auto* widget = dynamic_cast<ZGUIControlComponent*>(editor.ZgetChildList()[0]);
    ASSERT_NE(widget, nullptr);

    juce::Array<ZBaseObject*> dragged;
    ZDragAndDropData::Ptr data(new ZDragAndDropData(Z_DRAG_GUI_COMPONENTS, &dragged));
    const juce::DragAndDropTarget::SourceDetails details(ZDragAndDropData::ZtoDescription(data.get()), nullptr, {});

    // Bound online to device 11, then designed: no proxy, nothing shown, the edit cover on top.
    editor.ZsetDisplayAssociatedDevice(11, nullptr);
    ASSERT_EQ(dial->ZgetDSPProxies().size(), 1);
    editor.ZsetEditingState(true);
    EXPECT_EQ(widget->ZgetGUIOperatingMode(), Z_GUI_EDIT_MODE);
    EXPECT_TRUE(widget->ZisCoverShown(Z_CONTROL_THUMB_EDITING));
    EXPECT_EQ(dial->ZgetDSPProxies().size(), 0);
    EXPECT_EQ(dial->ZgetValue().ZgetDevice(), juce::var(0));
    EXPECT_TRUE(editor.isInterestedInDragSource(details));

    // Editing ends: operable again, bound to the parameter's proxies, no drags taken.
    editor.ZsetEditingState(false);
    EXPECT_EQ(widget->ZgetGUIOperatingMode(), Z_GUI_CONTROL_MODE);
    EXPECT_FALSE(widget->ZisCoverShown(Z_CONTROL_THUMB_EDITING));
    EXPECT_EQ(dial->ZgetDSPProxies().size(), 1);
    EXPECT_FALSE(editor.isInterestedInDragSource(details));
}

TEST(ZControlPanelEditorTest, PagesAndCANControllersMakeTheirEditorsAndDisplay)
{
    zdsp::loadBuiltInDefinitions();
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(130007, nullptr, nullptr));
    auto* page = dynamic_cast<ZControlPanelContainer*>(made.get());
    ASSERT_NE(page, nullptr);
    ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    juce::Array<ZBaseObject*> editors;
    ASSERT_TRUE(page->ZcreateObjectEditor(nullptr, type, editors));
    EXPECT_EQ(type, ZORVAN_EDITING_PANEL_EDITOR);
    ASSERT_EQ(editors.size(), 1);
    std::unique_ptr<ZBaseObject> editor(editors[0]);
    EXPECT_NE(dynamic_cast<ZControlPanelEditor*>(editor.get()), nullptr);
    std::unique_ptr<ZBaseObject> display(page->ZcreateControlDisplay(nullptr));
    EXPECT_NE(dynamic_cast<ZControlDisplay*>(display.get()), nullptr);

    // One editor a CAN panel; an empty entry in the list ends it.
    std::unique_ptr<ZBaseObject> made2(ZBaseObject::ZcreateObject(130025, nullptr, nullptr));
    auto* controller = dynamic_cast<ZCANControllerContainer*>(made2.get());
    ASSERT_NE(controller, nullptr);
    for (int id = 0; id < 3; ++id)
        ASSERT_NE(controller->ZcreateSpecificChild("CAN_S4_xml", "P", (juce::uint8) id), nullptr);
    juce::OwnedArray<ZBaseObject> canEditors;
    juce::Array<ZBaseObject*> list;
    ASSERT_TRUE(controller->ZcreateObjectEditor(nullptr, type, list));
    canEditors.addArray(list);
    EXPECT_EQ(type, ZORVAN_EDITING_PANEL_MULTI_PAGE);
    ASSERT_EQ(list.size(), 3);
    for (auto* e : list)
        EXPECT_NE(dynamic_cast<ZMiniControlPanelEditor*>(e), nullptr);
    std::unique_ptr<ZBaseObject> childEditor(
        controller->ZcreateObjectEditorForChild(nullptr, controller->children[1]));
    EXPECT_NE(dynamic_cast<ZMiniControlPanelEditor*>(childEditor.get()), nullptr);
    childEditor.reset();
    canEditors.clear();
    controller->children.insert(1, nullptr);
    list.clear();
    ASSERT_TRUE(controller->ZcreateObjectEditor(nullptr, type, list));
    canEditors.addArray(list);
    EXPECT_EQ(list.size(), 1);
    canEditors.clear();
    controller->children.remove(1);
}
