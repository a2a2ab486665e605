// Control panels and side panels: page switching by name, binding and subscription following
// the mode and visibility, and the side panels' minimise, online notice and inspector width.
#include "app/panels/ZControlPanel.h"
#include "app/panels/ZSidePanels.h"
#include "ZLogCapture.h"

#include "gui/foundation/ZGUIConstant.h"

#include <gtest/gtest.h>

namespace
{
// One display per page name, at the same index. The displays are raw pointers that this struct
// never deletes, while the containers under them are its own, so a Pages must be declared before
// the panel that takes its displays and so outlive it.
struct Pages
{
    explicit Pages(const juce::StringArray& pageNames) : names(pageNames)
    {
        for (int i = 0; i < names.size(); ++i)
        {
            containers.add(dynamic_cast<ZBaseContainer*>(ZBaseObject::ZcreateObject(130003, nullptr, nullptr)));
            displays.add(new ZControlDisplay(containers.getLast()));
        }
    }
    juce::StringArray names;
    juce::OwnedArray<ZBaseContainer> containers;
    juce::Array<ZBaseObject*> displays; // handed to the panel, which owns them
};

// Keeps the kinds in order of arrival, so a test can check both how many notices came and from
// which sort of panel.
struct ResizeCounter : ZTopLevelPanelResizeListener
{
    void ZtopLevelPanelResizedHandler(ZorvanTopLevelPanelType kind) override { kinds.add(kind); }
    juce::Array<int> kinds;
};
} // namespace

TEST(ZMultiPageControlPanel, PagesAreChosenByNameIgnoringCase)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // "Main" and "MAIN" differ only in case, which makes pages 0 and 2 rivals for the request
    // "main" below.
    Pages pages({"Main", "Inputs", "MAIN"});
    ZBaseTitleBarPanel parent(nullptr, Z_TITLE_BAR_PROJECT);
    {
        ZMultiPageControlPanel panel(&parent, nullptr, pages.displays, pages.names);
        EXPECT_EQ(panel.currentPage, 0);
        EXPECT_EQ(panel.display, pages.displays[0]);
        panel.ZpageChangeRequestHandler("inputs");
        EXPECT_EQ(panel.currentPage, 1);
        // Two pages named alike: the first wins.
        panel.ZpageChangeRequestHandler("main");
        EXPECT_EQ(panel.currentPage, 0);
        panel.ZpageChangeRequestHandler("Nowhere");
        EXPECT_EQ(panel.currentPage, 0);
        EXPECT_FALSE(log.contains("Invalid Page Number"));
    }
    // The panel went with the inner block; this drops the leftover pointers and deletes nothing.
    pages.displays.clear();
}

TEST(ZControlPanel, OnlineColoursTheTitleAndOfflineRestoresIt)
{
    Pages pages({"Main"});
    ZBaseTitleBarPanel parent(nullptr, Z_TITLE_BAR_PROJECT);
    ZControlPanel panel(&parent);
    // Pages never deletes its displays, so the panel is told to own this one.
    panel.ownsDisplay = true;
    panel.ZsetDisplay(dynamic_cast<ZControlDisplay*>(pages.displays[0]));
    pages.displays.clear();
    panel.ZsetPanelOperatingMode(Z_GUI_CONTROL_MODE, 0, nullptr);
    EXPECT_EQ(panel.titleBar->ZgetColour(), ZGUIConstant::C_editorOnlineTitleBarColour);
    // Online with device 0 subscribes nothing.
    EXPECT_FALSE(panel.display->tolmarSubscribed);
    panel.ZsetPanelOperatingMode(Z_GUI_EDIT_MODE, 0, nullptr);
    EXPECT_EQ(panel.titleBar->ZgetColour(), ZGUIConstant::C_editorTitleBarColour);
}

TEST(ZSidePanels, MinimiseNotifiesOnceAndTheNoticeFollowsTheState)
{
    ZComponentSelectionPanel library;
    ResizeCounter counter;
    library.ZaddResizeListener(&counter);
    library.setBounds(0, 0, 250, 500);
    // Drops whatever the first layout reported, leaving only the notices caused by minimising.
    counter.kinds.clear();

    library.zminimizePanel(true);
    library.zminimizePanel(true);
    // Two calls, one notice: the second finds the panel already minimised. This panel reports kind
    // 0, the property panel below kind 1.
    EXPECT_EQ(counter.kinds, juce::Array<int>({0}));
    EXPECT_TRUE(library.restoreButton.isVisible());
    EXPECT_FALSE(library.minimiseButton.isVisible());

    // Online while minimised: the notice is there but hidden; restoring shows it.
    library.ZsetOnlineState(1);
    // Being online decides whether the notice has a parent; being minimised decides only whether
    // it is visible.
    EXPECT_EQ(library.onlineNotice.getParentComponent(), &library);
    EXPECT_FALSE(library.onlineNotice.isVisible());
    EXPECT_FALSE(library.display->treeView.isVisible());
    library.zminimizePanel(false);
    EXPECT_TRUE(library.onlineNotice.isVisible());
    library.ZsetOnlineState(0);
    EXPECT_EQ(library.onlineNotice.getParentComponent(), nullptr);
    EXPECT_TRUE(library.display->treeView.isVisible());
    // The counter is destroyed before the panel, being declared after it, so it must be taken off
    // the listener list first.
    library.ZremoveResizeListener(&counter);
}

TEST(ZSidePanels, ANarrowPropertyPanelStillLaysTheInspectorOut200Wide)
{
    ZObjectPropertyPanel properties;
    ResizeCounter counter;
    properties.ZaddResizeListener(&counter);
    properties.setBounds(0, 0, 150, 400);
    // The inspector gets the panel's width but at least 200: 150 gives 200, 300 stays 300.
    EXPECT_EQ(properties.propertyDisplay->availableWidth, 200);
    properties.setBounds(0, 0, 300, 400);
    EXPECT_EQ(properties.propertyDisplay->availableWidth, 300);
    // An empty array's getLast would give 0, so 1 also proves that a notice came.
    EXPECT_EQ(counter.kinds.getLast(), 1);
    // Widths from 100 to 199 are therefore within the limits, and there the 200 floor applies.
    EXPECT_EQ(properties.constrainer->getMinimumWidth(), 100);
    EXPECT_EQ(properties.constrainer->getMaximumWidth(), 350);
    properties.ZremoveResizeListener(&counter);
}
