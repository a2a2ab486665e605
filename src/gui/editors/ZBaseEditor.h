#pragma once
// The editing canvas: a selectable display that also takes drops, deletes, copies and pastes
// components, moves and resizes the selection, changes the stacking order, handles the
// keyboard and the background menu, and asks its host panels for child editors.
#include "gui/editors/ZSelectableDisplay.h"

#include <memory>
#include <vector>

class ZDragAndDropData;
class ZProjectContainer;
class ZSizableComponent;
class ZDSPModuleComponent;
class ZAWDSPModuleComponent;
class ZCTLModuleComponent;
class ZBaseDevice;
template <typename View>
struct ZViewSheet;

using ZorvanContainerComponentType = int32_t;

// What an editor asks of the panel that hosts it; every request is keyed by a component ID.
class ZEditorListener
{
public:
    virtual ~ZEditorListener() = default;
    virtual void ZeditContainerRequest(unsigned short componentID, ZorvanContainerComponentType type,
                                       ZBaseContainer* container, int option)
    {
    }
    virtual void ZdestroyContainerEditorRequest(unsigned short componentID, ZBaseContainer* container) {}
    virtual void ZeditDSPParameterRequest(unsigned short componentID, ZDSPModuleComponent* module) {}
    virtual void ZeditAWDSPParameterRequest(unsigned short componentID, ZAWDSPModuleComponent* module) {}
    virtual void ZeditSimpleDSPDeviceParameterRequest(unsigned short componentID, ZBaseDevice* device,
                                                      juce::String& name, ZDSPModuleComponent* module)
    {
    }
    virtual void ZeditDSPMicPreParameterRequest(unsigned short componentID, juce::String& name,
                                                ZDSPModuleComponent* card, ZDSPModuleComponent* first,
                                                ZDSPModuleComponent* second)
    {
    }
    virtual void ZeditSystemMIPsRequest(unsigned short componentID, ZDSPModuleComponent* first,
                                        ZDSPModuleComponent* second)
    {
    }
    virtual void ZdestroyDSPCTLParameterEditorRequest(unsigned short componentID) {}
    virtual void ZcheckDSPCTLParameterEditorOpenedRequest(unsigned short componentID, bool& opened) {}
    virtual void ZeditCTLParameterRequest(unsigned short componentID, ZCTLModuleComponent* module) {}
    virtual void ZeditDeviceControlContainerRequest(unsigned short componentID, ZBaseDevice* device) {}
    virtual void ZdestroyDeviceControlContainerRequest(unsigned short componentID, ZBaseDevice* device) {}
    virtual void ZeditComponentRemoveRequest(unsigned short componentID) {}
    virtual void ZeditorResized(int width, int height) {}
    virtual void ZeditorDragAndDropMousePosition(int x, int y) {}
};

class ZBaseEditor;

// Where every editor's selection is shown (the property panel and the component library). The
// application sets the one listener at start-up; without it a refresh shows nothing.
class ZEditorSelectionListener
{
public:
    virtual ~ZEditorSelectionListener() = default;
    // The editor's selection (or, with nothing selected, the editor itself) is to be shown.
    virtual void ZeditorSelectionChanged(ZBaseEditor& editor, bool editing) = 0;
    // The editor is going away: nothing it shows may stay on show.
    virtual void ZeditorDestroyed(ZBaseEditor& editor) = 0;
};

class ZBaseEditor : public ZSelectableDisplay, public juce::DragAndDropTarget
{
public:
    // Background menu items.
    static constexpr int C_pasteItem = 44;
    static constexpr int C_undoItem = 45;

    explicit ZBaseEditor(ZBaseContainer* model);
    ~ZBaseEditor() override;

    void ZinstantiateContainerGUIComponent() override;
    void ZsetSupportDragAndDrop(bool support) override;
    bool ZprepareDisplayPopup(juce::PopupMenu* menu) override;
    void ZperformDisplayPopupAction(int itemID) override;
    void ZguiEndSelectRequestHandler() override;
    void ZguiComponentDoubleClickRequestHandler(ZBaseObject* object) override;
    void ZguiComponentSpecialActionRequestHandler(ZBaseObject* object, ZorvanGUIAction action) override;
    void ZguiComponentDestroyChildEditorRequestHandler(ZBaseObject* object) override;
    void ZguiComponentCheckChildEditorOpenedHandler(ZBaseObject* object, bool& opened) override;
    void ZguiComponentStartMoveResizeRequestHandler() override;
    void ZguiComponentEndMoveResizeRequestHandler() override;
    void ZguiComponentDragRequestHandler(int dx, int dy, int dw, int dh) override;
    void ZguiComponentDeleteRequestHandler() override;
    void ZguiComponentCopyRequestHandler() override;
    void ZguiComponentPasteRequestHandler() override;
    void ZguiComponentMoveToTopRequestHandler() override;
    void ZguiComponentMoveToBackRequestHandler() override;
    void ZmouseFilterEventHandler(ZorvanMouseEventType type, int a, int b, int c, int d) override;
    void ZcontainerSizeChangedHandler(int width, int height) override;
    // A child an undo takes out of the model also closes its editor or page.
    void ZchildRemovedHandler(ZBaseObject* modelChild) override;
    void mouseUp(const juce::MouseEvent& event) override;

    virtual void ZsetEditingState(bool editing);
    // The one gate through which drops and pastes enter the model container, which takes the
    // component; refused, it is destroyed.
    virtual bool ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> component);
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    bool keyPressed(const juce::KeyPress& key) override;

    // Refreshes the property panel and the component library for the selection.
    void zupdatePropertyEditor(bool editing);
    // The one listener told of every editor's selection (null: none).
    static void ZsetSelectionListener(ZEditorSelectionListener* listener) { C_selectionListener = listener; }
    static ZEditorSelectionListener* ZgetSelectionListener() { return C_selectionListener; }
    void ZsetEditorComponentPresetHighlightState(unsigned short presetID);
    void ZsetEditorComponent3rdPartyControlConfigHighlightState();

    // Copy and paste through the one clipboard of all editors.
    void ZcopySelectedDataModelComponents();
    void ZpasteSelectedDataModelComponents();

    void ZaddEditorListener(ZEditorListener* listener);
    void ZremoveEditorListener(ZEditorListener* listener);

    bool ZgetEditingState() const { return editingState; }
    ZProjectContainer* ZgetOwningProject() const { return owningProject; }
    // Nudges the selection one grid step (an arrow key); false when there is no room.
    bool ZnudgeSelection(int dx, int dy);

    // The clipboard: model clones, owned; the paste counter for the next offset.
    static std::vector<std::unique_ptr<ZSizableComponent>> C_globalCopyBuffer;
    static int C_nextPasteOffset;
    // Empties the clipboard (the layer's shutdown).
    static void ZclearCopyBuffer();

    bool zoomSliderShown = false;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    // The named container's own entries (not its class's), less the canvas entries of a Lua
    // driver and of the schedule list.
    static const ZViewSheet<ZBaseEditor>& zsheet();
    // The drag's data while the editor is editing with drag and drop on; otherwise null.
    ZDragAndDropData* zeditingDragData(const SourceDetails& details) const;

    template <typename F>
    void zcallEditorListeners(F&& f)
    {
        for (int i = editorListeners.size(); --i >= 0;)
        {
            if (i >= editorListeners.size())
                i = editorListeners.size() - 1;
            if (i < 0)
                break;
            f(*editorListeners.getUnchecked(i));
        }
    }
    // The enclosing project of a component (itself when it is one), or none.
    static ZProjectContainer* zfindProject(ZComponent* start);
    // Dense display orders 0 .. n-1 in the old order, ties to the earlier child.
    void zcompactDisplayOrders();
    // Start, apply and end of a move gesture (also used by the arrow keys).
    void zcomputeMoveBounds();
    void zapplyMove(int dx, int dy, int dw, int dh);
    void zendMove();
    bool zeditable(ZGUISizableComponent* gui) const;

    static ZEditorSelectionListener* C_selectionListener;

    bool editingState = true;
    ZProjectContainer* owningProject = nullptr;
    juce::Array<ZEditorListener*> editorListeners;

    // Move and resize state.
    struct Ghost
    {
        std::unique_ptr<ZGUIRectangle> outline;
        juce::Rectangle<int> start, current;
    };
    std::vector<Ghost> ghosts;
    bool ghostMode = false;
    int lastDx = 0, lastDy = 0, lastDw = 0, lastDh = 0;
    int minX = 0, minY = 0, maxRight = 0, maxBottom = 0;
    int growWidth = 0, growHeight = 0, shrinkWidth = 0, shrinkHeight = 0;
    int boundWidth = 0, boundHeight = 0;
    int moveState = 0;
    bool moveGroupOpen = false; // the undo group of the move in progress

private:
    JUCE_DECLARE_NON_COPYABLE(ZBaseEditor)
};
