// The project scheduler editor in a real window: presets dragged in from a library shelf become
// entries, names are edited with their checks, dates and times are composed from the drop-downs
// in local time, recurrence, Delete with its question, the two orders, and the table following
// changes made to the schedule from elsewhere.
#include "gui/controls/ZPanelKeyTestSupport.h"
#include "ZMessagePump.h"
#include "gui/lists/ZSchedulerEditor.h"

#include "gui/editors/ZSchedulerOptionLists.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace
{
constexpr juce::int64 c_hourMs = 3600000;
constexpr juce::int64 c_zoneOffsetMs = 5 * c_hourMs; // the zone the tests run in: UTC+5, no summer time

// Local time is the given zone (by default a fixed one five hours east of UTC) for the object's life.
class FixedZone
{
public:
    explicit FixedZone(const char* zone = "ZST-5")
    {
        const char* old = std::getenv("TZ");
        hadZone = old != nullptr;
        if (hadZone)
            saved = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~FixedZone()
    {
        if (hadZone)
            setenv("TZ", saved.toRawUTF8(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool hadZone = false;
    juce::String saved;
};

// The instant that reads as this date and time (month 1-12) in the test zone.
juce::int64 local(int year, int month, int day, int hour = 0, int minute = 0)
{
    return juce::Time(year, month - 1, day, hour, minute, 0, 0, false).toMilliseconds() - c_zoneOffsetMs;
}

// The instant of this UTC date and time (month 1-12).
juce::int64 utc(int year, int month, int day, int hour, int minute)
{
    return juce::Time(year, month - 1, day, hour, minute, 0, 0, false).toMilliseconds();
}

// A prompter that runs a step while its next box is open, as anything may happen then.
class BusyPrompter : public ztest::ZScriptedPrompter
{
public:
    ZPromptAnswer Zprompt(const ZPrompt& prompt) override
    {
        if (whileOpen)
            std::exchange(whileOpen, {})();
        return ZScriptedPrompter::Zprompt(prompt);
    }
    std::function<void()> whileOpen;
};

class SchedulerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZGUIConstant::ZinitializeConstant();
        ZSchedulerOptionLists::ZfillLists();
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        ASSERT_NE(project, nullptr);
        ASSERT_NE(project->scheduler, nullptr);
        ASSERT_TRUE(project->presetList->ZaddProjectPresetData(0, "Morning", false));
        ASSERT_TRUE(project->presetList->ZaddProjectPresetData(4, "Evening", false));
        schedule = project->scheduler.get();

        // The editor the schedule itself asks the factory for.
        ZorvanEditingPanelType panelType = ZORVAN_EDITING_PANEL_EDITOR;
        juce::Array<ZBaseObject*> editors;
        ASSERT_TRUE(schedule->ZcreateObjectEditor(project.get(), panelType, editors));
        ASSERT_EQ(editors.size(), 1);
        editor.reset(dynamic_cast<ZSchedulerEditor*>(editors[0]));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(panelType, ZORVAN_EDITING_PANEL_SCHEDULE);
        EXPECT_EQ(editor->guiObjectID, Z_OBJECT_ID_NONE);

        window.ZsetSlot(window.library, shelf);
        window.canvas.addAndMakeVisible(*editor);
        editor->setBounds(0, 0, schedule->ZBaseContainer::width, schedule->ZBaseContainer::height);
        ztest::ZpumpFor(30);
    }

    void TearDown() override
    {
        editor.reset();
        project.reset();
    }

    ZSchedulerTable& table() { return editor->table; }

    // A saved project: nothing marked modified from the entry up.
    void clearModified(ZProjectScheduleComponent& entry)
    {
        entry.modified = false;
        schedule->modified = false;
        project->modified = false;
    }

    // A person drags the preset from the shelf onto the editor, below the table.
    void dropPreset(juce::uint16 presetID, ZBaseEditor* target = nullptr)
    {
        target = target != nullptr ? target : editor.get();
        shelf.leaf->data = project->presetList->ZgetProjectPreset(presetID);
        window.ZdragAndRelease(shelf.tree, shelf.leafCentre(), *target, {500, target->getHeight() - 20});
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
        ztest::ZpumpUntil([this] { return !shelf.isDragAndDropActive(); }, 3000);
    }

    // An entry added as a project file would bring it.
    ZProjectScheduleComponent* addEntry(const juce::String& name, juce::int64 start, int type = 0,
                                        juce::int64 end = 0, juce::uint16 preset = 0)
    {
        auto entry = ZcreateObjectAs<ZProjectScheduleComponent>(ZSchedulerEditor::C_entryObjectID, schedule);
        if (entry == nullptr)
            return nullptr;
        entry->ZsetName(name);
        entry->dateTime = start;
        entry->endDate = end;
        entry->recurringType = (ZorvanScheduleRecurringType) type;
        entry->presetID = preset;
        auto* added = entry.get();
        if (!schedule->ZaddChild(std::move(entry)))
            return nullptr;
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
        return added;
    }

    template <class Cell>
    Cell* cell(int column, int row)
    {
        return dynamic_cast<Cell*>(table().listBox.getCellComponent(column, row));
    }
    ZComboBoxTableComponent* box(int column, int row) { return cell<ZComboBoxTableComponent>(column, row); }

    juce::StringArray shownNames()
    {
        juce::StringArray names;
        for (int row = 0; row < table().getNumRows(); ++row)
            if (auto* name = cell<ZTextEditorTableComponent>(2, row))
                names.add(name->editor.getText());
        return names;
    }

    // Picks the item with this ID in the drop-down with the mouse and the arrow keys.
    void choose(ZComboBoxTableComponent& cell, int id)
    {
        auto& combo = cell.comboBox;
        int target = -1;
        for (int i = 0; i < combo.getNumItems(); ++i)
            if (combo.getItemId(i) == id)
                target = i;
        ASSERT_GE(target, 0) << "no item " << id;
        const int steps = target - combo.getSelectedItemIndex();
        ztest::ZUser().ZclickCentre(combo);
        ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
        // The open menu follows the display's own pointer: rested over an item it would take the
        // highlight back from the keys.
        juce::Desktop::setMousePosition({1, 1});
        ztest::ZpumpFor(50);
        for (int i = 0; i < std::abs(steps); ++i)
            ztest::ZTestWindow::ZkeyPressToModal(
                juce::KeyPress(steps > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey));
        ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
        ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        ztest::ZpumpFor(40);
        ztest::pumpMessages();
    }

    // Clicks into the row's name, types the text over it and presses Return.
    void typeName(int row, const juce::String& text)
    {
        auto* name = cell<ZTextEditorTableComponent>(2, row);
        ASSERT_NE(name, nullptr);
        ztest::ZUser().ZclickCentre(name->editor);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return name->editor.hasKeyboardFocus(false); }));
        window.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 'a'));
        if (text.isEmpty())
            window.ZkeyPress(juce::KeyPress(juce::KeyPress::backspaceKey));
        ztest::ZUser().Ztype(text);
        window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        ztest::ZpumpFor(60);
        ztest::pumpMessages();
    }

    FixedZone zone;
    ztest::ZTestWindow window{1500, 700};
    zpanelkey::PresetShelf shelf{0, "Morning"};
    std::unique_ptr<ZProjectContainer> project;
    ZProjectScheduleContainer* schedule = nullptr;
    std::unique_ptr<ZSchedulerEditor> editor;
};
} // namespace

TEST_F(SchedulerWindow, DroppedPresetsBecomeOneTimeEntriesWithUniqueNames)
{
    // Empty: header and outline only; the container is at least 400 high.
    EXPECT_EQ(table().getNumRows(), 0);
    EXPECT_EQ(table().getHeight(), 110);
    EXPECT_EQ(table().listBox.getHeight(), 30);
    EXPECT_EQ(schedule->ZBaseContainer::width, 1050);
    EXPECT_EQ(schedule->ZBaseContainer::height, 400);

    const juce::int64 before = juce::Time::currentTimeMillis();
    for (const juce::uint16 preset : {4, 0, 4})
        dropPreset(preset);
    ASSERT_EQ(schedule->children.size(), 3);
    EXPECT_EQ(shownNames(), juce::StringArray({"Schedule_1", "Schedule_2", "Schedule_3"}));
    const juce::uint16 presets[] = {4, 0, 4};
    for (int row = 0; row < 3; ++row)
    {
        auto* entry = table().rows[row];
        EXPECT_EQ(entry->presetID, presets[row]);
        EXPECT_EQ(entry->recurringType, ZORVAN_SCHEDULE_ONE_TIME);
        EXPECT_GE(entry->dateTime, before);
        EXPECT_LE(entry->dateTime, juce::Time::currentTimeMillis());
        // The start shows in local time; the end boxes say "N/A" and are disabled.
        EXPECT_EQ(box(8, row)->comboBox.getText(), juce::String(juce::Time(entry->dateTime).getHours()).paddedLeft('0', 2));
        for (int column = 11; column <= 15; ++column)
        {
            EXPECT_EQ(box(column, row)->comboBox.getText(), "N/A");
            EXPECT_FALSE(box(column, row)->comboBox.isEnabled());
        }
        EXPECT_EQ(box(10, row)->comboBox.getText(), "One Time");
    }
    EXPECT_EQ(table().getHeight(), 22 * 3 + 110);
    EXPECT_EQ(table().listBox.getHeight(), 22 * 3 + 30);

    // Nothing is taken while the editor is not editing, nor by a schedule outside any project.
    editor->ZsetEditingState(false);
    dropPreset(0);
    EXPECT_EQ(schedule->children.size(), 3);
    editor->ZsetEditingState(true);
    // Back in editing, the editor keeps its plain colour below the table (no drop tiles).
    const auto shot = ztest::ZTestWindow::Zsnapshot(*editor);
    EXPECT_EQ(shot.getPixelAt(editor->getWidth() - 5, editor->getHeight() - 5).withAlpha((juce::uint8) 255),
              ZGUIConstant::C_editorColour.withAlpha((juce::uint8) 255));

    ZProjectScheduleContainer loose;
    ZSchedulerEditor orphan(&loose);
    window.canvas.addAndMakeVisible(orphan);
    orphan.setBounds(editor->getBounds());
    orphan.toFront(false);
    EXPECT_FALSE(orphan.table.isVisible());
    dropPreset(0, &orphan);
    EXPECT_EQ(loose.children.size(), 0);
    EXPECT_EQ(schedule->children.size(), 3);
}

TEST_F(SchedulerWindow, RenameChecksTheNameAndKeepsTheOldOneWhenRefused)
{
    addEntry("Schedule_1", local(2030, 1, 1));
    addEntry("Schedule_2", local(2030, 1, 2));
    struct Case
    {
        const char* typed;
        int literal;            // the warning shown, 0 none
        const char* appended;   // after the warning's text
        const char* firstAfter; // the first entry's name afterwards
    };
    const Case cases[] = {
        {"", 90, "", "Schedule_1"},
        {"Front Desk", 154, " ", "Schedule_1"},
        {"a=\"b c", 154, "=\" ", "Schedule_1"},
        {"schedule_2", 279, "", "Schedule_1"},
        {"schedule_1", 279, "", "Schedule_1"}, // its own name in another case
        {"Schedule_1", 0, "", "Schedule_1"},   // unchanged: nothing asked, nothing changed
        {"Lobby", 0, "", "Lobby"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ztest::ZScriptedPrompter prompter;
        clearModified(*table().rows[0]);
        const juce::String expected = ZLiteral::ZgetLiteral(c.literal) + c.appended;
        if (c.literal != 0)
            prompter.Zexpect(ZPromptKind::warning, 0);
        ZProjectScheduleComponent* first = table().rows[0];
        const int row = table().rows.indexOf(first);
        typeName(row, c.typed);
        if (c.literal != 0)
        {
            ASSERT_EQ(prompter.seen.size(), 1u);
            EXPECT_EQ(prompter.seen[0].text, expected);
        }
        EXPECT_EQ(first->name, c.firstAfter);
        EXPECT_EQ(project->modified, first->name != "Schedule_1") << "only a new name marks the project";
        EXPECT_TRUE(ztest::ZpumpUntil(
            [&] {
                return cell<ZTextEditorTableComponent>(2, table().rows.indexOf(first))->editor.getText() ==
                       c.firstAfter;
            }));
        EXPECT_EQ(cell<ZTextEditorTableComponent>(2, table().rows.indexOf(first))->editor.getText(), c.firstAfter);
    }
    // Sorted by name, the renamed entry now comes after Schedule_2 (upper case first).
    EXPECT_EQ(shownNames(), juce::StringArray({"Lobby", "Schedule_2"}));
}

TEST_F(SchedulerWindow, DateAndTimeChoicesComposeLocalTime)
{
    struct Case
    {
        const char* what;
        juce::int64 start;
        int column, id;
        juce::int64 expected;
    };
    const Case cases[] = {
        {"April on the 31st", local(2025, 3, 31, 9, 30), 6, 4, local(2025, 5, 1, 9, 30)},
        {"February on the 30th", local(2025, 1, 30, 8, 0), 6, 2, local(2025, 3, 2, 8, 0)},
        {"February on the 30th, leap year", local(2024, 1, 30, 8, 0), 6, 2, local(2024, 3, 1, 8, 0)},
        {"leap day kept", local(2024, 1, 29, 8, 0), 6, 2, local(2024, 2, 29, 8, 0)},
        {"leap day into a common year", local(2024, 2, 29, 23, 5), 5, 2025, local(2025, 3, 1, 23, 5)},
        {"hour 00", local(2031, 6, 15, 13, 45), 8, 1, local(2031, 6, 15, 0, 45)},
        {"minute 59", local(2031, 6, 15, 13, 45), 9, 60, local(2031, 6, 15, 13, 59)},
        {"year from outside the list", local(2070, 3, 3, 3, 3), 5, 2030, local(2030, 3, 3, 3, 3)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZProjectScheduleComponent* entry = addEntry("Entry", c.start);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(table().getNumRows(), 1);
        ZComboBoxTableComponent* start = box(c.column, 0);
        ASSERT_NE(start, nullptr);
        if (c.start == local(2070, 3, 3, 3, 3))
        {
            EXPECT_EQ(box(5, 0)->comboBox.getText(), "") << "a year outside the list shows empty";
        }
        clearModified(*entry);
        choose(*start, c.id);
        EXPECT_EQ(entry->dateTime, c.expected) << juce::Time(entry->dateTime).toString(true, true);
        EXPECT_TRUE(project->modified);
        // The row shows what was stored.
        const juce::Time shown(c.expected);
        EXPECT_EQ(box(5, 0)->comboBox.getSelectedId(), shown.getYear());
        EXPECT_EQ(box(6, 0)->comboBox.getSelectedId(), shown.getMonth() + 1);
        EXPECT_EQ(box(7, 0)->comboBox.getSelectedId(), shown.getDayOfMonth());
        EXPECT_EQ(box(8, 0)->comboBox.getSelectedId(), shown.getHours() + 1);
        EXPECT_EQ(box(9, 0)->comboBox.getSelectedId(), shown.getMinutes() + 1);
        schedule->ZdeleteChild(entry);
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
    }

    // "N/A" is never taken; an end before the start is stored as chosen.
    ZProjectScheduleComponent* daily = addEntry("Daily", local(2030, 5, 5, 10, 0), 1, local(2030, 5, 6, 10, 0));
    ASSERT_NE(daily, nullptr);
    choose(*box(5, 0), ZSchedulerOptionLists::C_notApplicableID);
    ztest::ZpumpUntil([&] { return box(5, 0)->comboBox.getSelectedId() == 2030; });
    EXPECT_EQ(box(5, 0)->comboBox.getSelectedId(), 2030);
    EXPECT_EQ(daily->dateTime, local(2030, 5, 5, 10, 0));
    choose(*box(11, 0), 2029);
    EXPECT_EQ(daily->endDate, local(2029, 5, 6, 10, 0));
    EXPECT_EQ(daily->dateTime, local(2030, 5, 5, 10, 0));
}

// In a zone with summer time (UTC+1, UTC+2 from 31 March 2030 02:00 to 27 October 2030 03:00), a
// field chosen across a change keeps the other fields' wall-clock time; a time the spring change
// skips moves on by the hour skipped; the repeated autumn hour is either of its instants.
TEST_F(SchedulerWindow, ChoicesAcrossSummerTimeChangesKeepTheWallClock)
{
    FixedZone summer("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case
    {
        const char* what;
        juce::int64 start;
        int column, id;
        juce::int64 expected, alsoValid;
        int shown[5]; // year, month 1-12, day, hour, minute
    };
    const Case cases[] = {
        {"day into summer time", utc(2030, 3, 30, 9, 0), 7, 31, utc(2030, 3, 31, 8, 0), 0, {2030, 3, 31, 10, 0}},
        {"day into winter time", utc(2030, 10, 26, 8, 0), 7, 27, utc(2030, 10, 27, 9, 0), 0, {2030, 10, 27, 10, 0}},
        {"month into summer time", utc(2030, 2, 15, 11, 0), 6, 7, utc(2030, 7, 15, 10, 0), 0, {2030, 7, 15, 12, 0}},
        {"month into winter time", utc(2030, 7, 15, 10, 0), 6, 12, utc(2030, 12, 15, 11, 0), 0, {2030, 12, 15, 12, 0}},
        {"year from summer to summer", utc(2030, 8, 1, 5, 5), 5, 2031, utc(2031, 8, 1, 5, 5), 0, {2031, 8, 1, 7, 5}},
        {"hour past the spring change", utc(2030, 3, 31, 0, 0), 8, 5, utc(2030, 3, 31, 2, 0), 0, {2030, 3, 31, 4, 0}},
        {"hour the spring change skips", utc(2030, 3, 31, 0, 30), 8, 3, utc(2030, 3, 31, 1, 30), 0, {2030, 3, 31, 3, 30}},
        {"hour past the autumn change", utc(2030, 10, 26, 22, 0), 8, 5, utc(2030, 10, 27, 3, 0), 0, {2030, 10, 27, 4, 0}},
        {"hour the autumn change repeats", utc(2030, 10, 26, 22, 30), 8, 3, utc(2030, 10, 27, 1, 30),
         utc(2030, 10, 27, 0, 30), {2030, 10, 27, 2, 30}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZProjectScheduleComponent* entry = addEntry("Entry", c.start);
        ASSERT_NE(entry, nullptr);
        ZComboBoxTableComponent* start = box(c.column, 0);
        ASSERT_NE(start, nullptr);
        choose(*start, c.id);
        EXPECT_TRUE(entry->dateTime == c.expected || (c.alsoValid != 0 && entry->dateTime == c.alsoValid))
            << juce::Time(entry->dateTime).toString(true, true);
        const int shown[5] = {box(5, 0)->comboBox.getSelectedId(), box(6, 0)->comboBox.getSelectedId(),
                              box(7, 0)->comboBox.getSelectedId(), box(8, 0)->comboBox.getSelectedId() - 1,
                              box(9, 0)->comboBox.getSelectedId() - 1};
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(shown[f], c.shown[f]) << "field " << f;
        schedule->ZdeleteChild(entry);
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
    }

    // A daily entry across the spring change: its end starts 24 hours after the start, which reads
    // an hour later on the clock; the end is then composed in summer time, the start left alone.
    ZProjectScheduleComponent* daily = addEntry("Daily", utc(2030, 3, 30, 21, 15)); // 22:15
    ASSERT_NE(daily, nullptr);
    choose(*box(10, 0), 2);
    EXPECT_EQ(daily->endDate, utc(2030, 3, 31, 21, 15));
    EXPECT_EQ(box(13, 0)->comboBox.getText(), "31");
    EXPECT_EQ(box(14, 0)->comboBox.getText(), "23");
    choose(*box(14, 0), 23); // 22 o'clock
    EXPECT_EQ(daily->endDate, utc(2030, 3, 31, 20, 15));
    choose(*box(12, 0), 11); // November has no 31st: 1 December, winter time again
    EXPECT_EQ(daily->endDate, utc(2030, 12, 1, 21, 15));
    EXPECT_EQ((juce::StringArray{box(11, 0)->comboBox.getText(), box(12, 0)->comboBox.getText(),
                                 box(13, 0)->comboBox.getText(), box(14, 0)->comboBox.getText(),
                                 box(15, 0)->comboBox.getText()}),
              juce::StringArray({"2030", "Dec", "1", "22", "15"}));
    EXPECT_EQ(daily->dateTime, utc(2030, 3, 30, 21, 15));
}

TEST_F(SchedulerWindow, RecurrenceEnablesTheEndAndKeepsIt)
{
    ZProjectScheduleComponent* entry = addEntry("Entry", local(2030, 7, 1, 22, 15), 0, local(2020, 1, 1));
    ASSERT_NE(entry, nullptr);
    const auto endShown = [this](int column) { return box(column, 0)->comboBox.getText(); };

    choose(*box(10, 0), 2); // Daily: the end starts one day after the start
    EXPECT_EQ(entry->recurringType, ZORVAN_SCHEDULE_DAILY);
    EXPECT_EQ(entry->endDate, local(2030, 7, 2, 22, 15));
    EXPECT_EQ((juce::StringArray{endShown(11), endShown(12), endShown(13), endShown(14), endShown(15)}),
              juce::StringArray({"2030", "Jul", "2", "22", "15"}));
    for (int column = 11; column <= 15; ++column)
        EXPECT_TRUE(box(column, 0)->comboBox.isEnabled());

    choose(*box(13, 0), 9);
    choose(*box(10, 0), 3); // Weekly keeps the end
    EXPECT_EQ(entry->endDate, local(2030, 7, 9, 22, 15));

    choose(*box(10, 0), 1); // One Time keeps it stored but shows "N/A"
    EXPECT_EQ(entry->recurringType, ZORVAN_SCHEDULE_ONE_TIME);
    EXPECT_EQ(entry->endDate, local(2030, 7, 9, 22, 15));
    for (int column = 11; column <= 15; ++column)
    {
        EXPECT_EQ(endShown(column), "N/A");
        EXPECT_FALSE(box(column, 0)->comboBox.isEnabled());
    }
}

TEST_F(SchedulerWindow, DeleteAsksWithTheRowNumberAndFindsTheEntryAgain)
{
    for (const char* name : {"A", "B", "C"})
        addEntry(name, local(2030, 1, 1));
    const auto clickDelete = [this](int row)
    {
        auto* button = cell<ZButtonTableComponent>(16, row);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->button.getButtonText(), ZLabelText::ZgetLabelText(89));
        ztest::ZUser().ZclickCentre(button->button);
        ztest::ZpumpFor(40);
        ztest::pumpMessages();
    };
    const juce::String question =
        ZLiteral::ZgetLiteral(277) + "3" + "\n\n" + ZLiteral::ZgetLiteral(36);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 1); // No
        clickDelete(2);
        ASSERT_EQ(prompter.seen.size(), 1u);
        EXPECT_EQ(prompter.seen[0].text, question);
        EXPECT_EQ(schedule->children.size(), 3);
    }
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesNo, 0); // Yes
        clickDelete(2);
        EXPECT_EQ(shownNames(), juce::StringArray({"A", "B"}));
        EXPECT_EQ(schedule->children.size(), 2);
    }
    {
        // The entry leaves the schedule while the question is open: nothing else is removed.
        BusyPrompter prompter;
        prompter.whileOpen = [this] { schedule->ZdeleteChild(table().rows[0]); };
        prompter.Zexpect(ZPromptKind::yesNo, 0).Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(278));
        clickDelete(0);
        EXPECT_EQ(shownNames(), juce::StringArray(juce::String("B")));
    }
}

TEST_F(SchedulerWindow, SortButtonsOrderByNameOrByStart)
{
    const juce::int64 noon = local(2030, 1, 1, 12, 0);
    addEntry("Schedule_2", noon);
    addEntry("apple", noon);
    addEntry("Schedule_10", noon);
    addEntry("Zulu", local(2029, 1, 1));
    EXPECT_EQ(shownNames(), juce::StringArray({"Schedule_10", "Schedule_2", "Zulu", "apple"}));
    EXPECT_EQ(table().sortByNameButton.findColour(juce::TextButton::buttonColourId), juce::Colours::grey);

    ASSERT_TRUE(ztest::ZUser().ZclickText(ZLabelText::ZgetLabelText(710)));
    // Equal starts leave the held order a, b, c as a, c, b.
    EXPECT_EQ(shownNames(), juce::StringArray({"Zulu", "Schedule_2", "Schedule_10", "apple"}));
    EXPECT_EQ(table().sortByDateButton.findColour(juce::TextButton::buttonColourId), juce::Colours::grey);
    EXPECT_EQ(table().sortByNameButton.findColour(juce::TextButton::buttonColourId), juce::Colours::lightgrey);

    // A start moved later moves the row once the box has taken the choice.
    choose(*box(5, 0), 2031);
    ztest::ZpumpUntil([this] { return shownNames()[0] != "Zulu"; });
    EXPECT_EQ(shownNames(), juce::StringArray({"Schedule_2", "Schedule_10", "apple", "Zulu"}));
    EXPECT_EQ(box(5, 3)->comboBox.getSelectedId(), 2031);
    EXPECT_EQ(box(5, 0)->comboBox.getSelectedId(), 2030);

    ASSERT_TRUE(ztest::ZUser().ZclickText(ZLabelText::ZgetLabelText(709)));
    EXPECT_EQ(shownNames(), juce::StringArray({"Schedule_10", "Schedule_2", "Zulu", "apple"}));
}

TEST_F(SchedulerWindow, TableFollowsChangesMadeElsewhere)
{
    addEntry("Kept", local(2030, 1, 1), 0, 0, 4);
    ZProjectScheduleComponent* gone = addEntry("Gone", local(2030, 1, 1));
    EXPECT_EQ(shownNames(), juce::StringArray({"Gone", "Kept"}));
    EXPECT_EQ(schedule->ZBaseContainer::height, 400);

    schedule->ZdeleteChild(gone);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return shownNames() == juce::StringArray(juce::String("Kept")); }));
    EXPECT_EQ(shownNames(), juce::StringArray(juce::String("Kept")));
    EXPECT_EQ(table().getHeight(), 22 + 110);

    // Many entries: the container grows with the table.
    for (int i = 0; i < 20; ++i)
        addEntry("Extra_" + juce::String(i), local(2030, 2, 1));
    EXPECT_EQ(table().getNumRows(), 21);
    EXPECT_EQ(schedule->ZBaseContainer::height, 22 * 21 + 110);
    EXPECT_EQ(table().getHeight(), 22 * 21 + 110);

    // Emptied (a project being reloaded): no row keeps an entry.
    schedule->ZclearContainer();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return table().getNumRows() == 0; }));
    EXPECT_EQ(table().getNumRows(), 0);
    EXPECT_TRUE(table().rows.isEmpty());
    EXPECT_EQ(schedule->ZBaseContainer::height, 400);
}
