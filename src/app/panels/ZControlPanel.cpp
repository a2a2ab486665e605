/*
 * Shows control displays inside a panel's scrolling content and keeps their zoom, selection,
 * device and subscriptions in step with the panel. The plain panel holds one display, either owned
 * or borrowed; ZsetDisplay detaches the previous one, then attaches and scales the next. The
 * multi-page panel owns a list of displays and lends one at a time to that same mechanism,
 * choosing it by index or page name. Operations that concern the shown page go through the base
 * class first, and the multi-page overrides then extend them to the remaining pages.
 */
#include "app/panels/ZControlPanel.h"

#include "core/ZLogger.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/containers/ZExpandableControlPanelContainer.h"
#include "objects/ZComponentEditingAttributes.h"

#include <cmath>

namespace
{
// Every control widget of a display with its model.
template <typename F>
void zforEachWidget(ZControlDisplay& display, F&& f)
{
    // Children that are not control widgets, or have no model, are skipped, so the callback can
    // take both as references.
    for (auto* child : display.ZgetChildList())
        if (auto* widget = dynamic_cast<ZGUIControlComponent*>(child))
            if (auto* model = widget->ZgetControlModel())
                f(*widget, *model);
}
} // namespace

ZControlPanel::ZControlPanel(ZBaseTitleBarPanel* parent) : ZBaseTitleBarPanel(parent) {}

ZControlPanel::~ZControlPanel()
{
    // Done here while the base class still has its content component, which the display is a child
    // of.
    zdetachDisplay();
}

// Unhooks the display from the content and from both listener lists before an owned one is
// deleted; a borrowed one is merely forgotten. Does nothing without a display, so repeated calls
// are harmless.
void ZControlPanel::zdetachDisplay()
{
    if (display == nullptr)
        return;
    if (content != nullptr)
        content->removeAllChildren();
    display->removeChangeListener(this);
    display->ZremoveDisplayListener(this);
    if (ownsDisplay)
    {
        // The selection is cleared while the widgets still exist, just before the display and its
        // children go.
        display->zdeSelectAll();
        ownedDisplay.reset();
    }
    display = nullptr;
}

void ZControlPanel::ZsetOwnedDisplay(std::unique_ptr<ZControlDisplay> newDisplay)
{
    // Has to come before the assignment: replacing ownedDisplay deletes the old display, and
    // display would still point to it when ZsetDisplay detaches. After this call that second
    // detach finds null and returns. A null argument leaves the panel empty.
    zdetachDisplay();
    ownedDisplay = std::move(newDisplay);
    ownsDisplay = ownedDisplay != nullptr;
    ZsetDisplay(ownedDisplay.get());
}

void ZControlPanel::ZsetDisplay(ZControlDisplay* newDisplay)
{
    zdetachDisplay();
    display = newDisplay;
    if (display == nullptr)
        return;
    if (scrollWindow != nullptr)
    {
        display->addChangeListener(this);
        display->ZaddDisplayListener(this);
        if (titleBar != nullptr)
        {
            if (display->showZoomSlider)
                titleBar->ZshowSlider();
            else
                titleBar->ZhideSlider();
        }
        content->addAndMakeVisible(*display);
    }
    // A borrowed display is expected to have its widgets already; the multi-page panel builds them
    // in its constructor.
    if (ownsDisplay)
        display->ZinstantiateContainerGUIComponent();
    // The saved zoom applies outside control mode only; in control mode, or without attributes,
    // the display starts at 1.0.
    const double scale =
        operatingMode != Z_GUI_CONTROL_MODE && editingAttributes != nullptr ? editingAttributes->scale : 1.0;
    zzoomDisplay(display, (float) scale);
}

// Reports two facts to the display: whether the panel and all its parents are visible, and whether
// the panel is in control mode.
void ZControlPanel::ZapplySubscriptionRule()
{
    if (display != nullptr)
        display->ZcheckControlDisplayTolmarSubscriptionState(!ZisHiddenInChain(), operatingMode == Z_GUI_CONTROL_MODE);
}

void ZControlPanel::ZshowPanel()
{
    ZBaseTitleBarPanel::ZshowPanel();
    // Follows the base call, so the rule is evaluated after the base class has shown the panel.
    ZapplySubscriptionRule();
}

void ZControlPanel::ZhidePanel()
{
    ZBaseTitleBarPanel::ZhidePanel();
    ZapplySubscriptionRule();
}

void ZControlPanel::ZsetPanelSelected(ZBaseTitleBarPanel* selectedPanel)
{
    ZsetSelectState(this == selectedPanel);
    if (this != selectedPanel && display != nullptr)
        display->zdeSelectAll();
}

// The order depends on the direction. Going offline, the control-mode flag is withdrawn while the
// display still has its old device; going online, the device is set first and the flag follows.
// Control mode with device ID 0 counts as offline.
void ZControlPanel::ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                           ZDeviceGenericParameterID* parameterID)
{
    const bool online = mode == Z_GUI_CONTROL_MODE && deviceID != 0;
    if (!online && display != nullptr)
        display->ZcheckControlDisplayTolmarSubscriptionState(!ZisHiddenInChain(), false);
    ZBaseTitleBarPanel::ZsetPanelOperatingMode(mode, deviceID, parameterID);
    if (display != nullptr)
        display->ZsetDisplayAssociatedDevice(mode == Z_GUI_CONTROL_MODE ? deviceID : 0, parameterID);
    if (online && display != nullptr)
        display->ZcheckControlDisplayTolmarSubscriptionState(!ZisHiddenInChain(), true);
}

void ZControlPanel::ZsetPanelComponentPresetHighlightState(unsigned short presetID)
{
    if (display == nullptr)
        return;
    zforEachWidget(*display,
                   [presetID](ZGUIControlComponent& widget, ZControlBaseComponent& model)
                   {
                       // IDs from 200 up match nothing, so passing 200 switches every highlight
                       // off, while 12 lights just the widgets that have preset 12 defined and are
                       // not periodic broadcasts.
                       const bool on =
                           presetID < 200 && !model.ZisPeriodicBroadcast() && model.ZhasPresetDefined(presetID);
                       widget.ZsetPresetHighlightState(on);
                   });
}

void ZControlPanel::ZsetPanelComponent3rdPartyControlConfigHighlightState()
{
    if (display == nullptr)
        return;
    zforEachWidget(*display, [](ZGUIControlComponent& widget, ZControlBaseComponent& model)
                   { widget.Zset3rdPartyControlHighlightState(model.Zhas3rdPartyConfigDefined()); });
}

void ZControlPanel::ZsetContentModified()
{
    if (display == nullptr)
        return;
    // Applies to expandable pages alone; for other containers the call has no effect.
    if (auto* page = dynamic_cast<ZExpandableControlPanelContainer*>(display->ZgetModelContainer()))
        page->ZmarkModulesModified();
}

void ZControlPanel::zzoomDisplay(ZControlDisplay* target, float scale)
{
    if (target == nullptr)
        return;
    auto* model = target->ZgetModelContainer();
    const int w = model != nullptr ? model->width : target->getWidth();
    const int h = model != nullptr ? model->height : target->getHeight();
    target->setTransform(juce::AffineTransform::scale(scale));
    target->setBounds(0, 0, w, h);
    // A page that is not on show is scaled too, but must not resize the content shared with the
    // visible one.
    if (target == display && content != nullptr)
        content->setSize((int) (w * scale), (int) (h * scale));
}

void ZControlPanel::ZsetContentZoomScale(float scale)
{
    if (display != nullptr && scrollWindow != nullptr)
    {
        // Resizing the content can move the view, so the scroll position is noted before and
        // restored after. It is kept in pixels, not scaled with the zoom.
        const auto corner = scrollWindow->getViewPosition();
        zzoomDisplay(display, scale);
        scrollWindow->setViewPosition(corner);
    }
    ZBaseTitleBarPanel::ZsetContentZoomScale(scale);
}

// ---- multi-page ----

ZMultiPageControlPanel::ZMultiPageControlPanel(ZBaseTitleBarPanel* parent, ZBaseObject* owner,
                                               const juce::Array<ZBaseObject*>& displays,
                                               const juce::StringArray& names)
    : ZControlPanel(parent), ownerObject(owner), pageNames(names)
{
    // The pages belong to pageDisplays, so switching pages must not delete the one being left.
    ownsDisplay = false;
    for (auto* page : displays)
    {
        // Every object is added, even one that is not a control display, to keep page indexes
        // aligned with the indexes of pageNames.
        pageDisplays.add(page);
        if (auto* pageDisplay = dynamic_cast<ZControlDisplay*>(page))
        {
            auto* model = pageDisplay->ZgetModelContainer();
            pageDisplay->setBounds(2, ZgetTitleBarHeight() + 2, model != nullptr ? model->width : 0,
                                   model != nullptr ? model->height : 0);
            pageDisplay->ZinstantiateContainerGUIComponent();
            pageDisplay->ZaddPageChangeListener(this);
        }
    }
    // With no pages this logs the invalid index and leaves the panel without a display.
    zchangePage(0);
}

ZMultiPageControlPanel::~ZMultiPageControlPanel()
{
    // Detached before the pages are deleted; otherwise the base destructor would detach a display
    // that no longer exists.
    zdetachDisplay();
    for (auto* page : pageDisplays)
        if (auto* pageDisplay = dynamic_cast<ZControlDisplay*>(page))
            pageDisplay->ZremovePageChangeListener(this);
    pageDisplays.clear(true);
    pageNames.clear();
    currentPage = -1;
}

// An index outside the list is logged and the current page stays. Choosing the page already shown
// detaches and reattaches it, which is harmless because it is not owned through ownedDisplay.
void ZMultiPageControlPanel::zchangePage(int index)
{
    if (index >= pageDisplays.size() || index < 0)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      ("ZMultiPageControlPanel->zchangePage: Invalid Page Number" + juce::String(index)).toRawUTF8());
        return;
    }
    currentPage = index;
    if (auto* pageDisplay = dynamic_cast<ZControlDisplay*>(pageDisplays[index]))
        ZsetDisplay(pageDisplay);
}

// Names are compared without regard to case and the first match wins, so a later page with the
// same name cannot be reached this way. An unknown name changes nothing.
void ZMultiPageControlPanel::ZpageChangeRequestHandler(const juce::String& pageName)
{
    for (int i = 0; i < pageNames.size(); ++i)
        if (pageNames[i].equalsIgnoreCase(pageName))
        {
            zchangePage(i);
            return;
        }
}

void ZMultiPageControlPanel::resized()
{
    ZControlPanel::resized();
    // Sets the unscaled model size again; the zoom lives in each page's transform and is not lost.
    for (auto* page : pageDisplays)
        if (auto* pageDisplay = dynamic_cast<ZControlDisplay*>(page))
            if (auto* model = pageDisplay->ZgetModelContainer())
                pageDisplay->setBounds(0, 0, model->width, model->height);
}

void ZMultiPageControlPanel::ZsetPanelSelected(ZBaseTitleBarPanel* selectedPanel)
{
    ZControlPanel::ZsetPanelSelected(selectedPanel);
    // The base call clears the selection of the shown page only, and hidden pages may hold one
    // too.
    if (this != selectedPanel)
        for (auto* page : pageDisplays)
            if (auto* pageDisplay = dynamic_cast<ZControlDisplay*>(page))
                pageDisplay->zdeSelectAll();
}

void ZMultiPageControlPanel::ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                                    ZDeviceGenericParameterID* parameterID)
{
    ZControlPanel::ZsetPanelOperatingMode(mode, deviceID, parameterID);
    // Every page gets the device, so one brought up later is already tied to it. Subscriptions are
    // switched by the base call, for the shown page alone.
    for (auto* page : pageDisplays)
        if (auto* pageDisplay = dynamic_cast<ZControlDisplay*>(page))
            pageDisplay->ZsetDisplayAssociatedDevice(mode == Z_GUI_CONTROL_MODE ? deviceID : 0, parameterID);
}

void ZMultiPageControlPanel::ZsynchronizePanel3rdPartyControlDataFromNetwork()
{
    for (auto* page : pageDisplays)
    {
        auto* pageDisplay = dynamic_cast<ZControlDisplay*>(page);
        if (pageDisplay == nullptr ||
            dynamic_cast<ZControlPanelContainer*>(pageDisplay->ZgetModelContainer()) == nullptr)
            continue;
        for (auto* child : pageDisplay->ZgetModelContainer()->ZgetChildList())
        {
            auto* control = dynamic_cast<ZControlBaseComponent*>(child);
            if (control == nullptr || control->parameterList.isEmpty())
                continue;
            auto* first = control->parameterList.getFirst();
            // The first parameter decides for the whole control: if its binding reads
            // periodically, the control is synchronised with the remote value; otherwise it is
            // left as it is.
            if (first != nullptr && control->ZgetBinding().ZreadsPeriodically(*first))
                control->ZsynchronizeWithRemoteDSPValue();
        }
    }
}

void ZMultiPageControlPanel::ZsetContentZoomScale(float scale)
{
    // Zooms the shown page together with the content and the scroll position; the loop then gives
    // the other pages the same scale.
    ZControlPanel::ZsetContentZoomScale(scale);
    for (auto* page : pageDisplays)
        if (auto* pageDisplay = dynamic_cast<ZControlDisplay*>(page); pageDisplay != display)
            zzoomDisplay(pageDisplay, scale);
}

// Goes through the models rather than the widgets, so controls on pages not on show receive the
// new project ID as well.
void ZMultiPageControlPanel::ZsetDeviceProjectID(unsigned short deviceProjectID)
{
    for (auto* page : pageDisplays)
        if (auto* pageDisplay = dynamic_cast<ZControlDisplay*>(page))
            if (auto* model = pageDisplay->ZgetModelContainer())
                for (auto* child : model->ZgetChildList())
                    if (auto* control = dynamic_cast<ZControlBaseComponent*>(child))
                        control->ZsetDSPParameterDeviceProjectID(deviceProjectID);
}
