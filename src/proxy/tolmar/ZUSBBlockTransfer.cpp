#include "proxy/tolmar/ZUSBBlockTransfer.h"

#include "core/ZUtility.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLiteral.h"

#include <cstring>
#include <stdexcept>

namespace
{
constexpr std::string_view c_accepted{"\x06\x02\x03", 3};
constexpr std::string_view c_verifyFailed{"\x09\x04\x07", 3};
constexpr std::string_view c_crcFailed{"\x08\x02\x09", 3};
} // namespace

const ZUSBBlockTransfer::Plan ZUSBBlockTransfer::C_cpuBoard{16384, 2048, 10000, ZUSB_MSG_VERIFY_ERROR, 100, 460800};
const ZUSBBlockTransfer::Plan ZUSBBlockTransfer::C_zwp{8192, 4096, 240000, ZUSB_MSG_WRITE_ERROR, 0, 460800};

ZUSBBlockTransfer::ZUSBBlockTransfer(const Plan& p, const unsigned char* bytes, juce::uint64 size)
    : plan(p), image(bytes), imageSize(size)
{
}

bool ZUSBBlockTransfer::ZisErased(const unsigned char* bytes, size_t size)
{
    // Eight bytes a step; the tail byte by byte.
    size_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        juce::uint64 word;
        std::memcpy(&word, bytes + i, 8);
        if (word != ~(juce::uint64) 0)
            return false;
    }
    for (; i < size; ++i)
        if (bytes[i] != 0xFF)
            return false;
    return true;
}

juce::uint32 ZUSBBlockTransfer::Zcrc32(const unsigned char* bytes, size_t size)
{
    juce::uint32 r = 0xFFFFFFFFu;
    // Pieces an int can count.
    while (size > 0)
    {
        const int piece = (int) juce::jmin(size, (size_t) (1 << 30));
        r = ZUtility::ZcalculateCRC32(r, bytes, piece);
        bytes += piece;
        size -= (size_t) piece;
    }
    return ~r;
}

bool ZUSBBlockTransfer::Zstep(ZUSBSerialProcedure& procedure)
{
    if (!waitingForAnswer)
    {
        zsend(procedure);
        return false;
    }
    return zanswer(procedure);
}

void ZUSBBlockTransfer::zsend(ZUSBSerialProcedure& procedure)
{
    if (plan.reopenEvery > 0 && block > 0 && block % plan.reopenEvery == 0 &&
        !procedure.ZgetLink().Zopen(plan.reopenSpeed))
    {
        // The status text stays as it was.
        procedure.Zfail(procedure.ZgetProxy().ZgetUSBStatusText());
        return;
    }
    procedure.Zdrain();
    const juce::uint64 offset = (juce::uint64) block * plan.blockSize;
    if (image == nullptr || offset + plan.blockSize > imageSize)
        throw std::out_of_range("flash block beyond the image");
    const unsigned char* data = image + offset;
    if (ZisErased(data, plan.blockSize))
        procedure.Zsend(std::string_view(reinterpret_cast<const char*>(&C_erasedBlock), 1));
    else
    {
        const juce::uint32 crc = Zcrc32(data, plan.blockSize);
        const unsigned char crcBytes[4] = {(unsigned char) (crc >> 24), (unsigned char) (crc >> 16),
                                           (unsigned char) (crc >> 8), (unsigned char) crc};
        procedure.Zsend(std::string_view(reinterpret_cast<const char*>(&C_dataBlock), 1));
        procedure.Zsend(std::string_view(reinterpret_cast<const char*>(data), plan.blockSize));
        procedure.Zsend(std::string_view(reinterpret_cast<const char*>(crcBytes), 4));
    }
    procedure.ZclearBuffer();
    procedure.ZsetTimeLimit(plan.answerLimitMs);
    waitingForAnswer = true;
}

bool ZUSBBlockTransfer::zanswer(ZUSBSerialProcedure& procedure)
{
    if (!procedure.ZreadInput())
        return false;
    switch (procedure.Zsearch({c_accepted, c_verifyFailed, c_crcFailed}))
    {
        case 0:
            if (block + 1 >= plan.blockCount)
                return true;
            procedure.Zreport(ZLiteral::ZgetLiteral(ZUSB_MSG_SENDING), (double) (block + 1) / plan.blockCount);
            ++block;
            procedure.ZsetTimeLimit(ZUSBSerialProcedure::C_noTimeLimit);
            waitingForAnswer = false;
            return false;
        case 1:
            procedure.Zfail(ZLiteral::ZgetLiteral(plan.verifyErrorMessage));
            return false;
        case 2:
            procedure.Zfail(ZLiteral::ZgetLiteral(ZUSB_MSG_CRC_ERROR));
            return false;
        default:
            return false;
    }
}
