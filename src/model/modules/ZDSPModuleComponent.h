#pragma once
// DSP modules: what every block of a DSP schematic shares (definition, bands, validity,
// third-party configurations, the buffer pools of a compile, resource listeners), and the
// compiled block with its core, cost and compile steps.
#include "model/modules/ZCompilableComponent.h"
#include "model/modules/ZCompilableIO.h"

#include "definitions/ZDefinitionTypes.h"

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <vector>

class ZDSPModuleDefinition;
class ZParameterDefinition;
class ZDSP3rdPartyControlList;
class ZDSPZorvanNetlist;
class ZDSPZorvanPreset;
class ZDSPZorvan3rdPartyControlConfig;
class ZModuleParamCopyBuffer;
class ZUniqueName;
struct ZDSP3rdPartyConfigData;

// Old buffer number -> new buffer number, for the inter-core renumbering of a compile.
using ZIOBufferRemap = std::map<juce::uint16, juce::uint16>;

class ZDSPModuleComponent : public ZCompilableComponent
{
public:
    static constexpr ZorvanObjectID C_editingAttributesObjectID = 231002;
    static constexpr int C_numGEQBands = 31;
    static constexpr int C_numFIRTapEntries = 12;
    static constexpr int C_maxBands = 256; // bands a value key can address

    ZDSPModuleComponent();
    ~ZDSPModuleComponent() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    juce::String ZgetModuleDefinitionName() override;
    // Buffers come from the compile's pools, never from the module itself: final, so that a
    // compile calling them through a module pointer need not read the module's object.
    unsigned short ZgetNextIOBuffer(ZorvanIOType type, unsigned short& highestAudio,
                                    unsigned short& highestLogic) final;
    void ZreleaseIOBuffer(ZorvanIOType type, unsigned short buffer) final;
    unsigned short ZgetEmptyInputIOBuffer(ZorvanIOType type, unsigned short& highestAudio,
                                          unsigned short& highestLogic) final;
    unsigned short ZgetEmptyOutputIOBuffer(ZorvanIOType type, unsigned short& highestAudio,
                                           unsigned short& highestLogic) final;
    int ZdetermineTolmarProcessType(ZorvanValueDataType type) override;
    ZComponentEditingAttributes* ZcreateEditingAttributes() override;

    // No physical connection (-1) and no channel offset; I/O modules and cards answer otherwise.
    virtual int ZgetPhysicalInputConnection();
    virtual int ZgetPhysicalOutputConnection();
    virtual int ZgetModuleChannelOffset();
    // Cards answer the buffer of one of their physical points (0xFFFF: none); other modules
    // are no card. The physical I/O card classes override both.
    virtual bool ZisPhysicalIOCard() const;
    virtual juce::uint16 ZgetIOBufferForPhysicalPoint(int pointIndex);

    // Applies the module-settings copy buffer when it was copied from a module of the same
    // definition and shape; false (nothing changed) otherwise.
    bool ZapplyParamCopyBuffer(ZModuleParamCopyBuffer& buffer);

    // Sets the band count and the aux count together.
    void ZsetNumOfFrequencyBand(int bands);

    // Third-party names of the module's parameters, keyed by type << 24 | channel << 16 | aux << 8 |
    // parameter. `usedNames` holds every name of the device and `count` its number of names.
    // Adds or renames; false when the name is taken (also in other letter case) or, for a new
    // name, when the device holds the module's maximum.
    bool Zset3rdPartyConfig(int key, const juce::String& name, ZUniqueName& usedNames, juce::uint32& count);
    // Removes the name of the key, or every name for key -1; false when there is no list or no
    // such key.
    bool Zremove3rdPartyConfig(int key, ZUniqueName& usedNames, juce::uint32& count);
    // Numbers the module's records on from `index` and inserts them sorted into `table`; the
    // display fields are filled at the first collection.
    void ZfillModule3rdPartyControlConfigList(juce::Array<ZDSP3rdPartyConfigData*>& table, int& index,
                                              juce::uint16 deviceID, const juce::String& deviceName);

    // Resource listeners (not owned): told when the module's shape or band count changes.
    void ZaddResourceListener(ZModuleComponentListener* listener);
    void ZremoveResourceListener(ZModuleComponentListener* listener);
    bool ZhasResourceListener(ZModuleComponentListener* listener) const;

    int numOfFrequencyBand = 0; // NUM_FRQ
    // The container kind that takes pasted DSP modules: the DSP schematic.
    static constexpr unsigned int C_schematicPasteMask = 0x002;
    bool moduleValid = true; // false when saved with INVALID="TRUE"
    // Whether the last module check found the module supported by the processor and rate; not saved.
    bool moduleSupported = true;
    std::unique_ptr<ZDSP3rdPartyControlList> thirdPartyControlList;
    juce::Array<ZModuleComponentListener*> resourceListeners;

    static const juce::String C_numFrequencyTag;  // ` NUM_FRQ="`
    static const juce::String C_invalidModuleTag; // ` INVALID="`
    static const juce::String C_GEQFrequencyLabelString[C_numGEQBands];
    static const int C_firTapTable[C_numFIRTapEntries];

    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    // Tells every resource listener, last registered first.
    void znotifyResourceListeners();
    void zvaluesPutBack() override { znotifyResourceListeners(); }
    // The number of 32-bit FIR coefficients held in the current values.
    int zgetCoefficientCount() const;
    // Makes a fresh third-party list owned by `owner`, sized by its DSP type.
    static std::unique_ptr<ZDSP3rdPartyControlList> zmakeThirdPartyList(ZDSPModuleComponent& owner);

private:
    friend struct ZDSPModuleSheetSteps; // the property sheet's steps

    JUCE_DECLARE_NON_COPYABLE(ZDSPModuleComponent)
};

// A DSP module that the schematic compiler turns into netlist records.
class ZDSPCompilableComponent : public ZFieldLevel<ZDSPCompilableComponent, ZDSPModuleComponent>
{
public:
    static constexpr int C_numMemoryBanks = 7;

    ZDSPCompilableComponent();
    ~ZDSPCompilableComponent() override;

    // CORE and MIPS; a clone takes the memory use too.
    static const ZFieldList<ZDSPCompilableComponent> C_fields;

    void ZobjectInitialize() override;
    // The fields, then Memory: one number a bank, each followed by a blank.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool ZrebuildPoints(ZPointRecord* record) override;
    bool ZisSource() override;
    bool ZisOutput() override;
    int ZgetCoreNumber() override;

    // Compile steps, in the order the schematic compiler uses them.
    virtual bool ZcompileInitialization(juce::uint16& moduleCount, juce::uint16& pinCount);
    virtual bool ZupdateModuleCountAndIOPin(juce::uint16* moduleCounts, juce::uint16* pinCounts);
    virtual void ZfillInSequenceArray(int level, juce::Array<ZDSPCompilableComponent*>& sequence, int& sequenced,
                                      juce::uint16& highestAudio, juce::uint16& highestLogic);
    // Appends the module's record to the section of its core; the section position after it.
    virtual juce::uint16 ZwriteNetlistData(ZDSPZorvanNetlist* netlist, bool remap, const ZIOBufferRemap& audioRemap,
                                           const ZIOBufferRemap& logicRemap);
    // The module's parameter entries with their start values, then its module table entry; the
    // counters run over the whole netlist. False at a family limit or a full table.
    virtual bool ZwriteNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount, ZDSPZorvanNetlist* netlist);
    virtual void ZreMapInterCoreIOBuffers(ZIOBufferRemap& audioRemap, juce::uint16& nextAudio,
                                          ZIOBufferRemap& logicRemap, juce::uint16& nextLogic);
    virtual void ZreMapOtherIOBuffers(ZIOBufferRemap& audioRemap, juce::uint16& nextAudio, ZIOBufferRemap& logicRemap,
                                      juce::uint16& nextLogic);

    // Cost of the module on a processor of that capacity, stored in the cost fields.
    void ZcalculateModuleResource(juce::uint32 mipsCapacity, const juce::uint32 memorySizes[C_numMemoryBanks],
                                  ZorvanDSPSamplingRate samplingRate);
    // The rows one module writes into every preset of one compile: each instance's key and
    // target text (JSON-escaped for the Raruzoviru form), or a parameter without a definition,
    // in walk order. Built by the first preset written; one object per module and image form.
    struct ZPresetRows
    {
        struct Row
        {
            juce::uint32 key = 0;
            juce::uint8 missingID = 0;
            bool missing = false;
            juce::String target;
        };
        std::vector<Row> rows;
        bool built = false;
    };
    // The module's share of one preset of the image: one row per parameter instance, in the
    // order of the netlist parameter entries. `rows` is this module's, kept across the presets.
    bool ZwritePresetData(int presetID, ZDSPZorvanPreset* image, ZPresetRows& rows);
    // The presets ZwritePresetData may write anything for: every one, except that a module of the
    // Tolmar or Raruzoviru form whose definition is known writes nothing for a preset it does not hold.
    std::bitset<C_numPresets> ZgetPresetsWritten(const ZDSPZorvanPreset* image) const;
    bool Zwrite3rdPartyControlConfigData(ZDSPZorvan3rdPartyControlConfig* image);

    // The pins the module adds: (inputs, or outputs without inputs) + (outputs, or inputs
    // without outputs) + 1, in 16 bits.
    juce::uint16 ZgetIOPinCount() const;

    // The channel and aux counts over which the parameter entries and preset rows repeat.
    int ZgetParameterChannelCount();
    int ZgetParameterAuxCount() const;
    // The key text of a Raruzoviru parameter entry: "0x" and 16 lower-case hex digits.
    static juce::String ZmakeParameterKeyText(juce::uint8 parameterID, juce::uint8 aux, juce::uint8 channel,
                                              juce::uint16 moduleNumber);
    // prefix + module name + "/Ch" + channel + 1, the aux part when the definition uses aux,
    // then "/" + the parameter's name.
    juce::String ZmakeParameterAlias(const juce::String& prefix, juce::uint8 channel, juce::uint8 aux,
                                     const ZDSPModuleDefinition& definition,
                                     const ZParameterDefinition& parameter) const;

    int coreNumber = 0;          // CORE
    juce::uint16 sequenceID = 0; // core x 4096 + position on the core, set by the schematic compile
    ZDSPModuleDefinition* moduleDefinition = nullptr; // cached, not owned
    juce::uint32 moduleMIPS = 0;
    std::array<juce::uint32, C_numMemoryBanks> moduleMemory{};
    double mipsPercentage = 0.0;                             // MIPS
    std::array<double, C_numMemoryBanks> memoryPercentage{}; // Memory
    juce::uint16 micPreChannelCount = 0;
    juce::uint16 hwLogicOutChannelCount = 0;

    // Costs of the table-driven kinds, by family: the room combiner by channels - 1, the FIR
    // filters by bands - 1 (MIPS, data memory, program memory).
    static constexpr int C_roomCombinerChannels = 32;
    static constexpr int C_firBands = 12;
    static const juce::int32 C_roomCombinerMIPs[3][C_roomCombinerChannels];
    static const juce::int32 C_roomCombinerDM[3][C_roomCombinerChannels];
    static const juce::int32 C_firMIPs[3][C_firBands];
    static const juce::int32 C_firDM[3][C_firBands];
    static const juce::int32 C_firPM[3][C_firBands];

    static const juce::String C_compileCoreTag;   // ` CORE="`
    static const juce::String C_compileMIPSTag;   // ` MIPS="`
    static const juce::String C_compileMemoryTag; // ` Memory="`

protected:
    // The word of one point of the record: its buffer, renumbered and marked as the family needs.
    juce::uint16 zpointWord(const ZCompilableIO& point, bool remap, const ZIOBufferRemap& audioRemap,
                            const ZIOBufferRemap& logicRemap) const;
    // The physical word of group-1 slot `slot` of an I/O module.
    bool zphysicalWord(int type, bool inputSlot, int slot, int instance, juce::uint16& word);

private:
    JUCE_DECLARE_NON_COPYABLE(ZDSPCompilableComponent)
};

// The block of an action trigger; no behaviour of its own.
class ZDSPActionTriggerCompilableComponent : public ZDSPCompilableComponent
{
public:
    ZDSPActionTriggerCompilableComponent();
    ~ZDSPActionTriggerCompilableComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDSPActionTriggerCompilableComponent)
};

// Registers the DSP module classes with the object factory.
bool ZregisterDSPModuleObjects();
