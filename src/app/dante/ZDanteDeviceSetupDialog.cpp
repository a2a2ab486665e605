/*
 * Runs the tabbed Dante set-up dialog and the attach logic its four screens share. The dialog
 * works on one detail object at a time, either borrowed from the caller or made and owned here for
 * a physical device, and hands it to the screen of the current tab. A tab change deactivates the
 * old screen before activating the new one, and the Done button lets go of everything before
 * closing. Screens and dialog both sign up for the destruction notice of a detail they did not
 * make, so that neither keeps a pointer to an object that is gone.
 */
#include "app/dante/ZDanteDeviceSetupDialog.h"

#include "app/dialogs/ZScrolledScreen.h"

#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

// The screens and their scroll windows are static as well, so there is room for one dialog at a
// time; ZgetInstance makes it on first use.
std::unique_ptr<ZDanteDeviceSetupDialog> ZDanteDeviceSetupDialog::C_Singleton;
ZDanteDeviceSetupGeneralScreen* ZDanteDeviceSetupDialog::C_generalScreen = nullptr;
ZDanteDeviceSetupNetworkScreen* ZDanteDeviceSetupDialog::C_networkScreen = nullptr;
ZDanteDeviceSetupConfigScreen* ZDanteDeviceSetupDialog::C_configScreen = nullptr;
ZDanteDeviceSetupChannelScreen* ZDanteDeviceSetupDialog::C_channelScreen = nullptr;
ZScrollWindow* ZDanteDeviceSetupDialog::C_generalScroll = nullptr;
ZScrollWindow* ZDanteDeviceSetupDialog::C_networkScroll = nullptr;
ZScrollWindow* ZDanteDeviceSetupDialog::C_configScroll = nullptr;
ZScrollWindow* ZDanteDeviceSetupDialog::C_channelScroll = nullptr;

namespace
{
// Same order as the tabs and as the array in ZgetScreen: a tab index must mean the same screen in
// all three.
constexpr int c_tabLabels[4] = {186, 187, 354, 190};
constexpr int c_doneLabel = 219;

} // namespace

// ---- screen base ----

ZDanteDeviceSetupScreen::~ZDanteDeviceSetupScreen()
{
    zdetach();
}

void ZDanteDeviceSetupScreen::zattach(ZDanteConnectionDetailDevice* detail, ZDanteDetailListener* detailListener,
                                      ZDanteConnectionListener* connectionListener)
{
    // Letting go of the old detail first keeps a screen attached to one detail at most. A null
    // detail therefore simply detaches.
    zdetach();
    attachedDetail = detail;
    if (detail == nullptr)
        return;
    detail->destroyedListeners.addIfNotAlreadyThere(this);
    detail->addChangeListener(this);
    // The listener pointers are kept so that zdetach takes off exactly those added here.
    attachedDetailListener = detailListener;
    attachedConnectionListener = connectionListener;
    detail->ZaddDetailListener(detailListener);
    detail->ZaddConnectionListener(connectionListener);
}

void ZDanteDeviceSetupScreen::zdetach()
{
    // Makes repeated calls harmless, which the destructors rely on: a derived screen may already
    // have detached.
    if (attachedDetail == nullptr)
        return;
    attachedDetail->ZremoveDetailListener(attachedDetailListener);
    attachedDetail->ZremoveConnectionListener(attachedConnectionListener);
    attachedDetail->removeChangeListener(this);
    attachedDetail->destroyedListeners.removeAllInstancesOf(this);
    attachedDetail = nullptr;
    attachedDetailListener = nullptr;
    attachedConnectionListener = nullptr;
}

void ZDanteDeviceSetupScreen::ZcomponentDestroyedHandler(ZBaseObject* component)
{
    // The cast selects the detail's ZComponent part, so that the comparison is made on the same
    // base as the pointer handed in. Notices about other objects are ignored.
    if (attachedDetail != nullptr && component == static_cast<ZComponent*>(attachedDetail))
        ZdeActivateScreen();
}

ZPhysicalDevice* ZDanteDeviceSetupScreen::ZgetPhysicalDevice() const
{
    return attachedDetail != nullptr ? attachedDetail->ZgetPhysicalDevice() : nullptr;
}

// Stricter than ZgetPhysicalDevice: a device that is not Dante-capable gives null.
// ZgetDanteCapableSide builds on this, while ZgetDanteSide accepts any device that has a network
// audio part.
ZPhysicalDevice* ZDanteDeviceSetupScreen::ZgetDanteCapableDevice() const
{
    ZPhysicalDevice* device = ZgetPhysicalDevice();
    return ZBaseDevice::ZisDanteCapable(device) ? device : nullptr;
}

ZNetworkAudioFacet* ZDanteDeviceSetupScreen::ZgetDanteSide() const
{
    ZPhysicalDevice* device = ZgetPhysicalDevice();
    return device != nullptr ? device->ZgetNetworkAudio() : nullptr;
}

ZNetworkAudioFacet* ZDanteDeviceSetupScreen::ZgetDanteCapableSide() const
{
    ZPhysicalDevice* device = ZgetDanteCapableDevice();
    return device != nullptr ? device->ZgetNetworkAudio() : nullptr;
}

void ZDanteDeviceSetupScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

// ---- dialog ----

ZDanteDeviceSetupDialog::ZDanteDeviceSetupDialog()
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop), doneButton(ZLabelText::ZgetLabelText(c_doneLabel))
{
    ZbuildScrolledScreen(C_generalScreen, C_generalScroll);
    ZbuildScrolledScreen(C_networkScreen, C_networkScroll);
    ZbuildScrolledScreen(C_configScreen, C_configScroll);
    ZbuildScrolledScreen(C_channelScreen, C_channelScroll);
    setTabBarDepth(25);
    ZScrollWindow* scrolls[4] = {C_generalScroll, C_networkScroll, C_configScroll, C_channelScroll};
    // The last argument leaves ownership of the scroll windows with the dialog, whose destructor
    // passes them to ZdeleteTabbedScreens. Adding the first tab makes it current and so calls
    // currentTabChanged, which returns because no detail is set yet.
    for (int i = 0; i < 4; ++i)
        addTab(ZLabelText::ZgetLabelText(c_tabLabels[i]), ZGUIConstant::C_dialogScreenBackgroundColour, scrolls[i],
               false);
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    setSize(600, 460);
}

ZDanteDeviceSetupDialog::~ZDanteDeviceSetupDialog()
{
    doneButton.removeListener(this);
    zwatch(borrowedDetail, false);
    borrowedDetail = nullptr;
    // The owned detail goes while the screens still exist, since its destruction notifies them. A
    // screen still attached to a borrowed detail detaches in its own destructor.
    zreleaseOwned();
    ZdeleteTabbedScreens(*this, std::tie(C_generalScreen, C_generalScroll), std::tie(C_networkScreen, C_networkScroll),
                         std::tie(C_configScreen, C_configScroll), std::tie(C_channelScreen, C_channelScroll));
}

ZDanteDeviceSetupDialog* ZDanteDeviceSetupDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZDanteDeviceSetupDialog>();
    return C_Singleton.get();
}

ZDanteDeviceSetupScreen* ZDanteDeviceSetupDialog::ZgetScreen(int index) const
{
    ZDanteDeviceSetupScreen* const screens[] = {C_generalScreen, C_networkScreen, C_configScreen, C_channelScreen};
    // An index outside 0 to 3 gives null; activeIndex is -1 after Done, so callers test the
    // result.
    return juce::isPositiveAndBelow(index, 4) ? screens[index] : nullptr;
}

ZDanteConnectionDetailDevice* ZDanteDeviceSetupDialog::ZgetActiveDetail() const
{
    return borrowedDetail != nullptr ? borrowedDetail : ownedDetail.get();
}

void ZDanteDeviceSetupDialog::zwatch(ZDanteConnectionDetailDevice* detail, bool on)
{
    if (detail == nullptr)
        return;
    if (on)
        detail->destroyedListeners.addIfNotAlreadyThere(this);
    else
        detail->destroyedListeners.removeAllInstancesOf(this);
}

void ZDanteDeviceSetupDialog::ZcomponentDestroyedHandler(ZBaseObject* component)
{
    // Only the pointer is dropped. With no owned detail beside it, tab changes then do nothing
    // until the next set-up call.
    if (borrowedDetail != nullptr && component == static_cast<ZComponent*>(borrowedDetail))
        borrowedDetail = nullptr;
}

void ZDanteDeviceSetupDialog::zreleaseOwned()
{
    // Deleting the object detaches any screen still attached to it.
    std::unique_ptr<ZDanteConnectionDetailDevice> previous = std::move(ownedDetail);
    // ownedDetail is already empty at this point, so anything that asks for the active detail
    // during the destruction does not get the dying object.
    previous.reset();
}

void ZDanteDeviceSetupDialog::zactivateCurrent()
{
    // Read from the tab bar because currentTabChanged does not update activeIndex while there is
    // no detail.
    activeIndex = getCurrentTabIndex();
    if (auto* screen = ZgetScreen(activeIndex); screen != nullptr && ZgetActiveDetail() != nullptr)
        screen->ZactivateScreen(ZgetActiveDetail(), true);
}

void ZDanteDeviceSetupDialog::ZsetupPhysicalDevice(ZPhysicalDevice* device)
{
    zwatch(borrowedDetail, false);
    borrowedDetail = nullptr;
    physicalDevice = device;
    // The new detail is complete before the old one is released, and the current screen is
    // activated only once the new one is in place.
    auto detail = std::make_unique<ZDanteConnectionDetailDevice>(device);
    detail->ZobjectInitialize();
    zreleaseOwned();
    ownedDetail = std::move(detail);
    zactivateCurrent();
}

void ZDanteDeviceSetupDialog::ZsetupConnectionDetailDevice(ZDanteConnectionDetailDevice* detail)
{
    // The watch moves from the old detail to the new one; passing the same detail again just
    // renews it. With null, the dialog is left without a detail and no screen is activated.
    zwatch(borrowedDetail, false);
    borrowedDetail = detail;
    zwatch(borrowedDetail, true);
    physicalDevice = nullptr;
    zreleaseOwned();
    zactivateCurrent();
}

void ZDanteDeviceSetupDialog::currentTabChanged(int newIndex, const juce::String&)
{
    ZDanteConnectionDetailDevice* detail = ZgetActiveDetail();
    if (detail == nullptr)
        return;
    if (auto* screen = ZgetScreen(activeIndex))
        screen->ZdeActivateScreen();
    activeIndex = newIndex;
    if (auto* screen = ZgetScreen(newIndex))
        screen->ZactivateScreen(detail, true);
}

void ZDanteDeviceSetupDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    // The screen is deactivated while the detail is still alive, so it can take its listeners off.
    // Only then are the borrowed pointer and the owned object given up.
    if (auto* screen = ZgetScreen(activeIndex))
        screen->ZdeActivateScreen();
    activeIndex = -1;
    zwatch(borrowedDetail, false);
    borrowedDetail = nullptr;
    physicalDevice = nullptr;
    zreleaseOwned();
    ZcloseDialog(*this, 0);
}

void ZDanteDeviceSetupDialog::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
    g.setColour(juce::Colours::grey);
    g.drawRect(getLocalBounds(), 1);
}

void ZDanteDeviceSetupDialog::resized()
{
    // The base class places the tab bar and the content first; the sizes below then override its
    // choice for the scroll windows.
    juce::TabbedComponent::resized();
    const int w = getWidth();
    const int h = getHeight();
    doneButton.setBounds((w - 74) / 2, h - 44, 70, 30);
    for (auto* scroll : {C_generalScroll, C_networkScroll, C_configScroll, C_channelScroll})
        if (scroll != nullptr)
        {
            // At 600 by 460 a scroll window is 596 by 381, which with the 25-pixel tab bar ends at
            // 406, above the Done button at 416.
            scroll->setSize(w - 4, h - 79);
            if (auto* screen = scroll->getViewedComponent())
                screen->setSize(juce::jmax(480, w - 24), screen->getHeight());
        }
}
