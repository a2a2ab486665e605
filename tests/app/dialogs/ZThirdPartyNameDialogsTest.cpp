// The third-party names of a project with a Varnello DSP processor and a gain module: the
// control element's name dialog and the project's manager (the table's blanks, renaming and
// deleting in the real window, the export read back).
#include "ZDialogTestSupport.h"

#include "../../common/ZLogCapture.h"
#include "../../common/ZTestSupport.h"
#include "app/dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "app/dialogs/ZConsole3rdPartyControlManager.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlDialComponent.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "model/modules/ZDSP3rdPartyConfigData.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"

using namespace zdialogs;

namespace
{
constexpr ZorvanObjectID c_gainID = 1; // parameter 1 "Gain", 2 "Mute"
constexpr ZorvanObjectID c_dialID = 112000;

// Scans the ids 200000 to 200238 in rising order and gives the first definition that is a Varnello
// device compiled for the DSP. The lookup goes through the definition library, so the libraries
// have to be loaded before the call. It returns 0 when nothing matches, which SetUp turns into a
// failure.
ZorvanObjectID varnelloDSPDefinition()
{
    for (juce::uint32 id = 200000; id <= 200238; ++id)
        if (auto* d = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(id));
            d != nullptr && d->compileType == Z_COMPILE_VARNELLO_DSP)
            return (ZorvanObjectID) id;
    return 0;
}

// Lets Python's openpyxl read the saved workbook, so the export is judged by a reader of its own.
// The result holds one "dim=" line with the used range of the first sheet and one
// "coordinate=value" line for each filled cell, such as "G8=level". When Python cannot be started
// the array is empty, and the callers' contains() checks then fail.
juce::StringArray readCells(const juce::File& book)
{
    juce::ChildProcess process;
    const juce::String script = "import openpyxl,sys\n"
                                "b=openpyxl.load_workbook(sys.argv[1])\n"
                                "s=b.worksheets[0]\n"
                                "print('dim='+s.calculate_dimension())\n"
                                "for r in s.iter_rows():\n"
                                " for c in r:\n"
                                "  if c.value is not None: print('%s=%s'%(c.coordinate,c.value))\n";
    // The path is an argument of its own, so blanks in it need no quoting. With -c Python puts
    // "-c" in sys.argv[0], which makes the path sys.argv[1].
    if (!process.start(juce::StringArray{"/usr/bin/python3", "-c", script, book.getFullPathName()}))
        return {};
    juce::StringArray lines;
    // Reading goes on until the process ends. JUCE captures the error stream as well by default,
    // so a Python error turns up among these lines and in the failure text of the tests.
    lines.addLines(process.readAllProcessOutput());
    lines.removeEmptyStrings();
    return lines;
}

// Builds a project with one DSP device and one gain module in the device's schematic, then gives
// the tests short ways to name a parameter, read the manager's table and make a dial bound to the
// module.
class Manager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The libraries are loaded only when the gain definition is not found yet: the || skips
        // the load for a later test in the same process.
        ASSERT_TRUE(ZDefinitionLibraryManager::ZfindDefinition(c_gainID) != nullptr ||
                    ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        ASSERT_NE(project, nullptr);
        project->name = "Venue";
        const auto dspID = varnelloDSPDefinition();
        ASSERT_NE(dspID, 0);
        std::unique_ptr<ZVarConsoleDevice> device(
            dynamic_cast<ZVarConsoleDevice*>(ZBaseObject::ZcreateObject(dspID, project.get(), nullptr)));
        ASSERT_NE(device, nullptr);
        device->ZcreateDefaultChild();
        device->ZreConstructIOPointsFromDefinition();
        device->ZsetName("Core");
        // The plain pointer is taken before the move empties the unique_ptr. It goes into dsp only
        // after ZaddChild succeeded, so dsp stays null when the device was not added.
        auto* added = device.get();
        ASSERT_TRUE(project->ZaddChild(std::move(device)));
        dsp = added;
        // The first child is expected to be the schematic; a child of another class gives null
        // here and ends the set-up.
        auto* schematic = dynamic_cast<ZSchematicContainer*>(dsp->children[0]);
        ASSERT_NE(schematic, nullptr);
        // "made" owns the module until ZaddChild takes it over; "module" looks at the same object
        // through its own class.
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(c_gainID, schematic->ZgetContainerObject(), nullptr));
        module = dynamic_cast<ZDSPModuleComponent*>(made.get());
        ASSERT_NE(module, nullptr);
        module->ZreConstructIOPointsFromDefinition();
        // Clear of the built-in modules' numbers 1 to 4, which a lookup by number finds first.
        module->componentID = 5;
        ASSERT_TRUE(schematic->ZaddChild(std::move(made)));
        // The number has to survive the adding, because name() and gainDial() address the module
        // by componentID.
        ASSERT_EQ(module->componentID, 5);
    }
    void TearDown() override
    {
        // The screen is reached through a static pointer and is used again by later tests, so it
        // is given no project before this one is destroyed.
        ZConsole3rdPartyControlManagerDialog::ZsetupDialog(nullptr);
        project.reset();
    }

    // Gives the parameter a third-party name through the project, addressed by device and module
    // number. The key is the parameter: 0x000001 is the gain and 0x000002 the mute. The text is
    // copied first, so the caller's string stays as it is whatever the call does with its
    // argument.
    bool name(int key, const juce::String& text)
    {
        juce::String copy(text);
        return project->ZpropagateParentSet3rdPartyControlConfigRequest(key, dsp->componentID, module->componentID,
                                                                        copy);
    }
    // Lists the names in the order of the screen's entries, so an index found here also serves as
    // a table row. It is a snapshot: after a deletion or a new ZsetupDialog it has to be read
    // again.
    juce::StringArray names() const
    {
        juce::StringArray result;
        for (auto* e : screen().entries)
            result.add(e->name);
        return result;
    }
    // The static pointer is used unchecked, so the tests call ZsetupDialog before they come here.
    static ZConsole3rdPartyControlManagerScreen& screen()
    {
        return *ZConsole3rdPartyControlManagerDialog::C_3rdPartyScreen;
    }

    // A dial on the module's gain parameter, attached to the module as offline.
    std::unique_ptr<ZControlDialComponent> gainDial()
    {
        // Null when the object cannot be made as a dial; the caller checks for it.
        auto dial = ZcreateObjectAs<ZControlDialComponent>(c_dialID, nullptr);
        if (dial == nullptr)
            return nullptr;
        auto id = std::make_unique<ZDSPZorvanParameterID>();
        id->ZsetModuleDefinitionName(module->definition != nullptr ? module->definition->name : juce::String());
        // Device and module numbers are those of the fixture's own objects, and parameter 1 below
        // is the gain, so the id points at the same parameter as the key 0x000001 in name().
        id->ZsetDeviceProjectPermID(dsp->componentID);
        id->ZsetModulePermID(module->componentID);
        id->ZsetDSPModType(12);
        id->ZsetDSPChannelID(0);
        id->ZsetDSPAuxID(0);
        id->ZsetDSPParamID(1);
        // The id is filled in completely before this line, since its ownership moves to the dial
        // here. The check is an EXPECT because ASSERT macros need a function that returns void.
        EXPECT_TRUE(dial->ZaddDSPParameter(std::move(id)));
        dial->ZupdateDSPParameterCache();
        dial->ZsetDataValueMode(0);
        // The dial gets a plain pointer to a module that the project owns. The dial is a local of
        // the test body, so it is gone before TearDown destroys the project.
        dial->zattachOfflineDSPModule(module);
        return dial;
    }

    std::unique_ptr<ZProjectContainer> project;
    // Both pointers look into the project and are valid until project.reset().
    ZVarConsoleDevice* dsp = nullptr;
    ZDSPModuleComponent* module = nullptr;
};
} // namespace

TEST_F(Manager, EmptyProjectOffersNoExport)
{
    ZConsole3rdPartyControlManagerDialog::ZsetupDialog(project.get());
    EXPECT_EQ(screen().getNumRows(), 0);
    EXPECT_FALSE(screen().exportButton.isEnabled());
}

TEST_F(Manager, RenameDeleteAndExportInTheWindow)
{
    // Both names are given before ZsetupDialog, which fills the table from the project.
    ASSERT_TRUE(name(0x000001, "level"));
    ASSERT_TRUE(name(0x000002, "mute"));
    ZConsole3rdPartyControlManagerDialog::ZsetupDialog(project.get());
    ASSERT_EQ(screen().getNumRows(), 2);
    EXPECT_TRUE(screen().exportButton.isEnabled());
    // The second row of the same device and module leaves both names blank.
    EXPECT_EQ(screen().ZgetCellText(0, 1), "Core");
    EXPECT_NE(screen().ZgetCellText(0, 3), "");
    EXPECT_EQ(screen().ZgetCellText(1, 1), "");
    EXPECT_EQ(screen().ZgetCellText(1, 3), "");

    auto* dialog = ZConsole3rdPartyControlManagerDialog::ZgetInstance();
    // Made before the window opens. The last check of this test expects the pair of 8, the number
    // passed to show, and 1 for "Ok".
    ResultRecorder results;
    ASSERT_NE(show(*dialog, 8, false), nullptr);
    ztest::ZpumpFor(50);

    // The row is looked up because the order of the entries is not taken for granted; the next
    // line catches the -1 of a missing name.
    const int row = names().indexOf("mute");
    ASSERT_GE(row, 0);
    // Types a new name into the cell as a person does and ends with Return. The cell is fetched
    // again on each call rather than kept, as a table may replace its cell components. A failed
    // ASSERT in here leaves the lambda only, not the test.
    auto rename = [&](const juce::String& text)
    {
        auto* cell = dynamic_cast<ZTextEditorTableComponent*>(screen().listBox.getCellComponent(7, row));
        ASSERT_NE(cell, nullptr);
        ztest::ZUser user;
        user.ZclickCentre(cell->editor);
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::ctrlModifier, 0));
        user.Ztype(text);
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        ztest::ZpumpFor(30);
    };
    {
        ztest::ZScriptedPrompter prompter; // the same name: no message
        rename("mute");
    }
    {
        ztest::ZScriptedPrompter prompter;
        // The other entry of the project already holds "level", so the row keeps "mute".
        prompter.Zexpect(ZPromptKind::warning, 0, "Name already used");
        rename("level");
    }
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "invalid char : =");
        rename("a=b");
    }
    {
        ztest::ZScriptedPrompter prompter;
        rename("silence");
    }
    // Set up once more from the project, so the two checks below see the name that the project
    // stored and not merely the text left in the cell.
    ZConsole3rdPartyControlManagerDialog::ZsetupDialog(project.get());
    EXPECT_TRUE(names().contains("silence"));
    EXPECT_FALSE(names().contains("mute"));

    // Export: the sheet ends at row 7 + 2 and holds both names.
    ztest::LogCapture log; // the workbook is staged in a data folder of its own
    ztest::TempFolder folder;
    const juce::File book = folder.dir.getChildFile("names.xlsx");
    {
        ztest::ZScriptedPrompter prompter;
        // The two prompts come in this order: the file chooser, answered with the path, and then
        // the success message.
        prompter.ZexpectFile(ZPromptKind::fileSave, book)
            .Zexpect(ZPromptKind::info, 0, "Successfully saved 3rd Party Control Configuration");
        ztest::ZUser user;
        user.ZclickCentre(screen().exportButton);
        ztest::ZpumpFor(30);
    }
    const juce::StringArray cells = readCells(book);
    // Two entries fill the rows 8 and 9, which makes 9 the last row of the range.
    EXPECT_TRUE(cells.contains("dim=A1:O9")) << cells.joinIntoString("\n");
    // Either row will do, because the order of the two entries is not fixed.
    EXPECT_TRUE(cells.contains("G8=level") || cells.contains("G9=level")) << cells.joinIntoString("\n");

    // Deleting: "No" keeps the entry, "Yes" removes it.
    const int doomed = names().indexOf("level");
    auto pressDelete = [&]
    {
        auto* cell = dynamic_cast<ZButtonTableComponent*>(screen().listBox.getCellComponent(8, doomed));
        ASSERT_NE(cell, nullptr);
        ztest::ZUser user;
        user.ZclickCentre(cell->button);
        ztest::ZpumpFor(50);
    };
    {
        ztest::ZScriptedPrompter prompter;
        // The second argument is the answer: 1 is "No" and 0, used further down, is "Yes".
        prompter.Zexpect(ZPromptKind::yesNo, 1, "Removing 3rd Party Control Config \"level\".");
        pressDelete();
    }
    EXPECT_EQ(screen().getNumRows(), 2);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0);
        pressDelete();
    }
    EXPECT_EQ(names(), juce::StringArray({"silence"}));

    ztest::ZUser user;
    user.ZclickCentre(dialog->okButton);
    EXPECT_TRUE(closed(*dialog));
    // back() on an empty vector is undefined, so an empty list has to end the test first.
    ASSERT_FALSE(results.results.empty());
    EXPECT_EQ(results.results.back(), std::make_pair(8, 1));
}

TEST_F(Manager, ControlNameDialogCreatesRefusesAndRemovesByKeyboardAndMouse)
{
    auto dial = gainDial();
    ASSERT_NE(dial, nullptr);
    auto* dialog = ZConsole3rdPartyControlConfigDialog::ZgetInstance();
    // ZgetInstance comes first, and the static screen pointer is read after it.
    auto& screen = *ZConsole3rdPartyControlConfigDialog::C_3rdPartyScreen;
    ZConsole3rdPartyControlConfigDialog::ZsetupDialog(dial.get());
    EXPECT_EQ(screen.nameBox.getText(), "");
    EXPECT_EQ(screen.ZgetMaximumNames(), 100);
    ResultRecorder results;
    // The 2 comes back in the recorded result; the second opening uses 3, so the two ends can be
    // told apart.
    ASSERT_NE(show(*dialog, 2, false), nullptr);
    // Through the display server, which gives the clicked window the X focus first: injected,
    // the focus events the display sends for the window would take the focus from the box.
    ztest::ZUser user;
    if (ztest::ZUser::ZdisplayServerAvailable())
        user.ZuseDisplayServer();
    // The box checks its text after each key, once the key's change notice is delivered.
    const auto type = [&](const juce::String& text)
    {
        for (auto c : text)
        {
            user.ZkeyPress(juce::KeyPress((int) c, {}, c));
            ztest::ZpumpFor(5);
        }
    };
    user.ZclickCentre(screen.nameBox);

    // A blank is refused while typing and the box shows the name again.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "invalid char :  ");
        // The "a" is taken, the blank is refused and puts back the current name, which is empty,
        // and the "b" then stands alone. The expected message ends with the refused blank itself.
        type("a b");
    }
    EXPECT_EQ(screen.nameBox.getText(), "b");
    // 32 characters are taken; a 33rd is refused and the box shows the current (empty) name.
    user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::ctrlModifier, 0));
    // The first x replaces the selected "b". Without the select-all the box would reach 33
    // characters one key too early.
    type(juce::String::repeatedString("x", 32));
    EXPECT_EQ(screen.nameBox.getText().length(), 32);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "max 32 characters");
        type("y");
    }
    EXPECT_EQ(screen.nameBox.getText(), "");
    user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::ctrlModifier, 0));
    type("level");
    user.ZclickCentre(dialog->okButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_EQ(results.results.back(), std::make_pair(2, 1));
    juce::String name;
    // Asks the dial and not the box, which shows that the name reached the parameter's
    // configuration.
    ASSERT_TRUE(dial->Zget3rdPartyConfigName(name));
    EXPECT_EQ(name, "level");

    // Reopened: "Ok" with the name unchanged keeps the window open; clearing it removes it.
    ZConsole3rdPartyControlConfigDialog::ZsetupDialog(dial.get());
    EXPECT_EQ(screen.nameBox.getText(), "level");
    ASSERT_NE(show(*dialog, 3, false), nullptr);
    user.ZclickCentre(dialog->okButton);
    ztest::ZpumpFor(30);
    EXPECT_NE(windowOf(*dialog), nullptr);
    user.ZclickCentre(screen.nameBox);
    user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::ctrlModifier, 0));
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::deleteKey));
    user.ZclickCentre(dialog->okButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_EQ(results.results.back(), std::make_pair(3, 1));
    // With the cleared name accepted the parameter has no configuration left, so the query itself
    // fails.
    EXPECT_FALSE(dial->Zget3rdPartyConfigName(name));
}

TEST_F(Manager, ControlNameDialogOfAnUnboundControlCannotName)
{
    // This dial gets neither a parameter nor a module, in contrast to the one from gainDial().
    auto dial = ZcreateObjectAs<ZControlDialComponent>(c_dialID, nullptr);
    ASSERT_NE(dial, nullptr);
    dial->ZsetControlType(Z_CONTROL_TYPE_3RD_PARTY);
    auto* dialog = ZConsole3rdPartyControlConfigDialog::ZgetInstance();
    auto& screen = *ZConsole3rdPartyControlConfigDialog::C_3rdPartyScreen;
    ZConsole3rdPartyControlConfigDialog::ZsetupDialog(dial.get());
    // The texts are gathered in a StringArray, which gives an empty string for an index out of
    // range. A missing box therefore fails a comparison below and does not crash.
    juce::StringArray shown;
    for (auto* box : screen.infoBoxes)
        shown.add(box->getText());
    EXPECT_EQ(shown[0], "None");
    EXPECT_EQ(shown[1], "Read Only");
    EXPECT_EQ(shown[6], "Yes");
    EXPECT_EQ(shown[7], "Yes");
    ResultRecorder results;
    ASSERT_NE(show(*dialog, 2, false), nullptr);
    ztest::ZUser user;
    user.ZclickCentre(screen.nameBox);
    // Typing is accepted here; the refusal comes at "Ok", when there is no parameter to attach the
    // name to.
    user.Ztype("x");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "Error setting 3rd Party Control Config Name");
        user.ZclickCentre(dialog->okButton);
        ztest::ZpumpFor(30);
    }
    // The failed "Ok" empties the box and leaves the window open, so "Cancel" is still there to
    // end it with 0.
    EXPECT_EQ(screen.nameBox.getText(), "");
    user.ZclickCentre(dialog->cancelButton);
    ASSERT_TRUE(closed(*dialog));
    EXPECT_EQ(results.results.back(), std::make_pair(2, 0));
}
