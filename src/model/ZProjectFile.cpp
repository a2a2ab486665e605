#include "model/ZProjectFile.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLUtility.h"
#include "objects/ZMessageBox.h"
#include "objects/ZObjectFactory.h"
#include "model/ZProjectContainer.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cstdio>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace
{
const char* const C_openLog = "ZProjectContainer::ZloadProjectXML: ";

// Asks the system to put the file's bytes on disk before it replaces anything.
bool zsyncToDisk(const juce::File& file)
{
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    const int fd = ::open(file.getFullPathName().toRawUTF8(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#else
    juce::ignoreUnused(file);
    return true;
#endif
}

// Renames in one step, replacing an existing target (atomic within one folder).
bool zrenameReplacing(const juce::File& from, const juce::File& to)
{
    return std::rename(from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}

juce::File zbackupFile(const juce::File& target, int generation)
{
    return juce::File(target.getFullPathName() + "_Backup_" + juce::String(generation));
}

void zalert(const juce::String& text)
{
    ZMessageBox::ZshowWarningMessage(ZProjectFile::Zlabel(341, "Warning Detected.") + "\n" + text);
}

// The header of an opened file, read from its parsed root the way ZretrieverZorvanXMLType reads it.
ZorvanXMLType zreadHeader(const juce::XmlElement* root, juce::String& consoleApp, juce::String& version)
{
    if (root == nullptr || !root->getTagName().equalsIgnoreCase("ZORVAN"))
        return ZORVAN_XML_NONE;
    const juce::XmlElement* header = nullptr;
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase("ZORVAN_HEADER"))
        {
            header = child;
            break;
        }
    if (header == nullptr)
        return ZORVAN_XML_NONE;
    ZorvanXMLType type = header->getStringAttribute("XML_TYPE").getIntValue();
    consoleApp = header->getStringAttribute("XML_CONSOLE_APP");
    version = header->getStringAttribute("XML_APP_VERSION");
    if (consoleApp.isNotEmpty() && consoleApp != "VarConsole" && consoleApp != ZXMLUtility::C_consoleAppName)
        type = ZORVAN_XML_OTHER_APPLICATION;
    return type;
}
} // namespace

juce::String ZProjectFile::Zliteral(int id, const char* english)
{
    const juce::String text = ZLiteral::ZgetLiteral(id);
    return text.isNotEmpty() ? text : juce::String(english);
}

juce::String ZProjectFile::Zlabel(int id, const char* english)
{
    const juce::String text = ZLabelText::ZgetLabelText(id);
    return text.isNotEmpty() ? text : juce::String(english);
}

juce::String ZProjectFile::ZsanitizeVersion(const juce::String& version)
{
    const juce::String kept = version.retainCharacters("0123456789.");
    // Dots alone would name no version (and ".." must never reach a path).
    return kept.containsAnyOf("0123456789") ? kept : juce::String("UnknownVersion");
}

juce::File ZProjectFile::ZgetVersionCopy(const juce::File& file, const juce::String& version)
{
    return juce::File(file.getFullPathName() + "_" + ZsanitizeVersion(version));
}

bool ZProjectFile::ZwriteFileReplacing(const juce::File& target, const juce::String& logPrefix, bool keepBackups,
                                       const ZContentWriter& writer)
{
    if (target.getFullPathName().isEmpty() || target.isDirectory())
    {
        ZLogger::Zlog(ZLOG_ERROR, logPrefix + "Invalid target file");
        return false;
    }
    const juce::File temp = target.getSiblingFile("temp_" + target.getFileName());
    if (temp.existsAsFile())
        temp.deleteFile();
    temp.create();
    if (!temp.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, logPrefix + "Error creating temp file");
        return false;
    }

    bool written = false;
    {
        juce::FileOutputStream stream(temp, 32768);
        if (!stream.openedOk())
        {
            temp.deleteFile();
            return false;
        }
        stream.setPosition(0);
        stream.truncate();
        written = writer(stream);
        if (written)
        {
            stream.flush();
            written = stream.getStatus().wasOk();
            if (!written)
                ZLogger::Zlog(ZLOG_ERROR, logPrefix + "Error writing temp file: " + stream.getStatus().getErrorMessage());
        }
    }
    if (written && !zsyncToDisk(temp))
    {
        ZLogger::Zlog(ZLOG_ERROR, logPrefix + "Error writing temp file to disk");
        written = false;
    }
    if (!written)
    {
        temp.deleteFile();
        return false;
    }

    // The old file is kept aside first: its backup is made only once the new file is in place.
    const juce::File staged = target.getSiblingFile("temp_backup_" + target.getFileName());
    const bool haveOld = keepBackups && target.existsAsFile();
    if (haveOld)
    {
        staged.deleteFile();
        if (!target.copyFileTo(staged))
        {
            ZLogger::Zlog(ZLOG_ERROR, logPrefix + "Error backing up project file");
            staged.deleteFile();
            temp.deleteFile();
            return false;
        }
    }

    if (!zrenameReplacing(temp, target))
    {
        ZLogger::Zlog(ZLOG_ERROR, logPrefix + "Error copying temp file");
        temp.deleteFile();
        if (haveOld)
            staged.deleteFile();
        return false;
    }

    if (haveOld)
    {
        // Each generation moves into a free slot only; a failed move stops the rotation
        // with every generation still on disk.
        bool rotated = true;
        const juce::File oldest = zbackupFile(target, C_backupCount);
        if (oldest.existsAsFile() && !oldest.deleteFile())
            rotated = false;
        for (int generation = C_backupCount - 1; rotated && generation >= 1; --generation)
        {
            const juce::File from = zbackupFile(target, generation);
            if (from.existsAsFile() && !zrenameReplacing(from, zbackupFile(target, generation + 1)))
                rotated = false;
        }
        if (rotated && !zrenameReplacing(staged, zbackupFile(target, 1)))
            rotated = false;
        if (!rotated)
            ZLogger::Zlog(ZLOG_WARNING, logPrefix + "Backups not rotated; the previous file is kept as "
                                            + staged.getFullPathName());
    }
    return true;
}

std::unique_ptr<ZProjectContainer> ZProjectFile::ZopenProjectFile(const juce::File& file)
{
    const juce::String invalidFile =
        Zliteral(2, "Invalid Project File. Cannot Open. Please retry with a different file.");
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_openLog) + "Project file does not exists!");
        zalert(invalidFile);
        return nullptr;
    }

    juce::String parseError;
    const std::unique_ptr<juce::XmlElement> root = ZInputText::ZparseXMLFile(file, &parseError);
    if (root == nullptr)
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_openLog) + "Cannot parse project file: " + parseError);
    juce::String consoleApp, version;
    const ZorvanXMLType type = zreadHeader(root.get(), consoleApp, version);
    if (type == ZORVAN_XML_OTHER_APPLICATION)
    {
        zalert(Zliteral(78, "XML generated from invalid Zadudedi Software:") + consoleApp);
        return nullptr;
    }
    if (type != ZORVAN_XML_PROJECT)
    {
        zalert(invalidFile);
        return nullptr;
    }

    const bool convert = consoleApp.isEmpty() || consoleApp == "VarConsole";
    if (convert
        && !ZMessageBox::ZshowYesNoMessage(
            Zlabel(85, "Please Select") + "\n"
            + Zliteral(79, "Detected VarConsole project file. Will convert it to Zorvan Zadudedi File.")
            + "\n\nDo you want to proceed?"))
        return nullptr;
    if (convert || version != ZXMLUtility::C_appVersion)
    {
        const juce::File copy = ZgetVersionCopy(file, version);
        if (!file.copyFileTo(copy))
            ZLogger::Zlog(ZLOG_WARNING, juce::String(C_openLog) + "Cannot keep a copy of the file as "
                                            + copy.getFullPathName());
    }

    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr)
    {
        zalert(invalidFile);
        return nullptr;
    }
    project->projectFilePath = file.getFullPathName();

    juce::XmlElement* element = nullptr;
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(ZProjectContainer::C_elementTag))
        {
            element = child;
            break;
        }
    if (element == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_openLog) + "Project Node not found, Invalid XML file!");
        zalert(invalidFile);
        return nullptr;
    }
    if (!project->ZloadXML(element))
    {
        zalert(invalidFile);
        return nullptr;
    }

    if (project->projectKey.isNotEmpty())
    {
        juce::String entered;
        if (!ZMessageBox::ZgetUserStringInput(Zlabel(223, "Change Password"),
                                              Zliteral(130, "Please enter project password"), entered, true))
            return nullptr;
        if (ZProjectContainer::ZgenerateProjectKey(entered) != project->projectKey)
        {
            zalert(Zliteral(47, "Invalid Password. Please retry."));
            return nullptr;
        }
    }

    const juce::String name = file.getFileNameWithoutExtension();
    if (project->name != name)
    {
        project->ZsetName(name);
        project->ZpropagateParentModifiedState(true);
    }
    return project;
}
