#include "model/raruzoviru/ZRaruzoviruWebServerContainer.h"

const juce::String ZRaruzoviruWebServerContainer::C_allowedXMLNode[1] = {"WEB_PANEL"};

ZRaruzoviruWebServerContainer::ZRaruzoviruWebServerContainer()
    : ZProjectWebServerContainer(1, "RARUZOVIRU_WEB_SERVER", C_allowedXMLNode)
{
}

ZRaruzoviruWebServerContainer::~ZRaruzoviruWebServerContainer() = default;
