// Network firmware loading into a Tolmar processor on a loopback peer: each image written to its
// device file, read back and compared, then the run or upgrade request; a byte the device gives
// back wrong fails the load at its position; one load at a time.
#include <gtest/gtest.h>

#include "ZTolmarProxyFixture.h"
#include "../../ids/ZFirmwareTestSupport.h"

#include "definitions/ZDeviceModelDefinition.h"
#include "ids/tolmar/ZTolmarFirmware.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"

namespace
{
struct FirmwareActions : juce::ActionListener
{
    explicit FirmwareActions(ZDeviceProxy& p) : proxy(p) { proxy.addActionListener(this); }
    ~FirmwareActions() override { proxy.removeActionListener(this); }
    void actionListenerCallback(const juce::String& text) override { received.add(text); }
    ZDeviceProxy& proxy;
    juce::StringArray received;
};

// Mostly 0xFF, as flash images are, with a few marked bytes.
zfirmwaretest::Bytes flashImage(size_t size, unsigned char mark)
{
    zfirmwaretest::Bytes bytes(size, 0xFF);
    for (size_t i = 0; i < size; i += 997)
        bytes[i] = (unsigned char) (mark + i);
    return bytes;
}

class TolmarFirmwareLoad : public ztest::TolmarProxyFixture
{
protected:
    void SetUp() override
    {
        TolmarProxyFixture::SetUp();
        if (HasFatalFailure())
            return;
        proxy = discover();
        ASSERT_NE(proxy, nullptr);
        ASSERT_EQ(definition->deviceModelDefinition->bootID, 0x5020);
    }

    // The device's version and main-board version as its identity holds them.
    void deviceVersions(const juce::String& version, const juce::String& mainBoard)
    {
        std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
        proxy->ZgetTolmarDeviceID()->deviceVersion = version;
        proxy->ZgetTolmarDeviceID()->ZsetDeviceMainBoardVersion(mainBoard);
    }

    // A KV package (CPU and main board) loaded for the upgrade type.
    ZTolmarFirmware::Ptr kvPackage(ZorvanTolmarFWUpgradeType upgrade, const juce::String& mainVersion = "6.2")
    {
        cpuArchive = zfirmwaretest::zipOf({{"firmware.bin", zfirmwaretest::cpuImage(0x50, 0x20, 3000)}});
        mainImage = flashImage(5000, 0x11);
        const auto file = zfirmwaretest::writeFile(folder, "package.zip",
                                    zfirmwaretest::zipOf({{"tolmar_unified_v4.12.0.zip", cpuArchive},
                                           {"tolmar_kv_main_v" + mainVersion + ".zfw", mainImage}}));
        ZTolmarFirmware::Ptr firmware(new ZTolmarFirmware());
        juce::String error;
        EXPECT_TRUE(firmware->ZisFirmwareIncludeCPUAndMain(0x5020, file, error)) << error;
        EXPECT_TRUE(firmware->ZloadFirmwareIncludeCPUAndMain(0x5020, upgrade, file));
        return firmware;
    }

    // A single board image for the upgrade type (front panel or I/O card, or all I/O cards).
    ZTolmarFirmware::Ptr boardImage(ZorvanTolmarFWUpgradeType upgrade, const zfirmwaretest::Bytes& bytes)
    {
        const auto file = zfirmwaretest::writeFile(folder, "board.vod", bytes);
        ZTolmarFirmware::Ptr firmware(new ZTolmarFirmware());
        juce::String error;
        if (upgrade == Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS)
            EXPECT_TRUE(firmware->ZloadDataFromPlainZipFirmwareFile(file, error)) << error;
        else
            EXPECT_TRUE(firmware->ZloadVODFirmwareFile(upgrade, file));
        return firmware;
    }

    bool load(ZZorvanFirmware* firmware)
    {
        return proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZTolmarDeviceProxy::C_commandNetworkFirmware,
                                            juce::var(firmware));
    }

    ZTolmarDSPDeviceProxy* proxy = nullptr;
    ztest::TempFolder folder;
    zfirmwaretest::Bytes cpuArchive, mainImage;
};
} // namespace

TEST_F(TolmarFirmwareLoad, APackageIsWrittenVerifiedAndRunFromTheFileWritten)
{
    // Another kind of firmware (an application package) takes the Tolmar device proxy's loader.
    const zfirmwaretest::Bytes app = flashImage(2500000, 0x21); // three file pieces
    ZZorvanFirmware::Ptr firmware(new ZZorvanFirmware());
    juce::String error;
    ASSERT_TRUE(firmware->ZloadFirmwareFile(Z_FIRMWARE_ANDROID_ZIP, zfirmwaretest::writeFile(folder, "app.zip", app), error));
    FirmwareActions actions(*proxy);
    EXPECT_TRUE(load(firmware.get()));
    EXPECT_EQ(peer->file("/root/tmp/Firmware.zip"), app);
    // The run request is sent without waiting for an answer: it may reach the peer a little later.
    EXPECT_TRUE(ztest::waitFor([&] { return !peer->runs().isEmpty(); }, 3000));
    EXPECT_EQ(peer->runs(), juce::StringArray("/Dev/FirmwareRun:/root/tmp/Firmware.zip"));
    EXPECT_FALSE(proxy->ZisLoading());
    settle();
    EXPECT_TRUE(actions.received.contains("j"));
    // The progress of both transfers ended.
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceLocalStatusFlag & ZDeviceProxy::C_localProgressFlag, 0u);
    // Each end is recorded for whoever follows the load.
    EXPECT_EQ(proxy->ZgetFirmwareLoadsEnded(), 1);
    EXPECT_TRUE(proxy->ZdidLastFirmwareLoadStart());

    // The same package given back with its last byte wrong: refused at that position, not run.
    peer->corruptFileByteAt = (long long) app.size() - 1;
    EXPECT_FALSE(load(firmware.get()));
    EXPECT_TRUE(log->contains("ZTolmarDeviceProxy::zloadDeviceFirmware: Validation error at positoin :" +
                              juce::String((int) app.size() - 1) + " value:" + juce::String((int) app.back()) +
                              " device value:" + juce::String(app.back() ^ 0xFF)));
    EXPECT_EQ(peer->runs().size(), 1);
    EXPECT_FALSE(proxy->ZisLoading());
    EXPECT_EQ(proxy->ZgetFirmwareLoadsEnded(), 2);
    EXPECT_FALSE(proxy->ZdidLastFirmwareLoadStart());
}

TEST_F(TolmarFirmwareLoad, RefusedFirmwareIsNeverWritten)
{
    ZZorvanFirmware::Ptr empty(new ZZorvanFirmware());
    ZZorvanFirmware::Ptr varnello(new ZZorvanFirmware());
    juce::String error;
    ASSERT_TRUE(varnello->ZloadFirmwareFile(Z_FIRMWARE_VARNELLO_IMG, zfirmwaretest::writeFile(folder, "v.img", flashImage(100, 1)), error));
    const struct
    {
        juce::var value;
        const char* logged;
    } cases[] = {
        {juce::var(), "ZTolmarDeviceProxy::zloadDeviceFirmware: Null firmware data passed in!"},
        {juce::var(varnello.get()), "ZTolmarDeviceProxy::zloadDeviceFirmware: Invalid firmware type."},
        {juce::var(empty.get()), "ZTolmarDeviceProxy::zloadDeviceFirmware: Invalid firmware type."},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 23, c.value));
        EXPECT_TRUE(log->contains(c.logged)) << c.logged;
    }
    // A package without its images.
    ZTolmarFirmware::Ptr noImages(new ZTolmarFirmware());
    deviceVersions("4.1.0", "6.0");
    EXPECT_FALSE(load(noImages.get()));
    EXPECT_TRUE(log->contains("ZTolmarDSPDeviceProxy::zloadDeviceFirmware: Invalid CPU firmware buffer size!"));
    // USB firmware without a serial port is refused, and never reported done.
    ZTolmarRecoveryFirmware::Ptr recovery(new ZTolmarRecoveryFirmware(Z_RECOVERY_TOLMAR_MAIN_BOARD));
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 24, recovery.get()));
    EXPECT_TRUE(log->contains(
        "ZTolmarDeviceProxy::zloadDeviceUSBFirmware: Null firmware data or null serial port passed in!"));
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, 24, juce::var()));
    EXPECT_TRUE(peer->file("/root/tmp/Firmware.zip").empty());
    EXPECT_TRUE(peer->runs().isEmpty());
    EXPECT_FALSE(proxy->ZisLoading());
}

// Which images go where, and which request follows, by upgrade type and device versions.
TEST_F(TolmarFirmwareLoad, ImagesAndRequestsFollowTheUpgradeTypeAndTheDeviceVersion)
{
    const zfirmwaretest::Bytes io = flashImage(4000, 0x31);
    const struct
    {
        const char* name;
        ZorvanTolmarFWUpgradeType upgrade;
        const char* version;
        const char* mainBoard;
        const char* packageMain; // package main-board version (KV packages)
        bool loaded;
        std::vector<const char*> files;
        const char* request; // "SetStr <kind>", "Run <file>" or nothing
    } cases[] = {
        {"CPU, old device: run", Z_TOLMAR_FW_UPGRADE_CPU, "4.0.9", "6.0", "6.2", true, {"/root/tmp/Firmware.zip"},
         "Run /root/tmp/Firmware.zip"},
        {"CPU, new device: kind 1", Z_TOLMAR_FW_UPGRADE_CPU, "4.1.0", "6.0", "6.2", true, {"/root/tmp/Firmware.zip"},
         "SetStr 1"},
        {"CPU and main, board too old", Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, "4.1.0", "5.9", "6.2", true,
         {"/root/tmp/Firmware.zip"}, "SetStr 1"},
        {"CPU and main", Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, "4.1.0", "6.0", "6.2", true,
         {"/root/tmp/Firmware.zip", "/root/tmp/board/mainboard.vod"}, "SetStr 2"},
        {"CPU and main, same main version", Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, "4.1.0", "6.2", "6.2", true,
         {"/root/tmp/Firmware.zip"}, "SetStr 1"},
        {"CPU and main, old device", Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, "4.0.9", "6.0", "6.2", true,
         {"/root/tmp/Firmware.zip", "/root/tmp/board/mainboard.vod"}, "Run /root/tmp/Firmware.zip"},
        {"front panel, new device", Z_TOLMAR_FW_UPGRADE_FRONT_PANEL, "4.1.0", "6.0", "", true,
         {"/root/tmp/board/io-fp.vod"}, "SetStr 3"},
        {"all I/O cards, new device", Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS, "4.1.0", "6.0", "", true,
         {"/root/tmp/board/io.zip"}, "SetStr 7"},
        // An older device would take the files and never run them: refused before any write.
        {"front panel, old device", Z_TOLMAR_FW_UPGRADE_FRONT_PANEL, "4.0.9", "6.0", "", false, {}, ""},
        {"main board, old device", Z_TOLMAR_FW_UPGRADE_MAIN_BOARD, "4.0.9", "6.0", "6.2", false, {}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const char* path : {"/root/tmp/Firmware.zip", "/root/tmp/board/mainboard.vod", "/root/tmp/board/io-fp.vod",
                                 "/root/tmp/board/io.zip"})
            peer->setImage("file:" + juce::String(path), {});
        peer->setValue("/Dev/FirmwareRun", "");
        const int firstRequest = peer->requests().size();
        deviceVersions(c.version, c.mainBoard);
        const bool board = c.upgrade == Z_TOLMAR_FW_UPGRADE_FRONT_PANEL || c.upgrade == Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS;
        auto firmware = board ? boardImage(c.upgrade, io) : kvPackage(c.upgrade, c.packageMain);
        EXPECT_EQ(load(firmware.get()), c.loaded);
        EXPECT_FALSE(proxy->ZisLoading());

        std::vector<juce::String> written;
        for (const char* path : {"/root/tmp/Firmware.zip", "/root/tmp/board/mainboard.vod", "/root/tmp/board/io-fp.vod",
                                 "/root/tmp/board/io.zip"})
            if (!peer->file(path).empty())
                written.push_back(path);
        EXPECT_EQ(written, std::vector<juce::String>(c.files.begin(), c.files.end()));
        for (const auto& path : written)
        {
            const auto bytes = peer->file(path);
            if (path == "/root/tmp/Firmware.zip")
                EXPECT_EQ(bytes, cpuArchive);
            else if (path == "/root/tmp/board/mainboard.vod")
                EXPECT_EQ(bytes, mainImage);
            else
                EXPECT_EQ(bytes, io);
        }
        // The request is sent without waiting for an answer: it may reach the peer a little later.
        juce::String request;
        const auto sent = [&]
        {
            for (const auto& r : requestsSince(firstRequest))
                if (r.startsWith("Run /Dev/FirmwareRun") || r.startsWith("SetStr /Dev/FirmwareRun"))
                    request = r.upToFirstOccurrenceOf(" ", false, false) + " " +
                              r.fromFirstOccurrenceOf(":", false, false).initialSectionNotContaining(";|").trim();
            return request.isNotEmpty();
        };
        if (c.loaded)
            ztest::waitFor(sent, 3000);
        else
            sent();
        EXPECT_EQ(request, juce::String(c.request));
    }
    EXPECT_TRUE(log->contains("ZTolmarDSPDeviceProxy::zloadDeviceFirmware: upgrade type 3 needs device version 4.1.0 "
                              "or later; nothing was loaded"));
}

TEST_F(TolmarFirmwareLoad, AMainBoardImageGivenBackWrongFailsAtItsPosition)
{
    deviceVersions("4.1.0", "6.0");
    auto firmware = kvPackage(Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD);
    peer->corruptFileByteAt = 10;
    // The CPU image is given back wrong first: the load stops there, before the main board.
    EXPECT_FALSE(load(firmware.get()));
    EXPECT_TRUE(log->contains("ZTolmarDSPDeviceProxy::zloadDeviceFirmware: CPU FW Validation error at positoin :10 value:" +
                              juce::String((int) cpuArchive[10])));
    EXPECT_TRUE(peer->file("/root/tmp/board/mainboard.vod").empty());
    EXPECT_FALSE(proxy->ZisLoading());

    // Only the main board given back wrong (its image is longer than the CPU archive).
    ASSERT_LT(cpuArchive.size() + 10, mainImage.size());
    peer->corruptFileByteAt = (long long) cpuArchive.size() + 10;
    EXPECT_FALSE(load(firmware.get()));
    const juce::uint32 at = (juce::uint32) cpuArchive.size() + 10;
    EXPECT_TRUE(log->contains("ZTolmarDSPDeviceProxy::zloadDeviceFirmware: Main board Validation error at positoin :" +
                              juce::String(at) + " value:" + juce::String((int) mainImage[at]) +
                              " device value:" + juce::String((int) (mainImage[at] ^ 0xFF))));
    EXPECT_TRUE(peer->runs().isEmpty());
    EXPECT_EQ(peer->value("/Dev/FirmwareRun"), "");
    EXPECT_FALSE(proxy->ZisLoading());
}

TEST_F(TolmarFirmwareLoad, ASecondLoadIsRefusedWhileOneRuns)
{
    deviceVersions("4.1.0", "6.0");
    auto firmware = kvPackage(Z_TOLMAR_FW_UPGRADE_CPU);
    peer->fileReplyDelayMs = 300;
    ASSERT_TRUE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 23, firmware.get()));
    ASSERT_TRUE(ztest::waitFor([&] { return proxy->ZisLoading(); }, 3000));
    EXPECT_FALSE(load(firmware.get()));
    EXPECT_TRUE(log->contains("ZTolmarDSPDeviceProxy::zloadDeviceFirmware: a firmware load of this device is running "
                              "already!"));
    settle();
    EXPECT_FALSE(proxy->ZisLoading());
    // The first load went through alone.
    EXPECT_EQ(peer->file("/root/tmp/Firmware.zip"), cpuArchive);
    EXPECT_TRUE(ztest::waitFor([&] { return peer->value("/Dev/FirmwareRun") == "1"; }, 3000));
    // And the proxy takes the next one.
    peer->fileReplyDelayMs = 0;
    EXPECT_TRUE(load(firmware.get()));
}
