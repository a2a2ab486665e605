// The signal LED's web panel entry and page fragment.
#include "model/controls/ZControlLedComponents.h"

#include <charconv>
#include <string>

bool ZControlLedComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                             ZWebControlMap& bindings, int& first,
                                             int& second)
{
    // Three writers fill one script entry in a fixed order: the head, the control base's keys,
    // then the tail built below. Writing the tail before the base's call would close the entry too
    // early.
    zwriteWebEntryHead(scriptStream, "Led", componentID, second);
    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, bindings, first, second))
        return false;

    const auto webID = zwebElementID();
    // z points into webID's own characters, so webID must stay alive and unchanged while putID is
    // in use.
    const char* z = webID.data();
    std::string text;
    text.reserve(512);
    const auto putID = [&](const char* before, const char* after)
    {
        text += before;
        text += z;
        text += after;
    };
    // The entry's tail and the page fragment are each made in one local text and written in one step.
    text += ledReverse ? ",\nreverse:true, threshold:" : ",\nreverse:false, threshold:";
    char digits[16];
    // to_chars writes no terminating zero, so the length comes from the returned end pointer. The
    // longest value, -2147483648, takes 11 of the 16 characters.
    text.append(digits, (size_t) (std::to_chars(digits, digits + sizeof(digits), (int) ledThreshold).ptr - digits));
    text += ", ledColor:\"";
    const juce::String colour = ZconvertTextForJavaScript(ledColor);
    text.append(colour.toRawUTF8(), colour.getNumBytesAsUTF8());
    text += "\"\n\n};\n";
    if (!scriptStream->write(text.data(), text.size()))
        return false;

    // The script text is already written, so the same string is reused for the page.
    text.assign("   <!-- Led -->\n");
    putID("   <div class=\"ZLedObject\" id=\"", "_Obj\" >\n");
    putID("   <div class=\"ZLedOnMask\" id=\"", "_OnMask\"></div>\n");
    putID("   <div class=\"ZLedOffMask\" id=\"", "_OffMask\"></div>\n");
    putID("   <div class=\"ZLedValueHolder\" id=\"", "_ValueHolder\">\n");
    // The closing div here ends the value holder opened one line earlier; the object's own div
    // stays open until the "_Off" line.
    putID("   <input class=\"ZLedValue\" id=\"", nonControllable ? "_Value\" type=\"text\" readonly></div>\n"
                                                                 : "_Value\" type=\"text\" ></div>\n");
    putID("   <div class=\"ZControlOff\" id=\"", "_Off\"></div>\n   </div>\n");
    pageStream->write(text.data(), text.size());
    return true;
}
