// The fixed option lists of the inspector's choice boxes and the properties that use them.
#include "gui/inspector/ZObjectPropertyDisplay.h"

#include "texts/ZLabelText.h"

// The lists come in pairs: the text at an index belongs to the ID at the same index, so both
// arrays of a pair have to be filled and reordered together. They are empty until ZfillOptionLists
// has run.
juce::StringArray ZObjectPropertyDisplay::C_fontSizeString;
juce::Array<int> ZObjectPropertyDisplay::C_fontSizeID;
juce::StringArray ZObjectPropertyDisplay::C_meterNumLEDString;
juce::Array<int> ZObjectPropertyDisplay::C_meterNumLEDID;
juce::StringArray ZObjectPropertyDisplay::C_controlPageButtonTypeString;
juce::Array<int> ZObjectPropertyDisplay::C_controlPageButtonTypeID;
juce::StringArray ZObjectPropertyDisplay::C_controlDialTypeString;
juce::Array<int> ZObjectPropertyDisplay::C_controlDialTypeID;
juce::StringArray ZObjectPropertyDisplay::C_controlMeterTypeString;
juce::Array<int> ZObjectPropertyDisplay::C_controlMeterTypeID;
juce::StringArray ZObjectPropertyDisplay::C_controlButtonTypeString;
juce::Array<int> ZObjectPropertyDisplay::C_controlButtonTypeID;
juce::StringArray ZObjectPropertyDisplay::C_controlLineTypeString;
juce::Array<int> ZObjectPropertyDisplay::C_controlLineTypeID;
juce::StringArray ZObjectPropertyDisplay::C_controlLineThicknessString;
juce::Array<int> ZObjectPropertyDisplay::C_controlLineThicknessID;
juce::StringArray ZObjectPropertyDisplay::C_device64IOString;
juce::Array<int> ZObjectPropertyDisplay::C_device64IOID;
juce::StringArray ZObjectPropertyDisplay::C_device128IOString;
juce::Array<int> ZObjectPropertyDisplay::C_device128IOID;
juce::StringArray ZObjectPropertyDisplay::C_deviceEthernetIOString;
juce::Array<int> ZObjectPropertyDisplay::C_deviceEthernetIOID;
juce::StringArray ZObjectPropertyDisplay::C_3rdPartyTransportString;
juce::Array<int> ZObjectPropertyDisplay::C_3rdPartyTransportID;
juce::StringArray ZObjectPropertyDisplay::C_firNumOfTapString;
juce::Array<int> ZObjectPropertyDisplay::C_firNumOfTapID;
juce::StringArray ZObjectPropertyDisplay::C_wallControlTypeString;
juce::Array<int> ZObjectPropertyDisplay::C_wallControlTypeID;
juce::StringArray ZObjectPropertyDisplay::C_controlAccessTimeoutString;
juce::Array<int> ZObjectPropertyDisplay::C_controlAccessTimeoutID;
juce::StringArray ZObjectPropertyDisplay::C_vessaSliderTimeoutString;
juce::Array<int> ZObjectPropertyDisplay::C_vessaSliderTimeoutID;
juce::StringArray ZObjectPropertyDisplay::C_numOfDecimalString;
juce::Array<int> ZObjectPropertyDisplay::C_numOfDecimalID;
juce::StringArray ZObjectPropertyDisplay::C_masterEnableString;
juce::Array<int> ZObjectPropertyDisplay::C_masterEnableID;
juce::StringArray ZObjectPropertyDisplay::C_miniButtonActionString;
juce::Array<int> ZObjectPropertyDisplay::C_miniButtonActionID;
juce::StringArray ZObjectPropertyDisplay::C_controlPanelLEDColourString;
juce::Array<int> ZObjectPropertyDisplay::C_controlPanelLEDColourID;

namespace
{
// Replaces a pair of lists. Both initializer lists must have the same length, because a text and
// its ID are tied by index alone. The IDs need not ascend; the order given here is the order of
// the entries.
void zfill(juce::StringArray& texts, juce::Array<int>& ids, std::initializer_list<const char*> newTexts,
           std::initializer_list<int> newIDs)
{
    // Clearing first lets ZfillOptionLists run again without doubling the entries.
    texts.clear();
    ids.clear();
    // fromUTF8 also takes text outside ASCII, which juce::String's plain const char* constructor
    // is not meant for.
    for (const char* t : newTexts)
        texts.add(juce::String::fromUTF8(t));
    for (int id : newIDs)
        ids.add(id);
}

// Texts that are their IDs in decimal.
void zfillNumbers(juce::StringArray& texts, juce::Array<int>& ids, std::initializer_list<int> numbers)
{
    // The number goes in as text and as ID, so a chosen ID can be used as the value without a
    // lookup.
    texts.clear();
    ids.clear();
    for (int n : numbers)
    {
        texts.add(juce::String(n));
        ids.add(n);
    }
}

// "None" with ID 1, then 1 to last with IDs 2 to last + 1.
void zfillChannels(juce::StringArray& texts, juce::Array<int>& ids, int last)
{
    // For last = 8 this gives nine entries, from "None" with ID 1 to "8" with ID 9. A channel is
    // its ID minus 1, and the shift keeps ID 0 free, which juce::ComboBox takes as no selection.
    texts.clear();
    ids.clear();
    texts.add("None");
    ids.add(1);
    for (int n = 1; n <= last; ++n)
    {
        texts.add(juce::String(n));
        ids.add(n + 1);
    }
}

// The four choices named by labels, in the current language.
void zfillLabelTexts()
{
    using D = ZObjectPropertyDisplay;
    // These texts are read from the label table at the time of the call, so they go stale when the
    // language changes. The assignments replace the old entries, while the IDs stay 1 and 2.
    D::C_masterEnableString = {ZLabelText::ZgetLabelText(269), ZLabelText::ZgetLabelText(721)};
    D::C_masterEnableID = {1, 2};
    D::C_miniButtonActionString = {ZLabelText::ZgetLabelText(781), ZLabelText::ZgetLabelText(780)};
    D::C_miniButtonActionID = {1, 2};
}
} // namespace

// Needs the label table ready, as zfillLabelTexts reads captions from it. It may be repeated,
// since each fill replaces what was there.
void ZObjectPropertyDisplay::ZfillOptionLists()
{
    zfillNumbers(C_fontSizeString, C_fontSizeID, {7, 8, 9, 10, 12, 14, 15, 16, 20, 24, 32, 48, 72});
    zfillNumbers(C_meterNumLEDString, C_meterNumLEDID, {8, 12, 16, 24, 32});
    zfill(C_controlPageButtonTypeString, C_controlPageButtonTypeID, {"Text Label Button", "Image Button"}, {1, 2});
    // The IDs do not follow the display order: "Vertical Custom Slider" is second with ID 9 and
    // "Round Dial" seventh with ID 1. An entry can be moved if its ID moves along, but its index
    // cannot stand in for the ID.
    zfill(C_controlDialTypeString, C_controlDialTypeID,
          {"Vertical Slider", "Vertical Custom Slider", "Horizontal Slider", "Horizontal Custom Slider", "Compact Dial",
           "Text Dial", "Round Dial", "Custom Round Dial", "Up/Down Dial", "Up/Donn Dial with Scale", "Option Box",
           "Radio Button"},
          {2, 9, 3, 10, 8, 4, 1, 11, 5, 6, 7, 12});
    zfill(C_controlMeterTypeString, C_controlMeterTypeID,
          {"Vertical Meter", "Horizontal Meter", "Vertical Peak Meter", "Horizontal Peak Meter"}, {1, 2, 3, 4});
    // Here too the ID differs from the position: "Image Push/Action Button" is fourth with ID 7,
    // "Toggle Button" sixth with ID 4.
    zfill(C_controlButtonTypeString, C_controlButtonTypeID,
          {"Push/Action Button", "Colour Push/Action Button", "Round Colour Push/Action Button",
           "Image Push/Action Button", "Custom Push/Action Button", "Toggle Button", "Colour Toggle Button",
           "Round Colour Toggle Button", "Image Toggle Button", "Custom Toggle Button",
           "Round Colour Momentary ON/OFF Button", "Image Momentary ON/OFF Button", "Custom Momentary ON/OFF Button"},
          {1, 2, 3, 7, 9, 4, 5, 6, 8, 10, 11, 12, 13});
    zfill(C_controlLineTypeString, C_controlLineTypeID,
          {"Horizontal line", "Horizontal with left arrow", "Horizontal with right arrow", "Horizontal with arrows",
           "Vertical line", "Vertical with up arrow", "Vertical with down arrow", "Vertical with arrows", "Upward line",
           "Upward with left arrow", "Upward with right arrow", "Upward with arrows", "Downward line",
           "Downward with left arrow", "Downward with right arrow", "Downward with arrows"},
          {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    zfillNumbers(C_controlLineThicknessString, C_controlLineThicknessID, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    zfillChannels(C_device64IOString, C_device64IOID, 64);
    zfillChannels(C_device128IOString, C_device128IOID, 128);
    zfillChannels(C_deviceEthernetIOString, C_deviceEthernetIOID, 8);
    zfill(C_3rdPartyTransportString, C_3rdPartyTransportID, {"TCP/IP", "UDP/IP"}, {1, 2});
    // The ID is the position, not the tap count divided by 128: "768 Taps" has ID 6, yet "1024
    // Taps" has ID 7 and "2048 Taps" ID 8.
    zfill(C_firNumOfTapString, C_firNumOfTapID,
          {"128 Taps", "256 Taps", "384 Taps", "512 Taps", "640 Taps", "768 Taps", "1024 Taps", "2048 Taps",
           "3072 Taps", "4096 Taps"},
          {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The momentary button stands third but carries ID 6; the entries after it go on with 3.
    zfill(C_wallControlTypeString, C_wallControlTypeID,
          {"None", "Toggle Button", "Momentary ON/OFF Button", "Action Button", "Slider", "Selection List"},
          {1, 2, 6, 3, 4, 5});
    // "30 mins" carries 20 minutes, as projects and panels have always read it.
    zfill(C_controlAccessTimeoutString, C_controlAccessTimeoutID,
          {"No timeout", "30 secs", "1 min", "3 mins", "5 mins", "10 mins", "30 mins", "1 hour", "3 hours", "6 hours",
           "12 hours", "24 hours"},
          {-1, 30000, 60000, 180000, 300000, 600000, 1200000, 3600000, 10800000, 21600000, 43200000, 86400000});
    // The IDs are hours here, while the list above counts in milliseconds. 99 and -1 lie outside
    // the offered hours and mark "Default" and "Never".
    zfill(C_vessaSliderTimeoutString, C_vessaSliderTimeoutID,
          {"Default", "1 hour", "4 hours", "8 hours", "12 hours", "Never"}, {99, 1, 4, 8, 12, -1});
    // The ID is the number of decimals plus 1: "None" is 1 and "3" is 4.
    zfill(C_numOfDecimalString, C_numOfDecimalID, {"None", "1", "2", "3"}, {1, 2, 3, 4});
    zfillLabelTexts();
    zfill(C_controlPanelLEDColourString, C_controlPanelLEDColourID,
          {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Amber", "Green"}, {1, 2, 3, 4, 5, 6, 7, 8});
}

// For use after a language change. The other lists hold fixed texts and need no refresh. Pointers
// from ZgetOptionList stay valid, because the arrays are refilled in place.
void ZObjectPropertyDisplay::ZrefreshOptionLabels()
{
    zfillLabelTexts();
}

// Finds the list by property ID and returns pointers to the shared static arrays without copying.
// Callers must not free them, nor keep references to single entries across a refill. True means
// both pointers are set, false that both are null.
bool ZObjectPropertyDisplay::ZgetOptionList(int property, const juce::StringArray*& names, const juce::Array<int>*& ids)
{
    auto use = [&](const juce::StringArray& n, const juce::Array<int>& i)
    {
        names = &n;
        ids = &i;
        return true;
    };
    // Three runs of IDs share the 64-channel list. 107 and 108 lie between the first two and are
    // left to the switch: 106 gets 65 entries, 107 gets 129.
    if ((property >= 97 && property <= 106) || (property >= 109 && property <= 112) ||
        (property >= 187 && property <= 198))
        return use(C_device64IOString, C_device64IOID);
    switch (property)
    {
    case 22:
        return use(C_fontSizeString, C_fontSizeID);
    case 75:
        return use(C_meterNumLEDString, C_meterNumLEDID);
    case 85:
        return use(C_controlPageButtonTypeString, C_controlPageButtonTypeID);
    case 86:
        return use(C_controlDialTypeString, C_controlDialTypeID);
    case 87:
        return use(C_controlMeterTypeString, C_controlMeterTypeID);
    case 88:
        return use(C_controlButtonTypeString, C_controlButtonTypeID);
    case 89:
        return use(C_controlLineTypeString, C_controlLineTypeID);
    case 71:
        return use(C_controlLineThicknessString, C_controlLineThicknessID);
    case 107:
    case 108:
        return use(C_device128IOString, C_device128IOID);
    case 96:
        return use(C_deviceEthernetIOString, C_deviceEthernetIOID);
    case 141:
        return use(C_3rdPartyTransportString, C_3rdPartyTransportID);
    case 180:
        return use(C_firNumOfTapString, C_firNumOfTapID);
    case 178:
        return use(C_wallControlTypeString, C_wallControlTypeID);
    case 175:
        return use(C_controlAccessTimeoutString, C_controlAccessTimeoutID);
    case 179:
        return use(C_vessaSliderTimeoutString, C_vessaSliderTimeoutID);
    case 144:
    case 171:
        return use(C_numOfDecimalString, C_numOfDecimalID);
    case 165:
    case 166:
    case 167:
        return use(C_masterEnableString, C_masterEnableID);
    case 28:
        return use(C_miniButtonActionString, C_miniButtonActionID);
    case 212:
        return use(C_controlPanelLEDColourString, C_controlPanelLEDColourID);
    default:
        break;
    }
    // Both outputs are cleared, so a caller that reuses its variables cannot keep the list of an
    // earlier property.
    names = nullptr;
    ids = nullptr;
    return false;
}
