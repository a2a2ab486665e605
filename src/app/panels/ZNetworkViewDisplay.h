#pragma once
// The area of the network view that shows the devices found, with its information label.
#include <juce_gui_basics/juce_gui_basics.h>

class ZNetworkViewDisplay : public juce::Component
{
public:
    ZNetworkViewDisplay();
    ~ZNetworkViewDisplay() override;
    void resized() override;

    juce::Label informationLabel;
};
