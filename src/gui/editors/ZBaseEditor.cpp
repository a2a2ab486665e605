/*
 * Turns mouse, key, menu and block requests on a model container's display into changes of that
 * container or into calls on the registered editor listeners. Deleting and restacking need both
 * the editing state and drag-and-drop support, and the keys and the menu reach the same handlers.
 * Selection changes take another way: they go to one static selection listener that all editors
 * share. Removed components are reported to the editor listeners by ID, either by the delete
 * handler or, during an undo, by the child-removed handler. The property rows come from one static
 * sheet that both loading and updating use.
 */
#include "gui/editors/ZBaseEditor.h"
#include "texts/ZLabelText.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/foundation/ZViewSheet.h"
#include "model/project/ZProjectContainer.h"
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/modules/ZDSP3rdPartyControlList.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZNamedContainer.h"
#include "objects/ZSizableComponent.h"
#include "objects/ZUndoableContainer.h"

#include <algorithm>

ZBaseEditor::ZBaseEditor(ZBaseContainer* model) : ZSelectableDisplay(model)
{
    plainBackground = true;
    plainColour = ZGUIConstant::C_editorColour;
    tileBackground = editingState && dragAndDropSupport;
    setWantsKeyboardFocus(true);
    // The search starts at the container itself, so a container that is a project finds itself.
    // The result is null when the container is no ZComponent or no project lies above it.
    owningProject = zfindProject(dynamic_cast<ZComponent*>(model));
}

// One pointer serves every editor and is null until somebody sets it, so each use tests it first.
ZEditorSelectionListener* ZBaseEditor::C_selectionListener = nullptr;

ZBaseEditor::~ZBaseEditor()
{
    // The derived editor's part is already destroyed here, so the listener may use the reference
    // to recognise the editor and to drop it, but a virtual call on it no longer reaches a derived
    // override.
    if (C_selectionListener != nullptr)
        C_selectionListener->ZeditorDestroyed(*this);
    editorListeners.clear();
    ghosts.clear();
}

// Climbs the container links from the start component, which is tested too, and returns the
// nearest project. The climb ends with null at a missing container or at one that is no
// ZComponent.
ZProjectContainer* ZBaseEditor::zfindProject(ZComponent* start)
{
    for (ZComponent* c = start; c != nullptr;)
    {
        if (auto* project = dynamic_cast<ZProjectContainer*>(c))
            return project;
        c = dynamic_cast<ZComponent*>(c->container);
    }
    return nullptr;
}

void ZBaseEditor::ZaddEditorListener(ZEditorListener* listener)
{
    // A listener added twice is kept once, so each request reaches it once and one removal is
    // enough.
    if (listener != nullptr)
        editorListeners.addIfNotAlreadyThere(listener);
}

void ZBaseEditor::ZremoveEditorListener(ZEditorListener* listener)
{
    editorListeners.removeAllInstancesOf(listener);
}

// ---- editing state ----

void ZBaseEditor::ZsetEditingState(bool editing)
{
    editingState = editing;
    // Tiles show only when they are allowed, editing is on and drag and drop is supported.
    // ZsetSupportDragAndDrop combines the same three conditions, and a change to one place has to
    // be made in the other.
    tileBackground = tilesAllowed && editing && dragAndDropSupport;
    repaint();
}

void ZBaseEditor::ZsetSupportDragAndDrop(bool support)
{
    ZSelectableDisplay::ZsetSupportDragAndDrop(support);
    tileBackground = tilesAllowed && support && editingState;
}

void ZBaseEditor::ZinstantiateContainerGUIComponent()
{
    ZSelectableDisplay::ZinstantiateContainerGUIComponent();
    // Reported after the base class has built the blocks, so the selection listener meets a filled
    // display.
    zupdatePropertyEditor(editingState);
}

void ZBaseEditor::ZguiEndSelectRequestHandler()
{
    zupdatePropertyEditor(editingState);
}

void ZBaseEditor::mouseUp(const juce::MouseEvent& event)
{
    ZSelectableDisplay::mouseUp(event);
    // The base class handles the release first, so the listener reads the selection as the click
    // left it.
    zupdatePropertyEditor(editingState);
    // keyPressed needs the keyboard focus, and JUCE expects a component to be showing when it
    // grabs it. The release may have led to this editor being hidden, hence the test.
    if (isShowing())
        grabKeyboardFocus();
}

void ZBaseEditor::ZcontainerSizeChangedHandler(int newWidth, int newHeight)
{
    // setBounds runs resized() at once when the size changes, so the listeners below hear of the
    // new size after this editor has taken it.
    setBounds(0, 0, newWidth, newHeight);
    zcallEditorListeners([=](ZEditorListener& l) { l.ZeditorResized(newWidth, newHeight); });
}

void ZBaseEditor::zupdatePropertyEditor(bool editing)
{
    if (C_selectionListener != nullptr)
        C_selectionListener->ZeditorSelectionChanged(*this, editing);
}

// ---- child editors ----

void ZBaseEditor::ZguiComponentDoubleClickRequestHandler(ZBaseObject* object)
{
    auto* gui = dynamic_cast<ZGUISizableComponent*>(object);
    ZComponent* model = gui != nullptr ? gui->ZgetDataModel() : nullptr;
    if (model == nullptr)
        return;
    // The ID is copied into a local so that the listener calls capture a plain value.
    const unsigned short id = model->componentID;
    // The container test comes before the module test: a model that is both is opened as a
    // container and never as a module with parameters.
    if (auto* containerModel = dynamic_cast<ZBaseContainer*>(model))
    {
        zcallEditorListeners([=](ZEditorListener& l) { l.ZeditContainerRequest(id, 0, containerModel, 0); });
        return;
    }
    // A trigger card ends here, ahead of the module test, so a double click on it asks no listener
    // for anything.
    if (auto* trigger = dynamic_cast<ZDSPTriggerActionIOCardComponent*>(model))
    {
        juce::ignoreUnused(trigger);
        return;
    }
    if (auto* module = dynamic_cast<ZDSPModuleComponent*>(model))
        zcallEditorListeners([=](ZEditorListener& l) { l.ZeditDSPParameterRequest(id, module); });
}

// The action number selects the editor to ask for. An object that is a canvas block with a sizable
// model handles actions 0, 1, 2 and 5 and returns, whatever the number; only other objects reach
// the control-device part, where 3 and 4 count.
void ZBaseEditor::ZguiComponentSpecialActionRequestHandler(ZBaseObject* object, ZorvanGUIAction action)
{
    auto* gui = dynamic_cast<ZGUISizableComponent*>(object);
    auto* model = gui != nullptr ? dynamic_cast<ZSizableComponent*>(gui->ZgetDataModel()) : nullptr;
    if (model != nullptr)
    {
        // The device must lie below a project as well as have web pages; otherwise the request is
        // dropped silently.
        if (action == 0)
            if (auto* device = dynamic_cast<ZBaseDevice*>(model); device != nullptr && zfindProject(model))
                if (ZBaseContainer* web = device->ZgetWebServerPages())
                    zcallEditorListeners([=](ZEditorListener& l)
                                         { l.ZeditContainerRequest(model->componentID, 1, web, 0); });
        if (action == 5)
            if (auto* device = dynamic_cast<ZBaseDevice*>(model))
                if (ZBaseContainer* can = device->ZgetCANController())
                    zcallEditorListeners([=](ZEditorListener& l)
                                         { l.ZeditContainerRequest(model->componentID, 1, can, 0); });
        // The schedule hangs from the project and not from the clicked block, so the fixed 0xFFFF
        // goes out where a device action passes the block's component ID. Action 2 does the same
        // with 0xFFFE.
        if (action == 1)
            if (auto* project = zfindProject(model); project != nullptr && project->scheduler != nullptr)
                zcallEditorListeners([schedule = static_cast<ZBaseContainer*>(project->scheduler.get())](
                                         ZEditorListener& l) { l.ZeditContainerRequest(0xFFFF, 0, schedule, 0); });
        if (action == 2)
            if (auto* project = zfindProject(model); project != nullptr && project->controlSchematic != nullptr)
                zcallEditorListeners([logic = static_cast<ZBaseContainer*>(project->controlSchematic.get())](
                                         ZEditorListener& l) { l.ZeditContainerRequest(0xFFFE, 0, logic, 1); });
        return;
    }
    // A control device of a DSP device's association list: 3 opens its pages, 4 (the built-in
    // one) opens them in the editor of the device holding it.
    auto* control = dynamic_cast<ZBaseDevice*>(object);
    // The object itself is cast here, as it is a model device and not a block showing one. Both
    // casts must succeed, one for the container to open and one for its component ID.
    auto* component = dynamic_cast<ZComponent*>(object);
    if (control == nullptr || component == nullptr)
        return;
    if (action == 3)
        zcallEditorListeners([=](ZEditorListener& l)
                             { l.ZeditContainerRequest(component->componentID, 0, control, 0); });
    else if (action == 4)
        if (auto* holder = dynamic_cast<ZComponent*>(component->container);
            holder != nullptr && dynamic_cast<ZBaseDevice*>(holder) != nullptr)
            zcallEditorListeners([=](ZEditorListener& l)
                                 { l.ZeditContainerRequest(holder->componentID, 1, control, 0); });
}

// Counterpart of the double click, with the same order of tests: a container's editor is named by
// ID and model, a module's parameter editor by ID alone. Other models are ignored.
void ZBaseEditor::ZguiComponentDestroyChildEditorRequestHandler(ZBaseObject* object)
{
    auto* gui = dynamic_cast<ZGUISizableComponent*>(object);
    ZComponent* model = gui != nullptr ? gui->ZgetDataModel() : nullptr;
    if (model == nullptr)
        return;
    const unsigned short id = model->componentID;
    if (auto* containerModel = dynamic_cast<ZBaseContainer*>(model))
        zcallEditorListeners([=](ZEditorListener& l) { l.ZdestroyContainerEditorRequest(id, containerModel); });
    else if (dynamic_cast<ZDSPModuleComponent*>(model) != nullptr)
        zcallEditorListeners([=](ZEditorListener& l) { l.ZdestroyDSPCTLParameterEditorRequest(id); });
}

void ZBaseEditor::ZchildRemovedHandler(ZBaseObject* modelChild)
{
    ZSelectableDisplay::ZchildRemovedHandler(modelChild);
    auto* undoable = dynamic_cast<ZUndoableContainer*>(modelContainer);
    auto* component = dynamic_cast<ZComponent*>(modelChild);
    // Only a removal made by an undo is reported here. ZguiComponentDeleteRequestHandler tells the
    // listeners itself after its batch, so reporting in both cases would send the request twice.
    if (undoable == nullptr || !undoable->undoing || component == nullptr)
        return;
    const unsigned short id = component->componentID;
    zcallEditorListeners([id](ZEditorListener& l) { l.ZeditComponentRemoveRequest(id); });
}

void ZBaseEditor::ZguiComponentCheckChildEditorOpenedHandler(ZBaseObject* object, bool& opened)
{
    // The answer starts as false and stays so for an object without a module model or when no
    // listener knows of an open editor.
    opened = false;
    auto* gui = dynamic_cast<ZGUISizableComponent*>(object);
    ZComponent* model = gui != nullptr ? gui->ZgetDataModel() : nullptr;
    // A null model fails this cast too, so the model can be read inside the branch without a test
    // of its own.
    if (dynamic_cast<ZDSPModuleComponent*>(model) != nullptr)
    {
        const unsigned short id = model->componentID;
        zcallEditorListeners([&](ZEditorListener& l) { l.ZcheckDSPCTLParameterEditorOpenedRequest(id, opened); });
    }
}

// ---- delete ----

void ZBaseEditor::ZguiComponentDeleteRequestHandler()
{
    if (!editingState || !dragAndDropSupport || modelContainer == nullptr)
        return;
    // Everything up to ZendUndoGroup forms one undo step, wires and blocks together. The early
    // return lies before this call and none follows it, so the group is closed on every normal
    // path.
    modelContainer->ZbeginUndoGroup();
    // Wires: each is deleted in the model; its start pin then drops the wire.
    for (auto* wire : ztakeSelectedLinkList())
    {
        // Tested again at each wire's turn, before anything is read from it, because the deletions
        // earlier in this loop can change the selection.
        if (!zisLinkSelected(wire))
            continue;
        auto* start = wire->ZgetSourceBlock();
        if (start == nullptr)
            continue;
        // A wire can start at an input pin as well as at an output pin. With sourceKind 1 and
        // index 2 the start is input pin 2; with another kind it is output pin 2. That is why both
        // link lists of the point are searched below.
        ZGUIIO* pin =
            wire->sourceKind == 1 ? start->ZgetInputPin(wire->sourceIndex) : start->ZgetOutputPin(wire->sourceIndex);
        auto* point = pin != nullptr ? pin->ZgetModelPoint() : nullptr;
        auto* link = wire->ZgetModelLink();
        // Only a link its start point really holds is deleted: a link read with a behaviour
        // that does not match its point stays where it is.
        if (point == nullptr || link == nullptr ||
            !(point->outputLinks.contains(link) || point->inOutSourceLinks.contains(link)))
            continue;
        // The wire leaves the selection while it still exists; deleting the link makes its start
        // pin drop the wire, after which the pointer must not be used.
        ZguiComponentClearLinkSelectionHandler(wire);
        ZIO::ZdeleteLink(link);
    }
    selectedLinks.clear();
    // The blocks go in one batch, the display's blocks renumbered once at its end. Everything is
    // deselected first, newest first (as at the end, where the blocks that stay were deselected):
    // the thumbs and pins of the leaving blocks are not then given back one by one.
    juce::Array<ZBaseObject*> doomed;
    // The IDs are copied before the deletion because the listeners are told afterwards, when the
    // models may no longer be read.
    std::vector<unsigned short> ids;
    for (auto* gui : selectedComponents)
    {
        ZComponent* model = gui->ZgetDataModel();
        // Blocks that are not editable or refuse deletion stay in the container, but they lose
        // their selection with the rest.
        if (model == nullptr || model->nonEditable || !model->ZallowDelete())
            continue;
        doomed.add(model);
        ids.push_back(model->componentID);
    }
    zdeSelectAll();
    // The answer is kept in a local so that holding and releasing the renumbering stay paired even
    // if the deletion would change it.
    const bool batch = modelContainer->ZdeletesInOneBatch();
    if (batch)
        zholdRenumbering();
    modelContainer->ZdeleteChildrenAtOnce(doomed);
    if (batch)
        zreleaseRenumbering();
    for (const auto id : ids)
        zcallEditorListeners([id](ZEditorListener& l) { l.ZeditComponentRemoveRequest(id); });
    zdeSelectAll();
    modelContainer->ZendUndoGroup();
    zupdatePropertyEditor(editingState);
}

// ---- stacking order ----

void ZBaseEditor::zcompactDisplayOrders()
{
    // Renumbers the children 0, 1, 2, ... without changing their stacking: orders 3, 7, 7, 12
    // become 0, 1, 2, 3 and the largest becomes 3. The stable sort leaves the two equal ones in
    // child-list order, and the sort works on a copy, so the container's own list keeps its
    // sequence.
    if (modelContainer == nullptr)
        return;
    juce::Array<ZBaseObject*> ordered = modelContainer->ZgetChildList();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ZBaseObject* a, const ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    for (int i = 0; i < ordered.size(); ++i)
        ordered.getUnchecked(i)->displayOrder = i;
    // An empty container gets -1, so the next increment starts again at 0.
    modelContainer->largestDisplayOrder = ordered.size() - 1;
    if (auto* named = dynamic_cast<ZNamedContainer*>(modelContainer))
        named->ZpropagateParentModifiedState(true);
}

void ZBaseEditor::ZguiComponentMoveToTopRequestHandler()
{
    if (!editingState || !dragAndDropSupport || modelContainer == nullptr)
        return;
    for (auto* gui : selectedComponents)
    {
        if (auto* model = modelContainer->ZgetChildComponent(gui->ZBaseObject::componentID))
        {
            // Each block goes above all others in turn, so the last one visited ends on top. With
            // orders 0 to 4 and the blocks at 1 and 3 selected, these become 5 and 6; compacting
            // then gives 3 and 4, and the unselected ones close up to 0, 1 and 2.
            model->displayOrder = ++modelContainer->largestDisplayOrder;
            blockLayer.ZtoFront(gui);
        }
    }
    zcompactDisplayOrders();
}

void ZBaseEditor::ZguiComponentMoveToBackRequestHandler()
{
    if (!editingState || !dragAndDropSupport || modelContainer == nullptr)
        return;
    for (auto* gui : selectedComponents)
    {
        auto* model = modelContainer->ZgetChildComponent(gui->ZBaseObject::componentID);
        if (model == nullptr)
            continue;
        // The other children move up by one to free order 0. With A, B, C at 0, 1, 2 and C
        // selected, A and B become 1 and 2 and C becomes 0. With several blocks selected each
        // pushes the earlier ones up, so the last one visited ends lowest.
        for (auto* child : modelContainer->children)
            if (child != model && child->displayOrder >= 0)
                ++child->displayOrder;
        model->displayOrder = 0;
        blockLayer.ZtoBack(gui);
    }
    zcompactDisplayOrders();
}

// ---- keys, menu, drops ----

bool ZBaseEditor::keyPressed(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    // Escape stands before the editing test, so a selection can be dropped in a display that is
    // not being edited.
    if (code == juce::KeyPress::escapeKey)
    {
        zdeSelectAll();
        zupdatePropertyEditor(editingState);
        return true;
    }
    // Returning false lets JUCE offer the key to the parent component.
    if (!editingState)
        return false;
    if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
    {
        ZguiComponentDeleteRequestHandler();
        return true;
    }
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey ||
        code == juce::KeyPress::rightKey)
    {
        // An arrow press moves the selection by 10 along one axis and 0 along the other, with y
        // growing downwards: the up key gives (0, -10).
        const int dx = code == juce::KeyPress::leftKey ? -10 : code == juce::KeyPress::rightKey ? 10 : 0;
        const int dy = code == juce::KeyPress::upKey ? -10 : code == juce::KeyPress::downKey ? 10 : 0;
        ZnudgeSelection(dx, dy);
        return true;
    }
    // The command modifier alone (Ctrl on Linux and Windows, Cmd on macOS).
    const bool commandAlone =
        mods.isCommandDown() && !mods.isShiftDown() && !mods.isAltDown() &&
        (mods.getRawFlags() & ~(juce::ModifierKeys::commandModifier | juce::ModifierKeys::allMouseButtonModifiers)) ==
            0;
    // Added modifiers end the handling here: Ctrl+Shift+Z is not taken for an undo and goes on to
    // the parent.
    if (!commandAlone)
        return false;
    // The key's letter: with the command key held, the text character is a control character
    // (Ctrl+Z types 0x1A), so only the key code tells the letter.
    switch (juce::CharacterFunctions::toUpperCase((juce::juce_wchar) code))
    {
    case 'C':
        ZcopySelectedDataModelComponents();
        return true;
    case 'V':
        ZpasteSelectedDataModelComponents();
        return true;
    case 'X':
        // The copy must come first, since the deletion takes the blocks out of the container.
        // Without drag-and-drop support the delete handler returns at once and the cut only
        // copies.
        ZcopySelectedDataModelComponents();
        ZguiComponentDeleteRequestHandler();
        return true;
    case 'Z':
        if (auto* undoable = dynamic_cast<ZUndoableContainer*>(modelContainer))
            undoable->ZperformUndoAction();
        // The key counts as handled even when the container keeps no undo history.
        return true;
    default:
        return false;
    }
}

bool ZBaseEditor::ZprepareDisplayPopup(juce::PopupMenu* menu)
{
    // Outside editing the menu gets no entries from here, but the answer is still true.
    if (menu == nullptr || !editingState)
        return true;
    menu->addItem(C_pasteItem, ZLabelText::ZgetLabelText(88), !C_globalCopyBuffer.empty());
    menu->addSeparator();
    // A lone group-start marker holds nothing to undo.
    auto* undoable = dynamic_cast<ZUndoableContainer*>(modelContainer);
    const bool undo = undoable != nullptr && undoable->ZcanUndo();
    menu->addItem(C_undoItem, ZLabelText::ZgetLabelText(526), undo);
    return true;
}

void ZBaseEditor::ZperformDisplayPopupAction(int itemID)
{
    if (itemID == C_pasteItem)
        ZguiComponentPasteRequestHandler();
    else if (itemID == C_undoItem)
    {
        if (auto* undoable = dynamic_cast<ZUndoableContainer*>(modelContainer))
            undoable->ZperformUndoAction();
    }
    else
        ZSelectableDisplay::ZperformDisplayPopupAction(itemID);
}

// Takes the component over. Without a container it is destroyed on return and the answer is false;
// otherwise the container receives it and decides the answer.
bool ZBaseEditor::ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> owned)
{
    if (modelContainer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseEditor::ZdropOrPasteComponentToContainer: Errro data Model Container is NULL");
        return false;
    }
    return modelContainer->ZaddChild(std::move(owned));
}

bool ZBaseEditor::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZloadViewSheet(*this, list, editing, dragAndDrop, zsheet());
}

bool ZBaseEditor::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    return ZupdateViewSheet(*this, id, value, zsheet());
}

// Built at the first call and shared by all editors, so nothing about a single editor may be
// stored in it. The condition of each row receives the editor being shown and is what makes the
// rows differ between editors.
const ZViewSheet<ZBaseEditor>& ZBaseEditor::zsheet()
{
    // A Lua driver and the project's schedule list lie on no canvas: they have no position,
    // size, colours or font size.
    static const auto offCanvas = [](const ZBaseEditor& editor)
    {
        auto* container = editor.ZgetModelContainer();
        return dynamic_cast<ZLuaDriverContainer*>(container) != nullptr ||
               dynamic_cast<ZProjectScheduleContainer*>(container) != nullptr;
    };
    static const ZViewRow<ZBaseEditor> rows[] = {
        ZviewHidden<ZBaseEditor>(3).ZonlyWhen(offCanvas), ZviewHidden<ZBaseEditor>(4).ZonlyWhen(offCanvas),
        ZviewHidden<ZBaseEditor>(5).ZonlyWhen(offCanvas), ZviewHidden<ZBaseEditor>(6).ZonlyWhen(offCanvas),
        ZviewHidden<ZBaseEditor>(7).ZonlyWhen(offCanvas), ZviewHidden<ZBaseEditor>(8).ZonlyWhen(offCanvas),
        ZviewHidden<ZBaseEditor>(9).ZonlyWhen(offCanvas), ZviewHidden<ZBaseEditor>(22).ZonlyWhen(offCanvas),
    };
    static const ZViewSheet<ZBaseEditor> sheet =
        ZViewSheet<ZBaseEditor>([](const ZBaseEditor& editor) -> ZBaseObject*
                                { return dynamic_cast<ZNamedContainer*>(editor.ZgetModelContainer()); },
                                rows)
            .ZloadingModelBy(
                [](const ZBaseEditor&, ZBaseObject& model, ZPropertyDataList& list, bool editing, bool dragAndDrop) {
                    // The qualified name switches virtual dispatch off: the attributes of
                    // ZNamedComponent are loaded even where the container's class overrides the
                    // method. The static cast relies on the sheet's model function, which yields
                    // either a named container or null.
                    return static_cast<ZNamedContainer&>(model).ZNamedComponent::ZloadPropertyAttributes(list, editing,
                                                                                                         dragAndDrop);
                });
    return sheet;
}

bool ZBaseEditor::isInterestedInDragSource(const SourceDetails&)
{
    // JUCE asks this before it delivers moves and drops, so the plain editor receives neither; a
    // derived editor has to override it to take part.
    return false;
}

// Gives derived editors the dragged data only while the display can be edited, so a null result
// covers both a display that is locked and a description that yields no data.
ZDragAndDropData* ZBaseEditor::zeditingDragData(const SourceDetails& details) const
{
    if (!editingState || !dragAndDropSupport)
        return nullptr;
    return ZDragAndDropData::ZfromDescription(details.description);
}

void ZBaseEditor::itemDropped(const SourceDetails&) {}

void ZBaseEditor::itemDragMove(const SourceDetails& details)
{
    // JUCE gives this position relative to the component under the drag, so the listeners receive
    // editor coordinates.
    const int x = details.localPosition.x, y = details.localPosition.y;
    zcallEditorListeners([x, y](ZEditorListener& l) { l.ZeditorDragAndDropMousePosition(x, y); });
}

// ---- highlights ----

void ZBaseEditor::ZsetEditorComponentPresetHighlightState(unsigned short presetID)
{
    for (auto* child : children)
    {
        auto* gui = dynamic_cast<ZGUIComponent*>(child);
        if (gui == nullptr)
            continue;
        // Preset 1000 switches the highlight off for modules and preset devices alike. The range
        // is tested before ZgetPreset so that a module is never asked for a preset number of
        // C_numPresets or above.
        if (auto* module = dynamic_cast<ZDSPModuleComponent*>(gui->ZgetDataModel()))
            gui->ZsetPresetHighlightState(presetID != 1000 && presetID < ZCompilableComponent::C_numPresets &&
                                          module->ZgetPreset(presetID) != nullptr);
        else if (auto* device = zcanvasPresetDevice(gui->ZgetDataModel()))
            gui->ZsetPresetHighlightState(presetID != 1000 && device->ZhasPresetDefined(presetID));
    }
}

void ZBaseEditor::ZsetEditorComponent3rdPartyControlConfigHighlightState()
{
    for (auto* child : children)
    {
        auto* gui = dynamic_cast<ZGUIComponent*>(child);
        if (gui == nullptr)
            continue;
        // For a module the presence of the list decides and its contents are not looked at; a
        // device answers for itself. Children that are neither keep the highlight they had.
        if (auto* module = dynamic_cast<ZDSPModuleComponent*>(gui->ZgetDataModel()))
            gui->Zset3rdPartyControlHighlightState(module->thirdPartyControlList != nullptr);
        else if (auto* device = zcanvasPresetDevice(gui->ZgetDataModel()))
            gui->Zset3rdPartyControlHighlightState(device->Zhas3rdPartyConfigDefined());
    }
}
