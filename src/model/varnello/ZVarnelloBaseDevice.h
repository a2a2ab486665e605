#pragma once
// The base of the Varnello-family device model: one class for every kind the definition
// names (DSP processor, panels, site manager, console), built on the module connectivity
// component joined to the device base. It answers the device queries from its Varnello
// device definition and adds the mapping attributes, the manufacturer and model
// properties, the bill-of-material entry, the DXF drawing, the uniqueness of Dante
// output labels, the config-IP check, the Dante name refresh and configuration, and the
// editors of the device's children.
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/devices/ZDefinedBlockDevice.h"
#include "objects/ZModuleConnectivityComponent.h"

class ZVarnelloBaseDevice
    : public ZFieldLevel<ZVarnelloBaseDevice,
                         ZDefinedBlockDevice<ZModuleConnectivityComponent, ZVarnelloDeviceDefinition>>
{
public:
    explicit ZVarnelloBaseDevice(ZPhysicalDevice* device = nullptr);
    ~ZVarnelloBaseDevice() override;

    // MAPPED_DEVICE_ID and MAPPED_CONTROL_IP after the module-connectivity attributes; a
    // clone keeps its own mapping and control IP.
    static const ZFieldList<ZVarnelloBaseDevice> C_fields;

    // Object model: the module initialisation, the device point kinds and the device flag.
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // The fields, then the control device ID from the control IP; the physical device is
    // not looked up here.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // Manufacturer and model only; no options text.
    void ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                      int& itemNumber, int& subItemNumber) override;

    // Device queries the family answers its own way (the rest: ZDefinedBlockDevice).
    bool ZisSupportConfigMapping() override;
    // Receive names into the network inputs, transmit names into the network outputs.
    void ZupdateDanteIONamesFromPhysicalDevice(int& inputs, int& outputs) override;
    // Audio, network-audio and logic counts from the definition; others from the mapped
    // physical device.
    int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior direction) override;
    int ZgetDeviceMaxAudioIO() override;
    int ZgetDeviceMaxNetworkAudioIO() override;
    int ZgetDeviceMaxLogicIO() override;
    int ZgetDeviceMaxReservedIO() override;
    int ZgetDeviceHWModuleID() override;
    int ZgetDeviceCPUModuleID() override;
    int ZgetDeviceSysModuleID() override;

    // Loads the Dante labels (empty ones skipped), receive names and subscriptions into the
    // physical device; the flags are not consulted.
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool loadEvenIfUnchanged,
                                      bool skipDanteConfiguration, juce::String& message) override;

    // The editors of the first child's kind (schematic, mini panel, PC, touch or Tolmar
    // control panels).
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;

    // The definition when it is a Varnello device definition, or none.
    const ZVarnelloDeviceDefinition* ZgetVarnelloDefinition() const { return zfamilyDefinition(); }

    static constexpr ZorvanObjectID C_schematicEditorID = 220001;
    static constexpr ZorvanObjectID C_miniPanelEditorID = 220005;
    static constexpr ZorvanObjectID C_pcPanelEditorID = 220004;
    static constexpr ZorvanObjectID C_touchPanelEditorID = 220011;
    static constexpr ZorvanObjectID C_webPanelEditorID = 220013;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVarnelloBaseDevice)
};
