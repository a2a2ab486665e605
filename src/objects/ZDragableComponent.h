#pragma once
// The base of the objects dragged from the component library onto a panel: control
// widgets and drawing items.
#include "objects/ZExpandableComponent.h"

class ZDragableComponent : public ZExpandableComponent
{
public:
    ZDragableComponent();
    ~ZDragableComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDragableComponent)
};
