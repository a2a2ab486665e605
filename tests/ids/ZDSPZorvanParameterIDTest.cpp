// The maker's DSP parameter identifier: keys, control string, target strings, element, decoding.
#include "ids/ZDSPZorvanParameterID.h"

#include "ZParameterIDTestSupport.h"

#include <gtest/gtest.h>

namespace
{
void fill(ZDSPZorvanParameterID& id, const char* name, juce::uint16 perm, juce::uint8 type, juce::uint8 channel,
          juce::uint8 aux, juce::uint8 param)
{
    id.ZsetModuleDefinitionName(juce::String(name));
    id.ZsetModulePermID(perm);
    id.ZsetDSPModType(type);
    id.ZsetDSPChannelID(channel);
    id.ZsetDSPAuxID(aux);
    id.ZsetDSPParamID(param);
}

juce::String write(ZDSPZorvanParameterID& id)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(id.ZupdateDSPParamXML(&out));
    return out.toString();
}
} // namespace

TEST(ZDSPZorvanParameterID, ParameterKeyPacksTheFourNumbers)
{
    struct Case
    {
        juce::uint8 type, channel, aux, param;
        juce::uint32 key;
    };
    const Case cases[] = {{0, 0, 0, 0, 0u},
                          {3, 1, 2, 4, 0x03010204u},
                          {128, 0, 0, 0, 0x80000000u},
                          {255, 255, 255, 255, 0xFFFFFFFFu}};
    for (const auto& c : cases)
    {
        ZDSPZorvanParameterID id;
        fill(id, "M1", 1, c.type, c.channel, c.aux, c.param);
        EXPECT_EQ(id.ZgenerateParamKey(), c.key);
        EXPECT_EQ(id.ZgenerateParamKey(), c.key); // all-255 equals the mark and is computed again, same result
    }
}

TEST(ZDSPZorvanParameterID, TypeZeroProxyKey)
{
    ZDSPZorvanParameterID fresh;
    EXPECT_EQ(fresh.ZgenerateParamKey(), 0u);
    EXPECT_EQ(fresh.ZgenerateProxyKey(), (juce::int64)(48ull << 32)); // hash64("0") = 48

    ZDSPZorvanParameterID id;
    fill(id, "M1", 12, 3, 1, 0, 5);
    const juce::uint64 h = zparamtest::hash64("M112");
    EXPECT_EQ((juce::uint64) id.ZgenerateProxyKey(), (h << 32) + 0x03010005u);

    // Module type 128: the parameter key widens with its sign, so the upper half is H - 1.
    ZDSPZorvanParameterID high;
    fill(high, "M1", 12, 128, 0, 0, 0);
    const auto key = (juce::uint64) high.ZgenerateProxyKey();
    EXPECT_EQ(key >> 32, (juce::uint64)(juce::uint32)(h - 1));
    EXPECT_EQ(key & 0xFFFFFFFFu, 0x80000000u);

    // The device does not enter the key.
    ZDSPZorvanParameterID otherDevice;
    fill(otherDevice, "M1", 12, 3, 1, 0, 5);
    otherDevice.ZsetDevicePhysicalID(99);
    EXPECT_EQ(otherDevice.ZgenerateProxyKey(), id.ZgenerateProxyKey());
}

TEST(ZDSPZorvanParameterID, SettersLeaveCachesUntilRegenerated)
{
    ZDSPZorvanParameterID id;
    fill(id, "M1", 12, 3, 1, 0, 5);
    const auto proxy = id.ZgenerateProxyKey();
    const auto param = id.ZgenerateParamKey();

    id.ZsetDSPChannelID(2);
    EXPECT_EQ(id.ZgenerateProxyKey(), proxy);
    EXPECT_EQ(id.ZgenerateParamKey(), param);

    const auto refreshed = id.ZregenerateProxyKey();
    EXPECT_NE(refreshed, proxy);
    EXPECT_EQ(id.ZgenerateParamKey(), 0x03020005u);
    EXPECT_EQ((juce::uint64) refreshed, (zparamtest::hash64("M112") << 32) + 0x03020005u);
}

TEST(ZDSPZorvanParameterID, TextProxyKeyFollowsTheControlString)
{
    ZDSPZorvanParameterID id;
    id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    fill(id, "M1", 12, 3, 1, 0, 5);
    EXPECT_EQ((juce::uint64) id.ZgenerateProxyKey(), zparamtest::hash64("/DSP/M1/12/3/1/0/5"));
    EXPECT_EQ(id.controlString, "/DSP/M1/12/3/1/0/5");

    // A new process type without the outdated flag keeps the old text...
    id.tolmarProcessType = ZTOLMAR_PROCESS_CONTROL;
    EXPECT_EQ((juce::uint64) id.ZregenerateProxyKey(), zparamtest::hash64("/DSP/M1/12/3/1/0/5"));
    // ...and with it the next generation uses the new prefix.
    id.controlStringOutdated = true;
    EXPECT_EQ((juce::uint64) id.ZregenerateProxyKey(), zparamtest::hash64("/CTL/M1/12/3/1/0/5"));

    // A changed field is noticed without the flag.
    id.ZsetDSPAuxID(7);
    id.ZregenerateProxyKey();
    EXPECT_EQ(id.controlString, "/CTL/M1/12/3/1/7/5");

    // DSP type 4: the empty control string hashes to 0 and regeneration changes nothing.
    ZDSPZorvanParameterID odd;
    odd.dspType = 4;
    fill(odd, "M1", 12, 3, 1, 0, 5);
    EXPECT_EQ(odd.ZgenerateProxyKey(), 0);
    odd.ZsetDSPChannelID(9);
    EXPECT_EQ(odd.ZregenerateProxyKey(), 0);
    EXPECT_TRUE(odd.controlString.isEmpty());
}

TEST(ZDSPZorvanParameterID, ProtocolTargetStrings)
{
    struct Case
    {
        int process;
        const char* name;
        juce::uint16 perm;
        juce::uint8 type, channel, aux, param;
        const char* text;
    };
    const Case cases[] = {
        {0, "M1", 12, 3, 1, 0, 5, "/DSP/M1/12/3/1/0/5"},
        {1, "L2", 4, 9, 255, 0, 1, "/CTL/L2/4/9/255/0/1"},
        {2, "B1", 0, 0, 0, 0, 0, "/D_B/B1/0/0/0/0/0"},
        {3, "M1", 12, 3, 1, 0, 5, "/DSP/M1/12/3/1/0/5"},
        {-1, "M1", 12, 3, 1, 0, 5, "/DSP/M1/12/3/1/0/5"},
        {0, "X", 65535, 255, 255, 255, 255, "/DSP/X/65535/255/255/255/255"},
        {0, "", 12, 3, 1, 0, 5, "/DSP//12/3/1/0/5"},
        {1, "UIBTN__C", 5, 9, 255, 0, 3, "/CTL/UIBTN__C/5/9/255/0/3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZDSPZorvanParameterID::ZgenerateProtocolTargetString(c.process, c.name, c.perm, c.type, c.channel,
                                                                       c.aux, c.param),
                  c.text);
}

TEST(ZDSPZorvanParameterID, DecodeTable)
{
    struct Case
    {
        const char* text;
        bool ok;
        int process;
        const char* name;
        juce::uint16 perm;
        juce::uint8 type, channel, aux, param;
        const char* controlString; // after a successful decode
    };
    const Case cases[] = {
        {"/DSP/M1/12/3/1/0/5", true, 0, "M1", 12, 3, 1, 0, 5, "/DSP/M1/12/3/1/0/5"},
        {"/CTL/L2/4/9/255/0/1", true, 1, "L2", 4, 9, 255, 0, 1, "/CTL/L2/4/9/255/0/1"},
        {"/D_B/B1/7/0/0/0/2", true, 2, "B1", 7, 0, 0, 0, 2, "/D_B/B1/7/0/0/0/2"},
        // Numbers are cut to their widths, and the control string is rebuilt in canonical form.
        {"/DSP/M1/70000/300/-1/007/5x", true, 0, "M1", 4464, 44, 255, 7, 5, "/DSP/M1/4464/44/255/7/5"},
        {"/DSP//12/3/1/0/5", true, 0, "", 12, 3, 1, 0, 5, "/DSP//12/3/1/0/5"},
        // Failures after the prefix keep what was read until then.
        {"/DSP/M1/12/3/1/0/", false, 0, "M1", 12, 3, 1, 0, 99, nullptr},
        {"/CTL/M2/13/4", false, 1, "M2", 13, 88, 88, 88, 99, nullptr},
        {"/D_B/NOSLASH", false, 2, "OLD", 77, 88, 88, 88, 99, nullptr},
        {"/XYZ/M1/12/3/1/0/5", false, 0, "OLD", 77, 88, 88, 88, 99, nullptr},
        {"/DS", false, 0, "OLD", 77, 88, 88, 88, 99, nullptr},
        {"", false, 0, "OLD", 77, 88, 88, 88, 99, nullptr},
    };
    for (const auto& c : cases)
    {
        ZDSPZorvanParameterID id;
        id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
        fill(id, "OLD", 77, 88, 88, 88, 99);
        id.ZupdateZorvanControlString();
        const juce::String before = id.controlString;

        EXPECT_EQ(id.ZdecodeParameterFromControlString(c.text), c.ok) << c.text;
        EXPECT_EQ(id.tolmarProcessType, c.process) << c.text;
        EXPECT_EQ(id.ZgetModuleDefinitionName(), c.name) << c.text;
        EXPECT_EQ(id.ZgetModulePermID(), c.perm) << c.text;
        EXPECT_EQ(id.ZgetDSPModType(), c.type) << c.text;
        EXPECT_EQ(id.ZgetDSPChannelID(), c.channel) << c.text;
        EXPECT_EQ(id.ZgetDSPAuxID(), c.aux) << c.text;
        EXPECT_EQ(id.ZgetDSPParamID(), c.param) << c.text;
        EXPECT_EQ(id.controlString, c.ok ? juce::String(c.controlString) : before) << c.text;
        if (c.ok)
        {
            EXPECT_EQ((juce::uint64) id.ZregenerateProxyKey(), zparamtest::hash64(c.controlString)) << c.text;
        }
    }

    // Only text-addressed processors decode; nothing changes otherwise.
    for (int type : {0, 3, 4})
    {
        ZDSPZorvanParameterID id;
        id.dspType = type;
        EXPECT_FALSE(id.ZdecodeParameterFromControlString("/CTL/M1/12/3/1/0/5"));
        EXPECT_EQ(id.tolmarProcessType, 0);
        EXPECT_TRUE(id.ZgetModuleDefinitionName().isEmpty());
    }
}

// Received bytes decode as their text does; one identifier reused for many reports keeps up with each.
TEST(ZDSPZorvanParameterID, ReceivedBytesDecodeAsTheirText)
{
    const std::string cases[] = {
        "/DSP/M1/12/3/1/0/5",
        "/CTL/PEQ____0/4/9/255/0/1",
        "/DSP/M1/70000/300/-1/007/5x",          // rebuilt in canonical form
        "/DSP/M\xC3\xA9/1/2/3/4/5",             // UTF-8 name
        "/DSP/M\xE9/1/2/3/4/5",                 // not UTF-8: read as the text reader reads it
        std::string("/DSP/M\0X/1/2/3/4/5", 19), // NUL inside
        "\xEF\xBB\xBF/DSP/M1/1/2/3/4/5",        // byte order mark
        "/D_B/B1/7/0/0/0/",
        "/XYZ/M1/12/3/1/0/5",
        "",
    };
    ZDSPZorvanParameterID reused;
    reused.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    for (int round = 0; round < 2; ++round)
        for (const auto& bytes : cases)
        {
            ZDSPZorvanParameterID fromText;
            fromText.dspType = ZORVAN_DSP_TYPE_TOLMAR;
            const bool ok =
                fromText.ZdecodeParameterFromControlString(ZInputText::ZdecodeText(bytes.data(), bytes.size()));
            ZDSPZorvanParameterID fresh;
            fresh.dspType = ZORVAN_DSP_TYPE_TOLMAR;
            for (auto* id : {&fresh, &reused})
            {
                EXPECT_EQ(id->ZdecodeParameterFromControlString(bytes.data(), bytes.size()), ok) << bytes;
                if (!ok)
                    continue;
                EXPECT_EQ(id->tolmarProcessType, fromText.tolmarProcessType) << bytes;
                EXPECT_EQ(id->ZgetModuleDefinitionName(), fromText.ZgetModuleDefinitionName()) << bytes;
                EXPECT_EQ(id->ZregenerateParamKey(), fromText.ZregenerateParamKey()) << bytes;
                EXPECT_EQ(id->controlString, fromText.controlString) << bytes;
                EXPECT_EQ(id->ZregenerateProxyKey(), fromText.ZregenerateProxyKey()) << bytes;
            }
        }
    EXPECT_FALSE(reused.ZdecodeParameterFromControlString(nullptr, 0));

    // The decoded control string is the identifier's own, not a share of the caller's text.
    const juce::String text("/DSP/M1/12/3/1/0/5");
    ASSERT_TRUE(reused.ZdecodeParameterFromControlString(text));
    EXPECT_EQ(reused.controlString, text);
    EXPECT_NE(reused.controlString.getCharPointer().getAddress(), text.getCharPointer().getAddress());
}

TEST(ZDSPZorvanParameterID, BuildThenDecodeRestoresTheFields)
{
    const char* names[] = {"PEQ____0", "M1", "CPU____0", "A"};
    juce::Random random(7);
    for (int i = 0; i < 200; ++i)
    {
        ZDSPZorvanParameterID source;
        source.dspType = ZORVAN_DSP_TYPE_RARUZOVIRU;
        source.tolmarProcessType = random.nextInt(3);
        fill(source, names[i % 4], (juce::uint16) random.nextInt(65536), (juce::uint8) random.nextInt(256),
             (juce::uint8) random.nextInt(256), (juce::uint8) random.nextInt(256), (juce::uint8) random.nextInt(256));
        source.ZupdateZorvanControlString();

        ZDSPZorvanParameterID target;
        target.dspType = ZORVAN_DSP_TYPE_TOLMAR;
        ASSERT_TRUE(target.ZdecodeParameterFromControlString(source.controlString));
        EXPECT_EQ(target.tolmarProcessType, source.tolmarProcessType);
        EXPECT_EQ(target.ZgetModuleDefinitionName(), source.ZgetModuleDefinitionName());
        EXPECT_EQ(target.ZgetModulePermID(), source.ZgetModulePermID());
        EXPECT_EQ(target.ZgenerateParamKey(), source.ZgenerateParamKey());
        EXPECT_EQ(target.controlString, source.controlString);
    }
}

TEST(ZDSPZorvanParameterID, GoldenElementAndReadBack)
{
    ZDSPZorvanParameterID id;
    id.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    fill(id, "M1", 12, 3, 1, 0, 5);
    id.ZsetDeviceProjectPermID(3);
    id.ZsetDevicePhysicalID(5);
    EXPECT_EQ(write(id), "\n<DSP_CONTROL DSP_TYPE=\"1\" MN=\"M1\" MID=\"12\" DEVICE_PHYSICAL_ID=\"5\" "
                         "DEVICE_PERM_ID=\"3\" MT=\"3\" C=\"1\" A=\"0\" P=\"5\">\n</DSP_CONTROL>");

    id.tolmarProcessType = ZTOLMAR_PROCESS_DSP_BINARY;
    id.ZsetParameterDescriptionName("Gain & Mute");
    const auto text = write(id);
    EXPECT_EQ(text, "\n<DSP_CONTROL TOL_PROC_T=\"2\" DSP_TYPE=\"1\" MN=\"M1\" MID=\"12\" DEVICE_PHYSICAL_ID=\"5\" "
                    "DEVICE_PERM_ID=\"3\" MT=\"3\" C=\"1\" A=\"0\" P=\"5\" DESC_NAME=\"Gain &amp; Mute\">\n"
                    "</DSP_CONTROL>");

    // The third-party list writes the attributes alone, without the description name.
    juce::MemoryOutputStream attributes;
    ASSERT_TRUE(id.ZupdateDSPParamXMLAttribute(&attributes));
    EXPECT_FALSE(attributes.toString().contains("DESC_NAME"));

    auto element = zparamtest::parse(text);
    ASSERT_NE(element, nullptr);
    ZDSPZorvanParameterID back;
    ASSERT_TRUE(back.ZloadDSPParamXML(element.get()));
    EXPECT_TRUE(back.ZisTheSame(&id));
    EXPECT_EQ(back.ZgetParameterDescriptionName(), "Gain & Mute");
    EXPECT_EQ(back.controlString, "/D_B/M1/12/3/1/0/5"); // rebuilt by reading
    EXPECT_EQ(back.ZgetCachedProxyKey(), -1);            // keys computed at first use
    EXPECT_EQ(write(back), text);

    // Absent TOL_PROC_T and DSP_TYPE read as 0.
    juce::XmlElement bare("DSP_CONTROL");
    bare.setAttribute("MN", "M1");
    ZDSPZorvanParameterID fromBare;
    fromBare.dspType = 2;
    fromBare.tolmarProcessType = 1;
    fromBare.ZloadDSPParamXML(&bare);
    EXPECT_EQ(fromBare.dspType, 0);
    EXPECT_EQ(fromBare.tolmarProcessType, 0);
}

TEST(ZDSPZorvanParameterID, ComparisonsAndCopy)
{
    ZDSPZorvanParameterID a, b;
    fill(a, "M1", 12, 3, 1, 0, 5);
    fill(b, "M1", 12, 3, 1, 0, 5);
    EXPECT_TRUE(a.ZisTheSame(&b));
    b.ZsetParameterDescriptionName("ignored");
    EXPECT_TRUE(a.ZisTheSame(&b));

    b.ZsetDSPChannelID(2);
    EXPECT_FALSE(a.ZisTheSame(&b));
    EXPECT_TRUE(a.ZisSimilarModuleParamType(&b));
    EXPECT_FALSE(a.ZisTheSameChannel(&b));
    EXPECT_TRUE(a.ZisTheSameAux(&b));
    EXPECT_TRUE(a.ZisTheSameParamID(&b));
    EXPECT_TRUE(a.ZisTheSameModulePermID(&b));
    EXPECT_TRUE(a.ZisTheSameDevice(&b));
    b.ZsetDeviceProjectPermID(1);
    EXPECT_FALSE(a.ZisTheSameDevice(&b));

    b.dspType = 1;
    fill(b, "M1", 12, 3, 1, 0, 5);
    b.ZsetDeviceProjectPermID(0);
    EXPECT_FALSE(a.ZisTheSame(&b)); // DSP type differs

    // Empty module names are never the same or similar.
    ZDSPZorvanParameterID e1, e2;
    EXPECT_FALSE(e1.ZisTheSame(&e2));
    EXPECT_FALSE(e1.ZisSimilarModuleType(&e2));
    EXPECT_FALSE(e1.ZisSimilarModuleParamType(&e2));

    // A copy keeps its own (empty) key caches.
    b.ZsetParameterDescriptionName("desc");
    b.ZupdateZorvanControlString();
    b.ZgenerateProxyKey();
    ZDSPZorvanParameterID copy;
    copy.ZcopyFromIDObject(&b);
    EXPECT_TRUE(copy.ZisTheSame(&b));
    EXPECT_EQ(copy.ZgetParameterDescriptionName(), "desc");
    EXPECT_EQ(copy.controlString, b.controlString);
    EXPECT_EQ(copy.ZgetCachedProxyKey(), -1);
    EXPECT_EQ(copy.paramKey, 0xFFFFFFFFu);
    EXPECT_EQ(copy.ZgenerateProxyKey(), b.ZgenerateProxyKey());

    // Periodic behaviour follows module type 1.
    ZDSPZorvanParameterID meter;
    meter.ZsetDSPModType(1);
    EXPECT_TRUE(meter.ZisPeriodicBroadcastFromNetwork());
    EXPECT_FALSE(meter.ZneedPeriodicQueryFromNetwork());
    EXPECT_TRUE(meter.ZvalidateDataValueRange(juce::var("anything")));
}

TEST(ZDSPZorvanParameterID, ModuleNameFromDeviceBytes)
{
    struct Case
    {
        const char* bytes;
        const char* name;
    };
    const Case cases[] = {
        {"ABCDEFGHIJ", "ABCDEFGH"}, // ten bytes: the first eight
        {"ABCDEFGH", "ABCDEFGH"},   // eight bytes: whole
        {"ABC\xFF"
         "EFGHIJKL",
         "ABC"}, // twelve bytes, fourth 0xFF: three
        {"", ""},
    };
    for (const auto& c : cases)
    {
        ZDSPZorvanParameterID id;
        id.ZsetModuleDefinitionName(c.bytes);
        EXPECT_EQ(id.ZgetModuleDefinitionName(), c.name) << c.bytes;
    }
    // A short text is taken whole, each byte one ISO 8859-1 character.
    ZDSPZorvanParameterID latin;
    latin.ZsetModuleDefinitionName("A\xE9");
    EXPECT_EQ(latin.ZgetModuleDefinitionName(), juce::String(juce::CharPointer_UTF8("A\xC3\xA9")));
}
