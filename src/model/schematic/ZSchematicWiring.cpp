/*
 * Gives the buffers in the wiring copy new numbers, with those that cross between cores first, and
 * enters the old and new numbers in the caller's audio and logic maps. Two passes over the
 * sequence share one table per kind and the caller's counters: the first takes feedback outputs
 * and outputs linked to another core, the second takes the rest. The last number of each kind is
 * noted between the passes, which marks where the crossing buffers end. The maps are read when the
 * tables are built and written once after both passes.
 */
#include "model/schematic/ZSchematicWiring.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "model/modules/ZCompileWiringSteps.h"
#include "model/modules/ZDSPFeedbackModuleComponent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
bool isLogicType(int type)
{
    return type == Z_IO_LOCAL_LOGIC || type == Z_IO_LOCAL_CONTROL;
}

// The renumbering of one kind of buffer: a bit and a slot per buffer ID of the range the
// renumbering meets, entered in the map once at the end in the order of the IDs (looking each
// point up in a map of tens of thousands of buffers walks nodes spread over memory). The buffers
// the map holds already keep their numbers.
class RemapTable
{
public:
    RemapTable(std::map<juce::uint16, juce::uint16>& into, juce::uint16 lowest, size_t count)
        : map(into), first(lowest), numbers(new juce::uint16[count]), held((count + 63) / 64), added(held.size())
    {
        // Marks the map's keys that fall in the range. With first 100 and count 70 there are (70 +
        // 63) / 64 = 2 words, and key 165 is slot 65, bit 1 of word 1. Keys below first are
        // dropped before the subtraction, which would otherwise turn into a huge size_t.
        for (const auto& entry : map)
            if (entry.first >= first && (size_t) (entry.first - first) < count)
                held[(size_t) (entry.first - first) / 64] |= zbit((size_t) (entry.first - first));
    }
    // The buffer lies in the range.
    void Zremap(juce::uint16& next, juce::uint16 buffer)
    {
        const auto slot = (size_t) (buffer - first);
        // The first call for a buffer decides its number. Repeats, and buffers the map held from
        // the start, leave the counter alone, so the new numbers have no gaps.
        if (((held[slot / 64] | added[slot / 64]) & zbit(slot)) != 0)
            return;
        added[slot / 64] |= zbit(slot);
        numbers[slot] = next;
        ++next;
    }
    void ZwriteToMap()
    {
        // Takes the lowest set bit each time and then clears it, so the keys come out in ascending
        // order. The end hint is a matter of speed: where larger keys are in the map already,
        // emplace_hint still finds the right place.
        for (size_t word = 0; word < added.size(); ++word)
            for (std::uint64_t bits = added[word]; bits != 0; bits &= bits - 1)
            {
                const size_t slot = word * 64 + (size_t) __builtin_ctzll(bits);
                map.emplace_hint(map.end(), (juce::uint16)(first + slot), numbers[slot]);
            }
    }

private:
    static std::uint64_t zbit(size_t slot) { return (std::uint64_t) 1 << (slot % 64); }
    std::map<juce::uint16, juce::uint16>& map;
    juce::uint16 first;
    std::unique_ptr<juce::uint16[]> numbers;
    // The order matters: the constructor sizes added from held, and members are initialised in the
    // order of their declaration. The numbers start uninitialised and are read only where added
    // has a bit.
    std::vector<std::uint64_t> held, added;
};

// Enters a point's buffer in the table of its kind.
void remapPoint(int type, juce::uint16 buffer, RemapTable& audioRemap, juce::uint16& nextAudio, RemapTable& logicRemap,
                juce::uint16& nextLogic)
{
    // Another type is logged and enters nothing, so neither counter moves.
    if (type == Z_IO_LOCAL_AUDIO)
        audioRemap.Zremap(nextAudio, buffer);
    else if (isLogicType(type))
        logicRemap.Zremap(nextLogic, buffer);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPCompilableComponent::ZreMapInterCoreIOBuffers: Invalid point type!");
}
} // namespace

bool ZDSPWiringRules::ZwalksAsFeedback(ZCompilableComponent& object)
{
    return ZcastByClass<ZDSPFeedbackModuleComponent>(&object) != nullptr;
}

// The header declares this instantiation extern, so the code that includes it links against the
// one made here.
template class ZCompileWiring<ZDSPWiringRules>;

// ---- inter-core renumbering ----

void ZSchematicWiring::ZremapInterCore(std::map<juce::uint16, juce::uint16>& audioMap, juce::uint16& audioCounter,
                                       std::map<juce::uint16, juce::uint16>& logicMap, juce::uint16& logicCounter,
                                       juce::uint16& audioLast, juce::uint16& logicLast)
{
    // The range of the buffers the copy's points carry.
    int lowest = 0xFFFF, highest = 0;
    for (const Point& point : points)
        if (point.object != nullptr && point.connected)
        {
            lowest = juce::jmin(lowest, (int) point.ioBufferID);
            highest = juce::jmax(highest, (int) point.ioBufferID);
        }
    // Without a connected point, highest stays below lowest and the count is 0. The passes below
    // use the same test for points, so they ask for no buffer outside the range.
    const size_t count = highest >= lowest ? (size_t) (highest - lowest + 1) : 0;
    RemapTable audioRemap(audioMap, (juce::uint16) lowest, count), logicRemap(logicMap, (juce::uint16) lowest, count);
    // Cores are read for all nodes before the first comparison, because a link may lead to a node
    // that comes later in the sequence.
    for (auto& node : nodes)
        node.core = node.object->ZgetCoreNumber();
    for (int index : sequenceNodes)
    {
        const Node& node = nodes[(size_t) index];
        for (int p = node.firstOutput; p < node.firstOutput + node.numOutputs; ++p)
        {
            const Point& point = points[(size_t) p];
            if (point.object == nullptr || !point.connected)
                continue;
            // A feedback node's outputs go to the audio table whatever their type and wherever
            // their links lead.
            if (node.feedbackRules)
            {
                audioRemap.Zremap(audioCounter, point.ioBufferID);
                continue;
            }
            // One link to another core is enough, and the search stops there.
            bool crosses = false;
            for (int l = point.firstLink; l < point.firstLink + point.numLinks && !crosses; ++l)
                crosses = nodes[(size_t) links[(size_t) l].destination].core != node.core;
            if (crosses)
                remapPoint(point.type, point.ioBufferID, audioRemap, audioCounter, logicRemap, logicCounter);
        }
    }
    // A counter that started at 1 and numbered three crossing buffers stands at 4, so the last one
    // is 3. If nothing was numbered, the result is the starting value less one, and 0 becomes
    // 65535 through the cast.
    audioLast = (juce::uint16)(audioCounter - 1);
    logicLast = (juce::uint16)(logicCounter - 1);
    // Crossing outputs are met again here, but the tables ignore them, so only the remaining
    // buffers take numbers, following on from the last crossing one.
    for (int index : sequenceNodes)
    {
        const Node& node = nodes[(size_t) index];
        if (node.feedbackRules)
            continue;
        for (int p = node.firstOutput; p < node.firstOutput + node.numOutputs; ++p)
            if (points[(size_t) p].object != nullptr && points[(size_t) p].connected)
                remapPoint(points[(size_t) p].type, points[(size_t) p].ioBufferID, audioRemap, audioCounter, logicRemap,
                           logicCounter);
    }
    audioRemap.ZwriteToMap();
    logicRemap.ZwriteToMap();
}
