// The Varnello touch panel push at size: 2,000 controls on four pages whose backgrounds hold
// 4 MiB of pictures. The push writes the device's design file, reads it back into the panel
// configuration, hashes it and hands the images over; its time against a same-run floor of the
// same bytes written the way the product writes them (the safe writer), read back and
// MD5-hashed once (goal: at most 2). Both write into a memory-backed folder where there is one.
#include "ZProxyTestDoubles.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZImageFile.h"
#include "model/ZModelRegistration.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/varnello/ZVarnelloTouchDevice.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectsRegistration.h"

#include "ZBenchGoal.h"

#include <memory>
#include <vector>

namespace
{
constexpr int c_controls = 2000;
constexpr int c_pages = 4;
constexpr size_t c_pictureBytes = (size_t) 1 << 20; // per page: 4 MiB in all
constexpr juce::uint64 c_panelID = 0x5020000000200000ull;
constexpr ZorvanObjectID c_dialID = 112000;

// Builds a project holding one mapped touch device. Any failed step in the constructor leaves
// device null, which callers must check before using it.
struct PanelSite
{
    PanelSite()
    {
        // Object types are registered first, since everything below is created by its numeric ID.
        ZregisterObjectsLayer();
        ZregisterModelObjects();
        // The libraries are loaded only when this definition is absent, so a later site in the
        // same process does not load them again.
        if (ZDefinitionLibraryManager::ZfindDefinition(700104u) == nullptr)
            ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
        if (project == nullptr)
            return;
        std::unique_ptr<ZVarnelloTouchDevice> made(
            dynamic_cast<ZVarnelloTouchDevice*>(ZBaseObject::ZcreateObject(700104, project.get(), nullptr)));
        if (made == nullptr || !made->ZcreateDefaultChild())
            return;
        made->ZsetName("Bench Touch");
        // The default child counts towards the four pages; the loop adds only the rest. A page
        // that is refused ends the constructor, as the count would otherwise never grow.
        while (made->children.size() < c_pages)
        {
            std::unique_ptr<ZBaseObject> page(
                ZBaseObject::ZcreateObject(ZVarnelloTouchDevice::C_pageObjectID, made.get(), nullptr));
            if (page == nullptr || !made->ZaddChild(std::move(page)))
                return;
        }
        // A fixed seed gives the same picture bytes in each run, so timings stay comparable.
        juce::Random random(7);
        for (int p = 0; p < c_pages; ++p)
        {
            auto* page = dynamic_cast<ZControlPanelContainer*>(made->children[p]);
            page->imgName = "bg" + juce::String(p) + ".png";
            page->imgData.setSize(c_pictureBytes);
            random.fillBitsRandomly(page->imgData.getData(), page->imgData.getSize());
            // Controls are dealt out in turn: page 1 gets 1, 5, 9 and so on, 500 for each page.
            for (int c = p; c < c_controls; c += c_pages)
            {
                std::unique_ptr<ZBaseObject> dial(ZBaseObject::ZcreateObject(c_dialID, page, nullptr));
                // This pointer only borrows the object that dial owns, so the position is set
                // before ownership moves to the page.
                auto* sized = dynamic_cast<ZSizableComponent*>(dial.get());
                if (sized == nullptr)
                    return;
                // The remainders keep positions within 0 to 759 and 0 to 399: control 200 lands at
                // x = 640, y = 200.
                sized->x = (c * 7) % 760;
                sized->y = (c * 13) % 400;
                if (!page->ZaddChild(std::move(dial)))
                    return;
            }
        }
        // The plain pointer is taken before the move, after which made is empty and the project
        // owns the device.
        auto* added = made.get();
        if (!project->ZaddChild(std::move(made)))
            return;
        device = added;
        if (!device->ZmapPhysicalDevice((juce::int64) c_panelID))
            device = nullptr;
    }

    // True only if the compile succeeds and also reports the device as mapped. It uses device
    // without a check, so a null one must be ruled out first.
    bool compile()
    {
        ZDeviceIDMap devices, dspDevices;
        ZDeviceGenericParameterMap parameters;
        ZDeviceDSPTypeMap types;
        bool mapped = false, online = false;
        juce::String physicalName, message;
        auto modified = ZORVAN_NETLIST_NOT_JUDGED;
        auto status = ZORVAN_RESULT_SUCCESS;
        return device->ZcompileDevice(devices, dspDevices, parameters, types, mapped, physicalName, online, modified,
                                      message, status) &&
               mapped;
    }

    // Members are destroyed in reverse order, so declaring the panel before the project keeps it
    // alive until the project and its mapped device are gone.
    ztest::RegisteredVarnelloTouch panel{c_panelID, "VT-Bench", "VT-700104"};
    std::unique_ptr<ZProjectContainer> project;
    ZVarnelloTouchDevice* device = nullptr;
};

void BM_VarnelloTouchPanelPush(benchmark::State& state)
{
    // The data folder is a process-wide setting; it is saved here and restored at the end.
    const juce::String savedFolder = ZSystemSetting::C_Singleton.dataFolder;
    const juce::File shm("/dev/shm");
    // On Linux /dev/shm is held in memory, which keeps disk speed out of both timings; elsewhere
    // the temporary folder serves. A name not yet in use avoids touching existing files.
    const juce::File folder = (shm.isDirectory() ? shm : juce::File::getSpecialLocation(juce::File::tempDirectory))
                                  .getNonexistentChildFile("zbench-panel", "", false);
    folder.createDirectory();
    // Redirected before the site is built, so that the push writes into the bench folder.
    ZSystemSetting::C_Singleton.dataFolder = folder.getFullPathName();
    {
        // The block destroys the site while its folder still exists and is still the data folder.
        PanelSite site;
        // The null check has to come first, because compile uses the device.
        if (site.device == nullptr || !site.compile())
            state.SkipWithError("no compiled panel device");
        std::vector<double> measured, floor;
        juce::int64 bytes = 0;
        for (auto _ : state)
        {
            if (site.device == nullptr)
                break;
            for (int run = 0; run < 5; ++run)
            {
                juce::Array<ZPhysicalDevice*> pushed;
                juce::String message;
                const double start = ZwallSeconds();
                const bool ok = site.device->ZpushProjectToPhysicalDevice(pushed, false, true, message);
                measured.push_back(ZwallSeconds() - start);
                // Success alone is not enough: the panel must also have recorded a command, since
                // the floor takes its bytes from it.
                if (!ok || site.panel.proxy.commands.empty())
                {
                    state.SkipWithError(("push failed: " + message).toRawUTF8());
                    // This leaves only the inner loop of five runs.
                    break;
                }
                // The configuration is read through the recorded command, so the commands may be
                // cleared only after the floor is done with it.
                auto* config = site.panel.proxy.commands.back().image<ZVarnelloPanelConfig>(0);
                const size_t size = config->ZgetPanelConfigSize();
                bytes = (juce::int64) size;

                // Floor: the same bytes through the safe writer, read back, hashed once.
                const juce::File file = folder.getChildFile("floor.xml");
                // The floor's time takes in writing, reading back, hashing and deleting the file.
                const double t = ZwallSeconds();
                if (!ZSafeFile::ZwriteUnsynced(file, [&](juce::OutputStream& out)
                                               { return out.write(config->ZgetPanelConfigBuffer(), size); })
                         .ok())
                    state.SkipWithError("floor write failed");
                juce::MemoryBlock again;
                file.loadFileAsData(again);
                benchmark::DoNotOptimize(ZImageFile::ZgenerateDigest(again.getData(), again.getSize()));
                file.deleteFile();
                floor.push_back(ZwallSeconds() - t);
                // Emptying the list makes the next run's check see only its own commands, and
                // keeps the images of earlier pushes from piling up.
                site.panel.proxy.commands.clear();
            }
        }
        state.counters["push_ms"] = 1000.0 * Zmedian(measured);
        state.counters["floor_ms"] = 1000.0 * Zmedian(floor);
        state.counters["design_MB"] = (double) bytes / 1e6;
        ZgoalAtMost(state, "push_vs_floor", ZmedianRatio(measured, floor), 2.0);
        // The device is unmapped while both it and the panel still exist.
        if (site.device != nullptr)
            site.device->ZunMapPhysicalDevice();
    }
    ZSystemSetting::C_Singleton.dataFolder = savedFolder;
    folder.deleteRecursively();
}
// Three iterations of five runs give the medians 15 samples.
BENCHMARK(BM_VarnelloTouchPanelPush)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
