#pragma once
// Message boxes, prompts and file choosers. Every one goes through the one prompter the
// GUI installs at start-up (JUCE windows); tests install a scripted one. Without a prompter
// each box logs its text and gives the safe answer (Cancel / No, nothing chosen).
#include <juce_core/juce_core.h>

#include <functional>

// What a box asks.
enum class ZPromptKind
{
    info,        // one button, does not wait
    warning,     // Ok, Cancel
    okCancel,    // Ok, Cancel
    yesCancel,   // Yes, Cancel
    yesNo,       // Yes, No
    yesNoCancel, // Yes, No, Cancel
    textInput,   // one text field, Ok, Cancel
    fileOpen,    // an existing file
    fileSave,    // a file to write
    folder       // a folder
};

struct ZPrompt
{
    ZPromptKind kind = ZPromptKind::info;
    juce::String title;
    juce::String text;
    juce::StringArray buttons; // captions, left to right (none for the file choosers)
    juce::String initialText;  // text input
    bool masked = false;       // text input shown as bullets
    juce::File initialFile;    // file choosers: where to start
    juce::String filePatterns; // file choosers: "*.pjxml;*.xml"
};

struct ZPromptAnswer
{
    int button = -1; // index into the buttons; -1 dismissed (and for a chooser: cancelled)
    juce::String text;
    juce::File file; // the chosen file or folder
};

// Shows one box and waits for it (the info note need not wait).
class ZPrompter
{
public:
    virtual ~ZPrompter() = default;
    virtual ZPromptAnswer Zprompt(const ZPrompt& prompt) = 0;
};

class ZMessageBox
{
public:
    ZMessageBox() = delete;

    // Installs the prompter (not owned; null removes it) and returns the previous one.
    static ZPrompter* ZsetPrompter(ZPrompter* prompter);
    static ZPrompter* ZgetPrompter();

    // An information note (label 83 as title, Ok); returns at once.
    static void ZshowInfoMessage(const juce::String& text);
    // Warning with Ok and Cancel: true for Ok.
    static bool ZshowWarningMessage(const juce::String& text);
    // Questions (label 85 as title): true for Ok / Yes.
    static bool ZshowOkCancelMessage(const juce::String& text);
    static bool ZshowYesCancelMessage(const juce::String& text);
    static bool ZshowYesNoMessage(const juce::String& text);
    // 1 Yes, 2 No, 0 Cancel.
    static int ZshowYesNoCancelMessage(const juce::String& text);
    // One text field with Ok and Cancel; true with text filled when Ok was chosen, text
    // unchanged otherwise. masked shows the typed text as bullets.
    static bool ZgetUserStringInput(const juce::String& title, const juce::String& message, juce::String& text,
                                    bool masked);
    // File choosers: true with result set when something was chosen.
    static bool ZchooseFileToOpen(const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                  juce::File& result);
    static bool ZchooseFileToSave(const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                  juce::File& result);
    static bool ZchooseFolder(const juce::String& title, const juce::File& initial, juce::File& result);

    // The prompt a kind of box shows, with its title and captions from the label table.
    static ZPrompt ZmakePrompt(ZPromptKind kind, const juce::String& text);

    // Handlers for one kind of box, answered before the prompter (model tests use them).
    using ZWarningHandler = std::function<bool(const juce::String& text)>;
    using ZYesNoHandler = std::function<bool(const juce::String& text)>;
    using ZInputHandler =
        std::function<bool(const juce::String& title, const juce::String& message, juce::String& text, bool hidden)>;
    static ZWarningHandler ZsetWarningHandler(ZWarningHandler handler);
    static ZYesNoHandler ZsetYesNoHandler(ZYesNoHandler handler);
    static ZInputHandler ZsetInputHandler(ZInputHandler handler);

private:
    // The prompter's answer, or a logged dismissal without one.
    static ZPromptAnswer zask(const ZPrompt& prompt);
    static bool zchoose(ZPromptKind kind, const juce::String& title, const juce::File& initial,
                        const juce::String& patterns, juce::File& result);
    static ZWarningHandler& zhandler();
    static ZYesNoHandler& zyesNoHandler();
    static ZInputHandler& zinputHandler();
};
