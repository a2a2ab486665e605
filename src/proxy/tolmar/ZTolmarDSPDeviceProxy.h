#pragma once
// The online mirror of one Tolmar-family DSP processor: the design it holds (netlist,
// schematic, presets, third-party configuration) mirrored in images and per-device cache
// files, the online read of that design, the design load, the current-value read and the
// processor's own commands.
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include <functional>
#include <mutex>
#include <vector>

class ZDSPZorvanNetlist;
class ZDSPZorvanSchematic;
class ZDSPZorvanPreset;
class ZDSPZorvan3rdPartyControlConfig;
class ZDSPProxy;
class ZTolmarFirmware;

class ZTolmarDSPDeviceProxy : public ZTolmarDeviceProxy
{
public:
    // Command codes performed here.
    static constexpr ZProxyCommandType C_commandLoadDesign = 13;      // skips what the processor holds
    static constexpr ZProxyCommandType C_commandLoadDesignForce = 14; // loads regardless
    static constexpr int C_designLoadValueCount = 7;
    static constexpr ZProxyCommandType C_commandReadCurrentValues = 15;
    static constexpr ZProxyCommandType C_commandRecallPreset = 21; // preset number, preset name
    static constexpr ZProxyCommandType C_commandReadDiagnosticReport = 31;
    static constexpr ZProxyCommandType C_commandResourceUsage = 32;
    static constexpr ZProxyCommandType C_commandSetSamplingRate = 36;   // the rate
    static constexpr ZProxyCommandType C_commandReadProjectBackup = 37; // the local file path
    static constexpr ZProxyCommandType C_commandReadTouchConfig = 38;

    static constexpr juce::uint32 C_currentValueBufferSize = 1048576;
    static constexpr int C_maxConcurrentLoads = 50;
    static constexpr int C_maxProjectGroupIDs = 256;

    static const char* const C_diagnosticFileName;    // "/root/report"
    static const char* const C_projectBackupFileName; // "/root/data/ProjectFileBackup.xml"
    static const char* const C_ztouchConfigFileName;  // "/root/data/ZTouchConfig.xml"

    explicit ZTolmarDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    // Whether the device reported a diagnostic test report / a project backup file.
    bool ZhasDiagnosticReport() const { return diagnosticReportFlag.load(); }
    bool ZhasProjectBackup() const { return projectBackupFlag.load(); }
    ~ZTolmarDSPDeviceProxy() override;

    // Commands 6, 7, 15, 32 (no value), 31, 36, 37, 38 (one), 21 (two), 13 and 14 (seven);
    // the rest go to the Tolmar device proxy, whose result is returned.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    bool ZisNamedByDesignLoad() const override { return true; }
    // The online read's first request (the clock read) on the control port.
    bool ZgetContactProbe(ZContactProbe::ZTarget& target) const override;

    // Also re-synchronises when device status bit 0x20 clears and releases the connections
    // when bit 0x80 clears.
    bool ZsetDeviceIDStatusFlag(juce::uint32 flags) override;
    // The heartbeat, then the periodic current-value read.
    void ZtimerCallback() override;
    // Stores the definition, prepares the netlist header and loads the four cache files,
    // clearing the identity's hashes that the files do not match.
    void ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition) override;
    void ZupdateDeviceFirmwareStatus() override;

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

    // A Tolmar firmware package (type 4): the images its upgrade type asks for written to the
    // device's temporary folder, each read back and compared, then an upgrade request (device
    // version 4.1.0 or later) or a run request (CPU upgrades of older devices). Older devices
    // are refused other upgrade types before anything is written. Other firmware goes to the
    // Tolmar device proxy's loader.
    bool zloadDeviceFirmware(ZZorvanFirmware* firmware) override;

    // The images and request of a package for a processor (FirmwarePlan of the Tolmar proxy).
    static bool ZplanFirmwareLoad(ZTolmarFirmware& package, juce::uint16 bootID, const juce::String& deviceVersion,
                                  const juce::String& deviceMainBoardVersion, FirmwarePlan& plan);

    // Loads the images into the processor; force loads even when the processor already holds them.
    virtual bool zloadDeviceNetlistPresetSchematic(const DesignLoadValues& design, bool force);

    // Reads the design the device holds back (netlist and schematic when asked or when their
    // hashes changed, changed presets), optionally the current values, optionally storing what
    // was read in the identity and the cache files. A second call while one runs returns true.
    virtual bool zcheckDSPDeviceOnlineAction(bool readNetlist, bool readCurrentValues, bool writeCache);
    // Renews the report, log, backup and touch-panel file flags; changed set when a hash was renewed.
    void zcheckDSPDeviceConfigFileStatus(bool& changed);
    // Reads the device's current values and hands them to their parameter proxies. One read at
    // a time: a second call while one runs returns true at once.
    virtual bool ZupdateAllDSPValueFromNetwork();
    // Hands each value of a current-value buffer to its parameter proxy (on the message
    // thread, where the parameter proxies live); always true.
    bool zapplyDeviceCurrentValueToDSPProxy(const unsigned char* data, unsigned int length);

    // Each entry of a current-value buffer in order: target and value byte ranges.
    using ZCurrentValueVisitor =
        std::function<void(const char* target, unsigned int targetLength, const char* value, unsigned int valueLength)>;
    static int ZforEachCurrentValue(const unsigned char* data, unsigned int length, const ZCurrentValueVisitor& visit);
    // Applies a buffer's values to the parameter proxies of the device (message thread); each
    // proxy met for the first time is given to addProxy. Returns the entries applied.
    static int ZapplyCurrentValues(juce::uint64 deviceID, const unsigned char* data, unsigned int length,
                                   const std::function<void(ZDSPProxy*)>& addProxy);

    // The value of a "Download" reply: an "Ok" frame whose first segment is the expected target
    // with at most capacity bytes of data, copied into value. False for anything else.
    static bool ZtakeDownloadReply(const juce::uint8* frame, juce::uint32 length, const juce::String& target,
                                   juce::uint32 capacity, juce::MemoryBlock& value);

    // What a design export reads of the images mirroring the processor, copied under the
    // operation lock: the schematic bytes, the preset image's device ID and each present
    // preset's pairs (the slot's data after its header).
    struct DesignSnapshot
    {
        juce::MemoryBlock schematic;
        juce::uint64 presetDeviceID = 0;
        juce::uint32 numOfSlots = 0;
        std::vector<std::pair<juce::uint16, std::vector<unsigned char>>> presets;
    };
    // False when a design load or read still holds the images after waitMs.
    bool ZsnapshotDesignImages(DesignSnapshot& snapshot, int waitMs);

    // Waits until a running current-value read has finished.
    void ZwaitForCurrentValueRead() { std::lock_guard<std::recursive_mutex> wait(currentValueLock); }

    // The images mirroring the device (read by tests and the setup screens on the worker's terms).
    const ZDSPTolmarNetlist& ZgetNetlistImage() const { return *netlistImage; }
    const ZDSPZorvanSchematic& ZgetSchematicImage() const { return *schematicImage; }
    ZDSPTolmarPreset& ZgetPresetImage() { return *presetImage; }
    int ZgetNumListedDSPProxies() const;


    // Pauses between online read attempts and before a new sampling rate is sent (tests shorten them).
    static std::atomic<int> C_onlineRetryPauseMs;
    static std::atomic<int> C_samplingRatePauseMs;

protected:
    // The images mirroring the device, for the subclasses' own reads and loads.
    ZDSPTolmarNetlist::Ptr netlistImage;
    ZDSPZorvanSchematic::Ptr schematicImage;
    ZDSPTolmar3rdPartyControlConfig::Ptr thirdPartyImage;
    ZDSPTolmarPreset::Ptr presetImage;
    // Held by a design load, an online read and a current-value read for their whole run, so
    // they never overlap on one proxy; a load's own reads take it again on the same thread.
    std::recursive_mutex operationLock;
    // Reads the device's third-party configuration into its image; true when it holds what
    // config holds (same count, and same bytes by digest when there are any).
    bool zverifyThirdPartyConfig(ZTolmarDeviceID* identity, const ZDSPZorvan3rdPartyControlConfig& config);

private:
    bool zperformClearAllUserData() override;
    bool zreadResourceUsage();
    bool zreadPreset(ZTolmarDeviceID* identity, int slot);
    bool zreadSchematic(ZTolmarDeviceID* identity, juce::uint32 size);
    bool zreadEnableFlag(ZTolmarDeviceID* identity, const juce::String& target, bool& enabled);
    void zreportProgress(bool begin, bool step, int label, double fraction);
    bool zonlineRead(bool readNetlist, bool readCurrentValues, bool writeCache, bool& changed);
    // The steps of an online read, in order; each logs what fails.
    struct OnlineRead;
    void zreadOnlineFileOptions(OnlineRead& read);
    bool zreadOnlineNetlist(OnlineRead& read);
    bool zreadOnlineSchematic(OnlineRead& read);
    bool zclearPresetsOfEmptyDevice(OnlineRead& read);
    bool zreadOnlinePresets(OnlineRead& read);
    bool zloadDesign(const DesignLoadValues& design, bool force);
    // The steps of a design load, in order; each logs and ends the load on a failure.
    struct DesignLoad;
    bool zplanDesignLoad(DesignLoad& load, bool force);
    bool zloadNetlistAndSchematic(DesignLoad& load);
    bool zloadPresets(DesignLoad& load);
    bool zloadConfigTablesAndGroups(DesignLoad& load);
    bool zloadDesignFiles(DesignLoad& load);
    bool zloadOptionsAndExtraFiles(DesignLoad& load);
    bool zverifyAndStoreDesign(DesignLoad& load);
    bool zstartLoadedDesign(DesignLoad& load);
    // Sets the listed parameter proxies online or offline on the message thread.
    void zsetListedDSPProxiesOnline(bool online);
    void zsetLoadFailed(const char* message);
    bool zsetSamplingRate(int rate);
    bool zrunQueuedDesignLoad(const ZProxyValues& values, bool force);
    int znextSyncCountdown(int period);

    std::atomic<bool> currentValueReadFlag{false};
    std::recursive_mutex currentValueLock;
    mutable std::mutex dspProxyListLock;
    std::vector<ZDSPProxy*> dspProxyList;
    std::atomic<int> dspSyncCountdown{0};
    std::atomic<bool> diagnosticReportFlag{false};
    std::atomic<bool> projectBackupFlag{false};
    std::atomic<bool> touchConfigFlag{false};
    juce::Random random;

    static std::mutex C_deviceLoadingLock;
    static int C_concurrentProcessing;

    JUCE_DECLARE_NON_COPYABLE(ZTolmarDSPDeviceProxy)
};
