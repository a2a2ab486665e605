#include "core/ZCoreLayer.h"

#include "core/ZDSPDesignInfo.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZKeyedHash.h"
#include "core/ZLogger.h"
#include "core/ZOpenFiles.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"

#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ZCore
{
namespace
{
// The C library makes a heap arena for each thread running at once, up to eight a core, and
// keeps each one's freed memory: a burst of short-lived workers left megabytes behind. A few
// shared arenas hand it on to the next allocation instead. An arena bound set for the process
// from outside (MALLOC_ARENA_MAX, GLIBC_TUNABLES) is left as it is.
void zboundHeapArenas()
{
#if defined(__GLIBC__)
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr && (tunables == nullptr || std::strstr(tunables, "arena_max") == nullptr))
        mallopt(M_ARENA_MAX, C_heapArenas);
#endif
}

// The C library keeps small freed blocks unmerged in fast lists, and its next request of a
// kilobyte or more merges every one of them in one go: after a design was closed, opening the
// next spent a sixth of its time merging the closed one's blocks. Without the fast lists a block
// is merged with its free neighbours as it is freed (each thread's cache of recent small blocks
// stays). A setting made for the process from outside (GLIBC_TUNABLES mxfast) is left as it is.
void zmergeFreedBlocksAtOnce()
{
#if defined(__GLIBC__)
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables == nullptr || std::strstr(tunables, "mxfast") == nullptr)
        mallopt(M_MXFAST, 0);
#endif
}
} // namespace

void Zinitialise()
{
    zboundHeapArenas();
    zmergeFreedBlocksAtOnce();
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
