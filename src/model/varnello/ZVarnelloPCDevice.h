/*
 * Adapts the shared screen panel template to the PC panel. The kind structure tells the template
 * which page, physical device and proxy types to use and which push settings apply, and the device
 * class adds its own tag, node name and object IDs.
 */
#pragma once
// The Varnello PC panel device (a panel hosted on a computer): the screen panel device of PC
// pages.
#include "model/varnello/ZVarnelloScreenPanelDevice.h"

// Names are enough here, since the structure below only makes aliases and returns a reference.
// Code that uses these types needs their full headers.
class ZControlPanelPCContainer;
class ZVarnelloPCDevice;
class ZVarnelloPCDeviceProxy;
class ZVarnelloPCPhysicalDevice;
struct ZVarnelloPanelPushKind;

struct ZVarnelloPCPanelKind
{
    using Device = ZVarnelloPCDevice;
    using Page = ZControlPanelPCContainer;
    using Physical = ZVarnelloPCPhysicalDevice;
    using Proxy = ZVarnelloPCDeviceProxy;
    static const ZVarnelloPanelPushKind& Zpush();
    static constexpr const char* C_className = "ZVarnelloPCDevice";
    static constexpr const char* C_pageWord = "PC";
};

// The device class is still incomplete while its base is instantiated, so the template can reach
// Device's members only inside function bodies.
class ZVarnelloPCDevice : public ZVarnelloScreenPanelDevice<ZVarnelloPCPanelKind>
{
public:
    explicit ZVarnelloPCDevice(ZPhysicalDevice* physicalDevice = nullptr) : ZVarnelloScreenPanelDevice(physicalDevice)
    {
    }

    static const juce::String C_allowedXMLNode[1]; // PC_PANEL
    static const juce::String C_elementTag;        // VARPANEL_PC_DEVICE
    static constexpr ZorvanObjectID C_pageObjectID = 130007;
    static constexpr ZorvanObjectID C_pageEditorObjectID = 220004;
};
