// The text box's web panel entry and page fragment.
#include "model/controls/ZControlTextBoxComponents.h"

#include <charconv>
#include <string>

// The text box's web form is written here in two parts: an entry in the panel script and a block
// of page markup. The script entry is opened, filled by the base class and then closed, and only
// after that is the markup built from the control's web element ID and sent to the page stream.
// When the base class reports failure, the method stops and writes no markup.
bool ZControlTextBoxComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                                 ZWebControlMap& bindings, int& first,
                                                 int& second)
{
    zwriteWebEntryHead(scriptStream, "TextBox", componentID, second);
    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, first, second))
        return false;
    ZwriteText(scriptStream, "\n};\n");

    // z points into webID, so webID has to stay alive until the last putID call.
    const auto webID = zwebElementID();
    const char* z = webID.data();
    std::string text;
    text.reserve(512);
    const auto putID = [&](const char* before, const char* after)
    {
        text += before;
        text += z;
        text += after;
    };
    // The page fragment is made in one local text and written in one step.
    text.assign("   <!-- Text Box -->\n");
    putID("   <div class=\"ZTextBoxObject\" id=\"", "_Obj\" >\n");
    putID("   <div class=\"ZTextBoxValueHolder\" id=\"", "_ValueHolder\">\n");
    // This piece closes the value holder as well as following the input; the outer _Obj block
    // stays open until the _Off piece closes it.
    putID("   <input class=\"ZTextBoxValue\" id=\"", nonControllable ? "_Value\" type=\"text\" readonly></div>\n"
                                                                     : "_Value\" type=\"text\" ></div>\n");
    putID("   <div class=\"ZControlOff\" id=\"", "_Off\"></div>\n   </div>\n");
    pageStream->write(text.data(), text.size());
    return true;
}
