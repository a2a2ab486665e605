/*
 * Answers panel requests by comparing the pointer passed in with the console's own panels and
 * calling the console function that fits. Save and close ignore a panel that is neither the
 * project editor nor the Lua driver editor. Closing takes two steps: the handler posts the
 * request, and zclosePanel then checks whether the panel may go at that moment.
 */
#include "app/ZConsolePanels.h"

#include "app/Console.h"
#include "app/panels/ZComponentSelectionPanel.h"
#include "app/panels/ZLuaDriverEditorPanel.h"
#include "app/panels/ZObjectPropertyPanel.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "core/ZLogger.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"

void ZConsolePanels::ZlistenTo(ZNetworkViewPanel& panel)
{
    // Leaving the former panel first keeps the registration with one panel at a time, also when
    // the same panel is passed twice.
    ZstopListeningToNetworkView();
    panel.ZaddNetworkViewPanelListener(this);
    networkView = &panel;
}

void ZConsolePanels::ZstopListeningToNetworkView()
{
    // The safe pointer is null once the panel has been deleted, so a panel that went first is not
    // touched.
    if (networkView != nullptr)
        networkView->ZremoveNetworkViewPanelListener(this);
    networkView = nullptr;
}

void ZConsolePanels::ZcreateNewProjectHandler(juce::Array<juce::int64>& deviceIDs)
{
    console.ZcreateNewProjectHandler(deviceIDs);
}

void ZConsolePanels::ZpanelSaveHandler(juce::Component* panel)
{
    if (panel == nullptr)
        return;
    if (panel == console.projectEditorPanel.get() && console.projectContainer != nullptr)
        console.zsaveProject();
    else if (panel == console.luaDriverEditorPanel.get() && console.luaDriverContainer != nullptr)
        console.zsaveLuaDriver();
}

void ZConsolePanels::ZpanelCloseHandler(juce::Component* panel)
{
    // The panel may be deleted before the posted call runs; the safe pointer is null then and the
    // request is dropped.
    if (panel != nullptr)
        toMessageThread.Zpost(
            [this, safe = juce::Component::SafePointer<juce::Component>(panel)]
            {
                if (safe != nullptr)
                    zclosePanel(safe.getComponent());
            });
}

void ZConsolePanels::zclosePanel(juce::Component* panel)
{
    if (panel == console.projectEditorPanel.get())
    {
        if (console.projectContainer == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "Console->ZpanelCloseHandler: Project object does not exists!");
            return;
        }
        // An online project is not closed: the user gets the warning and the panel stays.
        if (console.projectEditorPanel->onlineState)
        {
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(167));
            return;
        }
        console.zcloseProject();
        return;
    }
    if (panel != console.luaDriverEditorPanel.get())
        return;
    if (console.luaDriverContainer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "Console->ZpanelCloseHandler: Lua Driver object does not exists!");
        return;
    }
    auto* luaPanel = dynamic_cast<ZLuaDriverEditorPanel*>(console.luaDriverEditorPanel.get());
    if (luaPanel != nullptr && luaPanel->onlineTesting)
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(436));
        return;
    }
    // The driver dialog follows only when the editor reports that it was closed.
    if (console.zcloseLuaDriverEditor())
        console.zstartLuaDriverDialog();
}

void ZConsolePanels::ZpanelSelectedRequestHandler(juce::Component* panel)
{
    if (console.projectEditorPanel == nullptr || panel == nullptr)
        return;
    if (auto* selected = dynamic_cast<ZBaseTitleBarPanel*>(panel))
        console.projectEditorPanel->ZsetPanelSelected(selected);
}

void ZConsolePanels::ZpanelPresetModifiedRequestHandler(juce::uint16 presetID)
{
    // Only a change to the last offline preset updates the highlight: with 3 stored there, a
    // change to preset 5 does nothing.
    auto* presets = console.projectContainer != nullptr ? console.projectContainer->presetList.get() : nullptr;
    if (console.projectEditorPanel != nullptr && presets != nullptr && presets->lastOfflinePreset == presetID)
        console.projectEditorPanel->ZsetPanelComponentPresetHighlightState(presetID);
}

void ZConsolePanels::ZtopLevelPanelResizedHandler(int panelType)
{
    // These point at the stored state of the side panel concerned; they stay null for another type
    // or a missing panel, and nothing happens then.
    bool* collapsed = nullptr;
    int* width = nullptr;
    bool panelMinimised = false;
    int panelWidth = 0;
    if (panelType == 0 && console.componentSelectionPanel != nullptr)
    {
        collapsed = &console.componentSelectionPanelCollapsed;
        width = &console.componentSelectionPanelWidth;
        panelMinimised = console.componentSelectionPanel->minimised;
        panelWidth = console.componentSelectionPanel->panelWidth;
    }
    else if (panelType == 1 && console.objectPropertyPanel != nullptr)
    {
        collapsed = &console.objectPropertyPanelCollapsed;
        width = &console.objectPropertyPanelWidth;
        panelMinimised = console.objectPropertyPanel->minimised;
        panelWidth = console.objectPropertyPanel->panelWidth;
    }
    if (collapsed == nullptr)
        return;
    // The stored value is written before resized(), so a notice raised by that layout finds no
    // difference and does not start another. When a panel 300 wide is minimised only the flag
    // changes, and the stored width stays 300.
    if (panelMinimised != *collapsed)
    {
        *collapsed = panelMinimised;
        console.resized();
    }
    else if (!panelMinimised && panelWidth != *width)
    {
        *width = panelWidth;
        console.resized();
    }
}
