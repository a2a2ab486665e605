// A sizable component that is also a container says so itself: its container's extent and
// children are written and read through that answer.
#include "ZLibrariesTestSupport.h"
#include "ZProjectTestSupport.h"

#include "objects/ZConnectivityComponent.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZSizableComponent.h"

namespace
{
struct ZContainerSideTest : zproj::LogCapture, ::testing::Test
{
    // Runs once before the first test of the suite, because both tests create an object for each
    // registered class and work on the loaded definitions.
    static void SetUpTestSuite() { ASSERT_TRUE(ztest::ZloadDefinitionLibrariesOnce()); }
};
} // namespace

TEST_F(ZContainerSideTest, EveryRegisteredSizableClassNamesTheContainerItIs)
{
    int sizable = 0, containers = 0, devices = 0;
    for (const auto& entry : ZObjectFactory::ZgetRegistrations())
    {
        // One object per registration, from its first ID. If none is created, the cast below gives
        // null and the entry is skipped.
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(entry.firstID, nullptr, nullptr));
        auto* component = dynamic_cast<ZSizableComponent*>(object.get());
        if (component == nullptr)
            continue;
        ++sizable;
        // Checks both directions: a container must return itself as one, and a class that is none
        // must return null.
        EXPECT_EQ(component->ZgetContainerSide(), dynamic_cast<ZBaseContainer*>(component)) << entry.className;
        if (component->ZgetContainerSide() != nullptr)
            ++containers;
        if (component->ZgetContainerSide() != nullptr && juce::String(entry.className).endsWith("Device"))
            ++devices;
    }
    // Guards against a loop that found nothing, and proves that the registry holds sizable classes
    // that are no containers and containers not named as devices.
    EXPECT_GT(sizable, containers);
    EXPECT_GT(containers, devices);
    EXPECT_GT(devices, 0);
}

// The class kinds the wire and file paths ask instead of casting answer as the cast does, for every
// registered class (points, wires, components, devices, containers).
TEST_F(ZContainerSideTest, EveryRegisteredClassAnswersItsClassKindsAsTheCastDoes)
{
    int points = 0, wires = 0, connectivity = 0, components = 0;
    for (const auto& entry : ZObjectFactory::ZgetRegistrations())
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(entry.firstID, nullptr, nullptr));
        if (object == nullptr)
            continue;
        ZBaseObject* base = object.get();
        EXPECT_EQ(ZobjectAs<ZIO>(base), dynamic_cast<ZIO*>(base)) << entry.className;
        EXPECT_EQ(ZobjectAs<ZLink>(base), dynamic_cast<ZLink*>(base)) << entry.className;
        EXPECT_EQ(ZobjectAs<ZConnectivityComponent>(base), dynamic_cast<ZConnectivityComponent*>(base))
            << entry.className;
        EXPECT_EQ(ZobjectAs<ZComponent>(base), dynamic_cast<ZComponent*>(base)) << entry.className;
        points += ZobjectAs<ZIO>(base) != nullptr;
        wires += ZobjectAs<ZLink>(base) != nullptr;
        connectivity += ZobjectAs<ZConnectivityComponent>(base) != nullptr;
        components += ZobjectAs<ZComponent>(base) != nullptr;
    }
    EXPECT_GT(points, 0);
    EXPECT_GT(wires, 0);
    EXPECT_GT(connectivity, 0);
    // Strictly greater, so at least one registered component is no point, wire or connectivity
    // component.
    EXPECT_GT(components, points + wires + connectivity);
    // The cast gives the null its type; the query must cope with null before it asks the object
    // for its kind.
    EXPECT_EQ(ZobjectAs<ZIO>(static_cast<ZBaseObject*>(nullptr)), nullptr);
}
