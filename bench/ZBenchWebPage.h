#pragma once
// Web panel pages of real items for the web benchmarks: controls made by the object factory and
// bound to parameters of the built-in gain module (one distinct parameter each, on proxies of a
// fresh proxy manager), among drawing items.
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/ZModelRegistration.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlDialComponent.h"
#include "model/controls/ZControlLedComponents.h"
#include "model/controls/ZControlMeterComponent.h"
#include "model/controls/ZControlPresetComponents.h"
#include "model/devices/ZWebPanelFiles.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZProxyProcessorPool.h"

#include <memory>
#include <vector>

namespace zwebbench
{
// A fresh proxy manager for a benchmark's lifetime; queued writes finish first.
struct FreshProxyManager
{
    FreshProxyManager() { renew(); }
    ~FreshProxyManager() { renew(); }
    static void renew()
    {
        if (auto* pool = ZProxyProcessorPool::ZgetInstance())
            pool->ZwaitUntilIdle();
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
    }
};

inline void loadDefinitions()
{
    ZregisterModelObjects();
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

// The gain module's parameter `parameter` (1 gain, 2 mute) on channel k % 64 of device
// 0x1000 + k / 64: a distinct parameter for every k.
inline std::unique_ptr<ZDSPZorvanParameterID> gainParameter(int k, int parameter)
{
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetModuleDefinitionName(juce::String("GAIN___0"));
    id->ZsetDeviceProjectPermID(1);
    id->ZsetModulePermID(1);
    id->ZsetDSPChannelID((juce::uint8) (k % 64));
    id->ZsetDSPAuxID(0);
    id->ZsetDSPParamID((juce::uint8) parameter);
    id->ZsetDevicePhysicalID(0x1000 + (juce::uint64) (k / 64));
    id->dspType = ZORVAN_DSP_TYPE_TOLMAR;
    id->ZregenerateProxyKey();
    return id;
}

template <class T>
std::unique_ptr<T> create(ZorvanObjectID id)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* typed = dynamic_cast<T*>(object.get());
    if (typed == nullptr)
        return nullptr;
    object.release();
    return std::unique_ptr<T>(typed);
}

// Controls that show a device value on the page: dials and sliders of several types, toggle
// buttons, LEDs and meters; `kind` picks one.
inline std::unique_ptr<ZControlBaseComponent> valueControl(int kind, int parameterIndex)
{
    static const int dialTypes[] = {1, 2, 3, 4, 8, 9, 10};
    switch (kind % 5)
    {
    case 0:
    case 1:
    {
        auto dial = create<ZControlDialComponent>(112000);
        if (dial != nullptr)
        {
            dial->dialType = dialTypes[(kind / 5 + kind % 5) % 7];
            dial->ZaddDSPParameter(gainParameter(parameterIndex, 1));
        }
        return dial;
    }
    case 2:
    {
        auto button = create<ZControlButtonComponent>(112005);
        if (button != nullptr)
        {
            button->buttonType = (kind / 5) % 2 == 0 ? 4 : 10;
            button->buttonOffText = "Mute";
            button->buttonOnText = "Muted";
            button->ZaddDSPParameter(gainParameter(parameterIndex, 2));
        }
        return button;
    }
    case 3:
    {
        auto led = create<ZControlLedComponent>(112006);
        if (led != nullptr)
            led->ZaddDSPParameter(gainParameter(parameterIndex, 2));
        return led;
    }
    default:
    {
        auto meter = create<ZControlMeterComponent>(112003);
        if (meter != nullptr)
        {
            meter->meterType = 1 + (kind / 5) % 4;
            meter->ZaddDSPParameter(gainParameter(parameterIndex, 1));
        }
        return meter;
    }
    }
}

// One of every 15 items of a mixed page: 10 controls bound to one parameter each (the value
// controls above, an action button, a text box and a preset button), then a label, a
// rectangle, a line, an ellipse and a page button.
inline std::unique_ptr<ZSizableComponent> mixedItem(int index, int& parameterIndex, const juce::String& pageName)
{
    const int slot = index % 15;
    if (slot < 6)
        return valueControl(slot + 5 * (index / 15), parameterIndex++);
    if (slot < 10)
    {
        std::unique_ptr<ZControlBaseComponent> control;
        if (slot == 6)
        {
            auto button = create<ZControlButtonComponent>(112005);
            if (button != nullptr)
                button->buttonType = 1;
            control = std::move(button);
        }
        else if (slot == 7)
            control = create<ZControlBaseComponent>(116004);
        else if (slot == 8)
        {
            auto preset = create<ZControlPresetButtonComponent>(112012);
            if (preset != nullptr)
            {
                preset->presetButtonID = (juce::uint16) (index % 8);
                preset->ZsetPresetName("Scene " + juce::String(index));
            }
            control = std::move(preset);
        }
        else
            control = valueControl(index / 15, parameterIndex);
        if (control != nullptr && slot != 9)
            control->ZaddDSPParameter(gainParameter(parameterIndex, 1));
        ++parameterIndex;
        return control;
    }
    switch (slot)
    {
    case 10:
    {
        auto label = create<ZDrawingLabelComponent>(112100);
        if (label != nullptr)
            label->labelText = "Zone \"" + juce::String(index) + "\" <main>";
        return label;
    }
    case 11:
        return create<ZSizableComponent>(112102);
    case 12:
        return create<ZSizableComponent>(112103);
    case 13:
        return create<ZSizableComponent>(112104);
    default:
    {
        auto button = create<ZDrawingPageButtonComponent>(112016);
        if (button != nullptr)
        {
            button->pageName = pageName;
            button->label = "Back to " + pageName;
        }
        return button;
    }
    }
}

// A page named name, or none when the web panel class is not registered.
inline std::unique_ptr<ZControlPanelWebContainer> makePage(const juce::String& name)
{
    auto page = create<ZControlPanelWebContainer>(ZProjectWebServerContainer::C_webPanelObjectID);
    if (page != nullptr)
        page->ZsetName(name);
    return page;
}

// Adds the item at grid place `place` (ten to a row), its controls' proxies mapped; false
// when the item could not be made or the page refused it.
inline bool place(ZControlPanelWebContainer& page, std::unique_ptr<ZSizableComponent> item, int place)
{
    if (item == nullptr)
        return false;
    item->x = (place % 10) * 110;
    item->y = (place / 10) * 50;
    item->width = 100;
    item->height = 40;
    if (auto* control = dynamic_cast<ZControlBaseComponent*>(item.get()))
        control->zremapAllDSPProxy();
    if (!page.ZaddChild(std::move(item)))
        return false;
    return true;
}

using Pages = std::vector<std::unique_ptr<ZControlPanelWebContainer>>;

// `count` pages of `items` mixed items each; parameters are numbered on from the first page.
// Empty when an item could not be made.
inline Pages mixedPages(int count, int items)
{
    loadDefinitions();
    Pages pages;
    int parameterIndex = 0;
    for (int p = 0; p < count; ++p)
    {
        auto page = makePage("Page " + juce::String(p));
        if (page == nullptr)
            return {};
        for (int i = 0; i < items; ++i)
            if (!place(*page, mixedItem(i, parameterIndex, page->name), i))
                return {};
        pages.push_back(std::move(page));
    }
    return pages;
}

// Exports the pages into the web folder as site master pages; false when one was not written.
inline bool exportPages(const Pages& pages, const juce::File& web)
{
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    bool written = true;
    for (const auto& page : pages)
        written = page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER, web) && written;
    ZWebPanelFiles::ZcleanupControlHash(hash);
    return written;
}
} // namespace zwebbench
