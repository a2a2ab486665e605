// Table cells in a real window: combo choices by mouse and keys accepted or put back, the button
// reporting its action, text edits committed on Return and focus loss, Escape restoring.
#include <gtest/gtest.h>

#include "gui/foundation/ZTableCells.h"
#include "gui/harness/ZGuiHarness.h"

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
    // The editor tells its listeners of Return, Escape and focus loss asynchronously.
    const auto press = [&](int key)
    {
        window.ZkeyPress(juce::KeyPress(key));
        ztest::ZpumpFor(40);
    };
    typeInto(cell, "Hall");
    EXPECT_TRUE(screen.asked.isEmpty()) << "typing alone asks nothing";
    press(juce::KeyPress::returnKey);
    EXPECT_EQ(screen.asked, juce::StringArray({"text 2,1 Hall"}));
    EXPECT_EQ(cell.ZgetValue(), "Hall");

    // Refused on Return: the committed text comes back.
    screen.asked.clear();
    screen.accept = false;
    typeInto(cell, "Bad");
    press(juce::KeyPress::returnKey);
    EXPECT_EQ(screen.asked, juce::StringArray({"text 2,1 Bad"}));
    EXPECT_EQ(cell.editor.getText(), "Hall");

    // Escape restores without asking, even after a refusal.
    screen.asked.clear();
    typeInto(cell, "Oops");
    press(juce::KeyPress::escapeKey);
    EXPECT_EQ(cell.editor.getText(), "Hall");
    EXPECT_TRUE(screen.asked.isEmpty());

    // Leaving the field commits what it holds; a cell without screen takes everything.
    screen.accept = true;
    typeInto(cell, "Stage");
    typeInto(other, "Any");
    ztest::ZpumpFor(40);
    EXPECT_EQ(screen.asked, juce::StringArray({"text 2,1 Stage"}));
    EXPECT_EQ(cell.ZgetValue(), "Stage");
    press(juce::KeyPress::returnKey);
    EXPECT_EQ(other.ZgetValue(), "Any");
}
