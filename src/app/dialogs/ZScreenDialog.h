#pragma once
// A dialog showing one screen in a scroll window above "Ok" and "Cancel": "Ok" has the screen
// accept its edits (ZacceptScreen) and closes with C_okResult; "Cancel" and closing the window
// close with C_cancelResult. The screen and its scroll window are kept by the dialog, made and
// deleted with it, and named by the derived dialog's statics while it lives.
#include "app/dialogs/ZBaseDialog.h"
#include "app/dialogs/ZDialogDrawing.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZModalDialog.h"
#include "texts/ZLabelText.h"

template <typename Screen>
class ZScreenDialog : public ZBaseDialog,
                      public juce::Component,
                      public juce::Button::Listener,
                      public ZDialogWindowCloseHandler
{
public:
    static constexpr int C_okResult = 0;
    static constexpr int C_cancelResult = 1;

    // The screen is screenWidth wide (wider with the dialog); the buttons stand either side of
    // the dialog's centre less centreInset pixels of width.
    ZScreenDialog(Screen*& screenStatic, ZScrollWindow*& scrollStatic, int screenWidth, int centreInset)
        : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK)), cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL)),
          screen(screenStatic), scroll(scrollStatic), minScreenWidth(screenWidth), buttonCentreInset(centreInset)
    {
        ZbuildScrolledScreen(screen, scroll);
        addAndMakeVisible(scroll);
        for (auto* b : {&okButton, &cancelButton})
        {
            b->addListener(this);
            addAndMakeVisible(b);
        }
        setSize(845, 610);
    }

    ~ZScreenDialog() override
    {
        ZModalDialog::ZabandonDialog(this);
        ZdeleteScrolledScreen(screen, scroll);
    }

    void paint(juce::Graphics& g) override { g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour); }

    void resized() override
    {
        ZlayOutDialogScreen(*this, scroll, screen, minScreenWidth, minScreenWidth + 24);
        const int centre = (getWidth() - buttonCentreInset) / 2;
        okButton.setBounds(centre - 110, getHeight() - 39, 70, 30);
        cancelButton.setBounds(centre + 40, getHeight() - 39, 70, 30);
    }

    void buttonClicked(juce::Button* button) override
    {
        if (button == &okButton)
        {
            if (screen != nullptr)
                screen->ZacceptScreen();
            ZcloseDialog(*this, C_okResult);
        }
        else if (button == &cancelButton)
            ZcloseDialog(*this, C_cancelResult);
    }

    // Closing the window is Cancel.
    void ZdialogWindowCloseRequested() override { ZcloseDialog(*this, C_cancelResult); }

    juce::TextButton okButton, cancelButton;

private:
    Screen*& screen;
    ZScrollWindow*& scroll;
    const int minScreenWidth;
    const int buttonCentreInset;

    JUCE_DECLARE_NON_COPYABLE(ZScreenDialog)
};
