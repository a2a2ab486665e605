// The families' view descriptors: every device tile and canvas twin of the object ID table is
// made by the family view that names it, and a family's set-up dialog comes from the maker the
// application gave it.
#include "gui/views/ZDeviceFamilyView.h"

#include "objects/ZObjectFactory.h"
#include "objects/ZObjectIDTable.h"
#include "proxy/va232/ZVA232PhysicalDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace
{
juce::Component* c_shown = nullptr;
ZPhysicalDevice* c_asked = nullptr;

const ZObjectClassEntry* zregistered(const char* className)
{
    for (const auto& entry : ZObjectFactory::ZgetRegistrations())
        if (std::strcmp(entry.className, className) == 0)
            return &entry;
    return nullptr;
}
} // namespace

TEST(ZDeviceFamilyView, EveryTileAndTwinIsRegisteredByTheViewThatNamesIt)
{
    std::set<std::string> named;
    for (const auto* family : ZDeviceFamilyView::Zall())
    {
        std::vector<ZObjectClassCreator> classes;
        family->ZappendTiles(classes);
        family->ZappendCanvasTwins(classes);
        EXPECT_FALSE(classes.empty()) << family->Zname();
        for (const auto& creator : classes)
        {
            EXPECT_TRUE(named.insert(creator.className).second) << creator.className << " named twice";
            const auto* entry = zregistered(creator.className);
            ASSERT_NE(entry, nullptr) << creator.className;
            EXPECT_EQ(entry->create, creator.create) << creator.className;
        }
    }
    // Each device tile (41xxxx) and device twin (400xxx) row is made by the factory; the ones a
    // family names came from its view.
    for (const auto& row : C_objectClassTable)
    {
        const std::string name = row.className;
        const bool tileOrTwin = std::strncmp(row.ids, "400", 3) == 0 || std::strncmp(row.ids, "410", 3) == 0;
        if (!tileOrTwin || name.find("DeviceGUIComponent") == std::string::npos)
            continue;
        EXPECT_NE(zregistered(row.className), nullptr) << name;
    }
    for (const char* family : {"ZNVVarnelloDeviceGUIComponent", "ZNVTolmarDSPDeviceGUIComponent",
                               "ZNVVA232DeviceGUIComponent", "ZNVDanteDeviceGUIComponent",
                               "ZNVRaruzoviruDSPDeviceGUIComponent", "ZTolmarControlDeviceGUIComponent"})
        EXPECT_EQ(named.count(family), 1u) << family;
}

TEST(ZDeviceFamilyView, TheSetUpDialogComesFromTheMakerTheApplicationGave)
{
    auto& view = ZDeviceFamilyViews::Zva232();
    ZVA232PhysicalDevice device(nullptr);
    view.ZsetSetupDialog(nullptr);
    EXPECT_FALSE(view.ZhasSetupDialog());
    EXPECT_EQ(view.ZsetupDialog(device), nullptr);

    juce::Component shown;
    c_shown = &shown;
    view.ZsetSetupDialog([](ZPhysicalDevice& asked) -> juce::Component* {
        c_asked = &asked;
        return c_shown;
    });
    EXPECT_TRUE(view.ZhasSetupDialog());
    EXPECT_EQ(view.ZsetupDialog(device), &shown);
    EXPECT_EQ(c_asked, &device);
    // Another family's view is untouched.
    EXPECT_FALSE(ZDeviceFamilyViews::Zdante().ZhasSetupDialog());
    view.ZsetSetupDialog(nullptr);
}
