/*
 * Keeps the foot buttons of a DSP block in step with its model and turns clicks and popup items
 * into action requests to the block's listeners. zupdateFootButtons compares the model's options
 * with `shown`, adds or removes the child buttons and works out bottomReserve. A refresh lays the
 * block out again when that set has changed, and resized places the buttons through
 * ZlayoutFootButtons. The association button opens a menu instead of sending an action, and its
 * answer arrives later, when the model may have changed.
 */
#include "gui/tolmar/ZTolmarDSPDeviceGUIComponent.h"

#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

namespace
{
// Per button: text label, tooltip, special action (-1: the association menu).
struct ZFootButtonText
{
    int label;
    int tooltip;
    int action;
};
// The rows follow the Button enum, because one index serves the table, `buttons` and `shown`. Row
// 3 belongs to C_can and sends action 5, so reordering the enum alone would give buttons the wrong
// text and action.
constexpr ZFootButtonText c_footButtonTexts[ZTolmarDSPDeviceGUIComponent::C_buttonCount] = {
    {718, 34, 0}, {719, 35, 1}, {720, 36, 2}, {867, 206, 5}, {825, 36, -1}};
// Stacking order from the foot upwards.
constexpr int c_footStackOrder[ZTolmarDSPDeviceGUIComponent::C_buttonCount] = {
    ZTolmarDSPDeviceGUIComponent::C_controller, ZTolmarDSPDeviceGUIComponent::C_scheduler,
    ZTolmarDSPDeviceGUIComponent::C_can, ZTolmarDSPDeviceGUIComponent::C_web,
    ZTolmarDSPDeviceGUIComponent::C_associated};
} // namespace

ZTolmarDSPDeviceGUIComponent::ZTolmarDSPDeviceGUIComponent(ZComponent* model) : ZTolmarDeviceGUIComponent(model) {}

ZTolmarDSPDeviceGUIComponent::~ZTolmarDSPDeviceGUIComponent()
{
    // The listener is this block itself, so it is taken off the buttons before any part of the
    // block is torn down.
    for (auto& button : buttons)
        button.removeListener(this);
}

std::array<juce::Rectangle<int>, ZTolmarDSPDeviceGUIComponent::C_buttonCount>
ZTolmarDSPDeviceGUIComponent::ZlayoutFootButtons(const std::array<bool, C_buttonCount>& shownButtons, int width,
                                                 int height, bool twoMappingLines)
{
    std::array<juce::Rectangle<int>, C_buttonCount> bounds{};
    // For a 200 by 150 block with web and controller shown, the first top is 150 - 32 = 118. The
    // controller lands at x = (200 - 90) / 2 = 55, y = 118 and web at y = 98. With two mapping
    // lines the stack starts at 105. Hidden buttons leave no gap and keep an empty rectangle.
    int top = height - 32 - (twoMappingLines ? C_twoMappingLinesLift : 0);
    for (int b : c_footStackOrder)
        if (shownButtons[(size_t) b])
        {
            bounds[(size_t) b] = {(width - C_footButtonWidth) / 2, top, C_footButtonWidth, C_footButtonHeight};
            top -= C_footButtonHeight;
        }
    return bounds;
}

bool ZTolmarDSPDeviceGUIComponent::zupdateFootButtons()
{
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(dataModel);
    if (device == nullptr)
        return false;
    const auto* definition = ZTolmarDeviceDefinition::Zof(device->definition);
    // Listed in the order of the Button enum. The association button needs both the ID list and
    // the device list to hold something, since its menu uses the two together.
    const std::array<bool, C_buttonCount> now = {
        device->webOption, device->scheduleOption, device->controllerOption,
        definition != nullptr && definition->can,
        !device->ZgetAssociatedControlDeviceIDList().isEmpty() && !device->ZgetAssociatedControlDeviceList().isEmpty()};
    // Compared before `shown` is overwritten; the other way round no change would ever be noticed.
    const bool changed = now != shown;
    shown = now;
    int count = 0;
    for (size_t b = 0; b < buttons.size(); ++b)
    {
        auto& button = buttons[b];
        if (shown[b])
        {
            ++count;
            button.setVisible(true);
            // The parent test keeps a button that is already in place from being added again at
            // each refresh.
            if (button.getParentComponent() != this)
                addAndMakeVisible(button);
        }
        else if (button.getParentComponent() == this)
            removeChildComponent(&button);
    }
    // Three shown buttons reserve 60 pixels, or 73 with both mapping lines.
    bottomReserve = C_footButtonHeight * count;
    // Above both mapping lines the stack needs the lift beside the lines' own 10 pixels.
    if (count > 0 && device->ZisSupportConfigMapping() && device->ZisSupportControlMapping())
        bottomReserve += C_twoMappingLinesLift;
    return changed;
}

void ZTolmarDSPDeviceGUIComponent::ZobjectInitialize()
{
    for (size_t b = 0; b < buttons.size(); ++b)
    {
        auto& button = buttons[b];
        // Removing first leaves the block registered once, however often initialisation runs.
        button.removeListener(this);
        button.addListener(this);
        button.setButtonText(ZLabelText::ZgetLabelText(c_footButtonTexts[b].label));
        button.setTooltip(ZTooltips::ZgetTooltip(c_footButtonTexts[b].tooltip));
        button.setColour(juce::TextButton::buttonColourId, ZGUIConstant::C_propertyPanelBackgroundColour);
    }
    // Done before the base initialises, so that bottomReserve is already set when the base code
    // runs.
    zupdateFootButtons();
    ZTolmarDeviceGUIComponent::ZobjectInitialize();
}

void ZTolmarDSPDeviceGUIComponent::ZobtainDataFromModel()
{
    // The result is kept until the base refresh is over, so the layout below works with refreshed
    // data.
    const bool changed = zupdateFootButtons();
    ZTolmarDeviceGUIComponent::ZobtainDataFromModel();
    if (changed)
        resized();
}

void ZTolmarDSPDeviceGUIComponent::resized()
{
    ZTolmarDeviceGUIComponent::resized();
    auto* device = dynamic_cast<ZBaseDevice*>(dataModel);
    // The same pair of conditions adds the lift to bottomReserve in zupdateFootButtons. The two
    // must agree, or the stack would not fit the space reserved for it.
    const bool twoLines = device != nullptr && device->ZisSupportConfigMapping() && device->ZisSupportControlMapping();
    const auto bounds = ZlayoutFootButtons(shown, getWidth(), getHeight(), twoLines);
    for (size_t b = 0; b < buttons.size(); ++b)
        if (shown[b])
            buttons[b].setBounds(bounds[b]);
}

bool ZTolmarDSPDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;
    // Offered in control mode too.
    if (auto* device = dynamic_cast<ZTolmarDSPDevice*>(dataModel);
        device != nullptr && (device->webOption || device->scheduleOption || device->controllerOption))
    {
        // These items borrow the tooltip rows of the matching foot buttons, 34 to 36, as their
        // text.
        if (device->webOption)
            menu->addItem(C_webItem, ZTooltips::ZgetTooltip(34));
        if (device->scheduleOption)
            menu->addItem(C_schedulerItem, ZTooltips::ZgetTooltip(35));
        if (device->controllerOption)
            menu->addItem(C_controllerItem, ZTooltips::ZgetTooltip(36));
        menu->addSeparator();
    }
    return ZTolmarDeviceGUIComponent::ZpreparePopup(menu);
}

void ZTolmarDSPDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    // Items 56, 57 and 58 become actions 0, 1 and 2, the same as in the first three rows of the
    // button table. The three IDs must therefore stay consecutive and in this order.
    if (itemID >= C_webItem && itemID <= C_controllerItem)
        zsendAction(this, itemID - C_webItem);
    else
        ZTolmarDeviceGUIComponent::ZperformPopupAction(itemID);
}

void ZTolmarDSPDeviceGUIComponent::zsendAction(ZBaseObject* sender, int action)
{
    // The sender tells listeners what the action is about: the block itself for foot buttons and
    // popup items, the control device for a choice from the association menu.
    ZcallListeners([sender, action](ZGUIComponentListener& l)
                   { l.ZguiComponentSpecialActionRequestHandler(sender, (ZorvanGUIAction) action); });
}

void ZTolmarDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    for (size_t b = 0; b < buttons.size(); ++b)
        if (button == &buttons[b])
        {
            // An action of -1 marks the association button, which opens its menu only while it
            // counts as shown.
            if (c_footButtonTexts[b].action >= 0)
                zsendAction(this, c_footButtonTexts[b].action);
            else if (shown[b])
                zshowAssociationMenu();
        }
}

juce::PopupMenu ZTolmarDSPDeviceGUIComponent::ZbuildAssociationMenu(const juce::Array<ZBaseDevice*>& devices)
{
    juce::PopupMenu menu;
    // Entries that are no control device are skipped but still counted: with control devices at
    // positions 0 and 2 the items are 1 and 3. Item n thus leads back to position n - 1.
    for (int i = 0; i < devices.size(); ++i)
        if (auto* control = dynamic_cast<ZTolmarControlDevice*>(devices[i]))
            menu.addItem(i + 1, ZLabelText::ZgetLabelText(826) + control->name);
    return menu;
}

void ZTolmarDSPDeviceGUIComponent::zshowAssociationMenu()
{
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(dataModel);
    if (device == nullptr)
        return;
    // The menu keeps the lists it was built from; the choice is checked against the device's
    // lists again, as the menu waits.
    const auto devices = device->ZgetAssociatedControlDeviceList();
    // The IDs are matched to the devices by position, so both lists are taken at the same moment.
    const auto ids = device->ZgetAssociatedControlDeviceIDList();
    // Turns null if the block is deleted while the menu is open, which a captured `this` would not
    // show.
    SafePointer<ZTolmarDSPDeviceGUIComponent> self(this);
    ZbuildAssociationMenu(devices).showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(&buttons[C_associated]),
        [self, devices, ids](int n)
        {
            auto* block = self.getComponent();
            // JUCE reports 0 when a menu is dismissed. Both sizes are tested because n - 1 indexes
            // both lists below.
            if (block == nullptr || n < 1 || n > devices.size() || n > ids.size())
                return;
            auto* model = dynamic_cast<ZTolmarDSPDevice*>(block->dataModel);
            // A control device the DSP device no longer lists may be gone: compared before any use.
            if (model == nullptr || !model->ZgetAssociatedControlDeviceList().contains(devices[n - 1]))
                return;
            auto* control = dynamic_cast<ZTolmarControlDevice*>(devices[n - 1]);
            if (control == nullptr)
                return;
            // The ID at the same position decides the action: 4 for the built-in control, 3 for
            // any other.
            block->zsendAction(control, ids[n - 1] == ZTolmarDSPDevice::C_builtInControlID ? 4 : 3);
        });
}
