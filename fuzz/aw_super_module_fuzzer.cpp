// Audio Weaver super-modules: a control list file's bytes, or the super-module list; the first byte picks.
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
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
    }
    else
    {
        auto& library = ZDefinitionLibraryManager::C_Singleton.awSuperModuleLibrary;
        library.ZloadLibraryText(ZInputText::ZdecodeText(data + 1, size - 1), "AWSuperModuleComponentList.xml");
        library.ZcleanupLibraries();
    }
    return 0;
}
