/*
 * Binds the shared screen panel template to touch pages: the kind names the classes the template
 * casts to, and the device class supplies the element names and object IDs it reads through
 * Kind::Device.
 */
#pragma once
// The Varnello touch panel device: the screen panel device of touch pages.
#include "model/varnello/ZVarnelloScreenPanelDevice.h"

// Forward declarations are enough for the aliases below; the full classes are needed where the
// template's members are instantiated, because they use dynamic_cast on them.
class ZControlPanelTouchContainer;
class ZVarnelloTouchDevice;
class ZVarnelloTouchDeviceProxy;
class ZVarnelloTouchPhysicalDevice;
struct ZVarnelloPanelPushKind;

struct ZVarnelloTouchPanelKind
{
    using Device = ZVarnelloTouchDevice;
    using Page = ZControlPanelTouchContainer;
    using Physical = ZVarnelloTouchPhysicalDevice;
    using Proxy = ZVarnelloTouchDeviceProxy;
    static const ZVarnelloPanelPushKind& Zpush();
    static constexpr const char* C_className = "ZVarnelloTouchDevice";
    static constexpr const char* C_pageWord = "touch";
};

class ZVarnelloTouchDevice : public ZVarnelloScreenPanelDevice<ZVarnelloTouchPanelKind>
{
public:
    explicit ZVarnelloTouchDevice(ZPhysicalDevice* physicalDevice = nullptr)
        : ZVarnelloScreenPanelDevice(physicalDevice)
    {
    }

    static const juce::String C_allowedXMLNode[1]; // TOUCH_PANEL
    static const juce::String C_elementTag;        // VARPANEL_TOUCH_DEVICE
    static constexpr ZorvanObjectID C_pageObjectID = 130013;
    static constexpr ZorvanObjectID C_pageEditorObjectID = 220011;
};
