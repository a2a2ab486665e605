// Reads arbitrary bytes as the project's lists: a SCHEDULER, PROJECT_PRESET_LIST or
// THIRD_PARTY_CONTROL element (the root or any of its direct children), writes each list
// back, reads the result again and writes the scheduler's configuration rows.
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "model/project/ZProjectListsRegistration.h"
#include "model/project/ZProjectPresetContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
bool registerClasses()
{
    ZLogger::C_CurrentLogLevel = 0;
    return ZregisterObjectsLayer() && ZregisterProjectListObjects();
}

juce::String save(ZBaseObject& list)
{
    juce::MemoryOutputStream out;
    list.ZupdateXML(&out, true, false, false);
    return out.toUTF8();
}

// The id must be one for which the factory creates a T; with any other, the cast gives null and
// nothing is read. The object stays owned by the unique_ptr, and list is only a typed view of it.
template <class T>
void roundTrip(ZorvanObjectID id, juce::XmlElement& element)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* list = dynamic_cast<T*>(object.get());
    if (list == nullptr)
        return;
    if (!list->ZloadXML(&element))
        return;
    const juce::String saved = save(*list);

    auto again = ZInputText::ZparseXMLText(saved);
    if (again == nullptr)
        __builtin_trap(); // what we write must always read back
    std::unique_ptr<ZBaseObject> reloaded(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    // The texts are compared only when the reload succeeds, so a refused reload passes without a
    // trap.
    if (auto* second = dynamic_cast<T*>(reloaded.get()))
        if (second->ZloadXML(again.get()) && save(*second) != saved)
            __builtin_trap(); // a saved list reads back to the same bytes

    // One template serves the three list types, and these casts pick the block that fits. They
    // come after the comparison because the blocks below may change the list, as removing children
    // and renaming entries do.
    if (auto* scheduler = dynamic_cast<ZProjectScheduleContainer*>(list))
    {
        juce::MemoryOutputStream rows;
        scheduler->ZwriteScheduleConfig(&rows);
        juce::Array<ZProjectScheduleComponent*> sorted;
        scheduler->ZfillScheduleList(sorted, true);
        scheduler->ZfillScheduleList(sorted, false);
    }
    if (auto* presets = dynamic_cast<ZProjectPresetContainer*>(list))
    {
        // Asks for 28 ids, 0, 37, 74 and so on up to 999, whether or not the list holds them.
        for (int id = 0; id < 1001; id += 37)
            presets->ZgetPresetName((juce::uint16) id);
        // The loop ends only because each ZremoveChild call shortens children.
        while (!presets->children.isEmpty())
            presets->ZremoveChild(presets->children.getLast());
    }
    if (auto* controls = dynamic_cast<ZProjectThirdPartyControlContainer*>(list))
    {
        juce::Array<ZProjectThirdPartyControlComponent*> sorted;
        controls->Zfill3rdPartyControlList(sorted, true);
        controls->Zfill3rdPartyControlList(sorted, false);
        // Walking the separate sorted array keeps the loop independent of the container's own
        // child list while names change. An entry "A" asks for "Ax", which another entry may
        // already have.
        for (auto* entry : sorted)
        {
            juce::String name = entry->name + "x";
            juce::String message;
            controls->ZrenameControlObjectName(&entry->parameterID, name, message);
        }
    }
}

// Tags match in any letter case, and each is paired with the object id its container is created
// from. An element with another tag is ignored.
void readList(juce::XmlElement& element)
{
    const juce::String tag = element.getTagName();
    if (tag.equalsIgnoreCase("SCHEDULER"))
        roundTrip<ZProjectScheduleContainer>(130017, element);
    else if (tag.equalsIgnoreCase("PROJECT_PRESET_LIST"))
        roundTrip<ZProjectPresetContainer>(78100, element);
    else if (tag.equalsIgnoreCase("THIRD_PARTY_CONTROL"))
        roundTrip<ZProjectThirdPartyControlContainer>(130016, element);
}
} // namespace

extern "C" int zfuzz_project_lists_fuzzer(const uint8_t* data, size_t size)
{
    // The static initialiser runs registration once, on the first input; later inputs reuse the
    // registered classes.
    static const bool registered = registerClasses();
    juce::ignoreUnused(registered);

    auto xml = ZInputText::ZparseXMLBytes(data, size);
    if (xml == nullptr)
        return 0;
    // The root is tried as a list itself, then its direct children are tried even if the root was
    // one.
    readList(*xml);
    for (auto* child : xml->getChildIterator())
        readList(*child);
    return 0;
}
