#include "definitions/ZDSPModuleDefinition.h"

#include "core/ZLogger.h"

const juce::String ZDSPModuleDefinition::C_frequencyName[32] = {
    "FRQ_1",  "FRQ_2",  "FRQ_3",  "FRQ_4",  "FRQ_5",  "FRQ_6",  "FRQ_7",  "FRQ_8",  "FRQ_9",  "FRQ_10", "FRQ_11",
    "FRQ_12", "FRQ_13", "FRQ_14", "FRQ_15", "FRQ_16", "FRQ_17", "FRQ_18", "FRQ_19", "FRQ_20", "FRQ_21", "FRQ_22",
    "FRQ_23", "FRQ_24", "FRQ_25", "FRQ_26", "FRQ_27", "FRQ_28", "FRQ_29", "FRQ_30", "FRQ_31", "FRQ_32"};
const juce::String ZDSPModuleDefinition::C_delayName[8] = {"DELAY_1", "DELAY_2", "DELAY_3", "DELAY_4",
                                                           "DELAY_5", "DELAY_6", "DELAY_7", "DELAY_8"};

namespace
{
// "prefix" + n with n from 1 to maxN, no leading zeros; 0 otherwise.
int parseNumbered(const juce::String& name, const char* prefix, int prefixLength, int maxN)
{
    if (!name.startsWith(prefix))
        return 0;
    const int n = ZDefinitionText::ZparsePlainIndex(name, prefixLength, name.length());
    return (n >= 1 && n <= maxN) ? n : 0;
}

void readMemoryList(const juce::String& text, std::array<int, ZDSPModuleDefinition::C_numMemoryTypes>& target)
{
    const auto tokens = ZDefinitionText::ZsplitTokens(text);
    for (int i = 0; i < tokens.size() && i < ZDSPModuleDefinition::C_numMemoryTypes; ++i)
        target[(size_t) i] = ZDefinitionText::ZparseDecimal(tokens[i]);
}

// Adds, in rising order, the numbers n of every "<prefix>n" attribute set to TRUE in the children
// tagged tag (1 <= n <= maxN, maxN at most 32).
void readNumberedChoices(const juce::XmlElement& element, const char* tag, const char* prefix, int prefixLength,
                         int maxN, juce::Array<int>& choices, juce::StringArray& choiceTexts)
{
    for (auto* child : element.getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*child, tag))
            continue;
        const ZDefinitionAttributes c(*child);
        std::array<bool, 33> set{};
        for (int i = 0; i < c.Zsize(); ++i)
            if (c.ZvalueAt(i) == "TRUE")
                set[(size_t) parseNumbered(c.ZnameAt(i), prefix, prefixLength, maxN)] = true;
        for (int n = 1; n <= maxN; ++n)
            if (set[(size_t) n])
            {
                choices.add(n);
                choiceTexts.add(juce::String(n));
            }
    }
}
} // namespace

int ZDSPModuleDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZConnectivityObjectDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    supportedProcessors = a.Ztext("SUPPORTED_PROCESSOR");
    excludedProcessors = a.Ztext("EXCLUDED_PROCESSOR");
    excludedSamplingRates = a.Ztext("EXCLUDED_SAMPLING_RATE");
    const auto exclusive = ZDefinitionText::ZsplitTokens(a.Ztext("EXCLUSIVE_MOD_ID"));
    for (const auto& token : exclusive)
    {
        if (exclusiveModuleIDs.size() >= C_maxExclusiveModules)
        {
            ZLogger::Zlog(ZLOG_WARNING,
                          "ZDSPModuleDefinition->ZloadXML: EXCLUSIVE_MOD_ID list cut to 255 entries for definition=" +
                              juce::String(definitionID));
            break;
        }
        exclusiveModuleIDs.add(ZDefinitionText::ZparseDecimal(token));
    }
    obsolete = a.Zflag("OBSOLETE");
    isSignalSource = a.Zflag("IS_SIGNAL_SOURCE");
    isSignalOutput = a.Zflag("IS_SIGNAL_OUTPUT");
    isUseAux = a.Zflag("IS_USE_AUX");
    isMultiFrequency = a.Zflag("IS_MULTI_FREQUENCY");
    definedParam = a.Zflag("DEFINED_PARAM");
    auxName = a.Ztext("AUX_NAME");
    isPhysicalIO = a.Zflag("IS_PHYSICAL_IO");
    isNetworkIO = a.Zflag("IS_NETWORK_IO");
    isZIONetworkIO = a.Zflag("IS_ZIO_NETWORK_IO");
    noPreset = a.Zflag("NO_PRESET");
    supportExportConfig = a.Zflag("SUPPORT_EXPORT_CONFIG");

    static const char* const familyTags[C_numFamilies] = {"DSP_VARNELLO_MIPS", "DSP_TOLMAR_MIPS",
                                                          "DSP_RARUZOVIRU_MIPS"};
    for (auto* child : element.getChildIterator())
    {
        for (int f = 0; f < C_numFamilies; ++f)
        {
            if (!ZDefinitionText::ZtagIs(*child, familyTags[f]))
                continue;
            const ZDefinitionAttributes c(*child);
            perCoreLimit[(size_t) f] = c.Znumber("PER_CORE_LIMIT");
            chOnly[(size_t) f] = c.Zflag("CH_ONLY");
            mipsHardcode[(size_t) f] = c.Zflag("MIPS_HARDCODE");
            mipsBase[(size_t) f] = c.Znumber("MIPS_BASE");
            mips1Ch[(size_t) f] = c.Znumber("MIPS_1_CH");
            mipsAddCh[(size_t) f] = c.Znumber("MIPS_ADD_CH");
            dmHardcode[(size_t) f] = c.Zflag("DM_HARDCODE");
            singleMips[(size_t) f] = c.Zflag("SINGLE_MIPS");
            singleMipsGroup[(size_t) f] = c.Znumber("SINGLE_MIPS_GROUP");
            singleDmGroup[(size_t) f] = c.Znumber("SINGLE_DM_GROUP");
            readMemoryList(c.Ztext("SINGLE_DM_BASE"), singleDmBase[(size_t) f]);
            readMemoryList(c.Ztext("MEM_BASE"), memBase[(size_t) f]);
            readMemoryList(c.Ztext("MEM_1_CH"), mem1Ch[(size_t) f]);
            readMemoryList(c.Ztext("MEM_ADD_CH"), memAddCh[(size_t) f]);
        }
    }
    readNumberedChoices(element, "DSP_FREQUENCY", "FRQ_", 4, 32, frequencyChoices, frequencyChoiceTexts);
    readNumberedChoices(element, "DSP_DELAY", "DELAY_", 6, 8, delayChoices, delayChoiceTexts);
    for (auto* child : element.getChildIterator())
        if (ZDefinitionText::ZtagIs(*child, "DSP_PARAMETER"))
        {
            auto parameter = std::make_unique<ZDSPParameterDefinition>();
            const int parameterID = parameter->ZloadXML(child);
            zaddParameter(std::move(parameter), parameterID,
                          "ZDSPModuleDefinition->ZloadXML: Duplicate parameter ID :");
        }
    for (auto* child : element.getChildIterator())
        if (ZDefinitionText::ZtagIs(*child, "CTL_PARAMETER"))
        {
            auto parameter = std::make_unique<ZCTLParameterDefinition>();
            const int parameterID = parameter->ZloadXML(child);
            zaddParameter(std::move(parameter), parameterID,
                          "ZDSPModuleDefinition->ZloadXML: Duplicate parameter ID :");
        }
    return id;
}

bool ZDSPModuleDefinition::zaddParameter(std::unique_ptr<ZParameterDefinition> parameter, int loadedID,
                                         const char* logPrefix)
{
    const auto key = (juce::int8)(juce::uint8)(loadedID & 0xff);
    if (key < 0 || parameterMap.count(key) != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(logPrefix) + juce::String((int) key));
        return false;
    }
    parameterMap.emplace((int) key, std::move(parameter));
    parameterIDList.add(key);
    return true;
}

ZParameterDefinition* ZDSPModuleDefinition::ZgetParameter(juce::int8 key) const
{
    auto it = parameterMap.find((int) key);
    return it == parameterMap.end() ? nullptr : it->second.get();
}

juce::String ZDSPModuleDefinition::ZgetParameterName(juce::int8 key) const
{
    auto* parameter = ZgetParameter(key);
    return parameter != nullptr ? parameter->name : juce::String();
}

bool ZDSPModuleDefinition::ZisModuleSupportByProcessor(const juce::String& processorName) const
{
    if (processorName.isEmpty())
        return false;
    const auto key = "(" + processorName + ")";
    if (supportedProcessors.isNotEmpty())
        return supportedProcessors.contains(key);
    if (excludedProcessors.isNotEmpty())
        return !excludedProcessors.contains(key);
    return true;
}

bool ZDSPModuleDefinition::ZisModuleSupportSamplingRate(int rate) const
{
    return excludedSamplingRates.isEmpty() || !excludedSamplingRates.contains(juce::String(rate));
}
