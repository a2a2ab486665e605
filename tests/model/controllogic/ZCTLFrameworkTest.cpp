// The control-logic block framework: every block from the library, the block table against the
// object ID table, the XML form (attributes, buffers, bindings), clones, properties, the logic
// buffer pool and the evaluation contract of the framework classes.
#include "ZCTLTestSupport.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "objects/ZComponentEditingAttributes.h"
#include "objects/ZObjectIDTable.h"
#include "objects/ZPropertyDataList.h"

#include <cxxabi.h>
#include <thread>

using namespace zctl;

namespace
{
// The name comes from the object's dynamic type: typeid on a reference to a polymorphic object
// gives the class that was really created, so a block held through a base pointer still shows its
// concrete class.
std::string classNameOf(const ZBaseObject& object)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    // __cxa_demangle returns null when it cannot decode the name; the raw typeid name then stands
    // in, so a failed comparison still prints something useful.
    std::string name = demangled != nullptr ? demangled : typeid(object).name();
    // The demangled buffer is allocated with malloc and belongs to the caller, hence free and not
    // delete. The string copied it on the line before, and free accepts null.
    std::free(demangled);
    return name;
}

// The caller owns the identifier and the tests lend it to a block as a raw pointer. Device, module
// and parameter vary by test, while the fixed description "Level" is read back later from a
// block's stored copy.
std::unique_ptr<ZDSPZorvanParameterID> zorvanID(juce::uint16 device, juce::uint16 module, juce::uint8 param)
{
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetDeviceProjectPermID(device);
    id->ZsetModulePermID(module);
    id->ZsetModuleDefinitionName("GAIN____");
    id->ZsetDSPParamID(param);
    id->ZsetParameterDescriptionName("Level");
    return id;
}

// The sheet value of a property, void when the block does not show it.
juce::var propertyValue(ZCTLCompilableComponent& block, int id)
{
    ZPropertyDataList list;
    block.ZloadPropertyAttributes(list, true, true);
    // The reference points into the local list, so the value has to be returned as a copy. A void
    // result lets a test tell a property that is not shown from one that is shown with the value
    // 0.
    const auto& data = list.propertyData[id];
    return data.present ? data.value : juce::var();
}
} // namespace

TEST(CTLFramework, EveryBlockOfTheTableComesFromTheLibraryAsItsClassWithItsDefinition)
{
    for (const auto& row : ZCTLgetBlockTable())
    {
        SCOPED_TRACE(row.className);
        auto block = makeBlock(row.objectID);
        // An assertion rather than an expectation, because the lines below dereference the block.
        // The trace set above names the row that failed.
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(classNameOf(*block), row.className);
        EXPECT_EQ(block->ZgetModuleDefinitionName(), row.definitionName);
        EXPECT_EQ(block->guiObjectID, row.guiObjectID);
        EXPECT_NE(block->moduleDefinition, nullptr);
        // A new block starts unbound, with compiled ID 0 and no pending run; the save, clone and
        // evaluation tests below build on this starting state.
        EXPECT_EQ(block->binding, nullptr);
        EXPECT_EQ(block->compiledID, 0);
        EXPECT_FALSE(block->ZisProcessPending());
        EXPECT_EQ(block->ZgetDSPDeviceType(), 1);
        EXPECT_EQ(block->ZdetermineTolmarProcessType(Z_VALUE_DATA_TYPE_BINARY), 1);
    }
}

TEST(CTLFramework, BlockTableAndObjectIDTableNameTheSameClasses)
{
    // The count closes the comparison in both directions. The loop finds IDs that have no block
    // row, and the total at the end finds block rows that no ID range mentions. An ID listed twice
    // would also upset the total.
    int rows = 0;
    for (const auto& entry : C_objectClassTable)
        for (const auto& range : ZObjectFactory::ZparseIDRanges(entry.ids))
            for (int id = (int) range.first; id <= (int) range.last && id >= 800000 && id <= 800800; ++id)
            {
                const auto* row = ZCTLfindBlockRow((ZorvanObjectID) id);
                ASSERT_NE(row, nullptr) << id;
                EXPECT_STREQ(row->className, entry.className);
                EXPECT_EQ(row->guiObjectID, entry.guiObjectID);
                ++rows;
            }
    EXPECT_EQ(rows, ZCTLgetBlockTable().count);
    EXPECT_EQ(makeBlock(800200), nullptr); // inside the block range, no block
}

TEST(CTLFramework, SavedBlockLoadsBackByteIdentical)
{
    for (const auto& row : ZCTLgetBlockTable())
    {
        SCOPED_TRACE(row.className);
        auto block = makeBlock(row.objectID);
        // The values differ from the fresh state, so the comparisons after loading cannot pass by
        // default. Buffers are set only where the block has a point to carry them, as some blocks
        // have no inputs or no outputs.
        block->compiledID = 7;
        block->sequenceID = 3;
        if (block->ZgetNumInputs() > 0)
            block->inBuf[0] = 5;
        if (block->ZgetNumOutputs() > 0)
            block->outBuf[0] = 6;
        const auto first = saved(*block);
        EXPECT_TRUE(first.contains(" COMPILED_ID=\"7\"")) << first;
        EXPECT_TRUE(first.contains(" DYNAMIC_ID=\"3\"")) << first;
        auto again = loaded(row.objectID, first);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->compiledID, 7);
        EXPECT_EQ(again->sequenceID, 3);
        EXPECT_EQ(again->inBuf[0], block->inBuf[0]);
        EXPECT_EQ(again->outBuf[0], block->outBuf[0]);
        // Byte identity is asked of the second and third texts, that is, of saving a block that
        // was itself loaded. The first text is checked for its two ID attributes and through the
        // loaded fields.
        const auto second = saved(*again);
        auto third = loaded(row.objectID, second);
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(saved(*third), second);
    }
}

TEST(CTLFramework, BufferAttributesAreWrittenOnlyWhenSetAndReadZeroWhenAbsent)
{
    auto gate = makeBlock(AND);
    // The field alone does not change the points; they have to be rebuilt from the definition
    // afterwards. The count property does both steps in one call.
    gate->numInputGroups = 3;
    gate->ZreConstructIOPointsFromDefinition();
    ASSERT_EQ(gate->ZgetNumInputs(), 3);
    // Input 0 is left at 0, which means unset, so just the second of the three inputs should
    // appear in the text.
    gate->inBuf[1] = 9;
    gate->outBuf[0] = 0;
    const auto text = saved(*gate);
    EXPECT_FALSE(text.contains("IN_BUF_0"));
    EXPECT_TRUE(text.contains(" IN_BUF_1=\"9\""));
    EXPECT_FALSE(text.contains("OUT_BUF_0"));

    // Out of the slot range: unset.
    auto outside = loaded(AND, text.replace(" IN_BUF_1=\"9\"", " IN_BUF_1=\"70000\" IN_BUF_2=\"-4\""));
    // A bad buffer number does not fail the load: 70000 and -4 both end as 0 and the block is
    // still returned.
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->inBuf[1], 0);
    EXPECT_EQ(outside->inBuf[2], 0);

    auto plain = loaded(AND, text.replace(" IN_BUF_1=\"9\"", ""));
    ASSERT_NE(plain, nullptr);
    // The whole array is checked and not just the three built points, so a leftover value beyond
    // the point count would show too.
    for (int i = 0; i < ZCTLCompilableComponent::C_maxPoints; ++i)
    {
        EXPECT_EQ(plain->inBuf[i], 0);
        EXPECT_EQ(plain->outBuf[i], 0);
    }
}

TEST(CTLFramework, BindingsLoadInFourPassesAndTheLastReadStays)
{
    auto io = makeBlock(LIN);
    auto zorvan = zorvanID(4, 17, 2);
    ASSERT_TRUE(io->ZaddDSPParameter(zorvan.get()));
    juce::String text = saved(*io);
    ASSERT_TRUE(text.contains("<DSP_CONTROL"));

    // A generic binding after the DSP one, in the file before it: the generic pass runs last.
    ZDSPGenericParameterID generic;
    generic.ZsetParameterDescriptionName("Generic");
    juce::MemoryOutputStream genericText;
    ASSERT_TRUE(generic.ZupdateDSPParamXML(&genericText));
    // The generic element is placed ahead of the DSP one. If loading simply followed the order of
    // the file, the DSP binding would be read last and stay; a generic result therefore proves
    // that the order of the passes decides.
    const juce::String both =
        text.replace("<DSP_CONTROL", genericText.toString().trim() + "\n<DSP_CONTROL").replace("\n\n", "\n");
    auto twice = loaded(LIN, both);
    ASSERT_NE(twice, nullptr);
    EXPECT_NE(dynamic_cast<ZDSPGenericParameterID*>(twice->binding.get()), nullptr);

    auto again = loaded(LIN, text);
    ASSERT_NE(again, nullptr);
    // The cast checks the kind of the binding and gives null for another kind, so it has to be
    // asserted before the content is compared.
    auto* bound = dynamic_cast<ZDSPZorvanParameterID*>(again->binding.get());
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->ZisTheSame(zorvan.get()));
    EXPECT_EQ(saved(*again), text);
}

TEST(CTLFramework, AddDSPParameterStoresAnOwnCopyOnceAndRefusesOtherKinds)
{
    auto block = makeBlock(LIN);
    auto first = zorvanID(2, 5, 1);
    ASSERT_TRUE(block->ZaddDSPParameter(first.get()));
    auto* stored = block->ZgetDSPParameter();
    ASSERT_NE(stored, nullptr);
    // A different address with equal content shows that the block made a copy, so the caller may
    // change or destroy its identifier afterwards.
    EXPECT_NE(stored, first.get());
    EXPECT_TRUE(stored->ZisTheSame(first.get()));
    EXPECT_EQ(stored->ZgetParameterDescriptionName(), "Level");
    EXPECT_TRUE(block->modified);

    first->ZsetDSPParamID(9); // the caller's identifier changes; the copy does not
    EXPECT_EQ(stored->ZgetDSPParamID(), 1);

    ZDSPGenericParameterID other;
    EXPECT_FALSE(block->ZaddDSPParameter(&other));
    // A refused binding leaves the earlier one in place; the same pointer is still current.
    EXPECT_EQ(block->ZgetDSPParameter(), stored);

    // This block has no binding yet, so the refusal cannot come from the place being taken. Null
    // is likewise answered with false.
    auto fresh = makeBlock(800001);
    ZDSPRaruzoviruParameterID foreign;
    EXPECT_FALSE(fresh->ZaddDSPParameter(&foreign));
    EXPECT_EQ(fresh->ZgetDSPParameter(), nullptr);
    EXPECT_FALSE(fresh->ZaddDSPParameter(nullptr));
}

TEST(CTLFramework, CloneCopiesCompiledIDBuffersAndOwnBindingAndRefusesOtherClasses)
{
    auto gate = makeBlock(AND);
    gate->compiledID = 12;
    gate->inBuf[0] = 4;
    gate->inBuf[1] = 5;
    gate->outBuf[0] = 6;
    auto binding = zorvanID(3, 8, 0);
    ASSERT_TRUE(gate->ZaddDSPParameter(binding.get()));

    // The target must already exist as the same class; ZobjectClone fills it and does not create
    // it.
    auto copy = makeBlock(AND);
    gate->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->compiledID, 12);
    EXPECT_EQ(copy->inBuf[0], 4);
    EXPECT_EQ(copy->inBuf[1], 5);
    EXPECT_EQ(copy->outBuf[0], 6);
    ASSERT_NE(copy->binding, nullptr);
    // The two blocks must not share one identifier, or a change made through one would show in the
    // other.
    EXPECT_NE(copy->binding.get(), gate->binding.get());
    EXPECT_TRUE(copy->binding->ZisTheSame(gate->binding.get()));

    // The capture has to exist before the faulty call, since the refusal is observed through its
    // log text.
    ztest::LogCapture log;
    ZComponentEditingAttributes wrong;
    gate->ZobjectClone(&wrong, true);
    EXPECT_TRUE(log.contains("ZCTLCompilableComponent::ZobjectClone: Invalid object type!"));
}

TEST(CTLFramework, InputCountPropertyRebuildsThePoints)
{
    auto gate = makeBlock(OR);
    EXPECT_EQ((int) propertyValue(*gate, 10), gate->numInputGroups);
    juce::var three(3);
    // Setting the property rebuilds the points by itself: three groups give three inputs without a
    // separate rebuild call.
    EXPECT_TRUE(gate->ZsetProperty((ZorvanPropertyID) 10, three));
    EXPECT_EQ(gate->numInputGroups, 3);
    EXPECT_EQ(gate->ZgetNumInputs(), 3);
    juce::var unknown(1);
    // This block does not take property 60, and says so by returning false.
    EXPECT_FALSE(gate->ZsetProperty((ZorvanPropertyID) 60, unknown));
}

TEST(CTLFramework, UserDefinedCountsShowPlusOneAndStoreMinusOne)
{
    auto lua = makeBlock(ULUA);
    ASSERT_NE(lua, nullptr);
    EXPECT_TRUE(lua->hasUserPoints);
    // A block with user points does not show the ordinary count properties 10 and 11; its counts
    // appear per type under 193 to 198.
    EXPECT_TRUE(propertyValue(*lua, 10).isVoid());
    EXPECT_TRUE(propertyValue(*lua, 11).isVoid());

    // A stored 2 is shown as 3. Setting 3 is therefore no change: the call returns false and the
    // stored count stays 2, so false does not by itself mean that the property is unknown.
    lua->userOutputCounts[17] = 2;
    EXPECT_EQ((int) propertyValue(*lua, 194), 3);
    juce::var same(3);
    EXPECT_FALSE(lua->ZsetProperty((ZorvanPropertyID) 194, same));
    EXPECT_EQ(lua->userOutputCounts[17], 2);

    // Each of the types 17, 18 and 19 has a pair of properties, the odd number for inputs and the
    // even one for outputs.
    const struct
    {
        int property, type;
        bool output;
    } cases[] = {{193, 17, false}, {194, 17, true}, {195, 18, false}, {196, 18, true}, {197, 19, false}, {198, 19, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.property);
        // A sheet value of 2 is stored as 1. This is a real change for property 194 as well, which
        // still holds the 2 stored above.
        juce::var two(2);
        EXPECT_TRUE(lua->ZsetProperty((ZorvanPropertyID) c.property, two));
        EXPECT_EQ(c.output ? lua->userOutputCounts[c.type] : lua->userInputCounts[c.type], 1);
    }
    // Each type now has a stored count of 1, so each direction has 1 + 1 + 1 = 3 points.
    EXPECT_EQ(lua->inputPoints.size(), 3);
    EXPECT_EQ(lua->outputPoints.size(), 3);
}

TEST(CTLFramework, EditingAttributesAreMadeOnceWithTheirObjectID)
{
    auto block = makeBlock(NOT);
    auto* attributes = block->ZcreateEditingAttributes();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->objectID, 231000u);
    // A second call returns the existing object, so a pointer taken earlier stays the current one.
    EXPECT_EQ(block->ZcreateEditingAttributes(), attributes);
}

TEST(CTLFramework, PoolHandsOutEmptyIDsAndFreshIDsNeverReused)
{
    // The scope supplies the audio and logic pools that the calls below draw from, so it must come
    // first and live until the end of the test.
    ZCompileBufferPoolScope pools(std::make_unique<ZUniqueTolmarAudioIOBufferID>(),
                                  std::make_unique<ZUniqueTolmarLogicIOBufferID>());
    auto block = makeBlock(AND);
    juce::uint16 audio = 0, largest = 0;
    const auto logic = (ZorvanIOType) 17;
    // The types 17, 18 and 19 share one pool. The empty input is 0, the empty output is 1, and the
    // first fresh ID is 2, with "largest" following the highest ID handed out.
    EXPECT_EQ(block->ZgetEmptyInputIOBuffer(logic, audio, largest), 0);
    EXPECT_EQ(block->ZgetEmptyOutputIOBuffer((ZorvanIOType) 18, audio, largest), 1);
    EXPECT_EQ(largest, 1);
    EXPECT_EQ(block->ZgetNextIOBuffer((ZorvanIOType) 19, audio, largest), 2);
    // ID 2 is given back, yet the next request yields 3, so an ID once used cannot come to mean a
    // second connection.
    block->ZreleaseIOBuffer(logic, 2);
    EXPECT_EQ(block->ZgetNextIOBuffer(logic, audio, largest), 3);
    EXPECT_EQ(largest, 3);
    EXPECT_EQ(audio, 0);

    // Each refused type gives 0 and a message that names the method called. "largest" is not
    // touched by these calls and remains 3.
    ztest::LogCapture log;
    EXPECT_EQ(block->ZgetNextIOBuffer((ZorvanIOType) 0, audio, largest), 0);
    EXPECT_EQ(block->ZgetEmptyInputIOBuffer((ZorvanIOType) 1, audio, largest), 0);
    EXPECT_EQ(block->ZgetEmptyOutputIOBuffer((ZorvanIOType) 20, audio, largest), 0);
    block->ZreleaseIOBuffer((ZorvanIOType) 6, 3);
    for (const char* text : {"ZCTLCompilableComponent::ZgetNextIOBuffer: Invalid point type!",
                             "ZCTLCompilableComponent::ZgetEmptyInputIOBuffer: Invalid point type!",
                             "ZCTLCompilableComponent::ZgetEmptyOutputIOBuffer: Invalid point type!",
                             "ZCTLCompilableComponent::ZreleaseIOBuffer: Invalid point type!"})
        EXPECT_TRUE(log.contains(text)) << text;
    EXPECT_EQ(largest, 3);
}

namespace
{
// The framework classes as they stand, on a block's definition and points.
template <typename Base>
std::unique_ptr<Base> bare(ZorvanObjectID definitionOf, int inputs = -1)
{
    // The order matters: the definitions must be loaded before the lookup, and the block needs its
    // ID and definition before it is initialised. The input count is set after that but before the
    // points are built from it. The default of -1 keeps the count the block already has.
    loadDefinitions();
    auto block = std::make_unique<Base>();
    block->objectID = definitionOf;
    block->definition = ZDefinitionLibraryManager::ZgetDefinition(definitionOf);
    block->ZobjectInitialize();
    if (inputs >= 0)
        block->numInputGroups = inputs;
    block->ZreConstructIOPointsFromDefinition();
    return block;
}
} // namespace

TEST(CTLFramework, NeedToProcessFollowsPendingFlagAndChangedInputsPerFamily)
{
    // The flags are indexed by buffer ID, not by input number: a gate whose inputs use buffers 2
    // and 3 looks at flags[2] and flags[3].
    bool flags[8] = {};
    auto source = bare<ZCTLCompilableComponent>(NCONST); // no inputs
    EXPECT_EQ(source->ZgetNumInputs(), 0);
    // Without inputs no flag can ask for a run, which leaves the pending flag as the sole reason.
    EXPECT_FALSE(source->ZneedToProcessModule(flags));
    source->ZsetProcessPending(true);
    EXPECT_TRUE(source->ZneedToProcessModule(flags));

    auto gate = bare<ZCTLCompilableComponent>(AND, 2);
    gate->inBuf[0] = 2;
    gate->inBuf[1] = 3;
    EXPECT_FALSE(gate->ZneedToProcessModule(flags));
    flags[3] = true;
    EXPECT_TRUE(gate->ZneedToProcessModule(flags));

    // The other two families ignore these rules: the IO class wants to run with no flag set, while
    // the feedback class declines even when pending.
    auto io = bare<ZCTLIOModuleComponent>(LIN);
    EXPECT_TRUE(io->ZneedToProcessModule(flags));
    auto feedback = bare<ZCTLFeedbackModuleComponent>(LFB);
    feedback->ZsetProcessPending(true);
    EXPECT_FALSE(feedback->ZneedToProcessModule(flags));
    EXPECT_TRUE(feedback->ZcheckLinkLoop(gate.get(), true, 1));
}

TEST(CTLFramework, NeedToProcessOfAOneInputBlockFollowsPendingFlagAndPointCount)
{
    bool flags[8] = {};
    auto gate = bare<ZCTLCompilableComponent>(AND, 1);
    ASSERT_EQ(gate->ZgetNumInputs(), 1);
    gate->inBuf[0] = 2;
    // The slot is filled although the block has one input. Flag 3 must not count, because the
    // point count limits which slots are looked at.
    gate->inBuf[1] = 3;
    flags[3] = true; // not an input yet
    EXPECT_FALSE(gate->ZneedToProcessModule(flags));
    // Null flags are accepted here: the answer then depends on the pending flag alone.
    EXPECT_FALSE(gate->ZneedToProcessModule(nullptr));
    gate->ZsetProcessPending(true);
    EXPECT_TRUE(gate->ZneedToProcessModule(nullptr));
    gate->ZsetProcessPending(false);
    EXPECT_FALSE(gate->ZisProcessPending());
    flags[2] = true;
    EXPECT_TRUE(gate->ZneedToProcessModule(flags));
    flags[2] = false;

    // The count property rebuilds the points: a second input is asked too, until taken away.
    juce::var two(2), one(1);
    ASSERT_TRUE(gate->ZsetProperty((ZorvanPropertyID) 10, two));
    ASSERT_EQ(gate->ZgetNumInputs(), 2);
    // Flag 3 is still true from above and flag 2 is false, so the answer can now come only from
    // the second input.
    gate->inBuf[1] = 3;
    EXPECT_TRUE(gate->ZneedToProcessModule(flags));
    ASSERT_TRUE(gate->ZsetProperty((ZorvanPropertyID) 10, one));
    ASSERT_EQ(gate->ZgetNumInputs(), 1);
    // Flag 3 is still set, but with one input left it is no longer looked at.
    EXPECT_FALSE(gate->ZneedToProcessModule(flags));

    // The pending flag leaves the other rules as they are.
    auto io = bare<ZCTLIOModuleComponent>(LIN);
    auto feedback = bare<ZCTLFeedbackModuleComponent>(LFB);
    // The casts give both pointers one common type, which the initializer list needs.
    for (ZCTLModuleComponent* block : {(ZCTLModuleComponent*) io.get(), (ZCTLModuleComponent*) feedback.get()})
    {
        block->ZsetProcessPending(true);
        block->ZsetProcessPending(false);
    }
    flags[0] = flags[1] = flags[2] = true;
    EXPECT_TRUE(io->ZneedToProcessModule(flags));
    EXPECT_FALSE(feedback->ZneedToProcessModule(flags));
}

TEST(CTLFramework, FrameworkEvaluationSetsAndClearsPendingAndReportsNothing)
{
    auto gate = bare<ZCTLCompilableComponent>(AND, 2);
    gate->ZinitializeProcessControl();
    EXPECT_TRUE(gate->ZisProcessPending());
    bool valid[2] = {}, changed[2] = {};
    juce::var slots[2];
    juce::var* values[2] = {&slots[0], &slots[1]};
    juce::Array<juce::String*> targets;
    juce::StringArray texts;
    gate->ZprocessControlModule(values, valid, changed, 0, targets, texts);
    // Processing clears the pending flag that initialisation set; without that the block would ask
    // to run in every pass. The framework class adds no target and no text of its own.
    EXPECT_FALSE(gate->ZisProcessPending());
    EXPECT_TRUE(targets.isEmpty());
    EXPECT_TRUE(texts.isEmpty());

    juce::String text("1");
    gate->ZupdateModuleParamFromNetwork(255, 0, 1, text);
    EXPECT_TRUE(gate->ZisProcessPending());
    gate->ZcleanupProcessControl();
}

TEST(CTLFramework, DriverRunsABlockFromTheLibraryThroughItsSlots)
{
    ZCTLEvaluationDriver driver;
    auto* gate = driver.Zadd(AND);
    ASSERT_NE(gate, nullptr);
    // The second input must exist before it can be fed. ZfeedInput returns the slot number that
    // the later calls use.
    driver.ZsetInputCount(*gate, 2);
    const int a = driver.ZfeedInput(*gate, 0);
    const int b = driver.ZfeedInput(*gate, 1);
    driver.ZtapOutput(*gate, 0);
    driver.Zinitialise();
    EXPECT_TRUE(gate->ZisProcessPending());
    driver.Zset<ZCTLLogicKind>(a, true);
    driver.Zset<ZCTLLogicKind>(b, false);
    EXPECT_TRUE(driver.Zpass());
    EXPECT_FALSE(gate->ZisProcessPending());
    EXPECT_FALSE(driver.ZisChanged(a)); // cleared after the pass
    EXPECT_TRUE(driver.ZisValid(a));
    // Zpass tells whether anything ran. The first pass cleared both the changed marks and the
    // pending flag, so no reason is left.
    EXPECT_FALSE(driver.Zpass()); // nothing changed, nothing pending: not run
}

TEST(CTLFramework, DataArrivalFromAnotherThreadWakesTheDriver)
{
    ZCTLEvaluationDriver driver;
    auto* block = driver.Zadd(NOT);
    ASSERT_NE(block, nullptr);
    driver.Zinitialise();
    std::thread sender([block] { block->ZnotifyDataArrival(); });
    // The ten seconds are an upper limit, so a notification that does not arrive fails the test
    // instead of hanging it.
    EXPECT_TRUE(driver.ZwaitForPassRequest(std::chrono::seconds(10)));
    // The thread must be joined before it is destroyed, or the program terminates. The wait above
    // is an expectation and not an assertion, so this line is reached even if it fails.
    sender.join();
    EXPECT_EQ(driver.ZpassRequestCount(), 1);
    driver.Zcleanup();
    block->ZnotifyDataArrival(); // no listener after the cleanup
    EXPECT_EQ(driver.ZpassRequestCount(), 1);
}

