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

std::vector<const ZDeviceFamily*> ZDeviceFamily::Zall()
{
    std::vector<const ZDeviceFamily*> families;
    families.reserve((size_t) C_count);
    for (auto family : c_families)
        families.push_back(&family());
    return families;
}

int ZDeviceFamily::Zcount()
{
    return C_count;
}

int ZDeviceFamily::Zslot() const
{
    for (int i = 0; i < C_count; ++i)
        if (&c_families[i]() == this)
            return i;
    return -1;
}
