// The model's questions with nobody to answer them: logged, and the safe answer.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "model/ZModelQuestions.h"

TEST(ZModelQuestions, UnansweredQuestionsAreLoggedAndRefused)
{
    // The answerer is shared by the whole process, so the previous one goes back at the end. The
    // checks in between are EXPECTs, since a failing ASSERT would return before that.
    ZModelQuestions* const previous = ZModelQuestions::ZsetAnswerer(nullptr);
    ztest::LogCapture log;
    EXPECT_FALSE(ZModelQuestions::Zwarn("too large"));
    EXPECT_FALSE(ZModelQuestions::ZaskYesNo("convert it?"));
    juce::String text = "kept";
    EXPECT_FALSE(ZModelQuestions::ZaskText("Password", "Enter it", text, true));
    // The text goes in and out; a refusal must leave it as the caller had it.
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(log.count("ZModelQuestions::Zwarn: too large"), 1);
    EXPECT_EQ(log.count("ZModelQuestions::ZaskYesNo: convert it?"), 1);
    EXPECT_EQ(log.count("ZModelQuestions::ZaskText: Password: Enter it"), 1);
    ZModelQuestions::ZsetAnswerer(previous);
}
