#pragma once
// The browser side of the web control pages (resources/webruntime): the one list of the widget
// kinds, read by the pages that link their files and by the devices that upload them.
#include <juce_core/juce_core.h>

namespace ZWebWidgetFiles
{
struct ZWidgetKind
{
    const char* name; // its style sheet is "<name>.css", its script "<name>.js"
    bool hasScript;
};

// In the order a page links them.
inline constexpr ZWidgetKind C_widgetKinds[] = {{"ZHome", false},        {"ZSlider", true},    {"ZLabel", true},
                                                {"ZButton", true},       {"ZMeter", true},     {"ZImage", true},
                                                {"ZOption", true},       {"ZTextDial", true},  {"ZTextBox", true},
                                                {"ZPresetButton", true}, {"ZRectangle", true}, {"ZLed", true}};

// The page cores: a site master's pages run the first, a processor's the second.
inline constexpr const char* C_siteMasterCore = "ZBaseCore";
inline constexpr const char* C_processorCore = "ZRaruzoviruBaseCore";

// The pictures the style sheets use, uploaded beside them.
inline constexpr const char* C_pictures[] = {"Dial10X.png",         "Dial1X.png",         "Dial5X.png",
                                             "DialDown.png",        "DialUp.png",         "HMeterMask.png",
                                             "HorizontalThumb.png", "Image.png",          "RotateThumb.png",
                                             "ToggleButtonOff.png", "ToggleButtonOn.png", "VerticalThumb.png",
                                             "VMeterMask.png"};

// What a device uploads to "styles/": the pictures, then each kind's style sheet.
inline juce::StringArray ZstyleFiles()
{
    juce::StringArray files;
    for (const char* picture : C_pictures)
        files.add(picture);
    for (const auto& kind : C_widgetKinds)
        files.add(juce::String(kind.name) + ".css");
    return files;
}

// What a device uploads to "javascript/": its page core's script, then each kind's script.
inline juce::StringArray ZscriptFiles(const char* core)
{
    juce::StringArray files(juce::String(core) + ".js");
    for (const auto& kind : C_widgetKinds)
        if (kind.hasScript)
            files.add(juce::String(kind.name) + ".js");
    return files;
}
} // namespace ZWebWidgetFiles
