// Walks the whole object ID table: every registered ID creates the class of its row with the
// row's GUI object ID and registers, every registered ID is in the table, and every ID of
// the table lies in an ID range of its kind and in no other row.
#include "objects/ZBaseContainer.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A table row in comparable form: IDs as number pairs that can be sorted, the name as a string
// compared by value, the register bits as two flags.
struct Row
{
    // Both ends are inclusive; a single ID has equal ends.
    std::vector<std::pair<int, int>> ranges;
    std::string className;
    int guiObjectID;
    bool names;
    bool ids;
};

// The object ID table of the program, row by row.
std::vector<Row> parseTable()
{
    std::vector<Row> rows;
    // Reads the table array directly and not through ZfindTableRow, so that lookup can be checked
    // against an independent result.
    for (const auto& entry : C_objectClassTable)
    {
        Row row;
        for (const auto& range : ZObjectFactory::ZparseIDRanges(entry.ids))
            row.ranges.emplace_back(range.first, range.last);
        row.className = entry.className;
        row.guiObjectID = entry.guiObjectID;
        row.names = (entry.registers & Z_REGISTERS_NAMES) != 0;
        row.ids = (entry.registers & Z_REGISTERS_IDS) != 0;
        rows.push_back(row);
    }
    return rows;
}

// Kind values are single bits that combine into a mask. Objects of these kinds need a context
// object, so the creation test, which passes a null context, has to leave them out.
constexpr uint32_t contextKinds =
    Z_OBJECT_KIND_EDITOR | Z_OBJECT_KIND_GUI | Z_OBJECT_KIND_PROXY | Z_OBJECT_KIND_PHYSICAL_DEVICE;

// ZBaseObject is polymorphic, so typeid gives the class of the object actually created and not
// that of the reference. The name is demangled because the table holds plain class names.
std::string classNameOf(const ZBaseObject& object)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    // A null result already tells of failure, so status is not read; the raw type name then shows
    // up in the failed comparison.
    std::string name = demangled != nullptr ? demangled : typeid(object).name();
    // __cxa_demangle allocates with malloc, so the buffer goes to free and not to delete. The
    // string above has copied it by then, and free accepts null.
    std::free(demangled);
    return name;
}

// Every ID of small ranges, the ends and the middle of large ones.
std::vector<int> sampleIDs(const std::pair<int, int>& range)
{
    // A difference of 300 still walks all 301 IDs. 950000-1999999 gives just 950000, 950001,
    // 1474999, 1999998 and 1999999. A backward range with first above last gives no IDs.
    std::vector<int> ids;
    if (range.second - range.first <= 300)
        for (int id = range.first; id <= range.second; ++id)
            ids.push_back(id);
    else
        ids = {range.first, range.first + 1, (range.first + range.second) / 2, range.second - 1, range.second};
    return ids;
}

// Only the classes of the linked layers, not the test classes other tests registered.
class ZObjectFactoryTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copy has to be taken before the clearing, or there would be nothing to restore.
        saved = ZObjectFactory::ZgetRegistrations();
        ZObjectFactory::ZclearRegistrations();
        // A failed ASSERT in SetUp keeps the test body from running against a half-filled class
        // table.
        ASSERT_TRUE(ZregisterObjectsLayer());
    }
    void TearDown() override
    {
        ZObjectFactory::ZclearRegistrations();
        ZObjectFactory::ZregisterClasses(saved.data(), (int) saved.size());
    }
    std::vector<ZObjectClassEntry> saved;
};

// Plain search through the parsed rows, independent of the factory's own index. The result points
// into the caller's vector and is valid only while that lives unchanged; null means that no row
// holds the ID.
const Row* findRow(const std::vector<Row>& rows, int id)
{
    for (const auto& row : rows)
        for (const auto& r : row.ranges)
            if (id >= r.first && id <= r.second)
                return &row;
    return nullptr;
}
} // namespace

TEST_F(ZObjectFactoryTableTest, TableIsWellFormed)
{
    const auto rows = parseTable();
    // The exact row count has to be adjusted whenever a row is added to the table or taken from
    // it.
    EXPECT_EQ(353u, rows.size());
    for (const auto& row : rows)
        for (const auto& r : row.ranges)
        {
            EXPECT_LE(r.first, r.second) << row.className;
            // No table ID is refused, and every one lies in a range of some kind.
            EXPECT_NE(Z_REFUSAL_NOT_YET_IMPLEMENTED, ZObjectFactory::ZgetRefusal(r.first)) << r.first;
            EXPECT_NE(Z_REFUSAL_DSP_PROCESSOR, ZObjectFactory::ZgetRefusal(r.first)) << r.first;
            EXPECT_NE(Z_OBJECT_KIND_NONE, ZObjectFactory::ZgetObjectKind(r.first)) << r.first;
            EXPECT_NE(Z_OBJECT_KIND_NONE, ZObjectFactory::ZgetObjectKind(r.second)) << r.second;
        }
}

TEST_F(ZObjectFactoryTableTest, NoIDIsInTwoRowsAndEveryIDFindsItsRow)
{
    // Pairs compare by first ID, then last ID, then class name, so sorting brings ranges that
    // could overlap next to each other.
    std::vector<std::pair<std::pair<int, int>, std::string>> all;
    for (const auto& row : parseTable())
        for (const auto& r : row.ranges)
            all.push_back({r, row.className});
    std::sort(all.begin(), all.end());
    // Comparing neighbours is enough: if each range ends before the next begins, no two can meet.
    // The comparison is strict because ends are inclusive; 1-5 and 5-9 would share 5.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].first.second, all[i].first.first)
            << all[i - 1].second << " and " << all[i].second << " share " << all[i].first.first;
    // The second half asks the factory's index for the same IDs and expects the row the parsed
    // table gives.
    for (const auto& [range, className] : all)
        for (const int id : sampleIDs(range))
        {
            const auto* row = ZObjectFactory::ZfindTableRow(id);
            ASSERT_NE(nullptr, row) << id;
            EXPECT_EQ(className, row->className) << id;
        }
    // IDs outside every row must give null and not the nearest row.
    EXPECT_EQ(nullptr, ZObjectFactory::ZfindTableRow(0));
    EXPECT_EQ(nullptr, ZObjectFactory::ZfindTableRow(610000)); // a processor definition
    EXPECT_EQ(nullptr, ZObjectFactory::ZfindTableRow(600050)); // between two card ranges
}

TEST_F(ZObjectFactoryTableTest, RegisteredIDsCreateTheClassOfTheirRow)
{
    const auto rows = parseTable();
    int created = 0;
    for (const auto& row : rows)
        for (const auto& range : row.ranges)
            for (const int id : sampleIDs(range))
            {
                if (ZObjectFactory::ZfindClass(id) == nullptr)
                    continue; // provided by a layer not linked here
                if ((ZObjectFactory::ZgetObjectKind(id) & contextKinds) != 0)
                    continue; // built around a context object; checked against the registrations below
                // ZcreateObject hands ownership to the caller; the unique_ptr also frees the
                // object when an ASSERT leaves the loop early.
                std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
                ASSERT_NE(nullptr, object) << id;
                EXPECT_EQ(row.className, classNameOf(*object)) << id;
                EXPECT_EQ(row.className, std::string(ZObjectFactory::ZfindClass(id)->className)) << id;
                EXPECT_EQ(id, object->objectID);
                EXPECT_EQ(row.guiObjectID, object->guiObjectID) << id;
                // Containers have ZBaseContainer as a base beside their ZBaseObject side, so the
                // cast crosses over through the dynamic type and gives null for everything else.
                if (auto* asContainer = dynamic_cast<ZBaseContainer*>(object.get()))
                {
                    // Checked in both directions: a register the row asks for must exist, and one
                    // it does not ask for must be null.
                    EXPECT_EQ(row.names, asContainer->uniqueNames != nullptr) << id;
                    EXPECT_EQ(row.ids, asContainer->unique32BitIDs != nullptr) << id;
                }
                else
                {
                    EXPECT_FALSE(row.names || row.ids) << id << " should be a container";
                }
                ++created;
            }
    // IDs may be skipped above, so without this the test would pass even if nothing had been
    // created.
    EXPECT_GT(created, 0);
}

TEST_F(ZObjectFactoryTableTest, EveryRegisteredIDIsInTheTable)
{
    const auto rows = parseTable();
    // The opposite direction to the test above: it starts from the registrations and so covers the
    // context kinds, whose entries are compared without creating an object.
    for (const auto& entry : ZObjectFactory::ZgetRegistrations())
        for (const int id : sampleIDs({entry.firstID, entry.lastID}))
        {
            const auto* row = findRow(rows, id);
            ASSERT_NE(nullptr, row) << entry.className << " registered for " << id;
            EXPECT_EQ(row->className, std::string(entry.className)) << id;
            EXPECT_EQ(row->guiObjectID, entry.guiObjectID) << id;
            EXPECT_EQ(row->names, (entry.registers & Z_REGISTERS_NAMES) != 0) << id;
            EXPECT_EQ(row->ids, (entry.registers & Z_REGISTERS_IDS) != 0) << id;
        }
}

TEST_F(ZObjectFactoryTableTest, EveryRowOfAnObjectsLayerClassIsRegisteredByThisLayer)
{
    // The classes this layer builds; their rows must not wait for another layer.
    const std::vector<std::string> ownClasses = {"ZIO", "ZLink", "ZComponentEditingAttributes",
                                                 "ZContainerEditingAttributes", "ZDeviceIOCard"};
    int checked = 0;
    for (const auto& row : parseTable())
    {
        if (std::find(ownClasses.begin(), ownClasses.end(), row.className) == ownClasses.end())
            continue;
        for (const auto& range : row.ranges)
            for (const int id : sampleIDs(range))
            {
                const auto* entry = ZObjectFactory::ZfindClass(id);
                // Here a missing registration is a failure, where the creation test simply skips
                // the ID.
                ASSERT_NE(nullptr, entry) << row.className << " not registered for " << id;
                EXPECT_EQ(row.className, std::string(entry->className)) << id;
                std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
                ASSERT_NE(nullptr, object) << id;
                EXPECT_EQ(row.className, classNameOf(*object)) << id;
                EXPECT_EQ(row.guiObjectID, object->guiObjectID) << id;
                // The card ranges are short enough for sampleIDs to return every ID, so this
                // counts IDs and not samples: 4 + 43 + 44 + 104 = 195.
                ++checked;
            }
    }
    // 80000, 90000, 231000, 231001 and the three card ranges (43 + 44 + 104 IDs).
    EXPECT_EQ(4 + 43 + 44 + 104, checked);
}
