// Network firmware loading into ZWP devices on the loopback Tolmar peer: the CPU image always, the
// main board and (ZWP I/O) front panel only where the device's versions differ from the package's,
// then one upgrade request naming exactly the parts written; nothing is requested unless every
// image came back whole and identical.
#include <gtest/gtest.h>

#include "ZTolmarProxyFixture.h"
#include "../../ids/ZFirmwareTestSupport.h"

#include "definitions/ZDeviceModelDefinition.h"
#include "ids/tolmar/ZTolmarFirmware.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

namespace
{
const char* const c_cpu = "/root/tmp/Firmware.zip";
const char* const c_main = "/root/tmp/board/mainboard.vod";
const char* const c_frontPanel = "/root/tmp/board/frontpanel.bin";

zfirmwaretest::Bytes flashImage(size_t size, unsigned char mark)
{
    zfirmwaretest::Bytes bytes(size, 0xFF);
    for (size_t i = 0; i < size; i += 97)
        bytes[i] = (unsigned char) (mark + i);
    return bytes;
}

class ZWPFirmwareLoad : public ztest::TolmarProxyFixture
{
protected:
    // A proxy of the class on the peer, with the model definition of the name.
    template <typename Proxy>
    std::unique_ptr<Proxy> makeProxy(const char* model)
    {
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->ZcopyFromIDObject(&device, false);
        auto proxy = std::make_unique<Proxy>(std::move(identity));
        proxy->ZobjectInitialize();
        auto* definition_ =
            dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(juce::String(model)));
        EXPECT_NE(definition_, nullptr);
        proxy->ZsetDeviceDefinitionCache(definition_);
        return proxy;
    }

    static void deviceVersions(ZTolmarDeviceProxy& proxy, const juce::String& boards)
    {
        std::lock_guard<std::recursive_mutex> guard(proxy.identityLock);
        proxy.ZgetTolmarDeviceID()->ZsetDeviceMainBoardVersion(boards);
    }

    // A ZWP package of CPU 3.1.0, main board 2.0 and front panel 1.1 (an empty front-panel entry
    // when frontPanel is false).
    ZTolmarFirmware::Ptr package(bool frontPanel = true)
    {
        cpuArchive = zfirmwaretest::zipOf({{"firmware.bin", zfirmwaretest::cpuImage(0x61, 0x22, 3000)}});
        mainImage = flashImage(5000, 0x11);
        frontImage = flashImage(4000, 0x22);
        const auto file = zfirmwaretest::writeFile(
            folder, "zwp.zip",
            zfirmwaretest::zipOf({{"jov_v3.1.0.zip", cpuArchive},
                                  {"jov_usb_mainboard_v2.0.zfw", mainImage},
                                  {"jov_usb_lpc_v1.1.vod", frontPanel ? frontImage : zfirmwaretest::Bytes()}}));
        ZTolmarFirmware::Ptr firmware(new ZTolmarFirmware());
        juce::String error;
        EXPECT_TRUE(firmware->ZisFirmwareIncludeCPUAndMain(0x6122, file, error)) << error;
        EXPECT_TRUE(firmware->ZloadFirmwareIncludeCPUAndMain(0x6122, Z_TOLMAR_FW_UPGRADE_CPU, file));
        return firmware;
    }

    void clearFiles()
    {
        for (const char* path : {c_cpu, c_main, c_frontPanel})
            peer->setImage("file:" + juce::String(path), {});
        peer->setValue("/Dev/FirmwareRun", "");
    }

    std::vector<juce::String> written()
    {
        std::vector<juce::String> paths;
        for (const char* path : {c_cpu, c_main, c_frontPanel})
            if (!peer->file(path).empty())
                paths.push_back(path);
        return paths;
    }

    static bool load(ZTolmarDeviceProxy& proxy, ZZorvanFirmware* firmware)
    {
        return proxy.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZTolmarDeviceProxy::C_commandNetworkFirmware,
                                           juce::var(firmware));
    }

    ztest::TempFolder folder;
    zfirmwaretest::Bytes cpuArchive, mainImage, frontImage;
};
} // namespace

TEST_F(ZWPFirmwareLoad, EachPartIsWrittenWhereItsVersionDiffersAndTheKindNamesThePartsWritten)
{
    auto io = makeProxy<ZTolmarZWPIODeviceProxy>("TW-700853");
    auto vessa = makeProxy<ZZWPVessaDeviceProxy>("ZV-701026");
    const struct
    {
        const char* name;
        bool ioBox;
        const char* boards; // the device's "main board-front panel" versions
        bool frontPanelImage;
        std::vector<const char*> files;
        const char* kind;
    } cases[] = {
        {"I/O, same versions", true, "2.0-1.1", true, {c_cpu}, "1"},
        {"I/O, both differ", true, "1.9-1.0", true, {c_cpu, c_main, c_frontPanel}, "6"},
        {"I/O, front panel differs", true, "2.0-1.0", true, {c_cpu, c_frontPanel}, "4"},
        {"I/O, main board differs", true, "1.9-1.1", true, {c_cpu, c_main}, "2"},
        {"I/O, no main-board version", true, "", true, {c_cpu}, "1"},
        {"I/O, front panel without its image", true, "1.9-1.0", false, {c_cpu, c_main}, "2"},
        {"Vessa, no main-board version", false, "", true, {c_cpu, c_main}, "2"},
        {"Vessa, same main board", false, "2.0-1.0", true, {c_cpu}, "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        clearFiles();
        ZTolmarDeviceProxy& proxy = c.ioBox ? (ZTolmarDeviceProxy&) *io : (ZTolmarDeviceProxy&) *vessa;
        deviceVersions(proxy, c.boards);
        auto firmware = package(c.frontPanelImage);
        EXPECT_TRUE(load(proxy, firmware.get()));
        EXPECT_FALSE(proxy.ZisLoading());
        EXPECT_EQ(written(), std::vector<juce::String>(c.files.begin(), c.files.end()));
        EXPECT_EQ(peer->file(c_cpu), cpuArchive);
        if (!peer->file(c_main).empty())
            EXPECT_EQ(peer->file(c_main), mainImage);
        if (!peer->file(c_frontPanel).empty())
            EXPECT_EQ(peer->file(c_frontPanel), frontImage);
        EXPECT_TRUE(ztest::waitFor([&] { return peer->value("/Dev/FirmwareRun") == c.kind; }, 3000))
            << peer->value("/Dev/FirmwareRun");
    }
    EXPECT_TRUE(log->contains("ZTolmarZWPIODeviceProxy::zloadDeviceFirmware: Detected new version of FW but no FW "
                              "file found! Skipping FP upgrade"));
    EXPECT_TRUE(peer->runs().isEmpty());
}

TEST_F(ZWPFirmwareLoad, NothingIsRequestedUnlessEveryImageCameBackIdentical)
{
    auto io = makeProxy<ZTolmarZWPIODeviceProxy>("TW-700853");
    deviceVersions(*io, "1.9-1.0");
    auto firmware = package();
    // The CPU image given back wrong: the load stops there.
    clearFiles();
    peer->corruptFileByteAt = 10;
    EXPECT_FALSE(load(*io, firmware.get()));
    EXPECT_TRUE(log->contains("ZTolmarZWPIODeviceProxy::zloadDeviceFirmware: CPU FW Validation error at positoin :10 "
                              "value:" + juce::String((int) cpuArchive[10])));
    EXPECT_EQ(written(), std::vector<juce::String>{c_cpu});
    // Only the later images given back wrong: the main board stops the load.
    clearFiles();
    peer->corruptFileByteAt = (long long) cpuArchive.size() + 10;
    ASSERT_LT(cpuArchive.size() + 10, frontImage.size());
    EXPECT_FALSE(load(*io, firmware.get()));
    EXPECT_TRUE(log->contains("ZTolmarZWPIODeviceProxy::zloadDeviceFirmware: Main board Validation error at positoin :" +
                              juce::String((int) cpuArchive.size() + 10)));
    peer->corruptFileByteAt = -1;
    juce::Thread::sleep(100);
    EXPECT_EQ(peer->value("/Dev/FirmwareRun"), "");
    EXPECT_FALSE(io->ZisLoading());

    // Refused before anything is sent: another firmware kind (silently), no boot ID, no CPU image.
    ZZorvanFirmware::Ptr app(new ZZorvanFirmware());
    juce::String error;
    ASSERT_TRUE(app->ZloadFirmwareFile(Z_FIRMWARE_ANDROID_ZIP, zfirmwaretest::writeFile(folder, "a.zip", flashImage(100, 1)), error));
    const juce::String before = log->text();
    EXPECT_FALSE(load(*io, app.get()));
    EXPECT_EQ(log->text(), before);
    ZTolmarFirmware::Ptr empty(new ZTolmarFirmware());
    EXPECT_FALSE(load(*io, empty.get()));
    EXPECT_TRUE(log->contains("ZTolmarZWPIODeviceProxy::zloadDeviceFirmware: Invalid CPU firmware buffer size!"));
    auto identity = std::make_unique<ZTolmarDeviceID>();
    identity->ZcopyFromIDObject(&device, false);
    auto noModel = std::make_unique<ZTolmarZWPIODeviceProxy>(std::move(identity));
    noModel->ZobjectInitialize();
    EXPECT_FALSE(load(*noModel, firmware.get()));
    EXPECT_TRUE(log->contains("ZTolmarZWPIODeviceProxy::zloadDeviceFirmware: Invalid Device ID object"));
    clearFiles();
    EXPECT_TRUE(written().empty());

    // Another kind given to the Vessa goes to the Tolmar device proxy's loader.
    auto vessa = makeProxy<ZZWPVessaDeviceProxy>("ZV-701026");
    EXPECT_TRUE(load(*vessa, app.get()));
    EXPECT_EQ(written(), std::vector<juce::String>{c_cpu});
}
