// A control screen page's own settings in the real window, by mouse and keys: the page of a
// control panel is opened, its empty canvas clicked so that the inspector shows the page, a
// password typed and a background colour chosen there; the logout entries appear with the password,
// and the saved file holds both settings on the page's element.
#include "ZJourneySupport.h"

#include "model/containers/ZControlPanelContainer.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

using namespace zjourney;

TEST_F(Journey, ControlScreenPagePropertiesEditedInTheInspector)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(design.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(design));

    auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(openDeviceEditor("Panel-1"));
    ASSERT_NE(pages, nullptr);
    auto* pageEditor = pages->ZgetPageEditor(pages->currentPage);
    ASSERT_NE(pageEditor, nullptr);
    auto* page = dynamic_cast<ZTolmarControlPanelContainer*>(pageEditor->ZgetModelContainer());
    ASSERT_NE(page, nullptr);

    // The empty page clicked: the inspector shows the page's own entries.
    ASSERT_TRUE(showPageSheet(*pageEditor, ZControlPanelContainer::C_propPassword));
    EXPECT_TRUE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propTimeoutHome));
    EXPECT_TRUE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propBackgroundColour));
    EXPECT_TRUE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propBackgroundImage));
    EXPECT_FALSE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propAutoLogout));
    EXPECT_FALSE(inspector().ZisPropertyShown(Z_PROPERTY_NAME)) << "a page is named in the page list";

    editInInspector(ZControlPanelContainer::C_propPassword, "2468");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return page->password == "2468"; }, 2000));
    ASSERT_TRUE(
        ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(ZControlPanelContainer::C_propAutoLogout); }, 2000))
        << "the logout entries come with a password";
    EXPECT_TRUE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propTimeoutLogout));

    // The colour is chosen from the inspector's colour list.
    const juce::String before = page->bgColor;
    chooseInInspector(ZControlPanelContainer::C_propBackgroundColour, 3);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return page->bgColor != before; }, 2000));
    const juce::String colour = page->bgColor;

    ASSERT_TRUE(saveProject());
    const juce::String saved = design.loadFileAsString();
    const int at = saved.indexOf("<TOLMAR_PANEL ");
    ASSERT_GE(at, 0);
    const juce::String element = saved.substring(at, saved.indexOf(at, ">"));
    EXPECT_TRUE(element.contains(" PASSWORD=\"2468\"")) << element;
    EXPECT_TRUE(element.contains(" BG_COLOR=\"" + colour + "\"")) << element;
}
