#include "app/panels/ZSiteManagerEditorPanel.h"

#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/foundation/ZTextOr.h"
#include "gui/lists/ZSM3rdPartyControlEditor.h"
#include "gui/lists/ZSchedulerEditor.h"
#include "model/devices/ZBaseDevice.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"

namespace
{
juce::Array<juce::String> zsiteManagerTabs()
{
    return {ZlabelOr(702, "Web Server Page Editor"), ZlabelOr(703, "System Scheduler Editor"),
            ZlabelOr(704, "3rd Party Control Elements")};
}

// The list editor's table and container: 'width' wide, the container at least the free height.
void zfitList(ZBaseEditor& editor, ZBaseContainer& list, juce::Component& table, int width, int tableHeight,
              int& viewHeight, int freeHeight)
{
    viewHeight = freeHeight;
    list.ZsetContainerSize(width, juce::jmax(freeHeight, tableHeight));
    table.setBounds(0, 0, width, tableHeight);
    editor.setSize(list.width, list.height);
}
} // namespace

ZSiteManagerEditorPanel::ZSiteManagerEditorPanel(ZBaseTitleBarPanel* parent)
    : ZTabbedEditorPanel(parent, Z_TITLE_BAR_PLAIN, zsiteManagerTabs(), C_webPagesTab)
{
}

ZSiteManagerEditorPanel::~ZSiteManagerEditorPanel()
{
    ZclearEditor();
    schedulerEditor.reset();
    thirdPartyEditor.reset();
}

void ZSiteManagerEditorPanel::ZsetSiteManagerEditors(ZBaseObject* owner, juce::Array<ZBaseObject*>& editors,
                                                     ZBaseContainer* container)
{
    auto* device = dynamic_cast<ZBaseDevice*>(container);
    ZProjectWebServerContainer* webPages = nullptr;
    if (device == nullptr || !device->ZgetSiteManagerWebPages(webPages))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSiteManagerEditorPanel::ZsetSiteManagerEditors. Invalid container object! Abort.");
        for (auto* made : editors)
            std::unique_ptr<ZBaseObject> unused(made);
        editors.clear();
        return;
    }
    juce::Array<ZBaseObject*> pages;
    for (auto* made : editors)
    {
        if (dynamic_cast<ZControlPanelEditor*>(made) != nullptr)
            pages.add(made);
        else if (dynamic_cast<ZSchedulerEditor*>(made) != nullptr && schedulerEditor == nullptr)
            schedulerEditor = ZownedAs<ZSchedulerEditor>(std::unique_ptr<ZBaseObject>(made));
        else if (dynamic_cast<ZSM3rdPartyControlEditor*>(made) != nullptr && thirdPartyEditor == nullptr)
            thirdPartyEditor = ZownedAs<ZSM3rdPartyControlEditor>(std::unique_ptr<ZBaseObject>(made));
        else
            std::unique_ptr<ZBaseObject> unused(made); // not shown here
    }
    editors.clear();
    ZsetMultiPageEditors(owner, pages, webPages);
    if (schedulerEditor == nullptr || thirdPartyEditor == nullptr)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZSiteManagerEditorPanel::ZsetSiteManagerEditors. Not all editors are available! Abort.");
}

void ZSiteManagerEditorPanel::ZtitleBarSelectionChanged(int tab, const juce::String&)
{
    switch (tab)
    {
    case C_schedulerTab:
        zshowSingleEditor(tab, schedulerEditor.get());
        ZshowLibraryTree(Z_TREE_PRESET);
        break;
    case C_thirdPartyTab:
        zshowSingleEditor(tab, thirdPartyEditor.get());
        ZshowLibraryTree(Z_TREE_NONE);
        break;
    case C_webPagesTab:
        zshowPages(tab);
        ZshowLibraryTree(Z_TREE_PANEL_CONTROL);
        break;
    default:
        break;
    }
}

void ZSiteManagerEditorPanel::resized()
{
    zlayoutWithTabs();
    const int freeHeight = getHeight() - ZgetTitleBarHeight() - 29;
    if (schedulerEditor != nullptr && editor == schedulerEditor.get())
    {
        if (auto* schedule = dynamic_cast<ZProjectScheduleContainer*>(schedulerEditor->ZgetModelContainer()))
            zfitList(*schedulerEditor, *schedule, schedulerEditor->table, ZSchedulerTable::C_width,
                     ZSchedulerTable::ZtableHeight(schedule->children.size()),
                     schedulerEditor->minimumHeight, freeHeight);
        zrefitContent();
    }
    else if (thirdPartyEditor != nullptr && editor == thirdPartyEditor.get())
    {
        if (auto* list = dynamic_cast<ZProjectThirdPartyControlContainer*>(thirdPartyEditor->ZgetModelContainer()))
            zfitList(*thirdPartyEditor, *list, thirdPartyEditor->table, ZSM3rdPartyControlTable::C_width,
                     ZSM3rdPartyControlTable::ZheightFor(list->children.size()),
                     thirdPartyEditor->minimumHeight, freeHeight);
        zrefitContent();
    }
}
