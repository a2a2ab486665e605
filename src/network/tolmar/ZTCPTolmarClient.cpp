/*
 * Keeps TCP connections to devices, one per device ID, address and port, and exchanges framed
 * messages over them. A send borrows a connection from the client, which connects on first use,
 * then writes the frame and, for a request, reads until the reply is there. A service pool runs
 * ZserviceTurn on the same connections to receive other frames, send keep-alives and settle
 * replies nobody waits for. stateLock gives the socket to one side at a time, clientLock guards
 * the client's maps, and useCount keeps a borrowed connection from being retired. Zconfigure comes
 * first: it creates the pool and sets running.
 */
#include "network/tolmar/ZTCPTolmarClient.h"
#include "core/ZThreadStop.h"
#include "core/ZOpenFiles.h"

#include "core/ZLogger.h"
#include "network/tolmar/ZTolmarMessage.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSocketIO.h"

#include <algorithm>
#include <cstring>

namespace
{
const juce::uint8 c_esc = ZTolmarMessage::C_startByte;
const juce::uint8 c_cr = ZTolmarMessage::C_stopByte;

void capture(const juce::String& address, int port, ZNetworkCaptureType kind, const void* data, juce::uint32 length)
{
    if (ZLogger::C_networkCapture)
        ZLogger::ZnetworkCapture(address, port, kind, (const unsigned char*) data, length);
}

juce::String peerText(juce::uint64 deviceID, const juce::String& address, int port)
{
    return juce::String(deviceID) + "@" + address + ":" + juce::String(port);
}
} // namespace

// ---- frame reader ----

ZTolmarFrameReader::ZTolmarFrameReader() : buffer(C_initialSize), capacity(C_initialSize) {}

// Returns the free end of the buffer and its size in room, growing a full buffer first. Null with
// room 0 means that share refused the growth; the bytes held are then untouched. The caller
// reports what it stored through ZcommitWrite before asking again, and must not keep the pointer,
// as a growth may move the block.
juce::uint8* ZTolmarFrameReader::ZgetWriteArea(size_t& room)
{
    if (fill == capacity)
    {
        if (capacity >= C_maxSize)
        {
            // A frame that fills the largest buffer without a stop byte cannot be completed, so
            // its bytes go. ZtakeFrame then skips the rest of it up to the next start byte.
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarFrameReader: frame larger than the receive limit dropped");
            fill = 0;
            scanned = 0;
            buffer.realloc(C_initialSize);
            capacity = C_initialSize;
            shrinkCountdown = -1;
            share.Zresize(0);
        }
        else
        {
            // Half as much again, not twice: a reply of one 1 MiB file piece then leaves a
            // third of a piece spare rather than a whole one.
            const size_t grown = juce::jmin(capacity + capacity / 2, C_maxSize);
            // Only the part above the first size is booked: growing from a first size of 1000 to
            // 1500 asks for 500. Asked before anything changes, so a refusal leaves capacity
            // right.
            if (!share.Zresize(grown - C_initialSize))
            {
                room = 0;
                return nullptr;
            }
            capacity = grown;
            buffer.realloc(capacity);
            shrinkCountdown = C_shrinkAfter;
        }
    }
    room = capacity - fill;
    return buffer.get() + fill;
}

void ZTolmarFrameReader::ZcommitWrite(size_t count)
{
    fill = juce::jmin(capacity, fill + count);
}

// Takes the oldest complete frame out of the buffer, start and stop bytes included; false means
// more bytes are needed. frame only ever grows here, so callers must go by length and not by its
// size. With two stray bytes, start, A, stop, start in the buffer, the two are skipped, the stop
// byte is found at index 2, 3 bytes are copied out and the last start byte moves to the front.
bool ZTolmarFrameReader::ZtakeFrame(juce::MemoryBlock& frame, juce::uint32& length)
{
    if (fill == 0)
        return false;
    if (buffer[0] != c_esc)
    {
        const void* esc = std::memchr(buffer.get(), c_esc, fill);
        if (esc == nullptr)
        {
            fill = 0;
            scanned = 0;
            return false;
        }
        const size_t skip = (size_t) ((const juce::uint8*) esc - buffer.get());
        std::memmove(buffer.get(), buffer.get() + skip, fill - skip);
        fill -= skip;
        scanned = 0;
    }
    // Bytes before scanned were searched on an earlier call; going on from there keeps a large
    // frame that arrives in small reads from being searched from its beginning each time. Index 0
    // is the start byte, so the search begins at 1 or later.
    const size_t from = juce::jmax((size_t) 1, scanned);
    const void* cr = from < fill ? std::memchr(buffer.get() + from, c_cr, fill - from) : nullptr;
    if (cr == nullptr)
    {
        scanned = fill;
        return false;
    }
    const size_t frameLength = (size_t) ((const juce::uint8*) cr - buffer.get()) + 1;
    if (frame.getSize() < frameLength)
        frame.setSize(frameLength, false);
    std::memcpy(frame.getData(), buffer.get(), frameLength);
    length = (juce::uint32) frameLength;
    fill -= frameLength;
    scanned = 0;
    if (fill > 0)
    {
        std::memmove(buffer.get(), buffer.get() + frameLength, fill);
    }
    else if (shrinkCountdown >= 0 && --shrinkCountdown <= 0)
    {
        // Only a frame that leaves the buffer empty counts down, as cutting the block would lose
        // bytes still held. From 3 the countdown goes to 2, 1 and 0, so the third such frame gives
        // the extra space back.
        shrinkCountdown = -1;
        if (capacity > C_initialSize)
        {
            buffer.realloc(C_initialSize);
            capacity = C_initialSize;
            share.Zresize(0);
        }
    }
    return true;
}

void ZTolmarFrameReader::Zclear()
{
    fill = 0;
    scanned = 0;
}

// ---- connection ----

ZTCPTolmarClientConnection::ZTCPTolmarClientConnection(ZTCPTolmarClient& owner, juce::uint64 deviceID,
                                                       const juce::String& address, int port, bool async,
                                                       const juce::uint8* keepAlive, juce::uint32 keepAliveSize)
    : client(&owner), remoteDeviceID(deviceID), remoteAddress(address), remotePort(port), asyncConnection(async),
      keepAlive(keepAlive, keepAlive != nullptr ? keepAliveSize : 0)
{
}

ZTCPTolmarClientConnection::~ZTCPTolmarClientConnection()
{
    const juce::ScopedLock lock(stateLock);
    if (socket != nullptr)
        socket->close();
}

bool ZTCPTolmarClientConnection::Zconnect()
{
    const juce::ScopedLock lock(stateLock);
    socket = std::make_unique<juce::StreamingSocket>();
    const bool allowed = ZNetworkEnvironment::ZmayConnect(remoteAddress);
    const auto started = juce::Time::getMillisecondCounter();
    connectCutShort = false;
    if (!allowed || !socket->connect(remoteAddress, remotePort, ZNetworkTime::ZconnectMs()))
    {
        connectCutShort =
            allowed && ZNetworkTime::ZnoteShortWaitRanOut((int) (juce::Time::getMillisecondCounter() - started));
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTCPTolmarClientConnection->ZTCPTolmarClientConnection: Cannot form connection to remore host " +
                          remoteAddress + ":" + juce::String(remotePort));
        socket.reset();
    }
    active = socket != nullptr;
    exitRequested = !active;
    // The opener's own first frame goes out before any keep-alive.
    keepAliveDeadline = juce::Time::currentTimeMillis() + ZNetworkTime::Zget().keepAliveMs;
    zsocketChanged();
    return active;
}

// Keeps a copy of the raw handle for ZgetServiceSocket, which runs without stateLock. Call it
// after each change to socket, else an old handle would go on being watched.
void ZTCPTolmarClientConnection::zsocketChanged()
{
    socketHandle = socket != nullptr && socket->isConnected() ? socket->getRawSocketHandle() : -1;
}

void ZTCPTolmarClientConnection::zwake()
{
    if (auto pool = servicePool.lock())
        pool->Zwake(this);
}

// Notes that the device will answer a frame nobody waits for. Replies are taken to come in the
// order of the frames, so the front of owed describes the next one to arrive. owedCount mirrors
// the queue's length for reading without stateLock and must change with it. Only the step from 0
// to 1 wakes the pool, as above that the socket is already watched.
void ZTCPTolmarClientConnection::zowe(bool keepAlive, juce::int64 now)
{
    owed.push_back({keepAlive, now});
    if (++owedCount == 1)
        zwake(); // its socket joins the watched ones
}

// Ends the connection: later sends return at once and the client's tick may remove it. Callers
// often hold stateLock already, which a juce::CriticalSection allows the same thread to take
// again. A second call finds socket null and changes nothing more.
void ZTCPTolmarClientConnection::zinactivate()
{
    const juce::ScopedLock lock(stateLock);
    exitRequested = true;
    active = false;
    if (socket != nullptr)
        socket->close();
    socket.reset();
    reader.Zclear();
    zsocketChanged();
}

void ZTCPTolmarClientConnection::ZcloseConnection()
{
    zinactivate();
}

// Writes one frame in up to three attempts, with stateLock held by the caller. If the socket has
// dropped, it reconnects before the next attempt; a write that failed on a socket still connected
// is simply tried again. When it returns false the connection is inactive. A length of 0 counts as
// sent without a write.
bool ZTCPTolmarClientConnection::zwriteFrame(const void* data, juce::uint32 length)
{
    const auto& times = ZNetworkTime::Zget();
    int lastResult = 0;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        if (length == 0)
            return true;
        if (socket != nullptr && socket->isConnected() &&
            ZSocketIO::ZwriteAll(*socket, data, (int) length, times.writeWaitMs, lastResult))
        {
            capture(remoteAddress, remotePort, attempt == 0 ? ZCAPTURE_SEND : ZCAPTURE_RESEND, data, length);
            return true;
        }
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClientConnection->ZsendMessage: Error writing TCP message to " +
                                      peerText(remoteDeviceID, remoteAddress, remotePort) + " : error =" +
                                      juce::String(lastResult) + ". Retry " + juce::String(2 - attempt) + "...");
        if (socket != nullptr && !socket->isConnected() && attempt < 2)
        {
            // Whatever was half read belongs to the old stream.
            reader.Zclear();
            // Replies still due on the old stream will not come on the new one; left in owed, they
            // would make the next answers count as theirs.
            owed.clear();
            owedCount = 0;
            const bool reconnected = socket->connect(remoteAddress, remotePort, ZNetworkTime::ZconnectMs());
            zsocketChanged();
            if (!reconnected)
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZTCPTolmarClientConnection->ZsendMessage: Cannot form connection to remote host " +
                                  peerText(remoteDeviceID, remoteAddress, remotePort) + ". Abort message sent");
                zinactivate();
            }
        }
    }
    zinactivate();
    ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClientConnection->ZsendMessage: All retry failed writing TCP message to " +
                                  remoteAddress + ":" + juce::String(remotePort) + ". Inactivating the connection.");
    return false;
}

bool ZTCPTolmarClientConnection::ZsendMessage(const void* data, juce::uint32 length)
{
    const juce::ScopedLock lock(stateLock);
    if (!active)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTCPTolmarClientConnection->ZsendMessage: Connective already inactive. Waiting for cleanup");
        return false;
    }
    if (!zwriteFrame(data, length))
        return false;
    // The device answers every frame on a control connection: that reply is dropped when it comes.
    if (!asyncConnection && length > 0)
        zowe(false, juce::Time::currentTimeMillis());
    return true;
}

// Returns the length of the next frame, or -1 on a stop, a closed socket or a timeout. The limit
// is on silence and not on the whole reply: with polls of 100 ms and maxWaitMs 300, three empty
// polls in a row end the wait, while bytes after the second set waited back to 0. A long reply may
// therefore take more than maxWaitMs as long as it keeps coming.
int ZTCPTolmarClientConnection::zreadNextMessage(juce::MemoryBlock& frame, juce::uint32& length, int maxWaitMs)
{
    length = 0;
    if (exitRequested)
    {
        reader.Zclear();
        return -1;
    }
    const int pollMs = juce::jmax(1, ZNetworkTime::Zget().replyPollMs);
    int waited = 0;
    for (;;)
    {
        if (reader.ZtakeFrame(frame, length))
            return (int) length;
        if (exitRequested || (client != nullptr && !client->ZisRunning()) || waited >= maxWaitMs || socket == nullptr)
            return -1;
        size_t room = 0;
        juce::uint8* area = reader.ZgetWriteArea(room);
        const int n = ZSocketIO::ZreadSome(*socket, area, (int) juce::jmin(room, (size_t) 1 << 20), pollMs);
        if (n > 0)
        {
            reader.ZcommitWrite((size_t) n);
            waited = 0;
        }
        else if (n == ZSocketIO::ZreadNothing)
        {
            waited += pollMs;
        }
        else
        {
            // Readable with no bytes: the peer has gone.
            zinactivate();
            return -1;
        }
    }
}

// Reads away the answers to earlier frames, so that the next frame is the one the caller asked
// for: with two owed, the third frame read is its reply. maxWaitMs applies to each of them anew.
bool ZTCPTolmarClientConnection::zdropOwedReplies(int maxWaitMs)
{
    juce::MemoryBlock dropped(64);
    bool held = false;
    while (!owed.empty())
    {
        juce::uint32 length = 0;
        if (zreadNextMessage(dropped, length, maxWaitMs) < 0)
            return false;
        const bool keepAlive = owed.front().keepAlive;
        owed.pop_front();
        --owedCount;
        if (keepAlive)
        {
            // Its listeners hear it from the service thread, outside this lock.
            heldReplies.emplace_back(juce::MemoryBlock(dropped.getData(), length), length);
            held = true;
        }
        else
        {
            capture(remoteAddress, remotePort, ZCAPTURE_IGNORE, dropped.getData(), length);
        }
    }
    // heldReplies are handed out by ZserviceTurn, so the pool is woken to run one.
    if (held)
        zwake();
    return true;
}

// Holds stateLock from the write until the reply is in, so no other frame can slip between, and
// the first frame after the owed ones belongs to this request. Returns the reply's length, or -1
// with replyLength 0. A missing reply inactivates the connection, because a late answer would
// otherwise be taken for the reply to the next request.
int ZTCPTolmarClientConnection::ZsendMessageAndGetReply(const void* data, juce::uint32 length, juce::MemoryBlock& reply,
                                                        juce::uint32& replyLength, int maxWaitMs)
{
    replyLength = 0;
    if (asyncConnection)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClientConnection->ZsendMessageAndGetReply: Trying to send message and "
                                  "get reply on an async connection. This operation is NOT supported. Abort send!");
        return -1;
    }
    const juce::ScopedLock lock(stateLock);
    if (!active)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClientConnection->ZsendMessageAndGetReply: Connection already inactive. "
                                  "Waiting for cleanup");
        return -1;
    }
    if (!zwriteFrame(data, length))
    {
        zinactivate();
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClientConnection->ZsendMessageAndGetReply: Send Failure: Abort Read!");
        return -1;
    }
    const auto asked = juce::Time::getMillisecondCounter();
    if (!zdropOwedReplies(maxWaitMs) || zreadNextMessage(reply, replyLength, maxWaitMs) < 0)
    {
        ZNetworkTime::ZnoteShortWaitRanOut((int) (juce::Time::getMillisecondCounter() - asked));
        zinactivate();
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!");
        replyLength = 0;
        return -1;
    }
    ZNetworkTime::ZnoteAnswered();
    capture(remoteAddress, remotePort, ZCAPTURE_RECEIVE, reply.getData(), replyLength);
    return (int) replyLength;
}

// Called without stateLock, so a listener may take its time or send on this connection from its
// handler. detached stops the calls once the client has let go of the connection.
void ZTCPTolmarClientConnection::zdeliver(juce::MemoryBlock& frame, juce::uint32 length)
{
    capture(remoteAddress, remotePort, ZCAPTURE_RECEIVE, frame.getData(), length);
    if (!detached)
        listeners.callNewestFirst([&](ZTolmarProtocolListener& l)
                                  { l.ZtolmarMessageHandler(remoteDeviceID, remoteAddress, remotePort, frame, length); });
}

// Gives the socket to watch for the service, or -1 for none. Takes no lock, since a caller may
// hold stateLock for a whole exchange, and so reads only members kept ready for this.
int ZTCPTolmarClientConnection::ZgetServiceSocket()
{
    if (!active || exitRequested)
        return -1;
    // A control connection's bytes belong to the caller waiting for them unless a reply is owed.
    return asyncConnection || owedCount.load() > 0 ? socketHandle.load() : -1;
}

void ZTCPTolmarClientConnection::zreadAvailable(Frames& frames, juce::int64 now)
{
    bool closed = false;
    // Bounded, so a device that floods never holds the other connections of its thread.
    for (int reads = 0; reads < 64 && socket != nullptr; ++reads)
    {
        size_t room = 0;
        juce::uint8* area = reader.ZgetWriteArea(room);
        if (area == nullptr || room == 0)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClientConnection: no room to receive from " +
                                          peerText(remoteDeviceID, remoteAddress, remotePort));
            closed = true;
            break;
        }
        const int want = (int) juce::jmin(room, (size_t) 1 << 20);
        const int n = ZSocketIO::ZreadSome(*socket, area, want, 0);
        if (n > 0)
        {
            reader.ZcommitWrite((size_t) n);
            lastReadMs = now;
            if (n < want)
                break;
        }
        else
        {
            closed = n != ZSocketIO::ZreadNothing;
            break;
        }
    }
    juce::MemoryBlock block(ZTolmarFrameReader::C_initialSize);
    juce::uint32 length = 0;
    for (;;)
    {
        if (!asyncConnection && owed.empty())
            break; // anything further is the next request's
        if (!reader.ZtakeFrame(block, length))
            break;
        if (asyncConnection)
        {
            frames.emplace_back(juce::MemoryBlock(block.getData(), length), length);
            continue;
        }
        const bool keepAlive = owed.front().keepAlive;
        owed.pop_front();
        --owedCount;
        if (keepAlive)
            frames.emplace_back(juce::MemoryBlock(block.getData(), length), length);
        else
            capture(remoteAddress, remotePort, ZCAPTURE_IGNORE, block.getData(), length); // a late reply
    }
    // Done last, because zinactivate clears the reader and complete frames that came before the
    // hang-up would be lost.
    if (closed)
        zinactivate();
}

// One visit by the service; returns the milliseconds until the next is wanted, at least 1. Frames
// are collected under stateLock and delivered after it is released. The lock is only tried, as
// waiting for a caller's exchange would hold up the thread's other connections. useCount stays
// raised for the whole visit, so the client does not retire the connection during a listener's
// call.
int ZTCPTolmarClientConnection::ZserviceTurn(bool readable)
{
    const auto& times = ZNetworkTime::Zget();
    const int pollMs = juce::jmax(1, times.replyPollMs);
    const int idleMs = juce::jmax(pollMs, times.keepAliveMs);
    if (!active || exitRequested)
        return idleMs; // released or failed: idle until the tick removes it
    ++useCount;
    Frames frames;
    int nextMs = idleMs;
    {
        const juce::ScopedTryLock lock(stateLock);
        if (!lock.isLocked())
        {
            nextMs = pollMs; // a caller's exchange owns the socket now
        }
        else
        {
            const juce::int64 now = juce::Time::currentTimeMillis();
            if (readable && active)
                zreadAvailable(frames, now);
            for (auto& held : heldReplies)
                frames.push_back(std::move(held));
            heldReplies.clear();
            const auto keepAliveLength = (juce::uint32) keepAlive.getSize();
            if (active && keepAliveLength > 0 && now >= keepAliveDeadline)
            {
                keepAliveDeadline = now + times.keepAliveMs;
                if (asyncConnection)
                {
                    ZsendMessage(keepAlive.getData(), keepAliveLength);
                }
                else if (zwriteFrame(keepAlive.getData(), keepAliveLength))
                {
                    zowe(true, now);
                }
                else
                {
                    zinactivate();
                    ZLogger::Zlog(ZLOG_ERROR,
                                  "ZTCPTolmarClientConnection->ZsendMessageAndGetReply: Send Failure: Abort Read!");
                }
            }
            // A keep-alive reply not come within its wait of silence ends the connection.
            const int replyWaitMs = juce::jmin(3000, times.replyBudgetMs);
            for (const auto& reply : owed)
            {
                if (!reply.keepAlive || !active)
                    continue;
                // Counts from the later of the sending and the last read: sent at 1000, with bytes
                // read at 2500 and a wait of 3000, the reply is due at 5500, and at 5000 the next
                // turn is wanted within 500 ms. A device still busy sending something long is thus
                // not cut off.
                const juce::int64 dueMs = juce::jmax(reply.sentMs, lastReadMs) + replyWaitMs;
                if (now >= dueMs)
                {
                    zinactivate();
                    ZLogger::Zlog(ZLOG_ERROR,
                                  "ZTCPTolmarClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!");
                }
                else
                {
                    nextMs = (int) juce::jmin((juce::int64) nextMs, dueMs - now);
                }
                // The oldest keep-alive decides, as the later ones were sent after it.
                break;
            }
            if (active && keepAliveLength > 0)
                nextMs = (int) juce::jmin((juce::int64) nextMs, keepAliveDeadline - now);
        }
    }
    for (auto& frame : frames)
        zdeliver(frame.first, frame.second);
    --useCount;
    return juce::jmax(1, nextMs);
}

// ---- client ----

ZTCPTolmarClient::ZTCPTolmarClient() = default;

// Stops first, so no new connection appears while the old ones are let go. stoppedConnections
// holds weak pointers, since a sender may still own one. The listener is removed outside
// clientLock, because that may wait for a handler that wants the lock.
ZTCPTolmarClient::~ZTCPTolmarClient()
{
    ZstopClient();
    // A connection that outlives the client never calls it again (waits for a call in progress).
    std::vector<std::weak_ptr<ZTCPTolmarClientConnection>> left;
    {
        const juce::ScopedLock lock(clientLock);
        left.swap(stoppedConnections);
    }
    for (auto& weak : left)
        if (auto connection = weak.lock())
            connection->listeners.remove(this);
}

// The values reach only connections created afterwards. The keep-alive pointer is kept as given
// and its bytes are copied by each connection at its creation, so the array must stay valid as
// long as connections can be made. A second call keeps an existing pool. stopEvent is reset, else
// after an earlier stop the pause in zbusyPause could end at once.
void ZTCPTolmarClient::Zconfigure(bool async, int limit, const juce::uint8* keepAlive, juce::uint32 keepAliveSize)
{
    {
        const juce::ScopedLock lock(clientLock);
        asyncClient = async;
        idleLimit = limit;
        keepAliveFrame = keepAlive;
        keepAliveLength = keepAlive != nullptr ? keepAliveSize : 0;
        if (servicePool == nullptr)
            servicePool =
                std::make_shared<ZSocketServicePool>("TCP_Tolmar", ZSocketServicePool::ZdefaultThreadCount(), 1000);
        running = true;
        stopEvent.reset();
    }
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
    {
        timer->ZaddTimerListener(this);
        timerRegistered = true;
    }
}

void ZTCPTolmarClient::ZaddTolmarMessageListener(ZTolmarProtocolListener* listener)
{
    const juce::ScopedLock lock(listenerLock);
    if (listener != nullptr)
        messageListeners.addIfNotAlreadyThere(listener);
}

void ZTCPTolmarClient::ZremoveTolmarMessageListener(ZTolmarProtocolListener* listener)
{
    const juce::ScopedLock lock(listenerLock);
    messageListeners.removeAllInstancesOf(listener);
}

void ZTCPTolmarClient::ZtolmarMessageHandler(juce::uint64 deviceID, juce::String& address, int port,
                                             juce::MemoryBlock& frame, juce::uint32 length)
{
    // Copied so that no lock is held during the calls and a handler may add or remove listeners.
    // The loop runs from the newest to the oldest.
    juce::Array<ZTolmarProtocolListener*> listeners;
    {
        const juce::ScopedLock lock(listenerLock);
        listeners = messageListeners;
    }
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked(i)->ZtolmarMessageHandler(deviceID, address, port, frame, length);
}

// The same device at two ports has two connections. A member added to Key must be compared here
// too, or the map would take two different peers for one.
bool ZTCPTolmarClient::Key::operator<(const Key& other) const
{
    if (deviceID != other.deviceID)
        return deviceID < other.deviceID;
    if (port != other.port)
        return port < other.port;
    return address.compare(other.address) < 0;
}

int ZTCPTolmarClient::ZgetConnectionCount() const
{
    const juce::ScopedLock lock(clientLock);
    return (int) connectionMap.size();
}

int ZTCPTolmarClient::ZgetServiceThreadCount() const
{
    const juce::ScopedLock lock(clientLock);
    return servicePool != nullptr ? servicePool->ZgetThreadCount() : 0;
}

// Finds or opens a peer's connection and returns it with useCount raised; a result that is not
// null must go to zgiveBack, or it is never retired. Null means a stopped client, an inactive
// connection not yet removed, a recent failed connect, no wish to create, or a refused or failed
// opening. created is true only for the caller that tried to connect, even in vain. connecting
// lets one caller at a time connect to a peer, while clientLock stays free for the others.
std::shared_ptr<ZTCPTolmarClientConnection> ZTCPTolmarClient::zgetConnection(juce::uint64 deviceID,
                                                                             const juce::String& address, int port,
                                                                             bool create, bool& created)
{
    created = false;
    const Key key{deviceID, address, port};
    std::shared_ptr<ZTCPTolmarClientConnection> fresh;
    int open = -1; // descriptors counted without the lock, once a new connection is wanted
    for (;;)
    {
        const juce::ScopedLock lock(clientLock);
        if (!running)
        {
            ZLogger::Zlog(ZLOG_WARNING, "ZTCPTolmarClient->zgetConnection: TCP client service NOT running or exiting!");
            return nullptr;
        }
        auto found = connectionMap.find(key);
        if (found != connectionMap.end())
        {
            auto connection = found->second;
            if (!connection->ZisActive())
                return nullptr; // gone; the tick removes it
            // Raised under clientLock, which the tick and ZdiscardReleasedConnection need for
            // retiring, so neither can see 0 once the connection has been chosen.
            ++connection->useCount;
            return connection;
        }
        if (failedConnectMap.count(key) > 0 || !create)
            return nullptr;
        if (connecting.count(key) == 0)
        {
            if (open < 0)
            {
                // Counted without the client's lock, and everything above looked at again.
                const juce::ScopedUnlock unlock(clientLock);
                open = ZOpenFiles::ZcountOpen();
                // The maps may have changed while the lock was free, so the search starts over;
                // open now holds a count, and the next round goes past this step.
                continue;
            }
            // No new connection once it would leave less than a quarter of the open-file reserve free.
            if (!ZOpenFiles::ZmayOpenDeviceConnection(1, "Tolmar", ZOpenFiles::ZKeep::Zquarter, open))
                return nullptr;
            connecting.insert(key);
            fresh = std::make_shared<ZTCPTolmarClientConnection>(*this, deviceID, address, port, asyncClient,
                                                                 keepAliveFrame, keepAliveLength);
            fresh->listeners.add(this);
            fresh->servicePool = servicePool;
            break;
        }
        // Another caller is connecting to the same peer: wait for its outcome.
        const juce::ScopedUnlock unlock(clientLock);
        juce::Thread::sleep(5);
        open = -1;
    }

    // Connect without holding the client.
    const bool connected = fresh->Zconnect();
    const juce::ScopedLock lock(clientLock);
    connecting.erase(key);
    created = true;
    // The client may have stopped during the connect. Its map was emptied then, so a connection
    // added now would be missed by that stop.
    if (!connected || !running)
    {
        // A connect cut short by a first contact's short wait is no refusal (see ZTCPClient).
        if (!connected && !fresh->ZwasConnectCutShort())
            failedConnectMap.emplace(key, ZNetworkTime::Zget().failedConnectTicks);
        fresh->detached = true;
        fresh->ZcloseConnection();
        return nullptr; // never served: deleted here
    }
    connectionMap.emplace(key, fresh);
    ++fresh->useCount;
    if (servicePool != nullptr)
        servicePool->Zadd(fresh);
    return fresh;
}

void ZTCPTolmarClient::zgiveBack(ZTCPTolmarClientConnection* connection)
{
    if (connection != nullptr)
        --connection->useCount;
}

bool ZTCPTolmarClient::ZsendMessage(juce::uint64 deviceID, const juce::String& address, int port, const void* data,
                                    juce::uint32 length)
{
    bool created = false;
    auto connection = zgetConnection(deviceID, address, port, true, created);
    if (connection == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClient->ZsendMessage: Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->ZsendMessage(data, length);
    zgiveBack(connection.get());
    return sent;
}

// True for an error command whose first segment is the error target with the text 10. The text
// ends at a zero byte or at the value's end: the characters 1 and 0 followed by a zero byte give
// length 2 and match, while 100 gives 3 and does not.
bool ZTCPTolmarClient::ZisBusyReply(const juce::uint8* frame, juce::uint32 length)
{
    if (ZTolmarMessage::ZobtainValidateCommandID(frame, length) != TOLMAR_CMD_ERROR)
        return false;
    ZTolmarNumericMessage message;
    if (!message.ZinterpretMessageBuffer(frame, length))
        return false;
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    if (!message.ZinterpretNextSegment(target, targetLength, value, valueLength) || value == nullptr)
        return false;
    if (ZTolmarMessage::ZdetermineTargetID(target, targetLength) != TOLMAR_INT_ERROR)
        return false;
    const void* nul = std::memchr(value, 0, valueLength);
    const size_t textLength = nul != nullptr ? (size_t) ((const juce::uint8*) nul - value) : valueLength;
    return textLength == 2 && value[0] == '1' && value[1] == '0';
}

// Waits on stopEvent instead of sleeping, so ZstopClient cuts the pause short; false tells the
// caller not to ask again.
bool ZTCPTolmarClient::zbusyPause()
{
    stopEvent.wait(ZNetworkTime::Zget().busyPauseMs);
    return running;
}

// Returns the reply's length, or -1 with replyLength 0. When the first reply says busy, it is
// discarded and the request is repeated after one pause. The connection stays borrowed throughout,
// pause included, so it cannot be retired between the attempts.
int ZTCPTolmarClient::ZsendMessageAndGetReply(juce::uint64 deviceID, const juce::String& address, int port,
                                              const void* data, juce::uint32 length, juce::MemoryBlock& reply,
                                              juce::uint32& replyLength)
{
    replyLength = 0;
    bool created = false;
    auto connection = zgetConnection(deviceID, address, port, true, created);
    if (connection == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClient->ZsendMessageAndGetReply: Failed to get connection to IP :" +
                                      address + ":" + juce::String(port));
        return -1;
    }
    const int budget = ZNetworkTime::ZreplyBudgetMs();
    int n = connection->ZsendMessageAndGetReply(data, length, reply, replyLength, budget);
    if (n > 0 && ZisBusyReply((const juce::uint8*) reply.getData(), replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClient->ZsendMessageAndGetReply: Detect device busy and temperory not "
                                  "accepting command. IP:" +
                                      address + ":" + juce::String(port));
        n = -1;
        replyLength = 0;
        if (zbusyPause())
        {
            // Asked again until a reply comes; bounded, and never on a dead connection or a stopping client.
            for (int resend = 0; resend < C_maxBusyResends && n <= 0; ++resend)
            {
                if (!running || !connection->ZisActive())
                    break;
                n = connection->ZsendMessageAndGetReply(data, length, reply, replyLength, budget);
            }
        }
        if (n <= 0)
        {
            n = -1;
            replyLength = 0;
        }
    }
    zgiveBack(connection.get());
    return n;
}

// Only the caller whose zgetConnection opened the connection sends the message; with a connection
// already there it sends nothing and returns true.
bool ZTCPTolmarClient::ZsendStartupMessage(juce::uint64 deviceID, const juce::String& address, int port,
                                           const void* data, juce::uint32 length)
{
    bool created = false;
    auto connection = zgetConnection(deviceID, address, port, true, created);
    if (connection == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClient->ZsendStartupMessage: Failed to get connection! Aborted!");
        return false;
    }
    bool result = true;
    if (created && !connection->ZsendMessage(data, length))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClient->ZsendStartupMessage: Failed to get connection! Aborted!");
        result = false;
    }
    zgiveBack(connection.get());
    return result;
}

// create is false, so releasing a peer that has no connection does not open one.
void ZTCPTolmarClient::ZreleaseConnection(juce::uint64 deviceID, const juce::String& address, int port)
{
    bool created = false;
    if (auto connection = zgetConnection(deviceID, address, port, false, created))
    {
        connection->Zrelease();
        zgiveBack(connection.get());
    }
}

bool ZTCPTolmarClient::ZcheckTCPConnectionExists(juce::uint64 deviceID, const juce::String& address, int port)
{
    const juce::ScopedLock lock(clientLock);
    return running && connectionMap.count(Key{deviceID, address, port}) > 0;
}

// Takes an idle connection out of the pool and marks it finished. False means the pool does not
// let go of it yet, and the caller then keeps it in the map for a later try. Both callers hold
// clientLock and have seen a use count of 0, so no sender can pick it up meanwhile.
bool ZTCPTolmarClient::zretire(ZTCPTolmarClientConnection& connection)
{
    if (servicePool != nullptr && !servicePool->ZremoveIfIdle(&connection))
        return false;
    connection.detached = true;
    connection.exitRequested = true;
    return true;
}

// Tries every 5 ms to get an inactive connection out of the map, so that a next send can open a
// new one without waiting for the tick. An active connection is left alone. The wait is bounded: a
// poll time of 100 ms gives 10 * 100 + 100 = 1100 ms, after which the removal is left to the tick.
void ZTCPTolmarClient::ZdiscardReleasedConnection(juce::uint64 deviceID, const juce::String& address, int port)
{
    const Key key{deviceID, address, port};
    // An inactive connection is handed to nobody; only its reader may still be in one poll.
    const int limitMs = 10 * juce::jmax(1, ZNetworkTime::Zget().replyPollMs) + 100;
    for (int waitedMs = 0;; waitedMs += 5)
    {
        {
            const juce::ScopedLock lock(clientLock);
            const auto found = connectionMap.find(key);
            if (found == connectionMap.end() || found->second->ZisActive())
                return;
            if (found->second->ZgetUseCount() == 0 && zretire(*found->second))
            {
                connectionMap.erase(found);
                return;
            }
        }
        if (waitedMs >= limitMs)
            return;
        juce::Thread::sleep(5);
    }
}

void ZTCPTolmarClient::ZtimerCallback()
{
    // Only tried, so the timer's thread never waits for a client call; a tick missed this way is
    // made up by a later one.
    const juce::ScopedTryLock lock(clientLock);
    if (!lock.isLocked())
        return;
    for (auto it = connectionMap.begin(); it != connectionMap.end();)
    {
        auto& connection = it->second;
        // Deleting one only closes its socket: nothing to wait for on the message thread.
        if (connection->ZgetUseCount() == 0 && (idleLimit == -1 || !connection->ZisActive()) && zretire(*connection))
        {
            it = connectionMap.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (auto it = failedConnectMap.begin(); it != failedConnectMap.end();)
    {
        // An entry of 3 becomes 2, then 1, and the third tick erases it; until then zgetConnection
        // refuses the peer without trying to connect.
        if (it->second > 1)
        {
            --it->second;
            ++it;
        }
        else
        {
            it = failedConnectMap.erase(it);
        }
    }
}

// The order matters. The timer goes first, so no tick meets a half-stopped client. Then running is
// cleared and the map is taken under clientLock, so no further connection is handed out. The pool
// is stopped last and without the lock, because a listener called from a turn may need it. A
// second call finds an empty map and no pool.
void ZTCPTolmarClient::ZstopClient()
{
    if (timerRegistered)
    {
        if (auto* timer = ZNetworkTimerManager::ZgetInstance())
            timer->ZremoveTimerListener(this);
        timerRegistered = false;
    }
    ConnectionMap connections;
    std::shared_ptr<ZSocketServicePool> pool;
    {
        const juce::ScopedLock lock(clientLock);
        running = false;
        stopEvent.signal();
        connections.swap(connectionMap);
        pool.swap(servicePool);
        stoppedConnections.erase(std::remove_if(stoppedConnections.begin(), stoppedConnections.end(),
                                                [](const auto& weak) { return weak.expired(); }),
                                 stoppedConnections.end());
        for (auto& entry : connections)
            stoppedConnections.push_back(entry.second);
    }
    // Every wait of a connection wakes on these within one poll.
    for (auto& entry : connections)
    {
        entry.second->detached = true;
        entry.second->exitRequested = true;
    }
    // A turn never waits long (bounded), but a listener's call may: its thread then ends after it.
    if (pool != nullptr && !pool->Zstop(ZNetworkTime::Zget().serverThreadStopMs))
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarClient->ZstopClient: a service turn still runs; it ends by itself");
    for (auto& entry : connections)
        if (entry.second.use_count() > 1)
            ZLogger::Zlog(ZLOG_WARNING,
                          "ZTCPTolmarClient->ZstopClient: connection still in use; freed by its last user");
}
