/*
 * Plays a network device for tests, with one thread serving TCP requests and another answering UDP
 * datagrams. The TCP thread cuts the byte stream into frames and passes each to zhandle, which
 * updates the device state and builds the reply; the script then decides whether, when and in what
 * pieces that reply is sent. Bulk data moves through a begin command, numbered segments and an end
 * command, and a load is kept only once its end command arrives. The threads and the test share
 * the state under one non-recursive lock. Zstart, ZsetReadData and zhandle take it or start
 * threads that do, while ZstorePreset and the frame builders leave locking to their caller.
 */
#include "ZVarnelloTestPeer.h"
#include "ZListenQueueHold.h"

#include "network/transport/ZSocketIO.h"
#include "network/varnello/ZVarnelloCPUMessage.h"
#include "network/varnello/ZVarnelloCPUSetupMessages.h"
#include "network/varnello/ZVarnelloMessage.h"

#include <cstring>
#include <limits>

using namespace ZVarnelloFrame;

namespace zvarnello
{
namespace
{
// One kind of bulk transfer. A load and the read of the same data share loadBegin, which is the
// key in stores, so data loaded with 20 is what a read begun with 19 returns.
struct Transfer
{
    int loadBegin; // the load kind
    bool load;
    juce::uint16 data, end;
    // Bytes per reply when reading. Loads accept segments of whatever size arrives.
    unsigned short segment;
};

// Every bulk transfer the device knows, by begin command.
const std::map<int, Transfer>& transfers()
{
    // Data and end commands have meaning only together with the transfer in progress: 37, for one,
    // ends both 34 and 33. Kind 61 has a load but no read.
    static const std::map<int, Transfer> table = {{20, {20, true, 22, 24, 1024}}, {19, {20, false, 21, 23, 1024}},
                                                  {28, {28, true, 30, 32, 512}},  {27, {28, false, 29, 31, 512}},
                                                  {34, {34, true, 36, 37, 512}},  {33, {34, false, 35, 37, 512}},
                                                  {44, {44, true, 46, 48, 512}},  {43, {44, false, 45, 47, 512}},
                                                  {57, {57, true, 51, 59, 1024}}, {58, {57, false, 52, 60, 1024}},
                                                  {81, {81, true, 83, 85, 512}},  {82, {81, false, 84, 86, 512}},
                                                  {61, {61, true, 63, 65, 4096}}};
    return table;
}

void put16(Bytes& out, juce::uint16 value)
{
    // High byte first: 0x1234 becomes 0x12, 0x34.
    out.push_back((unsigned char) (value >> 8));
    out.push_back((unsigned char) value);
}

void put32(Bytes& out, juce::uint32 value)
{
    put16(out, (juce::uint16)(value >> 16));
    put16(out, (juce::uint16) value);
}

void putText(Bytes& out, const juce::String& text, size_t width)
{
    // The field has a fixed width: short text is padded with zeros, long text is cut at the byte
    // count, and text that fills the field has no terminator.
    Bytes field(width, 0);
    const size_t n = juce::jmin(width, (size_t) text.getNumBytesAsUTF8());
    std::memcpy(field.data(), text.toRawUTF8(), n);
    out.insert(out.end(), field.begin(), field.end());
}

juce::String textAt(const unsigned char* at, size_t width)
{
    // Ends at a zero, at 0xFF or at the full width, so a field without a terminator is not read
    // past its end. 0xFF never occurs in valid UTF-8, so stopping there loses no text.
    size_t n = 0;
    while (n < width && at[n] != 0 && at[n] != 0xFF)
        ++n;
    return juce::String::fromUTF8((const char*) at, (int) n);
}

// start, length, checksum, transport, source, destination, type, result, payload, end.
Bytes frame(const unsigned char* source, const unsigned char* destination, unsigned char transport,
            unsigned char payloadType, unsigned char result, const Bytes& payload)
{
    Bytes out{C_startByte, 0, 0, 0, transport};
    out.insert(out.end(), source, source + 6);
    out.insert(out.end(), destination, destination + 6);
    out.push_back(payloadType);
    out.push_back(result);
    out.insert(out.end(), payload.begin(), payload.end());
    out.push_back(C_endByte);
    // The length leaves out two bytes of the frame: a CPU frame with no fields has 26 bytes and
    // carries 24.
    const juce::uint32 length = (juce::uint32) out.size() - 2;
    // Written before the checksum, which runs over the first length bytes and so includes this
    // field. The checksum byte itself is still 0 at that point.
    ZwriteU16(&out[1], (juce::uint16) length);
    out[3] = ZcalculateChecksum(out.data(), length);
    return out;
}
} // namespace

// ---------------------------------------------------------------------------------------------

class VarnelloTestPeer::Tcp : public juce::Thread
{
public:
    explicit Tcp(VarnelloTestPeer& owner) : juce::Thread("VarnelloPeerTCP"), peer(owner) {}
    // The thread has to end here, before the members that run uses are destroyed. It checks for
    // exit between waits of about 20 ms.
    ~Tcp() override { stopThread(4000); }

    bool open() { return listener.createListener(peer.tcpPort, peer.address); }

    // Called by the test's thread; the listener is not accepted from while held. The queue is
    // filled only once the thread has seen the hold: else it could take the filling connection.
    bool hold(bool on)
    {
        if (!on)
        {
            // The queue is given back before accepting resumes, the reverse of the order used to
            // take hold.
            queueHold.Zrelease();
            holding = false;
            return true;
        }
        // Cleared before holding is set; a true left over from an earlier hold would end the wait
        // below at once.
        holdSeen = false;
        holding = true;
        for (const auto end = juce::Time::getMillisecondCounter() + 60000; !holdSeen.load();)
        {
            // Without a running thread nobody would ever set holdSeen, so this gives up at once
            // instead of waiting out the 60 seconds.
            if (!isThreadRunning() || juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep(1);
        }
        return queueHold.Zhold(listener, peer.address, peer.tcpPort);
    }

    void run() override
    {
        Bytes held;
        unsigned char chunk[4096];
        while (!threadShouldExit())
        {
            // A hold stops only new connections; one that is already open is still served.
            if (holding.load())
            {
                holdSeen = true;
                if (connection == nullptr)
                {
                    juce::Thread::sleep(20);
                    // With no connection there is nothing to read, so the loop only sleeps until
                    // release or exit.
                    continue;
                }
            }
            else if (listener.waitUntilReady(true, connection != nullptr ? 0 : 20) == 1)
                if (auto* accepted = listener.waitForNextConnection())
                {
                    // One client is served at a time: a new connection closes the one before it.
                    connection.reset(accepted);
                    // Half a frame left by the previous client must not become the start of the
                    // new client's first frame.
                    held.clear();
                    std::lock_guard<std::mutex> lock(peer.lock);
                    ++peer.connections;
                }
            if (connection == nullptr)
                continue;
            const int n = ZSocketIO::ZreadSome(*connection, chunk, (int) sizeof(chunk), 20);
            if (n == ZSocketIO::ZreadClosed)
            {
                connection.reset();
                continue;
            }
            if (n > 0)
                held.insert(held.end(), chunk, chunk + n);
            // One read may bring several frames or part of one, so whole frames are answered in
            // turn and the rest is kept. The connection is tested again because answer may have
            // closed it.
            while (!held.empty() && connection != nullptr)
            {
                if (held[0] != C_startByte)
                {
                    // Drops bytes one by one until a start byte comes up, which finds the next
                    // frame after junk.
                    held.erase(held.begin());
                    continue;
                }
                if (held.size() < 3)
                    break;
                // The length field leaves out two bytes, so a value of 24 means 26 bytes in all.
                size_t size = (size_t) ZreadU16(&held[1]) + 2;
                // A length of 0xFFFF marks an extended frame, whose real length is the 32-bit
                // value at offset 21. That takes 25 held bytes to read.
                if (size == 0xFFFFu + 2)
                {
                    if (held.size() < 25)
                        break;
                    size = (size_t) ZreadU32(&held[21]) + 2;
                }
                if (held.size() < size)
                    break;
                Bytes request(held.begin(), held.begin() + (long) size);
                held.erase(held.begin(), held.begin() + (long) size);
                answer(request);
            }
        }
        connection.reset();
        listener.close();
    }

private:
    void answer(const Bytes& request)
    {
        bool send = true;
        PeerScript script;
        // The request takes effect before the script is looked at, so a load whose reply is then
        // kept back or cut off has still been stored.
        Bytes reply = peer.zhandle(request.data(), request.size(), send);
        {
            std::lock_guard<std::mutex> lock(peer.lock);
            // The device stops answering at this step: this request and every later one.
            if (peer.script.silentFromCommand >= 0 && !peer.commands.empty() &&
                peer.commands.back() == peer.script.silentFromCommand)
                peer.script.silent = std::numeric_limits<int>::max();
            // Works on a copy taken before closeMidReply is counted down, so a count of 1 still
            // cuts this reply. It also lets the waits and writes below run without the lock.
            script = peer.script;
            if (peer.script.silent > 0)
            {
                --peer.script.silent;
                return;
            }
            if (peer.script.closeMidReply > 0)
                --peer.script.closeMidReply;
            // The command is compared under the lock, and -2 in the local copy carries the answer
            // to the wait below. The shared script keeps its value, so later replies are delayed
            // too.
            if (script.lateCommand >= 0 && !peer.commands.empty() && peer.commands.back() == script.lateCommand)
                script.lateCommand = -2; // this one
        }
        if (!send)
            return;
        // The signed difference keeps the wait right when the millisecond counter wraps. Short
        // sleeps let a stop cut a long delay short.
        for (const auto due = juce::Time::getMillisecondCounter() + (juce::uint32) script.lateReplyMs;
             script.lateCommand == -2 && !threadShouldExit() &&
             (juce::int32) (due - juce::Time::getMillisecondCounter()) > 0;)
            juce::Thread::sleep(5);
        if (script.closeMidReply > 0)
        {
            ZSocketIO::ZwriteAll(*connection, reply.data(), (int) reply.size() / 2, 1000);
            connection.reset();
            return;
        }
        if (script.splitWrites)
        {
            // Division rounds down, so 27 bytes go out as 9, 9, 9 and 26 bytes as 8, 8, 8, 2. The
            // minimum of 1 keeps the loop moving for replies under three bytes.
            const size_t third = juce::jmax((size_t) 1, reply.size() / 3);
            for (size_t at = 0; at < reply.size(); at += third)
            {
                ZSocketIO::ZwriteAll(*connection, reply.data() + at, (int) juce::jmin(third, reply.size() - at), 1000);
                juce::Thread::sleep(30);
            }
        }
        else
        {
            ZSocketIO::ZwriteAll(*connection, reply.data(), (int) reply.size(), 1000);
        }
        if (script.garbageAfterReply)
        {
            const unsigned char junk[] = {0x04, 0x00, 0x18, 0x99, 0x01, 0xAA, 0x55};
            ZSocketIO::ZwriteAll(*connection, junk, (int) sizeof(junk), 1000);
        }
    }

    VarnelloTestPeer& peer;
    juce::StreamingSocket listener;
    // Used only on the TCP thread, by run and answer, and so needs no lock.
    std::unique_ptr<juce::StreamingSocket> connection;
    // The handshake of a hold: the test sets holding, and the thread sets holdSeen once it has
    // stopped accepting.
    std::atomic<bool> holding{false}, holdSeen{false};
    ztest::ListenQueueHold queueHold;
};

// Hears datagrams on its own thread. Its answer method can also be called from a test through
// ZanswerDatagram, so it relies on locks and not on running in that thread.
class VarnelloTestPeer::Udp : public juce::Thread
{
public:
    explicit Udp(VarnelloTestPeer& owner) : juce::Thread("VarnelloPeerUDP"), peer(owner) {}
    ~Udp() override { stopThread(4000); }

    bool open()
    {
        // Has to come before the bind, since the option has no effect on a socket that is already
        // bound.
        ZSocketIO::ZsetReusePort(socket);
        return socket.bindToPort(peer.udpPort, peer.address);
    }
    bool send(const juce::String& host, int port, const Bytes& bytes)
    {
        // The test and the UDP thread may send at the same moment. This lock is separate from the
        // peer's, so a send does not hold up the device state.
        std::lock_guard<std::mutex> lock(sendLock);
        return socket.write(host, port, bytes.data(), (int) bytes.size()) == (int) bytes.size();
    }

    void run() override
    {
        unsigned char datagram[2048];
        while (!threadShouldExit())
        {
            if (socket.waitUntilReady(true, 20) != 1)
                continue;
            juce::String sender;
            int senderPort = 0;
            const int n = socket.read(datagram, (int) sizeof(datagram), false, sender, senderPort);
            answer(datagram, n, sender);
        }
    }

    void answer(const unsigned char* datagram, int n, const juce::String& sender)
    {
        // 26 bytes are the smallest CPU frame: a 19-byte header, command, preset and sequence of
        // two bytes each, and the end byte. A failed read gives a negative count and is dropped
        // here too.
        if (n < 26 || datagram[0] != C_startByte || datagram[17] != C_payloadCPU)
            return;
        const juce::uint16 command = ZreadU16(datagram + 19);
        {
            std::lock_guard<std::mutex> lock(peer.lock);
            peer.udpCommands.push_back(command);
        }
        // Devices answer to the well-known port on the sender's address.
        if (command == 14)
        {
            Bytes info;
            {
                std::lock_guard<std::mutex> lock(peer.lock); // the identity a test may change
                // ZdeviceInfoFrame does not lock by itself, because zhandle calls it with the lock
                // already held.
                info = peer.ZdeviceInfoFrame();
            }
            send(sender, peer.udpPort, info);
        }
        else if (command == 55)
            send(sender, peer.udpPort, peer.ZcpuFrame(0x8037));
    }

private:
    VarnelloTestPeer& peer;
    juce::DatagramSocket socket;
    std::mutex sendLock;
};

// ---------------------------------------------------------------------------------------------

VarnelloTestPeer::VarnelloTestPeer(const juce::String& peerAddress, int tcp, int udpPortNumber)
    : address(peerAddress), tcpPort(tcp), udpPort(udpPortNumber)
{
    const int last = peerAddress.fromLastOccurrenceOf(".", false, false).getIntValue();
    const unsigned char mac[6] = {0x02, 0, 0, 0, 0, (unsigned char) last};
    std::memcpy(identity.deviceMacAddress, mac, 6);
    identity.deviceID = ZdeviceIDFromMac(mac);
    identity.deviceName = "Peer " + juce::String(last);
    identity.deviceModelName = "VRN-TEST";
    identity.deviceVersion = "1.2.3";
    unsigned char ip[4];
    juce::StringArray octets = juce::StringArray::fromTokens(peerAddress, ".", "");
    for (int i = 0; i < 4; ++i)
        ip[i] = (unsigned char) octets[i].getIntValue();
    const unsigned char mask[4] = {255, 0, 0, 0};
    std::memcpy(identity.deviceSubnetMaskAddress, mask, 4);
    identity.ZsetDeviceIP(ip);
    identity.deviceBootID = 0x6120;
    // 0xFF is the state of an empty slot, the same value ZstorePreset sets for empty data.
    std::memset(presetStates, 0xFF, sizeof(presetStates));
}

VarnelloTestPeer::~VarnelloTestPeer()
{
    Zstop();
}

bool VarnelloTestPeer::Zstart()
{
    tcp = std::make_unique<Tcp>(*this);
    udp = std::make_unique<Udp>(*this);
    // On failure both objects stay but no thread runs; a later ZholdConnects(true) then returns
    // false at once.
    if (!tcp->open() || !udp->open())
        return false;
    tcp->startThread();
    udp->startThread();
    return true;
}

bool VarnelloTestPeer::ZholdConnects(bool hold)
{
    return tcp != nullptr && tcp->hold(hold);
}

void VarnelloTestPeer::Zstop()
{
    // Each reset waits for its thread to end, so afterwards neither touches the peer's state.
    tcp.reset();
    udp.reset();
}

void VarnelloTestPeer::ZanswerDatagram(const Bytes& datagram, const juce::String& sender)
{
    if (udp != nullptr)
        udp->answer(datagram.data(), (int) datagram.size(), sender);
}

bool VarnelloTestPeer::ZsendToComputer(const Bytes& bytes, int port)
{
    return udp != nullptr && udp->send(computer, port, bytes);
}

Bytes VarnelloTestPeer::ZcpuFrame(juce::uint16 command, juce::uint16 preset, juce::uint16 sequence,
                                  unsigned char result) const
{
    Bytes payload;
    put16(payload, command);
    put16(payload, preset);
    put16(payload, sequence);
    const unsigned char broadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return frame(identity.deviceMacAddress, broadcast, C_transportUDP, C_payloadCPU, result, payload);
}

Bytes VarnelloTestPeer::ZdeviceInfoFrame() const
{
    ZVarnelloCPUDeviceInfoMessage info;
    info.ZinitializeMessage();
    info.ZloadCommand(0x800E);
    info.ZgetTypedPayload()->ZloadDeviceInfo(identity);
    // Takes the six bytes of command, preset and sequence plus 1,024 bytes of device info, and
    // leaves header and checksum to frame.
    Bytes payload(info.ZgetBuffer() + C_payloadOffset, info.ZgetBuffer() + C_payloadOffset + 1030);
    const unsigned char broadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return frame(identity.deviceMacAddress, broadcast, C_transportUDP, C_payloadCPU, 0, payload);
}

Bytes VarnelloTestPeer::ZmultiWriteFrame(int count) const
{
    Bytes payload;
    put16(payload, (juce::uint16) count);
    for (int i = 0; i < count; ++i)
    {
        // Each entry is 18 bytes: a 14-byte address like the one zhandle uses as a key, then a
        // 4-byte value. Two entries make a payload of 2 + 36 = 38 bytes.
        putText(payload, "PEQ____0", 8);
        payload.push_back(3);
        // The top bit is the write flag, which zhandle finds in byte 9 of the address.
        put16(payload, 0x8000 | 7);
        payload.push_back(0);
        payload.push_back(0);
        // The ID is a single byte, so IDs repeat after 256 entries.
        payload.push_back((unsigned char) i);
        put32(payload, (juce::uint32)(1000 + i));
    }
    const unsigned char broadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return frame(identity.deviceMacAddress, broadcast, C_transportUDP, C_payloadDSPMultiWrite, 0, payload);
}

void VarnelloTestPeer::ZsetReadData(int readBeginCommand, const Bytes& data)
{
    // Takes the lock itself, so it must not be called from inside Zscript or with the lock held.
    std::lock_guard<std::mutex> guard(lock);
    // A read command of 19 stores under 20. A command missing from the table makes at() throw.
    stores[transfers().at(readBeginCommand).loadBegin] = data;
}

void VarnelloTestPeer::ZstorePreset(int preset, const Bytes& data)
{
    // The raw image is kept for any number; only slots 0 to 69 also appear in the list.
    presets[preset] = data;
    if (preset < 0 || preset >= 70)
        return;
    // The image begins with the state in byte 0, the name in bytes 1 to 32 and the hash in bytes
    // 33 to 64. An image too short for a field leaves that field empty.
    presetStates[preset] = data.empty() ? (unsigned char) 0xFF : data[0];
    presetNames[preset] = data.size() >= 33 ? textAt(data.data() + 1, 32) : juce::String();
    presetHashes[preset] = data.size() >= 65 ? textAt(data.data() + 33, 32) : juce::String();
}

Bytes VarnelloTestPeer::zreplyFrame(const unsigned char* request, juce::uint16 command, const Bytes& fields,
                                    unsigned char result) const
{
    Bytes payload;
    put16(payload, command);
    // Preset and sequence are echoed from the request, so the client can match the reply to what
    // it asked. The request must therefore reach at least to offset 24.
    payload.push_back(request[21]);
    payload.push_back(request[22]);
    payload.push_back(request[23]);
    payload.push_back(request[24]);
    payload.insert(payload.end(), fields.begin(), fields.end());
    return frame(identity.deviceMacAddress, request + C_sourceOffset, C_transportTCP, C_payloadCPU, result, payload);
}

Bytes VarnelloTestPeer::zhandle(const unsigned char* request, size_t size, bool& send)
{
    std::lock_guard<std::mutex> guard(lock);
    send = true;
    if (size < 20)
        return {};
    // Extended frames keep their real length at offset 21, so the checksum range has to come from
    // there.
    const bool extended = ZreadU16(request + 1) == 0xFFFF;
    const bool checksumOK =
        ZcalculateChecksum(request, extended ? ZreadU32(request + 21) : ZreadU16(request + 1)) == request[3];
    const unsigned char type = request[C_payloadTypeOffset];

    if (type == C_payloadDSP && size >= 34)
    {
        // The 14-byte address is the map key. Clearing the write flag makes a write and a later
        // read of the same parameter meet at one entry.
        Bytes key(request + 19, request + 33);
        const bool write = (key[9] & 0x80) != 0;
        key[9] &= 0x7F;
        // The value takes bytes 33 to 36 and the end byte follows, hence 38. A shorter write
        // changes nothing and gets the current value back.
        if (write && size >= 38)
            dspValues[key] = (juce::int32) ZreadU32(request + 33);
        Bytes payload(key);
        payload[9] |= 0x80;
        // Answers with the value now held, which is 0 for an address never written.
        put32(payload, (juce::uint32) dspValues[key]);
        return frame(identity.deviceMacAddress, request + C_sourceOffset, C_transportTCP, C_payloadDSP, 0, payload);
    }
    if ((type != C_payloadCPU && type != C_payloadCPUExtended) || size < 26)
        return {};
    const juce::uint16 command = ZreadU16(request + 19);
    const juce::uint16 preset = ZreadU16(request + 21);
    const juce::uint16 sequence = ZreadU16(request + 23);
    // Recorded before the checks below, so refused requests and repeats are listed as well. The
    // TCP thread also reads the last entry to match silentFromCommand and lateCommand.
    commands.push_back(command);
    requestFields.emplace_back(command, Bytes(request + 25, request + size));
    const juce::uint16 replyCommand = ZvarnelloReplyCommand(command);

    if (!checksumOK)
        return zreplyFrame(request, replyCommand, {}, 5);
    // The refusals are tried in this order and each returns before any device state changes. With
    // busy = 2 and errorCode = 9, two requests get 20, the third gets 9 and the fourth is carried
    // out.
    if (script.busy > 0 && (script.busyCommand < 0 || script.busyCommand == (int) command))
    {
        --script.busy;
        return zreplyFrame(request, replyCommand, {}, 20);
    }
    if (script.errorCode != 0)
    {
        // The code is cleared as it is taken, so it applies to a single request.
        const unsigned char code = (unsigned char) std::exchange(script.errorCode, 0);
        return zreplyFrame(request, replyCommand, {}, code);
    }
    if (script.failCommand == (int) command)
        return zreplyFrame(request, replyCommand, {}, 1);
    if (script.wrongCommand > 0)
    {
        --script.wrongCommand;
        return zreplyFrame(request, (juce::uint16)(replyCommand + 1), {});
    }

    const unsigned char* fields = request + 25;
    Bytes out;
    switch (command)
    {
    case 14:
    {
        Bytes info = ZdeviceInfoFrame();
        return Bytes(info.begin(), info.end());
    }
    case 15:
        // Lists ten slots from the requested one, each with a 6-byte header, the state and two
        // 32-byte texts. Slots past 69 are given as empty.
        for (int k = 0; k < 10; ++k)
        {
            const int slot = preset + k;
            Bytes entry;
            put16(entry, replyCommand);
            put16(entry, (juce::uint16) slot);
            put16(entry, 0);
            entry.push_back(slot < 70 ? presetStates[slot] : 0xFF);
            putText(entry, slot < 70 ? presetNames[slot] : juce::String(), 32);
            putText(entry, slot < 70 ? presetHashes[slot] : juce::String(), 32);
            if (k == 0)
                out.insert(out.end(), entry.begin() + 6, entry.end());
            else
                out.insert(out.end(), entry.begin(), entry.end());
        }
        return zreplyFrame(request, replyCommand, out);
    case 17:
    case 25:
        put32(out, command == 17 ? netlistSize : schematicSize);
        putText(out, command == 17 ? netlistHash : schematicHash, 32);
        return zreplyFrame(request, replyCommand, out);
    case 18:
    case 26:
        (command == 18 ? netlistSize : schematicSize) = ZreadU32(fields);
        (command == 18 ? netlistHash : schematicHash) = textAt(fields + 4, 32);
        return zreplyFrame(request, replyCommand, {});
    case 11:
        name = textAt(fields, 32);
        return zreplyFrame(request, replyCommand, {});
    case 13:
    case 42:
    case 80:
        actions.push_back(fields[0]);
        return zreplyFrame(request, replyCommand, {});
    case 16:
        // The fields run from offset 25 to just before the end byte, which makes size - 26 bytes;
        // what goes beyond 70 is ignored.
        presetMask.assign(fields, fields + juce::jmin((size_t) 70, size - 26));
        return zreplyFrame(request, replyCommand, {});
    case 41:
        // This command gets no reply at all, but it still uses up a silent or closeMidReply count.
        send = false;
        return {};
    case 67:
    {
        const juce::String path = textAt(fields, 120);
        // Testing with count first keeps a query for an unknown path from adding it to the maps.
        // Such a path gets an empty hash and size 0.
        putText(out, fileHashes.count(path) ? fileHashes[path] : juce::String(), 32);
        put32(out, files.count(path) ? (juce::uint32) files[path].size() : 0);
        return zreplyFrame(request, replyCommand, out);
    }
    case 79: // time settings: NTP flag, zone text, DNS address, the rest of the 1,024 bytes empty
        out.push_back(1);
        putText(out, "UTC", 80);
        out.insert(out.end(), {10, 0, 0, 53});
        // The flag, zone and address fill 85 bytes; zeros make up the rest.
        out.resize(1024, 0);
        return zreplyFrame(request, replyCommand, out);
    case 70:
        putText(out, clock, 19);
        return zreplyFrame(request, replyCommand, out);
    case 61:
        // Handled here and not by the general begin below, because this begin also carries a path,
        // a hash and a size at offsets 0, 120 and 152.
        if (transferKind != 0)
            ++interruptedTransfers;
        transferKind = 61;
        transferLoad = true;
        transferPath = textAt(fields, 120);
        transferHash = textAt(fields + 120, 32);
        transferSize = ZreadU32(fields + 152);
        transferData.clear();
        nextSegment = 0;
        return zreplyFrame(request, replyCommand, {});
    case 0x8200:
    case 0x8202:
    case 0x8204:
    {
        const juce::uint32 n = ZreadU32(request + 57);
        // Name (32 bytes at 25), size (4 at 57), data (from 61) and end byte add up to n + 62, so
        // 100 bytes of data need a frame of 162. Anything else is refused with result 6.
        if (!extended || (size_t) n + 62 != size)
            return zreplyFrame(request, replyCommand, {}, 6);
        panelFiles[textAt(request + 25, 32)] = Bytes(request + 61, request + 61 + n);
        return zreplyFrame(request, replyCommand, {});
    }
    default:
        break;
    }

    if (auto begin = transfers().find(command); begin != transfers().end())
    {
        // A begin during a transfer replaces it: the partial data is dropped and the count goes
        // up.
        if (transferKind != 0)
            ++interruptedTransfers;
        transferKind = begin->first;
        transferLoad = begin->second.load;
        transferPreset = preset;
        transferData.clear();
        nextSegment = 0;
        return zreplyFrame(request, replyCommand, {});
    }
    // With no transfer running the kind is 0, which is not in the table, so a stray data or end
    // command falls through to the plain reply at the bottom.
    auto current = transfers().find(transferKind);
    if (current != transfers().end() && command == current->second.data)
    {
        const Transfer& t = current->second;
        // Only the next segment in order is taken. A repeated or skipped one gets result 7 and
        // leaves the transfer as it was, so the expected segment can still follow.
        if (sequence != nextSegment)
            return zreplyFrame(request, replyCommand, {}, 7);
        ++nextSegment;
        if (t.load)
        {
            // Firmware is read back in the segments it was loaded in.
            if (t.loadBegin == 34 && sequence == 0)
                firmwareSegment = (unsigned short) (size - 26);
            // Stops one byte short so that the frame's end byte does not get into the data.
            transferData.insert(transferData.end(), request + 25, request + size - 1);
            return zreplyFrame(request, replyCommand, {});
        }
        // Presets are read from their own map, under the number given with the begin command;
        // other kinds come from stores.
        const Bytes& source = t.loadBegin == 44 ? presets[transferPreset] : stores[t.loadBegin];
        const size_t segment = t.loadBegin == 34 ? firmwareSegment : t.segment;
        const size_t offset = (size_t) sequence * segment;
        // For 2,500 bytes in segments of 1,024, segment 2 starts at 2,048 and has 452 bytes.
        // Segment 3 starts past the end and is answered with no data.
        const size_t count = offset < source.size() ? juce::jmin(segment, source.size() - offset) : 0;
        // Only the number in the reply is changed; the data is still that of the requested
        // segment.
        const juce::uint16 named = script.wrongSegmentAt == (int) sequence ? (juce::uint16)(sequence + 1) : sequence;
        Bytes payload;
        put16(payload, replyCommand);
        put16(payload, preset);
        put16(payload, named);
        payload.insert(payload.end(), source.begin() + (long) offset, source.begin() + (long) (offset + count));
        // The position counts through the whole transfer. Byte 1,030 with segments of 1,024 is
        // byte 6 of segment 1, after the six header bytes, and the stored data stays intact.
        if (corruptReadAt >= (long long) offset && corruptReadAt < (long long) (offset + count))
            payload[6 + (size_t) (corruptReadAt - (long long) offset)] ^= 0xFF;
        return frame(identity.deviceMacAddress, request + C_sourceOffset, C_transportTCP, C_payloadCPU, 0, payload);
    }
    if (current != transfers().end() && command == current->second.end)
    {
        // A finished read has nothing to store and only ends the transfer.
        if (transferLoad)
        {
            if (transferKind == 61)
            {
                files[transferPath] = transferData;
                fileHashes[transferPath] = transferHash;
            }
            else if (transferKind == 44)
            {
                ZstorePreset(transferPreset, transferData);
                loadedPresets.push_back(transferPreset);
            }
            else
                stores[transferKind] = transferData;
        }
        // Once cleared, a repeated end command gets a plain success and stores nothing a second
        // time.
        transferKind = 0;
        return zreplyFrame(request, replyCommand, {});
    }
    // Commands without special handling are acknowledged with result 0 and no fields.
    return zreplyFrame(request, replyCommand, {});
}
} // namespace zvarnello
