#pragma once
// The process's table of open files: its soft limit raised to the hard one at start-up, and a
// reserve of descriptors that new device connections leave free, so that a save, the device
// cache and the other device families still open theirs however many devices answer.
#include <juce_core/juce_core.h>

namespace ZOpenFiles
{
// Raises the soft open-file limit to the hard one (core's start-up); what it found and did is
// kept for ZlogLimit.
void ZraiseSoftLimit();
// "Open-file limit raised from <before> to <now>" or "Open-file limit: <now> (the hard limit)".
juce::String ZdescribeLimit();
// Logs ZdescribeLimit once a run.
void ZlogLimit();

int ZgetSoftLimit();
// The descriptors the process holds now.
int ZcountOpen();
// What device connections leave free under a soft limit: an eighth of it, 64 to 512.
int ZgetReserve(int softLimit);
// How much of the reserve a new connection leaves free: all of it (a family whose devices take
// several descriptors each), or a quarter (connections of one descriptor: a family that filled
// the table up to the reserve still leaves them room, and saves and the device cache the rest).
enum class ZKeep
{
    Zall,
    Zquarter
};
// Whether a new device connection that opens about `descriptors` more may start now and still
// leave the reserve (or its quarter) free (descriptors granted in the last second count as open).
// The first refusal for `who` is logged, naming it; later ones are not (until ZresetGrants).
bool ZmayOpenDeviceConnection(int descriptors, const char* who, ZKeep keep = ZKeep::Zall);
// The same with the descriptors open counted by the caller (ZcountOpen, taken without a lock held).
bool ZmayOpenDeviceConnection(int descriptors, const char* who, ZKeep keep, int open);
// The same for a connection the caller opens at once, `open` counting by then every descriptor
// the caller opened itself: not remembered as a grant, so a burst of short connections that
// closed again within the second does not count as open.
bool ZmayOpenAtOnce(int descriptors, const char* who, ZKeep keep, int open);
// Whether `descriptors` more, opened by the caller at once (so not remembered as a grant), still
// leave the whole reserve free; refusals are logged as above.
bool ZleavesReserve(int descriptors, const char* who);
// Grants made and refusals logged are forgotten (a service's start, tests).
void ZresetGrants();

// The devices a family does not reach because their connections were refused for the reserve
// (what the person is shown): a family notes each device refused and each reached again, and
// forgets its own when its service stops. Any thread.
void ZnoteDeviceRefused(const char* who, juce::uint64 device);
void ZnoteDeviceReached(const char* who, juce::uint64 device);
void ZforgetRefusedDevices(const char* who);
// The devices of every family not reached now for the reserve.
int ZcountRefusedDevices();
} // namespace ZOpenFiles
