#pragma once
// Definitions of I/O boards (option cards) and their library.
#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

class ZIOBoardDefinition : public ZConnectivityObjectDefinition
{
public:
    bool ioFixed = false;
    bool master = false;
    int cardModuleID = (int) ZDefinitionIDs::C_noID;
    int minNumOfPoints = 0;
    int numOfPoints = 0;
    juce::Array<int> pointCountList;
    juce::StringArray pointCountTextList;
    juce::Array<int> affiliateIDList;
    int supportRate = Z_SAMPLING_RATE_ANY;
    juce::String sku;

    // The board works at the rate (its SUPPORT_RATE is 4 or the rate).
    bool ZisSupportingRate(int rate) const { return supportRate == Z_SAMPLING_RATE_ANY || supportRate == rate; }

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

class ZIOBoardDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZIOBoardDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZIOBoardDefinition>(element, "ZIOBoardDefinitionLibrary");
    }
};
