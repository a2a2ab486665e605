/*
 * Answers lookups for object definitions across twenty libraries held in one static instance, and
 * controls when those libraries are filled, emptied and deleted. General lookups walk nineteen of
 * them in a fixed order and take the first hit; the Lua driver library is left out and has its own
 * accessors. Built-in resources and two optional files fill the libraries at start-up, while the
 * official driver list and local driver files add or refresh Lua drivers. A Lua driver and its
 * device share one ID but live in different libraries, so the methods here handle them in pairs.
 * Released definitions wait in a shared vector until clean-up deletes them.
 */
#include "definitions/ZDefinitionLibraryManager.h"

#include "definitions/ZDefinitionSupport.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLUtility.h"

#include <algorithm>
#include <set>

// The constructor is private and copying is disabled, so the static methods all work on this one
// object. It is built during static initialisation; ZloadDefinitionLibraries fills it later.
ZDefinitionLibraryManager ZDefinitionLibraryManager::C_Singleton;
// Appended to the data folder path as it stands, so the exact spelling is part of what is looked
// up on disk.
const char* const ZDefinitionLibraryManager::C_officialDriverListName = "LuaOfficalDriver.xml";

// Members are initialised in the order the class declares them, not in the order written here. The
// three owning pointers are declared before the references bound to their targets; declaring a
// reference ahead of its owner would dereference a pointer that is not yet set.
ZDefinitionLibraryManager::ZDefinitionLibraryManager()
    : varnelloDevices(ZDefinitionFamilies::ZmakeVarnelloDeviceLibrary()),
      tolmarDevices(ZDefinitionFamilies::ZmakeTolmarDeviceLibrary()),
      genericProtocols(ZDefinitionFamilies::ZmakeGenericProtocolLibrary()), varnelloDeviceLibrary(*varnelloDevices),
      tolmarDeviceLibrary(*tolmarDevices), genericProtocolLibrary(*genericProtocols)
{
}

// The order decides which definition wins when two libraries hold the same ID or name. The Lua
// driver library is absent on purpose of the lookup: a driver's ID resolves to its device here,
// and the driver itself is reached through ZgetLuaDeviceDriverDefinition.
std::array<const ZObjectDefinitionLibrary*, 19> ZDefinitionLibraryManager::zlookupOrder(bool byName) const
{
    std::array<const ZObjectDefinitionLibrary*, 19> order{&dspLibrary,
                                                          &tolmarDeviceLibrary,
                                                          &varnelloDeviceLibrary,
                                                          &systemComponentLibrary,
                                                          &controlLibrary,
                                                          &thirdPartyControlLibrary,
                                                          &genericControlLibrary,
                                                          &containerLibrary,
                                                          &ioLibrary,
                                                          &linkLibrary,
                                                          &editorLibrary,
                                                          &miniPanelLibrary,
                                                          &deviceModelLibrary,
                                                          &processorLibrary,
                                                          &ctlLibrary,
                                                          &awDSPLibrary,
                                                          &awSuperModuleLibrary,
                                                          &ioBoardLibrary,
                                                          &genericProtocolLibrary};
    // By name the Audio Weaver pair is asked before the control-logic library.
    if (byName)
    {
        // Moves the control-logic library behind the two entries that follow it: positions 14, 15,
        // 16 change from ctl, awDSP, awSuperModule to awDSP, awSuperModule, ctl. This works only
        // while those three stay adjacent in the table above, with ctl first and at least two
        // entries after it.
        auto* ctl = std::find(order.begin(), order.end(), &ctlLibrary);
        std::rotate(ctl, ctl + 1, ctl + 3);
    }
    return order;
}

ZObjectDefinition* ZDefinitionLibraryManager::ZfindDefinition(juce::uint32 id)
{
    // The first library that knows the ID ends the search. A miss is silent, which suits callers
    // that merely probe for an ID.
    for (auto* library : C_Singleton.zlookupOrder(false))
        if (auto* definition = library->ZgetDefinition(id))
            return definition;
    return nullptr;
}

ZObjectDefinition* ZDefinitionLibraryManager::ZfindDefinition(const juce::String& name)
{
    // The key is made once from the name and reused for all nineteen libraries, so a miss does not
    // repeat that work per library.
    const auto key = ZObjectDefinitionLibrary::ZgetNameKey(name);
    for (auto* library : C_Singleton.zlookupOrder(true))
        if (auto* definition = library->ZgetDefinitionByNameKey(key))
            return definition;
    return nullptr;
}

ZObjectDefinition* ZDefinitionLibraryManager::ZgetDefinition(juce::uint32 id)
{
    auto* definition = ZfindDefinition(id);
    // The level is checked first so that the message text is not built when warnings are switched
    // off. The null result is still returned after logging, so callers have to test for it.
    if (definition == nullptr && ZLogger::Zwrites(ZLOG_WARNING))
        ZLogger::Zlog(ZLOG_WARNING,
                      "ZDefinitionLibraryManager->ZgetDefinition: Definition ID not found: " + juce::String(id));
    return definition;
}

ZObjectDefinition* ZDefinitionLibraryManager::ZgetDefinition(const juce::String& name)
{
    // Uses the by-name order, so a name held by both the control-logic library and an Audio Weaver
    // library gives the Audio Weaver definition.
    auto* definition = ZfindDefinition(name);
    if (definition == nullptr)
        ZLogger::Zlog(ZLOG_WARNING, "ZDefinitionLibraryManager->ZgetDefinition: Definition Name not found: " + name);
    return definition;
}

ZDeviceModelDefinition* ZDefinitionLibraryManager::ZgetDeviceModelDefinition(unsigned short bootID)
{
    // Asks the device model library alone; the lookup order plays no part, and a miss is not
    // logged here.
    return C_Singleton.deviceModelLibrary.ZgetDefinitionByBootID(bootID);
}

ZAWDSPModuleDefinition* ZDefinitionLibraryManager::ZgetAWDSPModuleDefinitionByClassID(juce::uint32 classID)
{
    return C_Singleton.awDSPLibrary.ZgetDefinitionByClassID(classID);
}

// The returned pointer refers to a member of the singleton or to an object it owns, so callers
// must not delete it.
ZObjectDefinitionLibrary* ZDefinitionLibraryManager::ZgetLibrary(ZorvanDefintionLibraryType kind)
{
    auto& m = C_Singleton;
    switch (kind)
    {
    case Z_LIBRARY_CONTROL:
        return &m.controlLibrary;
    case Z_LIBRARY_CONTAINER:
        return &m.containerLibrary;
    case Z_LIBRARY_EDITOR:
        return &m.editorLibrary;
    case Z_LIBRARY_MINI_PANEL:
        return &m.miniPanelLibrary;
    case Z_LIBRARY_DSP:
        return &m.dspLibrary;
    case Z_LIBRARY_CTL:
        return &m.ctlLibrary;
    case Z_LIBRARY_SYSTEM_COMPONENT:
        return &m.systemComponentLibrary;
    case Z_LIBRARY_VARNELLO_DEVICE:
        return &m.varnelloDeviceLibrary;
    case Z_LIBRARY_TOLMAR_DEVICE:
        return &m.tolmarDeviceLibrary;
    case Z_LIBRARY_3RD_PARTY_CONTROL:
        return &m.thirdPartyControlLibrary;
    case Z_LIBRARY_GENERIC_CONTROL:
        return &m.genericControlLibrary;
    case Z_LIBRARY_GENERIC_PROTOCOL:
        return &m.genericProtocolLibrary;
    }
    // Reached for kinds without a case. The I/O, link, device model, processor, I/O board, Audio
    // Weaver and Lua driver libraries cannot be obtained through this method.
    return nullptr;
}

juce::Array<juce::uint32> ZDefinitionLibraryManager::ZgetDefinitionIDList(ZorvanDefintionLibraryType kind)
{
    auto* library = ZgetLibrary(kind);
    // A kind without a library gives an empty list, so callers can loop over the result without a
    // null test.
    return library != nullptr ? library->ZgetDefinitionIDList() : juce::Array<juce::uint32>();
}

// The first built-in resource that fails ends the series with false. Libraries loaded before it
// keep their contents, as nothing is rolled back here, and the later ones are not loaded. The Lua
// driver library takes no part in this series.
bool ZDefinitionLibraryManager::ZloadDefinitionLibraries()
{
    auto& m = C_Singleton;
    // The resources are split into two tables because the optional super module file is loaded
    // between them, after the Audio Weaver modules and before the DSP and control-logic
    // components. Entries load from top to bottom.
    const std::pair<ZObjectDefinitionLibrary*, const char*> before[] = {
        {&m.ioLibrary, "ZorvanIOConf_xml"},
        {&m.linkLibrary, "ZorvanLinkConf_xml"},
        {&m.deviceModelLibrary, "ZorvanDeviceModelComponentConf_xml"},
        {&m.processorLibrary, "ZorvanDeviceProcessorConf_xml"},
        {&m.ioBoardLibrary, "ZorvanIOBoardConf_xml"},
        {&m.controlLibrary, "ZorvanControlComponentConf_xml"},
        {&m.containerLibrary, "ZorvanContainerConf_xml"},
        {&m.editorLibrary, "ZorvanEditorConf_xml"},
        {&m.miniPanelLibrary, "ZorvanMiniPanelConf_xml"},
        {&m.awDSPLibrary, "ZorvanAWDSPComponentConf_xml"},
    };
    // The Tolmar device library appears twice: it takes its own resource first and the third-party
    // devices second.
    const std::pair<ZObjectDefinitionLibrary*, const char*> after[] = {
        {&m.dspLibrary, "ZorvanDSPComponentConf_xml"},
        {&m.ctlLibrary, "ZorvanCTLComponentConf_xml"},
        {&m.systemComponentLibrary, "ZorvanSystemComponentConf_xml"},
        {&m.varnelloDeviceLibrary, "ZorvanVarnelloDeviceComponentConf_xml"},
        {&m.tolmarDeviceLibrary, "ZorvanTolmarDeviceComponentConf_xml"},
        {&m.tolmarDeviceLibrary, "Zorvan3rdPartyDeviceConf_xml"},
        {&m.thirdPartyControlLibrary, "Zorvan3rdPartyControlComponentConf_xml"},
        {&m.genericControlLibrary, "ZorvanGenericControlComponentConf_xml"},
        {&m.genericProtocolLibrary, "ZorvanGenericProtocolConf_xml"},
    };
    for (auto& load : before)
        if (!load.first->ZloadLibraryXML(load.second))
            return false;
    // An optional file in the data folder that is bad does not keep the built-in libraries from loading.
    if (!m.awSuperModuleLibrary.ZloadLibraryConfigFile("AWSuperModuleComponentList.xml"))
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZDefinitionLibraryManager::ZloadDefinitionLibraries: Skipping configuration file AWSuperModuleComponentList.xml");
    for (auto& load : after)
        if (!load.first->ZloadLibraryXML(load.second))
            return false;
    // Loaded after the built-in generic protocols and into the same library. A failure is only
    // logged, so the method still returns true.
    if (!m.genericProtocolLibrary.ZloadLibraryConfigFile("CustomGenericProtocolConf.xml"))
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZDefinitionLibraryManager::ZloadDefinitionLibraries: Skipping configuration file CustomGenericProtocolConf.xml");
    return true;
}

// Clean-up and release both walk this list, so a library missing from it would be skipped by both.
// The array size has to match the entries: with fewer than twenty, the remaining pointers would be
// null and the loops would dereference them.
std::array<ZObjectDefinitionLibrary*, 20> ZDefinitionLibraryManager::zallLibraries()
{
    return {&ioLibrary,
            &linkLibrary,
            &deviceModelLibrary,
            &processorLibrary,
            &ioBoardLibrary,
            &controlLibrary,
            &containerLibrary,
            &editorLibrary,
            &miniPanelLibrary,
            &awDSPLibrary,
            &awSuperModuleLibrary,
            &dspLibrary,
            &ctlLibrary,
            &systemComponentLibrary,
            &varnelloDeviceLibrary,
            &tolmarDeviceLibrary,
            &thirdPartyControlLibrary,
            &genericControlLibrary,
            &genericProtocolLibrary,
            &luaDriverLibrary};
}

void ZDefinitionLibraryManager::ZcleanupDefinitionLibraries()
{
    for (auto* library : C_Singleton.zallLibraries())
        library->ZcleanupLibraries();
    // Deletes what earlier releases kept alive. From here on, pointers to those definitions held
    // elsewhere are dangling, so this belongs after their last use.
    C_Singleton.released.clear();
}

void ZDefinitionLibraryManager::ZreleaseDefinitionLibraries()
{
    // Each library gets the same vector, so the definitions of all twenty end up in one place and
    // stay there until ZcleanupDefinitionLibraries clears it.
    for (auto* library : C_Singleton.zallLibraries())
        library->ZreleaseDefinitions(C_Singleton.released);
}

bool ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(juce::OutputStream* stream)
{
    // The second write is skipped when the first fails, so the LIBRARY tag never follows a failed
    // header. The tag opened here is closed by ZexportGenericProtocolXMLFooter; definitions are to
    // be written between the two calls.
    const bool written =
        ZXMLUtility::ZwriteXMLHeader(stream, ZORVAN_XML_PROJECT) && ZDefinitionWriter::Zwrite(stream, "\n<LIBRARY>\n");
    if (!written)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLHeader: Error writing header");
    return written;
}

bool ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(juce::OutputStream* stream)
{
    // LIBRARY was opened after the XML header, so it is closed before the XML footer to keep the
    // nesting right. If this write fails, the footer is not attempted.
    if (!ZDefinitionWriter::Zwrite(stream, "\n</LIBRARY>\n"))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLFooter: Error writing end tag");
        return false;
    }
    if (!ZXMLUtility::ZwriteXMLFooter(stream))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLFooter: Error writing footer");
        return false;
    }
    return true;
}

void ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile()
{
    const juce::String path = ZDefinitionSupport::ZgetDataFolder() + "/" + C_officialDriverListName;
    // juce::File expects an absolute path. Any other path becomes an empty File, which does not
    // exist and so ends in the "File not found" branch below.
    const juce::File file = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDefinitionLibraryManager::ZloadLuaOfficalDriverListFromFile: File not found");
        return;
    }
    // A file that cannot be parsed gives null and leaves the loaded drivers and the list version
    // as they were.
    auto root = ZInputText::ZparseXMLFile(file);
    if (root != nullptr)
        ZreloadDeviceAndDriverFromXML(*root);
}

// Expects the driver lists as direct children of the root and the definitions as direct children
// of each list; other elements are passed over. One bad definition is logged and skipped, and the
// rest are still processed.
void ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromXML(const juce::XmlElement& root)
{
    auto& drivers = C_Singleton.luaDriverLibrary;
    for (auto* list : root.getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*list, "LUA_DRIVER_LIST"))
            continue;
        // Set before the definitions are read, so the new version is kept even when some of them
        // are rejected.
        ZDefinitionSupport::ZsetLuaDriverListVersion(list->getStringAttribute("DRIVER_FILE_VERSION"));
        for (auto* element : list->getChildIterator())
        {
            if (!ZDefinitionText::ZtagIs(*element, "DEFINITION"))
                continue;
            // The parser keeps the low 32 bits in a signed int, and the cast restores large IDs:
            // "4000000000" is read as -294967296 and becomes 4000000000 again. An ID of 0 counts
            // as no ID and is skipped without a log line.
            const auto id = (juce::uint32) ZDefinitionText::ZparseDecimal(element->getStringAttribute("ID"));
            if (id == 0)
                continue;
            // The official list names official drivers only.
            if (!ZDefinitionIDs::ZisOfficialLuaDriverID(id))
            {
                ZLogger::Zlog(
                    ZLOG_ERROR,
                    "ZDefinitionLibraryManager::ZloadLuaOfficalDriverListFromFile: Definition ID outside the official driver range: " +
                        juce::String(id));
                continue;
            }
            if (auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(drivers.ZgetDefinition(id)))
            {
                // A known driver is reloaded in the existing object rather than replaced, so
                // pointers to it stay valid. Its status is refreshed only after a successful
                // reload.
                if (drivers.ZreloadInPlace(*driver, *element))
                    driver->ZupdateDriverDefinitionStatus();
                else
                    ZLogger::Zlog(
                        ZLOG_ERROR,
                        "ZLuaDeviceDriverDefinitionLibrary::ZreloadComponentDefinition: Invalid definition detected!! Skipping definition!");
            }
            else if (drivers.ZgetDefinition(id) == nullptr)
            {
                // The new driver stays outside the library until its XML has loaded; ZloadXML
                // returns 0 on failure, and the object is then simply destroyed. An ID held by a
                // definition of another type reaches neither branch.
                auto fresh = std::make_unique<ZLuaDeviceDriverDefinition>();
                if (fresh->ZloadXML(element) == 0)
                    ZLogger::Zlog(
                        ZLOG_ERROR,
                        "ZLuaDeviceDriverDefinitionLibrary::ZreloadComponentDefinition: Invalid definition detected!! Skipping definition!");
                else
                {
                    // The status is updated before the move, because fresh is null once the
                    // library has taken ownership.
                    fresh->ZupdateDriverDefinitionStatus();
                    drivers.zadoptDefinition(std::move(fresh));
                }
            }
            // Runs whether or not the driver part succeeded, so a rejected driver does not keep
            // its device from being refreshed.
            if (!ZDefinitionFamilies::ZinstallLuaDriverDevice(
                    *element, id, "ZTolmarDeviceDefinitionLibrary::ZreloadComponentDefinition"))
                ZLogger::Zlog(
                    ZLOG_ERROR,
                    "ZTolmarDeviceDefinitionLibrary::ZreloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        }
    }
}

namespace
{
juce::File zdriverFile(const juce::String& path)
{
    // A relative or empty path gives an empty File, which ZgetCustomDriverFiles and
    // ZinstallLocalLuaDrivers recognise by comparing with juce::File().
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

// A driver file's driver and its device, from one read of the file.
bool zinstallDriverAndDevice(const ZLuaDriverFile& driverFile, ZLuaDriverFile::ZReadStatus status,
                             const juce::File& file)
{
    // The driver goes first, and the device is tried only if the driver was installed. When the
    // device fails, the result is false although the driver stays installed.
    return ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverFile(driverFile, status, file.getFileName()) &&
           ZDefinitionFamilies::ZinstallLuaDriverDeviceFile(driverFile, status, file.getFileName());
}

bool zreinstallDriverAndDevice(const juce::String& path)
{
    const juce::File file = zdriverFile(path);
    ZLuaDriverFile driverFile;
    // The status is handed on rather than tested here, so both installers judge the same single
    // reading of the file.
    const auto status = driverFile.ZreadFile(file);
    return zinstallDriverAndDevice(driverFile, status, file);
}
} // namespace

bool ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(juce::uint32 id, juce::String& errorText)
{
    const auto path = ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedDirectory() +
                      ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(id);
    // ID 0 stands for no driver and counts as success, with nothing read and no error text.
    if (id == 0)
        return true;
    if (zreinstallDriverAndDevice(path))
    {
        // Recorded only after both driver and device are installed, and only for custom IDs; an
        // official driver is installed without being recorded.
        if (ZDefinitionIDs::ZisCustomLuaDriverID(id))
            ZDefinitionSupport::ZrecordInstalledCustomDriver(id);
        return true;
    }
    // Appends a line, so one string can collect the failures of several calls.
    errorText << "Lua Driver ID : " << juce::String(id) << " Error loading in driver definition cache file : " << path
              << "\n";
    return false;
}

juce::Array<juce::File> ZDefinitionLibraryManager::ZgetCustomDriverFiles()
{
    juce::Array<juce::File> files;
    for (auto id : ZDefinitionSupport::ZgetInstalledCustomDrivers())
    {
        const auto file = zdriverFile(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id));
        // IDs without a usable path are dropped, and a file shared by repeated IDs is listed once.
        // The result can therefore be shorter than the list of installed drivers.
        if (file != juce::File())
            files.addIfNotAlreadyThere(file);
    }
    return files;
}

ZDefinitionLibraryManager::ZLuaDriverFilesRead ZDefinitionLibraryManager::ZreadLuaDriverFiles(
    const juce::Array<juce::File>& files)
{
    ZLuaDriverFilesRead read;
    read.entries.reserve((size_t) files.size());
    for (const auto& file : files)
    {
        ZLuaDriverFilesRead::Entry entry;
        entry.file = file;
        // The version has to be taken before the read. If the file changes in between, the stored
        // version is the old one, the later comparison fails and the file is read again. Taken
        // afterwards, it could pair old contents with the new version.
        entry.version = ZFileVersion::Zof(file);
        entry.read = std::make_unique<ZLuaDriverFile>();
        entry.status = entry.read->ZreadFile(file);
        read.entries.push_back(std::move(entry));
    }
    return read;
}

// Works in two passes: first the cached drivers already in the library, then the installed custom
// drivers with their devices. Each failure adds a line to errorText and the loop goes on, so one
// bad file does not block the others. Only the second pass uses readAhead.
void ZDefinitionLibraryManager::ZinstallLocalLuaDrivers(juce::String& errorText, const ZLuaDriverFilesRead* readAhead)
{
    // The reading ahead of a file, while the file is still the one read.
    const auto readingOf = [readAhead](const juce::File& file) -> const ZLuaDriverFilesRead::Entry*
    {
        if (readAhead == nullptr || file == juce::File())
            return nullptr;
        // The first entry for the file decides. If its version no longer matches the file on disk,
        // the result is null and the caller reads the file anew, just as when nothing was read
        // ahead.
        for (const auto& entry : readAhead->entries)
            if (entry.file == file)
                return entry.read != nullptr && ZFileVersion::Zof(file) == entry.version ? &entry : nullptr;
        return nullptr;
    };
    auto& drivers = C_Singleton.luaDriverLibrary;
    for (auto id : drivers.ZgetDefinitionIDList())
    {
        auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(drivers.ZgetDefinition(id));
        // Drivers not marked as cached are passed over without an error line. This pass reinstalls
        // the driver alone; no device is installed by this call sequence.
        if (driver != nullptr && driver->cached &&
            !ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(
                ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id)))
            errorText << "Lua Driver ID : " << juce::String(id) << " Error loading in driver definition cache file : "
                      << ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id) << "\n";
    }
    std::set<juce::uint32> seen;
    for (auto id : ZDefinitionSupport::ZgetInstalledCustomDrivers())
    {
        // An ID recorded twice is installed once; insert reports false for the repeat.
        if (!seen.insert(id).second)
            continue;
        // Raised before the install is tried, so an ID whose file fails to load still counts.
        // Starting from 5, the IDs 7 and 3 leave 7.
        if (id > ZLuaDeviceDriverDefinition::C_maxCustomDriverID)
            ZLuaDeviceDriverDefinition::C_maxCustomDriverID = id;
        const auto path = ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id);
        const auto* early = readingOf(zdriverFile(path));
        // An unchanged file that failed to read ahead is not tried again: its stored status goes
        // to the installers and leads to the error line.
        if (!(early != nullptr ? zinstallDriverAndDevice(*early->read, early->status, early->file)
                               : zreinstallDriverAndDevice(path)))
            errorText << "Lua Driver ID : " << juce::String(id)
                      << " Error loading in driver definition cache file : " << path << "\n";
    }
}

ZLuaDeviceDriverDefinition* ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(juce::uint32 id)
{
    auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(C_Singleton.luaDriverLibrary.ZgetDefinition(id));
    // Also reached when the ID exists but its definition is not a Lua driver, since the cast then
    // gives null as well.
    if (driver == nullptr)
        ZLogger::Zlog(ZLOG_WARNING,
                      "ZDefinitionLibraryManager->ZgetLuaDeviceDriverDefinition: Definition ID not found: " +
                          juce::String(id));
    return driver;
}

juce::uint32 ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature(const juce::String& signature)
{
    auto& drivers = C_Singleton.luaDriverLibrary;
    const auto id = drivers.ZfindSignature(signature);
    // Only custom drivers can match. A signature belonging to an official driver gives 0, the same
    // answer as no match.
    if (!ZDefinitionIDs::ZisCustomLuaDriverID(id))
        return 0;
    auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(drivers.ZgetDefinition(id));
    // A removed driver is only flagged and keeps its place in the library, so a signature hit has
    // to be checked against the flag.
    return (driver != nullptr && !driver->removed) ? id : 0;
}

void ZDefinitionLibraryManager::ZgetListOfAllNonCachedOfficialLuaDriverID(juce::Array<juce::uint32>& list)
{
    // Whatever the caller's list held before is discarded; results are not appended to it.
    list.clear();
    for (auto id : C_Singleton.luaDriverLibrary.ZgetDefinitionIDList())
    {
        auto* driver = ZgetLuaDeviceDriverDefinition(id);
        // The upper bound leaves out custom drivers, and the cached flag leaves out official
        // drivers already held locally.
        if (driver != nullptr && id <= ZDefinitionIDs::C_lastOfficialLuaDriverID && !driver->cached)
            list.add(id);
    }
}

// Marks both halves as removed instead of deleting them, so pointers to the driver remain valid.
// Lookups by ID still find the driver; callers that care have to test its removed flag.
void ZDefinitionLibraryManager::ZremoveLuaDeviceAndDriverID(juce::uint32 id)
{
    if (auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(C_Singleton.luaDriverLibrary.ZgetDefinition(id)))
        driver->removed = true;
    // The general lookup does not search the Lua driver library, so the shared ID leads to the
    // device and not back to the driver. A driver without a device causes a warning in the log.
    if (auto* device = ZgetDefinition(id))
        device->ZremoveWithLuaDriver();
}

juce::String ZDefinitionLibraryManager::ZgenerateLuaDriverName(const juce::String& proposal)
{
    juce::String text(proposal);
    // A generated name may itself be taken, so each candidate is tested again until one is free. A
    // proposal that is not in use comes back unchanged.
    while (ZLuaDeviceDriverDefinition::C_nameChecker.ZisNameUsed(text))
        text = ZLuaDeviceDriverDefinition::C_nameChecker.ZgenerateName(text);
    return text;
}

juce::String ZDefinitionLibraryManager::ZgenerateLuaDriverDescription(const juce::String& proposal)
{
    juce::String text(proposal);
    // Descriptions have their own checker, so a text already used as a driver name does not count
    // as taken here.
    while (ZLuaDeviceDriverDefinition::C_descriptionChecker.ZisNameUsed(text))
        text = ZLuaDeviceDriverDefinition::C_descriptionChecker.ZgenerateName(text);
    return text;
}
