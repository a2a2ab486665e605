/*
 * Mirrors one routing container in four scroll windows and keeps them in step. The constructor
 * builds one editor per window over that same container. Adding or removing a device changes the
 * container and then asks just the overview to lay itself out; its report in turn makes the two
 * strips and the grid follow. Scrolling starts at the grid window and moves the strips. The raw
 * editor pointers point into windows that own the editors, so teardown has to empty the windows
 * before the container is freed.
 */
#include "app/panels/ZDanteConnectionViewPanel.h"

#include "app/dialogs/ZDanteDeviceSetupDialog.h"
#include "core/ZLogger.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/containers/ZDanteConnectionDetailContainer.h"
#include "model/devices/ZDanteConnectionDetailDevice.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_titleHeight = 25;

// Builds the editor's blocks and puts it into its scroll window, which owns it.
template <class Editor>
Editor* zshowIn(ZScrollWindow& window, std::unique_ptr<Editor> editor)
{
    // The blocks are built while the unique_ptr still owns the editor. After the release the
    // window deletes it, so the returned pointer holds only until the window's content is
    // replaced.
    editor->ZinstantiateContainerGUIComponent();
    auto* shown = editor.get();
    window.setViewedComponent(editor.release(), true);
    return shown;
}
} // namespace

ZDanteConnectionViewPanel::ZDanteConnectionViewPanel()
    : overviewTitle(ZLabelText::ZgetLabelText(ZLABEL_DANTE_DEVICES), ZGUIConstant::C_danteViewTitleBackgroundColour,
                    ZGUIConstant::C_danteViewTitleTextColour, 20.0f, 0),
      routing(std::make_unique<ZDanteConnectionDetailContainer>())
{
    addAndMakeVisible(overviewTitle);
    overview = zshowIn(overviewWindow, std::make_unique<ZDanteOverviewEditor>(routing.get()));
    overview->ZaddPanelListener(this);
    transmitters = zshowIn(transmitterWindow, std::make_unique<ZDanteHorTransmitterEditor>(routing.get()));
    receivers = zshowIn(receiverWindow, std::make_unique<ZDanteVerReceiverEditor>(routing.get()));
    grid = zshowIn(gridWindow, std::make_unique<ZDanteDetailConnectionEditor>(routing.get()));
    // The strips get no bars of their own: their position is set from the grid, and a bar would
    // let them drift away from it.
    transmitterWindow.setScrollBarsShown(false, false);
    receiverWindow.setScrollBarsShown(false, false);
    gridWindow.ZaddScrollWindowListener(this);
    for (auto* window : {&overviewWindow, &transmitterWindow, &receiverWindow, &gridWindow})
        addAndMakeVisible(window);
    // The hook is static, so it serves the class and not this one panel, and the destructor has to
    // clear it. The dialog instance may be null, and null is then returned.
    ZDVDanteOverviewGUIComponent::C_setupDialog = [](ZDanteConnectionDetailDevice* device) -> juce::Component*
    {
        auto* dialog = ZDanteDeviceSetupDialog::ZgetInstance();
        if (dialog != nullptr)
            dialog->ZsetupConnectionDetailDevice(device);
        return dialog;
    };
    // The devices found on the network join through ZaddDanteDevice; the registry's
    // announcements, the strip resizers and the interface choice are not yet shown by this panel.
    ZLogger::Zlog(ZLOG_WARNING, "ZDanteConnectionViewPanel: network announcements, strip resizers and the "
                                "interface choice are not shown yet. Skipped!");
}

ZDanteConnectionViewPanel::~ZDanteConnectionViewPanel()
{
    // Hook and listeners go first, so that no call reaches a panel that is half torn down.
    ZDVDanteOverviewGUIComponent::C_setupDialog = nullptr;
    gridWindow.ZremoveScrollWindowListener(this);
    if (overview != nullptr)
        overview->ZremovePanelListener(this);
    // The editors go before the container they mirror.
    for (auto* window : {&gridWindow, &receiverWindow, &transmitterWindow, &overviewWindow})
        window->setViewedComponent(nullptr, true);
    // The windows have just deleted these editors; cleared pointers turn a late layout call into a
    // no-op.
    overview = nullptr;
    transmitters = nullptr;
    receivers = nullptr;
    grid = nullptr;
    routing.reset();
}

ZDanteConnectionDetailDevice* ZDanteConnectionViewPanel::ZaddDanteDevice(ZPhysicalDevice* device)
{
    if (device == nullptr || routing == nullptr)
        return nullptr;
    // Keeps one block per physical device. A second add returns null, not the block already there.
    for (auto* shown : routing->ZgetRoutingDevices())
        if (shown->ZgetPhysicalDevice() == device)
            return nullptr;
    // Owned here until the routing container takes it.
    std::unique_ptr<ZBaseObject> created(
        ZBaseObject::ZcreateObject(ZDanteConnectionDetailDevice::C_objectID, routing.get(), device));
    auto* block = dynamic_cast<ZDanteConnectionDetailDevice*>(created.get());
    if (block == nullptr)
        return nullptr;
    block->guiObjectID = ZDanteConnectionDetailDevice::C_guiObjectID;
    block->ZsetNumOfDanteInputOutput(-1, device->ZgetDanteNumOfInput(), device->ZgetDanteNumOfOutput());
    block->ZsetName(device->ZgetDanteDeviceName());
    block->displayLabel = device->ZgetDanteDeviceName();
    // Read before the block joins, so the count is the next free order: with 0, 1 and 2 shown, the
    // new block gets 3.
    block->displayOrder = routing->ZgetRoutingDevices().size();
    // If the container refuses the block, created still owns it and frees it on return.
    if (!routing->ZaddChild(block))
        return nullptr;
    created.release();
    zlayoutViews();
    return block;
}

void ZDanteConnectionViewPanel::ZremoveDanteDevice(ZPhysicalDevice* device)
{
    if (routing == nullptr || device == nullptr)
        return;
    for (auto* shown : routing->ZgetRoutingDevices())
        if (shown->ZgetPhysicalDevice() == device)
        {
            routing->ZremoveChild(shown);
            break;
        }
    int order = 0;
    auto devices = routing->ZgetRoutingDevices();
    // Sorting by the old order before renumbering keeps the sequence and closes the gap: 0, 2, 3
    // become 0, 1, 2.
    std::stable_sort(devices.begin(), devices.end(),
                     [](const ZBaseObject* a, const ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    for (auto* shown : devices)
        shown->displayOrder = order++;
    zlayoutViews();
}

void ZDanteConnectionViewPanel::zlayoutViews()
{
    // The overview tells this panel, which lays out the strips and the grid.
    if (overview != nullptr)
        overview->ZguiComponentParentContainerRepaintRequestHandler();
}

void ZDanteConnectionViewPanel::ZdanteConnectionPanelComponentReorderedHandler()
{
    if (transmitters != nullptr)
        transmitters->ZguiComponentParentContainerRepaintRequestHandler();
    if (receivers != nullptr)
        receivers->ZguiComponentParentContainerRepaintRequestHandler();
    if (grid != nullptr)
        grid->ZguiComponentParentContainerRepaintRequestHandler();
}

void ZDanteConnectionViewPanel::ZscrollPositionChangedHandler(juce::Viewport* window, int x, int y)
{
    if (window != &gridWindow)
        return;
    // Each strip follows one axis: a grid scrolled to (40, 120) asks for (0, 120) in the receivers
    // and (40, 0) in the transmitters.
    receiverWindow.setViewPosition(0, y);
    transmitterWindow.setViewPosition(x, 0);
}

void ZDanteConnectionViewPanel::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_editorBackColour);
}

void ZDanteConnectionViewPanel::resized()
{
    overviewTitle.setBounds(0, 0, juce::jmin(C_overviewWidth, getWidth()), c_titleHeight);
    overviewWindow.setBounds(0, c_titleHeight, juce::jmin(C_overviewWidth, getWidth()),
                             juce::jmax(0, getHeight() - c_titleHeight));
    // The grid starts at (330 + 150, 150), so a panel of 1000 by 700 leaves it 520 by 550. A panel
    // narrower than 480 gives a width of 0, not a negative one.
    const int left = C_overviewWidth + 10;
    const int gridX = left + C_receiverWidth, gridY = C_transmitterHeight;
    const int gridWidth = juce::jmax(0, getWidth() - gridX), gridHeight = juce::jmax(0, getHeight() - gridY);
    transmitterWindow.setBounds(gridX, 0, gridWidth, C_transmitterHeight);
    receiverWindow.setBounds(left, gridY, C_receiverWidth, gridHeight);
    gridWindow.setBounds(gridX, gridY, gridWidth, gridHeight);
    // Each strip is pinned to its window across its scrolling direction and keeps its own length
    // along it.
    if (transmitters != nullptr)
        transmitters->ZsetContainerSize(transmitters->getWidth(), C_transmitterHeight);
    if (receivers != nullptr)
        receivers->ZsetContainerSize(C_receiverWidth, receivers->getHeight());
}
