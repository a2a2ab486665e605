#pragma once
// The web-server container of a Raruzoviru DSP device: server type 1, element
// RARUZOVIRU_WEB_SERVER.
#include "model/project/ZProjectWebServerContainer.h"

class ZRaruzoviruWebServerContainer : public ZProjectWebServerContainer
{
public:
    ZRaruzoviruWebServerContainer();
    ~ZRaruzoviruWebServerContainer() override;

    static const juce::String C_allowedXMLNode[1];

private:
    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruWebServerContainer)
};
