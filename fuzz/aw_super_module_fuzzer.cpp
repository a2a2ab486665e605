// Audio Weaver super-modules: a control list file's bytes, or the super-module list; the first byte picks.
// A control list is then written as the Raruzoviru netlist entries of a module of that definition.
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "model/modules/ZAWDSPModuleComponent.h"

extern "C" int zfuzz_aw_super_module_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if ((data[0] & 1) == 0)
    {
        ZAWSuperModuleDefinition definition;
        definition.ZloadSuperModuleControlListText(
            ZAWSuperModuleDefinition::ZdecodeControlListBytes(data + 1, size - 1));
        for (auto& subModule : definition.subModuleList)
            for (auto& control : subModule->controlList)
                (void) subModule->ZgetControl(control->controlName);
        // Entries grow with every element of every control: keep the text small.
        if (size <= 4096)
        {
            ZAWDSPModuleComponent module;
            module.definition = &definition;
            module.coreNumber = (data[0] >> 1) & 3;
            ZDSPRaruzoviruNetlist::Ptr netlist(new ZDSPRaruzoviruNetlist());
            juce::uint32 parameters = 0, meters = 0;
            (void) module.ZwriteNetlistParam(parameters, meters, netlist.get());
            module.definition = nullptr;
        }
    }
    else
    {
        auto& library = ZDefinitionLibraryManager::C_Singleton.awSuperModuleLibrary;
        library.ZloadLibraryText(ZInputText::ZdecodeText(data + 1, size - 1), "AWSuperModuleComponentList.xml");
        library.ZcleanupLibraries();
    }
    return 0;
}
