#pragma once
#include "model/containers/ZControlPanelContainer.h"

// The control-screen page of a Tolmar control device (object 130020, element TOLMAR_PANEL).
class ZTolmarControlPanelContainer : public ZControlPanelContainer
{
public:
    ZTolmarControlPanelContainer();
    ~ZTolmarControlPanelContainer() override;

    static const juce::String C_elementTag; // TOLMAR_PANEL
    static constexpr ZorvanObjectID C_objectID = 130020;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarControlPanelContainer)
};
