#pragma once
// The online mirror of one Tolmar-family DSP processor: the identity the processor last
// reported, its model definition, and the design-load commands 13 and 14.
#include "definitions/ZTolmarDeviceDefinition.h"
#include "ids/ZTolmarDeviceID.h"
#include "proxy/ZDeviceProxy.h"

class ZDSPZorvanNetlist;
class ZDSPZorvanSchematic;
class ZDSPZorvanPreset;
class ZDSPZorvan3rdPartyControlConfig;

class ZTolmarDSPDeviceProxy : public ZDeviceProxy
{
public:
    // Command codes performed here.
    static constexpr ZProxyCommandType C_commandLoadDesign = 13;      // skips what the processor holds
    static constexpr ZProxyCommandType C_commandLoadDesignForce = 14; // loads regardless
    static constexpr int C_designLoadValueCount = 7;
    static constexpr ZProxyCommandType C_commandRecallPreset = 21;      // preset number, preset name
    static constexpr ZProxyCommandType C_commandSetSamplingRate = 36;   // the rate
    static constexpr ZProxyCommandType C_commandReadProjectBackup = 37; // the local file path

    explicit ZTolmarDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZTolmarDSPDeviceProxy() override;

    // Stores the flag and, when it changed, sends "c".
    bool ZsetProxyOnlineStatus(bool online) override;

    // Commands 13 and 14 with seven values: netlist, schematic, preset and third-party
    // configuration images, the touch configuration flag, the device name and the backup
    // marker (the project file path). Values of the wrong class are refused with nothing sent.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;

    // The identity as a Tolmar identity, or null.
    ZTolmarDeviceID* ZgetTolmarDeviceID() const;
    // The MAC address of the processor's Dante interface; null without a Tolmar identity.
    const unsigned char* ZgetDeviceDante1MacAddress() const;

    // The model definition the proxy manager found for the device (not owned).
    void ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition) { deviceDefinition = definition; }
    ZTolmarDeviceDefinition* ZgetDeviceDefinitionCache() const { return deviceDefinition; }

    // The design-load values with their classes checked in order (netlist, schematic, preset,
    // third-party configuration); false when one is missing or of another class.
    struct DesignLoadValues
    {
        ZDSPZorvanNetlist* netlist = nullptr;
        ZDSPZorvanSchematic* schematic = nullptr;
        ZDSPZorvanPreset* preset = nullptr;
        ZDSPZorvan3rdPartyControlConfig* config = nullptr;
        bool loadTouchConfig = false;
        juce::String deviceName;
        juce::String backupMarker;
    };
    static bool ZreadDesignLoadValues(const ZProxyValues& values, DesignLoadValues& out);

    // Loads the images into the processor; force loads even when the processor already holds them.
    virtual bool zloadDeviceNetlistPresetSchematic(const DesignLoadValues& design, bool force);

private:
    ZTolmarDeviceDefinition* deviceDefinition = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZTolmarDSPDeviceProxy)
};
