// The title block of a document canvas: its captions ("Title :", "Number :", "Author :",
// "Date :") are drawn in the current language.
#include "ZSchematicEditorTestSupport.h"

#include "texts/ZTextTable.h"

using namespace zcanvas;

TEST_F(CanvasFixture, TitleBlockCaptionsAreDrawnInTheCurrentLanguage)
{
    ASSERT_TRUE(editor->titleBlock);
    const int W = editor->getWidth(), H = editor->getHeight();
    const juce::Rectangle<int> captions(W - 295, H - 80, 50, 80);
    const auto caption = [&](int language)
    {
        ZTextTable::ZsetCurrentLanguage(language);
        editor->repaint();
        auto image = ztest::ZTestWindow::Zsnapshot(*editor).getClippedImage(captions);
        ZTextTable::ZsetCurrentLanguage(0);
        return image;
    };
    const auto english = caption(0);
    // German: "Titel :", "Nummer :", "Autor :", "Datum :"; English again draws the same pixels.
    EXPECT_GT(ztest::ZworstChannelDifference(english, caption(3)), 64);
    EXPECT_EQ(ztest::ZworstChannelDifference(english, caption(0)), 0);
}
