#pragma once
// Installs the two buffer-ID pools of one schematic compile or validation as the compilable
// components' current pools for the scope's lifetime, and always clears them when it ends.
// Only one compile or validation runs at a time: a scope opened while another is open installs
// nothing, and the caller refuses its compile with status 2.
//
//     ZCompileBufferPoolScope pools(ZmakePoolOnlyAudioIOBufferIDs(4096, 4097, 4098),
//                                   ZmakePoolOnlyLogicIOBufferIDs(4096, 4097, 4098));
//     if (!pools.ZcheckInstalled(status, message))
//         return false;
#include "core/ZUniqueAudioIOBufferID.h"
#include "core/ZUniqueLogicIOBufferID.h"
#include "model/devices/ZBaseDevice.h"

#include <juce_core/juce_core.h>

#include <memory>

class ZCompileBufferPoolScope
{
public:
    ZCompileBufferPoolScope(std::unique_ptr<ZUniqueAudioIOBufferID> audioPool,
                            std::unique_ptr<ZUniqueLogicIOBufferID> logicPool);
    // Clears the pointers when this scope installed them; the pools go with the scope.
    ~ZCompileBufferPoolScope();

    bool ZisInstalled() const { return installed; }
    // True when this scope holds the pools. Otherwise logs, sets status 2 and appends the reason
    // to message, and returns false.
    bool ZcheckInstalled(ZorvanResultStatus& status, juce::String& message) const;

    ZUniqueAudioIOBufferID& ZgetAudioPool() const { return *audio; }
    ZUniqueLogicIOBufferID& ZgetLogicPool() const { return *logic; }

    // True while some scope holds the pools.
    static bool ZisCompileRunning();

    // The line a refused compile appends to its message.
    static const char* const C_busyMessage;

private:
    std::unique_ptr<ZUniqueAudioIOBufferID> audio;
    std::unique_ptr<ZUniqueLogicIOBufferID> logic;
    bool installed = false;

    JUCE_DECLARE_NON_COPYABLE(ZCompileBufferPoolScope)
    JUCE_PREVENT_HEAP_ALLOCATION
};
