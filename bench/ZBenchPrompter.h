#pragma once
// Boxes answered with their first button, as a person going on would; the count tells how many
// there were.
#include "objects/ZMessageBox.h"

class ZBenchFirstButtonPrompter : public ZPrompter
{
public:
    ZPromptAnswer Zprompt(const ZPrompt&) override
    {
        ++asked;
        ZPromptAnswer answer;
        answer.button = 0;
        return answer;
    }
    int asked = 0;
};
