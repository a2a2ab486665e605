#pragma once
// The Raruzoviru service: HTTPS with JSON bodies and a server-sent event stream per device. A
// worker thread reads the services found by discovery, reports each device to the device
// listeners, keeps one event stream open per device and asks a newly streaming device for its
// identity; stream records reach the DSP and device listeners from the few threads of the
// service's stream pool, whatever the number of devices. Proxies write values, read all
// current values, upload files and drop a device's connections through it.
#include "core/ZListenerList.h"
#include "core/ZThreadStop.h"
#include "core/ZWorkerPool.h"
#include "network/raruzoviru/ZRaruzoviruDiscovery.h"
#include "network/raruzoviru/ZRaruzoviruEvents.h"
#include "network/raruzoviru/ZRaruzoviruLogon.h"
#include "network/transport/ZURLClient.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>

class ZDeviceID;
class ZRaruzoviruDeviceID;

class ZRaruzoviruDeviceServiceListener
{
public:
    virtual ~ZRaruzoviruDeviceServiceListener() = default;
    // newDevice: whether the key is new to the listener (the service does not use it).
    virtual void ZDeviceHeartBeatReceived(juce::uint64 deviceKey, bool& newDevice) = 0;
    // Each heartbeat let in, with the address it came from.
    virtual void ZheartbeatFrom(juce::uint64, const juce::String&) {}
    virtual void ZNewDeviceHeartBeatReceived(juce::uint64, const juce::String&, const juce::String&,
                                             const juce::String&, const juce::String&, bool)
    {
    }
    virtual void ZupdateDeviceOnlineCount(juce::uint64 deviceKey) = 0;
    virtual void ZupdateDeviceStatus(juce::uint64 deviceKey, unsigned flags) = 0;
    // The identity is valid during the call only.
    virtual void ZDeviceInfoReceived(juce::uint64 deviceKey, ZRaruzoviruDeviceID* identity, bool) = 0;
    virtual void ZDeviceParameterUpdated(juce::uint64 deviceKey, juce::String& name, juce::String& value) = 0;
    // The device showed a TLS key other than its pinned one (changed true: nothing is sent to it)
    // or its new key was accepted (false).
    virtual void ZdeviceIdentityChanged(juce::uint64, bool) {}
};

// Told when a device shows a TLS key other than the one it was first seen with (a reset, a board
// swap or another machine at its address): once per device and change, from a service thread;
// again when a declined change is asked about or the device returns with it. Nothing is sent to
// the device until its new key is accepted. Keys as pins ("sha256//...").
class ZRaruzoviruKeyListener
{
public:
    virtual ~ZRaruzoviruKeyListener() = default;
    virtual void ZdeviceKeyChanged(juce::uint64 deviceKey, const juce::String& host, const juce::String& oldKey,
                                   const juce::String& newKey) = 0;
};

// Told when a device asks for a log-on the service cannot give: none is set (logonSet false) or
// the device refused the one set. Once per device each time it comes to that state, from a
// service thread; the device is then tried again on a growing interval until a new log-on is set.
class ZRaruzoviruLogonListener
{
public:
    virtual ~ZRaruzoviruLogonListener() = default;
    virtual void ZlogonRefused(juce::uint64 deviceKey, const juce::String& host, bool logonSet) = 0;
};

class ZRaruzoviruDSPServiceListener
{
public:
    virtual ~ZRaruzoviruDSPServiceListener() = default;
    virtual void ZDSPRaruzoviruDataUpdated(juce::int64 deviceKey, juce::String& name, juce::String& value) = 0;
};

struct ZRaruzoviruSettings
{
    // The HTTPS port, discovery type and UDP port of the settings file (the defaults until it
    // is read; the ports as the network environment maps them); the rest as given here.
    static ZRaruzoviruSettings ZfromSystemSettings();

    int httpsPort = 443;
    juce::String discoveryType{"RaruzoviruDSP"};
    int discoveryPort = 50505;       // 0: the system chooses
    juce::String discoveryAddress;   // the local address discovery binds to; empty: every one
    int passIntervalMs = 1050;       // pause between discovery passes
    int freshMs = 1000;              // a service heard longer ago is left out of a pass
    int requestTimeoutMs = 10000;    // every synchronous request
    int connectTestTimeoutMs = 3000; // the connection test before a stream starts
};

class ZRaruzoviruService : public ZWakeableThread, public ZURLConnectionListener
{
public:
    ZRaruzoviruService();
    ~ZRaruzoviruService() override;

    // Settings and log-on used by later requests (a running service keeps its discovery).
    void ZsetSettings(const ZRaruzoviruSettings& settings);
    ZRaruzoviruSettings ZgetSettings() const;
    // A new log-on also tries every device that refused the last one again at once.
    void ZsetLogon(const ZRaruzoviruLogon& logon);
    // The user name of the log-on in use (never the password).
    juce::String ZgetLogonUser() const;
    // Reads the log-on from its file in the data folder (the first log-on does when none was set).
    void ZloadLogon();

    // Binds discovery, starts the stream pool, switches event streams on and starts the thread;
    // false when discovery could not be bound (nothing started).
    bool ZstartService();
    // Ends the thread, discovery, every connection and the stream pool; every wait of a caller
    // (a log-on under way or awaited, a request) ends at once. Streams switched off.
    void ZstopService();
    // The threads serving event streams while the service runs (0 when stopped).
    int ZgetStreamThreadCount() const;
    bool ZisServiceRunning() const;
    int ZgetDiscoveryPort() const;

    void run() override;
    // One pass over the services given, as the thread runs it with discovery's list; returns once
    // the first contacts it started have ended (the thread's own passes do not wait for them).
    void ZrunPass(const std::vector<ZRaruzoviruDiscoveredService>& services, juce::int64 nowMs);
    // What one connection holds open: its TCP connection and its multi handle's wake-up pair.
    static constexpr int C_descriptorsPerConnection = 3;
    // Hosts first contacted side by side at most (one contact per host at a time).
    static constexpr int C_maxContacts = 32;
    // The least pause between passes: a newly heard service starts a pass after it.
    static constexpr int C_leastPassPauseMs = 100;

    void ZURLCompleted(int clientID, juce::int64 tag, const juce::String& url, bool get, int status, bool& json,
                       const juce::String& reply) override;
    // Text of a device's event stream (a thread of the stream pool); tag is the device key.
    void ZHTTPAsyncMessageHandler(int clientID, juce::int64 tag, int status, const juce::String& text) override;

    // The device's connection for requests / for its event stream, made and logged on when
    // absent; null for a host that is not an IPv4 address or while the service stops.
    std::shared_ptr<ZURLCurlClientConnection> zgetHTTPClientConnection(juce::uint64 deviceKey,
                                                                       const juce::String& host);
    std::shared_ptr<ZURLCurlClientConnection> zgetSSEClientConnection(juce::uint64 deviceKey,
                                                                      const juce::String& host);
    bool zlogonClientConnection(ZURLCurlClientConnection* connection, const juce::String& host);
    // True when the device's stream runs or was started now (opened).
    bool zcheckSSEClientConnection(juce::uint64 deviceKey, const juce::String& host, bool& opened);
    // Asks the device for its identity and reports it; the device's status (400 when unanswered).
    int zrequestDeviceInfo(juce::uint64 deviceKey, const juce::String& host);

    // ---- operations (callers' threads); status: the device's HTTP status, 400 when the
    // transfer failed, the connection was busy or the request was refused; true for 2xx.
    bool ZsendDSPWrite(ZDeviceID* id, const juce::String& resource, const juce::String& value, int& status);
    bool ZreadDeviceCurrentValue(ZDeviceID* id, juce::String& reply, int& status);
    // The bytes as they are, under the content type given (binary when none).
    bool ZloadDeviceBinaryFile(ZDeviceID* id, const juce::String& path, const juce::uint8* data, unsigned size,
                               int& status, const juce::String& contentType = {});
    void ZdisconnectRemoteDevice(ZDeviceID* id);

    // The device's MAC as text, from its key.
    static juce::String ZdeviceName(juce::uint64 deviceKey);
    // "https://" host ":" port path.
    juce::String zurl(const juce::String& host, const juce::String& path) const;
    // Whether the device has a connection in the table (tests and diagnostics).
    bool ZhasHTTPConnection(juce::uint64 deviceKey) const;
    bool ZhasSSEConnection(juce::uint64 deviceKey) const;
    std::vector<ZRaruzoviruDiscoveredService> ZgetDetectedServices() const;

    ZListenerList<ZRaruzoviruDeviceServiceListener> deviceListeners;
    ZListenerList<ZRaruzoviruDSPServiceListener> dspListeners;
    ZListenerList<ZRaruzoviruLogonListener> logonListeners;
    ZListenerList<ZRaruzoviruKeyListener> keyListeners;

    // Whether the device showed a changed key and waits for it to be accepted.
    bool ZhasKeyChanged(juce::uint64 deviceKey) const;
    // The device's new key is pinned in place of the old one and the device contacted at the next
    // pass, which starts at once; false when it shows no changed key (or another one than newKey).
    bool ZacceptNewKey(juce::uint64 deviceKey, const juce::String& newKey);
    // The person declined newKey: not told again until the device returns (silent for
    // C_keyReturnGapMs, or its handshake failed, then heard again) or ZaskAboutNewKey.
    bool ZdeclineNewKey(juce::uint64 deviceKey, const juce::String& newKey);
    // Tells the key listeners of the device's waiting change again; false when there is none.
    bool ZaskAboutNewKey(juce::uint64 deviceKey);
    // A device whose key changed shows its key again to a handshake alone at this interval while
    // it is announced, and at once when it returns: its first key again ends the change, another
    // new key is asked about.
    static constexpr int C_keyCheckMs = 30000;
    static constexpr int C_keyReturnGapMs = 5000;

    // A device that refused its log-on (or asked for one while none is set) is tried again after
    // these pauses, doubled on each refusal.
    static constexpr int C_firstRetryMs = 2000;
    static constexpr int C_longestRetryMs = 60000;
    // Whether the device waits for its next try after a refused log-on (tests and diagnostics).
    bool ZisLogonRefused(juce::uint64 deviceKey) const;

    static const juce::String C_httpPrefix;        // "https://"
    static const juce::String C_httpHeader;        // empty
    static const juce::String C_httpLogonHeader;   // "Content-Type: application/x-www-form-urlencoded"
    static const juce::String C_textPlainContent;  // "Content-Type: text/plain"
    static const juce::String C_binaryContent;     // "Content-Type: application/octet-stream"
    static const juce::String C_httpGetCmd;        // "GET"
    static const juce::String C_httpPostCmd;       // "POST"
    static const juce::String C_descriptionPrefix; // "RARUZOVIRU_DSP-"

private:
    struct Connection
    {
        std::shared_ptr<ZURLCurlClientConnection> client;
        // Logged on once, when made; a second caller waits for that log-on or a stop.
        std::mutex logonLock;
        std::condition_variable logonDone;
        enum { Z_NOT_STARTED, Z_LOGGING_ON, Z_DONE } logonState = Z_NOT_STARTED;
        int logonStatus = 0; // the device's answer to the log-on; 0 none sent or unanswered
        bool dropped = false; // stopped or disconnected: nobody waits for its log-on any more
        std::mutex streamLock; // the stream's unfinished record
        ZRaruzoviruEventStream stream;
        // The device answered its identity request since this stream started.
        std::atomic<bool> identified{false};
    };
    using Table = std::map<juce::uint64, std::shared_ptr<Connection>>;

    std::shared_ptr<Connection> zgetConnection(Table& table, juce::uint64 deviceKey, const juce::String& host,
                                               const char* logonError);
    // Stops the connection's client and wakes whoever waits for its log-on.
    static void zdrop(Connection& connection);
    void zpass(const std::vector<ZRaruzoviruDiscoveredService>& services, juce::int64 nowMs);
    // True when a contact of the device was started.
    bool zhandleService(const ZRaruzoviruDiscoveredService& service, juce::int64 nowMs);
    // Whether the device answered the program before (all are, without the senders' bounds).
    static bool zisConfirmed(juce::uint64 deviceKey);
    std::atomic<size_t> passStart{0}; // where the next pass begins in discovery's list
    // The device's event connection, or null.
    std::shared_ptr<Connection> zfindStream(juce::uint64 deviceKey) const;
    // Whether the device's event stream runs and the device answered its identity request since
    // it started (no wait): such a device is not contacted again while the stream runs.
    bool zisStreamIdentified(juce::uint64 deviceKey) const;
    // The stream started and the identity asked for on a worker of the contact pool, so that a
    // host that never answers holds up no other; false when the host is already being contacted,
    // too many are or the service stops.
    // keyCheck: only the key the host shows is read (its key changed).
    bool zstartContact(juce::uint64 deviceKey, const juce::String& host, bool keyCheck = false);
    void zcontact(juce::uint64 deviceKey, const juce::String& host);
    // One try; true when it was refused on a connection logged on before (a session the device
    // forgot): nothing recorded, the connections dropped for a new log-on.
    bool zcontactOnce(juce::uint64 deviceKey, const juce::String& host);
    // Whether a connection of the device holds a log-on the device accepted.
    bool zhadSession(juce::uint64 deviceKey) const;
    void zwaitForContacts();
    // The device key and host of a Raruzoviru identity; false for anything else or a host that
    // is not an IPv4 address.
    static bool zdeviceOf(ZDeviceID* id, juce::uint64& key, juce::String& host);
    static bool zisSuccess(int status) { return status >= 200 && status < 300; }
    // Whether a TCP connection to the host on the HTTPS port opens in time (ends on stop).
    bool zcanConnect(const juce::String& host) const;
    void zdeliverRecords(juce::uint64 deviceKey, const juce::StringArray& records);
    // The log-on sent on the connection; the device's status, 0 when none is set or unanswered.
    int zsendLogon(ZURLCurlClientConnection& connection, const juce::String& host);
    static bool zisRefusal(int status) { return status == 401 || status == 403; }

    // ---- refused log-ons: one record per device waiting for its next try
    enum class Outcome { accepted, refused, unanswered };
    struct Refusal
    {
        juce::int64 dueMs = 0;
        int intervalMs = C_firstRetryMs;
        bool reported = false; // told and logged; cleared by a new log-on
    };
    // Whether the device may be contacted now (not waiting after a refused log-on).
    bool zisContactDue(juce::uint64 deviceKey, juce::int64 nowMs) const;
    // Drops both connections of a device, so that its next contact logs on afresh.
    void zforgetConnections(juce::uint64 deviceKey);
    // Keeps the outcome of a contact: logs and tells the listeners once per change of state.
    // logonGeneration: the one the contact began with (a refusal of an older log-on is not kept).
    void zrecordContact(juce::uint64 deviceKey, const juce::String& host, Outcome outcome, int logonGeneration);

    mutable std::mutex settingsLock;
    ZRaruzoviruSettings settings;
    ZRaruzoviruLogon logon;
    std::atomic<bool> logonLoaded{false};

    // ---- changed keys: one record per device whose key is not its pinned one
    struct KeyChange
    {
        juce::String host, oldKey, newKey;
        bool declined = false;
        bool away = false; // its handshake failed, or it went unannounced: its return asks again
        juce::int64 lastHeardMs = 0, lastCheckMs = 0, nextCheckMs = 0;
    };
    // At a pass that heard a device whose key changed: checks its key when due or returned.
    void zwatchKeyChange(juce::uint64 deviceKey, const juce::String& host, juce::int64 nowMs);
    void zrecheckKey(juce::uint64 deviceKey, const juce::String& host);
    void ztellKeyChange(juce::uint64 deviceKey, const KeyChange& change);
    // After a contact nothing answered: whether the host shows a key other than its pin (then
    // recorded, logged and told).
    bool zcheckKeyChanged(juce::uint64 deviceKey, const juce::String& host);
    mutable std::mutex keyLock;
    std::map<juce::uint64, KeyChange> keyChanges;

    mutable std::mutex refusalLock;
    std::map<juce::uint64, Refusal> refusals;
    std::atomic<bool> retryNow{false}; // a new log-on: the next pass starts without its pause
    std::atomic<int> logonGeneration{0}; // counts the log-ons set

    mutable std::mutex tableLock; // both tables and the stopping flag
    Table httpTable, sseTable;
    bool stopping = false;
    std::shared_ptr<ZSocketServicePool> streamPool; // while running

    std::mutex disconnectLock;
    std::mutex startLock;
    std::atomic<bool> streamsEnabled{false};
    std::unique_ptr<ZRaruzoviruDiscovery> discovery;
    mutable std::mutex detectedLock;
    std::vector<ZRaruzoviruDiscoveredService> detectedServices;

    std::mutex contactLock;
    std::condition_variable contactEnded;
    std::set<juce::String> contacting; // hosts
    ZWorkerPool contactPool{"Raruzoviru Contacts", C_maxContacts};
};
