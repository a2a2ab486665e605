// The physical device of a Raruzoviru processor played by the HTTPS peer: a design load is
// queued as command 13 or 14 with its nine values, the processor and its proxy are not ready
// from before it is queued (the status listeners told), and the upload's end reaches them; a
// load the proxy does not take leaves every status as it was.
#include <gtest/gtest.h>

#include "ZHTTPTestPeer.h"
#include "ZMessagePump.h"
#include "ZTestSupport.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

#include <mutex>

namespace
{
const char* const c_processorHost = "127.0.0.45";

// The real proxy; records what each command carried, and can refuse to queue.
class RecordingRaruzoviruProxy : public ZRaruzoviruDSPDeviceProxy
{
public:
    using ZRaruzoviruDSPDeviceProxy::ZRaruzoviruDSPDeviceProxy;
    bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values) override
    {
        if (refuse)
            return false;
        return ZRaruzoviruDSPDeviceProxy::ZprocessRemoteCommandValues(mode, command, std::move(values));
    }
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            commands.push_back(command);
            lastValues = values;
        }
        return ZRaruzoviruDSPDeviceProxy::ZperformRemoteCommand(command, values);
    }
    std::atomic<bool> refuse{false};
    std::mutex lock;
    std::vector<ZProxyCommandType> commands;
    ZProxyValues lastValues;
};

struct ReadyRecorder : ZPhysicalDeviceStatusListener
{
    void ZdeviceReadyStatusChangedHandler(ZComponent*, ZorvanDeviceReadyStatus status) override
    {
        seen.push_back(status);
    }
    std::vector<ZorvanDeviceReadyStatus> seen;
};

class RaruzoviruProcessorDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        peer = ZHTTPTestPeer::ZraruzoviruDevice(folder.dir, c_processorHost);
        ASSERT_TRUE(peer->ZisRunning());
        service = ZRaruzoviruFamily::Zservice();
        ASSERT_NE(service, nullptr);
        savedSettings = service->ZgetSettings();
        ZRaruzoviruSettings settings = savedSettings;
        settings.httpsPort = peer->port;
        settings.requestTimeoutMs = 5000;
        service->ZsetSettings(settings);
        auto identity = std::make_unique<ZRaruzoviruDeviceID>();
        identity->deviceID = 0x001A2B3C4D62ULL;
        identity->deviceIPAddressString = c_processorHost;
        identity->deviceName = "Hall";
        proxy = std::make_unique<RecordingRaruzoviruProxy>(std::move(identity));
        proxy->ZobjectInitialize();
        device = std::make_unique<ZRaruzoviruDSPPhysicalDevice>(proxy.get());
        device->ZaddStatusListener(&recorder);
        webFiles = new ZVarnelloWebFileListConfig();
        images = new ZPanelImageConfig();
        const juce::MemoryBlock picture("PNG", 3);
        images->ZsetNextImage(&picture);
    }
    void TearDown() override
    {
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::pumpMessages();
        device.reset();
        service->ZdisconnectRemoteDevice(proxy->ZgetDeviceIdentity());
        service->ZsetSettings(savedSettings);
        proxy.reset();
    }

    bool load(bool fullLoad)
    {
        return device->ZloadDeviceNetlistSchematic(netlist.get(), preset.get(), schematic.get(), third.get(),
                                                   webFiles.get(), images.get(), true, "Hall", "/p/x.pjxml", fullLoad);
    }
    void settle()
    {
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::pumpMessages();
    }

    ztest::TempFolder folder;
    std::unique_ptr<ZHTTPTestPeer> peer;
    ZRaruzoviruService* service = nullptr;
    ZRaruzoviruSettings savedSettings;
    std::unique_ptr<RecordingRaruzoviruProxy> proxy;
    std::unique_ptr<ZRaruzoviruDSPPhysicalDevice> device;
    ReadyRecorder recorder;
    ZDSPRaruzoviruNetlist::Ptr netlist{new ZDSPRaruzoviruNetlist()};
    ZDSPZorvanSchematic::Ptr schematic{new ZDSPZorvanSchematic()};
    ZDSPRaruzoviruPreset::Ptr preset{new ZDSPRaruzoviruPreset()};
    ZDSPTolmar3rdPartyControlConfig::Ptr third{new ZDSPTolmar3rdPartyControlConfig()};
    ZVarnelloWebFileListConfig::Ptr webFiles;
    ZPanelImageConfig::Ptr images;
};
} // namespace

TEST_F(RaruzoviruProcessorDevice, ALoadIsQueuedWithItsNineValuesAndTheStatusGoesThreeThenReady)
{
    EXPECT_EQ(device->ZgetNetworkViewGUIObjectID(), 410013);
    for (const bool full : {false, true})
    {
        SCOPED_TRACE(full);
        recorder.seen.clear();
        device->ZsetReadyStatus(Z_DEVICE_READY);
        proxy->ZsetReadyStatus(Z_DEVICE_READY);
        settle();
        recorder.seen.clear();

        ASSERT_TRUE(load(full));
        // Told at once, before the worker's end can arrive.
        ASSERT_FALSE(recorder.seen.empty());
        EXPECT_EQ(recorder.seen.front(), Z_DEVICE_NO_CONFIGURATION);
        settle();
        EXPECT_EQ(recorder.seen.back(), Z_DEVICE_READY);
        EXPECT_EQ(device->ZgetReadyStatus(), Z_DEVICE_READY);

        std::lock_guard<std::mutex> guard(proxy->lock);
        EXPECT_EQ(proxy->commands.back(), full ? ZRaruzoviruDSPDeviceProxy::C_commandLoadDesignForce
                                               : ZRaruzoviruDSPDeviceProxy::C_commandLoadDesign);
        const ZProxyValues& v = proxy->lastValues;
        ASSERT_EQ(v.size(), 9u);
        EXPECT_EQ(v[0].getObject(), netlist.get());
        EXPECT_EQ(v[1].getObject(), schematic.get());
        EXPECT_EQ(v[2].getObject(), preset.get());
        EXPECT_EQ(v[3].getObject(), third.get());
        EXPECT_EQ(v[4].getObject(), webFiles.get());
        EXPECT_EQ(v[5].getObject(), images.get());
        EXPECT_TRUE((bool) v[6]);
        EXPECT_EQ(v[7].toString(), "Hall");
        EXPECT_EQ(v[8].toString(), "/p/x.pjxml");
    }
    EXPECT_EQ(juce::StringArray::fromLines(folder.file("uploads.log").loadFileAsString().trimEnd()).size(), 2);
}

TEST_F(RaruzoviruProcessorDevice, ARefusedLoadRestoresBothStatusesAndASecondLoadAtThreeTellsNobody)
{
    device->ZsetReadyStatus(Z_DEVICE_READY);
    proxy->ZsetReadyStatus(Z_DEVICE_READY);
    proxy->refuse = true;
    EXPECT_FALSE(load(true));
    EXPECT_EQ(device->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_TRUE(recorder.seen.empty());

    // Already not ready: the load is queued, nothing changes, nobody is told before its end.
    proxy->refuse = false;
    device->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    settle();
    recorder.seen.clear();
    EXPECT_TRUE(load(false));
    EXPECT_TRUE(recorder.seen.empty());
    settle();
    EXPECT_EQ(recorder.seen, std::vector<ZorvanDeviceReadyStatus>{Z_DEVICE_READY});

    ZRaruzoviruDSPPhysicalDevice alone(nullptr);
    EXPECT_FALSE(alone.ZloadDeviceNetlistSchematic(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, "",
                                                   "", false));
}

TEST_F(RaruzoviruProcessorDevice, AFailedUploadEndsFailedForTheListeners)
{
    webFiles->ZaddFileNameToList(folder.file("x").getFullPathName(), "../escape.html");
    folder.file("x").replaceWithText("x");
    device->ZsetReadyStatus(Z_DEVICE_READY);
    proxy->ZsetReadyStatus(Z_DEVICE_READY);
    settle();
    recorder.seen.clear();
    ASSERT_TRUE(load(true));
    settle();
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.front(), Z_DEVICE_NO_CONFIGURATION);
    EXPECT_EQ(recorder.seen.back(), Z_DEVICE_READY_CHECK_FAILED);
    EXPECT_EQ(device->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
}
