/*
 * Saves projects into temporary folders, changes the saved text and opens it again, checking the
 * bytes on disk, the rebuilt objects and the messages shown. Many tests start from sampleProject,
 * whose saved text is a known good file; a bad or older one is made by replacing a piece of it, so
 * an attribute written differently would leave a replacement without effect. Boxes records the
 * message, question and password boxes and answers them, and has to exist before the call it
 * observes. The project's name and its file's base name must agree where a test expects an
 * unmodified project after opening.
 */
#include "ZProjectTestSupport.h"
#include "core/ZSafeFile.h"
#include "texts/ZLiteral.h"

using namespace zproj;

namespace
{
// A saved file begins with exactly this text. The files put together by hand below reuse it, so
// they get past the header checks and are accepted or refused for their body alone.
const juce::String header = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n  <ZORVAN_HEADER XML_TYPE=\"4\""
                            " XML_CONSOLE_APP=\"TolmarConsole\" XML_APP_VERSION=\"4.12.0\" XML_OEM_ID=\"0\">"
                            "</ZORVAN_HEADER>";

// A project with a system item, two Tolmar devices, a preset and a schedule entry.
std::unique_ptr<ZProjectContainer> sampleProject()
{
    auto project = newProject();
    project->ZsetName("Site");
    project->projectType = 1;
    // Ampersand, quotes, angle brackets and the line break below need escaping in an XML
    // attribute; the round trip in SaveOpenSaveGivesTheSameFile shows that they come back
    // unchanged.
    project->companyName = "A & \"B\"";
    project->author = "Ann <ann@example.com>";
    project->note = "line1\nline2";
    addChild<SystemItem>(*project, itemID, "Amp")->x = 1200;
    auto* dsp = addChild<TestDSPDevice>(*project, dspID, "Core");
    auto* control = addChild<ZTolmarControlDevice>(*project, controlID, "Panel");
    dsp->channelOffsetDone = control->channelOffsetDone = true; // as reading a device sets it
    // The link is held as an ID; opening turns it back into a pointer in associatedControlDevices,
    // which needs a device with this componentID in the same project.
    dsp->associatedControlDeviceIDs.add(control->componentID);
    dsp->scheduleOption = true;
    // An EXPECT, because ASSERT_TRUE returns without a value and does not compile in a function
    // that returns one. The preset gets ID 0, which powerOnPreset and the entry's presetID below
    // refer to.
    EXPECT_TRUE(project->presetList->ZaddProjectPresetData(0, "Day", true));
    project->powerOnPreset = 0;
    auto* entry =
        dynamic_cast<ZProjectScheduleComponent*>(ZBaseObject::ZcreateObject(78103, project->scheduler.get(), nullptr));
    entry->ZsetName("Morning");
    entry->presetID = 0;
    entry->dateTime = 1700000000000;
    entry->endDate = 1700000000000;
    project->scheduler->ZaddChild(std::unique_ptr<ZBaseObject>(entry));
    project->controlSchematic->installedDrivers.add(4500001);
    return project;
}
} // namespace

TEST(ZProjectFile, ProjectElementIsWrittenInItsFixedShape)
{
    LogCapture log;
    auto project = newProject();
    project->ZsetName("Demo");
    ztest::TempFolder folder;
    ASSERT_TRUE(project->ZsaveProjectXML(folder.file("Demo.pjxml")));
    const juce::String text = readFile(folder.file("Demo.pjxml"));
    // Type 0, empty texts and no power-on preset: PROJECT_TYPE only.
    EXPECT_TRUE(text.startsWith(header + "\n<PROJECT DEF_ID=\"130001\""));
    EXPECT_TRUE(text.contains(" CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\" NAME=\"Demo\" PROJECT_TYPE=\"0\">"));
    EXPECT_TRUE(text.endsWith("\n</CTL_SCHEMATIC>\n</PROJECT></ZORVAN>"));
    EXPECT_LT(text.indexOf("<PROJECT_PRESET_LIST"), text.indexOf("<SCHEDULER"));
    EXPECT_LT(text.indexOf("<SCHEDULER"), text.indexOf("<CTL_SCHEMATIC"));
    EXPECT_FALSE(project->modified);

    project->companyName = "A & \"B\"";
    project->projectType = 1;
    project->projectID = "1700000000123";
    project->companyAddress = "Road 1";
    project->author = "Ann";
    project->description = "d";
    project->note = "n";
    project->projectKey = ZProjectContainer::ZgenerateProjectKey("secret");
    project->powerOnPreset = 0;
    juce::MemoryOutputStream out;
    ASSERT_TRUE(project->ZupdateXMLAttribute(&out, false, false));
    // KEY holds the 64-bit hash of the password text in decimal, and POWERON_PRESET appears
    // although its value is 0, because 0 is a real preset ID and not the unset value. endsWith
    // leaves the attributes before NAME to the check above.
    EXPECT_TRUE(out.toString().endsWith(" NAME=\"Demo\" COMPANY_NAME=\"A &amp; &quot;B&quot;\" PROJECT_TYPE=\"1\""
                                        " PROJECT_ID=\"1700000000123\" COMPANY_ADDRESS=\"Road 1\" AUTHOR=\"Ann\""
                                        " DESC=\"d\" NOTE=\"n\" KEY=\"" +
                                        juce::String(juce::String("secret").hashCode64()) + "\" POWERON_PRESET=\"0\""));
}

TEST(ZProjectFile, SaveOpenSaveGivesTheSameFile)
{
    LogCapture log;
    ztest::TempFolder folder;
    // The base name Site equals the name sampleProject sets. Opening renames a project whose file
    // is called otherwise and marks it modified, which would break both the modified check and the
    // comparison of the two files.
    const juce::File first = folder.file("Site.pjxml");
    const juce::File second = folder.file("Copy/Site.pjxml");
    second.getParentDirectory().createDirectory();
    {
        auto project = sampleProject();
        ASSERT_TRUE(project->ZsaveProjectXML(first));
    }
    Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(first);
    ASSERT_NE(opened, nullptr) << boxes.texts.joinIntoString("|");
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_FALSE(opened->modified);
    EXPECT_EQ(opened->projectFilePath, first.getFullPathName());
    EXPECT_EQ(opened->companyName, "A & \"B\"");
    EXPECT_EQ(opened->note, "line1\nline2");
    EXPECT_EQ(opened->powerOnPreset, 0);
    // The three are the system item, the DSP device and the control device in the order they were
    // added, which the indexes 1 and 2 below rely on. The preset list, scheduler and schematic are
    // not counted here.
    EXPECT_EQ(opened->children.size(), 3);
    EXPECT_EQ(opened->presetList->children.size(), 1);
    EXPECT_EQ(opened->scheduler->children.size(), 1);
    EXPECT_EQ(opened->controlSchematic->installedDrivers, juce::Array<int>({4500001}));
    auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(opened->children[1]);
    ASSERT_NE(dsp, nullptr);
    EXPECT_TRUE(dsp->scheduleOption);
    ASSERT_EQ(dsp->associatedControlDevices.size(), 1);
    EXPECT_EQ(dsp->associatedControlDevices[0], dynamic_cast<ZBaseDevice*>(opened->children[2]));
    EXPECT_TRUE(opened->undoGroups.empty());

    ASSERT_TRUE(opened->ZsaveProjectXML(second));
    EXPECT_EQ(readFile(first), readFile(second));
    juce::MemoryBlock a, b;
    ASSERT_TRUE(first.loadFileAsData(a) && second.loadFileAsData(b));
    EXPECT_EQ(a, b);
}

TEST(ZProjectFile, SavingRotatesThreeBackupsAfterTheNewFileIsInPlace)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File target = folder.file("Site.pjxml");
    auto backup = [&](int n) { return juce::File(target.getFullPathName() + "_Backup_" + juce::String(n)); };
    auto project = sampleProject();
    // Save 1 has nothing to back up. Each later save shifts the backups by one and puts the file
    // it replaces in _Backup_1, so save 5 leaves v4, v3 and v2 in 1, 2 and 3, and v1 drops out.
    for (int generation = 1; generation <= 5; ++generation)
    {
        project->author = "v" + juce::String(generation);
        ASSERT_TRUE(project->ZsaveProjectXML(target));
    }
    EXPECT_TRUE(readFile(target).contains("AUTHOR=\"v5\""));
    EXPECT_TRUE(readFile(backup(1)).contains("AUTHOR=\"v4\""));
    EXPECT_TRUE(readFile(backup(2)).contains("AUTHOR=\"v3\""));
    EXPECT_TRUE(readFile(backup(3)).contains("AUTHOR=\"v2\""));
    EXPECT_FALSE(backup(4).exists());
    // Nothing is left beside the target but the file and its backups.
    EXPECT_EQ(folder.dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 4);
}

TEST(ZProjectFile, AFailedSaveLeavesTheFileAndItsBackupsAsTheyWere)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File target = folder.file("Site.pjxml");
    auto project = sampleProject();
    project->author = "old";
    ASSERT_TRUE(project->ZsaveProjectXML(target));
    project->author = "older";
    ASSERT_TRUE(project->ZsaveProjectXML(target));
    const juce::String before = readFile(target);
    const juce::String backupBefore = readFile(juce::File(target.getFullPathName() + "_Backup_1"));
    project->author = "new";
    // Sets the flag that the earlier saves cleared, so the last check of this test shows that a
    // failed save leaves it set.
    project->ZpropagateParentModifiedState(true);

    // The temporary file's place is taken by a folder.
    const juce::File temp = folder.file("temp_Site.pjxml");
    ASSERT_TRUE(temp.createDirectory());
    EXPECT_FALSE(project->ZsaveProjectXML(target));
    EXPECT_TRUE(log.contains("ZProjectContainer::ZsaveProjectXML: Error creating temp file"));
    // The obstacle is removed before the second failure, so that one comes from the writer alone
    // and the later check on temp can tell whether a partly written file stays behind.
    temp.deleteRecursively();

    // A write that fails half-way.
    EXPECT_FALSE(ZSafeFile::ZwriteLogged(target, "Test: ", true,
                                         [](juce::OutputStream& stream)
                                         {
                                             stream << "<?xml";
                                             return false;
                                         }));

    // The two good saves left "older" in the target and "old" in _Backup_1. Both must survive, so
    // rotation may only begin once the new file is completely written.
    EXPECT_EQ(readFile(target), before);
    EXPECT_EQ(readFile(juce::File(target.getFullPathName() + "_Backup_1")), backupBefore);
    EXPECT_FALSE(juce::File(target.getFullPathName() + "_Backup_3").exists());
    EXPECT_FALSE(temp.exists());
    EXPECT_TRUE(project->modified);
}

TEST(ZProjectFile, ABackupSetAsideByASaveCutShortIsRotatedInByTheNextSaveOrOpen)
{
    // A kill after the new file was in place leaves the previous version aside as
    // "temp_backup_" + name; the next save or open rotates it in instead of deleting it.
    for (const bool byOpening : {false, true})
    {
        LogCapture log;
        Boxes boxes(true);
        ztest::TempFolder folder;
        const juce::File target = folder.file("Site.pjxml");
        auto backup = [&](int n) { return juce::File(target.getFullPathName() + "_Backup_" + juce::String(n)); };
        auto project = sampleProject();
        project->author = "new";
        ASSERT_TRUE(project->ZsaveProjectXML(target));
        const juce::String previous = readFile(target).replace("AUTHOR=\"new\"", "AUTHOR=\"previous\"");
        ASSERT_TRUE(folder.file("temp_backup_Site.pjxml").replaceWithText(previous, false, false, "\n"));
        ASSERT_TRUE(backup(1).replaceWithText("one"));
        ASSERT_TRUE(backup(2).replaceWithText("two"));

        // Read before the call below, because a save moves this content into _Backup_1.
        const juce::String saved = readFile(target);
        if (byOpening)
            ASSERT_NE(ZProjectFile::ZopenProjectFile(target), nullptr);
        else
            ASSERT_TRUE(project->ZsaveProjectXML(target));
        // A save then keeps the file it replaced as the newest backup.
        const juce::StringArray expected =
            byOpening ? juce::StringArray{previous, "one", "two"} : juce::StringArray{saved, previous, "one"};
        // The backups start as one, two. Rotating in the file set aside gives previous, one, two,
        // which is where opening stops. A save then rotates again with the file it replaces,
        // giving saved, previous, one, and two falls out.
        for (int g = 1; g <= 3; ++g)
            EXPECT_EQ(readFile(backup(g)), expected[g - 1]) << byOpening << " " << g;
        EXPECT_FALSE(folder.file("temp_backup_Site.pjxml").exists()) << byOpening;
    }
}

TEST(ZProjectFile, ValidationDecidesWhetherTheSaveGoesOn)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File target = folder.file("Site.pjxml");
    auto project = newProject();
    auto* dsp = addChild<TestDSPDevice>(*project, dspID, "Core");
    ASSERT_TRUE(project->ZsaveProjectXML(target));
    const juce::String before = readFile(target);
    // Makes the project differ from the file, so that the content on disk equals before only if
    // nothing was saved.
    project->author = "changed";

    struct Case
    {
        ZorvanResultStatus validation;
        bool answer;
        bool saved;
        const char* title;
    };
    // The order matters: the case that saves comes last, because it changes the file and creates
    // _Backup_1, whose absence the two refused cases check.
    const Case cases[] = {
        {ZORVAN_RESULT_FAILED, true, false, "Warning Detected."}, // refused whatever the answer
        {ZORVAN_RESULT_SKIPPED, false, false, "Please Select"},   // warning, Cancel
        {ZORVAN_RESULT_SKIPPED, true, true, "Please Select"},     // warning, Ok
    };
    for (const auto& c : cases)
    {
        Boxes boxes(c.answer);
        dsp->validation = c.validation;
        EXPECT_EQ(project->ZsaveProjectXML(target), c.saved);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith(c.title));
        EXPECT_TRUE(boxes.texts[0].contains("Core: not valid"));
        EXPECT_EQ(readFile(target) == before, !c.saved);
        EXPECT_EQ(juce::File(target.getFullPathName() + "_Backup_1").exists(), c.saved);
    }
}

TEST(ZProjectFile, OpeningRefusesBadFilesWithTheirMessages)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File good = folder.file("Good.pjxml");
    ASSERT_TRUE(sampleProject()->ZsaveProjectXML(good));
    const juce::String text = readFile(good);
    // Cuts out the project element with its leading line break but without the closing root tag,
    // so the first case can put a whole project into a root that lacks only the header.
    const juce::String project =
        text.fromFirstOccurrenceOf("\n<PROJECT", true, false).upToLastOccurrenceOf("</ZORVAN>", false, false);

    struct Case
    {
        const char* name;
        juce::String content;
        const char* message;
    };
    const char* invalid = "Invalid Project File. Cannot Open.";
    // Each case spoils one thing in a file that otherwise opens, so the refusal can be put down to
    // it. The third has a message of its own, which names the creator found.
    const Case cases[] = {
        {"no header", "<?xml version=\"1.0\"?>\n<ZORVAN>" + project + "</ZORVAN>", invalid},
        {"other root", text.replace("<ZORVAN>", "<OTHER>").replace("</ZORVAN>", "</OTHER>"), invalid},
        {"other creator", text.replace("TolmarConsole", "SomeEditor"),
         "XML generated from invalid Zadudedi Software:SomeEditor"},
        {"other type", text.replace("XML_TYPE=\"4\"", "XML_TYPE=\"6\""), invalid},
        {"truncated", text.substring(0, text.length() - 200), invalid},
        {"no project", header + "\n</ZORVAN>", invalid},
        {"unknown child", text.replace("DEF_ID=\"3951\"", "DEF_ID=\"123456789\""), invalid},
        {"nested project", text.replace("DEF_ID=\"3951\"", "DEF_ID=\"130001\""), invalid},
        {"duplicate ID", text.replace("COMP_ID=\"2\"", "COMP_ID=\"1\""), invalid},
        {"project as schedule", text.replace("<SCHEDULE_OBJECT DEF_ID=\"78103\"", "<SCHEDULE_OBJECT DEF_ID=\"130001\""),
         invalid},
    };
    for (const auto& c : cases)
    {
        const juce::File file = folder.file(juce::String(c.name).replace(" ", "_") + ".pjxml");
        file.replaceWithText(c.content);
        Boxes boxes;
        EXPECT_EQ(ZProjectFile::ZopenProjectFile(file), nullptr) << c.name;
        ASSERT_EQ(boxes.texts.size(), 1) << c.name;
        EXPECT_TRUE(boxes.texts[0].contains(c.message)) << c.name << ": " << boxes.texts[0];
    }

    // Attribute values that are no numbers read as their defaults.
    const juce::File odd = folder.file("Odd.pjxml");
    odd.replaceWithText(text.replace("PROJECT_TYPE=\"1\"", "PROJECT_TYPE=\"x\"")
                            .replace("POWERON_PRESET=\"0\"", "POWERON_PRESET=\"70000\""));
    auto opened = ZProjectFile::ZopenProjectFile(odd);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->projectType, 0);
    // This text is a number but exceeds 16 bits, so it wraps instead of reading as the default:
    // 70000 - 65536 = 4464. PROJECT_TYPE "x", by contrast, becomes 0.
    EXPECT_EQ(opened->powerOnPreset, (juce::uint16) 70000);
}

TEST(ZProjectFile, LuaDrivenDevicesWithoutTheirDriversKeepTheProjectClosed)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File good = folder.file("Good.pjxml");
    ASSERT_TRUE(sampleProject()->ZsaveProjectXML(good));
    const juce::String text = readFile(good);
    // The tag is recognised in lower case too. 4500123 is reported as a custom driver, 4000123 as
    // an official one and 3999999 not at all; the escaped ampersand in LUA_DESC has to be shown
    // decoded.
    const juce::String devices =
        "<dante_device DEF_ID=\"4500123\" LUA_SIGN=\"0123\" LUA_DESC=\"Desk &amp; co\" LUA_AUTHOR=\"Ann\"/>"
        "<DANTE_DEVICE DEF_ID=\"4000123\" LUA_MANF=\"Maker\"/><DANTE_DEVICE DEF_ID=\"3999999\"/></PROJECT>";
    const juce::File file = folder.file("Lua.pjxml");
    file.replaceWithText(text.replace("</PROJECT>", devices));
    Boxes boxes;
    EXPECT_EQ(ZProjectFile::ZopenProjectFile(file), nullptr);
    ASSERT_EQ(boxes.texts.size(), 1);
    const juce::String shown = boxes.texts[0];
    EXPECT_TRUE(shown.contains(ZLiteral::ZgetLiteral(2) + "\n\nDetected unknow custom Lua device driver")) << shown;
    EXPECT_TRUE(shown.contains("Custom driver ID : 4500123\n      - Description :Desk & co\n      - Manufacturer :\n"
                               "      - Author :Ann\n      - Create Date :"))
        << shown;
    EXPECT_TRUE(shown.contains("Official driver ID : 4000123\n      - Description :\n      - Manufacturer :Maker"))
        << shown;
    EXPECT_FALSE(shown.contains("3999999"));
}

TEST(ZProjectFile, OlderAndConvertedFilesAreCopiedAsideUnderASafeName)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.dir.getChildFile("Old.pjxml");
    ASSERT_TRUE(sampleProject()->ZsaveProjectXML(file));
    const juce::String text = readFile(file);

    file.replaceWithText(text.replace("4.12.0", "4.1.7"));
    EXPECT_NE(ZProjectFile::ZopenProjectFile(file), nullptr);
    EXPECT_TRUE(juce::File(file.getFullPathName() + "_4.1.7").existsAsFile());

    // A version text is reduced to digits and dots before it names a file.
    file.replaceWithText(text.replace("4.12.0", "../../x/9.9"));
    EXPECT_NE(ZProjectFile::ZopenProjectFile(file), nullptr);
    // From "../../x/9.9" the slashes and the x go; two pairs of dots and 9.9 remain, giving
    // "....9.9". With no separator left, the copy stays beside the file.
    EXPECT_TRUE(juce::File(file.getFullPathName() + "_....9.9").existsAsFile());
    // Two dots or nothing would remain here, which is not taken as a version, so the fixed name is
    // used.
    EXPECT_EQ(ZProjectFile::ZsanitizeVersion("/.."), "UnknownVersion");
    EXPECT_EQ(ZProjectFile::ZsanitizeVersion(""), "UnknownVersion");

    // A file of the older program asks first; "No" opens nothing.
    file.replaceWithText(text.replace("TolmarConsole", "VarConsole"));
    {
        Boxes no(false);
        EXPECT_EQ(ZProjectFile::ZopenProjectFile(file), nullptr);
        ASSERT_EQ(no.texts.size(), 1);
        ASSERT_EQ(no.questions.size(), 1); // asked as a Yes/No question
        EXPECT_TRUE(no.questions[0].contains("Detected VarConsole project file."));
    }
    Boxes yes(true);
    EXPECT_NE(ZProjectFile::ZopenProjectFile(file), nullptr);
    // The version in this file is the one sampleProject was saved with, so the copy is made
    // because of the creator, not the version.
    EXPECT_TRUE(juce::File(file.getFullPathName() + "_4.12.0").existsAsFile());
}

TEST(ZProjectFile, APasswordMustMatchItsStoredKey)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Locked.pjxml");
    auto project = sampleProject();
    // The project holds the key generated from the password, not the password itself, so opening
    // has to derive a key from the typed text before it can compare.
    project->ZsetProjectKey(ZProjectContainer::ZgenerateProjectKey("open sesame"));
    ASSERT_TRUE(project->ZsaveProjectXML(file));

    Boxes boxes;
    EXPECT_EQ(ZProjectFile::ZopenProjectFile(file), nullptr); // box cancelled
    boxes.askPassword("open sesame", false);
    EXPECT_EQ(ZProjectFile::ZopenProjectFile(file), nullptr); // cancelled with the right text typed
    EXPECT_TRUE(boxes.texts.isEmpty());
    ASSERT_EQ(boxes.inputs.size(), 2);
    EXPECT_EQ(boxes.inputs[0], "Change Password|Please enter project password|hidden");
    // Only the case of the first letter differs. That gives another key, so passwords are
    // case-sensitive.
    boxes.askPassword("Open sesame", true);
    EXPECT_EQ(ZProjectFile::ZopenProjectFile(file), nullptr);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("Invalid Password. Please retry."));
    boxes.askPassword("open sesame", true);
    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr);
    // The key stays with the opened project, so the next save keeps the password.
    EXPECT_EQ(opened->projectKey, project->projectKey);
}

TEST(ZProjectFile, OpeningNamesTheProjectAfterItsFile)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Renamed.pjxml");
    ASSERT_TRUE(sampleProject()->ZsaveProjectXML(file));
    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->name, "Renamed");
    // The file's content says Site but the file is called Renamed. The new name is not on disk
    // yet, so the project counts as modified, unlike one whose name already matches.
    EXPECT_TRUE(opened->modified);
}

TEST(ZProjectFile, OlderLayoutsAndRepeatedListsAreRead)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Layout.pjxml");
    // Presets sit directly under PROJECT here, without a list around them, and the second
    // scheduler tag is in lower case; both forms have to be read.
    file.replaceWithText(header +
                         "\n<PROJECT DEF_ID=\"130001\" NAME=\"Layout\" PROJECT_TYPE=\"1\">"
                         "\n<PROJECT_PRESET ID=\"3\" NAME=\"Three\"/>\n<PROJECT_PRESET ID=\"4\" NAME=\"Four\"/>"
                         "\n<SCHEDULER DEF_ID=\"130017\"><SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"a\"/></SCHEDULER>"
                         "\n<scheduler DEF_ID=\"130017\"><SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"b\"/>"
                         "<SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"c\"/></scheduler>"
                         "\n<COMPONENT DEF_ID=\"9999999\"/><OTHER DEF_ID=\"3951\"/>"
                         "\n</PROJECT></ZORVAN>");
    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr);
    // Neither element on the last line becomes a child: 9999999 is skipped without keeping the
    // project closed, and OTHER is skipped although a component in the sample file has the same
    // DEF_ID.
    EXPECT_EQ(opened->children.size(), 0);
    EXPECT_EQ(opened->presetList->children.size(), 2);
    // Two means b and c: keeping the first list would give 1, and merging both would give 3.
    EXPECT_EQ(opened->scheduler->children.size(), 2); // the last SCHEDULER wins
    EXPECT_EQ(opened->powerOnPreset, ZProjectPreset::C_noPresetID);

    // With a PROJECT_PRESET_LIST the bare presets are not read, and only the first list counts.
    file.replaceWithText(
        header + "\n<PROJECT DEF_ID=\"130001\" NAME=\"Layout\">"
                 "\n<project_preset_list DEF_ID=\"78100\"><PROJECT_PRESET DEF_ID=\"78101\" ID=\"1\" NAME=\"One\"/>"
                 "</project_preset_list>"
                 "\n<PROJECT_PRESET_LIST DEF_ID=\"78100\"><PROJECT_PRESET DEF_ID=\"78101\" ID=\"2\" NAME=\"Two\"/>"
                 "</PROJECT_PRESET_LIST>\n<PROJECT_PRESET ID=\"3\" NAME=\"Three\"/>"
                 "\n</PROJECT></ZORVAN>");
    opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->presetList->children.size(), 1);
    // The argument is the preset's ID, not an index: the only preset has index 0 and ID 1. It
    // comes from the lower-case list, the first of the two.
    EXPECT_EQ(opened->presetList->ZgetPresetName(1), "One");
}

// Older files gave the Dante I/O transmitter and receiver the drawing image's and line's IDs;
// they open as today's objects and are saved with today's IDs.
TEST(ZProjectFile, OlderDanteIOObjectsOpenAndSaveWithTodaysIDs)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Dante.pjxml");
    // DEF_ID alone cannot tell the first and third components apart, both being 70015, so DEF_NAME
    // decides: the transmitter becomes 70019 and the image keeps its ID.
    file.replaceWithText(header + "\n<PROJECT DEF_ID=\"130001\" NAME=\"Dante\">"
                                  "\n<COMPONENT DEF_ID=\"70015\" DEF_NAME=\"SYSTEM_DANTE_IO_TRANSMITTER\"/>"
                                  "\n<COMPONENT DEF_ID=\"70016\" DEF_NAME=\"SYSTEM_DANTE_IO_RECEIVER\"/>"
                                  "\n<COMPONENT DEF_ID=\"70015\" DEF_NAME=\"SYSTEM_IMAGE\"/>"
                                  "\n</PROJECT></ZORVAN>");
    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->children.size(), 3);
    EXPECT_EQ(opened->children[0]->objectID, 70019);
    EXPECT_EQ(opened->children[1]->objectID, 70020);
    EXPECT_EQ(opened->children[2]->objectID, 70015);

    const juce::File saved = folder.file("Saved.pjxml");
    ASSERT_TRUE(opened->ZsaveProjectXML(saved));
    const juce::String text = readFile(saved);
    // Equal first and last positions mean that 70015 occurs no more than once in the saved text,
    // which leaves room for the image but not for a transmitter with its former ID.
    EXPECT_EQ(text.indexOf("DEF_ID=\"70015\""), text.lastIndexOf("DEF_ID=\"70015\"")) << text;
    EXPECT_TRUE(text.contains("DEF_ID=\"70019\"")) << text;
    EXPECT_TRUE(text.contains("DEF_ID=\"70020\"")) << text;
    EXPECT_FALSE(text.contains("DEF_ID=\"70016\"")) << text;
}

TEST(ZProjectFile, BackupSizeCheck)
{
    LogCapture log;
    ztest::TempFolder folder;
    auto project = newProject();
    juce::String message;
    // Having no file is no obstacle: the result is true, yet message carries a warning, so a
    // caller has to look at both.
    EXPECT_TRUE(project->ZcheckProjectBackupFileSizeLimit(message));
    EXPECT_EQ(message, "Warning : No project file specified. Project backup will be skipped.");

    project->projectFilePath = folder.file("missing.pjxml").getFullPathName();
    EXPECT_FALSE(project->ZcheckProjectBackupFileSizeLimit(message));
    EXPECT_EQ(message, "Warning : Project file not found : " + project->projectFilePath);

    const juce::File file = folder.file("big.pjxml");
    project->projectFilePath = file.getFullPathName();
    for (juce::int64 size : {(juce::int64) 52480000, (juce::int64) 52480001})
    {
        {
            // An existing file is opened for appending, so the position is reset and the old
            // content cut off before the new size is set. Leaving the block closes the stream,
            // which flushes it before getSize looks.
            juce::FileOutputStream out(file);
            out.setPosition(0);
            out.truncate();
            // A single byte written at the last position gives the wanted length without writing
            // everything before it.
            out.setPosition(size - 1);
            out.writeByte(0);
        }
        ASSERT_EQ(file.getSize(), size);
        const bool ok = project->ZcheckProjectBackupFileSizeLimit(message);
        // The limit is inclusive: 52480000 bytes pass and one byte more is refused.
        EXPECT_EQ(ok, size == 52480000);
        EXPECT_EQ(message, ok ? juce::String("Project backup file okay to be saved.")
                              : "Warning : Project file size : 52480001Bytes is larger than system supoorted backup"
                                " size 50MB. Please backup project file manually.");
    }
}

namespace
{
// The project file limit replaced while it lives.
struct ScopedLimits
{
    // The limit is static state shared by whatever opens a project in this process, so it must be
    // put back; the destructor does that even when an assertion leaves the test early.
    explicit ScopedLimits(juce::int64 maxFileBytes) { ZProjectFile::ZsetLimits({maxFileBytes}); }
    ~ScopedLimits() { ZProjectFile::ZrestoreLimits(); }
};
} // namespace

TEST(ZProjectFile, AFileAtTheSizeLimitOpensAndOneAboveIsRefusedWithItsSize)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Site.pjxml");
    EXPECT_GE(ZProjectFile::ZmaxFileBytes(), ZInputText::C_maxFileBytes);
    ASSERT_TRUE(sampleProject()->ZsaveProjectXML(file));
    const juce::int64 size = file.getSize();
    {
        const ScopedLimits limit(size);
        Boxes boxes;
        auto opened = ZProjectFile::ZopenProjectFile(file);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->name, "Site");
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.joinIntoString("|");
    }
    {
        const ScopedLimits limit(size - 1);
        Boxes boxes;
        EXPECT_EQ(ZProjectFile::ZopenProjectFile(file), nullptr);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(ZLiteral::ZgetLiteral(ZLITERAL_PROJECT_TOO_LARGE) + "\n" +
                                            ZProjectFile::ZdescribeSizeOverLimit(size)))
            << boxes.texts[0];

        // A save over the limit still writes the whole project, and says it will not open here.
        const juce::File copy = folder.file("Copy.pjxml");
        // The limit governs opening and does not stop a save. texts[0] is the refusal above, so
        // the notice about this save is texts[1].
        ASSERT_TRUE(sampleProject()->ZsaveProjectXML(copy));
        ASSERT_EQ(boxes.texts.size(), 2);
        EXPECT_TRUE(boxes.texts[1].startsWith(ZLiteral::ZgetLiteral(ZLITERAL_PROJECT_SAVED_TOO_LARGE) + "\n"));
        EXPECT_EQ(readFile(copy), readFile(file));
    }
}

// Presets that contradict each other or their users open as saved, with one message naming each.
TEST(ZProjectFile, ContradictingPresetsAreNamedOnOpenAndLeftAsSaved)
{
    LogCapture log;
    ztest::TempFolder folder;
    const juce::File file = folder.file("Site.pjxml");
    ASSERT_TRUE(sampleProject()->ZsaveProjectXML(file));
    {
        Boxes boxes;
        ASSERT_NE(ZProjectFile::ZopenProjectFile(file), nullptr);
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.joinIntoString("\n");
    }
    const juce::String text = readFile(file);
    // The blank after the tag name keeps the search from stopping at PROJECT_PRESET_LIST, which
    // comes earlier in the file.
    const juce::String preset = text.fromFirstOccurrenceOf("\n<PROJECT_PRESET DEF_ID", true, false)
                                    .upToFirstOccurrenceOf("</PROJECT_PRESET>", true, false);
    // The edits below search for exactly these pieces. COMP_ID has to change in the copied preset,
    // since a repeated component ID can make the whole file be refused; ID stays 0, which is the
    // contradiction wanted.
    ASSERT_TRUE(preset.contains("COMP_ID=\"1\"") && preset.contains("ID=\"0\" NAME=\"Day\"")) << preset;
    // A second preset 0, the power-on preset 7 and a schedule of preset 9; preset 200 and "none"
    // stand for no preset and are no contradiction.
    const juce::String contradicting =
        text.replace(preset, preset + preset.replace("NAME=\"Day\"", "NAME=\"Night\"").replace("COMP_ID=\"1\"", "COMP_ID=\"2\""))
            .replace("POWERON_PRESET=\"0\"", "POWERON_PRESET=\"7\"")
            .replace("PRESET_ID=\"0\"", "PRESET_ID=\"9\"");
    ASSERT_NE(contradicting, text);
    file.replaceWithText(contradicting);
    const juce::String before = readFile(file);
    // Sorted, because the order in which a directory lists its files is not fixed, and recursive,
    // so that a copy put in a subfolder would show too.
    const auto files = [&] { juce::StringArray names; for (const auto& f : folder.dir.findChildFiles(juce::File::findFilesAndDirectories, true)) names.add(f.getFileName()); names.sort(false); return names; };
    const juce::StringArray filesBefore = files();
    Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(file);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(boxes.texts.size(), 1);
    // One line per kind of contradiction: 0 is shared by Day and Night, 7 is the power-on preset
    // but does not exist, and Morning refers to 9, which does not exist either.
    EXPECT_EQ(boxes.texts[0], ZLiteral::ZgetLiteral(598) + "\n" + ZLiteral::ZgetLiteral(599) + " 0: Day, Night\n" +
                                  ZLiteral::ZgetLiteral(600) + " 7\n" + ZLiteral::ZgetLiteral(601) + " Morning (ID 9)");
    EXPECT_TRUE(boxes.texts[0].contains("The project's presets contradict each other."));
    // Nothing guessed or mended: the file as it was, the project as it was read.
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(files(), filesBefore) << "no copy or backup made";
    EXPECT_EQ(opened->presetList->children.size(), 2);
    EXPECT_EQ(opened->powerOnPreset, 7);
    // The file is called Site like the project, so no renaming sets the flag, and finding
    // contradictions must not set it either.
    EXPECT_FALSE(opened->modified);
}
