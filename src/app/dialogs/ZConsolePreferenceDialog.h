#pragma once
// The preferences: General, Look & Feel and Debug Info tabs, each a screen in its own scroll
// window. A control writes its setting at once and raises the settings' modified flag; "Done"
// writes the settings file when the flag is raised and closes with 0. There is no Cancel.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

// Labels, captions and combo boxes the three screens build alike.
class ZPreferenceScreenBase : public juce::Component, public juce::ComboBox::Listener, public juce::Button::Listener
{
public:
    ZPreferenceScreenBase() = default;
    ~ZPreferenceScreenBase() override = default;

    // The captions beside the controls, in row order.
    const juce::OwnedArray<juce::Label>& ZgetCaptions() const { return captions; }

protected:
    juce::Label& zaddCaption(const juce::String& text, bool rightAligned);
    // The caption column's width (from x 70): 120, or what the widest caption needs in its
    // font, leaving the controls beside it at least 150 of the screen's width.
    int zcaptionWidth() const;
    void zsetupBox(juce::ComboBox& box);
    void zsetupToggle(juce::ToggleButton& toggle);
    // The background and a group box with its caption (x 50, screen width - 100 wide).
    void zpaintGroup(juce::Graphics& g, int top, int height, const juce::String& caption) const;

    juce::OwnedArray<juce::Label> captions;
};

class ZConsolePreferenceGeneralScreen : public ZPreferenceScreenBase
{
public:
    ZConsolePreferenceGeneralScreen();
    ~ZConsolePreferenceGeneralScreen() override;

    // Loads every control from the settings without notifications; height 405.
    void ZactivateScreen();
    void paint(juce::Graphics& g) override;
    void resized() override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;

    static const int C_offlineToranceTime[3];
    static const int C_offlineToranceName[3];
    static const int C_3rdPartySyncTime[7];
    static const int C_3rdPartySyncName[7];

    juce::ComboBox regionBox, languageBox, offlineBox, pollingBox;
    juce::Label versionText, dataFolderText, danteNote, restartNote;
    juce::ToggleButton skipDanteToggle, displayStartupToggle, advanceToggle, newVersionToggle;
    int generalTop = 10;
    int networkTop = 275;
};

class ZConsolePreferenceEditingScreen : public ZPreferenceScreenBase
{
public:
    ZConsolePreferenceEditingScreen();
    ~ZConsolePreferenceEditingScreen() override;

    // Loads the simplified-move choice and the stored language's font and size; height 280.
    void ZactivateScreen();
    void paint(juce::Graphics& g) override;
    void resized() override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;

    static const int C_simpleEditGUINum[3];
    static const int C_simpleEditGUIName[3];
    static const int C_fontSizeNum[6];
    static const int C_fontSizeName[6];
    // The sample text height of a size code (0 to 5), 13.5 for any other.
    static float ZsampleHeight(int sizeCode);
    // The size box's item of a size code (0 to 5), 0 for any other.
    static int ZsizeItemID(int sizeCode);

    juce::ComboBox simplifyBox, fontBox, fontSizeBox;
    juce::TextButton restoreDefaultButton, applyFontButton;
    juce::Label sampleText;
    int editingTop = 10;
    int fontTop = 75;

private:
    // The size code the size box shows; the stored one while it shows none.
    int zchosenSizeCode() const;
    void zshowSample(const juce::String& fontName, float height);
};

class ZConsolePreferenceDebugScreen : public ZPreferenceScreenBase
{
public:
    ZConsolePreferenceDebugScreen();
    ~ZConsolePreferenceDebugScreen() override;

    // Loads the logger's level, the log file path, the two toggles and the release note; height 495.
    void ZactivateScreen();
    void paint(juce::Graphics& g) override;
    void resized() override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;

    static const int C_debugLevelNum[5];
    static const int C_debugLevelName[5];

    juce::ComboBox logLevelBox;
    juce::Label logFileText, warningText;
    juce::ToggleButton logToFileToggle, dspDebugToggle;
    juce::Viewport releaseNoteScroll;
    juce::Label releaseNote;
    int debugTop = 10;
    int releaseTop = 175;

private:
    void zlayoutReleaseNote();
};

class ZConsolePreferenceDialog : public ZBaseDialog, public juce::TabbedComponent, public juce::Button::Listener
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZConsolePreferenceDialog();
    ~ZConsolePreferenceDialog() override;
    static ZConsolePreferenceDialog* ZgetInstance();

    // Takes the shown tab's index and loads that tab only.
    void ZloadDialogData();
    void currentTabChanged(int newIndex, const juce::String& name) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int ZgetCurrentTabIndex() const { return currentTabIndex; }

    juce::TextButton doneButton;

    static std::unique_ptr<ZConsolePreferenceDialog> C_Singleton;
    static ZConsolePreferenceGeneralScreen* C_generalScreen;
    static ZConsolePreferenceEditingScreen* C_editingScreen;
    static ZConsolePreferenceDebugScreen* C_debugScreen;
    static ZScrollWindow* C_generalScroll;
    static ZScrollWindow* C_editingScroll;
    static ZScrollWindow* C_debugScroll;

private:
    void zactivate(int index);

    int currentTabIndex = 0;

    JUCE_DECLARE_NON_COPYABLE(ZConsolePreferenceDialog)
};
