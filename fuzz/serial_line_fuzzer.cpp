// Lines taken from bytes that arrive from a serial line in pieces: the first byte of the input
// sets the piece size; after each piece every complete line is taken. Every byte is taken once,
// and no line holds a line feed.
#include "network/serial/ZSerialPortStreams.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_serial_line_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t piece = 1 + data[0] % 64;
    ++data;
    --size;
    ZSerialByteQueue queue;
    size_t appended = 0;
    size_t lineFeeds = 0;
    size_t linesTaken = 0;
    for (size_t at = 0; at < size; at += piece)
    {
        const size_t n = std::min(piece, size - at);
        queue.Zappend(data + at, n);
        appended += n;
        for (size_t i = 0; i < n; ++i)
            lineFeeds += data[at + i] == '\n' ? 1 : 0;
        while (linesTaken < lineFeeds)
        {
            const juce::String line = ZSerialPortInputStream::ZtakeLine(queue);
            if (line.containsChar('\n'))
                __builtin_trap();
            ++linesTaken;
        }
    }
    // What is left has no line feed and goes in one take.
    ZSerialPortInputStream::ZtakeLine(queue);
    if (queue.Zsize() != 0)
        __builtin_trap();
    return 0;
}
