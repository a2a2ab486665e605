// A module's editor opened from its schematic block shows what a person needs to read: an option
// box draws its chosen text (Mute "Off", Band Type "Peak"), and a choice made in it is drawn too.
#include "ZJourneySupport.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "gui/controls/ZGUIControlMeterComponent.h"
#include "model/controls/ZControlGraphComponent.h"
#include "model/controls/ZControlMeterComponent.h"

using namespace zjourney;

namespace
{
struct ModuleEditorJourney : Journey
{
    // The option boxes of a module page, in page order.
    static std::vector<ZGUIControlDialComponent*> optionBoxes(ZBaseContainer& page)
    {
        std::vector<ZGUIControlDialComponent*> boxes;
        for (auto* child : page.ZgetChildList())
            if (auto* dial = dynamic_cast<ZGUIControlDialComponent*>(child); dial != nullptr && dial->optionList)
                boxes.push_back(dial);
        return boxes;
    }

    // The module's editor holds a response graph bound to the module, drawn on the screen.
    ZGUIControlGraphComponent* graphOf(ZEditorPanel& schematicPanel, const char* name, int graphType, int minBands)
    {
        SCOPED_TRACE(name);
        auto* module = schematicModule("DSP-1", name);
        auto* page = openModulePage(schematicPanel, "DSP-1", name);
        if (module == nullptr || page == nullptr || page->display == nullptr)
        {
            ADD_FAILURE() << "no editor opened";
            return nullptr;
        }
        auto* graph = firstOf<ZGUIControlGraphComponent>(*page->display);
        auto* model = graph != nullptr ? graph->ZgetGraphModel() : nullptr;
        if (model == nullptr)
        {
            ADD_FAILURE() << "no response graph";
            return nullptr;
        }
        EXPECT_GE(model->ZgetBandCount(graphType), minBands);
        auto* bandGain = model->ZgetBandParameter(graphType, 0, 0);
        EXPECT_TRUE(bandGain != nullptr && bandGain->ZgetModulePermID() == module->componentID)
            << "the gain of band 1 is not bound to the module";
        EXPECT_TRUE(checkScreenshot(juce::String("graph-") + name, {graph}, {}));
        return graph;
    }

    template <class T>
    static T* firstOf(ZBaseContainer& page)
    {
        for (auto* child : page.ZgetChildList())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    // How many pixels of the box's text area shown on the screen are drawn in its text colour
    // (-1 when none of it shows).
    int textPixelsOf(ZGUIControlDialComponent& box)
    {
        auto& list = *box.optionList;
        const juce::Image shot = screenshotOf(console());
        const auto area = console()
                              .getLocalArea(&list, list.ZgetTextBounds())
                              .getIntersection(shownArea(console(), list))
                              .getIntersection(shot.getBounds());
        if (area.getHeight() < 10)
            return -1;
        const auto ink = list.findColour(juce::ComboBox::textColourId);
        return ztest::ZcountPixels(shot, area,
                                   [&](juce::Colour c)
                                   {
                                       return std::abs(c.getRed() - ink.getRed()) < 60 &&
                                              std::abs(c.getGreen() - ink.getGreen()) < 60 &&
                                              std::abs(c.getBlue() - ink.getBlue()) < 60;
                                   });
    }
};
} // namespace

TEST_F(ModuleEditorJourney, OptionBoxesDrawTheirChosenText)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_TRUE(schematicPanel != nullptr);

    // Mute chosen on in the Gain editor: the module is muted and the box reads "On".
    {
        auto* gainPage = openModulePage(*schematicPanel, "DSP-1", "Gain");
        ASSERT_TRUE(gainPage != nullptr && gainPage->display != nullptr);
        auto* mute = optionBoxes(*gainPage->display).at(0);
        auto* gain = schematicModule("DSP-1", "Gain");
        ASSERT_NE(gain, nullptr);
        ASSERT_TRUE(user.ZchooseInList(*mute->optionList, "On"));
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return (int) storedValue(*gain, *mute) == 1; }))
            << storedValue(*gain, *mute).toString();
        EXPECT_EQ(mute->optionList->getText(), "On");
        EXPECT_GE(textPixelsOf(*mute), 20);
    }

    struct Case
    {
        const char* module;
        std::vector<juce::String> shown;
        bool inView;
    };
    // The PEQ's boxes lie below its graph, out of the editor's view: their text is checked only.
    for (const auto& c : {Case{"Gain", {"On"}, true}, Case{"PEQ", {"Peak", "Off"}, false}})
    {
        SCOPED_TRACE(c.module);
        auto* page = openModulePage(*schematicPanel, "DSP-1", c.module);
        ASSERT_TRUE(page != nullptr && page->display != nullptr);
        const auto boxes = optionBoxes(*page->display);
        ASSERT_EQ(boxes.size(), c.shown.size());
        int drawn = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            auto& list = *boxes[i]->optionList;
            EXPECT_EQ(list.getText(), c.shown[i]);
            // The text has room beside the arrow, and is drawn on the screen.
            EXPECT_GE(list.ZgetTextBounds().getWidth(), list.getWidth() / 2);
            const int pixels = textPixelsOf(*boxes[i]);
            if (pixels < 0)
                continue; // scrolled out of the editor's view
            ++drawn;
            EXPECT_GE(pixels, 20) << "no text drawn in option box " << (int) i;
        }
        if (c.inView)
        {
            EXPECT_GE(drawn, 1) << "no option box shows";
        }
    }
}

// A filter module's editor opens with its response graph, bound band by band to the module, and
// follows a value turned in the editor; a level meter's editor shows a meter bound to its level.
TEST_F(ModuleEditorJourney, FilterEditorsShowTheirGraphAndMeterEditorsTheirLevel)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design =
        writeDesignProject(home.getChildFile("filters.pjxml"), {{3, "Input"}, {11, "PEQ"}, {12, "GEQ"}, {30, "Meter"}});
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_TRUE(schematicPanel != nullptr);

    // The level meter's editor: a meter bound to the module's level.
    auto* meterModule = schematicModule("DSP-1", "Meter");
    auto* meterPage = openModulePage(*schematicPanel, "DSP-1", "Meter");
    ASSERT_TRUE(meterModule != nullptr && meterPage != nullptr && meterPage->display != nullptr);
    auto* meter = firstOf<ZGUIControlMeterComponent>(*meterPage->display);
    ASSERT_NE(meter, nullptr) << "no meter in the level meter's editor";
    auto* meterModel = dynamic_cast<ZControlMeterComponent*>(meter->ZgetControlModel());
    ASSERT_TRUE(meterModel != nullptr && !meterModel->parameterList.isEmpty());
    auto* level = dynamic_cast<ZDSPParameterID*>(meterModel->parameterList[0]);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ZgetModulePermID(), meterModule->componentID);
    EXPECT_TRUE(checkScreenshot("meter-editor", {meter}, {}));

    auto* peqGraph = graphOf(*schematicPanel, "PEQ", 0, 1);
    ASSERT_NE(peqGraph, nullptr);

    // The PEQ's band gain turned in its editor moves the graph's band.
    auto* module = schematicModule("DSP-1", "PEQ");
    ASSERT_NE(module, nullptr);
    auto* page = schematicPanel->childControlPanels.at(module->componentID).get();
    ASSERT_TRUE(page != nullptr && page->display != nullptr);
    auto* model = peqGraph->ZgetGraphModel();
    ZGUIControlDialComponent* bandGainDial = nullptr;
    for (auto* child : page->display->ZgetChildList())
        if (auto* dial = dynamic_cast<ZGUIControlDialComponent*>(child))
            if (auto* m = dial->ZgetDialModel(); m != nullptr && !m->parameterList.isEmpty())
                if (auto* p = dynamic_cast<ZDSPParameterID*>(m->parameterList[0]);
                    p != nullptr && p->ZgetDSPParamID() == model->ZgetBandParameter(0, 0, 0)->ZgetDSPParamID())
                    bandGainDial = dial;
    ASSERT_NE(bandGainDial, nullptr);
    // The dial lies below the graph: the editor is scrolled down to it, as its scroll bar does.
    if (page->scrollWindow != nullptr)
        page->scrollWindow->setViewPosition(0, bandGainDial->getY() - 10);
    ztest::ZpumpFor(100);
    const int before = model->ZgetGraphRawValue(0, 0, 0);
    ASSERT_TRUE(turnDial(*bandGainDial, 20));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return model->ZgetGraphRawValue(0, 0, 0) != before; }))
        << "the graph did not follow the band gain";
    EXPECT_EQ(model->ZgetGraphRawValue(0, 0, 0), bandGainDial->ZgetShownValue());
}

// The graphic equaliser's editor opens with its graph, a band per fader (10 at least).
TEST_F(ModuleEditorJourney, GraphicEqualiserEditorShowsItsGraph)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design =
        writeDesignProject(home.getChildFile("geq.pjxml"), {{3, "Input"}, {12, "GEQ"}, {4, "Output"}});
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_TRUE(schematicPanel != nullptr);
    EXPECT_NE(graphOf(*schematicPanel, "GEQ", 7, 10), nullptr);
}

// The high- and low-pass editors draw their filter's curve, not a flat line: about -3 dB at the
// module's frequency and falling beyond it by the module's slope.
TEST_F(ModuleEditorJourney, CrossoverEditorsDrawTheirFiltersCurve)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("crossover.pjxml"),
                                                 {{3, "Input"}, {13, "HPF"}, {14, "LPF"}, {4, "Output"}});
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_TRUE(schematicPanel != nullptr);
    for (const auto& [name, type] : {std::pair<const char*, int>{"HPF", 5}, {"LPF", 6}})
    {
        SCOPED_TRACE(name);
        auto* page = openModulePage(*schematicPanel, "DSP-1", name);
        ASSERT_TRUE(page != nullptr && page->display != nullptr);
        auto* graph = firstOf<ZGUIControlGraphComponent>(*page->display);
        ASSERT_NE(graph, nullptr);
        auto* model = graph->ZgetGraphModel();
        ASSERT_NE(model, nullptr);
        const double f = model->ZgetGraphDisplayValueRounded(type, 1, 0);
        const int slope = model->ZgetGraphRawValue(type, 3, 0);
        const int n = graph->plotWidth;
        ASSERT_GT(n, 0);
        ASSERT_EQ(graph->finalMagnitude.size(), (size_t) n);
        // The grid point nearest the frequency, and the one two octaves (one when the grid ends
        // before) into the stop band.
        const double perDecade = n / 3;
        const int at = juce::roundToInt(perDecade * std::log10(f / 20.0));
        int octaves = 2;
        int beyond = at + juce::roundToInt((type == 5 ? -octaves : octaves) * perDecade * std::log10(2.0));
        if (!juce::isPositiveAndBelow(beyond, n))
        {
            octaves = 1;
            beyond = at + juce::roundToInt((type == 5 ? -octaves : octaves) * perDecade * std::log10(2.0));
        }
        ASSERT_TRUE(juce::isPositiveAndBelow(at, n) && juce::isPositiveAndBelow(beyond, n)) << f;
        // The design's rounded constants move a low cut-off by some hertz (-2.3 dB at 80 Hz).
        EXPECT_NEAR(graph->finalMagnitude[(size_t) at], -3.0, 1.0) << f << " Hz";
        const auto& curve = graph->magnitudes[(size_t) type];
        EXPECT_GT(curve[(size_t) at] - curve[(size_t) beyond], 0.6 * octaves * 6.0 * (slope + 1))
            << "slope " << slope << ", " << octaves << " octaves";
        EXPECT_TRUE(checkScreenshot(juce::String("graph-") + name, {graph}, {}));
        // Closed again, so that it covers no block of the schematic.
        auto* module = schematicModule("DSP-1", name);
        ASSERT_NE(module, nullptr);
        schematicPanel->ZdeleteChildControlPanel(module->componentID);
    }
}

// The PEQ's graph dragged from its editor onto a control page lands there bound to the PEQ, its
// range fields showing the bound entry's range.
TEST_F(ModuleEditorJourney, FilterGraphCanBePlacedOnAControlPage)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(design));
    ASSERT_NE(addControlPageWithDialOn("Panel-1", "DSP-1", "Gain", "EQ Page"), nullptr);
    // The panel's pages stay open beside the processor's schematic.
    auto* projectPanel = console().ZgetProjectEditorPanel();
    auto* panelDevice = projectDevice("Panel-1");
    ASSERT_TRUE(projectPanel != nullptr && panelDevice != nullptr);
    const auto open = projectPanel->childEditorPanels.find(ZEditorPanel::ZchildKey(panelDevice->componentID, 0));
    ASSERT_NE(open, projectPanel->childEditorPanels.end());
    auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(open->second.get());
    ASSERT_NE(pages, nullptr);
    auto* pageEditor = pages->ZgetPageEditor(pages->currentPage);
    ASSERT_NE(pageEditor, nullptr);
    EXPECT_EQ(pages->pageList.ZgetPageName(pages->currentPage), "EQ Page");
    if (auto* named = dynamic_cast<ZNamedComponent*>(pageEditor->ZgetModelContainer()))
    {
        EXPECT_EQ(named->name, "EQ Page");
    }

    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_NE(schematicPanel, nullptr);
    auto* peq = schematicModule("DSP-1", "PEQ");
    auto* peqPage = openModulePage(*schematicPanel, "DSP-1", "PEQ");
    ASSERT_TRUE(peq != nullptr && peqPage != nullptr && peqPage->display != nullptr);
    auto* graph = firstOf<ZGUIControlGraphComponent>(*peqPage->display);
    ASSERT_NE(graph, nullptr);
    const auto grip = visiblePointOf(*graph);
    const auto drop = visibleSpotFor(*pageEditor, {80, 60});
    ASSERT_TRUE(grip && drop) << "the graph or the page is covered";
    user.Zclick(*graph, *grip, juce::ModifierKeys::ctrlModifier);
    ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 100);
    user.ZdragAndRelease(*graph, *grip, *pageEditor, *drop, {}, 12);
    ZGUIControlGraphComponent* placed = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            placed = firstOf<ZGUIControlGraphComponent>(*pageEditor);
            return placed != nullptr;
        },
        3000))
        << "the graph did not land on the page";
    auto* model = placed->ZgetGraphModel();
    ASSERT_NE(model, nullptr);
    auto* band = model->ZgetBandParameter(0, 0, 0);
    ASSERT_NE(band, nullptr) << "the placed graph has no band bound";
    EXPECT_EQ(band->ZgetModulePermID(), peq->componentID);

    // Selected by a click, its sheet's range fields show the bound entry's range in its texts.
    auto* bound = model->parameterList.getFirst();
    ASSERT_NE(bound, nullptr);
    auto* moduleDefinition = dynamic_cast<ZDSPModuleDefinition*>(
        ZDefinitionLibraryManager::ZgetDefinition(bound->ZgetModuleDefinitionName()));
    auto* definition =
        moduleDefinition != nullptr ? moduleDefinition->ZgetParameter((juce::int8) bound->ZgetDSPParamID()) : nullptr;
    ASSERT_NE(definition, nullptr);
    const auto shot = visiblePointOf(*placed);
    ASSERT_TRUE(shot);
    user.Zclick(*placed, *shot);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(23); }, 3000)) << "no range in the sheet";
    const auto field = [&](int property)
    {
        auto* box = inspector().ZgetBox(property);
        auto* text = box != nullptr ? dynamic_cast<juce::TextEditor*>(box->ZgetPropertyUI()) : nullptr;
        return text != nullptr ? text->getText() : juce::String("(no box)");
    };
    const auto textOf = [&](int raw) { return definition->ZconvertRawValueToDisplayString(raw) + definition->unit; };
    EXPECT_EQ(field(23), textOf(definition->maxValue)) << "UI Max Value";
    EXPECT_EQ(field(24), textOf(definition->minValue)) << "UI Min Value";
    EXPECT_EQ(field(25), textOf(definition->stepValue)) << "UI Step Size";
    EXPECT_NE(field(23), field(25)) << "the maximum and the step differ";
}

// The level meter's meter dragged from its editor onto a control page lands there bound to the
// module's level.
TEST_F(ModuleEditorJourney, LevelMeterCanBePlacedOnAControlPage)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design =
        writeDesignProject(home.getChildFile("meter.pjxml"), {{3, "Input"}, {1, "Gain"}, {30, "Meter"}});
    ASSERT_TRUE(openProjectFromFileMenu(design));
    ASSERT_NE(addControlPageWithDialOn("Panel-1", "DSP-1", "Gain", "Meter Page"), nullptr);
    auto* projectPanel = console().ZgetProjectEditorPanel();
    auto* panelDevice = projectDevice("Panel-1");
    ASSERT_TRUE(projectPanel != nullptr && panelDevice != nullptr);
    const auto open = projectPanel->childEditorPanels.find(ZEditorPanel::ZchildKey(panelDevice->componentID, 0));
    ASSERT_NE(open, projectPanel->childEditorPanels.end());
    auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(open->second.get());
    ASSERT_NE(pages, nullptr);
    auto* pageEditor = pages->ZgetPageEditor(pages->currentPage);
    ASSERT_NE(pageEditor, nullptr);

    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_NE(schematicPanel, nullptr);
    auto* module = schematicModule("DSP-1", "Meter");
    auto* meterPage = openModulePage(*schematicPanel, "DSP-1", "Meter");
    ASSERT_TRUE(module != nullptr && meterPage != nullptr && meterPage->display != nullptr);
    auto* meter = firstOf<ZGUIControlMeterComponent>(*meterPage->display);
    ASSERT_NE(meter, nullptr);
    const auto grip = visiblePointOf(*meter);
    const auto drop = visibleSpotFor(*pageEditor, meter->getLocalBounds().getBottomRight());
    ASSERT_TRUE(grip && drop) << "the meter or the page is covered";
    user.Zclick(*meter, *grip, juce::ModifierKeys::ctrlModifier);
    ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 100);
    user.ZdragAndRelease(*meter, *grip, *pageEditor, *drop, {}, 12);
    ZGUIControlMeterComponent* placed = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            placed = firstOf<ZGUIControlMeterComponent>(*pageEditor);
            return placed != nullptr;
        },
        3000))
        << "the meter did not land on the page";
    auto* model = dynamic_cast<ZControlMeterComponent*>(placed->ZgetControlModel());
    ASSERT_TRUE(model != nullptr && !model->parameterList.isEmpty());
    auto* level = dynamic_cast<ZDSPParameterID*>(model->parameterList[0]);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ZgetModulePermID(), module->componentID);
    EXPECT_EQ(level->ZgetDSPParamID(), 1) << "bound to the module's level";
}
