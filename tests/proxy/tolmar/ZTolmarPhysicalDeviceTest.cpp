// Firmware operations of the Tolmar physical devices around a real Tolmar DSP proxy on a loopback
// peer (a TD-6, boot ID 0x5020): what each refuses with which message, and what it hands to the
// proxy, which then writes the firmware to the peer.
#include <gtest/gtest.h>

#include "ZTolmarProxyFixture.h"
#include "../../ids/ZFirmwareTestSupport.h"

#include "core/ZUtility.h"
#include "ids/tolmar/ZTolmarFirmware.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "texts/ZLiteral.h"

namespace
{
using zfirmwaretest::Bytes;

// A recovery file: CRC-32, the boot ID, then the image.
Bytes recoveryFile(unsigned char high, unsigned char low, size_t imageSize)
{
    Bytes bytes(6 + imageSize, 0x5A);
    bytes[4] = high;
    bytes[5] = low;
    zfirmwaretest::sealCRC(bytes);
    return bytes;
}

class TolmarPhysicalDevice : public ztest::TolmarProxyFixture
{
protected:
    void SetUp() override
    {
        TolmarProxyFixture::SetUp();
        if (HasFatalFailure())
            return;
        proxy = discover();
        ASSERT_NE(proxy, nullptr);
        ASSERT_EQ(definition->bootID, 0x5020);
        device = std::make_unique<ZTolmarDSPPhysicalDevice>(proxy);
    }

    void TearDown() override
    {
        device.reset();
        TolmarProxyFixture::TearDown();
    }

    void deviceVersions(const juce::String& version, const juce::String& mainBoard)
    {
        std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
        proxy->ZgetTolmarDeviceID()->deviceVersion = version;
        proxy->ZgetTolmarDeviceID()->ZsetDeviceMainBoardVersion(mainBoard);
    }

    juce::File kvPackage(const juce::String& name, bool withMainBoard)
    {
        std::vector<std::pair<juce::String, Bytes>> entries = {
            {"tolmar_unified_v4.12.0.zip",
             zfirmwaretest::zipOf({{"firmware.bin", zfirmwaretest::cpuImage(0x50, 0x20, 3000)}})}};
        if (withMainBoard)
            entries.push_back({"tolmar_kv_main_v6.2.zfw", Bytes(5000, 0x11)});
        return zfirmwaretest::writeFile(folder, name, zfirmwaretest::zipOf(entries));
    }

    ZTolmarDSPDeviceProxy* proxy = nullptr;
    std::unique_ptr<ZTolmarDSPPhysicalDevice> device;
    ztest::TempFolder folder;
};
} // namespace

TEST_F(TolmarPhysicalDevice, DSPUpgradeRefusesWithTheReasonAndKeepsNoFirmware)
{
    const juce::String notLoaded = ZLiteral::ZgetLiteral(214);
    const juce::String tooOld = ZLiteral::ZgetLiteral(441);
    const auto board = zfirmwaretest::writeFile(folder, "board.vod", Bytes(4000, 0x31));
    const auto notZip = zfirmwaretest::writeFile(folder, "text.zip", zfirmwaretest::text("no archive"));
    const struct
    {
        const char* name;
        ZorvanFirmwareType type;
        ZorvanTolmarFWUpgradeType upgrade;
        const char* version;
        const char* mainBoard;
        juce::File file;
        juce::String message; // "keep": untouched
    } cases[] = {
        {"touch firmware type", Z_FIRMWARE_ANDROID_ZIP, Z_TOLMAR_FW_UPGRADE_CPU, "4.1.0", "6.0", board, "keep"},
        {"board, CPU and main board old", Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_MAIN_BOARD, "4.0.9", "5.9", board,
         tooOld + ZLiteral::ZgetLiteral(442) + ZLiteral::ZgetLiteral(443)},
        {"board, main board old", Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_FRONT_PANEL, "4.1.0", "5.9", board,
         tooOld + ZLiteral::ZgetLiteral(443)},
        {"board, CPU old", Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_FRONT_PANEL, "4.0.9", "6.0", board,
         tooOld + ZLiteral::ZgetLiteral(442)},
        {"upgrade type that loads nothing", Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_CPU_AND_FRONT_PANEL, "4.1.0",
         "6.0", board, notLoaded},
        {"missing board file", Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_FRONT_PANEL, "4.1.0", "6.0",
         folder.file("missing.vod"), notLoaded},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        deviceVersions(c.version, c.mainBoard);
        juce::String message = "keep";
        EXPECT_FALSE(device->ZperformDeviceFirmwareUpgrade(c.type, c.upgrade, c.file, message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(device->ZgetCurrentFirmware(), nullptr);
    }
    // A package that is not an archive.
    juce::String message;
    EXPECT_FALSE(
        device->ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_CPU, notZip, message));
    EXPECT_EQ(message, notLoaded);
    // A package past the ZIP bounds: an invalid file, for either upgrade, and nothing kept or sent.
    std::vector<std::pair<juce::String, Bytes>> entries = {
        {"tolmar_unified_v4.12.0.zip", zfirmwaretest::zipOf({{"firmware.bin", zfirmwaretest::cpuImage(0x50, 0x20, 3000)}})},
        {"tolmar_kv_main_v6.2.zfw", Bytes(5000, 0x11)}};
    for (int i = 0; i < ZUtility::C_maxZipEntries; ++i)
        entries.push_back({"e" + juce::String(i), {}});
    const auto refused = zfirmwaretest::writeFile(folder, "big.zip", zfirmwaretest::zipOf(entries));
    deviceVersions("4.1.0", "6.0");
    for (auto upgrade : {Z_TOLMAR_FW_UPGRADE_CPU, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD})
    {
        message.clear();
        EXPECT_FALSE(device->ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_TOLMAR_VOD, upgrade, refused, message));
        EXPECT_EQ(message, ZLiteral::ZgetLiteral(298));
        EXPECT_EQ(device->ZgetCurrentFirmware(), nullptr);
    }
    settle();
    EXPECT_TRUE(peer->file("/root/tmp/Firmware.zip").empty());
    EXPECT_TRUE(peer->file("/root/tmp/board/mainboard.vod").empty());

    // Offline: message 210, except for a firmware type the processor never takes.
    proxy->ZsetProxyOnlineStatus(false);
    message = "keep";
    EXPECT_FALSE(device->ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_ANDROID_ZIP, Z_TOLMAR_FW_UPGRADE_CPU, board, message));
    EXPECT_EQ(message, "keep");
    EXPECT_FALSE(device->ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_CPU, board, message));
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(210));
    proxy->ZsetProxyOnlineStatus(true);
}

TEST_F(TolmarPhysicalDevice, DSPUpgradeQueuesThePackageWhichReachesTheProcessor)
{
    deviceVersions("4.1.0", "6.0");
    juce::String message;
    ASSERT_TRUE(device->ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD,
                                                      kvPackage("kv.zip", true), message))
        << message;
    auto* first = dynamic_cast<ZTolmarFirmware*>(device->ZgetCurrentFirmware());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ZgetMainBoardImageSize(), 5000u);
    settle();
    EXPECT_EQ(peer->file("/root/tmp/board/mainboard.vod"), Bytes(5000, 0x11));
    EXPECT_FALSE(peer->file("/root/tmp/Firmware.zip").empty());

    // A CPU archive for a combined upgrade goes as a CPU package; a second operation replaces
    // the current firmware.
    const auto cpu = zfirmwaretest::writeFile(
        folder, "cpu.zip", zfirmwaretest::zipOf({{"firmware.bin", zfirmwaretest::cpuImage(0x50, 0x20, 3000)}}));
    ASSERT_TRUE(device->ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD,
                                                      cpu, message))
        << message;
    EXPECT_NE(device->ZgetCurrentFirmware(), first);
    settle();
}

TEST_F(TolmarPhysicalDevice, RecoveriesCheckTheBootIDOfTheFile)
{
    ZTolmarPhysicalDevice& tolmar = *device;
    const auto own = zfirmwaretest::writeFile(folder, "own.vod", recoveryFile(0x50, 0x20, 64));
    const auto other = zfirmwaretest::writeFile(folder, "other.vod", recoveryFile(0x50, 0x21, 64));
    Bytes broken = recoveryFile(0x50, 0x20, 64);
    broken.back() ^= 1;
    const auto badCRC = zfirmwaretest::writeFile(folder, "crc.vod", broken);

    // Network recovery: another model's file, a file failing its CRC (boot ID read as 0) or a
    // firmware type without a recovery give 301.
    const struct
    {
        ZorvanFirmwareType type;
        juce::File file;
    } refused[] = {{Z_FIRMWARE_TOLMAR_VOD, other}, {Z_FIRMWARE_VRANG_RECOVERY, badCRC}, {Z_FIRMWARE_ANDROID_ZIP, own}};
    for (const auto& c : refused)
    {
        juce::String message;
        EXPECT_FALSE(tolmar.ZperformDeviceNetworkRecovery(c.type, c.file, message));
        EXPECT_EQ(message, ZLiteral::ZgetLiteral(301));
    }
    juce::String message;
    EXPECT_TRUE(tolmar.ZperformDeviceNetworkRecovery(Z_FIRMWARE_VRANG_RECOVERY, own, message)) << message;
    auto* recovery = dynamic_cast<ZTolmarRecoveryFirmware*>(tolmar.ZgetCurrentFirmware());
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->ZgetRecoveryType(), Z_RECOVERY_TOLMAR_CPU_BOARD);
    EXPECT_EQ(recovery->ZgetFirmwareSize(), 64u);
    settle();

    // USB recovery: the main board must match the model's boot ID, the logic board need not;
    // neither looks at the online flag. A CPU-board file without its flash image is refused.
    proxy->ZsetProxyOnlineStatus(false);
    message.clear();
    EXPECT_FALSE(tolmar.ZperformDeviceUSBFirmwareRecovery(Z_RECOVERY_TOLMAR_MAIN_BOARD, "/dev/null", other, message));
    EXPECT_TRUE(message.endsWith("5020->5021")) << message.toStdString();
    EXPECT_TRUE(message.startsWith(ZLiteral::ZgetLiteral(213)));
    EXPECT_EQ(tolmar.ZgetCurrentFirmware(), nullptr);
    message.clear();
    for (const auto& file : {folder.file("none.vod"), own})
    {
        EXPECT_FALSE(tolmar.ZperformDeviceUSBFirmwareRecovery(Z_RECOVERY_TOLMAR_CPU_BOARD, "/dev/null", file, message));
        EXPECT_EQ(message, ZLiteral::ZgetLiteral(214));
    }
    EXPECT_TRUE(tolmar.ZperformDeviceUSBFirmwareRecovery(Z_RECOVERY_TOLMAR_IO_BOARD, "/dev/null", other, message));
    ASSERT_NE(tolmar.ZgetCurrentFirmware(), nullptr);
    EXPECT_EQ(tolmar.ZgetCurrentFirmware()->ZgetSerialPortName(), "/dev/null");
    settle();
    proxy->ZsetProxyOnlineStatus(true);

    // Not reached over a wide-area network: no reconnect.
    EXPECT_FALSE(tolmar.ZreconnectWanDevice());
}

TEST_F(TolmarPhysicalDevice, OperationsNeedTheirProxyClass)
{
    const auto file = zfirmwaretest::writeFile(folder, "app.zip", Bytes(100, 1));
    // Around the processor's proxy the touch panel and I/O box upgrades answer false, untouched.
    ZZtouchPhysicalDevice touch(proxy);
    ZTolmarZWPIOPhysicalDevice box(proxy);
    for (ZVarnelloPhysicalDevice* other : {(ZVarnelloPhysicalDevice*) &touch, (ZVarnelloPhysicalDevice*) &box})
    {
        juce::String message = "keep";
        EXPECT_FALSE(other->ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_ANDROID_ZIP, Z_TOLMAR_FW_UPGRADE_CPU, file, message));
        EXPECT_EQ(message, "keep");
        EXPECT_EQ(other->ZgetCurrentFirmware(), nullptr);
    }
    EXPECT_EQ(touch.ZgetNetworkViewGUIObjectID(), 410009);
    EXPECT_EQ(box.ZgetNetworkViewGUIObjectID(), 410012);
    EXPECT_EQ(device->ZgetNetworkViewGUIObjectID(), 410008);

    // A touch panel takes only touch-panel firmware: type 4 is refused with the text untouched.
    ZZtouchDeviceProxy panel(std::make_unique<ZTolmarDeviceID>());
    panel.ZsetProxyOnlineStatus(true);
    ZZtouchPhysicalDevice panelDevice(&panel);
    juce::String message = "keep";
    EXPECT_FALSE(panelDevice.ZperformDeviceFirmwareUpgrade(Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_CPU, file, message));
    EXPECT_EQ(message, "keep");
    EXPECT_EQ(panelDevice.ZgetCurrentFirmware(), nullptr);

    // The diagnostic archive is copied from the processor into the local file.
    peer->setImage("file:/root/tmp/zorvan_log.tar.gz", Bytes(3000, 0x42));
    const auto archive = folder.file("diagnostic.tar.gz");
    device->ZreadDiagnosticZipFile(archive.getFullPathName());
    settle();
    EXPECT_EQ(ztest::fileBytes(archive), Bytes(3000, 0x42));

    // Without any proxy every operation is neutral.
    ZTolmarPhysicalDevice none(nullptr);
    EXPECT_FALSE(none.ZreconnectWanDevice());
    EXPECT_FALSE(none.ZperformDeviceNetworkRecovery(Z_FIRMWARE_TOLMAR_VOD, file, message));
    EXPECT_FALSE(none.ZperformDeviceUSBFirmwareRecovery(Z_RECOVERY_TOLMAR_IO_BOARD, "/dev/null", file, message));
    EXPECT_EQ(message, "keep");
}
