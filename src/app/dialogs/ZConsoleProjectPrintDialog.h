#pragma once
// Exports the project's drawings (the overview and every DSP schematic design) as JPEG images,
// one DXF file holding them all, or one DXF file per drawing in a chosen directory. One check
// box per drawing, all ticked at each set-up; the Ok button closes with 1.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

class ZBaseContainer;
class ZProjectContainer;

class ZConsoleProjectPrintScreen : public juce::Component,
                                   public juce::Button::Listener,
                                   public juce::ComboBox::Listener
{
public:
    ZConsoleProjectPrintScreen();
    ~ZConsoleProjectPrintScreen() override;

    // Rebuilds the drawing list and its check boxes, all ticked.
    void ZsetupScreen(ZProjectContainer* project);
    bool ZcheckExportEnable() const;
    // Forgets the drawings, their check boxes and the project.
    void ZdeActivateScreen();

    // The image of a drawing: its document editor painted at the container's size, scale 1.
    static juce::Image ZrenderDrawing(ZBaseContainer& drawing);

    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    ZProjectContainer* project = nullptr;
    juce::Label formatLabel, saveModeLabel, informationLabel, selectionLabel;
    juce::ComboBox formatBox, saveModeBox;
    juce::TextButton exportButton;
    juce::OwnedArray<juce::ToggleButton> checkBoxes;
    juce::Array<ZBaseContainer*> drawings;
    juce::StringArray captions;
    int formatTop = 10;
    int drawingTop = 150;

private:
    void zexport();
    void zexportSingleDXF(const juce::Array<ZBaseContainer*>& selected);
    void zexportSeparate(bool dxf, const juce::File& directory, const juce::Array<ZBaseContainer*>& selected,
                         const juce::StringArray& fileNames);
};

class ZConsoleProjectPrintDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZConsoleProjectPrintDialog();
    ~ZConsoleProjectPrintDialog() override;
    static ZConsoleProjectPrintDialog* ZgetInstance();
    static void ZsetupDialog(ZProjectContainer* project);

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::TextButton okButton;

    static std::unique_ptr<ZConsoleProjectPrintDialog> C_Singleton;
    static ZConsoleProjectPrintScreen* C_PrintScreen;
    static ZScrollWindow* C_PrintScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsoleProjectPrintDialog)
};
