// Web panel export of a button: its object-list entry and its page fragment.
#include "model/controls/ZControlButtonComponent.h"

#include "core/ZUtility.h"

#include <charconv>
#include <cstring>
#include <string>

namespace
{
// The kind names of the button types 1 to 13.
const char* const C_kindNames[] = {"ActionButton",         "ActionColorButton", "ActionRoundButton",
                                   "ToggleButton",         "ToggleColorButton", "ToggleRoundButton",
                                   "ActionImageButton",    "ToggleImageButton", "ActionSimpleButton",
                                   "ToggleSimpleButton",   "ToggleRoundButton", "MomentaryImageButton",
                                   "MomentarySimpleButton"};

// Guards the lookup in C_kindNames, which is read at type - 1: type 1 takes the first name and
// type 13 the last, while 0 and 14 fail here.
bool zknownType(int type)
{
    return type >= 1 && type <= 13;
}
} // namespace

bool ZControlButtonComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                                ZWebControlMap& controlHash,
                                                int& pageNumber, int& entryCounter)
{
    const int type = buttonType;
    // An unknown type still gets a complete entry, with an empty kind. Its page fragment is left
    // out further down.
    const juce::String kind = zknownType(type) ? C_kindNames[type - 1] : "";
    zwriteWebEntryHead(scriptStream, kind, componentID, entryCounter);
    // The base call has to stay between the head and the tail. The properties added below each
    // open with a comma because they continue what has been written by then.
    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, controlHash, pageNumber, entryCounter))
        return false;

    // The entry's tail and the page fragment are each made in one local text and written in one step.
    std::string text;
    text.reserve(320);
    // The length is passed in bytes because it differs from the character count outside ASCII: one
    // é is two bytes.
    const auto put = [&text](const juce::String& piece) { text.append(piece.toRawUTF8(), piece.getNumBytesAsUTF8()); };
    const auto quoted = [&](const juce::String& piece)
    {
        text += '"';
        put(ZconvertTextForJavaScript(piece));
        text += '"';
    };
    // The on-image case is tested first because it writes both image names. With the tests
    // swapped, a button having both would lose its onImage property.
    if (ZhasOnImage())
    {
        text += ",\nimage:";
        quoted(buttonImageName);
        text += ", onImage:";
        quoted(buttonOnImageName);
    }
    else if (ZhasImage())
    {
        text += ",\nimage:";
        quoted(buttonImageName);
    }

    if (ZisActionType(type))
    {
        text += ",\nobjLabel:";
        quoted(ZUtility::ZconvertLabelStringToWebLabelString(buttonOffText));
        text += ", actionValue:";
        char digits[16];
        // to_chars writes no terminating zero, so the length comes from the returned end: 250 ends
        // three past digits and three bytes are appended. The longest 32-bit value, -2147483648,
        // needs 11 of the 16 bytes.
        text.append(digits, (size_t) (std::to_chars(digits, digits + sizeof(digits), targetValue).ptr - digits));
        text += "\n";
    }
    else if (zknownType(type))
    {
        text += ",\nobjLabel:";
        quoted(ZUtility::ZconvertLabelStringToWebLabelString(buttonOffText));
        text += ", objOnLabel:";
        quoted(ZUtility::ZconvertLabelStringToWebLabelString(buttonOnText));
        text += ", objOffColor:";
        quoted(buttonOffColor);
        text += buttonReverse ? ", reverse:true\n" : ", reverse:false\n";
    }
    text += "\n};\n";
    if (!scriptStream->write(text.data(), text.size()))
        return false;

    if (!zknownType(type))
        return true;
    // The ID must stay in this local until the fragment is done, since id points into it.
    const auto webID = zwebElementID();
    const char* id = webID.data();
    const size_t idSize = std::strlen(id);
    const auto putID = [&](const char* before, const char* after)
    {
        text += before;
        text.append(id, idSize);
        text += after;
    };
    text.clear();
    text += ZisActionType(type)      ? "   <!-- Action Button -->\n"
            : ZisMomentaryType(type) ? "   <!-- Momentary Button -->\n"
                                     : "   <!-- Toggle Button -->\n";
    // For an ID of c7 the elements are named c7_Obj, c7_OffMask, c7_Name, c7_Action and c7_Off.
    // The first piece opens the outer element and the last one closes it, so pieces added later
    // belong between them.
    putID("   <div class=\"ZButtonObject\" id=\"", "_Obj\" >\n");
    putID("   <div class=\"ZButtonOffMask\" id=\"", "_OffMask\"></div>\n");
    putID("   <div class=\"ZButtonName\" id=\"", "_Name\"></div>\n");
    putID("   <div class=\"ZButtonAction\" id=\"", "_Action\"></div>\n");
    putID("   <div class=\"ZControlOff\" id=\"", "_Off\"></div>\n   </div>\n");
    pageStream->write(text.data(), text.size());
    return true;
}
