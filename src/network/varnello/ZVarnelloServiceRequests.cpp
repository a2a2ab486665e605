// Requests that the computer sends to one device over TCP and whose reply it waits for.
#include "network/varnello/ZVarnelloService.h"

#include "core/ZDeviceID.h"
#include "core/ZLogger.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSocketIO.h"
#include "network/transport/ZTCPClient.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloCPUSetupMessages.h"
#include "network/varnello/ZVarnelloExchange.h"

using namespace ZVarnelloFrame;

namespace
{
enum ZReplyCheck
{
    C_replyGood = 0,
    C_replyBad = 1,
    C_replyBusy = 2,
    C_replyError = 3,
    C_replyOther = 4
};

void zlog(ZLogLevel level, const char* operation, const juce::String& text)
{
    ZLogger::Zlog(level, juce::String("ZVarnelloService->") + operation + ": " + text);
}

// Fills the header for TCP and finishes the frame.
void zprepareTCP(ZDeviceID* device, ZVarnelloMessage* request)
{
    request->ZloadDestinationDevice(device);
    request->ZloadSourceDevice();
    request->ZloadTransportType(C_transportTCP);
    request->ZupdateMessageLengthAndCRC();
}

bool zisCPU(const ZVarnelloMessage* message)
{
    const unsigned char* bytes = message->ZgetBuffer();
    return bytes != nullptr && message->ZgetBufferSize() > C_payloadTypeOffset &&
           (bytes[C_payloadTypeOffset] == C_payloadCPU || bytes[C_payloadTypeOffset] == C_payloadCPUExtended);
}
} // namespace

int ZVarnelloService::zexchange(ZDeviceID* device, const unsigned char* request, unsigned int requestSize,
                                unsigned char* reply, unsigned int replyCapacity)
{
    std::shared_ptr<ZTCPClient> client = ZgetTCPClient();
    if (client == nullptr || device == nullptr || reply == nullptr)
        return -1;
    ZTCPClientConnection* connection =
        client->zgetConnection(device->deviceIPAddressString, ZNetworkEnvironment::Zport(C_tcpPort), true);
    if (connection == nullptr)
        return -1;

    int received = -1;
    {
        const juce::ScopedLock lock(connection->stateLock);
        // Whatever a device sent before this request (a late reply) is not this request's answer; a
        // connection the device has closed is opened again before the request goes out.
        bool open = connection->socket != nullptr;
        unsigned char stale[1024];
        while (open)
        {
            const int n = ZSocketIO::ZreadSome(*connection->socket, stale, (int) sizeof(stale), 0);
            if (n == ZSocketIO::ZreadClosed)
                open = false;
            if (n <= 0)
                break;
        }
        if (!open)
            open = connection->Zconnect();
        if (open && connection->ZsendMessage(request, requestSize) && connection->socket != nullptr)
        {
            // The reply ends at its header's length: read the length, then exactly the rest.
            const int budget = ZNetworkTime::ZreplyBudgetMs(ZgetTimes().replyBudgetMs);
            const juce::uint32 asked = juce::Time::getMillisecondCounter();
            const juce::uint32 deadline = asked + (juce::uint32) budget;
            unsigned int need = juce::jmin(3u, replyCapacity);
            unsigned int got = 0;
            bool lengthKnown = false;
            while (got < need && juce::Time::getMillisecondCounter() < deadline && client->ZisRunning() && !stopping)
            {
                const int n = ZSocketIO::ZreadSome(*connection->socket, reply + got, (int) (need - got), 20);
                if (n == ZSocketIO::ZreadClosed)
                {
                    connection->socket->close(); // reopened by the next request
                    break;
                }
                got += (unsigned int) juce::jmax(0, n);
                if (!lengthKnown && got >= 3)
                {
                    lengthKnown = true;
                    need = juce::jmin((unsigned int) ZreadU16(reply + C_lengthOffset) + 2, replyCapacity);
                }
            }
            received = (int) got;
            if (got < need)
                ZNetworkTime::ZnoteShortWaitRanOut((int) (juce::Time::getMillisecondCounter() - asked));
            // A reply cut short or not framed as one leaves the stream out of step: start afresh.
            const bool framed = lengthKnown && got == need && reply[0] == C_startByte && reply[need - 1] == C_endByte;
            if (framed)
                ZNetworkTime::ZnoteAnswered();
            else if (connection->socket != nullptr)
                connection->socket->close();
        }
    }
    client->zreleaseConnection(connection);
    return received;
}

int ZVarnelloExchange::ZcheckReply(ZVarnelloMessage* request, ZVarnelloMessage* reply, int received,
                                   const char* operation, bool checkBufferSize)
{
    const unsigned int capacity = reply->ZgetBufferSize();
    unsigned int length = 0;
    bool bad = received < (int) C_headerLength || (checkBufferSize && capacity < C_frameOverhead);
    if (!bad)
    {
        length = reply->ZgetLengthField();
        bad = length + 2 > capacity || (unsigned int) received < length + 2 || !reply->ZvalidateMessageCRC();
    }
    if (bad)
    {
        zlog(ZLOG_ERROR, operation,
             "Error in message length:" + juce::String(length) +
                 " Larger than available buffer:" + juce::String(capacity) + " Or wrong CRC code");
        return C_replyBad;
    }
    const unsigned char code = reply->ZgetResultCode();
    if (code == C_resultBusy)
        return C_replyBusy;
    if (code != C_resultSuccess)
    {
        zlog(ZLOG_ERROR, operation, "Error in reply result code :" + juce::String((int) code));
        return C_replyError;
    }
    // A CPU request is answered by its own reply command: anything else answers another request.
    if (zisCPU(request))
    {
        const juce::uint16 asked =
            ZVarnelloCPUMessage::ZgetCPUCommand(request->ZgetBuffer(), request->ZgetBufferSize());
        const juce::uint16 answered = ZVarnelloCPUMessage::ZgetCPUCommand(reply->ZgetBuffer(), length + 2);
        if (reply->ZgetBuffer()[C_payloadTypeOffset] != C_payloadCPU || answered != ZvarnelloReplyCommand(asked))
        {
            zlog(ZLOG_ERROR, operation,
                 "Reply command " + juce::String::formatted("0x%4x", (unsigned int) answered) +
                     " does not answer command " + juce::String::formatted("0x%4x", (unsigned int) asked));
            return C_replyOther;
        }
    }
    return C_replyGood;
}

// The exchange with one busy resend shared by the two primitives.
struct ZVarnelloService::ZPrimitive
{
    const char* operation;
    const char* writeError;
    bool checkBufferSize;
};

bool ZVarnelloService::zsendWithRetry(ZDeviceID* device, ZVarnelloMessage* request, unsigned int requestSize,
                                      ZVarnelloMessage* reply, const ZPrimitive& p)
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (ZgetTCPClient() == nullptr)
        {
            zlog(ZLOG_ERROR, p.operation, p.writeError);
            return false;
        }
        const int received =
            zexchange(device, request->ZgetBuffer(), requestSize, reply->ZgetBuffer(), reply->ZgetBufferSize());
        if (received <= 0)
        {
            zlog(ZLOG_ERROR, p.operation, p.writeError);
            return false;
        }
        const int verdict = ZVarnelloExchange::ZcheckReply(request, reply, received, p.operation, p.checkBufferSize);
        if (verdict == C_replyGood)
            return true;
        if (verdict != C_replyBusy)
            return false;
        zlog(ZLOG_WARNING, p.operation, "Device Busy waiting to retry");
        if (!zpause(ZgetTimes().busyPauseMs))
            return false;
    }
    zlog(ZLOG_WARNING, p.operation, "Failed after all retry");
    return false;
}

bool ZVarnelloService::ztcpSendCommandAndGetReply(ZDeviceID* device, ZVarnelloMessage* request, ZVarnelloMessage* reply)
{
    static const ZPrimitive primitive{"ztcpSendCommandAndGetReply",
                                      "Error writing TCP message to remote. Checking whether need to retry...", true};
    if (device == nullptr)
    {
        zlog(ZLOG_ERROR, primitive.operation, "Null device to send to! Operation aborted!");
        return false;
    }
    if (request == nullptr || reply == nullptr || request->ZgetBuffer() == nullptr || reply->ZgetBuffer() == nullptr)
        return false;
    zprepareTCP(device, request);
    const unsigned int n = (unsigned int) request->ZgetLengthField() + 2;
    if (n > request->ZgetBufferSize())
    {
        zlog(ZLOG_ERROR, primitive.operation, "Outgoing message length too large");
        return false;
    }
    return zsendWithRetry(device, request, n, reply, primitive);
}

bool ZVarnelloService::ztcpSendCommand(ZDeviceID* device, ZVarnelloMessage* request)
{
    static const ZPrimitive primitive{"ztcpSendCommand", "Error writing TCP message to remote", false};
    if (device == nullptr)
    {
        zlog(ZLOG_ERROR, primitive.operation, "Null device to send to! Operation aborted!");
        return false;
    }
    if (request == nullptr || request->ZgetBuffer() == nullptr)
        return false;
    zprepareTCP(device, request);
    ZVarnelloCPUCommandMessage reply;
    reply.ZinitializeMessage();
    const unsigned int n = juce::jmin(request->ZgetBufferSize(), (unsigned int) request->ZgetLengthField() + 2);
    return zsendWithRetry(device, request, n, &reply, primitive);
}

// ---------------------------------------------------------------------------------------------
// Single requests

namespace
{
// A header-only request with a reply of the given class; fills the out values on success.
template <typename Reply, typename OnSuccess>
bool zsimpleRequest(ZVarnelloService& service, ZDeviceID* device, juce::uint16 command, const char* failure,
                    OnSuccess&& onSuccess)
{
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(command);
    Reply reply;
    reply.ZinitializeMessage();
    if (!service.ZhasTCPClient() || !service.ztcpSendCommandAndGetReply(device, &request, &reply))
    {
        ZLogger::Zlog(ZLOG_ERROR, failure);
        return false;
    }
    onSuccess(reply);
    return true;
}

// A request whose reply is a header: true when it was answered with success.
template <typename Request, typename Fill>
bool zheaderReplyRequest(ZVarnelloService& service, ZDeviceID* device, juce::uint16 command,
                         const juce::String& failure, Fill&& fill)
{
    return service.ZsendRequestWithHeaderReply<Request>(device, command, failure, std::forward<Fill>(fill));
}
} // namespace

bool ZVarnelloService::ZhasTCPClient() const
{
    return ZgetTCPClient() != nullptr;
}

void ZVarnelloService::zlogFailure(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

bool ZVarnelloService::ZsendNetlistInfoRequest(ZDeviceID* device, unsigned int* size, juce::String& hash)
{
    return zsimpleRequest<ZVarnelloCPUNetlistInfoMessage>(
        *this, device, ZVARNELLO_CPU_NETLIST_INFO_REQUEST,
        "ZVarnelloService->ZsendNetlistInfoRequest: Error sending Netlist Info Request to device!",
        [&](ZVarnelloCPUNetlistInfoMessage& reply)
        {
            if (size != nullptr)
                *size = reply.ZgetTypedPayload()->ZgetSize();
            hash = reply.ZgetTypedPayload()->ZgetHash();
        });
}

juce::MemoryBlock ZVarnelloExchange::ZnetlistInfoRequestBytes(ZDeviceID* device)
{
    if (device == nullptr)
        return {};
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_NETLIST_INFO_REQUEST);
    zprepareTCP(device, &request);
    const unsigned int n = (unsigned int) request.ZgetLengthField() + 2;
    if (request.ZgetBuffer() == nullptr || n > request.ZgetBufferSize())
        return {};
    return juce::MemoryBlock(request.ZgetBuffer(), n);
}

bool ZVarnelloService::ZsendSchematicInfoRequest(ZDeviceID* device, unsigned int* size, juce::String& hash)
{
    return zsimpleRequest<ZVarnelloCPUSchematicInfoMessage>(
        *this, device, ZVARNELLO_CPU_SCHEMATIC_INFO_REQUEST,
        "ZVarnelloService->ZsendSchematicInfoRequest: Error sending Schematic Info Request to device!",
        [&](ZVarnelloCPUSchematicInfoMessage& reply)
        {
            if (size != nullptr)
                *size = reply.ZgetTypedPayload()->ZgetSize();
            hash = reply.ZgetTypedPayload()->ZgetHash();
        });
}

bool ZVarnelloService::ZreadDeviceRTClock(ZDeviceID* device, juce::String& clock)
{
    return zsimpleRequest<ZVarnelloCPURTCMessage>(
        *this, device, ZVARNELLO_CPU_READ_CLOCK,
        "ZVarnelloService->ZreadDeviceRTClock: Error sending read RTC Request to device!",
        [&](ZVarnelloCPURTCMessage& reply) { clock = reply.ZgetTypedPayload()->ZgetText(); });
}

bool ZVarnelloService::ZreadFileInfoFromDevice(ZDeviceID* device, const juce::String& fileName, juce::String& text,
                                               unsigned int* size)
{
    ZVarnelloCPUFileInfoReadMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_FILE_INFO_READ);
    request.ZgetTypedPayload()->ZsetText(fileName);
    ZVarnelloCPUFileInfoMessage reply;
    reply.ZinitializeMessage();
    if (!ZhasTCPClient() || !ztcpSendCommandAndGetReply(device, &request, &reply))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloService->ZreadFileInfoFromDevice: Error sending File Info Request to device!");
        return false;
    }
    text = reply.ZgetTypedPayload()->ZgetHash();
    if (size != nullptr)
        *size = reply.ZgetTypedPayload()->ZgetSize();
    return true;
}

bool ZVarnelloService::ZsendPresetInfoRequest(ZDeviceID* device, unsigned char* states, juce::String* names,
                                              juce::String* hashes)
{
    ZVarnelloCPUPresetInfoMultiRequestMessage request;
    request.ZinitializeMessage();
    ZVarnelloCPUPresetInfoMultiResponseMessage reply;
    reply.ZinitializeMessage();
    reply.ZloadCommand(ZVARNELLO_CPU_PRESET_INFO);
    for (juce::uint16 first = 0; first < 70; first = (juce::uint16)(first + 10))
    {
        request.ZloadMultiCommand(ZVARNELLO_CPU_PRESET_INFO_REQUEST, first);
        if (!ZhasTCPClient() || !ztcpSendCommandAndGetReply(device, &request, &reply))
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZVarnelloService->ZsendPresetInfoRequest: Error sending Preset Info Request to device!");
            return false;
        }
        reply.ZreadPresetInfo(first, states, names, hashes);
    }
    return true;
}

bool ZVarnelloService::ZsendRemoteResetRequest(ZDeviceID* device, bool alsoByUDP)
{
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_REMOTE_RESET);
    ZVarnelloCPUCommandMessage reply;
    reply.ZinitializeMessage();
    bool ok = true;
    if (!ZhasTCPClient() || !ztcpSendCommandAndGetReply(device, &request, &reply))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloService->ZsendRemoteResetRequest: Error sending TCP remote reset message to device!");
        ok = false;
    }
    if (alsoByUDP)
    {
        if (ZgetUDPClient() == nullptr || !zudpSendCommandToAllInterfaces(device, &request))
        {
            ZLogger::Zlog(
                ZLOG_ERROR,
                "ZVarnelloService->ZsendRemoteResetRequest: Error sending UDP remote reset message to device!");
            ok = false;
        }
    }
    return ok;
}

bool ZVarnelloService::ztcpSendSimpleCPUActionCommandMessage(ZDeviceID* device, juce::uint16 command,
                                                             unsigned char action)
{
    return zheaderReplyRequest<ZVarnelloCPUActionMessage>(
        *this, device, command,
        "ZVarnelloService->ztcpSendSimpleCPUActionCommandMessage: Error sending TCP action message to device! Command:" +
            juce::String::formatted("0x%4x", (unsigned int) command),
        [&](ZVarnelloCPUActionMessage& request) { request.ZgetTypedPayload()->ZsetAction(action); });
}

bool ZVarnelloService::ZsendDeviceNetlistRunRequest(ZDeviceID* device)
{
    return zheaderReplyRequest<ZVarnelloCPUCommandMessage>(
        *this, device, ZVARNELLO_CPU_NETLIST_RUN,
        "ZVarnelloService->ZsendDeviceNetlistRunRequest: Error sending netlist run command to device",
        [](ZVarnelloCPUCommandMessage&) {});
}

bool ZVarnelloService::ZsendDeviceNameChangeRequest(ZDeviceID* device, const juce::String& name)
{
    return zheaderReplyRequest<ZVarnelloCPUDeviceNameMessage>(
        *this, device, ZVARNELLO_CPU_SET_DEVICE_NAME,
        "ZVarnelloService->ZsendDeviceNameChangeRequest: Error sending TCP name change message to device!",
        [&](ZVarnelloCPUDeviceNameMessage& request) { request.ZgetTypedPayload()->ZsetText(name); });
}

bool ZVarnelloService::ZsendDeviceSiteManagerClearConfigRequest(ZDeviceID* device)
{
    return zheaderReplyRequest<ZVarnelloCPUCommandMessage>(
        *this, device, ZVARNELLO_CPU_SITE_CONFIG_CLEAR,
        "ZVarnelloService->ZsendDeviceSiteManagerClearConfigRequest: Error sending Site Manager Config clear command "
        "to device",
        [](ZVarnelloCPUCommandMessage&) {});
}

bool ZVarnelloService::ZsendDeviceSiteManagerConfigReloadRequest(ZDeviceID* device)
{
    return zheaderReplyRequest<ZVarnelloCPUCommandMessage>(
        *this, device, ZVARNELLO_CPU_SITE_CONFIG_RELOAD,
        "ZVarnelloService->ZsendDeviceSiteManagerConfigReloadRequest: Error sending Site Manager Config Reload "
        "command to device",
        [](ZVarnelloCPUCommandMessage&) {});
}

bool ZVarnelloService::ztcpSendSimpleCPUCommandMessage(ZDeviceID* device, juce::uint16 command)
{
    return zheaderReplyRequest<ZVarnelloCPUCommandMessage>(
        *this, device, command,
        "ZVarnelloService->ztcpSendSimpleCPUCommandMessage: Error sending simple command request to device! Command:" +
            juce::String::formatted("0x%4x", (unsigned int) command),
        [](ZVarnelloCPUCommandMessage&) {});
}

bool ZVarnelloService::ZloadPresetMaskToDevice(ZDeviceID* device, const unsigned char* mask)
{
    return zheaderReplyRequest<ZVarnelloCPUPresetEnableMaskMessage>(
        *this, device, ZVARNELLO_CPU_PRESET_ENABLE_MASK,
        "ZVarnelloService->ZloadPresetMaskToDevice: Error writing Preset mask to device!",
        [&](ZVarnelloCPUPresetEnableMaskMessage& request)
        {
            for (int i = 0; i < ZVarnelloCPUPresetEnableMaskPayload::C_presetCount; ++i)
                request.ZgetTypedPayload()->ZsetPresetExists(i, mask[i] == 0);
        });
}

bool ZVarnelloService::ZsendDevicePresetRecallRequest(ZDeviceID* device, juce::uint16 preset)
{
    return zheaderReplyRequest<ZVarnelloCPUCommandMessage>(
        *this, device, ZVARNELLO_CPU_PRESET_RECALL,
        "ZVarnelloService->ZsendDevicePresetRecallRequest: Error sending TCP preset recall message to device!",
        [&](ZVarnelloCPUCommandMessage& request) { request.ZloadCommand(ZVARNELLO_CPU_PRESET_RECALL, preset); });
}

bool ZVarnelloService::ZsendDeviceFirmwareUpgradeRunRequest(ZDeviceID* device)
{
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_FIRMWARE_UPGRADE_RUN);
    std::shared_ptr<ZTCPClient> client = ZgetTCPClient();
    bool written = false;
    if (client != nullptr && device != nullptr)
    {
        zprepareTCP(device, &request);
        const unsigned int n = juce::jmin(request.ZgetBufferSize(), (unsigned int) request.ZgetLengthField() + 2);
        written = client->ZsendMessage(device->deviceIPAddressString, ZNetworkEnvironment::Zport(C_tcpPort), true,
                                       request.ZgetBuffer(), n);
        if (!written)
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZVarnelloService->ztcpSendCommand: Error writing TCP message with NO reply to remote");
    }
    if (!written)
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->ZsendDeviceFirmwareUpgradeRunRequest: Error sending firmware "
                                  "upgrade run command to device");
    return written;
}
