#pragma once
// Cells edited in place in the program's tables: a combo box, a text button or a text editor
// that knows its row and column and asks its screen to accept each new value; a refused value
// puts the last accepted one back.
#include "gui/foundation/ZTextEditor.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The actions of a cell's button; the screens give them their meaning.
enum ZorvanTableAction : int32_t
{
    Z_TABLE_ACTION_DELETE = 0,
    Z_TABLE_ACTION_EDIT = 1,
    Z_TABLE_ACTION_COPY = 2,
    Z_TABLE_ACTION_LOAD_DRIVER = 3,
    Z_TABLE_ACTION_EXPORT = 4
};

// The model of an editable table: accepts (true) or refuses (false) the cells' values.
class ZBaseTableScreen : public juce::Component, public juce::TableListBoxModel
{
public:
    virtual bool ZupdateStringValue(int row, int column, juce::String& value) { return false; }
    virtual bool ZupdateComboBoxValue(int row, int column, int itemID) { return false; }
    virtual bool ZperformAction(int row, int column, ZorvanTableAction action) { return false; }
};

class ZBaseTableComponent : public juce::Component
{
public:
    ZBaseTableComponent(int row, int column, ZBaseTableScreen* screen) : screen(screen), row(row), column(column) {}

    // The cell's control, for the screen to set fonts and colours.
    virtual juce::Component* ZgetUIComponent() = 0;

    // Grid lines along the bottom and right edges.
    void paint(juce::Graphics& g) override;
    // The grid lines of a width x height cell: the half-covered last pixel row and column that a
    // one-pixel grey line along the bottom and right edges leaves, filled as whole-pixel rectangles.
    static void ZpaintGridLines(juce::Graphics& g, int width, int height);
    // The control fills the cell less 2 pixels on each side.
    void resized() override;
    // The row the cell shows now: a table hands its row components, and their cells, to other
    // rows as it scrolls, so in a list box the row of the row component holding it; elsewhere `row`.
    int ZgetShownRow() const;

    ZBaseTableScreen* screen = nullptr; // not owned
    int row = 0;
    int column = 0;
};

// Item ID shown but never chosen (a date part that is not set).
constexpr int Z_TABLE_UNSET_ITEM = 9999;

// A cell's combo box. Its idle box (no popup, no press, no focus) is drawn by its look and feel
// once per size, look and colours into an image and then copied; the text is its label's.
class ZTableComboBox : public juce::ComboBox
{
public:
    void paint(juce::Graphics& g) override;
    void lookAndFeelChanged() override;
    void colourChanged() override;

private:
    juce::uint32 boxColours[5] = {}; // the colours the box is drawn in, looked up once
    bool boxColoursKnown = false;
};

class ZComboBoxTableComponent : public ZBaseTableComponent, public juce::ComboBox::Listener
{
public:
    ZComboBoxTableComponent(int row, int column, ZBaseTableScreen* screen);
    ~ZComboBoxTableComponent() override;

    // Replaces the items with the pairs; a pair with ID 0 or an empty name is left out.
    void ZsetOptions(const juce::String* names, const int* ids, int count);
    // Selects the item without notification and takes it as the current one.
    void ZsetValue(int itemID);
    int ZgetValue() const { return currentItemID; }

    juce::Component* ZgetUIComponent() override { return &comboBox; }
    void comboBoxChanged(juce::ComboBox* box) override;

    ZTableComboBox comboBox;

private:
    int currentItemID = 0;
};

class ZButtonTableComponent : public ZBaseTableComponent, public juce::Button::Listener
{
public:
    ZButtonTableComponent(int row, int column, ZBaseTableScreen* screen, const juce::String& caption,
                          ZorvanTableAction action);
    ~ZButtonTableComponent() override;

    juce::Component* ZgetUIComponent() override { return &button; }
    void buttonClicked(juce::Button* clicked) override;

    juce::TextButton button;
    ZorvanTableAction action;
};

class ZTextEditorTableComponent : public ZBaseTableComponent, public juce::TextEditor::Listener
{
public:
    ZTextEditorTableComponent(int row, int column, ZBaseTableScreen* screen);
    ~ZTextEditorTableComponent() override;

    // Sets the committed text and shows it.
    void ZsetValue(const juce::String& text);
    const juce::String& ZgetValue() const { return committedText; }

    juce::Component* ZgetUIComponent() override { return &editor; }
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;

    ZTextEditor editor;

private:
    void zcommit();

    juce::String committedText;
};
