#pragma once
// Binding of one response-graph type to the band parameters of one filter module.
#include <juce_core/juce_core.h>

// Filter set drawn by a response graph; 100 marks the combined form (equaliser, high-pass, low-pass).
enum ZorvanControlGraphType : juce::int32
{
    ZORVAN_GRAPH_PEQ = 0,
    ZORVAN_GRAPH_HIGH_SHELF = 1,
    ZORVAN_GRAPH_LOW_SHELF = 2,
    ZORVAN_GRAPH_ALL_PASS_1 = 3,
    ZORVAN_GRAPH_ALL_PASS_2 = 4,
    ZORVAN_GRAPH_HIGH_PASS = 5,
    ZORVAN_GRAPH_LOW_PASS = 6,
    ZORVAN_GRAPH_GEQ = 7,
    ZORVAN_GRAPH_FIR = 8,
    ZORVAN_GRAPH_CUSTOM_FIR = 9,
    ZORVAN_GRAPH_COMBINED = 100
};

class ZControlGraphID
{
public:
    static constexpr int C_numOfGraphType = 10;
    static constexpr int C_numOfParam = 12;
    static constexpr int C_numOfNamedParam = 7;
    static constexpr int C_numOfGEQBand = 31;

    // Parameter fields, in the order of C_graphTypeValueParam's flags.
    enum ZParamIndex
    {
        ZPARAM_GAIN = 0,
        ZPARAM_FREQ = 1,
        ZPARAM_BAND = 2,
        ZPARAM_SLOPE = 3,
        ZPARAM_ANGLE = 4,
        ZPARAM_BYPASS = 5,
        ZPARAM_TYPE = 6,
        ZPARAM_FIXED_1 = 7 // 7 to 11: fixed parameters 0, 1, 3, 4 and 6
    };

    ZControlGraphID();

    // Reads a GRAPH_CONTROL element, or the control element itself in the combined form (GRAPH_TYPE
    // outside 0..9), where the type already held selects the attributes. A band count above the type's
    // maximum is cut to it.
    void ZloadControlGraphParamXML(const juce::XmlElement* element);
    // "\n<GRAPH_CONTROL", the attributes, ">\n</GRAPH_CONTROL>". False at the first failed write.
    bool ZupdateControlGraphParamXML(juce::OutputStream* stream);
    bool ZupdateControlGraphParamXMLAttribute(juce::OutputStream* stream);

    juce::int32 graphType = ZORVAN_GRAPH_PEQ;
    juce::uint16 moduleID = 0;
    juce::String moduleDefinitionName;
    // Gain, frequency, band, slope, angle, bypass, type, then the five fixed parameters; -1 = unused.
    juce::int16 paramID[C_numOfParam];
    juce::uint8 numOfBand = 0;

    static const juce::uint8 C_graphTypeValueParam[C_numOfGraphType][C_numOfParam];
    static const juce::uint8 C_maxNumOfBand[C_numOfGraphType];
    static const juce::uint8 C_minNumOfBand[C_numOfGraphType];
    static const juce::int16 C_fixedParamID[C_numOfParam - C_numOfNamedParam];
    static const double C_GEQFreqValue[C_numOfGEQBand];
    static const juce::String C_GEQFreqString[C_numOfGEQBand];

    static const juce::String C_elementTag; // GRAPH_CONTROL
    static const juce::String C_graphTypeTag;
    static const juce::String C_moduleIDTag;
    static const juce::String C_moduleDefNameTag;
    static const juce::String C_paramTag[C_numOfNamedParam];
    static const juce::String C_numOfBandTag;
};
