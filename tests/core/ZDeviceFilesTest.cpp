// Per-device file names in the data folder.
#include "ZTestSupport.h"
#include "core/ZDeviceFiles.h"
#include "core/ZSystemSetting.h"

#include <gtest/gtest.h>

TEST(ZDeviceFiles, NamesAreTheDecimalDeviceIDFollowedByTheTail)
{
    const juce::String saved = ZSystemSetting::C_Singleton.dataFolder;
    ZSystemSetting::C_Singleton.dataFolder = "/data/Tolmar";
    EXPECT_EQ(ZDeviceFiles::ZgetDeviceTemporaryFile(123456789012ull, "ZTouchConfig.xml").getFullPathName(),
              "/data/Tolmar/123456789012temp_ZTouchConfig.xml");
    EXPECT_EQ(ZDeviceFiles::ZgetDeviceFile(42, "_Netlist.dat").getFullPathName(), "/data/Tolmar/42_Netlist.dat");
    // IDs with the top bit set are written unsigned, as the image cache files always were.
    EXPECT_EQ(ZDeviceFiles::ZgetDeviceFile(0x8000000000000001ull, "_Preset.dat").getFileName(),
              "9223372036854775809_Preset.dat");
    ZSystemSetting::C_Singleton.dataFolder = saved;
}
