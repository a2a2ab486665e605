#pragma once
// The on-screen base of every drawing item of a control page: the edit cover that takes the mouse
// while the page is designed, the selection cover, the editing popup, and the orange overlay of a
// selected item in control mode. The passive items (shapes, labels, images) share a base of
// their own, apart from the navigation items (page buttons, web browsers).
#include "gui/controls/ZControlSelectThumb.h"
#include "gui/foundation/ZGUIDragableComponent.h"

#include <memory>

class ZDrawingComponent;

class ZGUIDrawingComponent : public ZGUIDragableComponent
{
public:
    explicit ZGUIDrawingComponent(ZComponent* model);
    ~ZGUIDrawingComponent() override;

    void ZinstantiateGUIChildObject() override;
    // A mode equal to the current one changes nothing, the drag-and-drop flag included.
    void ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool dragAndDropSupport) override;
    void ZsetSelectState(bool selected) override;
    // The editing items, only for an editable drawing item in edit mode on a host with drag and
    // drop; always true.
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    ZControlSelectThumb* ZgetEditCover() const { return editCover.get(); }
    ZControlSelectThumb* ZgetSelectionCover() const { return selectionCover.get(); }
    // Whether the cover exists and is one of the item's children.
    bool ZisCoverShown(const ZControlSelectThumb* cover) const;
    bool ZgetDragAndDropSupport() const { return editable; }

    // The tint of a selected item in control mode.
    static constexpr juce::uint32 C_controlSelectedOverlay = 0x80FFA500;

protected:
    ZDrawingComponent* zdrawingModel() const;
    // The sizable base's paint, then the control-mode overlay of a selected item.
    void zpaintBase(juce::Graphics& g);
    // Sets the cover's size and rectangle to the item's, rebuilding the outline only on a change.
    void zsizeCover(ZControlSelectThumb& cover);
    void zsizeCovers();
    // Creates the cover on first need, sizes it and puts it in front of the item's children.
    void zshowCover(std::unique_ptr<ZControlSelectThumb>& cover, ZorvanControlThumbType type);
    // Takes the cover out of the children; the object is kept for later.
    void zhideCover(std::unique_ptr<ZControlSelectThumb>& cover);
    // Brings the shown covers, in their order, in front of children added after them.
    void zkeepCoversInFront();

    // Destroyed in reverse: the selection cover first, then the edit cover.
    std::unique_ptr<ZControlSelectThumb> editCover;
    std::unique_ptr<ZControlSelectThumb> selectionCover;

private:
    void zfollowEditability();
    JUCE_DECLARE_NON_COPYABLE(ZGUIDrawingComponent)
};

// The passive items: shapes, labels and images.
class ZGUIDrawingInactiveComponent : public ZGUIDrawingComponent
{
public:
    explicit ZGUIDrawingInactiveComponent(ZComponent* model) : ZGUIDrawingComponent(model) {}
};
