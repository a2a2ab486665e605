#pragma once
// The network-view tiles' pop-up as tests read it and as a person uses it.
#include "gui/harness/ZGuiHarness.h"

#include "gui/canvas/ZDeviceBlockDialogProvider.h"
#include "gui/views/ZNVDeviceGUIComponent.h"

namespace ztest
{
// The items of a pop-up as "id text" or "id text (off)" for a disabled item and "-" for a separator.
inline juce::String ZtileItemsOf(const juce::PopupMenu& menu)
{
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        items.add(item.isSeparator ? juce::String("-")
                                   : juce::String(item.itemID) + " " + item.text + (item.isEnabled ? "" : " (off)"));
    }
    return items.joinIntoString("|");
}

// Opens the tile's pop-up by a right click (through a test window or a user) and walks the keys
// down to the item, then Return; false when the item is not offered enabled. The click waits out
// the double-click time: a second click soon after the last would open the device setup.
template <class Clicker>
bool ZchooseTileItem(Clicker& by, ZNVDeviceGUIComponent& tile, int itemID)
{
    juce::PopupMenu menu;
    tile.ZpreparePopup(&menu);
    int downs = 0;
    juce::String text;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next() && text.isEmpty();)
    {
        const auto& item = it.getItem();
        downs += item.isEnabled && !item.isSeparator ? 1 : 0;
        if (item.itemID == itemID && item.isEnabled)
            text = item.text;
    }
    if (text.isEmpty() || !ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }))
        return false;
    ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 50);
    by.Zclick(tile, {tile.getWidth() / 2, 40}, {}, juce::ModifierKeys::rightButtonModifier);
    if (!ZpumpUntil([&] { return ZUser::ZfindText(text) != nullptr; }))
        return false;
    for (int i = 0; i < downs; ++i)
        if (!ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey)))
            return false;
    return ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
}

// The option dialog the application provides, answered by the test: the dialog closes with
// the scripted result and the scripted position.
class ZScriptedOptions : public ZDeviceBlockDialogProvider
{
public:
    ZScriptedOptions() { ZsetProvider(this); }
    ~ZScriptedOptions() override { ZsetProvider(nullptr); }
    juce::Component* ZgetNewPresetDialog(ZProjectPresetContainer&, unsigned, const juce::String&) override
    {
        return nullptr;
    }
    juce::Component* ZgetOptionDialog(const juce::String& title, const juce::StringArray& list) override
    {
        shownTitle = title;
        options = list;
        dialog.setSize(200, 80);
        return &dialog;
    }
    int ZgetSelectedOption() override { return selected; }
    juce::Component* ZgetDesignTemplateDialog(ZBaseDevice&) override { return nullptr; }
    juce::Component* ZgetCardWarningDialog(ZTolmarDevice&, ZTolmarPhysicalDevice&) override { return nullptr; }

    // Ends the shown dialog's window with the result after choosing the position.
    bool Zanswer(int result, int position)
    {
        if (!ZpumpUntil([this] { return dialog.isShowing(); }))
            return false;
        selected = position;
        if (auto* window = dialog.findParentComponentOfClass<juce::DialogWindow>())
            window->exitModalState(result);
        return ZpumpUntil([this] { return !dialog.isShowing(); });
    }

    juce::Component dialog;
    juce::String shownTitle;
    juce::StringArray options;
    int selected = -1;
};
} // namespace ztest
