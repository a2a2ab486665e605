#pragma once
// Control-logic blocks: the framework classes every block of the control schematic stands on.
// A block is a compilable module whose points carry logic, numeric or byte-string values; it
// may be bound to one device parameter, gets logic buffer IDs and a sequence ID from the
// control-logic compile, and defines its run-time behaviour through the evaluation operations
// (initialise, cleanup, need-to-process, process, network update), which an evaluation driver
// calls; the program itself never runs them.
#include "model/modules/ZCompilableComponent.h"

#include "core/ZListenerList.h"
#include "core/ZUtility.h"
#include "objects/ZFieldLevel.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class ZDSPParameterID;
class ZDSPModuleDefinition;

// Told when a block has work for a further pass (network data arrived). Registered by a driver.
class ZCTLDataArrivalListener
{
public:
    virtual ~ZCTLDataArrivalListener() = default;
    virtual void ZcontrolDataArrived() = 0;
};

// The abstract base of every block: binding, compiled ID, process-pending flag and state lock.
class ZCTLModuleComponent : public ZCompilableComponent
{
public:
    static constexpr ZorvanObjectID C_editingAttributesObjectID = 231000;
    static constexpr ZorvanIOType C_logicPoint = (ZorvanIOType) 17;
    static constexpr ZorvanIOType C_numericPoint = (ZorvanIOType) 18;
    static constexpr ZorvanIOType C_bytesPoint = (ZorvanIOType) 19;
    // The kind mask of pasted control-logic blocks.
    static constexpr unsigned int C_schematicPasteMask = 256;
    // The Tolmar process type of control logic.
    static constexpr int C_controlLogicProcessType = 1;

    ZCTLModuleComponent();
    ~ZCTLModuleComponent() override;

    // ZBaseObject / ZCompilableComponent
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // The compilable part, then the binding children in four passes (DSP_CONTROL,
    // THIRD_PARTY_CONTROL, 3RD_PARTY_CONTROL, GENERIC_CONTROL); a child that fails ends the load.
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // <COMPONENT, attributes, points, values, binding, </COMPONENT>.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    juce::String ZgetModuleDefinitionName() override;
    // Always control logic (1).
    int ZdetermineTolmarProcessType(ZorvanValueDataType type) override;
    ZComponentEditingAttributes* ZcreateEditingAttributes() override;

    // ---- evaluation (run by a driver only) ----
    // Base: sets the process-pending flag. Blocks with run-time state call their own cleanup
    // first, build targets and state, seed from the current values, then set the flag.
    virtual void ZinitializeProcessControl();
    // Releases every run-time structure. Base: nothing.
    virtual void ZcleanupProcessControl();
    // Whether the block must run in this pass, given the driver's changed flags: answered inline
    // from the block's run rule; only a block with a rule of its own is asked through
    // ZneedToProcessOwn. Base: false.
    bool ZneedToProcessModule(bool* flags);
    // One evaluation. values[id] is the slot of logic buffer id; reports go to targets/texts.
    // Base: clears the process-pending flag.
    virtual void ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int unused,
                                       juce::Array<juce::String*>& targets, juce::StringArray& texts);
    // A value the device reports for (channel, aux, param). Base: sets the process-pending flag.
    virtual void ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8 aux, juce::uint8 param,
                                               juce::String& value);

    // Binds a copy of the identifier when the block has none (true); false otherwise or when
    // the identifier is of none of the three kinds a block holds.
    bool ZaddDSPParameter(ZDSPParameterID* id);
    ZDSPParameterID* ZgetDSPParameter() const { return binding.get(); }

    // ---- process-pending flag under the state lock ----
    void ZsetProcessPending(bool pending);
    bool ZisProcessPending() const;

    // ---- data-arrival listeners (not owned), told newest first ----
    void ZaddDataArrivalListener(ZCTLDataArrivalListener* listener) { dataArrivalListeners.add(listener); }
    void ZremoveDataArrivalListener(ZCTLDataArrivalListener* listener) { dataArrivalListeners.remove(listener); }
    void ZnotifyDataArrival();

    std::unique_ptr<ZDSPParameterID> binding;
    juce::uint16 compiledID = 0; // COMPILED_ID
    // Guards the process-pending flag and every run-time field of the block (recursive).
    mutable juce::CriticalSection stateLock;

    static const juce::String C_compileModIDTag; // ` COMPILED_ID="`
    static const juce::MemoryBlock C_emptyMemoryBlock;

    // As ZupdatePropertyAttributes takes the edit: the named level's, else a group count's row.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

protected:
    // 10 sets NUM_IN, 11 NUM_OUT, then the points are rebuilt and the parent marked modified.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    ZListenerList<ZCTLDataArrivalListener> dataArrivalListeners;

protected:
    // How the pass check answers: never, when pending or an input is written, always, or by
    // asking the block (ZneedToProcessOwn). Set by each class's constructor, so the most derived
    // class's rule holds.
    enum class ZRunRule : juce::uint8
    {
        never,
        pendingOrInputWritten,
        always,
        own
    };
    // The process-pending flag as the blocks use it (assigned and read as a bool). Its byte also
    // holds the form of the pass check (the run rule, and whether the block has exactly one
    // input), so that the check of an idle block reads one byte. Every change is atomic.
    class ZPendingFlag
    {
    public:
        static constexpr juce::uint8 C_ruleMask = 0x03;
        static constexpr juce::uint8 C_oneInput = 0x04;
        static constexpr juce::uint8 C_pending = 0x80;

        ZPendingFlag& operator=(bool pending)
        {
            store(pending);
            return *this;
        }
        operator bool() const { return load(); }
        bool load() const { return (bits.load() & C_pending) != 0; }
        void store(bool pending)
        {
            if (pending)
                bits.fetch_or(C_pending);
            else
                bits.fetch_and((juce::uint8) ~C_pending);
        }
        // The whole byte: form and pending flag.
        juce::uint8 Zbits() const { return bits.load(); }
        // Replaces the form bits under `mask`, keeping the others.
        void ZsetForm(juce::uint8 mask, juce::uint8 value)
        {
            juce::uint8 old = bits.load();
            while (!bits.compare_exchange_weak(old, (juce::uint8) ((old & ~mask) | (value & mask))))
            {
            }
        }

    private:
        std::atomic<juce::uint8> bits{0};
    };
    static_assert((juce::uint8) ZRunRule::own <= ZPendingFlag::C_ruleMask, "every rule fits the rule bits");

    void ZsetRunRule(ZRunRule rule) { processPending.ZsetForm(ZPendingFlag::C_ruleMask, (juce::uint8) rule); }
    ZRunRule zrunRule() const { return (ZRunRule) (processPending.Zbits() & ZPendingFlag::C_ruleMask); }
    // The check of a pending block and of the rules other than pendingOrInputWritten.
    bool zneedToProcessByOtherRule(bool* flags);
    // The check of a block whose rule is `own`. Base: false.
    virtual bool ZneedToProcessOwn(bool* flags);

    // Set and cleared under the state lock; read without it by the pass check. Declared last, so
    // it sits beside the input count and inBuf that the same check reads.
    ZPendingFlag processPending;

private:
    JUCE_DECLARE_NON_COPYABLE(ZCTLModuleComponent)
};

// The base of every concrete block: buffer IDs of its points, sequence ID, the logic buffer pool.
class ZCTLCompilableComponent : public ZCTLModuleComponent
{
public:
    static constexpr int C_maxPoints = 64;

    ZCTLCompilableComponent();
    ~ZCTLCompilableComponent() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // DYNAMIC_ID, then IN_BUF_i / OUT_BUF_i of every existing point (absent: 0).
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // The module part, then the point buffer IDs of the points loaded.
    bool ZloadXML(juce::XmlElement* element) override;
    // DYNAMIC_ID, then every non-zero IN_BUF_i / OUT_BUF_i.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;

    // Buffers come from the compile's pools, never from the block itself: final, so that the
    // compile's copy of the wiring calls them without reading the block.
    juce::uint16 ZgetNextIOBuffer(ZorvanIOType type, juce::uint16& highestAudio, juce::uint16& highestLogic) final;
    // Nothing: logic buffer IDs are never reused within a compile.
    void ZreleaseIOBuffer(ZorvanIOType type, juce::uint16 buffer) final;
    juce::uint16 ZgetEmptyInputIOBuffer(ZorvanIOType type, juce::uint16& highestAudio,
                                        juce::uint16& highestLogic) final;
    juce::uint16 ZgetEmptyOutputIOBuffer(ZorvanIOType type, juce::uint16& highestAudio,
                                         juce::uint16& highestLogic) final;
    int ZgetDSPDeviceType() override;
    bool ZisSource() override;
    bool ZisOutput() override;

    // True when pending, or when flags[inBuf[i]] is set for an input (the rule of a compilable
    // block; blocks with a rule of their own ask it too).
    bool ZpendingOrInputWritten(const bool* flags) const
    {
        return processPending.load() || ZanyInputWritten(flags);
    }
    // Whether flags[inBuf[i]] is set for an input (false without flags).
    bool ZanyInputWritten(const bool* flags) const
    {
        if (flags == nullptr)
            return false;
        jassert(inputCount == ZgetNumInputs());
        for (int i = 0; i < inputCount; ++i)
            if (flags[inBuf[i]])
                return true;
        return false;
    }
    // Nothing: logic buffer IDs are never given back within a compile, so the release walk
    // upstream would change nothing.
    void ZreleaseAllInputPointIOBuffers() override;

    // Refreshes the cached definition (object initialise and pre-compile).
    void ZrefreshModuleDefinition();
    // Copies the point buffer IDs of the last compile into inBuf / outBuf (at most 64 each).
    void ZcopyPointBuffersFromCompile();

    // Numbers of input and output points (capped at 64 for the buffer arrays).
    int ZgetNumInputs() const;
    int ZgetNumOutputs() const;
    // Rebuilds the points, then refreshes the input count the pass check reads.
    bool ZrebuildPoints(ZPointRecord* record) override;

    // ZgetNumInputs() kept beside inBuf so the pass check reads only this block's compact fields;
    // refreshed wherever the points or inBuf are set (read it, never write it).
    juce::int32 inputCount = 0;
    juce::int32 inBuf[C_maxPoints] = {};
    juce::int32 outBuf[C_maxPoints] = {};
    juce::int16 sequenceID = 0; // DYNAMIC_ID
    ZDSPModuleDefinition* moduleDefinition = nullptr;

    static const juce::String C_dynamicIDTag; // ` DYNAMIC_ID="`

    void zpointsPutBack() override { zrefreshInputCount(); }

private:
    void zrefreshInputCount()
    {
        inputCount = ZgetNumInputs();
        processPending.ZsetForm(ZPendingFlag::C_oneInput, inputCount == 1 ? ZPendingFlag::C_oneInput : 0);
    }

    JUCE_DECLARE_NON_COPYABLE(ZCTLCompilableComponent)
};

inline bool ZCTLModuleComponent::ZneedToProcessModule(bool* flags)
{
    // A block of the usual rule that is not pending is answered inline from its inputs, one input
    // with no loop; pending blocks and the other rules out of line, so the common check stays short.
    constexpr auto C_inputs = (juce::uint8) ZRunRule::pendingOrInputWritten;
    // (That rule is set only by the compilable block's constructor.)
    const juce::uint8 state = processPending.Zbits();
    if (state == (C_inputs | ZPendingFlag::C_oneInput))
    {
        const auto* block = static_cast<const ZCTLCompilableComponent*>(this);
        jassert(block->inputCount == 1 && block->ZgetNumInputs() == 1);
        return flags != nullptr && flags[block->inBuf[0]];
    }
    if (state == C_inputs)
        return static_cast<const ZCTLCompilableComponent*>(this)->ZanyInputWritten(flags);
    return zneedToProcessByOtherRule(flags);
}

// A block whose point counts per kind the user sets (U_IN_17 ... U_OUT_19, properties 193-198).
class ZCTLCompilableUserDefinedComponent
    : public ZFieldLevel<ZCTLCompilableUserDefinedComponent, ZCTLCompilableComponent>
{
public:
    ZCTLCompilableUserDefinedComponent();
    ~ZCTLCompilableUserDefinedComponent() override;

    // Sheet rows only (the module level saves and copies the counts): 10 and 11 left off, and
    // 193-198 each the stored count plus one; a count's edit rebuilds the points (undone from a
    // copy).
    static const ZFieldList<ZCTLCompilableUserDefinedComponent> C_fields;

    void ZobjectInitialize() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZCTLCompilableUserDefinedComponent)
};

// The base of the feedback blocks: loops may close through them; their second half runs last.
class ZCTLFeedbackModuleComponent : public ZCTLCompilableComponent
{
public:
    ZCTLFeedbackModuleComponent();
    ~ZCTLFeedbackModuleComponent() override;

    // Always true: a link closing a loop through a feedback block is accepted.
    bool ZcheckLinkLoop(ZComponent* target, bool flag, unsigned int stamp) override;
    // Its run rule is never: the driver runs a feedback block at the start and end of every pass.
    // The second half, after all other blocks of a pass. Base: nothing.
    virtual void ZpostProcessControlModule(juce::var** values, bool* valid, bool* changed, int unused,
                                           juce::Array<juce::String*>& targets, juce::StringArray& texts);

private:
    JUCE_DECLARE_NON_COPYABLE(ZCTLFeedbackModuleComponent)
};

class ZDSPProxy;
class ZControlBaseComponent;

// The base of the logic, numeric and byte-string I/O blocks: ranges and the bound proxy.
// Its fields (UI_MAX, UI_MIN, UI_STEP as doubles, DSP_MAX, DSP_MIN as ints, after the compilable
// attributes) are loaded, written and cloned by its field table.
class ZCTLIOModuleComponent : public ZFieldLevel<ZCTLIOModuleComponent, ZCTLCompilableComponent>
{
public:
    static const ZFieldList<ZCTLIOModuleComponent> C_fields;

    ZCTLIOModuleComponent();
    ~ZCTLIOModuleComponent() override;

    void ZobjectInitialize() override;

    // Its run rule is always.
    // The I/O blocks' own range operations (their share builds them). Base: true / false.
    virtual bool ZcheckDSPRange(ZControlBaseComponent* control);
    virtual bool ZupdateDSPRange(ZControlBaseComponent* control);

    static constexpr double C_uiMaxDefault = 2147483647.0;
    static constexpr double C_uiMinDefault = -2147483647.0;
    static constexpr double C_uiStepDefault = 2147483647.0;
    static constexpr int C_dspMaxDefault = 2147483647;
    static constexpr int C_dspMinDefault = -2147483647;

    double uiMax = C_uiMaxDefault;
    double uiMin = C_uiMinDefault;
    double uiStep = C_uiStepDefault;
    int dspMax = C_dspMaxDefault;
    int dspMin = C_dspMinDefault;
    // The run-time proxy of the binding, attached by a driver before initialisation (not owned).
    ZDSPProxy* proxy = nullptr;

    static const juce::String C_uiMaxTag;
    static const juce::String C_uiMinTag;
    static const juce::String C_uiStepTag;
    static const juce::String C_dspMaxTag;
    static const juce::String C_dspMinTag;

private:
    JUCE_DECLARE_NON_COPYABLE(ZCTLIOModuleComponent)
};


