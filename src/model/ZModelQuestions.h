#pragma once
// The questions the model asks the person while it works (a design too large, a file of an older
// program, a project password). The model only asks; the program installs the answerer at start-up
// (the GUI layer, through its message boxes) and tests install scripted answers. Without one each
// question is logged and gets the safe answer (Cancel / No, nothing entered).
#include <juce_core/juce_core.h>

class ZModelQuestions
{
public:
    virtual ~ZModelQuestions() = default;

    // A warning: true to go on (Ok), false to stop (Cancel).
    virtual bool ZanswerWarning(const juce::String& text) = 0;
    // A question: true for Yes.
    virtual bool ZanswerYesNo(const juce::String& text) = 0;
    // One line of text (masked: shown as bullets): true with text set when given, text unchanged
    // otherwise.
    virtual bool ZanswerText(const juce::String& title, const juce::String& message, juce::String& text,
                             bool masked) = 0;

    // Installs the answerer (not owned; null removes it) and returns the previous one.
    static ZModelQuestions* ZsetAnswerer(ZModelQuestions* answerer);
    static ZModelQuestions* ZgetAnswerer();

    // The model's side: each asks the installed answerer.
    static bool Zwarn(const juce::String& text);
    static bool ZaskYesNo(const juce::String& text);
    static bool ZaskText(const juce::String& title, const juce::String& message, juce::String& text, bool masked);
};
