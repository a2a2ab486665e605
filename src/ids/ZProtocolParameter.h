#pragma once
// What shared code asks of a parameter identifier that a device's own protocol or driver
// addresses (ZDSPParameterID::ZgetProtocolParameter; null for the others).
#include <juce_core/juce_core.h>

class ZDeviceGenericParameterID;

class ZProtocolParameter
{
public:
    // The protocol (or Lua driver) whose messages carry the value.
    virtual juce::uint32 ZgetProtocolID() const = 0;
    virtual void ZsetProtocolID(juce::uint32 id) = 0;
    // Takes the device attributes of the device's parameter record.
    virtual void ZcopyDeviceAttributes(const ZDeviceGenericParameterID* device) = 0;
    // The text of the key entry at index; false, text unchanged, when it is not a text entry.
    virtual bool ZreadKeyText(unsigned int index, juce::String& text) const = 0;
    // Replaces the text of the key entry at index; false, list unchanged, when it is not a text entry.
    virtual bool ZreplaceKeyAttr(unsigned int index, const juce::String& text) = 0;
    // Empties the key list and the device attributes, then adds one text key.
    virtual void ZresetKeysToText(const juce::String& text) = 0;
    // Takes the value table its protocol's definition gives its messages, when the protocol's
    // definition is a generic protocol's; nothing otherwise.
    virtual void ZattachValueTable() = 0;

    // ---- what a control shows and its sheet edits ----
    virtual const juce::String& ZgetDeviceIP() const = 0;
    virtual void ZsetDeviceIP(const juce::String& ip) = 0;
    virtual bool ZgetPeriodicRead() const = 0;
    virtual void ZsetPeriodicRead(bool periodic) = 0;
    virtual int ZgetNumOfDecimal() const = 0;
    virtual void ZsetNumOfDecimal(int decimals) = 0;
    virtual const juce::String& ZgetDisplayUnit() const = 0;
    virtual void ZsetDisplayUnit(const juce::String& unit, bool& changed) = 0;
    // The device range.
    virtual int ZgetDSPMax() const = 0;
    virtual int ZgetDSPMin() const = 0;
    virtual void ZsetDSPMax(int value) = 0;
    virtual void ZsetDSPMin(int value) = 0;
    // The value table's mapping of a control's raw value to a device value and back; false
    // without a table or an entry.
    virtual bool ZlookupDeviceValue(int raw, int& value) const = 0;
    virtual bool ZlookupRawValue(int value, int& raw) const = 0;

    // ---- conversions between the control's raw value, the device value and the display text ----
    virtual juce::String ZconvertUIRawToUIString(int raw) const = 0;
    virtual int ZconvertUIDoubleToUIRaw(double value) const = 0;
    virtual juce::String ZconvertDSPRawToUIString(int maximum, int minimum, int value) const = 0;

protected:
    ~ZProtocolParameter() = default;
};
