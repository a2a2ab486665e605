/*
 * Runs the main window from start-up to shutdown and switches it between the network, Dante,
 * project and Lua driver editor views. The constructor prepares settings, look and services,
 * zbuildPanels makes the panels and buttons, zopenFirstView picks the first view, and the
 * destructor takes it all down in a fixed order. Views share currentView and go through
 * zapplyView, except the Lua driver editor, which does its own switching. A project or driver is
 * held here as a container with a panel showing it, and the panel has to go before its container.
 * Methods returning bool give false when the user cancels or a step fails, and callers then stop.
 */
#include "app/Console.h"
#include "core/ZThreadRules.h"
#include "core/ZThreadStop.h"
#include "gui/editors/ZProjectEditor.h"

#include "app/ZDeviceServices.h"
#include "app/ZEditorServices.h"
#include "app/dialogs/ZConsoleStartupDialogs.h"
#include "app/online/ZConsoleLuaDriverBuilderDialog.h"
#include "app/panels/ZComponentSelectionPanel.h"
#include "app/panels/ZLuaDriverEditorPanel.h"
#include "app/panels/ZNetworkViewDisplay.h"
#include "app/panels/ZObjectPropertyPanel.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "core/ZOem.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDefinitionTypes.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZLookAndFeelFactory.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/library/ZComponentSelectionDisplay.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectFile.h"
#include "objects/ZBaseObject.h"
#include "objects/ZMessageBox.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

#include <csignal>

// The console now alive, or null. The constructor sets it and the destructor clears it; it is a
// plain pointer and owns nothing.
Console* Console::C_console = nullptr;
// Told the name of each step by zstep. It isn't owned or deleted here, so whoever sets it must
// clear it before the observer goes.
ZStartupObserver* Console::C_observer = nullptr;
// Made by the first console and kept when that console ends. The destructor stops its thread and
// removes the listener but leaves the object for a later console.
std::unique_ptr<ZVersionChecker> Console::C_versionChecker;
juce::String Console::C_downloadURL;
juce::String Console::C_version;
juce::String Console::C_versionNote;
juce::String Console::C_helpVersion;
bool Console::C_swChanged = false;
bool Console::C_fwChanged = false;
bool Console::C_helpChanged = false;

namespace
{
const juce::Colour C_grey(0xff808080);
const juce::Colour C_black(0xff000000);
const juce::Colour C_red(0xffff0000);

juce::String zlabel(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

juce::String zliteral(int id)
{
    return ZLiteral::ZgetLiteral(id);
}

// Makes a text button with the same colours for its on and off states, so a toggle doesn't alter
// its look. An empty tooltip text sets none. For the view buttons these colours last until
// zsetViewButtonLook replaces them.
std::unique_ptr<juce::TextButton> zmakeMenuBarButton(const juce::String& caption, juce::Colour button,
                                                     juce::Colour text, const juce::String& tooltip)
{
    auto result = std::make_unique<juce::TextButton>(caption);
    result->setColour(juce::TextButton::buttonColourId, button);
    result->setColour(juce::TextButton::buttonOnColourId, button);
    result->setColour(juce::TextButton::textColourOnId, text);
    result->setColour(juce::TextButton::textColourOffId, text);
    if (tooltip.isNotEmpty())
        result->setTooltip(tooltip);
    return result;
}

// Gives the status label's text: type 1 uses label 804, type 0 uses label 805. Other types give an
// empty string, on which zshowProjectPanel leaves the label's text as it was.
juce::String zprojectTypeText(int type)
{
    if (type == 1)
        return zlabel(ZLABEL_PROJECT_TYPE) + zlabel(804);
    if (type == 0)
        return zlabel(ZLABEL_PROJECT_TYPE) + zlabel(805);
    return {};
}

// Tells the threads to end and waits for them; one that outlasts the limit is waited for
// further, never killed (a thread killed mid-way leaves its locks and files as they were).
void zconsoleStopThreads(std::initializer_list<juce::Thread*> threads, int limitMs)
{
    // Two passes, so all threads wind down side by side. Telling and waiting in one pass would let
    // the second thread work on until the first had ended. The limit counts for each thread in
    // turn, not for the group.
    for (auto* thread : threads)
    {
        thread->signalThreadShouldExit();
        // The flag alone doesn't wake a thread sleeping in wait(); notify does, so it sees the
        // flag at once.
        thread->notify();
    }
    for (auto* thread : threads)
        if (!ZThreadStop::ZwaitForExit(*thread, limitMs))
        {
            ZLogger::Zlog(ZLOG_ERROR, "Console->~Console: still waiting for thread " + thread->getThreadName());
            ZThreadStop::ZwaitForExit(*thread, -1);
        }
}
} // namespace

//==============================================================================
// Construction (the members start with their declared values).

Console::Console()
{
    // Set before the rest, so code called during construction that asks for the console finds it.
    C_console = this;
    // The callbacks keep this and look up startup when they are called, not here, so they must not
    // be called once the console is gone.
    const ZConsoleFamilyPart::Host host{[this](const juce::String& step) { zstep(step); },
                                        [this] { return startup->ZisInProgress(); },
                                        [this] { ZConsoleStartup::ZrequestQuit(*this); }};
    // The order matters later: zbuildPanels takes its view panel from the first part that offers
    // one.
    for (auto* make : {&ZConsoleFamilyParts::Zraruzoviru, &ZConsoleFamilyParts::Zdante})
        familyParts.push_back(make(host));
    // Writing to a socket whose peer has closed raises SIGPIPE, which by default ends the process.
    // Ignored, the write fails with an error its caller can handle.
    std::signal(SIGPIPE, SIG_IGN);
    // Comes before the look and feel is made, which depends on the settings read here. The result
    // is passed on to the start-up below.
    firstRun = ZSystemSetting::ZinitializeApplication();
    // A failed SystemDevice.xml save (on any thread) is told once on the message thread; another
    // failure while that box is waiting to be shown adds none.
    ZSystemSetting::ZsetSystemDeviceSaveFailureHandler(
        [](const juce::String&)
        {
            // exchange returns the former value: the first failure gets false and posts the box, a
            // second one arriving before that box runs gets true and returns. It is atomic because
            // failures can come from several threads at once.
            static std::atomic<bool> pending{false};
            if (pending.exchange(true))
                return;
            ZThreadRules::ZpostToMessageThread(
                []
                {
                    // Lowered before the box is shown, not after, so a save that fails while the
                    // user is still reading it is reported too.
                    pending = false;
                    ZMessageBox::ZshowInfoMessage(zliteral(ZLITERAL_SYSTEM_DEVICE_NOT_SAVED));
                });
        });
    ZLogger::Zlog(ZLOG_INFO, "Console->Console: Starting Tolmar System");

    // The program's look, from the settings just read.
    ZLookAndFeelFactory::ZcreateLookAndFeels();
    ZLookAndFeelFactory::ZapplyLanguageFonts();
    if (auto* lookAndFeel = ZLookAndFeel::ZgetSettingsLookAndFeel())
        juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel);

    startupLabel = std::make_unique<juce::Label>("Startup", zliteral(20));
    startupLabel->setFont(juce::Font(ZLookAndFeel::C_fontSizeHuge));
    startupLabel->setJustificationType(juce::Justification::centred);
    addAndMakeVisible(*startupLabel);
    // This calls resized() at once, when most panels and buttons are still null. That is why
    // resized() tests each one, and why the label is added first.
    setSize(800, 600);
    tooltipWindow = std::make_unique<juce::TooltipWindow>();

    if (C_versionChecker == nullptr)
        C_versionChecker = std::make_unique<ZVersionChecker>();

    // Start-up gets firstRun and needs the settings, the look and the version checker prepared
    // above.
    startup->Zbegin(firstRun);
    designTemplateLoader.ZaddDownloadListener(online.get());
    luaDriverLoader.ZaddDownloadListener(online.get());
    componentLibraryRefreshPending = false;
    // The constructor ends with an empty path, so a project meant for zopenFirstView has to be
    // named after construction.
    projectFilePath.clear();
}

// Static, so an observer can be set before a console exists and then hears the constructor's steps
// too. Null turns the reports off.
void Console::ZsetStartupObserver(ZStartupObserver* observer)
{
    C_observer = observer;
}

void Console::zstep(const juce::String& step)
{
    if (C_observer != nullptr)
        C_observer->ZstartupStep(step);
}

void Console::zshowWarning(const juce::String& text)
{
    ZMessageBox::ZshowWarningMessage(text);
}

// Reduces interface addresses to the usable IPv4 ones as text, in the order given and each once.
// Addresses on the filter list, those that don't convert to four bytes and multicast addresses are
// left out; an empty result is possible.
juce::StringArray Console::ZfilterInterfaceAddresses(const juce::Array<juce::IPAddress>& addresses)
{
    juce::StringArray usable;
    for (const auto& address : addresses)
    {
        const juce::String text = address.toString();
        if (ZUtility::C_filterOutIPs.contains(text))
            continue;
        unsigned char bytes[4] = {0, 0, 0, 0};
        // The upper four bits 1110 mark IPv4 multicast, 224 to 239. 239 is 0xEF, masked 0xE0, and
        // is dropped; 192 is 0xC0 and stays.
        if (!ZUtility::ZconvertStringToIPAddress(text, bytes) || (bytes[0] & 0xF0) == 0xE0)
            continue;
        usable.addIfNotAlreadyThere(text);
    }
    return usable;
}

// Builds the panels and menu-bar controls, which start out null. It can run again: the old view
// panels leave the console before they are replaced, and the selection and property panels are
// reused if they exist.
void Console::zbuildPanels()
{
    // The network view panel (it has its own buttons) and its display.
    auto panel = std::make_unique<ZNetworkViewPanel>(nullptr, 3);
    panel->ZadoptDisplay(std::make_unique<ZNetworkViewDisplay>());
    panels->ZlistenTo(*panel);
    if (networkViewPanel != nullptr)
        removeChildComponent(networkViewPanel.get());
    networkViewPanel = std::move(panel);
    addAndMakeVisible(*networkViewPanel);

    if (danteViewPanel != nullptr)
        removeChildComponent(danteViewPanel.get());
    std::unique_ptr<juce::Component> viewPanel;
    // The first part that returns a panel wins and later parts aren't asked. If none does,
    // danteViewPanel stays null and the code using it skips it.
    for (auto& part : familyParts)
        if (viewPanel == nullptr)
            viewPanel = part->ZmakeViewPanel();
    danteViewPanel = std::move(viewPanel);
    if (danteViewPanel != nullptr)
        addAndMakeVisible(*danteViewPanel);

    // The singleton owns this panel and the console keeps a borrowed pointer. The destructor
    // resets the singleton and then clears the pointer; the property panel below works the same
    // way.
    if (ZComponentSelectionPanel::C_Singleton == nullptr)
        ZComponentSelectionPanel::C_Singleton = std::make_unique<ZComponentSelectionPanel>();
    componentSelectionPanel = ZComponentSelectionPanel::C_Singleton.get();
    componentSelectionPanel->ZaddResizeListener(panels.get());
    addAndMakeVisible(*componentSelectionPanel);
    if (ZObjectPropertyPanel::C_Singleton == nullptr)
        ZObjectPropertyPanel::C_Singleton = std::make_unique<ZObjectPropertyPanel>();
    objectPropertyPanel = ZObjectPropertyPanel::C_Singleton.get();
    objectPropertyPanel->ZaddResizeListener(panels.get());
    addAndMakeVisible(*objectPropertyPanel);
    // Takes bare pointers to both displays, so it is made after the two panels, and the destructor
    // drops it before them.
    editorServices = std::make_unique<ZEditorServices>(objectPropertyPanel->propertyDisplay.get(),
                                                       componentSelectionPanel->display.get());

    // The menu-bar controls.
    const auto place = [this](juce::Component& component, bool visible)
    {
        // Without a menu bar the controls are still created, but have no parent and don't appear.
        if (menuBarComponent == nullptr)
            return;
        // A hidden control becomes a child as well, so showing it later takes no more than
        // setVisible.
        if (visible)
            menuBarComponent->addAndMakeVisible(component);
        else
            menuBarComponent->addChildComponent(component);
    };
    networkViewButton = zmakeMenuBarButton(zlabel(0), C_grey, C_black, ZTooltips::ZgetTooltip(168));
    buttonClicks.ZlistenTo(*networkViewButton);
    place(*networkViewButton, true);
    projectViewButton = zmakeMenuBarButton(zlabel(1), C_grey, C_black, ZTooltips::ZgetTooltip(170));
    buttonClicks.ZlistenTo(*projectViewButton);
    place(*projectViewButton, false);
    menuBarStatusLabel = std::make_unique<juce::Label>();
    menuBarStatusLabel->setColour(juce::Label::backgroundColourId, juce::Colour(0x00000000));
    menuBarStatusLabel->setColour(juce::Label::textColourId, C_black);
    menuBarStatusLabel->setJustificationType(juce::Justification::centredRight);
    menuBarStatusLabel->setMinimumHorizontalScale(0.6f); // squeezed rather than cut where space is short
    // Clicks pass through the label to whatever lies beneath it in the menu bar.
    menuBarStatusLabel->setInterceptsMouseClicks(false, false);
    place(*menuBarStatusLabel, false);
    stopCaptureButton = zmakeMenuBarButton(zlabel(771) + zlabel(773), C_red, C_black, {});
    buttonClicks.ZlistenTo(*stopCaptureButton);
    place(*stopCaptureButton, false);
    danteViewButton = zmakeMenuBarButton(zlabel(167), C_grey, C_black, ZTooltips::ZgetTooltip(169));
    buttonClicks.ZlistenTo(*danteViewButton);
    place(*danteViewButton, true);
    zstep("panels");
}

// Chooses what the user sees first. A project path given beforehand wins over currentView, and if
// that file can't be opened the network view is shown instead.
void Console::zopenFirstView()
{
    if (projectFilePath.isNotEmpty())
    {
        const juce::String path = projectFilePath;
        zopenProject(path);
        projectFilePath.clear();
        if (projectContainer == nullptr)
            znetworkViewSelected();
    }
    else
    {
        // Here the number states what to start with: 1 the Dante view, 2 a new project, 3 the file
        // dialog, 0 or 4 the network view. 4 is the Lua driver editor's number, and no driver is
        // loaded at this point. Other numbers change nothing.
        switch (currentView)
        {
        case 1:
            zdanteViewSelected();
            break;
        case 2:
            // If the user declines to close the open project, it stays and no new one is made.
            if (projectContainer != nullptr && !zcloseProject())
                break;
            znetworkViewSelected();
            // Acts as if the new-project dialog had answered 2, which creates a project of type 1
            // without showing the dialog.
            ZmodalDialogResultCallback(newProjectDialogID, 2);
            break;
        case 3:
            zopenProject();
            if (projectContainer == nullptr)
                znetworkViewSelected();
            break;
        case 0:
        case 4:
            znetworkViewSelected();
            break;
        default:
            break;
        }
    }
    zstep("first view");
}

//==============================================================================
// Shutdown: undoes the start-up in order.

Console::~Console()
{
    startup->Zstop();
    zstep("shutdown");
    // The worker threads that only need telling are told first: they end while the services stop,
    // and their stops below no longer wait for them.
    if (C_versionChecker != nullptr)
        C_versionChecker->ZabortCheck();
    for (auto* loader : {&luaDriverLoader, &designTemplateLoader})
    {
        loader->signalThreadShouldExit();
        loader->notify();
    }
    network->Zstop();

    // Panels and the library tree state; editors no longer reach the panels.
    editorServices.reset();
    if (networkViewPanel != nullptr)
    {
        panels->ZstopListeningToNetworkView();
        removeChildComponent(networkViewPanel.get());
        networkViewPanel.reset();
    }
    if (auto* library = ZComponentSelectionPanel::C_Singleton.get())
    {
        // The display goes with its panel a few lines below, so the open state of its tree has to
        // be saved first.
        if (library->display != nullptr)
            library->display->ZsaveTreeOpenState();
        removeChildComponent(library);
        ZComponentSelectionPanel::C_Singleton.reset();
    }
    componentSelectionPanel = nullptr;
    if (auto* properties = ZObjectPropertyPanel::C_Singleton.get())
    {
        removeChildComponent(properties);
        ZObjectPropertyPanel::C_Singleton.reset();
    }
    objectPropertyPanel = nullptr;
    zstep("panels stopped");

    // Lua drivers stop before the layers below them go.
    if (auto* drivers = ZLuaDeviceDriverManager::ZgetInstance())
        drivers->ZclearAllLuaDeviceDriverProcessing();
    zstep("lua stopped");

    ZConsoleStartupDialogs::ZdeleteInstances();

    if (C_versionChecker != nullptr)
    {
        // The checker outlives this console, while the listener removed next belongs to it. The
        // thread is waited for first, so no check is still running when the listener goes.
        zconsoleStopThreads({C_versionChecker.get()}, 10000);
        C_versionChecker->ZremoveListener(online.get());
    }
    ZSystemSetting::ZsaveSystemXML();
    zstep("settings written");
    // Emptied for the next window's load; what outlives the window may still point to them.
    ZDefinitionLibraryManager::ZreleaseDefinitionLibraries();

    // The listener is removed before the wait, so a download ending during it isn't reported to a
    // console that is being taken down. Both loaders were told to stop at the top of the
    // destructor, which shortens the wait.
    luaDriverLoader.ZremoveDownloadListener(online.get());
    designTemplateLoader.ZremoveDownloadListener(online.get());
    zconsoleStopThreads({&luaDriverLoader, &designTemplateLoader}, 10000);
    zstep("downloads stopped");
    ZLogger::Zlog(ZLOG_INFO, "Console->~Console: Exiting Console Application");

    // Members in reverse order of declaration; children leave the console first.
    upgradePhysicalDevice.reset();
    upgradeDeviceProxy.reset();
    // The driver's editor panel before the driver it shows, as the project's panel before the project.
    luaDriverEditorPanel.reset();
    luaDriverContainer.reset();
    if (projectEditorPanel != nullptr)
        panels->ZstopListening(*projectEditorPanel);
    projectEditorPanel.reset();
    projectContainer.reset();
    tooltipWindow.reset();
    stopCaptureButton.reset();
    menuBarStatusLabel.reset();
    projectViewButton.reset();
    networkViewButton.reset();
    exitingLabel.reset();
    startupLabel.reset();
    danteViewButton.reset();
    danteViewPanel.reset();
    // The console may still be registered with an open dialog, whose result would otherwise be
    // delivered to a destroyed object.
    ZModalDialog::ZremoveDialogResultListener(this);
    ZSystemSetting::ZsetSystemDeviceSaveFailureHandler({});
    zstep("shutdown end");
    // If another console has set itself meanwhile, its pointer is left alone.
    if (C_console == this)
        C_console = nullptr;
}

//==============================================================================
// Layout and the menu-bar buttons.

void Console::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_tolmarMainCanvasColour);
}

// Places the menu-bar controls from right to left, with x as the left edge of the last one placed;
// a control that is null takes no room. At width 1000 the Dante button starts at 919, the network
// button at 839, the project button at 759 and the status label at 539. The panels then share the
// area below: the full-size views, and the project or driver editor between the two side panels.
void Console::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    int x = width - 1;
    if (danteViewButton != nullptr)
    {
        x = width - 81;
        danteViewButton->setBounds(x, 1, 80, 22);
    }
    if (networkViewButton != nullptr)
    {
        x -= 80;
        networkViewButton->setBounds(x, 1, 80, 22);
    }
    if (projectViewButton != nullptr)
    {
        x -= 80;
        projectViewButton->setBounds(x, 1, 80, 22);
    }
    if (menuBarStatusLabel != nullptr)
    {
        x -= 220;
        // Where the menu titles (longer in some languages) reach into its place, it begins
        // after the last of them and ends where it would.
        const int titlesRight = zmenuTitlesRight();
        // With x at 539 the label normally ends at 739. Titles reaching 600 move its start to 604
        // and leave 135 pixels; titles reaching 760 leave a width of 0 rather than a negative one.
        // A result of 0 for the titles means there is no menu bar to avoid.
        const int left = titlesRight > 0 && titlesRight > x ? titlesRight + 4 : x;
        menuBarStatusLabel->setBounds(left, 1, juce::jmax(0, x + 200 - left), 22);
    }
    if (stopCaptureButton != nullptr)
        stopCaptureButton->setBounds((width - 150) / 2, 1, 150, 22);
    if (networkViewPanel != nullptr)
        networkViewPanel->setBounds(0, 0, width, height);
    if (danteViewPanel != nullptr)
        danteViewPanel->setBounds(0, 0, width, height);
    // A collapsed side panel keeps a strip of 20 pixels. ZopenLuaDriverEditor computes the same
    // two widths, so a change here has to be made there too.
    const int left = componentSelectionPanelCollapsed ? 20 : componentSelectionPanelWidth;
    const int right = objectPropertyPanelCollapsed ? 20 : objectPropertyPanelWidth;
    if (componentSelectionPanel != nullptr)
        componentSelectionPanel->setBounds(0, 0, left, height);
    if (objectPropertyPanel != nullptr)
        objectPropertyPanel->setBounds(width - right, 0, right, height);
    if (projectEditorPanel != nullptr)
        projectEditorPanel->ZsetSizeAndPosition(left, 0, width - left - right, height);
    if (luaDriverEditorPanel != nullptr)
        luaDriverEditorPanel->setBounds(left, 0, juce::jmax(0, width - left - right), height);
    if (startupLabel != nullptr)
        startupLabel->setBounds(0, 0, width, height);
}

// Returns the right edge of the last menu title by adding up the item widths the look and feel
// reports, or 0 when the menu-bar component is missing or of another class.
int Console::zmenuTitlesRight()
{
    auto* bar = dynamic_cast<juce::MenuBarComponent*>(menuBarComponent);
    if (bar == nullptr)
        return 0;
    // As the menu bar lays its titles out, from the names in the current language.
    const juce::StringArray names = commands.getMenuBarNames();
    int right = 0;
    for (int i = 0; i < names.size(); ++i)
        right += bar->getLookAndFeel().getMenuBarItemWidth(*bar, i, names[i]);
    return right;
}

// Finds the button by comparing pointers, so a rebuilt button needs no new identifier.
void Console::buttonClicked(juce::Button* button)
{
    if (button == networkViewButton.get())
        znetworkViewSelected();
    else if (button == projectViewButton.get())
        zprojectViewSelected();
    else if (button == danteViewButton.get())
        zdanteViewSelected();
    else if (button == stopCaptureButton.get())
    {
        stopCaptureButton->setVisible(false);
        ZLogger::ZnetworkCaptureStop(); // the flag falls and the file closes under the capture lock
    }
    // A JUCE button that keeps the keyboard focus is pressed again by the return key, so the focus
    // is dropped after each click.
    juce::Component::unfocusAllComponents();
}

//==============================================================================
// Views.

void Console::zsetViewButtonLook(juce::TextButton* button, bool selected)
{
    if (button == nullptr)
        return;
    // The current view is marked by colour alone, not by the toggle state; the on and off colours
    // are therefore set alike.
    const juce::Colour face = selected ? juce::Colours::grey : juce::Colours::lightgrey;
    const juce::Colour text = selected ? juce::Colours::black : juce::Colours::darkgrey;
    button->setColour(juce::TextButton::buttonColourId, face);
    button->setColour(juce::TextButton::buttonOnColourId, face);
    button->setColour(juce::TextButton::textColourOffId, text);
    button->setColour(juce::TextButton::textColourOnId, text);
}

// Shows the panels of view 0 (network), 1 (Dante) or 2 (project) and hides the others. The project
// button and status label depend on whether a project is open, not on the view. Passing 4 would
// hide the Lua driver editor as well, so ZopenLuaDriverEditor doesn't use this method.
void Console::zapplyView(int view)
{
    currentView = view;
    const bool project = projectContainer != nullptr;
    const auto show = [](juce::Component* component, bool visible)
    {
        if (component != nullptr)
            component->setVisible(visible);
    };
    show(networkViewPanel.get(), view == 0);
    show(danteViewPanel.get(), view == 1);
    show(projectEditorPanel.get(), view == 2);
    // Hidden, not closed: the panel and its driver stay in memory until zcloseLuaDriverEditor or
    // the next driver opened.
    show(luaDriverEditorPanel.get(), false);
    show(componentSelectionPanel, view == 2);
    show(objectPropertyPanel, view == 2);
    show(networkViewButton.get(), true);
    zsetViewButtonLook(networkViewButton.get(), view == 0);
    show(danteViewButton.get(), true);
    zsetViewButtonLook(danteViewButton.get(), view == 1);
    show(projectViewButton.get(), project);
    zsetViewButtonLook(projectViewButton.get(), view == 2);
    show(menuBarStatusLabel.get(), project);
}

// Switches to the network view and does a library refresh that was put off. The tree is rebuilt
// here because zapplyView hides the selection panel in this view, so the user doesn't see it
// change.
void Console::znetworkViewSelected()
{
    currentView = 0;
    // Lua drivers installed meanwhile join the library.
    if (componentLibraryRefreshPending && componentSelectionPanel != nullptr)
    {
        componentLibraryRefreshPending = false;
        if (componentSelectionPanel->display != nullptr)
            componentSelectionPanel->display->ZreConstructDeviceTree(true);
    }
    zapplyView(0);
}

// Opens the driver editor to edit (5), copy (6) or create (7) a driver; driverID isn't used for a
// new one. The driver is made and loaded before the editor on screen is touched, so each return of
// false leaves the current view and driver as they were.
bool Console::ZopenLuaDriverEditor(int mode, juce::uint32 driverID)
{
    constexpr int editMode = 5, copyMode = 6, newMode = 7;
    if (mode != editMode && mode != copyMode && mode != newMode)
    {
        ZLogger::Zlog(ZLOG_WARNING, "Console->ZopenLuaDriverEditor: mode " + juce::String(mode) + " is not handled");
        return false;
    }
    std::unique_ptr<ZBaseObject> made(
        ZObjectFactory::ZcreateObject(ZLuaDriverContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER));
    auto* driver = dynamic_cast<ZLuaDriverContainer*>(made.get());
    if (driver == nullptr)
        return false;
    driver->ZsetContainerSize(500, 500);
    if (mode != newMode && !driver->ZloadDriverXML(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(driverID)))
        return false;
    if (mode != editMode)
    {
        auto& definition = driver->driverDefinition;
        // The next free custom ID: with a highest ID of 1000 the copy gets 1001. The highest value
        // itself is raised in zsaveLuaDriver, so a driver closed unsaved uses up no ID.
        const juce::uint32 id = ZLuaDeviceDriverDefinition::C_maxCustomDriverID + 1;
        if (definition.definitionID != id)
        {
            definition.definitionID = id;
            // Makes zcloseLuaDriverEditor ask before the unsaved driver is dropped.
            driver->modified = true;
        }
        if (mode == newMode)
            driver->ZcreateDefaultChild();
        else
        {
            // A copy: a free name and description, this user as its author, created now.
            while (ZLuaDeviceDriverDefinition::C_nameChecker.ZisNameUsed(definition.name))
                definition.name = ZLuaDeviceDriverDefinition::C_nameChecker.ZgenerateName(definition.name);
            // A generated description can be taken too, so the check repeats until a free one
            // turns up, as for the name above.
            while (ZLuaDeviceDriverDefinition::C_descriptionChecker.ZisNameUsed(definition.description))
                definition.description =
                    ZLuaDeviceDriverDefinition::C_descriptionChecker.ZgenerateName(definition.description);
            definition.author = juce::SystemStats::getFullUserName();
            definition.creationDate = ZUtility::ZgetCurrentTimeStampUpToSecond();
            // Copied rather than read from the clock again, so both dates of a fresh copy are
            // equal.
            definition.modificationDate = definition.creationDate;
        }
    }

    // The panel goes before the driver it shows.
    if (luaDriverEditorPanel != nullptr)
        removeChildComponent(luaDriverEditorPanel.get());
    luaDriverEditorPanel.reset();
    auto panel = std::make_unique<ZLuaDriverEditorPanel>();
    panels->ZlistenTo(*panel);
    if (panel->titleBar != nullptr)
    {
        // Title-bar button 1 goes with unsaved content. It is hidden after a save and for a driver
        // opened to edit, and shown for a copy or a new driver, which has no file yet.
        if (mode == editMode)
            panel->titleBar->ZhideButton(1);
        else
            panel->titleBar->ZshowButton(1);
        panel->titleBar->resized();
    }
    ZorvanEditingPanelType kind = ZORVAN_EDITING_PANEL_EDITOR;
    juce::Array<ZBaseObject*> editors;
    driver->ZcreateObjectEditor(nullptr, kind, editors);
    panel->ZsetLuaDriverEditors(editors, driver);
    // Ownership moves but the object stays where it is, so the driver pointer given to the panel
    // remains valid. The driver held before is deleted here, after its panel.
    luaDriverContainer = std::move(made);
    addAndMakeVisible(*panel);
    // Placed through the panel's own sizing, which keeps the size for its later layouts.
    const int left = componentSelectionPanelCollapsed ? 20 : componentSelectionPanelWidth;
    const int right = objectPropertyPanelCollapsed ? 20 : objectPropertyPanelWidth;
    panel->ZsetSizeAndPosition(left, 0, juce::jmax(0, getWidth() - left - right), getHeight());
    luaDriverEditorPanel = std::move(panel);
    resized();

    // From here on this does by hand what zapplyView does for the other views. A new panel or
    // button has to be added in both places.
    currentView = 4;
    for (juce::Component* hidden : {(juce::Component*) networkViewPanel.get(), (juce::Component*) danteViewPanel.get(),
                                    (juce::Component*) projectEditorPanel.get()})
        if (hidden != nullptr)
            hidden->setVisible(false);
    for (juce::Component* shown : {luaDriverEditorPanel.get(), (juce::Component*) componentSelectionPanel,
                                   (juce::Component*) objectPropertyPanel})
        if (shown != nullptr)
            shown->setVisible(true);
    const bool project = projectContainer != nullptr;
    if (networkViewButton != nullptr)
    {
        // The network and Dante buttons stay hidden while the editor is open; the next zapplyView
        // shows them again.
        networkViewButton->setVisible(false);
        zsetViewButtonLook(networkViewButton.get(), false);
    }
    if (danteViewButton != nullptr)
    {
        danteViewButton->setVisible(false);
        zsetViewButtonLook(danteViewButton.get(), true);
    }
    if (projectViewButton != nullptr)
    {
        projectViewButton->setVisible(project);
        zsetViewButtonLook(projectViewButton.get(), false);
    }
    if (menuBarStatusLabel != nullptr)
        menuBarStatusLabel->setVisible(project);
    zstep("lua driver opened");
    return true;
}

// Writes the driver to the cached file named by its ID. A custom driver also raises the highest ID
// and has its definition installed again, so the library uses the saved version. If that
// installation fails, it is logged and the result is still true, since the file has been written.
bool Console::zsaveLuaDriver()
{
    auto* driver = dynamic_cast<ZLuaDriverContainer*>(luaDriverContainer.get());
    if (driver == nullptr)
        return false;
    const juce::uint32 id = driver->driverDefinition.definitionID;
    if (!driver->ZsaveDriverXML(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id)))
        return false;
    if (ZDefinitionIDs::ZisCustomLuaDriverID(id))
    {
        // Saving 1001 over a highest ID of 1000 makes the next copy 1002. Saving an older driver,
        // say 990, leaves the highest value as it is.
        ZLuaDeviceDriverDefinition::C_maxCustomDriverID = juce::jmax(ZLuaDeviceDriverDefinition::C_maxCustomDriverID, id);
        juce::String errors;
        if (!ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, errors))
            ZLogger::Zlog(ZLOG_ERROR, "Console->zsaveLuaDriver: " + errors);
    }
    if (auto* panel = dynamic_cast<ZBaseTitleBarPanel*>(luaDriverEditorPanel.get()))
        if (panel->titleBar != nullptr)
        {
            panel->titleBar->ZhideButton(1);
            panel->titleBar->resized();
        }
    zstep("lua driver saved");
    return true;
}

// Closes the editor and goes back to the network view. False means the editor stays open or that
// there was none.
bool Console::zcloseLuaDriverEditor()
{
    auto* driver = dynamic_cast<ZLuaDriverContainer*>(luaDriverContainer.get());
    if (driver == nullptr)
    {
        zshowWarning(zliteral(433));
        return false;
    }
    if (driver->modified)
    {
        // Answer 0 cancels, 1 saves first and goes on only if the save succeeded, and another
        // answer drops the changes.
        const int answer = ZMessageBox::ZshowYesNoCancelMessage(zliteral(435));
        if (answer == 0 || (answer == 1 && !zsaveLuaDriver()))
            return false;
    }
    if (auto* panel = dynamic_cast<ZBaseTitleBarPanel*>(luaDriverEditorPanel.get()))
        panels->ZstopListening(*panel);
    if (luaDriverEditorPanel != nullptr)
        removeChildComponent(luaDriverEditorPanel.get());
    // The panel before the driver it shows.
    luaDriverEditorPanel.reset();
    luaDriverContainer.reset();
    znetworkViewSelected();
    zstep("lua driver closed");
    return true;
}

void Console::zdanteViewSelected()
{
    zapplyView(1);
}

void Console::zprojectViewSelected()
{
    zapplyView(2);
}

//==============================================================================
// Projects.

bool Console::ZisProjectOnline() const
{
    // Without a project panel there is no online state, which counts as offline.
    return projectEditorPanel != nullptr && projectEditorPanel->onlineState;
}

// Replaces the project panel by a new one for projectContainer, which must not be null here. The
// old panel stops being listened to and leaves the console before the assignment deletes it.
void Console::zshowProjectPanel(const juce::String& title)
{
    if (projectEditorPanel != nullptr)
    {
        panels->ZstopListening(*projectEditorPanel);
        removeChildComponent(projectEditorPanel.get());
    }
    projectEditorPanel = std::make_unique<ZProjectEditorPanel>();
    panels->ZlistenTo(*projectEditorPanel);
    addAndMakeVisible(*projectEditorPanel);
    projectEditorPanel->ZsetPanelName(title);
    projectEditorPanel->titleBar->ZsetTitleText(title);
    // The project canvas: the panel owns it and deletes it before the project goes.
    projectEditorPanel->ZsetEditor(std::make_unique<ZProjectEditor>(projectContainer.get()));
    if (menuBarStatusLabel != nullptr)
    {
        const juce::String typeText = zprojectTypeText(projectContainer->projectType);
        if (typeText.isNotEmpty())
            menuBarStatusLabel->setText(typeText, juce::dontSendNotification);
    }
    if (componentSelectionPanel != nullptr && componentSelectionPanel->display != nullptr)
    {
        componentSelectionPanel->display->projectType = projectContainer->projectType;
        // Going through Z_TREE_NONE makes the next call a change of tree even if the system tree
        // was already selected, and projectType is set before it.
        componentSelectionPanel->display->ZsetSelectionTree(Z_TREE_NONE);
        componentSelectionPanel->display->ZsetSelectionTree(Z_TREE_SYSTEM);
    }
    // Uses the side panels' full widths even if they are collapsed now, because the callers open
    // both straight afterwards through zopenSidePanelsOnProject.
    projectEditorPanel->ZsetSizeAndPosition(componentSelectionPanelWidth, 0,
                                            getWidth() - componentSelectionPanelWidth - objectPropertyPanelWidth,
                                            getHeight());
}

void Console::zopenProject()
{
    // The open project is closed only once the chosen file has been read into a project.
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    juce::File chosen;
    if (!ZMessageBox::ZchooseFileToOpen(zliteral(0), settings.lastUsedFolder, "*.pjxml", chosen))
        return;
    // The folder is remembered as soon as a file is chosen, even if that file is then refused.
    settings.lastUsedFolder = chosen.getParentDirectory();
    zopenProject(chosen.getFullPathName());
}

// Opens the project at an absolute path. An empty or relative path or a missing file is ignored
// without a message. Success can be seen from projectContainer, as there is no return value.
void Console::zopenProject(const juce::String& path)
{
    // juce::File expects an absolute path, so this is tested before one is made.
    if (path.isEmpty() || !juce::File::isAbsolutePath(path))
        return;
    const juce::File file(path);
    if (!file.existsAsFile())
        return;
    // The reader asks and tells the user what it needs (conversion, password, refusals). The file
    // is read whole into a project of its own before the open one is closed: a file it refuses,
    // at any step, leaves the open project as it is.
    const auto checked = ZProjectFile::ZcheckProjectFile(file);
    if (checked == nullptr)
        return;
    std::unique_ptr<ZProjectContainer> opened = ZProjectFile::ZopenCheckedFile(file, *checked);
    if (opened == nullptr)
        return;
    // If the user cancels the close, the project just read is thrown away and the open one stays.
    if (projectContainer != nullptr && !zcloseProject())
        return;
    // Read before the move below empties opened. A project that the reader left modified gets
    // title-bar button 1 back after it has been hidden, as its content differs from the file.
    const bool renamed = opened->modified;
    projectContainer = std::move(opened);
    zshowProjectPanel(projectContainer->name);
    projectEditorPanel->titleBar->ZhideButton(1);
    projectEditorPanel->titleBar->resized();
    zopenSidePanelsOnProject();
    if (renamed)
        projectEditorPanel->titleBar->ZshowButton(1);
    zprojectViewSelected();
    ZSystemSetting::ZupdateRecentProjectList(file.getFullPathName());
    zstep("project opened");
}

// Hands the project's presets to the selection panel and opens both side panels. The panel gets a
// bare pointer to the preset list, which zcloseProject takes back before the project is deleted.
void Console::zopenSidePanelsOnProject()
{
    if (componentSelectionPanel != nullptr)
    {
        componentSelectionPanel->ZsetProjectPreset(projectContainer->presetList.get());
        componentSelectionPanel->zminimizePanel(false);
    }
    if (objectPropertyPanel != nullptr)
        objectPropertyPanel->zminimizePanel(false);
}

// Closes the open project, then creates one of type 1 directly; the user isn't asked for the type.
// The network view is what remains if the creation fails.
void Console::znewProject()
{
    if (projectContainer != nullptr && !zcloseProject())
        return;
    znetworkViewSelected();
    ZmodalDialogResultCallback(newProjectDialogID, 2);
}

// Makes an empty project of the given type and shows it. It doesn't ask about changes in an open
// project, so znewProject and zopenFirstView close that one first. If the object can't be created,
// nothing has been changed yet.
void Console::zcreateNewProject(int projectType)
{
    std::unique_ptr<ZProjectContainer> created(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (created == nullptr)
        return;
    if (projectEditorPanel != nullptr)
    {
        panels->ZstopListening(*projectEditorPanel);
        removeChildComponent(projectEditorPanel.get());
        projectEditorPanel.reset();
    }
    // Deletes the project held before, so its panel had to be taken down above.
    projectContainer = std::move(created);
    projectContainer->ZreGenerateProjectID();
    projectContainer->projectType = projectType;
    zshowNewProject();
    zstep("project created");
}

// Shows projectContainer as an unsaved project under a default title. Marking it modified makes
// zcloseProject ask before dropping it.
void Console::zshowNewProject()
{
    if (projectEditorPanel != nullptr)
    {
        panels->ZstopListening(*projectEditorPanel);
        removeChildComponent(projectEditorPanel.get());
        projectEditorPanel.reset();
    }
    zshowProjectPanel(zlabel(8));
    projectContainer->ZpropagateChildModifiedState(true);
    projectEditorPanel->titleBar->ZshowButton(1);
    projectEditorPanel->titleBar->resized();
    zopenSidePanelsOnProject();
    zprojectViewSelected();
}

// Saves to the project's own file, or asks for one through zsaveAsProject if it has none yet.
// False covers a missing project, a cancelled dialog and a failed write alike, and zcloseProject
// then keeps the project open.
bool Console::zsaveProject()
{
    if (projectContainer == nullptr)
    {
        zshowWarning(zliteral(4));
        return false;
    }
    if (projectContainer->projectFilePath.isEmpty())
        return zsaveAsProject();
    if (!projectContainer->ZsaveProjectXML(juce::File(projectContainer->projectFilePath)))
    {
        zshowSaveFailure();
        return false;
    }
    // Cleared only after the file is written, so closing after a failed save still asks about the
    // changes.
    projectContainer->ZpropagateChildModifiedState(false);
    if (projectEditorPanel != nullptr)
    {
        projectEditorPanel->titleBar->ZhideButton(1);
        projectEditorPanel->titleBar->resized();
    }
    return true;
}

// "Error Saving Project to File.", then where and why when the file could not be written.
void Console::zshowSaveFailure()
{
    const juce::String& why = projectContainer->saveFailure;
    zshowWarning(why.isEmpty() ? zliteral(6) : zliteral(6) + "\n\n" + why);
}

// Asks for a file and writes the project there under a name taken from that file. The chosen
// extension is added to rather than replaced, so a dot within a name survives.
bool Console::zsaveAsProject()
{
    if (projectContainer == nullptr)
    {
        zshowWarning(zliteral(4));
        return false;
    }
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    juce::File chosen;
    if (!ZMessageBox::ZchooseFileToSave(zliteral(5), settings.lastUsedFolder, "*.pjxml", chosen))
        return false;
    // The command line and the open dialog know project files by their extension.
    if (!chosen.hasFileExtension("pjxml"))
        chosen = chosen.withFileExtension(chosen.getFileExtension() + ".pjxml");
    settings.lastUsedFolder = chosen.getParentDirectory();
    // A chosen "Hall.v2" is written as "Hall.v2.pjxml" and names the project "Hall.v2". Name and
    // project ID are set before the write so that the file carries them.
    projectContainer->ZsetName(chosen.getFileNameWithoutExtension());
    projectContainer->ZreGenerateProjectID();
    if (!projectContainer->ZsaveProjectXML(chosen))
    {
        zshowSaveFailure();
        return false;
    }
    // Taken over only after a successful write; after a failed one, zsaveProject still goes to the
    // former file.
    projectContainer->projectFilePath = chosen.getFullPathName();
    projectContainer->ZpropagateChildModifiedState(false);
    if (projectEditorPanel != nullptr)
    {
        projectEditorPanel->ZsetPanelName(projectContainer->name);
        projectEditorPanel->titleBar->ZsetTitleText(projectContainer->name);
        projectEditorPanel->titleBar->ZhideButton(1);
        projectEditorPanel->titleBar->resized();
    }
    ZSystemSetting::ZupdateRecentProjectList(chosen.getFullPathName());
    return true;
}

// Closes the project and returns true once it is gone. The order is to settle unsaved changes, go
// offline, remove the panel, release the presets and then delete the project; a refusal in the
// first two steps keeps it open.
bool Console::zcloseProject()
{
    if (projectContainer == nullptr)
    {
        zshowWarning(zliteral(4));
        return false;
    }
    if (projectContainer->modified)
    {
        // Answer 0 cancels and 1 saves; another answer closes without saving. Answering 1 for a
        // project without a file and then cancelling the file dialog also keeps it open.
        const int answer = ZMessageBox::ZshowYesNoCancelMessage(zliteral(16));
        if (answer == 0)
            return false;
        if (answer == 1 && !zsaveProject())
            return false;
    }
    if (projectEditorPanel != nullptr)
    {
        // An online project goes offline first; it is never closed while online.
        if (projectEditorPanel->onlineState && !projectEditorPanel->zgoOnline(false, true))
            return false;
        // The state itself is tested again, so the close doesn't rest on the return value of
        // zgoOnline alone.
        if (projectEditorPanel->onlineState)
            return false;
        panels->ZstopListening(*projectEditorPanel);
        removeChildComponent(projectEditorPanel.get());
        projectEditorPanel.reset();
    }
    // The library lets go of the presets before they go.
    if (componentSelectionPanel != nullptr)
        componentSelectionPanel->ZsetProjectPreset(nullptr);
    projectContainer.reset();
    // Comes after the reset because zapplyView looks at projectContainer to decide whether to show
    // the project button and status label.
    znetworkViewSelected();
    zstep("project closed");
    return true;
}

// Returns whether the application may exit. An online project is refused with a warning rather
// than taken offline, unlike in zcloseProject. Otherwise the open project is closed, with the
// usual question about changes, and the shutdown notice covers the window.
bool Console::ZcheckAndPrepareToExitApplication()
{
    if (ZisProjectOnline())
    {
        zshowWarning(zliteral(167));
        return false;
    }
    if (projectContainer != nullptr && !zcloseProject())
        return false;
    // A second request (the Exit command's quit reaches the window's check too) keeps the
    // notice already shown rather than painting it again.
    if (exitingLabel != nullptr && exitingLabel->isVisible())
    {
        exitingLabel->setBounds(0, 0, getWidth(), getHeight());
        exitingLabel->toFront(false);
        return true;
    }
    exitingLabel = std::make_unique<juce::Label>("Shutdown", zliteral(21));
    // Alpha 0x99 is 153 of 255, or 60 percent, so the window stays dimly visible behind the
    // notice.
    exitingLabel->setColour(juce::Label::backgroundColourId, juce::Colours::black.withAlpha((juce::uint8) 0x99));
    exitingLabel->setColour(juce::Label::textColourId, juce::Colours::white);
    exitingLabel->setFont(juce::Font(ZLookAndFeel::C_fontSizeHuge));
    exitingLabel->setJustificationType(juce::Justification::centred);
    exitingLabel->setBounds(0, 0, getWidth(), getHeight());
    addAndMakeVisible(*exitingLabel);
    exitingLabel->toFront(false);
    return true;
}

//==============================================================================
// Dialog results.

void Console::ZmodalDialogResultCallback(int dialogID, int result)
{
    // Removed before the result is handled: if a handler opens another dialog and registers again,
    // that registration isn't undone afterwards.
    ZModalDialog::ZremoveDialogResultListener(this);
    switch (dialogID)
    {
    case modelSelectionDialogID:
    case varnelloPortDialogID:
    case tolmarBoardPortDialogID:
    case modelPortDialogID:
    case bootPortDialogID:
        zusbRecoveryDialogResult(dialogID, result);
        break;
    case newProjectDialogID:
        // Result 1 creates a project of type 0 and result 2 one of type 1. Other results, such as
        // a cancel, create nothing.
        if (result == 1 || result == 2)
            zcreateNewProject(result == 2 ? 1 : 0);
        break;
    case luaDriverLibraryDialogID: zluaDriverLibraryClosed(); break;
    default:
        break;
    }
}

// Carries out what the user chose in the driver library dialog. Edit, copy and new open the
// editor; otherwise the device tree is rebuilt and the network view shown. A dialog that no longer
// exists counts as cancelled.
void Console::zluaDriverLibraryClosed()
{
    const auto* library = ZConsoleLuaDriverBuilderDialog::C_Singleton.get();
    const int mode = library != nullptr ? library->actionCode : Z_DIALOG_SCREEN_CANCEL;
    if (mode == Z_DIALOG_SCREEN_EDIT || mode == Z_DIALOG_SCREEN_COPY || mode == Z_DIALOG_SCREEN_NEW)
    {
        // library can't be null here, since null gave the cancel code above. The dialog's code is
        // passed on unchanged, so it has to agree with the modes ZopenLuaDriverEditor accepts.
        if (!ZopenLuaDriverEditor(mode, library->driverID))
            ZLogger::Zlog(ZLOG_ERROR, "Console->ZmodalDialogResultCallback: Lua driver " +
                                          juce::String(library->driverID) + " could not be opened");
        return;
    }
    if (componentSelectionPanel != nullptr && componentSelectionPanel->display != nullptr)
        componentSelectionPanel->display->ZreConstructDeviceTree(true);
    znetworkViewSelected();
}

// Shows a fixed text followed by the given one; null adds nothing.
void Console::ZdisplayLuaDriverDialog(const juce::String* text)
{
    ZMessageBox::ZshowInfoMessage(zliteral(439) + (text != nullptr ? *text : juce::String()));
    zstep("lua driver notice");
}
