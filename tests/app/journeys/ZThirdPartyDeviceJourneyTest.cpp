// Devices of other makers in the real window, by mouse and keys only: a prepared project holding a
// third-party device opened at start (the library offers no third-party device),
// a user-defined generic device and an Ethernet switch dropped from the component library onto the
// system view, File > Save Project As, the file opened again and saved unchanged.
#include "ZJourneySupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "model/devices/Z3rdPartyDevice.h"
#include "model/generic/ZGenericDevice.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectFactory.h"

using namespace zjourney;

namespace
{
// A prepared Tolmar series project that holds one third-party device.
juce::File writeProjectWithThirdPartyDevice(const juce::File& folder)
{
    return writeProjectWithDevice(folder, "projector.pjxml", 1, Z3rdPartyDevice::C_objectID, "Projector", 100,
                                           false);
}
} // namespace

TEST_F(Journey, ThirdPartyAndGenericDevicesPlacedSavedAndReopened)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    const juce::File prepared = writeProjectWithThirdPartyDevice(home);
    ASSERT_TRUE(prepared.existsAsFile());
    ASSERT_NO_FATAL_FAILURE(startWithProjectFile(prepared));
    auto* project = console().ZgetProjectContainer();
    auto* editor = projectEditor();
    ASSERT_TRUE(project != nullptr && editor != nullptr);
    auto thirdParties = childrenOf<Z3rdPartyDevice>(*project);
    ASSERT_EQ(thirdParties.size(), 1);
    EXPECT_EQ(thirdParties[0]->name, "Projector");
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return connectivityBlockOf(*editor, thirdParties[0]) != nullptr; }));

    ASSERT_TRUE(dropLibraryLeaf("User Defined Device", {420, 120}));
    ASSERT_TRUE(dropLibraryLeaf("Ethernet switch", {420, 420}));
    auto generics = childrenOf<ZGenericDevice>(*project);
    ASSERT_EQ(generics.size(), 2);
    EXPECT_EQ(generics[0]->objectID, 701004u);
    EXPECT_EQ(generics[1]->objectID, 701007u);
    EXPECT_EQ(generics[0]->x, 420);
    EXPECT_EQ(generics[1]->y, 420);
    for (auto* generic : generics)
        EXPECT_NE(connectivityBlockOf(*editor, generic), nullptr);
    const juce::String firstName = generics[0]->name, secondName = generics[1]->name;

    const juce::File saved = home.getChildFile("other makers.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    const juce::String text = saved.loadFileAsString();
    EXPECT_TRUE(text.contains("\n<THIRD_PARTY_DEVICE DEF_ID=\"701005\"")) << text;
    EXPECT_TRUE(text.contains("\n<GENERIC_DEVICE DEF_ID=\"701004\"")) << text;
    EXPECT_TRUE(text.contains("\n<GENERIC_DEVICE DEF_ID=\"701007\"")) << text;

    ASSERT_TRUE(openProjectFromFileMenu(saved));
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    generics = childrenOf<ZGenericDevice>(*project);
    thirdParties = childrenOf<Z3rdPartyDevice>(*project);
    ASSERT_EQ(generics.size(), 2);
    ASSERT_EQ(thirdParties.size(), 1);
    EXPECT_EQ(generics[0]->name, firstName);
    EXPECT_EQ(generics[1]->name, secondName);
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(saved.loadFileAsString(), text) << "the file changed after reopening";
}
