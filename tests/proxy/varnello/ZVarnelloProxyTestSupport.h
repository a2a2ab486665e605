#pragma once
// A Varnello processor on 127.0.0.3 (the stateful test peer), the Varnello service started on
// loopback ports of its own, a proxy manager of the test's own in place of the layer's, the
// proxies' clock moved by hand, and a compiled design built the way the compile leaves it.
#include "ZVarnelloQuietListener.h"
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZVarnelloTestPeer.h"

#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/varnello/ZDSPVarnello3rdPartyControlConfig.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/ZImageFile.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDeviceProxyManager.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <gtest/gtest.h>

#include <functional>

namespace zvarnelloproxy
{
using zvarnello::Bytes;

// Waits (pumping the message thread) up to ms for the condition.
inline bool eventually(const std::function<bool()>& condition, int ms = 30000)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > until)
            return false;
        ztest::pumpMessages();
        juce::Thread::sleep(2);
    }
    return true;
}

// Counts the device-information replies the service hands on (told after the manager).
struct InfoCounter : zvarnello::QuietDeviceListener
{
    void ZDeviceInfoReceived(juce::uint64, ZDeviceID*, bool) override { ++infos; }
    std::atomic<int> infos{0};
};

// Records the manager's announcements and the thread they came on.
struct RecordingProxyListener : ZProxyListener
{
    void ZproxyAddedHandler(ZBaseProxy* proxy) override { record(added, proxy); }
    void ZproxyRemovedHandler(ZBaseProxy* proxy) override { record(removed, proxy); }
    void ZproxyUpdatedHandler(ZBaseProxy*) override {}
    void record(std::vector<ZBaseProxy*>& list, ZBaseProxy* proxy)
    {
        list.push_back(proxy);
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
    }
    std::vector<ZBaseProxy*> added, removed;
    bool onMessageThread = true;
};

// The parameters of the test design: entry i is module 100 + i / 4, parameter i % 4.
constexpr int C_designEntries = 12;

// A compiled design: netlist with C_designEntries parameter rows, a schematic text, presets in
// the given slots (values seeded by the slot and the seed) and a third-party configuration.
struct Design
{
    ZDSPVarnelloNetlist::Ptr netlist = new ZDSPVarnelloNetlist();
    ZDSPZorvanSchematic::Ptr schematic = new ZDSPZorvanSchematic();
    ZDSPVarnelloPreset::Ptr preset = new ZDSPVarnelloPreset();
    ZDSPVarnello3rdPartyControlConfig::Ptr config = new ZDSPVarnello3rdPartyControlConfig();

    Design(juce::uint64 deviceID, std::initializer_list<int> slots, int seed = 0, int configs = 1)
    {
        netlist->ZinitializeNetlistHeader(deviceID, 1);
        for (int w = 0; w < 40; ++w)
            netlist->ZwriteBinaryDataArray(0, (juce::uint16)(0x100 + w + seed * 0));
        for (int m = 0; m < C_designEntries / 4; ++m)
            netlist->ZaddModuleName("PEQ____" + juce::String(m));
        for (int i = 0; i < C_designEntries; ++i)
            netlist->ZaddParameterEntry((juce::uint16)(100 + i / 4), 3, 0, 0, (juce::uint16)(i % 4), 10 * i);
        netlist->ZsetHeaderNumOfModule(0, (juce::uint16)(C_designEntries / 4));
        netlist->ZupdateNetlistSize();
        netlist->ZUpdateCacheFromBuffer(netlist->ZgetTotalSize());
        netlist->ZgenerateHash();

        const juce::String text = "<SCHEMATIC NAME=\"Hall\" ITEMS=\"" + juce::String(seed) + "\">" +
                                  juce::String::repeatedString("<MODULE/>", 300) + "</SCHEMATIC>";
        std::memcpy(schematic->ZcreateSchematicBuffer((juce::uint32) text.getNumBytesAsUTF8()), text.toRawUTF8(),
                    text.getNumBytesAsUTF8());
        schematic->ZgenerateHash();

        preset->ZinitializePresetHeader(deviceID);
        for (int slot : slots)
            setPreset(slot, seed);
        preset->ZgenerateAllHash();

        config->ZinitializeBuffer();
        config->ZsetDeviceID(deviceID);
        for (int c = 0; c < configs; ++c)
        {
            const juce::String record = "RS232 ON " + juce::String(c);
            config->ZaddConfigRecord(record.toRawUTF8(), (juce::uint32) record.getNumBytesAsUTF8());
        }
    }

    void setPreset(int slot, int seed)
    {
        preset->ZenablePreset((juce::uint16) slot, "Preset " + juce::String(slot), false);
        preset->ZclearPreset((juce::uint16) slot);
        preset->ZenablePreset((juce::uint16) slot, "Preset " + juce::String(slot), false);
        for (int i = 0; i < C_designEntries; ++i)
            preset->ZwriteNextPresetValue((juce::uint16) slot, 1000 * slot + i + 7 * seed);
        preset->ZgenerateHash((juce::uint16) slot);
    }

    Bytes netlistBytes() const
    {
        return Bytes(netlist->ZgetBuffer(), netlist->ZgetBuffer() + netlist->ZgetFilledSize());
    }
    Bytes schematicBytes() const
    {
        return Bytes(schematic->ZgetBuffer(), schematic->ZgetBuffer() + schematic->ZgetBufferSize());
    }
    Bytes presetBytes(int slot) const
    {
        juce::uint32 size = 0;
        const unsigned char* data = preset->ZgetEntirePresetBuffer((juce::uint16) slot, size);
        return Bytes(data, data + size);
    }
};

// The current-value image a processor holds: enabled, value of entry i at 4608 + 4 i.
inline Bytes currentValueImage(int base)
{
    Bytes image(ZDSPVarnelloPreset::C_slotSize, 0xFF);
    image[0] = 0;
    for (int i = 0; i < C_designEntries; ++i)
    {
        const auto v = (juce::uint32)(base + i);
        const size_t at = ZDSPVarnelloPreset::C_valueOffset + 4 * (size_t) i;
        image[at] = (unsigned char) (v >> 24);
        image[at + 1] = (unsigned char) (v >> 16);
        image[at + 2] = (unsigned char) (v >> 8);
        image[at + 3] = (unsigned char) v;
    }
    return image;
}

inline Bytes fileBytes(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    const auto* data = static_cast<const unsigned char*>(block.getData());
    return Bytes(data, data + block.getSize());
}

inline Bytes blockBytes(const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const unsigned char*>(block.getData());
    return Bytes(data, data + block.getSize());
}

class VarnelloProxyFixture : public ::testing::Test
{
protected:
    static constexpr int C_tcpPort = 43101, C_udpPort = 43102, C_udpPort3 = 43103, C_broadcastPort = 43106;

    static void SetUpTestSuite() { ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries()); }

    // The device the peer plays; a fixture of another device sets them in its constructor.
    juce::String peerModelName = "VD-440-700000";
    juce::uint16 peerBootID = 0x2020;

    void SetUp() override
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {peer.address};
        environment.ports = {{10001, C_tcpPort}, {10002, C_udpPort}, {10003, C_udpPort3}, {10006, C_broadcastPort}};
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        service = ZVarnelloFamily::Zservice();
        ASSERT_NE(service, nullptr);
        ZVarnelloServiceTimes times;
        times.busyPauseMs = 20;
        times.heartbeatMs = 50;
        times.replyBudgetMs = 3000;
        service->ZsetTimes(times);
        ZProxyClock::Zinstall(&clock);

        savedDataFolder = ZSystemSetting::C_Singleton.dataFolder;
        useDataFolder("first");

        // The peer's identity is set before its threads start: they read it unguarded.
        peer.identity.deviceModelName = peerModelName;
        peer.identity.deviceBootID = peerBootID;
        ASSERT_TRUE(peer.Zstart());
        system.deviceName = "Console";
        const unsigned char mac[6] = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
        std::memcpy(system.deviceMacAddress, mac, 6);
        service->ZstartService(&system);
        if (auto* layerManager = ZVarnelloDeviceProxyManager::ZgetInstance())
        {
            service->deviceListeners.remove(layerManager);
            layerManagerLeft = true;
        }
        startManager();
    }

    void TearDown() override
    {
        stopManager();
        if (service != nullptr)
            service->ZstopService();
        // A set-up that stopped early (the peer could not bind) left the layer's manager in place.
        if (auto* layerManager = ZVarnelloDeviceProxyManager::ZgetInstance();
            layerManager != nullptr && layerManagerLeft)
            service->deviceListeners.add(layerManager);
        peer.Zstop();
        ZProxyClock::Zinstall(nullptr);
        if (service != nullptr)
            service->ZsetTimes({});
        ZNetworkEnvironment::ZsetTestEnvironment({});
        ZSystemSetting::C_Singleton.dataFolder = savedDataFolder;
        ZVarnelloMessage::C_systemDevice = nullptr;
    }

    void startManager()
    {
        service->deviceListeners.add(&infoCounter);
        manager = std::make_unique<ZVarnelloDeviceProxyManager>();
        manager->ZaddProxyAddedListener(&listener);
        manager->ZaddProxyRemovedListener(&listener);
        service->deviceListeners.add(manager.get());
    }

    // Lets every queued command end (pauses released), then deletes the manager and its proxies,
    // and the parameter proxies of the registry nobody holds any more, as the registry's timer
    // would: left there, the next test's device proxy would find its parameters made by another.
    void stopManager()
    {
        if (manager == nullptr)
            return;
        service->deviceListeners.remove(manager.get());
        service->deviceListeners.remove(&infoCounter);
        clock.ZreleaseAll();
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::pumpMessages();
        manager.reset();
        ztest::pumpMessages();
        if (auto* registry = ZDSPProxyManager::ZgetInstance())
            registry->ZremoveUnusedProxies();
    }

    // Points the data folder at a new empty folder. The services' threads read the setting, so it
    // changes only before the service starts (SetUp) or while the manager is stopped.
    void useDataFolder(const juce::String& name)
    {
        const juce::File folder = root.getFile().getChildFile(name);
        folder.createDirectory();
        ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
    }

    // The device answers a device-information request; its proxy is made (and announced).
    ZVarnelloDSPDeviceProxy* discover()
    {
        service->ZsendDeviceInfoRequest();
        ZVarnelloDSPDeviceProxy* proxy = nullptr;
        eventually(
            [&]
            {
                proxy = dynamic_cast<ZVarnelloDSPDeviceProxy*>(manager->ZgetDeviceProxy(deviceID()));
                return proxy != nullptr;
            });
        return proxy;
    }

    juce::uint64 deviceID() const { return peer.identity.deviceID; }

    juce::File cacheFile(const char* suffix) const { return ZImageFile::ZgetCacheFile(deviceID(), suffix); }

    // Puts a pushed design into the peer as if it were loaded before.
    void holdDesign(const Design& design)
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.stores[20] = design.netlistBytes();
        peer.stores[28] = design.schematicBytes();
        peer.netlistSize = ZVarnelloDSPDeviceProxy::C_netlistInfoSize;
        peer.netlistHash = design.netlist->ZgetHash();
        peer.schematicSize = design.schematic->ZgetBufferSize();
        peer.schematicHash = design.schematic->ZgetHash();
        for (int slot = 0; slot < 70; ++slot)
            if (design.preset->ZhasPreset((juce::uint16) slot))
                peer.ZstorePreset(slot, design.presetBytes(slot));
        peer.ZstorePreset(70, currentValueImage(5000));
    }

    juce::TemporaryFile root{"VarnelloProxyData"};
    juce::String savedDataFolder;
    ZManualProxyClock clock;
    zvarnello::VarnelloTestPeer peer{"127.0.0.3", C_tcpPort, C_udpPort};
    ZVarnelloDeviceID system;
    // The proxy layer's service (the family's descriptor made it).
    ZVarnelloService* service = nullptr;
    bool layerManagerLeft = false;
    RecordingProxyListener listener;
    InfoCounter infoCounter;
    std::unique_ptr<ZVarnelloDeviceProxyManager> manager;
};
} // namespace zvarnelloproxy
