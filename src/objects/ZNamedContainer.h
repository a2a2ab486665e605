#pragma once
// A container that is itself a named component: it has a name, a definition and a place
// in its parent, and marks itself modified when its children change.
#include "objects/ZBaseContainer.h"
#include "objects/ZNamedComponent.h"

class ZNamedContainer : public ZBaseContainer, public ZNamedComponent
{
public:
    ZNamedContainer();
    ~ZNamedContainer() override;

    ZBaseContainer* ZgetContainerSide() override { return this; }

    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* child) override;
    using ZBaseContainer::ZremoveChild;

    // Sets the modified state and passes it down to every child component.
    bool ZpropagateChildModifiedState(bool state) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

protected:
    void zafterBatchRemoval(ZBaseObject& child) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZNamedContainer)
};
