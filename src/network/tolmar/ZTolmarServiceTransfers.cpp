// The Tolmar service's transfers (images, files in pieces, reads of device state) and its
// parameter access (DSP writes, control-logic reads, command texts, subscriptions).
#include "network/tolmar/ZTolmarService.h"

#include "core/ZLogger.h"
#include "ids/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarServiceText.h"
#include "texts/ZLabelText.h"

#include <cstring>

using namespace ZTolmarServiceText;

namespace
{
enum : int
{
    labelReadingCurrentValue = 256,
    labelLoadingNetlist = 257,
    labelReadingNetlist = 258,
    labelLoadingSchematic = 259,
    labelLoadingFile = 281,
    labelReadingFile = 282,
    labelReading3rdPartyConfig = 488,
    labelLoading3rdPartyConfig = 489,
    labelLoadingCardConfig = 832
};

juce::String pieceTarget(const juce::String& path, juce::uint32 start, juce::uint32 end, juce::uint32 total)
{
    return path + "[" + juce::String(start) + " " + juce::String(end) + " " + juce::String(total) + "]";
}

juce::uint32 readBigEndian(const juce::uint8* p, int bytes)
{
    juce::uint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

bool isOk(const juce::MemoryBlock& reply, int n)
{
    return n > 0 && reply.getSize() > 0 &&
           ZTolmarMessage::ZobtainValidateCommandID((const juce::uint8*) reply.getData(), (juce::uint32) n) ==
               TOLMAR_CMD_OK;
}
// The first segment's value of a control reply read as `Message`, when its target has this
// hash; false for an unreadable reply or another target.
template <typename Message>
bool zreadControlReply(const juce::MemoryBlock& reply, juce::uint32 replyLength, juce::int64 targetHash, bool& hasValue,
                       juce::String& text)
{
    Message reader;
    if (!reader.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), replyLength))
        return false;
    ZSegmentReader segments(reader);
    if (!segments.next() || segments.targetLength == 0)
        return false;
    juce::int64 hash = 0;
    ZTolmarMessage::ZdetermineTargetID(segments.target, segments.targetLength, hash);
    if (hash != targetHash)
        return false;
    hasValue = segments.hasValue();
    text = segments.text();
    return true;
}
} // namespace

void ZTolmarService::zreportProgress(juce::uint64 id, bool started, bool finished, int label, double progress)
{
    ZreportDeviceLocalProgress(id, started, finished, ZLabelText::ZgetLabelText(label), progress);
}

void ZTolmarService::ZreportDeviceLocalProgress(juce::uint64 id, bool started, bool finished, const juce::String& text,
                                                double progress)
{
    auto* service = ZgetInstance();
    if (service == nullptr)
        return;
    service->deviceServiceListeners.callNewestFirst(
        [&](ZTolmarDeviceServiceListener& l) { l.ZDeviceLocalProgressUpdate(id, started, finished, text, progress); });
}

// ---- image loads ----

bool ZTolmarService::zloadImage(ZDeviceID* device, ZorvanSystemTargetID target, int label, const juce::uint8* data,
                                juce::uint32 length)
{
    const juce::uint64 id = device != nullptr ? device->deviceID : 0;
    zreportProgress(id, true, false, label, 0.0);
    if (!ZsendTCPBinaryCommand(device, TOLMAR_CMD_UPLOAD, ZTolmarMessage::ZgetSystemTargetString(target), data,
                               (juce::int32) length))
        return false;
    zreportProgress(id, false, true, label, 1.0);
    return true;
}

bool ZTolmarService::ZloadDeviceNetlist(ZDeviceID* device, const juce::uint8* data, juce::uint32 length)
{
    return zloadImage(device, TOLMAR_DEV_NETLIST, labelLoadingNetlist, data, length);
}

bool ZTolmarService::ZloadDeviceSchematic(ZDeviceID* device, const juce::uint8* data, juce::uint32 length)
{
    return zloadImage(device, TOLMAR_DEV_SCHEMATIC, labelLoadingSchematic, data, length);
}

bool ZTolmarService::ZloadDevice3rdPartyConfig(ZDeviceID* device, const juce::uint8* data, juce::uint32 length)
{
    return zloadImage(device, TOLMAR_DEV_3RDPARTYCONFIG, labelLoading3rdPartyConfig, data, length);
}

bool ZTolmarService::ZloadDeviceCardConfigInfo(ZDeviceID* device, const juce::uint8* data, juce::uint32 length)
{
    return zloadImage(device, TOLMAR_DEV_SLOTINFO, labelLoadingCardConfig, data, length);
}

// ---- files ----

bool ZTolmarService::ZloadDeviceFile(ZDeviceID* device, const juce::String& path, const juce::uint8* data,
                                     juce::uint32 length)
{
    DeviceAddress address;
    if (!zaddress(device, address) || (data == nullptr && length > 0))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZloadDeviceFile: Null device to send to! Operation aborted!");
        return false;
    }
    ZTolmarBinaryMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_UPLOADFILE);
    juce::MemoryBlock reply(1024);
    zreportProgress(address.id, true, false, labelLoadingFile, 0.0);
    const juce::uint32 pieces = (juce::uint32)(((juce::uint64) length + C_filePiece - 1) / C_filePiece);
    for (juce::uint32 k = 0; k < pieces; ++k)
    {
        const juce::uint32 start = k * C_filePiece;
        const juce::uint32 end = (juce::uint32) juce::jmin((juce::uint64) start + C_filePiece, (juce::uint64) length);
        const juce::String target = pieceTarget(path, start, end, length);
        message.ZresetMessage(TOLMAR_CMD_UPLOADFILE);
        juce::uint32 replyLength = 0;
        if (message.ZaddSegment(TOLMAR_CMD_UPLOADFILE, (const juce::uint8*) target.toRawUTF8(),
                                (juce::uint32) target.getNumBytesAsUTF8(), data + start, end - start) == 0 ||
            !ztcpSendControlCommandAndGetReply(device, &message, reply, replyLength))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZloadDeviceFile: Error sending message");
            return false;
        }
        zreportProgress(address.id, false, false, labelLoadingFile, (double) (k + 1) / (double) pieces);
    }
    zreportProgress(address.id, false, true, labelLoadingFile, 1.0);
    return true;
}

bool ZTolmarService::ZreadDeviceFile(ZDeviceID* device, const juce::String& path, juce::uint8* data,
                                     juce::uint32 length)
{
    DeviceAddress address;
    if (!zaddress(device, address) || (data == nullptr && length > 0))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZreadDeviceFile: Null device to send to! Operation aborted!");
        return false;
    }
    ZTolmarBinaryMessage request;
    ZTolmarBinaryMessage reader;
    request.ZinitializeMessage(TOLMAR_CMD_DOWNLOADFILE);
    juce::MemoryBlock reply(C_filePiece);
    zreportProgress(address.id, true, false, labelReadingFile, 0.0);
    const juce::uint32 pieces = (juce::uint32)(((juce::uint64) length + C_filePiece - 1) / C_filePiece);
    for (juce::uint32 k = 0; k < pieces; ++k)
    {
        const juce::uint32 start = k * C_filePiece;
        const juce::uint32 end = (juce::uint32) juce::jmin((juce::uint64) start + C_filePiece, (juce::uint64) length);
        const juce::String target = pieceTarget(path, start, end, length);
        request.ZresetMessage(TOLMAR_CMD_DOWNLOADFILE);
        request.ZaddSegment(TOLMAR_CMD_DOWNLOADFILE, (const juce::uint8*) target.toRawUTF8(),
                            (juce::uint32) target.getNumBytesAsUTF8(), nullptr, 0);
        const auto client = zcontrolClient();
        juce::uint32 replyLength = 0;
        const int n = client != nullptr
                          ? client->ZsendMessageAndGetReply(address.id, address.ip, address.controlPort,
                                                            request.ZgetMessageBuffer(), request.ZgetMessageLength(),
                                                            reply, replyLength)
                          : -1;
        if (!isOk(reply, n))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceFile: Error writing TCP message to remote. Checking "
                                      "whether need to retry...");
            return false;
        }
        // A piece is written only when the reply carries exactly its bytes; anything else fails the read.
        const juce::uint8* target8 = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        // The piece is decoded inside the reply, which is read once: no second buffer of its size.
        if (!reader.ZinterpretWritableBuffer((juce::uint8*) reply.getData(), (juce::uint32) n) ||
            !reader.ZinterpretNextSegment(target8, targetLength, value, valueLength) || value == nullptr ||
            valueLength != end - start)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceFile: Error reading back firmware data");
            return false;
        }
        std::memcpy(data + start, value, valueLength);
        zreportProgress(address.id, false, false, labelReadingFile, (double) (k + 1) / (double) pieces);
    }
    zreportProgress(address.id, false, true, labelReadingFile, 1.0);
    return true;
}

bool ZTolmarService::ZdeleteDeviceFile(ZDeviceID* device, const juce::String& path)
{
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!zsendStringRequest(device, TOLMAR_CMD_DELETEFILE, {path}, {"0"}, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZdeleteDeviceFile: Error sending file delete message");
        return false;
    }
    return true;
}

bool ZTolmarService::ZreadDeviceFileInfo(ZDeviceID* device, const juce::String& path, juce::uint32& size,
                                         juce::String& hash)
{
    size = 0;
    hash = {};
    DeviceAddress address;
    if (!zaddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZreadDeviceFileInfo: Null device to send to! Operation aborted!");
        return false;
    }
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!zsendStringRequest(device, TOLMAR_CMD_GETFILEINFO, {path}, {"0"}, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceFileInfo: Error writing TCP message to remote. Checking "
                                  "whether need to retry...");
        return false;
    }
    ZTolmarStringMessage reader;
    if (!reader.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), replyLength))
        return false;
    const juce::String info = ZTolmarMessage::ZgetSystemTargetString(TOLMAR_CPU_FILE_INFO);
    bool sizeSeen = false, hashSeen = false;
    ZSegmentReader segments(reader);
    while (segments.next())
    {
        if (segments.targetLength == 0 || !segments.hasValue())
            continue;
        const juce::String target = segments.targetText();
        if (target == info + "/size")
        {
            size = (juce::uint32) ZdecimalOf(segments.value, segments.valueLength);
            sizeSeen = true;
        }
        else if (target == info + "/hash")
        {
            hash = segments.text();
            hashSeen = true;
        }
    }
    return sizeSeen && hashSeen;
}

// ---- reads of device state ----

bool ZTolmarService::ZreadDeviceConfigInfo(ZDeviceID* device, juce::String& projectID, juce::String& netlistHash,
                                           juce::uint32& netlistSize, juce::String& schematicHash,
                                           juce::uint32& schematicSize)
{
    projectID = netlistHash = schematicHash = {};
    netlistSize = schematicSize = 0;
    DeviceAddress address;
    if (!zaddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZreadDeviceConfigInfo: Null device to send to! Operation aborted!");
        return false;
    }
    const juce::StringArray targets{ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_PROJECTID),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_NETLIST_HASH),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_NETLIST_SIZE),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_SCHEMATIC_HASH),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_SCHEMATIC_SIZE)};
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!zsendStringRequest(device, TOLMAR_CMD_GETSTR, targets, {"0", "0", "0", "0", "0"}, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceConfigInfo: Error writing TCP message to remote. "
                                  "Checking whether need to retry...");
        return false;
    }
    ZTolmarStringMessage reader;
    if (!reader.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), replyLength))
        return true;
    ZSegmentReader segments(reader);
    while (segments.next())
    {
        switch (segments.id)
        {
        case TOLMAR_DEV_PROJECTID:
            projectID = segments.text();
            break;
        case TOLMAR_DEV_NETLIST_HASH:
            netlistHash = segments.text();
            break;
        case TOLMAR_DEV_SCHEMATIC_HASH:
            schematicHash = segments.text();
            break;
        case TOLMAR_DEV_NETLIST_SIZE:
            netlistSize = (juce::uint32) ZdecimalOf(segments.value, segments.valueLength);
            break;
        case TOLMAR_DEV_SCHEMATIC_SIZE:
            schematicSize = (juce::uint32) ZdecimalOf(segments.value, segments.valueLength);
            break;
        default:
            break;
        }
    }
    return true;
}

bool ZTolmarService::zdownloadSingle(ZDeviceID* device, ZorvanSystemTargetID target, const char* operation,
                                     juce::MemoryBlock& reply, ZTolmarBinaryMessage& reader, juce::uint32 capacity)
{
    DeviceAddress address;
    if (!zaddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::" + juce::String(operation) + ": Null device to send to! Operation aborted!");
        return false;
    }
    ZTolmarBinaryMessage request;
    request.ZinitializeMessage(TOLMAR_CMD_DOWNLOAD);
    request.ZaddSegment(TOLMAR_CMD_DOWNLOAD, (const juce::uint8*) ZTolmarMessage::C_systemTarget[target],
                        ZTolmarMessage::C_systemTargetSize[(size_t) target], nullptr, 0);
    if (capacity > reply.getSize())
        reply.setSize(capacity, false);
    const auto client = zcontrolClient();
    juce::uint32 replyLength = 0;
    const int n = client != nullptr ? client->ZsendMessageAndGetReply(address.id, address.ip, address.controlPort,
                                                                      request.ZgetMessageBuffer(),
                                                                      request.ZgetMessageLength(), reply, replyLength)
                                    : -1;
    if (!isOk(reply, n))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->" + juce::String(operation) +
                                      ": Error writing TCP message to remote. Checking whether need to retry...");
        return false;
    }
    reader.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), (juce::uint32) n);
    return true;
}

namespace
{
// The first segment of a read reply when it names the expected target and holds a value.
bool firstValue(ZTolmarBinaryMessage& reader, ZorvanSystemTargetID expected, const juce::uint8*& value,
                juce::uint32& valueLength)
{
    const juce::uint8* target = nullptr;
    juce::uint32 targetLength = 0;
    return reader.ZinterpretNextSegment(target, targetLength, value, valueLength) && value != nullptr &&
           ZTolmarMessage::ZdetermineTargetID(target, targetLength) == expected;
}
} // namespace

bool ZTolmarService::ZreadDeviceNetlist(ZDeviceID* device, juce::uint8* data, juce::uint32 capacity)
{
    const juce::uint64 id = device != nullptr ? device->deviceID : 0;
    if (dynamic_cast<ZTolmarDeviceID*>(device) != nullptr)
        zreportProgress(id, true, false, labelReadingNetlist, 0.0);
    juce::MemoryBlock reply(1024);
    ZTolmarBinaryMessage reader;
    if (!zdownloadSingle(device, TOLMAR_DEV_NETLIST, "ZreadDeviceNetlist", reply, reader, capacity))
        return false;
    const juce::uint8* value = nullptr;
    juce::uint32 length = 0;
    if (!firstValue(reader, TOLMAR_DEV_NETLIST, value, length) || length > capacity || data == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceNetlist: Error reading back Netlist data");
        return false;
    }
    std::memcpy(data, value, length);
    zreportProgress(id, false, true, labelReadingNetlist, 1.0);
    return true;
}

bool ZTolmarService::ZreadDevice3rdPartyConfig(ZDeviceID* device, juce::uint8* data, juce::uint32 capacity)
{
    const juce::uint64 id = device != nullptr ? device->deviceID : 0;
    if (dynamic_cast<ZTolmarDeviceID*>(device) != nullptr)
        zreportProgress(id, true, false, labelReading3rdPartyConfig, 0.0);
    juce::MemoryBlock reply(1024);
    ZTolmarBinaryMessage reader;
    if (!zdownloadSingle(device, TOLMAR_DEV_3RDPARTYCONFIG, "ZreadDevice3rdPartyConfig", reply, reader, capacity))
        return false;
    const juce::uint8* value = nullptr;
    juce::uint32 length = 0;
    if (!firstValue(reader, TOLMAR_DEV_3RDPARTYCONFIG, value, length) || length > capacity || data == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService->ZreadDevice3rdPartyConfig: Error reading back 3rd party config data");
        return false;
    }
    std::memcpy(data, value, length);
    zreportProgress(id, false, true, labelReading3rdPartyConfig, 1.0);
    return true;
}

bool ZTolmarService::ZreadDeviceCurrentDSPValue(ZDeviceID* device, juce::uint8* data, juce::uint32& length)
{
    const juce::uint32 capacity = length;
    const juce::uint64 id = device != nullptr ? device->deviceID : 0;
    if (dynamic_cast<ZTolmarDeviceID*>(device) != nullptr)
        zreportProgress(id, true, false, labelReadingCurrentValue, 0.0);
    juce::MemoryBlock reply(1024);
    ZTolmarBinaryMessage reader;
    if (!zdownloadSingle(device, TOLMAR_DEV_CURRENTVALUE, "ZreadDeviceCurrentDSPValue", reply, reader, 0))
    {
        length = 0;
        return false;
    }
    const juce::uint8* value = nullptr;
    juce::uint32 valueLength = 0;
    if (!firstValue(reader, TOLMAR_DEV_CURRENTVALUE, value, valueLength) || valueLength < 1 || valueLength > capacity ||
        data == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceCurrentDSPValue: Error reading back Netlist data");
        length = 0;
        return false;
    }
    std::memcpy(data, value, valueLength);
    length = valueLength;
    zreportProgress(id, false, true, labelReadingCurrentValue, 1.0);
    return true;
}

bool ZTolmarService::ZreadDevicePresetInfo(ZDeviceID* device, juce::uint8* present, juce::int32* sizes,
                                           juce::String* names, juce::String* hashes)
{
    ZparsePresetInfo(nullptr, 0, present, sizes, names, hashes);
    juce::MemoryBlock reply(1024);
    ZTolmarBinaryMessage reader;
    if (!zdownloadSingle(device, TOLMAR_DEV_PRESETINFO, "ZreadDevicePresetInfo", reply, reader, 0))
        return false;
    const juce::uint8* value = nullptr;
    juce::uint32 length = 0;
    if (firstValue(reader, TOLMAR_DEV_PRESETINFO, value, length))
        ZparsePresetInfo(value, length, present, sizes, names, hashes);
    return true;
}

void ZTolmarService::ZparsePresetInfo(const juce::uint8* value, juce::uint32 length, juce::uint8* present,
                                      juce::int32* sizes, juce::String* names, juce::String* hashes)
{
    constexpr int presetCount = 200;
    constexpr juce::uint32 recordSize = 80;
    for (int i = 0; i < presetCount; ++i)
    {
        present[i] = 0xFF;
        sizes[i] = 0;
        names[i] = {};
        hashes[i] = {};
    }
    if (value == nullptr)
        return;
    for (juce::uint32 offset = 0; offset + recordSize <= length; offset += recordSize)
    {
        const juce::uint8* record = value + offset;
        const juce::uint32 number = readBigEndian(record, 2);
        const juce::uint32 size = readBigEndian(record + 2, 4);
        if (number >= (juce::uint32) presetCount || size == 0)
            continue;
        present[number] = 0;
        sizes[number] = (juce::int32) size;
        names[number] = ZbyteText(record + 7, 32);
        hashes[number] = ZbyteText(record + 39, 32);
    }
}

bool ZTolmarService::ZreadDeviceRTClock(ZDeviceID* device, juce::String& clock)
{
    DeviceAddress address;
    if (!zaddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZreadDeviceRTClock: Null device to send to! Operation aborted!");
        return false;
    }
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!zsendStringRequest(device, TOLMAR_CMD_GETSTR, {ZTolmarMessage::ZgetSystemTargetString(TOLMAR_SYS_CLOCK)},
                            {"0"}, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceRTClock: Error writing TCP message to remote. Checking "
                                  "whether need to retry...");
        return false;
    }
    ZTolmarStringMessage reader;
    if (!reader.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), replyLength))
        return false;
    ZSegmentReader segments(reader);
    while (segments.next())
    {
        if (segments.targetLength > 0 && segments.hasValue() && segments.id == TOLMAR_SYS_CLOCK)
        {
            clock = segments.text();
            return true;
        }
    }
    return false;
}

// ---- parameters ----

bool ZTolmarService::ZsendDSPWrite(ZDeviceID* device, const juce::String& target, juce::int32 value)
{
    return ZsendTCPCommand(device, target, juce::String(value));
}

bool ZTolmarService::ZsendCTLRead(ZDeviceID* device, const juce::String& target, juce::int64 targetHash,
                                  juce::String& value)
{
    if (dynamic_cast<ZTolmarDeviceID*>(device) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZsendCTLRead: Null device to send to! Operation aborted!");
        return false;
    }
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!zsendStringRequest(device, TOLMAR_CMD_GETSTR, {target}, {juce::String()}, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendDSPRead: Error sending message");
        return false;
    }
    bool hasValue = false;
    return zreadControlReply<ZTolmarStringMessage>(reply, replyLength, targetHash, hasValue, value);
}

bool ZTolmarService::ZsendDSPRead(ZDeviceID* device, const juce::String& target, juce::int64 targetHash,
                                  juce::int32& value)
{
    if (dynamic_cast<ZTolmarDeviceID*>(device) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZsendDSPRead: Null device to send to! Operation aborted!");
        return false;
    }
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_GET);
    message.ZaddSegment(TOLMAR_CMD_GET, target, {});
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!ztcpSendControlCommandAndGetReply(device, &message, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendDSPRead: Error sending message");
        return false;
    }
    bool hasValue = false;
    juce::String text;
    if (!zreadControlReply<ZTolmarNumericMessage>(reply, replyLength, targetHash, hasValue, text))
        return false;
    // Leading blanks and a sign allowed; digits beyond the 32-bit range are held at its ends.
    const juce::int64 number = hasValue ? text.trimStart().getLargeIntValue() : 0;
    value = (juce::int32) juce::jlimit<juce::int64>(INT32_MIN, INT32_MAX, number);
    return true;
}

void ZTolmarService::ZobtainDSPWriteCommandString(const juce::String& target, juce::int32 value, juce::String& command)
{
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_SET);
    message.ZaddSegment(TOLMAR_CMD_SET, target, juce::String(value));
    command = message.ZgetFrameText();
}

void ZTolmarService::ZobtainDSPReadCommandString(const juce::String& target, juce::String& command)
{
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_GET);
    message.ZaddSegment(TOLMAR_CMD_GET, target, {});
    command = message.ZgetFrameText();
}

// ---- subscriptions ----

bool ZTolmarService::zsendUpdateAsyncCommand(ZDeviceID* device, ZTolmarMessage* message)
{
    DeviceAddress address;
    if (!zaddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ztcpSendAysncCommand: Null device to send to! Operation aborted!");
        return false;
    }
    auto* service = ZgetInstance();
    const auto client = zupdateClient();
    if (client != nullptr && address.id != 0)
    {
        service->zcheckAndCreateUpdateTCPConnection(address.id, address.ip, address.updatePort);
        if (client->ZsendMessage(address.id, address.ip, address.updatePort, message->ZgetMessageBuffer(),
                                 message->ZgetMessageLength()))
            return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ztcpSendAysncCommand: Error writing TCP async message to remote, null "
                              "connection or ID");
    return false;
}

void ZTolmarService::zsendSubscription(ZDeviceID* device, juce::Array<juce::String*>& targets, bool subscribe)
{
    const juce::String operation = subscribe ? "ZsendDSPSubscriptionMessage" : "ZsendDSPUnsubscriptionMessage";
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::" + operation + ": Null device to send to! Operation aborted!");
        return;
    }
    if (targets.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::" + operation + ": empty subscription list! Operation aborted!");
        return;
    }
    const auto command = subscribe ? TOLMAR_CMD_SUBSCRIBE : TOLMAR_CMD_UNSUBSCRIBE;
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(command);
    for (auto* target : targets)
        if (target != nullptr)
            message.ZaddSegment(command, *target, {});
    zsendUpdateAsyncCommand(device, &message);
}

void ZTolmarService::ZsendDSPSubscriptionMessage(ZDeviceID* device, juce::Array<juce::String*>& targets)
{
    zsendSubscription(device, targets, true);
}

void ZTolmarService::ZsendDSPUnsubscriptionMessage(ZDeviceID* device, juce::Array<juce::String*>& targets)
{
    zsendSubscription(device, targets, false);
}
