#pragma once
// Audio Weaver super-module definitions with their sub-modules and controls, and their library.
#include "definitions/ZDSPModuleDefinition.h"

#include <memory>
#include <unordered_map>
#include <vector>

// One control of a sub-module.
class ZAWSubModuleParameterDefinition
{
public:
    juce::String controlName;
    juce::uint32 controlHandle = 0;
    juce::uint32 controlMask = 0;
    juce::uint8 controlSize = 0;

    static const juce::String C_awSubModCtrlNameTag;
    static const juce::String C_awSubModCtrlHandleTag;
    static const juce::String C_awSubModCtrlMaskTag;
    static const juce::String C_awSubModCtrlSizeTag;
};

// One sub-module of a super-module.
class ZAWSubModuleDefinition
{
public:
    // Adds to list and map; refuses (logs, releases) a control whose name is taken.
    bool ZaddControl(std::unique_ptr<ZAWSubModuleParameterDefinition> control);
    ZAWSubModuleParameterDefinition* ZgetControl(const juce::String& controlName) const;

    juce::String subModuleName;
    juce::uint32 subModuleClassID = 0;
    int subModuleID = 0;
    std::vector<std::unique_ptr<ZAWSubModuleParameterDefinition>> controlList;
    std::unordered_map<juce::String, ZAWSubModuleParameterDefinition*> controlMap;

    static const juce::String C_awSubModNameTag;
    static const juce::String C_awSubModClassIDTag;
    static const juce::String C_awSubModIDTag;
    static const juce::String C_awSubModControlListTag;
};

class ZAWSuperModuleDefinition : public ZDSPModuleDefinition
{
public:
    // The DSP module load, then the control list (also when the load failed); returns the load's result.
    int ZloadXML(const juce::XmlElement* element) override;
    // Reads data folder/AWSchematicStore/NAME.controlList; true when it was read and parsed.
    bool ZloadSuperModuleControlList();
    // The text of a control list file: one character per byte, up to the first zero byte.
    static juce::String ZdecodeControlListBytes(const void* data, size_t size);
    // Reads a control list from its text.
    bool ZloadSuperModuleControlListText(const juce::String& text);
    // Adds to list and map; refuses (logs, releases) a sub-module whose name is taken.
    bool ZaddSubModule(std::unique_ptr<ZAWSubModuleDefinition> subModule);
    ZAWSubModuleDefinition* ZgetSubModule(const juce::String& subModuleName) const;

    std::vector<std::unique_ptr<ZAWSubModuleDefinition>> subModuleList;
    std::unordered_map<juce::String, ZAWSubModuleDefinition*> subModuleMap;

    static const juce::String C_schematicBinaryDirectory;
    static const juce::String C_modNameTag;
    static const juce::String C_classIDTag;
    static const juce::String C_IDTag;
    static const juce::String C_ctrlListTag;
    static const juce::String C_ctrlNameTag;
    static const juce::String C_ctrlHandleTag;
    static const juce::String C_ctrlMaskTag;
    static const juce::String C_ctrlSizeTag;
    // Deepest nesting of a control list that is parsed.
    static constexpr int C_maxJSONDepth = 64;
    // Largest control list file read.
    static constexpr juce::int64 C_maxControlListBytes = 16 * 1024 * 1024;
};

class ZAWSuperModuleDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZAWSuperModuleDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override;
};
