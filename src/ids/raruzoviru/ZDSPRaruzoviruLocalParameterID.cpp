#include "ids/raruzoviru/ZDSPRaruzoviruLocalParameterID.h"

#include "core/ZInputText.h"

ZDSPRaruzoviruLocalParameterID::ZDSPRaruzoviruLocalParameterID() = default;

ZDSPRaruzoviruLocalParameterID::~ZDSPRaruzoviruLocalParameterID() = default;

bool ZDSPRaruzoviruLocalParameterID::ZisTheSame(ZDSPParameterID* other)
{
    if (const auto* o = dynamic_cast<const ZDSPRaruzoviruLocalParameterID*>(other))
        return localName == o->localName && secondText == o->secondText && thirdText == o->thirdText &&
               valueType == o->valueType && currentValue == o->currentValue && maximum == o->maximum &&
               minimum == o->minimum;
    return ZDSPRaruzoviruParameterID::ZisTheSame(other);
}

void ZDSPRaruzoviruLocalParameterID::ZcopyFromIDObject(ZDSPParameterID* source)
{
    if (source == nullptr || source == this)
        return;
    ZDSPRaruzoviruParameterID::ZcopyFromIDObject(source);
    const auto* o = dynamic_cast<const ZDSPRaruzoviruLocalParameterID*>(source);
    if (o == nullptr)
        return;
    localName = o->localName;
    secondText = o->secondText;
    thirdText = o->thirdText;
    valueType = o->valueType;
    currentValue = o->currentValue;
    maximum = o->maximum;
    minimum = o->minimum;
}

bool ZDSPRaruzoviruLocalParameterID::ZvalidateDataValueRange(const juce::var& value)
{
    switch (valueType)
    {
    case ZLOCAL_VALUE_INTEGER:
        return value.isInt() && minimum <= (int) value && (int) value <= maximum;
    case ZLOCAL_VALUE_BOOLEAN:
        return value.isBool();
    case ZLOCAL_VALUE_TEXT:
        return value.isString();
    default:
        return false;
    }
}

void ZDSPRaruzoviruLocalParameterID::ZupdateRaruzoviruControlString() {}

bool ZDSPRaruzoviruLocalParameterID::ZdecodeParameterFromControlString(const juce::String& text)
{
    controlString = text;
    return true;
}

bool ZDSPRaruzoviruLocalParameterID::ZdecodeParameterFromControlString(const char* bytes, size_t length)
{
    controlString = ZInputText::ZdecodeText(bytes, length);
    return true;
}
