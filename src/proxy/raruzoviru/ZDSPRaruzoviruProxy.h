#pragma once
// The parameter proxies of Raruzoviru processor controls: ZDSPRaruzoviruProxy (object 310004)
// writes a control's value as text through the Raruzoviru service and reads it with a JSON
// "get" action of its own; ZDSPRaruzoviruLocalProxy (object 310005) holds a value that lives
// only in the program and refuses both.
#include "proxy/ZDSPProxy.h"

class ZDSPRaruzoviruParameterID;

class ZDSPRaruzoviruProxy : public ZDSPProxy
{
public:
    static constexpr juce::int32 C_objectID = 310004;

    ZDSPRaruzoviruProxy();
    ~ZDSPRaruzoviruProxy() override;

    // Copies a Raruzoviru parameter (a local one included) and looks its device up.
    void ZinitializeDSPProxyObject(ZDSPParameterID* id) override;
    // The identity of the parameter's device from the Raruzoviru device-proxy manager
    // (ZDeviceProxyFinder); cached; null while none knows the device.
    ZDeviceID* ZgetDeviceIDCache() override;
    void ZclearDeviceIDCache() override { deviceIDCache = nullptr; }
    // The family has no command text: text stays as passed when parameter and device are
    // known, else it is emptied with a log line.
    void ZobtainDSPWriteCommandString(juce::var value, juce::String& text) override;
    void ZobtainDSPReadCommandString(juce::String& text) override;

    // The value of the control in a "get" reply: the reply's member named by the control, as
    // text; empty when the reply is no object or lacks it. False (error set) when the reply is
    // not JSON.
    static bool ZdecodeReadReply(const juce::String& reply, const juce::String& control, juce::String& value,
                                 juce::String& error);

protected:
    bool zDSPWrite() override;
    bool zDSPRead() override;
    // The parameter copy as a Raruzoviru parameter, or null.
    ZDSPRaruzoviruParameterID* zparameter() const;
    // A copy of the device's identity read under its manager's and its own lock; null (logged
    // once) while no Raruzoviru manager knows the device. The parameter is known.
    std::unique_ptr<ZDeviceID> zcopyDevice();

    juce::CriticalSection sendLock;

    JUCE_DECLARE_NON_COPYABLE(ZDSPRaruzoviruProxy)
};

class ZDSPRaruzoviruLocalProxy : public ZDSPRaruzoviruProxy
{
public:
    static constexpr juce::int32 C_objectID = 310005;

    ZDSPRaruzoviruLocalProxy();
    ~ZDSPRaruzoviruLocalProxy() override;

    void ZinitializeDSPProxyObject(ZDSPParameterID* id) override;

protected:
    // Nothing is sent: the write is refused with a log line and its cycle ends, so values from
    // the device side reach the proxy again.
    bool zDSPWrite() override;
    // Refused with a log line.
    bool zDSPRead() override;

    JUCE_DECLARE_NON_COPYABLE(ZDSPRaruzoviruLocalProxy)
};
