/*
 * Carries news that arrives on other threads over to the message thread, where the settings, the
 * console's statics and the driver library may change. Each handler copies its arguments into a
 * lambda and posts it through toMessageThread, doing none of the work itself. Version news decides
 * whether the dialog is shown and which version is remembered for the next comparison. A finished
 * download is matched by file name, first against the design templates and then against the Lua
 * drivers still marked as downloading.
 */
#include "app/ZConsoleOnline.h"

#include "app/Console.h"
#include "app/dialogs/ZConsoleNewSWDetectedDialog.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"

void ZConsoleOnline::ZsoftwareVersionModifiedHandler(bool swFound, bool fwFound, juce::String newVersion,
                                                      juce::String newHelpVersion, juce::String downloadLocation,
                                                      juce::String versionNote)
{
    // The settings, the statics and the dialog change on the message thread; the checker goes on.
    toMessageThread.Zpost(
        [this, swFound, fwFound, newVersion, newHelpVersion, downloadLocation, versionNote]
        {
            auto& settings = ZSystemSetting::C_Singleton;
            // Compared before the stored version is overwritten at the end. With 2.1 stored and
            // software 2.2 found, the news is announced whatever the flag says; with 2.1 found
            // again, only while displayNewVersionMessage is on.
            const bool versionDiffers = newVersion != settings.lastDetectedSoftwareVersion;
            const bool announceSoftware = swFound && (versionDiffers || settings.displayNewVersionMessage);
            const juce::File help = ZConsoleNewSWDetectedDialog::ZgetLocalHelpFile();
            // The language indexes lastDetectedHelpVersions below, so a stored value out of range
            // is clamped first.
            const int language = juce::jlimit(0, ZSystemSetting::C_languageCount - 1, (int) settings.language);
            // A missing local help file counts as a change even when the version is the one
            // already known.
            const bool helpChanged =
                !help.existsAsFile() || settings.lastDetectedHelpVersions[language] != newHelpVersion;
            bool announce = announceSoftware || fwFound;
            if (helpChanged)
            {
                settings.newHelpDetected = true;
                settings.newHelpVersion = newHelpVersion;
                announce = announce || settings.displayNewVersionMessage;
            }
            // Set only after the flag has been read above, so a new version number turns the
            // message on for later news and does not alter this decision.
            if (versionDiffers)
                settings.displayNewVersionMessage = true;
            if (announce)
            {
                Console::C_version = newVersion;
                Console::C_helpVersion = newHelpVersion;
                Console::C_versionNote = versionNote;
                Console::C_downloadURL = downloadLocation;
                Console::C_swChanged = swFound;
                Console::C_fwChanged = fwFound;
                Console::C_helpChanged = helpChanged;
                console.ZdisplayVersionDialog(nullptr);
            }
            if (versionDiffers)
            {
                settings.lastDetectedSoftwareVersion = newVersion;
                settings.modified = true;
                ZSystemSetting::ZsaveSystemXML();
            }
        });
}

void ZConsoleOnline::ZluaDriverModifiedHandler(juce::String text)
{
    // The library changes on the message thread only.
    toMessageThread.Zpost(
        [this, text]
        {
            // The library is reloaded before the dialog opens. The dialog gets a pointer to the
            // lambda's own copy of the text, which lives no longer than the lambda.
            ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile();
            console.ZdisplayLuaDriverDialog(&text);
        });
}

void ZConsoleOnline::ZfileDownloadCompleted(juce::String fileName, bool)
{
    // The template list and driver definitions change on the message thread only.
    toMessageThread.Zpost(
        [this, fileName]
        {
            juce::Array<ZDSPDesignDesc*> templates;
            ZDSPDesignInfo::ZgetAllDesignDescription("PROJECT", templates);
            // At most the first 20 templates are compared: of 35, those at 0 to 19; of 5, all of
            // them.
            for (int i = 0; i < juce::jmin(20, templates.size()); ++i)
            {
                auto* design = templates.getUnchecked(i);
                if (design == nullptr || design->designCacheFile != fileName)
                    continue;
                design->downloading = false;
                const juce::File designFile(design->designCacheFile), imageFile(design->imageCacheFile);
                // A template counts as cached only when both its design and its image are on disk.
                design->cached = designFile.existsAsFile() && imageFile.existsAsFile();
                design->ZloadImageDataFromFile();
                // A matching template ends the search; the drivers are looked through only when no
                // template has this file.
                return;
            }
            juce::Array<juce::uint32> missing;
            ZDefinitionLibraryManager::ZgetListOfAllNonCachedOfficialLuaDriverID(missing);
            for (auto id : missing)
            {
                auto* driver = id != 0 ? ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id) : nullptr;
                // Only a driver marked when its download was queued is of interest; the others are
                // not installed again.
                if (driver == nullptr || !driver->downloading)
                    continue;
                const juce::String name = ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(id);
                if (name.isEmpty() || name != fileName)
                    continue;
                driver->downloading = false;
                driver->ZupdateDriverDefinitionStatus();
                juce::String errors;
                ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, errors);
                console.componentLibraryRefreshPending = true;
            }
        });
}
