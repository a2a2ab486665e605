#pragma once
// Transfers with a Tolmar device over its control connection: design images and files written
// and read in pieces, file information and deletion, and reads of the device's state (its
// configuration record, current values, presets, clock). They run on the caller's thread and
// report their progress to the service's device listeners.
#include "network/tolmar/ZTolmarMessage.h"

#include <juce_core/juce_core.h>

class ZDeviceID;
class ZTolmarService;

class ZTolmarFileTransfers
{
public:
    explicit ZTolmarFileTransfers(ZTolmarService& owner) : service(owner) {}

    // ---- writes ----
    bool ZloadDeviceNetlist(ZDeviceID* device, const juce::uint8* data, juce::uint32 length);
    bool ZloadDeviceSchematic(ZDeviceID* device, const juce::uint8* data, juce::uint32 length);
    bool ZloadDevice3rdPartyConfig(ZDeviceID* device, const juce::uint8* data, juce::uint32 length);
    bool ZloadDeviceCardConfigInfo(ZDeviceID* device, const juce::uint8* data, juce::uint32 length);
    bool ZloadDeviceFile(ZDeviceID* device, const juce::String& path, const juce::uint8* data, juce::uint32 length);
    bool ZdeleteDeviceFile(ZDeviceID* device, const juce::String& path);

    // ---- reads ----
    bool ZreadDeviceFile(ZDeviceID* device, const juce::String& path, juce::uint8* data, juce::uint32 length);
    bool ZreadDeviceFileInfo(ZDeviceID* device, const juce::String& path, juce::uint32& size, juce::String& hash);
    bool ZreadDeviceConfigInfo(ZDeviceID* device, juce::String& projectID, juce::String& netlistHash,
                               juce::uint32& netlistSize, juce::String& schematicHash, juce::uint32& schematicSize);
    bool ZreadDeviceNetlist(ZDeviceID* device, juce::uint8* data, juce::uint32 capacity);
    bool ZreadDevice3rdPartyConfig(ZDeviceID* device, juce::uint8* data, juce::uint32 capacity);
    // length: the capacity on entry, the bytes read on return (0 after a failure).
    bool ZreadDeviceCurrentDSPValue(ZDeviceID* device, juce::uint8* data, juce::uint32& length);
    // Four tables of 200 entries, indexed by preset number.
    bool ZreadDevicePresetInfo(ZDeviceID* device, juce::uint8* present, juce::int32* sizes, juce::String* names,
                               juce::String* hashes);
    bool ZreadDeviceRTClock(ZDeviceID* device, juce::String& clock);
    // The bytes of the clock read's request (the first request of a processor's online read).
    static juce::MemoryBlock ZclockRequestBytes();

private:
    void zreportProgress(juce::uint64 id, bool started, bool finished, int label, double progress);
    bool zloadImage(ZDeviceID* device, ZorvanSystemTargetID target, int label, const juce::uint8* data,
                    juce::uint32 length);
    // A binary "Download" of one system target with an "Ok" reply read; false on a failed exchange.
    bool zdownloadSingle(ZDeviceID* device, ZorvanSystemTargetID target, const char* operation,
                         juce::MemoryBlock& reply, ZTolmarBinaryMessage& reader, juce::uint32 capacity);

    ZTolmarService& service;
};

// Fills the four tables (200 entries each) from the 80-byte records of a preset information
// reply's value; slots not reported stay absent (presence 0xFF, size 0).
void ZparseTolmarPresetInfo(const juce::uint8* value, juce::uint32 length, juce::uint8* present, juce::int32* sizes,
                            juce::String* names, juce::String* hashes);
