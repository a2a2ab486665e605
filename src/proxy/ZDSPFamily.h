#pragma once
// What a processor family does for the proxy of one of its DSP parameters (ZDSPZorvanProxy):
// the command texts and one write or read exchange. Each family registers its row for its DSP
// type when the proxy layer starts and takes it back when the layer shuts down; the proxy
// calls through the row and refuses a DSP type no family serves.
#include <juce_core/juce_core.h>

class ZDeviceID;
class ZDSPZorvanParameterID;

class ZDSPFamily
{
public:
    // DSP types 0 to C_maxDSPTypes - 1 can have a row.
    static constexpr int C_maxDSPTypes = 16;

    virtual ~ZDSPFamily() = default;

    // The write command of value (write true) or the read command as text; false leaves text
    // as it was.
    virtual bool ZcommandText(ZDSPZorvanParameterID& parameter, ZDeviceID& device, bool write, juce::int32 value,
                              juce::String& text) const = 0;
    // One write exchange of value. On failure false, with failure naming it (the proxy logs
    // it once its send lock is released).
    virtual bool Zwrite(ZDSPZorvanParameterID& parameter, ZDeviceID& device, const juce::var& value,
                        int valueDataType, const char*& failure) const = 0;
    // One read exchange into value; on failure false, with failure as above.
    virtual bool Zread(ZDSPZorvanParameterID& parameter, ZDeviceID& device, int valueDataType, juce::var& value,
                       const char*& failure) const = 0;
    // Whether the proxy of the parameter carries the family's value-update subscription, which
    // the proxy registry then keeps to renew after a reconnection.
    virtual bool ZcarriesSubscription(ZDSPZorvanParameterID&) const { return false; }
    // Whether the proxy registry follows a device of the family from its first parameter proxy on.
    virtual bool ZfollowsNewDevices() const { return false; }
    // For the family following devices: enters the device into its service's list of devices
    // interested in its DSP broadcasts unless it is entered with that service instance already
    // (enteredWith), and returns the instance it is entered with now (enteredWith without a
    // service). ZleaveInterest takes the device out of the list.
    virtual const void* ZenterInterest(juce::uint64 /*deviceKey*/, const void* enteredWith) const
    {
        return enteredWith;
    }
    virtual void ZleaveInterest(juce::uint64 /*deviceKey*/) const {}
    // Asks the device, through the family's service, to send its updates of the targets' values,
    // or to stop; false when the family carries no subscriptions or its service is gone.
    virtual bool ZsendSubscription(ZDeviceID* /*device*/, juce::Array<juce::String*>& /*targets*/,
                                   bool /*subscribe*/) const
    {
        return false;
    }

    // Enters the row for the DSP type; false (nothing entered) for a type out of range or one
    // another row serves.
    static bool Zregister(juce::int32 dspType, const ZDSPFamily& family);
    // Takes the row out when it is the one serving the type. Rows live as long as the program:
    // a call that found a row before may still use it.
    static void Zunregister(juce::int32 dspType, const ZDSPFamily& family);
    // The row serving the DSP type, or null.
    static const ZDSPFamily* Zfind(juce::int32 dspType);

    // The value as a 32-bit integer: integers and booleans as they are, doubles truncated,
    // texts read as decimal; a non-finite or out-of-range number, or a value of another kind,
    // is refused (false, out unchanged).
    static bool ZintegerOf(const juce::var& value, juce::int32& out);
};
