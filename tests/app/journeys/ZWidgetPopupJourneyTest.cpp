// A control widget's pop-up in the real window, by mouse and keys: offline, the gain's dial on its
// module page offers the preset sub-menu, whose new-preset entry opens the new preset dialog, and
// the third-party name entries, which open the name dialog.
#include "ZJourneySupport.h"
#include "dialogs/ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "app/dialogs/ZConsole3rdPartyControlManager.h"
#include "app/dialogs/ZConsoleNewPresetDialog.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/modules/ZDSP3rdPartyConfigData.h"
#include "texts/ZLiteral.h"

using namespace zjourney;

namespace
{
class WidgetPopupJourney : public Journey
{
protected:
    // The design project opened from the File menu and the gain's dial on its module page (null
    // when a step failed).
    ZGUIControlDialComponent* openGainDial()
    {
        if (!startToNetworkView())
        {
            ADD_FAILURE() << "no network view: " << log.steps.joinIntoString(", ");
            return nullptr;
        }
        const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
        if (!openProjectFromFileMenu(design))
            return nullptr;
        juce::String target;
        return moduleDial("DSP-1", "Gain", target);
    }
};
} // namespace

TEST_F(WidgetPopupJourney, AnOfflineDialsPresetSubMenuOpensTheNewPresetDialog)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    auto* dial = openGainDial();
    ASSERT_NE(dial, nullptr);
    ASSERT_FALSE(dial->ZgetControlModel()->ZisOnline());

    ASSERT_TRUE(chooseFromWidgetPopup(*dial, 401));
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }, 3000));
    auto* window = dialog->findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), label(307));
}

// The gain's dial (a parameter a third-party controller can see) offers "Create ..." while it has
// no name and "Change ... : "<name>"" once it has one; both open the name dialog on its name.
// A name typed and taken with Ok is kept by the module; Cancel keeps the name it had.
TEST_F(WidgetPopupJourney, AnOfflineDialsThirdPartyEntriesNameItsParameter)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    auto* dial = openGainDial();
    ASSERT_NE(dial, nullptr);
    auto* control = dial->ZgetControlModel();
    const auto nameOf = [control]
    {
        juce::String name;
        control->Zget3rdPartyConfigName(name);
        return name;
    };
    ASSERT_EQ(nameOf(), "");

    struct Step
    {
        int entry;         // 96 create, 97 change
        const char* shown; // in the name box when the dialog opens
        const char* typed;
        bool ok;
        const char* kept;
    };
    const Step steps[] = {
        {96, "", "Hall_Gain", true, "Hall_Gain"},
        {97, "Hall_Gain", "Lobby_Gain", false, "Hall_Gain"},
        {97, "Hall_Gain", "Stage_Gain", true, "Stage_Gain"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.typed);
        ASSERT_TRUE(chooseFromWidgetPopup(*dial, step.entry));
        auto* dialog = ZConsole3rdPartyControlConfigDialog::ZgetInstance();
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }, 3000));
        auto* window = dialog->findParentComponentOfClass<juce::DialogWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getName(), label(477));
        auto& nameBox = ZConsole3rdPartyControlConfigDialog::C_3rdPartyScreen->nameBox;
        EXPECT_EQ(nameBox.getText(), step.shown);
        zproject::typeInto(user, nameBox, step.typed);
        ASSERT_TRUE(closeDialogByMouse(label(477), label(step.ok ? 79 : 80)));
        EXPECT_EQ(nameOf(), step.kept);
        // A click on the page's empty ground drops the selection (its handles cover the dial).
        auto& page = *dial->getParentComponent();
        const auto ground = visiblePointOf(page, true);
        ASSERT_TRUE(ground.has_value());
        ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 50);
        user.Zclick(page, *ground);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return visiblePointOf(*dial, true).has_value(); }, 2000));
    }
}

// Project > "Device 3rd Party Control Elements...": empty, the manager says none is defined and
// offers no export; once a dial's parameter is named from its pop-up, the manager lists it.
TEST_F(WidgetPopupJourney, TheThirdPartyManagerListsAParameterNamedFromItsDial)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    throughDisplayServer();
    auto* dial = openGainDial();
    ASSERT_NE(dial, nullptr);
    auto* manager = ZConsole3rdPartyControlManagerDialog::ZgetInstance();
    const auto openManager = [&]
    {
        if (!chooseFromMenuBar(label(4), label(544)))
            return false;
        return ztest::ZpumpUntil([&] { return manager->isShowing(); });
    };
    ASSERT_TRUE(openManager());
    auto& screen = *ZConsole3rdPartyControlManagerDialog::C_3rdPartyScreen;
    EXPECT_EQ(screen.getNumRows(), 0);
    EXPECT_FALSE(screen.exportButton.isEnabled());
    EXPECT_EQ(screen.ZgetNotice(), ZLiteral::ZgetLiteral(184));
    ASSERT_TRUE(closeDialogByMouse(label(545), label(79)));

    ASSERT_TRUE(chooseFromWidgetPopup(*dial, 96));
    auto* naming = ZConsole3rdPartyControlConfigDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return naming->isShowing(); }, 3000));
    zproject::typeInto(user, ZConsole3rdPartyControlConfigDialog::C_3rdPartyScreen->nameBox, "Hall_Gain");
    ASSERT_TRUE(closeDialogByMouse(label(477), label(79)));

    ASSERT_TRUE(openManager());
    ASSERT_EQ(screen.getNumRows(), 1);
    EXPECT_EQ(screen.entries[0]->name, "Hall_Gain");
    EXPECT_TRUE(screen.exportButton.isEnabled());
    EXPECT_EQ(screen.ZgetNotice(), ZLiteral::ZgetLiteral(183));
    EXPECT_TRUE(screen.listBox.isShowing());
    ASSERT_TRUE(closeDialogByMouse(label(545), label(79)));
}
