#pragma once
// The list editors' table list box. Its outline is filled edge by edge with whole-pixel
// rectangles, the same pixels as the framework's outline, so that a view showing part of a tall
// list paints only the outline it shows.
#include <juce_gui_basics/juce_gui_basics.h>

class ZListTableBox : public juce::TableListBox
{
public:
    void paintOverChildren(juce::Graphics& g) override;
};
