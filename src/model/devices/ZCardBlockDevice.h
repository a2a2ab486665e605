#pragma once
// The base of every device shown as a block with typed connection points and option-card
// slots: the card-connectivity component joined to the device base. It answers the device
// queries from its definition and adds the mapping attributes, the manufacturer and model
// properties, the bill-of-material options, the DXF drawing, the uniqueness of Dante
// transmit labels, the control-IP check, the Dante name refresh and configuration, and
// the compile step that tells the project compile how the device is loaded.
#include "definitions/ZCardBlockDeviceDefinition.h"
#include "model/devices/ZDefinedBlockDevice.h"
#include "objects/ZCardConnectivityComponent.h"

class ZCardBlockDevice
    : public ZFieldLevel<ZCardBlockDevice, ZDefinedBlockDevice<ZCardConnectivityComponent, ZCardBlockDeviceDefinition>>
{
public:
    // The paste-mask bit of the project canvas.
    static constexpr unsigned int C_projectCanvasPasteBit = 1u;

    explicit ZCardBlockDevice(ZPhysicalDevice* device = nullptr);
    ~ZCardBlockDevice() override;

    ZBaseContainer* ZgetContainerSide() override { return this; }

    // MAPPED_DEVICE_ID and MAPPED_CONTROL_IP after the card-connectivity attributes; a clone keeps
    // its own mapping and control IP.
    static const ZFieldList<ZCardBlockDevice> C_fields;

    // Object model: sets the map-on-load flag, the device point kinds and the device flag.
    void ZobjectInitialize() override;
    // The card-connectivity load, then the mapping to MAPPED_DEVICE_ID (when above 0 and
    // the map-on-load flag is set); a mapping that fails does not fail the load.
    bool ZloadXML(juce::XmlElement* element) override;
    // The fields, then the control device ID from the control IP.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    void ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list, bool newItem,
                      int& itemNumber, int& subItemNumber) override;
    bool ZtriggerConnectivityComponentLabelChange(bool propagate, ZComponent* source, ZComponent* origin, bool flag,
                                                  juce::String& label) override;
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool propagate, ZComponent* source, ZComponent* origin,
                                                                juce::String& label) override;

    bool ZisMakerBlockDevice() const override { return true; }

    // Device queries the family answers its own way (the rest: ZDefinedBlockDevice).
    bool ZisDeviceFixedModules() override;
    ZorvanObjectID ZgetNetworkViewGUIObjectID() override;
    bool ZisSupportConfigMapping() override;
    void ZupdateDanteIONamesFromPhysicalDevice(int& inputs, int& outputs) override;
    juce::String ZgetDeviceImageName() override;
    int ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior direction) override;
    int ZgetDeviceMaxAudioIO() override;
    int ZgetDeviceMaxNetworkAudioIO() override;
    int ZgetDeviceMaxLogicIO() override;
    int ZgetDeviceMaxControlIO() override;
    int ZgetDeviceMaxTriggerIO() override;
    int ZgetDeviceMaxReservedIO() override;
    int ZgetDeviceHWModuleID() override;
    int ZgetDeviceCPUModuleID() override;
    int ZgetDeviceSysModuleID() override;

    // Whether and how the device is to be loaded (mapping, control over IP).
    juce::String ZgetLoadListName() override { return name; }
    // The definition's phantom budget (0 without a definition).
    bool ZgetPhantomPowerLimit(int& maxPhantom) override
    {
        const auto* definition = ZgetDeviceDefinition();
        maxPhantom = definition != nullptr ? definition->maxPhantom : 0;
        return true;
    }
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    // Loads the Dante labels, receive names and subscriptions into the physical device.
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool loadEvenIfUnchanged,
                                      bool skipDanteConfiguration, juce::String& message) override;

    // Its points rebuilt from the definition; the default content when it carries none (a pasted
    // device keeps what it carries).
    void ZplacedOnProjectCanvas() override;
    // The definition's series model names.
    juce::StringArray ZgetSeriesModelNames() override;

    // The definition when it is a card block device definition, or none.
    const ZCardBlockDeviceDefinition* ZgetDeviceDefinition() const { return zfamilyDefinition(); }

    static const juce::StringArray C_emptyStringArray;

private:
    JUCE_DECLARE_NON_COPYABLE(ZCardBlockDevice)
};
