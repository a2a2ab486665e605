#pragma once
// Web panel pages for tests and benchmarks: a page made by the object factory, and an item
// that writes a full object entry and HTML fragment through the frame every item writer
// follows, and one configuration row.
#include "definitions/ZObjectDefinition.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/ZModelRegistration.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "objects/ZSizableComponent.h"

#include <memory>
#include <string>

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
                           ZWebControlMap& hash, int& pageNumber,
                           int& entryCounter) override
    {
        ++calls;
        if (fails)
            return false;
        if (silent) // as items without a web writer yet
            return true;
        // Each part built in one buffer and written once, as the product's item writers do.
        const std::string id = std::to_string((int) componentID);
        const std::string fragment = "   <!-- Test -->\n   <div class=\"ZTestObject\" id=\"Z_" + id + "_Obj\" ></div>\n";
        const std::string head =
            "G_objectList[" + std::to_string(entryCounter++) + "] =\n{\nobjType:\"Test\", objName:\"Z_" + id + "\",\n";
        const juce::String text = ZconvertTextForJavaScript(label);
        std::string tail = "objLabel:\"";
        tail.append(text.toRawUTF8(), text.getNumBytesAsUTF8());
        tail += "\"\n};\n";
        auto put = [](juce::OutputStream* stream, const std::string& bytes)
        { return stream != nullptr && stream->write(bytes.data(), bytes.size()); };
        return put(page, fragment) && put(script, head) &&
               ZSizableComponent::ZgenerateWebFiles(page, script, hash, pageNumber, entryCounter) &&
               put(script, tail);
    }

    bool ZgenerateWebConfigFiles(juce::OutputStream* config, ZWebControlMap&) override
    {
        return !configFails && ZwriteText(config, "<ROW " + label + "/>\n");
    }

    juce::String label;
    bool fails = false;
    bool silent = false;
    bool configFails = false;
    int calls = 0;
};

// A page named name, or none when the web panel class is not registered.
inline std::unique_ptr<ZControlPanelWebContainer> makePage(const juce::String& name)
{
    ZregisterModelObjects();
    std::unique_ptr<ZBaseObject> object(
        ZBaseObject::ZcreateObject(ZProjectWebServerContainer::C_webPanelObjectID, nullptr, nullptr));
    auto* page = dynamic_cast<ZControlPanelWebContainer*>(object.get());
    if (page == nullptr)
        return {};
    object.release();
    page->ZsetName(name);
    return std::unique_ptr<ZControlPanelWebContainer>(page);
}

// Adds an item at (x, y), 100 x 40, owned by the page; none when the page refuses it.
inline WebItem* addItem(ZControlPanelWebContainer& page, int x, int y, const juce::String& label = "Item",
                        bool fails = false)
{
    auto item = std::make_unique<WebItem>(label, fails);
    item->x = x;
    item->y = y;
    item->width = 100;
    item->height = 40;
    auto* added = item.get();
    return page.ZaddChild(std::move(item)) ? added : nullptr;
}
} // namespace zweb
