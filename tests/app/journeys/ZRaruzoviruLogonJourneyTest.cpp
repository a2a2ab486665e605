// A fresh install on a site whose Raruzoviru processors demand a log-on: the application asks for
// it in a dialog naming the processors, the person types the user name and password, the
// processors appear, and the next start finds them without asking.
#include "ZJourneySupport.h"

#include "ZDatagramSender.h"
#include "ZHTTPTestPeer.h"
#include "ZLogCapture.h"

#include "app/dialogs/ZRaruzoviruLogonDialog.h"
#include "app/raruzoviru/ZRaruzoviruConsolePart.h"
#include "app/panels/ZNetworkViewDisplay.h"
#include "network/raruzoviru/ZRaruzoviruLogon.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

#include <sys/stat.h>

using namespace zjourney;

namespace
{
constexpr int c_processors = 3;

// The processors announce their service from their own addresses, as on a site.
std::unique_ptr<ztest::ZAnnouncer> announce(const juce::StringArray& texts)
{
    return std::make_unique<ztest::ZAnnouncer>(texts, ZNetworkEnvironment::Zport(
                                                          ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort));
}
} // namespace

TEST_F(Journey, RaruzoviruProcessorsAskForTheirLogOnOnceAndTheNextStartFindsThem)
{
    throughDisplayServer();
    const juce::String userName = "admin";
    const juce::String password = "Pw" + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64());
    ZRaruzoviruLogon expected;
    expected.user = userName;
    expected.password = password;

    // Stand-ins on addresses of their own, one HTTPS port for all, each demanding the log-on.
    ztest::TempFolder folders[c_processors];
    std::vector<std::unique_ptr<ZHTTPTestPeer>> devices;
    std::vector<juce::uint64> keys;
    juce::StringArray macs, announcements;
    int port = 0;
    for (int i = 0; i < c_processors; ++i)
    {
        const juce::String host = "127.0.0." + juce::String(201 + i);
        const juce::uint64 key = 0x001A2B3C7A00ull + (juce::uint64) i;
        const juce::String mac = "00:1A:2B:3C:7A:0" + juce::String(i);
        auto& folder = folders[i];
        folder.file("logon.txt").replaceWithText(expected.ZformBody());
        folder.file("device-info.json")
            .replaceWithText(R"({"/system/device.info":{"/system/mac":")" + mac + R"(","/system/ip":")" + host +
                             R"(","/system/name":"Hall-)" + juce::String(i + 1) + R"(","/system/model":"RZ-8-701500"}})");
        folder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
        juce::StringArray environment{"ZHTTP_TEST_RARUZOVIRU=" + folder.dir.getFullPathName()};
        if (port != 0)
            environment.add("ZHTTP_TEST_PORT=" + juce::String(port));
        devices.push_back(std::make_unique<ZHTTPTestPeer>(true, juce::File(), host, environment));
        ASSERT_TRUE(devices.back()->ZisRunning()) << host;
        port = devices.back()->port;
        keys.push_back(key);
        macs.add(mac.replaceCharacter(':', '-'));
        announcements.add(host + " <RaruzoviruDSP id=\"j" + juce::String(i) + "\" name=\"RARUZOVIRU_DSP-" + mac + "-" +
                          host + "\" port=\"443\"/>");
    }

    useRaruzoviruStandIns(port);
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    ASSERT_NE(registry, nullptr);
    const auto allOnline = [&]
    {
        for (auto key : keys)
        {
            auto* device = registry->ZgetDevice(key);
            if (device == nullptr || !device->ZisDeviceOnline())
                return false;
        }
        return true;
    };
    const auto allTiles = [&]
    {
        int shown = 0;
        for (auto* tile : networkDisplay()->ZgetTiles())
            for (auto key : keys)
                shown += ZNetworkViewDisplay::ZgetTileDeviceID(tile) == key && tile->isShowing() ? 1 : 0;
        return shown == c_processors;
    };
    const auto logonRequests = [&](const juce::String& start)
    {
        int n = 0;
        for (auto& folder : folders)
            for (const auto& line : juce::StringArray::fromLines(folder.file("requests.log").loadFileAsString()))
                n += line.startsWith(start) ? 1 : 0;
        return n;
    };

    // A fresh data folder: no log-on is kept; the processors refuse and the application asks.
    ASSERT_TRUE(startToNetworkView());
    const juce::File kept = ZRaruzoviruLogon::ZgetFile(dataFolder());
    EXPECT_FALSE(kept.exists());
    // The log goes to a file of the test's own from here (the start-up set the folder).
    auto log = std::make_unique<ztest::LogCapture>(ZLOG_ERROR);
    auto announcer = announce(announcements);
    auto* requests = console().ZgetFamilyPart<ZRaruzoviruConsolePart>()->ZgetLogonRequests();
    ASSERT_NE(requests, nullptr);
    ZRaruzoviruLogonDialog* dialog = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            dialog = requests->ZgetShownDialog();
            if (dialog == nullptr)
                return false;
            for (const auto& mac : macs)
                if (!dialog->devices.getText().contains(mac))
                    return false;
            return true;
        },
        20000))
        << "no log-on dialog naming every processor; log:\n"
        << log->text();
    EXPECT_FALSE(allOnline());
    EXPECT_EQ(logonRequests("POST /auth"), 0) << "nothing to log on with yet";

    // The person types the log-on and confirms it: first with a mistyped password, which the
    // processors refuse, so the dialog comes back; then the right one.
    const auto enterLogon = [&](const juce::String& typed, bool typeUser)
    {
        if (typeUser)
        {
            user.ZclickCentre(dialog->userBox);
            user.Ztype(userName);
        }
        user.ZclickCentre(dialog->passwordBox);
        user.Ztype(typed);
        EXPECT_NE(dialog->passwordBox.getPasswordCharacter(), 0) << "the password shows as bullets";
        user.ZclickCentre(dialog->okButton);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return requests->ZgetShownDialog() == nullptr; }, 3000));
    };
    enterLogon(password + "x", true);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return (dialog = requests->ZgetShownDialog()) != nullptr; }, 20000))
        << "a refused log-on was not asked for again; log:\n"
        << log->text();
    EXPECT_EQ(dialog->userBox.getText(), userName);
    EXPECT_TRUE(dialog->passwordBox.isEmpty());
    ztest::ZpumpUntil([&] { return log->count("refused the log-on") >= c_processors; }, 10000);
    EXPECT_EQ(log->count("refused the log-on"), c_processors) << "one line per processor";
    EXPECT_FALSE(allOnline());
    enterLogon(password, false); // the user name is there already

    // Tried at once: every processor appears in the network view.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return allOnline() && allTiles(); }, 20000)) << log->text();
    ASSERT_TRUE(kept.existsAsFile());
    struct stat info{};
    ASSERT_EQ(::stat(kept.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600) << "readable by the user only";
    const ZRaruzoviruLogon read = ZRaruzoviruLogon::Zload(dataFolder());
    EXPECT_EQ(read.user, userName);
    EXPECT_EQ(read.password, password);
    EXPECT_EQ(log->count("asks for a log-on and none is set"), c_processors) << "one line per processor";
    const juce::String firstLog = log->text();
    log.reset();

    // The next start (the service holding no log-on, as a new process) finds them without asking.
    announcer.reset();
    window.reset();
    forgetDevices();
    if (auto* service = ZRaruzoviruFamily::Zservice())
        service->ZsetLogon(ZRaruzoviruLogon());
    const int logonsBefore = logonRequests("POST /auth");
    ASSERT_TRUE(startToNetworkView());
    log = std::make_unique<ztest::LogCapture>(ZLOG_ERROR);
    announcer = announce(announcements);
    bool asked = false;
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            asked = asked || console().ZgetFamilyPart<ZRaruzoviruConsolePart>()->ZgetLogonRequests()->ZgetShownDialog() != nullptr;
            return allOnline() && allTiles();
        },
        20000))
        << log->text();
    EXPECT_FALSE(asked) << "the kept log-on was asked for again";
    EXPECT_GT(logonRequests("POST /auth"), logonsBefore);
    EXPECT_FALSE((firstLog + log->text()).contains(password)) << "the password reached the log";
    EXPECT_TRUE(firstLog.contains("ZRaruzoviruService: logged on to the device " + macs[0]));
    announcer.reset();
}
