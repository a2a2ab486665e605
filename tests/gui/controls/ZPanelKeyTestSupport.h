#pragma once
// A control page in the real test window for the keys of wall controllers and small panels:
// the key in edit mode (its cover takes drops and the menu), operable source widgets bound to
// the built-in gain module that a person drags over with Ctrl held, a library shelf holding one
// project preset leaf, and the menu and snapshot helpers.
#include "ZScriptedPrompter.h"
#include "ZTestSupport.h"
#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTreeItem.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlTestSupport.h"
#include "model/project/ZProjectPreset.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <functional>
#include <memory>

namespace zpanelkey
{
constexpr ZorvanObjectID C_buttonID = 112005;
constexpr ZorvanObjectID C_buttonGuiID = 501303;
constexpr ZorvanObjectID C_dialID = 112000;
constexpr ZorvanObjectID C_dialGuiID = 501301;
constexpr int C_gainParameter = 1; // a knob parameter
constexpr int C_muteParameter = 2; // a key parameter

using ZTempFolder = ztest::TempFolder;

// A library shelf with one project preset leaf, dragged as the library drags it.
class PresetShelf : public juce::Component, public juce::DragAndDropContainer
{
public:
    PresetShelf(int number, const juce::String& name)
    {
        preset.presetID = (juce::uint16) number;
        preset.name = name;
        leaf = new ZTreeLeafItem();
        leaf->name = name;
        leaf->data = &preset;
        leaf->dragKind = Z_DRAG_PROJECT_PRESET;
        leaf->draggable = true;
        root.addSubItem(leaf);
        root.setOpen(true);
        tree.setRootItem(&root);
        tree.setRootItemVisible(false);
        addAndMakeVisible(tree);
    }
    ~PresetShelf() override { tree.setRootItem(nullptr); }
    void resized() override { tree.setBounds(getLocalBounds()); }
    // The leaf's row centre, in the tree's coordinates.
    juce::Point<int> leafCentre() const { return leaf->getItemPosition(true).getCentre(); }

    ZProjectPreset preset;
    ZTreeBranchItem root;
    ZTreeLeafItem* leaf = nullptr; // owned by root
    juce::TreeView tree;
};

// The page the sources lie on, as far as a drag asks it: the widgets selected with the one dragged.
struct SelectionHost : ZGUIComponentListener
{
    void ZguiComponentParentSelectedComponentRequestHandler(juce::Array<ZBaseObject*>& list) override
    {
        for (auto* s : selected)
            list.addIfNotAlreadyThere(s);
    }
    juce::Array<ZBaseObject*> selected;
};

struct Page
{
    Page()
    {
        ZGUIConstant::ZinitializeConstant();
        zdsp::loadBuiltInDefinitions();
        module = zdsp::makeModule(zdsp::C_gain);
    }
    virtual ~Page()
    {
        sources.clear();
        sourceModels.clear();
    }

    template <class M>
    std::unique_ptr<M> makeModel(ZorvanObjectID id)
    {
        return std::unique_ptr<M>(dynamic_cast<M*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
    }

    // The widget of a key, in edit mode with its cover, at the given place.
    template <class G>
    std::unique_ptr<G> placeEditable(ZorvanObjectID guiID, ZControlBaseComponent& model, juce::Rectangle<int> area)
    {
        model.x = area.getX();
        model.y = area.getY();
        model.width = area.getWidth();
        model.height = area.getHeight();
        std::unique_ptr<G> gui(
            dynamic_cast<G*>(ZBaseObject::ZcreateObject(guiID, nullptr, static_cast<ZComponent*>(&model))));
        if (gui == nullptr)
            return nullptr;
        gui->ZinstantiateGUIChildObject();
        window.canvas.addAndMakeVisible(gui.get());
        gui->setBounds(area);
        return gui;
    }

    // An operable widget bound offline to a parameter of the gain module (channel given), in
    // control mode at the given place.
    template <class G, class M>
    G* addSource(ZorvanObjectID id, ZorvanObjectID guiID, int parameter, std::function<void(M&)> setUp = {},
                 juce::Point<int> at = {40, 200}, int channel = 0, int dspType = ZORVAN_DSP_TYPE_TOLMAR)
    {
        auto model = makeModel<M>(id);
        if (model == nullptr || module == nullptr)
            return nullptr;
        model->width = 60;
        model->height = 100;
        model->ZaddDSPParameter(zcontrol::gainParameter(channel, parameter, 11, dspType));
        model->zattachOfflineDSPModule(module.get());
        if (setUp)
            setUp(*model);
        std::unique_ptr<G> gui(
            dynamic_cast<G*>(ZBaseObject::ZcreateObject(guiID, nullptr, static_cast<ZComponent*>(model.get()))));
        if (gui == nullptr)
            return nullptr;
        gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
        gui->ZinstantiateGUIChildObject();
        gui->ZconnectOfflineDataValueMode();
        gui->ZobtainDataFromModel();
        window.canvas.addAndMakeVisible(gui.get());
        gui->setBounds(at.x, at.y, 60, 100);
        auto* raw = gui.get();
        sourceModels.add(model.release());
        sources.add(gui.release());
        return raw;
    }

    // A person drags a widget with Ctrl held from its top-left corner onto the target's centre.
    // Each drag ends with its image gone (a refused one glides back first), so the next drag
    // can start.
    void ctrlDrag(juce::Component& source, juce::Component& target)
    {
        auto* container = juce::DragAndDropContainer::findParentDragContainerFor(&source);
        window.ZdragAndRelease(source, {2, 2}, target, target.getLocalBounds().getCentre(),
                               juce::ModifierKeys::ctrlModifier);
        ztest::ZpumpFor(30);
        if (container != nullptr)
            ztest::ZpumpUntil([container] { return !container->isDragAndDropActive(); }, 3000);
        ztest::pumpMessages();
    }
    void dragPreset(PresetShelf& shelf, juce::Component& target)
    {
        window.ZdragAndRelease(shelf.tree, shelf.leafCentre(), target, target.getLocalBounds().getCentre());
        ztest::ZpumpFor(30);
        ztest::ZpumpUntil([&shelf] { return !shelf.isDragAndDropActive(); }, 3000);
        ztest::pumpMessages();
    }

    // Right-clicks the widget and clicks the menu item reading the text.
    // Right-clicks the widget, checks the menu shows the text and picks its first item with the keys.
    bool chooseFirstMenuItem(juce::Component& widget, const juce::String& text)
    {
        window.Zclick(widget, widget.getLocalBounds().getCentre(), {}, juce::ModifierKeys::rightButtonModifier);
        if (!ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 3000))
            return false;
        if (!ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(text) != nullptr; }, 3000))
            return false;
        ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
        ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
        return true;
    }

    // Clicks the field, selects its text with the keys, types and presses Return.
    void typeAndReturn(juce::TextEditor& editor, const juce::String& text)
    {
        // A field just shown takes the focus once the window has laid it out.
        ztest::ZpumpUntil([&] { return editor.isShowing(); }, 2000);
        ztest::ZpumpFor(50);
        window.Zclick(editor, editor.getLocalBounds().getCentre());
        EXPECT_TRUE(window.ZtakeFocus(editor));
        window.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        if (text.isEmpty())
            window.ZkeyPress(juce::KeyPress(juce::KeyPress::backspaceKey));
        for (auto c : text)
            window.ZkeyPress(juce::KeyPress((int) c, {}, c));
        window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }

    // What the widget paints itself, without its covers.
    static juce::Image paintOnly(juce::Component& widget)
    {
        return widget.createComponentSnapshot(widget.getLocalBounds(), false, 1.0f);
    }

    ztest::ZTestWindow window;
    std::unique_ptr<ZDSPCompilableComponent> module;
    juce::OwnedArray<juce::Component> sources;
    juce::OwnedArray<ZControlBaseComponent> sourceModels;
};

// The menu entry of an item ID as the widget builds it: its text, " (off)" when disabled, ""
// when absent.
template <class W>
juce::String menuEntry(W& widget, int itemID)
{
    juce::PopupMenu menu;
    widget.ZpreparePopup(&menu);
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
    {
        const auto& item = it.getItem();
        if (item.itemID == itemID)
            return item.text + (item.isEnabled ? "" : " (off)");
    }
    return {};
}
} // namespace zpanelkey
