// Drawing item reader: any bytes as a COMPONENT element of any DEF_ID; a drawing item that
// loads (image data of any count and text included) must save, load again and save the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/ZInputText.h"
#include "objects/ZBaseObject.h"
#include "model/drawing/ZDrawingComponent.h"

#include <memory>

namespace
{
std::unique_ptr<ZDrawingComponent> load(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    const int id = element->getIntAttribute("DEF_ID");
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* item = dynamic_cast<ZDrawingComponent*>(object.get());
    if (item == nullptr || !item->ZloadXML(element.get()))
        return nullptr;
    object.release();
    return std::unique_ptr<ZDrawingComponent>(item);
}

juce::String save(ZDrawingComponent& item)
{
    juce::MemoryOutputStream out;
    if (!item.ZupdateXML(&out, true, false, false))
        std::abort(); // an item writes to memory without fail
    return out.toUTF8();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 262144)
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
