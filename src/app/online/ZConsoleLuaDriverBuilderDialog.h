#pragma once
// The Lua driver library: a table of every driver the library holds, where official drivers are
// downloaded and custom ones are exported and deleted, and the buttons that create and import
// custom drivers. Edit, copy and create close the dialog with the action and the driver's ID;
// the shell then opens the driver editor. Downloads run on the screen's own loader; their notices
// are posted to the message thread, where the table is rebuilt.
#include "app/dialogs/ZBaseDialog.h"
#include "core/ZThreadRules.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTableCells.h"
#include "network/transport/ZURLFileLoader.h"

#include <memory>

class ZLuaDeviceDriverDefinition;

class ZConsoleLuaDriverListScreen : public ZBaseTableScreen,
                                    public ZURLFileLoaderListener,
                                    public juce::Timer,
                                    public juce::Button::Listener
{
public:
    ZConsoleLuaDriverListScreen();
    ~ZConsoleLuaDriverListScreen() override;

    // Lists the library's drivers not marked removed, by ascending ID.
    void zrefreshDriverDescList();
    // Empties the lists and the table; stops the timer.
    void ZdeactivateScreen();

    void paint(juce::Graphics&) override {}
    void resized() override;

    bool ZperformAction(int row, int column, ZorvanTableAction action) override;
    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected,
                                             juce::Component* existing) override;
    // The loader's thread: posted to the message thread.
    void ZfileDownloadCompleted(juce::String filePath, bool successful) override;
    void buttonClicked(juce::Button* button) override;
    void timerCallback() override;

    // The driver of a row, or null.
    ZLuaDeviceDriverDefinition* ZgetDriver(int row);

    juce::Label titleLabel;
    juce::TextButton createButton;
    juce::TextButton importButton;
    juce::TableListBox table;
    juce::CriticalSection lock; // guards the two lists; held only while they are read or written
    juce::Array<juce::uint32> driverIDs;
    juce::Array<ZLuaDeviceDriverDefinition*> drivers; // not owned
    ZLuaDeviceDriverDefinition* selectedDriver = nullptr;
    juce::Array<ZDialogScreenListener*> screenListeners; // not owned
    std::unique_ptr<ZURLFileLoader> loader;
    bool contentChanged = false;

    static constexpr int C_idColumn = 1;
    static constexpr int C_typeColumn = 7;
    static constexpr int C_loadColumn = 8;
    static constexpr int C_editColumn = 9;
    static constexpr int C_copyColumn = 10;
    static constexpr int C_exportColumn = 11;
    static constexpr int C_deleteColumn = 12;
    static constexpr int C_timerMs = 100;

private:
    void zdeleteDriver(ZLuaDeviceDriverDefinition& driver);
    void zloadDriver(ZLuaDeviceDriverDefinition& driver);
    void zexportDriver(ZLuaDeviceDriverDefinition& driver);
    void zimportDriver();
    void zdownloadFinished(const juce::String& filePath);
    // Empties, lists again and updates the table; content changed cleared.
    void zrebuild();
    // Updates the table after the current event: a row's button may be the one clicked.
    void zupdateTableLater();
    juce::String zcellText(const ZLuaDeviceDriverDefinition& driver, int column) const;

    ZThreadRules::ZMessageThreadHandoff toMessageThread; // last: its calls are dropped first

    JUCE_DECLARE_NON_COPYABLE(ZConsoleLuaDriverListScreen)
};

class ZConsoleLuaDriverBuilderDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsoleLuaDriverBuilderDialog();
    ~ZConsoleLuaDriverBuilderDialog() override;
    // Builds the dialog on first use.
    static ZConsoleLuaDriverBuilderDialog* ZgetInstance();
    // The shell's opening: nothing chosen, the table listed afresh, the listener registered, shown
    // as dialog C_dialogID.
    static void ZshowDialog(ZModalDialogResultListener* listener);

    void ZdialogScreenActionHandler(ZorvanDialogScreenAction action) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton doneButton;
    int actionCode = Z_DIALOG_SCREEN_CANCEL;
    juce::uint32 driverID = 0;

    static constexpr int C_dialogID = 18;
    static std::unique_ptr<ZConsoleLuaDriverBuilderDialog> C_Singleton;
    static ZScrollWindow* C_driverScroll;
    static ZConsoleLuaDriverListScreen* C_driverList;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsoleLuaDriverBuilderDialog)
};
