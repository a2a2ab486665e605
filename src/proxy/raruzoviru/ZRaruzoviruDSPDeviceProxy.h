#pragma once
// The online mirror of one Raruzoviru DSP processor, reached over HTTPS through the Raruzoviru
// service: an online read of all current values (6), the parameter proxies offline (7), a
// preset recall (21) and the upload of a design's web files and panel images (13, 14).
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include <atomic>
#include <mutex>
#include <unordered_set>
#include <vector>

class ZDSPProxy;
class ZPanelImageConfig;
class ZVarnelloWebFileListConfig;

class ZRaruzoviruDSPDeviceProxy : public ZVarnelloDeviceProxy
{
public:
    static constexpr juce::int32 C_objectID = 300016;
    static constexpr ZProxyCommandType C_commandLoadDesign = 13;      // only what differs
    static constexpr ZProxyCommandType C_commandLoadDesignForce = 14; // everything
    static constexpr ZProxyCommandType C_commandRecallPreset = 21;    // preset number, preset name
    // Closes the device's connections, reopens its event stream and re-reads its values.
    static constexpr ZProxyCommandType C_commandReconnect = 30;
    // Netlist, schematic, preset, third-party configuration, web file list, panel image list,
    // the associated-control-devices flag, the device name, the project file path.
    static constexpr int C_designLoadValueCount = 9;
    static constexpr int C_onlineReadAttempts = 3;
    static constexpr int C_onlineReadPauseMs = 5000;
    static constexpr int C_maxConcurrentUploads = 50;
    static constexpr int C_gatePauseMs = 20;
    // Device status bits whose clearing drops the device's connections (0x20 also re-reads).
    static constexpr juce::uint32 C_statusReconnect = 0x20;
    static constexpr juce::uint32 C_statusDisconnect = 0x80;
    static constexpr juce::uint32 C_localLoadErrorFlag = 0x40;

    explicit ZRaruzoviruDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZRaruzoviruDSPDeviceProxy() override;

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;

    // Keeps the definition and reloads the cached netlist, schematic and presets; a netlist or
    // schematic that does not load or does not match the identity's hash empties that hash.
    void ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition) override;

    // "e" when the flags changed; a cleared 0x20 or 0x80 queues the reconnection on a worker.
    bool ZsetDeviceIDStatusFlag(juce::uint32 flags) override;
    bool ZaskAboutChangedIdentity() override;

    const unsigned char* ZgetDeviceDante1MacAddress() override;
    const unsigned char* ZgetDeviceDante1IPAddress() override;
    const unsigned char* ZgetDeviceDante1SubnetMaskAddress() override;
    const unsigned char* ZgetDeviceDante1GatewayAddress() override;
    bool ZgetDeviceDante1DHCPEnableFlag() override;

    // Reads and applies the current values; a call while one runs returns true at once.
    virtual bool ZupdateAllDSPValueFromNetwork();
    // One attempt of the online read: read and apply.
    bool zcheckDSPDeviceOnlineAction();
    // Applies a current-value document: each value of its "/system/device.currentvalue" object
    // reaches the parameter proxy of its control string (made when missing). False when the
    // document is not JSON.
    bool zapplyDeviceCurrentValueToDSPProxy(const juce::String& document);

    // Uploads the web files, built-in resources and panel images; true when all went.
    virtual bool zloadDeviceNetlistPresetSchematic(ZVarnelloWebFileListConfig& webFiles, ZPanelImageConfig& images);

    // The upload gate shared by every Raruzoviru DSP proxy: at most 50 at once.
    static void ZstartConcurrentProcessing();
    static void ZreleaseConcurrentProcessing();
    static int ZgetConcurrentProcessing();

    // The identity when it is a Raruzoviru one, else null.
    ZRaruzoviruDeviceID* ZgetRaruzoviruDeviceID() const;
    // The parameter proxies the value reads hold.
    int ZgetNumHeldDSPProxies() const;
    // The images reloaded from the device's cache files.
    const ZDSPRaruzoviruNetlist& ZgetNetlistImage() const { return *netlistImage; }
    const ZDSPZorvanSchematic& ZgetSchematicImage() const { return *schematicImage; }
    ZDSPRaruzoviruPreset& ZgetPresetImage() { return *presetImage; }

    // A web, resource or image target name the device may take: no "..", no leading "/", no
    // "\" and no control character.
    static bool ZisSafeTargetName(const juce::String& name);

private:
    bool zrecallPreset(const juce::String& presetName);
    bool zloadDesign(const ZProxyValues& values);
    bool zonlineFullRead();
    void zreconnect(bool reopen);
    // Reads with no lock held, then applies under the image lock while the address is the same.
    bool zreadAndApply();
    void zprogressStep();
    // The device key and host under the identity lock; false without a Raruzoviru identity.
    bool zdeviceAddress(juce::uint64& key, juce::String& host) const;

    std::atomic<bool> currentValueReadInProgress{false};
    std::recursive_mutex imageLock;
    ZDSPRaruzoviruNetlist::Ptr netlistImage{new ZDSPRaruzoviruNetlist()};
    ZDSPZorvanSchematic::Ptr schematicImage{new ZDSPZorvanSchematic()};
    ZDSPTolmar3rdPartyControlConfig::Ptr thirdPartyImage{new ZDSPTolmar3rdPartyControlConfig()};
    ZDSPRaruzoviruPreset::Ptr presetImage{new ZDSPRaruzoviruPreset()};
    mutable std::recursive_mutex dspProxyListLock;
    std::unordered_set<ZDSPProxy*> dspProxyList; // each holds one use
    // Old flags whose clearing is still to be handled by the queued reconnection.
    std::atomic<juce::uint32> pendingClearedFlags{0};

    static std::mutex C_deviceLoadingLock;
    static int C_concurrentProcessing;

    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruDSPDeviceProxy)
};
