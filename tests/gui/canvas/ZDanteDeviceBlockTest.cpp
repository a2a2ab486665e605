// The Dante block: its mapping submenu by the kinds of mapping the device supports, candidates
// by channel counts with ticks and "[OFF]", map and unmap picked by keys, and the control-IP
// dialog road (valid; emptied or invalid: the old IP stays; used elsewhere: reopened with the old
// IP; closing it is Cancel; a block gone while it is open never hears of it).
#include "gui/canvas/ZDeviceBlockTestSupport.h"
#include "ZMessagePump.h"
#include "gui/generic/ZConsoleDeviceIPMappingDialog.h"
#include "gui/dante/ZDanteDeviceGUIComponent.h"
#include "gui/va232/ZVA232DeviceGUIComponent.h"
#include "ZLogCapture.h"
#include "ZProxyTestDoubles.h"
#include "ZScriptedPrompter.h"

#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/dante/ZDanteDevice.h"
#include "model/project/ZProjectContainer.h"
#include "core/ZUtility.h"
#include "texts/ZLiteral.h"

namespace
{
// A stand-alone Dante device in the registry while it lives.
struct RegisteredDante
{
    // The channels and the online state are set before the manager hears of the proxy, so it meets
    // a finished device. The manager gets the address of a member, so the object must stay where
    // it is.
    RegisteredDante(juce::uint64 id, const juce::String& name, int inputs, int outputs, bool online)
        : proxy(ztest::makeDanteIdentity(id, name))
    {
        proxy.ZscriptChannels(inputs, outputs, {}, {}, {});
        proxy.ZsetProxyOnlineStatus(online);
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&proxy);
    }
    // Runs before the proxy member is destroyed, so the manager is told while the address is still
    // valid.
    ~RegisteredDante() { ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&proxy); }
    ztest::DanteProxyDouble proxy;
};

// Gives the text that the menu shows between angle brackets after a candidate's name.
juce::String macOf(RegisteredDante& dante)
{
    return ZUtility::ZconvertMacAddressToString(dante.proxy.ZgetDeviceMacAddress());
}

struct DanteBlock : ztest::DeviceBlockWindow
{
    // Builds a project, puts one device into it and shows its block. A constructor cannot use
    // ASSERT, so a failed step returns early and leaves dante null, which the tests check first.
    // As a plain struct it can also be made several times in one test, with different kinds of
    // mapping.
    explicit DanteBlock(bool config = true, bool control = true)
    {
        definition.controlDriverType = 0;
        definition.controlProtocolID = 9999999;
        definition.configMapping = config;
        definition.controlMapping = control;
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        auto made = ztest::ZmakeDevice<ZDanteDevice>(700057, 200, 200, project.get());
        if (made == nullptr || project == nullptr)
            return;
        made->definition = &definition;
        made->ZsetNumOfDanteInputOutput(-1, 2, 2);
        // Taken before the move below; it stays valid because the project then owns the device.
        device = made.get();
        if (!project->ZaddChild(std::move(made)))
            return;
        dante = show<ZDanteDeviceGUIComponent>(*device, 400007);
    }
    // The block shows the device, so it has to go before the project that owns the device. Left to
    // C++, the order would be the reverse: the project, a member of this struct, would be
    // destroyed before the members of the base. The check on null covers a test that has already
    // removed the block.
    ~DanteBlock()
    {
        if (block != nullptr)
            host.canvas.removeChildComponent(block.get());
        block.reset();
        project.reset();
    }

    // Opens the IP item by keys and waits for the dialog.
    ZConsoleDeviceIPMappingDialog* openIPDialog(const char* steps)
    {
        if (!openMenu())
            return nullptr;
        // In the key strings d is Down, r is Right, which enters a submenu, and the line break is
        // Return. They go by position, so they depend on which submenus the flags produce.
        keys(steps);
        return waitForDialog();
    }
    // The dialog is a single shared instance, so a reopened one is the same object. Showing is not
    // enough: the address editor has to be on screen before it can be clicked. Gives null when the
    // wait runs out.
    static ZConsoleDeviceIPMappingDialog* waitForDialog()
    {
        auto* dialog = ZConsoleDeviceIPMappingDialog::ZgetInstance();
        return ztest::ZpumpUntil([dialog] { return dialog->isShowing() && dialog->ipEditor.isShowing(); }) ? dialog
                                                                                                           : nullptr;
    }
    // Types the IP into the dialog's editor and presses its button.
    void answer(ZConsoleDeviceIPMappingDialog& dialog, const juce::String& ip, juce::Button& button)
    {
        ztest::ZUser user;
        user.ZclickCentre(dialog.ipEditor);
        dialog.ipEditor.selectAll();
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::deleteKey));
        // Makes sure that the field is empty before typing, without sending a change notice. With
        // an empty ip nothing is typed and the field stays empty.
        dialog.ipEditor.setText({}, false);
        user.Ztype(ip);
        user.ZclickCentre(button);
        ztest::ZpumpUntil([&dialog] { return !dialog.isShowing(); });
        // Keeps the messages running after the dialog has closed, so that the block can act on the
        // result before the caller looks at the device.
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }

    // The device holds a pointer to this definition, so it is declared before the project and
    // destroyed after it.
    ZTolmarDeviceDefinition definition;
    std::unique_ptr<ZProjectContainer> project;
    ZDanteDevice* device = nullptr; // owned by the project
    ZDanteDeviceGUIComponent* dante = nullptr;
};
} // namespace

TEST(DanteBlock, SubmenusFollowTheKindsOfMappingTheDeviceSupports)
{
    struct Case
    {
        bool config, control;
        const char* menu;
    };
    // A leading ">" marks a submenu and a leading number is the item's ID. With neither kind of
    // mapping the whole "Map Physical Device" submenu disappears and the four general items
    // remain.
    const Case cases[] = {
        {true, true,
         "> Map Physical Device ...|> Dante Device Mapping|1000 No Device Available. (off)|> Universal Control IP "
         "setting|999 Setup IP Address ...|41 Copy|40 Delete|42 Move to Top|43 Move to Back"},
        {true, false,
         "> Map Physical Device ...|> Dante Device Mapping|1000 No Device Available. (off)|41 Copy|40 Delete|42 Move "
         "to Top|43 Move to Back"},
        {false, true,
         "> Map Physical Device ...|> Universal Control IP setting|999 Setup IP Address ...|41 Copy|40 Delete|42 "
         "Move to Top|43 Move to Back"},
        {false, false, "41 Copy|40 Delete|42 Move to Top|43 Move to Back"},
    };
    for (const auto& c : cases)
    {
        DanteBlock f(c.config, c.control);
        ASSERT_NE(f.dante, nullptr);
        EXPECT_EQ(ztest::ZpopupOf(*f.dante).joinIntoString("|"), c.menu) << c.config << c.control;
    }
    // A set control IP is shown, ticked; control mode shows nothing of the device's own.
    DanteBlock f;
    f.device->controlIPText = "10.0.0.5";
    EXPECT_TRUE(ztest::ZpopupOf(*f.dante).contains("999 (10.0.0.5) - Change IP setting ... [x]"));
    f.dante->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, true);
    EXPECT_TRUE(ztest::ZpopupOf(*f.dante).isEmpty());

    // The plain blocks: the device block's items only.
    ztest::DeviceBlockWindow plain;
    // A different kind of block on the same Dante device: the mapping items belong to the block's
    // class, not to the device. The window is declared after f and so is destroyed first, while
    // the device still exists.
    auto* va232 = plain.show<ZVA232DeviceGUIComponent>(*f.device, 400011);
    ASSERT_NE(va232, nullptr);
    EXPECT_EQ(ztest::ZpopupOf(*va232).joinIntoString("|"), "41 Copy|40 Delete|42 Move to Top|43 Move to Back");
}

TEST(DanteBlock, CandidatesMatchTheChannelCountsAndKeysMapAndUnmap)
{
    DanteBlock f(true, false);
    ASSERT_NE(f.dante, nullptr);
    // The counts are asked from the device, so the candidates below match it by construction.
    const int in = f.device->ZgetNumIOPoints(Z_IO_NETWORK_AUDIO, Z_IO_INPUT);
    const int out = f.device->ZgetNumIOPoints(Z_IO_NETWORK_AUDIO, Z_IO_OUTPUT);
    // One that matches and is online, one with two inputs too many, and one that matches but is
    // offline. The offline one still counts as a candidate, which makes two.
    RegisteredDante stage(0x61, "Stage", in, out, true), wrong(0x62, "Wide", in + 2, out, true),
        off(0x63, "Booth", in, out, false);

    const auto texts = ztest::ZpopupOf(*f.dante);
    ASSERT_EQ(f.dante->candidateDeviceIDs.size(), 2);
    // An item's ID is 1000001 plus its position in candidateDeviceIDs, so the first candidate has
    // 1000001 and the second 1000002. The position is looked up because the test does not rely on
    // the order.
    const int stageItem = 1000001 + f.dante->candidateDeviceIDs.indexOf(0x61);
    const int boothItem = 1000001 + f.dante->candidateDeviceIDs.indexOf(0x63);
    const juce::String stageText = juce::String(stageItem) + " Stage <" + macOf(stage) + ">";
    const juce::String boothText = juce::String(boothItem) + " Booth <" + macOf(off) + "> [OFF]";
    EXPECT_TRUE(texts.contains(stageText)) << texts.joinIntoString("|");
    EXPECT_TRUE(texts.contains(boothText)) << texts.joinIntoString("|");

    // Down to the submenu, into "Dante Device Mapping", down one, Return: a candidate is mapped.
    const char* steps = "drrd\n";
    ASSERT_TRUE(f.openMenu());
    f.keys(steps);
    ASSERT_TRUE(f.menuClosed());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.device->mappedPhysicalDeviceID != 0; }));
    const juce::int64 mapped = f.device->mappedPhysicalDeviceID;
    // The keys take whichever candidate comes second in the submenu, and either may stand there.
    // The tick has to be on the one that was mapped.
    EXPECT_TRUE(mapped == 0x61 || mapped == 0x63);
    const auto ticked = ztest::ZpopupOf(*f.dante);
    EXPECT_TRUE(ticked.contains((mapped == 0x63 ? boothText : stageText) + " [x]"))
        << ticked.joinIntoString("|");

    // The ticked one again unmaps.
    ASSERT_TRUE(f.openMenu());
    // The same keys reach the same item because the candidates have not changed. Picking a ticked
    // item sets the mapping back to 0, which stands for unmapped.
    f.keys(steps);
    ASSERT_TRUE(f.menuClosed());
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return f.device->mappedPhysicalDeviceID == 0; }));

    // A stale item logs and changes nothing.
    ztest::LogCapture log(ZLOG_DEBUG);
    // Position 7 in a list of two: what a menu item would carry if the candidates had shrunk since
    // the menu was built.
    f.dante->ZperformPopupAction(1000001 + 7);
    EXPECT_TRUE(log.contains("ZDanteDeviceGUIComponent->ZperformPopupAction Unable to map device : "));
    EXPECT_EQ(f.device->mappedPhysicalDeviceID, 0);
}

TEST(DanteBlock, ControlIPRoadThroughTheDialog)
{
    DanteBlock f(false, true);
    ASSERT_NE(f.dante, nullptr);
    const char* steps = "drr\n"; // the submenu, "Universal Control IP setting", its item
    auto* dialog = f.openIPDialog(steps);
    ASSERT_NE(dialog, nullptr);
    f.answer(*dialog, "10.0.0.5", dialog->okButton);
    EXPECT_EQ(f.device->controlIPText, "10.0.0.5");
    // The block listens for dialog results only while it waits for its own, so the list is empty
    // again after the answer.
    EXPECT_TRUE(ZModalDialog::C_callbackListener.isEmpty());

    // An invalid entry: the warning, and the dialog stays with the old IP; nothing changes.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        dialog = f.openIPDialog(steps);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ipEditor.getText(), "10.0.0.5");
        // 300 does not fit into one part of an IPv4 address, which ends at 255.
        f.answer(*dialog, "10.0.0.300", dialog->okButton);
        dialog = DanteBlock::waitForDialog();
        ASSERT_NE(dialog, nullptr) << "reopened";
        EXPECT_EQ(dialog->ipEditor.getText(), "10.0.0.5");
        EXPECT_EQ(f.device->controlIPText, "10.0.0.5");
        // Closing the window is Cancel.
        auto* window = dialog->findParentComponentOfClass<juce::DialogWindow>();
        ASSERT_NE(window, nullptr);
        window->closeButtonPressed();
        ASSERT_TRUE(ztest::ZpumpUntil([dialog] { return !dialog->isShowing(); }));
        EXPECT_EQ(f.device->controlIPText, "10.0.0.5");
    }

    // An IP another device of the project uses: the project's message, and the old IP again.
    auto other = ztest::ZmakeDevice<ZDanteDevice>(700057, 200, 200, f.project.get());
    ASSERT_NE(other, nullptr);
    other->definition = &f.definition;
    // Gives the second device its address before it joins the project, so the address is in use
    // when the block tries it.
    ASSERT_TRUE(other->ZsetControlDeviceID("10.0.0.7"));
    auto* second = other.get();
    ASSERT_TRUE(f.project->ZaddChild(std::move(other)));
    juce::String used = "10.0.0.7", expected;
    // Fills expected with the project's own message, so that the prompter can wait for exactly
    // this text without the test repeating it.
    ASSERT_TRUE(second->ZcheckConfigIPUsed(used, expected));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 1, expected);
        dialog = f.openIPDialog(steps);
        ASSERT_NE(dialog, nullptr);
        f.answer(*dialog, "10.0.0.7", dialog->okButton);
        dialog = DanteBlock::waitForDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ipEditor.getText(), "10.0.0.5");
        // Cancel ends the reopened dialog, so this answer writes nothing to the device.
        f.answer(*dialog, "10.0.0.5", dialog->cancelButton);
    }
    EXPECT_EQ(f.device->controlIPText, "10.0.0.5");

    // An emptied address field keeps the stored address.
    dialog = f.openIPDialog(steps);
    ASSERT_NE(dialog, nullptr);
    f.answer(*dialog, "", dialog->okButton);
    EXPECT_EQ(f.device->controlIPText, "10.0.0.5");
    EXPECT_TRUE(ZModalDialog::C_callbackListener.isEmpty());
}

TEST(DanteBlock, ABlockGoneWhileItsDialogIsOpenNeverHearsOfIt)
{
    DanteBlock f(false, true);
    ASSERT_NE(f.dante, nullptr);
    auto* dialog = f.openIPDialog("drr\n");
    ASSERT_NE(dialog, nullptr);
    f.host.canvas.removeChildComponent(f.block.get());
    // Destroying the block has to take it off the listener list, or the Ok below would call into a
    // deleted object. From here on f.dante dangles, and only the device, owned by the project, is
    // looked at.
    f.block.reset();
    EXPECT_TRUE(ZModalDialog::C_callbackListener.isEmpty());
    f.answer(*dialog, "10.0.0.9", dialog->okButton);
    EXPECT_TRUE(f.device->controlIPText.isEmpty());
}

TEST(DanteBlock, AnotherDialogsResultNeitherActsNorEndsTheWait)
{
    DanteBlock f(false, true);
    ASSERT_NE(f.dante, nullptr);
    auto* dialog = f.openIPDialog("drr\n");
    ASSERT_NE(dialog, nullptr);
    // Results go to the listeners whichever dialog they come from. The block has to tell by the ID
    // that this one is not its own, do nothing and keep listening for the real answer.
    ZModalDialog::ZdialogExitCallback(0, 3); // a template dialog of another block ends
    EXPECT_TRUE(ZModalDialog::C_callbackListener.contains(f.dante));
    f.answer(*dialog, "10.0.0.11", dialog->okButton);
    EXPECT_EQ(f.device->controlIPText, "10.0.0.11");
    EXPECT_TRUE(ZModalDialog::C_callbackListener.isEmpty());
}

TEST(DanteBlock, DialogSizeFollowsTheParameterDescriptions)
{
    // Without rows the height is 130. Rows add 50 once for their group and 25 each: 130 + 50 + 25
    // = 205 for one and 130 + 50 + 75 = 255 for three. The width stays 640.
    EXPECT_EQ(ZConsoleDeviceIPMappingDialog::ZdialogSize(0), juce::Rectangle<int>(0, 0, 640, 130));
    EXPECT_EQ(ZConsoleDeviceIPMappingDialog::ZdialogSize(1), juce::Rectangle<int>(0, 0, 640, 205));
    EXPECT_EQ(ZConsoleDeviceIPMappingDialog::ZdialogSize(3), juce::Rectangle<int>(0, 0, 640, 255));
}
