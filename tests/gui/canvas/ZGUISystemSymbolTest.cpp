// System module pictures: every picture a system-module definition names is a built-in
// picture, and a module block on the system canvas shows its picture unscaled, centred below
// its name.
#include "BinaryData.h"
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/harness/ZGuiHarness.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemComponent.h"
#include "objects/ZObjectFactory.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
bool definitionsLoaded()
{
    return ZDefinitionLibraryManager::ZfindDefinition(70001) != nullptr ||
           ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

std::unique_ptr<ZProjectContainer> emptyProject()
{
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project != nullptr)
        project->ZsetContainerSize(900, 700);
    return project;
}
} // namespace

// Each system module of the definition library, made as the canvas makes it, names a picture
// that the block finds among the built-in resources; all are drawn 32 x 32.
TEST(SystemModulePicture, EveryPictureNamedByASystemModuleIsBuiltIn)
{
    ASSERT_TRUE(definitionsLoaded());
    auto project = emptyProject();
    ASSERT_NE(project, nullptr);
    int size = 0;
    const char* text = BinaryData::getNamedResource("ZorvanSystemComponentConf_xml", size);
    ASSERT_NE(text, nullptr);
    auto root = juce::parseXML(juce::String::fromUTF8(text, size));
    auto* library = root != nullptr ? root->getChildByName("LIBRARY") : nullptr;
    ASSERT_NE(library, nullptr);
    std::map<juce::String, juce::String> pictureOf; // picture name -> first definition naming it
    for (auto* definition : library->getChildWithTagNameIterator("DEFINITION"))
    {
        const int id = definition->getIntAttribute("ID");
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, project.get(), nullptr));
        auto* module = dynamic_cast<ZSystemComponent*>(object.get());
        if (module == nullptr)
            continue;
        EXPECT_EQ(module->ZgetImageName(), definition->getStringAttribute("IMAGE")) << id;
        if (module->ZgetImageName().isNotEmpty())
            pictureOf.emplace(module->ZgetImageName(), juce::String(id));
    }
    ASSERT_TRUE(pictureOf.count("Speaker_Symbol_png") == 1 && pictureOf.count("Amplifier_Symbol_png") == 1)
        << pictureOf.size() << " pictures named";
    for (const auto& [name, id] : pictureOf)
    {
        SCOPED_TRACE((name + " of " + id).toStdString());
        const juce::Image picture = ZGUISystemComponent::ZloadModulePicture(name);
        ASSERT_TRUE(picture.isValid());
        EXPECT_EQ(picture.getBounds(), juce::Rectangle<int>(0, 0, 32, 32));
        EXPECT_TRUE(picture.hasAlphaChannel());
        EXPECT_EQ(picture.getPixelAt(0, 0).getAlpha(), 0) << "a transparent ground";
    }
}

namespace
{
// A system module of the given definition, read as a project file reads it; the project owns it.
ZSystemComponent* addModule(ZProjectContainer& project, int definitionID, juce::Rectangle<int> bounds)
{
    auto element = ZInputText::ZparseXMLText("<COMPONENT DEF_ID=\"" + juce::String(definitionID) +
                                             "\" NAME=\"Module\" CH_OFFSET_DONE=\"TRUE\"/>");
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(definitionID, &project, nullptr));
    auto* module = dynamic_cast<ZSystemComponent*>(object.get());
    if (element == nullptr || module == nullptr || !module->ZloadXML(element.get()))
        return nullptr;
    module->x = bounds.getX();
    module->y = bounds.getY();
    module->width = bounds.getWidth();
    module->height = bounds.getHeight();
    if (!project.ZaddChild(std::move(object)))
        return nullptr;
    return module;
}

// How many of the picture's solid pixels show unchanged on the canvas with the picture's
// top-left at `at` in the block; `solid` counts them all.
int shownPixels(const juce::Image& canvas, juce::Component& editor, juce::Component& block,
                const juce::Image& picture, juce::Point<int> at, int& solid)
{
    int shown = 0;
    solid = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const juce::Colour want = picture.getPixelAt(x, y);
            if (want.getAlpha() != 0xFF)
                continue;
            ++solid;
            const auto p = editor.getLocalPoint(&block, at + juce::Point<int>(x, y));
            const juce::Colour got = canvas.getPixelAt(p.x, p.y);
            if (std::abs(got.getRed() - want.getRed()) <= 3 && std::abs(got.getGreen() - want.getGreen()) <= 3 &&
                std::abs(got.getBlue() - want.getBlue()) <= 3)
                ++shown;
        }
    return shown;
}
} // namespace

// A speaker and an amplifier: each block shows its own picture, unscaled, centred across the
// block and just below the name box; the speaker's picture is not found at the amplifier.
TEST(SystemModulePicture, AModuleBlockOnTheCanvasShowsItsPictureBelowItsName)
{
    ASSERT_TRUE(definitionsLoaded());
    auto project = emptyProject();
    ASSERT_NE(project, nullptr);
    auto* speaker = addModule(*project, 70001, {100, 100, 80, 60});
    auto* amplifier = addModule(*project, 70002, {400, 100, 120, 90});
    ASSERT_TRUE(speaker != nullptr && amplifier != nullptr);
    ztest::ZTestWindow window;
    auto editor = std::make_unique<ZProjectEditor>(project.get());
    editor->ZinstantiateContainerGUIComponent();
    window.ZsetSlot(window.canvas, *editor);
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            auto* s = dynamic_cast<ZGUISystemComponent*>(editor->ZgetGUIObjectOf(speaker));
            auto* a = dynamic_cast<ZGUISystemComponent*>(editor->ZgetGUIObjectOf(amplifier));
            return s != nullptr && a != nullptr && s->isShowing();
        }));
    auto* speakerBlock = dynamic_cast<ZGUISystemComponent*>(editor->ZgetGUIObjectOf(speaker));
    auto* amplifierBlock = dynamic_cast<ZGUISystemComponent*>(editor->ZgetGUIObjectOf(amplifier));
    ASSERT_TRUE(speakerBlock != nullptr && amplifierBlock != nullptr);
    ASSERT_TRUE(speakerBlock->isShowing());

    const juce::Image canvas = ztest::ZTestWindow::Zsnapshot(*editor);
    const juce::Image speakerPicture = ZGUISystemComponent::ZloadModulePicture("Speaker_Symbol_png");
    const juce::Image amplifierPicture = ZGUISystemComponent::ZloadModulePicture("Amplifier_Symbol_png");
    ASSERT_TRUE(speakerPicture.isValid() && amplifierPicture.isValid());
    struct Case
    {
        const char* what;
        ZGUISystemComponent* block;
        const juce::Image& picture;
        bool shown;
    };
    const Case cases[] = {{"speaker", speakerBlock, speakerPicture, true},
                          {"amplifier", amplifierBlock, amplifierPicture, true},
                          {"speaker picture at the amplifier", amplifierBlock, speakerPicture, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const juce::Point<int> at((c.block->getWidth() - c.picture.getWidth()) / 2, 18);
        int solid = 0;
        const int matching = shownPixels(canvas, *editor, *c.block, c.picture, at, solid);
        ASSERT_GT(solid, 40);
        if (c.shown)
        {
            if (matching != solid)
                ADD_FAILURE() << matching << " of " << solid << " pixels shown; canvas saved to "
                              << ztest::ZsavePNG(canvas, "system module picture").getFullPathName();
        }
        else
            EXPECT_LT(matching, solid * 3 / 4);
    }
}
