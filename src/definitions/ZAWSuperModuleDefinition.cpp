#include "definitions/ZAWSuperModuleDefinition.h"

#include "definitions/ZDefinitionSupport.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZNumberText.h"

const juce::String ZAWSubModuleParameterDefinition::C_awSubModCtrlNameTag{"ctrl_name"};
const juce::String ZAWSubModuleParameterDefinition::C_awSubModCtrlHandleTag{"handle"};
const juce::String ZAWSubModuleParameterDefinition::C_awSubModCtrlMaskTag{"mask"};
const juce::String ZAWSubModuleParameterDefinition::C_awSubModCtrlSizeTag{"size"};
const juce::String ZAWSubModuleDefinition::C_awSubModNameTag{"mod_name"};
const juce::String ZAWSubModuleDefinition::C_awSubModClassIDTag{"classID"};
const juce::String ZAWSubModuleDefinition::C_awSubModIDTag{"ID"};
const juce::String ZAWSubModuleDefinition::C_awSubModControlListTag{"ctrlList"};
const juce::String ZAWSuperModuleDefinition::C_schematicBinaryDirectory{"AWSchematicStore"};
const juce::String ZAWSuperModuleDefinition::C_modNameTag{"mod_name"};
const juce::String ZAWSuperModuleDefinition::C_classIDTag{"classID"};
const juce::String ZAWSuperModuleDefinition::C_IDTag{"ID"};
const juce::String ZAWSuperModuleDefinition::C_ctrlListTag{"ctrlList"};
const juce::String ZAWSuperModuleDefinition::C_ctrlNameTag{"ctrl_name"};
const juce::String ZAWSuperModuleDefinition::C_ctrlHandleTag{"handle"};
const juce::String ZAWSuperModuleDefinition::C_ctrlMaskTag{"mask"};
const juce::String ZAWSuperModuleDefinition::C_ctrlSizeTag{"size"};

namespace
{
// A property as text: a string unchanged, a number as its digits, a missing property empty.
juce::String propertyText(const juce::DynamicObject& object, const juce::String& name)
{
    const juce::Identifier id(name);
    return object.hasProperty(id) ? object.getProperty(id).toString() : juce::String();
}

bool hasAll(const juce::DynamicObject& object, std::initializer_list<const juce::String*> names)
{
    for (auto* n : names)
        if (!object.hasProperty(juce::Identifier(*n)))
            return false;
    return true;
}

// Nesting depth of arrays and objects, strings skipped.
int jsonDepth(const juce::String& text)
{
    int depth = 0, deepest = 0;
    bool inString = false;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (inString)
        {
            if (c == '\\')
            {
                ++p;
                if (p.isEmpty())
                    break;
            }
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = juce::jmax(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}
} // namespace

bool ZAWSubModuleDefinition::ZaddControl(std::unique_ptr<ZAWSubModuleParameterDefinition> control)
{
    if (control == nullptr)
        return false;
    if (controlMap.count(control->controlName) != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZAWSubModuleDefinition::ZaddControl: Duplicate control name : " + control->controlName);
        return false;
    }
    controlMap.emplace(control->controlName, control.get());
    controlList.push_back(std::move(control));
    return true;
}

ZAWSubModuleParameterDefinition* ZAWSubModuleDefinition::ZgetControl(const juce::String& controlName) const
{
    auto it = controlMap.find(controlName);
    return it == controlMap.end() ? nullptr : it->second;
}

int ZAWSuperModuleDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZDSPModuleDefinition::ZloadXML(element);
    if (!ZloadSuperModuleControlList())
        ZLogger::Zlog(ZLOG_ERROR, "ZAWSuperModuleDefinition->ZloadXML: Error loading super module control list.");
    return id;
}

bool ZAWSuperModuleDefinition::ZaddSubModule(std::unique_ptr<ZAWSubModuleDefinition> subModule)
{
    if (subModule == nullptr)
        return false;
    if (subModuleMap.count(subModule->subModuleName) != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZAWSuperModuleDefinition::ZaddSubModule: Duplicate sub module name : " +
                                      subModule->subModuleName);
        return false;
    }
    subModuleMap.emplace(subModule->subModuleName, subModule.get());
    subModuleList.push_back(std::move(subModule));
    return true;
}

ZAWSubModuleDefinition* ZAWSuperModuleDefinition::ZgetSubModule(const juce::String& subModuleName) const
{
    auto it = subModuleMap.find(subModuleName);
    return it == subModuleMap.end() ? nullptr : it->second;
}

bool ZAWSuperModuleDefinition::ZloadSuperModuleControlList()
{
    const auto path =
        ZDefinitionSupport::ZgetDataFolder() + "/" + C_schematicBinaryDirectory + "/" + name + ".controlList";
    const juce::File file = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: File Not Found : " + path);
        return false;
    }
    juce::MemoryBlock bytes;
    if (file.getSize() <= C_maxControlListBytes)
        file.loadFileAsData(bytes);
    return ZloadSuperModuleControlListText(ZdecodeControlListBytes(bytes.getData(), bytes.getSize()));
}

juce::String ZAWSuperModuleDefinition::ZdecodeControlListBytes(const void* data, size_t size)
{
    // One character per byte, up to the first zero byte.
    std::vector<juce::juce_wchar> characters;
    characters.reserve(size + 1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size && bytes[i] != 0; ++i)
        characters.push_back((juce::juce_wchar) bytes[i]);
    characters.push_back(0);
    return juce::String(juce::CharPointer_UTF32(characters.data()));
}

bool ZAWSuperModuleDefinition::ZloadSuperModuleControlListText(const juce::String& fileText)
{
    juce::String text(fileText);
    if (text.length() >= 2 && text.startsWithChar('"') && text.endsWithChar('"'))
        text = text.substring(1, text.length() - 1);
    text = text.replace("\\\"", "\"");

    if (jsonDepth(text) > C_maxJSONDepth)
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Error loading in control list : nesting too deep");
        return false;
    }
    juce::String numberProblem;
    if (!ZNumberText::ZcheckJSONNumbers(text, numberProblem))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Error loading in control list : " +
                          numberProblem);
        return false;
    }
    juce::var root;
    const auto result = ZInputText::ZparseJSON(text, root);
    if (result.failed())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Error loading in control list : " +
                          result.getErrorMessage());
        return false;
    }
    auto* entries = root.getArray();
    if (entries == nullptr)
        return true;
    for (const auto& entry : *entries)
    {
        auto* object = entry.getDynamicObject();
        if (object == nullptr || !hasAll(*object, {&C_modNameTag, &C_classIDTag}))
            continue;
        auto subModule = std::make_unique<ZAWSubModuleDefinition>();
        subModule->subModuleName = propertyText(*object, C_modNameTag);
        subModule->subModuleClassID = ZDefinitionText::ZparseHex(propertyText(*object, C_classIDTag));
        subModule->subModuleID = ZDefinitionText::ZparseDecimal(propertyText(*object, C_IDTag));
        auto* sub = subModule.get();
        if (!ZaddSubModule(std::move(subModule)))
            continue;
        const auto controls = object->getProperty(juce::Identifier(C_ctrlListTag));
        if (auto* list = controls.getArray())
            for (const auto& c : *list)
            {
                auto* control = c.getDynamicObject();
                if (control == nullptr ||
                    !hasAll(*control, {&C_ctrlNameTag, &C_ctrlHandleTag, &C_ctrlMaskTag, &C_ctrlSizeTag}))
                    continue;
                auto parameter = std::make_unique<ZAWSubModuleParameterDefinition>();
                parameter->controlName = propertyText(*control, C_ctrlNameTag);
                parameter->controlHandle = ZDefinitionText::ZparseHex(propertyText(*control, C_ctrlHandleTag));
                parameter->controlMask = ZDefinitionText::ZparseHex(propertyText(*control, C_ctrlMaskTag));
                parameter->controlSize =
                    (juce::uint8)(ZDefinitionText::ZparseHex(propertyText(*control, C_ctrlSizeTag)) & 0xff);
                sub->ZaddControl(std::move(parameter));
            }
    }
    return true;
}

bool ZAWSuperModuleDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement* element)
{
    auto definition = std::make_unique<ZAWSuperModuleDefinition>();
    if (definition->ZloadXML(element) == 0)
    {
        zlogInvalidDefinition("ZAWSuperModuleDefinitionLibrary");
        return false;
    }
    zadoptDefinition(std::move(definition));
    return true;
}
