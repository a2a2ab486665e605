#pragma once
// The USB firmware transfer to a Tolmar main board, I/O board or front panel: the board is told
// to start its recovery boot, (a main board) answers its boot ID, then asks for the image record
// by record until it has them all.
#include "ids/ZFirmwareTypes.h"

#include <juce_core/juce_core.h>

class ZUSBSerialLink;
class ZVarnelloDeviceProxy;

class ZTolmarBoardUpgrade
{
public:
    ZTolmarBoardUpgrade() = delete;

    static constexpr int C_speed = 57600;
    static constexpr size_t C_bufferSize = 32768;
    static constexpr int C_stepLimitMs = 240000;
    static constexpr int C_ioBoardPauseMs = 1000;
    // Records of the image, one a request; their count is the whole part of
    // (length - 256) / 4,096.
    static constexpr juce::uint32 C_recordSize = 4098;
    static constexpr juce::uint32 C_imageTrailer = 256;
    static constexpr juce::uint32 C_recordCountUnit = 4096;

    // One board the transfer serves.
    struct Target
    {
        ZorvanTolmarRecoveryType type;
        unsigned char opening[3]; // then the boot ID high and low when bootIDInOpening
        bool bootIDInOpening;
        int openingMessage;
        const char* boardName; // put in front of messages 315 and 316
        bool answersBootID;    // the board answers its boot ID, low byte first, once started
        bool pausesAfterSecondRecord;
    };

    // The board of a recovery type; null for a type this transfer does not serve.
    static const Target* ZfindTarget(int type);

    // The number of records of an image. False, with the reason, when the image is shorter than
    // 256 bytes or its records do not lie inside it.
    static bool ZcountRecords(juce::uint32 length, juce::uint32& records, juce::String& refusal);

    // Runs the transfer on a link not yet open (opened at 57,600 bits per second); true when the
    // board took every record. A missing image, an image whose records it cannot hold or a type
    // this transfer does not serve is refused (logged) before the link opens; a link that cannot
    // open gives false, no text, no letter.
    static bool Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, int type, const unsigned char* image,
                     juce::uint32 length, unsigned char bootIDHigh, unsigned char bootIDLow);
};
