#include "gui/panels/ZPageSelectionDisplay.h"

#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTextOr.h"
#include "objects/ZNamedComponent.h"

#include <algorithm>

ZPageSelectionDisplay::ZPageSelectionDisplay()
{
    addButton.setButtonText(ZlabelOr(373, "Add"));
    renameButton.setButtonText(ZlabelOr(374, "Rename"));
    deleteButton.setButtonText(ZlabelOr(89, "Delete"));
    resizeButton.setButtonText(ZlabelOr(422, "Resize Panel"));
    minimiseButton.setButtonText("<");
    for (auto* button : {&addButton, &renameButton, &deleteButton, &resizeButton, &minimiseButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }
    list.setModel(this);
    list.setRowHeight(20);
    addAndMakeVisible(list);
    setSize(140, 200);
    zupdateButtons(true);
}

ZPageSelectionDisplay::~ZPageSelectionDisplay()
{
    list.setModel(nullptr);
}

void ZPageSelectionDisplay::ZreConstructPageItems(ZBaseContainer* container)
{
    pages.clear();
    names.clear();
    if (container != nullptr)
    {
        juce::Array<ZBaseObject*> ordered;
        for (auto* child : container->children)
            if (child != nullptr && dynamic_cast<ZNamedComponent*>(child) != nullptr)
                ordered.add(child);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](ZBaseObject* a, ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
        for (auto* child : ordered)
        {
            if (child->displayOrder != pages.size())
                break;
            pages.add(child);
            names.add(dynamic_cast<ZNamedComponent*>(child)->name);
        }
    }
    const juce::ScopedValueSetter<bool> quiet(reporting, false);
    list.deselectAllRows();
    list.updateContent();
    list.repaint();
    zupdateButtons(false);
}

void ZPageSelectionDisplay::ZselectPageItem(int index)
{
    if (index < 0 || index >= pages.size())
        return;
    {
        const juce::ScopedValueSetter<bool> quiet(reporting, false);
        list.selectRow(index);
    }
    auto* page = pages[index];
    zcallPageListeners([index, page](ZPageSelectionDisplayListener& l) { l.ZpageSelected(index, page); });
}

void ZPageSelectionDisplay::selectedRowsChanged(int lastRowSelected)
{
    if (reporting && lastRowSelected >= 0)
        ZselectPageItem(lastRowSelected);
}

void ZPageSelectionDisplay::ZsetGUIContainerMode(ZorvanGUIOperatingMode newMode)
{
    mode = newMode;
    zupdateButtons(true);
}

void ZPageSelectionDisplay::ZsetSpecialNonDeletePage(bool special)
{
    nonDeletablePage = special;
    zupdateButtons(true);
}

void ZPageSelectionDisplay::ZsetFixedList()
{
    ZsetMinimised(false);
    minimisable = false;
    minimiseButton.setVisible(false);
    resizeButton.setVisible(false);
    resized();
}

void ZPageSelectionDisplay::zupdateButtons(bool withMode)
{
    const int count = pages.size();
    const bool design = !withMode || mode == Z_GUI_EDIT_MODE;
    const bool special = withMode && nonDeletablePage;
    addButton.setEnabled(design);
    renameButton.setEnabled(design && !special && count >= minimumPageCount);
    resizeButton.setEnabled(design && !special && count >= minimumPageCount);
    deleteButton.setEnabled(design && !special && count > minimumPageCount);
}

void ZPageSelectionDisplay::ZsetMinimised(bool minimise)
{
    if (minimise == minimised || (minimise && !minimisable))
        return;
    minimised = minimise;
    minimiseButton.setButtonText(minimised ? ">" : "<");
    resized();
}

void ZPageSelectionDisplay::znotifyResized()
{
    ZcallLastFirst(resizeListeners, [](ZTopLevelPanelResizeListener& l) { l.ZtopLevelPanelResizedHandler(2); });
}

void ZPageSelectionDisplay::buttonClicked(juce::Button* button)
{
    if (button == &minimiseButton)
    {
        ZsetMinimised(!minimised);
        return;
    }
    if (mode != Z_GUI_EDIT_MODE)
        return;
    if (button == &addButton)
        zcallPageListeners([](ZPageSelectionDisplayListener& l) { l.ZpageAddRequest(); });
    else if (button == &renameButton)
        zcallPageListeners([](ZPageSelectionDisplayListener& l) { l.ZpageRenameRequest(); });
    else if (button == &deleteButton)
        zcallPageListeners([](ZPageSelectionDisplayListener& l) { l.ZpageDeleteRequest(); });
    else if (button == &resizeButton)
        zcallPageListeners([](ZPageSelectionDisplayListener& l) { l.ZpageResizeRequest(); });
}

void ZPageSelectionDisplay::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_objectSelectionBackgroundColour);
}

void ZPageSelectionDisplay::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int t = w / 3;
    const bool open = !minimised;
    minimiseButton.setBounds(w - 20, 0, 20, 20);
    list.setBounds(0, 40, w - 3, h - 40);
    list.setVisible(open);
    resizeButton.setBounds(0, 0, w - 20, 20);
    addButton.setBounds(0, 20, t, 20);
    deleteButton.setBounds(t, 20, t, 20);
    renameButton.setBounds(2 * t, 20, t, 20);
    for (auto* button : {&addButton, &deleteButton, &renameButton})
        button->setVisible(open);
    resizeButton.setVisible(open && minimisable);
    znotifyResized();
}

void ZPageSelectionDisplay::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (rowIsSelected)
        g.fillAll(juce::Colours::lightblue);
    g.setColour(juce::Colours::black);
    g.drawText(names[row], 4, 0, width - 8, height, juce::Justification::centredLeft, true);
}
