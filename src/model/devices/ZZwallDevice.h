#pragma once
// A Zwall wall controller in a project: one designed wall page, a logo, two four-digit
// passwords and the Lua drivers its controls use. The ZWP Vessa wall panel is the same device
// under its own class.
#include "model/devices/ZCardBlockDevice.h"

class ZWallPanelContainer;

class ZZwallDevice : public ZFieldLevel<ZZwallDevice, ZCardBlockDevice>
{
public:
    explicit ZZwallDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZZwallDevice() override;

    // PASSWORD, CTRL_PASSWORD, LOGO, INSTALLED_DRIVERS (LOGO_DATA by hand), and the logo's bytes
    // a clone copies.
    static const ZFieldList<ZZwallDevice> C_fields;

    // Clears the texts and the logo; the container is 200 by 800.
    void ZobjectInitialize() override;
    // The fields, then LOGO_DATA (a refused byte count leaves the logo as it was).
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;

    // The page from the definition's CHILD resource.
    bool ZcreateDefaultChild() override;
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;

    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message) override;
    // The design, the generic protocols its controls use and its driver list to the wall
    // controller's proxy (command 19).
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool loadEvenIfUnchanged,
                                      bool skipDanteConfiguration, juce::String& message) override;

    // "" or exactly four of "0123456789".
    static bool ZisValidPassword(const juce::String& text);
    // The logo's file name and its bitmap (an empty name and bitmap clear it); recorded for
    // undo, marks the project modified.
    void ZsetLogo(const juce::String& name, juce::MemoryBlock logo);

    juce::String password;
    juce::String controlPassword;
    juce::String logoName;
    juce::MemoryBlock logoData;
    juce::Array<int> installedDrivers; // Lua driver IDs; the compile leaves no repeats

    static const juce::String C_allowedXMLNode[1]; // ZWALL_PANEL
    static const juce::String C_elementTag;        // ZWALL_DEVICE
    static const char* const C_designFileName;     // ZWallDevice.xml
    static constexpr ZorvanObjectID C_objectID = 701021;
    static constexpr ZorvanObjectID C_pageEditorObjectID = 220018;
    static constexpr ZorvanPropertyID C_passwordProperty = (ZorvanPropertyID) 69;
    static constexpr ZorvanPropertyID C_controlPasswordProperty = (ZorvanPropertyID) 70;
    static constexpr int C_loadDesignCommand = 19;

protected:
    // The wall pages among the children.
    static bool zisWallPage(ZBaseObject* child);

private:
    JUCE_DECLARE_NON_COPYABLE(ZZwallDevice)
};

// The ZWP Vessa wall panel: a Zwall device of its own class, saved as ZWALL_DEVICE.
class ZZWPVessaDevice : public ZZwallDevice
{
public:
    explicit ZZWPVessaDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZZWPVessaDevice() override;

    static const juce::String C_allowedXMLNode[1]; // ZWALL_PANEL
    static constexpr ZorvanObjectID C_objectID = 701026;

private:
    JUCE_DECLARE_NON_COPYABLE(ZZWPVessaDevice)
};
