#pragma once
// The device proxy of the small Tolmar-protocol endpoints: ZWP I/O boxes (XLR, USB and
// Bluetooth variants), the Pirra amplifier, the amplifier controllers and the second-generation
// Tev processors. A Tolmar DSP device proxy that holds its model's built-in default design and
// gives it to a box found empty, marks a box running another design, keeps no presets and reads
// the box's Bluetooth, USB and amplifier settings (commands 41, 42 and 44).
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

#include <vector>

class ZTolmarZWPIODeviceProxy : public ZTolmarDSPDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300013;

    static constexpr ZProxyCommandType C_commandReadBluetoothInfo = 41;
    static constexpr ZProxyCommandType C_commandReadUSBInfo = 42;
    static constexpr ZProxyCommandType C_commandReadAmpInfo = 44;
    // Local status bit: the box runs a design other than its model's default.
    static constexpr juce::uint32 C_nonDefaultDesign = 0x80;
    // Size of the reply buffer of the information reads.
    static constexpr juce::uint32 C_infoReplySize = 1024;

    // The model families the proxy tells apart by the reported model name.
    enum ZModelCategory
    {
        Z_MODEL_UNKNOWN = 0,
        Z_MODEL_IO_XLR,
        Z_MODEL_IO_USB,
        Z_MODEL_IO_BLUETOOTH,
        Z_MODEL_PIRRA_AMP,
        Z_MODEL_AMP_CONTROLLER,
        Z_MODEL_TEV,
    };
    // The category of a model name (exact, case-sensitive), and its default design resources
    // (empty names for categories without one).
    static ZModelCategory ZfindModelCategory(const juce::String& modelName);
    static const char* ZgetDefaultNetlistResource(ZModelCategory category);
    static const char* ZgetDefaultSchematicResource(ZModelCategory category);

    explicit ZTolmarZWPIODeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZTolmarZWPIODeviceProxy() override;

    // Commands 41, 42 and 44 (no value); everything else as the Tolmar DSP proxy.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    // The Tolmar DSP proxy's step, then the model's flags and default design.
    void ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition) override;

    // Recovery types 10 to 13 only; boot ID 0x6121 + (type - 10).
    bool zloadDeviceUSBFirmware(ZZorvanFirmware* firmware) override;
    // A Tolmar package over the network: CPU, and main board and front panel where their
    // versions differ; any other firmware is refused without a log line.
    bool zloadDeviceFirmware(ZZorvanFirmware* firmware) override;

    // The online check: configuration information, file flags, the model's settings, the
    // netlist when needed, then the comparison with (or the restoring of) the default design.
    bool zcheckDSPDeviceOnlineAction(bool readNetlist, bool readCurrentValues, bool writeCache) override;
    // The design load without presets: netlist (unless the box holds it), third-party
    // configuration, verification, cache files, name, run, current values.
    bool zloadDeviceNetlistPresetSchematic(const DesignLoadValues& design, bool force) override;

    // The information reads: a "Get" of the numeric keys and a "GetStr" of the text keys; the
    // values reach the identity only when both were answered "Ok" and parsed; "e" on success.
    bool zreadDeviceBluetoothInfo();
    bool zreadDeviceUSBInfo();
    bool zreadDeviceAmpInfo();
    // Loads the default netlist and its configuration information into the box, then runs it.
    bool zreloadDefaultNetlistSchematic();

    // One key of an information read and where its value goes.
    enum ZInfoValueKind
    {
        Z_INFO_FLAG_ONE,     // true only for "1"
        Z_INFO_FLAG_NONZERO, // true for any decimal value but 0
        Z_INFO_INTEGER,      // decimal value
        Z_INFO_TEXT,         // text up to the first zero byte, ISO 8859-1
    };
    struct ZInfoKey
    {
        const char* path;
        ZInfoValueKind kind;
    };
    struct ZInfoValue
    {
        juce::int32 number = 0;
        juce::String text;
    };
    // Takes the values of the keys from one "Ok" reply frame, by key whatever their order; a
    // key the reply lacks keeps 0 or empty. False (values untouched) when the frame is not an
    // "Ok" frame that parses into at least one segment.
    static bool ZparseInfoReply(const juce::uint8* frame, juce::uint32 length, const std::vector<ZInfoKey>& keys,
                                std::vector<ZInfoValue>& values);

    // The default design (tests and the setup screens read them).
    const ZDSPTolmarNetlist& ZgetDefaultNetlist() const { return *defaultNetlist; }
    const juce::String& ZgetDefaultNetlistHash() const { return defaultNetlistHash; }
    const juce::String& ZgetDefaultSchematicHash() const { return defaultSchematicHash; }
    juce::uint32 ZgetDefaultNetlistSize() const { return defaultNetlistSize; }
    juce::uint32 ZgetDefaultSchematicSize() const { return defaultSchematicSize; }
    bool ZhasBluetooth() const { return bluetoothFlag.load(); }
    bool ZhasUSB() const { return usbFlag.load(); }
    bool ZhasAmplifier() const { return ampFlag.load(); }
    bool ZhasDefaultDesign() const { return hasDefaultDesignFlag.load(); }

private:
    // One information read of a group's keys; prefix and service name in its log texts.
    bool zreadDeviceInfo(const std::vector<ZInfoKey>& numericKeys, const std::vector<ZInfoKey>& textKeys,
                         const char* serviceName, const std::function<void(ZTolmarDeviceID&,
                                                                           const std::vector<ZInfoValue>&,
                                                                           const std::vector<ZInfoValue>&)>& store);
    bool zonlineCheck(bool readNetlist, bool readCurrentValues, bool writeCache, bool& changed);
    bool zreadNetlistWhenDiffers(ZTolmarDeviceID& identity, ZTolmarDeviceID* device, juce::uint32 netlistSize,
                                 const juce::String& netlistHash, bool readNetlist, bool writeCache, bool& changed);
    bool zloadDesignWithoutPresets(const DesignLoadValues& design, bool force);
    bool zreadWhetherNetlistDiffers(ZTolmarDeviceID* device, juce::String& projectID, const juce::String& netlistHash,
                                    bool& differs);
    bool znameAndStartLoadedDesign(ZTolmarDeviceID* device, const juce::String& deviceName, bool netlistLoaded);

    ZDSPTolmarNetlist::Ptr defaultNetlist;
    ZDSPZorvanSchematic::Ptr defaultSchematic;
    juce::String defaultNetlistHash;
    juce::String defaultSchematicHash;
    juce::uint32 defaultNetlistSize = 0;
    juce::uint32 defaultSchematicSize = 0;
    std::atomic<bool> bluetoothFlag{false};
    std::atomic<bool> usbFlag{false};
    std::atomic<bool> ampFlag{false};
    std::atomic<bool> hasDefaultDesignFlag{true};

    JUCE_DECLARE_NON_COPYABLE(ZTolmarZWPIODeviceProxy)
};
