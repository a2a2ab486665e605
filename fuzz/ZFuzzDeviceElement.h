#pragma once
// A device element as the project reader reads it: any bytes as the element of the tag,
// read by the class its DEF_ID names when that is the expected class. An element that loads
// must save, load again into a new device of a new project and save to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZObjectFactory.h"
#include "model/project/ZProjectContainer.h"

namespace zfuzz
{
// A device of the element's class, in the project, read from the element; null when it fails.
template <class Device>
Device* zloadDeviceElement(ZProjectContainer& project, juce::XmlElement& element, const char* className)
{
    const auto id = (ZorvanObjectID) ZXMLAttributes::ZreadInteger<int>(element, "DEF_ID", 0);
    const auto* entry = ZObjectFactory::ZfindClass(id);
    if (entry == nullptr || juce::String(entry->className) != className)
        return nullptr;
    std::unique_ptr<Device> device(dynamic_cast<Device*>(ZBaseObject::ZcreateObject(id, &project, nullptr)));
    if (device == nullptr || !device->ZloadXML(&element) || !project.ZaddChild(device.get()))
        return nullptr;
    return device.release();
}

template <class Device>
juce::String zsaveDeviceElement(Device& device)
{
    juce::MemoryOutputStream out;
    if (!device.ZupdateXML(&out, true, false, false))
        std::abort(); // a device that loaded must save
    return out.toString();
}

inline std::unique_ptr<ZProjectContainer> znewProject()
{
    return std::unique_ptr<ZProjectContainer>(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
}

template <class Device>
int ZfuzzDeviceElement(const uint8_t* data, size_t size, const char* tag, const char* className)
{
    if (size > 65536)
        return 0;
    auto element = ZInputText::ZparseXMLBytes(data, size);
    if (element == nullptr || !element->hasTagName(tag))
        return 0;
    auto project = znewProject();
    if (project == nullptr)
        return 0;
    auto* device = zloadDeviceElement<Device>(*project, *element, className);
    if (device == nullptr)
        return 0;
    const juce::String first = zsaveDeviceElement(*device);
    auto again = ZInputText::ZparseXMLText(first);
    if (again == nullptr)
        std::abort();
    // A project of its own, as a saved file is opened: names and IDs are unique per project.
    auto other = znewProject();
    if (other == nullptr)
        std::abort();
    auto* copy = zloadDeviceElement<Device>(*other, *again, className);
    if (copy == nullptr)
        std::abort(); // what was saved must load again
    if (zsaveDeviceElement(*copy) != first)
        std::abort(); // and save to the same text
    return 0;
}
} // namespace zfuzz
