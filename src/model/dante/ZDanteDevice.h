#pragma once
// A third-party Dante device placed in a project: a card block device whose points are its
// Dante channels, with control panels from its definition's panel configuration or its Lua
// driver, the device attributes its control protocol needs, and a push that mutes its
// transmitters, loads names and subscriptions, registers the control protocol for its IP
// address and unmutes.
#include "model/devices/ZCardBlockDevice.h"

class ZTolmarControlPanelContainer;
class ZLuaDeviceDriverDefinition;
class ZGenericProtocolDefinition;
class ZDeviceGenericParameterID;

class ZDanteDevice : public ZCardBlockDevice
{
public:
    explicit ZDanteDevice(ZPhysicalDevice* device = nullptr);
    ~ZDanteDevice() override;

    // The Tolmar device set-up, plus the two extra card property rows.
    void ZobjectInitialize() override;
    // The card-connectivity reader and re-mapping, then the DEV_ATTR elements.
    bool ZloadXML(juce::XmlElement* element) override;
    // The DANTE_DEVICE element: attributes, panels, points, a configurable card, DEV_ATTR.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    ZorvanObjectID ZgetNetworkViewGUIObjectID() override;
    juce::String ZgetDeviceVendor() override;
    // Always online without configuration mapping; else mapped with an online proxy.
    bool ZisOnline() override;

    // The base push, then the control protocol registered for the control IP; false (with the
    // service's text in message) when the service refuses.
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool loadEvenIfUnchanged,
                                      bool skipDanteConfiguration, juce::String& message) override;

    // Rebuilds the channel points: input type 6 = interfaces (negative: the mapped device's
    // count, 0 unmapped), input type 1 = receive channels, output type 1 = transmit channels.
    virtual void ZsetNumOfDanteInputOutput(int interfaces, int inputs, int outputs);
    void ZdeviceDanteNumberIOChangedHandler(int inputs, int outputs) override;

    // Created from the definition on first use and kept; null without device parameters.
    ZDeviceGenericParameterID* ZgetGenericControlDeviceParameter() override;
    const ZGenericParameterDescriptionList* ZgetGenericControlDeviceParamDescription() override;

    // True when a panel was added (see ZcreateDefaultPanels).
    bool ZcreateDefaultChild() override;
    // Panels from the Lua driver's cache file (Lua drivers) or from the CHILD panel
    // configuration (a built-in resource first, then the control-screen file); the last panel
    // added, or null.
    ZTolmarControlPanelContainer* ZcreateDefaultPanels();
    // One display per panel in display order 0, 1, ... up to the first missing order.
    bool ZcreateObjectControlPanel(ZBaseObject* owner, juce::Array<ZBaseObject*>& displays,
                                   juce::StringArray& names) override;

    // The Lua driver definition (driver kind 1) or generic protocol definition (kind 0) the
    // definition names; null otherwise.
    ZLuaDeviceDriverDefinition* ZgetLuaDriverDefinition() const;
    ZGenericProtocolDefinition* ZgetGenericProtocolDefinition() const;

    // Registers the class with the object factory for its IDs but the last hundred of the
    // 950000-1999999 range, which are kept for test and tool classes.
    static bool ZregisterClasses();

    static const juce::String C_elementTag; // DANTE_DEVICE
    static constexpr ZorvanObjectID C_networkViewGUIObjectID = 410007;
    static constexpr ZorvanObjectID C_controlDisplayObjectID = 215000;
    static constexpr int C_luaDriverKind = 1;
    static constexpr int C_genericProtocolKind = 0;
    static constexpr int C_firstLuaDriverID = 4000000;
    static constexpr int C_lastLuaDriverID = 5999999;

protected:
    // The point type that takes the channel counts (1 here; the routing view uses another).
    virtual int zchannelPointType() const { return 1; }
    // One panel from an element: made as the factory makes it, read, added. False when it fails.
    bool zaddPanelFromElement(juce::XmlElement& element, ZTolmarControlPanelContainer*& added);

private:
    ZTolmarControlPanelContainer* zcreateLuaDriverPanels(int driverID);
    // Made on the first ask from the driver's or the protocol's device parameters.
    std::unique_ptr<ZDeviceGenericParameterID> genericControlParameter;
    ZTolmarControlPanelContainer* zcreateConfigurationPanels(const juce::String& childName);

    JUCE_DECLARE_NON_COPYABLE(ZDanteDevice)
};
