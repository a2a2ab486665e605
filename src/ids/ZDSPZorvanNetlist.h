#pragma once
// Compiled netlist image of one DSP device: the device's binary layout (core sections and the
// family's tables) and the lookup maps rebuilt from it. All multi-byte numbers are big-endian.
// The buffer holds a leading part of the layout and grows as it is written; the bytes past it
// read as 0xFF, as in a new image, and ZgetBuffer makes the whole layout present.
#include <juce_core/juce_core.h>

#include <map>

class ZDSPZorvanNetlist : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPZorvanNetlist>;

    static constexpr juce::uint32 C_maxNumOfCores = 3;
    static constexpr juce::uint32 C_coreHeaderSize = 24;
    // The used-length word (16 bits) and a 16-bit zero at the end of each core section.
    static constexpr juce::uint32 C_coreSizeWordLength = 4;
    static constexpr juce::uint16 C_firstWritePosition = 24;
    static constexpr const char* C_cacheFileSuffix = "_Netlist.dat";
    static constexpr const char* C_debugDumpFileName = "DSP_paramDebug.txt";

    ZDSPZorvanNetlist();
    ~ZDSPZorvanNetlist() override;
    ZDSPZorvanNetlist(const ZDSPZorvanNetlist&) = delete;
    ZDSPZorvanNetlist& operator=(const ZDSPZorvanNetlist&) = delete;

    // Records the device and the core count and clears each core's 24-byte header.
    virtual void ZinitializeNetlistHeader(juce::uint64 deviceId, juce::uint32 numCores);
    // Makes the buffer fit the core count (kept when the sizes do not change).
    virtual void ZreAllocateMemory(juce::uint32 numCores) = 0;
    // Writes each core's used length into its size word; false (logged) when a core section
    // overflowed, so the compile fails instead of loading a cut netlist.
    virtual bool ZupdateNetlistSize();
    // After the buffer was filled from outside: records the filled size and rebuilds the maps.
    virtual void ZUpdateCacheFromBuffer(juce::uint32 size);
    // MD5 text of the core sections, stored and returned.
    virtual juce::String ZgenerateHash();
    // Writes the family's debug text file into the data folder.
    virtual void ZdumpParamSection() = 0;
    // Whether the netlist is in the form of a DSP type's family (0 Varnello, 1 Tolmar, 2
    // Raruzoviru); a family's netlist built on another family's also has that one's form.
    virtual bool ZhasFormOf(int dspType) const
    {
        juce::ignoreUnused(dspType);
        return false;
    }
    // Numbered form: one parameter row, one module name; false when full or not of the form.
    virtual bool ZaddParameterEntry(juce::uint16 componentID, juce::uint8 modType, juce::uint16 channel,
                                    juce::uint16 aux, juce::uint16 parameterID, juce::int32 value)
    {
        juce::ignoreUnused(componentID, modType, channel, aux, parameterID, value);
        return false;
    }
    virtual bool ZaddModuleName(const juce::String& name)
    {
        juce::ignoreUnused(name);
        return false;
    }
    // Text form: "target:value" records; false when a record does not fit or not of the form.
    virtual bool ZwriteParameterTarget(const juce::String& target, const juce::String& value)
    {
        juce::ignoreUnused(target, value);
        return false;
    }
    virtual bool ZwriteParameterTarget(const char* target, size_t targetBytes, const char* value, size_t valueBytes)
    {
        juce::ignoreUnused(target, targetBytes, value, valueBytes);
        return false;
    }
    virtual bool ZwriteNumericParameterTarget(const juce::String& target, const juce::String& value)
    {
        juce::ignoreUnused(target, value);
        return false;
    }
    virtual bool ZwriteNumericParameterTarget(const char* target, size_t targetBytes, const char* value,
                                              size_t valueBytes)
    {
        juce::ignoreUnused(target, targetBytes, value, valueBytes);
        return false;
    }
    // Description form: one entry of the parameter description text.
    virtual void ZwriteParameterTarget(const juce::String& resource, const juce::String& alias,
                                       const juce::String& dspString, juce::uint32 target,
                                       const juce::String& defaultValue, const juce::String& minValue,
                                       const juce::String& maxValue)
    {
        juce::ignoreUnused(resource, alias, dspString, target, defaultValue, minValue, maxValue);
    }
    // Whether the netlist carries the processor's action-trigger blocks.
    virtual bool ZcarriesActionTriggers() const { return false; }
    // Arms a channel's action trigger with its value; false when the netlist has no block for it.
    virtual bool ZsetActionTrigger(juce::uint32 channel, juce::uint16 value)
    {
        juce::ignoreUnused(channel, value);
        return false;
    }

    // Core header fields (core index, value).
    void ZsetHeaderNumOfModule(juce::uint32 core, juce::uint16 value);
    void ZsetHeaderNumOfAudioIOBuffer(juce::uint32 core, juce::uint16 value);
    void ZsetHeaderNumOfIOPin(juce::uint32 core, juce::uint16 value);
    void ZsetHeaderNumOfIIR(juce::uint32 core, juce::uint16 value);
    void ZsetHeaderNumOfEQ(juce::uint32 core, juce::uint16 value);
    void ZsetHeaderNumOfBand(juce::uint32 core, juce::uint16 value);
    void ZsetHeaderNumOfInterCoreAudioBuffer(juce::uint32 core, juce::uint16 value);
    void ZsetHeaderNumOfFIR(juce::uint32 core, juce::uint32 value);
    void ZsetHeaderNumOfLogicIOBuffer(juce::uint32 core, juce::uint16 value);
    void ZsetHeaderSamplingRate(juce::uint32 core, juce::uint8 value);

    // Next write position (bytes from the section start) of a core; 0 for an invalid core.
    juce::uint16 ZgetNetlistPos(juce::uint32 core);
    // Appends one word to a core section; false when the core is invalid or its section is full
    // (the word is dropped and the core is marked overflowed).
    bool ZwriteBinaryDataArray(juce::uint32 core, juce::uint16 word);
    // Appends one row (module component ID, netlist module number) to the module table;
    // false when the table is full.
    bool ZaddModuleTableEntry(juce::uint16 componentID, juce::uint16 moduleNumber);

    // Loads an image kept in memory (built-in default netlists); the caller then hashes it.
    bool ZloadFromMemoryBuffer(const void* data, juce::uint32 size);
    // The per-device cache file "<ID>_Netlist.dat" in the data folder.
    bool ZwriteToCacheFile();
    bool ZloadFromCacheFile();

    void ZsetDeviceID(juce::uint64 id) { deviceID = id; }
    juce::uint64 ZgetDeviceID() const { return deviceID; }
    const juce::String& ZgetHash() const { return hash; }
    // The whole layout (made present first).
    unsigned char* ZgetBuffer()
    {
        zensure(totalSize);
        return buffer.getData();
    }
    const unsigned char* ZgetBuffer() const
    {
        zensure(totalSize);
        return buffer.getData();
    }
    juce::uint32 ZgetTotalSize() const { return totalSize; }
    juce::uint32 ZgetFilledSize() const { return filledSize; }
    juce::uint32 ZgetCoreAreaSize() const { return coreAreaSize; }
    juce::uint32 ZgetNumOfCores() const { return numOfCores; }
    juce::uint32 ZgetEntriesPerCore() const { return entriesPerCore; }
    juce::uint16 ZgetModuleCount(juce::uint32 core) const { return core < C_maxNumOfCores ? moduleCount[core] : 0; }
    juce::uint16 ZgetModuleTableCount() const { return permIDCount; }
    bool ZhasCoreOverflow() const;
    // Lookups rebuilt from the buffer.
    bool ZgetDynamicID(juce::int16 permID, juce::uint16& dynamicID) const;
    bool ZgetModuleName(juce::uint16 permID, juce::String& name) const;

protected:
    // Family layout, set by ZreAllocateMemory.
    struct ZTable
    {
        juce::uint32 position = 0; // byte offset in the buffer
        juce::uint32 entries = 0;  // entries the table holds
    };

    bool zisValidCore(juce::uint32 core, const char* operation) const;
    void zsetHeaderWord(juce::uint32 core, juce::uint32 offset, juce::uint32 value, int bytes, const char* operation);
    // Replaces the buffer by a new layout of the sizes, every byte 0xFF; the first `presentBytes`
    // (all when 0) are held at once.
    void zallocate(juce::uint32 numCores, juce::uint32 sectionSize, juce::uint32 tableAreaSize,
                   juce::uint32 presentBytes = 0);
    // Makes the first `bytes` of the layout (never more than the total size) present in the
    // buffer, the bytes added 0xFF. Every access past the part written at allocation goes
    // through it.
    void zensure(juce::uint32 bytes) const;
    // Zeroes each core's header and restarts its write position (overflow cleared).
    void zclearCoreHeaders();
    juce::uint16 zreadWord(juce::uint32 position) const;
    void zwriteWord(juce::uint32 position, juce::uint16 value);
    // Rows of the debug dump.
    static void zdumpRows(juce::MemoryOutputStream& out, const unsigned char* data, int rows);
    static void zdumpValueRows(juce::MemoryOutputStream& out, const unsigned char* data, int rows);
    static void zdumpCharRows(juce::MemoryOutputStream& out, const unsigned char* data, int rows);
    static void zdumpPlainRows(juce::MemoryOutputStream& out, const unsigned char* data, int rows);
    static void zwriteDumpFile(const char* fileName, const juce::MemoryOutputStream& out);

    juce::uint64 deviceID = 0;
    juce::String hash;
    // The present part of the layout: heldSize bytes (a cache of the layout, hence mutable).
    mutable juce::HeapBlock<unsigned char> buffer;
    mutable juce::uint32 heldSize = 0;
    juce::uint32 totalSize = 0;
    juce::uint32 filledSize = 0;
    juce::uint32 coreAreaSize = 0;
    juce::uint32 numOfCores = 1;
    juce::uint32 entriesPerCore = 0;
    juce::uint32 coreSectionSize = 0;
    juce::uint32 coreStart[C_maxNumOfCores] = {};
    juce::uint32 coreSizeWord[C_maxNumOfCores] = {};
    juce::uint16 writePosition[C_maxNumOfCores] = {C_firstWritePosition, C_firstWritePosition, C_firstWritePosition};
    bool coreOverflow[C_maxNumOfCores] = {};
    juce::uint16 moduleCount[C_maxNumOfCores] = {};
    ZTable permIDTable;
    ZTable dynamicIDTable;
    std::map<juce::uint16, juce::String> moduleNameMap;
    std::map<juce::int16, juce::uint16> permToDynamicMap;
    juce::uint16 permIDCount = 0;
    juce::uint16 dynamicIDCount = 0;
};
