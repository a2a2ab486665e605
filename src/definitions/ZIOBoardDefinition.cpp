#include "definitions/ZIOBoardDefinition.h"

#include "core/ZLogger.h"

namespace
{
// Point counts are bounded by the points an object can have on one side.
int boundPointCount(int value, const char* attribute, juce::uint32 id)
{
    const int limit = ZDefinitionIDs::C_maxPointsPerSide;
    if (value <= limit && value >= -limit)
        return value;
    ZLogger::Zlog(ZLOG_WARNING, juce::String("ZIOBoardDefinition->ZloadXML: ") + attribute +
                                    " out of range, limited to 256 for definition=" + juce::String(id));
    return value > 0 ? limit : -limit;
}
} // namespace

int ZIOBoardDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZConnectivityObjectDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    ioFixed = a.Zflag("IOFIX");
    master = a.Zflag("MASTER");
    cardModuleID = a.Znumber("CARD_MODULE_ID", (int) ZDefinitionIDs::C_noID);
    numOfPoints = boundPointCount(a.Znumber("NUM_OF_POINTS"), "NUM_OF_POINTS", definitionID);
    minNumOfPoints = boundPointCount(a.Znumber("MIN_NUM_OF_POINTS", numOfPoints), "MIN_NUM_OF_POINTS", definitionID);
    supportRate = a.Znumber("SUPPORT_RATE", Z_SAMPLING_RATE_ANY);
    for (const auto& token : ZDefinitionText::ZsplitTokens(a.Ztext("AFFELIATES")))
        affiliateIDList.add(ZDefinitionText::ZparseDecimal(token));
    sku = a.Ztext("SKU");
    if (minNumOfPoints != 0 && minNumOfPoints < numOfPoints)
        for (int n = minNumOfPoints; n <= numOfPoints; ++n)
        {
            pointCountList.add(n);
            pointCountTextList.add(juce::String(n));
        }
    return id;
}
