#pragma once
// Protocol descriptions built from XML text, and byte helpers, for the generic protocol tests.
#include "core/ZInputText.h"
#include "definitions/generic/ZGenericProtocolDescription.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zgeneric
{
using Bytes = std::vector<unsigned char>;

// A description read from "<DEFINITION attributes>children</DEFINITION>".
inline std::unique_ptr<ZGenericProtocolDescription> protocol(const juce::String& attributes,
                                                             const juce::String& children)
{
    auto element = ZInputText::ZparseXMLText("<DEFINITION " + attributes + ">" + children + "</DEFINITION>");
    EXPECT_NE(element, nullptr);
    auto description = std::make_unique<ZGenericProtocolDescription>();
    description->ZloadXML(element.get());
    return description;
}

// One message of ID 1 whose children are given.
inline std::unique_ptr<ZGenericProtocolDescription> message(const juce::String& children,
                                                            const juce::String& protocolChildren = {})
{
    return protocol("TRANSPORT=\"0\"", "<MSG ID=\"1\" IN_OUT=\"1\">" + children + "</MSG>" + protocolChildren);
}

inline Bytes bytes(std::initializer_list<int> list)
{
    Bytes b;
    for (int v : list)
        b.push_back((unsigned char) v);
    return b;
}

inline Bytes text(const char* s)
{
    return Bytes(s, s + std::strlen(s));
}

inline Bytes bytesOf(const unsigned char* data, unsigned int length)
{
    return data == nullptr ? Bytes() : Bytes(data, data + length);
}

// Hex dump for readable failures.
inline std::string hex(const Bytes& b)
{
    return juce::String::toHexString(b.data(), (int) b.size(), 0).toStdString();
}
} // namespace zgeneric
