// The five kinds of target a control binds (the generic-protocol, Lua-driver and Raruzoviru kinds
// beside their families' files).
#include "model/controls/ZControlBinding.h"

#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/controls/ZControlPresetComponents.h"
#include "model/project/ZProjectContainer.h"
#include "proxy/ZDSPProxy.h"

#include <array>

namespace
{
const char* const c_parameterCacheError =
    "ZControlBaseComponent->zobtainDSPParameterCache: Error obtaining 3rd party parameter cache";

// The first target of a control, or null.
ZDSPParameterID* zfirstTarget(const ZControlBaseComponent& control)
{
    return control.parameterList.isEmpty() ? nullptr : control.parameterList.getFirst();
}

// A kind described by its own parameter class: the primary target itself when it is one.
template <typename Parameter>
ZControlBinding::Described zdescribeByParameter(ZDSPParameterID& primary, Parameter*& cached, const char* error)
{
    cached = dynamic_cast<Parameter*>(&primary);
    if (cached != nullptr)
        return ZControlBinding::Described::ByParameter;
    ZLogger::Zlog(ZLOG_ERROR, error);
    return ZControlBinding::Described::Not;
}

// A parameter of a maker DSP module.
class ZMakerBinding final : public ZControlBinding
{
public:
    int Zkind() const override { return Z_CONTROL_TYPE_ZORVAN; }
    bool ZmoduleTarget() const override { return true; }
    bool ZmakerModuleTarget() const override { return true; }
    std::unique_ptr<ZDSPParameterID> ZmakeParameter() const override
    {
        return std::make_unique<ZDSPZorvanParameterID>();
    }
    Described Zdescribe(ZDSPParameterID& primary, ZControlTargetCache& cache, bool& periodicBroadcast) const override
    {
        periodicBroadcast = primary.ZisPeriodicBroadcastFromNetwork();
        auto* module = dynamic_cast<ZDSPModuleDefinition*>(
            ZDefinitionLibraryManager::ZgetDefinition(primary.ZgetModuleDefinitionName()));
        cache.definition = module != nullptr ? module->ZgetParameter((juce::int8) primary.ZgetDSPParamID()) : nullptr;
        return cache.definition != nullptr ? Described::ByDefinition : Described::Not;
    }
    bool ZreadsRemoteValue(ZDSPParameterID&, ZDSPProxy& proxy) const override { return proxy.ZisProxyOnline(); }
    bool ZasksMissingValue() const override { return true; }
    juce::String ZdescribeFirst(ZDSPParameterID& first, ZProjectContainer* project) const override
    {
        if (project == nullptr || dynamic_cast<ZDSPZorvanParameterID*>(&first) == nullptr)
            return {};
        const auto device = first.ZgetDeviceProjectPermID();
        const auto module = first.ZgetModulePermID();
        return project->ZgetChildComponentName(device) + "\n" + project->ZgetProjectDeviceModuleName(device, module) +
               "\nCh: " + juce::String((int) first.ZgetDSPChannelID() + 1) +
               " Aux: " + juce::String((int) first.ZgetDSPAuxID() + 1) + " - " +
               project->ZgetProjectDeviceModuleParamName(device, module, first.ZgetDSPParamID());
    }
    void ZaddSheetEntries(const ZControlSheetEntries& sheet) const override { ZaddMakerSheetEntries(sheet); }
    bool ZsheetShowsNonControllable(const ZControlBaseComponent& control, bool superUser,
                                    ZProjectContainer* project) const override
    {
        return superUser && dynamic_cast<ZDSPZorvanParameterID*>(zfirstTarget(control)) != nullptr &&
               dynamic_cast<const ZControlPresetButtonComponent*>(&control) == nullptr && project != nullptr;
    }
};

// A command of a third-party device.
class ZThirdPartyBinding final : public ZControlBinding
{
public:
    int Zkind() const override { return Z_CONTROL_TYPE_3RD_PARTY; }
    const char* ZfileFlag() const override { return "THIRD_PARTY"; }
    bool ZnamedBy(const juce::XmlElement& element) const override
    {
        return ZControlBinding::ZnamedBy(element) || ZXMLAttributes::ZreadFlag(element, "3RD_PARTY");
    }
    bool ZlistsTargets() const override { return false; }
    std::unique_ptr<ZDSPParameterID> ZmakeParameter() const override
    {
        return std::make_unique<ZDSP3rdPartyParameterID>();
    }
    Described Zdescribe(ZDSPParameterID& primary, ZControlTargetCache& cache, bool&) const override
    {
        return zdescribeByParameter(primary, cache.thirdParty, c_parameterCacheError);
    }
    ZDSP3rdPartyParameterID* ZthirdPartyOf(const ZControlTargetCache& cache) const override
    {
        return cache.thirdParty;
    }
    bool ZreadsRemoteValue(ZDSPParameterID& first, ZDSPProxy&) const override
    {
        auto* thirdParty = dynamic_cast<ZDSP3rdPartyParameterID*>(&first);
        return thirdParty != nullptr && thirdParty->readEnable;
    }
    juce::String ZdescribeFirst(ZDSPParameterID& first, ZProjectContainer*) const override
    {
        return first.ZgetParameterDescriptionName();
    }
    bool ZreadsPeriodically(ZDSPParameterID& first) const override
    {
        auto* thirdParty = dynamic_cast<ZDSP3rdPartyParameterID*>(&first);
        return thirdParty != nullptr && thirdParty->periodicRead;
    }
    ZDSP3rdPartyParameterID* ZthirdPartyTarget(ZDSPParameterID* first) const override
    {
        return dynamic_cast<ZDSP3rdPartyParameterID*>(first);
    }
    bool ZtakesRangeFromTarget(ZDSPParameterID& first) const override
    {
        return dynamic_cast<ZDSP3rdPartyParameterID*>(&first) != nullptr;
    }
    void ZaddSheetEntries(const ZControlSheetEntries& sheet) const override { ZaddThirdPartySheetEntries(sheet); }
};

const ZMakerBinding c_maker;
const ZThirdPartyBinding c_thirdParty;

// By kind number, from 1; a file's flags are tried in this order. Gathered on each call, not
// held in an array built at start-up: a control may be made before these objects are.
std::array<const ZControlBinding*, 5> zbindings()
{
    return {&c_maker, &c_thirdParty, &ZgenericControlBinding(), &ZluaDriverControlBinding(), &ZraruzoviruControlBinding()};
}
} // namespace

const ZControlBinding* ZControlBinding::Zfor(int kind)
{
    const auto bindings = zbindings();
    const int count = (int) bindings.size();
    return kind >= Z_CONTROL_TYPE_ZORVAN && kind < Z_CONTROL_TYPE_ZORVAN + count
               ? bindings[(size_t) (kind - Z_CONTROL_TYPE_ZORVAN)]
               : nullptr;
}

const ZControlBinding& ZControlBinding::ZfromFileFlags(const juce::XmlElement& element)
{
    for (auto* binding : zbindings())
        if (binding->ZfileFlag() != nullptr && binding->ZnamedBy(element))
            return *binding;
    return c_maker;
}

bool ZControlBinding::ZnamedBy(const juce::XmlElement& element) const
{
    return ZfileFlag() != nullptr && ZXMLAttributes::ZreadFlag(element, ZfileFlag());
}
