#pragma once
// The Lua driver editor: tabs for the driver's form, its script and its control pages, and an
// online test that runs the driver for a device address, binds the pages' widgets to it and
// shows the driver's console log, handed over by the driver's thread and shown on the message
// thread (the last 256 KiB of it).
#include "app/panels/ZTabbedEditorPanel.h"
#include "gui/lists/ZLuaDriverScriptEditor.h"
#include "app/panels/ZLuaDriverTestDevice.h"
#include "proxy/ZDeviceDriverInterface.h"

class ZDeviceGenericParameterID;
class ZLuaDriverContainer;
class ZLuaDriverEditor;
class ZLuaDeviceDriverDefinition;
class ZLuaDeviceDriverProcessor;

class ZLuaDriverEditorPanel : public ZTabbedEditorPanel,
                              public ZLuaDeviceDriverListener,
                              public ZLuaDriverScriptEditorListener,
                              private juce::Timer
{
public:
    ZLuaDriverEditorPanel();
    ~ZLuaDriverEditorPanel() override;

    // Takes the editors the driver document made (owned from here on) and shows the form.
    void ZsetLuaDriverEditors(juce::Array<ZBaseObject*>& editors, ZBaseContainer* container);

    void ZtitleBarSelectionChanged(int tab, const juce::String& name) override;
    void ZtitleButtonActionHandler(int buttonID) override;
    void ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                ZDeviceGenericParameterID* parameterID) override;
    void ZmodalDialogResultCallback(int dialogID, int result) override;
    void changeListenerCallback(juce::ChangeBroadcaster* broadcaster) override;
    void resized() override;

    // ZLuaDeviceDriverListener: the console log arrives on the driver's thread.
    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID*, juce::var&, bool, ZDSPProxy*&) override {}
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID*, juce::var&) override {}
    void ZLuaDeviceDriverConsoleLogUpdated(juce::String& log) override;

    // ZLuaDriverScriptEditorListener
    void ZscriptApplied(const juce::String& script) override;
    void ZconsoleLogClear() override;

    // The online ID of a Lua-driven device at an IPv4 address: 15 in the top byte, the address below.
    static juce::int64 ZdeviceIDForAddress(juce::uint32 address);
    // The UI object names of the driver's control pages: sorted, each once, each followed by "\n".
    static juce::String ZcollectUIObjectNames(ZLuaDriverContainer& driver);

    static constexpr int C_formTab = 0;
    static constexpr int C_scriptTab = 1;
    static constexpr int C_pagesTab = 2;
    static constexpr int C_ipDialogID = 1;
    static constexpr juce::uint32 C_noDefinition = 9999999;
    static constexpr int C_consoleKeep = 256 * 1024; // characters the console keeps

    bool onlineTesting = false;
    std::unique_ptr<ZLuaDriverEditor> formEditor;
    std::unique_ptr<ZLuaDriverScriptEditor> scriptEditor;
    ZLuaDriverContainer* driverContainer = nullptr; // not owned
    juce::uint32 definitionID = C_noDefinition;
    juce::String deviceIPText;
    std::unique_ptr<ZLuaDriverTestDevice> testDevice = ZLuaDriverTestDevice::Zmake();
    ZLuaDeviceDriverDefinition* driverDefinition = nullptr; // not owned
    ZLuaDeviceDriverProcessor* driverProcessor = nullptr;   // not owned

    // Shows the pending log now (the timer's work; tests and the bench call it directly).
    void ZshowPendingConsoleLog();

private:
    void timerCallback() override;
    void zopenIPDialog();
    void zgoOnline();
    void zstopTesting();
    // The title bar and side panels in the online or offline look.
    void zshowOnlineLook(bool online);
    ZLuaEditorTitleBar* zluaTitleBar() const;
    // Leaves the processor's listeners (while it is still the manager's).
    void zleaveProcessor();
    // The processor while the manager still runs it for the tested address, else null.
    ZLuaDeviceDriverProcessor* zliveProcessor() const;

    bool ipDialogOpen = false;
    juce::CriticalSection consoleLock;
    juce::String pendingLog;
    bool logPending = false;
    juce::String shownLog; // the last text shown, to append only what follows it

    JUCE_DECLARE_NON_COPYABLE(ZLuaDriverEditorPanel)
};
