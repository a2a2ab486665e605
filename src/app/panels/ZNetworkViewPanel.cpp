#include "app/panels/ZNetworkViewPanel.h"

#include "core/ZOpenFiles.h"

#include "app/ZDeviceServices.h"
#include "app/panels/ZConsoleWanDeviceDialog.h"
#include "app/panels/ZControlPanel.h"
#include "core/ZOpenFiles.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZDeviceDefinitionFields.h"
#include "gui/editors/ZSchematicEditor.h"
#include "gui/foundation/ZTextOr.h"
#include "gui/panels/ZControlDisplay.h"
#include "model/containers/ZExpandableControlPanelContainer.h"
#include "model/devices/ZBaseDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "network/transport/ZSenderAdmission.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "texts/ZLiteral.h"

#include <tuple>

namespace
{
// The device definition a proxy of the maker's families caches, or none.
ZCardBasedDeviceDefinition* zdefinitionOf(ZDeviceProxy* proxy)
{
    return proxy != nullptr ? proxy->ZgetCachedDefinition() : nullptr;
}

constexpr ZorvanObjectID c_raruzoviruSchematicID = 130028;

juce::String znow()
{
    return juce::Time::getCurrentTime().formatted(ZUtility::C_timeFormat);
}

// A closed control panel with what it shows, destroyed panel first.
struct ZDoomedPanel
{
    std::unique_ptr<ZBaseObject> model;
    std::unique_ptr<ZBaseObject> page;
    std::unique_ptr<juce::Component> panel;
};

juce::Path zrefreshShape()
{
    juce::Path p;
    p.addCentredArc(15, 15, 10, 10, 0, 0.6f, juce::MathConstants<float>::twoPi - 0.2f, true);
    p.addTriangle(22, 3, 27, 11, 19, 11);
    return p;
}
} // namespace

ZNetworkViewPanel::ZNetworkViewPanel() : ZBaseTitleBarPanel(nullptr, Z_TITLE_BAR_NONE)
{
    createProjectButton.setButtonText(ZlabelOr(172, "Create New Project from Selected Device(s)"));
    createProjectButton.setTooltip(
        ZtooltipOr(5,
                   "Create a new project file based on the selected devices in this Network View. Click to select one "
                   "device, Ctrl+Click to select multiple devices. The hardware card configuration will automatically "
                   "populate to the new project file."));
    createProjectButton.setEnabled(false);
    removeOfflineButton.setButtonText(ZlabelOr(347, "Remove All Offline Devices"));
    removeOfflineButton.setTooltip(ZtooltipOr(6, "Removes currently offline devices from the Network View."));
    removeOfflineButton.setColour(juce::TextButton::buttonColourId, juce::Colours::pink);
    syncClockButton.setButtonText(ZlabelOr(764, "Sync Clock to All Devices"));
    syncClockButton.setTooltip(
        ZtooltipOr(42, "Synchronizes computer clock to all devices that support real time clocking."));
    searchRemoteButton.setButtonText(ZlabelOr(929, "Search for Remote Device"));
    searchRemoteButton.setTooltip(ZtooltipOr(218, "Search for device that is located at a different LAN segment."));
    juce::DrawablePath icon;
    icon.setPath(zrefreshShape());
    icon.setFill(juce::Colours::transparentBlack);
    icon.setStrokeFill(juce::Colours::darkgrey);
    icon.setStrokeType(juce::PathStrokeType(2.5f));
    refreshButton.setImages(&icon);
    refreshButton.setTooltip(ZtooltipOr(23, "Refresh Network View"));
    refreshButton.setButtonText(refreshButton.getTooltip()); // the name a screen reader gives
    if (ZConsoleWanDeviceDialog::C_Singleton == nullptr)
    {
        ZConsoleWanDeviceDialog::C_Singleton = std::make_unique<ZConsoleWanDeviceDialog>();
        ownsWanDialog = true;
    }
    for (juce::Button* button :
         std::initializer_list<juce::Button*>{&createProjectButton, &removeOfflineButton, &syncClockButton,
                                              &searchRemoteButton, &refreshButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }
    announcementsLabel.setColour(juce::Label::textColourId, juce::Colours::darkred);
    announcementsLabel.setMinimumHorizontalScale(0.5f);
    addChildComponent(announcementsLabel);
    unreachedLabel.setColour(juce::Label::textColourId, juce::Colours::darkred);
    unreachedLabel.setMinimumHorizontalScale(0.6f);
    addChildComponent(unreachedLabel);
    startTimer(1000);
}

void ZNetworkViewPanel::zshowUnreached()
{
    const int count = ZOpenFiles::ZcountRefusedDevices();
    if (count == 0)
    {
        if (unreachedLabel.isVisible())
        {
            unreachedLabel.setVisible(false);
            zlayOutStatusLines();
        }
        return;
    }
    const juce::String text = ZLiteral::ZgetLiteral(ZLITERAL_DEVICES_NOT_REACHED)
                                  .replace("%1", juce::String(count))
                                  .replace("%2", juce::String(ZOpenFiles::ZgetSoftLimit()));
    if (unreachedLabel.getText() != text)
    {
        unreachedLabel.setText(text, juce::dontSendNotification);
        unreachedLabel.setTooltip(text);
    }
    if (!unreachedLabel.isVisible())
    {
        unreachedLabel.setVisible(true);
        unreachedLabel.toFront(false);
        zlayOutStatusLines();
    }
}

void ZNetworkViewPanel::zlayOutStatusLines()
{
    const int width = juce::jmax(0, getWidth() - 472);
    const bool both = announcementsLabel.isVisible() && unreachedLabel.isVisible();
    announcementsLabel.setBounds(10, 2, both ? width / 2 : width, 30);
    unreachedLabel.setBounds(both ? 10 + width / 2 : 10, 2, both ? width - width / 2 : width, 30);
}

ZNetworkViewPanel::~ZNetworkViewPanel()
{
    stopTimer();
    if (display != nullptr)
        display->ZremoveDisplayListener(this);
    if (scrollWindow != nullptr)
        scrollWindow->setViewedComponent(nullptr, false);
    simpleControlPanels.clear();
    simpleControlPages.clear();
    simpleControlDevices.clear();
    dspControlPanels.clear();
    dspControlSchematics.clear();
    adoptedDisplay.reset();
    if (ownsWanDialog)
    {
        ZConsoleWanDeviceDialog::C_Singleton.reset();
    }
}

void ZNetworkViewPanel::ZaddNetworkViewPanelListener(ZNetworkViewPanelListener* listener)
{
    if (listener != nullptr)
        networkViewListeners.addIfNotAlreadyThere(listener);
}

void ZNetworkViewPanel::ZremoveNetworkViewPanelListener(ZNetworkViewPanelListener* listener)
{
    networkViewListeners.removeAllInstancesOf(listener);
}

void ZNetworkViewPanel::ZsetDisplay(ZNetworkViewDisplay* newDisplay)
{
    if (display != nullptr)
        display->ZremoveDisplayListener(this);
    display = newDisplay;
    if (display != nullptr && scrollWindow != nullptr)
    {
        display->ZaddDisplayListener(this);
        scrollWindow->setViewedComponent(display, false);
    }
}

void ZNetworkViewPanel::ZadoptDisplay(std::unique_ptr<ZNetworkViewDisplay> newDisplay)
{
    ZsetDisplay(newDisplay.get());
    adoptedDisplay = std::move(newDisplay);
}

void ZNetworkViewPanel::resized()
{
    ZBaseTitleBarPanel::resized();
    if (display != nullptr)
    {
        display->layoutWidth = getWidth();
        display->layoutHeight = getHeight();
        display->zlayoutChild();
    }
    const int w = getWidth();
    createProjectButton.setBounds(w - 462, 2, 130, 30);
    syncClockButton.setBounds(w - 332, 2, 100, 30);
    searchRemoteButton.setBounds(w - 232, 2, 100, 30);
    removeOfflineButton.setBounds(w - 132, 2, 100, 30);
    refreshButton.setBounds(w - 32, 2, 30, 30);
    zlayOutStatusLines();
    for (auto& entry : dspControlPanels)
        entry.second->ZupdateMaximumPanelSize();
}

void ZNetworkViewPanel::ZupdateAnnouncementsStatus()
{
    auto* admission = ZSenderAdmission::ZgetInstance();
    const bool dropping = admission != nullptr && admission->ZisDropping();
    if (dropping)
    {
        const juce::String text =
            ZLiteral::ZgetLiteral(ZLITERAL_ANNOUNCEMENTS_DROPPED) + juce::String(admission->ZgetDroppedCount());
        announcementsLabel.setText(text, juce::dontSendNotification);
        announcementsLabel.setTooltip(text);
    }
    if (announcementsLabel.isVisible() != dropping)
    {
        announcementsLabel.setVisible(dropping);
        zlayOutStatusLines();
    }
}

void ZNetworkViewPanel::ZupdateCreateButtonStateHandler(bool hasSelection)
{
    createProjectButton.setEnabled(hasSelection);
}

void ZNetworkViewPanel::buttonClicked(juce::Button* button)
{
    if (button == &createProjectButton)
        zcreateProject();
    else if (button == &removeOfflineButton)
        zremoveOfflineDevices();
    else if (button == &syncClockButton)
        zsyncClocks();
    else if (button == &searchRemoteButton)
        zsearchRemote();
    else if (button == &refreshButton && !ZSystemSetting::C_Singleton.noNetworkInterface)
        ZDeviceServices::ZaskForDevices();
}

// ---- buttons ----

void ZNetworkViewPanel::zcreateProject()
{
    if (display == nullptr || display->selection.isEmpty())
        return;
    juce::Array<juce::int64> deviceIDs;
    for (auto* tile : display->selection)
        deviceIDs.add((juce::int64) ZNetworkViewDisplay::ZgetTileDeviceID(tile));
    ZcallLastFirst(networkViewListeners,
                   [&deviceIDs](ZNetworkViewPanelListener& l) { l.ZcreateNewProjectHandler(deviceIDs); });
}

void ZNetworkViewPanel::zremoveOfflineDevices()
{
    if (display == nullptr)
        return;
    if (!ZMessageBox::ZshowYesCancelMessage(ZliteralOr(
            115, "This will remove all currently offline devices from the Network View.\n\nDo you wish to proceed?")))
        return;
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    for (auto* tile : display->ZgetTiles())
    {
        if (!display->ZgetTiles().contains(tile) || ZNetworkViewDisplay::ZisTileDeviceOnline(tile))
            continue;
        const auto name = tile->ZgetComponentName();
        if (manager == nullptr || !manager->ZremoveOfflinePhysicalDevice(ZNetworkViewDisplay::ZgetTileDeviceID(tile)))
            ZMessageBox::ZshowWarningMessage(ZliteralOr(30, "Error removing device : ") + name);
    }
}

void ZNetworkViewPanel::zsyncClocks()
{
    if (display == nullptr)
        return;
    if (!ZMessageBox::ZshowOkCancelMessage(ZliteralOr(259, "Update clock for device: ") +
                                           ZLabelText::ZgetLabelText(ZLABEL_ALL_DEVICES) + " -> " + znow() +
                                           ZliteralOr(36, "\nDo you want to proceed?")))
        return;
    for (auto* tile : display->ZgetTiles())
    {
        auto* device = tile->ZgetPhysicalDevice();
        auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
        if (proxy == nullptr || !proxy->ZisProxyOnline())
            continue;
        juce::String name;
        if (!proxy->ZclockDiffersFromComputer(name))
            continue;
        const auto question =
            ZliteralOr(397, "Detected Device Clock is different from computer system clock.\n\nTo set the device clock "
                            "we need to reboot the device after clock set.\n\nWe will update the time and reboot for "
                            "device : ") +
            name + " -> " + znow() +
            ZliteralOr(398, "\n\n--- WARNING --- Device audio will be interrupted during reboot.\n\nAre you sure you "
                            "want to proceed?");
        if (!ZMessageBox::ZshowOkCancelMessage(question))
            continue;
        clockResets.ZsetClockThenReset(ZNetworkViewDisplay::ZgetTileDeviceID(tile), *proxy);
    }
}

void ZNetworkViewPanel::zsearchRemote()
{
    auto* dialog = ZConsoleWanDeviceDialog::ZgetInstance();
    if (dialog == nullptr)
        return;
    if (ZConsoleWanDeviceDialog::C_wanScreen != nullptr)
        ZConsoleWanDeviceDialog::C_wanScreen->ZresetScreen();
    ZModalDialog::ZdisplayModalDialog(dialog, ZlabelOr(929, "Search for Remote Device"), true, false, 1);
}

// ---- live control panels ----

void ZNetworkViewPanel::ZopenDSPDeviceControlRequestHandler(ZBaseObject* object, int x, int y)
{
    auto* device = dynamic_cast<ZPhysicalDevice*>(object);
    if (device == nullptr)
        return;
    auto* proxy = device->ZgetDeviceProxy();
    auto* definition = zdefinitionOf(proxy);
    auto* fields = definition != nullptr ? definition->ZgetDeviceFields() : nullptr;
    auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    if (fields == nullptr || identity == nullptr)
        return;
    using Design = ZPhysicalDevice::ZControlDesign;
    const auto design = device->ZgetControlDesign();
    if (design == Design::none)
        return;
    if (design == Design::awDesign)
    {
        zopenAWDSPDeviceControl(*device, *definition, *fields, identity->deviceID, identity->deviceName, x, y);
        return;
    }
    const juce::MemoryBlock image = device->ZgetControlDesignBytes();
    const auto deviceID = identity->deviceID;
    if (dspControlPanels.count(deviceID) != 0 || image.getSize() == 0)
        return;
    std::unique_ptr<ZBaseObject> object130005(ZBaseObject::ZcreateObject(130005, nullptr, nullptr));
    auto* schematic = dynamic_cast<ZSchematicContainer*>(object130005.get());
    if (schematic == nullptr ||
        !schematic->ZloadContainerXMLFromDataBuffer((unsigned char*) image.getData(), (unsigned int) image.getSize()))
        return;
    // The device's own hardware: panel, channel counts, DSP type and cores, physical I/O.
    schematic->hwPanelName = fields->hwPanelName;
    schematic->ZsetSystemModuleChannelCounts(fields->maxHWChannel, definition->ZgetMaxHWMicPreChannel(),
                                             definition->ZgetMaxHWLogicOutChannel(), fields->maxSysChannel,
                                             fields->maxCPUChannel);
    schematic->ZsetDSPTypeAndCoreCount(fields->dspDeviceType, definition->ZgetNumOfDSPCore());
    if (fields->dspDeviceType == 0)
    {
        const bool deviceIO = design == Design::schematicWithDeviceIO;
        const std::tuple<ZorvanIOType, int, int> io[] = {{Z_IO_SYSTEM_AUDIO, fields->numIn, fields->numOut},
                                                         {Z_IO_NETWORK_AUDIO, fields->numNetIn, fields->numNetOut},
                                                         {Z_IO_SYSTEM_LOGIC, fields->numLogIn, fields->numLogOut}};
        for (const auto& [type, inputs, outputs] : io)
            if (deviceIO)
                schematic->ZsetAvailablePhysicalIO(type, device->ZgetNumIOPoints(type, Z_IO_INPUT),
                                                   device->ZgetNumIOPoints(type, Z_IO_OUTPUT));
            else
                schematic->ZsetAvailablePhysicalIO(type, inputs, outputs);
    }
    auto* panel = zcreateDSPDeviceControlPanel(identity->deviceName, deviceID, definition->name, fields->processorName,
                                               x, y, schematic);
    if (panel == nullptr)
        return;
    dspControlSchematics[deviceID] = std::move(object130005);
}

void ZNetworkViewPanel::zopenAWDSPDeviceControl(ZPhysicalDevice& device, const ZCardBasedDeviceDefinition& definition,
                                                const ZDeviceDefinitionFields& fields, juce::uint64 deviceID,
                                                const juce::String& name, int x, int y)
{
    // A fixed design opens the processor's CPU page; any other opens its stored design.
    if (fields.fixedArchitecture)
    {
        ZopenSimpleDSPDeviceControlRequestHandler(&device, x, y);
        return;
    }
    if (dspControlPanels.count(deviceID) != 0)
        return;
    const juce::MemoryBlock design = device.ZgetControlDesignBytes();
    if (design.getSize() == 0)
        return;
    std::unique_ptr<ZBaseObject> model(ZBaseObject::ZcreateObject(c_raruzoviruSchematicID, nullptr, nullptr));
    auto* schematic = dynamic_cast<ZSchematicContainer*>(model.get());
    if (schematic == nullptr)
        return;
    if (!schematic->ZloadContainerAWJsonFromDataBuffer((const unsigned char*) design.getData(),
                                                       (juce::uint32) design.getSize()))
        return;
    if (zcreateDSPDeviceControlPanel(name, deviceID, definition.name, fields.processorName, x, y, schematic) == nullptr)
        return;
    dspControlSchematics[deviceID] = std::move(model);
}

ZEditorPanel* ZNetworkViewPanel::zcreateDSPDeviceControlPanel(const juce::String& name, juce::uint64 deviceID,
                                                              const juce::String& modelName,
                                                              const juce::String& processorName, int x, int y,
                                                              ZBaseContainer* container)
{
    if (container == nullptr)
        return nullptr;
    auto editor = std::make_unique<ZSchematicEditor>(container);
    editor->ZobjectInitialize();
    editor->guiObjectID = 9999999;
    auto panel = std::make_unique<ZEditorPanel>(this, Z_TITLE_BAR_PLAIN);
    editor->titleBlock = false;
    editor->ZsetEditingDeviceModelName(modelName, processorName);
    editor->ZsetSupportDragAndDrop(false);
    panel->ZsetEditor(std::move(editor));
    addAndMakeVisible(*panel);
    panel->ZaddPanelListener(this);
    panel->ZsetPanelName(name);
    panel->ZsetSizeAndPosition(x, y, 500, 400);
    panel->ZsetContentZoomScale(0.7f);
    panel->ZsetPanelOperatingMode(Z_GUI_CONTROL_MODE, (juce::int64) deviceID, nullptr);
    panel->ZsynchronizePanel3rdPartyControlDataFromNetwork();
    auto* raw = panel.get();
    dspControlPanels[deviceID] = std::move(panel);
    return raw;
}

void ZNetworkViewPanel::ZopenSimpleDSPDeviceControlRequestHandler(ZBaseObject* object, int x, int y)
{
    // The wall-panel I/O box and the Raruzoviru processor: the control page of its CPU module.
    auto* physical = dynamic_cast<ZPhysicalDevice*>(object);
    auto* proxy = physical != nullptr && physical->ZopensCPUControlPage() ? physical->ZgetDeviceProxy() : nullptr;
    auto* definition = zdefinitionOf(proxy);
    auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    if (definition == nullptr || identity == nullptr)
        return;
    const auto deviceID = identity->deviceID;
    if (simpleControlPages.count(deviceID) != 0)
        return;
    std::unique_ptr<ZBaseObject> model(
        ZBaseObject::ZcreateObject((ZorvanObjectID) definition->definitionID, nullptr, nullptr));
    auto* device = dynamic_cast<ZBaseDevice*>(model.get());
    auto* cpu = device != nullptr ? device->ZprepareCPUControlPage() : nullptr;
    if (cpu == nullptr)
        return;
    std::unique_ptr<ZBaseObject> page;
    if (zcreateSimpleDSPDeviceControlPanel(identity->deviceName, deviceID, cpu, x, y, page) == nullptr)
        return;
    simpleControlPages[deviceID] = std::move(page);
    simpleControlDevices[deviceID] = std::move(model);
}

ZControlPanel* ZNetworkViewPanel::zcreateSimpleDSPDeviceControlPanel(const juce::String& name, juce::uint64 deviceID,
                                                                     ZCompilableComponent* module, int x, int y,
                                                                     std::unique_ptr<ZBaseObject>& page)
{
    page.reset(ZBaseObject::ZcreateObject(ZExpandableControlPanelContainer::C_objectID, nullptr, nullptr));
    auto* container = dynamic_cast<ZExpandableControlPanelContainer*>(page.get());
    if (container == nullptr || module == nullptr || module->definition == nullptr)
        return nullptr;
    container->guiObjectID = 9999999;
    if (!container->ZloadContainerXMLFromResource(
            ZExpandableControlPanelContainer::ZmodulePageResourceName(module->definition->name).toRawUTF8()))
        return nullptr;
    container->ZexpandMultiChannelControlElements(module->numInputGroups, module->auxCount, 0, 0, {}, {}, 0, 0,
                                                  {module});
    container->boundModule = module;
    auto panel = std::make_unique<ZControlPanel>(this);
    addAndMakeVisible(*panel);
    panel->ZsetOwnedDisplay(std::make_unique<ZControlDisplay>(container));
    panel->ZaddPanelListener(this);
    panel->ZsetPanelName(name);
    panel->ZsetSizeAndPosition(x, y, container->ZBaseContainer::width + 4, container->ZBaseContainer::height + 27);
    panel->ZsetContentZoomScale(1.0f);
    panel->ZsetPanelOperatingMode(Z_GUI_CONTROL_MODE, (juce::int64) deviceID, nullptr);
    auto* raw = panel.get();
    simpleControlPanels[deviceID] = std::move(panel);
    return raw;
}

void ZNetworkViewPanel::ZpanelCloseHandler(juce::Component* panel)
{
    for (auto it = dspControlPanels.begin(); it != dspControlPanels.end(); ++it)
        if (it->second.get() == panel)
        {
            const auto id = it->first;
            removeChildComponent(it->second.get());
            // Deleted after the close call returns (the panel is still on the stack), the panel
            // before the schematic it shows.
            auto doomed = std::make_unique<ZDoomedPanel>();
            doomed->model = std::move(dspControlSchematics[id]);
            doomed->panel = std::move(it->second);
            ZThreadRules::ZdeleteLater(std::move(doomed));
            dspControlPanels.erase(it);
            dspControlSchematics.erase(id);
            return;
        }
    for (auto it = simpleControlPanels.begin(); it != simpleControlPanels.end(); ++it)
        if (it->second.get() == panel)
        {
            const auto id = it->first;
            removeChildComponent(it->second.get());
            auto doomed = std::make_unique<ZDoomedPanel>();
            doomed->model = std::move(simpleControlDevices[id]);
            doomed->page = std::move(simpleControlPages[id]);
            doomed->panel = std::move(it->second);
            ZThreadRules::ZdeleteLater(std::move(doomed));
            simpleControlPanels.erase(it);
            simpleControlPages.erase(id);
            simpleControlDevices.erase(id);
            return;
        }
}
