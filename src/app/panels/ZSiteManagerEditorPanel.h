#pragma once
// The site-master device's editor panel: tabs for its web pages (with the page list), the
// project scheduler and the project's third-party control list.
#include "app/panels/ZTabbedEditorPanel.h"

class ZSchedulerEditor;
class ZSM3rdPartyControlEditor;

class ZSiteManagerEditorPanel : public ZTabbedEditorPanel
{
public:
    explicit ZSiteManagerEditorPanel(ZBaseTitleBarPanel* parent);
    ~ZSiteManagerEditorPanel() override;

    // Takes the editors (owned from here on): the page editors, the scheduler editor and the
    // third-party control editor; the container must be a site-master device.
    void ZsetSiteManagerEditors(ZBaseObject* owner, juce::Array<ZBaseObject*>& editors, ZBaseContainer* container);

    void ZtitleBarSelectionChanged(int tab, const juce::String& name) override;
    void resized() override;

    static constexpr int C_webPagesTab = 0;
    static constexpr int C_schedulerTab = 1;
    static constexpr int C_thirdPartyTab = 2;

    std::unique_ptr<ZSchedulerEditor> schedulerEditor;
    std::unique_ptr<ZSM3rdPartyControlEditor> thirdPartyEditor;

    JUCE_DECLARE_NON_COPYABLE(ZSiteManagerEditorPanel)
};
