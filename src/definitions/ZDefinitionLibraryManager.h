#pragma once
// The library manager: the twenty definition libraries and the lookups by ID, name and boot ID.
#include "definitions/ZAWDSPModuleDefinition.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZContainerDefinition.h"
#include "definitions/ZControlDefinition.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZEditorDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZIODefinition.h"
#include "definitions/ZLinkDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "definitions/ZMiniPanelDefinition.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "definitions/ZLuaDriverFile.h"

#include "core/ZReadAhead.h"

#include <memory>
#include <vector>

// The device libraries of the two device lines and the generic protocol library, each made and
// reached in its family's file (definitions/varnello/ZVarnelloDeviceDefinition.h,
// definitions/tolmar/ZTolmarDeviceDefinition.h, definitions/generic/ZGenericProtocolDefinition.h),
// and the work on the devices of installed Lua drivers, which the Tolmar device library holds.
namespace ZDefinitionFamilies
{
std::unique_ptr<ZObjectDefinitionLibrary> ZmakeVarnelloDeviceLibrary();
std::unique_ptr<ZObjectDefinitionLibrary> ZmakeTolmarDeviceLibrary();
std::unique_ptr<ZObjectDefinitionLibrary> ZmakeGenericProtocolLibrary();
// Loads or reloads the device of a Lua driver from one DEFINITION element.
bool ZinstallLuaDriverDevice(const juce::XmlElement& element, juce::uint32 id, const char* logPrefix);
// Installs the device of a driver file already read, with the status its read gave.
bool ZinstallLuaDriverDeviceFile(const ZLuaDriverFile& driverFile, ZLuaDriverFile::ZReadStatus status,
                                 const juce::String& fileName);
} // namespace ZDefinitionFamilies

class ZDefinitionLibraryManager
{
    // The owners of the two device lines' libraries and of the generic protocol library (made
    // before the references below).
    const std::unique_ptr<ZObjectDefinitionLibrary> varnelloDevices;
    const std::unique_ptr<ZObjectDefinitionLibrary> tolmarDevices;
    const std::unique_ptr<ZObjectDefinitionLibrary> genericProtocols;

public:
    // Lookup by ID over the libraries in lookup order; logs a miss at WARNING.
    static ZObjectDefinition* ZgetDefinition(juce::uint32 id);
    // Lookup by name (letter case matters); logs a miss at WARNING.
    static ZObjectDefinition* ZgetDefinition(const juce::String& name);
    // The same lookups without the log line.
    static ZObjectDefinition* ZfindDefinition(juce::uint32 id);
    static ZObjectDefinition* ZfindDefinition(const juce::String& name);
    // The device model registered under a boot ID, or null.
    static ZDeviceModelDefinition* ZgetDeviceModelDefinition(unsigned short bootID);
    // The Audio Weaver module definition of an Audio Weaver class ID, or null.
    static ZAWDSPModuleDefinition* ZgetAWDSPModuleDefinitionByClassID(juce::uint32 classID);
    // The IDs of the library of a kind (5 to 16); empty for any other kind.
    static juce::Array<juce::uint32> ZgetDefinitionIDList(ZorvanDefintionLibraryType kind);
    // The library of a kind (5 to 16), or null.
    static ZObjectDefinitionLibrary* ZgetLibrary(ZorvanDefintionLibraryType kind);

    // The start-up series: the nineteen built-in resources and the two optional configuration files, in
    // their fixed order. A built-in library that fails stops the series; a bad optional file is logged
    // and skipped. Returns false when the series stopped.
    static bool ZloadDefinitionLibraries();
    // Shutdown: cleans every library up, the Lua driver library last, and deletes the definitions
    // released before.
    static void ZcleanupDefinitionLibraries();
    // A window's shutdown: empties every library as clean-up does, so that the next window's
    // start-up loads them afresh, but keeps the definitions alive until the clean-up above (the
    // layer's shutdown): proxies, physical devices and caches that outlive the window point to them.
    static void ZreleaseDefinitionLibraries();

    // Generic protocol export file ("ControlGenericProtocol.xml"): header with the opening LIBRARY, footer.
    static bool ZexportGenericProtocolXMLHeader(juce::OutputStream* stream);
    static bool ZexportGenericProtocolXMLFooter(juce::OutputStream* stream);

    // Lua drivers.
    static void ZreloadDeviceAndDriverFromConfigFile();
    // The official driver list's work on a parsed list.
    static void ZreloadDeviceAndDriverFromXML(const juce::XmlElement& root);
    static bool ZreInstallSpecificLuaDriverDefinition(juce::uint32 id, juce::String& errorText);
    // The installed custom drivers' files read ahead of their install (on any thread, no library
    // touched), each with the file's version before it was read.
    struct ZLuaDriverFilesRead
    {
        struct Entry
        {
            juce::File file;
            ZFileVersion version;
            std::unique_ptr<ZLuaDriverFile> read;
            ZLuaDriverFile::ZReadStatus status = ZLuaDriverFile::Z_READ_NOT_FOUND;
        };
        std::vector<Entry> entries;
    };
    // The files of the installed custom drivers (message thread).
    static juce::Array<juce::File> ZgetCustomDriverFiles();
    static ZLuaDriverFilesRead ZreadLuaDriverFiles(const juce::Array<juce::File>& files);
    // Start-up: installs the cached official drivers and the installed custom drivers; failures add lines.
    // A custom driver's file read ahead is installed from that reading while the file is still the one read.
    static void ZinstallLocalLuaDrivers(juce::String& errorText, const ZLuaDriverFilesRead* readAhead = nullptr);
    static ZLuaDeviceDriverDefinition* ZgetLuaDeviceDriverDefinition(juce::uint32 id);
    static juce::uint32 ZsearchLuaDefinitionIDWithSignature(const juce::String& signature);
    static void ZgetListOfAllNonCachedOfficialLuaDriverID(juce::Array<juce::uint32>& list);
    static void ZremoveLuaDeviceAndDriverID(juce::uint32 id);
    static juce::String ZgenerateLuaDriverName(const juce::String& proposal);
    static juce::String ZgenerateLuaDriverDescription(const juce::String& proposal);

    static const char* const C_officialDriverListName;

    ZIODefinitionLibrary ioLibrary;
    ZLinkDefinitionLibrary linkLibrary;
    ZDeviceModelDefinitionLibrary deviceModelLibrary;
    ZDeviceProcessorDefinitionLibrary processorLibrary;
    ZIOBoardDefinitionLibrary ioBoardLibrary;
    ZControlDefinitionLibrary controlLibrary;
    ZContainerDefinitionLibrary containerLibrary;
    ZEditorDefinitionLibrary editorLibrary;
    ZMiniPanelDefinitionLibrary miniPanelLibrary;
    ZAWDSPDefinitionLibrary awDSPLibrary;
    ZAWSuperModuleDefinitionLibrary awSuperModuleLibrary;
    ZDSPDefinitionLibrary dspLibrary;
    ZCTLDefinitionLibrary ctlLibrary;
    ZSystemComponentDefinitionLibrary systemComponentLibrary;
    ZObjectDefinitionLibrary& varnelloDeviceLibrary;
    ZObjectDefinitionLibrary& tolmarDeviceLibrary;
    ZControlDefinitionLibrary thirdPartyControlLibrary;
    ZControlDefinitionLibrary genericControlLibrary;
    ZObjectDefinitionLibrary& genericProtocolLibrary;
    ZLuaDeviceDriverDefinitionLibrary luaDriverLibrary;

    static ZDefinitionLibraryManager C_Singleton;

private:
    ZDefinitionLibraryManager();
    // Libraries in the lookup order by ID (and, with the Audio Weaver pair first, by name).
    std::array<const ZObjectDefinitionLibrary*, 19> zlookupOrder(bool byName) const;
    // Every library in table order, the Lua driver library last.
    std::array<ZObjectDefinitionLibrary*, 20> zallLibraries();

    // Definitions of released libraries, deleted at clean-up.
    std::vector<std::unique_ptr<ZObjectDefinition>> released;

    JUCE_DECLARE_NON_COPYABLE(ZDefinitionLibraryManager)
};
