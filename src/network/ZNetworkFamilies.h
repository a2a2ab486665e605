#pragma once
// The device families' parts of the network layer's start-up: each registers the TCP processors
// of its servers with the processor factory (the family's descriptor makes the service). Each
// is defined in its family's folder and has one entry in the layer's list (ZNetworkLayer.cpp),
// registered in that order; the layer's shutdown unregisters every processor.
namespace ZNetworkFamilies
{
void Ztolmar();
void Zvarnello();
} // namespace ZNetworkFamilies
