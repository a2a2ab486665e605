// Element readers of the I/O modules, the physical I/O cards and their physical points: one
// module element is read, saved, read again from the saved text and saved to the same text.
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
bool isIOModuleOrCard(int id)
{
    return (id >= 3 && id <= 4) || (id >= 63 && id <= 64) || (id >= 73 && id <= 74) || (id >= 116 && id <= 119) ||
           (id >= 121 && id <= 123) ||
           (id >= 65505 && id <= 65527 && id != 65516 && id != 65517 && id != 65518 && id != 65519);
}

// The module of the element's DEF_ID read from the element, or none.
std::unique_ptr<ZDSPModuleComponent> load(const juce::String& text)
{
    juce::String reason;
    auto element = ZInputText::ZparseXMLText(text, &reason);
    if (element == nullptr)
        return nullptr;
    const int id = ZXMLAttributes::ZreadInteger<int>(*element, "DEF_ID", 0);
    if (!isIOModuleOrCard(id))
        return nullptr;
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* module = dynamic_cast<ZDSPModuleComponent*>(object.get());
    if (module == nullptr || !module->ZloadXML(element.get()))
        return nullptr;
    object.release();
    return std::unique_ptr<ZDSPModuleComponent>(module);
}

juce::String save(ZDSPModuleComponent& module)
{
    juce::MemoryOutputStream out;
    if (!module.ZupdateXML(&out, true, false, false))
        std::abort(); // writing to memory cannot fail
    return out.toString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    if (size > 65536)
        return 0;
    auto first = load(ZInputText::ZdecodeText(data, size));
    if (first == nullptr)
        return 0;
    // Ask the card for every buffer a wire could name.
    if (auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(first.get()))
        for (int index = -1; index <= card->inputPoints.size() + card->outputPoints.size(); ++index)
            card->ZgetIOBufferForPhysicalPoint(index);
    const juce::String saved = save(*first);
    auto second = load(saved);
    if (second == nullptr)
        std::abort(); // what was saved must load again
    if (save(*second) != saved)
        std::abort(); // and save to the same text
    return 0;
}
