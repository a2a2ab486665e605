#pragma once
// The base of every on-screen twin of a model component, and the interface of the display
// that hosts it. A GUI component never changes the selection or moves itself: it reports
// each gesture to its listeners (the hosting display), which call back through the virtual
// protocol below.
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZCallLastFirst.h"
#include "objects/ZComponent.h"

#include <memory>
#include <vector>

class ZComponent;
class ZGUIComponent;
class ZGUIThumb;

// 0 design editing, 1 operating online.
enum ZorvanGUIOperatingMode : int32_t
{
    Z_GUI_EDIT_MODE = 0,
    Z_GUI_CONTROL_MODE = 1
};

// A special action a GUI component asks of its host; the values belong to the subclasses.
using ZorvanGUIAction = int32_t;

// The kind of a drag handle and the phase of a thumb gesture.
using ZorvanThumbType = int32_t;
enum ZorvanThumbAction : int32_t
{
    Z_THUMB_START = 0,
    Z_THUMB_END = 1,
    Z_THUMB_DRAG = 2
};

// The requests a GUI component makes of its host display.
class ZGUIComponentListener
{
public:
    virtual ~ZGUIComponentListener() = default;

    virtual void ZguiAutoSelectNewlyCreatedComponentRequestHandler(bool select) {}
    virtual void ZguiContainerMultiObjectUndo(bool open) {}
    virtual void ZguiStartSelectRequestHandler() {}
    virtual void ZguiEndSelectRequestHandler() {}
    virtual void ZguiComponentDeSelectRequestHandler(ZBaseObject* component) {}
    virtual void ZguiComponentSingleSelectRequestHandler(ZBaseObject* component) {}
    virtual void ZguiComponentMultipleSelectRequestHandler(ZBaseObject* component) {}
    virtual void ZguiComponentToggleSelectRequestHandler(ZBaseObject* component) {}
    virtual void ZguiIODeSelectRequestHandler(ZBaseObject* pin) {}
    virtual void ZguiIOSingleSelectRequestHandler(ZBaseObject* pin) {}
    virtual void ZguiIOMultipleSelectRequestHandler(ZBaseObject* pin) {}
    virtual void ZguiIOToggleSelectRequestHandler(ZBaseObject* pin) {}
    virtual void ZguiLinkDeSelectRequestHandler(ZBaseObject* wire) {}
    virtual void ZguiLinkSingleSelectRequestHandler(ZBaseObject* wire) {}
    virtual void ZguiLinkMultipleSelectRequestHandler(ZBaseObject* wire) {}
    virtual void ZguiLinkToggleSelectRequestHandler(ZBaseObject* wire) {}
    virtual void ZguiLinkStartEndSelectRequestHandler(ZBaseObject* wire) {}
    virtual void ZguiLinkStartEndDeSelectRequestHandler(ZBaseObject* wire) {}
    virtual void ZguiComponentDoubleClickRequestHandler(ZBaseObject* component) {}
    virtual void ZguiComponentSpecialActionRequestHandler(ZBaseObject* component, ZorvanGUIAction action) {}
    virtual void ZguiComponentDestroyChildEditorRequestHandler(ZBaseObject* component) {}
    virtual void ZguiComponentCheckChildEditorOpenedHandler(ZBaseObject* component, bool& opened) {}
    virtual void ZguiComponentClearSelectionHandler(ZBaseObject* component) {}
    virtual void ZguiComponentClearIOSelectionHandler(ZBaseObject* component) {}
    virtual void ZguiComponentClearLinkSelectionHandler(ZBaseObject* component) {}
    virtual void ZguiComponentDanteConnectionRequestHandler(ZBaseObject* component, int first, int second) {}
    virtual void ZguiComponentDanteLocateIOObjectRequestHandler(ZBaseObject* component, int first, int second,
                                                                ZBaseObject*& found)
    {
    }
    virtual void ZguiComponentParentContainerRepaintRequestHandler() {}
    virtual void ZguiComponentParentSelectedComponentRequestHandler(juce::Array<ZBaseObject*>& selected) {}
    virtual void ZguiComponentGainFocusRequestHandler() {}
    virtual void ZguiComponentStartMoveResizeRequestHandler() {}
    virtual void ZguiComponentEndMoveResizeRequestHandler() {}
    virtual void ZguiComponentDragRequestHandler(int dx, int dy, int dw, int dh) {}
    virtual void ZguiComponentDeleteRequestHandler() {}
    virtual void ZguiComponentCopyRequestHandler() {}
    virtual void ZguiComponentPasteRequestHandler() {}
    virtual void ZguiComponentMoveToTopRequestHandler() {}
    virtual void ZguiComponentMoveToBackRequestHandler() {}
    virtual void ZguiComponentCopyValueToPresetRequestHandler(juce::uint16 presetID) {}
    virtual void ZguiComponentRemovePresetRequestHandler(juce::uint16 presetID) {}
};

// A display that shows resize thumbs of its selected blocks on a canvas component (the
// editors); other hosts (the network view) show no thumbs.
class ZGUICanvasHost
{
public:
    ZGUICanvasHost();
    virtual ~ZGUICanvasHost();
    // The component whose children are the GUI components (and their thumbs).
    virtual juce::Component* ZgetCanvasComponent() = 0;

    // A resize thumb of this type serving `owner`, on the canvas with its top-left corner at
    // `topLeft`. Thumbs given back earlier are used again (no construction), newest first.
    std::unique_ptr<ZGUIThumb> ZtakeThumb(ZorvanThumbType type, ZGUIComponent* owner, juce::Point<int> topLeft);
    // Takes a thumb off the canvas and keeps it for a later selection; it serves nobody meanwhile.
    void ZgiveBackThumb(std::unique_ptr<ZGUIThumb> thumb);

private:
    // Spare thumbs by type (0 to 3), off the canvas: a large selection cleared and made again
    // reuses them instead of building thousands of drawables.
    std::vector<std::unique_ptr<ZGUIThumb>> spareThumbs[4];
    // How many children lay above the thumb last taken off the canvas (the always-on-top ones,
    // such as the wire panes): the next one is looked for first just below them.
    int childrenAboveLastThumb = 0;

    JUCE_DECLARE_NON_COPYABLE(ZGUICanvasHost)
};

class ZGUIComponent : public ZBaseObject, public ZComponentDestroyedListener, public juce::ChangeListener
{
public:
    explicit ZGUIComponent(ZComponent* model);
    ~ZGUIComponent() override;

    void ZobjectInitialize() override;
    // Refused: GUI components are not cloned.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // Forwarded to the data model (true / false without one).
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;

    virtual void ZtriggerContainerAutoSelectNewComponent(bool select) = 0;
    virtual void ZtriggerContainerMultiObjectUndo(bool open) = 0;
    virtual void ZtriggerContainerSelect() = 0;
    virtual void ZtriggerContainerToggleSelect() = 0;
    virtual void ZtriggerContainerStartMultipleSelect() = 0;
    virtual void ZtriggerContainerMulitpleSelect() = 0;
    virtual void ZtriggerContainerEndMultipleSelect() = 0;
    virtual void ZtriggerContainerDeSelect() = 0;
    virtual void ZinstantiateGUIChildObject() = 0;
    virtual void ZunInstantiateGUIChildObject() = 0;
    virtual void ZrefreshGUIObject() = 0;
    virtual ZComponent* ZgetGUIContainerComponent();
    virtual void ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool editable);
    virtual void ZsetSelectState(bool selected);
    // The same switch for a display that changes many objects at once: whatever the object would
    // repaint, and the mouse cursor, the display updates once afterwards.
    virtual void ZsetSelectStateInBatch(bool selected) { ZsetSelectState(selected); }
    virtual void ZsetPresetHighlightState(bool highlighted);
    virtual void Zset3rdPartyControlHighlightState(bool highlighted);
    virtual void ZcalculateBoundingBox(int& left, int& top, int& right, int& bottom, int& growWidth, int& growHeight,
                                       int& shrinkWidth, int& shrinkHeight);
    virtual bool ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly);
    virtual void ZstartMoveResize();
    virtual void ZendMoveResize();
    virtual void ZdragMoveResize(int dx, int dy, int dw, int dh, bool apply);
    virtual void ZperformThumbAction(ZorvanThumbType type, ZorvanThumbAction action, double dx, double dy, int index);
    virtual bool ZpreparePopup(juce::PopupMenu* menu);
    virtual void ZperformPopupAction(int itemID);
    virtual void ZupdateToDataModel();
    virtual void ZobtainDataFromModel();
    virtual void ZdisconnectGUIComponent();

    // Forgets the data model when it is the one destroyed.
    void ZcomponentDestroyedHandler(ZBaseObject* component) override;
    // Reloads from the model, then refreshes.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // A listener is held once; null is ignored.
    void ZaddGUIComponentListener(ZGUIComponentListener* listener);
    void ZremoveGUIComponentListener(ZGUIComponentListener* listener);
    int ZgetGUIComponentListenerCount() const { return listeners.size(); }
    // Calls f on each listener, last added first; a listener may remove itself or others.
    template <typename F>
    void ZcallListeners(F&& f)
    {
        ZcallLastFirst(listeners, std::forward<F>(f));
    }
    // Tells the listeners that a move or resize gesture starts or ends (one undo group each).
    void ZnotifyMoveResizeStart()
    {
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentStartMoveResizeRequestHandler(); });
    }
    void ZnotifyMoveResizeEnd()
    {
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentEndMoveResizeRequestHandler(); });
    }

    // The component ID (juce::Component has a member of the same name, so subclasses that are
    // also framework components read it here or as ZBaseObject::componentID).
    juce::uint16 ZgetComponentID() const { return ZBaseObject::componentID; }
    ZComponent* ZgetDataModel() const { return dataModel; }
    ZorvanGUIOperatingMode ZgetGUIOperatingMode() const { return operatingMode; }
    bool ZisEditable() const { return editable; }
    bool ZgetSelectState() const { return selectState; }
    bool Zget3rdPartyControlHighlightState() const { return thirdPartyHighlightState; }

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    ZComponent* dataModel = nullptr;
    ZorvanGUIOperatingMode operatingMode = Z_GUI_EDIT_MODE;
    bool editable = true;
    ZComponent* guiContainer = nullptr;
    bool selectState = false;
    bool presetHighlightState = false;
    bool thirdPartyHighlightState = false;
    bool showImage = true;
    juce::Image image;
    int imageWidth = 0;
    int imageHeight = 0;

private:
    void zdetachFromModel();

    juce::Array<ZGUIComponentListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE(ZGUIComponent)
};
