/*
 * Checks that editing attributes and expandable components keep their settings through saving,
 * loading and cloning. Golden strings fix the attribute names, their order and which values are
 * left out. A round trip then reloads the text and writes the result again, so a setting lost on
 * either side shows up as a difference. In these tests attributes gives the attribute text alone,
 * while element gives the whole tag that can be parsed back.
 */
#include "ZComponentTestSupport.h"

#include <gtest/gtest.h>

using namespace zcomp;

namespace
{
std::unique_ptr<ZContainerEditingAttributes> loadAttributes(const juce::String& text)
{
    auto attributes = std::make_unique<ZContainerEditingAttributes>();
    // The ID is set before loading, so comparing texts afterwards does not show by itself that
    // ZloadXML reads DEF_ID.
    attributes->objectID = 231001;
    auto xml = juce::parseXML(text);
    // parseXML gives null for malformed text, and the short circuit keeps that null from being
    // dereferenced. Both failures end as a null result, which the callers assert on before they
    // use the object.
    if (xml == nullptr || !attributes->ZloadXML(xml.get()))
        return nullptr;
    return attributes;
}
} // namespace

TEST(ZComponentEditingAttributes, ElementGoldenAndRoundTrip)
{
    ZContainerEditingAttributes attributes;
    attributes.objectID = 231001;
    attributes.x = 10;
    attributes.y = 37;
    attributes.width = 851;
    attributes.height = 712;
    const juce::String text = element(attributes);
    // The scale still has its default of 1.0, so no SCALE is written; the reloaded object must
    // come back to 1.0 without being told.
    EXPECT_EQ(text, "\n<EDIT_ATTR DEF_ID=\"231001\" X=\"10\" Y=\"37\" WIDTH=\"851\" HEIGHT=\"712\">\n</EDIT_ATTR>");
    auto back = loadAttributes(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->scale, 1.0);
    EXPECT_EQ(back->height, 712);
}

TEST(ZComponentEditingAttributes, EveryNonDefaultValueSurvivesASaveAndLoad)
{
    struct Case
    {
        int x, y;
        double scale;
        const char* expected;
    };
    // X and Y are left out at 0 and SCALE at 1.0, so the first row writes DEF_ID alone. In the
    // last row 0.1 + 0.2 is 0.30000000000000004 as a double; its text is not pinned down
    // (nullptr), only that it reads back to the same value.
    const Case cases[] = {
        {0, 0, 1.0, " DEF_ID=\"231001\""},
        {0, 0, 0.5, " DEF_ID=\"231001\" SCALE=\"0.5\""},
        {-20, -5, 1.0, " DEF_ID=\"231001\" X=\"-20\" Y=\"-5\""}, // panel moved partly off the edge
        {0, 0, 1.25, " DEF_ID=\"231001\" SCALE=\"1.25\""},
        {0, 0, 0.1 + 0.2, nullptr},
    };
    for (const auto& c : cases)
    {
        ZContainerEditingAttributes attributes;
        attributes.objectID = 231001;
        attributes.x = c.x;
        attributes.y = c.y;
        attributes.scale = c.scale;
        if (c.expected != nullptr)
        {
            // The qualifier is needed because the local object named attributes hides the helper
            // function of the same name.
            EXPECT_EQ(zcomp::attributes(attributes), c.expected);
        }
        const juce::String text = element(attributes);
        auto back = loadAttributes(text);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->x, c.x);
        EXPECT_EQ(back->y, c.y);
        // The comparison is exact, so a scale written with too few digits, such as 0.3 for the
        // last row, fails here.
        EXPECT_EQ(back->scale, c.scale);
        EXPECT_EQ(element(*back), text);
    }
}

TEST(ZExpandableComponent, AttributesGoldenAndRoundTrip)
{
    std::unique_ptr<DragableComponent> component(create<DragableComponent>(dragableID));
    component->dynamicMaxOffset = -2;
    component->dynamicInputMax = true;
    component->perOutput = true;
    component->verticalDirection = true;
    component->multiXOffset = 40;
    component->hasDynamicNames = true;
    component->dynamicDisplayNames.add("Left & \"main\"");
    // Entries 1 to 4 stay empty so that "Right" lands at index 5. The number in DYN_NAME_n is the
    // list index and empty names are skipped, so the text holds DYN_NAME_0 and DYN_NAME_5 only.
    for (int i = 1; i < 5; ++i)
        component->dynamicDisplayNames.add("");
    component->dynamicDisplayNames.add("Right");
    const juce::String text = attributes(*component);
    EXPECT_EQ(text, " DEF_ID=\"3904\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
                    " TEXT_COLOR=\"white\" DYN_MAX_OFFSET=\"-2\" DYN_INPUT_MAX=\"TRUE\" HAS_DYN_NAME=\"TRUE\""
                    " PER_OUTPUT=\"TRUE\" CHANNEL_DIRECTION=\"Vertical\" MULTI_X_OFFSET=\"40\""
                    " DYN_NAME_0=\"Left &amp; &quot;main&quot;\" DYN_NAME_5=\"Right\"");
    const juce::String full = element(*component);
    auto back = reload<DragableComponent>(dragableID, full);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->dynamicMaxOffset, -2);
    EXPECT_TRUE(back->verticalDirection);
    // Loading fills the list up to 257 entries, indices 0 to 256, whatever the text holds. The
    // added names are empty and therefore not written, which is why the second save can still
    // match the first.
    ASSERT_EQ(back->dynamicDisplayNames.size(), 257);
    EXPECT_EQ(back->dynamicDisplayNames[0], "Left & \"main\"");
    EXPECT_EQ(back->dynamicDisplayNames[5], "Right");
    EXPECT_TRUE(back->dynamicDisplayNames[4].isEmpty());
    EXPECT_EQ(element(*back), full);
}

TEST(ZExpandableComponent, DirectionAndNameListEdges)
{
    auto cardOnly =
        reload<DragableComponent>(dragableID, "<C DEF_ID=\"3904\" PER_CARD=\"TRUE\" CHANNEL_DIRECTION=\"Vertical\"/>");
    ASSERT_NE(cardOnly, nullptr);
    EXPECT_TRUE(cardOnly->verticalDirection);
    cardOnly->verticalDirection = true;
    EXPECT_FALSE(attributes(*cardOnly).contains("CHANNEL_DIRECTION")); // PER_CARD alone does not count

    // The direction word is compared with its case: "vertical" is not "Vertical", so the flag
    // stays off.
    auto lower =
        reload<DragableComponent>(dragableID, "<C DEF_ID=\"3904\" PER_INPUT=\"TRUE\" CHANNEL_DIRECTION=\"vertical\"/>");
    EXPECT_FALSE(lower->verticalDirection);

    // Without HAS_DYN_NAME the name attributes are ignored, and the list stays empty instead of
    // being filled to 257.
    auto noNames = reload<DragableComponent>(dragableID, "<C DEF_ID=\"3904\" DYN_NAME_2=\"x\"/>");
    EXPECT_EQ(noNames->dynamicDisplayNames.size(), 0);

    auto onlyTwo = reload<DragableComponent>(dragableID, "<C DEF_ID=\"3904\" HAS_DYN_NAME=\"TRUE\" DYN_NAME_2=\"x\"/>");
    ASSERT_EQ(onlyTwo->dynamicDisplayNames.size(), 257);
    EXPECT_EQ(onlyTwo->dynamicDisplayNames[2], "x");
    EXPECT_TRUE(attributes(*onlyTwo).endsWith(" HAS_DYN_NAME=\"TRUE\" DYN_NAME_2=\"x\""));

    std::unique_ptr<DragableComponent> many(create<DragableComponent>(dragableID));
    many->hasDynamicNames = true;
    // The names run from n0 to n299, but writing stops after index 256, the same limit that
    // loading uses.
    for (int i = 0; i < 300; ++i)
        many->dynamicDisplayNames.add("n" + juce::String(i));
    const juce::String text = attributes(*many);
    EXPECT_TRUE(text.contains("DYN_NAME_256=\"n256\""));
    EXPECT_FALSE(text.contains("DYN_NAME_257"));
}

TEST(ZExpandableComponent, CloneCopiesSettingsButNotTheExpansionMark)
{
    std::unique_ptr<DragableComponent> source(create<DragableComponent>(dragableID));
    std::unique_ptr<DragableComponent> target(create<DragableComponent>(dragableID));
    source->perFrequency = true;
    source->expansionCopy = true;
    source->multiYOffset = 7;
    source->hasDynamicNames = true;
    source->dynamicDisplayNames.add("a");
    source->ZobjectClone(target.get(), true);
    EXPECT_TRUE(target->perFrequency);
    EXPECT_FALSE(target->expansionCopy);
    EXPECT_EQ(target->multiYOffset, 7);
    // Cloning copies the list as it is, here one entry, and does not fill it to 257 as loading
    // does.
    EXPECT_EQ(target->dynamicDisplayNames, source->dynamicDisplayNames);

    // Clearing drops the flag together with the names, and cloning the names brings the flag back,
    // so the two stay in step.
    target->ZclearDynamicDisplayNames();
    EXPECT_FALSE(target->hasDynamicNames);
    EXPECT_EQ(target->dynamicDisplayNames.size(), 0);
    source->ZcloneDynamicDisplayNames(target.get());
    EXPECT_TRUE(target->hasDynamicNames);

    // Initializing resets a used object to its defaults, including the width of 10 seen in the
    // golden text.
    target->ZobjectInitialize();
    EXPECT_FALSE(target->perFrequency);
    EXPECT_EQ(target->width, 10);
    EXPECT_EQ(target->dynamicDisplayNames.size(), 0);
}
