#pragma once
// The on-screen mirror of one model container: a container of GUI objects (one per model
// child, with the same component ID), the host of their requests, the keeper of three
// selections (blocks, pins, wires) and the rubber band of a background drag.
#include "gui/foundation/ZGUIComponent.h"
#include "gui/foundation/ZGUIBlockLayer.h"
#include "gui/foundation/ZGUIWireLayer.h"
#include "gui/editors/ZPointerSet.h"
#include "gui/foundation/ZMouseMoveEventFilter.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZComponent.h"

#include <cstddef>
#include <memory>
#include <typeinfo>

class ZDSPBaseDevice;
class ZGUISizableComponent;
class ZGUIRectangle;
class ZGUIIO;
class ZGUILink;
class ZGUIConnectivityComponent;

// What a selectable display asks of the panel that hosts it.
using ZorvanSwipeType = int32_t;
class ZSelectableDisplayListener
{
public:
    virtual ~ZSelectableDisplayListener() = default;
    virtual void ZdisplaySelectedRequest(ZBaseContainer* display) {}
    virtual void ZdisplayPresetModifiedRequest(unsigned short presetID) {}
    virtual void ZdisplaySwipeRequest(ZorvanSwipeType swipe) {}
    virtual void ZdisplayZoomChangeRequest(float delta) {}
};

class ZSelectableDisplay : public ZBaseContainer,
                           public ZComponent,
                           public ZGUIComponentListener,
                           public ZMouseFilterEventListener,
                           public ZContainerListener,
                           public ZGUICanvasHost,
                           public ZWireDisplay,
                           public juce::Component,
                           public juce::Button::Listener,
                           public juce::DragAndDropContainer
{
public:
    explicit ZSelectableDisplay(ZBaseContainer* model);
    ~ZSelectableDisplay() override;

    // ZBaseContainer
    void ZsetContainerSize(int width, int height) override;
    bool ZaddChild(std::unique_ptr<ZBaseObject> gui) override;
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* gui) override;
    using ZBaseContainer::ZremoveChild;
    // ZWireDisplay: shown while links are shown; the wire stays its pin's.
    void ZshowWire(ZGUILink& wire) override;

    // Builds the GUI objects of the model's children in display order, then their wires.
    virtual void ZinstantiateContainerGUIComponent();
    virtual void ZsetGUIContainerMode(ZorvanGUIOperatingMode mode);
    virtual void ZsetSupportDragAndDrop(bool support);
    virtual bool ZprepareDisplayPopup(juce::PopupMenu* menu);
    virtual void ZperformDisplayPopupAction(int itemID);

    // ZGUIComponentListener
    void ZguiAutoSelectNewlyCreatedComponentRequestHandler(bool select) override;
    void ZguiContainerMultiObjectUndo(bool open) override;
    void ZguiStartSelectRequestHandler() override;
    void ZguiEndSelectRequestHandler() override;
    void ZguiComponentDeSelectRequestHandler(ZBaseObject* object) override;
    void ZguiComponentSingleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiComponentMultipleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiComponentToggleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiIODeSelectRequestHandler(ZBaseObject* object) override;
    void ZguiIOSingleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiIOMultipleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiIOToggleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiLinkDeSelectRequestHandler(ZBaseObject* object) override;
    void ZguiLinkSingleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiLinkMultipleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiLinkToggleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiLinkStartEndSelectRequestHandler(ZBaseObject* object) override;
    void ZguiLinkStartEndDeSelectRequestHandler(ZBaseObject* object) override;
    void ZguiComponentClearSelectionHandler(ZBaseObject* object) override;
    void ZguiComponentClearIOSelectionHandler(ZBaseObject* object) override;
    void ZguiComponentClearLinkSelectionHandler(ZBaseObject* object) override;
    void ZguiComponentCheckChildEditorOpenedHandler(ZBaseObject* object, bool& opened) override;
    void ZguiComponentDanteLocateIOObjectRequestHandler(ZBaseObject* object, int first, int second,
                                                        ZBaseObject*& found) override;
    void ZguiComponentParentContainerRepaintRequestHandler() override;
    void ZguiComponentParentSelectedComponentRequestHandler(juce::Array<ZBaseObject*>& selected) override;
    void ZguiComponentGainFocusRequestHandler() override;
    void ZguiComponentCopyValueToPresetRequestHandler(juce::uint16 presetID) override;
    void ZguiComponentRemovePresetRequestHandler(juce::uint16 presetID) override;

    // ZMouseFilterEventListener
    void ZmouseFilterEventHandler(ZorvanMouseEventType type, int x, int y, int width, int height) override;

    // ZContainerListener
    void ZchildAddedHandler(ZBaseObject* modelChild) override;
    void ZchildRemovedHandler(ZBaseObject* modelChild) override;
    void ZcontainerSizeChangedHandler(int width, int height) override;
    void ZcontainerUndoOperationStart() override;
    void ZcontainerUndoOperationEnd() override;

    // ZGUICanvasHost
    juce::Component* ZgetCanvasComponent() override { return this; }

    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button*) override {}
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Deselects everything without telling anyone.
    void zdeSelectAll();
    // Tells the display listeners that this display is selected.
    void zsetDisplaySelected();

    // Offers a lasso rectangle to every GUI child (the end of a background drag).
    void zlasso(int left, int top, int right, int bottom, bool enclosedOnly);

    void ZaddDisplayListener(ZSelectableDisplayListener* listener);
    void ZremoveDisplayListener(ZSelectableDisplayListener* listener);

    ZBaseContainer* ZgetModelContainer() const { return modelContainer; }
    // The GUI object of a model child (same component ID), or none.
    ZGUIComponent* ZgetGUIObjectOf(const ZBaseObject* modelChild);

    const juce::Array<ZGUISizableComponent*>& ZgetSelectedComponents() const { return selectedComponents; }
    const juce::Array<ZGUIIO*>& ZgetSelectedIOPoints() const { return selectedIOPoints; }
    const juce::Array<ZGUILink*>& ZgetSelectedLinks() const { return selectedLinks; }
    const juce::Array<ZGUILink*>& ZgetEndPointLinks() const { return endPointLinks; }

    ZorvanGUIOperatingMode operatingMode = Z_GUI_EDIT_MODE;
    bool printLook = false;
    bool dragAndDropSupport = true;
    bool autoSelectNewObjects = false;
    bool linksShown = true;
    bool tileBackground = false;
    // Editors painted in their plain colour only never switch the tiles on.
    bool tilesAllowed = true;
    bool darkTile = false;
    bool plainBackground = false;
    juce::Colour plainColour{0x00000000};
    bool directionSensitiveLasso = true;

protected:
    template <typename F>
    void zcallDisplayListeners(F&& f)
    {
        for (int i = displayListeners.size(); --i >= 0;)
        {
            if (i >= displayListeners.size())
                i = displayListeners.size() - 1;
            if (i < 0)
                break;
            f(*displayListeners.getUnchecked(i));
        }
    }
    // A GUI object for a model child, added and instantiated; none when it has no GUI form.
    ZGUIComponent* zcreateGUIObject(ZBaseObject* modelChild);
    void zregisterWithFilter();
    void zunregisterFromFilter();
    // Stores current values into a preset, or removes a preset, for one selected object.
    void zpresetAction(ZGUISizableComponent* gui, juce::uint16 presetID, bool copy);
    // The DSP device of a block whose presets the canvas follows, or none.
    static ZDSPBaseDevice* zcanvasPresetDevice(ZBaseObject* model);

    ZBaseContainer* modelContainer = nullptr; // not owned
    enum class ZSelectRequest
    {
        deselect,
        single,
        multiple,
        toggle
    };
    // A cast from the requests' object to one selectable kind that remembers its answer for the
    // last class seen: a lasso brings tens of thousands of objects of a few classes, and a full
    // cast walks the class graph every time. Within one class the offset never changes.
    template <typename T>
    class ZKindCast
    {
    public:
        T* operator()(ZBaseObject* object)
        {
            if (object == nullptr)
                return nullptr;
            const std::type_info* type = &typeid(*object);
            if (type != lastType)
            {
                T* found = dynamic_cast<T*>(object);
                lastType = type;
                matches = found != nullptr;
                offset = matches ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(object) : 0;
            }
            return matches ? reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset) : nullptr;
        }

    private:
        const std::type_info* lastType = nullptr;
        std::ptrdiff_t offset = 0;
        bool matches = false;
    };

    // Before the selected wires leave one by one (a deletion): the wire lists are emptied at once
    // and returned, and the sets alone tell which wires are still selected, so that clearing each
    // wire does not walk the lists.
    juce::Array<ZGUILink*> ztakeSelectedLinkList();
    bool zisLinkSelected(const ZGUILink* wire) const { return linkSet.contains(wire); }
    // One selection request for one kind of selectable, kept in `list` and `set`.
    template <typename T>
    void zapplySelectRequest(T* target, juce::Array<T*>& list, ZPointerSet& set, ZSelectRequest request,
                             const char* handler);

    juce::Array<ZGUISizableComponent*> selectedComponents;
    juce::Array<ZGUIIO*> selectedIOPoints;
    juce::Array<ZGUILink*> selectedLinks;
    juce::Array<ZGUILink*> endPointLinks;
    std::unique_ptr<ZGUIRectangle> rubberBand;
    int bandX = 0, bandY = 0, bandWidth = 0, bandHeight = 0;
    int mouseDownX = 0, mouseDownY = 0;
    juce::Array<ZSelectableDisplayListener*> displayListeners;
    bool filterRegistered = false;
    // While the GUI objects are built, wires wait here and join the canvas together at the end:
    // a block joining a canvas that already holds many always-on-top wires would pass them all.
    std::unique_ptr<juce::Array<juce::Component::SafePointer<juce::Component>>> pendingWires;
    // Where the wires are shown and hit tested.
    ZGUIWireLayer wireLayer{*this};
    // Where the sizable components are shown (panes on canvases that switch it on).
    ZGUIBlockLayer blockLayer{*this};
    // The background tile repeated into a larger block, and the tile it was made from.
    void zfillTiled(juce::Graphics& g, const juce::Image& tile);
    juce::Image tiledBlock, tiledSource;

private:
    // Membership of the selection arrays, so that large selections stay linear.
    ZPointerSet componentSet, ioSet, linkSet, endPointSet;
    ZKindCast<ZGUISizableComponent> asComponent;
    ZKindCast<ZGUIIO> asIOPoint;
    ZKindCast<ZGUILink> asLink;
    ZKindCast<ZGUIConnectivityComponent> asBlock;
    ZKindCast<ZGUIComponent> asGUIObject;
    // While a lasso walks the children, multiple-select requests switch objects on without
    // their own repaints and cursor updates: the lasso does both once at the end.
    bool lassoWalk = false;

    JUCE_DECLARE_NON_COPYABLE(ZSelectableDisplay)
};
