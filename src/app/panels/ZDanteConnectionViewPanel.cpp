#include "app/panels/ZDanteConnectionViewPanel.h"

#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

ZDanteConnectionViewPanel::ZDanteConnectionViewPanel()
    : overviewTitle(ZLabelText::ZgetLabelText(ZLABEL_DANTE_DEVICES), ZGUIConstant::C_danteViewTitleBackgroundColour,
                    ZGUIConstant::C_danteViewTitleTextColour, 20.0f, 0)
{
    addAndMakeVisible(overviewTitle);
}

ZDanteConnectionViewPanel::~ZDanteConnectionViewPanel() = default;

void ZDanteConnectionViewPanel::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_editorBackColour);
}

void ZDanteConnectionViewPanel::resized()
{
    overviewTitle.setBounds(0, 0, juce::jmin(320, getWidth()), 25);
}
