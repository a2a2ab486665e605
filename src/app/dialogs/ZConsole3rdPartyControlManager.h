#pragma once
// The project's third-party control manager: every named DSP parameter of the project in a
// table, renamed in place, deleted by row, exported as a workbook. "Ok" closes with 1.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTableCells.h"

#include <memory>

class ZProjectContainer;
struct ZDSP3rdPartyConfigData;

namespace ZThirdPartyNames
{
// The name checks shared by the name dialogs: empty, characters a name may not hold, more than
// 32 characters. Shows the warning and returns false for a refused name.
bool ZcheckName(const juce::String& name, bool emptyRefused);
constexpr int C_maxNameLength = 32;
} // namespace ZThirdPartyNames

class ZConsole3rdPartyControlManagerScreen : public ZBaseTableScreen, public juce::Button::Listener
{
public:
    ZConsole3rdPartyControlManagerScreen();
    ~ZConsole3rdPartyControlManagerScreen() override;

    // Collects the entries of the project's DSP devices and refreshes the table.
    void ZfillEntries(ZProjectContainer* project);
    // The text above the table: how to use it, or that the project has no element yet.
    juce::String ZgetNotice() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    int getNumRows() override { return entries.size(); }
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    bool ZupdateStringValue(int row, int column, juce::String& value) override;
    bool ZperformAction(int row, int column, ZorvanTableAction action) override;
    void buttonClicked(juce::Button* button) override;

    // The text a painted cell shows.
    juce::String ZgetCellText(int row, int column) const;
    bool ZexportTo(const juce::File& target);

    ZProjectContainer* projectContainer = nullptr;     // not owned
    juce::Array<ZDSP3rdPartyConfigData*> entries;      // not owned: the modules own them
    juce::TableListBox listBox;
    juce::TextButton exportButton;

    static const juce::String C_excelTemplateName;      // "ThirdParty_Excel_xlsx"
    static const juce::String C_excelTempDirectoryName; // "ThirdParty_Excel_temp"

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsole3rdPartyControlManagerScreen)
};

class ZConsole3rdPartyControlManagerDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsole3rdPartyControlManagerDialog();
    ~ZConsole3rdPartyControlManagerDialog() override;
    static ZConsole3rdPartyControlManagerDialog* ZgetInstance();
    static void ZsetupDialog(ZProjectContainer* project);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton okButton;

    static std::unique_ptr<ZConsole3rdPartyControlManagerDialog> C_Singleton;
    static ZConsole3rdPartyControlManagerScreen* C_3rdPartyScreen;
    static ZScrollWindow* C_3rdPartyScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsole3rdPartyControlManagerDialog)
};
