#pragma once
// Shared by the tests of the project lists: class registration, object creation through
// the factory, element writing and parsing, and a capture of the log lines.
#include "ZLogCapture.h"
#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "model/project/ZProjectListsRegistration.h"

#include <gtest/gtest.h>
#include <memory>

namespace zlists
{
// Registering again is harmless, and survives a test that cleared the class table.
inline void registerClasses()
{
    ASSERT_TRUE(ZregisterObjectsLayer());
    ASSERT_TRUE(ZregisterProjectListObjects());
}

// A fresh object of the class registered for the ID, as the factory makes it.
template <class T>
std::unique_ptr<T> create(ZorvanObjectID id, ZBaseObject* parent = nullptr)
{
    registerClasses();
    ZBaseObject* object = ZBaseObject::ZcreateObject(id, parent, nullptr);
    auto* typed = dynamic_cast<T*>(object);
    if (typed == nullptr)
        delete object;
    return std::unique_ptr<T>(typed);
}

// The element an object writes with the project file's flags.
inline juce::String write(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(object.ZupdateXML(&out, true, false, false));
    return out.toUTF8();
}

inline std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    juce::String error;
    auto xml = ZInputText::ZparseXMLText(text, &error);
    EXPECT_NE(xml, nullptr) << error;
    return xml;
}

// An output stream whose writes fail once `capacity` bytes have been written.
class FailingStream : public juce::OutputStream
{
public:
    explicit FailingStream(size_t capacity) : capacity(capacity) {}
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) written; }
    bool write(const void*, size_t size) override
    {
        if (written + size > capacity)
            return false;
        written += size;
        return true;
    }
    size_t capacity;
    size_t written = 0;
};

using LogCapture = ztest::LogCapture;
} // namespace zlists
