// A design taken online with a loopback Tolmar processor, as a user does it in the running
// console: the device's tile appears, the design device is mapped from its block's popup, the
// go-online dialog lists it, Ok pushes the design into the processor and the title bars turn
// online; the tile opens the processor's live schematic once, and going back with "Save" takes
// the processor's values into the project. Cancel, a failed check and a failed push each return
// the project to design mode with the box the user is owed.
#include "ZConsoleTestSupport.h"
#include "ZScopedSetting.h"
#include "ZTolmarTestPeer.h"

#include "app/dialogs/ZConsoleGoOnlineDialog.h"
#include "app/dialogs/ZConsoleNativeControlStringDialog.h"
#include "app/panels/ZControlPanel.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/tolmar/ZNVTolmarDSPDeviceGUIComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLabelText.h"

using namespace zapp;

namespace
{
juce::String firstTarget(ZDSPModuleComponent& module, juce::uint32& key);

class OnlineJourney : public ConsoleTest
{
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        ztest::TolmarTestPeer::Options options;
        // Each test's processor on an address and MAC of its own: an earlier one may still be cached.
        static int next = 0;
        ++next;
        options.address = "127.0.0." + juce::String(230 + next % 20);
        options.model = "TD-6-700700";
        options.name = "Stage";
        // A firmware the processor's model supports, so its tile lets it be opened.
        options.version = "2.1.0";
        options.mac = "00-1A-2B-3C-4D-" + juce::String::toHexString(0x70 + next % 20).toUpperCase();
        peer = std::make_unique<ztest::TolmarTestPeer>(options);
        ASSERT_TRUE(peer->start());
        startToEnd();
        heartbeat = std::make_unique<ztest::ZPeerHeartbeat>(*peer);
    }

    void TearDown() override
    {
        heartbeat.reset();
        settle();
        ConsoleTest::TearDown();
        peer.reset();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
        {
            if (auto* pool = ZProxyProcessorPool::ZgetInstance())
            {
                EXPECT_TRUE(pool->ZwaitUntilIdle(20000)) << "the proxies are not idle";
            }
            ztest::ZpumpFor(20);
        }
    }

    ZPhysicalDevice* processor() { return ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer->macKey()); }

    // The processor's tile in the network view, once the console announced it.
    ZNVDeviceGUIComponent* tile()
    {
        ZNVDeviceGUIComponent* found = nullptr;
        ztest::ZpumpUntil(
            [&]
            {
                for (auto* t : console->networkViewPanel->display->ZgetTiles())
                    if (ZNetworkViewDisplay::ZgetTileDeviceID(t) == peer->macKey())
                        found = t;
                return found != nullptr && processor() != nullptr && processor()->ZisDeviceOnline();
            },
            10000);
        return found;
    }

    // A new project holding one processor design with a module in its schematic, saved.
    ZTolmarDSPDevice* newDesign()
    {
        console->znewProject();
        auto* project = console->ZgetProjectContainer();
        if (project == nullptr || placeDeviceWithModule(*project, "DSP-1").isEmpty())
            return nullptr;
        return dynamic_cast<ZTolmarDSPDevice*>(project->ZgetChildList().getLast());
    }

    ZProjectEditorPanel& panel() { return *console->ZgetProjectEditorPanel(); }
    ZProjectTitleBar& bar() { return *dynamic_cast<ZProjectTitleBar*>(panel().titleBar.get()); }

    // Maps the device through its block's popup, choosing the entry that names the processor.
    bool mapFromPopup(ZTolmarDSPDevice& device)
    {
        auto* editor = dynamic_cast<ZProjectEditor*>(panel().editor);
        auto* block =
            editor != nullptr ? dynamic_cast<ZVarnelloDeviceGUIComponent*>(editor->ZgetGUIObjectOf(&device)) : nullptr;
        if (block == nullptr)
        {
            ADD_FAILURE() << "the device has no block on the project canvas";
            return false;
        }
        juce::PopupMenu menu;
        block->ZpreparePopup(&menu);
        // The processor by its name and MAC: a device of the same name an earlier test found may
        // still be listed.
        const auto digits = [](const juce::String& text) { return text.removeCharacters(":-").toUpperCase(); };
        int chosen = 0;
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().text.startsWith(peer->options.name + " <") &&
                digits(it.getItem().text).contains(digits(peer->options.mac)))
                chosen = it.getItem().itemID;
        if (chosen == 0)
        {
            ADD_FAILURE() << "the mapping submenu does not list the processor";
            return false;
        }
        block->ZperformPopupAction(chosen);
        return device.mappedPhysicalDevice == processor();
    }

    void saveAs(const juce::String& name)
    {
        prompter.ZexpectFile(ZPromptKind::fileSave, dataFolder().getChildFile(name));
        ASSERT_TRUE(console->zsaveProject());
    }

    // Presses "Load Design to Device(s)" and waits for the go-online dialog.
    ZConsoleGoOnlineScreen* pressLoad()
    {
        if (console->ZgetProjectContainer()->modified)
            prompter.Zexpect(ZPromptKind::yesCancel, 0, "save new changes");
        bar().ZclickButton(Z_TITLE_ONLINE);
        const bool shown = ztest::ZpumpUntil(
            []
            {
                auto* dialog = ZConsoleGoOnlineDialog::C_Singleton.get();
                return dialog != nullptr && dialog->findParentComponentOfClass<juce::DialogWindow>() != nullptr;
            });
        return shown ? ZConsoleGoOnlineDialog::C_onlineScreen : nullptr;
    }

    void press(juce::TextButton& button) { ZConsoleGoOnlineDialog::C_Singleton->buttonClicked(&button); }

    // Presses OK in the go-online dialog and waits until the devices are loaded and watched no more.
    // Until the load has ended with the processor ready: the dialog's result reaches the panel a
    // message later and the load starts on the go-online timer, so the panel alone looks idle
    // before the load as after it.
    bool pressOkAndWaitForTheLoad()
    {
        press(ZConsoleGoOnlineDialog::C_Singleton->okButton);
        return ztest::ZpumpUntil(
            [this]
            {
                settle();
                auto* proxy = processor() != nullptr ? processor()->ZgetDeviceProxy() : nullptr;
                return !panel().ZisMonitoring() && !panel().preparingLabel.isShowing() && proxy != nullptr &&
                       proxy->ZgetReadyStatus() == Z_DEVICE_READY;
            },
            15000);
    }

    bool backInDesignMode()
    {
        return ztest::ZpumpUntil([this] { return !panel().ZisOnline(); }) &&
               bar().ZgetColour() == ZGUIConstant::C_editorProjectTitleBarColour;
    }

    // A new design with one module taken online into the processor, the module's control panel
    // opened from the schematic: the panel's rotary dial and its control target.
    void openOnlineDial(ZGUIControlDialComponent*& dial, juce::String& target)
    {
        ASSERT_NE(tile(), nullptr);
        auto* device = newDesign();
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(mapFromPopup(*device));
        saveAs("Pages");
        // The processor reports the module's values when the load reads them back.
        auto* module = dynamic_cast<ZDSPModuleComponent*>(device->zgetFirstSchematic()->ZgetChildList().getLast());
        ASSERT_NE(module, nullptr);
        juce::uint32 key = 0;
        const std::string values = (firstTarget(*module, key) + ":7;\r").toStdString();
        peer->setImage("/Dev/CurrentValue", std::vector<juce::uint8>(values.begin(), values.end()));
        ASSERT_NE(pressLoad(), nullptr);
        ASSERT_TRUE(pressOkAndWaitForTheLoad());
        ASSERT_TRUE(panel().ZisOnline());

        // The device's schematic from its block, then the module's control panel from the schematic.
        auto* projectEditor = panel().editor;
        projectEditor->ZguiComponentDoubleClickRequestHandler(projectEditor->ZgetGUIObjectOf(device));
        ASSERT_EQ(panel().childEditorPanels.count(device->componentID), 1u);
        auto& schematic = *panel().childEditorPanels[device->componentID];
        schematic.editor->ZguiComponentDoubleClickRequestHandler(schematic.editor->ZgetGUIObjectOf(module));
        ASSERT_EQ(schematic.childControlPanels.count(module->componentID), 1u);
        auto& controls = *schematic.childControlPanels[module->componentID];
        ASSERT_NE(controls.display, nullptr);
        for (auto* child : controls.display->ZgetChildList())
            if (auto* d = dynamic_cast<ZGUIControlDialComponent*>(child))
                if (dial == nullptr && d->dialType == 1)
                    dial = d;
        ASSERT_NE(dial, nullptr) << "the page holds a rotary dial";
        auto* control = dial->ZgetControlModel();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ZgetDataValueMode(), 1) << "online, the dial talks to the processor";
        auto* parameter = dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst());
        ASSERT_NE(parameter, nullptr);
        parameter->ZupdateZorvanControlString();
        target = parameter->controlString;
        ASSERT_TRUE(target.startsWith("/DSP/")) << target;
    }

    std::unique_ptr<ztest::TolmarTestPeer> peer;
    std::unique_ptr<ztest::ZPeerHeartbeat> heartbeat;
    // The loopback processor answers at once: its retry and rate pauses would only hold each test.
    ztest::ZScopedSetting<int> shortRetryPause{ZTolmarDSPDeviceProxy::C_onlineRetryPauseMs, 10};
    ztest::ZScopedSetting<int> shortRatePause{ZTolmarDSPDeviceProxy::C_samplingRatePauseMs, 10};
};

// The control target and value key of the module's first current value kept once per module
// (or per channel, then channel 0), as the processor reports it.
juce::String firstTarget(ZDSPModuleComponent& module, juce::uint32& key)
{
    const auto* definition = module.ZgetDSPModuleDefinition();
    if (definition == nullptr)
        return {};
    for (const juce::int8 id : definition->parameterIDList)
    {
        const auto* parameter = definition->ZgetParameter(id);
        if (parameter == nullptr || parameter->nonCurrentValue || parameter->modType == 1 ||
            (parameter->duplicatePolicy != 1 && parameter->duplicatePolicy != 2))
            continue;
        const juce::uint8 channel = parameter->duplicatePolicy == 1 ? 255 : 0;
        key = ZmakeParamKey(parameter->modType, channel, 0, (juce::uint8) id);
        ZDSPZorvanParameterID target;
        target.dspType = module.dspType;
        target.ZsetModuleDefinitionName(definition->name);
        target.ZsetModulePermID(module.componentID);
        target.ZsetDSPModType(parameter->modType);
        target.ZsetDSPChannelID(channel);
        target.ZsetDSPAuxID(0);
        target.ZsetDSPParamID((juce::uint8) id);
        target.tolmarProcessType = module.ZdetermineTolmarProcessType(parameter->valueType);
        target.ZupdateZorvanControlString();
        return target.controlString;
    }
    return {};
}
} // namespace

TEST_F(OnlineJourney, ADesignGoesOnlineIntoTheProcessorAndBackWithItsValues)
{
    auto* found = tile();
    ASSERT_NE(found, nullptr) << "the processor's tile appears";
    auto* device = newDesign();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(mapFromPopup(*device));
    saveAs("Live");

    // The processor will report a value of the design's module when the load reads it back.
    auto* schematic = device->zgetFirstSchematic();
    auto* module = dynamic_cast<ZDSPModuleComponent*>(schematic->ZgetChildList().getLast());
    ASSERT_NE(module, nullptr);
    juce::uint32 key = 0;
    const juce::String target = firstTarget(*module, key);
    ASSERT_TRUE(target.isNotEmpty());
    const std::string values = (target + ":7;\r").toStdString();
    peer->setImage("/Dev/CurrentValue", std::vector<juce::uint8>(values.begin(), values.end()));

    auto* screen = pressLoad();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(panel().ZisOnline()) << "preparing counts as online";
    ASSERT_EQ(screen->ZgetRowCount(), 1);
    EXPECT_EQ(screen->nameLabels[0]->getText(), "DSP-1");
    EXPECT_TRUE(screen->physicalLabels[0]->getText().isNotEmpty());
    EXPECT_TRUE(screen->loadToggles[0]->getToggleState());
    EXPECT_TRUE(screen->remarkLabels[0]->getText().startsWith("Load design")) << screen->remarkLabels[0]->getText();

    // Ok: the design goes into the processor; once it is ready the panel is online.
    ASSERT_TRUE(pressOkAndWaitForTheLoad());
    auto* proxy = dynamic_cast<ZTolmarDSPDeviceProxy*>(processor()->ZgetDeviceProxy());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    const juce::String netlistHash = proxy->ZgetTolmarDeviceID()->deviceNetlistHash;
    EXPECT_TRUE(netlistHash.isNotEmpty());
    EXPECT_EQ(peer->value("/Dev/Netlist/Hash"), netlistHash);
    EXPECT_EQ(peer->value("/Dev/Name"), "DSP-1");
    EXPECT_TRUE(panel().ZisOnline());
    EXPECT_EQ(panel().operatingMode, Z_GUI_CONTROL_MODE);
    EXPECT_EQ(bar().ZgetColour(), ZGUIConstant::C_editorOnlineTitleBarColour);
    const auto shot = panel().createComponentSnapshot(panel().getLocalBounds());
    ztest::ZexpectPixel(shot, {120, 6}, ZGUIConstant::C_editorOnlineTitleBarColour, 2, "online title bar");

    // The tile opens the processor's live schematic once, however often it is asked.
    auto* dspTile = dynamic_cast<ZNVTolmarDSPDeviceGUIComponent*>(found);
    ASSERT_NE(dspTile, nullptr);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dspTile->openControlButton.isEnabled(); }));
    EXPECT_EQ(dspTile->openControlButton.getTooltip(), "Open device to control the DSP modules");
    auto& view = *console->networkViewPanel;
    dspTile->buttonClicked(&dspTile->openControlButton);
    dspTile->buttonClicked(&dspTile->openControlButton);
    EXPECT_EQ(view.dspControlPanels.size(), 1u);
    EXPECT_EQ(view.dspControlPanels.count(peer->macKey()), 1u);

    // Back to design mode keeping the run-time values: the module holds the processor's value.
    console->ZgetProjectContainer()->modified = false;
    prompter.Zexpect(ZPromptKind::yesNoCancel, 0, "save the hardware's run-time parameter settings");
    bar().ZclickButton(Z_TITLE_ONLINE);
    EXPECT_TRUE(backInDesignMode());
    EXPECT_EQ(panel().operatingMode, Z_GUI_EDIT_MODE);
    EXPECT_TRUE(console->ZgetProjectContainer()->modified);
    auto* value = module->currentValues->values.Zfind(key);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ((int) value->ZgetValue(), 7);
}

TEST_F(OnlineJourney, CancelAFailedCheckAndAFailedPushReturnToDesignMode)
{
    ASSERT_NE(tile(), nullptr);
    auto* device = newDesign();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(mapFromPopup(*device));
    saveAs("Checks");
    auto* identity = processor()->ZgetDeviceProxy()->ZgetDeviceIdentity();

    // Cancel in the dialog: no box.
    ASSERT_NE(pressLoad(), nullptr);
    press(ZConsoleGoOnlineDialog::C_Singleton->cancelButton);
    EXPECT_TRUE(backInDesignMode());

    // A processor reporting a firmware mismatch fails the check before the dialog (its heartbeats,
    // which carry its status, pause meanwhile).
    heartbeat.reset();
    {
        // The service thread reads the record meanwhile.
        std::lock_guard<std::recursive_mutex> guard(identity->fieldLock);
        identity->deviceIDStatusFlag |= 0x08;
    }
    prompter.Zexpect(ZPromptKind::warning, 0, "\"Stage\" has detected a firmware mismatch.");
    bar().ZclickButton(Z_TITLE_ONLINE);
    EXPECT_TRUE(backInDesignMode());
    EXPECT_TRUE(prompter.answers.empty());
    {
        std::lock_guard<std::recursive_mutex> guard(identity->fieldLock);
        identity->deviceIDStatusFlag &= ~0x08u;
    }
    heartbeat = std::make_unique<ztest::ZPeerHeartbeat>(*peer);

    // A device that lost its processor while the dialog was open cannot be pushed.
    ASSERT_NE(pressLoad(), nullptr);
    device->ZunMapPhysicalDevice();
    prompter.Zexpect(ZPromptKind::warning, 0);
    press(ZConsoleGoOnlineDialog::C_Singleton->okButton);
    EXPECT_TRUE(backInDesignMode());
    EXPECT_TRUE(prompter.answers.empty());
    EXPECT_TRUE(peer->value("/Dev/Netlist/Hash").isEmpty()) << "nothing was loaded";
}

TEST_F(OnlineJourney, SyncingClocksResetsTheProcessorOnlyAfterItsClockWasSet)
{
    ASSERT_NE(tile(), nullptr);
    settle();
    auto* proxy = dynamic_cast<ZVarnelloDeviceProxy*>(processor()->ZgetDeviceProxy());
    ASSERT_NE(proxy, nullptr);
    proxy->ZupdateDeviceIDLocalStatusFlag(ZVarnelloDeviceProxy::C_clockDiffers, true);
    // The clock's first request is answered busy: setting the clock then takes a pause longer
    // than a reset sent beside it would.
    auto times = ZNetworkTime::Zget();
    times.busyPauseMs = 300;
    ZNetworkTime::Zset(times);
    const int before = peer->requests().size();
    peer->busyReplies = 1;
    prompter.Zexpect(ZPromptKind::okCancel, 0, "Update clock for device: All Devices -> ");
    prompter.Zexpect(ZPromptKind::okCancel, 0, "We will update the time and reboot for device : Stage -> ");
    console->networkViewPanel->buttonClicked(&console->networkViewPanel->syncClockButton);
    const bool reset = ztest::ZpumpUntil([this] { return peer->resets.load() == 1; }, 8000);
    ZNetworkTime::Zrestore();
    ASSERT_TRUE(reset);
    const auto requests = peer->requests();
    int clockSet = -1, clockRead = -1, resetAt = -1;
    for (int i = before; i < requests.size(); ++i)
    {
        if (requests[i].contains("/Sys/Clock"))
            (clockSet < 0 ? clockSet : clockRead) = i;
        if (requests[i].startsWith("Reset"))
            resetAt = i;
    }
    ASSERT_GE(clockSet, 0) << requests.joinIntoString("\n");
    EXPECT_LT(clockSet, resetAt);
    EXPECT_LT(clockRead, resetAt) << "the clock is read back before the reset";
}

TEST_F(OnlineJourney, AWidgetOnAModuleControlPanelReachesTheProcessor)
{
    ZGUIControlDialComponent* dial = nullptr;
    juce::String target;
    ASSERT_NO_FATAL_FAILURE(openOnlineDial(dial, target));
    auto* control = dial->ZgetControlModel();

    // Turned by the user: the value arrives at the processor.
    for (int thumb : {7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20})
    {
        dial->ZperformThumbAction(thumb, Z_THUMB_START, 0, 0, 1);
        dial->ZperformThumbAction(thumb, Z_THUMB_DRAG, 0, -1000, 0);
        dial->ZperformThumbAction(thumb, Z_THUMB_END, 0, 0, 0);
    }
    const juce::String sent = control->ZgetValue().ZgetDevice().toString();
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            return peer->value(target).isNotEmpty() && peer->value(target) == sent;
        },
        8000))
        << target << " = " << peer->value(target) << ", sent " << sent;

    // Pushed by the processor: the value reaches the dial's control.
    const juce::String pushed = sent == "3" ? "5" : "3";
    peer->pushUpdate({{target, pushed}});
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            return control->ZgetValue().ZgetDevice().toString() == pushed;
        },
        8000))
        << target << " holds " << control->ZgetValue().ZgetDevice().toString();
}

// The native control strings of an online dial, shown as the dial's popup item shows them: the
// write string, sent to the processor as it stands, sets the dial's current value there; the
// read string, sent as it stands, is answered with the processor's value.
TEST_F(OnlineJourney, TheNativeStringsOfAnOnlineDialWorkOnTheProcessor)
{
    ZGUIControlDialComponent* dial = nullptr;
    juce::String target;
    ASSERT_NO_FATAL_FAILURE(openOnlineDial(dial, target));
    auto* control = dial->ZgetControlModel();
    peer->pushUpdate({{target, "3"}});
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            return control->ZgetValue().ZgetDevice().toString() == "3";
        },
        8000));

    auto* dialog = ZConsoleNativeControlStringDialog::ZgetInstance();
    dialog->ZsetupDialog(control);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(660), true, false, 6);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    auto& screen = *ZConsoleNativeControlStringDialog::C_nativeScreen;
    EXPECT_TRUE(screen.writeShown && screen.readShown);
    EXPECT_EQ(screen.getHeight(), 270);
    const juce::String write = screen.writeEditor.getText(), read = screen.readEditor.getText();
    ASSERT_TRUE(write.isNotEmpty() && read.isNotEmpty());

    // Sent by another control program over its own link, each string framed as the device wants.
    juce::StreamingSocket link;
    ASSERT_TRUE(link.connect(peer->options.address, peer->options.controlPort, 2000));
    const auto send = [&](const juce::String& text)
    {
        const std::string frame = "\x1b" + text.toStdString() + "\r";
        return link.write(frame.data(), (int) frame.size()) == (int) frame.size();
    };
    peer->setValue(target, "11");
    ASSERT_TRUE(send(write));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return peer->value(target) == "3"; }, 4000)) << write;
    peer->setValue(target, "12");
    ASSERT_TRUE(send(read));
    juce::String reply;
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            char bytes[512];
            while (link.waitUntilReady(true, 0) == 1)
            {
                const int n = link.read(bytes, sizeof(bytes), false);
                if (n <= 0)
                    break;
                reply += juce::String::fromUTF8(bytes, n);
            }
            return reply.contains(target + ":12");
        },
        4000))
        << read << " answered " << reply;

    ztest::ZUser user;
    user.ZclickCentre(dialog->okButton);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !dialog->isShowing(); }));
    EXPECT_EQ(peer->value(target), "12") << "the dialog sends nothing itself";
}
