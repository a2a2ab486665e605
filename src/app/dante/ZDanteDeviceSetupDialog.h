#pragma once
// The Dante device set-up dialog and the base of its four tab pages. The dialog attaches the
// shown page to a Dante connection-detail object (its own, made for a physical device, or
// one borrowed from the Dante view) and moves the attachment as the user switches tabs;
// "Done" detaches it.
#include <memory>

#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTextEditor.h"
#include "gui/inspector/ZPropertyInputBox.h"
#include "proxy/dante/ZDanteSetupLists.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"

class ZDanteDeviceSetupScreen : public ZComponentDestroyedListener,
                                public juce::Component,
                                public juce::ChangeListener,
                                public juce::Button::Listener
{
public:
    ZDanteDeviceSetupScreen() = default;
    ~ZDanteDeviceSetupScreen() override;

    // The attached object is being destroyed: detach.
    void ZcomponentDestroyedHandler(ZBaseObject* component) override;
    // Attaches after detaching from any other object; twice with one object registers once.
    virtual void ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool fullControl) = 0;
    // Detaches; nothing when nothing is attached.
    virtual void ZdeActivateScreen() = 0;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(); }
    void buttonClicked(juce::Button*) override {}
    void paint(juce::Graphics& g) override;

    ZDanteConnectionDetailDevice* ZgetAttachedDetail() const { return attachedDetail; }
    // The attached object's physical device; null when none.
    ZPhysicalDevice* ZgetPhysicalDevice() const;
    // The physical device when requests may go to it (a Dante device, or one with a Dante side).
    ZPhysicalDevice* ZgetDanteCapableDevice() const;
    // The physical device's Dante side; null without a device or a side.
    ZNetworkAudioFacet* ZgetDanteSide() const;
    // The Dante side of the Dante capable device; null when there is none.
    ZNetworkAudioFacet* ZgetDanteCapableSide() const;

protected:
    // The contract's attach and detach steps; the screen's Dante listener joins the detail
    // or the connection list of the object.
    void zattach(ZDanteConnectionDetailDevice* detail, ZDanteDetailListener* listener)
    {
        zattach(detail, listener, nullptr);
    }
    void zattach(ZDanteConnectionDetailDevice* detail, ZDanteConnectionListener* listener)
    {
        zattach(detail, nullptr, listener);
    }
    void zattach(ZDanteConnectionDetailDevice* detail, ZDanteDetailListener* detailListener,
                 ZDanteConnectionListener* connectionListener);
    void zdetach();

    ZDanteConnectionDetailDevice* attachedDetail = nullptr;

private:
    ZDanteDetailListener* attachedDetailListener = nullptr;
    ZDanteConnectionListener* attachedConnectionListener = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupScreen)
};

// The "Dante" page: the Dante name (renamed by Modify, Apply or Return, Cancel or Escape), the
// identity, identify and the Dante module's soft reset.
class ZDanteDeviceSetupGeneralScreen : public ZDanteDeviceSetupScreen,
                                       public ZDanteDetailListener,
                                       public juce::TextEditor::Listener
{
public:
    ZDanteDeviceSetupGeneralScreen();
    ~ZDanteDeviceSetupGeneralScreen() override;

    void ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool fullControl) override;
    void ZdeActivateScreen() override;
    void buttonClicked(juce::Button* button) override;
    void ZdanteDeviceDetailUpdatedHandler() override { repaint(); }
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    bool nameShown = false, identityShown = false, resetShown = false;
    bool canModify = false;
    bool canSoftReset = false;
    bool editing = false;
    juce::uint32 capability = 0;
    int nameTop = 0, identityTop = 0, resetTop = 0;

    juce::TextButton identifyButton;
    ZTextEditor nameEditor;
    juce::TextButton cancelButton;
    juce::TextButton modifyButton;
    juce::TextButton softResetButton;

private:
    // True when a rename was sent.
    bool zapplyNameChange();
    void zcancelNameChange();
    void zshowNotEditing();

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupGeneralScreen)
};

// The "Dante Network Setup" page: each Dante interface's addressing (changed together by
// Change, Apply, Cancel) and its traffic statistics.
class ZDanteDeviceSetupNetworkScreen : public ZDanteDeviceSetupScreen,
                                       public ZDanteDetailListener,
                                       public juce::TextEditor::Listener
{
public:
    static constexpr int C_interfaces = 2;

    ZDanteDeviceSetupNetworkScreen();
    ~ZDanteDeviceSetupNetworkScreen() override;

    void ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool fullControl) override;
    void ZdeActivateScreen() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { zupdateNetworkDataFromProxy(); }
    void buttonClicked(juce::Button* button) override;
    void ZdanteDeviceDetailUpdatedHandler() override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    struct Interface
    {
        ZTextEditor ipEditor, maskEditor, gatewayEditor;
        juce::ToggleButton dhcpToggle;
        // The values being edited or last read, first written byte first.
        unsigned char ip[4]{}, mask[4]{}, gateway[4]{};
        bool dhcp = false;
    };

    bool setupShown = false, statisticShown = false;
    int setupTop = 0, statisticTop = 0;
    int interfaceCount = 0; // as reported; the page serves the first two
    bool editing = false;
    Interface interfaces[C_interfaces];
    juce::TextButton changeButton;
    juce::TextButton applyButton;
    juce::TextButton cancelButton;
    juce::TextButton resetErrorButton;

private:
    int zshownInterfaces() const { return juce::jlimit(0, C_interfaces, interfaceCount); }
    void zupdateNetworkDataFromProxy();
    void zsetEditing(bool on);
    void zsetInterfaceFields(Interface& row);
    // Takes the editor's address into its value; on a bad text warns and puts the device's
    // value back. True when valid.
    bool ztakeAddress(int index, juce::TextEditor& editor);
    void zapply();

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupNetworkScreen)
};

// The "Dante Config" page: sampling rate and encoding, clock status and preferred master, and
// the unicast latency.
class ZDanteDeviceSetupConfigScreen : public ZDanteDeviceSetupScreen,
                                      public ZDanteDetailListener,
                                      public juce::ComboBox::Listener
{
public:
    static constexpr int C_latencies[6] = {150, 250, 500, 1000, 2000, 5000};
    static constexpr int C_fallbackItemID = 99999;

    ZDanteDeviceSetupConfigScreen();
    ~ZDanteDeviceSetupConfigScreen() override;

    void ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool fullControl) override;
    void ZdeActivateScreen() override;
    void buttonClicked(juce::Button* button) override;
    void ZdanteDeviceDetailUpdatedHandler() override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // "RAW 32" for 4864, else "PCM" and the code.
    static juce::String ZencodingText(juce::uint64 code);

    bool configShown = false, clockShown = false, latencyShown = false;
    int configTop = 0, clockTop = 0, latencyTop = 0;
    int interfaceCount = 0;
    juce::Array<juce::uint64> rates;
    juce::Array<juce::uint64> encodings;
    juce::ComboBox rateBox;
    juce::ComboBox encodingBox;
    juce::ToggleButton preferredMasterToggle;
    juce::ToggleButton latencyToggles[6];

private:
    void zfillBox(juce::ComboBox& box, const juce::Array<juce::uint64>& values, juce::uint64 current,
                  const juce::String& none, juce::String (*text)(juce::uint64));
    // The preferred master and the latency choice as the device reports them, unnotified.
    void zshowClockAndLatency();
    void zlistenToToggles(bool on);
    // The clock state text: "SYNC" when an interface is locked, else the servo's state name.
    juce::String zclockText() const;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupConfigScreen)
};

// The "Dante Channel Setup" page: receive channel names and transmit channel labels edited in
// place, transmit names shown, mute per transmit channel and for all.
class ZDanteDeviceSetupChannelScreen : public ZDanteDeviceSetupScreen,
                                       public ZDanteConnectionListener,
                                       public ZPropertyInputBoxListener
{
public:
    static constexpr int C_rows = ZDanteChannelLists::C_maxRows;
    static constexpr int C_receiveFirstID = 1001;
    static constexpr int C_transmitFirstID = 2001;

    ZDanteDeviceSetupChannelScreen();
    ~ZDanteDeviceSetupChannelScreen() override;

    void ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool fullControl) override;
    void ZdeActivateScreen() override { zdetach(); }
    void buttonClicked(juce::Button* button) override;
    void ZdanteConnectionInputModifiedHandler(ZorvanDanteConnectionChangeType kind, ZBaseDevice* device,
                                              int channel) override;
    void ZdanteConnectionOutputModifiedHandler(ZorvanDanteConnectionChangeType kind, ZBaseDevice* device,
                                               int channel) override;
    void ZpropertyDataChangedHandler(int propertyID, juce::var& value) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Shows the lists: rows up to their counts, texts where given.
    void ZshowLists(const ZDanteChannelLists& lists);

    // One of each a row, made up to the most channels shown so far (see zmakeRows).
    juce::OwnedArray<ZStringInputTextBox> receiveBoxes;
    juce::OwnedArray<ZStringInputTextBox> transmitBoxes;
    juce::OwnedArray<juce::Label> transmitNameLabels;
    juce::OwnedArray<juce::TextButton> muteButtons;
    juce::TextButton muteAllButton;
    juce::TextButton unmuteAllButton;
    int receiveShown = 0, transmitShown = 0;

private:
    // Makes the rows up to count (at most C_rows), hidden.
    void zmakeRows(int count);
    ZPhysicalDevice* zdevice() const;
    // A channel number a handler may use; logs the one of 128 or more.
    bool zchannelInRange(const char* handler, int channel) const;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupChannelScreen)
};

class ZDanteDeviceSetupDialog : public ZBaseDialog,
                                public juce::TabbedComponent,
                                public juce::Button::Listener,
                                private ZComponentDestroyedListener
{
public:
    // Built on first use by ZgetInstance.
    ZDanteDeviceSetupDialog();
    ~ZDanteDeviceSetupDialog() override;
    static ZDanteDeviceSetupDialog* ZgetInstance();

    // A new detail object of its own for the physical device; the current tab's screen attaches.
    void ZsetupPhysicalDevice(ZPhysicalDevice* device);
    // Borrows the Dante view's detail object (not owned); the current tab's screen attaches.
    void ZsetupConnectionDetailDevice(ZDanteConnectionDetailDevice* detail);

    void currentTabChanged(int newIndex, const juce::String& name) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The borrowed object when set, else the own one; null when none.
    ZDanteConnectionDetailDevice* ZgetActiveDetail() const;
    int ZgetActiveIndex() const { return activeIndex; }
    ZDanteDeviceSetupScreen* ZgetScreen(int index) const;

    juce::TextButton doneButton;

    static std::unique_ptr<ZDanteDeviceSetupDialog> C_Singleton;
    static ZDanteDeviceSetupGeneralScreen* C_generalScreen;
    static ZDanteDeviceSetupNetworkScreen* C_networkScreen;
    static ZDanteDeviceSetupConfigScreen* C_configScreen;
    static ZDanteDeviceSetupChannelScreen* C_channelScreen;
    static ZScrollWindow* C_generalScroll;
    static ZScrollWindow* C_networkScroll;
    static ZScrollWindow* C_configScroll;
    static ZScrollWindow* C_channelScroll;

private:
    // A borrowed object that goes is forgotten, so no later tab change uses it.
    void ZcomponentDestroyedHandler(ZBaseObject* component) override;
    void zwatch(ZDanteConnectionDetailDevice* detail, bool on);
    void zreleaseOwned();
    void zactivateCurrent();

    ZDanteConnectionDetailDevice* borrowedDetail = nullptr;
    ZPhysicalDevice* physicalDevice = nullptr; // as given; never used once the detail object forgot it
    std::unique_ptr<ZDanteConnectionDetailDevice> ownedDetail;
    int activeIndex = -1;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupDialog)
};
