// Designing in the real window, by mouse and keys only: a new Tolmar series project, a DSP
// processor dropped from the component library onto the system view (pins, default schematic,
// the card dialog), its schematic opened and filled with wired modules, the inspector showing
// and changing a module; copy and paste of a block; a device the project type excludes.
#include "ZJourneySupport.h"
#include "ZScriptedPrompter.h"
#include "ZTestSupport.h"

#include "app/tolmar/ZDeviceCardConfigDialog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectFactory.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/drawing/ZDrawingComponent.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/modules/ZModulePreset.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "model/system/ZSystemComponent.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZPropertyDataList.h"
#include "core/ZSystemSetting.h"
#include "texts/ZLiteral.h"

using namespace zjourney;

namespace
{
const juce::String c_processor = "Tolmar DSP processor, 8 card slots";

// A prepared project file: a "Varnello/Ilo/Tev Series" project (type 0) that holds one Tolmar DSP
// processor, which that project type excludes.
juce::File writeVarnelloProjectWithTolmarDevice(const juce::File& folder)
{
    return writeProjectWithDevice(folder, "varnello.pjxml", 0, C_dspDeviceID);
}

} // namespace

TEST_F(Journey, DesignProcessorSchematicAndInspectorByMouseAndKeys)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->projectType, 1);
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);

    // The processor leaf dropped on the system view: block with pins, default schematic, the
    // card dialog opens and is closed with its Ok button.
    ASSERT_TRUE(dropLibraryLeaf(c_processor, {200, 200}));
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* device = devices[0];
    EXPECT_EQ(device->x, 200);
    EXPECT_EQ(device->y, 200);
    EXPECT_FALSE(device->inputPoints.isEmpty());
    EXPECT_FALSE(device->outputPoints.isEmpty());
    auto* block = connectivityBlockOf(*editor, device);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->ZgetOutputPinCount(), device->outputPoints.size());
    for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
        EXPECT_TRUE(block->ZgetOutputPin(i) != nullptr && block->ZgetOutputPin(i)->isShowing()) << "output pin " << i;
    auto schematics = childrenOf<ZSchematicContainer>(*device);
    ASSERT_EQ(schematics.size(), 1);
    // In the dialog the card of slot 1 is picked with the keys; the device takes it at once.
    ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(ZLabelText::ZgetLabelText(674)) != nullptr; }, 3000));
    auto* slot = ZDeviceCardConfigDialog::ZgetInstance()->configScreen.ZgetSelector(114);
    ASSERT_TRUE(slot != nullptr && slot->comboBox.isShowing());
    const juce::String card = device->slotCardNames[0];
    ASSERT_TRUE(openChoiceList(slot->comboBox));
    // Past "None" to the first card.
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->slotCardNames[0] != card; }, 2000));
    ZPropertyDataList shown;
    device->ZloadPropertyAttributes(shown, true, true);
    EXPECT_EQ(slot->comboBox.getText(), shown.propertyData[114].value.toString()) << "the dialog shows the device's card";
    ASSERT_TRUE(closeCardDialogByMouse());

    // Its schematic opens on a double click; four modules dropped and wired pin to pin.
    auto* schematicEditor = openSchematicOfBlock(device);
    ASSERT_NE(schematicEditor, nullptr);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(schematicEditor->ZgetModelContainer());
    ASSERT_EQ(schematic, schematics[0]);
    const auto existing = childrenOf<ZDSPModuleComponent>(*schematic);
    ASSERT_TRUE(dropLibraryLeaf("Audio Input", *schematicEditor, {20, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Gain", *schematicEditor, {200, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Parametric Equalizer", *schematicEditor, {20, 200}));
    ASSERT_TRUE(dropLibraryLeaf("Audio Output", *schematicEditor, {200, 200}));
    ASSERT_EQ(childrenOf<ZDSPModuleComponent>(*schematic).size(), existing.size() + 4);
    auto* input = moduleOf(*schematic, 3, existing);
    auto* gain = moduleOf(*schematic, 1, existing);
    auto* peq = moduleOf(*schematic, 11, existing);
    auto* output = moduleOf(*schematic, 4, existing);
    ASSERT_TRUE(input && gain && peq && output);
    wirePins(*schematicEditor, input, 0, gain, 0);
    wirePins(*schematicEditor, gain, 0, peq, 0);
    wirePins(*schematicEditor, peq, 0, output, 0);
    EXPECT_TRUE(linked(input, 0, gain, 0));
    EXPECT_TRUE(linked(gain, 0, peq, 0));
    EXPECT_TRUE(linked(peq, 0, output, 0));

    // The gain selected: the inspector shows it; a new name and two channels typed and chosen
    // there reach the model.
    selectBlock(*schematicEditor, gain);
    ASSERT_TRUE(inspector().ZisPropertyShown(Z_PROPERTY_NAME));
    EXPECT_EQ(inspector().selectedComponents.size(), 1);
    EXPECT_EQ(inspector().selectedComponents[0]->ZgetDataModel(), gain);
    editInInspector(Z_PROPERTY_NAME, "Zone gain");
    EXPECT_EQ(gain->name, "Zone gain");
    const int channels = gain->numInputGroups;
    chooseInInspector(10, 1);
    EXPECT_EQ(gain->numInputGroups, channels + 1);
}

TEST_F(Journey, BlockCopiedAndPastedByKeysAndDrawingItemDropped)
{
    // This time the start-up dialog opens the network view and the project comes from the menu.
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView());
    newProjectByMenu();
    auto* project = console().ZgetProjectContainer();
    auto* editor = projectEditor();
    ASSERT_TRUE(project != nullptr && editor != nullptr);
    ASSERT_TRUE(dropLibraryLeaf(c_processor, {100, 100}));
    ASSERT_TRUE(closeCardDialogByMouse());
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);

    selectBlock(*editor, devices[0]);
    ASSERT_TRUE(commandKey('c'));
    ztest::ZAlertClicker clicker(ZLabelText::ZgetLabelText(79));
    ASSERT_TRUE(commandKey('v'));
    ztest::ZpumpFor(100);
    EXPECT_FALSE(clicker.answered) << clicker.title;
    devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 2);
    // The copy carries its own schematic and pins.
    EXPECT_EQ(childrenOf<ZSchematicContainer>(*devices[1]).size(), 1);
    EXPECT_EQ(devices[1]->outputPoints.size(), devices[0]->outputPoints.size());
    EXPECT_NE(connectivityBlockOf(*editor, devices[1]), nullptr);

    // A pin dragged onto the bare canvas makes nothing.
    auto* deviceBlock = connectivityBlockOf(*editor, devices[0]);
    ZGUIIO* pin = nullptr;
    for (int i = 0; pin == nullptr && i < deviceBlock->ZgetOutputPinCount(); ++i)
        pin = deviceBlock->ZgetOutputPin(i);
    ASSERT_NE(pin, nullptr) << deviceBlock->ZgetOutputPinCount() << " output pins";
    const int before = project->children.size();
    user.ZdragAndRelease(*pin, pin->getLocalBounds().getCentre(), *editor, {700, 500});
    ztest::ZpumpUntil([&] { return !editor->isDragAndDropActive(); });
    EXPECT_EQ(project->children.size(), before);
    for (auto* point : devices[0]->outputPoints)
        EXPECT_TRUE(point->outputLinks.isEmpty());

    // A drawing item from the library joins the system view too.
    const int count = project->children.size();
    ASSERT_TRUE(dropLibraryLeaf("Label", {600, 400}));
    ASSERT_EQ(project->children.size(), count + 1);
    EXPECT_NE(dynamic_cast<ZDrawingComponent*>(project->children.getLast()), nullptr);

    // Ctrl+Z in the editor takes the dropped item away again, and only that.
    // The drop left the focus in the library; a click on the canvas brings it back.
    ASSERT_NO_FATAL_FAILURE(focusCanvas(*editor));
    ASSERT_TRUE(commandKey('z'));
    ztest::ZpumpUntil([&] { return project->children.size() == count; });
    EXPECT_EQ(project->children.size(), count);
    EXPECT_EQ(childrenOf<ZTolmarDSPDevice>(*project).size(), 2);
}

TEST_F(Journey, DeviceTheProjectTypeExcludesIsRefusedOnPaste)
{
    throughDisplayServer();
    const juce::File file = writeVarnelloProjectWithTolmarDevice(home);
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(file));
    auto* project = console().ZgetProjectContainer();
    auto* editor = projectEditor();
    ASSERT_TRUE(project != nullptr && editor != nullptr);
    ASSERT_EQ(project->projectType, 0);
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return connectivityBlockOf(*editor, devices[0]) != nullptr && editor->isShowing(); }));

    selectBlock(*editor, devices[0]);
    ASSERT_TRUE(commandKey('c'));
    // The paste adds nothing; the box says some components cannot be pasted.
    ztest::ZAlertClicker clicker(ZLabelText::ZgetLabelText(79));
    const int count = project->children.size();
    ASSERT_TRUE(commandKey('v'));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return clicker.answered; }));
    EXPECT_EQ(project->children.size(), count);
    EXPECT_EQ(childrenOf<ZTolmarDSPDevice>(*project).size(), 1);
    EXPECT_EQ(ztest::ZUser::ZfindOf<juce::DialogWindow>(), nullptr);
}

// The generic Logic Component dropped on a new design and double-clicked by mouse through the display
// server shows its sheet in the inspector with its input and output counts 1 to 16; the counts
// chosen there give the block that many logic pins.
TEST_F(Journey, LogicComponentTakesItsInputAndOutputCountsFromTheInspector)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Logic Component", {250, 200}));
    auto blocks = childrenOf<ZSystemComponent>(*project);
    ASSERT_EQ(blocks.size(), 1);
    auto* logic = blocks[0];
    EXPECT_EQ(logic->inputPoints.size(), 1);
    EXPECT_EQ(logic->outputPoints.size(), 1);

    auto* block = connectivityBlockOf(*editor, logic);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(doubleClickBlock(*block));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(10) && inspector().ZisPropertyShown(11); }, 5000))
        << "the double-click shows the block's sheet";
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr) << "no box or dialog comes up";
    juce::StringArray counts;
    for (int k = 1; k <= 16; ++k)
        counts.add(juce::String(k));
    for (const auto& [property, choice] : {std::pair<int, const char*>{10, "3"}, {11, "5"}})
    {
        SCOPED_TRACE(property);
        auto* list = dynamic_cast<juce::ComboBox*>(inspector().ZgetBox(property)->ZgetPropertyUI());
        ASSERT_TRUE(list != nullptr && list->isShowing());
        juce::StringArray offered;
        for (int i = 0; i < list->getNumItems(); ++i)
            if (list->isItemEnabled(list->getItemId(i)))
                offered.add(list->getItemText(i));
        EXPECT_EQ(offered.joinIntoString(","), counts.joinIntoString(","));
        EXPECT_EQ(list->getText(), "1");
        ASSERT_TRUE(chooseInList(*list, choice));
    }
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return logic->inputPoints.size() == 3 && logic->outputPoints.size() == 5; }))
        << logic->inputPoints.size() << " inputs, " << logic->outputPoints.size() << " outputs";
    for (auto* point : logic->inputPoints)
        EXPECT_EQ(point->ioType, 5);
    block = connectivityBlockOf(*editor, logic);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->ZgetInputPinCount(), 3);
    EXPECT_EQ(block->ZgetOutputPinCount(), 5);
}

// The processor's built-in Network Voltage card opens its own page on a double click, titled with
// its name and headed by its channels, with no warning.
TEST_F(Journey, NetworkVoltageCardOpensItsPage)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf(c_processor, {200, 200}));
    ASSERT_TRUE(closeCardDialogByMouse());
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* schematicEditor = openSchematicOfBlock(devices[0]);
    ASSERT_NE(schematicEditor, nullptr);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(schematicEditor->ZgetModelContainer());
    ASSERT_NE(schematic, nullptr);
    ZDSPPhysicalIOCardComponent* card = nullptr;
    for (auto* each : childrenOf<ZDSPPhysicalIOCardComponent>(*schematic))
        if (each->objectID == 65509)
            card = each;
    ASSERT_NE(card, nullptr) << "the schematic holds no network voltage card";
    EXPECT_EQ(card->name, "Network Voltage");
    auto* block = connectivityBlockOf(*schematicEditor, card);
    ASSERT_NE(block, nullptr);
    auto* schematicPanel = console().ZgetProjectEditorPanel()->childEditorPanels
                               .at(ZEditorPanel::ZchildKey(devices[0]->componentID, 0))
                               .get();
    bool warned = false;
    {
        ztest::ZAlertClicker warning(label(79));
        ASSERT_TRUE(doubleClickBlock(*block));
        ztest::ZpumpUntil([&] { return schematicPanel->childControlPanels.count(card->componentID) > 0; }, 2000);
        warned = warning.answered;
    }
    EXPECT_FALSE(warned) << "a warning showed";
    const auto found = schematicPanel->childControlPanels.find(card->componentID);
    ASSERT_NE(found, schematicPanel->childControlPanels.end()) << "no page opened";
    auto* page = found->second.get();
    EXPECT_TRUE(page->isShowing());
    ASSERT_NE(page->titleBar, nullptr);
    EXPECT_EQ(page->titleBar->ZgetTitle(), "Network Voltage");
}

// A custom FIR filter's "Load Coefficients" button in the inspector: after the question and the
// file chooser the numbers of the chosen file become the filter's coefficients and the sheet
// counts them; a file with more numbers than the filter's taps is refused with the reason and
// keeps the coefficients it had; "Cancel" at the question chooses nothing.
TEST_F(Journey, FIRFilterCoefficientsLoadedFromAFileThroughTheInspector)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf(c_processor, {200, 200}));
    ASSERT_TRUE(closeCardDialogByMouse());
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* schematicEditor = openSchematicOfBlock(devices[0]);
    ASSERT_NE(schematicEditor, nullptr);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(schematicEditor->ZgetModelContainer());
    ASSERT_NE(schematic, nullptr);
    const auto existing = childrenOf<ZDSPModuleComponent>(*schematic);
    ASSERT_TRUE(dropLibraryLeaf("Custom FIR Filter", *schematicEditor, {200, 60}));
    auto* fir = moduleOf(*schematic, 66, existing);
    ASSERT_NE(fir, nullptr);
    selectBlock(*schematicEditor, fir);
    ASSERT_TRUE(inspector().ZisPropertyShown(181));
    auto count = [&]
    {
        ZPropertyDataList sheet;
        fir->ZloadPropertyAttributes(sheet, true, true);
        return (int) sheet.propertyData[182].value;
    };
    ASSERT_EQ(count(), 0);

    ztest::TempFolder folder;
    const auto three = folder.dir.getChildFile("three.txt");
    ASSERT_TRUE(three.replaceWithText("0.5, -0.25\n1e-3"));
    const auto maxTaps = ZDSPModuleComponent::C_firTapTable[juce::jlimit(1, 12, fir->numOfFrequencyBand) - 1] + 1;
    juce::String tooMany;
    for (int i = 0; i <= maxTaps; ++i)
        tooMany << "0.1,";
    const auto large = folder.dir.getChildFile("large.txt");
    ASSERT_TRUE(large.replaceWithText(tooMany));

    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, ZLiteral::ZgetLiteral(405) + juce::String(maxTaps))
            .ZexpectFile(ZPromptKind::fileOpen, three)
            .Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(408) + "3");
        toggleInInspector(181);
    }
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(ZSystemSetting::C_Singleton.lastUsedFolder, folder.dir);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0)
            .ZexpectFile(ZPromptKind::fileOpen, large)
            .Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(403) + juce::String(maxTaps + 1));
        toggleInInspector(181);
    }
    EXPECT_EQ(count(), 3);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 1);
        toggleInInspector(181);
    }
    EXPECT_EQ(count(), 3);

    // The echo canceller's "Modify Config" takes the chosen file's bytes as they are. This
    // processor does not support the module: it is placed all the same after a note.
    const auto before = childrenOf<ZDSPModuleComponent>(*schematic);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, "\"AEC____0\" is not supported");
        ASSERT_TRUE(dropLibraryLeaf("Echo Canceller", *schematicEditor, {200, 220}));
    }
    auto* aec = moduleOf(*schematic, 151, before);
    ASSERT_NE(aec, nullptr);
    selectBlock(*schematicEditor, aec);
    ASSERT_TRUE(inspector().ZisPropertyShown(211));
    const auto config = folder.dir.getChildFile("aec.cfg");
    ASSERT_TRUE(config.replaceWithData("\x01\x00\xFF" "cfg", 6));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, "Please select the config file for ADI AEC.")
            .ZexpectFile(ZPromptKind::fileOpen, config)
            .Zexpect(ZPromptKind::info, 0, "Imported config file successfully.");
        toggleInInspector(211);
    }
    juce::var stored;
    ASSERT_TRUE(aec->currentValues != nullptr && aec->currentValues->ZgetValue(0, 255, 0, 41, stored));
    ASSERT_NE(stored.getBinaryData(), nullptr);
    EXPECT_EQ(*stored.getBinaryData(), juce::MemoryBlock("\x01\x00\xFF" "cfg", 6));
}
