// A control page's widgets open the application's dialogs: "Detail Config" in the inspector opens
// the third-party command editor (with read-back and writing allowed by the widget's kind) or
// the generic control dialog. All by mouse, with the opener the application sets at start-up.
#include "../dialogs/ZDialogTestSupport.h"

#include "app/dialogs/ZConsole3rdPartyDialog.h"
#include "app/generic/ZConsoleGenericControlDialog.h"
#include "core/ZSystemSetting.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZGUIFoundationTestSupport.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "gui/inspector/ZPropertyInputBox.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlTestSupport.h"
#include "texts/ZLabelText.h"

using namespace zdialogs;

namespace
{
constexpr int c_detailConfig = 146;

// One widget made by the object factory around its model, in control mode on the canvas, the
// inspector showing its properties.
struct PageWidget
{
    PageWidget(ZorvanObjectID modelID, ZorvanObjectID guiID, const std::function<void(ZControlBaseComponent&)>& bind)
    {
        ZGUIConstant::ZinitializeConstant();
        model.reset(dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(modelID, nullptr, nullptr)));
        if (model == nullptr)
            return;
        model->width = 80;
        model->height = 60;
        bind(*model);
        gui.reset(dynamic_cast<ZGUIControlComponent*>(
            ZBaseObject::ZcreateObject(guiID, nullptr, static_cast<ZComponent*>(model.get()))));
        if (gui == nullptr)
            return;
        gui->ZaddGUIComponentListener(&host);
        host.selection.add(gui.get());
        gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
        gui->ZinstantiateGUIChildObject();
        window.canvas.addAndMakeVisible(gui.get());
        gui->setTopLeftPosition(100, 100);
        window.ZsetSlot(window.inspector, inspector);
        inspector.availableWidth = 250;
        inspector.visibleHeight = 2000;
        inspector.ZloadSelection({gui.get()}, {}, {}, nullptr, nullptr, false, false);
    }
    ~PageWidget()
    {
        inspector.ZclearSelection();
        gui.reset();
        model.reset();
    }
    // Clicks the inspector's "Detail Config" button.
    bool clickDetailConfig()
    {
        auto* box = inspector.ZgetBox(c_detailConfig);
        if (box == nullptr || !inspector.ZisPropertyShown(c_detailConfig))
            return false;
        auto* button = box->ZgetPropertyUI();
        if (button == nullptr || !button->isShowing())
            return false;
        window.Zclick(*button, button->getLocalBounds().getCentre());
        ztest::ZpumpFor(30);
        return true;
    }
    ztest::RecordingHost host;
    ztest::ZTestWindow window{1200, 1000};
    ZObjectPropertyDisplay inspector;
    std::unique_ptr<ZControlBaseComponent> model;
    std::unique_ptr<ZGUIControlComponent> gui;
};

void bindThirdParty(ZControlBaseComponent& model)
{
    model.ZsetControlType(Z_CONTROL_TYPE_3RD_PARTY);
    auto* id = new ZDSP3rdPartyParameterID();
    id->deviceIP = "10.1.2.3";
    model.parameterList.add(id);
}

bool closeByCancel(juce::Component& dialog, juce::Button& cancel)
{
    ztest::ZUser user;
    user.ZclickCentre(cancel);
    return closed(dialog);
}
} // namespace

// "Detail Config" of a widget bound to a third-party command opens the command editor on it:
// dial read and write, LED and meter read only, a push button write only, a toggle both.
TEST(ZControlDialogOpener, DetailConfigOpensTheCommandEditorByWidgetKind)
{
    struct Case
    {
        const char* kind;
        ZorvanObjectID model, gui;
        int buttonType;
        bool read, write;
    };
    const Case cases[] = {
        {"dial", 112000, 501301, 0, true, true},      {"LED", 112006, 501306, 0, true, false},
        {"meter", 112003, 501302, 0, true, false},    {"push button", 112005, 501303, 1, false, true},
        {"toggle button", 112005, 501303, 4, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        PageWidget page(c.model, c.gui,
                        [&c](ZControlBaseComponent& model)
                        {
                            if (auto* button = dynamic_cast<ZControlButtonComponent*>(&model))
                                button->buttonType = c.buttonType;
                            bindThirdParty(model);
                        });
        ASSERT_NE(page.gui, nullptr);
        ResultRecorder recorder;
        ASSERT_TRUE(page.clickDetailConfig());
        auto* editor = ZConsole3rdPartyDialog::ZgetInstance();
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return editor->isShowing(); }, 3000));
        auto& screen = *ZConsole3rdPartyDialog::C_3rdPartyScreen;
        EXPECT_EQ(screen.target, page.model->parameterList.getFirst());
        EXPECT_EQ(screen.control, page.model.get());
        EXPECT_EQ(screen.readAllowed, c.read);
        EXPECT_EQ(screen.writeAllowed, c.write);
        EXPECT_EQ(screen.ipEditor.getText(), "10.1.2.3");
        EXPECT_EQ(screen.getHeight(), ZConsole3rdPartyScreen::C_commandTop + 700);
        EXPECT_EQ(windowOf(*editor)->getName(), ZLabelText::ZgetLabelText(427));
        ASSERT_TRUE(closeByCancel(*editor, editor->cancelButton));
        EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{4, 1}}));
    }
}

// A generic-protocol widget's "Detail Config" (shown to the super user) opens the generic
// control dialog.
TEST(ZControlDialogOpener, GenericDetailConfigOpensTheGenericDialog)
{
    const bool superUser = ZSystemSetting::C_Singleton.superUser;
    ZSystemSetting::C_Singleton.superUser = true;
    {
        PageWidget page(112000, 501301,
                        [](ZControlBaseComponent& model)
                        {
                            model.ZsetControlType(Z_CONTROL_TYPE_GENERIC);
                            model.parameterList.add(new ZDSPGenericParameterID());
                        });
        ASSERT_NE(page.gui, nullptr);
        ASSERT_TRUE(page.clickDetailConfig());
        auto* dialog = ZConsoleGenericControlDialog::ZgetInstance();
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }, 3000));
        EXPECT_FALSE(ZConsole3rdPartyDialog::ZgetInstance()->isShowing());
        ASSERT_TRUE(closeByCancel(*dialog, dialog->cancelButton));
    }
    ZSystemSetting::C_Singleton.superUser = superUser;
}
