#include "core/ZFileFormUpgrade.h"

#include "core/ZXMLUtility.h"

const juce::String ZFileFormUpgrade::C_olderProgramName{"VarConsole"};

namespace
{
// The current name of an attribute written in an older spelling, or the empty text.
juce::String zcurrentName(const juce::String& name)
{
    if (name == "ZT_HASH")
        return "XT_HASH";
    // "_INOUT" + card type + "_INOUT"
    static const juce::String inOut{"_INOUT"};
    if (name.length() > 2 * inOut.length() && name.startsWith(inOut) && name.endsWith(inOut))
    {
        const juce::String number = name.substring(inOut.length(), name.length() - inOut.length());
        if (number.containsOnly("0123456789"))
            return "TYPE_" + number + inOut;
    }
    return {};
}

void zupgradeElement(juce::XmlElement& element)
{
    juce::StringArray older;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (zcurrentName(element.getAttributeName(i)).isNotEmpty())
            older.add(element.getAttributeName(i));
    for (const auto& name : older)
    {
        const juce::String current = zcurrentName(name);
        if (!element.hasAttribute(current))
            element.setAttribute(current, element.getStringAttribute(name));
        element.removeAttribute(name);
    }
}
} // namespace

ZFileFormUpgrade::ZWriter ZFileFormUpgrade::ZgetWriter(const juce::String& consoleApp)
{
    if (consoleApp == ZXMLUtility::C_consoleAppName)
        return Z_WRITER_THIS_PROGRAM;
    if (consoleApp == C_olderProgramName)
        return Z_WRITER_OLDER_PROGRAM;
    return consoleApp.isEmpty() ? Z_WRITER_UNNAMED : Z_WRITER_OTHER_PROGRAM;
}

void ZFileFormUpgrade::ZupgradeTree(juce::XmlElement& root)
{
    // Iteratively, so that nesting depth costs no stack.
    juce::Array<juce::XmlElement*> pending{&root};
    while (!pending.isEmpty())
    {
        juce::XmlElement* element = pending.removeAndReturn(pending.size() - 1);
        zupgradeElement(*element);
        for (auto* child : element->getChildIterator())
            pending.add(child);
    }
}
