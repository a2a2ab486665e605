#include "gui/editors/ZControlPanelEditor.h"

#include "core/ZLogger.h"
#include "gui/ZLookAndFeel.h"
#include "gui/controls/ZControlWidgetBinding.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZDragableComponent.h"
#include "texts/ZLiteral.h"


namespace
{
int zsnap(int v)
{
    return v / ZControlPanelEditor::C_grid * ZControlPanelEditor::C_grid;
}

// Logs once that a part of the page editor is not built yet.
void zlogNotBuilt(bool& logged, const juce::String& what)
{
    if (logged)
        return;
    logged = true;
    ZLogger::Zlog(ZLOG_WARNING, "ZControlPanelEditor: " + what + " not supported yet");
}
bool c_libraryDropLogged = false;
bool c_backgroundLogged = false;
bool c_supportCheckLogged = false;
} // namespace

ZControlPanelEditor::ZControlPanelEditor(ZBaseContainer* container) : ZPanelPageEditor(container)
{
    zoomSliderShown = true;
    tolmarSubscribed = false;
    zlogNotBuilt(c_backgroundLogged, "page background pictures and colours are");
}

ZControlPanelEditor::~ZControlPanelEditor() = default;

bool ZControlPanelEditor::ZaddChild(ZBaseObject* gui)
{
    if (!ZBaseEditor::ZaddChild(gui))
        return false;
    if (auto* widget = dynamic_cast<ZGUIControlComponent*>(gui))
        widget->ZsetGUIOperatingMode(operatingMode, dragAndDropSupport);
    if (modelContainer != nullptr && modelContainer->children.size() == 1)
        repaint();
    return true;
}

std::unique_ptr<ZBaseObject> ZControlPanelEditor::ZremoveChild(ZBaseObject* gui)
{
    auto removed = ZBaseEditor::ZremoveChild(gui);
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
    operatingMode = mode;
    for (auto* child : ZgetChildList())
    {
        auto* gui = dynamic_cast<ZGUIComponent*>(child);
        if (gui == nullptr)
            continue;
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

void ZControlPanelEditor::ZsetDisplayAssociatedDevice(juce::int64 deviceProjectID,
                                                      ZDeviceGenericParameterID* deviceParameters)
{
    ZbindControlWidgets(*this, deviceProjectID, deviceParameters);
}

void ZControlPanelEditor::ZcheckEditorTolmarSubscriptionState(bool shown, bool online)
{
    const bool subscribe = shown && online;
    if (subscribe == tolmarSubscribed)
        return;
    tolmarSubscribed = subscribe;
    ZsubscribeControlWidgets(*this, subscribe);
}

bool ZControlPanelEditor::ZdropOrPasteComponentToContainer(ZSizableComponent* element)
{
    if (element == nullptr || modelContainer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlPanelEditor::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }
    bool moved = false;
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
    if (moved)
    {
        element->x = zsnap(element->x);
        element->y = zsnap(element->y);
    }
    return modelContainer->ZaddChild(element);
}

bool ZControlPanelEditor::isInterestedInDragSource(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    if (data == nullptr)
        return false;
    if (data->kind != Z_DRAG_GUI_COMPONENTS)
    {
        zlogNotBuilt(c_libraryDropLogged, "drops from the component library are");
        return false;
    }
    return true;
}

void ZControlPanelEditor::itemDropped(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    if (data == nullptr || data->kind != Z_DRAG_GUI_COMPONENTS || data->payload == nullptr)
        return;
    zsetDisplaySelected();
    zdeSelectAll();
    autoSelectNewObjects = true;
    zdropWidgets(*static_cast<juce::Array<ZBaseObject*>*>(data->payload), details.localPosition.toInt());
    autoSelectNewObjects = false;
    zupdatePropertyEditor(editingState);
    grabKeyboardFocus();
}

void ZControlPanelEditor::zdropWidgets(const juce::Array<ZBaseObject*>& dragged, juce::Point<int> at)
{
    if (modelContainer == nullptr)
        return;
    // Every page counts as one that takes Tolmar elements (the pages built so far are Tolmar pages).
    zlogNotBuilt(c_supportCheckLogged, "checks of elements a page does not support are");
    // The group keeps its layout; it lands at the drop point when it fits in the page.
    const juce::Array<ZBaseObject*> list(dragged);
    int minX = 0, minY = 0, maxRight = 0, maxBottom = 0;
    bool first = true;
    for (auto* object : list)
    {
        auto* gui = dynamic_cast<ZGUISizableComponent*>(object);
        auto* model = gui != nullptr ? dynamic_cast<ZDragableComponent*>(gui->ZgetDataModel()) : nullptr;
        if (model == nullptr)
            continue;
        minX = first ? (int) model->x : juce::jmin(minX, (int) model->x);
        minY = first ? (int) model->y : juce::jmin(minY, (int) model->y);
        maxRight = first ? model->x + model->width : juce::jmax(maxRight, model->x + model->width);
        maxBottom = first ? model->y + model->height : juce::jmax(maxBottom, model->y + model->height);
        first = false;
    }
    const int pageWidth = modelContainer->width, pageHeight = modelContainer->height;
    const auto place = [](int snapped, int group, int page)
    {
        if (snapped + group <= page)
            return snapped;
        return page - group >= 1 ? page - group : snapped;
    };
    const int dx = place(zsnap(at.x), maxRight - minX, pageWidth) - minX;
    const int dy = place(zsnap(at.y), maxBottom - minY, pageHeight) - minY;

    for (auto* object : list)
    {
        auto* gui = dynamic_cast<ZGUISizableComponent*>(object);
        auto* model = gui != nullptr ? dynamic_cast<ZDragableComponent*>(gui->ZgetDataModel()) : nullptr;
        if (model != nullptr)
        {
            int x = juce::jmax(0, model->x + dx), y = juce::jmax(0, model->y + dy);
            if (x + model->width > pageWidth)
                x = pageWidth - model->width;
            if (y + model->height > pageHeight)
                y = pageHeight - model->height;
            std::unique_ptr<ZBaseObject> created(ZBaseObject::ZcreateObject(model->objectID, modelContainer->ZgetContainerObject(), nullptr));
            if (auto* copy = dynamic_cast<ZSizableComponent*>(created.get()))
            {
                model->ZobjectClone(copy, true);
                copy->componentID = 0;
                copy->displayOrder = -1;
                copy->x = zsnap(x);
                copy->y = zsnap(y);
                if (ZdropOrPasteComponentToContainer(copy))
                    created.release();
            }
        }
        if (gui != nullptr)
            gui->ZtriggerContainerDeSelect();
    }
}

void ZControlPanelEditor::paint(juce::Graphics& g)
{
    ZBaseEditor::paint(g);
    if (modelContainer == nullptr || !modelContainer->children.isEmpty())
        return;
    g.setColour(juce::Colours::grey);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    g.drawFittedText(ZLiteral::ZgetLiteral(C_emptyPageHintMessage),
                     juce::Rectangle<int>(10, 10, getWidth(), getHeight()), juce::Justification::topLeft, 10);
}
