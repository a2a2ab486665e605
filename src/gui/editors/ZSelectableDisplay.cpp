#include "gui/editors/ZSelectableDisplay.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZSizableComponent.h"
#include "objects/ZUndoableContainer.h"
#include "gui/canvas/ZGUIDSPModuleComponent.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/modules/ZDSPModuleComponent.h"

#include <algorithm>

namespace
{
void zlogNonGUI(const char* handler)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZBaseEditor::") + handler + ": Trying to handle non-GUI object. Skipped!");
}

template <typename T>
bool zremoveFrom(juce::Array<T*>& array, ZPointerSet& set, T* object)
{
    if (!set.remove(object))
        return false;
    array.removeAllInstancesOf(object);
    return true;
}

template <typename T>
bool zappendTo(juce::Array<T*>& array, ZPointerSet& set, T* object)
{
    if (!set.add(object))
        return false;
    array.add(object);
    return true;
}
} // namespace

ZSelectableDisplay::ZSelectableDisplay(ZBaseContainer* model) : modelContainer(model)
{
    definition = nullptr;
    rubberBand = std::make_unique<ZGUIRectangle>();
    rubberBand->setStrokeFill(juce::FillType(juce::Colours::blue));
    rubberBand->setStrokeThickness(1.0f);
    rubberBand->setFill(juce::FillType(juce::Colours::transparentBlack));
    rubberBand->setInterceptsMouseClicks(false, false);
    setMouseCursor(juce::MouseCursor::CrosshairCursor);
    if (modelContainer != nullptr)
    {
        if (!modelContainer->containerListeners.contains(this))
            modelContainer->ZaddContainerListener(this);
        modelContainer->removalListeners.addIfNotAlreadyThere(this);
        ZBaseContainer::width = modelContainer->width;
        ZBaseContainer::height = modelContainer->height;
    }
}

ZSelectableDisplay::~ZSelectableDisplay()
{
    zunregisterFromFilter();
    if (modelContainer != nullptr)
    {
        modelContainer->ZremoveContainerListener(this);
        modelContainer->removalListeners.removeAllInstancesOf(this);
        modelContainer = nullptr;
    }
    selectedComponents.clear();
    selectedIOPoints.clear();
    selectedLinks.clear();
    endPointLinks.clear();
    componentSet.clear();
    ioSet.clear();
    linkSet.clear();
    endPointSet.clear();
    // The GUI objects go while the display is whole: blocks first disconnect their wires.
    for (auto* child : ZgetChildList())
        if (auto* gui = dynamic_cast<ZGUIComponent*>(child))
        {
            gui->ZremoveGUIComponentListener(this);
            gui->ZdisconnectGUIComponent();
        }
    zdeleteChildren();
    blockLayer.Zclear();
    removeAllChildren();
}

// ---- children ----

ZGUIComponent* ZSelectableDisplay::ZgetGUIObjectOf(const ZBaseObject* modelChild)
{
    if (modelChild == nullptr)
        return nullptr;
    return dynamic_cast<ZGUIComponent*>(zchildByID((short) modelChild->componentID));
}

ZGUIComponent* ZSelectableDisplay::zcreateGUIObject(ZBaseObject* modelChild)
{
    if (modelChild == nullptr || modelChild->guiObjectID == Z_OBJECT_ID_NONE)
        return nullptr;
    std::unique_ptr<ZBaseObject> object(
        ZBaseObject::ZcreateObject(modelChild->guiObjectID, static_cast<ZComponent*>(this), modelChild));
    auto* gui = dynamic_cast<ZGUIComponent*>(object.get());
    if (gui == nullptr || !ZaddChild(std::move(object)))
        return nullptr;
    return gui;
}

void ZSelectableDisplay::ZinstantiateContainerGUIComponent()
{
    if (modelContainer == nullptr)
        return;
    // Every child in display order (ties in child order): one sorted walk, so that a gap in
    // the display orders hides nothing.
    juce::Array<ZBaseObject*> ordered = modelContainer->ZgetChildList();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ZBaseObject* a, const ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    juce::Array<ZGUIConnectivityComponent*> blocks;
    pendingWires = std::make_unique<juce::Array<juce::Component::SafePointer<juce::Component>>>();
    for (auto* modelChild : ordered)
    {
        auto* gui = zcreateGUIObject(modelChild);
        if (gui == nullptr)
            continue;
        gui->ZsetGUIOperatingMode(operatingMode, dragAndDropSupport);
        gui->ZinstantiateGUIChildObject();
        if (auto* sizable = dynamic_cast<ZGUISizableComponent*>(gui))
        {
            if (dynamic_cast<ZSizableComponent*>(sizable->ZgetDataModel()) != nullptr)
                sizable->ZobtainSizePositionFromDataModel();
            else
                ZLogger::Zlog(ZLOG_ERROR, "ZGUIComponent->ZobtainSizePositionFromDataModel : Null data model");
        }
        if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(gui))
            blocks.add(block);
    }
    const auto waiting = std::move(pendingWires);
    for (auto& wire : *waiting)
        if (auto* link = dynamic_cast<ZGUILink*>(wire.getComponent()))
            wireLayer.ZaddWire(link);
    bool failed = false;
    for (auto* block : blocks)
        if (!block->ZreConnectGUIComponentLinks())
        {
            failed = true;
            auto* named = dynamic_cast<ZNamedComponent*>(block->ZgetDataModel());
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZSelectableDisplay::ZreConnectGUIChildComponentLinks: Error connecting component "
                          "ID:" +
                              juce::String((int) block->ZBaseObject::componentID) +
                              " Component Name:" + (named != nullptr ? named->name : juce::String()));
        }
    // Wires whose far end is now known take their places.
    for (auto* block : blocks)
        for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
            if (auto* pin = block->ZgetOutputPin(i))
                for (auto* wire : pin->ZgetOutputLinks())
                    if (wire != nullptr)
                        wire->ZinstantiateGUIChildObject();
    if (failed)
        ZLogger::Zlog(ZLOG_WARNING,
                      "ZSelectableDisplay::ZinstantiateContainerGUIComponent: Cannot re-connect some links!");
}

bool ZSelectableDisplay::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    auto* object = owned.get();
    if (auto* sizable = dynamic_cast<ZGUISizableComponent*>(object))
    {
        if (!ZBaseContainer::ZaddChild(std::move(owned)))
            return false;
        blockLayer.ZaddBlock(sizable);
        sizable->ZaddGUIComponentListener(this);
        if (autoSelectNewObjects)
            ZguiComponentMultipleSelectRequestHandler(sizable);
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZBaseEditor::ZaddChild: Invalid GUI component type to add! Skipped!");
    return false;
}

void ZSelectableDisplay::ZshowWire(ZGUILink& shown)
{
    if (!linksShown)
        return;
    auto* wire = &shown;
    if (pendingWires != nullptr)
    {
        wire->setVisible(true);
        pendingWires->add(wire);
    }
    else
        wireLayer.ZaddWire(wire);
    wire->ZaddGUIComponentListener(this);
    if (autoSelectNewObjects)
    {
        std::fill(std::begin(wire->bendSelected), std::end(wire->bendSelected), true);
        wire->startSelected = wire->endSelected = true;
        wire->ZcallListeners([wire](ZGUIComponentListener& l) { l.ZguiLinkStartEndSelectRequestHandler(wire); });
        ZguiLinkMultipleSelectRequestHandler(wire);
    }
}

std::unique_ptr<ZBaseObject> ZSelectableDisplay::ZremoveChild(ZBaseObject* object)
{
    if (auto* sizable = dynamic_cast<ZGUISizableComponent*>(object))
    {
        sizable->ZremoveGUIComponentListener(this);
        blockLayer.ZremoveBlock(sizable);
        return ZBaseContainer::ZremoveChild(sizable);
    }
    if (auto* wire = dynamic_cast<ZGUILink*>(object))
    {
        if (linksShown)
        {
            wire->ZremoveGUIComponentListener(this);
            ZguiComponentClearLinkSelectionHandler(wire);
            wireLayer.ZremoveWire(wire);
            if (pendingWires != nullptr)
                pendingWires->removeIf([wire](auto& waiting) { return waiting.getComponent() == wire; });
        }
        return {};
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZBaseEditor::ZremoveChild: Invalid GUI component type to remove! Skipped!");
    return {};
}

void ZSelectableDisplay::ZsetContainerSize(int newWidth, int newHeight)
{
    if (newWidth != ZBaseContainer::width || newHeight != ZBaseContainer::height)
    {
        ZBaseContainer::width = newWidth;
        ZBaseContainer::height = newHeight;
        for (int i = containerListeners.size(); --i >= 0;)
            if (i < containerListeners.size())
                containerListeners.getUnchecked(i)->ZcontainerSizeChangedHandler(newWidth, newHeight);
    }
    setSize(newWidth, newHeight);
}

void ZSelectableDisplay::ZsetGUIContainerMode(ZorvanGUIOperatingMode mode)
{
    operatingMode = mode;
    for (auto* child : children)
        if (auto* gui = dynamic_cast<ZGUIComponent*>(child))
            gui->ZsetGUIOperatingMode(mode, dragAndDropSupport);
    repaint();
}

void ZSelectableDisplay::ZsetSupportDragAndDrop(bool support)
{
    dragAndDropSupport = support;
}

bool ZSelectableDisplay::ZprepareDisplayPopup(juce::PopupMenu*)
{
    return false;
}

void ZSelectableDisplay::ZperformDisplayPopupAction(int itemID)
{
    if (itemID != 0)
        ZLogger::Zlog(ZLOG_ERROR, "ZGUIComponent->ZperformDisplayPopupAction : Invalid Popup menu action ID=" +
                                      juce::String(itemID));
}

// ---- following the model ----

void ZSelectableDisplay::ZchildAddedHandler(ZBaseObject* modelChild)
{
    auto* sizable = dynamic_cast<ZSizableComponent*>(modelChild);
    if (sizable == nullptr || sizable->guiObjectID == Z_OBJECT_ID_NONE)
        return;
    auto* gui = zcreateGUIObject(modelChild);
    if (gui == nullptr)
        return;
    gui->ZsetGUIOperatingMode(operatingMode, dragAndDropSupport);
    gui->ZinstantiateGUIChildObject();
    // A block brought back by an undo finds the wires of its points again.
    if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(gui))
    {
        block->ZreConnectGUIComponentLinks();
        for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
            if (auto* pin = block->ZgetOutputPin(i))
                for (auto* wire : pin->ZgetOutputLinks())
                    if (wire != nullptr)
                        wire->ZinstantiateGUIChildObject();
    }
}

void ZSelectableDisplay::ZchildRemovedHandler(ZBaseObject* modelChild)
{
    if (dynamic_cast<ZComponent*>(modelChild) == nullptr)
        return;
    auto* gui = ZgetGUIObjectOf(modelChild);
    if (gui == nullptr)
        return;
    ZguiComponentDeSelectRequestHandler(gui);
    gui->ZunInstantiateGUIChildObject();
    if (dynamic_cast<ZGUISizableComponent*>(gui) != nullptr)
        gui->ZdisconnectGUIComponent();
    ZremoveChild(gui);
}

void ZSelectableDisplay::ZcontainerSizeChangedHandler(int newWidth, int newHeight)
{
    setBounds(0, 0, newWidth, newHeight);
}

void ZSelectableDisplay::ZcontainerUndoOperationStart()
{
    zdeSelectAll();
    autoSelectNewObjects = true;
    // The blocks an undo takes away are renumbered once, at its end.
    zholdRenumbering();
}

void ZSelectableDisplay::ZcontainerUndoOperationEnd()
{
    autoSelectNewObjects = false;
    zreleaseRenumbering();
}

void ZSelectableDisplay::changeListenerCallback(juce::ChangeBroadcaster*)
{
    modified = true;
    sendChangeMessage();
}

// ---- selection ----

void ZSelectableDisplay::ZguiAutoSelectNewlyCreatedComponentRequestHandler(bool select)
{
    autoSelectNewObjects = select;
}

void ZSelectableDisplay::ZguiContainerMultiObjectUndo(bool open)
{
    if (modelContainer == nullptr)
        return;
    if (open)
        modelContainer->ZbeginUndoGroup();
    else
        modelContainer->ZendUndoGroup();
}

void ZSelectableDisplay::ZguiStartSelectRequestHandler() {}

void ZSelectableDisplay::ZguiEndSelectRequestHandler() {}

void ZSelectableDisplay::zdeSelectAll()
{
    const auto components = selectedComponents;
    const auto points = selectedIOPoints;
    const auto links = selectedLinks;
    selectedComponents.clear();
    selectedIOPoints.clear();
    selectedLinks.clear();
    componentSet.clear();
    ioSet.clear();
    linkSet.clear();
    // Newest first: the thumbs of the last selected blocks are the canvas's last children. The
    // end points are forgotten as a whole below, so the pins need not take them out one by one.
    endPointLinks.clearQuick();
    endPointSet.clear();
    for (int i = components.size(); --i >= 0;)
        components.getUnchecked(i)->ZsetSelectState(false);
    for (auto* p : points)
        p->ZsetSelectState(false);
    for (auto* l : links)
        l->ZsetSelectState(false);
    // Deselecting blocks deselects their pins, which send their own requests meanwhile.
    for (auto* p : selectedIOPoints)
        p->ZsetSelectState(false);
    selectedComponents.clear();
    selectedIOPoints.clear();
    selectedLinks.clear();
    componentSet.clear();
    ioSet.clear();
    linkSet.clear();
    endPointLinks.clear();
    endPointSet.clear();
}

void ZSelectableDisplay::zsetDisplaySelected()
{
    zcallDisplayListeners([this](ZSelectableDisplayListener& l) { l.ZdisplaySelectedRequest(this); });
}

template <typename T>
void ZSelectableDisplay::zapplySelectRequest(T* target, juce::Array<T*>& list, ZPointerSet& set, ZSelectRequest request,
                                             const char* handler)
{
    if (target == nullptr)
    {
        // A single-select request from something else is ignored without a word.
        if (request != ZSelectRequest::single)
            zlogNonGUI(handler);
        return;
    }
    switch (request)
    {
    case ZSelectRequest::deselect:
        if (zremoveFrom(list, set, target))
            target->ZsetSelectState(false);
        return;
    case ZSelectRequest::single:
        if (set.contains(target))
            return;
        zdeSelectAll();
        zappendTo(list, set, target);
        target->ZsetSelectState(true);
        break;
    case ZSelectRequest::multiple:
        if (zappendTo(list, set, target))
        {
            if (lassoWalk)
                target->ZsetSelectStateInBatch(true);
            else
                target->ZsetSelectState(true);
        }
        return;
    case ZSelectRequest::toggle:
        if (zremoveFrom(list, set, target))
            target->ZsetSelectState(false);
        else
        {
            zappendTo(list, set, target);
            target->ZsetSelectState(true);
        }
        break;
    }
    zsetDisplaySelected();
}

void ZSelectableDisplay::ZguiComponentDeSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asComponent(object), selectedComponents, componentSet, ZSelectRequest::deselect,
                        "ZguiComponentDeSelectRequestHandler");
}

void ZSelectableDisplay::ZguiComponentSingleSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asComponent(object), selectedComponents, componentSet, ZSelectRequest::single,
                        "ZguiComponentSingleSelectRequestHandler");
}

void ZSelectableDisplay::ZguiComponentMultipleSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asComponent(object), selectedComponents, componentSet, ZSelectRequest::multiple,
                        "ZguiComponentMultipleSelectRequestHandler");
}

void ZSelectableDisplay::ZguiComponentToggleSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asComponent(object), selectedComponents, componentSet, ZSelectRequest::toggle,
                        "ZguiComponentToggleSelectRequestHandler");
}

void ZSelectableDisplay::ZguiIODeSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asIOPoint(object), selectedIOPoints, ioSet, ZSelectRequest::deselect,
                        "ZguiIODeSelectRequestHandler");
}

void ZSelectableDisplay::ZguiIOSingleSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asIOPoint(object), selectedIOPoints, ioSet, ZSelectRequest::single,
                        "ZguiIOSingleSelectRequestHandler");
}

void ZSelectableDisplay::ZguiIOMultipleSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asIOPoint(object), selectedIOPoints, ioSet, ZSelectRequest::multiple,
                        "ZguiIOMultipleSelectRequestHandler");
}

void ZSelectableDisplay::ZguiIOToggleSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asIOPoint(object), selectedIOPoints, ioSet, ZSelectRequest::toggle,
                        "ZguiIOToggleSelectRequestHandler");
}

void ZSelectableDisplay::ZguiLinkDeSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asLink(object), selectedLinks, linkSet, ZSelectRequest::deselect,
                        "ZguiLinkDeSelectRequestHandler");
}

void ZSelectableDisplay::ZguiLinkSingleSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asLink(object), selectedLinks, linkSet, ZSelectRequest::single,
                        "ZguiLinkSingleSelectRequestHandler");
}

void ZSelectableDisplay::ZguiLinkMultipleSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asLink(object), selectedLinks, linkSet, ZSelectRequest::multiple,
                        "ZguiLinkMultipleSelectRequestHandler");
}

void ZSelectableDisplay::ZguiLinkToggleSelectRequestHandler(ZBaseObject* object)
{
    zapplySelectRequest(asLink(object), selectedLinks, linkSet, ZSelectRequest::toggle,
                        "ZguiLinkToggleSelectRequestHandler");
}

void ZSelectableDisplay::ZguiLinkStartEndSelectRequestHandler(ZBaseObject* object)
{
    auto* wire = asLink(object);
    if (wire == nullptr)
        return zlogNonGUI("ZguiLinkStartEndSelectRequestHandler");
    zappendTo(endPointLinks, endPointSet, wire);
}

void ZSelectableDisplay::ZguiLinkStartEndDeSelectRequestHandler(ZBaseObject* object)
{
    auto* wire = asLink(object);
    if (wire == nullptr)
        return zlogNonGUI("ZguiLinkStartEndDeSelectRequestHandler");
    zremoveFrom(endPointLinks, endPointSet, wire);
}

juce::Array<ZGUILink*> ZSelectableDisplay::ztakeSelectedLinkList()
{
    juce::Array<ZGUILink*> links;
    links.swapWith(selectedLinks);
    endPointLinks.clearQuick();
    return links;
}

void ZSelectableDisplay::ZguiComponentClearSelectionHandler(ZBaseObject* object)
{
    if (auto* gui = dynamic_cast<ZGUISizableComponent*>(object))
        zremoveFrom(selectedComponents, componentSet, gui);
}

void ZSelectableDisplay::ZguiComponentClearIOSelectionHandler(ZBaseObject* object)
{
    if (auto* pin = dynamic_cast<ZGUIIO*>(object))
        zremoveFrom(selectedIOPoints, ioSet, pin);
}

void ZSelectableDisplay::ZguiComponentClearLinkSelectionHandler(ZBaseObject* object)
{
    if (auto* wire = dynamic_cast<ZGUILink*>(object))
    {
        zremoveFrom(selectedLinks, linkSet, wire);
        zremoveFrom(endPointLinks, endPointSet, wire);
    }
}

void ZSelectableDisplay::ZguiComponentCheckChildEditorOpenedHandler(ZBaseObject*, bool& opened)
{
    opened = false;
}

void ZSelectableDisplay::ZguiComponentDanteLocateIOObjectRequestHandler(ZBaseObject*, int, int, ZBaseObject*& found)
{
    found = nullptr;
}

void ZSelectableDisplay::ZguiComponentParentContainerRepaintRequestHandler()
{
    repaint();
}

void ZSelectableDisplay::ZguiComponentParentSelectedComponentRequestHandler(juce::Array<ZBaseObject*>& selected)
{
    for (auto* gui : selectedComponents)
        selected.addIfNotAlreadyThere(gui);
}

void ZSelectableDisplay::ZguiComponentGainFocusRequestHandler()
{
    zsetDisplaySelected();
}

ZDSPBaseDevice* ZSelectableDisplay::zcanvasPresetDevice(ZBaseObject* model)
{
    auto* device = dynamic_cast<ZDSPBaseDevice*>(model);
    return device != nullptr && device->ZfollowsCanvasPresets() ? device : nullptr;
}

void ZSelectableDisplay::zpresetAction(ZGUISizableComponent* gui, juce::uint16 presetID, bool copy)
{
    if (dynamic_cast<ZGUIDSPModuleComponent*>(gui) != nullptr)
    {
        auto* module = dynamic_cast<ZDSPModuleComponent*>(gui->ZgetDataModel());
        if (module == nullptr)
            ZLogger::Zlog(ZLOG_DEBUG, copy ? "ZGUIDSPModuleComponent->ZcopyValueToPreset: Invalid data model"
                                           : "ZGUIDSPModuleComponent->ZremovePreset: Invalid data model");
        else if (copy)
            module->ZsetCurrentValueToPreset(presetID);
        else if (presetID < ZCompilableComponent::C_numPresets)
            module->presets.Zreset(presetID);
        return;
    }
    if (auto* device = zcanvasPresetDevice(gui->ZgetDataModel()))
    {
        if (copy)
            device->ZsetCurrentValueToPreset(presetID);
        else
            device->ZremovePresetValues(presetID);
    }
}

void ZSelectableDisplay::ZguiComponentCopyValueToPresetRequestHandler(juce::uint16 presetID)
{
    for (auto* gui : selectedComponents)
        zpresetAction(gui, presetID, true);
    zcallDisplayListeners([presetID](ZSelectableDisplayListener& l) { l.ZdisplayPresetModifiedRequest(presetID); });
}

void ZSelectableDisplay::ZguiComponentRemovePresetRequestHandler(juce::uint16 presetID)
{
    for (auto* gui : selectedComponents)
        zpresetAction(gui, presetID, false);
    zcallDisplayListeners([presetID](ZSelectableDisplayListener& l) { l.ZdisplayPresetModifiedRequest(presetID); });
}

void ZSelectableDisplay::ZaddDisplayListener(ZSelectableDisplayListener* listener)
{
    if (listener != nullptr)
        displayListeners.addIfNotAlreadyThere(listener);
}

void ZSelectableDisplay::ZremoveDisplayListener(ZSelectableDisplayListener* listener)
{
    displayListeners.removeAllInstancesOf(listener);
}

// ---- background mouse, lasso, painting ----

void ZSelectableDisplay::zregisterWithFilter()
{
    if (filterRegistered)
        return;
    if (auto* filter = ZMouseMoveEventFilter::ZfindInstance())
    {
        filter->ZaddFilterListener(this);
        filterRegistered = true;
    }
}

void ZSelectableDisplay::zunregisterFromFilter()
{
    if (!filterRegistered)
        return;
    if (auto* filter = ZMouseMoveEventFilter::ZfindInstance())
        filter->ZremoveFilterListener(this);
    filterRegistered = false;
}

void ZSelectableDisplay::mouseDown(const juce::MouseEvent& event)
{
    zregisterWithFilter();
    if (event.mods.isPopupMenu())
    {
        juce::PopupMenu menu;
        if (ZprepareDisplayPopup(&menu))
        {
            juce::Component::SafePointer<ZSelectableDisplay> self(this);
            menu.showMenuAsync(juce::PopupMenu::Options(),
                               [self](int itemID)
                               {
                                   if (self != nullptr)
                                       self->ZperformDisplayPopupAction(itemID);
                               });
        }
        return;
    }
    if (!event.mods.isLeftButtonDown())
        return;
    mouseDownX = juce::roundToInt(event.position.x);
    mouseDownY = juce::roundToInt(event.position.y);
    bandX = mouseDownX;
    bandY = mouseDownY;
    bandWidth = bandHeight = 1;
    rubberBand->setRectangle(juce::Parallelogram<float>(
        juce::Rectangle<float>((float) bandX, (float) bandY, (float) bandWidth, (float) bandHeight)));
    addAndMakeVisible(rubberBand.get());
    rubberBand->toFront(false);
}

void ZSelectableDisplay::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    const int dx = juce::roundToInt(event.position.x) - mouseDownX;
    const int dy = juce::roundToInt(event.position.y) - mouseDownY;
    if (auto* filter = ZMouseMoveEventFilter::ZfindInstance())
        filter->ZpostMouseEvent(Z_MOUSE_EVENT_DISPLAY, mouseDownX, mouseDownY, dx, dy);
}

void ZSelectableDisplay::ZmouseFilterEventHandler(ZorvanMouseEventType type, int x, int y, int w, int h)
{
    if (type != Z_MOUSE_EVENT_DISPLAY)
        return;
    if (x == bandX && y == bandY && w == bandWidth && h == bandHeight)
        return;
    bandX = x;
    bandY = y;
    bandWidth = w;
    bandHeight = h;
    rubberBand->setRectangle(
        juce::Parallelogram<float>({(float) x, (float) y}, {(float) (x + w), (float) y}, {(float) x, (float) (y + h)}));
}

namespace
{
// Stands in for the canvas's image while many children change at once: their repaints stop at
// the canvas, which repaints once when it is taken away.
struct ZRepaintHold final : juce::CachedComponentImage
{
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override { return false; }
    bool invalidate(const juce::Rectangle<int>&) override { return false; }
    void releaseResources() override {}
};
} // namespace

void ZSelectableDisplay::zlasso(int left, int top, int right, int bottom, bool enclosedOnly)
{
    // Room for everything the lasso may take, so that the membership sets never rehash midway.
    size_t pins = 0, wires = 0;
    for (auto* child : ZgetChildList())
        if (auto* block = asBlock(child))
        {
            pins += (size_t) (block->ZgetInputPinCount() + block->ZgetOutputPinCount());
            for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
                if (auto* pin = block->ZgetOutputPin(i))
                    wires += (size_t) (pin->ZgetOutputLinks().size() + pin->ZgetInOutSourceLinks().size());
        }
    componentSet.reserve(componentSet.size() + (size_t) ZgetChildList().size());
    ioSet.reserve(ioSet.size() + pins);
    linkSet.reserve(linkSet.size() + wires);
    endPointSet.reserve(endPointSet.size() + wires);
    // Each object is switched on as the walk reaches it (a block's pins right behind it), while
    // it is still at hand; the canvas repaints once and the cursor is updated once afterwards.
    const bool hold = getCachedComponentImage() == nullptr;
    if (hold)
        setCachedComponentImage(new ZRepaintHold());
    lassoWalk = true;
    for (auto* child : ZgetChildList())
        if (auto* gui = asGUIObject(child))
            gui->ZcheckMultipleSelect(left, top, right, bottom, enclosedOnly);
    lassoWalk = false;
    if (hold)
        setCachedComponentImage(nullptr);
    repaint();
    if (isShowing())
        updateMouseCursor();
}

void ZSelectableDisplay::mouseUp(const juce::MouseEvent& event)
{
    // A band still waiting in the filter is dropped: the release decides from its own position.
    if (auto* filter = ZMouseMoveEventFilter::ZfindInstance(); filter != nullptr && filterRegistered)
        if (ZMouseMoveEventFilter::C_mouseEventType == Z_MOUSE_EVENT_DISPLAY)
            filter->ZclearMouseEvent();
    zunregisterFromFilter();
    if (!event.mods.isLeftButtonDown())
        return;
    removeChildComponent(rubberBand.get());
    zdeSelectAll();
    const int dx = juce::roundToInt(event.position.x) - mouseDownX;
    const int dy = juce::roundToInt(event.position.y) - mouseDownY;
    if (std::abs(dx) >= 10 && std::abs(dy) >= 10)
    {
        const int left = std::min(mouseDownX, mouseDownX + dx), right = std::max(mouseDownX, mouseDownX + dx);
        const int top = std::min(mouseDownY, mouseDownY + dy), bottom = std::max(mouseDownY, mouseDownY + dy);
        zlasso(left, top, right, bottom, dy > 0 || !directionSensitiveLasso);
    }
    zsetDisplaySelected();
}

void ZSelectableDisplay::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (wheel.isInertial)
        return;
    if ((event.mods.isCommandDown() || event.mods.isCtrlDown()) && wheel.deltaY != 0.0f)
    {
        const float delta = wheel.deltaY > 0 ? 0.01f : -0.01f;
        zcallDisplayListeners([delta](ZSelectableDisplayListener& l) { l.ZdisplayZoomChangeRequest(delta); });
        return;
    }
    juce::Component::mouseWheelMove(event, wheel);
}

void ZSelectableDisplay::paint(juce::Graphics& g)
{
    if (tileBackground && operatingMode == Z_GUI_EDIT_MODE && !printLook)
    {
        const juce::Image& tile =
            darkTile ? ZGUIConstant::C_editorTileBlackImageData : ZGUIConstant::C_editorTileImageData;
        if (tile.isValid())
            zfillTiled(g, tile);
        else
        {
            g.setColour(plainColour);
            g.fillRect(g.getClipBounds());
        }
    }
    else if (plainBackground && !printLook)
    {
        g.setColour(plainColour);
        g.fillRect(g.getClipBounds());
    }
    if (printLook && modelContainer != nullptr)
    {
        g.fillAll(juce::Colours::white);
        g.setColour(juce::Colours::grey);
        g.drawRect(0, 0, modelContainer->width, modelContainer->height, 5);
    }
}

void ZSelectableDisplay::zfillTiled(juce::Graphics& g, const juce::Image& tile)
{
    // The tile repeated into one block of about 500 pixels, drawn block by block: a plain copy
    // per block instead of a repeat look-up per pixel. Blocks sit on multiples of the tile size,
    // so the pattern is the one a tiled fill from (0, 0) gives.
    const int tileWidth = tile.getWidth(), tileHeight = tile.getHeight();
    if (tiledSource != tile || !tiledBlock.isValid())
    {
        const int across = juce::jmax(1, 500 / tileWidth), down = juce::jmax(1, 500 / tileHeight);
        tiledBlock = juce::Image(juce::Image::ARGB, tileWidth * across, tileHeight * down, true);
        juce::Graphics blockGraphics(tiledBlock);
        for (int y = 0; y < down; ++y)
            for (int x = 0; x < across; ++x)
                blockGraphics.drawImageAt(tile, x * tileWidth, y * tileHeight);
        tiledSource = tile;
    }
    const auto area = g.getClipBounds();
    const int blockWidth = tiledBlock.getWidth(), blockHeight = tiledBlock.getHeight();
    // Drawn scaled, a block is resampled through a mask as large as the clip: the clip first
    // comes down to the block, with two pixels to spare so that its edges blend as before.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int spare = scale != 1.0f && scale > 0.0f ? (int) std::ceil(2.0f / scale) : -1;
    const auto floorTo = [](int v, int step) { return (v >= 0 ? v : v - step + 1) / step * step; };
    for (int y = floorTo(area.getY(), blockHeight); y < area.getBottom(); y += blockHeight)
        for (int x = floorTo(area.getX(), blockWidth); x < area.getRight(); x += blockWidth)
        {
            if (spare < 0)
            {
                g.drawImageAt(tiledBlock, x, y);
                continue;
            }
            juce::Graphics::ScopedSaveState state(g);
            if (g.reduceClipRegion(juce::Rectangle<int>(x, y, blockWidth, blockHeight).expanded(spare)))
                g.drawImageAt(tiledBlock, x, y);
        }
}
