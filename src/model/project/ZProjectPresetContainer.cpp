/*
 * Keeps the project's presets as child objects and maintains two views of them: a table indexed by
 * user preset ID and a pair of parallel arrays for option lists. Adding and removing a child
 * updates the table at once, but the option arrays change only when they are regenerated, which
 * creating a preset and loading do themselves. Other code that adds, removes or renames a preset
 * has to regenerate the options and notify the listeners itself. The table and the listener list
 * hold plain pointers and own nothing.
 */
#include "model/project/ZProjectPresetContainer.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "texts/ZLabelText.h"

#include <limits>

// Must equal the tag that ZProjectPreset writes. Copying its C_elementTag here instead would
// depend on the initialization order of statics in two source files.
const juce::String ZProjectPresetContainer::C_allowedXMLNode[1] = {"PROJECT_PRESET"};
const juce::String ZProjectPresetContainer::C_elementTag{"PROJECT_PRESET_LIST"};

namespace
{
constexpr ZorvanObjectID C_presetObjectID = 78101;

juce::String zlastPowerOffLabel()
{
    return ZLabelText::ZgetLabelText(ZProjectPresetContainer::C_lastPowerOffLabel);
}

// Both always written; a missing one reads as the last power-off preset.
const ZField<ZProjectPresetContainer> c_fields[] = {
    Zfield<&ZProjectPresetContainer::lastOnlinePreset, ZLowBitsCodec<juce::uint16, int>>(
        "LAST_ONLINE", ZWhen::Always, ZProjectPreset::C_lastPowerOffPresetID),
    Zfield<&ZProjectPresetContainer::lastOfflinePreset, ZLowBitsCodec<juce::uint16, int>>(
        "LAST_OFFLINE", ZWhen::Always, ZProjectPreset::C_lastPowerOffPresetID),
};
} // namespace

const ZFieldList<ZProjectPresetContainer> ZProjectPresetContainer::C_fields("ZProjectPresetContainer", c_fields,
                                                                            ZCopy::No);

ZProjectPresetContainer::ZProjectPresetContainer()
{
    // The pointer refers to the static array, so the count has to follow that array's size.
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    acceptedChildKinds = Z_OBJECT_KIND_COMPONENT;
    ZBaseContainer::width = 0;
    ZBaseContainer::height = 0;
    // There are no children yet, so this leaves one option, the last power-off entry.
    zregeneratePresetOptionNameIDList();
}

ZProjectPresetContainer::~ZProjectPresetContainer()
{
    // The listeners are not told; the table must not outlive the children.
    presetListeners.clear();
    for (auto*& entry : presetTable)
        entry = nullptr;
}

bool ZProjectPresetContainer::ZaddProjectPresetData(juce::uint16 id, const juce::String& name, bool noMute)
{
    // Only user presets can be added: a preset above 199 could never be removed again.
    if (id >= ZProjectPreset::C_userPresetCount)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectPresetContainer::ZaddProjectPresetData: Invalid preset ID:" +
                                      juce::String((unsigned int) id));
        return false;
    }
    if (name.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZProjectPresetContainer::ZaddProjectPresetData: Preset name cannot be empty string.");
        return false;
    }
    // The children are searched rather than the table, because a child with an ID of 200 or above,
    // or one whose ID another preset shares, may have no table entry and its name must still count
    // as taken.
    for (auto* child : children)
    {
        auto* preset = dynamic_cast<ZProjectPreset*>(child);
        if (preset != nullptr && (preset->presetID == id || preset->name == name))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZProjectPresetContainer::ZaddProjectPresetData: Duplicate ID or name");
            return false;
        }
    }

    auto preset = std::make_unique<ZProjectPreset>();
    preset->objectID = C_presetObjectID;
    preset->container = this;
    // Initializing resets name, ID and flag, so the caller's values are set after it. They must
    // also be in place before ZaddChild, which files the preset by its ID: with the initial 1000
    // it would get no table entry.
    preset->ZobjectInitialize();
    preset->guiObjectID = Z_OBJECT_ID_NONE;
    preset->presetID = id;
    preset->name = name;
    preset->noMute = noMute;
    if (!ZaddChild(std::move(preset)))
        return false;
    zregeneratePresetOptionNameIDList();
    ZnotifyPresetListeners();
    return true;
}

ZProjectPreset* ZProjectPresetContainer::ZgetProjectPreset(juce::uint16 id)
{
    for (auto* child : children)
        if (auto* preset = dynamic_cast<ZProjectPreset*>(child))
            if (preset->presetID == id)
                return preset;
    return nullptr;
}

juce::String ZProjectPresetContainer::ZgetPresetName(juce::uint16 id)
{
    // Both special IDs are answered before the search, so they never log an error. The online and
    // offline fields start at 1000 and therefore show the same label as 200.
    if (id == ZProjectPreset::C_lastPowerOffPresetID || id == ZProjectPreset::C_noPresetID)
        return zlastPowerOffLabel();
    if (auto* preset = ZgetProjectPreset(id))
        return preset->name;
    ZLogger::Zlog(ZLOG_ERROR,
                  "ZProjectPresetContainer::ZgetPresetName: Cannot locate preset:" + juce::String((unsigned int) id));
    return ZLabelText::ZgetLabelText(C_invalidPresetLabel);
}

juce::String ZProjectPresetContainer::ZgetPresetTableName(int id) const
{
    // The range is tested before the table is indexed. Unlike ZgetPresetName, a free or impossible
    // ID such as -1 or 200 gives an empty string without a log line.
    if (id < 0 || id >= ZProjectPreset::C_userPresetCount || presetTable[id] == nullptr)
        return {};
    return presetTable[id]->name;
}

void ZProjectPresetContainer::zregeneratePresetOptionNameIDList()
{
    optionNames.clearQuick();
    optionNames.minimiseStorageOverheads();
    optionIDs.clear();
    optionNames.add(zlastPowerOffLabel());
    // Names and IDs are added in pairs, so the same index in both arrays means the same option.
    // The ID is shifted by one because a JUCE combo box reserves item ID 0 for no selection:
    // preset 0 becomes 1, preset 199 becomes 200, and the power-off entry's 201 stays clear of
    // them.
    optionIDs.add(ZProjectPreset::C_lastPowerOffPresetID + 1);
    for (auto* child : children)
    {
        if (auto* preset = dynamic_cast<ZProjectPreset*>(child))
        {
            optionNames.add(preset->name);
            optionIDs.add((int) preset->presetID + 1);
        }
    }
}

bool ZProjectPresetContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    auto* child = owned.get();
    // Only presets: anything else would be written under its own tag and lost on reading.
    auto* preset = dynamic_cast<ZProjectPreset*>(child);
    if (child != nullptr && preset == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectPresetContainer::ZaddChild: Not a project preset. Object ID:" +
                                      juce::String(child->objectID));
        return false;
    }
    if (!ZNamedContainer::ZaddChild(std::move(owned)))
        return false;
    // The preset is already a child at this point, so a bad ID or an empty name only keeps it out
    // of the table; the call still reports success.
    if (preset->presetID >= ZProjectPreset::C_userPresetCount || preset->name.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectPresetContainer::ZaddChild: Invalid preset ID or name");
        return true;
    }
    // When two children share an ID, the one added later takes the entry.
    presetTable[preset->presetID] = preset;
    return true;
}

std::unique_ptr<ZBaseObject> ZProjectPresetContainer::ZremoveChild(ZBaseObject* child)
{
    auto* preset = dynamic_cast<ZProjectPreset*>(child);
    if (preset == nullptr || !children.contains(child))
        return ZNamedContainer::ZremoveChild(child);
    // Any preset can be removed; only user presets have a table entry.
    const juce::uint16 id = preset->presetID;
    // The pointer is compared as well as the ID, so removing a preset whose ID is shared does not
    // clear an entry that belongs to the other one.
    const bool inTable = id < ZProjectPreset::C_userPresetCount && presetTable[id] == preset;
    if (inTable)
        presetTable[id] = nullptr;
    auto removed = ZNamedContainer::ZremoveChild(child);
    // Lets a duplicate take over the freed ID. With presets A and B both on ID 5 and the entry
    // pointing at B, removing B first clears entry 5 and then points it at A.
    if (inTable)
        zrefreshTableEntry(id, preset);
    return removed;
}

void ZProjectPresetContainer::zrefreshTableEntry(juce::uint16 id, const ZProjectPreset* leaving)
{
    for (auto* child : children)
    {
        auto* other = dynamic_cast<ZProjectPreset*>(child);
        // A nameless preset is passed over, matching the rule ZaddChild uses for table entries.
        if (other != nullptr && other != leaving && other->presetID == id && other->name.isNotEmpty())
        {
            presetTable[id] = other;
            return;
        }
    }
}

bool ZProjectPresetContainer::ZallowComponentPaste(unsigned int pasteMask)
{
    // A mask of 6 contains the bit and is accepted; a mask of 3 does not and is refused.
    return (pasteMask & 4u) != 0;
}

bool ZProjectPresetContainer::ZloadXML(juce::XmlElement* element)
{
    const bool loaded = ZNamedContainer::ZloadXML(element);
    // Done even when loading failed, so the options match whatever children the list then holds.
    zregeneratePresetOptionNameIDList();
    return loaded;
}

bool ZProjectPresetContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                         bool deviceTarget)
{
    // The base call gets false for children because ZupdateContainerXML handles them with the
    // caller's flag.
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

void ZProjectPresetContainer::ZaddPresetListener(ZProjectPresetContainerListener* listener)
{
    // Only the pointer is stored, so a listener has to be removed before it is destroyed.
    if (listener != nullptr)
        presetListeners.addIfNotAlreadyThere(listener);
}

void ZProjectPresetContainer::ZremovePresetListener(ZProjectPresetContainerListener* listener)
{
    presetListeners.removeFirstMatchingValue(listener);
}

void ZProjectPresetContainer::ZnotifyPresetListeners()
{
    // A listener may take itself out during its call.
    for (int i = presetListeners.size(); --i >= 0;)
    {
        // The list may have shrunk during the last call, so the index is pulled back into range.
        // If the first of three listeners called removes them all, the index goes from 2 to 1, is
        // clamped to -1, and the loop ends.
        i = juce::jmin(i, presetListeners.size() - 1);
        if (i < 0)
            break;
        presetListeners.getUnchecked(i)->ZpresetModified(this);
    }
}
