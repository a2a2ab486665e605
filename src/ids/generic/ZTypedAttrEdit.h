#pragma once
// Editing typed attribute values as text: what a row shows for a value, and storing a typed
// text back into an entry of a typed attribute list.
#include "ids/generic/ZDeviceGenericParameterID.h"

namespace ZTypedAttrEdit
{
// The text shown for a value of the code: hex bytes "0a ff", decimal numbers, "1"/"0" for a
// boolean, the string itself; empty for code 0, codes above 13 and a null value.
juce::String ZshowText(juce::uint32 code, const unsigned char* data, juce::uint32 length);

// The text shown for entry index of the list read as the code; empty when the entry is not of
// that code.
juce::String ZshowEntry(const ZDeviceGenericParameterID& list, int index, juce::uint32 code);

// Stores the text into entry index by the code: numbers in place (only into an entry of that
// code), byte strings and strings through the list's replace operations. False when the text
// was dropped.
bool ZstoreText(ZDeviceGenericParameterID& list, int index, juce::uint32 code, const juce::String& text);
} // namespace ZTypedAttrEdit
