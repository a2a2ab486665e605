#pragma once
// The prompter of the running program: JUCE alert windows and file choosers, run modally
// (a nested message loop) so callers keep direct answers. Callers re-check the objects they
// hold after the call (Component::SafePointer): anything may have happened meanwhile.
#include "objects/ZMessageBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZWindowPrompter : public ZPrompter
{
public:
    ZPromptAnswer Zprompt(const ZPrompt& prompt) override;

    // The name of the text field of an input box.
    static constexpr const char* C_inputFieldName = "UserInput";
};
