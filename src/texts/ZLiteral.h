#pragma once
// The message table: messages and message fragments in seven languages.
#include "texts/ZTextTable.h"

#include <cstdint>

// Messages added to the original rows 0 to 495.
enum ZLiteralID : int32_t
{
    ZLITERAL_CANNOT_COEXIST = 496,     // " cannot co-exists with module type "
    ZLITERAL_DEVICE_PREFIX = 497,      // "Device "
    ZLITERAL_BACKUP_NOT_WRITTEN = 498, // "The project backup file could not be written. ..."
    ZLITERAL_DRIVER_NOT_EXPORTED = 530, // "Driver could not be exported to : \""
    ZLITERAL_LOAD_FAILED = 560,        // "Loading the design did not succeed on these devices. ..."
    ZLITERAL_LOAD_RENAMES = 563,       // "Loading the design gives these devices the names ..."
    ZLITERAL_SYSTEM_DEVICE_NOT_SAVED = 585, // "The system device settings could not be saved to SystemDevice.xml. ..."
    ZLITERAL_FIRMWARE_UPGRADE_STARTED = 586, // "The firmware was transferred and verified. ..."
    ZLITERAL_FIRMWARE_LOAD_FAILED = 587,     // "The firmware update did not succeed. ..."
    ZLITERAL_PRESETS_CONTRADICT = 598,       // the heading of what an opened project's presets contradict
    ZLITERAL_PRESET_ID_SHARED = 599,         // presets holding one ID
    ZLITERAL_POWER_ON_PRESET_MISSING = 600,  // a power-on preset no preset has
    ZLITERAL_SCHEDULED_PRESET_MISSING = 601, // a scheduled preset no preset has
    ZLITERAL_RARUZOVIRU_LOGON_ASKED = 604,   // "These Raruzoviru processors refused the log-on, or ask for one. ..."
    ZLITERAL_RARUZOVIRU_LOGON_USER = 605,    // "User name"
    ZLITERAL_RARUZOVIRU_LOGON_PASSWORD = 606, // "Password"
    ZLITERAL_RARUZOVIRU_LOGON_TITLE = 607,   // "Raruzoviru Log-On"
    ZLITERAL_RARUZOVIRU_LOGON_NOT_SAVED = 608, // "The log-on could not be saved in the data folder. ..."
    ZLITERAL_RARUZOVIRU_LOGON_REFUSED = 609,   // "The user name or password was refused by these Raruzoviru processors. ..."
    ZLITERAL_PROJECT_SAVED_TOO_LARGE = 610, // "The project is saved, but its file is larger than this computer can open. ..."
    ZLITERAL_PROJECT_TOO_LARGE = 611,       // "The project file is larger than this computer can open. ..."
    ZLITERAL_WIRE_SAME_BLOCK = 612,         // "A wire cannot join these two points: never two points of the same block, ..."
    ZLITERAL_WIRE_OTHER_KIND = 613,         // "A wire joins only points of the same kind. ..."
    ZLITERAL_WIRE_TAKEN = 614,              // "This point already has its wire and takes no other. ..."
    ZLITERAL_WIRE_DIRECTION = 615,          // "A wire runs from an output to an input. ..."
    ZLITERAL_SAVE_FOLDER_REFUSED = 640,  // "The folder does not let the file be made in it: "
    ZLITERAL_SAVE_NOT_WRITTEN = 641,     // "The file could not be written completely: "
    ZLITERAL_SAVE_BACKUP_NOT_KEPT = 642, // "The previous file could not be kept as its backup: "
    ZLITERAL_SAVE_NOT_REPLACED = 643,    // "The new file could not take the place of: "
    ZLITERAL_OPEN_NO_HEADER = 644,       // "The file is not one of this program's files: it has no file header."
    ZLITERAL_OPEN_OTHER_KIND = 645,      // "The file's header names another kind of file: "
    ZLITERAL_KIND_SCHEMATIC = 646,       // "a saved schematic or a device's compiled design" (type 1)
    ZLITERAL_KIND_CONTROL_DESIGN = 647,  // type 3
    ZLITERAL_KIND_CONSOLE_PROJECT = 648, // type 6
    ZLITERAL_KIND_MODULE_VALUES = 649,   // type 12
    ZLITERAL_KIND_WALL_PROJECT = 650,    // type 13
    ZLITERAL_KIND_LUA_DRIVER = 651,      // type 15
    ZLITERAL_OPEN_NO_PROJECT = 652,      // "The file has a project file's header but holds no project."
    ZLITERAL_OPEN_NOT_XML = 653,         // "The file cannot be read as XML: "
    ZLITERAL_RARUZOVIRU_KEY_CHANGED = 654, // "The identity of the Raruzoviru processor %1 at %2 changed: ..."
    ZLITERAL_DEVICES_NOT_REACHED = 655,    // "%1 devices are not being reached: the open-file limit of %2 ..."
    ZLITERAL_ANNOUNCEMENTS_DROPPED = 656,  // "Announcements of new devices are being dropped: ..."
    ZLITERAL_LAST = 656 // rows up to here may be filled without changing this header
};

// Static members only; never instantiated.
class ZLiteral
{
public:
    ZLiteral() = delete;

    static constexpr int C_rowCount = ZLITERAL_LAST + 1;
    static constexpr int C_languageCount = ZTextTable::C_languageCount;

    // Row after row: the cell of message m, language c is element 7 * m + c.
    static juce::String C_Literal[C_rowCount * C_languageCount];
    // Fills the table from the built-in message data (the texts layer's start-up).
    static void ZloadBuiltInTexts();

    // The message in the current language, English when that cell is empty;
    // the empty text for a number outside the table.
    static juce::String ZgetLiteral(int id);
};
