// A module's editor opened from its schematic block shows what a person needs to read: an option
// box draws its chosen text (Mute "Off", Band Type "Peak"), and a choice made in it is drawn too.
#include "ZJourneySupport.h"

using namespace zjourney;

namespace
{
struct ModuleEditorJourney : Journey
{
    // The option boxes of a module page, in page order.
    static std::vector<ZGUIControlDialComponent*> optionBoxes(ZBaseContainer& page)
    {
        std::vector<ZGUIControlDialComponent*> boxes;
        for (auto* child : page.ZgetChildList())
            if (auto* dial = dynamic_cast<ZGUIControlDialComponent*>(child); dial != nullptr && dial->optionList)
                boxes.push_back(dial);
        return boxes;
    }

    // How many pixels of the box's text area shown on the screen are drawn in its text colour
    // (-1 when none of it shows).
    int textPixelsOf(ZGUIControlDialComponent& box)
    {
        auto& list = *box.optionList;
        const juce::Image shot = screenshotOf(console());
        const auto area = console()
                              .getLocalArea(&list, list.ZgetTextBounds())
                              .getIntersection(shownArea(console(), list))
                              .getIntersection(shot.getBounds());
        if (area.getHeight() < 10)
            return -1;
        const auto ink = list.findColour(juce::ComboBox::textColourId);
        return ztest::ZcountPixels(shot, area,
                                   [&](juce::Colour c)
                                   {
                                       return std::abs(c.getRed() - ink.getRed()) < 60 &&
                                              std::abs(c.getGreen() - ink.getGreen()) < 60 &&
                                              std::abs(c.getBlue() - ink.getBlue()) < 60;
                                   });
    }
};
} // namespace

TEST_F(ModuleEditorJourney, OptionBoxesDrawTheirChosenText)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_TRUE(schematicPanel != nullptr);

    // Mute chosen on in the Gain editor: the module is muted and the box reads "On".
    {
        auto* gainPage = openModulePage(*schematicPanel, "DSP-1", "Gain");
        ASSERT_TRUE(gainPage != nullptr && gainPage->display != nullptr);
        auto* mute = optionBoxes(*gainPage->display).at(0);
        auto* gain = schematicModule("DSP-1", "Gain");
        ASSERT_NE(gain, nullptr);
        ASSERT_TRUE(user.ZchooseInList(*mute->optionList, "On"));
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return (int) storedValue(*gain, *mute) == 1; }))
            << storedValue(*gain, *mute).toString();
        EXPECT_EQ(mute->optionList->getText(), "On");
        EXPECT_GE(textPixelsOf(*mute), 20);
    }

    struct Case
    {
        const char* module;
        std::vector<juce::String> shown;
    };
    for (const auto& c : {Case{"Gain", {"On"}}, Case{"PEQ", {"Peak", "Off"}}})
    {
        SCOPED_TRACE(c.module);
        auto* page = openModulePage(*schematicPanel, "DSP-1", c.module);
        ASSERT_TRUE(page != nullptr && page->display != nullptr);
        const auto boxes = optionBoxes(*page->display);
        ASSERT_EQ(boxes.size(), c.shown.size());
        int drawn = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            auto& list = *boxes[i]->optionList;
            EXPECT_EQ(list.getText(), c.shown[i]);
            // The text has room beside the arrow, and is drawn on the screen.
            EXPECT_GE(list.ZgetTextBounds().getWidth(), list.getWidth() / 2);
            const int pixels = textPixelsOf(*boxes[i]);
            if (pixels < 0)
                continue; // scrolled out of the editor's view
            ++drawn;
            EXPECT_GE(pixels, 20) << "no text drawn in option box " << (int) i;
        }
        EXPECT_GE(drawn, 1) << "no option box shows";
    }
}
