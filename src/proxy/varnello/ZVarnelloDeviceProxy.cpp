#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "proxy/ZProxyProcessorPool.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZProxyClock.h"

ZVarnelloDeviceProxy::ZVarnelloDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZDeviceProxy(std::move(identity)) {}

ZVarnelloDeviceProxy::~ZVarnelloDeviceProxy()
{
    zleaveNetworkTimer();
}

void ZVarnelloDeviceProxy::zleaveNetworkTimer()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZremoveTimerListener(this);
}

void ZVarnelloDeviceProxy::ZobjectInitialize()
{
    fullVersionText = {};
    {
        std::lock_guard<std::mutex> guard(loopInterfaceLock);
        loopTestInterface = {};
    }
    tcpTestStatus = C_testIdle;
    udpTestStatus = C_testIdle;
    udpTestTickCounter = -1;
    loopTestMode = false;
    zresetLoopStatistics();
    ZDeviceProxy::ZobjectInitialize();
}

ZVarnelloDeviceID* ZVarnelloDeviceProxy::ZgetVarnelloDeviceID() const
{
    return dynamic_cast<ZVarnelloDeviceID*>(ZgetDeviceIdentity());
}

bool ZVarnelloDeviceProxy::ZsetProxyOnlineStatus(bool online)
{
    if (!ZDeviceProxy::ZsetProxyOnlineStatus(online))
        return false;
    ZsendActionMessage(Z_ACTION_ONLINE_STATUS_CHANGED);
    return true;
}

bool ZVarnelloDeviceProxy::ZcheckAndUpdateDeviceID(const ZDeviceID* report)
{
    bool changed = false;
    bool upgradingChanged = false;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        const auto* held = ZgetVarnelloDeviceID();
        const auto* reported = dynamic_cast<const ZVarnelloDeviceID*>(report);
        upgradingChanged = held != nullptr && reported != nullptr &&
                           held->deviceFirmwareUpgrading != reported->deviceFirmwareUpgrading;
        changed = ZDeviceProxy::ZcheckAndUpdateDeviceID(report);
    }
    if (changed)
        ZupdateDeviceFirmwareStatus();
    if (upgradingChanged)
        ZsendActionMessage(Z_ACTION_FIRMWARE_UPGRADE_CHANGED);
    return changed;
}

juce::String ZVarnelloDeviceProxy::ZgetDeviceModelDescription()
{
    if (const auto* definition = ZgetDeviceDefinitionCache())
        return definition->description;
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    return ZDeviceProxy::ZgetDeviceModelDescription();
}

bool ZVarnelloDeviceProxy::ZclockDiffersFromComputer(juce::String& deviceName) const
{
    const auto* definition = ZgetDeviceDefinitionCache();
    // The flag and the name read together under the identity lock.
    const auto clock = ZreadDeviceIdentity(
        [](const ZDeviceID* identity)
        {
            const bool differs = identity != nullptr && (identity->deviceLocalStatusFlag & C_clockDiffers) != 0;
            return std::make_pair(differs, differs ? identity->deviceName : juce::String());
        });
    if (definition == nullptr || !definition->checkClock || !clock.first)
        return false;
    deviceName = clock.second;
    return true;
}

int ZVarnelloDeviceProxy::ZgetNetworkViewGUIObjectID()
{
    const auto* definition = ZgetDeviceDefinitionCache();
    if (definition == nullptr || definition->deviceModelDefinition == nullptr)
        return ZDeviceProxy::ZgetNetworkViewGUIObjectID();
    return definition->deviceModelDefinition->networkViewGUIID;
}

juce::String ZVarnelloDeviceProxy::ZgetDeviceImageName()
{
    if (const auto* definition = ZgetDeviceDefinitionCache())
        return definition->image;
    return C_defaultDeviceImageName;
}

juce::String ZVarnelloDeviceProxy::ZgetDeviceFullVersionString()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    const auto* identity = ZgetVarnelloDeviceID();
    if (identity == nullptr)
        return {};
    fullVersionText = "Digital(" + identity->ZgetDeviceVersion() + ") Analog(" +
                      juce::String((unsigned int) identity->deviceAnalogID) + ":" +
                      juce::String((unsigned int) identity->deviceAnalogVersion) + ") Panel(" +
                      juce::String((unsigned int) identity->devicePanelID) + ":" +
                      juce::String((unsigned int) identity->devicePanelVersion) + ")";
    return fullVersionText;
}

int ZVarnelloDeviceProxy::ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior)
{
    const auto* definition = ZgetDeviceDefinitionCache();
    if (definition == nullptr || (behavior != 0 && behavior != 1))
        return 0;
    const bool out = behavior == 1;
    switch ((int) type)
    {
    case 4:
        return out ? definition->numOut : definition->numIn;
    case 2:
        return out ? definition->numNetOut : definition->numNetIn;
    case 5:
        return out ? definition->numLogOut : definition->numLogIn;
    default:
        return 0;
    }
}

void ZVarnelloDeviceProxy::ZsetDeviceOnlineStatus(bool online)
{
    // Only the caller whose change of the flag took effect queues the command.
    if (zchangeDeviceOnlineStatus(online))
        ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, online ? C_commandCameOnline : C_commandWentOffline);
}

void ZVarnelloDeviceProxy::ZtimerCallback()
{
    ZDeviceProxy::ZtimerCallback();
    if (udpTestStatus == C_testRunning && udpTestTickCounter >= 0)
    {
        const int ticks = udpTestTickCounter++;
        if (loopTestMode)
        {
            if (ticks >= 4)
            {
                ++loopRequestsLost;
                ++roundTripHistogram[C_histogramBuckets - 1];
                udpTestTickCounter = -1;
                ZsendActionMessage(Z_ACTION_UDP_TEST_FINISHED);
            }
        }
        else if (ticks >= 61)
        {
            udpTestStatus = C_testFailed;
            udpTestTickCounter = -1;
            ZsendActionMessage(Z_ACTION_UDP_TEST_FINISHED);
        }
    }
    if (udpTestStatus == C_testRunning && loopTestMode && udpTestTickCounter == -1)
    {
        juce::String interfaceAddress;
        {
            std::lock_guard<std::mutex> guard(loopInterfaceLock);
            interfaceAddress = loopTestInterface;
        }
        zperformUDPTestOnInterface(interfaceAddress);
    }
}

int ZVarnelloDeviceProxy::ZgetMajorVersion(const juce::String& version)
{
    const int separator = version.indexOfAnyOf(ZUtility::C_versionSeparatorChar);
    return (separator < 0 ? version : version.substring(0, separator)).getIntValue();
}

void ZVarnelloDeviceProxy::ZupdateDeviceFirmwareStatus()
{
    const auto* definition = ZgetDeviceDefinitionCache();
    juce::String current;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        if (definition == nullptr || ZgetDeviceIdentity() == nullptr)
            return;
        current = ZgetDeviceIdentity()->ZgetDeviceVersion();
    }
    const juce::String newest =
        definition->deviceModelDefinition != nullptr ? definition->deviceModelDefinition->cpuFirmwareVersion : "";
    bool newer = false;
    bool majorNeeded = false;
    if (!ZUtility::ZcheckDeviceVersion(newest, current))
    {
        majorNeeded = current.isEmpty() || ZgetMajorVersion(newest) > ZgetMajorVersion(current);
        newer = !majorNeeded;
    }
    ZupdateDeviceIDLocalStatusFlag(C_newerFirmware, newer);
    ZupdateDeviceIDLocalStatusFlag(C_newerMajorFirmwareNeeded, majorNeeded);
}

juce::String ZVarnelloDeviceProxy::ZgetDevicePassword()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    const auto* identity = ZgetVarnelloDeviceID();
    return identity != nullptr ? identity->devicePassword : juce::String();
}

juce::String ZVarnelloDeviceProxy::ZgetDeviceLocalPassword()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    const auto* identity = ZgetVarnelloDeviceID();
    return identity != nullptr ? identity->deviceLocalPassword : juce::String();
}

bool ZVarnelloDeviceProxy::ZisDeviceHasPassword()
{
    return ZgetDevicePassword().isNotEmpty();
}

bool ZVarnelloDeviceProxy::ZisDevicePasswordValid()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    const auto* identity = ZgetVarnelloDeviceID();
    return identity != nullptr &&
           (identity->devicePassword.isEmpty() || identity->devicePassword == identity->deviceLocalPassword);
}

bool ZVarnelloDeviceProxy::ZloginToDevice(const juce::String& password, bool skipCheck)
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    auto* identity = ZgetVarnelloDeviceID();
    if (identity == nullptr)
        return false;
    const bool accepted = skipCheck || identity->devicePassword.isEmpty() || identity->devicePassword == password;
    // A refused password is not kept (the last accepted one stays); an empty one logs out.
    if (accepted || password.isEmpty())
        identity->deviceLocalPassword = password;
    return accepted;
}

bool ZVarnelloDeviceProxy::ZisFirmwareUpgrading()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    const auto* identity = ZgetVarnelloDeviceID();
    return identity != nullptr && identity->deviceFirmwareUpgrading;
}

void ZVarnelloDeviceProxy::ZsetFirmwareUpgrading(bool upgrading)
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    if (auto* identity = ZgetVarnelloDeviceID())
        identity->deviceFirmwareUpgrading = upgrading;
}

#define Z_VARNELLO_FIELD(getter, type, expression, fallback)                                                           \
    Z_PROXY_IDENTITY_FIELD(ZVarnelloDeviceProxy, ZgetVarnelloDeviceID, getter, type, expression, fallback)

Z_VARNELLO_FIELD(ZgetDeviceDante1IPAddress, const unsigned char*, identity->deviceDante1IPAddress, nullptr)
Z_VARNELLO_FIELD(ZgetDeviceDante1SubnetMaskAddress, const unsigned char*, identity->deviceDante1SubnetMaskAddress,
                 nullptr)
Z_VARNELLO_FIELD(ZgetDeviceDante1GatewayAddress, const unsigned char*, identity->deviceDante1GatewayAddress, nullptr)
Z_VARNELLO_FIELD(ZgetDeviceDante1DHCPEnableFlag, bool, identity->deviceDante1DHCPEnableFlag != 0, false)
Z_VARNELLO_FIELD(ZgetDeviceDante2IPAddress, const unsigned char*, identity->deviceDante2IPAddress, nullptr)
Z_VARNELLO_FIELD(ZgetDeviceDante2SubnetMaskAddress, const unsigned char*, identity->deviceDante2SubnetMaskAddress,
                 nullptr)
Z_VARNELLO_FIELD(ZgetDeviceDante2GatewayAddress, const unsigned char*, identity->deviceDante2GatewayAddress, nullptr)
Z_VARNELLO_FIELD(ZgetDeviceDante2DHCPEnableFlag, bool, identity->deviceDante2DHCPEnableFlag != 0, false)
Z_VARNELLO_FIELD(ZgetDeviceDNSIP, const unsigned char*, identity->deviceDNSIP, nullptr)
Z_VARNELLO_FIELD(ZgetDeviceNTPEnabled, bool, identity->deviceNTPEnabled, false)
Z_VARNELLO_FIELD(ZgetDeviceTimeZone, juce::String, identity->deviceTimeZone, juce::String())
#undef Z_VARNELLO_FIELD

void ZVarnelloDeviceProxy::ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition)
{
    deviceDefinition = definition;
    ZupdateDeviceFirmwareStatus();
}

juce::uint32 ZVarnelloDeviceProxy::ZgetHistogramBucket(int bucket) const
{
    return bucket >= 0 && bucket < C_histogramBuckets ? roundTripHistogram[(size_t) bucket].load() : 0;
}

int ZVarnelloDeviceProxy::ZgetHistogramBucketFor(juce::int64 t)
{
    static const juce::int64 upper[C_histogramBuckets - 1] = {1, 2, 3, 5, 10, 20, 30, 50, 100, 500, 1000, 2000};
    for (int i = 0; i < C_histogramBuckets - 1; ++i)
        if (t <= upper[i])
            return i;
    return C_histogramBuckets - 1;
}

void ZVarnelloDeviceProxy::ZhandleUDPTestAnswer()
{
    if (loopTestMode)
    {
        // An answer with no request outstanding is ignored.
        if (udpTestTickCounter.exchange(-1) == -1)
            return;
        ++loopRepliesReceived;
        const juce::int64 t = ZProxyClock::Zget().ZnowMs() - udpRequestTime.load();
        ++roundTripHistogram[(size_t) ZgetHistogramBucketFor(t)];
    }
    else
    {
        // The tick stops first: whoever sees the test passed sees it stopped.
        udpTestTickCounter = -1;
        udpTestStatus = C_testPassed;
    }
    ZsendActionMessage(Z_ACTION_UDP_TEST_FINISHED);
}

void ZVarnelloDeviceProxy::zresetLoopStatistics()
{
    loopRequestsSent = 0;
    loopRepliesReceived = 0;
    loopRequestsLost = 0;
    for (auto& bucket : roundTripHistogram)
        bucket = 0;
}

void ZVarnelloDeviceProxy::zrecordUDPRequestSent()
{
    udpRequestTime = ZProxyClock::Zget().ZnowMs();
    ++loopRequestsSent;
    udpTestTickCounter = 0;
}

bool ZVarnelloDeviceProxy::zstartLoopTest(const juce::String& interfaceAddress)
{
    loopTestMode = true;
    zresetLoopStatistics();
    {
        std::lock_guard<std::mutex> guard(loopInterfaceLock);
        loopTestInterface = interfaceAddress;
    }
    const bool sent = zperformUDPTestOnInterface(interfaceAddress);
    ZsendActionMessage(Z_ACTION_UDP_TEST_FINISHED);
    return sent;
}

bool ZVarnelloDeviceProxy::zrunOnlineFullRead(const char* prefix, int attempts, int pauseMs,
                                              const std::function<void()>& setOnline,
                                              const std::function<bool()>& attempt,
                                              const std::function<bool(int)>& pause)
{
    const juce::String abandoned =
        juce::String(prefix) + "Online Full Read action abandoned: the program is shutting down.";
    int done = ZProxyProcessorPool::ZgetRunAgainCount(this);
    if (done == 0)
        setOnline();
    for (; done < attempts; ++done)
    {
        if (attempt())
        {
            ZsetReadyStatus(Z_DEVICE_READY);
            return true;
        }
        // Pooled: the pause is spent queued, and the proxy's next commands run meanwhile.
        const auto again = ZProxyProcessorPool::ZrunAgainLater(this, pauseMs, abandoned);
        if (again == ZProxyProcessorPool::ZAgain::Zqueued)
            return false;
        if (again == ZProxyProcessorPool::ZAgain::Zstopping || !pause(pauseMs))
        {
            ZLogger::Zlog(ZLOG_ERROR, abandoned);
            return false;
        }
    }
    ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "Online Full Read action failed after all retry.");
    return false;
}

juce::String ZVarnelloDeviceProxy::ZgetUSBStatusText() const
{
    std::lock_guard<std::mutex> guard(usbStatusLock);
    return usbStatusText;
}

void ZVarnelloDeviceProxy::ZsetUSBStatusText(const juce::String& text)
{
    std::lock_guard<std::mutex> guard(usbStatusLock);
    usbStatusText = text;
}

bool ZVarnelloDeviceProxy::ZtryTakeUSBBusy()
{
    bool expected = false;
    return usbBusy.compare_exchange_strong(expected, true);
}
