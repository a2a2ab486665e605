#pragma once
// Web clients of Lua driver scripts, both on libcurl: the URL client (a queue of background
// requests performed one at a time by its worker; the replies' JSON kept) and the HTTP client
// (one easy handle with its cookies and credentials; one background transfer at a time whose
// bytes are reported as they arrive, served by the threads of a socket service pool, so many
// streaming clients share a few threads). HTTPS is verified; a device whose certificate does not
// verify is pinned to the public key it shows on first use.
#include "core/ZListenerList.h"
#include "network/transport/ZSocketServicePool.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

typedef void CURL;
typedef void CURLM;

class ZURLConnectionListener
{
public:
    virtual ~ZURLConnectionListener() = default;
    // A background URL request was performed (the client's worker thread).
    virtual void ZURLCompleted(int clientID, juce::int64 tag, const juce::String& url, bool get, int status, bool& json,
                               const juce::String& reply) = 0;
    // Bytes of a background HTTP transfer arrived (a thread of the client's service pool).
    virtual void ZHTTPAsyncMessageHandler(int clientID, juce::int64 tag, int status, const juce::String& text) = 0;
};

// The requests, and their bytes, that the web clients of one owner hold waiting or under way:
// shared by the owner's clients, each giving back what it took once its request is done or
// dropped.
class ZRequestBudget
{
public:
    ZRequestBudget(int maxRequests, juce::int64 maxBytes) : requestLimit(maxRequests), byteLimit(maxBytes) {}
    // Takes one request of the bytes; false (nothing taken) when either bound would be passed.
    bool Ztake(juce::int64 bytes);
    void Zgive(juce::int64 bytes);
    int ZgetRequests() const;
    juce::int64 ZgetBytes() const;
    const int requestLimit;
    const juce::int64 byteLimit;

private:
    mutable std::mutex mutex;
    int requests = 0;
    juce::int64 bytes = 0;
};

// One request as the clients hand it to libcurl.
struct ZWebRequest
{
    juce::String url;
    juce::String method; // empty: GET without a body, else the default of a body (POST)
    juce::StringArray headers;
    juce::MemoryBlock body;
    bool withBody = false;
    int timeoutMs = 10000; // the whole transfer; 0 or less: no limit (the connect still 3 s)
};

struct ZWebReply
{
    int status = 0;           // the server's status; 0 when no response arrived
    bool transferred = false; // libcurl completed the transfer
    juce::MemoryBlock bytes;
};

class ZWebTransfer
{
public:
    // Sets the request on the easy handle (URL, method, headers, body copied, time-outs, TLS).
    // The header list is kept in headerList until the transfer ends.
    static void ZsetRequest(CURL* easy, const ZWebRequest& request, void*& headerList);
    static void ZfreeHeaders(void*& headerList);
    // Performs one request on a fresh handle, pinning on first use when the certificate does
    // not verify; abort (may be null) ends the transfer early when it turns true.
    static ZWebReply Zperform(const ZWebRequest& request, const std::atomic<bool>* abort);
    // One GET into the stream: HTTPS always verified (no pins; the test seam's authority trusted
    // when set), redirects to HTTPS only, connect and low-speed time-outs, at most maxBytes; abort
    // ends it early. transferred only when the whole body arrived with a 2xx status and was written.
    static ZWebReply Zdownload(const juce::String& url, juce::OutputStream& out, juce::int64 maxBytes,
                               const std::atomic<bool>* abort);
    // Wakes every transfer under way to look at its abort flag at once (any thread); call it
    // after setting a flag.
    static void ZwakeTransfers();
    static constexpr long C_lowSpeedSeconds = 30; // a download slower than 1 byte/s this long fails
    // The bytes up to the first zero byte, one character per byte.
    static juce::String ZbytesToText(const void* data, size_t size);
    // Parses a reply: as sent first, then with its outer quotes and escaped quotes undone. True
    // when it parsed; json is left alone otherwise.
    static bool ZparseReplyJson(const juce::String& text, juce::var& json);

    // Called after a transfer failed verification: fetches the host's key without verifying
    // and pins it, unless the host is pinned already. True when a new pin was stored.
    static bool ZpinOnFirstUse(const juce::String& url, int timeoutMs);
    // After a transfer made without a pin failed verification: whether the host is pinned now,
    // by this call or by another transfer meanwhile (the transfer may go again, once).
    static bool ZpinAfterFailure(const juce::String& url, int timeoutMs);
    static juce::String ZgetPin(const juce::String& url);
    // The key the URL's host shows now, as a pin, from a handshake alone (nothing is sent); empty
    // when no handshake completed.
    static juce::String ZgetPresentedKey(const juce::String& url, int timeoutMs);
    // A pin as a person reads it: "SHA-256 " and the digest's bytes in hexadecimal, colon-separated.
    static juce::String ZfingerprintText(const juce::String& pin);
    // Pins the URL's host and port to a key ("sha256//" and the base64 digest).
    static void ZsetPin(const juce::String& url, const juce::String& pin);
    static void ZclearPins();
};

class ZURLClientConnection
{
public:
    ZURLClientConnection();
    ~ZURLClientConnection();

    // Synchronous request: reply text (one character per byte), status, JSON flag; the reply's
    // JSON replaces the synchronous JSON when it parses.
    juce::String ZsendURLRequest(const juce::String& url, const juce::String& method, const juce::String& headers,
                                 const juce::String& body, bool get, int timeoutMs, int& status, bool& json);
    // Queues a background request; false when one for the same URL text is waiting. With a
    // budget set, `charge` (taken from it by the caller) is given back once the request is
    // performed or dropped, or at once when it is not queued.
    bool ZqueueRequest(const juce::String& url, const juce::String& method, const juce::String& headers,
                       const juce::String& body, bool get, juce::int64 charge = 0);
    // The budget the charges of queued requests go back to (set before the first request).
    void ZsetBudget(std::shared_ptr<ZRequestBudget> shared) { budget = std::move(shared); }
    // Stops the worker (an ongoing transfer is cut short) and waits for it.
    void ZstopClient();

    std::atomic<int> clientID{0};
    ZListenerList<ZURLConnectionListener> listeners;
    juce::var syncJson;
    juce::var backgroundJson; // the worker's

    static constexpr int C_backgroundTimeoutMs = 30000;

private:
    struct Pending
    {
        juce::String url, method, headers, body;
        bool get = true;
        juce::int64 charge = 0;
    };
    void zgiveBack(juce::int64 charge);
    class Worker;
    ZWebRequest zmakeRequest(const Pending& pending, int timeoutMs) const;
    void zworkerLoop();

    juce::CriticalSection lock;
    std::map<juce::uint64, Pending> queue;
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};
    std::unique_ptr<Worker> worker;
    std::shared_ptr<ZRequestBudget> budget;
};

class ZURLCurlClientConnection : private ZSocketServiceClient
{
public:
    ZURLCurlClientConnection();
    ~ZURLCurlClientConnection() override;

    // Synchronous request on the client's handle: the reply text and the server's status; 400
    // with empty text when a background transfer runs, the transfer failed or the client was
    // stopped (a stop ends a request under way at once).
    juce::String ZsendURLRequest(const juce::String& url, const juce::String& method, const juce::String& header,
                                 const juce::MemoryBlock& body, int timeoutMs, int& status);
    // Starts a background transfer; false while one runs. timeoutMs 0: no limit on the whole
    // transfer (an event stream), the connect still limited.
    // With a budget set, `charge` (taken from it by the caller) is given back when the transfer
    // ends, or at once when it does not start.
    bool ZsendAsyncURLRequest(const juce::String& url, const juce::String& method, const juce::String& header,
                              const juce::MemoryBlock& body, int timeoutMs = C_backgroundTimeoutMs,
                              juce::int64 charge = 0);
    // The budget the charge of a background transfer goes back to (set before the first one).
    void ZsetBudget(std::shared_ptr<ZRequestBudget> shared) { budget = std::move(shared); }
    // The pool whose threads serve this client's background transfers; set before the first
    // one (later calls are ignored). Without one the shared pool of URL clients serves it.
    void ZsetServicePool(std::shared_ptr<ZSocketServicePool> pool);
    // The pool shared by URL clients given none; it lives while a client holds it.
    static std::shared_ptr<ZSocketServicePool> ZgetSharedServicePool();
    // Basic authentication for every later request ("user:password"); never logged.
    void ZsetCredentials(const juce::String& credentials);
    // Ends a request or background transfer under way and waits until no pool thread serves
    // the client; later requests are refused.
    void ZstopClient();
    // Asks a background transfer to end at its next turn and returns; a later background
    // transfer may start once it has ended.
    void ZendTransfer();
    bool ZisTransferRunning() const;
    // Whether the last synchronous request got an answer from the server (any status); false when
    // it failed on the way (no connection, handshake or time-out) or was refused before it went.
    bool ZwasLastRequestAnswered() const { return lastAnswered.load(); }

    std::atomic<int> clientID{0};
    // The tag handed to the listeners with the bytes of a background transfer.
    std::atomic<juce::int64> tag{0};
    // Background bytes of value 0 reach the listeners as U+FFFD instead of ending the text.
    std::atomic<bool> keepZeroBytes{false};
    ZListenerList<ZURLConnectionListener> listeners;

    static constexpr int C_backgroundTimeoutMs = 60000;
    static constexpr int C_poolWaitMs = 250; // the longest pause between turns of a pool thread

private:
    int ZgetServiceSocket() override;
    bool ZwantsServiceWrite() override;
    int ZserviceTurn(bool readable) override;
    // One synchronous transfer on the multi handle (no background transfer runs then); wakes on
    // stop.
    int zperform();
    // Takes the handle out of the background multi handle and clears the running state
    // (under handleLock).
    void zendBackground();
    void zapplyCredentials(); // under handleLock
    static size_t zwrite(char* data, size_t size, size_t count, void* user);
    static int zsocketChanged(CURL* easy, int socket, int what, void* user, void* socketData);
    static int ztimerChanged(CURLM* multi, long timeoutMs, void* user);

    juce::CriticalSection handleLock; // the easy handle, one request at a time
    // This client's receive buffer, running flag and transfer count: each client has its own, so
    // many streaming clients never wait for one another.
    mutable juce::CriticalSection bufferLock;
    CURL* easy = nullptr;
    // One multi handle for both kinds of transfer, one at a time: a synchronous request waits on
    // it (woken on stop), a background transfer is driven by the pool; a connection the one
    // leaves open is reused by the next.
    CURLM* multi = nullptr;
    void* headerList = nullptr;
    juce::MemoryBlock received;
    juce::String credentials;
    bool running = false;
    int transferCount = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> lastAnswered{false};
    ZWebRequest backgroundRequest;
    bool backgroundRetried = false;
    bool backgroundPinned = false; // the background transfer went with a pin
    std::atomic<bool> inMulti{false};          // the handle is in the background multi (set under handleLock)
    std::vector<std::pair<int, int>> sockets;  // libcurl's sockets and wants (handleLock)
    juce::int64 timerDueMs = -1;               // libcurl's next timeout, -1 none (handleLock)
    std::atomic<int> watchSocket{-1};
    std::atomic<bool> watchWrite{false};
    std::shared_ptr<ZSocketServicePool> pool; // under bufferLock
    bool inPool = false;                      // under bufferLock
    std::shared_ptr<ZRequestBudget> budget;
    juce::int64 backgroundCharge = -1; // held from the budget by the background transfer, -1 none (handleLock)
};
