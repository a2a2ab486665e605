#include "gui/editors/ZPanelPageEditor.h"

#include "model/containers/ZControlPanelContainer.h"

bool ZPanelPageEditor::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    if (auto* page = dynamic_cast<ZControlPanelContainer*>(modelContainer))
        return page->ZloadPropertyAttributes(list, editing, dragAndDrop);
    return ZBaseEditor::ZloadPropertyAttributes(list, editing, dragAndDrop);
}

ZTouchLEDPanelEditor::ZTouchLEDPanelEditor(ZBaseContainer* container) : ZPanelPageEditor(container)
{
    zoomSliderShown = true;
}
