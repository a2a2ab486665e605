#include "ZFirmwareTestSupport.h"

#include "ids/tolmar/ZTolmarRecoveryFirmware.h"

#include <algorithm>

using namespace zfirmwaretest;

namespace
{
constexpr juce::uint32 flashSize = ZTolmarRecoveryFirmware::C_flashImageSize;

// Recovery file: CRC-32, boot ID, then the body.
Bytes recoveryFile(unsigned char high, unsigned char low, const Bytes& body)
{
    Bytes bytes(6 + body.size());
    bytes[4] = high;
    bytes[5] = low;
    std::copy(body.begin(), body.end(), bytes.begin() + 6);
    sealCRC(bytes);
    return bytes;
}

void appendSize(Bytes& bytes, juce::uint32 size)
{
    const size_t at = bytes.size();
    bytes.resize(at + 4);
    putBigEndian32(bytes.data() + at, size);
}

// Body of the four-part layout; part 2 is 32 MiB of 0x5A with a marker at each end.
Bytes fourPartBody(const Bytes& part1, const Bytes& part3, const Bytes& part4)
{
    Bytes body;
    body.reserve(flashSize + 64);
    appendSize(body, (juce::uint32) part1.size());
    body.insert(body.end(), part1.begin(), part1.end());
    const size_t flashAt = body.size();
    body.resize(flashAt + flashSize, 0x5A);
    body[flashAt] = 0x11;
    body[flashAt + flashSize - 1] = 0x22;
    appendSize(body, (juce::uint32) part3.size());
    body.insert(body.end(), part3.begin(), part3.end());
    appendSize(body, (juce::uint32) part4.size());
    body.insert(body.end(), part4.begin(), part4.end());
    return body;
}
} // namespace

class TolmarRecoveryFirmwareTest : public zimagetest::ImageTest
{
protected:
    juce::File file(const juce::String& name, const Bytes& bytes) { return writeFile(folder, name, bytes); }
    ztest::TempFolder folder;
};

TEST_F(TolmarRecoveryFirmwareTest, FileBootIDNeedsAValidCRC)
{
    const Bytes good = recoveryFile(0x50, 0x20, text("recovery image body"));
    Bytes changed = good;
    changed[10] ^= 0x40;
    Bytes changedBootID = good;
    changedBootID[5] = 0x21;
    struct Case
    {
        const char* name;
        Bytes bytes;
        juce::uint16 bootID;
    };
    const Case cases[] = {
        {"valid", good, 0x5020},
        {"header only", recoveryFile(0x61, 0x23, {}), 0x6123},
        {"changed body", changed, 0},
        {"changed boot ID", changedBootID, 0},
        {"five bytes", Bytes(good.begin(), good.begin() + 5), 0},
        {"empty", {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZTolmarRecoveryFirmware::ZValidategetFWFileBootID(file("r.vod", c.bytes)), c.bootID) << c.name;
    EXPECT_EQ(ZTolmarRecoveryFirmware::ZValidategetFWFileBootID(folder.file("missing.vod")), 0);
    EXPECT_EQ(ZTolmarRecoveryFirmware::ZValidategetFWFileBootID(folder.dir), 0);
}

TEST_F(TolmarRecoveryFirmwareTest, SinglePartLayout)
{
    Bytes body(94);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = (unsigned char) i;
    const auto f = file("r.vod", recoveryFile(0x50, 0x21, body));
    struct Case
    {
        ZorvanFirmwareType type;
        ZorvanTolmarRecoveryType recovery;
    };
    for (const Case c :
         {Case{Z_FIRMWARE_VRANG_RECOVERY, Z_RECOVERY_TOLMAR_CPU_BOARD},
          Case{Z_FIRMWARE_TOLMAR_VOD, Z_RECOVERY_TOLMAR_MAIN_BOARD}, Case{Z_FIRMWARE_TOLMAR_VOD, Z_RECOVERY_JOV_USB}})
    {
        ZTolmarRecoveryFirmware firmware(c.recovery);
        EXPECT_EQ(firmware.ZgetFirmwareType(), Z_FIRMWARE_TOLMAR_VOD);
        ASSERT_TRUE(firmware.ZloadDataFromFirmwareFile(c.type, f));
        EXPECT_EQ(firmware.ZgetFileBootIDHigh(), 0x50);
        EXPECT_EQ(firmware.ZgetFileBootIDLow(), 0x21);
        EXPECT_EQ(bytesOf(firmware.ZgetPartData(1), firmware.ZgetPartSize(1)), body);
        for (int part : {2, 3, 4, 0, 5})
            EXPECT_EQ(firmware.ZgetPartSize(part), 0u);
    }

    ZTolmarRecoveryFirmware firmware(Z_RECOVERY_TOLMAR_MAIN_BOARD);
    EXPECT_FALSE(firmware.ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file("short.vod", text("12345"))));
    EXPECT_FALSE(firmware.ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, folder.file("missing.vod")));
    EXPECT_TRUE(firmware.ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file("head.vod", text("123456"))));
    EXPECT_EQ(firmware.ZgetPartSize(1), 0u);
}

TEST_F(TolmarRecoveryFirmwareTest, FourPartLayoutAndNetworkBuffer)
{
    const Bytes part1 = text("RECOVERY-PROGRAM");
    const Bytes part3 = text("abc");
    const Bytes part4 = text("vwxyz");
    const auto f = file("cpu.vod", recoveryFile(0x50, 0x20, fourPartBody(part1, part3, part4)));

    ZTolmarRecoveryFirmware firmware(Z_RECOVERY_TOLMAR_CPU_BOARD);
    ASSERT_TRUE(firmware.ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, f));
    EXPECT_EQ(bytesOf(firmware.ZgetPartData(1), firmware.ZgetPartSize(1)), part1);
    ASSERT_EQ(firmware.ZgetPartSize(2), flashSize);
    EXPECT_EQ(firmware.ZgetPartData(2)[0], 0x11);
    EXPECT_EQ(firmware.ZgetPartData(2)[flashSize - 1], 0x22);
    EXPECT_EQ(bytesOf(firmware.ZgetPartData(3), firmware.ZgetPartSize(3)), part3);
    EXPECT_EQ(bytesOf(firmware.ZgetPartData(4), firmware.ZgetPartSize(4)), part4);

    ASSERT_TRUE(firmware.ZprepareTolmarNetworkRecoveryBuffer());
    const Bytes zfw = bytesOf(readFile("recovery.zfw").getData(), readFile("recovery.zfw").getSize());
    ASSERT_EQ(zfw.size(), 24u);
    EXPECT_EQ(bigEndian32(zfw.data() + 4), 16u);
    EXPECT_EQ(bigEndian32(zfw.data() + 8), 3u);
    EXPECT_EQ(Bytes(zfw.begin() + 12, zfw.begin() + 15), part3);
    EXPECT_EQ(bigEndian32(zfw.data() + 15), 5u);
    EXPECT_EQ(Bytes(zfw.begin() + 19, zfw.end()), part4);
    Bytes resealed = zfw;
    sealCRC(resealed);
    EXPECT_EQ(resealed, zfw);

    // The image is the zip archive of that file, as written to the data folder.
    const juce::MemoryBlock zip = readFile("recovery.zip");
    EXPECT_EQ(bytesOf(firmware.ZgetFirmwareData(), firmware.ZgetFirmwareSize()), bytesOf(zip.getData(), zip.getSize()));
    juce::MemoryBlock unpacked;
    ASSERT_TRUE(ZUtility::ZunzipIndividualFileMemoryToMemory(zip.getData(), zip.getSize(), "recovery.zfw", unpacked));
    EXPECT_EQ(bytesOf(unpacked.getData(), unpacked.getSize()), zfw);

    // A second preparation replaces both files.
    ASSERT_TRUE(firmware.ZprepareTolmarNetworkRecoveryBuffer());
    EXPECT_EQ(readFile("recovery.zfw").getSize(), 24u);
}

TEST_F(TolmarRecoveryFirmwareTest, FourPartFilesThatEndEarly)
{
    const Bytes whole = recoveryFile(0x50, 0x20, fourPartBody(text("P1"), text("PART3"), text("PART4")));
    const size_t part3At = 6 + 4 + 2 + flashSize + 4;
    struct Case
    {
        const char* name;
        size_t length;
        bool loads;
        juce::uint32 part3, part4;
    };
    const Case cases[] = {
        {"ends inside part 2", 6 + 4 + 2 + flashSize - 1, false, 0, 0},
        {"ends inside size 3", part3At - 1, false, 0, 0},
        {"ends inside part 3", part3At + 3, true, 0, 0},
        {"ends inside size 4", part3At + 5 + 2, true, 0, 0},
        {"ends inside part 4", whole.size() - 1, true, 5, 0},
        {"whole", whole.size(), true, 5, 5},
        {"nine bytes", 9, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZTolmarRecoveryFirmware firmware(Z_RECOVERY_TOLMAR_CPU_BOARD);
        const auto f = file("cut.vod", Bytes(whole.begin(), whole.begin() + (long) c.length));
        EXPECT_EQ(firmware.ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, f), c.loads);
        EXPECT_EQ(firmware.ZgetPartSize(3), c.part3);
        EXPECT_EQ(firmware.ZgetPartSize(4), c.part4);
        EXPECT_EQ(firmware.ZgetPartData(3) != nullptr, c.part3 > 0);
        EXPECT_EQ(firmware.ZgetPartData(4) != nullptr, c.part4 > 0);
        if (c.loads && c.part4 == 0)
        {
            EXPECT_FALSE(firmware.ZprepareTolmarNetworkRecoveryBuffer());
            EXPECT_TRUE(logged("ZTolmarRecoveryFirmware::ZprepareTolmarNetworkRecoveryBuffer: Invalid data buffer"));
        }
    }
}

TEST_F(TolmarRecoveryFirmwareTest, SizeFieldsNearTheLimitNeverWrap)
{
    // Size 1 and size 3 claim almost 4 GiB: sums that would wrap in 32 bits must not pass.
    Bytes body = fourPartBody(text("P1"), text("PART3"), text("PART4"));
    Bytes hugeSize1 = body;
    putBigEndian32(hugeSize1.data(), 0xFFFFFFF0u);
    ZTolmarRecoveryFirmware a(Z_RECOVERY_TOLMAR_CPU_BOARD);
    EXPECT_FALSE(
        a.ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file("a.vod", recoveryFile(0x50, 0x20, hugeSize1))));

    Bytes hugeSize3 = body;
    putBigEndian32(hugeSize3.data() + 4 + 2 + flashSize, 0xFFFFFFF0u);
    ZTolmarRecoveryFirmware b(Z_RECOVERY_TOLMAR_CPU_BOARD);
    EXPECT_TRUE(b.ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file("b.vod", recoveryFile(0x50, 0x20, hugeSize3))));
    EXPECT_EQ(b.ZgetPartSize(3), 0u);
    EXPECT_EQ(b.ZgetPartSize(4), 0u);

    Bytes hugeSize4 = body;
    putBigEndian32(hugeSize4.data() + body.size() - 9, 0xFFFFFFF0u);
    ZTolmarRecoveryFirmware c(Z_RECOVERY_TOLMAR_CPU_BOARD);
    EXPECT_TRUE(c.ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file("c.vod", recoveryFile(0x50, 0x20, hugeSize4))));
    EXPECT_EQ(c.ZgetPartSize(3), 5u);
    EXPECT_EQ(c.ZgetPartSize(4), 0u);
}

TEST_F(TolmarRecoveryFirmwareTest, VrangBufferIsPartOne)
{
    const Bytes body = text("VRANG PLATFORM IMAGE");
    ZTolmarRecoveryFirmware firmware(Z_RECOVERY_TOLMAR_CPU_BOARD);
    ASSERT_TRUE(
        firmware.ZloadDataFromFirmwareFile(Z_FIRMWARE_VRANG_RECOVERY, file("v.vod", recoveryFile(0x30, 0x22, body))));
    ASSERT_TRUE(firmware.ZprepareVrangNetworkRecoveryBuffer());
    EXPECT_EQ(bytesOf(firmware.ZgetFirmwareData(), firmware.ZgetFirmwareSize()), body);
    EXPECT_EQ(firmware.ZgetPartSize(1), 0u);
    EXPECT_EQ(firmware.ZgetPartData(1), nullptr);

    EXPECT_FALSE(firmware.ZprepareVrangNetworkRecoveryBuffer());
    EXPECT_TRUE(logged("ZTolmarRecoveryFirmware::ZprepareVrangNetworkRecoveryBuffer: Invalid data buffer"));
}

TEST_F(TolmarRecoveryFirmwareTest, VessaBootIDSegment)
{
    const juce::uint32 offset = ZTolmarRecoveryFirmware::C_vessaBootIDOffset;
    struct Case
    {
        juce::uint32 imageSize;
        bool written;
    };
    for (const Case c :
         {Case{offset, false}, Case{offset + 1, false}, Case{offset + 2, true}, Case{offset + 4096, true}})
    {
        SCOPED_TRACE(c.imageSize);
        ZTolmarRecoveryFirmware firmware(Z_RECOVERY_JOV_USB);
        ASSERT_TRUE(
            firmware.ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD,
                                               file("j.vod", recoveryFile(0x61, 0x22, Bytes(c.imageSize, 0xEE)))));
        EXPECT_EQ(firmware.ZreplaceVessaFirmwareInfo(0x6122), c.written);
        if (c.written)
        {
            EXPECT_EQ(firmware.ZgetPartData(1)[offset], 0x22);
            EXPECT_EQ(firmware.ZgetPartData(1)[offset + 1], 0x61);
            EXPECT_EQ(firmware.ZgetPartData(1)[offset - 1], 0xEE);
        }
        else
        {
            EXPECT_TRUE(logged(
                "ZTolmarRecoveryFirmware::ZreplaceVessaFirmwareInfo: Invalid data buffer : BootID segment not exists"));
        }
    }
    ZTolmarRecoveryFirmware empty(Z_RECOVERY_VESSA);
    EXPECT_FALSE(empty.ZreplaceVessaFirmwareInfo(0x6120));
}
