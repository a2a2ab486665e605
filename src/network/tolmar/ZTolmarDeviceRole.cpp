// The computer acting as a Tolmar device towards peers that connect to it: numbering of update
// connections and the answers to request frames.
#include "network/tolmar/ZTolmarService.h"

#include "core/ZLogger.h"
#include "core/ZDeviceID.h"
#include "network/tolmar/ZTCPTolmarProcessor.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZTCPServer.h"

#include <cstring>

namespace
{
void logError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

// Copies the message's frame into the reply block (0 for an empty message).
void answerWith(const ZTolmarMessage& message, juce::MemoryBlock& reply, unsigned int& replyLength)
{
    const auto length = message.ZgetMessageLength();
    if (length == 0 || message.ZgetMessageBuffer() == nullptr)
    {
        replyLength = 0;
        return;
    }
    if (reply.getSize() < length)
        reply.setSize(length);
    std::memcpy(reply.getData(), message.ZgetMessageBuffer(), length);
    replyLength = length;
}

void answerError(int code, juce::MemoryBlock& reply, unsigned int& replyLength)
{
    ZTolmarNumericMessage error;
    error.ZinitializeMessage(TOLMAR_CMD_ERROR);
    error.ZaddNumericSystemSegment(TOLMAR_CMD_ERROR, TOLMAR_INT_ERROR, code);
    answerWith(error, reply, replyLength);
}

void answerBareError(juce::MemoryBlock& reply, unsigned int& replyLength)
{
    ZTolmarNumericMessage error;
    error.ZinitializeMessage(TOLMAR_CMD_ERROR);
    answerWith(error, reply, replyLength);
}

void answerOk(ZTolmarMessage& message, juce::MemoryBlock& reply, unsigned int& replyLength)
{
    message.ZinitializeMessage(TOLMAR_CMD_OK);
    message.pendingFlag = 0;
    answerWith(message, reply, replyLength);
}

bool isInternalTarget(const juce::uint8* target, juce::uint32 length)
{
    const juce::uint32 prefix = 5u * (juce::uint32) ZTolmarMessage::C_internalTargetPrefixLength;
    return target != nullptr && length > prefix && std::memcmp(target, "/Int/", prefix) == 0;
}

bool isTarget(const juce::uint8* target, juce::uint32 length, const char* text)
{
    const auto size = (juce::uint32) std::strlen(text);
    return target != nullptr && length == size && std::memcmp(target, text, size) == 0;
}
} // namespace

// ---- connections ----

void ZTolmarService::ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port)
{
    if (dynamic_cast<ZTCPTolmarProcessor*>(processor) == nullptr)
    {
        logError("ZTolmarService::ZtcpConnectionCreatedHandler: Invalid Protocol");
        return;
    }
    if (port != C_systemUpdatePort)
    {
        logError("******* TCP other connection type setup -> At Port:" + juce::String(port));
        return;
    }
    int id = 0;
    {
        const juce::ScopedLock lock(updateConnectionLock);
        for (const auto& entry : updateConnections)
            if (entry.second == processor)
            {
                logError("ZTolmarService::ZtcpConnectionCreatedHandler: duplicate update TCP connection detected. "
                         "ignore this new one!");
                return;
            }
        const auto next = updateConnectionIDs.ZnextID(processor);
        if (next == 0 || next > (juce::uint32) std::numeric_limits<int>::max() ||
            updateConnections.count((int) next) > 0)
        {
            logError("ZTolmarService::ZtcpConnectionCreatedHandler: Cannot obtain next unique ID. ignore this "
                     "connection");
            return;
        }
        id = (int) next;
        processor->c_connectionID = id;
        updateConnections[id] = processor;
    }
    logError("******* TCP Update connection setup ID " + juce::String(id) +
             " -> Port:" + juce::String(C_systemUpdatePort));
    controlCommandListeners.callNewestFirst([id](ZTolmarControlCommandListener& l) { l.ZUpdateConnectionCreated(id); });
}

void ZTolmarService::ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port)
{
    logError("*** Detected TCP connection removed : Port: " + juce::String(port));
    if (dynamic_cast<ZTCPTolmarProcessor*>(processor) == nullptr)
    {
        logError("ZTolmarService::ZtcpConnectionRemovedHandler: Invalid Protocol");
        return;
    }
    if (port != C_systemUpdatePort)
        return;
    const int id = processor->c_connectionID.load();
    logError("****** TCP connection removed ID " + juce::String(id) + " -> Port:" + juce::String(C_systemUpdatePort));
    {
        const juce::ScopedLock lock(updateConnectionLock);
        const auto found = updateConnections.find(id);
        // Only the ID this processor holds goes back: another connection's ID stays taken.
        if (found == updateConnections.end() || found->second != processor)
        {
            logError("ZTolmarService::ZtcpConnectionRemovedHandler: Cannot location connection to remote. Ignore!");
            return;
        }
        updateConnectionIDs.ZreleaseID((juce::uint32) id);
        updateConnections.erase(found);
    }
    controlCommandListeners.callNewestFirst([id](ZTolmarControlCommandListener& l) { l.ZUpdateConnectionRemoved(id); });
}

int ZTolmarService::ZgetUpdateConnectionCount() const
{
    const juce::ScopedLock lock(updateConnectionLock);
    return (int) updateConnections.size();
}

std::vector<juce::uint64> ZTolmarService::ZgetGroupDevices() const
{
    const juce::ScopedLock lock(groupDevicesLock);
    std::vector<juce::uint64> keys;
    for (const auto& entry : groupDeviceAddresses)
        keys.push_back(entry.first);
    return keys;
}

// ---- requests ----

void ZTolmarService::ZtcpMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                                        juce::MemoryBlock& reply, unsigned int* replySize, unsigned char*)
{
    if (replySize == nullptr)
        return;
    unsigned int replyLength = 0;
    // Never past the received bytes, whatever length the caller names.
    const auto length = (juce::uint32) juce::jmin((size_t) messageSize, message.getSize());
    zhandleRequest(connectionID, static_cast<const juce::uint8*>(message.getData()), length, reply, replyLength);
    *replySize = replyLength;
}

void ZTolmarService::zhandleRequest(int connectionID, const juce::uint8* frame, juce::uint32 length,
                                    juce::MemoryBlock& reply, unsigned int& replyLength)
{
    replyLength = 0;
    const auto command = ZTolmarMessage::ZobtainValidateCommandID(frame, length);
    if (command == TOLMAR_CMD_NONE)
    {
        ZLogger::ZlogRepeatable(ZLOG_ERROR, "connection " + juce::String(connectionID),
                                "ZTolmarService->ZtcpMessageHandler: Invalid command. Skipping message");
        return;
    }
    auto request = ZTolmarMessage::ZcreateMessageForCommand(command);
    auto answer = ZTolmarMessage::ZcreateMessageForCommand(command);
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    const auto readFirst = [&]
    {
        return request->ZinterpretMessageBuffer(frame, length) &&
               request->ZinterpretNextSegment(target, targetLength, value, valueLength);
    };

    switch (command)
    {
    case TOLMAR_CMD_KEEPALIVE:
    {
        zupdateSystemHeartBeatAndKeepAliveMessage();
        const juce::ScopedLock lock(keepAliveReplyMessage.messageLock);
        answerWith(keepAliveReplyMessage, reply, replyLength);
        break;
    }
    case TOLMAR_CMD_DEVINFO:
        if (request->ZinterpretMessageBuffer(frame, length))
            answerWith(systemDeviceInfoMessage, reply, replyLength);
        else
        {
            logError("ZTolmarService->ZtcpMessageHandler: Error processing device info request message");
            answerError(0, reply, replyLength);
        }
        break;
    case TOLMAR_CMD_PROJECTGROUP:
    {
        const bool read = readFirst();
        const auto id = read ? ZTolmarMessage::ZdetermineTargetID(target, targetLength) : TOLMAR_TARGET_COUNT;
        if (!read || id > TOLMAR_CPU_LOG_PREPARE || valueLength == 0 || value == nullptr)
        {
            logError("ZTolmarService->ZtcpMessageHandler: Error processing project group setup message");
            answerBareError(reply, replyLength);
        }
        else if (id == TOLMAR_DEV_GROUPID)
        {
            zreplaceProjectGroup(value, valueLength);
            answerOk(*answer, reply, replyLength);
        }
        else
            answerBareError(reply, replyLength);
        break;
    }
    case TOLMAR_CMD_GETFILEINFO:
    case TOLMAR_CMD_DELETEFILE:
    case TOLMAR_CMD_UPLOADFILE:
    case TOLMAR_CMD_DOWNLOADFILE:
        zhandleFileRequest(command, *request, *answer, frame, length, reply, replyLength);
        break;
    case TOLMAR_CMD_RESET:
        if (!resetRequested.exchange(true))
            controlCommandListeners.callNewestFirst([](ZTolmarControlCommandListener& l) { l.ZDeviceResetReceived(); });
        answerOk(*answer, reply, replyLength);
        break;
    case TOLMAR_CMD_GET:
    case TOLMAR_CMD_GETSTR:
    case TOLMAR_CMD_SET:
    case TOLMAR_CMD_SETSTR:
    case TOLMAR_CMD_SUBSCRIBE:
    case TOLMAR_CMD_UNSUBSCRIBE:
    case TOLMAR_CMD_UPDATE:
    case TOLMAR_CMD_UPDATESTR:
    case TOLMAR_CMD_UPLOAD:
    case TOLMAR_CMD_DOWNLOAD:
    case TOLMAR_CMD_LOCK:
    case TOLMAR_CMD_UNLOCK:
    case TOLMAR_CMD_RUN:
        zhandleGenericRequest(connectionID, command, *request, *answer, frame, length, reply, replyLength);
        break;
    default:
        logError("ZTolmarService->ZtcpMessageHandler: Unexpected Message Command for TCP:" +
                 juce::String((int) command));
        answerError(2, reply, replyLength);
        break;
    }
}

// A file request (information, removal, upload, download): told to the control-command
// listeners, who fill the answer; error 1 for a request that does not read.
void ZTolmarService::zhandleFileRequest(ZorvanTolmarCommandID command, ZTolmarMessage& request, ZTolmarMessage& answer,
                                        const juce::uint8* frame, juce::uint32 length, juce::MemoryBlock& reply,
                                        unsigned int& replyLength)
{
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    if (!request.ZinterpretMessageBuffer(frame, length) ||
        !request.ZinterpretNextSegment(target, targetLength, value, valueLength))
    {
        answerError(1, reply, replyLength);
        return;
    }
    if (command == TOLMAR_CMD_GETFILEINFO || command == TOLMAR_CMD_DELETEFILE)
    {
        answer.ZinitializeMessage(TOLMAR_CMD_OK);
        controlCommandListeners.callNewestFirst(
            [&](ZTolmarControlCommandListener& l)
            {
                if (command == TOLMAR_CMD_GETFILEINFO)
                    l.ZFileInfoRequested(target, targetLength, answer);
                else
                    l.ZFileDeleteRequested(target, targetLength, answer);
            });
        answerWith(answer, reply, replyLength);
        return;
    }
    juce::uint32 nameLength = 0;
    juce::Array<juce::uint32> range;
    if (!ZTolmarMessage::ZinterpretFileTargetInfo(target, targetLength, nameLength, range) || range.size() < 3)
    {
        answerError(1, reply, replyLength);
        return;
    }
    answer.ZinitializeMessage(TOLMAR_CMD_OK);
    controlCommandListeners.callNewestFirst(
        [&](ZTolmarControlCommandListener& l)
        {
            if (command == TOLMAR_CMD_UPLOADFILE)
                l.ZFileUploadReceived(target, nameLength, value, valueLength, range, answer);
            else
                l.ZFileDownloadRequested(target, nameLength, value, valueLength, range, answer);
        });
    answerWith(answer, reply, replyLength);
}

void ZTolmarService::zhandleGenericRequest(int connectionID, ZorvanTolmarCommandID command, ZTolmarMessage& request,
                                           ZTolmarMessage& answer, const juce::uint8* frame, juce::uint32 length,
                                           juce::MemoryBlock& reply, unsigned int& replyLength)
{
    if (!request.ZinterpretMessageBuffer(frame, length))
        return;
    answer.ZinitializeMessage(TOLMAR_CMD_OK);
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    while (request.ZinterpretNextSegment(target, targetLength, value, valueLength))
    {
        if (isInternalTarget(target, targetLength))
        {
            if (isTarget(target, targetLength, "/Int/TcpTest"))
                answer.pendingFlag = 0;
            continue;
        }
        controlCommandListeners.callNewestFirst(
            [&](ZTolmarControlCommandListener& l)
            {
                if (connectionID < 0)
                    l.ZControlCommandReceived(command, target, targetLength, value, valueLength, answer);
                else
                    l.ZAsyncControlCommandReceived(connectionID, command, target, targetLength, value, valueLength);
            });
    }
    if (connectionID >= 0)
        return;
    if (answer.pendingFlag == 0)
    {
        answerWith(answer, reply, replyLength);
        return;
    }
    logError("ZTolmarService->ZtcpMessageHandler: Error processing request message");
    answerError(answer.pendingFlag, reply, replyLength);
}

void ZTolmarService::zreplaceProjectGroup(const juce::uint8* value, juce::uint32 length)
{
    ZclearAllGroupDevices();
    controlCommandListeners.callNewestFirst([](ZTolmarControlCommandListener& l) { l.ZProjectGroupCleared(); });
    juce::uint64 ownKey = 0;
    const bool hasOwn = systemDeviceID != nullptr;
    if (hasOwn)
        for (int i = 0; i < 6; ++i)
            ownKey = (ownKey << 8) | systemDeviceID->deviceMacAddress[i];
    std::vector<juce::uint64> added;
    for (juce::uint32 at = 0; at + 8 <= length; at += 8)
    {
        juce::uint64 key = 0;
        for (int i = 0; i < 8; ++i)
            key = (key << 8) | value[at + (juce::uint32) i];
        const juce::ScopedLock lock(groupDevicesLock);
        if ((hasOwn && key == ownKey) || groupDeviceAddresses.count(key) > 0)
            continue;
        groupDeviceAddresses.emplace(key, juce::String());
        groupDeviceKeepAlive.emplace(key, -1);
        added.push_back(key);
    }
    if (!added.empty())
        controlCommandListeners.callNewestFirst([&](ZTolmarControlCommandListener& l)
                                                { l.ZProjectGroupDevicesAdded(added.data(), (int) added.size()); });
}

// ---- start and stop ----

bool ZTolmarService::ZstartDeviceRole(const juce::String& localAddress, juce::Array<int>* failedPorts)
{
    ZstopDeviceRole();
    auto& s = *this;
    bool all = true;
    const int ports[2] = {C_systemControlPort, C_systemUpdatePort};
    for (int i = 0; i < 2; ++i)
    {
        bool ok = false;
        auto server = std::make_unique<ZTCPServer>(ports[i], TolmarProtocol, ok, localAddress);
        if (!ok)
        {
            all = false;
            if (failedPorts != nullptr)
                failedPorts->add(ports[i]);
            continue;
        }
        server->c_serverListenerList.add(&s);
        server->startThread();
        const juce::ScopedLock lock(s.deviceRoleLock);
        s.deviceRoleServers[i] = std::move(server);
    }
    return all;
}

void ZTolmarService::ZstopDeviceRole()
{
    auto& s = *this;
    std::unique_ptr<ZTCPServer> servers[2];
    {
        const juce::ScopedLock lock(s.deviceRoleLock);
        for (int i = 0; i < 2; ++i)
            servers[i] = std::move(s.deviceRoleServers[i]);
    }
    for (auto& server : servers)
        if (server != nullptr)
            server->ZstopServer();
    for (auto& server : servers)
        if (server != nullptr)
        {
            server->ZstopThread();
            server->c_serverListenerList.remove(&s);
        }
    // Connections the stop took are no longer numbered.
    std::vector<int> gone;
    {
        const juce::ScopedLock lock(s.updateConnectionLock);
        for (const auto& entry : s.updateConnections)
            gone.push_back(entry.first);
        s.updateConnections.clear();
        s.updateConnectionIDs.Zclear();
    }
    for (const int id : gone)
        s.controlCommandListeners.callNewestFirst([id](ZTolmarControlCommandListener& l)
                                                  { l.ZUpdateConnectionRemoved(id); });
}
