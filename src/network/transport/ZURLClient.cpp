/*
 * Runs HTTP and HTTPS requests through libcurl in three ways: single transfers on a handle of
 * their own, a client whose worker thread drains a queue keyed by URL, and a client that keeps one
 * handle for synchronous requests and for background streams served by a socket pool. Requests
 * share one trust rule: a host whose certificate fails verification gets its public key pinned,
 * and the request goes once more against that pin; downloads insist on normal verification
 * instead. The pins are shared by the whole process under one mutex. A stop raises an atomic flag
 * first and wakes the waiting side afterwards, so the woken side finds the flag set.
 */
#include "network/transport/ZURLClient.h"
#include "network/transport/ZNetworkSeams.h"

#include "core/ZInputText.h"
#include "core/ZUtility.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <algorithm>
#include <mutex>
#include <set>

namespace
{
// 16 MiB, or 16,777,216 bytes. It bounds a whole reply in appendBytes; for a background stream it
// bounds only what gathers between two service turns, because each turn empties the buffer.
constexpr size_t C_maxReplyBytes = 16u * 1024u * 1024u;

// The write target of appendBytes. The block belongs to the caller and must outlive the transfer.
struct Sink
{
    juce::MemoryBlock* bytes;
};

// A libcurl write callback: returning anything but the full length ends the transfer with a write
// error. With 16,777,000 bytes held, a chunk of 216 still fits and one of 217 is refused whole;
// the bytes gathered before stay in the block.
size_t appendBytes(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t length = size * count;
    if (sink->bytes->getSize() + length > C_maxReplyBytes)
        return 0;
    sink->bytes->append(data, length);
    return length;
}

// libcurl ends the transfer with CURLE_ABORTED_BY_CALLBACK when this returns non-zero. A null flag
// means the transfer cannot be aborted. It is called only because performInto turns
// CURLOPT_NOPROGRESS off.
int abortCheck(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* abort = static_cast<const std::atomic<bool>*>(user);
    return abort != nullptr && abort->load() ? 1 : 0;
}

// Guards pins. It is held for a lookup or a store, not while a key is fetched over the network, so
// a slow device does not hold up requests to others.
std::mutex pinMutex;
std::map<juce::String, juce::String> pins;

// "host:port" of an https URL; empty for anything else.
juce::String pinKey(const juce::String& url)
{
    CURLU* parsed = curl_url();
    juce::String key;
    if (curl_url_set(parsed, CURLUPART_URL, url.toRawUTF8(), 0) == CURLUE_OK)
    {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            juce::String(scheme).equalsIgnoreCase("https") &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            key = juce::String(host).toLowerCase() + ":" + juce::String(port);
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return key;
}

// "sha256//" and the base64 SHA-256 of the certificate's public key.
juce::String pinOfCertificate(const char* pem)
{
    juce::String pin;
    BIO* bio = BIO_new_mem_buf(pem, -1);
    X509* certificate = bio != nullptr ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
    if (certificate != nullptr)
    {
        unsigned char* der = nullptr;
        // With a null pointer OpenSSL allocates the buffer itself, hence the OPENSSL_free below.
        // The hash covers the DER public key structure, the form CURLOPT_PINNEDPUBLICKEY compares,
        // so a renewed certificate with the same key still matches its pin.
        const int length = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate), &der);
        if (length > 0)
        {
            unsigned char digest[SHA256_DIGEST_LENGTH];
            SHA256(der, (size_t) length, digest);
            // A 32-byte digest becomes 44 base64 characters and a terminating zero, which fits in
            // 64.
            unsigned char encoded[64] = {};
            EVP_EncodeBlock(encoded, digest, SHA256_DIGEST_LENGTH);
            pin = "sha256//" + juce::String((const char*) encoded);
        }
        OPENSSL_free(der);
        X509_free(certificate);
    }
    BIO_free(bio);
    return pin;
}

// One character per byte; a zero byte becomes U+FFFD instead of ending the text.
juce::String bytesToTextKeepingZeros(const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const unsigned char*>(bytes.getData());
    juce::HeapBlock<juce::juce_wchar> chars(bytes.getSize() + 1);
    for (size_t i = 0; i < bytes.getSize(); ++i)
        chars[i] = data[i] != 0 ? (juce::juce_wchar) data[i] : (juce::juce_wchar) 0xfffd;
    chars[bytes.getSize()] = 0;
    return juce::String(juce::CharPointer_UTF32((const juce::CharPointer_UTF32::CharType*) chars.get()));
}

// The write target of streamBytes. written counts accepted bytes only; failed records that the
// size limit or the stream itself refused a chunk.
struct StreamSink
{
    juce::OutputStream* out;
    juce::int64 maxBytes;
    juce::int64 written = 0;
    bool failed = false;
};

size_t streamBytes(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<StreamSink*>(user);
    const size_t length = size * count;
    // The limit is checked before writing, so a chunk that would pass it is not written in part.
    // With maxBytes 1000 and 900 written, a chunk of 100 goes through and one of 101 ends the
    // transfer.
    if (sink->written + (juce::int64) length > sink->maxBytes || !sink->out->write(data, length))
    {
        sink->failed = true;
        return 0;
    }
    sink->written += (juce::int64) length;
    return length;
}

// The host part of a URL, or an empty text when libcurl cannot parse it.
juce::String urlHost(const juce::String& url)
{
    CURLU* parsed = curl_url();
    juce::String host;
    char* text = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.toRawUTF8(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &text, 0) == CURLUE_OK)
        host = juce::String(text);
    curl_free(text);
    curl_url_cleanup(parsed);
    return host;
}

// The one result that may lead to pinning. A key that does not match an existing pin gives a
// different libcurl code, so a changed key is not pinned anew by a retry.
bool isVerificationFailure(CURLcode code)
{
    return code == CURLE_PEER_FAILED_VERIFICATION;
}

// The transfers under way, woken by ZWebTransfer::ZwakeTransfers to look at their abort flag.
std::mutex activeMutex;
// Borrowed handles: performWaking creates and frees each one, and keeps it in here only in
// between.
std::set<CURLM*> activeTransfers;

// A transfer that no one wakes still looks at its abort flag this often.
constexpr int C_abortCheckMs = 100;

// Runs the handle to its end on a multi handle whose waits wake at once when asked (or look at
// the abort flag every C_abortCheckMs): a stalled transfer ends as soon as abort turns true.
CURLcode performWaking(CURL* easy, const std::atomic<bool>* abort)
{
    CURLM* multi = curl_multi_init();
    if (multi == nullptr)
        return CURLE_OUT_OF_MEMORY;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
    {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    {
        const std::lock_guard<std::mutex> sl(activeMutex);
        activeTransfers.insert(multi);
    }
    const auto aborted = [abort] { return abort != nullptr && abort->load(); };
    // This value stands when the loop breaks on a multi handle error before any result was read.
    CURLcode code = CURLE_RECV_ERROR;
    int running = 1;
    while (!aborted())
    {
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            break;
        if (running == 0)
        {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    code = message->data.result;
            break;
        }
        if (curl_multi_poll(multi, nullptr, 0, C_abortCheckMs, nullptr) != CURLM_OK)
            break;
    }
    // Abort wins over a result already read: a transfer that completes just as the flag turns true
    // is still reported as aborted.
    if (aborted())
        code = CURLE_ABORTED_BY_CALLBACK;
    {
        // Out of the set before it goes: a wake never reaches a freed handle.
        const std::lock_guard<std::mutex> sl(activeMutex);
        activeTransfers.erase(multi);
    }
    // The easy handle leaves the multi handle before the latter is freed. It stays alive itself,
    // because performInto still reads the response code from it.
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return code;
}

// Performs the prepared handle into the sink, ended early when abort turns true; then frees the
// handle and its header list.
CURLcode performInto(CURL* easy, curl_write_callback write, void* sink, const std::atomic<bool>* abort,
                     void*& headers, int& status)
{
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, sink);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, abortCheck);
    // libcurl takes a plain void pointer, hence the cast; abortCheck only reads the flag.
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
    const CURLcode code = performWaking(easy, abort);
    // libcurl writes a long here, so an int would be too small on some platforms. It stays 0 when
    // no response arrived.
    long response = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response);
    status = (int) response;
    // The easy handle refers to the header list without owning it, so the handle goes first and
    // the list after it.
    curl_easy_cleanup(easy);
    ZWebTransfer::ZfreeHeaders(headers);
    return code;
}
} // namespace

// ---- transfers

void ZWebTransfer::ZwakeTransfers()
{
    // Held through the whole loop, so that performWaking cannot free a handle while it is being
    // woken. A wake only ends the wait: each transfer then looks at its own flag, and one whose
    // flag is not set carries on.
    const std::lock_guard<std::mutex> sl(activeMutex);
    for (CURLM* multi : activeTransfers)
        curl_multi_wakeup(multi);
}

// Prepares a fresh or a reused handle. Both branches of each choice below set their options,
// because ZURLCurlClientConnection sends one request after another on the same handle and would
// otherwise carry over the last one's body, method or pin. No transfer may be using the handle, as
// its old header list is freed here.
void ZWebTransfer::ZsetRequest(CURL* easy, const ZWebRequest& request, void*& headerList)
{
    curl_easy_setopt(easy, CURLOPT_URL, request.url.toRawUTF8());
    // Keeps libcurl from using signals for its timeouts, which would not suit a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The connect limit covers the TLS handshake too.
    const int connectMs = ZNetworkTime::Zget().connectMs;
    // Zero or less means no limit on the whole transfer, only on connecting. Otherwise the shorter
    // limit bounds the connect: with connectMs 5000, a timeout of 2000 gives 2000 for both, and
    // one of 10000 gives 5000 to connect and 10000 in all.
    if (request.timeoutMs <= 0)
    {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, (long) connectMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 0L);
    }
    else
    {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, (long) juce::jmin(connectMs, request.timeoutMs));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, (long) request.timeoutMs);
    }
    if (request.withBody)
    {
        // The size must be set before CURLOPT_COPYPOSTFIELDS, which copies that many bytes at
        // once. Without it libcurl would measure the body as text and cut it at its first zero
        // byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t) request.body.getSize());
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.getSize() > 0 ? request.body.getData() : "");
    }
    else
    {
        // Also takes a reused handle back from POST to GET.
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // Replaces only the method word of the request. Null removes a word left from the previous
    // request, so the method again follows from the choice above.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.isNotEmpty() ? request.method.toRawUTF8() : nullptr);
    ZfreeHeaders(headerList);
    curl_slist* list = nullptr;
    for (const auto& line : request.headers)
        if (line.trim().isNotEmpty())
            list = curl_slist_append(list, line.toRawUTF8());
    headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    const juce::String pin = ZgetPin(request.url);
    if (pin.isNotEmpty())
    {
        // With a pin the chain and host name checks are off, and the match of the public key alone
        // decides. The three options belong together: without the pin option this branch would
        // accept any certificate.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(easy, CURLOPT_PINNEDPUBLICKEY, pin.toRawUTF8());
    }
    else
    {
        // Restores normal verification on a reused handle, for example after ZclearPins or when
        // the next URL has no pin.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_PINNEDPUBLICKEY, nullptr);
    }
}

void ZWebTransfer::ZfreeHeaders(void*& headerList)
{
    curl_slist_free_all(static_cast<curl_slist*>(headerList));
    headerList = nullptr;
}

// Makes at most two attempts. On the first contact with a device whose certificate does not
// verify, attempt 0 fails, ZpinAfterFailure stores its key, and attempt 1 goes out against that
// pin. Any other failure, an existing pin or an abort ends the loop after attempt 0. On failure
// transferred is false, and bytes may hold part of a reply.
ZWebReply ZWebTransfer::Zperform(const ZWebRequest& request, const std::atomic<bool>* abort)
{
    ZWebReply reply;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // Read before the request is prepared, to tell whether this host already had a pin; a
        // failure then is final.
        const bool pinned = ZgetPin(request.url).isNotEmpty();
        CURL* easy = curl_easy_init();
        if (easy == nullptr)
            return reply;
        void* headers = nullptr;
        ZsetRequest(easy, request, headers);
        // Drops what an earlier attempt received, so replies do not run together.
        reply.bytes.reset();
        Sink sink{&reply.bytes};
        const CURLcode code = performInto(easy, appendBytes, &sink, abort, headers, reply.status);
        reply.transferred = code == CURLE_OK;
        if (!isVerificationFailure(code) || attempt > 0 || pinned || (abort != nullptr && abort->load()) ||
            !ZpinAfterFailure(request.url, request.timeoutMs))
            break;
    }
    return reply;
}

// Streams a body into out under a size limit. Bytes written before a failure stay in out, so the
// caller must check transferred before using them.
ZWebReply ZWebTransfer::Zdownload(const juce::String& url, juce::OutputStream& out, juce::int64 maxBytes,
                                  const std::atomic<bool>* abort)
{
    ZWebReply reply;
    // Under a test nothing leaves loopback.
    if (!ZNetworkEnvironment::ZmayConnect(urlHost(url)))
        return reply;
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return reply;
    ZWebRequest request;
    request.url = url;
    request.timeoutMs = 0;
    void* headers = nullptr;
    ZsetRequest(easy, request, headers);
    // ZsetRequest may just have applied a pin and turned the checks off. These three lines undo
    // that, so they must come after it.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PINNEDPUBLICKEY, nullptr);
    const juce::String authority = ZNetworkEnvironment::ZgetCertificateAuthorityFile();
    if (authority.isNotEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, authority.toRawUTF8());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, (long) ZNetworkTime::Zget().connectMs);
    // There is no limit on the whole transfer, since a large file may take long. Instead it ends
    // once it stays below one byte per second for C_lowSpeedSeconds.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, C_lowSpeedSeconds);
    // Up to five redirects are followed, and to https addresses only, whatever scheme the first
    // URL had.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    StreamSink sink{&out, maxBytes};
    const CURLcode code = performInto(easy, streamBytes, &sink, abort, headers, reply.status);
    reply.transferred = code == CURLE_OK && !sink.failed && reply.status >= 200 && reply.status < 300;
    return reply;
}

// Turns each byte into the character of the same value, up to the first zero byte or the end.
// UTF-8 is not decoded: the bytes C3 A9 become two characters, not one. With size 0 the data
// pointer is not read.
juce::String ZWebTransfer::ZbytesToText(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    juce::String text;
    size_t used = 0;
    while (used < size && bytes[used] != 0)
        ++used;
    juce::HeapBlock<juce::juce_wchar> chars(used + 1);
    for (size_t i = 0; i < used; ++i)
        chars[i] = bytes[i];
    chars[used] = 0;
    return juce::String(juce::CharPointer_UTF32((const juce::CharPointer_UTF32::CharType*) chars.get()));
}

// Tries the text as it stands and then, if unescaping changes it, the unescaped form. json is
// written only on success, so after false it still holds the caller's earlier value.
bool ZWebTransfer::ZparseReplyJson(const juce::String& text, juce::var& json)
{
    juce::var parsed;
    if (ZInputText::ZparseJSON(text, parsed).wasOk())
    {
        json = parsed;
        return true;
    }
    const juce::String unescaped = ZUtility::ZunescapeString(text);
    if (unescaped != text && ZInputText::ZparseJSON(unescaped, parsed).wasOk())
    {
        json = parsed;
        return true;
    }
    return false;
}

juce::String ZWebTransfer::ZgetPin(const juce::String& url)
{
    const juce::String key = pinKey(url);
    if (key.isEmpty())
        return {};
    std::lock_guard<std::mutex> lock(pinMutex);
    const auto found = pins.find(key);
    return found != pins.end() ? found->second : juce::String();
}

// Replaces a pin already stored, unlike ZpinOnFirstUse. A URL that is not https is ignored.
void ZWebTransfer::ZsetPin(const juce::String& url, const juce::String& pin)
{
    const juce::String key = pinKey(url);
    if (key.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(pinMutex);
    pins[key] = pin;
}

void ZWebTransfer::ZclearPins()
{
    std::lock_guard<std::mutex> lock(pinMutex);
    pins.clear();
}

// The second test covers two requests meeting the same new host: the one that loses the race
// stores nothing, yet a pin now exists and its retry can use it.
bool ZWebTransfer::ZpinAfterFailure(const juce::String& url, int timeoutMs)
{
    return ZpinOnFirstUse(url, timeoutMs) || ZgetPin(url).isNotEmpty();
}

bool ZWebTransfer::ZpinOnFirstUse(const juce::String& url, int timeoutMs)
{
    const juce::String key = pinKey(url);
    if (key.isEmpty() || ZgetPin(url).isNotEmpty())
        return false;
    const juce::String pin = ZgetPresentedKey(url, timeoutMs);
    if (pin.isEmpty())
        return false;
    // The key was fetched without the lock, so another thread may have stored a pin meanwhile.
    // emplace keeps the earlier one and this call returns false.
    std::lock_guard<std::mutex> lock(pinMutex);
    return pins.emplace(key, pin).second;
}

juce::String ZWebTransfer::ZgetPresentedKey(const juce::String& url, int timeoutMs)
{
    if (pinKey(url).isEmpty())
        return {};
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return {};
    curl_easy_setopt(easy, CURLOPT_URL, url.toRawUTF8());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    // Stops after the TLS handshake, so no request is sent. The checks are off because this
    // connection only reads the certificate the host presents.
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(easy, CURLOPT_CERTINFO, 1L);
    // To libcurl 0 would mean its default or no limit, so both values are at least 1 ms: a
    // timeoutMs of 0 gives 1 for each.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, (long) juce::jlimit(1, ZNetworkTime::Zget().connectMs, timeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, (long) juce::jmax(1, timeoutMs));
    juce::String pin;
    if (curl_easy_perform(easy) == CURLE_OK)
    {
        curl_certinfo* info = nullptr;
        // Entry 0 is the host's own certificate, the rest its issuers. Its fields are "name:value"
        // lines, and the one after "Cert:" (5 characters) is the PEM text. The list belongs to the
        // easy handle, so it is read before the cleanup.
        if (curl_easy_getinfo(easy, CURLINFO_CERTINFO, &info) == CURLE_OK && info != nullptr && info->num_of_certs > 0)
            for (curl_slist* entry = info->certinfo[0]; entry != nullptr; entry = entry->next)
                if (std::strncmp(entry->data, "Cert:", 5) == 0)
                    pin = pinOfCertificate(entry->data + 5);
    }
    curl_easy_cleanup(easy);
    return pin;
}

// Shows a pin as hexadecimal pairs: digest bytes 10 and 255 would appear as "0A:FF" after the
// "SHA-256 " prefix. Text without the pin prefix, or with base64 that does not decode, comes back
// unchanged.
juce::String ZWebTransfer::ZfingerprintText(const juce::String& pin)
{
    if (!pin.startsWith("sha256//"))
        return pin;
    juce::MemoryOutputStream digest;
    if (!juce::Base64::convertFromBase64(digest, pin.substring(8)) || digest.getDataSize() == 0)
        return pin;
    const auto* bytes = static_cast<const juce::uint8*>(digest.getData());
    juce::StringArray pairs;
    for (size_t i = 0; i < digest.getDataSize(); ++i)
        pairs.add(juce::String::toHexString(bytes[i]).paddedLeft('0', 2).toUpperCase());
    return "SHA-256 " + pairs.joinIntoString(":");
}

// ---- URL client

class ZURLClientConnection::Worker : public juce::Thread
{
public:
    explicit Worker(ZURLClientConnection& c) : juce::Thread("URL Connection Thread"), client(c) {}
    void run() override { client.zworkerLoop(); }

private:
    ZURLClientConnection& client;
};

bool ZRequestBudget::Ztake(juce::int64 size)
{
    const std::lock_guard<std::mutex> g(mutex);
    // Written as a subtraction so that a huge size cannot overflow the sum. With byteLimit 1000
    // and 900 bytes taken, 100 passes and 101 is refused. A refusal changes neither count.
    if (requests >= requestLimit || size > byteLimit - bytes)
        return false;
    ++requests;
    bytes += size;
    return true;
}

// Undoes one Ztake and must get the same size. The counts stop at 0.
void ZRequestBudget::Zgive(juce::int64 size)
{
    const std::lock_guard<std::mutex> g(mutex);
    requests = juce::jmax(0, requests - 1);
    bytes = juce::jmax<juce::int64>(0, bytes - size);
}

int ZRequestBudget::ZgetRequests() const
{
    const std::lock_guard<std::mutex> g(mutex);
    return requests;
}

juce::int64 ZRequestBudget::ZgetBytes() const
{
    const std::lock_guard<std::mutex> g(mutex);
    return bytes;
}

ZURLClientConnection::ZURLClientConnection() : worker(std::make_unique<Worker>(*this)) {}

void ZURLClientConnection::zgiveBack(juce::int64 charge)
{
    if (budget != nullptr)
        budget->Zgive(charge);
}

ZURLClientConnection::~ZURLClientConnection()
{
    ZstopClient();
}

void ZURLClientConnection::ZstopClient()
{
    // Raised first: it refuses new requests and is the abort flag of transfers under way. The lock
    // is released before the wait, because the worker needs it to finish. A listener running on
    // the worker must not call this, as the worker would wait for itself.
    stopping = true;
    {
        const juce::ScopedLock sl(lock);
        running = false;
        for (const auto& entry : queue)
            zgiveBack(entry.second.charge);
        queue.clear();
    }
    worker->signalThreadShouldExit();
    worker->notify();
    worker->waitForThreadToExit(-1);
}

ZWebRequest ZURLClientConnection::zmakeRequest(const Pending& pending, int timeoutMs) const
{
    ZWebRequest request;
    request.url = pending.url;
    request.timeoutMs = timeoutMs;
    // A get request carries only its URL and timeout; its method, headers and body are ignored.
    // Otherwise the header text is split into one header per line.
    if (!pending.get)
    {
        request.withBody = true;
        request.method = pending.method;
        request.headers = juce::StringArray::fromLines(pending.headers);
        const char* utf8 = pending.body.toRawUTF8();
        request.body.append(utf8, pending.body.getNumBytesAsUTF8());
    }
    return request;
}

// Runs on the caller's thread, and ZstopClient ends it through the stopping flag. It parses into
// syncJson while the worker uses backgroundJson, so the two do not share a value.
juce::String ZURLClientConnection::ZsendURLRequest(const juce::String& url, const juce::String& method,
                                                   const juce::String& headers, const juce::String& body, bool get,
                                                   int timeoutMs, int& status, bool& json)
{
    const ZWebReply reply =
        ZWebTransfer::Zperform(zmakeRequest({url, method, headers, body, get}, timeoutMs), &stopping);
    status = reply.status;
    json = false;
    if (reply.bytes.getSize() == 0)
        return {};
    const juce::String text = ZWebTransfer::ZbytesToText(reply.bytes.getData(), reply.bytes.getSize());
    json = ZWebTransfer::ZparseReplyJson(text, syncJson);
    return text;
}

bool ZURLClientConnection::ZqueueRequest(const juce::String& url, const juce::String& method,
                                         const juce::String& headers, const juce::String& body, bool get,
                                         juce::int64 charge)
{
    // The key is the URL's hash, so a second request for a URL still waiting is refused even if
    // its body differs. Once the worker has taken the first out, the URL can be queued again. A
    // refusal gives the charge back here, so the caller must not.
    const juce::ScopedLock sl(lock);
    if (stopping.load() ||
        !queue.emplace((juce::uint64) url.hashCode64(), Pending{url, method, headers, body, get, charge}).second)
    {
        zgiveBack(charge);
        return false;
    }
    // The worker clears running under this same lock when it finds the queue empty. Either it
    // still sees the entry just added, or running is false here and it is started again; no entry
    // is left without a worker.
    if (!running.load())
    {
        running = true;
        // A worker that found the queue empty has nothing left to do but end.
        worker->waitForThreadToExit(-1);
        worker->startThread();
    }
    return true;
}

void ZURLClientConnection::zworkerLoop()
{
    while (!juce::Thread::currentThreadShouldExit() && !stopping.load())
    {
        Pending pending;
        {
            const juce::ScopedLock sl(lock);
            if (queue.empty())
            {
                running = false;
                return;
            }
            // The queue is ordered by URL hash and not by arrival, so requests may go out in
            // another order than they came.
            pending = queue.begin()->second;
            queue.erase(queue.begin());
        }
        const ZWebReply reply = ZWebTransfer::Zperform(zmakeRequest(pending, C_backgroundTimeoutMs), &stopping);
        // The texts are released before their charge, so the budget does not count memory as free
        // while it is still held.
        pending.body = pending.headers = juce::String();
        zgiveBack(pending.charge);
        juce::String text;
        bool json = false;
        if (reply.bytes.getSize() > 0)
        {
            text = ZWebTransfer::ZbytesToText(reply.bytes.getData(), reply.bytes.getSize());
            json = ZWebTransfer::ZparseReplyJson(text, backgroundJson);
        }
        // After a stop, listeners are not told of the result.
        if (stopping.load())
            break;
        const int id = clientID.load();
        listeners.callNewestFirst(
            [&](ZURLConnectionListener& listener)
            { listener.ZURLCompleted(id, 0, pending.url, pending.get, reply.status, json, text); });
        // A pause between requests; the notify in ZstopClient ends it early.
        juce::Thread::getCurrentThread()->wait(50);
    }
    const juce::ScopedLock sl(lock);
    running = false;
}

// ---- HTTP client

namespace
{
// The client whose background bytes this thread is handing to listeners now.
thread_local const ZURLCurlClientConnection* turnClient = nullptr;
} // namespace

ZURLCurlClientConnection::ZURLCurlClientConnection()
{
    easy = curl_easy_init();
    multi = curl_multi_init();
    if (easy != nullptr)
    {
        // ZsetRequest leaves the write target alone, so setting it once serves every later request
        // on this handle.
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, zwrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    }
    if (multi != nullptr)
    {
        // Through these two callbacks libcurl reports which sockets to watch and when its next
        // timer is due. ZgetServiceSocket and ZserviceTurn pass that on to the pool.
        curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, zsocketChanged);
        curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, ztimerChanged);
        curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    }
}

ZURLCurlClientConnection::~ZURLCurlClientConnection()
{
    ZstopClient();
    std::shared_ptr<ZSocketServicePool> servedBy;
    {
        const juce::ScopedLock bl(bufferLock);
        if (inPool)
            servedBy = pool;
    }
    // Stopped inside its own turn (a listener): the pool lets go of it once that turn ends.
    if (servedBy != nullptr)
        while (!servedBy->ZremoveIfIdle(this))
            juce::Thread::sleep(1);
    const juce::ScopedLock sl(handleLock);
    // zendBackground takes the easy handle out of the multi handle, which must happen before
    // either is freed.
    if (inMulti)
        zendBackground();
    if (multi != nullptr)
        curl_multi_cleanup(multi);
    if (easy != nullptr)
        curl_easy_cleanup(easy);
    ZWebTransfer::ZfreeHeaders(headerList);
    credentials = juce::String();
}

namespace
{
// The transfers' shared pool, alive while a transfer holds it.
std::mutex sharedPoolLock;
std::weak_ptr<ZSocketServicePool> sharedPool;
} // namespace

std::shared_ptr<ZSocketServicePool> ZURLCurlClientConnection::ZgetSharedServicePool()
{
    std::lock_guard<std::mutex> g(sharedPoolLock);
    // Only a weak reference is kept here, so the pool ends with the last client holding it and the
    // next transfer builds a new one. The lock makes two first callers share one pool.
    auto existing = sharedPool.lock();
    if (existing == nullptr)
    {
        existing = std::make_shared<ZSocketServicePool>("URL Transfers", ZSocketServicePool::ZdefaultThreadCount(),
                                                        C_poolWaitMs);
        sharedPool = existing;
    }
    return existing;
}

void ZURLCurlClientConnection::ZsetServicePool(std::shared_ptr<ZSocketServicePool> servicePool)
{
    const juce::ScopedLock bl(bufferLock);
    // Works only until a pool is set; later calls change nothing. Otherwise the client could stay
    // registered with one pool while waking another.
    if (!inPool && pool == nullptr)
        pool = std::move(servicePool);
}

// Runs inside libcurl calls made under handleLock and takes bufferLock as the second lock. Code
// needing both must keep that order, handleLock first, or two threads could block each other.
size_t ZURLCurlClientConnection::zwrite(char* data, size_t size, size_t count, void* user)
{
    auto* client = static_cast<ZURLCurlClientConnection*>(user);
    const size_t length = size * count;
    const juce::ScopedLock sl(client->bufferLock);
    if (client->received.getSize() + length > C_maxReplyBytes || client->stopping.load())
        return 0;
    client->received.append(data, length);
    return length;
}

int ZURLCurlClientConnection::zsocketChanged(CURL*, int socket, int what, void* user, void*)
{
    // Called inside the multi handle's calls, under handleLock; kept through a synchronous
    // request too, so that a background transfer reusing its connection finds its socket.
    auto* client = static_cast<ZURLCurlClientConnection*>(user);
    auto& list = client->sockets;
    // Any old entry for the socket goes first, so each socket appears at most once with its latest
    // direction.
    list.erase(std::remove_if(list.begin(), list.end(), [socket](const auto& s) { return s.first == socket; }),
               list.end());
    if (what != CURL_POLL_REMOVE)
        list.emplace_back(socket, what);
    // Only the first socket is watched. With 7 reading and 9 writing the pool sees 7 and no write
    // interest; once 7 is removed it sees 9 with write interest.
    client->watchSocket = list.empty() ? -1 : list.front().first;
    client->watchWrite = !list.empty() && (list.front().second & CURL_POLL_OUT) != 0;
    return 0;
}

int ZURLCurlClientConnection::ztimerChanged(CURLM*, long timeoutMs, void* user)
{
    auto* client = static_cast<ZURLCurlClientConnection*>(user);
    // Kept as a point in time: a timeout of 0 is due at once, and a negative one means libcurl has
    // no timer, stored as -1.
    client->timerDueMs = timeoutMs < 0 ? -1 : juce::Time::currentTimeMillis() + timeoutMs;
    return 0;
}

int ZURLCurlClientConnection::ZgetServiceSocket()
{
    // A synchronous request's socket is its caller's to wait on, not the pool's.
    return inMulti.load() ? watchSocket.load() : -1;
}

bool ZURLCurlClientConnection::ZwantsServiceWrite()
{
    return inMulti.load() && watchWrite.load();
}

bool ZURLCurlClientConnection::ZisTransferRunning() const
{
    const juce::ScopedLock sl(bufferLock);
    // After ZendTransfer running is false, but transferCount stays 1 until zendBackground has
    // released the handle. Until then new requests are refused.
    return transferCount != 0 || running;
}

void ZURLCurlClientConnection::ZsetCredentials(const juce::String& text)
{
    const juce::ScopedLock sl(handleLock);
    credentials = text;
    // A background transfer's handle is left alone; the next request takes them.
    if (easy != nullptr && !inMulti)
        zapplyCredentials();
}

void ZURLCurlClientConnection::zapplyCredentials()
{
    if (credentials.isEmpty())
        return;
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, (long) CURLAUTH_BASIC);
    curl_easy_setopt(easy, CURLOPT_USERPWD, credentials.toRawUTF8());
}

// Runs the request on the client's own multi handle so that ZstopClient can wake its wait. The
// caller holds handleLock.
int ZURLCurlClientConnection::zperform()
{
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    // Remains the result when a stop ends the loop before the transfer is done.
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    for (;;)
    {
        int stillRunning = 0;
        if (curl_multi_perform(multi, &stillRunning) != CURLM_OK)
        {
            code = CURLE_FAILED_INIT;
            break;
        }
        bool done = false;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE)
            {
                code = message->data.result;
                done = true;
            }
        if (done || stopping.load())
            break;
        if (stillRunning == 0)
        {
            code = CURLE_FAILED_INIT;
            break;
        }
        // Ends early on the transfer's sockets, its timers or a stop's wake-up.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Done on every way out, as the handle must be free for the next request or background
    // transfer.
    curl_multi_remove_handle(multi, easy);
    return code;
}

juce::String ZURLCurlClientConnection::ZsendURLRequest(const juce::String& url, const juce::String& method,
                                                       const juce::String& header, const juce::MemoryBlock& body,
                                                       int timeoutMs, int& status)
{
    // The status reported when no answer came; lastAnswered tells it from a real 400.
    status = 400;
    const juce::ScopedLock sl(handleLock);
    lastAnswered = false;
    // A background transfer uses the same easy handle, so a synchronous request is refused while
    // one runs.
    if (easy == nullptr || multi == nullptr || stopping.load() || ZisTransferRunning())
        return {};
    ZWebRequest request{url, method, juce::StringArray(header), body, true, timeoutMs};
    juce::String text;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const bool pinned = ZWebTransfer::ZgetPin(url).isNotEmpty();
        ZWebTransfer::ZsetRequest(easy, request, headerList);
        zapplyCredentials();
        const auto code = (CURLcode) zperform();
        ZWebTransfer::ZfreeHeaders(headerList);
        // The list was just freed, so the handle must not keep pointing at it.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
        juce::MemoryBlock bytes;
        {
            const juce::ScopedLock bl(bufferLock);
            // The swap also leaves received empty, so a second attempt starts without bytes from
            // the first.
            bytes.swapWith(received);
        }
        if (code == CURLE_OK)
        {
            long response = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response);
            status = (int) response;
            text = ZWebTransfer::ZbytesToText(bytes.getData(), bytes.getSize());
            lastAnswered = true;
            break;
        }
        if (!isVerificationFailure(code) || attempt > 0 || pinned || stopping.load() ||
            !ZWebTransfer::ZpinAfterFailure(url, timeoutMs))
            break;
    }
    return text;
}

bool ZURLCurlClientConnection::ZsendAsyncURLRequest(const juce::String& url, const juce::String& method,
                                                    const juce::String& header, const juce::MemoryBlock& body,
                                                    int timeoutMs, juce::int64 charge)
{
    const juce::ScopedLock sl(handleLock);
    auto refuse = [&]
    {
        if (budget != nullptr)
            budget->Zgive(charge);
        return false;
    };
    if (easy == nullptr || multi == nullptr || stopping.load())
        return refuse();
    std::shared_ptr<ZSocketServicePool> servedBy;
    bool added = false;
    {
        const juce::ScopedLock bl(bufferLock);
        if (transferCount != 0 || running)
            return refuse();
        if (pool == nullptr)
            pool = ZgetSharedServicePool();
        servedBy = pool;
        added = inPool;
    }
    // Done without bufferLock, and only the first time: the client stays in the pool between
    // transfers.
    if (!added && !servedBy->Zadd(this))
        return refuse();
    // -1 means there is nothing to give back when the transfer ends.
    backgroundCharge = budget != nullptr ? charge : -1;
    {
        const juce::ScopedLock bl(bufferLock);
        inPool = true;
        transferCount = 1;
        running = true;
        received.reset();
    }
    backgroundRequest = ZWebRequest{url, method, juce::StringArray(header), body, true, timeoutMs};
    backgroundRetried = false;
    backgroundPinned = ZWebTransfer::ZgetPin(url).isNotEmpty();
    ZWebTransfer::ZsetRequest(easy, backgroundRequest, headerList);
    zapplyCredentials();
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
    timerDueMs = 0;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
    {
        ZWebTransfer::ZfreeHeaders(headerList);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
        const juce::ScopedLock bl(bufferLock);
        transferCount = 0;
        running = false;
        return false;
    }
    // Set last: until then the pool is given no socket, and a turn of this client returns without
    // touching the handle.
    inMulti = true;
    servedBy->Zwake(this);
    return true;
}

// One turn on a pool thread; the result is how many milliseconds the pool may wait before the
// next. It drives libcurl under handleLock, takes the received bytes, calls the listeners with no
// lock held so that they may call back into this client, and then goes on, retries or ends the
// transfer.
int ZURLCurlClientConnection::ZserviceTurn(bool readable)
{
    int stillRunning = 1;
    bool done = false;
    CURLcode result = CURLE_OK;
    long status = 0;
    juce::int64 dueMs = -1;
    // An idle client is left alone (its handle may be busy with a synchronous request).
    if (!inMulti.load())
        return C_poolWaitMs;
    {
        // A synchronous request or a start holds the handle only briefly while a transfer runs.
        const juce::ScopedTryLock sl(handleLock);
        // A pool thread does not wait for the handle, as it may serve other clients too; it asks
        // to come back in 1 ms.
        if (!sl.isLocked())
            return 1;
        // Checked again under the lock, because the transfer may have ended since the first look.
        if (!inMulti.load())
            return C_poolWaitMs;
        const int socket = watchSocket.load();
        // With no event flags given, libcurl finds out by itself what the socket is ready for.
        if (readable && socket >= 0)
            curl_multi_socket_action(multi, socket, 0, &stillRunning);
        // libcurl's timer fires once: acted on here, it is spent unless libcurl sets it again,
        // so an idle stream waits for its socket instead of taking a turn on every pass.
        if (timerDueMs >= 0 && timerDueMs <= juce::Time::currentTimeMillis())
            timerDueMs = -1;
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE)
            {
                result = message->data.result;
                done = true;
            }
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        dueMs = timerDueMs;
    }
    juce::MemoryBlock bytes;
    bool keepGoing = false;
    {
        const juce::ScopedLock bl(bufferLock);
        bytes.swapWith(received);
        keepGoing = running && !stopping.load();
    }
    const juce::String text = keepZeroBytes.load() ? bytesToTextKeepingZeros(bytes)
                                                   : ZWebTransfer::ZbytesToText(bytes.getData(), bytes.getSize());
    if (text.isNotEmpty() && keepGoing)
    {
        const int id = clientID.load();
        const juce::int64 key = tag.load();
        // Lets ZstopClient see that a listener of this very turn is calling, so that it does not
        // wait for the turn to end.
        turnClient = this;
        listeners.callNewestFirst([&](ZURLConnectionListener& listener)
                                  { listener.ZHTTPAsyncMessageHandler(id, key, (int) status, text); });
        turnClient = nullptr;
        const juce::ScopedLock bl(bufferLock);
        // A listener may have ended the transfer or stopped the client, so the state is read
        // again.
        keepGoing = running && !stopping.load();
    }
    if (keepGoing && !done && stillRunning != 0)
    {
        if (dueMs < 0)
            return C_poolWaitMs;
        // A timer 40 ms ahead gives 40, and one already past gives 0; C_poolWaitMs is the upper
        // bound.
        return (int) juce::jlimit((juce::int64) 0, (juce::int64) C_poolWaitMs,
                                  dueMs - juce::Time::currentTimeMillis());
    }
    // The first transfer to a device whose certificate does not verify pins its key and goes
    // again once.
    const bool retry = keepGoing && done && isVerificationFailure(result) && !backgroundRetried &&
                       !backgroundPinned && ZWebTransfer::ZpinAfterFailure(backgroundRequest.url, 3000);
    // Fetching the key connects to the device, so it happened without this lock. The transfer may
    // have been stopped meanwhile, hence the fresh checks before the retry.
    const juce::ScopedLock sl(handleLock);
    if (retry && inMulti && !stopping.load())
    {
        backgroundRetried = true;
        // libcurl starts a finished handle again only after it has been removed and added anew.
        curl_multi_remove_handle(multi, easy);
        ZWebTransfer::ZsetRequest(easy, backgroundRequest, headerList);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
        timerDueMs = 0;
        curl_multi_add_handle(multi, easy);
        return 0;
    }
    // Reached when the transfer is done or failed, and after ZendTransfer or a stop.
    if (inMulti)
        zendBackground();
    return C_poolWaitMs;
}

// Call with handleLock held and the handle in the multi handle. The handle comes out before its
// headers are freed, and the running state is cleared last, so ZisTransferRunning turns false only
// when everything is released.
void ZURLCurlClientConnection::zendBackground()
{
    curl_multi_remove_handle(multi, easy);
    inMulti = false;
    sockets.clear();
    watchSocket = -1;
    watchWrite = false;
    timerDueMs = -1;
    ZWebTransfer::ZfreeHeaders(headerList);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    backgroundRequest.body.reset();
    if (budget != nullptr && backgroundCharge >= 0)
        budget->Zgive(backgroundCharge);
    // Keeps a second call from giving the same charge back twice.
    backgroundCharge = -1;
    const juce::ScopedLock bl(bufferLock);
    transferCount = 0;
    running = false;
}

// Only marks the transfer and wakes the pool; the next turn releases the handle. It does not wait,
// so a listener may call it too.
void ZURLCurlClientConnection::ZendTransfer()
{
    std::shared_ptr<ZSocketServicePool> servedBy;
    {
        const juce::ScopedLock bl(bufferLock);
        running = false;
        if (inPool)
            servedBy = pool;
    }
    if (servedBy != nullptr)
        servedBy->Zwake(this);
}

void ZURLCurlClientConnection::ZstopClient()
{
    stopping = true;
    std::shared_ptr<ZSocketServicePool> servedBy;
    {
        const juce::ScopedLock bl(bufferLock);
        running = false;
        if (inPool)
            servedBy = pool;
    }
    // A synchronous request under way ends at once.
    if (multi != nullptr)
        curl_multi_wakeup(multi);
    // Called from a listener of this client, waiting would never end. The turn then closes the
    // transfer itself once its listeners return, and inPool stays true so that the destructor
    // still removes the client from the pool.
    if (servedBy != nullptr && turnClient != this)
    {
        // Waits for a turn of this client in progress (its listener calls) to end.
        while (!servedBy->ZremoveIfIdle(this))
            juce::Thread::sleep(1);
        const juce::ScopedLock bl(bufferLock);
        inPool = false;
    }
    const juce::ScopedLock sl(handleLock);
    if (inMulti && turnClient != this)
        zendBackground();
}
