#pragma once
// A prompter for tests: records every box (kind, title, text, buttons), answers from a queue
// of expected prompts and fails the test on a prompt nobody expected (answered as dismissed).
// Installed for its scope; the previous prompter comes back afterwards.
#include <gtest/gtest.h>

#include <deque>

#include "objects/ZMessageBox.h"

namespace ztest
{
class ZScriptedPrompter : public ZPrompter
{
public:
    struct Answer
    {
        ZPromptKind kind;
        int button = 0;            // index of the button chosen, -1 dismissed
        juce::String text;         // typed into a text input
        juce::File file;           // chosen in a file chooser
        juce::String textContains; // when set, the prompt's text must contain it
    };

    struct Seen
    {
        ZPromptKind kind;
        juce::String title;
        juce::String text;
        juce::StringArray buttons;
        bool masked = false;
    };

    ZScriptedPrompter() : previous(ZMessageBox::ZsetPrompter(this)) {}
    ~ZScriptedPrompter() override
    {
        ZMessageBox::ZsetPrompter(previous);
        EXPECT_TRUE(answers.empty()) << answers.size() << " expected prompt(s) never came";
    }

    // Queues the answer to the next prompt, which must be of this kind.
    ZScriptedPrompter& Zexpect(ZPromptKind kind, int button, const juce::String& textContains = {})
    {
        answers.push_back({kind, button, {}, {}, textContains});
        return *this;
    }
    ZScriptedPrompter& ZexpectText(const juce::String& typed, int button = 0)
    {
        answers.push_back({ZPromptKind::textInput, button, typed, {}, {}});
        return *this;
    }
    ZScriptedPrompter& ZexpectFile(ZPromptKind kind, const juce::File& chosen)
    {
        answers.push_back({kind, chosen == juce::File() ? -1 : 0, {}, chosen, {}});
        return *this;
    }

    ZPromptAnswer Zprompt(const ZPrompt& prompt) override
    {
        seen.push_back({prompt.kind, prompt.title, prompt.text, prompt.buttons, prompt.masked});
        ZPromptAnswer answer;
        if (answers.empty())
        {
            ADD_FAILURE() << "Unexpected prompt: \"" << prompt.title << "\" / \"" << prompt.text << "\"";
            return answer;
        }
        const Answer next = answers.front();
        answers.pop_front();
        EXPECT_EQ((int) next.kind, (int) prompt.kind) << "prompt \"" << prompt.text << "\" of another kind";
        if (next.textContains.isNotEmpty())
        {
            EXPECT_TRUE(prompt.text.contains(next.textContains))
                << "\"" << prompt.text << "\" lacks \"" << next.textContains << "\"";
        }
        answer.button = next.button;
        answer.text = next.button == 0 && next.kind == ZPromptKind::textInput ? next.text : prompt.initialText;
        answer.file = next.file;
        return answer;
    }

    std::vector<Seen> seen;
    std::deque<Answer> answers;

private:
    ZPrompter* previous;
};
} // namespace ztest
