/*
 * Shows Dante routing in four scroll windows over one routing container: an overview, a
 * transmitter strip on top, a receiver strip at the side and the grid between them. Registry and
 * device status notices lead to ZaddDanteDevice or a removal, which change the container, renumber
 * its blocks and ask pendingRefresh for a later refresh. Devices listened to are kept in heard, so
 * the destructor can leave them. Interface news from the Dante hub passes through toMessageThread
 * before it touches the combo box; a pick there goes to the hub's processing thread and its
 * outcome is posted back.
 */
#include "app/dante/ZDanteConnectionViewPanel.h"

#include "app/dante/ZDanteDeviceSetupDialog.h"
#include "core/ZLogger.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZPictureSource.h"
#include "model/dante/ZDanteConnectionDetailContainer.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "network/dante/ZDanteBase.h"
#include "objects/ZMessageBox.h"
#include "proxy/dante/ZDantePhysicalDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
// Builds the editor's blocks and puts it into its scroll window, which owns it.
template <class Editor>
Editor* zshowIn(ZScrollWindow& window, std::unique_ptr<Editor> editor)
{
    // The returned pointer is a plain view of the editor: it stays valid until the window's
    // content is replaced, which deletes the editor.
    editor->ZinstantiateContainerGUIComponent();
    auto* shown = editor.get();
    window.setViewedComponent(editor.release(), true);
    return shown;
}

void zgreyText(juce::Label& label, const juce::String& text, juce::Justification justification)
{
    label.setText(text, juce::dontSendNotification);
    label.setColour(juce::Label::textColourId, juce::Colours::grey);
    label.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    label.setJustificationType(justification);
    // Clicks fall through to what lies beneath. The overview hint, for one, spans y 2 to 32 and so
    // covers the top 2 pixels of the overview window, which starts at 30.
    label.setInterceptsMouseClicks(false, false);
}

void zarrow(juce::ImageButton& button, const char* resource)
{
    const auto image = ZPictureSource::ZresourceImage(resource);
    // One picture serves the three button states, told apart by opacity: 1.0 at rest, 0.8 under
    // the mouse, 0.6 pressed. The first argument keeps the button from taking the picture's size,
    // so the size is set on the next line.
    button.setImages(false, true, true, image, 1.0f, {}, image, 0.8f, {}, image, 0.6f, {});
    button.setSize(20, 20);
}

// A plain Dante device, or one of the maker's devices with its Dante companion.
bool zisDanteCapable(ZPhysicalDevice* device)
{
    // Null gives false, so the handlers can pass the result of a failed cast straight in.
    return device != nullptr &&
           (dynamic_cast<ZDantePhysicalDevice*>(device) != nullptr ||
            (device->ZgetNetworkAudio() != nullptr && device->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy() != nullptr));
}

bool zisPlainDante(ZPhysicalDevice* device)
{
    return dynamic_cast<ZDantePhysicalDevice*>(device) != nullptr;
}

// Gives 0 for a null device or one without a proxy; callers must read 0 as "no ID", not as an ID
// to compare.
juce::uint64 zdeviceID(ZPhysicalDevice* device)
{
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    return proxy != nullptr ? proxy->ZgetDeviceID() : 0;
}

const juce::String c_switchPrefix = "ZDanteConmonProcessor::ZsetConmonManagerInterface: ";
} // namespace

ZDanteConnectionViewPanel::ZDanteConnectionViewPanel()
    : overviewTitle(ZLabelText::ZgetLabelText(180), ZGUIConstant::C_danteViewTitleBackgroundColour,
                    ZGUIConstant::C_danteViewTitleTextColour, 20.0f, 1),
      transmitterHeading(ZLabelText::ZgetLabelText(181), ZGUIConstant::C_danteViewTransmitLabelBackgroundColour,
                         ZGUIConstant::C_danteViewTransmitLabelTextColour, 20.0f, 0),
      receiverHeading(ZLabelText::ZgetLabelText(182), ZGUIConstant::C_danteViewReceiveLabelBackgroundColour,
                      ZGUIConstant::C_danteViewReceiveLabelTextColour, 20.0f, 1),
      routing(std::make_unique<ZDanteConnectionDetailContainer>())
{
    overview = zshowIn(overviewWindow, std::make_unique<ZDanteOverviewEditor>(routing.get()));
    overview->ZaddPanelListener(this);
    overviewWindow.ZaddScrollWindowListener(this);
    addAndMakeVisible(overviewWindow);

    addAndMakeVisible(transmitterHeading);
    transmitters = zshowIn(transmitterWindow, std::make_unique<ZDanteHorTransmitterEditor>(routing.get()));
    // The strips have no scroll bars of their own because they follow the grid's position, see
    // ZscrollPositionChangedHandler.
    transmitterWindow.setScrollBarsShown(false, false);
    transmitterWindow.ZaddScrollWindowListener(this);
    addAndMakeVisible(receiverHeading);
    receivers = zshowIn(receiverWindow, std::make_unique<ZDanteVerReceiverEditor>(routing.get()));
    receiverWindow.setScrollBarsShown(false, false);
    receiverWindow.ZaddScrollWindowListener(this);
    grid = zshowIn(gridWindow, std::make_unique<ZDanteDetailConnectionEditor>(routing.get()));
    gridWindow.ZaddScrollWindowListener(this);
    for (auto* window : {&transmitterWindow, &receiverWindow, &gridWindow})
        addAndMakeVisible(window);

    // The strips' inner edges: the receivers' right edge, the transmitters' lower edge.
    receiverLimits.setSizeLimits(50, 10, 600, 8192);
    // Dragging the border resizes the receiver window itself, between 50 and 600 pixels wide. The
    // window's size notice then reaches ZscrollWindowResizedHandler, which stores the new width
    // and lays the panel out again. The transmitter border below works the same way for the
    // height.
    receiverBorder = std::make_unique<juce::ResizableBorderComponent>(&receiverWindow, &receiverLimits);
    receiverBorder->setBorderThickness(juce::BorderSize<int>(0, 0, 0, 3));
    addAndMakeVisible(*receiverBorder);
    transmitterLimits.setSizeLimits(10, 50, 8192, 600);
    transmitterBorder = std::make_unique<juce::ResizableBorderComponent>(&transmitterWindow, &transmitterLimits);
    transmitterBorder->setBorderThickness(juce::BorderSize<int>(0, 0, 3, 0));
    addAndMakeVisible(*transmitterBorder);

    const auto none = ZLabelText::ZgetLabelText(189);
    zgreyText(overviewHint, none, juce::Justification::centredLeft);
    zgreyText(gridHint, none, juce::Justification::centred);
    addAndMakeVisible(overviewHint);
    addAndMakeVisible(gridHint);

    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
    {
        registry->ZaddDeviceListener(this);
        registry->ZaddDeviceRemovalListener(this);
    }

    zarrow(minimiseButton, "LeftArrowIcon_png");
    zarrow(resumeButton, "RightArrowIcon_png");
    minimiseButton.addListener(this);
    resumeButton.addListener(this);
    addAndMakeVisible(minimiseButton);
    // Added hidden, like the overview title after it: both belong to the minimised state and are
    // shown by zsetMinimised.
    addChildComponent(resumeButton);
    addChildComponent(overviewTitle);

    addAndMakeVisible(interfaceBox);
    interfaceBox.addListener(this);
    zgreyText(interfaceLabel, ZLiteral::ZgetLiteral(420), juce::Justification::centredRight);
    addAndMakeVisible(interfaceLabel);

    // The hook is shared by the overview's blocks, not held per panel. The function captures
    // nothing, so it does not depend on this panel, and it returns null when there is no dialog
    // instance; the destructor sets the hook back to null.
    ZDVDanteOverviewGUIComponent::C_setupDialog = [](ZDanteConnectionDetailDevice* device) -> juce::Component*
    {
        auto* dialog = ZDanteDeviceSetupDialog::ZgetInstance();
        if (dialog != nullptr)
            dialog->ZsetupConnectionDetailDevice(device);
        return dialog;
    };
    // The Dante hub may come after the panel (it starts with the network): looked for until then.
    zattachDanteHub();
    // Twice a second the hub is looked up again, and this goes on until the destructor stops the
    // timer, so a hub that appears late is still joined.
    startTimer(500);
}

ZDanteConnectionViewPanel::~ZDanteConnectionViewPanel()
{
    // Cancelled before anything is taken apart, so that no refresh runs over editors or a
    // container already gone.
    pendingRefresh.Zcancel();
    stopTimer();
    // The hub is left before Zrevoke: in the other order a notice arriving in between could still
    // post work for a panel being destroyed.
    if (auto* hub = ZDanteBase::ZgetInstance())
        hub->ZremoveDanteCMMNetworkListener(this);
    toMessageThread.Zrevoke();
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
    {
        registry->ZremoveDeviceListener(this);
        registry->ZremoveDeviceRemovalListener(this);
    }
    // Works through bare device pointers, which is why a device must leave heard before it dies;
    // ZdeviceDestroyedHandler sees to that for devices that go without a removal notice.
    for (auto* device : heard)
    {
        device->ZremoveStatusListener(this);
        if (auto* dante = device->ZgetNetworkAudio())
            dante->ZremoveDanteStatusListener(this);
    }
    heard.clear();
    ZDVDanteOverviewGUIComponent::C_setupDialog = nullptr;
    // The scroll listeners go before the editors, since a size or scroll notice sent while the
    // windows are emptied would otherwise run the layout during the teardown.
    for (auto* window : {&overviewWindow, &transmitterWindow, &receiverWindow, &gridWindow})
        window->ZremoveScrollWindowListener(this);
    if (overview != nullptr)
        overview->ZremovePanelListener(this);
    // The editors go before the container they mirror.
    for (auto* window : {&gridWindow, &receiverWindow, &transmitterWindow, &overviewWindow})
        window->setViewedComponent(nullptr, true);
    // The windows have just deleted these editors, so the pointers would dangle; the handlers test
    // them for null.
    overview = nullptr;
    transmitters = nullptr;
    receivers = nullptr;
    grid = nullptr;
    routing.reset();
}

void ZDanteConnectionViewPanel::timerCallback()
{
    zattachDanteHub();
}

void ZDanteConnectionViewPanel::zattachDanteHub()
{
    // The hub keeps a listener once.
    if (auto* hub = ZDanteBase::ZgetInstance())
        hub->ZaddDanteCMMNetworkListener(this);
}

// ---- devices ----

ZDanteConnectionDetailDevice* ZDanteConnectionViewPanel::zshownFor(ZPhysicalDevice* device) const
{
    if (device == nullptr || routing == nullptr)
        return nullptr;
    // A device matches by pointer or by equal ID, so a second object for the same device counts as
    // already shown. The test for 0 matters: without it, two devices lacking a proxy would both
    // give 0 and be taken for one.
    const auto id = zdeviceID(device);
    for (auto* shown : routing->ZgetRoutingDevices())
        if (shown->ZgetPhysicalDevice() == device || (id != 0 && zdeviceID(shown->ZgetPhysicalDevice()) == id))
            return shown;
    return nullptr;
}

// Returns the new block, or null when nothing was added: no device, a device already shown, an
// object of the wrong kind, or a container that refuses it. A repeated notice for one device
// therefore leaves the routing as it is.
ZDanteConnectionDetailDevice* ZDanteConnectionViewPanel::ZaddDanteDevice(ZPhysicalDevice* device)
{
    if (device == nullptr || routing == nullptr || zshownFor(device) != nullptr)
        return nullptr;
    // Owned here until the routing container takes it.
    std::unique_ptr<ZBaseObject> created(
        ZBaseObject::ZcreateObject(ZDanteConnectionDetailDevice::C_objectID, routing.get(), device));
    auto* block = dynamic_cast<ZDanteConnectionDetailDevice*>(created.get());
    if (block == nullptr)
        return nullptr;
    block->guiObjectID = ZDanteConnectionDetailDevice::C_guiObjectID;
    ZNetworkAudioFacet* dante = device->ZgetNetworkAudio();
    // A device without a network audio side still gets a block, with no inputs, no outputs and an
    // empty name.
    block->ZsetNumOfDanteInputOutput(-1, dante != nullptr ? dante->ZgetDanteNumOfInput() : 0,
                                     dante != nullptr ? dante->ZgetDanteNumOfOutput() : 0);
    const auto danteName = dante != nullptr ? dante->ZgetDanteDeviceName() : juce::String();
    block->ZsetName(danteName);
    // A plain Dante device shows its Dante name alone. Another device shows two lines: one named A
    // with the Dante name B reads "A" above "(B)".
    block->displayLabel = zisPlainDante(device) ? danteName : device->name + "\n(" + danteName + ")";
    // Taken before the block is added, so it is the count of the others and puts the newcomer
    // last: with three blocks numbered 0 to 2 it gets 3.
    block->displayOrder = routing->ZgetRoutingDevices().size();
    if (!routing->ZaddChild(std::move(created)))
        return nullptr;
    overviewHint.setText(ZLabelText::ZgetLabelText(177), juce::dontSendNotification);
    gridHint.setText(ZLabelText::ZgetLabelText(184), juce::dontSendNotification);
    zrenumberAndRefresh();
    return block;
}

// Takes away the block but keeps the device in heard with its listeners, so that a later online
// notice can bring the block back. ZdeviceRemovedHandler is the one that also lets go of the
// device.
void ZDanteConnectionViewPanel::ZremoveDanteDevice(ZPhysicalDevice* device)
{
    if (auto* shown = zshownFor(device))
    {
        routing->ZremoveChild(shown);
        zrenumberAndRefresh();
    }
}

// Closes the gaps a removal leaves while keeping the order: blocks numbered 0, 1 and 3 become 0, 1
// and 2. The sort works on a copy of the list, and only the displayOrder numbers are written to
// the blocks. The refresh is left to pendingRefresh, which ZlayOutNow can flush.
void ZDanteConnectionViewPanel::zrenumberAndRefresh()
{
    auto devices = routing->ZgetRoutingDevices();
    std::stable_sort(devices.begin(), devices.end(),
                     [](const ZBaseObject* a, const ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    int order = 0;
    for (auto* shown : devices)
        shown->displayOrder = order++;
    pendingRefresh.Zlater();
}

void ZDanteConnectionViewPanel::ZlayOutNow()
{
    pendingRefresh.Zflush();
}

void ZDanteConnectionViewPanel::zlisten(ZPhysicalDevice* device, bool danteStatus)
{
    heard.addIfNotAlreadyThere(device);
    // Every device heard is watched for its destruction.
    device->ZaddStatusListener(this);
    if (danteStatus)
        if (auto* dante = device->ZgetNetworkAudio())
            dante->ZaddDanteStatusListener(this);
}

// Uses the device and its network audio side, so it must run while the device still exists.
void ZDanteConnectionViewPanel::zforget(ZPhysicalDevice* device)
{
    device->ZremoveStatusListener(this);
    if (auto* dante = device->ZgetNetworkAudio())
        dante->ZremoveDanteStatusListener(this);
    heard.removeAllInstancesOf(device);
}

// An offline device gets no block but is listened to all the same, as its online notice is what
// shows it later. For a device that is not plain Dante, the Dante status is listened to only once
// it is online; the online handlers call this method again and so add that listener then.
void ZDanteConnectionViewPanel::ZdeviceAddedHandler(ZComponent* device)
{
    auto* physical = dynamic_cast<ZPhysicalDevice*>(device);
    if (!zisDanteCapable(physical))
        return;
    const bool online = physical->ZisDeviceOnline();
    if (online)
        ZaddDanteDevice(physical);
    zlisten(physical, zisPlainDante(physical) || online);
}

void ZDanteConnectionViewPanel::ZdeviceDanteAddedHandler(ZComponent* device)
{
    auto* physical = dynamic_cast<ZPhysicalDevice*>(device);
    // Meant for a device that gains its Dante side after it was added. It is shown without asking
    // whether it is online, and a plain Dante device is left to ZdeviceAddedHandler.
    if (physical == nullptr || zisPlainDante(physical))
        return;
    ZaddDanteDevice(physical);
    zlisten(physical, false);
}

void ZDanteConnectionViewPanel::ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online)
{
    auto* physical = dynamic_cast<ZPhysicalDevice*>(device);
    // A plain Dante device follows its Dante side's notice.
    if (!zisDanteCapable(physical) || zisPlainDante(physical))
        return;
    // Going online while already shown changes nothing. Otherwise the whole add path runs again,
    // which also brings the listeners up to date.
    if (online && zshownFor(physical) == nullptr)
        ZdeviceAddedHandler(device);
    else if (!online)
        ZremoveDanteDevice(physical);
}

// Unlike the handler above, this one also acts for plain Dante devices, whose blocks come and go
// with this notice.
void ZDanteConnectionViewPanel::ZdeviceDanteDeviceOnlineStatusChangedHandler(ZComponent* device, bool online)
{
    auto* physical = dynamic_cast<ZPhysicalDevice*>(device);
    if (!zisDanteCapable(physical))
        return;
    if (online && zshownFor(physical) == nullptr)
        ZdeviceAddedHandler(device);
    else if (!online)
        ZremoveDanteDevice(physical);
}

void ZDanteConnectionViewPanel::ZdeviceRemovedHandler(ZComponent* device)
{
    auto* physical = dynamic_cast<ZPhysicalDevice*>(device);
    if (physical == nullptr)
        return;
    // The child is removed directly, not through ZremoveDanteDevice, because the renumbering at
    // the end of this method covers it.
    if (auto* shown = zshownFor(physical))
        routing->ZremoveChild(shown);
    zforget(physical);
    // With the last block gone, both hints return to the text the constructor gave them.
    if (routing->ZgetRoutingDevices().isEmpty())
    {
        overviewHint.setText(ZLabelText::ZgetLabelText(189), juce::dontSendNotification);
        gridHint.setText(ZLabelText::ZgetLabelText(189), juce::dontSendNotification);
    }
    zrenumberAndRefresh();
}

void ZDanteConnectionViewPanel::ZdeviceDestroyedHandler(ZComponent* device)
{
    // A device deleted without a removal notice (the registry closing) is let go of too.
    if (auto* physical = dynamic_cast<ZPhysicalDevice*>(device); physical != nullptr && heard.contains(physical))
        ZdeviceRemovedHandler(device);
}

void ZDanteConnectionViewPanel::ZdanteConnectionPanelComponentReorderedHandler()
{
    // These three editors draw the same blocks as the overview, so a new order there must be
    // redrawn here too.
    if (transmitters != nullptr)
        transmitters->ZguiComponentParentContainerRepaintRequestHandler();
    if (receivers != nullptr)
        receivers->ZguiComponentParentContainerRepaintRequestHandler();
    if (grid != nullptr)
        grid->ZguiComponentParentContainerRepaintRequestHandler();
}

// ---- scrolling and sizes ----

void ZDanteConnectionViewPanel::ZscrollWindowResizedHandler(juce::Viewport* window)
{
    // Set when a stored size really differs. This ends the loop between the two methods: resized()
    // sets the window bounds, which calls back here, but the size then equals the stored one and
    // no further layout is started.
    bool changed = false;
    // While minimised, the overview window is 20 pixels wide and that width must not be stored. An
    // overview of 300 thus keeps 300 in overviewWidth and gets it back on resume.
    if (window == &overviewWindow && !minimised)
    {
        changed = overviewWidth != window->getWidth();
        overviewWidth = window->getWidth();
    }
    else if (window == &receiverWindow)
    {
        changed = receiverWidth != window->getWidth();
        receiverWidth = window->getWidth();
        if (receivers != nullptr)
            receivers->ZsetContainerSize(receiverWidth, receivers->getHeight());
    }
    else if (window == &transmitterWindow)
    {
        changed = transmitterHeight != window->getHeight();
        transmitterHeight = window->getHeight();
        if (transmitters != nullptr)
            transmitters->ZsetContainerSize(transmitters->getWidth(), transmitterHeight);
    }
    if (changed)
        resized();
}

void ZDanteConnectionViewPanel::ZscrollPositionChangedHandler(juce::Viewport* window, int x, int y)
{
    // Only the grid leads. With the grid at (120, 40) the receivers move to (0, 40) and the
    // transmitters to (120, 0); the notices those moves cause end at this test.
    if (window != &gridWindow)
        return;
    receiverWindow.setViewPosition(0, y);
    transmitterWindow.setViewPosition(x, 0);
}

void ZDanteConnectionViewPanel::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_editorBackColour);
    g.setColour(juce::Colours::grey);
    g.strokePath(separators, juce::PathStrokeType(2.0f));
}

void ZDanteConnectionViewPanel::resized()
{
    // Example with W 1000, H 600, O 200, T 100 and R 150: the grid is 1000 - 350 - 15 = 635 wide
    // and 600 - 100 - 35 = 465 high. It starts at (365, 135) and so ends exactly at the panel's
    // right and lower edges.
    const int W = getWidth(), H = getHeight();
    const int O = minimised ? 20 : overviewWidth, T = transmitterHeight, R = receiverWidth;
    // The overview and the grid end at the panel's lower edge, so the grid's scroll bar shows.
    overviewHeight = H - 30;
    gridWidth = W - (R + O) - 15;
    gridHeight = H - T - 35;
    // In a small panel the differences turn negative: W 300 with O 200 and R 150 gives -65. The
    // bounds below use the clamped values.
    const int MW = juce::jmax(0, gridWidth), MH = juce::jmax(0, gridHeight);

    // Four lines: the overview's right edge over the full height, the line under the top bar, and
    // two that close the corner between the strips. That corner is the rectangle gridHint fills, R
    // + 15 wide and T + 15 high from (O, 20).
    separators.clear();
    separators.startNewSubPath((float) O, 0.0f);
    separators.lineTo((float) O, (float) H);
    separators.startNewSubPath((float) O, 20.0f);
    separators.lineTo((float) W, 20.0f);
    separators.startNewSubPath((float) O, (float) (T + 35));
    separators.lineTo((float) (O + 15 + R), (float) (T + 35));
    separators.startNewSubPath((float) (O + 15 + R), 20.0f);
    separators.lineTo((float) (O + 15 + R), (float) (T + 35));

    overviewWindow.setBounds(0, 30, O, juce::jmax(0, overviewHeight));
    transmitterHeading.setBounds(O + R + 15, 20, MW, 15);
    transmitterWindow.setBounds(O + R + 15, 35, MW, T);
    // The borders lie over their whole windows but react to the mouse only on their 3-pixel edge.
    // They must be given the window's new bounds here, or the edge to drag would stay behind.
    transmitterBorder->setBounds(transmitterWindow.getBounds());
    if (transmitters != nullptr)
        transmitters->ZsetContainerSize(transmitters->getWidth(), T);
    // Turned a quarter about its top-left corner: shown over (O, T + 35, 15, MH).
    receiverHeading.setBounds(O, T + 35, MH, 15);
    receiverWindow.setBounds(O + 15, T + 35, R, MH);
    receiverBorder->setBounds(receiverWindow.getBounds());
    if (receivers != nullptr)
        receivers->ZsetContainerSize(R, receivers->getHeight());
    gridWindow.setBounds(O + R + 15, T + 35, MW, MH);
    gridHint.setBounds(O, 20, R + 15, T + 15);
    // Sits at the right end of the overview's 20-pixel top bar and so moves with the overview's
    // width, while the resume button stays at the left edge.
    minimiseButton.setBounds(O - 20, 0, 20, 20);
    resumeButton.setBounds(0, 0, 20, 20);
    overviewHint.setBounds(10, 2, juce::jmax(0, O - 10), 30);
    interfaceBox.setBounds(W - 153, 0, 150, 18);
    // Starts at the grid's left edge and ends at W - 160, which leaves 7 pixels before the box at
    // W - 153.
    interfaceLabel.setBounds(W - MW, 0, juce::jmax(0, MW - 160), 20);
    // Shown over (0, 20, 20, H).
    overviewTitle.setBounds(0, 20, juce::jmax(0, H), 20);
    repaint();
}

// ---- minimise and resume ----

void ZDanteConnectionViewPanel::buttonClicked(juce::Button* button)
{
    if (button == &minimiseButton && !minimised)
        zsetMinimised(true);
    else if (button == &resumeButton && minimised)
        zsetMinimised(false);
}

void ZDanteConnectionViewPanel::zsetMinimised(bool minimise)
{
    // Must be set before resized() runs, since the layout chooses the overview's width by it.
    minimised = minimise;
    minimiseButton.setVisible(!minimise);
    resumeButton.setVisible(minimise);
    overviewTitle.setVisible(minimise);
    overviewHint.setVisible(!minimise);
    resized();
}

// ---- the interface Dante searches on ----

void ZDanteConnectionViewPanel::ZdanteCMMAvailableNetworkInterfaceUpdated(juce::StringArray& names)
{
    // The names are captured as a copy, because the caller's list may be gone by the time the
    // message runs.
    toMessageThread.Zpost(
        [this, names]
        {
            // Cleared without a notification, so that a new list does not reach comboBoxChanged
            // and ask the user to confirm a switch.
            interfaceBox.clear(juce::dontSendNotification);
            for (int i = 0; i < names.size(); ++i)
                interfaceBox.addItem(names[i], i + 1);
        });
}

void ZDanteConnectionViewPanel::ZdanteCMMCurrentPrimaryInterfaceUpdated(juce::String& name)
{
    // Looks the name up among the items present when the message runs, so the list has to be
    // filled first. A name not found leaves the selection unchanged, and a match is selected
    // silently, without the question a user's pick brings up.
    toMessageThread.Zpost(
        [this, name]
        {
            for (int i = 0; i < interfaceBox.getNumItems(); ++i)
                if (interfaceBox.getItemText(i) == name)
                {
                    interfaceBox.setSelectedItemIndex(i, juce::dontSendNotification);
                    return;
                }
        });
}

void ZDanteConnectionViewPanel::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &interfaceBox)
        return;
    // Index and text are read before the question is shown, so the switch uses the entry the user
    // was asked about even if the list is refilled meanwhile.
    const int index = interfaceBox.getSelectedItemIndex();
    const auto text = interfaceBox.getText();
    if (text.isEmpty())
        return;
    ZPrompt question = ZMessageBox::ZmakePrompt(
        ZPromptKind::yesNo, ZLiteral::ZgetLiteral(421) + text + ZLiteral::ZgetLiteral(422));
    question.title = ZLabelText::ZgetLabelText(85);
    question.buttons = {ZLabelText::ZgetLabelText(81), ZLabelText::ZgetLabelText(82)};
    auto* prompter = ZMessageBox::ZgetPrompter();
    // Button 0 is the first entry of question.buttons. Without a prompter nobody can agree, so
    // nothing is switched.
    if (prompter == nullptr || prompter->Zprompt(question).button != 0)
        return;
    // The switch runs on the Dante thread; its outcome comes back here.
    auto* hub = ZDanteBase::ZgetInstance();
    // The panel may be closed while the switch runs. The pointer is then null when the outcome
    // comes back, and the outcome is dropped.
    juce::Component::SafePointer<ZDanteConnectionViewPanel> safe(this);
    const bool posted = hub != nullptr && hub->ZpostToProcessingThread(
                                              [hub, index, safe]
                                              {
                                                  auto& conmon = hub->ZgetConmonProcessor();
                                                  // Asked before the switch, as the text describes the
                                                  // state the switch is about to meet. The switch is
                                                  // called whatever the answer is, and an empty text
                                                  // counts as success in zshowSwitchOutcome.
                                                  const auto problem = conmon.ZinterfaceSwitchProblem(index);
                                                  conmon.ZsetConmonManagerInterface(index);
                                                  ZThreadRules::ZpostToMessageThread(
                                                      [safe, problem]
                                                      {
                                                          if (auto* panel = safe.getComponent())
                                                              panel->zshowSwitchOutcome(problem);
                                                      });
                                              });
    // Reached when there is no hub or its thread did not take the job. No outcome will be posted
    // in that case, so the failure is shown at once.
    if (!posted)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_switchPrefix + "cmm not initialize yet. Aborted!");
        zshowSwitchOutcome("cmm not initialize yet.");
    }
}

// Called on the message thread from both ends, with the posted result or directly after a failed
// post. An empty problem selects the success text; any other is appended to the failure text.
// Without a prompter the message goes to the log.
void ZDanteConnectionViewPanel::zshowSwitchOutcome(const juce::String& problem)
{
    ZPrompt box = ZMessageBox::ZmakePrompt(
        ZPromptKind::info, problem.isEmpty() ? ZLiteral::ZgetLiteral(423) : C_switchFailedText + problem);
    box.title = ZLabelText::ZgetLabelText(83);
    box.buttons = {ZLabelText::ZgetLabelText(79)};
    if (auto* prompter = ZMessageBox::ZgetPrompter())
        prompter->Zprompt(box);
    else
        ZLogger::Zlog(ZLOG_INFO, box.text);
}
