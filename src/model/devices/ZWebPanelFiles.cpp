#include "model/devices/ZWebPanelFiles.h"

#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "core/ZXMLAttributes.h"
#include "ids/ZPanelImageConfig.h"
#include "objects/ZSizableComponent.h"

#include <memory>
#include <utility>

namespace
{
bool zwrite(juce::OutputStream& stream, const juce::String& text)
{
    return ZBaseObject::ZwriteText(&stream, text);
}

// A page button of the home page. The name is shown as HTML; the link is a URL inside a
// JavaScript string inside an HTML attribute.
juce::String zpageButton(const juce::String& pageName, const juce::String& link)
{
    return "<div><input class=\"ZPageButton\" type=\"button\" value=\"" +
           ZSizableComponent::ZconvertTextForHTML(pageName) + "\" onClick=\"window.location='" +
           ZSizableComponent::ZconvertTextForHTML(ZSizableComponent::ZconvertTextForJavaScript(link)) + "'\"></div>\n";
}

juce::String zpasswordEntry(const juce::String& fileName, const juce::String& password)
{
    return "<PAGE>\n  <PAGE_NAME>" + ZXMLAttributes::Zescape(fileName) + "</PAGE_NAME>\n  <PASSWORD>" +
           ZXMLAttributes::Zescape(password) + "</PASSWORD>\n</PAGE>\n";
}

juce::String zhomeHead()
{
    const juce::String maker = ZSizableComponent::ZconvertTextForHTML(ZOem::C_oemName[0]);
    return "<!DOCTYPE html>\n<html lang=\"en\">\n"
           "<head>\n<meta charset=\"utf-8\" name=\"viewport\" content=\"width=device-width; initial-scale=1.0; "
           "maximum-scale=1.0;\">\n"
           "<title>" +
           maker +
           " Web Control Home</title>\n"
           "<link rel=\"stylesheet\" href=\"styles/ZHome.css\" />\n"
           "</head>\n<body bgcolor=\"black\">\n"
           "<div class=\"ZHeader\">\n<p>" +
           maker +
           " Web Control Home</p></div>\n"
           "<div class=\"ZButtonList\" align=\"center\">\n";
}

juce::String znoPageMessage()
{
    return "<div class=\"ZMessage\">\n<p>No control page defined!</p></div>\n"
           "<div class=\"ZMessage\">\n<p>Please use \"" +
           ZSizableComponent::ZconvertTextForHTML(ZSystemSetting::C_Singleton.controlAppName) +
           "\" to setup web control page</p></div>\n";
}

// Why the three files were not all written.
enum class ZWebFailure
{
    none,
    page,   // a page failed to compile or to write its files
    config, // a page failed to write its configuration rows
};

// Frees the control map on every way out.
struct ZControlHashCleanup
{
    ZControlPanelWebContainer::ZControlHash& controlHash;
    ~ZControlHashCleanup() { ZWebPanelFiles::ZcleanupControlHash(controlHash); }
};

// Writes the three files' contents; on a page failure the contents so far stay.
struct ZWebWriter
{
    ZDeviceIDMap& devices;
    ZDeviceIDMap& dspDevices;
    ZDeviceGenericParameterMap& parameters;
    ZDeviceDSPTypeMap& dspTypes;
    const juce::Array<ZBaseObject*>& children;
    const juce::File& folder;
    const ZWebPanelFiles::ZOptions& options;
    ZorvanResultStatus& status;
    juce::String& message;
    ZControlPanelWebContainer::ZControlHash& controlHash;
    ZWebFailure failure = ZWebFailure::none;

    bool write(juce::OutputStream& home, juce::OutputStream& config, juce::OutputStream& passwords)
    {
        if (!zwrite(passwords, "<ZORVAN>\n") || !zwrite(home, zhomeHead()))
            return false;
        if (children.isEmpty() && !zwrite(home, znoPageMessage()))
            return false;
        int pageNumber = 0;
        for (auto* child : children)
        {
            auto* page = dynamic_cast<ZControlPanelWebContainer*>(child);
            if (page == nullptr)
                continue;
            const juce::String fileName = page->ZgetWebPageFileName();
            int panelStatus = (int) status;
            const bool compiled = page->ZcompilePanel(devices, dspDevices, parameters, dspTypes, panelStatus, message);
            status = (ZorvanResultStatus) panelStatus;
            if (!compiled || !page->ZgenerateContainerWebFiles(controlHash, pageNumber, options.panelType, folder))
            {
                failure = ZWebFailure::page;
                return true; // what was written so far stays
            }
            if (!zwrite(home, zpageButton(page->name, options.link(fileName))) ||
                (page->password.isNotEmpty() && !zwrite(passwords, zpasswordEntry(fileName, page->password))))
                return false;
        }
        if (!zwrite(home, "</div>\n</body>\n</html>\n") || !zwrite(passwords, "</ZORVAN>") ||
            !zwrite(config, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n") ||
            !zwrite(config, "<ZORVAN>\n<DSP_DATA>\n"))
            return false;
        for (auto* child : children)
            if (auto* page = dynamic_cast<ZControlPanelWebContainer*>(child))
                if (!page->ZgenerateContainerWebConfigFiles(&config, controlHash))
                {
                    failure = ZWebFailure::config;
                    return true;
                }
        return zwrite(config, "</DSP_DATA>\n</ZORVAN>");
    }
};
} // namespace

namespace ZWebPanelFiles
{
bool ZcompileWebPanels(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                       ZDeviceDSPTypeMap& dspTypes, const juce::Array<ZBaseObject*>& children,
                       const juce::File& webFolder, const ZOptions& options, ZorvanResultStatus& status,
                       juce::String& message)
{
    ZControlPanelWebContainer::ZControlHash controlHash(101);
    const ZControlHashCleanup cleanup{controlHash};
    // Every page gets a file of its own, which its page buttons lead to.
    const ZControlPanelWebContainer::ZScopedWebPageFileNames fileNames(children);
    const juce::File home = webFolder.getChildFile("index.html");
    const juce::File config = webFolder.getChildFile("webserver.conf");
    const juce::File passwords = webFolder.getChildFile("password.conf");
    try
    {
        // Earlier files go first: a failed compile never leaves an earlier one's files.
        bool cleared = webFolder != juce::File() && webFolder.createDirectory().wasOk();
        for (const auto& file : {home, config, passwords})
            cleared = cleared && (!file.existsAsFile() || file.deleteFile());
        if (!cleared)
        {
            ZLogger::Zlog(ZLOG_ERROR, options.logPrefix + "Cannot create web files. Web Panel NOT saved!");
            return false;
        }

        // The three texts are made whole, then each file is written in one step (the pages
        // write their own files in between).
        ZWebWriter writer{devices,   dspDevices, parameters, dspTypes, children,
                          webFolder, options,    status,     message,  controlHash};
        juce::MemoryOutputStream homeText(32768), configText(32768), passwordText(4096);
        bool written = writer.write(homeText, configText, passwordText);
        for (const auto& [file, text] : {std::pair<const juce::File&, juce::MemoryOutputStream&>{home, homeText},
                                         {config, configText},
                                         {passwords, passwordText}})
            written = written && ZSafeFile::ZwriteUnsynced(file, [&text = text](juce::OutputStream& stream)
                                                           { return stream.write(text.getData(), text.getDataSize()); })
                                     .ok();
        if (!written)
        {
            ZLogger::Zlog(ZLOG_ERROR, options.logPrefix + "Cannot write web files. Web Panel NOT saved!");
            return false;
        }
        if (writer.failure == ZWebFailure::none)
            return true;
        status = ZORVAN_RESULT_FAILED;
        message << (writer.failure == ZWebFailure::page ? "\nError compiling web control page."
                                                        : "\nError generating config file.");
        return false;
    }
    catch (...)
    {
    }
    ZLogger::Zlog(ZLOG_ERROR, options.logPrefix + options.exceptionText);
    return false;
}

void ZgenerateImageList(const juce::Array<ZBaseObject*>& children, ZPanelImageConfig* images,
                        ZorvanResultStatus& status, juce::String& message)
{
    int pageStatus = (int) status;
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelWebContainer*>(child))
            page->ZgenerateImageList(images, pageStatus, message);
    status = (ZorvanResultStatus) pageStatus;
}

void ZcleanupControlHash(ZControlPanelWebContainer::ZControlHash& controlHash)
{
    controlHash.clear();
}
} // namespace ZWebPanelFiles
