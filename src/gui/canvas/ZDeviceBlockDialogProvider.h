#pragma once
// The dialogs a device block opens from its popup, provided by the application at start-up.
// Each returns the filled dialog content (not owned) for the block to show, or none.
#include <juce_gui_basics/juce_gui_basics.h>

class ZProjectPresetContainer;
class ZBaseDevice;
class ZTolmarDevice;
class ZTolmarPhysicalDevice;

class ZDeviceBlockDialogProvider
{
public:
    virtual ~ZDeviceBlockDialogProvider() = default;
    // The new-preset dialog: offers the free preset numbers below count; ends with the new
    // preset's number, or -1.
    virtual juce::Component* ZgetNewPresetDialog(ZProjectPresetContainer& presets, unsigned count,
                                                 const juce::String& caption) = 0;
    // The option selection dialog; ZgetSelectedOption reads the chosen position once it closed
    // (negative: cancelled).
    virtual juce::Component* ZgetOptionDialog(const juce::String& title, const juce::StringArray& options) = 0;
    virtual int ZgetSelectedOption() = 0;
    // The design template dialog loaded for the device; ends with 0 only when it loaded a design
    // into the device.
    virtual juce::Component* ZgetDesignTemplateDialog(ZBaseDevice& device) = 0;
    // The card mismatch warning filled with both devices' cards; informational.
    virtual juce::Component* ZgetCardWarningDialog(ZTolmarDevice& design, ZTolmarPhysicalDevice& physical) = 0;

    // The one provider (null: no dialog opens).
    static void ZsetProvider(ZDeviceBlockDialogProvider* provider) { C_provider = provider; }
    static ZDeviceBlockDialogProvider* ZgetProvider() { return C_provider; }

private:
    inline static ZDeviceBlockDialogProvider* C_provider = nullptr;
};
