#include "gui/views/ZNVOpenControlButton.h"

#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

ZNVOpenControlButton::ZNVOpenControlButton()
{
    setButtonText(ZLabelText::ZgetLabelText(570));
    setEnabled(false);
}

void ZNVOpenControlButton::ZattachTo(ZNVDeviceGUIComponent& tile)
{
    setButtonText(ZLabelText::ZgetLabelText(570));
    setEnabled(false);
    addListener(&tile);
    tile.addAndMakeVisible(this);
}

void ZNVOpenControlButton::Zplace(int tileWidth, int tileHeight)
{
    setBounds(70, tileHeight - 30, juce::jmax(0, tileWidth - 140), 20);
}

void ZNVOpenControlButton::Zapply(Reason reason)
{
    setEnabled(reason == C_controllable);
    setTooltip(ZTooltips::ZgetTooltip((int) reason));
}

void ZNVOpenControlButton::ZrequestOpenControl(ZNVDeviceGUIComponent& tile, ZBaseObject* device)
{
    const int x = tile.ZgetComponentX(), y = tile.ZgetComponentY();
    auto& listeners = tile.nvListeners;
    for (int i = listeners.size(); --i >= 0;)
        if (i < listeners.size())
            listeners.getUnchecked(i)->ZnvComponentOpenControlRequestHandler(device, x, y);
}
