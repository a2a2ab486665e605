// A control page of 1,000 drawing items (shapes, labels, page buttons and 100 images sharing 10
// pictures) on the run-time display: showing it decodes each picture once ("decodes_per_picture",
// goal at most 1), and painting the whole page is compared with drawing the same rectangles,
// ellipses, lines, texts and pictures straight into an image ("ratio", goal at most 2).
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"

#include "gui/canvas/ZGUIDrawingItems.h"
#include "gui/foundation/ZPictureSource.h"
#include "gui/panels/ZControlDisplay.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"

#include <memory>
#include <vector>

namespace
{
// With 40 columns these items fill 25 rows, and at 50 pixels a cell the page is 2000 by 1250. The
// painting loop below relies on the same constants.
constexpr int C_items = 1000;
constexpr int C_images = 100;
constexpr int C_pictures = 10;
constexpr int C_columns = 40;
constexpr int C_cell = 50;

// Makes the PNG bytes of picture n. The same n gives the same picture, which lets the page and the
// plain drawing both call it and still show the same thing.
juce::MemoryBlock zpicture(int n)
{
    juce::Image image(juce::Image::ARGB, 64, 64, true);
    {
        juce::Graphics g(image);
        // The cast comes before the division, so picture 3 gets hue 0.3; whole-number division
        // would give hue 0 to all ten and make them one picture.
        g.fillAll(juce::Colour::fromHSV((float) n / C_pictures, 0.8f, 0.9f, 1.0f));
        g.setColour(juce::Colours::black);
        g.drawEllipse(8.0f, 8.0f, 48.0f, 48.0f, 3.0f);
    }
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return out.getMemoryBlock();
}

// An item made by the object factory, so that it names its on-screen twin.
template <class Model>
Model* zmake(int id)
{
    // The number must belong to the Model type, otherwise the cast gives null. The item has no
    // parent and no owner until the caller hands it to a container.
    return dynamic_cast<Model*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
}

// Builds the page from a repeating pattern of ten kinds: 100 images, 300 labels, 200 rectangles,
// 200 ellipses, 100 lines and 100 page buttons. The painting loop picks its kinds by the same
// remainder, so a change of pattern here has to be made there too.
struct Page
{
    Page()
    {
        static_cast<ZBaseContainer&>(page).width = C_columns * C_cell;
        // The division is exact for 1,000 items in 40 columns. A count that is no multiple of the
        // columns would leave its last, partly filled row below the page's edge.
        static_cast<ZBaseContainer&>(page).height = (C_items / C_columns) * C_cell;
        std::vector<juce::MemoryBlock> pictures;
        for (int p = 0; p < C_pictures; ++p)
            pictures.push_back(zpicture(p));
        for (int i = 0; i < C_items; ++i)
        {
            ZDrawingComponent* item = nullptr;
            const int kind = i % 10;
            if (kind == 0)
            {
                auto* image = zmake<ZDrawingImageComponent>(112101);
                // Images stand at every tenth index, so i / 10 numbers them and the remainder
                // picks the picture: item 370 is image 37 and shows picture 7. Each picture is
                // thus used by ten images.
                image->imageName = "picture" + juce::String(i / 10 % C_pictures) + ".png";
                image->imageData = pictures[(size_t) (i / 10 % C_pictures)];
                item = image;
            }
            else if (kind <= 3)
            {
                auto* label = zmake<ZDrawingLabelComponent>(112100);
                label->labelText = "Zone " + juce::String(i);
                label->fillColour = "lightblue";
                label->borderColour = "black";
                label->textColour = "black";
                item = label;
            }
            else if (kind <= 5)
            {
                auto* rectangle = zmake<ZDrawingRectangleComponent>(112102);
                // Kind 4 is filled and kind 5 is an outline, so half of the rectangles take each
                // path; the ellipses are split the same way by kinds 6 and 7.
                rectangle->fillArea = kind == 4;
                rectangle->lineThickness = 2;
                item = rectangle;
            }
            else if (kind <= 7)
            {
                auto* ellipse = zmake<ZDrawingEllipseComponent>(112104);
                ellipse->fillArea = kind == 6;
                ellipse->lineThickness = 2;
                item = ellipse;
            }
            else if (kind == 8)
            {
                auto* line = zmake<ZDrawingLineComponent>(112103);
                // The index of a line ends in 8 and is even, so this gives the odd types from 1 to
                // 15: item 8 gets 9, item 18 gets 3 and item 48 gets 1.
                line->lineType = 1 + i % 16;
                line->lineThickness = 2;
                item = line;
            }
            else
            {
                auto* button = zmake<ZDrawingPageButtonComponent>(112016);
                button->pageName = "Page " + juce::String(i);
                button->fillColour = "grey";
                button->textColour = "white";
                item = button;
            }
            // A margin of 2 on each side leaves a 46 pixel square in its cell, so neighbours never
            // touch: item 85, in column 5 of row 2, lies at x 252, y 102.
            item->x = (i % C_columns) * C_cell + 2;
            item->y = (i / C_columns) * C_cell + 2;
            item->width = C_cell - 4;
            item->height = C_cell - 4;
            page.ZaddChild(std::unique_ptr<ZBaseObject>(item));
        }
    }
    ZControlPanelContainer page;
};
} // namespace

static void BM_DrawingPagePaint(benchmark::State& state)
{
    // Declared before the display, which holds a pointer to its container, so the page is
    // destroyed after it.
    Page p;
    // Drops cached images that nobody holds any more, so that pictures left by an earlier
    // benchmark do not warm JUCE's cache before the count.
    juce::ImageCache::releaseUnusedImages();
    // The built-in blank picture the text buttons hold is decoded before counting: it is none of
    // the page's pictures.
    const auto blank = ZPictureSource::ZblankImage();
    // The counter is a running total, so its value is kept before the display exists and
    // subtracted once the items have been built.
    const auto decodesBefore = ZPictureSource::ZdecodeCount();
    ZControlDisplay display(&p.page);
    display.setBounds(0, 0, static_cast<ZBaseContainer&>(p.page).width, static_cast<ZBaseContainer&>(p.page).height);
    display.ZinstantiateContainerGUIComponent();
    // Read before the plain drawing's pictures are decoded through the same class below, as those
    // are not the page's work.
    const double decodes = (double) (ZPictureSource::ZdecodeCount() - decodesBefore);

    std::vector<juce::Image> pictures;
    for (int n = 0; n < C_pictures; ++n)
    {
        const auto bytes = zpicture(n);
        // Decoded ahead of the loop, so the plain drawing is timed for its drawing alone.
        pictures.push_back(ZPictureSource::Zdecode(bytes.getData(), bytes.getSize(), 4096, false));
    }
    std::vector<double> page, floor;
    for (auto _ : state)
    {
        double start = ZthreadSeconds();
        // Scale 1 gives an image of the page's own size, and the plain image takes its size from
        // it, so both sides fill the same number of pixels.
        auto image = display.createComponentSnapshot(display.getLocalBounds(), true, 1.0f);
        page.push_back(ZthreadSeconds() - start);
        start = ZthreadSeconds();
        // Making and clearing the image is inside the plain time, because the snapshot has to make
        // its own image too.
        juce::Image plain(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        {
            juce::Graphics g(plain);
            g.setFont(15.0f);
            for (int i = 0; i < C_items; ++i)
            {
                // The same position and size as the item with this index has on the page; the two
                // formulas must change together.
                const juce::Rectangle<int> r((i % C_columns) * C_cell + 2, (i / C_columns) * C_cell + 2, C_cell - 4,
                                             C_cell - 4);
                const int kind = i % 10;
                if (kind == 0)
                    g.drawImage(pictures[(size_t) (i / 10 % C_pictures)], r.toFloat(),
                                juce::RectanglePlacement::stretchToFit);
                else if (kind <= 3 || kind == 9)
                {
                    // Page buttons, kind 9, are drawn here as labels are: a rounded box with one
                    // fitted text.
                    g.setColour(juce::Colours::lightblue);
                    g.fillRoundedRectangle(r.toFloat(), 5.0f);
                    g.setColour(juce::Colours::black);
                    g.drawRoundedRectangle(r.toFloat().reduced(1.0f), 3.0f, 1.0f);
                    g.drawFittedText("Zone " + juce::String(i), r, juce::Justification::centred, 5);
                }
                else if (kind <= 5)
                {
                    g.setColour(juce::Colours::black);
                    if (kind == 4)
                        g.fillRect(r);
                    g.drawRect(r, 2);
                }
                else if (kind <= 7)
                {
                    g.setColour(juce::Colours::black);
                    if (kind == 6)
                        g.fillEllipse(r.toFloat());
                    g.drawEllipse(r.toFloat().reduced(1.0f), 2.0f);
                }
                else
                {
                    g.setColour(juce::Colours::black);
                    g.drawLine((float) r.getX(), (float) r.getCentreY(), (float) r.getRight(), (float) r.getCentreY(),
                               2.0f);
                }
            }
        }
        floor.push_back(ZthreadSeconds() - start);
        // Reading a pixel gives the drawing a visible use, so that it cannot be optimised away.
        benchmark::DoNotOptimize(plain.getPixelAt(1, 1));
    }
    state.counters["page_ms"] = Zmedian(page) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floor) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(page, floor), 2.0);
    // Ten decodes for the ten pictures give 1.0; a single picture decoded twice gives 1.1 and
    // misses the goal.
    ZgoalAtMost(state, "decodes_per_picture", decodes / C_pictures, 1.0);
}
BENCHMARK(BM_DrawingPagePaint)->Iterations(7)->Unit(benchmark::kMillisecond);
#endif
