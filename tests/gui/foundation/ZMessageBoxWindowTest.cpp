// The message boxes through the window prompter: one real alert window per kind of box,
// answered by a timer, and the scripted prompter the other tests use.
#include <gtest/gtest.h>

#include "ZScriptedPrompter.h"
#include "gui/foundation/ZModalDialog.h"
#include "gui/foundation/ZWindowPrompter.h"
#include "gui/harness/ZGuiHarness.h"
#include "texts/ZLabelText.h"
#include "texts/ZTextTable.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Installs the window prompter for the test.
struct RealWindows
{
    // The window prompter becomes the installed one here, and the one it replaces is kept for the
    // destructor to put back. Members are built in declaration order, so windows already exists
    // when its address is handed over.
    RealWindows() : previous(ZMessageBox::ZsetPrompter(&windows)) {}
    ~RealWindows() { ZMessageBox::ZsetPrompter(previous); }
    // Must stay declared above previous, whose initializer installs this object. The destructor
    // body runs before members are destroyed, so the old prompter is back before this one goes.
    ZWindowPrompter windows;
    ZPrompter* previous;
};
} // namespace

TEST(ZMessageBoxWindow, EachKindShowsItsTitleAndButtonsAndGivesItsAnswer)
{
    RealWindows real;
    // One row per box: the call that opens it, the caption to press, and the answer, title and
    // button row expected. Calls with a yes-or-no answer are cast to int so that they share a
    // column with the three-way box, where No gives 2 and Cancel 0.
    struct Case
    {
        const char* kind;
        std::function<int()> show;
        const char* click;
        int expected;
        const char* title;
        const char* buttons;
    } cases[] = {
        {"warning", [] { return (int) ZMessageBox::ZshowWarningMessage("w"); }, "Ok", 1, "Warning Detected.",
         "Ok,Cancel"},
        {"ok/cancel", [] { return (int) ZMessageBox::ZshowOkCancelMessage("q"); }, "Cancel", 0, "Please Select",
         "Ok,Cancel"},
        {"yes/cancel", [] { return (int) ZMessageBox::ZshowYesCancelMessage("q"); }, "Yes", 1, "Please Select",
         "Yes,Cancel"},
        {"yes/no", [] { return (int) ZMessageBox::ZshowYesNoMessage("q"); }, "No", 0, "Please Select", "Yes,No"},
        {"yes/no/cancel no", [] { return ZMessageBox::ZshowYesNoCancelMessage("q"); }, "No", 2, "Please Select",
         "Yes,No,Cancel"},
        {"yes/no/cancel cancel", [] { return ZMessageBox::ZshowYesNoCancelMessage("q"); }, "Cancel", 0, "Please Select",
         "Yes,No,Cancel"},
    };
    for (const Case& c : cases)
    {
        // Has to exist before show() is called, because that call returns only once the box has
        // been answered.
        ztest::ZModalAnswerer answerer(c.click);
        EXPECT_EQ(c.show(), c.expected) << c.kind;
        EXPECT_TRUE(answerer.answered) << c.kind;
        EXPECT_EQ(answerer.title, c.title) << c.kind;
        EXPECT_EQ(answerer.buttonsShown.joinIntoString(","), c.buttons) << c.kind;
    }
}

TEST(ZMessageBoxWindow, TextInputReturnsTheTypedTextOnOkOnly)
{
    RealWindows real;
    {
        // Besides the button to press, the answerer gets the name of the input field and the text
        // to put in it. The last argument of the call below, true, is what makes the field masked.
        ztest::ZModalAnswerer answerer("Ok", ZWindowPrompter::C_inputFieldName, "s3cret");
        juce::String text = "old";
        EXPECT_TRUE(ZMessageBox::ZgetUserStringInput("Password", "Please enter project password", text, true));
        EXPECT_EQ(text, "s3cret");
        EXPECT_TRUE(answerer.masked);
        EXPECT_EQ(answerer.title, "Password");
    }
    {
        ztest::ZModalAnswerer answerer("Cancel", ZWindowPrompter::C_inputFieldName, "typed");
        juce::String text = "old";
        EXPECT_FALSE(ZMessageBox::ZgetUserStringInput("T", "M", text, false));
        // The variable passed in is written only on Ok: "typed" was entered, but Cancel leaves the
        // old value.
        EXPECT_EQ(text, "old");
        EXPECT_FALSE(answerer.masked);
    }
    {
        ztest::ZModalAnswerer answerer("Ok", ZWindowPrompter::C_inputFieldName, "");
        juce::String text = "old";
        // An empty entry confirmed with Ok still counts as an answer: the call gives true and
        // "old" is replaced by the empty text.
        EXPECT_TRUE(ZMessageBox::ZgetUserStringInput("T", "M", text, false));
        EXPECT_EQ(text, "");
    }
}

TEST(ZMessageBoxWindow, AWaitingBoxSleepsUntilAnEventNotOnAClock)
{
    RealWindows real;
    // Answers once the box has stood a while.
    struct LateAnswer : juce::Timer
    {
        // If no alert window is modal yet, the timer keeps running and looks again at the next
        // tick. It stops before clicking, so the button is pressed once.
        void timerCallback() override
        {
            if (auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent()))
            {
                stopTimer();
                alert->triggerButtonClick("Yes");
            }
        }
    } late;
    // With a sample about every 3 ms, 600 ms leaves room for up to some 200 samples, well above
    // the 20 demanded below.
    late.startTimer(600);
    // What the message thread is waiting in, sampled while the box waits: a loop that sleeps a
    // millisecond at a time and looks again is nearly always found in a clock sleep.
    const std::string syscallFile = "/proc/self/task/" + std::to_string(::syscall(SYS_gettid)) + "/syscall";
    // Atomic because both threads use it while the sampler runs. The two counters can be plain
    // ints: only the sampler changes them, and they are read after join().
    std::atomic<bool> waiting{true};
    int samples = 0, onClock = 0;
    std::thread sampler(
        [&]
        {
            while (waiting)
            {
                std::ifstream file(syscallFile);
                long number = -1;
                // The file starts with the call's number only while the thread is blocked in one.
                // For a running thread it holds a word instead, the read fails and no sample is
                // counted.
                if (file >> number)
                {
                    ++samples;
                    onClock += number == SYS_nanosleep || number == SYS_clock_nanosleep;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        });
    EXPECT_TRUE(ZMessageBox::ZshowYesNoMessage("q"));
    // Cleared before join(), which would otherwise never return. The ASSERT comes after the join,
    // since leaving the function with a joinable thread ends the process.
    waiting = false;
    sampler.join();
    ASSERT_GT(samples, 20) << "the message thread's system call could not be read";
    // Fewer than a tenth of the samples may be clock sleeps: of 200, 19 pass (190 < 200) and 20 do
    // not.
    EXPECT_LT(onClock * 10, samples) << onClock << " of " << samples << " samples in a clock sleep";
}

TEST(ZMessageBoxWindow, AnInformationNoteDoesNotWait)
{
    RealWindows real;
    ZMessageBox::ZshowInfoMessage("Saved.");
    // The call above has already returned while its box is still up, so the box can be found as
    // the modal component.
    auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getName(), "Application Information");
    alert->triggerButtonClick("Ok");
    // The click takes effect through the message loop, so messages are pumped until the box is no
    // longer modal.
    EXPECT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
}

TEST(ZMessageBoxScript, RecordsAnswersAndCaptionsFollowTheLanguage)
{
    ztest::ZScriptedPrompter script;
    // The scripted number is the button's position, not the returned value: 1 picks No out of
    // Yes,No,Cancel, which the call reports as 2, and 0 picks Ok on the warning.
    script.Zexpect(ZPromptKind::yesNoCancel, 1).Zexpect(ZPromptKind::warning, 0, "loop");
    EXPECT_EQ(ZMessageBox::ZshowYesNoCancelMessage("Save?"), 2);
    // Italian cells are empty: the captions fall back to English.
    ZTextTable::ZsetCurrentLanguage(4);
    EXPECT_TRUE(ZMessageBox::ZshowWarningMessage("a loop would close"));
    // The language is shared by the whole process, so it is reset before the ASSERT below can
    // leave the test early.
    ZTextTable::ZsetCurrentLanguage(0);
    ASSERT_EQ(script.seen.size(), 2u);
    EXPECT_EQ(script.seen[0].title, "Please Select");
    EXPECT_EQ(script.seen[0].buttons.joinIntoString(","), "Yes,No,Cancel");
    EXPECT_EQ(script.seen[1].title, "Warning Detected.");
    EXPECT_EQ(script.seen[1].buttons.joinIntoString(","), "Ok,Cancel");

    juce::File chosen;
    script.ZexpectFile(ZPromptKind::fileOpen, juce::File("/tmp/a.pjxml"));
    EXPECT_TRUE(ZMessageBox::ZchooseFileToOpen("Open", {}, "*.pjxml", chosen));
    EXPECT_EQ(chosen, juce::File("/tmp/a.pjxml"));
    // An empty file stands for a cancelled chooser: the call gives false and chosen keeps the path
    // from the previous step.
    script.ZexpectFile(ZPromptKind::folder, {});
    EXPECT_FALSE(ZMessageBox::ZchooseFolder("Folder", {}, chosen));
    EXPECT_EQ(chosen, juce::File("/tmp/a.pjxml"));
}

TEST(ZModalDialog, ResultsReachEveryListenerOnceEvenWhenOneLeaves)
{
    // Notes what it receives as "dialogID:result" and, when leave is set, takes itself off the
    // list in the middle of a broadcast.
    struct Listener : ZModalDialogResultListener
    {
        void ZmodalDialogResultCallback(int dialogID, int result) override
        {
            got.add(juce::String(dialogID) + ":" + juce::String(result));
            if (leave)
                ZModalDialog::ZremoveDialogResultListener(this);
        }
        juce::StringArray got;
        bool leave = false;
    };
    Listener first, leaving;
    leaving.leave = true;
    ZModalDialog::ZaddDialogResultListener(&first);
    ZModalDialog::ZaddDialogResultListener(&leaving);
    // Adding the same listener twice, or a null one, must have no effect; otherwise first would
    // record its results double.
    ZModalDialog::ZaddDialogResultListener(&first);
    ZModalDialog::ZaddDialogResultListener(nullptr);
    // The result comes first and the dialog ID second, the reverse of the listener's callback, so
    // (7, 3) is recorded as "3:7".
    ZModalDialog::ZdialogExitCallback(7, 3);
    ZModalDialog::ZdialogExitCallback(1, 4);
    EXPECT_EQ(first.got.joinIntoString(","), "3:7,4:1");
    // It removed itself during the first broadcast, so "4:1" does not reach it.
    EXPECT_EQ(leaving.got.joinIntoString(","), "3:7");

    {
        // A dying listener leaves the list itself.
        Listener shortLived;
        ZModalDialog::ZaddDialogResultListener(&shortLived);
    }
    // Only first is left: leaving removed itself and shortLived went with its scope.
    EXPECT_EQ(ZModalDialog::C_callbackListener.size(), 1);

    // A real dialog: closing it with a positive ID broadcasts once; ID 0 never does.
    juce::Label content;
    content.setSize(200, 100);
    ZModalDialog::ZdisplayModalDialog(&content, "Dialog", false, true, 5);
    // The dialog is opened without waiting for its result, so its window can be reached through
    // the content's parents and closed from here.
    auto* window = content.findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(window, nullptr);
    window->exitModalState(9);
    // The broadcast follows once messages run. The two direct calls gave two entries, so this one
    // is the third, "5:9".
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return first.got.size() == 3; }));
    EXPECT_EQ(first.got[2], "5:9");
    ZModalDialog::ZdisplayModalDialog(&content, "Dialog", false, true, 0);
    window = content.findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(window, nullptr);
    window->exitModalState(1);
    // With ID 0 there is no new entry to wait for, so the content losing its parent serves as the
    // sign that the dialog has closed.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return content.getParentComponent() == nullptr; }));
    EXPECT_EQ(first.got.size(), 3);

    // Abandoned (its content goes away): the window closes and no result is broadcast.
    ZModalDialog::ZdisplayModalDialog(&content, "Dialog", false, true, 6);
    // A SafePointer turns null when its component is deleted, which lets the check below see the
    // window's end without touching freed memory.
    juce::Component::SafePointer<juce::DialogWindow> open(content.findParentComponentOfClass<juce::DialogWindow>());
    ASSERT_NE(open, nullptr);
    ZModalDialog::ZabandonDialog(&content);
    EXPECT_EQ(content.getParentComponent(), nullptr);
    EXPECT_EQ(open, nullptr) << "the window goes at once";
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return first.got.size() == 3; }));
    EXPECT_EQ(first.got.size(), 3);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    ZModalDialog::ZabandonDialog(&content); // not shown: nothing
    ZModalDialog::ZremoveDialogResultListener(&first);
}
