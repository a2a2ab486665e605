#pragma once
// The library of Lua driver definitions: name and description registries, signature index and the
// installer of driver files.
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZLuaDriverFile.h"
#include "definitions/ZObjectDefinitionLibrary.h"

#include <unordered_map>

class ZLuaDeviceDriverDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ZLuaDeviceDriverDefinitionLibrary() = default;
    ~ZLuaDeviceDriverDefinitionLibrary() override { signatureIndex.clear(); }

    bool zloadComponentDefinition(const juce::XmlElement* element) override;
    void ZcleanupLibraries() override;
    bool zaddDefinition(ZObjectDefinition* definition) override;
    void zremoveDefinition(ZObjectDefinition* definition) override;

    // Installs the driver of a driver file ("Lua_" + ID + ".xml") into the library of the manager.
    static bool ZreInstallLuaDriverXML(const juce::String& path);
    // The same from a driver file already read, with the status its read gave.
    static bool ZreInstallLuaDriverFile(const ZLuaDriverFile& driverFile, ZLuaDriverFile::ZReadStatus status,
                                        const juce::String& fileName);
    // The same from the bytes of a driver file whose driver ID is known.
    static bool ZreInstallLuaDriverData(const juce::MemoryBlock& data, juce::uint32 driverID,
                                        const juce::String& fileName);

    // Loads a driver element over an existing driver in place, keeping the indexes in step; given the
    // driver file the element came from, the status check takes that file's document.
    bool ZreloadInPlace(ZLuaDeviceDriverDefinition& driver, const juce::XmlElement& element,
                        const ZLuaDriverFile* read = nullptr);
    // Signature hash (the framework's 64-bit string hash) to driver ID.
    juce::uint32 ZfindSignature(const juce::String& signature) const;
    void ZindexSignature(juce::uint32 id, const juce::String& signature);

    std::unordered_map<juce::uint64, juce::uint32> signatureIndex;

private:
    bool zinstallDocument(const ZLuaDriverFile& driverFile, juce::uint32 driverID, const juce::String& fileName);
    void zunindexID(juce::uint32 id);
};
