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
    auto* added = device.get();
    if (device == nullptr || !device->ZloadXML(&element) || !project.ZaddChild(std::move(device)))
        return nullptr;
    return added;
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
// The project's devices read from the element under a PROJECT element, through the project's
// own child reader; null when it fails.
inline std::unique_ptr<ZProjectContainer> zloadProjectChild(const juce::XmlElement& device)
{
    auto project = znewProject();
    if (project == nullptr)
        std::abort();
    juce::XmlElement wrapper("PROJECT");
    wrapper.addChildElement(new juce::XmlElement(device));
    if (!project->ZloadContainerXML(&wrapper))
        return nullptr;
    return project;
}

inline juce::String zsaveProjectChildren(ZProjectContainer& project)
{
    juce::String text;
    for (auto* child : project.children)
    {
        juce::MemoryOutputStream out;
        if (!child->ZupdateXML(&out, true, false, false))
            std::abort(); // a device that loaded must save
        text << out.toString();
    }
    return text;
}

// Any bytes as an element the tag test accepts, read through the project's child reader; when
// every device read is one the class test accepts, the project saves, reads again into a new
// project and saves to the same text.
template <class AcceptsTag, class AcceptsDevice>
int ZfuzzProjectChildElement(const uint8_t* data, size_t size, AcceptsTag acceptsTag, AcceptsDevice acceptsDevice)
{
    if (size > 65536)
        return 0;
    auto element = ZInputText::ZparseXMLBytes(data, size);
    if (element == nullptr || !acceptsTag(*element))
        return 0;
    auto project = zloadProjectChild(*element);
    if (project == nullptr || project->children.isEmpty())
        return 0;
    for (auto* child : project->children)
        if (!acceptsDevice(child))
            return 0; // another device class under this tag: its own target covers it
    const juce::String first = zsaveProjectChildren(*project);
    auto again = ZInputText::ZparseXMLText(first);
    if (again == nullptr)
        std::abort();
    auto copy = zloadProjectChild(*again);
    if (copy == nullptr)
        std::abort(); // what was saved must load again
    if (zsaveProjectChildren(*copy) != first)
        std::abort(); // and save to the same text
    return 0;
}
} // namespace zfuzz
