// Reads arbitrary bytes as module values: every PRESET element (the root or any direct child)
// as a value set, and a COMPONENT element as the values and editing attributes of a compilable
// module. Each is written back, read again and must write the same bytes. A ZORVAN document is
// also imported as a module settings file; what imports is exported, and the export imports
// again and exports the same bytes.
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/modules/ZCompilableComponent.h"
#include "objects/ZIO.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
// A module with the mixer's definition; buffers are never asked for here.
class FuzzModule : public ZCompilableComponent
{
public:
    FuzzModule()
    {
        objectID = 6;
        ZobjectInitialize();
        definition = ZDefinitionLibraryManager::ZgetDefinition(6u);
        // Points are read under the names a DSP module reads them by.
        allowedInputTags = ZIO::C_DSPAllowedInputIO;
        allowedOutputTags = ZIO::C_DSPAllowedOutputIO;
        allowedInOutTags = ZIO::C_DSPAllowedInputOutputIO;
        allowedTagCount = 9;
    }
    juce::uint16 ZgetNextIOBuffer(ZorvanIOType, juce::uint16&, juce::uint16&) override { return 0xFFFF; }
    void ZreleaseIOBuffer(ZorvanIOType, juce::uint16) override {}
    juce::uint16 ZgetEmptyInputIOBuffer(ZorvanIOType, juce::uint16&, juce::uint16&) override { return 0xFFFF; }
    juce::uint16 ZgetEmptyOutputIOBuffer(ZorvanIOType, juce::uint16&, juce::uint16&) override { return 0xFFFF; }
    int ZdetermineTolmarProcessType(ZorvanValueDataType) override { return 0; }
};

template <class T>
juce::String save(T& object)
{
    juce::MemoryOutputStream out;
    object.ZupdateXML(&out, true, false, false);
    return out.toUTF8();
}

juce::String saveModule(FuzzModule& module)
{
    juce::MemoryOutputStream out;
    ZBaseObject::ZwriteText(&out, "<COMPONENT");
    module.ZupdateXML(&out, true, false, false);
    ZBaseObject::ZwriteText(&out, "\n</COMPONENT>");
    return out.toUTF8();
}

void readPreset(juce::XmlElement& element)
{
    auto preset = ZModulePreset::ZcreateEmpty(nullptr, 0);
    if (!preset->ZloadXML(&element))
        return;
    const juce::String saved = save(*preset);
    auto again = ZInputText::ZparseXMLText(saved);
    if (again == nullptr)
        __builtin_trap(); // what we write must always read back
    auto second = ZModulePreset::ZcreateEmpty(nullptr, 0);
    if (!second->ZloadXML(again.get()) || save(*second) != saved)
        __builtin_trap(); // a saved set reads back to the same bytes
    second->ZcleanupPresetValueSet(preset.get());
    preset->ZapplyPreset(second.get());
}

void readModule(juce::XmlElement& element)
{
    FuzzModule module;
    module.numInputGroups = 2;
    module.numOutputGroups = 2;
    if (!module.ZloadXML(&element))
        return;
    const juce::String saved = saveModule(module);
    auto again = ZInputText::ZparseXMLText(saved);
    if (again == nullptr)
        __builtin_trap();
    FuzzModule second;
    second.numInputGroups = 2;
    second.numOutputGroups = 2;
    if (!second.ZloadXML(again.get()) || saveModule(second) != saved)
        __builtin_trap();
    // A group change rebuilds the values and strips every preset.
    second.numInputGroups = 1;
    second.zreGenerateCurrentValueList(false, false, 0);
    for (int id = 0; id < ZCompilableComponent::C_numPresets; id += 19)
        second.ZcopyPreset((juce::uint16) id, (juce::uint16)(id + 1));
}
juce::File fuzzFolder()
{
    static const juce::File folder = []
    {
        auto dir = juce::File::getSpecialLocation(juce::File::tempDirectory)
                       .getChildFile("module_values_fuzzer_" + juce::String(juce::Time::currentTimeMillis()));
        dir.createDirectory();
        return dir;
    }();
    return folder;
}

void readSettingsFile(const uint8_t* data, size_t size)
{
    const juce::File input = fuzzFolder().getChildFile("input.dspxml");
    if (!input.replaceWithData(data, size))
        return;
    FuzzModule module;
    module.numInputGroups = 2;
    module.numOutputGroups = 2;
    module.zreGenerateCurrentValueList(true, false, 0);
    juce::String error;
    if (!module.ZimportCurrentValueFromFile(input, error))
    {
        if (error.isEmpty())
            __builtin_trap(); // a refusal always says why
        return;
    }
    const juce::File exported = fuzzFolder().getChildFile("exported.dspxml");
    if (!module.ZexportCurrentValueToFile(exported, error))
        return; // a full disk
    FuzzModule second;
    second.numInputGroups = 2;
    second.numOutputGroups = 2;
    second.zreGenerateCurrentValueList(true, false, 0);
    if (!second.ZimportCurrentValueFromFile(exported, error))
        __builtin_trap(); // an export always imports into a module of the same shape
    juce::MemoryBlock first, again;
    exported.loadFileAsData(first);
    if (!second.ZexportCurrentValueToFile(exported, error))
        return;
    exported.loadFileAsData(again);
    if (first != again)
        __builtin_trap(); // and exports the same bytes
}
} // namespace

extern "C" int zfuzz_module_values_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    auto xml = ZInputText::ZparseXMLBytes(data, size);
    if (xml == nullptr)
        return 0;
    if (xml->getTagName().equalsIgnoreCase("COMPONENT"))
        readModule(*xml);
    if (xml->getTagName().equalsIgnoreCase("ZORVAN"))
        readSettingsFile(data, size);
    if (xml->getTagName().equalsIgnoreCase("PRESET"))
        readPreset(*xml);
    for (auto* child : xml->getChildIterator())
        if (child->getTagName().equalsIgnoreCase("PRESET"))
            readPreset(*child);
    return 0;
}
