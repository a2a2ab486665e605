// Network firmware loading into a Varnello processor on the loopback peer: an image (512-byte
// segments) or a zipped package (4096) written, read back, compared and run; a byte given back
// wrong or a refused step stops the load before the run request; a panel application package
// goes whole under its name, within its size bounds; a load asked while the device is read as it
// comes online runs after that read.
#include "ZVarnelloProxyTestSupport.h"

#include "ZLogCapture.h"
#include "ids/ZZorvanFirmware.h"

#include <algorithm>
#include <set>

using namespace zvarnelloproxy;

namespace
{
struct Letters : juce::ActionListener
{
    explicit Letters(ZDeviceProxy& p) : proxy(p) { proxy.addActionListener(this); }
    ~Letters() override { proxy.removeActionListener(this); }
    void actionListenerCallback(const juce::String& text) override { received.add(text); }
    ZDeviceProxy& proxy;
    juce::StringArray received;
};

Bytes imageBytes(size_t size, int seed)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (unsigned char) (i * 7 + (size_t) seed + i / 251);
    return bytes;
}

class VarnelloFirmwareFiles : public VarnelloProxyFixture
{
protected:
    ZZorvanFirmware::Ptr firmware(ZorvanFirmwareType type, const Bytes& bytes)
    {
        const auto file = folder.dir.getChildFile("fw" + juce::String(files++) + ".bin");
        file.replaceWithData(bytes.data(), bytes.size());
        ZZorvanFirmware::Ptr result(new ZZorvanFirmware());
        juce::String error;
        EXPECT_TRUE(result->ZloadFirmwareFile(type, file, error)) << error;
        file.deleteFile();
        return result;
    }

    bool load(ZZorvanFirmware* value)
    {
        return proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZVarnelloDeviceProxy::C_commandNetworkFirmware,
                                            juce::var(value));
    }

    size_t runRequests()
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return (size_t) std::count(peer.commands.begin(), peer.commands.end(), (juce::uint16) 41);
    }

    ZVarnelloDSPDeviceProxy* proxy = nullptr;
    ztest::TempFolder folder;
    int files = 0;
};

class VarnelloFirmwareLoad : public VarnelloFirmwareFiles
{
protected:
    void SetUp() override
    {
        VarnelloProxyFixture::SetUp();
        if (HasFatalFailure())
            return;
        proxy = discover();
        ASSERT_NE(proxy, nullptr);
        stopOnlineRead();
    }

    // The online read the device's coming online queued has ended, so the firmware load is alone.
    // The proxy is found before its coming online is queued: the read's first answer is waited for.
    void stopOnlineRead()
    {
        EXPECT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() != Z_DEVICE_NOT_READY; }));
        clock.ZreleaseAll();
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::pumpMessages();
    }
};

class VarnelloFirmwareLoadWhileOnlineRead : public VarnelloFirmwareFiles
{
};

// The requests of the coming-online read: info, netlist, schematic, preset and third-party transfers.
bool isReadCommand(juce::uint16 command)
{
    static const std::set<juce::uint16> read{15, 17, 19, 21, 23, 25, 27, 29, 31, 43, 45, 47, 82, 84, 86};
    return read.count(command) != 0;
}
} // namespace

TEST_F(VarnelloFirmwareLoad, ImagesAndPackagesAreWrittenVerifiedAndRun)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const struct
    {
        ZorvanFirmwareType type;
        size_t size;
    } cases[] = {{Z_FIRMWARE_VARNELLO_IMG, 512 * 3 + 100}, {Z_FIRMWARE_VARNELLO_ZIP, 4096 * 2 + 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.type);
        const Bytes bytes = imageBytes(c.size, (int) c.type);
        auto value = firmware(c.type, bytes);
        proxy->ZsetFirmwareUpgrading(false);
        const size_t runsBefore = runRequests();
        Letters letters(*proxy);
        EXPECT_TRUE(load(value.get()));
        {
            std::lock_guard<std::mutex> g(peer.lock);
            EXPECT_EQ(peer.stores[34], bytes);
            EXPECT_EQ(peer.firmwareSegment, c.type == Z_FIRMWARE_VARNELLO_IMG ? 512 : 4096);
        }
        EXPECT_TRUE(eventually([&] { return runRequests() == runsBefore + 1; }, 3000));
        EXPECT_FALSE(proxy->ZisLoading());
        // The run marks the device upgrading and says so ("j"); a report of the device heard since
        // (a discovery answer on a loaded machine) ends that mark and says so again.
        const bool upgrading = proxy->ZisFirmwareUpgrading();
        ztest::pumpMessages();
        EXPECT_TRUE(letters.received.contains("j"));
        if (!upgrading)
            EXPECT_GE(std::count(letters.received.begin(), letters.received.end(), juce::String("j")), 2)
                << "not upgrading after the run request, and no device report ended it";
        // Both transfers' progress ended.
        std::lock_guard<std::recursive_mutex> g(proxy->identityLock);
        EXPECT_EQ(proxy->ZgetVarnelloDeviceID()->deviceLocalStatusFlag & ZDeviceProxy::C_localProgressFlag, 0u);
    }
    EXPECT_FALSE(log.contains("ZVarnelloDeviceProxy::zloadDeviceFirmware: "));
}

TEST_F(VarnelloFirmwareLoad, NothingRunsUnlessTheWholeImageCameBackIdentical)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const Bytes bytes = imageBytes(1500, 3);
    auto value = firmware(Z_FIRMWARE_VARNELLO_IMG, bytes);

    // The last byte given back wrong.
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.corruptReadAt = (long long) bytes.size() - 1;
    }
    EXPECT_FALSE(load(value.get()));
    EXPECT_TRUE(log.contains("ZVarnelloDeviceProxy::zloadDeviceFirmware: Validation error at positoin :1499 value:" +
                             juce::String((int) bytes.back()) + " device value:" + juce::String(bytes.back() ^ 0xFF)));
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.corruptReadAt = -1;
    }
    // Each step refused in turn: the load's begin, a load segment, the read-back's begin, a read segment.
    for (int refused : {34, 36, 33, 35})
    {
        SCOPED_TRACE(refused);
        peer.Zscript([&](zvarnello::PeerScript& s) { s.failCommand = refused; });
        EXPECT_FALSE(load(value.get()));
        EXPECT_FALSE(proxy->ZisLoading());
    }
    peer.Zscript([](zvarnello::PeerScript& s) { s.failCommand = -1; });
    EXPECT_EQ(log.count("ZVarnelloDeviceProxy::zloadDeviceFirmware: error loading device firmware!"), 4);
    juce::Thread::sleep(100);
    EXPECT_EQ(runRequests(), 0u);
    EXPECT_FALSE(proxy->ZisFirmwareUpgrading());

    // Refused before anything is sent: no firmware, an empty one (logged), another kind (not logged).
    ZZorvanFirmware::Ptr empty(new ZZorvanFirmware());
    auto tolmar = firmware(Z_FIRMWARE_TOLMAR_VOD, bytes);
    EXPECT_FALSE(load(nullptr));
    EXPECT_TRUE(log.contains("ZVarnelloDeviceProxy::zloadDeviceFirmware: Null firmware data passed in!"));
    const juce::String before = log.text();
    EXPECT_FALSE(load(tolmar.get()));
    EXPECT_FALSE(load(empty.get())); // kind 0
    EXPECT_EQ(log.text(), before);
    juce::String message = "unchanged";
    EXPECT_FALSE(proxy->ZloadFirmwareFile(nullptr, message));
    EXPECT_EQ(message, "unchanged");
}

TEST_F(VarnelloFirmwareLoad, ASecondLoadIsRefusedWhileOneRuns)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const Bytes bytes = imageBytes(512 * 40, 5);
    auto value = firmware(Z_FIRMWARE_VARNELLO_IMG, bytes);
    peer.Zscript([](zvarnello::PeerScript& s) { s.splitWrites = true; }); // a slower device
    juce::String message;
    ASSERT_TRUE(proxy->ZloadFirmwareFile(value.get(), message));
    ASSERT_TRUE(eventually([&] { return proxy->ZisLoading(); }, 3000));
    EXPECT_FALSE(load(value.get()));
    EXPECT_TRUE(log.contains("ZVarnelloDeviceProxy::zloadDeviceFirmware: a firmware load of this device is running "
                             "already!"));
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_FALSE(proxy->ZisLoading());
    EXPECT_TRUE(eventually([&] { return runRequests() == 1; }, 3000))
        << runRequests() << " run requests; the log:\n"
        << log.text();
    std::lock_guard<std::mutex> g(peer.lock);
    EXPECT_EQ(peer.stores[34], bytes);
}

TEST_F(VarnelloFirmwareLoad, APanelApplicationPackageGoesWholeWithinItsSizeBounds)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const struct
    {
        size_t size;
        bool accepted;
    } cases[] = {{13, false}, {14, true}, {40000000, true}, {40000001, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.size);
        const Bytes bytes = imageBytes(c.size, 9);
        auto value = firmware(Z_FIRMWARE_ANDROID_ZIP, bytes);
        {
            std::lock_guard<std::mutex> g(peer.lock);
            peer.panelFiles.clear();
        }
        proxy->ZsetFirmwareUpgrading(false);
        EXPECT_EQ(load(value.get()), c.accepted);
        EXPECT_EQ(proxy->ZisFirmwareUpgrading(), c.accepted);
        std::lock_guard<std::mutex> g(peer.lock);
        if (c.accepted)
            EXPECT_TRUE(peer.panelFiles["AndroidApp.zip"] == bytes);
        else
            EXPECT_TRUE(peer.panelFiles.empty());
    }
    EXPECT_EQ(log.count("ZVarnelloDeviceProxy::zloadAndroidDeviceFirmware: Invalid buffer size!"), 2);

    // A device that refuses the package.
    auto value = firmware(Z_FIRMWARE_ANDROID_ZIP, imageBytes(100, 1));
    peer.Zscript([](zvarnello::PeerScript& s) { s.failCommand = 0x8204; });
    EXPECT_FALSE(load(value.get()));
    EXPECT_TRUE(log.contains("ZVarnelloService->ZloadAndroidFirmwareToDevice: Error sending Android Firmware upgrade "
                             "Request to device!"));
    EXPECT_TRUE(log.contains("ZVarnelloDeviceProxy::zloadAndroidDeviceFirmware: error loading Android device firmware!"));
    EXPECT_FALSE(proxy->ZisLoading());
}

// A person starts a load while the device is being read as it comes online: the load waits behind
// the read on the device's queue, and both end well.
TEST_F(VarnelloFirmwareLoadWhileOnlineRead, TheLoadRunsAfterTheReadAndBothEndWell)
{
    ztest::LogCapture log(ZLOG_ERROR);
    Design design(deviceID(), {0});
    holdDesign(design);
    // A slow device until the load is asked: the read is still on when it is.
    peer.Zscript([](zvarnello::PeerScript& s) { s.splitWrites = true; });
    proxy = discover();
    ASSERT_NE(proxy, nullptr);
    // The read is in its netlist transfer.
    ASSERT_TRUE(eventually(
        [&]
        {
            std::lock_guard<std::mutex> g(peer.lock);
            return std::count(peer.commands.begin(), peer.commands.end(), (juce::uint16) 19) > 0;
        }));
    const Bytes bytes = imageBytes(512 * 4 + 7, 11);
    auto value = firmware(Z_FIRMWARE_VARNELLO_IMG, bytes);
    size_t asked = 0;
    {
        std::lock_guard<std::mutex> g(peer.lock);
        asked = peer.commands.size();
    }
    juce::String message = "unchanged";
    ASSERT_TRUE(proxy->ZloadFirmwareFile(value.get(), message));
    EXPECT_EQ(message, "unchanged");
    peer.Zscript([](zvarnello::PeerScript& s) { s.splitWrites = false; });
    clock.ZreleaseAll();
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    ztest::pumpMessages();

    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(proxy->ZgetNetlistHash(), design.netlist->ZgetHash());
    EXPECT_TRUE(eventually([&] { return runRequests() == 1; }, 3000)) << log.text();
    EXPECT_FALSE(log.contains("ZVarnelloDeviceProxy::zloadDeviceFirmware: "));
    EXPECT_FALSE(log.contains("Online Full Read"));
    std::lock_guard<std::mutex> g(peer.lock);
    EXPECT_EQ(peer.stores[34], bytes);
    EXPECT_EQ(peer.interruptedTransfers, 0);
    // The read still had requests to make when the load was asked; none came between the load's
    // first request and its run request.
    const auto begin = peer.commands.begin() + (long) asked;
    const auto loadStart = std::find(begin, peer.commands.end(), (juce::uint16) 34);
    const auto run = std::find(loadStart, peer.commands.end(), (juce::uint16) 41);
    ASSERT_NE(run, peer.commands.end());
    EXPECT_GT(std::count_if(begin, loadStart, isReadCommand), 0) << "the read had ended before the load was asked";
    EXPECT_EQ(std::count_if(loadStart, run, isReadCommand), 0);
}
