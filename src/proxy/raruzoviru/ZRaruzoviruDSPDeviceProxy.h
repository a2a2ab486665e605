#pragma once
// The online mirror of one Raruzoviru DSP processor, on the Varnello proxy base. Its device
// service is not built yet: the design load (13, 14) and the preset recall (21) are taken and
// logged as not sent, and fail.
#include "ids/ZRaruzoviruDeviceID.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include <atomic>

class ZRaruzoviruDSPDeviceProxy : public ZVarnelloDeviceProxy
{
public:
    static constexpr juce::int32 C_objectID = 300016;
    static constexpr ZProxyCommandType C_commandLoadDesign = 13;      // only what differs
    static constexpr ZProxyCommandType C_commandLoadDesignForce = 14; // everything
    static constexpr ZProxyCommandType C_commandRecallPreset = 21;    // preset number, preset name
    // Netlist, schematic, preset, third-party configuration, web file list, panel image list,
    // the associated-control-devices flag, the device name, the project file path.
    static constexpr int C_designLoadValueCount = 9;

    explicit ZRaruzoviruDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZRaruzoviruDSPDeviceProxy() override;

    // 13 and 14 (nine values) and 21 (two values) are not sent: each is logged once and fails;
    // a load leaves the processor's ready status at 2. The rest go to the base.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;

    // The identity when it is a Raruzoviru one, else null.
    ZRaruzoviruDeviceID* ZgetRaruzoviruDeviceID() const;

private:
    std::atomic<bool> loadLogged{false};
    std::atomic<bool> recallLogged{false};

    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruDSPDeviceProxy)
};
