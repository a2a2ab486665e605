#pragma once
// An item of a web panel page that writes a full object entry and HTML fragment through the
// frame every item writer follows, and one configuration row.
#include "definitions/ZObjectDefinition.h"
#include "objects/ZSizableComponent.h"

namespace zweb
{
inline ZObjectDefinition& itemDefinition()
{
    static ZObjectDefinition definition;
    return definition;
}

class WebItem : public ZSizableComponent
{
public:
    explicit WebItem(const juce::String& itemLabel = "Item", bool writerFails = false)
        : label(itemLabel), fails(writerFails)
    {
        ZobjectInitialize();
        definition = &itemDefinition();
    }

    bool ZgenerateWebFiles(juce::OutputStream* page, juce::OutputStream* script,
                           juce::HashMap<int, juce::HashMap<int, int>*>& hash, int& pageNumber,
                           int& entryCounter) override
    {
        ++calls;
        if (fails)
            return false;
        if (silent) // as items without a web writer yet
            return true;
        const juce::String id(componentID);
        if (!ZwriteText(page, "   <!-- Test -->\n   <div class=\"ZTestObject\" id=\"Z_" + id + "_Obj\" ></div>\n") ||
            !ZwriteText(script, "G_objectList[" + juce::String(entryCounter++) + "] =\n{\n") ||
            !ZwriteText(script, "objType:\"Test\", objName:\"Z_" + id + "\",\n") ||
            !ZSizableComponent::ZgenerateWebFiles(page, script, hash, pageNumber, entryCounter))
            return false;
        return ZwriteText(script, "objLabel:\"" + ZconvertTextForJavaScript(label) + "\"\n};\n");
    }

    bool ZgenerateWebConfigFiles(juce::OutputStream* config, juce::HashMap<int, juce::HashMap<int, int>*>&) override
    {
        return !configFails && ZwriteText(config, "<ROW " + label + "/>\n");
    }

    juce::String label;
    bool fails = false;
    bool silent = false;
    bool configFails = false;
    int calls = 0;
};

} // namespace zweb
