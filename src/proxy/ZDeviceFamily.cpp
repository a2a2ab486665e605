#include "proxy/ZDeviceFamily.h"

namespace
{
const ZDeviceFamily& (*const c_families[])() = {
    &ZDeviceFamilies::Zvarnello, &ZDeviceFamilies::Ztolmar,     &ZDeviceFamilies::Zva232,
    &ZDeviceFamilies::Zgeneric,  &ZDeviceFamilies::Zraruzoviru, &ZDeviceFamilies::Zdante,
};
} // namespace

std::vector<const ZDeviceFamily*> ZDeviceFamily::Zall()
{
    std::vector<const ZDeviceFamily*> families;
    for (auto family : c_families)
        families.push_back(&family());
    return families;
}
