#pragma once
// A Tolmar-family device on a loopback address, for tests and benchmarks: it heartbeats on
// request, answers "DevInfo", keep-alives and the get/set, image, file and preset requests on
// its control port, takes subscriptions on its update port and pushes "Update" frames; on
// request it takes datagrams too and answers UDP tests. It
// can be told to answer busy, stay silent, fail a step, corrupt a byte of the files it gives
// back or drop its links. It keeps what is loaded into it: images, files, presets (with the
// preset information built from them, and removals), the project group list, the values set and
// the "Run" requests. One thread serves it all, waiting in poll(2) on its sockets.
#include "core/ZUtility.h"
#include "network/tolmar/ZTCPTolmarClient.h"
#include "network/tolmar/ZTolmarMessage.h"
#include "network/transport/ZSocketIO.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ztest
{
class TolmarTestPeer
{
public:
    struct Options
    {
        juce::String address = "127.0.0.2";
        int controlPort = 19150;
        int updatePort = 19152;
        juce::String mac = "00-1A-2B-3C-4D-5E";
        juce::String model = "TolmarDSP";
        juce::String name = "Peer";
        // The firmware version the device reports (below what the TD- models require).
        juce::String version = "1.2.3";
        int status = 0;
        // Option cards reported by the device information: slot (1 to 24) and card type.
        std::vector<std::pair<int, int>> cards;
        // Run first on the peer's thread (a benchmark leaves it out of its heap count).
        std::function<void()> threadStarted;
        // Run on each control frame as it is taken, before it is handled (a benchmark times arrivals).
        std::function<void(const juce::uint8*, juce::uint32)> controlFrameArrived;
    };

    explicit TolmarTestPeer(Options o) : options(std::move(o)) {}
    ~TolmarTestPeer() { stop(); }
    TolmarTestPeer(const TolmarTestPeer&) = delete;
    TolmarTestPeer& operator=(const TolmarTestPeer&) = delete;

    // Listens on the control and update ports of its address.
    bool start()
    {
        // Listening again lets the ports of before go first.
        serve(
            [this]
            {
                control.reset();
                update.reset();
            });
        auto c = std::make_unique<Listener>(*this, false);
        auto u = std::make_unique<Listener>(*this, true);
        const bool listening = c->open(options.address, options.controlPort) && u->open(options.address, options.updatePort);
        serve(
            [&]
            {
                control = std::move(c);
                update = std::move(u);
            });
        return listening;
    }

    void stop()
    {
        stopping = true;
        if (loop != nullptr)
            loop->finish();
        udp.reset();
        control.reset();
        update.reset();
        loop.reset();
        stopping = false;
    }

    // Takes datagrams on its address (a port the system chooses, returned; 0 when it could not
    // bind) and answers a UDP test request ("/Int/UdpTest") to the given address and port, as
    // the device answers the computer's discovery port.
    int startUDP(const juce::String& replyAddress, int replyPort)
    {
        auto d = std::make_unique<DatagramListener>(*this, replyAddress, replyPort);
        const int port = d->open(options.address);
        serve([&] { udp = std::move(d); });
        return port;
    }
    // Datagrams received, as text with ESC and CR dropped.
    juce::StringArray datagrams() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return datagramLog;
    }
    int countDatagrams(const juce::String& head) const
    {
        int n = 0;
        for (const auto& frame : datagrams())
            n += frame.startsWith(head) ? 1 : 0;
        return n;
    }
    // Stops listening on the update port and closes its connections.
    void closeUpdatePort()
    {
        if (loop != nullptr)
            loop->call([this] { update.reset(); });
    }

    juce::uint64 macKey() const
    {
        unsigned char bytes[6] = {};
        juce::uint64 key = 0;
        juce::StringArray parts;
        parts.addTokens(options.mac, "-", "");
        for (int i = 0; i < 6 && i < parts.size(); ++i)
            bytes[i] = (unsigned char) parts[i].getHexValue32();
        for (auto b : bytes)
            key = (key << 8) | b;
        return key;
    }

    // The peer's heartbeat frame.
    juce::MemoryBlock heartbeatFrame(const juce::String& destinationMac = "00-00-00-00-00-00") const
    {
        ZTolmarStringMessage m;
        m.ZinitializeMessage(TOLMAR_CMD_HEARTBEAT);
        add(m, "/Int/SrcMac", options.mac);
        add(m, "/Int/DestMac", destinationMac);
        add(m, "/Sys/Status", juce::String(options.status));
        add(m, "/Sys/CtrlPort", juce::String(options.controlPort));
        add(m, "/Sys/Ip", options.address);
        add(m, "/Sys/Gateway", "127.0.0.1");
        add(m, "/Sys/Subnet", "255.0.0.0");
        add(m, "/Dev/Model", options.model);
        add(m, "/Sys/Dhcp", "0");
        return juce::MemoryBlock(m.ZgetMessageBuffer(), m.ZgetMessageLength());
    }

    // Sends one datagram from the peer's own address.
    bool sendDatagram(const juce::MemoryBlock& bytes, const juce::String& to, int port)
    {
        juce::DatagramSocket socket(false);
        if (!socket.bindToPort(0, options.address))
            return false;
        return socket.write(to, port, bytes.getData(), (int) bytes.getSize()) == (int) bytes.getSize();
    }

    // Pushes one "Update" frame with the pairs on every update connection.
    void pushUpdate(const std::vector<std::pair<juce::String, juce::String>>& values)
    {
        ZTolmarNumericMessage m;
        m.ZinitializeMessage(TOLMAR_CMD_UPDATE);
        for (const auto& v : values)
            m.ZaddSegment(TOLMAR_CMD_UPDATE, v.first, v.second);
        if (update != nullptr)
            update->writeAll(m.ZgetMessageBuffer(), m.ZgetMessageLength());
    }

    // Closes every accepted connection.
    void dropLinks()
    {
        for (auto* listener : {control.get(), update.get()})
            if (listener != nullptr)
                listener->dropAll();
        if (loop != nullptr)
            loop->wake();
    }

    // ---- state ----
    juce::String value(const juce::String& target) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = values.find(target.toStdString());
        return found != values.end() ? juce::String(found->second) : juce::String();
    }
    // What "Get" answers for a target never set (empty: an empty value), as a device that holds
    // a value for every parameter of its design.
    void setValueOfUnsetTargets(const juce::String& v)
    {
        std::lock_guard<std::mutex> lock(mutex);
        unsetValue = v;
    }
    void setValue(const juce::String& target, const juce::String& v)
    {
        std::lock_guard<std::mutex> lock(mutex);
        values[target.toStdString()] = v.toStdString();
    }
    // A pair the device information reports after the fixed ones (a later pair of a target wins).
    void setInfo(const juce::String& target, const juce::String& v)
    {
        std::lock_guard<std::mutex> lock(mutex);
        infoPairs.push_back({target, v});
    }
    void clearInfo()
    {
        std::lock_guard<std::mutex> lock(mutex);
        infoPairs.clear();
    }
    std::vector<juce::uint8> image(const juce::String& target) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = images.find(target.toStdString());
        return found != images.end() ? found->second : std::vector<juce::uint8>();
    }
    void setImage(const juce::String& target, std::vector<juce::uint8> bytes)
    {
        std::lock_guard<std::mutex> lock(mutex);
        images[target.toStdString()] = std::move(bytes);
    }
    std::vector<juce::uint8> file(const juce::String& path) const { return image("file:" + path); }
    // Frames received, as text with ESC and CR dropped (control and update ports apart).
    juce::StringArray controlFrames() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return controlLog;
    }
    // The control frames other than keep-alives.
    juce::StringArray requests() const
    {
        juce::StringArray frames = controlFrames();
        frames.removeString("KeepAlive ");
        return frames;
    }
    juce::StringArray updateFrames() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return updateLog;
    }
    int acceptedControl() const { return control->accepted.load(); }
    int acceptedUpdate() const { return update->accepted.load(); }

    // ---- script ----
    std::atomic<int> busyReplies{0};       // the next requests are answered busy
    std::atomic<bool> silent{false};       // requests are read and never answered
    std::atomic<int> failRequest{-1};      // the request with this number (from 0) is answered "Error"
    std::atomic<int> dropAtRequest{-1};    // the connection closes when this request comes
    std::atomic<bool> splitWrites{false};  // replies leave in two writes with a pause between
    std::atomic<bool> garbageFirst{false}; // stray bytes go before every reply
    std::atomic<int> requestCount{0};      // requests seen on the control port (keep-alives apart)
    std::atomic<int> keepAlives{0};
    std::atomic<int> resets{0};             // "Reset" requests acknowledged
    std::atomic<bool> answerUDPTests{true}; // UDP test requests are answered
    std::atomic<int> fileReplyDelayMs{0};   // each piece of a file read is answered this late
    // The byte at this offset of every file read back is answered inverted (-1: none).
    std::atomic<long long> corruptFileByteAt{-1};
    // The "Run" requests received, each as "target:value" per segment.
    juce::StringArray runs() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return runLog;
    }
    // The next request whose first target is this text is answered "Error" (once).
    void failTargetOnce(const juce::String& target)
    {
        std::lock_guard<std::mutex> lock(mutex);
        failTarget = target;
    }
    // From the first request whose first target is this text on, requests are read and never
    // answered (the device stops answering at that step; keep-alives are still answered).
    void stopAnsweringAt(const juce::String& target)
    {
        std::lock_guard<std::mutex> lock(mutex);
        silentFromTarget = target;
    }
    // The next request whose first target is this text is answered with these bytes as they are (once).
    void rawReplyOnce(const juce::String& target, std::vector<juce::uint8> bytes)
    {
        std::lock_guard<std::mutex> lock(mutex);
        rawTarget = target;
        rawReply = std::move(bytes);
    }
    // The preset slots (0 to 199) the peer holds.
    std::vector<int> presetSlots() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<int> slots;
        for (int slot = 0; slot < 200; ++slot)
            if (images.count(presetTarget(slot).toStdString()) != 0)
                slots.push_back(slot);
        return slots;
    }
    static juce::String presetTarget(int slot) { return "/Dev/Preset/" + juce::String(slot + 1); }

    const Options options;

private:
    void threadStarting() const
    {
        if (options.threadStarted)
            options.threadStarted();
    }
    static void add(ZTolmarMessage& m, const juce::String& target, const juce::String& value)
    {
        m.ZaddSegment(m.ZgetCommandID(), target, value);
    }

    static juce::String frameText(const juce::uint8* bytes, juce::uint32 length)
    {
        // The head only: enough to tell frames apart, cheap for large ones.
        std::string text;
        for (juce::uint32 i = 1; i + 1 < length && i <= 256; ++i)
            text += bytes[i] == 0 ? '|' : (char) (bytes[i] < 0x80 ? bytes[i] : '?');
        return juce::String(text);
    }

    // One accepted connection, served by the peer's thread.
    class Connection
    {
    public:
        Connection(TolmarTestPeer& p, std::unique_ptr<juce::StreamingSocket> s, bool isUpdate)
            : peer(p), socket(std::move(s)), updatePort(isUpdate)
        {
        }
        ~Connection() { drop(); }
        int handle() const { return socket->getRawSocketHandle(); }
        bool isOpen() const { return socket->isConnected(); }
        // A file read waiting for its reply delay: nothing more is read or taken meanwhile.
        bool isHeld() const { return !heldFrame.empty(); }
        bool heldDue() const
        {
            return peer.stopping ||
                   juce::Time::getMillisecondCounter() - heldSinceMs >= (juce::uint32) juce::jmax(0, peer.fileReplyDelayMs.load());
        }
        // Reads what has come and handles the frames it completes; false when the link is to close.
        bool serve()
        {
            size_t room = 0;
            auto* area = reader.ZgetWriteArea(room);
            const int n = socket->read(area, (int) juce::jmin(room, (size_t) 1 << 20), false);
            if (n <= 0)
                return false;
            reader.ZcommitWrite((size_t) n);
            return takeFrames();
        }
        // Answers the held file read, then goes on with the frames read behind it.
        bool release()
        {
            const std::vector<juce::uint8> bytes = std::move(heldFrame);
            heldFrame.clear();
            const auto command = ZTolmarMessage::ZobtainValidateCommandID(bytes.data(), (juce::uint32) bytes.size());
            auto request = ZTolmarMessage::ZcreateMessageForCommand(command);
            if (!request->ZinterpretMessageBuffer(bytes.data(), (juce::uint32) bytes.size()))
                return error(1);
            heldDone = true;
            const bool open = answer(command, *request);
            heldDone = false;
            return open && takeFrames();
        }
        bool write(const void* data, juce::uint32 length)
        {
            std::lock_guard<std::mutex> lock(writeMutex);
            if (!socket->isConnected())
                return false;
            if (peer.garbageFirst)
                socket->write("xx", 2);
            if (peer.splitWrites && length > 2)
            {
                const int half = (int) length / 2;
                if (socket->write(data, half) != half)
                    return false;
                juce::Thread::sleep(30);
                return socket->write((const char*) data + half, (int) length - half) == (int) length - half;
            }
            juce::uint32 done = 0;
            for (int idle = 0; done < length && idle < 3000 && !peer.stopping;)
            {
                const int n = ZSocketIO::ZwriteOnce(*socket, (const char*) data + done, (int) (length - done));
                if (n < 0)
                    return false;
                if (n == 0)
                {
                    juce::Thread::sleep(1);
                    ++idle;
                }
                done += (juce::uint32) n;
            }
            return done == length;
        }
        void drop()
        {
            std::lock_guard<std::mutex> lock(writeMutex);
            socket->close();
        }

    private:
        bool reply(ZTolmarMessage& m) { return write(m.ZgetMessageBuffer(), m.ZgetMessageLength()); }
        bool error(int code)
        {
            ZTolmarNumericMessage m;
            m.ZinitializeMessage(TOLMAR_CMD_ERROR);
            m.ZaddNumericSystemSegment(TOLMAR_CMD_ERROR, TOLMAR_INT_ERROR, code);
            return reply(m);
        }

        bool takeFrames()
        {
            while (!isHeld() && reader.ZtakeFrame(frame, frameLength))
                if (!handle((const juce::uint8*) frame.getData(), frameLength))
                    return false;
            return true;
        }

        bool handle(const juce::uint8* bytes, juce::uint32 length)
        {
            if (!updatePort && peer.options.controlFrameArrived)
                peer.options.controlFrameArrived(bytes, length);
            const auto command = ZTolmarMessage::ZobtainValidateCommandID(bytes, length);
            {
                std::lock_guard<std::mutex> lock(peer.mutex);
                (updatePort ? peer.updateLog : peer.controlLog).add(frameText(bytes, length));
            }
            if (command == TOLMAR_CMD_KEEPALIVE)
            {
                ++peer.keepAlives;
                if (updatePort)
                    return true;
                ZTolmarNumericMessage m;
                m.ZinitializeMessage(TOLMAR_CMD_KEEPALIVE);
                m.ZaddNumericSystemSegment(TOLMAR_CMD_KEEPALIVE, TOLMAR_SYS_UPDATEPORT, peer.options.updatePort);
                m.ZaddNumericSystemSegment(TOLMAR_CMD_KEEPALIVE, TOLMAR_SYS_STATUS, peer.options.status);
                return reply(m);
            }
            if (updatePort)
                return true; // subscriptions get no answer
            const int number = peer.requestCount++;
            if (number == peer.dropAtRequest)
                return false;
            if (peer.silent)
                return true;
            if (peer.busyReplies > 0)
            {
                --peer.busyReplies;
                return error(10);
            }
            if (number == peer.failRequest || command == TOLMAR_CMD_NONE)
                return error(1);
            auto request = ZTolmarMessage::ZcreateMessageForCommand(command);
            if (!request->ZinterpretMessageBuffer(bytes, length))
                return error(1);
            {
                const juce::uint8* t = nullptr;
                const juce::uint8* v = nullptr;
                juce::uint32 tl = 0, vl = 0;
                auto probe = ZTolmarMessage::ZcreateMessageForCommand(command);
                if (probe->ZinterpretMessageBuffer(bytes, length) && probe->ZinterpretNextSegment(t, tl, v, vl))
                {
                    // A file request's target is the path followed by its byte range.
                    juce::uint32 nameLength = tl;
                    juce::Array<juce::uint32> range;
                    if ((command == TOLMAR_CMD_UPLOADFILE || command == TOLMAR_CMD_DOWNLOADFILE) &&
                        !ZTolmarMessage::ZinterpretFileTargetInfo(t, tl, nameLength, range))
                        nameLength = tl;
                    std::lock_guard<std::mutex> lock(peer.mutex);
                    if (peer.silentFromTarget.isNotEmpty() &&
                        juce::String::fromUTF8((const char*) t, (int) nameLength) == peer.silentFromTarget)
                    {
                        peer.silent = true;
                        return true;
                    }
                    if (peer.failTarget.isNotEmpty() &&
                        juce::String::fromUTF8((const char*) t, (int) nameLength) == peer.failTarget)
                    {
                        peer.failTarget = {};
                        return error(1);
                    }
                    if (peer.rawTarget.isNotEmpty() &&
                        juce::String::fromUTF8((const char*) t, (int) nameLength) == peer.rawTarget)
                    {
                        peer.rawTarget = {};
                        const auto bytes = std::move(peer.rawReply);
                        return write(bytes.data(), (juce::uint32) bytes.size());
                    }
                }
            }
            return answer(command, *request);
        }

        bool answer(ZorvanTolmarCommandID command, ZTolmarMessage& request)
        {
            const juce::uint8* t = nullptr;
            const juce::uint8* v = nullptr;
            juce::uint32 tl = 0, vl = 0;
            auto text = [](const juce::uint8* b, juce::uint32 n)
            { return b != nullptr ? juce::String::fromUTF8((const char*) b, (int) n) : juce::String(); };
            switch (command)
            {
            case TOLMAR_CMD_DEVINFO:
            {
                const auto& o = peer.options;
                ZTolmarStringMessage m;
                m.ZinitializeMessage(TOLMAR_CMD_OK);
                for (const auto& pair :
                     std::vector<std::pair<const char*, juce::String>>{{"/Int/SrcMac", o.mac},
                                                                       {"/Int/DestMac", "00-00-00-00-00-00"},
                                                                       {"/Sys/Ip", o.address},
                                                                       {"/Sys/Gateway", "127.0.0.1"},
                                                                       {"/Sys/Subnet", "255.0.0.0"},
                                                                       {"/Sys/Dhcp", "0"},
                                                                       {"/Sys/Mac", o.mac},
                                                                       {"/Sys/CtrlPort", juce::String(o.controlPort)},
                                                                       {"/Sys/UpdatePort", juce::String(o.updatePort)},
                                                                       {"/Sys/Version", o.version},
                                                                       {"/Dev/Model", o.model},
                                                                       {"/Dev/Name", o.name},
                                                                       {"/Dev/SerialNumber", "SN-1"}})
                    add(m, pair.first, pair.second);
                for (const auto& [slot, type] : o.cards)
                    add(m, "/Dev/CardID/" + juce::String(slot), juce::String(type));
                {
                    std::lock_guard<std::mutex> lock(peer.mutex);
                    for (const auto& [target, value] : peer.infoPairs)
                        add(m, target, value);
                }
                return reply(m);
            }
            case TOLMAR_CMD_RESET:
                ++peer.resets;
                return ok();
            case TOLMAR_CMD_SET:
            case TOLMAR_CMD_SETSTR:
            case TOLMAR_CMD_RUN:
            case TOLMAR_CMD_SUBSCRIBE:
            case TOLMAR_CMD_UNSUBSCRIBE:
                while (request.ZinterpretNextSegment(t, tl, v, vl))
                {
                    if (command == TOLMAR_CMD_RUN)
                    {
                        std::lock_guard<std::mutex> lock(peer.mutex);
                        peer.runLog.add(text(t, tl) + ":" + text(v, vl));
                    }
                    if (text(t, tl) == "/Dev/PresetDelete")
                    {
                        std::lock_guard<std::mutex> lock(peer.mutex);
                        peer.images.erase(presetTarget(text(v, vl).getIntValue()).toStdString());
                        continue;
                    }
                    peer.setValue(text(t, tl), text(v, vl));
                }
                return ok();
            case TOLMAR_CMD_GET:
            case TOLMAR_CMD_GETSTR:
            {
                auto m = ZTolmarMessage::ZcreateMessageForCommand(command);
                m->ZinitializeMessage(TOLMAR_CMD_OK);
                while (request.ZinterpretNextSegment(t, tl, v, vl))
                {
                    const juce::String target = text(t, tl);
                    if (target == "/CPU/File/Info")
                        continue;
                    juce::String held = peer.value(target);
                    if (held.isEmpty())
                    {
                        std::lock_guard<std::mutex> lock(peer.mutex);
                        held = peer.unsetValue;
                    }
                    add(*m, target, held);
                }
                return reply(*m);
            }
            case TOLMAR_CMD_UPLOAD:
            case TOLMAR_CMD_PROJECTGROUP:
                if (!request.ZinterpretNextSegment(t, tl, v, vl))
                    return error(1);
                peer.setImage(text(t, tl),
                              v != nullptr ? std::vector<juce::uint8>(v, v + vl) : std::vector<juce::uint8>());
                return ok();
            case TOLMAR_CMD_DOWNLOAD:
            {
                if (!request.ZinterpretNextSegment(t, tl, v, vl))
                    return error(1);
                const auto target = text(t, tl);
                const auto bytes = target == "/Dev/PresetInfo" ? peer.presetInfo() : peer.image(target);
                if (bytes.empty())
                {
                    // A value with no bytes at all (an encoded empty value would read as one zero byte).
                    const juce::String frame = "\x1bOk " + target + ":\r";
                    return write(frame.toRawUTF8(), (juce::uint32) frame.getNumBytesAsUTF8());
                }
                ZTolmarBinaryMessage m;
                m.ZinitializeMessage(TOLMAR_CMD_OK);
                m.ZaddSegment(TOLMAR_CMD_OK, t, tl, bytes.data(), (juce::uint32) bytes.size());
                return reply(m);
            }
            case TOLMAR_CMD_UPLOADFILE:
            case TOLMAR_CMD_DOWNLOADFILE:
            {
                juce::uint32 nameLength = 0;
                juce::Array<juce::uint32> range;
                if (!request.ZinterpretNextSegment(t, tl, v, vl) ||
                    !ZTolmarMessage::ZinterpretFileTargetInfo(t, tl, nameLength, range))
                    return error(1);
                const juce::String key = "file:" + text(t, nameLength);
                if (command == TOLMAR_CMD_DOWNLOADFILE && !heldDone && peer.fileReplyDelayMs > 0)
                {
                    // Answered once the delay has passed (the peer's other links are served meanwhile).
                    const auto* bytes = (const juce::uint8*) frame.getData();
                    heldFrame.assign(bytes, bytes + frameLength);
                    heldSinceMs = juce::Time::getMillisecondCounter();
                    return true;
                }
                std::lock_guard<std::mutex> lock(peer.mutex);
                auto& stored = peer.images[key.toStdString()];
                if (command == TOLMAR_CMD_UPLOADFILE)
                {
                    if (vl != range[1] - range[0])
                        return error(1);
                    stored.resize(range[2]);
                    std::memcpy(stored.data() + range[0], v, vl);
                    return ok();
                }
                if (stored.size() < range[1])
                    return error(1);
                ZTolmarBinaryMessage m;
                m.ZinitializeMessage(TOLMAR_CMD_OK);
                const long long corrupt = peer.corruptFileByteAt.load();
                if (corrupt >= (long long) range[0] && corrupt < (long long) range[1])
                {
                    std::vector<juce::uint8> piece(stored.begin() + range[0], stored.begin() + range[1]);
                    piece[(size_t) (corrupt - range[0])] ^= 0xFF;
                    m.ZaddSegment(TOLMAR_CMD_OK, t, tl, piece.data(), (juce::uint32) piece.size());
                    return reply(m);
                }
                m.ZaddSegment(TOLMAR_CMD_OK, t, tl, stored.data() + range[0], range[1] - range[0]);
                return reply(m);
            }
            case TOLMAR_CMD_GETFILEINFO:
            case TOLMAR_CMD_DELETEFILE:
            {
                if (!request.ZinterpretNextSegment(t, tl, v, vl))
                    return error(1);
                const juce::String key = "file:" + text(t, tl);
                std::lock_guard<std::mutex> lock(peer.mutex);
                const auto found = peer.images.find(key.toStdString());
                if (found == peer.images.end())
                    return command == TOLMAR_CMD_DELETEFILE ? ok() : error(1);
                if (command == TOLMAR_CMD_DELETEFILE)
                {
                    peer.images.erase(found);
                    return ok();
                }
                ZTolmarStringMessage m;
                m.ZinitializeMessage(TOLMAR_CMD_OK);
                add(m, "/CPU/File/Info/size", juce::String((int) found->second.size()));
                add(m, "/CPU/File/Info/hash",
                    juce::String::toHexString(
                        (juce::int64) ZUtility::Zgenerate64BitHashForMemoryBlock(found->second.data(),
                                                                                 found->second.size())));
                return reply(m);
            }
            default:
                return error(2);
            }
        }

        bool ok()
        {
            ZTolmarNumericMessage m;
            m.ZinitializeMessage(TOLMAR_CMD_OK);
            return reply(m);
        }

        TolmarTestPeer& peer;
        std::unique_ptr<juce::StreamingSocket> socket;
        const bool updatePort;
        std::mutex writeMutex;
        ZTolmarFrameReader reader;
        juce::MemoryBlock frame{1024};
        juce::uint32 frameLength = 0;
        std::vector<juce::uint8> heldFrame;
        juce::uint32 heldSinceMs = 0;
        bool heldDone = false;
    };

    // A listening port and the connections it took.
    class Listener
    {
    public:
        Listener(TolmarTestPeer& p, bool isUpdate) : peer(p), update(isUpdate) {}
        ~Listener()
        {
            socket.close();
            std::lock_guard<std::mutex> lock(connectionsMutex);
            connections.clear();
        }
        bool open(const juce::String& address, int port)
        {
            if (!socket.createListener(port, address))
                return false;
            // Taken when poll(2) tells one is waiting; never blocks the peer's thread.
            const int fd = socket.getRawSocketHandle();
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            return true;
        }
        int handle() const { return socket.getRawSocketHandle(); }
        void acceptWaiting()
        {
            while (auto* taken = socket.waitForNextConnection())
            {
                auto connection = std::make_unique<Connection>(peer, std::unique_ptr<juce::StreamingSocket>(taken), update);
                std::lock_guard<std::mutex> lock(connectionsMutex);
                connections.push_back(std::move(connection));
                // Counted once it is served: a push after the count reaches it.
                ++accepted;
            }
        }
        // The connections closed by either end are let go.
        void removeClosed()
        {
            std::lock_guard<std::mutex> lock(connectionsMutex);
            connections.erase(std::remove_if(connections.begin(), connections.end(),
                                             [](const auto& c) { return !c->isOpen(); }),
                              connections.end());
        }
        void writeAll(const void* data, juce::uint32 length)
        {
            std::lock_guard<std::mutex> lock(connectionsMutex);
            for (auto& c : connections)
                c->write(data, length);
        }
        void dropAll()
        {
            std::lock_guard<std::mutex> lock(connectionsMutex);
            for (auto& c : connections)
                c->drop();
        }
        std::atomic<int> accepted{0};
        // Changed on the peer's thread only (under the lock, for the other threads' writes).
        std::vector<std::unique_ptr<Connection>> connections;

    private:
        TolmarTestPeer& peer;
        const bool update;
        juce::StreamingSocket socket;
        std::mutex connectionsMutex;
    };

    class DatagramListener
    {
    public:
        DatagramListener(TolmarTestPeer& p, juce::String address, int port)
            : peer(p), replyAddress(std::move(address)), replyPort(port)
        {
        }
        ~DatagramListener() { socket.shutdown(); }
        int open(const juce::String& address)
        {
            if (!socket.bindToPort(0, address))
                return 0;
            return socket.getBoundPort();
        }
        int handle() const { return socket.getRawSocketHandle(); }
        void serve()
        {
            const int n = socket.read(buffer.data(), (int) buffer.size(), false);
            if (n <= 0)
                return;
            {
                std::lock_guard<std::mutex> lock(peer.mutex);
                peer.datagramLog.add(frameText(buffer.data(), (juce::uint32) n));
            }
            answer(buffer.data(), (juce::uint32) n);
        }

    private:
        void answer(const juce::uint8* bytes, juce::uint32 length)
        {
            ZTolmarStringMessage request;
            if (!peer.answerUDPTests || ZTolmarMessage::ZobtainValidateCommandID(bytes, length) != TOLMAR_CMD_RUN ||
                !request.ZinterpretMessageBuffer(bytes, length))
                return;
            const juce::uint8* t = nullptr;
            const juce::uint8* v = nullptr;
            juce::uint32 tl = 0, vl = 0;
            juce::String sender;
            bool test = false;
            while (request.ZinterpretNextSegment(t, tl, v, vl))
            {
                const juce::String target = juce::String::fromUTF8((const char*) t, (int) tl);
                const juce::String value = v != nullptr ? juce::String::fromUTF8((const char*) v, (int) vl) : "";
                if (target == "/Int/SrcMac")
                    sender = value;
                test = test || target == "/Int/UdpTest";
            }
            if (!test)
                return;
            ZTolmarStringMessage reply;
            reply.ZinitializeMessage(TOLMAR_CMD_RUN);
            add(reply, "/Int/SrcMac", peer.options.mac);
            add(reply, "/Int/DestMac", sender);
            add(reply, "/Int/UdpTestResp", "1");
            socket.write(replyAddress, replyPort, reply.ZgetMessageBuffer(), (int) reply.ZgetMessageLength());
        }

        TolmarTestPeer& peer;
        const juce::String replyAddress;
        const int replyPort;
        juce::DatagramSocket socket{false};
        std::vector<juce::uint8> buffer = std::vector<juce::uint8>(65536);
    };

    // The peer's one thread: waits in poll(2) on the listening ports, the connections, the datagram
    // socket and a wake descriptor, and serves whichever is ready. Changes to the peer's sockets
    // are made on it between two waits, so no descriptor closes while it is waited on.
    class Loop : public juce::Thread
    {
    public:
        explicit Loop(TolmarTestPeer& p)
            : juce::Thread("TolmarTestPeer"), peer(p), wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
        {
        }
        ~Loop() override
        {
            finish();
            if (wakeFd >= 0)
                ::close(wakeFd);
        }
        void begin()
        {
            {
                std::lock_guard<std::mutex> lock(callsMutex);
                taking = true;
            }
            startThread();
        }
        // Ends the thread; the sockets stay as they are.
        void finish()
        {
            signalThreadShouldExit();
            wake();
            stopThread(5000);
        }
        void wake()
        {
            const uint64_t one = 1;
            [[maybe_unused]] const auto n = ::write(wakeFd, &one, sizeof(one));
        }
        // Runs the change on the thread between two waits and returns once it ran (at once on the
        // thread itself or once it has ended).
        void call(const std::function<void()>& change)
        {
            std::unique_lock<std::mutex> lock(callsMutex);
            if (!taking || juce::Thread::getCurrentThread() == this)
            {
                lock.unlock();
                change();
                return;
            }
            const auto ticket = ++callsQueued;
            calls.push_back(change);
            wake();
            callsRan.wait(lock, [&] { return callsDone >= ticket; });
        }

        void run() override
        {
            peer.threadStarting();
            std::vector<pollfd> fds;
            std::vector<std::function<void(short)>> served;
            while (!threadShouldExit())
            {
                runCalls();
                fds.clear();
                served.clear();
                int timeoutMs = -1;
                watch(fds, served, wakeFd, [this](short) { drainWake(); });
                if (peer.udp != nullptr)
                    watch(fds, served, peer.udp->handle(), [this](short) { peer.udp->serve(); });
                for (auto* listener : {peer.control.get(), peer.update.get()})
                {
                    if (listener == nullptr)
                        continue;
                    watch(fds, served, listener->handle(), [listener](short) { listener->acceptWaiting(); });
                    for (auto& owned : listener->connections)
                    {
                        auto* c = owned.get();
                        if (c->isHeld())
                        {
                            // Looked at again every 10 ms, as the delay may be changed meanwhile.
                            timeoutMs = 10;
                            continue;
                        }
                        watch(fds, served, c->handle(),
                              [c](short)
                              {
                                  if (!c->serve())
                                      c->drop();
                              });
                    }
                }
                if (::poll(fds.data(), (nfds_t) fds.size(), timeoutMs) < 0 && errno != EINTR)
                    break;
                if (threadShouldExit())
                    break;
                for (size_t i = 0; i < fds.size(); ++i)
                    if (fds[i].revents != 0)
                        served[i](fds[i].revents);
                for (auto* listener : {peer.control.get(), peer.update.get()})
                    if (listener != nullptr)
                    {
                        for (auto& c : listener->connections)
                            if (c->isHeld() && c->heldDue() && !c->release())
                                c->drop();
                        listener->removeClosed();
                    }
            }
            {
                std::lock_guard<std::mutex> lock(callsMutex);
                taking = false;
            }
            runCalls();
        }

    private:
        static void watch(std::vector<pollfd>& fds, std::vector<std::function<void(short)>>& served, int fd,
                          std::function<void(short)> serve)
        {
            if (fd < 0)
                return;
            fds.push_back({fd, POLLIN, 0});
            served.push_back(std::move(serve));
        }
        void drainWake()
        {
            uint64_t count = 0;
            [[maybe_unused]] const auto n = ::read(wakeFd, &count, sizeof(count));
        }
        void runCalls()
        {
            std::unique_lock<std::mutex> lock(callsMutex);
            while (!calls.empty())
            {
                const auto change = std::move(calls.front());
                calls.pop_front();
                lock.unlock();
                change();
                lock.lock();
                ++callsDone;
                callsRan.notify_all();
            }
        }

        TolmarTestPeer& peer;
        const int wakeFd;
        std::mutex callsMutex;
        std::condition_variable callsRan;
        std::deque<std::function<void()>> calls;
        juce::uint64 callsQueued = 0, callsDone = 0;
        bool taking = false;
    };

    // Makes the change of the peer's sockets on its thread, starting the thread when there is none.
    void serve(const std::function<void()>& change)
    {
        if (loop != nullptr)
        {
            loop->call(change);
            return;
        }
        change();
        loop = std::make_unique<Loop>(*this);
        loop->begin();
    }

    // The 80-byte preset information records of the slots held: slot, size, no-mute byte,
    // name and hash as the preset's own header carries them.
    std::vector<juce::uint8> presetInfo() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A reply a test set as it is wins over the one built from the stored presets.
        if (const auto given = images.find("/Dev/PresetInfo"); given != images.end())
            return given->second;
        std::vector<juce::uint8> records;
        for (int slot = 0; slot < 200; ++slot)
        {
            const auto found = images.find(presetTarget(slot).toStdString());
            if (found == images.end() || found->second.size() < 80)
                continue;
            const auto& bytes = found->second;
            juce::uint8 record[80] = {};
            record[0] = (juce::uint8)(slot >> 8);
            record[1] = (juce::uint8) slot;
            const auto size = (juce::uint32) bytes.size();
            for (int i = 0; i < 4; ++i)
                record[2 + i] = (juce::uint8)(size >> (24 - 8 * i));
            std::memcpy(record + 6, bytes.data() + 6, 74);
            records.insert(records.end(), record, record + 80);
        }
        return records;
    }

    mutable std::mutex mutex;
    juce::String failTarget;
    juce::String silentFromTarget;
    juce::String unsetValue;
    juce::String rawTarget;
    std::vector<juce::uint8> rawReply;
    std::map<std::string, std::string> values;
    std::vector<std::pair<juce::String, juce::String>> infoPairs;
    std::map<std::string, std::vector<juce::uint8>> images;
    juce::StringArray controlLog;
    juce::StringArray updateLog;
    juce::StringArray datagramLog;
    juce::StringArray runLog;
    std::unique_ptr<Listener> control;
    std::unique_ptr<Listener> update;
    std::unique_ptr<DatagramListener> udp;
    std::atomic<bool> stopping{false};
    std::unique_ptr<Loop> loop; // ended first, before the sockets it serves
};
} // namespace ztest
