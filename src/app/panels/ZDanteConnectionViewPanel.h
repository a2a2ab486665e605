#pragma once
// The main window's view of the Dante network. For now an empty panel under its heading: the
// overview, the routing strips and the interface choice come with the Dante view editors.
#include "gui/foundation/ZTitleBar.h"
#include "objects/ZBaseContainer.h"

class ZDanteConnectionViewPanel : public ZBaseContainer, public juce::Component
{
public:
    ZDanteConnectionViewPanel();
    ~ZDanteConnectionViewPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    ZRotatableLabel overviewTitle;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDanteConnectionViewPanel)
};
