/*
 * Links a control model to its widget on the panel: it copies the model's range into plain fields,
 * lays covers over the widget, builds and answers the right-click menu and takes drops of other
 * widgets. Range and data flow in through ZobtainDataFromModel, while menu choices and selection
 * changes flow out as listener requests, so the container decides what happens. Menu item numbers
 * tie ZpreparePopup to ZperformPopupAction, and dialog numbers tie zopenDialog to
 * ZmodalDialogResultCallback; both sides must change together. The three covers are created on
 * first use and afterwards just added to or removed from the child list.
 */
#include "gui/controls/ZGUIControlComponent.h"

#include "core/ZLogger.h"
#include "definitions/ZParameterDefinition.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

// Static, so one opener serves all widgets; zopenDialog tests it for emptiness before calling.
ZGUIControlComponent::ZDialogOpener ZGUIControlComponent::C_dialogOpener;

namespace
{
// Stands in for the current preset when the project has no preset list. It must stay outside 0 to
// 199 so that the range test in ZpreparePopup rejects it.
constexpr int c_noCurrentPreset = 1000;

} // namespace

ZGUIControlComponent::ZGUIControlComponent(ZComponent* model)
    : ZGUIDragableComponent(model), attachment(dynamic_cast<ZControlBaseComponent*>(ZgetDataModel()), this)
{
    // Starting limits in pixels; a derived constructor runs later and can replace them, as the
    // dial does with 40 by 30.
    minimumWidth = baseMinimumWidth = 10;
    minimumHeight = baseMinimumHeight = 10;
    maximumWidth = 1030;
    maximumHeight = 1000;
}

ZGUIControlComponent::~ZGUIControlComponent()
{
    // The covers are children of this component, so they go while it is still whole; a JUCE
    // component leaves its parent when it is destroyed.
    selectionCover.reset();
    editCover.reset();
    offlineCover.reset();
}

ZControlBaseComponent* ZGUIControlComponent::ZgetControlModel() const
{
    // Cast afresh on each call, so the answer follows the current data model; callers must handle
    // null.
    return dynamic_cast<ZControlBaseComponent*>(ZgetDataModel());
}

void ZGUIControlComponent::ZcomponentDestroyedHandler(ZBaseObject* component)
{
    // The null test comes first because a detached attachment also reports null, and the two would
    // compare equal. Detaching before the base handler runs keeps the attachment from holding a
    // pointer to the dying model.
    if (component != nullptr && component == static_cast<ZBaseObject*>(attachment.ZgetControl()))
        attachment.Zdetach();
    ZGUIDragableComponent::ZcomponentDestroyedHandler(component);
}

void ZGUIControlComponent::zapplyRangeRule()
{
    // Without a control the fields keep their last values, at first the range 0 to 0 with step 1.
    if (attachment.ZgetControl() == nullptr)
        return;
    const auto range = attachment.ZgetRange();
    maximum = range.maximum;
    minimum = range.minimum;
    step = range.step;
    // This is the action value of the range, not the current setting, which is read through the
    // attachment.
    value = range.action;
    inert = range.inert;
}

void ZGUIControlComponent::ZobjectInitialize()
{
    zapplyRangeRule();
    ZGUIDragableComponent::ZobjectInitialize();
    textHeight = 0;
    // Matches no ordinary display value, so the first label refresh is not skipped as unchanged.
    lastPaintedValue = 999999999.0;
}

// Returns the owning pointer by reference so that zshowCover can create the cover in place. A type
// other than offline or selected falls to the edit cover.
std::unique_ptr<ZControlSelectThumb>& ZGUIControlComponent::zcoverSlot(ZorvanControlThumbType type)
{
    switch (type)
    {
    case Z_CONTROL_THUMB_OFFLINE:
        return offlineCover;
    case Z_CONTROL_THUMB_SELECTED:
        return selectionCover;
    default:
        return editCover;
    }
}

ZControlSelectThumb* ZGUIControlComponent::ZgetCover(ZorvanControlThumbType type) const
{
    // The cast lets the const getter share the slot switch; nothing is modified through it.
    return const_cast<ZGUIControlComponent*>(this)->zcoverSlot(type).get();
}

bool ZGUIControlComponent::ZisCoverShown(ZorvanControlThumbType type) const
{
    auto* cover = ZgetCover(type);
    // Existence is not enough: a hidden cover stays allocated and merely loses its parent.
    return cover != nullptr && cover->getParentComponent() == this;
}

void ZGUIControlComponent::zshowCover(ZorvanControlThumbType type)
{
    auto& cover = zcoverSlot(type);
    // Created on first use and kept for reuse; the resize cursor is set once here.
    if (cover == nullptr)
    {
        cover = std::make_unique<ZControlSelectThumb>(type, this);
        cover->setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
    }
    // A cover created after the last resize has not been sized by resized, so its size is matched
    // here.
    if (cover->width != getWidth() || cover->height != getHeight())
        cover->ZsetSize(getWidth(), getHeight());
    if (cover->getParentComponent() != this)
    {
        cover->setVisible(true);
        addAndMakeVisible(cover.get());
    }
    // Raised even when it was already a child, since siblings added later would lie above it. The
    // false argument leaves keyboard focus alone.
    cover->toFront(false);
}

void ZGUIControlComponent::zhideCover(ZorvanControlThumbType type)
{
    auto& cover = zcoverSlot(type);
    // Removing a child does not delete it; the unique pointer keeps the cover for the next show.
    if (cover != nullptr && cover->getParentComponent() == this)
        removeChildComponent(cover.get());
}

void ZGUIControlComponent::ZinstantiateGUIChildObject()
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return;
    // Edit mode takes precedence, so the offline cover is considered just outside it, and just for
    // a control that is online but disabled.
    if (operatingMode == Z_GUI_EDIT_MODE)
        zshowCover(Z_CONTROL_THUMB_EDITING);
    else if (control->ZisOnline())
    {
        // The model keeps no reachable flag of its own: the offline cover follows the last
        // status it reported, which the online binding recomputes.
        if (control->ZisOnlineDisabled())
            zshowCover(Z_CONTROL_THUMB_OFFLINE);
    }
    // Data is read before the bounds are set: the read can create child components, and the resize
    // triggered by setBounds then lays them out.
    ZobtainDataFromModel();
    setBounds(compX, compY, compWidth, compHeight);
}

void ZGUIControlComponent::ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool dragAndDropSupport)
{
    // A call with the current mode changes nothing, editable included.
    if (mode == operatingMode)
        return;
    operatingMode = mode;
    editable = dragAndDropSupport;
    if (mode == Z_GUI_CONTROL_MODE)
        zhideCover(Z_CONTROL_THUMB_EDITING);
    else if (mode == Z_GUI_EDIT_MODE)
        zshowCover(Z_CONTROL_THUMB_EDITING);
}

void ZGUIControlComponent::ZsetSelectState(bool selected)
{
    // The base may settle on another state than the one asked for, so the covers follow the change
    // in selectState and not the argument.
    const bool before = selectState;
    ZGUIDragableComponent::ZsetSelectState(selected);
    if (before == selectState)
        return;
    if (selectState)
    {
        zshowCover(Z_CONTROL_THUMB_SELECTED);
        // The pointer is valid here because zshowCover has just created the cover if it was
        // absent.
        selectionCover->setVisible(true);
    }
    else
        zhideCover(Z_CONTROL_THUMB_SELECTED);
}

void ZGUIControlComponent::ZsetPresetHighlightState(bool highlighted)
{
    // Outside control mode the request is dropped and not remembered for later.
    if (operatingMode != Z_GUI_CONTROL_MODE)
        return;
    if (presetHighlightState == highlighted)
        return;
    presetHighlightState = highlighted;
    repaint();
}

void ZGUIControlComponent::ZobtainDataFromModel()
{
    // Refreshes minimum, maximum, step, value and inert first. An override that needs them, such
    // as the dial's, must read them after calling this method.
    zapplyRangeRule();
    ZGUIDragableComponent::ZobtainDataFromModel();
}

void ZGUIControlComponent::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    ZGUIDragableComponent::paint(g);
    if (operatingMode != Z_GUI_CONTROL_MODE)
        return;
    // The half-transparent tint (0x80 of 255) goes over the base drawing and covers just the
    // region being repainted.
    if (selectState)
    {
        g.setColour(juce::Colours::orange.withAlpha((juce::uint8) 0x80));
        g.fillRect(clip);
    }
    if (thirdPartyHighlightState)
    {
        g.setColour(juce::Colours::white);
        // A white ring 8 pixels across, with a red disc of 6 pixels inset by one pixel on each
        // side.
        g.drawEllipse(2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
        g.setColour(juce::Colours::red);
        g.fillEllipse(3.0f, 3.0f, 6.0f, 6.0f);
    }
}

void ZGUIControlComponent::resized()
{
    ZGUIDragableComponent::resized();
    // Covers that are hidden at the moment are resized as well, so they fit when shown again.
    for (auto* cover : {offlineCover.get(), editCover.get(), selectionCover.get()})
        if (cover != nullptr)
            cover->ZsetSize(getWidth(), getHeight());
    if (auto* control = ZgetControlModel())
        textHeight = (int) (control->fontSize * 1.5);
}

void ZGUIControlComponent::zregenerateControlThumb()
{
    // Restores the stacking order after a subclass has added new children on top. The selection
    // cover is raised last and so ends above the other two.
    if (operatingMode == Z_GUI_CONTROL_MODE && offlineCover != nullptr && ZisCoverShown(Z_CONTROL_THUMB_OFFLINE))
        offlineCover->toFront(false);
    if (operatingMode == Z_GUI_EDIT_MODE && editCover != nullptr && ZisCoverShown(Z_CONTROL_THUMB_EDITING))
        editCover->toFront(false);
    if (selectState && selectionCover != nullptr && ZisCoverShown(Z_CONTROL_THUMB_SELECTED))
        selectionCover->toFront(false);
}

void ZGUIControlComponent::ZcontrolComponentOnlineStatusChangedHandler(ZBaseObject*, bool enabled)
{
    if (!enabled)
        zshowCover(Z_CONTROL_THUMB_OFFLINE);
    else
        zhideCover(Z_CONTROL_THUMB_OFFLINE);
}

void ZGUIControlComponent::ZcontrolComponentValueChangedHandler(ZBaseObject*)
{
    // A widget that is not on screen needs no repaint request; it reads the value when it is next
    // painted.
    if (isShowing())
        repaint();
}

void ZGUIControlComponent::ZconnectOfflineDataValueMode()
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return;
    control->ZenterOfflineDataValueMode();
    // Read after the mode switch, so that any text depending on the mode is current.
    setTooltip(control->ZgetToolTipText());
}

void ZGUIControlComponent::ZconnectOnlineDSPProxyMode(juce::uint64 devicePhysicalID,
                                                      ZDeviceGenericParameterID* deviceIdentity)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return;
    control->ZenterOnlineDeviceMode(devicePhysicalID, deviceIdentity);
    setTooltip(control->ZgetToolTipText());
}

int ZGUIControlComponent::zpresetCount() const
{
    auto* control = ZgetControlModel();
    // The first parameter alone decides. An empty list, a target that is no module or a first
    // parameter of another class falls through to 200.
    if (control != nullptr && control->ZgetBinding().ZmoduleTarget() && !control->parameterList.isEmpty())
        if (auto* first = dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst()))
            if (first->dspType == ZORVAN_DSP_TYPE_VARNELLO)
                return 70;
    return 200;
}

int ZGUIControlComponent::zhostSelectionCount()
{
    juce::Array<ZBaseObject*> selected;
    // The listeners fill the array. With none registered it stays empty, and the count of 0 fails
    // the "exactly one selected" tests of the menu.
    ZcallListeners([&](ZGUIComponentListener& l) { l.ZguiComponentParentSelectedComponentRequestHandler(selected); });
    return selected.size();
}

bool ZGUIControlComponent::zopenDialog(int dialogID)
{
    if (C_dialogOpener)
    {
        // Dialogs 1 to 5 answer through the result callback; the native strings (6) do not.
        if (dialogID >= 1 && dialogID <= 5)
            ZModalDialog::ZaddDialogResultListener(this);
        const bool opened = C_dialogOpener(dialogID, this);
        if (!opened)
            ZModalDialog::ZremoveDialogResultListener(this);
        return opened;
    }
    ZLogger::Zlog(ZLOG_WARNING,
                  "ZGUIControlComponent->zopenDialog : No dialog available for ID=" + juce::String(dialogID));
    return false;
}

// Returns true on every path, even when no entry was added. Each item number used here has its
// counterpart in ZperformPopupAction.
bool ZGUIControlComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* control = ZgetControlModel();
    if (control == nullptr || menu == nullptr)
        return true;
    if (operatingMode == Z_GUI_EDIT_MODE)
    {
        if (editable && !control->nonEditable)
        {
            menu->addSeparator();
            menu->addItem(41, ZLabelText::ZgetLabelText(87));
            menu->addItem(40, ZLabelText::ZgetLabelText(89));
            menu->addSeparator();
            menu->addItem(42, ZLabelText::ZgetLabelText(438));
            menu->addItem(43, ZLabelText::ZgetLabelText(439));
        }
        return true;
    }
    if (operatingMode != Z_GUI_CONTROL_MODE)
        return true;
    if (control->ZisOnline())
    {
        // The native strings entry needs a maker module target, a single parameter and this
        // widget's display having exactly one component selected. Online, no other entry is
        // offered.
        if (control->ZgetBinding().ZmakerModuleTarget() && control->parameterList.size() == 1 &&
            zhostSelectionCount() == 1)
            menu->addItem(99, ZLabelText::ZgetLabelText(659));
        return true;
    }
    const bool dspKind = control->ZgetBinding().ZmoduleTarget();
    auto* project = dynamic_cast<ZProjectContainer*>(control->ZgetDSPComponentProjectObject());
    auto* def = control->ZgetDefinitionCache();
    if (dspKind && !control->ZisPeriodicBroadcast() && def != nullptr && !def->noPreset && project != nullptr)
    {
        auto* presets = project->presetList.get();
        const int count = zpresetCount();
        juce::PopupMenu sub;
        bool anyEmpty = false;
        for (int n = 0; n < count; ++n)
        {
            // Without a preset list every name is empty, so the submenu holds nothing but the
            // entry for a new preset.
            const juce::String name = presets != nullptr ? presets->ZgetPresetTableName(n) : juce::String();
            if (name.isEmpty())
            {
                anyEmpty = true;
                continue;
            }
            // The item number carries the preset: n = 4 shows as "(5)" and gets number 204. The
            // tick marks presets for which this control already has a value.
            sub.addItem(200 + n, "(" + juce::String(n + 1) + ") - " + name, true,
                        control->ZhasPresetDefined((juce::uint16) n));
        }
        // A new preset is offered just when one of the counted slots has no name.
        if (anyEmpty)
        {
            sub.addSeparator();
            sub.addItem(401, ZLabelText::ZgetLabelText(299));
        }
        menu->addSubMenu(ZLabelText::ZgetLabelText(247), sub);
        const int current = presets != nullptr ? presets->lastOfflinePreset : c_noCurrentPreset;
        // Presets are numbered 0 to 199: any other current number means none.
        const bool hasCurrent = current >= 0 && current < 200;
        // The entry is always listed in this branch but enabled only if the control has a value in
        // the current preset. The range test runs first, so the cast to 16 bits never sees an
        // outside number.
        menu->addItem(95, ZLabelText::ZgetLabelText(242),
                      hasCurrent && control->ZhasPresetDefined((juce::uint16) current));
        menu->addSeparator();
    }
    if (dspKind && control->parameterList.size() == 1)
        if (auto* first = dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst()))
            if ((first->tolmarProcessType == 0 || first->tolmarProcessType == 2) &&
                control->Zget3rdPartyConfigDataType() != 0 && zhostSelectionCount() == 1)
            {
                juce::String name;
                // The name is fetched only if a configuration exists; failing either test counts
                // as undefined, which picks entry 96 instead of 97 and greys out entry 98.
                const bool defined = control->Zhas3rdPartyConfigDefined() && control->Zget3rdPartyConfigName(name);
                if (defined)
                    menu->addItem(97, ZLabelText::ZgetLabelText(499) + name + "\"");
                else
                    menu->addItem(96, ZLabelText::ZgetLabelText(501));
                menu->addItem(98, ZLabelText::ZgetLabelText(500), defined);
                const int type = control->ZgetDSPDeviceType();
                if (type == 1 || type == 2)
                {
                    // These two entries just display settings: ZperformPopupAction returns on 100
                    // and 101 without acting.
                    menu->addItem(100, ZLabelText::ZgetLabelText(833) + " : " +
                                           control->Zget3rdPartyTolmarControlTargetString());
                    menu->addItem(101, ZLabelText::ZgetLabelText(834) + " : " +
                                           control->Zget3rdPartyTolmarControlPrecision());
                }
            }
    return true;
}

void ZGUIControlComponent::ZperformPopupAction(int itemID)
{
    auto* control = ZgetControlModel();
    // Resolves the project when needed; null without a control or when the project object is of
    // another class.
    auto project = [control]() -> ZProjectContainer* {
        return control != nullptr ? dynamic_cast<ZProjectContainer*>(control->ZgetDSPComponentProjectObject())
                                  : nullptr;
    };
    auto markProject = [](ZProjectContainer* p)
    {
        if (p != nullptr)
        {
            // The flag is set before the message goes out, so a receiver already finds the project
            // modified.
            p->modified = true;
            p->sendChangeMessage();
        }
    };
    switch (itemID)
    {
    case 40:
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentDeleteRequestHandler(); });
        return;
    case 41:
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentCopyRequestHandler(); });
        return;
    case 42:
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentMoveToTopRequestHandler(); });
        return;
    case 43:
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentMoveToBackRequestHandler(); });
        return;
    case 95:
    {
        auto* p = project();
        if (p == nullptr || p->presetList == nullptr)
            return;
        // The current preset is read again and checked here instead of being carried over from the
        // menu.
        const int current = p->presetList->lastOfflinePreset;
        if (current < 0 || current >= 200)
            return;
        ZcallListeners([current](ZGUIComponentListener& l)
                       { l.ZguiComponentRemovePresetRequestHandler((juce::uint16) current); });
        markProject(p);
        return;
    }
    case 96:
    case 97:
        // Entry 96 opens dialog 2 and entry 97 opens dialog 3.
        zopenDialog(itemID == 96 ? 2 : 3);
        return;
    case 98:
        if (control != nullptr && !control->Zremove3rdPartyConfigRequest())
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(153));
        return;
    case 99:
        zopenDialog(6);
        return;
    case 100:
    case 101:
        return;
    case 401:
    {
        auto* p = project();
        // The chosen preset comes back later as the result of dialog 1.
        if (p != nullptr && p->presetList != nullptr)
            zopenDialog(1);
        return;
    }
    default:
        break;
    }
    // Reverses the numbering of the preset submenu: 204 gives preset 4, and 399 gives preset 199.
    if (itemID >= 200 && itemID <= 399)
    {
        const auto preset = (juce::uint16)(itemID - 200);
        ZcallListeners([preset](ZGUIComponentListener& l) { l.ZguiComponentCopyValueToPresetRequestHandler(preset); });
        markProject(project());
        return;
    }
    // Numbers not handled above belong to the base class.
    ZGUIDragableComponent::ZperformPopupAction(itemID);
}

void ZGUIControlComponent::ZmodalDialogResultCallback(int dialogID, int result)
{
    // Removed before anything else and for any dialog number, so one registration yields one
    // answer.
    ZModalDialog::ZremoveDialogResultListener(this);
    // For dialog 1 the result is the preset number itself; a result outside 0 to 199 is ignored.
    if (dialogID == 1 && result >= 0 && result < 200)
    {
        const auto preset = (juce::uint16) result;
        ZcallListeners([preset](ZGUIComponentListener& l) { l.ZguiComponentCopyValueToPresetRequestHandler(preset); });
    }
    else if ((dialogID == 4 || dialogID == 5) && result == 0)
    {
        if (auto* control = ZgetControlModel())
            control->ZpropagateParentModifiedState(true);
    }
}

bool ZGUIControlComponent::zdraggedControls(ZDragAndDropData* data, juce::Array<ZControlBaseComponent*>& controls)
{
    // The kind must be checked before the payload is cast, since the cast itself checks nothing.
    if (data == nullptr || data->kind != Z_DRAG_GUI_COMPONENTS || data->payload == nullptr)
        return false;
    for (auto* object : *static_cast<juce::Array<ZBaseObject*>*>(data->payload))
    {
        auto* widget = dynamic_cast<ZGUIControlComponent*>(object);
        auto* other = widget != nullptr ? widget->ZgetControlModel() : nullptr;
        // One unsuitable object rejects the whole drag. The list may then already hold earlier
        // models, so callers must not use it after false.
        if (other == nullptr)
            return false;
        controls.add(other);
    }
    return true;
}

bool ZGUIControlComponent::zcheckDropOkay(ZDragAndDropData* data)
{
    auto* control = ZgetControlModel();
    juce::Array<ZControlBaseComponent*> dragged;
    if (control == nullptr || control->nonControllable || !zdraggedControls(data, dragged))
        return false;
    for (auto* other : dragged)
    {
        // Only the first parameters are compared, and an empty list on either side counts as
        // compatible. The parameter limit is left to zperformDrop.
        if (!control->parameterList.isEmpty() && !other->parameterList.isEmpty())
        {
            auto* mine = control->parameterList.getFirst();
            auto* theirs = other->parameterList.getFirst();
            if (mine != nullptr && theirs != nullptr && !mine->ZisSimilarModuleParamType(theirs))
                return false;
        }
    }
    return true;
}

bool ZGUIControlComponent::zperformDrop(ZDragAndDropData* data)
{
    auto* control = ZgetControlModel();
    juce::Array<ZControlBaseComponent*> dragged;
    if (control == nullptr || !zdraggedControls(data, dragged))
        return false;
    // Widgets are bound one after another. Reaching the limit shows a warning and returns true,
    // while a target that takes no list, or a bind that changes nothing, returns false; these
    // exits skip the reselection below.
    for (auto* other : dragged)
    {
        if (control->parameterList.size() >= C_maxParameters)
        {
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(358));
            return true;
        }
        if (!control->ZgetBinding().ZlistsTargets())
            return false;
        bool limitReached = false;
        const bool changed = control->ZbindParameterCopiesOf(*other, C_maxParameters, limitReached);
        if (!changed)
            return false;
        if (limitReached)
        {
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(358));
            return true;
        }
    }
    // The single selection is bracketed by start and end requests, so the three calls must stay in
    // this order.
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiStartSelectRequestHandler(); });
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentSingleSelectRequestHandler(this); });
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiEndSelectRequestHandler(); });
    return true;
}
