// A new design in a 1280x720 window, by mouse through the display server: the processor's
// scheduler button leaves its Control IP line readable, the library's leaves and the project
// bar's captions are whole, and the schematic, page editor and scheduler open at their first-open
// size with their content in view.
#include "ZJourneySupport.h"

#include "app/dialogs/ZConsoleStartupDialogs.h"
#include "app/tolmar/ZDeviceCardConfigDialog.h"
#include "app/panels/ZMultiPageEditorPanel.h"
#include "gui/ZLookAndFeel.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/tolmar/ZTolmarDSPDeviceGUIComponent.h"
#include "gui/foundation/ZTextFit.h"
#include "gui/foundation/ZTitleBar.h"
#include "gui/foundation/ZTreeItem.h"
#include "gui/lists/ZSchedulerEditor.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"

using namespace zjourney;

namespace
{
// A child editor's first-open size for its container: the container's size, at most 380 wide
// (and 20 more for the scroll bar) and 400 high.
juce::Point<int> firstOpenSize(const ZBaseContainer& c)
{
    return {juce::jmin(c.width, 380) + 20, juce::jmin(c.height, 400)};
}
} // namespace

TEST_F(Journey, At1280x720BlocksLeavesAndEditorsShowTheirWholeContent)
{
    throughDisplayServer();
    ASSERT_NO_FATAL_FAILURE(startNewDesignProject());
    window->setBounds(0, 0, 1280, 720);
    ztest::ZpumpFor(100);
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto* projectPanel = console().ZgetProjectEditorPanel();

    // The library's leaves the person finds are drawn whole in their rows.
    const auto leavesWhole = [&](const juce::String& text)
    {
        ASSERT_NE(searchLibrary(text), nullptr) << text;
        auto* root = library().treeView.getRootItem();
        const int viewWidth = library().treeView.getViewport()->getViewWidth();
        for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
            if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(root->getSubItem(i)))
            {
                const auto row = leaf->getItemPosition(true);
                const int width = juce::jmin(row.getRight(), viewWidth) - row.getX() - 4;
                EXPECT_TRUE(ZTextFit::Zfits(leaf->name, 0.7f * (float) row.getHeight() * ZLookAndFeel::C_fontScaleFactor,
                                            width))
                    << "cut leaf \"" << leaf->name << "\" in " << width << " pixels";
            }
    };
    leavesWhole("Tolmar DSP processor, 6 card slots");
    leavesWhole("Tolmar control panel");

    // The project bar's captions are whole.
    if (auto* bar = dynamic_cast<ZProjectTitleBar*>(projectPanel->titleBar.get()))
    {
        const auto l = bar->ZgetLayout();
        const float large = ZLookAndFeel::C_fontSizeLarge;
        EXPECT_TRUE(ZTextFit::Zfits(label(298), large, l.projectLabel.getWidth())) << l.projectLabel.toString();
        EXPECT_TRUE(ZTextFit::Zfits(label(346), large, l.zoomText.getWidth())) << l.zoomText.toString();
    }
    else
        ADD_FAILURE() << "the project view has no project bar";

    // A processor dropped, the scheduler master chosen in its card dialog.
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 6 card slots", {200, 120}));
    auto dsps = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(dsps.size(), 1);
    auto* dsp = dsps[0];
    ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(label(674)) != nullptr; }, 3000));
    auto* cardDialog = ZDeviceCardConfigDialog::ZgetInstance();
    auto* master = cardDialog->configScreen.ZgetSelector(166);
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(user.ZchooseInList(master->comboBox, label(721)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dsp->scheduleOption; }, 2000));
    user.ZclickCentre(cardDialog->okButton);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(label(674)) == nullptr; }, 3000));

    // And a control panel beside it.
    ASSERT_TRUE(dropLibraryLeaf("Tolmar control panel", {700, 120}));
    if (ztest::ZpumpUntil([&] { return dialogTitled(label(674)) != nullptr; }, 1000))
    {
        ASSERT_TRUE(closeCardDialogByMouse());
    }
    auto panels = childrenOf<ZTolmarControlDevice>(*project);
    ASSERT_EQ(panels.size(), 1);

    // The block's foot buttons (the scheduler's among them) stand clear of its Control IP line,
    // which shows its text.
    auto* block = dynamic_cast<ZTolmarDSPDeviceGUIComponent*>(connectivityBlockOf(*projectEditor(), dsp));
    ASSERT_NE(block, nullptr);
    auto& schedulerButton = block->buttons[ZTolmarDSPDeviceGUIComponent::C_scheduler];
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return schedulerButton.isShowing(); }, 2000));
    ASSERT_TRUE(dsp->ZisSupportControlMapping());
    const int h = block->getHeight();
    const juce::Rectangle<int> controlIPLine(0, dsp->ZisSupportConfigMapping() ? h - 25 : h - 15, block->getWidth(), 15);
    for (auto& button : block->buttons)
        if (button.isShowing())
        {
            EXPECT_FALSE(button.getBounds().intersects(controlIPLine))
                << button.getButtonText() << " " << button.getBounds().toString() << " over the line "
                << controlIPLine.toString();
        }
    const auto shot = screenshotOf(*block);
    const auto lineInk = [](juce::Colour c) { return c.getRed() > 120 && c.getGreen() < 90 && c.getBlue() < 90; };
    EXPECT_GT(ztest::ZcountPixels(shot, controlIPLine.withHeight(10), lineInk), 20) << "the Control IP line is not drawn";

    // An editor opens at its first-open size, in view, with its content showing.
    const auto expectOpened = [&](ZEditorPanel* panel, juce::int64 key, const char* what)
    {
        ASSERT_NE(panel, nullptr) << what << " did not open";
        SCOPED_TRACE(what);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel->isShowing(); }, 3000));
        const auto* container = projectPanel->childEditorContainers[key];
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(juce::Point<int>(panel->getWidth(), panel->getHeight()), firstOpenSize(*container));
        EXPECT_TRUE(projectPanel->getLocalBounds().contains(panel->getBoundsInParent()))
            << panel->getBoundsInParent().toString() << " in " << projectPanel->getLocalBounds().toString();
    };

    // The schematic by double-click: its modules are in view.
    const auto schematicKey = ZEditorPanel::ZchildKey(dsp->componentID, 0);
    auto* schematic = openSchematicOfBlock(dsp);
    ASSERT_NE(schematic, nullptr);
    ZEditorPanel* schematicPanel = projectPanel->childEditorPanels[schematicKey].get();
    expectOpened(schematicPanel, schematicKey, "the schematic");
    int modulesInView = 0;
    for (auto* child : dsp->zgetFirstSchematic()->children)
        if (auto* module = blockOf(*schematic, child); module != nullptr && visiblePointOf(*module).has_value())
            ++modulesInView;
    EXPECT_GT(modulesInView, 0) << "no module of the schematic is in view";
    projectPanel->ZdeleteChildEditorPanel(schematicKey);

    // The scheduler by its button: its table's header is in view.
    const auto schedulerKey = ZEditorPanel::ZchildKey(0xFFFF, 0);
    const auto spot = visiblePointOf(schedulerButton);
    ASSERT_TRUE(spot.has_value()) << "the scheduler button is covered";
    user.Zclick(schedulerButton, *spot);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return projectPanel->childEditorPanels.count(schedulerKey) > 0; }, 3000));
    auto* schedulerPanel = projectPanel->childEditorPanels[schedulerKey].get();
    expectOpened(schedulerPanel, schedulerKey, "the scheduler");
    auto* scheduler = dynamic_cast<ZSchedulerEditor*>(schedulerPanel->editor);
    ASSERT_NE(scheduler, nullptr);
    EXPECT_TRUE(visiblePointOf(scheduler->table.listBox.getHeader()).has_value()) << "the scheduler's header is covered";
    projectPanel->ZdeleteChildEditorPanel(schedulerKey);

    // The control panel's page editor by double-click: its page list and page are in view.
    auto* panelBlock = blockOf(*projectEditor(), panels[0]);
    ASSERT_NE(panelBlock, nullptr);
    ASSERT_TRUE(doubleClickBlock(*panelBlock));
    const auto pagesKey = ZEditorPanel::ZchildKey(panels[0]->componentID, 0);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return projectPanel->childEditorPanels.count(pagesKey) > 0; }, 10000));
    auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(projectPanel->childEditorPanels[pagesKey].get());
    expectOpened(pages, pagesKey, "the page editor");
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(visiblePointOf(pages->pageList).has_value()) << "the page list is covered";
    ASSERT_GT(pages->pageList.ZgetNumPages(), 0);
    auto* page = pages->ZgetPageEditor(0);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(visiblePointOf(*page).has_value()) << "the page is not in view";
}

// In French at 1280x720 the project type beside the menu bar begins after the last menu title
// ("Aide"), which the longer French titles push into its place.
TEST_F(Journey, At1280x720InFrenchTheProjectTypeLeavesTheMenuTitlesWhole)
{
    throughDisplayServer();
    startApplication();
    window->setBounds(0, 0, 1280, 720);
    ASSERT_TRUE(runUntilStep("region dialog"));
    ASSERT_TRUE(user.ZclickText(label(79)));
    ASSERT_TRUE(runUntilStep("language dialog"));
    // French from the language box, by keys.
    auto* language = ZConsoleLanguageSetupDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return language->choices.hasKeyboardFocus(false); }, 3000));
    const int french = language->choices.indexOfItemId(6);
    ASSERT_GT(french, 0);
    for (int i = 0; i < french; ++i)
        ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return language->choices.getSelectedId() == 6; }, 2000));
    ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey)));
    ASSERT_TRUE(runUntilStep("startup dialog"));
    ASSERT_EQ(ZSystemSetting::C_Singleton.language, 5);
    ASSERT_TRUE(user.ZclickText(label(517)));
    ASSERT_TRUE(runUntilStep("phase 2 end", 20000));
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    const juce::File file = writeProjectWithDevice(home, "Site.pjxml", 1, C_dspDeviceID, "DSP-1");
    ASSERT_TRUE(openProjectFromFileMenu(file));

    auto* help = ztest::ZUser::Zfind(
        [&](juce::Component& c)
        {
            return c.getWidth() > 0 && dynamic_cast<juce::MenuBarComponent*>(c.getParentComponent()) != nullptr &&
                   ztest::ZUser::ZtextOf(c) == label(7);
        });
    ASSERT_NE(help, nullptr) << "no \"" << label(7) << "\" menu";
    auto& status = *console().menuBarStatusLabel;
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return status.isShowing() && status.getText().startsWith(label(1010)); }));
    EXPECT_GE(status.getX(), help->getRight()) << "the project type covers \"" << label(7) << "\"";
    EXPECT_GT(status.getWidth(), 0);
}
