#include "definitions/ZObjectDefinitionLibrary.h"

#include "definitions/ZDefinitionSupport.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLUtility.h"

#include <algorithm>

ZObjectDefinitionLibrary::~ZObjectDefinitionLibrary()
{
    ZObjectDefinitionLibrary::ZcleanupLibraries();
}

bool ZObjectDefinitionLibrary::ZloadLibraryXML(const char* resourceName)
{
    bool found = false;
    const auto text = ZDefinitionText::ZgetResourceText(resourceName != nullptr ? resourceName : "", found);
    return ZloadLibraryText(text, resourceName != nullptr ? resourceName : "");
}

bool ZObjectDefinitionLibrary::ZloadLibraryText(const juce::String& text, const juce::String& sourceName)
{
    juce::String error;
    auto root = ZInputText::ZparseXMLText(text, &error);
    if (root == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectDeifnitionLibrary->ZloadLibraryXML: Cannot Parse XML from resource:" +
                                      sourceName + " *** Error : " + error);
        return false;
    }
    if (!ZDefinitionText::ZtagIs(*root, "ZORVAN"))
    {
        ZLogger::Zlog(ZLOG_WARNING,
                      "ZObjectDeifnitionLibrary->ZloadLibraryXML: Empty library, no definition found" + sourceName);
        return true;
    }
    return zloadDocument(*root);
}

bool ZObjectDefinitionLibrary::ZloadLibraryConfigFile(const char* fileName)
{
    const juce::String name(fileName != nullptr ? fileName : "");
    juce::String path;
    if (name.startsWithChar('/'))
        path = name;
    else if (name.isNotEmpty())
        path = ZDefinitionSupport::ZgetDataFolder() + "/ConfigXML/" + name;
    const juce::File file = path.isNotEmpty() && juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    if (path.isEmpty() || !file.existsAsFile())
    {
        ZLogger::Zlog(
            ZLOG_WARNING,
            "ZObjectDefinitionLibrary->ZloadLibraryConfigFile: Config file not found. Skipping config file : " + name);
        return true;
    }
    juce::String consoleApp, appVersion;
    ZorvanOemID oem{};
    juce::File headerFile(file);
    if (ZXMLUtility::ZretrieverZorvanXMLType(headerFile, consoleApp, appVersion, oem) != ZORVAN_XML_PROJECT)
        return false;
    juce::String error;
    auto root = ZInputText::ZparseXMLFile(file, &error);
    if (root == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectDefinitionLibrary->ZloadLibraryConfigFile: Cannot Parse XML from file:" +
                                      name + " *** Error : " + error);
        return false;
    }
    if (!ZDefinitionText::ZtagIs(*root, "ZORVAN"))
    {
        ZLogger::Zlog(ZLOG_WARNING,
                      "ZObjectDefinitionLibrary->ZloadLibraryConfigFile: Empty library, no definition found" + name);
        return true;
    }
    return zloadDocument(*root);
}

bool ZObjectDefinitionLibrary::zloadDocument(const juce::XmlElement& root)
{
    for (auto* library : root.getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*library, "LIBRARY"))
            continue;
        for (auto* element : library->getChildIterator())
            if (ZDefinitionText::ZtagIs(*element, "DEFINITION") && !zloadComponentDefinition(element))
                return false;
    }
    return true;
}

ZObjectDefinition* ZObjectDefinitionLibrary::ZgetDefinition(juce::uint32 id) const
{
    auto it = definitionsByID.find(id);
    return it == definitionsByID.end() ? nullptr : it->second;
}

ZObjectDefinition* ZObjectDefinitionLibrary::ZgetDefinition(const juce::String& name) const
{
    return ZgetDefinitionByNameKey(ZgetNameKey(name));
}

ZObjectDefinition* ZObjectDefinitionLibrary::ZgetDefinitionByNameKey(juce::uint64 nameKey) const
{
    auto it = definitionsByName.find(nameKey);
    return it == definitionsByName.end() ? nullptr : it->second;
}

juce::Array<juce::uint32> ZObjectDefinitionLibrary::ZgetDefinitionIDList() const
{
    std::vector<juce::uint32> ids;
    ids.reserve(definitionsByID.size());
    for (auto& entry : definitionsByID)
    {
        if (entry.second == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZObjectDeifnitionLibrary->ZgetDefinitionIDList: Detected Null definition in hashmap");
            ids.push_back(0);
        }
        else
            ids.push_back(entry.second->definitionID);
    }
    std::sort(ids.begin(), ids.end());
    juce::Array<juce::uint32> list;
    list.addArray(ids.data(), (int) ids.size());
    return list;
}

void ZObjectDefinitionLibrary::ZcleanupLibraries()
{
    definitionsByID.clear();
    definitionsByName.clear();
    definitions.clear();
}

void ZObjectDefinitionLibrary::ZreleaseDefinitions(std::vector<std::unique_ptr<ZObjectDefinition>>& keep)
{
    for (auto& held : definitions)
        keep.push_back(std::move(held));
    // The kind's own clean-up empties its further indexes; nothing is left to delete.
    ZcleanupLibraries();
}

bool ZObjectDefinitionLibrary::zaddDefinition(ZObjectDefinition* definition)
{
    if (definition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectDefinitionLibrary::zaddDefinition: Null definition to add, skipping");
        return false;
    }
    if (definitionsByID.count(definition->definitionID) != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectDefinitionLibrary::zaddDefinition: try to add in duplicate definition id=" +
                                      juce::String(definition->definitionID));
        return false;
    }
    definitions.emplace_back(definition);
    definitionsByID[definition->definitionID] = definition;
    const auto key = ZgetNameKey(definition->name);
    if (definitionsByName.count(key) != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectDefinitionLibrary::zaddDefinition: try to add in duplicate definition name=" +
                                      definition->name);
        return true;
    }
    definitionsByName[key] = definition;
    return true;
}

void ZObjectDefinitionLibrary::zremoveDefinition(ZObjectDefinition* definition)
{
    if (definition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectDefinitionLibrary::zremoveDefinition: Null definition to remove, skipping");
        return;
    }
    // An indexed definition of the same ID or name that is not this one is retired with it;
    // the library keeps owning both.
    definitionsByID.erase(definition->definitionID);
    definitionsByName.erase(ZgetNameKey(definition->name));
    const bool owned = std::any_of(definitions.begin(), definitions.end(),
                                   [definition](const auto& held) { return held.get() == definition; });
    if (!owned)
        definitions.emplace_back(definition);
}

bool ZObjectDefinitionLibrary::zadoptDefinition(std::unique_ptr<ZObjectDefinition> definition)
{
    ZObjectDefinition* candidate = definition.get();
    const bool added = zaddDefinition(candidate);
    // Stored under its ID, the library owns it (even when a later index refused it);
    // refused for its ID, it goes with definition.
    if (added || (candidate != nullptr && ZgetDefinition(candidate->definitionID) == candidate))
        definition.release(); // the library owns it now
    return added;
}

void ZObjectDefinitionLibrary::zlogInvalidDefinition(const char* className)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(className) +
                                  "->zloadComponentDefinition: Invalid definition detected!! Skipping definition!");
}
