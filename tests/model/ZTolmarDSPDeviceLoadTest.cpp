// A design the project compiles for a Tolmar processor, pushed through the processor's real
// proxy into a loopback peer, verified, and read back by a fresh proxy.
#include "ZTolmarDSPTestSupport.h"
#include "ZTolmarProxyFixture.h"

#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"

using namespace ztest;

namespace
{
class ZTolmarDSPDeviceLoadTest : public TolmarProxyFixture
{
protected:
    // Gives only the success flag, so callers add the captured log to explain a failure.
    bool compile(ZTolmarDSPDevice& device) { return zdev::compileDevice(device, project.get()).result; }

    void TearDown() override
    {
        // The project goes before the processor it maps.
        project.reset();
        TolmarProxyFixture::TearDown();
    }

    std::unique_ptr<ZProjectContainer> project;
};
} // namespace

TEST_F(ZTolmarDSPDeviceLoadTest, ACompiledDesignIsPushedVerifiedAndReadBackIdentical)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    // The processor has to be known to the manager under its key before the device is mapped by
    // that key.
    ASSERT_NE(ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer->macKey()), nullptr);

    project = ztolmar::newProject();
    auto* device = ztolmar::placeDevice(*project, ztolmar::fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) peer->macKey()));
    ASSERT_TRUE(compile(*device)) << log->text();
    // Kept as copies, because the device and its images are gone by the time the fresh proxy is
    // compared.
    const juce::String netlistHash = device->compiledNetlist->ZgenerateHash();
    const juce::String schematicHash = device->compiledSchematic->ZgenerateHash();

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
    ASSERT_TRUE(device->ZpushProjectToPhysicalDevice(pushed, true, true, message)) << message;
    // The ready status, the peer's values and the cache files are looked at only once the push has
    // been worked off.
    settle();
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY) << log->text();
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceLocalStatusFlag & 0x40u, 0u);
    EXPECT_EQ(peer->value("/Dev/Netlist/Hash"), netlistHash);
    EXPECT_EQ(peer->value("/Dev/Schematic/Hash"), schematicHash);
    EXPECT_EQ(peer->value("/Dev/Name"), "Core");
    // Read into memory now, since the files themselves are deleted below.
    const auto netlistCache = fileBytes(cacheFile("_Netlist.dat"));
    const auto schematicCache = fileBytes(cacheFile("_Schematic.xml"));
    ASSERT_FALSE(netlistCache.empty());
    ASSERT_FALSE(schematicCache.empty());

    // A fresh proxy from an emptied data folder (the setting stays: the service's threads read it).
    project.reset();
    manager->zremoveDeviceProxy((juce::int64) peer->macKey());
    // The removal is given time to finish before the folder is emptied; the old proxy pointer is
    // not used from here on.
    settle();
    for (const auto& child : juce::File(ZSystemSetting::C_Singleton.dataFolder)
                                 .findChildFiles(juce::File::findFilesAndDirectories, false))
        ASSERT_TRUE(child.deleteRecursively());
    // With the cache files gone, the fresh proxy has to fetch the design from the peer, so equal
    // bytes below show that the push and the read-back lost nothing.
    auto* fresh = discover();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ZgetReadyStatus(), Z_DEVICE_READY) << log->text();
    EXPECT_EQ(fresh->ZgetTolmarDeviceID()->deviceNetlistHash, netlistHash);
    EXPECT_EQ(fresh->ZgetTolmarDeviceID()->deviceSchematicHash, schematicHash);
    EXPECT_EQ(fileBytes(cacheFile("_Netlist.dat")), netlistCache);
    EXPECT_EQ(fileBytes(cacheFile("_Schematic.xml")), schematicCache);
}
