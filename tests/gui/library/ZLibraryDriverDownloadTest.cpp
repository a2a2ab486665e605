// The library's Lua driver downloads (double clicks in the real window, HTTPS from the loopback
// peer trusted through the network seam), its preset branches and its attachment to a preset list.
#include "gui/library/ZComponentSelectionDisplay.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "model/modules/ZDSPModuleTestSupport.h"
#include "ZHTTPTestPeer.h"
#include "ZZipTestSupport.h"

#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "network/transport/ZNetworkSeams.h"

#include <functional>
#include <map>

namespace
{
// Counts completion notices by file name, whatever their flag says, so a second download of the
// same file would show as 2. The lock lets the notice arrive on a different thread from the one
// that reads the count.
struct Notices : ZURLFileLoaderListener
{
    void ZfileDownloadCompleted(juce::String fileName, bool) override
    {
        const juce::ScopedLock sl(lock);
        ++count[fileName];
    }
    int of(const juce::String& fileName)
    {
        const juce::ScopedLock sl(lock);
        // Indexing the map adds a zero entry for a name not seen before, so an unknown file reads
        // as 0. This is also why the method cannot be const.
        return count[fileName];
    }
    juce::CriticalSection lock;
    std::map<juce::String, int> count;
};

// Depth-first search for an exact name that returns the first match. A null item or no match gives
// nullptr. The pointer is valid only until the tree is rebuilt.
ZTreeLeafItem* findLeaf(juce::TreeViewItem* item, const juce::String& name)
{
    if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(item))
        return leaf->name == name ? leaf : nullptr;
    for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
        if (auto* found = findLeaf(item->getSubItem(i), name))
            return found;
    return nullptr;
}

// Definitions, settings and the data folder as the library expects them when it is built.
struct Prepared
{
    // The work is done in a constructor so that it can run as a member initialiser. The body of
    // the fixture's constructor would be too late, because the library member has already been
    // built by then.
    explicit Prepared(const juce::File& dataFolder)
    {
        zdsp::loadBuiltInDefinitions();
        for (auto& s : ZSystemSetting::C_Singleton.treeStates)
            s = {};
        ZSystemSetting::C_Singleton.dataFolder = dataFolder.getFullPathName();
    }
};

// The members depend on their order of declaration: the old data folder is saved, the temporary
// one is created, Prepared switches to it, and only then is the library built. Destruction runs
// the other way round, so the library goes before the window, the peer and the folder.
struct ZLibraryDriverDownloadTest : ::testing::Test
{
    ZLibraryDriverDownloadTest()
    {
        // The peer's certificate is set as certificate authority for the process, so that HTTPS
        // downloads from it are accepted. It has to be in place before a test starts its first
        // download.
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.certificateAuthorityFile = peer.ZcertificateFile().getFullPathName();
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
    }
    ~ZLibraryDriverDownloadTest() override
    {
        // The driver list is shared by the whole process, so the drivers this test listed are
        // taken out again.
        for (auto id : listed)
            ZDefinitionLibraryManager::ZremoveLuaDeviceAndDriverID(id);
        ZNetworkEnvironment::ZsetTestEnvironment({}); // the test main's, for the tests after this one
        ZSystemSetting::C_Singleton.dataFolder = savedFolder;
        for (auto& s : ZSystemSetting::C_Singleton.treeStates)
            s = {};
    }

    static juce::String description(juce::uint32 id) { return "Test Amp " + juce::String(id); }
    // The caption of a leaf before installation. For ID 4001001 it is "Test Amp 4001001 - Not
    // Installed Yet.", and after installation only "Test Amp 4001001" remains.
    static juce::String notInstalled(juce::uint32 id) { return description(id) + " - Not Installed Yet."; }
    // Used for the driver list as well as for the downloaded file, so both describe the same
    // device. The extra text is inserted as it is and must already be valid, escaped XML
    // attributes.
    static juce::String definition(juce::uint32 id, const juce::String& extra)
    {
        return "<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"Drv" + juce::String(id) + "\" DESC=\"" +
               description(id) +
               "\" MANUFACTURER=\"Acme\" CAT1=\"TOLMAR\" CAT2=\"AMPLIFIER\" CTL_DRIVER_TYPE=\"1\" CTL_PCOL=\"" +
               juce::String(id) + "\" " + extra + "/>";
    }
    // A driver's cache file as its ZIP carries it.
    static juce::String driverFile(juce::uint32 id)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN><ZORVAN_HEADER XML_TYPE=\"15\"/><LIBRARY>"
               "<DRIVER_DEF>" +
               definition(id, {}) + "</DRIVER_DEF></LIBRARY></ZORVAN>";
    }
    // The whole driver file travels inside the query, so it is escaped as a parameter; its quotes,
    // spaces and brackets would otherwise break the address. A delay keeps the download running
    // while a test does something else.
    juce::String zipURL(juce::uint32 id, int delayMs = 0) const
    {
        return peer.Zurl("/zip?ms=" + juce::String(delayMs) + "&name=Lua_" + juce::String(id) +
                         ".xml&b=" + juce::URL::addEscapeChars(driverFile(id), true));
    }
    // Lists official drivers not installed yet, each with its download address (none when empty).
    void listDrivers(const std::vector<std::pair<juce::uint32, juce::String>>& drivers)
    {
        juce::String text = "<LIST><LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"1\">";
        for (const auto& [id, url] : drivers)
        {
            // An address contains "&", which may not stand bare in an XML attribute:
            // "ms=1500&name=" is written as "ms=1500&amp;name=". The parser turns it back, which
            // the comparison with downloadURL below confirms.
            text << definition(id, url.isEmpty() ? juce::String() : "DL_URL=\"" + url.replace("&", "&amp;") + "\"");
            // Noted before the list is loaded, so the destructor removes the driver even if a
            // later check in this function fails.
            listed.add(id);
        }
        text << "</LUA_DRIVER_LIST></LIST>";
        auto root = juce::parseXML(text);
        ASSERT_NE(root, nullptr);
        ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromXML(*root);
        for (const auto& [id, url] : drivers)
            ASSERT_EQ(ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id)->downloadURL, url);
    }
    // Double-clicks the leaf where the tree view shows it.
    void doubleClick(ZTreeLeafItem* leaf)
    {
        ASSERT_NE(leaf, nullptr);
        // An item inside a closed branch is not laid out, so every ancestor is opened before its
        // position is asked for.
        for (auto* parent = leaf->getParentItem(); parent != nullptr; parent = parent->getParentItem())
            parent->setOpen(true);
        library.treeView.scrollToKeepItemVisible(leaf);
        ztest::pumpMessages(); // the tree lays out its items on a posted update
        ASSERT_TRUE(ztest::ZpumpUntil(
            [&] { return library.treeView.getLocalBounds().contains(leaf->getItemPosition(true).getCentre()); }))
            << leaf->name;
        // Read again after the wait, because the layout may have moved the row. The position is
        // relative to the tree view, which is also what the double click is given.
        const auto area = leaf->getItemPosition(true);
        ASSERT_TRUE(library.treeView.getLocalBounds().contains(area.getCentre())) << leaf->name;
        window.ZdoubleClick(library.treeView, {area.getX() + 20, area.getCentreY()});
    }
    void showSystemTree()
    {
        window.ZsetSlot(window.library, library);
        library.projectType = 0;
        library.ZsetSelectionTree(Z_TREE_SYSTEM);
    }
    // Searches the current brand tree on each call. Tests call it again after a rebuild, since the
    // leaves found earlier no longer exist.
    ZTreeLeafItem* treeLeaf(const juce::String& name) { return findLeaf(library.varnelloBrandRoot.get(), name); }

    // The libraries keep a removed driver's definition for the rest of the process: each test
    // lists drivers of IDs no earlier test of the process used.
    static juce::uint32 zfreshIDs()
    {
        // The static lasts as long as the process. The first fixture gets 4001000 and the next
        // 4001100, so offsets below 100, such as base + 16, never overlap.
        static juce::uint32 next = 4000900;
        return (next += 100);
    }
    const juce::uint32 base = zfreshIDs();
    // Must stay above prepared, which overwrites this setting.
    const juce::String savedFolder = ZSystemSetting::C_Singleton.dataFolder;
    ztest::TempFolder folder;
    Prepared prepared{folder.dir};
    ZHTTPTestPeer peer{true};
    juce::Array<juce::uint32> listed;
    ztest::ZTestWindow window;
    // Held by pointer so that a test can destroy the library early, while its own local objects
    // are still alive.
    std::unique_ptr<ZComponentSelectionDisplay> owned;
    // The initialiser fills owned, so owned has to be declared first. After owned.reset() this
    // reference must not be used.
    ZComponentSelectionDisplay& library = *(owned = std::make_unique<ZComponentSelectionDisplay>());
};
} // namespace

TEST_F(ZLibraryDriverDownloadTest, ADoubleClickDownloadsOnceAndInstallsAcrossATreeRebuild)
{
    ASSERT_TRUE(peer.ZisRunning());
    const juce::uint32 id = base + 1;
    // The delay of 1500 ms leaves time to search, double-click the copy and rebuild the tree while
    // the download is still running.
    listDrivers({{id, zipURL(id, 1500)}});
    // The fixture built the library before this driver was listed, so the device tree has to be
    // rebuilt to take it in.
    library.ZreConstructDeviceTree(false);
    showSystemTree();
    Notices notices;
    library.fileLoader->ZaddDownloadListener(&notices);

    auto* leaf = treeLeaf(notInstalled(id));
    ASSERT_NE(leaf, nullptr);
    EXPECT_FALSE(leaf->draggable);
    doubleClick(leaf);
    // The definition belongs to the library manager, not to a leaf, so this pointer can still be
    // used after the tree has been rebuilt.
    auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id);
    EXPECT_TRUE(driver->downloading);
    EXPECT_EQ(leaf->name, notInstalled(id)) << "still not installed while it downloads";

    // The search copy of the same device starts no second download.
    ASSERT_TRUE(window.ZtakeFocus(library.searchEditor));
    for (auto c : description(id))
        window.ZkeyPress(juce::KeyPress((int) c, {}, c));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return library.treeView.getRootItem() == library.searchRoot.get(); }));
    auto* copy = findLeaf(library.searchRoot.get(), notInstalled(id));
    doubleClick(copy);
    // A rebuild while it runs drops the leaves the download started from.
    library.doneButton.triggerClick();
    // The click on Done is only posted, so this rebuild runs before it is handled, with the search
    // results still on display. From here on leaf and copy must not be used.
    library.ZreConstructDeviceTree(true);

    // The flag is cleared after a failure as well, so the end of the wait says nothing about
    // success. The cached flag checked next does.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !driver->downloading; }, 20000));
    EXPECT_TRUE(driver->cached);
    // Two double clicks, one on the tree leaf and one on its search copy, must end in a single
    // completed download.
    EXPECT_EQ(notices.of("Lua_" + juce::String(id) + ".xml"), 1);
    auto* installed = treeLeaf(description(id));
    ASSERT_NE(installed, nullptr) << "the rebuilt leaf shows the plain description";
    EXPECT_TRUE(installed->draggable);
    EXPECT_FALSE(installed->doubleClickEnabled);
    // Search copies are separate leaves, so the installed caption has to reach them as well as the
    // tree.
    bool copyInstalled = false;
    for (auto* c : library.varnelloSearchItems)
        copyInstalled = copyInstalled || c->name == description(id);
    EXPECT_TRUE(copyInstalled);
    EXPECT_TRUE(juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id)).existsAsFile());
    library.fileLoader->ZremoveDownloadListener(&notices);
}

TEST_F(ZLibraryDriverDownloadTest, AFailedDownloadLeavesTheDeviceNotInstalled)
{
    ASSERT_TRUE(peer.ZisRunning());
    // In order: an error status, a body that breaks off, no address at all, an archive with an
    // extra entry beside the driver file, and an archive that carries another driver's file (the
    // one for base + 16 offered for base + 15).
    const std::vector<std::pair<juce::uint32, juce::String>> drivers{
        {base + 11, peer.Zurl("/status/404")},
        {base + 12, peer.Zurl("/truncate?b=PK")},
        {base + 13, {}},
        {base + 14, peer.Zurl("/hex?b=" + ztest::ZzipHex({{"Lua_" + juce::String(base + 14) + ".xml", driverFile(base + 14)},
                                                         {"x.lua", "x"}}))},
        {base + 15, peer.Zurl("/hex?b=" + ztest::ZzipHex({{"Lua_" + juce::String(base + 16) + ".xml", driverFile(base + 16)}}))},
    };
    listDrivers(drivers);
    library.ZreConstructDeviceTree(false);
    showSystemTree();
    for (const auto& [id, url] : drivers)
    {
        SCOPED_TRACE(url);
        auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id);
        doubleClick(treeLeaf(notInstalled(id)));
        if (url.isEmpty())
        {
            EXPECT_FALSE(driver->downloading) << "no address: nothing starts";
            continue;
        }
        // Set by the double click itself, so it can be checked before the wait lets the download
        // finish.
        EXPECT_TRUE(driver->downloading);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return !driver->downloading; }, 20000));
        EXPECT_FALSE(driver->cached);
        auto* leaf = treeLeaf(notInstalled(id));
        ASSERT_NE(leaf, nullptr);
        EXPECT_FALSE(leaf->draggable);
        EXPECT_TRUE(leaf->doubleClickEnabled) << "it can be tried again";
        // Uses exists() rather than existsAsFile(), so a directory left under that name would be
        // noticed too.
        EXPECT_FALSE(juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id)).exists());
    }
    EXPECT_EQ(library.fileLoader->ZgetQueuedCount(), 0);
    const juce::File cache(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedDirectory());
    // The search is recursive and includes directories, so partly unpacked remains at any depth
    // would show up.
    EXPECT_TRUE(cache.findChildFiles(juce::File::findFilesAndDirectories, true).isEmpty())
        << "a refused archive adds nothing to the driver cache";
}

TEST_F(ZLibraryDriverDownloadTest, PresetBranchesFollowTheAttachedList)
{
    window.ZsetSlot(window.library, library);
    library.ZsetSelectionTree(Z_TREE_PRESET);
    EXPECT_EQ(library.presetRoot->getNumSubItems(), 0) << "nothing before a project is attached";
    EXPECT_EQ(library.panelPresetBranch->getNumSubItems(), 0);

    // Local to the test and therefore destroyed before the fixture's members. The library has to
    // let go of it before the test ends.
    ZProjectPresetContainer presets;
    library.ZsetProjectPreset(&presets);
    library.ZsetProjectPreset(&presets);
    EXPECT_EQ(presets.presetListeners.size(), 1) << "attached twice, registered once";
    for (auto* branch : {library.presetRoot.get(), library.panelPresetBranch})
    {
        ASSERT_EQ(branch->getNumSubItems(), 1);
        auto* placeholder = dynamic_cast<ZTreeLeafItem*>(branch->getSubItem(0));
        EXPECT_EQ(placeholder->name, "No Preset Defined");
        // Red marks an attached project without presets. The grey checked further down is for when
        // there is no preset list at all.
        EXPECT_EQ(placeholder->fixedColour, juce::Colours::red);
        EXPECT_FALSE(placeholder->draggable);
        EXPECT_EQ(placeholder->getTooltip(), "No preset defined for this project.");
    }

    // Named presets 7 and 3 appear in ID order, carrying their preset.
    ASSERT_TRUE(presets.ZaddProjectPresetData(7, "Evening", false));
    // Added after preset 7 although its ID is lower, so the order of insertion and the order of
    // IDs differ. The branches update through the listener, without a call to the library.
    ASSERT_TRUE(presets.ZaddProjectPresetData(3, "Morning", false));
    const std::vector<std::pair<ZCategoryBranchItem*, juce::StringArray>> expected{
        {library.panelPresetBranch, {"Preset Button : Morning", "Preset Button : Evening"}},
        {library.presetRoot.get(), {"Morning", "Evening"}}};
    for (const auto& [branch, texts] : expected)
    {
        ASSERT_EQ(branch->getNumSubItems(), 2);
        EXPECT_TRUE(branch->isOpen());
        for (int i = 0; i < 2; ++i)
        {
            auto* leaf = dynamic_cast<ZTreeLeafItem*>(branch->getSubItem(i));
            EXPECT_EQ(leaf->name, texts[i]);
            EXPECT_TRUE(leaf->draggable);
            EXPECT_EQ(leaf->dragKind, 14);
            // Index 0 is preset 3, "Morning", and index 1 is preset 7, "Evening". The leaf must
            // point to the container's own preset object.
            EXPECT_EQ(leaf->data, presets.ZgetProjectPreset(i == 0 ? 3 : 7));
        }
    }
    EXPECT_EQ(dynamic_cast<ZTreeLeafItem*>(library.presetRoot->getSubItem(0))->getTooltip(),
              "Drag and drop preset to scheduler editor");
    // The preset tree shows them in the window.
    auto* shown = dynamic_cast<ZTreeLeafItem*>(library.presetRoot->getSubItem(0));
    EXPECT_TRUE(library.treeView.getLocalBounds().contains(shown->getItemPosition(true).getCentre()));

    // Something that is no preset list: grey placeholders; detaching leaves the list.
    library.ZpresetModified(nullptr);
    // Fetched anew, because the change replaces the preset leaves; the earlier pointers are not
    // used past this point.
    auto* grey = dynamic_cast<ZTreeLeafItem*>(library.presetRoot->getSubItem(0));
    EXPECT_EQ(grey->fixedColour, ZGUIConstant::C_objectSelectionTextColour);
    library.ZsetProjectPreset(nullptr);
    EXPECT_EQ(presets.presetListeners.size(), 0);
    // Destroys the library while the preset list still exists, since the fixture itself would do
    // so only after the list is gone.
    owned.reset();
}
