#include "model/schematic/ZSchematicWiring.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "model/modules/ZCompileWiringSteps.h"
#include "model/modules/ZDSPFeedbackModuleComponent.h"

#include <bitset>
#include <memory>

namespace
{
bool isLogicType(int type)
{
    return type == Z_IO_LOCAL_LOGIC || type == Z_IO_LOCAL_CONTROL;
}

// The renumbering of one kind of buffer: a slot per buffer ID, entered in the map once at the end
// in the order of the IDs (looking each point up in a map of tens of thousands of buffers walks
// nodes spread over memory). The buffers the map holds already keep their numbers.
class RemapTable
{
public:
    explicit RemapTable(std::map<juce::uint16, juce::uint16>& into) : map(into), numbers(new juce::uint16[C_ids])
    {
        for (const auto& [buffer, number] : map)
        {
            held.set(buffer);
            numbers[buffer] = number;
        }
    }
    void Zremap(juce::uint16& next, juce::uint16 buffer)
    {
        if (held[buffer] || added[buffer])
            return;
        added.set(buffer);
        numbers[buffer] = next;
        ++next;
    }
    void ZwriteToMap()
    {
        for (size_t buffer = 0; buffer < C_ids; ++buffer)
            if (added[buffer])
                map.emplace_hint(map.end(), (juce::uint16) buffer, numbers[buffer]);
    }

private:
    static constexpr size_t C_ids = 65536;
    std::map<juce::uint16, juce::uint16>& map;
    std::unique_ptr<juce::uint16[]> numbers;
    std::bitset<C_ids> held, added;
};

// Enters a point's buffer in the table of its kind.
void remapPoint(int type, juce::uint16 buffer, RemapTable& audioRemap, juce::uint16& nextAudio, RemapTable& logicRemap,
                juce::uint16& nextLogic)
{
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

template class ZCompileWiring<ZDSPWiringRules>;

// ---- inter-core renumbering ----

void ZSchematicWiring::ZremapInterCore(std::map<juce::uint16, juce::uint16>& audioMap, juce::uint16& audioCounter,
                                       std::map<juce::uint16, juce::uint16>& logicMap, juce::uint16& logicCounter,
                                       juce::uint16& audioLast, juce::uint16& logicLast)
{
    RemapTable audioRemap(audioMap), logicRemap(logicMap);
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
            if (node.feedbackRules)
            {
                audioRemap.Zremap(audioCounter, point.ioBufferID);
                continue;
            }
            bool crosses = false;
            for (int l = point.firstLink; l < point.firstLink + point.numLinks && !crosses; ++l)
                crosses = nodes[(size_t) links[(size_t) l].destination].core != node.core;
            if (crosses)
                remapPoint(point.type, point.ioBufferID, audioRemap, audioCounter, logicRemap, logicCounter);
        }
    }
    audioLast = (juce::uint16)(audioCounter - 1);
    logicLast = (juce::uint16)(logicCounter - 1);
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
