/*
 * Exercises what DSP modules have in common: being built from a definition, saved and loaded as
 * XML, cloned, given buffers during a compile, and edited through the property sheet. The XML
 * tests compare whole texts, so attribute order, number format and element order are all fixed by
 * them. Buffer numbers come from pools that a ZCompileBufferPoolScope installs for as long as it
 * lives, so a test must keep the scope alive while a module takes or releases buffers. Refused
 * calls are recognised by their log message, caught by a LogCapture created beforehand, and
 * notifications by a CountingListener.
 */
#include <gtest/gtest.h>

#include "ZDSPModuleTestSupport.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/modules/ZCompileBufferPoolScope.h"
#include "model/modules/ZDSP3rdPartyControlList.h"
#include "model/modules/ZDSPComponentEditingAttributes.h"
#include "core/ZUniqueName.h"
#include "objects/ZPropertyDataList.h"

using namespace zdsp;

namespace
{
// Records which callbacks arrive. Listeners that share one order list each append their tag to it,
// so the sequence of calls across several listeners can be checked, not just their number.
struct CountingListener : ZModuleComponentListener
{
    explicit CountingListener(juce::Array<int>* order = nullptr, int tag = 0) : order(order), tag(tag) {}
    void ZcurrentValueUpdatedHandler(unsigned int, bool) override { ++values; }
    void ZnumOfFrequencyBandUpdatedHandler(unsigned int count) override { bands = (int) count; }
    void ZmoduleResourceUpdateRequestHandler(ZBaseObject*) override
    {
        ++requests;
        if (order != nullptr)
            order->add(tag);
    }
    // Borrowed and possibly null; the list must outlive the listener's last callback.
    juce::Array<int>* order;
    int tag;
    // bands starts at -1 so that a callback that never came differs from one that reported 0
    // bands.
    int values = 0, bands = -1, requests = 0;
};

juce::String attributeText(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    // A fatal assertion needs a function returning void, so a failed save is only recorded here
    // and the text written so far is returned. That text is attributes alone; callers add the
    // element name and brackets around it.
    EXPECT_TRUE(object.ZupdateXMLAttribute(&out, false, false));
    return out.toUTF8();
}

std::unique_ptr<juce::XmlElement> element(const juce::String& text)
{
    return ZInputText::ZparseXMLText(text);
}
} // namespace

// A module built from its definition has the points of its dimension table and the values of its
// parameters' duplicate policies.
TEST(ZDSPModuleComponentTest, BuiltFromItsDefinition)
{
    auto gain = makeModule(C_gain, 3);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->numInputPoints, 3);
    EXPECT_EQ(gain->numOutputPoints, 3);
    for (auto* point : gain->inputPoints)
        EXPECT_NE(dynamic_cast<ZLocalAudioIO*>(point), nullptr);
    ASSERT_NE(gain->currentValues, nullptr);
    // Gain and mute, one of each per channel.
    EXPECT_EQ(gain->currentValues->ZgetNumValues(), 6);
    EXPECT_EQ(gain->ZgetModuleDefinitionName(), "GAIN___0");
    EXPECT_EQ(gain->moduleDefinition, gain->ZgetDSPModuleDefinition());

    auto ducker = makeModule(C_ducker, 2);
    ASSERT_NE(ducker, nullptr);
    // The logic output is not repeated per channel: one logic point and two audio points make 3,
    // with the logic point first.
    ASSERT_EQ(ducker->numOutputPoints, 3);
    EXPECT_NE(dynamic_cast<ZLocalLogicIO*>(ducker->outputPoints[0]), nullptr);
    auto control = makeModule(C_controlScale);
    EXPECT_NE(dynamic_cast<ZLocalControlIO*>(control->inputPoints[0]), nullptr);

    // A multi-band module starts with the first band count its definition offers.
    auto peq = makeModule(C_peq);
    EXPECT_EQ(peq->numOfFrequencyBand, peq->moduleDefinition->frequencyChoices.getFirst());
    // auxCount follows the band count. The copy buffer compares auxCount, so the two must not
    // drift apart.
    EXPECT_EQ(peq->auxCount, peq->numOfFrequencyBand);
    EXPECT_TRUE(peq->moduleValid);
}

// The module element survives load, save, load byte for byte, with the parts of classes kept as read.
TEST(ZDSPModuleComponentTest, ElementRoundTrip)
{
    auto gain = makeModule(C_gain, 2);
    // Quotes, an ampersand and angle brackets must be escaped on saving and restored on loading,
    // or the round trip below breaks.
    gain->name = "Main \"gain\" & <trim>";
    gain->coreNumber = 2;
    gain->mipsPercentage = 12.5;
    // The values cover a plain fraction, zero, six decimals, a whole number and an exponent,
    // because each must be written in a form that reads back and saves as the same text.
    gain->memoryPercentage = {1.5, 0, 0.333333, 100, 1e-05, 0, 7};
    gain->moduleValid = false;
    gain->ZsetNumOfFrequencyBand(3);
    gain->currentValues->ZsetValue(0, 1, 0, 1, juce::var(-60));
    gain->ZsetCurrentValueToPreset(4);
    // The raw pointer is not deleted here: the module keeps the object and saves the values set
    // through it.
    auto* attributes = dynamic_cast<ZDSPComponentEditingAttributes*>(gain->ZcreateEditingAttributes());
    ASSERT_NE(attributes, nullptr);
    attributes->graphMax = 12.5;
    attributes->graphShowMagnitude = 2;
    const juce::String first = saveModule(*gain);
    ASSERT_TRUE(first.startsWith("\n<COMPONENT DEF_ID=\"1\"")) << first;
    ASSERT_TRUE(first.endsWith("\n</COMPONENT>"));
    EXPECT_TRUE(first.contains(" DSP_TYPE=\"1\" NUM_FRQ=\"3\" INVALID=\"TRUE\" CORE=\"2\" MIPS=\"12.5\""
                               " Memory=\"1.5 0 0.333333 100 1e-05 0 7 \""))
        << first;
    EXPECT_TRUE(first.contains(" GRAPH_MAX=\"12.5\" GRAPH_SHOW_MAG=\"2\""));
    // The minimum still has its default of -40, so it is left out. The name searched for is the
    // spelling used in the files, not a slip in this test.
    EXPECT_FALSE(first.contains("GARPH_MIN"));

    // The third-party list is written last, after the editing attributes.
    juce::String withList = first.replace(
        "\n</COMPONENT>", "\n<DSP_3RDPARTY_LIST DEF_ID=\"230003\" MAX_CONFIG=\"1000\">"
                          "\n<DSP_3RD_PARTY MT=\"0\" C=\"0\" A=\"0\" P=\"1\" N=\"A&amp;B\"></DSP_3RD_PARTY>"
                          "\n</DSP_3RDPARTY_LIST>\n</COMPONENT>");
    auto loaded = loadModule(withList);
    ASSERT_NE(loaded, nullptr);
    // The list was put into the saved text by hand, right before the closing tag. Equality
    // therefore shows that loading kept it, that the ampersand in its name was escaped again, and
    // that saving writes it in the last place.
    const juce::String second = saveModule(*loaded);
    EXPECT_EQ(second, withList);
    auto reloaded = loadModule(second);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(saveModule(*reloaded), second);

    auto* compiled = dynamic_cast<ZDSPCompilableComponent*>(reloaded.get());
    ASSERT_NE(compiled, nullptr);
    EXPECT_FALSE(compiled->moduleValid);
    EXPECT_EQ(compiled->numOfFrequencyBand, 3);
    EXPECT_EQ(compiled->auxCount, 3);
    EXPECT_EQ(compiled->coreNumber, 2);
    // Exact comparison works because 0.333333 is saved with all its digits, and reading those
    // digits gives the same double as the literal.
    EXPECT_EQ(compiled->memoryPercentage[2], 0.333333);
    ASSERT_NE(compiled->thirdPartyControlList, nullptr);
    EXPECT_EQ(compiled->thirdPartyControlList->maxConfig, 1000);
    auto* readAttributes = dynamic_cast<ZDSPComponentEditingAttributes*>(compiled->editingAttributes.get());
    ASSERT_NE(readAttributes, nullptr);
    EXPECT_EQ(readAttributes->graphMax, 12.5);
    // The loaded text held no minimum, so this is the default.
    EXPECT_EQ(readAttributes->graphMin, -40.0);

    // Without values: no presets, no editing attributes, but the list still.
    const juce::String bare = saveModule(*compiled, false);
    EXPECT_FALSE(bare.contains("<PRESET"));
    EXPECT_FALSE(bare.contains("EDIT_ATTR"));
    EXPECT_TRUE(bare.contains("<DSP_3RDPARTY_LIST"));
}

// Attribute readings: validity, memory text, core.
TEST(ZDSPModuleComponentTest, AttributeReadings)
{
    struct Case
    {
        const char* attributes;
        bool valid;
        std::array<double, 7> memory;
        int core;
    };
    // Only the exact upper-case TRUE makes a module invalid. In the memory text a trailing space
    // starts no new value, tokens after the seventh are dropped, and a token without digits reads
    // as 0. A number ends at the first character that does not belong to it, so "1e2x" gives 100.
    const Case cases[] = {
        {"", true, {9, 9, 9, 9, 9, 9, 9}, 0},
        {"INVALID=\"true\"", true, {9, 9, 9, 9, 9, 9, 9}, 0},
        {"INVALID=\"TRUE\"", false, {9, 9, 9, 9, 9, 9, 9}, 0},
        {"Memory=\"1.5 0 0 0 0 0 0 \"", true, {1.5, 0, 0, 0, 0, 0, 0}, 0},
        {"Memory=\"2 3\"", true, {2, 3, 9, 9, 9, 9, 9}, 0},
        {"Memory=\"1 2 3 4 5 6 7 8 9\"", true, {1, 2, 3, 4, 5, 6, 7}, 0},
        {"Memory=\"1  3\"", true, {1, 0, 3, 9, 9, 9, 9}, 0},
        {"Memory=\"1&#9;2&#10;3&#13;4\"", true, {1, 2, 3, 4, 9, 9, 9}, 0},
        // A character of more than one byte inside a token moves no later token.
        {"Memory=\"2\xC3\xA9 3 \xE2\x82\xAC 4\"", true, {2, 3, 0, 4, 9, 9, 9}, 0},
        // Tokens read where they lie: signs, a trailing letter, no digits, past the exact form.
        {"Memory=\"-2.5 +1 1e2x . - 0.000001 12345678901234567\"", true,
         {-2.5, 1, 100, 0, 0, 0.000001, 12345678901234567.0}, 0},
        {"CORE=\"4294967295\"", true, {9, 9, 9, 9, 9, 9, 9}, -1},
        {"NUM_FRQ=\"2000000000\"", true, {9, 9, 9, 9, 9, 9, 9}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto module = makeModule(C_gain);
        // The 9 marks slots that reading leaves alone. "2 3" overwrites the first two and leaves
        // five nines, while the double space in "1  3" holds an empty token that sets its slot to
        // 0, so that 3 lands in the third slot.
        module->memoryPercentage.fill(9);
        auto xml = element(juce::String("<COMPONENT DEF_ID=\"1\" ") + c.attributes + "/>");
        ASSERT_TRUE(module->ZloadXMLAttribute(xml.get()));
        EXPECT_EQ(module->moduleValid, c.valid);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(module->memoryPercentage[i], c.memory[i]) << i;
        // 4294967295 is one less than 2 to the power 32 and ends up as -1 in a signed 32-bit
        // number.
        EXPECT_EQ(module->coreNumber, c.core);
        // Guards against a huge NUM_FRQ: 2000000000 must not be taken over as the number of bands.
        EXPECT_LE(module->numOfFrequencyBand, 256);
        // Whatever was read saves as read.
        const juce::String saved = attributeText(*module);
        // This module is not filled with nines, so its text can match only if the saved attributes
        // carry the memory values themselves.
        auto again = makeModule(C_gain);
        auto savedXml = element("<COMPONENT" + saved + "/>");
        ASSERT_TRUE(again->ZloadXMLAttribute(savedXml.get()));
        EXPECT_EQ(attributeText(*again), saved);
    }
}

// A made list holds 100 names on Varnello processors and 1000 on the others; a read list holds
// its MAX_CONFIG (100 when absent) and a clone the source's; a module without one keeps none.
TEST(ZDSPModuleComponentTest, ThirdPartyListMaximum)
{
    for (int dspType : {0, 1, 2})
    {
        SCOPED_TRACE(dspType);
        auto module = makeModule(C_gain, 1, 1, dspType);
        ZUniqueName names;
        juce::uint32 count = 0;
        // The list comes into being with the first configured name, and its maximum is chosen then
        // from the processor family.
        ASSERT_TRUE(module->Zset3rdPartyConfig(1, "Level", names, count));
        EXPECT_EQ(module->thirdPartyControlList->maxConfig, dspType == 0 ? 100 : 1000);

        const juce::String text = saveModule(*module);
        for (const auto& [list, expected] :
             std::vector<std::pair<juce::String, int>>{
                 {"<DSP_3RDPARTY_LIST MAX_CONFIG=\"1000\"></DSP_3RDPARTY_LIST>", 1000},
                 {"<dsp_3rdparty_list></dsp_3rdparty_list>", 100}})
        {
            // Everything from the list on is cut off and replaced. This works only because the
            // list is the last child saved; an element after it would be lost. The second
            // replacement is in lower case and must load all the same.
            const int at = text.indexOf("<DSP_3RDPARTY_LIST");
            auto loaded = loadModule(text.substring(0, at) + list + "</COMPONENT>");
            ASSERT_NE(loaded, nullptr);
            ASSERT_NE(loaded->thirdPartyControlList, nullptr);
            EXPECT_EQ(loaded->thirdPartyControlList->maxConfig, expected);

            // The clone takes the source's DSP type and maximum.
            auto target = makeModule(C_gain, 1, 1, dspType == 0 ? 1 : 0);
            loaded->ZobjectClone(target.get(), true);
            ASSERT_NE(target->thirdPartyControlList, nullptr);
            EXPECT_EQ(target->dspType, loaded->dspType);
            EXPECT_EQ(target->thirdPartyControlList->maxConfig, expected);
        }

        auto plain = makeModule(C_gain);
        auto target = makeModule(C_gain);
        module->ZobjectClone(target.get(), true);
        // The target holds a list from the clone just before. Cloning from a module without one
        // must remove it, not merely add nothing.
        plain->ZobjectClone(target.get(), true);
        EXPECT_EQ(target->thirdPartyControlList, nullptr);
    }
}

// A clone copies validity, bands, core and cost percentages; a target of another class is refused.
TEST(ZDSPModuleComponentTest, Clone)
{
    auto source = makeModule(C_peq);
    source->moduleValid = false;
    source->ZsetNumOfFrequencyBand(5);
    source->coreNumber = 1;
    source->mipsPercentage = 3.5;
    source->memoryPercentage[6] = 2;
    auto target = makeModule(C_peq);
    source->ZobjectClone(target.get(), true);
    EXPECT_FALSE(target->moduleValid);
    EXPECT_EQ(target->numOfFrequencyBand, 5);
    // auxCount is not set on the source by hand; it has to arrive in step with the copied band
    // count.
    EXPECT_EQ(target->auxCount, 5);
    EXPECT_EQ(target->coreNumber, 1);
    EXPECT_EQ(target->mipsPercentage, 3.5);
    EXPECT_EQ(target->memoryPercentage[6], 2.0);

    ztest::LogCapture log;
    // A preset is a ZBaseObject too, so the compiler accepts it as a target and the class has to
    // be checked at run time.
    ZModulePreset notAModule;
    source->ZobjectClone(&notAModule, true);
    EXPECT_TRUE(log.contains("ZDSPModuleComponent::ZobjectClone: Invalid object type!"));
}

// The buffer pools of a compile: audio for type 0, logic for 1 and 6, nothing for others.
TEST(ZDSPModuleComponentTest, BufferPools)
{
    auto module = makeModule(C_gain);
    // The three numbers are the buffer for unconnected inputs, the one for unconnected outputs,
    // and the first general number. The scope takes ownership of both pools.
    ZCompileBufferPoolScope pools(std::make_unique<ZUniqueTolmarAudioIOBufferID>(4096, 4097, 4098),
                                  std::make_unique<ZUniqueTolmarLogicIOBufferID>(4096, 4097, 4098));
    ASSERT_TRUE(pools.ZisInstalled());
    unsigned short audio = 0, logic = 0;
    EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_LOCAL_AUDIO, audio, logic), 4098);
    EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_LOCAL_AUDIO, audio, logic), 4099);
    // Control points draw from the logic pool. Control takes 4098 here, so the logic point after
    // it gets 4099, although audio and logic count separately.
    EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_LOCAL_CONTROL, audio, logic), 4098);
    EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_LOCAL_LOGIC, audio, logic), 4099);
    // The two references keep the highest number handed out so far. That is why audio stays at
    // 4099 further down, when the released 4098 is given out again.
    EXPECT_EQ(audio, 4099);
    EXPECT_EQ(logic, 4099);
    module->ZreleaseIOBuffer(Z_IO_LOCAL_AUDIO, 4098);
    EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_LOCAL_AUDIO, audio, logic), 4098); // the lowest free again
    EXPECT_EQ(audio, 4099);

    // Fresh counters, because the empty buffers lie below the 4099 already reached and would not
    // move the old ones. From 0 they rise to 4096 and 4097.
    unsigned short lowAudio = 0, lowLogic = 0;
    EXPECT_EQ(module->ZgetEmptyInputIOBuffer(Z_IO_LOCAL_AUDIO, lowAudio, lowLogic), 4096);
    EXPECT_EQ(module->ZgetEmptyOutputIOBuffer(Z_IO_LOCAL_LOGIC, lowAudio, lowLogic), 4097);
    EXPECT_EQ(lowAudio, 4096);
    EXPECT_EQ(lowLogic, 4097);

    ztest::LogCapture log;
    // A type without a pool answers 0 and must leave both counters untouched, as checked after the
    // four refused calls.
    EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_NETWORK_AUDIO, audio, logic), 0);
    EXPECT_EQ(module->ZgetEmptyInputIOBuffer(Z_IO_SYSTEM_AUDIO, audio, logic), 0);
    EXPECT_EQ(module->ZgetEmptyOutputIOBuffer(Z_IO_SYSTEM_AUDIO, audio, logic), 0);
    module->ZreleaseIOBuffer(Z_IO_NETWORK_LOGIC, 4099);
    EXPECT_EQ(audio, 4099);
    EXPECT_EQ(logic, 4099);
    EXPECT_TRUE(log.contains("ZDSPModuleComponent::ZgetNextIOBuffer: Invalid point type!"));
    EXPECT_TRUE(log.contains("ZDSPModuleComponent::ZgetEmptyInputIOBuffer: Invalid point type!"));
    EXPECT_TRUE(log.contains("ZDSPModuleComponent::ZgetEmptyOutputIOBuffer: Invalid point type!"));
    EXPECT_TRUE(log.contains("ZDSPModuleComponent::ZreleaseIOBuffer: Invalid point type!"));
}

// A pool that starts past the last general number, or whose numbers are all taken, is exhausted.
TEST(ZDSPModuleComponentTest, ExhaustedPools)
{
    auto module = makeModule(C_gain);
    {
        // General numbers end at 0xFFF3. The audio pool starts one past that and fails at once;
        // the logic pool starts on it, gives it out once and then fails. Failure is 0xFFFF, both
        // as the result and in the counter. The block ends the scope, so the calls after it run
        // without pools.
        ZCompileBufferPoolScope pools(std::make_unique<ZUniqueTolmarAudioIOBufferID>(1, 2, 0xFFF4),
                                      std::make_unique<ZUniqueTolmarLogicIOBufferID>(1, 2, 0xFFF3));
        ztest::LogCapture log;
        unsigned short audio = 0, logic = 0;
        EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_LOCAL_AUDIO, audio, logic), 0xFFFF);
        EXPECT_EQ(audio, 0xFFFF);
        EXPECT_TRUE(log.contains("ZUniqueAudioIOBufferID::ZgetNextIOBufferID: Object ID exceed maximum count"));
        EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_LOCAL_LOGIC, audio, logic), 0xFFF3);
        EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_LOCAL_LOGIC, audio, logic), 0xFFFF);
        EXPECT_EQ(logic, 0xFFFF);
        EXPECT_TRUE(log.contains("ZUniqueLogicIOBufferID::ZgetNextIOBufferID: Object ID exceed maximum count"));
    }
    // Outside a compile there is no pool to take from.
    ztest::LogCapture log;
    unsigned short audio = 0, logic = 0;
    EXPECT_EQ(module->ZgetNextIOBuffer(Z_IO_LOCAL_AUDIO, audio, logic), 0xFFFF);
    EXPECT_EQ(audio, 0xFFFF);
}

// The copy buffer applies only to a module of the same definition and shape.
TEST(ZDSPModuleComponentTest, ApplyParamCopyBuffer)
{
    auto source = makeModule(C_gain, 2);
    // Set before the preset is copied, so that the buffer carries -30 and an applied buffer can be
    // told from a refused one.
    source->currentValues->ZsetValue(0, 1, 0, 1, juce::var(-30));
    ZModuleParamCopyBuffer buffer;
    buffer.ZcopyPreset(source->currentValues.get());
    buffer.moduleDefinitionName = "GAIN___0";
    buffer.numInputGroups = 2;
    buffer.numOutputGroups = 1;

    struct Case
    {
        const char* name;
        int definition, inputs, outputs, aux;
        bool applies;
    };
    const Case cases[] = {{"same", C_gain, 2, 1, 0, true},
                          {"other definition", 2, 2, 1, 0, false},
                          {"other inputs", C_gain, 3, 1, 0, false},
                          {"other outputs", C_gain, 2, 2, 0, false},
                          {"other aux", C_gain, 2, 1, 4, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto target = makeModule(c.definition, c.inputs);
        // Set after building, which changes the counts but not the points or values. A refusal in
        // these two cases therefore comes from comparing the counts.
        target->numOutputGroups = c.outputs;
        target->auxCount = c.aux;
        CountingListener listener;
        target->ZaddModuleListener(&listener);
        EXPECT_EQ(target->ZapplyParamCopyBuffer(buffer), c.applies);
        juce::var value;
        // Another definition may have no value at this position, so the value is looked at only
        // when ZgetValue reports one.
        const bool held = target->currentValues->ZgetValue(0, 1, 0, 1, value);
        EXPECT_EQ(held && (int) value == -30, c.applies);
        // Applying notifies the listeners once for the whole buffer; a refusal must not notify
        // them at all.
        EXPECT_EQ(listener.values, c.applies ? 1 : 0);
    }
}

// The property sheet: bands, core and costs; band and shape changes reach the resource listeners.
TEST(ZDSPModuleComponentTest, Properties)
{
    auto peq = makeModule(C_peq);
    peq->coreNumber = 1;
    peq->memoryPercentage[6] = 4.5;
    ZPropertyDataList list;
    peq->ZloadPropertyAttributes(list, true, true);
    EXPECT_TRUE(list.propertyData[12].present);
    EXPECT_TRUE(list.propertyData[12].optionsSet);
    // The sheet counts cores from 1, so core 1 is shown as 2.
    EXPECT_EQ((int) list.propertyData[60].value, 2);
    // Entry 68 shows the seventh memory percentage, index 6.
    EXPECT_EQ((double) list.propertyData[68].value, 4.5);
    EXPECT_TRUE(list.propertyData[68].readOnly);
    EXPECT_FALSE(list.propertyData[180].present);

    juce::Array<int> order;
    CountingListener first(&order, 1), second(&order, 2);
    peq->ZaddResourceListener(&first);
    peq->ZaddResourceListener(&second);
    peq->ZaddResourceListener(&second);
    EXPECT_EQ(peq->resourceListeners.size(), 2);
    EXPECT_TRUE(peq->ZhasResourceListener(&first));

    juce::var bands(6);
    EXPECT_TRUE(peq->ZsetProperty((ZorvanPropertyID) 12, bands));
    EXPECT_EQ(peq->numOfFrequencyBand, 6);
    EXPECT_EQ(peq->auxCount, 6);
    // Listeners are called from the last added to the first. Adding second twice registered it
    // once, so its tag appears once.
    EXPECT_EQ(order, juce::Array<int>({2, 1}));

    juce::var inputs(4);
    EXPECT_TRUE(peq->ZsetProperty((ZorvanPropertyID) 10, inputs));
    EXPECT_EQ(peq->numInputPoints, 4);
    // One request came from the band change and one from the new input count, which also rebuilt
    // the points.
    EXPECT_EQ(first.requests, 2);

    peq->ZremoveResourceListener(&first);
    EXPECT_FALSE(peq->ZhasResourceListener(&first));
    juce::var other(1);
    EXPECT_FALSE(peq->ZsetProperty((ZorvanPropertyID) 61, other));

    // FIR bands tell the value listeners the new band count too.
    auto fir = makeModule(66);
    ASSERT_NE(fir, nullptr);
    CountingListener values;
    fir->ZaddModuleListener(&values);
    juce::var firBands(3);
    // FIR modules take their band count through entry 180, which the equaliser above does not
    // have, instead of entry 12.
    EXPECT_TRUE(fir->ZsetProperty((ZorvanPropertyID) 180, firBands));
    EXPECT_EQ(values.bands, 3);
    ZPropertyDataList firList;
    fir->ZloadPropertyAttributes(firList, true, true);
    EXPECT_TRUE(firList.propertyData[180].present);
    EXPECT_TRUE(firList.propertyData[181].present);
    EXPECT_EQ((int) firList.propertyData[182].value, 0);
}

// Small queries and statics.
TEST(ZDSPModuleComponentTest, Queries)
{
    auto gain = makeModule(C_gain);
    EXPECT_EQ(gain->ZdetermineTolmarProcessType((ZorvanValueDataType) 4), 2);
    EXPECT_EQ(gain->ZdetermineTolmarProcessType((ZorvanValueDataType) 0), 0);
    // -1 means that the module has no physical side at all, unlike an I/O module, which answers 0
    // until the device's counts are known.
    EXPECT_EQ(gain->ZgetPhysicalInputConnection(), -1);
    EXPECT_EQ(gain->ZgetPhysicalOutputConnection(), -1);
    EXPECT_EQ(gain->ZgetModuleChannelOffset(), 0);
    EXPECT_FALSE(gain->ZisSource());
    EXPECT_TRUE(makeModule(C_siggen)->ZisSource());
    EXPECT_TRUE(makeModule(C_meter)->ZisOutput());
    EXPECT_EQ(ZDSPModuleComponent::C_GEQFrequencyLabelString[0], "20");
    // The labels go up in thirds of an octave and use the customary rounded values: 18 steps from
    // 20 Hz are six octaves, 1280 Hz, labelled 1.25K.
    EXPECT_EQ(ZDSPModuleComponent::C_GEQFrequencyLabelString[18], "1.25K");
    EXPECT_EQ(ZDSPModuleComponent::C_GEQFrequencyLabelString[30], "20K");
    EXPECT_EQ(ZDSPModuleComponent::C_firTapTable[11], 4095);

    // The factory returns a raw pointer that the caller must delete, so a unique_ptr takes it over
    // at once.
    std::unique_ptr<ZBaseObject> trigger(ZBaseObject::ZcreateObject(65517, nullptr, nullptr));
    EXPECT_NE(dynamic_cast<ZDSPActionTriggerCompilableComponent*>(trigger.get()), nullptr);

    // Without a DSP module definition the queries give their neutral answers.
    ZDSPCompilableComponent bare;
    EXPECT_EQ(bare.ZgetModuleDefinitionName(), "");
    EXPECT_FALSE(bare.ZisSource());
    ZPropertyDataList list;
    // Loading the sheet still succeeds without a definition; the band entry is simply not offered.
    EXPECT_TRUE(bare.ZloadPropertyAttributes(list, true, true));
    EXPECT_FALSE(list.propertyData[12].present);
}

// The response graph's range and curve flags: written only when set, read with their defaults.
TEST(ZDSPModuleComponentTest, EditingAttributesGraphFields)
{
    struct Case
    {
        const char* attributes;
        double max, min;
        int magnitude, phase;
        const char* written;
    };
    const Case cases[] = {
        {"", 40, -40, 0, 0, ""},
        {" GRAPH_MAX=\"12.5\"", 12.5, -40, 0, 0, " GRAPH_MAX=\"12.5\""},
        // Only the spelling of the files names the minimum.
        {" GRAPH_MIN=\"-20.5\"", 40, -40, 0, 0, ""},
        {" GARPH_MIN=\"-20.5\" GRAPH_SHOW_MAG=\"2\" GRAPH_SHOW_PHASE=\"1\"", 40, -20.5, 2, 1,
         " GARPH_MIN=\"-20.5\" GRAPH_SHOW_MAG=\"2\" GRAPH_SHOW_PHASE=\"1\""},
        {" GRAPH_SHOW_MAG=\"1\"", 40, -40, 1, 0, " GRAPH_SHOW_MAG=\"1\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto xml = ZInputText::ZparseXMLText(juce::String("<EDIT_ATTR DEF_ID=\"231002\" X=\"1\" Y=\"2\" WIDTH=\"300\" "
                                                          "HEIGHT=\"200\"") +
                                             c.attributes + "/>");
        ASSERT_NE(xml, nullptr);
        ZDSPComponentEditingAttributes attributes;
        attributes.objectID = ZDSPModuleComponent::C_editingAttributesObjectID;
        // Loading comes after initialisation, so that setting defaults cannot overwrite what was
        // read from the element.
        attributes.ZobjectInitialize();
        ASSERT_TRUE(attributes.ZloadXMLAttribute(xml.get()));
        EXPECT_EQ(attributes.graphMax, c.max);
        EXPECT_EQ(attributes.graphMin, c.min);
        EXPECT_EQ(attributes.graphShowMagnitude, c.magnitude);
        EXPECT_EQ(attributes.graphShowPhase, c.phase);
        juce::MemoryOutputStream out;
        ASSERT_TRUE(attributes.ZupdateXMLAttribute(&out, false, false));
        const juce::String text = out.toString();
        EXPECT_TRUE(text.contains(" WIDTH=\"300\"")) << text;
        // The graph attributes must come last, after the position and size.
        EXPECT_TRUE(text.endsWith(c.written)) << text;
        // Both spellings are searched because the minimum is written as GARPH_MIN. Values at their
        // default must leave no trace of either.
        EXPECT_EQ(text.contains("GRAPH") || text.contains("GARPH"), juce::String(c.written).isNotEmpty()) << text;
    }
}
