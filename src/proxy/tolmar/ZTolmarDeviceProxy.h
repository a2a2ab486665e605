#pragma once
// The online mirror of one Tolmar-family device: a Varnello device proxy (online state, network
// tests, heartbeat countdown, firmware status) whose identity is a Tolmar identity and whose
// device operations speak the Tolmar text protocol through the Tolmar service.
#include "definitions/ZDefinitionTypes.h"
#include "ids/ZFirmwareTypes.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/serial/ZSerialPort.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include <atomic>
#include <functional>
#include <vector>

class ZTolmarDeviceDefinition;
class ZDeviceModelDefinition;
class ZTolmarMessage;
class ZZorvanFirmware;
class ZTolmarFirmware;
class ZSerialPortInputStream;
class ZSerialPortOutputStream;

class ZTolmarDeviceProxy : public ZVarnelloDeviceProxy
{
public:
    // Command codes handled here besides the Varnello base's.
    static constexpr ZProxyCommandType C_commandBootRecovery = 30; // serial port path, recovery type
    static constexpr ZProxyCommandType C_commandWanDeviceInfo = 39;
    static constexpr ZProxyCommandType C_commandReadClock = 40;
    static constexpr ZProxyCommandType C_commandReadLog = 43;
    static constexpr ZProxyCommandType C_commandReadDiagnosticLog = 45;

    // Local status flag bit of a main board older than the model's firmware record.
    static constexpr juce::uint32 C_localMainBoardOld = 0x20;

    static constexpr int C_numIOTypes = 21;
    static constexpr int C_numIOBehaviors = 3;
    // Card value of a card type the model's table does not name.
    static constexpr juce::int32 C_unknownCard = 9999999;

    // Largest device file copied into a local file.
    static constexpr juce::int64 C_maxDeviceFileSize = 512 * 1024 * 1024;
    static const char* const C_logfileFileName;       // "/root/tmp/zorvan_runtime.log"
    static const char* const C_diagnosticZipFileName; // "/root/tmp/zorvan_log.tar.gz"
    // 1 once start-up has registered the manager with the Tolmar service.
    static std::atomic<int> C_tolmarDeviceProxyMode;

    explicit ZTolmarDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZTolmarDeviceProxy() override;

    // The identity as a Tolmar identity, or null.
    ZTolmarDeviceID* ZgetTolmarDeviceID() const;

    // Stores the flag; on a change sends "c" twice and returns true.
    bool ZsetProxyOnlineStatus(bool online) override;
    // Every later reload of the heartbeat countdown adds this many ticks (a device reached over
    // a wide-area network gets more).
    void ZsetHeartbeatBase(int base) { heartbeatBaseCount = base; }

    // The Varnello base's update, then the card values mapped by the model's table and the I/O
    // points rebuilt; "k" when the card configuration changed.
    bool ZcheckAndUpdateDeviceID(const ZDeviceID* report) override;
    bool ZsetDeviceIDStatusFlag(juce::uint32 flags) override;
    bool ZisWanBasedDevice() override;
    void ZsetDeviceAsWanBased(bool wan) override;
    // CPU (version) Main Board (main-board version).
    juce::String ZgetDeviceFullVersionString() override;
    int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior) override;

    juce::String ZgetDevicePassword() override;
    juce::String ZgetDeviceLocalPassword() override;
    bool ZisDeviceHasPassword() override;
    bool ZisDevicePasswordValid() override;
    bool ZloginToDevice(const juce::String& password, bool force) override;
    bool ZisFirmwareUpgrading() override;
    void ZsetFirmwareUpgrading(bool upgrading) override;
    const unsigned char* ZgetDeviceDante1MacAddress() override;
    const unsigned char* ZgetDeviceDante1IPAddress() override;
    const unsigned char* ZgetDeviceDante1SubnetMaskAddress() override;
    const unsigned char* ZgetDeviceDante1GatewayAddress() override;
    bool ZgetDeviceDante1DHCPEnableFlag() override;
    const unsigned char* ZgetDeviceDante2MacAddress() override;
    const unsigned char* ZgetDeviceDante2IPAddress() override;
    const unsigned char* ZgetDeviceDante2SubnetMaskAddress() override;
    const unsigned char* ZgetDeviceDante2GatewayAddress() override;
    bool ZgetDeviceDante2DHCPEnableFlag() override;
    const unsigned char* ZgetDeviceDNSIP() override;
    bool ZgetDeviceNTPEnabled() override;
    juce::String ZgetDeviceTimeZone() override;

    // The model definition the manager found for the device (not owned): the Varnello base's
    // firmware status, then the I/O points rebuilt.
    void ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition) override;
    void ZreconstructCachedIOPoints();

    juce::int64 ZgetLastRefreshTime() const { return lastRefreshTime.load(); }
    void ZsetLastRefreshTime(juce::int64 time) { lastRefreshTime = time; }

    // Maps each of the 25 card types to its card definition by the model's table; types the
    // table does not hold (negative, above 22) and every type without a table map to 9999999.
    static void ZmapCardValues(ZTolmarDeviceID& identity, const ZDeviceModelDefinition* model);

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;

    // ---- requests the views make of the device (sent through the Tolmar service) ----
    // Asks the device to restart into the firmware upgrade step of that kind (a recovery boot).
    bool ZrequestUpgradeBoot(int kind);
    // Ends the service's link to a device reached over a wide-area network and releases its control.
    bool ZdisconnectRemote() override;
    // Command 39 (the identity of a device reached over a wide-area network), queued.
    bool ZaskForWanDeviceInfo() override { return ZprocessRemoteCommand(0, C_commandWanDeviceInfo); }
    // Writes one setting of the device (a text setting when `text`); false when it was not taken.
    bool ZsendSetting(const juce::String& target, const juce::String& value, bool text);
    // On a worker thread, with a copy of the identity (the proxy may go meanwhile): asks the
    // device to prepare its diagnostic log, and whether the prepared log file is there.
    static bool ZprepareDiagnosticLog(ZTolmarDeviceID& identity);
    static bool ZisDiagnosticLogReady(ZTolmarDeviceID& identity);

    // Queues the console boot (command 30) of the device on the serial port; true once queued.
    bool ZbootDeviceIntoRecoveryMode(const juce::String& serialPort, ZorvanTolmarRecoveryType type);

    // (Re-)opens the serial connection of a Tolmar serial procedure at the speed, always without
    // flow control: the three objects held are deleted first; false (all cleared) when the port
    // cannot be opened.
    static bool zreSetupSerialConnection(const juce::String& serialPort, int speed, SerialPortFlowControl flowControl,
                                         std::unique_ptr<ZSerialPort>& port,
                                         std::unique_ptr<ZSerialPortOutputStream>& output,
                                         std::unique_ptr<ZSerialPortInputStream>& input);

    // What a WAN device-information answer told.
    struct WanReply
    {
        juce::uint64 deviceID = 0; // from "/Int/SrcMac", replaced by a later "/Sys/Mac"
        bool sourceAccepted = false;
        bool destinationAccepted = false;
        juce::String ip;
        int controlPort = 0;
        int updatePort = 0;
        // Every condition for announcing the device holds.
        bool ZisComplete(juce::uint64 identityID) const
        {
            return deviceID != 0 && deviceID == identityID && destinationAccepted && ip.isNotEmpty() &&
                   controlPort > 0 && updatePort > 0;
        }
    };
    // Reads a WAN device-information answer into the identity: the first source and destination
    // MACs are checked (the source must not be the computer's own, the destination must be the
    // computer's or all zeros); reading stops at a failed check. False when the frame does not
    // parse.
    static bool ZreadWanDeviceInfoReply(const juce::uint8* frame, juce::uint32 length, const juce::String& computerMac,
                                        ZTolmarDeviceID& identity, WanReply& reply);

    // Copies a device file into a local file (the first entry unzipped when asked and the data
    // is a ZIP archive), through a temporary sibling. False when a path is empty, the device
    // does not give the file, or the local file cannot be written.
    bool zreadDeviceFileToLocalFile(const juce::String& deviceFile, const juce::String& localFile, bool unzip);

    // Network firmware (command 23, a firmware of type 3 or 4): the package written to the
    // firmware path, read back and compared, then the run request naming that file. One load at a
    // time per proxy: a second is refused while one runs. False, logged, on any failure.
    bool zloadDeviceFirmware(ZZorvanFirmware* firmware) override;
    // The console boot of command 30: the recovery system (type 6) or a diagnostic test (7, 8).
    // True when the device was booted.
    virtual bool zbootDeviceIntoRecoveryMode(const juce::String& serialPort, int type);
    // USB firmware (command 24, a recovery firmware): by its recovery type the main board, I/O
    // board or front panel transfer, or the CPU board recovery, on the firmware's serial port.
    // One USB load at a time per proxy; the busy and firmware-upgrading flags are held for the run.
    bool zloadDeviceUSBFirmware(ZZorvanFirmware* firmware) override;
    // The CPU board recovery over the serial port (recovery type 3): the recovery program in
    // 4-byte pieces, then the flash image, which must be 33,554,432 bytes. True when the board
    // went through every step.
    bool zprocessTolmarUSBDSPFirmwareUpgrade(const juce::String& serialPort, unsigned char* program,
                                             unsigned int programLength, unsigned char* flashImage,
                                             unsigned int flashLength);
    // The ZWP Vessa and ZWP I/O transfer over the serial port; the image must be 33,554,432
    // bytes. True when the device went through every step.
    bool zprocessVessaUSBFirmwareUpgrade(const juce::String& serialPort, unsigned char* image, juce::uint32 length);

    // The device path of the network firmware package.
    const juce::String& ZgetFirmwarePath() const { return firmwarePath; }

    // What a firmware package does to a device: the images to write (in order), and the request
    // that follows. Decided from the package, the model's boot ID and the device's versions.
    struct FirmwareImage
    {
        const char* path;
        const unsigned char* data;
        juce::uint32 size;
        const char* mismatchText; // logged before the position of a byte given back wrong
    };
    struct FirmwarePlan
    {
        std::vector<FirmwareImage> images;
        bool upgradeRequest = false; // true: an upgrade request of `kind`; false: the run request
        int kind = 0;
        juce::String refusal; // the logged reason when nothing may be written
    };
    // The plan of a ZWP device (ioBox: a ZWP I/O box, else a Vessa): the CPU image, the main board
    // where the versions differ (for the box only when both are known), the box's front panel
    // likewise, and the upgrade kind of the parts written (1, 2, 4 or 6). A front panel wanted
    // without its image is left out with a note to log.
    static bool ZplanZWPFirmwareLoad(ZTolmarFirmware& package, bool ioBox, const juce::String& deviceMainBoardVersion,
                                     const juce::String& deviceFrontPanelVersion, FirmwarePlan& plan,
                                     juce::String& note);

protected:
    // The USB loader of the ZWP devices: bootIDForType gives the boot ID written into the image
    // for a recovery type, or -1 for a type the class does not take. The image must be
    // 33,554,432 bytes; logged with the class name, false, on any refusal.
    bool zloadZWPUSBFirmware(ZZorvanFirmware* firmware, const juce::String& className,
                             const std::function<int(int)>& bootIDForType);
    // One device file written, read back and compared byte for byte (ZFirmwareReadBack, its
    // texts logged after the prefix). False on any failure.
    bool zwriteAndVerifyDeviceFile(const juce::String& path, const unsigned char* data, juce::uint32 size,
                                   const juce::String& prefix, const char* mismatchText);
    // The ZWP network load of a Tolmar package (ZplanZWPFirmwareLoad), logged after the prefix;
    // true once the upgrade request went out.
    bool zloadZWPFirmware(ZTolmarFirmware& package, bool ioBox, const juce::String& prefix);
    // The images in order, each written and verified before the next is written; two progress
    // steps an image. False at the first image that fails.
    bool zwriteAndVerifyImages(const std::vector<FirmwareImage>& images, const juce::String& prefix);

    // The device operations in the Tolmar text protocol.
    bool zremoteResetDevice() override;
    bool zperformClearAllUserData() override;
    bool zperformTCPTest() override;
    bool zperformUDPTest() override;
    bool zperformUDPTestOnInterface(const juce::String& interfaceAddress) override;
    bool zsetDeviceName(const juce::String& name) override;
    bool zsetDevicePassword(const juce::String& password) override;
    bool zsetDeviceEthernet(const ZZorvanNetworkConfig& config) override;
    bool zflashDeviceFrontPanel(bool on) override;
    bool zmuteDevice(bool on) override;
    bool zsyncDeviceRealTimeClock() override;
    bool zsetDNSIP(juce::uint32 address) override;
    bool zsetTimeZone(bool ntp, const juce::String& zone) override;
    // Asks a device heartbeats cannot reach for its information (TCP to its address, control
    // port 19150) and announces it as reached over a wide-area network. True with an identity.
    bool zqueryWanDeviceInfo();
    // Reads the device clock and sets local status flags 0x02 and 0x10 ("f" after each).
    void zcheckDeviceClock();

    juce::String firmwarePath{"/root/tmp/Firmware.zip"};
    std::atomic<bool> logFileFlag{false};

private:
    // The main board, I/O board or front panel transfer on the serial port (type 2, 4 or 5).
    bool zprocessTolmarUSBMainIOFirmwareUpgrade(ZorvanTolmarRecoveryType type, const juce::String& serialPort,
                                                unsigned char* image, unsigned int length,
                                                unsigned char bootIdHigh, unsigned char bootIdLow);

    // A UDP frame of the command from the computer to this device ("/Int/SrcMac", "/Int/DestMac");
    // false without an identity or a running service.
    bool zbuildAddressedMessage(ZTolmarMessage& message, int command) const;
    // Broadcast on every interface and then to the universe; the result is the first's.
    static bool zbroadcastEverywhere(ZTolmarMessage& message);

    std::atomic<int> ioPoints[C_numIOTypes][C_numIOBehaviors] = {};
    std::atomic<juce::int64> lastRefreshTime{0};

    JUCE_DECLARE_NON_COPYABLE(ZTolmarDeviceProxy)
};
