#pragma once
// A flash image sent block by block over a serial procedure's link, each block checked by the
// device: a block of only 0xFF goes as the single byte 0x02, any other as 0x01, its bytes and
// their CRC-32 (most significant byte first). The device answers each block with acceptance, a
// verification error or a CRC error.
#include <juce_core/juce_core.h>

class ZUSBSerialProcedure;

class ZUSBBlockTransfer
{
public:
    struct Plan
    {
        juce::uint32 blockSize;
        juce::uint32 blockCount;
        int answerLimitMs;
        int verifyErrorMessage;  // text of a failed verification
        juce::uint32 reopenEvery; // blocks between re-opens of the link (0: never)
        int reopenSpeed;
        juce::uint64 ZgetImageSize() const { return (juce::uint64) blockSize * blockCount; }
    };
    // A CPU board's flash: 2,048 blocks of 16 KiB, answered within 10 s, the link re-opened every
    // 100 blocks.
    static const Plan C_cpuBoard;
    // A ZWP device's flash: 4,096 blocks of 8 KiB, answered within 240 s.
    static const Plan C_zwp;

    static constexpr unsigned char C_dataBlock = 0x01;
    static constexpr unsigned char C_erasedBlock = 0x02;

    // The image must hold plan.ZgetImageSize() bytes; the caller checks imageSize against it and
    // no block is read past imageSize.
    ZUSBBlockTransfer(const Plan& plan, const unsigned char* image, juce::uint64 imageSize);

    // One cycle of the transfer: sends block k, or waits for its answer. True once the last
    // block was accepted. An error answer or a failed re-open fails the procedure.
    bool Zstep(ZUSBSerialProcedure& procedure);

    juce::uint32 ZgetBlock() const { return block; }

    // True when every byte is 0xFF.
    static bool ZisErased(const unsigned char* bytes, size_t size);
    // The CRC-32 of IEEE 802.3 (reflected, initial and final complement).
    static juce::uint32 Zcrc32(const unsigned char* bytes, size_t size);

private:
    void zsend(ZUSBSerialProcedure& procedure);
    bool zanswer(ZUSBSerialProcedure& procedure);

    const Plan& plan;
    const unsigned char* image;
    juce::uint64 imageSize;
    juce::uint32 block = 0;
    bool waitingForAnswer = false;
};
