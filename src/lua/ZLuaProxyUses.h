#pragma once
// The uses a driver holds of the parameter proxies its script pushed values into.
class ZDSPProxy;

namespace ZLuaProxyUses
{
void ZtakeUse(ZDSPProxy* proxy);
// Gives the use back; the proxies' clean-up is asked for when none is left.
void ZreleaseUse(ZDSPProxy* proxy);
} // namespace ZLuaProxyUses
