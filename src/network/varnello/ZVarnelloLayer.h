#pragma once
// The Varnello part of the network layer's start-up and shutdown.
namespace ZVarnello
{
// Registers the Varnello TCP processor and creates the (stopped) service.
void Zinitialise();
// Stops and deletes the service.
void Zshutdown();
// Makes the TCP server's processor factory give the Varnello processor for the Varnello protocol.
void ZregisterTCPProcessor();
} // namespace ZVarnello
