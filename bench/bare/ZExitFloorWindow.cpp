// The floor of the application's exit: a framework window doing the work an orderly exit cannot
// leave out, and nothing else ("--exit-floor N"):
// the window takes the main window's size, SIGTERM wakes the message loop through a pipe, the
// shutdown notice is painted over the whole window at once, and the shutdown writes the settings
// through the settings' own safe writer and stops N idle socket threads (each waiting on a UDP
// socket and a wake, all told at once, then joined).
#include "core/ZSystemSetting.h"
#include "texts/ZTextsLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int g_signalWrite = -1;

extern "C" void zonSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalWrite, &byte, 1);
}

// Threads each waiting on a loopback UDP socket and one shared wake, as idle device services wait.
class IdleSocketThreads
{
public:
    explicit IdleSocketThreads(int count)
    {
        wake = ::eventfd(0, EFD_CLOEXEC);
        for (int i = 0; i < count; ++i)
        {
            const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            sockets.push_back(fd);
            threads.emplace_back(
                [fd, this]
                {
                    char buffer[1500];
                    for (;;)
                    {
                        pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
                        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0)
                            return;
                        if ((fds[0].revents & POLLIN) != 0)
                            [[maybe_unused]] const auto got = ::recv(fd, buffer, sizeof(buffer), 0);
                    }
                });
        }
    }
    // Every wait woken at once, then each thread joined and its socket closed.
    void stop()
    {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof(one));
        for (auto& thread : threads)
            thread.join();
        threads.clear();
        for (int fd : sockets)
            ::close(fd);
        sockets.clear();
        ::close(wake);
    }

private:
    int wake = -1;
    std::vector<int> sockets;
    std::vector<std::thread> threads;
};

class BareApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Bare Window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }

    void initialise(const juce::String&) override
    {
        const auto arguments = getCommandLineParameterArray();
        const int at = arguments.indexOf("--exit-floor");
        exitFloor = at >= 0;
        window = std::make_unique<juce::DocumentWindow>("Bare Window", juce::Colours::darkgrey,
                                                        juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar(true);
        window->setContentOwned(new juce::Component(), false);
        if (!exitFloor)
        {
            window->setSize(1200, 700);
            window->setVisible(true);
            return;
        }
        ZTexts::Zinitialise();
        ZSystemSetting::ZinitializeApplication();
        idleThreads = std::make_unique<IdleSocketThreads>(arguments[at + 1].getIntValue());
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        const auto area = display != nullptr ? display->userArea : juce::Rectangle<int>(0, 0, 1280, 800);
        window->centreWithSize(area.getWidth(), area.getHeight());
        window->setVisible(true);

        int fds[2];
        if (::pipe(fds) == 0)
        {
            ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
            signalRead = fds[0];
            g_signalWrite = fds[1];
            juce::LinuxEventLoop::registerFdCallback(signalRead, [this](int) { quitWithNotice(); });
            struct sigaction action = {};
            action.sa_handler = zonSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            ::sigaction(SIGTERM, &action, nullptr);
        }
    }

    void shutdown() override
    {
        if (exitFloor)
        {
            juce::LinuxEventLoop::unregisterFdCallback(signalRead);
            ZSystemSetting::C_Singleton.modified = true;
            ZSystemSetting::ZsaveSystemXML();
            idleThreads->stop();
        }
        notice.reset();
        window.reset();
    }

private:
    void quitWithNotice()
    {
        char bytes[16];
        [[maybe_unused]] const auto got = ::read(signalRead, bytes, sizeof(bytes));
        if (notice != nullptr)
            return;
        auto* content = window->getContentComponent();
        notice = std::make_unique<juce::Label>("Shutdown", "Shutting down application... ");
        notice->setColour(juce::Label::backgroundColourId, juce::Colours::black.withAlpha((juce::uint8) 0x99));
        notice->setColour(juce::Label::textColourId, juce::Colours::white);
        notice->setFont(juce::Font(30.0f));
        notice->setJustificationType(juce::Justification::centred);
        notice->setBounds(content->getLocalBounds());
        content->addAndMakeVisible(*notice);
        if (auto* peer = window->getPeer())
            peer->performAnyPendingRepaintsNow();
        quit();
    }

    bool exitFloor = false;
    int signalRead = -1;
    std::unique_ptr<juce::DocumentWindow> window;
    std::unique_ptr<juce::Label> notice;
    std::unique_ptr<IdleSocketThreads> idleThreads;
};
} // namespace

START_JUCE_APPLICATION(BareApplication)
