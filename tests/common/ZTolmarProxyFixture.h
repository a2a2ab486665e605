#pragma once
// A started Tolmar service with the real Tolmar device proxy manager listening, one loopback
// processor peer of the built-in TD-6 model, a data folder of the test's own, and designs built
// image by image the way the compile leaves them.
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZScopedSetting.h"
#include "ZTolmarServiceFixture.h"

#include "core/ZDeviceFiles.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"

namespace ztest
{
inline std::vector<juce::uint8> bytesOf(const char* text)
{
    return std::vector<juce::uint8>(text, text + std::strlen(text));
}

inline std::vector<juce::uint8> fileBytes(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return std::vector<juce::uint8>((const juce::uint8*) block.getData(),
                                    (const juce::uint8*) block.getData() + block.getSize());
}

// The four images of a design for one processor.
struct TolmarDesign
{
    ZDSPTolmarNetlist::Ptr netlist = new ZDSPTolmarNetlist();
    ZDSPZorvanSchematic::Ptr schematic = new ZDSPZorvanSchematic();
    ZDSPTolmarPreset::Ptr preset = new ZDSPTolmarPreset();
    ZDSPTolmar3rdPartyControlConfig::Ptr config = new ZDSPTolmar3rdPartyControlConfig();

    // seed varies the netlist and schematic; slots holds (slot, value) presets.
    TolmarDesign(juce::uint64 id, int cores, int seed, const std::vector<std::pair<int, int>>& slots)
    {
        netlist->ZinitializeNetlistHeader(id, (juce::uint32) cores);
        for (int i = 0; i < 16; ++i)
            netlist->ZwriteBinaryDataArray(0, (juce::uint16)(seed * 31 + i));
        netlist->ZupdateNetlistSize();
        netlist->ZgenerateHash();

        schematic->ZsetDeviceID(id, "PRJ-" + juce::String(seed), 3);
        juce::Random random(seed);
        auto* buffer = schematic->ZcreateSchematicBuffer(3000);
        for (int i = 0; i < 3000; ++i)
            buffer[i] = (unsigned char) random.nextInt(256);
        schematic->ZsetProjectGroupID({7, 8});
        schematic->ZgenerateHash();

        preset->ZinitializePresetHeader(id);
        for (const auto& [slot, value] : slots)
        {
            preset->ZenablePreset((juce::uint16) slot, "P" + juce::String(slot), false);
            preset->ZwriteNextPresetValue((juce::uint16) slot, "/DSP/Gain/1/2/0/0/1", value);
            preset->ZgenerateHash((juce::uint16) slot);
        }

        const unsigned char record[ZDSPTolmar3rdPartyControlConfig::C_recordSize] = {1, 2, 3};
        config->ZaddConfigRecord(record, sizeof(record));
    }

    bool load(ZTolmarDSPDeviceProxy& proxy, bool force, const juce::String& name = "Main") const
    {
        return proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, force ? 14 : 13, netlist.get(), schematic.get(),
                                           preset.get(), config.get(), false, name, "");
    }
};

class TolmarProxyFixture : public TolmarServiceFixture
{
protected:
    static constexpr const char* C_model = "TD-6-700700";
    static constexpr const char* C_currentValues = "/DSP/Gain/1/2/0/0/1:-12;\r";

    TolmarTestPeer::Options peerOptions() const override
    {
        TolmarTestPeer::Options options;
        options.model = C_model;
        options.name = "Main";
        return options;
    }

    void SetUp() override
    {
        if (ZDefinitionLibraryManager::ZgetDefinition(juce::String(C_model)) == nullptr)
        {
            ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        }
        definition =
            dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(juce::String(C_model)));
        ASSERT_NE(definition, nullptr);
        log = std::make_unique<LogCapture>();
        TolmarServiceFixture::SetUp();
        manager = ZTolmarDeviceProxyManager::ZgetInstance();
        ASSERT_NE(manager, nullptr);
        // The processor's values: one parameter.
        peer->setImage("/Dev/CurrentValue", bytesOf(C_currentValues));
    }

    void TearDown() override
    {
        settle();
        if (manager != nullptr && manager->ZgetDeviceProxy(peer->macKey()) != nullptr)
            manager->zremoveDeviceProxy((juce::int64) peer->macKey());
        // Parameter proxies no test still uses: a later test's device proxy lists its own.
        if (auto* parameters = ZDSPProxyManager::ZgetInstance())
        {
            ZDSPProxy::C_needDSPProxyCleanup = true;
            parameters->ZremoveUnusedProxies();
        }
        TolmarServiceFixture::TearDown();
        log.reset();
    }

    // Every queued command run and every message-thread hand-over done.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
        {
            ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
            pumpMessages();
        }
    }

    // Asks the peer for its information: the manager makes the processor's proxy, which goes
    // online and reads the processor.
    ZTolmarDSPDeviceProxy* discover()
    {
        if (!service->control.ZsendDeviceInfoRequest(&device))
            return nullptr;
        settle();
        return dynamic_cast<ZTolmarDSPDeviceProxy*>(manager->ZgetDeviceProxy(peer->macKey()));
    }

    juce::File cacheFile(const juce::String& suffix) const
    {
        return ZDeviceFiles::ZgetDeviceFile(peer->macKey(), suffix);
    }

    juce::StringArray requestsSince(int first) const
    {
        const auto all = peer->requests();
        juce::StringArray tail;
        for (int i = first; i < all.size(); ++i)
            tail.add(all[i]);
        return tail;
    }

    ZTolmarDeviceDefinition* definition = nullptr;
    ZTolmarDeviceProxyManager* manager = nullptr;
    std::unique_ptr<LogCapture> log;
    // The loopback processor answers at once: its retry and rate pauses would only hold each test.
    ztest::ZScopedSetting<int> shortRetryPause{ZTolmarDSPDeviceProxy::C_onlineRetryPauseMs, 10};
    ztest::ZScopedSetting<int> shortRatePause{ZTolmarDSPDeviceProxy::C_samplingRatePauseMs, 10};
};
} // namespace ztest
