#pragma once
// Definition of a Lua device driver: its script, identity, device parameters and cache status.
// Its bodies, which read and write the generic protocol's parameter descriptions, are in
// definitions/generic/ZLuaDeviceDriverDefinition.cpp.
#include "definitions/ZCardBasedDeviceDefinition.h"

#include "core/ZUniqueName.h"

#include <memory>
#include <vector>

class ZGenericParameterIDDescription;
class ZLuaDriverFile;

class ZLuaDeviceDriverDefinition : public ZCardBasedDeviceDefinition
{
public:
    ZLuaDeviceDriverDefinition();
    ~ZLuaDeviceDriverDefinition() override;

    bool ZupdateXML(juce::OutputStream* stream) override;
    void ZcloneObject(ZObjectDefinition* target) override;
    void ZinitDefinitionForLuaDriver() override;

    // Sets the cached flag from the driver's cache file and clears the downloading flag. Given the
    // driver file its installer read, the check takes that file's document when it is the cache file
    // instead of parsing the file again.
    void ZupdateDriverDefinitionStatus(const ZLuaDriverFile* read = nullptr);
    // Loads a driver element of the driver file read, checking the status against that file.
    int ZloadFromDriverFile(const juce::XmlElement& element, const ZLuaDriverFile& read);

    // Data folder + "/LuaDriverCache/".
    static juce::String ZgetLuaDriverCachedDirectory();
    // "Lua_" + ID + ".xml".
    static juce::String ZgetLuaDriverCachedFileName(juce::uint32 id);
    static juce::String ZgetLuaDriverCachedFileFullName(juce::uint32 id);
    // The decimal number after the last "Lua_" of a file name; 0 when there is none.
    static juce::uint32 ZgetLuaDriverIDFromFileName(const juce::String& fileName);

    juce::String signature;
    juce::String luaDriverVersion{"1.0.0"};
    juce::String script;
    bool custom = true;
    juce::String downloadURL;
    juce::String author;
    juce::String creationDate;
    juce::String modificationDate;
    bool cached = false;
    bool downloading = false;
    juce::uint16 numIn = 0;
    juce::uint16 numOut = 0;
    juce::uint16 numNetIn = 0;
    juce::uint16 numNetOut = 0;
    std::vector<std::unique_ptr<ZGenericParameterIDDescription>> deviceParameters;

    static juce::uint32 C_maxCustomDriverID;
    static ZUniqueName C_nameChecker;
    static ZUniqueName C_descriptionChecker;
    static const char* const C_defaultScript;
    static const juce::String C_cacheDirectoryName;

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;

private:
    int zloadFields(const juce::XmlElement& element, const ZDefinitionAttributes& a);
};
