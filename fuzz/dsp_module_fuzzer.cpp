// Reads arbitrary bytes as one DSP module element (its class chosen by DEF_ID among the design
// components), writes it, reads the result into a fresh module and writes that again: the two
// texts must be equal. The module's netlist parameter entries and preset rows are then written
// into images of its family: a refusal is fine, a crash is not.
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "ids/ZDSPRaruzoviruNetlist.h"
#include "ids/ZDSPRaruzoviruPreset.h"
#include "ids/ZDSPVarnelloNetlist.h"
#include "ids/ZDSPVarnelloPreset.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "objects/ZObjectFactory.h"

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
    for (juce::uint16 id : {(juce::uint16) 0, (juce::uint16) 1, (juce::uint16) 199})
    {
        presets->ZenablePreset(id, "P", false);
        compiled->ZwritePresetData(id, presets.get());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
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
    writeImages(*reread);
    return 0;
}
