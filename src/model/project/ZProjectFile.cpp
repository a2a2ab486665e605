#include "model/project/ZProjectFile.h"

#include "core/ZFileFormUpgrade.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "core/ZXMLParser.h"
#include "core/ZXMLUtility.h"
#include "model/ZModelQuestions.h"
#include "objects/ZObjectFactory.h"
#include "model/devices/ZLuaDeviceChecks.h"
#include "model/modules/ZModulePreset.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectScheduleComponent.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <atomic>
#include <map>
#include <mutex>

namespace
{
const char* const C_openLog = "ZProjectContainer::ZloadProjectXML: ";

void zalert(const juce::String& text)
{
    ZModelQuestions::Zwarn(ZLabelText::ZgetLabelText(341) + "\n" + text);
}

// A part of the computer's memory a project file may be: the parse holds up to 6-9 times the file.
constexpr juce::int64 C_memoryPerFileByte = 10;
const ZProjectFile::ZLimits g_productLimits;
std::mutex g_limitsLock;
std::unique_ptr<ZProjectFile::ZLimits> g_testLimits;
std::unique_ptr<ZProjectFile::ZLimits> g_retiredLimits; // kept one replacement long: readers may still hold it

// Why a file is not a project file, as the header reader found it.
juce::String zotherKindReason(ZorvanXMLType type, const juce::XmlElement* root, const juce::String& parseError)
{
    if (root == nullptr)
        return ZLiteral::ZgetLiteral(ZLITERAL_OPEN_NOT_XML) + parseError;
    int kind = 0;
    switch (type)
    {
    case ZORVAN_XML_NONE: return ZLiteral::ZgetLiteral(ZLITERAL_OPEN_NO_HEADER);
    case ZORVAN_XML_SCHEMATIC: kind = ZLITERAL_KIND_SCHEMATIC; break;
    case ZORVAN_XML_CONTROL_DESIGN: kind = ZLITERAL_KIND_CONTROL_DESIGN; break;
    case ZORVAN_XML_CONSOLE_PROJECT: kind = ZLITERAL_KIND_CONSOLE_PROJECT; break;
    case ZORVAN_XML_MODULE_VALUES: kind = ZLITERAL_KIND_MODULE_VALUES; break;
    case ZORVAN_XML_WALL_CONTROLLER: kind = ZLITERAL_KIND_WALL_PROJECT; break;
    case ZORVAN_XML_LUA_DRIVER: kind = ZLITERAL_KIND_LUA_DRIVER; break;
    default: break;
    }
    // The type number as the header gives it, and what the program writes under it.
    return ZLiteral::ZgetLiteral(ZLITERAL_OPEN_OTHER_KIND) + "XML_TYPE " + juce::String((int) type) +
           (kind != 0 ? " (" + ZLiteral::ZgetLiteral(kind) + ")" : juce::String());
}

// What the read presets and their users contradict, one line each: IDs held by more than one
// preset, and a power-on preset or scheduled presets that no preset has. Empty when nothing.
juce::String presetContradictions(ZProjectContainer& project)
{
    std::map<int, juce::StringArray> named;
    for (auto* child : project.presetList->children)
        if (auto* preset = dynamic_cast<ZProjectPreset*>(child))
            named[preset->presetID].add(preset->name);
    const auto exists = [&](juce::uint16 id)
    {
        return id == ZProjectPreset::C_lastPowerOffPresetID || id == ZProjectPreset::C_noPresetID || named.count(id) != 0;
    };
    juce::StringArray lines;
    for (const auto& [id, names] : named)
        if (names.size() > 1)
            lines.add(ZLiteral::ZgetLiteral(ZLITERAL_PRESET_ID_SHARED) + " " + juce::String(id) + ": " + names.joinIntoString(", "));
    if (!exists(project.powerOnPreset))
        lines.add(ZLiteral::ZgetLiteral(ZLITERAL_POWER_ON_PRESET_MISSING) + " " + juce::String(project.powerOnPreset));
    for (auto* child : project.scheduler->children)
        if (auto* entry = dynamic_cast<ZProjectScheduleComponent*>(child); entry != nullptr && !exists(entry->presetID))
            lines.add(ZLiteral::ZgetLiteral(ZLITERAL_SCHEDULED_PRESET_MISSING) + " " + entry->name + " (ID " + juce::String(entry->presetID) + ")");
    return lines.isEmpty() ? juce::String() : ZLiteral::ZgetLiteral(ZLITERAL_PRESETS_CONTRADICT) + "\n" + lines.joinIntoString("\n");
}

juce::String megabytes(juce::int64 bytes)
{
    return juce::String((double) bytes / (1024.0 * 1024.0), 1);
}
} // namespace

std::atomic<const ZProjectFile::ZLimits*> ZProjectFile::currentLimits{&g_productLimits};

juce::int64 ZProjectFile::ZmaxFileBytes()
{
    if (const juce::int64 set = ZgetLimits().maxFileBytes; set > 0)
        return set;
    const juce::int64 memory = (juce::int64) juce::SystemStats::getMemorySizeInMegabytes() * 1024 * 1024;
    return juce::jmax(ZInputText::C_maxFileBytes, memory / C_memoryPerFileByte);
}

void ZProjectFile::ZsetLimits(const ZLimits& limits)
{
    const std::lock_guard<std::mutex> lock(g_limitsLock);
    auto replacement = std::make_unique<ZLimits>(limits);
    currentLimits.store(replacement.get());
    g_retiredLimits = std::move(g_testLimits);
    g_testLimits = std::move(replacement);
}

void ZProjectFile::ZrestoreLimits()
{
    const std::lock_guard<std::mutex> lock(g_limitsLock);
    currentLimits.store(&g_productLimits);
    g_retiredLimits = std::move(g_testLimits);
}

juce::String ZProjectFile::ZdescribeSizeOverLimit(juce::int64 size)
{
    return megabytes(size) + " / " + megabytes(ZmaxFileBytes());
}

juce::String ZProjectFile::ZsanitizeVersion(const juce::String& version)
{
    const juce::String kept = version.retainCharacters("0123456789.");
    // Dots alone would name no version (and ".." must never reach a path).
    return kept.containsAnyOf("0123456789") ? kept : juce::String("UnknownVersion");
}

juce::File ZProjectFile::ZgetVersionCopy(const juce::File& file, const juce::String& version)
{
    return juce::File(file.getFullPathName() + "_" + ZsanitizeVersion(version));
}

std::unique_ptr<ZProjectFile::ZCheckedFile> ZProjectFile::ZcheckProjectFile(const juce::File& file)
{
    const juce::String invalidFile = ZLiteral::ZgetLiteral(2);
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_openLog) + "Project file does not exists!");
        zalert(invalidFile);
        return nullptr;
    }
    // A save cut short may have left the previous version aside; it becomes a backup again.
    if (const ZSafeFile::ZResult recovered = ZSafeFile::Zrecover(file); !recovered.ok())
        ZLogger::Zlog(ZLOG_WARNING, juce::String(C_openLog) + recovered.error);

    const juce::int64 maxBytes = ZmaxFileBytes();
    if (const juce::int64 size = file.getSize(); size > maxBytes)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_openLog) + "Project file of " + juce::String(size) +
                                      " bytes is larger than the " + juce::String(maxBytes) + " this computer opens");
        zalert(ZLiteral::ZgetLiteral(ZLITERAL_PROJECT_TOO_LARGE) + "\n" + ZdescribeSizeOverLimit(size));
        return nullptr;
    }

    auto checked = std::make_unique<ZCheckedFile>();
    juce::String parseError;
    // The preset values, most of a preset-heavy file, are checked but made one device at a time.
    checked->kept = std::make_unique<ZXMLKeptContent>(ZModulePreset::C_elementTag);
    checked->root = ZInputText::ZparseXMLFile(
        file, &parseError, maxBytes, checked->kept.get(), [&checked](const char* bytes, size_t size)
        { checked->objectIDsMayChange = ZFileFormUpgrade::ZtextMayChangeObjectIDs(bytes, size); });
    if (checked->root == nullptr)
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_openLog) + "Cannot parse project file: " + parseError);
    ZorvanOemID oemID = 0;
    const ZorvanXMLType type =
        ZXMLUtility::ZreadZorvanXMLHeader(checked->root.get(), checked->consoleApp, checked->version, oemID);
    if (type == ZORVAN_XML_OTHER_APPLICATION)
    {
        zalert(ZLiteral::ZgetLiteral(78) + checked->consoleApp);
        return nullptr;
    }
    if (type != ZORVAN_XML_PROJECT)
    {
        zalert(invalidFile + "\n\n" + zotherKindReason(type, checked->root.get(), parseError));
        return nullptr;
    }
    // Files of other editions open only for a super user.
    if (oemID != 0 && oemID != 7 && oemID != 8 && !ZSystemSetting::C_Singleton.superUser)
    {
        zalert(ZLiteral::ZgetLiteral(240));
        return nullptr;
    }

    const auto writer = ZFileFormUpgrade::ZgetWriter(checked->consoleApp);
    checked->convert =
        writer == ZFileFormUpgrade::Z_WRITER_OLDER_PROGRAM || writer == ZFileFormUpgrade::Z_WRITER_UNNAMED;
    if (checked->convert &&
        !ZModelQuestions::ZaskYesNo(ZLabelText::ZgetLabelText(85) + "\n" + ZLiteral::ZgetLiteral(79)))
        return nullptr;

    // Older spellings become today's before any reader sees the document.
    ZFileFormUpgrade::ZupgradeTree(*checked->root, checked->objectIDsMayChange);
    for (auto* child : checked->root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(ZProjectContainer::C_elementTag))
        {
            checked->element = child;
            break;
        }
    if (checked->element == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_openLog) + "Project Node not found, Invalid XML file!");
        zalert(invalidFile + "\n\n" + ZLiteral::ZgetLiteral(ZLITERAL_OPEN_NO_PROJECT));
        return nullptr;
    }
    // Lua-driven devices open only with their drivers installed.
    juce::String driverMessages;
    if (!ZLuaDeviceChecks::ZcheckProjectElement(*checked->element, driverMessages))
    {
        zalert(invalidFile + "\n\n" + driverMessages);
        return nullptr;
    }
    return checked;
}

std::unique_ptr<ZProjectContainer> ZProjectFile::ZopenProjectFile(const juce::File& file)
{
    const auto checked = ZcheckProjectFile(file);
    return checked != nullptr ? ZopenCheckedFile(file, *checked) : nullptr;
}

std::unique_ptr<ZProjectContainer> ZProjectFile::ZopenCheckedFile(const juce::File& file, ZCheckedFile& checked)
{
    const juce::String invalidFile = ZLiteral::ZgetLiteral(2);
    if (checked.root == nullptr || checked.element == nullptr)
    {
        zalert(invalidFile);
        return nullptr;
    }
    if (checked.convert || checked.version != ZXMLUtility::C_appVersion)
    {
        const juce::File copy = ZgetVersionCopy(file, checked.version);
        if (!ZSafeFile::Zcopy(file, copy).ok())
            ZLogger::Zlog(ZLOG_WARNING,
                          juce::String(C_openLog) + "Cannot keep a copy of the file as " + copy.getFullPathName());
    }

    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr)
    {
        zalert(invalidFile);
        return nullptr;
    }
    project->projectFilePath = file.getFullPathName();
    juce::String driverMessages;
    // Kept content is made as it is read: what the project reads beside its devices now, each
    // device's just before the device, older spellings upgraded as the rest of the tree was.
    if (checked.kept != nullptr && !checked.kept->ZisEmpty())
    {
        const auto upgrade = [ids = checked.objectIDsMayChange](juce::XmlElement& holder)
        { ZFileFormUpgrade::ZupgradeTree(holder, ids); };
        checked.kept->Zmake(*checked.element, upgrade, false);
        for (auto* child : checked.element->getChildIterator())
            if (!project->ZreadsChildElement(*child))
                checked.kept->Zmake(*child, upgrade);
        project->beforeChildRead = [&checked, upgrade](juce::XmlElement& child)
        { checked.kept->Zmake(child, upgrade); };
    }
    // The tree goes once read: each device's elements go as soon as the device is made from them.
    project->dropReadChildElements = true;
    const bool loaded = project->ZloadXML(checked.element);
    project->dropReadChildElements = false;
    project->beforeChildRead = nullptr;
    if (!loaded)
    {
        zalert(invalidFile);
        return nullptr;
    }
    // The loaded Lua-driven devices again: each needs its driver, and a custom driver installed
    // under another ID since the save takes its devices along.
    juce::Array<juce::uint16> movedDevices;
    if (!ZLuaDeviceChecks::ZcheckLoadedDevices(*project, driverMessages, movedDevices))
    {
        zalert(invalidFile + "\n\n" + driverMessages);
        return nullptr;
    }

    if (project->projectKey.isNotEmpty())
    {
        juce::String entered;
        if (!ZModelQuestions::ZaskText(ZLabelText::ZgetLabelText(223), ZLiteral::ZgetLiteral(130), entered, true))
            return nullptr;
        if (ZProjectContainer::ZgenerateProjectKey(entered) != project->projectKey)
        {
            zalert(ZLiteral::ZgetLiteral(47));
            return nullptr;
        }
    }

    // Presets that contradict each other are named; the project opens as saved, nothing mended.
    if (const juce::String contradictions = presetContradictions(*project); contradictions.isNotEmpty())
    {
        ZLogger::Zlog(ZLOG_WARNING, juce::String(C_openLog) + contradictions.replace("\n", " "));
        ZModelQuestions::Zwarn(contradictions);
    }

    const juce::String name = file.getFileNameWithoutExtension();
    if (project->name != name)
    {
        project->ZsetName(name);
        project->ZpropagateParentModifiedState(true);
    }
    return project;
}
