#include "network/tolmar/ZTolmarService.h"

void ZTolmarService::ZsendDSPSubscriptionMessage(ZDeviceID*, juce::Array<juce::String*>&) {}

void ZTolmarService::ZsendDSPUnsubscriptionMessage(ZDeviceID*, juce::Array<juce::String*>&) {}
