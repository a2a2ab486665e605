#pragma once
// A Varnello device on a loopback address: answers requests on its TCP port, discovery and UDP
// tests on its UDP port, keeps what is loaded into it, and can be scripted to answer busy, stay
// silent, close mid-reply, split its writes, send garbage or answer for another segment.
#include "ids/varnello/ZVarnelloDeviceID.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace zvarnello
{
using Bytes = std::vector<unsigned char>;

// What the peer does with the next TCP requests.
struct PeerScript
{
    int busy = 0;                   // answer busy (result 20) to this many requests
    int busyCommand = -1;           // with busy: only requests of this command (-1: any)
    int silent = 0;                 // answer nothing to this many requests
    int closeMidReply = 0;          // write half a reply and close, this many times
    int errorCode = 0;              // answer the next request with this result code (0: none)
    bool splitWrites = false;       // every reply in three writes with pauses between
    bool garbageAfterReply = false; // junk after every reply, before the next request
    int wrongSegmentAt = -1;        // the read reply of this segment names the next one
    int wrongCommand = 0;           // answer this many requests with another command
    int failCommand = -1;           // answer every request of this command with result 1
    int silentFromCommand = -1;     // from the first request of this command on, answer nothing
    int lateCommand = -1;           // every reply to this command comes lateReplyMs late
    int lateReplyMs = 0;            // (a lost segment sent again)
};

class VarnelloTestPeer
{
public:
    // A device on the given loopback address, its MAC 02:00:00:00:00:<last octet>.
    explicit VarnelloTestPeer(const juce::String& address, int tcpPort, int udpPort);
    ~VarnelloTestPeer();

    bool Zstart();
    void Zstop();
    // While held, connect requests to the TCP port are lost (its listen queue is full), as on a
    // lossy link; they get in once released. True when done.
    bool ZholdConnects(bool hold);

    // Sends a frame to the computer's UDP port on its address.
    bool ZsendToComputer(const Bytes& frame, int port);
    // Answers a datagram from the sender as if its own UDP port had heard it (a broadcast).
    void ZanswerDatagram(const Bytes& datagram, const juce::String& sender);
    // A header-only CPU frame from this device.
    Bytes ZcpuFrame(juce::uint16 command, juce::uint16 preset = 0, juce::uint16 sequence = 0,
                    unsigned char result = 0) const;
    Bytes ZdeviceInfoFrame() const;
    // A multi-write of count entries (parameter IDs 0..count-1 of module "PEQ____0", value 1000 + i).
    Bytes ZmultiWriteFrame(int count) const;

    juce::String address;
    int tcpPort, udpPort;
    juce::String computer{"127.0.0.1"};
    ZVarnelloDeviceID identity;

    // Device state, under lock.
    std::mutex lock;
    PeerScript script;
    // Changes the script under the lock (the peer's threads read it).
    template <typename Edit>
    void Zscript(Edit&& edit)
    {
        std::lock_guard<std::mutex> guard(lock);
        edit(script);
    }
    std::map<int, Bytes> stores;         // by load kind (begin command of the load)
    std::map<int, Bytes> presets;        // preset data by number
    std::map<juce::String, Bytes> files; // by path
    std::map<juce::String, juce::String> fileHashes;
    std::map<juce::String, Bytes> panelFiles; // extended loads by name
    juce::uint32 netlistSize = 0xFFFFFFFF, schematicSize = 0xFFFFFFFF;
    juce::String netlistHash, schematicHash, clock{"2026-01-02 03:04:05"}, name;
    unsigned char presetStates[70];
    juce::String presetNames[70], presetHashes[70];
    std::vector<juce::uint16> commands;     // every TCP command received, in order
    // Every TCP command received with the bytes after its header (its fields), in order.
    std::vector<std::pair<juce::uint16, Bytes>> requestFields;
    std::vector<juce::uint16> udpCommands;  // every UDP command received
    std::vector<int> actions;               // action bytes received
    std::map<Bytes, juce::int32> dspValues; // by 14-byte parameter address (write flag cleared)
    std::vector<int> loadedPresets;         // preset numbers loaded, in order
    Bytes presetMask;                       // the last preset enable mask received
    int interruptedTransfers = 0;           // transfers a new begin cut short
    long long corruptReadAt = -1;           // this byte of every transfer read back is given inverted
    unsigned short firmwareSegment = 512;   // the segment size of the last firmware loaded
    int connections = 0;

    // The data the device holds for a read of the given begin command.
    void ZsetReadData(int readBeginCommand, const Bytes& data);
    // Puts a preset slot image in place and lists it (state, name, hash) from its header, as the
    // device does after a preset load. Slot 70 holds the current values. Call under the lock.
    void ZstorePreset(int preset, const Bytes& data);

private:
    class Tcp;
    class Udp;
    Bytes zhandle(const unsigned char* frame, size_t size, bool& reply);
    Bytes zreplyFrame(const unsigned char* request, juce::uint16 command, const Bytes& fields,
                      unsigned char result = 0) const;

    std::unique_ptr<Tcp> tcp;
    std::unique_ptr<Udp> udp;

    // Transfer in progress.
    int transferKind = 0;
    bool transferLoad = false;
    int transferPreset = 0;
    juce::uint16 nextSegment = 0;
    Bytes transferData;
    juce::String transferPath, transferHash;
    juce::uint32 transferSize = 0;
};
} // namespace zvarnello
