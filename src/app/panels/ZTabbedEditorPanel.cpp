#include "app/panels/ZTabbedEditorPanel.h"

#include "app/panels/ZSidePanels.h"
#include "gui/foundation/ZGUIConstant.h"

ZTabbedEditorPanel::ZTabbedEditorPanel(ZBaseTitleBarPanel* parent, ZorvanTitleBarTypes kind,
                                       const juce::Array<juce::String>& tabs, int firstTab)
    : ZMultiPageEditorPanel(parent, kind), selectedTab(firstTab)
{
    contentTopInset = C_tabDepth;
    tabBackground.setColour(juce::Label::backgroundColourId, ZGUIConstant::C_editorColour);
    addAndMakeVisible(tabBackground);
    tabBar = std::make_unique<ZTabSelectionTitleBar>(tabs, ZGUIConstant::C_editorColour);
    tabBar->ZaddSelectionListener(this);
    addAndMakeVisible(*tabBar);
}

ZTabbedEditorPanel::~ZTabbedEditorPanel()
{
    if (tabBar != nullptr)
        tabBar->ZremoveSelectionListener(this);
    tabBar.reset();
}

void ZTabbedEditorPanel::ZshowLibraryTree(ZorvanSelectionPanelTreeItems tree)
{
    // The side panels are built at start-up; without them there is no library to switch.
    auto* library = ZComponentSelectionPanel::C_Singleton.get();
    if (library != nullptr && library->display != nullptr)
        library->display->ZsetSelectionTree(tree);
}

void ZTabbedEditorPanel::zshowSingleEditor(int tab, ZBaseEditor* shown)
{
    if (selectedTab == tab)
        return;
    selectedTab = tab;
    pageListInUse = false;
    if (shown != nullptr)
        zenableEditor(shown);
    else
        ZclearEditor();
    contentLeftInset = 0;
    pageList.setVisible(false);
    resized();
}

void ZTabbedEditorPanel::zshowPages(int tab)
{
    if (selectedTab == tab)
        return;
    selectedTab = tab;
    pageListInUse = true;
    zswitchEditor(currentPage);
    contentLeftInset = pageListMinimised ? 20 : pageListWidth;
    pageList.setVisible(true);
    resized();
}

void ZTabbedEditorPanel::zlayoutWithTabs()
{
    ZMultiPageEditorPanel::resized();
    const int th = ZgetTitleBarHeight();
    const auto row = juce::Rectangle<int>(2, th + 2, getWidth() - 4, C_tabDepth);
    tabBackground.setBounds(row);
    if (tabBar != nullptr)
        tabBar->setBounds(row);
}
