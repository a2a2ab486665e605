#include "gui/foundation/ZWindowPrompter.h"

#include <memory>
#include <optional>

namespace juce
{
// The framework's dispatcher of one event (defined with its Linux message loop): without leave
// to return, it sleeps in poll until an event comes.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Runs the window modally until it is answered or the program is asked to quit (then 0), as the
// framework's modal loop does, but sleeping until an event: the framework's loop wakes every
// millisecond while a box waits for a person.
int zrunModal(juce::Component& window)
{
    auto answer = std::make_shared<std::optional<int>>();
    const juce::WeakReference<juce::Component> lastFocus(juce::Component::getCurrentlyFocusedComponent());
    window.enterModalState(true, juce::ModalCallbackFunction::create([answer](int result) { *answer = result; }),
                           false);
    auto* manager = juce::MessageManager::getInstance();
    while (!answer->has_value() && !manager->hasStopMessageBeenSent())
        juce::dispatchNextMessageOnSystemQueue(false);
    if (lastFocus != nullptr && lastFocus->isShowing() && !lastFocus->isCurrentlyBlockedByAnotherModalComponent())
        lastFocus->grabKeyboardFocus();
    return answer->value_or(0);
}

juce::MessageBoxIconType zicon(ZPromptKind kind)
{
    switch (kind)
    {
    case ZPromptKind::info:
        return juce::MessageBoxIconType::InfoIcon;
    case ZPromptKind::warning:
        return juce::MessageBoxIconType::WarningIcon;
    default:
        return juce::MessageBoxIconType::QuestionIcon;
    }
}

juce::String zbutton(const ZPrompt& prompt, int index)
{
    return index < prompt.buttons.size() ? prompt.buttons[index] : juce::String();
}

// The framework's alert box of the default look-and-feel with two or three buttons (an empty
// caption the framework's own), run modally: 1 for the first button, 2 for the second of
// three, 0 for the last.
int zaskButtons(const ZPrompt& prompt, const juce::StringArray& fallbacks)
{
    juce::StringArray captions;
    for (int i = 0; i < fallbacks.size(); ++i)
        captions.add(zbutton(prompt, i).isEmpty() ? fallbacks[i] : zbutton(prompt, i));
    const std::unique_ptr<juce::AlertWindow> window(juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow(
        prompt.title, prompt.text, captions[0], captions[1], captions[2], zicon(prompt.kind), captions.size(), nullptr));
    return zrunModal(*window);
}

ZPromptAnswer zaskText(const ZPrompt& prompt)
{
    juce::AlertWindow window(prompt.title, prompt.text, juce::MessageBoxIconType::QuestionIcon);
    window.addTextEditor(ZWindowPrompter::C_inputFieldName, prompt.initialText, {}, prompt.masked);
    window.addButton(zbutton(prompt, 0), 1, juce::KeyPress(juce::KeyPress::returnKey));
    window.addButton(zbutton(prompt, 1), 0, juce::KeyPress(juce::KeyPress::escapeKey));
    ZPromptAnswer answer;
    const int result = zrunModal(window);
    answer.button = result != 0 ? 0 : 1;
    if (result != 0)
        if (juce::TextEditor* field = window.getTextEditor(ZWindowPrompter::C_inputFieldName))
            answer.text = field->getText();
    return answer;
}

ZPromptAnswer zchoose(const ZPrompt& prompt)
{
    juce::FileChooser chooser(prompt.title, prompt.initialFile,
                              prompt.filePatterns.isEmpty() ? juce::String("*") : prompt.filePatterns);
    bool chosen = false;
    switch (prompt.kind)
    {
    case ZPromptKind::fileOpen:
        chosen = chooser.browseForFileToOpen();
        break;
    case ZPromptKind::fileSave:
        chosen = chooser.browseForFileToSave(true);
        break;
    default:
        chosen = chooser.browseForDirectory();
        break;
    }
    ZPromptAnswer answer;
    if (chosen)
    {
        answer.button = 0;
        answer.file = chooser.getResult();
    }
    return answer;
}
} // namespace

ZPromptAnswer ZWindowPrompter::Zprompt(const ZPrompt& prompt)
{
    ZPromptAnswer answer;
    switch (prompt.kind)
    {
    case ZPromptKind::info:
        juce::AlertWindow::showMessageBoxAsync(zicon(prompt.kind), prompt.title, prompt.text, zbutton(prompt, 0));
        answer.button = 0;
        return answer;
    case ZPromptKind::warning:
    case ZPromptKind::okCancel:
    case ZPromptKind::yesCancel:
    case ZPromptKind::yesNo:
        answer.button = zaskButtons(prompt, {TRANS("OK"), TRANS("Cancel")}) == 1 ? 0 : 1;
        return answer;
    case ZPromptKind::yesNoCancel:
    {
        // The window answers 1 for the first button, 2 for the second, 0 for the third.
        const int result = zaskButtons(prompt, {TRANS("Yes"), TRANS("No"), TRANS("Cancel")});
        answer.button = result == 1 ? 0 : result == 2 ? 1 : 2;
        return answer;
    }
    case ZPromptKind::textInput:
        return zaskText(prompt);
    case ZPromptKind::fileOpen:
    case ZPromptKind::fileSave:
    case ZPromptKind::folder:
        return zchoose(prompt);
    }
    return answer;
}
