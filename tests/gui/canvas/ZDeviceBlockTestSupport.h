#pragma once
// A device block of the factory shown on an editor canvas in a real window, its popup opened by
// a right click and walked with keys; the texts of a built popup.
#include "gui/canvas/ZDeviceGUIComponent.h"
#include "gui/foundation/ZGUIFoundationTestSupport.h"
#include "gui/harness/ZGuiHarness.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZObjectFactory.h"

#include <memory>

namespace ztest
{
// Loads the definition libraries unless they are there now: a window's shutdown earlier in the
// process empties them, so this looks each time.
inline bool ZloadBuiltInDefinitions()
{
    return ZDefinitionLibraryManager::ZfindDefinition(700700u) != nullptr ||
           (ZDefinitionLibraryManager::ZloadDefinitionLibraries() &&
            ZDefinitionLibraryManager::ZfindDefinition(700700u) != nullptr);
}

// The model device made by the factory from a definition ID, placed and sized.
template <class Device>
std::unique_ptr<Device> ZmakeDevice(juce::uint32 definitionID, int width = 200, int height = 200,
                                    const ZBaseObject* parent = nullptr)
{
    ZloadBuiltInDefinitions();
    std::unique_ptr<Device> device(
        dynamic_cast<Device*>(ZBaseObject::ZcreateObject((ZorvanObjectID) definitionID, parent, nullptr)));
    if (device != nullptr)
    {
        device->ZSizableComponent::x = 20;
        device->ZSizableComponent::y = 20;
        device->ZSizableComponent::width = width;
        device->ZSizableComponent::height = height;
    }
    return device;
}

struct DeviceBlockWindow
{
    // The block the factory makes for the model's GUI object ID, shown in edit mode.
    template <class Block>
    Block* show(ZComponent& model, ZorvanObjectID guiID)
    {
        block.reset(dynamic_cast<ZDeviceGUIComponent*>(ZBaseObject::ZcreateObject(guiID, nullptr, &model)));
        if (block == nullptr)
            return nullptr;
        block->container = &host;
        block->ZaddGUIComponentListener(&host);
        window.ZsetSlot(window.canvas, host.canvas);
        host.canvas.addAndMakeVisible(*block);
        block->ZsetGUIOperatingMode(Z_GUI_EDIT_MODE, true);
        block->ZinstantiateGUIChildObject();
        return dynamic_cast<Block*>(block.get());
    }

    // Right-clicks the block and waits for its menu.
    bool openMenu()
    {
        window.Zclick(*block, {50, 40}, {}, juce::ModifierKeys::rightButtonModifier);
        if (!ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }))
            return false;
        // The pointer leaves the menus, so only the keys choose.
        window.ZmouseMove(window, {window.getWidth() - 5, window.getHeight() - 5});
        ZpumpFor(30);
        return true;
    }

    // Keys to the open menu, one a step ('d' down, 'r' right, 'u' up, '\n' return).
    static void keys(const char* steps)
    {
        ZUser user;
        for (const char* s = steps; *s != 0; ++s)
        {
            const int code = *s == 'd'   ? juce::KeyPress::downKey
                             : *s == 'u' ? juce::KeyPress::upKey
                             : *s == 'r' ? juce::KeyPress::rightKey
                                         : juce::KeyPress::returnKey;
            user.ZkeyPress(juce::KeyPress(code));
            ZpumpFor(30);
        }
    }

    static bool menuClosed()
    {
        return ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
    }

    ~DeviceBlockWindow()
    {
        if (block != nullptr)
            host.canvas.removeChildComponent(block.get());
        block.reset();
    }

    ZTestWindow window;
    EditorHost host;
    std::unique_ptr<ZDeviceGUIComponent> block;
};

// Every item of a menu, submenus walked depth first: "<id> <text>" with " [x]" when ticked,
// " (off)" when disabled; a submenu as "> <text>", separators left out.
inline juce::StringArray ZmenuTexts(const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            continue;
        if (item.subMenu != nullptr)
            texts.add("> " + item.text);
        else
            texts.add(juce::String(item.itemID) + " " + item.text + (item.isTicked ? " [x]" : "") +
                      (item.isEnabled ? "" : " (off)"));
    }
    return texts;
}

inline juce::StringArray ZpopupOf(ZDeviceGUIComponent& block)
{
    juce::PopupMenu menu;
    block.ZpreparePopup(&menu);
    return ZmenuTexts(menu);
}
} // namespace ztest
