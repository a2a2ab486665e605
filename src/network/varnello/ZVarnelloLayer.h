#pragma once
// The Varnello part of the network layer's start-up (the family's descriptor makes the service).
namespace ZVarnello
{
// Makes the TCP server's processor factory give the Varnello processor for the Varnello protocol.
void ZregisterTCPProcessor();
} // namespace ZVarnello
