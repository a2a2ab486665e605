// The site master's translator file: the table by which the unit turns a third-party control
// name into one parameter of one DSP device of the project.
#include "model/devices/ZVarnelloSMDevice.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLAttributes.h"
#include "model/project/ZProjectThirdPartyControlComponent.h"

#include <cstdio>

namespace
{
constexpr int C_controlIDWidth = 32;

// One DSP line. The name is padded to 32 characters before it is escaped, so the unit sees the
// padded name whatever characters it holds.
juce::String zdspLine(ZProjectThirdPartyControlComponent& control)
{
    auto& id = control.parameterID;
    juce::String name = control.name;
    if (name.length() < C_controlIDWidth)
        name = name + juce::String::repeatedString(" ", C_controlIDWidth - name.length());
    char device[24];
    std::snprintf(device, sizeof(device), "%012llX", (unsigned long long) id.ZgetDevicePhysicalID());
    juce::String line;
    line << "<DSP CONTROL_ID=\"" << ZXMLAttributes::Zescape(name) << "\" DEV=\"0x" << device << "\" NAME=\""
         << ZXMLAttributes::Zescape(id.ZgetModuleDefinitionName()) << "\" MT=\"" << (int) id.ZgetDSPModType()
         << "\" MOD=\"" << (int) id.ZgetModulePermID() << "\" CH=\"" << (int) id.ZgetDSPChannelID() << "\" AUX=\""
         << (int) id.ZgetDSPAuxID() << "\" PARAM=\"" << (int) id.ZgetDSPParamID() << "\" PRECISION=\""
         << (int) control.precision << "\"></DSP>\n";
    return line;
}
} // namespace

bool ZVarnelloSMDevice::ZgenericCompile3rdPartyControl(const juce::Array<ZBaseObject*>& children, ZDeviceIDMap& devices,
                                                       ZorvanResultStatus& status, juce::String& message,
                                                       const juce::File& folder)
{
    const juce::File file = folder.getChildFile("translator.conf");
    if (folder == juce::File() || !folder.createDirectory().wasOk() || (file.existsAsFile() && !file.deleteFile()))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloSMDevice::ZgenericCompile3rdPartyControl: Cannot create config files. "
                                  "translation XML NOT saved!");
        return false;
    }
    // A control that cannot be placed ends the table: the file keeps the lines before it.
    bool complete = false;
    const auto result = ZSafeFile::ZwriteUnsynced(
        file,
        [&](juce::OutputStream& stream)
        {
            if (!ZBaseObject::ZwriteText(&stream, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n"
                                                  "<TRANSLATOR_TABLE>\n"))
                return false;
            for (auto* child : children)
            {
                auto* control = dynamic_cast<ZProjectThirdPartyControlComponent*>(child);
                const juce::uint16 target = control != nullptr ? control->parameterID.ZgetDeviceProjectPermID() : 0;
                const auto device = devices.find(target);
                if (control == nullptr || target == 0 || device == devices.end())
                    return true;
                control->parameterID.ZsetDevicePhysicalID((juce::uint64) device->second);
                if (!ZBaseObject::ZwriteText(&stream, zdspLine(*control)))
                    return false;
            }
            complete = true;
            return ZBaseObject::ZwriteText(&stream, "</TRANSLATOR_TABLE>\n</ZORVAN>");
        });
    if (!result.ok())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloSMDevice::ZgenericCompileScheduler: Cannot translation config files. Web "
                                  "Data NOT saved!");
        return false;
    }
    if (complete)
        return true;
    status = ZORVAN_RESULT_FAILED;
    message << "\nError generating config file.";
    return false;
}
