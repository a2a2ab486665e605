#pragma once
// One input of the system canvas fuzz target, shared with the replay test of the GUI build: the
// bytes are read as a project (system modules, device blocks, cables with their attributes), its
// cables are re-connected; with the GUI, the project canvas is built on it (cable labels and
// colours included), painted at full and fitted scale, hit tested on a grid, every cable is
// selected whole and partly, shown in and out of a loop, and the canvas is painted again.
#include "core/ZInputText.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZSizableComponent.h"
#ifdef Z_FUZZ_GUI
#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#endif

#include <cstddef>
#include <cstdint>
#include <memory>

inline void ZfuzzSystemCanvasOne(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return;
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    const auto element = ZInputText::ZparseXMLBytes(data, size);
    if (project == nullptr || element == nullptr)
        return;
    // Each child element read as a block of its DEF_ID, as the model reads a block.
    for (auto* child : element->getChildIterator())
    {
        const int id = child->getIntAttribute("DEF_ID");
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, project.get(), nullptr));
        auto* block = dynamic_cast<ZSizableComponent*>(object.get());
        if (block == nullptr || !block->ZloadXML(child) ||
            (block->componentID != 0 && project->ZgetChildComponent(block->componentID) != nullptr) ||
            !project->ZaddChild(std::move(object)))
            continue;
    }
    project->ZreConnectChildComponentLinks();
#ifdef Z_FUZZ_GUI
    // Geometry from the input is kept within reason, so the picture stays small.
    const int width = juce::jlimit(10, 4000, project->ZBaseContainer::width);
    const int height = juce::jlimit(10, 4000, project->ZBaseContainer::height);
    {
        ZProjectEditor editor(project.get());
        editor.ZinstantiateContainerGUIComponent();
        editor.setBounds(0, 0, width, height);
        juce::ignoreUnused(editor.createComponentSnapshot({0, 0, juce::jmin(width, 600), juce::jmin(height, 400)}));
        for (int y = 0; y < height; y += 23)
            for (int x = 0; x < width; x += 37)
                juce::ignoreUnused(editor.getComponentAt(x, y));
        juce::Array<ZGUILink*> cables;
        for (auto* child : editor.ZgetChildList())
            if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(child))
                for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
                    if (auto* pin = block->ZgetOutputPin(i))
                        for (auto* wire : pin->ZgetOutputLinks())
                            cables.add(wire);
        for (auto* wire : cables)
        {
            wire->ZsetSelectState(true);
            wire->ZshowLinkLoop(true);
            wire->ZshowLinkLoop(false);
            wire->ZsetSelectState(false);
            wire->bendSelected[0] = true;
            wire->ZsetSelectState(true);
            juce::ignoreUnused(wire->hitTest(wire->getWidth() / 2, wire->getHeight() / 2));
        }
        editor.zlasso(-100000, -100000, 100000, 100000, false);
        juce::ignoreUnused(editor.createComponentSnapshot(editor.getLocalBounds(), true, 0.25f));
        editor.zdeSelectAll();
    }
#endif
    project->ZclearUndoBuffer();
}
