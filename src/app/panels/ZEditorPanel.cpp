/*
 * Hosts one editor in a scroll window and opens child panels for what is asked for on its canvas,
 * in three families: editors of containers, control panels of modules and control panels of
 * devices. A request looks for a panel under its key before it builds one. Mode, selection and
 * visibility are pushed down to the children, while closing and selection reports come up from
 * them. Each family is held in parallel maps under the same key, whose entries have to be added
 * and removed together.
 */
#include "app/panels/ZEditorPanel.h"

#include "core/ZOwned.h"
#include "app/panels/ZControlPanel.h"
#include "app/panels/ZMultiPageEditorPanel.h"
#include "app/panels/ZSiteManagerEditorPanel.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZObjectDefinition.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/editors/ZSchematicEditor.h"
#include "gui/foundation/ZTextOr.h"
#include "model/devices/ZBaseDevice.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/containers/ZExpandableControlPanelContainer.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectPresetContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZComponentEditingAttributes.h"
#include "objects/ZMessageBox.h"
#include "objects/ZNamedContainer.h"

namespace
{
// Scrolling at the canvas edge during a drag: the pointer must stay in the edge band this long
// before the first step, steps come no closer than this, and a pause in the drag events longer
// than this starts over (a new drag).
constexpr juce::uint32 c_edgeDwellMs = 400;
constexpr juce::uint32 c_edgeStepMs = 100;
constexpr juce::uint32 c_edgeDragGapMs = 300;

void zlog(ZLogLevel level, const juce::String& text)
{
    ZLogger::Zlog(level, text.toRawUTF8());
}

// Whether the page belongs to a DSP device, whose pages control that device alone; the pages of
// a controller name their devices themselves and keep the targets their compile gave them.
bool zisDSPDevicePage(ZBaseContainer* page)
{
    // The walk starts above the page and stops at the nearest device, so that device alone
    // decides, even when another one encloses it. A page outside any device, or a null page, gives
    // false.
    auto* object = dynamic_cast<ZBaseObject*>(page);
    for (ZBaseObject* owner = object != nullptr ? object->container : nullptr; owner != nullptr; owner = owner->container)
        if (auto* device = dynamic_cast<ZBaseDevice*>(owner))
            return device->ZisDSPDevice();
    return false;
}

juce::String zcontainerTitle(ZBaseContainer* container)
{
    // The special containers are tested before the general name, because they can be named
    // components too and would then answer with a name that says nothing. A container that matches
    // no case gets an empty title.
    if (dynamic_cast<ZProjectScheduleContainer*>(container) != nullptr)
        return ZLabelText::ZgetLabelText(ZLABEL_PROJECT_SCHEDULE_EDITOR);
    if (dynamic_cast<ZControlSchematicContainer*>(container) != nullptr)
        return ZLabelText::ZgetLabelText(ZLABEL_PROJECT_CONTROLLER_EDITOR);
    // A device's web pages: its server keeps a name no one sees or edits ("Name").
    if (dynamic_cast<ZProjectWebServerContainer*>(container) != nullptr)
        return ZLabelText::ZgetLabelText(702);
    // A processor's CAN panels, titled as the block's button that opens them: the controller's
    // own name is the bare "Name" no one sees or edits.
    if (dynamic_cast<ZCANControllerContainer*>(container) != nullptr)
        return ZLabelText::ZgetLabelText(867);
    if (auto* named = dynamic_cast<ZNamedComponent*>(container))
        return named->name;
    return {};
}
} // namespace

ZEditorPanel::ZEditorPanel(ZBaseTitleBarPanel* parent) : ZBaseTitleBarPanel(parent) {}

ZEditorPanel::ZEditorPanel(ZBaseTitleBarPanel* parent, ZorvanTitleBarTypes kind) : ZBaseTitleBarPanel(parent, kind) {}

ZEditorPanel::~ZEditorPanel()
{
    // The hosted editor need not be owned by this panel, so the listeners are removed from it in
    // either case; an editor that lives on would otherwise call a deleted panel.
    if (editor != nullptr)
    {
        editor->ZremoveEditorListener(this);
        editor->ZremoveDisplayListener(this);
        editor->removeChangeListener(this);
    }
    deviceControlPanels.clear();
    deviceControlDevices.clear();
    // The panels go before the pages: each display points into a page that childControlPages owns,
    // and the reverse order would leave it on freed memory.
    childControlPanels.clear();
    childControlPages.clear();
    childControlPageDevices.clear();
    childEditorPanels.clear();
    childEditorContainers.clear();
    if (ownedEditor != nullptr)
    {
        // The hosted pointer is cleared before the owned editor is deleted, so the rest of the
        // destruction cannot use it.
        if (editor == ownedEditor.get())
            editor = nullptr;
        if (content != nullptr)
            content->removeChildComponent(ownedEditor.get());
        ownedEditor.reset();
    }
}

// ---- the hosted editor ----

void ZEditorPanel::ZsetEditor(std::unique_ptr<ZBaseEditor> newEditor)
{
    if (newEditor == nullptr || content == nullptr)
        return;
    // This detaches the children of the content without deleting them; the old editor is freed
    // further down.
    content->removeAllChildren();
    newEditor->ZinstantiateContainerGUIComponent();
    // zenableEditor first unhooks the previous editor, which ownedEditor still keeps alive. Only
    // the assignment after it deletes that editor; moved earlier, it would leave ZclearEditor
    // working on a freed object.
    zenableEditor(newEditor.get());
    ownedEditor = std::move(newEditor);
}

// Attaches an editor without taking ownership; ZsetEditor adds that step. Asking for the editor
// already shown does nothing, so its selection and listeners stay as they are.
void ZEditorPanel::zenableEditor(ZBaseEditor* newEditor)
{
    if (newEditor == nullptr || content == nullptr || newEditor == editor)
        return;
    ZclearEditor();
    editor = newEditor;
    editor->ZaddEditorListener(this);
    editor->ZaddDisplayListener(this);
    editor->addChangeListener(this);
    editor->zupdatePropertyEditor(operatingMode == Z_GUI_EDIT_MODE);
    if (titleBar != nullptr)
    {
        if (editor->zoomSliderShown)
            titleBar->ZshowSlider();
        else
            titleBar->ZhideSlider();
    }
    content->addAndMakeVisible(*editor);
    // The editor first takes the model's full canvas size; zsizeContent then applies the zoom to
    // it and sizes the content to match.
    if (auto* model = editor->ZgetModelContainer())
        editor->setSize(model->width, model->height);
    zsizeContent(ZgetTitleBarScale());
    // A page gets live values only in control mode. ZclearEditor makes the matching call with
    // false when the page is taken away.
    if (auto* page = dynamic_cast<ZControlPanelEditor*>(editor))
        page->ZcheckEditorTolmarSubscriptionState(true, operatingMode == Z_GUI_CONTROL_MODE);
}

void ZEditorPanel::ZclearEditor()
{
    if (editor == nullptr)
        return;
    if (content != nullptr)
        content->removeChildComponent(editor);
    if (auto* page = dynamic_cast<ZControlPanelEditor*>(editor))
        page->ZcheckEditorTolmarSubscriptionState(false, operatingMode == Z_GUI_CONTROL_MODE);
    // Deselected while the listeners are still attached, so a change the editor reports on the way
    // still arrives. Nothing is deleted here: an owned editor stays in ownedEditor until
    // ZsetEditor replaces it or the destructor frees it.
    editor->zdeSelectAll();
    editor->ZremoveEditorListener(this);
    editor->ZremoveDisplayListener(this);
    editor->removeChangeListener(this);
    editor = nullptr;
}

// Covers all three families. The function passed in must not delete a child, since that would
// erase the map entry being walked.
void ZEditorPanel::zforEachChild(const std::function<void(ZBaseTitleBarPanel&)>& f)
{
    for (auto& entry : childEditorPanels)
        f(*entry.second);
    for (auto& entry : childControlPanels)
        f(*entry.second);
    for (auto& entry : deviceControlPanels)
        f(*entry.second);
}

// ---- placing children ----

juce::Point<int> ZEditorPanel::zplacement(const ZComponent* asker) const
{
    if (auto* sizable = dynamic_cast<const ZSizableComponent*>(asker))
        return zplacementAt((int) sizable->x, (int) sizable->y);
    // Without a place on the canvas: (10, 10), scaled.
    const double s = ZgetTitleBarScale();
    // Only the distance from the title bar is scaled, not the bar itself: with a scale of 0.5 and
    // a title height of 24, the point is (5, 17), as 24 + (10 - 24) * 0.5 is 17.
    const int th = ZgetTitleBarHeight();
    return {(int) (s * 10), (int) (th + (10 - th) * s)};
}

juce::Point<int> ZEditorPanel::zplacementAt(int canvasX, int canvasY) const
{
    const double s = ZgetTitleBarScale();
    const int th = ZgetTitleBarHeight();
    juce::Point<int> view;
    if (scrollWindow != nullptr)
        view = scrollWindow->getViewPosition();
    // The child is put 30 units right of and below the given point. On an unscrolled canvas at
    // scale 0.5 with a title height of 24, the point (100, 200) becomes (130, 230) and then (65,
    // 127).
    const int px = canvasX + 30 - view.x, py = canvasY + 30 - view.y;
    return {(int) (s * px), (int) (th + (py - th) * s)};
}

// Puts a child on this panel, sizes it, zooms it and starts listening to it. The attributes belong
// to the model object and not to the panel, so the object's place outlives the panel and serves
// the next one. They may be null for a panel that has no place to remember.
void ZEditorPanel::zplaceChild(ZBaseTitleBarPanel* child, juce::Point<int> place, int width, int height, double scale,
                               ZComponentEditingAttributes* attributes)
{
    addAndMakeVisible(*child);
    child->ZsetSizeAndPosition(place.x, place.y, width, height);
    child->ZsetContentZoomScale((float) scale);
    child->ZattachEditingAttributes(attributes);
    child->ZaddPanelListener(this);
}

// Tells a newly opened child which preset to highlight, so that it agrees with the panels already
// open. Control mode takes the last online preset and every other mode the last offline one.
unsigned short ZEditorPanel::zcurrentPresetHighlight() const
{
    auto* project = editor != nullptr ? editor->ZgetOwningProject() : nullptr;
    if (project == nullptr || project->presetList == nullptr)
        return ZProjectPreset::C_noPresetID;
    return operatingMode == Z_GUI_CONTROL_MODE ? project->presetList->lastOnlinePreset
                                               : project->presetList->lastOfflinePreset;
}

// ---- container requests ----

void ZEditorPanel::ZeditContainerRequest(unsigned short componentID, ZorvanContainerComponentType type,
                                         ZBaseContainer* container, int)
{
    if (container == nullptr)
    {
        zlog(ZLOG_ERROR, "ZEditorPanel::ZeditContainerRequest: Cannot edit child container component.");
        return;
    }
    // The key joins the component ID and the type, so one component can have two editors open at
    // once without one replacing the other.
    const auto key = ZchildKey(componentID, type);
    ZEditorPanel* child = nullptr;
    auto found = childEditorPanels.find(key);
    if (found != childEditorPanels.end())
    {
        child = found->second.get();
        child->ZupdateMaximumPanelSize();
    }
    else if ((child = zopenChildEditorPanel(key, *container)) == nullptr)
        return;
    // The title is set on every request, since the object can have been renamed after its panel
    // was built.
    child->ZsetPanelName(zcontainerTitle(container));
    child->ZshowPanel();
    ++openChildCount;
}

// Works in three steps: the container makes its editor objects and names the kind of panel they
// need, zmakeChildEditorPanel makes that panel, and the panel is then filed, placed and brought to
// the current state. On a null result nothing was filed in the maps, so a later request starts
// afresh.
ZEditorPanel* ZEditorPanel::zopenChildEditorPanel(juce::int64 key, ZBaseContainer& container)
{
    ZComponent* parent = editor != nullptr ? static_cast<ZComponent*>(editor) : nullptr;
    ZorvanEditingPanelType panelType = ZORVAN_EDITING_PANEL_EDITOR;
    juce::Array<ZBaseObject*> made;
    if (!container.ZcreateObjectEditor(parent, panelType, made))
        return nullptr;
    juce::OwnedArray<ZBaseObject> editors; // what was made is the panel's to keep or free
    editors.addArray(made);
    auto* firstEditor = editors.isEmpty() ? nullptr : dynamic_cast<ZBaseEditor*>(editors.getFirst());
    const bool pages = panelType == ZORVAN_EDITING_PANEL_MULTI_PAGE ||
                       panelType == ZORVAN_EDITING_PANEL_CHAMBRO_MULTI_PAGE ||
                       panelType == ZORVAN_EDITING_PANEL_SITE_MANAGER;
    // A panel with pages takes every object that was made. A plain panel shows a single editor, so
    // the first object has to be one, and the removal below deletes the others.
    if (firstEditor == nullptr && !pages)
        return nullptr;
    if (!pages)
        editors.removeRange(1, editors.size() - 1);
    auto* device = dynamic_cast<ZBaseDevice*>(&container);
    const auto place = zplacement(dynamic_cast<ZComponent*>(&container));
    // Made once and kept by the container, so these first values apply only until the container
    // has attributes of its own.
    if (container.editingAttributes == nullptr)
    {
        container.editingAttributes = std::make_unique<ZContainerEditingAttributes>();
        container.editingAttributes->ZobjectInitialize();
        auto& a = *container.editingAttributes;
        a.x = place.x;
        a.y = place.y;
        // A container of 500 by 600 opens at 400 by 400, and one of 200 by 150 at 220 by 150.
        a.width = juce::jmin(container.width, 380) + 20;
        a.height = juce::jmin(container.height, 400);
        a.scale = 1.0;
    }
    // For the kinds with pages this call takes the objects out of the array, which is empty
    // afterwards; only the plain kind may still read from it. If no panel comes back, the array
    // still owns the objects and frees them on return.
    auto panel = zmakeChildEditorPanel(panelType, editors, container);
    if (panel == nullptr)
    {
        zlog(ZLOG_ERROR, "ZEditorPanel::ZcreateChildEditorPanel: Invalid panelType");
        return nullptr;
    }
    // Applies only when the container is itself a device. Drag and drop is then on for a device
    // without a fixed architecture, and for any device under the super-user setting.
    if (auto* schematicEditor = dynamic_cast<ZSchematicEditor*>(firstEditor); schematicEditor && device)
    {
        schematicEditor->ZsetEditingDeviceModelName(device->ZgetDevicePhysicalModelName(),
                                                    device->ZgetDevicePhysicalProcessorName());
        schematicEditor->ZsetSupportDragAndDrop(ZSystemSetting::C_Singleton.superUser ||
                                                !device->ZisDeviceFixedArchitecture());
    }
    // removeAndReturn hands the object out undeleted, so the array and the panel never own it at
    // the same time.
    if (!pages)
        panel->ZsetEditor(ZownedAs<ZBaseEditor>(std::unique_ptr<ZBaseObject>(editors.removeAndReturn(0))));
    auto* child = panel.get();
    // Both maps are filled together: ZdeleteChildEditorPanel refuses a key that is missing from
    // either.
    childEditorPanels[key] = std::move(panel);
    childEditorContainers[key] = &container;
    auto& a = *container.editingAttributes;
    zplaceChild(child, {a.x, a.y}, a.width, a.height, a.scale, container.editingAttributes.get());
    // State is pushed to children when it changes, so a child opened after the last change has to
    // be given the mode, the data and the highlights here.
    zsetChildOperatingMode(*child, container);
    child->ZsynchronizePanel3rdPartyControlDataFromNetwork();
    child->ZsetPanelComponentPresetHighlightState(zcurrentPresetHighlight());
    child->ZsetPanelComponent3rdPartyControlConfigHighlightState();
    return child;
}

std::unique_ptr<ZEditorPanel> ZEditorPanel::zmakeChildEditorPanel(ZorvanEditingPanelType panelType,
                                                                 juce::OwnedArray<ZBaseObject>& editors,
                                                                 ZBaseContainer& container)
{
    ZComponent* parent = editor != nullptr ? static_cast<ZComponent*>(editor) : nullptr;
    switch (panelType)
    {
    // These kinds come back empty, and the caller sets their one editor afterwards; the kinds with
    // pages receive their editors here.
    case ZORVAN_EDITING_PANEL_EDITOR:
    case ZORVAN_EDITING_PANEL_SCHEDULE:
    case ZORVAN_EDITING_PANEL_CONTROL_LOGIC: return std::make_unique<ZEditorPanel>(this);
    case ZORVAN_EDITING_PANEL_SITE_MANAGER:
    {
        auto siteManagerPanel = std::make_unique<ZSiteManagerEditorPanel>(this);
        // The pointers are copied before the array lets go of them. clear(false) only forgets
        // them, whereas a plain clear() would delete the editors the panel is about to receive.
        juce::Array<ZBaseObject*> made(editors.getRawDataPointer(), editors.size());
        editors.clear(false); // the site-manager panel owns them now
        siteManagerPanel->ZsetSiteManagerEditors(parent, made, &container);
        return siteManagerPanel;
    }
    case ZORVAN_EDITING_PANEL_MULTI_PAGE:
    case ZORVAN_EDITING_PANEL_CHAMBRO_MULTI_PAGE:
    {
        std::unique_ptr<ZMultiPageEditorPanel> multiPage;
        if (panelType == ZORVAN_EDITING_PANEL_MULTI_PAGE)
            multiPage = std::make_unique<ZMultiPageEditorPanel>(this);
        else
            multiPage = std::make_unique<ZMultiPageChambroEditorPanel>(this);
        juce::Array<ZBaseObject*> pageEditors(editors.getRawDataPointer(), editors.size());
        editors.clear(false); // the multi-page panel owns them now
        multiPage->ZsetMultiPageEditors(parent, pageEditors, &container);
        return multiPage;
    }
    default: return nullptr;
    }
}

// Chooses which device a new child answers to. A device container names itself. A control
// schematic is no device, so it takes the project's controller device when there is one. Anything
// else inherits the device of this panel.
void ZEditorPanel::zsetChildOperatingMode(ZEditorPanel& child, ZBaseContainer& container)
{
    if (auto* device = dynamic_cast<ZBaseDevice*>(&container))
    {
        child.ZsetPanelOperatingMode(operatingMode, device->mappedPhysicalDeviceID,
                                     device->ZgetGenericControlDeviceParameter());
        return;
    }
    auto* project = editor != nullptr ? editor->ZgetOwningProject() : nullptr;
    auto* controller = dynamic_cast<ZControlSchematicContainer*>(&container) != nullptr && project != nullptr
                           ? project->ZgetProjectOptionComponentDevice(ZORVAN_PROJECT_OPTION_CONTROLLER)
                           : nullptr;
    if (controller != nullptr)
        child.ZsetPanelOperatingMode(operatingMode, controller->mappedPhysicalDeviceID,
                                     controller->ZgetGenericControlDeviceParameter());
    else
        child.ZsetPanelOperatingMode(operatingMode, operatingDeviceID, operatingParameterID);
}

void ZEditorPanel::ZdestroyContainerEditorRequest(unsigned short componentID, ZBaseContainer*)
{
    // The request does not say which editor is meant, so both keys are tried; one that is not open
    // is passed over.
    ZdeleteChildEditorPanel(ZchildKey(componentID, 0));
    ZdeleteChildEditorPanel(ZchildKey(componentID, 1));
}

// Deletes the panel but only forgets the container, which this panel does not own. When either map
// lacks the key it changes nothing and returns false, which lets a caller try several keys in
// turn.
bool ZEditorPanel::ZdeleteChildEditorPanel(juce::int64 key)
{
    auto panel = childEditorPanels.find(key);
    auto container = childEditorContainers.find(key);
    if (panel == childEditorPanels.end() || container == childEditorContainers.end())
        return false;
    removeChildComponent(panel->second.get());
    childEditorPanels.erase(panel);
    childEditorContainers.erase(container);
    return true;
}

// ---- module control panels ----

namespace
{
// What a module's control page is expanded with: its channel and band counts and names.
struct ZChannelFigures
{
    int inputs = 0;
    int outputs = 0;
    int bands = 0;
    int channelOffset = 0;
    int physicalInputs = -1;
    int physicalOutputs = -1;
    juce::Array<juce::String*> inputLabels; // not owned: the points' labels
    juce::Array<juce::String*> outputLabels;
};

// Reads the counts afresh from the module on each call, so a panel opened again can follow a
// module whose points have changed. A module that is neither kind of component leaves zero counts
// and the physical figures at -1.
ZChannelFigures zchannelFigures(ZComponent* module)
{
    ZChannelFigures f;
    if (auto* points = dynamic_cast<ZConnectivityComponent*>(module))
    {
        points->ZgetInputPointLabelList(points->inputOffset, f.inputLabels);
        points->ZgetOutputPointLabelList(points->outputOffset, f.outputLabels);
        // Points before the offset are not channels of the page: 8 input points with an offset of
        // 2 give 6 inputs. An offset beyond the last point gives 0, not a negative count.
        f.inputs = juce::jmax(0, points->inputPoints.size() - points->inputOffset);
        f.outputs = juce::jmax(0, points->outputPoints.size() - points->outputOffset);
    }
    if (auto* dsp = dynamic_cast<ZDSPModuleComponent*>(module))
    {
        f.physicalInputs = dsp->ZgetPhysicalInputConnection();
        f.physicalOutputs = dsp->ZgetPhysicalOutputConnection();
        f.bands = dsp->numOfFrequencyBand;
        f.channelOffset = dsp->ZgetModuleChannelOffset();
        // For device type 0 the physical connections can lower a count but never raise it: 8
        // inputs with 4 connected become 4, while 0, -1 or 10 connected leave 8. The label lists
        // are not shortened with it.
        if (dsp->ZgetDSPDeviceType() == 0)
        {
            if (f.physicalInputs > 0 && f.physicalInputs < f.inputs)
                f.inputs = f.physicalInputs;
            if (f.physicalOutputs > 0 && f.physicalOutputs < f.outputs)
                f.outputs = f.physicalOutputs;
        }
    }
    return f;
}

juce::String zmoduleName(ZComponent* module)
{
    auto* named = dynamic_cast<ZNamedComponent*>(module);
    return named != nullptr ? named->name : juce::String();
}

// The definition's name selects the page resource, which modules of one kind share; zmoduleName
// gives the name of the single module, used as the title.
juce::String zdefinitionName(ZComponent* module)
{
    return module != nullptr && module->definition != nullptr ? module->definition->name : juce::String();
}

juce::Point<int> zcanvasPosition(const ZComponent* component)
{
    if (auto* sizable = dynamic_cast<const ZSizableComponent*>(component))
        return {(int) sizable->x, (int) sizable->y};
    return {};
}
} // namespace

namespace
{
// A panel name as a page resource name holds it: characters other than letters, digits and "_"
// become "_" (the hardware panel "Hardware I/O" has the page "Zorvan_Hardware_I_O_xml").
juce::String zpageNameOf(const juce::String& panelName)
{
    juce::String out;
    for (auto c : panelName)
        out << (juce::CharacterFunctions::isLetterOrDigit(c) || c == '_' ? c : (juce::juce_wchar) '_');
    return out;
}
} // namespace

void ZEditorPanel::zshowModuleWarning()
{
    ZMessageBox::ZshowWarningMessage(ZliteralOr(242, "Cannot locate module for editing. Operation aborted."));
}

// Builds a panel from a page resource expanded to the figures of the first module. The page, the
// panel and the device the page answers to are filed in three maps under the component ID. The
// display points into the page without owning it, so the page has to outlive the panel. The panel
// is returned placed and in the current mode, but the caller still titles and shows it.
ZControlPanel* ZEditorPanel::ZcreateChildControlPanel(unsigned short componentID, int x, int y,
                                                      const juce::String& name, const juce::Array<ZComponent*>& modules)
{
    if (editor == nullptr || modules.isEmpty() || modules.getFirst() == nullptr)
        return nullptr;
    auto* module = modules.getFirst();
    const ZChannelFigures f = zchannelFigures(module);
    std::unique_ptr<ZBaseObject> pageObject(
        ZBaseObject::ZcreateObject(ZExpandableControlPanelContainer::C_objectID, nullptr, nullptr));
    auto* page = dynamic_cast<ZExpandableControlPanelContainer*>(pageObject.get());
    if (page == nullptr)
        return nullptr;
    childControlPages[componentID] = std::move(pageObject);
    // Null means that the page follows the device of this panel.
    // ZeditSimpleDSPDeviceParameterRequest files a device here afterwards.
    childControlPageDevices[componentID] = nullptr;
    if (!page->ZloadContainerXMLFromResource(
            ZExpandableControlPanelContainer::ZmodulePageResourceName(name).toRawUTF8()))
        return nullptr;
    // Modules that are not compilable drop out here, so this list can be shorter than the request,
    // or empty.
    juce::Array<ZCompilableComponent*> compilable;
    for (auto* entry : modules)
        if (auto* c = dynamic_cast<ZCompilableComponent*>(entry))
            compilable.add(c);
    page->ZexpandMultiChannelControlElements(f.inputs, f.outputs, f.bands, f.channelOffset, f.inputLabels,
                                             f.outputLabels, f.physicalInputs, f.physicalOutputs, compilable);
    page->boundModule = dynamic_cast<ZCompilableComponent*>(module);
    auto display = std::make_unique<ZControlDisplay>(page);
    // A page change asked for on this display arrives in ZpageChangeRequestHandler below.
    display->ZaddPageChangeListener(this);

    // A single module's panel opens where it was left; otherwise at the anchor.
    const auto place = zplacementAt(x, y);
    ZComponentEditingAttributes* attributes = nullptr;
    // Attributes belong to one module, so a panel over several modules has nowhere to keep its
    // place and opens at the anchor each time it is built.
    if (modules.size() == 1 && page->boundModule != nullptr)
    {
        attributes = page->boundModule->editingAttributes.get();
        // Attributes already there are used unchanged, and the anchor then plays no part. Creating
        // them can also give null, in which case the panel is placed as one without a remembered
        // position.
        if (attributes == nullptr)
        {
            attributes = page->boundModule->ZcreateEditingAttributes();
            if (attributes != nullptr)
            {
                attributes->x = place.x;
                attributes->y = place.y;
                attributes->scale = 1.0;
                // A page of 300 by 200 gives a first size of 304 by 227.
                attributes->width = page->ZBaseContainer::width + 4;
                attributes->height = page->ZBaseContainer::height + 27;
            }
        }
    }
    auto panel = std::make_unique<ZControlPanel>(this);
    auto* raw = panel.get();
    childControlPanels[componentID] = std::move(panel);
    // The panel takes the display with it when it is deleted; the page stays in childControlPages
    // and has to be erased after the panel.
    raw->ZsetOwnedDisplay(std::move(display));
    if (attributes != nullptr)
        zplaceChild(raw, {attributes->x, attributes->y}, attributes->width, attributes->height, attributes->scale,
                    attributes);
    else
        zplaceChild(raw, place, page->ZBaseContainer::width + 4, page->ZBaseContainer::height + 17, 1.0, nullptr);
    // The mode is set once the panel has its place among its parents, because live values are
    // subscribed only for a panel that shows in the whole chain.
    raw->ZsetPanelOperatingMode(operatingMode, operatingDeviceID, operatingParameterID);
    raw->ZsynchronizePanel3rdPartyControlDataFromNetwork();
    raw->ZsetPanelComponentPresetHighlightState(zcurrentPresetHighlight());
    raw->ZsetPanelComponent3rdPartyControlConfigHighlightState();
    return raw;
}

// Gives null both for an unknown ID and for a page of another type, so callers need a single test.
ZExpandableControlPanelContainer* ZEditorPanel::zexpandablePage(unsigned short componentID) const
{
    auto page = childControlPages.find(componentID);
    return page != childControlPages.end() ? dynamic_cast<ZExpandableControlPanelContainer*>(page->second.get())
                                           : nullptr;
}

// Fits an open panel to new channel counts and labels without building it again, so its position
// and its display are kept. An ID without an expandable page is ignored.
void ZEditorPanel::zreexpandChildControlPanel(unsigned short componentID, ZControlPanel& panel, int inputs, int outputs,
                                              int bands, int channelOffset,
                                              const juce::Array<juce::String*>& inputLabels,
                                              const juce::Array<juce::String*>& outputLabels, int physicalInputs,
                                              int physicalOutputs)
{
    auto* page = zexpandablePage(componentID);
    if (page == nullptr)
        return;
    // The page's own module list is passed back in, so the counts and labels change but not the
    // set of modules it works with.
    page->ZexpandMultiChannelControlElements(inputs, outputs, bands, channelOffset, inputLabels, outputLabels,
                                             physicalInputs, physicalOutputs, page->moduleList);
    // Expansion can change the size of the page, so the panel's limits and zoom are worked out
    // again.
    panel.ZupdateMaximumPanelSize();
    panel.ZsetContentZoomScale((float) panel.ZgetTitleBarScale());
}

// The common path of the module requests: check the modules, find or build the panel, then title
// and show it. The requests differ only in what they put into the structure. A null anywhere in
// the module list ends the request before any panel is touched, with the request's own text in the
// log and a warning to the user.
void ZEditorPanel::zmoduleRequest(const ZModuleRequest& request)
{
    auto* module = request.modules.isEmpty() ? nullptr : request.modules.getFirst();
    if (module == nullptr || request.modules.contains(nullptr))
    {
        zlog(ZLOG_ERROR, request.missingText);
        zshowModuleWarning();
        return;
    }
    ZControlPanel* panel = nullptr;
    auto found = childControlPanels.find(request.componentID);
    if (found != childControlPanels.end() && request.rebuild)
    {
        // The old panel and its page are deleted, and found is reset because its entry no longer
        // exists; control then falls through to building a new panel.
        ZdestroyDSPCTLParameterEditorRequest(request.componentID);
        found = childControlPanels.end();
    }
    if (found != childControlPanels.end())
    {
        panel = found->second.get();
        // A panel that was only hidden still shows the channels it had then, so it is brought up
        // to date before it is shown again.
        if (request.reexpand)
            request.reexpand(*panel);
    }
    else
    {
        const auto anchor = request.anchored ? zcanvasPosition(module) : juce::Point<int>();
        panel = ZcreateChildControlPanel(request.componentID, anchor.x, anchor.y, request.pageName, request.modules);
    }
    if (panel == nullptr)
    {
        zshowModuleWarning();
        return;
    }
    panel->ZsetPanelName(request.title);
    panel->ZshowPanel();
    ++openChildCount;
}

void ZEditorPanel::ZeditDSPParameterRequest(unsigned short componentID, ZDSPModuleComponent* module)
{
    // A null module stays null through the cast, and zmoduleRequest turns it into the log entry
    // and the warning.
    auto* component = static_cast<ZComponent*>(module);
    ZModuleRequest request{componentID,
                           {component},
                           "ZEditorPanel::ZeditDSPParameterRequest: Cannot edit DSP component."};
    request.pageName = zdefinitionName(component);
    request.title = zmoduleName(component);
    // The function runs, if at all, inside zmoduleRequest below, so the captured pointers need to
    // live only as long as this call. The figures are read when it runs, not here.
    request.reexpand = [this, componentID, component](ZControlPanel& panel)
    {
        const auto f = zchannelFigures(component);
        zreexpandChildControlPanel(componentID, panel, f.inputs, f.outputs, f.bands, f.channelOffset, f.inputLabels,
                                   f.outputLabels, f.physicalInputs, f.physicalOutputs);
    };
    zmoduleRequest(request);
}

// Audio Weaver and control-logic modules have no model classes yet: the request finds no module.
void ZEditorPanel::ZeditAWDSPParameterRequest(unsigned short componentID, ZAWDSPModuleComponent* module)
{
    juce::ignoreUnused(module);
    zmoduleRequest({componentID, {nullptr}, "ZEditorPanel::ZeditAWDSPParameterRequest: Cannot edit DSP component."});
}

void ZEditorPanel::ZeditCTLParameterRequest(unsigned short componentID, ZCTLModuleComponent* module)
{
    juce::ignoreUnused(module);
    zmoduleRequest({componentID, {nullptr}, "ZEditorPanel::ZeditCTLParameterRequest: Cannot edit CTL component."});
}

void ZEditorPanel::ZeditDSPMicPreParameterRequest(unsigned short componentID, juce::String& name,
                                                  ZDSPModuleComponent* card, ZDSPModuleComponent* first,
                                                  ZDSPModuleComponent* second)
{
    auto* component = static_cast<ZComponent*>(card);
    // The card comes first because the first module supplies the figures and the anchor. All three
    // have to be present: one null among them stops the request.
    ZModuleRequest request{componentID,
                           {component, static_cast<ZComponent*>(first), static_cast<ZComponent*>(second)},
                           "ZEditorPanel::ZeditDSPMicPreParameterRequest: Cannot edit DSP component."};
    // The page is chosen by the name passed in and not by the card's definition, as the other
    // module requests do.
    request.pageName = zpageNameOf(name);
    // A physical I/O card that has a name gives it to the panel; every other card gets the general
    // label.
    const bool ownName = dynamic_cast<ZDSPPhysicalIOCardComponent*>(card) != nullptr && zmoduleName(card).isNotEmpty();
    request.title = ownName ? zmoduleName(card) : ZLabelText::ZgetLabelText(ZLABEL_MIC_LINE_PRE_PANEL);
    // Cards of a device type other than 0 get a new panel on each request, where type 0 re-expands
    // the one it has. The card is tested first because it may be null, which is reported only
    // further down.
    request.rebuild = card != nullptr && card->ZgetDSPDeviceType() != 0;
    request.reexpand = [this, componentID, component](ZControlPanel& panel)
    {
        // A repeated request re-expands with the output names only, as the first input names them.
        const auto f = zchannelFigures(component);
        juce::Array<juce::String*> outputLabels;
        if (auto* points = dynamic_cast<ZConnectivityComponent*>(component))
            points->ZgetOutputPointLabelList(points->inputOffset, outputLabels);
        zreexpandChildControlPanel(componentID, panel, f.inputs, f.outputs, f.bands, f.channelOffset, {}, outputLabels,
                                   f.physicalInputs, f.physicalOutputs);
    };
    zmoduleRequest(request);
}

void ZEditorPanel::ZeditSystemMIPsRequest(unsigned short componentID, ZDSPModuleComponent* first,
                                          ZDSPModuleComponent* second)
{
    auto* component = static_cast<ZComponent*>(first);
    ZModuleRequest request{componentID,
                           {component},
                           "ZEditorPanel::ZeditSystemMIPsRequest: Cannot edit DSP component."};
    // The second module is optional. It is added only when present, since a null in the list would
    // make zmoduleRequest refuse the whole request.
    if (first != nullptr && second != nullptr)
        request.modules.add(static_cast<ZComponent*>(second));
    const int type = first != nullptr ? first->ZgetDSPDeviceType() : 0;
    // Device types 0 and 1 have a page each, and every other type shares the third.
    request.pageName = type == 0 ? "DeviceResource" : type == 1 ? "TolmarDeviceResource" : "RaruzoviruDeviceResource";
    request.title = ZLabelText::ZgetLabelText(ZLABEL_DEVICE_RESOURCE);
    // The figures concern the device as a whole, so a new panel is placed from the canvas origin
    // and not beside the module.
    request.anchored = false;
    zmoduleRequest(request);
}

// Does not use zmoduleRequest, because the page draws on two objects: the module gives the channel
// counts, while the device gives the channel names, the anchor and the processor the page answers
// to. A null device is tolerated and leaves the names empty; a null module is refused.
void ZEditorPanel::ZeditSimpleDSPDeviceParameterRequest(unsigned short componentID, ZBaseDevice* device,
                                                        juce::String& title, ZDSPModuleComponent* module)
{
    auto* component = static_cast<ZComponent*>(module);
    if (component == nullptr)
    {
        zlog(ZLOG_ERROR, "ZEditorPanel::ZeditSimpleDSPDeviceParameterRequest: Cannot edit DSP component.");
        zshowModuleWarning();
        return;
    }
    // The device's own points name the channels.
    juce::Array<juce::String*> inputLabels, outputLabels;
    if (auto* points = dynamic_cast<ZConnectivityComponent*>(device))
    {
        points->ZgetInputPointLabelList(0, inputLabels);
        points->ZgetOutputPointLabelList(0, outputLabels);
    }
    auto* modulePoints = dynamic_cast<ZConnectivityComponent*>(component);
    const int inputs = modulePoints != nullptr ? modulePoints->inputPoints.size() : 0;
    const int outputs = modulePoints != nullptr ? modulePoints->outputPoints.size() : 0;

    ZControlPanel* panel = nullptr;
    auto found = childControlPanels.find(componentID);
    if (found != childControlPanels.end())
    {
        panel = found->second.get();
        zreexpandChildControlPanel(componentID, *panel, inputs, outputs, 0, 0, inputLabels, outputLabels, 0, 0);
    }
    else if (editor != nullptr)
    {
        const auto anchor = zcanvasPosition(dynamic_cast<ZComponent*>(device));
        // This expands the page with the module's own labels; the second expansion below replaces
        // them with those of the device.
        panel = ZcreateChildControlPanel(componentID, anchor.x, anchor.y, zdefinitionName(component), {component});
        if (panel != nullptr)
        {
            // The page shows the device's channels; it answers to the device's processor.
            zreexpandChildControlPanel(componentID, *panel, inputs, outputs, 0, 0, inputLabels, outputLabels, 0, 0);
            // Filed so that a later mode change sends the page the ID of this device and not that
            // of the panel. The call below gives it the same ID at once, or 0 without a device.
            childControlPageDevices[componentID] = device;
            panel->ZsetPanelOperatingMode(operatingMode, device != nullptr ? device->mappedPhysicalDeviceID : 0,
                                          nullptr);
        }
    }
    if (panel == nullptr)
    {
        zshowModuleWarning();
        return;
    }
    panel->ZsetPanelName(title);
    panel->ZshowPanel();
    ++openChildCount;
}

void ZEditorPanel::ZdestroyDSPCTLParameterEditorRequest(unsigned short componentID)
{
    ZdeleteChildControlPanel(componentID);
}

// Removes a module's panel, its page and its device entry together. If any of the three is missing
// nothing is removed and the result is false, so the caller can look in another family.
bool ZEditorPanel::ZdeleteChildControlPanel(unsigned short componentID)
{
    auto panel = childControlPanels.find(componentID);
    auto page = childControlPages.find(componentID);
    if (panel == childControlPanels.end() || page == childControlPages.end() ||
        childControlPageDevices.count(componentID) == 0 || panel->second == nullptr || page->second == nullptr)
        return false;
    removeChildComponent(panel->second.get());
    childControlPanels.erase(panel); // the panel's display goes before its page
    childControlPages.erase(page);
    childControlPageDevices.erase(componentID);
    return true;
}

void ZEditorPanel::ZcheckDSPCTLParameterEditorOpenedRequest(unsigned short componentID, bool& opened)
{
    auto panel = childControlPanels.find(componentID);
    // An entry in the maps is not enough, since closing a panel only hides it: opened also needs
    // the panel to sit on this one and to show along with all its parents.
    opened = panel != childControlPanels.end() && childControlPages.count(componentID) != 0 &&
             childControlPageDevices.count(componentID) != 0 && panel->second->getParentComponent() == this &&
             !panel->second->ZisHiddenInChain();
}

// ---- device control panels ----

void ZEditorPanel::ZeditDeviceControlContainerRequest(unsigned short componentID, ZBaseDevice* device)
{
    if (device == nullptr)
    {
        zlog(ZLOG_ERROR, "ZEditorPanel::ZeditDeviceControlContainerRequest: Cannot edit Device component.");
        return;
    }
    ZMultiPageControlPanel* panel = nullptr;
    auto found = deviceControlPanels.find(componentID);
    if (found != deviceControlPanels.end())
        panel = found->second.get();
    else
    {
        // The editor is needed only to build a panel; one that was built before is shown without
        // it.
        if (editor == nullptr)
            return;
        juce::Array<ZBaseObject*> displays;
        juce::StringArray pageNames;
        if (!device->ZcreateObjectControlPanel(static_cast<ZComponent*>(editor), displays, pageNames) ||
            displays.isEmpty())
        {
            // A call that fails can still have made some displays. This array takes them over and
            // deletes them as it goes out of scope.
            juce::OwnedArray<ZBaseObject> unused; // none of them is shown
            unused.addArray(displays);
            return;
        }
        auto* firstDisplay = dynamic_cast<ZControlDisplay*>(displays.getFirst());
        const auto place = zplacement(dynamic_cast<ZComponent*>(device));
        if (device->editingAttributes == nullptr)
        {
            device->editingAttributes = std::make_unique<ZContainerEditingAttributes>();
            device->editingAttributes->ZobjectInitialize();
            auto& a = *device->editingAttributes;
            a.x = place.x;
            a.y = place.y;
            a.scale = 1.0;
            // A first display of 300 by 200 gives 304 by 227. If the first object is no control
            // display, the fixed size is used.
            a.width = firstDisplay != nullptr ? firstDisplay->getWidth() + 4 : 404;
            a.height = firstDisplay != nullptr ? firstDisplay->getHeight() + 27 : 427;
        }
        // The displays pass to the new panel, which owns and frees them from here on; the editor
        // is passed along as owner object and stays with this panel.
        auto created =
            std::make_unique<ZMultiPageControlPanel>(this, static_cast<ZComponent*>(editor), displays, pageNames);
        panel = created.get();
        deviceControlPanels[componentID] = std::move(created);
        deviceControlDevices[componentID] = device;
        auto& a = *device->editingAttributes;
        zplaceChild(panel, {a.x, a.y}, a.width, a.height, a.scale, device->editingAttributes.get());
        panel->ZsetDeviceProjectID(device->ZgetDeviceProjectPermID());
        // This family answers to controlDeviceID, whereas container editors and module pages use
        // mappedPhysicalDeviceID; ZsetPanelOperatingMode keeps the same division.
        panel->ZsetPanelOperatingMode(operatingMode, (juce::int64) device->controlDeviceID,
                                      device->ZgetGenericControlDeviceParameter());
        panel->ZsynchronizePanel3rdPartyControlDataFromNetwork();
    }
    if (auto* named = dynamic_cast<ZNamedComponent*>(device))
        panel->ZsetPanelName(named->name);
    panel->ZshowPanel();
    ++openChildCount;
}

void ZEditorPanel::ZdestroyDeviceControlContainerRequest(unsigned short componentID, ZBaseDevice*)
{
    auto panel = deviceControlPanels.find(componentID);
    // Nothing is deleted unless both maps know the ID, which keeps them in step. The device itself
    // is not owned here.
    if (panel == deviceControlPanels.end() || deviceControlDevices.count(componentID) == 0)
        return;
    removeChildComponent(panel->second.get());
    deviceControlPanels.erase(panel);
    deviceControlDevices.erase(componentID);
}

void ZEditorPanel::ZeditComponentRemoveRequest(unsigned short componentID)
{
    // Both editors are deleted before either result is looked at; joined in one condition, a
    // success with the first would leave the second open. Only when neither existed is a module
    // panel tried, and after that a device panel.
    const bool first = ZdeleteChildEditorPanel(ZchildKey(componentID, 0));
    const bool second = ZdeleteChildEditorPanel(ZchildKey(componentID, 1));
    if (first || second || ZdeleteChildControlPanel(componentID))
        return;
    auto panel = deviceControlPanels.find(componentID);
    if (panel != deviceControlPanels.end())
    {
        removeChildComponent(panel->second.get());
        deviceControlPanels.erase(panel);
        deviceControlDevices.erase(componentID);
        return;
    }
    // A component whose panel was never opened ends up here in ordinary use, hence the debug
    // level.
    zlog(ZLOG_DEBUG, "ZEditorPanel::ZeditComponentRemoveRequest: component editing panel not found. ID:" +
                         juce::String(componentID));
}

// ---- children's reports ----

void ZEditorPanel::ZpanelCloseHandler(juce::Component* panel)
{
    // Closing only hides the child. It stays in its maps with its editor or page, and the next
    // request for the same component shows it again without building it.
    if (auto* child = dynamic_cast<ZBaseTitleBarPanel*>(panel))
        child->ZhidePanel();
    openChildCount = juce::jmax(0, openChildCount - 1);
    // The closed panel's objects leave the inspector and the library: they show this panel's
    // canvas again.
    if (editor != nullptr && !ZisHiddenInChain())
        editor->zupdatePropertyEditor(operatingMode == Z_GUI_EDIT_MODE);
}

void ZEditorPanel::ZpanelSelectedRequestHandler(juce::Component* panel)
{
    // The child that was selected is passed on, so the shell selects that one panel.
    zcallPanelListeners([panel](ZPanelListener& l) { l.ZpanelSelectedRequestHandler(panel); });
}

void ZEditorPanel::ZpanelPresetModifiedRequestHandler(unsigned short presetID)
{
    zcallPanelListeners([presetID](ZPanelListener& l) { l.ZpanelPresetModifiedRequestHandler(presetID); });
}

// ---- mode and propagation ----

void ZEditorPanel::ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                          ZDeviceGenericParameterID* parameterID)
{
    // A control page's live values: unsubscribed before it leaves control mode, subscribed after
    // it entered it, while the page shows.
    auto* page = dynamic_cast<ZControlPanelEditor*>(editor);
    if (page != nullptr && mode != Z_GUI_CONTROL_MODE)
        page->ZcheckEditorTolmarSubscriptionState(!ZisHiddenInChain(), false);
    ZBaseTitleBarPanel::ZsetPanelOperatingMode(mode, deviceID, parameterID);
    if (editor != nullptr)
    {
        // The resource button belongs to schematic panels alone and is hidden while the schematic
        // is being edited.
        if (dynamic_cast<ZSchematicEditor*>(editor) != nullptr && titleBar != nullptr)
        {
            if (mode != Z_GUI_EDIT_MODE)
                titleBar->ZshowButton(Z_TITLE_DEVICE_RESOURCE);
            else
                titleBar->ZhideButton(Z_TITLE_DEVICE_RESOURCE);
        }
        editor->ZsetGUIContainerMode(mode);
        // Editing is off in every mode other than edit mode, not just in control mode.
        editor->ZsetEditingState(mode == Z_GUI_EDIT_MODE);
    }
    // The page is pointed at its device before the subscription below, so that it subscribes to
    // the new target. A device ID of 0 leaves the targets as they are.
    if (page != nullptr && mode == Z_GUI_CONTROL_MODE && deviceID != 0 && zisDSPDevicePage(page->ZgetModelContainer()))
        page->ZsetDisplayAssociatedDevice(deviceID, parameterID);
    if (page != nullptr && mode == Z_GUI_CONTROL_MODE)
        page->ZcheckEditorTolmarSubscriptionState(!ZisHiddenInChain(), true);
    for (auto& [key, child] : childEditorPanels)
    {
        auto* container = childEditorContainers[key];
        // A nested device gets its own ID. Handing down the ID of this panel would point its
        // editor at the enclosing device.
        if (auto* device = dynamic_cast<ZBaseDevice*>(container))
            child->ZsetPanelOperatingMode(mode, device->mappedPhysicalDeviceID,
                                          device->ZgetGenericControlDeviceParameter());
        else
            child->ZsetPanelOperatingMode(mode, 0, nullptr);
    }
    for (auto& [id, child] : childControlPanels)
    {
        // A page filed with a device keeps to it, and the others take the ID given here. The count
        // is tested first because the index operator would add a missing entry.
        auto* pageDevice = childControlPageDevices.count(id) != 0 ? childControlPageDevices[id] : nullptr;
        child->ZsetPanelOperatingMode(mode, pageDevice != nullptr ? pageDevice->mappedPhysicalDeviceID : deviceID,
                                      parameterID);
    }
    for (auto& [id, child] : deviceControlPanels)
    {
        auto* device = deviceControlDevices[id];
        child->ZsetPanelOperatingMode(mode, device != nullptr ? (juce::int64) device->controlDeviceID : 0,
                                      device != nullptr ? device->ZgetGenericControlDeviceParameter() : nullptr);
    }
}

void ZEditorPanel::ZsetPanelSelected(ZBaseTitleBarPanel* selectedPanel)
{
    // The same call runs through the whole tree, so only the panel equal to selectedPanel is
    // marked. Each editor panel that is not the one also drops its canvas selection, which leaves
    // one canvas at most with something selected.
    ZsetSelectState(this == selectedPanel);
    zforEachChild([selectedPanel](ZBaseTitleBarPanel& child) { child.ZsetPanelSelected(selectedPanel); });
    if (this != selectedPanel && editor != nullptr)
        editor->zdeSelectAll();
}

void ZEditorPanel::ZsetPanelComponentPresetHighlightState(unsigned short presetID)
{
    // Goes to the canvas, the container editors and the module panels; device control panels are
    // not told, which is why zforEachChild is not used.
    if (editor != nullptr)
        editor->ZsetEditorComponentPresetHighlightState(presetID);
    for (auto& entry : childEditorPanels)
        entry.second->ZsetPanelComponentPresetHighlightState(presetID);
    for (auto& entry : childControlPanels)
        entry.second->ZsetPanelComponentPresetHighlightState(presetID);
}

void ZEditorPanel::ZsetPanelComponent3rdPartyControlConfigHighlightState()
{
    if (editor != nullptr)
        editor->ZsetEditorComponent3rdPartyControlConfigHighlightState();
    for (auto& entry : childEditorPanels)
        entry.second->ZsetPanelComponent3rdPartyControlConfigHighlightState();
    for (auto& entry : childControlPanels)
        entry.second->ZsetPanelComponent3rdPartyControlConfigHighlightState();
}

void ZEditorPanel::ZsynchronizePanel3rdPartyControlDataFromNetwork()
{
    zforEachChild([](ZBaseTitleBarPanel& child) { child.ZsynchronizePanel3rdPartyControlDataFromNetwork(); });
}

void ZEditorPanel::ZshowPanel()
{
    // Read before the base call shows the panel. The inspector changes over only when the panel
    // really was hidden, not when an open panel is asked for again.
    const bool wasHidden = hidden;
    ZBaseTitleBarPanel::ZshowPanel();
    // Shown again, the canvas is what the inspector and the library show (as when it opened).
    if (wasHidden && editor != nullptr)
        editor->zupdatePropertyEditor(operatingMode == Z_GUI_EDIT_MODE);
    // The test looks at the parents as well, so a page shown inside a hidden parent stays without
    // live values until that parent is shown.
    if (auto* page = dynamic_cast<ZControlPanelEditor*>(editor))
        page->ZcheckEditorTolmarSubscriptionState(!ZisHiddenInChain(), operatingMode == Z_GUI_CONTROL_MODE);
    // The children's own state has not changed, but the chain above them has, so their
    // subscriptions are decided again.
    ZrecheckChildControlPanelVisibility();
}

void ZEditorPanel::ZhidePanel()
{
    ZBaseTitleBarPanel::ZhidePanel();
    if (auto* page = dynamic_cast<ZControlPanelEditor*>(editor))
        page->ZcheckEditorTolmarSubscriptionState(!ZisHiddenInChain(), operatingMode == Z_GUI_CONTROL_MODE);
    // The children are not hidden one by one. They keep their own state and reappear with this
    // panel; meanwhile their live values have to stop, as nobody sees them.
    ZrecheckChildControlPanelVisibility();
}

void ZEditorPanel::ZrecheckChildControlPanelVisibility()
{
    // Goes down through the nested editor panels, each of which applies the rule to its own module
    // panels.
    for (auto& entry : childEditorPanels)
        entry.second->ZrecheckChildControlPanelVisibility();
    for (auto& entry : childControlPanels)
        entry.second->ZapplySubscriptionRule();
}

// Looks at direct children in the three families; a maximised panel deeper down does not count.
bool ZEditorPanel::ZisAnyChildPanelMaximized() const
{
    for (auto& entry : childEditorPanels)
        if (entry.second->maximised)
            return true;
    for (auto& entry : childControlPanels)
        if (entry.second->maximised)
            return true;
    for (auto& entry : deviceControlPanels)
        if (entry.second->maximised)
            return true;
    return false;
}

void ZEditorPanel::ZsetContentModified()
{
    auto* model = editor != nullptr ? editor->ZgetModelContainer() : nullptr;
    // A change reported by a panel is recorded in the model, from where the modified state spreads
    // to its parents. Without a named container behind the editor nothing happens.
    if (auto* named = dynamic_cast<ZNamedContainer*>(model))
        named->ZpropagateParentModifiedState(true);
}

void ZEditorPanel::ZtitleButtonActionHandler(int buttonID)
{
    switch (buttonID)
    {
    case Z_TITLE_SAVE:
        zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelSaveHandler(this); });
        break;
    case Z_TITLE_MUTE:
    case Z_TITLE_UNMUTE:
        // These buttons have no function here. In a child panel their arrival is logged as an
        // error, and in a panel without a parent it is ignored.
        if (hasParent)
            zlog(ZLOG_ERROR,
                 "ZEditorPanel::ZtitleButtonActionHandler: Unexpected title bar button ID:" + juce::String(buttonID));
        break;
    case Z_TITLE_DEVICE_RESOURCE:
        if (auto* schematicEditor = dynamic_cast<ZSchematicEditor*>(editor))
            schematicEditor->ZrequestSystemResourceMonitor();
        break;
    default:
        ZBaseTitleBarPanel::ZtitleButtonActionHandler(buttonID);
        break;
    }
}

// ---- zoom, size, scrolling ----

void ZEditorPanel::zsizeContent(double scale)
{
    if (editor == nullptr || content == nullptr)
        return;
    // The model's size comes first, as the editor's own size may lag behind it.
    auto* model = editor->ZgetModelContainer();
    const int w = model != nullptr ? model->width : editor->getWidth();
    const int h = model != nullptr ? model->height : editor->getHeight();
    // The editor keeps its full canvas size and is scaled by its transform, while the content
    // takes the scaled size, so that the scroll range fits what is seen. A canvas of 1000 by 800
    // at 0.5 stays 1000 by 800 inside a content of 500 by 400.
    editor->setTransform(juce::AffineTransform::scale((float) scale));
    editor->setBounds(0, 0, w, h);
    content->setSize((int) (w * scale), (int) (h * scale));
}

void ZEditorPanel::ZsetContentZoomScale(float scale)
{
    if (editor != nullptr && scrollWindow != nullptr)
    {
        // Resizing the content can move the view, so the corner is read before and put back after.
        const auto corner = scrollWindow->getViewPosition();
        // The canvas is held between 0.3 and 1.0: a request for 1.5 gives 1.0, and one for 0.1
        // gives 0.3.
        zsizeContent(juce::jlimit(0.3, 1.0, (double) scale));
        scrollWindow->setViewPosition(corner);
    }
    ZBaseTitleBarPanel::ZsetContentZoomScale(scale);
}

void ZEditorPanel::resized()
{
    ZBaseTitleBarPanel::resized();
    zsizeContent(ZgetTitleBarScale());
    // The children lie inside this panel, so the largest size they may take follows its size. It
    // is updated before the tiles are placed again.
    zforEachChild([](ZBaseTitleBarPanel& child) { child.ZupdateMaximumPanelSize(); });
    if (tileMode)
        zforEachChild(
            [](ZBaseTitleBarPanel& child)
            {
                if (child.isVisible())
                    child.ZrepositionTilePanel();
            });
}

void ZEditorPanel::ZeditorResized(int width, int height)
{
    // A report of the size already in place returns at once and leaves the scroll position alone.
    if (content == nullptr || (content->getWidth() == width && content->getHeight() == height))
        return;
    const auto corner = scrollWindow != nullptr ? scrollWindow->getViewPosition() : juce::Point<int>();
    content->setBounds(0, 0, width, height);
    if (scrollWindow != nullptr)
        scrollWindow->setViewPosition(corner);
}

void ZEditorPanel::ZeditorDragAndDropMousePosition(int x, int y)
{
    if (scrollWindow == nullptr || content == nullptr)
        return;
    const double s = ZgetTitleBarScale();
    // The pointer arrives in canvas units and is turned into content pixels, the units of the view
    // area.
    const int mx = (int) (x * s), my = (int) (y * s);
    auto area = scrollWindow->getViewArea();
    int ax = area.getX(), ay = area.getY();
    const int aw = area.getWidth(), ah = area.getHeight();
    const int cw = content->getWidth(), ch = content->getHeight();
    int dx = 0, dy = 0;
    // A side scrolls only while something is hidden beyond it. With a view starting at 100 and 400
    // wide over a content of 1000, a pointer at 115 gives -20, one at 485 gives 20, and one at 300
    // gives 0. Both axes are decided separately, so a corner scrolls diagonally.
    if (ax >= 1 && mx - ax <= 19)
        dx = -20;
    else if (ax + aw < cw && mx > ax + aw - 20)
        dx = 20;
    if (ay >= 1 && my - ay <= 19)
        dy = -20;
    else if (ay + ah < ch && my > ay + ah - 20)
        dy = 20;

    // A pointer passing the edge on its way leaves the canvas where it is; one that stays at the
    // edge scrolls it a step at a time, however fast the drag events come.
    const juce::uint32 now = juce::jmax<juce::uint32>(1, juce::Time::getMillisecondCounter());
    const bool sameDrag = edgeEventAt != 0 && now - edgeEventAt <= c_edgeDragGapMs;
    edgeEventAt = now;
    if (dx == 0 && dy == 0)
    {
        // Leaving the edge band forgets the time spent there, so a return within the same drag has
        // to wait again.
        edgeSince = 0;
        return;
    }
    if (edgeSince == 0 || !sameDrag)
    {
        edgeSince = now;
        // With no step recorded, the first one is due as soon as the wait is over.
        edgeStepAt = 0;
    }
    // If events come every 50 ms from 1000 on, nothing moves until 1400, which makes the first
    // step; 1450 is too soon and 1500 steps again.
    if (now - edgeSince < c_edgeDwellMs || (edgeStepAt != 0 && now - edgeStepAt < c_edgeStepMs))
        return;
    edgeStepAt = now;
    // The last step is cut to what is left: with a content of 1000 and a view of 400, a view at
    // 595 moves to 600 and not to 615. A content smaller than the view stays at 0.
    ax = juce::jlimit(0, juce::jmax(0, cw - aw), ax + dx);
    ay = juce::jlimit(0, juce::jmax(0, ch - ah), ay + dy);
    scrollWindow->setViewPosition(ax, ay);
}

void ZEditorPanel::ZpageChangeRequestHandler(const juce::String& pageName)
{
    // Other page names are dropped without a log entry. This panel has no modules at hand for the
    // page, so the schematic editor is asked to start the request.
    if (pageName != "Zorvan_MicPrePanel")
        return;
    if (auto* schematicEditor = dynamic_cast<ZSchematicEditor*>(editor))
        schematicEditor->ZeditMicPreParameters();
}
