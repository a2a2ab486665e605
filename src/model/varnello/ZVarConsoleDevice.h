#pragma once
// A device of the earlier Varnello-family definitions: one class for every kind the
// definition's COMPILE_TYPE names (DSP processor, touch, mini and PC panels, site manager,
// Tolmar control panel, console). It owns the kind's default child and answers the DSP
// device interface through its schematic children when it is of the DSP kind.
#include "core/ZUniqueName.h"
#include "definitions/ZDefinitionTypes.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/varnello/ZVarnelloMiniPanelConfig.h"
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/varnello/ZVarnelloBaseDevice.h"

class ZProjectContainer;

class ZVarConsoleDevice : public ZVarnelloBaseDevice, public ZDSPBaseDevice
{
public:
    explicit ZVarConsoleDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZVarConsoleDevice() override;

    // ---- Object (project file)
    void ZobjectInitialize() override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The same element under another name (panel files); only the first flag is used.
    bool ZupdateXMLWithNodeName(juce::OutputStream* stream, const juce::String& elementName, bool flag1, bool flag2,
                                bool flag3);
    // The component load, the mapping, then the schematic limits, the third-party control
    // count and names.
    bool ZloadXML(juce::XmlElement* element) override;

    bool ZpropagateParentCheck3rdPartyControlConfigNameRequest(unsigned short deviceID, juce::String& name) override;
    int ZpropagateParentCheck3rdPartyControlConfigCountRequest(unsigned short deviceID) override;
    bool ZpropagateParentSet3rdPartyControlConfigRequest(int entry, unsigned short deviceID, unsigned short item,
                                                         juce::String& name) override;
    bool ZpropagateParentRemove3rdPartyControlConfigRequest(int entry, unsigned short deviceID,
                                                            unsigned short item) override;
    // Labels flow between the device's points and the schematic's IO modules (DSP kind).
    bool ZtriggerConnectivityComponentLabelChange(bool flag, ZComponent* component, ZComponent* point, bool byType,
                                                  juce::String& label) override;
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool flag, ZComponent* component, ZComponent* point,
                                                                juce::String& label) override;

    // ---- Device operations
    // The kind's default child: schematic, mini panel, PC, touch or Tolmar control page, or
    // the site manager's web server, third-party list and scheduler. False when none.
    bool ZcreateDefaultChild() override;
    bool ZisDSPDevice() override;
    juce::String ZgetDeviceVendor() override;
    juce::String ZgetDeviceImageName() override;
    ZorvanObjectID ZgetNetworkViewGUIObjectID() override;
    // The definition's panel name, channel counts, DSP type, available IO and resources into
    // every schematic child (DSP kind).
    void zupdateSchematicPhysicalIO();

    // The kind the definition's COMPILE_TYPE gives; none without a definition.
    ZorvanCompileType ZgetCompileType() const;

    // ---- Compile and push, by kind
    // Unmapped: skipped (status 1, true). DSP: the shared compile into four images and the
    // verdict from the netlist and schematic digests; panels: the pages compiled; mini and
    // site manager through their kinds' compiles. COM0001 without a definition or project.
    bool ZisSiteManager() override { return ZgetCompileType() == Z_COMPILE_VARNELLO_SITE_MANAGER; }
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    // The pages of the touch, PC and Tolmar control kinds compiled; results discarded.
    void ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                  ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes) override;
    bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message) override;
    bool ZretreveDataFromPhysicalDevice(ZorvanResultStatus& status, juce::String& message) override;
    // The kind's push (DSP: the shared hand-over; panels: the device written to its temporary
    // file and read back as the configuration), images released, then the Dante step.
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool force, bool skipDante,
                                      juce::String& message) override;
    void zreleaseCompiledImages();

    // ---- DSP device interface (the neutral answers unless of the DSP kind)
    bool ZexportSchematic(const juce::File& file) override;
    bool ZimportSchematic(const juce::File& file, juce::String& errorText) override;
    juce::String ZgetDSPModuleName(juce::uint16 module) override;
    juce::String ZgetDSPModuleParamName(juce::uint16 module, juce::uint8 parameter) override;
    void ZgetDSPModuleParameterRange(juce::uint16 module, juce::uint8 parameter, double& minimum, double& maximum,
                                     int& step, int& decimals, juce::String& unit) override;
    bool ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& name) override;
    bool ZholdsPresetValues() const override { return true; }
    bool ZhasPresetDefined(juce::uint16 presetID) override;
    bool Zhas3rdPartyConfigDefined() override;
    bool ZsetCurrentValueToPreset(juce::uint16 presetID) override;
    bool ZcopyPresetValues(juce::uint16 from, juce::uint16 to) override;
    bool ZremovePresetValues(juce::uint16 presetID) override;
    bool Zcheck3rdPartyControlConfigName(juce::String& name) override;
    void Zcheck3rdPartyControlConfigCount(int& count) override;
    void Zregenerate3rdPartyControlNameChecker() override;
    void ZfillDevice3rdPartyControlConfigList(juce::Array<ZDSP3rdPartyConfigData*>& list) override;
    void ZfillDevicePresetList(juce::Array<ZModuleValue*>& list, juce::uint16 presetID) override;
    int Zget3rdPartyControlConfigCount() override;
    bool Zset3rdPartyControlConfig(int index, juce::uint16 module, juce::String& name) override;
    bool Zremove3rdPartyControlConfig(int index, juce::uint16 module) override;

    ZProjectContainer* zgetProject() const;

    // Compiled images: they live from a compile to the next push.
    ZDSPZorvanNetlist::Ptr compiledNetlist;
    ZDSPZorvanPreset::Ptr compiledPreset;
    ZDSPZorvanSchematic::Ptr compiledSchematic;
    ZDSPZorvan3rdPartyControlConfig::Ptr compiled3rdPartyConfig;
    ZVarnelloPanelConfig::Ptr compiledPanel;
    ZVarnelloMiniPanelConfig::Ptr compiledMiniPanel;
    ZPanelImageConfig::Ptr compiledImages;
    ZVarnelloWebFileListConfig::Ptr compiledWebFiles;

    ZUniqueName thirdPartyNameChecker;
    juce::uint32 thirdPartyConfigCount = 0;

    static const juce::String C_elementTag; // VARCONSOLE_DEVICE
    static const juce::String C_allowedXMLNode[8];
    static constexpr ZorvanObjectID C_schematicObjectID = 130005;
    static constexpr ZorvanObjectID C_networkViewGUIObjectID = 410001;

    // The processors of this kind hold presets 0-69.
    static constexpr int C_numPresetSlots = 70;

private:
    bool zwriteElement(juce::OutputStream* stream, const juce::String& elementName, bool flag1, bool flag2,
                       bool flag3);
    bool zcompilePanel(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                       ZDeviceDSPTypeMap& dspTypes, ZorvanResultStatus& status, juce::String& message);
    bool zcompileProcessor(ZPhysicalDevice* physical, ZProjectContainer* project, juce::uint64 deviceID,
                           const juce::Array<ZBaseObject*>& childList, bool& online,
                           ZorvanDSPNetlistModifiedType& modified, juce::String& message, ZorvanResultStatus& status);
    bool zcompileSiteManager(ZProjectContainer* project, ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                             ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes, juce::uint64 deviceID,
                             const juce::Array<ZBaseObject*>& childList, juce::String& message,
                             ZorvanResultStatus& status);
    bool zpushPanel(juce::Array<ZPhysicalDevice*>& loaded, juce::String& message);
    bool zisDSPKind() const { return ZgetCompileType() == Z_COMPILE_VARNELLO_DSP; }

    JUCE_DECLARE_NON_COPYABLE(ZVarConsoleDevice)
};
