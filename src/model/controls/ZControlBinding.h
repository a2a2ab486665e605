#pragma once
// What a control's kind of target decides: the class of its targets, how the primary target is
// described, how its value is read again from a device, and how the kind is saved. One class per
// kind; a control takes its kind's binding when it is bound and asks it instead of the kind number.
#include <juce_core/juce_core.h>

#include <memory>

class ZControlBaseComponent;
class ZDSP3rdPartyParameterID;
class ZDSPParameterID;
class ZDSPProxy;
class ZParameterDefinition;
class ZProjectContainer;
class ZPropertyDataList;
class ZProtocolParameter;

// The primary target's description a control keeps: a definition (DSP module targets) or the
// third-party or generic parameter itself (an entry of the control's list).
struct ZControlTargetCache
{
    ZParameterDefinition* definition = nullptr;  // shared
    ZDSP3rdPartyParameterID* thirdParty = nullptr;
    ZProtocolParameter* generic = nullptr;
};

// A binding's entries of a control's property sheet: the list, the control, its project (may be
// null), and which entries are read-only: r the design entries, s the super user's.
struct ZControlSheetEntries
{
    ZPropertyDataList& list;
    const ZControlBaseComponent& control;
    ZProjectContainer* project;
    bool r, s, superUser;
};

// The sheet entries of each kind's first target (defined with the control's sheet).
void ZaddMakerSheetEntries(const ZControlSheetEntries& sheet);
void ZaddThirdPartySheetEntries(const ZControlSheetEntries& sheet);
void ZaddGenericSheetEntries(const ZControlSheetEntries& sheet);
void ZaddLuaDriverSheetEntries(const ZControlSheetEntries& sheet);

class ZControlBinding
{
public:
    virtual ~ZControlBinding() = default;

    // The binding of a kind number (ZControlType); null for a number no kind has.
    static const ZControlBinding* Zfor(int kind);
    // The kind whose flag an element carries; the maker kind when it carries none.
    static const ZControlBinding& ZfromFileFlags(const juce::XmlElement& element);

    // The kind number files and panels know.
    virtual int Zkind() const = 0;
    // The flag the element carries for the kind; null for the maker kind, which carries none.
    virtual const char* ZfileFlag() const { return nullptr; }
    // Whether an element read names this kind (its flag, or a form older files wrote).
    virtual bool ZnamedBy(const juce::XmlElement& element) const;
    // Targets are parameters of a DSP module: described by a definition, held offline by the
    // module; the other kinds only display offline.
    virtual bool ZmoduleTarget() const { return false; }
    // Targets are parameters of a maker DSP module, addressed by device, module, channel and aux,
    // each with its native control string; a maker controller serves them.
    virtual bool ZmakerModuleTarget() const { return false; }
    // Targets are parameters of a device spoken to through a generic protocol or a Lua driver.
    virtual bool ZgenericProtocol() const { return false; }
    // Targets are objects of a Lua driver, named by their first text key; the driver keeps the
    // control's range and may give its options.
    virtual bool ZluaDriverObject() const { return false; }
    // The super user tunes the first target's connection: its dialog, network delay and
    // periodic reading.
    virtual bool ZsuperUserTunesConnection() const { return false; }
    // The control itself holds the range and option names its values are shown by (its target
    // has no definition of them), and passes them on when dropped on another control.
    virtual bool ZcarriesOwnScale() const { return false; }
    // Whether the first target's value is read again periodically while the panel shows it.
    virtual bool ZreadsPeriodically(ZDSPParameterID&) const { return false; }
    // The first target as the third-party command the sheet edits; null for the other kinds.
    virtual ZDSP3rdPartyParameterID* ZthirdPartyTarget(ZDSPParameterID*) const { return nullptr; }
    // Whether a range the person left unset is taken from the first target when its target
    // dialog is accepted: a target of the kind's own third-party or generic class.
    virtual bool ZtakesRangeFromTarget(ZDSPParameterID&) const { return false; }
    // Targets of several devices or parameters may be listed (all kinds but the third-party one).
    virtual bool ZlistsTargets() const { return true; }
    // The element a target of the kind's own class is written as; null when the kind's targets
    // are read under the other kinds' elements.
    virtual const juce::String* ZparameterElementTag() const { return nullptr; }
    // A new, empty target of the kind's class.
    virtual std::unique_ptr<ZDSPParameterID> ZmakeParameter() const = 0;

    enum class Described
    {
        ByDefinition, // cache.definition found
        ByParameter,  // cache.thirdParty or cache.generic is the primary target itself
        Not
    };
    // Describes the primary target into the cache (errors logged). A maker target also gives
    // whether its device broadcasts the value periodically.
    virtual Described Zdescribe(ZDSPParameterID& primary, ZControlTargetCache& cache,
                                bool& periodicBroadcast) const = 0;
    // The third-party (generic) parameter describing the primary target, when the kind has one.
    virtual ZDSP3rdPartyParameterID* ZthirdPartyOf(const ZControlTargetCache&) const { return nullptr; }
    virtual ZProtocolParameter* ZgenericOf(const ZControlTargetCache&) const { return nullptr; }

    // Whether the first target's value is read again from its proxy on request.
    virtual bool ZreadsRemoteValue(ZDSPParameterID& first, ZDSPProxy& proxy) const = 0;
    // An online proxy without a value asks its device for it (maker devices report a value only
    // when subscribed or in a full read).
    virtual bool ZasksMissingValue() const { return false; }
    // The first target as the inspector and the detail texts name it; empty when unknown.
    virtual juce::String ZdescribeFirst(ZDSPParameterID& first, ZProjectContainer* project) const = 0;

    // Adds the kind's entries of the property sheet.
    virtual void ZaddSheetEntries(const ZControlSheetEntries&) const {}
    // Whether the sheet offers the non-controllable entry (project may be null).
    virtual bool ZsheetShowsNonControllable(const ZControlBaseComponent&, bool /*superUser*/,
                                            ZProjectContainer* /*project*/) const
    {
        return false;
    }
};

// The binding of the Raruzoviru kind (defined beside the family's parameter class).
const ZControlBinding& ZraruzoviruControlBinding();
// The bindings of the generic-protocol and Lua-driver kinds (defined beside the family's files).
const ZControlBinding& ZgenericControlBinding();
const ZControlBinding& ZluaDriverControlBinding();
