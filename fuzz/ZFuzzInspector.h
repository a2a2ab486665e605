#pragma once
// One input of the inspector fuzz target, shared with the replay test of the GUI build: the
// bytes are read as a list of design components (each by its DEF_ID), their properties are
// merged as for a selection of all of them, and one property, chosen by the input, is edited
// on all and merged again; with the GUI the property inspector does it, as one undo step.
#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZPropertyDataList.h"
#include "objects/ZUndoableContainer.h"
#ifdef Z_FUZZ_GUI
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#endif

#include <cstddef>
#include <cstdint>
#include <memory>

inline void ZfuzzInspectorOne(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1u << 18))
        return;
    const int property = data[0] % Z_PROPERTY_COUNT;
    auto xml = ZInputText::ZparseXMLBytes(data + 1, size - 1);
    if (xml == nullptr)
        return;
    ZUndoableContainer container;
    juce::Array<ZComponent*> models;
    for (auto* element : xml->getChildIterator())
    {
        if (models.size() >= 64)
            break;
        const int id = ZXMLAttributes::ZreadInteger<int>(*element, "DEF_ID", Z_OBJECT_ID_NONE);
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
        auto* component = dynamic_cast<ZComponent*>(object.get());
        if (component == nullptr || !component->ZloadXML(element))
            continue;
        if (!container.ZaddChild(std::move(object)))
            continue;
        models.add(component);
    }
    // The edited value: the root's VALUE attribute, as a number when it reads as one.
    const juce::String text = xml->getStringAttribute("VALUE");
    juce::var value =
        text.containsOnly("-0123456789") && text.isNotEmpty() ? juce::var(text.getIntValue()) : juce::var(text);
#ifdef Z_FUZZ_GUI
    {
        juce::OwnedArray<ZGUISizableComponent> guis;
        juce::Array<ZGUIComponent*> selection;
        for (auto* m : models)
            selection.add(guis.add(new ZGUISizableComponent(m)));
        ZObjectPropertyDisplay inspector;
        inspector.availableWidth = 300;
        inspector.ZloadSelection(selection, {}, {}, nullptr, &container, true, true);
        inspector.ZpropertyDataChangedHandler(property, value);
        container.ZperformUndoAction();
        inspector.ZclearSelection();
    }
#else
    ZPropertyDataList list;
    for (auto* m : models)
        m->ZloadPropertyAttributes(list, true, true);
    // One gesture over the selection, as the inspector's; each model records its own change.
    container.ZbeginUndoGroup();
    for (auto* m : models)
    {
        juce::var copy = value;
        m->ZsetProperty((ZorvanPropertyID) property, copy);
    }
    container.ZendUndoGroup();
    list.ZclearAll();
    for (auto* m : models)
        m->ZloadPropertyAttributes(list, true, true);
    container.ZperformUndoAction();
#endif
    container.ZclearUndoBuffer();
}
