#include "app/ZMainWindow.h"

#include "app/Console.h"

ZMainWindow::ZMainWindow()
    : juce::DocumentWindow("Zorvan Zadudedi", juce::Colour(0xffd3d3d3), juce::DocumentWindow::allButtons)
{
    setResizable(true, false);
    setResizeLimits(400, 300, 8192, 8192);
    setUsingNativeTitleBar(true);

    auto created = std::make_unique<Console>();
    created->commands.commandManager = &commandManager;
    commandManager.registerAllCommandsForTarget(&created->commands);
    if (auto* application = juce::JUCEApplication::getInstance())
        commandManager.registerAllCommandsForTarget(application);
    console = created.get();
    // The console answers every command whatever holds the keyboard focus (a menu opened while a
    // dialog's field or nothing had the focus would show every entry disabled otherwise).
    commandManager.setFirstCommandTarget(&console->commands);
    setContentOwned(created.release(), true); // the window owns its content
    setMenuBar(&console->commands);
    console->menuBarComponent = getMenuBarComponent();

    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr
                          ? juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea
                          : juce::Rectangle<int>(0, 0, 1280, 800);
    centreWithSize(area.getWidth(), area.getHeight());
    setFullScreen(false);
    setVisible(true);
    quitApproved = false;
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

ZMainWindow::~ZMainWindow()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    toMessageThread.Zrevoke();
    commandManager.setFirstCommandTarget(nullptr);
    // The console lays its labels out after the menu bar's titles: it forgets the bar first.
    if (console != nullptr)
        console->menuBarComponent = nullptr;
    setMenuBar(nullptr);
    clearContentComponent();
    console = nullptr;
}

void ZMainWindow::globalFocusChanged(juce::Component* focused)
{
    if (focused == nullptr || focused != juce::Component::getCurrentlyFocusedComponent())
        return;
    if (focused != this)
    {
        if (isParentOf(focused))
            lastFocused = focused;
        return;
    }
    auto* last = lastFocused.get();
    if (last != nullptr && isParentOf(last) && last->isShowing() && last->getWantsKeyboardFocus() &&
        !last->isCurrentlyBlockedByAnotherModalComponent())
        last->grabKeyboardFocus();
}

void ZMainWindow::closeButtonPressed()
{
    if (quitApproved || quitPending || console == nullptr)
        return;
    if (console->ZcheckAndPrepareToExitApplication())
    {
        quitPending = true;
        // The exiting notice reaches the screen before the teardown holds the message thread.
        if (auto* peer = getPeer())
            peer->performAnyPendingRepaintsNow();
        toMessageThread.Zpost([this] { zapproveQuit(); });
    }
}

void ZMainWindow::zapproveQuit()
{
    quitPending = false;
    quitApproved = true;
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}
