// The remote device dialog against a loopback Tolmar peer: a search by address shows what
// answered, "Connect to device" makes the device known, a silent address is not found, a bad
// address is refused with its box.
#include "app/panels/ZConsoleWanDeviceDialog.h"
#include "ZScriptedPrompter.h"
#include "ZTolmarProxyFixture.h"
#include "gui/harness/ZGuiHarness.h"

namespace
{
struct ActionRecorder : ZDialogScreenListener
{
    void ZdialogScreenActionHandler(ZorvanDialogScreenAction action) override { actions.add((int) action); }
    juce::Array<int> actions;
};

class RemoteDeviceSearch : public ztest::TolmarProxyFixture
{
protected:
    void search(const juce::String& address)
    {
        screen.addressEditor.setText(address);
        screen.buttonClicked(&screen.searchButton);
    }
    // The search's end reaches the screen as a change message, which gives the button back. The
    // message thread keeps running meanwhile (the pool may still run an earlier test's devices'
    // commands); the limit bounds a hang only.
    bool answered()
    {
        return ztest::ZpumpUntil([this] { return screen.searchButton.isEnabled(); }, 30000);
    }
    ZConsoleWanDeviceScreen screen;
};
} // namespace

TEST_F(RemoteDeviceSearch, FindsAPeerByItsAddressAndConnects)
{
    search(peerAddress());
    EXPECT_FALSE(screen.connectButton.isEnabled());
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen.deviceID, peer->macKey());
    EXPECT_EQ(screen.macValue.getText().toUpperCase(), juce::String(peer->options.mac).toUpperCase());
    EXPECT_EQ(screen.modelValue.getText(), C_model);
    EXPECT_EQ(screen.statusLabel.getText(), "Remote device detected, press connect button to connects to it.");
    EXPECT_TRUE(screen.connectButton.isEnabled());
    // The query alone does not make the device known.
    EXPECT_EQ(manager->ZgetDeviceProxy(peer->macKey()), nullptr);

    ActionRecorder dialog;
    screen.screenListeners.add(&dialog);
    screen.buttonClicked(&screen.connectButton);
    EXPECT_EQ(dialog.actions, juce::Array<int>({(int) Z_DIALOG_SCREEN_ACCEPT}));
    EXPECT_TRUE(ztest::ZpumpUntil([this] { return manager->ZgetDeviceProxy(peer->macKey()) != nullptr; }, 30000))
        << "connecting announces the device";
}

// Answered busy first, the device is asked again after a pause: its answer comes well after the
// screen heard the proxy's first change (its WAN flag, set as it was made).
TEST_F(RemoteDeviceSearch, ADeviceThatAnswersBusyFirstIsFoundOnceItAnswers)
{
    peer->busyReplies = 1;
    search(peerAddress());
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen.deviceID, peer->macKey());
    EXPECT_EQ(screen.statusLabel.getText(), "Remote device detected, press connect button to connects to it.");
    EXPECT_TRUE(screen.connectButton.isEnabled());
    EXPECT_EQ(peer->busyReplies.load(), 0) << "the device was not asked again";
}

TEST_F(RemoteDeviceSearch, ASilentAddressIsNotFound)
{
    search("127.0.0.9");
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen.deviceID, 0u);
    EXPECT_EQ(screen.statusLabel.getText(), "Device not found. Please retry.");
    EXPECT_FALSE(screen.connectButton.isEnabled());
}

TEST_F(RemoteDeviceSearch, ABadAddressIsRefusedWithItsBox)
{
    for (const char* text : {"", "300.1.1.1", "peer.local"})
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "Invalid IP address.\n\nPlease enter another IP Address.");
        search(text);
        EXPECT_TRUE(prompter.answers.empty()) << text;
        EXPECT_TRUE(screen.addressEditor.getText().isEmpty());
        EXPECT_TRUE(screen.searchButton.isEnabled());
        EXPECT_EQ(screen.wanProxy, nullptr);
    }
}

TEST_F(RemoteDeviceSearch, ASecondSearchReplacesTheProxyOnlyAfterItsQuery)
{
    search(peerAddress());
    search(peerAddress()); // replaces the first proxy while its query may still run
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen.deviceID, peer->macKey());
    ASSERT_TRUE(ztest::ZpumpUntil([this] { return screen.retiredProxies.empty(); }, 30000));
}
