// The resource, Bluetooth, USB and amplifier tabs in the real set-up dialog, against a loopback
// Tolmar device: what each tab reads from the device, shows, and sends when a person uses it.
#include "ZSetupTestDevices.h"
#include "ZSetupTabFixture.h"

#include "app/tolmar/ZDeviceSetupBluetoothScreen.h"
#include "app/tolmar/ZDeviceSetupPirraAmpScreen.h"
#include "app/tolmar/ZDeviceSetupUSBScreen.h"
#include "gui/foundation/ZGUIConstant.h"
#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

using namespace zdialogs;

namespace
{
// Fixture for the model tabs: it owns one loopback proxy and the box built on it, and each test
// opens the shared set-up dialog on that box. Tests set the peer's values first, then make the
// box, then open the tab, because opening is what makes an online box's tab read. The peer's
// request log is the evidence for what was sent; labels, editors and snapshots are the evidence
// for what was shown.
class ModelTabs : public SetupTabFixture
{
protected:
    // The dialog closes first and queued work gets time to run, so the open tab is finished with
    // the box before the box goes. The service fixture is torn down last, after the proxy that
    // talks to it.
    void TearDown() override
    {
        closeSetupDialog();
        settle();
        box.reset();
        proxy.reset();
        ztest::TolmarServiceFixture::TearDown();
    }

    // The loopback device as a box of the model, online unless told.
    void makeBox(const juce::String& model, bool online = true, const juce::String& password = {})
    {
        // A test may call this twice, so work still queued for the previous box runs before that
        // box is destroyed. The box holds a raw pointer to the proxy and therefore goes first.
        settle();
        box.reset();
        proxy.reset();
        // The password has to be set here, since the identity is moved into the proxy two lines
        // below and can't be reached through this pointer afterwards.
        auto identity = loopbackIdentity(model);
        identity->devicePassword = password;
        proxy = std::make_unique<ZTolmarZWPIODeviceProxy>(std::move(identity));
        proxy->ZobjectInitialize();
        // The status is set before the box exists, so the box never sees the proxy in another
        // online state than the one the test asked for.
        proxy->ZsetProxyOnlineStatus(online);
        box = std::make_unique<ZTolmarZWPIOPhysicalDevice>(proxy.get());
    }

    // Opens the dialog for the device and clicks the fourth tab by its caption.
    void openTab(ZPhysicalDevice* physical, const juce::String& caption) { openSetupTab(physical, caption, 3); }

    // Puts values straight into the peer without sending a request, so the log stays free of
    // set-up traffic. Values are decoded as UTF-8.
    void setValues(const std::vector<std::pair<const char*, const char*>>& values)
    {
        for (const auto& [key, value] : values)
            peer->setValue(key, juce::String::fromUTF8(value));
    }

    // Matches by prefix, so a head may leave out the end of the request. The space counts: "Get
    // /CPU" does not match a "GetStr /CPU" request.
    int countRequests(const juce::String& head) const
    {
        int n = 0;
        for (const auto& r : peer->requests())
            n += r.startsWith(head) ? 1 : 0;
        return n;
    }

    // Return, Escape: the editor tells its listeners through a posted message.
    void press(int key)
    {
        user.ZkeyPress(juce::KeyPress(key));
        ztest::ZpumpFor(30);
    }

    // The dialog's screen for the model, made before any test opens it.
    template <typename Screen>
    static Screen& modelScreen(const char* model)
    {
        // The dialog is a single instance, so the screen returned is shared between tests and can
        // still hold state from an earlier opening. The cast also checks that the model is tied to
        // the expected screen type.
        auto* screen = dynamic_cast<Screen*>(ZDeviceSetupDialog::ZgetInstance()->ZgetModelScreen(model));
        EXPECT_NE(screen, nullptr) << model;
        return *screen;
    }

    // Taken in the screen's own coordinates at JUCE's default scale of 1, so the bounds of a
    // direct child can be used unchanged as a pixel area.
    juce::Image snapshot(juce::Component& screen) const { return screen.createComponentSnapshot(screen.getLocalBounds()); }

    // Declared before the box on purpose: members are destroyed in reverse order, so the box goes
    // before the proxy it points to even without TearDown.
    std::unique_ptr<ZTolmarZWPIODeviceProxy> proxy;
    std::unique_ptr<ZTolmarZWPIOPhysicalDevice> box;
};
} // namespace

TEST_F(ModelTabs, ResourceUsageIsReadOnceAndFollowsEveryStatusNotice)
{
    // One slot of each memory pair is left out, so the test also shows that an unset value reads
    // as 0 and that the two slots are not swapped. The negative temperature checks that the sign
    // survives.
    setValues({{"/CPU/Temperature", "-4"},
               {"/CPU/DspErr/Write", "7"},
               {"/CPU/DMDA/Used/1", "12"},
               {"/CPU/PMDA/Used/2", "34"},
               {"/CPU/ExtMem/Used/2", "56"}});
    makeBox("TW-700852");
    auto& screen = *ZDeviceSetupDialog::C_resourceScreen;
    using S = ZDeviceSetupResourceScreen;
    openTab(box.get(), "Resource Usage");
    // One key stands for the whole read. The same count is taken again at the end, where it must
    // still be 1.
    EXPECT_EQ(countRequests("Get /CPU/PMDA/Used/1:0"), 1);
    const std::pair<int, const char*> shown[] = {{S::Ztemperature, "-4C"},   {S::ZerrorCount, "7"},
                                                 {S::ZdataMemory1, "12"},    {S::ZdataMemory2, "0"},
                                                 {S::ZprogramMemory1, "0"},  {S::ZprogramMemory2, "34"},
                                                 {S::ZexternalMemory1, "0"}, {S::ZexternalMemory2, "56"}};
    for (const auto& [label, text] : shown)
    {
        EXPECT_EQ(screen.valueLabels[(size_t) label].getText(), text) << label;
        EXPECT_TRUE(screen.valueLabels[(size_t) label].isShowing());
    }
    // The second column follows the tab's width (576 here).
    EXPECT_EQ(screen.valueLabels[S::ZdataMemory2].getX(), (screen.getWidth() - 245) / 2 + 245);

    // Structure and colours: the tab's background, a value field, the group outline.
    const juce::Image image = snapshot(screen);
    ztest::ZexpectPixel(image, {30, 300}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "resource background");
    ztest::ZexpectPixel(image, {245 + 97, 31}, ZGUIConstant::C_fieldDisabledColour, 8, "resource value field");
    // The strip is 2 pixels wide and 40 high, placed across the vertical outline. A line one pixel
    // wide gives about 40 bright pixels, so asking for more than 20 leaves room for soft edges.
    EXPECT_GT(ztest::ZcountPixels(image, {49, 20, 2, 40}, [](juce::Colour c) { return c.getRed() > 200; }), 20)
        << "resource group box";

    // An unrelated status change re-reads the record; no further request goes out.
    {
        // The record is changed under the proxy's lock, and the scope ends before the flag is
        // raised, so the notice does not go out while this test holds the lock.
        const std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
        proxy->ZgetTolmarDeviceID()->deviceTemperature = 39;
    }
    proxy->ZsetDeviceIDStatusFlag(0x10);
    settle();
    // The peer still holds -4 and 39 exists only in the proxy's record, so this text proves that
    // the tab refreshed from the record.
    EXPECT_EQ(screen.valueLabels[S::Ztemperature].getText(), "39C");
    EXPECT_EQ(countRequests("Get /CPU/PMDA/Used/1:0"), 1);
}

TEST_F(ModelTabs, ResourceUsageOfOtherDevicesShowsTheRedNotice)
{
    using S = ZDeviceSetupResourceScreen;
    auto& screen = *ZDeviceSetupDialog::C_resourceScreen;
    // Offline DSP box: nothing asked, the record's zeros.
    makeBox("TW-700852", false);
    openTab(box.get(), "Resource Usage");
    EXPECT_EQ(screen.valueLabels[S::Ztemperature].getText(), "0C");
    EXPECT_EQ(screen.valueLabels[S::ZexternalMemory2].getText(), "0");
    // Looks at the whole log and not at a part of it, so making the box and opening the tab must
    // both have been silent.
    EXPECT_TRUE(peer->requests().isEmpty());
    // The same dialog instance serves the next device, so it has to be fully closed before it is
    // opened again.
    click(ZDeviceSetupDialog::ZgetInstance()->doneButton);
    closed(*ZDeviceSetupDialog::ZgetInstance());

    // Not a Tolmar DSP processor: labels hidden, the red notice.
    SetupDevice other("VD-440");
    openTab(other.device.get(), "Resource Usage");
    EXPECT_FALSE(screen.isDSP);
    for (auto& label : screen.valueLabels)
        EXPECT_FALSE(label.isVisible());
    const juce::Image image = snapshot(screen);
    // The notice is found by its colour: more than 20 pixels near red in the band where the text
    // is drawn.
    EXPECT_GT(ztest::ZcountPixels(image, {55, 22, 300, 15}, [](juce::Colour c) { return coloursNear(c, juce::Colours::red, 60); }),
              20);
    // This is the column where the previous test finds the group box outline. No bright pixel here
    // means that the outline is not painted for this device.
    EXPECT_EQ(ztest::ZcountPixels(image, {49, 140, 2, 130}, [](juce::Colour c) { return c.getRed() > 200; }), 0);
    click(ZDeviceSetupDialog::ZgetInstance()->doneButton);
    closed(*ZDeviceSetupDialog::ZgetInstance());

    // Back to a DSP box: the labels come back.
    openTab(box.get(), "Resource Usage");
    // The screen is shared, so the labels hidden for the other device stay hidden unless opening
    // the tab for a DSP box shows them again.
    EXPECT_TRUE(screen.isDSP);
    EXPECT_TRUE(screen.valueLabels[S::Ztemperature].isShowing());
}

TEST_F(ModelTabs, BluetoothSettingsAreShownTogglesSendAtOnceAndApplySendsAll)
{
    setValues({{"/CPU/BT/Enable", "1"},
               {"/CPU/BT/Pairing", "0"},
               {"/CPU/BT/LED", "1"},
               {"/CPU/BT/ConnectionMode", "1"},
               {"/CPU/BT/SupportedProfile", "2"},
               {"/CPU/BT/PIN", "1"},
               {"/CPU/BT/BroadcastName", "Lobby"},
               {"/CPU/BT/PinCode", "4321"}});
    makeBox("ZWP-IO-BT");
    auto& screen = modelScreen<ZDeviceSetupBluetoothScreen>("ZWP-IO-BT");
    openTab(box.get(), "Bluetooth Configuration");
    EXPECT_EQ(screen.nameEditor.getText(), "Lobby");
    // List ids are the device's value plus one, because JUCE keeps id 0 for "nothing selected":
    // mode 1 gives id 2, and profile 2 gives id 3.
    EXPECT_EQ(screen.modeBox.getSelectedId(), 2);
    EXPECT_EQ(screen.profileBox.getSelectedId(), 3);
    EXPECT_EQ(screen.pinEditor.getText(), "4321");
    // Masking changes the drawing alone; getText() still returns the digits, as the check above
    // relies on.
    EXPECT_NE(screen.pinEditor.getPasswordCharacter(), 0) << "the PIN is masked";
    EXPECT_EQ(screen.radioToggle.getButtonText(), "Radio Enabled");
    EXPECT_EQ(screen.pairingToggle.getButtonText(), "Pairing Button Disabled");
    EXPECT_EQ(screen.pinToggle.getButtonText(), "PIN Code Enabled");
    // The name and the PIN switch are part of the settings sent by Apply, so they stay locked
    // until Modify is clicked. The radio toggle below works without it.
    EXPECT_FALSE(screen.nameEditor.isEnabled());
    EXPECT_FALSE(screen.pinToggle.isEnabled());

    // Structure and colours: blue for an enabled toggle, grey for a disabled one, read-only fields.
    {
        const juce::Image image = snapshot(screen);
        ztest::ZexpectPixel(image, {20, 20}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "bluetooth background");
        EXPECT_GT(ztest::ZcountPixels(image, screen.radioToggle.getBounds(),
                                      [](juce::Colour c) { return c.getBlue() > 150 && c.getRed() < 100; }),
                  200);
        EXPECT_EQ(ztest::ZcountPixels(image, screen.pairingToggle.getBounds(),
                                      [](juce::Colour c) { return c.getBlue() > 150 && c.getRed() < 100; }),
                  0);
        // Six pixels in from the bottom right corner keeps the sample clear of the border and of
        // the short text on the left.
        ztest::ZexpectPixel(image, screen.nameEditor.getBounds().getBottomRight() - juce::Point<int>(6, 6),
                            ZGUIConstant::C_fieldDisabledColour, 8, "bluetooth name field");
    }

    // A toggle sends at once, outside modify mode too.
    int first = peer->requests().size();
    user.ZclickCentre(screen.radioToggle);
    settle();
    // The comparison is exact, so it also shows that the toggle sends no ConfigApply after its own
    // value.
    EXPECT_EQ(requestsSince(first), juce::StringArray({"Set /CPU/BT/Enable:0"}));
    EXPECT_EQ(screen.radioToggle.getButtonText(), "Radio Disabled");

    // Modify: names are checked in characters; Return in the PIN editor checks the name.
    user.ZclickCentre(screen.modifyButton);
    ASSERT_TRUE(screen.applyButton.isShowing());
    {
        // Each expected warning is registered before the key press that raises it, because the
        // prompter has to be ready with its answer when the prompt comes.
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "Bluetooth .name cannot be more than 32 characters");
        // The accented letter takes two bytes in UTF-8, so this name is 33 characters and 66
        // bytes: one character too many. The refused text is replaced by the stored name.
        retype(screen.nameEditor, juce::String::repeatedString(juce::String::fromUTF8("\xc3\xa9"), 33));
        press(juce::KeyPress::returnKey);
        EXPECT_EQ(screen.nameEditor.getText(), "Lobby");
        prompter.Zexpect(ZPromptKind::warning, 0, "Bluetooth name cannot be empty.");
        // A character is typed and then deleted, so the editor becomes empty through real key
        // strokes. Escape runs the same name check as Return.
        retype(screen.nameEditor, "x");
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::backspaceKey));
        press(juce::KeyPress::escapeKey);
        EXPECT_EQ(screen.nameEditor.getText(), "Lobby");
        // The PIN is not checked: Return in its editor checks the (valid) name only.
        retype(screen.pinEditor, "1");
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::backspaceKey));
        press(juce::KeyPress::returnKey);
        // No warning is scripted for this step, and the empty PIN stays in the editor, unlike the
        // empty name, which was put back.
        EXPECT_EQ(screen.pinEditor.getText(), "");
    }
    // Exactly at the limit: 32 characters but 64 bytes. A check that counted bytes would refuse
    // it.
    const juce::String accented = juce::String::repeatedString(juce::String::fromUTF8("\xc3\xa9"), 32);
    retype(screen.nameEditor, accented);
    press(juce::KeyPress::returnKey);
    EXPECT_EQ(screen.nameEditor.getText(), accented);
    ASSERT_TRUE(chooseInList(user, screen.modeBox, ZSystemSetting::C_bluetoothConnectModeName[0]));
    user.ZclickCentre(screen.pinToggle);
    // The mark is taken after the edits, so what follows is the traffic of Apply alone.
    first = peer->requests().size();
    user.ZclickCentre(screen.applyButton);
    settle();
    // The peer's log shows each byte beyond ASCII as "?": 32 characters, 64 bytes.
    juce::StringArray expected("SetStr /CPU/BT/BroadcastName:" + juce::String::repeatedString("?", 64) + "|");
    // The unchanged profile is sent too, so Apply does not compare with the old values. The
    // emptied PIN goes out as an empty string before the closing "|". ConfigApply must come last,
    // when the device has received every setting it is to put into effect.
    expected.addArray(juce::StringArray({"Set /CPU/BT/ConnectionMode:0", "Set /CPU/BT/SupportedProfile:2",
                                         "SetStr /CPU/BT/PinCode:|", "Set /CPU/BT/PIN:0",
                                         "Set /CPU/BT/ConfigApply:1"}));
    EXPECT_EQ(requestsSince(first), expected) << requestsSince(first).joinIntoString("\n");
    EXPECT_TRUE(screen.modifyButton.isShowing());
    EXPECT_FALSE(screen.nameEditor.isEnabled());
}

TEST_F(ModelTabs, BluetoothActionsNeedALoggedOnOnlineBox)
{
    // A password the user has not given: the immediate actions are disabled.
    makeBox("ZWP-IO-BT", true, "secret");
    auto& screen = modelScreen<ZDeviceSetupBluetoothScreen>("ZWP-IO-BT");
    openTab(box.get(), "Bluetooth Configuration");
    // The casts give the list a single element type, which the loop over different button classes
    // needs.
    for (juce::Button* b : {(juce::Button*) &screen.radioToggle, (juce::Button*) &screen.pairingToggle,
                            (juce::Button*) &screen.ledToggle, (juce::Button*) &screen.clearButton,
                            (juce::Button*) &screen.disconnectButton, (juce::Button*) &screen.modifyButton})
        EXPECT_FALSE(b->isEnabled()) << b->getButtonText();
    click(ZDeviceSetupDialog::ZgetInstance()->doneButton);
    closed(*ZDeviceSetupDialog::ZgetInstance());
    settle();

    // Logged on but offline: clicks send nothing.
    makeBox("ZWP-IO-BT", false);
    openTab(box.get(), "Bluetooth Configuration");
    // The online box opened earlier in this test has already filled the log, so the check counts
    // from here and does not ask for an empty log.
    const int first = peer->requests().size();
    user.ZclickCentre(screen.clearButton);
    user.ZclickCentre(screen.radioToggle);
    user.ZclickCentre(screen.modifyButton);
    settle();
    EXPECT_TRUE(requestsSince(first).isEmpty());
    // The click on Modify must have been ignored as well, or the screen would now show Apply.
    EXPECT_FALSE(screen.applyButton.isVisible());
}

TEST_F(ModelTabs, USBSettingsApplyThenReadBack)
{
    // Connection type 2 is expected as list id 3 below, the same shift by one as in the Bluetooth
    // lists.
    setValues({{"/CPU/USB/Enable", "0"}, {"/CPU/USB/ID", "2"}, {"/CPU/USB/Name", "Desk"}});
    makeBox("ZWP-IO-USB");
    auto& screen = modelScreen<ZDeviceSetupUSBScreen>("ZWP-IO-USB");
    openTab(box.get(), "USB Config");
    EXPECT_EQ(screen.nameEditor.getText(), "Desk");
    EXPECT_EQ(screen.typeBox.getSelectedId(), 3);
    EXPECT_EQ(screen.portToggle.getButtonText(), "USB port Disabled");
    {
        const juce::Image image = snapshot(screen);
        ztest::ZexpectPixel(image, {20, 20}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "usb background");
        ztest::ZexpectPixel(image, screen.nameEditor.getBounds().getBottomRight() - juce::Point<int>(6, 6),
                            ZGUIConstant::C_fieldDisabledColour, 8, "usb name field");
    }

    // The port toggle sends at once and stays grey.
    int first = peer->requests().size();
    user.ZclickCentre(screen.portToggle);
    settle();
    EXPECT_EQ(requestsSince(first), juce::StringArray({"Set /CPU/USB/Enable:1"}));
    EXPECT_EQ(screen.portToggle.getButtonText(), "USB port Enabled");
    EXPECT_EQ(screen.portToggle.findColour(juce::TextButton::buttonColourId), juce::Colours::grey);

    user.ZclickCentre(screen.modifyButton);
    ASSERT_TRUE(screen.applyButton.isShowing());
    {
        const juce::Image image = snapshot(screen);
        // The same point as in the read-only snapshot above, so the difference in colour comes
        // from modify mode.
        ztest::ZexpectPixel(image, screen.nameEditor.getBounds().getBottomRight() - juce::Point<int>(6, 6),
                            ZGUIConstant::C_fieldEnabledColour, 8, "usb name field while editing");
    }
    retype(screen.nameEditor, "Room");
    ASSERT_TRUE(chooseInList(user, screen.typeBox, ZSystemSetting::C_usbConnectionTypeName[0]));
    first = peer->requests().size();
    user.ZclickCentre(screen.applyButton);
    settle();
    const auto sent = requestsSince(first);
    // An ASSERT, because the lines below index the list up to 4 and must not run on a shorter one.
    ASSERT_EQ(sent.size(), 5) << sent.joinIntoString("\n");
    EXPECT_EQ(sent[0], "SetStr /CPU/USB/Name:Room|");
    EXPECT_EQ(sent[1], "Set /CPU/USB/ID:0");
    EXPECT_EQ(sent[2], "Set /CPU/USB/ConfigApply:1");
    // From here the requests are the read back after ConfigApply. They are matched by their
    // beginning, which leaves the rest of the key list open.
    EXPECT_TRUE(sent[3].startsWith("Get /CPU/USB/")) << sent[3];
    EXPECT_TRUE(sent[4].startsWith("GetStr /CPU/USB/Name")) << sent[4];
    // Compared with the peer's stored value and not with "Room", so the field has to agree with
    // what the device holds after the read.
    EXPECT_EQ(screen.nameEditor.getText(), peer->value("/CPU/USB/Name"));
}

TEST_F(ModelTabs, AmplifierTabShowsTheAmplifierAndSendsWhatThePersonChanges)
{
    setValues({{"/CPU/PIRRA-AMP/Ch1Name", "Lobby"},
               {"/CPU/PIRRA-AMP/Ch2Name", "Bar"},
               {"/CPU/PIRRA-AMP/Out1Config", "3"},
               {"/CPU/PIRRA-AMP/Out2Config", "2"},
               {"/CPU/PIRRA-AMP/Out3Config", "0"},
               {"/CPU/PIRRA-AMP/Out4Config", "5"},
               {"/CPU/PIRRA-AMP/Out1Status", "2"},
               {"/CPU/PIRRA-AMP/TestTone", "2"},
               {"/CPU/PIRRA-AMP/TestVol", "20"},
               {"/CPU/PIRRA-AMP/InStatus", "1"}});
    makeBox("PIRRA-AMP");
    // The status text test below maps these same two flags to "Over Current Fault"; here they make
    // the fault disc red. They are set before the tab opens, so the first painting already shows
    // them.
    proxy->ZsetDeviceIDStatusFlag(0x8000 | 0x40000);
    auto& screen = modelScreen<ZDeviceSetupPirraAmpScreen>("PIRRA-AMP");
    openTab(box.get(), "Amp Config");
    EXPECT_EQ(screen.nameEditors[0].getText(), "Lobby");
    EXPECT_EQ(screen.nameEditors[1].getText(), "Bar");
    // Value plus one again: 3, 2 and 0 give ids 4, 3 and 1. The fourth output holds 5, which has
    // no entry in the list, so nothing is selected and the id is 0.
    const int configIds[4] = {4, 3, 1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(screen.configBoxes[(size_t) i].getSelectedId(), configIds[i]) << i;
    EXPECT_EQ(screen.toneBox.getSelectedId(), 3);
    EXPECT_EQ((int) screen.volumeSlider.getValue(), 20);
    // The caption names what a click will do: the click at the end of this test sends Standby:1.
    EXPECT_EQ(screen.powerButton.getButtonText(), "Standby");
    {
        // A fault is a red disc; the first loudspeaker's two-speaker state a green disc.
        const juce::Image image = snapshot(screen);
        ztest::ZexpectPixel(image, {20, 20}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "amp background");
        // Vertical positions are taken from the screen's own layout fields, so these samples move
        // along when a section is shifted.
        ztest::ZexpectPixel(image, {173, screen.statusTop + 51}, juce::Colours::red, 30, "amp fault disc");
        ztest::ZexpectPixel(image, {165 + 3, screen.statusTop + 76}, juce::Colours::green, 30, "mic port disc");
        ztest::ZexpectPixel(image, {200, screen.loudspeakerTop + 27}, juce::Colours::green, 30, "channel 1 disc");
    }

    // Polling: a read each second while not editing, none in modify mode.
    const int reads = countRequests("Get /CPU/PIRRA-AMP/InStatus");
    // The poll runs about once a second, so 3000 ms leaves room for a slow machine; the wait ends
    // at the first new read.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return countRequests("Get /CPU/PIRRA-AMP/InStatus") > reads; }, 3000));
    user.ZclickCentre(screen.modifyButton);
    ASSERT_TRUE(screen.applyButton.isShowing());
    // A read already under way when Modify was clicked may still arrive. It has to reach the log
    // before the count is taken, or it would look like polling during the edit.
    settle();
    const int readsWhileEditing = countRequests("Get /CPU/PIRRA-AMP/InStatus");
    // Longer than one polling period, so a timer still running would have added at least one read.
    ztest::ZpumpFor(1300);
    settle();
    EXPECT_EQ(countRequests("Get /CPU/PIRRA-AMP/InStatus"), readsWhileEditing);

    // Apply sends only the changed name, then the four configurations in one message.
    retype(screen.nameEditors[1], "Stage");
    // "1 Speaker" is list id 4, device value 3, which is the Out4Config:3 expected below. It
    // replaces the value 5 that had no entry.
    ASSERT_TRUE(chooseInList(user, screen.configBoxes[3], "1 Speaker"));
    int first = peer->requests().size();
    user.ZclickCentre(screen.applyButton);
    settle();
    // Polling starts again once editing ends, so reads may fall between the sends. Dropping
    // everything that begins with "Get", which covers "GetStr" too, leaves a list that does not
    // depend on timing.
    juce::StringArray sets;
    for (const auto& r : requestsSince(first))
        if (!r.startsWith("Get"))
            sets.add(r);
    // Ch1Name is missing because it was not edited. The configurations go out together even though
    // one alone changed, with ConfigApply closing the same message, so the device never applies a
    // half-sent set.
    EXPECT_EQ(sets, juce::StringArray({"SetStr /CPU/PIRRA-AMP/Ch2Name:Stage|",
                                       "Set /CPU/PIRRA-AMP/Out1Config:3;/CPU/PIRRA-AMP/Out2Config:2;"
                                       "/CPU/PIRRA-AMP/Out3Config:0;/CPU/PIRRA-AMP/Out4Config:3;"
                                       "/CPU/PIRRA-AMP/ConfigApply:1"}));

    // Mutes and standby go at once.
    first = peer->requests().size();
    user.ZclickCentre(screen.muteButtons[0]);
    user.ZclickCentre(screen.powerButton);
    settle();
    sets.clear();
    for (const auto& r : requestsSince(first))
        if (!r.startsWith("Get"))
            sets.add(r);
    EXPECT_EQ(sets, juce::StringArray({"Set /CPU/PIRRA-AMP/Ch1Mute:1", "Set /CPU/PIRRA-AMP/Standby:1"}));
}

TEST_F(ModelTabs, AmplifierStatusTextFollowsTheFaultOrder)
{
    using S = ZDeviceSetupPirraAmpScreen;
    // The mixed rows fix the order. 0x80000 alone gives the temperature warning, but with 0x100000
    // the shutdown wins; 0x100000 in turn gives way to 0x4000, the DC voltage fault. The last row
    // shows that a bit without a text of its own leaves "Active".
    const std::pair<juce::uint32, const char*> cases[] = {
        {0, "Active"},
        {0x80000, "Over Temperature Warning"},
        {0x8000 | 0x40000, "Over Current Fault"},
        {0x80000 | 0x100000, "Amp Shutdown"},
        {0x4000 | 0x100000, "Output DC Voltage Fault"},
        {0x1, "Active"},
    };
    for (const auto& [flags, text] : cases)
        EXPECT_EQ(S::ZampStatusText(flags), text) << std::hex << flags;
}

TEST_F(ModelTabs, AnOfflineAmplifierShowsOffAndIgnoresItsControls)
{
    // The peer has a value ready, so an offline tab that read it anyway would show up in the
    // request log.
    setValues({{"/CPU/PIRRA-AMP/InStatus", "1"}});
    makeBox("PIRRA-AMP", false);
    auto& screen = modelScreen<ZDeviceSetupPirraAmpScreen>("PIRRA-AMP");
    openTab(box.get(), "Amp Config");
    EXPECT_FALSE(screen.muteButtons[0].isEnabled());
    EXPECT_FALSE(screen.modifyButton.isEnabled());
    const juce::Image image = snapshot(screen);
    ztest::ZexpectPixel(image, {173, screen.statusTop + 55}, juce::Colours::lightgrey, 30, "offline amp status");
    // The volume snaps back to the stored value.
    screen.volumeSlider.setValue(40.0, juce::sendNotificationSync);
    // The synchronous notification runs the slider's listeners before setValue returns, so the
    // reset can be checked without pumping messages. The stored volume is 0 because nothing was
    // read from the device.
    EXPECT_EQ((int) screen.volumeSlider.getValue(), 0);
    settle();
    // Covers the whole test: neither opening the tab, nor polling, nor moving the slider may have
    // reached the device.
    EXPECT_TRUE(peer->requests().isEmpty());
}
