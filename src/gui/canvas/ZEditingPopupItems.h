#pragma once
// The editing items every block's popup ends with (copy, delete, move to top, move to back),
// shared by the device and module blocks; each item becomes a request to the block's editors.
#include "gui/foundation/ZGUIComponent.h"
#include "texts/ZLabelText.h"

namespace ZEditingPopupItems
{
enum Item
{
    C_deleteItem = 40,
    C_copyItem = 41,
    C_moveToTopItem = 42,
    C_moveToBackItem = 43
};

inline void ZaddItems(juce::PopupMenu& menu, bool copyEnabled, bool deleteEnabled)
{
    menu.addItem(C_copyItem, ZLabelText::ZgetLabelText(87), copyEnabled);
    menu.addItem(C_deleteItem, ZLabelText::ZgetLabelText(89), deleteEnabled);
    menu.addSeparator();
    menu.addItem(C_moveToTopItem, ZLabelText::ZgetLabelText(438));
    menu.addItem(C_moveToBackItem, ZLabelText::ZgetLabelText(439));
}

// Sends the request of an editing item; false for any other item.
inline bool ZperformItem(ZGUIComponent& block, int itemID)
{
    switch (itemID)
    {
    case C_copyItem:
        block.ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentCopyRequestHandler(); });
        return true;
    case C_deleteItem:
        block.ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentDeleteRequestHandler(); });
        return true;
    case C_moveToTopItem:
        block.ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentMoveToTopRequestHandler(); });
        return true;
    case C_moveToBackItem:
        block.ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentMoveToBackRequestHandler(); });
        return true;
    default:
        return false;
    }
}
} // namespace ZEditingPopupItems
