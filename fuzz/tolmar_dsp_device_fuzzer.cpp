// Tolmar DSP device element: any bytes as a TOLMAR_DSP_DEVICE element read by the class its
// DEF_ID names, as the project reader does. An element that loads must save, load again into a
// new device and save to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZObjectFactory.h"
#include "model/project/ZProjectContainer.h"
#include "model/devices/ZTolmarDSPDevice.h"

namespace
{
// A device of the element's class, in the project, read from the element; null when it fails.
ZTolmarDSPDevice* zload(ZProjectContainer& project, juce::XmlElement& element)
{
    const auto id = (ZorvanObjectID) ZXMLAttributes::ZreadInteger<int>(element, "DEF_ID", 0);
    const auto* entry = ZObjectFactory::ZfindClass(id);
    if (entry == nullptr || juce::String(entry->className) != "ZTolmarDSPDevice")
        return nullptr;
    std::unique_ptr<ZTolmarDSPDevice> device(
        dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(id, &project, nullptr)));
    if (device == nullptr || !device->ZloadXML(&element) || !project.ZaddChild(device.get()))
        return nullptr;
    return device.release();
}

juce::String zsave(ZTolmarDSPDevice& device)
{
    juce::MemoryOutputStream out;
    if (!device.ZupdateXML(&out, true, false, false))
        std::abort(); // a device that loaded must save
    return out.toString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    auto element = ZInputText::ZparseXMLBytes(data, size);
    if (element == nullptr || !element->hasTagName("TOLMAR_DSP_DEVICE"))
        return 0;
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    if (project == nullptr)
        return 0;
    auto* device = zload(*project, *element);
    if (device == nullptr)
        return 0;
    const juce::String first = zsave(*device);
    auto again = ZInputText::ZparseXMLText(first);
    if (again == nullptr)
        std::abort();
    // A project of its own, as a saved file is opened: names and IDs are unique per project.
    std::unique_ptr<ZProjectContainer> other(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    if (other == nullptr)
        std::abort();
    auto* copy = zload(*other, *again);
    if (copy == nullptr)
        std::abort(); // what was saved must load again
    if (zsave(*copy) != first)
        std::abort(); // and save to the same text
    return 0;
}
