/*
 * Holds the configuration of two lamp elements, a signal LED and a touch-panel LED slot. Each
 * class describes its stored attributes in a field table handed to C_fields, and the methods here
 * add what the tables leave out: start values, the slot's colour by name and its label text. Sheet
 * edits go to ZFieldLevel first, and the slot handles its colour entry only when the level has not
 * taken the edit. The slot stores its colour as a table index, which ZgetColourName turns into a
 * name for the sheet and ZupdatePropertyAttributes turns back.
 */
#include "model/controls/ZControlLedComponents.h"

#include "core/ZFieldTable.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"

namespace
{
const ZField<ZControlLedComponent> c_ledFields[] = {
    Zfield<&ZControlLedComponent::ledThreshold>("THRESHOLD", ZWhen::Set)
        .Zsheet(ZControlLedComponent::C_propThreshold, ZSheet::Arranging),
    Zfield<&ZControlLedComponent::ledColor>("LED_COLOR", ZWhen::Set)
        .Zsheet(ZControlLedComponent::C_propColor, ZSheet::Arranging),
    Zfield<&ZControlLedComponent::ledReverse>("REVERSE", ZWhen::Set)
        .Zsheet(ZControlLedComponent::C_propInvert, ZSheet::Arranging),
};

using ZByteCodec = ZLowBitsCodec<juce::uint8>;

// No row has a sheet entry, because the sheet shows the colour as a name and not as its number.
// ZdescribeEdit picks LED_COLOUR by its position, row 2 counted from 0, so a row put before it
// must be matched there.
const ZField<ZControlTouchPanelLEDComponent> c_touchFields[] = {
    Zfield<&ZControlTouchPanelLEDComponent::ledID, ZByteCodec>("LED_ID", ZWhen::Set),
    Zfield<&ZControlTouchPanelLEDComponent::ledLabel>("LED_LABEL", ZWhen::Set),
    Zfield<&ZControlTouchPanelLEDComponent::ledColour, ZByteCodec>("LED_COLOUR", ZWhen::Set),
};
} // namespace

const ZFieldList<ZControlLedComponent> ZControlLedComponent::C_fields("ZControlLedComponent", c_ledFields);
const ZFieldList<ZControlTouchPanelLEDComponent>
    ZControlTouchPanelLEDComponent::C_fields("ZControlTouchPanelLEDComponent", c_touchFields);

// "Green" stands twice: a name chosen on the sheet finds index 3, index 7 comes only from files.
const juce::String ZControlTouchPanelLEDComponent::C_colourName[8] = {"Red",  "Orange", "Yellow", "Green",
                                                                      "Blue", "Purple", "Amber",  "Green"};

// ---- signal LED ----

ZControlLedComponent::ZControlLedComponent() = default;
ZControlLedComponent::~ZControlLedComponent() = default;

void ZControlLedComponent::ZobjectInitialize()
{
    ledThreshold = 0;
    ledColor.clear();
    ledReverse = false;
    ZFieldLevel::ZobjectInitialize();
    // The online state and the size are set after the level's initialisation, so that nothing it
    // assigns replaces them.
    zsetOnline(false);
    width = 70;
    height = 30;
}

bool ZControlLedComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    if ((int) id == C_propColor && value.toString() == ZUtility::C_defaultColourName)
    {
        // The empty text goes down in a var of its own, so the caller's value still holds the
        // default colour's name after the edit.
        juce::var none{juce::String()};
        return ZFieldLevel::ZupdatePropertyAttributes(id, none);
    }
    return ZFieldLevel::ZupdatePropertyAttributes(id, value);
}

// ---- touch-panel LED slot ----

ZControlTouchPanelLEDComponent::ZControlTouchPanelLEDComponent() = default;
ZControlTouchPanelLEDComponent::~ZControlTouchPanelLEDComponent() = default;

void ZControlTouchPanelLEDComponent::ZobjectInitialize()
{
    ledID = 0;
    ledLabel.clear();
    ledColour = 0;
    ZFieldLevel::ZobjectInitialize();
}

juce::String ZControlTouchPanelLEDComponent::ZgetColourName() const
{
    // A loaded index can be as high as 255, and the check keeps 8 and above from reading past the
    // eight names. LED_COLOUR 260 keeps its low 8 bits, 4, and gives "Blue".
    return ledColour < 8 ? C_colourName[ledColour] : juce::String();
}

bool ZControlTouchPanelLEDComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    list.ZaddPropertyData((ZorvanPropertyID) C_propColour, !(editing && dragAndDrop), ZgetColourName());
    // The removal has to follow the level's call above, which adds the entries.
    for (int id :
         {(int) C_propShowUnit, (int) C_propMax, (int) C_propMin, (int) C_propStep, (int) C_propNonControllable})
        list.ZremovePropertyData((ZorvanPropertyID) id);
    return true;
}

ZBaseObject::ZEditRecord ZControlTouchPanelLEDComponent::ZdescribeEdit(ZorvanPropertyID id,
                                                                       std::vector<ZKeptField>& rows) const
{
    const auto below = ZFieldLevel::ZdescribeEdit(id, rows);
    if (below != ZEditRecord::None || (int) id != C_propColour)
        return below;
    ZkeepRowValues(*this, rows, C_fields.Zrows(2, 1)); // LED_COLOUR
    return ZEditRecord::Rows;
}

bool ZControlTouchPanelLEDComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return true;
    if ((int) id != C_propColour)
        return false;
    const juce::String name = value.toString();
    // Names are compared exactly, from index 0 up. A slot loaded with index 7 shows "Green", and
    // confirming that name stores 3.
    for (int index = 0; index < 8; ++index)
        if (name == C_colourName[index])
        {
            ledColour = (juce::uint8) index;
            ZpropagateParentModifiedState(true);
            return true;
        }
    return false;
}

void ZControlTouchPanelLEDComponent::ZupdataLEDLabelName()
{
    ZASSERT_MODEL_THREAD();
    // The label is a stored copy, so it shows the binding as it was at the last call. Unbound,
    // ledID 0 gives "Priority : 1" and 255 gives "Priority : 256".
    if (parameterList.isEmpty())
        ledLabel = "Priority : " + juce::String((int) ledID + 1);
    else
        ledLabel = ZgetFirstControlParamDescriptionName();
}
