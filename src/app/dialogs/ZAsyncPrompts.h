#pragma once
// The small prompts other parts fill, show and read back: one line of text, a choice from a
// list, a control page size, and a CAN panel's name, type and bus ID. Each closes with 0 for
// "Ok" and 1 for "Cancel"; closing the window counts as "Cancel".
#include <cstdint>

#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZTextEditor.h"

#include <memory>

class ZCANControllerContainer;
class ZControlPanelCANContainer;

// What the four prompts share: the painted frame, the two buttons and their places.
class ZAsyncPromptBase : public ZBaseDialog,
                         public juce::Component,
                         public juce::Button::Listener,
                         public ZDialogWindowCloseHandler
{
public:
    ~ZAsyncPromptBase() override;

    void paint(juce::Graphics& g) override;
    // Closing the window acts as "Cancel".
    void ZdialogWindowCloseRequested() override;

    juce::TextButton okButton;
    juce::TextButton cancelButton;

protected:
    ZAsyncPromptBase();
    // Places "Ok" and "Cancel" for the current size.
    void zplaceButtons();
    // What "Cancel" does in each prompt.
    virtual void zcancel() = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(ZAsyncPromptBase)
};

class ZAsyncUserInputDialog : public ZAsyncPromptBase, public juce::TextEditor::Listener
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZAsyncUserInputDialog();
    ~ZAsyncUserInputDialog() override;
    static ZAsyncUserInputDialog* ZgetInstance();

    // The compact layout (350 x 150, rows of 20) with the font size; the rest is unused.
    void ZsetDialogSize(int fontSize, int, int, int);

    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

    // The initial value before showing; the entered text after "Ok", empty after "Cancel".
    juce::String text;
    int32_t width = 400;
    int32_t height = 200;
    int32_t fontSize = 0;
    int32_t rowHeight = 25;
    juce::Label titleLabel;
    ZTextEditor inputBox;

    static std::unique_ptr<ZAsyncUserInputDialog> C_Singleton;

private:
    void zaccept();
    void zcancel() override;

    JUCE_DECLARE_NON_COPYABLE(ZAsyncUserInputDialog)
};

class ZAsyncUserSelectionDialog : public ZAsyncPromptBase
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZAsyncUserSelectionDialog();
    ~ZAsyncUserSelectionDialog() override;
    static ZAsyncUserSelectionDialog* ZgetInstance();

    // Sets the title and offers the non-empty options, each under its position + 1; the first
    // offered one is selected. The integer is unused.
    void ZsetOptionList(const juce::String& title, const juce::StringArray& options, int);

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    // After "Ok": the chosen option's position in the list given to ZsetOptionList; -1 after
    // "Cancel" or when nothing was offered.
    int32_t selectedIndex = -1;
    int32_t width = 400;
    int32_t height = 200;
    int32_t fontSize = 0;
    int32_t rowHeight = 25;
    juce::Label titleLabel;
    juce::ComboBox optionBox;

    static std::unique_ptr<ZAsyncUserSelectionDialog> C_Singleton;

private:
    void zcancel() override;

    JUCE_DECLARE_NON_COPYABLE(ZAsyncUserSelectionDialog)
};

class ZAsyncControlPageSizeDialog : public ZAsyncPromptBase,
                                    public juce::TextEditor::Listener,
                                    public juce::ComboBox::Listener
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZAsyncControlPageSizeDialog();
    ~ZAsyncControlPageSizeDialog() override;
    static ZAsyncControlPageSizeDialog* ZgetInstance();

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    // A typed size is taken when it is digits only and lies from 200 to 3000.
    static bool ZisValidPageSizeText(const juce::String& text);

    static constexpr int C_customSizeID = 10000;

    int32_t width = 400;
    int32_t height = 180;
    juce::Label titleLabel;
    juce::Label widthCaption;
    juce::Label heightCaption;
    juce::ComboBox sizeBox;
    ZTextEditor widthBox;
    ZTextEditor heightBox;
    int32_t presetCount = 0;
    const int32_t* presetWidths = nullptr;  // the container's, at least presetCount long
    const int32_t* presetHeights = nullptr; // the container's, at least presetCount long
    // The current size on entry, the chosen one after "Ok", 0 after "Cancel".
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;

    static std::unique_ptr<ZAsyncControlPageSizeDialog> C_Singleton;

private:
    void zcancel() override;
    void ztakeTypedSize(juce::TextEditor& editor);
    void zshowSize();

    JUCE_DECLARE_NON_COPYABLE(ZAsyncControlPageSizeDialog)
};

class ZAsyncCANPanelConfigDialog : public ZAsyncPromptBase,
                                   public juce::TextEditor::Listener,
                                   public juce::ComboBox::Listener
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZAsyncCANPanelConfigDialog();
    ~ZAsyncCANPanelConfigDialog() override;
    static ZAsyncCANPanelConfigDialog* ZgetInstance();

    // Fills the prompt for an existing panel, or for a new one (panel null) under the default name.
    void ZsetupDialog(ZCANControllerContainer* controller, ZControlPanelCANContainer* panel, juce::String& defaultName);
    void ZgetResult(juce::String& name, juce::String& typeResourceName, juce::uint8& busID);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    static constexpr juce::uint8 C_noFreeBusID = 99;
    static const juce::String C_PanelTypeName[3];
    static const juce::String C_PanelTypeResourceName[3];

    juce::ComboBox typeBox;
    juce::ComboBox busIDBox;
    ZTextEditor nameBox;
    ZCANControllerContainer* controller = nullptr;
    ZControlPanelCANContainer* panel = nullptr;
    juce::String panelName;
    juce::String typeResourceName;
    juce::uint8 busID = 0;

    static std::unique_ptr<ZAsyncCANPanelConfigDialog> C_Singleton;

private:
    void zcancel() override;
    void ztakeTypedName();
    // True when another CAN panel of the controller uses the bus ID.
    bool zisBusIDUsed(int id) const;
    void zshowBusID();

    JUCE_DECLARE_NON_COPYABLE(ZAsyncCANPanelConfigDialog)
};
