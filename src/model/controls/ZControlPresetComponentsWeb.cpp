// The preset recall button's web panel entry and page fragment.
#include "model/controls/ZControlPresetComponents.h"

#include <cstdio>

// Builds one script object in order: the entry head, the control base's keys, then this button's
// keys with the closing brace; the HTML follows last. pageStream is dereferenced once a target
// exists, so it must not be null.
bool ZControlPresetButtonComponent::ZgenerateWebFiles(juce::OutputStream* pageStream,
                                                      juce::OutputStream* scriptStream,
                                                      ZWebControlMap& bindings,
                                                      int& first, int& second)
{
    const juce::String id((int) componentID);
    zwriteWebEntryHead(scriptStream, "PresetButton", componentID, second);
    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, first, second))
        return false;
    // Without a target there is no device to recall the preset on; the page is not exported.
    if (parameterList.isEmpty())
        return false;

    // The leading comma continues the base's last key, which therefore has to end without one.
    juce::String keys = ",\n";
    if (toAllDevices && !allDeviceIDs.isEmpty())
    {
        keys << "toAllDevice:true, deviceList:[";
        for (int i = 0; i < allDeviceIDs.size(); ++i)
        {
            char hex[24];
            // Pads to twelve hex digits: 0x1A2B becomes 0x000000001A2B. Even a full 64-bit value
            // needs just 19 characters with prefix and terminator, so it fits the buffer.
            std::snprintf(hex, sizeof(hex), "0x%012llX", (unsigned long long) allDeviceIDs.getUnchecked(i));
            keys << (i > 0 ? ", " : "") << hex;
        }
        keys << "],\n";
    }
    keys << "presetID:" << (int) presetButtonID << ", presetNameString:\""
         << ZconvertTextForJavaScript(presetButtonName) << "\"\n\n};\n";
    ZwriteText(scriptStream, keys);

    // Component 12 gives Z_12_Obj, Z_12_Number and so on. The inner divs are written empty; the
    // name and preset ID travel in the script entry.
    const juce::String z = "Z_" + id;
    // Written straight into the page stream.
    juce::OutputStream& fragment = *pageStream;
    fragment << "   <!-- Preset Button -->\n"
             << "   <div class=\"ZPresetObject\" id=\"" << z << "_Obj\" >\n"
             << "   <div class=\"ZPresetNumber\" id=\"" << z << "_Number\"></div>\n"
             << "   <div class=\"ZPresetName\" id=\"" << z << "_Name\"></div>\n"
             << "   <div class=\"ZPresetAction\" id=\"" << z << "_Action\"></div>\n   </div>\n";
    return true;
}
