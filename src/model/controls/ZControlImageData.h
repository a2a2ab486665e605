#pragma once
// The picture bytes that control elements keep in their element: read with the count checked
// before anything is allocated, written unless the picture is a built-in one.
#include <juce_core/juce_core.h>

namespace ZControlImageData
{
// Decodes the block attribute into data; a refused count is logged for owner and leaves the
// data as it was, and so does a missing attribute or a text that is not the block form.
void ZreadBlock(const juce::XmlElement& element, const char* name, juce::MemoryBlock& data, const char* owner);
// Writes the block attribute unless the data is empty or imageName is a built-in picture.
bool ZwriteBlock(juce::OutputStream* stream, const char* name, const juce::String& imageName,
                 const juce::MemoryBlock& data);
} // namespace ZControlImageData
