#include "core/ZCoreLayer.h"

#include "core/ZDSPDesignInfo.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZKeyedHash.h"
#include "core/ZLogger.h"
#include "core/ZOpenFiles.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"

namespace ZCore
{
void Zinitialise()
{
    ZKeyedHash::ZdrawKey();
    ZLogger::ZsetLogToFile(false);
    // Many devices each hold a few sockets: the whole table the system allows is taken.
    ZOpenFiles::ZraiseSoftLimit();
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
