#include "network/raruzoviru/ZRaruzoviruDiscovery.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"

ZRaruzoviruDiscovery::ZRaruzoviruDiscovery(const juce::String& type, int port, bool& ok,
                                           const juce::String& localAddress)
    : ZUDPServer(port, ok, localAddress), serviceType(type)
{
}

ZRaruzoviruDiscovery::~ZRaruzoviruDiscovery()
{
    if (socket != nullptr)
        ZstopServer();
    ZstopThread();
}

bool ZRaruzoviruDiscovery::ZreadAnnouncement(const void* data, size_t size, const juce::String& type,
                                             const juce::String& sender, juce::int64 nowMs,
                                             ZRaruzoviruDiscoveredService& service)
{
    if (size == 0 || size > (size_t) C_maxDatagram || type.isEmpty())
        return false;
    const auto element = ZInputText::ZparseXMLBytes(data, size);
    if (element == nullptr || !element->hasTagName(type))
        return false;
    service.instanceID = element->getStringAttribute("id");
    if (service.instanceID.trim().isEmpty())
        return false;
    service.description = element->getStringAttribute("name");
    service.address = sender;
    service.port = element->getIntAttribute("port");
    service.lastSeenMs = nowMs;
    return true;
}

juce::String ZRaruzoviruDiscovery::zkeyOf(const ZRaruzoviruDiscoveredService& service)
{
    return service.address + " " + service.instanceID;
}

void ZRaruzoviruDiscovery::run()
{
    if (socket == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDiscovery->run: Not able to run UDP Server Thread on port " +
                                      juce::String(serverPort));
        return;
    }
    stopped = false;
    unsigned char buffer[C_maxDatagram];
    while (!threadShouldExit() && !stopped.load())
    {
        juce::String sender;
        int senderPort = 0;
        const int n = zreceive(buffer, (int) sizeof(buffer), 200, sender, senderPort);
        const juce::int64 now = juce::Time::currentTimeMillis();
        ZRaruzoviruDiscoveredService service;
        const bool heard =
            n > 0 && !stopped.load() && ZreadAnnouncement(buffer, (size_t) n, serviceType, sender, now, service);
        std::lock_guard<std::mutex> g(listLock);
        for (auto it = services.begin(); it != services.end();)
            it = now - it->second.lastSeenMs >= C_keepMs ? services.erase(it) : std::next(it);
        if (!heard)
            continue;
        const juce::String key = zkeyOf(service);
        if (services.count(key) == 0)
        {
            int fromSender = 0;
            auto oldest = services.end();
            for (auto it = services.begin(); it != services.end(); ++it)
                if (it->second.address == service.address)
                {
                    ++fromSender;
                    if (oldest == services.end() || it->second.lastSeenMs < oldest->second.lastSeenMs)
                        oldest = it;
                }
            if (fromSender >= C_maxPerSender)
                services.erase(oldest);
        }
        const bool known = services.count(key) != 0;
        if (services.size() < (size_t) C_maxServices || known)
        {
            services[key] = service;
            if (!known)
                heardNew = true;
        }
    }
}

std::vector<ZRaruzoviruDiscoveredService> ZRaruzoviruDiscovery::ZgetServices() const
{
    std::lock_guard<std::mutex> g(listLock);
    std::vector<ZRaruzoviruDiscoveredService> list;
    list.reserve(services.size());
    for (const auto& entry : services)
        list.push_back(entry.second);
    return list;
}
