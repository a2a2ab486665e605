#include "network/va232/ZUDPVA232Server.h"
#include "core/ZLogger.h"

#include <sys/socket.h>

const juce::String ZUDPVA232Server::C_serverName = "VA232_UDP";

ZUDPVA232Server::ZUDPVA232Server(int port, bool& ok, const juce::String& localAddress)
    : ZUDPServer(port, ok, localAddress)
{
    const int on = 1;
    if (ok && ::setsockopt(socket->getRawSocketHandle(), SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) != 0)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZUDPVA232Server->ZUDPVA232Server: Cannot allow broadcasts on port " + juce::String(port));
}

void ZUDPVA232Server::run()
{
    zrunLoop("ZUDPVA232Server", C_serverName, 100, 35, false);
}
