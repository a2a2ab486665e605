#pragma once
// The design load (command 19) of the Tolmar-protocol control surfaces (Zwall, Ztouch): the
// control-panel configuration, the generic-protocol configuration (or its removal), the cached
// Lua driver files the design uses, the cache file, the device name and "Run".
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "proxy/ZDeviceProxy.h"

class ZTolmarDeviceProxy;

namespace ZPanelDesignLoad
{
constexpr ZProxyCommandType C_commandLoadDesign = 19;

// The configuration image of a design load's values, or null.
inline ZVarnelloPanelConfig* ZgetImage(const ZProxyValues& values)
{
    return values.empty() ? nullptr : dynamic_cast<ZVarnelloPanelConfig*>(values[0].getObject());
}

// Where one control-surface class puts its files on the device, and its log texts.
struct Paths
{
    const char* className;
    const char* genericProtocolPath;
    const char* luaDriverFolder; // ends with "/"
};

// The Lua driver IDs of a driver list: the text is cut at every space, line feed, carriage
// return and tab (each separator ends a piece), and each piece reads as its leading sign and
// digits (0 without them).
std::vector<juce::int64> ZparseDriverList(const juce::String& text);

// The upload (values: configuration, driver list text, device name): false without a
// configuration, nothing changed; otherwise each failed step is logged and stops it (a driver
// file that cannot be read is left out, one the device refuses is logged), and it ends ready
// (1) or failed (2).
bool Zupload(ZTolmarDeviceProxy& proxy, const ZProxyValues& values, const Paths& paths);
} // namespace ZPanelDesignLoad
