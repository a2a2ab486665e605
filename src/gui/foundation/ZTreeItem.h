#pragma once
// The items of the program's selection trees: headings (branches) and entries (leaves) that
// draw in the program's look, carry a pointer to what they stand for, start typed drags and
// report selection, double clicks and drops to the tree's owner.
#include <juce_gui_basics/juce_gui_basics.h>

class ZTreeItemListener
{
public:
    virtual ~ZTreeItemListener() = default;
    virtual void ZtreeItemDoubleClicked(void* item, int row, void* data) {}
    virtual void ZtreeItemSelected(int row, void* data) {}
    virtual void ZtreeDropped(int insertIndex, void* object) {}
};

// The listener list both item kinds share: once each, walked last first.
class ZTreeItemListeners
{
public:
    void ZaddTreeItemListener(ZTreeItemListener* listener);
    void ZremoveTreeItemListener(ZTreeItemListener* listener);

protected:
    template <typename F>
    void zcallTreeListeners(F&& f)
    {
        for (int i = treeListeners.size(); --i >= 0;)
        {
            i = juce::jmin(i, treeListeners.size() - 1);
            if (i < 0)
                break;
            f(*treeListeners.getUnchecked(i));
        }
    }

private:
    juce::Array<ZTreeItemListener*> treeListeners;
};

class ZTreeBranchItem : public juce::TreeViewItem, public ZTreeItemListeners
{
public:
    bool mightContainSubItems() override { return true; }
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override { return 18; }
    void paintItem(juce::Graphics& g, int width, int height) override;
    bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemDropped(const juce::DragAndDropTarget::SourceDetails& details, int insertIndex) override;
    // What a reader of the screen hears: the text drawn.
    juce::String getAccessibilityName() override { return name; }

    juce::String name;
    int level = 0;        // 0 to 3
    int displayOrder = 0; // the owner's sorting key
    bool acceptsDrops = false;

    inline static juce::Colour C_textColour[4] = {juce::Colour(0xff000000), juce::Colour(0xff000000),
                                                  juce::Colour(0xff000000), juce::Colour(0xff000000)};
    inline static const float C_textHeight[4] = {0.9f, 0.8f, 0.8f, 0.7f};
    // The selection trees' text colours: top level, two category levels, entries.
    static void ZsetSelectionTextColours();
};

class ZTreeLeafItem : public juce::TreeViewItem, public ZTreeItemListeners
{
public:
    void ZsetItemName(const juce::String& newName) { name = newName; }

    bool mightContainSubItems() override { return false; }
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override { return 16; }
    void paintItem(juce::Graphics& g, int width, int height) override;
    void itemDoubleClicked(const juce::MouseEvent& e) override;
    void itemSelectionChanged(bool isNowSelected) override;
    juce::String getTooltip() override;
    juce::var getDragSourceDescription() override;
    juce::String getAccessibilityName() override { return name; }

    juce::String name;
    juce::Colour draggableColour{0xffffffff};
    juce::Colour fixedColour{0xff808080};
    int tooltipID = 199;
    void* data = nullptr; // not owned
    bool draggable = true;
    bool doubleClickEnabled = false;
    int dragKind = 0;
};
