// The pages of a Tolmar control panel in their multi-page editor panel: one page editor per page,
// and the live values of the shown page subscribed only while the panel is online and showing.
#include "app/panels/ZMultiPageEditorPanel.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"

TEST(ZControlPageEditorPanel, TheShownPageIsSubscribedWhileOnlineAndShowing)
{
    // Definitions are shared by the whole process, so they are loaded only if no earlier test has
    // done so. The device cannot be built without them.
    if (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) ZTolmarControlDevice::C_builtInObjectID) == nullptr)
    {
        ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    }
    std::unique_ptr<ZTolmarControlDevice> device(dynamic_cast<ZTolmarControlDevice*>(
        ZBaseObject::ZcreateObject(ZTolmarControlDevice::C_builtInObjectID, nullptr, nullptr)));
    ASSERT_NE(device, nullptr);
    // Each default child becomes one page, so two calls give the two editors expected below.
    ASSERT_TRUE(device->ZcreateDefaultChild());
    ASSERT_TRUE(device->ZcreateDefaultChild());
    // Passed by reference: the device changes the plain editor kind to the multi-page one.
    ZorvanEditingPanelType kind = ZORVAN_EDITING_PANEL_EDITOR;
    juce::Array<ZBaseObject*> editors;
    ASSERT_TRUE(device->ZcreateObjectEditor(nullptr, kind, editors));
    EXPECT_EQ(kind, ZORVAN_EDITING_PANEL_MULTI_PAGE);
    ASSERT_EQ(editors.size(), 2);

    // Declared after the device and before the panel, so both outlive the panel that uses them.
    ZBaseTitleBarPanel parent{nullptr, Z_TITLE_BAR_PROJECT};
    parent.setBounds(0, 0, 900, 700);
    auto panel = std::make_unique<ZMultiPageEditorPanel>(&parent);
    parent.addAndMakeVisible(*panel);
    panel->ZsetMultiPageEditors(nullptr, editors, device.get());
    auto* first = dynamic_cast<ZControlPanelEditor*>(panel->ZgetPageEditor(0));
    auto* second = dynamic_cast<ZControlPanelEditor*>(panel->ZgetPageEditor(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The panel starts in edit mode, where no live values are wanted even for the shown page.
    EXPECT_TRUE(first->ZgetEditingState());
    EXPECT_FALSE(first->tolmarSubscribed);

    // Going online ends editing and subscribes the shown page.
    panel->ZsetPanelOperatingMode(Z_GUI_CONTROL_MODE, 0, nullptr);
    EXPECT_FALSE(first->ZgetEditingState());
    EXPECT_TRUE(first->tolmarSubscribed);
    // Hiding drops the subscription although the panel stays online, and showing it takes the
    // subscription up again.
    panel->ZhidePanel();
    EXPECT_FALSE(first->tolmarSubscribed);
    panel->ZshowPanel();
    EXPECT_TRUE(first->tolmarSubscribed);

    // Another page shown: the one left goes quiet.
    panel->pageList.ZselectPageItem(1);
    EXPECT_FALSE(first->tolmarSubscribed);
    EXPECT_TRUE(second->tolmarSubscribed);

    // Back in edit mode, the page now shown must give up its subscription without being hidden
    // first.
    panel->ZsetPanelOperatingMode(Z_GUI_EDIT_MODE, 0, nullptr);
    EXPECT_FALSE(second->tolmarSubscribed);
    EXPECT_TRUE(second->ZgetEditingState());
    // Destroys the panel while its parent and the device still exist.
    panel.reset();
}
