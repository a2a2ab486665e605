#pragma once
// A DSP processor of the Tolmar family in a project: the block in the system view that owns
// the device's DSP schematic, knows the IO cards in its slots, may carry a built-in control
// device and a CAN controller, can be the project's scheduler and controller master, and
// compiles its design into four images that its push hands to the processor's proxy.
#include <functional>
#include "model/devices/ZDSPSchematicForwards.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "model/tolmar/ZTolmarDevice.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"

class ZCANControllerContainer;
class ZControlSchematicContainer;
class ZPhysicalDevice;
class ZProjectContainer;
class ZSchematicContainer;
class ZTolmarControlDevice;

class ZTolmarDSPDevice : public ZDSPSchematicForwards<ZFieldLevel<ZTolmarDSPDevice, ZTolmarDevice>>
{
public:
    explicit ZTolmarDSPDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZTolmarDSPDevice() override;

    // The web, scheduler and controller options, each written as TRUE only when set.
    static const ZFieldList<ZTolmarDSPDevice> C_fields;

    // ---- Object (lifecycle, project file, properties, drawing)
    // All options off, the device counts as new, no built-in control device; the CAN
    // controller when the definition enables CAN.
    void ZobjectInitialize() override;
    // The fields, then the built-in control device and the CAN controller copied for the target.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    void ZcontainerClone(ZBaseContainer* target) override;
    bool ZloadXML(juce::XmlElement* element) override;
    // Only schematics written as SCHEMATIC: what the device writes and reads back.
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    // Every child from a file reaches ZaddChild, whose refusal fails the load.
    bool zacceptsLoadedChild(ZBaseObject&) override { return true; }
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // An edit of property 166 or 167 sets this device's option row and may grow its block (the
    // others' options are recorded as they are switched off).
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;

    bool ZpropagateChildModifiedState(bool state) override;
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool flag, ZComponent* component, ZComponent* point,
                                                                juce::String& label) override;
    ZorvanDSPSamplingRate ZgetComponentSamplingRate() override;
    // The sampling rate of the first schematic child (0 without one).
    ZorvanDSPSamplingRate ZgetSchematicSamplingRate();

    // ---- Device operations
    // Creates the device's schematic from the definition's CHILD resource with its Dante,
    // network and trigger card modules. False (logged) when it cannot be made.
    bool ZcreateDefaultChild() override;
    bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message) override;
    bool ZretreveDataFromPhysicalDevice(ZorvanResultStatus& status, juce::String& message) override;
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    // Copies the definition's hardware limits, DSP type, cores and resources into every
    // schematic child.
    void zupdateSchematicPhysicalIO();
    // Rebuilds the card points; the schematics take the definition's limits once at the end
    // (when a card was built) instead of after every card's points.
    bool ZrebuildPoints(ZCardRecord* record) override;

    // ---- Compile (images of the mapped processor and the verdict for loading)
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    // Compiles the schematic into the images, captures its file into the schematic image and
    // writes the associated control devices' file (its digest into controlDevicesDigest).
    static bool ZgenericCompileDSPDevice(ZBaseDevice* device, const juce::Array<ZBaseObject*>& deviceChildren,
                                         const juce::String& deviceName, ZPhysicalDevice* physical,
                                         ZDSPTolmarNetlist* netlist, ZDSPTolmarPreset* preset,
                                         ZDSPZorvanSchematic* schematicImage,
                                         ZDSPTolmar3rdPartyControlConfig* thirdParty,
                                         const juce::Array<ZBaseDevice*>& associatedDevices,
                                         juce::String& controlDevicesDigest, ZorvanResultStatus& status,
                                         juce::String& message);
    // The card count and list of the netlist from the definition or the slots.
    void zgenerateDeviceCardConfigInfo(ZDSPZorvanNetlist* netlist);
    // The processor's scheduler and controller flags and digests from its identity record;
    // false when the device is not mapped to a Tolmar DSP processor.
    virtual bool ZgetProcessorOptionRecord(bool& schedulerOn, juce::String& schedulerDigest, bool& controllerOn,
                                           juce::String& controllerDigest);

    // ---- Project rules: the scheduler and controller options, the associated control devices
    bool ZholdsProjectOption(bool controller) override { return controller ? controllerOption : scheduleOption; }
    // A new device takes the options its definition offers that no device of the project holds
    // (the scheduler not beside a site manager).
    void ZaddedToProject(ZProjectContainer& project) override;
    // A site manager runs the project's scheduler: this device's scheduler option goes off.
    void ZsiteManagerAdded() override { ZswitchOption(true, false); }
    // A Tolmar control device leaving the project leaves the associated list.
    void ZprojectChildRemoving(ZBaseObject* child) override;
    void ZprojectLoaded() override { ZreGenerateAssociatedControlDeviceObject(); }
    // A load when an option, or the file behind it, differs from the processor's record; the
    // project backup when the scheduler is on and the backup fits.
    void ZjudgeProjectOptionLoad(const juce::String& schedulerDigest, const juce::String& controlDigest,
                                 bool backupOk, bool& loadNeeded, bool& backupUpload) override;
    bool ZoffersProjectParameterRanges() override { return false; }
    bool ZholdsPresetValues() const override { return true; }

    // ---- Editors and canvases
    ZBaseContainer* ZgetCANController() override;
    bool ZfollowsCanvasPresets() const override { return true; }

    // ---- Push
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool fullLoad, bool secondFlag,
                                      juce::String& message) override;
    // Releases the four compiled images (the proxy keeps its own references).
    void zreleaseCompiledImages();

    // ---- DSP device interface
    bool ZexportSchematic(const juce::File& file) override;
    bool ZimportSchematic(const juce::File& file, juce::String& errorText) override;
    // The rest of the interface is answered through the schematic children.
    bool ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& name) override;

    // ---- Associated control devices
    // Puts 0xFFFF (the built-in control device) first in the ID list when there is one,
    // removes it when there is none.
    void zaddDefaultControlDeviceToAssociateList();
    // Rebuilds the associated control objects from their IDs.
    void ZreGenerateAssociatedControlDeviceObject();
    juce::Array<ZBaseDevice*> ZgetAssociatedControlDeviceList() const { return associatedControlDevices; }
    juce::Array<juce::uint16> ZgetAssociatedControlDeviceIDList() const { return associatedControlDeviceIDs; }
    void ZaddAssociatedControlDevice(ZBaseObject* device);
    void ZremoveAssoicatedControlDevice(ZBaseObject* device);

    // The first child that is a schematic.
    ZSchematicContainer* zgetFirstSchematic() const;
    // The project holding the device, or none.
    ZProjectContainer* zgetProject() const;
    // Points the project's control pages (outside this device) that name this device at
    // the processor (physical ID).
    void zretargetProjectPages(juce::int64 physicalID);
    // Unmaps; the pages that named the processor are pointed back at no processor.
    bool ZunMapPhysicalDevice() override;
    const ZTolmarDeviceDefinition* zgetDefinition() const { return ZTolmarDeviceDefinition::Zof(definition); }

    ZDSPTolmarNetlist::Ptr compiledNetlist;
    ZDSPTolmarPreset::Ptr compiledPreset;
    ZDSPZorvanSchematic::Ptr compiledSchematic;
    ZDSPTolmar3rdPartyControlConfig::Ptr compiled3rdPartyConfig;
    bool webOption = false;
    bool scheduleOption = false;
    bool controllerOption = false;
    bool newDevice = true;
    juce::Array<juce::uint16> associatedControlDeviceIDs;
    juce::Array<ZBaseDevice*> associatedControlDevices; // resolved from the IDs; not owned
    std::unique_ptr<ZTolmarControlDevice> builtInControlDevice;
    std::unique_ptr<ZCANControllerContainer> canController;

    static const juce::String C_allowedXMLNode[1]; // SCHEMATIC
    static const juce::String C_elementTag;        // TOLMAR_DSP_DEVICE
    static constexpr juce::uint16 C_builtInControlID = 0xFFFF;
    static constexpr ZorvanObjectID C_schematicObjectID = 130005;
    // The class of the device's schematics (a variant's own).
    ZorvanObjectID schematicObjectID = C_schematicObjectID;
    static constexpr ZorvanPropertyID C_schedulerProperty = (ZorvanPropertyID) 166;
    static constexpr ZorvanPropertyID C_controllerProperty = (ZorvanPropertyID) 167;
    static constexpr int C_enableLabel = 721;
    static constexpr int C_disableLabel = 269;
    static constexpr int C_numPresetSlots = 200;
    static constexpr int C_recallPresetCommand = 21;
    // Schematic slots of the network cards and of the preset trigger card.
    static constexpr juce::uint32 C_danteSlot = 31;
    static constexpr juce::uint32 C_triggerSlot = 32;
    static constexpr juce::uint32 C_networkLogicSlot = 33;
    static constexpr juce::uint32 C_networkControlSlot = 34;

    // Switches this device's scheduler (or controller) option and marks it modified; inside an
    // open undo group of its design the option's value of before joins that group.
    void ZswitchOption(bool scheduler, bool on);

protected:
    // Properties 166 (scheduler master) and 167 (controller master): at most one device of
    // the project holds each; switching asks first.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    // The opening every compile of this family shares: unmapped, or mapped to another kind of
    // processor (processor null), is skipped with status 1 (returns true, go false); without a
    // project, its preset list or the definition, COM0001 (returns false). Otherwise go is true
    // and mapped and the processor's name are set.
    bool zbeginCompile(ZPhysicalDevice* processor, bool& mapped, juce::String& physicalName, juce::String& message,
                       ZorvanResultStatus& status, bool& go);
    // The compile after its opening: fresh images of the mapped processor's ID (netlist and
    // preset as given), the preset slots, the built-in control device's target, the project
    // controller's parameters, the schematic compile, the netlist's options and cards. False,
    // the images released, when a step fails.
    bool zcompileImages(ZPhysicalDevice* processor, const ZDeviceIDMap& dspDevices, ZDSPTolmarNetlist::Ptr netlist,
                        ZDSPTolmarPreset::Ptr preset, juce::String& controlDevicesDigest, ZorvanResultStatus& status,
                        juce::String& message);
    // The processor's NAME from its identity record; empty without proxy or record.
    static juce::String zprocessorName(ZPhysicalDevice* physical);
    // A new schematic of the device's schematic class.
    std::unique_ptr<ZSchematicContainer> zcreateSchematic();
    // The definition's CHILD schematic added with the hardware limits; null (errorText logged)
    // when it cannot be made.
    ZSchematicContainer* zaddDefaultSchematic(const char* errorText);
    // With Dante built in: the Dante point count clamped to the default Dante board of the
    // schematic's rate and, unless the architecture is fixed, that board in the Dante slot.
    void zclampBuiltInDante(ZSchematicContainer& schematic);
    bool zconstructCardPoints(ZDeviceIOCard* card, juce::uint32 requested, int slotNumber,
                              ZorvanIOCardAvailableType cardType, ZorvanIOType ioType, ZorvanIOBehavior direction,
                              juce::OwnedArray<ZIO>& oldPoints, juce::OwnedArray<ZIO>& newPoints, int& cursor,
                              int& newCount) override;
    void zpostCardSlotChangedAction(unsigned int slotNumber, ZorvanObjectID cardModuleID, int numPoints) override;
    // Changes the card modules of the first schematic; inside a recorded change of the device
    // (a property set in a group) the schematic's part joins the device's undo step.
    void zchangeSchematicCards(const std::function<void(ZSchematicContainer&)>& change);
    void zpostDanteCardSlotChangedAction(ZorvanObjectID cardModuleID, int numPoints) override;
    void zpostNetworkLogicCardSlotChangedAction(ZorvanObjectID cardModuleID, int numPoints) override;
    void zpostNetworkControlCardSlotChangedAction(ZorvanObjectID cardModuleID, int numPoints) override;
    // A network card module (Dante, network logic or control) into its slot, unless the
    // architecture is fixed.
    void zpostNetworkCard(ZorvanObjectID cardModuleID, juce::uint32 slot, int numPoints);

private:
    // Puts the Dante, network and trigger card modules of the definition into a schematic.
    void zputNetworkCardModules(ZSchematicContainer& schematic, int rate, bool clampNetwork, bool danteFromOptionCard);
    void zcreateCANController();
    // For undo: the option's row and the block's geometry rows, with their values now.
    void zkeepOptionRows(bool scheduler, std::vector<ZKeptField>& rows) const;
    // Makes every Tolmar DSP device of the project rebuild its associated control objects.
    void zregenerateProjectAssociations();
    // The not-mapped text: message 12, the name, message 15 and a line feed.
    juce::String znotMappedText() const;

    // Inside ZrebuildPoints: how deep, and whether a card asked for the schematics' limits.
    int cardRebuildDepth = 0;
    bool physicalIOPending = false;

    JUCE_DECLARE_NON_COPYABLE(ZTolmarDSPDevice)
};
