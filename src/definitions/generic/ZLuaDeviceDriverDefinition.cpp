#include "definitions/ZLuaDeviceDriverDefinition.h"

#include "definitions/ZDefinitionSupport.h"
#include "definitions/ZLuaDriverFile.h"
#include "definitions/generic/ZGenericParameterIDDescription.h"

#include "core/ZInputText.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"

using namespace ZDefinitionWriter;

juce::uint32 ZLuaDeviceDriverDefinition::C_maxCustomDriverID = ZDefinitionIDs::C_firstCustomLuaDriverID;
ZUniqueName ZLuaDeviceDriverDefinition::C_nameChecker;
ZUniqueName ZLuaDeviceDriverDefinition::C_descriptionChecker;
const juce::String ZLuaDeviceDriverDefinition::C_cacheDirectoryName{"LuaDriverCache"};

const char* const ZLuaDeviceDriverDefinition::C_defaultScript =
    "--------------------------------------------------------------------------------\n"
    "-- LuaDriverInitialization\n"
    "-- Called once when the driver starts for a device.\n"
    "-- id: the processor ID of the device, ip: its IP address,\n"
    "-- deviceParamTable: the device parameters entered by the user, by name.\n"
    "--------------------------------------------------------------------------------\n"
    "function LuaDriverInitialization (id, ip, deviceParamTable)\n"
    "    G_driverID = id\n"
    "    G_deviceIP = ip\n"
    "    -- local userName = deviceParamTable['UserName']\n"
    "    -- local password = deviceParamTable['Password']\n"
    "    ZConsoleLog(G_driverID, 'Starting Lua Script initialization for processor ID : ' .. string.format('%d', id) .. ' Device IP : ' .. ip .. '\\n')\n"
    "    -- Start network servers and timers here.\n"
    "    return\n"
    "end\n"
    "\n"
    "--------------------------------------------------------------------------------\n"
    "-- LuaTCPServerConnectionCreatedCallback\n"
    "-- Called when a client connects to a TCP server of the driver.\n"
    "--------------------------------------------------------------------------------\n"
    "function LuaTCPServerConnectionCreatedCallback(serverId, connectionId)\n"
    "    G_connectionID = connectionId\n"
    "    result = ZConsoleLog(G_driverID, 'In LuaTCPServerConnectionCreatedCallback' .. ' server ID : ' .. string.format('%d', serverId) .. ' Connection ID : ' .. string.format('%d', connectionId) .. '\\n')\n"
    "end\n"
    "\n"
    "--------------------------------------------------------------------------------\n"
    "-- LuaTCPServerConnectionClosedCallback\n"
    "-- Called when a connection to a TCP server of the driver closes.\n"
    "-- A closed connection is detected only when the server has an idle timeout.\n"
    "--------------------------------------------------------------------------------\n"
    "function LuaTCPServerConnectionClosedCallback(serverId, connectionId)\n"
    "    G_connectionID = 0\n"
    "    result = ZConsoleLog(G_driverID, 'In LuaTCPServerConnectionClosedCallback' .. ' server ID : ' .. string.format('%d', serverId) .. ' connection ID : ' .. string.format('%d', connectionId) .. '\\n')\n"
    "end\n"
    "\n"
    "--------------------------------------------------------------------------------\n"
    "-- LuaTCPServerMessageReceivedCallback\n"
    "-- Called when a TCP server of the driver receives data.\n"
    "--------------------------------------------------------------------------------\n"
    "function LuaTCPServerMessageReceivedCallback(serverId, connectionId, receivedData)\n"
    "    result = ZConsoleLog(G_driverID, 'In LuaTCPServerMessageReceivedCallback' .. ' server ID : ' .. string.format('%d', serverId) .. ' connection ID : ' .. string.format('%d', connectionId) .. '\\n')\n"
    "    result = ZConsoleLog(G_driverID, receivedData .. '\\n')\n"
    "end\n"
    "\n"
    "--------------------------------------------------------------------------------\n"
    "-- LuaTCPClientMessageReceivedCallback\n"
    "-- Called when a TCP client of the driver receives data.\n"
    "--------------------------------------------------------------------------------\n"
    "function LuaTCPClientMessageReceivedCallback(clientId, receivedData)\n"
    "    result = ZConsoleLog(G_driverID, 'In LuaTCPClientMessageReceivedCallback' .. ' client ID : ' .. string.format('%d', clientId) .. '\\n')\n"
    "    result = ZConsoleLog(G_driverID, receivedData .. '\\n')\n"
    "end\n"
    "\n"
    "--------------------------------------------------------------------------------\n"
    "-- LuaUDPServerMessageReceivedCallback\n"
    "-- Called when a UDP server of the driver receives data.\n"
    "--------------------------------------------------------------------------------\n"
    "function LuaUDPServerMessageReceivedCallback(serverId, receivedData)\n"
    "    result = ZConsoleLog(G_driverID, 'In LuaUDPServerMessageReceivedCallback' .. ' server ID : ' .. string.format('%d', serverId) .. '\\n')\n"
    "    result = ZConsoleLog(G_driverID, receivedData .. '\\n')\n"
    "end\n"
    "\n"
    "--------------------------------------------------------------------------------\n"
    "-- LuaUIUpdatedCallback\n"
    "-- Called when a control of the user interface changes.\n"
    "--------------------------------------------------------------------------------\n"
    "function LuaUIUpdatedCallback(objectName, strData)\n"
    "    result = ZConsoleLog(G_driverID, 'In LuaUIUpdatedCallback' .. ' processor ID : ' .. string.format('%d', G_driverID) .. '\\n')\n"
    "    result = ZConsoleLog(G_driverID, 'In LuaUIUpdatedCallback' .. ' ObjectName : ' .. objectName .. '\\n')\n"
    "    result = ZConsoleLog(G_driverID, 'In LuaUIUpdatedCallback' .. ' Data : ' .. strData .. '\\n')\n"
    "end\n"
    "\n"
    "--------------------------------------------------------------------------------\n"
    "-- LuaTimerCallback\n"
    "-- Called when a timer of the driver expires.\n"
    "--------------------------------------------------------------------------------\n"
    "function LuaTimerCallback()\n"
    "    result = ZConsoleLog(G_driverID, 'In LuaTimerCallback' .. '\\n')\n"
    "end\n";

ZLuaDeviceDriverDefinition::ZLuaDeviceDriverDefinition()
{
    ZinitDefinitionForLuaDriver();
}

ZLuaDeviceDriverDefinition::~ZLuaDeviceDriverDefinition() = default;

void ZLuaDeviceDriverDefinition::ZinitDefinitionForLuaDriver()
{
    ZCardBasedDeviceDefinition::ZinitDefinitionForLuaDriver();
    juce::String newName("NewDriver");
    while (C_nameChecker.ZisNameUsed(newName))
        newName = C_nameChecker.ZgenerateName(newName);
    name = newName;
    juce::String newDescription("Custom Lua Driver");
    while (C_descriptionChecker.ZisNameUsed(newDescription))
        newDescription = C_descriptionChecker.ZgenerateName(newDescription);
    description = newDescription;
    script = C_defaultScript;
    luaDriverVersion = "1.0.0";
    author = juce::SystemStats::getFullUserName();
    creationDate = ZUtility::ZgetCurrentTimeStampUpToSecond();
    modificationDate = creationDate;
    custom = true;
    deviceParameters.clear();
}

int ZLuaDeviceDriverDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = zloadFields(element, a);
    if (id != 0)
        ZupdateDriverDefinitionStatus();
    return id;
}

int ZLuaDeviceDriverDefinition::ZloadFromDriverFile(const juce::XmlElement& element, const ZLuaDriverFile& read)
{
    const ZDefinitionAttributes attributes(element);
    const int id = zloadFields(element, attributes);
    if (id != 0)
        ZupdateDriverDefinitionStatus(&read);
    return id;
}

int ZLuaDeviceDriverDefinition::zloadFields(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZCardBasedDeviceDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    signature = a.Ztext("SIGN");
    luaDriverVersion = a.Ztext("VERSION");
    script = a.Ztext("LUA_SCRIPT");
    author = a.Ztext("AUTHOR");
    creationDate = a.Ztext("C_DATE");
    modificationDate = a.Ztext("M_DATE");
    custom = a.Zflag("CUSTOM");
    const auto url = a.Ztext("DL_URL");
    if (url.isNotEmpty())
        downloadURL = url;
    numIn = (juce::uint16) a.Znumber("NUM_IN");
    numOut = (juce::uint16) a.Znumber("NUM_OUT");
    numNetIn = (juce::uint16) a.Znumber("NUM_NET_IN");
    numNetOut = (juce::uint16) a.Znumber("NUM_NET_OUT");
    deviceParameters.clear();
    for (auto* child : element.getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*child, "DEVICE_PARAM_ID"))
            continue;
        auto parameter = std::make_unique<ZGenericParameterIDDescription>();
        if (parameter->ZloadXML(child) >= 0)
            deviceParameters.push_back(std::move(parameter));
    }
    return id;
}

bool ZLuaDeviceDriverDefinition::ZupdateXML(juce::OutputStream* stream)
{
    if (!Zwrite(stream, "\n<DEFINITION") || !ZCardBasedDeviceDefinition::ZupdateXML(stream))
        return false;
    if (!ZXMLAttributes::Zwrite(stream, "SIGN", signature))
        return false;
    const std::pair<const char*, juce::uint16> counts[] = {{"NUM_IN", numIn},
                                                           {"NUM_OUT", numOut},
                                                           {"NUM_NET_IN", numNetIn},
                                                           {"NUM_NET_OUT", numNetOut}};
    for (auto& count : counts)
        if (count.second != 0 &&
            !ZXMLAttributes::Zwrite(stream, count.first, juce::String((unsigned int) count.second)))
            return false;
    const std::pair<const char*, const juce::String*> texts[] = {{"VERSION", &luaDriverVersion},
                                                                 {"AUTHOR", &author},
                                                                 {"C_DATE", &creationDate},
                                                                 {"M_DATE", &modificationDate}};
    for (auto& text : texts)
        if (text.second->isNotEmpty() && !ZXMLAttributes::Zwrite(stream, text.first, *text.second))
            return false;
    if (custom && !ZXMLAttributes::Zwrite(stream, "CUSTOM", "TRUE"))
        return false;
    if (script.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, "\nLUA_SCRIPT", script))
        return false;
    if (!Zwrite(stream, "\n>"))
        return false;
    for (auto& parameter : deviceParameters)
        if (parameter != nullptr && !parameter->ZupdateXML(stream, "DEVICE_PARAM_ID"))
            return false;
    return Zwrite(stream, "\n</DEFINITION>");
}

void ZLuaDeviceDriverDefinition::ZcloneObject(ZObjectDefinition* target)
{
    if (target == nullptr || target == this)
        return;
    ZCardBasedDeviceDefinition::ZcloneObject(target);
    auto* t = dynamic_cast<ZLuaDeviceDriverDefinition*>(target);
    if (t == nullptr)
        return;
    t->script = script;
    t->custom = custom;
    t->deviceParameters.clear();
    for (auto& parameter : deviceParameters)
        if (parameter != nullptr)
            t->deviceParameters.push_back(std::make_unique<ZGenericParameterIDDescription>(*parameter));
}

namespace
{
// The cache status test: a ZORVAN root whose first ZORVAN_HEADER has the Lua driver type.
bool zisCachedDriverDocument(const juce::XmlElement& root)
{
    if (!ZDefinitionText::ZtagIs(root, "ZORVAN"))
        return false;
    for (auto* child : root.getChildIterator())
        if (ZDefinitionText::ZtagIs(*child, "ZORVAN_HEADER"))
            return ZXMLAttributes::ZreadInteger<ZorvanXMLType>(*child, "XML_TYPE") == ZORVAN_XML_LUA_DRIVER;
    return false;
}
} // namespace

void ZLuaDeviceDriverDefinition::ZupdateDriverDefinitionStatus(const ZLuaDriverFile* read)
{
    const juce::File file(ZgetLuaDriverCachedFileFullName(definitionID));
    cached = false;
    const juce::XmlElement* inHand =
        read != nullptr && read->ZgetSourceFile() != juce::File() && read->ZgetSourceFile() == file
            ? read->ZgetDocument()
            : nullptr;
    if (inHand != nullptr)
        cached = zisCachedDriverDocument(*inHand);
    else if (juce::File::isAbsolutePath(file.getFullPathName()) && file.existsAsFile() &&
             file.getSize() <= ZLuaDriverFile::C_maxDriverFileSize)
    {
        if (auto root = ZInputText::ZparseXMLFile(file, nullptr, ZLuaDriverFile::C_maxDriverFileSize))
            cached = zisCachedDriverDocument(*root);
    }
    downloading = false;
}

juce::String ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedDirectory()
{
    return ZDefinitionSupport::ZgetDataFolder() + "/" + C_cacheDirectoryName + "/";
}

juce::String ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(juce::uint32 id)
{
    return "Lua_" + juce::String(id) + ".xml";
}

juce::String ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(juce::uint32 id)
{
    return ZgetLuaDriverCachedDirectory() + ZgetLuaDriverCachedFileName(id);
}

juce::uint32 ZLuaDeviceDriverDefinition::ZgetLuaDriverIDFromFileName(const juce::String& fileName)
{
    const int at = fileName.lastIndexOf("Lua_");
    if (at < 0)
        return 0;
    const auto digits = fileName.substring(at + 4).initialSectionContainingOnly("0123456789");
    if (digits.isEmpty() || digits.length() > 9)
        return 0;
    return (juce::uint32) digits.getLargeIntValue();
}
