// New panels in the real window, by mouse: a processor's CAN bus controller opened by its block's
// button is titled as the button, and its first new panel is offered as "Panel 1"; a Tolmar
// control panel dropped from the library opens titled with its device's name on "Page 1".
#include "ZJourneySupport.h"

#include "app/dialogs/ZAsyncPrompts.h"
#include "app/panels/ZMultiPageEditorPanel.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/tolmar/ZTolmarDSPDeviceGUIComponent.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"

using namespace zjourney;

// The click on the block's button creates a child editor in the project editor panel. Ok in the
// dialog then adds a container to the controller's children, and the page list shows it as a page.
// Each stage is pumped for, because the next one reads what it produced.
TEST_F(Journey, NewCANPanelsEditorIsTitledAsItsButtonAndOffersPanel1)
{
    throughDisplayServer();
    ASSERT_NO_FATAL_FAILURE(startNewDesignProject());
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar wall panel I/O (TW-700852)", {300, 220}));
    // The dialog is optional: if the wait runs out without it, the test goes on, but one that
    // appears has to close before the next step.
    if (ztest::ZpumpUntil([&] { return dialogTitled(label(674)) != nullptr; }, 1000))
    {
        ASSERT_TRUE(closeCardDialogByMouse());
    }
    auto dsps = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(dsps.size(), 1);
    auto* dsp = dsps[0];
    auto* controller = dsp->canController.get();
    ASSERT_NE(controller, nullptr);

    auto* block = dynamic_cast<ZTolmarDSPDeviceGUIComponent*>(connectivityBlockOf(*projectEditor(), dsp));
    ASSERT_NE(block, nullptr);
    // The block can exist before its button is on screen, and the mouse click needs a visible
    // target.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return block->canButton.isShowing(); }, 2000));
    user.ZclickCentre(block->canButton);
    ZMultiPageEditorPanel* pages = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            // Looked up afresh on every poll, since the entry appears only once the click is
            // handled. The key joins the processor's component ID with container type 1, so
            // another device's editor can't match.
            auto& opened = console().ZgetProjectEditorPanel()->childEditorPanels;
            auto found = opened.find(ZEditorPanel::ZchildKey(dsp->componentID, (ZorvanContainerComponentType) 1));
            pages = found != opened.end() ? dynamic_cast<ZMultiPageEditorPanel*>(found->second.get()) : nullptr;
            return pages != nullptr && pages->isShowing();
        },
        3000));
    ASSERT_NE(pages->titleBar, nullptr);
    EXPECT_EQ(pages->titleBar->ZgetTitle(), label(867));

    // "New Panel": the dialog offers "Panel 1" on bus ID 0; Ok adds it under that name.
    EXPECT_EQ(pages->pageList.addButton.getButtonText(), label(868));
    user.ZclickCentre(pages->pageList.addButton);
    ZAsyncCANPanelConfigDialog* dialog = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            dialog = ZAsyncCANPanelConfigDialog::ZgetInstance();
            return dialog != nullptr && dialog->isShowing();
        },
        3000));
    EXPECT_EQ(dialog->nameBox.getText(), "Panel 1");
    user.ZclickCentre(dialog->okButton);
    // Exactly one child also makes the index 0 read below valid.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return controller->children.size() == 1; }, 3000));
    auto* panel = dynamic_cast<ZControlPanelCANContainer*>(controller->children[0]);
    ASSERT_NE(panel, nullptr);
    // The stored name is the offered name plus the bus ID: "Panel 1" on ID 0 becomes "Panel 1
    // (ID:0)".
    EXPECT_EQ(panel->name, "Panel 1 (ID:0)");
    // The model's child and the editor's page are separate, so the page gets its own wait before
    // page 0 is read.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return pages->pageList.ZgetNumPages() == 1; }, 2000));
    EXPECT_EQ(pages->pageList.ZgetPageName(0), "Panel 1 (ID:0)");
    // Adding a page leaves the title alone: it doesn't take the panel's name.
    EXPECT_EQ(pages->titleBar->ZgetTitle(), label(867));
}

TEST_F(Journey, NewTolmarControlPanelOpensTitledWithItsNameOnPage1)
{
    throughDisplayServer();
    ASSERT_NO_FATAL_FAILURE(startNewDesignProject());
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar control panel", {300, 220}));
    if (ztest::ZpumpUntil([&] { return dialogTitled(label(674)) != nullptr; }, 1000))
    {
        ASSERT_TRUE(closeCardDialogByMouse());
    }
    auto panels = childrenOf<ZTolmarControlDevice>(*project);
    ASSERT_EQ(panels.size(), 1);
    auto* device = panels[0];
    // An empty name would let the title comparison below pass against an empty title.
    ASSERT_TRUE(device->name.isNotEmpty());
    EXPECT_NE(device->name, "Name");
    // The cast gives null both when no editor opened and when it is of another type.
    auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(openDeviceEditor(device->name));
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(pages->titleBar, nullptr);
    EXPECT_EQ(pages->titleBar->ZgetTitle(), device->name);
    // Here the page is there from the start, with no "New Panel" step.
    ASSERT_EQ(pages->pageList.ZgetNumPages(), 1);
    EXPECT_EQ(pages->pageList.ZgetPageName(0), "Page 1");
}
