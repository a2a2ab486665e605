#pragma once
// A multi-page editor panel with a row of tabs under its title bar: one tab shows the pages with
// their page list, the others each show one editor of their own with the page list hidden. A tab
// choice also switches the component library to the tree that tab's editor takes drops from.
#include "app/panels/ZMultiPageEditorPanel.h"
#include "gui/foundation/ZTitleBar.h"
#include "gui/library/ZComponentSelectionDisplay.h"

class ZTabbedEditorPanel : public ZMultiPageEditorPanel, public ZTabSelectionTitleBarListener
{
public:
    ZTabbedEditorPanel(ZBaseTitleBarPanel* parent, ZorvanTitleBarTypes kind, const juce::Array<juce::String>& tabs,
                       int firstTab);
    ~ZTabbedEditorPanel() override;

    static constexpr int C_tabDepth = 25;

    int selectedTab = 0;
    juce::Label tabBackground;
    std::unique_ptr<ZTabSelectionTitleBar> tabBar;

    // The component library shows this tree, when the library exists and has a display.
    static void ZshowLibraryTree(ZorvanSelectionPanelTreeItems tree);

protected:
    // Shows one editor alone (the page list hidden and out of use), unless the tab is already shown.
    void zshowSingleEditor(int tab, ZBaseEditor* shown);
    // Shows the current page again with the page list, unless the tab is already shown.
    void zshowPages(int tab);
    // The page list inset when in use, the editor panel's layout, the page list and the tab row.
    void zlayoutWithTabs();
    // Sizes the shown editor's content to its container again.
    void zrefitContent() { zsizeContent(ZgetTitleBarScale()); }

    JUCE_DECLARE_NON_COPYABLE(ZTabbedEditorPanel)
};
