#pragma once
// The driver library's file steps: importing a driver file as a new custom driver (a Lua driver
// header, a signature not installed yet, saved to the cache under the next free custom ID and
// installed), the drivers the library lists, and the download addresses it fetches.
#include <juce_core/juce_core.h>

struct ZLuaDriverImportResult
{
    enum ZStatus
    {
        Z_IMPORT_NOT_DRIVER_FILE, // missing, a folder, no Lua driver header, or no driver in it
        Z_IMPORT_SAME_SIGNATURE,  // driverID: the installed driver with that signature
        Z_IMPORT_SAVE_FAILED,
        Z_IMPORT_INSTALL_FAILED, // errorText says why; the cache file and the raised ID stay
        Z_IMPORT_INSTALLED       // driverID: the new driver's ID
    };
    ZStatus status = Z_IMPORT_NOT_DRIVER_FILE;
    juce::uint32 driverID = 0;
    juce::String errorText;
};

class ZLuaDriverImport
{
public:
    ZLuaDriverImport() = delete;

    // Message thread: installs the driver of the file under C_maxCustomDriverID + 1.
    static ZLuaDriverImportResult ZimportDriverFile(const juce::File& file);
    // IDs of the library's drivers not marked removed, ascending.
    static juce::Array<juce::uint32> ZgetListedDriverIDs();
    // Whether a driver may be downloaded from the address: HTTPS only.
    static bool ZisSecureDownloadAddress(const juce::String& url);
};
