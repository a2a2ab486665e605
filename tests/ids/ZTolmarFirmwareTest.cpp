#include "ZFirmwareTestSupport.h"

#include "core/ZUtility.h"
#include "ids/tolmar/ZTolmarFirmware.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"

using namespace zfirmwaretest;

class TolmarFirmwareTest : public zimagetest::ImageTest
{
protected:
    juce::File file(const juce::String& name, const Bytes& bytes) { return writeFile(folder, name, bytes); }

    // A package with a CPU entry (an archive holding `image`) and further entries.
    juce::File package(const juce::String& cpuEntry, const Bytes& image,
                       std::vector<std::pair<juce::String, Bytes>> further = {})
    {
        cpuArchive = zipOf({{"firmware.bin", image}});
        further.insert(further.begin(), {cpuEntry, cpuArchive});
        return file("package.zip", zipOf(further));
    }

    ztest::TempFolder folder;
    Bytes cpuArchive;
};

TEST_F(TolmarFirmwareTest, PackageLayoutsByBootID)
{
    struct Case
    {
        juce::uint16 bootID;
        const char* cpu;
        const char* main;
        const char* frontPanel;
        const char* suffix;
        bool required;
    };
    const Case cases[] = {
        {0x5020, "tolmar_unified_v", "tolmar_kv_main_v", nullptr, nullptr, false},
        {0x5021, "tolmar_unified_v", "tolmar_dw1_v", nullptr, nullptr, false},
        {0x6120, "vessa_v", "vessa_mainboard_v", nullptr, nullptr, false},
        {0x6121, "jov_v", "jov_bt_mainboard_v", "bm83_v", ".bin", true},
        {0x6122, "jov_v", "jov_usb_mainboard_v", "jov_usb_lpc_v", ".vod", false},
        {0x6123, "jov_v", nullptr, nullptr, nullptr, false},
        {0x6124, "pirra_v", nullptr, "pirra_amp_v", ".bin", true},
        {0x7100, "tolvek_v", nullptr, nullptr, nullptr, false},
        {0x7105, "tolvek_v", nullptr, nullptr, nullptr, false},
        {0x7106, "tev_v", nullptr, nullptr, nullptr, false},
    };
    auto text = [](const juce::String* s) { return s == nullptr ? juce::String("-") : *s; };
    auto expected = [](const char* s) { return s == nullptr ? juce::String("-") : juce::String(s); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bootID);
        ZTolmarFirmware::ZPackageLayout layout;
        ASSERT_TRUE(ZTolmarFirmware::ZgetPackageLayout(c.bootID, layout));
        EXPECT_EQ(text(layout.cpuPrefix), expected(c.cpu));
        EXPECT_EQ(text(layout.mainBoardPrefix), expected(c.main));
        EXPECT_EQ(text(layout.frontPanelPrefix), expected(c.frontPanel));
        EXPECT_EQ(text(layout.frontPanelSuffix), expected(c.suffix));
        EXPECT_EQ(layout.frontPanelRequired, c.required);
    }
    ZTolmarFirmware::ZPackageLayout layout;
    for (juce::uint16 bootID : {0x0000, 0x5022, 0x6125, 0x7107, 0x4040})
        EXPECT_FALSE(ZTolmarFirmware::ZgetPackageLayout(bootID, layout)) << bootID;
}

TEST_F(TolmarFirmwareTest, NetworkMainBoardUpgradeThresholds)
{
    struct Case
    {
        juce::uint16 bootID;
        const char* version;
        bool supported;
    };
    const Case cases[] = {
        {0x5020, "6.0", true},  {0x5020, "5.9", false},  {0x5020, "6.2", true},
        {0x5020, "", false},    {0x5021, "4.1", true},   {0x5021, "4.0.9", false},
        {0x5021, "10.0", true}, {0x6120, "99.0", false}, {0x6122, "6.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZTolmarFirmware::ZsupportNetworkMainBoardUpgrade(c.bootID, c.version), c.supported)
            << c.bootID << " " << c.version;
    EXPECT_EQ(ZTolmarFirmware::C_cpuNewUpgradeVersion, "4.1.0");
}

TEST_F(TolmarFirmwareTest, CPUImageChecks)
{
    Bytes badCRC = cpuImage(0x50, 0x20);
    badCRC[20] ^= 0x01;
    Bytes shortLength = cpuImage(0x50, 0x20);
    putBigEndian32(shortLength.data() + 4, (juce::uint32) shortLength.size() - 9);
    sealCRC(shortLength);
    Bytes hugeLength = cpuImage(0x50, 0x20);
    putBigEndian32(hugeLength.data() + 4, 0xFFFFFFFFu); // must not wrap around to the real size
    sealCRC(hugeLength);
    // Nine bytes with a consistent CRC and length still lack the boot ID's low byte.
    Bytes nineBytes(9);
    putBigEndian32(nineBytes.data() + 4, 1);
    nineBytes[8] = 0x50;
    sealCRC(nineBytes);

    struct Case
    {
        const char* name;
        Bytes fileBytes;
        bool loads;
        const char* error;
    };
    const Case cases[] = {
        {"valid", zipOf({{"cpu.vod", cpuImage(0x50, 0x21)}}), true, ""},
        {"changed byte", zipOf({{"cpu.vod", badCRC}}), false, "Invalid CRC32 checksum"},
        {"length one too small", zipOf({{"cpu.vod", shortLength}}), false, "Detected invalid Tolmar DSP fimware file!"},
        {"length field at maximum", zipOf({{"cpu.vod", hugeLength}}), false,
         "Detected invalid Tolmar DSP fimware file!"},
        {"nine-byte image", zipOf({{"cpu.vod", nineBytes}}), false, ""},
        {"not an archive", cpuImage(0x50, 0x20), false, ""},
        {"empty file", {}, false, "Invalid Firmware File Size. Operation Abort."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZTolmarFirmware firmware;
        juce::String error;
        EXPECT_EQ(firmware.ZloadFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file("cpu.zip", c.fileBytes), error), c.loads);
        EXPECT_EQ(error, c.error);
        if (c.loads)
        {
            // The archive itself is what is sent.
            EXPECT_EQ(bytesOf(firmware.ZgetFirmwareData(), firmware.ZgetFirmwareSize()), c.fileBytes);
            EXPECT_EQ(firmware.ZgetImageBootIDHigh(), 0x50);
            EXPECT_EQ(firmware.ZgetImageBootIDLow(), 0x21);
            EXPECT_EQ(firmware.ZgetFirmwareType(), Z_FIRMWARE_TOLMAR_VOD);
        }
    }

    ZTolmarFirmware firmware;
    juce::String error;
    EXPECT_FALSE(firmware.ZloadFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, folder.file("none.zip"), error));
    EXPECT_EQ(error, "File not found : " + folder.file("none.zip").getFullPathName());
}

TEST_F(TolmarFirmwareTest, BootIDAcceptance)
{
    struct Case
    {
        unsigned char high, low;
        juce::uint16 bootID;
        bool accepted;
        const char* errorTail;
    };
    const Case cases[] = {
        {0x50, 0x21, 0x5020, true, ""},
        {0x50, 0x20, 0x5021, true, ""},
        {0x61, 0x24, 0x6120, true, ""},
        {0x61, 0x20, 0x6124, true, ""},
        {0x61, 0x25, 0x6120, false, "6125->6120"},
        {0x30, 0x22, 0x6024, true, ""},
        {0x60, 0x24, 0x3022, true, ""},
        {0x71, 0x03, 0x7103, true, ""},
        {0x71, 0x03, 0x7104, false, "71 3->7104"},
        {0x05, 0x01, 0x5020, false, " 5 1->5020"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bootID);
        ZTolmarFirmware firmware;
        juce::String error;
        ASSERT_TRUE(firmware.ZloadFirmwareFile(Z_FIRMWARE_TOLMAR_VOD,
                                               file("cpu.zip", zipOf({{"cpu", cpuImage(c.high, c.low)}})), error));
        EXPECT_EQ(firmware.ZvalidateFirmwareData(c.bootID, 0, error), c.accepted);
        if (!c.accepted)
        {
            EXPECT_EQ(error, juce::String("Invalid Firmware File Type. (Expected->Actual) : ") + c.errorTail);
        }
    }
}

TEST_F(TolmarFirmwareTest, KVPackageYieldsVersionsAndLoadsBothImages)
{
    const Bytes main = text("MAIN-BOARD-IMAGE");
    const auto pkg = package("tolmar_unified_v4.12.0.zip", cpuImage(0x50, 0x20),
                             {{"tolmar_kv_main_v6.2.zfw", main}, {"readme.txt", text("x")}});
    ZTolmarFirmware firmware;
    juce::String error;
    ASSERT_TRUE(firmware.ZisFirmwareIncludeCPUAndMain(0x5020, pkg, error)) << error;
    EXPECT_EQ(firmware.ZgetCPUVersion(), "4.12.0");
    EXPECT_EQ(firmware.ZgetMainBoardVersion(), "6.2");
    EXPECT_EQ(firmware.ZgetFrontPanelVersion(), "");

    ASSERT_TRUE(firmware.ZloadFirmwareIncludeCPUAndMain(0x5020, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, pkg));
    EXPECT_EQ(firmware.ZgetUpgradeType(), Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD);
    EXPECT_EQ(firmware.ZgetFirmwareType(), Z_FIRMWARE_TOLMAR_VOD);
    EXPECT_EQ(bytesOf(firmware.ZgetFirmwareData(), firmware.ZgetFirmwareSize()), cpuArchive);
    EXPECT_EQ(bytesOf(firmware.ZgetMainBoardImage(), firmware.ZgetMainBoardImageSize()), main);
    EXPECT_EQ(firmware.ZgetFrontPanelImageSize(), 0u);
    EXPECT_TRUE(firmware.ZvalidateFirmwareData(0x5020, 0, error));

    // The same package does not serve a Jov device.
    ZTolmarFirmware jov;
    EXPECT_FALSE(jov.ZisFirmwareIncludeCPUAndMain(0x6121, pkg, error));
    EXPECT_EQ(error, "Firmware file does not contain CPU firmware data.");
}

TEST_F(TolmarFirmwareTest, PackageCheckMessages)
{
    const Bytes image = cpuImage(0x61, 0x21);
    struct Case
    {
        const char* name;
        juce::uint16 bootID;
        std::vector<std::pair<juce::String, Bytes>> entries;
        bool ok;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"jov bt complete",
         0x6121,
         {{"jov_v2.0.zip", image}, {"jov_bt_mainboard_v1.1.zfw", text("M")}, {"bm83_v3.bin", text("F")}},
         true,
         ""},
        {"jov bt without front panel",
         0x6121,
         {{"jov_v2.0.zip", image}, {"jov_bt_mainboard_v1.1.zfw", text("M")}},
         false,
         "Firmware file does not contain Front Panel firmware data."},
        {"jov usb without front panel",
         0x6122,
         {{"jov_v2.0.zip", image}, {"jov_usb_mainboard_v1.1.zfw", text("M")}},
         true,
         ""},
        {"vessa without main board",
         0x6120,
         {{"vessa_v1.zip", image}},
         false,
         "Firmware file does not contain Main board firmware data."},
        {"jov xlr cpu only", 0x6123, {{"jov_v7.zip", image}}, true, ""},
        {"unsupported boot ID", 0x1234, {{"jov_v7.zip", image}}, false, "Unsupported device bootID : 0x1234"},
        {"prefix is case-sensitive",
         0x6123,
         {{"JOV_v7.zip", image}},
         false,
         "Firmware file does not contain CPU firmware data."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZTolmarFirmware firmware;
        juce::String error;
        EXPECT_EQ(firmware.ZisFirmwareIncludeCPUAndMain(c.bootID, file("p.zip", zipOf(c.entries)), error), c.ok);
        EXPECT_EQ(error, c.error);
    }

    ZTolmarFirmware firmware;
    juce::String error;
    EXPECT_FALSE(firmware.ZisFirmwareIncludeCPUAndMain(0x5020, folder.file("none.zip"), error));
    EXPECT_EQ(error, "File not found : " + folder.file("none.zip").getFullPathName());
    // A damaged archive lists no entries.
    EXPECT_FALSE(firmware.ZisFirmwareIncludeCPUAndMain(0x5020, file("bad.zip", text("PK\x05\x06 garbage")), error));
    EXPECT_EQ(error, "Firmware file does not contain CPU firmware data.");

    // A package the ZIP bounds refuse (its firmware entries first) is told as an invalid file.
    std::vector<std::pair<juce::String, Bytes>> many = {{"jov_v7.zip", image}};
    for (int i = 0; i < ZUtility::C_maxZipEntries; ++i)
        many.push_back({"e" + juce::String(i), {}});
    juce::String deep = "jov_v7.zip";
    for (int i = 0; i <= ZUtility::C_maxZipDepth; ++i)
        deep = "d/" + deep;
    for (const auto& entries : {many, std::vector<std::pair<juce::String, Bytes>>{{"jov_v7.zip", image}, {deep, image}}})
    {
        ZTolmarFirmware refused;
        error.clear();
        EXPECT_FALSE(refused.ZisFirmwareIncludeCPUAndMain(0x6123, file("big.zip", zipOf(entries)), error));
        EXPECT_EQ(error, "Invalid firmware file. Please select a proper firmware file.");
        error.clear();
        EXPECT_FALSE(refused.ZloadFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file("big.zip", zipOf(entries)), error));
        EXPECT_EQ(error, "Invalid firmware file. Please select a proper firmware file.");
    }
}

TEST_F(TolmarFirmwareTest, FirstMatchingEntryWinsAndVersionsEndAtTheLastExtension)
{
    const auto pkg = package("jov_v1.0.zip.zip", cpuImage(0x61, 0x22),
                             {{"jov_v9.9.zip", text("later CPU")},
                              {"jov_usb_mainboard_v2.1", text("main without extension")},
                              {"jov_usb_lpc_v3.0.vod", text("FP")}});
    ZTolmarFirmware firmware;
    juce::String error;
    ASSERT_TRUE(firmware.ZisFirmwareIncludeCPUAndMain(0x6122, pkg, error));
    EXPECT_EQ(firmware.ZgetCPUVersion(), "1.0.zip");
    EXPECT_EQ(firmware.ZgetMainBoardVersion(), "2.1");
    EXPECT_EQ(firmware.ZgetFrontPanelVersion(), "3.0");
    // The main-board entry is looked up with its ".zfw" extension, which this package lacks.
    EXPECT_FALSE(firmware.ZloadFirmwareIncludeCPUAndMain(0x6122, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, pkg));
}

TEST_F(TolmarFirmwareTest, FrontPanelImagesOptionalOrRequired)
{
    const Bytes image = cpuImage(0x61, 0x22);
    {
        const auto pkg = package("jov_v2.0.zip", image,
                                 {{"jov_usb_mainboard_v1.1.zfw", text("MAIN")}, {"jov_usb_lpc_v5.vod", text("LPC")}});
        ZTolmarFirmware firmware;
        juce::String error;
        ASSERT_TRUE(firmware.ZisFirmwareIncludeCPUAndMain(0x6122, pkg, error));
        ASSERT_TRUE(firmware.ZloadFirmwareIncludeCPUAndMain(0x6122, Z_TOLMAR_FW_UPGRADE_CPU, pkg));
        EXPECT_EQ(bytesOf(firmware.ZgetFrontPanelImage(), firmware.ZgetFrontPanelImageSize()), text("LPC"));
        EXPECT_EQ(bytesOf(firmware.ZgetMainBoardImage(), firmware.ZgetMainBoardImageSize()), text("MAIN"));
    }
    {
        const auto pkg = package("jov_v2.0.zip", image, {{"jov_usb_mainboard_v1.1.zfw", text("MAIN")}});
        ZTolmarFirmware firmware;
        juce::String error;
        ASSERT_TRUE(firmware.ZisFirmwareIncludeCPUAndMain(0x6122, pkg, error));
        EXPECT_TRUE(firmware.ZloadFirmwareIncludeCPUAndMain(0x6122, Z_TOLMAR_FW_UPGRADE_CPU, pkg));
        EXPECT_EQ(firmware.ZgetFrontPanelImageSize(), 0u);
        EXPECT_EQ(firmware.ZgetFrontPanelImage(), nullptr);
    }
    {
        // A required front panel named by the check but missing from the archive on loading.
        const auto pkg = package("pirra_v1.zip", cpuImage(0x61, 0x24), {{"pirra_amp_v2.bin", text("AMP")}});
        ZTolmarFirmware firmware;
        juce::String error;
        ASSERT_TRUE(firmware.ZisFirmwareIncludeCPUAndMain(0x6124, pkg, error));
        ASSERT_TRUE(firmware.ZloadFirmwareIncludeCPUAndMain(0x6124, Z_TOLMAR_FW_UPGRADE_CPU, pkg));
        EXPECT_EQ(bytesOf(firmware.ZgetFrontPanelImage(), firmware.ZgetFrontPanelImageSize()), text("AMP"));
        const auto other = package("pirra_v1.zip", cpuImage(0x61, 0x24), {{"pirra_amp_v3.bin", text("AMP")}});
        EXPECT_FALSE(firmware.ZloadFirmwareIncludeCPUAndMain(0x6124, Z_TOLMAR_FW_UPGRADE_CPU, other));
    }
}

TEST_F(TolmarFirmwareTest, TolvekAndTevPackagesSendTheUnpackedImage)
{
    // Tolvek images carry no checksum: the boot ID comes from the device.
    const Bytes raw = text("TOLVEK RAW IMAGE");
    const auto tolvek = package("tolvek_v3.zip", raw);
    ZTolmarFirmware firmware;
    juce::String error;
    ASSERT_TRUE(firmware.ZisFirmwareIncludeCPUAndMain(0x7103, tolvek, error));
    ASSERT_TRUE(firmware.ZloadFirmwareIncludeCPUAndMain(0x7103, Z_TOLMAR_FW_UPGRADE_CPU, tolvek));
    EXPECT_EQ(bytesOf(firmware.ZgetFirmwareData(), firmware.ZgetFirmwareSize()), raw);
    EXPECT_EQ(firmware.ZgetImageBootIDHigh(), 0x71);
    EXPECT_EQ(firmware.ZgetImageBootIDLow(), 0x03);
    EXPECT_TRUE(firmware.ZvalidateFirmwareData(0x7103, 0, error));

    const Bytes image = cpuImage(0x71, 0x06);
    const auto tev = package("tev_v1.zip", image);
    ZTolmarFirmware tevFirmware;
    ASSERT_TRUE(tevFirmware.ZisFirmwareIncludeCPUAndMain(0x7106, tev, error));
    ASSERT_TRUE(tevFirmware.ZloadFirmwareIncludeCPUAndMain(0x7106, Z_TOLMAR_FW_UPGRADE_CPU, tev));
    EXPECT_EQ(bytesOf(tevFirmware.ZgetFirmwareData(), tevFirmware.ZgetFirmwareSize()), image);

    // A Tev image with a broken checksum is refused.
    Bytes broken = image;
    broken.back() ^= 0xFF;
    const auto bad = package("tev_v1.zip", broken);
    ZTolmarFirmware badFirmware;
    ASSERT_TRUE(badFirmware.ZisFirmwareIncludeCPUAndMain(0x7106, bad, error));
    EXPECT_FALSE(badFirmware.ZloadFirmwareIncludeCPUAndMain(0x7106, Z_TOLMAR_FW_UPGRADE_CPU, bad));
}

TEST_F(TolmarFirmwareTest, NestedArchivesClaimingHugeEntriesAreRefused)
{
    // Inner archive whose CPU image claims 2 GiB: refused without unpacking.
    Bytes inner = zipOf({{"firmware.bin", cpuImage(0x50, 0x20)}});
    claimUncompressedSize(inner, 0x80000000u);
    const auto innerBomb =
        file("p1.zip", zipOf({{"tolmar_unified_v1.zip", inner}, {"tolmar_kv_main_v6.zfw", text("M")}}));
    // Package whose CPU entry claims 2 GiB.
    Bytes outer =
        zipOf({{"tolmar_unified_v1.zip", zipOf({{"f", cpuImage(0x50, 0x20)}})}, {"tolmar_kv_main_v6.zfw", text("M")}});
    claimUncompressedSize(outer, 0x80000000u);
    const auto outerBomb = file("p2.zip", outer);

    for (const auto& pkg : {innerBomb, outerBomb})
    {
        ZTolmarFirmware firmware;
        juce::String error;
        // Refused when the package is looked into (the archive bounds) or, at the latest, on load.
        const bool listed = firmware.ZisFirmwareIncludeCPUAndMain(0x5020, pkg, error);
        EXPECT_FALSE(listed &&
                     firmware.ZloadFirmwareIncludeCPUAndMain(0x5020, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, pkg));
        EXPECT_EQ(firmware.ZgetMainBoardImageSize(), 0u);
    }

    // The plain CPU firmware file: its one entry claims 2 GiB.
    Bytes single = zipOf({{"cpu", cpuImage(0x50, 0x20)}});
    claimUncompressedSize(single, 0x80000000u);
    ZTolmarFirmware firmware;
    juce::String error;
    EXPECT_FALSE(firmware.ZloadFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file("cpu.zip", single), error));
}

TEST_F(TolmarFirmwareTest, SingleBoardImageGoesToTheBoardTheUpgradeNames)
{
    const auto vod = file("board.vod", text("BOARD IMAGE"));
    struct Case
    {
        ZorvanTolmarFWUpgradeType upgrade;
        int board; // 0 main board, 1 front panel, 2 single board image
    };
    for (const Case c : {Case{Z_TOLMAR_FW_UPGRADE_MAIN_BOARD, 0}, Case{Z_TOLMAR_FW_UPGRADE_FRONT_PANEL, 1},
                         Case{Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS, 2}})
    {
        SCOPED_TRACE(c.upgrade);
        ZTolmarFirmware firmware;
        ASSERT_TRUE(firmware.ZloadVODFirmwareFile(c.upgrade, vod));
        EXPECT_EQ(firmware.ZgetUpgradeType(), c.upgrade);
        EXPECT_EQ(firmware.ZgetMainBoardImageSize(), c.board == 0 ? 11u : 0u);
        EXPECT_EQ(firmware.ZgetFrontPanelImageSize(), c.board == 1 ? 11u : 0u);
        EXPECT_EQ(firmware.ZgetSingleBoardImageSize(), c.board == 2 ? 11u : 0u);
        EXPECT_EQ(firmware.ZgetFirmwareSize(), 0u);
    }
    ZTolmarFirmware firmware;
    EXPECT_FALSE(firmware.ZloadZFWFirmwareFile(Z_TOLMAR_FW_UPGRADE_MAIN_BOARD, folder.file("none.vod")));
    EXPECT_FALSE(firmware.ZloadZFWFirmwareFile(Z_TOLMAR_FW_UPGRADE_MAIN_BOARD, file("empty.vod", {})));
}

TEST_F(TolmarFirmwareTest, PlainFilesAreSentUnchanged)
{
    const Bytes bytes = text("any bytes at all");
    ZTolmarFirmware firmware;
    juce::String error;
    ASSERT_TRUE(firmware.ZloadDataFromPlainZipFirmwareFile(file("io.zip", bytes), error));
    EXPECT_EQ(bytesOf(firmware.ZgetFirmwareData(), firmware.ZgetFirmwareSize()), bytes);
    EXPECT_EQ(firmware.ZgetUpgradeType(), Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS);

    EXPECT_FALSE(firmware.ZloadDataFromPlainZipFirmwareFile(folder.file("none.zip"), error));
    EXPECT_EQ(error, "File not found : " + folder.file("none.zip").getFullPathName());
}

// Packages written by another zip tool (the fuzz seeds) load as well.
TEST_F(TolmarFirmwareTest, SeedPackagesFromAnotherZipToolLoad)
{
    const juce::File seeds = ztest::sourceDir().getChildFile("fuzz/corpus/firmware_file_fuzzer");
    ZTolmarFirmware kv;
    juce::String error;
    ASSERT_TRUE(kv.ZisFirmwareIncludeCPUAndMain(0x5020, seeds.getChildFile("package_kv"), error))
        << seeds.getFullPathName() << " " << error;
    ASSERT_TRUE(kv.ZloadFirmwareIncludeCPUAndMain(0x5020, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD,
                                                  seeds.getChildFile("package_kv")));
    EXPECT_TRUE(kv.ZvalidateFirmwareData(0x5020, 0, error));
    EXPECT_EQ(bytesOf(kv.ZgetMainBoardImage(), kv.ZgetMainBoardImageSize()), text("MAIN BOARD IMAGE"));

    ZTolmarFirmware jov;
    ASSERT_TRUE(jov.ZisFirmwareIncludeCPUAndMain(0x6122, seeds.getChildFile("package_jov_usb"), error));
    ASSERT_TRUE(
        jov.ZloadFirmwareIncludeCPUAndMain(0x6122, Z_TOLMAR_FW_UPGRADE_CPU, seeds.getChildFile("package_jov_usb")));
    EXPECT_EQ(bytesOf(jov.ZgetFrontPanelImage(), jov.ZgetFrontPanelImageSize()), text("LPC"));

    ZTolmarFirmware cpu;
    EXPECT_TRUE(cpu.ZloadFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, seeds.getChildFile("cpu_zip"), error)) << error;
    EXPECT_EQ(ZTolmarRecoveryFirmware::ZValidategetFWFileBootID(seeds.getChildFile("recovery_single")), 0x5020);
}

// Entry names that are not valid UTF-8 are skipped, whatever they start with.
TEST_F(TolmarFirmwareTest, MalformedEntryNamesAreSkipped)
{
    Bytes zip = zipOf({{"jov_v1.0#.zip", zipOf({{"f", cpuImage(0x61, 0x23)}})}});
    for (size_t i = 0; i + 9 <= zip.size(); ++i)
        if (std::memcmp(zip.data() + i, "jov_v1.0#", 9) == 0)
            zip[i + 8] = 0xF0; // a four-byte lead without its continuation bytes
    ZTolmarFirmware firmware;
    juce::String error;
    EXPECT_FALSE(firmware.ZisFirmwareIncludeCPUAndMain(0x6123, file("bad-name.zip", zip), error));
    EXPECT_EQ(error, "Firmware file does not contain CPU firmware data.");
}

// The call forms that carry extra arguments load exactly as the plain forms do.
TEST_F(TolmarFirmwareTest, PackageLoadIgnoresTheFirmwareTypeArgument)
{
    const Bytes main = text("MAIN-BOARD-IMAGE");
    const auto pkg = package("tolmar_unified_v4.12.0.zip", cpuImage(0x50, 0x20), {{"tolmar_kv_main_v6.2.zfw", main}});
    for (const auto type : {Z_FIRMWARE_NONE, Z_FIRMWARE_VARNELLO_IMG, Z_FIRMWARE_TOLMAR_VOD, Z_FIRMWARE_VRANG_RECOVERY})
    {
        SCOPED_TRACE(type);
        ZTolmarFirmware firmware;
        juce::String error;
        ASSERT_TRUE(firmware.ZisFirmwareIncludeCPUAndMain(0x5020, pkg, error)) << error;
        ASSERT_TRUE(firmware.ZloadFirmwareIncludeCPUAndMain(0x5020, type, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, pkg));
        EXPECT_EQ(firmware.ZgetFirmwareType(), Z_FIRMWARE_TOLMAR_VOD);
        EXPECT_EQ(firmware.ZgetUpgradeType(), Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD);
        EXPECT_EQ(bytesOf(firmware.ZgetFirmwareData(), firmware.ZgetFirmwareSize()), cpuArchive);
        EXPECT_EQ(bytesOf(firmware.ZgetMainBoardImage(), firmware.ZgetMainBoardImageSize()), main);
        EXPECT_TRUE(firmware.ZvalidateFirmwareData(0x5020, 0, error));
    }
    // Failures stay failures: an unsupported boot ID, a missing file.
    ZTolmarFirmware firmware;
    EXPECT_FALSE(firmware.ZloadFirmwareIncludeCPUAndMain(0x1234, Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_CPU, pkg));
    EXPECT_FALSE(firmware.ZloadFirmwareIncludeCPUAndMain(0x5020, Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_CPU,
                                                         folder.file("none.zip")));
}

TEST_F(TolmarFirmwareTest, BoardImageLoadWithMessageArgumentSetsNoText)
{
    const auto vod = file("board.vod", text("BOARD IMAGE"));
    juce::String message("untouched");
    ZTolmarFirmware loaded;
    ASSERT_TRUE(loaded.ZloadVODFirmwareFile(Z_TOLMAR_FW_UPGRADE_MAIN_BOARD, vod, message));
    EXPECT_EQ(loaded.ZgetUpgradeType(), Z_TOLMAR_FW_UPGRADE_MAIN_BOARD);
    EXPECT_EQ(bytesOf(loaded.ZgetMainBoardImage(), loaded.ZgetMainBoardImageSize()), text("BOARD IMAGE"));
    EXPECT_EQ(message, "untouched");

    folder.file("folder.vod").createDirectory();
    for (const auto& bad : {folder.file("none.vod"), folder.file("folder.vod"), file("empty.vod", {}), juce::File()})
    {
        SCOPED_TRACE(bad.getFullPathName());
        ZTolmarFirmware firmware;
        EXPECT_FALSE(firmware.ZloadVODFirmwareFile(Z_TOLMAR_FW_UPGRADE_FRONT_PANEL, bad, message));
        EXPECT_EQ(message, "untouched");
        EXPECT_EQ(firmware.ZgetFrontPanelImageSize(), 0u);
    }
}

TEST_F(TolmarFirmwareTest, PlainFileLoadIgnoresBothTypeArguments)
{
    const Bytes bytes = text("any bytes at all");
    const auto plain = file("io.zip", bytes);
    struct Case
    {
        ZorvanFirmwareType type;
        ZorvanTolmarFWUpgradeType upgrade;
    };
    for (const Case c : {Case{Z_FIRMWARE_TOLMAR_VOD, Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS},
                         Case{Z_FIRMWARE_NONE, Z_TOLMAR_FW_UPGRADE_MAIN_BOARD},
                         Case{Z_FIRMWARE_ANDROID_ZIP, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD}})
    {
        SCOPED_TRACE(c.upgrade);
        ZTolmarFirmware firmware;
        juce::String error;
        ASSERT_TRUE(firmware.ZloadDataFromPlainZipFirmwareFile(c.type, plain, c.upgrade, error)) << error;
        EXPECT_EQ(bytesOf(firmware.ZgetFirmwareData(), firmware.ZgetFirmwareSize()), bytes);
        EXPECT_EQ(firmware.ZgetUpgradeType(), Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS);
        EXPECT_EQ(firmware.ZgetFirmwareType(), Z_FIRMWARE_TOLMAR_VOD);
    }
    ZTolmarFirmware firmware;
    juce::String error;
    EXPECT_FALSE(firmware.ZloadDataFromPlainZipFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, folder.file("none.zip"),
                                                            Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS, error));
    EXPECT_EQ(error, "File not found : " + folder.file("none.zip").getFullPathName());
}

TEST_F(TolmarFirmwareTest, PackageEntriesShareOneUnpackedCap)
{
    const Bytes image = cpuImage(0x50, 0x20);
    const Bytes main(4000, 0x5A);
    const auto pkg = package("tolmar_unified_v4.12.0.zip", image, {{"tolmar_kv_main_v6.2.zfw", main}});
    juce::String error;
    // Nested CPU archive, the CPU image inside it and the main-board image, together.
    const auto needed = (juce::int64)(cpuArchive.size() + image.size() + main.size());
    for (juce::int64 cap : {needed, needed - 1})
    {
        ZTolmarFirmware firmware;
        ASSERT_TRUE(firmware.ZisFirmwareIncludeCPUAndMain(0x5020, pkg, error)) << error;
        EXPECT_EQ(firmware.ZloadFirmwareIncludeCPUAndMain(0x5020, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, pkg, cap),
                  cap == needed);
    }
}
