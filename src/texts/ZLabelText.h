#pragma once
// The label table: user-interface captions in seven languages.
#include "texts/ZTextTable.h"

#include <cstdint>

// Label IDs are the table's row numbers, 0 to 1052; rows from 1010 on hold captions
// added to the original rows.
enum ZLabelTextID : int32_t
{
    ZLABEL_OK = 79,
    ZLABEL_CANCEL = 80,
    ZLABEL_YES = 81,
    ZLABEL_NO = 82,
    ZLABEL_APPLICATION_INFORMATION = 83,
    ZLABEL_PLEASE_SELECT = 85,
    ZLABEL_WARNING_DETECTED = 341,
    ZLABEL_PROJECT_TYPE = 1010,
    ZLABEL_LUA_UI_COMPONENTS = 1011,
    ZLABEL_FIXED_IP_SUFFIX = 1012,
    ZLABEL_REMOTE_SUFFIX = 1013,
    ZLABEL_TESTING_DRIVER = 1014,
    ZLABEL_DANTE_DEVICES = 1015,
    ZLABEL_NO_INTERFACE_DETECTED = 1016,
    ZLABEL_ALL_DEVICES = 1017,
    ZLABEL_PROJECT_SCHEDULE_EDITOR = 1018,
    ZLABEL_PROJECT_CONTROLLER_EDITOR = 1019,
    ZLABEL_MIC_LINE_PRE_PANEL = 1020,
    ZLABEL_DEVICE_RESOURCE = 1021,
    ZLABEL_REGION_FIRST = 1022,   // "Europe" ... "China": regions 1 to 6 (7, "Others", is row 72)
    ZLABEL_LANGUAGE_FIRST = 1028, // "English" ... "Spanish": languages 0 to 6
    ZLABEL_MAC_PREFIX = 1035,
    ZLABEL_NOT_MAPPED = 1036,
    ZLABEL_CONTROL_IP_PREFIX = 1037,
    ZLABEL_NOT_DEFINED = 1038,
    ZLABEL_ACTION_TRIGGER = 1039,
    ZLABEL_NETWORK_VOLTAGE = 1040,
    ZLABEL_ENTER_REMOTE_IP = 1041,
    ZLABEL_USB_CONFIG = 1042,
    ZLABEL_AMP_CONFIG = 1043,
    ZLABEL_OFF_SUFFIX = 1044,
    ZLABEL_TOO_MANY_ITEMS = 1045,
    ZLABEL_CAN_PANEL_TYPE_FIRST = 1046, // "4 Buttons 1 Knob", "4 Buttons", "1 Knob"
    ZLABEL_EXPORT_UNIVERSAL_PANEL = 1049,
    ZLABEL_TEST_DRIVER = 1050,
    ZLABEL_FIRST_CORE_SUFFIX = 1051,
    ZLABEL_LAST_CORE_SUFFIX = 1052,
    ZLABEL_OPEN_PROJECT_TEMPLATES = 1100,
    ZLABEL_LOAD_PROJECT_TEMPLATES = 1101,
    ZLABEL_LUA_DEBUG_LOG_ON = 1102,
    ZLABEL_LUA_DEBUG_LOG_OFF = 1103,
    ZLABEL_ADVANCED_RECOVERY = 1104,
    ZLABEL_QUICK_TEST_SUFFIX = 1105,
    ZLABEL_FULL_TEST_SUFFIX = 1106,
    ZLABEL_CLEAR_FIRMWARE_CACHE = 1107,
    ZLABEL_ADD_PAGE = 1108,
    ZLABEL_FIRMWARE_LIST_EMPTY = 1160,
    ZLABEL_MAC_CONFLICT = 1161,
    ZLABEL_IDENTITY_CHANGED = 1162, // "Identity changed: new TLS key"
    ZLABEL_REVIEW_CHANGED_IDENTITY = 1163, // "Review the new TLS key..."
    ZLABEL_LAST = 1169 // rows up to here may be filled without changing this header
};

// Static members only; never instantiated.
class ZLabelText
{
public:
    ZLabelText() = delete;

    static constexpr int C_rowCount = ZLABEL_LAST + 1;
    static constexpr int C_languageCount = ZTextTable::C_languageCount;

    // Row after row: the cell of row r, language c is element 7 * r + c.
    static juce::String C_LabelText[C_rowCount * C_languageCount];
    // Fills every column from the built-in table data (the texts layer's start-up).
    static void ZloadBuiltInTexts();

    // The label in the current language, English when that cell is empty,
    // "*** Unknown ***" for an ID outside the table.
    static juce::String ZgetLabelText(int id);

    // The display names of the settings' regions (1 to 7) and languages (0 to 6) in the
    // current language; the empty text outside them.
    static juce::String ZgetRegionName(int region);
    static juce::String ZgetLanguageName(int language);
};

// What a look-up gives for an ID beyond the table.
extern const juce::String d_UnknownLabel;
