// The module checks before a compile and after a processor or rate change: one line per failing
// module, in container order, and each module marked supported or not.
#include "ZSchematicCompileTestSupport.h"

#include "core/ZSystemSetting.h"
#include "texts/ZLiteral.h"

#include <gtest/gtest.h>

using namespace zsch;

namespace
{
// The ids must stay consecutive, because the library fixture's destructor walks from the first to
// the last; a new id also needs its own row in the library text.
enum : juce::uint32
{
    C_anyProcessor = 990201, // every processor and rate
    C_onlyP1 = 990202,       // processor P1 only
    C_no96k = 990203,        // every processor, not at 96 kHz
    C_p1No96k = 990204,      // processor P1 only, not at 96 kHz
};

struct ValidationLibrary
{
    // Loads the built-in definitions, then joins the rows into one library document and loads that
    // as well, so modules can be created by fixture id.
    ValidationLibrary()
    {
        zdsp::loadBuiltInDefinitions();
        const char* rows[] = {
            "<DEFINITION ID=\"990201\" NAME=\"VANY___0\" DESC=\"Any\" DRAG_TYPE=\"DSP_MODULE\"/>",
            "<DEFINITION ID=\"990202\" NAME=\"VP1____0\" DESC=\"Only P1\" DRAG_TYPE=\"DSP_MODULE\" "
            "SUPPORTED_PROCESSOR=\"(P1)\"/>",
            "<DEFINITION ID=\"990203\" NAME=\"VNO96__0\" DESC=\"No 96\" DRAG_TYPE=\"DSP_MODULE\" "
            "EXCLUDED_SAMPLING_RATE=\"1\"/>",
            "<DEFINITION ID=\"990204\" NAME=\"VP1NO960\" DESC=\"P1 no 96\" DRAG_TYPE=\"DSP_MODULE\" "
            "SUPPORTED_PROCESSOR=\"(P1)\" EXCLUDED_SAMPLING_RATE=\"1\"/>",
        };
        juce::String text = "<ZORVAN><LIBRARY>";
        for (auto* row : rows)
            text << row;
        library().ZloadLibraryText(text + "</LIBRARY></ZORVAN>", "validation fixtures");
    }
    // Takes the fixture definitions out of the library again, so the next instance can load the
    // same ids anew. An id that is not found is skipped.
    ~ValidationLibrary()
    {
        for (juce::uint32 id = C_anyProcessor; id <= C_p1No96k; ++id)
            if (auto* d = library().ZgetDefinition(id))
                library().zremoveDefinition(d);
    }
    static ZObjectDefinitionLibrary& library() { return FixtureLibrary::library(); }
};

// A device whose processor name a test can change between two checks. The default, P1, is the one
// the restricted fixtures accept.
class ProcessorDevice : public TestDevice
{
public:
    juce::String ZgetDevicePhysicalProcessorName() override { return processor; }
    juce::String processor = "P1";
};

struct Checked
{
    // The rate is an index, not a frequency: the tests below use 0 for 48 kHz and 1 for 96 kHz.
    Checked(int dspType, int rate) : design(dspType)
    {
        design.schematic->samplingRate = rate;
    }
    ZDSPCompilableComponent& add(juce::uint32 id, const juce::String& name)
    {
        auto& module = design.add(id);
        module.name = name;
        return module;
    }
    // The library comes first on purpose: members are built in this order and destroyed in
    // reverse, so the definitions exist before the design does and outlive its modules.
    ValidationLibrary library;
    Design design;
    ProcessorDevice device;
    juce::String message;
};

// Builds the expected line for a processor failure. The fixed wording is looked up by number, so
// the tests do not depend on the text itself, only on its place around the quoted name and
// description.
juce::String processorLine(const juce::String& name, const juce::String& description)
{
    return "\"" + name + "\" -- " + ZLiteral::ZgetLiteral(122) + "\"" + description + "\"" + ZLiteral::ZgetLiteral(123) +
           "\n";
}

// Shares its opening with the processor line, but ends with literal 373 and the name of the rate,
// such as 96KHz.
juce::String rateLine(const juce::String& name, const juce::String& description, const juce::String& rate)
{
    return "\"" + name + "\" -- " + ZLiteral::ZgetLiteral(122) + "\"" + description + "\"" + ZLiteral::ZgetLiteral(373) +
           rate + "\n";
}
} // namespace

TEST(ZSchematicValidation, MissingDeviceIsAnInternalError)
{
    // A null device must be refused both ways: a coded text in the message for the user and a line
    // in the log.
    Checked c(1, 0);
    ztest::LogCapture log;
    EXPECT_FALSE(c.design.schematic->ZvalidateDSPModules(nullptr, nullptr, c.message));
    EXPECT_EQ(c.message, ZLiteral::ZgetLiteral(71) + "SCH0007\n");
    EXPECT_TRUE(log.contains("ZSchematicContainer::ZvalidateDSPModules: Null device passed in. Abort!"));
}

TEST(ZSchematicValidation, EveryFailingModuleGivesOneLineInContainerOrder)
{
    Checked c(1, 1); // Tolmar at 96 kHz
    c.device.processor = "P2";
    auto& any = c.add(C_anyProcessor, "Any 1");
    // The quotes inside this name must reach the message unescaped, next to the quotes that the
    // line itself puts around the name.
    auto& onlyP1 = c.add(C_onlyP1, "Only \"1\"");
    auto& no96 = c.add(C_no96k, "No96 1");
    auto& both = c.add(C_p1No96k, "Both 1"); // fails both: only the processor line
    // Further modules of definitions met before: each gives its own line and mark.
    auto& anyAgain = c.add(C_anyProcessor, "Any 2");
    auto& no96Again = c.add(C_no96k, "No96 2");
    auto& onlyP1Again = c.add(C_onlyP1, "Only 2");
    EXPECT_FALSE(c.design.schematic->ZvalidateDSPModules(&c.device, nullptr, c.message));
    // Seven modules give five lines: the two unrestricted ones add none, and "Both 1" adds one
    // although it breaks two rules.
    EXPECT_EQ(c.message, processorLine("Only \"1\"", "Only P1") + rateLine("No96 1", "No 96", "96KHz") +
                             processorLine("Both 1", "P1 no 96") + rateLine("No96 2", "No 96", "96KHz") +
                             processorLine("Only 2", "Only P1"));
    EXPECT_TRUE(any.moduleSupported && anyAgain.moduleSupported);
    EXPECT_FALSE(onlyP1.moduleSupported || onlyP1Again.moduleSupported);
    EXPECT_FALSE(no96.moduleSupported || no96Again.moduleSupported);
    EXPECT_FALSE(both.moduleSupported);

    // The same modules on the supported processor at 48 kHz all pass and are marked again.
    c.device.processor = "P1";
    c.design.schematic->samplingRate = 0;
    // A separate string is needed, since c.message still holds the five lines of the first check.
    juce::String clean;
    EXPECT_TRUE(c.design.schematic->ZvalidateDSPModules(&c.device, nullptr, clean));
    EXPECT_TRUE(clean.isEmpty());
    // These marks were false after the first check, so true here shows that a passing check sets
    // the mark again and does not merely leave it alone.
    EXPECT_TRUE(onlyP1.moduleSupported && no96.moduleSupported && both.moduleSupported && onlyP1Again.moduleSupported &&
                no96Again.moduleSupported);
}

TEST(ZSchematicValidation, RateIsCheckedBeforeACompileOnlyForTolmarAndRaruzoviru)
{
    struct Case
    {
        int dspType;
        bool reported;
    };
    for (const Case& k : {Case{0, false}, Case{1, true}, Case{2, true}})
    {
        Checked c(k.dspType, 1);
        auto& no96 = c.add(C_no96k, "No96");
        // The check returns true when it has nothing to report, hence the negation. Type 0 passes
        // here with a module that excludes the current rate.
        EXPECT_EQ(c.design.schematic->ZvalidateDSPModules(&c.device, nullptr, c.message), !k.reported) << k.dspType;
        EXPECT_EQ(c.message.isNotEmpty(), k.reported) << k.dspType;
        // After a processor or rate change the rate is checked for every family.
        juce::String again;
        EXPECT_FALSE(c.design.schematic->ZreValidateDSPModule("P1", again)) << k.dspType;
        EXPECT_EQ(again, rateLine("No96", "No 96", "96KHz"));
        EXPECT_FALSE(no96.moduleSupported);
    }
}

TEST(ZSchematicValidation, RevalidationWithAProcessorName)
{
    // Neither fixture used here excludes a rate, so the outcome depends on the processor name
    // alone.
    Checked c(1, 2);
    juce::String message;
    EXPECT_TRUE(c.design.schematic->ZreValidateDSPModule("P9", message)); // no modules
    c.add(C_onlyP1, "Only");
    c.add(C_anyProcessor, "Any");
    EXPECT_FALSE(c.design.schematic->ZreValidateDSPModule("P9", message));
    EXPECT_EQ(message, processorLine("Only", "Only P1"));
    message = {};
    // Unlike "P9", which the unrestricted module accepts, an empty name makes even that module
    // fail.
    EXPECT_FALSE(c.design.schematic->ZreValidateDSPModule("", message)); // an empty name supports nothing
    EXPECT_TRUE(message.contains("\"Any\""));
    message = {};
    EXPECT_TRUE(c.design.schematic->ZreValidateDSPModule("P1", message));
    EXPECT_TRUE(message.isEmpty());
}
