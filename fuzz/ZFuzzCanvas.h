#pragma once
// One input of the canvas fuzz target, shared with the replay test of the GUI build: the
// bytes are read as a schematic (links and geometry included), its wires are re-connected;
// with the GUI, a canvas is built on it, painted into an image and lassoed, and its blocks are
// moved as a drag moves them.
#include "model/schematic/ZSchematicContainer.h"
#ifdef Z_FUZZ_GUI
#include "gui/editors/ZSchematicEditor.h"
#endif

#include <cstddef>
#include <cstdint>
#include <memory>

inline void ZfuzzCanvasOne(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return;
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(130005, nullptr, nullptr));
    std::unique_ptr<ZSchematicContainer> schematic(dynamic_cast<ZSchematicContainer*>(object.release()));
    if (schematic == nullptr ||
        !schematic->ZloadContainerXMLFromDataBuffer(const_cast<uint8_t*>(data), (unsigned int) size))
        return;
    schematic->ZreConnectChildComponentLinks();
#ifdef Z_FUZZ_GUI
    // Geometry from the input is kept within reason, so the picture stays small.
    const int width = juce::jlimit(10, 4000, schematic->ZBaseContainer::width);
    const int height = juce::jlimit(10, 4000, schematic->ZBaseContainer::height);
    {
        ZSchematicEditor editor(schematic.get());
        editor.ZinstantiateContainerGUIComponent();
        editor.setBounds(0, 0, width, height);
        auto image = editor.createComponentSnapshot(editor.getLocalBounds(), true, 0.25f);
        juce::ignoreUnused(image);
        editor.zlasso(-100000, -100000, 100000, 100000, false);
        editor.ZguiComponentStartMoveResizeRequestHandler();
        editor.ZmouseFilterEventHandler(Z_MOUSE_EVENT_COMPONENT, 30, -20, 0, 0);
        editor.ZguiComponentEndMoveResizeRequestHandler();
        editor.zlasso(0, 0, width / 2, height / 2, true);
        editor.ZguiComponentDeleteRequestHandler();
        schematic->ZperformUndoAction();
    }
#endif
    schematic->ZclearUndoBuffer();
}
