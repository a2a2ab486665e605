/*
 * Shows property values in on-screen controls and reports what the user accepts there. The owner
 * sets the multipleValue and sameValue flags first, then calls ZsetValue, which compares the value
 * with the one recorded and updates the control only if needed. User input arrives through the
 * framework's callbacks and zacceptInput, which records a new value and then passes it to the
 * listeners through znotify. Recording comes first because a listener may hand the same value
 * straight back, and ZsetValue then finds nothing to do. Visibility and bounds are stored in the
 * box too, since a text editor may be made after they were set.
 */
#include "gui/inspector/ZPropertyInputBox.h"

#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/inspector/ZPropertyTextRules.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

// The marker doubles as a sentinel: a text box that finds it in its editor at commit time reports
// nothing, so this exact text cannot be entered as a value.
const juce::String ZPropertyInputBox::C_multipleValueText{"<-->"};
const juce::Colour ZPropertyInputBox::C_enabledBackgroundColour{0xffededed};
const juce::Colour ZPropertyInputBox::C_disabledBackgroundColour{0xff9a9a9a};

namespace
{
const juce::Colour c_deleteButtonColour{0xffffc0cb}; // pink
}

// The flag is kept even when no control exists yet. ZpeekPropertyUI answers null for a text box
// without an editor, and ZgetEditor applies the stored flag once it makes one.
void ZPropertyInputBox::ZsetVisible(bool shown)
{
    visible = shown;
    if (auto* ui = ZpeekPropertyUI())
        ui->setVisible(shown);
}

void ZPropertyInputBox::ZsetSizeAndPosition(int newX, int newY, int w, int h)
{
    x = newX;
    y = newY;
    width = w;
    height = h;
    zapplyBounds();
}

void ZPropertyInputBox::ZsetSize(int w, int h)
{
    width = w;
    height = h;
    zapplyBounds();
}

void ZPropertyInputBox::ZsetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    zapplyBounds();
}

// Uses ZpeekPropertyUI because ZgetPropertyUI would make a text box's editor merely to place it.
// ZgetEditor reads the stored bounds later.
void ZPropertyInputBox::zapplyBounds()
{
    if (auto* ui = ZpeekPropertyUI())
        ui->setBounds(x, y, width, height);
}

void ZPropertyInputBox::ZaddListener(ZPropertyInputBoxListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZPropertyInputBox::ZremoveListener(ZPropertyInputBoxListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void ZPropertyInputBox::znotify(const juce::var& value)
{
    // A handler may remove listeners, so the index is clamped to the current size on each pass.
    // With three listeners, if the call at index 2 removes two of them, the next index 1 is
    // clamped to 0 and the remaining listener is still called. The box itself must outlive the
    // walk, as the list is read again after each call.
    for (int i = listeners.size() - 1; i >= 0; --i)
    {
        i = juce::jmin(i, listeners.size() - 1);
        if (i < 0)
            break;
        // The handler takes a non-const reference, so a fresh copy per listener keeps one
        // handler's changes from reaching the next.
        juce::var copy = value;
        listeners.getUnchecked(i)->ZpropertyDataChangedHandler(propertyID, copy);
    }
}

// ---- text boxes ----

ZBaseInputTextBox::~ZBaseInputTextBox()
{
    // Unregisters before the editor member is destroyed, so its teardown cannot call back into a
    // box whose derived part is already gone.
    if (madeEditor != nullptr)
        madeEditor->removeListener(this);
}

ZTextEditor& ZBaseInputTextBox::ZgetEditor()
{
    if (madeEditor != nullptr)
        return *madeEditor;
    // The pointer is stored before the setup below, so code reached from onEditorMade that asks
    // for the editor gets this one instead of making a second.
    madeEditor = std::make_unique<ZTextEditor>();
    auto& editor = *madeEditor;
    editor.addListener(this);
    editor.setText(currentText, true);
    editor.setColour(juce::TextEditor::backgroundColourId, C_enabledBackgroundColour);
    editor.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    if (multiLine)
    {
        editor.setMultiLine(true, true);
        editor.setReturnKeyStartsNewLine(true);
    }
    if (passwordCharacter != 0)
        editor.setPasswordCharacter(passwordCharacter);
    // Catches up with visibility and bounds that were set while there was no editor.
    editor.setVisible(visible);
    editor.setBounds(x, y, width, height);
    if (onEditorMade)
        onEditorMade(editor);
    return editor;
}

void ZBaseInputTextBox::ZsetPasswordCharacter(juce::juce_wchar character)
{
    passwordCharacter = character;
    if (madeEditor != nullptr)
        madeEditor->setPasswordCharacter(character);
}

void ZBaseInputTextBox::ZsetEnable(bool enable)
{
    // The enabled state is not stored in the box, so unlike showing or placing, this call makes
    // the editor if there is none.
    auto& editor = ZgetEditor();
    editor.setEnabled(enable);
    editor.setColour(juce::TextEditor::backgroundColourId,
                     enable ? C_enabledBackgroundColour : C_disabledBackgroundColour);
}

void ZBaseInputTextBox::ZsetMultipleDataValue()
{
    // Both texts become the marker, so Escape restores the marker and not a value from an earlier
    // selection.
    lastSetText = C_multipleValueText;
    currentText = C_multipleValueText;
    ZgetEditor().setText(currentText, true);
}

void ZBaseInputTextBox::ZsetTextValue(const juce::String& text)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        return;
    }
    // Skips the rewrite when the text is already current, which leaves the caret and selection
    // alone. After the marker was shown the text is put in regardless.
    if (text == currentText && lastSetText != C_multipleValueText)
        return;
    currentText = text;
    lastSetText = text;
    ZgetEditor().setText(currentText, true);
}

// Gives the typing rules the editor's text and the last good text. The result becomes the new good
// text, and where the rules ask for it, the editor is set back to that text. The commit paths call
// this directly because the framework delivers its text-changed callback later, so a Return key
// can arrive before the last keystroke was checked.
void ZBaseInputTextBox::zsettleTyping()
{
    const auto step = ZPropertyTextRules::ZtypingStep(ZgetEditor().getText(), currentText,
                                                      [this](const juce::String& t) { return zvalidateInput(t); });
    currentText = step.current;
    if (step.putBack)
        ZgetEditor().setText(currentText, true);
}

void ZBaseInputTextBox::zremember(const juce::String& text)
{
    lastSetText = text;
    currentText = text;
}

void ZBaseInputTextBox::textEditorTextChanged(juce::TextEditor&)
{
    zsettleTyping();
}

void ZBaseInputTextBox::textEditorReturnKeyPressed(juce::TextEditor& source)
{
    zacceptInput(source);
}

void ZBaseInputTextBox::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    // Sends a change notification, so the restored text also passes through the typing step and
    // currentText follows it.
    ZgetEditor().setText(lastSetText, true);
}

// Leaving the field commits just as Return does. Return followed by a focus change does not report
// twice outside the mixed state, because the first commit has already recorded the value.
void ZBaseInputTextBox::textEditorFocusLost(juce::TextEditor& source)
{
    zacceptInput(source);
}

void ZStringInputTextBox::ZsetValue(const juce::String& text)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        // Recording the marker as accepted makes the next plain value differ, so it is shown even
        // if it equals the one from before the mixed state.
        acceptedText = C_multipleValueText;
        return;
    }
    if (text == acceptedText && acceptedText != C_multipleValueText)
        return;
    acceptedText = text;
    ZsetTextValue(text);
}

void ZStringInputTextBox::zacceptInput(juce::TextEditor&)
{
    zsettleTyping();
    const juce::String t = ZgetEditor().getText();
    if (t == C_multipleValueText)
        return;
    // In the mixed state a text is reported even if it equals the recorded one, since the selected
    // objects do not all hold it yet.
    if (t != acceptedText || ZisMixed())
    {
        // Recorded before the report: a listener that reloads calls ZsetValue with this text,
        // which then returns at once and leaves the editor untouched.
        acceptedText = t;
        zremember(t);
        znotify(t);
    }
}

const juce::String ZNumberInputTextBox::C_validNumber{"+-0123456789"};

bool ZNumberInputTextBox::zvalidateInput(const juce::String& text)
{
    return ZPropertyTextRules::ZisValidNumberText(text, minimum, maximum);
}

// Yields a number only if the settled text is not the marker, passes the check against minimum and
// maximum, and converts to an integer. On false the callers keep their value and report nothing.
bool ZNumberInputTextBox::zreadCommitted(juce::TextEditor&, juce::int64& number)
{
    zsettleTyping();
    const juce::String t = ZgetEditor().getText();
    if (t == C_multipleValueText || !zvalidateInput(t))
        return false;
    return ZPropertyTextRules::ZreadInteger(t, number);
}

ZInt32InputTextBox::ZInt32InputTextBox()
{
    // Only what a 32-bit value holds can be typed.
    maximum = std::numeric_limits<int>::max();
    minimum = std::numeric_limits<int>::min();
}

// Shared by the 32-bit and 64-bit boxes. The template is defined here and not in the header, so it
// can be used only from this source file unless it is instantiated explicitly.
template <typename Number>
void ZNumberInputTextBox::zshowNumber(Number& value, Number v)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        // C_none stands for "nothing shown", so the next number is displayed even if it is the
        // earlier one: after 5, then mixed, then 5 again, the comparison is with C_none and the 5
        // is put in.
        value = (Number) C_none;
        return;
    }
    if (v == value && value != (Number) C_none)
        return;
    value = v;
    ZsetTextValue(juce::String(v));
}

template <typename Number>
void ZNumberInputTextBox::zacceptNumber(juce::TextEditor& source, Number& value)
{
    juce::int64 v = 0;
    if (!zreadCommitted(source, v))
        return;
    // Compares numbers, not texts, so a different spelling of the same number is no change. The
    // cast to Number relies on minimum and maximum lying within that type, which the 32-bit box
    // arranges in its constructor.
    if ((Number) v != value || ZisMixed())
    {
        value = (Number) v;
        zremember(ZgetEditor().getText());
        znotify(value);
    }
}

void ZInt32InputTextBox::ZsetValue(int v)
{
    zshowNumber(value, v);
}

void ZInt32InputTextBox::zacceptInput(juce::TextEditor& source)
{
    zacceptNumber(source, value);
}

void ZInt64InputTextBox::ZsetValue(juce::int64 v)
{
    zshowNumber(value, v);
}

void ZInt64InputTextBox::zacceptInput(juce::TextEditor& source)
{
    zacceptNumber(source, value);
}

// ---- combo boxes ----

void ZComboBoxControl::showPopup()
{
    // The hook runs before the base class opens the list, so icons it adds to the items are there
    // when the menu is shown.
    if (onBeforePopup)
        onBeforePopup();
    juce::ComboBox::showPopup();
}

// Building the items here is possible because zrebuildItems calls no virtual method; zitemIcon,
// which derived boxes override, is first needed when the list opens.
ZBaseComboBox::ZBaseComboBox()
{
    comboBox.onBeforePopup = [this] { zmakeItemIcons(); };
    comboBox.addListener(this);
    comboBox.setVisible(false);
    zrebuildItems(); // the marker alone
}

ZBaseComboBox::~ZBaseComboBox()
{
    comboBox.removeListener(this);
}

void ZBaseComboBox::ZsetEnable(bool enable)
{
    comboBox.setEnabled(enable);
    comboBox.setColour(juce::ComboBox::backgroundColourId,
                       enable ? C_enabledBackgroundColour : C_disabledBackgroundColour);
}

void ZBaseComboBox::ZsetMultipleDataValue()
{
    // Item 0 is the marker. The notification arrives later and comboBoxChanged drops it because
    // the index is not above 0.
    shownIndex = 0;
    comboBox.setSelectedItemIndex(0, juce::sendNotificationAsync);
}

void ZBaseComboBox::ZsetOptions(const juce::StringArray& names, const juce::Array<int>& ids)
{
    // Identical options keep the items, the selection and the icons already made. Otherwise the
    // rebuild drops the selection, and the owner has to set the value again afterwards.
    if (names == optionNames && ids.size() == optionIDs.size())
    {
        bool same = true;
        for (int k = 0; k < ids.size() && same; ++k)
            same = ids[k] == optionIDs[k];
        if (same)
            return;
    }
    optionNames = names;
    optionIDs = ids;
    zrebuildItems();
}

void ZBaseComboBox::zrebuildItems()
{
    comboBox.clear(juce::dontSendNotification);
    // The framework needs unique, non-zero item IDs and non-empty texts: item k + 1 carries the
    // ID k + 1 and a blank for an empty name; the option's own ID is looked up by position.
    auto* menu = comboBox.getRootMenu();
    // Goes in first, so option k sits at item index k + 1. Names "A", "" and "C" give the marker
    // at index 0, then "A" with ID 1, a blank with ID 2 and "C" with ID 3.
    menu->addItem(C_markerItemID, C_multipleValueText, false, false);
    for (int k = 0; k < optionNames.size(); ++k)
        menu->addItem(k + 1, optionNames[k].isEmpty() ? juce::String(" ") : optionNames[k], true, false);
    itemIconsMade = false;
    // Index 0 also tells the ZsetValue methods that no option is shown, so an unchanged value is
    // selected again among the new items.
    shownIndex = 0;
}

// Runs at most once per set of items. The marker's negative ID fails the range test, so it gets no
// icon; item ID 1 asks for the icon of option 0.
void ZBaseComboBox::zmakeItemIcons()
{
    if (itemIconsMade)
        return;
    itemIconsMade = true;
    for (juce::PopupMenu::MenuItemIterator it(*comboBox.getRootMenu()); it.next();)
    {
        auto& item = it.getItem();
        if (item.itemID >= 1 && item.itemID <= optionNames.size())
            item.image = zitemIcon(item.itemID - 1);
    }
}

void ZBaseComboBox::zselectItem(int k)
{
    // After new options nothing is selected although the shown index is 0: select the marker.
    if (k == shownIndex && comboBox.getSelectedItemIndex() == k)
        return;
    // Set before the selection changes, so that when the asynchronous callback arrives,
    // comboBoxChanged finds the same index and does not take it for a user's choice.
    shownIndex = k;
    comboBox.setSelectedItemIndex(k, juce::sendNotificationAsync);
}

void ZBaseComboBox::comboBoxChanged(juce::ComboBox*)
{
    const int k = comboBox.getSelectedItemIndex();
    // Lets through only a user's choice: -1 means no selection, 0 is the marker, and the shown
    // index is either the owner's own change or a repeat.
    if (k <= 0 || k == shownIndex)
        return;
    shownIndex = k;
    zacceptInput(comboBox);
}

void ZStringComboBox::ZsetValue(const juce::String& text)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        return;
    }
    if (text == value && shownIndex != 0)
        return;
    value = text;
    // An unknown text shows the marker: indexOf gives -1, and adding 1 selects item 0. With
    // options "A" and "B", the text "B" gives 1 + 1, item 2.
    zselectItem(optionNames.indexOf(text) + 1);
}

void ZStringComboBox::zacceptInput(juce::ComboBox& source)
{
    const int k = source.getSelectedItemIndex();
    if (k < 1 || k > optionNames.size())
        return;
    const juce::String name = optionNames[k - 1];
    if (name == C_multipleValueText || (name == value && !ZisMixed()))
        return;
    value = name;
    znotify(name);
}

ZColourThumb::ZColourThumb(const juce::String& colourName)
{
    setRectangle(juce::Parallelogram<float>(juce::Rectangle<float>(0.0f, 0.0f, 350.0f, 150.0f)));
    setFill(juce::FillType(ZcolourOf(colourName)));
    setStrokeThickness(0.0f);
    setStrokeFill(juce::FillType(juce::Colours::transparentBlack));
}

// Full opacity is forced so that the swatch stays a solid patch whatever the named colour's alpha
// is.
juce::Colour ZColourThumb::ZcolourOf(const juce::String& colourName)
{
    const juce::String key = colourName.trim().toLowerCase();
    // "DEFAULT" and "TransparentBlack" are no web colours.
    if (key == "default" || key == "transparentblack")
        return juce::Colours::black;
    return juce::Colours::findColourForName(key, juce::Colours::black).withAlpha(1.0f);
}

const juce::StringArray& ZColorComboBox::ZgetColourNames()
{
    return ZUtility::C_colourNameString;
}

// The IDs are built once, on the first call, from the number of names at that moment. The name
// list must therefore be filled before the first colour box is constructed.
const juce::Array<int>& ZColorComboBox::ZgetColourIDs()
{
    static const juce::Array<int> ids = []
    {
        juce::Array<int> all;
        for (int i = 1; i <= ZgetColourNames().size(); ++i)
            all.add(i);
        return all;
    }();
    return ids;
}

// The base constructor has built the marker alone; this fills in the options and rebuilds. The
// swatches wait until the list is first opened.
ZColorComboBox::ZColorComboBox()
{
    optionNames = ZgetColourNames();
    optionIDs = ZgetColourIDs();
    zrebuildItems();
}

std::unique_ptr<juce::Drawable> ZColorComboBox::zitemIcon(int option)
{
    return std::make_unique<ZColourThumb>(optionNames[option]);
}

void ZColorComboBox::ZsetValue(const juce::String& text)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        return;
    }
    if (text == value && shownIndex != 0)
        return;
    value = text;
    // Matches without regard to case, unlike the string box. A name not in the list is recorded in
    // value but leaves the selected item as it was.
    for (int k = 0; k < optionNames.size(); ++k)
        if (optionNames[k].equalsIgnoreCase(text))
        {
            zselectItem(k + 1);
            return;
        }
}

void ZColorComboBox::zacceptInput(juce::ComboBox& source)
{
    const int k = source.getSelectedItemIndex();
    if (k < 1 || k > optionNames.size())
        return;
    const juce::String name = optionNames[k - 1];
    if (name == C_multipleValueText || (name == value && !ZisMixed()))
        return;
    value = name;
    znotify(name);
}

void ZNumberComboBox::ZsetValue(int v)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        return;
    }
    if (v == value && shownIndex != 0)
        return;
    value = v;
    // Looks the number up among the option IDs, not the positions. With IDs 10, 20 and 40, the
    // value 20 is at position 1 and selects item 2. An ID not in the list leaves the selected item
    // as it was.
    const int k = optionIDs.indexOf(v);
    if (k >= 0)
        zselectItem(k + 1);
}

void ZNumberComboBox::zacceptInput(juce::ComboBox& source)
{
    const int k = source.getSelectedItemIndex();
    if (k < 1 || k > optionNames.size())
        return;
    // Translates the position back to the option's own ID: with IDs 10, 20 and 40, choosing item 3
    // reports 40. A name without a matching ID counts as 0.
    const int id = k - 1 < optionIDs.size() ? optionIDs[k - 1] : 0;
    if (id == C_markerItemID || (id == value && !ZisMixed()))
        return;
    value = id;
    znotify(id);
}

const juce::StringArray ZBooleanComboBox::C_booleanString{"True", "False"};
const juce::Array<int> ZBooleanComboBox::C_booleanID{1, 2};

ZBooleanComboBox::ZBooleanComboBox()
{
    ZsetOptions(C_booleanString, C_booleanID);
    // Shows "False" to agree with the initial value, so a first ZsetValue(false) has nothing to
    // do.
    zselectItem(2);
}

void ZBooleanComboBox::ZsetValue(bool b)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        return;
    }
    if (b == value && shownIndex != 0)
        return;
    value = b;
    zselectItem(b ? 1 : 2);
}

void ZBooleanComboBox::zacceptInput(juce::ComboBox& source)
{
    const int k = source.getSelectedItemIndex();
    if (k < 1 || k > optionNames.size() || optionNames[k - 1] == C_multipleValueText)
        return;
    // Item 1 is "True" and item 2 is "False", so the order of C_booleanString decides the meaning.
    const bool b = k == 1;
    if (b == value && !ZisMixed())
        return;
    value = b;
    znotify(b);
}

// ---- other boxes ----

ZBooleanCheckBox::ZBooleanCheckBox()
{
    toggle.addListener(this);
    toggle.setVisible(false);
}

ZBooleanCheckBox::~ZBooleanCheckBox()
{
    toggle.removeListener(this);
}

void ZBooleanCheckBox::zsetCaption(const juce::String& text)
{
    if (toggle.getButtonText() != text)
        toggle.setButtonText(text);
}

void ZBooleanCheckBox::ZsetMultipleDataValue()
{
    // Only the caption changes; the tick and the recorded value stay as they were.
    zsetCaption(C_multipleValueText);
}

void ZBooleanCheckBox::ZsetValue(bool b)
{
    if (b == value && !ZisMixed())
        return;
    value = b;
    toggle.setToggleState(b, juce::dontSendNotification);
    zsetCaption(b ? onText : offText);
}

void ZBooleanCheckBox::buttonClicked(juce::Button* b)
{
    if (b == &toggle)
        zacceptInput(toggle);
}

// The toggle has already flipped when the click is delivered, so its state is the new value. It is
// recorded and captioned before the listeners hear of it.
void ZBooleanCheckBox::zacceptInput(juce::ToggleButton& source)
{
    const bool b = source.getToggleState();
    if (b == value)
        return;
    value = b;
    zsetCaption(b ? onText : offText);
    znotify(b);
}

ZFileSelectionBox::ZFileSelectionBox()
{
    container.addAndMakeVisible(selectButton);
    container.addAndMakeVisible(clearButton);
    container.setVisible(false);
    selectButton.setButtonText(ZLabelText::ZgetLabelText(651));
    clearButton.setButtonText(ZLabelText::ZgetLabelText(35));
    selectButton.addListener(this);
    clearButton.addListener(this);
}

ZFileSelectionBox::~ZFileSelectionBox()
{
    selectButton.removeListener(this);
    clearButton.removeListener(this);
}

juce::TextEditor& ZFileSelectionBox::ZgetPathEditor()
{
    if (pathEditor != nullptr)
        return *pathEditor;
    pathEditor = std::make_unique<juce::TextEditor>();
    container.addAndMakeVisible(*pathEditor, 0); // below the buttons
    pathEditor->setColour(juce::TextEditor::backgroundColourId, C_enabledBackgroundColour);
    pathEditor->setEnabled(false);
    // Bounds may have been applied before the editor existed, so it takes the same upper half that
    // zapplyBounds would give it.
    pathEditor->setBounds(0, 0, width, height / 2);
    return *pathEditor;
}

void ZFileSelectionBox::ZsetEnable(bool enable)
{
    // Only the colour of the path changes with the flag; its editor stays disabled because the
    // path is shown and never typed.
    ZgetPathEditor().setColour(juce::TextEditor::backgroundColourId,
                               enable ? C_enabledBackgroundColour : C_disabledBackgroundColour);
    selectButton.setEnabled(enable);
    clearButton.setEnabled(enable);
}

void ZFileSelectionBox::ZsetMultipleDataValue()
{
    value = C_multipleValueText;
    ZgetPathEditor().setText(value, false);
}

void ZFileSelectionBox::ZsetValue(const juce::String& path)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        return;
    }
    if (path != value || value == C_multipleValueText)
    {
        value = path;
        ZgetPathEditor().setText(value, false);
    }
}

// The path takes the upper half and the buttons share the lower one, after a margin of 30. At 230
// by 50, each button is 100 wide and 24 high at y 26, with the first at x 30 and the second at x
// 130.
void ZFileSelectionBox::zapplyBounds()
{
    container.setBounds(x, y, width, height);
    const int h2 = height / 2;
    const int b = (width - 30) / 2;
    if (pathEditor != nullptr)
        pathEditor->setBounds(0, 0, width, h2);
    selectButton.setBounds(30, h2 + 1, b, h2 - 1);
    clearButton.setBounds(width - b, h2 + 1, b, h2 - 1);
}

void ZFileSelectionBox::buttonClicked(juce::Button* b)
{
    if (b == &selectButton)
        zchooseFile();
    else if (b == &clearButton)
    {
        // Clearing reports an empty path on each click, without comparing it with the earlier
        // value, so it also works in the mixed state.
        value = {};
        ZgetPathEditor().setText(value, false);
        znotify(value);
    }
}

void ZFileSelectionBox::zchooseFile()
{
    auto& settings = ZSystemSetting::C_Singleton;
    juce::File chosen;
    // The chooser runs a modal loop: the inspector may go away meanwhile.
    juce::Component::SafePointer<juce::Component> alive(&container);
    if (!ZMessageBox::ZchooseFileToOpen(ZLiteral::ZgetLiteral(7), settings.lastUsedFolder, "*.png", chosen))
        return;
    // The folder belongs to the shared settings and is stored even if the box has gone. From the
    // check below on, the box's own members are used, so that check must stay ahead of them.
    settings.lastUsedFolder = chosen.getParentDirectory();
    if (alive == nullptr)
        return;
    const juce::String path = chosen.getFullPathName();
    if (path.isEmpty() || !chosen.existsAsFile())
        return;
    // In the mixed state value holds the marker, so a chosen file counts as new.
    if (path == C_multipleValueText || path == value)
        return;
    value = path;
    ZgetPathEditor().setText(value, false);
    znotify(value);
}

ZBaseActionButton::ZBaseActionButton()
{
    button.addListener(this);
    button.setVisible(false);
}

ZBaseActionButton::~ZBaseActionButton()
{
    button.removeListener(this);
}

void ZBaseActionButton::ZsetEnable(bool enable)
{
    button.setEnabled(enable);
    button.setColour(juce::TextButton::buttonColourId, enable ? C_enabledBackgroundColour : C_disabledBackgroundColour);
}

void ZBaseActionButton::ZsetValue(const juce::String& text)
{
    value = text;
    if (button.getButtonText() != value)
    {
        button.setButtonText(value);
        button.repaint();
    }
}

void ZBaseActionButton::buttonClicked(juce::Button* b)
{
    // The caption is reported without a comparison, since a click is a command and not a change of
    // value.
    if (b == &button)
        znotify(value);
}

ZBaseActionList::ZBaseActionList()
{
    setVisible(false);
    for (auto& b : deleteButtons)
    {
        b.setButtonText(ZLabelText::ZgetLabelText(89));
        b.setColour(juce::TextButton::buttonColourId, c_deleteButtonColour);
        b.addListener(this);
    }
}

ZBaseActionList::~ZBaseActionList()
{
    for (auto& b : deleteButtons)
        b.removeListener(this);
}

void ZBaseActionList::ZsetEnable(bool enable)
{
    // With keepLast set, a lone entry keeps its button disabled whatever the caller asks, so the
    // list cannot be emptied from here.
    const bool on = enable && !(count == 1 && keepLast);
    for (auto& b : deleteButtons)
    {
        b.setEnabled(on);
        b.setColour(juce::TextButton::buttonColourId, on ? c_deleteButtonColour : C_disabledBackgroundColour);
    }
}

void ZBaseActionList::ZsetMultipleDataValue()
{
    shownList = juce::var();
    count = 0;
    repaint();
}

void ZBaseActionList::ZsetValue(const juce::var& list)
{
    // The var shares the owner's array instead of copying its elements, so later changes to that
    // array show up here at the next paint.
    shownList = list.isArray() ? list : juce::var();
    count = shownList.isArray() ? shownList.size() : 0;
    for (int i = 0; i < C_maxEntries; ++i)
    {
        auto& b = deleteButtons[(size_t) i];
        const bool used = i < count;
        // Only buttons of used rows are children. With 3 entries, buttons 0 to 2 are added if
        // needed and the others are taken out; entries beyond C_maxEntries get no row.
        if (used && b.getParentComponent() != this)
            addAndMakeVisible(b);
        else if (!used && b.getParentComponent() == this)
            removeChildComponent(&b);
        // Decides the enabled state anew from count and keepLast. The owner therefore sets
        // keepLast before this call and applies ZsetEnable after it.
        const bool on = i > 0 || count != 1 || !keepLast;
        b.setEnabled(on);
        b.setColour(juce::TextButton::buttonColourId, on ? c_deleteButtonColour : C_disabledBackgroundColour);
    }
    // Called directly because the number of rows can change without a change of size, and the
    // framework lays out only on the latter.
    resized();
    repaint();
}

void ZBaseActionList::paint(juce::Graphics& g)
{
    const auto* entries = shownList.getArray();
    if (entries == nullptr)
        return;
    const int w = getWidth();
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    // Also checks the array's present size, because the owner may have shortened the shared array
    // since count was taken.
    for (int i = 0; i < C_maxEntries && i < count && i < entries->size(); ++i)
    {
        g.setColour(C_disabledBackgroundColour);
        // Rows are 35 apart starting at 18, so row 2 begins at 88. The fill ends at w - 34, just
        // short of the button that resized places at w - 32; the two methods must keep the same
        // spacing.
        g.fillRect(2, 18 + 35 * i, w - 36, 28);
        g.setColour(juce::Colour(0xff000000));
        g.drawFittedText(entries->getReference(i).toString(), 2, 18 + 35 * i, w - 36, 18, juce::Justification::left, 2);
    }
}

void ZBaseActionList::resized()
{
    const int w = getWidth();
    for (int i = 0; i < C_maxEntries && i < count; ++i)
        deleteButtons[(size_t) i].setBounds(w - 32, 18 + 35 * i, 30, 18);
}

void ZBaseActionList::buttonClicked(juce::Button* b)
{
    for (int i = 0; i < juce::jmin(count, (int) C_maxEntries); ++i)
        if (b == &deleteButtons[(size_t) i])
        {
            // Returns right after the report, because a listener may have replaced the list and
            // the row numbers with it.
            znotify(i);
            return;
        }
}

ZBasePercentageBar::ZBasePercentageBar()
{
    // The bar keeps a reference to progress and reads it while drawing. The member must outlive
    // the bar, which holds because bar is declared last and so destroyed first.
    bar = std::make_unique<juce::ProgressBar>(progress);
    bar->setPercentageDisplay(false);
    bar->setTextToDisplay(text);
    bar->setColour(juce::ProgressBar::foregroundColourId, juce::Colours::grey);
    bar->setVisible(false);
}

void ZBasePercentageBar::ZsetValue(double percent)
{
    text = juce::String::formatted("%4.2f", percent) + "%";
    bar->setTextToDisplay(text);
    const double fraction = percent / 100.0;
    // Stays below 1.0 because the framework's standard look draws a full value as a moving busy
    // pattern. At 120 percent the text reads 120.00% while progress is 0.9999.
    progress = fraction < 1.0 ? fraction : 0.9999;
    juce::Colour colour = juce::Colours::grey;
    // The levels are fractions, not percentages, and the alarm is tested first so that it wins.
    // With levels 0.8 and 0.9, 85 percent gives 0.85 and yellow, and 95 percent gives red. A level
    // above 0.9999 is never reached.
    if (alarmLevel > 0.0 && progress >= alarmLevel)
        colour = juce::Colours::red;
    else if (warningLevel > 0.0 && progress >= warningLevel)
        colour = juce::Colours::yellow;
    bar->setColour(juce::ProgressBar::foregroundColourId, colour);
    bar->repaint();
}
