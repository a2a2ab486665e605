#pragma once
// Test doubles for the point and wire tests: typed points and wires that write whole elements,
// a module with a dimension-table definition, and a design container that holds modules.
#include "ZLogCapture.h"
#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZModuleConnectivityComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZUndoableContainer.h"
#include "definitions/ZConnectivityObjectDefinition.h"

#include <juce_core/juce_core.h>

namespace zconn
{
// Element prefixes by point type.
inline juce::String prefixForType(int type)
{
    return ZIO::ZisValidIOType(type) ? ZIO::C_IOTypeElementPrefix[type] : juce::String("XX");
}

// Wire object IDs by point type.
inline ZorvanObjectID linkIDForType(int type)
{
    static const int ids[21] = {290000, 290001, 290002, 290003, 290004, 290005, 290006, 290007, 290008, 290009, 290010,
                                290011, 290012, 290013, 290000, 290001, 290006, 290014, 290015, 290016, 290017};
    return ZIO::ZisValidIOType(type) ? ids[type] : 90000;
}

inline int typeForLinkID(ZorvanObjectID id)
{
    for (int t = 0; t < 21; ++t)
        if (linkIDForType(t) == id)
            return t;
    return 0;
}

// A typed wire: "\n<XX_LNK" attributes "\n</XX_LNK>".
class TypedLink : public ZLink
{
public:
    juce::String elementName() const { return prefixForType(typeForLinkID(objectID)) + "_LNK"; }
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZBaseObject::ZwriteText(stream, "\n<" + elementName()) &&
               ZLink::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZBaseObject::ZwriteText(stream, "\n</" + elementName() + ">");
    }
};

// A typed point: writes its element by direction and reads its nested wires.
class TypedIO : public ZIO
{
public:
    void ZobjectInitialize() override
    {
        ZIO::ZobjectInitialize();
        ioType = objectID - 280000;
    }
    ZorvanObjectID ZgetLinkObjectID() override { return linkIDForType(ioType); }
    juce::String elementName() const
    {
        const juce::String name = ZIO::ZgetElementName(ioType, ioBehavior);
        return name.isNotEmpty() ? name : juce::String("XX_IN");
    }
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZBaseObject::ZwriteText(stream, "\n<" + elementName()) &&
               ZIO::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZBaseObject::ZwriteText(stream, "</" + elementName() + ">");
    }
    bool ZloadXML(juce::XmlElement* element) override
    {
        if (!ZIO::ZloadXML(element))
            return false;
        const juce::String linkTag = prefixForType(ioType) + "_LNK";
        for (auto* child : element->getChildWithTagNameIterator(linkTag))
        {
            ZBaseObject* object = ZBaseObject::ZcreateObject(ZgetLinkObjectID(), this, nullptr, Z_OBJECT_KIND_LINK);
            auto* link = dynamic_cast<ZLink*>(object);
            if (link == nullptr || !link->ZloadXML(child))
            {
                delete object;
                return false;
            }
            const bool added = ioBehavior == 2 ? ZaddInOutSourceLink(link) : ZaddOutputLink(link);
            if (!added)
            {
                delete link;
                return false;
            }
        }
        return true;
    }
    // Network-audio points keep a Dante index.
    bool ZsetDanteIndex(int index) override
    {
        if (ioType != 2)
            return false;
        danteIndex = index;
        return true;
    }
    int danteIndex = -1;
};

// The test definition every module of type moduleID uses.
inline ZConnectivityObjectDefinition& moduleDefinition()
{
    static ZConnectivityObjectDefinition definition;
    return definition;
}

// Sets one dimension of a definition (and the flags the loader derives).
inline void setDimension(ZConnectivityObjectDefinition& d, int group, int type, int direction, int count,
                         const juce::StringArray& labels = {})
{
    const int index = ZConnectivityObjectDefinition::ZgetDimensionIndex(group, type, direction);
    d.dimensionCounts[(size_t) index] = count;
    d.hasGroup[(size_t) group] = true;
    d.hasType[(size_t) type] = true;
    d.hasBehavior[(size_t) direction] = true;
    for (int k = 0; k < labels.size(); ++k)
        d.pointLabels[ZConnectivityObjectDefinition::ZgetLabelKey(index, k)] = labels[k];
}

inline void resetDefinition(ZConnectivityObjectDefinition& d)
{
    d.dimensionCounts.fill(0);
    d.pointLabels.clear();
    d.hasGroup.fill(false);
    d.hasType.fill(false);
    d.hasBehavior.fill(false);
    d.inputCountOptions.clear();
    d.outputCountOptions.clear();
    d.inputCountTexts.clear();
    d.outputCountTexts.clear();
    d.supportPropagate = true;
}

constexpr ZorvanObjectID moduleID = 1001;
constexpr ZorvanObjectID userModuleID = 1002;

// A DSP-view module whose definition is moduleDefinition().
class TestModule : public ZModuleConnectivityComponent
{
public:
    void ZobjectInitialize() override
    {
        ZModuleConnectivityComponent::ZobjectInitialize();
        definition = &moduleDefinition();
        if (objectID == userModuleID)
            hasUserPoints = true;
        allowedInputTags = ZIO::C_DSPAllowedInputIO;
        allowedOutputTags = ZIO::C_DSPAllowedOutputIO;
        allowedInOutTags = ZIO::C_DSPAllowedInputOutputIO;
        allowedTagCount = 9;
    }
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZBaseObject::ZwriteText(stream, "\n<MODULE") &&
               ZModuleConnectivityComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZBaseObject::ZwriteText(stream, "\n</MODULE>");
    }
};

// A design (schematic-like) container holding modules.
class TestDesign : public ZUndoableContainer
{
public:
    TestDesign()
    {
        static const juce::String names[] = {"MODULE"};
        allowedXMLNode = names;
        allowedXMLNodeCount = 1;
        objectID = 130004;
        ZobjectInitialize();
    }
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZBaseObject::ZwriteText(stream, "<DESIGN") &&
               ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZBaseObject::ZwriteText(stream, "\n</DESIGN>");
    }
    // Saves the whole design as text; empty when a write failed.
    juce::String save()
    {
        juce::MemoryOutputStream out;
        if (!ZupdateXML(&out, true, false, false))
            return {};
        return out.toUTF8();
    }
    bool load(const juce::String& text)
    {
        auto xml = ZInputText::ZparseXMLText(text);
        return xml != nullptr && ZloadXML(xml.get());
    }
};

// While set, the factory gives no typed point (to test rebuilds whose creation fails).
inline bool& failPointCreation()
{
    static bool fail = false;
    return fail;
}

inline ZBaseObject* createTypedIO(const void*)
{
    return failPointCreation() ? nullptr : new TypedIO();
}

// Registers the test classes with the object factory (once per process).
inline void registerTestClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const ZObjectClassEntry rows[] = {{80000, 80000, "ZIO", &ZcreateObjectOfClass<ZIO>, 500100, Z_REGISTERS_NONE},
                                      {90000, 90000, "ZLink", &ZcreateObjectOfClass<ZLink>, 500200, Z_REGISTERS_NONE},
                                      {280000, 280020, "TypedIO", &createTypedIO, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
                                      {290000, 290017, "TypedLink", &ZcreateObjectOfClass<TypedLink>, Z_OBJECT_ID_NONE,
                                       Z_REGISTERS_NONE},
                                      {moduleID, userModuleID, "TestModule", &ZcreateObjectOfClass<TestModule>,
                                       Z_OBJECT_ID_NONE, Z_REGISTERS_NONE}};
    for (const auto& row : rows)
        ZObjectFactory::ZregisterClass(row);
}

inline TestModule* createModule(ZorvanObjectID id = moduleID, ZBaseObject* parent = nullptr)
{
    registerTestClasses();
    return dynamic_cast<TestModule*>(ZBaseObject::ZcreateObject(id, parent, nullptr));
}

// Adds a module to the design (which owns it and gives it a component ID).
inline TestModule* addModule(TestDesign& design, ZorvanObjectID id = moduleID)
{
    TestModule* module = createModule(id, design.ZgetContainerObject());
    if (module != nullptr && !design.ZaddChild(std::unique_ptr<ZBaseObject>(module)))
        return nullptr;
    return module;
}

// Makes a point of a type and direction for a module and appends it to the module's list.
inline ZIO* addPoint(ZConnectivityComponent& component, int type, int direction)
{
    registerTestClasses();
    auto* point = dynamic_cast<ZIO*>(ZBaseObject::ZcreateObject(ZIO::C_IOTypeToObjectID[type], &component, nullptr));
    if (point == nullptr)
        return nullptr;
    point->ioBehavior = direction;
    auto& list = direction == 1 ? component.outputPoints : component.inputPoints;
    int& count = direction == 1 ? component.numOutputPoints : component.numInputPoints;
    point->ZsetPointIndex(list.size());
    list.add(point);
    count = list.size();
    return point;
}

// An output stream that accepts a given number of bytes and then refuses every write.
class LimitedOutputStream : public juce::OutputStream
{
public:
    explicit LimitedOutputStream(size_t limitBytes) : limit(limitBytes) {}
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) data.getSize(); }
    bool write(const void* bytes, size_t n) override
    {
        if (data.getSize() + n > limit)
            return false;
        data.append(bytes, n);
        return true;
    }
    juce::MemoryBlock data;
    size_t limit;
};

using LogCapture = ztest::LogCapture;
} // namespace zconn
