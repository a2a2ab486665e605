// A Dante device in the real window, by mouse and keys only: a new design project, a Dante
// interface dropped from the component library onto the system view, File > Save Project As,
// the file opened again and saved unchanged; a Dante device on the loopback Dante network made
// into a project and loaded.
#include "ZJourneySupport.h"
#include "gui/dante/ZDanteNetwork.h"

#include "model/dante/ZDanteDevice.h"
#include "model/project/ZProjectContainer.h"

using namespace zjourney;

TEST_F(Journey, DanteDevicePlacedSavedAndReopened)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(dropLibraryLeaf("Dante interface", {300, 160}));
    auto dantes = childrenOf<ZDanteDevice>(*project);
    ASSERT_EQ(dantes.size(), 1);
    EXPECT_EQ(dantes[0]->objectID, 700057u);
    EXPECT_EQ(dantes[0]->x, 300);
    const juce::String name = dantes[0]->name;

    const juce::File saved = home.getChildFile("dante.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    const juce::String text = saved.loadFileAsString();
    EXPECT_TRUE(text.contains("\n<DANTE_DEVICE DEF_ID=\"700057\"")) << text;

    ASSERT_TRUE(openProjectFromFileMenu(saved));
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    dantes = childrenOf<ZDanteDevice>(*project);
    ASSERT_EQ(dantes.size(), 1);
    EXPECT_EQ(dantes[0]->name, name);
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(saved.loadFileAsString(), text) << "the file changed after reopening";
}

// A project made from a Dante device on the network and loaded: each transmit channel of its
// network-audio outputs is muted before the push and unmuted once the load is done.
TEST_F(Journey, ALoadMutesTheDanteTransmitChannelsBeforeThePushAndUnmutesThemAfter)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    ztest::DanteStandIn standIn("127.0.0.4");
    ASSERT_TRUE(standIn.start());
    // A name no other test's Dante device had (a Dante name stays with the first identity seen).
    const std::string name = "Booth";
    const juce::uint64 danteID = ztest::DanteNetwork::script(standIn, name, 2, 2);
    ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
    ZNVDeviceGUIComponent* tile = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            tile = nullptr;
            if (auto* display = networkDisplay())
                for (auto* t : display->ZgetTiles())
                    if (ZNetworkViewDisplay::ZgetTileDeviceID(t) == danteID)
                        tile = t;
            auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(danteID);
            return tile != nullptr && tile->isShowing() && device != nullptr && device->ZisDeviceOnline() &&
                   device->ZgetNetworkAudio()->ZgetDanteNumOfOutput() == 2;
        },
        10000));
    selectTiles({tile});
    ASSERT_TRUE(createProjectFromSelectedDevices());
    const auto dantes = childrenOf<ZDanteDevice>(*console().ZgetProjectContainer());
    ASSERT_EQ(dantes.size(), 1);
    ASSERT_EQ(dantes[0]->mappedPhysicalDeviceID, (juce::int64) danteID);

    ASSERT_TRUE(loadDesignToDevices(home.getChildFile("Booth.pjxml")));
    // The unmutes follow the push at the end of the load; they are sent one way.
    const auto mutes = [&]
    {
        juce::StringArray seen;
        for (const auto& request : standIn.routing.requests())
            if (request.operation == "txmute" && request.name == name)
                seen.add(juce::String(request.a) + "=" + juce::String(request.b));
        return seen;
    };
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return mutes().size() >= 4; }, 5000)) << mutes().joinIntoString(" ");
    EXPECT_EQ(mutes().joinIntoString(" "), "0=1 1=1 0=0 1=0");
    const auto device = standIn.routing.scripted(name);
    ASSERT_EQ(device.tx.size(), 2u);
    EXPECT_FALSE(device.tx[0].muted || device.tx[1].muted) << "a transmit channel stays muted";
}
