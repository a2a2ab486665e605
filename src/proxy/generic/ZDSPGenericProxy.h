#pragma once
// The parameter proxies of other makers' devices: the generic-protocol and Lua-driver proxy
// (object 310003), whose protocol definition ID picks the way a value is written; and the
// third-party command proxy (object 310002, ZDSP3rdPartyProxy.h).
#include "proxy/ZDSP3rdPartyProxy.h"
#include "proxy/ZDSPProxy.h"

#include <vector>

class ZDSPGenericParameterID;
class ZGenericProtocolDescription;
class ZGenericMessageDescription;

class ZDSPGenericProxy : public ZDSPProxy
{
public:
    static constexpr juce::int32 C_objectID = 310003;
    static constexpr juce::uint32 C_noProtocol = 9999999;

    ZDSPGenericProxy();
    ~ZDSPGenericProxy() override;

    // Copies a generic parameter, finds its protocol (2,000,000 to 3,999,999) and its messages,
    // derives one related parameter per field of the write message, and counts as holding a
    // device value from the start (one change message).
    void ZinitializeDSPProxyObject(ZDSPParameterID* id) override;
    // These parameters are addressed by their own identifier: always null.
    ZDeviceID* ZgetDeviceIDCache() override { return nullptr; }
    void ZclearDeviceIDCache() override { deviceIDCache = nullptr; }

    juce::uint32 ZgetProtocolDefinitionID() const { return protocolDefinitionID; }
    static bool ZisGenericProtocolID(juce::uint32 id) { return id >= 2000000 && id <= 3999999; }
    static bool ZisLuaDriverID(juce::uint32 id) { return id >= 4000000 && id <= 5999999; }
    // For each field of the message that takes another parameter's value, in field order: a
    // copy of parameter with the field's key attributes put in, its proxy key regenerated.
    static std::vector<std::unique_ptr<ZDSPGenericParameterID>>
    ZderiveRelatedParameters(const ZGenericMessageDescription& message, const ZDSPGenericParameterID& parameter);
    // The related parameters of the write message's fields, in field order.
    int ZgetNumDynamicParameters() const { return (int) dynamicParameterIDs.size(); }
    ZDSPGenericParameterID* ZgetDynamicParameter(int index) const;

protected:
    bool zDSPWrite() override;
    bool zDSPRead() override;

private:
    // The Lua driver write: the first key attribute's text (when a text) and the value's text;
    // false when no driver runs for the device.
    bool zwriteThroughDriver(const ZDSPGenericParameterID& parameter, const juce::var& value);
    // The related parameters of the write message with an empty value slot each.
    void zderiveDynamicParameters(const ZDSPGenericParameterID& parameter);
    // Fills the value slots from the related parameters' proxies (made when missing); a slot
    // whose proxy cannot be had keeps its value, logged.
    void zfillDynamicValues();
    void zcleanupDynamicValues();

    juce::CriticalSection sendLock;
    std::vector<std::unique_ptr<ZDSPGenericParameterID>> dynamicParameterIDs;
    juce::Array<juce::var> dynamicValues;
    juce::uint32 protocolDefinitionID = C_noProtocol;
    const ZGenericProtocolDescription* protocolDescription = nullptr;
    const ZGenericMessageDescription* writeMessage = nullptr;
    const ZGenericMessageDescription* writeReplyMessage = nullptr;
    const ZGenericMessageDescription* readMessage = nullptr;
    const ZGenericMessageDescription* readReplyMessage = nullptr;
    bool luaDriver = false;

    JUCE_DECLARE_NON_COPYABLE(ZDSPGenericProxy)
};
