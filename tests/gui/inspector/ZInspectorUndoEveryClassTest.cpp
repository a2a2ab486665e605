// Every editable row of the property inspector, for one object of each class placed where a
// person places it, is edited through the inspector's boxes; Undo then gives back the saved
// bytes of before the edit.
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ZMessagePump.h"
#include "model/ZProjectTestSupport.h"
#include "model/ZRaruzoviruTestSupport.h"
#include "model/ZTolmarDSPTestSupport.h"
#include "model/modules/ZDSPModuleTestSupport.h"

#include "ZScriptedPrompter.h"
#include "ZTestSupport.h"
#include "gui/canvas/ZZwallDeviceGUIComponent.h"
#include "gui/controls/ZGUIControlZWallComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "gui/inspector/ZPropertyInputBox.h"
#include "gui/editors/ZSchedulerOptionLists.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/lists/ZSM3rdPartyControlEditor.h"
#include "gui/lists/ZSchedulerEditor.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlPanelKeyComponents.h"
#include "model/devices/ZCardBlockDevice.h"
#include "model/devices/ZZwallDevice.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZUndoCopyCount.h"
#include "objects/ZUndoableContainer.h"
#include "texts/ZLabelText.h"

#include <functional>
#include <tuple>
#include <vector>

namespace
{
// Where the object is put: on the project's canvas, in a processor's schematic, on a control
// panel page, or on the project's control-logic canvas.
enum class Place
{
    Project,
    Schematic,
    Panel,
    Logic
};

struct ClassCase
{
    const char* className;
    ZorvanObjectID id;
    Place place;
    // The page a control goes on (a PC panel's unless named).
    ZorvanObjectID page = 130003;
};

juce::String saved(ZBaseObject& root)
{
    juce::MemoryOutputStream out;
    root.ZupdateXML(&out, true, false, false);
    return out.toString();
}

// The first line where two writings differ, both sides, or empty when they are the same.
std::string firstDifference(const juce::String& expected, const juce::String& actual)
{
    juce::StringArray a, b;
    a.addLines(expected);
    b.addLines(actual);
    for (int i = 0; i < juce::jmax(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return ("line " + juce::String(i + 1) + "\n before: " + a[i] + "\n after undo: " + b[i]).toStdString();
    return {};
}

// Makes the object through the factory in the container and adds it as a drop does.
ZComponent* put(ZBaseContainer& container, ZorvanObjectID id)
{
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(id, dynamic_cast<ZBaseObject*>(&container), nullptr));
    auto* component = dynamic_cast<ZComponent*>(made.get());
    if (component == nullptr)
        return nullptr;
    if (auto* device = dynamic_cast<ZCardBlockDevice*>(component))
    {
        device->ZreConstructIOPointsFromDefinition();
        device->channelOffsetDone = true;
        device->ZcreateDefaultChild();
    }
    else if (auto* block = dynamic_cast<ZConnectivityComponent*>(component))
        block->ZreConstructIOPointsFromDefinition();
    if (auto* sizable = dynamic_cast<ZSizableComponent*>(component))
    {
        sizable->x = 100;
        sizable->y = 100;
    }
    if (!container.ZaddChild(std::move(made)))
        return nullptr;
    return component;
}

// Changes what the box shows as a person would, and lets the box report it; false when the box
// offers nothing to change.
bool editBox(ZPropertyInputBox& box)
{
    if (auto* combo = dynamic_cast<ZBaseComboBox*>(&box))
    {
        const int items = combo->comboBox.getNumItems();
        const int shown = combo->comboBox.getSelectedItemIndex();
        int pick = items - 1;
        if (pick == shown)
            --pick;
        if (pick < 1)
            return false;
        combo->comboBox.setSelectedItemIndex(pick);
    }
    else if (auto* check = dynamic_cast<ZBooleanCheckBox*>(&box))
        check->toggle.triggerClick();
    else if (auto* text = dynamic_cast<ZBaseInputTextBox*>(&box))
    {
        const juce::String now = text->ZgetEditor().getText();
        juce::String typed;
        if (dynamic_cast<ZNumberInputTextBox*>(&box) != nullptr)
            typed = juce::String(now.getLargeIntValue() + 1);
        else
            typed = now + "X";
        text->ZgetEditor().setText(typed, false);
        text->ZgetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    }
    else
        return false;
    ztest::pumpMessages();
    return true;
}

// A new project with the definitions loaded, and the container a case's object goes into.
template <typename Case>
class InspectorUndoFixture : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        zraruzoviru::installDefinitions();
        zdsp::loadBuiltInDefinitions();
        project = zproj::newProject();
        ASSERT_NE(project, nullptr);
    }

    // The container the object goes into, made as a person's steps make it.
    ZBaseContainer* containerFor(Place place, ZorvanObjectID page = 0)
    {
        switch (place)
        {
        case Place::Project:
            return project.get();
        case Place::Schematic:
        {
            auto* device = ztolmar::placeDevice(*project, ztolmar::libraryDeviceID, "Host");
            return device != nullptr ? ztolmar::schematicOf(*device) : nullptr;
        }
        case Place::Panel:
        {
            own.reset(ZBaseObject::ZcreateObject(page, nullptr, nullptr));
            return dynamic_cast<ZBaseContainer*>(own.get());
        }
        case Place::Logic:
        {
            own.reset(ZBaseObject::ZcreateObject(ZProjectContainer::C_controlSchematicObjectID, nullptr, nullptr));
            return dynamic_cast<ZBaseContainer*>(own.get());
        }
        }
        return nullptr;
    }

    ZBaseObject& root() { return own != nullptr ? *own : *project; }

    zproj::Boxes answers{true};
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZBaseObject> own;
};

// Loads a sheet into an inspector: an object's, or a container's own.
using SheetLoad = std::function<void(ZObjectPropertyDisplay&)>;

bool offersEdit(ZObjectPropertyDisplay& inspector, int property)
{
    auto* box = inspector.ZgetBox(property);
    return inspector.ZisPropertyShown(property) && box != nullptr && box->ZgetPropertyUI() != nullptr &&
           box->ZgetPropertyUI()->isEnabled();
}

// Loads the sheet into a new inspector and edits the property's box; false when the box is not
// shown, disabled or offers nothing to change.
bool editOn(const SheetLoad& load, int property)
{
    ZObjectPropertyDisplay inspector;
    inspector.availableWidth = 300;
    inspector.visibleHeight = 4000;
    load(inspector);
    const bool edited = offersEdit(inspector, property) && editBox(*inspector.ZgetBox(property));
    inspector.ZclearSelection();
    return edited;
}

// Edits every entry the sheet offers, one at a time, while another inspector shows the sheet.
// Each edit that changes the saved bytes of `whole` records no copy and something to undo; Undo
// gives back the bytes of before, and the same edit again the bytes it gave first. `edited`
// counts those edits.
void checkEveryEntry(const SheetLoad& load, ZBaseObject& whole, ZUndoableContainer& undo, const std::string& what,
                     int& edited)
{
    ZObjectPropertyDisplay shown;
    for (int p = 1; p < Z_PROPERTY_COUNT; ++p)
    {
        load(shown);
        if (!offersEdit(shown, p))
            continue;
        const juce::String before = saved(whole);
        const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
        if (!editOn(load, p) || saved(whole) == before)
            continue;
        const juce::String after = saved(whole);
        ++edited;
        EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies) << what << " property " << p << " recorded a copy";
        ASSERT_TRUE(undo.ZcanUndo()) << what << " property " << p << " recorded nothing";
        undo.ZperformUndoAction();
        ztest::pumpMessages();
        EXPECT_EQ(firstDifference(before, saved(whole)), "") << what << " property " << p;
        if (editOn(load, p))
        {
            EXPECT_EQ(firstDifference(after, saved(whole)), "") << what << " property " << p << " again";
        }
        undo.ZperformUndoAction();
        ztest::pumpMessages();
        undo.ZclearUndoBuffer();
    }
    shown.ZclearSelection();
}

class InspectorUndoEveryClass : public InspectorUndoFixture<ClassCase>
{
};
} // namespace

TEST_P(InspectorUndoEveryClass, EachEditIsUndoneToTheSavedBytesOfBefore)
{
    const ClassCase c = GetParam();
    auto* container = containerFor(c.place, c.page);
    ASSERT_NE(container, nullptr);
    auto* model = put(*container, c.id);
    ASSERT_NE(model, nullptr) << c.className;
    ZUndoableContainer* undo = model->ZgetHoldingUndoBuffer();
    ASSERT_NE(undo, nullptr);
    undo->ZclearUndoBuffer();

    ZGUISizableComponent gui(model);
    int edited = 0;
    checkEveryEntry([&](ZObjectPropertyDisplay& inspector)
                    { inspector.ZloadSelection({&gui}, {}, {}, nullptr, undo, true, true); },
                    root(), *undo, c.className, edited);
    EXPECT_GT(edited, 0) << c.className << ": no row took an edit";
}

INSTANTIATE_TEST_SUITE_P(
    Classes, InspectorUndoEveryClass,
    ::testing::Values(
        // Devices on the project canvas.
        ClassCase{"ZTolmarDSPDevice", 700700, Place::Project}, ClassCase{"ZTolmarDSPDevice", 701037, Place::Project},
        ClassCase{"ZRaruzoviruDSPDevice", 701500, Place::Project},
        ClassCase{"ZRaruzoviruDSPDevice", zraruzoviru::danteDeviceID, Place::Project},
        ClassCase{"ZVarConsoleDevice", 200000, Place::Project}, ClassCase{"ZTolmarZWPIODevice", 700852, Place::Project},
        ClassCase{"ZZwallDevice", 701021, Place::Project}, ClassCase{"ZZWPVessaDevice", 701026, Place::Project},
        ClassCase{"ZChambroControlDevice", 701046, Place::Project},
        ClassCase{"ZVarnelloSMDevice", 700070, Place::Project}, ClassCase{"ZGenericDevice", 701004, Place::Project},
        ClassCase{"Z3rdPartyDevice", 701005, Place::Project}, ClassCase{"ZDanteDevice", 700057, Place::Project},
        ClassCase{"ZVarnelloDSPDevice", 700000, Place::Project},
        ClassCase{"ZVarnelloPCDevice", 700100, Place::Project},
        ClassCase{"ZVarnelloMiniDevice", 700110, Place::Project},
        ClassCase{"ZVarnelloTouchDevice", 700104, Place::Project},
        ClassCase{"ZTolmarControlDevice", 700165, Place::Project},
        // Drawing and system items on the project canvas.
        ClassCase{"ZSystemComponent", 70000, Place::Project},
        ClassCase{"ZDrawingLabelComponent", 70010, Place::Project},
        ClassCase{"ZDrawingRectangleComponent", 70011, Place::Project},
        ClassCase{"ZDrawingImageComponent", 70015, Place::Project},
        ClassCase{"ZDrawingLineComponent", 70016, Place::Project},
        ClassCase{"ZDrawingEllipseComponent", 70017, Place::Project},
        // Modules in a processor's schematic.
        ClassCase{"ZDSPCompilableComponent", 1, Place::Schematic},
        ClassCase{"ZDSPCompilableComponent", 11, Place::Schematic},
        ClassCase{"ZDSPAudioIOModuleComponent", 3, Place::Schematic},
        ClassCase{"ZDSPNetworkIOModuleComponent", 63, Place::Schematic},
        ClassCase{"ZDSPLogicIOModuleComponent", 73, Place::Schematic},
        ClassCase{"ZDSPControlIOModuleComponent", 122, Place::Schematic},
        ClassCase{"ZDSPFeedbackModuleComponent", 64000, Place::Schematic},
        // Controls on a panel page.
        ClassCase{"ZControlDialComponent", 112000, Place::Panel},
        ClassCase{"ZControlMeterComponent", 112003, Place::Panel},
        ClassCase{"ZControlButtonComponent", 112005, Place::Panel},
        ClassCase{"ZControlLedComponent", 112006, Place::Panel},
        ClassCase{"ZControlGraphComponent", 112010, Place::Panel},
        ClassCase{"ZControlPresetButtonComponent", 112012, Place::Panel},
        ClassCase{"ZControlPresetUpdateComponent", 112015, Place::Panel},
        ClassCase{"ZDrawingPageButtonComponent", 112016, Place::Panel},
        ClassCase{"ZDrawingLabelComponent", 112100, Place::Panel},
        ClassCase{"ZDrawingWebBrowserComponent", 112105, Place::Panel},
        ClassCase{"ZControlTextBoxComponent", 116004, Place::Panel},
        ClassCase{"ZDrawingPageLogoutButtonComponent", 112022, Place::Panel, 130015},
        ClassCase{"ZDrawingPanelLogoutButtonComponent", 112023, Place::Panel, 130015},
        ClassCase{"ZControlMiniButtonComponent", 113000, Place::Panel, 130008},
        ClassCase{"ZControlMiniDialComponent", 113001, Place::Panel, 130008},
        ClassCase{"ZControlZWallControlComponent", 113003, Place::Panel, 130023},
        ClassCase{"ZControlCANButtonComponent", 113004, Place::Panel, 130024},
        ClassCase{"ZControlCANDialComponent", 113005, Place::Panel, 130024},
        ClassCase{"ZControlTouchPanelLEDComponent", 113006, Place::Panel, 130030},
        ClassCase{"ZControlCTLTextBoxComponent", 116005, Place::Panel, 130027},
        ClassCase{"ZControlCTLTextEditorComponent", 116006, Place::Panel, 130027},
        // Blocks on the control-logic canvas.
        ClassCase{"ZCTLAND____CComponent", 800100, Place::Logic},
        ClassCase{"ZCTLLDELAY_CComponent", 800104, Place::Logic},
        ClassCase{"ZCTLNCONST_CComponent", 800300, Place::Logic},
        ClassCase{"ZCTLBTCPIN_CComponent", 800002, Place::Logic},
        ClassCase{"ZCTLNumericIOModuleComponent", 800001, Place::Logic},
        ClassCase{"ZCTLBinaryIOModuleComponent", 800006, Place::Logic}),
    [](const ::testing::TestParamInfo<ClassCase>& info)
    { return std::string(info.param.className) + "_" + std::to_string((int) info.param.id); });

namespace
{
// A count edit that rebuilds a block's points (or its values): the property, and whether fewer
// points cut wires.
struct RebuildCase
{
    const char* className;
    ZorvanObjectID id;
    Place place;
    int property;
    bool cutsWires;
    // The class of the blocks wired to it.
    ZorvanObjectID partner;
};

// Sets the box to the largest or the smallest count it offers, as a person would.
bool chooseCount(ZPropertyInputBox& box, bool largest)
{
    if (auto* combo = dynamic_cast<ZBaseComboBox*>(&box))
    {
        const int items = combo->comboBox.getNumItems();
        if (items < 3)
            return false;
        const int pick = largest ? items - 1 : 1; // the first item reports no change

        if (combo->comboBox.getSelectedItemIndex() == pick)
            return true;
        combo->comboBox.setSelectedItemIndex(pick);
    }
    else if (auto* text = dynamic_cast<ZNumberInputTextBox*>(&box))
    {
        const juce::int64 now = text->ZgetEditor().getText().getLargeIntValue();
        text->ZgetEditor().setText(juce::String(largest ? now + 2 : juce::jmax<juce::int64>(1, now - 2)), false);
        text->ZgetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    }
    else
        return false;
    ztest::pumpMessages();
    return true;
}

// Wires outputs of `from`, the last first, each into the last free input of `to` whose type fits;
// the wires made.
int wire(ZConnectivityComponent& from, ZConnectivityComponent& to)
{
    int made = 0;
    for (int i = from.outputPoints.size(); --i >= 0;)
    {
        ZIO* out = from.outputPoints[i];
        if (out == nullptr || !out->ZisOutput())
            continue;
        for (int j = to.inputPoints.size(); --j >= 0;)
        {
            ZIO* in = to.inputPoints[j];
            if (in == nullptr || in->ioBehavior != Z_IO_INPUT || in->inputLink != nullptr ||
                !ZIO::ZareLinkCompatibleTypes(out->ioType, in->ioType))
                continue;
            if (out->ZcreateNewOutputLink(from.componentID, i, to.componentID, j) != nullptr)
            {
                ++made;
                break;
            }
        }
    }
    return made;
}

int wiresOn(const ZConnectivityComponent& block)
{
    int wires = 0;
    for (auto* point : block.inputPoints)
        wires += point != nullptr && point->inputLink != nullptr ? 1 : 0;
    for (auto* point : block.outputPoints)
        wires += point != nullptr ? point->outputLinks.size() : 0;
    return wires;
}

class InspectorUndoRebuild : public InspectorUndoFixture<RebuildCase>
{
protected:
    // Loads the block's sheet and sets the count's box.
    bool setCount(ZComponent& block, ZUndoableContainer& undo, bool largest)
    {
        ZGUISizableComponent gui(&block);
        ZObjectPropertyDisplay inspector;
        inspector.availableWidth = 300;
        inspector.visibleHeight = 4000;
        inspector.ZloadSelection({&gui}, {}, {}, nullptr, &undo, true, true);
        auto* box = inspector.ZgetBox(GetParam().property);
        const bool set = inspector.ZisPropertyShown(GetParam().property) && box != nullptr &&
                         chooseCount(*box, largest);
        inspector.ZclearSelection();
        return set;
    }
};
} // namespace

// The block, wired on both sides, takes its largest count; the smallest then cuts the wires on the
// points it removes, recorded without a copy of the block. Undo gives back the saved bytes of
// before, wires included, and the edit made again gives the same bytes as the first time.
TEST_P(InspectorUndoRebuild, ACountEditIsUndoneWithThePointsAndWiresItRemoved)
{
    const RebuildCase c = GetParam();
    auto* container = containerFor(c.place);
    ASSERT_NE(container, nullptr);
    auto* block = dynamic_cast<ZConnectivityComponent*>(put(*container, c.id));
    auto* source = dynamic_cast<ZConnectivityComponent*>(put(*container, c.partner));
    auto* sink = dynamic_cast<ZConnectivityComponent*>(put(*container, c.partner));
    ASSERT_TRUE(block != nullptr && source != nullptr && sink != nullptr) << c.className;
    ZUndoableContainer* undo = block->ZgetHoldingUndoBuffer();
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(setCount(*block, *undo, true)) << c.className;
    const int made = wire(*source, *block) + wire(*block, *sink);
    if (c.cutsWires)
    {
        ASSERT_GT(made, 0) << c.className;
    }
    undo->ZclearUndoBuffer();

    const juce::String before = saved(root());
    const int wiresBefore = wiresOn(*block);
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    ASSERT_TRUE(setCount(*block, *undo, false)) << c.className;
    const juce::String edited = saved(root());
    ASSERT_NE(edited, before) << c.className;
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies) << c.className;
    if (c.cutsWires)
    {
        EXPECT_LT(wiresOn(*block), wiresBefore) << c.className;
    }

    undo->ZperformUndoAction();
    ztest::pumpMessages();
    EXPECT_EQ(firstDifference(before, saved(root())), "") << c.className;
    EXPECT_EQ(wiresOn(*block), wiresBefore) << c.className;

    ASSERT_TRUE(setCount(*block, *undo, false)) << c.className;
    EXPECT_EQ(firstDifference(edited, saved(root())), "") << c.className;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, InspectorUndoRebuild,
    ::testing::Values(RebuildCase{"Inputs", 1, Place::Schematic, 10, true, 1},
                      RebuildCase{"Inputs", 11, Place::Schematic, 10, true, 1},
                      RebuildCase{"Bands", 11, Place::Schematic, 12, false, 1},
                      RebuildCase{"AudioInputs", 3, Place::Schematic, 10, true, 1},
                      RebuildCase{"AudioOutputs", 3, Place::Schematic, 11, false, 1},
                      RebuildCase{"NetworkInputs", 63, Place::Schematic, 10, true, 1},
                      RebuildCase{"NetworkOutputs", 63, Place::Schematic, 11, false, 1},
                      RebuildCase{"LogicInputs", 73, Place::Schematic, 10, false, 1},
                      RebuildCase{"LogicOutputs", 73, Place::Schematic, 11, false, 1},
                      RebuildCase{"ControlInputs", 122, Place::Schematic, 10, false, 1},
                      RebuildCase{"ControlOutputs", 122, Place::Schematic, 11, false, 1},
                      RebuildCase{"Feedback", 64000, Place::Schematic, 10, true, 1},
                      RebuildCase{"AndInputs", 800100, Place::Logic, 10, true, 800100},
                      RebuildCase{"DelayInputs", 800104, Place::Logic, 10, true, 800100},
                      RebuildCase{"ConstantOutputs", 800300, Place::Logic, 11, false, 800100},
                      RebuildCase{"ScriptLogicInputs", 800800, Place::Logic, 193, true, 800100},
                      RebuildCase{"ScriptLogicOutputs", 800800, Place::Logic, 194, true, 800100}),
    [](const ::testing::TestParamInfo<RebuildCase>& info)
    { return std::string(info.param.className) + "_" + std::to_string((int) info.param.id); });

namespace
{
// A point's label edited through the inspector with the point's pin (or, onWire, the wire from the
// point) selected: the entry, and the blocks wired in a chain from the edited point's block.
struct LabelCase
{
    const char* name;
    ZorvanObjectID id;
    Place place;
    int property;
    bool onWire = false;
    // The first block, when not one of id: the schematic's own module of this object ID, whose
    // labels it hands up to its processor's points.
    ZorvanObjectID first = 0;
};

class InspectorUndoLabel : public InspectorUndoFixture<LabelCase>
{
protected:
    // Types into the entry of the point's sheet; false when the entry is not offered.
    bool editLabel(ZIO& point, ZLink& wire, ZUndoableContainer& undo, const juce::String& text)
    {
        ZGUIIO pin(&point);
        ZGUILink line(&wire);
        ZObjectPropertyDisplay inspector;
        inspector.availableWidth = 300;
        inspector.visibleHeight = 4000;
        if (GetParam().onWire)
            inspector.ZloadSelection({}, {&line}, {}, nullptr, &undo, true, true);
        else
            inspector.ZloadSelection({}, {}, {&pin}, nullptr, &undo, true, true);
        auto* box = dynamic_cast<ZBaseInputTextBox*>(inspector.ZgetBox(GetParam().property));
        const bool shown = inspector.ZisPropertyShown(GetParam().property) && box != nullptr;
        if (shown)
        {
            box->ZgetEditor().setText(text, false);
            box->ZgetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
            ztest::pumpMessages();
        }
        inspector.ZclearSelection();
        return shown;
    }
};

// The first wire from an output of `from` to an input of `to`, or none.
ZLink* wireBetween(ZConnectivityComponent& from, const ZConnectivityComponent& to)
{
    for (auto* out : from.outputPoints)
        if (out != nullptr && out->ZisOutput())
            for (auto* link : out->outputLinks)
                if (auto* wire = dynamic_cast<ZLink*>(link); wire != nullptr && wire->destinationComponentID == to.componentID)
                    return wire;
    return nullptr;
}

// The labels of every point of the blocks.
juce::StringArray labelsOf(std::initializer_list<ZConnectivityComponent*> blocks)
{
    juce::StringArray labels;
    for (auto* block : blocks)
        for (auto* list : {&block->inputPoints, &block->outputPoints})
            for (auto* point : *list)
                labels.add(point != nullptr ? point->label : juce::String("-"));
    return labels;
}
} // namespace

// Three blocks wired in a chain; a label typed on the first block's wired output (spread along
// the wires by the spreading entry) changes other points too. It is recorded without a copy of
// any block; Undo gives back the saved bytes of before,
// and the edit made again gives the same bytes as the first time.
TEST_P(InspectorUndoLabel, ALabelEditIsUndoneOnEveryPointItChanged)
{
    const LabelCase c = GetParam();
    auto* container = containerFor(c.place);
    ASSERT_NE(container, nullptr);
    // Processors are placed with their schematics, as the system view places them.
    int made = 0;
    auto make = [&]() -> ZConnectivityComponent*
    {
        if (c.place == Place::Project)
            return ztolmar::placeDevice(*project, c.id, "P" + juce::String(++made));
        return dynamic_cast<ZConnectivityComponent*>(put(*container, c.id));
    };
    ZConnectivityComponent* a = nullptr;
    ZConnectivityComponent* host = nullptr;
    if (c.first != 0)
    {
        host = dynamic_cast<ZConnectivityComponent*>(dynamic_cast<ZBaseObject*>(container)->container);
        for (auto* child : container->children)
            if (auto* module = dynamic_cast<ZConnectivityComponent*>(child); module != nullptr && module->objectID == c.first)
                a = module;
        ASSERT_TRUE(host != nullptr && a != nullptr) << c.name;
    }
    else
        a = make();
    auto* b = make();
    auto* d = make();
    ASSERT_TRUE(a != nullptr && b != nullptr && d != nullptr) << c.name;
    ASSERT_GT(wire(*a, *b), 0) << c.name;
    ASSERT_GT(wire(*b, *d), 0) << c.name;
    ZLink* line = wireBetween(*a, *b);
    ASSERT_NE(line, nullptr) << c.name;
    ZIO* point = a->ZgetOutputPoint(line->sourceIndex);
    ASSERT_NE(point, nullptr) << c.name;
    // The point whose label the entry sets.
    ZIO* target = c.property == 36 ? b->inputPoints[line->destinationIndex] : point;
    ASSERT_NE(target, nullptr) << c.name;
    ZUndoableContainer* undo = a->ZgetHoldingUndoBuffer();
    ASSERT_NE(undo, nullptr);
    undo->ZclearUndoBuffer();

    const juce::String before = saved(root());
    const juce::StringArray labelsBefore = labelsOf({a, b, d});
    const juce::StringArray hostBefore = host != nullptr ? labelsOf({host}) : juce::StringArray();
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    ASSERT_TRUE(editLabel(*point, *line, *undo, "Vocal")) << c.name;
    const juce::String edited = saved(root());
    ASSERT_NE(edited, before) << c.name;
    EXPECT_EQ(target->label, "Vocal") << c.name;
    if (host != nullptr)
    {
        EXPECT_TRUE(labelsOf({host}).contains("Vocal")) << c.name << ": the processor's point took no label";
    }
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies) << c.name;
    if (c.property == 74 || c.property == 37)
    {
        // Other points took it too.
        int changed = 0;
        const juce::StringArray labelsAfter = labelsOf({a, b, d});
        for (int i = 0; i < labelsAfter.size(); ++i)
            changed += labelsAfter[i] != labelsBefore[i] ? 1 : 0;
        EXPECT_GT(changed, 1) << c.name;
    }

    undo->ZperformUndoAction();
    ztest::pumpMessages();
    EXPECT_EQ(firstDifference(before, saved(root())), "") << c.name;
    EXPECT_EQ(labelsOf({a, b, d}), labelsBefore) << c.name;
    if (host != nullptr)
    {
        EXPECT_EQ(labelsOf({host}), hostBefore) << c.name;
    }

    ASSERT_TRUE(editLabel(*point, *line, *undo, "Vocal")) << c.name;
    EXPECT_EQ(firstDifference(edited, saved(root())), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(Labels, InspectorUndoLabel,
                         ::testing::Values(LabelCase{"ModuleLabel", 1, Place::Schematic, 73},
                                           LabelCase{"ModuleSpread", 1, Place::Schematic, 74},
                                           LabelCase{"ProcessorLabel", ztolmar::libraryDeviceID, Place::Project, 73},
                                           LabelCase{"ProcessorSpread", ztolmar::libraryDeviceID, Place::Project, 74},
                                           LabelCase{"BlockSpread", 800100, Place::Logic, 74},
                                           LabelCase{"WireSource", 1, Place::Schematic, 35, true},
                                           LabelCase{"WireDestination", 1, Place::Schematic, 36, true},
                                           LabelCase{"WireSpread", 1, Place::Schematic, 37, true},
                                           LabelCase{"LogicWireSpread", 800100, Place::Logic, 37, true},
                                           // The network logic input card's module.
                                           LabelCase{"HandedToProcessor", zdsp::C_logic, Place::Schematic, 73, false,
                                                     65511}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

namespace
{
// The picture's class.
class InspectorUndoImage : public InspectorUndoFixture<ZorvanObjectID>
{
protected:
    // Clears the picture's file through the inspector's clear button; false when not offered.
    bool clearPicture(ZGUISizableComponent& gui, ZUndoableContainer& undo)
    {
        ZObjectPropertyDisplay inspector;
        inspector.availableWidth = 300;
        inspector.visibleHeight = 4000;
        inspector.ZloadSelection({&gui}, {}, {}, nullptr, &undo, true, true);
        auto* file = dynamic_cast<ZFileSelectionBox*>(inspector.ZgetBox(31));
        const bool offered = inspector.ZisPropertyShown(31) && file != nullptr && file->ZgetPropertyUI()->isEnabled();
        if (offered)
        {
            file->clearButton.triggerClick();
            ztest::pumpMessages();
        }
        inspector.ZclearSelection();
        return offered;
    }
};
} // namespace

// A picture with its file's bytes kept in the project: clearing its file in the inspector drops
// the name and the bytes, recorded without a copy of the picture; Undo gives back the saved bytes
// of before, the picture's bytes among them, and the edit made again gives the same bytes.
TEST_P(InspectorUndoImage, ClearingAPicturesFileIsUndoneWithItsBytes)
{
    auto* image = dynamic_cast<ZDrawingImageComponent*>(put(*containerFor(Place::Project), GetParam()));
    ASSERT_NE(image, nullptr);
    const char bytes[] = "\x89PNG not a real picture, kept as it is";
    image->imageName = "/pictures/stage.png";
    image->imageData = juce::MemoryBlock(bytes, sizeof(bytes));
    ZUndoableContainer* undo = image->ZgetHoldingUndoBuffer();
    ASSERT_NE(undo, nullptr);
    undo->ZclearUndoBuffer();
    ZGUISizableComponent gui(image);

    const juce::String before = saved(root());
    ASSERT_TRUE(before.contains("IMAGE_DATA="));
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    ASSERT_TRUE(clearPicture(gui, *undo));
    const juce::String edited = saved(root());
    EXPECT_TRUE(image->imageName.isEmpty());
    EXPECT_EQ(image->imageData.getSize(), 0u);
    EXPECT_FALSE(edited.contains("IMAGE_DATA="));
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies);

    undo->ZperformUndoAction();
    ztest::pumpMessages();
    EXPECT_EQ(firstDifference(before, saved(root())), "");
    EXPECT_EQ(image->imageData, juce::MemoryBlock(bytes, sizeof(bytes)));

    ASSERT_TRUE(clearPicture(gui, *undo));
    EXPECT_EQ(firstDifference(edited, saved(root())), "");
}

INSTANTIATE_TEST_SUITE_P(Pictures, InspectorUndoImage, ::testing::Values(70015));

namespace
{
// A card entry of a device: a slot's or the Dante card's choice, an option card's point count or
// a master card count; the choice that gives the device the fewest points cuts wires.
struct CardCase
{
    const char* className;
    ZorvanObjectID id;
    int property;
    // Whether wires can sit on the points the choice of fewest removes.
    bool cutsWires = true;
    // Whether the choices compared leave out the one of no card.
    bool keepsACard = false;
};

int pointsOf(const ZConnectivityComponent& device)
{
    return device.inputPoints.size() + device.outputPoints.size();
}

class InspectorUndoCardRebuild : public InspectorUndoFixture<CardCase>
{
protected:
    // Loads the device's sheet and has the entry's list show item `item` (from 1, 0 leaves it) as a
    // person picks it, or its number go up (`item` 1) or down (2); the items offered (a number
    // box offers 2), 0 when the entry is not there.
    int pick(ZComponent& device, ZUndoableContainer& undo, int item, juce::String* shown = nullptr)
    {
        return pickIn(GetParam().property, device, undo, item, shown);
    }
    int pickIn(int property, ZComponent& device, ZUndoableContainer& undo, int item, juce::String* shown = nullptr)
    {
        ZGUISizableComponent gui(&device);
        ZObjectPropertyDisplay inspector;
        inspector.availableWidth = 300;
        inspector.visibleHeight = 4000;
        inspector.ZloadSelection({&gui}, {}, {}, nullptr, &undo, true, true);
        auto* box = inspector.ZgetBox(property);
        int items = 0;
        if (inspector.ZisPropertyShown(property) && box != nullptr && box->ZgetPropertyUI() != nullptr &&
            box->ZgetPropertyUI()->isEnabled())
        {
            if (auto* combo = dynamic_cast<ZBaseComboBox*>(box))
            {
                items = combo->comboBox.getNumItems();
                if (shown != nullptr)
                    *shown = combo->comboBox.getItemText(item);
                if (item > 0 && item < items && combo->comboBox.getSelectedItemIndex() != item)
                    combo->comboBox.setSelectedItemIndex(item);
            }
            else if (auto* number = dynamic_cast<ZNumberInputTextBox*>(box))
            {
                items = 3;
                if (item > 0)
                    chooseCount(*number, item == 1);
            }
            ztest::pumpMessages();
        }
        inspector.ZclearSelection();
        return items;
    }
};
} // namespace

// The device, wired to two others of its class, takes the entry's choice of most points; the
// choice of fewest then cuts the wires on the points it removes, recorded without a copy of the
// device. Undo gives back the saved bytes of before (the nested schematic's card modules and
// the wires included), and the edit made again gives the same bytes as the first time.
TEST_P(InspectorUndoCardRebuild, ACardEditIsUndoneWithTheCardsPointsAndWiresItRemoved)
{
    const CardCase c = GetParam();
    auto* device = dynamic_cast<ZConnectivityComponent*>(put(*project, c.id));
    auto* source = dynamic_cast<ZConnectivityComponent*>(put(*project, c.id));
    auto* sink = dynamic_cast<ZConnectivityComponent*>(put(*project, c.id));
    ASSERT_TRUE(device != nullptr && source != nullptr && sink != nullptr) << c.className;
    ZUndoableContainer* undo = device->ZgetHoldingUndoBuffer();
    ASSERT_NE(undo, nullptr);

    const int items = pick(*device, *undo, 0);
    ASSERT_GE(items, 3) << c.className << " offers no choice for " << c.property;
    int most = 0, fewest = 0, last = 0, mostPoints = -1, fewestPoints = 1 << 30;
    for (int item = 1; item < items; ++item)
    {
        juce::String shown;
        pick(*device, *undo, item, &shown);
        if (c.keepsACard && shown == ZLabelText::ZgetLabelText(453))
            continue;
        last = item;
        const int points = pointsOf(*device);
        if (points > mostPoints)
            std::tie(most, mostPoints) = std::make_pair(item, points);
        if (points < fewestPoints)
            std::tie(fewest, fewestPoints) = std::make_pair(item, points);
    }
    // Cards of as many points: the first and the last.
    if (fewest == most)
        fewest = last;
    ASSERT_NE(fewest, most) << c.className;
    pick(*device, *undo, most);
    ASSERT_EQ(pointsOf(*device), mostPoints);
    const int made = wire(*source, *device) + wire(*device, *sink);
    if (c.cutsWires)
    {
        ASSERT_GT(made, 0) << c.className;
    }
    undo->ZclearUndoBuffer();

    const juce::String before = saved(*project);
    const int wiresBefore = wiresOn(*device);
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    pick(*device, *undo, fewest);
    const juce::String edited = saved(*project);
    ASSERT_NE(edited, before) << c.className;
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies) << c.className;
    if (c.cutsWires)
    {
        EXPECT_LT(wiresOn(*device), wiresBefore) << c.className;
    }

    undo->ZperformUndoAction();
    ztest::pumpMessages();
    EXPECT_EQ(firstDifference(before, saved(*project)), "") << c.className;
    EXPECT_EQ(wiresOn(*device), wiresBefore) << c.className;
    EXPECT_EQ(pointsOf(*device), mostPoints) << c.className;

    pick(*device, *undo, fewest);
    EXPECT_EQ(firstDifference(edited, saved(*project)), "") << c.className;
    if (c.cutsWires)
    {
        EXPECT_LT(wiresOn(*device), wiresBefore) << c.className;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, InspectorUndoCardRebuild,
    ::testing::Values(CardCase{"TolmarSlot", 700700, 114}, CardCase{"TolmarSlot", 700700, 119},
                      CardCase{"TolmarDante", 700700, 162, false, true},
                      CardCase{"TolmarDanteNone", 700700, 162, false},
                      CardCase{"TolmarNetworkLogic", 700700, 185, false},
                      CardCase{"TolmarNetworkControl", 700700, 186, false}, CardCase{"TolmarOtherSlot", 701037, 114},
                      CardCase{"TolmarOtherDante", 701037, 162, false, true},
                      CardCase{"TolmarOtherDanteNone", 701037, 162, false}, CardCase{"RaruzoviruSlot", 701500, 114},
                      CardCase{"RaruzoviruDanteSlot", zraruzoviru::danteDeviceID, 114},
                      CardCase{"RaruzoviruDanteCount", zraruzoviru::danteDeviceID, 184},
                      CardCase{"DanteDeviceCount", 700057, 184}),
    [](const ::testing::TestParamInfo<CardCase>& info)
    { return std::string(info.param.className) + "_" + std::to_string((int) info.param.property); });

namespace
{
class InspectorUndoCardOrder : public InspectorUndoCardRebuild
{
};
} // namespace

// A card put in a slot before another card of its kind renumbers that card in the schematic:
// recorded by the card module's rows, without a copy; Undo gives back the saved bytes of before.
TEST_P(InspectorUndoCardOrder, ACardAheadOfItsKindIsUndoneWithTheOtherCardsNumber)
{
    const CardCase c = GetParam();
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(put(*project, c.id));
    ASSERT_NE(device, nullptr);
    ZUndoableContainer* undo = device->ZgetHoldingUndoBuffer();
    ASSERT_NE(undo, nullptr);
    const auto* definition = ZTolmarDeviceDefinition::Zof(device->definition);
    ASSERT_NE(definition, nullptr);
    // The card's item in each slot's list (items count from 1).
    const int second = definition->ZgetSlotChoiceNames(1, 0).indexOf("ANALOG_IN_8") + 1;
    const int first = definition->ZgetSlotChoiceNames(0, 0).indexOf("ANALOG_IN_8") + 1;
    ASSERT_TRUE(first > 0 && second > 0);
    // The number among its kind of the input card module in a slot, -1 when there is none.
    auto orderIn = [device](juce::uint32 slot)
    {
        if (auto* schematic = ztolmar::schematicOf(*device))
            for (auto* child : schematic->children)
                if (auto* module = dynamic_cast<ZDSPPhysicalIOCardComponent*>(child);
                    module != nullptr && module->slotNumber == slot && module->inputCard)
                    return (int) module->typeOrder;
        return -1;
    };
    ASSERT_GT(pickIn(c.property + 1, *device, *undo, second), 0);
    ASSERT_EQ(orderIn(2), 0);
    ASSERT_EQ(device->slotCardNames[1], "ANALOG_IN_8");
    undo->ZclearUndoBuffer();

    const juce::String before = saved(*project);
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    ASSERT_GT(pickIn(c.property, *device, *undo, first), 0);
    ASSERT_EQ(device->slotCardNames[0], "ANALOG_IN_8");
    EXPECT_EQ(orderIn(2), 1);
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies);
    undo->ZperformUndoAction();
    ztest::pumpMessages();
    EXPECT_EQ(firstDifference(before, saved(*project)), "");
    EXPECT_EQ(orderIn(2), 0);
}

INSTANTIATE_TEST_SUITE_P(Cards, InspectorUndoCardOrder, ::testing::Values(CardCase{"TolmarSlots", 700700, 114}),
                         [](const ::testing::TestParamInfo<CardCase>& info)
                         { return std::string(info.param.className) + "_" + std::to_string((int) info.param.property); });

namespace
{
// An entry of a view's own that draws or reads the model's picture bytes, edited by typing, by
// choosing a picture file in the chooser, or by its clear button.
enum class How
{
    Type,
    Choose,
    Clear
};

struct ViewEntryCase
{
    const char* what;
    ZorvanObjectID id;
    Place place;
    ZorvanObjectID page;
    int property;
    How how;
    // The model's state before: the entry shown, a picture already chosen for a clear.
    void (*prepare)(ZComponent&);
};

std::unique_ptr<ZGUIComponent> viewOf(ZComponent& model)
{
    if (dynamic_cast<ZZwallDevice*>(&model) != nullptr)
        return std::make_unique<ZZwallDeviceGUIComponent>(&model);
    return std::make_unique<ZGUIControlZWallComponent>(&model);
}

juce::File blackSquare(const juce::File& folder, int side)
{
    juce::Image picture(juce::Image::ARGB, side, side, true);
    picture.clear(picture.getBounds(), juce::Colours::black);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(picture, png);
    auto file = folder.getChildFile("square" + juce::String(side) + ".png");
    file.replaceWithData(png.getData(), png.getDataSize());
    return file;
}

// A key showing its bitmap entries, its label drawn already.
void bitmapKey(ZComponent& model)
{
    auto& key = dynamic_cast<ZControlZWallControlComponent&>(model);
    key.labelImage = true;
    key.labelText = "Hall";
    key.imageData.setSize(384, true);
    static_cast<char*>(key.imageData.getData())[5] = 0x18;
}

void keyWithPicture(ZComponent& model)
{
    bitmapKey(model);
    dynamic_cast<ZControlZWallControlComponent&>(model).imageName = "/pictures/old.png";
}

void wallWithLogo(ZComponent& model)
{
    auto& wall = dynamic_cast<ZZwallDevice&>(model);
    wall.logoName = "/pictures/logo.png";
    wall.logoData.setSize(ZZwallLogo::C_bytes, true);
    static_cast<char*>(wall.logoData.getData())[9] = 0x42;
}

class InspectorUndoViewEntry : public InspectorUndoFixture<ViewEntryCase>
{
protected:
    // Loads the view's sheet and edits the entry; false when it shows no box to edit.
    bool edit(ZGUIComponent& view, ZUndoableContainer& undo, const juce::File& picture)
    {
        const ViewEntryCase c = GetParam();
        ZObjectPropertyDisplay inspector;
        inspector.availableWidth = 300;
        inspector.visibleHeight = 4000;
        inspector.ZloadSelection({&view}, {}, {}, nullptr, &undo, true, true);
        auto* box = inspector.ZgetBox(c.property);
        if (!inspector.ZisPropertyShown(c.property) || box == nullptr)
            return false;
        if (c.how == How::Type)
        {
            auto* text = dynamic_cast<ZBaseInputTextBox*>(box);
            if (text == nullptr)
                return false;
            text->ZgetEditor().setText("Stage", false);
            text->ZgetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        }
        else
        {
            auto* files = dynamic_cast<ZFileSelectionBox*>(box);
            if (files == nullptr)
                return false;
            if (c.how == How::Choose)
            {
                prompter.ZexpectFile(ZPromptKind::fileOpen, picture);
                files->selectButton.triggerClick();
            }
            else
                files->clearButton.triggerClick();
        }
        ztest::pumpMessages();
        inspector.ZclearSelection();
        return true;
    }

    ztest::ZScriptedPrompter prompter;
    ztest::TempFolder folder;
};
} // namespace

// The edit is recorded from the rows it changes (no copy of the object): Undo gives back the
// saved bytes of before, picture bytes included, and the edit made again the bytes it gave first.
TEST_P(InspectorUndoViewEntry, AnEditIsUndoneToTheSavedBytesOfBeforeAndMadeAgain)
{
    const ViewEntryCase c = GetParam();
    auto* container = containerFor(c.place, c.page);
    ASSERT_NE(container, nullptr);
    auto* model = put(*container, c.id);
    ASSERT_NE(model, nullptr) << c.what;
    c.prepare(*model);
    ZUndoableContainer* undo = model->ZgetHoldingUndoBuffer();
    ASSERT_NE(undo, nullptr);
    undo->ZclearUndoBuffer();
    auto view = viewOf(*model);
    const juce::File picture = blackSquare(folder.dir, 8);

    const juce::String before = saved(root());
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    ASSERT_TRUE(edit(*view, *undo, picture)) << c.what;
    const juce::String edited = saved(root());
    ASSERT_NE(edited, before) << c.what;
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies) << c.what;
    ASSERT_TRUE(undo->ZcanUndo()) << c.what;

    undo->ZperformUndoAction();
    ztest::pumpMessages();
    EXPECT_EQ(firstDifference(before, saved(root())), "") << c.what;

    ASSERT_TRUE(edit(*view, *undo, picture)) << c.what;
    EXPECT_EQ(firstDifference(edited, saved(root())), "") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InspectorUndoViewEntry,
    ::testing::Values(
        ViewEntryCase{"KeyBitmapLabel", 113003, Place::Panel, 130023, ZGUIControlZWallComponent::C_propBitmapLabel,
                      How::Type, &bitmapKey},
        ViewEntryCase{"KeyPictureChosen", 113003, Place::Panel, 130023, ZGUIControlZWallComponent::C_propImageFile,
                      How::Choose, &bitmapKey},
        ViewEntryCase{"KeyPictureCleared", 113003, Place::Panel, 130023, ZGUIControlZWallComponent::C_propImageFile,
                      How::Clear, &keyWithPicture},
        ViewEntryCase{"WallLogoChosen", 701021, Place::Project, 0, (int) ZZwallDeviceGUIComponent::C_logoProperty,
                      How::Choose, [](ZComponent&) {}},
        ViewEntryCase{"WallLogoCleared", 701021, Place::Project, 0, (int) ZZwallDeviceGUIComponent::C_logoProperty,
                      How::Clear, &wallWithLogo}),
    [](const ::testing::TestParamInfo<ViewEntryCase>& info) { return std::string(info.param.what); });

namespace
{
// A container's own entry edited through the inspector with nothing selected: the entry, the
// text typed (none: the box is changed as a person would; for a picture entry none chooses a
// picture file and "" clears it), what the container holds before, and the page made.
struct OwnEntryCase
{
    const char* name;
    Place place;
    int property;
    const char* typed;
    void (*prepare)(ZBaseContainer&);
    ZorvanObjectID page = 130003;
};

class InspectorUndoOwnEntry : public InspectorUndoFixture<OwnEntryCase>
{
protected:
    bool editEntry(ZBaseObject& editor, ZUndoableContainer& undo)
    {
        ZObjectPropertyDisplay inspector;
        inspector.availableWidth = 300;
        inspector.visibleHeight = 4000;
        inspector.ZloadSelection({}, {}, {}, &editor, &undo, true, true);
        auto* box = inspector.ZgetBox(GetParam().property);
        bool edited = inspector.ZisPropertyShown(GetParam().property) && box != nullptr;
        if (auto* files = edited ? dynamic_cast<ZFileSelectionBox*>(box) : nullptr)
        {
            if (GetParam().typed == nullptr)
            {
                prompter.ZexpectFile(ZPromptKind::fileOpen, blackSquare(folder.dir, 8));
                files->selectButton.triggerClick();
            }
            else
                files->clearButton.triggerClick();
            ztest::pumpMessages();
        }
        else if (edited && GetParam().typed != nullptr)
        {
            auto* text = dynamic_cast<ZBaseInputTextBox*>(box);
            edited = text != nullptr;
            if (edited)
            {
                text->ZgetEditor().setText(GetParam().typed, false);
                text->ZgetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
                ztest::pumpMessages();
            }
        }
        else if (edited)
            edited = editBox(*box);
        inspector.ZclearSelection();
        return edited;
    }

    ztest::ZScriptedPrompter prompter;
    ztest::TempFolder folder;
};

void guardedPage(ZBaseContainer& container)
{
    auto& page = dynamic_cast<ZControlPanelContainer&>(container);
    page.password = "1234";
    page.autoLogout = true;
    page.timeoutLogout = true;
}

void pageWithPicture(ZBaseContainer& container)
{
    auto& page = dynamic_cast<ZControlPanelContainer&>(container);
    page.imgName = "/pictures/back.png";
    page.imgData.setSize(64, true);
    static_cast<char*>(page.imgData.getData())[3] = 0x5A;
}
} // namespace

// Recorded without a copy; Undo gives back the saved bytes of before, and the edit made again
// gives the same bytes.
TEST_P(InspectorUndoOwnEntry, AnOwnEntryEditIsUndoneToTheSavedBytesOfBefore)
{
    const OwnEntryCase c = GetParam();
    auto* container = containerFor(c.place, c.page);
    ASSERT_NE(container, nullptr);
    if (c.prepare != nullptr)
        c.prepare(*container);
    auto* editor = dynamic_cast<ZBaseObject*>(container);
    auto* undo = dynamic_cast<ZUndoableContainer*>(container);
    ASSERT_TRUE(editor != nullptr && undo != nullptr) << c.name;
    undo->ZclearUndoBuffer();
    ZBaseObject& whole = c.place == Place::Schematic ? *editor : root();

    const juce::String before = saved(whole);
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    ASSERT_TRUE(editEntry(*editor, *undo)) << c.name;
    const juce::String edited = saved(whole);
    ASSERT_NE(edited, before) << c.name;
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies) << c.name << " recorded a copy";
    ASSERT_TRUE(undo->ZcanUndo()) << c.name << " recorded nothing";

    undo->ZperformUndoAction();
    ztest::pumpMessages();
    EXPECT_EQ(firstDifference(before, saved(whole)), "") << c.name;

    ASSERT_TRUE(editEntry(*editor, *undo)) << c.name;
    EXPECT_EQ(firstDifference(edited, saved(whole)), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(OwnEntries, InspectorUndoOwnEntry,
                         ::testing::Values(OwnEntryCase{"PagePasswordCleared", Place::Panel, 70, "", guardedPage},
                                           OwnEntryCase{"PageTimeout", Place::Panel, 209, "7", guardedPage},
                                           OwnEntryCase{"SchematicRate", Place::Schematic, 43, nullptr, nullptr},
                                           OwnEntryCase{"LuaPagePictureChosen", Place::Panel, 155, nullptr, nullptr,
                                                        130027},
                                           OwnEntryCase{"LuaPagePictureCleared", Place::Panel, 155, "",
                                                        pageWithPicture, 130027},
                                           OwnEntryCase{"ControlScreenPictureChosen", Place::Panel, 155, nullptr,
                                                        nullptr, 130020}),
                         [](const ::testing::TestParamInfo<OwnEntryCase>& info) { return std::string(info.param.name); });

namespace
{
// A container shown on its own sheet with nothing selected: where it is made, and its object.
struct OwnSheetCase
{
    const char* name;
    Place place;
    ZorvanObjectID id = 0;
};

class InspectorUndoOwnSheet : public InspectorUndoFixture<OwnSheetCase>
{
};
} // namespace

// Every shown, enabled entry of the container's own sheet is undone to the saved bytes of before,
// without a copy of the container.
TEST_P(InspectorUndoOwnSheet, EveryOwnEntryIsUndoneToTheSavedBytesOfBefore)
{
    const OwnSheetCase c = GetParam();
    auto* container = containerFor(c.place, c.id);
    ASSERT_NE(container, nullptr) << c.name;
    auto* editor = dynamic_cast<ZBaseObject*>(container);
    auto* undo = dynamic_cast<ZUndoableContainer*>(container);
    ASSERT_TRUE(editor != nullptr && undo != nullptr) << c.name;
    undo->ZclearUndoBuffer();
    // A schematic's sheet also edits its processor: the whole project is compared.
    ZBaseObject& whole = root();

    int edited = 0;
    checkEveryEntry([&](ZObjectPropertyDisplay& inspector)
                    { inspector.ZloadSelection({}, {}, {}, editor, undo, true, true); },
                    whole, *undo, c.name, edited);
    EXPECT_GT(edited, 0) << c.name << ": no entry took an edit";
}

INSTANTIATE_TEST_SUITE_P(
    OwnSheets, InspectorUndoOwnSheet,
    ::testing::Values(OwnSheetCase{"PanelPage", Place::Panel, 130003}, OwnSheetCase{"PCPage", Place::Panel, 130007},
                      OwnSheetCase{"MiniPage", Place::Panel, 130008}, OwnSheetCase{"TouchPage", Place::Panel, 130013},
                      OwnSheetCase{"TouchLEDPage", Place::Panel, 130030},
                      OwnSheetCase{"WallPage", Place::Panel, 130023},
                      OwnSheetCase{"CANPage", Place::Panel, 130024}, OwnSheetCase{"LuaPage", Place::Panel, 130027},
                      OwnSheetCase{"WebPage", Place::Panel, 130015},
                      OwnSheetCase{"ControlScreenPage", Place::Panel, 130020},
                      OwnSheetCase{"ExpandablePage", Place::Panel, 130021}, OwnSheetCase{"Project", Place::Project},
                      OwnSheetCase{"ControlLogic", Place::Logic},
                      OwnSheetCase{"Schematic", Place::Schematic}),
    [](const ::testing::TestParamInfo<OwnSheetCase>& info) { return std::string(info.param.name); });

namespace
{
// A list's editor opened as the product opens it, with the scheduler's choices filled.
class InspectorUndoListSheet : public InspectorUndoFixture<OwnSheetCase>
{
protected:
    void SetUp() override
    {
        InspectorUndoFixture<OwnSheetCase>::SetUp();
        ZGUIConstant::ZinitializeConstant();
        ZSchedulerOptionLists::ZfillLists();
    }

    // The inspector loads the editor's own sheet as the editor panel does: the list is no undo
    // container, so the inspector gets no buffer of its own; Undo is the project's.
    void checkList(ZSelectableDisplay& editor, const std::string& what)
    {
        project->ZclearUndoBuffer();
        int edited = 0;
        checkEveryEntry([&](ZObjectPropertyDisplay& inspector) { inspector.ZrefreshFromDisplay(editor, true); },
                        *project, *project, what, edited);
        EXPECT_GT(edited, 0) << what << ": no entry took an edit";
    }
};
} // namespace

// The project's own schedule list: its name is renamed and undone in the project's buffer.
TEST_F(InspectorUndoListSheet, TheProjectScheduleListsEntriesAreUndoneInTheProjectsBuffer)
{
    auto* schedule = project->scheduler.get();
    ZorvanEditingPanelType panelType = ZORVAN_EDITING_PANEL_EDITOR;
    juce::Array<ZBaseObject*> editors;
    ASSERT_TRUE(schedule->ZcreateObjectEditor(project.get(), panelType, editors));
    std::unique_ptr<ZBaseObject> made(editors[0]);
    auto* editor = dynamic_cast<ZSchedulerEditor*>(made.get());
    ASSERT_NE(editor, nullptr);
    checkList(*editor, "ProjectSchedule");

    // Kept beside the project's children, the list's name stays out of their name set.
    juce::var renamed("Evenings");
    ASSERT_TRUE(schedule->ZsetProperty(Z_PROPERTY_NAME, renamed));
    EXPECT_EQ(schedule->name, "Evenings");
    if (project->uniqueNames != nullptr)
    {
        EXPECT_FALSE(project->uniqueNames->ZisNameUsed("Evenings"));
    }
}

// A site manager's schedule and third-party control lists, opened from the device.
TEST_F(InspectorUndoListSheet, ASiteManagersListEntriesAreUndoneInTheProjectsBuffer)
{
    auto* device = dynamic_cast<ZBaseContainer*>(put(*project, 700070));
    ASSERT_NE(device, nullptr);
    ZorvanEditingPanelType panelType = ZORVAN_EDITING_PANEL_EDITOR;
    juce::Array<ZBaseObject*> editors;
    ASSERT_TRUE(device->ZcreateObjectEditor(project.get(), panelType, editors));
    std::vector<std::unique_ptr<ZBaseObject>> owned;
    for (auto* e : editors)
        owned.emplace_back(e);
    int lists = 0;
    for (auto& e : owned)
    {
        if (auto* schedule = dynamic_cast<ZSchedulerEditor*>(e.get()))
            checkList(*schedule, "SiteSchedule");
        else if (auto* thirdParty = dynamic_cast<ZSM3rdPartyControlEditor*>(e.get()))
            checkList(*thirdParty, "SiteThirdPartyControl");
        else
            continue;
        ++lists;
    }
    EXPECT_EQ(lists, 2);
}
