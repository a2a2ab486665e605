// The computer as a Varnello device: the program's own sender loads into it over a real
// connection, every dispatch row answers, the bulk-load state machine and the panel files.
#include "ZLogCapture.h"
#include "ZRepeatedLogLines.h"
#include "ZTestSupport.h"
#include "ZVarnelloTestPeer.h"
#include "ZVarnelloTestSupport.h"

#include "core/ZSystemSetting.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloDSPMessage.h"
#include "network/varnello/ZVarnelloService.h"

#include <gtest/gtest.h>

#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zvarnello;
using namespace ZVarnelloFrame;

namespace
{
constexpr int C_rolePort = 41201;
// The source address of the frames built below. 0x02 in the first byte marks it as locally
// administered, so it is no manufacturer's address.
const unsigned char C_sender[6] = {0x02, 0, 0, 0, 0, 0x77};

// Polls every 5 ms and looks at the condition before the clock, so it is tested at least once
// however short the limit.
bool eventually(const std::function<bool()>& condition, int ms = 30000)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > until)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}

Bytes pattern(size_t size, int seed)
{
    Bytes data(size);
    // 13 * i alone repeats every 256 bytes, which would make segments of 512 or 1024 bytes equal
    // and hide a swapped or doubled one. i / 253 breaks the period: with seed 1, byte 0 is 5 and
    // byte 256 is 6.
    for (size_t i = 0; i < size; ++i)
        data[i] = (unsigned char) ((i * 13 + (size_t) seed * 5 + i / 253) & 0xFF);
    return data;
}

// A standard frame from the sender to the computer.
Bytes frameOf(unsigned char payloadType, const Bytes& payload)
{
    Bytes f(C_frameOverhead + payload.size());
    // The length field leaves out the start and end bytes: a frame of 26 bytes carries 24.
    const auto length = (juce::uint16) (f.size() - 2);
    f[0] = C_startByte;
    ZwriteU16(f.data() + C_lengthOffset, length);
    f[C_transportOffset] = C_transportTCP;
    std::memcpy(f.data() + C_sourceOffset, C_sender, 6);
    std::memset(f.data() + C_destinationOffset, 0xFF, 6);
    f[C_payloadTypeOffset] = payloadType;
    std::copy(payload.begin(), payload.end(), f.begin() + C_payloadOffset);
    f.back() = C_endByte;
    // Comes last, since the checksum is calculated over fields that must be filled in by then.
    f[C_checksumOffset] = ZcalculateChecksum(f.data(), length);
    return f;
}

// The arguments are not in wire order: preset comes last here but second in the payload.
// cpuFrame(54, 9, {}, 7) puts 54 at offset 19 of the frame, 7 at 21 and 9 at 23; data follows from
// 25.
Bytes cpuFrame(juce::uint16 command, juce::uint16 sequence = 0, const Bytes& data = {}, juce::uint16 preset = 0)
{
    Bytes payload(6);
    ZwriteU16(payload.data(), command);
    ZwriteU16(payload.data() + 2, preset);
    ZwriteU16(payload.data() + 4, sequence);
    payload.insert(payload.end(), data.begin(), data.end());
    return frameOf(C_payloadCPU, payload);
}

// An extended panel data frame; declared overrides the data length field.
Bytes panelFrame(juce::uint16 command, const juce::String& name, const Bytes& data, juce::int64 declared = -1)
{
    // The data starts at 61 and the end byte follows it, so a frame has 62 bytes plus the data,
    // and its length, without start and end byte, is 60 plus the data. 300 data bytes give 360 in
    // a frame of 362.
    const juce::uint32 extended = 60 + (juce::uint32) data.size();
    Bytes f(extended + 2, 0);
    f[0] = C_startByte;
    // The marker in the standard length field says that the real length is in the extended one.
    // The destination and the checksum stay zero in these frames, and the handler takes them so.
    ZwriteU16(f.data() + C_lengthOffset, C_extendedMarker);
    f[C_transportOffset] = C_transportTCP;
    std::memcpy(f.data() + C_sourceOffset, C_sender, 6);
    f[C_payloadTypeOffset] = C_payloadCPUExtended;
    ZwriteU16(f.data() + 19, command);
    ZwriteU32(f.data() + C_extendedLengthOffset, extended);
    // The name field has 32 bytes. A shorter name is padded with zeros; one that fills the field
    // has no terminator.
    std::memcpy(f.data() + 25, name.toRawUTF8(), juce::jmin((size_t) 32, name.getNumBytesAsUTF8()));
    // declared is 64 bits wide so that -1 can mean "the true size" while 0xFFFFFFFF is still a
    // value to send.
    ZwriteU32(f.data() + 57, declared >= 0 ? (juce::uint32) declared : (juce::uint32) data.size());
    std::copy(data.begin(), data.end(), f.begin() + 61);
    f.back() = C_endByte;
    return f;
}

// What one call of the handler gave. Both results start at 0xFF, so a success of 0 must have been
// written, and replyCommand stays 0 when there was no reply.
struct Answer
{
    unsigned char result = 0xFF;
    unsigned int replyLength = 0;
    juce::uint16 replyCommand = 0;
    unsigned char replyResult = 0xFF;
    Bytes reply;
};

// Records the callbacks the tests ask about and ignores the rest. The counters are atomic because
// loads over a connection may raise them from a thread of the service.
struct RecordingDevices : ZVarnelloDeviceServiceListener
{
    void ZDeviceHeartBeatReceived(juce::uint64, unsigned short) override {}
    void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override {}
    void ZDeviceInfoReceived(juce::uint64, ZDeviceID*, bool) override {}
    void ZDevicePresetRecalled(juce::uint64) override {}
    void ZDeviceNetlistRenewed(juce::uint64) override {}
    void ZConfigReLoadReceived() override { ++reloads; }
    void ZAndroidFirmwareLoadReceived() override { ++firmware; }
    void ZDeviceFlashActionReceived(bool on) override { flashes.push_back(on); }
    void ZDeviceUDPTestResultReceived(juce::uint64) override {}
    std::atomic<int> reloads{0}, firmware{0};
    std::vector<bool> flashes;
};

// Takes the number out of the parameter during the call and keeps no pointer to it. It reports no
// interest in a device unless a test sets interested.
struct RecordingDSP : ZVarnelloDSPServiceListener
{
    void ZDSPVarnelloDataUpdated(juce::uint64 id, ZDSPZorvanParameterID* parameter, int value) override
    {
        std::lock_guard<std::mutex> g(lock);
        values.emplace_back(id, parameter->ZgetDSPParamID(), value);
    }
    void ZDSPQueryInterestedInDevice(juce::uint64, bool& result) override { result = interested; }
    std::mutex lock;
    std::vector<std::tuple<juce::uint64, int, int>> values;
    bool interested = false;
};

class VarnelloDeviceRole : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.2"};
        // Maps the program's ports to ports of the test, so the service does not need the real
        // ones to be free.
        environment.ports = {{10001, C_rolePort}, {10002, 41202}, {10003, 41203}, {10006, 41206}};
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        ZVarnelloServiceTimes times;
        times.replyBudgetMs = 1500;
        service->ZsetTimes(times);
        // The setting is a global singleton, so the old folder is kept for TearDown. The files
        // received in a test then land in a temporary folder.
        savedFolder = ZSystemSetting::C_Singleton.dataFolder;
        ZSystemSetting::C_Singleton.dataFolder = folder.getFile().getFullPathName();
        ASSERT_TRUE(folder.getFile().isDirectory());

        setMac(system, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F});
        system.deviceName = "Console";
        ASSERT_NE(service, nullptr);
        EXPECT_TRUE(service->ZstartService(&system).isEmpty());
        service->deviceListeners.add(&devices);
        service->dspListeners.add(&dsp);
        static int next = 0;
        address = "127.0.0." + juce::String(60 + (next++ % 40));
        ASSERT_TRUE(service->ZstartDeviceRole(address, C_rolePort));
        // Points the program's own sender at the device role, so in a load both ends are the same
        // service.
        target.deviceIPAddressString = address;
        std::memcpy(target.deviceMacAddress, C_sender, 6);
    }

    void TearDown() override
    {
        // The listeners are members of the fixture, so they come off before anything is stopped
        // and hear nothing of the shutdown.
        service->deviceListeners.remove(&devices);
        service->dspListeners.remove(&dsp);
        service->ZstopDeviceRole();
        service->ZstopService();
        service->ZsetTimes({});
        ZNetworkEnvironment::ZsetTestEnvironment({});
        // A static pointer outlives the fixture. It is cleared so that no later test meets the
        // system device of this one.
        ZVarnelloMessage::C_systemDevice = nullptr;
        ZSystemSetting::C_Singleton.dataFolder = savedFolder;
    }

    // One frame through the handler as a connection of the given number would give it.
    Answer handle(const Bytes& frame, int connection = -1)
    {
        // The reply block starts with 16 bytes, fewer than the 26 of a CPU reply, so the handler
        // has to enlarge it.
        juce::MemoryBlock message(frame.data(), frame.size()), reply(16);
        // The handler is given the length as the frame states it, from the extended field when the
        // standard one holds the marker. A wrong length in a frame therefore reaches the handler
        // unchanged.
        const bool extended = ZreadU16(frame.data() + C_lengthOffset) == C_extendedMarker;
        const auto length = extended ? ZreadU32(frame.data() + C_extendedLengthOffset)
                                     : (juce::uint32) ZreadU16(frame.data() + C_lengthOffset);
        Answer a;
        a.replyLength = (unsigned int) reply.getSize();
        service->ZtcpMessageHandler(connection, message, length, reply, &a.replyLength, &a.result);
        // Below 26 bytes there is no command or result to read, and the fields keep the defaults
        // that the rows without a reply expect.
        if (a.replyLength >= 26)
        {
            const auto* r = static_cast<const unsigned char*>(reply.getData());
            a.reply.assign(r, r + a.replyLength);
            a.replyCommand = ZreadU16(r + 19);
            a.replyResult = r[C_resultOffset];
        }
        return a;
    }

    // A missing file and an empty one both give no bytes. A test that needs to tell them apart has
    // to ask for the file itself.
    Bytes stored(const juce::String& name) const
    {
        juce::MemoryBlock block;
        folder.getFile().getChildFile(name).loadFileAsData(block);
        const auto* b = static_cast<const unsigned char*>(block.getData());
        return Bytes(b, b + block.getSize());
    }

    ztest::TempFolder temp;
    // Gives the temporary folder a getFile(). It holds the address of temp, which is therefore
    // declared before it.
    struct
    {
        const ztest::TempFolder* t;
        juce::File getFile() const { return t->dir; }
    } folder{&temp};
    juce::String savedFolder, address;
    ZVarnelloDeviceID system;
    // The test's own service, as the family's descriptor makes it.
    std::unique_ptr<ZVarnelloService> owned = std::make_unique<ZVarnelloService>();
    // Taken from owned, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    ZVarnelloService* service = owned.get();
    RecordingDevices devices;
    RecordingDSP dsp;
    ZDeviceID target;
};
} // namespace

TEST_F(VarnelloDeviceRole, ProgramsOwnSenderLoadsIntoTheComputer)
{
    // The sizes leave a last segment that is not full: 2500 bytes in segments of 1024 are 1024,
    // 1024 and 452, and 1025 bytes leave a single one.
    const Bytes netlist = pattern(2500, 1), schematic = pattern(1500, 2), preset = pattern(700, 3),
                mini = pattern(1025, 4), firmware = pattern(2000, 5), file = pattern(9000, 6), panel = pattern(7000, 7);
    // The message type differs from load to load, so it comes in by value as a generic argument
    // and is set up here with the data command. The begin and end commands go to the sender as
    // numbers.
    auto load = [&](auto message, int begin, int data, int end, unsigned short segment, const Bytes& bytes)
    {
        message.ZinitializeMessage();
        message.ZloadCommand((juce::uint16) data, 0, 0);
        // The sender takes a pointer to writable data, so it works on a copy and the original
        // stays good for the comparison.
        Bytes copy = bytes;
        return service->ztcpSendCommandSequenceAndGetReply(&target, ZVARNELLO_SEQUENCE_LOAD, (juce::uint16) begin,
                                                           (juce::uint16) end, ZVARNELLO_LOAD_TYPE_DEFAULT, segment,
                                                           &message, copy.data(), (juce::uint32) copy.size(), false,
                                                           257);
    };
    ASSERT_TRUE(load(ZVarnelloCPUNetlistLoadMessage(), 20, 22, 24, 1024, netlist));
    ASSERT_TRUE(service->ZloadSchematicToDevice(&target, schematic.data(), (juce::uint32) schematic.size()));
    ASSERT_TRUE(load(ZVarnelloCPUPresetLoadMessage(), 44, 46, 48, 512, preset));
    // The data command 51 does not lie between begin 57 and end 59 as it does for the other types.
    ASSERT_TRUE(load(ZVarnelloCPUPanelMiniLoadMessage(), 57, 51, 59, 1024, mini));
    // The program's sender ends firmware with 37; the computer takes it as the end.
    ASSERT_TRUE(load(ZVarnelloCPUFirmwareLoadMessage(), 34, 36, 37, 512, firmware));
    ASSERT_TRUE(service->ZloadFileToDevice(&target, "/www/index.html", "d41d8cd98f00b204e9800998ecf8427e", file.data(),
                                           (juce::uint32) file.size()));
    ASSERT_TRUE(service->ZloadPCPanelConfigToDevice(&target, "Other.xml", panel.data(), (juce::uint32) panel.size()));
    ASSERT_TRUE(service->ZloadPCImageFileToDevice(&target, "logo.png", mini.data(), (juce::uint32) mini.size()));
    ASSERT_TRUE(
        service->ZloadAndroidFirmwareToDevice(&target, "fw.zip", firmware.data(), (juce::uint32) firmware.size()));

    // The received files stay in the data folder after the end command, so each can be compared
    // byte for byte.
    EXPECT_EQ(stored("TempNetlistReceiveBuffer"), netlist);
    EXPECT_EQ(stored("TempSchematicReceiveBuffer"), schematic);
    EXPECT_EQ(stored("TempPresetReceiveBuffer"), preset);
    EXPECT_EQ(stored("TempPanelMiniReceiveBuffer"), mini);
    EXPECT_EQ(stored("TempDigitalUpgradeReceiveBuffer"), firmware);
    EXPECT_EQ(stored("TempFileReceiveBuffer"), file);
    // The configuration keeps its fixed name whatever the frame says.
    EXPECT_EQ(stored("ControlPanelConfig.xml"), panel);
    EXPECT_FALSE(folder.getFile().getChildFile("Other.xml").exists());
    EXPECT_EQ(stored("logo.png"), mini);
    EXPECT_EQ(stored("TolmarControlFW.zip"), firmware);
    // One for the panel configuration and one for the image. The Android firmware has a callback
    // of its own, and the other loads raise neither counter.
    EXPECT_EQ(devices.reloads.load(), 2);
    EXPECT_EQ(devices.firmware.load(), 1);
    for (int type = 0; type < ZVARNELLO_BULK_TYPE_COUNT; ++type)
        EXPECT_FALSE(service->ZisBulkReceiving((ZVarnelloBulkLoadType) type));
}

TEST_F(VarnelloDeviceRole, BulkStateMachine)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // An old buffer is replaced by the new transfer.
    ASSERT_TRUE(folder.getFile().getChildFile("TempNetlistReceiveBuffer").replaceWithText("old contents"));
    const Bytes data = pattern(2500, 9);
    // Segments as the sender would cut them: 1024, 1024 and 452 bytes.
    const Bytes s0(data.begin(), data.begin() + 1024), s1(data.begin() + 1024, data.begin() + 2048),
        s2(data.begin() + 2048, data.end());
    struct Step
    {
        Bytes frame;
        unsigned char result;
        juce::uint16 replyCommand;
    };
    // The steps run in order and build on each other. A reply's command is the request's with the
    // top bit set: 22 is 0x16 and gives 0x8016. 0x86 answers data or an end without a begin, 0x85
    // a second begin, and 0x88 a segment that is empty or not the expected one. A refused segment
    // does not end the transfer: segment 2 is still taken after three refusals.
    const Step steps[] = {
        {cpuFrame(22, 0, s0), 0x86, 0x8016},   // data before begin
        {cpuFrame(24), 0x86, 0x8018},          // end before begin
        {cpuFrame(20), 0, 0x8014},             // begin
        {cpuFrame(20), 0x85, 0x8014},          // begin again
        {cpuFrame(22, 0, s0), 0, 0x8016},      //
        {cpuFrame(22, 1, s1), 0, 0x8016},      //
        {cpuFrame(22, 1, s1), 0x88, 0x8016},   // the repeated copy adds nothing
        {cpuFrame(22, 3, s2), 0x88, 0x8016},   // ahead of the expected segment
        {cpuFrame(22, 2, {}), 0x88, 0x8016},   // no data
        {cpuFrame(22, 2, s2), 0, 0x8016},      // still expected
        {cpuFrame(44), 0, 0x802C},             // a preset alongside
        {cpuFrame(24), 0, 0x8018},             //
        {cpuFrame(22, 3, s2), 0x86, 0x8016},   // after the end
        {cpuFrame(48), 0, 0x8030},             //
        {cpuFrame(34), 0, 0x8022},             // firmware ends with 38 as well as 37
        {cpuFrame(38), 0, 0x8026},             //
    };
    int index = 0;
    for (const auto& step : steps)
    {
        const auto a = handle(step.frame);
        // The result must be the same in the handler's output argument and in the reply frame.
        EXPECT_EQ(a.result, step.result) << "step " << index;
        EXPECT_EQ(a.replyResult, step.result) << "step " << index;
        EXPECT_EQ(a.replyCommand, step.replyCommand) << "step " << index;
        EXPECT_EQ(a.replyLength, 26u) << "step " << index;
        ++index;
    }
    // Equal to the source only if the refused copies wrote nothing and the old contents are gone.
    EXPECT_EQ(stored("TempNetlistReceiveBuffer"), data);
    // This transfer was begun and ended without data, and the netlist segments that ran beside it
    // did not get into its file.
    EXPECT_TRUE(stored("TempPresetReceiveBuffer").empty());
    EXPECT_TRUE(log.contains("ZVarnelloService->zhandleBulkDataLoadMessage: Invalid sequence with size:1024 Expecting "
                             "sequence:2 Got sequence:1"));

    // A folder in the way of the temp file: the begin fails and nothing is receiving.
    ASSERT_TRUE(folder.getFile().getChildFile("TempSchematicReceiveBuffer").createDirectory());
    // 0x87 says that the file could not be made ready. The type must not stay marked as receiving,
    // or each later begin would get 0x85.
    EXPECT_EQ(handle(cpuFrame(28)).result, 0x87);
    EXPECT_FALSE(service->ZisBulkReceiving(ZVARNELLO_BULK_SCHEMATIC));
    // Another connection's data does not join a transfer it did not begin.
    EXPECT_EQ(handle(cpuFrame(61), 5).result, 0);
    EXPECT_EQ(handle(cpuFrame(63, 0, s0), 6).result, 0x86);
    EXPECT_EQ(handle(cpuFrame(61), 6).result, 0x85);
    EXPECT_EQ(handle(cpuFrame(65), 5).result, 0);
}

TEST_F(VarnelloDeviceRole, DispatchRows)
{
    ztest::LogCapture log(ZLOG_ERROR);
    struct Row
    {
        Bytes frame;
        unsigned char result;
        unsigned int replyLength;
        juce::uint16 replyCommand;
    };
    // The data byte of command 13. It reaches the listener as true, which is the one flash
    // expected below.
    Bytes action{1};
    // Known commands answer with 26 bytes. An unknown command, in a standard or an extended frame,
    // gives 0x83 and an unknown payload type 0x82, both without a reply.
    const Row rows[] = {
        {cpuFrame(1, 0, {}, 7), 0, 26, 0x8001},
        {cpuFrame(54, 9), 0, 26, 0x8036},
        {cpuFrame(13, 0, action), 0, 26, 0x800D},
        {cpuFrame(99), 0x83, 0, 0},
        {frameOf(4, Bytes(6, 0)), 0x82, 0, 0},
        {panelFrame(0x8206, "x", Bytes(4, 1)), 0x83, 0, 0},
    };
    for (const auto& row : rows)
    {
        const auto a = handle(row.frame);
        EXPECT_EQ(a.result, row.result) << ZreadU16(row.frame.data() + 19);
        EXPECT_EQ(a.replyLength, row.replyLength) << ZreadU16(row.frame.data() + 19);
        EXPECT_EQ(a.replyCommand, row.replyCommand);
    }
    // The reply carries the request's preset number and sequence, the computer as source and the
    // sender as destination.
    const auto reset = handle(cpuFrame(54, 9, {}, 7));
    ASSERT_EQ(reset.reply.size(), 26u);
    // 7 and 9 differ, so a reply that swapped the preset number and the sequence would be noticed.
    EXPECT_EQ(ZreadU16(reset.reply.data() + 21), 7);
    EXPECT_EQ(ZreadU16(reset.reply.data() + 23), 9);
    EXPECT_EQ(ZreadU48(reset.reply.data() + C_sourceOffset), system.deviceID);
    EXPECT_EQ(ZreadU48(reset.reply.data() + C_destinationOffset), ZreadU48(C_sender));
    EXPECT_EQ(reset.reply[C_transportOffset], C_transportTCP);
    // 24 is the reply's length without its start and end bytes, the same span frameOf uses.
    EXPECT_EQ(reset.reply[C_checksumOffset], ZcalculateChecksum(reset.reply.data(), 24));
    EXPECT_EQ(devices.flashes, std::vector<bool>{true});
    // The log writes the command in hexadecimal: 99 is 0x63.
    EXPECT_TRUE(log.contains("ZVarnelloService->zhandleTCPCPUMessage: Unexpected CPU command received :0x  63"));
    EXPECT_TRUE(log.contains("ZVarnelloService->ZtcpMessageHandler: Unexpected Payload :4"));

    // A new name becomes the computer's.
    Bytes name(32, 0);
    // Copies the ten letters without a terminator; the zeros already in the field end the name.
    std::memcpy(name.data(), "Stage Left", 10);
    EXPECT_EQ(handle(cpuFrame(11, 0, name)).replyCommand, 0x800B);
    EXPECT_EQ(system.deviceName, "Stage Left");
    // A name that is not UTF-8 is refused and the old one kept.
    Bytes broken(32, 0);
    // 0xC3 opens a two-byte character, but a zero follows where a continuation byte has to be, so
    // the text is not valid UTF-8.
    broken[0] = 'A';
    broken[1] = 0xC3;
    EXPECT_EQ(handle(cpuFrame(11, 0, broken)).replyResult, 0x88);
    EXPECT_EQ(system.deviceName, "Stage Left");

    // DSP values: a single write is reported and its identifier echoed; a multi-write for a device
    // nobody wants is still acknowledged.
    ZDSPZorvanParameterID id;
    id.ZsetDSPParamID(42);
    // One write is an address of 14 bytes and a value of 4, which is why the value goes to offset
    // 14.
    Bytes write(18, 0);
    ZVarnelloDSPAddress::Zwrite(write.data(), id, true);
    ZwriteU32(write.data() + 14, (juce::uint32) -5);
    const auto single = handle(frameOf(C_payloadDSP, write));
    // 20 bytes of frame around the 14-byte address. The value is not sent back.
    ASSERT_EQ(single.replyLength, 34u);
    EXPECT_EQ(single.reply[C_payloadTypeOffset], C_payloadDSP);
    ZDSPZorvanParameterID echoed;
    ZVarnelloDSPAddress::Zread(single.reply.data() + C_payloadOffset, echoed);
    EXPECT_EQ(echoed.ZgetDSPParamID(), 42);
    // A count of two bytes, then three writes of 18 bytes: 56 in all.
    Bytes multi(2 + 3 * 18, 0);
    ZwriteU16(multi.data(), 3);
    for (int i = 0; i < 3; ++i)
        ZVarnelloDSPAddress::Zwrite(multi.data() + 2 + 18 * i, id, true);
    EXPECT_EQ(handle(frameOf(C_payloadDSPMultiWrite, multi)).replyLength, 34u);
    // Only the single write is in the list. The multi-write was acknowledged above but not passed
    // on, since interested is false.
    std::lock_guard<std::mutex> g(dsp.lock);
    ASSERT_EQ(dsp.values.size(), 1u);
    EXPECT_EQ(dsp.values[0], std::make_tuple(ZreadU48(C_sender), 42, -5));
}

TEST_F(VarnelloDeviceRole, PanelFilesStayPlainAndInsideTheDataFolder)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const Bytes data = pattern(300, 3);
    struct Case
    {
        juce::String name;
        unsigned char result;
    };
    // One plain name is taken. Refused are names with a path, the empty name, names of the
    // program's own files, names that begin with "temp" in either case, and hidden ones.
    const Case cases[] = {
        {"logo.png", 0},         {"../evil.png", 0x87},       {"a/b.png", 0x87},  {"..", 0x87},
        {"", 0x87},              {"Settings.xml", 0x87},      {"SystemDevice.xml", 0x87},
        {"TempNetlistReceiveBuffer", 0x87}, {"temp_x.png", 0x87}, {".hidden", 0x87},
    };
    for (const auto& c : cases)
    {
        const auto a = handle(panelFrame(0x8202, c.name, data));
        EXPECT_EQ(a.result, c.result) << c.name;
        // Panel replies use the request's command plus one, unlike the CPU replies with their top
        // bit. A refused file is answered as well.
        EXPECT_EQ(a.replyCommand, 0x8203) << c.name;
    }
    // A name that is not UTF-8 is refused too.
    auto broken = panelFrame(0x8202, "xy.png", data);
    // The name starts at offset 25, so this replaces the 'y'. The '.' after it cannot continue the
    // character that 0xC3 opens.
    broken[26] = 0xC3;
    EXPECT_EQ(handle(broken).result, 0x87);
    EXPECT_EQ(stored("logo.png"), data);
    // Just logo.png: no refused name left a file, a folder or a partly written copy behind.
    EXPECT_EQ(folder.getFile().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
    // The place beside the data folder where "../evil.png" would have gone.
    EXPECT_FALSE(folder.getFile().getSiblingFile("evil.png").exists());
    EXPECT_EQ(devices.reloads.load(), 1);

    // A data length beyond the frame is refused; nothing is read past it.
    EXPECT_EQ(handle(panelFrame(0x8200, "", data, 301)).result, 0x88);
    // The largest claim. Added to the data offset of 61 in 32 bits it would wrap round to 60 and
    // seem to fit, so a check of the length must not overflow.
    EXPECT_EQ(handle(panelFrame(0x8200, "", data, 0xFFFFFFFF)).result, 0x88);
    EXPECT_FALSE(folder.getFile().getChildFile("ControlPanelConfig.xml").exists());
    // A folder in the way of the file cannot be removed.
    ASSERT_TRUE(folder.getFile().getChildFile("TolmarControlFW.zip").createDirectory());
    // The old firmware is removed before the new one is written. When that fails the answer is
    // 0x89, and the listener is not told of a firmware.
    const auto blocked = handle(panelFrame(0x8204, "", data));
    EXPECT_EQ(blocked.result, 0x89);
    EXPECT_EQ(blocked.replyCommand, 0x8205);
    EXPECT_EQ(devices.firmware.load(), 0);
    EXPECT_TRUE(log.contains("ZVarnelloService::zhandleTCPPCConfigMessage: error removing old firmware File:"
                             "TolmarControlFW.zip"));
}

TEST_F(VarnelloDeviceRole, FramesOverAConnectionAndTransfersEndingWithIt)
{
    juce::StreamingSocket peer;
    ASSERT_TRUE(eventually([&] { return peer.connect(address, C_rolePort, 1000); }));
    // Collects bytes until count replies of 26 bytes are there, the peer closes or three seconds
    // have passed. It may return fewer, so the callers assert the size before they read at fixed
    // offsets.
    auto readReplies = [&](size_t count)
    {
        Bytes got;
        const auto until = juce::Time::getMillisecondCounter() + 3000;
        while (got.size() < count * 26 && juce::Time::getMillisecondCounter() < until)
        {
            unsigned char buffer[256];
            if (peer.waitUntilReady(true, 50) == 1)
            {
                const int n = peer.read(buffer, sizeof(buffer), false);
                if (n <= 0)
                    break;
                got.insert(got.end(), buffer, buffer + n);
            }
        }
        return got;
    };
    // Noise, two frames in one write, then one frame in pieces.
    Bytes merged{0x33, 0x05};
    for (auto command : {54, 1})
    {
        const auto f = cpuFrame((juce::uint16) command);
        merged.insert(merged.end(), f.begin(), f.end());
    }
    ASSERT_EQ(peer.write(merged.data(), (int) merged.size()), (int) merged.size());
    const auto two = readReplies(2);
    ASSERT_EQ(two.size(), 52u);
    // The replies come in the order of the requests, so the second one starts at byte 26.
    EXPECT_EQ(ZreadU16(two.data() + 19), 0x8036);
    EXPECT_EQ(ZreadU16(two.data() + 26 + 19), 0x8001);
    const auto begin = cpuFrame(20);
    // The begin frame of 26 bytes goes out as 7, 7, 7 and 5. The sleep between the writes lets
    // them arrive apart, so the receiver has to put the frame together.
    for (size_t at = 0; at < begin.size(); at += 7)
    {
        ASSERT_GT(peer.write(begin.data() + at, (int) juce::jmin((size_t) 7, begin.size() - at)), 0);
        juce::Thread::sleep(10);
    }
    const auto one = readReplies(1);
    ASSERT_EQ(one.size(), 26u);
    EXPECT_EQ(one[C_resultOffset], 0);
    EXPECT_TRUE(service->ZisBulkReceiving(ZVARNELLO_BULK_NETLIST));
    // The connection goes with its transfer unfinished: the type is free again.
    peer.close();
    ASSERT_TRUE(eventually(
        [&]
        {
            // Runs the network timers by hand on each try, so the wait does not hang on their
            // period.
            ZNetworkTimerManager::ZgetInstance()->ZtickNow();
            return !service->ZisBulkReceiving(ZVARNELLO_BULK_NETLIST);
        }));
    // With the type still held this begin would get 0x85.
    EXPECT_EQ(handle(cpuFrame(20)).result, 0);
}

// Two hosts connected to the device role send frames of a payload type it does not know: the
// line is kept, its first copy as it is, then counted once a second per peer address.
TEST_F(VarnelloDeviceRole, AGarbageFloodIsLoggedWithItsCountOnceASecondPerPeer)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const juce::StringArray senders{"127.0.0.3", "127.0.0.4"};
    Bytes burst;
    // 32 frames go out with one send, so the lines come far faster than one a second.
    for (int i = 0; i < 32; ++i)
    {
        const auto f = frameOf(9, Bytes(6, 0));
        burst.insert(burst.end(), f.begin(), f.end());
    }
    std::vector<int> sockets;
    for (const auto& from : senders)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{}, to{};
        // Each socket is bound to a loopback address of its own, because the lines are counted per
        // peer address. The local port stays zero, and the system picks one.
        local.sin_family = to.sin_family = AF_INET;
        inet_pton(AF_INET, from.toRawUTF8(), &local.sin_addr);
        inet_pton(AF_INET, address.toRawUTF8(), &to.sin_addr);
        to.sin_port = htons((uint16_t) C_rolePort);
        ASSERT_EQ(::bind(fd, (const sockaddr*) &local, sizeof(local)), 0);
        ASSERT_EQ(::connect(fd, (const sockaddr*) &to, sizeof(to)), 0);
        sockets.push_back(fd);
    }
    // Longer than a second, so that the flood spans at least one counting period.
    const auto end = juce::Time::getMillisecondCounter() + 1300;
    while (juce::Time::getMillisecondCounter() < end)
    {
        // MSG_NOSIGNAL turns a connection closed by the service into a failed assertion; without
        // it SIGPIPE would end the whole test program.
        for (const int fd : sockets)
            ASSERT_EQ(::send(fd, burst.data(), burst.size(), MSG_NOSIGNAL), (ssize_t) burst.size());
        juce::Thread::sleep(1);
    }
    // Leaves the service time to read what is still in the sockets before they are closed.
    juce::Thread::sleep(300);
    for (const int fd : sockets)
        ::close(fd);
    // Writes out the counts that are still held back; without it the last repeats would be missing
    // from the text checked next.
    ZLogger::ZflushRepeatedLines(); // as the shutdown does
    ztest::expectCountedOncePerSecond(log.text(), "ZVarnelloService->ZtcpMessageHandler: Unexpected Payload :9", senders,
                                      "Varnello TCP");
}
