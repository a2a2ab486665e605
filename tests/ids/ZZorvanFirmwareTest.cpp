#include "ZFirmwareTestSupport.h"

#include "ids/ZZorvanFirmware.h"

using namespace zfirmwaretest;

class ZorvanFirmwareTest : public zimagetest::ImageTest
{
protected:
    // A holder loaded with the given bytes.
    ZZorvanFirmware::Ptr loaded(const Bytes& bytes)
    {
        ZZorvanFirmware::Ptr firmware = new ZZorvanFirmware();
        juce::String error;
        EXPECT_TRUE(firmware->ZloadFirmwareFile(Z_FIRMWARE_VARNELLO_IMG, writeFile(folder, "image.img", bytes), error));
        return firmware;
    }
    ztest::TempFolder folder;
};

TEST_F(ZorvanFirmwareTest, LoadsTheWholeFileAndRecordsTheType)
{
    const Bytes bytes = text("BODY-DATA404000");
    auto firmware = loaded(bytes);
    EXPECT_EQ(firmware->ZgetFirmwareType(), Z_FIRMWARE_VARNELLO_IMG);
    EXPECT_EQ(bytesOf(firmware->ZgetFirmwareData(), firmware->ZgetFirmwareSize()), bytes);
    EXPECT_TRUE(firmware->ZgetSerialPortName().isEmpty());
    firmware->ZsetSerialPortName("/dev/ttyUSB0");
    EXPECT_EQ(firmware->ZgetSerialPortName(), "/dev/ttyUSB0");
}

TEST_F(ZorvanFirmwareTest, UnusableFilesFailWithAReason)
{
    ZZorvanFirmware firmware;
    juce::String error;
    // A missing file or a folder is a failure, never an empty success.
    EXPECT_FALSE(firmware.ZloadFirmwareFile(Z_FIRMWARE_VARNELLO_IMG, folder.file("missing.img"), error));
    EXPECT_EQ(error, "File not found : " + folder.file("missing.img").getFullPathName());
    EXPECT_FALSE(firmware.ZloadFirmwareFile(Z_FIRMWARE_VARNELLO_IMG, folder.dir, error));
    EXPECT_FALSE(firmware.ZloadFirmwareFile(Z_FIRMWARE_VARNELLO_IMG, juce::File(), error));
    EXPECT_EQ(firmware.ZgetFirmwareType(), Z_FIRMWARE_NONE);

    error = {};
    EXPECT_FALSE(firmware.ZloadFirmwareFile(Z_FIRMWARE_VARNELLO_IMG, writeFile(folder, "empty.img", {}), error));
    EXPECT_EQ(error, "Invalid Firmware File Size. Operation Abort.");
    EXPECT_TRUE(logged("ZZorvanFirmware::ZloadFirmwareFile: invalid firmware size for file:empty.img"));
    EXPECT_EQ(firmware.ZgetFirmwareType(), Z_FIRMWARE_NONE);
    EXPECT_EQ(firmware.ZgetFirmwareSize(), 0u);
}

TEST_F(ZorvanFirmwareTest, TrailerValidation)
{
    struct Case
    {
        const char* trailer; // the image's bytes
        int length;          // bytes of `trailer` used (zero bytes allowed)
        juce::uint16 bootID;
        juce::uint8 typeCode;
        bool valid;
        const char* errorTail; // after message 213
    };
    const Case cases[] = {
        {"xx404000", 8, 0x4040, 0, true, ""},
        {"404000", 6, 0x4040, 0, true, ""},
        {"xx5020FF", 8, 0x5020, 0xFF, true, ""},
        {"xx404001", 8, 0x4040, 0, false, "0x01->0"},
        {"xx404000", 8, 0x5020, 0, false, "0x4040->5020"},
        {"40\0\0"
         "00",
         6, 0x40, 0, true, ""}, // the boot ID text ends at a zero byte
        {"40\0\0"
         "00",
         6, 0x4000, 0, false, "0x40->4000"},
        {"40400", 5, 0, 0, true, ""}, // too short: both texts are "0x"
        {"40400", 5, 0x5020, 0, false, "0x->5020"},
        {"xxg4z000", 8, 0x40, 0, true, ""}, // non-hexadecimal characters are skipped
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.trailer, (size_t) c.length).toStdString() + " / " + std::to_string(c.bootID));
        auto firmware = loaded(Bytes(c.trailer, c.trailer + c.length));
        juce::String error;
        EXPECT_EQ(firmware->ZvalidateFirmwareData(c.bootID, c.typeCode, error), c.valid);
        if (!c.valid)
        {
            EXPECT_EQ(error, juce::String("Invalid Firmware File Type. (Expected->Actual) : ") + c.errorTail);
        }
    }

    ZZorvanFirmware empty;
    juce::String error;
    EXPECT_FALSE(empty.ZvalidateFirmwareData(0x5020, 0, error));
    EXPECT_EQ(error, "Invalid Firmware File Type. (Expected->Actual) : 0x->5020");
}

TEST_F(ZorvanFirmwareTest, ReplacingTheBootIDRetargetsTheImage)
{
    auto firmware = loaded(text("IMAGE404000"));
    juce::String error;
    ASSERT_TRUE(firmware->ZvalidateFirmwareData(0x4040, 0, error));
    firmware->ZreplaceFirmwareBootID(0x5020);
    EXPECT_EQ(bytesOf(firmware->ZgetFirmwareData(), firmware->ZgetFirmwareSize()), text("IMAGE502000"));
    EXPECT_TRUE(firmware->ZvalidateFirmwareData(0x5020, 0, error));
    firmware->ZreplaceFirmwareBootID(0xABCD);
    EXPECT_EQ(bytesOf(firmware->ZgetFirmwareData(), firmware->ZgetFirmwareSize()), text("IMAGEabcd00"));

    // Five bytes hold no trailer: nothing is written.
    auto tiny = loaded(text("12345"));
    tiny->ZreplaceFirmwareBootID(0x5020);
    EXPECT_EQ(bytesOf(tiny->ZgetFirmwareData(), tiny->ZgetFirmwareSize()), text("12345"));
}
