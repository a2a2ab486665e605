#pragma once
// Tolmar text frames: ESC, a command word, a space, /target:value segments and CR. The three
// message classes differ only in how a segment's value travels: numeric text, NUL-terminated
// text, or byte-stuffed binary that never holds a CR.
#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>

enum ZorvanTolmarCommandID : int32_t
{
    TOLMAR_CMD_NONE = 0,
    TOLMAR_CMD_OK = 1,
    TOLMAR_CMD_ERROR = 2,
    TOLMAR_CMD_KEEPALIVE = 3,
    TOLMAR_CMD_DEVINFO = 4,
    TOLMAR_CMD_HEARTBEAT = 5,
    TOLMAR_CMD_PROJECTGROUP = 6,
    TOLMAR_CMD_GET = 7,
    TOLMAR_CMD_GETSTR = 8,
    TOLMAR_CMD_SET = 9,
    TOLMAR_CMD_SETSTR = 10,
    TOLMAR_CMD_SUBSCRIBE = 11,
    TOLMAR_CMD_UNSUBSCRIBE = 12,
    TOLMAR_CMD_UPDATE = 13,
    TOLMAR_CMD_UPDATESTR = 14,
    TOLMAR_CMD_UPLOAD = 15,
    TOLMAR_CMD_DOWNLOAD = 16,
    TOLMAR_CMD_GETFILEINFO = 17,
    TOLMAR_CMD_UPLOADFILE = 18,
    TOLMAR_CMD_DOWNLOADFILE = 19,
    TOLMAR_CMD_DELETEFILE = 20,
    TOLMAR_CMD_LOCK = 21,
    TOLMAR_CMD_UNLOCK = 22,
    TOLMAR_CMD_RUN = 23,
    TOLMAR_CMD_RESET = 24,
    TOLMAR_CMD_SETETHERNET = 25,
    TOLMAR_CMD_COUNT = 26
};

// Index into the system target table; only the entries the program names are listed.
enum ZorvanSystemTargetID : int32_t
{
    TOLMAR_INT_SRCMAC = 0,
    TOLMAR_INT_DESTMAC = 1,
    TOLMAR_INT_ERROR = 2,
    TOLMAR_INT_TCPTEST = 3,
    TOLMAR_INT_UDPTEST = 4,
    TOLMAR_INT_UDPTESTRESP = 5,
    TOLMAR_SYS_STATUS = 6,
    TOLMAR_SYS_IP = 7,
    TOLMAR_SYS_GATEWAY = 8,
    TOLMAR_SYS_SUBNET = 9,
    TOLMAR_SYS_DHCP = 10,
    TOLMAR_SYS_CTRLPORT = 11,
    TOLMAR_SYS_UPDATEPORT = 12,
    TOLMAR_SYS_MAC = 13,
    TOLMAR_SYS_VERSION = 14,
    TOLMAR_SYS_DANTE1_MAC = 16,
    TOLMAR_SYS_DANTE2_MAC = 21,
    TOLMAR_SYS_CLOCK = 26,
    TOLMAR_SYS_TIMEZONE = 27,
    TOLMAR_SYS_NTPENABLE = 28,
    TOLMAR_SYS_DNSIP = 29,
    TOLMAR_DEV_MODEL = 30,
    TOLMAR_DEV_NAME = 31,
    TOLMAR_DEV_PASSWORD = 35,
    TOLMAR_DEV_NETLIST_HASH = 37,
    TOLMAR_DEV_NETLIST_SIZE = 38,
    TOLMAR_DEV_NETLIST = 39,
    TOLMAR_DEV_SCHEMATIC_HASH = 40,
    TOLMAR_DEV_SCHEMATIC_SIZE = 41,
    TOLMAR_DEV_SCHEMATIC = 42,
    TOLMAR_DEV_PRESETINFO = 44,
    TOLMAR_DEV_3RDPARTYCONFIG = 45,
    TOLMAR_DEV_CURRENTVALUE = 46,
    TOLMAR_DEV_FIRMWARERUN = 49,
    TOLMAR_DEV_SAMPLINGRATE = 53,
    TOLMAR_DEV_POWERONPRESET = 54,
    TOLMAR_DEV_PROJECTID = 55,
    TOLMAR_DEV_GROUPID = 56,
    TOLMAR_DEV_PRESETDELETE = 58,
    TOLMAR_DEV_SERIALNUMBER = 59,
    TOLMAR_DEV_SLOTINFO = 66,
    TOLMAR_DEV_OPTION_INSTALLED = 71,
    TOLMAR_DEV_OPTION_ENABLED = 72,
    TOLMAR_DEV_CARDID_DANTE = 75,
    TOLMAR_DEV_CARDID_FIRST = 76, // slots 1 to 24
    TOLMAR_DEV_MAINBOARDVERSION = 100,
    TOLMAR_DEV_CARDVERSION_FIRST = 101, // slots 1 to 24
    TOLMAR_DEV_VRANGRECOVERY = 325,
    TOLMAR_DEV_3RDPARTYCTL = 326,
    TOLMAR_CPU_FILE_INFO = 654,
    TOLMAR_CPU_LOG_PREPARE = 731,
    TOLMAR_TARGET_COUNT = 732 // also "no system target"
};

class ZTolmarMessage
{
public:
    ZTolmarMessage();
    virtual ~ZTolmarMessage();
    ZTolmarMessage(const ZTolmarMessage&) = delete;
    ZTolmarMessage& operator=(const ZTolmarMessage&) = delete;

    static constexpr uint8_t C_startByte = 0x1B;
    static constexpr uint8_t C_stopByte = 0x0D;
    static constexpr uint32_t C_maxTargetLength = 200;
    static constexpr uint32_t C_maxFilePiece = 1048576;
    static constexpr int C_resetReuseCount = 3600;

    // ---- tables ----
    static const char* const C_protocolCommand[TOLMAR_CMD_COUNT];
    static const uint8_t C_protocolCommandMsgType[TOLMAR_CMD_COUNT]; // 0 numeric, 1 string, 2 binary
    static const std::array<uint8_t, TOLMAR_CMD_COUNT> C_protocolCommandSize;
    static constexpr uint8_t C_protocolCommandMaxSize = 12;
    static const char* const C_systemTarget[TOLMAR_TARGET_COUNT]; // entry 62 is empty
    static const std::array<uint8_t, TOLMAR_TARGET_COUNT> C_systemTargetSize;
    static const char* const C_systemBroadcastMacString; // "00-00-00-00-00-00"
    static constexpr int C_internalTargetPrefixLength = 1;
    // The target text as a string ("" for an ID outside the table).
    static juce::String ZgetSystemTargetString(int target);
    // A new message of the kind the command's frames use (numeric, string or binary).
    static std::unique_ptr<ZTolmarMessage> ZcreateMessageForCommand(ZorvanTolmarCommandID command);

    // ---- building (under the message's lock) ----
    // Starts the message anew: ESC word SP CR. False, message unchanged, when the class refuses the command.
    bool ZinitializeMessage(ZorvanTolmarCommandID command);
    // Appends /target:value; the new segment count, or 0 when there is no buffer, the class refuses
    // the command, or the target or value holds a byte the frame cannot carry.
    uint8_t ZaddSegment(ZorvanTolmarCommandID command, const uint8_t* target, uint32_t targetLength,
                        const uint8_t* value, uint32_t valueLength);
    // Texts as their UTF-8 bytes.
    uint8_t ZaddSegment(ZorvanTolmarCommandID command, const juce::String& target, const juce::String& value);
    uint8_t ZaddNumericSystemSegment(ZorvanTolmarCommandID command, ZorvanSystemTargetID target, int32_t value);
    // Cuts the message back to its head; the buffer is reused for 3600 resets, then renewed.
    void ZresetMessage(ZorvanTolmarCommandID command);

    // ---- reading (the frame stays the caller's) ----
    // The command of a complete frame (ESC ... CR), or 0.
    static ZorvanTolmarCommandID ZobtainValidateCommandID(const uint8_t* frame, uint32_t length);
    bool ZinterpretMessageBuffer(const uint8_t* frame, uint32_t length);
    // The next segment: target (at its "/", up to the colon) and value (null with length 0 when empty).
    bool ZinterpretNextSegment(const uint8_t*& target, uint32_t& targetLength, const uint8_t*& value,
                               uint32_t& valueLength);
    // The system target ID of a text (cut at a NUL), or 732; the first form gives its 64-bit hash.
    static ZorvanSystemTargetID ZdetermineTargetID(const uint8_t* text, uint32_t length, juce::int64& hash);
    static ZorvanSystemTargetID ZdetermineTargetID(const uint8_t* text, uint32_t length);
    // h = h * 101 + byte, modulo 2^64.
    static juce::uint64 ZtargetHash(const uint8_t* text, size_t length);
    static juce::uint64 ZtargetHash(const juce::String& text);
    // Splits name[start end total]; true when start < end <= total and end - start <= 1 MiB.
    static bool ZinterpretFileTargetInfo(const uint8_t* target, uint32_t length, uint32_t& nameLength,
                                         juce::Array<uint32_t>& numbers);

    // ---- byte stuffing of binary values ----
    static constexpr size_t ZmaxEncodedSize(size_t length) { return length + length / 254 + 1; }
    // Writes the encoding of data to out (room for ZmaxEncodedSize); the encoded length.
    static size_t ZencodeBinary(const uint8_t* data, size_t length, uint8_t* out);
    // Decodes into out (room for length bytes, of which those past outLength may be overwritten;
    // out may be encoded itself, as no byte is written before it is read); false when a group runs
    // past the end (the bytes before it are kept in outLength).
    static bool ZdecodeBinary(const uint8_t* encoded, size_t length, uint8_t* out, size_t& outLength);

    // ---- state ----
    const uint8_t* ZgetMessageBuffer() const { return messageBuffer.get(); }
    uint32_t ZgetMessageLength() const { return messageLength; }
    uint32_t ZgetMessageCapacity() const { return messageCapacity; }
    ZorvanTolmarCommandID ZgetCommandID() const { return commandID; }
    int32_t ZgetResetCountdown() const { return resetCountdown; }
    // The frame text without ESC and CR, each byte one character up to a NUL ("" below 3 bytes).
    juce::String ZgetFrameText() const;

    virtual bool ZvalidateMessageCommandType(ZorvanTolmarCommandID command) = 0;

    juce::CriticalSection messageLock;
    int32_t pendingFlag = 0;

protected:
    virtual bool zreadData(const uint8_t*& value, uint32_t& length) = 0;
    // Appends one value and its terminator; false when the value cannot travel in this kind.
    virtual bool zwriteData(const uint8_t* data, uint32_t length) = 0;
    // Room for extra more bytes after the current content.
    // The value runs from the read position to the terminator (none: no value, reading ends).
    bool ztakeValueUpTo(const uint8_t* terminator, const uint8_t*& value, uint32_t& length);
    void zensureCapacity(size_t extra);
    void zappend(const uint8_t* data, size_t length);
    void zappendByte(uint8_t byte);
    bool zvalidateCommand(ZorvanTolmarCommandID command, const char* className, bool accepted);
    static bool zholdsAny(const uint8_t* data, uint32_t length, const char* bytes, int count);

    juce::HeapBlock<uint8_t> messageBuffer;
    uint32_t messageLength = 0;
    uint32_t messageCapacity = 0;
    const uint8_t* parseBuffer = nullptr;
    bool parseWritable = false; // the frame being read may be changed by its reader
    uint32_t parsePosition = 0;
    uint32_t parseSize = 0;
    uint8_t segmentCount = 0;
    ZorvanTolmarCommandID commandID = TOLMAR_CMD_NONE;
    int32_t resetCountdown = -1;
};

class ZTolmarNumericMessage : public ZTolmarMessage
{
public:
    bool ZvalidateMessageCommandType(ZorvanTolmarCommandID command) override;

protected:
    bool zreadData(const uint8_t*& value, uint32_t& length) override;
    bool zwriteData(const uint8_t* data, uint32_t length) override;
};

class ZTolmarStringMessage : public ZTolmarMessage
{
public:
    bool ZvalidateMessageCommandType(ZorvanTolmarCommandID command) override;

protected:
    bool zreadData(const uint8_t*& value, uint32_t& length) override;
    bool zwriteData(const uint8_t* data, uint32_t length) override;
};

class ZTolmarBinaryMessage : public ZTolmarMessage
{
public:
    bool ZvalidateMessageCommandType(ZorvanTolmarCommandID command) override;
    // As ZinterpretMessageBuffer, for a frame the reader may change: each value is decoded where it
    // lies in the frame, with no copy (the frame's bytes after a decoded value are left undefined).
    bool ZinterpretWritableBuffer(uint8_t* frame, uint32_t length);

protected:
    bool zreadData(const uint8_t*& value, uint32_t& length) override;
    bool zwriteData(const uint8_t* data, uint32_t length) override;

private:
    juce::MemoryBlock decodedBlock;
};
