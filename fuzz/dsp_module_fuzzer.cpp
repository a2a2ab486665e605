// Reads arbitrary bytes as one DSP module element (its class chosen by DEF_ID among the design
// components), writes it, reads the result into a fresh module and writes that again: the two
// texts must be equal.
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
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
    return 0;
}
