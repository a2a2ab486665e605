// Device identity readers of every family: any bytes as a device cache file
// ("Devices.xml"). Each identity element is read into its family's record, written,
// read back and written again; the two texts must be the same, and a record read through a
// cursor must write the same text as one read by plain look-ups.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/ZDeviceID.h"
#include "core/ZFileFormUpgrade.h"
#include "core/ZInputText.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"

namespace
{
std::unique_ptr<ZDeviceID> recordFor(const juce::String& tag)
{
    if (tag.equalsIgnoreCase("DEVICE_VARNELLO"))
        return std::make_unique<ZVarnelloDeviceID>();
    if (tag.equalsIgnoreCase("DEVICE_TOLMAR"))
        return std::make_unique<ZTolmarDeviceID>();
    if (tag.equalsIgnoreCase("DEVICE_DANTE"))
        return std::make_unique<ZDanteDeviceID>();
    if (tag.equalsIgnoreCase("DEVICE_RARUZOVIRU"))
        return std::make_unique<ZRaruzoviruDeviceID>();
    if (tag.equalsIgnoreCase("DEVICE_VA232"))
        return std::make_unique<ZVA232DeviceID>();
    return std::make_unique<ZDeviceID>();
}

juce::String written(ZDeviceID& record)
{
    juce::MemoryOutputStream stream;
    if (!record.ZupdateDeviceIDXML(&stream))
        std::abort();
    return stream.toUTF8();
}

void checkElement(const juce::XmlElement& element)
{
    auto first = recordFor(element.getTagName());
    first->ZloadDeviceIDXML(element);
    const juce::String text = written(*first);

    auto parsed = ZInputText::ZparseXMLText(text);
    if (parsed == nullptr)
        std::abort();
    auto second = recordFor(element.getTagName());
    second->ZloadDeviceIDXML(*parsed);
    if (written(*second) != text)
        std::abort();

    auto throughCursor = recordFor(element.getTagName());
    ZAttributeCursor cursor(element);
    throughCursor->ZloadDeviceIDXMLAttribute(cursor);
    if (written(*throughCursor) != text)
        std::abort();

    // Comparing and copying must hold up on whatever was read.
    auto copy = recordFor(element.getTagName());
    copy->ZcopyFromIDObject(second.get(), false);
    copy->ZcopyFromIDObject(first.get(), true);
    (void) copy->ZisTheSameID(first.get());
    (void) first->ZisTheSameID(second.get());
}
} // namespace

extern "C" int zfuzz_device_identity_fuzzer(const uint8_t* data, size_t size)
{
    auto root = ZInputText::ZparseXMLBytes(data, size);
    if (root == nullptr)
        return 0;
    ZFileFormUpgrade::ZupgradeTree(*root); // as every file is read

    // The start-up reader reuses one record per family for every element, read through a cursor.
    ZVarnelloDeviceID varnello;
    ZTolmarDeviceID tolmar;
    ZDanteDeviceID dante;
    int elements = 0;
    auto visit = [&](const juce::XmlElement& element)
    {
        if (++elements > 64)
            return;
        checkElement(element);
        const auto tag = element.getTagName();
        ZAttributeCursor cursor(element);
        if (tag.equalsIgnoreCase("DEVICE_VARNELLO"))
            varnello.ZloadDeviceIDXMLAttribute(cursor);
        else if (tag.equalsIgnoreCase("DEVICE_TOLMAR"))
            tolmar.ZloadDeviceIDXMLAttribute(cursor);
        else if (tag.equalsIgnoreCase("DEVICE_DANTE"))
        {
            dante.ZloadDeviceIDXMLAttribute(cursor);
            for (int i = 0; i < dante.danteNumOfInterface; ++i)
                if (dante.ZgetDanteDeviceMac(i) == nullptr || dante.ZgetDanteDeviceIP(i) == nullptr)
                    std::abort();
        }
    };

    visit(*root);
    for (auto* child : root->getChildIterator())
    {
        visit(*child);
        for (auto* grandChild : child->getChildIterator())
            visit(*grandChild);
    }
    return 0;
}
