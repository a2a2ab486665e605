#pragma once
// CPU messages: payload type 1, a 6-byte header (command, preset number, payload sequence, each a
// big-endian 16-bit word) at frame offset 19, followed by the command's own fields.
#include "network/varnello/ZVarnelloMessage.h"

enum ZVarnelloCPUCommand : juce::uint16
{
    ZVARNELLO_CPU_REMOTE_RESET = 1,
    ZVARNELLO_CPU_SET_PASSWORD = 3,
    ZVARNELLO_CPU_SET_DEVICE_NAME = 11,
    ZVARNELLO_CPU_SET_NETWORK = 12,
    ZVARNELLO_CPU_FLASH_PANEL = 13,
    ZVARNELLO_CPU_DEVICE_INFO_REQUEST = 14,
    ZVARNELLO_CPU_PRESET_INFO_REQUEST = 15,
    ZVARNELLO_CPU_PRESET_ENABLE_MASK = 16,
    ZVARNELLO_CPU_NETLIST_INFO_REQUEST = 17,
    ZVARNELLO_CPU_NETLIST_INFO_LOAD = 18,
    ZVARNELLO_CPU_NETLIST_READ_BEGIN = 19,
    ZVARNELLO_CPU_NETLIST_LOAD_BEGIN = 20,
    ZVARNELLO_CPU_NETLIST_READ_DATA = 21,
    ZVARNELLO_CPU_NETLIST_LOAD_DATA = 22,
    ZVARNELLO_CPU_NETLIST_READ_END = 23,
    ZVARNELLO_CPU_NETLIST_LOAD_END = 24,
    ZVARNELLO_CPU_SCHEMATIC_INFO_REQUEST = 25,
    ZVARNELLO_CPU_SCHEMATIC_INFO_LOAD = 26,
    ZVARNELLO_CPU_SCHEMATIC_READ_BEGIN = 27,
    ZVARNELLO_CPU_SCHEMATIC_LOAD_BEGIN = 28,
    ZVARNELLO_CPU_SCHEMATIC_READ_DATA = 29,
    ZVARNELLO_CPU_SCHEMATIC_LOAD_DATA = 30,
    ZVARNELLO_CPU_SCHEMATIC_READ_END = 31,
    ZVARNELLO_CPU_SCHEMATIC_LOAD_END = 32,
    ZVARNELLO_CPU_FIRMWARE_READ_BEGIN = 33,
    ZVARNELLO_CPU_FIRMWARE_LOAD_BEGIN = 34,
    ZVARNELLO_CPU_FIRMWARE_READ_DATA = 35,
    ZVARNELLO_CPU_FIRMWARE_LOAD_DATA = 36,
    ZVARNELLO_CPU_FIRMWARE_END = 37, // ends both firmware transfers
    ZVARNELLO_CPU_DEVICE_COMMAND_38 = 38,
    ZVARNELLO_CPU_NETLIST_RUN = 39,
    ZVARNELLO_CPU_FIRMWARE_UPGRADE_RUN = 41,
    ZVARNELLO_CPU_MUTE = 42,
    ZVARNELLO_CPU_PRESET_READ_BEGIN = 43,
    ZVARNELLO_CPU_PRESET_LOAD_BEGIN = 44,
    ZVARNELLO_CPU_PRESET_READ_DATA = 45,
    ZVARNELLO_CPU_PRESET_LOAD_DATA = 46,
    ZVARNELLO_CPU_PRESET_READ_END = 47,
    ZVARNELLO_CPU_PRESET_LOAD_END = 48,
    ZVARNELLO_CPU_PRESET_RECALL = 49,
    ZVARNELLO_CPU_DEVICE_COMMAND_50 = 50,
    ZVARNELLO_CPU_MINI_PANEL_LOAD_DATA = 51,
    ZVARNELLO_CPU_MINI_PANEL_READ_DATA = 52,
    ZVARNELLO_CPU_TCP_TEST = 54,
    ZVARNELLO_CPU_UDP_TEST = 55,
    ZVARNELLO_CPU_MINI_PANEL_LOAD_BEGIN = 57,
    ZVARNELLO_CPU_MINI_PANEL_READ_BEGIN = 58,
    ZVARNELLO_CPU_MINI_PANEL_LOAD_END = 59,
    ZVARNELLO_CPU_MINI_PANEL_READ_END = 60,
    ZVARNELLO_CPU_FILE_LOAD_BEGIN = 61,
    ZVARNELLO_CPU_FILE_LOAD_DATA = 63,
    ZVARNELLO_CPU_FILE_LOAD_END = 65,
    ZVARNELLO_CPU_FILE_INFO_READ = 67,
    ZVARNELLO_CPU_SET_CLOCK = 69,
    ZVARNELLO_CPU_READ_CLOCK = 70,
    ZVARNELLO_CPU_SITE_CONFIG_RELOAD = 71,
    ZVARNELLO_CPU_SITE_CONFIG_CLEAR = 72,
    ZVARNELLO_CPU_CLEAR_USER_DATA = 73,
    ZVARNELLO_CPU_SET_DNS = 76,
    ZVARNELLO_CPU_SET_TIME_ZONE = 77,
    ZVARNELLO_CPU_MOLENO_INFO_REQUEST = 79,
    ZVARNELLO_CPU_INITIALISE_AFTER_LOAD = 80,
    ZVARNELLO_CPU_3RD_PARTY_LOAD_BEGIN = 81,
    ZVARNELLO_CPU_3RD_PARTY_READ_BEGIN = 82,
    ZVARNELLO_CPU_3RD_PARTY_LOAD_DATA = 83,
    ZVARNELLO_CPU_3RD_PARTY_READ_DATA = 84,
    ZVARNELLO_CPU_3RD_PARTY_LOAD_END = 85,
    ZVARNELLO_CPU_3RD_PARTY_READ_END = 86,
    ZVARNELLO_CPU_HEARTBEAT = 0x8000,
    ZVARNELLO_CPU_REMOTE_RESET_REPLY = 0x8001,
    ZVARNELLO_CPU_PRESET_RECALLED = 0x8002,
    ZVARNELLO_CPU_DEVICE_INFO = 0x800E,
    ZVARNELLO_CPU_PRESET_INFO = 0x800F,
    ZVARNELLO_CPU_DEVICE_COMMAND_50_REPLY = 0x8032,
    ZVARNELLO_CPU_NETLIST_RENEWED = 0x8035,
    ZVARNELLO_CPU_UDP_TEST_REPLY = 0x8037,
    ZVARNELLO_CPU_PANEL_CONFIG_LOAD = 0x8200,
    ZVARNELLO_CPU_PANEL_IMAGE_LOAD = 0x8202,
    ZVARNELLO_CPU_ANDROID_FIRMWARE_LOAD = 0x8204,
    ZVARNELLO_CPU_NO_COMMAND = 0xFFFF
};

// The command a device answers a request with: bit 15 set, or the command plus 1 for the
// extended panel data commands, which already have it.
juce::uint16 ZvarnelloReplyCommand(juce::uint16 command);

// The 6-byte CPU header; every CPU payload derives from it and lays its fields out behind it.
class ZVarnelloCPUPayload : public ZVarnelloPayload
{
public:
    static constexpr unsigned short C_headerLength = 6;

    // blockLength: the fixed bytes behind the header.
    explicit ZVarnelloCPUPayload(unsigned short blockLength = 0) : block(blockLength) {}

    unsigned short ZcalculateMessageLength() override { return (unsigned short) (C_headerLength + block); }
    unsigned short ZcalculateMaxMessageLength() override { return (unsigned short) (C_headerLength + block); }
    unsigned int ZcalculateExtendedMessageLength() override { return C_headerLength; }

    juce::uint16 ZgetCommand() const { return zreadU16(0); }
    juce::uint16 ZgetPresetNumber() const { return zreadU16(2); }
    juce::uint16 ZgetPayloadSequence() const { return zreadU16(4); }
    void ZsetCommand(juce::uint16 command) { zwriteU16(0, command); }
    void ZsetPresetNumber(juce::uint16 preset) { zwriteU16(2, preset); }
    void ZsetPayloadSequence(juce::uint16 sequence) { zwriteU16(4, sequence); }

protected:
    unsigned short zfixedLength() const override { return (unsigned short) (C_headerLength + block); }
    // Offsets of the fields behind the header (data offsets).
    unsigned int zdata(unsigned int offset) const { return C_headerLength + offset; }

    unsigned short block;
};

class ZVarnelloCPUMessage : public ZVarnelloMessage
{
public:
    explicit ZVarnelloCPUMessage(std::unique_ptr<ZVarnelloPayload> payload = std::make_unique<ZVarnelloCPUPayload>());

    using ZVarnelloMessage::ZinitializeMessage;
    void ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize) override;

    // Writes the three header words; logged and nothing written without a CPU payload.
    void ZloadCommand(juce::uint16 command, juce::uint16 presetNumber = 0, juce::uint16 payloadSequence = 0);
    // The command and preset number of the header (0xFFFF and 0 without a CPU payload).
    juce::uint16 ZreadCommand(juce::uint16* presetNumber = nullptr);
    void ZloadPayloadNubmer(juce::uint16 payloadSequence);

    ZVarnelloCPUPayload* ZgetCPUPayload() const { return dynamic_cast<ZVarnelloCPUPayload*>(payload.get()); }

    static juce::uint16 ZgetCPUCommand(const void* frame, unsigned int n);
    static juce::uint16 ZgetCPUPresetNumber(const void* frame, unsigned int n);
    static juce::uint16 ZgetCPUPayloadSequence(const void* frame, unsigned int n);
};

// A CPU message whose payload object is of the given class.
template <typename Payload>
class ZVarnelloCPUMessageWith : public ZVarnelloCPUMessage
{
public:
    template <typename... Args>
    explicit ZVarnelloCPUMessageWith(Args&&... args)
        : ZVarnelloCPUMessage(std::make_unique<Payload>(std::forward<Args>(args)...))
    {
    }
    Payload* ZgetTypedPayload() const { return static_cast<Payload*>(payload.get()); }
};

// A payload of one fixed-width text field behind the header.
class ZVarnelloCPUTextPayload : public ZVarnelloCPUPayload
{
public:
    explicit ZVarnelloCPUTextPayload(unsigned short width) : ZVarnelloCPUPayload(width) {}
    juce::String ZgetText() const { return zreadText(zdata(0), block); }
    void ZsetText(const juce::String& text) { zwriteText(zdata(0), block, text); }
};

// Header only: every header-only request, and the reply buffer of requests answered by a header.
class ZVarnelloCPUCommandMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUPayload>
{
};

// Header plus one action byte (the argument of commands 13, 42 and 80).
class ZVarnelloCPUActionPayload : public ZVarnelloCPUPayload
{
public:
    ZVarnelloCPUActionPayload() : ZVarnelloCPUPayload(1) {}
    void ZsetAction(juce::uint8 action) { zwriteU8(zdata(0), action); }
};

class ZVarnelloCPUActionMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUActionPayload>
{
};
