// A Zwall wall controller dragged from the library onto the system view of a new design: its
// passwords typed in the inspector (a bad one answered by the warning box and refused), then
// Save As, reopening and saving again give the same file.
#include "ZJourneySupport.h"

#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZZwallDevice.h"
#include "model/project/ZProjectContainer.h"
#include "texts/ZLiteral.h"

using namespace zjourney;

TEST_F(Journey, WallControllerPlacedGivenPasswordsSavedAndReopened)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);

    ASSERT_TRUE(dropLibraryLeaf("Zwall wall controller (ZW-701021)", {300, 220}));
    auto devices = childrenOf<ZZwallDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* wall = devices[0];
    ASSERT_EQ(childrenOf<ZWallPanelContainer>(*wall).size(), 1);
    auto* block = connectivityBlockOf(*editor, wall);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->isShowing());
    if (ztest::ZpumpUntil([&] { return dialogTitled(ZLabelText::ZgetLabelText(674)) != nullptr; }, 1500))
    {
        ASSERT_TRUE(closeCardDialogByMouse());
    }

    // The block selected: the inspector shows both passwords. On a busy display a click can go
    // unseen; a person clicks again.
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt)
    {
        // The card dialog may come late on a busy display; it takes the clicks until closed.
        if (dialogTitled(ZLabelText::ZgetLabelText(674)) != nullptr)
        {
            ASSERT_TRUE(closeCardDialogByMouse());
        }
        selectBlock(*editor, wall);
        shown = ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(ZZwallDevice::C_passwordProperty); },
                                  5000);
    }
    ASSERT_TRUE(shown) << inputStateAt(*block) << "; selected: " << editor->ZgetSelectedComponents().size();
    ASSERT_TRUE(inspector().ZisPropertyShown(ZZwallDevice::C_controlPasswordProperty));

    // Three digits: the warning box says why, Ok closes it, the password stays empty.
    {
        ztest::ZAlertClicker ok(ZLabelText::ZgetLabelText(79));
        editInInspector(ZZwallDevice::C_passwordProperty, "123");
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }, 10000)) << "no warning box";
        EXPECT_EQ(ok.title, ZLabelText::ZgetLabelText(341));
    }
    EXPECT_TRUE(wall->password.isEmpty());

    editInInspector(ZZwallDevice::C_passwordProperty, "0420");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return wall->password == "0420"; }, 10000));
    editInInspector(ZZwallDevice::C_controlPasswordProperty, "9876");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return wall->controlPassword == "9876"; }, 10000));

    const juce::File saved = home.getChildFile("wall.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    const juce::String text = saved.loadFileAsString();
    EXPECT_TRUE(text.contains("<ZWALL_DEVICE ")) << text;
    EXPECT_TRUE(text.contains(" PASSWORD=\"0420\" CTRL_PASSWORD=\"9876\""));
    EXPECT_TRUE(text.contains("<ZWALL_PANEL"));

    ASSERT_TRUE(openProjectFromFileMenu(saved));
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    devices = childrenOf<ZZwallDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0]->password, "0420");
    EXPECT_NE(connectivityBlockOf(*projectEditor(), devices[0]), nullptr);
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(saved.loadFileAsString(), text) << "the file changed after reopening";
}
