#pragma once
// The design canvas of one control-panel page: widgets are placed and edited here. Controls,
// third-party, generic and Lua-driver controls and project presets dropped from the library
// become elements of the page; widgets dragged from another canvas (a module's control page) are
// copied with their parameter bindings. A page whose device takes no Tolmar elements refuses
// them with a warning. Leaving the editing state switches the widgets to control mode, bound to
// their values. The page's background picture or colour is painted under the widgets.
#include "gui/editors/ZPanelPageEditor.h"

class ZDeviceGenericParameterID;
class ZObjectDefinition;
class ZProjectPreset;

class ZControlPanelEditor : public ZPanelPageEditor
{
public:
    explicit ZControlPanelEditor(ZBaseContainer* container);
    ~ZControlPanelEditor() override;

    bool ZaddChild(std::unique_ptr<ZBaseObject> gui) override;
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* gui) override;
    using ZBaseEditor::ZremoveChild;
    // Design mode (0) unbinds the widgets and shows 0; control mode (1) binds them to their values.
    void ZsetGUIContainerMode(ZorvanGUIOperatingMode mode) override;
    void ZcontainerBackgroundChangedHandler(juce::String& colourName, juce::String& imageName) override;
    void ZsetEditingState(bool editing) override;
    // Refuses elements the page does not support; keeps the element inside the page (snapped to
    // the grid when it had to move) and adds it.
    bool ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> element) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails&) override {}
    void paint(juce::Graphics& g) override;

    // Binds every control widget to the device's live values (ID not 0) or to its offline value.
    void ZsetDisplayAssociatedDevice(juce::int64 deviceProjectID, ZDeviceGenericParameterID* deviceParameters);
    // Subscribes the widgets in control mode to live values while the page shows and is online.
    void ZcheckEditorTolmarSubscriptionState(bool shown, bool online);

    static constexpr int C_grid = 10;
    // "To add items to the control screen, ..." drawn on an empty page.
    static constexpr int C_emptyPageHintMessage = 349;
    // "This control panel does not support the following object type: ".
    static constexpr int C_unsupportedTypeMessage = 226;
    // "Some control objects will not be added to this panel."
    static constexpr int C_someNotAddedMessage = 227;
    // "This control panel does not support Tolmar based control components."
    static constexpr int C_unsupportedTolmarMessage = 340;

    bool tolmarSubscribed = false;
    juce::Image backgroundImage;
    int backgroundImageWidth = 0;
    int backgroundImageHeight = 0;

private:
    // Whether the page belongs to a device that takes Tolmar elements (false for a container
    // that is not a control page).
    bool zsupportsTolmar() const;
    // One element of the definition from the library, with its first parameter by drag kind.
    void zdropLibraryElement(int kind, ZObjectDefinition* definition, juce::Point<int> at);
    // A preset button recalling the project preset on all devices.
    void zdropPreset(const ZProjectPreset& preset, juce::Point<int> at);
    // Widgets dragged from another canvas: copies of their models, bindings included.
    void zdropWidgets(const juce::Array<ZBaseObject*>& dragged, juce::Point<int> at);
    // The element placed at the snapped point and handed to the page; deleted when refused.
    void zplaceNew(std::unique_ptr<ZBaseObject> created, juce::Point<int> at);
    // The colour part of the background, then a repaint.
    void zshowColour(const juce::String& colourName);

    JUCE_DECLARE_NON_COPYABLE(ZControlPanelEditor)
};
