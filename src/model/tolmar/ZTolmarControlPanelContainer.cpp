#include "model/tolmar/ZTolmarControlPanelContainer.h"

const juce::String ZTolmarControlPanelContainer::C_elementTag = "TOLMAR_PANEL";

ZTolmarControlPanelContainer::ZTolmarControlPanelContainer() : ZControlPanelContainer(Z_PANEL_TOLMAR) {}

ZTolmarControlPanelContainer::~ZTolmarControlPanelContainer() = default;
