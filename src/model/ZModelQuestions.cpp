#include "model/ZModelQuestions.h"

#include "core/ZLogger.h"

#include <atomic>

namespace
{
std::atomic<ZModelQuestions*> c_answerer{nullptr};

void zlogUnanswered(const char* question, const juce::String& text)
{
    ZLogger::Zlog(ZLOG_WARNING, juce::String("ZModelQuestions::") + question + ": " + text);
}
} // namespace

ZModelQuestions* ZModelQuestions::ZsetAnswerer(ZModelQuestions* answerer)
{
    return c_answerer.exchange(answerer);
}

ZModelQuestions* ZModelQuestions::ZgetAnswerer()
{
    return c_answerer.load();
}

bool ZModelQuestions::Zwarn(const juce::String& text)
{
    if (auto* answerer = c_answerer.load())
        return answerer->ZanswerWarning(text);
    zlogUnanswered("Zwarn", text);
    return false;
}

bool ZModelQuestions::ZaskYesNo(const juce::String& text)
{
    if (auto* answerer = c_answerer.load())
        return answerer->ZanswerYesNo(text);
    zlogUnanswered("ZaskYesNo", text);
    return false;
}

bool ZModelQuestions::ZaskText(const juce::String& title, const juce::String& message, juce::String& text, bool masked)
{
    if (auto* answerer = c_answerer.load())
        return answerer->ZanswerText(title, message, text, masked);
    // Never the answer: it may be a password.
    zlogUnanswered("ZaskText", title + ": " + message);
    return false;
}
