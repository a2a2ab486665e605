// Wall-controller and Tolmar control device push at size: a device whose pages hold 2,000
// controls and 4 MiB of pictures (the wall controller: its logo and its page's background, 2 MiB
// each; the Tolmar control device: two pages with a 2 MiB background each), mapped to a
// registered panel whose proxy records the hand-over. The push (the design written through the
// safe writer, read back into the image and hashed, the image handed over) against a same-run
// floor: the same bytes written once through the same writer and MD5-hashed once from memory
// (goal: at most 2), medians of repeated pushes.
#include "ZBenchGoal.h"
#include "ZProxyTestDoubles.h"
#include "core/ZSafeFile.h"
#include "core/ZDeviceFiles.h"
#include "ids/ZImageFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "objects/ZObjectsRegistration.h"
#include "model/ZModelRegistration.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/devices/ZZwallDevice.h"
#include "model/project/ZProjectContainer.h"

#include <memory>
#include <vector>

namespace
{
// Builds a project with one device mapped to a recording panel, fills its pages with controls and
// pictures, then times pushes of the design against a plain write and hash of the same bytes.
// PanelSite does the common set-up and reports through its ok flag, the two benchmarks add their
// own load and clear the flag if that fails, and zmeasure runs only when it is still set. Each
// timed pass pushes first, because the floor needs the bytes which that push handed over.
constexpr int c_controls = 2000;
constexpr size_t c_pictureBytes = (size_t) 2 << 20;

juce::MemoryBlock zpicture(int seed)
{
    // Random bytes leave a compressor nothing to gain, and a fixed seed gives the same picture in
    // every run. Callers pass different seeds so that no two pictures of a device are equal.
    juce::MemoryBlock block(c_pictureBytes);
    juce::Random random(seed);
    random.fillBitsRandomly(block.getData(), block.getSize());
    return block;
}

// Adds controls of the object ID to the page, spread over the pages given.
bool zaddControls(const juce::Array<ZBaseObject*>& pages, ZorvanObjectID controlID, int count)
{
    // Deals the controls out in turn: with two pages, even indices go to the first and odd ones to
    // the second, 1,000 each of 2,000. The page list must not be empty, since its size is the
    // divisor. A failure returns at once and leaves the controls added so far in place.
    for (int i = 0; i < count; ++i)
    {
        auto* page = dynamic_cast<ZBaseContainer*>(pages[i % pages.size()]);
        std::unique_ptr<ZBaseObject> control(ZBaseObject::ZcreateObject(controlID, pages[i % pages.size()], nullptr));
        if (page == nullptr || control == nullptr || !page->ZaddChild(std::move(control)))
            return false;
    }
    return true;
}

template <class Device, class Registered>
struct PanelSite
{
    PanelSite(ZorvanObjectID deviceID, juce::uint64 panelID) : panel(panelID, "Bench panel")
    {
        // A static in a template exists once per instantiation, so this runs once for each device
        // type. The look-up of a definition keeps the second type from loading the libraries
        // again.
        static const bool registered = ZregisterObjectsLayer() && ZregisterModelObjects() &&
                                       (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) 701021) != nullptr ||
                                        ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        juce::ignoreUnused(registered);
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
        std::unique_ptr<Device> made(
            dynamic_cast<Device*>(ZBaseObject::ZcreateObject(deviceID, project.get(), nullptr)));
        // The raw pointer is taken before the move, which empties made. The project owns the
        // device from then on, so this pointer is valid only as long as the project is.
        auto* added = made.get();
        if (made == nullptr || !made->ZcreateDefaultChild() || !project->ZaddChild(std::move(made)))
            return;
        device = added;
        device->ZsetName("Bench");
        // The panel is built in the initialiser list, so it exists before the mapping asks for its
        // ID. An early return above leaves ok false and device null.
        ok = device->ZmapPhysicalDevice((juce::int64) panelID);
    }

    bool push()
    {
        // Emptied before each push, so that image(0) in design() belongs to the latest push and
        // not to the first one ever recorded.
        panel.proxy.commands.clear();
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String message;
        return device->ZpushProjectToPhysicalDevice(pushed, false, true, message);
    }

    // The design bytes the last push handed over.
    juce::MemoryBlock design() const
    {
        auto* image = panel.proxy.image(0);
        return image != nullptr ? juce::MemoryBlock(image->ZgetPanelConfigBuffer(), image->ZgetPanelConfigSize())
                                : juce::MemoryBlock();
    }

    // Declared before the project and therefore destroyed after it, so the panel is still there
    // while the mapped device is torn down.
    Registered panel;
    std::unique_ptr<ZProjectContainer> project;
    Device* device = nullptr;
    bool ok = false;
};

template <class Site>
void zmeasure(benchmark::State& state, Site& site)
{
    if (!site.ok)
    {
        state.SkipWithError("no device");
        return;
    }
    std::vector<double> pushes, floors;
    const juce::File file = ZDeviceFiles::ZgetDeviceTemporaryFile(1, "BenchFloor.xml");
    size_t bytes = 0;
    for (auto _ : state)
    {
        double start = ZwallSeconds();
        // SkipWithError marks the run as failed but does not leave the loop body, so the rest of
        // this pass still executes and both lists stay equally long.
        if (!site.push())
            state.SkipWithError("push failed");
        pushes.push_back(ZwallSeconds() - start);

        // Copied out between the two timed stretches, so the copy counts towards neither.
        const juce::MemoryBlock design = site.design();
        bytes = design.getSize();
        start = ZwallSeconds();
        const bool written = ZSafeFile::ZwriteUnsynced(file, [&](juce::OutputStream& out)
                                                       { return out.write(design.getData(), design.getSize()); })
                                 .ok();
        // Hashes the block in memory and not the file, so the floor holds one write and one hash
        // with no read back.
        benchmark::DoNotOptimize(ZImageFile::ZgenerateDigest(design.getData(), design.getSize()));
        floors.push_back(ZwallSeconds() - start);
        if (!written)
            state.SkipWithError("floor write failed");
    }
    file.deleteFile();
    state.counters["push_ms"] = 1000.0 * Zmedian(pushes);
    state.counters["floor_ms"] = 1000.0 * Zmedian(floors);
    state.counters["design_MB"] = (double) bytes / 1e6;
    // Both lists gain one entry per pass, so equal indices are from the same pass. A push of 30 ms
    // over a floor of 20 ms gives 1.5 and meets the goal.
    ZgoalAtMost(state, "push_vs_floor", ZmedianRatio(pushes, floors), 2.0);
}

void BM_ZwallPushAtSize(benchmark::State& state)
{
    PanelSite<ZZwallDevice, ztest::RegisteredZwall> site(ZZwallDevice::C_objectID, 0x5030000000100001ull);
    if (site.ok)
    {
        auto* page = dynamic_cast<ZControlPanelContainer*>(site.device->children.getFirst());
        // A failed set-up clears ok, so zmeasure skips the run instead of timing a half-filled
        // device.
        site.ok = page != nullptr && zaddControls(site.device->ZgetChildList(), 113003, c_controls);
        if (site.ok)
        {
            page->imgData = zpicture(1);
            site.device->logoName = "logo.png";
            site.device->logoData = zpicture(2);
        }
    }
    zmeasure(state, site);
}
BENCHMARK(BM_ZwallPushAtSize)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_TolmarControlPushAtSize(benchmark::State& state)
{
    PanelSite<ZTolmarControlDevice, ztest::RegisteredZtouch> site(ZTolmarControlDevice::C_builtInObjectID,
                                                                  0x5040000000100001ull);
    if (site.ok)
    {
        // The second page has to join the device before the controls are dealt out, because
        // zaddControls spreads them over the pages it finds in the child list.
        std::unique_ptr<ZBaseObject> second(
            ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, site.device, nullptr));
        site.ok = second != nullptr && site.device->ZaddChild(std::move(second));
        site.ok = site.ok && zaddControls(site.device->ZgetChildList(), 112000, c_controls);
        int seed = 3;
        // The seed moves on with each page, so the backgrounds differ.
        for (auto* child : site.device->ZgetChildList())
            if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
                page->imgData = zpicture(seed++);
    }
    zmeasure(state, site);
}
BENCHMARK(BM_TolmarControlPushAtSize)->Unit(benchmark::kMillisecond)->Iterations(9);
} // namespace
