#pragma once
// Creates one project preset: a free preset number, a unique name and the mute flag. Ends with
// the new preset's number, or -1 when it created none (Cancel, closing the window, a failure).
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZTextEditor.h"

#include <memory>

class ZProjectPresetContainer;

class ZConsoleNewPresetDialog : public ZBaseDialog,
                                public juce::Component,
                                public juce::Button::Listener,
                                public juce::TextEditor::Listener,
                                public ZDialogWindowCloseHandler
{
public:
    ZConsoleNewPresetDialog();
    // A dialog still shown leaves with its window; its result reaches nobody.
    ~ZConsoleNewPresetDialog() override;

    static ZConsoleNewPresetDialog* ZgetInstance();
    static void ZdeleteInstance();

    // Offers the free numbers below the capacity, the first selected, and names it "Preset n".
    // A null container changes nothing else.
    void ZsetupDialog(ZProjectPresetContainer* container, unsigned int capacity, const juce::String& caption);
    // A number is free when the container's name table holds no name for it.
    static bool ZisPresetNumberFree(const ZProjectPresetContainer& container, int number);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    // Closing the window creates nothing.
    void ZdialogWindowCloseRequested() override;

    juce::Label captionLabel, numberLabel, nameLabel;
    juce::ComboBox numberBox;
    ZTextEditor nameEditor;
    juce::ToggleButton muteToggle;
    juce::TextButton okButton, cancelButton;

    static std::unique_ptr<ZConsoleNewPresetDialog> C_Singleton;

private:
    void zaccept();

    ZProjectPresetContainer* presets = nullptr; // not owned
    unsigned int capacity = 0;

    JUCE_DECLARE_NON_COPYABLE(ZConsoleNewPresetDialog)
};
