// A sizable component that is also a container says so itself: its container's extent and
// children are written and read through that answer.
#include "ZProjectTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZSizableComponent.h"

namespace
{
struct ZContainerSideTest : zproj::LogCapture, ::testing::Test
{
    static void SetUpTestSuite() { ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries()); }
};
} // namespace

TEST_F(ZContainerSideTest, EveryRegisteredSizableClassNamesTheContainerItIs)
{
    int sizable = 0, containers = 0, devices = 0;
    for (const auto& entry : ZObjectFactory::ZgetRegistrations())
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(entry.firstID, nullptr, nullptr));
        auto* component = dynamic_cast<ZSizableComponent*>(object.get());
        if (component == nullptr)
            continue;
        ++sizable;
        EXPECT_EQ(component->ZgetContainerSide(), dynamic_cast<ZBaseContainer*>(component)) << entry.className;
        if (component->ZgetContainerSide() != nullptr)
            ++containers;
        if (component->ZgetContainerSide() != nullptr && juce::String(entry.className).endsWith("Device"))
            ++devices;
    }
    EXPECT_GT(sizable, containers);
    EXPECT_GT(containers, devices);
    EXPECT_GT(devices, 0);
}
