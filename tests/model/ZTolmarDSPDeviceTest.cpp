/*
 * Checks the processor device over its life in a project: placing, saving and opening, cloning,
 * schematic export and import, drawing, and undo. Tests build a project in memory, place devices
 * through the shared helpers and compare either single fields or the whole project written as XML,
 * which also reveals changes nobody looked for. The order of placing matters, since the first
 * processor in a project takes the scheduler and controller options and later ones start without
 * them. Message boxes are answered and recorded by a test double, and expected failures are read
 * from the captured log.
 */
#include "ZTolmarDSPTestSupport.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "model/tolmar/ZTolmarZWPIODevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZPropertyDataList.h"
#include "objects/ZUndoCopyCount.h"
#include "objects/ZUndoableContainer.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"

using namespace ztolmar;

namespace
{
// Object IDs of the card modules in a schematic, by slot kind.
juce::Array<int> cardModuleIDs(ZSchematicContainer& schematic)
{
    // Collects the object ID of each non-null child, cards or not, so callers look for single IDs
    // with contains() and do not compare the whole list.
    juce::Array<int> ids;
    for (auto* child : schematic.children)
        if (child != nullptr)
            ids.add((int) child->objectID);
    return ids;
}

// Turns a board name into the module ID its definition gives. The answer is -1 when the library
// has no such board or the name belongs to another kind of definition, so the definitions must be
// loaded first.
int boardModuleID(const juce::String& board)
{
    auto* definition = dynamic_cast<ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(board));
    return definition != nullptr ? definition->cardModuleID : -1;
}

// The property sheet holds these options as label texts, not as booleans, so values are set and
// compared through the same labels.
juce::String option(bool on)
{
    return ZLabelText::ZgetLabelText(on ? ZTolmarDSPDevice::C_enableLabel : ZTolmarDSPDevice::C_disableLabel);
}

// Passes on the answer of ZsetProperty, which is false both when the user declines a question and
// when the option already has the requested value.
bool setOption(ZTolmarDSPDevice& device, ZorvanPropertyID id, bool on)
{
    juce::var value(option(on));
    return device.ZsetProperty(id, value);
}

// A project with two processors; the first placed takes both master options.
struct TwoProcessors
{
    // The null checks come first, so a processor that could not be placed gives false and stops
    // the test before its options are read.
    bool firstHoldsBoth() const
    {
        return first != nullptr && second != nullptr && first->scheduleOption && first->controllerOption;
    }
    // Initializers run in declaration order: the project must exist before the processors are
    // placed in it, and the first processor must be placed before the second to receive the
    // options.
    std::unique_ptr<ZProjectContainer> project = newProject();
    ZTolmarDSPDevice* first = placeDevice(*project, fullDeviceID, "First");
    ZTolmarDSPDevice* second = placeDevice(*project, fullDeviceID, "Second");
};
} // namespace

TEST(ZTolmarDSPDevice, APlacedDeviceGetsItsSchematicWithTheNetworkAndTriggerCards)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_NE(device, nullptr) << log.text();
    auto* schematic = schematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    // The schematic is the one child. The CAN controller checked further down hangs on a member of
    // its own and does not count here.
    EXPECT_EQ(device->children.size(), 1);
    const auto modules = cardModuleIDs(*schematic);
    EXPECT_TRUE(modules.contains(boardModuleID("DANTE_64_48K")));
    EXPECT_TRUE(modules.contains(boardModuleID("NET_LOGIC_IN")));
    EXPECT_TRUE(modules.contains(boardModuleID("NET_VOLTAGE_IN")));
    // The trigger card is looked up by its module ID directly, the others by the name of their
    // board.
    EXPECT_TRUE(modules.contains(65520));
    // The definition's limits and its processor family reached the schematic.
    EXPECT_EQ(schematic->hwPanelName, "Hardware I/O");
    EXPECT_EQ(schematic->dspType, ZORVAN_DSP_TYPE_TOLMAR);
    // A new device of a definition with CAN carries its controller; the first scheduler and
    // controller of a project take the master options.
    EXPECT_NE(device->canController, nullptr);
    EXPECT_TRUE(device->scheduleOption);
    EXPECT_TRUE(device->controllerOption);
    EXPECT_TRUE(device->newDevice);
}

TEST(ZTolmarDSPDevice, AProjectWithTheEarlierWrongDSPTypeOpensWithTheTolmarType)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Old.pjxml");
    {
        // The inner scope ends the project before the file is changed and opened, so nothing from
        // memory can stand in for what the file says.
        auto project = newProject();
        ASSERT_NE(placeDevice(*project, fullDeviceID, "Core"), nullptr) << log.text();
        ASSERT_TRUE(project->ZsaveProjectXML(file)) << log.text();
    }
    // As earlier builds wrote it: the schematic and its modules with the Raruzoviru code.
    const juce::String text = readFile(file);
    // Without this check a changed attribute format would make the replacement do nothing, and the
    // test would pass on an ordinary file.
    ASSERT_TRUE(text.contains(" DSP_TYPE=\"1\""));
    ASSERT_TRUE(file.replaceWithText(text.replace(" DSP_TYPE=\"1\"", " DSP_TYPE=\"2\"")));
    Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr) << log.text();
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(opened->children[0]);
    ASSERT_NE(device, nullptr);
    auto* schematic = schematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->dspType, ZORVAN_DSP_TYPE_TOLMAR);
    // The schematic and its modules each carry the type, so correcting the schematic alone would
    // not be enough.
    for (auto* module : schematic->ZgetModulesInPresetOrder())
        EXPECT_EQ(module->dspType, ZORVAN_DSP_TYPE_TOLMAR) << module->name;
}

TEST(ZTolmarDSPDevice, SaveOpenSaveKeepsTheDeviceElement)
{
    LogCapture log;
    const SaveTwiceFiles files;
    const juce::File& first = files.first;
    const juce::File& second = files.second;
    {
        // The device, the second processor and the panel are added in this order, which makes them
        // children 0, 1 and 2 of the opened project below.
        auto project = newProject();
        project->ZsetName("Site");
        auto* device = placeDevice(*project, fullDeviceID, "Core");
        auto* other = placeDevice(*project, fullDeviceID, "Edge");
        auto* panel = addChild<ZTolmarControlDevice>(*project, controlID, "Panel");
        ASSERT_TRUE(device != nullptr && other != nullptr && panel != nullptr);
        panel->channelOffsetDone = true; // as reading a device sets it
        ASSERT_NE(addBuiltInControl(*device), nullptr);
        ASSERT_NE(addTolmarDial(device->builtInControlDevice->children[0]), nullptr);
        // Points the controls of the built-in device at this processor by its component ID; the
        // same ID is expected on the dial after opening.
        device->builtInControlDevice->ZupdateTolmarControlObjectTargetDeviceID(device->componentID, 0);
        device->ZaddAssociatedControlDevice(panel);
        device->webOption = true;
        // A physical device ID with the top bit set is stored in signed decimal.
        device->mappedPhysicalDeviceID = (juce::int64) 0xF000000000000001ull;
        ASSERT_TRUE(project->ZsaveProjectXML(first)) << log.text();
        const juce::String text = readFile(first);
        EXPECT_TRUE(text.contains(" MAPPED_DEVICE_ID=\"-1152921504606846975\"")) << text;
        // The attributes are matched as one run, so their order counts. The list of associated
        // devices names the panel alone: the built-in control device is written as a nested
        // element and returns to the head of the list on loading.
        EXPECT_TRUE(
            text.contains(" WEB_OPTION=\"TRUE\" SCHEDULE_OPTION=\"TRUE\" CONTROLLER_OPTION=\"TRUE\" ZTOUCH_ID=\"" +
                          juce::String(panel->componentID) + "\""));
        // The second device holds no option and no association: none is written.
        const juce::String edge = text.fromFirstOccurrenceOf("NAME=\"Edge\"", false, false);
        // Cutting at the next ">" limits the check to the second device's own opening tag; text
        // further on may hold the same words.
        EXPECT_FALSE(edge.upToFirstOccurrenceOf(">", false, false).contains("OPTION"));
        EXPECT_FALSE(edge.upToFirstOccurrenceOf(">", false, false).contains("ZTOUCH_ID"));
        EXPECT_TRUE(text.contains("<TOLMAR_CONTROL_DEVICE"));
        EXPECT_TRUE(text.contains("<CAN_CONTROLLER"));
    }
    Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(first);
    ASSERT_NE(opened, nullptr) << log.text();
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(opened->children[0]);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->newDevice);
    EXPECT_TRUE(device->webOption && device->scheduleOption && device->controllerOption);
    ASSERT_NE(device->builtInControlDevice, nullptr);
    EXPECT_NE(device->canController, nullptr);
    // The built-in control device is first in the list; the panel resolves after loading.
    ASSERT_EQ(device->associatedControlDeviceIDs.size(), 2);
    EXPECT_EQ(device->associatedControlDeviceIDs[0], ZTolmarDSPDevice::C_builtInControlID);
    ASSERT_EQ(device->associatedControlDevices.size(), 2);
    EXPECT_EQ(device->associatedControlDevices[0], device->builtInControlDevice.get());
    // The panel is the third child and is read after this device, so its ID cannot be turned into
    // a pointer while the device itself is loading.
    EXPECT_EQ(device->associatedControlDevices[1], dynamic_cast<ZBaseDevice*>(opened->children[2]));
    // Its panels drive this device.
    auto* panel = dynamic_cast<ZControlPanelContainer*>(device->builtInControlDevice->children[0]);
    ASSERT_NE(panel, nullptr);
    ZControlBaseComponent* dial = nullptr;
    for (auto* child : panel->children)
        if (auto* control = dynamic_cast<ZControlBaseComponent*>(child))
            dial = control;
    ASSERT_TRUE(dial != nullptr && dial->parameterList.size() == 1);
    // The parameter names its device by component ID, so a processor that got a new ID on opening
    // would leave its own panel controlling nothing.
    EXPECT_EQ(dial->parameterList[0]->ZgetDeviceProjectPermID(), device->componentID);
    // The unknown physical device ID is kept and saved again.
    EXPECT_EQ(device->mappedPhysicalDeviceID, (juce::int64) 0xF000000000000001ull);
    EXPECT_EQ(device->mappedPhysicalDevice, nullptr);

    ASSERT_TRUE(opened->ZsaveProjectXML(second));
    // Comparing the two files in full shows anything that loading lost, reordered or changed,
    // including fields no check above mentions.
    EXPECT_EQ(readFile(first), readFile(second));
}

TEST(ZTolmarDSPDevice, AControlDeviceElementOfAnotherClassFailsTheLoad)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    juce::MemoryOutputStream out;
    ASSERT_TRUE(device->ZupdateXML(&out, true, false, false));
    // A nested element that names a processor instead of a control device.
    const juce::String text = out.toString().replace(
        "\n</TOLMAR_DSP_DEVICE>",
        "<TOLMAR_CONTROL_DEVICE DEF_ID=\"700700\"></TOLMAR_CONTROL_DEVICE>\n</TOLMAR_DSP_DEVICE>");
    auto element = ZInputText::ZparseXMLText(text);
    ASSERT_NE(element, nullptr);
    // The copy has the project as its parent but is not added to it, so the pointer here owns it
    // and the failed load leaves the project's devices alone.
    std::unique_ptr<ZTolmarDSPDevice> copy(
        dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(fullDeviceID, project.get(), nullptr)));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ZloadXML(element.get()));
    // The refused object must not stay attached, or a later save would write it out.
    EXPECT_EQ(copy->builtInControlDevice, nullptr);
    EXPECT_TRUE(log.contains("ZTolmarDSPDevice::ZloadXML: Not a control device: 700700"));
}

TEST(ZTolmarDSPDevice, ASchematicElementOfAnotherClassFailsTheLoad)
{
    // A SCHEMATIC element whose DEF_ID names a DSP module would be written back under the
    // module's element name and lost on the next open.
    LogCapture log;
    auto project = newProject();
    auto element = ZInputText::ZparseXMLText("<TOLMAR_DSP_DEVICE DEF_ID=\"700700\" NAME=\"Core\">"
                                             "<SCHEMATIC DEF_ID=\"13\" NAME=\"Schematic\"/></TOLMAR_DSP_DEVICE>");
    ASSERT_NE(element, nullptr);
    std::unique_ptr<ZTolmarDSPDevice> device(
        dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(fullDeviceID, project.get(), nullptr)));
    ASSERT_NE(device, nullptr);
    // The refusal comes from ZaddChild, as the log line shows, and has to reach the caller as a
    // failed load; a skipped child with a successful load would lose the design silently.
    EXPECT_FALSE(device->ZloadXML(element.get()));
    EXPECT_TRUE(device->children.isEmpty());
    EXPECT_TRUE(log.contains("ZTolmarDSPDevice::ZaddChild: Not a schematic: 13"));
}

TEST(ZTolmarDSPDevice, AControlPageElementOfAnotherClassFailsTheLoad)
{
    // A page element whose DEF_ID names a DSP module: the module would be written under its
    // own element name, which the control device never reads back.
    LogCapture log;
    auto project = newProject();
    const juce::String text = "<TOLMAR_CONTROL_DEVICE DEF_ID=\"701012\" NAME=\"Built-in\">"
                              "<TOLMAR_PANEL DEF_ID=\"1\" COMP_ID=\"1\" NAME=\"Page 1\"/></TOLMAR_CONTROL_DEVICE>";
    auto element = ZInputText::ZparseXMLText(text);
    ASSERT_NE(element, nullptr);
    // Made with the built-in control device's object ID, the same 701012 that the element names,
    // so the page inside it is the one mismatch.
    std::unique_ptr<ZTolmarControlDevice> device(dynamic_cast<ZTolmarControlDevice*>(
        ZBaseObject::ZcreateObject(ZTolmarControlDevice::C_builtInObjectID, project.get(), nullptr)));
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->ZloadXML(element.get()));
    EXPECT_TRUE(device->children.isEmpty());
    EXPECT_TRUE(log.contains("ZTolmarControlDevice::ZaddChild: Not a control page: 1"));
}

TEST(ZTolmarDSPDevice, OneSchedulerAndOneControllerMasterPerProject)
{
    LogCapture log;
    auto project = newProject();
    auto* first = placeDevice(*project, fullDeviceID, "First");
    auto* second = placeDevice(*project, fullDeviceID, "Second");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    ASSERT_TRUE(first->scheduleOption && first->controllerOption);
    EXPECT_FALSE(second->scheduleOption || second->controllerOption);

    struct Case
    {
        ZorvanPropertyID id;
        bool answer;
        int message;
    };
    // The cases build on each other. For each option the refusal comes first, while the first
    // device still holds it; the acceptance then moves it over. With the order reversed, the
    // second device would already hold the option and no question would be asked. After the loop
    // the second device holds both.
    for (const Case& c : {Case{ZTolmarDSPDevice::C_schedulerProperty, false, 282},
                          Case{ZTolmarDSPDevice::C_schedulerProperty, true, 282},
                          Case{ZTolmarDSPDevice::C_controllerProperty, false, 283},
                          Case{ZTolmarDSPDevice::C_controllerProperty, true, 283}})
    {
        // A new double for each case, so the count of one question covers this case alone.
        Boxes boxes(c.answer);
        const bool scheduler = c.id == ZTolmarDSPDevice::C_schedulerProperty;
        EXPECT_EQ(setOption(*second, c.id, true), c.answer);
        ASSERT_EQ(boxes.questions.size(), 1);
        EXPECT_EQ(boxes.questions[0], ZLiteral::ZgetLiteral(c.message));
        // Whichever way it went, exactly one device holds the option.
        EXPECT_NE(scheduler ? first->scheduleOption : first->controllerOption,
                  scheduler ? second->scheduleOption : second->controllerOption);
        EXPECT_EQ(scheduler ? second->scheduleOption : second->controllerOption, c.answer);
    }
    // Setting the current value changes nothing; turning off asks nothing.
    Boxes boxes;
    // The second device took the scheduler in the loop, so this asks for the value it already has
    // and gets false without a question.
    EXPECT_FALSE(setOption(*second, ZTolmarDSPDevice::C_schedulerProperty, true));
    EXPECT_TRUE(setOption(*second, ZTolmarDSPDevice::C_schedulerProperty, false));
    EXPECT_TRUE(boxes.texts.isEmpty());
    // Turning the option off does not hand it back to the first device: the project then has no
    // scheduler at all, which leaves the way free for the site manager below.
    EXPECT_FALSE(project->ZcheckProjectOptionComponentExists(ZORVAN_PROJECT_OPTION_SCHEDULER));

    // A site manager has its own scheduler: the option stays off with message 286.
    ASSERT_NE(addChild<ZVarnelloSMDevice>(*project, 700070, "Site manager"), nullptr);
    // No question this time, just a message: a site manager cannot give its scheduler away, so
    // there is nothing for the user to decide.
    EXPECT_FALSE(setOption(*first, ZTolmarDSPDevice::C_schedulerProperty, true));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], ZLiteral::ZgetLiteral(286));
    EXPECT_FALSE(first->scheduleOption);
}

// Taking a master option over from another device is one undo step that records the option
// rows of both devices (no copy): Undo gives each device its option back.
TEST(ZTolmarDSPDevice, TakingAMasterOptionOverIsUndoneOnEveryDevice)
{
    LogCapture log;
    TwoProcessors two;
    ASSERT_TRUE(two.firstHoldsBoth());
    for (const auto id : {ZTolmarDSPDevice::C_schedulerProperty, ZTolmarDSPDevice::C_controllerProperty})
    {
        SCOPED_TRACE((int) id);
        // Placing the devices may have left steps of its own. With the buffer empty, the check at
        // the end that nothing is left to undo proves that the takeover made a single step.
        two.project->ZclearUndoBuffer();
        const juce::String before = write(*two.project);
        // The counter is compared with its value from before the edit, so the number of copies
        // made earlier does not matter.
        const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
        Boxes boxes(true);
        ASSERT_TRUE(setOption(*two.second, id, true));
        ASSERT_EQ(boxes.questions.size(), 1);
        const bool scheduler = id == ZTolmarDSPDevice::C_schedulerProperty;
        EXPECT_FALSE(scheduler ? two.first->scheduleOption : two.first->controllerOption);
        EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies);
        two.project->ZperformUndoAction();
        // Undo also restores the start for the second pass, in which the first device must again
        // hold the option that is taken over.
        EXPECT_EQ(write(*two.project), before);
        EXPECT_FALSE(two.project->ZcanUndo()) << "one step";
    }
}

// A site manager added to the project takes the scheduler over in the same undo step: Undo
// removes it and gives the processor its scheduler back.
TEST(ZTolmarDSPDevice, ASiteManagersAddIsUndoneWithTheSchedulerItTookOver)
{
    LogCapture log;
    TwoProcessors two;
    ASSERT_TRUE(two.firstHoldsBoth());
    two.project->ZclearUndoBuffer();
    const juce::String before = write(*two.project);
    // The scheduler changes hands as part of adding the site manager, without a property being
    // set; the controller option is not affected and stays where it was.
    ASSERT_NE(addChild<ZVarnelloSMDevice>(*two.project, 700070, "Site manager"), nullptr);
    EXPECT_FALSE(two.first->scheduleOption);
    EXPECT_TRUE(two.first->controllerOption);
    two.project->ZperformUndoAction();
    EXPECT_TRUE(two.first->scheduleOption);
    EXPECT_EQ(write(*two.project), before);
    EXPECT_FALSE(two.project->ZcanUndo()) << "one step";
}

TEST(ZTolmarDSPDevice, MasterPropertiesFollowTheDefinition)
{
    LogCapture log;
    auto project = newProject();
    auto* full = placeDevice(*project, fullDeviceID, "Full");
    auto* library = placeDevice(*project, libraryDeviceID, "Library");
    ASSERT_TRUE(full != nullptr && library != nullptr);
    // Fills a new list for each call and reports whether the device shows the property. The value
    // is handed out through the reference, so callers look at it after a true answer.
    auto has = [](ZTolmarDSPDevice& device, ZorvanPropertyID id, juce::var& value)
    {
        ZPropertyDataList list;
        device.ZloadPropertyAttributes(list, true, true);
        value = list.propertyData[id].value;
        // Editable in the sheet of a device that is not locked.
        EXPECT_FALSE(list.propertyData[id].present && list.propertyData[id].readOnly);
        return list.propertyData[id].present;
    };
    juce::var value;
    EXPECT_TRUE(has(*full, ZTolmarDSPDevice::C_controllerProperty, value));
    EXPECT_EQ(value.toString(), option(true));
    EXPECT_TRUE(has(*library, ZTolmarDSPDevice::C_schedulerProperty, value));
    EXPECT_EQ(value.toString(), option(false));
    // Every Tolmar DSP processor can run the control logic; the first one placed runs it.
    EXPECT_TRUE(has(*library, ZTolmarDSPDevice::C_controllerProperty, value));
    EXPECT_EQ(value.toString(), option(false));
}

TEST(ZTolmarDSPDevice, AssociatedControlDevices)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    auto* panel = addChild<ZTolmarControlDevice>(*project, controlID, "Panel");
    ASSERT_TRUE(device != nullptr && panel != nullptr);
    device->ZaddAssociatedControlDevice(panel);
    device->ZaddAssociatedControlDevice(panel);
    device->ZaddAssociatedControlDevice(device); // not a control device
    // Three calls leave one entry: the repeated panel is not added twice, and the processor itself
    // is turned away.
    EXPECT_EQ(device->ZgetAssociatedControlDeviceIDList(), juce::Array<juce::uint16>({panel->componentID}));

    // A clone takes the built-in control device and the options; the project's devices
    // resolve their lists again.
    ASSERT_NE(addBuiltInControl(*device), nullptr);
    std::unique_ptr<ZTolmarDSPDevice> copy(
        dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(fullDeviceID, project.get(), nullptr)));
    ASSERT_NE(copy, nullptr);
    device->ZobjectClone(copy.get(), true);
    ASSERT_NE(copy->builtInControlDevice, nullptr);
    EXPECT_NE(copy->builtInControlDevice.get(), device->builtInControlDevice.get());
    // The copy lists the built-in control device alone. The panel belongs to the original's
    // associations and does not come along.
    EXPECT_EQ(copy->associatedControlDeviceIDs, juce::Array<juce::uint16>({ZTolmarDSPDevice::C_builtInControlID}));
    EXPECT_EQ(copy->scheduleOption, device->scheduleOption);
    // The built-in control device stands first although the panel was associated earlier; its
    // place does not depend on the order of the calls.
    EXPECT_EQ(device->associatedControlDevices, juce::Array<ZBaseDevice*>({device->builtInControlDevice.get(), panel}));

    // Removing the panel from the project drops it from the lists.
    project->ZremoveChild(panel);
    EXPECT_EQ(device->associatedControlDeviceIDs, juce::Array<juce::uint16>({ZTolmarDSPDevice::C_builtInControlID}));
}

TEST(ZTolmarDSPDevice, ACopyTakesItsCANPanels)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_TRUE(device != nullptr && device->canController != nullptr);
    ASSERT_NE(device->canController->ZcreateSpecificChild("CAN_S4K1_xml", "Hall", 3), nullptr);
    std::unique_ptr<ZTolmarDSPDevice> copy(
        dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(fullDeviceID, project.get(), nullptr)));
    ASSERT_NE(copy, nullptr);
    // The copy goes through both clone steps, first the object and then its contents, before its
    // CAN panels are checked.
    device->ZobjectClone(copy.get(), true);
    device->ZcontainerClone(copy.get());
    ASSERT_NE(copy->canController, nullptr);
    ASSERT_EQ(copy->canController->children.size(), 1);
    auto* panel = dynamic_cast<ZControlPanelCANContainer*>(copy->canController->children[0]);
    ASSERT_NE(panel, nullptr);
    // The name is put together from the given name and the bus ID: "Hall" with 3 becomes "Hall
    // (ID:3)".
    EXPECT_EQ(panel->name, "Hall (ID:3)");
    EXPECT_EQ(panel->canBusID, 3);
    EXPECT_EQ(panel->panelResource, "CAN_S4K1_xml");
    EXPECT_EQ(panel->children.size(), 6);
    // The fields above are samples; equal XML for both controllers covers the controls on the
    // panel as well.
    EXPECT_EQ(write(*copy->canController), write(*device->canController));
}

TEST(ZTolmarDSPDevice, EditorsComeFromTheFactory)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    // Below the GUI no schematic editor class is registered: the factory makes none.
    ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    juce::Array<ZBaseObject*> editors;
    EXPECT_FALSE(device->ZcreateObjectEditor(project.get(), type, editors));
    EXPECT_TRUE(editors.isEmpty());
    EXPECT_EQ(type, ZORVAN_EDITING_PANEL_EDITOR);
    EXPECT_TRUE(log.contains("ZTolmarDSPDevice::ZcreateObjectEditor: Not able to obtain schematic for device"));
    // The device is passed as its own child, which it is not, so the lookup fails with null and a
    // log line.
    EXPECT_EQ(device->ZcreateObjectEditorForChild(project.get(), device), nullptr);
    EXPECT_TRUE(log.contains("ZTolmarDSPDevice->ZcreateObjectEditorForChild: Child not found!"));
}

TEST(ZTolmarDSPDevice, ExportedSchematicImportsIntoADeviceOfItsKind)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Design.sxml");
    auto project = newProject();
    auto* source = placeDevice(*project, fullDeviceID, "Source");
    auto* target = placeDevice(*project, fullDeviceID, "Target");
    ASSERT_TRUE(source != nullptr && target != nullptr);
    ASSERT_NE(addBuiltInControl(*source), nullptr);
    ASSERT_TRUE(source->ZexportSchematic(file)) << log.text();
    // Written beside the target and moved into place: nothing else is left there.
    EXPECT_EQ(folder.dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
    const juce::String text = readFile(file);
    EXPECT_TRUE(text.contains("<TOLMAR_CONTROL_DEVICE"));

    // Kept for a comparison of addresses and not read through, since the import replaces this
    // schematic.
    auto* old = target->children[0];
    juce::String error;
    ASSERT_TRUE(target->ZimportSchematic(file, error)) << error << log.text();
    EXPECT_NE(target->children[0], old);
    // Still one child: the imported schematic takes the place of the old one and is not added next
    // to it.
    ASSERT_EQ(target->children.size(), 1);
    // The device's network and trigger cards are put back; the control device comes along.
    const auto modules = cardModuleIDs(*schematicOf(*target));
    EXPECT_TRUE(modules.contains(boardModuleID("NET_LOGIC_IN")));
    EXPECT_TRUE(modules.contains(65520));
    ASSERT_NE(target->builtInControlDevice, nullptr);
    // The target had no control device before the import, so its entry at the head of the list has
    // to be made by the import.
    EXPECT_EQ(target->associatedControlDeviceIDs[0], ZTolmarDSPDevice::C_builtInControlID);
}

TEST(ZTolmarDSPDevice, AFailedImportKeepsTheOldDesign)
{
    LogCapture log;
    ztest::TempFolder folder;
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    const juce::File design = folder.file("Design.sxml");
    ASSERT_TRUE(device->ZexportSchematic(design));
    const juce::String text = readFile(design);
    // The attribute is built from the device's current type, and the check after it makes sure the
    // text contains it; otherwise the "other kind" case would import an unchanged, valid design.
    const juce::String dspType = " DSP_TYPE=\"" + juce::String(schematicOf(*device)->dspType) + "\"";
    ASSERT_TRUE(text.contains(dspType));

    struct Case
    {
        const char* name;
        juce::String content;
        int message;
    };
    const Case cases[] = {
        {"other kind", text.replace(dspType, " DSP_TYPE=\"7\""), 261},
        {"not a schematic", "\x01\x02 not xml", 260},
        {"no file", {}, 260},
    };
    for (const auto& c : cases)
    {
        const juce::File file = folder.file(juce::String(c.name) + ".sxml");
        // The "no file" case has empty content, so nothing is written and the import meets a path
        // that does not exist. It answers with the same message as a file that cannot be read as a
        // schematic.
        if (c.content.isNotEmpty())
            file.replaceWithText(c.content);
        auto* old = device->children[0];
        juce::String error;
        EXPECT_FALSE(device->ZimportSchematic(file, error)) << c.name;
        EXPECT_EQ(error, ZLiteral::ZgetLiteral(c.message)) << c.name;
        ASSERT_EQ(device->children.size(), 1) << c.name;
        // The same address is required, not just an equal design: other objects may point to the
        // schematic, and a rebuilt one would leave them behind.
        EXPECT_EQ(device->children[0], old) << c.name;
    }
}

TEST(ZTolmarDSPDevice, DrawingLabelsBothMasterRoles)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->scheduleOption && device->controllerOption);
    juce::MemoryOutputStream out;
    juce::Point<int> origin(100, 1000), size;
    unsigned int handle = 1;
    ASSERT_TRUE(device->ZprintDXFAttribute(&out, &origin, &size, handle, 0));
    const juce::String text = out.toString();
    // The y of the MTEXT entity that carries a text.
    auto textY = [&](const juce::String& label)
    {
        const int at = text.indexOf(ZDxfDocWriter::ZencodeMText(label));
        if (at < 0)
            return -1000000;
        const juce::String before = text.substring(0, at);
        const int y = before.lastIndexOf("\n20\n");
        return before.substring(y + 4).upToFirstOccurrenceOf("\n", false, false).trim().getIntValue();
    };
    const int controller = textY("Project Controller");
    const int scheduler = textY("Project Scheduler");
    ASSERT_NE(controller, -1000000);
    ASSERT_NE(scheduler, -1000000);
    // In DXF y grows upwards, so the scheduler's label stands 17 units above the controller's and
    // the two do not share a line.
    EXPECT_EQ(scheduler - controller, 17);
}

TEST(ZTolmarZWPIODevice, AWallPanelBoxGetsItsFixedDesignAndHandsOutItsSystemModules)
{
    LogCapture log;
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    auto project = newProject();
    // Done before the first object is created, because the box below is made directly through the
    // factory and not by the placing helper.
    installFullDefinition();
    {
        // Without a schematic child: three nulls.
        std::unique_ptr<ZBaseObject> bare(ZBaseObject::ZcreateObject(700852, project.get(), nullptr));
        auto* box = dynamic_cast<ZTolmarZWPIODevice*>(bare.get());
        ASSERT_NE(box, nullptr);
        // A value other than null in all three, so that the nulls afterwards prove the call wrote
        // them. The address is just compared, not followed.
        hardware = system = cpu = reinterpret_cast<ZDSPCompilableComponent*>(1);
        box->ZgetSystemModules(hardware, system, cpu);
        EXPECT_TRUE(hardware == nullptr && system == nullptr && cpu == nullptr);
    }
    auto* device = dynamic_cast<ZTolmarZWPIODevice*>(placeDevice(*project, 700852, "Wall"));
    ASSERT_NE(device, nullptr) << log.text();
    auto* schematic = schematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->hwPanelName, "Hardware I/O");
    // No network logic, network control or trigger card.
    const auto modules = cardModuleIDs(*schematic);
    EXPECT_FALSE(modules.contains(boardModuleID("NET_LOGIC_IN")));
    EXPECT_FALSE(modules.contains(boardModuleID("NET_VOLTAGE_IN")));
    EXPECT_FALSE(modules.contains(65520));
    // The same three variables are used again; they hold null from the box without a schematic, so
    // matching pointers must come from this call.
    device->ZgetSystemModules(hardware, system, cpu);
    EXPECT_EQ(hardware, schematic->hwModule.get());
    EXPECT_EQ(system, schematic->sysModule.get());
    ASSERT_NE(cpu, nullptr);
    EXPECT_EQ(cpu, schematic->cpuModule.get());

    // Saved as a Tolmar DSP device element, it opens again as a wall-panel box.
    ztest::TempFolder folder;
    const auto file = folder.file("Wall.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(file)) << log.text();
    // The element name is shared with the other Tolmar processors, so DEF_ID is what brings back
    // the right class on opening.
    EXPECT_TRUE(readFile(file).contains("<TOLMAR_DSP_DEVICE DEF_ID=\"700852\""));
    Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr) << log.text();
    EXPECT_NE(dynamic_cast<ZTolmarZWPIODevice*>(opened->children[0]), nullptr);
}

// The factory's object set-up resets every sized item to 10 by 10: the DSP processors of each
// family are still 250 by 120 when placed.
TEST(ZTolmarDSPDevice, EveryFamilysNewProcessorIsTwoHundredFiftyByOneHundredTwenty)
{
    const std::pair<ZorvanObjectID, const char*> processors[] = {
        {libraryDeviceID, "Tolmar"}, {(ZorvanObjectID) 700000, "Varnello"}, {(ZorvanObjectID) 701500, "Raruzoviru"}};
    for (const auto& [id, family] : processors)
    {
        auto project = newProject();
        // Created straight through the factory, without the placing helper, so the size seen is
        // the one left when the factory's set-up is done.
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, project.get(), nullptr));
        auto* block = dynamic_cast<ZSizableComponent*>(object.get());
        ASSERT_NE(block, nullptr) << family;
        EXPECT_EQ(block->width, 250) << family;
        EXPECT_EQ(block->height, 120) << family;
    }
}

// A card chosen on the schematic's own sheet takes the processor's recorded step: one Undo in the
// schematic gives back the processor's card, its points and the wires the edit cut on them, with
// no copy, and leaves the design no step of it.
TEST(ZTolmarDSPDevice, ACardChosenOnTheSchematicsSheetIsUndoneThereWithTheProcessorsWires)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice(*project, libraryDeviceID, "Host");
    auto* other = placeDevice(*project, libraryDeviceID, "Other");
    ASSERT_TRUE(device != nullptr && other != nullptr);
    auto* schematic = schematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    ZPropertyDataList list;
    schematic->ZloadPropertyAttributes(list, true, true);
    // A reference into the property list, which therefore has to stay unchanged while the choices
    // are used further down.
    const auto& choices = list.propertyData[114].optionNames;
    const int output = choices.indexOf("8 Channel Analog Output");
    // indexOf gives -1 for an unknown name, and entry 0 is the choice used below to take the card
    // out, so a real card must have an index above 0.
    ASSERT_GT(output, 0);
    juce::var card(choices[output]);
    ASSERT_TRUE(schematic->ZsetProperty((ZorvanPropertyID) 114, card));

    // An output of the card wired to the other processor.
    int from = 0;
    // Skips points with a negative slot, which belong to no card, and stops at the first output
    // the chosen card brought in. Just such a point disappears when the card is taken out.
    while (from < device->outputPoints.size() && device->outputPoints[from]->cardSlot < 0)
        ++from;
    ASSERT_LT(from, device->outputPoints.size());
    ZIO* out = device->outputPoints[from];
    int to = -1;
    // The second condition ends the loop at the first input whose type fits, so the index does not
    // run on to a later match.
    for (int j = 0; j < other->inputPoints.size() && to < 0; ++j)
        if (ZIO::ZareLinkCompatibleTypes(out->ioType, other->inputPoints[j]->ioType))
            to = j;
    ASSERT_GE(to, 0);
    ASSERT_NE(out->ZcreateNewOutputLink(device->componentID, from, other->componentID, to), nullptr);
    // Choosing the card and drawing the wire are edits too. Both buffers are emptied, so that the
    // step checked below can come from taking out the card and nothing else.
    project->ZclearUndoBuffer();
    schematic->ZclearUndoBuffer();

    const juce::String before = write(*project);
    const int pointsBefore = device->outputPoints.size();
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    juce::var none(choices[0]);
    ASSERT_TRUE(schematic->ZsetProperty((ZorvanPropertyID) 114, none));
    // Fewer outputs show that the card's points are gone, and the next check that the wire's far
    // end on the other processor was cut with them.
    ASSERT_LT(device->outputPoints.size(), pointsBefore);
    EXPECT_EQ(other->inputPoints[to]->inputLink, nullptr);
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies);
    // The step is held by the schematic, where the edit was made; a second entry in the project
    // would let the same edit be undone twice.
    EXPECT_FALSE(project->ZcanUndo());

    schematic->ZperformUndoAction();
    EXPECT_EQ(write(*project), before);
    EXPECT_NE(other->inputPoints[to]->inputLink, nullptr);
    EXPECT_FALSE(schematic->ZcanUndo()) << "one step";
}

// Saving clears every modified mark in the project, however few are held and wherever they lie
// (the clearing stops early only once no component anywhere holds one), and a mark held outside
// the project is left alone.
TEST(ZTolmarDSPDevice, SavingClearsEveryModifiedMarkWhereverItLies)
{
    LogCapture log;
    Boxes boxes;
    auto project = newProject();
    auto* device = placeDevice(*project, libraryDeviceID, "DSP-1");
    ASSERT_NE(device, nullptr);
    ASSERT_NE(addBuiltInControl(*device), nullptr);
    auto* schematic = schematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    ZDSPModuleComponent* modules[2] = {};
    // Taken by reference, so each module made here lands in the array. The pointers stay valid
    // after the move because the schematic then owns the modules.
    for (auto*& module : modules)
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(1, schematic, nullptr));
        module = dynamic_cast<ZDSPModuleComponent*>(object.get());
        ASSERT_NE(module, nullptr);
        // A module that came without points gets them built here, since the wire below needs an
        // output on the first module and an input on the second.
        if (module->inputPoints.isEmpty() && module->outputPoints.isEmpty())
            module->ZreConstructIOPointsFromDefinition();
        ASSERT_TRUE(schematic->ZaddChild(std::move(object)));
    }
    ASSERT_FALSE(modules[0]->outputPoints.isEmpty());
    ASSERT_FALSE(modules[1]->inputPoints.isEmpty());
    ZComponent* wire =
        modules[0]->outputPoints[0]->ZcreateNewOutputLink(modules[0]->componentID, 0, modules[1]->componentID, 0);
    ASSERT_NE(wire, nullptr);
    ztest::TempFolder folder;
    const juce::File target = folder.file("Marks.pjxml");
    // Building the design may leave marks all over it. This first save clears them, so each case
    // starts with no marks but the ones it sets.
    ASSERT_TRUE(project->ZsaveProjectXML(target)) << boxes.texts.joinIntoString("|");

    // Made without a parent, so it is not part of the project and a save cannot reach it by
    // walking the project's tree.
    std::unique_ptr<ZComponent> outside(dynamic_cast<ZComponent*>(ZBaseObject::ZcreateObject(1, nullptr, nullptr)));
    ASSERT_NE(outside, nullptr);
    // Null when the schematic has no system modules; the loops over the marked components skip
    // null entries, so that case then marks nothing.
    ZComponent* system = schematic->ZgetSystemModules().isEmpty() ? nullptr : schematic->ZgetSystemModules().getLast();
    struct Case
    {
        const char* what;
        std::vector<ZComponent*> marked;
        bool outsideMarked;
    };
    // Each case marks one or two components in a different corner of the project. A walk that
    // ended too early, or left out a branch such as wires, points or the scheduler, would leave
    // its mark standing.
    const Case cases[] = {
        {"the wire alone", {wire}, false},
        {"the last module's point alone", {modules[1]->outputPoints.getLast()}, false},
        {"the built-in control device alone", {device->builtInControlDevice.get()}, false},
        {"the control schematic alone", {project->controlSchematic.get()}, false},
        {"a system module alone", {system}, false},
        {"the first module and the scheduler", {modules[0], project->scheduler.get()}, false},
        {"the wire, with a mark held outside", {wire}, true},
    };
    for (const auto& c : cases)
    {
        for (auto* component : c.marked)
            if (component != nullptr)
                component->modified = true;
        // Set in every case and not just the last, so the value always matches the case. With a
        // mark held outside, the count of marks does not fall to zero, and the save still has to
        // finish and clear the wire.
        outside->modified = c.outsideMarked;
        ASSERT_TRUE(project->ZsaveProjectXML(target)) << c.what;
        for (auto* component : c.marked)
            if (component != nullptr)
                EXPECT_FALSE(component->modified) << c.what;
        EXPECT_FALSE(project->modified) << c.what;
        EXPECT_EQ((bool) outside->modified, c.outsideMarked) << c.what;
    }
}
