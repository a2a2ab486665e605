#pragma once
// The Dante device set-up dialog and the base of its four tab pages. The dialog attaches the
// shown page to a Dante connection-detail object (its own, made for a physical device, or
// one borrowed from the Dante view) and moves the attachment as the user switches tabs;
// "Done" detaches it.
#include <memory>

#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "model/devices/ZDanteConnectionDetailDevice.h"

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

// A page that so far only attaches and detaches, listening as DanteListener.
template <typename DanteListener>
class ZPlainDanteSetupScreen : public ZDanteDeviceSetupScreen, public DanteListener
{
public:
    ZPlainDanteSetupScreen() { setSize(480, 10); }
    ~ZPlainDanteSetupScreen() override { zdetach(); }
    void ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool) override
    {
        zattach(detail, static_cast<DanteListener*>(this));
    }
    void ZdeActivateScreen() override { zdetach(); }
};

class ZDanteDeviceSetupGeneralScreen : public ZPlainDanteSetupScreen<ZDanteDetailListener>
{
};
class ZDanteDeviceSetupNetworkScreen : public ZPlainDanteSetupScreen<ZDanteDetailListener>
{
};
class ZDanteDeviceSetupConfigScreen : public ZPlainDanteSetupScreen<ZDanteDetailListener>
{
};
class ZDanteDeviceSetupChannelScreen : public ZPlainDanteSetupScreen<ZDanteConnectionListener>
{
};

class ZDanteDeviceSetupDialog : public ZBaseDialog,
                                public juce::TabbedComponent,
                                public juce::Button::Listener,
                                private ZComponentDestroyedListener
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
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
