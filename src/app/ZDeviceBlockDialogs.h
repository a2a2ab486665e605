/*
 * Lets the canvas code reach application dialogs through an interface that returns them as plain
 * JUCE components.
 */
#pragma once
// The application's dialogs for the device blocks' popups, installed while it lives.
#include "gui/canvas/ZDeviceBlockDialogProvider.h"

class ZDeviceBlockDialogs : public ZDeviceBlockDialogProvider
{
public:
    ZDeviceBlockDialogs();
    ~ZDeviceBlockDialogs() override;

    juce::Component* ZgetNewPresetDialog(ZProjectPresetContainer& presets, unsigned count,
                                         const juce::String& caption) override;
    // Null when the shared selection dialog does not exist, so the result needs a check before it
    // is shown.
    juce::Component* ZgetOptionDialog(const juce::String& title, const juce::StringArray& options) override;
    // Gives -1 when there is no selection dialog.
    int ZgetSelectedOption() override;
    juce::Component* ZgetDesignTemplateDialog(ZBaseDevice& device) override;
    juce::Component* ZgetCardWarningDialog(ZTolmarDevice& design, ZTolmarPhysicalDevice& physical) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDeviceBlockDialogs)
};
