#pragma once
// The push of the Varnello panel devices (mini, PC, touch): one two-stage routine driven by
// a row per kind. The first stage writes the device's own element as a design file
// ("<id>temp_<name>" in the data folder), reads it back whole into one of the compiled
// images and deletes it; the second checks the physical twin, records it as pushed, hashes
// the configuration image and hands the images to the twin's proxy on a worker.
#include <juce_core/juce_core.h>

#include <functional>

#include "core/ZXMLUtility.h"
#include "proxy/ZBaseProxy.h"

class ZComponent;
class ZDeviceProxy;
class ZPhysicalDevice;

// What differs between the panel kinds' pushes.
struct ZVarnelloPanelPushKind
{
    const char* saveLogPrefix;  // the design save's log lines begin with this
    const char* designFileName; // the design file is "<id>temp_" + this
    ZorvanXMLType xmlType;      // of the design file's header
    bool writerFlags[3];        // passed to the device's element writer
    int saveFailedLiteral;      // message row when the design cannot be saved
    int refusedLiteral;         // message row when the proxy does not take the load
    ZProxyCommandType command;  // the proxy's load command
};

class ZVarnelloPanelPush
{
public:
    ZVarnelloPanelPush() = delete;

    static const ZVarnelloPanelPushKind C_mini;
    static const ZVarnelloPanelPushKind C_pc;
    static const ZVarnelloPanelPushKind C_touch;

    // The design file of a device mapped to mappedID.
    static juce::File ZgetDesignFile(const ZVarnelloPanelPushKind& kind, juce::int64 mappedID);

    // First stage. Writes the device's element (header, element, footer) into the design
    // file through a temporary file, marks the device and its pages unmodified, reads the
    // file back into the buffer that bufferFor(size) gives, calls hash and deletes the file.
    // False with the save message (or message 68 when it cannot be read back) and the name;
    // the design file is gone either way.
    static bool ZcaptureDesign(const ZVarnelloPanelPushKind& kind, ZComponent& device, juce::int64 mappedID,
                               const juce::String& deviceName,
                               const std::function<unsigned char*(juce::uint32 size)>& bufferFor,
                               const std::function<void()>& hash, juce::String& message);

    // Second stage. twin is the physical device when it is of the kind's class (else null:
    // the not-mapped message); imagesPresent false gives message 68. Otherwise the twin
    // joins pushed, hash is called and the values go to proxy (null when the twin has no
    // proxy of the kind's class) as the kind's command; a refusal appends the kind's
    // refusal message and the name.
    static bool ZhandOver(const ZVarnelloPanelPushKind& kind, const juce::String& deviceName, ZPhysicalDevice* twin,
                          ZDeviceProxy* proxy, bool imagesPresent, const std::function<void()>& hash,
                          ZProxyValues values, juce::Array<ZPhysicalDevice*>& pushed, juce::String& message);
};
