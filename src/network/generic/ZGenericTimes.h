#pragma once
// Times of the generic protocol service and transports, in milliseconds; tests shorten them.
#include <atomic>

struct ZGenericTimes
{
    int servicePassMs = 200;       // the service thread's pass
    int replyWaitMs = 10000;       // a TCP send's wait for its reply
    int readQuietMs = 10;          // one read wait of a connection's reader
    int readerPauseMs = 50;        // the reader's pause between reads
    int partialFrameKeepMs = 1000; // a partial TCP message is dropped after this long without new bytes
    int udpFrameWaitMs = 20;       // a UDP server's wait for each datagram of a message
    int threadStopMs = 10000;      // the service thread's stop limit
};

class ZGenericTime
{
public:
    static const ZGenericTimes& Zget() { return *current.load(); }
    // Replaces the times (tests); Zrestore brings the product's back.
    static void Zset(const ZGenericTimes& times);
    static void Zrestore();

private:
    static std::atomic<const ZGenericTimes*> current;
};
