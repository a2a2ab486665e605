#pragma once
// The console's online notices: the version checker's news of newer software, firmware, help
// files and Lua drivers, and the ends of the design-template and Lua-driver downloads. Heard on
// their threads, handled on the message thread while the notices live.
#include "app/online/ZVersionChecker.h"
#include "core/ZThreadRules.h"
#include "network/transport/ZURLFileLoader.h"

class Console;

class ZConsoleOnline final : public ZVersionCheckerListener, public ZURLFileLoaderListener
{
public:
    explicit ZConsoleOnline(Console& owner) : console(owner) {}

    void ZsoftwareVersionModifiedHandler(bool newSoftware, bool newFirmware, juce::String newVersion,
                                         juce::String newHelpVersion, juce::String downloadLocation,
                                         juce::String versionNote) override;
    void ZluaDriverModifiedHandler(juce::String text) override;
    void ZfileDownloadCompleted(juce::String fileName, bool success) override;

private:
    Console& console;
    ZThreadRules::ZMessageThreadHandoff toMessageThread; // last: its queued calls go first

    JUCE_DECLARE_NON_COPYABLE(ZConsoleOnline)
};
