#pragma once
// A DSP processor of the Varnello line in a project: the block in the system view that owns
// the device's DSP schematic and compiles it into four images that its push hands to the
// processor's Varnello DSP proxy.
#include "model/devices/ZDSPBaseDevice.h"
#include "model/devices/ZVarnelloDevice.h"
#include "core/ZUniqueName.h"
#include "ids/ZDSPVarnelloNetlist.h"
#include "ids/ZDSPVarnelloPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"

class ZPhysicalDevice;
class ZProjectContainer;
class ZSchematicContainer;
class ZTolmarDeviceDefinition;
class ZVarnelloDSPDeviceProxy;

class ZVarnelloDSPDevice : public ZVarnelloDevice, public ZDSPBaseDevice
{
public:
    explicit ZVarnelloDSPDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZVarnelloDSPDevice() override;

    // ---- Object (project file)
    // The card-connectivity load, the mapping, then the schematic limits, the third-party
    // control count and names.
    bool ZloadXML(juce::XmlElement* element) override;
    // Only schematics written as SCHEMATIC.
    bool ZaddChild(ZBaseObject* child) override;
    // Every child from a file reaches ZaddChild, whose refusal fails the load.
    bool zacceptsLoadedChild(ZBaseObject&) override { return true; }
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    bool ZpropagateParentCheck3rdPartyControlConfigNameRequest(unsigned short deviceID, juce::String& name) override;
    int ZpropagateParentCheck3rdPartyControlConfigCountRequest(unsigned short deviceID) override;
    bool ZpropagateParentSet3rdPartyControlConfigRequest(int entry, unsigned short deviceID, unsigned short item,
                                                         juce::String& name) override;
    bool ZpropagateParentRemove3rdPartyControlConfigRequest(int entry, unsigned short deviceID,
                                                            unsigned short item) override;
    // Labels flow from the device's points to the schematic's IO modules.
    bool ZtriggerConnectivityComponentLabelChange(bool flag, ZComponent* component, ZComponent* point, bool byType,
                                                  juce::String& label) override;
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool flag, ZComponent* component, ZComponent* point,
                                                                juce::String& label) override;

    // ---- Device operations
    juce::String ZgetDeviceVendor() override;
    bool ZisDSPDevice() override;
    bool ZcreateDefaultChild() override;
    bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message) override;
    bool ZretreveDataFromPhysicalDevice(ZorvanResultStatus& status, juce::String& message) override;
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    // Copies the definition's hardware limits, DSP type, cores, resources and (DSP type 0)
    // available IO into every schematic child.
    void zupdateSchematicPhysicalIO();

    // ---- Compile and push
    // Skipped (status 1, true) unless mapped to a Varnello DSP processor; fresh images,
    // presets 0-69, the shared compile, and online the verdict from the digests.
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    // The shared push, the images released, then the Dante settings unless skipped.
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool force, bool skipDante,
                                      juce::String& message) override;
    // Validates and compiles the first schematic child into the images and captures its file
    // into the schematic image; false (not-mapped message) unless the processor is a
    // Varnello DSP processor.
    static bool ZgenericCompileDSPDevice(ZBaseDevice* device, const juce::Array<ZBaseObject*>& deviceChildren,
                                         const juce::String& deviceName, ZPhysicalDevice* physical,
                                         ZDSPZorvanNetlist* netlist, ZDSPZorvanPreset* preset,
                                         ZDSPZorvanSchematic* schematicImage,
                                         ZDSPZorvan3rdPartyControlConfig* thirdParty, ZorvanResultStatus& status,
                                         juce::String& message);
    // Hands the four images and the name to the processor's Varnello DSP proxy (13, or 14
    // with force); the processor joins pushed.
    static bool ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName,
                                                    const juce::Array<ZBaseObject*>& deviceChildren,
                                                    juce::int64 childCount, ZPhysicalDevice* physical,
                                                    ZDSPZorvanNetlist* netlist, ZDSPZorvanPreset* preset,
                                                    ZDSPZorvanSchematic* schematicImage,
                                                    ZDSPZorvan3rdPartyControlConfig* thirdParty,
                                                    juce::Array<ZPhysicalDevice*>& pushed, bool force,
                                                    juce::String& message);
    // Releases the four compiled images (the proxy keeps its own references).
    void zreleaseCompiledImages();

    // ---- DSP device interface
    bool ZexportSchematic(const juce::File& file) override;
    bool ZimportSchematic(const juce::File& file, juce::String& errorText) override;
    juce::String ZgetDSPModuleName(juce::uint16 module) override;
    juce::String ZgetDSPModuleParamName(juce::uint16 module, juce::uint8 parameter) override;
    void ZgetDSPModuleParameterRange(juce::uint16 module, juce::uint8 parameter, double& minimum, double& maximum,
                                     int& step, int& decimals, juce::String& unit) override;
    bool ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& name) override;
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

    // The project holding the device, or none.
    ZProjectContainer* zgetProject() const;
    const ZTolmarDeviceDefinition* zgetDefinition() const { return ZgetTolmarDefinition(); }
    // The mapped processor's Varnello DSP proxy, or none.
    ZVarnelloDSPDeviceProxy* zgetProxy() const;

    ZDSPZorvanNetlist::Ptr compiledNetlist;
    ZDSPZorvanPreset::Ptr compiledPreset;
    ZDSPZorvanSchematic::Ptr compiledSchematic;
    ZDSPZorvan3rdPartyControlConfig::Ptr compiled3rdPartyConfig;
    ZUniqueName thirdPartyNameChecker;
    juce::uint32 thirdPartyConfigCount = 0;

    static const juce::String C_allowedXMLNode[1]; // SCHEMATIC
    static const juce::String C_elementTag;        // VARNELLO_DEVICE
    static constexpr ZorvanObjectID C_schematicObjectID = 130005;
    static constexpr ZorvanObjectID C_schematicEditorObjectID = 220001;
    // The preset slots a Varnello processor holds.
    static constexpr int C_numPresetSlots = 70;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVarnelloDSPDevice)
};
