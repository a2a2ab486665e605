#include "model/devices/ZDSPSchematicChildren.h"
#include "objects/ZIO.h"

#include "core/ZLogger.h"
#include "core/ZUniqueName.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/modules/ZCompilableComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "texts/ZLiteral.h"

namespace
{
// Calls visit on every schematic child in order; stops at the first false.
template <typename Visit>
bool zforEachSchematic(const ZDSPSchematicChildren::Children& children, Visit&& visit)
{
    for (auto* child : children)
        if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child); schematic != nullptr && !visit(*schematic))
            return false;
    return true;
}
} // namespace

ZSchematicContainer* ZDSPSchematicChildren::ZgetFirstSchematic(const Children& children)
{
    return children.isEmpty() ? nullptr : dynamic_cast<ZSchematicContainer*>(children.getFirst());
}

ZSchematicContainer* ZDSPSchematicChildren::ZfindSchematic(const Children& children)
{
    for (auto* child : children)
        if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
            return schematic;
    return nullptr;
}

bool ZDSPSchematicChildren::ZisSchematicChild(const ZBaseObject* child, const char* logPrefix)
{
    const auto* schematic = dynamic_cast<const ZSchematicContainer*>(child);
    if (schematic != nullptr && schematic->schematicTag == ZSchematicContainer::C_elementTag)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, juce::String(logPrefix) + ": Not a schematic: " +
                                  juce::String(child != nullptr ? (int) child->objectID : 0));
    return false;
}

juce::String ZDSPSchematicChildren::ZgetDSPModuleName(const Children& children, juce::uint16 module)
{
    auto* schematic = ZgetFirstSchematic(children);
    return schematic != nullptr ? schematic->ZgetChildComponentName(module) : juce::String();
}

juce::String ZDSPSchematicChildren::ZgetDSPModuleParamName(const Children& children, juce::uint16 module,
                                                           juce::uint8 parameter)
{
    auto* schematic = ZgetFirstSchematic(children);
    auto* component = schematic != nullptr ? dynamic_cast<ZComponent*>(schematic->ZgetChildComponent(module)) : nullptr;
    auto* moduleDefinition =
        component != nullptr ? dynamic_cast<ZDSPModuleDefinition*>(component->definition) : nullptr;
    return moduleDefinition != nullptr ? moduleDefinition->ZgetParameterName((juce::int8) parameter) : juce::String();
}

void ZDSPSchematicChildren::ZgetDSPModuleParameterRange(const Children& children, juce::uint16 module,
                                                        juce::uint8 parameter, double& minimum, double& maximum,
                                                        int& step, int& decimals, juce::String& unit)
{
    auto* schematic = ZgetFirstSchematic(children);
    if (auto* compilable =
            schematic != nullptr ? dynamic_cast<ZCompilableComponent*>(schematic->ZgetChildComponent(module)) : nullptr)
        compilable->ZgetModuleParameterRange(parameter, minimum, maximum, step, decimals, unit);
}

bool ZDSPSchematicChildren::ZhasPresetDefined(const Children& children, juce::uint16 presetID)
{
    return !zforEachSchematic(children, [&](ZSchematicContainer& s) { return !s.ZhasPresetDefined(presetID); });
}

bool ZDSPSchematicChildren::Zhas3rdPartyConfigDefined(const Children& children)
{
    return !zforEachSchematic(children, [](ZSchematicContainer& s) { return !s.Zhas3rdPartyConfigDefined(); });
}

bool ZDSPSchematicChildren::ZsetCurrentValueToPreset(const Children& children, juce::uint16 presetID)
{
    return zforEachSchematic(children, [&](ZSchematicContainer& s) { return s.ZsetCurrentValueToPreset(presetID); });
}

bool ZDSPSchematicChildren::ZcopyPresetValues(const Children& children, juce::uint16 from, juce::uint16 to)
{
    return zforEachSchematic(children, [&](ZSchematicContainer& s) { return s.ZcopyPresetValues(from, to); });
}

void ZDSPSchematicChildren::ZremovePresetValues(const Children& children, juce::uint16 presetID)
{
    zforEachSchematic(children,
                      [&](ZSchematicContainer& s)
                      {
                          s.ZremovePresetValues(presetID);
                          return true;
                      });
}

void ZDSPSchematicChildren::ZapplyOfflinePreset(const Children& children, juce::uint16 presetID)
{
    zforEachSchematic(children,
                      [&](ZSchematicContainer& s)
                      {
                          s.ZapplyOfflinePreset(presetID);
                          return true;
                      });
}

void ZDSPSchematicChildren::ZsetCurrentValueFromPhysicalDevice(const Children& children, juce::int64 physicalID)
{
    zforEachSchematic(children,
                      [&](ZSchematicContainer& s)
                      {
                          s.ZsetCurrentValueFromPhysicalDevice((juce::uint64) physicalID);
                          return true;
                      });
}

void ZDSPSchematicChildren::Zcheck3rdPartyControlConfigCount(const Children& children, int& count)
{
    auto total = (juce::uint32) juce::jmax(0, count);
    zforEachSchematic(children,
                      [&](ZSchematicContainer& s)
                      {
                          s.Zcheck3rdPartyControlConfigCount(total);
                          return true;
                      });
    count = (int) total;
}

void ZDSPSchematicChildren::Zregenerate3rdPartyControlNameChecker(const Children& children, ZUniqueName& checker)
{
    checker.Zclear();
    zforEachSchematic(children,
                      [&](ZSchematicContainer& s)
                      {
                          s.Zregenerate3rdPartyControlNameChecker(checker);
                          return true;
                      });
}

void ZDSPSchematicChildren::ZfillDevice3rdPartyControlConfigList(const Children& children,
                                                                 juce::Array<ZDSP3rdPartyConfigData*>& list,
                                                                 juce::uint16 deviceID, const juce::String& deviceName)
{
    int counter = 0;
    zforEachSchematic(children,
                      [&](ZSchematicContainer& s)
                      {
                          s.ZfillSchematic3rdPartyControlConfigList(list, counter, deviceID, deviceName);
                          return true;
                      });
}

void ZDSPSchematicChildren::ZfillDevicePresetList(const Children& children, juce::Array<ZModuleValue*>& list,
                                                  juce::uint16 presetID, const juce::String& deviceName)
{
    zforEachSchematic(children,
                      [&](ZSchematicContainer& s)
                      {
                          s.ZfillSchematicPresetList(list, presetID, deviceName);
                          return true;
                      });
}

bool ZDSPSchematicChildren::Zset3rdPartyControlConfig(const Children& children, int index, juce::uint16 module,
                                                      juce::String& name, ZUniqueName& checker, juce::uint32& count)
{
    return zforEachSchematic(children, [&](ZSchematicContainer& s)
                             { return s.Zset3rdPartyControlConfig(index, module, name, checker, count); });
}

bool ZDSPSchematicChildren::Zremove3rdPartyControlConfig(const Children& children, int index, juce::uint16 module,
                                                         ZUniqueName& checker, juce::uint32& count)
{
    return zforEachSchematic(children, [&](ZSchematicContainer& s)
                             { return s.Zremove3rdPartyControlConfig(index, module, checker, count); });
}

bool ZDSPSchematicChildren::ZvalidateForSave(const Children& children, ZBaseDevice* device,
                                             ZorvanResultStatus& status, juce::String& message)
{
    return zforEachSchematic(children,
                             [&](ZSchematicContainer& s) { return s.ZvalidateSchematic(device, status, message); });
}

ZIO* ZDSPSchematicChildren::ZfindLabelledPoint(const juce::OwnedArray<ZIO>& inputs, const juce::OwnedArray<ZIO>& outputs,
                                               const ZIO& io, bool byType)
{
    if (io.ioBehavior != Z_IO_INPUT && io.ioBehavior != Z_IO_OUTPUT)
        return nullptr;
    const auto& list = io.ioBehavior == Z_IO_INPUT ? inputs : outputs;
    if (!byType)
        return juce::isPositiveAndBelow(io.pointIndex, list.size()) ? list.getUnchecked(io.pointIndex) : nullptr;
    int rank = 0;
    for (auto* candidate : list)
        if (candidate != nullptr && candidate->ioType == io.ioType && rank++ == io.pointIndex)
            return candidate;
    return nullptr;
}

int ZDSPSchematicChildren::ZgetPointRank(const juce::OwnedArray<ZIO>& inputs, const juce::OwnedArray<ZIO>& outputs,
                                         const ZIO& io)
{
    const auto& list = io.ioBehavior == Z_IO_OUTPUT ? outputs : inputs;
    int rank = 0;
    for (auto* candidate : list)
    {
        if (candidate == &io)
            break;
        if (candidate != nullptr && candidate->ioType == io.ioType && candidate->ioBehavior == io.ioBehavior)
            ++rank;
    }
    return rank;
}

bool ZDSPSchematicChildren::ZtakePointLabel(ZComponent& device, const juce::OwnedArray<ZIO>& inputs,
                                            const juce::OwnedArray<ZIO>& outputs, ZComponent* point, bool byType,
                                            const juce::String& label)
{
    auto* io = dynamic_cast<ZIO*>(point);
    if (io == nullptr || (io->ioBehavior != Z_IO_INPUT && io->ioBehavior != Z_IO_OUTPUT))
        return false;
    ZIO* target = ZfindLabelledPoint(inputs, outputs, *io, byType);
    if (target == nullptr)
        return false;
    target->ZtakeLabel(label);
    device.sendChangeMessage();
    return true;
}

void ZDSPSchematicChildren::ZlabelIOModulePoint(const Children& children, const juce::OwnedArray<ZIO>& inputs,
                                                const juce::OwnedArray<ZIO>& outputs, ZComponent* point,
                                                const juce::String& label)
{
    auto* schematic = ZgetFirstSchematic(children);
    auto* io = dynamic_cast<ZIO*>(point);
    if (schematic == nullptr || io == nullptr)
        return;
    const int rank = ZgetPointRank(inputs, outputs, *io);
    schematic->ZsetIOModulePointLabel((ZorvanIOType) io->ioType, (ZorvanIOBehavior) io->ioBehavior, rank, label);
}

bool ZDSPSchematicChildren::ZpassUpConfigNameRequest(ZComponent& device, juce::String& name)
{
    auto* parent = device.ZgetContainerComponent();
    return parent != nullptr && parent->ZpropagateParentCheck3rdPartyControlConfigNameRequest(device.componentID, name);
}

int ZDSPSchematicChildren::ZpassUpConfigCountRequest(ZComponent& device)
{
    auto* parent = device.ZgetContainerComponent();
    return parent != nullptr ? parent->ZpropagateParentCheck3rdPartyControlConfigCountRequest(device.componentID) : 0;
}

bool ZDSPSchematicChildren::ZpassUpSetConfigRequest(ZComponent& device, int entry, unsigned short item,
                                                    juce::String& name)
{
    auto* parent = device.ZgetContainerComponent();
    return parent != nullptr &&
           parent->ZpropagateParentSet3rdPartyControlConfigRequest(entry, device.componentID, item, name);
}

bool ZDSPSchematicChildren::ZpassUpRemoveConfigRequest(ZComponent& device, int entry, unsigned short item)
{
    auto* parent = device.ZgetContainerComponent();
    return parent != nullptr &&
           parent->ZpropagateParentRemove3rdPartyControlConfigRequest(entry, device.componentID, item);
}

void ZDSPSchematicChildren::ZrestoreConfigs(ZDSPBaseDevice& device, juce::uint32& count)
{
    int counted = 0;
    device.Zcheck3rdPartyControlConfigCount(counted);
    count = (juce::uint32) counted;
    device.Zregenerate3rdPartyControlNameChecker();
}

std::unique_ptr<ZSchematicContainer> ZDSPSchematicChildren::ZreadSchematicFile(
    std::unique_ptr<ZSchematicContainer> schematic, const juce::File& file, int dspType, juce::String& errorText)
{
    if (schematic == nullptr)
    {
        errorText = ZLiteral::ZgetLiteral(140);
        return nullptr;
    }
    if (!schematic->ZloadSchematicXML(file))
    {
        errorText = ZLiteral::ZgetLiteral(260);
        return nullptr;
    }
    // A design of another processor family does not suit the device.
    if (schematic->dspType != dspType)
    {
        errorText = ZLiteral::ZgetLiteral(261);
        return nullptr;
    }
    return schematic;
}

bool ZDSPSchematicChildren::ZreplaceChildrenWith(ZBaseContainer& device, std::unique_ptr<ZSchematicContainer> schematic)
{
    while (!device.children.isEmpty())
        device.ZdeleteChild(device.children.getLast());
    return device.ZaddChild(std::move(schematic));
}
