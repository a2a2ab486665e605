// Devices of other makers in the real window, by mouse and keys only: a user-defined generic
// device and a third-party device dropped from the component library onto the system view, the
// project saved with File > Save Project As, opened again with File > Open Project and saved
// unchanged.
#include "ZJourneySupport.h"

#include "model/devices/Z3rdPartyDevice.h"
#include "model/devices/ZGenericDevice.h"

using namespace zjourney;

TEST_F(Journey, ThirdPartyAndGenericDevicesPlacedSavedAndReopened)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);

    ASSERT_TRUE(dropLibraryLeaf("User Defined Device", {120, 120}));
    ASSERT_TRUE(dropLibraryLeaf("3rd Party Device", {520, 120}));
    auto generics = childrenOf<ZGenericDevice>(*project);
    auto thirdParties = childrenOf<Z3rdPartyDevice>(*project);
    ASSERT_EQ(generics.size(), 1);
    ASSERT_EQ(thirdParties.size(), 1);
    EXPECT_EQ(generics[0]->x, 120);
    EXPECT_EQ(thirdParties[0]->x, 520);
    EXPECT_NE(connectivityBlockOf(*editor, generics[0]), nullptr);
    EXPECT_NE(connectivityBlockOf(*editor, thirdParties[0]), nullptr);
    const juce::String genericName = generics[0]->name, thirdPartyName = thirdParties[0]->name;

    const juce::File saved = home.getChildFile("other makers.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    const juce::String text = saved.loadFileAsString();
    EXPECT_TRUE(text.contains("\n<GENERIC_DEVICE DEF_ID=\"701004\"")) << text;
    EXPECT_TRUE(text.contains("\n<THIRD_PARTY_DEVICE DEF_ID=\"701005\"")) << text;

    ASSERT_TRUE(openProjectFromFileMenu(saved));
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    generics = childrenOf<ZGenericDevice>(*project);
    thirdParties = childrenOf<Z3rdPartyDevice>(*project);
    ASSERT_EQ(generics.size(), 1);
    ASSERT_EQ(thirdParties.size(), 1);
    EXPECT_EQ(generics[0]->name, genericName);
    EXPECT_EQ(thirdParties[0]->name, thirdPartyName);
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(saved.loadFileAsString(), text) << "the file changed after reopening";
}
