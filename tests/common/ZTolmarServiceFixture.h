/*
 * Puts process-wide network state into a known shape before a test and takes it back afterwards.
 * SetUp replaces the timing, port and identity settings, starts a service, hooks two recording
 * listeners onto it and brings up a peer; TearDown undoes this in an order that stops the service
 * first. What the service reports lands in the listeners, which store it under their own mutex,
 * and the test polls for it with waitFor. Because the settings belong to the whole process, two of
 * these fixtures can't be active in one process at the same time.
 */
#pragma once
// A started Tolmar service with short waits, the computer's own identity, recording listeners in
// place of the proxy managers, and one loopback device peer.
#include <gtest/gtest.h>

#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/tolmar/ZUDPTolmarServer.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZNetworkTimer.h"
#ifdef Z_TEST_STARTS_PROXY
#include "proxy/tolmar/ZTolmarFamily.h"
#endif

#include "ZTolmarTestPeer.h"

#include <mutex>
#include <vector>

namespace ztest
{
// Waits (up to the limit) until the condition holds.
template <typename Condition>
bool waitFor(Condition&& condition, int limitMs = 5000)
{
    // The condition is tested before the clock, so it runs at least once even with a limit of 0,
    // and once more after the last sleep. With the default limit, a condition that stays false is
    // polled about every 5 ms and gives false after roughly 5000 ms.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}

// Stands in for the Tolmar device-proxy manager: knows a device once it was announced.
class RecordingDeviceListener : public ZTolmarDeviceServiceListener
{
public:
    struct Progress
    {
        bool started;
        bool finished;
        juce::String text;
        double progress;
    };

    // A device counts as new, and its information as needed, until ZDeviceInfoReceived has stored
    // it. Two heartbeats that arrive before that information are therefore both answered with
    // true.
    void ZDeviceHeartBeatReceived(juce::uint64 macKey, bool&, bool& newDevice, bool& needInfo) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++heartbeats;
        const bool known = announced.count(macKey) > 0;
        newDevice = !known;
        needInfo = !known;
    }
    void ZNewDeviceHeartBeatReceived(juce::uint64, const juce::String& model, const juce::String& ip,
                                     const juce::String&, const juce::String&, bool) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        newDevices.add(model + "@" + ip);
    }
    void ZUpdateDeviceIPConfigAfterFailed(juce::uint64, const juce::String&, const juce::String&, const juce::String&,
                                          bool) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++infoFailures;
    }
    void ZupdateDeviceOnlineCount(juce::uint64, unsigned int count) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        onlineCounts.push_back(count);
    }
    void ZDeviceLocalProgressUpdate(juce::uint64, bool started, bool finished, const juce::String& text,
                                    double progress) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back({started, finished, text, progress});
    }
    // Keeps a copy, so the record doesn't depend on how long the caller's identity lives. An
    // identity of another family, or null, fails the cast and is ignored. Repeated information for
    // one key replaces the earlier copy, so announcedCount() counts devices and not messages.
    void ZDeviceInfoReceived(juce::uint64 macKey, ZDeviceID* identity, bool, bool) override
    {
        auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(identity);
        std::lock_guard<std::mutex> lock(mutex);
        if (tolmar == nullptr)
            return;
        auto& copy = announced[macKey];
        copy = std::make_unique<ZTolmarDeviceID>();
        copy->ZcopyFromIDObject(tolmar, false);
        // The ports are assigned after the general copy, so the record holds the announced ports
        // whatever that call does with them.
        copy->deviceControlPort = tolmar->deviceControlPort;
        copy->deviceUpdatePort = tolmar->deviceUpdatePort;
    }
    void ZDeviceUDPTestResultReceived(juce::uint64) override {}
    void ZDeviceCheckDSPAllowUpdate(juce::uint64) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++allowUpdates;
    }

    int announcedCount() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return (int) announced.size();
    }
    // Returns a copy made under the lock, so a test can walk it while further reports are added.
    std::vector<Progress> progress() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return reports;
    }
    void clearProgress()
    {
        std::lock_guard<std::mutex> lock(mutex);
        reports.clear();
    }

    mutable std::mutex mutex;
    int heartbeats = 0;
    int infoFailures = 0;
    int allowUpdates = 0;
    juce::StringArray newDevices;
    std::vector<unsigned int> onlineCounts;
    std::vector<Progress> reports;
    std::map<juce::uint64, std::unique_ptr<ZTolmarDeviceID>> announced;
};

// Stands in for the DSP proxy manager: start-up subscriptions per device, values received.
class RecordingDSPListener : public ZTolmarDSPServiceListener
{
public:
    void ZDSPTolmarDataUpdated(long long, long long targetHash, juce::String& value) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        values.push_back({targetHash, value});
    }
    // An empty startup list leaves the caller's targets as they were; otherwise they are replaced.
    // The caller gets pointers into startup itself, and no lock is taken, so fill startup before
    // the service can ask and leave it unchanged while the pointers are in use.
    void ZObtainStartupSubscriptionList(long long, juce::Array<juce::String*>& targets) override
    {
        if (startup.isEmpty())
            return;
        targets.clearQuick();
        for (auto& target : startup)
            targets.add(&target);
    }
    std::vector<std::pair<long long, juce::String>> received() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return values;
    }

    juce::Array<juce::String> startup;
    mutable std::mutex mutex;
    std::vector<std::pair<long long, juce::String>> values;
};

// A derived SetUp can use service and peer only after calling this one, and a derived TearDown
// must finish its work with them before calling this one.
class TolmarServiceFixture : public ::testing::Test
{
protected:
    static constexpr const char* C_systemMac = "00-11-22-33-44-55";

    void SetUp() override
    {
        ZNetworkTimes times;
        times.busyPauseMs = 50;
        times.replyBudgetMs = 1500;
        times.connectMs = 1000;
        times.tickMs = 100;
        ZNetworkTime::Zset(times);
        ZNetworkEnvironment::ZTestEnvironment environment;
        // The real port is known only after the service has bound it, so tests read it through
        // discoveryPort() and not from the constant.
        environment.ports[ZTolmarService::C_discoveryPort] = 0; // the system chooses
        ZNetworkEnvironment::ZsetTestEnvironment(environment);

        // Moved out, not copied: the fixture owns the real identity until TearDown hands it back.
        savedIdentity = std::move(ZSystemSetting::C_Singleton.systemDeviceID);
        auto identity = std::make_unique<ZVarnelloDeviceID>();
        ZUtility::ZconvertStringToMacAddress(C_systemMac, identity->deviceMacAddress);
        const unsigned char ip[4] = {127, 0, 0, 1};
        identity->ZsetDeviceIP(ip);
        identity->deviceModelName = "Computer";
        ZSystemSetting::ZsetSystemDevice(std::move(identity));

        service = familyService();
        if (service == nullptr)
        {
            ownService = std::make_unique<ZTolmarService>();
            service = ownService.get();
        }
        // A failed assertion leaves SetUp early, yet GoogleTest still calls TearDown, which is why
        // that checks service for null and can cope with a peer that was never made.
        ASSERT_TRUE(service->ZstartService());
        service->ZaddDeviceServiceListener(&devices);
        service->ZaddDSPServiceListener(&dsp);

        // Each test's device on an address of its own, so no listener of an earlier test is in the way.
        static int nextAddress = 0;
        auto options = peerOptions();
        options.address = "127.0.0." + juce::String(40 + (nextAddress++ % 150));
        peer = std::make_unique<TolmarTestPeer>(options);
        // Binding the fixed control and update ports can fail at first, so start() is retried for
        // up to two seconds; it makes new listeners on each attempt.
        ASSERT_TRUE(waitFor([&] { return peer->start(); }, 2000));

        // Filled from the peer directly, so a test can address it without waiting for a heartbeat
        // or device information.
        device.deviceID = peer->macKey();
        device.deviceIPAddressString = peer->options.address;
        device.deviceControlPort = (juce::uint32) peer->options.controlPort;
        device.deviceUpdatePort = (juce::uint32) peer->options.updatePort;
    }

    void TearDown() override
    {
        if (service != nullptr)
        {
            // The service stops while its listeners and the peer still exist. The identity, ports
            // and times are restored last, once nothing started here runs on them.
            service->ZstopService();
            service->ZstopClient();
            service->ZremoveDeviceServiceListener(&devices);
            service->ZremoveDSPServiceListener(&dsp);
        }
        peer.reset();
        ZSystemSetting::ZsetSystemDevice(std::move(savedIdentity));
        ZNetworkEnvironment::ZsetTestEnvironment({});
        ZNetworkTime::Zrestore();
    }

    // SetUp overwrites the address, so an override can usefully choose the ports, model, name and
    // other options, but not the address.
    virtual TolmarTestPeer::Options peerOptions() const { return {}; }
    // The program's service where the proxy layer is up (its proxies reach only that one); null
    // below it, where the test makes a service of its own.
    static ZTolmarService* familyService()
    {
#ifdef Z_TEST_STARTS_PROXY
        return ZTolmarFamily::Zservice();
#else
        return nullptr;
#endif
    }
    const juce::String& peerAddress() const { return peer->options.address; }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            ZNetworkTimerManager::ZgetInstance()->ZtickNow();
    }

    int discoveryPort() const { return service->ZgetUDPServer()->ZgetBoundPort(); }

    // Declared before the listeners, so it is destroyed after them; TearDown must therefore have
    // unregistered them by then.
    std::unique_ptr<ZTolmarService> ownService;
    ZTolmarService* service = nullptr;
    std::unique_ptr<ZDeviceID> savedIdentity;
    RecordingDeviceListener devices;
    RecordingDSPListener dsp;
    std::unique_ptr<TolmarTestPeer> peer;
    ZTolmarDeviceID device;
};
} // namespace ztest
