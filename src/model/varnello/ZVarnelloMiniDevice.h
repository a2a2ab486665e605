#pragma once
// The Varnello mini wall panel device: a block of the system view whose one page (a mini
// panel loaded from the definition's template) compiles into the mini configuration; its
// push sends that configuration with the device's design file to the mapped mini panel.
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/varnello/ZVarnelloMiniPanelConfig.h"
#include "model/varnello/ZVarnelloDevice.h"

class ZBaseObject;
class ZPhysicalDevice;

class ZVarnelloMiniDevice : public ZVarnelloDevice
{
public:
    explicit ZVarnelloMiniDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZVarnelloMiniDevice() override;

    // ---- Object (project file, pages, editors)
    // The block is 250 by 120, also after the object set-up.
    void ZobjectInitialize() override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // Only mini pages: they are what the device writes and reads back (MINI_PANEL).
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    // The mini page from the definition's CHILD template; none (logged) without one.
    bool ZcreateDefaultChild() override;
    // One editor on the first page when it is a mini page.
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    juce::String ZgetDeviceVendor() override;
    bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message) override;

    // ---- Compile
    // Skipped (status 1, true) unless mapped to a mini panel; fresh images, then every mini
    // page into the configuration. A failure releases both images.
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    // Compiles the mini-panel children into the configuration; with a twin that is not a mini
    // panel, the not-mapped message and false.
    static bool ZgenericCompileMiniDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                          ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                          const juce::Array<ZBaseObject*>& children, const juce::String& deviceName,
                                          ZPhysicalDevice* physical, ZVarnelloMiniPanelConfig* config,
                                          ZorvanResultStatus& status, juce::String& message);

    // ---- Push
    // The design file into the schematic image, then the shared stage; both images are
    // released whatever happens; then the Dante settings unless skipped.
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool force, bool skipDante,
                                      juce::String& message) override;
    // Hands the mini configuration and the design file image to the mini panel's proxy (18).
    static bool ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                    ZVarnelloMiniPanelConfig* config, ZDSPZorvanSchematic* schematic,
                                                    juce::Array<ZPhysicalDevice*>& pushed, juce::String& message);
    void zreleaseCompiledImages();

    ZVarnelloMiniPanelConfig::Ptr compiledMiniPanel;
    ZDSPZorvanSchematic::Ptr compiledSchematic;

    static const juce::String C_allowedXMLNode[1]; // MINI_PANEL
    static const juce::String C_elementTag;        // VARPANEL_MINI_DEVICE
    static constexpr ZorvanObjectID C_pageObjectID = 130008;
    static constexpr ZorvanObjectID C_pageEditorObjectID = 220005;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVarnelloMiniDevice)
};
