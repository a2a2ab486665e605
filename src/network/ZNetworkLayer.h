#pragma once
// Start-up and shutdown of the network layer (see texts/ZTextsLayer.h for the order).
namespace ZNetwork
{
// Ignores SIGPIPE, creates the thread clean-up and the network tick (ticking by hand until
// ZstartNetworkTimer) and lets the protocol folders register their TCP processors.
void Zinitialise();
// Starts the one-second network timer and its watchdog (the application does this).
void ZstartNetworkTimer();
// Deletes the network tick, then the thread clean-up once its threads have ended.
void Zshutdown();
} // namespace ZNetwork
