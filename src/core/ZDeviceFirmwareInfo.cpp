/*
 * Reads the firmware list XML into one version list per boot ID, plus release notes keyed by a
 * hash of their name, and looks both up. The static functions pass on to the shared C_downloaded.
 * Loads, lookups and clearing hold listLock, which is re-entrant, so ZloadFromFile can keep it
 * while calling ZcleanupList and ZloadFromText. A load starts by emptying the three containers, so
 * a failed one leaves nothing of the old list.
 */
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZInputText.h"

#include "core/ZDownloadCheck.h"
#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"

ZDeviceFirmwareInfo ZDeviceFirmwareInfo::C_downloaded;
const char* const ZDeviceFirmwareInfo::C_listFileName = "FirmwareVersion.xml";
const char* const ZDeviceFirmwareInfo::C_cacheFolderName = "FirmwareCache";

namespace
{
// Hexadecimal, characters that are not hex digits skipped, cut to the low 16 bits.
uint16_t zparseBootID(const juce::String& text)
{
    // "0x1A2B" gives 0x1A2B, as the x is skipped and the leading 0 adds nothing; "12345" keeps its
    // last four digits, 0x2345. Text without a hex digit gives 0, which the loader rejects.
    uint16_t value = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue(p.getAndAdvance());
        if (digit >= 0)
            value = static_cast<uint16_t>((value << 4) | digit);
    }
    return value;
}
} // namespace

ZDeviceFirmwareInfo::~ZDeviceFirmwareInfo()
{
    ZcleanupList();
}

uint64_t ZDeviceFirmwareInfo::ZhashText(const juce::String& text)
{
    // Order matters: "AB" gives 65 * 101 + 66 = 6631, "BA" gives 6731. Long names wrap modulo
    // 2^64. Storing and looking up a note must both use this function.
    uint64_t hash = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        hash = hash * 101u + static_cast<uint64_t>(p.getAndAdvance());
    return hash;
}

void ZDeviceFirmwareInfo::ZcleanupList()
{
    const juce::ScopedLock lock(listLock);
    // This frees the version lists, so pointers from ZfindFirmwareList are invalid from here on.
    versionsByBootID.clear();
    descriptions.clear();
    bootIDs.clear();
}

ZDeviceFirmwareList* ZDeviceFirmwareInfo::ZfindFirmwareList(short bootID)
{
    const juce::ScopedLock lock(listLock);
    // Boot IDs above 0x7fff arrive as negative shorts; the cast restores the unsigned key, so -1
    // looks up 0xffff.
    const auto found = versionsByBootID.find(static_cast<uint16_t>(bootID));
    return found != versionsByBootID.end() ? found->second.get() : nullptr;
}

juce::String ZDeviceFirmwareInfo::ZgetReleaseNote(const juce::String& descriptionName) const
{
    const juce::ScopedLock lock(listLock);
    const auto found = descriptions.find(ZhashText(descriptionName));
    return found != descriptions.end() ? found->second : juce::String();
}

bool ZDeviceFirmwareInfo::ZloadFromFile(const juce::File& listFile, const juce::String& dataFolder,
                                        juce::String& listVersion)
{
    const juce::ScopedLock lock(listLock);
    ZcleanupList();
    if (!listFile.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDeviceFirmwareInfo::ZloadFirmwareListFromFile: File not found");
        return false;
    }
    juce::String text;
    if (!ZInputText::ZreadTextFile(listFile, text))
        return false;
    // True says that the text was read: text that does not parse also ends here, with an empty
    // list.
    ZloadFromText(text, dataFolder, listVersion);
    return true;
}

void ZDeviceFirmwareInfo::ZloadFromText(const juce::String& xmlText, const juce::String& dataFolder,
                                        juce::String& listVersion)
{
    const juce::ScopedLock lock(listLock);
    ZcleanupList();

    const auto root = ZXMLUtility::ZparseXMLText(xmlText);
    if (root == nullptr)
        return;

    listVersion = root->getStringAttribute("FIRMWARE_FILE_VERSION");
    const juce::String cacheFolder = dataFolder + "/" + C_cacheFolderName + "/";

    for (auto* firmware : root->getChildIterator())
    {
        if (!firmware->getTagName().equalsIgnoreCase("FIRMWARE"))
            continue;

        const auto name = firmware->getStringAttribute("NAME");
        const auto oem = firmware->getStringAttribute("OEM");
        const auto bootID = zparseBootID(firmware->getStringAttribute("BOOT_ID"));
        // The OEM text is searched for the name, so one element may serve several OEMs. Boot ID 0
        // stands for a missing or unreadable one.
        if (name.isEmpty() || bootID == 0 || !oem.contains(ZOem::C_oemName[0]))
            continue;

        auto versions = std::make_unique<ZDeviceFirmwareList>();
        for (auto* version : firmware->getChildIterator())
        {
            if (!version->getTagName().equalsIgnoreCase("VERSION"))
                continue;

            const auto fileName = version->getStringAttribute("FW_FILE");
            // A downloaded list may only name files directly inside the cache folder.
            if (!ZUtility::ZisCacheFileName(fileName))
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZDeviceFirmwareInfo::ZloadFirmwareListFromFile: Invalid file name FW_FILE=\"" +
                                  fileName + "\"");
                continue;
            }

            auto* desc = versions->add(new ZDeviceFirmwareDesc());
            desc->name = name;
            desc->version = version->getStringAttribute("FW_VERSION");
            desc->cacheFile = cacheFolder + fileName;
            desc->url = version->getStringAttribute("FW_URL");
            // Only an HTTPS address is kept; another one is dropped.
            if (!ZDownloadCheck::ZisDownloadAddress(desc->url))
                desc->url = {};
            desc->descName = version->getStringAttribute("FW_DESC_NAME");
            // Just the exact text TRUE switches it on; a missing attribute or another spelling
            // means false.
            desc->unzip = version->getStringAttribute("UNZIP") == "TRUE";
            desc->cached = juce::File(desc->cacheFile).existsAsFile();
            desc->downloading = false;
        }
        // A repeated boot ID replaces the earlier list and frees it. An element whose versions
        // were all rejected still gets an empty list, so a found list may have no entries.
        versionsByBootID[bootID] = std::move(versions);
        bootIDs.add(bootID);
    }

    for (auto* note : root->getChildIterator())
    {
        if (!note->getTagName().equalsIgnoreCase("VERSION_DESC"))
            continue;

        juce::String text;
        for (auto* line : note->getChildIterator())
            if (line->getTagName().equalsIgnoreCase("DESC"))
                text << line->getStringAttribute("TEXT") << "\n";
        // Each DESC line ends with a newline, the last one too. Of two notes with the same name
        // the later one stays.
        descriptions[ZhashText(note->getStringAttribute("DESC_NAME"))] = text;
    }
}

void ZDeviceFirmwareInfo::ZloadFirmwareListFromFile(const juce::String& dataFolder)
{
    C_downloaded.ZloadFromFile(juce::File(dataFolder + "/" + C_listFileName), dataFolder, C_downloaded.listVersion);
}

ZDeviceFirmwareList* ZDeviceFirmwareInfo::ZgetFirmwareList(short bootID)
{
    return C_downloaded.ZfindFirmwareList(bootID);
}
