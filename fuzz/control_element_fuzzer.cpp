// Reads arbitrary bytes as one control element (its class chosen by DEF_ID among the design
// components), writes it with every writer flag, reads the result into a fresh control and
// writes that again: the two texts must be equal.
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSPProxyManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
std::unique_ptr<ZControlBaseComponent> readControl(juce::XmlElement& element)
{
    const int id = ZXMLAttributes::ZreadInteger<int>(element, "DEF_ID", Z_OBJECT_ID_NONE);
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* control = dynamic_cast<ZControlBaseComponent*>(object.get());
    if (control == nullptr || !control->ZloadXML(&element))
        return nullptr;
    object.release();
    return std::unique_ptr<ZControlBaseComponent>(control);
}

juce::String save(ZControlBaseComponent& control)
{
    juce::MemoryOutputStream out;
    if (!control.ZupdateXML(&out, true, true, true))
        return {};
    return out.toUTF8();
}

void check(const uint8_t* data, size_t size)
{
    auto xml = ZInputText::ZparseXMLBytes(data, size);
    if (xml == nullptr)
        return;
    auto control = readControl(*xml);
    if (control == nullptr)
        return;
    const juce::String first = save(*control);
    auto again = ZInputText::ZparseXMLText(first);
    if (again == nullptr)
        __builtin_trap();
    auto reread = readControl(*again);
    if (reread == nullptr || save(*reread) != first)
        __builtin_trap();
}
} // namespace

extern "C" int zfuzz_control_element_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    check(data, size);
    // Controls attach to proxies when they load; the ones nobody uses go.
    ZDSPProxyManager::ZgetInstance()->ZremoveUnusedProxies();
    return 0;
}
