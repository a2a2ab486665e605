#pragma once
// The run-time view of one control-panel page: every GUI object in control mode, the page's
// background picture or colour, page and logout buttons turned into navigation requests to the
// host panel, and the binding of the control widgets to a device's live values or to their
// offline values.
#include "gui/editors/ZSelectableDisplay.h"

class ZDeviceGenericParameterID;

// What a page button tells the display that shows it.
class ZGUIDrawingPageButtonListener
{
public:
    virtual ~ZGUIDrawingPageButtonListener() = default;
    virtual void ZpageButtonPressedHandler(const juce::String& pageName) = 0;
    virtual void ZpageLogoutPressedHandler() = 0;
    virtual void ZpanelLogoutPressedHandler() = 0;
};

class ZControlPanelPageChangeListener
{
public:
    virtual ~ZControlPanelPageChangeListener() = default;
    virtual void ZpageChangeRequestHandler(const juce::String& pageName) = 0;
    virtual void ZpageLogoutRequestHandler() = 0;
    virtual void ZpanelLogoutRequestHandler() = 0;
};

class ZControlDisplay : public ZSelectableDisplay, public ZGUIDrawingPageButtonListener
{
public:
    explicit ZControlDisplay(ZBaseContainer* container);
    ~ZControlDisplay() override;

    bool ZaddChild(std::unique_ptr<ZBaseObject> gui) override;
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* gui) override;
    using ZSelectableDisplay::ZremoveChild;
    void ZshowWire(ZGUILink& wire) override;
    // The display stays in control mode whatever its host asks.
    void ZsetGUIContainerMode(ZorvanGUIOperatingMode) override {}
    // The page's background changed: the picture is reloaded from the page's picture name when
    // the page holds no bytes yet or its bytes are stale (a failed reload keeps the picture shown).
    void ZcontainerBackgroundChangedHandler(juce::String& colourName, juce::String& imageName) override;
    // Shows the picture bytes (null or empty for none) and the colour name. Refused picture bytes
    // keep whatever picture the display had.
    void ZshowBackground(const juce::String& colourName, const juce::MemoryBlock* imageBytes);
    void paint(juce::Graphics& g) override;

    void ZpageButtonPressedHandler(const juce::String& pageName) override;
    void ZpageLogoutPressedHandler() override;
    void ZpanelLogoutPressedHandler() override;

    // Binds every control widget online to the device (ID not 0) or offline (ID 0).
    void ZsetDisplayAssociatedDevice(juce::int64 deviceProjectID, ZDeviceGenericParameterID* deviceParameters);
    // Subscribes the widgets to live values while the page is shown and online.
    void ZcheckControlDisplayTolmarSubscriptionState(bool shown, bool online);

    void ZaddPageChangeListener(ZControlPanelPageChangeListener* listener);
    void ZremovePageChangeListener(ZControlPanelPageChangeListener* listener);

    bool tolmarSubscribed = false;
    bool showZoomSlider = true;
    juce::Image backgroundImage;
    int backgroundImageWidth = 0;
    int backgroundImageHeight = 0;
    juce::Array<ZControlPanelPageChangeListener*> pageChangeListeners; // not owned

private:
    // The colour part of the background (after the picture part), then a repaint.
    void zshowColour(const juce::String& colourName);
    template <typename F>
    void zcallPageListeners(F&& f)
    {
        for (int i = pageChangeListeners.size(); --i >= 0;)
        {
            if (i >= pageChangeListeners.size())
                i = pageChangeListeners.size() - 1;
            if (i < 0)
                break;
            f(*pageChangeListeners.getUnchecked(i));
        }
    }

    JUCE_DECLARE_NON_COPYABLE(ZControlDisplay)
};
