// The text box's web panel entry and page fragment.
#include "model/controls/ZControlTextBoxComponents.h"

bool ZControlTextBoxComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                                 juce::HashMap<int, juce::HashMap<int, int>*>& bindings, int& first,
                                                 int& second)
{
    const juce::String id((int) componentID);
    zwriteWebEntryHead(scriptStream, "TextBox", componentID, second);
    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, first, second))
        return false;
    ZwriteText(scriptStream, "\n};\n");

    const juce::String z = "Z_" + id;
    // Written straight into the page stream.
    juce::OutputStream& fragment = *pageStream;
    fragment << "   <!-- Text Box -->\n"
             << "   <div class=\"ZTextBoxObject\" id=\"" << z << "_Obj\" >\n"
             << "   <div class=\"ZTextBoxValueHolder\" id=\"" << z << "_ValueHolder\">\n"
             << "   <input class=\"ZTextBoxValue\" id=\"" << z << "_Value\" type=\"text\" "
             << (nonControllable ? "readonly></div>\n" : "></div>\n")
             << "   <div class=\"ZControlOff\" id=\"" << z << "_Off\"></div>\n   </div>\n";
    return true;
}
