#pragma once
// Holds a listening socket's queue full, so that connect requests to it are lost as on a lossy
// link: the connecting side's TCP sends them again (after a second), and they get in once the
// hold is released. While held, the listener's owner must take no connection.
#include <juce_core/juce_core.h>

#include <sys/socket.h>

#include <memory>

namespace ztest
{
class ListenQueueHold
{
public:
    ~ListenQueueHold() { Zrelease(); }

    // A queue of one, filled by a connection of its own. True once connects are lost.
    bool Zhold(juce::StreamingSocket& listening, const juce::String& address, int port)
    {
        Zrelease();
        if (::listen(listening.getRawSocketHandle(), 0) != 0)
            return false;
        listener = &listening;
        filler = std::make_unique<juce::StreamingSocket>();
        return filler->connect(address, port, 30000);
    }

    // Takes the filling connection back and opens the queue again.
    void Zrelease()
    {
        if (listener == nullptr)
            return;
        if (filler != nullptr && filler->isConnected() && listener->waitUntilReady(true, 30000) == 1)
            std::unique_ptr<juce::StreamingSocket>(listener->waitForNextConnection());
        filler.reset();
        ::listen(listener->getRawSocketHandle(), SOMAXCONN);
        listener = nullptr;
    }

private:
    juce::StreamingSocket* listener = nullptr;
    std::unique_ptr<juce::StreamingSocket> filler;
};
} // namespace ztest
