// Table cells in a real window: combo choices by mouse and keys accepted or put back, the button
// reporting its action, text edits committed on Return and focus loss, Escape restoring.
#include <gtest/gtest.h>

#include "gui/foundation/ZTableCells.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"

namespace
{
// A screen that records what the cells ask and answers as told.
struct Screen : ZBaseTableScreen
{
    int getNumRows() override { return 0; }
    void paintRowBackground(juce::Graphics&, int, int, int, bool) override {}
    void paintCell(juce::Graphics&, int, int, int, int, bool) override {}

    bool ZupdateStringValue(int row, int column, juce::String& value) override
    {
        asked.add("text " + juce::String(row) + "," + juce::String(column) + " " + value);
        return accept;
    }
    bool ZupdateComboBoxValue(int row, int column, int itemID) override
    {
        asked.add("item " + juce::String(row) + "," + juce::String(column) + " " + juce::String(itemID));
        return accept;
    }
    bool ZperformAction(int row, int column, ZorvanTableAction action) override
    {
        asked.add("action " + juce::String(row) + "," + juce::String(column) + " " + juce::String((int) action));
        return true;
    }
    bool accept = true;
    juce::StringArray asked;
};

// Chooses the item below or above the current one in the cell's combo box, as a person does.
void choose(ztest::ZTestWindow& window, juce::ComboBox& box, int steps)
{
    ztest::ZUser().ZclickCentre(box);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    for (int i = 0; i < std::abs(steps); ++i)
        ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(steps > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey));
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    ztest::ZpumpFor(40);
    ztest::pumpMessages();
}

const juce::String c_names[] = {"Mon", "Tue", "Wed", "--"};
const int c_ids[] = {1, 2, 3, 9999};
} // namespace

TEST(ZTableCells, OptionsLeaveOutPairsWithoutIDOrName)
{
    ZComboBoxTableComponent cell(0, 0, nullptr);
    const juce::String names[] = {"One", "Two", ""};
    const int ids[] = {1, 0, 3};
    cell.ZsetOptions(names, ids, 3);
    ASSERT_EQ(cell.comboBox.getNumItems(), 1);
    EXPECT_EQ(cell.comboBox.getItemText(0), "One");
    cell.ZsetOptions(names, ids, 0);
    EXPECT_EQ(cell.comboBox.getNumItems(), 0);
    cell.ZsetOptions(names, ids, -2);
    EXPECT_EQ(cell.comboBox.getNumItems(), 0);

    // Every cell's control fills it less 2 pixels a side.
    cell.setSize(100, 30);
    EXPECT_EQ(cell.ZgetUIComponent()->getBounds(), juce::Rectangle<int>(2, 2, 96, 26));
}

TEST(ZTableCellsWindow, ComboChoicesAcceptedRefusedAndUnset)
{
    ztest::ZTestWindow window;
    Screen screen;
    ZComboBoxTableComponent cell(4, 2, &screen), free(0, 0, nullptr);
    for (auto* c : {&cell, &free})
    {
        c->ZsetOptions(c_names, c_ids, 4);
        c->ZsetValue(2);
        window.canvas.addAndMakeVisible(*c);
    }
    cell.setBounds(10, 10, 150, 28);
    free.setBounds(10, 300, 150, 28);
    ztest::ZpumpFor(30);
    ztest::pumpMessages();
    EXPECT_TRUE(screen.asked.isEmpty()) << "setting a value asks nothing";

    choose(window, cell.comboBox, 1);
    EXPECT_EQ(screen.asked, juce::StringArray({"item 4,2 3"}));
    EXPECT_EQ(cell.ZgetValue(), 3);

    // Refused: the box shows the previous item again.
    screen.asked.clear();
    screen.accept = false;
    choose(window, cell.comboBox, -2);
    EXPECT_EQ(screen.asked, juce::StringArray({"item 4,2 1"}));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return cell.comboBox.getSelectedId() == 3; }));
    EXPECT_EQ(cell.ZgetValue(), 3);

    // The unset item can be shown but never chosen, with or without a screen.
    screen.asked.clear();
    choose(window, cell.comboBox, 1);
    EXPECT_TRUE(screen.asked.isEmpty());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return cell.comboBox.getSelectedId() == 3; }));
    cell.ZsetValue(9999);
    EXPECT_EQ(cell.comboBox.getText(), "--");

    choose(window, free.comboBox, -1);
    EXPECT_EQ(free.ZgetValue(), 1) << "without a screen every choice is taken";
    choose(window, free.comboBox, 3);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return free.comboBox.getSelectedId() == 1; }));
    EXPECT_EQ(free.ZgetValue(), 1);
}

TEST(ZTableCellsWindow, ButtonReportsItsActionOnce)
{
    ztest::ZTestWindow window;
    Screen screen;
    ZButtonTableComponent cell(7, 3, &screen, "Delete", Z_TABLE_ACTION_DELETE),
        copy(1, 5, &screen, "Copy", Z_TABLE_ACTION_COPY), orphan(0, 0, nullptr, "Edit", Z_TABLE_ACTION_EDIT);
    window.canvas.addAndMakeVisible(cell);
    window.canvas.addAndMakeVisible(copy);
    window.canvas.addAndMakeVisible(orphan);
    cell.setBounds(10, 10, 100, 28);
    copy.setBounds(10, 50, 100, 28);
    orphan.setBounds(10, 90, 100, 28);
    EXPECT_EQ(ztest::ZUser::ZtextOf(*cell.ZgetUIComponent()), "Delete");

    ztest::ZUser().ZclickCentre(cell.button);
    ztest::ZUser().ZclickCentre(copy.button);
    ztest::ZUser().ZclickCentre(orphan.button);
    EXPECT_EQ(screen.asked, juce::StringArray({"action 7,3 0", "action 1,5 2"}));

    // Grid lines along the bottom and right edges.
    const auto image = ztest::ZTestWindow::Zsnapshot(cell);
    const auto greyish = [](juce::Colour c) { return c.getRed() < 0xf0 && std::abs(c.getRed() - c.getBlue()) < 8; };
    EXPECT_GT(ztest::ZcountPixels(image, {0, 27, 100, 1}, greyish), 90);
    EXPECT_GT(ztest::ZcountPixels(image, {99, 0, 1, 28}, greyish), 24);
}

TEST(ZTableCellsWindow, TextCommitsOnReturnAndFocusLossAndEscapeRestores)
{
    ztest::ZTestWindow window;
    Screen screen;
    ZTextEditorTableComponent cell(2, 1, &screen), other(3, 1, nullptr);
    for (auto* c : {&cell, &other})
        window.canvas.addAndMakeVisible(*c);
    cell.setBounds(10, 10, 150, 28);
    other.setBounds(10, 60, 150, 28);
    cell.ZsetValue("Lobby");
    ASSERT_TRUE(window.ZtakeFocus(other.editor));

    // Click in: the whole text is selected, typing replaces it, Return commits.
    const auto typeInto = [&](ZTextEditorTableComponent& c, const juce::String& text)
    {
        ztest::ZUser().ZclickCentre(c.editor);
        ASSERT_TRUE(ztest::ZpumpUntil(
            [&] { return c.editor.hasKeyboardFocus(false) && c.editor.getHighlightedRegion().getLength() == c.editor.getTotalNumChars(); }));
        for (auto ch : text)
            window.ZkeyPress(juce::KeyPress((int) ch, {}, ch));
    };
    // The editor tells its listeners of Return, Escape and focus loss asynchronously: each step
    // waits for its outcome, then a little longer so that a second, wrong report would show.
    const auto press = [&](int key, const std::function<bool()>& done)
    {
        window.ZkeyPress(juce::KeyPress(key));
        ztest::ZpumpUntil(done);
        ztest::ZpumpFor(40);
        ztest::pumpMessages();
    };
    typeInto(cell, "Hall");
    EXPECT_TRUE(screen.asked.isEmpty()) << "typing alone asks nothing";
    press(juce::KeyPress::returnKey, [&] { return !screen.asked.isEmpty(); });
    EXPECT_EQ(screen.asked, juce::StringArray({"text 2,1 Hall"}));
    EXPECT_EQ(cell.ZgetValue(), "Hall");

    // Refused on Return: the committed text comes back.
    screen.asked.clear();
    screen.accept = false;
    typeInto(cell, "Bad");
    press(juce::KeyPress::returnKey, [&] { return !screen.asked.isEmpty() && cell.editor.getText() == "Hall"; });
    EXPECT_EQ(screen.asked, juce::StringArray({"text 2,1 Bad"}));
    EXPECT_EQ(cell.editor.getText(), "Hall");

    // Escape restores without asking, even after a refusal.
    screen.asked.clear();
    typeInto(cell, "Oops");
    press(juce::KeyPress::escapeKey, [&] { return cell.editor.getText() == "Hall"; });
    EXPECT_EQ(cell.editor.getText(), "Hall");
    EXPECT_TRUE(screen.asked.isEmpty());

    // Leaving the field commits what it holds; a cell without screen takes everything.
    screen.accept = true;
    typeInto(cell, "Stage");
    typeInto(other, "Any");
    ztest::ZpumpUntil([&] { return !screen.asked.isEmpty(); });
    ztest::ZpumpFor(40);
    ztest::pumpMessages();
    EXPECT_EQ(screen.asked, juce::StringArray({"text 2,1 Stage"}));
    EXPECT_EQ(cell.ZgetValue(), "Stage");
    press(juce::KeyPress::returnKey, [&] { return other.ZgetValue() == "Any"; });
    EXPECT_EQ(other.ZgetValue(), "Any");
}

namespace
{
// A screen over a real table: a name (text cell), a day (combo cell) and a Delete button a row;
// each cell is made the first time the table asks for it and reused afterwards with its value
// set again, as the program's table screens do.
struct TableScreen : ZBaseTableScreen
{
    struct Row
    {
        juce::String name;
        int day = 1;
    };

    explicit TableScreen(int rowCount)
    {
        for (int i = 0; i < rowCount; ++i)
            rows.add({"Zone " + juce::String(i), 1});
        auto& header = table.getHeader();
        header.addColumn("Name", 1, 150);
        header.addColumn("Day", 2, 120);
        header.addColumn("", 3, 90);
        table.setRowHeight(30);
        table.setModel(this);
        addAndMakeVisible(table);
    }
    ~TableScreen() override { table.setModel(nullptr); }

    void resized() override { table.setBounds(getLocalBounds()); }
    int getNumRows() override { return rows.size(); }
    void paintRowBackground(juce::Graphics&, int, int, int, bool) override {}
    void paintCell(juce::Graphics&, int, int, int, int, bool) override {}

    juce::Component* refreshComponentForCell(int row, int column, bool, juce::Component* existing) override
    {
        std::unique_ptr<juce::Component> cell(existing);
        if (row < 0 || row >= rows.size())
            return nullptr;
        if (column == 1)
        {
            if (dynamic_cast<ZTextEditorTableComponent*>(cell.get()) == nullptr)
                cell = std::make_unique<ZTextEditorTableComponent>(row, column, this);
            static_cast<ZTextEditorTableComponent*>(cell.get())->ZsetValue(rows[row].name);
        }
        else if (column == 2)
        {
            if (dynamic_cast<ZComboBoxTableComponent*>(cell.get()) == nullptr)
            {
                cell = std::make_unique<ZComboBoxTableComponent>(row, column, this);
                static_cast<ZComboBoxTableComponent*>(cell.get())->ZsetOptions(c_names, c_ids, 4);
            }
            static_cast<ZComboBoxTableComponent*>(cell.get())->ZsetValue(rows[row].day);
        }
        else if (dynamic_cast<ZButtonTableComponent*>(cell.get()) == nullptr)
            cell = std::make_unique<ZButtonTableComponent>(row, column, this, "Delete", Z_TABLE_ACTION_DELETE);
        return cell.release();
    }

    // A name may not be empty; Wednesday is never taken.
    bool ZupdateStringValue(int row, int column, juce::String& value) override
    {
        asked.add("text " + juce::String(row) + "," + juce::String(column) + " " + value);
        if (value.isEmpty() || row >= rows.size())
            return false;
        rows.getReference(row).name = value;
        return true;
    }
    bool ZupdateComboBoxValue(int row, int column, int itemID) override
    {
        asked.add("item " + juce::String(row) + "," + juce::String(column) + " " + juce::String(itemID));
        if (itemID == 3 || row >= rows.size())
            return false;
        rows.getReference(row).day = itemID;
        return true;
    }
    bool ZperformAction(int row, int column, ZorvanTableAction action) override
    {
        asked.add("action " + juce::String(row) + "," + juce::String(column) + " " + juce::String((int) action));
        if (action == Z_TABLE_ACTION_DELETE && row < rows.size())
        {
            rows.remove(row);
            table.updateContent();
        }
        return true;
    }

    template <class Cell>
    Cell& cellAt(int column, int row)
    {
        auto* cell = dynamic_cast<Cell*>(table.getCellComponent(column, row));
        EXPECT_NE(cell, nullptr) << "no cell for column " << column << ", row " << row;
        return *cell;
    }

    juce::Array<Row> rows;
    juce::StringArray asked;
    juce::TableListBox table;
};

// A turn of the mouse wheel over the point, through the window as the system delivers it.
void wheel(juce::Component& target, juce::Point<int> p, float deltaY)
{
    auto* peer = target.getPeer();
    ASSERT_NE(peer, nullptr);
    juce::MouseWheelDetails details{};
    details.deltaY = deltaY;
    peer->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse,
                           peer->getComponent().getLocalPoint(&target, p).toFloat(), juce::Time::currentTimeMillis(),
                           details);
    ztest::ZpumpFor(20);
    ztest::pumpMessages();
}
} // namespace

TEST(ZTableCellsWindow, CellsInATableReportTheRowTheyShowEvenAfterScrolling)
{
    ztest::ZTestWindow window;
    TableScreen screen(30);
    window.ZsetSlot(window.canvas, screen);
    screen.setSize(window.canvas.getWidth(), 400);
    ztest::ZpumpFor(50);
    ztest::ZUser user;

    // A name typed into row 1 and committed with Return.
    // Clicked into, a cell's text is all selected (typing replaces it).
    const auto clickInto = [&](ZTextEditorTableComponent& cell)
    {
        user.ZclickCentre(cell.editor);
        return ztest::ZpumpUntil(
            [&]
            {
                return cell.editor.hasKeyboardFocus(false) &&
                       cell.editor.getHighlightedRegion().getLength() == cell.editor.getTotalNumChars();
            },
            2000);
    };
    auto& name = screen.cellAt<ZTextEditorTableComponent>(1, 1);
    ASSERT_TRUE(clickInto(name));
    user.Ztype("Stage");
    window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return screen.rows[1].name == "Stage"; }));
    EXPECT_EQ(screen.rows[1].name, "Stage");
    // An empty name is refused and the committed one comes back.
    window.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 'a'));
    window.ZkeyPress(juce::KeyPress(juce::KeyPress::backspaceKey));
    window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return name.editor.getText() == "Stage"; }));
    EXPECT_EQ(name.editor.getText(), "Stage");
    EXPECT_EQ(screen.rows[1].name, "Stage");

    // A day picked by keys in row 2; Wednesday refused, the box going back to Tuesday.
    auto& day = screen.cellAt<ZComboBoxTableComponent>(2, 2);
    choose(window, day.comboBox, 1);
    EXPECT_EQ(screen.rows[2].day, 2);
    choose(window, day.comboBox, 1);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return day.comboBox.getSelectedId() == 2; }));
    EXPECT_EQ(screen.rows[2].day, 2);
    // (Leaving the name for the day box commits the name again.)
    screen.asked.removeDuplicates(false);
    EXPECT_EQ(screen.asked.joinIntoString("|"), "text 1,1 Stage|text 1,1 |item 2,2 2|item 2,2 3");

    // Delete on row 0: the rows move up and the reused cells show their new rows' values.
    screen.asked.clear();
    user.ZclickCentre(screen.cellAt<ZButtonTableComponent>(3, 0).button);
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] { return screen.asked.joinIntoString("|") == "action 0,3 0" && screen.rows.size() == 29; }));
    EXPECT_EQ(screen.asked.joinIntoString("|"), "action 0,3 0");
    ASSERT_EQ(screen.rows.size(), 29);
    EXPECT_EQ(screen.cellAt<ZTextEditorTableComponent>(1, 0).editor.getText(), "Stage");
    EXPECT_EQ(screen.cellAt<ZComboBoxTableComponent>(2, 1).comboBox.getSelectedId(), 2);

    // Scrolled to the end with the wheel: the table's row components, and their cells, now
    // show other rows than those they were made for.
    auto* viewport = screen.table.getViewport();
    const auto atEnd = [&]
    { return viewport->getViewPositionY() + viewport->getViewHeight() >= viewport->getViewedComponent()->getHeight(); };
    for (int i = 0; i < 40 && !atEnd(); ++i)
        wheel(screen.table, {screen.table.getWidth() - 40, 100}, -0.5f);
    ASSERT_TRUE(atEnd());
    screen.asked.clear();
    auto& last = screen.cellAt<ZTextEditorTableComponent>(1, 27);
    EXPECT_EQ(last.editor.getText(), "Zone 28");
    ASSERT_TRUE(clickInto(last));
    user.Ztype("Bar");
    window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return screen.rows[27].name == "Bar"; }));
    choose(window, screen.cellAt<ZComboBoxTableComponent>(2, 26).comboBox, 1);
    user.ZclickCentre(screen.cellAt<ZButtonTableComponent>(3, 28).button);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return screen.asked.contains("action 28,3 0"); }));
    screen.asked.removeDuplicates(false);
    EXPECT_EQ(screen.asked.joinIntoString("|"), "text 27,1 Bar|item 26,2 2|action 28,3 0");
    EXPECT_EQ(screen.rows[27].name, "Bar");
    EXPECT_EQ(screen.rows[26].day, 2);
    EXPECT_EQ(screen.rows.size(), 28);
    EXPECT_EQ(screen.rows[0].name, "Stage") << "nothing done to the rows out of sight";
}
