/*
 * Drives the object factory from registration through kind and refusal lookup to ZcreateObject,
 * with small probe classes in place of the program's own. The probes keep what they saw during
 * initialisation, and error messages are captured and compared as text. The class table is static
 * state, so the fixture saves and empties it before each of its tests and restores it afterwards.
 * Most tests then register just the ID ranges they need, while the container test first registers
 * the objects layer to get its register hook.
 */
#include "core/ZLogger.h"
#include "core/ZUnique32BitID.h"
#include "core/ZUniqueName.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"

#include "ZLogCapture.h"

#include <gtest/gtest.h>

namespace
{
// The log at ERROR level.
struct LogCapture : ztest::LogCapture
{
    // Fixes the level, so a test just declares a LogCapture ahead of the calls whose errors it
    // wants to read.
    LogCapture() : ztest::LogCapture(ZLOG_ERROR) {}
};

// Records what the factory had stored when it initialised the object.
class Probe : public ZBaseObject
{
public:
    // The context is optional, as ZcreateObject may be called with a null one for kinds that need
    // none.
    explicit Probe(const void* ctx = nullptr) : context(ctx) {}
    void ZobjectInitialize() override
    {
        // The base runs first, so the values recorded below are those that hold after its resets.
        // An ID or container stored by the factory only after initialisation would be seen here as
        // missing.
        ZBaseObject::ZobjectInitialize();
        idAtInitialize = objectID;
        containerAtInitialize = container;
        ++initializeCalls;
    }
    // Kept for comparing addresses only; the probe neither reads through it nor owns it.
    const void* context;
    ZorvanObjectID idAtInitialize = 0;
    const ZBaseObject* containerAtInitialize = nullptr;
    // Counted and not just flagged, so that a second initialisation of the same object would show.
    int initializeCalls = 0;
};

// Has the signature a class entry expects of its creator. It only constructs; ID, container and
// initialisation are left to the factory, and the new object passes to the caller.
ZBaseObject* createProbe(const void* context)
{
    return new Probe(context);
}

// Object side second, as the container classes are built.
class ProbeContainer : public ZBaseContainer, public ZBaseObject
{
};

// Starts from an empty class table; the rows other tests registered are put back afterwards.
class ZObjectFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before clearing, so that TearDown can bring back exactly the entries found here.
        saved = ZObjectFactory::ZgetRegistrations();
        ZObjectFactory::ZclearRegistrations();
    }
    void TearDown() override
    {
        // Entries made by the test have to go first, as they could overlap the IDs of the saved
        // ones and make their registration fail.
        ZObjectFactory::ZclearRegistrations();
        ZObjectFactory::ZregisterClasses(saved.data(), (int) saved.size());
    }
    std::vector<ZObjectClassEntry> saved;
};
} // namespace

TEST_F(ZObjectFactoryTest, RefusedAndUnknownIDsAreLoggedAndGiveNothing)
{
    LogCapture log;
    struct Case
    {
        ZorvanObjectID id;
        ZorvanObjectRefusal refusal;
        const char* text;
    };
    // Several cases sit at the edges of ranges: 610019 is still a processor ID and 610020 is
    // unknown, while 245002 lies between the refused 245000 and 245010 without being refused in
    // the same way. Zero and a negative ID are covered too.
    const Case cases[] = {
        {0, Z_REFUSAL_NOT_YET_IMPLEMENTED, "Not Yet Implemented object ID 0"},
        {130002, Z_REFUSAL_NOT_YET_IMPLEMENTED, "Not Yet Implemented object ID 130002"},
        {240040, Z_REFUSAL_NOT_YET_IMPLEMENTED, "Not Yet Implemented object ID 240040"},
        {245000, Z_REFUSAL_NOT_YET_IMPLEMENTED, "Not Yet Implemented object ID 245000"},
        {245010, Z_REFUSAL_NOT_YET_IMPLEMENTED, "Not Yet Implemented object ID 245010"},
        {2000000, Z_REFUSAL_NOT_YET_IMPLEMENTED, "Not Yet Implemented object ID 2000000"},
        {3999999, Z_REFUSAL_NOT_YET_IMPLEMENTED, "Not Yet Implemented object ID 3999999"},
        {610000, Z_REFUSAL_DSP_PROCESSOR, "Should not instantiate DSP Processor Object object ID 610000"},
        {610019, Z_REFUSAL_DSP_PROCESSOR, "Should not instantiate DSP Processor Object object ID 610019"},
        {610020, Z_REFUSAL_UNKNOWN, "Unknown object ID 610020"},
        {245002, Z_REFUSAL_UNKNOWN, "Unknown object ID 245002"},
        {949999, Z_REFUSAL_UNKNOWN, "Unknown object ID 949999"},
        {6000000, Z_REFUSAL_UNKNOWN, "Unknown object ID 6000000"},
        {4095, Z_REFUSAL_UNKNOWN, "Unknown object ID 4095"},
        {2058, Z_REFUSAL_UNKNOWN, "Unknown object ID 2058"},
        {-1, Z_REFUSAL_UNKNOWN, "Unknown object ID -1"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.refusal, ZObjectFactory::ZgetRefusal(c.id)) << c.id;
        EXPECT_EQ(nullptr, ZBaseObject::ZcreateObject(c.id, nullptr, nullptr)) << c.id;
        // The capture is not emptied between cases, so this searches everything logged so far. It
        // still proves each case, because every text ends in its own ID.
        EXPECT_TRUE(log.text().contains(juce::String("ZBaseObject->ZcreateObject: ") + c.text)) << c.text;
    }
}

TEST_F(ZObjectFactoryTest, CreationStoresIDAndContainerBeforeInitializeThenTheGuiID)
{
    // One entry covers 4096-8192 and gives its objects the GUI object ID 500008.
    ASSERT_TRUE(ZObjectFactory::ZregisterClass({4096, 8192, "Probe", &createProbe, 500008, Z_REGISTERS_NONE}));
    ZBaseObject holder;
    int context = 0;
    // The two ends of the range, both inclusive; 8193 after the loop is the first ID outside it
    // and creates nothing.
    for (ZorvanObjectID id : {4096, 8192})
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, &holder, &context));
        auto* probe = dynamic_cast<Probe*>(object.get());
        // Null here means either that nothing was created or that the object is of another class.
        ASSERT_NE(nullptr, probe);
        EXPECT_EQ(id, probe->idAtInitialize);
        EXPECT_EQ(&holder, probe->containerAtInitialize);
        EXPECT_EQ(1, probe->initializeCalls);
        // The order matters: a GUI object ID stored before initialisation would be lost to that
        // reset.
        EXPECT_EQ(500008, probe->guiObjectID); // after ZobjectInitialize reset it
        EXPECT_EQ(-1, probe->displayOrder);
        EXPECT_EQ(&context, probe->context);
    }
    EXPECT_EQ(nullptr, ZBaseObject::ZcreateObject(8193, nullptr, nullptr));
}

TEST_F(ZObjectFactoryTest, CallersCanLimitTheKindsTheyAccept)
{
    LogCapture log;
    // 500001 is the GUI twin, and 3-4 are design objects whose entry names it as their GUI object
    // ID.
    ASSERT_TRUE(ZObjectFactory::ZregisterClass({500001, 500001, "Probe", &createProbe, Z_OBJECT_ID_NONE, 0}));
    ASSERT_TRUE(ZObjectFactory::ZregisterClass({3, 4, "Probe", &createProbe, 500001, 0}));

    // A DEF_ID read from a design file may not name a GUI twin.
    EXPECT_EQ(nullptr, ZBaseObject::ZcreateObject(500001, nullptr, nullptr, Z_OBJECT_KIND_DESIGN));
    EXPECT_TRUE(log.text().contains("ZBaseObject->ZcreateObject: Object kind not accepted here object ID 500001"));
    // ID 3 is registered, yet it gives nothing: the last argument is a mask of accepted kinds, and
    // a component is no point.
    EXPECT_EQ(nullptr, ZBaseObject::ZcreateObject(3, nullptr, nullptr, Z_OBJECT_KIND_POINT));

    // No context is passed and the creation still succeeds, so the demand for one at the end of
    // this test depends on the kind of the ID.
    std::unique_ptr<ZBaseObject> module(ZBaseObject::ZcreateObject(3, nullptr, nullptr, Z_OBJECT_KIND_DESIGN));
    ASSERT_NE(nullptr, module);
    EXPECT_EQ(500001, module->guiObjectID);
    // The display creates the twin from the GUI object ID with the model object as context.
    std::unique_ptr<ZBaseObject> twin(
        ZBaseObject::ZcreateObject(module->guiObjectID, nullptr, module.get(), Z_OBJECT_KIND_GUI));
    ASSERT_NE(nullptr, twin);
    // The twin keeps only a raw pointer to the module. Being declared later it is destroyed first,
    // so the pointer stays valid for its whole life.
    EXPECT_EQ(module.get(), static_cast<Probe*>(twin.get())->context);
    // The twin's own entry names no GUI object, so the chain from model to display ends here.
    EXPECT_EQ(Z_OBJECT_ID_NONE, twin->guiObjectID);

    // A twin needs the model object it shows.
    EXPECT_EQ(nullptr, ZBaseObject::ZcreateObject(500001, nullptr, nullptr));
    EXPECT_TRUE(log.text().contains("ZBaseObject->ZcreateObject: Missing creation context for object ID 500001"));
}

TEST_F(ZObjectFactoryTest, ObjectKindsByRange)
{
    struct Case
    {
        ZorvanObjectID id;
        ZorvanObjectKind kind;
    };
    // The class table is empty here, so kinds follow from the ID alone. Neighbours can differ:
    // 78100 is a container and 78101 a component, 1999999 a device while 2000000 has no kind. IDs
    // refused for creation, such as 0 and 610000, have none either.
    const Case cases[] = {
        {1, Z_OBJECT_KIND_COMPONENT},
        {65603, Z_OBJECT_KIND_COMPONENT},
        {78100, Z_OBJECT_KIND_CONTAINER},
        {78101, Z_OBJECT_KIND_COMPONENT},
        {80003, Z_OBJECT_KIND_POINT},
        {280020, Z_OBJECT_KIND_POINT},
        {90000, Z_OBJECT_KIND_LINK},
        {290017, Z_OBJECT_KIND_LINK},
        {114001, Z_OBJECT_KIND_COMPONENT},
        {130001, Z_OBJECT_KIND_CONTAINER},
        {130012, Z_OBJECT_KIND_DEVICE},
        {210003, Z_OBJECT_KIND_CONTAINER},
        {200238, Z_OBJECT_KIND_DEVICE},
        {215000, Z_OBJECT_KIND_EDITOR},
        {220022, Z_OBJECT_KIND_EDITOR},
        {231001, Z_OBJECT_KIND_EDITING_ATTRIBUTES},
        {300016, Z_OBJECT_KIND_PROXY},
        {310005, Z_OBJECT_KIND_PROXY},
        {320015, Z_OBJECT_KIND_PHYSICAL_DEVICE},
        {400000, Z_OBJECT_KIND_GUI},
        {501325, Z_OBJECT_KIND_GUI},
        {600042, Z_OBJECT_KIND_OPTION_CARD},
        {705001, Z_OBJECT_KIND_DEVICE},
        {800800, Z_OBJECT_KIND_COMPONENT},
        {900006, Z_OBJECT_KIND_DEVICE},
        {1999999, Z_OBJECT_KIND_DEVICE},
        {5999999, Z_OBJECT_KIND_DEVICE},
        {610000, Z_OBJECT_KIND_NONE},
        {2000000, Z_OBJECT_KIND_NONE},
        {0, Z_OBJECT_KIND_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, ZObjectFactory::ZgetObjectKind(c.id)) << c.id;
}

TEST_F(ZObjectFactoryTest, RegistrationRejectsOverlapsAndRefusedIDs)
{
    LogCapture log;
    // The reference entry for the overlaps below: it holds 700000-700039, both ends included.
    const ZObjectClassEntry row{700000, 700039, "Probe", &createProbe, 400002, 0};
    EXPECT_TRUE(ZObjectFactory::ZregisterClass(row));
    EXPECT_TRUE(ZObjectFactory::ZregisterClass(row)); // the same row again
    // Shares just one ID with the entry above, 700039; the next line does the same at the lower
    // end with 700000.
    EXPECT_FALSE(ZObjectFactory::ZregisterClass({700039, 700040, "Other", &createProbe, 400002, 0}));
    EXPECT_FALSE(ZObjectFactory::ZregisterClass({699000, 700000, "Other", &createProbe, 400002, 0}));
    // IDs that can never be created may not be registered either: first a processor ID, then one
    // from the not yet implemented range.
    EXPECT_FALSE(ZObjectFactory::ZregisterClass({610019, 610019, "Processor", &createProbe, 0, 0}));
    EXPECT_FALSE(ZObjectFactory::ZregisterClass({2500000, 2500000, "Protocol", &createProbe, 0, 0}));
    // First above last is an error and is not swapped; the entry after it fails for having no
    // creator.
    EXPECT_FALSE(ZObjectFactory::ZregisterClass({5, 4, "Backwards", &createProbe, 0, 0}));
    EXPECT_FALSE(ZObjectFactory::ZregisterClass({5, 5, "NoCreator", nullptr, 0, 0}));
    EXPECT_TRUE(log.text().contains("ZObjectFactory::ZregisterClass: Other IDs 700039-700040: IDs already registered"));
    // Still one entry: the repeated row was accepted without being added twice, and none of the
    // refused ones left anything behind.
    EXPECT_EQ(1u, ZObjectFactory::ZgetRegistrations().size());
    // 700040 was part of the refused 700039-700040. That it can be registered now shows the
    // refusal took no ID of the range, and that adjacent ranges do not clash.
    EXPECT_TRUE(ZObjectFactory::ZregisterClass({700040, 700040, "Other", &createProbe, 400002, 0}));
    // Wrapped in strings to compare the text; bare const char pointers would compare addresses.
    EXPECT_EQ(juce::String("Other"), juce::String(ZObjectFactory::ZfindClass(700040)->className));
    EXPECT_EQ(juce::String("Probe"), juce::String(ZObjectFactory::ZfindClass(700039)->className));
}

TEST_F(ZObjectFactoryTest, TableRegistrationTakesEveryRowOfTheClass)
{
    LogCapture log;
    // Two rows of the table name this class: 700700-700701, 701001, 702100-702105 without registers and
    // 701008-... with a name register.
    const ZObjectClassCreator dsp[] = {{"ZTolmarDSPDevice", &createProbe}};
    // The creator gives just a name and a function. ID ranges, GUI object ID and registers all
    // come from the rows with that name, so one call makes entries for every range of both rows.
    EXPECT_TRUE(ZObjectFactory::ZregisterTableClasses(dsp, 1));
    // IDs from both rows, to show that each entry takes the registers of its own row and not those
    // of the first row found.
    const std::pair<ZorvanObjectID, uint32_t> cases[] = {{700700, Z_REGISTERS_NONE},  {701001, Z_REGISTERS_NONE},
                                                         {702105, Z_REGISTERS_NONE},  {701008, Z_REGISTERS_NAMES},
                                                         {701045, Z_REGISTERS_NAMES}, {702210, Z_REGISTERS_NAMES}};
    for (const auto& [id, registers] : cases)
    {
        const auto* entry = ZObjectFactory::ZfindClass(id);
        ASSERT_NE(nullptr, entry) << id;
        EXPECT_EQ(juce::String("ZTolmarDSPDevice"), juce::String(entry->className)) << id;
        EXPECT_EQ(400008, entry->guiObjectID) << id;
        EXPECT_EQ(registers, entry->registers) << id;
    }
    // Lies between 701008 and 701045, which are registered: a gap in the listed ranges must not be
    // filled.
    EXPECT_EQ(nullptr, ZObjectFactory::ZfindClass(701012)); // a control device's ID

    // A class name found in no row makes the call fail and is logged, so a misspelt name does not
    // go unnoticed.
    const ZObjectClassCreator unknown[] = {{"ZNoSuchClass", &createProbe}};
    EXPECT_FALSE(ZObjectFactory::ZregisterTableClasses(unknown, 1));
    EXPECT_TRUE(log.text().contains("ZNoSuchClass has no row in the object ID table"));
}

// Parsing depends on its argument alone, so this test needs no fixture and leaves the class table
// untouched.
TEST(ZObjectIDRanges, ListsParseIntoInclusiveRanges)
{
    // The blank after a comma is optional, and a single number such as 5 becomes a range with both
    // ends 5.
    const auto ranges = ZObjectFactory::ZparseIDRanges("1-2, 5, 65600-65603,950000-1999999");
    ASSERT_EQ(4u, ranges.size());
    EXPECT_EQ(1, ranges[0].first);
    EXPECT_EQ(2, ranges[0].last);
    EXPECT_EQ(5, ranges[1].first);
    EXPECT_EQ(5, ranges[1].last);
    EXPECT_EQ(65603, ranges[2].last);
    EXPECT_EQ(950000, ranges[3].first);
    EXPECT_EQ(1999999, ranges[3].last);
    EXPECT_TRUE(ZObjectFactory::ZparseIDRanges("").empty());
}

TEST_F(ZObjectFactoryTest, ContainersGetFreshRegisters)
{
    ZregisterObjectsLayer(); // installs the container register hook
    // 130001 and 130003 are registered with the same class and creator; only the register flags
    // differ, so they alone decide which object gets registers.
    ASSERT_TRUE(ZObjectFactory::ZregisterClass({130001, 130001, "ProbeContainer", &ZcreateObjectOfClass<ProbeContainer>,
                                                Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES | Z_REGISTERS_IDS}));
    ASSERT_TRUE(ZObjectFactory::ZregisterClass(
        {130003, 130003, "ProbeContainer", &ZcreateObjectOfClass<ProbeContainer>, Z_OBJECT_ID_NONE, 0}));

    // Declared before the project, so the container that the project points to outlives it.
    ZBaseObject holder;
    std::unique_ptr<ZBaseObject> project(ZBaseObject::ZcreateObject(130001, &holder, nullptr));
    ASSERT_NE(nullptr, project);
    // The two bases are unrelated types, so only a dynamic_cast can get from the object side to
    // the container side.
    auto* asContainer = dynamic_cast<ZBaseContainer*>(project.get());
    ASSERT_NE(nullptr, asContainer);
    // The result is the object side, which is not the start of the object.
    EXPECT_NE(static_cast<void*>(asContainer), static_cast<void*>(project.get()));
    ASSERT_NE(nullptr, asContainer->uniqueNames);
    ASSERT_NE(nullptr, asContainer->unique32BitIDs);
    // Fresh means unused: no name is held, and the first ID handed out is 1, so creation itself
    // has taken neither a name nor an ID.
    EXPECT_EQ(0, asContainer->uniqueNames->ZgetNumNames());
    EXPECT_EQ(1u, asContainer->unique32BitIDs->ZnextID(project.get()));
    EXPECT_EQ(&holder, project->container);
    EXPECT_EQ(130001, project->objectID);

    std::unique_ptr<ZBaseObject> panel(ZBaseObject::ZcreateObject(130003, nullptr, nullptr));
    auto* panelContainer = dynamic_cast<ZBaseContainer*>(panel.get());
    ASSERT_NE(nullptr, panelContainer);
    // Without the flags both pointers are null, so code that takes any container has to check them
    // before use.
    EXPECT_EQ(nullptr, panelContainer->uniqueNames);
    EXPECT_EQ(nullptr, panelContainer->unique32BitIDs);
}
