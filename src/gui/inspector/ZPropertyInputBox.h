#pragma once
// The typed input boxes of the property inspector. Every box serves one property ID, shows the
// value its owner hands it (or the multi-value marker "<-->") and reports what the user
// accepts to its listeners, the last listener first. A box owns the framework component it
// hands out through ZgetPropertyUI; the owner places it.
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

#include "gui/foundation/ZTextEditor.h"

class ZPropertyInputBoxListener
{
public:
    virtual ~ZPropertyInputBoxListener() = default;
    virtual void ZpropertyDataChangedHandler(int propertyID, juce::var& value) = 0;
};

class ZPropertyInputBox
{
public:
    ZPropertyInputBox() = default;
    virtual ~ZPropertyInputBox() = default;

    // Store the flag or the bounds and apply them to the box's component.
    virtual void ZsetVisible(bool visible);
    virtual void ZsetSizeAndPosition(int x, int y, int w, int h);
    virtual void ZsetSize(int w, int h);
    virtual void ZsetPosition(int x, int y);
    virtual void ZsetEnable(bool enable) = 0;
    virtual juce::Component* ZgetPropertyUI() = 0;
    virtual void ZsetMultipleDataValue() = 0;

    // Appends a listener (not owned) unless it is null or already there.
    void ZaddListener(ZPropertyInputBoxListener* listener);
    void ZremoveListener(ZPropertyInputBoxListener* listener);
    // The component if it exists already (a box that makes it on first use answers null before).
    virtual juce::Component* ZpeekPropertyUI() { return ZgetPropertyUI(); }
    // Several objects with differing values: the box shows the marker.
    bool ZisMixed() const { return multipleValue && !sameValue; }

    int propertyID = -1;
    bool multipleValue = false;
    bool sameValue = true;
    bool visible = false;
    int x = 0, y = 0, width = 0, height = 0;
    juce::Array<ZPropertyInputBoxListener*> listeners; // not owned

    static const juce::String C_multipleValueText; // "<-->"
    static const juce::Colour C_enabledBackgroundColour;
    static const juce::Colour C_disabledBackgroundColour;

protected:
    // Tells every listener, the last first; the list may shrink during the walk.
    void znotify(const juce::var& value);
    // Puts the stored bounds on the component (boxes with children lay them out too).
    virtual void zapplyBounds();

private:
    JUCE_DECLARE_NON_COPYABLE(ZPropertyInputBox)
};

// ---- text boxes ----

// The text editor is made on first use (each one costs the display server a round trip), with
// the stored visibility, bounds and password character; hiding or placing it makes none.
class ZBaseInputTextBox : public ZPropertyInputBox, protected juce::TextEditor::Listener
{
public:
    ZBaseInputTextBox() = default;
    ~ZBaseInputTextBox() override;

    void ZsetEnable(bool enable) override;
    juce::Component* ZgetPropertyUI() override { return &ZgetEditor(); }
    void ZsetMultipleDataValue() override;
    // Shows an owner's text (the marker in the mixed state).
    void ZsetTextValue(const juce::String& text);
    // The editor, made now if it was not yet.
    ZTextEditor& ZgetEditor();
    bool ZhasEditor() const { return madeEditor != nullptr; }
    void ZsetPasswordCharacter(juce::juce_wchar character);

    juce::String lastSetText; // what the owner put in last (Escape brings it back)
    juce::String currentText; // the last text that passed validation while typing
    // Called with a newly made editor (the owner adds it among its children); may be empty.
    std::function<void(juce::Component&)> onEditorMade;

    juce::Component* ZpeekPropertyUI() override { return madeEditor.get(); }

protected:
    bool multiLine = false;
    juce::juce_wchar passwordCharacter = 0;
    virtual bool zvalidateInput(const juce::String& text) = 0;
    // Return or focus loss: report the editor's text when it is new.
    virtual void zacceptInput(juce::TextEditor& source) = 0;
    // Runs the typing step on the editor's text now (a commit never reads unchecked text).
    void zsettleTyping();
    // A reported text becomes the one Escape brings back.
    void zremember(const juce::String& text);

    void textEditorTextChanged(juce::TextEditor&) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;

private:
    std::unique_ptr<ZTextEditor> madeEditor;
};

class ZStringInputTextBox : public ZBaseInputTextBox
{
public:
    ZStringInputTextBox() = default;
    // Records the text as accepted and shows it.
    void ZsetValue(const juce::String& text);

    juce::String acceptedText; // last reported, or recorded as shown

protected:
    bool zvalidateInput(const juce::String&) override { return true; }
    void zacceptInput(juce::TextEditor& source) override;
};

class ZMultilineInputTextBox : public ZStringInputTextBox
{
public:
    ZMultilineInputTextBox() { multiLine = true; }
};

// Shows a text the user may edit freely; reports nothing.
class ZDateSelectorBox : public ZStringInputTextBox
{
protected:
    void zacceptInput(juce::TextEditor&) override {}
};

class ZTimeSelectorBox : public ZStringInputTextBox
{
protected:
    void zacceptInput(juce::TextEditor&) override {}
};

class ZNumberInputTextBox : public ZBaseInputTextBox
{
public:
    juce::int64 maximum = 1152921504606846975LL;
    juce::int64 minimum = -1152921504606846975LL;
    static const juce::String C_validNumber;   // "+-0123456789"
    static constexpr int C_none = -2147483647; // no value shown yet

protected:
    bool zvalidateInput(const juce::String& text) override;
    // The editor's number after the typing step; false for the marker.
    bool zreadCommitted(juce::TextEditor& source, juce::int64& value);
    // Shows v and records it in value; the marker and no value in the mixed state.
    template <typename Number>
    void zshowNumber(Number& value, Number v);
    // Return or focus loss: a committed number that is new (or any in the mixed state) becomes
    // value and is reported.
    template <typename Number>
    void zacceptNumber(juce::TextEditor& source, Number& value);
};

class ZInt32InputTextBox : public ZNumberInputTextBox
{
public:
    ZInt32InputTextBox();
    void ZsetValue(int v);
    int value = C_none;

protected:
    void zacceptInput(juce::TextEditor& source) override;
};

class ZInt64InputTextBox : public ZNumberInputTextBox
{
public:
    void ZsetValue(juce::int64 v);
    juce::int64 value = C_none;

protected:
    void zacceptInput(juce::TextEditor& source) override;
};

// ---- combo boxes ----

// A combo box that reports when its list is about to open.
class ZComboBoxControl : public juce::ComboBox
{
public:
    std::function<void()> onBeforePopup;
    void showPopup() override;
};

class ZBaseComboBox : public ZPropertyInputBox, protected juce::ComboBox::Listener
{
public:
    ZBaseComboBox();
    ~ZBaseComboBox() override;

    void ZsetEnable(bool enable) override;
    juce::Component* ZgetPropertyUI() override { return &comboBox; }
    void ZsetMultipleDataValue() override;
    // Replaces the options unless names and IDs are unchanged; item 0 is the disabled marker,
    // option k is item k + 1.
    void ZsetOptions(const juce::StringArray& names, const juce::Array<int>& ids);

    ZComboBoxControl comboBox;
    int shownIndex = 0; // item last selected by the owner or accepted from the user; 0 none
    juce::StringArray optionNames;
    juce::Array<int> optionIDs;

    static constexpr int C_markerItemID = -2147483647;

protected:
    // Selects item k for an owner's value (asynchronous notification, then ignored).
    void zselectItem(int k);
    // Rebuilds the items from the option names; their icons (by zitemIcon) come when the list
    // first opens.
    void zrebuildItems();
    void zmakeItemIcons();
    bool itemIconsMade = false;
    virtual std::unique_ptr<juce::Drawable> zitemIcon(int) { return nullptr; }
    // The user chose item k (1 or more, not the one shown).
    virtual void zacceptInput(juce::ComboBox& source) = 0;

    void comboBoxChanged(juce::ComboBox*) override;
};

class ZStringComboBox : public ZBaseComboBox
{
public:
    void ZsetValue(const juce::String& text);
    juce::String value;

protected:
    void zacceptInput(juce::ComboBox& source) override;
};

// The swatch of a colour item: 350 by 150, one solid colour, no outline.
class ZColourThumb : public juce::DrawableRectangle
{
public:
    explicit ZColourThumb(const juce::String& colourName);
    // The web colour of the name (case and blanks ignored); black for any other name.
    static juce::Colour ZcolourOf(const juce::String& colourName);
};

class ZColorComboBox : public ZBaseComboBox
{
public:
    ZColorComboBox();
    void ZsetValue(const juce::String& text);
    juce::String value;

    // "DEFAULT", "TransparentBlack" and the 138 web colour names, with IDs 1 to 140.
    static const juce::StringArray& ZgetColourNames();
    static const juce::Array<int>& ZgetColourIDs();

protected:
    std::unique_ptr<juce::Drawable> zitemIcon(int option) override;
    void zacceptInput(juce::ComboBox& source) override;
};

class ZNumberComboBox : public ZBaseComboBox
{
public:
    void ZsetValue(int v);
    int value = ZNumberInputTextBox::C_none;

protected:
    void zacceptInput(juce::ComboBox& source) override;
};

class ZBooleanComboBox : public ZBaseComboBox
{
public:
    ZBooleanComboBox();
    void ZsetValue(bool b);
    bool value = false;

    static const juce::StringArray C_booleanString; // "True", "False" (not translated)
    static const juce::Array<int> C_booleanID;      // 1, 2

protected:
    void zacceptInput(juce::ComboBox& source) override;
};

// ---- other boxes ----

class ZBooleanCheckBox : public ZPropertyInputBox, protected juce::Button::Listener
{
public:
    ZBooleanCheckBox();
    ~ZBooleanCheckBox() override;
    void ZsetEnable(bool enable) override { toggle.setEnabled(enable); }
    juce::Component* ZgetPropertyUI() override { return &toggle; }
    void ZsetMultipleDataValue() override;
    // Sets the tick and its text without a report.
    void ZsetValue(bool b);

    juce::ToggleButton toggle;
    juce::String onText{"ON"};
    juce::String offText{"OFF"};
    bool value = false;

protected:
    void buttonClicked(juce::Button*) override;
    void zacceptInput(juce::ToggleButton& source);
    void zsetCaption(const juce::String& text);
};

// A picture file: the path shown (not typed), a file chooser and a clear button. The path's
// editor is made on first use, as a text box's is.
class ZFileSelectionBox : public ZPropertyInputBox, protected juce::Button::Listener
{
public:
    ZFileSelectionBox();
    ~ZFileSelectionBox() override;
    void ZsetEnable(bool enable) override;
    juce::Component* ZgetPropertyUI() override { return &container; }
    void ZsetMultipleDataValue() override;
    void ZsetValue(const juce::String& path);
    // The path's editor, made now if it was not yet.
    juce::TextEditor& ZgetPathEditor();
    bool ZhasPathEditor() const { return pathEditor != nullptr; }

    juce::Component container;
    juce::TextButton selectButton;
    juce::TextButton clearButton;
    juce::String value;

protected:
    void zapplyBounds() override;
    void buttonClicked(juce::Button*) override;
    void zchooseFile();

private:
    std::unique_ptr<juce::TextEditor> pathEditor;
};

// One button whose caption is the value; every click reports it.
class ZBaseActionButton : public ZPropertyInputBox, protected juce::Button::Listener
{
public:
    ZBaseActionButton();
    ~ZBaseActionButton() override;
    void ZsetEnable(bool enable) override;
    juce::Component* ZgetPropertyUI() override { return &button; }
    void ZsetMultipleDataValue() override { button.setEnabled(false); }
    void ZsetValue(const juce::String& text);

    juce::TextButton button;
    juce::String value;

protected:
    void buttonClicked(juce::Button*) override;
};

// Up to 32 rows of text, each with a "Delete" button that reports the row's index.
class ZBaseActionList : public ZPropertyInputBox, public juce::Component, protected juce::Button::Listener
{
public:
    static constexpr int C_maxEntries = 32;
    ZBaseActionList();
    ~ZBaseActionList() override;
    void ZsetEnable(bool enable) override;
    juce::Component* ZgetPropertyUI() override { return this; }
    void ZsetMultipleDataValue() override;
    // Shows the array the value holds (none when it holds no array).
    void ZsetValue(const juce::var& list);

    void paint(juce::Graphics& g) override;
    void resized() override;

    std::array<juce::TextButton, C_maxEntries> deleteButtons;
    juce::var shownList; // a reference to the owner's array, kept while shown
    int count = 0;
    bool keepLast = false; // a single entry cannot be deleted

protected:
    void buttonClicked(juce::Button*) override;
};

// A read-only bar with its percentage, yellow from the warning level, red from the alarm level.
class ZBasePercentageBar : public ZPropertyInputBox
{
public:
    ZBasePercentageBar();
    void ZsetEnable(bool enable) override { bar->setEnabled(enable); }
    juce::Component* ZgetPropertyUI() override { return bar.get(); }
    void ZsetMultipleDataValue() override { progress = 0.0; }
    // Text "%4.2f%", progress percent / 100 (0.9999 from 100), colour by the levels.
    void ZsetValue(double percent);

    double progress = 0.0;
    juce::String text{"0"};    // what the bar shows
    double warningLevel = 0.0; // 0: no warning colour
    double alarmLevel = 0.0;   // 0: no alarm colour
    std::unique_ptr<juce::ProgressBar> bar;
};
