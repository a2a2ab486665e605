/*
 * Keeps an item's two cover children in step with its mode, selection and size. A cover is made on
 * first show and afterwards only added to or taken out of the children, so its parent, not its
 * existence, tells whether it is shown. Mode changes drive the edit cover, selection changes the
 * selection cover, and resized() fits both, hidden ones included. Mouse interception is worked out
 * again at instantiation and after each real change of mode.
 */
#include "gui/canvas/ZGUIDrawingComponent.h"

#include "gui/canvas/ZEditingPopupItems.h"
#include "model/drawing/ZDrawingComponent.h"

ZGUIDrawingComponent::ZGUIDrawingComponent(ZComponent* model) : ZGUIDragableComponent(model)
{
    minimumWidth = minimumHeight = 10;
    maximumWidth = maximumHeight = 2000;
}

ZGUIDrawingComponent::~ZGUIDrawingComponent()
{
    selectionCover.reset();
    editCover.reset();
}

ZDrawingComponent* ZGUIDrawingComponent::zdrawingModel() const
{
    return dynamic_cast<ZDrawingComponent*>(dataModel);
}

bool ZGUIDrawingComponent::ZisCoverShown(const ZControlSelectThumb* cover) const
{
    return cover != nullptr && cover->getParentComponent() == this;
}

void ZGUIDrawingComponent::zsizeCover(ZControlSelectThumb& cover)
{
    if (cover.width != getWidth() || cover.height != getHeight())
        cover.ZsetSize(getWidth(), getHeight());
}

void ZGUIDrawingComponent::zsizeCovers()
{
    if (selectionCover != nullptr)
        zsizeCover(*selectionCover);
    if (editCover != nullptr)
        zsizeCover(*editCover);
}

void ZGUIDrawingComponent::zshowCover(std::unique_ptr<ZControlSelectThumb>& cover, ZorvanControlThumbType type)
{
    if (cover == nullptr)
        cover = std::make_unique<ZControlSelectThumb>(type, this);
    zsizeCover(*cover);
    cover->setVisible(true);
    if (cover->getParentComponent() != this)
        addAndMakeVisible(cover.get());
    cover->toFront(false);
}

void ZGUIDrawingComponent::zhideCover(std::unique_ptr<ZControlSelectThumb>& cover)
{
    if (cover != nullptr && cover->getParentComponent() == this)
        removeChildComponent(cover.get());
}

void ZGUIDrawingComponent::zkeepCoversInFront()
{
    // toFront() reorders the child list, so the covers are collected before any of them is moved.
    // The list runs back to front, and raising them in that order keeps their relative order.
    juce::Array<juce::Component*> covers;
    for (auto* child : getChildren())
        if (child == editCover.get() || child == selectionCover.get())
            covers.add(child);
    for (auto* cover : covers)
        cover->toFront(false);
}

void ZGUIDrawingComponent::ZinstantiateGUIChildObject()
{
    if (zdrawingModel() == nullptr)
        return;
    // ZsetGUIOperatingMode ignores a mode equal to the current one, so an item that is already in
    // edit mode gets its cover here.
    if (operatingMode == Z_GUI_EDIT_MODE)
        zshowCover(editCover, Z_CONTROL_THUMB_EDITING);
    zfollowEditability();
    ZobtainDataFromModel();
    setBounds(compX, compY, compWidth, compHeight);
}

void ZGUIDrawingComponent::ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool dragAndDropSupport)
{
    if (mode == operatingMode)
        return;
    operatingMode = mode;
    editable = dragAndDropSupport;
    if (mode == Z_GUI_CONTROL_MODE)
        zhideCover(editCover);
    else if (mode == Z_GUI_EDIT_MODE)
        zshowCover(editCover, Z_CONTROL_THUMB_EDITING);
    zfollowEditability();
}

void ZGUIDrawingComponent::zfollowEditability()
{
    // A fixed item (a mini panel's face) lets edit-mode clicks through to the page beneath.
    const auto* model = zdrawingModel();
    const bool fixed = model != nullptr && model->nonEditable && operatingMode == Z_GUI_EDIT_MODE;
    // Both flags go together: the edit cover is a child and would still take the click if only the
    // item itself were switched off.
    setInterceptsMouseClicks(!fixed, !fixed);
}

void ZGUIDrawingComponent::ZsetSelectState(bool selected)
{
    const bool before = selectState;
    ZGUIDragableComponent::ZsetSelectState(selected);
    // The state after the base call decides, not the argument, so the covers follow what the base
    // really accepted.
    if (before == selectState)
        return;
    if (selectState)
        zshowCover(selectionCover, Z_CONTROL_THUMB_SELECTED);
    else
        zhideCover(selectionCover);
}

bool ZGUIDrawingComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* model = zdrawingModel();
    if (menu == nullptr || model == nullptr || operatingMode == Z_GUI_CONTROL_MODE || !editable || model->nonEditable)
        return true;
    menu->addSeparator();
    ZEditingPopupItems::ZaddItems(*menu, true, true);
    return true;
}

void ZGUIDrawingComponent::ZperformPopupAction(int itemID)
{
    if (!ZEditingPopupItems::ZperformItem(*this, itemID))
        ZGUIComponent::ZperformPopupAction(itemID);
}

void ZGUIDrawingComponent::zpaintBase(juce::Graphics& g)
{
    ZGUIDragableComponent::paint(g);
    if (operatingMode == Z_GUI_CONTROL_MODE && selectState)
    {
        // Alpha 0x80 lets about half of the base's paint show through. Whatever a subclass draws
        // after zpaintBase lies over the tint.
        g.setColour(juce::Colour(C_controlSelectedOverlay));
        g.fillRect(getLocalBounds());
    }
}

void ZGUIDrawingComponent::paint(juce::Graphics& g)
{
    zpaintBase(g);
}

void ZGUIDrawingComponent::resized()
{
    zsizeCovers();
}
