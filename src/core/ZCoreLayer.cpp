#include "core/ZCoreLayer.h"

#include "core/ZDSPDesignInfo.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"

namespace ZCore
{
void Zinitialise()
{
    ZLogger::ZsetLogToFile(false);
    ZSystemSetting::ZsingletonInitialization();
    ZSafeFile::ZstartReleases();
}

void Zshutdown()
{
    ZLogger::ZflushRepeatedLines();
    ZLogger::ZnetworkCaptureStop();
    ZLogger::ZheartbeatMonitorStop();
    ZDeviceFirmwareInfo::C_downloaded.ZcleanupList();
    ZDSPDesignInfo::C_downloaded.ZcleanupList();
    ZSystemSetting::ZreleaseSystemDevice();
    // Old backups dropped by the last saves are given back before the process ends.
    ZSafeFile::ZstopReleases();
}
} // namespace ZCore
