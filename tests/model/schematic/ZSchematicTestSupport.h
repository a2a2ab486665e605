#pragma once
// Shared by the schematic tests: schematics and modules made by the object factory, and the
// text a schematic writes.
#include "ZLogCapture.h"
#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/raruzoviru/ZRaruzoviruSchematicContainer.h"
#include "objects/ZObjectFactory.h"

#include <gtest/gtest.h>
#include <memory>

namespace zschem
{
constexpr ZorvanObjectID schematicID = 130005;
constexpr ZorvanObjectID raruzoviruID = 130028;
constexpr ZorvanObjectID gainID = 1; // a DSP module with one audio input and output

// The built-in definition libraries.
inline bool librariesLoaded()
{
    return ZDefinitionLibraryManager::ZfindDefinition(gainID) != nullptr ||
           ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

template <typename T = ZSchematicContainer>
std::unique_ptr<T> make(ZorvanObjectID id = schematicID)
{
    EXPECT_TRUE(librariesLoaded());
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* typed = dynamic_cast<T*>(object.get());
    if (typed != nullptr)
        object.release();
    return std::unique_ptr<T>(typed);
}

// A DSP module of the definition, made for the schematic (not added).
inline std::unique_ptr<ZDSPCompilableComponent> makeModule(ZSchematicContainer& schematic, ZorvanObjectID id = gainID)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, &schematic, nullptr));
    auto* module = dynamic_cast<ZDSPCompilableComponent*>(object.get());
    if (module != nullptr)
        object.release();
    return std::unique_ptr<ZDSPCompilableComponent>(module);
}

// Adds a module of the definition with its points and current values and gives it back (owned by the
// schematic).
inline ZDSPCompilableComponent* addModule(ZSchematicContainer& schematic, ZorvanObjectID id = gainID)
{
    auto module = makeModule(schematic, id);
    if (module == nullptr)
        return nullptr;
    module->ZreConstructIOPointsFromDefinition(); // points and current values
    auto* added = module.get();
    if (!schematic.ZaddChild(std::move(module)))
        return nullptr;
    return added;
}

inline juce::String elementText(ZSchematicContainer& schematic, bool withValues = true)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(schematic.ZupdateXML(&out, withValues, false, false));
    return out.toString();
}

inline juce::String attributeText(ZSchematicContainer& schematic)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(schematic.ZupdateXMLAttribute(&out, false, false));
    return out.toString();
}

inline std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    return ZInputText::ZparseXMLText(text);
}

// A schematic element holding the attributes and children given.
inline juce::String schematicElement(const juce::String& attributes, const juce::String& children = {},
                                     const juce::String& tag = "SCHEMATIC")
{
    return "<" + tag + " DEF_ID=\"130005\" COMP_ID=\"0\" NAME=\"Schematic\" " + attributes + ">" + children + "</" +
           tag + ">";
}

inline const juce::String systemGroups =
    "<CPU_COMP><COMPONENT DEF_ID=\"65528\" COMP_ID=\"1\" NAME=\"CPU\"/></CPU_COMP>"
    "<HW_COMP><COMPONENT DEF_ID=\"65531\" COMP_ID=\"2\" NAME=\"Hardware\"/></HW_COMP>"
    "<SYS_COMP><COMPONENT DEF_ID=\"65530\" COMP_ID=\"3\" NAME=\"System\"/></SYS_COMP>";
} // namespace zschem
