/*
 * Draws a centred logo with two lines of text below it in a scrolled area, over an Ok button. The
 * measuring is done by the dialog's resized: it hands the screen its width, asks back the logo
 * height and derives the content height and the top offset. The screen's own paint and resized
 * only read these fields, so they must be set first.
 */
#include "app/dialogs/ZAboutDialog.h"

#include "app/dialogs/ZScrolledScreen.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

std::unique_ptr<ZAboutDialog> ZAboutDialog::C_Singleton;
ZAboutScreen* ZAboutDialog::C_aboutScreen = nullptr;
ZScrollWindow* ZAboutDialog::C_aboutScroll = nullptr;

ZAboutScreen::ZAboutScreen()
{
    titleLabel.setJustificationType(juce::Justification::centred);
    titleLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    noticeLabel.setJustificationType(juce::Justification::centred);
    noticeLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeSmall));
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(noticeLabel);
}

ZAboutScreen::~ZAboutScreen() = default;

int ZAboutScreen::ZgetLogoDisplayWidth(int width)
{
    // A width of 250 gives 230. At 290 both branches meet at 270, so the logo doesn't jump in
    // size.
    return width < 290 ? width - 20 : 270;
}

int ZAboutScreen::ZgetLogoDisplayHeight() const
{
    // Also keeps the division below from meeting a zero logoWidth.
    if (!logo.isValid() || logoWidth < 1 || logoHeight < 1)
        return 0;
    // Multiplying first keeps the precision of the integer division: a 540 x 200 logo in a width
    // of 250 gets 200 * 230 / 540 = 85.
    return logoHeight * ZgetLogoDisplayWidth(contentWidth) / logoWidth;
}

void ZAboutScreen::paint(juce::Graphics& g)
{
    const int height = ZgetLogoDisplayHeight();
    if (height <= 0)
        return;
    const int width = ZgetLogoDisplayWidth(contentWidth);
    g.drawImage(logo, (contentWidth - width) / 2, topOffset + 10, width, height, 0, 0, logo.getWidth(),
                logo.getHeight());
}

void ZAboutScreen::resized()
{
    const int width = ZgetLogoDisplayWidth(contentWidth);
    const int height = ZgetLogoDisplayHeight();
    // With a logo height of 85 the title starts at 105 and the notice ends at 160, which leaves 10
    // of the 170 the dialog reserves.
    const int top = topOffset + (height > 0 ? height + 20 : 20);
    const int x = (contentWidth - width) / 2;
    titleLabel.setBounds(x, top, width, 25);
    noticeLabel.setBounds(x, top + 35, width, 20);
}

ZAboutDialog::ZAboutDialog() : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK))
{
    ZbuildScrolledScreen(C_aboutScreen, C_aboutScroll);
    addAndMakeVisible(C_aboutScroll);
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(250, 300);
}

ZAboutDialog::~ZAboutDialog()
{
    okButton.removeListener(this);
    ZdeleteScrolledScreen(C_aboutScreen, C_aboutScroll);
}

ZAboutDialog* ZAboutDialog::ZgetInstance()
{
    // The assertion acts in debug builds only; elsewhere a call before the dialog is built returns
    // null.
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

void ZAboutDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (C_aboutScroll != nullptr)
        C_aboutScroll->setSize(w, h - 50);
    if (C_aboutScreen != nullptr)
    {
        ZAboutScreen& screen = *C_aboutScreen;
        screen.contentWidth = w;
        const int logoHeight = screen.ZgetLogoDisplayHeight();
        screen.contentHeight = logoHeight > 0 ? logoHeight + 85 : 85;
        int visible = 0;
        if (auto* parent = screen.getParentComponent())
            visible = parent->getHeight();
        else if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(screen.getScreenBounds()))
            visible = display->userArea.getHeight();
        screen.topOffset = 0;
        // Content shorter than the view is centred: 170 in a view of 250 gives an offset of 40 and
        // a height of 250. Taller content starts at the top and scrolls.
        if (screen.contentHeight < visible)
        {
            screen.topOffset = (visible - screen.contentHeight) / 2;
            screen.contentHeight = visible;
        }
        screen.setBounds(0, 0, w, screen.contentHeight);
        // setBounds calls resized only when the size changes, but the logo or the offset can
        // change alone.
        screen.resized();
        screen.repaint();
    }
    okButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}

void ZAboutDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, 0);
}
