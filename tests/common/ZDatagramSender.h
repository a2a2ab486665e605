#pragma once
// Sends one UDP datagram to 127.0.0.1 from a socket bound to a given 127.0.0.x address, as a
// device on that address announces itself; an announcer repeats some every 300 ms.
#include <juce_core/juce_core.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ztest
{
inline void sendDatagramFrom(const juce::String& from, int port, const juce::String& text)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.toRawUTF8(), &local.sin_addr);
    ::bind(fd, (const sockaddr*) &local, sizeof(local));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons((uint16_t) port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ::sendto(fd, text.toRawUTF8(), text.getNumBytesAsUTF8(), 0, (const sockaddr*) &to, sizeof(to));
    ::close(fd);
}

// Devices announcing themselves from their own addresses, as on a site, while it lives: each text
// is "host datagram", sent to the port every 300 ms.
class ZAnnouncer : public juce::Thread
{
public:
    ZAnnouncer(juce::StringArray lines, int toPort) : juce::Thread("announcer"), texts(std::move(lines)), port(toPort)
    {
        startThread();
    }
    ~ZAnnouncer() override { stopThread(3000); }
    void run() override
    {
        while (!threadShouldExit())
        {
            for (const auto& text : texts)
                sendDatagramFrom(text.upToFirstOccurrenceOf(" ", false, false), port,
                                 text.fromFirstOccurrenceOf(" ", false, false));
            wait(300);
        }
    }

private:
    const juce::StringArray texts;
    const int port;
};
} // namespace ztest
