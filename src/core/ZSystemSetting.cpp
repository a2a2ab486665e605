/*
 * Keeps the program's settings and its own system device in one static store, and reads and writes
 * them as two XML files in the per-user data folder. Field tables tie attributes to members, and
 * loading and saving walk the same tables, so the two directions stay in step. Startup first fixes
 * the data folder, then loads the settings, then applies what depends on them, such as logging and
 * language; the system device is filled in by a separate call. Changes to the recent projects and
 * driver list are saved at once. Each file has its own lock and is replaced through ZSafeFile, so
 * a failed save leaves the previous file in place.
 */
#include "core/ZSystemSetting.h"

#include "BinaryData.h"
#include "core/ZAppVersion.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZDeviceID.h"
#include "core/ZFamilySettings.h"
#include "core/ZFieldTable.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "texts/ZTextTable.h"

#include <cstring>
#include <functional>
#include <limits>
#include <mutex>

// Made before the store, whose member starts from it.
const juce::String ZSystemSetting::C_defaultRaruzoviruDiscoveryType{"RaruzoviruDSP"};
// Constructed before the string tables further down, because objects in one source file are
// initialised from top to bottom. The constructor and the member initialisers must therefore not
// read those tables.
ZSystemSetting ZSystemSetting::C_Singleton;

// These four are plain pointers to literals, set before any constructor runs, so they can be used
// at any time during startup. Changing one means that files already on disk are no longer found or
// recognised.
const char* const ZSystemSetting::C_settingsFileName = "Settings.xml";
const char* const ZSystemSetting::C_systemDeviceFileName = "SystemDevice.xml";
const char* const ZSystemSetting::C_settingsElementName = "SYSTEM_SETTINGS";
const char* const ZSystemSetting::C_dataFolderName = "Tolmar";

// The position in this table is what LANGUAGE stores and what ends the names of the per-language
// attributes: 3 is German, so its font is SELECTED_FONT_3. Reordering entries would give existing
// files another meaning.
const juce::String ZSystemSetting::C_languageName[C_languageCount] = {
    "English", "Simplify Chinese", "Traditional Chinese", "German", "Italian", "French", "Spanish"};
// REGION stores the position. A refused value reads as 0, "All", while a fresh start without a
// settings file uses 1, "Europe".
const juce::String ZSystemSetting::C_regionName[C_regionCount] = {"All",           "Europe", "North_America",
                                                                  "South_America", "Africa", "Asia_Pacific",
                                                                  "China",         "Others"};
const juce::String ZSystemSetting::C_samplingRateName[3] = {"48KHz", "96KHz", "192KHz"};
const juce::String ZSystemSetting::C_bluetoothProfileName[3] = {"HFP", "A2DP + AVRCP", "HFP + A2DP + AVRCP"};
const juce::String ZSystemSetting::C_bluetoothConnectModeName[2] = {"Manual - Always require pairing button press",
                                                                    "Reconnect - Allow reconnection from host device"};
const juce::String ZSystemSetting::C_usbConnectionTypeName[3] = {"Speakerphone: Disable Computer AEC",
                                                                 "Speakerphone: Enabled Computer AEC", "Line In/Out"};
const juce::StringArray ZSystemSetting::C_defaultFontArray{};
// The literals around Z_APP_VERSION are joined at compile time, so that macro has to stay a string
// literal and not become a variable.
const juce::String ZSystemSetting::C_swReleaseNote{
    "Version " Z_APP_VERSION "\n"
    "\n"
    "Bug Fixes:\n"
    "  - Fixed a crash when a project was closed while a device was still loading its design; the load is now cancelled first and the device keeps the design it had before the load started.\n"
    "  - Fixed preset recall from the project scheduler not reaching Varnello devices that are connected through the second network interface of the computer; every interface is now tried in turn, and a device that answers on none of them is reported in the scheduler log.\n"
    "  - Fixed Dante channel names not refreshing in the Dante view after a device was renamed from another computer on the network; the view now follows the rename within a few seconds, and the routing of the renamed device is kept as it was.\n"
    "\n"
    "\n"
    "Known bugs:\n"
    " - Undo after pasting components from one schematic into another may leave a wire without its end point; save the project and open it again to remove the dangling wire.\n"
    " - The network view may list a device twice for a few seconds after its IP address was changed from the device setup screen; the older tile disappears by itself once the device has sent its next heartbeat.\n"
    " - Exported DXF drawings place labels that span several lines slightly below their position on the screen; single-line labels, and labels of the system view, are placed correctly in every exported drawing.\n"
    " - Going online with a project of more than one hundred devices can take longer than a minute while every device is compared with the design; the progress window shows the device that is being compared.\n"
    " - Lua driver scripts that print very long lines to the log may slow down the script editor until the log window is cleared; printing shorter lines, or fewer of them, avoids the slowdown.\n"
    " - Help files for languages other than English and Chinese open the English help file, as the translated help files are not published yet; the help menu shows the English file for German, Italian, French and Spanish.\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "  "};

namespace
{
// The index is appended directly and counts from 0, so the newest project is RECENT_0.
const char* const c_recentTag = "RECENT_";
const char* const c_selectedFontTag = "SELECTED_FONT_";
const char* const c_fontSizeTag = "FONT_SIZE_";
const char* const c_helpVersionTag = "LAST_DETECTED_HELP_VERSION_";
const char* const c_installedDriversTag = "INSTALLED_DRIVERS";
// Used for writing the element and for finding it again, both in the saved file and in the
// built-in document.
const char* const c_deviceTag = "DEVICE";
const char* const c_modelNameTag = "MODEL_NAME";

// Tree-state keys in member order.
const char* const c_treeTags[ZSystemSetting::C_treeStateCount] = {"SYSTEM_VARNELLO_BRAND_TREE",
                                                                  "SYSTEM_VARNELLO_TYPE_TREE",
                                                                  "SYSTEM_TOLMAR_BRAND_TREE",
                                                                  "SYSTEM_TOLMAR_TYPE_TREE",
                                                                  "SYSTEM_Z2_BRAND_TREE",
                                                                  "SYSTEM_Z2_TYPE_TREE",
                                                                  "DSP_TREE",
                                                                  "CTL_TREE",
                                                                  "CONTROL_TREE"};
// The writer puts CONTROL_TREE before CTL_TREE.
const int c_treeWriteOrder[ZSystemSetting::C_treeStateCount] = {0, 1, 2, 3, 4, 5, 6, 8, 7};

// One save at a time per file: saves come from the message thread and from worker threads.
juce::CriticalSection& settingsSaveLock()
{
    // Made on first use, which the language guarantees to be thread-safe, so the lock does not
    // depend on the order in which static objects are built.
    static juce::CriticalSection lock;
    return lock;
}

// Separate from the settings lock, so saving the device does not hold up a save of the settings.
// ZinitializeSystemDevice takes the two one after the other, not nested.
juce::CriticalSection& systemDeviceSaveLock()
{
    static juce::CriticalSection lock;
    return lock;
}

// A driver ID: the decimal value taken modulo 2^32, as an unsigned ID is written.
juce::uint32 readDriverID(const juce::String& text)
{
    // The narrowing to 32 bits does the modulo: 4294967297 becomes 1.
    return static_cast<juce::uint32>(static_cast<juce::uint64>(ZUtility::ZreadDecimal(text)));
}

// An index into a fixed table; a hand-edited value outside it falls back to the first entry.
template <int Count>
struct ZTableIndexCodec : ZNumberCodec<int32_t>
{
    // Count - 1 is the highest index accepted. With 7 languages, 6 is kept and 7 reads as 0, so a
    // loaded value can index the name table without a further check.
    static void Zload(int32_t& value, ZAttributeSource e, const char* name, juce::int64)
    {
        value = ZXMLAttributes::ZreadInteger<int32_t>(e, name, 0, 0, Count - 1, ZRangeRule::Refuse);
    }
};

// The families' settings kept apart from the fields above, in written order.
const ZFamilyTextSetting& (*const c_familySettings[])() = {&ZFamilySettings::Zva232Code};

// The SYSTEM_SETTINGS attributes before the per-language and list entries, in written order.
// Flags are written only when set; a missing flag reads as false.
using Z = ZSystemSetting;
// ZloadFields and ZsaveFields both use this table, so one new line covers both directions. The
// attribute names are the keys in files already saved, so their spelling has to stay exactly as it
// is. The fallbacks 3 and 5 equal the values in ZsingletonInitialization; keep them equal, or a
// missing attribute would differ from a fresh start.
const ZField<Z> c_leadingFields[] = {
    Zfield<&Z::language, ZTableIndexCodec<Z::C_languageCount>>("LANGUAGE"),
    Zfield<&Z::region, ZTableIndexCodec<Z::C_regionCount>>("REGION"),
    Zfield<&Z::superUser>("SUPER_USER", ZWhen::Set),
    Zfield<&Z::factoryMode>("FACTORY_MODE", ZWhen::Set),
    Zfield<&Z::displayStartup>("DISPLAY_STARTUP", ZWhen::Set),
    Zfield<&Z::skipDante>("SKIP_DANTE", ZWhen::Set),
    Zfield<&Z::logToFile>("LOG_TO_FILE", ZWhen::Set),
    Zfield<&Z::logDSPDebug>("LOG_DSP_DEBUG", ZWhen::Set),
    Zfield<&Z::lastUsedIP>("LAST_USED_IP"),
    Zfield<&Z::lastUsedMAC>("LAST_USED_MAC"),
    Zfield<&Z::lastControlWidth>("LAST_CONTROL_WIDTH", ZWhen::Set),
    Zfield<&Z::lastControlHeight>("LAST_CONTROL_HEIGTH", ZWhen::Set),
    Zfield<&Z::eulaVersion>("EULA_VERSIOIN", ZWhen::Set),
    Zfield<&Z::editingSimplifyCount>("CONSOLE_EDITING_SIMPLIFY_COUNT"),
    Zfield<&Z::offlineTolerance>("OFFLINE_TORANCE", ZWhen::Always, 3),
    Zfield<&Z::fullParamRead>("FULL_PARAM_READ", ZWhen::Set),
    Zfield<&Z::dspPeriodicRead>("DSP_PERIODIC_READ"),
    Zfield<&Z::dsp3rdPartyPeriodicRead>("DSP_3RD_PARTY_PERIODIC_READ", ZWhen::Always, 5),
};
// Kept apart from the leading fields because the fonts and recent projects are written between the
// two groups.
const ZField<Z> c_versionFields[] = {
    Zfield<&Z::displayNewVersionMessage>("DISPLAY_NEW_VERSION_MSG", ZWhen::Set),
    Zfield<&Z::lastDetectedSoftwareVersion>("LAST_DETECTED_SW_VERSION"),
};
// A port; a value outside 1-65535 reads as the default.
template <int32_t Default>
struct ZPortCodec : ZNumberCodec<int32_t>
{
    // Refuse replaces a bad port instead of moving it to the nearest limit: 0 and 70000 both give
    // Default, not 1 and 65535.
    static void Zload(int32_t& value, ZAttributeSource e, const char* name, juce::int64)
    {
        value = ZXMLAttributes::ZreadInteger<int32_t>(e, name, Default, 1, 65535, ZRangeRule::Refuse);
    }
};

// A text written only when it differs from its default, which a missing or empty one reads as.
template <const juce::String* Default>
struct ZTextUnlessDefaultCodec : ZTextOrDefaultCodec<Default>
{
    // Hides the base codec's test, so ZWhen::Set here means "differs from the default".
    // "RaruzoviruDSP" is left out of the file, and the load turns the missing attribute back into
    // it.
    static bool Zset(const juce::String& value) { return value != *Default; }
};

// Each port's default appears twice, as the codec's argument and as the fallback that decides
// whether to write. The two must agree: a port equal to the fallback is omitted, and the next load
// then takes the codec's default.
const ZField<Z> c_trailingFields[] = {
    Zfield<&Z::advanceProperty>("ADVANCE_PROPERTY", ZWhen::Set),
    // Written only when changed, so a file with the defaults stays as it was.
    Zfield<&Z::raruzoviruHTTPSPort, ZPortCodec<Z::C_defaultRaruzoviruHTTPSPort>>(
        "RARUZOVIRU_HTTPS_PORT", ZWhen::NotFallback, Z::C_defaultRaruzoviruHTTPSPort),
    Zfield<&Z::raruzoviruDiscoveryType, ZTextUnlessDefaultCodec<&Z::C_defaultRaruzoviruDiscoveryType>>(
        "RARUZOVIRU_DISCOVERY_TYPE", ZWhen::Set),
    Zfield<&Z::raruzoviruDiscoveryPort, ZPortCodec<Z::C_defaultRaruzoviruDiscoveryPort>>(
        "RARUZOVIRU_DISCOVERY_PORT", ZWhen::NotFallback, Z::C_defaultRaruzoviruDiscoveryPort),
};

// "<prefix><index>", the names of per-language and list entries.
juce::String indexedName(const char* prefix, int index)
{
    return juce::String(prefix) + juce::String(index);
}

// Ignores case, so <device> is accepted as well as <DEVICE>.
bool isElementNamed(const juce::XmlElement& element, const juce::String& name)
{
    return element.getTagName().equalsIgnoreCase(name);
}

// Looks at direct children only and returns the first match. The element still belongs to the
// parent document, so the pointer is valid only while that document lives.
juce::XmlElement* findChildNamed(const juce::XmlElement& parent, const juce::String& name)
{
    for (auto* child : parent.getChildIterator())
        if (isElementNamed(*child, name))
            return child;
    return nullptr;
}

// The per-user folder for application data: XDG_CONFIG_HOME when set, else the
// framework's location (~/.config on Linux).
juce::File zgetUserDataFolder()
{
#if JUCE_LINUX || JUCE_BSD
    // A relative value is ignored and the framework's location is used, since a relative path
    // would depend on the folder the program was started from.
    const juce::String configHome = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
    if (configHome.isNotEmpty() && juce::File::isAbsolutePath(configHome))
        return juce::File(configHome);
#endif
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
}

// Returns null when the resource is missing, empty or cannot be parsed, so callers test the result
// before using it.
std::unique_ptr<juce::XmlElement> parseBuiltInSystemDevice()
{
    int size = 0;
    const char* data = BinaryData::getNamedResource("SystemDevice_xml", size);
    if (data == nullptr || size <= 0)
        return nullptr;
    return ZInputText::ZparseXMLBytes(data, static_cast<size_t>(size));
}

// Forwards each write to the file except the device password attributes, which the
// system device file never holds. Every attribute arrives as one write.
class ZSecretAttributeFilterStream : public juce::OutputStream
{
public:
    // Holds only a reference, so the destination has to outlive the filter. In
    // ZsaveSystemDeviceXML both live within the writer callback.
    explicit ZSecretAttributeFilterStream(juce::OutputStream& destination) : target(destination) {}

    void flush() override { target.flush(); }
    bool setPosition(juce::int64 position) override { return target.setPosition(position); }
    juce::int64 getPosition() override { return target.getPosition(); }

    // Compares the start of each write with the attribute names. The leading space and the equals
    // sign are part of the match, so a longer name that merely begins the same way passes through.
    // This works only while name and value come in a single write; split up, the value would reach
    // the file alone.
    bool write(const void* data, size_t size) override
    {
        for (const char* name : {" LOCAL_PASS=", " PASSWORD0="})
        {
            // The size is tested before memcmp so that a write shorter than the name is not read
            // past its end.
            const size_t length = std::strlen(name);
            // A dropped attribute reports success, because false would make the writer stop and
            // the whole save fail. Nothing reaches the target, so its position does not move.
            if (size >= length && std::memcmp(data, name, length) == 0)
                return true;
        }
        return target.write(data, size);
    }

private:
    juce::OutputStream& target;
};
} // namespace

ZSystemSetting::ZSystemSetting() = default;

ZSystemSetting::~ZSystemSetting() = default;

// Lets go of the current device and of those replaced earlier. Pointers to any of them must not be
// used after this call.
void ZSystemSetting::ZreleaseSystemDevice()
{
    C_Singleton.systemDeviceID.reset();
    C_Singleton.replacedSystemDevices.clear();
}

// Takes ownership. The previous device is set aside rather than destroyed, so code still holding a
// pointer to it keeps a valid object until ZreleaseSystemDevice. Passing null leaves the store
// without a current device.
void ZSystemSetting::ZsetSystemDevice(std::unique_ptr<ZDeviceID> device)
{
    ZSystemSetting& s = C_Singleton;
    if (s.systemDeviceID != nullptr)
        s.replacedSystemDevices.push_back(std::move(s.systemDeviceID));
    s.systemDeviceID = std::move(device);
}

// Sets the values of a fresh start, which remain in force when no settings element is loaded. They
// are not the same as those of a file with missing attributes: displayStartup,
// displayNewVersionMessage and fullParamRead start as true here, but read as false from a settings
// element that lacks them.
void ZSystemSetting::ZsingletonInitialization()
{
    ZSystemSetting& s = C_Singleton;
    ZsetSystemDevice(nullptr);

    s.superUser = false;
    s.factoryMode = false;
    s.noNetworkInterface = false;
    s.displayStartup = true;
    s.language = 0;
    s.advanceManagement = false;
    s.skipDante = false;
    s.logToFile = false;
    s.logDSPDebug = false;

    s.displayNewVersionMessage = true;
    s.lastDetectedSoftwareVersion = {};
    s.luaDriverListVersion = {};
    for (auto& version : s.lastDetectedHelpVersions)
        version = {};
    s.newHelpDetected = false;
    s.newHelpVersion = {};

    s.editingSimplifyCount = 0;
    s.offlineTolerance = 3;
    s.eulaVersion = 0;
    s.dspPeriodicRead = 0;
    s.dsp3rdPartyPeriodicRead = 5;
    // Each entry is a function that returns the family's setting, so the object is fetched at the
    // time of use. The same list drives this reset, the load and the save.
    for (auto setting : c_familySettings)
        setting().set({});
    s.fullParamRead = true;
    s.region = 1;
    // ZinitializeSystemDevice later copies this into the device's version.
    s.softwareVersion = Z_APP_VERSION;

    for (int i = 0; i < C_languageCount; ++i)
    {
        s.selectedFonts[i] = {};
        s.fontSizes[i] = 1;
    }

    // Has to follow the assignment of language above, since it passes the current value on.
    zcopyLanguageToTextTables();

    for (auto& project : s.recentProjects)
        project = {};
    s.advanceProperty = false;
    s.raruzoviruHTTPSPort = C_defaultRaruzoviruHTTPSPort;
    s.raruzoviruDiscoveryType = C_defaultRaruzoviruDiscoveryType;
    s.raruzoviruDiscoveryPort = C_defaultRaruzoviruDiscoveryPort;
    for (auto& state : s.treeStates)
        state = {};

    s.lastUsedFolder = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

// The text tables are told the language rather than reading it from the store, so this has to be
// called again after language changes.
void ZSystemSetting::zcopyLanguageToTextTables()
{
    ZTextTable::ZsetCurrentLanguage(C_Singleton.language);
}

// Builds the path anew on each call from dataFolder, so it is meaningful only once
// ZinitializeApplication has set the folder.
juce::File ZSystemSetting::ZgetSettingsFile() const
{
    return juce::File(dataFolder + "/" + C_settingsFileName);
}

juce::File ZSystemSetting::ZgetSystemDeviceFile() const
{
    return juce::File(dataFolder + "/" + C_systemDeviceFileName);
}

//==============================================================================
// Settings file

void ZSystemSetting::ZloadSystemSettingXMLAttribute(const juce::XmlElement& element)
{
    // Overwrites each field of the table, also where the attribute is missing, so values from
    // before the load do not survive it.
    ZloadFields(*this, element, c_leadingFields);
    for (auto setting : c_familySettings)
        setting().set(ZXMLAttributes::ZreadText(element, setting().attribute));
    for (int i = 0; i < C_languageCount; ++i)
    {
        // A missing size reads as 1, the same as the fresh start value.
        fontSizes[i] = ZXMLAttributes::ZreadInteger<int32_t>(element, indexedName(c_fontSizeTag, i), 1);
        selectedFonts[i] = ZXMLAttributes::ZreadText(element, indexedName(c_selectedFontTag, i));
    }
    ZloadFields(*this, element, c_versionFields);
    for (int i = 0; i < C_languageCount; ++i)
        lastDetectedHelpVersions[i] = ZXMLAttributes::ZreadText(element, indexedName(c_helpVersionTag, i));

    // Cleared first because the loop below only appends; without it a second load would add the
    // list to itself.
    installedLuaDriverIDs.clearQuick();
    const juce::String drivers = element.getStringAttribute(c_installedDriversTag);
    if (drivers.isNotEmpty())
    {
        // Every token counts, also the empty one between two adjacent separators.
        int start = 0;
        const int length = drivers.length();
        // Runs one step past the last character so that the final token, which has no separator
        // after it, is added too. For "12 34" the token 12 is added at i = 2, start becomes 3, and
        // 34 is added at i = 5.
        for (int i = 0; i <= length; ++i)
        {
            const juce::juce_wchar c = i < length ? drivers[i] : 0;
            if (i == length || c == ' ' || c == '\n' || c == '\r' || c == '\t')
            {
                installedLuaDriverIDs.add(readDriverID(drivers.substring(start, i)));
                start = i + 1;
            }
        }
    }

    for (int i = 0; i < C_recentProjectCount; ++i)
        recentProjects[i] = ZXMLAttributes::ZreadText(element, indexedName(c_recentTag, i));

    ZloadFields(*this, element, c_trailingFields);

    for (int i = 0; i < C_treeStateCount; ++i)
        treeStates[i] = ZXMLAttributes::ZreadText(element, c_treeTags[i]);
}

// Writes only the attributes; the caller supplies the element around them. The first failed write
// returns false, which makes ZSafeFile give up the temporary file and keep the old settings.
bool ZSystemSetting::ZupdateSystemSettingXMLAttribute(juce::OutputStream* stream)
{
    // Every text value is escaped, so no stored or downloaded text can end the value early.
    if (!ZsaveFields(*this, stream, c_leadingFields))
        return false;
    for (auto setting : c_familySettings)
    {
        const juce::String value = setting().get();
        if (value.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, setting().attribute, value))
            return false;
    }

    for (int i = 0; i < C_languageCount; ++i)
    {
        // The size is stored only together with a font name. For a language without a selected
        // font neither is written, and the next load gives size 1.
        if (selectedFonts[i].isEmpty())
            continue;
        if (!ZXMLAttributes::Zwrite(stream, indexedName(c_selectedFontTag, i), selectedFonts[i]) ||
            !ZXMLAttributes::Zwrite(stream, indexedName(c_fontSizeTag, i), fontSizes[i]))
            return false;
    }

    for (int i = 0; i < C_recentProjectCount; ++i)
        if (recentProjects[i].isNotEmpty() &&
            !ZXMLAttributes::Zwrite(stream, indexedName(c_recentTag, i), recentProjects[i]))
            return false;

    if (!ZsaveFields(*this, stream, c_versionFields))
        return false;
    // Written for every language, also when empty, unlike the fonts and recent projects.
    for (int i = 0; i < C_languageCount; ++i)
        if (!ZXMLAttributes::Zwrite(stream, indexedName(c_helpVersionTag, i), lastDetectedHelpVersions[i]))
            return false;

    // Joined with single spaces, without one at the end. The reader counts empty tokens, so a
    // trailing space would come back as one more driver.
    juce::String drivers;
    for (int i = 0; i < installedLuaDriverIDs.size(); ++i)
    {
        if (i > 0)
            drivers << ' ';
        drivers << juce::String(installedLuaDriverIDs.getUnchecked(i));
    }
    if (drivers.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, c_installedDriversTag, drivers))
        return false;

    if (!ZsaveFields(*this, stream, c_trailingFields))
        return false;

    // The order affects only the look of the file; the load finds each tree by its name. Empty
    // states are left out and read back as empty.
    for (int index : c_treeWriteOrder)
        if (treeStates[index].isNotEmpty() && !ZXMLAttributes::Zwrite(stream, c_treeTags[index], treeStates[index]))
            return false;
    return true;
}

void ZSystemSetting::ZsaveSystemXML()
{
    ZSystemSetting& s = C_Singleton;

    // Taken before the folder is read and held until modified is updated, so two saves cannot
    // interleave.
    const juce::ScopedLock saveLock(settingsSaveLock());
    // Without a data folder there is nowhere to write (the path would be the file system's root).
    if (s.dataFolder.isEmpty() || !juce::File::isAbsolutePath(s.dataFolder))
        return;

    const bool saved =
        ZSafeFile::Zwrite(s.ZgetSettingsFile(),
                          [&s](juce::OutputStream& stream)
                          {
                              // The opening tag is left without its ">" until the attributes have
                              // been written into it. The && chain stops at the first failure and
                              // hands false to ZSafeFile. The element stands between header and
                              // footer because zloadSettingsFromDocument looks for it among the
                              // root's children.
                              return ZXMLUtility::ZwriteXMLHeader(&stream, ZORVAN_XML_PROJECT) &&
                                     ZXMLUtility::ZappendText(&stream, "\n<" + juce::String(C_settingsElementName)) &&
                                     s.ZupdateSystemSettingXMLAttribute(&stream) &&
                                     ZXMLUtility::ZappendText(&stream, ">") &&
                                     ZXMLUtility::ZappendText(&stream,
                                                              "\n</" + juce::String(C_settingsElementName) + ">\n") &&
                                     ZXMLUtility::ZwriteXMLFooter(&stream);
                          })
            .ok();
    // After a failed save modified stays set, so the change still counts as unsaved.
    if (saved)
        s.modified = false;
}

//==============================================================================
// Recent projects and installed drivers

void ZSystemSetting::ZupdateRecentProjectList(const juce::String& path)
{
    ZSystemSetting& s = C_Singleton;

    // Puts path first and moves the others down by one until its old place is reached. With A, B,
    // C and path B: the first slot takes B and carries A, the second held B, so it takes A and the
    // loop ends, giving B, A, C. A path that is not in the list pushes the last entry out.
    juce::String carried = path;
    for (auto& entry : s.recentProjects)
    {
        const juce::String old = entry;
        entry = carried;
        if (old == path)
            break;
        carried = old;
    }
    s.modified = true;
    ZsaveSystemXML();
}

void ZSystemSetting::ZremoveLocallyInstalledLuaDriverID(juce::uint32 driverID)
{
    // Removes every occurrence, since the load adds IDs without looking for duplicates.
    C_Singleton.installedLuaDriverIDs.removeAllInstancesOf(driverID);
    C_Singleton.modified = true;
    ZsaveSystemXML();
}

void ZSystemSetting::ZaddLocallyInstalledLuaDriverID(juce::uint32 driverID)
{
    // IDs below the limit do not count as local drivers; they are ignored without a save.
    if (driverID < C_minLocalLuaDriverID)
        return;
    C_Singleton.installedLuaDriverIDs.addIfNotAlreadyThere(driverID);
    C_Singleton.modified = true;
    ZsaveSystemXML();
}

//==============================================================================
// Application initialisation

void ZSystemSetting::zloadSettingsFromDocument(std::unique_ptr<juce::XmlElement> document)
{
    // A document that is missing or could not be parsed changes nothing, and neither does one
    // without a settings element, such as the built-in one. The values already in the store stay.
    if (document == nullptr)
        return;
    if (auto* settings = findChildNamed(*document, C_settingsElementName))
        C_Singleton.ZloadSystemSettingXMLAttribute(*settings);
}

// Returns true when the data folder did not exist at the start, as on a first run. The order of
// the steps matters: the folder is needed for the log and the settings path, and the loaded
// settings are needed for the log switch and the language.
bool ZSystemSetting::ZinitializeApplication()
{
    ZSystemSetting& s = C_Singleton;

    // 1. Names and switches.
    s.controlAppName = "Tolmar";
    s.zadudediAppName = "Zorvan Zadudedi";
    s.webBrowserEnabled = false;
    s.controlExtraMenuEnabled = true;

    // 2. Data folder: the per-user application data folder + "Tolmar".
    juce::String folder = zgetUserDataFolder().getChildFile(C_dataFolderName).getFullPathName();
    // Removes every trailing dot, not just one: "name.." becomes "name".
    while (folder.endsWithChar('.'))
        folder = folder.dropLastCharacters(1);
    s.dataFolder = folder;
    s.defaultDataFolder = folder;
    ZLogger::ZsetLogFolder(folder);

    // Remembered before the folder is created, because the return value depends on the state found
    // at the start.
    const bool dataFolderExisted = s.dataFolder.isNotEmpty() && juce::File(s.dataFolder).exists();
    if (!dataFolderExisted && s.dataFolder.isNotEmpty())
        juce::File(s.dataFolder).createDirectory();
    if (s.defaultDataFolder.isNotEmpty() && !juce::File(s.defaultDataFolder).exists())
        juce::File(s.defaultDataFolder).createDirectory();

    // 3. Sub-folders.
    if (s.dataFolder.isNotEmpty())
    {
        for (const char* name : {"FirmwareCache", "DSPDesignTemplate", "LuaDriverCache"})
        {
            const juce::File sub(s.dataFolder + "/" + name);
            if (!sub.exists())
                sub.createDirectory();
        }
    }

    // 4. Settings file; without one, the built-in system device document (which holds no settings).
    const juce::File settingsFile = s.ZgetSettingsFile();
    if (s.dataFolder.isNotEmpty() && settingsFile.exists())
        zloadSettingsFromDocument(ZInputText::ZparseXMLFile(settingsFile));
    else
        zloadSettingsFromDocument(parseBuiltInSystemDevice());

    // 5.
    s.modified = false;
    // Comes after the load because the switch is one of the settings; the log folder was already
    // set in step 2.
    ZLogger::ZsetLogToFile(s.logToFile);

    // 6. Language (the GUI layer builds its look-and-feels and fonts after this step).
    zcopyLanguageToTextTables();

    // 7. Downloaded lists.
    ZDeviceFirmwareInfo::ZloadFirmwareListFromFile(s.dataFolder);
    ZDSPDesignInfo::ZloadDesignListFromFile(s.dataFolder);

    return !dataFolderExisted;
}

//==============================================================================
// System device

void ZSystemSetting::ZinitializeSystemDevice(std::unique_ptr<ZDeviceID> owned, const juce::String& mac,
                                             const juce::String& ip, const juce::StringArray& interfaces)
{
    ZSystemSetting& s = C_Singleton;

    // The plain pointer is taken before ownership moves into the store. It stays valid below
    // because the store now holds the device.
    ZDeviceID* device = owned.get();
    ZsetSystemDevice(std::move(owned));
    s.interfaceAddresses = interfaces;
    // Without a device the interface list is still updated, but nothing is loaded and the settings
    // are not saved.
    if (device == nullptr)
        return;

    // Loads every DEVICE child into the same device object. Shared by the saved file and the
    // built-in document.
    auto loadDevices = [device](const juce::XmlElement& document)
    {
        for (auto* child : document.getChildIterator())
            if (isElementNamed(*child, c_deviceTag))
                device->ZloadDeviceIDXML(*child);
    };

    const juce::File file = s.ZgetSystemDeviceFile();
    if (s.dataFolder.isNotEmpty() && file.exists())
    {
        if (auto document = ZInputText::ZparseXMLFile(file))
            loadDevices(*document);

        // The built-in model name holds in every run.
        juce::String builtInModel;
        if (auto builtIn = parseBuiltInSystemDevice())
            for (auto* child : builtIn->getChildIterator())
                if (isElementNamed(*child, c_deviceTag))
                    builtInModel = child->getStringAttribute(c_modelNameTag);
        // An empty name means the built-in document gave none, and the loaded name is kept. The
        // save runs only on a difference, so an up-to-date file is not rewritten at each start. It
        // happens before the address, MAC and version of this run are set below.
        if (builtInModel.isNotEmpty() && builtInModel != device->deviceModelName)
        {
            device->deviceModelName = builtInModel;
            ZsaveSystemDeviceXML();
        }
    }
    else if (auto builtIn = parseBuiltInSystemDevice())
    {
        loadDevices(*builtIn);
    }

    unsigned char address[4] = {0, 0, 0, 0};
    ZUtility::ZconvertStringToIPAddress(ip, address);
    device->ZsetDeviceIP(address);

    // With an empty MAC the address and ID already in the device are left as they are.
    if (mac.isNotEmpty())
    {
        unsigned char macBytes[6] = {0, 0, 0, 0, 0, 0};
        ZUtility::ZconvertStringToMacAddress(mac, macBytes);
        std::memcpy(device->deviceMacAddress, macBytes, 6);
        // Packs the six bytes with the first one highest: 00 11 22 33 44 55 gives 0x001122334455.
        // The ID therefore uses the lower 48 bits.
        juce::uint64 id = 0;
        for (unsigned char byte : macBytes)
            id = (id << 8) | byte;
        device->deviceID = id;
    }

    device->deviceVersion = s.softwareVersion;

    s.lastUsedIP = ip;
    s.lastUsedMAC = mac;
    // Set before the save, which clears it only on success.
    s.modified = true;
    ZsaveSystemXML();
}

namespace
{
juce::CriticalSection& systemDeviceFailureLock()
{
    static juce::CriticalSection lock;
    return lock;
}

std::function<void(const juce::String&)>& systemDeviceFailureHandler()
{
    static std::function<void(const juce::String&)> handler;
    return handler;
}
} // namespace

// Replaces the earlier handler; an empty function turns the report off. The handler is kept until
// the next call, so whatever it refers to has to live that long.
void ZSystemSetting::ZsetSystemDeviceSaveFailureHandler(std::function<void(const juce::String& reason)> handler)
{
    const juce::ScopedLock lock(systemDeviceFailureLock());
    systemDeviceFailureHandler() = std::move(handler);
}

// False means that a write was tried and failed; having no device or no usable folder counts as
// success. A failure is logged and passed to the handler, so callers such as
// ZinitializeSystemDevice may ignore the result.
bool ZSystemSetting::ZsaveSystemDeviceXML()
{
    ZSystemSetting& s = C_Singleton;

    const juce::ScopedLock saveLock(systemDeviceSaveLock());
    if (s.systemDeviceID == nullptr || s.dataFolder.isEmpty() || !juce::File::isAbsolutePath(s.dataFolder))
        return true; // nothing to save

    ZDeviceID* device = s.systemDeviceID.get();
    const ZSafeFile::ZResult result = ZSafeFile::Zwrite(s.ZgetSystemDeviceFile(),
                      [device](juce::OutputStream& stream)
                      {
                          // Only the device's attributes go through the filter. The header, tags
                          // and footer are written straight to the stream, and both reach the same
                          // target in the order of the calls.
                          ZSecretAttributeFilterStream attributes(stream);
                          return ZXMLUtility::ZwriteXMLHeader(&stream, ZORVAN_XML_PROJECT) &&
                                 ZXMLUtility::ZappendText(&stream, "\n<" + juce::String(c_deviceTag)) &&
                                 device->ZupdateDeviceIDXMLAttribute(&attributes) &&
                                 ZXMLUtility::ZappendText(&stream, ">") &&
                                 ZXMLUtility::ZappendText(&stream, "\n</" + juce::String(c_deviceTag) + ">\n") &&
                                 ZXMLUtility::ZwriteXMLFooter(&stream);
                      });
    if (result.ok())
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZSystemSetting::ZsaveSystemDeviceXML: SystemDevice.xml not saved: " + result.error);
    std::function<void(const juce::String&)> handler;
    {
        // The handler is copied under its lock and called after the lock is released, so it may
        // install another handler from any thread without blocking here.
        const juce::ScopedLock lock(systemDeviceFailureLock());
        handler = systemDeviceFailureHandler();
    }
    // Runs on the thread that saves, with the device save lock still held. The handler must
    // therefore not wait for another thread that is saving the device.
    if (handler)
        handler(result.error);
    return false;
}
