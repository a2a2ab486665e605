#include "model/controls/ZControlButtonComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "model/controls/ZControlImageData.h"
#include "model/controls/ZControlSheetEdit.h"
#include "model/drawing/ZDrawingImageComponent.h"

namespace
{
const char* const C_owner = "ZControlButtonComponent";

// Read by the level; written by hand in the element's order (the picture attributes only for
// the picture types). The picture bytes are read by hand.
const ZField<ZControlButtonComponent> c_buttonFields[] = {
    Zfield<&ZControlButtonComponent::buttonOffText>("BUTTON_TEXT", ZWhen::Set),                             // 0
    Zfield<&ZControlButtonComponent::buttonOnText>("BUTTON_ON_TEXT", ZWhen::Set),                           // 1
    Zfield<&ZControlButtonComponent::buttonOffColor>("BUTTON_OFF_COLOR", ZWhen::Set),                       // 2
    Zfield<&ZControlButtonComponent::buttonImageName>("BUTTON_IMG_NAME", ZWhen::Set),                       // 3
    Zfield<&ZControlButtonComponent::buttonOnImageName>("BUTTON_ON_IMG_NAME", ZWhen::Set),                  // 4
    Zfield<&ZControlButtonComponent::buttonImgLocation>("IMG_SYS", ZWhen::Set),                             // 5
    Zfield<&ZControlButtonComponent::buttonOnImgLocation>("ON_IMG_SYS", ZWhen::Set),                        // 6
    Zfield<&ZControlButtonComponent::buttonType>("BUTTON_TYPE", ZWhen::Set),                                // 7
    Zfield<&ZControlButtonComponent::buttonReverse>("REVERSE", ZWhen::Set),                                 // 8
    Zfield<&ZControlButtonComponent::buttonMomentaryMinHoldTime>("BUTTON_MIN_HOLD_TIME", ZWhen::Never, 50), // 9
    Zfield<&ZControlButtonComponent::buttonMomentaryRepeatTime>("BUTTON_REPEAT_TIME", ZWhen::Never),        // 10
    Zfield<&ZControlButtonComponent::varconsoleButtonType>("DEF_NAME", ZWhen::Set).ZnotCopied(),            // 11
    Zcopied<&ZControlButtonComponent::buttonImageData>(),
    Zcopied<&ZControlButtonComponent::buttonOnImageData>(),
    Zcopied<&ZControlButtonComponent::imageNameChanged>(),
    Zcopied<&ZControlButtonComponent::onImageNameChanged>(),
};

// DEF_NAME texts of older elements that give a type, in the order compared.
const struct
{
    const char* name;
    int type;
} c_definitionNames[] = {{"ActionButton", 1}, {"ActionColourButton", 2}, {"ActionRoundButton", 3},
                         {"ToggleButton", 4}, {"ToggleColorButton", 5},  {"ToggleRoundButton", 6}};

bool zhasTwoLabels(int type)
{
    return type == 4 || type == 5 || type == 6 || type == 10 || type == 11 || type == 13;
}

bool zhasOffColour(int type)
{
    return type == 5 || type == 6 || type == 10 || type == 11 || type == 13;
}
} // namespace

const ZFieldList<ZControlButtonComponent> ZControlButtonComponent::C_fields(C_owner, c_buttonFields);

ZControlButtonComponent::ZControlButtonComponent() = default;
ZControlButtonComponent::~ZControlButtonComponent() = default;

void ZControlButtonComponent::ZobjectInitialize()
{
    buttonType = 1;
    buttonOffText.clear();
    buttonOnText.clear();
    buttonImageName.clear();
    buttonOnImageName.clear();
    buttonOffColor.clear();
    buttonImgLocation = true;
    buttonOnImgLocation = true;
    imageNameChanged = false;
    onImageNameChanged = false;
    buttonReverse = false;
    buttonMomentaryMinHoldTime = C_minimumHoldTime;
    buttonMomentaryRepeatTime = 0;
    ZFieldLevel::ZobjectInitialize();
    ZsetForceValueUpdate(true);
    zsetOnline(false);
}

bool ZControlButtonComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    ZControlImageData::ZreadBlock(*element, "BUTTON_IMG_DATA", buttonImageData, C_owner);
    ZControlImageData::ZreadBlock(*element, "BUTTON_ON_IMG_DATA", buttonOnImageData, C_owner);
    // Older elements carry the single text of the button as NAME.
    if (buttonOffText.isEmpty() && buttonOnText.isEmpty())
    {
        buttonOffText = ZXMLAttributes::ZreadText(*element, "NAME");
        buttonOnText = buttonOffText;
    }
    // The reader never clears the forcing a new button starts with.
    if (ZisActionType(buttonType))
        ZsetForceValueUpdate(true);
    if (buttonType == 0 && varconsoleButtonType.isNotEmpty())
        for (const auto& entry : c_definitionNames)
            if (varconsoleButtonType == entry.name)
            {
                buttonType = entry.type;
                if (ZisActionType(buttonType))
                    ZsetForceValueUpdate(true);
                break;
            }
    return true;
}

bool ZControlButtonComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZControlBaseComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    auto row = [&](size_t index, bool when) { return !when || ZsaveFields(*this, stream, C_fields.Zrows(index, 1)); };
    // The times are written only above their floor (the hold time's 50, the repeat time's 0).
    auto duration = [&](size_t index, int value, int floor)
    { return value <= floor || ZXMLAttributes::Zwrite(stream, c_buttonFields[index].name, value); };
    return row(0, true) && row(1, true) && row(2, true) && row(3, ZhasImage()) && row(4, ZhasOnImage()) &&
           (!ZhasImage() ||
            ZControlImageData::ZwriteBlock(stream, "BUTTON_IMG_DATA", buttonImageName, buttonImageData)) &&
           (!ZhasOnImage() ||
            ZControlImageData::ZwriteBlock(stream, "BUTTON_ON_IMG_DATA", buttonOnImageName, buttonOnImageData)) &&
           row(5, ZhasImage()) && row(6, ZhasOnImage()) && row(7, true) &&
           // A device's configuration file names the button by its on text.
           (!deviceTarget || buttonOnText.isEmpty() || ZXMLAttributes::Zwrite(stream, "NAME", buttonOnText)) &&
           row(8, true) && duration(9, buttonMomentaryMinHoldTime, C_minimumHoldTime) &&
           duration(10, buttonMomentaryRepeatTime, 0) && row(11, deviceTarget);
}

// ---- property sheet ----

bool ZControlButtonComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    const bool r = (editing && dragAndDrop) ? nonEditable : true;
    auto add = [&list, r](int id, const juce::var& value) { list.ZaddPropertyData((ZorvanPropertyID) id, r, value); };
    add(C_propButtonType, buttonType);
    if (zhasTwoLabels(buttonType))
    {
        add(C_propOnLabel, buttonOnText);
        add(C_propOffLabel, buttonOffText);
    }
    else if (ZhasOnImage())
    {
        add(C_propOnImageName, buttonOnImageName);
        add(C_propOffImageName, buttonImageName);
    }
    else if (ZhasImage())
        add(C_propOffImageName, buttonImageName);
    else
        add(C_propOffLabel, buttonOffText);
    add(C_propInvert, buttonReverse);
    if (ZisActionType(buttonType))
        zaddActionValueProperty(list, r);
    if (zhasOffColour(buttonType))
        add(C_propOffColor, buttonOffColor);
    if (buttonType == 1 || buttonType == 4)
        list.ZremovePropertyData((ZorvanPropertyID) 7); // the object colour: these types draw none
    if (ZisMomentaryType(buttonType))
    {
        add(C_propHoldTime, buttonMomentaryMinHoldTime);
        add(C_propRepeatTime, buttonMomentaryRepeatTime);
    }
    return true;
}

ZBaseObject::ZEditRecord ZControlButtonComponent::ZdescribeEdit(ZorvanPropertyID id,
                                                                std::vector<ZKeptField>& rows) const
{
    const auto below = ZFieldLevel::ZdescribeEdit(id, rows);
    if (below != ZEditRecord::None)
        return below;
    size_t row = 0; // of c_buttonFields
    switch ((int) id)
    {
    case C_propOffLabel:
        row = 0;
        break;
    case C_propOnLabel:
        row = 1;
        break;
    case C_propOffColor:
        row = 2;
        break;
    case C_propButtonType:
        row = 7;
        zkeepValueRows(rows);
        break;
    case C_propInvert:
        row = 8;
        break;
    case C_propHoldTime:
        row = 9;
        break;
    case C_propRepeatTime:
        row = 10;
        break;
    default:
        return ZEditRecord::None;
    }
    ZkeepRowValues(*this, rows, C_fields.Zrows(row, 1));
    return ZEditRecord::Rows;
}

bool ZControlButtonComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return true;
    const ZControlSheetEdit edit{*this, value};
    switch ((int) id)
    {
    case C_propActionText:
    case C_propActionOption:
        return zeditActionValue((int) id, value);
    case C_propInvert:
        buttonReverse = (bool) value;
        return edit.accepted();
    case C_propOnLabel:
        buttonOnText = value.toString();
        return edit.accepted();
    case C_propOffLabel:
        buttonOffText = value.toString();
        return edit.accepted();
    case C_propOnImageName:
        buttonOnImageName = value.toString();
        onImageNameChanged = true;
        return edit.accepted();
    case C_propOffImageName:
        buttonImageName = value.toString();
        imageNameChanged = true;
        return edit.accepted();
    case C_propOffColor:
    {
        const juce::String text = value.toString();
        buttonOffColor = text == ZUtility::C_defaultColourName ? juce::String() : text;
        return edit.accepted();
    }
    case C_propButtonType:
    {
        const int type = (int) value;
        if (type == buttonType)
            return false;
        if (ZisActionType(type))
        {
            // An action sends VALUE, which starts at the lower end of the range it had.
            if (!ZisActionType(buttonType))
            {
                int low, high, step;
                ZgetEffectiveRange(low, high, step);
                targetValue = low;
            }
            ZsetForceValueUpdate(true);
            maxValue = C_notSetMax;
            minValue = C_notSetMin;
            stepValue = C_notSetStep;
        }
        else
        {
            if (ZisActionType(buttonType))
                targetValue = -1;
            ZsetForceValueUpdate(false);
        }
        buttonType = type;
        return edit.accepted();
    }
    case C_propHoldTime:
    {
        const int time = (int) value;
        if (time == buttonMomentaryMinHoldTime)
            return false;
        buttonMomentaryMinHoldTime = juce::jmax(time, C_minimumHoldTime);
        return edit.accepted();
    }
    case C_propRepeatTime:
    {
        const int time = (int) value;
        if (time == buttonMomentaryRepeatTime)
            return false;
        buttonMomentaryRepeatTime = time;
        return edit.accepted();
    }
    default:
        return false;
    }
}

// ---- picture files ----

bool ZControlButtonComponent::ZloadButtonImageDataFromFile(const juce::String& path, juce::String& errorMessage)
{
    return ZDrawingImageComponent::ZloadImageFile(path, buttonImageData, errorMessage);
}

bool ZControlButtonComponent::ZloadButtonOnImageDataFromFile(const juce::String& path, juce::String& errorMessage)
{
    return ZDrawingImageComponent::ZloadImageFile(path, buttonOnImageData, errorMessage);
}
