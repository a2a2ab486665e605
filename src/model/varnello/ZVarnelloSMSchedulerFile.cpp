// The site master's scheduler file: the dated preset recalls the unit carries out by itself.
#include "model/varnello/ZVarnelloSMDevice.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "model/project/ZProjectScheduleComponent.h"

bool ZVarnelloSMDevice::ZgenericCompileScheduler(const juce::Array<ZBaseObject*>& children, ZorvanResultStatus&,
                                                 juce::String&, const juce::File& folder)
{
    const juce::File file = folder.getChildFile("scheduler.conf");
    // An earlier file goes first: a scheduler that lost its entries keeps no old line.
    if (folder == juce::File() || !folder.createDirectory().wasOk() || (file.existsAsFile() && !file.deleteFile()))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloSMDevice::ZgenericCompileScheduler: Cannot create config files. Scheduler NOT saved!");
        return false;
    }
    bool opened = false;
    const auto result = ZSafeFile::ZwriteUnsynced(
        file,
        [&](juce::OutputStream& stream)
        {
            opened = true;
            if (!ZBaseObject::ZwriteText(&stream, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n"
                                                  "<SCHEDULE_LIST>\n"))
                return false;
            for (auto* child : children)
                if (auto* entry = dynamic_cast<ZProjectScheduleComponent*>(child))
                    if (!entry->ZgenerateScheduleConfigFile(&stream))
                        return false;
            return ZBaseObject::ZwriteText(&stream, "</SCHEDULE_LIST>\n</ZORVAN>");
        });
    if (result.ok())
        return true;
    if (opened && result.stage == ZSafeFile::Z_SAFE_WRITE_FAILED)
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloSMDevice::ZgenericCompileScheduler: Cannot schedule config files. Web "
                                  "Data NOT saved!");
    else
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloSMDevice::ZgenericCompileScheduler: Cannot create config files. Scheduler NOT saved!");
    return false;
}
