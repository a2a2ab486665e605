// A network view of device tiles, 20 to a row, each showing a physical device of its own proxy,
// painted once and then watched for the areas it repaints.
#pragma once

#include "ZBenchGoal.h"
#include "ZRepaintRecorder.h"

#include "gui/views/ZNVDeviceGUIComponent.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"

#include <memory>
#include <vector>

class ZBenchTileProxy : public ZDeviceProxy
{
public:
    ZBenchTileProxy() : ZDeviceProxy(std::make_unique<ZDeviceID>()) {}
};

struct ZBenchTileView
{
    explicit ZBenchTileView(int count)
    {
        view.setSize(20 * 330, ((count + 19) / 20) * 170);
        for (int i = 0; i < count; ++i)
        {
            proxies.push_back(std::make_unique<ZBenchTileProxy>());
            devices.push_back(std::make_unique<ZPhysicalDevice>(proxies.back().get()));
            auto tile = std::unique_ptr<ZNVDeviceGUIComponent>(dynamic_cast<ZNVDeviceGUIComponent*>(
                ZBaseObject::ZcreateObject(410000, nullptr, static_cast<ZComponent*>(devices.back().get()))));
            tile->setBounds(330 * (i % 20), 170 * (i / 20), 320, 160);
            view.addAndMakeVisible(tile.get());
            tiles.push_back(std::move(tile));
        }
        frame = juce::Image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        {
            juce::Graphics g(frame);
            view.paintEntireComponent(g, true);
        }
        recorder = &ztest::ZRepaintRecorder::ZattachTo(view);
    }

    // Every tile's status word changes once (and with `online` its online state, to bit 2 of the
    // word), painted as the window would; thread CPU seconds.
    double change(juce::uint32 word, bool online = false)
    {
        const double start = ZthreadSeconds();
        for (size_t i = 0; i < tiles.size(); ++i)
        {
            proxies[i]->ZgetDeviceIdentity()->deviceIDStatusFlag = word;
            tiles[i]->ZdeviceStatusFlagChangedHandler(devices[i].get());
            if (online)
                tiles[i]->ZdeviceOnlineStatusChangedHandler(devices[i].get(), (word & 4) != 0);
        }
        recorder->ZpaintFrame(frame);
        return ZthreadSeconds() - start;
    }

    juce::Component view;
    std::vector<std::unique_ptr<ZBenchTileProxy>> proxies;
    std::vector<std::unique_ptr<ZPhysicalDevice>> devices;
    std::vector<std::unique_ptr<ZNVDeviceGUIComponent>> tiles;
    juce::Image frame;
    ztest::ZRepaintRecorder* recorder = nullptr;
};
