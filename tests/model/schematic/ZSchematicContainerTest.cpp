/*
 * Drives the schematic container through its own calls and checks its fields, its saved text and
 * the messages it logs. Tests start from a fresh container and feed it XML from a built-in
 * resource, a parsed element, a byte buffer or a file on disk. Saving is judged by loading the
 * saved text into a second container and comparing the two texts, so a change to the written form
 * shows up in several tests at once. The later tests wire modules together, and there the links
 * must be reconnected after the load before an output's wires are looked at. System modules live
 * in members of their own beside the children, yet are reached by the same ID look-up, which is
 * why ID clashes are tested last.
 */
#include "ZSchematicTestSupport.h"

#include "core/ZSafeFile.h"
#include "core/ZUniqueName.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZPropertyDataList.h"

using namespace zschem;

// The family is not set by the factory call alone: the Raruzoviru container is checked for type 2
// and a CPU module after its resource has been loaded. The two kinds are told apart by
// schematicTag, the element name each one looks for and writes.
TEST(ZSchematicContainer, FactoryBuildsBothKinds)
{
    auto schematic = make();
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->schematicTag, "SCHEMATIC");
    EXPECT_EQ(schematic->numOfDSPCore, 1);
    EXPECT_TRUE(schematic->resourceDirty);
    EXPECT_TRUE(schematic->ZallowComponentPaste(2));
    // The argument is a set of bits. 1 | 4 | 256 is 261, which leaves the bit of value 2 clear, so
    // the paste is refused although three other bits are set.
    EXPECT_FALSE(schematic->ZallowComponentPaste(1 | 4 | 256));
    auto raruzoviru = make<ZRaruzoviruSchematicContainer>(raruzoviruID);
    ASSERT_NE(raruzoviru, nullptr);
    EXPECT_EQ(raruzoviru->schematicTag, "RARUZOVIRU_SCHEMATIC");
    ASSERT_TRUE(raruzoviru->ZloadContainerXMLFromResource("RaruzoviruDSPSchematic_xml"));
    EXPECT_EQ(raruzoviru->dspType, 2);
    EXPECT_NE(raruzoviru->cpuModule, nullptr);
}

TEST(ZSchematicContainer, DefaultSchematicFromResourceHasItsSystemModules)
{
    auto schematic = make();
    ASSERT_TRUE(schematic->ZloadContainerXMLFromResource("TolmarDSPSchematic_xml"));
    EXPECT_EQ(schematic->dspType, 1);
    ASSERT_NE(schematic->cpuModule, nullptr);
    ASSERT_NE(schematic->hwModule, nullptr);
    ASSERT_NE(schematic->sysModule, nullptr);
    EXPECT_EQ(schematic->sysCore2Module, nullptr);
    // The system modules answer to IDs 1 to 3 although children stays empty. Code that walks
    // children therefore misses them, while code that looks up by ID finds them.
    EXPECT_EQ(schematic->ZgetChildComponent(1), schematic->cpuModule.get());
    EXPECT_EQ(schematic->ZgetChildComponent(2), schematic->hwModule.get());
    EXPECT_EQ(schematic->ZgetChildComponent(3), schematic->sysModule.get());
    EXPECT_EQ(schematic->ZgetChildComponent(4), nullptr);
    EXPECT_EQ(schematic->ZgetChildComponentName(2), "Hardware");
    EXPECT_TRUE(schematic->children.isEmpty());

    // An added module is numbered past the system modules' IDs.
    auto* module = addModule(*schematic);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->componentID, 4);
    EXPECT_EQ(schematic->ZgetChildComponent(4), module);
    EXPECT_EQ(schematic->ZgetChildComponent(1), schematic->cpuModule.get());
    EXPECT_EQ(module->dspType, 1); // the schematic's family
    EXPECT_TRUE(module->ZhasResourceListener(schematic.get()));

    // The capture is created ahead of the failing loads so that their messages land in it. Two
    // failures are told apart: a resource that gives no XML, and XML that parses but holds no
    // element with the container's own tag, as when the Raruzoviru container is given the Tolmar
    // resource.
    ztest::LogCapture log;
    EXPECT_FALSE(schematic->ZloadContainerXMLFromResource("NoSuchResource_xml"));
    EXPECT_TRUE(log.contains(
        "ZSchematicContainer->ZloadContainerXMLFromResource: Cannot Parse XML from resource:NoSuchResource_xml *** Error : "));
    auto raruzoviru = make<ZRaruzoviruSchematicContainer>(raruzoviruID);
    EXPECT_FALSE(raruzoviru->ZloadContainerXMLFromResource("TolmarDSPSchematic_xml"));
    EXPECT_TRUE(log.contains("ZSchematicContainer->ZloadContainerXMLFromResource: Node NOT found:"));
}

// The schematic's own attributes, from DSP_TYPE on.
static juce::String ownAttributes(ZSchematicContainer& schematic)
{
    // The leading blank is part of the search, so the match begins at an attribute's start, and it
    // is kept in the result. Expected texts therefore begin with a blank. Without DSP_TYPE the
    // result is an empty string, which fails the comparisons instead of passing by chance.
    const juce::String text = attributeText(schematic);
    return text.fromFirstOccurrenceOf(" DSP_TYPE=", true, false);
}

// The order of attributes is part of the expected text, so adding or moving one breaks this test.
// No Phatom attribute is expected in the first text, as the usage has not been set on this
// container.
TEST(ZSchematicContainer, AttributesAreWrittenAsTheFileHoldsThem)
{
    auto schematic = make();
    schematic->resourceDirty = false;
    schematic->dspType = 1;
    schematic->numOfDSPCore = 2;
    schematic->samplingRate = 1;
    schematic->compileMIPS = {16.3535, 15.7068, 99.0};
    // The first index is the core and the second the memory, while the file groups by memory.
    // [0][0] becomes the first value of Memory1, and [1][6] the second value of Memory7, giving "0
    // 12.5".
    schematic->compileMemory[0][0] = 0.411084;
    schematic->compileMemory[1][6] = 12.5;
    // Written as 16 bits: 70000 - 65536 = 4464, the value expected below.
    schematic->audioIOBuffer = 70000;
    schematic->logicIOBuffer = 3;
    EXPECT_EQ(ownAttributes(*schematic),
              " DSP_TYPE=\"1\" NUM_DSP_CORE=\"2\" SAMPLING_RATE=\"1\" MIPS=\"16.3535 15.7068\" Memory1=\"0.411084 0\""
              " Memory2=\"0 0\" Memory3=\"0 0\" Memory4=\"0 0\" Memory5=\"0 0\" Memory6=\"0 0\" Memory7=\"0 12.5\""
              " AUDIO_IO_BUFFER=\"4464\" LOGIC_IO_BUFFER=\"3\" MODEL=\"Generic\""
              " FILE_HASH=\"                                \"");

    struct Case
    {
        int cores;
        double phantom;
        const char* mips;
        const char* phantomText; // empty: no Phatom attribute
    };
    // The core count sets how many MIPS values are written, held between none and three: 0 and -1
    // give an empty list, 5 gives all three. The phantom usage is left out when negative, whatever
    // the size, so -0.5 writes nothing while 0 is a real value and is written.
    const Case cases[] = {
        {0, -1.0, "", ""},
        {1, 0.0, "16.3535", " Phatom=\"0\""},
        {5, 37.5, "16.3535 15.7068 99", " Phatom=\"37.5\""},
        {-1, -0.5, "", ""},
    };
    for (const auto& c : cases)
    {
        schematic->numOfDSPCore = c.cores;
        schematic->phantomUsage = c.phantom;
        const juce::String text = ownAttributes(*schematic);
        EXPECT_TRUE(text.contains(" MIPS=\"" + juce::String(c.mips) + "\"")) << c.cores << text;
        EXPECT_EQ(text.contains(" Phatom="), juce::String(c.phantomText).isNotEmpty()) << text;
        // This also fixes the place of the attribute, directly before MODEL. For the rows with an
        // empty phantomText it asks just that MODEL is there, and the check above covers the
        // absence.
        EXPECT_TRUE(text.contains(juce::String(c.phantomText) + " MODEL=\"Generic\"")) << text;
    }
    schematic->numOfDSPCore = -1; // written as read: unsigned
    // The 32 bits of -1 read as unsigned are 2^32 - 1 = 4294967295.
    EXPECT_TRUE(ownAttributes(*schematic).contains(" NUM_DSP_CORE=\"4294967295\""));
}

TEST(ZSchematicContainer, AttributesAreReadAsWrittenAndUnknownFormsKeepTheirDefaults)
{
    auto schematic = make();
    // Values other than zero are put in first, so that a core left untouched by the load can be
    // told from one that was set to zero.
    schematic->compileMIPS = {1.0, 2.0, 3.0};
    // The lists are split at blanks, tabs and line breaks, and blanks in front are skipped:
    // Memory3 gives 4, 5 and 6 to the three cores. A number ends at the first character that does
    // not fit, so "12.5abc" reads as 12.5.
    auto element =
        parse(schematicElement("DSP_TYPE=\"2\" SAMPLING_RATE=\"2\" MIPS=\"12.5abc\" Memory3=\" 4\t5\n6 7 8\" "
                               "Phatom=\"3.25\" AUDIO_IO_BUFFER=\"70000\" logic_io_buffer=\"9\" MODEL=\"Other\""));
    ASSERT_TRUE(schematic->ZloadXMLAttribute(element.get()));
    EXPECT_EQ(schematic->dspType, 2);
    EXPECT_EQ(schematic->numOfDSPCore, 1); // absent
    EXPECT_EQ(schematic->samplingRate, 2);
    EXPECT_EQ(schematic->compileMIPS[0], 12.5);
    EXPECT_EQ(schematic->compileMIPS[1], 2.0); // no token: unchanged
    EXPECT_EQ(schematic->compileMIPS[2], 3.0);
    EXPECT_EQ(schematic->compileMemory[0][2], 4.0);
    EXPECT_EQ(schematic->compileMemory[2][2], 6.0); // tokens beyond the third core ignored
    EXPECT_EQ(schematic->phantomUsage, 3.25);
    // Reading keeps the whole number; the cut to 16 bits belongs to writing.
    EXPECT_EQ(schematic->audioIOBuffer, 70000);
    EXPECT_EQ(schematic->logicIOBuffer, 0); // names match exactly

    // NUM_DSP_CORE outside 1-3 is kept as read: the compile refuses it, and the lists keep
    // at most three cores.
    auto many = parse(schematicElement("NUM_DSP_CORE=\"5\" MIPS=\"1 2 3 4 5\""));
    ASSERT_TRUE(schematic->ZloadXMLAttribute(many.get()));
    EXPECT_EQ(schematic->numOfDSPCore, 5);
    EXPECT_EQ(schematic->compileMIPS[2], 3.0);
    // The first load set 3.25 and this element has no Phatom, so a load puts the usage back to its
    // unset value. That differs from the MIPS list, where a missing value leaves the old one in
    // place.
    EXPECT_EQ(schematic->phantomUsage, -1.0);
}

// The input is deliberately not in the form the container writes, so it is not compared with the
// output. What must hold is that the first saved text, once loaded, is saved again without a
// change.
TEST(ZSchematicContainer, ElementLoadsSavesAndLoadsAgainByteForByte)
{
    // The CPU group is given here in lower case and with two components, to show that group names
    // are matched without regard to case and that a second component loads over the first. The
    // shared systemGroups text is cut after its own CPU group, so that just the groups behind it
    // are added.
    const juce::String file =
        schematicElement("DSP_TYPE=\"1\" NUM_DSP_CORE=\"2\" MIPS=\"1.5 2.5\"",
                         "<COMPONENT DEF_ID=\"1\" COMP_ID=\"5\" NAME=\"Gain\" X=\"100\" Y=\"40\"/>"
                         "<COMPONENT DEF_ID=\"2\" COMP_ID=\"6\" NAME=\"Mute\" X=\"300\" Y=\"40\"/>"
                         "<cpu_comp><COMPONENT DEF_ID=\"65528\" COMP_ID=\"1\" NAME=\"CPU\"/>"
                         "<COMPONENT DEF_ID=\"65528\" COMP_ID=\"1\" NAME=\"CPU second\"/></cpu_comp>" +
                             systemGroups.fromFirstOccurrenceOf("</CPU_COMP>", false, false) +
                             "<SYS_COMP_CORE2><COMPONENT DEF_ID=\"65529\" COMP_ID=\"4\" NAME=\"System2\"/>"
                             "</SYS_COMP_CORE2>");
    auto first = make();
    auto element = parse(file);
    ASSERT_TRUE(first->ZloadXML(element.get()));
    EXPECT_EQ(first->children.size(), 2);
    ASSERT_NE(first->sysCore2Module, nullptr);
    EXPECT_EQ(first->cpuModule->name, "CPU second");      // both elements went into the one module
    EXPECT_FALSE(ztest::undoActions(*first).contains(1)); // loading records no adds

    const juce::String saved = elementText(*first);
    EXPECT_TRUE(saved.startsWith("\n<SCHEMATIC DEF_ID=\"130005\""));
    EXPECT_TRUE(saved.endsWith("\n</SYS_COMP_CORE2>\n</SCHEMATIC>"));
    // The children come first, then the system groups in a fixed order. indexOf gives -1 for a
    // group that is not found, and no position lies below -1, so a missing system group breaks the
    // chain of comparisons just as a wrong order does. The search is for upper case names: the
    // lower case group read above is written in the standard form.
    const int cpu = saved.indexOf("\n<CPU_COMP>"), hw = saved.indexOf("\n<HW_COMP>"),
              sys = saved.indexOf("\n<SYS_COMP>"), sys2 = saved.indexOf("\n<SYS_COMP_CORE2>");
    EXPECT_TRUE(saved.indexOf("NAME=\"Mute\"") < cpu && cpu < hw && hw < sys && sys < sys2) << saved;

    auto second = make();
    auto reread = parse(saved);
    ASSERT_TRUE(second->ZloadXML(reread.get()));
    EXPECT_EQ(elementText(*second), saved);
}

// A bad component in one system group fails the whole load and leaves no system module behind.
// Each group has a message of its own, so the log tells which one was refused.
TEST(ZSchematicContainer, SystemGroupsTakeOnlyCompiledDSPModules)
{
    struct Case
    {
        const char* group;
        const char* error;
    };
    const Case cases[] = {
        {"<CPU_COMP><COMPONENT DEF_ID=\"130022\" COMP_ID=\"1\"/></CPU_COMP>", "Error loading in cpu module."},
        {"<HW_COMP><COMPONENT DEF_ID=\"3951\" COMP_ID=\"2\"/></HW_COMP>", "Error loading in hardward module."},
        {"<SYS_COMP><COMPONENT COMP_ID=\"3\"/></SYS_COMP>", "Error loading in system module."},
        {"<SYS_COMP_CORE2><COMPONENT DEF_ID=\"88888888\"/></SYS_COMP_CORE2>", "Error loading in system module core2."},
    };
    for (const auto& c : cases)
    {
        // Capture and container are made anew for each case, so neither a message nor a module of
        // an earlier case can satisfy the checks of a later one.
        ztest::LogCapture log;
        auto schematic = make();
        auto element = parse(schematicElement("DSP_TYPE=\"1\"", c.group));
        EXPECT_FALSE(schematic->ZloadXML(element.get())) << c.group;
        EXPECT_TRUE(log.contains("ZSchematicContainer::ZloadXML: " + juce::String(c.error))) << c.group;
        EXPECT_TRUE(schematic->ZgetSystemModules().isEmpty());
    }
    // A group without a COMPONENT is skipped.
    auto schematic = make();
    auto element = parse(schematicElement("", "<HW_COMP><OTHER/></HW_COMP>"));
    EXPECT_TRUE(schematic->ZloadXML(element.get()));
    EXPECT_EQ(schematic->hwModule, nullptr);
}

TEST(ZSchematicContainer, DeviceBufferLoadsTheSchematicElementOnly)
{
    ztest::LogCapture log;
    auto schematic = make();
    EXPECT_FALSE(schematic->ZloadContainerXMLFromDataBuffer(nullptr, 10));
    juce::MemoryBlock empty;
    EXPECT_FALSE(schematic->ZloadContainerXMLFromDataBuffer(static_cast<unsigned char*>(empty.getData()), 0));
    // A null pointer with a size of 10 and a size of 0 end in the same message, hence two entries.
    EXPECT_EQ(log.count("ZSchematicContainer->ZloadContainerXMLFromDataBuffer: No data."), 2);

    // The text is cut off inside a tag. It has 8 + 10 = 18 bytes, the size the message reports;
    // the terminating zero is not counted.
    juce::String garbage = "<ZORVAN><SCHEMATIC";
    EXPECT_FALSE(schematic->ZloadContainerXMLFromDataBuffer((unsigned char*) garbage.toRawUTF8(),
                                                            (unsigned int) garbage.getNumBytesAsUTF8()));
    EXPECT_TRUE(log.contains(
        "ZSchematicContainer->ZloadContainerXMLFromDataBuffer: Cannot Parse XML from buffer. Buffer size:18 *** Error : "));

    // The schematic element has to be a direct child of the root. One level deeper it is not
    // found, although the XML is valid.
    const juce::String nested = "<ZORVAN><X>" + schematicElement("DSP_TYPE=\"1\"") + "</X></ZORVAN>";
    EXPECT_FALSE(schematic->ZloadContainerXMLFromDataBuffer((unsigned char*) nested.toRawUTF8(),
                                                            (unsigned int) nested.getNumBytesAsUTF8()));
    EXPECT_TRUE(log.contains("ZSchematicContainer->ZloadContainerXMLFromDataBuffer: Node NOT found:"));

    // Exactly size bytes are read: what follows the buffer is not part of it.
    const juce::String image = "<ROOT>" + schematicElement("DSP_TYPE=\"2\"", systemGroups, "schematic") + "</ROOT>";
    // The image has a root of another name and its element in lower case, and both are accepted.
    // The container has been through four failed loads by now, and these must not keep it from
    // loading a good image.
    juce::MemoryBlock bytes(image.toRawUTF8(), image.getNumBytesAsUTF8());
    bytes.append("garbage", 7);
    EXPECT_TRUE(schematic->ZloadContainerXMLFromDataBuffer(static_cast<unsigned char*>(bytes.getData()),
                                                           (unsigned int) image.getNumBytesAsUTF8()));
    EXPECT_EQ(schematic->dspType, 2);
    EXPECT_NE(schematic->sysModule, nullptr);
}

TEST(ZSchematicContainer, SchematicFileSavesThroughTheSafeWriterAndLoadsBack)
{
    ztest::TempFolder folder;
    auto schematic = make();
    ASSERT_TRUE(schematic->ZloadContainerXMLFromResource("TolmarDSPSchematic_xml"));
    ASSERT_NE(addModule(*schematic), nullptr);
    // Every flag is raised first, on the system modules too, so that the checks after the save
    // prove the flags were cleared and were not simply unset all along.
    schematic->ZpropagateChildModifiedState(true);
    ASSERT_TRUE(schematic->hwModule->modified);

    const juce::File target = folder.file("Design.sxml");
    ASSERT_TRUE(schematic->ZsaveSchematicXML(target, true));
    ASSERT_TRUE(schematic->ZsaveSchematicXML(target, true)); // replaces it
    EXPECT_FALSE(schematic->modified);
    EXPECT_FALSE(schematic->hwModule->modified);
    // The new text is written to a temporary file beside the target before it takes the target's
    // place. Nothing of it may stay behind, after a good save or, as checked further down, after a
    // failed one.
    EXPECT_FALSE(folder.file("temp_Design.sxml").exists());
    const juce::String text = target.loadFileAsString();
    EXPECT_TRUE(
        text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n  <ZORVAN_HEADER XML_TYPE=\"1\""));
    EXPECT_TRUE(text.endsWith("\n</SCHEMATIC></ZORVAN>"));
    EXPECT_TRUE(text.contains("></ZORVAN_HEADER>\n<SCHEMATIC "));

    auto loaded = make();
    ASSERT_TRUE(loaded->ZloadSchematicXML(target));
    EXPECT_EQ(elementText(*loaded), elementText(*schematic));

    // Another header type or root name still loads; a nested element, header only, an empty
    // file, a file that is not XML and a missing file do not.
    const juce::File other = folder.file("Other.sxml");
    ASSERT_TRUE(other.replaceWithText("<DESIGN><ZORVAN_HEADER XML_TYPE=\"4\"/>" + schematicElement("DSP_TYPE=\"1\"") +
                                      "</DESIGN>"));
    EXPECT_TRUE(make()->ZloadSchematicXML(other));

    ztest::LogCapture log;
    const juce::String notFound = "ZSchematicContainer::ZloadSchematicXML: Schematic Node not found, Invalid XML file!";
    // The four contents share one message, so its count is taken before each load and must grow by
    // exactly one.
    for (const juce::String& content : {juce::String("<ZORVAN><X>" + schematicElement("") + "</X></ZORVAN>"),
                                        juce::String("<ZORVAN><ZORVAN_HEADER XML_TYPE=\"1\"></ZORVAN_HEADER></ZORVAN>"),
                                        juce::String(), juce::String("not xml at all")})
    {
        ASSERT_TRUE(other.replaceWithText(content));
        const int before = log.count(notFound);
        EXPECT_FALSE(make()->ZloadSchematicXML(other)) << content;
        EXPECT_EQ(log.count(notFound), before + 1) << content;
    }
    // A folder given as the file is answered like a missing file, so the message is expected
    // twice.
    EXPECT_FALSE(make()->ZloadSchematicXML(folder.file("missing.sxml")));
    EXPECT_FALSE(make()->ZloadSchematicXML(folder.dir));
    EXPECT_EQ(log.count("ZSchematicContainer::ZloadSchematicXML: Schematic file does not exists!"), 2);

    // A Raruzoviru schematic loads only its own element.
    EXPECT_FALSE(make<ZRaruzoviruSchematicContainer>(raruzoviruID)->ZloadSchematicXML(target));

    // A target that cannot be replaced fails and leaves the modified state.
    schematic->ZpropagateChildModifiedState(true);
    // The path names an existing folder, which the writer cannot replace with a file.
    EXPECT_FALSE(schematic->ZsaveSchematicXML(folder.dir, true));
    EXPECT_TRUE(schematic->modified);

    // So does a write the disk refuses, wherever it falls, and the saved file stays as it was.
    const juce::String saved = target.loadFileAsString();
    // The faults are set through a static call and not on this schematic, so they would reach
    // other saves as well. They are taken away right after the one save they are meant for, ahead
    // of the checks, so that a failing check cannot leave them in place.
    ZSafeFile::ZFaults faults;
    faults.failWrite = 1;
    ZSafeFile::ZsetFaults(faults);
    EXPECT_FALSE(schematic->ZsaveSchematicXML(target, true));
    ZSafeFile::ZsetFaults({});
    EXPECT_EQ(target.loadFileAsString(), saved);
    EXPECT_FALSE(folder.file("temp_Design.sxml").exists());
    EXPECT_TRUE(schematic->modified);
}

// Children are copied too, as the count of one below shows. What stays behind is the state tied to
// a device or a compile: core count, sampling rate and MIPS capacity are set to unusual values in
// the source, and the copy must still show its defaults of 1, 0 and 0.
TEST(ZSchematicContainer, CloneCopiesFamilyAndSystemModulesOnly)
{
    auto source = make();
    ASSERT_TRUE(source->ZloadContainerXMLFromResource("TolmarDSPSchematic_xml"));
    source->numOfDSPCore = 3;
    source->samplingRate = 1;
    source->deviceMIPS = 500;
    auto* module = addModule(*source);
    ASSERT_NE(module, nullptr);

    auto copy = make();
    source->ZcontainerClone(copy.get());
    EXPECT_EQ(copy->dspType, 1);
    EXPECT_EQ(copy->numOfDSPCore, 1);
    EXPECT_EQ(copy->samplingRate, 0);
    EXPECT_EQ(copy->deviceMIPS, 0u);
    ASSERT_NE(copy->hwModule, nullptr);
    EXPECT_NE(copy->hwModule.get(), source->hwModule.get());
    EXPECT_EQ(copy->hwModule->name, "Hardware");
    // A copied system module has to belong to the copy. If it still named the source as its
    // container, its requests would reach the wrong design.
    EXPECT_EQ(copy->hwModule->container, copy.get());
    EXPECT_EQ(copy->sysCore2Module, nullptr);
    ASSERT_EQ(copy->children.size(), 1);
    // The copied modules keep the family the copy took.
    EXPECT_EQ(dynamic_cast<ZDSPModuleComponent*>(copy->children[0])->dspType, 1);
}

TEST(ZSchematicContainer, DeviceResourcesAndTheSamplingRateProperty)
{
    auto schematic = make();
    // The rate starts at 0, which is not among the two rates given, so it moves to the first of
    // them, 96 kHz, stored as 1.
    schematic->ZsetDeviceResource(1000, {1, 2, 3, 4, 5, 6, 7}, 64, 32, {Z_SAMPLING_RATE_96K, Z_SAMPLING_RATE_192K});
    EXPECT_EQ(schematic->deviceMIPS, 1000u);
    EXPECT_EQ(schematic->deviceMemory[6], 7u);
    EXPECT_EQ(schematic->maxAudioIO, 64u);
    EXPECT_EQ(schematic->maxNetworkIO, 32u);
    EXPECT_EQ(schematic->samplingRate, 1); // not in the list: the list's first rate
    schematic->ZsetDeviceResource(0, {}, 0, 0, {});
    EXPECT_EQ(schematic->samplingRate, 1); // an empty list keeps it
    EXPECT_TRUE(schematic->samplingRateList.isEmpty());
    // The container gets its own memory table and rate list back as arguments, so the call has to
    // cope with input that comes from the fields it is about to set.
    schematic->ZsetDeviceResource(schematic->deviceMIPS, schematic->deviceMemory, 0, 0, schematic->samplingRateList);

    schematic->samplingRateList = {Z_SAMPLING_RATE_48K, Z_SAMPLING_RATE_96K};
    ZPropertyDataList list;
    ASSERT_TRUE(schematic->ZloadPropertyAttributes(list, true, true));
    // The property counts from 1 while the field counts from 0: the stored rate 1 is shown as 2,
    // and the option IDs 1 and 2 stand for the stored rates 0 and 1. Setting the property to 1
    // below therefore stores 0.
    EXPECT_EQ((int) list.propertyData[43].value, 2);
    EXPECT_EQ(list.propertyData[43].optionNames, juce::StringArray({"48KHz", "96KHz"}));
    EXPECT_EQ(list.propertyData[43].optionIDs, juce::Array<int>({1, 2}));
    EXPECT_FALSE(list.propertyData[43].readOnly);
    EXPECT_TRUE(list.propertyData[44].present);
    EXPECT_FALSE(list.propertyData[45].present); // one core
    EXPECT_FALSE(list.propertyData[210].present);

    // Both flags are cleared so that the next call can show it has no effect. Setting the value
    // already held returns false and leaves the design unmodified, which spares a needless save
    // and compile.
    schematic->ZpropagateChildModifiedState(false);
    schematic->resourceDirty = false;
    juce::var same(2), lower(1);
    EXPECT_FALSE(schematic->ZsetProperty((ZorvanPropertyID) 43, same));
    EXPECT_FALSE(schematic->modified);
    EXPECT_FALSE(schematic->resourceDirty);
    EXPECT_TRUE(schematic->ZsetProperty((ZorvanPropertyID) 43, lower));
    EXPECT_EQ(schematic->samplingRate, 0);
    EXPECT_TRUE(schematic->modified);
    juce::var other(1);
    EXPECT_FALSE(schematic->ZsetProperty((ZorvanPropertyID) 60, other));

    // More cores than three: the last core shown is the third.
    schematic->numOfDSPCore = 5;
    schematic->compileMIPS = {1.0, 2.0, 3.0};
    // 0.0 is a known usage, so property 210 appears; it was absent above while the usage was still
    // unset.
    schematic->phantomUsage = 0.0;
    ZPropertyDataList many;
    ASSERT_TRUE(schematic->ZloadPropertyAttributes(many, false, true));
    EXPECT_EQ((double) many.propertyData[45].value, 3.0);
    EXPECT_TRUE(many.propertyData[45].readOnly);
    EXPECT_TRUE(many.propertyData[210].present);
    schematic->numOfDSPCore = 0;
    ZPropertyDataList none;
    ASSERT_TRUE(schematic->ZloadPropertyAttributes(none, true, true));
    EXPECT_FALSE(none.propertyData[44].present);
}

TEST(ZSchematicContainer, ChildrenJoinAndLeaveTheResourceListeners)
{
    auto schematic = make();
    // The family is set before the module is added, because the module takes it over on joining.
    schematic->dspType = 2;
    auto* module = addModule(*schematic);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->dspType, 2);
    EXPECT_TRUE(module->ZhasResourceListener(schematic.get()));
    EXPECT_EQ(module->resourceListeners.size(), 1);

    schematic->resourceDirty = false;
    schematic->ZmoduleResourceUpdateRequestHandler(module);
    EXPECT_TRUE(schematic->resourceDirty);

    schematic->resourceDirty = false;
    // The pointer is still read below, which is sound because the removed module stays alive.
    // Removal has to end the listening, or a module outside the design would go on marking it for
    // a new compile.
    auto removed = schematic->ZremoveChild(module); // kept by the undo buffer
    EXPECT_TRUE(schematic->resourceDirty);
    EXPECT_FALSE(module->ZhasResourceListener(schematic.get()));
    EXPECT_FALSE(schematic->ZaddChild(std::unique_ptr<ZBaseObject>()));
    EXPECT_TRUE(schematic->resourceDirty);
}

TEST(ZSchematicContainer, EditorsNeedTheGUI)
{
    auto schematic = make();
    // Starts with a different panel type, so that the change to the editor panel can be seen. The
    // type is set even though the call returns false.
    ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_SCHEDULE;
    juce::Array<ZBaseObject*> editors;
    EXPECT_FALSE(schematic->ZcreateObjectEditor(nullptr, type, editors));
    EXPECT_EQ(type, ZORVAN_EDITING_PANEL_EDITOR);
    EXPECT_TRUE(editors.isEmpty());
    ztest::LogCapture log;
    // The address belongs to a plain int. The call may compare it with the children but must not
    // follow it, so the look-up has to come before any use of the object.
    int stranger = 0;
    EXPECT_EQ(schematic->ZcreateObjectEditorForChild(nullptr, reinterpret_cast<ZBaseObject*>(&stranger)), nullptr);
    EXPECT_TRUE(log.contains("ZSchematicContainer->ZcreateObjectEditorForChild: Child not found!"));
}

TEST(ZRaruzoviruSchematicContainer, PureAWFlag)
{
    struct Case
    {
        const char* attribute;
        bool pure;
    };
    // The one text that sets the flag is the exact upper case TRUE; other spellings read as false
    // without failing the load. A false flag is not written at all, and a set one is the last
    // attribute of the start tag.
    const Case cases[] = {{"PURE_AW=\"TRUE\"", true},
                          {"PURE_AW=\"true\"", false},
                          {"PURE_AW=\"1\"", false},
                          {"", false}};
    for (const auto& c : cases)
    {
        auto schematic = make<ZRaruzoviruSchematicContainer>(raruzoviruID);
        auto element = parse(schematicElement(c.attribute, {}, "RARUZOVIRU_SCHEMATIC"));
        ASSERT_TRUE(schematic->ZloadXML(element.get()));
        EXPECT_EQ(schematic->pureAW, c.pure) << c.attribute;
        const juce::String text = elementText(*schematic);
        EXPECT_TRUE(text.startsWith("\n<RARUZOVIRU_SCHEMATIC "));
        EXPECT_EQ(text.contains(" PURE_AW=\"TRUE\">"), c.pure) << text;
        EXPECT_EQ(text.contains("PURE_AW"), c.pure);
    }
}

TEST(ZSchematicContainer, DeviceDefinitionReachesTheSystemModules)
{
    auto schematic = make();
    ASSERT_TRUE(schematic->ZloadContainerXMLFromResource("TolmarDSPSchematic_xml"));
    auto* module = addModule(*schematic);
    ASSERT_NE(module, nullptr);
    // The module joined as family 1, so this shows that a change of family is passed on to
    // existing children as well as to the system modules.
    schematic->ZsetDSPTypeAndCoreCount(2, 3);
    EXPECT_EQ(schematic->dspType, 2);
    EXPECT_EQ(schematic->numOfDSPCore, 3);
    EXPECT_EQ(schematic->hwModule->dspType, 2);
    EXPECT_EQ(schematic->cpuModule->dspType, 2);
    EXPECT_EQ(module->dspType, 2);

    // Five different numbers are used so that two swapped arguments would be noticed: 8, 4 and 2
    // go to the hardware module, 6 to the system module and 3 to the CPU module.
    schematic->ZsetSystemModuleChannelCounts(8, 4, 2, 6, 3);
    EXPECT_EQ(schematic->hwModule->numInputGroups, 8);
    EXPECT_EQ(schematic->hwModule->micPreChannelCount, 4);
    EXPECT_EQ(schematic->hwModule->hwLogicOutChannelCount, 2);
    EXPECT_EQ(schematic->sysModule->numInputGroups, 6);
    EXPECT_EQ(schematic->cpuModule->numInputGroups, 3);
}

namespace
{
// Three gain modules; module 1's output holds one wire to module 2 with the given extra
// attributes and one plain wire to module 3.
juce::String wiredSchematic(const juce::String& wireAttributes, const juce::String& systemModules = {})
{
    // Builds one module with one input and one output, the given wires placed inside the output.
    // For ID 2 at x 400 it gives COMP_ID 2, DISPLAY_ORDER 1 and the name "Name-2", which the tests
    // use to tell a child from a system module of the same ID.
    auto module = [](int id, int x, const juce::String& outputWires)
    {
        return "<COMPONENT DEF_ID=\"1\" COMP_ID=\"" + juce::String(id) + "\" DISPLAY_ORDER=\"" + juce::String(id - 1) +
               "\" X=\"" + juce::String(x) + "\" Y=\"100\" WIDTH=\"100\" HEIGHT=\"60\" NAME=\"Name-" +
               juce::String(id) +
               "\" NUM_IN_IO=\"1\" NUM_OUT_IO=\"1\" CH_OFFSET_DONE=\"TRUE\" NUM_IN=\"1\">"
               "<LA_IN DEF_ID=\"280000\" GT=\"1\"></LA_IN><LA_OUT DEF_ID=\"280000\" GT=\"1\" IO=\"1\">" +
               outputWires + "</LA_OUT></COMPONENT>";
    };
    const juce::String wires = "<LA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"2\" " + wireAttributes +
                               "></LA_LNK><LA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"3\"></LA_LNK>";
    return "<ZORVAN><SCHEMATIC DEF_ID=\"130005\" WIDTH=\"10\" HEIGHT=\"10\" NAME=\"Name\" DSP_TYPE=\"0\" "
           "NUM_DSP_CORE=\"1\" MODEL=\"Generic\">" +
           module(1, 100, wires) + module(2, 400, {}) + module(3, 700, {}) + systemModules + "</SCHEMATIC></ZORVAN>";
}

ZIO* outputOf(ZSchematicContainer& schematic, unsigned short id)
{
    // An unknown ID and a component of another kind both end as null, since a dynamic_cast of null
    // gives null. Callers must check the result before using it.
    auto* module = dynamic_cast<ZConnectivityComponent*>(schematic.ZgetChildComponent(id));
    return module != nullptr ? module->ZgetOutputPoint(0) : nullptr;
}
} // namespace

// A wire whose stored behaviour or source does not match the output holding it must not be
// freed behind that output's back when its destination module goes, nor crash later removals.
TEST(ZSchematicContainer, MismatchedWiresReadFromAFileAreRemovedWithTheirModules)
{
    struct Case
    {
        const char* name;
        const char* attributes;
        // Counts both wires of module 1, so 2 means that nothing was dropped. The value 1 also
        // tells the test to expect the message about a dropped wire.
        int wiresAfterLoad;
    };
    const Case cases[] = {
        {"in/out behaviour on an output is dropped", "B=\"1\"", 1},
        {"source named elsewhere stays with its output", "SRCID=\"3\"", 2},
        {"fitting wire", "", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ztest::LogCapture log;
        auto schematic = make();
        const juce::String text = wiredSchematic(c.attributes);
        ASSERT_TRUE(schematic->ZloadContainerXMLFromDataBuffer((unsigned char*) text.toRawUTF8(),
                                                               (unsigned int) text.getNumBytesAsUTF8()));
        schematic->ZreConnectChildComponentLinks();
        ZIO* output = outputOf(*schematic, 1);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->outputLinks.size(), c.wiresAfterLoad);
        EXPECT_EQ(log.contains(
                      "ZIO::ZacceptsLoadedLink: Wire behaviour does not fit the point, wire dropped. Point #0"),
                  c.wiresAfterLoad == 1);

        // The cast selects removal by component ID. Module 2 is the destination of the wire under
        // test, so its removal must also take that wire off module 1's output.
        schematic->ZremoveChild((unsigned short) 2);
        // Every wire module 1 still lists is alive and writes.
        for (auto* link : output->outputLinks)
            EXPECT_EQ(dynamic_cast<ZLink*>(link)->container, output);
        EXPECT_TRUE(elementText(*schematic).contains("DSTID=\"3\""));
        // The source of the remaining wire goes before its destination, the opposite order to the
        // removal above. Clearing the undo buffer then lets go of the removed modules, the moment
        // when a wire with two owners, or none, would show itself.
        schematic->ZremoveChild((unsigned short) 1);
        schematic->ZremoveChild((unsigned short) 3);
        schematic->ZclearUndoBuffer();
    }
}

// An older design whose modules carry the system modules' IDs (1 CPU, 2 hardware, 3 system) loads
// as saved: its wires and every look-up by ID reach the modules; modules added later take IDs no
// system module carries, also once such a module has gone.
TEST(ZSchematicContainer, OlderDesignWithModulesOnSystemIDsKeepsThem)
{
    auto schematic = make();
    const juce::String text = wiredSchematic({}, systemGroups);
    ASSERT_TRUE(schematic->ZloadContainerXMLFromDataBuffer((unsigned char*) text.toRawUTF8(),
                                                           (unsigned int) text.getNumBytesAsUTF8()));
    schematic->ZreConnectChildComponentLinks();
    ASSERT_NE(schematic->cpuModule, nullptr);
    // With a child and the CPU module both on ID 1, the look-up has to prefer the child, because
    // the wires in the file refer to children by these IDs.
    auto* first = dynamic_cast<ZDSPModuleComponent*>(schematic->ZgetChildComponent(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Name-1");
    ASSERT_NE(outputOf(*schematic, 1), nullptr);
    EXPECT_EQ(outputOf(*schematic, 1)->outputLinks.size(), 2);
    EXPECT_EQ(schematic->ZgetChildComponentName(2), "Name-2");

    // The preset is aimed at component 1 and must reach the child with that ID and leave the CPU
    // module alone. The control configuration below repeats this for another path that finds its
    // module by ID.
    schematic->ZsetDataValueToPreset(9, 1, 0, 0, 0, 1, juce::var(42));
    EXPECT_NE(first->ZgetPreset(9), nullptr);
    EXPECT_EQ(schematic->cpuModule->ZgetPreset(9), nullptr);
    ZUniqueName names;
    juce::uint32 count = 0;
    ASSERT_TRUE(schematic->Zset3rdPartyControlConfig(1, 1, "Level", names, count));
    EXPECT_NE(first->thirdPartyControlList, nullptr);
    EXPECT_EQ(schematic->cpuModule->thirdPartyControlList, nullptr);
    ASSERT_TRUE(schematic->Zremove3rdPartyControlConfig(1, 1, names, count));

    const juce::String saved = elementText(*schematic);
    auto again = make();
    auto reread = parse(saved);
    ASSERT_TRUE(again->ZloadXML(reread.get()));
    EXPECT_EQ(elementText(*again), saved);

    auto* added = addModule(*schematic);
    ASSERT_NE(added, nullptr);
    // IDs 1 to 3 are each taken twice, by a child and by a system module, so 4 is the first one
    // free.
    EXPECT_EQ(added->componentID, 4);
    schematic->ZremoveChild((unsigned short) 2);
    added = addModule(*schematic);
    ASSERT_NE(added, nullptr);
    // Removing the child frees 2 among the children, but the hardware module still carries it.
    // With 1 to 4 in use the next ID is 5, and a look-up of 2 now reaches the hardware module that
    // the child had hidden.
    EXPECT_EQ(added->componentID, 5); // not the hardware module's 2
    EXPECT_EQ(schematic->ZgetChildComponent(2), schematic->hwModule.get());
    schematic->ZclearUndoBuffer();
}
