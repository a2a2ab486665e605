#pragma once
// Web panel pages in tests: a page made by the object factory, items added to it, and the
// files of a page.
#include "ZLogCapture.h"
#include "ZWebTestItem.h"
#include "model/ZControlPanelWebContainer.h"
#include "model/ZModelRegistration.h"
#include "model/ZProjectWebServerContainer.h"
#include "objects/ZObjectFactory.h"

#include <gtest/gtest.h>
#include <memory>

namespace zweb
{
inline std::unique_ptr<ZControlPanelWebContainer> makePage(const juce::String& name)
{
    EXPECT_TRUE(ZregisterModelObjects());
    std::unique_ptr<ZBaseObject> object(
        ZBaseObject::ZcreateObject(ZProjectWebServerContainer::C_webPanelObjectID, nullptr, nullptr));
    auto* page = dynamic_cast<ZControlPanelWebContainer*>(object.get());
    if (page == nullptr)
        return {};
    object.release();
    page->ZsetName(name);
    return std::unique_ptr<ZControlPanelWebContainer>(page);
}

// Adds an item at (x, y), 100 x 40; the page owns it.
inline WebItem* addItem(ZControlPanelWebContainer& page, int x, int y, const juce::String& label = "Item",
                        bool fails = false)
{
    auto item = std::make_unique<WebItem>(label, fails);
    item->x = x;
    item->y = y;
    item->width = 100;
    item->height = 40;
    EXPECT_TRUE(page.ZaddChild(item.get()));
    return item.release();
}

inline juce::File pageFile(const juce::String& pageName)
{
    return ZControlPanelWebContainer::ZgetWebFolder().getChildFile(
        ZControlPanelWebContainer::ZgetWebPageFileName(pageName));
}

inline juce::File scriptFile(int pageNumber)
{
    return ZControlPanelWebContainer::ZgetWebFolder().getChildFile("javascript/ZObjectList_" +
                                                                   juce::String(pageNumber) + ".js");
}

inline juce::String read(const juce::File& file)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE(file.loadFileAsData(bytes)) << file.getFullPathName();
    return juce::String::fromUTF8((const char*) bytes.getData(), (int) bytes.getSize());
}
} // namespace zweb
