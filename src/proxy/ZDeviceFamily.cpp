#include "proxy/ZDeviceFamily.h"

#include "proxy/ZDeviceProxy.h"

namespace
{
// The one list of families: its order is the start-up's, and that in which the registry asks
// the managers to remove an offline device and reads the device cache's elements.
const ZDeviceFamily& (*const c_families[])() = {
    &ZDeviceFamilies::Zvarnello, &ZDeviceFamilies::Ztolmar,  &ZDeviceFamilies::Zdante,
    &ZDeviceFamilies::Zva232,    &ZDeviceFamilies::Zgeneric, &ZDeviceFamilies::Zraruzoviru,
};
} // namespace

static_assert(sizeof(c_families) / sizeof(c_families[0]) == (size_t) ZDeviceFamily::C_count,
              "C_count is the length of the one list");

namespace
{
// The list built at the proxy layer's start-up; g_built families of it are listed.
const ZDeviceFamily* g_families[ZDeviceFamily::C_count] = {};
int g_built = 0;
} // namespace

void ZDeviceFamily::Zinitialise()
{
    for (int i = 0; i < C_count; ++i)
        g_families[i] = &c_families[i]();
    g_built = C_count;
}

void ZDeviceFamily::Zshutdown()
{
    g_built = 0;
}

ZDeviceFamily::List ZDeviceFamily::Zall()
{
    return List(g_families, g_built);
}

int ZDeviceFamily::Zcount()
{
    return C_count;
}

int ZDeviceFamily::Zslot() const
{
    for (int i = 0; i < g_built; ++i)
        if (g_families[i] == this)
            return i;
    return -1;
}
