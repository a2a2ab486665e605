#pragma once
// The DSP schematic of a DSP device: a document of DSP modules and I/O-card modules wired
// by links, plus four fixed system modules (CPU, hardware, system, second-core system) that
// the schematic owns beside its children. It records the processor it runs on (family,
// cores, sampling rate, resource budgets) and the resource usage of the last compile, and
// fans the device's preset and third-party control requests out to its modules.
#include "definitions/ZDefinitionTypes.h"
#include "model/devices/ZBaseDevice.h"
#include "model/containers/ZDocumentContainer.h"
#include "model/modules/ZCompilableComponent.h"
#include "model/schematic/ZSchematicResource.h"

#include <array>
#include <map>
#include <memory>

class ZCardConnectivityComponent;
class ZDSPCompilableComponent;
class ZDSPModuleComponent;
class ZDSPPhysicalIOCardComponent;
struct ZDSP3rdPartyConfigData;
class ZDSPZorvanNetlist;
class ZDSPZorvanPreset;
class ZDSPZorvan3rdPartyControlConfig;
class ZModuleValue;
class ZPhysicalDevice;
class ZUniqueName;

class ZSchematicContainer : public ZDocumentContainer, public ZModuleComponentListener
{
public:
    ZSchematicContainer();
    ~ZSchematicContainer() override;

    static constexpr int C_numMemories = 7;
    static constexpr int C_maxCores = 3;
    static constexpr int C_numIOTypes = 21;

    // Container interface.
    // The container clone, then (for a schematic target) the DSP type and clones of the
    // system modules; the target's cards get the target's system modules.
    void ZcontainerClone(ZBaseContainer* target) override;
    // The first child of the resource's (or buffer's) root named like this schematic.
    bool ZloadContainerXMLFromResource(const char* resourceName) override;
    bool ZloadContainerXMLFromDataBuffer(unsigned char* data, unsigned int size) override;
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    // Bit 1 (2) of the pasted objects' kind mask: DSP modules.
    bool ZallowComponentPaste(unsigned int pasteMask) override;
    // A child by ID; IDs 1 to 4 without such a child give the CPU, hardware, system and
    // second-core system module.
    ZBaseObject* ZgetChildComponent(unsigned short componentID) override;
    juce::String ZgetChildComponentName(unsigned short componentID) override;
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* child) override;
    using ZDocumentContainer::ZremoveChild;
    // Selected modules are deleted in one batch: ZremoveChild's steps split around the list.
    bool ZdeletesInOneBatch() const override { return true; }
    // Sets the modified state of the schematic, its children and its system modules.
    bool ZpropagateChildModifiedState(bool modified) override;

    bool ZloadXML(juce::XmlElement* element) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;

    // Module listener.
    void ZcurrentValueUpdatedHandler(unsigned int key, bool all) override;
    void ZnumOfFrequencyBandUpdatedHandler(unsigned int bands) override;
    // Recomputes a compiled module's cost and marks the usage figures stale.
    void ZmoduleResourceUpdateRequestHandler(ZBaseObject* module) override;

    // Device set-up.
    // The processor's budgets and rates; a rate the list lacks becomes its first entry.
    void ZsetDeviceResource(juce::uint32 mips, const std::array<juce::uint32, C_numMemories>& memory,
                            juce::uint32 maxAudio, juce::uint32 maxNetwork,
                            const juce::Array<ZorvanDSPSamplingRate>& rates);
    // The device family and core count, given to the schematic, its system modules and every
    // DSP module child.
    void ZsetDSPTypeAndCoreCount(int type, int cores);
    // The channel counts of the system modules (each rebuilds its points), and the hardware
    // module's mic-pre and logic-output channel limits.
    void ZsetSystemModuleChannelCounts(int hardwareChannels, int micPreChannels, int hardwareLogicOutChannels,
                                       int systemChannels, int cpuChannels);

    // Schematic files.
    // Header (type 1), the schematic element and the footer, through the safe writer; clears
    // the modified state when the file is in place.
    // syncBehind: the file's sync to disk runs after the save returns (a compile's image file).
    bool ZsaveSchematicXML(const juce::File& target, bool withValues, bool syncBehind = false);
    bool ZloadSchematicXML(const juce::File& source);

    // Presets, over the hardware, system, second-core system and CPU modules, then every DSP
    // module child in child order.
    bool ZhasPresetDefined(juce::uint16 presetID);
    bool ZsetCurrentValueToPreset(juce::uint16 presetID);
    bool ZcopyPresetValues(juce::uint16 fromID, juce::uint16 toID);
    void ZremovePresetValues(juce::uint16 presetID);
    void ZapplyOfflinePreset(juce::uint16 presetID);
    void ZsetCurrentValueFromPhysicalDevice(juce::uint64 physicalDeviceID);
    void ZfillSchematicPresetList(juce::Array<ZModuleValue*>& list, juce::uint16 presetID,
                                  const juce::String& presetName);
    void ZsetDataValueToPreset(juce::uint16 presetID, juce::uint16 moduleID, juce::uint8 type, juce::uint8 channel,
                               juce::uint8 aux, juce::uint8 parameter, const juce::var& value);

    // Third-party control configurations, in the same module order.
    bool Zhas3rdPartyConfigDefined();
    void Zcheck3rdPartyControlConfigCount(juce::uint32& count);
    void Zregenerate3rdPartyControlNameChecker(ZUniqueName& checker);
    void ZfillSchematic3rdPartyControlConfigList(juce::Array<ZDSP3rdPartyConfigData*>& list, int& counter,
                                                 juce::uint16 deviceID, const juce::String& deviceName);
    bool Zset3rdPartyControlConfig(int key, juce::uint16 moduleID, const juce::String& name, ZUniqueName& checker,
                                   juce::uint32& count);
    // Module ID 0: every module's configurations with that key (-1: all of them).
    bool Zremove3rdPartyControlConfig(int key, juce::uint16 moduleID, ZUniqueName& checker, juce::uint32& count);

    // Physical I/O and I/O-card modules.
    void ZsetAvailablePhysicalIO(ZorvanIOType type, int inputs, int outputs);
    void ZsetIOModulePointLabel(ZorvanIOType type, ZorvanIOBehavior behaviour, int index, const juce::String& label);
    void ZsetPhysicalIOCardModulePointLabel(ZorvanIOType type, ZorvanIOBehavior behaviour, int index,
                                            const juce::String& label);
    // Puts a card of that kind into slot 1-24 or 32 (9999999: empties the slot).
    void ZreplaceCardModuleToSchematic(ZorvanObjectID cardID, juce::uint32 slot, juce::uint32 pointsPerCard);
    // The same for the network slots 31 (Dante), 33 (network logic) and 34 (network control).
    void ZreplaceNetworkCardModuleToSchematic(ZorvanObjectID cardID, juce::uint32 slot, juce::uint32 pointsPerCard);
    // Empties slots 1-24, 31, 33, 34 and 32; the result of emptying slot 32.
    bool ZclearAllCardModuleFromSchematic();

    // Validation.
    // The silent pre-compile, with fresh buffer pools.
    bool ZvalidateSchematic(ZBaseDevice* device, ZorvanResultStatus& status, juce::String& message);
    // Every DSP module supported by the device's processor (and, for card-slot processors,
    // by the sampling rate); one line per failing module.
    bool ZvalidateDSPModules(ZBaseDevice* device, ZPhysicalDevice* physicalDevice, juce::String& message);
    bool ZreValidateDSPModule(const juce::String& processorName, juce::String& message);
    // Reads an Audio Weaver design description (a JSON array of modules) and places its first
    // module that names a class in this schematic, at (10, 10), 100 x 60, named after it. True
    // when nothing is to import; false on a JSON error or a class that is not an Audio Weaver
    // module, and nothing is placed.
    bool ZloadContainerAWJsonFromDataBuffer(const unsigned char* data, juce::uint32 size);

    // Compiles into the three images, which the caller prepared for the device; on failure
    // sets the status and appends the reason.
    bool ZcompileSchematic(ZBaseDevice* device, ZDSPZorvanNetlist* netlist, ZDSPZorvanPreset* preset,
                           ZDSPZorvan3rdPartyControlConfig* thirdParty, ZorvanResultStatus& status,
                           juce::String& message);

    // The system modules, in the order the presets visit them (absent ones skipped).
    juce::Array<ZDSPCompilableComponent*> ZgetSystemModules() const;
    // The DSP modules: the system modules, then every DSP module child in child order.
    juce::Array<ZDSPModuleComponent*> ZgetModulesInPresetOrder() const;

    juce::String schematicTag{C_elementTag};
    std::unique_ptr<ZDSPCompilableComponent> hwModule;
    std::unique_ptr<ZDSPCompilableComponent> cpuModule;
    std::unique_ptr<ZDSPCompilableComponent> sysModule;
    std::unique_ptr<ZDSPCompilableComponent> sysCore2Module;
    juce::String hwPanelName; // never saved
    std::array<int, C_numIOTypes> availablePhysicalInput{};
    std::array<int, C_numIOTypes> availablePhysicalOutput{};
    int dspType = 0;
    int numOfDSPCore = 1;
    int samplingRate = 0;
    juce::Array<ZorvanDSPSamplingRate> samplingRateList;
    juce::uint32 deviceMIPS = 0;
    std::array<juce::uint32, C_numMemories> deviceMemory{};
    juce::uint32 maxAudioIO = 0;
    juce::uint32 maxNetworkIO = 0;
    std::array<double, C_maxCores> compileMIPS{};
    std::array<std::array<double, C_numMemories>, C_maxCores> compileMemory{};
    double phantomUsage = -1.0;
    int audioIOBuffer = 0;
    int logicIOBuffer = 0;
    bool resourceDirty = true;

    static const juce::String C_elementTag; // SCHEMATIC
    static const juce::String C_allowedXMLNode[1];

protected:
    // A module an undo put back has its resource figures counted again.
    void zchildRestored(ZBaseObject& child) override;
    void zbeforeBatchRemoval(ZBaseObject& child) override;
    void zafterBatchRemoval(ZBaseObject& child) override;
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

public:
    // The sampling rate's edit is kept as its row; the rate's step runs again once it is put back.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

protected:
    // The resource pass: recomputes the usage figures when they are stale (recalculating
    // every module's cost first when asked), with the given buffer counts.
    void zreGenerateSchematicResource(bool recalculateModules, int audioBuffers, int logicBuffers);
    // Sets the I/O buffer position of every card module by its kind.
    void zupdatePhysicalIOCardIOBufferPosition();
    // The card-based processor holding the schematic, whose card entries its sheet shows.
    ZCardConnectivityComponent* zcardDevice() const;
    // A card entry edited through the processor's own recorded edit.
    bool zeditProcessorCards(ZorvanPropertyID id, juce::var& value);

    // ---- compile (ZSchematicResourceModel.cpp, ZSchematicPreCompile.cpp, ZSchematicPlacement.cpp,
    // ZSchematicNetlist.cpp) ----
    using ZIOBufferMap = std::map<juce::uint16, juce::uint16>;
    // The resource pass with the design's MIPS and memory totals (untouched when not stale).
    void zreGenerateSchematicResource(bool recalculateModules, int audioBuffers, int logicBuffers,
                                      juce::uint32& mipsTotal, ZSchematicResource::ZMemories& memoryTotals);
    // The module's sharing and per-core rule for the DSP type (all clear without a definition).
    ZSchematicResource::ZModuleResourceRule zresourceRuleOf(ZDSPCompilableComponent* module) const;
    // The cost of a module (of that rule) on the current core, group sharing applied.
    void zobtainComponentResource(ZDSPCompilableComponent* module, const ZSchematicResource::ZModuleResourceRule& rule,
                                  bool recalculate, juce::uint32& mips, ZSchematicResource::ZMemories& memory,
                                  const ZSchematicResource::ZCoreLoad& load);
    // Records a module (of that rule) as placed on the current core.
    void zassignObjectPerCoreLimit(ZDSPCompilableComponent* module, const ZSchematicResource::ZModuleResourceRule& rule,
                                   ZSchematicResource::ZCoreLoad& load);
    // True when the module (of that rule) may not join the current core.
    virtual bool zcheckOverObjectPerCoreLimit(ZDSPCompilableComponent* module,
                                              const ZSchematicResource::ZModuleResourceRule& rule,
                                              const ZSchematicResource::ZCoreLoad& load);
    // Resets the variant's own placement state before a walk over the modules.
    virtual void zinitialObjectPerCoreLimit();
    // Writes the module records, parameters, action triggers and core headers.
    virtual bool zgenerateSchematicNetlist(ZBaseDevice* device, const juce::Array<ZDSPCompilableComponent*>& sequence,
                                           const juce::Array<ZDSPCompilableComponent*>& sorted,
                                           ZDSPZorvanNetlist* netlist, juce::uint32 numOfCores, juce::uint16 audioNext,
                                           juce::uint16 logicNext, juce::uint16& audioLast, juce::uint16& logicLast,
                                           bool interCore, ZIOBufferMap& audioRemap, ZIOBufferMap& logicRemap,
                                           ZorvanResultStatus& status, juce::String& message);
    // Levels, sequence, buffers, placement and limits; see the compile driver for the pools.
    bool zpreCompileSchematic(ZBaseDevice* device, juce::Array<ZDSPCompilableComponent*>& sequence,
                              juce::uint16& moduleCount, juce::uint16& pinCount, juce::uint16& audioNext,
                              juce::uint16& logicNext, juce::uint16& audioLast, juce::uint16& logicLast,
                              bool& interCore, ZIOBufferMap& audioRemap, ZIOBufferMap& logicRemap, bool interactive,
                              ZorvanResultStatus& status, juce::String& message);

private:
    friend struct ZSchematicSheetSteps; // the property sheet's steps

    // Levels and sequences the modules by walking the modules, points and wires themselves, for a
    // design the compact wiring copy does not model; the number of sequence entries made.
    int zlevelAndSequence(const juce::Array<ZDSPCompilableComponent*>& modules, int moduleCount,
                          juce::Array<ZDSPCompilableComponent*>& sequence, juce::uint16& audioNext,
                          juce::uint16& logicNext);
    // Places the sequence on the cores and records the per-core figures; true when a per-core
    // limit was used up on the last core (message set).
    bool zplaceModulesOnCores(const juce::Array<ZDSPCompilableComponent*>& sequence, juce::String& message);
    // Cross-core cost, MIPS and memory limits (dialogs when interactive), too many modules and
    // the phantom-power figure.
    bool zcheckCompileLimits(ZBaseDevice* device, bool tooMany, juce::uint16 audioEntry, juce::uint16 audioLast,
                             int mipsLimit, bool interactive, ZorvanResultStatus& status, juce::String& message);
    // The Tolmar processor module's action-trigger blocks; false when one cannot be written.
    bool zwriteActionTriggers(ZDSPZorvanNetlist* netlist);

    bool zclearCardModuleFromSchematic(juce::uint32 slot);
    void zreOrderCardModulesInSchematic();
    // Empties the slot for the empty-slot ID (renumbering when a card went), or refuses a
    // processor without card slots; true when the replacement goes on.
    bool zbeginCardReplacement(ZorvanObjectID cardID, juce::uint32 slot, const char* operation);
    // Gives every card child references to the hardware, system and CPU modules.
    void zupdateCardSystemModules();
    // The DSP module child with that component ID, else the first system module carrying it, or null.
    ZDSPModuleComponent* zfindModule(juce::uint16 moduleID) const;
    // Keeps the system modules' component IDs from being handed to added children; a child
    // that already carries one of them (an older design) keeps it.
    void zreserveSystemModuleIDs(juce::uint16 carriedID);
    // The first child of the root named like this schematic, or null.
    juce::XmlElement* zfindSchematicElement(juce::XmlElement* root) const;
    // Marks every DSP module supported or not by the processor (and the sampling rate when asked);
    // one line a failing module; true when none failed.
    bool zvalidateModules(const juce::String& processorName, bool checkRate, juce::String& message);

    JUCE_DECLARE_NON_COPYABLE(ZSchematicContainer)
};
