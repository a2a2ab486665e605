#pragma once
// The bill-of-material window: the project's equipment and cables as a table, exported as a
// workbook. "Ok" closes with 1; closing the window gives 0.
#include "app/dialogs/ZBaseDialog.h"
#include "export/ZBOMList.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTableCells.h"

#include <memory>

class ZProjectContainer;

class ZConsoleBOMScreen : public ZBaseTableScreen, public juce::Button::Listener
{
public:
    ZConsoleBOMScreen();
    ~ZConsoleBOMScreen() override;

    void paint(juce::Graphics&) override {}
    void resized() override;
    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void buttonClicked(juce::Button* button) override;

    // The text a cell shows (empty when it is left blank).
    juce::String ZgetCellText(int row, int column) const;
    // Fills the workbook and writes it into the file; false when it could not be written.
    bool ZexportTo(const juce::File& target);

    ZProjectContainer* projectContainer = nullptr; // not owned
    ZBOMList rows;
    juce::TableListBox listBox;
    juce::TextButton exportButton;

    static const juce::String C_excelTemplateName;      // "BOM_Excel_xlsx"
    static const juce::String C_excelTempDirectoryName; // "BOM_Excel_temp"

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsoleBOMScreen)
};

class ZConsoleBOMWindow : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsoleBOMWindow();
    ~ZConsoleBOMWindow() override;
    static ZConsoleBOMWindow* ZgetInstance();

    // Refills the table from the project and enables the export when there are rows.
    static void ZsetupDialog(ZProjectContainer* project);
    // Forgets the project and its rows.
    static void ZclearDialog();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton okButton;

    static std::unique_ptr<ZConsoleBOMWindow> C_Singleton;
    static ZConsoleBOMScreen* C_BOMScreen;
    static ZScrollWindow* C_BOMScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsoleBOMWindow)
};
