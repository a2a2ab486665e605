// Saving and opening projects that go wrong, in the real main window: a save into a read-only
// folder and onto a full disk says which step failed, where, and the system's reason, and keeps
// the old file with nothing left beside it; a file that is no project says what its header
// names; a file of a later program version opens and is kept as it was beside itself; a file whose
// presets contradict each other opens as saved, with a message naming each contradiction.
#include "ZJourneySupport.h"

#include "core/ZXMLUtility.h"
#include "model/project/ZProjectPresetContainer.h"
#include "model/project/ZProjectScheduleComponent.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "texts/ZLiteral.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

using namespace zjourney;

namespace
{
// A small file system of its own in memory (mounting needs the rights to); unmounted at the end.
struct SmallDisk
{
    explicit SmallDisk(const juce::File& at) : point(at)
    {
        point.createDirectory();
        if (::mount("tmpfs", point.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=512k") == 0)
            mounted = true;
        else
            error = std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(point.getFullPathName().toRawUTF8(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool makeReadOnly()
    {
        return ::mount("tmpfs", point.getFullPathName().toRawUTF8(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=512k") ==
               0;
    }
    // Fills the disk until less than a page is free.
    bool fill()
    {
        struct statvfs info
        {
        };
        if (::statvfs(point.getFullPathName().toRawUTF8(), &info) != 0)
            return false;
        const auto freeBytes = (juce::int64) info.f_bavail * (juce::int64) info.f_frsize;
        juce::FileOutputStream out(point.getChildFile("filler"));
        juce::HeapBlock<char> zeros(4096, true);
        for (juce::int64 left = freeBytes; left > 0; left -= 4096)
            if (!out.write(zeros.getData(), 4096))
                break;
        out.flush();
        return true;
    }

    juce::File point;
    bool mounted = false;
    std::string error;
};

class FileReasonsJourney : public Journey
{
protected:
    // Chooses the menu path and reads the warning that follows, answered with "Ok".
    juce::String warningAfter(const juce::StringArray& path, const juce::File& chosen, const juce::String& chooserButton)
    {
        juce::String message;
        ztest::ZAlertClicker clicker(label(79), {}, {}, [&](juce::AlertWindow& alert) { message = alert.getDescription(); });
        std::unique_ptr<ztest::ZFileChooserAnswerer> chooser;
        if (chooserButton.isNotEmpty())
            chooser = std::make_unique<ztest::ZFileChooserAnswerer>(chosen, chooserButton);
        if (!chooseMenu(path))
            return {};
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return clicker.answered; }, 10000)) << "no warning shown";
        EXPECT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 3000));
        return message;
    }

    juce::String openAndReadWarning(const juce::File& file) { return warningAfter({label(2), label(9)}, file, "Open"); }
    juce::String saveAndReadWarning() { return warningAfter({label(2), label(10)}, {}, {}); }

    // Only the project file itself in the folder (no temporary file, no backup made by the
    // failed save).
    static juce::StringArray namesIn(const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
            names.add(f.getFileName());
        names.sort(false);
        return names;
    }
};
} // namespace

TEST_F(FileReasonsJourney, AFailedSaveSaysWhereAndWhyAndKeepsTheOldFile)
{
    SmallDisk disk(home.getChildFile("disk"));
    if (!disk.mounted)
        GTEST_SKIP() << "cannot mount a small file system here: " << disk.error;
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView());
    const juce::File file = writeProjectWithDevice(disk.point, "Site.pjxml", 1, C_dspDeviceID, "DSP-1");
    ASSERT_TRUE(file.existsAsFile());
    const juce::String saved = file.loadFileAsString();
    ASSERT_TRUE(openProjectFromFileMenu(file));

    // A full disk: the new file cannot be written whole.
    ASSERT_TRUE(disk.fill());
    juce::String message = saveAndReadWarning();
    EXPECT_TRUE(message.contains(ZLiteral::ZgetLiteral(6) + "\n\n")) << message;
    EXPECT_TRUE(message.contains(ZLiteral::ZgetLiteral(ZLITERAL_SAVE_NOT_WRITTEN) + file.getFullPathName())) << message;
    EXPECT_TRUE(message.contains(std::strerror(ENOSPC))) << message;
    EXPECT_EQ(file.loadFileAsString(), saved);
    EXPECT_EQ(namesIn(disk.point), juce::StringArray({"Site.pjxml", "filler"}));

    // A read-only folder: the file cannot even be begun there.
    ASSERT_TRUE(disk.point.getChildFile("filler").deleteFile());
    ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);
    message = saveAndReadWarning();
    EXPECT_TRUE(message.contains(ZLiteral::ZgetLiteral(6) + "\n\n")) << message;
    EXPECT_TRUE(message.contains(ZLiteral::ZgetLiteral(ZLITERAL_SAVE_FOLDER_REFUSED) + disk.point.getFullPathName()))
        << message;
    EXPECT_TRUE(message.contains(std::strerror(EROFS))) << message;
    EXPECT_EQ(file.loadFileAsString(), saved);
    EXPECT_EQ(namesIn(disk.point), juce::StringArray({"Site.pjxml"}));
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr) << "the project stays open";
}

TEST_F(FileReasonsJourney, AFileThatIsNoProjectSaysWhatItsHeaderNames)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView());
    const juce::String header = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n  <ZORVAN_HEADER XML_TYPE=\"";
    const juce::String rest = "\" XML_CONSOLE_APP=\"TolmarConsole\" XML_APP_VERSION=\"4.12.0\" "
                              "XML_OEM_ID=\"0\"></ZORVAN_HEADER>\n</ZORVAN>";
    struct Case
    {
        const char* name;
        juce::String text;
        juce::String reason;
    };
    const Case cases[] = {
        {"module values", header + "12" + rest,
         ZLiteral::ZgetLiteral(ZLITERAL_OPEN_OTHER_KIND) + "XML_TYPE 12 (" +
             ZLiteral::ZgetLiteral(ZLITERAL_KIND_MODULE_VALUES) + ")"},
        {"unknown type", header + "7" + rest, ZLiteral::ZgetLiteral(ZLITERAL_OPEN_OTHER_KIND) + "XML_TYPE 7"},
        {"no header", "<?xml version=\"1.0\"?>\n<ZORVAN><PROJECT/></ZORVAN>",
         ZLiteral::ZgetLiteral(ZLITERAL_OPEN_NO_HEADER)},
        {"not XML", "PK\x03\x04 a zip archive", ZLiteral::ZgetLiteral(ZLITERAL_OPEN_NOT_XML)},
        {"project header, no project", header + "4" + rest, ZLiteral::ZgetLiteral(ZLITERAL_OPEN_NO_PROJECT)},
    };
    for (const auto& c : cases)
    {
        const juce::File file = home.getChildFile(juce::String(c.name).replaceCharacter(' ', '_') + ".pjxml");
        ASSERT_TRUE(file.replaceWithText(c.text, false, false, "\n"));
        const juce::String message = openAndReadWarning(file);
        EXPECT_TRUE(message.contains(ZLiteral::ZgetLiteral(2) + "\n\n" + c.reason)) << c.name << ": " << message;
        EXPECT_EQ(console().ZgetProjectContainer(), nullptr) << c.name;
    }
}

// A later version's file opens (the reader's only check of the version is the copy it keeps).
TEST_F(FileReasonsJourney, AFileOfALaterVersionOpensAndIsKeptAsItWas)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView());
    const juce::File file = writeProjectWithDevice(home, "Later.pjxml", 1, C_dspDeviceID, "DSP-1");
    const juce::String later =
        file.loadFileAsString().replace("XML_APP_VERSION=\"" + juce::String(ZXMLUtility::C_appVersion) + "\"",
                                        "XML_APP_VERSION=\"9.3.0\"");
    ASSERT_TRUE(later.contains("9.3.0"));
    ASSERT_TRUE(file.replaceWithText(later, false, false, "\n"));
    ASSERT_TRUE(openProjectFromFileMenu(file));
    EXPECT_EQ(home.getChildFile("Later.pjxml_9.3.0").loadFileAsString(), later);
    ASSERT_NE(projectDevice("DSP-1"), nullptr);
}

// Set-up: a project whose presets contradict each other and their users, as another program or a
// hand edit leaves it: presets "Day" and "Night" both hold ID 0, the power-on preset is 7 and the
// schedule "Morning" plays preset 9, neither of which exists.
static juce::File writeContradictingProject(const juce::File& folder)
{
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr)
        return {};
    project->projectType = 1;
    if (!project->presetList->ZaddProjectPresetData(0, "Day", true))
        return {};
    project->powerOnPreset = 0;
    auto* entry = dynamic_cast<ZProjectScheduleComponent*>(
        ZBaseObject::ZcreateObject(78103, project->scheduler.get(), nullptr));
    if (entry == nullptr)
        return {};
    entry->ZsetName("Morning");
    entry->presetID = 0;
    entry->dateTime = entry->endDate = 1700000000000;
    project->scheduler->ZaddChild(std::unique_ptr<ZBaseObject>(entry));
    const juce::File file = folder.getChildFile("Site.pjxml");
    project->ZsetName(file.getFileNameWithoutExtension());
    if (!project->ZsaveProjectXML(file))
        return {};
    const juce::String text = file.loadFileAsString();
    const juce::String preset = text.fromFirstOccurrenceOf("\n<PROJECT_PRESET DEF_ID", true, false)
                                    .upToFirstOccurrenceOf("</PROJECT_PRESET>", true, false);
    const juce::String night =
        preset.replace("NAME=\"Day\"", "NAME=\"Night\"").replace("COMP_ID=\"1\"", "COMP_ID=\"2\"");
    const juce::String contradicting = text.replace(preset, preset + night)
                                           .replace("POWERON_PRESET=\"0\"", "POWERON_PRESET=\"7\"")
                                           .replace("PRESET_ID=\"0\"", "PRESET_ID=\"9\"");
    if (preset.isEmpty() || night == preset || !contradicting.contains("POWERON_PRESET=\"7\"") ||
        !contradicting.contains("PRESET_ID=\"9\"") || !file.replaceWithText(contradicting, false, false, "\n"))
        return {};
    return file;
}

// Presets that contradict each other open as saved: File > Open shows one message naming each
// contradiction, and the file stays byte for byte as it was, with nothing written beside it.
TEST_F(FileReasonsJourney, AProjectWhosePresetsContradictOpensAsSavedWithAMessage)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView());
    const juce::File folder = home.getChildFile("site");
    ASSERT_TRUE(folder.createDirectory());
    const juce::File file = writeContradictingProject(folder);
    ASSERT_TRUE(file.existsAsFile());
    juce::MemoryBlock before;
    ASSERT_TRUE(file.loadFileAsData(before));

    juce::String message;
    ztest::ZAlertClicker clicker(label(79), {}, {}, [&](juce::AlertWindow& alert) { message = alert.getDescription(); });
    ASSERT_TRUE(openProjectFromFileMenu(file));
    EXPECT_TRUE(clicker.answered) << "no message shown";
    // The box's description is its title, then its text.
    const juce::String expected = ZLiteral::ZgetLiteral(ZLITERAL_PRESETS_CONTRADICT) + "\n" +
                                  ZLiteral::ZgetLiteral(ZLITERAL_PRESET_ID_SHARED) + " 0: Day, Night\n" +
                                  ZLiteral::ZgetLiteral(ZLITERAL_POWER_ON_PRESET_MISSING) + " 7\n" +
                                  ZLiteral::ZgetLiteral(ZLITERAL_SCHEDULED_PRESET_MISSING) + " Morning (ID 9)";
    EXPECT_TRUE(message.endsWith(". " + expected)) << message;
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 3000));

    // Opened as read, nothing mended.
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->presetList->children.size(), 2);
    EXPECT_EQ(project->powerOnPreset, 7);
    EXPECT_FALSE(project->modified);
    juce::MemoryBlock after;
    ASSERT_TRUE(file.loadFileAsData(after));
    EXPECT_TRUE(after == before) << "the file changed on disk";
    EXPECT_EQ(namesIn(folder), juce::StringArray({"Site.pjxml"}));
}
