#pragma once
// The push steps a Tolmar control design shares (the control device's and the wall
// controller's): the design image built for the mapped device, the generic protocols its
// controls use added to it, the image handed over with the driver list, then the card block's
// own push (the Dante settings).
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "model/devices/ZCardBlockDevice.h"
#include "model/devices/ZControlDesignSteps.h"

#include <functional>

struct ZTolmarDesignPush
{
    // What a device's design push does its own way.
    struct Kind
    {
        ZControlDesignSteps::Design design;
        std::function<bool(ZBaseObject*)> isPage; // the children that are the design's pages
        bool keepProtocolFile;                    // the protocol library file stays after the push
    };
    // Hands the image (its hash not yet made) and the driver list text to the device's proxy;
    // false (the message saying why) when it cannot.
    using HandOver = std::function<bool(ZVarnelloPanelConfig& image, const juce::String& drivers)>;

    // An unmapped device: the not-mapped line, false. Otherwise the image of the design (false
    // when it cannot be built), the children's modified marks cleared, the protocol library, the
    // hand-over and, when it succeeds, the card block's push.
    static bool Zpush(ZCardBlockDevice& device, const Kind& kind, const juce::Array<int>& drivers,
                      const HandOver& handOver, juce::Array<ZPhysicalDevice*>& loaded, bool skipDanteConfiguration,
                      juce::String& message);
};
