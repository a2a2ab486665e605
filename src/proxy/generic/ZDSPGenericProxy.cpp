#include "proxy/generic/ZDSPGenericProxy.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "network/generic/ZGenericDSPService.h"
#include "network/generic/ZGenericMessage.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceDriverInterface.h"

namespace
{
constexpr juce::uint32 C_textAttributeType = 12;
} // namespace

ZDSPGenericProxy::ZDSPGenericProxy() = default;

ZDSPGenericProxy::~ZDSPGenericProxy()
{
    zcleanupDynamicValues();
}

void ZDSPGenericProxy::zcleanupDynamicValues()
{
    dynamicParameterIDs.clear();
    dynamicValues.clear();
}

ZDSPGenericParameterID* ZDSPGenericProxy::ZgetDynamicParameter(int index) const
{
    return index >= 0 && index < (int) dynamicParameterIDs.size() ? dynamicParameterIDs[(size_t) index].get() : nullptr;
}

void ZDSPGenericProxy::ZinitializeDSPProxyObject(ZDSPParameterID* id)
{
    ZDSPProxy::ZinitializeDSPProxyObject(id);
    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(id);
    if (generic == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPGenericProxy->ZinitializeDSPProxyObject: Invalid DSP Generic Parameter.");
        return;
    }
    auto copy = std::make_unique<ZDSPGenericParameterID>();
    copy->ZcopyFromIDObject(generic);
    copy->ZregenerateProxyKey();
    auto* parameter = copy.get();
    zsetParameterCopy(std::move(copy));
    protocolDefinitionID = parameter->protocolID;
    protocolDescription = nullptr;
    writeMessage = writeReplyMessage = readMessage = readReplyMessage = nullptr;
    luaDriver = false;
    if (ZisGenericProtocolID(protocolDefinitionID))
        if (auto* definition = dynamic_cast<ZGenericProtocolDefinition*>(
                ZDefinitionLibraryManager::ZgetDefinition(protocolDefinitionID)))
        {
            protocolDescription = &definition->protocolDescription;
            auto message = [&](juce::uint32 messageID) -> const ZGenericMessageDescription*
            { return messageID > 0 ? protocolDescription->ZgetMessage((int) messageID) : nullptr; };
            writeMessage = message(parameter->writeMsgID);
            writeReplyMessage = message(parameter->writeReplyMsgID);
            readMessage = message(parameter->readMsgID);
            readReplyMessage = message(parameter->readReplyMsgID);
        }
    if (protocolDescription == nullptr)
        zcleanupDynamicValues();
    else if (writeMessage != nullptr && !writeMessage->fieldList.empty())
        zderiveDynamicParameters(*parameter);
    luaDriver = protocolDescription == nullptr && ZisLuaDriverID(protocolDefinitionID) &&
                ZDefinitionLibraryManager::ZgetDefinition(protocolDefinitionID) != nullptr;
    if (!valueFromNetwork.exchange(true))
        ZsendChangeMessage();
}

std::vector<std::unique_ptr<ZDSPGenericParameterID>>
ZDSPGenericProxy::ZderiveRelatedParameters(const ZGenericMessageDescription& message,
                                           const ZDSPGenericParameterID& parameter)
{
    std::vector<std::unique_ptr<ZDSPGenericParameterID>> related;
    for (const auto& field : message.fieldList)
    {
        // The service takes one slot for each field whose value comes from a related parameter.
        if (field == nullptr || !field->IS_PROXY)
            continue;
        auto derived = std::make_unique<ZDSPGenericParameterID>();
        derived->ZcopyFromIDObject(const_cast<ZDSPGenericParameterID*>(&parameter));
        if (const auto* keys = field->fieldProxy.get())
        {
            const int entries = juce::jmin(keys->paramKeyNumList.size(), (int) keys->hardcodedValueList.size(),
                                           keys->valueWidthList.size(), keys->dataTypeList.size());
            for (int i = 0; i < entries; ++i)
            {
                const auto& bytes = keys->hardcodedValueList[(size_t) i];
                const auto length = (unsigned int) juce::jmin((size_t) juce::jmax(0, keys->valueWidthList[i]),
                                                              bytes.getSize());
                if (keys->paramKeyNumList[i] >= 0 && length > 0)
                    ZGenericMessage::ZreplaceParamIDKeyAttribute(derived.get(), keys->dataTypeList[i],
                                                                 (unsigned int) keys->paramKeyNumList[i],
                                                                 static_cast<const unsigned char*>(bytes.getData()),
                                                                 length);
            }
        }
        derived->ZregenerateProxyKey();
        related.push_back(std::move(derived));
    }
    return related;
}

void ZDSPGenericProxy::zderiveDynamicParameters(const ZDSPGenericParameterID& parameter)
{
    zcleanupDynamicValues();
    dynamicParameterIDs = ZderiveRelatedParameters(*writeMessage, parameter);
    for (size_t i = 0; i < dynamicParameterIDs.size(); ++i)
        dynamicValues.add(juce::var());
}

void ZDSPGenericProxy::zfillDynamicValues()
{
    auto* parameter = ZgetParameterID();
    auto* manager = ZDSPProxyManager::ZgetInstance();
    if (parameter == nullptr)
        return;
    const int count = juce::jmin((int) dynamicParameterIDs.size(), dynamicValues.size());
    for (int i = 0; i < count; ++i)
    {
        auto* derived = dynamicParameterIDs[(size_t) i].get();
        ZDSPProxy* related =
            manager != nullptr ? manager->ZholdDSPProxyObject(parameter->ZgetDevicePhysicalID(), derived) : nullptr;
        if (related == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "Cannot obtain dynamic DSP Proxy for the following proxy object");
            ZUtility::ZdumpBuffer("Parameter Key:", derived->keyAttrBuffer.get(), derived->keyAttrLength);
            ZUtility::ZdumpBuffer("Parameter Other Value:", derived->deviceAttrBuffer.get(), derived->deviceAttrLength);
            continue;
        }
        dynamicValues.set(i, related->ZgetDSPValue());
        related->ZreleaseUse();
    }
}

bool ZDSPGenericProxy::zwriteThroughDriver(const ZDSPGenericParameterID& parameter, const juce::var& value)
{
    juce::String key;
    if (parameter.keyAttrType.size() > 0 && parameter.keyAttrType[0] == C_textAttributeType)
        parameter.ZreadKeyAttr(0, key);
    return ZDeviceDriverHost::ZcallUIUpdated(parameter.deviceIP, key, value.toString());
}

bool ZDSPGenericProxy::zDSPWrite()
{
    auto* parameter = dynamic_cast<ZDSPGenericParameterID*>(ZgetParameterID());
    const bool generic = ZisGenericProtocolID(protocolDefinitionID);
    if (parameter == nullptr || (generic && (protocolDescription == nullptr || writeMessage == nullptr)))
    {
        // Refused: the pending value stays pending.
        if (parameter == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZDSPGenericProxy->zDSPWrite: Null parameter ID.");
            return false;
        }
        if (protocolDescription == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZDSPGenericProxy->zDSPWrite: Invalid protocol.");
            return false;
        }
        // No write message: nothing to send; the cycle ends so device values reach the proxy again.
        juce::var value;
        if (zbeginWrite(value))
            zbackToIdle();
        return true;
    }
    juce::var value;
    if (!zbeginWrite(value))
        return true;
    zfillDynamicValues();
    {
        const juce::ScopedLock sending(sendLock);
        if (generic)
        {
            auto* service = ZGenericDSPService::ZgetInstance();
            if (protocolDescription->transportType == ZorvanControlTransportUDP)
            {
                if (service == nullptr ||
                    !service->ZsendDSPUDPCommand(protocolDescription, writeMessage, parameter, &dynamicValues, value))
                {
                    ZLogger::Zlog(ZLOG_ERROR,
                                  "ZDSPGenericProxy->zDSPWrite: Error sending Generic DSP UDP write command");
                    return false;
                }
            }
            else if (protocolDescription->transportType == ZorvanControlTransportTCP)
            {
                if (service == nullptr ||
                    !service->ZsendDSPTCPCommand(protocolDescription, writeMessage, writeReplyMessage, parameter,
                                                 &dynamicValues, value))
                {
                    ZLogger::Zlog(ZLOG_ERROR,
                                  "ZDSPGenericProxy->zDSPWrite: Error sending Generic DSP TCP write command");
                    return false;
                }
            }
            else
                return true;
        }
        else if (ZisLuaDriverID(protocolDefinitionID))
        {
            // No driver runs for the device: nothing is sent and the value stays unconfirmed.
            if (!zwriteThroughDriver(*parameter, value))
                return true;
        }
        else
            return true;
    }
    zfinishWrite();
    return true;
}

bool ZDSPGenericProxy::zDSPRead()
{
    if (!ZisGenericProtocolID(protocolDefinitionID))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPGenericProxy->zDSPRead: Does not support DSP read for Lua Driver parameters");
        return false;
    }
    if (readMessage == nullptr)
        return true;
    auto* parameter = dynamic_cast<ZDSPGenericParameterID*>(ZgetParameterID());
    if (parameter == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPGenericProxy->zDSPRead: Null parameter ID.");
        return false;
    }
    if (protocolDescription == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPGenericProxy->zDSPRead: Invalid protocol.");
        return false;
    }
    const juce::ScopedLock sending(sendLock);
    auto* service = ZGenericDSPService::ZgetInstance();
    const juce::var empty;
    if (protocolDescription->transportType == ZorvanControlTransportUDP &&
        (service == nullptr ||
         !service->ZsendDSPUDPCommand(protocolDescription, readMessage, parameter, &dynamicValues, empty)))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPGenericProxy->zDSPRead: Error sending Generic DSP UDP read command");
        return false;
    }
    if (protocolDescription->transportType == ZorvanControlTransportTCP &&
        (service == nullptr || !service->ZsendDSPTCPCommand(protocolDescription, readMessage, readReplyMessage,
                                                            parameter, &dynamicValues, empty)))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPGenericProxy->zDSPRead: Error sending Generic DSP TCP read command");
        return false;
    }
    return true;
}
