#pragma once
// A DSP processor of the Varnello line in a project: the block in the system view that owns
// the device's DSP schematic and compiles it into four images that its push hands to the
// processor's Varnello DSP proxy.
#include "model/devices/ZDSPSchematicForwards.h"
#include "model/varnello/ZVarnelloDevice.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"

class ZPhysicalDevice;
class ZProjectContainer;
class ZSchematicContainer;
class ZVarnelloDSPDeviceProxy;

class ZVarnelloDSPDevice : public ZDSPSchematicForwards<ZVarnelloDevice>
{
public:
    explicit ZVarnelloDSPDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZVarnelloDSPDevice() override;
    void ZobjectInitialize() override;

    // ---- Object (project file)
    // The card-connectivity load, the mapping, then the schematic limits, the third-party
    // control count and names.
    bool ZloadXML(juce::XmlElement* element) override;
    // Only schematics written as SCHEMATIC.
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    // Every child from a file reaches ZaddChild, whose refusal fails the load.
    bool zacceptsLoadedChild(ZBaseObject&) override { return true; }
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    // Labels flow from the device's points to the schematic's IO modules.
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool flag, ZComponent* component, ZComponent* point,
                                                                juce::String& label) override;

    // ---- Device operations
    juce::String ZgetDeviceVendor() override;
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
    // The rest of the interface is answered through the schematic children.
    bool ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& name) override;
    bool ZholdsPresetValues() const override { return true; }

    // The project holding the device, or none.
    ZProjectContainer* zgetProject() const;
    const ZTolmarDeviceDefinition* zgetDefinition() const { return ZTolmarDeviceDefinition::Zof(definition); }
    // The mapped processor's Varnello DSP proxy, or none.
    ZVarnelloDSPDeviceProxy* zgetProxy() const;

    ZDSPZorvanNetlist::Ptr compiledNetlist;
    ZDSPZorvanPreset::Ptr compiledPreset;
    ZDSPZorvanSchematic::Ptr compiledSchematic;
    ZDSPZorvan3rdPartyControlConfig::Ptr compiled3rdPartyConfig;

    static const juce::String C_allowedXMLNode[1]; // SCHEMATIC
    static const juce::String C_elementTag;        // VARNELLO_DEVICE
    static constexpr ZorvanObjectID C_schematicObjectID = 130005;
    // The preset slots a Varnello processor holds.
    static constexpr int C_numPresetSlots = 70;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVarnelloDSPDevice)
};
