// A Raruzoviru processor switched off and on again: with its old key it streams again; with a
// new TLS key (a reset, a board swap) its tile says its identity changed and it is not shown ON,
// nothing is sent to it, and the person is asked with both keys shown. Declined, it stays so
// until the person asks again from its tile; once the new key is accepted it is logged on and
// streams.
#include "ZJourneySupport.h"

#include "ZDatagramSender.h"
#include "ZHTTPTestPeer.h"
#include "ZLogCapture.h"

#include "app/panels/ZNetworkViewDisplay.h"
#include "gui/views/ZNVDeviceGUIComponent.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

using namespace zjourney;

TEST_F(Journey, ARaruzoviruProcessorBackWithItsOldKeyStreamsAgainAndWithANewKeyWaitsForThePerson)
{
    throughDisplayServer();
    ZWebTransfer::ZclearPins();
    const juce::String host = "127.0.0.231";
    const juce::uint64 key = 0x001A2B3C7B01ull;
    const juce::String mac = "00:1A:2B:3C:7B:01";
    ztest::TempFolder first, swappedFolder;
    for (auto* folder : {&first, &swappedFolder})
    {
        folder->file("device-info.json")
            .replaceWithText(R"({"/system/device.info":{"/system/mac":")" + mac + R"(","/system/ip":")" + host +
                             R"(","/system/name":"Stage","/system/model":"RZ-8-701500"}})");
        folder->file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
        folder->file("sse-script.txt").replaceWithText("record {\"/system/status\":0}\n");
    }
    auto device = ZHTTPTestPeer::ZraruzoviruDevice(first.dir, host);
    ASSERT_TRUE(device->ZisRunning());
    useRaruzoviruStandIns(device->port);
    const int discoveryPort = ZNetworkEnvironment::Zport(ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort);
    const juce::StringArray announcement{host + " <RaruzoviruDSP id=\"k\" name=\"RARUZOVIRU_DSP-" + mac + "-" + host +
                                         "\" port=\"443\"/>"};
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    ASSERT_NE(registry, nullptr);
    const auto online = [&]
    {
        auto* physical = registry->ZgetDevice(key);
        return physical != nullptr && physical->ZisDeviceOnline();
    };
    const auto tile = [&]() -> ZNVDeviceGUIComponent*
    {
        for (auto* shown : networkDisplay()->ZgetTiles())
            if (ZNetworkViewDisplay::ZgetTileDeviceID(shown) == key && shown->isShowing())
                return dynamic_cast<ZNVDeviceGUIComponent*>(shown);
        return nullptr;
    };
    const auto identityLine = [&]
    {
        auto* shown = tile();
        auto* line = shown != nullptr ? shown->addressConflictLabel.get() : nullptr;
        return line != nullptr && line->isShowing() ? line->getText() : juce::String();
    };
    const auto streamed = [](const ztest::TempFolder& folder)
    { return folder.file("requests.log").loadFileAsString().contains("GET /sse"); };

    ASSERT_TRUE(startToNetworkView());
    auto log = std::make_unique<ztest::LogCapture>(ZLOG_ERROR);
    auto announcer = std::make_unique<ztest::ZAnnouncer>(announcement, discoveryPort);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return online() && tile() != nullptr && streamed(first); }, 20000))
        << log->text();
    EXPECT_TRUE(identityLine().isEmpty());

    // A power cut; back a moment later on the same address and port with its old key: logged on
    // and streaming again, no question.
    announcer.reset();
    device->Zstop();
    ztest::TempFolder sameFolder;
    for (const char* name : {"device-info.json", "current-values.json", "sse-script.txt"})
        first.file(name).copyFileTo(sameFolder.file(name));
    auto same = ZHTTPTestPeer::ZraruzoviruDevice(sameFolder.dir, host, device->port, device.get());
    ASSERT_TRUE(same->ZisRunning());
    announcer = std::make_unique<ztest::ZAnnouncer>(announcement, discoveryPort);
    const auto sameBack = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return online() && streamed(sameFolder); }, 20000)) << log->text();
    std::cout << "[ figures  ] back with its old key: streaming "
              << (int) (juce::Time::getMillisecondCounter() - sameBack) << " ms after its return" << std::endl;
    EXPECT_TRUE(identityLine().isEmpty());

    // Off again; back on the same address and port with a new key.
    announcer.reset();
    same->Zstop();
    auto swapped = ZHTTPTestPeer::ZraruzoviruDevice(swappedFolder.dir, host, device->port);
    ASSERT_TRUE(swapped->ZisRunning());
    juce::String question, lineWhileAsked, stateWhileAsked;
    bool onlineWhileAsked = true, sentWhileAsked = true;
    ztest::ZAlertClicker decline(label(ZLABEL_NO), {}, {},
                                [&](juce::AlertWindow& alert)
                                {
                                    question = alert.getDescription();
                                    lineWhileAsked = identityLine();
                                    // What stood behind the line, for a failure's message.
                                    auto* shown = tile();
                                    auto* physical = registry->ZgetDevice(key);
                                    auto* proxy = physical != nullptr ? physical->ZgetDeviceProxy() : nullptr;
                                    stateWhileAsked << "tile " << (shown != nullptr ? "shown" : "not shown")
                                                    << ", its line "
                                                    << (shown != nullptr && shown->addressConflictLabel != nullptr
                                                            ? "made" : "not made")
                                                    << ", the proxy "
                                                    << (proxy == nullptr ? "none"
                                                        : proxy->ZisIdentityChanged() ? "says changed"
                                                                                      : "says unchanged");
                                    onlineWhileAsked = online();
                                    sentWhileAsked = swappedFolder.file("requests.log").exists();
                                });
    announcer = std::make_unique<ztest::ZAnnouncer>(announcement, discoveryPort);
    const auto back = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return decline.answered; }, 30000)) << "nobody was asked; log:\n" << log->text();
    const auto asked = juce::Time::getMillisecondCounter();

    // While asked: named and said changed on the tile and in the log, not ON, sent nothing.
    EXPECT_EQ(lineWhileAsked, label(ZLABEL_IDENTITY_CHANGED)) << stateWhileAsked;
    EXPECT_FALSE(onlineWhileAsked) << "a device not spoken to was shown ON";
    EXPECT_FALSE(sentWhileAsked) << "a request reached the device before its key was accepted";
    EXPECT_TRUE(question.contains("00-1A-2B-3C-7B-01")) << question;
    EXPECT_TRUE(question.contains(host)) << question;
    int keys = 0;
    for (const auto& line : juce::StringArray::fromLines(question))
        keys += line.contains("SHA-256 ") ? 1 : 0;
    EXPECT_EQ(keys, 2) << "the old and the new key are shown: " << question;
    EXPECT_EQ(log->count("ZRaruzoviruService: the identity of the device 00-1A-2B-3C-7B-01 at " + host + " changed"), 1)
        << log->text();

    // Declined: still changed, not ON, sent nothing; the tile's menu asks again, and this time
    // the new key is accepted.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return log->contains("was declined"); }, 10000)) << log->text();
    EXPECT_EQ(identityLine(), label(ZLABEL_IDENTITY_CHANGED));
    EXPECT_FALSE(online());
    EXPECT_FALSE(swappedFolder.file("requests.log").exists());
    juce::String askedAgain;
    ztest::ZAlertClicker accept(label(ZLABEL_YES), {}, {},
                                [&](juce::AlertWindow& alert) { askedAgain = alert.getDescription(); });
    ASSERT_NE(tile(), nullptr);
    ASSERT_TRUE(chooseFromBlockMenu(*tile(), label(ZLABEL_REVIEW_CHANGED_IDENTITY)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return accept.answered; }, 10000)) << "not asked again; log:\n" << log->text();
    EXPECT_EQ(askedAgain, question);
    const auto acceptedAt = juce::Time::getMillisecondCounter();

    // Accepted: logged on, streaming, ON, and the line gone.
    EXPECT_TRUE(
        ztest::ZpumpUntil([&] { return online() && streamed(swappedFolder) && identityLine().isEmpty(); }, 20000))
        << log->text();
    std::cout << "[ figures  ] asked " << (int) (asked - back) << " ms after its return, ON and streaming "
              << (int) (juce::Time::getMillisecondCounter() - acceptedAt) << " ms after the acceptance" << std::endl;
    EXPECT_TRUE(log->contains("was accepted"));
    announcer.reset();
}
