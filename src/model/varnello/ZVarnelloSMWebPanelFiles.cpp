// The site master's web files: the shared home page, password and web server files with the
// pages' own files, then the project configuration listing the project's DSP devices.
#include "model/varnello/ZVarnelloSMDevice.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLAttributes.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/devices/ZWebPanelFiles.h"
#include "model/project/ZProjectContainer.h"

#include <cstdio>

namespace
{
// Pads with zeros to at least twelve upper-case hex digits, so 0x1A2B becomes 000000001A2B. The
// width is a minimum: a larger value keeps all its digits, sixteen at most, which still fit the
// buffer with the terminator.
juce::String zhexID(juce::int64 id)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%012llX", (unsigned long long) id);
    return text;
}

// Walks only the project's direct children and returns the whole file as one string, so nothing
// touches the disk until the text is complete.
juce::String zprojectConfig(ZProjectContainer& project)
{
    juce::String text;
    // The name goes inside a quoted attribute, so it is escaped; a raw quote or ampersand in it
    // would break the XML.
    text << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
         << "<ZORVAN>\n<PROJECT NAME=\"" << ZXMLAttributes::Zescape(project.name) << "\">\n";
    for (auto* child : project.children)
    {
        auto* device = dynamic_cast<ZBaseDevice*>(child);
        // A child is listed only if it reports itself as a DSP device and is also of the DSP base
        // class. The mapping is not tested: a device with ID 0 is written as 0x000000000000.
        if (device != nullptr && device->ZisDSPDevice() && dynamic_cast<ZDSPBaseDevice*>(child) != nullptr)
            text << "    <DEVICE ID=\"0x" << zhexID(device->mappedPhysicalDeviceID) << "\"></DEVICE>\n";
    }
    text << "</PROJECT>\n</ZORVAN>\n";
    return text;
}
} // namespace

bool ZVarnelloSMDevice::ZgenericCompileWebPanels(ZProjectContainer* project, ZDeviceIDMap& devices,
                                                 ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                                                 ZDeviceDSPTypeMap& dspTypes, const juce::Array<ZBaseObject*>& children,
                                                 ZorvanResultStatus& status, juce::String& message,
                                                 const juce::File& folder)
{
    ZWebPanelFiles::ZOptions options;
    options.panelType = Z_WEB_PANEL_SITE_MASTER;
    // Pages open through the unit's login script, which asks for a page's password.
    options.link = [](const juce::String& fileName)
    { return "cgi/ZLogin.php?PAGE=" + juce::URL::addEscapeChars(fileName, true, false); };
    options.logPrefix = "ZVarnelloSMDevice::ZgenericCompileWebPanels: ";
    options.exceptionText = "Cannot generate web files. Web Panel NOT saved!";
    if (!ZWebPanelFiles::ZcompileWebPanels(devices, dspDevices, parameters, dspTypes, children, folder, options, status,
                                           message))
        return false;
    // Without a project there is nothing to list, and the compiled pages alone count as success.
    if (project == nullptr)
        return true;

    const juce::File file = folder.getChildFile("project.conf");
    const juce::String text = zprojectConfig(*project);
    // An old file must be deleted before the new one is written. If the deletion fails, the &&
    // skips the write and written stays false.
    const bool written = (!file.existsAsFile() || file.deleteFile()) &&
                         ZSafeFile::ZwriteUnsynced(file, [&text](juce::OutputStream& stream)
                                                   { return ZBaseObject::ZwriteText(&stream, text); })
                             .ok();
    // A missing configuration file is only logged: status and message keep what the page compile
    // gave them, and the method still returns true.
    if (!written)
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectContainer::ZgenerateProjectWebConfigFile: Cannot create web config file!");
    return true;
}
