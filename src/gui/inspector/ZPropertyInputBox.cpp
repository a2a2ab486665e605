#include "gui/inspector/ZPropertyInputBox.h"
#include "texts/ZLabelText.h"

#include "objects/ZMessageBox.h"

const juce::String ZPropertyInputBox::C_multipleValueText{"<-->"};
const juce::Colour ZPropertyInputBox::C_disabledBackgroundColour{0xffc0c0c0};

void ZPropertyInputBox::ZsetVisible(bool visible)
{
    if (auto* ui = ZgetPropertyUI())
        ui->setVisible(visible);
}

void ZPropertyInputBox::ZsetSizeAndPosition(int x, int y, int w, int h)
{
    if (auto* ui = ZgetPropertyUI())
        ui->setBounds(x, y, w, h);
}

void ZPropertyInputBox::ZsetSize(int w, int h)
{
    if (auto* ui = ZgetPropertyUI())
        ui->setSize(w, h);
}

void ZPropertyInputBox::ZsetPosition(int x, int y)
{
    if (auto* ui = ZgetPropertyUI())
        ui->setTopLeftPosition(x, y);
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

void ZPropertyInputBox::znotify(juce::var value)
{
    for (int i = listeners.size() - 1; i >= 0; --i)
    {
        if (i >= listeners.size())
            continue;
        juce::var copy = value;
        listeners.getUnchecked(i)->ZpropertyDataChangedHandler(propertyID, copy);
    }
}

// ---- text boxes ----

ZBaseInputTextBox::ZBaseInputTextBox(bool multi) : multiLine(multi)
{
    editor.setMultiLine(multiLine, true);
    editor.setReturnKeyStartsNewLine(multiLine);
    editor.addListener(this);
    editor.setVisible(false);
}

ZBaseInputTextBox::~ZBaseInputTextBox()
{
    editor.removeListener(this);
}

void ZBaseInputTextBox::ZsetEnable(bool enable)
{
    editor.setReadOnly(!enable);
    editor.setEnabled(enable);
}

void ZBaseInputTextBox::ZsetMultipleDataValue()
{
    text = C_multipleValueText;
    displayedText = C_multipleValueText;
    editor.setText(C_multipleValueText, false);
}

void ZBaseInputTextBox::ZsetTextValue(const juce::String& value)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        return;
    }
    if (text == value && displayedText != C_multipleValueText)
        return;
    text = value;
    displayedText = value;
    editor.setText(value, true);
}

void ZBaseInputTextBox::zaccept()
{
    const juce::String typed = editor.getText();
    if (typed == C_multipleValueText || typed == displayedText)
    {
        if (editor.getText() != displayedText)
            editor.setText(displayedText, false);
        return;
    }
    if (!zacceptText(typed))
        editor.setText(displayedText, false);
}

void ZBaseInputTextBox::textEditorReturnKeyPressed(juce::TextEditor&)
{
    if (!multiLine)
        zaccept();
}

void ZBaseInputTextBox::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    editor.setText(displayedText, false);
}

void ZBaseInputTextBox::textEditorFocusLost(juce::TextEditor&)
{
    zaccept();
}

bool ZStringInputTextBox::zacceptText(const juce::String& typed)
{
    storedValue = typed;
    text = typed;
    displayedText = typed;
    znotify(typed);
    return true;
}

namespace
{
// A decimal integer: optional minus sign, then digits only, within [low, high].
bool zparseInteger(const juce::String& typed, juce::int64 low, juce::int64 high, juce::int64& out)
{
    const juce::String t = typed.trim();
    if (t.isEmpty() || t.length() > 20)
        return false;
    int start = t[0] == '-' ? 1 : 0;
    if (start == t.length())
        return false;
    juce::int64 v = 0;
    for (int i = start; i < t.length(); ++i)
    {
        const auto c = t[i];
        if (c < '0' || c > '9')
            return false;
        if (v > (std::numeric_limits<juce::int64>::max() - (c - '0')) / 10)
            return false;
        v = v * 10 + (c - '0');
    }
    if (start == 1)
        v = -v;
    if (v < low || v > high)
        return false;
    out = v;
    return true;
}
} // namespace

bool ZInt32InputTextBox::zacceptText(const juce::String& typed)
{
    juce::int64 v = 0;
    if (!zparseInteger(typed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        return false;
    cachedNumber = (int) v;
    text = displayedText = juce::String(cachedNumber);
    editor.setText(text, false);
    znotify(cachedNumber);
    return true;
}

bool ZInt64InputTextBox::zacceptText(const juce::String& typed)
{
    juce::int64 v = 0;
    if (!zparseInteger(typed, std::numeric_limits<juce::int64>::min() + 1, std::numeric_limits<juce::int64>::max(), v))
        return false;
    cachedNumber = v;
    text = displayedText = juce::String(cachedNumber);
    editor.setText(text, false);
    znotify(cachedNumber);
    return true;
}

// ---- combo boxes ----

ZBaseComboBox::ZBaseComboBox()
{
    comboBox.addListener(this);
    comboBox.setVisible(false);
    comboBox.addItem(C_multipleValueText, C_markerItemID);
    comboBox.setItemEnabled(C_markerItemID, false);
}

ZBaseComboBox::~ZBaseComboBox()
{
    comboBox.removeListener(this);
}

void ZBaseComboBox::ZsetEnable(bool enable)
{
    comboBox.setEnabled(enable);
}

void ZBaseComboBox::ZsetMultipleDataValue()
{
    selectedIndex = 0;
    comboBox.setSelectedItemIndex(0, juce::sendNotificationAsync);
}

void ZBaseComboBox::ZsetOptions(const juce::StringArray& names, const juce::Array<int>& ids)
{
    if (names == optionNames && ids == optionIDs)
        return;
    comboBox.clear(juce::dontSendNotification);
    optionNames = names;
    optionIDs = ids;
    comboBox.addItem(C_multipleValueText, C_markerItemID);
    // Item IDs of the framework must be unique and non-zero: item k + 1 carries k + 1 and the
    // option's own ID is looked up by position.
    for (int k = 0; k < names.size(); ++k)
        comboBox.addItem(names[k].isEmpty() ? juce::String(" ") : names[k], k + 1);
    comboBox.setItemEnabled(C_markerItemID, false);
    selectedIndex = 0;
}

void ZBaseComboBox::ZselectIndex(int index)
{
    if (selectedIndex == index)
        return;
    selectedIndex = index;
    comboBox.setSelectedItemIndex(index, juce::sendNotificationAsync);
}

void ZBaseComboBox::comboBoxChanged(juce::ComboBox*)
{
    const int index = comboBox.getSelectedItemIndex();
    if (index == selectedIndex)
        return;
    selectedIndex = index;
    if (index <= 0 || index - 1 >= optionNames.size())
        return;
    zoptionChosen(index - 1);
}

const juce::StringArray& ZColorComboBox::ZgetColourNames()
{
    static const juce::StringArray names = []
    {
        juce::StringArray n;
        // The framework's named colours, by walking its lookup by name.
        for (const char* name : {"aliceblue",
                                 "antiquewhite",
                                 "aqua",
                                 "aquamarine",
                                 "azure",
                                 "beige",
                                 "bisque",
                                 "black",
                                 "blanchedalmond",
                                 "blue",
                                 "blueviolet",
                                 "brown",
                                 "burlywood",
                                 "cadetblue",
                                 "chartreuse",
                                 "chocolate",
                                 "coral",
                                 "cornflowerblue",
                                 "cornsilk",
                                 "crimson",
                                 "cyan",
                                 "darkblue",
                                 "darkcyan",
                                 "darkgoldenrod",
                                 "darkgrey",
                                 "darkgreen",
                                 "darkkhaki",
                                 "darkmagenta",
                                 "darkolivegreen",
                                 "darkorange",
                                 "darkorchid",
                                 "darkred",
                                 "darksalmon",
                                 "darkseagreen",
                                 "darkslateblue",
                                 "darkslategrey",
                                 "darkturquoise",
                                 "darkviolet",
                                 "deeppink",
                                 "deepskyblue",
                                 "dimgrey",
                                 "dodgerblue",
                                 "firebrick",
                                 "floralwhite",
                                 "forestgreen",
                                 "fuchsia",
                                 "gainsboro",
                                 "ghostwhite",
                                 "gold",
                                 "goldenrod",
                                 "grey",
                                 "green",
                                 "greenyellow",
                                 "honeydew",
                                 "hotpink",
                                 "indianred",
                                 "indigo",
                                 "ivory",
                                 "khaki",
                                 "lavender",
                                 "lavenderblush",
                                 "lawngreen",
                                 "lemonchiffon",
                                 "lightblue",
                                 "lightcoral",
                                 "lightcyan",
                                 "lightgoldenrodyellow",
                                 "lightgreen",
                                 "lightgrey",
                                 "lightpink",
                                 "lightsalmon",
                                 "lightseagreen",
                                 "lightskyblue",
                                 "lightslategrey",
                                 "lightsteelblue",
                                 "lightyellow",
                                 "lime",
                                 "limegreen",
                                 "linen",
                                 "magenta",
                                 "maroon",
                                 "mediumaquamarine",
                                 "mediumblue",
                                 "mediumorchid",
                                 "mediumpurple",
                                 "mediumseagreen",
                                 "mediumslateblue",
                                 "mediumspringgreen",
                                 "mediumturquoise",
                                 "mediumvioletred",
                                 "midnightblue",
                                 "mintcream",
                                 "mistyrose",
                                 "moccasin",
                                 "navajowhite",
                                 "navy",
                                 "oldlace",
                                 "olive",
                                 "olivedrab",
                                 "orange",
                                 "orangered",
                                 "orchid",
                                 "palegoldenrod",
                                 "palegreen",
                                 "paleturquoise",
                                 "palevioletred",
                                 "papayawhip",
                                 "peachpuff",
                                 "peru",
                                 "pink",
                                 "plum",
                                 "powderblue",
                                 "purple",
                                 "rebeccapurple",
                                 "red",
                                 "rosybrown",
                                 "royalblue",
                                 "saddlebrown",
                                 "salmon",
                                 "sandybrown",
                                 "seagreen",
                                 "seashell",
                                 "sienna",
                                 "silver",
                                 "skyblue",
                                 "slateblue",
                                 "slategrey",
                                 "snow",
                                 "springgreen",
                                 "steelblue",
                                 "tan",
                                 "teal",
                                 "thistle",
                                 "tomato",
                                 "turquoise",
                                 "violet",
                                 "wheat",
                                 "white",
                                 "whitesmoke",
                                 "yellow",
                                 "yellowgreen"})
            n.add(name);
        return n;
    }();
    return names;
}

ZColorComboBox::ZColorComboBox()
{
    juce::Array<int> ids;
    for (int i = 0; i < ZgetColourNames().size(); ++i)
        ids.add(i);
    ZsetOptions(ZgetColourNames(), ids);
}

void ZColorComboBox::zoptionChosen(int option)
{
    const juce::String name = optionNames[option];
    if (name == storedValue && !ZisMixed())
        return;
    storedValue = name;
    znotify(name);
}

void ZNumberComboBox::zoptionChosen(int option)
{
    const int id = option < optionIDs.size() ? optionIDs[option] : 0;
    if (id == storedValue && !ZisMixed())
        return;
    storedValue = id;
    znotify(id);
}

void ZStringComboBox::ZsetValue(const juce::String& value)
{
    if (ZisMixed())
    {
        ZsetMultipleDataValue();
        return;
    }
    if (value == storedValue && selectedIndex > 0)
        return;
    storedValue = value;
    const int k = optionNames.indexOf(value);
    ZselectIndex(k < 0 ? 0 : k + 1);
}

void ZStringComboBox::zoptionChosen(int option)
{
    const juce::String name = optionNames[option];
    if (name == storedValue && !ZisMixed())
        return;
    storedValue = name;
    znotify(name);
}

ZBooleanComboBox::ZBooleanComboBox()
{
    ZsetOptions({"True", "False"}, {1, 0});
}

void ZBooleanComboBox::zoptionChosen(int option)
{
    const bool value = option == 0;
    if (value == storedValue && !ZisMixed())
        return;
    storedValue = value;
    znotify(value);
}

// ---- other boxes ----

ZBooleanCheckBox::ZBooleanCheckBox()
{
    toggle.addListener(this);
    toggle.setVisible(false);
    toggle.setButtonText(offCaption);
}

ZBooleanCheckBox::~ZBooleanCheckBox()
{
    toggle.removeListener(this);
}

void ZBooleanCheckBox::buttonClicked(juce::Button*)
{
    cachedState = toggle.getToggleState();
    toggle.setButtonText(cachedState ? onCaption : offCaption);
    znotify(cachedState);
}

ZFileSelectionBox::ZFileSelectionBox()
{
    holder.addAndMakeVisible(field);
    holder.addAndMakeVisible(browseButton);
    holder.setVisible(false);
    browseButton.addListener(this);
    field.addListener(this);
}

ZFileSelectionBox::~ZFileSelectionBox()
{
    browseButton.removeListener(this);
    field.removeListener(this);
}

void ZFileSelectionBox::ZsetEnable(bool enable)
{
    field.setEnabled(enable);
    browseButton.setEnabled(enable);
}

void ZFileSelectionBox::ZsetMultipleDataValue()
{
    storedPath = C_multipleValueText;
    field.setText(C_multipleValueText, false);
}

void ZFileSelectionBox::ZsetSizeAndPosition(int x, int y, int w, int h)
{
    holder.setBounds(x, y, w, h);
    field.setBounds(0, 0, juce::jmax(0, w - 24), juce::jmin(h, 18));
    browseButton.setBounds(juce::jmax(0, w - 22), 0, 22, juce::jmin(h, 18));
}

void ZFileSelectionBox::ZchooseFile(const juce::String& path)
{
    if (path.isEmpty() || path == C_multipleValueText)
        return;
    storedPath = path;
    field.setText(path, false);
    znotify(path);
}

void ZFileSelectionBox::textEditorReturnKeyPressed(juce::TextEditor&)
{
    if (field.getText() != storedPath)
        ZchooseFile(field.getText());
}

void ZFileSelectionBox::buttonClicked(juce::Button*)
{
    juce::File chosen;
    juce::Component::SafePointer<juce::Component> alive(&holder);
    if (ZMessageBox::ZchooseFileToOpen({}, juce::File(), "*.png", chosen) && alive != nullptr)
        ZchooseFile(chosen.getFullPathName());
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

void ZBaseActionButton::buttonClicked(juce::Button*)
{
    znotify(caption);
}

ZBaseActionList::ZBaseActionList()
{
    holder.owner = this;
    holder.setVisible(false);
    for (int i = 0; i < C_maxEntries; ++i)
    {
        auto* b = buttons.add(new juce::TextButton(ZLabelText::ZgetLabelText(89)));
        b->setColour(juce::TextButton::buttonColourId, juce::Colour(0xffffc0cb));
        b->addListener(this);
    }
}

ZBaseActionList::~ZBaseActionList()
{
    for (auto* b : buttons)
        b->removeListener(this);
}

void ZBaseActionList::ZsetEnable(bool enable)
{
    const bool on = enable && !(keepOne && entryCount == 1);
    for (auto* b : buttons)
    {
        b->setEnabled(on);
        b->setColour(juce::TextButton::buttonColourId, on ? juce::Colour(0xffffc0cb) : C_disabledBackgroundColour);
    }
}

void ZBaseActionList::ZupdateButtonsFromCount()
{
    for (int i = 0; i < buttons.size(); ++i)
    {
        const bool on = !(keepOne && entryCount == 1 && i == 0);
        buttons[i]->setEnabled(on);
        buttons[i]->setColour(juce::TextButton::buttonColourId,
                              on ? juce::Colour(0xffffc0cb) : C_disabledBackgroundColour);
    }
}

void ZBaseActionList::ZsetMultipleDataValue()
{
    entryList.clear();
    entryCount = 0;
}

void ZBaseActionList::ZsetEntries(const juce::StringArray& entries)
{
    entryList = entries;
    entryCount = juce::jmin(entries.size(), (int) C_maxEntries);
    for (int i = 0; i < buttons.size(); ++i)
    {
        if (i < entryCount)
            holder.addAndMakeVisible(buttons[i]);
        else
            holder.removeChildComponent(buttons[i]);
    }
    zlayoutButtons();
    holder.repaint();
}

void ZBaseActionList::ZsetSizeAndPosition(int x, int y, int w, int h)
{
    holder.setBounds(x, y, w, h);
    zlayoutButtons();
}

void ZBaseActionList::zlayoutButtons()
{
    const int w = holder.getWidth();
    for (int i = 0; i < entryCount; ++i)
        buttons[i]->setBounds(juce::jmax(0, w - 50), 18 + 35 * i + 8, 48, 18);
}

void ZBaseActionList::Holder::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::black);
    g.setFont(12.0f);
    for (int i = 0; i < owner->entryCount; ++i)
        g.drawFittedText(owner->entryList[i], 2, 18 + 35 * i, juce::jmax(0, getWidth() - 56), 34,
                         juce::Justification::centredLeft, 2);
}

void ZBaseActionList::buttonClicked(juce::Button* b)
{
    const int index = buttons.indexOf(static_cast<juce::TextButton*>(b));
    if (index >= 0 && index < entryCount)
        znotify(index);
}

ZBasePercentageBar::ZBasePercentageBar()
{
    progressBar = std::make_unique<juce::ProgressBar>(fraction);
    progressBar->setVisible(false);
}

void ZBasePercentageBar::ZsetPercentage(double value)
{
    double f = value / 100.0;
    if (f >= 1.0)
        f = 0.9999;
    fraction = f;
    if (redThreshold > 0.0 && fraction >= redThreshold)
        barColour = juce::Colour(0xffff0000);
    else if (amberThreshold > 0.0 && fraction >= amberThreshold)
        barColour = juce::Colour(0xffffff00);
    else
        barColour = juce::Colour(0xff808080);
    progressBar->setColour(juce::ProgressBar::foregroundColourId, barColour);
    progressBar->setTextToDisplay(juce::String::formatted("%4.2f", value) + "%");
    progressBar->repaint();
}
