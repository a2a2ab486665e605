// A control's conversions: its value domain measured against its range and primary target.
#include "model/controls/ZControlBaseComponent.h"

#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"

// Gathers the control's settings afresh on each call, so a conversion sees the present range and
// names. The names entry points into this control, so the scale is for immediate use and must not
// outlive it.
ZControlScale ZControlBaseComponent::ZgetScale() const
{
    ZControlScale scale;
    scale.minimum = minValue;
    scale.maximum = maxValue;
    scale.step = stepValue;
    scale.showUnit = showUnit;
    scale.moduleKind = binding->ZmoduleTarget();
    scale.definition = targets.definition;
    scale.thirdParty = zthirdPartyBound();
    scale.generic = zgenericBound();
    scale.names = hasDynamicNames ? &dynamicDisplayNames : nullptr;
    return scale;
}

const juce::String& ZControlBaseComponent::ZgetDisplayString()
{
    return value.ZgetText();
}

// The reference leads into the definition when there is one, else to a shared empty list, so
// callers need no null check.
const juce::StringArray& ZControlBaseComponent::ZgetParameterStringList()
{
    return targets.definition != nullptr ? targets.definition->choiceTexts : C_emptyStringArray;
}

juce::String ZControlBaseComponent::ZgetDSPDisplayStringFromDSPValue(int v)
{
    return ZControlValue::ZtextOfDevice(ZgetScale(), v);
}

juce::String ZControlBaseComponent::ZgetDSPDisplayStirngFromDisplayRawValue(int r)
{
    return ZControlValue::ZtextOfRaw(ZgetScale(), r);
}

void ZControlBaseComponent::ZgetEffectiveRange(int& low, int& high, int& step) const
{
    ZControlValue::ZgetEffectiveRange(ZgetScale(), low, high, step);
}

// Unlike its siblings this one changes state: a successful conversion is stored in the value
// before it is read back. When the conversion fails, the value stays as it was and its current
// device number is returned.
int ZControlBaseComponent::ZconvertDisplayDoubleToDSPRawValue(double x)
{
    int v = 0;
    if (ZControlValue::ZdeviceOfDisplay(ZgetScale(), x, v))
        value.ZsetDevice(v);
    return value.ZgetDeviceInteger();
}

// Leaves the stored value alone. If x can't be converted, the current raw value comes back, so a
// result doesn't prove that x was accepted.
int ZControlBaseComponent::ZconvertDisplayDoubleToDisplayRawValue(double x)
{
    int r = 0;
    return ZControlValue::ZrawOfDisplay(ZgetScale(), x, true, r) ? r : value.ZgetRaw();
}

int ZControlBaseComponent::ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(double x)
{
    int r = 0;
    return ZControlValue::ZrawOfDisplay(ZgetScale(), x, false, r) ? r : value.ZgetRaw();
}

double ZControlBaseComponent::ZconvertDisplayRawValueToDisplayDouble(int r)
{
    return ZControlValue::ZdisplayOfRaw(ZgetScale(), r);
}

// Falls back to the display number of the current value when v has no conversion.
double ZControlBaseComponent::ZconvertDSPtoDoubleDisplayValue(int v)
{
    double x = 0.0;
    return ZControlValue::ZdisplayOfDevice(ZgetScale(), v, x) ? x : value.ZgetDisplay();
}

int ZControlBaseComponent::ZgetDSPMaxValue() const
{
    return ZControlValue::ZdeviceMax(ZgetScale());
}

int ZControlBaseComponent::ZgetDSPMinValue() const
{
    return ZControlValue::ZdeviceMin(ZgetScale());
}

// Only the first parameter is asked. An empty list, a control without a module target or a first
// parameter of another class gives ZORVAN_DSP_TYPE_NONE.
int ZControlBaseComponent::ZgetDSPDeviceType() const
{
    if (binding->ZmoduleTarget() && !parameterList.isEmpty())
        if (auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(parameterList.getFirst()))
            return maker->dspType;
    return ZORVAN_DSP_TYPE_NONE;
}

int ZControlBaseComponent::ZsnapDisplayRawValue(int r) const
{
    return ZControlValue::Zsnap(ZgetScale(), r);
}

juce::String ZControlBaseComponent::zgetUnit() const
{
    return ZControlValue::Zunit(ZgetScale());
}
