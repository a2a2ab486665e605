// Third-party names of module parameters: set, rename and remove against the device's names and
// count, the saved list and its order, the project table, and the image records.
#include <gtest/gtest.h>

#include "ZDSPModuleTestSupport.h"
#include "core/ZUniqueName.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/varnello/ZDSPVarnello3rdPartyControlConfig.h"
#include "model/modules/ZDSP3rdPartyControlList.h"

using namespace zdsp;

namespace
{
constexpr int C_voiceMixer = 58; // uses aux

int key(int type, int channel, int aux, int parameter)
{
    return type << 24 | channel << 16 | aux << 8 | parameter;
}

// The keys of the saved entries, in the saved order.
juce::Array<int> savedKeys(ZDSPModuleComponent& module)
{
    juce::Array<int> keys;
    auto xml = ZInputText::ZparseXMLText(saveModule(module));
    if (auto* list = xml != nullptr ? xml->getChildByName("DSP_3RDPARTY_LIST") : nullptr)
        for (auto* entry : list->getChildIterator())
            keys.add(key(entry->getIntAttribute("MT"), entry->getIntAttribute("C"), entry->getIntAttribute("A"),
                         entry->getIntAttribute("P")));
    return keys;
}

juce::String hex(const unsigned char* bytes, int size)
{
    return juce::String::toHexString(bytes, size, 0);
}
} // namespace

TEST(ZDSP3rdPartyControl, SetRenameAndRemoveKeepTheDeviceNamesAndCount)
{
    auto gain = makeModule(C_gain, 2, 2, 1);
    ZUniqueName names;
    juce::uint32 count = 0;
    ASSERT_TRUE(gain->Zset3rdPartyConfig(key(0, 0, 0, 1), "Level", names, count));
    ASSERT_TRUE(gain->Zset3rdPartyConfig(key(0, 1, 0, 1), "Level 2", names, count));
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(names.ZisNameUsed("LEVEL"));
    EXPECT_FALSE(gain->Zset3rdPartyConfig(key(0, 0, 0, 2), "level", names, count)); // taken, any case
    EXPECT_EQ(count, 2u);

    // The same name again: true and modified; another letter case of it: refused.
    gain->modified = false;
    EXPECT_TRUE(gain->Zset3rdPartyConfig(key(0, 0, 0, 1), "Level", names, count));
    EXPECT_TRUE(gain->modified);
    EXPECT_FALSE(gain->Zset3rdPartyConfig(key(0, 0, 0, 1), "LEVEL", names, count));
    // A rename frees the old name.
    EXPECT_TRUE(gain->Zset3rdPartyConfig(key(0, 0, 0, 1), "Main", names, count));
    EXPECT_FALSE(names.ZisNameUsed("Level"));
    juce::String name;
    EXPECT_TRUE(gain->thirdPartyControlList->ZgetConfigName(key(0, 0, 0, 1), name));
    EXPECT_EQ(name, "Main");
    EXPECT_EQ(count, 2u);

    // A missing key: false and not modified.
    gain->modified = false;
    EXPECT_FALSE(gain->Zremove3rdPartyConfig(key(0, 3, 0, 1), names, count));
    EXPECT_FALSE(gain->modified);
    EXPECT_TRUE(gain->Zremove3rdPartyConfig(key(0, 1, 0, 1), names, count));
    EXPECT_TRUE(gain->modified);
    EXPECT_EQ(count, 1u);
    EXPECT_FALSE(names.ZisNameUsed("Level 2"));
    // -1: every entry; again on the empty list: still true; the empty list stays and is saved.
    EXPECT_TRUE(gain->Zremove3rdPartyConfig(-1, names, count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(names.ZgetNumNames(), 0);
    EXPECT_TRUE(gain->Zremove3rdPartyConfig(-1, names, count));
    EXPECT_EQ(count, 0u);
    ASSERT_NE(gain->thirdPartyControlList, nullptr);
    EXPECT_TRUE(saveModule(*gain).contains("<DSP_3RDPARTY_LIST DEF_ID=\"230003\" MAX_CONFIG=\"1000\">\n"
                                           "</DSP_3RDPARTY_LIST>"));
    // No list: nothing to remove.
    auto plain = makeModule(C_gain);
    EXPECT_FALSE(plain->Zremove3rdPartyConfig(-1, names, count));
}

TEST(ZDSP3rdPartyControl, DeviceLimitRefusesNewNamesOnly)
{
    for (const auto& [dspType, limit] : {std::pair<int, juce::uint32>{0, 100u}, {1, 1000u}})
    {
        SCOPED_TRACE(dspType);
        auto gain = makeModule(C_gain, 1, 1, dspType);
        ZUniqueName names;
        juce::uint32 count = 0;
        ASSERT_TRUE(gain->Zset3rdPartyConfig(key(0, 0, 0, 1), "Level", names, count));
        count = limit - 1; // the device's other modules hold the rest
        ASSERT_TRUE(gain->Zset3rdPartyConfig(key(0, 0, 0, 2), "Mute", names, count));
        EXPECT_EQ(count, limit);
        EXPECT_FALSE(gain->Zset3rdPartyConfig(key(0, 1, 0, 1), "More", names, count));
        EXPECT_TRUE(gain->Zset3rdPartyConfig(key(0, 0, 0, 1), "Renamed", names, count));
        EXPECT_EQ(count, limit);
    }
}

// The saved entries: escaped names, description attributes; read back exactly; children with another
// tag or a repeated key are not taken.
TEST(ZDSP3rdPartyControl, ListElementReadsAndWrites)
{
    ztest::LogCapture log;
    auto gain = makeModule(C_gain, 1, 1, 1);
    ZUniqueName names;
    juce::uint32 count = 0;
    ASSERT_TRUE(gain->Zset3rdPartyConfig(key(5, 2, 3, 1), "A&B \"<x>\"", names, count));
    const juce::String saved = saveModule(*gain);
    EXPECT_TRUE(saved.endsWith("\n<DSP_3RDPARTY_LIST DEF_ID=\"230003\" MAX_CONFIG=\"1000\">"
                               "\n<DSP_3RD_PARTY MT=\"5\" C=\"2\" A=\"3\" P=\"1\" N=\"A&amp;B &quot;&lt;x&gt;&quot;\">"
                               "</DSP_3RD_PARTY>\n</DSP_3RDPARTY_LIST>\n</COMPONENT>"))
        << saved;
    auto loaded = loadModule(saved);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(saveModule(*loaded), saved);
    juce::String name;
    ASSERT_TRUE(loaded->thirdPartyControlList->ZgetConfigName(key(5, 2, 3, 1), name));
    EXPECT_EQ(name, "A&B \"<x>\"");

    const juce::String odd =
        saved.replace("</DSP_3RDPARTY_LIST>",
                      "<dsp_3rd_party MT=\"0\" C=\"0\" A=\"0\" P=\"2\" N=\"Lower\"></dsp_3rd_party>"
                      "<DSP_3RD_PARTY MT=\"5\" C=\"2\" A=\"3\" P=\"1\" N=\"Again\"></DSP_3RD_PARTY>"
                      "<DSP_3RD_PARTY P=\"2\"></DSP_3RD_PARTY></DSP_3RDPARTY_LIST>");
    auto read = loadModule(odd);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->thirdPartyControlList->ZgetNumConfigs(), 2);
    EXPECT_TRUE(read->thirdPartyControlList->ZgetConfigName(key(5, 2, 3, 1), name));
    EXPECT_EQ(name, "A&B \"<x>\""); // the first of a repeated key
    EXPECT_TRUE(read->thirdPartyControlList->ZgetConfigName(key(0, 0, 0, 2), name));
    EXPECT_EQ(name, ""); // missing attributes: 0 and empty
    EXPECT_EQ(log.count("ZDSP3rdPartyControlList::zaddConfig: Error adding 3rd party config to list"), 1);
}

// Entries are saved in hash-map order (slot = key mod 101, the latest added first within a slot)
// and keep that order through save, reopen and copy, also when many names made the map grow.
TEST(ZDSP3rdPartyControl, OrderIsTheMapsAndSurvivesSaveAndCopy)
{
    auto gain = makeModule(C_gain, 1, 1, 1);
    ZUniqueName names;
    juce::uint32 count = 0;
    // 5 and 106 share slot 5; 3 comes before both.
    for (int k : {5, 3, 106})
        ASSERT_TRUE(gain->Zset3rdPartyConfig(k, "N" + juce::String(k), names, count));
    EXPECT_EQ(savedKeys(*gain), juce::Array<int>({3, 106, 5}));
    auto reopened = loadModule(saveModule(*gain));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(saveModule(*reopened), saveModule(*gain));
    auto copy = makeModule(C_gain, 1, 1, 1);
    gain->ZobjectClone(copy.get(), true);
    EXPECT_EQ(savedKeys(*copy), juce::Array<int>({3, 106, 5}));

    // 400 names: the map has grown twice; the order still comes back.
    auto many = makeModule(C_gain, 1, 1, 1);
    juce::Random random(7);
    while (count < 403)
    {
        const int k = key(0, random.nextInt(256), random.nextInt(256), 1);
        many->Zset3rdPartyConfig(k, "M" + juce::String(k), names, count);
    }
    // A removal after growing keeps the wider map; the order still comes back.
    ASSERT_TRUE(many->Zremove3rdPartyConfig(savedKeys(*many)[10], names, count));
    const juce::String text = saveModule(*many);
    auto again = loadModule(text);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(saveModule(*again), text);
    auto manyCopy = makeModule(C_gain, 1, 1, 1);
    many->ZobjectClone(manyCopy.get(), true);
    EXPECT_EQ(saveModule(*manyCopy), text);
}

// The project table: numbered on, filled once, sorted by device, module, channel, aux, parameter.
TEST(ZDSP3rdPartyControl, CollectionFillsAndSorts)
{
    auto peq = makeModule(C_peq, 1, 1, 1);
    auto voice = makeModule(C_voiceMixer, 1, 1, 1);
    ASSERT_NE(voice, nullptr);
    ASSERT_TRUE(voice->ZgetDSPModuleDefinition()->isUseAux);
    peq->name = "Beta";
    peq->componentID = 12;
    voice->name = "Alpha";
    voice->componentID = 11;
    ZUniqueName names;
    juce::uint32 count = 0;
    ASSERT_TRUE(peq->Zset3rdPartyConfig(key(0, 1, 0, 2), "Band gain", names, count));
    ASSERT_TRUE(peq->Zset3rdPartyConfig(key(0, 0, 2, 1), "Freq", names, count));
    ASSERT_TRUE(peq->Zset3rdPartyConfig(key(1, 0, 0, 2), "Read", names, count));
    ASSERT_TRUE(voice->Zset3rdPartyConfig(key(0, 0, 1, 1), "Voice", names, count));
    ASSERT_TRUE(voice->Zset3rdPartyConfig(key(0, 0, 0, 4), "Voice mute", names, count));

    juce::Array<ZDSP3rdPartyConfigData*> table;
    int index = 0;
    peq->ZfillModule3rdPartyControlConfigList(table, index, 7, "Hall");
    voice->ZfillModule3rdPartyControlConfigList(table, index, 7, "Hall");
    EXPECT_EQ(index, 5);
    ASSERT_EQ(table.size(), 5);
    juce::StringArray order;
    for (auto* r : table)
        order.add(r->name);
    // The PEQ does not use aux: its entries sort by channel with aux -1, "Freq" (P1) before "Read" (P2).
    EXPECT_EQ(order.joinIntoString("|"), "Voice mute|Voice|Freq|Read|Band gain");

    const ZDSP3rdPartyConfigData& freq = *table[2];
    EXPECT_EQ(freq.deviceName, "Hall");
    EXPECT_EQ(freq.moduleName, &peq->name);
    EXPECT_EQ(freq.deviceID, 7);
    EXPECT_EQ(freq.moduleID, 12);
    EXPECT_EQ(freq.aux, -1);
    ASSERT_NE(freq.parameterName, nullptr);
    EXPECT_EQ(*freq.parameterName, "Band Frequency");
    EXPECT_EQ(freq.thirdPartyType, 3);
    EXPECT_FALSE(freq.readOnly);
    EXPECT_EQ(freq.minRaw, 20);
    EXPECT_EQ(freq.maxRaw, 20000);
    EXPECT_EQ(freq.maxText, "20000");
    EXPECT_TRUE(table[3]->readOnly);
    EXPECT_EQ(table[0]->aux, 0);
    EXPECT_EQ(table[1]->aux, 1);

    // Again, for a renamed device: renumbered from the new start, the display fields kept.
    peq->name = "Gamma";
    table.clear();
    index = 10;
    voice->ZfillModule3rdPartyControlConfigList(table, index, 9, "Stage");
    peq->ZfillModule3rdPartyControlConfigList(table, index, 9, "Stage");
    EXPECT_EQ(freq.deviceName, "Stage");
    EXPECT_EQ(freq.deviceID, 7);
    EXPECT_EQ(*freq.moduleName, "Gamma");
    EXPECT_GT(freq.index, 10);
    EXPECT_EQ(table.getLast()->name, "Band gain");
}

// Records of both families, laid out byte for byte.
TEST(ZDSP3rdPartyControl, ImageRecords)
{
    auto gain = makeModule(C_gain, 1, 1, 1);
    auto peq = makeModule(C_peq, 1, 1, 1);
    gain->componentID = 0x0102;
    peq->componentID = 9;
    ZUniqueName names;
    juce::uint32 count = 0;
    // A 40-byte name, cut to 33 bytes without a terminator, on Gain (D_MIN -1000, D_MAX 200, PRECISION 1).
    const juce::String longName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
    ASSERT_TRUE(gain->Zset3rdPartyConfig(key(0, 3, 0, 1), longName, names, count));
    // A 5-byte name on Band Type (string type 1, policy CHANNEL_AUX, THIRD_TYPE 2) and Band Q (PRECISION 2).
    ASSERT_TRUE(peq->Zset3rdPartyConfig(key(0, 1, 4, 4), "Shape", names, count));

    ZDSPVarnello3rdPartyControlConfig varnello;
    ZDSPTolmar3rdPartyControlConfig tolmar;
    for (ZDSPZorvan3rdPartyControlConfig* image :
         {(ZDSPZorvan3rdPartyControlConfig*) &varnello, (ZDSPZorvan3rdPartyControlConfig*) &tolmar})
    {
        ASSERT_TRUE(gain->Zwrite3rdPartyControlConfigData(image));
        ASSERT_TRUE(peq->Zwrite3rdPartyControlConfigData(image));
        EXPECT_EQ(image->ZgetNumOfConfig(), 2);
    }
    const unsigned char* v = varnello.ZgetBuffer();
    EXPECT_EQ(v[0], 2);
    const juce::String name33 = hex((const unsigned char*) longName.toRawUTF8(), 33);
    // flags 16 + 3 x 4; string type 0; policy CHANNEL (2); scale 10; -1000; 200.
    const juce::String gainHead = name33 + "1c0002" + "0000000a" + "fffffc18" + "000000c8";
    EXPECT_EQ(hex(v + 1, 64), gainHead + "00000102" + "00000003" + "00000000" + "00000001");
    // "Shape" + 28 zeros; flags 16 + 2 x 4; string type 1; policy CHANNEL_AUX (5); scale 1; 0; 6.
    const juce::String shapeHead = hex((const unsigned char*) "Shape", 5) + juce::String::repeatedString("00", 28) +
                                   "180105" + "00000001" + "00000000" + "00000006";
    EXPECT_EQ(hex(v + 65, 64), shapeHead + "00000009" + "00000001" + "00000004" + "00000004");
    EXPECT_EQ(v[129], 0xFF);

    const unsigned char* t = tolmar.ZgetBuffer();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 2);
    auto target = [](const char* text)
    {
        const juce::String s(text);
        return hex((const unsigned char*) s.toRawUTF8(), s.length()) +
               juce::String::repeatedString("00", 64 - s.length());
    };
    const juce::String fill = juce::String::repeatedString("ff", 16);
    EXPECT_EQ(hex(t + 2, 128), gainHead + target("/DSP/GAIN___0/258/0/3/0/1") + fill);
    EXPECT_EQ(hex(t + 130, 128), shapeHead + target("/DSP/PEQ____0/9/0/1/4/4") + fill);

    // Band Q: PRECISION 2 gives scale 100.
    peq->Zremove3rdPartyConfig(-1, names, count);
    ASSERT_TRUE(peq->Zset3rdPartyConfig(key(0, 0, 0, 3), "Q", names, count));
    ZDSPTolmar3rdPartyControlConfig q;
    ASSERT_TRUE(peq->Zwrite3rdPartyControlConfigData(&q));
    EXPECT_EQ(hex(q.ZgetBuffer() + 2 + 36, 12), "00000064"
                                                "0000000a"
                                                "000007d0");
}

TEST(ZDSP3rdPartyControl, ImageWriterFailures)
{
    ztest::LogCapture log;
    auto gain = makeModule(C_gain, 1, 1, 0);
    ZUniqueName names;
    juce::uint32 count = 0;
    // Nothing to write: true, even without an image.
    EXPECT_TRUE(gain->Zwrite3rdPartyControlConfigData(nullptr));
    ASSERT_TRUE(gain->Zset3rdPartyConfig(key(0, 0, 0, 1), "Level", names, count));
    EXPECT_FALSE(gain->Zwrite3rdPartyControlConfigData(nullptr));
    EXPECT_EQ(log.count("ZDSPCompilableComponent::Zwrite3rdPartyControlConfigData: Cannot obtain Module Definition. "
                        "3rd party control config build failed"),
              1);

    // The 101st Varnello record is refused with the maximum; the records before stay.
    ZDSPVarnello3rdPartyControlConfig varnello;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(gain->Zwrite3rdPartyControlConfigData(&varnello)) << i;
    EXPECT_FALSE(gain->Zwrite3rdPartyControlConfigData(&varnello));
    EXPECT_EQ(varnello.ZgetNumOfConfig(), 100);
    EXPECT_TRUE(log.contains("ZDSPVarnello3rdPartyControlConfig->ZwriteVarnelloNextConfigValue: reached max number "
                             "of 3rd Party control config :100"));

    // A parameter the definition lacks: false, nothing logged.
    auto other = makeModule(C_gain, 1, 1, 1);
    ASSERT_TRUE(other->Zset3rdPartyConfig(key(0, 0, 0, 77), "Nothing", names, count));
    ZDSPTolmar3rdPartyControlConfig tolmar;
    const int logged = log.text().length();
    EXPECT_FALSE(other->Zwrite3rdPartyControlConfigData(&tolmar));
    EXPECT_EQ(tolmar.ZgetNumOfConfig(), 0);
    EXPECT_EQ(log.text().length(), logged);
}
