// The page editors of the room-control LED panel, the wall controller and the mini and CAN panels:
// made by their object IDs, only the LED panel's brings up the zoom slider, and none takes a
// library control or widgets dragged from another canvas, which the control-page editor copies.
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/editors/ZPanelPageEditor.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/controls/ZControlTestSupport.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "objects/ZObjectFactory.h"

namespace
{
struct Variant
{
    ZorvanObjectID editorID;
    std::function<ZControlPanelContainer*()> makePage;
    std::function<bool(ZBaseObject*)> isClass;
    bool zoomSlider;
};
} // namespace

TEST(ZPanelPageEditorTest, VariantsTakeNoDropsAndOnlyTheLEDPanelZooms)
{
    zdsp::loadBuiltInDefinitions();
    // Widgets of another canvas: a bound dial on a control page.
    ZTolmarControlPanelContainer source;
    auto* dial = zcontrol::makeDial().release();
    ASSERT_TRUE(source.ZaddChild(std::unique_ptr<ZBaseObject>(dial)));
    ZControlPanelEditor sourceEditor(&source);
    sourceEditor.ZinstantiateContainerGUIComponent();
    ASSERT_EQ(sourceEditor.ZgetChildList().size(), 1);
    juce::Array<ZBaseObject*> dragged{sourceEditor.ZgetChildList()[0]};
    ZDragAndDropData::Ptr widgets(new ZDragAndDropData(Z_DRAG_GUI_COMPONENTS, &dragged));
    const juce::DragAndDropTarget::SourceDetails widgetDrag(ZDragAndDropData::ZtoDescription(widgets.get()), nullptr,
                                                             {100, 100});
    auto* dialDefinition = ZDefinitionLibraryManager::ZfindDefinition(112000u);
    ASSERT_NE(dialDefinition, nullptr);
    ZDragAndDropData::Ptr control(new ZDragAndDropData((ZDragAndDropType) 6, dialDefinition)); // a library control
    const juce::DragAndDropTarget::SourceDetails controlDrag(ZDragAndDropData::ZtoDescription(control.get()), nullptr,
                                                              {100, 100});

    // The drag is one the control-page editor takes: the dial is copied onto its page.
    {
        ZTolmarControlPanelContainer page;
        ZControlPanelEditor editor(&page);
        ASSERT_TRUE(editor.isInterestedInDragSource(widgetDrag));
        editor.itemDropped(widgetDrag);
        ASSERT_EQ(page.children.size(), 1);
    }

    const Variant variants[] = {
        {220022, [] { return new ZTouchLEDPanelContainer(); },
         [](ZBaseObject* e) { return dynamic_cast<ZTouchLEDPanelEditor*>(e) != nullptr; }, true},
        {220018, [] { return new ZWallPanelContainer(); },
         [](ZBaseObject* e) { return dynamic_cast<ZWallControlPanelEditor*>(e) != nullptr; }, false},
        {220005, [] { return new ZControlPanelMiniContainer(); },
         [](ZBaseObject* e) { return dynamic_cast<ZMiniControlPanelEditor*>(e) != nullptr; }, false},
        {220019, [] { return new ZControlPanelCANContainer(); },
         [](ZBaseObject* e) { return dynamic_cast<ZMiniControlPanelEditor*>(e) != nullptr; }, false},
    };
    for (const auto& v : variants)
    {
        SCOPED_TRACE(v.editorID);
        std::unique_ptr<ZControlPanelContainer> page(v.makePage());
        std::unique_ptr<ZBaseObject> made(ZObjectFactory::ZcreateObject(v.editorID, nullptr, page.get(),
                                                                        Z_OBJECT_KIND_EDITOR));
        ASSERT_TRUE(v.isClass(made.get()));
        EXPECT_EQ(dynamic_cast<ZControlPanelEditor*>(made.get()), nullptr);
        auto* editor = dynamic_cast<ZBaseEditor*>(made.get());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->zoomSliderShown, v.zoomSlider);

        editor->ZsetEditingState(true);
        const int before = page->children.size();
        for (const auto* drag : {&widgetDrag, &controlDrag})
        {
            EXPECT_FALSE(editor->isInterestedInDragSource(*drag));
            editor->itemDropped(*drag);
        }
        EXPECT_EQ(page->children.size(), before);
    }
}
