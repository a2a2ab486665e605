#pragma once
// Reading of Lua driver files as the driver installers see them: the header type, the ZORVAN root
// and the DEFINITION elements below LIBRARY / DRIVER_DEF.
#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ZLuaDriverFile
{
public:
    enum ZReadStatus
    {
        Z_READ_OK,
        Z_READ_NOT_FOUND,
        Z_READ_WRONG_TYPE,
        Z_READ_PARSE_ERROR,
        Z_READ_NOT_ZORVAN
    };

    // Reads a driver file: existence, header type 15, parse, ZORVAN root.
    ZReadStatus ZreadFile(const juce::File& file);
    // The same for the bytes of a driver file.
    ZReadStatus ZreadData(const void* data, size_t size);

    // The DEFINITION elements of every DRIVER_DEF of every LIBRARY, in document order.
    std::vector<const juce::XmlElement*> ZgetDefinitionElements() const;

    // The one definition a driver file may carry, under the driver's ID (an ID text past 32 bits never
    // wraps onto it). True with element set when there is one, true with element null when the file
    // has none; false, with the reason logged under logPrefix, for more than one or a wrong ID.
    bool ZgetOwnDefinition(juce::uint32 driverID, const char* logPrefix, const juce::String& fileName,
                           const juce::XmlElement*& element) const;

    const juce::String& ZgetParseError() const { return parseError; }
    // The parsed document (null when none was kept) and the file it was read from (none for bytes).
    const juce::XmlElement* ZgetDocument() const { return root.get(); }
    const juce::File& ZgetSourceFile() const { return source; }

    // Largest driver file read.
    static constexpr juce::int64 C_maxDriverFileSize = 16 * 1024 * 1024;

private:
    std::unique_ptr<juce::XmlElement> root;
    juce::File source;
    juce::String parseError;
};
