/*
 * Brings the gui layer's shared services up in one fixed sequence and takes them down again. Two
 * objects private to this file are lent by raw pointer to ZMessageBox and ZModelQuestions between
 * the two calls. Shutdown therefore withdraws those pointers first, before the services are torn
 * down.
 */
#include "gui/ZGuiLayer.h"

#include "gui/ZGuiRegistration.h"
#include "gui/ZLookAndFeelFactory.h"
#include "gui/editors/ZBaseEditor.h"
#include "gui/editors/ZSchedulerOptionLists.h"
#include "gui/foundation/ZDeferredFocus.h"
#include "gui/foundation/ZDisplayEventDrain.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZModelQuestionBoxes.h"
#include "gui/foundation/ZMouseMoveEventFilter.h"
#include "gui/foundation/ZWindowPrompter.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "gui/views/ZDeviceFamilyView.h"

namespace ZGui
{
namespace
{
ZWindowPrompter c_windowPrompter;
ZModelQuestionBoxes c_modelQuestionBoxes;
}

void Zinitialise()
{
    ZDeviceFamilyView::Zinitialise();
    ZregisterGuiObjects();
    ZGUIConstant::ZinitializeConstant();
    ZMouseMoveEventFilter::ZcreateInstance();
    ZDisplayEventDrain::Zstart();
    ZDeferredFocus::Zinitialise();
    ZMessageBox::ZsetPrompter(&c_windowPrompter);
    ZModelQuestions::ZsetAnswerer(&c_modelQuestionBoxes);
    ZObjectPropertyDisplay::ZfillOptionLists();
    ZSchedulerOptionLists::ZfillLists();
}

void Zshutdown()
{
    // Withdraws the answerer only while it is still this layer's own, so one installed later stays
    // in place; the prompter gets the same test.
    if (ZModelQuestions::ZgetAnswerer() == &c_modelQuestionBoxes)
        ZModelQuestions::ZsetAnswerer(nullptr);
    if (ZMessageBox::ZgetPrompter() == &c_windowPrompter)
        ZMessageBox::ZsetPrompter(nullptr);
    ZBaseEditor::ZclearCopyBuffer();
    ZDeferredFocus::Zshutdown();
    ZMouseMoveEventFilter::ZdestroyInstance();
    ZDisplayEventDrain::Zstop();
    ZGUIConstant::ZfreeConstant();
    // JUCE must let go of its default before the factory deletes the objects.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    ZLookAndFeelFactory::ZdeleteLookAndFeels();
    ZDeviceFamilyView::Zshutdown();
}
} // namespace ZGui
