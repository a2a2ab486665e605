#include "model/schematic/ZSchematicWiring.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "model/modules/ZCompileWiringSteps.h"
#include "model/modules/ZDSPFeedbackModuleComponent.h"

namespace
{
bool isLogicType(int type)
{
    return type == Z_IO_LOCAL_LOGIC || type == Z_IO_LOCAL_CONTROL;
}

void remap(std::map<juce::uint16, juce::uint16>& map, juce::uint16& next, juce::uint16 buffer)
{
    if (map.find(buffer) != map.end())
        return;
    map[buffer] = next;
    ++next;
}

// Enters a point's buffer in the table of its kind.
void remapPoint(int type, juce::uint16 buffer, std::map<juce::uint16, juce::uint16>& audioRemap,
                juce::uint16& nextAudio, std::map<juce::uint16, juce::uint16>& logicRemap, juce::uint16& nextLogic)
{
    if (type == Z_IO_LOCAL_AUDIO)
        remap(audioRemap, nextAudio, buffer);
    else if (isLogicType(type))
        remap(logicRemap, nextLogic, buffer);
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

void ZSchematicWiring::ZremapInterCore(std::map<juce::uint16, juce::uint16>& audioRemap, juce::uint16& audioCounter,
                                       std::map<juce::uint16, juce::uint16>& logicRemap, juce::uint16& logicCounter,
                                       juce::uint16& audioLast, juce::uint16& logicLast)
{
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
                if (audioRemap.find(point.ioBufferID) == audioRemap.end())
                {
                    audioRemap[point.ioBufferID] = audioCounter;
                    ++audioCounter;
                }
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
}
