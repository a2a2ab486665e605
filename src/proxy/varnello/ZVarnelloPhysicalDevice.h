#pragma once
// The physical devices of the maker's own-protocol families: the Varnello base (vendor
// "Zorvan") and its Varnello-protocol devices. Device operations are queued on the device's
// Varnello proxy; true means queued, not carried out.
#include "definitions/ZDefinitionTypes.h"
#include "ids/ZFirmwareTypes.h"
#include "ids/ZZorvanFirmware.h"
#include "ids/ZZorvanNetworkConfig.h"
#include "proxy/ZPhysicalDevice.h"

class ZDesignExportSchematic;
class ZDSPVarnelloNetlist;
class ZDSPVarnelloPreset;
class ZDSPZorvanSchematic;
class ZTolmarDeviceDefinition;
class ZVarnelloDeviceProxy;
class ZVarnelloDSPDeviceProxy;

class ZVarnelloPhysicalDevice : public ZPhysicalDevice
{
public:
    explicit ZVarnelloPhysicalDevice(ZDeviceProxy* proxy);
    ~ZVarnelloPhysicalDevice() override;

    // 410001; the proxy is not asked.
    int ZgetNetworkViewGUIObjectID() override;
    // The cached definition's manufacturer, else "Zorvan".
    juce::String ZgetDeviceVendor() override;
    // The proxy's image name; without a proxy the class definition's image or the default.
    juce::String ZgetDeviceImageName() override;
    // The serial procedures' letters ("l" stage, "m" done, "n" failed) reach the status
    // listeners' USB handler, then a change message; other letters as the base.
    void actionListenerCallback(const juce::String& text) override;

    // False: only WAN-reached devices reconnect.
    virtual bool ZreconnectWanDevice();
    // Loads the file, checks a Varnello image (type 1) against the model's boot ID and queues
    // the network load (23). The target part is not used here.
    virtual bool ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType target,
                                               const juce::File& file, juce::String& errorText);
    // Not available: message 327, false.
    virtual bool ZperformDeviceNetworkRecovery(ZorvanFirmwareType type, const juce::File& file,
                                               juce::String& errorText);
    // Recovery 0 (the device's own image) or 1 (the diagnostic image, boot ID 0x4040, stamped
    // with the device's boot ID) over the serial port (24); other types refused at once.
    virtual bool ZperformDeviceUSBFirmwareRecovery(ZorvanTolmarRecoveryType recovery, const juce::String& serialPort,
                                                   const juce::File& file, juce::String& errorText);

    // Answers from the Varnello proxy; neutral values without one.
    juce::String ZgetDevicePassword() override;
    bool ZisDanteDefined();
    juce::uint16 ZgetDeviceBootID();
    ZTolmarDeviceDefinition* ZgetDeviceDefinitionCache();
    // With a Varnello-protocol proxy: no identity yet, or no firmware mismatch (status bit 3).
    bool ZpassesFirmwareCheck(bool hasIdentity, juce::uint32 statusFlags, bool makerBlockDevice) const override;
    // A Varnello-protocol proxy whose device has a password not yet accepted.
    bool ZawaitsPassword() const override;
    // The front-panel flashing through a Varnello-protocol proxy (its definition's FLASH).
    bool ZtakesFlashCommand() const override;
    bool ZcanFlashFrontPanel() const override;
    void ZsendFlashCommand(bool start) override;
    // The set-up screen's general page, answered by the Varnello proxy.
    bool ZoffersGeneralSetup() const override { return true; }
    bool ZisSetupPasswordValid() const override;
    bool ZhasSetupPassword() const override;
    bool ZofferedSetPassword() const override;
    bool ZofferedRemoteReset() const override;
    bool ZrequestSetupName(const juce::String& name) override;
    void ZrequestSetupReset() override;
    // The DNS server address the proxy reports; null without one.
    const unsigned char* ZgetDeviceDNSIP() override;
    // The set-up screen's network page: the sections, the definition's offers, network time,
    // time zone and the tests' results from the Varnello proxy.
    bool ZoffersNetworkSetup() const override { return true; }
    ZNetworkPage ZgetNetworkPage() const override;
    bool ZgetDeviceNTPEnabled() override;
    juce::String ZgetDeviceTimeZone() override;
    bool ZreadNetworkTests(ZNetworkTests& tests) const override;
    // The proxy's password check; a kept password (accepted, or the empty one of a logout)
    // rewrites the device list file, a refused one is neither kept nor written.
    bool ZloginToDevice(const juce::String& password, bool force) override;

    // Device set-up requests (command number in brackets); false without a Varnello proxy or
    // when no worker took the request.
    bool ZremoteResetDevice();                          // 0
    bool ZsetDevicePassword(const juce::String& text) override; // 4, empty clears
    // Control addressing and DNS (5). The Dante interfaces keep what the device reports: the
    // Dante proxy's interfaces it counts, else the Varnello proxy's Dante addressing. The held
    // record is replaced even when nothing is sent.
    bool ZsetDeviceEthernet(const unsigned char* ip, const unsigned char* mask, const unsigned char* gateway, bool dhcp,
                            const unsigned char* dns) override;
    // Both Dante interfaces (5); the control interface as the proxy reports it, DNS zero.
    bool ZsetDeviceDanteEthernet(const unsigned char* ip1, const unsigned char* mask1, const unsigned char* gateway1,
                                 bool dhcp1, const unsigned char* ip2, const unsigned char* mask2,
                                 const unsigned char* gateway2, bool dhcp2);
    bool ZperformTCPTest() override;                                              // 9
    bool ZperformUDPTest() override;                                              // 10
    bool ZperformUDPLoopTestStart(const juce::String& interfaceAddress) override; // 11
    bool ZperformUDPLoopTestStop() override;                                      // 12
    bool ZperformClearAllUserData();                                     // 16
    bool ZsynchroniseDeviceClock() override;                             // 25
    bool ZqueueClockReset() override { return ZremoteResetDevice(); }    // 0
    // a.b.c.d as (a << 24) | (b << 16) | (c << 8) | d; 0 for null (26).
    bool ZsetDeviceDNS(const unsigned char* dns) override;
    bool ZsetTimeZone(bool ntp, const juce::String& zone) override; // 27

    // The record of the last network set-up and the firmware of the last upgrade or recovery
    // (null at first and after one that failed).
    ZZorvanNetworkConfig* ZgetNetworkConfig() const { return networkConfig.get(); }
    ZZorvanFirmware* ZgetCurrentFirmware() const { return firmware.get(); }


    static const juce::String C_deviceDefaultImageName; // device_default_png
    static const juce::String C_zorvanVendorName;       // Zorvan
    static constexpr juce::uint16 C_diagnosticBootID = 0x4040;

protected:
    ZVarnelloDeviceProxy* zgetVarnelloProxy() const;
    // Queues a command on the Varnello proxy; false without one.
    bool zqueue(ZProxyCommandType command, ZProxyValues values = {});
    // Loads the file into a new held firmware; the held one is released on failure.
    bool zloadHeldFirmware(ZorvanFirmwareType type, const juce::File& file, juce::String& errorText);
    // Makes the firmware the current one (null drops it); a queued command keeps its own reference.
    void zsetCurrentFirmware(ZZorvanFirmware* current) { firmware = current; }

    ZZorvanNetworkConfig::Ptr networkConfig;
    ZZorvanFirmware::Ptr firmware;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVarnelloPhysicalDevice)
};

// Declares a Varnello-family physical device that so far answers as its base does.
#define Z_DECLARE_THIN_PHYSICAL_DEVICE(Class, Base)                                                                    \
    class Class : public Base                                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Class(ZDeviceProxy* proxy) : Base(proxy) {}                                                           \
        ~Class() override = default;                                                                                   \
                                                                                                                       \
    private:                                                                                                           \
        JUCE_DECLARE_NON_COPYABLE(Class)                                                                               \
    };

// Declares a Varnello device that differs from its base only in its network-view tile.
#define Z_DECLARE_TILE_PHYSICAL_DEVICE(Class, Base, tileID)                                                            \
    class Class : public Base                                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Class(ZDeviceProxy* proxy) : Base(proxy) {}                                                           \
        ~Class() override = default;                                                                                   \
        int ZgetNetworkViewGUIObjectID() override { return tileID; }                                                   \
                                                                                                                       \
    private:                                                                                                           \
        JUCE_DECLARE_NON_COPYABLE(Class)                                                                               \
    };

// A Varnello DSP processor: the digests of what it holds, preset recall and the export of its
// running design.
class ZVarnelloDSPPhysicalDevice : public ZVarnelloPhysicalDevice
{
public:
    explicit ZVarnelloDSPPhysicalDevice(ZDeviceProxy* proxy) : ZVarnelloPhysicalDevice(proxy) {}
    ~ZVarnelloDSPPhysicalDevice() override = default;

    int ZgetNetworkViewGUIObjectID() override { return 410002; }
    // A schematic file; the bytes from a Varnello DSP proxy.
    ZControlDesign ZgetControlDesign() const override { return ZControlDesign::schematic; }
    juce::MemoryBlock ZgetControlDesignBytes() const override;

    // The digests the processor reported; empty without a Varnello DSP proxy or entry.
    juce::String ZgetPhysicalDeviceNetlistHash();
    juce::String ZgetPhysicalDeviceSchematicHash();
    juce::String ZgetPhysicalDevicePresetHash(unsigned short preset);
    // Queues the recall (21) of the preset number; the name goes along.
    bool ZrecallDevicePreset(unsigned short preset, const juce::String& name);
    // Writes the processor's schematic with its current values and presets 0 to 69 (from the
    // images the proxy read, copied under its design lock) as a schematic file; false, logged,
    // and no file when anything is missing or fails.
    bool ZexportDeviceSchamaticAndPresetToFile(const juce::File& file);
    // The same from images the caller holds (no lock taken), into the given target.
    static bool ZexportDesignImages(ZDSPVarnelloNetlist& netlist, ZDSPVarnelloPreset& preset,
                                    ZDSPZorvanSchematic& schematic, juce::uint64 deviceID,
                                    ZDesignExportSchematic& target, const juce::File& file);

    static constexpr int C_exportedPresets = 70;
    static constexpr juce::uint32 C_exportedEntries = 4094;

private:
    ZVarnelloDSPDeviceProxy* zgetDSPProxy() const;

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloDSPPhysicalDevice)
};

Z_DECLARE_TILE_PHYSICAL_DEVICE(ZVarnelloMiniPhysicalDevice, ZVarnelloPhysicalDevice, 410003)
Z_DECLARE_TILE_PHYSICAL_DEVICE(ZVarnelloTouchPhysicalDevice, ZVarnelloPhysicalDevice, 410004)
Z_DECLARE_TILE_PHYSICAL_DEVICE(ZVarnelloPCPhysicalDevice, ZVarnelloPhysicalDevice, 410005)
Z_DECLARE_TILE_PHYSICAL_DEVICE(ZVarnelloSMPhysicalDevice, ZVarnelloPhysicalDevice, 410006)
Z_DECLARE_TILE_PHYSICAL_DEVICE(ZTolmarControlPhysicalDevice, ZVarnelloPhysicalDevice, 410009)
