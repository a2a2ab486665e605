#pragma once
// The proxy of a parameter of another maker's device driven by raw commands (object 310002):
// a write fills the write template with the value and sends it by TCP or UDP through the
// third-party service's clients; a read sends the read command by TCP and decodes the reply.
// The command test sends a parameter's raw commands, or tries a connection, on a thread of
// its own for the command screens.
#include "proxy/ZDSPProxy.h"

class ZDSP3rdPartyParameterID;

class ZDSP3rdPartyProxy : public ZDSPProxy
{
public:
    static constexpr juce::int32 C_objectID = 310002;

    ZDSP3rdPartyProxy();
    ~ZDSP3rdPartyProxy() override;

    // Copies a third-party parameter; one that is never read counts as known at once.
    void ZinitializeDSPProxyObject(ZDSPParameterID* id) override;
    ZDeviceID* ZgetDeviceIDCache() override { return nullptr; }
    void ZclearDeviceIDCache() override { deviceIDCache = nullptr; }

    // What placing a value in the write template came to.
    enum Placement
    {
        Z_PLACED = 0,          // the field holds the value; the checksum follows
        Z_NOT_PLACED = 1,      // no field (or none that fits the message); the checksum follows
        Z_NO_CHECKSUM = 2,     // the field's width does not suit its format: sent as typed
        Z_VALUE_TOO_WIDE = 3   // the value does not fit its field: nothing may be sent
    };
    // Places value in message (the write template) by the parameter's value format, start and
    // length. Never writes outside the message.
    static Placement ZplaceValue(const ZDSP3rdPartyParameterID& parameter, juce::int32 value,
                                 juce::MemoryBlock& message);
    // The whole write message: template, value, checksum. False (logged) when the value does not
    // fit its field.
    static bool ZbuildWriteMessage(ZDSP3rdPartyParameterID& parameter, juce::int32 value, juce::MemoryBlock& message);

protected:
    bool zDSPWrite() override;
    bool zDSPRead() override;

private:
    juce::CriticalSection sendLock;

    JUCE_DECLARE_NON_COPYABLE(ZDSP3rdPartyProxy)
};

enum Zorvan3rdPartyTestType : juce::int32
{
    Z3RDPARTY_TEST_READ = 0,
    Z3RDPARTY_TEST_WRITE = 1,
    Z3RDPARTY_TEST_CONNECTION = 2 // any other value tests the connection too
};

// One test of a parameter's raw commands on its own thread ("3rdPartyTest_Processor"). The
// parameter is the screen's and must outlive the thread. What was sent and received, and the
// connection result, are published whole under one lock: screens read them with ZreadResults.
class ZDSP3rdPartyTestProcessor : public juce::Thread
{
public:
    ZDSP3rdPartyTestProcessor(Zorvan3rdPartyTestType testType, ZDSP3rdPartyParameterID* parameter);
    ~ZDSP3rdPartyTestProcessor() override;

    void run() override;

    // The parameter's test fields as last published.
    static void ZreadResults(const ZDSP3rdPartyParameterID& parameter, juce::MemoryBlock& sent,
                             juce::MemoryBlock& received, juce::int32& connectionResult);
    // Sets the connection result (the screen sets 1, testing, before it starts a test).
    static void ZsetConnectionResult(ZDSP3rdPartyParameterID& parameter, juce::int32 result);
    // Clears both test blocks.
    static void ZclearTestData(ZDSP3rdPartyParameterID& parameter);

private:
    void zreadTest();
    void zwriteTest();
    void zconnectionTest();
    void zpublish(const juce::MemoryBlock& sent, const juce::MemoryBlock& received);

    Zorvan3rdPartyTestType testType;
    ZDSP3rdPartyParameterID* parameter;

    JUCE_DECLARE_NON_COPYABLE(ZDSP3rdPartyTestProcessor)
};
