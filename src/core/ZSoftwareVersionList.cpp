#include "core/ZSoftwareVersionList.h"

#include "core/ZLogger.h"
#include "core/ZXMLUtility.h"

ZSoftwareVersionList ZSoftwareVersionList::Zread(const juce::String& text)
{
    ZSoftwareVersionList list;
    const auto xml = ZXMLUtility::ZparseXMLText(text);
    if (xml == nullptr)
        return list;
    list.valid = true;
    list.version = xml->getStringAttribute("CONSOLE_SOFTWARE_VERSION");
    list.firmwareVersion = xml->getStringAttribute("FIRMWARE_FILE_VERSION");
    list.templateVersion = xml->getStringAttribute("DESIGN_TEMPLATE_VERSION");
    list.driverVersion = xml->getStringAttribute("LUA_DRIVER_LIST_VERSION");
    list.helpVersion = xml->getStringAttribute("HELP_FILE_VERSION");
    const juce::String url = xml->getStringAttribute("MAC_SOFTWARE_URL").trim();
    // The address is offered to the user to open: only a secure one is kept.
    if (url.startsWithIgnoreCase("https://") && url.length() > 8)
        list.downloadURL = url;
    else if (url.isNotEmpty())
        ZLogger::Zlog(ZLOG_WARNING, "ZSoftwareVersionList: a download address that is not HTTPS is dropped");
    // Joined once: appending note by note copies the whole text each time.
    juce::StringArray notes;
    for (auto* child : xml->getChildIterator())
        if (child->getTagName().equalsIgnoreCase("NOTE"))
            notes.add(child->getStringAttribute("TEXT"));
    list.note = notes.joinIntoString({});
    return list;
}
