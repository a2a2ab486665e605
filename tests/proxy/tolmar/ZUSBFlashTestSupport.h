#pragma once
// Shared pieces of the flash-transfer tests: a proxy clock whose pauses take no time, flash
// images mostly 0xFF, recovery files written to temp folders and read back by the firmware
// holder, the frames the host sends per block, and a memory link that fails chosen opens.
#include "ZTestSupport.h"

#include "core/ZUtility.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"
#include "proxy/ZProxyClock.h"
#include "proxy/tolmar/ZUSBBlockTransfer.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zusbflash
{
using Bytes = std::vector<unsigned char>;

// Pauses return at once (the thread yields, or sleeps realMicros of real time when a test needs
// a real device to keep up); each asked length is recorded, and a hook sees each pause first.
class InstantClock : public ZProxyClock
{
public:
    InstantClock() { ZProxyClock::Zinstall(this); }
    ~InstantClock() override { ZProxyClock::Zinstall(nullptr); }

    juce::int64 ZnowMs() override { return juce::Time::currentTimeMillis(); }
    void ZsleepMs(int ms) override
    {
        if (beforePause)
            beforePause(ms);
        {
            std::lock_guard<std::mutex> guard(lock);
            pauses.push_back(ms);
        }
        if (realMicros > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(realMicros));
        else
            std::this_thread::yield();
    }
    // Pauses other than the 20 ms cycle, in order.
    std::vector<int> longPauses()
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<int> result;
        for (int ms : pauses)
            if (ms != ZUSBSerialProcedure::C_cycleMs)
                result.push_back(ms);
        return result;
    }
    int cycles()
    {
        std::lock_guard<std::mutex> guard(lock);
        int n = 0;
        for (int ms : pauses)
            n += ms == ZUSBSerialProcedure::C_cycleMs ? 1 : 0;
        return n;
    }

    std::function<void(int)> beforePause;
    int realMicros = 0;

private:
    std::mutex lock;
    std::vector<int> pauses;
};

// A flash image of 0xFF whose listed blocks hold a pattern.
inline Bytes flashImage(const ZUSBBlockTransfer::Plan& plan, const std::vector<juce::uint32>& dataBlocks)
{
    Bytes image((size_t) plan.ZgetImageSize(), 0xFF);
    for (juce::uint32 block : dataBlocks)
        for (juce::uint32 i = 0; i < plan.blockSize; ++i)
            image[(size_t) block * plan.blockSize + i] = (unsigned char) (i * 13 + block);
    return image;
}

// What the host sends for a block: 0x02 for an erased one, else 0x01, the bytes and the CRC-32
// most significant byte first.
inline std::string blockFrame(const ZUSBBlockTransfer::Plan& plan, const Bytes& image, juce::uint32 block)
{
    const unsigned char* data = image.data() + (size_t) block * plan.blockSize;
    bool erased = true;
    for (juce::uint32 i = 0; i < plan.blockSize && erased; ++i)
        erased = data[i] == 0xFF;
    if (erased)
        return std::string(1, '\x02');
    juce::uint32 crc = 0xFFFFFFFFu;
    for (juce::uint32 i = 0; i < plan.blockSize; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    crc = ~crc;
    std::string frame(1, '\x01');
    frame.append(reinterpret_cast<const char*>(data), plan.blockSize);
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back((char) (crc >> shift));
    return frame;
}

inline void putBigEndian32(Bytes& bytes, juce::uint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back((unsigned char) (value >> shift));
}

// Writes a recovery file: CRC-32, boot ID, then the body.
inline juce::File recoveryFile(const ztest::TempFolder& folder, const Bytes& body)
{
    Bytes file(4, 0);
    file.push_back(0x12);
    file.push_back(0x34);
    file.insert(file.end(), body.begin(), body.end());
    const juce::uint32 crc = ~ZUtility::ZcalculateCRC32(file.data() + 4, (int) file.size() - 4);
    for (int i = 0; i < 4; ++i)
        file[(size_t) i] = (unsigned char) (crc >> (24 - 8 * i));
    const auto path = folder.file("recovery.bin");
    path.replaceWithData(file.data(), file.size());
    return path;
}

// A recovery file read into a firmware holder of the recovery type; null when it does not load.
inline ZTolmarRecoveryFirmware::Ptr loadRecovery(const juce::File& file, ZorvanTolmarRecoveryType type,
                                                 const juce::String& port)
{
    ZTolmarRecoveryFirmware::Ptr firmware(new ZTolmarRecoveryFirmware(type));
    if (!firmware->ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file))
        return nullptr;
    firmware->ZsetSerialPortName(port);
    return firmware;
}

inline ZTolmarRecoveryFirmware::Ptr recoveryFirmware(const ztest::TempFolder& folder, ZorvanTolmarRecoveryType type,
                                                     const Bytes& body, const juce::String& port)
{
    return loadRecovery(recoveryFile(folder, body), type, port);
}

// The body of a CPU board's recovery file: the program, the flash image and two small parts.
inline Bytes cpuBoardBody(const Bytes& program, const Bytes& flash)
{
    Bytes body;
    putBigEndian32(body, (juce::uint32) program.size());
    body.insert(body.end(), program.begin(), program.end());
    body.insert(body.end(), flash.begin(), flash.end());
    for (int part = 0; part < 2; ++part)
    {
        putBigEndian32(body, 4);
        putBigEndian32(body, 0xA0B0C0D0u);
    }
    return body;
}

// A memory link whose open number failAt (from 0) fails.
struct FailingOpenLink : ZUSBMemoryLink
{
    size_t failAt = (size_t) -1;
    bool Zopen(int speed) override
    {
        if (openedSpeeds.size() == failAt)
        {
            openedSpeeds.push_back(speed);
            Zclose();
            return false;
        }
        return ZUSBMemoryLink::Zopen(speed);
    }
};
} // namespace zusbflash
