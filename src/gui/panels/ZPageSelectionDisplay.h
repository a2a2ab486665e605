#pragma once
// The page list of a multi-page editor: the named pages of a container in display order, with
// Add, Rename, Delete and Resize Panel buttons and a minimise button. It holds no page data: every
// request goes to its listeners, which change the model and then have the list rebuilt.
#include "core/ZCallLastFirst.h"
#include "gui/foundation/ZGUIComponent.h"
#include "gui/panels/ZTopLevelPanelResizeListener.h"
#include "objects/ZBaseContainer.h"

class ZPageSelectionDisplayListener
{
public:
    virtual ~ZPageSelectionDisplayListener() = default;
    virtual void ZpageSelected(int index, void* page) = 0;
    virtual void ZpageAddRequest() = 0;
    virtual void ZpageRenameRequest() = 0;
    virtual void ZpageDeleteRequest() = 0;
    virtual void ZpageResizeRequest() = 0;
    virtual void ZpageReorder(int position, void* page) = 0;
};

class ZPageSelectionDisplay : public juce::Component, public juce::Button::Listener, private juce::ListBoxModel
{
public:
    ZPageSelectionDisplay();
    ~ZPageSelectionDisplay() override;

    // Rebuilds the list from the container's named children in display order (a gap in the
    // orders ends it); Rename and Resize Panel need the minimum page count, Delete more.
    void ZreConstructPageItems(ZBaseContainer* container);
    // Selects page item i and reports it to the listeners; nothing for an index out of range.
    void ZselectPageItem(int index);
    // Buttons are ignored outside mode 0.
    void ZsetGUIContainerMode(ZorvanGUIOperatingMode mode);
    void ZsetSpecialNonDeletePage(bool special);
    // A list that cannot be minimised and has no Resize Panel button.
    void ZsetFixedList();

    void ZaddPageListener(ZPageSelectionDisplayListener* listener) { pageListeners.addIfNotAlreadyThere(listener); }
    void ZremovePageListener(ZPageSelectionDisplayListener* listener) { pageListeners.removeAllInstancesOf(listener); }
    void ZaddResizeListener(ZTopLevelPanelResizeListener* listener) { resizeListeners.addIfNotAlreadyThere(listener); }
    void ZremoveResizeListener(ZTopLevelPanelResizeListener* listener)
    {
        resizeListeners.removeAllInstancesOf(listener);
    }
    void ZsetMinimised(bool minimise);

    int ZgetNumPages() const { return pages.size(); }
    juce::String ZgetPageName(int index) const { return names[index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    bool minimisable = true;
    int minimumPageCount = 1;
    bool nonDeletablePage = false;
    bool minimised = false;
    ZorvanGUIOperatingMode mode = Z_GUI_EDIT_MODE;
    juce::TextButton addButton, renameButton, deleteButton, resizeButton, minimiseButton;
    juce::ListBox list;

    static constexpr int C_minimumWidth = 100;
    static constexpr int C_maximumWidth = 250;

private:
    int getNumRows() override { return names.size(); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void selectedRowsChanged(int lastRowSelected) override;
    // Enabled states from the page count, the mode and the non-deletable flag.
    void zupdateButtons(bool withMode);
    template <typename F>
    void zcallPageListeners(F&& f)
    {
        ZcallLastFirst(pageListeners, f);
    }
    void znotifyResized();

    juce::Array<ZBaseObject*> pages; // not owned
    juce::StringArray names;
    juce::Array<ZPageSelectionDisplayListener*> pageListeners;  // not owned
    juce::Array<ZTopLevelPanelResizeListener*> resizeListeners; // not owned
    bool reporting = true;

    JUCE_DECLARE_NON_COPYABLE(ZPageSelectionDisplay)
};
