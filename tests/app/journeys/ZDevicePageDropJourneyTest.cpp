// A mini wall panel's page in the real window, by mouse: its panel shows no zoom slider, and
// neither a dial from the library nor the gain's dial dragged from the gain's page lands on it,
// while the same drag of the gain's dial lands on a control panel's page.
#include "ZJourneySupport.h"

#include "gui/editors/ZPanelPageEditor.h"
#include "model/containers/ZControlPanelContainer.h"

using namespace zjourney;

TEST_F(Journey, MiniPanelPageTakesNoDrops)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(design.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(dropLibraryLeaf("Varnello mini wall panel (VM-700110)", {320, 300}));
    ZNamedComponent* mini = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            for (auto* child : project->children)
                if (child->objectID == 700110)
                    mini = dynamic_cast<ZNamedComponent*>(child);
            return mini != nullptr;
        },
        2000));
    if (ztest::ZpumpUntil([&] { return dialogTitled(label(674)) != nullptr; }, 1000))
    {
        ASSERT_TRUE(closeCardDialogByMouse());
    }

    auto* panel = openDeviceEditor(mini->name);
    ASSERT_NE(panel, nullptr);
    auto* pageEditor = dynamic_cast<ZMiniControlPanelEditor*>(panel->editor);
    ASSERT_NE(pageEditor, nullptr);
    auto* page = pageEditor->ZgetModelContainer();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(panel->titleBar, nullptr);
    EXPECT_FALSE(panel->titleBar->ZisSliderShown());
    // The page clicked: the inspector shows its entries and the library its controls.
    ASSERT_TRUE(showPageSheet(*pageEditor, ZControlPanelContainer::C_propTimeoutHome));
    const int held = page->children.size();

    const auto spot = visiblePointOf(*pageEditor, true);
    ASSERT_TRUE(spot.has_value());
    ASSERT_TRUE(dropLibraryLeaf("Dial", *pageEditor, *spot));
    ztest::ZpumpFor(200);
    EXPECT_EQ(page->children.size(), held) << "a library dial landed on the mini panel's page";

    // The gain's dial, selected by Ctrl+click on the gain's page, dragged onto the mini page.
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_NE(schematicPanel, nullptr);
    auto* gainPage = openModulePage(*schematicPanel, "DSP-1", "Gain");
    ASSERT_TRUE(gainPage != nullptr && gainPage->display != nullptr);
    auto* gainDial = firstBoundDial(*gainPage->display);
    ASSERT_NE(gainDial, nullptr);
    const auto grip = visiblePointOf(*gainDial);
    const auto drop = visiblePointOf(*pageEditor, true);
    ASSERT_TRUE(grip && drop) << "the gain's dial or the mini page is covered";
    user.Zclick(*gainDial, *grip, juce::ModifierKeys::ctrlModifier);
    ztest::ZpumpFor(30);
    user.ZdragAndRelease(*gainDial, *grip, *pageEditor, *drop, {}, 12);
    ztest::ZpumpFor(500);
    EXPECT_EQ(page->children.size(), held) << "the gain's dial landed on the mini panel's page";

    // The same drag onto a control panel's new page lands there.
    EXPECT_NE(addControlPageWithDialOn("Panel-1", "DSP-1", "Gain", "Gain Page"), nullptr);
}
