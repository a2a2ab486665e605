// The shared ends of a load into a device: the hand-over that marks it under way before the
// command is queued, and the finish that reports ready or failed.
#include <gtest/gtest.h>

#include "ZMessagePump.h"
#include "ZProxyTestDoubles.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/ZPhysicalDevice.h"

namespace
{
// Collects the letters a proxy sends to its action listeners. It registers itself by pointer, so
// the proxy has to outlive it, as the order of declarations in the tests ensures.
struct Letters : juce::ActionListener
{
    explicit Letters(ZDeviceProxy& p) : proxy(p) { proxy.addActionListener(this); }
    ~Letters() override { proxy.removeActionListener(this); }
    void actionListenerCallback(const juce::String& text) override { received.add(text); }
    juce::StringArray take()
    {
        // JUCE delivers action messages through the message queue, so without this pump the list
        // would still be empty.
        ztest::pumpMessages();
        // Hands out the list and leaves an empty one, so the next call returns later letters only.
        return std::exchange(received, {});
    }
    ZDeviceProxy& proxy;
    juce::StringArray received;
};
} // namespace

TEST(ZDeviceUpload, AWorkerThatFinishesBeforeTheQueueReturnsKeepsItsResult)
{
    // Both results are tried, since a late "under way" mark would overwrite a failure as easily as
    // a success.
    for (const bool success : {true, false})
    {
        ZDeviceProxy proxy(ztest::makeTolmarIdentity(7, "Panel"));
        proxy.ZobjectInitialize();
        ZPhysicalDevice physical(&proxy);
        Letters letters(proxy);
        // The worker ends the load while the command is still being queued.
        EXPECT_TRUE(ZDeviceUpload::ZhandOver(proxy, &physical,
                                             [&]
                                             {
                                                 // Runs inside the queueing call, so it sees the
                                                 // status both objects were given before the command
                                                 // went out.
                                                 EXPECT_EQ(proxy.ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
                                                 EXPECT_EQ(physical.ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
                                                 // Zfinish returns the result it was given, false for
                                                 // a failed load. The "|| true" still reports the
                                                 // command as taken, or ZhandOver would restore the
                                                 // earlier status.
                                                 return ZDeviceUpload::Zfinish(proxy, success) || true;
                                             }));
        EXPECT_EQ(proxy.ZgetReadyStatus(), success ? Z_DEVICE_READY : Z_DEVICE_READY_CHECK_FAILED);
        // One letter for the mark, one for the finish.
        EXPECT_EQ(letters.take(), juce::StringArray({"b", "b"}));
    }
}

TEST(ZDeviceUpload, ARefusedCommandGivesBackTheEarlierStatusAndTheFinishAnnouncesOnlyChanges)
{
    ZDeviceProxy proxy(ztest::makeTolmarIdentity(8, "Panel"));
    proxy.ZobjectInitialize();
    ZPhysicalDevice physical(&proxy);
    // The two earlier statuses differ, so each object must get back its own.
    proxy.ZsetReadyStatus(Z_DEVICE_READY);
    physical.ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
    Letters letters(proxy);

    // The proxy does not take the command.
    EXPECT_FALSE(ZDeviceUpload::ZhandOver(proxy, &physical, [] { return false; }));
    EXPECT_EQ(proxy.ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(physical.ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
    // One letter for leaving ready, one for returning to it.
    EXPECT_EQ(letters.take(), juce::StringArray({"b", "b"}));

    EXPECT_TRUE(ZDeviceUpload::Zfinish(proxy, true));
    EXPECT_FALSE(ZDeviceUpload::Zfinish(proxy, false));
    EXPECT_FALSE(ZDeviceUpload::Zfinish(proxy, false));
    EXPECT_EQ(proxy.ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
    // Ready to ready sends nothing, ready to failed sends one letter, and failed to failed sends
    // nothing.
    EXPECT_EQ(letters.take(), juce::StringArray({"b"}));
}

TEST(ZDeviceUpload, TargetNamesThatCouldLeaveTheDeviceFolderAreRefused)
{
    // Two dots inside a longer name, as in a..b.css, are allowed; a path part that is just ".." is
    // not.
    for (const char* good : {"index.html", "img/logo.png", "a..b.css", "PanelImage_3", "Lua_12.xml"})
        EXPECT_TRUE(ZDeviceUpload::ZisSafeTargetName(juce::String::fromUTF8(good))) << good;
    for (const char* bad : {"", "/etc/passwd", "../x", "img/../../x", "img/..", "a\\b", "a\nb", "tab\tname", "del\x7f"})
        EXPECT_FALSE(ZDeviceUpload::ZisSafeTargetName(juce::String::fromUTF8(bad))) << bad;
}
