#include "lua/ZLuaLayer.h"

#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaSandbox.h"

void ZLua::Zinitialise()
{
    ZLuaSandbox::ZstartWatchdog();
    ZLuaDeviceDriverManager::ZcreateInstance();
}

void ZLua::Zshutdown()
{
    ZLuaDeviceDriverManager::ZdeleteInstance();
    ZLuaSandbox::ZstopWatchdog();
}
