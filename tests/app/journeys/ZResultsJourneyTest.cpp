// What a person meets when a file is refused, reached by mouse and keys: a file that is no
// project, one whose contents do not load, or one opened with a wrong password leaves the open
// project alone; and the drawings and bill of materials a person exports hold what the design
// shows.
#include "ZJourneySupport.h"
#include "../../export/ZExportReadBack.h"

#include "app/dialogs/ZConsoleBOMWindow.h"
#include "app/dialogs/ZConsoleProjectPrintDialog.h"

#include "gui/foundation/ZWindowPrompter.h"
#include "gui/foundation/ZGUIIO.h"
#include "model/project/ZProjectFile.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "texts/ZLiteral.h"

#include <map>

using namespace zjourney;

namespace
{
// Adds to a saved project a small wired system after its devices: a CD player wired twice to an
// amplifier, the amplifier once to a speaker, and a speaker without cables last, so that rows
// without a cable follow rows with one.
juce::File addWiredSystem(const juce::File& file)
{
    auto project = ZProjectFile::ZopenProjectFile(file);
    if (project == nullptr)
        return {};
    const auto block = [&](ZorvanObjectID id, const char* name, int x) -> ZConnectivityComponent*
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, project.get(), nullptr));
        auto* component = dynamic_cast<ZConnectivityComponent*>(object.get());
        if (component == nullptr)
            return nullptr;
        component->ZreConstructIOPointsFromDefinition();
        component->ZsetName(name);
        component->x = x;
        component->y = 400;
        return project->ZaddChild(std::move(object)) ? component : nullptr;
    };
    auto* cd = block(70003, "CD", 20);
    auto* amp = block(70002, "Amp", 320);
    auto* left = block(70001, "Left", 620);
    auto* spare = block(70001, "Spare", 920);
    if (cd == nullptr || amp == nullptr || left == nullptr || spare == nullptr)
        return {};
    const auto wire = [](ZConnectivityComponent& from, int output, ZConnectivityComponent& to, int input)
    {
        ZIO* point = from.ZgetOutputPoint(output);
        return point != nullptr &&
               point->ZcreateNewOutputLink(from.componentID, output, to.componentID, input) != nullptr;
    };
    if (!wire(*cd, 0, *amp, 0) || !wire(*cd, 1, *amp, 1) || !wire(*amp, 0, *left, 0))
        return {};
    return project->ZsaveProjectXML(file) ? file : juce::File();
}

// Answers the boxes as they come, one answer each (a button, and text typed into a field first
// when given), and keeps each box's text.
class BoxSequence : private juce::Timer
{
public:
    struct Answer
    {
        juce::String button, field, typed;
    };
    explicit BoxSequence(std::vector<Answer> toGive) : answers(std::move(toGive)) { startTimer(20); }
    ~BoxSequence() override { stopTimer(); }
    bool done() const { return texts.size() == (int) answers.size(); }
    juce::StringArray texts;

private:
    void timerCallback() override
    {
        auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        if (alert == nullptr || !alert->isShowing())
        {
            last = nullptr;
            return;
        }
        if (alert == last || done())
            return;
        last = alert;
        const auto& answer = answers[(size_t) texts.size()];
        texts.add(alert->getDescription());
        user.zclickAlert(*alert, answer.button, answer.field, answer.typed);
    }
    std::vector<Answer> answers;
    juce::Component* last = nullptr;
    ztest::ZUser user;
};

} // namespace

// File > Open with a file that is no project, whose contents do not load or whose password is
// mistyped: the refusal is said, and the project that was open stays open, unchanged, with no
// save question on the way.
TEST_F(Journey, ARefusedProjectFileLeavesTheOpenProjectOpen)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(design.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    project->ZpropagateChildModifiedState(true); // unsaved changes: closing it would ask

    // A project with a password, and the design with a device of no known kind.
    const juce::File locked = home.getChildFile("locked.pjxml");
    {
        auto other = ZProjectFile::ZopenProjectFile(design);
        ASSERT_NE(other, nullptr);
        other->ZsetProjectKey(ZProjectContainer::ZgenerateProjectKey("secret"));
        ASSERT_TRUE(other->ZsaveProjectXML(locked));
    }
    const juce::String designText = design.loadFileAsString();
    const juce::String deviceID = "DEF_ID=\"" + juce::String(C_dspDeviceID) + "\"";
    ASSERT_TRUE(designText.contains(deviceID));

    struct Case
    {
        const char* what;
        juce::String content; // empty: the locked project
        std::vector<BoxSequence::Answer> answers;
        int refusal; // the message of the last box
    };
    const BoxSequence::Answer ok{label(79), {}, {}};
    const Case cases[] = {
        {"not XML", "not a project", {ok}, 2},
        {"XML of another kind", "<?xml version=\"1.0\"?><ROOT/>", {ok}, 2},
        {"a device of no known kind", designText.replace(deviceID, "DEF_ID=\"123456789\""), {ok}, 2},
        {"a wrong password", {}, {{label(79), ZWindowPrompter::C_inputFieldName, "guess"}, ok}, 47},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::File chosen = locked;
        if (c.content.isNotEmpty())
        {
            chosen = home.getChildFile("bad.pjxml");
            ASSERT_TRUE(chosen.replaceWithText(c.content));
        }
        ztest::ZFileChooserAnswerer chooser(chosen, "Open");
        BoxSequence boxes(c.answers);
        ASSERT_TRUE(chooseMenu({label(2), label(9)}));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return boxes.done(); }, 10000)) << boxes.texts.joinIntoString("\n");
        EXPECT_TRUE(chooser.answered);
        EXPECT_TRUE(boxes.texts[boxes.texts.size() - 1].contains(ZLiteral::ZgetLiteral(c.refusal)))
            << boxes.texts.joinIntoString("\n");
        ztest::ZpumpFor(100);
        EXPECT_EQ(console().ZgetProjectContainer(), project);
        EXPECT_TRUE(project->modified);
        EXPECT_EQ(project->projectFilePath, design.getFullPathName());
        EXPECT_TRUE(console().ZgetProjectEditorPanel()->isShowing());
    }
    ASSERT_TRUE(quitFromFileMenu(label(82)));
}

// Project > Export Project Design Drawings by mouse, DXF files one a drawing, the first opening
// of the dialog in the session: it lists every drawing, and the schematic's file, read back,
// draws its four modules by name and its three wires, not only its frame.
TEST_F(Journey, TheExportedSchematicDrawingHoldsItsModulesAndWires)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    // The application makes this dialog on first use: the dialog tests' pre-built one goes, so
    // that the menu opens it for the first time in this session.
    ZConsoleProjectPrintDialog::C_Singleton.reset();
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(design));

    {
        // The export has the project saved first (under a name of its own when it asks one).
        ztest::ZAlertClicker yes(label(81));
        ztest::ZFileChooserAnswerer saveAs(home.getChildFile("saved.pjxml"), "Save");
        ASSERT_TRUE(chooseFromMenuBar(label(4), label(560)));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialogTitled(label(594)) != nullptr; }, 5000));
    }
    ASSERT_NE(ZConsoleProjectPrintDialog::C_PrintScreen, nullptr);
    auto& screen = *ZConsoleProjectPrintDialog::C_PrintScreen;
    // The project overview and the DSP device's schematic, all ticked, and Export enabled.
    ASSERT_EQ(screen.checkBoxes.size(), 2);
    for (auto* box : screen.checkBoxes)
        EXPECT_TRUE(box->getToggleState() && box->isShowing()) << box->getButtonText();
    EXPECT_TRUE(screen.exportButton.isEnabled());
    ASSERT_TRUE(user.ZchooseInList(screen.formatBox, label(593)));
    ASSERT_TRUE(user.ZchooseInList(screen.saveModeBox, label(589)));
    for (auto* box : screen.checkBoxes)
        if (!box->getToggleState())
            user.ZclickCentre(*box);
    const juce::File folder = home.getChildFile("drawings");
    ASSERT_TRUE(folder.createDirectory());
    {
        ztest::ZFileChooserAnswerer chooser(folder, "Open");
        ztest::ZAlertClicker ok(label(79));
        user.ZclickCentre(screen.exportButton);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }, 20000)) << "no box told the export";
        EXPECT_TRUE(chooser.answered);
    }
    EXPECT_TRUE(closeDialogByMouse(label(594), label(79)));

    const auto drawings = folder.findChildFiles(juce::File::findFiles, false, "*.dxf");
    juce::File schematic;
    for (const auto& file : drawings)
        if (file.getFileNameWithoutExtension().endsWith(label(622)))
            schematic = file;
    ASSERT_TRUE(schematic.existsAsFile()) << drawings.size() << " drawings, none of the schematic";
    juce::String failure;
    const juce::var seen = ztest::readBack("dxf", {schematic}, failure);
    ASSERT_TRUE(failure.isEmpty()) << failure;
    const juce::var result = seen[juce::Identifier(schematic.getFullPathName())];
    EXPECT_EQ(result["errors"].size(), 0);
    std::map<juce::String, int> texts;
    int wires = 0;
    juce::StringArray kinds;
    if (auto* entities = result["entities"].getArray())
        for (const auto& entity : *entities)
        {
            const juce::String type = entity["type"].toString();
            kinds.add(type);
            if (type == "MTEXT")
                ++texts[entity["text"].toString()];
            // A wire is an open polyline drawn in the page's own colour (no colour of its own).
            if (type == "LWPOLYLINE" && !(bool) entity["closed"] && !entity.hasProperty("colour"))
                ++wires;
        }
    for (const char* module : {"Input", "Gain", "PEQ", "Output"})
        EXPECT_EQ(texts[module], 1) << module << " in " << kinds.joinIntoString(" ");
    EXPECT_EQ(wires, 3) << kinds.joinIntoString(" ");
}

// Journeys that open the bill of materials and read its exported workbook back.
class BillJourney : public Journey
{
protected:
    // The cells of the saved workbook by reference, per sheet.
    struct Workbook
    {
        std::map<juce::String, juce::var> equipment, cables;
        juce::StringArray values;

        // The equipment rows from row 8: the given columns' trimmed texts joined by ":".
        juce::StringArray equipmentRows(const juce::String& columns) const
        {
            juce::StringArray rows;
            for (int row = 8; equipment.count("F" + juce::String(row)) != 0; ++row)
            {
                juce::StringArray texts;
                for (auto column : columns)
                {
                    const auto found = equipment.find(juce::String::charToString(column) + juce::String(row));
                    texts.add(found == equipment.end() ? juce::String() : found->second.toString().trim());
                }
                rows.add(texts.joinIntoString(":"));
            }
            return rows;
        }
        // The cable list's numbers from row 8.
        juce::String cableNumbers() const
        {
            juce::StringArray numbers;
            for (int row = 8; cables.count("A" + juce::String(row)) != 0; ++row)
                numbers.add(cables.at("A" + juce::String(row)).toString());
            return numbers.joinIntoString(",");
        }
    };

    // Project > Print Bill Of Material (the modified project saved as asked first), the table
    // checked by check, then Export under the typed name and the workbook read back.
    Workbook exportBill(const juce::File& typed, const std::function<void(ZConsoleBOMScreen&)>& check)
    {
        Workbook book;
        {
            ztest::ZAlertClicker yes(label(81));
            ztest::ZFileChooserAnswerer saveAs(home.getChildFile("saved.pjxml"), "Save");
            EXPECT_TRUE(chooseFromMenuBar(label(4), label(19)));
            if (!ztest::ZpumpUntil([&] { return dialogTitled(label(554)) != nullptr; }, 5000))
            {
                ADD_FAILURE() << "no bill of materials";
                return book;
            }
        }
        auto& screen = *ZConsoleBOMWindow::C_BOMScreen;
        check(screen);
        {
            ztest::ZFileChooserAnswerer chooser(typed, "Save");
            ztest::ZAlertClicker ok(label(79));
            user.ZclickCentre(screen.exportButton);
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }, 20000)) << "no box told the export";
            EXPECT_TRUE(chooser.answered);
        }
        EXPECT_TRUE(closeDialogByMouse(label(554), label(79)));
        const juce::File saved = typed.withFileExtension(".xlsx");
        EXPECT_TRUE(saved.existsAsFile());
        EXPECT_FALSE(typed.exists());
        EXPECT_FALSE(dataFolder().getChildFile(ZConsoleBOMScreen::C_excelTempDirectoryName).exists());
        juce::String failure;
        const juce::var seen = ztest::readBack("xlsx-only", {saved}, failure);
        EXPECT_TRUE(failure.isEmpty()) << failure;
        if (auto* sheets = seen[juce::Identifier(saved.getFullPathName())]["sheets"].getArray())
            for (const auto& sheet : *sheets)
                if (auto* cells = sheet["cells"].getDynamicObject())
                    for (const auto& cell : cells->getProperties())
                    {
                        book.values.add(cell.value.toString());
                        auto& into = sheet["name"].toString() == "Cable List" ? book.cables : book.equipment;
                        into[cell.name.toString()] = cell.value;
                    }
        return book;
    }
};

// Project > Print Bill Of Material, Export with a name typed without its extension: the workbook
// is saved under the name with ".xlsx", its unpacked template does not stay in the data folder,
// no device's options end in an empty entry, and each of the design's three cables is named
// once: on the equipment row it belongs to and by one row of the cable list.
TEST_F(BillJourney, TheBillOfMaterialsIsSavedUnderTheTypedNameAsAWorkbook)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = addWiredSystem(writeDesignProject(home.getChildFile("design.pjxml")));
    ASSERT_TRUE(design.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(design));
    const Workbook book = exportBill(home.getChildFile("materials"),
                                     [](ZConsoleBOMScreen& screen)
                                     {
                                         EXPECT_GT(screen.getNumRows(), 0);
                                         for (int row = 0; row < screen.getNumRows(); ++row)
                                             EXPECT_FALSE(screen.ZgetCellText(row, 5).contains("x )"))
                                                 << screen.ZgetCellText(row, 5);
                                     });
    EXPECT_TRUE(book.values.contains("DSP-1")) << book.values.joinIntoString(" | ");
    for (const auto& value : book.values)
        EXPECT_FALSE(value.contains("x )")) << value;
    // Equipment rows: device name (B) or blank, and the related cable (G).
    EXPECT_EQ(book.equipmentRows("BG").joinIntoString(", "),
              "DSP-1:, Panel-1:, CD:, Amp:Cable 1, :Cable 2, Left:Cable 3, Spare:")
        << "equipment rows, name:cable";
    EXPECT_EQ(book.cableNumbers(), "1,2,3") << "the cable list's numbers";
}

// The project view by mouse: the Ethernet switch takes the network cables of five devices on its
// network port, and a wire dropped where it cannot go is refused with a box that says why (two
// points of different kinds; an input that already has its wire), leaving the design as it was.
// The bill of materials lists each of the five cables under the switch, in the window's table
// and in the exported workbook.
TEST_F(BillJourney, FiveDevicesWireToTheEthernetSwitchAndARefusedWireSaysWhy)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = addWiredSystem(writeDesignProject(home.getChildFile("design.pjxml")));
    ASSERT_TRUE(design.existsAsFile());
    {
        auto project = ZProjectFile::ZopenProjectFile(design);
        ASSERT_NE(project, nullptr);
        const auto add = [&](ZorvanObjectID id, const juce::String& name, int x, int y, bool child)
        {
            std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, project.get(), nullptr));
            auto* component = dynamic_cast<ZConnectivityComponent*>(object.get());
            auto* device = dynamic_cast<ZBaseDevice*>(object.get());
            if (component == nullptr || (child && (device == nullptr || !device->ZcreateDefaultChild())))
                return false;
            component->ZreConstructIOPointsFromDefinition();
            component->ZsetName(name);
            component->x = x;
            component->y = y;
            return project->ZaddChild(std::move(object));
        };
        ASSERT_TRUE(add(701007, "Switch", 520, 350, false));
        const juce::Point<int> panels[] = {{380, 560}, {600, 560}, {560, 20}};
        for (int i = 2; i <= 4; ++i)
            ASSERT_TRUE(add(ZTolmarControlDevice::C_builtInObjectID, "Panel-" + juce::String(i), panels[i - 2].x,
                            panels[i - 2].y, true));
        // Every pin used in the canvas's part the inspector leaves visible, clear of its edge
        // (where a drag scrolls it), with a free way from each network port to the switch.
        const std::map<juce::String, juce::Point<int>> places{{"DSP-1", {150, 20}}, {"Panel-1", {150, 300}},
                                                              {"Amp", {60, 640}},   {"Left", {200, 640}},
                                                              {"CD", {20, 760}},    {"Spare", {300, 760}}};
        for (auto* child : project->ZgetChildList())
            if (auto* c = dynamic_cast<ZConnectivityComponent*>(child); c != nullptr && places.count(c->name) != 0)
            {
                c->x = places.at(c->name).x;
                c->y = places.at(c->name).y;
            }
        ASSERT_TRUE(project->ZsaveProjectXML(design));
    }
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);
    auto* project = console().ZgetProjectContainer();
    std::map<juce::String, ZConnectivityComponent*> byName;
    for (auto* child : project->ZgetChildList())
        if (auto* c = dynamic_cast<ZConnectivityComponent*>(child))
            byName[c->name] = c;
    // A block's first pin of the kind (in/out points are among its input pins).
    const auto pinOf = [&](const juce::String& name, int type, bool output = false) -> ZGUIIO*
    {
        auto* block = byName.count(name) != 0 ? connectivityBlockOf(*editor, byName[name]) : nullptr;
        if (block == nullptr)
            return nullptr;
        const int n = output ? block->ZgetOutputPinCount() : block->ZgetInputPinCount();
        for (int i = 0; i < n; ++i)
            if (auto* pin = output ? block->ZgetOutputPin(i) : block->ZgetInputPin(i);
                pin != nullptr && pin->ZgetModelPoint() != nullptr && pin->ZgetModelPoint()->ioType == type)
                return pin;
        return nullptr;
    };
    constexpr int network = 9, audio = 4;
    auto* port = pinOf("Switch", network);
    ASSERT_NE(port, nullptr) << "the switch has a network port";
    EXPECT_EQ(pinOf("Switch", 10), nullptr) << "and no serial port";
    // On screen: inside the main window as well as the canvas.
    const auto visible = [&](ZGUIIO* pin)
    {
        auto* window = pin != nullptr ? pin->getTopLevelComponent() : nullptr;
        return pin != nullptr && pin->isShowing() && window != nullptr &&
               window->getScreenBounds().contains(pin->getScreenBounds().getCentre()) &&
               window->getComponentAt(window->getLocalPoint(nullptr, pin->getScreenBounds().getCentre())) == pin;
    };
    // A wire dragged by hand: pressed on one pin, moved across in small steps, resting on the
    // other before the release.
    const auto dragWire = [&](ZGUIIO& from, ZGUIIO& to)
    {
        user.ZmouseDown(from, from.getLocalBounds().getCentre());
        const auto a = from.getScreenBounds().getCentre(), b = to.getScreenBounds().getCentre();
        for (int i = 1; i <= 30; ++i)
        {
            user.ZmouseDrag(to, to.getLocalPoint(nullptr, a + (b - a) * i / 30));
            ztest::ZpumpFor(10);
        }
        user.ZmouseDrag(to, to.getLocalBounds().getCentre());
        ztest::ZpumpFor(100);
        user.ZmouseUp(to, to.getLocalBounds().getCentre());
        ztest::ZpumpUntil([&] { return !editor->isDragAndDropActive(); });
        ztest::ZpumpFor(50);
    };
    ASSERT_TRUE(visible(port)) << port->getScreenBounds().toString() << " in " << editor->getScreenBounds().toString();

    // Five devices' network ports dragged onto the switch's port, one after another.
    const juce::StringArray devices{"Panel-4", "DSP-1", "Panel-1", "Panel-2", "Panel-3"};
    for (const auto& name : devices)
    {
        SCOPED_TRACE(name.toStdString());
        auto* pin = pinOf(name, network);
        ASSERT_TRUE(visible(pin)) << (pin != nullptr ? pin->getScreenBounds().toString() : juce::String("no pin"));
        dragWire(*pin, *port);
    }
    ZIO* switchPoint = port->ZgetModelPoint();
    ASSERT_NE(switchPoint, nullptr);
    EXPECT_EQ(switchPoint->inOutDestLinks.size() + switchPoint->inOutSourceLinks.size(), 5);
    for (const auto& name : devices)
        EXPECT_TRUE(pinOf(name, network)->ZgetModelPoint()->connected) << name;

    // Refused wires: the box says why, and no wire is made.
    struct Refusal
    {
        const char* what;
        juce::String from, to;
        int fromType, toType;
        bool fromOutput;
        int message;
        juce::String detail;
    };
    const Refusal refusals[] = {
        {"an audio output onto a network port", "Amp", "Panel-1", audio, network, true, ZLITERAL_WIRE_OTHER_KIND,
         ZIO::ZgetIOTypeName(audio) + " - " + ZIO::ZgetIOTypeName(network)},
        {"a second wire onto an input that has one", "Amp", "Left", audio, audio, true, ZLITERAL_WIRE_TAKEN, {}},
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.what);
        auto* from = pinOf(r.from, r.fromType, r.fromOutput);
        auto* to = pinOf(r.to, r.toType);
        if (r.fromOutput && r.from == "Amp")
            from = connectivityBlockOf(*editor, byName["Amp"])->ZgetOutputPin(1);
        ASSERT_TRUE(visible(from) && visible(to));
        const auto* target = to->ZgetModelPoint();
        const auto* wireBefore = target->inputLink;
        BoxSequence boxes(std::vector<BoxSequence::Answer>{{label(79), {}, {}}});
        dragWire(*from, *to);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return boxes.done(); }, 5000)) << "no box told the refusal";
        EXPECT_TRUE(boxes.texts[0].contains(ZLiteral::ZgetLiteral(r.message))) << boxes.texts[0];
        EXPECT_TRUE(boxes.texts[0].contains(r.detail)) << boxes.texts[0];
        ztest::ZpumpFor(100);
        EXPECT_EQ(target->inputLink, wireBefore) << "the input keeps its wire";
    }
    EXPECT_EQ(switchPoint->inOutDestLinks.size() + switchPoint->inOutSourceLinks.size(), 5);
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        return; // a native file chooser on this desktop takes no injected input

    // The wired system's three cables first, then the switch's five, each on a row of its own.
    const juce::String at =
        "Input " + juce::String(switchPoint->pointIndex + 1) + "(" + ZIO::ZgetIOTypeName(network) + ")";
    const juce::String expected =
        "Switch:" + at + ":Cable 4, :" + at + ":Cable 5, :" + at + ":Cable 6, :" + at + ":Cable 7, :" + at + ":Cable 8";
    const Workbook book =
        exportBill(home.getChildFile("switch materials"),
                   [&](ZConsoleBOMScreen& screen)
                   {
                       juce::StringArray rows;
                       for (int row = 0; row < screen.getNumRows(); ++row)
                           if (screen.ZgetCellText(row, 6) == at)
                               rows.add(screen.ZgetCellText(row, 2) + ":" + screen.ZgetCellText(row, 6) + ":Cable " +
                                        screen.ZgetCellText(row, 7));
                       EXPECT_EQ(rows.joinIntoString(", "), expected) << "the window's table";
                   });
    juce::StringArray switchRows;
    for (const auto& row : book.equipmentRows("BFG"))
        if (row.contains(at))
            switchRows.add(row);
    EXPECT_EQ(switchRows.joinIntoString(", "), expected) << book.equipmentRows("BFG").joinIntoString(", ");
    EXPECT_EQ(book.cableNumbers(), "1,2,3,4,5,6,7,8") << "the cable list's numbers";
}
