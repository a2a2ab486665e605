/*
 * Tests the general tab of the set-up dialog: which sections it shows, renaming, passwords,
 * reboot, drawing and the log archive. Some tests call the screen's handlers directly, others work
 * in the shown window with mouse and keys, and both use the one static screen, so a device is
 * detached before it is destroyed. Flags, passwords and the online state are set before
 * activation, because the layout is worked out from them there. Outcomes are read from the
 * commands the proxy recorded or, for the log archive, from the requests that reached the peer.
 */
#include "ZDialogTestSupport.h"
#include "ZProjectDialogsTestSupport.h"
#include "ZSetupTestDevices.h"
#include "ZTolmarServiceFixture.h"

#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupGeneralScreen.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

using namespace zdialogs;
using zproject::clickOn;
using zproject::typeInto;

namespace
{
// The set-up dialog must have been built already, since the static is dereferenced without a
// check.
ZDeviceSetupGeneralScreen& generalScreen()
{
    return *ZDeviceSetupDialog::C_generalScreen;
}

// The reference points into the device's own proxy and is valid only as long as the device lives.
// The cast relies on the identity being a ZVarnelloDeviceID.
ZVarnelloDeviceID& identityOf(SetupDevice& device)
{
    return *static_cast<ZVarnelloDeviceID*>(device.proxy.ZgetDeviceIdentity());
}

// A device with the password and reset flags of its model, the password the device reports
// and the one entered.
std::unique_ptr<SetupDevice> deviceWith(bool setPass, bool remoteReset, const juce::String& password = {},
                                        const juce::String& entered = {}, bool online = true)
{
    auto device = std::make_unique<SetupDevice>();
    device->definition.setPassword = setPass;
    device->definition.remoteReset = remoteReset;
    identityOf(*device).deviceName = "Stage Left";
    // The password counts as entered when the local one matches it: ABC with ABC opens the tab,
    // ABC with an empty local password leaves it locked.
    identityOf(*device).devicePassword = password;
    identityOf(*device).deviceLocalPassword = entered;
    device->proxy.ZsetProxyOnlineStatus(online);
    return device;
}

juce::String lastName(const RecordingVarnelloProxy& proxy)
{
    // Searches from the newest command backwards, so the latest name wins. Name commands without
    // arguments are passed over before their first argument is read, and an empty string means no
    // name was sent.
    for (auto it = proxy.commands.rbegin(); it != proxy.commands.rend(); ++it)
        if (it->first == ZVarnelloDeviceProxy::C_commandSetName && !it->second.empty())
            return it->second[0].toString();
    return {};
}
} // namespace

// Sections stack from the top by the model's flags, the password and the online state.
TEST(ZDeviceSetupGeneralScreen, SectionsFollowTheModelThePasswordAndTheOnlineState)
{
    struct Case
    {
        const char* name;
        bool setPass, reset;
        const char* password;
        const char* entered;
        bool online;
        // The first two say whether a section is there, the other three whether its button is
        // enabled.
        bool security, resetShown, modify, change, clear;
        int changeCaption, height;
    };
    // The heights add up by section: 190 with neither flag, 255 with security and 320 with reset
    // as well, so each adds 65. A password that has not been entered hides reset and disables the
    // modify button, yet change and clear stay enabled because they ask for the old password
    // themselves. Offline keeps the sections and disables the buttons.
    const Case cases[] = {
        {"no password", true, true, "", "", true, true, true, true, true, false, 224, 320},
        {"password entered", true, true, "ABC", "ABC", true, true, true, true, true, true, 223, 320},
        {"password not entered", true, true, "ABC", "", true, true, false, false, true, true, 223, 255},
        {"offline", true, true, "", "", false, true, true, false, false, false, 224, 320},
        {"no flags", false, false, "", "", true, false, false, true, false, false, 224, 190},
    };
    ZDeviceSetupGeneralScreen& screen = generalScreen();
    for (const auto& c : cases)
    {
        auto device = deviceWith(c.setPass, c.reset, c.password, c.entered, c.online);
        screen.ZactivateScreen(device->device.get());
        EXPECT_EQ(screen.securityShown, c.security) << c.name;
        EXPECT_EQ(screen.resetShown, c.resetShown) << c.name;
        EXPECT_FALSE(screen.backupShown || screen.diagnosticShown || screen.logShown) << c.name;
        EXPECT_EQ(screen.modifyButton.isEnabled(), c.modify) << c.name;
        // The buttons of a hidden section are taken out of the screen altogether, so their state
        // and caption are checked only when security is shown.
        EXPECT_EQ(screen.changePasswordButton.getParentComponent() == &screen, c.security) << c.name;
        if (c.security)
        {
            EXPECT_EQ(screen.changePasswordButton.isEnabled(), c.change) << c.name;
            EXPECT_EQ(screen.clearPasswordButton.isEnabled(), c.clear) << c.name;
            EXPECT_EQ(screen.changePasswordButton.getButtonText(), ZLabelText::ZgetLabelText(c.changeCaption)) << c.name;
        }
        EXPECT_EQ(screen.nameEditor.getText(), "Stage Left") << c.name;
        EXPECT_FALSE(screen.nameEditor.isEnabled()) << c.name;
        EXPECT_EQ(screen.identityHeight, 105) << c.name;
        EXPECT_EQ(screen.getHeight(), c.height) << c.name;
        screen.ZdeActivateScreen();
        // Checked while the device still exists: after leaving the tab, nothing may be listening
        // to it.
        EXPECT_EQ(device->device->ZgetNumStatusListeners(), 0) << c.name;
    }
    // Not of the Varnello family: name and identity only, "Modify" off.
    ZPhysicalDevice other(nullptr);
    screen.ZactivateScreen(&other);
    EXPECT_FALSE(screen.modifyButton.isEnabled());
    EXPECT_FALSE(screen.securityShown);
    EXPECT_EQ(screen.getHeight(), 190);
    EXPECT_TRUE(screen.nameEditor.getText().isEmpty());
    screen.ZdeActivateScreen();
}

// Renaming in the real window: "Modify", typing, "Apply" and the question; refusals by Return.
TEST(ZDeviceSetupGeneralScreen, RenamingInTheWindowSendsTheTypedNameOrRefusesIt)
{
    // Without a password nothing has to be entered first, so the modify button is enabled from the
    // start.
    auto device = deviceWith(false, false);
    ZDeviceSetupDialog& dialog = *ZDeviceSetupDialog::ZgetInstance();
    dialog.ZsetupDevice(device->device.get());
    ASSERT_NE(show(dialog, 0), nullptr);
    ZDeviceSetupGeneralScreen& screen = generalScreen();
    ASSERT_TRUE(screen.isShowing());
    ztest::ZUser user;

    // The same button starts the edit and applies it. The first press unlocks the field and
    // changes the caption, the second one asks the question and sends.
    clickOn(user, screen.modifyButton);
    ASSERT_TRUE(screen.editing);
    EXPECT_TRUE(screen.nameEditor.isEnabled());
    EXPECT_EQ(screen.modifyButton.getButtonText(), ZLabelText::ZgetLabelText(225));
    EXPECT_TRUE(screen.cancelButton.isShowing());
    typeInto(user, screen.nameEditor, " Stage 2");
    {
        ztest::ZScriptedPrompter prompter;
        // The question quotes the name with its leading space, exactly as it will be sent.
        prompter.Zexpect(ZPromptKind::yesNo, 0, ZLiteral::ZgetLiteral(103) + "\" Stage 2\"");
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(49));
        clickOn(user, screen.modifyButton);
    }
    EXPECT_EQ(lastName(device->proxy), " Stage 2"); // as typed, not trimmed
    EXPECT_FALSE(screen.editing);
    EXPECT_FALSE(screen.nameEditor.isEnabled());
    EXPECT_FALSE(screen.cancelButton.isShowing());

    struct Refusal
    {
        const char* name;
        juce::String typed;
        int message;
    };
    // The proxy only records commands, so the device still reports Stage Left after the rename
    // above. Typing that name therefore counts as unchanged, although another name was sent last.
    const Refusal refusals[] = {
        {"unchanged", "Stage Left", 101},
        {"only spaces", "   ", 51},
    };
    for (const auto& r : refusals)
    {
        clickOn(user, screen.modifyButton);
        ASSERT_TRUE(screen.editing) << r.name;
        // The prompter is set up before typing because the final Return applies the name, and the
        // warning comes up during that call.
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(r.message));
        typeInto(user, screen.nameEditor, r.typed, true);
        EXPECT_FALSE(screen.editing) << r.name;
        EXPECT_EQ(screen.nameEditor.getText(), "Stage Left") << r.name;
    }
    // Still the one command from the successful rename, so neither refusal sent anything.
    EXPECT_EQ(device->proxy.Zcount(ZVarnelloDeviceProxy::C_commandSetName), 1);

    // Names hold at most 32 characters, counted as characters, not bytes; Escape drops the edit.
    clickOn(user, screen.modifyButton);
    // This character takes two bytes in UTF-8, so the 40 typed are 80 bytes. A limit of 32 counted
    // in bytes would keep only 16 of them.
    typeInto(user, screen.nameEditor, juce::String::repeatedString(juce::String(juce::CharPointer_UTF8("\xc3\xa9")), 40));
    EXPECT_EQ(screen.nameEditor.getText().length(), ZDeviceSetupGeneralScreen::C_maxNameLength);
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    // The key press is handled through the message loop, so a short pump comes before the result
    // is read.
    ztest::ZpumpFor(30);
    EXPECT_FALSE(screen.editing);
    EXPECT_EQ(screen.nameEditor.getText(), "Stage Left");

    // "No" to the question sends nothing.
    clickOn(user, screen.modifyButton);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 1);
        typeInto(user, screen.nameEditor, "Other", true);
    }
    EXPECT_EQ(device->proxy.Zcount(ZVarnelloDeviceProxy::C_commandSetName), 1);
    clickOn(user, dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(screen.ZgetAttachedDevice(), nullptr);
}

// Password prompts compare in capitals, send capitals and log in with the same text.
TEST(ZDeviceSetupGeneralScreen, PasswordChangesCheckTheOldOneAndSendCapitals)
{
    struct Case
    {
        const char* name;
        const char* devicePassword;
        bool clear;
        // The old password comes first if the device has one, then the new one and its repetition.
        // Input stops early when the old one is wrong, and clearing needs the old one only.
        juce::StringArray typed; // the text inputs in order
        int outcome;             // the last message shown
        const char* sent;        // the password queued, or null
    };
    // Both comparisons ignore case: abc is confirmed by ABC, and old is accepted for OLD. abc and
    // abd still differ in capitals, so nothing is sent.
    const Case cases[] = {
        {"add", "", false, {"abc", "ABC"}, 43, "ABC"},
        {"confirmation differs", "", false, {"abc", "abd"}, 46, nullptr},
        {"change after the old one", "OLD", false, {"old", "new", "NEW"}, 43, "NEW"},
        {"wrong old one", "OLD", false, {"bad"}, 47, nullptr},
        {"clear", "OLD", true, {"Old"}, 45, ""},
    };
    ZDeviceSetupGeneralScreen& screen = generalScreen();
    for (const auto& c : cases)
    {
        // The same text serves as the device's password and the entered one, so both buttons are
        // open whenever a password is set.
        auto device = deviceWith(true, false, c.devicePassword, c.devicePassword);
        screen.ZactivateScreen(device->device.get());
        {
            ztest::ZScriptedPrompter prompter;
            for (const auto& text : c.typed)
                prompter.ZexpectText(text);
            // Clearing asks one more question between the old password and the final message.
            if (c.clear && c.outcome == 45)
                prompter.Zexpect(ZPromptKind::yesNo, 0, ZLiteral::ZgetLiteral(48));
            // Only a wrong old password brings a warning. A confirmation that differs is reported
            // by an ordinary information box.
            prompter.Zexpect(c.outcome == 47 ? ZPromptKind::warning : ZPromptKind::info, 0,
                             ZLiteral::ZgetLiteral(c.outcome));
            screen.buttonClicked(c.clear ? &screen.clearPasswordButton : &screen.changePasswordButton);
            // No password may be readable while it is typed, so each text input that came up is
            // checked for masking.
            for (const auto& seen : prompter.seen)
                if (seen.kind == ZPromptKind::textInput)
                {
                    EXPECT_TRUE(seen.masked) << c.name;
                }
        }
        EXPECT_EQ(device->proxy.Zcount(ZVarnelloDeviceProxy::C_commandSetPassword), c.sent != nullptr ? 1 : 0)
            << c.name;
        // Clearing sends an empty password, so the test is for null and not for an empty text: the
        // empty string counts as one command sent.
        if (c.sent != nullptr)
        {
            EXPECT_EQ(device->proxy.commands.back().second[0].toString(), c.sent) << c.name;
            // The entered password follows the one sent, so the user is not locked out by their
            // own change.
            EXPECT_EQ(identityOf(*device).deviceLocalPassword, c.sent) << c.name;
        }
        // The security text waits for the next activation.
        EXPECT_EQ(screen.hasPassword, juce::String(c.devicePassword).isNotEmpty()) << c.name;
        screen.ZdeActivateScreen();
    }
}

TEST(ZDeviceSetupGeneralScreen, RebootAsksFirst)
{
    ZDeviceSetupGeneralScreen& screen = generalScreen();
    // Cancel first, then Ok. Each answer gets a new device, so the command count starts at zero
    // both times.
    for (int answer : {1, 0})
    {
        auto device = deviceWith(false, true);
        screen.ZactivateScreen(device->device.get());
        ASSERT_TRUE(screen.resetShown);
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(ZPromptKind::okCancel, answer, ZLiteral::ZgetLiteral(31) + "Stage Left");
            screen.buttonClicked(&screen.rebootButton);
        }
        EXPECT_EQ(device->proxy.Zcount(ZVarnelloDeviceProxy::C_commandRemoteReset), answer == 0 ? 1 : 0);
        screen.ZdeActivateScreen();
    }
}

// The tab's look: background, group frames and captions in their colours.
TEST(ZDeviceSetupGeneralScreen, TheTabIsDrawnInItsColours)
{
    // With both flags set and no password, all four sections whose captions are checked below are
    // on the screen.
    auto device = deviceWith(true, true);
    ZDeviceSetupDialog& dialog = *ZDeviceSetupDialog::ZgetInstance();
    dialog.ZsetupDevice(device->device.get());
    ZDeviceSetupGeneralScreen& screen = generalScreen();
    ASSERT_NE(show(dialog, 0), nullptr);
    const juce::Image image = ztest::ZTestWindow::Zsnapshot(screen);
    const int w = screen.getWidth();
    ztest::ZexpectPixel(image, {20, 40}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "general background");
    // The left edge of the identity frame, halfway down: lighter than the background.
    const float background = ZGUIConstant::C_dialogScreenBackgroundColour.getBrightness();
    const int frameFloor = ZGUIConstant::C_dialogScreenBackgroundColour.getRed() + 5;
    const int frameY = screen.identityTop + screen.identityHeight / 2;
    EXPECT_GT(ztest::ZcountPixels(image, {48, frameY, 5, 1},
                                  [&](juce::Colour c) { return c.getRed() > frameFloor; }),
              0);
    // Every shown section has its caption drawn, darker than the background.
    for (int top : {screen.nameTop, screen.identityTop, screen.securityTop, screen.resetTop})
        EXPECT_GT(ztest::ZcountPixels(image, {55, top + 2, juce::jmin(120, w - 110), 15},
                                      [&](juce::Colour c) { return c.getBrightness() < background - 0.2f; }),
                  3)
            << top;
    click(dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
}

// The log archive against a Tolmar peer: the request, the poll and the ready button; the
// requests leave the message thread.
class GeneralScreenLogFiles : public ztest::TolmarServiceFixture
{
};

TEST_F(GeneralScreenLogFiles, TheRequestAndThePollReachThePeerAndTheButtonFollows)
{
    // The identity is filled before the proxy takes ownership of it, because the local pointer is
    // empty after the move. The physical device is declared after the proxy it points to and is
    // therefore destroyed before it.
    auto identity = std::make_unique<ZTolmarDeviceID>();
    identity->ZcopyFromIDObject(&device, false);
    ZTolmarDeviceProxy proxy(std::move(identity));
    proxy.ZsetProxyOnlineStatus(true);
    ZZWPVessaPhysicalDevice physical(&proxy);
    ZDeviceSetupGeneralScreen& screen = generalScreen();
    screen.ZactivateScreen(&physical);
    ASSERT_TRUE(screen.logShown);
    ASSERT_TRUE(screen.logButton.isEnabled());
    screen.buttonClicked(&screen.logButton);
    // The display changes within the press itself, while the request goes out on another thread.
    // That is why the peer's side is awaited for up to 5000 ms.
    EXPECT_TRUE(screen.logRequested);
    EXPECT_EQ(screen.logButton.getButtonText(), ZLabelText::ZgetLabelText(992));
    EXPECT_FALSE(screen.logButton.isEnabled());
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return peer->requests().joinIntoString("|").contains("/CPU/Log/Prepare"); },
                                  5000));

    // The screen is not showing, so the timer stops after a tick: the ticks are driven here.
    const auto pollUntil = [&](const std::function<bool()>& done)
    {
        // Each check of the condition drives one tick, and messages are pumped in between so that
        // answers can reach the screen before the next one.
        return ztest::ZpumpUntil(
            [&]
            {
                screen.timerCallback();
                return done();
            },
            8000);
    };
    const juce::String archive = ZTolmarDeviceProxy::C_diagnosticZipFileName;
    const int asked = peer->requestCount.load();
    // Waits for at least two further requests. As only one question is out at a time, the first
    // poll has then been answered without an archive, and the button must still be disabled.
    EXPECT_TRUE(pollUntil([&] { return peer->requestCount.load() > asked + 1; }));
    EXPECT_FALSE(screen.logButton.isEnabled()); // no archive yet
    // From here on the peer has the archive, so the next poll finds it and the button becomes
    // ready.
    peer->setImage("file:" + archive, {1, 2, 3, 4});
    ASSERT_TRUE(pollUntil([&] { return screen.logButton.isEnabled(); }));
    EXPECT_EQ(screen.logButton.getButtonText(), ZLabelText::ZgetLabelText(993));
    EXPECT_EQ(screen.logButton.getTooltip(), ZTooltips::ZgetTooltip(236));

    // Leaving the tab ends the request display.
    screen.ZdeActivateScreen();
    EXPECT_FALSE(screen.logRequested);
    EXPECT_EQ(screen.logButton.getButtonText(), ZLabelText::ZgetLabelText(991));
    EXPECT_TRUE(screen.logButton.isEnabled());
}

// A silent device never holds the message thread: each tick returns at once and at most one
// question is out at a time.
TEST_F(GeneralScreenLogFiles, ASilentDeviceNeverHoldsTheMessageThread)
{
    auto identity = std::make_unique<ZTolmarDeviceID>();
    identity->ZcopyFromIDObject(&device, false);
    ZTolmarDeviceProxy proxy(std::move(identity));
    proxy.ZsetProxyOnlineStatus(true);
    ZZWPVessaPhysicalDevice physical(&proxy);
    // Silence is set before the request, so neither the request nor the poll after it gets an
    // answer.
    peer->silent = true;
    ZDeviceSetupGeneralScreen& screen = generalScreen();
    screen.ZactivateScreen(&physical);
    screen.buttonClicked(&screen.logButton);
    for (int tick = 0; tick < 20; ++tick)
        screen.timerCallback();
    bool posted = false;
    // A message posted after the twenty ticks has to run within 1000 ms, which would fail if a
    // tick were still waiting for the device.
    juce::MessageManager::callAsync([&] { posted = true; });
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return posted; }, 1000));
    // Twenty ticks without an answer may lead to one poll only, since the pending question holds
    // back the others.
    EXPECT_LE(peer->requestCount.load(), 2); // the request and one poll at most
    screen.ZdeActivateScreen();
    // A question can still be out after the tab is left. Waiting for it to end lets it finish
    // while the proxy and the physical device still exist.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !screen.ZisDeviceQuestionPending(); }, 8000));
}
