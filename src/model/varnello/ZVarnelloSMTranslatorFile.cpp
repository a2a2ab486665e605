// The site master's translator file: the table by which the unit turns a third-party control
// name into one parameter of one DSP device of the project.
#include "model/varnello/ZVarnelloSMDevice.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "model/project/ZProjectThirdPartyControlComponent.h"

#include <charconv>
#include <string>

namespace
{
constexpr int C_controlIDWidth = 32;

// Appends a decimal number.
void zappendNumber(std::string& out, int value)
{
    char text[16];
    out.append(text, (size_t) (std::to_chars(text, text + sizeof(text), value).ptr - text));
}

// Appends one DSP line. The name is padded to 32 characters before it is escaped, so the unit
// sees the padded name whatever characters it holds (spaces are not escaped).
void zappendDspLine(std::string& line, ZProjectThirdPartyControlComponent& control)
{
    auto& id = control.parameterID;
    const juce::String& name = control.name;
    line += "<DSP CONTROL_ID=\"";
    ZXMLAttributes::ZappendEscaped(line, name.toRawUTF8(), name.getNumBytesAsUTF8());
    if (const int length = name.length(); length < C_controlIDWidth)
        line.append((size_t) (C_controlIDWidth - length), ' ');
    line += "\" DEV=\"0x";
    ZUtility::ZappendDeviceHex(line, (juce::uint64) id.ZgetDevicePhysicalID());
    line += "\" NAME=\"";
    const juce::String module = id.ZgetModuleDefinitionName();
    ZXMLAttributes::ZappendEscaped(line, module.toRawUTF8(), module.getNumBytesAsUTF8());
    line += "\" MT=\"";
    zappendNumber(line, (int) id.ZgetDSPModType());
    line += "\" MOD=\"";
    zappendNumber(line, (int) id.ZgetModulePermID());
    line += "\" CH=\"";
    zappendNumber(line, (int) id.ZgetDSPChannelID());
    line += "\" AUX=\"";
    zappendNumber(line, (int) id.ZgetDSPAuxID());
    line += "\" PARAM=\"";
    zappendNumber(line, (int) id.ZgetDSPParamID());
    line += "\" PRECISION=\"";
    zappendNumber(line, (int) control.precision);
    line += "\"></DSP>\n";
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
            std::string line;
            for (auto* child : children)
            {
                auto* control = dynamic_cast<ZProjectThirdPartyControlComponent*>(child);
                const juce::uint16 target = control != nullptr ? control->parameterID.ZgetDeviceProjectPermID() : 0;
                const auto device = devices.find(target);
                if (control == nullptr || target == 0 || device == devices.end())
                    return true;
                control->parameterID.ZsetDevicePhysicalID((juce::uint64) device->second);
                line.clear();
                zappendDspLine(line, *control);
                if (!stream.write(line.data(), line.size()))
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
