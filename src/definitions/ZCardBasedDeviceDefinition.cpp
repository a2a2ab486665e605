#include "definitions/ZCardBasedDeviceDefinition.h"

#include "core/ZXMLAttributes.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "texts/ZLabelText.h"

#include <unordered_map>
#include <vector>

using namespace ZDefinitionWriter;

namespace
{
// Card names resolve to I/O board definitions once per load.
class BoardResolver
{
public:
    const ZIOBoardDefinition* Zresolve(const juce::String& cardName)
    {
        auto it = cache.find(cardName);
        if (it != cache.end())
            return it->second;
        auto* board = dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(cardName));
        cache.emplace(cardName, board);
        return board;
    }

private:
    std::unordered_map<juce::String, const ZIOBoardDefinition*> cache;
};

// The no-card choice's text, "None" in the language the libraries are loaded in.
juce::String znone()
{
    return ZLabelText::ZgetLabelText(453);
}

// The choice lists of one list of card names at every rate: "None" with ID 1 first, then every name of
// a board that works at the rate, with ID position + 2.
void zfillCardChoices(const juce::StringArray& tokens, BoardResolver& boards, juce::StringArray* names,
                      juce::StringArray* descriptions, juce::Array<int>* ids)
{
    std::vector<const ZIOBoardDefinition*> resolved((size_t) tokens.size());
    for (int i = 0; i < tokens.size(); ++i)
        resolved[(size_t) i] = boards.Zresolve(tokens[i]);
    for (int r = 0; r < ZCardBasedDeviceDefinition::C_numRates; ++r)
    {
        names[r].clear();
        descriptions[r].clear();
        ids[r].clear();
        names[r].ensureStorageAllocated(tokens.size() + 1);
        descriptions[r].ensureStorageAllocated(tokens.size() + 1);
        ids[r].ensureStorageAllocated(tokens.size() + 1);
        names[r].add({});
        ids[r].add(1);
        descriptions[r].add(znone());
        for (int i = 0; i < tokens.size(); ++i)
        {
            auto* board = resolved[(size_t) i];
            if (board == nullptr || !board->ZisSupportingRate(r))
                continue;
            names[r].add(tokens[i]);
            ids[r].add(i + 2);
            descriptions[r].add(board->description);
        }
    }
}

using Definition = ZCardBasedDeviceDefinition;

// The numbered slot attributes IOCARD_s and SLOT_TYPE_s, found in one pass over the attributes.
struct SlotAttributes
{
    std::array<const juce::String*, Definition::C_numSlots> fixedCards{}, slotTypes{};

    explicit SlotAttributes(const ZDefinitionAttributes& a)
    {
        for (int i = 0; i < a.Zsize(); ++i)
        {
            const auto& attributeName = a.ZnameAt(i);
            if (attributeName.startsWith("IOCARD_"))
            {
                const int s = ZDefinitionText::ZparsePlainIndex(attributeName, 7, attributeName.length());
                if (s >= 0 && s < Definition::C_numSlots)
                    fixedCards[(size_t) s] = &a.ZvalueAt(i);
            }
            else if (attributeName.startsWith("SLOT_TYPE_"))
            {
                const int s = ZDefinitionText::ZparsePlainIndex(attributeName, 10, attributeName.length());
                if (s >= 0 && s < Definition::C_numSlots)
                    slotTypes[(size_t) s] = &a.ZvalueAt(i);
            }
        }
    }
};

// A slot's fixed card is its only choice, at every rate.
std::shared_ptr<const Definition::ZSlotChoices> zfixedCardChoices(const juce::String& cardName, BoardResolver& boards)
{
    auto* board = boards.Zresolve(cardName);
    auto fixed = std::make_shared<Definition::ZSlotChoices>();
    for (int r = 0; r < Definition::C_numRates; ++r)
    {
        fixed->names[(size_t) r].add(cardName);
        fixed->ids[(size_t) r].add(1);
        fixed->descriptions[(size_t) r].add(board != nullptr ? board->description : znone());
    }
    return fixed;
}

std::shared_ptr<const Definition::ZSlotChoices> zcardChoices(const juce::StringArray& tokens, BoardResolver& boards)
{
    auto built = std::make_shared<Definition::ZSlotChoices>();
    zfillCardChoices(tokens, boards, built->names.data(), built->descriptions.data(), built->ids.data());
    return built;
}

// Each slot's fixed card or type list and its choice lists: a fixed card alone, the common list
// (one set shared by every slot without a list of its own), or the common list and the slot's own.
void zloadSlots(Definition& d, const ZDefinitionAttributes& a, BoardResolver& boards)
{
    const SlotAttributes found(a);
    const auto commonTokens = ZDefinitionText::ZsplitTokensKeepEmpty(d.slotTypeList, "\"");
    std::shared_ptr<const Definition::ZSlotChoices> common; // the lists of the common card list alone
    for (size_t s = 0; s < (size_t) Definition::C_numSlots; ++s)
    {
        d.fixedCardNames[s] = found.fixedCards[s] != nullptr ? *found.fixedCards[s] : juce::String();
        if (d.fixedCardNames[s].isNotEmpty())
        {
            d.slotChoices[s] = zfixedCardChoices(d.fixedCardNames[s], boards);
            continue;
        }
        d.slotTypeLists[s] = found.slotTypes[s] != nullptr ? *found.slotTypes[s] : juce::String();
        if (d.slotTypeLists[s].isEmpty())
        {
            if (common == nullptr)
                common = zcardChoices(commonTokens, boards);
            d.slotChoices[s] = common;
            continue;
        }
        juce::StringArray tokens = commonTokens;
        tokens.addArray(ZDefinitionText::ZsplitTokensKeepEmpty(d.slotTypeLists[s], "\""));
        d.slotChoices[s] = zcardChoices(tokens, boards);
    }
}

// The default Dante card of each rate (the first listed that works at it) and the Dante choices.
void zloadDanteCards(Definition& d, const ZDefinitionAttributes& a, BoardResolver& boards)
{
    const auto defaultTokens = ZDefinitionText::ZsplitTokensKeepEmpty(a.Ztext("DANTE_DEFAULT_TYPE"), "\"");
    for (int r = 0; r < Definition::C_numRates; ++r)
    {
        d.defaultDanteCards[(size_t) r] = {};
        for (const auto& token : defaultTokens)
        {
            auto* board = boards.Zresolve(token);
            if (board != nullptr && board->ZisSupportingRate(r))
            {
                d.defaultDanteCards[(size_t) r] = token;
                break;
            }
        }
    }

    d.dante = a.Zflag("DANTE");
    if (d.danteOptionAvailable)
    {
        zfillCardChoices(ZDefinitionText::ZsplitTokensKeepEmpty(a.Ztext("DANTE_TYPE"), "\""), boards,
                         d.danteChoiceNames.data(), d.danteChoiceDescriptions.data(), d.danteChoiceIDs.data());
    }
    else
    {
        for (int r = 0; r < Definition::C_numRates; ++r)
        {
            d.danteChoiceNames[(size_t) r].clear();
            d.danteChoiceDescriptions[(size_t) r].clear();
            d.danteChoiceIDs[(size_t) r].clear();
        }
    }
}
} // namespace

int ZCardBasedDeviceDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZDragableDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    BoardResolver boards;
    ioCardConfigurable = a.Zflag("IOCARD_CONFIGURABLE");
    ioCardMax = a.Znumber("IOCARD_MAX");
    masterCardName = a.Ztext("MASTER_IO_CARD");
    slotTypeList = a.Ztext("SLOT_TYPE");
    zloadSlots(*this, a, boards);

    bootID = (juce::uint16) a.Zhex("BOOT_ID");
    physicalModel = a.Ztext("PHYSICAL_MODEL");
    baseName = a.Ztext("BASE_NAME");
    configMapping = a.Zflag("CONF_MAP");
    controlMapping = a.Zflag("CTL_MAP");
    controlDriverType = a.Znumber("CTL_DRIVER_TYPE");
    controlProtocolID = a.Znumber("CTL_PCOL", (int) ZDefinitionIDs::C_noID);
    danteOptionAvailable = a.Zflag("DANTE_OPTION_AVAILABLE");
    zloadDanteCards(*this, a, boards);

    const auto hardcoded = a.Ztext("IOCARD_HARDCODE");
    hardcodedCardIDs.clear();
    hasHardcodedCards = hardcoded.isNotEmpty();
    if (hasHardcodedCards)
        for (const auto& token : ZDefinitionText::ZsplitTokensKeepEmpty(hardcoded, "\""))
            hardcodedCardIDs.add(ZDefinitionText::ZparseDecimal(token));
    return id;
}

bool ZCardBasedDeviceDefinition::ZupdateXML(juce::OutputStream* stream)
{
    if (!ZManufacturerDefinition::ZupdateXML(stream))
        return false;
    if (masterCardName.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, "MASTER_IO_CARD", masterCardName))
        return false;
    if (!ZXMLAttributes::Zwrite(stream, "BOOT_ID", juce::String::formatted("0x%04x", (unsigned int) bootID)))
        return false;
    if (physicalModel.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, "PHYSICAL_MODEL", physicalModel))
        return false;
    if (baseName.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, "BASE_NAME", baseName))
        return false;
    if (configMapping && !ZXMLAttributes::Zwrite(stream, "CONF_MAP", "TRUE"))
        return false;
    if (controlMapping && !ZXMLAttributes::Zwrite(stream, "CTL_MAP", "TRUE"))
        return false;
    if (!ZXMLAttributes::Zwrite(stream, "CTL_DRIVER_TYPE", juce::String(controlDriverType)))
        return false;
    if (!ZXMLAttributes::Zwrite(stream, "CTL_PCOL", juce::String(controlProtocolID)))
        return false;
    return !dante || ZXMLAttributes::Zwrite(stream, "DANTE", "TRUE");
}

void ZCardBasedDeviceDefinition::ZcloneObject(ZObjectDefinition* target)
{
    if (target == nullptr || target == this)
        return;
    ZManufacturerDefinition::ZcloneObject(target);
    auto* t = dynamic_cast<ZCardBasedDeviceDefinition*>(target);
    if (t == nullptr)
        return;
    t->ioCardConfigurable = ioCardConfigurable;
    t->ioCardMax = ioCardMax;
    t->masterCardName = masterCardName;
    t->slotTypeList = slotTypeList;
    t->hasHardcodedCards = hasHardcodedCards;
    t->hardcodedCardIDs = hardcodedCardIDs;
    t->dante = dante;
    t->danteOptionAvailable = danteOptionAvailable;
    t->bootID = bootID;
    t->physicalModel = physicalModel;
    t->baseName = baseName;
    t->configMapping = configMapping;
    t->controlMapping = controlMapping;
    t->controlDriverType = controlDriverType;
    t->controlProtocolID = controlProtocolID;
    t->fixedCardNames = fixedCardNames;
    t->slotTypeLists = slotTypeLists;
    t->slotChoices = slotChoices;
    t->defaultDanteCards = defaultDanteCards;
    t->danteChoiceNames = danteChoiceNames;
    t->danteChoiceDescriptions = danteChoiceDescriptions;
    t->danteChoiceIDs = danteChoiceIDs;
}

void ZCardBasedDeviceDefinition::ZinitDefinitionForLuaDriver()
{
    ZManufacturerDefinition::ZinitDefinitionForLuaDriver();
    bootID = 0x4001;
    configMapping = false;
    controlMapping = true;
    controlDriverType = 1;
    controlProtocolID = (int) definitionID;
    masterCardName = "CARD_CUSTOM_MASTER";
}

void ZCardBasedDeviceDefinition::ZupdateDefinitionForLuaDriverSave()
{
    configMapping = dante;
}

namespace
{
const ZCardBasedDeviceDefinition::ZSlotChoices&
zchoicesOf(const std::array<std::shared_ptr<const ZCardBasedDeviceDefinition::ZSlotChoices>,
                            ZCardBasedDeviceDefinition::C_numSlots>& slotChoices,
           int slot)
{
    static const ZCardBasedDeviceDefinition::ZSlotChoices none;
    const auto& choices = slotChoices[(size_t) juce::jlimit(0, ZCardBasedDeviceDefinition::C_numSlots - 1, slot)];
    return choices != nullptr ? *choices : none;
}
} // namespace

const juce::StringArray& ZCardBasedDeviceDefinition::ZgetSlotChoiceNames(int slot, int rate) const
{
    return zchoicesOf(slotChoices, slot).names[(size_t) ZclampRate(rate)];
}

const juce::StringArray& ZCardBasedDeviceDefinition::ZgetSlotChoiceDescriptions(int slot, int rate) const
{
    return zchoicesOf(slotChoices, slot).descriptions[(size_t) ZclampRate(rate)];
}

const juce::Array<int>& ZCardBasedDeviceDefinition::ZgetSlotChoiceIDs(int slot, int rate) const
{
    return zchoicesOf(slotChoices, slot).ids[(size_t) ZclampRate(rate)];
}

const juce::StringArray& ZCardBasedDeviceDefinition::ZgetDanteChoiceNames(int rate) const
{
    return danteChoiceNames[(size_t) ZclampRate(rate)];
}

const juce::StringArray& ZCardBasedDeviceDefinition::ZgetDanteChoiceDescriptions(int rate) const
{
    return danteChoiceDescriptions[(size_t) ZclampRate(rate)];
}

const juce::Array<int>& ZCardBasedDeviceDefinition::ZgetDanteChoiceIDs(int rate) const
{
    return danteChoiceIDs[(size_t) ZclampRate(rate)];
}

const juce::String& ZCardBasedDeviceDefinition::ZgetDefaultDanteCard(int rate) const
{
    return defaultDanteCards[(size_t) ZclampRate(rate)];
}
