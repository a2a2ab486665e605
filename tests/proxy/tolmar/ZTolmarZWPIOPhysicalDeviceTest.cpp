// The ZWP I/O box's settings: each setter reaches the loopback device as one Tolmar command, in
// the order set and off the message thread; amplifier settings are recorded after "Ok" only.
#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZMessagePump.h"
#include "ZTolmarServiceFixture.h"

#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

namespace
{
// Joins a real proxy and its settings object to the loopback peer. Setters only queue work, so a
// test calls settle() before it looks at the peer's requests or the identity.
class ZWPIOSettings : public ztest::TolmarServiceFixture
{
protected:
    void SetUp() override
    {
        ztest::TolmarServiceFixture::SetUp();
        proxy = std::make_unique<ZTolmarZWPIODeviceProxy>(identityOfPeer());
        proxy->ZobjectInitialize();
        // The box is given a bare pointer to the proxy, so the proxy must exist first and outlive
        // it.
        box = std::make_unique<ZTolmarZWPIOPhysicalDevice>(proxy.get());
    }

    // Takes things down in reverse order of use. Queued work is finished first because it may
    // still need the proxy; then the box goes before the proxy it points to, and the peer's
    // fixture last.
    void TearDown() override
    {
        settle();
        box.reset();
        proxy.reset();
        ztest::TolmarServiceFixture::TearDown();
    }

    // Only the ID, address and ports are copied. Names, mutes and test settings keep their initial
    // values, which lets the tests tell a recorded setting from one that was never stored.
    std::unique_ptr<ZTolmarDeviceID> identityOfPeer() const
    {
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->deviceID = device.deviceID;
        identity->deviceIPAddressString = device.deviceIPAddressString;
        identity->deviceControlPort = device.deviceControlPort;
        identity->deviceUpdatePort = device.deviceUpdatePort;
        return identity;
    }

    // The order matters: the pool is drained first, and then the messages its jobs may have left
    // are delivered.
    static void settle()
    {
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::pumpMessages();
    }

    // Dereferences the cast directly, so it is only valid for a proxy that has a Tolmar identity,
    // as the one made in SetUp does.
    ZTolmarDeviceID& identity() const { return *dynamic_cast<ZTolmarDeviceID*>(proxy->ZgetDeviceIdentity()); }

    std::unique_ptr<ZTolmarZWPIODeviceProxy> proxy;
    std::unique_ptr<ZTolmarZWPIOPhysicalDevice> box;
};
} // namespace

TEST_F(ZWPIOSettings, BluetoothAndUSBSettingsArriveInTheOrderSet)
{
    // The Bluetooth screen's apply order, then its two buttons and the USB screen.
    box->ZsetPhysicalDeviceBTBroadcastName("Lobby BT");
    box->ZsetPhysicalDeviceBTConnectionMode(2);
    box->ZsetPhysicalDeviceBTSupportedProfile(0);
    box->ZsetPhysicalDeviceBTPINCode("0042");
    box->ZsetPhysicalDeviceBTPINEnable(true);
    box->ZsetPhysicalDeviceBTConfigApply();
    box->ZsetPhysicalDeviceBTClearPairing();
    box->ZsetPhysicalDeviceBTDisconnect();
    box->ZsetPhysicalDeviceUSBConnectionType(1);
    settle();
    // Comparing the whole list checks order and count together. Texts travel as SetStr with a
    // closing bar, so the PIN code keeps its leading zeros; numbers and switches travel as Set.
    EXPECT_EQ(peer->requests(),
              juce::StringArray({"SetStr /CPU/BT/BroadcastName:Lobby BT|", "Set /CPU/BT/ConnectionMode:2",
                                 "Set /CPU/BT/SupportedProfile:0", "SetStr /CPU/BT/PinCode:0042|", "Set /CPU/BT/PIN:1",
                                 "Set /CPU/BT/ConfigApply:1", "Set /CPU/BT/ClearPairing:1", "Set /CPU/BT/Disconnect:1",
                                 "Set /CPU/USB/ID:1"}));
}

TEST_F(ZWPIOSettings, AmplifierSettingsAreSentAsGivenAndRecordedAfterOk)
{
    box->ZsetPhysicalDeviceAmpCh2Name("Stage");
    box->ZsetPhysicalDeviceAmpMasterMute(true);
    box->ZsetPhysicalDeviceAmpCh4Mute(true);
    box->ZsetPhysicalDeviceAmpCh2Test(-1);
    box->ZsetPhysicalDeviceAmpTestTone(3);
    box->ZsetPhysicalDeviceAmpTestVolume(-20);
    // The command goes out as 1 and is recorded as 1, although the argument here is 0.
    box->ZsetPhysicalDeviceAmpStartTest(0);
    settle();
    EXPECT_EQ(peer->requests(),
              juce::StringArray({"SetStr /CPU/PIRRA-AMP/Ch2Name:Stage|", "Set /CPU/PIRRA-AMP/MasterMute:1",
                                 "Set /CPU/PIRRA-AMP/Ch4Mute:1", "Set /CPU/PIRRA-AMP/Ch2Test:-1",
                                 "Set /CPU/PIRRA-AMP/TestTone:3", "Set /CPU/PIRRA-AMP/TestVol:-20",
                                 "Set /CPU/PIRRA-AMP/StartTest:1"}));
    EXPECT_EQ(identity().deviceAmpChannelName[1], "Stage");
    EXPECT_TRUE(identity().deviceAmpMasterMute);
    EXPECT_TRUE(identity().deviceAmpChannelMute[3]);
    EXPECT_EQ(identity().deviceAmpTestSetting[1], -1);
    EXPECT_EQ(identity().deviceAmpTestTone, 3);
    EXPECT_EQ(identity().deviceAmpTestVolume, -20);
    EXPECT_EQ(identity().deviceAmpStartTest, 1);

    // A refused step is not recorded; the next one still arrives and is.
    ztest::LogCapture log(ZLOG_ERROR);
    // Only the name is refused, and only once, so the mute for the same channel shows that a
    // failed step does not hold up the queue.
    peer->failTargetOnce("/CPU/PIRRA-AMP/Ch1Name");
    box->ZsetPhysicalDeviceAmpCh1Name("Refused");
    box->ZsetPhysicalDeviceAmpCh1Mute(true);
    settle();
    EXPECT_EQ(identity().deviceAmpChannelName[0], "");
    EXPECT_TRUE(identity().deviceAmpChannelMute[0]);
    EXPECT_TRUE(log.contains("ZTolmarService->ZsendTCPStringCommand: Error sending message"));

    // A device that does not answer: nothing recorded.
    peer->stop();
    box->ZsetPhysicalDeviceAmpCh3Name("Offline");
    box->ZsetPhysicalDeviceAmpTestTone(9);
    settle();
    EXPECT_EQ(identity().deviceAmpChannelName[2], "");
    // The tone remains 3 from the first part of the test; the 9 never received an "Ok".
    EXPECT_EQ(identity().deviceAmpTestTone, 3);
}

TEST_F(ZWPIOSettings, TheTestCommandTakesExactlyEightBytes)
{
    // Includes zero, 0x0D and 0x1B, the last two being the bytes that end and start a frame, to
    // show that the payload passes through unchanged.
    const juce::uint8 bytes[9] = {0x01, 0x02, 0x0D, 0x1B, 0x00, 0xFF, 0x10, 0x20, 0x30};
    box->ZsetPhysicalDeviceAmpTestCmd(juce::MemoryBlock(bytes, 7));
    box->ZsetPhysicalDeviceAmpTestCmd(juce::MemoryBlock(bytes, 9));
    // Without waiting here the empty request list would prove nothing, as a queued command might
    // not have left yet.
    settle();
    EXPECT_TRUE(peer->requests().isEmpty());

    box->ZsetPhysicalDeviceAmpTestCmd(juce::MemoryBlock(bytes, 8));
    settle();
    ASSERT_EQ(peer->requests().size(), 1);
    EXPECT_TRUE(peer->requests()[0].startsWith("Upload /CPU/PIRRA-AMP/PowerTest:"));
    EXPECT_EQ(peer->image("/CPU/PIRRA-AMP/PowerTest"), std::vector<juce::uint8>(bytes, bytes + 8));
}

TEST_F(ZWPIOSettings, TheChannelConfigurationTravelsInOneMessage)
{
    box->ZsetPhysicalDeviceAmpChannelConfig(0, 1, 2, 0);
    settle();
    // All four outputs and the apply step share one Set, with ConfigApply last, so the values come
    // ahead of the step that applies them.
    EXPECT_EQ(peer->requests(), juce::StringArray({"Set /CPU/PIRRA-AMP/Out1Config:0;/CPU/PIRRA-AMP/Out2Config:1;"
                                                   "/CPU/PIRRA-AMP/Out3Config:2;/CPU/PIRRA-AMP/Out4Config:0;"
                                                   "/CPU/PIRRA-AMP/ConfigApply:1"}));
    // Not recorded in the identity.
    for (int config : identity().deviceAmpOutputConfig)
        EXPECT_EQ(config, 0);

    ztest::LogCapture log(ZLOG_ERROR);
    peer->failTargetOnce("/CPU/PIRRA-AMP/Out1Config");
    box->ZsetPhysicalDeviceAmpChannelConfig(1, 1, 1, 1);
    settle();
    EXPECT_TRUE(log.contains("ZTolmarService->ZsendDeviceAmpChannelConfig: Error sending message"));
}

TEST_F(ZWPIOSettings, SettersReturnBeforeTheDeviceAnswers)
{
    // The peer stays up but gives no answer, so a setter that waited for the reply would hold the
    // calling thread.
    peer->silent = true;
    const auto start = juce::Time::getMillisecondCounter();
    box->ZsetPhysicalDeviceAmpCh1Name("Waiting");
    box->ZsetPhysicalDeviceBTConfigApply();
    const auto elapsedMs = juce::Time::getMillisecondCounter() - start;
    // The limit covers both setters together and is scaled by ZatPace rather than being a fixed
    // time.
    EXPECT_LT(elapsedMs, ztest::ZatPace(500u));
    settle();
    EXPECT_EQ(identity().deviceAmpChannelName[0], "");
}

TEST_F(ZWPIOSettings, OtherProxiesAndIdentitiesSendNothing)
{
    // A Tolmar DSP processor's proxy is not a ZWP I/O proxy.
    ZTolmarDSPDeviceProxy dsp(identityOfPeer());
    dsp.ZobjectInitialize();
    // This object and its proxy are locals, destroyed before TearDown runs, so the settle()
    // further down must finish any work that refers to them.
    ZTolmarZWPIOPhysicalDevice onProcessor(&dsp);
    onProcessor.ZsetPhysicalDeviceBTConfigApply();
    onProcessor.ZsetPhysicalDeviceAmpCh1Name("None");
    onProcessor.ZsetPhysicalDeviceAmpChannelConfig(1, 2, 3, 4);

    // Without a Tolmar identity the amplifier setters send nothing; the Bluetooth ones reach the
    // service, which has no device to send to.
    ztest::LogCapture log(ZLOG_ERROR);
    ZTolmarZWPIODeviceProxy bare(nullptr);
    bare.ZobjectInitialize();
    ZTolmarZWPIOPhysicalDevice unidentified(&bare);
    unidentified.ZsetPhysicalDeviceAmpCh1Name("None");
    // Eight zeroed bytes have the accepted length, so it is the absent identity that stops this
    // command and not the size check.
    unidentified.ZsetPhysicalDeviceAmpTestCmd(juce::MemoryBlock(8, true));
    unidentified.ZsetPhysicalDeviceAmpChannelConfig(1, 2, 3, 4);
    unidentified.ZsetPhysicalDeviceBTConfigApply();
    settle();
    EXPECT_TRUE(peer->requests().isEmpty());
    // Exactly one entry: the Bluetooth call got as far as the service, while the three amplifier
    // calls stopped before it.
    EXPECT_EQ(log.count("Null device to send to!"), 1);
}
