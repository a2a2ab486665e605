#include "gui/foundation/ZTableCells.h"

void ZBaseTableComponent::paint(juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour(juce::Colour(0xff808080));
    g.drawLine(0.0f, h, w, h);
    g.drawLine(w, 0.0f, w, h);
}

void ZBaseTableComponent::resized()
{
    if (auto* control = ZgetUIComponent())
        control->setBounds(getLocalBounds().reduced(2));
}

int ZBaseTableComponent::ZgetShownRow() const
{
    // The list box knows its own row components, which may hold the table's row under the cell.
    if (auto* list = findParentComponentOfClass<juce::ListBox>())
        for (auto* c = getParentComponent(); c != nullptr && c != list; c = c->getParentComponent())
            if (const int shown = list->getRowNumberOfComponent(c); shown >= 0)
                return shown;
    return row;
}

// ---- combo box ----

ZComboBoxTableComponent::ZComboBoxTableComponent(int r, int c, ZBaseTableScreen* s) : ZBaseTableComponent(r, c, s)
{
    comboBox.addListener(this);
    addAndMakeVisible(comboBox);
}

ZComboBoxTableComponent::~ZComboBoxTableComponent()
{
    comboBox.removeListener(this);
}

void ZComboBoxTableComponent::ZsetOptions(const juce::String* names, const int* ids, int count)
{
    comboBox.clear();
    if (names == nullptr || ids == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        if (ids[i] != 0 && names[i].isNotEmpty())
            comboBox.addItem(names[i], ids[i]);
}

void ZComboBoxTableComponent::ZsetValue(int itemID)
{
    currentItemID = itemID;
    comboBox.setSelectedId(itemID, juce::dontSendNotification);
}

void ZComboBoxTableComponent::comboBoxChanged(juce::ComboBox*)
{
    const int id = comboBox.getSelectedId();
    if (id == Z_TABLE_UNSET_ITEM)
    {
        comboBox.setSelectedId(currentItemID, juce::sendNotificationAsync);
        return;
    }
    if (screen == nullptr || id == currentItemID)
    {
        currentItemID = id;
        return;
    }
    if (screen->ZupdateComboBoxValue(ZgetShownRow(), column, id))
        currentItemID = id;
    else
        comboBox.setSelectedId(currentItemID, juce::sendNotificationAsync);
}

// ---- button ----

ZButtonTableComponent::ZButtonTableComponent(int r, int c, ZBaseTableScreen* s, const juce::String& caption,
                                             ZorvanTableAction a)
    : ZBaseTableComponent(r, c, s), button(caption), action(a)
{
    button.addListener(this);
    addAndMakeVisible(button);
}

ZButtonTableComponent::~ZButtonTableComponent()
{
    button.removeListener(this);
}

void ZButtonTableComponent::buttonClicked(juce::Button* clicked)
{
    if (clicked == &button && screen != nullptr)
        screen->ZperformAction(ZgetShownRow(), column, action);
}

// ---- text editor ----

ZTextEditorTableComponent::ZTextEditorTableComponent(int r, int c, ZBaseTableScreen* s)
    : ZBaseTableComponent(r, c, s)
{
    editor.selectOnFocus = true;
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.addListener(this);
    addAndMakeVisible(editor);
}

ZTextEditorTableComponent::~ZTextEditorTableComponent()
{
    editor.removeListener(this);
}

void ZTextEditorTableComponent::ZsetValue(const juce::String& text)
{
    committedText = text;
    editor.setText(text, true);
}

void ZTextEditorTableComponent::zcommit()
{
    const juce::String text = editor.getText();
    juce::String offered = text;
    if (screen == nullptr || screen->ZupdateStringValue(ZgetShownRow(), column, offered))
        committedText = text;
    else
        editor.setText(committedText, true);
}

void ZTextEditorTableComponent::textEditorReturnKeyPressed(juce::TextEditor&)
{
    zcommit();
}

void ZTextEditorTableComponent::textEditorFocusLost(juce::TextEditor&)
{
    zcommit();
}

void ZTextEditorTableComponent::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    editor.setText(committedText, true);
}
