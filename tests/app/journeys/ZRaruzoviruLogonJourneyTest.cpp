// A fresh install on a site whose Raruzoviru processors demand a log-on: the application asks for
// it in a dialog naming the processors (not while the person types elsewhere), the person types
// the user name and password, the processors appear, and the next start finds them without asking.
#include "ZJourneySupport.h"

#include "ZDatagramSender.h"
#include "ZHTTPTestPeer.h"
#include "ZLogCapture.h"

#include "app/raruzoviru/ZRaruzoviruLogonDialog.h"
#include "app/raruzoviru/ZRaruzoviruConsolePart.h"
#include "app/panels/ZNetworkViewDisplay.h"
#include "network/raruzoviru/ZRaruzoviruLogon.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"
#include "texts/ZLiteral.h"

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

// Acts once when a component of the kind shows (also from within a dialog's own loop); the
// action answers whether it acted.
template <class Kind>
class WhenShown : private juce::Timer
{
public:
    explicit WhenShown(std::function<bool(Kind&)> toDo) : action(std::move(toDo)) { startTimer(20); }
    ~WhenShown() override { stopTimer(); }

private:
    void timerCallback() override
    {
        auto* found = ztest::ZUser::ZfindOf<Kind>();
        if (found == nullptr || !found->isShowing())
            return;
        stopTimer();
        if (!action(*found))
            startTimer(20);
    }
    std::function<bool(Kind&)> action;
};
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
                             R"(","/system/name":"Hall-)" + juce::String(i + 1) +
                             R"(","/system/model":"RZ-8-701500"}})");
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
    // Every processor has its tile in the network view (shown on the screen, when asked).
    const auto allTiles = [&](bool onScreen)
    {
        int shown = 0;
        for (auto* tile : networkDisplay()->ZgetTiles())
            for (auto key : keys)
                shown += ZNetworkViewDisplay::ZgetTileDeviceID(tile) == key && (!onScreen || tile->isShowing()) ? 1 : 0;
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
    auto* requests = console().ZgetFamilyPart<ZRaruzoviruConsolePart>()->ZgetLogonRequests();
    ASSERT_NE(requests, nullptr);

    // The person is typing a path into File > Save Project As when the processors are found: the
    // log-on waits, every key goes on into the file name, and the project is saved there. (The
    // chooser runs its own loop: the person acts from within it.)
    const juce::File typed = home.getChildFile("site").getChildFile("hall plan.pjxml");
    ASSERT_TRUE(typed.getParentDirectory().createDirectory());
    newProjectByMenu();
    std::unique_ptr<ztest::ZAnnouncer> announcer;
    bool typedPath = false;
    WhenShown<juce::FileBrowserComponent> person(
        [&](juce::FileBrowserComponent& browser)
        {
            juce::TextEditor* fileName = nullptr;
            for (auto* child : browser.getChildren())
                if (auto* editor = dynamic_cast<juce::TextEditor*>(child); editor != nullptr && editor->isShowing())
                    fileName = editor;
            if (fileName == nullptr)
                return false;
            user.ZclickCentre(*fileName);
            if (!ztest::ZpumpUntil([&] { return fileName->hasKeyboardFocus(true); }, 3000))
            {
                ADD_FAILURE() << "the file name does not take the keyboard";
                user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
                return true;
            }
            user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
            const juce::String path = typed.getFullPathName();
            const int half = path.length() / 2;
            user.Ztype(path.substring(0, half));
            announcer = announce(announcements);
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return requests->ZisWaiting(); }, 20000))
                << "the processors' log-on was not asked for; log:\n"
                << log->text();
            EXPECT_EQ(requests->ZgetShownDialog(), nullptr) << "the log-on dialog came up over the typing";
            user.Ztype(path.substring(half));
            ztest::ZpumpFor(50);
            EXPECT_EQ(requests->ZgetShownDialog(), nullptr);
            EXPECT_TRUE(fileName->hasKeyboardFocus(true)) << "the file name lost the keyboard";
            EXPECT_EQ(fileName->getText(), path);
            typedPath = true;
            if (auto* shown = requests->ZgetShownDialog())
                user.ZclickCentre(shown->cancelButton); // what came over the chooser goes first
            if (auto* save = ztest::ZUser::ZfindOf<juce::TextButton>([](juce::TextButton& b)
                                                                     { return b.getButtonText() == "Save"; }))
                user.ZclickCentre(*save);
            else
                ADD_FAILURE() << "no Save button";
            return true;
        });
    ASSERT_TRUE(chooseMenu({label(2), label(11)}));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return typed.existsAsFile(); }, 10000)) << "the project was not saved";
    ASSERT_TRUE(typedPath);
    EXPECT_EQ(logonRequests("POST /auth"), 0) << "keys typed for the file name reached a processor";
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

    // The person types the log-on by the keys where the dialog puts them and confirms it with
    // Return: first with a mistyped password, which the processors refuse, so the dialog comes
    // back saying so, ready for the password; then the right one.
    const auto typeWhereFocused = [&](juce::TextEditor& box, const juce::String& text)
    {
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return box.hasKeyboardFocus(true); }, 3000))
            << box.getName() << " does not have the keyboard";
        user.Ztype(text);
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    };
    const auto enterLogon = [&](const juce::String& typed, bool typeUser)
    {
        if (typeUser)
            typeWhereFocused(dialog->userBox, userName);
        EXPECT_NE(dialog->passwordBox.getPasswordCharacter(), 0) << "the password shows as bullets";
        typeWhereFocused(dialog->passwordBox, typed);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return requests->ZgetShownDialog() == nullptr; }, 3000));
    };
    EXPECT_EQ(dialog->message.getText(), ZLiteral::ZgetLiteral(ZLITERAL_RARUZOVIRU_LOGON_ASKED));
    enterLogon(password + "x", true);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return (dialog = requests->ZgetShownDialog()) != nullptr; }, 20000))
        << "a refused log-on was not asked for again; log:\n"
        << log->text();
    EXPECT_EQ(dialog->userBox.getText(), userName);
    EXPECT_TRUE(dialog->passwordBox.isEmpty());
    EXPECT_EQ(dialog->message.getText(), ZLiteral::ZgetLiteral(ZLITERAL_RARUZOVIRU_LOGON_REFUSED))
        << "the dialog does not say the log-on was refused";
    ztest::ZpumpUntil([&] { return log->count("refused the log-on") >= c_processors; }, 10000);
    EXPECT_EQ(log->count("refused the log-on"), c_processors) << "one line per processor";
    EXPECT_FALSE(allOnline());
    enterLogon(password, false); // the user name is there already

    // Tried at once: every processor appears in the network view (behind the new project).
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return allOnline() && allTiles(false); }, 20000)) << log->text();
    // Each processor's line comes once its answer was handed on, which may bring its tile online
    // first.
    EXPECT_TRUE(ztest::ZpumpUntil([&]
                                  { return log->count("ZRaruzoviruService: logged on to the device") >= c_processors; },
                                  20000))
        << log->text();
    ASSERT_TRUE(kept.existsAsFile());
    struct stat info
    {
    };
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
            asked =
                asked ||
                console().ZgetFamilyPart<ZRaruzoviruConsolePart>()->ZgetLogonRequests()->ZgetShownDialog() != nullptr;
            return allOnline() && allTiles(true);
        },
        20000))
        << log->text();
    EXPECT_FALSE(asked) << "the kept log-on was asked for again";
    EXPECT_GT(logonRequests("POST /auth"), logonsBefore);
    EXPECT_FALSE((firstLog + log->text()).contains(password)) << "the password reached the log";
    EXPECT_TRUE(firstLog.contains("ZRaruzoviruService: logged on to the device " + macs[0]));
    announcer.reset();
}
