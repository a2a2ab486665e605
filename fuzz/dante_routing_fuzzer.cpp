// The Dante view's routing container under random devices, channel counts, channel tables
// (missing, short or long), connection texts and change events. Every wire joins an output
// point to an input point of two blocks of the container, and an input holds at most one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "ZProxyTestDoubles.h"
#include "core/ZInputText.h"
#include "model/dante/ZDanteConnectionDetailContainer.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "proxy/ZPhysicalDeviceManager.h"

namespace
{
// Half the draws take a listed name and half decode up to 12 raw bytes. The range 0 to 10 takes in
// both ends and matches the eleven names, so the bound must change with the list: too high reads
// past the array, too low leaves the last names unused.
juce::String ztext(FuzzedDataProvider& in)
{
    // Short texts from a small alphabet meet each other often.
    static const char* const names[] = {"A", "B", "C", "Out1", "Out2", "Mix", "", "@", "Out1@A", "Mix@B", "x@C"};
    if (in.ConsumeBool())
        return names[in.ConsumeIntegralInRange<size_t>(0, 10)];
    const std::string bytes = in.ConsumeRandomLengthString(12);
    return ZInputText::ZdecodeText(bytes.data(), bytes.size());
}

// Gives 0 to 6 texts. Channel counts are drawn separately and stop at 5, so a table may cover too
// few channels or too many: with 5 channels and 2 texts, three have no entry.
juce::StringArray ztable(FuzzedDataProvider& in)
{
    juce::StringArray table;
    const int n = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < n; ++i)
        table.add(ztext(in));
    return table;
}

// Walks the wires from their output ends and demands that each input end agrees. An input point
// keeps a single link, so two wires ending on the same input cannot both match it and the run
// aborts.
void zcheckWires(ZDanteConnectionDetailContainer& container)
{
    for (auto* block : container.ZgetRoutingDevices())
        for (auto* output : block->outputPoints)
            for (auto* item : output->outputLinks)
            {
                auto* link = dynamic_cast<ZLink*>(item);
                if (link == nullptr ||
                    !container.ZhasChild(dynamic_cast<ZDanteConnectionDetailDevice*>(link->destinationComponent)))
                    std::abort();
                // The index stored in the wire must still name a point, and that point must refer
                // back to this very link.
                auto* input = link->destinationComponent->ZgetInputPoint(link->destinationIndex);
                if (input == nullptr || input->inputLink != link)
                    std::abort();
            }
}
} // namespace

extern "C" int zfuzz_dante_routing_fuzzer(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    FuzzedDataProvider in(data, size);
    // Declared outside the block that holds the container, so the container and its blocks are
    // gone before the remaining proxies are unregistered and freed.
    std::vector<std::unique_ptr<ztest::DanteProxyDouble>> proxies;
    const int count = in.ConsumeIntegralInRange(1, 4);
    for (int k = 0; k < count; ++k)
    {
        static const char* const names[] = {"A", "B", "C", ""};
        // IDs differ by k while names may repeat or be empty, so two devices can share a name and
        // still be looked up apart by ID.
        auto proxy = std::make_unique<ztest::DanteProxyDouble>(
            ztest::makeDanteIdentity(0x7F00000 + (juce::uint64) k, names[in.ConsumeIntegralInRange(0, 3)]));
        proxy->ZscriptChannels(in.ConsumeIntegralInRange(0, 5), in.ConsumeIntegralInRange(0, 5), ztable(in), ztable(in),
                               ztable(in), ztable(in));
        // The manager gets a plain pointer while the vector owns the proxy, so each proxy has to
        // be unregistered before it is freed. Registration also comes before the look-up by ID
        // below.
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(proxy.get());
        proxies.push_back(std::move(proxy));
    }
    {
        ZDanteConnectionDetailContainer container;
        std::vector<ZDanteConnectionDetailDevice*> blocks;
        for (auto& proxy : proxies)
        {
            auto* physical = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(proxy->ZgetDeviceID());
            auto* block = dynamic_cast<ZDanteConnectionDetailDevice*>(
                ZBaseObject::ZcreateObject(ZDanteConnectionDetailDevice::C_objectID, &container, physical));
            if (block == nullptr)
                std::abort();
            // These counts are drawn apart from the ones scripted into the proxy, so block and
            // proxy may disagree.
            block->ZsetNumOfDanteInputOutput(-1, in.ConsumeIntegralInRange(0, 5), in.ConsumeIntegralInRange(0, 5));
            blocks.push_back(block);
        }
        // blocks, added and proxies run in parallel: index k means the same device in all three.
        // The flag also tells who owns a block, this function until it is added and the container
        // afterwards.
        std::vector<bool> added(blocks.size(), false);
        bool stop = false;
        // A drained provider keeps returning the lowest value of a range, so without the byte
        // check the loop would never end. The stop flag keeps blocks.size() - 1 from wrapping
        // round once no block is left.
        while (!stop && in.remaining_bytes() > 0)
        {
            const size_t k = in.ConsumeIntegralInRange<size_t>(0, blocks.size() - 1);
            auto& proxy = *proxies[k];
            switch (in.ConsumeIntegralInRange(0, 5))
            {
            // A block is handed over once only; a second unique_ptr to it would delete it twice.
            case 0:
                if (!added[k])
                {
                    container.ZaddChild(std::unique_ptr<ZBaseObject>(blocks[k]));
                    added[k] = true;
                }
                break;
            // Only the proxy's table changes here. Events are drawn separately, so one may arrive
            // before the table it concerns, after it or without it.
            case 1:
                proxy.receiveConnectionNames = ztest::DanteProxyDouble::Ztable(ztable(in));
                break;
            case 2:
                proxy.transmitChannelNames = ztest::DanteProxyDouble::Ztable(ztable(in));
                proxy.transmitChannelLabels = ztest::DanteProxyDouble::Ztable(ztable(in));
                break;
            // Raw numbers are cast to the change type, and indexes run from -1 to 7 although at
            // most 5 channels are requested, so events for absent channels occur too.
            case 3:
                if (added[k])
                    container.ZdanteConnectionInputModifiedHandler(
                        (ZorvanDanteConnectionChangeType) in.ConsumeIntegralInRange(-2, 17), blocks[k],
                        in.ConsumeIntegralInRange(-1, 7));
                break;
            case 4:
                if (added[k])
                    container.ZdanteConnectionOutputModifiedHandler(
                        (ZorvanDanteConnectionChangeType) in.ConsumeIntegralInRange(-2, 17), blocks[k],
                        in.ConsumeIntegralInRange(-1, 7));
                break;
            default:
                if (added[k])
                {
                    container.ZremoveChild(blocks[k]); // destroyed
                    // A removed block is not made again: later events for it are skipped.
                    blocks.erase(blocks.begin() + (long) k);
                    // Erased in step with blocks: removing index 1 of three moves the third device
                    // to index 1 in every list.
                    added.erase(added.begin() + (long) k);
                    proxies[k]->calls.clear();
                    ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(proxies[k].get());
                    // Frees the proxy, so it comes after the unregistering. The reference taken at
                    // the top of the loop is dead from here on.
                    proxies.erase(proxies.begin() + (long) k);
                    stop = blocks.empty();
                }
                break;
            }
            zcheckWires(container);
        }
        // Blocks never added still belong to this function; the container frees the others.
        for (size_t k = 0; k < blocks.size(); ++k)
            if (!added[k])
                delete blocks[k];
    }
    // Proxies removed in the loop have already left the vector, so none is unregistered twice.
    for (auto& proxy : proxies)
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(proxy.get());
    return 0;
}
