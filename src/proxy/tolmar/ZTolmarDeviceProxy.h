#pragma once
// The online mirror of one Tolmar-family device: its identity, the getters the device
// registry and setup screens read, the heartbeat countdown on the network tick, and the
// numbered remote commands spoken in the Tolmar text protocol through the Tolmar service.
#include "definitions/ZDefinitionTypes.h"
#include "ids/ZTolmarDeviceID.h"
#include "proxy/ZDeviceProxy.h"

#include <atomic>
#include <mutex>

class ZTolmarDeviceDefinition;
class ZDeviceModelDefinition;

class ZTolmarDeviceProxy : public ZDeviceProxy
{
public:
    // Command codes handled here.
    static constexpr ZProxyCommandType C_commandReset = 0;
    static constexpr ZProxyCommandType C_commandName = 1;
    static constexpr ZProxyCommandType C_commandFlash = 2;
    static constexpr ZProxyCommandType C_commandMute = 3;
    static constexpr ZProxyCommandType C_commandPassword = 4;
    static constexpr ZProxyCommandType C_commandCameOnline = 6;
    static constexpr ZProxyCommandType C_commandWentOffline = 7;
    static constexpr ZProxyCommandType C_commandClearUserData = 16;
    static constexpr ZProxyCommandType C_commandNetworkFirmware = 23;
    static constexpr ZProxyCommandType C_commandUSBFirmware = 24;
    static constexpr ZProxyCommandType C_commandClockSync = 25;
    static constexpr ZProxyCommandType C_commandWanDeviceInfo = 39;
    static constexpr ZProxyCommandType C_commandReadClock = 40;
    static constexpr ZProxyCommandType C_commandReadLog = 43;
    static constexpr ZProxyCommandType C_commandReadDiagnosticLog = 45;

    // Local status flag bits kept by the proxies.
    static constexpr juce::uint32 C_localRunning = 0x01;
    static constexpr juce::uint32 C_localClockInvalid = 0x02;
    static constexpr juce::uint32 C_localClockAhead = 0x10;
    static constexpr juce::uint32 C_localMainBoardOld = 0x20;
    static constexpr juce::uint32 C_localLoadFailed = 0x40;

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
    // The base's online life; a change of the online flag also queues command 6 or 7 on a worker.
    void ZsetDeviceOnlineStatus(bool online) override;
    // Every later reload of the heartbeat countdown adds this many ticks (a device reached over
    // a wide-area network gets more).
    void ZsetHeartbeatBase(int base) { heartbeatBaseCount = base; }

    bool ZcheckAndUpdateDeviceID(const ZDeviceID* report) override;
    bool ZsetDeviceIDStatusFlag(juce::uint32 flags) override;
    bool ZisWanBasedDevice() override;
    void ZsetDeviceAsWanBased(bool wan) override;
    juce::String ZgetDeviceFullVersionString() override;
    int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior) override;

    juce::String ZgetDevicePassword() const;
    juce::String ZgetDeviceLocalPassword() const;
    juce::String ZgetDeviceTimeZone() const;
    bool ZisDeviceHasPassword() const;
    bool ZisDevicePasswordValid() const;
    bool ZloginToDevice(const juce::String& password, bool force);
    bool ZisFirmwareUpgrading() const;
    const unsigned char* ZgetDeviceDante1MacAddress() const;
    const unsigned char* ZgetDeviceDNSIP() const;
    bool ZgetDeviceNTPEnabled() const;

    // The model definition the manager found for the device (not owned); rebuilds the I/O points.
    virtual void ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition);
    ZTolmarDeviceDefinition* ZgetDeviceDefinitionCache() const { return deviceDefinition.load(); }
    virtual void ZupdateDeviceFirmwareStatus() {}
    void ZreconstructCachedIOPoints();

    bool ZisLoading() const { return localOperationInProgress.load(); }

    juce::int64 ZgetLastRefreshTime() const { return lastRefreshTime.load(); }
    void ZsetLastRefreshTime(juce::int64 time) { lastRefreshTime = time; }

    // Maps each of the 25 card types to its card definition by the model's table; types the
    // table does not hold (negative, above 22) and every type without a table map to 9999999.
    static void ZmapCardValues(ZTolmarDeviceID& identity, const ZDeviceModelDefinition* model);

    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;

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

protected:
    virtual bool zremoteResetDevice();
    virtual bool zperformClearAllUserData();
    bool zsetDeviceName(const juce::String& name);
    bool zsetDevicePassword(const juce::String& password);
    bool zflashDeviceFrontPanel(bool on);
    bool zmuteDevice(bool on);
    bool zsyncDeviceRealTimeClock();
    // Asks a device heartbeats cannot reach for its information (TCP to its address, control
    // port 19150) and announces it as reached over a wide-area network. True with an identity.
    bool zqueryWanDeviceInfo();
    // Reads the device clock and sets local status flags 0x02 and 0x10 ("f" after each).
    void zcheckDeviceClock();

    juce::String firmwarePath{"/root/tmp/Firmware.zip"};
    std::atomic<bool> logFileFlag{false};

private:
    std::atomic<ZTolmarDeviceDefinition*> deviceDefinition{nullptr};
    std::atomic<int> ioPoints[C_numIOTypes][C_numIOBehaviors] = {};
    std::atomic<juce::int64> lastRefreshTime{0};
    std::atomic<int> heartbeatCountdown{-1};
    std::atomic<int> heartbeatBase{0};
    std::mutex onlineCheckLock;
    // Serialises identity updates arriving on several service threads.
    std::mutex identityUpdateLock;
    bool onlineCheckFlag = false;
    juce::String fullVersion;

    JUCE_DECLARE_NON_COPYABLE(ZTolmarDeviceProxy)
};
