#pragma once
#include <functional>

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

#include "core/ZOwned.h"
#include "objects/ZorvanObjectID.h"
#include "objects/ZorvanPropertyID.h"

class ZPropertyDataList;
class ZUndoableContainer;

// The DXF operations only pass points on; the GUI module that defines them is not needed here.
namespace juce
{
template <typename ValueType>
class Point;
}

// Root of every object the object factory creates: design objects, GUI twins, proxies,
// physical devices, I/O cards and editing attributes.
//
// Element frame: the most derived ZupdateXML writes "\n<NAME", calls its parent's ZupdateXML
// down to this class, which calls the virtual ZupdateXMLAttribute (DEF_ID first, then each
// level's attributes) and writes ">"; the concrete class then writes its children and "</NAME>".
// Every writer returns false at the first failed stream write.
class ZBaseObject
{
public:
    ZBaseObject();
    virtual ~ZBaseObject();

    // Display order -1, GUI object ID none.
    virtual void ZobjectInitialize();
    // Copies GUI object ID, component ID and display order into the target.
    virtual void ZobjectClone(ZBaseObject* target, bool asNewObject);
    // Undo puts back the state a copy of this object holds (the copy clones itself into it).
    virtual void ZrestoreFromCopy(ZBaseObject& copy) { copy.ZobjectClone(this, false); }
    // A field-table row's value held apart from the object: its attribute (null for a row no
    // file holds), whether an object of this class holds the value still, and a function that
    // puts it back (empty for a value only compared).
    struct ZKeptField
    {
        const char* attribute = nullptr;
        std::function<bool(const ZBaseObject&)> holds;
        std::function<void(ZBaseObject&)> restore;
    };
    // How undo records an edit of a property, answered before the edit: Rows when the edit sets
    // field rows alone (each appended to `rows` with its value now), Copy when it may change more
    // (points, children, an attribute written by hand), Recorded when the edit's own steps record
    // all they change in the open group, None when no level takes the property.
    enum class ZEditRecord
    {
        None,
        Rows,
        Copy,
        Recorded
    };
    virtual ZEditRecord ZdescribeEdit(ZorvanPropertyID, std::vector<ZKeptField>&) const { return ZEditRecord::None; }
    virtual bool ZloadXML(juce::XmlElement* element);
    virtual bool ZloadXMLAttribute(juce::XmlElement* element);
    // Attributes through ZupdateXMLAttribute, then ">". withChildren is not used here.
    virtual bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget);
    // Asks for the separate blocks a save of this object reads first (its own fields are asked
    // for by the walk before this), one object ahead of the walk reaching it.
    virtual void ZprefetchForSave() const {}
    // Asks for the blocks that those blocks point to, one object later in the walk.
    virtual void ZprefetchLinkedForSave() const {}
    // Writes DEF_ID="<objectID>" in one write.
    virtual bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget);
    // Adds property 0 (component ID), read-only.
    virtual bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop);
    // The one way to change a property: a design object records its state before in its
    // design's undo buffer first; a view or editor hands the change on to its model.
    virtual bool ZsetProperty(ZorvanPropertyID id, juce::var& value) { return ZupdatePropertyAttributes(id, value); }
    // For loaders and builders only: sets a property as a file or a template gives it,
    // recording nothing.
    bool ZsetPropertyWhileLoading(ZorvanPropertyID id, juce::var& value) { return ZupdatePropertyAttributes(id, value); }
    virtual bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                           unsigned int& handle);
    virtual bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                    unsigned int& handle, unsigned int colour);
    virtual void ZreMapObjectID(ZorvanObjectID id);
    // The undo buffer this object is, when it is a container that has one.
    virtual ZUndoableContainer* ZgetUndoBuffer() { return nullptr; }

    // The object factory (ZObjectFactory.cpp): constructs the class registered for the ID, stores
    // ID and container, calls ZobjectInitialize, stores the class's GUI object ID and gives
    // containers their registers. Null (and an ERROR line) for a refused or unknown ID.
    static ZBaseObject* ZcreateObject(ZorvanObjectID id, const ZBaseObject* container, const void* context);
    // The same, refusing (with an ERROR line) any ID whose kind is not in acceptedKinds
    // (a mask of ZorvanObjectKind). Readers of outside input use this form.
    static ZBaseObject* ZcreateObject(ZorvanObjectID id, const ZBaseObject* container, const void* context,
                                      uint32_t acceptedKinds);

    // Writes text to the stream; false when the write failed.
    static bool ZwriteText(juce::OutputStream* stream, const juce::String& text);
    // The same for fixed markup: the bytes go out without making a text first.
    static bool ZwriteText(juce::OutputStream* stream, const char* text);

    // Inline so that they are ready before the statics of any file that includes this header.
    inline static const juce::String C_space{" "};
    inline static const juce::String C_equalQuote{"=\""};
    inline static const juce::String C_endQuote{"\""};
    inline static const juce::String C_objectIDTag{C_space + "DEF_ID" + C_equalQuote};

    ZorvanObjectID objectID = Z_OBJECT_ID_NONE;
    ZBaseObject* container = nullptr; // not owned
    juce::uint16 componentID = 0;     // 0: none
    // Which of the classes that hot paths ask about this object is (ZIO, ZLink,
    // ZConnectivityComponent, ZComponent), one bit each (their C_classKind): each such class sets its bit in its constructor and clears it at the end of its
    // destructor, so ZobjectAs answers as dynamic_cast would at every point of the object's life.
    enum ZClassKind : juce::uint8
    {
        Z_CLASS_IO = 1,
        Z_CLASS_LINK = 2,
        Z_CLASS_CONNECTIVITY = 4,
        Z_CLASS_COMPONENT = 8,
    };
    juce::uint8 classKinds = 0;
    juce::int32 displayOrder = -1;    // -1: none
    ZorvanObjectID guiObjectID = Z_OBJECT_ID_NONE;

protected:
    // Each level's handling of a property change, recording nothing: reached through
    // ZsetProperty, or by loaders and builders through ZloadProperty. False: this level
    // handles no property.
    virtual bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value);

private:
    JUCE_DECLARE_NON_COPYABLE(ZBaseObject)
};

// The object as T (a class with a C_classKind bit) when it is one, null otherwise: what
// dynamic_cast<T*> answers, without walking the type information.
template <class T>
T* ZobjectAs(ZBaseObject* object)
{
    return object != nullptr && (object->classKinds & T::C_classKind) != 0 ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* ZobjectAs(const ZBaseObject* object)
{
    return object != nullptr && (object->classKinds & T::C_classKind) != 0 ? static_cast<const T*>(object) : nullptr;
}

// An object of the class registered for id, with container as its container, when that class is
// T; null (and nothing kept) when it is another.
template <class T>
std::unique_ptr<T> ZcreateObjectAs(ZorvanObjectID id, const ZBaseObject* container)
{
    return ZownedAs<T>(std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(id, container, nullptr)));
}

// An object of the class registered for id, built around context, which the object owns from
// then on; null when none is made or it is not a T (context goes with it).
template <class T, class Context>
std::unique_ptr<T> ZcreateObjectOwning(ZorvanObjectID id, std::unique_ptr<Context> context,
                                       uint32_t acceptedKinds = Z_OBJECT_KIND_ANY)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, context.get(), acceptedKinds));
    if (object != nullptr)
        context.release(); // the factory's object deletes it
    return ZownedAs<T>(std::move(object));
}
