#pragma once
// The main window's top-level panel of the devices found on the network: the network view display
// in its viewport, five buttons on its top row, and live control panels opened for DSP devices.
#include "app/panels/ZEditorPanel.h"
#include "app/panels/ZNetworkViewDisplay.h"
#include "proxy/ZClockResetQueue.h"

#include <map>

class ZCompilableComponent;
class ZControlPanel;
class ZPhysicalDevice;
class ZCardBasedDeviceDefinition;
class ZDeviceDefinitionFields;

class ZNetworkViewPanelListener
{
public:
    virtual ~ZNetworkViewPanelListener() = default;
    virtual void ZcreateNewProjectHandler(juce::Array<juce::int64>& deviceIDs) = 0;
};

class ZNetworkViewPanel : public ZBaseTitleBarPanel,
                          public ZPanelListener,
                          public ZNetworkViewDisplayListener,
                          public juce::Button::Listener,
                          private juce::Timer
{
public:
    ZNetworkViewPanel();
    // The shell's form: always top level without a title bar.
    ZNetworkViewPanel(ZBaseTitleBarPanel*, int) : ZNetworkViewPanel() {}
    ~ZNetworkViewPanel() override;

    virtual void ZsetDisplay(ZNetworkViewDisplay* display);
    // Shows a display the panel keeps until it goes (the shell's start-up).
    void ZadoptDisplay(std::unique_ptr<ZNetworkViewDisplay> display);
    void resized() override;

    void ZpanelSaveHandler(juce::Component*) override {}
    void ZpanelCloseHandler(juce::Component* panel) override;
    void ZpanelSelectedRequestHandler(juce::Component*) override {}
    void ZpanelPresetModifiedRequestHandler(unsigned short) override {}

    void ZupdateCreateButtonStateHandler(bool hasSelection) override;
    void ZopenDSPDeviceControlRequestHandler(ZBaseObject* device, int x, int y) override;
    void ZopenSimpleDSPDeviceControlRequestHandler(ZBaseObject* device, int x, int y) override;
    void buttonClicked(juce::Button* button) override;

    void ZaddNetworkViewPanelListener(ZNetworkViewPanelListener* listener);
    void ZremoveNetworkViewPanelListener(ZNetworkViewPanelListener* listener);

    ZNetworkViewDisplay* display = nullptr; // not owned unless adopted
    std::unique_ptr<ZNetworkViewDisplay> adoptedDisplay;
    juce::TextButton createProjectButton;
    juce::TextButton removeOfflineButton;
    juce::TextButton syncClockButton;
    juce::TextButton searchRemoteButton;
    juce::DrawableButton refreshButton{"refresh", juce::DrawableButton::ImageFitted};
    // Says, while it lasts, that announcements of new devices are being dropped (a flood).
    juce::Label announcementsLabel;
    // Shows or hides the line above from the network layer's count; once a second.
    void ZupdateAnnouncementsStatus();
    juce::Array<ZNetworkViewPanelListener*> networkViewListeners; // not owned

    std::map<juce::uint64, std::unique_ptr<ZEditorPanel>> dspControlPanels;
    std::map<juce::uint64, std::unique_ptr<ZBaseObject>> dspControlSchematics;
    std::map<juce::uint64, std::unique_ptr<ZControlPanel>> simpleControlPanels;
    std::map<juce::uint64, std::unique_ptr<ZBaseObject>> simpleControlPages;
    std::map<juce::uint64, std::unique_ptr<ZBaseObject>> simpleControlDevices;
    // The remote device dialog, made here when start-up made none.
    bool ownsWanDialog = false;
    // Resets waiting for their device's clock command to end.
    ZClockResetQueue clockResets;

    // The live control of a processor running an AW design: its CPU page when the design is
    // fixed, else its stored design.
    void zopenAWDSPDeviceControl(ZPhysicalDevice& device, const ZCardBasedDeviceDefinition& definition,
                                 const ZDeviceDefinitionFields& fields, juce::uint64 deviceID, const juce::String& name,
                                 int x, int y);
    ZEditorPanel* zcreateDSPDeviceControlPanel(const juce::String& name, juce::uint64 deviceID,
                                               const juce::String& modelName, const juce::String& processorName, int x,
                                               int y, ZBaseContainer* container);

    // Creates the single-page panel of a device's module; the page goes to the caller through page
    // (also when no panel results).
    ZControlPanel* zcreateSimpleDSPDeviceControlPanel(const juce::String& name, juce::uint64 deviceID,
                                                      ZCompilableComponent* module, int x, int y,
                                                      std::unique_ptr<ZBaseObject>& page);

    // Shown while devices are not reached because the open-file table is full: how many and why.
    juce::Label unreachedLabel;

private:
    void timerCallback() override
    {
        ZupdateAnnouncementsStatus();
        zshowUnreached();
    }
    void zshowUnreached();
    // The two status lines share the top row's free width.
    void zlayOutStatusLines();
    void zcreateProject();
    void zremoveOfflineDevices();
    void zsyncClocks();
    void zsearchRemote();

    JUCE_DECLARE_NON_COPYABLE(ZNetworkViewPanel)
};
