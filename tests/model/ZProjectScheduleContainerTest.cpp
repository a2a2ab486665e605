// The project scheduler: entries, recurrence, the SCHEDULER element, the configuration
// rows and the scheduler configuration file.
#include "ZProjectListsTestSupport.h"
#include "model/project/ZProjectScheduleContainer.h"

#include <atomic>
#include <ctime>
#include <limits>
#include <thread>

using zlists::create;
using zlists::LogCapture;
using zlists::parse;
using zlists::write;

namespace
{
// Milliseconds of a local date and time.
juce::int64 localMs(int year, int month, int day, int hour, int minute)
{
    // Value initialisation leaves the seconds at 0, and the fields count years from 1900 and
    // months from 0, so May 2024 becomes 124 and 4. The result follows the machine's time zone, so
    // rows built from these times read the same in any zone.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value makes mktime work out daylight saving for that date. The 0 left by the
    // initialiser would claim standard time and could move summer times by an hour.
    t.tm_isdst = -1;
    // The cast binds before the multiplication, so the seconds are scaled to milliseconds in 64
    // bits.
    return (juce::int64) std::mktime(&t) * 1000;
}

std::unique_ptr<ZProjectScheduleContainer> newScheduler()
{
    return create<ZProjectScheduleContainer>(130017);
}

// The end date starts equal to the start, so a test that needs a different one sets it afterwards.
// The scheduler may change the name while adding: a second "Entry" comes back as "Entry-1".
ZProjectScheduleComponent* addEntry(ZProjectScheduleContainer& scheduler, const juce::String& name, juce::int64 start,
                                    juce::uint16 preset = 1)
{
    auto entry = create<ZProjectScheduleComponent>(78103, &scheduler);
    entry->name = name;
    entry->dateTime = start;
    entry->endDate = start;
    entry->presetID = preset;
    // The plain pointer is taken before ownership passes to the scheduler, so callers can go on
    // editing the entry but must not delete it.
    auto* raw = entry.release();
    EXPECT_TRUE(scheduler.ZaddChild(std::unique_ptr<ZBaseObject>(raw)));
    return raw;
}

juce::String row(ZProjectScheduleComponent& entry)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(entry.ZgenerateScheduleConfigFile(&out));
    return out.toString();
}

// The two entries show both forms of saving. The first has its ampersand escaped, its type as a
// number (2 is weekly) and an end date 86400000 ms, one day, after its start. The second has
// preset 200 and is written without PRESET_ID, DATETIME, END_DATE and TYPE.
const char* const C_goldenScheduler =
    "\n<SCHEDULER DEF_ID=\"130017\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
    " TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\" NAME=\"Name\">"
    "\n<SCHEDULE_OBJECT DEF_ID=\"78103\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" WIDTH=\"10\" HEIGHT=\"10\""
    " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" NAME=\"Morning &amp; more\""
    " PRESET_ID=\"3\" DATETIME=\"1714984200000\" END_DATE=\"1715070600000\" TYPE=\"2\">\n</SCHEDULE_OBJECT>"
    "\n<SCHEDULE_OBJECT DEF_ID=\"78103\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" WIDTH=\"10\" HEIGHT=\"10\""
    " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" NAME=\"Power off\">"
    "\n</SCHEDULE_OBJECT>"
    "\n</SCHEDULER>";
} // namespace

TEST(ZProjectScheduleContainer, NewEntryAndContainer)
{
    // Reading the clock before creation gives a lower bound for the entry's own time. Both can
    // fall in the same millisecond, hence the check for greater or equal.
    const juce::int64 before = juce::Time::currentTimeMillis();
    auto entry = create<ZProjectScheduleComponent>(114001);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->presetID, 1000);
    EXPECT_GE(entry->dateTime, before);
    EXPECT_EQ(entry->endDate, entry->dateTime);
    EXPECT_EQ(entry->recurringType, ZORVAN_SCHEDULE_ONE_TIME);

    auto scheduler = create<ZProjectScheduleContainer>(78102);
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->selectionTree, 5);
    EXPECT_NE(scheduler->uniqueNames, nullptr);
}

TEST(ZProjectScheduleContainer, OneTimeRowInLocalTime)
{
    auto entry = create<ZProjectScheduleComponent>(78103);
    entry->dateTime = localMs(2024, 5, 6, 8, 30);
    entry->endDate = localMs(2030, 1, 1, 0, 0); // not used by a one-time entry
    entry->presetID = 3;
    // END_DATE repeats the start although the field holds 2030. The dates are padded to two digits
    // while MONTH and DAY are not, and 6 May 2024, a Monday, gives day of week 1.
    EXPECT_EQ(row(*entry), "<SCHEDULE TYPE=\"OneTime\" PRESET=\"3\" START_DATE=\"2024-05-06\" END_DATE=\"2024-05-06\""
                           " TIME=\"08:30\" MONTH=\"5\" DAY=\"6\" DAY_OF_WEEK=\"1\"></SCHEDULE>\n");
}

TEST(ZProjectScheduleContainer, RecurrenceSetsTheEndDateOnceAndRefusesUnknownTypes)
{
    auto entry = create<ZProjectScheduleComponent>(78103);
    entry->dateTime = localMs(2024, 12, 31, 23, 5);
    entry->endDate = 0;
    entry->presetID = 12;
    // Leaving one-time replaces the end date of 0 with the start plus 86400000 ms. From 31
    // December 23:05 that falls on 1 January, so the row below also crosses the year.
    ASSERT_TRUE(entry->ZsetRecurringType(ZORVAN_SCHEDULE_WEEKLY));
    EXPECT_EQ(entry->endDate, entry->dateTime + 86400000);
    ASSERT_TRUE(entry->ZsetRecurringType(ZORVAN_SCHEDULE_MONTHLY));
    EXPECT_EQ(entry->endDate, entry->dateTime + 86400000);
    EXPECT_EQ(row(*entry), "<SCHEDULE TYPE=\"Monthly\" PRESET=\"12\" START_DATE=\"2024-12-31\" END_DATE=\"2025-01-01\""
                           " TIME=\"23:05\" MONTH=\"12\" DAY=\"31\" DAY_OF_WEEK=\"2\"></SCHEDULE>\n");

    // The position in this array is the numeric type, so the order must match the enum: 0 is
    // one-time and 4 yearly. The loop ends on yearly, which the check after the refused values
    // relies on.
    const char* const names[] = {"OneTime", "Daily", "Weekly", "Monthly", "Yearly"};
    for (int type = 0; type <= 4; ++type)
    {
        ASSERT_TRUE(entry->ZsetRecurringType(type));
        EXPECT_TRUE(row(*entry).startsWith(juce::String("<SCHEDULE TYPE=\"") + names[type] + "\""));
    }

    // Cleared here because the accepted changes above may have set it; after this, a set flag
    // could only come from a refused call.
    entry->modified = false;
    LogCapture log;
    // -1 and 5 lie just outside the valid range 0 to 4, and 1000 far beyond it.
    for (int bad : {-1, 5, 1000})
        EXPECT_FALSE(entry->ZsetRecurringType(bad));
    EXPECT_EQ(entry->recurringType, ZORVAN_SCHEDULE_YEARLY);
    EXPECT_FALSE(entry->modified);
    EXPECT_EQ(log.count("ZProjectScheduleComponent::ZsetRecurringType: Invalid recurring type:"), 3);
}

// Leaving one-time near the last instant holds the end date there instead of wrapping around.
TEST(ZProjectScheduleContainer, RecurrenceNearTheLastInstantHoldsTheEndDate)
{
    auto entry = create<ZProjectScheduleComponent>(78103);
    const juce::int64 last = std::numeric_limits<juce::int64>::max();
    // Adding a day overflows for the first start, overflows by exactly one for the second, and
    // lands exactly on the last value for the third. All three must end at the same instant.
    for (juce::int64 start : {last, last - 86400000 + 1, last - 86400000})
    {
        // The end date is set on leaving one-time, so each round has to go back to one-time first.
        // Writing the field directly avoids the setter's effect on the end date.
        entry->recurringType = ZORVAN_SCHEDULE_ONE_TIME;
        entry->dateTime = start;
        ASSERT_TRUE(entry->ZsetRecurringType(ZORVAN_SCHEDULE_DAILY));
        EXPECT_EQ(entry->endDate, last) << start;
    }
}

TEST(ZProjectScheduleContainer, WritesTheGoldenElementAndReadsItBackByteForByte)
{
    auto scheduler = newScheduler();
    auto* morning = addEntry(*scheduler, "Morning & more", 1714984200000LL, 3);
    morning->endDate = 1715070600000LL;
    morning->recurringType = ZORVAN_SCHEDULE_WEEKLY;
    // This entry has a real time and a daily type in memory, which shows that the writer drops
    // them because of preset 200.
    auto* powerOff = addEntry(*scheduler, "Power off", 1714984200000LL, 200);
    powerOff->recurringType = ZORVAN_SCHEDULE_DAILY;
    const juce::String saved = write(*scheduler);
    EXPECT_EQ(saved, C_goldenScheduler);

    auto xml = parse(saved);
    auto loaded = newScheduler();
    ASSERT_TRUE(loaded->ZloadXML(xml.get()));
    ASSERT_EQ(loaded->children.size(), 2);
    // Saving the loaded copy again compares each written attribute at once, but not the fields
    // left out for preset 200; those are checked one by one below.
    EXPECT_EQ(write(*loaded), saved);
    // An entry with preset 200 keeps no times or type of its own.
    auto* reread = dynamic_cast<ZProjectScheduleComponent*>(loaded->children[1]);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->presetID, 200);
    EXPECT_EQ(reread->dateTime, 0);
    EXPECT_EQ(reread->endDate, 0);
    EXPECT_EQ(reread->recurringType, ZORVAN_SCHEDULE_ONE_TIME);
}

TEST(ZProjectScheduleContainer, TypeOutsideTheTableIsRefusedOnLoad)
{
    // A and B have types above and below the table. Each is logged and left one-time, yet the
    // entry stays and the load still succeeds. C tests lenient number reading: " -77x" skips the
    // space, takes the sign and stops at the x, giving -77.
    auto xml =
        parse("<SCHEDULER DEF_ID=\"78102\">"
              "<SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"A\" PRESET_ID=\"4\" DATETIME=\"1000\" TYPE=\"9\"/>"
              "<SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"B\" PRESET_ID=\"4\" DATETIME=\"1000\" TYPE=\"-2147483648\"/>"
              "<SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"C\" PRESET_ID=\"70004\" DATETIME=\" -77x\" TYPE=\"4\"/>"
              "</SCHEDULER>");
    auto scheduler = newScheduler();
    LogCapture log;
    ASSERT_TRUE(scheduler->ZloadXML(xml.get()));
    ASSERT_EQ(scheduler->children.size(), 3);
    EXPECT_EQ(log.count("ZProjectScheduleComponent::ZloadXMLAttribute: Invalid recurring type:"), 2);
    auto* a = dynamic_cast<ZProjectScheduleComponent*>(scheduler->children[0]);
    auto* c = dynamic_cast<ZProjectScheduleComponent*>(scheduler->children[2]);
    EXPECT_EQ(a->recurringType, ZORVAN_SCHEDULE_ONE_TIME);
    EXPECT_TRUE(row(*a).startsWith("<SCHEDULE TYPE=\"OneTime\" PRESET=\"4\""));
    EXPECT_EQ(c->recurringType, ZORVAN_SCHEDULE_YEARLY);
    // 70004 - 65536 = 4468, so that is the preset the entry ends up with.
    EXPECT_EQ(c->presetID, (juce::uint16) 70004); // kept to 16 bits as atoi and a 16-bit field give
    EXPECT_EQ(c->dateTime, -77);
    EXPECT_EQ(c->endDate, 0);

    // A type put in place directly is never used as an index either.
    c->recurringType = (ZorvanScheduleRecurringType) 17;
    juce::MemoryOutputStream out;
    EXPECT_FALSE(c->ZgenerateScheduleConfigFile(&out));
    // The type is rejected before any output, so a refused row leaves no partial text in the
    // stream.
    EXPECT_EQ(out.getDataSize(), 0u);
}

TEST(ZProjectScheduleContainer, SortedListsByDateTimeAndByName)
{
    // The entries are added out of date order, and their hours disagree with their dates: ordering
    // by time of day alone would put the 22:00 entry last, though its date is the earliest.
    auto scheduler = newScheduler();
    auto* late = addEntry(*scheduler, "b", localMs(2024, 1, 1, 6, 0));
    auto* early = addEntry(*scheduler, "a", localMs(2023, 1, 1, 22, 0));
    auto* middle = addEntry(*scheduler, "c", localMs(2023, 6, 1, 7, 0));

    juce::Array<ZProjectScheduleComponent*> byDate;
    scheduler->ZfillScheduleList(byDate, false);
    EXPECT_EQ(byDate, juce::Array<ZProjectScheduleComponent*>(early, middle, late));

    juce::Array<ZProjectScheduleComponent*> byName;
    scheduler->ZfillScheduleList(byName, true);
    EXPECT_EQ(byName, juce::Array<ZProjectScheduleComponent*>(early, late, middle));

    // The list is not emptied first.
    scheduler->ZfillScheduleList(byName, true);
    // The second call adds three entries to the three already present, so a caller that reuses an
    // array must clear it to avoid duplicates.
    EXPECT_EQ(byName.size(), 6);
}

TEST(ZProjectScheduleContainer, EqualKeysGoAfterTheEntryMetInTheSearch)
{
    auto scheduler = newScheduler();
    const juce::int64 t = 5000;
    auto* a = addEntry(*scheduler, "a", t);
    auto* b = addEntry(*scheduler, "b", t);
    auto* c = addEntry(*scheduler, "c", t);
    juce::Array<ZProjectScheduleComponent*> list;
    scheduler->ZfillScheduleList(list, false);
    // With equal times, c goes directly after a and ahead of b, so ties do not keep the order in
    // which entries were added. Code that shows this list must not rely on that order.
    EXPECT_EQ(list, juce::Array<ZProjectScheduleComponent*>(a, c, b));
}

TEST(ZProjectScheduleContainer, EditingKeepsNamesUniqueAndOrdersCompact)
{
    auto scheduler = newScheduler();
    auto* first = addEntry(*scheduler, "Entry", 1);
    auto* second = addEntry(*scheduler, "Entry", 2);
    auto* third = addEntry(*scheduler, "Other", 3);
    EXPECT_EQ(second->name, "Entry-1");
    // Cleared after the additions so that the check below can credit the flag to the removal
    // alone.
    scheduler->modified = false;

    scheduler->ZremoveChild(first);
    EXPECT_TRUE(scheduler->modified);
    // Removing the first entry closes the gap: display orders 1 and 2 become 0 and 1.
    EXPECT_EQ(second->displayOrder, 0);
    EXPECT_EQ(third->displayOrder, 1);
    EXPECT_TRUE(second->ZreplaceName("Entry")); // the removed entry's name is free again
    // The second entry now holds "Entry", and "entry" is refused because names are compared
    // without regard to case. This check depends on the rename just before it.
    EXPECT_FALSE(third->ZreplaceName("entry"));

    auto* fourth = addEntry(*scheduler, "New", 4);
    // IDs 1, 2 and 3 were given out and 1 came free, so a low ID does not mean an older entry. The
    // display order still puts the new entry last.
    EXPECT_EQ(fourth->componentID, 1); // the freed ID is reused
    EXPECT_EQ(fourth->displayOrder, 2);

    scheduler->ZclearContainer();
    EXPECT_EQ(scheduler->children.size(), 0);
}

TEST(ZProjectScheduleContainer, CloneCopiesTheEntry)
{
    auto scheduler = newScheduler();
    auto* entry = addEntry(*scheduler, "Source", 123, 9);
    // Each field gets its own value, because an end date equal to the start would hide a copy that
    // mixed up the two.
    entry->endDate = 456;
    entry->recurringType = ZORVAN_SCHEDULE_YEARLY;
    auto target = newScheduler();
    scheduler->ZcontainerClone(target.get());
    ASSERT_EQ(target->children.size(), 1);
    auto* copy = dynamic_cast<ZProjectScheduleComponent*>(target->children[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Source");
    EXPECT_EQ(copy->presetID, 9);
    EXPECT_EQ(copy->dateTime, 123);
    EXPECT_EQ(copy->endDate, 456);
    EXPECT_EQ(copy->recurringType, ZORVAN_SCHEDULE_YEARLY);

    LogCapture log;
    entry->ZobjectClone(nullptr, false);
    // A null target is reported once by the base class and once by the entry class, so the derived
    // clone does its own check after the base one has run.
    EXPECT_EQ(log.count("ZNamedComponent::ZobjectClone: Invalid object type!"), 1);
    EXPECT_EQ(log.count("ZProjectScheduleComponent::ZobjectClone: Invalid object type!"), 1);
}

TEST(ZProjectScheduleContainer, CompiledFileThroughATemporaryFile)
{
    ztest::TempFolder folder;
    const juce::File target = folder.file("systemScheduler.conf");
    auto scheduler = newScheduler();
    // An empty scheduler still produces a complete file with an empty list.
    ASSERT_TRUE(scheduler->ZcompileScheduler(target));
    EXPECT_EQ(target.loadFileAsString(),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<SCHEDULE_LIST>\n</SCHEDULE_LIST>\n</ZORVAN>");

    auto* entry = addEntry(*scheduler, "Morning", localMs(2024, 5, 6, 8, 30), 3);
    ASSERT_TRUE(scheduler->ZcompileScheduler(target));
    // The row brings its own line break, so the closing list tag starts on a new line without an
    // extra separator.
    EXPECT_EQ(target.loadFileAsString(), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<SCHEDULE_LIST>\n" +
                                             row(*entry) + "</SCHEDULE_LIST>\n</ZORVAN>");
    // The text goes through a temporary file named after the target with "temp_" in front, in the
    // same folder. After success only the target may remain.
    EXPECT_FALSE(folder.file("temp_systemScheduler.conf").exists());
    EXPECT_EQ(folder.dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST(ZProjectScheduleContainer, TheFileNeverDisappearsWhileItIsReplaced)
{
    // A crash at any moment of a compile must leave a file: a reader polling the folder
    // while the file is replaced again and again must always find one.
    ztest::TempFolder folder;
    const juce::File target = folder.file("systemScheduler.conf");
    auto scheduler = newScheduler();
    addEntry(*scheduler, "Morning", 1000, 3);
    // The file must exist before the reader starts, otherwise the reader would count its absence
    // before the first compile as a miss.
    ASSERT_TRUE(scheduler->ZcompileScheduler(target));

    // Both threads touch these two values while running, so they are atomic.
    std::atomic<bool> done{false};
    std::atomic<int> missing{0};
    std::thread reader(
        [&]
        {
            while (!done)
                if (!target.existsAsFile())
                    ++missing;
        });
    // Stops at the first miss, since one is enough to fail. The check inside is EXPECT and not
    // ASSERT, because ASSERT would return from the test with the thread still joinable, and
    // destroying such a thread ends the program.
    for (int i = 0; i < 50 && missing == 0; ++i)
        EXPECT_TRUE(scheduler->ZcompileScheduler(target));
    done = true;
    // The reader holds references to locals of this test, so it must finish before they go out of
    // scope. The flag has to be set first, or the join would wait forever.
    reader.join();
    EXPECT_EQ(missing, 0);
}

TEST(ZProjectScheduleContainer, FailedCompileLeavesTheFileAsItWas)
{
    ztest::TempFolder folder;
    const juce::File target = folder.file("systemScheduler.conf");
    ASSERT_TRUE(target.replaceWithText("previous"));
    auto scheduler = newScheduler();
    addEntry(*scheduler, "Morning", 1000, 3);

    LogCapture log;
    // A directory at the temporary file's path makes it impossible to create that file, which
    // forces the failure at the first stage.
    ASSERT_TRUE(folder.file("temp_systemScheduler.conf").createDirectory());
    EXPECT_FALSE(scheduler->ZcompileScheduler(target));
    EXPECT_EQ(log.count(
                  "ZProjectScheduleContainer::ZcompileScheduler: Cannot create config files. Scheduler NOT saved!"),
              1);
    EXPECT_EQ(target.loadFileAsString(), "previous");

    // A row that cannot be written fails the compile.
    dynamic_cast<ZProjectScheduleComponent*>(scheduler->children[0])->recurringType = (ZorvanScheduleRecurringType) 8;
    // The blocking directory has to go so that the compile gets past creating the file and fails
    // on the row instead. The different log message confirms which stage failed.
    folder.file("temp_systemScheduler.conf").deleteRecursively();
    EXPECT_FALSE(scheduler->ZcompileScheduler(target));
    EXPECT_EQ(log.count("ZProjectScheduleContainer::ZcompileScheduler: Cannot schedule config files. Data NOT saved!"),
              1);
    EXPECT_EQ(target.loadFileAsString(), "previous");
    EXPECT_FALSE(folder.file("temp_systemScheduler.conf").exists());

    // Every write of the text is checked.
    dynamic_cast<ZProjectScheduleComponent*>(scheduler->children[0])->recurringType = ZORVAN_SCHEDULE_DAILY;
    // A successful write gives the full size, from which the last capacity below is derived.
    juce::MemoryOutputStream whole;
    ASSERT_TRUE(scheduler->ZwriteScheduleConfig(&whole));
    // The capacities make the output fail at the very start, partway through, and one byte short
    // of the end, so an unchecked final write would show up too.
    for (size_t capacity : {(size_t) 0, (size_t) 60, whole.getDataSize() - 1})
    {
        zlists::FailingStream stream(capacity);
        EXPECT_FALSE(scheduler->ZwriteScheduleConfig(&stream)) << capacity;
    }
}

TEST(ZProjectScheduleContainer, ListsHoldOnlyTheirOwnEntries)
{
    // An object of another class would be written under its own tag and lost on reading.
    auto scheduler = newScheduler();
    auto entry = create<ZProjectScheduleComponent>(78103);
    LogCapture log;
    auto xml = parse("<SCHEDULER DEF_ID=\"130017\">"
                     "<SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"Kept\"/>"
                     "<SCHEDULE_OBJECT DEF_ID=\"114000\" NAME=\"Not an entry\"/>"
                     "</SCHEDULER>");
    // Unlike an unknown TYPE, a foreign object makes the whole load fail. The entry read before it
    // is not rolled back, so the scheduler is left with one child.
    EXPECT_FALSE(scheduler->ZloadXML(xml.get()));
    EXPECT_EQ(scheduler->children.size(), 1);
    EXPECT_EQ(log.count("ZProjectScheduleContainer::ZaddChild: Not a schedule entry. Object ID:114000"), 1);

    auto preset = create<ZBaseObject>(78101);
    EXPECT_FALSE(scheduler->ZaddChild(std::move(preset)));
    EXPECT_EQ(scheduler->children.size(), 1);
    // A refused object does not block later additions: a real entry is still accepted.
    EXPECT_TRUE(scheduler->ZaddChild(std::move(entry)));
}
