// The start-up reading of the device cache file ("Devices.xml"): any bytes, parsed as the
// reader parses them, read in one pass per family; every identity handed over is copied the way
// a proxy manager keeps it, and a Dante one is restored through a Dante proxy manager.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/ZInputText.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDeviceListFile.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"

extern "C" int zfuzz_device_list_reader_fuzzer(const uint8_t* data, size_t size)
{
    const auto root = ZInputText::ZparseXMLBytes(data, size);
    if (root == nullptr)
        return 0;
    ZVarnelloDeviceID varnello;
    ZTolmarDeviceID tolmar;
    ZDanteDeviceID dante;
    ZVA232DeviceID va232;
    ZDanteDeviceProxyManager danteManager;
    ZDeviceListFile::ZreadDeviceList(
        *root,
        [&](const ZDeviceFamily& family, ZDeviceID& identity)
        {
            if (&family == &ZDeviceFamilies::Zvarnello())
                varnello.ZcopyFromIDObject(&identity, true);
            else if (&family == &ZDeviceFamilies::Ztolmar())
                tolmar.ZcopyFromIDObject(&identity, true);
            else if (&family == &ZDeviceFamilies::Zva232())
                va232.ZcopyFromIDObject(&identity, true);
            else if (&family == &ZDeviceFamilies::Zdante())
            {
                dante.ZcopyFromIDObject(&identity, true);
                danteManager.ZrestoreCachedDevice(dante);
                // A proxy under the cached ID carries that ID.
                const auto id = (juce::int64) dante.deviceID;
                if (auto* proxy = danteManager.ZgetProxyByID(id);
                    proxy != nullptr && (juce::int64) proxy->ZgetDeviceID() != id)
                    std::abort();
            }
        });
    return 0;
}
