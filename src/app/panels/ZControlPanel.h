#pragma once
// Control panels: a title-bar panel showing the run-time view of one control page, and one that
// holds every page of a device's control container and shows one at a time. Online, the widgets
// are bound to the device's live values, and subscribed while the panel and its parents show.
#include "app/panels/ZBaseTitleBarPanel.h"
#include "gui/panels/ZControlDisplay.h"

#include <memory>

class ZControlPanel : public ZBaseTitleBarPanel
{
public:
    explicit ZControlPanel(ZBaseTitleBarPanel* parent);
    ~ZControlPanel() override;

    void ZshowPanel() override;
    void ZhidePanel() override;
    void ZsetPanelSelected(ZBaseTitleBarPanel* selectedPanel) override;
    void ZsetPanelComponentPresetHighlightState(unsigned short presetID) override;
    void ZsetPanelComponent3rdPartyControlConfigHighlightState() override;
    void ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                ZDeviceGenericParameterID* parameterID) override;
    void ZsetContentModified() override;
    void ZsetContentZoomScale(float scale) override;

    virtual void ZsetDisplay(ZControlDisplay* display);
    // Shows a display that the panel owns and frees.
    void ZsetOwnedDisplay(std::unique_ptr<ZControlDisplay> display);
    // Subscribes the display's widgets while online and shown in the whole chain of panels.
    void ZapplySubscriptionRule();

    ZControlDisplay* display = nullptr;
    bool ownsDisplay = false;

protected:
    std::unique_ptr<ZControlDisplay> ownedDisplay; // the display shown, when the panel owns it
    void zdetachDisplay();
    void zzoomDisplay(ZControlDisplay* target, float scale);

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlPanel)
};

class ZMultiPageControlPanel : public ZControlPanel, public ZControlPanelPageChangeListener
{
public:
    // The pages (control displays, owned from here on) and their names.
    ZMultiPageControlPanel(ZBaseTitleBarPanel* parent, ZBaseObject* owner, const juce::Array<ZBaseObject*>& displays,
                           const juce::StringArray& names);
    ~ZMultiPageControlPanel() override;

    void ZpageChangeRequestHandler(const juce::String& pageName) override;
    void ZpageLogoutRequestHandler() override {}
    void ZpanelLogoutRequestHandler() override {}
    void ZtopLevelPanelResizedHandler(int) { resized(); }
    void resized() override;
    void ZsetPanelSelected(ZBaseTitleBarPanel* selectedPanel) override;
    void ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                ZDeviceGenericParameterID* parameterID) override;
    void ZsynchronizePanel3rdPartyControlDataFromNetwork() override;
    void ZsetContentZoomScale(float scale) override;
    // Gives every widget model the project-permanent ID of the device it controls.
    void ZsetDeviceProjectID(unsigned short deviceProjectID);

    int currentPage = -1;
    ZBaseObject* ownerObject = nullptr; // not owned
    juce::OwnedArray<ZBaseObject> pageDisplays;
    juce::StringArray pageNames;

private:
    void zchangePage(int index);

    JUCE_DECLARE_NON_COPYABLE(ZMultiPageControlPanel)
};
