// Device points of the system view: their elements with the Dante index and their cables, and
// the connected-peer queries of the network points.
#include "ZDeviceTestSupport.h"

#include "core/ZInputText.h"

namespace
{
using zdev::addPoint;
using zdev::RegisteredDante;

// LogCapture is the first base, so it is constructed before the gtest part and destroyed after it;
// the log is captured for the whole test without a local object.
struct ZSystemIOTest : zproj::LogCapture, ::testing::Test
{
};

TEST_F(ZSystemIOTest, PointsWriteTheirKindsElementWithDanteIndexAndCables)
{
    auto project = zproj::newProject();
    auto* from = zproj::addChild<ZTolmarControlDevice>(*project, zproj::controlID, "From");
    auto* to = zproj::addChild<ZTolmarControlDevice>(*project, zproj::controlID, "To");
    // A takes index 0 and B index 1, which is why B is expected with both NU and DANTE_IDX at 1.
    addPoint(*from, 280002, true, "A");
    auto* second = addPoint(*from, 280002, true, "B");
    auto* audio = addPoint(*to, 280004, false, {}, "Analog 2");
    addPoint(*to, 280002, false, "In");
    // The arguments are source device and point index, then target device and point index. The
    // target is 1 because the analog input was added first and holds index 0.
    ASSERT_NE(second->ZcreateNewOutputLink(from->componentID, 1, to->componentID, 1), nullptr);
    // Moves the analog input off index 0, so its element shows NU at 1.
    audio->ZsetPointIndex(1);

    const juce::String fromText = zproj::write(*from);
    // Matching a whole run of text fixes the attribute order and the line break before the cable
    // as well as the values.
    EXPECT_TRUE(fromText.contains("\n<NA_OUT DEF_ID=\"280002\" LBL=\"B\" PT=\"2\" IO=\"1\" NU=\"1\" DANTE_IDX=\"1\">"
                                  "\n<NA_LNK DEF_ID=\"290002\""));
    EXPECT_TRUE(fromText.contains("\n</NA_LNK>\n</NA_OUT>"));
    const juce::String toText = zproj::write(*to);
    // An empty label leaves LBL out, an input carries no IO attribute, and a point of this kind
    // writes no Dante index.
    EXPECT_TRUE(toText.contains("\n<SA_IN DEF_ID=\"280004\" BLBL=\"Analog 2\" PT=\"4\" NU=\"1\"></SA_IN>"));

    // Read back, a point takes its Dante index and its cables (the device renumbers the index).
    auto element = ZInputText::ZparseXMLText(fromText);
    ASSERT_NE(element, nullptr);
    juce::XmlElement* pointElement = nullptr;
    // Without a break the loop ends on the last match, which is B, the point with the cable.
    for (auto* child : element->getChildWithTagNameIterator("NA_OUT"))
        pointElement = child;
    ASSERT_NE(pointElement, nullptr);
    // 5 differs from the 1 that was written, so finding it later proves it was read from the
    // element.
    pointElement->setAttribute("DANTE_IDX", 5);
    // Created on its own and not added to the device's points, so the loaded index is not
    // renumbered before it is checked.
    std::unique_ptr<ZBaseObject> copy(ZBaseObject::ZcreateObject(280002, from, nullptr, Z_OBJECT_KIND_POINT));
    auto* point = dynamic_cast<ZSystemNetworkAudioIO*>(copy.get());
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(point->ZloadXML(pointElement));
    EXPECT_EQ(point->danteIndex, 5);
    EXPECT_EQ(point->label, "B");
    ASSERT_EQ(point->outputLinks.size(), 1);
    EXPECT_EQ(point->outputLinks[0]->objectID, 290002);
}

TEST_F(ZSystemIOTest, NetworkInputsFindTheDeviceAndChannelThatFeedThem)
{
    auto project = zproj::newProject();
    RegisteredDante rack(9001, "rack-9");
    auto* from = zproj::addChild<ZTolmarControlDevice>(*project, zproj::controlID, "From");
    auto* to = zproj::addChild<ZTolmarControlDevice>(*project, zproj::controlID, "To");
    ASSERT_TRUE(from->ZmapPhysicalDevice(9001));
    // Two outputs without cables come before the linked one, so a query that ignored position
    // would not arrive at channel 2.
    addPoint(*from, 280003, true);
    addPoint(*from, 280003, true);
    auto* logicOut = addPoint(*from, 280003, true);
    auto* danteOut = addPoint(*from, 280002, true, {}, "Dante 3");
    auto* controlOut = addPoint(*from, 280007, true);
    auto* logicIn = dynamic_cast<ZSystemNetworkLogicIO*>(addPoint(*to, 280003, false));
    auto* danteIn = dynamic_cast<ZSystemNetworkAudioIO*>(addPoint(*to, 280002, false));
    auto* controlIn = dynamic_cast<ZSystemNetworkControlIO*>(addPoint(*to, 280007, false));
    ASSERT_TRUE(logicIn != nullptr && danteIn != nullptr && controlIn != nullptr);

    // Start values that no unconnected query should return: the zeros and empty strings below must
    // have been written by the calls.
    unsigned long long id = 99;
    int channel = 99;
    juce::String device = "x", source = "x";
    logicIn->ZgetConnectedNetworkGPIOInfo(id, channel);
    danteIn->ZgetConnectedDanteSourceInfo(device, source);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(channel, 0);
    EXPECT_TRUE(device.isEmpty() && source.isEmpty());

    // Point indexes run across the kinds: logic outputs hold 0 to 2, Dante 3 and control 4.
    // Channels are counted within one kind, so logic point 2 is channel 2 while control point 4 is
    // channel 0.
    ASSERT_NE(logicOut->ZcreateNewOutputLink(from->componentID, 2, to->componentID, 0), nullptr);
    ASSERT_NE(danteOut->ZcreateNewOutputLink(from->componentID, 3, to->componentID, 1), nullptr);
    ASSERT_NE(controlOut->ZcreateNewOutputLink(from->componentID, 4, to->componentID, 2), nullptr);
    logicIn->ZgetConnectedNetworkGPIOInfo(id, channel);
    EXPECT_EQ(id, 9001u);
    EXPECT_EQ(channel, 2); // the third network logic output
    danteIn->ZgetConnectedDanteSourceInfo(device, source);
    EXPECT_EQ(device, "rack-9");
    EXPECT_EQ(source, "Dante 3");
    controlIn->ZgetConnectedNetworkGPIOInfo(id, channel);
    EXPECT_EQ(id, 9001u);
    EXPECT_EQ(channel, 0);

    // An unmapped source device gives no device but still its channel.
    from->ZunMapPhysicalDevice();
    danteIn->ZgetConnectedDanteSourceInfo(device, source);
    EXPECT_TRUE(device.isEmpty());
    EXPECT_EQ(source, "Dante 3");
    logicIn->ZgetConnectedNetworkGPIOInfo(id, channel);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(channel, 2);

    // Queries on outputs answer nothing, even with cables.
    auto* asInput = dynamic_cast<ZSystemNetworkAudioIO*>(danteOut);
    // The strings still hold the last answer, so empty results show that an output clears them
    // instead of leaving them untouched.
    asInput->ZgetConnectedDanteSourceInfo(device, source);
    EXPECT_TRUE(device.isEmpty() && source.isEmpty());
}
} // namespace
