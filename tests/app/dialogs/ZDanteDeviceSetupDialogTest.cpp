#include "ZDialogTestSupport.h"
#include "ZDanteTableDevices.h"
#include "ZLogCapture.h"
#include "ZProjectDialogsTestSupport.h"
#include "ZScriptedPrompter.h"
#include "gui/dante/ZDanteNetwork.h"

#include "app/dante/ZDanteDeviceSetupDialog.h"
#include "core/ZUtility.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cstring>

using namespace zdialogs;

namespace
{
// The tabs whose screen is attached to the object.
juce::Array<int> attachedTabs(const ZDanteDeviceSetupDialog& dialog, const ZDanteConnectionDetailDevice* detail)
{
    juce::Array<int> found;
    for (int i = 0; i < 4; ++i)
        if (dialog.ZgetScreen(i)->ZgetAttachedDetail() == detail && detail != nullptr)
            found.add(i);
    return found;
}
} // namespace

TEST(ZDanteDeviceSetupDialog, OpeningsReplaceTheDetailObjectAndDoneDetachesTheShownScreen)
{
    // The same instance serves the tests in this file, so the tab chosen and the object attached
    // carry over unless a test undoes them.
    ZDanteDeviceSetupDialog& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
    // Before any opening a tab change attaches nothing.
    dialog.setCurrentTabIndex(2);
    EXPECT_EQ(ZDanteDeviceSetupDialog::C_configScreen->ZgetAttachedDetail(), nullptr);
    dialog.setCurrentTabIndex(0);

    // Declared before the borrowed detail object further down, so both devices outlive it when the
    // locals are destroyed in reverse order.
    ZPhysicalDevice first(nullptr), second(nullptr);
    dialog.ZsetupPhysicalDevice(&first);
    ZDanteConnectionDetailDevice* own = dialog.ZgetActiveDetail();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->ZgetPhysicalDevice(), &first);
    // Tab 0 is the shown one, so its page alone is attached, and it accounts for the one listener
    // counted next.
    EXPECT_EQ(attachedTabs(dialog, own), juce::Array<int>({0}));
    EXPECT_EQ(own->ZgetNumDetailListeners(), 1);
    // Activated twice on one object: registered once.
    ZDanteDeviceSetupDialog::C_generalScreen->ZactivateScreen(own, true);
    EXPECT_EQ(own->ZgetNumDetailListeners(), 1);

    // A second opening (the first window closed without "Done"): the old object goes and the
    // shown screen follows the new one.
    dialog.ZsetupPhysicalDevice(&second);
    // From here the pointer in own is stale. The new object is told apart by its device and not by
    // its address, because a new allocation may land where the old one was.
    ZDanteConnectionDetailDevice* next = dialog.ZgetActiveDetail();
    EXPECT_EQ(next->ZgetPhysicalDevice(), &second);
    EXPECT_EQ(attachedTabs(dialog, next), juce::Array<int>({0}));

    // From the Dante view: the borrowed object replaces the own one.
    ZDanteConnectionDetailDevice borrowed(&first);
    dialog.ZsetupConnectionDetailDevice(&borrowed);
    EXPECT_EQ(dialog.ZgetActiveDetail(), &borrowed);
    // The channel page registers as a connection listener and the others as detail listeners.
    // Moving from tab 0 to tab 3 therefore takes the detail count to 0 and the connection count to
    // 1.
    dialog.setCurrentTabIndex(3);
    EXPECT_EQ(attachedTabs(dialog, &borrowed), juce::Array<int>({3}));
    EXPECT_EQ(borrowed.ZgetNumConnectionListeners(), 1);
    EXPECT_EQ(borrowed.ZgetNumDetailListeners(), 0);

    // "Done" on the channel tab detaches the channel screen.
    ResultRecorder recorder;
    show(dialog, 0);
    click(dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_TRUE(attachedTabs(dialog, &borrowed).isEmpty());
    EXPECT_EQ(borrowed.ZgetNumConnectionListeners(), 0);
    // Done drops the borrowed object without deleting it: it is a local of this test and is still
    // asked for its listener count above.
    EXPECT_EQ(dialog.ZgetActiveDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetActiveIndex(), -1);
    // Closing by Done reports no result to the recorder, unlike the start-up dialogs, which report
    // a pair.
    EXPECT_TRUE(recorder.results.empty());
}

TEST(ZDanteDeviceSetupDialog, ABorrowedObjectThatGoesIsForgotten)
{
    ZDanteDeviceSetupDialog& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
    // The tab is chosen before the object is handed over, to show that setup attaches whichever
    // page is current and not just the first.
    dialog.setCurrentTabIndex(1);
    auto device = std::make_unique<ZPhysicalDevice>(nullptr);
    auto borrowed = std::make_unique<ZDanteConnectionDetailDevice>(device.get());
    dialog.ZsetupConnectionDetailDevice(borrowed.get());
    EXPECT_EQ(attachedTabs(dialog, borrowed.get()), juce::Array<int>({1}));

    // The physical device goes first: the object forgets it.
    device.reset();
    EXPECT_EQ(borrowed->ZgetPhysicalDevice(), nullptr);
    // Destroying the detail object has to clear both the page's pointer and the dialog's. If the
    // dialog kept its own, the tab change below would attach a page to freed memory.
    borrowed.reset();
    EXPECT_EQ(ZDanteDeviceSetupDialog::C_networkScreen->ZgetAttachedDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetActiveDetail(), nullptr);
    dialog.setCurrentTabIndex(2);
    EXPECT_EQ(ZDanteDeviceSetupDialog::C_configScreen->ZgetAttachedDetail(), nullptr);
    dialog.setCurrentTabIndex(0);
}

// ---- the four pages against Dante devices on the loopback stand-in ----

namespace
{
namespace cm = ztest::conmon;
using Kind = ZDanteWireMessage::Kind;
using Bytes = std::vector<uint8_t>;
using zproject::clickOn;
using zproject::typeInto;

// The dialog in a real window on a device of the stand-in's network; "Done" at the end.
struct DanteSetupPages : ::testing::Test
{
    DanteSetupPages() { dialog.setCurrentTabIndex(0); }
    ~DanteSetupPages() override
    {
        // A failed ASSERT leaves the test body early with the window still open. Closing it here
        // detaches the page before the network and its devices go, and keeps the next test from
        // starting with an open dialog.
        if (windowOf(dialog) != nullptr)
        {
            click(dialog.doneButton);
            EXPECT_TRUE(closed(dialog));
        }
        dialog.setCurrentTabIndex(0);
    }

    // Opens the dialog on the device and shows the page by a click on its tab.
    void open(ztest::NetworkDante& d, int tab)
    {
        dialog.ZsetupPhysicalDevice(d.device);
        ASSERT_NE(show(dialog, 0), nullptr);
        // The constructor has already selected tab 0, so only the other pages need a click.
        if (tab != 0)
        {
            ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(c_tabLabelIDs[tab])));
        }
        // The click is handled through the message loop, so the loop is run until the page shows,
        // for at most 3 seconds.
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog.ZgetScreen(tab)->isShowing(); }, 3000));
        ASSERT_EQ(dialog.ZgetActiveIndex(), tab);
    }

    // The device's addressing on its one interface (its MAC kept, so it stays the same device).
    void address(const ztest::NetworkDante& d, const uint8_t ip[4], bool dhcp)
    {
        cm::Interface primary;
        primary.flags = dhcp ? 1 : 3;
        // The last two bytes carry the device's id, high byte first: id 0x0102 ends in 01, 02.
        // Another MAC would make this a different device to the application.
        primary.mac = {0x00, 0x1d, 0xc1, 0x0b, (uint8_t) (d.id >> 8), (uint8_t) d.id};
        std::memcpy(primary.ip, ip, 4);
        const uint8_t mask[4] = {255, 255, 255, 0}, gateway[4] = {ip[0], ip[1], ip[2], 1};
        std::memcpy(primary.mask, mask, 4);
        std::memcpy(primary.gateway, gateway, 4);
        network.standIn.sendMonitoring(d.name, cm::interfaceStatus({primary}));
    }

    // Control messages to the device with that body.
    int controls(const std::string& name, const Bytes& body) const
    {
        int n = 0;
        for (const auto& m : network.standIn.requests())
            n += m.kind == Kind::control && m.name == name && m.body == body ? 1 : 0;
        return n;
    }
    // Control messages whose body starts with the two type bytes.
    int controlsOfType(const std::string& name, uint8_t hi, uint8_t lo) const
    {
        int n = 0;
        for (const auto& m : network.standIn.requests())
            n += m.kind == Kind::control && m.name == name && m.body.size() > 2 && m.body[0] == hi && m.body[1] == lo
                     ? 1
                     : 0;
        return n;
    }
    // Waits for at least count messages in total, not for new ones. To wait for a repeat, pass the
    // earlier count plus one, or the old message satisfies it at once.
    bool arrives(const std::string& name, const Bytes& body, int count = 1)
    {
        return ztest::ZpumpUntil([&] { return controls(name, body) >= count; }, 3000);
    }

    // Indexed by tab, these are the label texts that the tests click on, so the order has to
    // follow the order of the tabs.
    static constexpr int c_tabLabelIDs[4] = {186, 187, 354, 190};
    ztest::DanteNetwork network;
    ZDanteDeviceSetupDialog& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
    ztest::ZUser user;
};

// Counts the lighter pixels in a strip 5 wide starting at x. A pixel counts when its red is more
// than 5 above the background's: with a background red of 40, 46 counts and 45 doesn't, which
// keeps slight shading from passing as a frame line.
int zframePixels(const juce::Image& image, int x, int top, int bottom)
{
    const int floor = ZGUIConstant::C_dialogScreenBackgroundColour.getRed() + 5;
    return ztest::ZcountPixels(image, {x, top, 5, bottom - top},
                               [&](juce::Colour c) { return c.getRed() > floor; });
}
} // namespace

TEST_F(DanteSetupPages, GeneralPageShowsTheDeviceRenamesByKeysIdentifiesAndResets)
{
    auto& d = network.join("GenAmp", 2, 2);
    const uint8_t sw[4] = {4, 2, 0, 1}, fw[4] = {3, 1, 0, 7};
    network.standIn.sendMonitoring("GenAmp", cm::versionsStatus(sw, 11, fw, 12, 2, "Brooklyn"));
    // The model name shows that the version status has been taken in. Opening before that could
    // show the page without the model or the soft reset button.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return d.device->ZgetNetworkAudio()->ZgetDanteDeviceModelName() == "Brooklyn"; }));
    open(d, 0);
    ZDanteDeviceSetupGeneralScreen& screen = *ZDanteDeviceSetupDialog::C_generalScreen;
    EXPECT_EQ(screen.nameEditor.getText(), "GenAmp");
    EXPECT_FALSE(screen.nameEditor.isEnabled());
    EXPECT_TRUE(screen.modifyButton.isVisible());
    EXPECT_TRUE(screen.softResetButton.isVisible()) << "the module resets itself (capability 2)";
    EXPECT_EQ(screen.getHeight(), 380);

    // The look: background, the three group frames, the identity drawn.
    const juce::Image image = ztest::ZTestWindow::Zsnapshot(screen);
    ztest::ZexpectPixel(image, {20, 200}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "general background");
    EXPECT_GT(zframePixels(image, 48, 10, 380), 3) << "the group frames";
    // Looks for dark pixels where the model is drawn, as the text is painted by the screen and
    // isn't a component that could be asked for its content.
    EXPECT_GT(ztest::ZcountPixels(image, {195, screen.identityTop + 95, 100, 20},
                                  [](juce::Colour c) { return c.getBrightness() < 0.4f; }),
              10)
        << "the Dante model drawn";

    // One character more than the field takes. The question expected below quotes 32 of them,
    // which shows that the field cuts the text before it is checked.
    const juce::String tooLong = juce::String::repeatedString("a", 33);
    struct Case
    {
        const char* name;
        juce::String typed;
        ZPromptKind kind;
        int button;
        juce::String text;
    };
    // In the name check the refused characters follow the message in the order they were typed, so
    // "a_b.c" ends in "_.". Button 0 accepts a box and 1 declines a question. The 32-character
    // name is asked about with text 36, the changed case with text 100.
    const Case cases[] = {
        {"empty", "", ZPromptKind::warning, 0, "Dante " + ZLiteral::ZgetLiteral(490)},
        {"the same name", "GenAmp", ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(101)},
        {"a space", "Gen Amp", ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(102) + " "},
        {"underscore and full stop", "a_b.c", ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(102) + "_."},
        // The field takes 32 characters: the 33rd typed is not there to be offered.
        {"33 typed", tooLong, ZPromptKind::yesNo, 1, "\"" + tooLong.dropLastCharacters(1) + "\"" + ZLiteral::ZgetLiteral(36)},
        {"case only, declined", "genamp", ZPromptKind::yesNo, 1, "\"GenAmp\"" + ZLiteral::ZgetLiteral(100) + "\"genamp\""},
    };
    for (const auto& c : cases)
    {
        clickOn(user, screen.modifyButton);
        ASSERT_TRUE(screen.editing) << c.name;
        EXPECT_TRUE(screen.cancelButton.isVisible()) << c.name;
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(c.kind, c.button, c.text);
            // The last argument commits the text from the keyboard. Without it the text stays in
            // the field, as in the Escape and Apply steps further down.
            typeInto(user, screen.nameEditor, c.typed, true);
        }
        EXPECT_FALSE(screen.editing) << c.name;
        // Refused or declined, each case ends the edit and brings the device's name back, so the
        // next one starts from the same state.
        EXPECT_EQ(screen.nameEditor.getText(), "GenAmp") << c.name;
        EXPECT_FALSE(screen.nameEditor.isEnabled()) << c.name;
    }
    // Escape leaves the edit.
    clickOn(user, screen.modifyButton);
    typeInto(user, screen.nameEditor, "Other");
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !screen.editing; }, 2000));
    EXPECT_EQ(screen.nameEditor.getText(), "GenAmp");
    // Covers all the cases above and the Escape: none of them may have reached the device.
    EXPECT_EQ(network.requests("rename"), 0);

    // Identify and soft reset reach the device.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(222));
        clickOn(user, screen.identifyButton);
    }
    EXPECT_TRUE(arrives("GenAmp", Bytes{0x00, 0x01, 0x00, 0x63}));
    {
        ztest::ZScriptedPrompter prompter;
        // The first click is declined and the second confirmed, and only the confirmed one brings
        // the information box. The order lets the count below show that the first sent nothing.
        prompter.Zexpect(ZPromptKind::yesNo, 1, ZLiteral::ZgetLiteral(104) + "\"GenAmp\"");
        clickOn(user, screen.softResetButton);
        prompter.Zexpect(ZPromptKind::yesNo, 0);
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(105));
        clickOn(user, screen.softResetButton);
    }
    EXPECT_TRUE(arrives("GenAmp", Bytes{0x00, 0x91, 0x00}));
    // Gives a second reset message time to arrive. Counting straight away could find one merely
    // because the other was still on its way.
    ztest::ZpumpFor(50);
    EXPECT_EQ(controls("GenAmp", Bytes{0x00, 0x91, 0x00}), 1) << "the declined reset sent nothing";

    // A confirmed rename by the Apply button goes to the device (which then comes back under its name).
    clickOn(user, screen.modifyButton);
    typeInto(user, screen.nameEditor, "GenAmp-2");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0, "\"GenAmp\"" + ZLiteral::ZgetLiteral(100) + "\"GenAmp-2\"");
        // While an edit is on, the modify button applies it, so the same button both starts the
        // edit and confirms it.
        clickOn(user, screen.modifyButton);
    }
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.requests("rename") == 1; }));
    EXPECT_EQ(network.standIn.routing.last("rename").a, "GenAmp-2");
    EXPECT_FALSE(screen.editing);
    network.standIn.rename("GenAmp-2", "GenAmp");
    ztest::ZpumpFor(100);
}

TEST(ZDanteDeviceSetupGeneralScreen, WithoutFullControlNoRenameNorResetAndWithoutAnObjectNothing)
{
    ztest::DanteTableDevices devices;
    ZDanteConnectionDetailDevice* detail = devices.add({"Card", 2, 2, {}, {}, {}});
    ASSERT_NE(detail, nullptr);
    struct Case
    {
        bool fullControl;
        juce::uint32 capability;
        bool modify, reset;
    };
    // Renaming depends on full control alone, the soft reset on full control and capability 2
    // together. So capability 2 without control shows neither button, and control with capability
    // 0 shows just the rename.
    const Case cases[] = {{false, 2, false, false}, {true, 0, true, false}, {true, 2, true, true}};
    ZDanteDeviceSetupGeneralScreen screen;
    for (const auto& c : cases)
    {
        auto* proxy = detail->ZgetPhysicalDevice()->ZgetNetworkAudio()->ZgetDanteProxy();
        // The capability is written straight into the identity object, as no network reports it
        // here. The page reads it when it is activated, so this has to come before the call below.
        static_cast<ZDanteDeviceID*>(proxy->ZgetDeviceIdentity())->danteDeviceCapability = c.capability;
        screen.ZactivateScreen(detail, c.fullControl);
        EXPECT_EQ(screen.modifyButton.isVisible(), c.modify) << c.fullControl << c.capability;
        EXPECT_EQ(screen.softResetButton.isVisible(), c.reset) << c.fullControl << c.capability;
        EXPECT_EQ(screen.nameEditor.getText(), "Card");
    }
    // Activating with null detaches the page from the card: it shrinks to a height of 10, and the
    // listener count at the end is 0.
    screen.ZactivateScreen(nullptr, true);
    EXPECT_EQ(screen.getHeight(), 10);
    screen.buttonClicked(&screen.identifyButton); // no box: nothing is attached
    EXPECT_EQ(detail->ZgetNumDetailListeners(), 0);
}

TEST_F(DanteSetupPages, NetworkPageShowsTheAddressingAndApplySendsWhatChanged)
{
    auto& d = network.join("NetAmp", 2, 2);
    const uint8_t ip[4] = {192, 168, 5, 20};
    address(d, ip, false);
    // The address has to arrive before the page opens, because the checks below read the fields
    // without waiting.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return ZUtility::ZconvertIpAddressToString(d.device->ZgetNetworkAudio()->ZgetDanteDeviceIp(0)) == "192.168.5.20"; }));
    open(d, 1);
    ZDanteDeviceSetupNetworkScreen& screen = *ZDanteDeviceSetupDialog::C_networkScreen;
    auto& row = screen.interfaces[0];
    EXPECT_EQ(screen.interfaceCount, 1);
    EXPECT_EQ(row.ipEditor.getText(), "192.168.5.20");
    EXPECT_EQ(row.maskEditor.getText(), "255.255.255.0");
    EXPECT_EQ(row.gatewayEditor.getText(), "192.168.5.1");
    EXPECT_FALSE(row.dhcpToggle.getToggleState());
    EXPECT_FALSE(screen.interfaces[1].ipEditor.isVisible()) << "one interface: the second column stays empty";
    EXPECT_EQ(screen.getHeight(), 340);

    const juce::Image image = ztest::ZTestWindow::Zsnapshot(screen);
    ztest::ZexpectPixel(image, {20, 200}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "network background");
    EXPECT_GT(zframePixels(image, 48, 10, 340), 3) << "the group frames";

    const Bytes staticBody{0x00, 0x13, 0x00, 0x00, 0x02, 192, 168, 5, 77, 255, 255, 255, 0, 0, 0, 0, 0, 192, 168, 5, 1};
    const Bytes dynamicBody{0x00, 0x13, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case
    {
        const char* name;
        const char* ip;
        const char* gateway;
        bool clickDhcp;
        int confirm;         // 0 Ok, 1 Cancel
        ZPromptKind after;   // the box after the confirmation
        juce::String text;   // none: no box
        bool stillEditing;
        Bytes sent;          // the interface request, none when empty
        // The field's text just after the boxes are answered and before any Cancel, which is why
        // it can be the typed address as well as the device's.
        const char* ipShown;
    };
    const Case cases[] = {
        {"a new address", "192.168.5.77", "192.168.5.1", false, 0, ZPromptKind::info, ZLiteral::ZgetLiteral(231), false,
         staticBody, "192.168.5.77"},
        {"unchanged", "192.168.5.20", "192.168.5.1", false, 0, ZPromptKind::info, {}, false, {}, "192.168.5.20"},
        {"confirmation cancelled", "192.168.5.77", "192.168.5.1", false, 1, ZPromptKind::info, {}, false, {},
         "192.168.5.77"},
        {"gateway off the segment", "192.168.5.77", "192.168.6.1", false, 0, ZPromptKind::warning,
         ZLiteral::ZgetLiteral(352), true, {}, "192.168.5.77"},
        {"three numbers", "192.168.5", "192.168.5.1", false, 0, ZPromptKind::warning, ZLiteral::ZgetLiteral(53), false,
         {}, "192.168.5.20"},
        {"DHCP", "192.168.5.20", "192.168.5.1", true, 0, ZPromptKind::info, ZLiteral::ZgetLiteral(231), false,
         dynamicBody, "192.168.5.20"},
    };
    for (const auto& c : cases)
    {
        const int staticBefore = controls("NetAmp", staticBody), dynamicBefore = controls("NetAmp", dynamicBody);
        const int interfaceBefore = controlsOfType("NetAmp", 0x00, 0x13);
        clickOn(user, screen.changeButton);
        ASSERT_TRUE(screen.editing) << c.name;
        typeInto(user, row.ipEditor, c.ip);
        typeInto(user, row.gatewayEditor, c.gateway);
        if (c.clickDhcp)
        {
            clickOn(user, row.dhcpToggle);
            // Choosing DHCP locks the address field at once, before Apply. The address and gateway
            // therefore have to be typed before the toggle is clicked.
            EXPECT_FALSE(row.ipEditor.isEnabled()) << c.name;
        }
        {
            ztest::ZScriptedPrompter prompter;
            // The confirmation comes first in every case, even when nothing was changed or the
            // address is wrong. The address is judged only after Ok, so Cancel brings no second
            // box.
            prompter.Zexpect(ZPromptKind::okCancel, c.confirm, ZLiteral::ZgetLiteral(108) + "NetAmp");
            if (c.text.isNotEmpty())
                prompter.Zexpect(c.after, 0, c.text);
            clickOn(user, screen.applyButton);
        }
        EXPECT_EQ(screen.editing, c.stillEditing) << c.name;
        EXPECT_EQ(row.ipEditor.getText(), c.ipShown) << c.name;
        if (!c.sent.empty())
        {
            EXPECT_TRUE(arrives("NetAmp", c.sent, (c.sent == staticBody ? staticBefore : dynamicBefore) + 1)) << c.name;
        }
        ztest::ZpumpFor(50);
        // Counted by type and after a pause, so an extra interface request fails the case whatever
        // its body holds.
        EXPECT_EQ(controlsOfType("NetAmp", 0x00, 0x13), interfaceBefore + (c.sent.empty() ? 0 : 1)) << c.name;
        // Only the gateway case gets here with the edit open. It has to be left, or the next click
        // on the change button wouldn't start a new edit.
        if (screen.editing)
        {
            clickOn(user, screen.cancelButton);
            EXPECT_EQ(row.ipEditor.getText(), "192.168.5.20") << c.name << ": Cancel shows the device's values again";
        }
        EXPECT_FALSE(screen.editing) << c.name;
        // Reports the static address again after the DHCP case, so the device and the page are
        // back where the test began.
        if (c.clickDhcp)
            address(d, ip, false);
    }
    clickOn(user, screen.resetErrorButton);
    EXPECT_TRUE(arrives("NetAmp", Bytes{0x00, 0x40, 0x01}));
}

TEST(ZDanteDeviceSetupNetworkScreen, ADeviceWithoutInterfacesOffersNoChangeAndApplySendsNothing)
{
    ztest::DanteTableDevices devices;
    ZDanteConnectionDetailDevice* detail = devices.add({"Bare", 0, 0, {}, {}, {}});
    ZDanteDeviceSetupNetworkScreen screen;
    screen.ZactivateScreen(detail, true);
    EXPECT_EQ(screen.interfaceCount, 0);
    EXPECT_TRUE(screen.changeButton.isVisible());
    EXPECT_FALSE(screen.changeButton.isEnabled());
    // Calls the handler directly, since a disabled button takes no click. The handler has to
    // refuse by itself and not rely on the button's state.
    screen.buttonClicked(&screen.changeButton);
    EXPECT_FALSE(screen.editing);
    // Even in an edit begun otherwise, Apply asks nothing and sends nothing.
    ztest::ZScriptedPrompter prompter;
    screen.editing = true;
    screen.buttonClicked(&screen.applyButton);
    EXPECT_FALSE(screen.editing);
    EXPECT_TRUE(prompter.seen.empty());
    // Detaches the page while the detail object still exists, so no listener pointer to the local
    // screen is left behind.
    screen.ZdeActivateScreen();
}

TEST_F(DanteSetupPages, ConfigPageShowsRatesEncodingsAndLatencyAndSendsTheChoices)
{
    auto& d = network.join("CfgAmp", 2, 2, 48000);
    // Reports 24 as the current encoding and three as available. The page shows 4864 as "RAW 32".
    network.standIn.sendMonitoring("CfgAmp", cm::encStatus(24, {16, 24, 4864}));
    // Both waits are needed: the encodings and the latency arrive separately, and the page is
    // checked right after it opens.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return d.device->ZgetNetworkAudio()->ZgetDanteDeviceAvailabeEnc().size() == 3; }));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return d.device->ZgetNetworkAudio()->ZgetDanteDeviceUnicastLatency() == 1000; }));
    open(d, 2);
    ZDanteDeviceSetupConfigScreen& screen = *ZDanteDeviceSetupDialog::C_configScreen;
    const auto items = [](juce::ComboBox& box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add(box.getItemText(i));
        return texts;
    };
    EXPECT_EQ(items(screen.rateBox), juce::StringArray({"44100", "48000", "96000"}));
    EXPECT_EQ(screen.rateBox.getText(), "48000");
    EXPECT_EQ(items(screen.encodingBox), juce::StringArray({"PCM16", "PCM24", "RAW 32"}));
    EXPECT_EQ(screen.encodingBox.getText(), "PCM24");
    // Latency 1000 with minimum 1000: the 1 msec choice, nothing below the minimum enabled.
    const bool selected[6] = {false, false, false, true, false, false};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(screen.latencyToggles[i].getToggleState(), selected[i]) << i;
        EXPECT_EQ(screen.latencyToggles[i].isEnabled(), i >= 3) << i;
    }
    EXPECT_EQ(screen.getHeight(), 380);

    const juce::Image image = ztest::ZTestWindow::Zsnapshot(screen);
    ztest::ZexpectPixel(image, {20, 200}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "config background");
    EXPECT_GT(zframePixels(image, 48, 10, 380), 3) << "the group frames";
    // Samples one pixel inside the square. Strong red and green with little blue is yellow, and
    // the loose limits leave room for a slightly different shade.
    const juce::Colour square = image.getPixelAt(202, screen.clockTop + 30);
    EXPECT_TRUE(square.getRed() > 200 && square.getGreen() > 200 && square.getBlue() < 80) << "the yellow clock square";

    // Each choice by mouse reaches the device.
    ASSERT_TRUE(chooseInList(user, screen.rateBox, "96000"));
    // The rate goes out as four bytes, highest first: 96000 is 0x00017700, hence 00 01 77 00. The
    // encoding below ends in 0x10, which is 16.
    EXPECT_TRUE(arrives("CfgAmp", Bytes{0x00, 0x81, 0x00, 0x01, 0x77, 0x00}));
    ASSERT_TRUE(chooseInList(user, screen.encodingBox, "PCM16"));
    EXPECT_TRUE(arrives("CfgAmp", Bytes{0x00, 0x83, 0x00, 0x10}));
    clickOn(user, screen.preferredMasterToggle);
    EXPECT_TRUE(arrives("CfgAmp", Bytes{0x00, 0x21, 0x01, 0x01, 0x00}));
    clickOn(user, screen.latencyToggles[4]);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.requests("performance") == 1; }));
    EXPECT_EQ(network.standIn.routing.last("performance").a, "2000");
    EXPECT_EQ(network.standIn.routing.last("performance").b, "16");
    // Clicking the selected latency sends it again, so the choice isn't compared with the current
    // one before sending.
    clickOn(user, screen.latencyToggles[4]);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return network.requests("performance") == 2; })) << "the same choice again";

    // A latency the device reports moves the choice and sends nothing.
    network.standIn.routing.change("CfgAmp",
                                   [](ztest::DanteStandInRouting::Device& r)
                                   {
                                       r.txLatencyUs = 250;
                                       r.rxLatencyUs = 250;
                                   });
    network.standIn.routing.reportState("CfgAmp", DR_DEVICE_STATE_QUERYING);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.latencyToggles[1].getToggleState(); }));
    // With 250 reported, the choice of 250 opens up, which the earlier minimum of 1000 had
    // refused, while 150 stays refused.
    EXPECT_FALSE(screen.latencyToggles[0].isEnabled());
    EXPECT_TRUE(screen.latencyToggles[1].isEnabled());
    ztest::ZpumpFor(50);
    // Still the two requests from the clicks. If moving the toggle to match the device counted as
    // a choice, the page would send the device its own value back.
    EXPECT_EQ(network.requests("performance"), 2);
}

TEST(ZDanteDeviceSetupConfigScreen, NoRatesOrEncodingsShowOneItemThatSendsNothing)
{
    ztest::DanteTableDevices devices;
    ZDanteConnectionDetailDevice* detail = devices.add({"Plain", 2, 2, {}, {}, {}});
    ZDanteDeviceSetupConfigScreen screen;
    screen.ZactivateScreen(detail, true);
    EXPECT_EQ(screen.rateBox.getNumItems(), 1);
    EXPECT_EQ(screen.rateBox.getText(), ZLiteral::ZgetLiteral(106));
    EXPECT_EQ(screen.encodingBox.getText(), ZLiteral::ZgetLiteral(107));
    // No minimum reported: 200 counts, so 150 usec is refused.
    EXPECT_FALSE(screen.latencyToggles[0].isEnabled());
    EXPECT_TRUE(screen.latencyToggles[1].isEnabled());
    EXPECT_TRUE(screen.latencyToggles[0].getToggleState()) << "latency 0 reads as the shortest";
    // JUCE notifies only when the selection changes, and this item may already be selected. The
    // handler is therefore also called directly below, so the check that skips the fallback item
    // does run.
    screen.rateBox.setSelectedId(ZDanteDeviceSetupConfigScreen::C_fallbackItemID, juce::sendNotificationSync);
    screen.comboBoxChanged(&screen.rateBox); // the fallback item is no rate
    screen.ZdeActivateScreen();
    EXPECT_EQ(detail->ZgetNumDetailListeners(), 0);
}

TEST_F(DanteSetupPages, ChannelPageShowsTheChannelsAndSendsNamesLabelsAndMutes)
{
    auto& d = network.join("ChAmp", 2, 8);
    open(d, 3);
    ZDanteDeviceSetupChannelScreen& screen = *ZDanteDeviceSetupDialog::C_channelScreen;
    EXPECT_EQ(screen.receiveShown, 2);
    EXPECT_EQ(screen.transmitShown, 8);
    // The row count is the larger of the two channel counts, here 8 transmit against 2 receive: 23
    // * 8 + 115 = 299.
    EXPECT_EQ(screen.getHeight(), 23 * 8 + 115);
    // Each row has both a receive and a transmit box, so the third receive box exists although the
    // device has two receive channels. It is hidden, not absent.
    EXPECT_FALSE(screen.receiveBoxes[2]->ZgetEditor().isVisible());
    EXPECT_TRUE(screen.muteButtons[7]->isVisible());
    EXPECT_EQ(screen.muteButtons.size(), 8) << "rows are made up to the channels shown";
    EXPECT_TRUE(screen.muteAllButton.isVisible());
    EXPECT_EQ(screen.receiveBoxes[1]->ZgetEditor().getText(), "ChAmp-rx1");
    EXPECT_EQ(screen.transmitNameLabels[7]->getText(), "ChAmp-tx7");
    EXPECT_EQ(screen.muteButtons[0]->getButtonText(), ZLabelText::ZgetLabelText(288));

    const juce::Image image = ztest::ZTestWindow::Zsnapshot(screen);
    ztest::ZexpectPixel(image, {5, 200}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "channel background");
    EXPECT_GT(zframePixels(image, 8, 10, screen.getHeight()), 3) << "the receive frame";

    // Names and labels typed in the rows: 1 to 32 characters go to the device, others are refused.
    struct Case
    {
        const char* name;
        bool receive;
        int row;
        juce::String typed;
        const char* operation; // nullptr: refused
        juce::String warning;
        const char* shownAfter;
    };
    // Receive channels are renamed with "rxname", while transmit channels get a label with
    // "addlabel". Rows count from 0 but the warnings from 1, so row 1 is "Input 2". Unlike the
    // device name field, these boxes take a 33rd character and refuse the text afterwards.
    const Case cases[] = {
        {"receive name", true, 0, "Vox", "rxname", {}, "Vox"},
        {"transmit label", false, 1, "Lead", "addlabel", {}, "Lead"},
        {"empty receive name", true, 1, "", nullptr, "Input 2 " + ZLiteral::ZgetLiteral(490), "ChAmp-rx1"},
        {"33 characters", false, 2, juce::String::repeatedString("x", 33), nullptr,
         "Output 3 " + ZLiteral::ZgetLiteral(491), ""},
        {"32 characters", true, 1, juce::String::repeatedString("y", 32), "rxname", {},
         "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"},
    };
    for (const auto& c : cases)
    {
        // A refused case has no operation to count, so the null pointer must not reach the request
        // counter.
        const int before = c.operation != nullptr ? network.requests(c.operation) : 0;
        // Adds up both operations, so a refused text is noticed even if it went out as the wrong
        // kind of request.
        const int refusedBefore = network.requests("rxname") + network.requests("addlabel");
        ZStringInputTextBox& box = *(c.receive ? screen.receiveBoxes : screen.transmitBoxes)[c.row];
        {
            ztest::ZScriptedPrompter prompter;
            if (c.warning.isNotEmpty())
                prompter.Zexpect(ZPromptKind::warning, 0, c.warning);
            typeInto(user, box.ZgetEditor(), c.typed, true);
        }
        if (c.operation != nullptr)
        {
            ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.requests(c.operation) == before + 1; })) << c.name;
            const auto sent = network.standIn.routing.last(c.operation);
            // The request carries the row as its channel index, counted from 0.
            EXPECT_EQ(sent.a, std::to_string(c.row)) << c.name;
            EXPECT_EQ(sent.b, c.typed.toStdString()) << c.name;
            // The device reports the new text back.
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return box.ZgetEditor().getText() == c.shownAfter; })) << c.name;
        }
        else
        {
            ztest::ZpumpFor(50);
            EXPECT_EQ(network.requests("rxname") + network.requests("addlabel"), refusedBefore) << c.name;
            EXPECT_EQ(box.ZgetEditor().getText(), c.shownAfter) << c.name;
        }
    }

    // Mutes: one channel, its state reported back, then pressed again; then all.
    clickOn(user, *screen.muteButtons[2]);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.requests("txmute") == 1; }));
    EXPECT_EQ(network.standIn.routing.last("txmute").a, "2");
    EXPECT_EQ(network.standIn.routing.last("txmute").b, "1");
    // The next click sends the opposite of the state shown. Without waiting for the report, it
    // could send "1" a second time instead of "0".
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.muteButtons[2]->getButtonText() == ZLabelText::ZgetLabelText(289); }));
    clickOn(user, *screen.muteButtons[2]);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.requests("txmute") == 2; }));
    EXPECT_EQ(network.standIn.routing.last("txmute").b, "0");
    clickOn(user, screen.muteAllButton);
    // Mute all sends one request for each of the 8 transmit channels, including the one just
    // unmuted. With the two single clicks that makes 10.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.requests("txmute") == 2 + 8; }));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return screen.muteButtons[7]->getButtonText() == ZLabelText::ZgetLabelText(289); }));
}

TEST(ZDanteDeviceSetupChannelScreen, ListsOfAnyLengthAndEventsBeyondTheRows)
{
    ztest::DanteTableDevices devices;
    // 128 is the largest number of rows the page shows, so this device fills the receive side
    // completely and has nothing on the transmit side.
    ZDanteConnectionDetailDevice* detail = devices.add({"Rows", 128, 0, {}, {}, {}});
    ZDanteDeviceSetupChannelScreen screen;
    EXPECT_EQ(screen.receiveBoxes.size(), 0) << "no row before a device needs one";
    screen.ZactivateScreen(detail, true);
    EXPECT_EQ(screen.receiveShown, 128);
    EXPECT_FALSE(screen.muteAllButton.isVisible()) << "no transmit channels";
    EXPECT_TRUE(screen.unmuteAllButton.isVisible());
    screen.buttonClicked(&screen.unmuteAllButton); // nothing to unmute

    auto* proxy = detail->ZgetPhysicalDevice()->ZgetNetworkAudio()->ZgetDanteProxy();
    // Writes the name into the device's data without any event. The row shows it only after the
    // handler is called for channel 127, which reads it from there.
    proxy->receiveChannelNames[127] = "Last";
    {
        ztest::LogCapture log(ZLOG_ERROR);
        screen.ZdanteConnectionInputModifiedHandler(Z_DANTE_RECEIVE_NAME, detail, 127);
        // Rows run from 0 to 127, so 128 is the first index beyond them. It must be logged and
        // dropped, not used to reach into the row arrays.
        screen.ZdanteConnectionInputModifiedHandler(Z_DANTE_RECEIVE_NAME, detail, 128);
        juce::var text("x");
        screen.ZpropertyDataChangedHandler(3001, text);
        EXPECT_TRUE(log.contains("ZDanteDeviceSetupChannelScreen::ZdanteConnectionInputModifiedHandler: channel "
                                 "number too large:128"));
        EXPECT_TRUE(log.contains("ZDanteDeviceSetupChannelScreen::ZpropertyDataChangedHandler: Invalid Property ID:3001"));
    }
    EXPECT_EQ(screen.receiveBoxes[127]->ZgetEditor().getText(), "Last");

    // Lists shorter or longer than the counts, and counts beyond the rows.
    const juce::String names[3] = {"a", "b", "c"};
    const bool mutes[1] = {false};
    struct Case
    {
        int receive, transmit;
        size_t names, mutes;
        int receiveShown, transmitShown;
    };
    // The counts are limited to 0 to 128: 500 shows 128 rows and -4 shows none. The list lengths
    // vary on their own, so the first case has 2 transmit channels but one mute flag, and the last
    // has 128 channels without a single name.
    const Case cases[] = {{3, 2, 3, 1, 3, 2}, {500, -4, 1, 0, 128, 0}, {0, 200, 0, 1, 0, 128}};
    for (const auto& c : cases)
    {
        // Each list is a pointer with its own length. The lengths in the cases stay within the
        // arrays above, at most 3 names and 1 flag.
        const auto lists = ZDanteChannelLists::Zdecode(c.receive, c.transmit, {names, c.names}, {names, c.names},
                                                       {names, c.names}, {mutes, c.mutes});
        screen.ZshowLists(lists);
        EXPECT_EQ(screen.receiveShown, c.receiveShown);
        EXPECT_EQ(screen.transmitShown, c.transmitShown);
        // Goes through all the rows ever made, not just those in use: after a longer list, the
        // rows beyond the new count have to be hidden again.
        for (int r = 0; r < screen.receiveBoxes.size(); ++r)
            EXPECT_EQ(screen.receiveBoxes[r]->ZgetEditor().isVisible(), r < c.receiveShown) << r;
        // Row 1 is the one without a flag, so it takes at least two transmit channels. Its label
        // is "b" with three names and empty with none.
        if (c.transmitShown > 1)
        {
            EXPECT_EQ(screen.muteButtons[0]->getButtonText(), ZLabelText::ZgetLabelText(288));
            EXPECT_EQ(screen.muteButtons[1]->getButtonText(), ZLabelText::ZgetLabelText(289)) << "no flag reads muted";
            EXPECT_EQ(screen.transmitBoxes[1]->ZgetEditor().getText(), c.names > 1 ? "b" : "");
        }
    }
    screen.ZdeActivateScreen();
    EXPECT_FALSE(detail->ZhasConnectionListener(&screen));
}

TEST_F(DanteSetupPages, OnePageAttachedAtATimeAndADeviceThatGoesReachesNoPage)
{
    auto& d = network.join("TabAmp", 2, 2);
    open(d, 0);
    ZDanteConnectionDetailDevice* detail = dialog.ZgetActiveDetail();
    // Ends on tab 0, so the general page is the attached one for the listener counts below and for
    // the identify click later.
    for (int tab : {1, 2, 3, 0})
    {
        ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(c_tabLabelIDs[tab])));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog.ZgetActiveIndex() == tab; }, 3000));
        EXPECT_EQ(attachedTabs(dialog, detail), juce::Array<int>({tab}));
    }
    EXPECT_EQ(detail->ZgetNumDetailListeners(), 1);
    EXPECT_EQ(detail->ZgetNumConnectionListeners(), 0);

    // The device leaves the network and the registry: the page shows nothing of it and sends nothing.
    network.standIn.removeDevice("TabAmp");
    // The device has to be seen as offline before the next call, which removes offline devices
    // from the registry.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !d.device->ZisDeviceOnline(); }));
    ZPhysicalDeviceManager::ZgetInstance()->ZremoveOfflinePhysicalDevice(d.id);
    // The detail object outlives its device and stays attached to the page. It only drops its
    // device pointer, and the steps below rely on that state.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return detail->ZgetPhysicalDevice() == nullptr; }));
    d.device = nullptr;
    ZDanteDeviceSetupGeneralScreen& screen = *ZDanteDeviceSetupDialog::C_generalScreen;
    const int identifies = controls("TabAmp", Bytes{0x00, 0x01, 0x00, 0x63});
    {
        ztest::ZScriptedPrompter prompter;
        // The box still appears, because a detail object is attached; with none attached the
        // button does nothing at all. Only the message to the device is left out, which the count
        // at the end shows.
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(222));
        clickOn(user, screen.identifyButton);
    }
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(c_tabLabelIDs[1])));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog.ZgetActiveIndex() == 1; }, 3000));
    // A page opened after the device has gone reads no interfaces and offers no change, just as
    // for a device that has none.
    EXPECT_EQ(ZDanteDeviceSetupDialog::C_networkScreen->interfaceCount, 0);
    EXPECT_FALSE(ZDanteDeviceSetupDialog::C_networkScreen->changeButton.isEnabled());
    ztest::ZpumpFor(50);
    EXPECT_EQ(controls("TabAmp", Bytes{0x00, 0x01, 0x00, 0x63}), identifies);
}
