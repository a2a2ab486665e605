// Reads arbitrary bytes as one DSP module element (its class chosen by DEF_ID among the design
// components), writes it, reads the result into a fresh module and writes that again: the two
// texts must be equal. A third-party list read with it must copy to the same text, fill the
// project table with every entry, lay each name into both images' records as its UTF-8 prefix,
// and give back every name it held on removal. The module's netlist parameter entries and
// preset rows are then written into images of its family: a refusal is fine, a crash is not.
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZUniqueName.h"
#include "core/ZXMLAttributes.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/varnello/ZDSPVarnello3rdPartyControlConfig.h"
#include "model/modules/ZDSP3rdPartyControlList.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "objects/ZObjectFactory.h"

#include <cstring>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
std::unique_ptr<ZDSPModuleComponent> readModule(juce::XmlElement& element)
{
    const int id = ZXMLAttributes::ZreadInteger<int>(element, "DEF_ID", Z_OBJECT_ID_NONE);
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* module = dynamic_cast<ZDSPModuleComponent*>(object.get());
    if (module == nullptr || !module->ZloadXML(&element))
        return nullptr;
    object.release();
    return std::unique_ptr<ZDSPModuleComponent>(module);
}

juce::String save(ZDSPModuleComponent& module)
{
    juce::MemoryOutputStream out;
    if (!module.ZupdateXML(&out, true, false, false))
        return {};
    return out.toUTF8();
}

juce::String saveList(ZDSP3rdPartyControlList& list)
{
    juce::MemoryOutputStream out;
    if (!list.ZupdateXML(&out, true, false, false))
        return {};
    return out.toUTF8();
}

// The name bytes of a record: the name's UTF-8 up to 33 bytes, cut before a character that
// does not fit whole, then zeros.
bool nameBytesMatch(const unsigned char* record, const juce::String& name)
{
    const char* utf8 = name.toRawUTF8();
    const size_t size = name.getNumBytesAsUTF8();
    size_t kept = size < 33 ? size : 33;
    while (kept > 0 && kept < size && (static_cast<unsigned char>(utf8[kept]) & 0xC0) == 0x80)
        --kept;
    if (std::memcmp(record, utf8, kept) != 0)
        return false;
    for (size_t i = kept; i < 33; ++i)
        if (record[i] != 0)
            return false;
    return true;
}

void checkThirdPartyList(ZDSPModuleComponent& module)
{
    ZDSP3rdPartyControlList* list = module.thirdPartyControlList.get();
    if (list == nullptr)
        return;
    const juce::String text = saveList(*list);
    ZDSP3rdPartyControlList copy;
    copy.objectID = ZDSP3rdPartyControlList::C_objectID;
    copy.ZobjectInitialize();
    list->ZobjectClone(&copy, false);
    if (saveList(copy) != text)
        __builtin_trap();

    const int entries = list->ZgetNumConfigs();
    juce::Array<ZDSP3rdPartyConfigData*> table;
    int index = 0;
    module.ZfillModule3rdPartyControlConfigList(table, index, 1, "Device");
    if (table.size() != entries || index != entries)
        __builtin_trap();

    ZDSPVarnello3rdPartyControlConfig varnello;
    ZDSPTolmar3rdPartyControlConfig tolmar;
    ZUniqueName names;
    juce::uint32 count = 0;
    list->ZforEachConfig(
        [&](ZDSP3rdPartyConfigData& entry)
        {
            names.ZaddName(entry.name);
            ++count;
            ZDSP3rdPartyConfigRecord record;
            record.name = &entry.name;
            record.channel = entry.description.channel;
            record.aux = entry.description.aux;
            record.parameter = entry.description.parameter;
            record.moduleDefinitionName = &entry.name;
            for (ZDSPZorvan3rdPartyControlConfig* image :
                 {(ZDSPZorvan3rdPartyControlConfig*) &varnello, (ZDSPZorvan3rdPartyControlConfig*) &tolmar})
            {
                const int before = image->ZgetNumOfConfig();
                const bool full = before >= image->ZgetMaxNumOfConfig();
                if (image->ZwriteNextConfigValue(record) == full)
                    __builtin_trap();
                if (full)
                    continue;
                const unsigned char* at =
                    image->ZgetBuffer() + (image == &tolmar ? 2 : 1) + (size_t) before * (image == &tolmar ? 128 : 64);
                if (image->ZgetNumOfConfig() != before + 1 || !nameBytesMatch(at, entry.name))
                    __builtin_trap();
            }
        });
    if (!module.Zremove3rdPartyConfig(-1, names, count) || count != 0 || !list->ZisEmpty() || names.ZgetNumNames() != 0)
        __builtin_trap();
}

void writeImages(ZDSPModuleComponent& module)
{
    auto* compiled = dynamic_cast<ZDSPCompilableComponent*>(&module);
    if (compiled == nullptr)
        return;
    ZDSPZorvanNetlist::Ptr netlist;
    ZDSPZorvanPreset::Ptr presets;
    if (compiled->dspType == 0)
    {
        netlist = new ZDSPVarnelloNetlist();
        presets = new ZDSPVarnelloPreset();
    }
    else
    {
        netlist = compiled->dspType == 2 ? new ZDSPRaruzoviruNetlist() : new ZDSPTolmarNetlist();
        presets = compiled->dspType == 2 ? new ZDSPRaruzoviruPreset() : new ZDSPTolmarPreset();
    }
    netlist->ZinitializeNetlistHeader(1, 1);
    presets->ZinitializePresetHeader(1);
    juce::uint32 parameters = 0, meters = 0;
    compiled->ZwriteNetlistParam(parameters, meters, netlist.get());
    ZDSPCompilableComponent::ZPresetRows rows;
    for (juce::uint16 id : {(juce::uint16) 0, (juce::uint16) 1, (juce::uint16) 199})
    {
        presets->ZenablePreset(id, "P", false);
        compiled->ZwritePresetData(id, presets.get(), rows);
    }
}
} // namespace

extern "C" int zfuzz_dsp_module_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    auto xml = ZInputText::ZparseXMLBytes(data, size);
    if (xml == nullptr)
        return 0;
    auto module = readModule(*xml);
    if (module == nullptr)
        return 0;
    const juce::String first = save(*module);
    auto again = ZInputText::ZparseXMLText(first);
    if (again == nullptr)
        __builtin_trap();
    auto reread = readModule(*again);
    if (reread == nullptr || save(*reread) != first)
        __builtin_trap();
    checkThirdPartyList(*reread);
    writeImages(*reread);
    return 0;
}
