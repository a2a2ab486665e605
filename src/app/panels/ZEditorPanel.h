#pragma once
// A title-bar panel hosting one editor canvas and serving its requests: child editor panels for
// containers, control panels for modules and devices, found again by component ID, hidden when
// closed, deleted when their component goes; it hands them the mode, the preset and the zoom.
#include "app/panels/ZBaseTitleBarPanel.h"
#include "gui/editors/ZBaseEditor.h"
#include "gui/panels/ZControlDisplay.h"

#include <functional>
#include <map>

class ZControlPanel;
class ZMultiPageControlPanel;
class ZBaseDevice;
class ZComponentEditingAttributes;
class ZExpandableControlPanelContainer;

class ZEditorPanel : public ZBaseTitleBarPanel,
                     public ZPanelListener,
                     public ZEditorListener,
                     public ZControlPanelPageChangeListener
{
public:
    explicit ZEditorPanel(ZBaseTitleBarPanel* parent);
    ZEditorPanel(ZBaseTitleBarPanel* parent, ZorvanTitleBarTypes kind);
    ~ZEditorPanel() override;

    void ZtitleButtonActionHandler(int buttonID) override;
    void ZshowPanel() override;
    void ZhidePanel() override;
    void ZsetPanelSelected(ZBaseTitleBarPanel* selectedPanel) override;
    void ZsetPanelComponentPresetHighlightState(unsigned short presetID) override;
    void ZsetPanelComponent3rdPartyControlConfigHighlightState() override;
    void ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                ZDeviceGenericParameterID* parameterID) override;
    void ZsynchronizePanel3rdPartyControlDataFromNetwork() override;
    void ZsetContentModified() override;
    void ZsetContentZoomScale(float scale) override;
    void resized() override;

    // Shows an editor that the panel owns and frees.
    virtual void ZsetEditor(std::unique_ptr<ZBaseEditor> editor);

    // ZPanelListener (the child panels)
    void ZpanelSaveHandler(juce::Component*) override {}
    void ZpanelCloseHandler(juce::Component* panel) override;
    void ZpanelSelectedRequestHandler(juce::Component* panel) override;
    void ZpanelPresetModifiedRequestHandler(unsigned short presetID) override;

    // ZEditorListener (the hosted canvas)
    void ZeditContainerRequest(unsigned short componentID, ZorvanContainerComponentType type, ZBaseContainer* container,
                               int option) override;
    void ZdestroyContainerEditorRequest(unsigned short componentID, ZBaseContainer* container) override;
    void ZeditDSPParameterRequest(unsigned short componentID, ZDSPModuleComponent* module) override;
    void ZeditAWDSPParameterRequest(unsigned short componentID, ZAWDSPModuleComponent* module) override;
    void ZeditSimpleDSPDeviceParameterRequest(unsigned short componentID, ZBaseDevice* device, juce::String& title,
                                              ZDSPModuleComponent* module) override;
    void ZeditDSPMicPreParameterRequest(unsigned short componentID, juce::String& name, ZDSPModuleComponent* card,
                                        ZDSPModuleComponent* first, ZDSPModuleComponent* second) override;
    void ZeditSystemMIPsRequest(unsigned short componentID, ZDSPModuleComponent* first,
                                ZDSPModuleComponent* second) override;
    void ZdestroyDSPCTLParameterEditorRequest(unsigned short componentID) override;
    void ZcheckDSPCTLParameterEditorOpenedRequest(unsigned short componentID, bool& opened) override;
    void ZeditCTLParameterRequest(unsigned short componentID, ZCTLModuleComponent* module) override;
    void ZeditDeviceControlContainerRequest(unsigned short componentID, ZBaseDevice* device) override;
    void ZdestroyDeviceControlContainerRequest(unsigned short componentID, ZBaseDevice* device) override;
    void ZeditComponentRemoveRequest(unsigned short componentID) override;
    void ZeditorResized(int width, int height) override;
    void ZeditorDragAndDropMousePosition(int x, int y) override;

    // ZControlPanelPageChangeListener
    void ZpageChangeRequestHandler(const juce::String& pageName) override;
    void ZpageLogoutRequestHandler() override {}
    void ZpanelLogoutRequestHandler() override {}

    void ZclearEditor();
    // Builds a module control panel, or null (the page cannot be made).
    ZControlPanel* ZcreateChildControlPanel(unsigned short componentID, int x, int y, const juce::String& name,
                                            const juce::Array<ZComponent*>& modules);
    bool ZdeleteChildEditorPanel(juce::int64 key);
    bool ZdeleteChildControlPanel(unsigned short componentID);
    void ZrecheckChildControlPanelVisibility();
    bool ZisAnyChildPanelMaximized() const;

    // The key of a child editor panel.
    static juce::int64 ZchildKey(unsigned short componentID, ZorvanContainerComponentType type)
    {
        return (juce::int64) componentID + 65536 * (juce::int64) type;
    }

    ZBaseEditor* editor = nullptr;
    std::unique_ptr<ZBaseEditor> ownedEditor; // the editor ZsetEditor gave
    int openChildCount = 0;
    bool tileMode = false;
    // Scrolling at the canvas edge while something is dragged: when the pointer came into the
    // edge band (0: outside it), and when the last step and the last drag event were.
    juce::uint32 edgeSince = 0, edgeStepAt = 0, edgeEventAt = 0;
    std::map<juce::int64, std::unique_ptr<ZEditorPanel>> childEditorPanels;
    std::map<juce::int64, ZBaseContainer*> childEditorContainers; // not owned
    std::map<unsigned short, std::unique_ptr<ZControlPanel>> childControlPanels;
    std::map<unsigned short, std::unique_ptr<ZBaseObject>> childControlPages;
    std::map<unsigned short, ZBaseDevice*> childControlPageDevices; // not owned
    std::map<unsigned short, std::unique_ptr<ZMultiPageControlPanel>> deviceControlPanels;
    std::map<unsigned short, ZBaseDevice*> deviceControlDevices; // not owned

protected:
    void zenableEditor(ZBaseEditor* newEditor);
    // Placing a new child: anchor, scaled place; attributes attached after placing and zoom.
    juce::Point<int> zplacement(const ZComponent* asker) const;
    // The same from an asker's canvas position.
    juce::Point<int> zplacementAt(int canvasX, int canvasY) const;
    void zplaceChild(ZBaseTitleBarPanel* child, juce::Point<int> place, int width, int height, double scale,
                     ZComponentEditingAttributes* attributes);
    // The preset the children highlight: the last online or offline preset of the project.
    unsigned short zcurrentPresetHighlight() const;
    // The warning box of a module request that delivered no panel.
    void zshowModuleWarning();
    // Every child panel: child editor panels, module control panels, device control panels.
    void zforEachChild(const std::function<void(ZBaseTitleBarPanel&)>& f);
    void zsizeContent(double scale);

private:
    // A new child panel on the container's editors, placed and in this panel's operating mode;
    // null when the container gives no editor or its panel kind is unknown.
    ZEditorPanel* zopenChildEditorPanel(juce::int64 key, ZBaseContainer& container);
    // The panel of the kind, taking the page editors for a multi-page or site-manager panel;
    // null for an unknown kind.
    std::unique_ptr<ZEditorPanel> zmakeChildEditorPanel(ZorvanEditingPanelType panelType,
                                                        juce::OwnedArray<ZBaseObject>& editors,
                                                        ZBaseContainer& container);
    // A child runs for the device it edits, for the project's controller when it edits the
    // control logic, else for this panel's device.
    void zsetChildOperatingMode(ZEditorPanel& child, ZBaseContainer& container);

    // One module request: its modules (the first is the page's module), the page resource's
    // name, the title, and what an existing panel gets (rebuilt, or re-expanded).
    struct ZModuleRequest
    {
        ZModuleRequest(unsigned short id, juce::Array<ZComponent*> list, const char* missing)
            : componentID(id), modules(std::move(list)), missingText(missing)
        {
        }
        unsigned short componentID = 0;
        juce::Array<ZComponent*> modules;
        const char* missingText = "";
        juce::String pageName;
        juce::String title;
        bool anchored = true;
        bool rebuild = false;
        std::function<void(ZControlPanel&)> reexpand;
    };
    void zmoduleRequest(const ZModuleRequest& request);
    ZExpandableControlPanelContainer* zexpandablePage(unsigned short componentID) const;
    void zreexpandChildControlPanel(unsigned short componentID, ZControlPanel& panel, int inputs, int outputs,
                                    int bands, int channelOffset, const juce::Array<juce::String*>& inputLabels,
                                    const juce::Array<juce::String*>& outputLabels, int physicalInputs,
                                    int physicalOutputs);

    JUCE_DECLARE_NON_COPYABLE(ZEditorPanel)
};
