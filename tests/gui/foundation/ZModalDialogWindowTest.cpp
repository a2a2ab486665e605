// The dialog window of the modal protocol on the desktop: content kept by its owner and shown
// again keeps its size, and so does the window.
#include <gtest/gtest.h>

#include "gui/foundation/ZModalDialog.h"
#include "gui/harness/ZGuiHarness.h"

namespace
{
// Content a dialog owner keeps between shows, with a button that ends the dialog.
struct KeptContent : juce::Component
{
    KeptContent()
    {
        addAndMakeVisible(done);
        done.onClick = [this]
        {
            if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
                window->exitModalState(1);
        };
        setSize(240, 120);
    }
    void resized() override { done.setBounds(getWidth() - 90, getHeight() - 34, 80, 24); }
    juce::TextButton done{"Done"};
};
} // namespace

TEST(ZModalDialog, ContentShownAgainKeepsItsSizeAndSoDoesTheWindow)
{
    for (const bool resizable : {false, true})
    {
        SCOPED_TRACE(resizable ? "resizable" : "fixed size");
        KeptContent content;
        ztest::ZUser user;
        juce::Rectangle<int> firstWindow;
        for (int show = 0; show < 3; ++show)
        {
            ZModalDialog::ZdisplayModalDialog(&content, "Kept", resizable, true, 0);
            auto* window = content.findParentComponentOfClass<juce::DialogWindow>();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(ztest::ZpumpUntil([&] { return window->isShowing() && content.done.isShowing(); }));
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return content.getWidth() == 240 && content.getHeight() == 120; }))
                << "show " << show;
            EXPECT_EQ(content.getWidth(), 240) << "show " << show;
            EXPECT_EQ(content.getHeight(), 120) << "show " << show;
            if (show == 0)
                firstWindow = window->getLocalBounds();
            EXPECT_EQ(window->getLocalBounds(), firstWindow) << "show " << show;

            ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 20);
            user.ZclickCentre(content.done);
            ASSERT_TRUE(ztest::ZpumpUntil([&] { return content.getParentComponent() == nullptr; }));
        }
    }
}
