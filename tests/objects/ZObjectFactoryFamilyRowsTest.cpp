// A family's own rows of the object ID table and the kinds of its own ID ranges: registered
// beside the table's, refused whole when they clash with the table or another family.
#include "objects/ZIO.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsLayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Adds nothing to ZIO; a type of its own is enough for the dynamic_cast below to tell a family
// object from a plain ZIO made by a table row.
class ZFamilyTestPoint : public ZIO
{
};

// Points beyond the table's point ranges.
constexpr ZObjectClassRow c_rows[] = {{"280100-280101", "ZFamilyTestPoint", Z_OBJECT_ID_NONE, Z_REGISTERS_NONE}};
// The range is wider than the row above: 280102-280109 have a kind but no class, a difference the
// first test probes at 280109 and 280102.
constexpr ZObjectKindRange c_kinds[] = {{280100, 280109, Z_OBJECT_KIND_POINT}};

// One registration that must fail, made of a single row and at most one kind range.
struct Refused
{
    const char* what;
    ZObjectClassRow row;
    ZObjectKindRange kind; // kind NONE: the case gives no kind range
    ZorvanObjectID probe;  // an ID of the case that must stay without kind and row
};

// Family rows and class registrations are static state of ZObjectFactory, so whatever a test adds
// would reach the tests after it unless both are undone here.
class ZObjectFactoryFamilyRowsTest : public ::testing::Test
{
protected:
    void SetUp() override { saved = ZObjectFactory::ZgetRegistrations(); }
    void TearDown() override
    {
        // Also runs after a test that has already unregistered the rows, so a second removal has
        // to be harmless.
        ZObjectFactory::ZunregisterFamilyRows(c_rows, c_kinds);
        // Clearing first drops the ZFamilyTestPoint entries a test has made; registering the saved
        // list alone would leave them beside it.
        ZObjectFactory::ZclearRegistrations();
        ZObjectFactory::ZregisterClasses(saved.data(), (int) saved.size());
    }
    std::vector<ZObjectClassEntry> saved;
};
} // namespace

TEST_F(ZObjectFactoryFamilyRowsTest, AFamilysRowsMakeItsClassesWithoutARowInTheTable)
{
    // Shows that the table knows nothing of 280100, so the kind and the row found later can come
    // from the family alone.
    EXPECT_EQ(Z_OBJECT_KIND_NONE, ZObjectFactory::ZgetObjectKind(280100));
    EXPECT_EQ(nullptr, ZObjectFactory::ZfindTableRow(280100));
    const ZObjectClassCreator creator{"ZFamilyTestPoint", &ZcreateObjectOfClass<ZFamilyTestPoint>};
    EXPECT_FALSE(ZObjectFactory::ZregisterTableClasses(&creator, 1)) << "no row before the family's";

    ASSERT_TRUE(ZObjectFactory::ZregisterFamilyRows(c_rows, 1, c_kinds, 1));
    // Repeating an identical registration succeeds and is no clash with itself.
    EXPECT_TRUE(ZObjectFactory::ZregisterFamilyRows(c_rows, 1, c_kinds, 1)) << "the same rows again";
    EXPECT_EQ(Z_OBJECT_KIND_POINT, ZObjectFactory::ZgetObjectKind(280109));
    ASSERT_NE(nullptr, ZObjectFactory::ZfindTableRow(280101));
    EXPECT_STREQ("ZFamilyTestPoint", ZObjectFactory::ZfindTableRow(280101)->className);
    EXPECT_STREQ("ZIO", ZObjectFactory::ZfindTableRow(80000)->className) << "the table's rows stay found";

    // The same creator that failed above is accepted now: the class name is looked up in the
    // family's row, which supplies both IDs.
    ASSERT_TRUE(ZObjectFactory::ZregisterTableClasses(&creator, 1));
    for (const ZorvanObjectID id : {280100u, 280101u})
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
        ASSERT_NE(nullptr, dynamic_cast<ZFamilyTestPoint*>(object.get())) << id;
        EXPECT_EQ(id, object->objectID);
    }
    EXPECT_EQ(nullptr, ZObjectFactory::ZfindClass(280102)) << "a kind range alone makes nothing";

    // One call undoes the two registrations above, so repeats are not counted, and the kind goes
    // together with the row.
    ZObjectFactory::ZunregisterFamilyRows(c_rows, c_kinds);
    EXPECT_EQ(Z_OBJECT_KIND_NONE, ZObjectFactory::ZgetObjectKind(280100));
    EXPECT_EQ(nullptr, ZObjectFactory::ZfindTableRow(280100));
}

TEST_F(ZObjectFactoryFamilyRowsTest, RowsThatClashAreRefusedWhole)
{
    // Stays registered through all cases, as the other family that some of them run into.
    ASSERT_TRUE(ZObjectFactory::ZregisterFamilyRows(c_rows, 1, c_kinds, 1));
    // Each probe lies in the part of the case that clashes with nothing. 280105-280120 meets the
    // first family only in 280105-280109, so the probe 280120 would show a range taken in part;
    // likewise 280400 is the free half of "80001, 280400".
    static const Refused cases[] = {
        {"a kind range over the table's",
         {"320016", "ZClash", Z_OBJECT_ID_NONE, 0},
         {320010, 320020, Z_OBJECT_KIND_PHYSICAL_DEVICE},
         320016},
        {"a kind range over another family's",
         {"280120", "ZClash", Z_OBJECT_ID_NONE, 0},
         {280105, 280120, Z_OBJECT_KIND_POINT},
         280120},
        {"an empty kind range",
         {"280300", "ZClash", Z_OBJECT_ID_NONE, 0},
         {280300, 280299, Z_OBJECT_KIND_POINT},
         280300},
        {"a row over the table's",
         {"80001, 280400", "ZClash", Z_OBJECT_ID_NONE, 0},
         {280400, 280400, Z_OBJECT_KIND_POINT},
         280400},
        {"a row over another family's",
         {"280101, 280500", "ZClash", Z_OBJECT_ID_NONE, 0},
         {280500, 280500, Z_OBJECT_KIND_POINT},
         280500},
        {"a row of refused IDs",
         {"120000, 280600", "ZClash", Z_OBJECT_ID_NONE, 0},
         {280600, 280600, Z_OBJECT_KIND_POINT},
         280600},
        {"a row without kind", {"280700", "ZClash", Z_OBJECT_ID_NONE, 0}, {0, 0, Z_OBJECT_KIND_NONE}, 280700},
    };
    for (const auto& c : cases)
    {
        // A case without a kind range passes a null pointer with count 0; its row then has IDs of
        // no kind, which is the reason for its refusal.
        const int kinds = c.kind.kind == Z_OBJECT_KIND_NONE ? 0 : 1;
        EXPECT_FALSE(ZObjectFactory::ZregisterFamilyRows(&c.row, 1, kinds ? &c.kind : nullptr, kinds)) << c.what;
        EXPECT_EQ(Z_OBJECT_KIND_NONE, ZObjectFactory::ZgetObjectKind(c.probe)) << c.what;
        EXPECT_EQ(nullptr, ZObjectFactory::ZfindTableRow(c.probe)) << c.what;
    }
    // 280105 lies in the first family's range and in the refused 280105-280120, so undoing a
    // refusal by ID would lose it.
    EXPECT_STREQ("ZFamilyTestPoint", ZObjectFactory::ZfindTableRow(280100)->className);
    EXPECT_EQ(Z_OBJECT_KIND_POINT, ZObjectFactory::ZgetObjectKind(280105)) << "the first family's range kept";
}

TEST_F(ZObjectFactoryFamilyRowsTest, RowsAreTakenOnlyWhileTheObjectsLayerRuns)
{
    // The stop is program-wide and lasts until Zinitialise below. The checks in between use
    // EXPECT, since a failing ASSERT would leave the test with the layer still down.
    ZObjects::Zshutdown();
    EXPECT_FALSE(ZObjectFactory::ZregisterFamilyRows(c_rows, 1, c_kinds, 1));
    EXPECT_EQ(Z_OBJECT_KIND_NONE, ZObjectFactory::ZgetObjectKind(280100));
    ZObjects::Zinitialise();
    ASSERT_NE(nullptr, ZObjectFactory::ZfindTableRow(80000)) << "the layer's start builds the index";
    EXPECT_STREQ("ZIO", ZObjectFactory::ZfindTableRow(80000)->className);
    // The very call refused during the stop succeeds after the restart.
    ASSERT_TRUE(ZObjectFactory::ZregisterFamilyRows(c_rows, 1, c_kinds, 1));
    EXPECT_STREQ("ZFamilyTestPoint", ZObjectFactory::ZfindTableRow(280100)->className);
}
