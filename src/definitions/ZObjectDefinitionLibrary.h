#pragma once
// A library of definitions of one kind, indexed by ID and by name, and its file loaders.
#include "definitions/ZObjectDefinition.h"

#include <memory>
#include <unordered_map>
#include <vector>

class ZObjectDefinitionLibrary
{
public:
    ZObjectDefinitionLibrary() = default;
    virtual ~ZObjectDefinitionLibrary();

    // Loads the DEFINITION elements of a built-in resource.
    bool ZloadLibraryXML(const char* resourceName);
    // Loads the DEFINITION elements of a configuration file (absolute, or in the data folder's "ConfigXML").
    bool ZloadLibraryConfigFile(const char* fileName);
    // The resource loader's work on a text already in memory; sourceName appears in the log lines.
    bool ZloadLibraryText(const juce::String& text, const juce::String& sourceName);

    ZObjectDefinition* ZgetDefinition(juce::uint32 id) const;
    ZObjectDefinition* ZgetDefinition(const juce::String& name) const;
    ZObjectDefinition* ZgetDefinitionByNameKey(juce::uint64 nameKey) const;
    // Every ID of the library, ascending.
    juce::Array<juce::uint32> ZgetDefinitionIDList() const;
    int ZgetNumDefinitions() const { return (int) definitionsByID.size(); }

    // Deletes every definition (indexed and retired) and empties the indexes.
    virtual void ZcleanupLibraries();
    // Empties the library as clean-up does, but hands every definition it holds to `keep`
    // instead of deleting it: pointers taken before stay valid while `keep` lives.
    void ZreleaseDefinitions(std::vector<std::unique_ptr<ZObjectDefinition>>& keep);
    // Stores the definition by ID and name and takes ownership of it; false (logged, the
    // caller keeps it) when it is null or its ID is taken.
    virtual bool zaddDefinition(ZObjectDefinition* definition);
    // Adds a freshly created definition; it is destroyed when the library refused it.
    bool zadoptDefinition(std::unique_ptr<ZObjectDefinition> definition);
    // Takes the definition out of the indexes and keeps it alive until clean-up (taking
    // ownership of one the library did not hold).
    virtual void zremoveDefinition(ZObjectDefinition* definition);
    // Creates, loads and adds one definition; false for an invalid one.
    virtual bool zloadComponentDefinition(const juce::XmlElement* element) = 0;

    // The name key: code points folded as key * 101 + c (the framework's 64-bit string hash).
    static juce::uint64 ZgetNameKey(const juce::String& name) { return (juce::uint64) name.hashCode64(); }

protected:
    // Walks every LIBRARY child of the root and every DEFINITION child of those.
    bool zloadDocument(const juce::XmlElement& root);
    // The common loader: create, load, adopt; logs className + "->zloadComponentDefinition: ..." when invalid.
    template <class Definition>
    bool zloadAs(const juce::XmlElement* element, const char* className)
    {
        auto definition = std::make_unique<Definition>();
        if (definition->ZloadXML(element) == 0)
        {
            zlogInvalidDefinition(className);
            return false;
        }
        zadoptDefinition(std::move(definition));
        return true;
    }
    static void zlogInvalidDefinition(const char* className);

    // Every definition the library holds, indexed or retired; the indexes point into it.
    std::vector<std::unique_ptr<ZObjectDefinition>> definitions;
    std::unordered_map<juce::uint32, ZObjectDefinition*> definitionsByID;
    std::unordered_map<juce::uint64, ZObjectDefinition*> definitionsByName;

    JUCE_DECLARE_NON_COPYABLE(ZObjectDefinitionLibrary)
};
