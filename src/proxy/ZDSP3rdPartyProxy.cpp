#include "proxy/ZDSP3rdPartyProxy.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "network/Z3rdPartyService.h"
#include "network/transport/ZTCPClient.h"
#include "network/transport/ZUDPClient.h"
#include "proxy/ZDSPFamily.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace
{
// printf-style formatting into a text of the length it needs.
template <typename... Args>
std::string zformat(const std::string& format, Args... args)
{
    const int length = std::snprintf(nullptr, 0, format.c_str(), args...);
    if (length <= 0)
        return {};
    std::string text((size_t) length + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), args...);
    text.resize((size_t) length);
    return text;
}

void zlogError(const char* text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

Z3rdPartyService* zservice()
{
    return Z3rdPartyService::ZgetInstance();
}

// One TCP exchange with the parameter's device; -1 logged as the client's failure.
int zexchange(ZTCPClient& client, const ZDSP3rdPartyParameterID& parameter, bool closeWhenIdle,
              const juce::MemoryBlock& message, juce::MemoryBlock& reply)
{
    const int result = client.ZsendMessageAndGetReply(
        parameter.deviceIP, (int) parameter.ipPort, closeWhenIdle, message.getData(), (unsigned) message.getSize(),
        reply.getSize() > 0 ? reply.getData() : nullptr, (unsigned) reply.getSize(), true,
        parameter.endByteType != Z3RDPARTY_END_NONE, parameter.endByte);
    if (result < 0)
        zlogError("Z3rdPartyService::ztcpSendCommandAndGetReply: Error writing TCP message to remote.");
    else
        reply.setSize((size_t) juce::jmin((size_t) result, reply.getSize()));
    return result;
}

// The capacity of a read reply: the expected reply's length when one was typed.
size_t zreplyCapacity(const ZDSP3rdPartyParameterID& parameter)
{
    return parameter.readResultRawString.isNotEmpty() ? parameter.readResultBinary.getSize() : 0;
}

std::mutex c_testLock;
} // namespace

ZDSP3rdPartyProxy::ZDSP3rdPartyProxy() = default;

ZDSP3rdPartyProxy::~ZDSP3rdPartyProxy() = default;

void ZDSP3rdPartyProxy::ZinitializeDSPProxyObject(ZDSPParameterID* id)
{
    ZDSPProxy::ZinitializeDSPProxyObject(id);
    auto* thirdParty = dynamic_cast<ZDSP3rdPartyParameterID*>(id);
    if (thirdParty == nullptr)
    {
        zlogError("ZDSP3rdPartyProxy->ZinitializeDSPProxyObject: Invalid DSP 3rd party Parameter.");
        return;
    }
    auto copy = std::make_unique<ZDSP3rdPartyParameterID>();
    copy->ZcopyFromIDObject(thirdParty);
    copy->ZregenerateProxyKey();
    const bool readEnabled = copy->readEnable;
    zsetParameterCopy(std::move(copy));
    ZgetDeviceIDCache();
    // Never read from the device: known at once.
    if (!readEnabled && !valueFromNetwork.exchange(true))
        ZsendChangeMessage();
}

ZDSP3rdPartyProxy::Placement ZDSP3rdPartyProxy::ZplaceValue(const ZDSP3rdPartyParameterID& parameter,
                                                            juce::int32 value, juce::MemoryBlock& message)
{
    const juce::int64 start = parameter.writeValueStart, length = parameter.writeValueLength;
    const juce::int64 size = (juce::int64) message.getSize();
    if (parameter.valueFormat == Z3RDPARTY_VALUE_NONE || start < 1 ||
        start - 1 + length + parameter.numOfEndBytes > size)
        return Z_NOT_PLACED;
    // Taken only once the length is known to be at least 1: the field then lies in the message.
    auto field = [&] { return static_cast<juce::uint8*>(message.getData()) + (start - 1); };
    switch (parameter.valueFormat)
    {
        case Z3RDPARTY_VALUE_DECIMAL_TEXT:
        {
            if (length < 1)
                return Z_NOT_PLACED;
            const int decimals = parameter.numOfDecimal;
            const std::string text =
                decimals >= 1 && decimals <= 4
                    ? zformat("%0" + std::to_string(length) + "." + std::to_string(decimals) + "f",
                              (double) value / std::pow(10.0, decimals))
                    : zformat("%0" + std::to_string(length) + "d", (int) value);
            // The text is at least the field's width; longer would lose digits.
            if ((juce::int64) text.size() != length)
                return Z_VALUE_TOO_WIDE;
            memcpy(field(), text.data(), (size_t) length);
            return Z_PLACED;
        }
        case Z3RDPARTY_VALUE_INT32:
            if (length != 4)
                return Z_NO_CHECKSUM;
            for (int i = 0; i < 4; ++i)
                field()[i] = (juce::uint8) ((juce::uint32) value >> (24 - 8 * i));
            return Z_PLACED;
        case Z3RDPARTY_VALUE_UINT16:
            if (length != 2)
                return Z_NO_CHECKSUM;
            field()[0] = (juce::uint8) ((juce::uint32) value >> 8);
            field()[1] = (juce::uint8) value;
            return Z_PLACED;
        case Z3RDPARTY_VALUE_INT8:
            if (length != 1)
                return Z_NO_CHECKSUM;
            field()[0] = (juce::uint8) value;
            return Z_PLACED;
        case Z3RDPARTY_VALUE_BASE96:
        {
            if (length < 1)
                return Z_NOT_PLACED;
            if (value < 0)
                return Z_VALUE_TOO_WIDE;
            juce::int32 rest = value;
            std::string digits((size_t) length, ' ');
            for (juce::int64 i = length - 1; i >= 0; --i)
            {
                digits[(size_t) i] = (char) (rest % 96 + 32);
                rest /= 96;
            }
            if (rest != 0)
                return Z_VALUE_TOO_WIDE;
            memcpy(field(), digits.data(), (size_t) length);
            return Z_PLACED;
        }
        default:
            return Z_NO_CHECKSUM;
    }
}

bool ZDSP3rdPartyProxy::ZbuildWriteMessage(ZDSP3rdPartyParameterID& parameter, juce::int32 value,
                                           juce::MemoryBlock& message)
{
    message = parameter.writeBinary;
    const auto placement = ZplaceValue(parameter, value, message);
    if (placement == Z_VALUE_TOO_WIDE)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSP3rdPartyProxy->zDSPWrite: The value " + juce::String(value) +
                                      " does not fit its field. Send Aborted!");
        return false;
    }
    if (placement != Z_NO_CHECKSUM && parameter.checksumType != Z3RDPARTY_CHECKSUM_NONE)
        parameter.zgenerateCheckSum(message);
    return true;
}

bool ZDSP3rdPartyProxy::zDSPWrite()
{
    auto* parameter = dynamic_cast<ZDSP3rdPartyParameterID*>(ZgetParameterID());
    if (parameter == nullptr)
    {
        zlogError("ZDSP3rdPartyProxy->zDSPWrite: Null parameter ID.");
        return false;
    }
    juce::var value;
    if (!zbeginWrite(value))
        return true;
    juce::int32 number = 0;
    if (!ZDSPFamily::ZintegerOf(value, number))
    {
        zlogError("ZDSP3rdPartyProxy->zDSPWrite: The value is not a 32-bit integer. Send Aborted!");
        zlogError("ZDSP3rdPartyProxy->zDSPWrite: Error sending DSP write command");
        return false;
    }
    juce::MemoryBlock message;
    if (!ZbuildWriteMessage(*parameter, number, message))
    {
        zlogError("ZDSP3rdPartyProxy->zDSPWrite: Error sending DSP write command");
        return false;
    }
    bool sent = false;
    {
        const juce::ScopedLock sending(sendLock);
        auto* service = zservice();
        if (parameter->transportType == 0)
        {
            if (service == nullptr || service->tcpClient == nullptr)
                zlogError("Z3rdPartyService->ZsendDSPWriteCommand: Error sending TCP DSP write command. Send Aborted!");
            else
            {
                juce::MemoryBlock noReply;
                sent = zexchange(*service->tcpClient, *parameter, !parameter->keepTCPConnection, message, noReply) >= 0;
                if (!sent)
                    zlogError(
                        "Z3rdPartyService->ZsendDSPWriteCommand: Error sending TCP DSP write command. Send Aborted!");
            }
        }
        else if (parameter->transportType == 1)
        {
            if (service == nullptr || service->udpClient == nullptr)
                zlogError("Z3rdPartyService->ZsendDSPWriteCommand: Error sending UDP DSP write command. Send Aborted!");
            else
            {
                sent = service->udpClient->ZsendMessage(parameter->deviceIP, (int) parameter->ipPort,
                                                        service->udpClient->localPort.load(), message.getData(),
                                                        (unsigned) message.getSize());
                if (!sent)
                {
                    zlogError("ZVarnelloService->zudpSendCommand: Error writing 3rd party UDP message to remote");
                    zlogError(
                        "Z3rdPartyService->ZsendDSPWriteCommand: Error sending UDP DSP write command. Send Aborted!");
                }
            }
        }
        else
            zlogError("Z3rdPartyService->ZsendDSPWriteCommand: Invalid transport type. Send Aborted!");
    }
    if (!sent)
    {
        zlogError("ZDSP3rdPartyProxy->zDSPWrite: Error sending DSP write command");
        return false;
    }
    zfinishWrite();
    return true;
}

bool ZDSP3rdPartyProxy::zDSPRead()
{
    auto* parameter = dynamic_cast<ZDSP3rdPartyParameterID*>(ZgetParameterID());
    if (parameter == nullptr)
    {
        zlogError("ZDSP3rdPartyProxy->zDSPRead: Null parameter ID.");
        return false;
    }
    if (!parameter->readEnable)
    {
        if (!valueFromNetwork.exchange(true))
            ZsendChangeMessage();
        return true;
    }
    int decoded = 0;
    bool read = false;
    {
        const juce::ScopedLock sending(sendLock);
        auto* service = zservice();
        const char* aborted = "Z3rdPartyService->ZsendDSPReadCommand: Error sending DSP read command. Send Aborted!";
        if (parameter->transportType != 0)
            zlogError("Z3rdPartyService->ZsendDSPReadCommand: Error sending DSP read command. Does not support "
                      "NON-TCP Read. Send Aborted!");
        else if (service == nullptr || service->tcpClient == nullptr)
            zlogError(aborted);
        else
        {
            juce::MemoryBlock reply(zreplyCapacity(*parameter), true);
            if (zexchange(*service->tcpClient, *parameter, !parameter->keepTCPConnection, parameter->readBinary,
                          reply) < 0)
                zlogError(aborted);
            else if (!parameter->ZinterpretReadResultString(reply, decoded))
                zlogError(aborted);
            else
            {
                read = true;
                service->listeners.callNewestFirst([&](Z3rdPartyDSPServiceListener& listener)
                                                   { listener.ZDSP3rdPartyDataUpdated(parameter, reply); });
            }
        }
    }
    if (!read)
    {
        zlogError("ZDSP3rdPartyProxy->zDSPRead: Error sending DSP read command");
        return false;
    }
    juce::var value(decoded);
    ZupdateUIObject(value);
    if (!valueFromNetwork.exchange(true))
        ZsendChangeMessage();
    zbackToIdle();
    return true;
}

ZDSP3rdPartyTestProcessor::ZDSP3rdPartyTestProcessor(Zorvan3rdPartyTestType type, ZDSP3rdPartyParameterID* id)
    : juce::Thread("3rdPartyTest_Processor"), testType(type), parameter(id)
{
}

ZDSP3rdPartyTestProcessor::~ZDSP3rdPartyTestProcessor()
{
    stopThread(-1);
}

void ZDSP3rdPartyTestProcessor::ZreadResults(const ZDSP3rdPartyParameterID& id, juce::MemoryBlock& sent,
                                             juce::MemoryBlock& received, juce::int32& connectionResult)
{
    std::lock_guard<std::mutex> lock(c_testLock);
    sent = id.testSentData;
    received = id.testReceivedData;
    connectionResult = id.connectionTestResult;
}

void ZDSP3rdPartyTestProcessor::ZsetConnectionResult(ZDSP3rdPartyParameterID& id, juce::int32 result)
{
    std::lock_guard<std::mutex> lock(c_testLock);
    id.connectionTestResult = result;
}

void ZDSP3rdPartyTestProcessor::ZclearTestData(ZDSP3rdPartyParameterID& id)
{
    std::lock_guard<std::mutex> lock(c_testLock);
    id.testSentData.reset();
    id.testReceivedData.reset();
}

void ZDSP3rdPartyTestProcessor::zpublish(const juce::MemoryBlock& sent, const juce::MemoryBlock& received)
{
    std::lock_guard<std::mutex> lock(c_testLock);
    parameter->testSentData = sent;
    parameter->testReceivedData = received;
}

void ZDSP3rdPartyTestProcessor::run()
{
    if (parameter == nullptr)
        return;
    if (testType == Z3RDPARTY_TEST_READ)
        zreadTest();
    else if (testType == Z3RDPARTY_TEST_WRITE)
        zwriteTest();
    else
        zconnectionTest();
}

void ZDSP3rdPartyTestProcessor::zreadTest()
{
    ZclearTestData(*parameter);
    juce::MemoryBlock message = parameter->readBinary;
    if (parameter->checksumType != Z3RDPARTY_CHECKSUM_NONE)
        parameter->zgenerateCheckSum(message);
    auto* service = zservice();
    if (parameter->transportType != 0)
    {
        zlogError("Z3rdPartyService->ZsendDSPTestReadCommand: Error sending DSP Test read command. Does not support "
                  "NON-TCP Read. Send Aborted!");
        return;
    }
    if (service == nullptr || service->tcpClient == nullptr)
    {
        zlogError("Z3rdPartyService->ZsendDSPTestReadCommand: Error sending DSP read command. Null value. Send "
                  "Aborted!");
        return;
    }
    juce::MemoryBlock reply(zreplyCapacity(*parameter), true);
    zpublish(message, {});
    if (zexchange(*service->tcpClient, *parameter, true, message, reply) < 0)
    {
        zlogError("Z3rdPartyService->ZsendDSPTestReadCommand: Error sending DSP Test read command. Send Aborted!");
        return;
    }
    int value = 0;
    parameter->ZinterpretReadResultString(reply, value);
    zpublish(message, reply);
}

void ZDSP3rdPartyTestProcessor::zwriteTest()
{
    ZclearTestData(*parameter);
    juce::MemoryBlock message = parameter->writeBinary;
    if (parameter->checksumType != Z3RDPARTY_CHECKSUM_NONE)
        parameter->zgenerateCheckSum(message);
    auto* service = zservice();
    if (parameter->transportType == 1)
    {
        if (service == nullptr || service->udpClient == nullptr)
        {
            zlogError("Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending UDP DSP Test write command. null "
                      "value. Send Aborted!");
            return;
        }
        zpublish(message, {});
        if (!service->udpClient->ZsendMessage(parameter->deviceIP, (int) parameter->ipPort,
                                              service->udpClient->localPort.load(), message.getData(),
                                              (unsigned) message.getSize()))
        {
            zlogError("ZVarnelloService->zudpSendCommand: Error writing 3rd party UDP message to remote");
            zlogError("Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending UDP DSP Test write command. Send "
                      "Aborted!");
        }
    }
    else if (parameter->transportType == 0)
    {
        if (service == nullptr || service->tcpClient == nullptr)
        {
            zlogError("Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending TCP DSP Test write command. null "
                      "value. Send Aborted!");
            return;
        }
        juce::MemoryBlock reply(parameter->endByteType == Z3RDPARTY_END_NONE ? 0 : 100, true);
        zpublish(message, {});
        if (zexchange(*service->tcpClient, *parameter, true, message, reply) < 0)
        {
            zlogError("Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending TCP DSP Test write command. Send "
                      "Aborted!");
            return;
        }
        zpublish(message, reply);
    }
}

void ZDSP3rdPartyTestProcessor::zconnectionTest()
{
    unsigned char address[4] = {};
    auto* service = zservice();
    const bool reachable = parameter->deviceIP.isNotEmpty() &&
                           ZUtility::ZconvertStringToIPAddress(parameter->deviceIP, address) &&
                           (address[0] | address[1] | address[2] | address[3]) != 0 && parameter->ipPort >= 1 &&
                           parameter->ipPort <= 65535 && service != nullptr && service->tcpClient != nullptr &&
                           ZTCPClient::ZtestTCPConnection(parameter->deviceIP, (int) parameter->ipPort);
    ZsetConnectionResult(*parameter, reachable ? 2 : 3);
}
