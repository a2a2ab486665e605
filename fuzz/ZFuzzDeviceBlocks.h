#pragma once
// One input of the device-block fuzz target, shared with the replay test of the GUI build. The
// first byte picks the road, the next four give a block size:
//   0: the rest is a wall controller's logo data (any length), painted on its block;
//   1: the rest is the attribute text of a card processor's element (card names among them),
//      read, its block instantiated, painted and hit-tested;
//   2: the rest is a picture file, decoded as the logo road decodes it and converted.
// Without the GUI only the model and decoding parts run.
#include "core/ZImageDecoder.h"
#include "core/ZInputText.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/devices/ZZwallDevice.h"
#ifdef Z_FUZZ_GUI
#include "gui/canvas/ZZwallDeviceGUIComponent.h"
#endif

#include <cstddef>
#include <cstdint>
#include <memory>

#ifdef Z_FUZZ_GUI
// Sets the block up as a canvas does, sizes it and paints it into an image.
inline void ZfuzzShowBlock(ZDeviceGUIComponent& block, int width, int height)
{
    block.ZobjectInitialize();
    block.ZinstantiateGUIChildObject();
    block.setBounds(0, 0, width, height);
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    block.paint(g);
}
#endif

inline void ZfuzzDeviceBlocksOne(const uint8_t* data, size_t size)
{
    if (size < 5 || size > (1u << 21))
        return;
    const int road = data[0] % 3;
    const int width = 10 + ((data[1] << 8 | data[2]) % 600), height = 10 + ((data[3] << 8 | data[4]) % 600);
    data += 5;
    size -= 5;
    juce::ignoreUnused(width, height);
    if (road == 0)
    {
        std::unique_ptr<ZZwallDevice> wall(
            dynamic_cast<ZZwallDevice*>(ZBaseObject::ZcreateObject(ZZwallDevice::C_objectID, nullptr, nullptr)));
        if (wall == nullptr)
            return;
        wall->logoData.replaceAll(data, size);
#ifdef Z_FUZZ_GUI
        ZZwallDeviceGUIComponent block(wall.get());
        ZfuzzShowBlock(block, width, height);
        for (int r = -1; r <= ZZwallLogo::C_side; ++r)
            juce::ignoreUnused(ZZwallLogo::ZisSet(wall->logoData, r, r));
#endif
        return;
    }
    if (road == 1)
    {
        const juce::String text = juce::String::fromUTF8(reinterpret_cast<const char*>(data), (int) size);
        auto element = ZInputText::ZparseXMLText("<TOLMAR_DSP_DEVICE " + text + "/>");
        std::unique_ptr<ZTolmarDSPDevice> device(
            dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(700700, nullptr, nullptr)));
        if (element == nullptr || device == nullptr || !device->ZloadXMLAttribute(element.get()))
            return;
        device->ZreConstructIOPointsFromDefinition();
#ifdef Z_FUZZ_GUI
        ZDeviceGUIComponent block(device.get());
        ZfuzzShowBlock(block, width, height);
        for (int y = 0; y < height; y += 7)
            juce::ignoreUnused(block.getComponentAt(width / 2, y), block.hitTest(width / 3, y));
        juce::ignoreUnused(block.ZcheckMultipleSelect(0, 0, width / 2, height / 2, false));
        block.ZunInstantiateGUIChildObject();
#endif
        return;
    }
    const juce::Image picture = ZImageDecoder::ZdecodeImage(data, size, 4096);
#ifdef Z_FUZZ_GUI
    const juce::MemoryBlock logo = ZZwallLogo::ZconvertImage(picture);
    juce::ignoreUnused(logo);
#else
    juce::ignoreUnused(picture);
#endif
}
