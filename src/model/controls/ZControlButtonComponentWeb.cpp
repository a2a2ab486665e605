// Web panel export of a button: its object-list entry and its page fragment.
#include "model/controls/ZControlButtonComponent.h"

#include "core/ZUtility.h"

namespace
{
// The kind names of the button types 1 to 13.
const char* const C_kindNames[] = {"ActionButton",         "ActionColorButton", "ActionRoundButton",
                                   "ToggleButton",         "ToggleColorButton", "ToggleRoundButton",
                                   "ActionImageButton",    "ToggleImageButton", "ActionSimpleButton",
                                   "ToggleSimpleButton",   "ToggleRoundButton", "MomentaryImageButton",
                                   "MomentarySimpleButton"};

bool zknownType(int type)
{
    return type >= 1 && type <= 13;
}
} // namespace

bool ZControlButtonComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                                juce::HashMap<int, juce::HashMap<int, int>*>& controlHash,
                                                int& pageNumber, int& entryCounter)
{
    const int type = buttonType;
    const juce::String kind = zknownType(type) ? C_kindNames[type - 1] : "";
    zwriteWebEntryHead(scriptStream, kind, componentID, entryCounter);
    if (!ZControlBaseComponent::ZgenerateWebFiles(pageStream, scriptStream, controlHash, pageNumber, entryCounter))
        return false;

    juce::String fields;
    if (ZhasOnImage())
        fields << ",\nimage:" << zwebQuoted(buttonImageName) << ", onImage:" << zwebQuoted(buttonOnImageName);
    else if (ZhasImage())
        fields << ",\nimage:" << zwebQuoted(buttonImageName);

    const juce::String offLabel = zwebQuoted(ZUtility::ZconvertLabelStringToWebLabelString(buttonOffText));
    if (ZisActionType(type))
        fields << ",\nobjLabel:" << offLabel << ", actionValue:" << targetValue << "\n";
    else if (zknownType(type))
        fields << ",\nobjLabel:" << offLabel
               << ", objOnLabel:" << zwebQuoted(ZUtility::ZconvertLabelStringToWebLabelString(buttonOnText))
               << ", objOffColor:" << zwebQuoted(buttonOffColor) << ", reverse:" << (buttonReverse ? "true" : "false")
               << "\n";
    fields << "\n};\n";
    ZwriteText(scriptStream, fields);

    if (!zknownType(type))
        return true;
    const juce::String id = "Z_" + juce::String((int) componentID);
    juce::String fragment = ZisActionType(type)      ? "   <!-- Action Button -->\n"
                            : ZisMomentaryType(type) ? "   <!-- Momentary Button -->\n"
                                                     : "   <!-- Toggle Button -->\n";
    fragment << "   <div class=\"ZButtonObject\" id=\"" << id << "_Obj\" >\n"
             << "   <div class=\"ZButtonOffMask\" id=\"" << id << "_OffMask\"></div>\n"
             << "   <div class=\"ZButtonName\" id=\"" << id << "_Name\"></div>\n"
             << "   <div class=\"ZButtonAction\" id=\"" << id << "_Action\"></div>\n"
             << "   <div class=\"ZControlOff\" id=\"" << id << "_Off\"></div>\n   </div>\n";
    ZwriteText(pageStream, fragment);
    return true;
}
