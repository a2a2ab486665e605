/*
 * Puts an editable control into a table cell and passes what the user does with it to the table's
 * screen. The listener callbacks look up the row the cell shows at that moment, offer the new
 * value to the screen, and put the last accepted value back into the control when the screen
 * refuses. The combo box and text cells keep that accepted value themselves, while the button cell
 * only reports its action. Idle combo boxes share one list of ready-drawn images, which a
 * look-and-feel change empties.
 */
#include "gui/foundation/ZTableCells.h"

#include <algorithm>
#include <iterator>
#include <vector>

void ZBaseTableComponent::ZpaintGridLines(juce::Graphics& g, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    g.setColour(juce::Colour(0xff808080).withMultipliedAlpha(0.5f));
    g.fillRect(0, height - 1, width, 1);
    g.fillRect(width - 1, 0, 1, height);
}

void ZBaseTableComponent::paint(juce::Graphics& g)
{
    ZpaintGridLines(g, getWidth(), getHeight());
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

namespace
{
// What decides how an idle box looks, together with the picture drawn for it. sameAs compares
// every field but the image, so anything new that affects the drawing has to be added to both, or
// different boxes would share one picture.
struct ZComboBoxLook
{
    const juce::LookAndFeel* lookAndFeel;
    int width, height;
    bool enabled;
    juce::uint32 colours[5];
    juce::Image image;

    bool sameAs(const ZComboBoxLook& o) const
    {
        return lookAndFeel == o.lookAndFeel && width == o.width && height == o.height && enabled == o.enabled &&
               std::equal(std::begin(colours), std::end(colours), std::begin(o.colours));
    }
};

// The drawn idle boxes, few: one per size, look and colours in use (message thread only).
std::vector<ZComboBoxLook>& zcomboBoxLooks()
{
    static std::vector<ZComboBoxLook> looks;
    return looks;
}
} // namespace

void ZTableComboBox::paint(juce::Graphics& g)
{
    // A box showing its placeholder text is not taken from the list: ComboBox paints that text
    // itself, and the key does not hold it.
    const bool idle = !isPopupActive() && !isMouseButtonDown() && !hasKeyboardFocus(true) &&
                      !(getText().isEmpty() && getTextWhenNothingSelected().isNotEmpty());
    // The images hold one pixel per unit, so at another display scale the box is drawn directly
    // and stays sharp.
    if (!idle || getWidth() <= 0 || getHeight() <= 0 ||
        g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        juce::ComboBox::paint(g);
        return;
    }
    if (!boxColoursKnown)
    {
        const int ids[5] = {backgroundColourId, outlineColourId, arrowColourId, buttonColourId, focusedOutlineColourId};
        for (int i = 0; i < 5; ++i)
            boxColours[i] = findColour(ids[i]).getARGB();
        boxColoursKnown = true;
    }
    ZComboBoxLook key{&getLookAndFeel(), getWidth(), getHeight(), isEnabled(), {}, {}};
    std::copy(std::begin(boxColours), std::end(boxColours), std::begin(key.colours));
    auto& looks = zcomboBoxLooks();
    auto found = std::find_if(looks.begin(), looks.end(), [&key](const ZComboBoxLook& l) { return l.sameAs(key); });
    if (found == looks.end())
    {
        // Dragging a column's edge can add an entry for each new width, so the list is emptied at
        // 64 images instead of growing on. That and the push invalidate found, which is why it is
        // set again below.
        if (looks.size() >= 64)
            looks.clear();
        key.image = juce::Image(juce::Image::ARGB, key.width, key.height, true, juce::SoftwareImageType());
        {
            juce::Graphics ig(key.image);
            juce::ComboBox::paint(ig);
        }
        looks.push_back(std::move(key));
        found = looks.end() - 1;
    }
    g.drawImageAt(found->image, 0, 0);
}

void ZTableComboBox::lookAndFeelChanged()
{
    // The key holds only the address of the look, so a look altered in place would still match its
    // old images. The list is shared, so this drops the pictures of all the boxes.
    zcomboBoxLooks().clear();
    boxColoursKnown = false;
    juce::ComboBox::lookAndFeelChanged();
}

void ZTableComboBox::colourChanged()
{
    boxColoursKnown = false;
    juce::ComboBox::colourChanged();
}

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
    // clear() notifies asynchronously by default. When ZsetValue selects one of the new items
    // right afterwards, comboBoxChanged runs later, finds that ID already current and does not ask
    // the screen.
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
    // With 3 current and 5 refused, the box returns to 3. The notification this sends finds 3
    // equal to currentItemID and ends above, so the screen is not asked about the old value.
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
    // The screen may write to the value it is given, so it gets a copy; committedText takes the
    // text as typed. Without a screen, the text is accepted.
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
    // Restoring the text here means that a later loss of focus offers the committed text, not the
    // abandoned one.
    editor.setText(committedText, true);
}
