// The colours of the system view's pins: a drop highlight over the selection over the connected
// state, per point kind; interface pins keep their rounded rectangle; a pin without its point
// shows white, red while selected.
#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZIO.h"

#include <gtest/gtest.h>

namespace
{
// A pin that lets the test set the states a person's actions set.
template <class Pin>
struct TestPin : Pin
{
    using Pin::Pin;
    void set(bool selected, bool highlight)
    {
        this->selectState = selected;
        this->dropHighlight = highlight;
    }
};

template <class Pin>
juce::Colour colourOf(ZIO* point, bool connected, bool selected, bool highlight)
{
    if (point != nullptr)
        point->connected = connected;
    TestPin<Pin> pin(point);
    pin.set(selected, highlight);
    juce::Path shape;
    juce::Colour colour;
    EXPECT_TRUE(pin.ZgetPinShape(shape, colour));
    EXPECT_FALSE(shape.isEmpty());
    return colour;
}
} // namespace

TEST(SystemPins, ColourFollowsHighlightThenSelectionThenConnection)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(280004, nullptr, nullptr)); // an audio point
    auto* point = dynamic_cast<ZIO*>(object.get());
    ASSERT_NE(point, nullptr);
    point->ioBehavior = 1;
    struct Case
    {
        bool connected, selected, highlight;
        juce::uint32 audio, network, ethernet;
    };
    const Case cases[] = {
        {false, false, false, 0x662020A0, 0x66202020, 0x66FFC0CB},
        {true, false, false, 0xFF2020A0, 0xFF202020, 0xFFFFC0CB},
        {true, true, false, 0xFFC6802F, 0xFFC6802F, 0xFFC6802F},
        {true, true, true, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String((int) c.connected) + juce::String((int) c.selected) + juce::String((int) c.highlight));
        EXPECT_EQ(colourOf<ZGUISystemAudioIO>(point, c.connected, c.selected, c.highlight).getARGB(), c.audio);
        EXPECT_EQ(colourOf<ZGUISystemNetworkAudioIO>(point, c.connected, c.selected, c.highlight).getARGB(),
                  c.network);
        EXPECT_EQ(colourOf<ZGUISystemEthernetIO>(point, c.connected, c.selected, c.highlight).getARGB(),
                  c.ethernet);
    }
    // Without its point a pin is white, red while selected.
    EXPECT_EQ(colourOf<ZGUISystemAudioIO>(nullptr, false, false, false).getARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(colourOf<ZGUISystemAudioIO>(nullptr, false, true, false).getARGB(), 0xFFFF0000u);
}
