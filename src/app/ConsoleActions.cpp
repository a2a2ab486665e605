// What the console's commands do.
#include "app/Console.h"

#include "app/dialogs/ZAsyncPrompts.h"
#include "app/dialogs/ZConsoleNewSWDetectedDialog.h"
#include "app/online/ZConsoleLuaDriverBuilderDialog.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

// Carries out commands that end in an opened project, a download, a log file, a dialog or the
// browser, working on the open project, the shared settings and the version statics. A template
// passes through here in two steps: it is queued for download while not cached, and its cache file
// is later opened and turned into an unnamed project. The two troubleshooting starters share one
// question and file chooser, and begin nothing when either is refused. Exit is handed to the
// start-up object, so that its last phase runs outside the command.
std::function<void(const juce::URL&)> Console::C_launchBrowser = [](const juce::URL& url)
{ url.launchInDefaultBrowser(); };

namespace
{
void zshowDialog(juce::Component* dialog, int title, int dialogID)
{
    if (dialog != nullptr)
        ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(title), true, false, dialogID);
}

// The file a troubleshooting log goes to; false when the user declined or cancelled.
bool zchooseLogFile(const juce::String& question, juce::File& chosen)
{
    if (!ZMessageBox::ZshowYesCancelMessage(question))
        return false;
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    if (!ZMessageBox::ZchooseFileToSave(ZLiteral::ZgetLiteral(338), settings.lastUsedFolder, "*", chosen))
        return false;
    // Only an accepted file moves the remembered folder; a cancelled chooser leaves it as it was.
    settings.lastUsedFolder = chosen.getParentDirectory();
    return true;
}
} // namespace

void Console::zopenProjectTemplate(int index)
{
    juce::Array<ZDSPDesignDesc*> templates;
    ZDSPDesignInfo::ZgetAllDesignDescription("PROJECT", templates);
    if (index >= templates.size())
        return;
    zopenProject(templates[index]->designCacheFile);
    if (projectContainer != nullptr)
    {
        // A new project made from the template: saving asks for a name.
        projectContainer->projectFilePath.clear();
        projectContainer->ZreGenerateProjectID();
        if (!projectContainer->modified)
            projectContainer->ZpropagateChildModifiedState(true);
        // JUCE delivers this message later from the message loop, so listeners find the cleared
        // path, the new ID and the modified mark in place.
        projectContainer->sendChangeMessage();
    }
}

void Console::zexitFromMenu()
{
    // A pending start-up phase refuses before the exit check closes anything.
    if (startup->Zphase() != 0 || !ZcheckAndPrepareToExitApplication())
        return;
    // Phase 3 follows as soon as this command has returned.
    startup->ZquitWhenCommandReturns();
}

bool Console::zprojectSavedForExport()
{
    // Export needs the project saved: asked when it holds unsaved changes.
    if (!projectContainer->modified)
        return true;
    // A refused question ends here without reaching the save, and a save that fails or is
    // cancelled stops the export too.
    return ZMessageBox::ZshowYesCancelMessage(ZLiteral::ZgetLiteral(10)) && zsaveAsProject();
}

void Console::zopenHelpFile(bool tolmar)
{
    const ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    // A stored language outside the name tables falls back to the nearest end: with three
    // languages, 5 would read entry 2 and -1 entry 0.
    const int language = juce::jlimit(0, ZOem::C_oemLanguageCount - 1, (int) settings.language);
    const juce::String name =
        tolmar ? ZOem::C_oemHelpFileLocalName[0][language] : ZOem::C_oemVarnelloHelpFileLocalName[0][language];
    const juce::File help(settings.dataFolder + "/" + name);
    if (!help.existsAsFile())
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(353));
        return;
    }
    // The framework's file address escapes every reserved character of the path, not only blanks.
    if (C_launchBrowser)
        C_launchBrowser(juce::URL(help));
}

void Console::zloadProjectDesignTemplate()
{
    const juce::String folder = ZSystemSetting::C_Singleton.dataFolder + "/DSPDesignTemplate/";
    bool queued = false;
    for (auto* t : ZConsoleCommands::ZprojectTemplates())
        if (!t->cached && !t->downloading)
        {
            // Set before the file is queued, so running the command again while the download is
            // pending skips this template.
            t->downloading = true;
            designTemplateLoader.ZaddFileToLoader(t->designCacheFile, folder, t->downloadURL, true);
            queued = true;
        }
    if (queued)
        designTemplateLoader.ZstartLoader();
}

void Console::zstartHeartbeatMonitor()
{
    juce::File file;
    if (!zchooseLogFile(ZLiteral::ZgetLiteral(339), file))
        return;
    ZLogger::ZheartbeatMonitorStart(file);
    // The devices online now; later lines come from the device services.
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        registry->ZforEachDevice(
            [](juce::uint64, ZPhysicalDevice& device)
            {
                auto* proxy = device.ZgetDeviceProxy();
                // The monitor flag is tested inside the loop, so no line is written if the start
                // above left the monitor off.
                if (!ZLogger::C_heartbeatMonitor || proxy == nullptr || !device.ZisDeviceOnline())
                    return;
                const unsigned char* mac = proxy->ZgetDeviceMacAddress();
                const unsigned char* ip = proxy->ZgetDeviceIPAddress();
                // A device without a known address still gets its line, with an empty string in
                // that place.
                ZLogger::ZheartbeatMonitor(ZHEARTBEAT_ONLINE, device.name,
                                           mac != nullptr ? ZUtility::ZconvertMacAddressToString(mac) : juce::String(),
                                           ip != nullptr ? ZUtility::ZconvertIpAddressToString(ip) : juce::String());
            });
}

void Console::zstartNetworkMessageCapture()
{
    juce::File file;
    if (!zchooseLogFile(ZLiteral::ZgetLiteral(337), file))
        return;
    ZLogger::ZnetworkCaptureStart(file);
    // The button appears only once the capture has been started, so a cancelled file chooser
    // leaves it hidden.
    if (stopCaptureButton != nullptr)
        stopCaptureButton->setVisible(true);
}

void Console::zstartLuaDriverDialog()
{
    ZConsoleLuaDriverBuilderDialog::ZshowDialog(this);
}

void* Console::ZdisplayVersionDialog(void*)
{
    auto* dialog = ZConsoleNewSWDetectedDialog::ZgetInstance();
    // The dialog is a shared instance, filled from the statics at every call so that it shows what
    // was found last.
    dialog->ZsetUpDialog(C_swChanged, C_fwChanged, C_helpChanged, C_helpVersion, C_version, C_downloadURL,
                         C_versionNote);
    zshowDialog(dialog, 739, 0);
    return nullptr;
}
