#pragma once
// The command test window: sends a third-party parameter's write or read command once and
// shows, byte by byte, what was sent and what came back, the framing, checksum and value bytes
// in their colours, and for a read the decoded value. Repaints once a second from a snapshot
// of the test's results. "Ok" and closing the window both give 0.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

class ZDSP3rdPartyParameterID;
class ZDSP3rdPartyTestProcessor;

class ZConsole3rdPartyTestScreen : public juce::Component, public juce::Timer
{
public:
    ZConsole3rdPartyTestScreen();
    ~ZConsole3rdPartyTestScreen() override;

    // Starts a test of the parameter (not owned; must outlive the test). Refused with a warning
    // while the previous test still runs.
    void ZactivateScreen(ZDSP3rdPartyParameterID* parameter, bool readTest);
    // Whether a test thread is still running.
    bool ZisTestRunning() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    // The fill of the byte at 1-based position p of an n-byte message (transparent for none).
    juce::Colour ZgetByteColour(int p, int n, bool reply) const;
    // The status line and its colour, from a reply snapshot.
    juce::String ZgetStatusText(const juce::MemoryBlock& reply, juce::Colour& colour) const;

    // How long the teardown waits for a running test.
    static constexpr int C_stopTimeoutMs = 10000;

    ZDSP3rdPartyParameterID* parameter = nullptr; // not owned
    std::unique_ptr<ZDSP3rdPartyTestProcessor> processor;
    int topOffset = 10;
    bool readTest = false;
    juce::Label sendTitle, sendHex, sendAscii, replyTitle, replyHex, replyAscii;
    bool startBytePresent = false, endBytePresent = false, checksumPresent = false, valueMarked = false;
    int checksumKind = 0;
    int checksumFirst = 0, checksumEnd = 0, writeFirst = 0, writeEnd = 0, readFirst = 0, readEnd = 0;

private:
    void zpaintBytes(juce::Graphics& g, const juce::MemoryBlock& bytes, int top, bool reply) const;

    JUCE_DECLARE_NON_COPYABLE(ZConsole3rdPartyTestScreen)
};

class ZConsole3rdPartyTestDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsole3rdPartyTestDialog();
    ~ZConsole3rdPartyTestDialog() override;
    static ZConsole3rdPartyTestDialog* ZgetInstance();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    ZDSP3rdPartyParameterID* parameter = nullptr; // not owned, not used
    juce::TextButton okButton;

    static std::unique_ptr<ZConsole3rdPartyTestDialog> C_Singleton;
    static ZConsole3rdPartyTestScreen* C_3rdPartyScreen;
    static ZScrollWindow* C_3rdPartyScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsole3rdPartyTestDialog)
};
