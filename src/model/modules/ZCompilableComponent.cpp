#include "model/modules/ZCompilableComponent.h"

#include "core/ZClassCast.h"
#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"
#include "model/modules/ZKeptXMLElement.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZComponentEditingAttributes.h"
#include "objects/ZLink.h"
#include "objects/ZObjectFactory.h"

const char* const ZCompilableComponent::C_moduleDSPTypeTag = "DSP_TYPE";

namespace
{
std::unique_ptr<ZModuleParamCopyBuffer> g_copyBuffer;

// Walk limit of a point list: below the count and inside the list.
int pointLimit(int count, const juce::OwnedArray<ZIO>& points)
{
    return juce::jlimit(0, points.size(), count);
}

const ZField<ZCompilableComponent> c_fields[] = {
    Zfield<&ZCompilableComponent::dspType>(ZCompilableComponent::C_moduleDSPTypeTag),
    Zcopied<&ZCompilableComponent::auxCount>(),
};
} // namespace

const ZFieldList<ZCompilableComponent> ZCompilableComponent::C_fields("ZCompilableComponent", c_fields);

ZCompilableComponent::ZCompilableComponent()
{
    compileRole = ZCompileRole::module;
}

ZCompilableComponent::~ZCompilableComponent()
{
    compileRole = ZCompileRole::none;
}

// ---- the shared copy buffer ----

ZModuleParamCopyBuffer& ZCompilableComponent::ZgetGlobalModuleParamCopyBuffer()
{
    jassert(g_copyBuffer != nullptr); // made by ZModel::Zinitialise
    return *g_copyBuffer;
}

void ZCompilableComponent::ZcreateGlobalModuleParamCopyBuffer()
{
    g_copyBuffer = std::make_unique<ZModuleParamCopyBuffer>();
}

void ZCompilableComponent::ZdestroyGlobalModuleParamCopyBuffer()
{
    g_copyBuffer.reset();
}

// ---- life cycle ----

void ZCompilableComponent::ZobjectInitialize()
{
    editingAttributes.reset();
    keptEditingAttributes.reset();
    dspType = 0;
    auxCount = 0;
    currentValueChannels = currentValueSecondDimension = currentValueParameters = -1;
    currentValues.reset();
    presets.Zclear();
    ZModuleConnectivityComponent::ZobjectInitialize();
}

void ZCompilableComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZFieldLevel::ZobjectClone(target, asNewObject);
    auto* other = dynamic_cast<ZCompilableComponent*>(target);
    if (other == nullptr)
        return;
    other->currentValues.reset();
    if (currentValues != nullptr)
    {
        other->currentValues = ZModulePreset::ZcreateEmpty(other, C_currentValuePresetID);
        currentValues->ZobjectClone(other->currentValues.get(), asNewObject);
    }
    other->presets.Zclear();
    presets.ZforEach(
        [other, asNewObject](size_t id, ZModulePreset* preset)
        {
            other->zcreateEmptyPreset((juce::uint16) id);
            if (auto* copy = other->presets[id].get())
                preset->ZobjectClone(copy, asNewObject);
        });
}

void ZCompilableComponent::ZrestoreFromCopy(ZBaseObject& copy)
{
    auto* saved = dynamic_cast<ZCompilableComponent*>(&copy);
    const auto keysOf = [](const ZModulePreset* set)
    {
        std::vector<juce::uint32> keys;
        if (set != nullptr)
            for (const auto& entry : set->values)
                keys.push_back(entry.key());
        return keys;
    };
    if (saved == nullptr || keysOf(saved->currentValues.get()) != keysOf(currentValues.get()))
    {
        ZFieldLevel::ZrestoreFromCopy(copy);
        return;
    }
    auto values = std::move(currentValues);
    auto stored = std::move(presets);
    ZFieldLevel::ZrestoreFromCopy(copy);
    currentValues = std::move(values);
    presets = std::move(stored);
}

ZBaseContainer* ZCompilableComponent::ZgetContainerSide()
{
    jassert(dynamic_cast<ZBaseContainer*>(this) == nullptr); // a module class that is a container answers itself
    return nullptr;
}

bool ZCompilableComponent::ZrebuildPoints(ZPointRecord* record)
{
    if (!ZModuleConnectivityComponent::ZrebuildPoints(record))
        return false;
    zregenerateCurrentValues(record);
    if (auto* definition = ZgetDSPModuleDefinition(); definition != nullptr && definition->definedParam)
    {
        juce::String error;
        ZimportCurrentValueFromResource(definition->name + "_Param_xml", error);
    }
    return true;
}

// ---- XML ----

bool ZCompilableComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                      bool deviceTarget)
{
    zprefetchForSave(withChildren, false);
    if (!ZModuleConnectivityComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    if (!withChildren)
        return true;
    zprefetchForSave(true, true);
    if (currentValues != nullptr && !currentValues->ZupdateXML(stream, true, panelTarget, deviceTarget))
        return false;
    bool written = true;
    presets.ZforEach([&](size_t, ZModulePreset* preset)
                     { written = written && preset->ZupdateXML(stream, true, panelTarget, deviceTarget); });
    if (!written)
        return false;
    if (editingAttributes != nullptr)
        return editingAttributes->ZupdateXML(stream, true, panelTarget, deviceTarget);
    if (keptEditingAttributes != nullptr)
        return ZwriteKeptXMLElement(stream, *keptEditingAttributes);
    return true;
}

// The module's value sets and their value arrays are separate blocks, mostly out of the cache
// by the time a save reaches them: asking for them ahead lets the memory fetches overlap instead
// of each waiting for the one before. The first step asks for the sets before the attributes are
// written (the points ask for their own), the second for the value arrays (whose addresses the
// first brought in) before the sets are written.
void ZCompilableComponent::zprefetchForSave(bool values, bool second) const
{
    if (!second && !values)
        return;
    std::array<const ZModulePreset*, C_numPresets + 1> sets;
    size_t count = 0;
    if (currentValues != nullptr)
        sets[count++] = currentValues.get();
    presets.ZforEach([&](size_t, ZModulePreset* preset) { sets[count++] = preset; });
    if (!second)
    {
        for (size_t i = 0; i < count; ++i)
        {
            __builtin_prefetch(sets[i]);
            __builtin_prefetch(&sets[i]->values);
        }
        return;
    }
    constexpr size_t C_line = 64;
    constexpr size_t C_lineBudget = 512; // cache lines asked for ahead, at most
    size_t budget = C_lineBudget;
    for (size_t i = 0; i < count && budget > 0; ++i)
    {
        const auto* bytes = reinterpret_cast<const char*>(sets[i]->values.Zdata());
        if (bytes == nullptr)
            continue;
        const size_t size = (size_t) sets[i]->values.Zsize() * sizeof(ZModuleValueMap::Entry);
        for (size_t at = 0; at < size && budget > 0; at += C_line, --budget)
            __builtin_prefetch(bytes + at);
        __builtin_prefetch(bytes + size - 1);
    }
}

bool ZCompilableComponent::zloadPresetChild(juce::XmlElement* child)
{
    auto preset = ZModulePreset::ZcreateEmpty(this, 0);
    if (!preset->ZloadXML(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent->ZloadXML: Error loading Preset data!");
        return false;
    }
    // The ID as written: an ID beyond 16 bits must not pass for its low bits.
    const auto id = ZXMLAttributes::ZreadInteger<juce::int64>(*child, ZModulePreset::C_presetIDTag, 0);
    if ((dspType == 0 && id == C_legacyCurrentValueID) || id == C_currentValuePresetID)
    {
        preset->presetID = C_currentValuePresetID;
        currentValues = std::move(preset);
        return true;
    }
    if (id >= 0 && id < C_numPresets)
    {
        presets.Zset((size_t) id, std::move(preset));
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent->ZloadXML: Invalid Preset id:" + juce::String(id));
    return false;
}

bool ZCompilableComponent::zloadEditingAttributesChild(juce::XmlElement* child)
{
    const auto id = ZXMLAttributes::ZreadInteger<ZorvanObjectID>(*child, "DEF_ID", Z_OBJECT_ID_NONE);
    editingAttributes.reset();
    keptEditingAttributes.reset();
    // An editing-attributes class of the ID table that this program does not build yet: keep the element.
    if (ZObjectFactory::ZfindClass(id) == nullptr && ZObjectFactory::ZfindTableRow(id) != nullptr &&
        ZObjectFactory::ZgetObjectKind(id) == Z_OBJECT_KIND_EDITING_ATTRIBUTES)
    {
        keptEditingAttributes = std::make_unique<juce::XmlElement>(*child);
        return true;
    }
    std::unique_ptr<ZBaseObject> object(
        ZBaseObject::ZcreateObject(id, this, nullptr, Z_OBJECT_KIND_EDITING_ATTRIBUTES));
    auto* attributes = dynamic_cast<ZComponentEditingAttributes*>(object.get());
    if (attributes == nullptr || !attributes->ZloadXMLAttribute(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent->ZloadXML: Error loading Editing Attriubte!");
        return false;
    }
    editingAttributes = ZownedAs<ZComponentEditingAttributes>(object);
    return true;
}

bool ZCompilableComponent::ZloadXML(juce::XmlElement* element)
{
    if (element == nullptr || !ZModuleConnectivityComponent::ZloadXML(element))
        return false;
    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(ZModulePreset::C_elementTag) && !zloadPresetChild(child))
            return false;

    if (currentValues != nullptr)
    {
        currentValueChannels = numInputGroups >= 2 ? numInputGroups : 1;
        currentValueSecondDimension = numOutputGroups >= 1 ? numOutputGroups : (auxCount >= 2 ? auxCount : 1);
        if (auto* definition = ZgetDSPModuleDefinition())
            currentValueParameters = definition->parameterIDList.size();
    }
    else
    {
        zreGenerateCurrentValueList(true, false, 0);
    }

    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(ZComponentEditingAttributes::C_elementName) &&
            !zloadEditingAttributesChild(child))
            return false;
    return true;
}

// ---- kinds ----

bool ZCompilableComponent::ZisSource()
{
    return false;
}

bool ZCompilableComponent::ZisOutput()
{
    return false;
}

bool ZCompilableComponent::ZisFeedback()
{
    return ZisSource() && ZisOutput();
}

juce::String ZCompilableComponent::ZgetModuleDefinitionName()
{
    return {};
}

int ZCompilableComponent::ZgetCoreNumber()
{
    return 0;
}

int ZCompilableComponent::ZgetDSPDeviceType()
{
    return dspType;
}

ZComponentEditingAttributes* ZCompilableComponent::ZcreateEditingAttributes()
{
    return nullptr;
}

ZDSPModuleDefinition* ZCompilableComponent::ZgetDSPModuleDefinition() const
{
    return ZcastByClass<ZDSPModuleDefinition>(definition);
}

ZModulePreset* ZCompilableComponent::ZgetPreset(int presetID) const
{
    if (presetID == C_currentValuePresetID)
        return currentValues.get();
    if (presetID >= 0 && presetID < C_numPresets)
        return presets[(size_t) presetID].get();
    return nullptr;
}

bool ZCompilableComponent::ZsetCurrentValue(juce::uint32 key, const juce::var& value)
{
    if (currentValues == nullptr || !currentValues->ZsetValue(key, value))
        return false;
    znotifyValueUpdated(key, false);
    ZpropagateParentModifiedState(true);
    return true;
}

// ---- listeners ----

void ZCompilableComponent::ZaddModuleListener(ZModuleComponentListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZCompilableComponent::ZremoveModuleListener(ZModuleComponentListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void ZCompilableComponent::znotifyValueUpdated(unsigned int key, bool all)
{
    for (int i = listeners.size(); --i >= 0;)
        if (i < listeners.size())
            if (auto* listener = listeners.getUnchecked(i))
                listener->ZcurrentValueUpdatedHandler(key, all);
}

// ---- loop check ----

bool ZCompilableComponent::ZcheckLinkLoop(ZComponent* target, bool flag, unsigned int stamp)
{
    std::vector<ZConnectivityComponent*> pending{this};
    std::vector<ZConnectivityComponent*> next;
    while (!pending.empty())
    {
        ZConnectivityComponent* node = pending.back();
        pending.pop_back();
        auto* module = ZCompilableComponent::ZasCompilable(node);
        if (module == nullptr)
        {
            if (!node->ZcheckLinkLoop(target, flag, stamp))
                return false;
            continue;
        }
        // The search stops at a feedback module, through which a loop may be closed.
        if (module->ZisFeedback() || module->loopCheckStamp == stamp)
            continue;
        module->loopCheckStamp = stamp;
        if (module == target)
            return false;
        next.clear();
        for (auto* point : module->outputPoints)
        {
            if (point == nullptr)
                continue;
            if (point->ZisOutput())
            {
                for (auto* object : point->outputLinks)
                    if (auto* link = dynamic_cast<ZLink*>(object); link != nullptr && link->destinationComponent)
                        next.push_back(link->destinationComponent);
            }
            else if (auto* owner = point->ZgetParentComponent())
            {
                next.push_back(owner);
            }
        }
        // Visit in the order of the points and links.
        pending.insert(pending.end(), next.rbegin(), next.rend());
    }
    return true;
}

// ---- levelling ----

bool ZCompilableComponent::zfindLevel()
{
    if (ZisSource())
    {
        levelKnown = true;
        highestInputHop = 0;
        level = 1;
        return true;
    }
    if (levelKnown)
    {
        level = highestInputHop + 1;
        return true;
    }
    highestInputHop = 0;
    levelKnown = true;
    const int limit = pointLimit(numInputPoints, inputPoints);
    for (int i = 0; i < limit; ++i)
    {
        auto* point = ZCompilableIO::ZasCompilable(inputPoints.getUnchecked(i));
        if (point == nullptr || !point->connected)
            continue;
        if (!point->ZisInput())
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZCompilableIO::ZgetInputHopCount: Invalid IO point behaviour!");
            levelKnown = false;
            return false;
        }
        if (point->hopCount < 0)
        {
            levelKnown = false;
            return false;
        }
        highestInputHop = juce::jmax(highestInputHop, point->hopCount);
    }
    level = highestInputHop + 1;
    return true;
}

bool ZCompilableComponent::ZcompileObject()
{
    // A module is levelled once, when the last module driving it has its level; its walk then
    // visits each destination once. Every module and wire is thus handled once per walk, where
    // revisiting the modules still waiting for a driver from every later path would take time
    // quadratic in the design. The levels, and the answer (false when a module reached in this
    // walk was still waiting), are those of a depth-first walk through the outputs.
    auto levelModule = [](ZCompilableComponent* module)
    {
        if (!module->zfindLevel())
            return false;
        for (auto* io : module->outputPoints)
            if (auto* point = ZCompilableIO::ZasCompilable(io); point != nullptr && point->connected)
                point->ZsetOutputHopCount(module->level);
        module->compiled = true;
        return true;
    };
    if (compiled)
        return true;
    if (!levelModule(this))
        return false;

    bool complete = true;
    std::vector<ZCompilableComponent*> pending{this};
    // Destination IDs reached from the module being walked, listed and marked in a bit per ID,
    // so a wide fan-out is checked in constant time per wire.
    std::vector<unsigned short> visited;
    std::vector<juce::uint64> seen((1u << 16) / 64, 0);
    auto wasSeen = [&seen](unsigned short id) { return (seen[id >> 6] >> (id & 63) & 1u) != 0; };
    while (!pending.empty())
    {
        ZCompilableComponent* module = pending.back();
        pending.pop_back();
        for (unsigned short id : visited)
            seen[id >> 6] = 0;
        visited.clear();
        for (auto* io : module->outputPoints)
        {
            auto* point = ZCompilableIO::ZasCompilable(io);
            if (point == nullptr || !point->connected || point->destinationsCompiled)
                continue;
            point->destinationsCompiled = true;
            for (auto* object : point->outputLinks)
            {
                auto* link = ZCompilableLink::ZasCompilable(object);
                if (link == nullptr || wasSeen(link->destinationComponentID))
                    continue;
                visited.push_back(link->destinationComponentID);
                seen[link->destinationComponentID >> 6] |= (juce::uint64) 1 << (link->destinationComponentID & 63);
                auto* destination = ZCompilableComponent::ZasCompilable(link->destinationComponent);
                if (destination == nullptr)
                {
                    ZLogger::Zlog(ZLOG_ERROR, "ZCompilableLink::ZcompileDestinationObject: Non compilable "
                                              "destionation object");
                    continue;
                }
                if (destination->compiled)
                    continue;
                if (levelModule(destination))
                {
                    pending.push_back(destination);
                    continue;
                }
                // Still waiting for a driver: levelled when the last one reaches it.
                point->destinationsCompiled = false;
                complete = false;
            }
        }
    }
    return complete;
}

// ---- buffers ----

void ZCompilableComponent::ZassignIOBuffer(int atLevel, juce::uint16& highestAudio, juce::uint16& highestLogic)
{
    if (atLevel != level)
        return;
    if (!readyForAssignment)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZassignIOBuffer: Module not ready for assignment");
        return;
    }
    const int inputs = pointLimit(numInputPoints, inputPoints);
    for (int i = 0; i < inputs; ++i)
        if (auto* point = ZCompilableIO::ZasCompilable(inputPoints.getUnchecked(i));
            point != nullptr && !point->connected)
            point->ZassignPointAndLinkIOBuffer(
                ZgetEmptyInputIOBuffer((ZorvanIOType) point->ioType, highestAudio, highestLogic));
    const int outputs = pointLimit(numOutputPoints, outputPoints);
    for (int i = 0; i < outputs; ++i)
    {
        auto* point = ZCompilableIO::ZasCompilable(outputPoints.getUnchecked(i));
        if (point == nullptr)
            continue;
        const auto type = (ZorvanIOType) point->ioType;
        const juce::uint16 buffer = point->connected ? ZgetNextIOBuffer(type, highestAudio, highestLogic)
                                                     : ZgetEmptyOutputIOBuffer(type, highestAudio, highestLogic);
        point->ZassignPointAndLinkIOBuffer(buffer);
        buffersReleased = false;
    }
    inputsToRelease = true;
    ZreleaseAllInputPointIOBuffers();
}

void ZCompilableComponent::zreleaseStep(std::vector<ZCompilableComponent*>& upstream)
{
    if (buffersReleased)
        return;
    buffersReleased = true;
    for (auto* io : outputPoints)
    {
        auto* point = ZCompilableIO::ZasCompilable(io);
        if (point == nullptr || !point->connected || point->bufferReleased)
            continue;
        if (!point->ZisAllOutputLinkReleased())
        {
            buffersReleased = false;
            continue;
        }
        ZreleaseIOBuffer((ZorvanIOType) point->ioType, point->ioBufferID);
        point->bufferReleased = true;
    }
    // The inputs are walked again only when one has been assigned since they were last all given
    // back: a module feeding many readers is visited once per reader, its inputs not each time.
    if (!inputsToRelease)
        return;
    bool ownerPushed = false;
    const int inputs = pointLimit(numInputPoints, inputPoints);
    for (int i = 0; i < inputs; ++i)
    {
        auto* point = ZCompilableIO::ZasCompilable(inputPoints.getUnchecked(i));
        if (point == nullptr || !point->connected)
            continue;
        point->bufferReleased = true;
        if (point->ZisInput())
        {
            // Only a wire released now can let its source give a buffer back: a source is
            // visited again only then, so a cascade over a wide design stays linear.
            if (auto* link = ZCompilableLink::ZasCompilable(point->inputLink); link != nullptr && !link->released)
            {
                link->released = true;
                if (auto* source = ZCompilableComponent::ZasCompilable(link->sourceComponent))
                    upstream.push_back(source);
            }
        }
        else if (auto* owner = ZCompilableComponent::ZasCompilable(point->ZgetParentComponent());
                 owner != nullptr && owner != this)
        {
            upstream.push_back(owner);
            ownerPushed = true; // pushed on every visit, as before
        }
    }
    inputsToRelease = ownerPushed;
}

void ZCompilableComponent::ZreleaseAllInputPointIOBuffers()
{
    // The cascade to the modules upstream runs on a work list; each module's step only marks
    // and gives back, so the order of the visits changes nothing.
    std::vector<ZCompilableComponent*> pending{this};
    std::vector<ZCompilableComponent*> upstream;
    while (!pending.empty())
    {
        ZCompilableComponent* module = pending.back();
        pending.pop_back();
        upstream.clear();
        module->zreleaseStep(upstream);
        pending.insert(pending.end(), upstream.rbegin(), upstream.rend());
    }
}
