// Reads arbitrary bytes as a design page: component elements (plain, sizable, named,
// dragable) and EDIT_ATTR elements, then writes the page and reads the result again.
#include "objects/ZDragableComponent.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "objects/ZUndoableContainer.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"

#include <cstddef>
#include <cstdint>

namespace
{
// Gives a component class the COMPONENT tags that its own writer leaves out, so its text can stand
// as a child of the page. Base supplies the rest of the start tag and the content.
template <class Base>
class Element : public Base
{
public:
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        // ZwriteText is qualified because names inherited from a template-dependent base are not
        // found by plain lookup.
        return ZBaseObject::ZwriteText(stream, "\n<COMPONENT") &&
               Base::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZBaseObject::ZwriteText(stream, "\n</COMPONENT>");
    }
};

class Page : public ZUndoableContainer
{
public:
    Page()
    {
        // Static because allowedXMLNode keeps pointing at the array after the constructor returns.
        // The count below must match its length.
        static const juce::String names[] = {"COMPONENT"};
        allowedXMLNode = names;
        allowedXMLNodeCount = 1;
        objectID = 130004;
        // Runs last, when the ID and the accepted child names are in place.
        ZobjectInitialize();
    }
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        // Naming ZNamedComponent calls its writer directly and bypasses an override in a class
        // between it and Page.
        return ZBaseObject::ZwriteText(stream, "<PAGE") &&
               ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZBaseObject::ZwriteText(stream, "\n</PAGE>");
    }
};

bool registerClasses()
{
    ZLogger::C_CurrentLogLevel = 0;
    ZregisterObjectsLayer();
    const ZObjectClassEntry rows[] = {
        {3901, 3901, "Component", &ZcreateObjectOfClass<Element<ZComponent>>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
        {3902, 3902, "Sizable", &ZcreateObjectOfClass<Element<ZSizableComponent>>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
        {3903, 3903, "Named", &ZcreateObjectOfClass<Element<ZNamedComponent>>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
        {3904, 3904, "Dragable", &ZcreateObjectOfClass<Element<ZDragableComponent>>, Z_OBJECT_ID_NONE,
         Z_REGISTERS_NONE},
    };
    // The 4 must equal the number of rows; a larger count would read past the array.
    return ZObjectFactory::ZregisterClasses(rows, 4);
}

juce::String save(Page& page)
{
    juce::MemoryOutputStream out;
    page.ZupdateXML(&out, true, false, false);
    return out.toUTF8();
}
} // namespace

extern "C" int zfuzz_component_reader_fuzzer(const uint8_t* data, size_t size)
{
    // A function-local static is initialised on the first call alone, so the classes are
    // registered once, before the first page is read.
    static const bool registered = registerClasses();
    juce::ignoreUnused(registered);

    auto xml = ZInputText::ZparseXMLBytes(data, size);
    if (xml == nullptr)
        return 0;

    Page page;
    // The result is ignored on purpose: a page that took in part of the input must still save as
    // well-formed text.
    page.ZloadXML(xml.get());
    const juce::String saved = save(page);

    auto again = ZInputText::ZparseXMLText(saved);
    if (again == nullptr)
        __builtin_trap(); // what we write must be well-formed
    Page reloaded;
    reloaded.ZloadXML(again.get());
    // This text is dropped; the step just has to complete on a page built from written text.
    save(reloaded);

    // Undo every recorded change and clear: the children must come and go cleanly.
    page.ZperformUndoAction();
    // Clearing follows the undo, so the undo still finds its children and the clear handles what
    // it left. The reloaded page is destroyed without either step.
    page.ZclearContainer();
    return 0;
}
