/*
 * Joins the container and component bases so that a structural change below marks what is above.
 * Adding or removing a child reports to the parent side, while a state set on the container itself
 * spreads down to its child components.
 */
#include "objects/ZNamedContainer.h"

ZNamedContainer::ZNamedContainer() = default;

ZNamedContainer::~ZNamedContainer()
{
    // The children go while the container's component part, their container, still exists.
    zdeleteChildren();
}

bool ZNamedContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // A refused child returns here, before anything is marked as modified.
    if (!ZBaseContainer::ZaddChild(std::move(owned)))
        return false;
    ZpropagateParentModifiedState(true);
    return true;
}

std::unique_ptr<ZBaseObject> ZNamedContainer::ZremoveChild(ZBaseObject* child)
{
    auto removed = ZBaseContainer::ZremoveChild(child);
    ZpropagateParentModifiedState(true);
    return removed;
}

void ZNamedContainer::zafterBatchRemoval(ZBaseObject& child)
{
    ZBaseContainer::zafterBatchRemoval(child);
    ZpropagateParentModifiedState(true);
}

bool ZNamedContainer::ZpropagateChildModifiedState(bool state)
{
    // The container takes the state before its children do, and listeners hear of setting but not
    // of clearing.
    modified = state;
    if (state)
        sendChangeMessage();
    for (auto* child : children)
    {
        // Clearing: nothing is left to clear once no component holds a mark.
        if (!state && ZModifiedMark::ZnoneHeld())
            break;
        // Children that are not components are passed over.
        if (auto* component = ZobjectAs<ZComponent>(child))
            component->ZpropagateChildModifiedState(state);
    }
    return true;
}

void ZNamedContainer::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // Marks this container alone; the children keep their own state.
    modified = true;
    sendChangeMessage();
}
