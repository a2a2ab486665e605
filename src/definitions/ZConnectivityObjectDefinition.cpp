#include "definitions/ZConnectivityObjectDefinition.h"

#include "core/ZLogger.h"

#include <cstring>
#include <vector>

namespace
{
const char* const directionWord[3] = {"IN", "OUT", "INOUT"};

// Parses "G_g_T_t_DIR" (label false) or "G_g_T_t_DIR_p" (label true); -1 when the name is neither.
// Names are read as bytes: every part they are matched against is ASCII, so a name with other characters
// fails here as it would character by character.
int parseDimensionName(const juce::String& name, int& point)
{
    point = -1;
    const char* bytes = name.toRawUTF8();
    const int length = (int) name.getNumBytesAsUTF8();
    if (length < 10 || bytes[0] != 'G' || bytes[1] != '_')
        return -1;
    const int g = bytes[2] - '0';
    if (g < 0 || g > 3 || std::memcmp(bytes + 3, "_T_", 3) != 0)
        return -1;
    int pos = 6;
    int end = pos;
    while (end < length && bytes[end] != '_')
        ++end;
    const int t = ZDefinitionText::ZparsePlainIndex(bytes, pos, end);
    if (t < 0 || t > 20 || end >= length)
        return -1;
    pos = end + 1;
    end = pos;
    while (end < length && bytes[end] != '_')
        ++end;
    int d = -1;
    for (int k = 0; k < 3; ++k)
        if ((size_t) (end - pos) == std::strlen(directionWord[k]) &&
            std::memcmp(bytes + pos, directionWord[k], (size_t) (end - pos)) == 0)
            d = k;
    if (d < 0)
        return -1;
    if (end < length)
    {
        point = ZDefinitionText::ZparsePlainIndex(bytes, end + 1, length);
        if (point < 0)
            return -1;
    }
    return ZConnectivityObjectDefinition::ZgetDimensionIndex(g, t, d);
}

// "IN_k" / "OUT_k" with k from 1 to 128 (the filled slots of the group tables); 0 otherwise.
int parseCountName(const juce::String& name, const char* prefix, int prefixLength)
{
    const char* bytes = name.toRawUTF8();
    const int length = (int) name.getNumBytesAsUTF8();
    if (length < prefixLength || std::memcmp(bytes, prefix, (size_t) prefixLength) != 0)
        return 0;
    const int k = ZDefinitionText::ZparsePlainIndex(bytes, prefixLength, length);
    return (k >= 1 && k <= 128) ? k : 0;
}

// The texts "1" to "128" of the count choices, made once.
const juce::String& countText(int k)
{
    static const std::vector<juce::String> texts = []
    {
        std::vector<juce::String> made;
        for (int i = 0; i <= 128; ++i)
            made.emplace_back(i);
        return made;
    }();
    return texts[(size_t) k];
}

// The counts a person may choose: every one from first to 64 when the definition gives the
// range, else those flagged one by one (1 to 128).
void zaddCountOptions(juce::Array<int>& options, juce::StringArray& texts, bool toSixtyFour, int first,
                      const std::array<bool, 129>& flagged)
{
    for (int k = toSixtyFour ? first : 1; k <= (toSixtyFour ? 64 : 128); ++k)
        if (toSixtyFour || flagged[(size_t) k])
        {
            options.add(k);
            texts.add(countText(k));
        }
}
} // namespace

const juce::String ZConnectivityObjectDefinition::C_dimensionName[C_numDimensions] = {
#define Z_DIM_ROW(g, t) "G_" #g "_T_" #t "_IN", "G_" #g "_T_" #t "_OUT", "G_" #g "_T_" #t "_INOUT"
#define Z_DIM_GROUP(g)                                                                                                 \
    Z_DIM_ROW(g, 0), Z_DIM_ROW(g, 1), Z_DIM_ROW(g, 2), Z_DIM_ROW(g, 3), Z_DIM_ROW(g, 4), Z_DIM_ROW(g, 5),              \
        Z_DIM_ROW(g, 6), Z_DIM_ROW(g, 7), Z_DIM_ROW(g, 8), Z_DIM_ROW(g, 9), Z_DIM_ROW(g, 10), Z_DIM_ROW(g, 11),        \
        Z_DIM_ROW(g, 12), Z_DIM_ROW(g, 13), Z_DIM_ROW(g, 14), Z_DIM_ROW(g, 15), Z_DIM_ROW(g, 16), Z_DIM_ROW(g, 17),    \
        Z_DIM_ROW(g, 18), Z_DIM_ROW(g, 19), Z_DIM_ROW(g, 20)
    Z_DIM_GROUP(0), Z_DIM_GROUP(1), Z_DIM_GROUP(2), Z_DIM_GROUP(3)
#undef Z_DIM_GROUP
#undef Z_DIM_ROW
};

#define Z_N10(p, d) p #d "0", p #d "1", p #d "2", p #d "3", p #d "4", p #d "5", p #d "6", p #d "7", p #d "8", p #d "9"
#define Z_COUNT_TABLE(p)                                                                                               \
    p "1", p "2", p "3", p "4", p "5", p "6", p "7", p "8", p "9", Z_N10(p, 1), Z_N10(p, 2), Z_N10(p, 3), Z_N10(p, 4), \
        Z_N10(p, 5), Z_N10(p, 6), Z_N10(p, 7), Z_N10(p, 8), Z_N10(p, 9), Z_N10(p, 10), Z_N10(p, 11), p "120", p "121", \
        p "122", p "123", p "124", p "125", p "126", p "127", p "128"

const juce::String ZConnectivityObjectDefinition::C_inGroupName[C_numCountNames] = {Z_COUNT_TABLE("IN_")};
const juce::String ZConnectivityObjectDefinition::C_outGroupName[C_numCountNames] = {Z_COUNT_TABLE("OUT_")};
#undef Z_COUNT_TABLE
#undef Z_N10

int ZConnectivityObjectDefinition::ZgetDimension(ZorvanIOGroupType group, ZorvanIOType type,
                                                 ZorvanIOBehavior behavior) const
{
    const int i = ZgetDimensionIndex((int) group, (int) type, (int) behavior);
    return (i >= 0 && i < C_numDimensions) ? dimensionCounts[(size_t) i] : 0;
}

const juce::String* ZConnectivityObjectDefinition::ZgetPointLabel(int dimensionIndex, int point) const
{
    if (point < 0 || point > 255)
        return nullptr;
    auto it = pointLabels.find(ZgetLabelKey(dimensionIndex, point));
    return it == pointLabels.end() ? nullptr : &it->second;
}

int ZConnectivityObjectDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZDragableDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    for (auto* child : element.getChildIterator())
        if (ZDefinitionText::ZtagIs(*child, "IO"))
            zloadIOElement(*child);
    return id;
}

void ZConnectivityObjectDefinition::zloadIOElement(const juce::XmlElement& io)
{
    const ZDefinitionAttributes a(io);
    const auto* propagate = a.Zfind("SUPPORT_PROPAGATE");
    supportPropagate = !(propagate != nullptr && *propagate == "FALSE");
    inputOutputOffset = a.Znumber("INPUTOUTPUT_OFFSET");

    // One pass over the attributes, dispatched on their parsed names.
    std::array<int, C_numDimensions> counts{};
    struct Label
    {
        int dimension;
        int point;
        const juce::String* text;
    };
    std::vector<Label> labels;
    std::array<bool, 129> inFlags{}, outFlags{};
    for (int i = 0; i < a.Zsize(); ++i)
    {
        const auto& attributeName = a.ZnameAt(i);
        const auto& value = a.ZvalueAt(i);
        if (attributeName.startsWithChar('G'))
        {
            int point = -1;
            const int dimension = parseDimensionName(attributeName, point);
            if (dimension < 0)
                continue;
            if (point < 0)
                counts[(size_t) dimension] = ZDefinitionText::ZparseDecimal(value);
            else if (point < 256 && value.isNotEmpty())
                labels.push_back({dimension, point, &value});
        }
        else if (value == "TRUE")
        {
            if (const int k = parseCountName(attributeName, "IN_", 3))
                inFlags[(size_t) k] = true;
            else if (const int m = parseCountName(attributeName, "OUT_", 4))
                outFlags[(size_t) m] = true;
        }
    }

    std::array<bool, C_numDimensions> declaredHere{};
    for (int i = 0; i < C_numDimensions; ++i)
    {
        int n = counts[(size_t) i];
        if (n < 1)
            continue;
        hasGroup[(size_t) (i / 63)] = true;
        hasType[(size_t) ((i / 3) % 21)] = true;
        hasBehavior[(size_t) (i % 3)] = true;
        if (dimensionCounts[(size_t) i] > 0)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZConnectivityObjectDefinition->ZloadXML: Duplicate IO dimension data for :" +
                                          C_dimensionName[i] + ". Skipping!");
            continue;
        }
        if (n > ZDefinitionIDs::C_maxPointsPerSide)
        {
            ZLogger::Zlog(ZLOG_WARNING, "ZConnectivityObjectDefinition->ZloadXML: IO dimension count above 256 for :" +
                                            C_dimensionName[i] + ". Limited to 256.");
            n = ZDefinitionIDs::C_maxPointsPerSide;
        }
        dimensionCounts[(size_t) i] = n;
        declaredHere[(size_t) i] = true;
    }
    for (const auto& label : labels)
        if (declaredHere[(size_t) label.dimension] && label.point < dimensionCounts[(size_t) label.dimension])
            pointLabels.emplace(ZgetLabelKey(label.dimension, label.point), *label.text);

    const bool inputsToSixtyFour = a.Zflag("IN_1_TO_64") || a.Zflag("IN_2_TO_64");
    zaddCountOptions(inputCountOptions, inputCountTexts, inputsToSixtyFour, a.Zflag("IN_1_TO_64") ? 1 : 2, inFlags);
    zaddCountOptions(outputCountOptions, outputCountTexts, a.Zflag("OUT_1_TO_64"), 1, outFlags);
}
