// The built-in definition libraries: they load in the start-up order without a warning or an
// error, every object ID that the factory builds from a definition finds it in the right library,
// and the references between definitions (processors, boot IDs, boards, card modules, default
// schematics, protocols, parameter resources) resolve.
#include "ZDefinitionTestSupport.h"

#include "BinaryData.h"
#include "core/ZInputText.h"

#include <array>
#include <functional>
#include <map>
#include <set>

namespace
{
using zdef::DefinitionTest;
using zdef::LogWatch;

// Turns a text such as "1-2, 39" into 1, 2, 39. Both ends of a range belong to it, the order of
// the text is kept and duplicates stay in, which lets the factory test report an ID listed twice.
std::vector<juce::uint32> expand(const char* ranges)
{
    std::vector<juce::uint32> ids;
    for (const auto& part : juce::StringArray::fromTokens(ranges, ",", ""))
    {
        const auto text = part.trim();
        // Without a dash, upToFirstOccurrenceOf gives the whole text and fromFirstOccurrenceOf an
        // empty one, so a single number is its own first and last. The numbers are read as 64 bits
        // before they are narrowed to the unsigned ID type.
        const auto first = (juce::uint32) text.upToFirstOccurrenceOf("-", false, false).getLargeIntValue();
        const auto second = text.fromFirstOccurrenceOf("-", false, false);
        const auto last = text.contains("-") ? (juce::uint32) second.getLargeIntValue() : first;
        for (auto id = first; id <= last; ++id)
            ids.push_back(id);
    }
    return ids;
}

using Library = const ZObjectDefinitionLibrary& (*) ();
using LibraryList = std::initializer_list<const ZObjectDefinitionLibrary*>;
// Makes a function that looks the library up when it is called. The lambda captures nothing, so it
// converts to the plain function pointer in FactoryRange, and building the static table below does
// not depend on the manager singleton being constructed first.
#define Z_LIBRARY(member)                                                                                              \
    []() -> const ZObjectDefinitionLibrary& { return ZDefinitionLibraryManager::C_Singleton.member; }

// Object IDs that the object factory creates from a definition, and the library that holds it.
struct FactoryRange
{
    const char* ids;
    Library library;
};

// An ID may stand in one row only, and its row must name the library that holds the definition, so
// an ID that moves to another library has to move here too. How the device IDs are split over rows
// does not change the result of the test.
const FactoryRange factoryRanges[] = {
    {"1-2, 5-36, 39, 41-42, 51, 53-60, 62, 65-66, 68, 70-71, 75-77, 79, 86-87, 89, 92-97, 99-100, 103-105, 107-114, "
     "120, 124-125, 144, 149-151, 157, 512-523, 525-535, 1001-1006, 65498-65504, 65516, 65518-65519, 65528-65531, "
     "65600-65603, 3-4, 116-117, 63-64, 73-74, 118-119, 121, 122-123, 137-138, 64000, 65505-65515, 65517, 65520-65527",
     Z_LIBRARY(dspLibrary)},
    {"2057, 2067-2068, 2076, 2155", Z_LIBRARY(awDSPLibrary)},
    {"65532-65534, 66000, 70000-70020, 75000-75014, 76000-76029, 77000-77004, 78000",
     Z_LIBRARY(systemComponentLibrary)},
    {"78100-78105, 130001, 130003-130005, 130007-130010, 130013-130017, 130019-130030", Z_LIBRARY(containerLibrary)},
    {"80000-80003, 280000-280021", Z_LIBRARY(ioLibrary)},
    {"90000-90003, 290000-290018", Z_LIBRARY(linkLibrary)},
    {"112000-112023, 112100-112105, 113000-113006, 114000-114001", Z_LIBRARY(controlLibrary)},
    {"115000-115003", Z_LIBRARY(thirdPartyControlLibrary)},
    {"116000-116006", Z_LIBRARY(genericControlLibrary)},
    {"200000-200238", Z_LIBRARY(varnelloDeviceLibrary)},
    {"210000-210005", Z_LIBRARY(miniPanelLibrary)},
    {"215000, 220000-220022", Z_LIBRARY(editorLibrary)},
    {"600000-600042, 600100-600143, 601000-601103", Z_LIBRARY(ioBoardLibrary)},
    {"610000-610019", Z_LIBRARY(processorLibrary)},
    // One row per device class of the object factory.
    {"130012, 700104, 700172, 700211, 700303, 700361, 700409, 700452, 700642", Z_LIBRARY(tolmarDeviceLibrary)},
    {"700000-700039, 700050-700056, 700071-700093, 700150-700163, 700202-700209, 700250-700268, "
     "700270-700271, 700300, 700352-700360, 700367-700381, 700402-700407, 700453-700479, 700481, "
     "700500, 700550, 700610-700630, 700800-700819, 701204",
     Z_LIBRARY(tolmarDeviceLibrary)},
    {"700057-700059, 701002, 900001-900006", Z_LIBRARY(tolmarDeviceLibrary)},
    {"700070, 700164", Z_LIBRARY(tolmarDeviceLibrary)},
    {"700100-700103, 700170-700171, 700200-700201, 700301-700302, 700350-700351, 700400-700401, "
     "700450-700451, 700600-700601, 701000",
     Z_LIBRARY(tolmarDeviceLibrary)},
    {"700110-700114, 700173-700177, 700210, 700362-700366, 700408, 700480, 700640-700641",
     Z_LIBRARY(tolmarDeviceLibrary)},
    {"700165-700166, 701003, 701012-701015, 701029, 701031-701032, 701150-701152, 702220-702222",
     Z_LIBRARY(tolmarDeviceLibrary)},
    {"700700-700701, 701001, 702100-702105", Z_LIBRARY(tolmarDeviceLibrary)},
    {"700852-700867, 701023, 701025, 701028, 701030, 705000-705001", Z_LIBRARY(tolmarDeviceLibrary)},
    {"701004, 701006-701007, 701036", Z_LIBRARY(tolmarDeviceLibrary)},
    {"701005", Z_LIBRARY(tolmarDeviceLibrary)},
    {"701008-701011, 701016-701020, 701022, 701024, 701027, 701033-701035, 701037-701045, "
     "701100-701102, 701200-701203, 702200-702201, 702210",
     Z_LIBRARY(tolmarDeviceLibrary)},
    {"701021", Z_LIBRARY(tolmarDeviceLibrary)},
    {"701026", Z_LIBRARY(tolmarDeviceLibrary)},
    {"701046", Z_LIBRARY(tolmarDeviceLibrary)},
    {"701500-701501", Z_LIBRARY(tolmarDeviceLibrary)},
    {"702000", Z_LIBRARY(tolmarDeviceLibrary)},
    {"800000-800007, 800100-800108, 800300-800307, 800309, 800311-800314, 800400-800409, 800501-800508, "
     "800600-800605, 800700-800703, 800800",
     Z_LIBRARY(ctlLibrary)},
};

// The log lines at ERROR or WARNING level, without the two optional configuration files' absence.
juce::StringArray problemLines(const juce::String& log)
{
    juce::StringArray problems;
    for (const auto& line : juce::StringArray::fromLines(log))
    {
        if (!line.contains("ERROR") && !line.contains("WARNING"))
            continue;
        // Both file names are spelled out, so a different configuration file that is missing still
        // counts as a problem when it is logged as one.
        if (line.contains("Config file not found. Skipping config file : AWSuperModuleComponentList.xml") ||
            line.contains("Config file not found. Skipping config file : CustomGenericProtocolConf.xml"))
            continue;
        problems.add(line);
    }
    return problems;
}

bool hasResource(const juce::String& name)
{
    // An empty resource counts as missing. Names are those of the generated table, where a file
    // X.xml is listed as X_xml.
    int size = 0;
    return BinaryData::getNamedResource(name.toRawUTF8(), size) != nullptr && size > 0;
}

// Loads the libraries before every test and keeps the result and the log. A failed load is only
// recorded here; the first test judges it, and the others then run on whatever was loaded.
class BuiltInLibrariesTest : public DefinitionTest
{
protected:
    void SetUp() override
    {
        DefinitionTest::SetUp();
        // Has to exist before the load starts, as the log text taken after it is what the first
        // test judges.
        LogWatch log;
        loaded = ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        problems = problemLines(log.text());
        allLog = log.text();
    }

    // Calls visit with the definitions of the library as T, one after the other. T cannot be
    // deduced from a lambda, so callers name it. An ASSERT inside a visitor returns from that
    // visitor alone: the walk goes on with the next definition.
    template <typename T>
    static void forEach(const ZObjectDefinitionLibrary& library, const std::function<void(const T&)>& visit)
    {
        for (auto id : library.ZgetDefinitionIDList())
        {
            auto* definition = dynamic_cast<const T*>(library.ZgetDefinition(id));
            // A record of another class ends the walk, since there is nothing to pass on; the
            // calling test itself carries on.
            ASSERT_NE(definition, nullptr) << id;
            visit(*definition);
        }
    }

    // Gives null for an unknown name and also for a record of another class, so one comparison
    // with null covers both.
    static const ZIOBoardDefinition* board(const juce::String& name)
    {
        return dynamic_cast<const ZIOBoardDefinition*>(manager().ioBoardLibrary.ZgetDefinition(name));
    }
    static const ZIOBoardDefinition* board(int id)
    {
        return dynamic_cast<const ZIOBoardDefinition*>(manager().ioBoardLibrary.ZgetDefinition((juce::uint32) id));
    }
    static const ZDeviceProcessorDefinition* processor(const juce::String& name)
    {
        return dynamic_cast<const ZDeviceProcessorDefinition*>(manager().processorLibrary.ZgetDefinition(name));
    }
    static bool dspModule(int id) { return manager().dspLibrary.ZgetDefinition((juce::uint32) id) != nullptr; }

    // A default child template: the resource parses and holds a schematic, whose system modules are DSP
    // module definitions, or a panel of a kind that loads from a template.
    static void expectChildTemplate(const juce::String& resource, const juce::String& device)
    {
        // Returns from this helper alone when the template is missing; the caller goes on with its
        // other checks.
        ASSERT_TRUE(hasResource(resource)) << device << " names the missing template " << resource;
        int size = 0;
        const auto* data = BinaryData::getNamedResource(resource.toRawUTF8(), size);
        juce::String error;
        auto root = ZInputText::ZparseXMLBytes(data, (size_t) size, &error);
        ASSERT_NE(root, nullptr) << resource << ": " << error;
        auto* schematic = root->getChildByName("SCHEMATIC");
        if (schematic == nullptr)
            schematic = root->getChildByName("RARUZOVIRU_SCHEMATIC");
        if (schematic != nullptr)
        {
            // Modules are looked for two levels down: each child of the schematic is a group, and
            // its COMPONENT children are counted. A component placed directly under the schematic
            // would not count towards the three.
            int modules = 0;
            for (auto* group : schematic->getChildIterator())
                for (auto* component : group->getChildWithTagNameIterator("COMPONENT"))
                {
                    ++modules;
                    EXPECT_TRUE(dspModule(component->getIntAttribute("DEF_ID")))
                        << resource << " " << group->getTagName();
                }
            EXPECT_EQ(modules, 3) << resource;
            return;
        }
        // Reached only without a schematic. CAN_PANEL is not among the accepted kinds, so a device
        // that names such a template as its default child fails here.
        const bool panel = root->getChildByName("MINI_PANEL") != nullptr ||
                           root->getChildByName("ZWALL_PANEL") != nullptr ||
                           root->getChildByName("TOUCH_LED_PANEL") != nullptr;
        EXPECT_TRUE(panel) << resource << " holds neither a schematic nor a panel";
    }

    // Every blank-separated card name of a list names an I/O board.
    static void expectBoards(const juce::String& list, const juce::String& device)
    {
        // Double quotes keep a name with blanks together as one token. Two blanks in a row give an
        // empty token, which is skipped, so an empty list passes without a check.
        for (const auto& name : juce::StringArray::fromTokens(list, " \t\r\n", "\""))
            if (name.isNotEmpty())
            {
                EXPECT_NE(board(name), nullptr) << device << " names the unknown card " << name;
            }
    }

    static void expectProcessorList(const juce::String& list, const juce::String& module)
    {
        // Both parentheses are separators: "(A)(B)" yields A and B with empty tokens around them,
        // which are skipped. An empty list therefore names no processor and passes.
        for (const auto& token : juce::StringArray::fromTokens(list, "()", ""))
            if (token.trim().isNotEmpty())
            {
                EXPECT_NE(processor(token.trim()), nullptr) << module << " names the unknown processor " << token;
            }
    }

    bool loaded = false;
    juce::StringArray problems;
    juce::String allLog;
};

TEST_F(BuiltInLibrariesTest, LoadInTheStartUpOrderWithoutWarningOrError)
{
    EXPECT_TRUE(loaded);
    // The log is read: the absent optional files are reported, and nothing else is.
    EXPECT_TRUE(allLog.contains("Config file not found")) << allLog;
    // Joins the lines into the failure message, so that one run shows every problem of the load.
    EXPECT_TRUE(problems.isEmpty()) << problems.joinIntoString("\n");
    // The libraries later in the order are filled too, so the series ran to its end.
    EXPECT_FALSE(manager().genericProtocolLibrary.ZgetDefinitionIDList().isEmpty());
    EXPECT_NE(ZDefinitionLibraryManager::ZfindDefinition("NO_PROCESSOR"), nullptr);
    EXPECT_EQ(manager().processorLibrary.ZgetDefinition(610000u)->name, "NO_PROCESSOR");
}

TEST_F(BuiltInLibrariesTest, EveryFactoryIDWithADefinitionFindsItInItsLibrary)
{
    // Shared by all rows, so an ID that two rows list is found as well as one repeated within a
    // row.
    std::set<juce::uint32> seen;
    for (const auto& range : factoryRanges)
    {
        const auto& library = range.library();
        for (auto id : expand(range.ids))
        {
            EXPECT_TRUE(seen.insert(id).second) << "listed twice: " << id;
            auto* definition = library.ZgetDefinition(id);
            // An expectation, not an assertion, so that one run lists every missing ID; the
            // comparison below is then skipped for that ID.
            EXPECT_NE(definition, nullptr) << "no definition for object ID " << id;
            // The manager's lookup by ID finds the same record (no other library shadows it).
            if (definition != nullptr)
            {
                EXPECT_EQ(ZDefinitionLibraryManager::ZfindDefinition(id), definition) << id;
            }
        }
    }
    // Names are unique over all libraries: a lookup by name finds the record of that ID.
    const LibraryList named{&manager().dspLibrary, &manager().tolmarDeviceLibrary, &manager().ioBoardLibrary,
                            &manager().ctlLibrary, &manager().processorLibrary,    &manager().deviceModelLibrary};
    // Two records with one name cannot both pass: the lookup by name returns a single record, and
    // the other one differs from it. Comparing pointers also catches an equal copy in another
    // library.
    for (auto* library : named)
        for (auto id : library->ZgetDefinitionIDList())
        {
            auto* definition = library->ZgetDefinition(id);
            EXPECT_EQ(ZDefinitionLibraryManager::ZfindDefinition(definition->name), definition) << id;
        }
}

TEST_F(BuiltInLibrariesTest, DevicesReferToExistingModelsProcessorsBoardsTemplatesAndProtocols)
{
    // Counted so that an empty or nearly empty library, for which few or no checks in the visitor
    // would run, fails at the end.
    int tolmarDevices = 0;
    forEach<ZTolmarDeviceDefinition>(
        manager().tolmarDeviceLibrary,
        [&](const ZTolmarDeviceDefinition& d)
        {
            ++tolmarDevices;
            const auto what = d.name + " (" + juce::String(d.definitionID) + ")";
            // A boot ID of 0 means that the device has none, so no model is compared. Otherwise
            // the model linked to the device must be the very record that the manager finds for
            // the boot ID, not an equal one.
            if (d.bootID != 0)
            {
                EXPECT_EQ(d.deviceModelDefinition, ZDefinitionLibraryManager::ZgetDeviceModelDefinition(d.bootID))
                    << what;
            }
            EXPECT_NE(d.processorDefinition, nullptr) << what;
            EXPECT_NE(board(d.masterCardName), nullptr) << what << " master card " << d.masterCardName;
            // Cards are named in three forms: one list for the device, several further lists and
            // single fixed names. expectBoards reads all of them, as a single name is a list of
            // one.
            expectBoards(d.slotTypeList, what);
            for (const auto& list : d.slotTypeLists)
                expectBoards(list, what);
            for (const auto& name : d.fixedCardNames)
                expectBoards(name, what);
            // ioCardMax is also the end of the slot loop below, so while this holds the slot
            // numbers asked for there stay between 0 and C_numSlots - 1.
            EXPECT_LE(d.ioCardMax, ZCardBasedDeviceDefinition::C_numSlots) << what;
            if (d.ioCardConfigurable)
                // Every usable slot offers the no-card entry and at least one card at 48 kHz.
                for (int s = 0; s < d.ioCardMax; ++s)
                {
                    // Two is the smallest useful number: the no-card entry plus one real card. The
                    // second argument 0 is the index of the 48 kHz rate.
                    EXPECT_GE(d.ZgetSlotChoiceNames(s, 0).size(), 2) << what << " slot " << s;
                }
            if (d.danteOptionAvailable)
                for (int r = 0; r < 2; ++r)
                {
                    // Again at least two entries, here for both rate indexes 0 and 1; a rate with
                    // a single entry would leave nothing to choose.
                    EXPECT_GE(d.danteChoiceNames[(size_t) r].size(), 2) << what << " rate " << r;
                }
            // Separate from the option above: a device with this flag needs a default card for
            // each rate, whether or not the card can be chosen.
            if (d.dante)
                for (int r = 0; r < 2; ++r)
                {
                    EXPECT_NE(board(d.defaultDanteCards[(size_t) r]), nullptr) << what << " rate " << r;
                }
            for (auto id : d.hardcodedCardIDs)
            {
                EXPECT_NE(board(id), nullptr) << what << " hard-coded card " << id;
            }
            if (d.networkGPIOAvailable)
            {
                EXPECT_NE(board(d.networkLogicCardName), nullptr) << what;
                EXPECT_NE(board(d.networkVoltageCardName), nullptr) << what;
            }
            // Devices with a schematic or a mini page build their default child from the template.
            if (d.checkSchematic || d.checkMini)
            {
                // Demands a name for these devices; the template itself is checked in the next
                // step, which also covers devices that name one without either flag.
                EXPECT_TRUE(d.childName.isNotEmpty()) << what;
            }
            if (d.childName.isNotEmpty())
                expectChildTemplate(d.childName, what);
            // C_noID marks a device without a control protocol. The lookup goes to the generic
            // protocol library alone, so a definition from another library would not do.
            if (d.controlProtocolID != (int) ZDefinitionIDs::C_noID)
            {
                EXPECT_NE(manager().genericProtocolLibrary.ZgetDefinition((juce::uint32) d.controlProtocolID), nullptr)
                    << what;
            }
        });
    EXPECT_GT(tolmarDevices, 300);

    forEach<ZVarnelloDeviceDefinition>(
        manager().varnelloDeviceLibrary,
        [&](const ZVarnelloDeviceDefinition& d)
        {
            const auto what = d.name + " (" + juce::String(d.definitionID) + ")";
            EXPECT_TRUE(d.name.startsWith("OLD_")) << what;
            // Unlike the devices above, these need a model without exception, with no regard to a
            // boot ID.
            EXPECT_NE(d.deviceModelDefinition, nullptr) << what;
            EXPECT_NE(processor(d.processorName), nullptr) << what << " processor " << d.processorName;
            // 0 stands for a module that the device does not have.
            for (auto module : {d.hwModuleDefinition, d.sysModuleDefinition, d.cpuModuleDefinition})
                if (module != 0)
                {
                    EXPECT_TRUE(dspModule(module)) << what << " module " << module;
                }
            // DSP and mini kinds build their default child from the template.
            if (d.compileType == Z_COMPILE_VARNELLO_DSP || d.compileType == Z_COMPILE_VARNELLO_MINI)
                expectChildTemplate(d.childName, what);
        });
}

TEST_F(BuiltInLibrariesTest, ModelsProcessorsAndBoardsReferToExistingRecords)
{
    forEach<ZDeviceModelDefinition>(manager().deviceModelLibrary,
                                    [&](const ZDeviceModelDefinition& m)
                                    {
                                        EXPECT_NE(m.bootID, 0) << m.name;
                                        // Looking the model up by its boot ID must return this
                                        // very record, so no two models may share a boot ID: the
                                        // lookup would return one of them and the check would fail
                                        // for the other.
                                        EXPECT_EQ(ZDefinitionLibraryManager::ZgetDeviceModelDefinition(m.bootID), &m)
                                            << m.name;
                                        // Both ends are allowed, which makes 17 proxy IDs and, in
                                        // the next check, 14 network view IDs. A model with an ID
                                        // beyond them needs the bound raised here as well.
                                        EXPECT_TRUE(m.proxyID >= 300000 && m.proxyID <= 300016) << m.name;
                                        EXPECT_TRUE(m.networkViewGUIID >= 410000 && m.networkViewGUIID <= 410013)
                                            << m.name;
                                        EXPECT_TRUE(m.name.endsWith("-")) << m.name;
                                        // An entry of 0 is an unused code; every other entry has
                                        // to be an existing board.
                                        for (auto id : m.boardTable)
                                            if (id != 0)
                                            {
                                                EXPECT_NE(board(id), nullptr)
                                                    << m.name << " card-type code names " << id;
                                            }
                                    });
    forEach<ZDeviceProcessorDefinition>(
        manager().processorLibrary,
        [&](const ZDeviceProcessorDefinition& p)
        {
            for (auto module : {p.hwModuleDefinition, p.sysModuleDefinition, p.cpuModuleDefinition})
                if (module != 0)
                {
                    EXPECT_TRUE(dspModule(module)) << p.name << " module " << module;
                }
            // Rates are held as index 0, 1 or 2, not as a frequency in hertz.
            for (auto rate : p.sampleRates)
            {
                EXPECT_TRUE(rate >= 0 && rate <= 2) << p.name;
            }
        });
    int masters = 0;
    forEach<ZIOBoardDefinition>(manager().ioBoardLibrary,
                                [&](const ZIOBoardDefinition& b)
                                {
                                    masters += b.master ? 1 : 0;
                                    if (b.cardModuleID != (int) ZDefinitionIDs::C_noID)
                                    {
                                        EXPECT_TRUE(dspModule(b.cardModuleID))
                                            << b.name << " card module " << b.cardModuleID;
                                    }
                                    for (auto id : b.affiliateIDList)
                                    {
                                        EXPECT_NE(board(id), nullptr) << b.name << " affiliate " << id;
                                    }
                                    EXPECT_LE(b.minNumOfPoints, b.numOfPoints) << b.name;
                                    // The equality works in both directions: boards 600000 and
                                    // 600001 must not be fixed, and every other board must be.
                                    EXPECT_EQ(b.ioFixed, b.definitionID != 600000 && b.definitionID != 600001)
                                        << b.name;
                                    for (auto count : b.dimensionCounts)
                                    {
                                        EXPECT_LE(count, 256) << b.name;
                                    }
                                });
    EXPECT_GT(masters, 1);
}

TEST_F(BuiltInLibrariesTest, ModulesAndBlocksHaveConsistentParametersAndPoints)
{
    const LibraryList modules{&manager().dspLibrary, &manager().ctlLibrary, &manager().awDSPLibrary};
    for (auto* library : modules)
        forEach<ZDSPModuleDefinition>(*library,
                                      [&](const ZDSPModuleDefinition& m)
                                      {
                                          // The flag and the resource go together: a module with
                                          // the flag needs a resource named after it, such as
                                          // VOICEM_0_Param_xml for VOICEM_0.
                                          if (m.definedParam)
                                          {
                                              EXPECT_TRUE(hasResource(m.name + "_Param_xml")) << m.name;
                                          }
                                          expectProcessorList(m.supportedProcessors, m.name);
                                          expectProcessorList(m.excludedProcessors, m.name);
                                          for (auto count : m.dimensionCounts)
                                          {
                                              EXPECT_LE(count, 256) << m.name;
                                          }
                                          for (auto key : m.parameterIDList)
                                          {
                                              auto* p = m.ZgetParameter(key);
                                              // A missing parameter leaves the visitor, so the
                                              // rest of this module is skipped while the next
                                              // module is still visited.
                                              ASSERT_NE(p, nullptr) << m.name << " " << (int) key;
                                              const auto what = m.name + "." + p->name;
                                              EXPECT_TRUE(p->name.isNotEmpty()) << m.name;
                                              // Range, step and default are checked as whole
                                              // numbers, which has a meaning for integer and
                                              // boolean parameters; the other types are passed
                                              // over.
                                              if (p->valueType != Z_VALUE_DATA_TYPE_INTEGER &&
                                                  p->valueType != Z_VALUE_DATA_TYPE_BOOLEAN)
                                                  continue;
                                              EXPECT_LE(p->minValue, p->maxValue) << what;
                                              EXPECT_GT(p->stepValue, 0) << what;
                                              // The expectation above does not stop the visitor,
                                              // and a remainder by 0 is undefined.
                                              if (p->stepValue > 0)
                                              {
                                                  // The highest value must be reachable in whole steps
                                                  // from the lowest: 0 to 10 in steps of 5 passes,
                                                  // while steps of 4 leave 2 over and fail. The
                                                  // difference is taken in 64 bits because a range
                                                  // over all of int is 4294967295 wide and does not
                                                  // fit in int.
                                                  EXPECT_EQ(((juce::int64) p->maxValue - p->minValue) % p->stepValue, 0)
                                                      << what;
                                              }
                                              // A control-logic setting may default to a value outside its range ("not set").
                                              if (library != &manager().ctlLibrary)
                                              {
                                                  const int value = (int) p->defaultValue;
                                                  EXPECT_TRUE(value >= p->minValue && value <= p->maxValue)
                                                      << what << " default " << value;
                                              }
                                          }
                                      });
    // The control-logic blocks use the control point kinds only.
    forEach<ZDSPModuleDefinition>(manager().ctlLibrary,
                                  [&](const ZDSPModuleDefinition& m)
                                  {
                                      // Walks all 21 point type slots; a block may use 17, 18 and
                                      // 19 and must have the other 18 unset.
                                      for (int t = 0; t < 21; ++t)
                                          if (m.hasType[(size_t) t])
                                          {
                                              EXPECT_TRUE(t >= 17 && t <= 19) << m.name << " type " << t;
                                          }
                                      EXPECT_EQ(m.name.length(), 8) << m.name;
                                  });
    // DSP module names have eight characters.
    forEach<ZDSPModuleDefinition>(manager().dspLibrary,
                                  [&](const ZDSPModuleDefinition& m) { EXPECT_EQ(m.name.length(), 8) << m.name; });
    // The preset controls address the project preset recall of the two CPU modules (module type 7, parameter 0).
    for (auto* name : {"CPU____0", "TOLCPU_0"})
    {
        auto* cpu = dynamic_cast<const ZDSPModuleDefinition*>(manager().dspLibrary.ZgetDefinition(juce::String(name)));
        ASSERT_NE(cpu, nullptr) << name;
        ASSERT_NE(cpu->ZgetParameter(0), nullptr) << name;
        EXPECT_EQ(cpu->ZgetParameter(0)->modType, 7) << name;
    }
    // Multi-line texts survive the attribute form: the Lua block's default script keeps its lines.
    auto* lua = dynamic_cast<const ZDSPModuleDefinition*>(manager().ctlLibrary.ZgetDefinition(800800u));
    ASSERT_NE(lua, nullptr);
    ASSERT_NE(lua->ZgetParameter(0), nullptr);
    // XML reads a raw line break inside an attribute as a space, so a script stored that way would
    // come back as one line. Searching for the line with a break on either side shows that the
    // breaks survived.
    EXPECT_TRUE(lua->ZgetParameter(0)->defaultValue.toString().contains("\nlocal inputs = ...\n"));
}

// The resources of one kind: every built-in resource whose name ends with the suffix.
juce::StringArray resourcesEndingWith(const juce::String& suffix)
{
    juce::StringArray names;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        if (juce::String(BinaryData::namedResourceList[i]).endsWith(suffix))
            names.add(BinaryData::namedResourceList[i]);
    return names;
}

std::unique_ptr<juce::XmlElement> parseResource(const juce::String& name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource(name.toRawUTF8(), size);
    // Two failures differ here: a resource that is absent gives null without a recorded failure,
    // while one that does not parse also records the parser's message. Callers assert on the
    // result in either case.
    if (data == nullptr)
        return nullptr;
    juce::String error;
    auto root = ZInputText::ZparseXMLBytes(data, (size_t) size, &error);
    EXPECT_NE(root, nullptr) << name << ": " << error;
    return root;
}

// A module's defined parameter values hold exactly the values that a placed module of the stated shape has:
// one per parameter and its duplicate policy's channel and aux bytes, each of the parameter's module type and
// within its range.
TEST_F(BuiltInLibrariesTest, DefinedParameterResourcesMatchTheirModules)
{
    int defined = 0;
    forEach<ZDSPModuleDefinition>(
        manager().dspLibrary,
        [&](const ZDSPModuleDefinition& m)
        {
            // Leaves the visitor for this module only; the counter below shows at the end that at
            // least one module was compared.
            if (!m.definedParam)
                return;
            ++defined;
            auto root = parseResource(m.name + "_Param_xml");
            ASSERT_NE(root, nullptr) << m.name;
            auto* header = root->getChildByName("DSP_PARAMETER");
            ASSERT_NE(header, nullptr) << m.name;
            EXPECT_EQ(header->getStringAttribute("DSP_DEF_NAME"), m.name);
            const int numIn = header->getIntAttribute("NUM_IN_GROUP");
            const int numOut = header->getIntAttribute("NUM_OUT_GROUP");
            const int numAux = header->getIntAttribute("NUM_AUX");
            // The aux count of a multi-band module is one of its band counts.
            if (numAux > 0)
            {
                EXPECT_TRUE(m.frequencyChoices.contains(numAux)) << m.name << " aux " << numAux;
            }
            juce::XmlElement* values = nullptr;
            // Presets with other IDs are ignored. Should 1000 occur more than once, the last one
            // is used.
            for (auto* preset : header->getChildWithTagNameIterator("PRESET"))
                if (preset->getIntAttribute("ID") == 1000)
                    values = preset;
            ASSERT_NE(values, nullptr) << m.name;
            EXPECT_EQ(values->getIntAttribute("DEF_ID"), 230000) << m.name;

            // Worked case: the voice mixer states 1 input group, 0 output groups and 8 auxes,
            // which gives 1 channel and 8 auxes. Output groups take precedence over the aux count,
            // and a count below its threshold becomes 1, so the loops below run at least once.
            const int channels = numIn >= 2 ? numIn : 1;
            const int auxes = numOut >= 1 ? numOut : (numAux >= 2 ? numAux : 1);
            // Entries are parameter, channel and aux. The loops visit every channel and aux for
            // each policy, so policies that ignore one of them insert the same entry several
            // times; the set keeps one.
            std::set<std::tuple<int, int, int>> expected;
            for (auto key : m.parameterIDList)
            {
                auto* p = m.ZgetParameter(key);
                ASSERT_NE(p, nullptr);
                for (int c = 0; c < channels; ++c)
                    for (int a = 0; a < auxes; ++a)
                        switch (p->duplicatePolicy)
                        {
                        // One value for the whole module, at channel 255 and aux 0. With 1 channel
                        // and 8 auxes this policy gives a single entry, while policies 3, 4 and 5
                        // give 8 each.
                        case 1:
                            expected.insert({key, 255, 0});
                            break;
                        case 2:
                            expected.insert({key, c, 0});
                            break;
                        case 3:
                            expected.insert({key, 255, a});
                            break;
                        // Per aux like policy 3, but with channel 0 in place of 255, so the
                        // entries of the two policies are not interchangeable.
                        case 4:
                            expected.insert({key, 0, a});
                            break;
                        case 5:
                            expected.insert({key, c, a});
                            break;
                        // Any other policy expects no entry, so a value listed for such a
                        // parameter makes the comparison of the sets fail.
                        default:
                            break;
                        }
            }
            std::set<std::tuple<int, int, int>> found;
            for (auto* v : values->getChildWithTagNameIterator("DSP_V"))
            {
                const int key = v->getIntAttribute("P");
                auto* p = m.ZgetParameter((juce::int8) key);
                // A value for a parameter that the module does not define is an error, and without
                // the parameter the checks below have nothing to compare with.
                ASSERT_NE(p, nullptr) << m.name << " parameter " << key;
                // The set alone would hide a repeated value, so the result of insert is tested. An
                // attribute C or A that is absent reads as 0.
                EXPECT_TRUE(found.insert({key, v->getIntAttribute("C"), v->getIntAttribute("A")}).second)
                    << m.name << " value listed twice: " << key;
                EXPECT_EQ(v->getIntAttribute("MT"), p->modType) << m.name << "." << p->name;
                // Integers carry no VT attribute, and V is compared with the range of the
                // parameter; for other value types neither is checked here.
                if (p->valueType == Z_VALUE_DATA_TYPE_INTEGER)
                {
                    EXPECT_FALSE(v->hasAttribute("VT")) << m.name << "." << p->name;
                    const int value = v->getIntAttribute("V");
                    EXPECT_TRUE(value >= p->minValue && value <= p->maxValue)
                        << m.name << "." << p->name << " " << value;
                }
            }
            // Equality works both ways: a missing value and one too many both fail.
            EXPECT_EQ(found, expected) << m.name;
        });
    // The voice mixer takes its starting values from its resource: one input group, eight voices.
    auto* voice =
        dynamic_cast<const ZDSPModuleDefinition*>(manager().dspLibrary.ZgetDefinition(juce::String("VOICEM_0")));
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->definedParam);
    auto root = parseResource("VOICEM_0_Param_xml");
    ASSERT_NE(root, nullptr);
    auto* header = root->getChildByName("DSP_PARAMETER");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getIntAttribute("NUM_IN_GROUP"), 1);
    EXPECT_EQ(header->getIntAttribute("NUM_OUT_GROUP"), 0);
    EXPECT_EQ(header->getIntAttribute("NUM_AUX"), 8);
    // No resource is left without its module.
    for (const auto& name : resourcesEndingWith("_Param_xml"))
    {
        // Works from the other side, from resource to module: cutting the 10 characters of the
        // suffix off "VOICEM_0_Param_xml" leaves "VOICEM_0", which must be a module that carries
        // the flag.
        auto* m = dynamic_cast<const ZDSPModuleDefinition*>(
            manager().dspLibrary.ZgetDefinition(name.dropLastCharacters(juce::String("_Param_xml").length())));
        EXPECT_TRUE(m != nullptr && m->definedParam) << name;
    }
    EXPECT_GE(defined, 1);
}

// The controls of a panel template: every one non-editable, unbound, of a control definition of the
// expected kind, with its label and controller ID.
struct TemplateControl
{
    int objectID;
    juce::String label;
    int controllerID;
    std::array<int, 4> bounds; // x, y, width, height
};

std::vector<TemplateControl> templateControls(const juce::XmlElement& panel, const juce::String& labelAttribute)
{
    // Keeps document order, which the tests rely on when they take the position in this list as
    // the expected controller ID. The label attribute is passed in because wall and mini templates
    // name it differently.
    std::vector<TemplateControl> controls;
    for (auto* c : panel.getChildWithTagNameIterator("COMPONENT"))
    {
        EXPECT_EQ(c->getStringAttribute("NON_EDITABLE"), "TRUE") << c->toString();
        // A binding would show as a child element, so there must be none.
        EXPECT_EQ(c->getNumChildElements(), 0) << "a template control is unbound";
        // Object 112101 is checked and then left out, so that the size of the result counts the
        // buttons, dials and wall positions alone.
        if (c->getIntAttribute("DEF_ID") == 112101)
        {
            // The picture of the hardware panel, a built-in image.
            EXPECT_EQ(c->getStringAttribute("SYS"), "TRUE");
            continue;
        }
        controls.push_back({c->getIntAttribute("DEF_ID"),
                            c->getStringAttribute(labelAttribute),
                            c->getIntAttribute("CONTROLLER_ID", 0),
                            {{c->getIntAttribute("X"), c->getIntAttribute("Y"), c->getIntAttribute("WIDTH"),
                              c->getIntAttribute("HEIGHT")}}});
    }
    return controls;
}

TEST_F(BuiltInLibrariesTest, WallControllerTemplateHoldsItsThirtyTwoPositions)
{
    auto* control = manager().controlLibrary.ZgetDefinition(113003u);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->name, "ZWallControl");
    auto root = parseResource("ZwallPanel_xml");
    ASSERT_NE(root, nullptr);
    auto* panel = root->getChildByName("ZWALL_PANEL");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getIntAttribute("WIDTH"), 210);
    EXPECT_EQ(panel->getIntAttribute("HEIGHT"), 1780);
    const auto controls = templateControls(*panel, "ZWALL_LABEL");
    // An assertion, because the loop indexes the list up to 31.
    ASSERT_EQ(controls.size(), 32u);
    for (int n = 1; n <= 32; ++n)
    {
        const auto& c = controls[(size_t) n - 1];
        EXPECT_EQ(c.objectID, 113003);
        EXPECT_EQ(c.label, "Item " + juce::String(n));
        EXPECT_EQ(c.controllerID, n - 1);
        // Positions stand 55 apart and are 45 high, which leaves gaps of 10. For n = 32 the top is
        // 10 + 55 * 31 = 1715 and the bottom 1760, within the panel height of 1780.
        EXPECT_EQ(c.bounds, (std::array<int, 4>{10, 10 + 55 * (n - 1), 190, 45})) << n;
        EXPECT_LE(c.bounds[1] + c.bounds[3], panel->getIntAttribute("HEIGHT")) << n;
    }
}

TEST_F(BuiltInLibrariesTest, MiniAndCANTemplatesHoldTheirButtonsAndDials)
{
    struct Layout
    {
        const char* resource;
        const char* element;
        int buttons, dials;
    };
    // The last two numbers are buttons and dials. In the resource names S is followed by the
    // number of buttons and K by the number of dials, so S4K1 has 4 and 1.
    const Layout layouts[] = {
        {"MINI_K1_xml", "MINI_PANEL", 0, 1},   {"MINI_K4_xml", "MINI_PANEL", 0, 4}, {"MINI_S4_xml", "MINI_PANEL", 4, 0},
        {"MINI_S4K1_xml", "MINI_PANEL", 4, 1}, {"MINI_S8_xml", "MINI_PANEL", 8, 0}, {"CAN_K1_xml", "CAN_PANEL", 0, 1},
        {"CAN_S4_xml", "CAN_PANEL", 4, 0},     {"CAN_S4K1_xml", "CAN_PANEL", 4, 1},
    };
    for (const auto& layout : layouts)
    {
        // Adds the resource name to the failures below, several of which give just the index. An
        // assertion that fails ends the whole test, so later layouts are then not checked.
        SCOPED_TRACE(layout.resource);
        auto root = parseResource(layout.resource);
        ASSERT_NE(root, nullptr);
        auto* panel = root->getChildByName(layout.element);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getIntAttribute("WIDTH"), 400);
        EXPECT_EQ(panel->getIntAttribute("HEIGHT"), 400);
        const bool can = juce::String(layout.element) == "CAN_PANEL";
        const auto controls = templateControls(*panel, "MINI_LABEL");
        ASSERT_EQ(controls.size(), (size_t) (layout.buttons + layout.dials));
        // Controller IDs run from 0, buttons first, then the dials.
        for (int i = 0; i < (int) controls.size(); ++i)
        {
            const auto& c = controls[(size_t) i];
            // In MINI_S4K1 the indexes 0 to 3 are buttons, labelled Button 1 to Button 4, and
            // index 4 is the dial.
            const bool button = i < layout.buttons;
            // CAN panels use control definitions of their own, so a button or dial copied over
            // from a mini template fails here.
            EXPECT_EQ(c.objectID, can ? (button ? 113004 : 113005) : (button ? 113000 : 113001)) << i;
            EXPECT_NE(manager().controlLibrary.ZgetDefinition((juce::uint32) c.objectID), nullptr);
            EXPECT_EQ(c.controllerID, i);
            // A lone dial is called Dial without a number. In MINI_K4 there are no buttons, so
            // index 0 becomes Dial 1 and index 3 Dial 4.
            const auto label =
                button ? "Button " + juce::String(i + 1)
                       : (layout.dials == 1 ? juce::String("Dial") : "Dial " + juce::String(i - layout.buttons + 1));
            EXPECT_EQ(c.label, label);
            // The order is x, y, width and height, so the sums are the right and lower edges,
            // which may touch the panel's limit of 400.
            const auto& b = c.bounds;
            EXPECT_TRUE(b[0] >= 0 && b[1] >= 0 && b[0] + b[2] <= 400 && b[1] + b[3] <= 400) << i;
        }
    }
    // Every mini panel layout of the definition library has its template.
    for (auto id : manager().miniPanelLibrary.ZgetDefinitionIDList())
    {
        const auto name = manager().miniPanelLibrary.ZgetDefinition(id)->name;
        if (name.startsWith("MINI_"))
        {
            EXPECT_TRUE(hasResource(name + "_xml")) << name;
        }
    }
}

// Modules that other parts of the program address by definition ID or name and parameter number.
TEST_F(BuiltInLibrariesTest, ModulesAddressedByNumberHaveThoseParameters)
{
    auto module = [](juce::uint32 id)
    { return dynamic_cast<const ZDSPModuleDefinition*>(manager().dspLibrary.ZgetDefinition(id)); };
    // The designed FIR filter: the response graph reads parameters 0, 1, 3 and 4; up to 12 bands.
    auto* fir = module(65);
    ASSERT_NE(fir, nullptr);
    EXPECT_EQ(fir->name, "FIR____0");
    EXPECT_TRUE(fir->isMultiFrequency);
    // getLast gives the most bands as long as the choices are listed in ascending order.
    EXPECT_EQ(fir->frequencyChoices.getLast(), 12);
    for (juce::int8 key : {0, 1, 3, 4})
    {
        // The cast is for the message: an 8-bit integer would be printed as a character.
        EXPECT_NE(fir->ZgetParameter(key), nullptr) << (int) key;
    }
    // The custom FIR filter keeps its coefficient block in parameter 6 (module type 0, channel 255, aux 0).
    auto* custom = module(66);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->name, "CUSTFIR0");
    EXPECT_TRUE(custom->isMultiFrequency);
    ASSERT_NE(custom->ZgetParameter(6), nullptr);
    EXPECT_EQ(custom->ZgetParameter(6)->valueType, Z_VALUE_DATA_TYPE_BINARY);
    EXPECT_EQ(custom->ZgetParameter(6)->modType, 0);
    // Policy 1 stands for one value in the module, at channel 255 and aux 0, as in the expected
    // values of the resource test.
    EXPECT_EQ(custom->ZgetParameter(6)->duplicatePolicy, 1);
    // The room combiner: up to 32 rooms as bands.
    auto* rooms = module(125);
    ASSERT_NE(rooms, nullptr);
    EXPECT_TRUE(rooms->isMultiFrequency);
    EXPECT_EQ(rooms->frequencyChoices.getLast(), 32);
    // The echo canceller loads its configuration file into parameter 41; it has no bands.
    auto* aec = module(151);
    ASSERT_NE(aec, nullptr);
    EXPECT_FALSE(aec->isMultiFrequency);
    ASSERT_NE(aec->ZgetParameter(41), nullptr);
    EXPECT_EQ(aec->ZgetParameter(41)->valueType, Z_VALUE_DATA_TYPE_BINARY);
    EXPECT_EQ(aec->ZgetParameter(41)->duplicatePolicy, 1);
    // The filter modules that response graphs bind to.
    for (auto* name :
         {"PEQ____0", "AFS____0", "HSF____0", "LSF____0", "APF1___0", "APF2___0", "APF2SP_0", "HPF24__0", "HPF48__0",
          "LPF24__0", "LPF48__0", "GEQ____0", "AGEQ___0", "FIR____0", "CUSTFIR0", "LSMGT__0", "VOICEM_0"})
    {
        // Finding the name is enough here; neither the class nor the parameters are checked.
        EXPECT_NE(manager().dspLibrary.ZgetDefinition(juce::String(name)), nullptr) << name;
    }
}

// Firmware upgrades find the device model by the boot ID of the file and the device definition by the model's
// first type name; the Tolmar processors, the Vessa wall controller, the wall panel I/O boards and the amplifier
// carry the boot IDs that their firmware files name.
TEST_F(BuiltInLibrariesTest, FirmwareBootIDsFindTheirModelAndDevice)
{
    for (int boot : {0x5020, 0x5021, 0x6120, 0x6121, 0x6122, 0x6123, 0x6124})
    {
        auto* model = ZDefinitionLibraryManager::ZgetDeviceModelDefinition((juce::uint16) boot);
        ASSERT_NE(model, nullptr) << juce::String::toHexString(boot);
        // The next step reads element 0, so an empty list has to end the test here.
        ASSERT_FALSE(model->modelTypeNames.isEmpty()) << model->name;
        auto* device = dynamic_cast<const ZTolmarDeviceDefinition*>(
            ZDefinitionLibraryManager::ZfindDefinition(model->modelTypeNames[0]));
        ASSERT_NE(device, nullptr) << model->modelTypeNames[0];
        // Closes the circle: from boot ID to model, from model to device and back to the same boot
        // ID.
        EXPECT_EQ((int) device->bootID, boot) << device->name;
    }
    // A recovery boot over the serial port uses the definition named TOLMAR_QR.
    EXPECT_NE(dynamic_cast<const ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition("TOLMAR_QR")),
              nullptr);
    // A type name that is a card-based device definition names one of the model's boot ID.
    forEach<ZDeviceModelDefinition>(manager().deviceModelLibrary,
                                    [&](const ZDeviceModelDefinition& m)
                                    {
                                        // Names without a definition, or with one that is not
                                        // card-based, are skipped by the cast, so not every type
                                        // name has to be a device.
                                        for (const auto& name : m.modelTypeNames)
                                            if (auto* device = dynamic_cast<const ZCardBasedDeviceDefinition*>(
                                                    ZDefinitionLibraryManager::ZfindDefinition(name)))
                                            {
                                                EXPECT_EQ((int) device->bootID, (int) m.bootID) << name;
                                            }
                                    });
}

// The component library tree files every shown definition under a category key of its table; devices and
// system components carry their manufacturer first. The panel controls that a user places are shown.
TEST_F(BuiltInLibrariesTest, ShownDefinitionsUseTheLibraryTreeCategoryKeys)
{
    // The test's own list of keys, compared with upper and lower case as written. A category added
    // to the tree has to be added here before a shown definition may use it.
    const auto keys = juce::StringArray::fromTokens(
        "Zorvan Quarmi TOLMAR Z2 ZORVAN_IO VARNELLO RUV ILO TEV ZORVAN_XP PROCESSOR AUDIO_PROCESSOR VIDEO_PROCESSOR "
        "DANTE_INTERFACE NETWORK_ENDPOINT MIXING_DEVICE AMPLIFIER MIC SPEAKER MEDIA_CENTER CONTROL USER_INTERFACE "
        "NETWORK CONFERENCING SPECIAL_PURPOSE LEGACY SIGNALS AUDIO_METERS DELAYS EQUALIZERS FILTERS MIXERS DYNAMICS "
        "GENERATORS LOGICS CONTROLS DSP_CONCEPT SLIDERS TOGGLES METERS DIALS 3RD_PARTY_CONTROL CTL_NETWORKIO "
        "CTL_LOGICS CTL_PERCENTS CTL_NUMERICS CTL_BINARYS CTL_CONVERTORS CTL_FEEDBACK CTL_UI CTL_SCRIPT USER_DEFINED "
        "DRAWING_ELEMENTS IMAGE_ELEMENTS OTHERS HIDDEN GENERIC",
        " ", "");
    // The flag marks the libraries whose first category is the manufacturer; for them the first
    // category is not compared with the keys, and the second one is.
    const std::pair<const ZObjectDefinitionLibrary*, bool> libraries[] = {
        {&manager().controlLibrary, false},
        {&manager().dspLibrary, false},
        {&manager().ctlLibrary, false},
        {&manager().awDSPLibrary, false},
        {&manager().thirdPartyControlLibrary, false},
        {&manager().genericControlLibrary, false},
        {&manager().systemComponentLibrary, true},
        {&manager().tolmarDeviceLibrary, true},
    };
    for (const auto& [library, byMaker] : libraries)
        for (auto id : library->ZgetDefinitionIDList())
        {
            auto* d = library->ZgetDefinition(id);
            // Any of three signs hides a definition: the flag, or HIDDEN in either category. The
            // category texts of a hidden one are not checked.
            if (d->hidden || d->category1 == "HIDDEN" || d->category2 == "HIDDEN")
                continue;
            if (!byMaker)
            {
                EXPECT_TRUE(keys.contains(d->category1)) << d->name << " " << d->category1;
            }
            // A definition may do without a second category; if it has one, the key must be known
            // in every library.
            if (d->category2.isNotEmpty())
            {
                EXPECT_TRUE(keys.contains(d->category2)) << d->name << " " << d->category2;
            }
        }
    for (juce::uint32 id : {112000u, 112001u, 112005u, 112100u})
    {
        auto* control = manager().controlLibrary.ZgetDefinition(id);
        ASSERT_NE(control, nullptr);
        EXPECT_NE(control->category1, "HIDDEN") << control->name;
    }
    // Wall-controller, mini and CAN elements come only from templates.
    for (juce::uint32 id : {113000u, 113001u, 113003u, 113004u, 113005u})
    {
        EXPECT_EQ(manager().controlLibrary.ZgetDefinition(id)->category1, "HIDDEN") << id;
    }
}
} // namespace
