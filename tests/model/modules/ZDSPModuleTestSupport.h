#pragma once
// DSP modules built from the built-in definitions, wired by hand, saved and read as text.
#include "ZLogCapture.h"
#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/modules/ZModuleIO.h"
#include "objects/ZObjectFactory.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace zdsp
{
// Built-in definitions used by the tests.
constexpr int C_gain = 1;          // G_1 audio in, G_1 audio out
constexpr int C_mixer = 6;         // G_1 audio in, G_2 audio out
constexpr int C_summer = 7;        // G_0 audio out, G_1 audio in
constexpr int C_peq = 11;          // multi-band
constexpr int C_siggen = 29;       // source, G_2 audio out
constexpr int C_meter = 30;        // output, G_1 audio in
constexpr int C_logic = 32;        // G_1 logic in and out
constexpr int C_ducker = 27;       // G_0 audio in, G_0 logic out, G_1 audio in and out
constexpr int C_controlScale = 34; // G_1 control in and out

// The built-in definition libraries, loaded once when a test first needs them.
inline void loadBuiltInDefinitions()
{
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

// A module made by the object factory from its definition, with its points built for the group counts.
inline std::unique_ptr<ZDSPCompilableComponent> makeModule(int definitionID, int inputGroups = 1, int outputGroups = 1,
                                                           int dspType = 1)
{
    loadBuiltInDefinitions();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(definitionID, nullptr, nullptr));
    auto* module = dynamic_cast<ZDSPCompilableComponent*>(object.get());
    if (module != nullptr)
        object.release();
    else
    {
        // Definitions whose own class is built elsewhere (I/O modules) as a plain compiled module.
        module = new ZDSPCompilableComponent();
        module->objectID = definitionID;
        module->ZobjectInitialize();
        if (module->moduleDefinition == nullptr)
        {
            delete module;
            return nullptr;
        }
    }
    module->dspType = dspType;
    module->numInputGroups = inputGroups;
    module->numOutputGroups = outputGroups;
    module->ZreConstructIOPointsFromDefinition();
    return std::unique_ptr<ZDSPCompilableComponent>(module);
}

// Joins output point `out` of `from` to input point `in` of `to` (modules or cards) with a wire of
// the point's kind.
inline ZCompilableLink* wire(ZConnectivityComponent& from, int out, ZConnectivityComponent& to, int in)
{
    ZIO* source = from.ZgetOutputPoint(out);
    ZIO* destination = to.ZgetInputPoint(in);
    if (source == nullptr || destination == nullptr)
        return nullptr;
    auto* link = dynamic_cast<ZCompilableLink*>(
        ZBaseObject::ZcreateObject(source->ZgetLinkObjectID(), source, nullptr, Z_OBJECT_KIND_LINK));
    if (link == nullptr)
        return nullptr;
    link->sourceComponent = &from;
    link->destinationComponent = &to;
    link->sourceComponentID = from.componentID;
    link->destinationComponentID = to.componentID;
    link->sourceIndex = out;
    link->destinationIndex = in;
    source->outputLinks.add(link);
    destination->inputLink = link;
    source->ZupdateConnectedFlag();
    destination->ZupdateConnectedFlag();
    return link;
}

inline juce::String saveModule(ZDSPModuleComponent& module, bool withValues = true)
{
    juce::MemoryOutputStream out;
    if (!module.ZupdateXML(&out, withValues, false, false))
        return {};
    return out.toUTF8();
}

// A module read from its COMPONENT element (the class chosen by its DEF_ID); null when the load fails.
inline std::unique_ptr<ZDSPModuleComponent> loadModule(const juce::String& text)
{
    loadBuiltInDefinitions();
    auto xml = ZInputText::ZparseXMLText(text);
    if (xml == nullptr)
        return nullptr;
    const int id = xml->getIntAttribute("DEF_ID", Z_OBJECT_ID_NONE);
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* module = dynamic_cast<ZDSPModuleComponent*>(object.get());
    if (module == nullptr || !module->ZloadXML(xml.get()))
        return nullptr;
    object.release();
    return std::unique_ptr<ZDSPModuleComponent>(module);
}

// A Tolmar netlist that shows the words written into a core section.
class TestNetlist : public ZDSPTolmarNetlist
{
public:
    explicit TestNetlist(juce::uint32 cores) { ZinitializeNetlistHeader(1, cores); }
    // The words from the first write position up to the current one.
    std::vector<int> words(juce::uint32 core)
    {
        std::vector<int> all;
        for (juce::uint32 at = C_firstWritePosition; at + 1 < writePosition[core]; at += 2)
            all.push_back((int) zreadWord(coreStart[core] + at));
        return all;
    }
};
} // namespace zdsp
