#pragma once
// Default key and device attributes of generic-protocol and Lua-driver parameters, from the parameter
// descriptions of a protocol description or a Lua driver definition.
#include "definitions/generic/ZGenericParameterIDDescription.h"

#include <memory>
#include <vector>

class ZDeviceGenericParameterID;
class ZDSPGenericParameterID;
class ZGenericProtocolDescription;
class ZLuaDeviceDriverDefinition;

// Stateless; each fill starts by clearing, so a second call gives the same result. Null targets are ignored.
class ZGenericParameterIDInitializer
{
public:
    ZGenericParameterIDInitializer() = delete;

    // Replaces the key attributes (one per key description) and the device attributes of the identifier.
    static void ZinitializeParameterIDData(const ZGenericProtocolDescription& description,
                                           ZDSPGenericParameterID* parameter);
    // Replaces the device attributes (one per device description).
    static void ZinitializeDeviceParameterIDData(const ZGenericProtocolDescription& description,
                                                 ZDeviceGenericParameterID* device);
    // Replaces the device attributes from the driver's device parameter descriptions.
    static void ZinitializeDeviceParameterIDData(const ZLuaDeviceDriverDefinition& definition,
                                                 ZDeviceGenericParameterID* device);
    // A Lua-driver control's parameter: cleared, then one string key attribute "Default".
    static void ZinitializeLuaDriverParameterIDData(ZDSPGenericParameterID* parameter);

    // One attribute of the description's type from its DEFAULT text; false (nothing appended) for a
    // type outside 1 to 13.
    static bool ZappendDeviceAttr(ZDeviceGenericParameterID& device, const ZGenericParameterIDDescription& description);
    static bool ZappendKeyAttr(ZDSPGenericParameterID& parameter, const ZGenericParameterIDDescription& description);

    // Binary DEFAULT: one byte per token split at blanks, tabs, CR and LF (adjacent separators give
    // empty tokens, which give 0x00); each token's hexadecimal digits, cut to 8 bits. Empty text: one 0x00.
    static juce::MemoryBlock ZconvertDefaultToBytes(const juce::String& text);

    static const juce::String C_luaDefaultKeyName; // "Default"

private:
    static void zfillDevice(const std::vector<std::unique_ptr<ZGenericParameterIDDescription>>& list,
                            ZDeviceGenericParameterID* device);
};
