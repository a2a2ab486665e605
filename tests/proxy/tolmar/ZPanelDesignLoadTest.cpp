// The Zwall and Ztouch design upload against the Tolmar test peer: the files land under each
// class's device paths, the cached Lua drivers follow the list, and a refused step stops the
// upload with its line and the failed status.
#include "ZTolmarProxyFixture.h"

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/ZImageFile.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

#include <cstring>

using namespace ztest;

namespace
{
ZVarnelloPanelConfig::Ptr panelConfig(juce::uint64 deviceID, const char* config, const char* generic)
{
    ZVarnelloPanelConfig::Ptr image = new ZVarnelloPanelConfig();
    std::memcpy(image->ZcreatePanelConfigBuffer((juce::uint32) std::strlen(config)), config, std::strlen(config));
    if (std::strlen(generic) > 0)
        std::memcpy(image->ZcreatePanelGenericProtocolBuffer((juce::uint32) std::strlen(generic)), generic,
                    std::strlen(generic));
    image->ZsetDeviceID(deviceID);
    return image;
}

class ZPanelDesignLoadTest : public TolmarProxyFixture
{
protected:
    // A control surface of class P on the peer's address.
    template <class P>
    std::unique_ptr<P> surface()
    {
        auto* processor = discover();
        if (processor == nullptr)
            return nullptr;
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->ZcopyFromIDObject(processor->ZgetTolmarDeviceID(), false);
        return std::make_unique<P>(std::move(identity));
    }
    static bool cacheDriver(juce::uint32 id, const char* text)
    {
        const juce::File file(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id));
        return file.getParentDirectory().createDirectory().wasOk() && file.replaceWithText(text);
    }
    ZProxyValues values(const char* generic, const char* drivers, const char* name = "Lobby") const
    {
        return {juce::var(panelConfig(peer->macKey(), "<panel/>", generic).get()), juce::var(drivers), juce::var(name)};
    }

    template <class P>
    void expectUpload()
    {
        SCOPED_TRACE(P::C_paths.className);
        auto proxy = surface<P>();
        ASSERT_NE(proxy, nullptr);
        ASSERT_TRUE(cacheDriver(12, "<twelve/>"));
        ASSERT_TRUE(cacheDriver(7, "<seven/>"));
        const juce::String lua(P::C_paths.luaDriverFolder);
        proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        const int first = peer->requests().size();

        ASSERT_TRUE(proxy->ZperformRemoteCommand(19, values("<protocols/>", "12 7\n"))) << log->text();
        EXPECT_EQ(peer->file("/./ControlPanelConfig.xml"), bytesOf("<panel/>"));
        EXPECT_EQ(peer->file(P::C_paths.genericProtocolPath), bytesOf("<protocols/>"));
        EXPECT_EQ(peer->file(lua + "Lua_12.xml"), bytesOf("<twelve/>"));
        EXPECT_EQ(peer->file(lua + "Lua_7.xml"), bytesOf("<seven/>"));
        EXPECT_EQ(peer->value("/Dev/Name"), "Lobby");
        EXPECT_TRUE(peer->runs().contains("/Dev/NetlistRun:1"));
        EXPECT_EQ(fileBytes(ZImageFile::ZgetCacheFile(peer->macKey(), "_Panel.xml")), bytesOf("<panel/>"));
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
        // Driver 12 before driver 7; the name, then "Run", last.
        const auto sent = requestsSince(first);
        const auto at = [&](const juce::String& part)
        {
            for (int i = 0; i < sent.size(); ++i)
                if (sent[i].contains(part))
                    return i;
            return -1;
        };
        EXPECT_LT(at("Lua_12.xml"), at("Lua_7.xml"));
        EXPECT_LT(at("Lua_7.xml"), at("/Dev/Name"));
        EXPECT_LT(at("/Dev/Name"), at("/Dev/NetlistRun"));

        // Without generic protocols the device's file is removed; an empty list sends no driver.
        ASSERT_TRUE(proxy->ZperformRemoteCommand(19, values("", ""))) << log->text();
        EXPECT_TRUE(peer->file(P::C_paths.genericProtocolPath).empty());
    }
};
} // namespace

TEST(ZPanelDesignLoad, DriverListsAreCutAtEverySeparator)
{
    const std::vector<std::pair<const char*, std::vector<juce::int64>>> cases{
        {"", {}},     {"12 7\n", {12, 7, 0}},         {"12\t\r7", {12, 0, 7}}, {"-3x +5", {-3, 5}},
        {"abc", {0}}, {"99999999999", {99999999999}},
    };
    for (const auto& [text, ids] : cases)
        EXPECT_EQ(ZPanelDesignLoad::ZparseDriverList(text), ids) << text;
}

TEST_F(ZPanelDesignLoadTest, WallAndZtouchUploadTheirFilesDriversNameAndRun)
{
    expectUpload<ZZwallDeviceProxy>();
    expectUpload<ZZtouchDeviceProxy>();
}

TEST_F(ZPanelDesignLoadTest, ARefusedStepStopsTheUploadWithItsLine)
{
    auto proxy = surface<ZZtouchDeviceProxy>();
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(cacheDriver(12, "<twelve/>"));
    ASSERT_TRUE(cacheDriver(7, "<seven/>"));
    struct Case
    {
        const char* refused;
        const char* generic;
        const char* line;
    };
    const Case cases[] = {
        {"/./ControlPanelConfig.xml", "<p/>", "::zloadDevicePanelConfig: error updating device Panel Config!"},
        {"/./ConfigXML/CustomGenericProtocolConf.xml", "<p/>",
         "::zloadDevicePanelConfig: error updating device generic protocol definition!"},
        {"/./ConfigXML/CustomGenericProtocolConf.xml", "",
         "::zloadDevicePanelConfig: error deleting device generic protocol definition!"},
        {"/Dev/Name", "<p/>", "::zloadDevicePanelConfig: error setting device name!"},
        {"/Dev/NetlistRun", "<p/>", "::zloadDevicePanelConfig: error sending netwlist run command to device!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        const int first = peer->requests().size();
        const int runs = peer->runs().size();
        peer->failTargetOnce(c.refused);
        proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        EXPECT_FALSE(proxy->ZperformRemoteCommand(19, values(c.generic, "12 7")));
        EXPECT_TRUE(log->contains(juce::String("ZZtouchDeviceProxy") + c.line));
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
        // Nothing after the refused step.
        const auto sent = requestsSince(first);
        EXPECT_TRUE(sent[sent.size() - 1].contains(c.refused)) << sent.joinIntoString("|");
        EXPECT_EQ(peer->runs().size(), runs);
    }

    // A cache file that cannot be written (no device ID): no name, no "Run".
    const int first = peer->requests().size();
    ZProxyValues noCache{juce::var(panelConfig(0, "<panel/>", "").get()), juce::var(""), juce::var("X")};
    EXPECT_FALSE(proxy->ZperformRemoteCommand(19, noCache));
    EXPECT_TRUE(log->contains("ZZtouchDeviceProxy->zloadDevicePanelConfig: error writing Schematic to cache file!"));
    EXPECT_FALSE(requestsSince(first).joinIntoString("|").contains("/Dev/Name"));

    // A refused driver file is logged; the other driver, the name and "Run" follow.
    peer->failTargetOnce("/./LuaDriverCache/Lua_12.xml");
    EXPECT_TRUE(proxy->ZperformRemoteCommand(19, values("", "12 7", "Hall"))) << log->text();
    EXPECT_TRUE(
        log->contains("ZZtouchDeviceProxy::zloadDevicePanelConfig: error updating Lua device driver definition!"));
    EXPECT_EQ(peer->file("/./LuaDriverCache/Lua_7.xml"), bytesOf("<seven/>"));
    EXPECT_EQ(peer->value("/Dev/Name"), "Hall");
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
}

TEST_F(ZPanelDesignLoadTest, WrongValuesOrIdentityAndTheOnlineLife)
{
    auto wall = surface<ZZwallDeviceProxy>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->ZgetFirmwarePath(), "/root/tmp/Firmware.zip");
    EXPECT_EQ(surface<ZZtouchDeviceProxy>()->ZgetFirmwarePath(), "/./Firmware.zip");

    // Values without a configuration: false, the status kept.
    wall->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    EXPECT_FALSE(wall->ZperformRemoteCommand(19, {juce::var("no image"), juce::var(""), juce::var("X")}));
    EXPECT_EQ(wall->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);

    // The log-file flag follows the device's log file while the service runs the proxies.
    const int savedMode = ZTolmarDeviceProxy::C_tolmarDeviceProxyMode.exchange(1);
    peer->setImage("file:/root/tmp/zorvan_runtime.log", bytesOf("boot"));
    EXPECT_TRUE(wall->ZperformRemoteCommand(6, {}));
    EXPECT_TRUE(wall->ZhasLogFile());
    EXPECT_EQ(wall->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_TRUE(wall->ZperformRemoteCommand(7, {}));
    EXPECT_FALSE(wall->ZhasLogFile());
    peer->setImage("file:/root/tmp/zorvan_runtime.log", {});
    EXPECT_TRUE(wall->ZperformRemoteCommand(6, {}));
    EXPECT_FALSE(wall->ZhasLogFile());
    ZTolmarDeviceProxy::C_tolmarDeviceProxyMode = savedMode;

    // An identity of another family.
    ZZwallDeviceProxy foreign(std::make_unique<ZVarnelloDeviceID>());
    EXPECT_FALSE(foreign.ZperformRemoteCommand(19, values("", "")));
    EXPECT_TRUE(log->contains("ZZwallDeviceProxy::zloadDevicePanelConfig: Invalid Device ID object"));
    EXPECT_EQ(foreign.ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
}
