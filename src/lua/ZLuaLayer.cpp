#include "lua/ZLuaLayer.h"

#include "lua/ZLuaDeviceDriverManager.h"

void ZLua::Zinitialise()
{
    ZLuaDeviceDriverManager::ZcreateInstance();
}

void ZLua::Zshutdown()
{
    ZLuaDeviceDriverManager::ZdeleteInstance();
}
