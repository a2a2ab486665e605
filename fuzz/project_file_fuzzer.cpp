// Project file reader: a whole file (header, PROJECT element, devices with children, preset
// list, scheduler, control-logic schematic) is opened as the application opens one. A file
// that opens must save, open again and save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/ZModelQuestions.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZNamedContainer.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "model/ZModelRegistration.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "model/project/ZProjectFile.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"

namespace
{
// A locked project gets the password "fuzz"; warnings and questions are declined.
class Answers : public ZModelQuestions
{
public:
    bool ZanswerWarning(const juce::String&) override { return false; }
    bool ZanswerYesNo(const juce::String&) override { return false; }
    bool ZanswerText(const juce::String&, const juce::String&, juce::String& text, bool) override
    {
        text = "fuzz";
        return true;
    }
};

// A system item written as a COMPONENT element.
class FuzzItem : public ZNamedComponent
{
public:
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZwriteText(stream, "\n<COMPONENT") &&
               ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZwriteText(stream, "\n</COMPONENT>");
    }
};

// A group of components that nests to any depth, written as a COMPONENT element.
class FuzzGroup : public ZNamedContainer
{
public:
    FuzzGroup()
    {
        static const juce::String tags[] = {"COMPONENT"};
        allowedXMLNode = tags;
        allowedXMLNodeCount = 1;
        acceptedChildKinds = Z_OBJECT_KIND_COMPONENT;
    }
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZwriteText(stream, "\n<COMPONENT") &&
               ZNamedContainer::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZwriteText(stream, "\n</COMPONENT>");
    }
};

// A device that holds components (not devices) of its own.
class FuzzDevice : public ZTolmarControlDevice
{
public:
    FuzzDevice()
    {
        static const juce::String tags[] = {"COMPONENT"};
        allowedXMLNode = tags;
        allowedXMLNodeCount = 1;
        acceptedChildKinds = Z_OBJECT_KIND_COMPONENT;
    }
};

// A schematic whose core count or DSP type is kept as read but outside what a compile takes:
// the save's check refuses it with a message (SCH0002), so such a project opens and does not save.
bool zholdsSchematicTheSaveRefuses(const ZBaseObject& object)
{
    if (const auto* schematic = dynamic_cast<const ZSchematicContainer*>(&object))
        if (schematic->dspType < 0 || schematic->dspType > 2 || schematic->numOfDSPCore < 1 ||
            schematic->numOfDSPCore > ZSchematicContainer::C_maxCores)
            return true;
    if (const auto* container = dynamic_cast<const ZBaseContainer*>(&object))
        for (const auto* child : container->children)
            if (child != nullptr && zholdsSchematicTheSaveRefuses(*child))
                return true;
    return false;
}

juce::File zfolder()
{
    static const juce::File folder = []
    {
        auto dir =
            juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("project_fuzz", "");
        dir.createDirectory();
        return dir;
    }();
    return folder;
}
} // namespace

extern "C" int zfuzz_project_file_fuzzer(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        const ZObjectClassEntry rows[] = {
            {3951, 3951, "FuzzItem", &ZcreateObjectOfClass<FuzzItem>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
            {3952, 3952, "FuzzGroup", &ZcreateObjectOfClass<FuzzGroup>, Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES},
            {1999990, 1999990, "ZTolmarDSPDevice", &ZcreateObjectOfClass<ZTolmarDSPDevice>, Z_OBJECT_ID_NONE,
             Z_REGISTERS_NAMES},
            {1999991, 1999991, "FuzzDevice", &ZcreateObjectOfClass<FuzzDevice>, Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES},
        };
        return ZregisterObjectsLayer() && ZregisterModelObjects() && ZObjectFactory::ZregisterClasses(rows, 4);
    }();
    (void) ready;
    if (size > 65536)
        return 0;

    const juce::File input = zfolder().getChildFile("Input.pjxml");
    if (!input.replaceWithData(data, size))
        return 0;
    static Answers answers;
    ZModelQuestions::ZsetAnswerer(&answers);
    auto project = ZProjectFile::ZopenProjectFile(input);
    if (project == nullptr)
        return 0;

    // Keys of other passwords are not the point here: what opened must round-trip.
    project->projectKey = {};
    project->ZsetName("First"); // the name opening First.pjxml gives it
    const juce::File first = zfolder().getChildFile("First.pjxml");
    const juce::File second = zfolder().getChildFile("Second.pjxml");
    if (!project->ZsaveProjectXML(first))
    {
        if (zholdsSchematicTheSaveRefuses(*project))
            return 0;
        std::abort(); // a project that opened must save
    }
    project.reset();
    auto again = ZProjectFile::ZopenProjectFile(first);
    if (again == nullptr)
        std::abort(); // what was saved must open again
    if (!again->ZsaveProjectXML(second))
        std::abort();
    juce::MemoryBlock a, b;
    if (!first.loadFileAsData(a) || !second.loadFileAsData(b) || a != b)
        std::abort(); // and save to the same bytes
    return 0;
}
