/*
 * Decides, before a project opens, whether the Lua drivers its Dante devices depend on are
 * installed. The project check walks the PROJECT element's direct children, loads the driver
 * record of each Lua-driven device into a temporary object and lets that object check itself
 * against the definition library. IDs from 4,500,000 up are matched by signature, lower ones by
 * the ID itself, and the reasons for missing drivers are gathered into one text.
 */
#include "model/devices/ZDanteLuaDevice.h"

#include "core/ZLogger.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr juce::uint32 C_firstCustomDriverID = 4500000;

// The message of the table row, or its English text while the row is not filled in.
juce::String literal(int id, const char* english)
{
    const juce::String text = ZLiteral::ZgetLiteral(id);
    return text.isNotEmpty() ? text : juce::String(english);
}
} // namespace

void ZDanteLuaDevice::ZloadLuaAttributes(const juce::XmlElement& element)
{
    // Clamped before the narrowing cast, so that an oversized ID cannot wrap into the Lua range:
    // 4,299,567,296 would wrap to 4,600,000 but becomes 4,294,967,295, which ZisLuaDeviceID
    // refuses.
    objectID = (juce::uint32) juce::jlimit<juce::int64>(0, 0xFFFFFFFFll,
                                                        element.getStringAttribute("DEF_ID").getLargeIntValue());
    manufacturer = element.getStringAttribute("LUA_MANF");
    description = element.getStringAttribute("LUA_DESC");
    author = element.getStringAttribute("LUA_AUTHOR");
    creationDate = element.getStringAttribute("LUA_CDATE");
    signature = element.getStringAttribute("LUA_SIGN");
}

bool ZDanteLuaDevice::ZcheckAndValidateCustomLuaDriver(int& newID, bool& changed, juce::String& message) const
{
    newID = 0;
    changed = false;
    if (!ZisLuaDeviceID(objectID))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteLuaDevice::ZcheckValidCustomLuaDriver: Object ID not Lua device : " +
                                      juce::String(objectID));
        return false;
    }
    const juce::String details = "\n      - Description :" + description + "\n      - Manufacturer :" + manufacturer +
                                 "\n      - Author :" + author + "\n      - Create Date :" + creationDate;
    if (objectID >= C_firstCustomDriverID)
    {
        const juce::uint32 installed =
            signature.isNotEmpty() ? ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature(signature) : 0;
        if (installed != 0)
        {
            // A record stored as 4,500,010 whose signature is installed under 4,500,020 returns
            // newID 4,500,020 with changed true; an unchanged ID returns changed false.
            newID = (int) installed;
            changed = installed != objectID;
            return true;
        }
        message =
            literal(467, "Detected unknow custom Lua device driver \nPlease locate and install this driver before "
                         "opening project file.\n\nCustom driver ID : ") +
            juce::String(objectID) + details;
        return false;
    }
    // An official driver is looked up by its own ID, so newID stays 0 and changed stays false even
    // on success.
    const auto* definition = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(objectID);
    if (definition != nullptr && definition->cached)
        return true;
    message = literal(466, "Detected official Lua device driver has not been installed to this version of Zadudedi "
                           "yet\nPlease install this driver before opening project file.\n\nOfficial driver ID : ") +
              juce::String(objectID) + details +
              literal(468, "\n\nTo install the official driver you need to create a blank project to get into project "
                           "editor. On left hand side device model selection list, you can find the official driver. "
                           "Double click on it to install it.");
    return false;
}

bool ZDanteLuaDevice::ZcheckProjectElement(const juce::XmlElement& project, juce::String& messages)
{
    bool ok = true;
    for (auto* child : project.getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase("DANTE_DEVICE") || !child->hasAttribute("DEF_ID") ||
            !ZisLuaDeviceID(child->getStringAttribute("DEF_ID").getLargeIntValue()))
            continue;
        ZDanteLuaDevice device;
        device.ZloadLuaAttributes(*child);
        int newID = 0;
        bool changed = false;
        juce::String message;
        if (!device.ZcheckAndValidateCustomLuaDriver(newID, changed, message))
        {
            // The loop goes on after a failure, so messages covers every missing driver. A custom
            // driver installed under another ID passes, and its new ID is not used here.
            messages << message;
            ok = false;
        }
    }
    return ok;
}
