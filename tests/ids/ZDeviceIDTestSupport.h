#pragma once
// Helpers shared by the device record tests.
#include "core/ZInputText.h"
#include "core/ZDeviceID.h"

#include <gtest/gtest.h>

#include <memory>

namespace zdevtest
{
// The record's attributes as it writes them.
inline juce::String attributesOf(ZDeviceID& device)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(device.ZupdateDeviceIDXMLAttribute(&stream));
    return stream.toUTF8();
}

// The record's whole element as it writes it.
inline juce::String elementOf(ZDeviceID& device)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(device.ZupdateDeviceIDXML(&stream));
    return stream.toUTF8();
}

inline std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    return ZInputText::ZparseXMLText(text);
}

// The attributes every new record starts with.
inline const char* const C_newBase =
    " ID=\"0\" MAC=\"00-00-00-00-00-00\" IP=\"0.0.0.0\" GATEWAY=\"0.0.0.0\" SUBNET_MASK=\"0.0.0.0\" DHCP=\"1\"";
} // namespace zdevtest
