#include "network/raruzoviru/ZRaruzoviruService.h"
#include "network/transport/ZNetworkSeams.h"

#include "core/ZLogger.h"
#include "core/ZOpenFiles.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "network/raruzoviru/ZRaruzoviruMessage.h"
#include "network/transport/ZSenderAdmission.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

const juce::String ZRaruzoviruService::C_httpPrefix{"https://"};
const juce::String ZRaruzoviruService::C_httpHeader{};
const juce::String ZRaruzoviruService::C_httpLogonHeader{"Content-Type: application/x-www-form-urlencoded"};
const juce::String ZRaruzoviruService::C_textPlainContent{"Content-Type: text/plain"};
const juce::String ZRaruzoviruService::C_binaryContent{"Content-Type: application/octet-stream"};
const juce::String ZRaruzoviruService::C_httpGetCmd{"GET"};
const juce::String ZRaruzoviruService::C_httpPostCmd{"POST"};
const juce::String ZRaruzoviruService::C_descriptionPrefix{"RARUZOVIRU_DSP-"};

namespace
{

bool isIPv4Literal(const juce::String& host)
{
    unsigned char bytes[4];
    return host.isNotEmpty() && ZUtility::ZconvertStringToIPAddress(host, bytes) &&
           ZUtility::ZconvertIpAddressToString(bytes) == host;
}

juce::MemoryBlock utf8Body(const juce::String& text)
{
    return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

ZRaruzoviruSettings ZRaruzoviruSettings::ZfromSystemSettings()
{
    const ZSystemSetting& system = ZSystemSetting::C_Singleton;
    ZRaruzoviruSettings s;
    s.httpsPort = ZNetworkEnvironment::Zport(system.raruzoviruHTTPSPort);
    s.discoveryType = system.raruzoviruDiscoveryType;
    s.discoveryPort = ZNetworkEnvironment::Zport(system.raruzoviruDiscoveryPort);
    return s;
}

ZRaruzoviruService::ZRaruzoviruService()
    : ZWakeableThread("Raruzoviru Network Service"), settings(ZRaruzoviruSettings::ZfromSystemSettings())
{
}

ZRaruzoviruService::~ZRaruzoviruService()
{
    ZstopService();
    logon.Zclear();
}

void ZRaruzoviruService::ZsetSettings(const ZRaruzoviruSettings& s)
{
    std::lock_guard<std::mutex> g(settingsLock);
    settings = s;
}

ZRaruzoviruSettings ZRaruzoviruService::ZgetSettings() const
{
    std::lock_guard<std::mutex> g(settingsLock);
    return settings;
}

void ZRaruzoviruService::ZsetLogon(const ZRaruzoviruLogon& l)
{
    {
        std::lock_guard<std::mutex> g(settingsLock);
        logon = l;
        logonLoaded = true;
        ++logonGeneration;
    }
    // Every device that refused the last log-on is tried with this one at the next pass, which
    // starts at once; a refusal of this one is reported again.
    bool waiting = false;
    {
        std::lock_guard<std::mutex> g(refusalLock);
        for (auto& entry : refusals)
            entry.second = Refusal{};
        waiting = !refusals.empty();
    }
    if (waiting)
        retryNow = true;
}

juce::String ZRaruzoviruService::ZgetLogonUser() const
{
    std::lock_guard<std::mutex> g(settingsLock);
    return logon.user;
}

void ZRaruzoviruService::ZloadLogon()
{
    const juce::String folder = ZSystemSetting::C_Singleton.dataFolder;
    ZsetLogon(folder.isNotEmpty() && juce::File::isAbsolutePath(folder) ? ZRaruzoviruLogon::Zload(juce::File(folder))
                                                                       : ZRaruzoviruLogon());
}

juce::String ZRaruzoviruService::zurl(const juce::String& host, const juce::String& path) const
{
    return C_httpPrefix + host + ":" + juce::String(ZgetSettings().httpsPort) + path;
}

// ---- start and stop

bool ZRaruzoviruService::ZstartService()
{
    std::lock_guard<std::mutex> g(startLock);
    if (isThreadRunning())
        return true;
    const ZRaruzoviruSettings s = ZgetSettings();
    bool ok = false;
    auto server = std::make_unique<ZRaruzoviruDiscovery>(s.discoveryType, s.discoveryPort, ok, s.discoveryAddress);
    if (!ok)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService->ZstartService: Cannot start the discovery on UDP port " +
                                      juce::String(s.discoveryPort));
        return false;
    }
    {
        std::lock_guard<std::mutex> t(tableLock);
        stopping = false;
        streamPool = std::make_shared<ZSocketServicePool>("Raruzoviru Streams", ZSocketServicePool::ZdefaultThreadCount(),
                                                          ZURLCurlClientConnection::C_poolWaitMs);
    }
    // Refusals for the open-file reserve are said once a run of the service.
    ZOpenFiles::ZresetGrants();
    server->startThread();
    discovery = std::move(server);
    streamsEnabled = true;
    contactPool.Zstart();
    zclearStopWake();
    startThread();
    return true;
}

void ZRaruzoviruService::ZstopService()
{
    std::lock_guard<std::mutex> g(startLock);
    streamsEnabled = false;
    signalThreadShouldExit();
    ZwakeForStop();
    Table http, sse;
    std::shared_ptr<ZSocketServicePool> pool;
    {
        std::lock_guard<std::mutex> t(tableLock);
        stopping = true;
        http.swap(httpTable);
        sse.swap(sseTable);
        pool.swap(streamPool);
    }
    // Ongoing requests and log-ons end at once, and so does every wait for a log-on; the pass
    // then finds no connection to make.
    for (auto* table : {&http, &sse})
        for (auto& entry : *table)
            zdrop(*entry.second);
    ZThreadStop::ZwaitForExit(*this, -1);
    // The first contacts under way found their waits ended and no connection to make.
    zwaitForContacts();
    contactPool.Zstop();
    // Every stream has left the pool: its threads end within one wait.
    if (pool != nullptr && !pool->Zstop(10000))
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService->ZstopService: a stream thread did not stop in time");
    if (discovery != nullptr)
    {
        discovery->ZstopServer();
        discovery->ZstopThread();
        discovery.reset();
    }
    {
        std::lock_guard<std::mutex> r(refusalLock);
        refusals.clear();
    }
    {
        std::lock_guard<std::mutex> k(keyLock);
        keyChanges.clear();
    }
    ZOpenFiles::ZforgetRefusedDevices("Raruzoviru");
    std::lock_guard<std::mutex> d(detectedLock);
    detectedServices.clear();
}

bool ZRaruzoviruService::ZisServiceRunning() const
{
    return isThreadRunning();
}

int ZRaruzoviruService::ZgetStreamThreadCount() const
{
    std::lock_guard<std::mutex> t(tableLock);
    return streamPool != nullptr ? streamPool->ZgetThreadCount() : 0;
}

void ZRaruzoviruService::zdrop(Connection& connection)
{
    {
        std::lock_guard<std::mutex> g(connection.logonLock);
        connection.dropped = true;
    }
    connection.logonDone.notify_all();
    connection.client->ZstopClient();
}

int ZRaruzoviruService::ZgetDiscoveryPort() const
{
    return discovery != nullptr ? discovery->ZgetBoundPort() : 0;
}

// ---- thread

void ZRaruzoviruService::run()
{
    try
    {
        while (!threadShouldExit())
        {
            // The pass pause, cut short (but not below its least) when a new service was heard.
            const double started = juce::Time::getMillisecondCounterHiRes();
            for (;;)
            {
                const double elapsed = juce::Time::getMillisecondCounterHiRes() - started;
                const int left = ZgetSettings().passIntervalMs - (int) elapsed;
                if (left <= 0 || (elapsed >= C_leastPassPauseMs &&
                                  ((discovery != nullptr && discovery->heardNew.load()) || retryNow.load())))
                    break;
                if (!stopWake.Zpause(juce::jmin(left, C_leastPassPauseMs)) || threadShouldExit())
                    return;
            }
            if (discovery != nullptr)
                discovery->heardNew = false;
            retryNow = false;
            const juce::int64 now = juce::Time::currentTimeMillis();
            zpass(discovery != nullptr ? discovery->ZgetServices() : std::vector<ZRaruzoviruDiscoveredService>(), now);
        }
    }
    catch (...)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService->run: Exception detected! Skipping...");
    }
}

std::vector<ZRaruzoviruDiscoveredService> ZRaruzoviruService::ZgetDetectedServices() const
{
    std::lock_guard<std::mutex> g(detectedLock);
    return detectedServices;
}

void ZRaruzoviruService::ZrunPass(const std::vector<ZRaruzoviruDiscoveredService>& services, juce::int64 nowMs)
{
    zpass(services, nowMs);
    zwaitForContacts();
}

void ZRaruzoviruService::zwaitForContacts()
{
    std::unique_lock<std::mutex> l(contactLock);
    contactEnded.wait(l, [&] { return contacting.empty(); });
}

void ZRaruzoviruService::zpass(const std::vector<ZRaruzoviruDiscoveredService>& services, juce::int64 nowMs)
{
    {
        std::lock_guard<std::mutex> g(detectedLock);
        detectedServices = services;
    }
    const int freshMs = ZgetSettings().freshMs;
    // Each pass begins after the last device the one before contacted: while the contact pool is
    // full, devices that do not answer are not the first served at every pass, ahead of the rest.
    const size_t count = services.size();
    const size_t first = count == 0 ? 0 : passStart % count;
    size_t lastStarted = count;
    for (size_t i = 0; i < count; ++i)
    {
        if (threadShouldExit() && juce::Thread::getCurrentThread() == this)
            break;
        const size_t at = (first + i) % count;
        if (services[at].lastSeenMs + freshMs > nowMs && zhandleService(services[at], nowMs))
            lastStarted = at;
    }
    if (lastStarted != count)
        passStart = lastStarted + 1;
}

bool ZRaruzoviruService::zhandleService(const ZRaruzoviruDiscoveredService& service, juce::int64 nowMs)
{
    const juce::String& description = service.description;
    const int dash = description.indexOfChar('-');
    const juce::String macText = description.substring(dash + 1, dash + 18);
    const juce::String host = description.substring(dash + 19);
    unsigned char mac[6] = {};
    // A device whose MAC does not read, or whose host is not the address it announced from,
    // is left out.
    if (!ZUtility::ZconvertStringToMacAddress(macText, mac) || !isIPv4Literal(host) || host != service.address)
        return false;
    const juce::uint64 key = ZRaruzoviruEvents::ZmacToKey(mac);
    // A device nothing has confirmed holds one small record within its address's bounds and is
    // contacted at most every few seconds; what its contact made goes if it does not answer.
    const auto step = ZSenderAdmission::ZannounceFrom(host, key, {}, {});
    if (step == ZSenderAdmission::Step::refused)
        return false;
    deviceListeners.callNewestFirst(
        [&](ZRaruzoviruDeviceServiceListener& l)
        {
            bool newDevice = false;
            l.ZDeviceHeartBeatReceived(key, newDevice);
            l.ZheartbeatFrom(key, host);
        });
    // Only a device being spoken to counts as online. One whose key changed is sent nothing; one
    // that refused its log-on waits for its next try.
    if (ZhasKeyChanged(key))
    {
        zwatchKeyChange(key, host, nowMs);
        return false;
    }
    if (zisStreamIdentified(key))
        deviceListeners.callNewestFirst([&](ZRaruzoviruDeviceServiceListener& l) { l.ZupdateDeviceOnlineCount(key); });
    else if (step != ZSenderAdmission::Step::wait && zisContactDue(key, juce::Time::currentTimeMillis()))
    {
        if (zstartContact(key, host))
            return true;
        // Every contact busy: a device nothing has confirmed keeps its turn for the next pass
        // instead of waiting out an ask it never had.
        if (step == ZSenderAdmission::Step::ask)
            ZSenderAdmission::ZnotAsked(key);
    }
    return false;
}

std::shared_ptr<ZRaruzoviruService::Connection> ZRaruzoviruService::zfindStream(juce::uint64 deviceKey) const
{
    std::lock_guard<std::mutex> g(tableLock);
    const auto found = sseTable.find(deviceKey);
    return found != sseTable.end() ? found->second : nullptr;
}

bool ZRaruzoviruService::zisStreamIdentified(juce::uint64 deviceKey) const
{
    const auto connection = zfindStream(deviceKey);
    return connection != nullptr && connection->identified.load() && connection->client->ZisTransferRunning();
}

bool ZRaruzoviruService::zstartContact(juce::uint64 deviceKey, const juce::String& host, bool keyCheck)
{
    std::lock_guard<std::mutex> g(contactLock);
    if (contacting.count(host) != 0 || (int) contacting.size() >= C_maxContacts)
        return false;
    contacting.insert(host);
    const bool submitted = contactPool.Zsubmit(
        [this, deviceKey, host, keyCheck]
        {
            try
            {
                if (keyCheck)
                    zrecheckKey(deviceKey, host);
                else
                    zcontact(deviceKey, host);
            }
            catch (...)
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService->zcontact: Exception detected! Skipping...");
            }
            std::lock_guard<std::mutex> e(contactLock);
            contacting.erase(host);
            contactEnded.notify_all();
        });
    if (!submitted)
        contacting.erase(host);
    return submitted;
}

bool ZRaruzoviruService::zhadSession(juce::uint64 deviceKey) const
{
    std::shared_ptr<Connection> http, sse;
    {
        std::lock_guard<std::mutex> g(tableLock);
        const auto a = httpTable.find(deviceKey);
        if (a != httpTable.end())
            http = a->second;
        const auto b = sseTable.find(deviceKey);
        if (b != sseTable.end())
            sse = b->second;
    }
    for (auto* connection : {http.get(), sse.get()})
        if (connection != nullptr)
        {
            std::lock_guard<std::mutex> g(connection->logonLock);
            if (connection->logonStatus == 200)
                return true;
        }
    return false;
}

void ZRaruzoviruService::zcontact(juce::uint64 deviceKey, const juce::String& host)
{
    // A device that restarted has forgotten the session it gave: a refusal on a connection it
    // had logged on is tried once more with a new log-on.
    if (zcontactOnce(deviceKey, host) && !ZhasKeyChanged(deviceKey))
        zcontactOnce(deviceKey, host);
}

bool ZRaruzoviruService::zcontactOnce(juce::uint64 deviceKey, const juce::String& host)
{
    const int generation = logonGeneration.load();
    // A try after a refused log-on logs on afresh, with the log-on of now.
    if (ZisLogonRefused(deviceKey))
        zforgetConnections(deviceKey);
    const bool hadSession = zhadSession(deviceKey);
    bool opened = false;
    Outcome outcome = Outcome::unanswered;
    // The identity is asked for when the stream starts, and again while it runs until the device
    // has answered it once (a request lost on the way would otherwise leave it unknown).
    if (zcheckSSEClientConnection(deviceKey, host, opened) && (opened || !zisStreamIdentified(deviceKey)))
    {
        const int status = zrequestDeviceInfo(deviceKey, host);
        outcome = zisSuccess(status) ? Outcome::accepted : zisRefusal(status) ? Outcome::refused : outcome;
        if (outcome == Outcome::accepted)
            if (const auto stream = zfindStream(deviceKey))
                stream->identified = true;
    }
    if (outcome == Outcome::unanswered)
    {
        const auto stream = zfindStream(deviceKey);
        if (stream != nullptr)
        {
            std::lock_guard<std::mutex> g(stream->logonLock);
            if (zisRefusal(stream->logonStatus))
                outcome = Outcome::refused;
        }
    }
    // Nothing of a refused device is kept while it waits: its stream was refused too. Nor of one
    // whose key changed: it is sent nothing until its new key is accepted.
    const bool keyChanged = outcome == Outcome::unanswered && zcheckKeyChanged(deviceKey, host);
    if (outcome == Outcome::refused || keyChanged)
        zforgetConnections(deviceKey);
    if (keyChanged)
        return false;
    // A device that answered is confirmed; one never confirmed that did not answer keeps nothing
    // of this contact.
    if (outcome != Outcome::unanswered)
        ZSenderAdmission::ZconfirmIdentity(deviceKey);
    else if (!zisConfirmed(deviceKey))
        zforgetConnections(deviceKey);
    if (outcome == Outcome::refused && hadSession)
        return true;
    zrecordContact(deviceKey, host, outcome, generation);
    if (outcome == Outcome::accepted)
        deviceListeners.callNewestFirst([&](ZRaruzoviruDeviceServiceListener& l)
                                        { l.ZupdateDeviceOnlineCount(deviceKey); });
    return false;
}

bool ZRaruzoviruService::zisConfirmed(juce::uint64 deviceKey)
{
    const auto* admission = ZSenderAdmission::ZgetInstance();
    return admission == nullptr || admission->ZisConfirmed(deviceKey);
}

// ---- changed keys

bool ZRaruzoviruService::ZhasKeyChanged(juce::uint64 deviceKey) const
{
    std::lock_guard<std::mutex> g(keyLock);
    return keyChanges.count(deviceKey) != 0;
}

bool ZRaruzoviruService::zcheckKeyChanged(juce::uint64 deviceKey, const juce::String& host)
{
    const juce::String url = zurl(host, "/");
    const juce::String pinned = ZWebTransfer::ZgetPin(url);
    if (pinned.isEmpty())
        return false;
    // A handshake alone: nothing is sent to a device whose key is not known.
    const juce::String shown = ZWebTransfer::ZgetPresentedKey(url, ZgetSettings().connectTestTimeoutMs);
    if (shown.isEmpty() || shown == pinned)
        return false;
    {
        std::lock_guard<std::mutex> g(keyLock);
        if (!keyChanges.emplace(deviceKey, KeyChange{host, pinned, shown}).second)
            return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService: the identity of the device " + ZdeviceName(deviceKey) + " at " +
                                  host + " changed: it shows a TLS key other than the one it was first seen with (" +
                                  ZWebTransfer::ZfingerprintText(shown) + " instead of " +
                                  ZWebTransfer::ZfingerprintText(pinned) +
                                  "); nothing is sent to it until its new key is accepted");
    deviceListeners.callNewestFirst([&](ZRaruzoviruDeviceServiceListener& l)
                                    { l.ZdeviceIdentityChanged(deviceKey, true); });
    ztellKeyChange(deviceKey, KeyChange{host, pinned, shown});
    return true;
}

void ZRaruzoviruService::ztellKeyChange(juce::uint64 deviceKey, const KeyChange& change)
{
    keyListeners.callNewestFirst([&](ZRaruzoviruKeyListener& l)
                                 { l.ZdeviceKeyChanged(deviceKey, change.host, change.oldKey, change.newKey); });
}

void ZRaruzoviruService::zwatchKeyChange(juce::uint64 deviceKey, const juce::String& host, juce::int64 nowMs)
{
    {
        std::lock_guard<std::mutex> g(keyLock);
        const auto found = keyChanges.find(deviceKey);
        if (found == keyChanges.end())
            return;
        KeyChange& change = found->second;
        // Back after a silence: its key is read at once. One whose handshake failed is tried
        // again at the refusals' first pause.
        if (change.lastHeardMs == 0)
            change.nextCheckMs = nowMs + C_keyCheckMs; // its key was read just now
        const bool returned = change.lastHeardMs != 0 && nowMs - change.lastHeardMs > C_keyReturnGapMs;
        change.away = change.away || returned;
        change.lastHeardMs = nowMs;
        if (!returned && nowMs < change.nextCheckMs && !(change.away && nowMs >= change.lastCheckMs + C_firstRetryMs))
            return;
        change.lastCheckMs = nowMs;
        change.nextCheckMs = nowMs + C_keyCheckMs;
    }
    zstartContact(deviceKey, host, true);
}

void ZRaruzoviruService::zrecheckKey(juce::uint64 deviceKey, const juce::String& host)
{
    const juce::String url = zurl(host, "/");
    const juce::String pinned = ZWebTransfer::ZgetPin(url);
    // A handshake alone, as when the change was seen.
    const juce::String shown = ZWebTransfer::ZgetPresentedKey(url, ZgetSettings().connectTestTimeoutMs);
    KeyChange tell;
    bool ask = false, ended = false;
    {
        std::lock_guard<std::mutex> g(keyLock);
        const auto found = keyChanges.find(deviceKey);
        if (found == keyChanges.end())
            return;
        KeyChange& change = found->second;
        if (shown.isEmpty())
        {
            change.away = true;
            return;
        }
        if (shown == pinned)
        {
            keyChanges.erase(found);
            ended = true;
        }
        else
        {
            // Another new key is a new question; a declined one is asked again at the return.
            ask = shown != change.newKey || (change.away && change.declined);
            if (shown != change.newKey)
                change.newKey = shown;
            if (ask)
                change.declined = false;
            change.host = host;
            change.away = false;
            tell = change;
        }
    }
    if (ended)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService: the device " + ZdeviceName(deviceKey) + " at " + host +
                                      " shows the TLS key it was first seen with again (" +
                                      ZWebTransfer::ZfingerprintText(pinned) + ")");
        deviceListeners.callNewestFirst([&](ZRaruzoviruDeviceServiceListener& l)
                                        { l.ZdeviceIdentityChanged(deviceKey, false); });
        retryNow = true;
        return;
    }
    if (!ask)
        return;
    ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService: the device " + ZdeviceName(deviceKey) + " at " + host +
                                  " is back with a TLS key other than the one it was first seen with (" +
                                  ZWebTransfer::ZfingerprintText(tell.newKey) + "); the person is asked again");
    ztellKeyChange(deviceKey, tell);
}

bool ZRaruzoviruService::ZdeclineNewKey(juce::uint64 deviceKey, const juce::String& newKey)
{
    juce::String host;
    {
        std::lock_guard<std::mutex> g(keyLock);
        const auto found = keyChanges.find(deviceKey);
        if (found == keyChanges.end() || found->second.newKey != newKey || found->second.declined)
            return false;
        found->second.declined = true;
        host = found->second.host;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService: the new TLS key of the device " + ZdeviceName(deviceKey) + " at " +
                                  host + " was declined; it is asked about again when the device returns");
    return true;
}

bool ZRaruzoviruService::ZaskAboutNewKey(juce::uint64 deviceKey)
{
    KeyChange change;
    {
        std::lock_guard<std::mutex> g(keyLock);
        const auto found = keyChanges.find(deviceKey);
        if (found == keyChanges.end())
            return false;
        found->second.declined = false;
        change = found->second;
    }
    ztellKeyChange(deviceKey, change);
    return true;
}

bool ZRaruzoviruService::ZacceptNewKey(juce::uint64 deviceKey, const juce::String& newKey)
{
    KeyChange change;
    {
        std::lock_guard<std::mutex> g(keyLock);
        const auto found = keyChanges.find(deviceKey);
        if (found == keyChanges.end() || found->second.newKey != newKey)
            return false;
        change = found->second;
        ZWebTransfer::ZsetPin(zurl(change.host, "/"), change.newKey);
        keyChanges.erase(found);
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService: the new TLS key of the device " + ZdeviceName(deviceKey) + " at " +
                                  change.host + " was accepted (" + ZWebTransfer::ZfingerprintText(change.newKey) +
                                  ")");
    deviceListeners.callNewestFirst([&](ZRaruzoviruDeviceServiceListener& l)
                                    { l.ZdeviceIdentityChanged(deviceKey, false); });
    retryNow = true;
    return true;
}

// ---- refused log-ons

juce::String ZRaruzoviruService::ZdeviceName(juce::uint64 deviceKey)
{
    unsigned char mac[6];
    for (int i = 0; i < 6; ++i)
        mac[i] = (unsigned char) ((deviceKey >> (8 * (5 - i))) & 0xff);
    return ZUtility::ZconvertMacAddressToString(mac);
}

bool ZRaruzoviruService::ZisLogonRefused(juce::uint64 deviceKey) const
{
    std::lock_guard<std::mutex> g(refusalLock);
    return refusals.count(deviceKey) != 0;
}

bool ZRaruzoviruService::zisContactDue(juce::uint64 deviceKey, juce::int64 nowMs) const
{
    std::lock_guard<std::mutex> g(refusalLock);
    const auto found = refusals.find(deviceKey);
    return found == refusals.end() || found->second.dueMs <= nowMs;
}

void ZRaruzoviruService::zforgetConnections(juce::uint64 deviceKey)
{
    std::shared_ptr<Connection> http, sse;
    {
        std::lock_guard<std::mutex> g(tableLock);
        const auto take = [deviceKey](Table& table, std::shared_ptr<Connection>& held)
        {
            const auto found = table.find(deviceKey);
            if (found != table.end())
            {
                held = found->second;
                table.erase(found);
            }
        };
        take(httpTable, http);
        take(sseTable, sse);
    }
    for (auto* connection : {http.get(), sse.get()})
        if (connection != nullptr)
            zdrop(*connection);
}

void ZRaruzoviruService::zrecordContact(juce::uint64 deviceKey, const juce::String& host, Outcome outcome,
                                        int generation)
{
    // The person set a new log-on while this try used the old one: the next pass tries the new.
    if (outcome == Outcome::refused && generation != logonGeneration.load())
        return;
    const juce::int64 now = juce::Time::currentTimeMillis();
    bool refusedNow = false, loggedOnNow = false;
    int retryMs = 0;
    {
        std::lock_guard<std::mutex> g(refusalLock);
        auto found = refusals.find(deviceKey);
        if (outcome == Outcome::accepted)
        {
            if (found != refusals.end())
            {
                loggedOnNow = true;
                refusals.erase(found);
            }
        }
        else if (outcome == Outcome::unanswered)
        {
            if (found != refusals.end())
                found->second.dueMs = now + found->second.intervalMs;
        }
        else
        {
            if (found == refusals.end())
                found = refusals.emplace(deviceKey, Refusal{}).first;
            else if (found->second.reported)
                found->second.intervalMs = juce::jmin(2 * found->second.intervalMs, C_longestRetryMs);
            Refusal& refusal = found->second;
            refusal.dueMs = now + refusal.intervalMs;
            refusedNow = !refusal.reported;
            refusal.reported = true;
            retryMs = refusal.intervalMs;
        }
    }
    const juce::String device = "the device " + ZdeviceName(deviceKey) + " at " + host;
    if (loggedOnNow)
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService: logged on to " + device);
    if (!refusedNow)
        return;
    const bool logonSet = ZgetLogonUser().isNotEmpty();
    ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService: " + device +
                                  (logonSet ? " refused the log-on" : " asks for a log-on and none is set") +
                                  "; tried again after " + juce::String(retryMs / 1000) + " s, then less often");
    logonListeners.callNewestFirst([&](ZRaruzoviruLogonListener& l) { l.ZlogonRefused(deviceKey, host, logonSet); });
}

// ---- connections

std::shared_ptr<ZRaruzoviruService::Connection> ZRaruzoviruService::zgetConnection(Table& table,
                                                                                   juce::uint64 deviceKey,
                                                                                   const juce::String& host,
                                                                                   const char* logonError)
{
    // Nothing goes to a device whose key changed, until its new key is accepted.
    if (!isIPv4Literal(host) || ZhasKeyChanged(deviceKey))
        return nullptr;
    std::shared_ptr<Connection> connection;
    bool known = false;
    {
        std::lock_guard<std::mutex> g(tableLock);
        known = httpTable.count(deviceKey) != 0 || sseTable.count(deviceKey) != 0;
    }
    // A device's first connection answers for both of its own (a device is never left with a
    // stream and no requests); past the reserve a new device is refused, so the other families,
    // the device cache and saves still open their files.
    if (!known)
    {
        // A device whose contact (its stream comes first) is refused here is not reached: counted
        // for the network view until it is. A request for a device with no connection (a proxy
        // of a device that is gone or not announcing) is refused without being counted.
        if (!ZOpenFiles::ZmayOpenDeviceConnection(2 * C_descriptorsPerConnection, "Raruzoviru"))
        {
            if (&table == &sseTable)
                ZOpenFiles::ZnoteDeviceRefused("Raruzoviru", deviceKey);
            return nullptr;
        }
        ZOpenFiles::ZnoteDeviceReached("Raruzoviru", deviceKey);
    }
    {
        std::lock_guard<std::mutex> g(tableLock);
        if (stopping)
            return nullptr;
        auto& slot = table[deviceKey];
        if (slot == nullptr)
        {
            slot = std::make_shared<Connection>();
            slot->client = std::make_shared<ZURLCurlClientConnection>();
            slot->client->tag = (juce::int64) deviceKey;
            slot->client->keepZeroBytes = true;
            slot->client->listeners.add(this);
            if (&table == &sseTable)
                slot->client->ZsetServicePool(streamPool);
        }
        connection = slot;
    }
    // Logged on once, when made; a second caller waits for that log-on, or for the connection
    // to be dropped (a stop or a disconnect, which also ends the log-on under way). A log-on the
    // device never answered (busy, starting, a handshake too slow) is tried again by the next
    // caller; one it refused is not repeated.
    std::unique_lock<std::mutex> l(connection->logonLock);
    connection->logonDone.wait(
        l, [&] { return connection->logonState != Connection::Z_LOGGING_ON || connection->dropped; });
    if (connection->logonState == Connection::Z_NOT_STARTED)
    {
        connection->logonState = Connection::Z_LOGGING_ON;
        l.unlock();
        // Without a log-on nothing is sent: the next user of the connection looks again.
        const int status = zsendLogon(*connection->client, host);
        l.lock();
        connection->logonStatus = juce::jmax(status, 0);
        connection->logonState = status > 0 ? Connection::Z_DONE : Connection::Z_NOT_STARTED;
        const bool dropped = connection->dropped;
        l.unlock();
        connection->logonDone.notify_all();
        // A device waiting for its next try after a refusal was logged when it refused.
        // Nor one nothing has confirmed that did not answer (a forged announcement, at every try).
        if (status >= 0 && status != 200 && !dropped && !ZisLogonRefused(deviceKey) &&
            (status > 0 || zisConfirmed(deviceKey)))
            ZLogger::Zlog(ZLOG_ERROR, logonError);
    }
    return connection;
}

std::shared_ptr<ZURLCurlClientConnection> ZRaruzoviruService::zgetHTTPClientConnection(juce::uint64 deviceKey,
                                                                                       const juce::String& host)
{
    auto connection = zgetConnection(httpTable, deviceKey, host,
                                      "ZRaruzoviruService::zgetHTTPClientConnection: Failed to logon to the device");
    return connection != nullptr ? connection->client : nullptr;
}

std::shared_ptr<ZURLCurlClientConnection> ZRaruzoviruService::zgetSSEClientConnection(juce::uint64 deviceKey,
                                                                                      const juce::String& host)
{
    auto connection = zgetConnection(sseTable, deviceKey, host,
                                      "ZRaruzoviruService::zgetSSEClientConnection: Failed to logon to the device");
    return connection != nullptr ? connection->client : nullptr;
}

bool ZRaruzoviruService::ZhasHTTPConnection(juce::uint64 deviceKey) const
{
    std::lock_guard<std::mutex> g(tableLock);
    return httpTable.count(deviceKey) != 0;
}

bool ZRaruzoviruService::ZhasSSEConnection(juce::uint64 deviceKey) const
{
    std::lock_guard<std::mutex> g(tableLock);
    return sseTable.count(deviceKey) != 0;
}

bool ZRaruzoviruService::zlogonClientConnection(ZURLCurlClientConnection* connection, const juce::String& host)
{
    return connection != nullptr && zsendLogon(*connection, host) == 200;
}

int ZRaruzoviruService::zsendLogon(ZURLCurlClientConnection& connection, const juce::String& host)
{
    juce::String body;
    int timeoutMs = 0;
    if (!logonLoaded.load())
        ZloadLogon();
    {
        std::lock_guard<std::mutex> g(settingsLock);
        // Without a user there is nothing to log on with.
        if (!logon.ZisSet())
            return -1;
        body = logon.ZformBody();
        timeoutMs = settings.requestTimeoutMs;
    }
    int status = 400;
    connection.ZsendURLRequest(zurl(host, ZRaruzoviruMessage::C_logonPrefix), C_httpPostCmd, C_httpLogonHeader,
                               utf8Body(body), timeoutMs, status);
    body = juce::String();
    return connection.ZwasLastRequestAnswered() ? status : 0;
}

bool ZRaruzoviruService::zcanConnect(const juce::String& host) const
{
    const ZRaruzoviruSettings s = ZgetSettings();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons((uint16_t) s.httpsPort);
    if (inet_pton(AF_INET, host.toRawUTF8(), &address.sin_addr) != 1)
        return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool connected = ::connect(fd, (const sockaddr*) &address, sizeof(address)) == 0;
    if (!connected && errno == EINPROGRESS)
        connected = stopWake.ZwaitForSocket(fd, false, s.connectTestTimeoutMs) == 1;
    ::close(fd);
    return connected;
}

bool ZRaruzoviruService::zcheckSSEClientConnection(juce::uint64 deviceKey, const juce::String& host, bool& opened)
{
    opened = false;
    const juce::String url = zurl(host, ZRaruzoviruMessage::C_ssePrefix);
    std::shared_ptr<Connection> connection = zgetConnection(
        sseTable, deviceKey, host, "ZRaruzoviruService::zgetSSEClientConnection: Failed to logon to the device");
    if (connection == nullptr)
        return false;
    if (connection->client->ZisTransferRunning())
        return true;
    {
        // A device that refused the log-on refuses its stream too: nothing is asked (the
        // contact keeps the refusal).
        std::lock_guard<std::mutex> g(connection->logonLock);
        if (zisRefusal(connection->logonStatus))
            return false;
    }
    if (streamsEnabled.load() && zcanConnect(host))
    {
        {
            // A new stream starts with no part of the last one's record.
            std::lock_guard<std::mutex> g(connection->streamLock);
            connection->stream.Zreset();
        }
        connection->identified = false;
        if (connection->client->ZsendAsyncURLRequest(url, C_httpGetCmd, C_httpHeader, {}, 0))
        {
            opened = true;
            return true;
        }
        return connection->client->ZisTransferRunning();
    }
    if (zisConfirmed(deviceKey))
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZRaruzoviruService::zcheckSSEClientConnection: Error connecting to " + host + " http service!");
    return false;
}

int ZRaruzoviruService::zrequestDeviceInfo(juce::uint64 deviceKey, const juce::String& host)
{
    auto connection = zgetHTTPClientConnection(deviceKey, host);
    if (connection == nullptr)
        return 400;
    int status = 400;
    const juce::String reply =
        connection->ZsendURLRequest(zurl(host, ZRaruzoviruMessage::C_deviceInfoCommand), C_httpGetCmd, C_httpHeader,
                                    {}, ZgetSettings().requestTimeoutMs, status);
    if (!zisSuccess(status))
        return status;
    ZLogger::Zlog(ZLOG_ERROR, "DeviceInfo returned:\n" + reply);
    ZRaruzoviruDeviceID identity;
    juce::String acceptedIP, error;
    if (!ZRaruzoviruEvents::ZdecodeIdentity(reply, identity, acceptedIP, error))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruService::zhandleDeviceInfoReplyMessage: invalid data format: " + error);
        return status;
    }
    if (identity.deviceID == 0 || acceptedIP.isEmpty())
        return status;
    const juce::uint64 key = identity.deviceID;
    deviceListeners.callNewestFirst([&](ZRaruzoviruDeviceServiceListener& l)
                                    { l.ZDeviceInfoReceived(key, &identity, true); });
    return status;
}

// ---- event streams

void ZRaruzoviruService::ZURLCompleted(int, juce::int64, const juce::String&, bool, int, bool&, const juce::String&)
{
    ZLogger::Zlog(ZLOG_ERROR,
                  "ZRaruzoviruService::ZURLCompleted: Error unexpected call to ZURLCompleted method for "
                  "ZRaruzoviruService.");
}

void ZRaruzoviruService::ZHTTPAsyncMessageHandler(int, juce::int64 tag, int status, const juce::String& text)
{
    // A refusal's or an error's body is no event stream (a refused log-on is kept by the contact).
    if (status != 0 && !zisSuccess(status))
        return;
    const auto deviceKey = (juce::uint64) tag;
    std::shared_ptr<Connection> connection;
    {
        std::lock_guard<std::mutex> g(tableLock);
        const auto found = sseTable.find(deviceKey);
        if (found != sseTable.end())
            connection = found->second;
    }
    juce::StringArray records;
    bool skipped = false;
    if (connection != nullptr)
    {
        std::lock_guard<std::mutex> g(connection->streamLock);
        connection->stream.Zappend(text, records, skipped);
    }
    else
    {
        ZRaruzoviruEventStream loose;
        loose.Zappend(text, records, skipped);
    }
    // A device sending malformed text over and over writes counted lines, not one line each.
    if (skipped)
        ZLogger::ZlogRepeatable(ZLOG_ERROR, ZdeviceName(deviceKey),
                                "ZRaruzoviruService::ZHTTPAsyncMessageHandler: invalid sse data format: text outside "
                                "the records");
    zdeliverRecords(deviceKey, records);
}

void ZRaruzoviruService::zdeliverRecords(juce::uint64 deviceKey, const juce::StringArray& records)
{
    for (const auto& record : records)
    {
        std::vector<ZRaruzoviruEvent> events;
        juce::String error;
        // A record that does not parse drops only itself.
        if (!ZRaruzoviruEvents::ZdecodeRecord(record, events, error))
        {
            ZLogger::ZlogRepeatable(
                ZLOG_ERROR, ZdeviceName(deviceKey),
                ("ZRaruzoviruService::ZHTTPAsyncMessageHandler: invalid data format: " + error).toRawUTF8());
            continue;
        }
        for (auto& event : events)
        {
            switch (event.kind)
            {
            case ZRaruzoviruEvent::Z_DSP_VALUE:
                dspListeners.callNewestFirst([&](ZRaruzoviruDSPServiceListener& l)
                                             { l.ZDSPRaruzoviruDataUpdated((juce::int64) deviceKey, event.name,
                                                                           event.value); });
                break;
            case ZRaruzoviruEvent::Z_DEVICE_PARAMETER:
                deviceListeners.callNewestFirst([&](ZRaruzoviruDeviceServiceListener& l)
                                                { l.ZDeviceParameterUpdated(deviceKey, event.name, event.value); });
                break;
            case ZRaruzoviruEvent::Z_STATUS:
                ZLogger::Zlog(ZLOG_ERROR, "*** Status flag received :" + juce::String(event.flags));
                deviceListeners.callNewestFirst([&](ZRaruzoviruDeviceServiceListener& l)
                                                { l.ZupdateDeviceStatus(deviceKey, event.flags); });
                break;
            }
        }
    }
}

// ---- operations

bool ZRaruzoviruService::zdeviceOf(ZDeviceID* id, juce::uint64& key, juce::String& host)
{
    auto* device = dynamic_cast<ZRaruzoviruDeviceID*>(id);
    if (device == nullptr)
        return false;
    {
        std::lock_guard<std::recursive_mutex> g(device->fieldLock);
        key = device->deviceID;
        host = device->deviceIPAddressString;
    }
    return true;
}

bool ZRaruzoviruService::ZsendDSPWrite(ZDeviceID* id, const juce::String& resource, const juce::String& value,
                                       int& status)
{
    juce::uint64 key = 0;
    juce::String host;
    if (!zdeviceOf(id, key, host))
        return false;
    status = 400;
    auto connection = zgetHTTPClientConnection(key, host);
    if (connection == nullptr)
        return false;
    connection->ZsendURLRequest(zurl(host, ZRaruzoviruMessage::C_apiPrefix), C_httpPostCmd, C_httpHeader,
                                utf8Body(ZRaruzoviruMessage::ZbuildSetBody(resource, value)),
                                ZgetSettings().requestTimeoutMs, status);
    return zisSuccess(status);
}

bool ZRaruzoviruService::ZreadDeviceCurrentValue(ZDeviceID* id, juce::String& reply, int& status)
{
    juce::uint64 key = 0;
    juce::String host;
    if (!zdeviceOf(id, key, host))
        return false;
    status = 400;
    reply = juce::String();
    if (auto connection = zgetHTTPClientConnection(key, host))
        reply = connection->ZsendURLRequest(zurl(host, ZRaruzoviruMessage::C_currentValueCommand), C_httpGetCmd,
                                            C_httpHeader, {}, ZgetSettings().requestTimeoutMs, status);
    ZLogger::Zlog(ZLOG_ERROR, "Current Value returned \n" + reply);
    return zisSuccess(status);
}

bool ZRaruzoviruService::ZloadDeviceBinaryFile(ZDeviceID* id, const juce::String& path, const juce::uint8* data,
                                               unsigned size, int& status, const juce::String& contentType)
{
    juce::uint64 key = 0;
    juce::String host;
    if (!zdeviceOf(id, key, host))
        return false;
    status = 400;
    const juce::String encoded = ZRaruzoviruMessage::ZencodeUploadPath(path);
    if (encoded.isEmpty() || (data == nullptr && size > 0))
        return false;
    auto connection = zgetHTTPClientConnection(key, host);
    if (connection == nullptr)
        return false;
    // The connection's own lock holds other requests on it until the upload ends; other devices
    // go on meanwhile.
    connection->ZsendURLRequest(zurl(host, ZRaruzoviruMessage::C_filesPrefix + encoded), C_httpPostCmd,
                                contentType.isEmpty() ? C_binaryContent : contentType, juce::MemoryBlock(data, size), ZgetSettings().requestTimeoutMs,
                                status);
    return zisSuccess(status);
}

void ZRaruzoviruService::ZdisconnectRemoteDevice(ZDeviceID* id)
{
    juce::uint64 key = 0;
    juce::String host;
    if (!zdeviceOf(id, key, host))
        return;
    std::lock_guard<std::mutex> d(disconnectLock);
    std::shared_ptr<Connection> http, sse;
    {
        std::lock_guard<std::mutex> g(tableLock);
        const auto found = httpTable.find(key);
        if (found != httpTable.end())
        {
            http = found->second;
            httpTable.erase(found);
        }
        const auto stream = sseTable.find(key);
        if (stream != sseTable.end())
            sse = stream->second;
    }
    // The request connection goes (a request on it ends at once); the stream ends at its next
    // poll and its connection stays, logged on, for the next check to start again.
    if (http != nullptr)
        zdrop(*http);
    if (sse != nullptr)
        sse->client->ZendTransfer();
}
