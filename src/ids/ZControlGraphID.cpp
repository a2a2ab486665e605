#include "ids/ZControlGraphID.h"

#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "ids/ZDSPParameterID.h"

// clang-format off
const juce::uint8 ZControlGraphID::C_graphTypeValueParam[C_numOfGraphType][C_numOfParam] = {
    { 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
    { 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
    { 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
    { 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0 },
    { 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
    { 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0 },
    { 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0 },
    { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
    { 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0 },
    { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 },
};
// clang-format on
const juce::uint8 ZControlGraphID::C_maxNumOfBand[C_numOfGraphType] = {8, 1, 1, 1, 1, 1, 1, 31, 10, 10};
const juce::uint8 ZControlGraphID::C_minNumOfBand[C_numOfGraphType] = {1, 1, 1, 1, 1, 1, 1, 10, 1, 1};
const juce::int16 ZControlGraphID::C_fixedParamID[C_numOfParam - C_numOfNamedParam] = {0, 1, 3, 4, 6};

const double ZControlGraphID::C_GEQFreqValue[C_numOfGEQBand] = {20,   25,   31.5, 40,    50,    63,    80,   100,
                                                                125,  160,  200,  250,   315,   400,   500,  630,
                                                                800,  1000, 1250, 1600,  2000,  2500,  3150, 4000,
                                                                5000, 6300, 8000, 10000, 12500, 16000, 20000};
const juce::String ZControlGraphID::C_GEQFreqString[C_numOfGEQBand] = {"20",    "25",   "31.5", "40",   "50",    "63",
                                                                       "80",    "100",  "125",  "160",  "200",   "250",
                                                                       "315",   "400",  "500",  "630",  "800",   "1K",
                                                                       "1.25K", "1.6K", "2K",   "2.5K", "3.15K", "4K",
                                                                       "5K",    "6.3K", "8K",   "10K",  "12.5K", "16K",
                                                                       "20K"};

const juce::String ZControlGraphID::C_elementTag("GRAPH_CONTROL");
const juce::String ZControlGraphID::C_graphTypeTag("GRAPH_TYPE");
const juce::String ZControlGraphID::C_moduleIDTag("GRAPH_MODULE_ID");
const juce::String ZControlGraphID::C_moduleDefNameTag("GRAPH_MODULE_DEF_NAME");
const juce::String ZControlGraphID::C_paramTag[C_numOfNamedParam] = {"GRAPH_GAIN_PARAM_ID",  "GRAPH_FREQ_PARAM_ID",
                                                                     "GRAPH_BAND_PARAM_ID",  "GRAPH_SLOPE_PARAM_ID",
                                                                     "GRAPH_ANGLE_PARAM_ID", "GRAPH_BYPASS_PARAM_ID",
                                                                     "GRAPH_TYPE_PARAM_ID"};
const juce::String ZControlGraphID::C_numOfBandTag("GRAPH_NUM_BAND");

ZControlGraphID::ZControlGraphID()
{
    for (auto& id : paramID)
        id = -1;
}

namespace
{
juce::int16 zreadParam(const juce::XmlElement& element, const char* name)
{
    return (juce::int16) ZDSPParameterID::ZreadDecimalAttribute(element, name, -1);
}
} // namespace

bool ZControlGraphID::ZupdateControlGraphParamXML(juce::OutputStream* stream)
{
    if (stream == nullptr || !ZXMLUtility::ZappendText(stream, "\n<" + C_elementTag))
        return false;
    if (!ZupdateControlGraphParamXMLAttribute(stream))
        return false;
    return ZXMLUtility::ZappendText(stream, ">\n</" + C_elementTag + ">");
}

bool ZControlGraphID::ZupdateControlGraphParamXMLAttribute(juce::OutputStream* stream)
{
    if (stream == nullptr)
        return false;
    if (!ZXMLAttributes::Zwrite(stream, C_graphTypeTag, juce::String(graphType)) ||
        !ZXMLAttributes::Zwrite(stream, C_moduleIDTag, juce::String((int) moduleID)) ||
        !ZXMLAttributes::Zwrite(stream, C_moduleDefNameTag, moduleDefinitionName))
        return false;
    for (int i = 0; i < C_numOfNamedParam; ++i)
        if (paramID[i] >= 0 && !ZXMLAttributes::Zwrite(stream, C_paramTag[i], juce::String((int) paramID[i])))
            return false;
    if (numOfBand != 0 && !ZXMLAttributes::Zwrite(stream, C_numOfBandTag, juce::String((int) numOfBand)))
        return false;
    return true;
}

void ZControlGraphID::ZloadControlGraphParamXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    const auto type = ZDSPParameterID::ZreadDecimalAttribute(*element, C_graphTypeTag);
    moduleID = (juce::uint16) ZDSPParameterID::ZreadDecimalAttribute(*element, C_moduleIDTag);
    moduleDefinitionName = element->getStringAttribute(C_moduleDefNameTag);

    if (type >= 0 && type < C_numOfGraphType)
    {
        graphType = (juce::int32) type;
        const auto* flags = C_graphTypeValueParam[graphType];
        for (int i = 0; i < C_numOfNamedParam; ++i)
            if (flags[i] != 0)
                paramID[i] = (juce::int16) ZDSPParameterID::ZreadDecimalAttribute(*element, C_paramTag[i], -1);
        for (int i = C_numOfNamedParam; i < C_numOfParam; ++i)
            if (flags[i] != 0)
                paramID[i] = C_fixedParamID[i - C_numOfNamedParam];
        if (graphType == ZORVAN_GRAPH_HIGH_PASS || graphType == ZORVAN_GRAPH_LOW_PASS)
            numOfBand = 1;
        else
            numOfBand = (juce::uint8) juce::jlimit<juce::int64>(0, C_maxNumOfBand[graphType],
                                                                ZDSPParameterID::ZreadDecimalAttribute(*element,
                                                                                                       C_numOfBandTag));
        return;
    }

    // Combined form: the type already held picks the attributes.
    switch (graphType)
    {
    case ZORVAN_GRAPH_PEQ:
        paramID[ZPARAM_GAIN] = zreadParam(*element, "GRAPH_GAIN_PARAM_ID");
        paramID[ZPARAM_FREQ] = zreadParam(*element, "GRAPH_FREQ_PARAM_ID");
        paramID[ZPARAM_BAND] = zreadParam(*element, "GRAPH_BAND_PARAM_ID");
        paramID[ZPARAM_BYPASS] = zreadParam(*element, "GRAPH_BYPASS_PARAM_ID");
        numOfBand = 8;
        break;
    case ZORVAN_GRAPH_HIGH_PASS:
        paramID[ZPARAM_FREQ] = zreadParam(*element, "GRAPH_HP_FREQ_PARAM_ID");
        paramID[ZPARAM_SLOPE] = zreadParam(*element, "GRAPH_HP_SLOPE_PARAM_ID");
        paramID[ZPARAM_BYPASS] = zreadParam(*element, "GRAPH_HP_BYPASS_PARAM_ID");
        paramID[ZPARAM_TYPE] = zreadParam(*element, "GRAPH_HP_TYPE_PARAM_ID");
        numOfBand = 1;
        break;
    case ZORVAN_GRAPH_LOW_PASS:
        paramID[ZPARAM_FREQ] = zreadParam(*element, "GRAPH_LP_FREQ_PARAM_ID");
        paramID[ZPARAM_SLOPE] = zreadParam(*element, "GRAPH_LP_SLOPE_PARAM_ID");
        paramID[ZPARAM_BYPASS] = zreadParam(*element, "GRAPH_LP_BYPASS_PARAM_ID");
        paramID[ZPARAM_TYPE] = zreadParam(*element, "GRAPH_LP_TYPE_PARAM_ID");
        numOfBand = 1;
        break;
    default:
        break;
    }
}
