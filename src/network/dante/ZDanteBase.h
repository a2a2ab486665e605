#pragma once
// The program's side of Dante: the event hub that starts and stops Dante processing, with the
// browse thread and the listeners told of Dante system errors. The environment calls go
// through a seam: by default each succeeds and the network holds no Dante device; a test may
// make any one of them fail.
#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

// 1 is a fatal error; any other type is a warning.
using ZorvanDanteErrorType = int;

class ZDanteSystemErrorListener
{
public:
    virtual ~ZDanteSystemErrorListener() = default;
    // Called on a Dante thread.
    virtual void ZdanteSystemErrorHandler(ZorvanDanteErrorType type, juce::String text) = 0;
};

// The calls made into the Dante environment when processing starts, in their order.
enum class ZDanteCall
{
    none,
    createEnvironment,  // dapi_new
    getRuntime,         // dapi_get_runtime
    getDomainHandler,   // dapi_get_domain_handler
    createRouting,      // dr_devices_new_dapi
    createConmonClient, // conmon_client_new_dapi
    createCMMClient,    // cmm_client_new_dapi
    createBrowser,      // db_browse_new_dapi
    startBrowsing       // db_browse_start_config
};

class ZDanteEnvironment
{
public:
    // Performs one call; false when it failed.
    static bool Zcall(ZDanteCall call);
    // Tests: the call that fails from now on (none: every call succeeds).
    static void ZsetFailingCall(ZDanteCall call);

private:
    static std::atomic<int> failing;
};

// The browse thread: it reports errors found while starting and then waits for devices.
class ZDanteBrowseProcessor : public juce::Thread
{
public:
    ZDanteBrowseProcessor();
    ~ZDanteBrowseProcessor() override;
    void run() override;
    // An error to hand to the base's error listeners once the thread runs.
    void ZqueueError(ZorvanDanteErrorType type, const juce::String& text);

    std::atomic<bool> stopFlag{false};

private:
    juce::CriticalSection lock;
    juce::Array<std::pair<ZorvanDanteErrorType, juce::String>> pendingErrors;
};

class ZDanteBase
{
public:
    static ZDanteBase* ZgetInstance() { return C_Singleton.get(); }
    static void ZcreateInstance();
    static void ZdeleteInstance();

    // Kept once each; told last registered first.
    void ZaddErrorListener(ZDanteSystemErrorListener* listener);
    void ZremoveErrorListener(ZDanteSystemErrorListener* listener);
    int ZgetErrorListenerCount() const;
    // Tells every error listener, on the calling thread.
    void ZreportSystemError(ZorvanDanteErrorType type, const juce::String& text);

    // Sets up the environment, routing, control and monitoring, and browsing, and starts the
    // browse thread. A failed environment set-up is reported as error 1 from the browse thread,
    // never on the calling thread. True when the environment came up.
    bool ZstartDanteProcessing();
    // Stops the browse thread. Does nothing when processing never started.
    void ZstopDanteProcessing();
    bool ZisProcessing() const { return processing; }

    static constexpr const char* C_environmentError =
        "Error setting up Dante Environment! Do you want to exit application?";

private:
    ZDanteBase();
    ZDanteBrowseProcessor browseProcessor;
    mutable juce::CriticalSection lock;
    juce::Array<ZDanteSystemErrorListener*> errorListeners; // not owned
    bool processing = false;
    bool environmentReady = false;

    static std::unique_ptr<ZDanteBase> C_Singleton;
};
