#pragma once
// A Raruzoviru parameter whose value lives only in the program.
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"

// Keeps the control string it is handed instead of building one, and carries a name, a value type,
// the current value and an allowed range.
class ZDSPRaruzoviruLocalParameterID : public ZDSPRaruzoviruParameterID
{
public:
    enum ZLocalValueType : juce::int32
    {
        ZLOCAL_VALUE_INTEGER = 0,
        ZLOCAL_VALUE_BOOLEAN = 1,
        ZLOCAL_VALUE_TEXT = 2
    };

    ZDSPRaruzoviruLocalParameterID();
    ~ZDSPRaruzoviruLocalParameterID() override;

    // Against another local identifier: the local fields; against a plain one: the Raruzoviru address.
    bool ZisTheSame(ZDSPParameterID* other) override;
    void ZcopyFromIDObject(ZDSPParameterID* source) override;
    // Integer: a 32-bit integer variant within minimum..maximum; boolean: a boolean; text: a text.
    bool ZvalidateDataValueRange(const juce::var& value) override;
    // Does nothing: the control string is the one decoded or copied.
    void ZupdateRaruzoviruControlString() override;
    // Stores the text (the received bytes as ZInputText::ZdecodeText reads them) as the control string.
    bool ZdecodeParameterFromControlString(const juce::String& text) override;
    bool ZdecodeParameterFromControlString(const char* bytes, size_t length) override;

    juce::String localName;
    juce::String secondText;
    juce::String thirdText;
    juce::int32 valueType = ZLOCAL_VALUE_INTEGER;
    juce::var currentValue{0};
    juce::int32 maximum = 0;
    juce::int32 minimum = 0;
};
