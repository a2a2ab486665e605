#include "gui/foundation/ZGUIComponent.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZViewSheet.h"

ZGUIComponent::ZGUIComponent(ZComponent* model) : dataModel(model)
{
    objectID = Z_OBJECT_ID_NONE;
    guiObjectID = Z_OBJECT_ID_NONE;
    if (dataModel != nullptr)
    {
        dataModel->destroyedListeners.addIfNotAlreadyThere(this);
        dataModel->addChangeListener(this);
    }
}

ZGUIComponent::~ZGUIComponent()
{
    zdetachFromModel();
    listeners.clear();
    image = juce::Image();
}

void ZGUIComponent::zdetachFromModel()
{
    if (dataModel == nullptr)
        return;
    dataModel->destroyedListeners.removeAllInstancesOf(this);
    dataModel->removeChangeListener(this);
    dataModel = nullptr;
}

void ZGUIComponent::ZobjectInitialize()
{
    operatingMode = Z_GUI_EDIT_MODE;
    editable = true;
    guiContainer = nullptr;
    selectState = false;
    presetHighlightState = false;
    thirdPartyHighlightState = false;
    if (dataModel != nullptr)
        componentID = dataModel->componentID;
    ZBaseObject::ZobjectInitialize();
}

void ZGUIComponent::ZobjectClone(ZBaseObject*, bool)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZGUIComponent::ZobjectClone: Does NOT support object clone for GUI Component!");
}

namespace
{
const ZViewSheet<ZGUIComponent> c_sheet([](const ZGUIComponent& view) -> ZBaseObject* { return view.ZgetDataModel(); });
} // namespace

bool ZGUIComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZloadViewSheet(*this, list, editing, dragAndDrop, c_sheet);
}

bool ZGUIComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    return ZupdateViewSheet(*this, id, value, c_sheet);
}

ZComponent* ZGUIComponent::ZgetGUIContainerComponent()
{
    return nullptr;
}

void ZGUIComponent::ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool isEditable)
{
    operatingMode = mode;
    editable = isEditable;
}

void ZGUIComponent::ZsetSelectState(bool selected)
{
    selectState = selected;
}

void ZGUIComponent::ZsetPresetHighlightState(bool highlighted)
{
    presetHighlightState = highlighted;
}

void ZGUIComponent::Zset3rdPartyControlHighlightState(bool highlighted)
{
    thirdPartyHighlightState = highlighted;
}

void ZGUIComponent::ZcalculateBoundingBox(int&, int&, int&, int&, int&, int&, int&, int&) {}

bool ZGUIComponent::ZcheckMultipleSelect(int, int, int, int, bool)
{
    return false;
}

void ZGUIComponent::ZstartMoveResize() {}
void ZGUIComponent::ZendMoveResize() {}
void ZGUIComponent::ZdragMoveResize(int, int, int, int, bool) {}
void ZGUIComponent::ZperformThumbAction(ZorvanThumbType, ZorvanThumbAction, double, double, int) {}

bool ZGUIComponent::ZpreparePopup(juce::PopupMenu*)
{
    return false;
}

void ZGUIComponent::ZperformPopupAction(int itemID)
{
    if (itemID == 0)
        return;
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZGUIComponent->ZperformPopupAction : Invalid Popup menu action ID=") +
                                  juce::String(itemID));
}

void ZGUIComponent::ZupdateToDataModel() {}
void ZGUIComponent::ZobtainDataFromModel() {}
void ZGUIComponent::ZdisconnectGUIComponent() {}

void ZGUIComponent::ZcomponentDestroyedHandler(ZBaseObject* component)
{
    if (component != nullptr && component == static_cast<ZBaseObject*>(dataModel))
    {
        // The model is going: it empties its own lists, so only forget it.
        dataModel->removeChangeListener(this);
        dataModel = nullptr;
    }
}

void ZGUIComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    ZobtainDataFromModel();
    ZrefreshGUIObject();
}

void ZGUIComponent::ZaddGUIComponentListener(ZGUIComponentListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZGUIComponent::ZremoveGUIComponentListener(ZGUIComponentListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}
