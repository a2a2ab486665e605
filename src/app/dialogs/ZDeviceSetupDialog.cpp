/*
 * Runs the tabbed set-up of a physical device: common page behaviour, the shared tab dialog and
 * the concrete four-tab dialog. Dialog and page each keep their own pointer to the device and
 * their own status listener, and each drops them when the device is destroyed. Switching tabs
 * detaches the old page before attaching the new one. Tabs show scroll windows and scroll windows
 * show pages, neither owning what it shows, so teardown goes from the tabs inwards.
 */
#include "app/dialogs/ZDeviceSetupDialog.h"

#include "app/ZFamilySetupDialogs.h"
#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_generalLabel = 214;
constexpr int c_networkLabel = 215;
constexpr int c_cardConfigLabel = 674;
constexpr int c_resourceLabel = 102;
constexpr int c_doneLabel = 219;

} // namespace

// ---- screen base ----

ZDeviceSetupScreen::ZDeviceSetupScreen()
{
    // The width is the smallest the dialog gives a page; resized() there changes only the width
    // and keeps the page's own height.
    setSize(480, 10);
}

ZDeviceSetupScreen::~ZDeviceSetupScreen()
{
    zdetach();
}

void ZDeviceSetupScreen::zdetach()
{
    // Makes detaching repeatable: destructor, tab change, "Done" and device destruction may all
    // come here for the same page.
    if (attachedDevice == nullptr)
        return;
    attachedDevice->removeChangeListener(this);
    attachedDevice->ZremoveStatusListener(this);
    attachedDevice = nullptr;
}

void ZDeviceSetupScreen::ZactivateScreen(ZPhysicalDevice* device)
{
    // Detaching first means that activating twice with one device still registers each listener
    // once. A null device simply leaves the page detached.
    zdetach();
    attachedDevice = device;
    if (device == nullptr)
        return;
    device->addChangeListener(this);
    device->ZaddStatusListener(this);
}

void ZDeviceSetupScreen::ZdeActivateScreen()
{
    zdetach();
}

void ZDeviceSetupScreen::ZdeviceOnlineStatusChangedHandler(ZComponent*, bool)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceStatusFlagChangedHandler(ZComponent*)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceLocalStatusFlagChangedHandler(ZComponent*)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceNetworkTestResultChangedHandler(ZComponent*)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceDestroyedHandler(ZComponent* device)
{
    // Goes through the virtual ZdeActivateScreen, so a page that overrides it gets its own
    // clean-up as well.
    if (attachedDevice != nullptr && device == static_cast<ZComponent*>(attachedDevice))
        ZdeActivateScreen();
}

void ZDeviceSetupScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

// ---- shared tabbed dialog ----

ZDeviceSetupTabbedDialog::ZDeviceSetupTabbedDialog()
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop), doneButton(ZLabelText::ZgetLabelText(c_doneLabel))
{
    setTabBarDepth(25);
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
}

ZDeviceSetupTabbedDialog::~ZDeviceSetupTabbedDialog()
{
    doneButton.removeListener(this);
    // Unregisters from the device, which may outlive the dialog and would otherwise notify a
    // destroyed listener.
    zsetDevice(nullptr);
}

void ZDeviceSetupTabbedDialog::zsetDevice(ZPhysicalDevice* newDevice)
{
    // The same device again changes nothing, so the listener is not added twice.
    if (device == newDevice)
        return;
    if (device != nullptr)
        device->ZremoveStatusListener(this);
    device = newDevice;
    if (device != nullptr)
        device->ZaddStatusListener(this);
}

void ZDeviceSetupTabbedDialog::ZdeviceDestroyedHandler(ZComponent* component)
{
    if (device != nullptr && component == static_cast<ZComponent*>(device))
    {
        device->ZremoveStatusListener(this);
        device = nullptr;
    }
}

void ZDeviceSetupTabbedDialog::ZattachDevice(ZPhysicalDevice* newDevice)
{
    zsetDevice(newDevice);
    // Stored because currentTabChanged needs to know the page being left, and by then the tab bar
    // already names the new one.
    currentTabIndex = getCurrentTabIndex();
    if (auto* screen = ZgetScreen(currentTabIndex); screen != nullptr && device != nullptr)
        screen->ZactivateScreen(device);
}

void ZDeviceSetupTabbedDialog::currentTabChanged(int newIndex, const juce::String&)
{
    if (device == nullptr)
        return;
    // Uses the stored index, not the tab bar's. An index without a page, such as -1 when no tab is
    // current, is skipped on either side.
    if (auto* screen = ZgetScreen(currentTabIndex))
        screen->ZdeActivateScreen();
    currentTabIndex = newIndex;
    if (auto* screen = ZgetScreen(newIndex))
        screen->ZactivateScreen(device);
}

void ZDeviceSetupTabbedDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    if (auto* screen = ZgetScreen(getCurrentTabIndex()))
        screen->ZdeActivateScreen();
    // No page is attached from here on, so a later set-up has no old page to detach.
    currentTabIndex = -1;
    zsetDevice(nullptr);
    ZcloseDialog(*this, 0);
}

void ZDeviceSetupTabbedDialog::zaddScrollWindow(juce::Component& screen)
{
    auto scroll = std::make_unique<ZScrollWindow>();
    // False leaves the page's ownership outside the scroll window, which must therefore let go of
    // it before the page is deleted.
    scroll->setViewedComponent(&screen, false);
    scrollWindows.push_back(std::move(scroll));
}

ZScrollWindow* ZDeviceSetupTabbedDialog::zscrollOf(const juce::Component* screen) const
{
    // The null check matters: a scroll window showing nothing would otherwise match a null screen.
    for (const auto& scroll : scrollWindows)
        if (screen != nullptr && scroll->getViewedComponent() == screen)
            return scroll.get();
    return nullptr;
}

void ZDeviceSetupTabbedDialog::zbuildModelScreens()
{
    // Keeps the order of the list, because ZgetModelScreen and zfourthScreen find a page by its
    // entry's position.
    for (const auto& entry : ZgetDeviceSetupModelScreens())
    {
        auto* screen = zkeepPart(entry.make());
        zaddScrollWindow(*screen);
        modelScreens.push_back(screen);
    }
}

void ZDeviceSetupTabbedDialog::zdeleteModelScreens()
{
    for (auto* screen : modelScreens)
        zdeletePart(screen);
    // The pointers are dangling after the loop, so the list is emptied at once.
    modelScreens.clear();
}

ZDeviceSetupScreen* ZDeviceSetupTabbedDialog::ZgetModelScreen(const juce::String& model) const
{
    const auto& entries = ZgetDeviceSetupModelScreens();
    // The second limit covers a dialog whose model screens are not built or already deleted; the
    // result is then null.
    for (size_t i = 0; i < entries.size() && i < modelScreens.size(); ++i)
        if (entries[i].model == model)
            return modelScreens[i];
    return nullptr;
}

ZDeviceSetupScreen* ZDeviceSetupTabbedDialog::zfourthScreen(const ZDeviceSetupModelTab& tab,
                                                            ZDeviceSetupScreen* resource) const
{
    // An index of -1, meaning no model tab, fails this check and selects the resource page.
    return juce::isPositiveAndBelow(tab.modelScreen, (int) modelScreens.size()) ? modelScreens[(size_t) tab.modelScreen]
                                                                                : resource;
}

void ZDeviceSetupTabbedDialog::zdeleteScrollWindows()
{
    clearTabs();
    // The pages still exist here; they are only released, and zdeleteScreens deletes them
    // afterwards.
    for (const auto& scroll : scrollWindows)
        scroll->setViewedComponent(nullptr, false);
    scrollWindows.clear();
}

void ZDeviceSetupTabbedDialog::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
    g.setColour(juce::Colours::grey);
    g.drawRect(getLocalBounds(), 1);
}

// At 600 by 460 the button sits at 263, 416, each scroll window is 596 by 381 and each page 576
// wide. Below a width of 504 pages stay at 480 and are scrolled sideways; at exactly 504 both
// branches give 480, so there is no jump.
void ZDeviceSetupTabbedDialog::resized()
{
    juce::TabbedComponent::resized();
    const int w = getWidth();
    const int h = getHeight();
    doneButton.setBounds((w - 74) / 2, h - 44, 70, 30);
    for (const auto& scroll : scrollWindows)
    {
        scroll->setSize(w - 4, h - 79);
        if (auto* screen = scroll->getViewedComponent())
            screen->setSize(w < 504 ? 480 : w - 24, screen->getHeight());
    }
}

// ---- the maker's devices ----

std::unique_ptr<ZDeviceSetupDialog> ZDeviceSetupDialog::C_Singleton;
// These pointers do not own the pages. The constructor fills them and the destructor sets them
// back to null.
ZDeviceSetupGeneralScreen* ZDeviceSetupDialog::C_generalScreen = nullptr;
ZDeviceSetupNetworkScreen* ZDeviceSetupDialog::C_networkScreen = nullptr;
ZDeviceSetupCardConfigScreen* ZDeviceSetupDialog::C_cardConfigScreen = nullptr;
ZDeviceSetupResourceScreen* ZDeviceSetupDialog::C_resourceScreen = nullptr;

ZDeviceSetupDialog::ZDeviceSetupDialog()
{
    zbuildScreens(C_generalScreen, C_networkScreen, C_cardConfigScreen, C_resourceScreen);
    zbuildModelScreens();
    // Comes after the pages are built, so that the resized() it triggers also sizes their scroll
    // windows.
    setSize(600, 460);
}

ZDeviceSetupDialog::~ZDeviceSetupDialog()
{
    // Must come first: removing the tabs reports a tab change, and without a device
    // currentTabChanged returns before touching any page.
    zsetDevice(nullptr);
    zdeleteScreens(C_generalScreen, C_networkScreen, C_cardConfigScreen, C_resourceScreen);
}

ZDeviceSetupDialog* ZDeviceSetupDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZDeviceSetupDialog>();
    return C_Singleton.get();
}

std::vector<ZDeviceSetupModelScreen> ZgetDeviceSetupModelScreens()
{
    std::vector<ZDeviceSetupModelScreen> screens;
    ZFamilySetupDialogs::ZappendTolmarModelScreens(screens);
    return screens;
}

ZDeviceSetupModelTab ZgetDeviceSetupModelTab(ZPhysicalDevice* device)
{
    // Stays empty when the device, its proxy or its identity is missing, which leads to the
    // resource tab unless an entry has an empty model name.
    juce::String model;
    if (device != nullptr && device->ZgetDeviceProxy() != nullptr)
        if (const auto* identity = device->ZgetDeviceProxy()->ZgetDeviceIdentity())
            model = identity->deviceModelName;
    // The function returns by value; binding the result to a const reference keeps the list alive
    // until the end of this function.
    const auto& screens = ZgetDeviceSetupModelScreens();
    for (size_t i = 0; i < screens.size(); ++i)
        if (model == screens[i].model)
            return {(int) i, screens[i].caption()};
    return {-1, ZLabelText::ZgetLabelText(c_resourceLabel)};
}

void ZDeviceSetupDialog::ZsetupDevice(ZPhysicalDevice* newDevice)
{
    zsetDevice(newDevice);
    // Clearing reports tab index -1, which detaches the page shown before. This has to precede the
    // change of modelSpecificScreen: if the fourth tab was open, index 3 must still lead to the
    // old page.
    clearTabs();
    const juce::Colour colour = ZGUIConstant::C_dialogScreenBackgroundColour;
    const ZDeviceSetupModelTab modelTab = ZgetDeviceSetupModelTab(newDevice);
    // Set before the tabs are added, as ZgetScreen resolves index 3 through it.
    modelSpecificScreen = zfourthScreen(modelTab, C_resourceScreen);
    addTab(ZLabelText::ZgetLabelText(c_generalLabel), colour, zscrollOf(C_generalScreen), false);
    addTab(ZLabelText::ZgetLabelText(c_networkLabel), colour, zscrollOf(C_networkScreen), false);
    addTab(ZLabelText::ZgetLabelText(c_cardConfigLabel), colour, zscrollOf(C_cardConfigScreen), false);
    addTab(modelTab.caption, colour, zscrollOf(modelSpecificScreen), false);
    // Needs the finished tabs, since it reads the current index from the tab bar. The page may
    // already be attached by then; activating it again does no harm.
    ZattachDevice(newDevice);
    // The dialog's size has not changed, so the layout is requested explicitly.
    resized();
}

ZDeviceSetupScreen* ZDeviceSetupDialog::ZgetScreen(int index) const
{
    // The order must match the addTab calls in ZsetupDevice, or a tab would activate a page other
    // than the one it shows.
    ZDeviceSetupScreen* const screens[] = {C_generalScreen, C_networkScreen, C_cardConfigScreen, modelSpecificScreen};
    return juce::isPositiveAndBelow(index, 4) ? screens[index] : nullptr;
}
