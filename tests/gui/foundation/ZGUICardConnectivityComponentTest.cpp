// Option-card slot tags: runs and bounds by table, tags and separators following the cards of a
// real processor through the property road, a refused card change explained, tags hidden while
// the block moves and kept in the middle when it is resized.
#include "gui/canvas/ZDeviceBlockTestSupport.h"
#include "gui/foundation/ZGUICardConnectivityComponent.h"
#include "ZScriptedPrompter.h"

#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "objects/ZIO.h"

namespace
{
juce::OwnedArray<ZIO> pointsOfSlots(std::initializer_list<int> slots)
{
    juce::OwnedArray<ZIO> points;
    for (int slot : slots)
        points.add(new ZIO())->cardSlot = slot;
    return points;
}

using SlotRun = ZGUICardConnectivityComponent::ZSlotRun;

struct ProcessorBlock : ztest::DeviceBlockWindow
{
    ProcessorBlock()
    {
        device = ztest::ZmakeDevice<ZTolmarDSPDevice>(700700, 200, 400);
        if (device != nullptr)
            card = show<ZGUICardConnectivityComponent>(*device, 400000);
    }
    ~ProcessorBlock()
    {
        if (block != nullptr)
            host.canvas.removeChildComponent(block.get());
        block.reset();
    }
    // The slot choice whose card is named so; empty when the definition offers none.
    juce::String choice(int slot, const juce::String& cardName) const
    {
        const auto* definition = ZTolmarDeviceDefinition::Zof(device->definition);
        const auto& names = definition->ZgetSlotChoiceNames(slot, 0);
        const auto& texts = definition->ZgetSlotChoiceDescriptions(slot, 0);
        const int i = names.indexOf(cardName);
        return i >= 0 && i < texts.size() ? texts[i] : juce::String();
    }
    bool setCard(int slot, const juce::String& text)
    {
        juce::var value = text;
        return card->ZsetProperty((ZorvanPropertyID) (114 + slot), value);
    }
    juce::StringArray tags() const
    {
        juce::StringArray texts;
        for (auto* label : card->inputSlotLabels)
            texts.add("in " + label->getText() + " " + label->getBounds().toString());
        for (auto* label : card->outputSlotLabels)
            texts.add("out " + label->getText());
        return texts;
    }
    std::unique_ptr<ZTolmarDSPDevice> device;
    ZGUICardConnectivityComponent* card = nullptr;
};
} // namespace

TEST(CardSlotTags, RunsOfOneSlotGetOneTagEach)
{
    struct Case
    {
        std::initializer_list<int> slots;
        int count;
        std::vector<SlotRun> runs;
    };
    const Case cases[] = {
        {{-1, -1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3}, 16, {{1, 4, 8}, {3, 12, 4}}},
        {{2, 2, 1, 2}, 4, {{2, 0, 2}, {1, 2, 1}, {2, 3, 1}}},
        {{-1, -1}, 2, {}},
        {{1, 1, 1}, 2, {{1, 0, 2}}}, // the count bounds the walk
        {{1, 1}, 5, {{1, 3, 2}}},    // a run ends at the count, whatever the list holds
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZGUICardConnectivityComponent::ZfindSlotRuns(pointsOfSlots(c.slots), c.count), c.runs);

    // A null point neither extends nor ends a run: two points, ending at index 3.
    auto points = pointsOfSlots({1, 1, 1});
    points.set(1, nullptr);
    EXPECT_EQ(ZGUICardConnectivityComponent::ZfindSlotRuns(points, 3), std::vector<SlotRun>({{1, 1, 2}}));

    // Slot 1 over points 4 to 11 and slot 3 over 12 to 15, width 200, margin 35.
    EXPECT_EQ(ZGUICardConnectivityComponent::ZslotLabelBounds({1, 4, 8}, true, 200, 35),
              juce::Rectangle<int>(71, 75, 28, 79));
    EXPECT_EQ(ZGUICardConnectivityComponent::ZslotLabelBounds({3, 12, 4}, true, 200, 35),
              juce::Rectangle<int>(71, 155, 28, 39));
    EXPECT_EQ(ZGUICardConnectivityComponent::ZslotLabelBounds({3, 12, 4}, false, 200, 35),
              juce::Rectangle<int>(101, 155, 28, 39));
}

TEST(CardSlotTags, TagsFollowTheCardsAndARefusedChangeIsExplained)
{
    ProcessorBlock f;
    ASSERT_NE(f.card, nullptr);
    EXPECT_TRUE(f.card->inputSlotLabels.isEmpty()) << "no card, no tag";
    const juce::String in8 = f.choice(0, "ANALOG_IN_8"), out8 = f.choice(2, "ANALOG_OUT_8");
    ASSERT_TRUE(in8.isNotEmpty() && out8.isNotEmpty());

    ASSERT_TRUE(f.setCard(0, in8));
    ASSERT_TRUE(f.setCard(2, out8));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.card->inputSlotLabels.size() == 1 && f.card->outputSlotLabels.size() == 1; }))
        << f.tags().joinIntoString("|");
    auto* first = f.card->inputSlotLabels[0];
    EXPECT_EQ(first->getText(), "S1");
    EXPECT_EQ(first->getTooltip(), "Option Card Slot 1: ANALOG_IN_8");
    EXPECT_EQ(f.card->outputSlotLabels[0]->getText(), "S3");
    EXPECT_EQ(f.card->outputSlotLabels[0]->getTooltip(), "Option Card Slot 3 - ANALOG_OUT_8");
    EXPECT_EQ(first->getParentComponent(), f.card);
    EXPECT_EQ(first->getX(), f.card->getWidth() / 2 - 29);
    EXPECT_EQ(first->getHeight(), 8 * 10 - 1);

    // The separators: translucent blue across the input half at the tag's top and foot.
    const auto image = ztest::ZTestWindow::Zsnapshot(*f.card);
    auto bluish = [&image](int y)
    {
        int n = 0;
        for (int x = 20; x < image.getWidth() / 2 - 30; ++x)
        {
            const auto p = image.getPixelAt(x, y);
            n += p.getBlue() > p.getRed() + 20 ? 1 : 0;
        }
        return n;
    };
    const int top = first->getY(), foot = first->getBottom();
    EXPECT_GT(bluish(top), (image.getWidth() / 2 - 50) / 2);
    EXPECT_GT(bluish(foot), (image.getWidth() / 2 - 50) / 2);
    EXPECT_LT(bluish(top + 3), 5);

    // A third 8-input card would pass the analog input cap: the box explains it and the card
    // stays out.
    ASSERT_TRUE(f.setCard(1, in8));
    ASSERT_TRUE(f.setCard(3, in8));
    juce::String explanation;
    ASSERT_FALSE(f.device->ZvalidateCardSlotChange(4, in8, explanation));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, explanation);
        EXPECT_FALSE(f.setCard(4, in8));
    }
    EXPECT_EQ(f.device->slotCards[4], nullptr);

    // Moving hides the tags; the end shows them again.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.card->inputSlotLabels.size() == 3; })) << f.tags().joinIntoString("|");
    f.card->ZstartMoveResize();
    for (auto* label : f.card->inputSlotLabels)
        EXPECT_FALSE(label->isVisible());
    f.card->ZendMoveResize();
    for (auto* label : f.card->inputSlotLabels)
        EXPECT_TRUE(label->isVisible());

    // Resized to 260 the tags stand in the middle: inputs at 101, outputs at 131.
    f.card->setSize(260, f.card->getHeight());
    for (auto* label : f.card->inputSlotLabels)
        EXPECT_EQ(label->getBounds().withY(0).withHeight(1), juce::Rectangle<int>(101, 0, 28, 1));
    for (auto* label : f.card->outputSlotLabels)
        EXPECT_EQ(label->getX(), 131);

    // Taking a card out takes its tag.
    const juce::String none = f.choice(2, {});
    if (none.isNotEmpty())
    {
        ASSERT_TRUE(f.setCard(2, none));
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return f.card->outputSlotLabels.isEmpty(); }))
            << f.tags().joinIntoString("|");
    }
}
