#pragma once
// An undoable container printed and edited as a document: a drawing sheet with a title,
// a number and a date, a frame and a title block in its DXF drawing, and a size that
// follows its contents (never below the minimum size).
#include "objects/ZUndoableContainer.h"

#include <vector>

class ZDocumentContainer : public ZFieldLevel<ZDocumentContainer, ZUndoableContainer>
{
public:
    ZDocumentContainer();
    ~ZDocumentContainer() override;

    // Title, number and date, on the property sheet while editing; a clone keeps its own.
    static const ZFieldList<ZDocumentContainer> C_fields;

    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* child) override;
    using ZUndoableContainer::ZremoveChild;
    void ZremoveChildren(const juce::Array<ZBaseObject*>& toRemove) override;
    void ZclearContainer() override;
    // Fits the size again after the undo only when the undone group added or removed children or
    // changed many at once, or the undo moved or resized a child; an undo of the document's own
    // entries or of a child's other entries leaves the size as it is.
    void ZperformUndoAction() override;

    // Fits the size to the sizable children: their right and bottom extent plus 300 x 200,
    // but not below the minimum size. After an add, while no child was moved or resized
    // since the previous fit, the extent of that fit is extended by the new child.
    void ZresizeDocumentContainerBasedOnChild();

    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                   unsigned int& handle) override;
    // The frame and the title block; moves the origin's y down by the document height.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                            unsigned int& handle, unsigned int colour) override;

    juce::String documentTitle;
    juce::String documentNumber;
    juce::String documentDate;
    int minimumWidth = 700;
    int minimumHeight = 700;

    static constexpr int C_propertyTitle = 156;
    static constexpr int C_propertyNumber = 157;
    static constexpr int C_propertyDate = 158;

protected:
    // A batch of deletions fits the size once, at its end.
    void zendBatchRemoval() override;
    // While held, adds and removals leave the size to one fit at release.
    int resizeHold = 0;

private:
    // The sizable children, kept beside the child list so that fitting the size reads
    // their geometry without a type test per child.
    std::vector<ZSizableComponent*> sizableChildren;
    int trackedChildCount = -1; // the child count the list matches; -1: rebuild it
    // The right and bottom extent of the children, known while extentKnown is set and the
    // count of geometry changes of container children is still extentChanges.
    int extentRight = 0;
    int extentBottom = 0;
    bool extentKnown = false;
    juce::uint64 extentChanges = 0;

    bool zisExtentTrue() const;
    // Whether undoing the newest group adds or removes children (or changes many at once).
    bool zundoAddsOrRemovesChildren() const;

    void zfitToExtent();

private:
    JUCE_DECLARE_NON_COPYABLE(ZDocumentContainer)
};
