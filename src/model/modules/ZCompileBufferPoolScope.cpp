/*
 * Owns two buffer-ID pools and publishes them through static pointers in ZCompilableComponent
 * while the scope lives. Construction may be refused without an exception, so the caller has to
 * ask ZcheckInstalled before it compiles.
 */
#include "model/modules/ZCompileBufferPoolScope.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "model/modules/ZCompilableComponent.h"

const char* const ZCompileBufferPoolScope::C_busyMessage =
    "Another schematic compile or validation is in progress. Please retry when it has finished.\n";

ZCompileBufferPoolScope::ZCompileBufferPoolScope(std::unique_ptr<ZUniqueAudioIOBufferID> audioPool,
                                                 std::unique_ptr<ZUniqueLogicIOBufferID> logicPool)
    : audio(std::move(audioPool)), logic(std::move(logicPool))
{
    // Testing for a running compile and then storing the pointers is not atomic, so it relies on a
    // single thread.
    ZASSERT_MODEL_THREAD();
    jassert(audio != nullptr && logic != nullptr);
    // jassert does not stop a release build, so null pools are tested again.
    if (audio == nullptr || logic == nullptr || ZisCompileRunning())
        return;
    ZCompilableComponent::C_audioIOBufferSequencePtr = audio.get();
    ZCompilableComponent::C_logicIOBufferSequencePtr = logic.get();
    installed = true;
}

ZCompileBufferPoolScope::~ZCompileBufferPoolScope()
{
    // A refused scope must leave the pointers alone, since they belong to the scope that is still
    // open.
    if (!installed)
        return;
    // Cleared before the members destroy the pools, so the pointers never dangle.
    ZCompilableComponent::C_audioIOBufferSequencePtr = nullptr;
    ZCompilableComponent::C_logicIOBufferSequencePtr = nullptr;
}

bool ZCompileBufferPoolScope::ZcheckInstalled(ZorvanResultStatus& status, juce::String& message) const
{
    if (installed)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZCompileBufferPoolScope: Compile refused. Another compile or validation holds the "
                              "buffer pools");
    status = ZORVAN_RESULT_FAILED;
    message << C_busyMessage;
    return false;
}

bool ZCompileBufferPoolScope::ZisCompileRunning()
{
    return ZCompilableComponent::C_audioIOBufferSequencePtr != nullptr ||
           ZCompilableComponent::C_logicIOBufferSequencePtr != nullptr;
}
