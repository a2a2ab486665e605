// A Varnello mini panel on the loopback peer: command 18 loads the configuration (raised to whole
// kilobytes) and the schematic, reads both back, writes the cache file, stores sizes and hashes,
// names and resets the panel; an unforced load of what the panel holds sends nothing; a refused
// step, a read-back given wrong, an empty panel or sizes larger than the images fail.
#include "ZVarnelloProxyTestSupport.h"

#include "ZLogCapture.h"
#include "proxy/varnello/ZVarnelloMiniDeviceProxy.h"

using namespace zvarnelloproxy;

namespace
{
class VarnelloMiniPanel : public VarnelloProxyFixture
{
protected:
    VarnelloMiniPanel()
    {
        peerModelName = "VM-700110";
        peerBootID = 0x2030;
    }

    ZVarnelloMiniDeviceProxy* find()
    {
        service->ZsendDeviceInfoRequest();
        ZVarnelloMiniDeviceProxy* proxy = nullptr;
        eventually(
            [&]
            {
                // Listed before it is set online: wait for the online step too.
                proxy = dynamic_cast<ZVarnelloMiniDeviceProxy*>(manager->ZgetDeviceProxy(deviceID()));
                return proxy != nullptr && proxy->ZgetReadyStatus() == Z_DEVICE_READY;
            });
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::pumpMessages();
        return proxy;
    }

    // A compiled configuration of filled bytes (the rest of the table 0xFF) and a schematic.
    void compile(juce::uint32 filled, int seed)
    {
        config = new ZVarnelloMiniPanelConfig();
        config->ZstartTableOnce();
        for (juce::uint32 i = 0; i < filled; ++i)
            config->ZgetData()[i] = (unsigned char) (i * 3 + (juce::uint32) seed);
        config->ZsetDataLength(filled);
        config->ZgenerateHash();
        schematic = new ZDSPZorvanSchematic();
        const juce::String text = "<MINI SEED=\"" + juce::String(seed) + "\"/>";
        std::memcpy(schematic->ZcreateSchematicBuffer((juce::uint32) text.getNumBytesAsUTF8()), text.toRawUTF8(),
                    text.getNumBytesAsUTF8());
        schematic->ZgenerateHash();
    }

    bool load(ZVarnelloMiniDeviceProxy& proxy, bool force, const juce::String& name = "Lobby")
    {
        return proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloMiniDeviceProxy::C_commandLoad,
                                           juce::var(config.get()), juce::var(schematic.get()), name, force);
    }

    size_t count(juce::uint16 command)
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return (size_t) std::count(peer.commands.begin(), peer.commands.end(), command);
    }

    ZVarnelloMiniPanelConfig::Ptr config;
    ZDSPZorvanSchematic::Ptr schematic;
};
} // namespace

TEST_F(VarnelloMiniPanel, ALoadIsVerifiedCachedNamedAndResetAndAnUnchangedOneSendsNothing)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto* proxy = find();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY); // online without reading the panel

    compile(1500, 1);
    proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION); // as a push marks it before queuing
    EXPECT_TRUE(load(*proxy, true));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        // Sent as 2048 bytes: the filled 1500 and the table's 0xFF after them.
        EXPECT_EQ(peer.stores[57], Bytes(config->ZgetData(), config->ZgetData() + 2048));
        EXPECT_EQ(peer.netlistSize, 2048u);
        EXPECT_EQ(peer.netlistHash, config->ZgetHash());
        EXPECT_EQ(peer.stores[28], Bytes(schematic->ZgetBuffer(), schematic->ZgetBuffer() + schematic->ZgetBufferSize()));
        EXPECT_EQ(peer.schematicHash, schematic->ZgetHash());
        EXPECT_EQ(peer.name, "Lobby");
    }
    EXPECT_EQ(count(ZVARNELLO_CPU_REMOTE_RESET), 1u);
    EXPECT_FALSE(proxy->ZisLoading());
    {
        // The device's reports rewrite the identity on a network thread meanwhile: one the device
        // sent before the load ended may land after it; its next report holds the loaded values.
        eventually(
            [&]
            {
                std::lock_guard<std::recursive_mutex> g(proxy->identityLock);
                const auto* identity = proxy->ZgetVarnelloDeviceID();
                return identity->deviceNetlistSize == 2048u && identity->deviceNetlistHash == config->ZgetHash() &&
                       identity->deviceSchematicHash == schematic->ZgetHash();
            });
        std::lock_guard<std::recursive_mutex> g(proxy->identityLock);
        const auto* identity = proxy->ZgetVarnelloDeviceID();
        EXPECT_EQ(identity->deviceNetlistSize, 2048u);
        EXPECT_EQ(identity->deviceNetlistHash, config->ZgetHash());
        EXPECT_EQ(identity->deviceSchematicHash, schematic->ZgetHash());
    }
    EXPECT_EQ(fileBytes(cacheFile(ZVarnelloMiniPanelConfig::C_cacheFileSuffix)),
              Bytes(config->ZgetData(), config->ZgetData() + 2048));

    // The same design unforced: the two information requests only.
    const size_t loads = count(ZVARNELLO_CPU_MINI_PANEL_LOAD_BEGIN);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.name = "Renamed";
    }
    EXPECT_TRUE(load(*proxy, false, "Other"));
    EXPECT_EQ(count(ZVARNELLO_CPU_MINI_PANEL_LOAD_BEGIN), loads);
    EXPECT_EQ(count(ZVARNELLO_CPU_REMOTE_RESET), 1u);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        EXPECT_EQ(peer.name, "Renamed");
    }
    // Forced, the same design is loaded again.
    EXPECT_TRUE(load(*proxy, true));
    EXPECT_EQ(count(ZVARNELLO_CPU_MINI_PANEL_LOAD_BEGIN), loads + 1);
    EXPECT_EQ(count(ZVARNELLO_CPU_REMOTE_RESET), 2u);

    // A new proxy of the panel finds its cache file matching the stored hash: nothing reported.
    const int mismatches = log.count("panel mini local cache and hash mismatch"); // the first had no file
    auto copy = std::make_unique<ZVarnelloDeviceID>();
    {
        std::lock_guard<std::recursive_mutex> g(proxy->identityLock);
        copy->ZcopyFromIDObject(proxy->ZgetVarnelloDeviceID(), false);
    }
    ZVarnelloMiniDeviceProxy again(std::move(copy));
    EXPECT_EQ(log.count("panel mini local cache and hash mismatch"), mismatches);
}

TEST_F(VarnelloMiniPanel, RefusedStepsWrongReadBacksAndOversizedReportsFail)
{
    ztest::LogCapture log(ZLOG_INFO);
    auto* proxy = find();
    ASSERT_NE(proxy, nullptr);
    compile(3000, 2);
    // Each step of the load refused in turn.
    for (int refused : {18, 26, 57, 51, 28})
    {
        SCOPED_TRACE(refused);
        peer.Zscript([&](zvarnello::PeerScript& s) { s.failCommand = refused; });
        EXPECT_FALSE(load(*proxy, true));
        EXPECT_FALSE(proxy->ZisLoading());
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED); // the push's not-ready mark ends
    }
    EXPECT_EQ(log.count("ZVarnelloMiniDeviceProxy::zloadDeviceMiniPanelConfig: error updating device Panel Config!"), 5);
    peer.Zscript([](zvarnello::PeerScript& s) { s.failCommand = -1; });
    // A configuration given back wrong.
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.corruptReadAt = 100;
    }
    EXPECT_FALSE(load(*proxy, true));
    EXPECT_TRUE(log.contains("ZVarnelloMiniDeviceProxy::zloadDeviceMiniPanelConfig: error reading device Panel Config!"));
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.corruptReadAt = -1;
    }
    EXPECT_EQ(count(ZVARNELLO_CPU_REMOTE_RESET), 0u);
    {
        std::lock_guard<std::recursive_mutex> g(proxy->identityLock);
        EXPECT_EQ(proxy->ZgetVarnelloDeviceID()->deviceNetlistSize, 0u);
    }
    EXPECT_FALSE(cacheFile(ZVarnelloMiniPanelConfig::C_cacheFileSuffix).exists());

    // Sizes the panel reports larger than the images: the read fails, nothing is read.
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.netlistSize = ZVarnelloMiniPanelConfig::C_dataSize + 1;
        peer.schematicSize = 10;
    }
    const size_t reads = count(ZVARNELLO_CPU_MINI_PANEL_READ_BEGIN);
    EXPECT_FALSE(proxy->zcheckMiniDeviceOnlineAction());
    EXPECT_EQ(count(ZVARNELLO_CPU_MINI_PANEL_READ_BEGIN), reads);
    // An empty panel: ready status 3.
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.netlistSize = 0xFFFFFFFF;
    }
    EXPECT_FALSE(proxy->zcheckMiniDeviceOnlineAction());
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    EXPECT_TRUE(log.contains("ZVarnelloMiniDeviceProxy::zcheckMiniDeviceOnlineAction: Empty Config and Schematic"));
}

TEST_F(VarnelloMiniPanel, ACacheFileLargerThanTheTableIsRefusedAtConstruction)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto identity = std::make_unique<ZVarnelloDeviceID>();
    identity->deviceID = 4242;
    const Bytes big(ZVarnelloMiniPanelConfig::C_dataSize + 1, 0x11);
    ZImageFile::ZgetCacheFile(4242, ZVarnelloMiniPanelConfig::C_cacheFileSuffix).replaceWithData(big.data(), big.size());
    ZVarnelloMiniDeviceProxy proxy(std::move(identity));
    EXPECT_TRUE(log.contains("ZVarnelloMiniPanelConfig->ZloadFromCacheFile: cache file size too large"));
    EXPECT_TRUE(log.contains("ZVarnelloMiniDeviceProxy::ZVarnelloMiniDeviceProxy: panel mini local cache and hash "
                             "mismatch"));
    EXPECT_EQ(proxy.ZgetConfigImage().ZgetDataLength(), 0u);
}
