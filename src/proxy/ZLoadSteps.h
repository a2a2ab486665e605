#pragma once
// The step each device's design load is at, as a person reads it (a label or message text):
// a load that ends without success, or that is still under way when the wait for it ends, is
// told with its step. Set by the load on its worker, read on the message thread.
#include <juce_core/juce_core.h>

class ZDeviceProxy;

class ZLoadSteps
{
public:
    static void Zset(const ZDeviceProxy& proxy, const juce::String& step);
    // Empty when the proxy's load has named no step.
    static juce::String Zget(const ZDeviceProxy* proxy);
    // The proxy goes away.
    static void Zforget(const ZDeviceProxy* proxy);
};
