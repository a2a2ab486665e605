// The Dante hub and its processing thread on the loopback stand-in: start and stop, system
// errors, browsing, keep-alive subscriptions, removal, ping time-outs and posted requests.
#include "ZDanteStandIn.h"
#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZMessagePump.h"
#include "network/dante/ZDanteBase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/select.h>
#include <unistd.h>

namespace
{
using Kind = ZDanteWireMessage::Kind;

// Needs no lock: the handler checks that it runs on the message thread, and the tests read the
// list after pumping messages themselves.
struct ErrorRecorder : ZDanteSystemErrorListener
{
    void ZdanteSystemErrorHandler(ZorvanDanteErrorType type, juce::String text) override
    {
        EXPECT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread());
        errors.emplace_back(type, text);
    }
    std::vector<std::pair<int, juce::String>> errors;
};

// Hears online states (on the processing thread).
struct OnlineRecorder : ZDanteNetworkListener
{
    void ZdeviceOnlineStatusUpdateHandler(const juce::String& name, bool online) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        events.emplace_back(name, online);
    }
    // Hands out a copy made under the lock, so a test can compare entries while the processing
    // thread goes on adding more.
    std::vector<std::pair<juce::String, bool>> copy() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return events;
    }
    // The handlers from here on are empty, as the tests look at online states only.
    void ZdeviceIdentityUpdateHandler(const juce::String&, const juce::String&, juce::uint64, const juce::String&,
                                      juce::uint64, const juce::String&) override
    {
    }
    void ZdeviceInterfaceUpdateHandler(const juce::String&, juce::int64, int, int, const juce::uint8*,
                                       juce::uint32) override
    {
    }
    void ZdeviceInterfaceOnlineStatusUpdateHandler(const juce::String&, juce::int64, int, bool, juce::uint32) override
    {
    }
    void ZdeviceInterfaceDetailUpdateHandler(const juce::String&, int, juce::uint32, juce::uint32, juce::uint32,
                                             bool) override
    {
    }
    void ZdeviceVersionUpdateHandler(const juce::String&, const juce::String&, const juce::String&, const juce::String&,
                                     juce::uint32) override
    {
    }
    void ZdeviceSamplingRateUpdateHandler(const juce::String&, juce::uint64, juce::Array<juce::uint64>&) override {}
    void ZdeviceEncodingUpdateHandler(const juce::String&, juce::uint64, juce::Array<juce::uint64>&) override {}
    void ZdeviceClockingDetailUpdateHandler(const juce::String&, ZorvanDanteClockServoState, bool, int, int,
                                            juce::uint16) override
    {
    }
    void ZdeviceClockingStateUpdateHandler(const juce::String&, int, ZorvanDanteClockState) override {}
    void ZdeviceIfstatUpdateHandler(const juce::String&, int, juce::uint64, juce::uint64, juce::uint16) override {}
    void ZdeviceUnicastLatencyUpdateHandler(const juce::String&, juce::uint64, juce::uint64, juce::uint64) override {}
    void ZdeviceNumberOfDanteIOUpdateHandler(const juce::String&, int, int) override {}
    void ZdeviceDanteTransmitChannelNameChangedHandler(const juce::String&, int, const juce::String&,
                                                       const juce::String&) override
    {
    }
    void ZdeviceDanteTransmitChannelInfoChangedHandler(const juce::String&, int, int, bool, bool) override {}
    void ZdeviceDanteReceiveChannelNameChangedHandler(const juce::String&, int, const juce::String&) override {}
    void ZdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String&, int, const juce::String&) override {}
    void ZdeviceDanteReceiveChannelInfoChangedHandler(const juce::String&, int, int, bool) override {}

    // Mutable so that the const copy() can lock it.
    mutable std::mutex lock;
    std::vector<std::pair<juce::String, bool>> events;
};

// What a test reads of a record, copied on the processing thread.
struct RecordView
{
    // The defaults are also what a missing device looks like. A wait for keepAliveRegistered
    // therefore goes on both while there is no record and while the subscription is unanswered.
    bool present = false;
    bool keepAliveRegistered = false;
    bool online = false;
    bool pingPending = false;
    int pingRetriesLeft = 0;
    juce::int64 deviceID = 0;
};

// Every test gets a new hub and new recorders. The hub is a single instance reached through static
// calls, and the environment's settings are static too, so TearDown has to undo whatever a test
// changed, including one that left early on a failed assertion.
class DanteHubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before the hub is made, so a failure chosen elsewhere cannot reach this test's
        // set-up.
        ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
        ZDanteBase::ZcreateInstance();
        hub = ZDanteBase::ZgetInstance();
        hub->ZaddDanteSystemErrorListener(&errors);
        hub->ZaddDanteNetworkListener(&online);
    }

    void TearDown() override
    {
        hub->ZremoveDanteNetworkListener(&online);
        hub->ZremoveDanteSystemErrorListener(&errors);
        ZDanteBase::ZdeleteInstance();
        standIn.stop();
        ztest::pumpMessages();
        ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
        ZDanteEnvironment::ZuseSystemClock();
        ZDanteEnvironment::ZsetEmptyNetwork();
    }

    // Runs the call on the processing thread and waits for it.
    template <typename T>
    T onThread(std::function<T()> call)
    {
        // The promise is shared because a std::function must be copyable and a promise is not.
        // Sharing also keeps it alive until the processing thread has run the call.
        auto promise = std::make_shared<std::promise<T>>();
        auto future = promise->get_future();
        // When the hub is not processing, the post is refused and the caller gets a default value,
        // such as 0 or a view with present false.
        if (!hub->ZpostToProcessingThread([promise, call] { promise->set_value(call()); }))
            return T{};
        EXPECT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        return future.get();
    }

    // The device is looked up and read entirely on the processing thread and only plain values
    // come back. A pointer to it could go stale here as soon as that thread removes the device.
    RecordView record(const juce::String& name)
    {
        return onThread<RecordView>(
            [this, name]
            {
                RecordView v;
                if (auto* d = hub->ZgetDeviceList().ZfindByName(name))
                    v = {true, d->keepAliveRegistered, d->online, d->pingPending, d->pingRetriesLeft, d->deviceID};
                return v;
            });
    }

    // Each look at the condition is a round trip through the processing thread, so this suits
    // changes that thread makes by itself and does not deliver messages.
    bool waitForRecord(const juce::String& name, const std::function<bool(const RecordView&)>& condition)
    {
        return ztest::DanteStandIn::waitUntil([&] { return condition(record(name)); });
    }

    // Errors reach their listener through the message queue of this very thread, so waiting
    // without pumping would never see one. 400 rounds of 5 ms give about two seconds.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 400 && !condition(); ++i)
        {
            ztest::pumpMessages();
            juce::Thread::sleep(5);
        }
        return condition();
    }

    // Moves the clock one second and waits for the tick it brings.
    void tick()
    {
        // Read before the clock moves. Read afterwards, it could already include the new tick, and
        // the wait would then look for one that does not come. Useful only with the manual clock.
        const auto before = hub->ZgetBrowseProcessor().ticks.load();
        ZDanteEnvironment::Zadvance(1000);
        ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return hub->ZgetBrowseProcessor().ticks.load() > before; }));
        // One more pass, so what the tick led to has run.
        onThread<int>([] { return 0; });
    }

    // Not owned here: it points to the single instance and has to be fetched again whenever that
    // is recreated.
    ZDanteBase* hub = nullptr;
    ErrorRecorder errors;
    OnlineRecorder online;
    ztest::DanteStandIn standIn;
};
} // namespace

TEST_F(DanteHubTest, TheEmptyNetworkStartsQuietlyAndStopLeavesNoThread)
{
    EXPECT_TRUE(hub->ZstartDanteProcessing());
    EXPECT_TRUE(hub->ZgetBrowseProcessor().isThreadRunning());
    // With nothing on the network, passes still follow each other (each waits at most 50 ms):
    // more come without any event to wake the thread, however loaded the machine is.
    const auto passes = hub->ZgetBrowseProcessor().passes.load();
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil([&] { return hub->ZgetBrowseProcessor().passes.load() - passes >= 4; },
                                               30000));
    // onThread also gives 0 when a post is refused, so this relies on the thread having been seen
    // running above.
    EXPECT_EQ(onThread<int>([this] { return hub->ZgetDeviceList().Zsize(); }), 0);

    const auto started = juce::Time::getMillisecondCounter();
    hub->ZstopDanteProcessing();
    const auto elapsedMs = juce::Time::getMillisecondCounter() - started;
    EXPECT_LT(elapsedMs, ztest::ZatPace(1000u));
    EXPECT_FALSE(hub->ZgetBrowseProcessor().isThreadRunning());
    EXPECT_FALSE(hub->ZisProcessing());
    // Once stopped, the hub takes no more calls and says so by returning false, which is what
    // onThread relies on.
    EXPECT_FALSE(hub->ZpostToProcessingThread([] {}));
    // Delivers anything still queued, so that an error sent during start or stop would be in the
    // list before it is checked.
    ztest::pumpMessages();
    EXPECT_TRUE(errors.errors.empty());
    // It starts again after a stop.
    EXPECT_TRUE(hub->ZstartDanteProcessing());
    EXPECT_TRUE(hub->ZgetBrowseProcessor().isThreadRunning());
}

TEST_F(DanteHubTest, AFailedEnvironmentGivesOneFatalErrorOnTheMessageThreadAndNoThread)
{
    // Whichever of the three steps fails, the outcome is the same: start returns false and one
    // error with the common environment text follows.
    for (const auto call : {ZDanteCall::createEnvironment, ZDanteCall::getRuntime, ZDanteCall::getDomainHandler})
    {
        SCOPED_TRACE((int) call);
        errors.errors.clear();
        ZDanteEnvironment::ZsetFailingCall(call);
        EXPECT_FALSE(hub->ZstartDanteProcessing());
        EXPECT_FALSE(hub->ZgetBrowseProcessor().isThreadRunning());
        EXPECT_TRUE(errors.errors.empty()); // not on the caller's stack
        ASSERT_TRUE(pumpUntil([&] { return !errors.errors.empty(); }));
        // The first error has arrived; this leaves time for a second one, which the exact count
        // below would catch.
        juce::Thread::sleep(50);
        ztest::pumpMessages();
        ASSERT_EQ(errors.errors.size(), 1u);
        EXPECT_EQ(errors.errors[0].first, DANTE_ERROR_FATAL);
        EXPECT_EQ(errors.errors[0].second, ZDanteBase::C_environmentError);
        // Called although the start failed, so that each round begins from a stopped hub.
        hub->ZstopDanteProcessing();
    }
    // A routing set-up failure is only logged.
    ztest::LogCapture log(ZLOG_ERROR);
    // The last round left its error in the list, and the check below must see only what the
    // routing failure adds.
    errors.errors.clear();
    ZDanteEnvironment::ZsetFailingCall(ZDanteCall::createRouting);
    EXPECT_TRUE(hub->ZstartDanteProcessing());
    juce::Thread::sleep(100);
    ztest::pumpMessages();
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_TRUE(log.contains("ZinitializeRoutingService->run: Cannot Create devices"));
}

TEST_F(DanteHubTest, ARefusedConnectionIsOneFatalErrorAndEndsTheLoop)
{
    ASSERT_TRUE(standIn.start());
    // Set before the hub starts, because the hub asks for its connection as soon as it runs. Start
    // itself still succeeds: the refusal is an answer from the network and comes later, unlike a
    // failed environment.
    standIn.setConnectResult(AUD_ERR_REFUSED);
    standIn.addDevice({"Amp"});
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    ASSERT_TRUE(pumpUntil([&] { return !errors.errors.empty(); }));
    // The thread has to end by itself here, as stop has not been called yet.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return !hub->ZgetBrowseProcessor().isThreadRunning(); }));
    // Pumped again after the thread has ended, so a second error sent on its way out would be
    // counted.
    ztest::pumpMessages();
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.errors[0].first, DANTE_ERROR_FATAL);
    EXPECT_EQ(errors.errors[0].second, juce::String(aud_error_message(AUD_ERR_REFUSED)));
    hub->ZstopDanteProcessing();
    EXPECT_FALSE(hub->ZisProcessing());
}

TEST_F(DanteHubTest, BrowsedDevicesGetARecordAKeepAliveSubscriptionAndOneVersionsQuery)
{
    ztest::LogCapture log(ZLOG_DEBUG);
    ASSERT_TRUE(standIn.start());
    standIn.addDevice({"Amp"});
    ztest::DanteStandIn::Device refusing{"Desk"};
    // A refusal leaves the record in place with keepAliveRegistered false, so the device is still
    // known and still asked for its versions.
    refusing.keepAliveResult = AUD_ERR_REFUSED;
    standIn.addDevice(refusing);
    ztest::DanteStandIn::Device notDante{"Printer"};
    // A device announced with this value gets no record, while the announcements with 1 below
    // concern one that does.
    notDante.browseTypes = 2;
    standIn.addDevice(notDante);
    ASSERT_TRUE(hub->ZstartDanteProcessing());

    ASSERT_TRUE(waitForRecord("Amp", [](const RecordView& v) { return v.keepAliveRegistered; }));
    // One query each for "Amp" and "Desk": the refused subscription does not hold back the query,
    // and "Printer" is not asked.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::control) == 2; }));
    EXPECT_TRUE(record("Desk").present);
    EXPECT_FALSE(record("Desk").keepAliveRegistered);
    EXPECT_FALSE(record("Printer").present);
    // The bound is 2^48, one more than the largest 48-bit number.
    EXPECT_GE(record("Amp").deviceID, 0x1000000000000ll);
    EXPECT_EQ(standIn.count(Kind::subscribe, "Amp"), 1);
    EXPECT_EQ(standIn.count(Kind::subscribe, "Desk"), 1);
    // The versions query carries its type.
    for (const auto& r : standIn.requests())
        if (r.kind == Kind::control)
        {
            EXPECT_EQ(r.classID, 0xFFFF);
            EXPECT_EQ(r.body, (std::vector<uint8_t>{0x00, 0x01, 0x00, 0xC1}));
        }
    EXPECT_TRUE(log.contains("ZDanteCommonProcessor->ZdanteConmonKeepAliveResultHandler: Failed to subscribe to "
                             "Device:Desk ConMon Keep Alive channel error: refused7"));

    // Announced again within 3 s: one record, no second subscription or query.
    standIn.announce(DB_NODE_TYPE_DEVICE, DB_NODE_CHANGE_MODIFIED, 1, "Amp");
    // Neither a channel node nor the node type 9 may create a record, even when announced as
    // added. Both only leave a log line.
    standIn.announce(DB_NODE_TYPE_CHANNEL, DB_NODE_CHANGE_ADDED, 1, "Ghost");
    standIn.announce(9, DB_NODE_CHANGE_ADDED, 1, "Ghost");
    // A fixed wait, because the checks that follow are about things that do not happen and so give
    // nothing to wait for.
    juce::Thread::sleep(200);
    EXPECT_EQ(onThread<int>([this] { return hub->ZgetDeviceList().Zsize(); }), 2);
    EXPECT_EQ(standIn.count(Kind::subscribe, "Amp"), 1);
    EXPECT_EQ(standIn.count(Kind::control, "Amp"), 1);
    EXPECT_TRUE(log.contains("ZDanteBrowseProcessor->ZdanteBrowseNodeChangedHandler: Device:Ghost->Channel Node "
                             "Changed type: ADDED"));
    EXPECT_TRUE(log.contains("ZDanteBrowseProcessor->ZdanteBrowseNodeChangedHandler: Unknown Node type detected"));
}

TEST_F(DanteHubTest, ARemovedDeviceIsUnsubscribedToldOfflineOnceAndLeavesEveryQueue)
{
    ASSERT_TRUE(standIn.start());
    standIn.addDevice({"Amp"});
    ztest::DanteStandIn::Device refusing{"Desk"};
    refusing.keepAliveResult = AUD_ERR_REFUSED;
    standIn.addDevice(refusing);
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    ASSERT_TRUE(waitForRecord("Amp", [](const RecordView& v) { return v.keepAliveRegistered; }));
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::subscribe, "Desk") == 1; }));
    juce::Thread::sleep(100);

    standIn.removeDevice("Amp");
    standIn.removeDevice("Desk");
    // Both devices are reported offline, in the order of removal, although neither was reported
    // online before.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return online.copy().size() == 2; }));
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::unsubscribe) == 1; }));
    EXPECT_EQ(standIn.count(Kind::unsubscribe, "Amp"), 1); // Desk never registered
    const auto events = online.copy();
    EXPECT_EQ(events[0], std::make_pair(juce::String("Amp"), false));
    EXPECT_EQ(events[1], std::make_pair(juce::String("Desk"), false));
    EXPECT_FALSE(record("Amp").present);
    EXPECT_FALSE(record("Desk").present);

    // Nothing of the records is left behind; the unsubscription's answer frees its slot.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil(
        [&] { return onThread<int>([this] { return hub->ZgetConmonProcessor().slots.ZgetBusyCount(); }) == 0; }));
    EXPECT_EQ(onThread<int>(
                  [this]
                  {
                      // Counts cannot be negative, so a sum of zero means that each is zero.
                      // Reading them in one call on the processing thread makes them belong to the
                      // same moment.
                      auto& b = hub->ZgetBrowseProcessor();
                      return b.ZgetKeepAliveQueued() + b.ZgetPingQueued() + b.ZgetBackgroundQueued() +
                             b.ZgetRoutingQueued() + hub->ZgetRouteProcessor().slots.ZgetBusyCount();
                  }),
              0);

    // Rename: the old name goes, the new one comes with a subscription of its own.
    standIn.addDevice({"Amp"});
    ASSERT_TRUE(waitForRecord("Amp", [](const RecordView& v) { return v.keepAliveRegistered; }));
    standIn.rename("Amp", "Amp-2");
    ASSERT_TRUE(waitForRecord("Amp-2", [](const RecordView& v) { return v.keepAliveRegistered; }));
    EXPECT_FALSE(record("Amp").present);
    // Removing a name that is not known only logs.
    ztest::LogCapture log(ZLOG_ERROR);
    hub->ZremoveDevice("Nobody");
    // An empty call that returns once the processing thread has got past the removal asked for
    // above, so the log can be checked straight away.
    onThread<int>([] { return 0; });
    EXPECT_TRUE(log.contains("ZDanteBase->zcheckForRemoveDevice: Cannot obtain process device object"));
}

TEST_F(DanteHubTest, APingNeverAnsweredIsTriedElevenTimesThenTheDeviceIsRemoved)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // Set before the hub starts, so that ticks come only when tick() moves the clock and the
    // attempts can be counted exactly.
    ZDanteEnvironment::ZuseManualClock(1000000);
    ASSERT_TRUE(standIn.start());
    standIn.addDevice({"Amp"});
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    ASSERT_TRUE(waitForRecord("Amp", [](const RecordView& v) { return v.keepAliveRegistered; }));
    ZDanteEnvironment::Zadvance(100); // the versions query waits for the pacing
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::control) == 1; }));

    onThread<int>(
        [this]
        {
            // Run on the processing thread, because the device found by name may be used only
            // there.
            hub->ZgetRouteProcessor().ZpingDevice(hub->ZgetDeviceList().ZfindByName("Amp"), false);
            return 0;
        });
    // The first attempt is already out and ten more may follow, which makes the eleven.
    EXPECT_EQ(record("Amp").pingRetriesLeft, 10);
    // Each attempt's slot expires on the third tick after it; the eleventh gives up.
    for (int t = 1; t <= 32; ++t)
    {
        tick();
        const auto v = record("Amp");
        ASSERT_TRUE(v.present) << "tick " << t;
        EXPECT_TRUE(v.pingPending);
        // Integer division follows the expiry on every third tick: ticks 1 and 2 give 10, tick 3
        // gives 9, tick 30 gives 0. Ticks 31 and 32 still wait for the eleventh attempt.
        EXPECT_EQ(v.pingRetriesLeft, 10 - t / 3) << "tick " << t;
    }
    EXPECT_TRUE(online.copy().empty());
    // Tick 33, which is 11 attempts of 3 ticks each. The extra pass inside tick() has run the
    // removal by the time it returns, so the record can be checked at once.
    tick();
    EXPECT_FALSE(record("Amp").present);
    ASSERT_EQ(online.copy().size(), 1u);
    EXPECT_EQ(online.copy()[0], std::make_pair(juce::String("Amp"), false));
    // This line belongs to giving up; the ten retries before it do not write it.
    EXPECT_EQ(log.count("ZDanteBase::ZdanteDeviceRequestTimeOutHandler: ping fail after retry!!!!"), 1);
    // The unsubscription travels to the stand-in's thread.
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::unsubscribe, "Amp") == 1; }));
}

TEST_F(DanteHubTest, AnIfstatQueryFromAnotherThreadReturnsAtOnceAndReachesTheDevice)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ASSERT_TRUE(standIn.start());
    standIn.addDevice({"Amp"});
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    ASSERT_TRUE(waitForRecord("Amp", [](const RecordView& v) { return v.keepAliveRegistered; }));

    // Neither the message thread nor the processing thread. The calls only hand over the query, so
    // the join does not mean that it has reached the device.
    std::thread caller(
        [this]
        {
            hub->ZsendDeviceIfstatQuery("Amp");
            hub->ZsendDeviceIfstatQuery("Nobody");
        });
    caller.join();
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil(
        [&]
        {
            // The versions query is a control request too, so the body is what tells this query
            // apart.
            for (const auto& r : standIn.requests())
                if (r.kind == Kind::control && r.body == std::vector<uint8_t>{0x00, 0x40, 0x00})
                    return true;
            return false;
        }));
    // The unknown name is found out on the processing thread; once this empty call is back, that
    // has been logged.
    onThread<int>([] { return 0; });
    EXPECT_TRUE(log.contains("ZDanteBase::ZsendDeviceIfstatQuery: Cannot obtain destination device :Nobody"));
    hub->ZstopDanteProcessing();
    hub->ZsendDeviceIfstatQuery("Amp");
    EXPECT_TRUE(log.contains("ZDanteBase::ZsendDeviceIfstatQuery: Dante processing is not running"));
}

// With every descriptor a socket set can name taken (a program holding many devices, its
// open-file limit raised), the hub refuses to start, saying why, instead of writing past the
// set; once descriptors are free again a new hub browses.
TEST_F(DanteHubTest, PastWhatASocketSetHoldsTheHubRefusesToStartAndLaterBrowses)
{
    // Descriptors up to FD_SETSIZE and a little beyond must be allowed. With an FD_SETSIZE of
    // 1024, a limit below 1088 skips the test, because the system would refuse new descriptors
    // before a set overflowed.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < (rlim_t) FD_SETSIZE + 64)
        GTEST_SKIP() << "the open-file limit here stays within what a socket set holds";
    struct Held
    {
        // Frees the descriptors even when an assertion leaves the test early; otherwise the tests
        // after it in the same process would run short.
        ~Held() { release(); }
        void release()
        {
            for (const int fd : fds)
                ::close(fd);
            // Emptied because the destructor calls release() again. By then the same numbers may
            // belong to other sockets, which must not be closed.
            fds.clear();
        }
        std::vector<int> fds;
    } held;
    // open gives the lowest free number, so once FD_SETSIZE - 1 is held, every lower one is taken
    // too and the next descriptor falls outside what a set can name.
    for (int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0; fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
    {
        held.fds.push_back(fd);
        if (fd >= FD_SETSIZE - 1)
            break;
    }
    ASSERT_FALSE(held.fds.empty());
    ASSERT_EQ(held.fds.back(), FD_SETSIZE - 1);

    // The hub from SetUp was made while descriptors were free, so a new one is made under the
    // present conditions. The recorders move over to it, and the fixture's pointer is replaced
    // because TearDown uses it.
    auto remake = [this]
    {
        hub->ZremoveDanteNetworkListener(&online);
        hub->ZremoveDanteSystemErrorListener(&errors);
        ZDanteBase::ZdeleteInstance();
        ZDanteBase::ZcreateInstance();
        hub = ZDanteBase::ZgetInstance();
        hub->ZaddDanteSystemErrorListener(&errors);
        hub->ZaddDanteNetworkListener(&online);
    };
    {
        // Capturing starts before the hub is remade, so the line is caught whether it is written
        // while the hub is made or when it starts.
        ztest::LogCapture log(ZLOG_ERROR);
        remake();
        EXPECT_FALSE(hub->ZstartDanteProcessing());
        EXPECT_FALSE(hub->ZgetBrowseProcessor().isThreadRunning());
        ASSERT_TRUE(pumpUntil([&] { return !errors.errors.empty(); }));
        ASSERT_EQ(errors.errors.size(), 1u);
        EXPECT_EQ(errors.errors[0].first, DANTE_ERROR_FATAL);
        EXPECT_EQ(errors.errors[0].second, ZDanteBase::C_environmentError);
        EXPECT_TRUE(log.contains("ZDanteEnvironment: the runtime's socket got descriptor"));
        hub->ZstopDanteProcessing();
    }

    held.release();
    remake();
    ASSERT_TRUE(standIn.start());
    standIn.addDevice({"Amp"});
    ASSERT_TRUE(hub->ZstartDanteProcessing());
    EXPECT_TRUE(waitForRecord("Amp", [](const RecordView& v) { return v.keepAliveRegistered; }));
}
