#pragma once
// Test doubles for the component and container tests: a plain component, sizable, named
// and dragable components that write whole elements, and a page container that holds them.
#include "ZTestSupport.h"
#include "core/ZUniqueName.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZComponentEditingAttributes.h"
#include "objects/ZDragableComponent.h"
#include "objects/ZMessageBox.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZUndoableContainer.h"

#include <juce_core/juce_core.h>

namespace zcomp
{
constexpr ZorvanObjectID plainID = 3901;
constexpr ZorvanObjectID sizableID = 3902;
constexpr ZorvanObjectID namedID = 3903;
constexpr ZorvanObjectID dragableID = 3904;

// Writes "\n<COMPONENT" + attributes + ">" + "\n</COMPONENT>" for any component class.
template <class Base>
class Element : public Base
{
public:
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZBaseObject::ZwriteText(stream, "\n<COMPONENT") &&
               Base::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZBaseObject::ZwriteText(stream, "\n</COMPONENT>");
    }
};

using PlainComponent = Element<ZComponent>;
using SizableComponent = Element<ZSizableComponent>;
using NamedComponent = Element<ZNamedComponent>;
using DragableComponent = Element<ZDragableComponent>;

inline void registerClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const ZObjectClassEntry rows[] = {
        {plainID, plainID, "PlainComponent", &ZcreateObjectOfClass<PlainComponent>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
        {sizableID, sizableID, "SizableComponent", &ZcreateObjectOfClass<SizableComponent>, Z_OBJECT_ID_NONE,
         Z_REGISTERS_NONE},
        {namedID, namedID, "NamedComponent", &ZcreateObjectOfClass<NamedComponent>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
        {dragableID, dragableID, "DragableComponent", &ZcreateObjectOfClass<DragableComponent>, Z_OBJECT_ID_NONE,
         Z_REGISTERS_NONE},
        {231001, 231001, "ZContainerEditingAttributes", &ZcreateObjectOfClass<ZContainerEditingAttributes>,
         Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
    };
    for (const auto& row : rows)
        ZObjectFactory::ZregisterClass(row);
}

// Creates a component of a registered test class through the factory.
template <class T>
T* create(ZorvanObjectID id, ZBaseObject* parent = nullptr)
{
    registerClasses();
    return dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, parent, nullptr));
}

// A page: an undoable named container that accepts COMPONENT children.
class Page : public ZUndoableContainer
{
public:
    explicit Page(bool withNames = false)
    {
        static const juce::String names[] = {"COMPONENT"};
        allowedXMLNode = names;
        allowedXMLNodeCount = 1;
        objectID = 130004;
        ZobjectInitialize();
        if (withNames)
            uniqueNames = std::make_unique<ZUniqueName>();
    }
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZBaseObject::ZwriteText(stream, "<PAGE") &&
               ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZBaseObject::ZwriteText(stream, "\n</PAGE>");
    }
    juce::String save()
    {
        juce::MemoryOutputStream out;
        if (!ZupdateXML(&out, true, false, false))
            return {};
        return out.toUTF8();
    }
    bool load(const juce::String& text)
    {
        auto xml = juce::parseXML(text);
        return xml != nullptr && ZloadXML(xml.get());
    }
    template <class T>
    T* add(ZorvanObjectID id)
    {
        T* child = create<T>(id, ZgetContainerObject());
        if (child != nullptr && !ZaddChild(std::unique_ptr<ZBaseObject>(child)))
            return nullptr;
        return child;
    }
};

// Text written by an object's attribute writer.
inline juce::String attributes(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    object.ZupdateXMLAttribute(&out, false, false);
    return out.toUTF8();
}

// Text written by an object's element writer.
inline juce::String element(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    object.ZupdateXML(&out, true, false, false);
    return out.toUTF8();
}

// Loads an element's attributes into a fresh object of the class and returns it.
template <class T>
std::unique_ptr<T> reload(ZorvanObjectID id, const juce::String& elementText)
{
    std::unique_ptr<T> object(create<T>(id));
    auto xml = juce::parseXML(elementText);
    if (object == nullptr || xml == nullptr || !object->ZloadXML(xml.get()))
        return nullptr;
    return object;
}

// Answers warning boxes in tests and records their texts.
struct WarningRecorder
{
    WarningRecorder()
    {
        previous = ZMessageBox::ZsetWarningHandler(
            [this](const juce::String& text)
            {
                texts.add(text);
                return true;
            });
    }
    ~WarningRecorder() { ZMessageBox::ZsetWarningHandler(previous); }
    juce::StringArray texts;
    ZMessageBox::ZWarningHandler previous;
};

// An output stream that takes a given number of writes and then refuses every write.
class RefusingStream : public juce::OutputStream
{
public:
    explicit RefusingStream(int writesAllowed) : allowed(writesAllowed) {}
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) data.getSize(); }
    bool write(const void* bytes, size_t size) override
    {
        if (allowed-- <= 0)
            return false;
        data.append(bytes, size);
        return true;
    }
    juce::MemoryBlock data;
    int allowed;
};

// Counts the change messages a component delivers.
struct ChangeCounter : public juce::ChangeListener
{
    explicit ChangeCounter(ZChangeSource& b) : broadcaster(b) { broadcaster.addChangeListener(this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    // Delivers a pending message now and returns the count.
    int deliver()
    {
        broadcaster.dispatchPendingMessages();
        return count;
    }
    ZChangeSource& broadcaster;
    int count = 0;
};
} // namespace zcomp
