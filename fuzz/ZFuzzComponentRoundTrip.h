#pragma once
// Round trip of one component element read from outside bytes: the element of any DEF_ID is
// created as a component through the factory and, when it is a T, read; what was read must
// save, load again from the saved text and save the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/ZInputText.h"
#include "objects/ZBaseObject.h"

template <class T>
std::unique_ptr<T> ZfuzzLoadComponent(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    const int id = element->getIntAttribute("DEF_ID");
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* component = dynamic_cast<T*>(object.get());
    if (component == nullptr || !component->ZloadXML(element.get()))
        return nullptr;
    object.release();
    return std::unique_ptr<T>(component);
}

template <class T>
juce::String ZfuzzSaveComponent(T& component)
{
    juce::MemoryOutputStream out;
    if (!component.ZupdateXML(&out, true, false, false))
        std::abort(); // writing to memory does not fail
    return out.toUTF8();
}

template <class T>
int ZfuzzComponentRoundTrip(const uint8_t* data, size_t size, size_t maximumSize)
{
    if (size > maximumSize)
        return 0;
    auto first = ZfuzzLoadComponent<T>(ZInputText::ZdecodeText(data, size));
    if (first == nullptr)
        return 0;
    const juce::String saved = ZfuzzSaveComponent(*first);
    auto second = ZfuzzLoadComponent<T>(saved);
    if (second == nullptr)
        std::abort(); // what was saved must load again
    if (ZfuzzSaveComponent(*second) != saved)
        std::abort(); // and save to the same text
    return 0;
}
