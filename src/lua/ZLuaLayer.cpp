/*
 * Brings up the script watchdog, the driver manager and its links to proxies and host in that
 * order, and takes them down in reverse, so the manager is unlinked before it is deleted.
 */
#include "lua/ZLuaLayer.h"

#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"
#include "proxy/ZDSPProxyManager.h"

void ZLua::Zinitialise()
{
    ZLuaSandbox::ZstartWatchdog();
    ZLuaDeviceDriverManager::ZcreateInstance();
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    // Values pushed by scripts reach the parameter proxies; user changes reach the scripts.
    if (auto* proxies = ZDSPProxyManager::ZgetInstance())
        manager->ZaddListener(proxies);
    ZDeviceDriverHost::Zregister(manager);
}

void ZLua::Zshutdown()
{
    if (auto* manager = ZLuaDeviceDriverManager::ZgetInstance())
    {
        ZDeviceDriverHost::Zunregister(manager);
        if (auto* proxies = ZDSPProxyManager::ZgetInstance())
            manager->ZremoveListener(proxies);
    }
    ZLuaDeviceDriverManager::ZdeleteInstance();
    // Last, so that script entries made during the deletion are still watched.
    ZLuaSandbox::ZstopWatchdog();
}
