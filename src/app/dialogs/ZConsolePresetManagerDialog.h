#pragma once
// The project presets: one row per preset number with its name, mute flag and the Details,
// Copy to and Delete actions. Every change reaches the model at once; "Done" only closes.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTableCells.h"
#include "gui/foundation/ZTextEditor.h"

#include <memory>

class ZProjectContainer;
class ZProjectPresetContainer;
class ZModuleValue;

// The values one preset holds, as the DSP devices list them.
class ZConsolePresetDetailScreen : public ZBaseTableScreen
{
public:
    ZConsolePresetDetailScreen();
    ~ZConsolePresetDetailScreen() override;

    // Lists the values of the preset from every DSP device of the project, in child order.
    void ZloadPreset(ZProjectContainer* project, juce::uint16 preset);
    // The text of a cell; empty for a row or column outside the table.
    juce::String ZgetCellText(int row, int column) const;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::TableListBox table;

private:
    ZProjectContainer* project = nullptr; // not owned
    juce::Array<ZModuleValue*> rows;      // not owned: the modules' presets hold them

    JUCE_DECLARE_NON_COPYABLE(ZConsolePresetDetailScreen)
};

class ZConsolePresetDetailDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsolePresetDetailDialog();
    ~ZConsolePresetDetailDialog() override;
    static ZConsolePresetDetailDialog* ZgetInstance();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton okButton;

    static std::unique_ptr<ZConsolePresetDetailDialog> C_Singleton;
    static ZConsolePresetDetailScreen* C_presetDetailScreen;
    static ZScrollWindow* C_presetDetailScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsolePresetDetailDialog)
};

class ZConsolePresetManagerScreen : public ZModalDialogResultListener,
                                    public juce::Component,
                                    public juce::Button::Listener,
                                    public juce::TextEditor::Listener
{
public:
    static constexpr int C_rowCount = 200;
    static constexpr int C_copyDialogID = 2;
    static constexpr int C_detailDialogID = 3;

    struct Row
    {
        juce::Label label;
        ZTextEditor name;
        juce::ToggleButton mute;
        juce::TextButton details, copy, remove;
    };

    ZConsolePresetManagerScreen();
    ~ZConsolePresetManagerScreen() override;

    void ZsetupScreen(ZProjectContainer* project, ZProjectPresetContainer* presets);
    // 70 for a project of type 0, else 200.
    int ZgetCapacity() const;
    void zsetPresetName(int row, const juce::String& name);
    void zcheckCopyStatus();

    void ZmodalDialogResultCallback(int dialogID, int result) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    // A press on a disabled control of a row (a free preset number) takes the keyboard from
    // every name, so what is typed next renames nothing.
    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label nameHeader, muteHeader;
    juce::OwnedArray<Row> rows;
    int copySource = -1;

private:
    void zloadRow(int row);
    void zmarkModified();
    void ztoggle(int row);
    void zshowDetails(int row);
    void zstartCopy(int row);
    void zfinishCopy(int target);
    void zdelete(int row);
    int zfindRow(juce::Component* control) const;

    ZProjectContainer* project = nullptr;        // not owned
    ZProjectPresetContainer* presets = nullptr;  // not owned

    JUCE_DECLARE_NON_COPYABLE(ZConsolePresetManagerScreen)
};

class ZConsolePresetManagerDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsolePresetManagerDialog();
    ~ZConsolePresetManagerDialog() override;
    static ZConsolePresetManagerDialog* ZgetInstance();

    void ZsetupDialog(ZProjectContainer* project, ZProjectPresetContainer* presets);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton doneButton;

    static std::unique_ptr<ZConsolePresetManagerDialog> C_Singleton;
    static ZConsolePresetManagerScreen* C_managerScreen;
    static ZScrollWindow* C_managerScroll;

private:
    ZProjectContainer* project = nullptr;        // not owned
    ZProjectPresetContainer* presets = nullptr;  // not owned

    JUCE_DECLARE_NON_COPYABLE(ZConsolePresetManagerDialog)
};
