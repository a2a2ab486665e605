#pragma once
// The design canvas of one control-panel page: widgets are placed and edited here, and dragging
// widgets from another canvas (a module's control page) copies them with their parameter
// bindings. Leaving the editing state switches the widgets to control mode, bound to their values.
#include "gui/editors/ZPanelPageEditor.h"

class ZDeviceGenericParameterID;

class ZControlPanelEditor : public ZPanelPageEditor
{
public:
    explicit ZControlPanelEditor(ZBaseContainer* container);
    ~ZControlPanelEditor() override;

    bool ZaddChild(ZBaseObject* gui) override;
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* gui) override;
    using ZBaseEditor::ZremoveChild;
    // Design mode (0) unbinds the widgets and shows 0; control mode (1) binds them to their values.
    void ZsetGUIContainerMode(ZorvanGUIOperatingMode mode) override;
    void ZsetEditingState(bool editing) override;
    // Keeps the element inside the page (snapped to the grid when it had to move) and adds it.
    bool ZdropOrPasteComponentToContainer(ZSizableComponent* element) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    void paint(juce::Graphics& g) override;

    // Binds every control widget to the device's live values (ID not 0) or to its offline value.
    void ZsetDisplayAssociatedDevice(juce::int64 deviceProjectID, ZDeviceGenericParameterID* deviceParameters);
    // Subscribes the widgets in control mode to live values while the page shows and is online.
    void ZcheckEditorTolmarSubscriptionState(bool shown, bool online);

    static constexpr int C_grid = 10;
    // "To add items to the control screen, ..." drawn on an empty page.
    static constexpr int C_emptyPageHintMessage = 349;

    bool tolmarSubscribed = false;

private:
    // Widgets dragged from another canvas: copies of their models, bindings included.
    void zdropWidgets(const juce::Array<ZBaseObject*>& dragged, juce::Point<int> at);

    JUCE_DECLARE_NON_COPYABLE(ZControlPanelEditor)
};
