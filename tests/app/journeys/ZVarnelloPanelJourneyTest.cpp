// Varnello touch and PC panels in the real window, by mouse and keys: a touch panel dragged from
// the library onto the system view, then each device's block opened to its pages, the page's empty canvas clicked so that the inspector shows
// the page's own entries, a password typed there; File > Save writes it on the page's element, and
// the file opened again saves unchanged.
#include "ZJourneySupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/varnello/ZVarnelloMiniDevice.h"
#include "model/varnello/ZVarnelloPCDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/varnello/ZVarnelloTouchDevice.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectFactory.h"

using namespace zjourney;

namespace
{
// A prepared "Varnello/Ilo/Tev Series" project file with a touch, a PC and a mini panel.
juce::File writePanelProject(const juce::File& folder)
{
    if (ZDefinitionLibraryManager::ZfindDefinition(700104u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr)
        return {};
    project->projectType = 0;
    const auto add = [&](ZorvanObjectID id, const juce::String& name, int x, int y)
    {
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(id, project.get(), nullptr));
        auto* device = dynamic_cast<ZVarnelloDevice*>(made.get());
        if (device == nullptr || !device->ZcreateDefaultChild())
            return false;
        device->ZreConstructIOPointsFromDefinition();
        device->x = x;
        device->y = y;
        device->ZsetName(name);
        if (!project->ZaddChild(std::move(made)))
            return false;
        return true;
    };
    if (!add(700104, "Lobby Touch", 100, 120) || !add(700100, "Office PC", 480, 120) ||
        !add(700110, "Hall Mini", 100, 300))
        return {};
    const juce::File file = folder.getChildFile("panels.pjxml");
    return project->ZsaveProjectXML(file) ? file : juce::File();
}
} // namespace

TEST_F(Journey, VarnelloPanelPagePropertiesEditedSavedAndReopened)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    juce::File design;
    auto* project = startAndOpenPrepared([&] { return writePanelProject(home); }, design);
    ASSERT_NE(project, nullptr);

    // A second touch panel dragged from the library onto the system view: its block and its page.
    ASSERT_TRUE(dropLibraryLeaf("Varnello touch panel (VT-700172)", {300, 440}));
    auto touches = childrenOf<ZVarnelloTouchDevice>(*project);
    ASSERT_EQ(touches.size(), 2);
    auto* placed = touches[1];
    EXPECT_EQ(placed->objectID, 700172u);
    ASSERT_EQ(placed->children.size(), 1);
    EXPECT_NE(dynamic_cast<ZControlPanelTouchContainer*>(placed->children[0]), nullptr);

    struct Case
    {
        juce::String device;
        juce::String password;
        const char* pageTag;
    };
    const Case cases[] = {{"Lobby Touch", "1357", "<TOUCH_PANEL "},
                          {"Office PC", "8642", "<PC_PANEL "},
                          {placed->name, "9753", "<TOUCH_PANEL "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.device);
        auto* device = dynamic_cast<ZComponent*>(projectDevice(c.device));
        ASSERT_NE(device, nullptr);
        auto* block = connectivityBlockOf(*projectEditor(), device);
        ASSERT_NE(block, nullptr);
        EXPECT_NE(dynamic_cast<ZVarnelloDeviceGUIComponent*>(block), nullptr);
        // The block clicked where it shows: the inspector shows the device's own sheet.
        const auto grip = visiblePointOf(*block);
        ASSERT_TRUE(grip);
        user.Zclick(*block, *grip);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(Z_PROPERTY_NAME); }, 3000));

        // The block double-clicked opens the device's pages; the empty page clicked shows the
        // page's own entries in the inspector.
        auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(openDeviceEditor(c.device));
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->pageList.ZgetNumPages(), 1);
        EXPECT_EQ(pages->pageList.ZgetPageName(0), "Page 1");
        auto* pageEditor = pages->ZgetPageEditor(pages->currentPage);
        ASSERT_NE(pageEditor, nullptr);
        auto* page = dynamic_cast<ZControlPanelContainer*>(pageEditor->ZgetModelContainer());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(showPageSheet(*pageEditor, ZControlPanelContainer::C_propPassword));
        EXPECT_TRUE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propTimeoutHome));

        editInInspector(ZControlPanelContainer::C_propPassword, c.password);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return page->password == c.password; }, 2000));
    }

    ASSERT_TRUE(saveProject());
    const juce::String saved = design.loadFileAsString();
    for (const auto& c : cases)
    {
        const int device = saved.indexOf(" NAME=\"" + c.device + "\"");
        ASSERT_GE(device, 0) << c.device;
        const int at = saved.indexOf(device, c.pageTag);
        ASSERT_GE(at, 0) << c.pageTag;
        const juce::String element = saved.substring(at, saved.indexOf(at, ">"));
        EXPECT_TRUE(element.contains(" PASSWORD=\"" + c.password + "\"")) << element;
    }

    // Opened again, the devices and their pages are back, and saving changes nothing.
    EXPECT_EQ(reopenAndSave(design), saved) << "the file changed after reopening";
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(childrenOf<ZVarnelloTouchDevice>(*project).size(), 2);
    EXPECT_EQ(childrenOf<ZVarnelloPCDevice>(*project).size(), 1);
}

// The mini panel's one page: its editor opened from the block, the page's timeout to the home
// page switched on in the inspector (a mini page has no password entry), saved and reopened.
TEST_F(Journey, VarnelloMiniPanelPageTimeoutSetInTheInspector)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    juce::File design;
    ASSERT_NE(startAndOpenPrepared([&] { return writePanelProject(home); }, design), nullptr);
    auto* device = dynamic_cast<ZVarnelloMiniDevice*>(projectDevice("Hall Mini"));
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->children.size(), 1);
    auto* page = dynamic_cast<ZControlPanelMiniContainer*>(device->children[0]);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->timeoutHome);

    auto* panel = openDeviceEditor("Hall Mini");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->editor, nullptr);
    auto* pageEditor = dynamic_cast<ZSelectableDisplay*>(panel->editor);
    ASSERT_NE(pageEditor, nullptr);
    EXPECT_EQ(pageEditor->ZgetModelContainer(), page);
    ASSERT_TRUE(showPageSheet(*panel->editor, ZControlPanelContainer::C_propTimeoutHome));
    EXPECT_FALSE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propPassword));

    toggleInInspector(ZControlPanelContainer::C_propTimeoutHome);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return page->timeoutHome; }, 2000));

    ASSERT_TRUE(saveProject());
    const juce::String saved = design.loadFileAsString();
    const int at = saved.indexOf("<MINI_PANEL ");
    ASSERT_GE(at, 0);
    EXPECT_TRUE(saved.substring(at, saved.indexOf(at, ">")).contains(" TIMEOUT_HOME=\"TRUE\""));
    EXPECT_EQ(reopenAndSave(design), saved) << "the file changed after reopening";
    ASSERT_EQ(childrenOf<ZVarnelloMiniDevice>(*console().ZgetProjectContainer()).size(), 1);
}

// A site master dragged from the library onto the system view: its block, its three lists, its
// sheet in the inspector; File > Save writes it, and the file opened again saves unchanged.
TEST_F(Journey, VarnelloSiteMasterDroppedSavedAndReopened)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    juce::File design;
    auto* project = startAndOpenPrepared([&] { return writePanelProject(home); }, design);
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(dropLibraryLeaf("Varnello site manager (VS-700070)", {520, 440}));
    auto masters = childrenOf<ZVarnelloSMDevice>(*project);
    ASSERT_EQ(masters.size(), 1);
    auto* master = masters[0];
    EXPECT_EQ(master->children.size(), 3);
    EXPECT_NE(master->ZgetWebServerContainer(), nullptr);
    auto* block = connectivityBlockOf(*projectEditor(), master);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(dynamic_cast<ZVarnelloSMDeviceGUIComponent*>(block), nullptr);
    const auto grip = visiblePointOf(*block);
    ASSERT_TRUE(grip);
    user.Zclick(*block, *grip);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(Z_PROPERTY_NAME); }, 10000));

    ASSERT_TRUE(saveProject());
    const juce::String saved = design.loadFileAsString();
    EXPECT_TRUE(saved.contains("<VARNELLO_SITE_MASTER_DEVICE ")) << saved;

    EXPECT_EQ(reopenAndSave(design), saved) << "the file changed after reopening";
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(childrenOf<ZVarnelloSMDevice>(*project).size(), 1);
}
