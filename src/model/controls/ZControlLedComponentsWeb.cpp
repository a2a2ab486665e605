// The signal LED's web panel entry and page fragment.
#include "model/controls/ZControlLedComponents.h"

bool ZControlLedComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                             juce::HashMap<int, juce::HashMap<int, int>*>& bindings, int& first,
                                             int& second)
{
    const juce::String id((int) componentID);
    zwriteWebEntryHead(scriptStream, "Led", componentID, second);
    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, first, second))
        return false;

    juce::String keys;
    keys << ",\nreverse:" << (ledReverse ? "true" : "false") << ", threshold:" << (int) ledThreshold
         << ", ledColor:\"" << ZconvertTextForJavaScript(ledColor) << "\"\n\n};\n";
    ZwriteText(scriptStream, keys);

    const juce::String z = "Z_" + id;
    // Written straight into the page stream.
    juce::OutputStream& fragment = *pageStream;
    fragment << "   <!-- Led -->\n"
             << "   <div class=\"ZLedObject\" id=\"" << z << "_Obj\" >\n"
             << "   <div class=\"ZLedOnMask\" id=\"" << z << "_OnMask\"></div>\n"
             << "   <div class=\"ZLedOffMask\" id=\"" << z << "_OffMask\"></div>\n"
             << "   <div class=\"ZLedValueHolder\" id=\"" << z << "_ValueHolder\">\n"
             << "   <input class=\"ZLedValue\" id=\"" << z << "_Value\" type=\"text\" "
             << (nonControllable ? "readonly></div>\n" : "></div>\n")
             << "   <div class=\"ZControlOff\" id=\"" << z << "_Off\"></div>\n   </div>\n";
    return true;
}
