#pragma once
// The description of every drag inside the program's windows: what kind of thing is dragged
// and a pointer to it (never owned). Drag sources wrap it in a juce::var; drop targets read it
// back with ZfromDescription, which refuses any other description.
#include <juce_core/juce_core.h>

using ZDragAndDropType = int32_t;
enum : int32_t
{
    Z_DRAG_TREE_ITEM = 0,      // a tree leaf that is not draggable: the item's data
    Z_DRAG_GUI_COMPONENTS = 7, // ZGUIDragableComponent::C_draggingComponents
    Z_DRAG_GUI_PINS = 8,       // ZGUIIO::C_draggingPoints
    Z_DRAG_DANTE_OVERVIEW = 9, // an overview block of the Dante connection view
    Z_DRAG_PAGE_ITEM = 10      // a page item of the page selection list: the item's data
};
// A project preset from the library's preset tree: the ZProjectPreset.
constexpr ZDragAndDropType Z_DRAG_PROJECT_PRESET = 14;
// Control definitions from the library: panel controls, third-party, generic-protocol and
// Lua-driver controls (the definition).
constexpr ZDragAndDropType Z_DRAG_CONTROL = 6;
constexpr ZDragAndDropType Z_DRAG_3RD_PARTY_CONTROL = 11;
constexpr ZDragAndDropType Z_DRAG_GENERIC_CONTROL = 12;
constexpr ZDragAndDropType Z_DRAG_LUA_CONTROL = 13;

class ZDragAndDropData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDragAndDropData>;

    ZDragAndDropData(ZDragAndDropType dragKind, void* dragPayload) : kind(dragKind), payload(dragPayload) {}

    // The description handed to the framework's drag (holds its own reference).
    static juce::var ZtoDescription(ZDragAndDropData* data) { return juce::var(data); }
    // The record inside a description, or null for an empty description or another type.
    static ZDragAndDropData* ZfromDescription(const juce::var& description)
    {
        return dynamic_cast<ZDragAndDropData*>(description.getObject());
    }
    // The record when it is of the given kind, else null.
    static ZDragAndDropData* ZfromDescription(const juce::var& description, ZDragAndDropType wanted)
    {
        ZDragAndDropData* data = ZfromDescription(description);
        return data != nullptr && data->kind == wanted ? data : nullptr;
    }

    ZDragAndDropType kind;
    void* payload; // not owned
};
