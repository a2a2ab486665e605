#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZProxyTestDoubles.h"
#include "proxy/dante/ZDantePhysicalDevice.h"
#include "proxy/dante/ZPhysicalDeviceDante.h"
#include "proxy/ZPhysicalDeviceManager.h"

namespace
{
// Records every status and Dante call as one line.
struct RecordingListener : ZPhysicalDeviceStatusListener, ZPhysicalDanteDeviceStatusListener
{
    void ZdeviceOnlineStatusChangedHandler(ZComponent*, bool online) override
    {
        calls.add("online " + juce::String((int) online));
    }
    void ZdeviceReadyStatusChangedHandler(ZComponent*, ZorvanDeviceReadyStatus status) override
    {
        calls.add("ready " + juce::String((int) status));
    }
    void ZdeviceDanteComponentAddedHandler(ZComponent*) override { calls.add("dante added"); }
    void ZdeviceStatusFlagChangedHandler(ZComponent*) override { calls.add("status flag"); }
    void ZdeviceDestroyedHandler(ZComponent* device) override
    {
        calls.add("destroyed");
        destroyed = device;
    }
    void ZdeviceDanteNumberIOChangedHandler(int inputs, int outputs) override
    {
        calls.add("io " + juce::String(inputs) + " " + juce::String(outputs));
    }
    void ZdeviceDanteTransmitNameChanged(bool confirmed, int channel, const juce::String& name) override
    {
        calls.add("tx name " + juce::String((int) confirmed) + " " + juce::String(channel) + " " + name);
    }
    void ZdeviceDanteTransmitMuteChanged(bool confirmed, int channel, bool muted) override
    {
        calls.add("tx mute " + juce::String((int) confirmed) + " " + juce::String(channel) + " " +
                  juce::String((int) muted));
    }
    void ZdeviceDanteDeviceDetailChangedHandler() override { calls.add("detail"); }
    void ZdeviceDanteDeviceOnlineStatusChangedHandler(ZComponent*, bool online) override
    {
        calls.add("dante online " + juce::String((int) online));
    }

    juce::StringArray calls;
    ZComponent* destroyed = nullptr;
};

struct DeviceListRecorder : ZPhysicalDeviceListener
{
    void ZdeviceAddedHandler(ZComponent* device) override { added.add(device); }
    void ZdeviceRemovedHandler(ZComponent* device) override { removed.add(device); }
    void ZdeviceDanteAddedHandler(ZComponent* device) override { danteAdded.add(device); }
    juce::Array<ZComponent*> added, removed, danteAdded;
};

ZPhysicalDeviceManager& registry()
{
    return *ZPhysicalDeviceManager::ZgetInstance();
}
} // namespace

TEST(ZPhysicalDeviceManager, RegistersFindsAndRemovesATolmarDSPProcessor)
{
    DeviceListRecorder list;
    registry().ZaddDeviceListener(&list);
    registry().ZaddDeviceRemovalListener(&list);
    RecordingListener status;
    {
        ztest::RegisteredTolmarDSP dsp(0x1234567890ULL, "Stage Left");
        ZTolmarDSPPhysicalDevice* device = dsp.device();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->objectID, 320008);
        EXPECT_EQ(device->name, "Stage Left");
        EXPECT_EQ(device->ZgetDeviceProxy(), &dsp.proxy);
        EXPECT_EQ(registry().ZgetDevice(0x1234567891ULL), nullptr);
        EXPECT_FALSE(registry().ZcheckAvailableDeviceName("Stage Left"));
        EXPECT_TRUE(registry().ZcheckAvailableDeviceName("stage left"));

        // Announced on the message thread, once.
        EXPECT_TRUE(list.added.isEmpty());
        ztest::pumpMessages();
        EXPECT_EQ(list.added, juce::Array<ZComponent*>({device}));

        device->ZaddStatusListener(&status);
        dsp.remove();
        EXPECT_EQ(registry().ZgetDevice(0x1234567890ULL), nullptr);
        EXPECT_EQ(list.removed, juce::Array<ZComponent*>({device}));
        EXPECT_EQ(status.calls, juce::StringArray({"destroyed"}));
        EXPECT_EQ(status.destroyed, device);
    }
    registry().ZremoveDeviceListener(&list);
    registry().ZremoveDeviceRemovalListener(&list);
}

TEST(ZPhysicalDeviceManager, RefusesDuplicatesProxiesWithoutDefinitionAndUnknownProxies)
{
    ztest::LogCapture log;
    DeviceListRecorder list;
    registry().ZaddDeviceListener(&list);
    {
        ztest::RegisteredTolmarDSP first(77, "First");
        ztest::RegisteredTolmarDSP second(77, "Second");
        ZPhysicalDevice* device = registry().ZgetDevice(77);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->ZgetDeviceProxy(), &first.proxy);
        EXPECT_TRUE(log.contains("ZPhysicalDeviceManager::ZaddDevice: try to add in duplicate device"));
        ztest::pumpMessages();
        EXPECT_EQ(list.added.size(), 1);

        // Removing the refused proxy leaves the registered device alone.
        second.remove();
        EXPECT_EQ(registry().ZgetDevice(77), device);
    }
    registry().ZremoveDeviceListener(&list);

    ztest::TolmarDSPProxyDouble noDefinition(ztest::makeTolmarIdentity(78, "Bare"));
    registry().ZproxyAddedHandler(&noDefinition);
    EXPECT_EQ(registry().ZgetDevice(78), nullptr);
    EXPECT_TRUE(log.contains("ZPhysicalDeviceManager::ZproxyAddedHandler: Tolmar DSP Device Definition is null. "
                             "Abort Adding Device!"));

    ZDeviceProxy plain(ztest::makeTolmarIdentity(79, "Plain"));
    plain.objectID = 300000;
    registry().ZproxyAddedHandler(&plain);
    EXPECT_EQ(registry().ZgetDevice(79), nullptr);
    EXPECT_TRUE(log.contains("ZPhysicalDeviceManager::ZproxyAddedHandler: Unexpected Proxy Type \"300000\". "
                             "Abort Adding Device!"));

    registry().ZproxyAddedHandler(nullptr);
    EXPECT_TRUE(log.contains("ZPhysicalDeviceManager::ZproxyAddedHandler: Null Device Proxy object to add. Abort "
                             "Adding Device!"));
}

TEST(ZPhysicalDeviceManager, ADeviceRemovedBeforeItsAnnouncementIsNeverAnnounced)
{
    DeviceListRecorder list;
    registry().ZaddDeviceListener(&list);
    {
        ztest::RegisteredTolmarDSP dsp(90, "Short lived");
    }
    ztest::pumpMessages();
    EXPECT_TRUE(list.added.isEmpty());
    registry().ZremoveDeviceListener(&list);
}

TEST(ZPhysicalDeviceManager, DanteDevicesStandAloneOrPairedWithTheirProcessor)
{
    DeviceListRecorder list;
    registry().ZaddDeviceListener(&list);

    // A plain Dante device gets a Dante physical device of its own.
    ztest::DanteProxyDouble plain(ztest::makeDanteIdentity(500, "Stagebox", "Other"));
    registry().ZproxyAddedHandler(&plain);
    auto* danteDevice = dynamic_cast<ZDantePhysicalDevice*>(registry().ZgetDevice(500));
    ASSERT_NE(danteDevice, nullptr);
    EXPECT_EQ(danteDevice->objectID, 320007);
    EXPECT_EQ(danteDevice->ZgetNetworkAudio()->ZgetDanteProxy(), &plain);
    {
        ztest::LogCapture log;
        EXPECT_EQ(danteDevice->ZgetNetworkAudio()->ZgetDanteDeviceIp(2), nullptr);
        EXPECT_TRUE(log.contains("ZDanteDevice->ZgetDanteDeviceIp: Invalid interface Number 2"));
    }

    // A processor's Dante module seen before the processor waits for it.
    const unsigned char mac[6] = {0x00, 0x1d, 0xc1, 0x0a, 0x0b, 0x0c};
    ztest::DanteProxyDouble module(ztest::makeDanteIdentity(501, "Module", "Tolmar Module"));
    std::copy(mac, mac + 6, module.ZgetDanteIdentity()->danteDeviceMac[0]);
    registry().ZproxyAddedHandler(&module);
    EXPECT_EQ(registry().ZgetDevice(501), nullptr);
    {
        auto identity = ztest::makeTolmarIdentity(502, "With Dante");
        std::copy(mac, mac + 6, identity->deviceDante1MacAddress);
        ZTolmarDeviceDefinition definition;
        ztest::TolmarDSPProxyDouble proxy(std::move(identity));
        proxy.ZsetDeviceDefinitionCache(&definition);
        registry().ZproxyAddedHandler(&proxy);
        ZPhysicalDevice* device = registry().ZgetDevice(502);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy(), &module);
        ztest::pumpMessages();
        EXPECT_EQ(list.added.getLast(), device);
        EXPECT_EQ(list.danteAdded, juce::Array<ZComponent*>({device}));

        // The module going away leaves the processor without a Dante side.
        registry().ZproxyRemovedHandler(&module);
        EXPECT_EQ(device->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy(), nullptr);
        registry().ZproxyRemovedHandler(&proxy);
    }
    registry().ZproxyRemovedHandler(&plain);
    EXPECT_EQ(registry().ZgetDevice(500), nullptr);
    ztest::pumpMessages();
    registry().ZremoveDeviceListener(&list);
}

TEST(ZPhysicalDevice, ListenerListsHoldEachListenerOnce)
{
    ztest::RegisteredTolmarDSP dsp(100, "Lists");
    ZPhysicalDevice& device = *dsp.device();
    RecordingListener a, b;
    device.ZaddStatusListener(&a);
    device.ZaddStatusListener(&a);
    device.ZaddStatusListener(&b);
    device.ZgetNetworkAudio()->ZaddDanteStatusListener(&a);
    device.ZgetNetworkAudio()->ZaddDanteStatusListener(&a);
    device.ZgetNetworkAudio()->ZaddDanteDetailListener(&b);
    EXPECT_EQ(device.ZgetNumStatusListeners(), 2);
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetNumDanteStatusListeners(), 1);
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetNumDanteDetailListeners(), 1);

    device.ZremoveStatusListener(&a);
    device.ZremoveStatusListener(&a); // absent: nothing
    device.ZgetNetworkAudio()->ZremoveDanteStatusListener(&b);
    EXPECT_EQ(device.ZgetNumStatusListeners(), 1);
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetNumDanteStatusListeners(), 1);

    // The destruction notice reaches the listeners still registered, once each.
    dsp.remove();
    EXPECT_TRUE(a.calls.isEmpty());
    EXPECT_EQ(b.calls, juce::StringArray({"destroyed"}));
}

TEST(ZPhysicalDevice, ReadyAndOnlineLettersCopyTheProxyStateOnChangeOnly)
{
    ztest::RegisteredTolmarDSP dsp(101, "Ready");
    ZPhysicalDevice& device = *dsp.device();
    RecordingListener listener;
    device.ZaddStatusListener(&listener);

    EXPECT_TRUE(dsp.proxy.ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION));
    EXPECT_FALSE(dsp.proxy.ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION)); // unchanged: no "b"
    ztest::pumpMessages();
    EXPECT_EQ(device.ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);

    // A "b" whose status equals the one already seen tells nobody.
    dsp.proxy.ZsendActionMessage(Z_ACTION_READY_STATUS_CHANGED);
    dsp.proxy.ZsetDeviceOnlineStatus(true); // sends "c"
    dsp.proxy.ZsetDeviceOnlineStatus(true); // unchanged: nothing
    dsp.proxy.ZsendActionMessage(Z_ACTION_VA232_ONLINE_CHANGED);
    dsp.proxy.ZsetDeviceIDStatusFlag(0x20);
    ztest::pumpMessages();
    EXPECT_EQ(listener.calls, juce::StringArray({"ready 3", "online 1", "status flag"}));
    EXPECT_TRUE(device.ZisDeviceOnline());
    device.ZremoveStatusListener(&listener);
}

TEST(ZPhysicalDevice, SerialProcedureLettersReachTheUSBHandlersLastRegisteredFirst)
{
    ztest::RegisteredTolmarDSP dsp(102, "USB");
    ZPhysicalDevice& device = *dsp.device();
    juce::StringArray order;
    struct USBListener : ZPhysicalDeviceStatusListener
    {
        USBListener(juce::StringArray& l, const char* t) : log(l), tag(t) {}
        void ZdeviceUSBStatusChangedHandler(ZComponent*, bool done, bool failed) override
        {
            log.add(tag + "usb " + juce::String((int) done) + juce::String((int) failed));
        }
        juce::StringArray& log;
        juce::String tag;
    } first(order, "1:"), second(order, "2:");
    device.ZaddStatusListener(&first);
    device.ZaddStatusListener(&second);
    struct Changes : juce::ChangeListener
    {
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } changes;
    device.addChangeListener(&changes);

    for (auto letter : {Z_ACTION_USB_STAGE_CHANGED, Z_ACTION_USB_UPGRADE_DONE, Z_ACTION_USB_UPGRADE_FAILED})
    {
        dsp.proxy.ZsendActionMessage(letter);
        ztest::pumpMessages();
    }
    EXPECT_EQ(order, juce::StringArray({"2:usb 00", "1:usb 00", "2:usb 10", "1:usb 10", "2:usb 01", "1:usb 01"}));
    EXPECT_EQ(changes.count, 3);
    device.removeChangeListener(&changes);
    device.ZremoveStatusListener(&first);
    device.ZremoveStatusListener(&second);
}

TEST(ZPhysicalDevice, NameLetterRenamesFromTheIdentity)
{
    ztest::RegisteredTolmarDSP dsp(102, "Old");
    auto report = ztest::makeTolmarIdentity(102, "New");
    EXPECT_TRUE(dsp.proxy.ZcheckAndUpdateDeviceID(report.get()));
    EXPECT_FALSE(dsp.proxy.ZcheckAndUpdateDeviceID(report.get()));
    ztest::pumpMessages();
    EXPECT_EQ(dsp.device()->name, "New");
}

TEST(ZPhysicalDevice, DanteGettersAndConfigurationGoThroughTheDanteSide)
{
    ztest::LogCapture log;
    ztest::RegisteredTolmarDSP dsp(103, "Dante side");
    ZPhysicalDevice& device = *dsp.device();

    // Without a Dante side: neutral answers, configuration goes nowhere.
    EXPECT_FALSE(device.ZgetNetworkAudio()->ZhasDanteProxy());
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteNumOfInput(), 0);
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteNumOfOutput(), 0);
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteTransmitChannelNames(), nullptr);
    // The maker's device answers the Dante addressing its own proxy reports.
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteDeviceIp(0), dsp.proxy.ZgetDeviceDante1IPAddress());
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteDeviceName(), "");
    device.ZgetNetworkAudio()->ZconfigSetDeviceTransmitChannelMute(0, true);

    RecordingListener listener;
    device.ZaddStatusListener(&listener);
    auto& dante = dsp.addDante(2, 3, {"t1", "t2", "t3"}, {"L1", "", "L3"}, {"r1"});
    EXPECT_EQ(listener.calls, juce::StringArray({"dante added"}));
    EXPECT_TRUE(device.ZgetNetworkAudio()->ZhasDanteProxy());
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteNumOfInput(), 2);
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteNumOfOutput(), 3);
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteDeviceName(), "Dante");
    ASSERT_NE(device.ZgetNetworkAudio()->ZgetDanteTransmitChannelLabels(), nullptr);
    EXPECT_EQ((*device.ZgetNetworkAudio()->ZgetDanteTransmitChannelLabels())[2], "L3");
    ASSERT_NE(device.ZgetNetworkAudio()->ZgetDanteReceiveChannelNames(), nullptr);
    EXPECT_EQ((*device.ZgetNetworkAudio()->ZgetDanteReceiveChannelNames())[0], "r1");
    EXPECT_EQ((*device.ZgetNetworkAudio()->ZgetDanteReceiveChannelNames())[1], ""); // not reported

    dante.ZgetDanteIdentity()->danteDeviceIP[1][3] = 42;
    dante.interfaceOnline[1] = true;
    dante.interfaceSpeed[1] = 1000;
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteDeviceIp(1)[3], 42);
    EXPECT_TRUE(device.ZgetNetworkAudio()->ZgetDanteInterfaceOnline(1));
    EXPECT_EQ(device.ZgetNetworkAudio()->ZgetDanteInterfaceSpeed(1), 1000u);

    device.ZgetNetworkAudio()->ZconfigSetDeviceTransmitChannelMute(1, true);
    device.ZgetNetworkAudio()->ZconfigSetDeviceTransmitChannelLabel(0, "Vocal");
    device.ZgetNetworkAudio()->ZconfigSetDeviceReceiveChannelName(1, "Return");
    device.ZgetNetworkAudio()->ZconfigConnectDeviceReceiveChannel(0, "Stagebox", "In 1");
    device.ZgetNetworkAudio()->ZconfigClearDeviceReceiveChannel(1);
    device.ZgetNetworkAudio()->ZconfigSetDeviceTransmitChannelMute(1, false);
    using Call = ztest::DanteProxyDouble::Call;
    const std::vector<Call> expected = {
        {"ZconfigSetDeviceTransmitChannelMute", 1, {}, {}, true},
        {"ZconfigSetDeviceTransmitChannelLabel", 0, "Vocal", {}, false},
        {"ZconfigSetDeviceReceiveChannelName", 1, "Return", {}, false},
        {"ZconfigConnectDeviceReceiveChannel", 0, "Stagebox", "In 1", false},
        {"ZconfigClearDeviceReceiveChannel", 1, {}, {}, false},
        {"ZconfigSetDeviceTransmitChannelMute", 1, {}, {}, false},
    };
    EXPECT_EQ(dante.calls, expected);
    device.ZremoveStatusListener(&listener);
}

TEST(ZPhysicalDevice, PerInterfaceGettersRefuseInterfacesOtherThanZeroAndOne)
{
    ztest::LogCapture log;
    ztest::RegisteredTolmarDSP dsp(104, "Interfaces");
    ZPhysicalDevice& device = *dsp.device();
    dsp.addDante(1, 1, {"t"}, {"l"}, {"r"});
    dsp.dante->ZgetDanteIdentity()->danteDeviceDHCP[0] = true;
    dsp.dante->interfaceOnline[0] = true;
    dsp.dante->interfaceSpeed[0] = 100;

    // The maker's devices hand the addressing getters' index to the Dante proxy, which refuses it.
    const char* const dante = "ZDanteDeviceProxy->";
    const char* const base = "ZPhysicalDevice->";
    const struct
    {
        const char* operation;
        std::function<bool(int)> answers; // true: a non-neutral answer
        const char* logger;
    } cases[] = {
        {"ZgetDanteDeviceIp", [&](int i) { return device.ZgetNetworkAudio()->ZgetDanteDeviceIp(i) != nullptr; }, dante},
        {"ZgetDanteDeviceSubnetMask", [&](int i) { return device.ZgetNetworkAudio()->ZgetDanteDeviceSubnetMask(i) != nullptr; }, dante},
        {"ZgetDanteDeviceGateway", [&](int i) { return device.ZgetNetworkAudio()->ZgetDanteDeviceGateway(i) != nullptr; }, dante},
        {"ZgetDanteDeviceDHCP", [&](int i) { return device.ZgetNetworkAudio()->ZgetDanteDeviceDHCP(i); }, dante},
        {"ZgetDanteInterfaceOnline", [&](int i) { return device.ZgetNetworkAudio()->ZgetDanteInterfaceOnline(i); }, base},
        {"ZgetDanteInterfaceSpeed", [&](int i) { return device.ZgetNetworkAudio()->ZgetDanteInterfaceSpeed(i) != 0; }, base},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.operation);
        EXPECT_TRUE(c.answers(0));
        EXPECT_FALSE(c.answers(2));
        EXPECT_FALSE(c.answers(-1));
        EXPECT_TRUE(log.contains(juce::String(c.logger) + c.operation + ": Invalid interface Number 2"));
        EXPECT_TRUE(log.contains(juce::String(c.logger) + c.operation + ": Invalid interface Number -1"));
    }
}

TEST(ZPhysicalDevice, DanteLettersReachTheDanteListeners)
{
    ztest::LogCapture log;
    ztest::RegisteredTolmarDSP dsp(105, "Dante letters");
    ZPhysicalDevice& device = *dsp.device();

    // Without a Dante side the Dante letters are ignored silently.
    dsp.proxy.ZsendActionMessage(Z_ACTION_DANTE_TX_NAME, 0);
    ztest::pumpMessages();
    EXPECT_FALSE(log.contains("Unhandled Action"));

    auto& dante = dsp.addDante(2, 2, {"t0", "t1"}, {}, {});
    dante.transmitChannelMuteStates[0] = false;
    RecordingListener listener;
    device.ZgetNetworkAudio()->ZaddDanteStatusListener(&listener);
    device.ZgetNetworkAudio()->ZaddDanteDetailListener(&listener);
    dante.ZsetProxyOnlineStatus(true); // sends "q"
    dante.ZsendActionMessage(Z_ACTION_DANTE_NUMBER_IO_CHANGED);
    dante.ZsendActionMessage(Z_ACTION_DANTE_TX_NAME, 1);
    dante.ZsendActionMessage(Z_ACTION_DANTE_TX_NAME_CONFIRMED, 0);
    dante.ZsendActionMessage(Z_ACTION_DANTE_TX_MUTE, 0);
    dante.ZsendActionMessage(Z_ACTION_DANTE_TX_MUTE, 1); // not reported: muted
    dante.ZsendActionMessage(Z_ACTION_DANTE_IFSTAT_CHANGED, 1);
    dante.sendActionMessage("v");   // a channel letter without its channel
    dante.sendActionMessage("p@1"); // a bare letter with a number
    ztest::pumpMessages();
    EXPECT_EQ(listener.calls, juce::StringArray({"dante online 1", "io 2 2", "tx name 0 1 t1", "tx name 1 0 t0",
                                                 "tx mute 0 0 0", "tx mute 0 1 1", "detail"}));
    EXPECT_TRUE(log.contains("ZComponent::actionListenerCallback: Unhandled Action:v"));
    EXPECT_TRUE(log.contains("ZComponent::actionListenerCallback: Unhandled Action:p@1"));
    device.ZgetNetworkAudio()->ZremoveDanteStatusListener(&listener);
    device.ZgetNetworkAudio()->ZremoveDanteDetailListener(&listener);
}

TEST(ZPhysicalDevice, OnlyADeviceWithADanteInterfaceGivesADanteSide)
{
    ztest::DanteProxyDouble side(ztest::makeDanteIdentity(600, "Side"));
    side.ZscriptChannels(2, 2, {}, {}, {});
    // A device of no family's kind; its own proxy is any device proxy (the letters need one).
    ztest::DanteProxyDouble own(ztest::makeDanteIdentity(601, "Own"));
    ZPhysicalDevice plain(&own);
    EXPECT_EQ(plain.ZgetNetworkAudio(), nullptr);

    // Attaching a Dante proxy gives the device its side; the side stays when the proxy goes,
    // answering neutral values, and keeps its listeners for the next proxy.
    ZPhysicalDeviceDante::ZattachDanteProxy(plain, &side);
    ZNetworkAudioFacet* dante = plain.ZgetNetworkAudio();
    ASSERT_NE(dante, nullptr);
    EXPECT_FALSE(dante->ZisDanteDevice());
    EXPECT_EQ(dante->ZgetDanteProxy(), &side);
    EXPECT_EQ(dante->ZgetDanteNumOfInput(), 2);
    RecordingListener listener;
    dante->ZaddDanteStatusListener(&listener);
    dante->ZsetDanteAuxDeviceProxy(nullptr);
    EXPECT_EQ(plain.ZgetNetworkAudio(), dante);
    EXPECT_FALSE(dante->ZhasDanteProxy());
    EXPECT_EQ(dante->ZgetDanteNumOfInput(), 0);
    EXPECT_TRUE(dante->ZgetDanteTransmitChannelMuteState(0));
    ZPhysicalDeviceDante::ZattachDanteProxy(plain, &side);
    EXPECT_EQ(plain.ZgetNetworkAudio(), dante);
    side.Znotify(Z_ACTION_DANTE_NUMBER_IO_CHANGED);
    EXPECT_EQ(listener.calls, juce::StringArray({"io 2 2"}));
    dante->ZremoveDanteStatusListener(&listener);
    EXPECT_EQ(dante->ZgetNumDanteStatusListeners(), 0);

    // A stand-alone Dante device and the maker's processors (a built-in interface) have one from
    // the start, with or without a Dante proxy.
    ZDantePhysicalDevice standAlone(nullptr);
    ASSERT_NE(standAlone.ZgetNetworkAudio(), nullptr);
    EXPECT_TRUE(standAlone.ZgetNetworkAudio()->ZisDanteDevice());
    EXPECT_FALSE(standAlone.ZgetNetworkAudio()->ZhasDanteProxy());
    ztest::RegisteredTolmarDSP dsp(107, "Built in");
    ASSERT_NE(dsp.device()->ZgetNetworkAudio(), nullptr);
    EXPECT_FALSE(dsp.device()->ZgetNetworkAudio()->ZhasDanteProxy());
}

TEST(ZTolmarDSPPhysicalDevice, ReportsTheProcessorsConfigurationFromItsIdentity)
{
    ztest::RegisteredTolmarDSP dsp(106, "Digests");
    ZTolmarDeviceID& identity = dsp.identity();
    identity.deviceNetlistHash = "N1";
    identity.deviceSchematicHash = "S1";
    identity.deviceZtouchConfigHash = "Z1";
    identity.devicePresetHashMap[0] = "P0";
    identity.devicePresetHashMap[3] = "P3";
    identity.deviceSamplingRate = Z_SAMPLING_RATE_96K;

    ZTolmarDSPPhysicalDevice& device = *dsp.device();
    EXPECT_EQ(device.ZgetPhysicalDeviceNetlistHash(), "N1");
    EXPECT_EQ(device.ZgetPhysicalDeviceSchematicHash(), "S1");
    EXPECT_EQ(device.ZgetPhysicalZtouchConfigFileHash(), "Z1");
    EXPECT_EQ(device.ZgetPhysicalDevicePresetHash(3), "P3");
    EXPECT_EQ(device.ZgetPhysicalDevicePresetHash(7), "");
    EXPECT_EQ(device.ZgetPhysicalDeviceSamplingRate(), 1);
    EXPECT_FALSE(device.ZhasDanteOptionCardInstalled());
    identity.deviceCardDefinitionID[0] = 600100;
    EXPECT_TRUE(device.ZhasDanteOptionCardInstalled());

    // Rate and backup go to the proxy as pooled commands.
    device.ZsetDeviceSamplingRate(Z_SAMPLING_RATE_192K);
    device.ZreadProjectBackupFile("/tmp/backup.pjxml");
    ASSERT_EQ(dsp.proxy.commands.size(), 2u);
    EXPECT_EQ(dsp.proxy.commands[0].mode, Z_PROXY_MODE_POOLED);
    EXPECT_EQ(dsp.proxy.commands[0].code, 36);
    EXPECT_EQ((int) dsp.proxy.commands[0].values.at(0), 2);
    EXPECT_EQ(dsp.proxy.commands[1].code, 37);
    EXPECT_EQ(dsp.proxy.commands[1].values.at(0).toString(), "/tmp/backup.pjxml");

    // A physical device of this class around another proxy answers neutrally and queues nothing.
    ZDeviceProxy other(ztest::makeTolmarIdentity(107, "Other"));
    ZTolmarDSPPhysicalDevice foreign(&other);
    EXPECT_EQ(foreign.ZgetPhysicalDeviceNetlistHash(), "");
    EXPECT_EQ(foreign.ZgetPhysicalDeviceSamplingRate(), 0);
    foreign.ZsetDeviceSamplingRate(Z_SAMPLING_RATE_48K);
}

TEST(ZTolmarDSPProxyDouble, RecordsCommandsAndAnswersAsScripted)
{
    ztest::RegisteredTolmarDSP dsp(108, "Double");
    dsp.proxy.answers = {false};
    EXPECT_FALSE(dsp.proxy.ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 21, 3, "Evening"));
    EXPECT_TRUE(dsp.proxy.ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 21, 4, "Night"));
    // A design load with values of the wrong class is refused whatever the script says.
    EXPECT_FALSE(dsp.proxy.ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 14, 1, 2, 3, 4, true, "n", "p"));
    ASSERT_EQ(dsp.proxy.commands.size(), 3u);
    EXPECT_EQ(dsp.proxy.commands[1].code, 21);
    EXPECT_EQ(dsp.proxy.commands[1].values[1].toString(), "Night");
    EXPECT_EQ(dsp.proxy.commands[2].values.size(), 7u);
}
