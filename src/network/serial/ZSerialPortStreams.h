#pragma once
// An input and an output stream over a serial port, each with its own thread: received bytes
// are collected and read without waiting; written bytes are queued and sent by the writer.
#include "network/serial/ZSerialPort.h"

#include <juce_events/juce_events.h>

#include <vector>

// A descriptor that wakes a thread's polls: raised by a stop (and by whatever the owner signals).
class ZSerialWake
{
public:
    ZSerialWake();
    ~ZSerialWake();
    void Zraise();
    // Takes back every raise so far.
    void Zdrain();
    int Zfd() const { return fd; }

private:
    int fd = -1;
    JUCE_DECLARE_NON_COPYABLE(ZSerialWake)
};

// Bytes waiting in arrival order.
class ZSerialByteQueue
{
public:
    void Zappend(const void* data, size_t size);
    // Copies up to maxBytes of the oldest bytes without removing them.
    size_t Zpeek(void* dest, size_t maxBytes) const;
    void Zdrop(size_t count);
    size_t Zsize() const { return bytes.size() - start; }
    const unsigned char* Zfront() const { return bytes.data() + start; }

private:
    std::vector<unsigned char> bytes;
    size_t start = 0;
};

class ZSerialPortInputStream : public juce::InputStream,
                               public juce::ChangeBroadcaster,
                               private juce::Thread,
                               private juce::Thread::Listener
{
public:
    // Starts the reader thread "SerialInThread"; the port must outlive the stream.
    explicit ZSerialPortInputStream(ZSerialPort* port);
    ~ZSerialPortInputStream() override;

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    // Up to maxBytes of the oldest received bytes; 0 at once when none are there.
    int read(void* dest, int maxBytes) override;
    // Up to the next line feed (taken, not kept), or all that is there; trimmed. Bytes of 0x80
    // and above become the character of the same code.
    juce::String readNextLine() override;
    juce::int64 getPosition() override { return -1; }
    bool setPosition(juce::int64) override { return false; }

    // 0 no change message, 1 one when the byte `character` arrives, 2 one for every byte.
    void ZsetNotification(int mode, unsigned char character);
    // Takes one line from the queue as readNextLine does.
    static juce::String ZtakeLine(ZSerialByteQueue& queue);
    // True while the reader thread runs (it ends on a stop, a hang-up or a line error).
    bool ZisReading() const { return isThreadRunning(); }

    ZSerialPort* inputPort = nullptr;

    // Received bytes kept for reading; past it the oldest are dropped (logged once each time).
    static constexpr size_t C_maxQueuedInput = 1 << 20;

private:
    void run() override;
    void exitSignalSent() override;

    ZSerialByteQueue inputBuffer;
    bool dropping = false; // over the bound since the queue was last under half of it
    juce::CriticalSection inputLock;
    int notifyMode = 0;
    unsigned char notifyChar = 0;
    ZSerialWake stopWake;
};

class ZSerialPortOutputStream : public juce::OutputStream, private juce::Thread, private juce::Thread::Listener
{
public:
    // Starts the writer thread "SerialOutThread"; the port must outlive the stream.
    explicit ZSerialPortOutputStream(ZSerialPort* port);
    ~ZSerialPortOutputStream() override;

    // Does not wait for the queue to drain.
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return -1; }
    // Queues the bytes for the writer thread; never waits for the line.
    bool write(const void* data, size_t size) override;

    // Bytes queued and not yet written.
    size_t ZgetQueuedCount() const;
    bool ZisWriting() const { return isThreadRunning(); }

    static constexpr int C_maxWriteBytes = 128; // per system call

    ZSerialPort* outputPort = nullptr;

private:
    void run() override;
    void exitSignalSent() override;

    ZSerialByteQueue outputBuffer;
    juce::CriticalSection outputLock;
    ZSerialWake dataQueued; // raised by write and by a stop
};
