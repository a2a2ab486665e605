// The open-file table: the soft limit raised to the hard one, and the reserve that new device
// connections leave free, refused past it with one log line.
#include "ZLogCapture.h"
#include "ZScopedFileLimit.h"

#include "core/ZOpenFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

using ScopedLimit = ztest::ScopedSoftFileLimit;

TEST(OpenFiles, SoftLimitIsRaisedToTheHardOneAndSaidOnce)
{
    ScopedLimit limit;
    if (limit.saved.rlim_max <= 1024 || limit.saved.rlim_max == RLIM_INFINITY)
        GTEST_SKIP() << "the hard limit here leaves nothing to raise from a desktop's 1,024";
    ASSERT_TRUE(limit.setSoft(1024));
    ZOpenFiles::ZraiseSoftLimit();
    EXPECT_EQ((rlim_t) ZOpenFiles::ZgetSoftLimit(), limit.saved.rlim_max);
    EXPECT_EQ(ZOpenFiles::ZdescribeLimit(), "Open-file limit raised from 1024 to " + juce::String((juce::int64) limit.saved.rlim_max));
    {
        ztest::LogCapture log(ZLOG_ERROR);
        ZOpenFiles::ZlogLimit();
        ZOpenFiles::ZlogLimit();
        EXPECT_EQ(log.count("Open-file limit raised from 1024"), 1);
    }
    // At the hard limit already: nothing to raise, and the text says so.
    ZOpenFiles::ZraiseSoftLimit();
    EXPECT_EQ(ZOpenFiles::ZdescribeLimit(),
              "Open-file limit: " + juce::String((juce::int64) limit.saved.rlim_max) + " (the hard limit)");
}

TEST(OpenFiles, DeviceConnectionsLeaveTheReserveFreeAndRefusalsAreLoggedOnce)
{
    for (const auto& [soft, reserve] : std::vector<std::pair<int, int>>{{256, 64}, {1024, 128}, {20000, 512}})
        EXPECT_EQ(ZOpenFiles::ZgetReserve(soft), reserve) << soft;

    ScopedLimit limit;
    ZOpenFiles::ZresetGrants();
    ztest::LogCapture log(ZLOG_ERROR);
    ZLogger::Zlog(ZLOG_ERROR, "the log is open before the count");
    const int open = ZOpenFiles::ZcountOpen();
    const int soft = open + 64 + 20; // room for 20 descriptors above the reserve
    ASSERT_TRUE(limit.setSoft((rlim_t) soft));
    ASSERT_EQ(ZOpenFiles::ZgetReserve(soft), 64);
    // Granted descriptors count as open until their connection has had time to open them.
    EXPECT_TRUE(ZOpenFiles::ZmayOpenDeviceConnection(6, "Test"));
    EXPECT_TRUE(ZOpenFiles::ZmayOpenDeviceConnection(6, "Test"));
    EXPECT_TRUE(ZOpenFiles::ZmayOpenDeviceConnection(6, "Test"));
    EXPECT_FALSE(ZOpenFiles::ZmayOpenDeviceConnection(6, "Test"));
    EXPECT_FALSE(ZOpenFiles::ZmayOpenDeviceConnection(3, "Test"));
    EXPECT_TRUE(ZOpenFiles::ZmayOpenDeviceConnection(2, "Test"));
    // Files the devices do not own count too: one more file held, and the next is refused.
    const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    EXPECT_FALSE(ZOpenFiles::ZmayOpenDeviceConnection(1, "Test"));
    ::close(held);
    // A table at the line the whole time is one episode, said once.
    EXPECT_EQ(log.count("new Test device connections are refused, keeping 64 for saves"), 1) << log.text();
    EXPECT_EQ(log.count("Open files: " + juce::String(open) + " of " + juce::String(soft)), 1) << log.text();

    ZOpenFiles::ZresetGrants();
}
