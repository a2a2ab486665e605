// The bindings of the generic-protocol and Lua-driver controls.
#include "model/controls/ZControlBinding.h"

#include "core/ZLogger.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/project/ZProjectContainer.h"
#include "texts/ZLabelText.h"

namespace
{
const char* const c_parameterCacheError =
    "ZControlBaseComponent->zobtainDSPParameterCache: Error obtaining 3rd party parameter cache";

// The control's only target is a generic parameter.
bool zhasSingleGenericTarget(const ZControlBaseComponent& control)
{
    // The emptiness test runs before the first entry is looked at. A first target of another kind
    // fails the cast, and a control with two generic targets fails the size test.
    return !control.parameterList.isEmpty() &&
           dynamic_cast<ZDSPGenericParameterID*>(control.parameterList.getFirst()) != nullptr &&
           control.parameterList.size() == 1;
}

// A parameter of a device spoken to through a generic protocol or a Lua driver.
class ZGenericBinding : public ZControlBinding
{
public:
    bool ZgenericProtocol() const override { return true; }
    // The caller owns the new parameter.
    std::unique_ptr<ZDSPParameterID> ZmakeParameter() const override
    {
        return std::make_unique<ZDSPGenericParameterID>();
    }
    Described Zdescribe(ZDSPParameterID& primary, ZControlTargetCache& cache, bool&) const override
    {
        // Assigned even when the cast fails, so the cache never keeps the generic parameter of an
        // earlier call.
        cache.generic = dynamic_cast<ZDSPGenericParameterID*>(&primary);
        if (cache.generic != nullptr)
            return Described::ByParameter;
        ZLogger::Zlog(ZLOG_ERROR, c_parameterCacheError);
        return Described::Not;
    }
    // Answers from the cache that Zdescribe filled, so it is null after a Zdescribe that returned
    // Not.
    ZProtocolParameter* ZgenericOf(const ZControlTargetCache& cache) const override { return cache.generic; }
    bool ZreadsRemoteValue(ZDSPParameterID& first, ZDSPProxy&) const override
    {
        auto* generic = dynamic_cast<ZDSPGenericParameterID*>(&first);
        // A message ID of 0 means there is no read message, so no remote value is read; any other
        // ID counts.
        return generic != nullptr && generic->readMsgID != 0;
    }
    juce::String ZdescribeFirst(ZDSPParameterID& first, ZProjectContainer* project) const override
    {
        auto* generic = dynamic_cast<ZDSPGenericParameterID*>(&first);
        // Without a project no device name can be looked up, so the whole description is empty,
        // not just its first line.
        if (project == nullptr || generic == nullptr)
            return {};
        const auto device = generic->ZgetDeviceProjectPermID();
        // Device ID 0 stands for no project device: it takes the fixed label 60 instead of a
        // lookup in the project.
        const juce::String deviceName =
            device == 0 ? ZLabelText::ZgetLabelText(60) : project->ZgetChildComponentName(device);
        return deviceName + "\n" + generic->ZgetParameterDescriptionName();
    }
};

// Adds to the shared generic behaviour periodic reading, a range taken from the target, an own
// scale and an XML element tag for its parameter.
class ZGenericProtocolBinding final : public ZGenericBinding
{
public:
    int Zkind() const override { return Z_CONTROL_TYPE_GENERIC; }
    const char* ZfileFlag() const override { return "GENERIC"; }
    bool ZsuperUserTunesConnection() const override { return true; }
    bool ZcarriesOwnScale() const override { return true; }
    bool ZreadsPeriodically(ZDSPParameterID& first) const override
    {
        auto* generic = dynamic_cast<ZDSPGenericParameterID*>(&first);
        return generic != nullptr && generic->periodicRead;
    }
    bool ZtakesRangeFromTarget(ZDSPParameterID& first) const override
    {
        // The kind of the target alone decides; no value of the parameter is looked at.
        return dynamic_cast<ZDSPGenericParameterID*>(&first) != nullptr;
    }
    // Points at a static member, so the caller must not delete it.
    const juce::String* ZparameterElementTag() const override { return &ZDSPGenericParameterID::C_elementTag; }
    void ZaddSheetEntries(const ZControlSheetEntries& sheet) const override { ZaddGenericSheetEntries(sheet); }
    // Shown with the network delay.
    bool ZsheetShowsNonControllable(const ZControlBaseComponent& control, bool superUser,
                                    ZProjectContainer* project) const override
    {
        // All three must hold: a super user, exactly one target that is generic, and a project.
        return superUser && zhasSingleGenericTarget(control) && project != nullptr;
    }
};

// Does not override the periodic read, range, scale and element tag methods, so for those a Lua
// driver control has the answers of ZControlBinding.
class ZLuaDriverBinding final : public ZGenericBinding
{
public:
    int Zkind() const override { return Z_CONTROL_TYPE_LUA_DRIVER; }
    const char* ZfileFlag() const override { return "LUA_DRIVER"; }
    bool ZluaDriverObject() const override { return true; }
    void ZaddSheetEntries(const ZControlSheetEntries& sheet) const override { ZaddLuaDriverSheetEntries(sheet); }
    bool ZsheetShowsNonControllable(const ZControlBaseComponent& control, bool, ZProjectContainer*) const override
    {
        // Unlike the generic protocol, neither the super user flag nor the project counts here.
        return zhasSingleGenericTarget(control);
    }
};
} // namespace

const ZControlBinding& ZgenericControlBinding()
{
    // Built on the first call and shared by every caller. One const instance is enough because the
    // binding classes hold no fields: what belongs to a control comes in through the arguments.
    static const ZGenericProtocolBinding binding;
    return binding;
}

const ZControlBinding& ZluaDriverControlBinding()
{
    static const ZLuaDriverBinding binding;
    return binding;
}
