#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZProxyTestDoubles.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "proxy/ZBaseProxy.h"
#include "proxy/ZProxyProcessorPool.h"

#include <atomic>

namespace
{
// A proxy whose command 5 answers `result`, records the thread it ran on and holds its caller
// until released; every other code goes to the base.
class ProbeProxy : public ZBaseProxy
{
public:
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override
    {
        if (command != 5)
            return ZBaseProxy::ZperformRemoteCommand(command, values);
        ranOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        received = values;
        started.signal();
        release.wait(5000);
        ++performed;
        done.signal();
        return result;
    }
    void ZpreppareProxyObjectForAsyncProcessing() override { ++prepared; }
    void ZfinishProxyObjectForAsyncProcessing() override { ++finished; }

    bool result = true;
    bool ranOnMessageThread = true;
    ZProxyValues received;
    std::atomic<int> prepared{0}, finished{0}, performed{0};
    juce::WaitableEvent started{true}, release{true}, done{true};
};

// An image that counts its deletions.
struct CountedNetlist : ZDSPTolmarNetlist
{
    explicit CountedNetlist(std::atomic<int>& deletedCount) : deleted(deletedCount) {}
    ~CountedNetlist() override { ++deleted; }
    std::atomic<int>& deleted;
};
} // namespace

TEST(ZBaseProxy, DirectModeReturnsTheCommandsOwnResultOnTheCallersThread)
{
    ProbeProxy proxy;
    proxy.release.signal();
    proxy.result = false;
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 5, 1, "two"));
    proxy.result = true;
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 5));
    EXPECT_TRUE(proxy.ranOnMessageThread);
    EXPECT_EQ(proxy.prepared.load(), 0); // the hooks belong to pooled commands
}

TEST(ZBaseProxy, InvalidModeIsLoggedAndRefused)
{
    ztest::LogCapture log;
    ProbeProxy proxy;
    proxy.release.signal();
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(2, 5));
    EXPECT_EQ(proxy.performed.load(), 0);
    EXPECT_TRUE(
        log.contains("ZBaseProxy->ZprocessRemoteCommand: Invalid proxy command mode! command operation aborted!"));
}

TEST(ZBaseProxy, UnknownCommandNamesItsValueCountAndCode)
{
    ztest::LogCapture log;
    ProbeProxy proxy;
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 7, 1, 2, 3));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_TRUE(log.contains("ZBaseProxy->ZperformRemoteCommand: unknown command with 3 argument :7"));
    EXPECT_TRUE(log.contains("ZBaseProxy->ZperformRemoteCommand: unknown command with 10 argument :9"));
}

TEST(ZBaseProxy, PooledCommandRunsOnAWorkerAndKeepsTheImagesAlive)
{
    std::atomic<int> deleted{0};
    ProbeProxy proxy;
    {
        ZDSPTolmarNetlist::Ptr netlist = new CountedNetlist(deleted);
        EXPECT_TRUE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 5, netlist.get(), "name"));
    }
    ASSERT_TRUE(proxy.started.wait(5000));
    // The caller has let go; the worker's values still hold the image.
    EXPECT_EQ(deleted.load(), 0);
    ASSERT_EQ(proxy.received.size(), 2u);
    EXPECT_NE(dynamic_cast<ZDSPTolmarNetlist*>(proxy.received[0].getObject()), nullptr);
    EXPECT_FALSE(proxy.ranOnMessageThread);
    proxy.release.signal();
    ASSERT_TRUE(proxy.done.wait(5000));
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_EQ(proxy.prepared.load(), 1);
    EXPECT_EQ(proxy.finished.load(), 1);
    proxy.received.clear();
    EXPECT_EQ(deleted.load(), 1);
}

TEST(ZBaseProxy, TwoPooledCommandsForOneProxyRunOneAfterTheOtherInOrder)
{
    ProbeProxy proxy;
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 5, 1));
    ASSERT_TRUE(proxy.started.wait(5000));
    proxy.started.reset();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 5, 2));
    // The second waits while the first is held.
    EXPECT_FALSE(proxy.started.wait(100));
    EXPECT_EQ(proxy.ZgetCommandsInFlight(), 2);
    proxy.release.signal();
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_EQ(proxy.performed.load(), 2);
    ASSERT_EQ(proxy.received.size(), 1u);
    EXPECT_EQ((int) proxy.received[0], 2) << "the second ran last";
}

TEST(ZBaseProxy, ActionMessagesAreTheLetterOptionallyWithANumber)
{
    struct Recorder : juce::ActionListener
    {
        void actionListenerCallback(const juce::String& text) override { texts.add(text); }
        juce::StringArray texts;
    } recorder;
    ProbeProxy proxy;
    proxy.addActionListener(&recorder);
    proxy.ZsendActionMessage(Z_ACTION_DANTE_TX_NAME, 5);
    proxy.ZsendActionMessage(Z_ACTION_DANTE_IFSTAT_CHANGED, -1);
    proxy.ZsendActionMessage(Z_ACTION_READY_STATUS_CHANGED);
    proxy.ZsendActionMessage(Z_ACTION_DEVICES_QUEUED);
    ztest::pumpMessages();
    proxy.removeActionListener(&recorder);
    EXPECT_EQ(recorder.texts, juce::StringArray({"v@5", "N@-1", "b", "P"}));
}

TEST(ZBaseProxy, OnlineFlagReportsOnlyChanges)
{
    ProbeProxy proxy;
    proxy.ZobjectInitialize();
    EXPECT_FALSE(proxy.ZisProxyOnline());
    EXPECT_TRUE(proxy.ZsetProxyOnlineStatus(true));
    EXPECT_FALSE(proxy.ZsetProxyOnlineStatus(true));
    EXPECT_TRUE(proxy.ZsetProxyOnlineStatus(false));
}

TEST(ZTolmarDSPDeviceProxy, DesignLoadRefusesValuesOfTheWrongClassInOrder)
{
    // The real proxy: a load with the right classes reaches the design load, which is not
    // available yet; one value of another class stops the command before it.
    struct LoadProbe : ZTolmarDSPDeviceProxy
    {
        LoadProbe() : ZTolmarDSPDeviceProxy(ztest::makeTolmarIdentity(1, "DSP")) {}
        bool zloadDeviceNetlistPresetSchematic(const DesignLoadValues& design, bool force) override
        {
            loads.add(design.deviceName + (force ? " force" : " check") + (design.loadTouchConfig ? " touch" : ""));
            return true;
        }
        juce::StringArray loads;
    } proxy;

    ZDSPTolmarNetlist::Ptr netlist = new ZDSPTolmarNetlist();
    ZDSPZorvanSchematic::Ptr schematic = new ZDSPZorvanSchematic();
    ZDSPTolmarPreset::Ptr preset = new ZDSPTolmarPreset();
    ZDSPTolmar3rdPartyControlConfig::Ptr config = new ZDSPTolmar3rdPartyControlConfig();

    EXPECT_TRUE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 14, netlist.get(), schematic.get(), preset.get(),
                                            config.get(), true, "Main", "/p/project.pjxml"));
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 13, netlist.get(), schematic.get(), preset.get(),
                                            config.get(), false, "Main", ""));
    EXPECT_EQ(proxy.loads, juce::StringArray({"Main force touch", "Main check"}));

    // Each position given an image of another class.
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 14, schematic.get(), schematic.get(), preset.get(),
                                             config.get(), true, "Main", ""));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 14, netlist.get(), netlist.get(), preset.get(),
                                             config.get(), true, "Main", ""));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 14, netlist.get(), schematic.get(), "preset",
                                             config.get(), true, "Main", ""));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 13, netlist.get(), schematic.get(), preset.get(),
                                             juce::var(), true, "Main", ""));
    EXPECT_EQ(proxy.loads.size(), 2);
}
