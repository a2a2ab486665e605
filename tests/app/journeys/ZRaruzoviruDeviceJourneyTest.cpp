// A Raruzoviru DSP processor dragged from the library onto the system view of a new design shows
// its block; Save As, reopening and saving again give the same file.
#include "ZJourneySupport.h"

#include "app/panels/ZMultiPageEditorPanel.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/tolmar/ZTolmarDSPDeviceGUIComponent.h"
#include "gui/raruzoviru/ZRaruzoviruDSPDeviceGUIComponent.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/raruzoviru/ZRaruzoviruWebServerContainer.h"
#include "model/raruzoviru/ZRaruzoviruSchematicContainer.h"
#include "texts/ZTooltips.h"

using namespace zjourney;

// The text of the first save is the reference: the file is opened, saved again over itself and
// compared with that text, so the device must survive a full round trip through the file.
TEST_F(Journey, RaruzoviruProcessorPlacedFromTheLibrarySavedAndReopened)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);

    // The drop point becomes the device's position unchanged: 300 and 220 are read back as its x
    // and y below, so an added offset or a snap to a grid would fail here.
    ASSERT_TRUE(dropLibraryLeaf("Raruzoviru DSP processor (RZ-8-701500)", {300, 220}));
    auto devices = childrenOf<ZRaruzoviruDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* placed = devices[0];
    EXPECT_EQ(placed->x, 300);
    EXPECT_EQ(placed->y, 220);
    EXPECT_EQ(childrenOf<ZRaruzoviruSchematicContainer>(*placed).size(), 1);
    auto* block = connectivityBlockOf(*editor, placed);
    ASSERT_NE(block, nullptr);
    // The lookup gives a general block; the cast proves that the device got its own kind of block
    // and gives access to canButton.
    auto* raruzoviruBlock = dynamic_cast<ZRaruzoviruDSPDeviceGUIComponent*>(block);
    ASSERT_NE(raruzoviruBlock, nullptr);
    EXPECT_TRUE(block->isShowing());
    EXPECT_FALSE(raruzoviruBlock->canButton.isShowing()) << "the processor has no CAN bus";
    ASSERT_EQ(block->ZgetOutputPinCount(), placed->outputPoints.size());
    ASSERT_TRUE(closeCardDialogByMouse()); // its card slots are offered on the drop
    // Copied by value, because the project, the device and its block are all looked up anew after
    // the reopening and the earlier pointers are not used past it.
    const juce::String placedName = placed->name;

    const juce::File saved = home.getChildFile("raruzoviru.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    // Read before the second save, which writes to the same path and would replace the reference.
    const juce::String text = saved.loadFileAsString();
    EXPECT_TRUE(text.contains("<RARUZOVIRU_SCHEMATIC")) << text;

    ASSERT_TRUE(openProjectFromFileMenu(saved));
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    devices = childrenOf<ZRaruzoviruDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0]->name, placedName);
    auto* reopened = connectivityBlockOf(*projectEditor(), devices[0]);
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(dynamic_cast<ZRaruzoviruDSPDeviceGUIComponent*>(reopened), nullptr);
    ASSERT_TRUE(saveProject());
    // Whole texts are compared, so a reordered element, a renumbered ID or a value that changes on
    // loading fails too, not just a lost device.
    EXPECT_EQ(saved.loadFileAsString(), text) << "the file changed after reopening";
}

// The processor's web pages open from its "Project Web Interface" button and from its menu item
// "Edit Project Web Interface Configuration", in a page editor panel over its web server titled
// "Web Server Page Editor", on the first page "Page 1".
TEST_F(Journey, RaruzoviruProcessorOpensItsWebInterfaceEditor)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Raruzoviru DSP processor (RZ-8-701500)", {300, 220}));
    ASSERT_TRUE(closeCardDialogByMouse());
    auto devices = childrenOf<ZRaruzoviruDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* device = devices[0];
    // A missing block and a block of another kind both give null here, so one assertion covers the
    // two.
    auto* block = dynamic_cast<ZRaruzoviruDSPDeviceGUIComponent*>(connectivityBlockOf(*projectEditor(), device));
    ASSERT_NE(block, nullptr);
    // The index is declared by the Tolmar block; the label check below confirms that it picks the
    // intended button here too.
    auto& button = block->buttons[ZTolmarDSPDeviceGUIComponent::C_web];
    ASSERT_TRUE(button.isShowing());
    EXPECT_EQ(button.getButtonText(), label(718));

    auto* projectPanel = console().ZgetProjectEditorPanel();
    const auto key = ZEditorPanel::ZchildKey(device->componentID, 1);
    // Looked up at every call, since the panel is created, deleted and created again during the
    // test. No entry, a panel of another kind and a hidden panel all count as null.
    const auto webPanel = [&]() -> ZMultiPageEditorPanel*
    {
        const auto found = projectPanel->childEditorPanels.find(key);
        auto* panel = found != projectPanel->childEditorPanels.end()
                          ? dynamic_cast<ZMultiPageEditorPanel*>(found->second.get())
                          : nullptr;
        return panel != nullptr && panel->isShowing() ? panel : nullptr;
    };
    const auto spot = visiblePointOf(button);
    ASSERT_TRUE(spot.has_value());
    user.Zclick(button, *spot);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return webPanel() != nullptr; })) << "the button opened no web page editor";
    auto* panel = webPanel();
    // The editor must work on the device's own web server container, not on a copy.
    EXPECT_EQ(panel->pageContainer, static_cast<ZBaseContainer*>(device->ZgetWebServerContainer()));
    ASSERT_NE(panel->editor, nullptr);
    EXPECT_TRUE(panel->editor->isShowing());
    // Titled as the web pages' editor, its first page listed as "Page 1".
    ASSERT_NE(panel->titleBar, nullptr);
    EXPECT_EQ(panel->titleBar->ZgetTitle(), label(702));
    ASSERT_EQ(panel->pageList.ZgetNumPages(), 1);
    EXPECT_EQ(panel->pageList.ZgetPageName(0), "Page 1");

    // Without this the panel opened by the button would satisfy the menu item's check as well. The
    // pointer in panel must not be used from here on.
    projectPanel->ZdeleteChildEditorPanel(key);
    ASSERT_EQ(webPanel(), nullptr);
    ASSERT_TRUE(chooseFromBlockMenu(*block, ZTooltips::ZgetTooltip(34)));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return webPanel() != nullptr; })) << "the menu item opened no web page editor";
}
