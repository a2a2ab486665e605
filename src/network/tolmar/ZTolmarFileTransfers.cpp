// Transfers with a Tolmar device: images, files in pieces, reads of device state.
#include "network/tolmar/ZTolmarFileTransfers.h"

#include "network/tolmar/ZTolmarService.h"

#include "core/ZLogger.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarServiceText.h"
#include "texts/ZLabelText.h"

#include <cstring>

using namespace ZTolmarServiceText;

namespace
{
// Keys handed to ZLabelText for the text shown with a transfer's progress. The numbers have to
// agree with that label table, so they cannot be renumbered to close the gaps.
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

// Names one piece of a file as the path followed by its byte range and the file's size.
// pieceTarget("/a", 0, 100, 250) gives "/a[0 100 250]"; end is one past the last byte, and
// ZTolmarMessage::ZinterpretFileTargetInfo reads the same form back.
juce::String pieceTarget(const juce::String& path, juce::uint32 start, juce::uint32 end, juce::uint32 total)
{
    return path + "[" + juce::String(start) + " " + juce::String(end) + " " + juce::String(total) + "]";
}

// Takes the most significant byte first, so the bytes 01 2C read as 1 * 256 + 44 = 300. The caller
// guarantees that the bytes exist; more than four would push the first ones out of the 32-bit
// result.
juce::uint32 readBigEndian(const juce::uint8* p, int bytes)
{
    juce::uint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// Tells whether an exchange brought back a well-formed frame whose command word is "Ok". n is the
// client's result, or -1 where there was no client; testing n > 0 first keeps a negative value
// from turning into a huge unsigned length.
bool isOk(const juce::MemoryBlock& reply, int n)
{
    return n > 0 && reply.getSize() > 0 &&
           ZTolmarMessage::ZobtainValidateCommandID((const juce::uint8*) reply.getData(), (juce::uint32) n) ==
               TOLMAR_CMD_OK;
}
} // namespace

// A transfer that reports sends a start (true, false, 0.0), for files a step per piece with both
// flags false, and a finish (false, true, 1.0). The finish is sent on the success path alone, so a
// failed transfer is known by its false return value.
void ZTolmarFileTransfers::zreportProgress(juce::uint64 id, bool started, bool finished, int label, double progress)
{
    service.ZreportDeviceLocalProgress(id, started, finished, ZLabelText::ZgetLabelText(label), progress);
}

// ---- image loads ----

bool ZTolmarFileTransfers::zloadImage(ZDeviceID* device, ZorvanSystemTargetID target, int label,
                                      const juce::uint8* data, juce::uint32 length)
{
    // A null device is reported under ID 0, so the start can be announced before the send. The
    // send still receives the null pointer.
    const juce::uint64 id = device != nullptr ? device->deviceID : 0;
    zreportProgress(id, true, false, label, 0.0);
    // The whole image travels in one Upload command, unlike files, which go out in pieces. The
    // target string is what tells one kind of image from another.
    if (!service.control.ZsendTCPBinaryCommand(device, TOLMAR_CMD_UPLOAD,
                                               ZTolmarMessage::ZgetSystemTargetString(target), data,
                                               (juce::int32) length))
        return false;
    zreportProgress(id, false, true, label, 1.0);
    return true;
}

// The four image loads differ just in the system target and the label they pass on; a change to
// the sending or reporting in zloadImage reaches all of them.
bool ZTolmarFileTransfers::ZloadDeviceNetlist(ZDeviceID* device, const juce::uint8* data, juce::uint32 length)
{
    return zloadImage(device, TOLMAR_DEV_NETLIST, labelLoadingNetlist, data, length);
}

bool ZTolmarFileTransfers::ZloadDeviceSchematic(ZDeviceID* device, const juce::uint8* data, juce::uint32 length)
{
    return zloadImage(device, TOLMAR_DEV_SCHEMATIC, labelLoadingSchematic, data, length);
}

bool ZTolmarFileTransfers::ZloadDevice3rdPartyConfig(ZDeviceID* device, const juce::uint8* data, juce::uint32 length)
{
    return zloadImage(device, TOLMAR_DEV_3RDPARTYCONFIG, labelLoading3rdPartyConfig, data, length);
}

bool ZTolmarFileTransfers::ZloadDeviceCardConfigInfo(ZDeviceID* device, const juce::uint8* data, juce::uint32 length)
{
    return zloadImage(device, TOLMAR_DEV_SLOTINFO, labelLoadingCardConfig, data, length);
}

// ---- files ----

bool ZTolmarFileTransfers::ZloadDeviceFile(ZDeviceID* device, const juce::String& path, const juce::uint8* data,
                                           juce::uint32 length)
{
    ZTolmarDeviceAddress address;
    // A null data pointer is accepted only together with length 0. Both refusals log the same
    // text, so "Null device" in the log can also mean missing data.
    if (!ZreadTolmarAddress(device, address) || (data == nullptr && length > 0))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZloadDeviceFile: Null device to send to! Operation aborted!");
        return false;
    }
    ZTolmarBinaryMessage message;
    // Has to come before the loop: ZresetMessage refuses a command that differs from the one the
    // message was initialized with.
    message.ZinitializeMessage(TOLMAR_CMD_UPLOADFILE);
    juce::MemoryBlock reply(1024);
    zreportProgress(address.id, true, false, labelLoadingFile, 0.0);
    // Rounds up, so a last, shorter piece counts too: with pieces of 1000 bytes, 2500 bytes give
    // (2500 + 999) / 1000 = 3. The sum is taken in 64 bits because a length near 4 GB would wrap.
    // Length 0 gives no pieces: nothing is sent, and the load still reports its finish and returns
    // true.
    const juce::uint32 pieces =
        (juce::uint32)(((juce::uint64) length + ZTolmarService::C_filePiece - 1) / ZTolmarService::C_filePiece);
    for (juce::uint32 k = 0; k < pieces; ++k)
    {
        const juce::uint32 start = k * ZTolmarService::C_filePiece;
        // Also computed in 64 bits, since start plus a full piece can pass the 32-bit range. The
        // minimum cuts the last piece: with pieces of 1000, the third of 2500 bytes runs from 2000
        // to 2500.
        const juce::uint32 end =
            (juce::uint32) juce::jmin((juce::uint64) start + ZTolmarService::C_filePiece, (juce::uint64) length);
        const juce::String target = pieceTarget(path, start, end, length);
        // Rewinds the message to its bare command, so each frame carries exactly one piece;
        // without it the segments would pile up in one growing frame.
        message.ZresetMessage(TOLMAR_CMD_UPLOADFILE);
        juce::uint32 replyLength = 0;
        // ZaddSegment returns 0 when it refuses the target, for example a path holding ':' or ';',
        // and the send is then skipped. The first failure ends the load; pieces already accepted
        // by the device are not taken back here.
        if (message.ZaddSegment(TOLMAR_CMD_UPLOADFILE, (const juce::uint8*) target.toRawUTF8(),
                                (juce::uint32) target.getNumBytesAsUTF8(), data + start, end - start) == 0 ||
            !service.control.ztcpSendControlCommandAndGetReply(device, &message, reply, replyLength))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZloadDeviceFile: Error sending message");
            return false;
        }
        zreportProgress(address.id, false, false, labelLoadingFile, (double) (k + 1) / (double) pieces);
    }
    zreportProgress(address.id, false, true, labelLoadingFile, 1.0);
    return true;
}

bool ZTolmarFileTransfers::ZreadDeviceFile(ZDeviceID* device, const juce::String& path, juce::uint8* data,
                                           juce::uint32 length)
{
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address) || (data == nullptr && length > 0))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZreadDeviceFile: Null device to send to! Operation aborted!");
        return false;
    }
    // Two messages are needed because parsing overwrites a message's command. If one object did
    // both jobs, it would hold "Ok" after the first reply and the next ZresetMessage for a
    // DownloadFile would be refused.
    ZTolmarBinaryMessage request;
    ZTolmarBinaryMessage reader;
    request.ZinitializeMessage(TOLMAR_CMD_DOWNLOADFILE);
    juce::MemoryBlock reply(ZTolmarService::C_filePiece);
    zreportProgress(address.id, true, false, labelReadingFile, 0.0);
    const juce::uint32 pieces =
        (juce::uint32)(((juce::uint64) length + ZTolmarService::C_filePiece - 1) / ZTolmarService::C_filePiece);
    for (juce::uint32 k = 0; k < pieces; ++k)
    {
        const juce::uint32 start = k * ZTolmarService::C_filePiece;
        const juce::uint32 end =
            (juce::uint32) juce::jmin((juce::uint64) start + ZTolmarService::C_filePiece, (juce::uint64) length);
        const juce::String target = pieceTarget(path, start, end, length);
        request.ZresetMessage(TOLMAR_CMD_DOWNLOADFILE);
        // The range wanted is written in the target itself, so the request needs no value.
        request.ZaddSegment(TOLMAR_CMD_DOWNLOADFILE, (const juce::uint8*) target.toRawUTF8(),
                            (juce::uint32) target.getNumBytesAsUTF8(), nullptr, 0);
        // Fetched again for every piece. Without a client n becomes -1, which isOk refuses, so the
        // read ends there instead of using a null pointer.
        const auto client = service.zcontrolClient();
        juce::uint32 replyLength = 0;
        const int n = client != nullptr
                          ? client->ZsendMessageAndGetReply(address.id, address.ip, address.controlPort,
                                                            request.ZgetMessageBuffer(), request.ZgetMessageLength(),
                                                            reply, replyLength)
                          : -1;
        // The first failed exchange ends the read; there is no second attempt in this loop. Pieces
        // copied before it stay in data, so the buffer's content counts only when the method
        // returns true.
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
        // value points into reply, which the next exchange fills again, so the bytes must be
        // copied out before the loop goes on.
        std::memcpy(data + start, value, valueLength);
        zreportProgress(address.id, false, false, labelReadingFile, (double) (k + 1) / (double) pieces);
    }
    zreportProgress(address.id, false, true, labelReadingFile, 1.0);
    return true;
}

// The path is the request's single target and "0" the value paired with it. The result is just
// that of zsendStringRequest; the reply is not looked at here.
bool ZTolmarFileTransfers::ZdeleteDeviceFile(ZDeviceID* device, const juce::String& path)
{
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!service.control.zsendStringRequest(device, TOLMAR_CMD_DELETEFILE, {path}, {"0"}, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZdeleteDeviceFile: Error sending file delete message");
        return false;
    }
    return true;
}

bool ZTolmarFileTransfers::ZreadDeviceFileInfo(ZDeviceID* device, const juce::String& path, juce::uint32& size,
                                               juce::String& hash)
{
    // Cleared before any check, so early failures leave 0 and an empty text. A reply with just one
    // of the two fields fills that one and still returns false.
    size = 0;
    hash = {};
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZreadDeviceFileInfo: Null device to send to! Operation aborted!");
        return false;
    }
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!service.control.zsendStringRequest(device, TOLMAR_CMD_GETFILEINFO, {path}, {"0"}, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceFileInfo: Error writing TCP message to remote. Checking "
                                  "whether need to retry...");
        return false;
    }
    ZTolmarStringMessage reader;
    if (!reader.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), replyLength))
        return false;
    // The two fields come back as this target's text plus "/size" or "/hash". Such texts have no
    // entry in the system target table, so the loop compares text instead of the segment's target
    // ID.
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
    // Both fields are required. Their order in the reply does not matter, and if one is repeated
    // the later segment wins.
    return sizeSeen && hashSeen;
}

// ---- reads of device state ----

bool ZTolmarFileTransfers::ZreadDeviceConfigInfo(ZDeviceID* device, juce::String& projectID, juce::String& netlistHash,
                                                 juce::uint32& netlistSize, juce::String& schematicHash,
                                                 juce::uint32& schematicSize)
{
    // Each output starts out empty or zero and changes only when its own segment arrives, so a
    // caller sees no values left from an earlier device.
    projectID = netlistHash = schematicHash = {};
    netlistSize = schematicSize = 0;
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZreadDeviceConfigInfo: Null device to send to! Operation aborted!");
        return false;
    }
    // One request asks for all five fields, each target paired with a "0" in the value list; a
    // target added here needs a value added there and a case in the switch.
    const juce::StringArray targets{ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_PROJECTID),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_NETLIST_HASH),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_NETLIST_SIZE),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_SCHEMATIC_HASH),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_SCHEMATIC_SIZE)};
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!service.control.zsendStringRequest(device, TOLMAR_CMD_GETSTR, targets, {"0", "0", "0", "0", "0"}, reply,
                                            replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceConfigInfo: Error writing TCP message to remote. "
                                  "Checking whether need to retry...");
        return false;
    }
    ZTolmarStringMessage reader;
    // True means that the exchange worked, not that any field was found. An unreadable reply, or
    // one lacking a target, leaves the affected outputs as cleared above.
    if (!reader.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), replyLength))
        return true;
    ZSegmentReader segments(reader);
    while (segments.next())
    {
        // Segments are matched by target ID, so the device may answer in any order, and targets
        // that were not asked for fall into the default.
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

// Shared request of the single-target reads. The caller owns reply and reader because both are
// still used afterwards: the reader keeps a pointer into reply for the segment that firstValue
// takes next. operation is used for the log texts alone.
bool ZTolmarFileTransfers::zdownloadSingle(ZDeviceID* device, ZorvanSystemTargetID target, const char* operation,
                                           juce::MemoryBlock& reply, ZTolmarBinaryMessage& reader,
                                           juce::uint32 capacity)
{
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::" + juce::String(operation) + ": Null device to send to! Operation aborted!");
        return false;
    }
    ZTolmarBinaryMessage request;
    request.ZinitializeMessage(TOLMAR_CMD_DOWNLOAD);
    request.ZaddSegment(TOLMAR_CMD_DOWNLOAD, (const juce::uint8*) ZTolmarMessage::C_systemTarget[target],
                        ZTolmarMessage::C_systemTargetSize[(size_t) target], nullptr, 0);
    // Grows the block and never shrinks it: callers passing 0 keep the size they made it with. The
    // added bytes are left uninitialized, as what follows reads no further than the n bytes
    // received.
    if (capacity > reply.getSize())
        reply.setSize(capacity, false);
    const auto client = service.zcontrolClient();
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
    // The result is not needed here. isOk has already accepted the frame, and if the optional
    // message ID after the command is broken, the position stays on its '<' and firstValue finds
    // no segment.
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
    // An empty value arrives as a null pointer and is refused like a missing one. value and
    // valueLength may be filled although the target is a different one, so callers have to go by
    // the result.
    return reader.ZinterpretNextSegment(target, targetLength, value, valueLength) && value != nullptr &&
           ZTolmarMessage::ZdetermineTargetID(target, targetLength) == expected;
}
} // namespace

// Copies the device's netlist into a caller's buffer of capacity bytes. The number of bytes copied
// is not handed back, so the caller needs it from elsewhere, such as the netlist size of
// ZreadDeviceConfigInfo; bytes past it are left untouched.
bool ZTolmarFileTransfers::ZreadDeviceNetlist(ZDeviceID* device, juce::uint8* data, juce::uint32 capacity)
{
    const juce::uint64 id = device != nullptr ? device->deviceID : 0;
    // Casting a null pointer gives null, so neither a null device nor a device of another type
    // gets a start report.
    if (dynamic_cast<ZTolmarDeviceID*>(device) != nullptr)
        zreportProgress(id, true, false, labelReadingNetlist, 0.0);
    juce::MemoryBlock reply(1024);
    ZTolmarBinaryMessage reader;
    if (!zdownloadSingle(device, TOLMAR_DEV_NETLIST, "ZreadDeviceNetlist", reply, reader, capacity))
        return false;
    const juce::uint8* value = nullptr;
    juce::uint32 length = 0;
    // A value larger than the buffer fails the read instead of being cut to fit, and nothing is
    // copied in that case.
    if (!firstValue(reader, TOLMAR_DEV_NETLIST, value, length) || length > capacity || data == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceNetlist: Error reading back Netlist data");
        return false;
    }
    std::memcpy(data, value, length);
    zreportProgress(id, false, true, labelReadingNetlist, 1.0);
    return true;
}

// Works as ZreadDeviceNetlist does, with its own target and label; the number of bytes copied is
// not returned here either.
bool ZTolmarFileTransfers::ZreadDevice3rdPartyConfig(ZDeviceID* device, juce::uint8* data, juce::uint32 capacity)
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

bool ZTolmarFileTransfers::ZreadDeviceCurrentDSPValue(ZDeviceID* device, juce::uint8* data, juce::uint32& length)
{
    // length is both input and output, so the capacity is saved first. The failure paths set
    // length to 0, which keeps a caller from taking the old capacity for a byte count.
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

bool ZTolmarFileTransfers::ZreadDevicePresetInfo(ZDeviceID* device, juce::uint8* present, juce::int32* sizes,
                                                 juce::String* names, juce::String* hashes)
{
    // A null value makes the parser do just its clearing step, so the tables read as "no presets"
    // if the exchange below fails.
    ZparseTolmarPresetInfo(nullptr, 0, present, sizes, names, hashes);
    juce::MemoryBlock reply(1024);
    ZTolmarBinaryMessage reader;
    if (!zdownloadSingle(device, TOLMAR_DEV_PRESETINFO, "ZreadDevicePresetInfo", reply, reader, 0))
        return false;
    const juce::uint8* value = nullptr;
    juce::uint32 length = 0;
    // A reply without the expected record leaves the tables cleared, and the method still returns
    // true because the exchange itself succeeded.
    if (firstValue(reader, TOLMAR_DEV_PRESETINFO, value, length))
        ZparseTolmarPresetInfo(value, length, present, sizes, names, hashes);
    return true;
}

// Each 80-byte record holds the preset number in bytes 0-1, the size in 2-5, the name in 7-38 and
// the hash in 39-70; bytes 6 and 71-79 are not read. All four arrays must have room for 200
// entries, since they are cleared before value is looked at.
void ZparseTolmarPresetInfo(const juce::uint8* value, juce::uint32 length, juce::uint8* present, juce::int32* sizes,
                            juce::String* names, juce::String* hashes)
{
    constexpr int presetCount = 200;
    constexpr juce::uint32 recordSize = 80;
    for (int i = 0; i < presetCount; ++i)
    {
        // Presence is inverted from what one might expect: 0xFF marks an absent preset, 0 a
        // present one.
        present[i] = 0xFF;
        sizes[i] = 0;
        names[i] = {};
        hashes[i] = {};
    }
    if (value == nullptr)
        return;
    // Only whole records are read. With length 200, those at offsets 0 and 80 are taken, and the
    // 40 bytes from 160 on are ignored.
    for (juce::uint32 offset = 0; offset + recordSize <= length; offset += recordSize)
    {
        const juce::uint8* record = value + offset;
        const juce::uint32 number = readBigEndian(record, 2);
        const juce::uint32 size = readBigEndian(record + 2, 4);
        // The number comes from the device and indexes the tables, so 200 and above must be
        // skipped. A size of 0 counts as no preset; if a number appears twice, the later record
        // wins.
        if (number >= (juce::uint32) presetCount || size == 0)
            continue;
        present[number] = 0;
        sizes[number] = (juce::int32) size;
        names[number] = ZbyteText(record + 7, 32);
        hashes[number] = ZbyteText(record + 39, 32);
    }
}

// Builds the same frame content that ZreadDeviceRTClock asks for, the clock target with the value
// "0" under GetStr, without sending it. An empty block tells that the message could not be built.
juce::MemoryBlock ZTolmarFileTransfers::ZclockRequestBytes()
{
    ZTolmarStringMessage message;
    if (!message.ZinitializeMessage(TOLMAR_CMD_GETSTR) ||
        message.ZaddSegment(TOLMAR_CMD_GETSTR, ZTolmarMessage::ZgetSystemTargetString(TOLMAR_SYS_CLOCK), "0") == 0)
        return {};
    return juce::MemoryBlock(message.ZgetMessageBuffer(), message.ZgetMessageLength());
}

// Unlike the other string reads, this one does not clear its output first: clock keeps its old
// text unless true is returned.
bool ZTolmarFileTransfers::ZreadDeviceRTClock(ZDeviceID* device, juce::String& clock)
{
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZreadDeviceRTClock: Null device to send to! Operation aborted!");
        return false;
    }
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!service.control.zsendStringRequest(device, TOLMAR_CMD_GETSTR,
                                            {ZTolmarMessage::ZgetSystemTargetString(TOLMAR_SYS_CLOCK)}, {"0"}, reply,
                                            replyLength))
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
        // The first clock segment that has a value decides; one without a value is passed over and
        // the search goes on.
        if (segments.targetLength > 0 && segments.hasValue() && segments.id == TOLMAR_SYS_CLOCK)
        {
            clock = segments.text();
            return true;
        }
    }
    return false;
}
