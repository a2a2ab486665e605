// The module settings file: a module's current values with its definition name and shape,
// written safely and read back only into a module of the same kind and shape.
#include "ZModuleTestSupport.h"

#include "core/ZSafeFile.h"

#include <gtest/gtest.h>

using namespace zmod;

namespace
{
const juce::String C_wrongType = "Invalid DSP parameter file type. Please select the correct file";
const juce::String C_mismatch =
    "Parameter data stored in the file does not patch with the current module. Please try again.";

juce::String code(const char* number)
{
    return juce::String("Internal Error. Code=") + number + "\n";
}

struct Module
{
    Module(int inputs, int outputs, int aux) : module(definition.get())
    {
        module.numInputGroups = inputs;
        module.numOutputGroups = outputs;
        module.auxCount = aux;
        module.zreGenerateCurrentValueList(true, false, 0);
    }
    juce::var value(juce::uint32 key) const
    {
        juce::var v;
        module.currentValues->ZgetValue(key, v);
        return v;
    }
    std::unique_ptr<ZDSPModuleDefinition> definition = makeDefinition();
    TestModule module;
};

// A settings file around the given body (DSP_PARAMETER elements), with a header of the type.
juce::String fileText(const juce::String& body, int type = 12)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN>\n<ZORVAN_HEADER XML_TYPE=\"" + juce::String(type) +
           "\"/>" + body + "\n</ZORVAN>";
}

const juce::String C_block = "\n<DSP_PARAMETER  DSP_DEF_NAME=\"TESTMOD0\" NUM_IN_GROUP=\"2\" NUM_OUT_GROUP=\"0\" "
                             "NUM_AUX=\"0\">";
} // namespace

// Export, then import into the same module and into another of the same definition and shape.
TEST(ZModuleSettingsFile, ExportAndImportIntoTheSameShape)
{
    ztest::TempFolder folder;
    const juce::File file = folder.file("Gain.dspxml");
    Module source(2, 0, 0);
    const juce::uint32 key = ZmakeParamKey(0, 1, 0, P_CHANNEL_AUX);
    ASSERT_TRUE(source.module.currentValues->ZsetValue(key, juce::var(-42)));
    juce::String error;
    ASSERT_TRUE(source.module.ZexportCurrentValueToFile(file, error)) << error;

    const juce::String text = file.loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml")) << text;
    EXPECT_TRUE(text.contains("XML_TYPE=\"12\"")) << text;
    EXPECT_TRUE(text.contains(C_block + "\n<PRESET DEF_ID=\"230000\" ID=\"1000\">")) << text;
    EXPECT_TRUE(text.endsWith("\n</PRESET>\n</DSP_PARAMETER>\n</ZORVAN>")) << text;
    EXPECT_FALSE(folder.dir.getChildFile("temp_Gain.dspxml").exists());

    ASSERT_TRUE(source.module.currentValues->ZsetValue(key, juce::var(0)));
    EXPECT_TRUE(source.module.ZimportCurrentValueFromFile(file, error)) << error;
    EXPECT_EQ((int) source.value(key), -42);

    Module twin(2, 0, 0);
    EXPECT_TRUE(twin.module.ZimportCurrentValueFromFile(file, error)) << error;
    EXPECT_EQ((int) twin.value(key), -42);

    // Another shape: the mismatch text, the values as they were.
    Module wider(4, 0, 0);
    error = "earlier";
    EXPECT_FALSE(wider.module.ZimportCurrentValueFromFile(file, error));
    EXPECT_EQ(error, C_mismatch);
    EXPECT_EQ((int) wider.value(key), -3);

    // Another definition name with the same shape.
    Module renamed(2, 0, 0);
    renamed.definition->name = "OTHER_0";
    EXPECT_FALSE(renamed.module.ZimportCurrentValueFromFile(file, error));
    EXPECT_EQ(error, C_mismatch);
}

// What the import refuses, and what it takes from files it did not write itself.
TEST(ZModuleSettingsFile, ImportCases)
{
    ztest::TempFolder folder;
    const juce::String onlyValue = "\n<DSP_V MT=\"0\" C=\"255\" A=\"0\" P=\"1\" V=\"99\"/>"
                                   "\n<DSP_V MT=\"0\" C=\"9\" A=\"9\" P=\"2\" V=\"5\"/>";
    struct Case
    {
        const char* name;
        juce::String text; // empty: no file
        juce::String error;
    };
    const Case cases[] = {
        {"project file", fileText(C_block + "<PRESET ID=\"1000\"/></DSP_PARAMETER>", 4), C_wrongType},
        {"no header", C_block + "<PRESET ID=\"1000\"/></DSP_PARAMETER>", C_wrongType},
        {"not XML", "<ZORVAN><ZORVAN_HEADER XML_TYPE=\"12\"", C_wrongType},
        {"only preset 5", fileText(C_block + "<PRESET ID=\"5\"/></DSP_PARAMETER>"), code("DSP0010")},
        {"no block", fileText(""), code("DSP0010")},
        {"missing file", {}, code("DSP0010")},
        {"first preset unreadable, second taken",
         fileText(C_block + "<PRESET ID=\"1000\"><DSP_V MT=\"0\" C=\"0\" A=\"0\" P=\"1\" VT=\"9\" V=\"1\"/></PRESET>" +
                  "<preset ID=\"1000\">" + onlyValue + "</preset></DSP_PARAMETER>"),
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Module m(2, 0, 0);
        const juce::File file = folder.file(juce::String(c.name).replaceCharacter(' ', '_') + ".dspxml");
        if (c.text.isNotEmpty())
            ASSERT_TRUE(file.replaceWithText(c.text));
        juce::String error = "unchanged";
        const bool imported = m.module.ZimportCurrentValueFromFile(file, error);
        EXPECT_EQ(imported, c.error.isEmpty());
        EXPECT_EQ(error, c.error.isEmpty() ? juce::String("unchanged") : c.error);
        if (imported)
        {
            // The file's set replaces the values: one it lacks goes, one the module lacked comes.
            EXPECT_EQ(m.module.currentValues->ZgetNumValues(), 2);
            EXPECT_EQ((int) m.value(ZmakeParamKey(0, 255, 0, 1)), 99);
            EXPECT_EQ((int) m.value(ZmakeParamKey(0, 9, 9, 2)), 5);
        }
        else
            EXPECT_EQ((int) m.value(ZmakeParamKey(0, 255, 0, 1)), 7);
    }

    Module m(2, 0, 0);
    juce::String error;
    EXPECT_FALSE(m.module.ZimportCurrentValueFromFile(folder.dir, error));
    EXPECT_EQ(error, code("DSP0010"));
}

// Every failing step of the export has its code, and the target keeps its old content.
TEST(ZModuleSettingsFile, ExportFailureCodes)
{
    ztest::TempFolder folder;
    ztest::LogCapture log;
    const juce::File file = folder.file("Kept.dspxml");
    ASSERT_TRUE(file.replaceWithText("old"));
    Module m(2, 0, 0);
    juce::String error;

    // Without current values: no file at all.
    Module empty(1, 0, 0);
    empty.module.currentValues.reset();
    const juce::File none = folder.file("None.dspxml");
    EXPECT_FALSE(empty.module.ZexportCurrentValueToFile(none, error));
    EXPECT_EQ(error, code("DSP0009"));
    EXPECT_FALSE(none.exists());

    // The Nth write failing: the codes follow the file's order until the export succeeds.
    juce::StringArray codes;
    for (int n = 1; n < 1000; ++n)
    {
        ZSafeFile::ZFaults faults;
        faults.failWrite = n;
        ZSafeFile::ZsetFaults(faults);
        const bool ok = m.module.ZexportCurrentValueToFile(file, error);
        ZSafeFile::ZsetFaults({});
        if (ok)
            break;
        EXPECT_EQ(file.loadFileAsString(), "old");
        codes.addIfNotAlreadyThere(error);
    }
    juce::StringArray expected;
    for (const char* number : {"DSP0003", "DSP0004", "DSP0005", "DSP0006", "DSP0007"})
        expected.add(code(number));
    EXPECT_EQ(codes, expected);
    EXPECT_TRUE(log.contains("ZCompilableComponent::ZexportCurrentValueToFile: Error writing header"));
    EXPECT_TRUE(log.contains("ZCompilableComponent::ZexportCurrentValueToFile: Error writing footer"));

    struct Case
    {
        const char* name;
        ZSafeFile::ZFaults faults;
        const char* code;
    };
    ZSafeFile::ZFaults flush, rename;
    flush.failFlush = true;
    rename.failRename = 1;
    ASSERT_TRUE(file.replaceWithText("old"));
    for (const Case& c : {Case{"flush", flush, "DSP0008"}, Case{"rename", rename, "DSP0008"}})
    {
        SCOPED_TRACE(c.name);
        ZSafeFile::ZsetFaults(c.faults);
        EXPECT_FALSE(m.module.ZexportCurrentValueToFile(file, error));
        ZSafeFile::ZsetFaults({});
        EXPECT_EQ(error, code(c.code));
        EXPECT_EQ(file.loadFileAsString(), "old");
    }
    EXPECT_TRUE(log.contains("ZCompilableComponent::ZexportCurrentValueToFile: Error copying temp file"));

    // A target inside a file (no folder to write in): the temporary file cannot be opened.
    EXPECT_FALSE(m.module.ZexportCurrentValueToFile(file.getChildFile("x.dspxml"), error));
    EXPECT_EQ(error, code("DSP0002"));
}
