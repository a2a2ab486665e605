#include "gui/foundation/ZWindowPrompter.h"

namespace
{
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

ZPromptAnswer zaskText(const ZPrompt& prompt)
{
    juce::AlertWindow window(prompt.title, prompt.text, juce::MessageBoxIconType::QuestionIcon);
    window.addTextEditor(ZWindowPrompter::C_inputFieldName, prompt.initialText, {}, prompt.masked);
    window.addButton(zbutton(prompt, 0), 1, juce::KeyPress(juce::KeyPress::returnKey));
    window.addButton(zbutton(prompt, 1), 0, juce::KeyPress(juce::KeyPress::escapeKey));
    ZPromptAnswer answer;
    const int result = window.runModalLoop();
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
        answer.button = juce::AlertWindow::showOkCancelBox(zicon(prompt.kind), prompt.title, prompt.text,
                                                           zbutton(prompt, 0), zbutton(prompt, 1), nullptr, nullptr)
                            ? 0
                            : 1;
        return answer;
    case ZPromptKind::yesNoCancel:
    {
        // The window answers 1 for the first button, 2 for the second, 0 for the third.
        const int result =
            juce::AlertWindow::showYesNoCancelBox(zicon(prompt.kind), prompt.title, prompt.text, zbutton(prompt, 0),
                                                  zbutton(prompt, 1), zbutton(prompt, 2), nullptr, nullptr);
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
