// Varnello panels against a loopback peer whose answers the input shapes: replies that come busy,
// with an error code, for another command or segment, cut short or followed by junk. A mini panel
// reads its configuration and schematic of the sizes the peer reports (any, empty, past either
// image): a size past its image never reads; a read that succeeds holds exactly the reported
// sizes and the peer's bytes. A PC panel loads a configuration and one image: a load that
// succeeds left exactly those bytes on the peer, and every load ends ready (1) or failed (2).
#include "ZVarnelloTestPeer.h"
#include "core/ZSystemSetting.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZVarnelloFamily.h"
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "ids/ZPanelImageConfig.h"
#include "proxy/varnello/ZVarnelloMiniDeviceProxy.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
juce::File g_dataFolder;

// A peer on 127.0.0.9 at the first free ports from 43301 on.
std::unique_ptr<zvarnello::VarnelloTestPeer> zstartPeer()
{
    for (int port = 43301; port < 43701; port += 10)
    {
        auto peer = std::make_unique<zvarnello::VarnelloTestPeer>("127.0.0.9", port, port + 1);
        if (peer->Zstart())
            return peer;
    }
    std::abort();
}

struct PanelPeer
{
    PanelPeer()
    {
        const int base = peer.tcpPort;
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {peer.address};
        environment.ports = {{10001, base}, {10002, base + 2}, {10003, base + 3}, {10006, base + 6}};
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        ZVarnelloServiceTimes times;
        times.busyPauseMs = 0;
        times.replyBudgetMs = 2000;
        ZVarnelloFamily::Zservice()->ZsetTimes(times);
        // The proxies keep their cache files in the data folder: a folder of this run, gone at exit.
        g_dataFolder = juce::File::createTempFile("zfuzz-varnello-panel");
        g_dataFolder.createDirectory();
        std::atexit([] { g_dataFolder.deleteRecursively(); });
        ZSystemSetting::C_Singleton.dataFolder = g_dataFolder.getFullPathName();
        system.deviceName = "Console";
        ZVarnelloFamily::Zservice()->ZstartService(&system);
        // The service's thread stops at exit, before the objects it reads are destroyed.
        std::atexit(
            []
            {
                if (auto* service = ZVarnelloFamily::Zservice())
                    service->ZstopService();
            });
        auto identity = std::make_unique<ZVarnelloDeviceID>();
        identity->ZcopyFromIDObject(&peer.identity, false);
        auto copy = std::make_unique<ZVarnelloDeviceID>();
        copy->ZcopyFromIDObject(identity.get(), false);
        proxy = std::make_unique<ZVarnelloMiniDeviceProxy>(std::move(identity));
        pc = std::make_unique<ZVarnelloPCDeviceProxy>(std::move(copy));
    }

    const std::unique_ptr<zvarnello::VarnelloTestPeer> started{zstartPeer()};
    zvarnello::VarnelloTestPeer& peer{*started};
    ZVarnelloDeviceID system;
    std::unique_ptr<ZVarnelloMiniDeviceProxy> proxy;
    std::unique_ptr<ZVarnelloPCDeviceProxy> pc;
};

// The PC panel's load of the configuration and one image.
void zloadPCPanel(PanelPeer& panel, const zvarnello::Bytes& configBytes, const zvarnello::Bytes& imageBytes)
{
    ZVarnelloPanelConfig::Ptr config = new ZVarnelloPanelConfig();
    config->ZsetDeviceID(panel.peer.identity.deviceID);
    if (unsigned char* buffer = config->ZcreatePanelConfigBuffer((juce::uint32) configBytes.size());
        buffer != nullptr && !configBytes.empty())
        std::memcpy(buffer, configBytes.data(), configBytes.size());
    ZPanelImageConfig::Ptr images = new ZPanelImageConfig();
    const juce::MemoryBlock image(imageBytes.data(), imageBytes.size());
    images->ZsetNextImage(&image);
    const bool loaded =
        panel.pc->ZperformRemoteCommand(ZVarnelloPCDeviceProxy::C_commandLoad,
                                        {juce::var(config.get()), juce::var(images.get()), juce::var("Hall")});
    const auto status = panel.pc->ZgetReadyStatus();
    if (status != (loaded ? Z_DEVICE_READY : Z_DEVICE_READY_CHECK_FAILED))
        __builtin_trap();
    std::lock_guard<std::mutex> guard(panel.peer.lock);
    auto& files = panel.peer.panelFiles;
    if (loaded && (files["PCPanel.xml"] != configBytes || files["PanelImage_1"] != imageBytes))
        __builtin_trap();
    files.clear();
}

juce::uint32 zread16(const uint8_t* p)
{
    return ((juce::uint32) p[0] << 8) | p[1];
}
} // namespace

// Bytes 0-1: the configuration size, 2-3: the schematic size, 4: flags (bit 0 empty configuration,
// bit 1 empty schematic, bit 2 the schematic size counts back from its limit, bit 3 a PC panel
// load of the held bytes instead of the read), 5: the script (bits: busy, wrong segment, error
// code, cut short, junk, other command, refused command), 6: the segment answered wrong, 7: the
// error code or refused command, 8: how much of the rest the configuration holds; the rest: the
// configuration's bytes, then the schematic's (the PC panel's image).
extern "C" int zfuzz_varnello_panel_reply_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    static PanelPeer* const panel = new PanelPeer();
    constexpr juce::uint32 C_empty = 0xFFFFFFFF;
    const juce::uint32 configSize = (data[4] & 1) != 0 ? C_empty : zread16(data);
    juce::uint32 schematicSize = zread16(data + 2);
    if ((data[4] & 2) != 0)
        schematicSize = C_empty;
    else if ((data[4] & 4) != 0)
        schematicSize = ZVarnelloMiniDeviceProxy::C_maxSchematicSize + 0x100 - juce::jmin(schematicSize, 0x200u);
    const uint8_t flags = data[5];
    const size_t rest = size - 9;
    const size_t split = rest * data[8] / 255;
    const zvarnello::Bytes heldConfig(data + 9, data + 9 + split);
    const zvarnello::Bytes heldSchematic(data + 9 + split, data + size);
    {
        auto& peer = panel->peer;
        std::lock_guard<std::mutex> guard(peer.lock);
        zvarnello::PeerScript script;
        script.busy = flags & 1;
        script.wrongSegmentAt = (flags & 2) != 0 ? data[6] : -1;
        script.errorCode = (flags & 4) != 0 ? data[7] : 0;
        script.closeMidReply = (flags >> 3) & 1;
        script.garbageAfterReply = (flags & 0x10) != 0;
        script.wrongCommand = (flags >> 5) & 1;
        script.failCommand = (flags & 0x40) != 0 ? data[7] : -1;
        peer.script = script;
        peer.netlistSize = configSize;
        peer.schematicSize = schematicSize;
        peer.commands.clear();
        peer.requestFields.clear();
    }
    panel->peer.ZsetReadData(ZVARNELLO_CPU_MINI_PANEL_READ_BEGIN, heldConfig);
    panel->peer.ZsetReadData(ZVARNELLO_CPU_SCHEMATIC_READ_BEGIN, heldSchematic);

    if ((data[4] & 8) != 0)
    {
        zloadPCPanel(*panel, heldConfig, heldSchematic);
        return 0;
    }
    auto& proxy = *panel->proxy;
    const bool read = proxy.zcheckMiniDeviceOnlineAction();
    const bool empty = configSize == C_empty || schematicSize == C_empty;
    const bool past = configSize > ZVarnelloMiniPanelConfig::C_dataSize ||
                      schematicSize > ZVarnelloMiniDeviceProxy::C_maxSchematicSize;
    if (read && (empty || past))
        __builtin_trap();
    if (past && !empty)
    {
        // Nothing is read past an image.
        auto& peer = panel->peer;
        std::lock_guard<std::mutex> guard(peer.lock);
        for (const auto command : peer.commands)
            if (command == ZVARNELLO_CPU_MINI_PANEL_READ_BEGIN || command == ZVARNELLO_CPU_SCHEMATIC_READ_BEGIN)
                __builtin_trap();
    }
    if (read)
    {
        const auto& config = proxy.ZgetConfigImage();
        const auto& schematic = proxy.ZgetSchematicImage();
        if (config.ZgetDataLength() != configSize || heldConfig.size() < configSize ||
            (configSize > 0 && std::memcmp(config.ZgetData(), heldConfig.data(), configSize) != 0))
            __builtin_trap();
        if (schematic.ZgetBufferSize() != schematicSize || heldSchematic.size() < schematicSize ||
            (schematicSize > 0 && std::memcmp(schematic.ZgetBuffer(), heldSchematic.data(), schematicSize) != 0))
            __builtin_trap();
    }
    return 0;
}
