// Varnello frames, CPU and DSP messages and their payloads, byte for byte.
#include "ZLogCapture.h"
#include "ZVarnelloTestSupport.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloCPUSetupMessages.h"
#include "network/varnello/ZVarnelloDSPMessage.h"

#include <gtest/gtest.h>

using namespace zvarnello;

namespace
{
// The device-information request a computer with MAC 0A:0B:0C:0D:0E:0F broadcasts over UDP.
const char* const C_discoveryRequest = "04 00 18 6E 02 0A 0B 0C 0D 0E 0F FF FF FF FF FF FF 01 00 00 0E 00 00 00 00 05";

// While one of these is in scope, the system device is set, and ZloadSourceDevice writes its MAC
// as the source. The members must stay in this order: scope takes the address of device, so device
// has to be constructed first and destroyed last. The constructor body runs after both members
// exist, so the MAC is filled in once scope already points at the device.
struct SystemDevice
{
    SystemDevice() { setMac(device, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}); }
    ZVarnelloDeviceID device;
    SystemDeviceScope scope{&device};
};

// Fills in the header fields and then closes the frame. The length and checksum update has to come
// last, because the checksum covers the addresses and the transport byte written before it. A null
// destination gives the broadcast address, six bytes of FF. The function must return void for
// ASSERT_TRUE to compile, and a failed assertion leaves only this helper, so the calling test
// carries on.
void finish(ZVarnelloMessage& message, const ZDeviceID* destination, unsigned char transport)
{
    message.ZloadDestinationDevice(destination);
    message.ZloadSourceDevice();
    message.ZloadTransportType(transport);
    ASSERT_TRUE(message.ZupdateMessageLengthAndCRC());
}
} // namespace

TEST(ZVarnelloMessage, DiscoveryRequestMatchesTheWorkedExample)
{
    SystemDevice system;
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_DEVICE_INFO_REQUEST);
    finish(request, nullptr, ZVarnelloFrame::C_transportUDP);
    // The checksum 6E is the low byte of the sum of the bytes after the start byte, leaving out
    // the checksum itself and the end byte. Here that is 24 for the length, 2 for the transport,
    // 75 for the source MAC, 1530 for the broadcast address, 1 for the payload type and 14 for the
    // command: 1646, or 110 modulo 256.
    EXPECT_EQ(frameHex(request), C_discoveryRequest);
    EXPECT_EQ(request.ZgetBufferSize(), 26u);
    EXPECT_TRUE(request.ZvalidateMessageCRC());
}

// With no system device the source address is written as six zero bytes. A message without a
// payload is the bare header: the length field counts 18 bytes, and the start and end bytes are
// outside it, so the buffer needs 20.
TEST(ZVarnelloMessage, LengthsAndSourceWithoutSystemDevice)
{
    SystemDeviceScope none(nullptr);
    ZVarnelloMessage bare;
    bare.ZinitializeMessage();
    EXPECT_EQ(bare.ZcalculateMessageLength(), 18);
    EXPECT_EQ(bare.ZgetBufferSize(), 20u);
    finish(bare, nullptr, 1);
    EXPECT_EQ(frameHex(bare), "04 00 12 0D 01 00 00 00 00 00 00 FF FF FF FF FF FF 00 00 05");
}

TEST(ZVarnelloMessage, ChecksumCoversEverythingBetweenStartAndEnd)
{
    const auto frame = bytes(C_discoveryRequest);
    for (size_t i = 0; i < frame.size(); ++i)
    {
        if (i == 1 || i == 2 || i == 18) // the length, and the result code that initialising clears
            continue;
        auto changed = frame;
        // Flipping this one bit moves a byte by 64 either way, so a covered byte must alter the
        // sum modulo 256. Flipping the stored checksum at index 3 breaks the match as well.
        changed[i] ^= 0x40;
        ZVarnelloMessage received;
        received.ZinitializeMessage(changed.data(), (unsigned int) changed.size());
        // Only the start byte at 0 and the end byte at 25 may change without the check failing.
        EXPECT_EQ(received.ZvalidateMessageCRC(), i == 0 || i == 25) << i;
    }
}

TEST(ZVarnelloMessage, InitialisingOverAReplyClearsItsResultCode)
{
    auto frame = bytes(C_discoveryRequest);
    frame[18] = 20;
    EXPECT_EQ(ZVarnelloMessage::ZgetResultCode(frame.data(), (unsigned int) frame.size()), 20);
    ZVarnelloCPUCommandMessage received;
    // Initialising over a caller's buffer keeps the received content but writes to it: the result
    // code at byte 18 is set to zero. A caller that needs the code must read it first, as above.
    // The message does not own this buffer, so the vector has to outlive its use.
    received.ZinitializeMessage(frame.data(), (unsigned int) frame.size());
    EXPECT_EQ(frame[18], 0);
    EXPECT_FALSE(received.ZownsBuffer());
}

TEST(ZVarnelloMessage, UpdateNeedsRoomForTheWholeFrame)
{
    ztest::LogCapture log;
    std::vector<unsigned char> exact(26, 0xAA), tooSmall(25, 0xAA);
    ZVarnelloCPUCommandMessage fits, short_;
    fits.ZinitializeMessage(exact.data(), 26);
    EXPECT_TRUE(fits.ZupdateMessageLengthAndCRC());
    EXPECT_EQ(exact[25], 0x05);
    short_.ZinitializeMessage(tooSmall.data(), 25);
    // The copy is taken after initialising, which itself may write to the buffer. It therefore
    // shows that the failed update changes nothing: the frame needs 24 + 2 = 26 bytes and only 25
    // are there.
    const auto before = tooSmall;
    EXPECT_FALSE(short_.ZupdateMessageLengthAndCRC());
    EXPECT_EQ(tooSmall, before);
    EXPECT_TRUE(log.contains("ZVarnelloMessage->ZupdateMessageLengthAndCRC: Message length larger than buffer"));
}

TEST(ZVarnelloMessage, AccessorsOnShortFramesGiveTheirDefaults)
{
    ztest::LogCapture log;
    const unsigned char four[4] = {4, 0, 0, 0};
    EXPECT_EQ(ZVarnelloMessage::ZgetPayloadType(four, 4), 99);
    EXPECT_EQ(ZVarnelloMessage::ZgetDeviceID(four, 4), 0u);
    EXPECT_EQ(ZVarnelloMessage::ZgetResultCode(four, 4), 0);
    EXPECT_TRUE(log.contains("ZVarnelloMessage->ZgetPayloadType: Message length too short 4"));
    auto frame = bytes(C_discoveryRequest);
    // The command sits in bytes 19 and 20, so 21 bytes are the least that can be read; one fewer
    // gives 0xFFFF. In the same way the device ID is the source MAC in bytes 5 to 10 and needs 11
    // bytes.
    EXPECT_EQ(ZVarnelloCPUMessage::ZgetCPUCommand(frame.data(), 20), 0xFFFF);
    EXPECT_TRUE(log.contains("ZVarnelloCPUMessage->ZgetCPUCommand: Message length too short %20"));
    EXPECT_EQ(ZVarnelloCPUMessage::ZgetCPUCommand(frame.data(), 21), 14);
    EXPECT_EQ(ZVarnelloMessage::ZgetDeviceID(frame.data(), 11), 0x0A0B0C0D0E0Full);
}

TEST(ZVarnelloMessage, ExtendedPanelDataFrame)
{
    SystemDevice system;
    const juce::uint32 n = 10000;
    std::vector<unsigned char> data(n);
    for (juce::uint32 i = 0; i < n; ++i)
        data[i] = (unsigned char) (i * 7);
    std::vector<unsigned char> buffer(n + 100);
    ZVarnelloCPUPCDataLoadMessage load;
    load.ZinitializeMessage(buffer.data(), (unsigned int) buffer.size());
    load.ZloadCommand(ZVARNELLO_CPU_PANEL_IMAGE_LOAD);
    ASSERT_TRUE(load.ZloadData("logo.png", data.data(), n));
    load.ZloadDestinationDevice(&system.device);
    load.ZloadSourceDevice();
    load.ZloadTransportType(1);
    // The extended form puts FF FF in the 16-bit length field and the real length in the four
    // bytes at 21. For 10000 data bytes that length is 10060: the data starts at 61 and ends at
    // 10060, and the end byte follows at 10061. The checksum is calculated over this extended
    // length too.
    ASSERT_TRUE(load.ZupdateExtendedMessageLengthAndCRC());
    EXPECT_EQ(hex(buffer.data(), 3), "04 FF FF");
    EXPECT_EQ(ZVarnelloFrame::ZreadU32(&buffer[21]), n + 60);
    EXPECT_EQ(ZVarnelloFrame::ZreadU32(&buffer[57]), n);
    EXPECT_EQ(buffer[17], 3);
    EXPECT_EQ(buffer[n + 61], 0x05);
    EXPECT_EQ(buffer[3], ZVarnelloFrame::ZcalculateChecksum(buffer.data(), n + 60));
    unsigned char* start = nullptr;
    EXPECT_EQ(load.ZgetDataSizeAndBufferFromMessage(&start), n);
    EXPECT_EQ(start, buffer.data() + 61);
    EXPECT_EQ(std::memcmp(start, data.data(), n), 0);

    ztest::LogCapture log;
    ZVarnelloCPUPCDataLoadMessage unbuffered;
    // This message type allocates nothing by itself, unlike the command messages above.
    // Initialised without a buffer it logs the text below and its buffer pointer stays null.
    unbuffered.ZinitializeMessage();
    EXPECT_EQ(unbuffered.ZgetBuffer(), nullptr);
    EXPECT_TRUE(log.contains("Need to provie buffer to this message."));
}

TEST(ZVarnelloCPUMessage, HeaderAndActionFrames)
{
    SystemDevice system;
    ZVarnelloCPUActionMessage action;
    action.ZinitializeMessage();
    action.ZloadCommand(ZVARNELLO_CPU_MUTE);
    // The cast is unchecked and relies on the action message carrying this payload type. The
    // action is a single byte after the six command bytes, which makes the length 18 + 6 + 1 = 25.
    static_cast<ZVarnelloCPUActionPayload*>(action.ZgetPayload())->ZsetAction(1);
    finish(action, &system.device, 1);
    EXPECT_EQ(action.ZgetFrameSize(), 27u);
    EXPECT_EQ(action.ZgetLengthField(), 25);
    EXPECT_EQ(action.ZgetBuffer()[25], 1);

    ZVarnelloCPUCommandMessage recall;
    recall.ZinitializeMessage();
    recall.ZloadCommand(ZVARNELLO_CPU_PRESET_RECALL, 12, 0);
    EXPECT_EQ(hex(recall.ZgetBuffer() + 19, 6), "00 31 00 0C 00 00");
    EXPECT_EQ(ZvarnelloReplyCommand(14), 0x800E);
    EXPECT_EQ(ZvarnelloReplyCommand(55), 0x8037);
    // A reply normally has the request's command with bit 15 set. This command has that bit
    // already, so its reply is the next number instead.
    EXPECT_EQ(ZvarnelloReplyCommand(0x8202), 0x8203);

    ztest::LogCapture log;
    // A CPU message may be built with a null payload. Loading a command then logs and leaves each
    // byte of the buffer as it was.
    ZVarnelloCPUMessage empty{std::unique_ptr<ZVarnelloPayload>()};
    empty.ZinitializeMessage();
    const auto before = std::vector<unsigned char>(empty.ZgetBuffer(), empty.ZgetBuffer() + empty.ZgetBufferSize());
    empty.ZloadCommand(14);
    EXPECT_EQ(std::vector<unsigned char>(empty.ZgetBuffer(), empty.ZgetBuffer() + empty.ZgetBufferSize()), before);
    EXPECT_TRUE(log.contains("ZVarnelloCPUMessage->ZloadCommand: Null payload. Command aborted!"));
}

TEST(ZVarnelloCPUPayloads, TextFields)
{
    ZVarnelloCPUDeviceNameMessage name;
    name.ZinitializeMessage();
    // Forty characters go into a field of 32, so the text is cut there and may fill the field with
    // no terminating zero. That is why the check below reads with an explicit limit of 32.
    name.ZgetTypedPayload()->ZsetText(juce::String::repeatedString("abcd", 10));
    EXPECT_EQ(juce::String((const char*) name.ZgetBuffer() + 25, 32), juce::String::repeatedString("abcd", 8));
    name.ZgetTypedPayload()->ZsetText("hello");
    // The shorter text takes bytes 25 to 29, and the other 27 bytes of the field must be zero, or
    // the tail of the earlier name would still be read.
    EXPECT_EQ(hex(name.ZgetBuffer() + 30, 27), hex(std::vector<unsigned char>(27, 0).data(), 27));
    // A field filled with 0xFF reads back as empty text.
    std::memset(name.ZgetBuffer() + 25, 0xFF, 32);
    EXPECT_EQ(name.ZgetTypedPayload()->ZgetText(), "");
    EXPECT_EQ(name.ZcalculateMessageLength(), 18 + 38);
}

TEST(ZVarnelloCPUPayloads, DeviceInformationBothWays)
{
    ZVarnelloDeviceID source;
    setMac(source, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
    source.deviceName = "Hall A";
    source.deviceModelName = "VRN-8";
    source.deviceVersion = "2.4.1";
    const unsigned char ip[4] = {192, 168, 1, 20}, mask[4] = {255, 255, 255, 0};
    std::memcpy(source.deviceSubnetMaskAddress, mask, 4);
    source.ZsetDeviceIP(ip);
    source.deviceBootID = 0x5021;
    source.deviceDHCPEnableFlag = 7;
    source.devicePassword = "secret";
    source.deviceDante2IPAddress[3] = 9;

    ZVarnelloCPUDeviceInfoMessage info;
    info.ZinitializeMessage();
    info.ZloadCommand(ZVARNELLO_CPU_DEVICE_INFO);
    info.ZgetTypedPayload()->ZloadDeviceInfo(source);
    // The length is 18 for the header, 6 for the command and 1024 for the information block, whose
    // offsets below count from byte 25 of the frame.
    EXPECT_EQ(info.ZcalculateMessageLength(), 1048);
    const unsigned char* block = info.ZgetBuffer() + 25;
    EXPECT_EQ(hex(block + 114, 6), "00 1A 2B 3C 4D 5E");
    EXPECT_EQ(block[200], 0xFF); // no upgrade pending
    EXPECT_EQ(block[164], 1);    // DHCP written as 1
    EXPECT_EQ(hex(block + 167, 2), "50 21");
    EXPECT_EQ(hex(block + 50, 8), "00 00 00 00 00 00 00 00"); // the password is never announced

    ZVarnelloDeviceID decoded;
    info.ZgetTypedPayload()->ZreadDeviceInfo(decoded);
    // The ID is the MAC read as one number with its first byte highest.
    EXPECT_EQ(decoded.deviceID, 0x001A2B3C4D5Eull);
    EXPECT_EQ(decoded.deviceName, "Hall A");
    EXPECT_EQ(decoded.deviceModelName, "VRN-8");
    EXPECT_EQ(decoded.deviceVersion, "2.4.1");
    EXPECT_EQ(decoded.deviceIPAddressString, "192.168.1.20");
    // This is the IP address with the bits outside the subnet mask set: 20 | 255 gives 255 in the
    // last byte.
    EXPECT_EQ(decoded.deviceBroadcastAddressString, "192.168.1.255");
    EXPECT_EQ(decoded.deviceBootID, 0x5021);
    EXPECT_EQ(decoded.deviceDante2IPAddress[3], 9);
    EXPECT_FALSE(decoded.deviceFirmwareUpgrade);
    // The flag is changed directly in the frame. 1 means an upgrade is pending, while 0xFF, though
    // not zero, does not.
    info.ZgetBuffer()[25 + 200] = 1;
    info.ZgetTypedPayload()->ZreadDeviceInfo(decoded);
    EXPECT_TRUE(decoded.deviceFirmwareUpgrade);
}

TEST(ZVarnelloCPUPayloads, PresetEnableMask)
{
    ZVarnelloCPUPresetEnableMaskMessage mask;
    mask.ZinitializeMessage();
    // Each preset has one byte, 00 when it exists and FF when it does not, so the 70 presets plus
    // six command bytes give the 76 checked below.
    for (int preset = 0; preset < 70; ++preset)
        mask.ZgetTypedPayload()->ZsetPresetExists(preset, preset == 0 || preset == 2);
    EXPECT_EQ(hex(mask.ZgetBuffer() + 25, 4), "00 FF 00 FF");
    EXPECT_EQ(mask.ZcalculateMessageLength(), 18 + 76);
}

TEST(ZVarnelloCPULoads, DataSegmentsBothDirections)
{
    ZVarnelloCPUNetlistLoadMessage netlist;
    netlist.ZinitializeMessage();
    EXPECT_EQ(netlist.ZgetBufferSize(), 1050u);
    std::vector<unsigned char> block(1124);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = (unsigned char) i;
    ASSERT_TRUE(netlist.ZreadDataSegment(0, block.data(), 0, 1024));
    EXPECT_EQ(netlist.ZcalculateMessageLength(), 1048);
    // The segment takes 100 bytes from offset 1024 of the source, and the message shrinks to fit:
    // 18 + 6 + 100 = 124, although the buffer still has room for 1024 data bytes.
    ASSERT_TRUE(netlist.ZreadDataSegment(1, block.data(), 1024, 100));
    ASSERT_TRUE(netlist.ZupdateMessageLengthAndCRC());
    EXPECT_EQ(netlist.ZgetLengthField(), 124);
    unsigned char* data = nullptr;
    EXPECT_EQ(netlist.ZgetDataSegmentSizeAndBufferFromMessage(&data), 100u);
    EXPECT_EQ(data, netlist.ZgetBuffer() + 25);
    EXPECT_EQ(data[0], (unsigned char) 1024);

    // Reading 1,500 bytes in 512-byte segments: 512, 512 and 476 bytes at 0, 512 and 1024.
    ZVarnelloCPUSchematicLoadMessage reply;
    reply.ZinitializeMessage();
    reply.ZsetupFullMessageSize(1500);
    std::vector<unsigned char> destination(1500, 0);
    const unsigned short sizes[] = {512, 512, 476};
    for (juce::uint16 segment = 0; segment < 3; ++segment)
    {
        reply.ZloadCommand(0x801D, 0, segment);
        // The size of the current segment must be set before the update below, which derives the
        // length and checksum from it.
        reply.ZsetupCurrentDataSize(sizes[segment]);
        std::memset(reply.ZgetBuffer() + 25, segment + 1, sizes[segment]);
        ASSERT_TRUE(reply.ZupdateMessageLengthAndCRC());
        // The segment number from the command decides where the bytes go. The short last segment
        // still belongs at 2 * 512 = 1024; placing it by its own size, at 2 * 476 = 952, would
        // leave destination[1499] at zero.
        ASSERT_TRUE(reply.ZreadDataSegment(destination.data(), (juce::uint32) destination.size()));
        EXPECT_EQ(reply.ZgetDataPayload()->ZgetCurrentDataSize(), sizes[segment]);
    }
    EXPECT_EQ(destination[511], 1);
    EXPECT_EQ(destination[512], 2);
    EXPECT_EQ(destination[1499], 3);
}

TEST(ZVarnelloCPULoads, PresetInformation)
{
    ZVarnelloCPUPresetInfoMultiRequestMessage request;
    request.ZinitializeMessage();
    // Ten commands of six bytes each follow the 18 counted header bytes. Member n asks for preset
    // 60 + n, so the last one holds 69.
    EXPECT_EQ(request.ZcalculateMessageLength(), 78);
    request.ZloadMultiCommand(ZVARNELLO_CPU_PRESET_INFO_REQUEST, 60);
    EXPECT_EQ(ZVarnelloFrame::ZreadU16(request.ZgetBuffer() + 19 + 6 * 9 + 2), 69);

    ZVarnelloCPUPresetInfoMultiRequestMessage partial;
    partial.ZinitializeMessage();
    // Presets end at 69, so starting from 65 fills only members 0 to 4.
    partial.ZloadMultiCommand(ZVARNELLO_CPU_PRESET_INFO_REQUEST, 65);
    EXPECT_EQ(ZVarnelloFrame::ZreadU16(partial.ZgetBuffer() + 21), 65);
    EXPECT_EQ(ZVarnelloFrame::ZreadU16(partial.ZgetBuffer() + 19 + 6 * 4 + 2), 69);
    EXPECT_EQ(ZVarnelloFrame::ZreadU16(partial.ZgetBuffer() + 19 + 6 * 5), 0); // member 5 untouched

    ZVarnelloCPUPresetInfoMultiResponseMessage response;
    response.ZinitializeMessage();
    EXPECT_EQ(response.ZgetBufferSize(), 730u);
    // Without the 18 header bytes, 710 remain, which is 71 for each of the ten entries.
    EXPECT_EQ(response.ZcalculateMessageLength(), 728);
    response.ZgetEntry(0)->ZsetPreset(0, "Day", "0123456789abcdef0123456789abcdef");
    response.ZgetEntry(9)->ZsetPreset(0xFF, "Old", "");
    unsigned char states[70] = {};
    juce::String names[70], hashes[70];
    // Entry n is stored at index 60 + n of the caller's arrays, so they must reach index 69 here.
    response.ZreadPresetInfo(60, states, names, hashes);
    EXPECT_EQ(names[60], "Day");
    EXPECT_EQ(hashes[60], "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(states[69], 0xFF);
    EXPECT_EQ(names[69], "Old");
}

TEST(ZVarnelloCPULoads, FixedRecords)
{
    ZVarnelloCPUFileLoadBeginMessage begin;
    begin.ZinitializeMessage();
    EXPECT_EQ(begin.ZcalculateMessageLength(), 180);
    begin.ZgetTypedPayload()->ZsetFile(juce::String::repeatedString("p", 130), "abc", 70000);
    // The path field holds 120 characters and the rest is dropped. The file size stays at its
    // fixed place, byte 177, whatever the length of the path.
    EXPECT_EQ(begin.ZgetTypedPayload()->ZgetPath().length(), 120);
    EXPECT_EQ(ZVarnelloFrame::ZreadU32(begin.ZgetBuffer() + 177), 70000u);

    ZVarnelloCPUNetlistInfoMessage netlist;
    netlist.ZinitializeMessage();
    EXPECT_EQ(netlist.ZcalculateMessageLength(), 60);
    // The size comes first here and the hash after it. The file information below has the opposite
    // order, with the hash at 25 and the size at 57, so the two records can't share offsets.
    netlist.ZgetTypedPayload()->ZsetSizeAndHash(0x01020304, "hash");
    EXPECT_EQ(hex(netlist.ZgetBuffer() + 25, 8), "01 02 03 04 68 61 73 68");

    ZVarnelloCPUFileInfoMessage file;
    file.ZinitializeMessage();
    file.ZgetTypedPayload()->ZsetSizeAndHash(5, "md5");
    EXPECT_EQ(hex(file.ZgetBuffer() + 25, 3), "6D 64 35");
    EXPECT_EQ(ZVarnelloFrame::ZreadU32(file.ZgetBuffer() + 57), 5u);

    ZVarnelloCPULoadBeginMessage loadBegin;
    loadBegin.ZinitializeMessage();
    EXPECT_EQ(loadBegin.ZcalculateMessageLength(), 25);
}

TEST(ZVarnelloDSPMessage, ReadWriteAndMultiWrite)
{
    ZDSPZorvanParameterID id;
    // Only the first eight characters of the name travel in the frame; reading back gives
    // PEQ____0.
    id.ZsetModuleDefinitionName(juce::String("PEQ____0xy"));
    id.ZsetModulePermID(5);
    id.ZsetDSPModType(3);
    id.ZsetDSPChannelID(1);
    id.ZsetDSPAuxID(2);
    id.ZsetDSPParamID(4);

    ZVarnelloDSPReadMessage read;
    read.ZinitializeMessage();
    read.ZgetReadPayload()->ZloadDSPParameter(&id);
    ASSERT_TRUE(read.ZupdateMessageLengthAndCRC());
    EXPECT_EQ(read.ZgetFrameSize(), 34u);
    // After the eight name bytes come the module type, the permanent ID in two bytes, then
    // channel, aux and parameter ID.
    EXPECT_EQ(hex(read.ZgetBuffer() + 19, 14), "50 45 51 5F 5F 5F 5F 30 03 00 05 01 02 04");

    ZVarnelloDSPWriteMessage write;
    write.ZinitializeMessage();
    write.ZgetWritePayload()->ZloadDSPParameter(&id);
    write.ZgetWritePayload()->ZsetValue(-1);
    ASSERT_TRUE(write.ZupdateMessageLengthAndCRC());
    EXPECT_EQ(write.ZgetFrameSize(), 38u);
    // A write sets bit 15 of the permanent ID, so 5 is sent as 80 05. Reading the parameter back
    // removes the bit again, as the check for 5 below shows.
    EXPECT_EQ(hex(write.ZgetBuffer() + 28, 6), "80 05 01 02 04 FF");
    EXPECT_EQ(hex(write.ZgetBuffer() + 33, 4), "FF FF FF FF");

    ZDSPZorvanParameterID back;
    int value = 0;
    write.ZreadDSPParameter(&back, &value);
    EXPECT_EQ(back.ZgetModulePermID(), 5);
    EXPECT_EQ(back.ZgetModuleDefinitionName(), "PEQ____0");
    EXPECT_EQ(value, -1);

    ZVarnelloDSPMultiWriteMessage multi;
    multi.ZinitializeMessage();
    for (int i = 0; i < 3; ++i)
    {
        id.ZsetDSPParamID((juce::uint8) i);
        // The parameter is written into the message at once, so the same id object can be changed
        // and used again for the next entry.
        ASSERT_TRUE(multi.ZaddDSPParameter(&id, 100 + i));
    }
    ASSERT_TRUE(multi.ZupdateMessageLengthAndCRC());
    // Each entry takes 18 bytes, 14 for the parameter and 4 for the value. Three entries make 54,
    // and with the 18 header bytes and two more payload bytes the length is 74.
    EXPECT_EQ(multi.ZgetLengthField(), 74);
    EXPECT_EQ(multi.ZgetFrameSize(), 76u);
    EXPECT_EQ(multi.ZgetBuffer()[17], 2);
    std::vector<unsigned char> received(multi.ZgetBuffer(), multi.ZgetBuffer() + 76);
    ZVarnelloDSPMultiWriteMessage decoded;
    decoded.ZinitializeMessage(received.data(), 76);
    for (unsigned short i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(decoded.ZreadDSPParameter(i, &back, &value));
        EXPECT_EQ(back.ZgetDSPParamID(), i);
        EXPECT_EQ(value, 100 + i);
    }
    back.ZsetDSPParamID(77);
    // Reading past the last entry returns false and leaves the caller's parameter alone, which the
    // marker value 77 shows. Index 70 lies far outside the 76-byte frame and must be refused in
    // the same way.
    EXPECT_FALSE(decoded.ZreadDSPParameter(3, &back, &value));
    EXPECT_FALSE(decoded.ZreadDSPParameter(70, &back, &value));
    EXPECT_EQ(back.ZgetDSPParamID(), 77);
}
