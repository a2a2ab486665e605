// Transfers of more than one frame: command sequences in both directions, file loads and the
// extended panel data frames.
#include "network/varnello/ZVarnelloService.h"

#include "core/ZDeviceID.h"
#include "core/ZLogger.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloExchange.h"
#include "texts/ZLabelText.h"

#include <cstring>

using namespace ZVarnelloFrame;

namespace
{
constexpr juce::uint32 C_maxSegments = 65535;

void zlog(const char* operation, const juce::String& text, ZLogLevel level = ZLOG_ERROR)
{
    ZLogger::Zlog(level, juce::String("ZVarnelloService->") + operation + ": " + text);
}

void zreportProgress(ZVarnelloService& service, ZDeviceID* device, juce::uint32 segment, juce::uint32 count, int label)
{
    const juce::String text = ZLabelText::ZgetLabelText(label);
    const bool first = segment == 0, last = segment + 1 == count;
    const double progress = count > 1 ? (double) segment / (double) (count - 1) : 0.0;
    const juce::uint64 deviceID = device->deviceID;
    service.deviceListeners.callNewestFirst(
        [&](ZVarnelloDeviceServiceListener& listener)
        { listener.ZDeviceLocalProgressUpdate(deviceID, first, last, text, progress); });
}
} // namespace

bool ZVarnelloService::ztcpSendCommandSequenceAndGetReply(ZDeviceID* device, ZVarnelloCommandSequenceType direction,
                                                          juce::uint16 beginCommand, juce::uint16 endCommand,
                                                          ZVarnelloDataLoadType loadType, unsigned short segmentSize,
                                                          ZVarnelloCPUDataLoadMessage* dataMessage, unsigned char* data,
                                                          juce::uint32 length, bool fitReply, int progressLabel)
{
    static const char* const operation = "ztcpSendCommandSequenceAndGetReply";
    if (!ZhasTCPClient())
    {
        zlog(operation, "cannot obtain TCP client! Message sending abort");
        return false;
    }
    if (device == nullptr || dataMessage == nullptr || dataMessage->ZgetDataPayload() == nullptr ||
        dataMessage->ZgetBuffer() == nullptr || (data == nullptr && length > 0))
        return false;
    juce::uint16 preset = 0;
    const juce::uint16 dataCommand = dataMessage->ZreadCommand(&preset);

    ZVarnelloCPULoadBeginMessage begin;
    begin.ZinitializeMessage();
    begin.ZloadCommand(beginCommand, preset, 0);
    begin.ZloadLoadType(loadType);
    ZVarnelloCPUCommandMessage end;
    end.ZinitializeMessage();
    end.ZloadCommand(endCommand, preset, 0);
    dataMessage->ZsetupFullMessageSize(length);

    const bool reading = direction == ZVARNELLO_SEQUENCE_READ;
    ZVarnelloCPUCommandMessage request;
    if (reading)
    {
        request.ZinitializeMessage();
        request.ZloadCommand(dataCommand, preset, 0);
    }

    const juce::uint64 count = segmentSize > 0 ? ((juce::uint64) length + segmentSize - 1) / segmentSize : 0;
    // A segment must also fit the data message's buffer when loading.
    const bool segmentFits = reading || dataMessage->ZgetBufferSize() >= (unsigned int) segmentSize + 26u;
    if (count == 0 || count > C_maxSegments || !segmentFits)
    {
        zlog(operation, "Number of segment is less than or equal zero");
        return false;
    }
    if (!ztcpSendCommand(device, &begin))
    {
        zlog(operation, "Error sending begin message:" + juce::String((int) beginCommand));
        return false;
    }
    for (juce::uint32 i = 0; i < (juce::uint32) count; ++i)
    {
        const juce::uint32 offset = i * segmentSize;
        const unsigned short size = (unsigned short) juce::jmin((juce::uint32) segmentSize, length - offset);
        if (!reading)
        {
            dataMessage->ZreadDataSegment((juce::uint16) i, data, offset, size);
            if (!ztcpSendCommand(device, dataMessage))
            {
                zlog(operation, "Failed to send load command at segment:" + juce::String(i));
                return false;
            }
        }
        else
        {
            request.ZloadPayloadNubmer((juce::uint16) i);
            if (fitReply)
            {
                dataMessage->ZsetupCurrentDataSize(size);
                const unsigned int frameSize = 24u + size + 2u;
                if (dataMessage->ZgetBufferSize() != frameSize)
                    dataMessage->zreplaceBuffer(frameSize);
            }
            if (!ztcpSendCommandAndGetReply(device, &request, dataMessage))
            {
                zlog(operation, "Failed to send read command at segment:" + juce::String(i));
                return false;
            }
            ZVarnelloCPUDataLoadPayload* reply = dataMessage->ZgetDataPayload();
            const juce::uint32 r = reply->ZgetPayloadSequence();
            const juce::uint64 replyOffset = (juce::uint64) r * segmentSize;
            const juce::uint32 expected =
                replyOffset < length ? (juce::uint32) juce::jmin((juce::uint64) segmentSize, length - replyOffset) : 0;
            reply->ZsetCurrentDataSize((unsigned short) expected);
            unsigned char* bytes = nullptr;
            const unsigned int carried = dataMessage->ZgetDataSegmentSizeAndBufferFromMessage(&bytes);
            if (r != i || carried != size || expected != size || bytes == nullptr)
            {
                zlog(operation, "return buffer wrong at segment:" + juce::String(i));
                return false;
            }
            std::memcpy(data + offset, bytes, size);
        }
        zreportProgress(*this, device, i, (juce::uint32) count, progressLabel);
    }
    if (!ztcpSendCommand(device, &end))
    {
        zlog(operation, "Error sending end message:" + juce::String((int) endCommand));
        return false;
    }
    return true;
}

bool ZVarnelloService::ZloadFileToDevice(ZDeviceID* device, const juce::String& path, const juce::String& hash,
                                         const unsigned char* data, juce::uint32 length)
{
    static const char* const operation = "ztcpSendFileLoadCommandSequenceAndGetReply";
    ZVarnelloCPUFileLoadMessage dataMessage;
    dataMessage.ZinitializeMessage();
    dataMessage.ZloadCommand(ZVARNELLO_CPU_FILE_LOAD_DATA);
    dataMessage.ZsetupFullMessageSize(length);
    if (!ZhasTCPClient())
    {
        zlog(operation, "cannot obtain TCP client! Message sending abort");
        return false;
    }
    if (device == nullptr || (data == nullptr && length > 0))
        return false;
    ZVarnelloCPUFileLoadBeginMessage begin;
    begin.ZinitializeMessage();
    begin.ZloadCommand(ZVARNELLO_CPU_FILE_LOAD_BEGIN);
    begin.ZgetTypedPayload()->ZsetFile(path, hash, length);
    ZVarnelloCPUCommandMessage end;
    end.ZinitializeMessage();
    end.ZloadCommand(ZVARNELLO_CPU_FILE_LOAD_END);

    const juce::uint32 segment = ZVarnelloCPUFileLoadMessage::C_segmentSize;
    const juce::uint64 count = ((juce::uint64) length + segment - 1) / segment;
    if (count == 0 || count > C_maxSegments)
    {
        zlog(operation, "Number of segment is less than or equal zero");
        return false;
    }
    if (!ztcpSendCommand(device, &begin))
    {
        zlog(operation, "Error sending begin message:61");
        return false;
    }
    for (juce::uint32 i = 0; i < (juce::uint32) count; ++i)
    {
        const juce::uint32 offset = i * segment;
        const unsigned short size = (unsigned short) juce::jmin(segment, length - offset);
        dataMessage.ZreadDataSegment((juce::uint16) i, data, offset, size);
        if (!ztcpSendCommand(device, &dataMessage))
        {
            zlog(operation, "Failed to send load command at segment:" + juce::String(i));
            return false;
        }
        zreportProgress(*this, device, i, (juce::uint32) count, 281);
    }
    if (!ztcpSendCommand(device, &end))
    {
        zlog(operation, "Error sending end message:65");
        return false;
    }
    return true;
}

bool ZVarnelloService::ztcpSendExtendedMessageCommandAndGetReply(ZDeviceID* device, ZVarnelloMessage* request,
                                                                 ZVarnelloMessage* reply)
{
    static const char* const operation = "ztcpSendExtendedMessageCommandAndGetReply";
    if (device == nullptr || request == nullptr || reply == nullptr || reply->ZgetBuffer() == nullptr)
        return false;
    request->ZloadDestinationDevice(device);
    request->ZloadSourceDevice();
    request->ZloadTransportType(C_transportTCP);
    if (!request->ZupdateExtendedMessageLengthAndCRC())
        return false;
    const juce::uint64 total = (juce::uint64) ZreadU32(request->ZgetBuffer() + C_extendedLengthOffset) + 2;
    if (total > request->ZgetBufferSize())
    {
        zlog(operation, "Outgoing message length too large");
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (!ZhasTCPClient())
        {
            zlog(operation, "Error writing TCP message to remote. Checking whether need to retry...");
            return false;
        }
        const int received = zexchange(device, request->ZgetBuffer(), (unsigned int) total, reply->ZgetBuffer(),
                                       juce::jmin(reply->ZgetBufferSize(), 0xFFFFu));
        if (received <= 0)
        {
            zlog(operation, "Error writing TCP message to remote. Checking whether need to retry...");
            return false;
        }
        const int verdict = ZVarnelloExchange::ZcheckReply(request, reply, received, operation, true);
        if (verdict == 0)
            return true;
        if (verdict != 2)
            return false;
        zlog(operation, "Device Busy waiting to retry", ZLOG_WARNING);
        if (!zpause(ZgetTimes().busyPauseMs))
            return false;
    }
    zlog(operation, "Failed after all retry", ZLOG_WARNING);
    return false;
}

namespace
{
template <typename DataMessage>
bool zread(ZVarnelloService& service, ZDeviceID* device, juce::uint16 begin, juce::uint16 dataCommand, juce::uint16 end,
           juce::uint16 preset, unsigned char* buffer, juce::uint32 length, int label)
{
    DataMessage message;
    message.ZinitializeMessage();
    message.ZloadCommand(dataCommand, preset, 0);
    return service.ztcpSendCommandSequenceAndGetReply(device, ZVARNELLO_SEQUENCE_READ, begin, end,
                                                      ZVARNELLO_LOAD_TYPE_DEFAULT, DataMessage::C_segmentSize, &message,
                                                      buffer, length, false, label);
}
} // namespace

bool ZVarnelloService::ZreadNetlistFromDevice(ZDeviceID* device, unsigned char* buffer, juce::uint32 length)
{
    return zread<ZVarnelloCPUNetlistLoadMessage>(*this, device, ZVARNELLO_CPU_NETLIST_READ_BEGIN,
                                                 ZVARNELLO_CPU_NETLIST_READ_DATA, ZVARNELLO_CPU_NETLIST_READ_END, 0,
                                                 buffer, length, 258);
}

bool ZVarnelloService::ZreadSchematicFromDevice(ZDeviceID* device, unsigned char* buffer, juce::uint32 length)
{
    return zread<ZVarnelloCPUSchematicLoadMessage>(*this, device, ZVARNELLO_CPU_SCHEMATIC_READ_BEGIN,
                                                   ZVARNELLO_CPU_SCHEMATIC_READ_DATA, ZVARNELLO_CPU_SCHEMATIC_READ_END,
                                                   0, buffer, length, 260);
}

bool ZVarnelloService::Zread3rdPartyConfigFromDevice(ZDeviceID* device, unsigned char* buffer, juce::uint32 length)
{
    return zread<ZVarnelloCPU3rdPartyConfigLoadMessage>(*this, device, ZVARNELLO_CPU_3RD_PARTY_READ_BEGIN,
                                                        ZVARNELLO_CPU_3RD_PARTY_READ_DATA,
                                                        ZVARNELLO_CPU_3RD_PARTY_READ_END, 0, buffer, length, 488);
}

bool ZVarnelloService::ZreadPresetDataFromDevice(ZDeviceID* device, unsigned short preset, unsigned char* buffer,
                                                 juce::uint32 length)
{
    return zread<ZVarnelloCPUPresetLoadMessage>(*this, device, ZVARNELLO_CPU_PRESET_READ_BEGIN,
                                                ZVARNELLO_CPU_PRESET_READ_DATA, ZVARNELLO_CPU_PRESET_READ_END, preset,
                                                buffer, length, 262);
}

namespace
{
template <typename InfoMessage>
bool zloadInfo(ZVarnelloService& service, ZDeviceID* device, juce::uint16 command, juce::uint32 size,
               const juce::String& hash, const char* failure)
{
    InfoMessage info;
    info.ZinitializeMessage();
    info.ZloadCommand(command);
    info.ZgetTypedPayload()->ZsetSizeAndHash(size, hash);
    ZVarnelloCPUCommandMessage reply;
    reply.ZinitializeMessage();
    if (!service.ZhasTCPClient() || !service.ztcpSendCommandAndGetReply(device, &info, &reply))
    {
        ZLogger::Zlog(ZLOG_ERROR, failure);
        return false;
    }
    return true;
}

bool zloadPCData(ZVarnelloService& service, ZDeviceID* device, juce::uint16 command, const juce::String& name,
                 const unsigned char* data, juce::uint32 length, const char* failure)
{
    bool ok = false;
    if ((data != nullptr || length == 0) && length <= C_maxExtendedLength - 100 && service.ZhasTCPClient())
    {
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[(size_t) length + 100]());
        ZVarnelloCPUPCDataLoadMessage load;
        load.ZinitializeMessage(buffer.get(), length + 100);
        load.ZloadCommand(command);
        load.ZloadData(name, data, length);
        ZVarnelloCPUCommandMessage reply;
        reply.ZinitializeMessage();
        ok = service.ztcpSendExtendedMessageCommandAndGetReply(device, &load, &reply);
    }
    if (!ok)
        ZLogger::Zlog(ZLOG_ERROR, failure);
    return ok;
}
} // namespace

bool ZVarnelloService::ZloadNetlistInfoToDevice(ZDeviceID* device, juce::uint32 size, const juce::String& hash)
{
    return zloadInfo<ZVarnelloCPUNetlistInfoMessage>(
        *this, device, ZVARNELLO_CPU_NETLIST_INFO_LOAD, size, hash,
        "ZVarnelloService->ZloadNetlistInfoToDevice: Error sending Netlist Info Load Request to device!");
}

bool ZVarnelloService::ZloadSchematicInfoToDevice(ZDeviceID* device, juce::uint32 size, const juce::String& hash)
{
    return zloadInfo<ZVarnelloCPUSchematicInfoMessage>(
        *this, device, ZVARNELLO_CPU_SCHEMATIC_INFO_LOAD, size, hash,
        "ZVarnelloService->ZloadSchematicInfoToDevice: Error sending Schematic Info Load Request to device!");
}

bool ZVarnelloService::ZloadSchematicToDevice(ZDeviceID* device, const unsigned char* data, juce::uint32 length)
{
    ZVarnelloCPUSchematicLoadMessage message;
    message.ZinitializeMessage();
    message.ZloadCommand(ZVARNELLO_CPU_SCHEMATIC_LOAD_DATA);
    return ztcpSendCommandSequenceAndGetReply(device, ZVARNELLO_SEQUENCE_LOAD, ZVARNELLO_CPU_SCHEMATIC_LOAD_BEGIN,
                                              ZVARNELLO_CPU_SCHEMATIC_LOAD_END, ZVARNELLO_LOAD_TYPE_DEFAULT,
                                              ZVarnelloCPUSchematicLoadMessage::C_segmentSize, &message,
                                              const_cast<unsigned char*>(data), length, false, 259);
}

bool ZVarnelloService::ZloadPCPanelConfigToDevice(ZDeviceID* device, const juce::String& name,
                                                  const unsigned char* data, juce::uint32 length)
{
    return zloadPCData(*this, device, ZVARNELLO_CPU_PANEL_CONFIG_LOAD, name, data, length,
                       "ZVarnelloService->ZloadPCPanelConfigToDevice: Error sending Panel Config Load Request to "
                       "device!");
}

bool ZVarnelloService::ZloadPCImageFileToDevice(ZDeviceID* device, const juce::String& name, const unsigned char* data,
                                                juce::uint32 length)
{
    return zloadPCData(*this, device, ZVARNELLO_CPU_PANEL_IMAGE_LOAD, name, data, length,
                       "ZVarnelloService->ZloadPCImageFileToDevice: Error sending Image Load Request to device!");
}

bool ZVarnelloService::ZloadAndroidFirmwareToDevice(ZDeviceID* device, const juce::String& name,
                                                    const unsigned char* data, juce::uint32 length)
{
    return zloadPCData(*this, device, ZVARNELLO_CPU_ANDROID_FIRMWARE_LOAD, name, data, length,
                       "ZVarnelloService->ZloadAndroidFirmwareToDevice: Error sending Android Firmware upgrade Request "
                       "to device!");
}
