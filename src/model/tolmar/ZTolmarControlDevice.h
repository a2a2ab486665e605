#pragma once
// A control device of the Tolmar family (touch panel or controller) in a project: its
// control-screen pages, the settings the panel applies to its own screen (three passwords,
// the master timeout, the launchpad menu), the Lua drivers its controls use and the DSP
// devices they address with the netlist hash each held when the design was pushed.
#include "model/devices/ZCardBlockDevice.h"

#include "ids/varnello/ZVarnelloPanelConfig.h"

#include <memory>

struct ZPanelBindingMaps;

class ZTolmarControlDevice : public ZFieldLevel<ZTolmarControlDevice, ZCardBlockDevice>
{
public:
    explicit ZTolmarControlDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZTolmarControlDevice() override;

    // PASSWORD, LOAD_PASSWORD, ACCESS_PASSWORD, ACCESS_TIMEOUT, SCREEN_MENU, INSTALLED_DRIVERS;
    // the settings are on the property sheet (69, 173, 174, 175, 200).
    static const ZFieldList<ZTolmarControlDevice> C_fields;

    // No passwords, no master timeout (-1), the launchpad shown; the lists are kept.
    void ZobjectInitialize() override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The fields, then DSP_DEVICES and one DSP_HASH_n per DSP device.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    // DSP_DEVICES drops empty tokens; DSP_HASH_n pairs with the n-th ID kept.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // Only the device's kinds of page: they are what it writes and reads back.
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    // Every child from a file reaches ZaddChild, whose refusal fails the load.
    bool zacceptsLoadedChild(ZBaseObject&) override { return true; }
    // The project's Tolmar DSP devices hold their associated control devices.
    bool ZconcernsOtherDevices() const override { return true; }
    // One control-screen page named "Page 1" (a newly placed device).
    bool ZcreateDefaultChild() override;
    // One page editor per control-screen page in display order, up to the first gap.
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;

    // Brings the parameter references of the pages' controls up to date for a save: each
    // control is bound as the save's walk writes it, and what was not written is bound after.
    void ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                  ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes) override;
    void ZsaveDevicePostProcessing() override;
    bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message) override;
    // Binds the pages and collects the Lua drivers their controls use (also when unmapped).
    // Compiled before the project's other devices.
    bool ZcompilesFirst() override { return true; }
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    // The design and the generic protocols its controls use to the panel's proxy.
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool loadEvenIfUnchanged,
                                      bool skipDanteConfiguration, juce::String& message) override;

    // The pages alone (no device element) as a control design file; false when it cannot be
    // written (the target is then as it was).
    bool ZexportUniversalControlDesign(const juce::File& target);

    // Reads the first TOLMAR_CONTROL_DEVICE element under the root of an XML file (a
    // schematic file that carries the device's built-in control device).
    bool ZloadTolmarControlDeviceXML(const juce::File& file);
    // Points every control panel of this device at a DSP device (component ID) and its
    // processor (physical ID, 0 when not known yet).
    void ZupdateTolmarControlObjectTargetDeviceID(juce::uint16 componentID, juce::int64 physicalID);

    // Settings the panel applies to its screen; "" is no password.
    juce::String panelPassword;
    juce::String loadPassword;
    juce::String accessPassword;
    juce::int32 accessTimeout = -1; // -1: not set
    bool showLaunchpad = true;
    // Lua driver IDs the controls use, rewritten by every compile.
    juce::Array<int> installedDrivers;

    // Physical IDs of the DSP devices the pages' maker-DSP controls address, in order of first use,
    // and the netlist hash of the design's device mapped to each (empty when unknown). Refilled
    // just before the project is pushed; they travel to the panel in the device element.
    juce::Array<juce::uint64> dspDevices;
    juce::StringArray dspHashes;
    // Refills dspDevices and dspHashes from the pages and the project's devices.
    void ZtakeControlTargets(const juce::Array<ZBaseDevice*>& devices) override;

    // Loads a compiled panel configuration into a Tolmar control processor or a Ztouch panel
    // (command 19 to its proxy); false with a message line when it cannot.
    static bool ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                    ZVarnelloPanelConfig* panel, juce::Array<ZPhysicalDevice*>& loaded,
                                                    const juce::String& text, juce::String& message);

    // A Tolmar control processor or a Ztouch panel: the physical devices the design loads into.
    static bool ZisControlTwin(ZPhysicalDevice* physical);

    static const juce::String C_allowedXMLNode[1]; // TOLMAR_PANEL
    static const juce::String C_elementTag;        // TOLMAR_CONTROL_DEVICE
    static const char* const C_designFileName;     // TolmarControlDevice.xml
    static constexpr ZorvanObjectID C_builtInObjectID = 701012;
    static constexpr ZorvanObjectID C_pageEditorObjectID = 220011;
    static constexpr int C_loadDesignCommand = 19;

protected:
    // The pages this class takes as children.
    virtual bool zacceptsPage(ZBaseObject* child) const;
    // The control-panel pages among the children (LED panel configurations included).
    static bool zisPanelPage(ZBaseObject* child);
    // A new control-screen page named "Page 1", added; null when it cannot be.
    ZBaseObject* zaddControlScreenPage();
    // Appends the control-screen page editors in display order, up to the first gap.
    void zaddPageEditors(ZBaseObject* parent, juce::Array<ZBaseObject*>& editors);

private:
    // The save's maps while its pages are bound on the write.
    std::unique_ptr<ZPanelBindingMaps> bindingOnSave;

    JUCE_DECLARE_NON_COPYABLE(ZTolmarControlDevice)
};

// The room-control variant: an LED panel configuration beside the control-screen pages.
class ZChambroControlDevice : public ZTolmarControlDevice
{
public:
    explicit ZChambroControlDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZChambroControlDevice() override;

    // The LED panel configuration from the definition's CHILD resource (when it has one), then
    // a control-screen page whose size the LED panel takes.
    bool ZcreateDefaultChild() override;
    // The LED panel's editor, then the page editors.
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;

    static const juce::String C_allowedXMLNode[2]; // TOUCH_LED_PANEL, TOLMAR_PANEL
    static constexpr ZorvanObjectID C_objectID = 701046;
    static constexpr ZorvanObjectID C_ledEditorObjectID = 220022;

protected:
    bool zacceptsPage(ZBaseObject* child) const override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZChambroControlDevice)
};
