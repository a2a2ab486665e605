// Control-panel page reader: any bytes as the element of a page of any kind (chosen by its
// DEF_ID) or as a CAN_CONTROLLER; picture data of any count, PANEL_TYPE and BUS_ID of any text
// included. A page or controller that loads must save, load again and save the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/ZInputText.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelContainer.h"
#include "objects/ZBaseObject.h"

namespace
{
// The element made into a page or controller of its DEF_ID and read; null when it is neither.
std::unique_ptr<ZBaseObject> zload(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    const int id = element->getIntAttribute("DEF_ID");
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER));
    if (dynamic_cast<ZControlPanelContainer*>(object.get()) == nullptr &&
        dynamic_cast<ZCANControllerContainer*>(object.get()) == nullptr)
        return nullptr;
    if (!object->ZloadXML(element.get()))
        return nullptr;
    return object;
}

juce::String zsave(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    if (!object.ZupdateXML(&out, true, false, false))
        std::abort(); // writing to memory does not fail
    return out.toUTF8();
}
} // namespace

extern "C" int zfuzz_panel_elements_fuzzer(const uint8_t* data, size_t size)
{
    if (size > 262144)
        return 0;
    auto first = zload(ZInputText::ZdecodeText(data, size));
    if (first == nullptr)
        return 0;
    const juce::String saved = zsave(*first);
    auto second = zload(saved);
    if (second == nullptr)
        std::abort(); // what was saved must load again
    if (zsave(*second) != saved)
        std::abort(); // and save to the same text
    return 0;
}
