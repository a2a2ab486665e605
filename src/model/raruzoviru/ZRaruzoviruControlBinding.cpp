// The binding of the Raruzoviru DSP controls.
#include "model/controls/ZControlBinding.h"

#include "core/ZLogger.h"
#include "definitions/ZAWDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/project/ZProjectContainer.h"
#include "proxy/ZDSPProxy.h"

namespace
{
// A control of a Raruzoviru DSP's design.
class ZRaruzoviruBinding final : public ZControlBinding
{
public:
    int Zkind() const override { return Z_CONTROL_TYPE_RARUZOVIRU; }
    const char* ZfileFlag() const override { return "RARUZOVIRU"; }
    bool ZmoduleTarget() const override { return true; }
    const juce::String* ZparameterElementTag() const override { return &ZDSPRaruzoviruParameterID::C_elementTag; }
    // Each call makes a new, empty parameter ID that the caller owns.
    std::unique_ptr<ZDSPParameterID> ZmakeParameter() const override
    {
        return std::make_unique<ZDSPRaruzoviruParameterID>();
    }
    // Finds the definition in two steps, first the module by its definition name and then the
    // parameter within it. The flag passed by reference is left unchanged.
    Described Zdescribe(ZDSPParameterID& primary, ZControlTargetCache& cache, bool&) const override
    {
        auto* parameter = dynamic_cast<ZDSPRaruzoviruParameterID*>(&primary);
        auto* module = parameter != nullptr
                           ? dynamic_cast<ZAWDSPModuleDefinition*>(
                                 ZDefinitionLibraryManager::ZgetDefinition(parameter->ZgetModuleDefinitionName()))
                           : nullptr;
        // Assigned on failure too, so a definition from an earlier target does not linger in the
        // cache. A non-null module implies a non-null parameter, which is why one test guards
        // both.
        cache.definition =
            module != nullptr ? module->ZgetParameterDefinition(parameter->ZgetParameterDescriptionName()) : nullptr;
        if (cache.definition != nullptr)
            return Described::ByDefinition;
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->zobtainDSPParameterCache: Error obtaining Raruzoviru "
                                  "parameter cache");
        return Described::Not;
    }
    // The parameter plays no part: reading depends solely on the proxy being online.
    bool ZreadsRemoteValue(ZDSPParameterID&, ZDSPProxy& proxy) const override { return proxy.ZisProxyOnline(); }
    // Named by the names its device's design gives, like a maker target.
    juce::String ZdescribeFirst(ZDSPParameterID& first, ZProjectContainer* project) const override
    {
        if (project == nullptr)
            return {};
        // The device ID is used for both the device's name and the module lookup, since a module
        // ID is resolved within its device. The result is three lines, such as "Rack", "EQ 1" and
        // "Gain".
        const auto device = first.ZgetDeviceProjectPermID();
        return project->ZgetChildComponentName(device) + "\n" +
               project->ZgetProjectDeviceModuleName(device, first.ZgetModulePermID()) + "\n" +
               first.ZgetParameterDescriptionName();
    }
};
} // namespace

const ZControlBinding& ZraruzoviruControlBinding()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The class adds no fields of its own, which lets all controls share one instance.
    static const ZRaruzoviruBinding binding;
    return binding;
}
