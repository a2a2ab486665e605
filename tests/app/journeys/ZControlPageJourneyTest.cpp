// The second half of designing a system, in the real window by mouse and keys: a control page
// added to a control panel with the gain's dial dragged onto it, the gain turned, File > Save As,
// File > Exit, a new start on the same data folder and File > Open Recent Project. The file read
// back saves unchanged, and the schematic, its wires, the gain's value and the page's dial are on
// screen again.
#include "ZJourneySupport.h"

#include "gui/foundation/ZGUILink.h"

using namespace zjourney;


TEST_F(Journey, ControlPageDialSurvivesSaveAsQuitAndOpenRecent)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(design.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(design));

    // A page with the gain's dial on it, bound to the gain.
    auto* pageDial = addControlPageWithDialOn("Panel-1", "DSP-1", "Gain", "Gain Page");
    ASSERT_NE(pageDial, nullptr);
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_NE(schematicPanel, nullptr);
    auto* gainPage = openModulePage(*schematicPanel, "DSP-1", "Gain");
    ASSERT_NE(gainPage, nullptr);
    auto* gainDial = firstBoundDial(*gainPage->display);
    ASSERT_NE(gainDial, nullptr);
    EXPECT_TRUE(sameParameter(*pageDial, *gainDial));

    // Offline the page is being designed (its dial shows no value): the gain is turned on the
    // module's own page, which writes the parameter the page's dial is bound to.
    auto* gain = schematicModule("DSP-1", "Gain");
    ASSERT_NE(gain, nullptr);
    const juce::var before = storedValue(*gain, *gainDial);
    const int pageShown = pageDial->ZgetShownValue();
    ASSERT_TRUE(turnDial(*gainDial, 30));
    const juce::var turned = storedValue(*gain, *gainDial);
    EXPECT_NE(turned, before);
    EXPECT_EQ((int) turned, gainDial->ZgetShownValue());
    // Unbound while designed, the page's dial keeps what it showed.
    ztest::ZpumpFor(100);
    EXPECT_EQ(pageDial->ZgetShownValue(), pageShown);

    const juce::File saved = home.getChildFile("saved.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    juce::MemoryBlock written;
    ASSERT_TRUE(saved.loadFileAsData(written));

    ASSERT_TRUE(quitFromFileMenu());
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    ASSERT_TRUE(openRecentProject(0));
    EXPECT_EQ(console().ZgetProjectContainer()->projectFilePath, saved.getFullPathName());

    // Reading the file back changes nothing: saved again, it is the same bytes.
    ASSERT_TRUE(saveProject());
    juce::MemoryBlock again;
    ASSERT_TRUE(saved.loadFileAsData(again));
    EXPECT_TRUE(again == written) << "the file changed after reopening";

    // The schematic with its four modules and three wires.
    schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_NE(schematicPanel, nullptr);
    for (const char* name : {"Input", "Gain", "PEQ", "Output"})
    {
        auto* module = schematicModule("DSP-1", name);
        ASSERT_NE(module, nullptr) << name;
        auto* block = blockOf(*schematicPanel->editor, module);
        ASSERT_NE(block, nullptr) << name;
        EXPECT_TRUE(block->isShowing()) << name;
    }
    EXPECT_EQ(showingWires(*schematicPanel->editor), 3);

    // The gain's value, on its page's dial.
    gain = schematicModule("DSP-1", "Gain");
    gainPage = openModulePage(*schematicPanel, "DSP-1", "Gain");
    ASSERT_NE(gainPage, nullptr);
    gainDial = firstBoundDial(*gainPage->display);
    ASSERT_NE(gainDial, nullptr);
    EXPECT_EQ(storedValue(*gain, *gainDial), turned);
    EXPECT_EQ(gainDial->ZgetShownValue(), (int) turned);

    // The control page with its dial, chosen in the page list.
    pageDial = showPageOfPanel("Panel-1", "Gain Page");
    ASSERT_NE(pageDial, nullptr);
    EXPECT_TRUE(pageDial->isShowing());
    EXPECT_TRUE(sameParameter(*pageDial, *gainDial));
}

// File > Exit on a changed project asks to save it: Cancel keeps the window and the project
// open, No closes without writing, and the file read back on the next start is as it was.
TEST_F(Journey, ExitAsksAboutChangesCancelStaysNoDiscards)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(design.existsAsFile());
    juce::MemoryBlock original;
    ASSERT_TRUE(design.loadFileAsData(original));
    ASSERT_TRUE(openProjectFromFileMenu(design));

    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_NE(schematicPanel, nullptr);
    auto* gainPage = openModulePage(*schematicPanel, "DSP-1", "Gain");
    ASSERT_NE(gainPage, nullptr);
    auto* gainDial = firstBoundDial(*gainPage->display);
    ASSERT_NE(gainDial, nullptr);
    const juce::var before = storedValue(*schematicModule("DSP-1", "Gain"), *gainDial);
    ASSERT_TRUE(turnDial(*gainDial, -30));
    ASSERT_TRUE(console().ZgetProjectContainer()->modified);

    {
        ztest::ZAlertClicker cancel(label(ZLABEL_CANCEL));
        ASSERT_TRUE(chooseMenu({label(2), label(14)}));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return cancel.answered; }));
        ztest::ZpumpFor(200);
        EXPECT_EQ(cancel.title, label(ZLABEL_PLEASE_SELECT));
    }
    EXPECT_FALSE(window->ZisQuitApproved());
    ASSERT_NE(console().ZgetProjectContainer(), nullptr) << "Cancel closed the project";

    ASSERT_TRUE(quitFromFileMenu(label(ZLABEL_NO)));
    juce::MemoryBlock after;
    ASSERT_TRUE(design.loadFileAsData(after));
    EXPECT_TRUE(after == original) << "No wrote the changes";

    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    ASSERT_TRUE(openRecentProject(0));
    EXPECT_EQ(console().ZgetProjectContainer()->projectFilePath, design.getFullPathName());
    schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_NE(schematicPanel, nullptr);
    gainPage = openModulePage(*schematicPanel, "DSP-1", "Gain");
    ASSERT_NE(gainPage, nullptr);
    gainDial = firstBoundDial(*gainPage->display);
    ASSERT_NE(gainDial, nullptr);
    EXPECT_EQ(storedValue(*schematicModule("DSP-1", "Gain"), *gainDial), before);
    EXPECT_EQ(gainDial->ZgetShownValue(), (int) before);
}
