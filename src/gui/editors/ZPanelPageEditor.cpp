/*
 * Fills the property panel of a page editor from the page model's own entries, by replacing the
 * load step of the base editor's sheet.
 */
#include "gui/editors/ZPanelPageEditor.h"

#include "gui/foundation/ZViewSheet.h"
#include "model/containers/ZControlPanelContainer.h"

// A page shows its class's entries; any other container the editor's.
bool ZPanelPageEditor::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    // Built once from the base sheet and shared by all page editors; the model arrives as an
    // argument.
    static const ZViewSheet<ZBaseEditor> sheet = zsheet().ZloadingModelBy(
        [](const ZBaseEditor&, ZBaseObject& model, ZPropertyDataList& entries, bool editingNow, bool dragging)
        {
            if (auto* page = dynamic_cast<ZControlPanelContainer*>(&model))
                return page->ZloadPropertyAttributes(entries, editingNow, dragging);
            // The cast is unchecked, so the model must be a ZNamedContainer. The qualified call
            // bypasses any override.
            return static_cast<ZNamedContainer&>(model).ZNamedComponent::ZloadPropertyAttributes(entries, editingNow,
                                                                                                 dragging);
        });
    return ZloadViewSheet<ZBaseEditor>(*this, list, editing, dragAndDrop, sheet);
}

ZTouchLEDPanelEditor::ZTouchLEDPanelEditor(ZBaseContainer* container) : ZPanelPageEditor(container)
{
    zoomSliderShown = true;
}
