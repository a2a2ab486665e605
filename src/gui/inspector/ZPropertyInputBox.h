#pragma once
// The typed input boxes of the property inspector. Every box serves one property ID, shows the
// value the inspector hands it (or the multi-value marker "<-->") and reports what the user
// accepts to its listeners, the last listener first.
#include <juce_gui_basics/juce_gui_basics.h>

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

    virtual void ZsetVisible(bool visible);
    virtual void ZsetSizeAndPosition(int x, int y, int w, int h);
    virtual void ZsetSize(int w, int h);
    virtual void ZsetPosition(int x, int y);
    virtual void ZsetEnable(bool enable) = 0;
    virtual juce::Component* ZgetPropertyUI() = 0;
    virtual void ZsetMultipleDataValue() = 0;

    void ZaddListener(ZPropertyInputBoxListener* listener);
    void ZremoveListener(ZPropertyInputBoxListener* listener);
    bool ZisMixed() const { return multipleValue && !sameValue; }

    int propertyID = -1;
    bool multipleValue = false;
    bool sameValue = false;
    juce::Array<ZPropertyInputBoxListener*> listeners; // not owned

    static const juce::String C_multipleValueText; // "<-->"
    static const juce::Colour C_disabledBackgroundColour;

protected:
    // Tells every listener, the last first; the list may shrink during the walk.
    void znotify(juce::var value);

private:
    JUCE_DECLARE_NON_COPYABLE(ZPropertyInputBox)
};

// ---- text boxes ----

class ZBaseInputTextBox : public ZPropertyInputBox, private juce::TextEditor::Listener
{
public:
    explicit ZBaseInputTextBox(bool multiLine);
    ~ZBaseInputTextBox() override;

    void ZsetEnable(bool enable) override;
    juce::Component* ZgetPropertyUI() override { return &editor; }
    void ZsetMultipleDataValue() override;
    void ZsetTextValue(const juce::String& value);

    juce::TextEditor editor;
    juce::String text;          // the value last shown or accepted
    juce::String displayedText; // what the box shows ("<-->" when mixed)

protected:
    // The user accepted this text (never the marker, never unchanged): report it or refuse.
    // Returns whether it was taken; a refused text is replaced by the shown one.
    virtual bool zacceptText(const juce::String& typed) = 0;
    void zaccept();

private:
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;
    bool multiLine;
};

class ZStringInputTextBox : public ZBaseInputTextBox
{
public:
    explicit ZStringInputTextBox(bool multiLine = false) : ZBaseInputTextBox(multiLine) {}
    juce::String storedValue;

protected:
    bool zacceptText(const juce::String& typed) override;
};

class ZMultilineInputTextBox : public ZStringInputTextBox
{
public:
    ZMultilineInputTextBox() : ZStringInputTextBox(true) {}
};

class ZDateSelectorBox : public ZStringInputTextBox
{
};

class ZTimeSelectorBox : public ZStringInputTextBox
{
};

class ZInt32InputTextBox : public ZBaseInputTextBox
{
public:
    ZInt32InputTextBox() : ZBaseInputTextBox(false) {}
    static constexpr int C_none = -2147483647;
    int cachedNumber = C_none;

protected:
    bool zacceptText(const juce::String& typed) override;
};

class ZInt64InputTextBox : public ZBaseInputTextBox
{
public:
    ZInt64InputTextBox() : ZBaseInputTextBox(false) {}
    juce::int64 cachedNumber = ZInt32InputTextBox::C_none;

protected:
    bool zacceptText(const juce::String& typed) override;
};

// ---- combo boxes ----

class ZBaseComboBox : public ZPropertyInputBox, private juce::ComboBox::Listener
{
public:
    ZBaseComboBox();
    ~ZBaseComboBox() override;

    void ZsetEnable(bool enable) override;
    juce::Component* ZgetPropertyUI() override { return &comboBox; }
    void ZsetMultipleDataValue() override;
    // Replaces the options unless both lists are unchanged; item 0 is the disabled marker.
    void ZsetOptions(const juce::StringArray& names, const juce::Array<int>& ids);
    // Records and selects item index i (asynchronous notification, which then finds nothing new).
    void ZselectIndex(int index);

    juce::ComboBox comboBox;
    int selectedIndex = 0; // 0 = nothing or the marker item; option k is item k + 1
    juce::StringArray optionNames;
    juce::Array<int> optionIDs;

    static constexpr int C_markerItemID = -2147483647;

protected:
    // The user chose option k (counted from 0).
    virtual void zoptionChosen(int option) = 0;

private:
    void comboBoxChanged(juce::ComboBox*) override;
};

class ZColorComboBox : public ZBaseComboBox
{
public:
    ZColorComboBox();
    juce::String storedValue;
    // The 140 named colours of the framework, in its order.
    static const juce::StringArray& ZgetColourNames();

protected:
    void zoptionChosen(int option) override;
};

class ZNumberComboBox : public ZBaseComboBox
{
public:
    int storedValue = ZInt32InputTextBox::C_none;

protected:
    void zoptionChosen(int option) override;
};

class ZStringComboBox : public ZBaseComboBox
{
public:
    void ZsetValue(const juce::String& value);
    juce::String storedValue;

protected:
    void zoptionChosen(int option) override;
};

class ZBooleanComboBox : public ZBaseComboBox
{
public:
    ZBooleanComboBox();
    bool storedValue = false;

protected:
    void zoptionChosen(int option) override;
};

// ---- other boxes ----

class ZBooleanCheckBox : public ZPropertyInputBox, private juce::Button::Listener
{
public:
    ZBooleanCheckBox();
    ~ZBooleanCheckBox() override;
    void ZsetEnable(bool enable) override { toggle.setEnabled(enable); }
    juce::Component* ZgetPropertyUI() override { return &toggle; }
    void ZsetMultipleDataValue() override {}

    juce::ToggleButton toggle;
    bool cachedState = false;
    juce::String onCaption{"True"};
    juce::String offCaption{"False"};

private:
    void buttonClicked(juce::Button*) override;
};

class ZFileSelectionBox : public ZPropertyInputBox, private juce::Button::Listener, private juce::TextEditor::Listener
{
public:
    ZFileSelectionBox();
    ~ZFileSelectionBox() override;
    void ZsetEnable(bool enable) override;
    juce::Component* ZgetPropertyUI() override { return &holder; }
    void ZsetMultipleDataValue() override;
    void ZsetSizeAndPosition(int x, int y, int w, int h) override;

    // The chosen path, as a browse or a typed name does it.
    void ZchooseFile(const juce::String& path);

    juce::Component holder;
    juce::TextEditor field;
    juce::TextButton browseButton{"..."};
    juce::String storedPath;

private:
    void buttonClicked(juce::Button*) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
};

class ZBaseActionButton : public ZPropertyInputBox, private juce::Button::Listener
{
public:
    ZBaseActionButton();
    ~ZBaseActionButton() override;
    void ZsetEnable(bool enable) override { button.setEnabled(enable); }
    juce::Component* ZgetPropertyUI() override { return &button; }
    void ZsetMultipleDataValue() override {}

    juce::TextButton button;
    juce::String caption;

private:
    void buttonClicked(juce::Button*) override;
};

class ZBaseActionList : public ZPropertyInputBox, private juce::Button::Listener
{
public:
    static constexpr int C_maxEntries = 32;
    ZBaseActionList();
    ~ZBaseActionList() override;
    void ZsetEnable(bool enable) override;
    juce::Component* ZgetPropertyUI() override { return &holder; }
    void ZsetMultipleDataValue() override;
    void ZsetSizeAndPosition(int x, int y, int w, int h) override;
    // Takes the entries (at most 32 shown), shows one "Delete" button per entry.
    void ZsetEntries(const juce::StringArray& entries);
    // Enables the buttons by the entry count alone (the last one kept when keep-one is set).
    void ZupdateButtonsFromCount();

    struct Holder : public juce::Component
    {
        ZBaseActionList* owner = nullptr;
        void paint(juce::Graphics& g) override;
    } holder;
    juce::OwnedArray<juce::TextButton> buttons;
    juce::StringArray entryList;
    int entryCount = 0;
    bool keepOne = false;

private:
    void buttonClicked(juce::Button*) override;
    void zlayoutButtons();
};

class ZBasePercentageBar : public ZPropertyInputBox
{
public:
    ZBasePercentageBar();
    void ZsetEnable(bool) override {}
    juce::Component* ZgetPropertyUI() override { return progressBar.get(); }
    void ZsetMultipleDataValue() override {}
    // The bar rule: text "%4.2f%", fraction v / 100 (0.9999 at 100 or more), colour by threshold.
    void ZsetPercentage(double value);

    double fraction = 0.0;
    double amberThreshold = 0.0;
    double redThreshold = 0.0;
    juce::Colour barColour{0xff808080};
    std::unique_ptr<juce::ProgressBar> progressBar;
};
