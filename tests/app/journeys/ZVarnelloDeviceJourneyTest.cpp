// A project holding a Varnello DSP processor opened in the real window: the device and its
// schematic come back from the file, and File > Save writes its element unchanged.
#include "ZJourneySupport.h"

#include "app/dialogs/ZConsoleDesignTemplateSelectionDialog.h"
#include "app/tolmar/ZDeviceCardConfigWarningDialog.h"
#include "core/ZDSPDesignInfo.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "model/varnello/ZVarnelloDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "objects/ZObjectFactory.h"

using namespace zjourney;

namespace
{
// Runs the application on project files written into the test's home folder: each test prepares a
// file, opens it, finds the device in the project's model and compares the model, the block on the
// system view and the saved text. The save and reopen tests use the text of one save as the
// reference for the next, so anything lost or reordered on loading shows up as a difference.
// Pointers to a project and its devices are fetched again after each opening. The template test
// also fills a static list of designs, which it empties when it ends.
constexpr ZorvanObjectID c_varnelloID = 700000;

// A prepared "Varnello/Ilo/Tev Series" project file (type 0) with one Varnello DSP processor.
juce::File writeVarnelloProject(const juce::File& folder)
{
    return writeProjectWithDevice(folder, "varnello.pjxml", 0, c_varnelloID, "Hall DSP");
}
} // namespace

TEST_F(Journey, VarnelloProcessorProjectOpensAndSavesAgain)
{
    throughDisplayServer();
    const juce::File file = writeVarnelloProject(home);
    ASSERT_TRUE(file.existsAsFile());
    // A fatal failure inside the helper only leaves the helper. The macro ends the test as well,
    // so nothing below runs on a project that did not open.
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(file));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->projectType, 0);
    const auto devices = childrenOf<ZVarnelloDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0]->name, "Hall DSP");
    EXPECT_EQ(childrenOf<ZSchematicContainer>(*devices[0]).size(), 1);

    // File > Save writes the device's element as it was read, but for the size its block on
    // the system view gave it (the prepared file was written without a window).
    const auto element = [](const juce::String& text)
    {
        // Both tags are kept in the cut. A text without the element gives an empty string, and two
        // empty strings would compare equal, which is why the prepared text is checked for the
        // device's name before the comparison.
        juce::String device = text.fromFirstOccurrenceOf("<VARNELLO_DEVICE", true, false)
                                  .upToFirstOccurrenceOf("</VARNELLO_DEVICE>", true, false);
        for (const char* size : {" WIDTH=\"", " HEIGHT=\""})
        {
            // The leading space keeps CONTAINER_WIDTH from matching, and the search for the
            // closing quote starts behind the opening one. For WIDTH="120" the cut runs from that
            // space to the closing quote, 12 characters. Only a match before the first '>' is cut,
            // so sizes inside the device's children stay in the comparison.
            const int at = device.indexOf(size);
            const int end = device.indexOfChar(at + (int) strlen(size), '"');
            if (at >= 0 && end > at && at < device.indexOfChar('>'))
                device = device.replaceSection(at, end + 1 - at, {});
        }
        return device;
    };
    // Read before the save, which writes to the same file.
    const juce::String before = element(file.loadFileAsString());
    ASSERT_TRUE(before.contains("NAME=\"Hall DSP\""));
    ASSERT_TRUE(saveProject());
    const juce::String saved = file.loadFileAsString();
    EXPECT_EQ(element(saved), before);
    // The size was cut out of the comparison, so it is checked here on its own: the saved figures
    // must be those the live device holds, height directly after width.
    EXPECT_TRUE(saved.contains(" WIDTH=\"" + juce::String((int) devices[0]->ZSizableComponent::width) + "\" HEIGHT=\"" +
                               juce::String((int) devices[0]->ZSizableComponent::height) + "\""));
}

TEST_F(Journey, VarnelloProcessorPlacedFromTheLibrarySavedAndReopened)
{
    throughDisplayServer();
    // Asked before anything is prepared, since this test has to save under a new name and open
    // that file. GTEST_SKIP returns from the test body, so the run counts as skipped and not as
    // failed.
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    const juce::File file = writeVarnelloProject(home);
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(file));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);

    // A second processor dragged from the library onto the system view shows its block.
    ASSERT_TRUE(dropLibraryLeaf("Varnello DSP processor 4 x 4", {420, 260}));
    auto devices = childrenOf<ZVarnelloDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 2);
    // The prepared processor is the first child of its type and the dropped one the second. The
    // position of 420, 260 checked next confirms that this is the dropped one.
    auto* placed = devices[1];
    EXPECT_EQ(placed->x, 420);
    EXPECT_EQ(placed->y, 260);
    EXPECT_EQ(childrenOf<ZSchematicContainer>(*placed).size(), 1);
    auto* block = connectivityBlockOf(*editor, placed);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(dynamic_cast<ZVarnelloDSPDeviceGUIComponent*>(block), nullptr);
    EXPECT_TRUE(block->isShowing());
    // A copy of the name, so that the comparison after reopening does not go through a pointer
    // into the project that was open before.
    const juce::String placedName = placed->name;

    const juce::File saved = home.getChildFile("two processors.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    const juce::String text = saved.loadFileAsString();
    int elements = 0;
    // The line break and the trailing space make this count opening tags at the start of a line
    // only, not closing tags. Each search resumes one character after the last hit, otherwise it
    // would find the same tag for ever.
    for (int at = text.indexOf("\n<VARNELLO_DEVICE "); at >= 0; at = text.indexOf(at + 1, "\n<VARNELLO_DEVICE "))
        ++elements;
    EXPECT_EQ(elements, 2) << text;

    ASSERT_TRUE(openProjectFromFileMenu(saved));
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    devices = childrenOf<ZVarnelloDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[1]->name, placedName);
    EXPECT_NE(connectivityBlockOf(*projectEditor(), devices[1]), nullptr);
    ASSERT_TRUE(saveProject());
    // Nothing was edited between opening and saving, so the whole file must match, block sizes and
    // positions included, not just the device elements.
    EXPECT_EQ(saved.loadFileAsString(), text) << "the file changed after reopening";
}

namespace
{
// A prepared "Varnello/Ilo/Tev Series" project file with one device of an earlier Varnello
// definition: a touch panel console.
juce::File writeConsoleProject(const juce::File& folder)
{
    // This runs before the project is opened, so the definitions may not be there yet. A library
    // that already knows the processor's ID is not loaded a second time.
    if (ZDefinitionLibraryManager::ZfindDefinition(c_varnelloID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    ZorvanObjectID touchID = 0;
    // Takes the first touch panel definition in the range, both ends included; the loop stops once
    // touchID is set. An ID without a definition, or with one of another class, casts to null and
    // is passed over.
    for (juce::uint32 id = 200000; id <= 200238 && touchID == 0; ++id)
        if (auto* d = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(id));
            d != nullptr && d->compileType == Z_COMPILE_VARNELLO_TOUCH)
            touchID = (ZorvanObjectID) id;
    // An empty File does not exist as a file, so the caller's existsAsFile check stops the test
    // here instead of opening a project without a device.
    if (touchID == 0)
        return {};
    return writeProjectWithDevice(folder, "console.pjxml", -1, touchID, "Lobby Panel", 140);
}
} // namespace

TEST_F(Journey, EarlierVarnelloDeviceOpensWithItsBlockAndSavesTheSame)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    const juce::File file = writeConsoleProject(home);
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(file));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto devices = childrenOf<ZVarConsoleDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0]->name, "Lobby Panel");
    auto* block = connectivityBlockOf(*projectEditor(), devices[0]);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(dynamic_cast<ZVarnelloDeviceGUIComponent*>(block), nullptr);
    EXPECT_TRUE(block->isShowing());

    const juce::File saved = home.getChildFile("console saved.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    const juce::String text = saved.loadFileAsString();
    EXPECT_TRUE(text.contains("\n<VARCONSOLE_DEVICE DEF_ID=\"")) << text;
    EXPECT_TRUE(text.contains("<TOUCH_PANEL"));
    ASSERT_TRUE(openProjectFromFileMenu(saved));
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    devices = childrenOf<ZVarConsoleDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    // The device must come back with its one child, not just with its own attributes.
    EXPECT_EQ(devices[0]->children.size(), 1);
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(saved.loadFileAsString(), text) << "the file changed after reopening";
}

namespace
{
// Set-up: the design file of a processor of the library whose schematic holds one gain module
// of that name, written as the processor exports its design. True when written.
bool writeTemplateDesign(const juce::File& target, const juce::String& moduleName)
{
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr)
        return false;
    project->projectType = 1;
    std::unique_ptr<ZTolmarDSPDevice> dsp(
        dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(C_dspDeviceID, project.get(), nullptr)));
    // The raw pointer is taken first because dsp is empty once it has been moved into the project.
    // The project then owns the device and lives until the function returns, so the pointer holds
    // through the export. The module below is handled the same way: it is set up first and then
    // moved into the schematic.
    auto* device = dsp.get();
    if (dsp == nullptr || !dsp->ZcreateDefaultChild() || !project->ZaddChild(std::move(dsp)))
        return false;
    auto* schematic = device->zgetFirstSchematic();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject((ZorvanObjectID) 1, schematic, nullptr));
    auto* module = dynamic_cast<ZDSPModuleComponent*>(object.get());
    if (schematic == nullptr || module == nullptr)
        return false;
    module->ZreConstructIOPointsFromDefinition();
    module->ZsetName(moduleName);
    if (!schematic->ZaddChild(std::move(object)))
        return false;
    // The target's folder may not exist yet. It is created first, and the export is not tried if
    // that fails; a folder already there counts as success.
    return target.getParentDirectory().createDirectory() && device->ZexportSchematic(target);
}

// Set-up: the downloaded template list of the data folder, read back as the program reads it:
// "Meeting Room" downloaded (design and picture in the cache folder), "Lecture Hall" not yet.
bool writeTemplateList(const juce::File& dataFolder, const juce::String& model, const juce::String& moduleName)
{
    const juce::File cache = dataFolder.getChildFile(ZDSPDesignInfo::C_cacheFolderName);
    // The design goes first because writing it creates the cache folder the picture is put into.
    // No file is written for the lecture entry, which is what makes it a template still to be
    // downloaded.
    if (!writeTemplateDesign(cache.getChildFile("meeting.sxml"), moduleName) ||
        !cache.getChildFile("meeting.png").replaceWithData("\x89PNG\r\n\x1a\n", 8))
        return false;
    // The cache locations are bare file names that must match the files written to the cache
    // folder above. Both entries name the same model, so both are offered for the device under
    // test.
    const juce::String list = "<DSP_DESIGN_TEMPLATES><DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"1\">"
                              "<DESIGN NAME=\"Meeting Room\" DESC=\"Four microphones to two zones\" "
                              "DESIGN_CACHE_LOCATION=\"meeting.sxml\" IMAGE_CACHE_LOCATION=\"meeting.png\" "
                              "DESIGN_DOWNLOAD_URL=\"http://127.0.0.1:9/meeting.zip\" SUPPORTED_MODEL=\"(" + model + ")\"/>"
                              "<DESIGN NAME=\"Lecture Hall\" DESC=\"One lectern\" "
                              "DESIGN_CACHE_LOCATION=\"lecture.sxml\" IMAGE_CACHE_LOCATION=\"lecture.png\" "
                              "DESIGN_DOWNLOAD_URL=\"http://127.0.0.1:9/lecture.zip\" SUPPORTED_MODEL=\"(" + model + ")\"/>"
                              "</DESIGN_LIST></DSP_DESIGN_TEMPLATES>";
    if (!dataFolder.getChildFile(ZDSPDesignInfo::C_listFileName).replaceWithText(list))
        return false;
    ZDSPDesignInfo::ZloadDesignListFromFile(dataFolder.getFullPathName());
    // True only if the list, read back from the file, has a design for this model; a list that was
    // written but not understood fails the set-up here.
    return ZDSPDesignInfo::ZhasDesignDescription(model);
}

// Builds the block's pop-up without showing it and looks for the entry by its ID. The iterator is
// told to go into submenus, so an entry nested in one is found too.
bool hasItem(ZDeviceGUIComponent& block, int itemID)
{
    juce::PopupMenu menu;
    block.ZpreparePopup(&menu);
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == itemID)
            return true;
    return false;
}
} // namespace

TEST_F(Journey, ProcessorDesignLoadsFromADownloadedTemplate)
{
    throughDisplayServer();
    const juce::File file = writeProjectWithDevice(home, "template.pjxml", 1, C_dspDeviceID, "Hall DSP");
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(file));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    const auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* dsp = devices[0];
    auto* block = dynamic_cast<ZVarnelloDeviceGUIComponent*>(connectivityBlockOf(*projectEditor(), dsp));
    ASSERT_NE(block, nullptr);
    const int item = ZVarnelloDeviceGUIComponent::C_importTemplateItem;
    EXPECT_FALSE(hasItem(*block, item)) << "no template of the model is downloaded";

    ASSERT_TRUE(writeTemplateList(dataFolder(), dsp->ZgetDeviceModel(), "Template Gain"));
    // The list of downloaded designs is static and outlives the test. The destructor empties it
    // however the test ends from here on, also when a failing ASSERT returns early, so later tests
    // do not see these templates.
    struct Forget
    {
        ~Forget() { ZDSPDesignInfo::C_downloaded.ZcleanupList(); }
    } forget;
    // The menu is built anew on each call, so the same block offers the entry as soon as the list
    // is loaded, without reopening the project.
    ASSERT_TRUE(hasItem(*block, item));

    // Right-click, the entry; "Yes" to overwriting the design. Through the display server the
    // menu opens under the pointer, which walks to the entry as a person's does.
    ztest::ZAlertClicker yes(label(81));
    ASSERT_TRUE(chooseFromBlockMenu(*block, label(853)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return yes.answered; }));
    EXPECT_EQ(yes.title, label(85));

    // The template dialog lists the blank design, then the templates; one not downloaded cannot
    // be chosen: clicking it leaves "Blank Design" selected.
    auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetInstance();
    // The limit bounds only a hang: a starved machine shows the dialog late.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }, 30000));
    auto& screen = *ZConsoleDesignTemplateSelectionDialog::C_designScreen;
    // The blank design is held apart in blankItem and is not counted: two items are the two
    // templates, in the order of the list.
    ASSERT_EQ(screen.items.size(), 2);
    ASSERT_NE(screen.blankItem, nullptr);
    EXPECT_TRUE(screen.blankItem->isSelected());
    EXPECT_EQ(screen.items[0]->name, "Meeting Room");
    EXPECT_EQ(screen.items[1]->name, "Lecture Hall (Design Not Downloaded Yet)");
    // With true the position is relative to the tree view and follows its scrolling, which suits a
    // click given in the tree's own coordinates. It is worked out at each click, not kept.
    const auto rowCentre = [&](juce::TreeViewItem& item) { return item.getItemPosition(true).getCentre(); };
    user.Zclick(screen.tree, rowCentre(*screen.items[1]));
    // The selection is expected to stay as it was, so there is no change to wait for. The fixed
    // pause lets the click be handled first; without it the check could pass before the click had
    // any effect.
    ztest::ZpumpFor(50);
    EXPECT_TRUE(screen.blankItem->isSelected());
    EXPECT_EQ(screen.description.getText(), "Blank Design - User can design from scratch.");
    user.Zclick(screen.tree, rowCentre(*screen.items[0]));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.items[0]->isSelected(); }));
    EXPECT_EQ(screen.description.getText(), "Four microphones to two zones");

    // "Ok" loads the design; the block then says so in an information box.
    ztest::ZAlertClicker ok(label(79));
    user.ZclickCentre(dialog->okButton);
    // The box comes after the load, so the schematic is read only once it has been answered.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }));
    EXPECT_EQ(ok.title, label(83));
    auto* schematic = dsp->zgetFirstSchematic();
    ASSERT_NE(schematic, nullptr);
    juce::StringArray names;
    for (auto* module : childrenOf<ZDSPModuleComponent>(*schematic))
        names.add(module->name);
    // This name was given only to the module in the template's design, so finding it shows that
    // the template's content arrived, not merely that the device has a schematic.
    EXPECT_TRUE(names.contains("Template Gain")) << names.joinIntoString(", ");
}
