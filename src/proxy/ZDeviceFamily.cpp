#include "proxy/ZDeviceFamily.h"

namespace
{
// The one list of families: its order is the start-up's, and that in which the registry asks
// the managers to remove an offline device and reads the device cache's elements.
const ZDeviceFamily& (*const c_families[])() = {
    &ZDeviceFamilies::Zvarnello, &ZDeviceFamilies::Ztolmar,  &ZDeviceFamilies::Zdante,
    &ZDeviceFamilies::Zva232,    &ZDeviceFamilies::Zgeneric, &ZDeviceFamilies::Zraruzoviru,
};
} // namespace

const std::vector<const ZDeviceFamily*>& ZDeviceFamily::Zall()
{
    static const std::vector<const ZDeviceFamily*> families = []
    {
        std::vector<const ZDeviceFamily*> list;
        for (auto family : c_families)
            list.push_back(&family());
        return list;
    }();
    return families;
}

int ZDeviceFamily::Zcount()
{
    return (int) (sizeof(c_families) / sizeof(c_families[0]));
}

int ZDeviceFamily::Zslot() const
{
    const auto& families = Zall();
    for (size_t i = 0; i < families.size(); ++i)
        if (families[i] == this)
            return (int) i;
    return -1;
}
