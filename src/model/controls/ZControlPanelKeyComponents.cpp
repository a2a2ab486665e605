/*
 * Implements the keys, dials and positions of mini panels, CAN panels and wall controllers. Field
 * tables describe the stored attributes, and the classes add by hand what needs a special place,
 * form or rule: the mini button's two flags, the wall position's image block and the edits that
 * touch several fields. An edit goes to ZFieldLevel first and reaches the class's own switch only
 * if it was not taken there. The action type or mode governs the rest: it decides which sheet
 * entries appear, and changing it also resets targetValue. ZregisterPanelKeyObjects makes the
 * concrete classes known to the object factory.
 */
#include "model/controls/ZControlPanelKeyComponents.h"

#include "core/ZFieldTable.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "definitions/ZParameterDefinition.h"
#include "model/controls/ZControlImageData.h"
#include "model/controls/ZControlSheetEdit.h"
#include "model/ZModelQuestions.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
using ZByteCodec = ZLowBitsCodec<juce::uint8>;

// A wall key's REVERSE: read as a byte, written only as 1 (any other value is not inverted).
struct ZInvertCodec : ZByteCodec
{
    // Only the test for being set is replaced; reading stays that of ZByteCodec, so 257 keeps its
    // low 8 bits, 1, and counts as inverted.
    static bool Zset(const juce::uint8& value) { return value == 1; }
};

// OPT_STR: the option texts joined with commas (escaped like every text); read by the option-text rule.
struct ZOptionTextCodec
{
    static void Zload(juce::StringArray& value, ZAttributeSource e, const char* name, juce::int64)
    {
        // Uses the same splitter as ZsetGenericControlOptionStringList, so a loaded list and one
        // set in memory are divided alike.
        value = ZControlZWallControlComponent::ZsplitOptionText(ZXMLAttributes::ZreadText(e, name));
    }
    static bool Zsave(const juce::StringArray& value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, value.joinIntoString(ZControlBaseComponent::C_optionStringTokens));
    }
    static bool Zset(const juce::StringArray& value) { return !value.isEmpty(); }
};

// invert has no attribute in this table: its Zcopied row only carries it to a clone. The mini
// button's table reads it as REVERSE.
const ZField<ZControlMiniControlComponent> c_miniFields[] = {
    Zfield<&ZControlMiniControlComponent::controllerID, ZByteCodec>("CONTROLLER_ID", ZWhen::Set),
    Zfield<&ZControlMiniControlComponent::miniLabel>("MINI_LABEL", ZWhen::Set),
    Zcopied<&ZControlMiniControlComponent::invert>(),
};

// Written by hand, each after one more blank.
const ZField<ZControlMiniButtonComponent> c_miniButtonFields[] = {
    Zfield<&ZControlMiniButtonComponent::invert, ZByteCodec>("REVERSE", ZWhen::Never),
    Zfield<&ZControlMiniButtonComponent::asAction>("AS_ACTION", ZWhen::Never),
};

const ZField<ZControlCANControlComponent> c_canFields[] = {
    Zfield<&ZControlCANControlComponent::controlID, ZByteCodec>("CONTROL_ID", ZWhen::Set),
};

// In the element's order; IMAGE_DATA is read and written by hand after IMAGE (row 8).
const ZField<ZControlZWallControlComponent> c_wallFields[] = {
    Zfield<&ZControlZWallControlComponent::controllerID, ZByteCodec>("CONTROLLER_ID", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::labelText>("ZWALL_LABEL", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::invert, ZInvertCodec>("REVERSE", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::actionType>("ACTION_TYPE", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::onText>("TOGGLE_ON_TEXT", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::offText>("TOGGLE_OFF_TEXT", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::advanceOnly>("ADVANCE", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::labelImage>("LABEL_IMAGE", ZWhen::Set)
        .Zsheet(ZControlZWallControlComponent::C_propUseBitmap, ZSheet::Designing)
        .ZrefusingUnchanged(),
    Zfield<&ZControlZWallControlComponent::imageName>("IMAGE", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::sliderTimeout>("SLIDER_TIMEOUT", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::optionStrings, ZOptionTextCodec>("OPT_STR", ZWhen::Set),
    Zcopied<&ZControlZWallControlComponent::imageData>(),
};
// These numbers are positions in c_wallFields, counted from 0. Rows 0 to 8 end with IMAGE, rows 9
// and 10 are SLIDER_TIMEOUT and OPT_STR, and row 11 is the image data, which has no attribute of
// its own. A row inserted or moved in the table must be followed here and in ZupdateXMLAttribute,
// or the wrong fields are saved and recorded.
constexpr size_t c_wallRowsBeforeImage = 9;
constexpr size_t c_wallLabelRow = 1, c_wallImageNameRow = 8, c_wallImageDataRow = 11;

void zadd(ZPropertyDataList& list, int id, bool readOnly, const juce::var& value)
{
    list.ZaddPropertyData((ZorvanPropertyID) id, readOnly, value);
}

void zremove(ZPropertyDataList& list, std::initializer_list<int> ids)
{
    for (int id : ids)
        list.ZremovePropertyData((ZorvanPropertyID) id);
}

// The entries these elements add are editable only while the page is designed.
bool zreadOnly(bool editing, bool dragAndDrop)
{
    return !(editing && dragAndDrop);
}

// Where an action key starts: the control's minimum, or the target's when that is higher.
int zactionStart(const ZControlBaseComponent& control)
{
    // With a control minimum of 0 and a target minimum of 5 the key starts at 5; with 10 and 5 it
    // starts at 10. Without a definition the control's own minimum is used.
    const ZParameterDefinition* definition = control.ZgetDefinitionCache();
    return definition != nullptr ? juce::jmax(control.minValue, definition->minValue) : control.minValue;
}

// Shows the warning and refuses the edit.
bool zrefuse(const juce::String& message)
{
    // Returning false here lets an edit case warn and refuse in one statement; the callers do this
    // before changing a field.
    ZModelQuestions::Zwarn(message);
    return false;
}
} // namespace

const ZFieldList<ZControlMiniControlComponent> ZControlMiniControlComponent::C_fields("ZControlMiniControlComponent",
                                                                                      c_miniFields);
// ZCopy::No leaves this table out of cloning. invert is already copied by the Zcopied row in
// c_miniFields, and asAction is copied in ZobjectClone, so a further field added to this table
// must be copied there too.
const ZFieldList<ZControlMiniButtonComponent> ZControlMiniButtonComponent::C_fields("ZControlMiniButtonComponent",
                                                                                    c_miniButtonFields, ZCopy::No);
const ZFieldList<ZControlCANControlComponent> ZControlCANControlComponent::C_fields("ZControlCANControlComponent",
                                                                                    c_canFields);
const ZFieldList<ZControlZWallControlComponent> ZControlZWallControlComponent::C_fields("ZControlZWallControlComponent",
                                                                                        c_wallFields);

// ---- mini panel elements ----

ZControlMiniControlComponent::ZControlMiniControlComponent() = default;
ZControlMiniControlComponent::~ZControlMiniControlComponent() = default;

void ZControlMiniControlComponent::ZobjectInitialize()
{
    invert = 0;
    ZFieldLevel::ZobjectInitialize();
}

bool ZControlMiniControlComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    zadd(list, C_propLabelText, zreadOnly(editing, dragAndDrop), miniLabel);
    // The unit entry is removed after the level's call, since that call may add it.
    zremove(list, {C_propShowUnit});
    return true;
}

bool ZControlMiniControlComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    // Returning at once when the level has taken the edit keeps it from being handled twice.
    if (ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return true;
    if ((int) id != C_propLabelText)
        return false;
    miniLabel = value.toString();
    return ZControlSheetEdit{*this, value}.accepted();
}

ZControlMiniButtonComponent::ZControlMiniButtonComponent() = default;
ZControlMiniButtonComponent::~ZControlMiniButtonComponent() = default;

void ZControlMiniButtonComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZFieldLevel::ZobjectClone(target, asNewObject);
    // A target that is not a mini button gets only what the level copies.
    if (auto* button = dynamic_cast<ZControlMiniButtonComponent*>(target))
        button->asAction = asAction;
}

bool ZControlMiniButtonComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    // The chain stops at the first failed write and then returns false, while an attribute that is
    // left out counts as success. With invert 0 and asAction set, the level's attributes are
    // followed by a blank and AS_ACTION alone. invert is written with the value it holds, not only
    // as 1.
    return ZFieldLevel::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           (invert == 0 ||
            (ZXMLUtility::ZappendText(stream, C_space) && ZXMLAttributes::Zwrite(stream, "REVERSE", invert))) &&
           (!asAction ||
            (ZXMLUtility::ZappendText(stream, C_space) && ZXMLAttributes::ZwriteFlag(stream, "AS_ACTION", true)));
}

bool ZControlMiniButtonComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    const bool r = zreadOnly(editing, dragAndDrop);
    zadd(list, C_propInvert, r, invert == 1);
    // The mode is offered as its label text, and ZupdatePropertyAttributes compares with that same
    // text, so both must use the same label numbers.
    zadd(list, C_propActionMode, r, ZLabelText::ZgetLabelText(asAction ? C_actionLabel : C_toggleLabel));
    // The action value has an entry only in action mode; ZupdatePropertyAttributes passes its
    // edits to zeditActionValue.
    if (asAction)
        zaddActionValueProperty(list, r);
    // Removed in both modes: a button has no use for range and step entries on its sheet.
    zremove(list, {C_propMax, C_propMin, C_propStep});
    return true;
}

ZBaseObject::ZEditRecord ZControlMiniButtonComponent::ZdescribeEdit(ZorvanPropertyID id,
                                                                    std::vector<ZKeptField>& rows) const
{
    // A record described by the level wins, matching the order in which the edit itself is tried.
    const auto below = ZFieldLevel::ZdescribeEdit(id, rows);
    if (below != ZEditRecord::None)
        return below;
    switch ((int) id)
    {
    case C_propActionMode:
        // Changing the mode also sets targetValue, so the value rows have to be kept together with
        // AS_ACTION for the record to cover the whole edit.
        zkeepValueRows(rows);
        ZkeepRowValues(*this, rows, C_fields.Zrows(1, 1)); // AS_ACTION
        return ZEditRecord::Rows;
    case C_propInvert:
        // Rows are addressed by their position in c_miniButtonFields: REVERSE is 0 and AS_ACTION
        // is 1.
        ZkeepRowValues(*this, rows, C_fields.Zrows(0, 1)); // REVERSE
        return ZEditRecord::Rows;
    default:
        return ZEditRecord::None;
    }
}

bool ZControlMiniButtonComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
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
    case C_propActionMode:
    {
        // Any text other than the action label selects toggle mode.
        const bool action = value.toString() == ZLabelText::ZgetLabelText(C_actionLabel);
        // Choosing the present mode again is refused before targetValue is touched, so an action
        // value already set is not put back to its start.
        if (action == asAction)
            return false;
        asAction = action;
        // The two fields change together: action mode begins at the lowest value that both the
        // control and its target accept, and toggle mode holds -1.
        targetValue = action ? zactionStart(*this) : -1;
        return edit.accepted();
    }
    case C_propInvert:
        // The conversion through bool stores only 0 or 1, which the sheet's test for exactly 1
        // relies on.
        invert = (bool) value ? 1 : 0;
        return edit.accepted();
    default:
        return false;
    }
}

ZControlMiniDialComponent::ZControlMiniDialComponent() = default;
ZControlMiniDialComponent::~ZControlMiniDialComponent() = default;

// ---- CAN panel elements ----

ZControlCANControlComponent::ZControlCANControlComponent() = default;
ZControlCANControlComponent::~ZControlCANControlComponent() = default;

bool ZControlCANControlComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    // As with the mini elements, the unit entry can be removed only once the level has filled the
    // list.
    zremove(list, {C_propShowUnit});
    return true;
}

ZControlCANButtonComponent::ZControlCANButtonComponent() = default;
ZControlCANButtonComponent::~ZControlCANButtonComponent() = default;
ZControlCANDialComponent::ZControlCANDialComponent() = default;
ZControlCANDialComponent::~ZControlCANDialComponent() = default;

// ---- wall controller positions ----

ZControlZWallControlComponent::ZControlZWallControlComponent() = default;
ZControlZWallControlComponent::~ZControlZWallControlComponent() = default;

// Resets every field of c_wallFields, the image data included, before the level initialises its
// own part. A field added to the table needs its start value here as well.
void ZControlZWallControlComponent::ZobjectInitialize()
{
    controllerID = 0;
    labelText.clear();
    invert = 0;
    actionType = C_typeNone;
    onText.clear();
    offText.clear();
    optionStrings.clear();
    advanceOnly = false;
    labelImage = false;
    imageName.clear();
    imageData.reset();
    sliderTimeout = 0;
    ZFieldLevel::ZobjectInitialize();
}

bool ZControlZWallControlComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // The bitmap is read by hand because its table row has no attribute name; the level's load
    // above has not touched it.
    ZControlImageData::ZreadBlock(*element, "IMAGE_DATA", imageData, "ZControlZWallControlComponent");
    // The forced update is not stored but derived from the action type, so this must come after
    // the level has read ACTION_TYPE. ZupdatePropertyAttributes keeps the same rule when the type
    // is edited.
    ZsetForceValueUpdate(actionType == C_typeAction);
    return true;
}

bool ZControlZWallControlComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    // Calls the control base directly and not ZFieldLevel, whose own saving would write the table
    // in one run and leave no place for the image block. The order is rows 0 to 8, IMAGE_DATA,
    // then rows 9 and 10; row 11 is the bitmap already written as the block. The first failure
    // ends the chain.
    return ZControlBaseComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           ZsaveFields(*this, stream, C_fields.Zrows(0, c_wallRowsBeforeImage)) &&
           ZControlImageData::ZwriteBlock(stream, "IMAGE_DATA", imageName, imageData) &&
           ZsaveFields(*this, stream, C_fields.Zrows(c_wallRowsBeforeImage, 2));
}

juce::StringArray ZControlZWallControlComponent::ZsplitOptionText(const juce::String& text)
{
    juce::StringArray options;
    // An empty text adds no option. Two separators in a row give an empty option between them, so
    // the later ones keep their positions, which matter because options are found by index. A
    // separator inside quotes does not split.
    options.addTokens(text, C_optionStringTokens, C_optionStringQuotes);
    return options;
}

// Replaces the whole list and, unlike ZsetLabelImageFileName, does not mark the parent modified.
void ZControlZWallControlComponent::ZsetGenericControlOptionStringList(const juce::String& text)
{
    optionStrings = ZsplitOptionText(text);
}

void ZControlZWallControlComponent::ZsetLabelImageFileName(const juce::String& name)
{
    imageName = name;
    ZpropagateParentModifiedState(true);
}

void ZControlZWallControlComponent::ZsetBitmapLabel(const juce::String& text, juce::MemoryBlock bitmap)
{
    // The rows named here must be the ones that hold the fields the function changes, label text
    // and image data. A field changed inside without its row in the list would not be covered by
    // the recorded change.
    zchangeRows(*this, {C_fields.Zrows(c_wallLabelRow, 1), C_fields.Zrows(c_wallImageDataRow, 1)},
                [&]
                {
                    labelText = text;
                    imageData = std::move(bitmap);
                    ZpropagateParentModifiedState(true);
                });
}

// Sets name and bitmap as one change, so the two rows stay together; ZsetLabelImageFileName sets
// the name alone and leaves the bitmap as it is.
void ZControlZWallControlComponent::ZsetLabelImage(const juce::String& name, juce::MemoryBlock bitmap)
{
    zchangeRows(*this, {C_fields.Zrows(c_wallImageNameRow, 1), C_fields.Zrows(c_wallImageDataRow, 1)},
                [&]
                {
                    imageName = name;
                    // The bitmap is moved out of the parameter, so the function can store it only
                    // once.
                    imageData = std::move(bitmap);
                    ZpropagateParentModifiedState(true);
                });
}

const juce::StringArray& ZControlZWallControlComponent::ZgetParameterStringList()
{
    // With a scale of its own the control uses the option texts stored here; otherwise the level
    // supplies the list. The result is a reference, so a later change of optionStrings shows
    // through it.
    return ZgetBinding().ZcarriesOwnScale() ? optionStrings : ZFieldLevel::ZgetParameterStringList();
}

juce::String ZControlZWallControlComponent::ZgetDSPDisplayStirngFromDisplayRawValue(int raw)
{
    // The range check comes first, so the index below cannot be negative. A value outside the
    // range goes to the level's text.
    if (ZgetBinding().ZcarriesOwnScale() && raw >= minValue && raw <= maxValue)
    {
        // Value minValue + i * step names option i; a step below 1 counts as 1.
        const juce::int64 index = ((juce::int64) raw - minValue) / juce::jmax<juce::int64>(stepValue, 1);
        // With minValue 10 and stepValue 5, raw 20 gives index 2, the third option, and so does
        // 22, as the division drops the remainder. An index past the list, such as 2 with only two
        // texts, falls through to the level.
        if (index < optionStrings.size())
            return optionStrings[(int) index];
    }
    return ZFieldLevel::ZgetDSPDisplayStirngFromDisplayRawValue(raw);
}

juce::String ZControlZWallControlComponent::ZgetDSPDisplayStringFromDSPValue(int deviceValue)
{
    if (!ZgetBinding().ZcarriesOwnScale())
        return ZFieldLevel::ZgetDSPDisplayStringFromDSPValue(deviceValue);
    // The device value is first converted to a display value and then to the raw value, because
    // options are counted in raw display steps. The lookup above then does the rest, including its
    // fallback.
    const int raw = ZconvertDisplayDoubleToDisplayRawValue(ZconvertDSPtoDoubleDisplayValue(deviceValue));
    return ZgetDSPDisplayStirngFromDisplayRawValue(raw);
}

bool ZControlZWallControlComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    const bool r = zreadOnly(editing, dragAndDrop);
    zremove(list, {C_propShowUnit});
    // The control type and the advance flag are offered only once a parameter is bound.
    if (!parameterList.isEmpty())
    {
        // The sheet counts the types from 1, so the type is shown one higher than stored;
        // ZupdatePropertyAttributes subtracts the 1 again.
        zadd(list, C_propWallControlType, r, actionType + 1);
        zadd(list, C_propAdvanceOnly, r, advanceOnly);
    }
    // A slider keeps its range and step entries and gains the timeout; the other types lose the
    // three. A stored timeout of 0 is shown as C_defaultTimeoutChoice, and the edit turns that
    // choice back into 0.
    if (actionType == C_typeSlider)
        zadd(list, C_propTimeout, r, sliderTimeout == 0 ? C_defaultTimeoutChoice : sliderTimeout);
    else
        zremove(list, {C_propMax, C_propMin, C_propStep});
    if (actionType == C_typeToggle || actionType == C_typeMomentary)
    {
        // Only a stored 1 shows as inverted, in line with ZInvertCodec, which writes no other
        // value.
        zadd(list, C_propInvert, r, invert == 1);
        zadd(list, C_propOnLabel, r, onText);
        zadd(list, C_propOffLabel, r, offText);
    }
    if (actionType == C_typeAction)
        zaddActionValueProperty(list, r);
    return true;
}

bool ZControlZWallControlComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return true;
    // Made after the level has declined the id and before a case changes a field; the cases that
    // accept a change return through it.
    const ZControlSheetEdit edit{*this, value};
    switch ((int) id)
    {
    case C_propActionText:
    case C_propActionOption:
        return zeditActionValue((int) id, value);
    case C_propInvert:
        invert = (bool) value ? 1 : 0;
        return edit.accepted();
    case C_propLabelText:
    {
        const juce::String text = value.toString();
        // A text of exactly C_maxLabelLength characters is still accepted. Both checks stand
        // before the assignment, so a refused text leaves the old label in place.
        if (text.length() > C_maxLabelLength)
            return zrefuse(ZLiteral::ZgetLiteral(473) + juce::String(C_maxLabelLength));
        if (text.isEmpty())
            return zrefuse(ZLiteral::ZgetLiteral(474));
        labelText = text;
        return edit.accepted();
    }
    case C_propOnLabel:
        onText = value.toString();
        return edit.accepted();
    case C_propOffLabel:
        offText = value.toString();
        return edit.accepted();
    case C_propWallControlType:
    {
        // The sheet's choice is one higher than the type, so choice 3 means type 2.
        const int type = (int) value - 1;
        if (type == C_typeSelectionList)
        {
            // The number of values the list would step through, in 64 bits; a step below 1 counts as 1.
            const ZParameterDefinition* definition = ZgetDefinitionCache();
            // Widening before the subtraction matters: a range from the lowest to the highest int
            // does not fit in 32 bits.
            juce::int64 span = (juce::int64) maxValue - minValue;
            juce::int64 step = stepValue;
            if (definition != nullptr)
            {
                // With a definition, only the part common to both ranges counts. A control range
                // of 0..100 and a target range of 0..50 give a span of 50.
                span = (juce::int64) juce::jmin(definition->maxValue, maxValue) -
                       juce::jmax(minValue, definition->minValue);
                // An unset step takes the definition's; otherwise the larger of the two is used,
                // so the list is measured by the coarser step.
                step = stepValue == C_notSetStep ? definition->stepValue : juce::jmax(stepValue, definition->stepValue);
            }
            // A span of 100 with step 5 gives 20, which is compared with the limit; a result equal
            // to the limit still passes.
            if (span / juce::jmax<juce::int64>(step, 1) > C_maxSelectionItems)
                return zrefuse(ZLiteral::ZgetLiteral(425) + juce::String(C_maxSelectionItems));
            // Tested after the size, so choosing the list type again shows the warning if the
            // range has since grown too large, and is otherwise refused without a message.
            if (actionType == C_typeSelectionList)
                return false;
            actionType = C_typeSelectionList;
            targetValue = -1;
            // Only action keys force a value update, so leaving that type has to switch it off,
            // and targetValue goes back to -1 with it.
            ZsetForceValueUpdate(false);
            return edit.accepted();
        }
        // C_typeNone is only the starting state and cannot be chosen. Choosing the present type
        // again is refused as well, which keeps an action value from being reset.
        if (type == C_typeNone || type == actionType)
            return false;
        actionType = type;
        ZsetForceValueUpdate(type == C_typeAction);
        // An action key starts at the lowest value allowed by control and target; the other types
        // hold -1.
        targetValue = type == C_typeAction ? zactionStart(*this) : -1;
        return edit.accepted();
    }
    case C_propTimeout:
    {
        const int choice = (int) value;
        // The reverse of the sheet's display: the default choice is stored as 0, and another
        // number is stored as it is.
        sliderTimeout = choice == C_defaultTimeoutChoice ? 0 : choice;
        return edit.accepted();
    }
    case C_propAdvanceOnly:
        advanceOnly = (bool) value;
        return edit.accepted();
    default:
        return false;
    }
}

bool ZregisterPanelKeyObjects()
{
    // Pairs each class name with the function that creates it; a new concrete element class needs
    // a row here to be created by name. The table is static, so its address stays valid after the
    // call.
    static const ZObjectClassCreator classes[] = {
        {"ZControlMiniButtonComponent", &ZcreateObjectOfClass<ZControlMiniButtonComponent>},
        {"ZControlMiniDialComponent", &ZcreateObjectOfClass<ZControlMiniDialComponent>},
        {"ZControlCANButtonComponent", &ZcreateObjectOfClass<ZControlCANButtonComponent>},
        {"ZControlCANDialComponent", &ZcreateObjectOfClass<ZControlCANDialComponent>},
        {"ZControlZWallControlComponent", &ZcreateObjectOfClass<ZControlZWallControlComponent>},
    };
    // The count is taken from the array's size, so it follows when a row is added.
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
