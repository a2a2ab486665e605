// A Dante device in the real window, by mouse and keys only: a new design project, a Dante
// interface dropped from the component library onto the system view, File > Save Project As,
// the file opened again and saved unchanged.
#include "ZJourneySupport.h"

#include "model/devices/ZDanteDevice.h"
#include "model/project/ZProjectContainer.h"

using namespace zjourney;

TEST_F(Journey, DanteDevicePlacedSavedAndReopened)
{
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
