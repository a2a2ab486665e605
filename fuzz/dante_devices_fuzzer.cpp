// Dante device elements: any bytes as a DANTE_DEVICE element, read through the project's child
// reader (the class its DEF_ID names: plain or Lua-driven). A project that reads must save, read
// again into a new project and save to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/ZInputText.h"
#include "objects/ZBaseObject.h"
#include "model/devices/ZDanteLuaDevice.h"
#include "model/project/ZProjectContainer.h"

namespace
{
std::unique_ptr<ZProjectContainer> zload(const juce::XmlElement& device)
{
    auto project = std::unique_ptr<ZProjectContainer>(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    if (project == nullptr)
        std::abort();
    juce::XmlElement wrapper("PROJECT");
    wrapper.addChildElement(new juce::XmlElement(device));
    if (!project->ZloadContainerXML(&wrapper))
        return nullptr;
    return project;
}

juce::String zsave(ZProjectContainer& project)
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    auto element = ZInputText::ZparseXMLBytes(data, size);
    if (element == nullptr || !element->hasTagName(ZDanteDevice::C_elementTag))
        return 0;
    auto project = zload(*element);
    if (project == nullptr || project->children.isEmpty())
        return 0;
    for (auto* child : project->children)
        if (dynamic_cast<ZDanteDevice*>(child) == nullptr)
            return 0;
    const juce::String first = zsave(*project);
    auto again = ZInputText::ZparseXMLText(first);
    if (again == nullptr)
        std::abort();
    auto copy = zload(*again);
    if (copy == nullptr)
        std::abort(); // what was saved must load again
    if (zsave(*copy) != first)
        std::abort(); // and save to the same text
    return 0;
}
