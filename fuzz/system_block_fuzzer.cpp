// System block reader: any bytes as a block element of any DEF_ID, with point and cable
// children of any DEF_ID and nesting; a block that loads must save, load again and save the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "objects/ZBaseObject.h"
#include "model/system/ZSystemComponent.h"

#include "ZFuzzStartup.h"

#include <memory>

// Blocks take their points and images from the built-in definitions.
void ZfuzzSetUp()
{
    if (!ZDefinitionLibraryManager::ZloadDefinitionLibraries())
        __builtin_trap();
}

namespace
{
std::unique_ptr<ZSystemComponent> load(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    const int id = element->getIntAttribute("DEF_ID");
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* block = dynamic_cast<ZSystemComponent*>(object.get());
    if (block == nullptr || !block->ZloadXML(element.get()))
        return nullptr;
    object.release();
    return std::unique_ptr<ZSystemComponent>(block);
}

juce::String save(ZSystemComponent& block)
{
    juce::MemoryOutputStream out;
    if (!block.ZupdateXML(&out, true, false, false))
        std::abort(); // a block writes to memory without fail
    return out.toUTF8();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    auto first = load(ZInputText::ZdecodeText(data, size));
    if (first == nullptr)
        return 0;
    const juce::String saved = save(*first);
    auto second = load(saved);
    if (second == nullptr)
        std::abort(); // what was saved must load again
    if (save(*second) != saved)
        std::abort(); // and save to the same text
    return 0;
}
