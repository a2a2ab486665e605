// The computer acting as a Varnello device on TCP: DSP values, its name, the flash request, bulk
// loads into temporary files and panel files in the data folder, each frame answered.
#include "network/varnello/ZVarnelloService.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "core/ZDeviceID.h"
#include "network/transport/ZTCPServer.h"
#include "network/varnello/ZVarnelloDSPMessage.h"
#include "network/varnello/ZVarnelloEndpoints.h"

#include <cstring>

using namespace ZVarnelloFrame;

const char* const ZVarnelloService::C_receivingBulkLoadFileName[ZVARNELLO_BULK_TYPE_COUNT] = {
    "TempNetlistReceiveBuffer", "TempSchematicReceiveBuffer", "TempDigitalUpgradeReceiveBuffer",
    "TempPresetReceiveBuffer",  "TempFileReceiveBuffer",      "TempPanelMiniReceiveBuffer"};

namespace
{
void logError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

// A line a peer can make the computer write for every frame it sends.
void logFromPeer(const juce::String& peer, const juce::String& text)
{
    ZLogger::ZlogRepeatable(ZLOG_ERROR, peer, text.toRawUTF8());
}

// Offsets of the extended panel data frame.
constexpr unsigned int C_panelNameOffset = 25;
constexpr unsigned int C_panelNameWidth = 32;
constexpr unsigned int C_panelLengthOffset = 57;
constexpr unsigned int C_panelDataOffset = 61;
// Offsets of a CPU frame's fields behind its header.
constexpr unsigned int C_cpuDataOffset = 25;

struct BulkCommand
{
    juce::uint16 command;
    ZVarnelloBulkLoadType type;
    ZVarnelloBulkLoadAction action;
};

// Begin, data and end commands of each type; the firmware end also comes as 37, the command the
// program's own sender ends firmware transfers with.
constexpr BulkCommand C_bulkCommands[] = {
    {20, ZVARNELLO_BULK_NETLIST, ZVARNELLO_BULK_BEGIN},     {22, ZVARNELLO_BULK_NETLIST, ZVARNELLO_BULK_DATA},
    {24, ZVARNELLO_BULK_NETLIST, ZVARNELLO_BULK_END},       {28, ZVARNELLO_BULK_SCHEMATIC, ZVARNELLO_BULK_BEGIN},
    {30, ZVARNELLO_BULK_SCHEMATIC, ZVARNELLO_BULK_DATA},    {32, ZVARNELLO_BULK_SCHEMATIC, ZVARNELLO_BULK_END},
    {34, ZVARNELLO_BULK_FIRMWARE, ZVARNELLO_BULK_BEGIN},    {36, ZVARNELLO_BULK_FIRMWARE, ZVARNELLO_BULK_DATA},
    {37, ZVARNELLO_BULK_FIRMWARE, ZVARNELLO_BULK_END},      {38, ZVARNELLO_BULK_FIRMWARE, ZVARNELLO_BULK_END},
    {44, ZVARNELLO_BULK_PRESET, ZVARNELLO_BULK_BEGIN},      {46, ZVARNELLO_BULK_PRESET, ZVARNELLO_BULK_DATA},
    {48, ZVARNELLO_BULK_PRESET, ZVARNELLO_BULK_END},        {57, ZVARNELLO_BULK_PANEL_MINI, ZVARNELLO_BULK_BEGIN},
    {51, ZVARNELLO_BULK_PANEL_MINI, ZVARNELLO_BULK_DATA},   {59, ZVARNELLO_BULK_PANEL_MINI, ZVARNELLO_BULK_END},
    {61, ZVARNELLO_BULK_FILE, ZVARNELLO_BULK_BEGIN},        {63, ZVARNELLO_BULK_FILE, ZVARNELLO_BULK_DATA},
    {65, ZVARNELLO_BULK_FILE, ZVARNELLO_BULK_END},
};

const BulkCommand* findBulkCommand(juce::uint16 command)
{
    for (const auto& entry : C_bulkCommands)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

// The file in the data folder; none (logged) while the data folder is not an absolute path.
juce::File dataFile(const juce::String& name)
{
    const auto folder = ZSystemSetting::C_Singleton.dataFolder;
    if (folder.isEmpty() || !juce::File::isAbsolutePath(folder))
    {
        logError("ZVarnelloService: no data folder for " + name);
        return {};
    }
    return juce::File(folder + "/" + name);
}

// Fills the reply's header around a payload already laid out in it; the bytes to send.
unsigned int completeReply(ZVarnelloMessage& reply, const unsigned char* request, unsigned char result)
{
    auto* buffer = reply.ZgetBuffer();
    reply.ZsetResultCode(result);
    std::memcpy(buffer + C_destinationOffset, request + C_sourceOffset, 6);
    reply.ZloadSourceDevice();
    reply.ZloadTransportType(C_transportTCP);
    if (!reply.ZupdateMessageLengthAndCRC())
        return 0;
    return (unsigned int) reply.ZgetLengthField() + 2;
}

unsigned int headerReply(juce::MemoryBlock& block, const unsigned char* request, juce::uint16 command,
                         juce::uint16 preset, juce::uint16 sequence, unsigned char result)
{
    constexpr unsigned int size = C_frameOverhead + ZVarnelloCPUPayload::C_headerLength;
    if (block.getSize() < size)
        block.setSize(size);
    ZVarnelloCPUCommandMessage reply;
    unsigned short index = 0;
    reply.ZinitializeMessage(&index, block.getData(), (unsigned int) block.getSize());
    reply.ZloadCommand(command, preset, sequence);
    return completeReply(reply, request, result);
}

// A plain file name that is none of the program's own files in the data folder.
bool isPlainPanelName(const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.startsWithChar('.'))
        return false;
    for (auto c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    const juce::String reserved[] = {ZSystemSetting::C_settingsFileName, ZSystemSetting::C_systemDeviceFileName,
                                     "ControlPanelConfig.xml", "TolmarControlFW.zip"};
    for (const auto& own : reserved)
        if (name.equalsIgnoreCase(own))
            return false;
    for (const auto* temp : ZVarnelloService::C_receivingBulkLoadFileName)
        if (name.equalsIgnoreCase(temp))
            return false;
    return !name.startsWithIgnoreCase(ZSafeFile::C_temporaryPrefix) && !name.containsIgnoreCase("_Backup_");
}
} // namespace

// ---- connections ----

void ZVarnelloService::ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int)
{
    if (processor == nullptr)
        return;
    std::lock_guard<std::mutex> lock(bulkLock);
    const auto id = connectionIDs.ZnextID(processor);
    if (id != 0 && id <= (juce::uint32) std::numeric_limits<int>::max())
        processor->c_connectionID = (int) id;
}

void ZVarnelloService::ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int)
{
    if (processor == nullptr)
        return;
    const int id = processor->c_connectionID.load();
    if (id <= 0)
        return;
    std::lock_guard<std::mutex> lock(bulkLock);
    if (connectionIDs.ZgetOwner((juce::uint32) id) != processor)
        return;
    connectionIDs.ZreleaseID((juce::uint32) id);
    // A transfer its connection left unfinished ends with it; nothing is stored.
    for (int type = 0; type < ZVARNELLO_BULK_TYPE_COUNT; ++type)
        if (bulk[type].receiving && bulk[type].owner == id)
        {
            logError("ZVarnelloService->ZtcpConnectionRemovedHandler: transfer of " +
                     juce::String(C_receivingBulkLoadFileName[type]) + " ended with its connection");
            bulk[type] = BulkReceive();
        }
}

juce::String ZVarnelloService::zpeerOf(int connectionID) const
{
    std::lock_guard<std::mutex> lock(bulkLock);
    return zpeerOfLocked(connectionID);
}

juce::String ZVarnelloService::zpeerOfLocked(int connectionID) const
{
    if (connectionID <= 0)
        return {};
    const auto* processor = static_cast<const ZTCPProcessor*>(connectionIDs.ZgetOwner((juce::uint32) connectionID));
    return processor != nullptr ? processor->ZgetPeerAddress() : juce::String();
}

// ---- frames ----

void ZVarnelloService::ZtcpMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int length,
                                          juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* result)
{
    unsigned int size = 0;
    // The frame is L + 2 bytes (E + 2 extended), never past the received block.
    const auto frameBytes = (unsigned int) juce::jmin((size_t) length + 2, message.getSize());
    const unsigned char code =
        zhandleTCPFrame(connectionID, static_cast<const unsigned char*>(message.getData()), frameBytes, reply, size);
    if (replyLength != nullptr)
        *replyLength = size;
    if (result != nullptr)
        *result = code;
}

unsigned char ZVarnelloService::zhandleTCPFrame(int connectionID, const unsigned char* frame, unsigned int length,
                                                juce::MemoryBlock& reply, unsigned int& replyLength)
{
    replyLength = 0;
    if (frame == nullptr || length < C_frameOverhead)
        return C_resultUnknownPayload;
    const unsigned char type = ZVarnelloMessage::ZgetPayloadType(frame, length);
    switch (type)
    {
    case C_payloadDSP:
    case C_payloadDSPMultiWrite:
        return zhandleTCPDSPMessage(frame, length, type == C_payloadDSPMultiWrite, reply, replyLength);
    case C_payloadCPU:
        return zhandleTCPCPUMessage(connectionID, frame, length, reply, replyLength);
    case C_payloadCPUExtended:
        return zhandleTCPPCConfigMessage(zpeerOf(connectionID), frame, length, reply, replyLength);
    default:
        logFromPeer(zpeerOf(connectionID),
                    "ZVarnelloService->ZtcpMessageHandler: Unexpected Payload :" + juce::String((int) type));
        return C_resultUnknownPayload;
    }
}

unsigned char ZVarnelloService::zhandleTCPDSPMessage(const unsigned char* frame, unsigned int length, bool multi,
                                                     juce::MemoryBlock& reply, unsigned int& replyLength)
{
    ZDSPZorvanParameterID parameter;
    if (multi)
        zhandleDSPMultiWrite(frame, length, &parameter);
    else
        zhandleDSPWrite(frame, length, &parameter);
    constexpr unsigned int size = C_frameOverhead + ZVarnelloDSPAddress::C_length;
    if (reply.getSize() < size)
        reply.setSize(size);
    ZVarnelloDSPReadMessage message;
    unsigned short index = 0;
    message.ZinitializeMessage(&index, reply.getData(), (unsigned int) reply.getSize());
    message.ZgetReadPayload()->ZloadDSPParameter(&parameter);
    replyLength = completeReply(message, frame, C_resultHandled);
    return C_resultHandled;
}

unsigned char ZVarnelloService::zhandleTCPCPUMessage(int connectionID, const unsigned char* frame, unsigned int length,
                                                     juce::MemoryBlock& reply, unsigned int& replyLength)
{
    const juce::uint16 command = ZVarnelloCPUMessage::ZgetCPUCommand(frame, length);
    const juce::uint16 preset = ZVarnelloCPUMessage::ZgetCPUPresetNumber(frame, length);
    const juce::uint16 sequence = ZVarnelloCPUMessage::ZgetCPUPayloadSequence(frame, length);
    const unsigned int frameLength = juce::jmin((unsigned int) ZreadU16(frame + C_lengthOffset) + 2, length);
    unsigned char result = C_resultHandled;
    switch (command)
    {
    case ZVARNELLO_CPU_REMOTE_RESET:
    case ZVARNELLO_CPU_TCP_TEST:
        break;
    case ZVARNELLO_CPU_SET_DEVICE_NAME:
    {
        // The 32-byte field up to its first zero byte, as far as the frame holds it.
        const unsigned int end = juce::jmin(frameLength > 0 ? frameLength - 1 : 0u, C_cpuDataOffset + 32u);
        unsigned int stop = C_cpuDataOffset;
        while (stop < end && frame[stop] != 0)
            ++stop;
        const auto* text = (const char*) frame + C_cpuDataOffset;
        const int size = (int) (stop - C_cpuDataOffset);
        if (!juce::CharPointer_UTF8::isValidString(text, size))
        {
            logFromPeer(zpeerOf(connectionID), "ZVarnelloService->zhandleTCPCPUMessage: device name is not UTF-8; kept");
            result = C_resultBadSegment;
            break;
        }
        const auto name = size > 0 ? juce::String::fromUTF8(text, size) : juce::String();
        // The service's own identity; saved when it is the settings' system device.
        if (auto* system = systemDevice.load())
        {
            system->deviceName = name;
            if (system == ZSystemSetting::C_Singleton.systemDeviceID.get())
                ZSystemSetting::ZsaveSystemDeviceXML();
        }
        break;
    }
    case ZVARNELLO_CPU_FLASH_PANEL:
    {
        const bool on = frameLength > C_cpuDataOffset + 1 && frame[C_cpuDataOffset] == 1;
        deviceListeners.callNewestFirst([on](ZVarnelloDeviceServiceListener& l) { l.ZDeviceFlashActionReceived(on); });
        break;
    }
    default:
        if (const auto* bulkCommand = findBulkCommand(command))
        {
            result = zhandleBulkDataLoadMessage(connectionID, bulkCommand->type, bulkCommand->action, frame, frameLength);
            break;
        }
        logFromPeer(zpeerOf(connectionID), "ZVarnelloService->zhandleTCPCPUMessage: Unexpected CPU command received :" +
                                               juce::String::formatted("0x%4x", (unsigned int) command));
        return C_resultUnexpectedCommand;
    }
    replyLength = headerReply(reply, frame, (juce::uint16) (0x8000 | command), preset, sequence, result);
    return result;
}

unsigned char ZVarnelloService::zhandleTCPPCConfigMessage(const juce::String& peer, const unsigned char* frame,
                                                          unsigned int length,
                                                          juce::MemoryBlock& reply, unsigned int& replyLength)
{
    const juce::uint16 command = ZVarnelloCPUMessage::ZgetCPUCommand(frame, length);
    const char* fixedName = nullptr;
    const char* removalFailure = nullptr;
    bool firmware = false;
    switch (command)
    {
    case ZVARNELLO_CPU_PANEL_CONFIG_LOAD:
        fixedName = "ControlPanelConfig.xml";
        removalFailure = "ZVarnelloService::zhandleTCPPCConfigMessage: error removing old config File:";
        break;
    case ZVARNELLO_CPU_PANEL_IMAGE_LOAD:
        removalFailure = "ZVarnelloService::zhandleTCPPCConfigMessage: error removing old iamge File:";
        break;
    case ZVARNELLO_CPU_ANDROID_FIRMWARE_LOAD:
        fixedName = "TolmarControlFW.zip";
        removalFailure = "ZVarnelloService::zhandleTCPPCConfigMessage: error removing old firmware File:";
        firmware = true;
        break;
    default:
        logFromPeer(peer, "ZVarnelloService->zhandleTCPPCConfigMessage: Unexpected CPU command received :" +
                              juce::String::formatted("0x%4x", (unsigned int) command));
        return C_resultUnexpectedCommand;
    }
    const auto answer = [&](unsigned char result)
    {
        replyLength = headerReply(reply, frame, (juce::uint16) (command + 1), 0, 0, result);
        return result;
    };
    // The data must lie within the received frame (E + 2 bytes, the end byte last).
    if (length < C_panelDataOffset + 1)
    {
        logFromPeer(peer, "ZVarnelloService::zhandleTCPPCConfigMessage: frame too short for panel data");
        return answer(C_resultBadSegment);
    }
    const juce::uint32 dataLength = ZreadU32(frame + C_panelLengthOffset);
    if ((juce::uint64) dataLength > (juce::uint64) length - 1 - C_panelDataOffset)
    {
        logFromPeer(peer, "ZVarnelloService::zhandleTCPPCConfigMessage: data length " + juce::String(dataLength) +
                              " beyond the frame; refused");
        return answer(C_resultBadSegment);
    }
    juce::String name;
    if (fixedName != nullptr)
        name = fixedName;
    else
    {
        unsigned int stop = C_panelNameOffset;
        while (stop < C_panelNameOffset + C_panelNameWidth && frame[stop] != 0 && frame[stop] != 0xFF)
            ++stop;
        const auto* text = (const char*) frame + C_panelNameOffset;
        const int size = (int) (stop - C_panelNameOffset);
        if (juce::CharPointer_UTF8::isValidString(text, size))
            name = juce::String::fromUTF8(text, size);
        if (name.isEmpty() || !isPlainPanelName(name))
        {
            logFromPeer(peer, "ZVarnelloService::zhandleTCPPCConfigMessage: panel image name refused: " + name.quoted());
            return answer(C_resultTempFileFailed);
        }
    }
    const auto file = dataFile(name);
    if (file == juce::File())
        return answer(C_resultTempFileFailed);
    if (file.isDirectory())
    {
        logError(juce::String(removalFailure) + file.getFileName());
        return answer(C_resultRemoveFailed);
    }
    const auto written = ZSafeFile::Zwrite(file, frame + C_panelDataOffset, dataLength);
    if (!written.ok())
    {
        logError(juce::String(removalFailure) + file.getFileName() + " (" + written.error + ")");
        return answer(C_resultTempFileFailed);
    }
    deviceListeners.callNewestFirst(
        [firmware](ZVarnelloDeviceServiceListener& l)
        {
            if (firmware)
                l.ZAndroidFirmwareLoadReceived();
            else
                l.ZConfigReLoadReceived();
        });
    return answer(C_resultHandled);
}

// ---- bulk loads ----

unsigned char ZVarnelloService::zhandleBulkDataLoadMessage(int connectionID, ZVarnelloBulkLoadType type,
                                                           ZVarnelloBulkLoadAction action, const unsigned char* frame,
                                                           unsigned int frameLength)
{
    if (type < 0 || type >= ZVARNELLO_BULK_TYPE_COUNT)
        return C_resultUnexpectedCommand;
    const auto fileOf = [type] { return dataFile(C_receivingBulkLoadFileName[type]); };
    std::unique_lock<std::mutex> lock(bulkLock);
    auto& state = bulk[type];
    switch (action)
    {
    case ZVARNELLO_BULK_BEGIN:
    {
        if (state.receiving)
            return C_resultAlreadyReceiving;
        state = BulkReceive();
        state.receiving = true;
        state.preparing = true;
        state.owner = connectionID;
        lock.unlock();
        const auto file = fileOf();
        // The old file goes and an empty one takes its place: the folder must take the file.
        const auto prepared = file == juce::File() || file.isDirectory()
                                  ? ZSafeFile::ZResult{ZSafeFile::Z_SAFE_REPLACE_FAILED, "no file", {}}
                                  : ZSafeFile::Zwrite(file, nullptr, 0);
        lock.lock();
        state.preparing = false;
        if (!prepared.ok())
        {
            logError("ZVarnelloService->zhandleBulkDataLoadMessage: Error opening temp file :" + file.getFullPathName());
            state = BulkReceive();
            return C_resultTempFileFailed;
        }
        return C_resultHandled;
    }
    case ZVARNELLO_BULK_DATA:
    {
        if (!state.receiving || state.owner != connectionID)
            return C_resultNotReceiving;
        if (state.preparing)
        {
            state = BulkReceive();
            return C_resultTempFileFailed;
        }
        const juce::uint16 segment = frame != nullptr ? ZVarnelloCPUMessage::ZgetCPUPayloadSequence(frame, frameLength) : 0;
        const unsigned int size = frameLength > C_cpuDataOffset + 1 ? frameLength - C_cpuDataOffset - 1 : 0;
        if (segment != state.expected || size == 0)
        {
            logFromPeer(zpeerOfLocked(connectionID),
                        "ZVarnelloService->zhandleBulkDataLoadMessage: Invalid sequence with size:" + juce::String(size) +
                            " Expecting sequence:" + juce::String(state.expected) +
                            " Got sequence:" + juce::String(segment));
            return C_resultBadSegment;
        }
        if (state.data.getSize() + size > C_maxBulkBytes)
        {
            logError("ZVarnelloService->zhandleBulkDataLoadMessage: transfer of " +
                     juce::String(C_receivingBulkLoadFileName[type]) + " passes " + juce::String(C_maxBulkBytes) +
                     " bytes; ended");
            state = BulkReceive();
            return C_resultTempFileFailed;
        }
        state.data.append(frame + C_cpuDataOffset, size);
        state.expected = (juce::uint16) (state.expected + 1);
        return C_resultHandled;
    }
    case ZVARNELLO_BULK_END:
    default:
    {
        if (!state.receiving || state.owner != connectionID || state.preparing)
            return C_resultNotReceiving;
        juce::MemoryBlock data;
        data.swapWith(state.data);
        state = BulkReceive();
        lock.unlock();
        const auto file = fileOf();
        if (file == juce::File())
            return C_resultTempFileFailed;
        const auto written = ZSafeFile::Zwrite(file, data.getData(), data.getSize());
        if (!written.ok())
        {
            logError("ZVarnelloService->zhandleBulkDataLoadMessage: Error writing temp file :" + file.getFullPathName() +
                     " (" + written.error + ")");
            return C_resultTempFileFailed;
        }
        return C_resultHandled;
    }
    }
}

bool ZVarnelloService::ZisBulkReceiving(ZVarnelloBulkLoadType type) const
{
    if (type < 0 || type >= ZVARNELLO_BULK_TYPE_COUNT)
        return false;
    std::lock_guard<std::mutex> lock(bulkLock);
    return bulk[type].receiving;
}

// ---- start and stop ----

bool ZVarnelloService::ZstartDeviceRole(const juce::String& localAddress, int port)
{
    auto* service = this;
    ZstopDeviceRole();
    bool ok = false;
    auto server = std::make_unique<ZTCPServer>(port, VarnelloProtocol, ok, localAddress);
    if (!ok)
        return false;
    server->c_serverListenerList.add(service);
    server->startThread();
    std::lock_guard<std::mutex> lock(service->serverLock);
    service->tcpServer = std::move(server);
    service->tcpServerEnabled = true;
    return true;
}

void ZVarnelloService::ZstopDeviceRole()
{
    auto* service = this;
    std::unique_ptr<ZTCPServer> server;
    {
        std::lock_guard<std::mutex> lock(service->serverLock);
        server = std::move(service->tcpServer);
        service->tcpServerEnabled = false;
    }
    if (server != nullptr)
    {
        server->ZstopServer();
        server->ZstopThread();
        server->c_serverListenerList.remove(service);
    }
    service->zendConnectionTransfers();
}

void ZVarnelloService::zendConnectionTransfers()
{
    // Transfers of connections a stop ended go with them.
    std::lock_guard<std::mutex> lock(bulkLock);
    for (auto& state : bulk)
        if (state.receiving && state.owner > 0)
            state = BulkReceive();
    connectionIDs.Zclear();
}
