/*
 * Turns a question for the user into a prompt, hands it to one process-wide prompter and reduces
 * the answer to a bool, a small number, a text or a file. Title and captions come from the label
 * table, and the answer comes back as a button index, so caption order and the tests on that index
 * must agree. Warnings, yes/no questions and text input first try a replaceable handler and reach
 * the prompter only when none is set. A dismissed box counts as a refusal, and the caller's output
 * arguments then keep their values.
 */
#include "objects/ZMessageBox.h"

#include "core/ZLogger.h"
#include "texts/ZLabelText.h"

namespace
{
// Not owned, so whoever installs a prompter must keep it alive until it is replaced or removed.
ZPrompter* c_prompter = nullptr;

// The names match the public methods, so a logged prompt reads like the call that raised it.
const char* zkindName(ZPromptKind kind)
{
    switch (kind)
    {
    case ZPromptKind::info:
        return "ZshowInfoMessage";
    case ZPromptKind::warning:
        return "ZshowWarningMessage";
    case ZPromptKind::okCancel:
        return "ZshowOkCancelMessage";
    case ZPromptKind::yesCancel:
        return "ZshowYesCancelMessage";
    case ZPromptKind::yesNo:
        return "ZshowYesNoMessage";
    case ZPromptKind::yesNoCancel:
        return "ZshowYesNoCancelMessage";
    case ZPromptKind::textInput:
        return "ZgetUserStringInput";
    case ZPromptKind::fileOpen:
        return "ZchooseFileToOpen";
    case ZPromptKind::fileSave:
        return "ZchooseFileToSave";
    case ZPromptKind::folder:
        return "ZchooseFolder";
    }
    return "";
}
} // namespace

// Handing back the previous prompter lets a caller install one for a while and then restore the
// old one.
ZPrompter* ZMessageBox::ZsetPrompter(ZPrompter* prompter)
{
    ZPrompter* previous = c_prompter;
    c_prompter = prompter;
    return previous;
}

ZPrompter* ZMessageBox::ZgetPrompter()
{
    return c_prompter;
}

// The position of a caption is the index the answer reports: for yesNoCancel, 0 is Yes, 1 is No
// and 2 is Cancel. Reordering captions here changes what the callers read from the answer.
ZPrompt ZMessageBox::ZmakePrompt(ZPromptKind kind, const juce::String& text)
{
    ZPrompt prompt;
    prompt.kind = kind;
    prompt.text = text;
    const auto label = [](int id) { return ZLabelText::ZgetLabelText(id); };
    switch (kind)
    {
    case ZPromptKind::info:
        prompt.title = label(ZLABEL_APPLICATION_INFORMATION);
        prompt.buttons = {label(ZLABEL_OK)};
        break;
    case ZPromptKind::warning:
        prompt.title = label(ZLABEL_WARNING_DETECTED);
        prompt.buttons = {label(ZLABEL_OK), label(ZLABEL_CANCEL)};
        break;
    case ZPromptKind::okCancel:
        prompt.title = label(ZLABEL_PLEASE_SELECT);
        prompt.buttons = {label(ZLABEL_OK), label(ZLABEL_CANCEL)};
        break;
    case ZPromptKind::yesCancel:
        prompt.title = label(ZLABEL_PLEASE_SELECT);
        prompt.buttons = {label(ZLABEL_YES), label(ZLABEL_CANCEL)};
        break;
    case ZPromptKind::yesNo:
        prompt.title = label(ZLABEL_PLEASE_SELECT);
        prompt.buttons = {label(ZLABEL_YES), label(ZLABEL_NO)};
        break;
    case ZPromptKind::yesNoCancel:
        prompt.title = label(ZLABEL_PLEASE_SELECT);
        prompt.buttons = {label(ZLABEL_YES), label(ZLABEL_NO), label(ZLABEL_CANCEL)};
        break;
    // The title stays empty here because ZgetUserStringInput fills in the caller's own.
    case ZPromptKind::textInput:
        prompt.buttons = {label(ZLABEL_OK), label(ZLABEL_CANCEL)};
        break;
    case ZPromptKind::fileOpen:
    case ZPromptKind::fileSave:
    case ZPromptKind::folder:
        break;
    }
    return prompt;
}

ZPromptAnswer ZMessageBox::zask(const ZPrompt& prompt)
{
    if (c_prompter != nullptr)
        return c_prompter->Zprompt(prompt);
    // Never the text of an input box: it may be a password.
    const juce::String shown = prompt.kind == ZPromptKind::textInput ? prompt.title + ": " + prompt.text : prompt.text;
    ZLogger::Zlog(ZLOG_WARNING, juce::String("ZMessageBox::") + zkindName(prompt.kind) + ": " + shown);
    // The default answer has button -1 and no text or file, which every caller treats as a
    // refusal.
    return {};
}

void ZMessageBox::ZshowInfoMessage(const juce::String& text)
{
    zask(ZmakePrompt(ZPromptKind::info, text));
}

bool ZMessageBox::ZshowWarningMessage(const juce::String& text)
{
    // Copy first: the handler may replace itself while it runs.
    if (ZWarningHandler handler = zhandler())
        return handler(text);
    // Cancel (1) and a dismissed box (-1) both give false.
    return zask(ZmakePrompt(ZPromptKind::warning, text)).button == 0;
}

bool ZMessageBox::ZshowOkCancelMessage(const juce::String& text)
{
    return zask(ZmakePrompt(ZPromptKind::okCancel, text)).button == 0;
}

bool ZMessageBox::ZshowYesCancelMessage(const juce::String& text)
{
    return zask(ZmakePrompt(ZPromptKind::yesCancel, text)).button == 0;
}

bool ZMessageBox::ZshowYesNoMessage(const juce::String& text)
{
    // An empty handler tests as false, and the question then goes to the prompter.
    if (ZYesNoHandler handler = zyesNoHandler())
        return handler(text);
    return zask(ZmakePrompt(ZPromptKind::yesNo, text)).button == 0;
}

// Shifts the index so that zero means no decision: 0 becomes 1, 1 becomes 2, and both 2 (Cancel)
// and -1 (dismissed) become 0.
int ZMessageBox::ZshowYesNoCancelMessage(const juce::String& text)
{
    switch (zask(ZmakePrompt(ZPromptKind::yesNoCancel, text)).button)
    {
    case 0:
        return 1;
    case 1:
        return 2;
    default:
        return 0;
    }
}

bool ZMessageBox::ZgetUserStringInput(const juce::String& title, const juce::String& message, juce::String& text,
                                      bool masked)
{
    if (ZInputHandler handler = zinputHandler())
    {
        // The box's text only reaches the caller when Ok was chosen.
        juce::String entered = text;
        if (!handler(title, message, entered, masked))
            return false;
        text = entered;
        return true;
    }
    ZPrompt prompt = ZmakePrompt(ZPromptKind::textInput, message);
    prompt.title = title;
    prompt.initialText = text;
    prompt.masked = masked;
    const ZPromptAnswer answer = zask(prompt);
    // On Ok, an empty entry still counts as an answer: text is cleared and the result is true.
    if (answer.button != 0)
        return false;
    text = answer.text;
    return true;
}

// Shared by the three choosers. It builds its prompt without ZmakePrompt, since a chooser has a
// caller-given title and no captions.
bool ZMessageBox::zchoose(ZPromptKind kind, const juce::String& title, const juce::File& initial,
                          const juce::String& patterns, juce::File& result)
{
    ZPrompt prompt;
    prompt.kind = kind;
    prompt.title = title;
    prompt.initialFile = initial;
    prompt.filePatterns = patterns;
    const ZPromptAnswer answer = zask(prompt);
    // Any non-negative button is accepted, but only with a file: button 0 with an empty file still
    // returns false and leaves result alone.
    if (answer.button < 0 || answer.file == juce::File())
        return false;
    result = answer.file;
    return true;
}

bool ZMessageBox::ZchooseFileToOpen(const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                    juce::File& result)
{
    return zchoose(ZPromptKind::fileOpen, title, initial, patterns, result);
}

bool ZMessageBox::ZchooseFileToSave(const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                    juce::File& result)
{
    return zchoose(ZPromptKind::fileSave, title, initial, patterns, result);
}

bool ZMessageBox::ZchooseFolder(const juce::String& title, const juce::File& initial, juce::File& result)
{
    return zchoose(ZPromptKind::folder, title, initial, {}, result);
}

// The static inside the function is created on first use, so a handler can be set even during
// static initialisation. The reference lets the setter write to the same object the boxes read.
ZMessageBox::ZWarningHandler& ZMessageBox::zhandler()
{
    static ZWarningHandler handler;
    return handler;
}

ZMessageBox::ZYesNoHandler& ZMessageBox::zyesNoHandler()
{
    static ZYesNoHandler handler;
    return handler;
}

ZMessageBox::ZInputHandler& ZMessageBox::zinputHandler()
{
    static ZInputHandler handler;
    return handler;
}

// Passing an empty handler sends warnings back to the prompter. The old handler is copied out
// before it is overwritten, so the caller can restore it later.
ZMessageBox::ZWarningHandler ZMessageBox::ZsetWarningHandler(ZWarningHandler handler)
{
    ZWarningHandler previous = zhandler();
    zhandler() = std::move(handler);
    return previous;
}

ZMessageBox::ZYesNoHandler ZMessageBox::ZsetYesNoHandler(ZYesNoHandler handler)
{
    ZYesNoHandler previous = zyesNoHandler();
    zyesNoHandler() = std::move(handler);
    return previous;
}

ZMessageBox::ZInputHandler ZMessageBox::ZsetInputHandler(ZInputHandler handler)
{
    ZInputHandler previous = zinputHandler();
    zinputHandler() = std::move(handler);
    return previous;
}
