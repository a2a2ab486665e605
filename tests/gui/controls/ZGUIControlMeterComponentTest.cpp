// Level meters in a real window: the segment layout, the levels the reported values light, the
// texts at the ends of the range, the peak mark held on a clock the test steps, and value
// changes that repaint only the segments between the old and the new level.
#include "gui/controls/ZGUIControlMeterComponent.h"

#include "ZIndicatorFixture.h"

using namespace zindicator;

namespace
{
constexpr ZorvanObjectID C_meterID = 112003, C_meterGuiID = 501302;
constexpr int C_textHeight = 18; // font size 12

using MeterFixture = IndicatorFixture<ZControlMeterComponent, ZGUIControlMeterComponent>;

// Builds the set-up function that a fixture applies to its model. The optional extra step runs
// last, so it can add to or override the type and segment count.
std::function<void(ZControlMeterComponent&)> meter(int type, int segments,
                                                   std::function<void(ZControlMeterComponent&)> more = {})
{
    // Everything is captured by value, because the returned function is called after these
    // parameters have gone out of scope.
    return [=](ZControlMeterComponent& m)
    {
        m.meterType = type;
        m.numLED = segments;
        // Calling an empty std::function throws, so the extra step is skipped when none was given.
        if (more)
            more(m);
    };
}

// Lit, unlit or peak, segment by segment from the bottom (or left).
std::string segmentsShown(MeterFixture& f)
{
    // All segments are read from one picture, so the string describes a single state even if a
    // later repaint would look different.
    const auto shot = f.shot();
    std::string out;
    for (int i = 0; i < f.gui->segmentCount; ++i)
    {
        const auto c = f.gui->ZgetSegmentArea(i).getCentre();
        const auto p = shot.getPixelAt(c.x, c.y);
        // The peak colour is tested first, so a marked segment is reported as P and not as lit. A
        // colour that matches none of the three becomes a question mark, which no expected string
        // contains.
        out += near(p, ZGUIConstant::C_componentMeterLedPeakColour) ? 'P'
               : near(p, f.gui->onColour)                          ? '#'
               : near(p, f.gui->offColour)                         ? '.'
                                                                   : '?';
    }
    return out;
}
} // namespace

TEST(ZGUIControlMeterComponentTest, SegmentsAreLaidOutFromTheSizeAndTheSegmentCount)
{
    struct Case
    {
        const char* what;
        int type, segments, width, height;
        int segmentWidth, segmentHeight, count;
    };
    // The text strip (18) and 10 more pixels come off the height, and 10 off the width. In the
    // first row 146 - 28 = 118 pixels hold 12 segments of 8 with 11 gaps of 2. When the wanted
    // count does not fit, segments shrink to 2 pixels at a pitch of 4 and the count drops: 28 / 4
    // = 7, and (60 - 10) / 4 = 12 after rounding down.
    const Case cases[] = {
        {"vertical, 12 of 8 pixels", 1, 12, 40, 146, 30, 8, 12},
        {"vertical 16 in 28 pixels: 2-pixel segments, 7 of them", 1, 16, 40, 28 + C_textHeight + 10, 30, 2, 7},
        {"no count: 16", 3, 0, 40, 16 * 10 - 2 + C_textHeight + 10, 30, 8, 16},
        {"horizontal, 12 of 10 pixels", 2, 12, 152, 60, 10, 60 - C_textHeight - 10, 12},
        {"horizontal 32 in 60 pixels: 2-pixel segments", 4, 32, 60, 60, 2, 60 - C_textHeight - 10, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MeterFixture f(C_meterID, C_meterGuiID, c.width, c.height, C_gainParameter, meter(c.type, c.segments));
        ASSERT_TRUE(f.ready());
        // Asserted first because the sizes in the table are computed from this text height; with
        // another one, the layout checks would fail for the wrong reason.
        ASSERT_EQ(f.gui->textHeight, C_textHeight);
        EXPECT_EQ(f.gui->segmentWidth, c.segmentWidth);
        EXPECT_EQ(f.gui->segmentHeight, c.segmentHeight);
        EXPECT_EQ(f.gui->segmentCount, c.count);
    }
}

TEST(ZGUIControlMeterComponentTest, ReportedValuesLightTheirShareOfTheSegments)
{
    // Gain -1000 .. 200 over 12 segments: one segment per 100.
    struct Case
    {
        int type, reported;
        const char* shown;
    };
    // The number of lit segments is (value + 1000) / 100 rounded down. -901 gives 0.99 and lights
    // none, -900 lights the first, 199 gives 11.99 and lights 11, and only the maximum of 200
    // lights all 12.
    const Case cases[] = {
        {1, -1000, "............"}, {1, -901, "............"}, {1, -900, "#..........."},
        {1, -500, "#####......."},  {1, 199, "###########."},  {1, 200, "############"},
        {2, -500, "#####......."},  {2, 200, "############"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("type " + juce::String(c.type) + ", " + juce::String(c.reported));
        const bool vertical = c.type == 1;
        // Both sizes are the ones that give exactly 12 segments in the layout test, so the same
        // strings serve for vertical and horizontal meters.
        MeterFixture f(C_meterID, C_meterGuiID, vertical ? 40 : 152, vertical ? 146 : 60, C_gainParameter,
                       meter(c.type, 12));
        ASSERT_TRUE(f.ready());
        f.report(c.reported);
        EXPECT_EQ(segmentsShown(f), c.shown);
    }

    // A range with nothing in it lights nothing.
    MeterFixture empty(C_meterID, C_meterGuiID, 40, 146, C_gainParameter, meter(1, 12,
                       [](ZControlMeterComponent& m) { m.maxValue = m.minValue = -500; }));
    ASSERT_TRUE(empty.ready());
    // Minimum and maximum are both -500, so working out the value's share of the range would mean
    // dividing 0 by 0. The report sits exactly on that single point.
    empty.report(-500);
    EXPECT_EQ(segmentsShown(empty), "............");
}

TEST(ZGUIControlMeterComponentTest, EndLabelsReplaceTheValueTextAtTheEndsOfTheRange)
{
    const auto strip = [](const juce::String& maxLabel, int reported)
    {
        MeterFixture f(C_meterID, C_meterGuiID, 60, 146, C_gainParameter,
                       meter(1, 12, [&](ZControlMeterComponent& m) { m.maxLabel = maxLabel; }));
        f.report(reported);
        const auto shot = f.shot();
        // A clipped image shares its pixels with the picture it was cut from; the copy gives the
        // caller an image of its own.
        return shot.getClippedImage(f.gui->ZgetLabelArea()).createCopy();
    };
    const auto same = [](const juce::Image& a, const juce::Image& b)
    {
        // Only the first image's size is used, so both must be equally large. That holds here
        // because each strip comes from a meter of the same size.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    // This shows that the strip really changes with the value. Without it, the equality checked
    // last could hold simply because nothing was drawn.
    EXPECT_FALSE(same(strip({}, 200), strip({}, -500))) << "the value is written";
    EXPECT_FALSE(same(strip("HOT", 200), strip({}, 200))) << "the label at the maximum";
    EXPECT_TRUE(same(strip("HOT", 100), strip({}, 100))) << "below the maximum: the value";
}

TEST(ZGUIControlMeterComponentTest, PeakMarkRisesAtOnceAndIsHeldForTwoSecondsAfterTheLastNewPeak)
{
    MeterFixture f(C_meterID, C_meterGuiID, 40, 146, C_gainParameter, meter(3, 12));
    ASSERT_TRUE(f.ready());
    f.report(-500);
    // The level is 5 segments and the mark takes the place of the topmost lit one, which leaves 4
    // drawn as lit below it.
    EXPECT_EQ(segmentsShown(f), "####P.......");
    f.clock.Zadvance(1500);
    f.report(-200);
    EXPECT_EQ(segmentsShown(f), "#######P....") << "the mark moves up at once";
    f.clock.Zadvance(100);
    f.report(-700);
    EXPECT_EQ(segmentsShown(f), "###....P....") << "held while the level falls";
    f.report(-400);
    EXPECT_EQ(segmentsShown(f), "######.P....") << "below the peak: no new peak";
    // The peak of -200 was set at 1500 ms and the clock stood at 1600, so this step reaches 3499,
    // 1999 ms after that peak. Counting from the first peak at 0 would have released the mark at
    // 2000 already, and counting from the latest report would hold it too long.
    f.clock.Zadvance(1899);
    EXPECT_EQ(segmentsShown(f), "######.P....");
    f.clock.Zadvance(1);
    EXPECT_FALSE(f.gui->ZisPeakHeld());
    EXPECT_EQ(segmentsShown(f), "######......") << "released 2 s after the last new peak";

    // A refresh from the model forgets the peak.
    f.report(0);
    EXPECT_EQ(segmentsShown(f), "#########P..");
    // The clock has not moved since the last report, so the mark disappears because of the refresh
    // and not because its time ran out. The level of 10 segments stays.
    f.gui->ZobtainDataFromModel();
    EXPECT_EQ(segmentsShown(f), "##########..");

    // Meters without peak hold show none.
    MeterFixture plain(C_meterID, C_meterGuiID, 40, 146, C_gainParameter, meter(1, 12));
    plain.report(-500);
    EXPECT_EQ(segmentsShown(plain), "#####.......");
}

TEST(ZGUIControlMeterComponentTest, AValueChangeRepaintsOnlyTheSegmentsBetweenTheLevelsAndTheText)
{
    for (int type : {1, 2})
    {
        SCOPED_TRACE("type " + juce::String(type));
        const bool vertical = type == 1;
        MeterFixture f(C_meterID, C_meterGuiID, vertical ? 40 : 152, vertical ? 146 : 60, C_gainParameter,
                       meter(type, 12));
        ASSERT_TRUE(f.ready());
        PaintProbe probe(*f.gui);
        // A horizontal bar's bottom row shares a line with the text strip: looked at without it.
        std::vector<juce::Rectangle<int>> areas;
        for (int i = 0; i < 12; ++i)
            areas.push_back(f.gui->ZgetSegmentArea(i).withTrimmedBottom(1));
        // The text strip goes in after the 12 segments and therefore has index 12 in the probe's
        // questions below.
        areas.push_back(f.gui->ZgetLabelArea());
        probe.watch(areas);
        // Declared outside the tries so that the failure message can show what the last one
        // touched.
        std::string touched;
        EXPECT_TRUE(probe.anyOf(3,
                                [&]
                                {
                                    // Every try starts from 3 lit segments again, so the step to
                                    // -500, which lights 5, always has to fill segments 3 and 4.
                                    f.report(-700);
                                    probe.settle();
                                    f.report(-500);
                                    probe.next();
                                    touched.clear();
                                    for (size_t i = 0; i < 12; ++i)
                                        touched += probe.touched(i) ? 'x' : '-';
                                    return touched.substr(3, 9) == "xx-------" && probe.touched(12);
                                }))
            << touched << ": segments 3 and 4 and the value text, none above";
        // Guards against a repaint that is small but incomplete: the whole bar must still show the
        // new level.
        EXPECT_EQ(segmentsShown(f), "#####.......");
    }
}
