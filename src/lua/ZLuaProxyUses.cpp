/*
 * Counts uses in the proxy itself; giving back the last one leaves zero and raises the clean-up
 * flag shared by all proxies.
 */
#include "lua/ZLuaProxyUses.h"

#include "proxy/ZDSPProxy.h"

void ZLuaProxyUses::ZtakeUse(ZDSPProxy* proxy)
{
    if (proxy != nullptr)
        ++proxy->userCount;
}

void ZLuaProxyUses::ZreleaseUse(ZDSPProxy* proxy)
{
    if (proxy == nullptr)
        return;
    if (proxy->userCount <= 1)
    {
        proxy->userCount = 0;
        ZDSPProxy::C_needDSPProxyCleanup = true;
    }
    else
    {
        --proxy->userCount;
    }
}
