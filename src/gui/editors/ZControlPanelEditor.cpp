/*
 * Turns library elements, project presets and widgets dragged from other canvases into elements of
 * a control-panel page, and paints the page's background under them. itemDropped picks a handler
 * by drag kind; each handler builds model objects, zplaceNew snaps them to the grid, and
 * ZdropOrPasteComponentToContainer does the last support check and clamp before the container
 * takes ownership. The operating mode stored by ZsetGUIContainerMode is also given to widgets
 * added later. ZcontainerBackgroundChangedHandler and zshowColour work out the background state
 * ahead of time, and paint only reads it.
 */
#include "gui/editors/ZControlPanelEditor.h"

#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "definitions/ZControlDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/controls/ZControlWidgetBinding.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZPanelKeyDrops.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZDeferredFocus.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/panels/ZBackgroundImage.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/controls/ZControlPresetComponents.h"
#include "model/project/ZProjectPreset.h"
#include "objects/ZDragableComponent.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"


namespace
{
constexpr ZorvanObjectID c_presetButtonID = 112012;

// Integer division drops the remainder, so a coordinate moves to the grid line towards zero: 27
// becomes 20, and -7 becomes 0.
int zsnap(int v)
{
    return v / ZControlPanelEditor::C_grid * ZControlPanelEditor::C_grid;
}

// A null definition, or one that is not a control definition, also counts as Tolmar-only, so a
// caller that must tell those apart has to test the type first.
bool zisTolmarOnly(const ZObjectDefinition* definition)
{
    auto* control = dynamic_cast<const ZControlDefinition*>(definition);
    return control == nullptr || control->tolmarOnly;
}

bool zisTolmarDSPType(int type)
{
    return type == ZORVAN_DSP_TYPE_TOLMAR || type == ZORVAN_DSP_TYPE_RARUZOVIRU;
}

// "    - name" as a refusal lists it.
juce::String zrefusalEntry(const juce::String& name)
{
    return "\n\n    - " + name;
}
} // namespace

ZControlPanelEditor::ZControlPanelEditor(ZBaseContainer* container) : ZPanelPageEditor(container)
{
    if (auto* page = dynamic_cast<ZControlPanelContainer*>(container))
    {
        // The handler takes its strings by non-const reference, so it gets local copies and not
        // the page's own fields.
        juce::String colour = page->bgColor, image = page->imgName;
        ZcontainerBackgroundChangedHandler(colour, image);
    }
    zoomSliderShown = true;
    tolmarSubscribed = false;
}

ZControlPanelEditor::~ZControlPanelEditor()
{
    backgroundImage = {};
}

bool ZControlPanelEditor::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The raw pointer is taken before the move because owned is empty afterwards. It is used only
    // once the base class has reported success.
    auto* gui = owned.get();
    if (!ZBaseEditor::ZaddChild(std::move(owned)))
        return false;
    // A widget that arrives after the last mode switch would otherwise miss the mode its siblings
    // already have.
    if (auto* widget = dynamic_cast<ZGUIControlComponent*>(gui))
        widget->ZsetGUIOperatingMode(operatingMode, dragAndDropSupport);
    // One child in the model means the page has just stopped being empty, so the whole canvas is
    // repainted to erase the hint text.
    if (modelContainer != nullptr && modelContainer->children.size() == 1)
        repaint();
    return true;
}

std::unique_ptr<ZBaseObject> ZControlPanelEditor::ZremoveChild(ZBaseObject* gui)
{
    auto removed = ZBaseEditor::ZremoveChild(gui);
    // When the last child goes, the hint has to come back.
    if (modelContainer != nullptr && modelContainer->children.isEmpty())
        repaint();
    return removed;
}

void ZControlPanelEditor::ZsetEditingState(bool editing)
{
    editingState = editing;
    tileBackground = editing && dragAndDropSupport;
    ZsetGUIContainerMode(editing ? Z_GUI_EDIT_MODE : Z_GUI_CONTROL_MODE);
}

void ZControlPanelEditor::ZsetGUIContainerMode(ZorvanGUIOperatingMode mode)
{
    // The mode is stored before the children are visited, since ZaddChild and paint read it later.
    // It is kept even when there are no children.
    operatingMode = mode;
    for (auto* child : ZgetChildList())
    {
        auto* gui = dynamic_cast<ZGUIComponent*>(child);
        if (gui == nullptr)
            continue;
        // Every GUI component gets the mode; only control widgets that have a model go on to the
        // binding step below.
        gui->ZsetGUIOperatingMode(mode, dragAndDropSupport);
        auto* widget = dynamic_cast<ZGUIControlComponent*>(gui);
        auto* control = widget != nullptr ? widget->ZgetControlModel() : nullptr;
        if (control == nullptr)
            continue;
        if (mode == Z_GUI_EDIT_MODE)
        {
            // Design mode shows no value: the widget is unbound.
            control->ZenterDesignMode();
        }
        else if (mode == Z_GUI_CONTROL_MODE)
        {
            control->ZenterPanelOperatingMode();
            widget->setTooltip(control->ZgetToolTipText());
        }
    }
    repaint();
}

void ZControlPanelEditor::ZcontainerBackgroundChangedHandler(juce::String& colourName, juce::String&)
{
    auto* page = dynamic_cast<ZControlPanelContainer*>(modelContainer);
    if (page != nullptr)
    {
        // The name is the page's own, not the argument's; a picture that cannot be loaded or
        // decoded keeps the one shown.
        juce::String message;
        // Without a name the picture is cleared. With one, data already in memory is decoded
        // directly unless it is marked stale, and only otherwise is it loaded by name.
        if (page->imgName.isEmpty())
        {
            backgroundImage = {};
            backgroundImageWidth = backgroundImageHeight = 0;
        }
        else if ((page->imgData.getSize() != 0 && !page->imgDataStale) ||
                 page->ZloadBackgroundImageDataFromImageName(message))
        {
            auto decoded = ZBackgroundImage::Zdecode(page->imgData.getData(), page->imgData.getSize(), true);
            if (decoded.isValid())
            {
                // The old picture is let go before the cache is purged, because the cache releases
                // only images that nothing else refers to. Assigning the new one first, then
                // purging, would keep both in memory for a moment.
                backgroundImage = {};
                juce::ImageCache::releaseUnusedImages();
                backgroundImage = decoded;
                backgroundImageWidth = decoded.getWidth();
                backgroundImageHeight = decoded.getHeight();
            }
        }
    }
    // This has to follow the picture step: zshowColour reads backgroundImage to decide whether a
    // colour applies at all.
    zshowColour(colourName);
}

void ZControlPanelEditor::zshowColour(const juce::String& colourName)
{
    const bool hasImage = backgroundImage.isValid();
    // A valid picture outranks any colour name. The comparison with the transparent-black name is
    // case-sensitive here, so the same name in another case falls to the next branch, which keeps
    // a plain but fully transparent background.
    if (colourName.isEmpty() || colourName == ZComponent::C_transparentBlackName || hasImage)
    {
        plainBackground = false;
        darkTile = hasImage;
    }
    else if (colourName.equalsIgnoreCase(ZComponent::C_transparentBlackName) ||
             colourName.equalsIgnoreCase(ZComponent::C_transparentWhiteName) ||
             colourName.equalsIgnoreCase(ZComponent::C_transparentName))
    {
        plainBackground = true;
        plainColour = juce::Colours::transparentBlack;
        darkTile = false;
    }
    else
    {
        plainBackground = true;
        // A name JUCE does not know gives transparent black, yet darkTile is still set as for a
        // known colour.
        plainColour = juce::Colours::findColourForName(colourName, juce::Colours::transparentBlack);
        darkTile = true;
    }
    repaint();
}

void ZControlPanelEditor::ZsetDisplayAssociatedDevice(juce::int64 deviceProjectID,
                                                      ZDeviceGenericParameterID* deviceParameters)
{
    ZbindControlWidgets(*this, deviceProjectID, deviceParameters);
}

void ZControlPanelEditor::ZcheckEditorTolmarSubscriptionState(bool shown, bool online)
{
    const bool subscribe = shown && online;
    // Only a change of the combined state reaches the widgets, so repeated calls do not subscribe
    // twice. For example, shown but offline gives false, which equals the initial state and does
    // nothing.
    if (subscribe == tolmarSubscribed)
        return;
    tolmarSubscribed = subscribe;
    ZsubscribeControlWidgets(*this, subscribe);
}

bool ZControlPanelEditor::zsupportsTolmar() const
{
    auto* page = dynamic_cast<ZControlPanelContainer*>(modelContainer);
    return page != nullptr && page->ZisSupportTolmarControlElement();
}

bool ZControlPanelEditor::ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> owned)
{
    auto* element = owned.get();
    if (element == nullptr || modelContainer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlPanelEditor::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }
    // The container type is tested first because zsupportsTolmar is also false for a container
    // that is not a control page; such containers skip the support checks. Returning false
    // destroys the element, which this method owns.
    if (dynamic_cast<ZControlPanelContainer*>(modelContainer) != nullptr && !zsupportsTolmar())
    {
        if (auto* dragable = dynamic_cast<ZDragableComponent*>(element); dragable != nullptr &&
                                                                          zisTolmarOnly(dragable->definition))
            return false;
        // A control whose definition is acceptable can still be bound to a Tolmar device. The
        // check applies to controls with a module target and looks at the first parameter only.
        if (auto* control = dynamic_cast<ZControlBaseComponent*>(element);
            control != nullptr &&
            control->ZgetBinding().ZmoduleTarget())
        {
            auto* first = dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst());
            if (first != nullptr && zisTolmarDSPType(first->dspType))
                return false;
        }
    }
    bool moved = false;
    // An element that sticks out is pulled back to the edge. On a page 1024 wide, an element 100
    // wide at x 950 would end at 1050, so x becomes 924 and the snap below makes it 920.
    if (element->x + element->width > modelContainer->width)
    {
        element->x = modelContainer->width - element->width;
        moved = true;
    }
    if (element->y + element->height > modelContainer->height)
    {
        element->y = modelContainer->height - element->height;
        moved = true;
    }
    // Both coordinates are snapped even if only one was clamped, while an element that already
    // fits keeps its exact position. Truncation moves a positive coordinate further inwards, so it
    // cannot push the element out again.
    if (moved)
    {
        element->x = zsnap(element->x);
        element->y = zsnap(element->y);
    }
    return modelContainer->ZaddChild(std::move(owned));
}

bool ZControlPanelEditor::isInterestedInDragSource(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    if (data == nullptr)
        return false;
    // itemDropped relies on this list: a kind added here also needs a matching payload cast there.
    switch (data->kind)
    {
    case Z_DRAG_CONTROL:
    case Z_DRAG_GUI_COMPONENTS:
    case Z_DRAG_3RD_PARTY_CONTROL:
    case Z_DRAG_GENERIC_CONTROL:
    case Z_DRAG_LUA_CONTROL:
    case Z_DRAG_PROJECT_PRESET:
        return true;
    default:
        return false;
    }
}

void ZControlPanelEditor::itemDropped(const SourceDetails& details)
{
    if (!isInterestedInDragSource(details))
        return;
    auto* data = zeditingDragData(details);
    if (data->payload == nullptr)
        return;
    const auto at = details.localPosition.toInt();
    zsetDisplaySelected();
    zdeSelectAll();
    // The flag is raised only while the drop adds its elements and lowered again below, so later
    // additions are not affected. The old selection is cleared first.
    autoSelectNewObjects = true;
    // The payload is an untyped pointer whose real type follows from the kind alone. The final
    // branch treats every remaining accepted kind as an object definition.
    if (data->kind == Z_DRAG_GUI_COMPONENTS)
        zdropWidgets(*static_cast<juce::Array<ZBaseObject*>*>(data->payload), at);
    else if (data->kind == Z_DRAG_PROJECT_PRESET)
        zdropPreset(*static_cast<ZProjectPreset*>(data->payload), at);
    else
        zdropLibraryElement(data->kind, static_cast<ZObjectDefinition*>(data->payload), at);
    autoSelectNewObjects = false;
    zupdatePropertyEditor(editingState);
    ZDeferredFocus::Zgrab(*this);
}

void ZControlPanelEditor::zplaceNew(std::unique_ptr<ZBaseObject> created, juce::Point<int> at)
{
    // An object that could not be created, or that has no position and size, ends here and is
    // deleted with created.
    auto* element = dynamic_cast<ZSizableComponent*>(created.get());
    if (element == nullptr)
        return;
    element->x = zsnap(at.x);
    element->y = zsnap(at.y);
    ZdropOrPasteComponentToContainer(ZownedAs<ZSizableComponent>(created));
}

void ZControlPanelEditor::zdropLibraryElement(int kind, ZObjectDefinition* definition, juce::Point<int> at)
{
    if (modelContainer == nullptr)
        return;
    // A page without Tolmar support refuses every kind except plain controls, and of those only
    // the ones marked Tolmar-only. The cast guards zisTolmarOnly, which would also answer true for
    // a definition that is not a control definition.
    const bool refused = dynamic_cast<ZControlPanelContainer*>(modelContainer) != nullptr && !zsupportsTolmar() &&
                         (kind != Z_DRAG_CONTROL ||
                          (dynamic_cast<ZControlDefinition*>(definition) != nullptr && zisTolmarOnly(definition)));
    if (refused)
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(C_unsupportedTypeMessage) +
                                         zrefusalEntry(definition->name));
        return;
    }
    std::unique_ptr<ZBaseObject> created(ZBaseObject::ZcreateObject((ZorvanObjectID) definition->definitionID,
                                                                    modelContainer->ZgetContainerObject(), nullptr));
    // The initial parameter is set up before placement, so the element reaches the container with
    // it already in place. Plain controls get none here, and a failed creation passes through as
    // null.
    if (auto* control = dynamic_cast<ZControlBaseComponent*>(created.get()))
    {
        if (kind == Z_DRAG_3RD_PARTY_CONTROL)
            control->ZcreateInitial3rdPartyControlParameter();
        else if (kind == Z_DRAG_GENERIC_CONTROL)
            control->ZcreateInitialGenericControlParameter();
        else if (kind == Z_DRAG_LUA_CONTROL)
            control->ZcreateInitialLuaDriverControlParameter();
    }
    zplaceNew(std::move(created), at);
}

void ZControlPanelEditor::zdropPreset(const ZProjectPreset& preset, juce::Point<int> at)
{
    if (modelContainer == nullptr)
        return;
    auto button = ZcreateObjectAs<ZControlPresetButtonComponent>(c_presetButtonID, modelContainer->ZgetContainerObject());
    if (button == nullptr)
        return;
    // Everything is set on the button before zplaceNew, which gives its ownership away.
    button->presetButtonID = preset.presetID;
    button->ZsetPresetName(preset.name);
    ZPanelKeyDrops::ZbindPresetRecall(*button, preset);
    zplaceNew(std::move(button), at);
}

void ZControlPanelEditor::zdropWidgets(const juce::Array<ZBaseObject*>& dragged, juce::Point<int> at)
{
    if (modelContainer == nullptr)
        return;
    // The loops walk a copy, so that deselecting widgets along the way cannot disturb the sequence
    // if the caller's array changes.
    const juce::Array<ZBaseObject*> list(dragged);
    // Yields null for anything that is not a sizable widget with a dragable model; the loops below
    // skip such entries.
    const auto modelOf = [](ZBaseObject* object) -> ZDragableComponent*
    {
        auto* gui = dynamic_cast<ZGUISizableComponent*>(object);
        return gui != nullptr ? dynamic_cast<ZDragableComponent*>(gui->ZgetDataModel()) : nullptr;
    };
    auto* page = dynamic_cast<ZControlPanelContainer*>(modelContainer);
    const bool supported = page != nullptr && page->ZisSupportTolmarControlElement();

    // A page without Tolmar support takes no widget bound to a Tolmar-family parameter.
    if (page != nullptr && !supported)
        for (auto* object : list)
            if (auto* control = dynamic_cast<ZControlBaseComponent*>(modelOf(object));
                control != nullptr && zisTolmarDSPType(control->ZgetDSPDeviceType()))
            {
                // One such widget refuses the whole drop, and this happens before anything has
                // been copied.
                ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(C_unsupportedTolmarMessage));
                return;
            }

    // The group keeps its layout; it lands at the drop point when it fits in the page.
    int minX = 0, minY = 0, maxRight = 0, maxBottom = 0;
    bool first = true;
    for (auto* object : list)
    {
        auto* model = modelOf(object);
        if (model == nullptr)
            continue;
        // The first model seeds the bounding box. Starting from the zeros instead would stretch a
        // group that begins at x 120 back to x 0.
        minX = first ? (int) model->x : juce::jmin(minX, (int) model->x);
        minY = first ? (int) model->y : juce::jmin(minY, (int) model->y);
        maxRight = first ? model->x + model->width : juce::jmax(maxRight, model->x + model->width);
        maxBottom = first ? model->y + model->height : juce::jmax(maxBottom, model->y + model->height);
        first = false;
    }
    const int pageWidth = modelContainer->width, pageHeight = modelContainer->height;
    const auto place = [](int snapped, int group, int pageSide)
    {
        // With a page side of 800, a group of 300 dropped at 600 would end at 900, so it starts at
        // 500. A group of 900 cannot fit and keeps the snapped point; its members are then clamped
        // one by one.
        if (snapped + group <= pageSide)
            return snapped;
        return pageSide - group >= 1 ? pageSide - group : snapped;
    };
    // The offset is shared by all members. With minX 120 and a drop at 253 the group starts at
    // 250, so dx is 130. zplaceNew snaps each member again, so one at x 125 goes to 255 and then
    // to 250.
    const int dx = place(zsnap(at.x), maxRight - minX, pageWidth) - minX;
    const int dy = place(zsnap(at.y), maxBottom - minY, pageHeight) - minY;

    juce::String refusal;
    for (auto* object : list)
    {
        if (auto* model = modelOf(object))
        {
            // Clamps each member by itself, which matters when the group is larger than the page:
            // on a side of 800, a member 100 wide at 750 moves to 700.
            int x = juce::jmax(0, model->x + dx), y = juce::jmax(0, model->y + dy);
            if (x + model->width > pageWidth)
                x = pageWidth - model->width;
            if (y + model->height > pageHeight)
                y = pageHeight - model->height;
            // Refused members are gathered into one message, shown once after the loop, while the
            // others are still added. A missing definition counts as refused and is listed with an
            // empty name.
            if (!supported && zisTolmarOnly(model->definition))
            {
                if (refusal.isEmpty())
                    refusal = ZLiteral::ZgetLiteral(C_unsupportedTypeMessage);
                refusal << zrefusalEntry(model->definition != nullptr ? model->definition->name : juce::String())
                        << "\n";
            }
            else
            {
                std::unique_ptr<ZBaseObject> created(
                    ZBaseObject::ZcreateObject(model->objectID, modelContainer->ZgetContainerObject(), nullptr));
                if (auto* copy = dynamic_cast<ZSizableComponent*>(created.get()))
                {
                    model->ZobjectClone(copy, true);
                    // These are reset after the clone and before the add, so the copy cannot enter
                    // the page with the source widget's ID or display order.
                    copy->componentID = 0;
                    copy->displayOrder = -1;
                    zplaceNew(std::move(created), {x, y});
                }
            }
        }
        // Runs for refused widgets as well as copied ones.
        if (auto* gui = dynamic_cast<ZGUISizableComponent*>(object))
            gui->ZtriggerContainerDeSelect();
    }
    if (refusal.isNotEmpty())
        ZMessageBox::ZshowWarningMessage(refusal + "\n" + ZLiteral::ZgetLiteral(C_someNotAddedMessage));
}

void ZControlPanelEditor::paint(juce::Graphics& g)
{
    // A picture is stretched over the whole canvas and hides any colour. The plain colour appears
    // only in edit mode, and not for the print look.
    if (backgroundImage.isValid())
        g.drawImage(backgroundImage, 0, 0, getWidth(), getHeight(), 0, 0, backgroundImage.getWidth(),
                    backgroundImage.getHeight());
    else if (plainBackground && operatingMode == Z_GUI_EDIT_MODE && !printLook)
    {
        g.setColour(plainColour);
        g.fillRect(g.getClipBounds());
    }
    // The base class paints after the background, which would otherwise cover what it draws.
    ZBaseEditor::paint(g);
    if (modelContainer == nullptr || !modelContainer->children.isEmpty())
        return;
    g.setColour(juce::Colours::grey);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    g.drawFittedText(ZLiteral::ZgetLiteral(C_emptyPageHintMessage),
                     juce::Rectangle<int>(10, 10, getWidth(), getHeight()), juce::Justification::topLeft, 10);
}
