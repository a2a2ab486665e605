#pragma once
// Sets up the third-party parameter of a control element: the device's address and transport,
// the value coding, and the write command, read command and expected reply with their framing,
// checksum and value positions, each shown as a grid of bytes coloured by role. It edits a
// working copy; "Ok" (result 0) writes it back, "Cancel" and closing the window (result 1)
// leave the element's parameter untouched.
#include "app/dialogs/ZScreenDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTextEditor.h"
#include "ids/ZDSP3rdPartyParameterID.h"

#include <array>
#include <memory>

class ZControlBaseComponent;
class ZDSP3rdPartyTestProcessor;

class ZConsole3rdPartyScreen : public juce::Component,
                               public juce::Button::Listener,
                               public juce::TextEditor::Listener,
                               public juce::ComboBox::Listener,
                               public juce::Timer
{
public:
    static constexpr int C_deviceTop = 10;
    static constexpr int C_valueTop = 150;
    static constexpr int C_commandTop = 265;
    // Item IDs of the byte lists besides the byte values 1 to 255.
    static constexpr int C_noByteItem = 1000;
    static constexpr int C_crItem = 1001;
    static constexpr int C_lfItem = 1002;
    static constexpr int C_testPeriodMs = 1000;
    static constexpr int C_stopTimeoutMs = 10000;

    static const int C_transportTypeNameID[2];
    static const int C_valueFormatNameID[6];
    static const int C_checkSumTypeNameID[4];

    ZConsole3rdPartyScreen();
    ~ZConsole3rdPartyScreen() override;

    // What an opener does: takes the element and its parameter (neither owned), the flags,
    // a copy of the parameter with the test state reset, and shows it.
    void ZloadParameter(ZControlBaseComponent* element, ZDSP3rdPartyParameterID* parameter, bool mayRead,
                        bool mayWrite);
    // Writes the working copy into the parameter and fills the element's unset range and step.
    void ZacceptScreen();

    void zreloadValueToScreen();
    void zreconstructComboBox();

    // The fill of byte p (1-based) of an n-byte image: 0 write, 1 read, 2 reply (transparent for none).
    juce::Colour ZgetByteColour(int image, int p, int n) const;
    // Whether a connection test thread still runs.
    bool ZisTestRunning() const;

    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    ZControlBaseComponent* control = nullptr;     // not owned
    ZDSP3rdPartyParameterID* target = nullptr;    // not owned; null ignores every event
    ZDSP3rdPartyParameterID workingCopy;
    std::unique_ptr<ZDSP3rdPartyTestProcessor> testProcessor;
    bool readAllowed = false;
    bool writeAllowed = false;

    // Preview state, refreshed from the working copy.
    bool startBytePresent = false, endBytePresent = false, checksumPresent = false, valueFormatPresent = false;
    int checksumFirst = -1, checksumEnd = -1;
    std::array<juce::MemoryBlock, 3> images;     // write, read, reply
    std::array<juce::StringArray, 3> imageTexts; // source text per body byte
    int writeFirst = -1, writeEnd = -1, replyFirst = -1, replyEnd = -1;

    ZTextEditor descriptionEditor, ipEditor, portEditor, maxEditor, minEditor, writeEditor, readEditor, replyEditor;
    juce::ComboBox transportBox, valueFormatBox, decimalBox, stringFormatBox, checksumTypeBox, checksumStartBox,
        checksumLengthBox, startByteBox, endByteBox, writeStartBox, writeLengthBox, replyStartBox, replyLengthBox;
    juce::ToggleButton keepConnectedToggle, writeToggle, readToggle;
    juce::TextButton connectionTestButton, testWriteButton, testReadButton;
    juce::Label statusLabel;
    juce::Label descriptionCaption, ipCaption, portCaption, protocolCaption, valueFormatCaption, maxCaption,
        minCaption, decimalCaption, stringFormatCaption, checksumCaption, checksumStartCaption,
        checksumLengthCaption, writeCaption, readCaption, replyCaption;
    // Per write, read and reply grid: "Entered Command" and "Hex"; per write and reply position row:
    // "Control Data Value Position", "Start at", "Length".
    std::array<juce::Label, 3> enteredCaptions, hexCaptions;
    std::array<juce::Label, 2> positionCaptions, positionStartCaptions, positionLengthCaptions;

private:
    void zrefreshPreview();
    void zrebuildImages();
    // A choice in one of the boxes applied to the working copy; false when nothing changed.
    bool zchooseValueFormat(int id);
    bool zchooseStringFormat(int id);
    bool zchooseFrameByte(bool start, int id);
    // A start or length of the write or reply value; refused when it would not fit its image.
    bool zchooseValuePosition(juce::ComboBox* box, int id);
    void zcommitText(juce::TextEditor& editor, bool focusLost);
    void zshowStatus();
    bool zconnectionTestOffered() const;
    // Refills one start/length pair for an image of n bytes; false empties and disables them.
    void zfillPositions(juce::ComboBox& startBox, juce::ComboBox& lengthBox, int n, int start, int length,
                        bool fixedLength);
    void zpaintGrid(juce::Graphics& g, int image, int top) const;
    void zopenCommandTest(bool read);

    JUCE_DECLARE_NON_COPYABLE(ZConsole3rdPartyScreen)
};

class ZConsole3rdPartyDialog : public ZScreenDialog<ZConsole3rdPartyScreen>
{
public:
    ZConsole3rdPartyDialog();
    static ZConsole3rdPartyDialog* ZgetInstance();

    ZControlBaseComponent* control = nullptr;      // not owned
    ZDSP3rdPartyParameterID* parameter = nullptr;  // not owned

    static std::unique_ptr<ZConsole3rdPartyDialog> C_Singleton;
    static ZConsole3rdPartyScreen* C_3rdPartyScreen;
    static ZScrollWindow* C_3rdPartyScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsole3rdPartyDialog)
};
