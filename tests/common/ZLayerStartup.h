#pragma once
// Start-up and shutdown of every layer below the GUI, for the benchmark main and the
// fuzzers (which link them all): lowest layer first, shut down in reverse.
#include "texts/ZTextsLayer.h"
#include "core/ZCoreLayer.h"
#include "definitions/ZDefinitionsLayer.h"
#include "objects/ZObjectsLayer.h"
#include "ids/ZIdsLayer.h"
#include "network/ZNetworkLayer.h"
#include "proxy/ZProxyLayer.h"
#include "lua/ZLuaLayer.h"
#include "model/ZModelLayer.h"

namespace ztest
{
inline void startLayersThroughObjects()
{
    ZTexts::Zinitialise();
    ZCore::Zinitialise();
    ZDefinitions::Zinitialise();
    ZObjects::Zinitialise();
}

inline void startLayersBelowGui()
{
    startLayersThroughObjects();
    ZIds::Zinitialise();
    ZNetwork::Zinitialise();
    ZProxy::Zinitialise(juce::SystemStats::getNumCpus());
    ZLua::Zinitialise();
    ZModel::Zinitialise();
}

inline void shutDownLayersBelowGui()
{
    ZModel::Zshutdown();
    ZLua::Zshutdown();
    ZProxy::Zshutdown();
    ZNetwork::Zshutdown();
    ZIds::Zshutdown();
    ZObjects::Zshutdown();
    ZDefinitions::Zshutdown();
    ZCore::Zshutdown();
    ZTexts::Zshutdown();
}
} // namespace ztest
