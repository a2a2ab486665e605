#pragma once
// The base of every module a schematic compiler turns into device code (DSP modules, I/O
// modules and cards, control-logic blocks): DSP type and aux count, current values and up to
// 200 stored presets, editing attributes, value listeners, and the per-compile state with which
// the compiler levels the modules and hands their points buffers.
#include "model/modules/ZModulePreset.h"

#include "definitions/ZDefinitionTypes.h"
#include "objects/ZModuleConnectivityComponent.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <vector>

class ZComponent;
class ZComponentEditingAttributes;
class ZDSPModuleDefinition;
class ZCompilableIO;
class ZUniqueAudioIOBufferID;
class ZUniqueLogicIOBufferID;
class ZCompileBufferPoolScope;

// Observers of a module's values (the schematic container, the control widgets).
class ZModuleComponentListener
{
public:
    virtual ~ZModuleComponentListener() = default;
    // key: the parameter key of the changed value; all: every value may have changed.
    virtual void ZcurrentValueUpdatedHandler(unsigned int key, bool all) = 0;
    virtual void ZnumOfFrequencyBandUpdatedHandler(unsigned int count) = 0;
    virtual void ZmoduleResourceUpdateRequestHandler(ZBaseObject* module) = 0;
};

class ZCompilableComponent : public ZFieldLevel<ZCompilableComponent, ZModuleConnectivityComponent>
{
public:
    static constexpr int C_numPresets = 200;                     // stored presets 0-199
    static constexpr juce::uint16 C_currentValuePresetID = 1000; // the current values
    static constexpr juce::uint16 C_legacyCurrentValueID = 70;   // current values in old DSP type 0 files
    static constexpr juce::uint16 C_noBuffer = 0xFFFF;
    static_assert(C_numPresets == (int) ZPresetSlots::C_count, "one slot per preset ID");

    ZCompilableComponent();
    ~ZCompilableComponent() override;

    // The component as a compilable module, or null (a dynamic_cast without its cost).
    static ZCompilableComponent* ZasCompilable(ZComponent* component)
    {
        return component != nullptr && component->ZgetCompileRole() == ZCompileRole::module
                   ? static_cast<ZCompilableComponent*>(component)
                   : nullptr;
    }

    // ZBaseObject
    void ZobjectInitialize() override;
    // DSP_TYPE (0 when missing) after the module connectivity attributes; a clone takes the aux count too.
    static const ZFieldList<ZCompilableComponent> C_fields;

    // The fields, then the current values and presets (not the dimensions or the editing attributes).
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // Undo puts back the design the copy holds; the live values and stored presets are no design
    // edit and stay, unless the copy's values are laid out otherwise (other channels or parameters).
    void ZrestoreFromCopy(ZBaseObject& copy) override;
    // Points, then PRESET children (IDs 0-199, 1000 and, for DSP type 0, the legacy 70; any
    // other ID fails the load), then EDIT_ATTR. Builds fresh current values when none were read.
    bool ZloadXML(juce::XmlElement* element) override;
    // Attributes and points; with children also the current values, the presets in ascending
    // ID and the editing attributes. The caller writes the element's tags.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // Rebuilds the points, then the current values (and the definition's defaults when it has them).
    bool ZrebuildPoints(ZPointRecord* record) override;
    // No module is a container: answered without the cast, which a save would pay twice per module.
    ZBaseContainer* ZgetContainerSide() override;
    // False when target is reached downstream of this module (a wire into this module from
    // target would close a loop). Feedback modules stop the search. Walks a work list.
    bool ZcheckLinkLoop(ZComponent* target, bool flag, unsigned int stamp) override;

    virtual bool ZisSource();
    virtual bool ZisOutput();
    virtual bool ZisFeedback();
    virtual juce::String ZgetModuleDefinitionName();
    virtual int ZgetCoreNumber();
    // Buffer operations of the compile's pools (the DSP modules and control-logic blocks supply them).
    virtual juce::uint16 ZgetNextIOBuffer(ZorvanIOType type, juce::uint16& highestAudio,
                                          juce::uint16& highestLogic) = 0;
    virtual void ZreleaseIOBuffer(ZorvanIOType type, juce::uint16 buffer) = 0;
    virtual juce::uint16 ZgetEmptyInputIOBuffer(ZorvanIOType type, juce::uint16& highestAudio,
                                                juce::uint16& highestLogic) = 0;
    virtual juce::uint16 ZgetEmptyOutputIOBuffer(ZorvanIOType type, juce::uint16& highestAudio,
                                                 juce::uint16& highestLogic) = 0;
    virtual int ZgetDSPDeviceType();
    virtual int ZdetermineTolmarProcessType(ZorvanValueDataType type) = 0;
    // Levels this module and, through its outputs, every module it reaches; false when a module
    // reached still waits for a driver's level (it is levelled when its last driver reaches it).
    // Each module is levelled and walked once, on a work list, so a long chain cannot exhaust the
    // stack and the time grows with the design; subclasses change the level rule through zfindLevel.
    virtual bool ZcompileObject();
    // At the module's own level, once it is in the sequence: buffers for unconnected inputs
    // and for every output, then the release cascade.
    virtual void ZassignIOBuffer(int level, juce::uint16& highestAudio, juce::uint16& highestLogic);
    // Gives back each buffer every reader has been served from, here and upstream (a work list;
    // subclasses change the per-module step through zreleaseStep).
    virtual void ZreleaseAllInputPointIOBuffers();
    virtual ZComponentEditingAttributes* ZcreateEditingAttributes();

    // ---- current values and presets ----
    // Builds the current values from the definition, or updates them in place when the
    // dimensions did not change; reset returns every value to its default; fromDevice reads
    // each value from the device's parameter proxy when there is one.
    void zreGenerateCurrentValueList(bool reset, bool fromDevice, juce::uint64 deviceProjectID);
    // An empty preset in slot 0-199, replacing what was there; other IDs are logged and ignored.
    void zcreateEmptyPreset(juce::uint16 presetID);
    bool ZcopyPreset(juce::uint16 fromID, juce::uint16 toID);
    bool ZsetCurrentValueToPreset(juce::uint16 presetID);
    bool ZsetCurrentValue(juce::uint8 type, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                          const juce::var& value);
    void ZapplyDefaultValueToModule();
    void ZresetNoPresetValueParamToModule(juce::uint8 channel);
    bool ZsetCurrentValueToParamCopyBuffer();
    // Adds the listed values of a stored preset to a display list, in comparator order; the
    // entries point into the preset and hold until its keys change.
    void ZfillModulePresetList(juce::Array<ZModuleValue*>& list, juce::uint16 presetID, const juce::String& ownerName);
    void ZgetModuleParameterRange(juce::uint8 parameter, double& first, double& second, int& firstRaw, int& secondRaw,
                                  juce::String& unit);
    int ZcheckNumberOfLimitedPowerDSPParameter();
    // Defined defaults from the built-in resource of that name into the current values.
    bool ZimportCurrentValueFromResource(const juce::String& resourceName, juce::String& error);
    // The module settings file: the current values with the definition name and the group and
    // aux counts, which must match on import. False with a text for the user on failure.
    bool ZimportCurrentValueFromFile(const juce::File& file, juce::String& error);
    bool ZexportCurrentValueToFile(const juce::File& file, juce::String& error);

    // The set of an ID: 0-199 a stored preset, 1000 the current values; null otherwise or when absent.
    ZModulePreset* ZgetPreset(int presetID) const;
    // The module definition when it is a DSP module definition.
    ZDSPModuleDefinition* ZgetDSPModuleDefinition() const;

    // Sets one of the current values; when it is stored, tells the listeners (the key) and marks
    // the project modified. False when there are no current values or they have no such key.
    bool ZsetCurrentValue(juce::uint32 key, const juce::var& value);

    // ---- listeners (not owned) ----
    void ZaddModuleListener(ZModuleComponentListener* listener);
    void ZremoveModuleListener(ZModuleComponentListener* listener);

    // ---- the compile's buffer pools, installed by ZCompileBufferPoolScope; null outside a compile ----
    static ZUniqueAudioIOBufferID* ZgetAudioIOBufferPool() { return C_audioIOBufferSequencePtr; }
    static ZUniqueLogicIOBufferID* ZgetLogicIOBufferPool() { return C_logicIOBufferSequencePtr; }

    // ---- the copy buffer shared by all modules, made by the model layer's start-up ----
    static ZModuleParamCopyBuffer& ZgetGlobalModuleParamCopyBuffer();
    static void ZcreateGlobalModuleParamCopyBuffer();
    static void ZdestroyGlobalModuleParamCopyBuffer();

    // Compile state. compiled: the module has its level and has walked its outputs.
    int level = -1;
    int highestInputHop = 0;
    bool levelKnown = false;
    bool compiled = false;
    bool readyForAssignment = false;
    bool buffersReleased = false;
    // An input point may still hold a buffer or a wire to give back: set when one is assigned,
    // cleared by a release step that found them all given back.
    bool inputsToRelease = true;

    int dspType = 0;  // DSP_TYPE
    int auxCount = 0; // NUM_AUX in the module settings file

    std::unique_ptr<ZModulePreset> currentValues;                     // preset ID 1000
    ZPresetSlots presets;                         // by preset ID
    std::unique_ptr<ZComponentEditingAttributes> editingAttributes;
    // An EDIT_ATTR element of an editing-attributes class this program does not build yet,
    // kept as read and written back unchanged.
    std::unique_ptr<juce::XmlElement> keptEditingAttributes;
    // Channel count, second dimension and parameter count the current values were built with.
    int currentValueChannels = -1;
    int currentValueSecondDimension = -1;
    int currentValueParameters = -1;
    juce::Array<ZModuleComponentListener*> listeners;
    unsigned int loopCheckStamp = 0;

    static const char* const C_moduleDSPTypeTag; // DSP_TYPE

protected:
    // The level rule of ZcompileObject's step 2: sets level; false when an input's driver has
    // no level yet or an input point has the wrong behaviour.
    virtual bool zfindLevel();
    // One module of the release cascade: releases its output buffers whose readers are done,
    // marks its inputs released and appends the modules that drive them to `upstream`.
    virtual void zreleaseStep(std::vector<ZCompilableComponent*>& upstream);
    // Tells the listeners, last to first (a listener may remove itself).
    void znotifyValueUpdated(unsigned int key, bool all);
    // Takes the current values from a DSP_PARAMETER element (the root or one of its children).
    bool zimportCurrentValues(const juce::XmlElement& root, juce::String& error);
    // The three numbers the current values are built with, from the group counts, the aux
    // count and the definition.
    void zcomputeCurrentValueDimensions(const ZDSPModuleDefinition* definition, int& channels, int& second,
                                        int& parameters) const;
    // A recorded step keeps the value sets it replaces and the preset values it drops.
    std::unique_ptr<ZRebuildKept> zbeginRecordedStep() override;
    // The current values rebuilt for new dimensions; in a recorded step `record` keeps the value
    // sets replaced and the preset values dropped.
    void zregenerateCurrentValues(ZPointRecord* record);
    // The value sets of before a recorded step are back.
    virtual void zvaluesPutBack() {}

private:
    friend class ZCompileBufferPoolScope;
    struct ZValueRecord;
    static ZValueRecord* zvaluesOf(ZPointRecord* record);
    // The work of zreGenerateCurrentValueList; in a recorded step `record` keeps what it replaces
    // (a new set is built from copies, so that its undo puts the old one back), else none.
    void zbuildCurrentValues(bool reset, bool fromDevice, juce::uint64 deviceProjectID, ZValueRecord* record);
    // Makes the values built by a rebuild the current set, keeping the set replaced in `record`;
    // a resize drops the presets' values the new set lacks.
    void zadoptRebuiltCurrentValues(std::vector<ZModuleValueMap::Entry>&& built, std::unique_ptr<ZModulePreset> old,
                                    int channels, int second, int parameters, bool resized, ZValueRecord* record);

    bool zloadPresetChild(juce::XmlElement* child);
    // Asks the memory ahead of a save's walk for the points and value sets (first step), or for
    // the sets' entries and values (second step).
    void zprefetchForSave(bool values, bool second) const;
    bool zloadEditingAttributesChild(juce::XmlElement* child);

    inline static ZUniqueAudioIOBufferID* C_audioIOBufferSequencePtr = nullptr;
    inline static ZUniqueLogicIOBufferID* C_logicIOBufferSequencePtr = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZCompilableComponent)
};
