/*
 * Keeps a set of page editors beside a page list and shows one of them at a time. Selecting an
 * item reaches zswitchEditor, while add, rename, resize and delete requests come from the list;
 * apart from delete, which asks a yes or no question directly, they open a prompt whose result
 * returns through ZmodalDialogResultCallback. pageEditors, the container's children and the list
 * items share one index, so changes to the pages rebuild the list and select again. A CAN
 * controller container switches the add and rename paths to their own dialogs. The room control
 * variant at the end gives its first page special treatment.
 */
#include "app/panels/ZMultiPageEditorPanel.h"

#include "app/dialogs/ZAsyncPrompts.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTextOr.h"
#include "model/devices/ZBaseDevice.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "model/containers/ZControlPanelContainer.h"
#include "objects/ZComponentEditingAttributes.h"
#include "objects/ZMessageBox.h"
#include "objects/ZNamedContainer.h"

#include <algorithm>

ZMultiPageEditorPanel::ZMultiPageEditorPanel(ZBaseTitleBarPanel* parent)
    : ZMultiPageEditorPanel(parent, Z_TITLE_BAR_PLAIN)
{
}

ZMultiPageEditorPanel::ZMultiPageEditorPanel(ZBaseTitleBarPanel* parent, ZorvanTitleBarTypes kind)
    : ZEditorPanel(parent, kind)
{
    contentLeftInset = pageListWidth;
    pageList.setSize(140, 200);
    pageList.ZaddPageListener(this);
    pageList.ZaddResizeListener(this);
    addAndMakeVisible(pageList);
}

ZMultiPageEditorPanel::~ZMultiPageEditorPanel()
{
    // The panel leaves the lists that hold plain pointers to it before its own parts are taken
    // down.
    ZModalDialog::ZremoveDialogResultListener(this);
    pageList.ZremovePageListener(this);
    pageList.ZremoveResizeListener(this);
    ZclearEditor();
    // Page components come off content before pageEditors.clear() deletes them, so content is not
    // left with deleted children.
    if (content != nullptr)
        for (auto* page : pageEditors)
            if (auto* shown = dynamic_cast<juce::Component*>(page))
                content->removeChildComponent(shown);
    pageEditors.clear();
    currentPage = -1;
}

ZBaseEditor* ZMultiPageEditorPanel::ZgetPageEditor(int index) const
{
    // An index outside the array, such as a currentPage of -1, gives null rather than an error,
    // and callers depend on that when no page is current.
    return dynamic_cast<ZBaseEditor*>(pageEditors[index]);
}

ZBaseContainer* ZMultiPageEditorPanel::zcurrentPageContainer() const
{
    auto* page = ZgetPageEditor(currentPage);
    return page != nullptr ? page->ZgetModelContainer() : nullptr;
}

// ---- installing and showing pages ----

void ZMultiPageEditorPanel::ZsetMultiPageEditors(ZBaseObject* owner, juce::Array<ZBaseObject*>& editors,
                                                 ZBaseContainer* container)
{
    // The shown editor may be one of the old pages, so it is released before the array deletes
    // them.
    ZclearEditor();
    pageEditors.clear();
    // The panel owns the editors from here on; the caller's array still holds the pointers but
    // must not delete them.
    for (auto* made : editors)
        pageEditors.add(made);
    for (auto* page : pageEditors)
        if (auto* pageEditor = dynamic_cast<ZBaseEditor*>(page))
            pageEditor->ZinstantiateContainerGUIComponent();
    pageContainer = container;
    ownerObject = owner;
    currentPage = 0;
    // Worked out anew for each container, because it decides which dialogs the add and rename
    // requests open.
    canController = dynamic_cast<ZCANControllerContainer*>(container) != nullptr;
    if (canController)
    {
        pageList.ZsetFixedList();
        pageList.addButton.setButtonText(ZlabelOr(868, "New Panel"));
        pageList.deleteButton.setButtonText(ZlabelOr(89, "Delete"));
        pageList.renameButton.setButtonText(ZlabelOr(3, "Settings"));
    }
    if (container != nullptr)
        pageList.ZreConstructPageItems(container);
    // Comes last, when the editors, the container and the list items are all in place for the
    // switch it asks for.
    pageList.ZselectPageItem(0);
}

void ZMultiPageEditorPanel::ZpageSelected(int index, void*)
{
    zswitchEditor(index);
}

void ZMultiPageEditorPanel::zswitchEditor(int index)
{
    auto* current = ZgetPageEditor(currentPage);
    // The old page is released only if it is the one on show; a derived panel may have another
    // editor in front. An index without an editor then leaves nothing shown and currentPage at -1.
    if (currentPage >= 0 && currentPage < pageEditors.size() && current == editor)
    {
        ZclearEditor();
        currentPage = -1;
    }
    if (auto* next = ZgetPageEditor(index))
    {
        zenableEditor(next);
        currentPage = index;
    }
    // The transform belongs to the editor component, so the scale has to be given again to each
    // page as it comes up.
    if (editor != nullptr && editingAttributes != nullptr)
    {
        const auto scale = (float) editingAttributes->scale;
        editor->setTransform(juce::AffineTransform::scale(scale, scale));
    }
}

// ---- layout ----

void ZMultiPageEditorPanel::resized()
{
    // Settled before the base layout and zlayoutPageList, which places the list with the same
    // inset. A minimised list takes a strip of 20, while pageListWidth keeps the full width for
    // when it opens again.
    if (pageListInUse)
        contentLeftInset = pageListMinimised ? 20 : pageListWidth;
    ZEditorPanel::resized();
    zlayoutPageList();
}

void ZMultiPageEditorPanel::zlayoutPageList()
{
    const int th = ZgetTitleBarHeight();
    // Leaves 2 above and below the list: with a title bar of 30, no top inset and a panel height
    // of 400, it starts at 32 and is 366 high, ending at 398.
    pageList.setBounds(2, th + contentTopInset + 2, contentLeftInset, getHeight() - contentTopInset - th - 4);
}

void ZMultiPageEditorPanel::ZtopLevelPanelResizedHandler(int kind)
{
    if (kind != 2)
        return;
    // A change of the minimised state is handled alone, so the narrow strip is not taken for a
    // width the user has chosen.
    if (pageList.minimised != pageListMinimised)
    {
        pageListMinimised = pageList.minimised;
        resized();
        return;
    }
    if (pageListMinimised)
        return;
    // resized() sets the list to contentLeftInset, so a notice caused by that layout finds equal
    // widths and stops here instead of going round again. The limits apply to the stored width,
    // and the layout then pulls the list back within them.
    if (pageList.getWidth() != contentLeftInset && pageList.getWidth() > 0)
    {
        pageListWidth = juce::jlimit(ZPageSelectionDisplay::C_minimumWidth, ZPageSelectionDisplay::C_maximumWidth,
                                     pageList.getWidth());
        resized();
    }
}

void ZMultiPageEditorPanel::ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                                   ZDeviceGenericParameterID* parameterID)
{
    pageList.ZsetGUIContainerMode(mode);
    // The current page is left out of this loop; the pages not on show must follow the mode too,
    // or they would come up later in the old one.
    for (int i = 0; i < pageEditors.size(); ++i)
        if (auto* page = ZgetPageEditor(i); page != nullptr && i != currentPage)
        {
            page->ZsetGUIContainerMode(mode);
            page->ZsetEditingState(mode == Z_GUI_EDIT_MODE);
        }
    ZEditorPanel::ZsetPanelOperatingMode(mode, deviceID, parameterID);
}

// ---- page list requests ----

void ZMultiPageEditorPanel::ZpageAddRequest()
{
    if (!canController)
    {
        if (pageContainer == nullptr)
            return;
        auto* prompt = ZAsyncUserInputDialog::ZgetInstance();
        if (prompt == nullptr)
            return;
        const auto proposed = pageContainer->ZobtainAvailableName(ZBaseDevice::C_deviceDefaultScreenName);
        // Added after the checks that can return early, so the panel is not left listening for a
        // dialog that was not opened.
        ZModalDialog::ZaddDialogResultListener(this);
        prompt->ZsetDialogSize((int) ZLookAndFeel::C_fontSizeLarge, 0, 0, 0);
        prompt->text = proposed;
        prompt->inputBox.setText(proposed, false);
        prompt->titleLabel.setText(ZlabelOr(377, "Please enter new page name"), juce::dontSendNotification);
        ZModalDialog::ZdisplayModalDialog(prompt, ZLabelText::ZgetLabelText(ZLABEL_ADD_PAGE), false, true, C_addDialogID);
        return;
    }
    auto* controller = dynamic_cast<ZCANControllerContainer*>(pageContainer);
    auto* prompt = ZAsyncCANPanelConfigDialog::ZgetInstance();
    if (controller == nullptr || prompt == nullptr)
        return;
    bool freeID = false;
    // Looks only for whether some bus ID is free, not which one: with panels on 0 and 1 the loop
    // ends at 2. Children of other kinds do not use up an ID.
    for (int id = 0; id < C_maxCANPanels && !freeID; ++id)
        freeID = std::none_of(controller->children.begin(), controller->children.end(),
                              [id](ZBaseObject* child)
                              {
                                  auto* panel = dynamic_cast<ZControlPanelCANContainer*>(child);
                                  return panel != nullptr && panel->ZgetCANBusID() == id;
                              });
    if (!freeID)
    {
        ZMessageBox::ZshowWarningMessage(ZliteralOr(427, "Reached maximum number of CAN devices : ") +
                                         juce::String(C_maxCANPanels));
        return;
    }
    juce::String proposed = controller->ZobtainAvailableName("Panel 1");
    ZModalDialog::ZaddDialogResultListener(this);
    prompt->ZsetupDialog(controller, nullptr, proposed);
    ZModalDialog::ZdisplayModalDialog(prompt, ZLabelText::ZgetLabelText(ZLABEL_ADD_PAGE), false, true, C_addCANPanelDialogID);
}

void ZMultiPageEditorPanel::ZpageRenameRequest()
{
    auto* page = zcurrentPageContainer();
    if (page == nullptr)
        return;
    if (!canController)
    {
        auto* named = dynamic_cast<ZNamedComponent*>(page);
        auto* prompt = ZAsyncUserInputDialog::ZgetInstance();
        if (named == nullptr || prompt == nullptr)
            return;
        prompt->text = named->name;
        prompt->inputBox.setText(named->name, false);
        prompt->ZsetDialogSize((int) ZLookAndFeel::C_fontSizeLarge, 0, 0, 0);
        prompt->titleLabel.setText(ZlabelOr(377, "Please enter new page name"), juce::dontSendNotification);
        ZModalDialog::ZaddDialogResultListener(this);
        ZModalDialog::ZdisplayModalDialog(prompt, ZlabelOr(376, "Rename Page"), false, true, C_renameDialogID);
        return;
    }
    auto* controller = dynamic_cast<ZCANControllerContainer*>(pageContainer);
    auto* panel = dynamic_cast<ZControlPanelCANContainer*>(page);
    auto* prompt = ZAsyncCANPanelConfigDialog::ZgetInstance();
    if (controller == nullptr || panel == nullptr || prompt == nullptr)
        return;
    ZModalDialog::ZaddDialogResultListener(this);
    // The bus ID suffix is part of the stored name but not of what the user edits. If the suffix
    // were " (3)", a panel named "Lobby (3)" would be offered as "Lobby".
    juce::String plainName = panel->name.endsWith(panel->ZgetBusIDSuffix())
                                 ? panel->name.dropLastCharacters(panel->ZgetBusIDSuffix().length())
                                 : panel->name;
    prompt->ZsetupDialog(controller, panel, plainName);
    ZModalDialog::ZdisplayModalDialog(prompt, ZlabelOr(376, "Rename Page"), false, true, C_CANPanelSettingsDialogID);
}

void ZMultiPageEditorPanel::ZpageDeleteRequest()
{
    auto* page = zcurrentPageContainer();
    auto* named = dynamic_cast<ZNamedComponent*>(page);
    // Both casts are checked before the question, because the steps after a yes use the name and
    // the container's component side without checking again.
    if (named == nullptr || dynamic_cast<ZComponent*>(pageContainer) == nullptr)
        return;
    if (!ZMessageBox::ZshowYesNoMessage(ZliteralOr(120, "Are you sure you want to delete page: ") + named->name))
        return;
    ZclearEditor();
    // Kept aside because currentPage is reset below, while the next selection is still worked out
    // from this index.
    const int deleted = currentPage;
    if (auto* pageEditor = dynamic_cast<juce::Component*>(pageEditors[deleted]); pageEditor && content)
        content->removeChildComponent(pageEditor);
    // Deletes the editor, and does so before the model child it shows is deleted. After
    // ZdeleteChild neither page nor named may be used.
    pageEditors.remove(deleted);
    auto* pageObject = dynamic_cast<ZBaseObject*>(named);
    pageContainer->ZdeleteChild(pageObject);
    pageContainer->ZreArrangeChildDisplayOrder();
    pageList.ZreConstructPageItems(pageContainer);
    // The following page has slid into the old index, so currentPage is cleared to keep it from
    // passing for the current one. Deleting page 2 then selects 1, and deleting page 0 selects the
    // new 0.
    currentPage = -1;
    if (pageList.ZgetNumPages() > 0)
        pageList.ZselectPageItem(deleted > 0 ? deleted - 1 : 0);
    dynamic_cast<ZComponent*>(pageContainer)->ZpropagateParentModifiedState(true);
}

void ZMultiPageEditorPanel::ZpageResizeRequest()
{
    auto* page = dynamic_cast<ZNamedContainer*>(zcurrentPageContainer());
    auto* prompt = ZAsyncControlPageSizeDialog::ZgetInstance();
    if (page == nullptr || prompt == nullptr)
        return;
    ZModalDialog::ZaddDialogResultListener(this);
    prompt->width = 350;
    prompt->height = 180;
    prompt->presetCount = page->sizeOptionCount;
    prompt->presetWidths = page->sizeOptionWidths;
    prompt->presetHeights = page->sizeOptionHeights;
    prompt->pageWidth = page->ZBaseContainer::width;
    prompt->pageHeight = page->ZBaseContainer::height;
    const bool custom = page->customSizeAllowed;
    bool editable = custom;
    // With free sizes and no presets the size box is left as it is, and only the width and height
    // boxes matter.
    if (!(custom && page->sizeOptionCount == 0))
    {
        prompt->sizeBox.clear(juce::dontSendNotification);
        // Holds an item ID, not an index, because a combo box uses 0 for no selection. With
        // presets 800x480 and 1024x600, a 1024x600 page gives 2; of two equal presets the first is
        // taken.
        int matched = 0;
        for (int i = 0; i < page->sizeOptionCount; ++i)
        {
            prompt->sizeBox.addItem(page->sizeOptionNames != nullptr ? page->sizeOptionNames[i] : juce::String(i + 1),
                                    i + 1);
            if (matched == 0 && page->sizeOptionWidths != nullptr && page->sizeOptionHeights != nullptr &&
                page->sizeOptionWidths[i] == page->ZBaseContainer::width &&
                page->sizeOptionHeights[i] == page->ZBaseContainer::height)
                matched = i + 1;
        }
        if (custom)
            prompt->sizeBox.addItem(ZlabelOr(424, "Custom Defined Size"), ZAsyncControlPageSizeDialog::C_customSizeID);
        // A matched preset locks the two number boxes. Without a match they are open only if
        // custom sizes are allowed; otherwise no item is selected and they stay locked.
        if (matched != 0)
        {
            prompt->sizeBox.setSelectedId(matched, juce::dontSendNotification);
            editable = false;
        }
        else if (custom)
            prompt->sizeBox.setSelectedId(ZAsyncControlPageSizeDialog::C_customSizeID, juce::dontSendNotification);
    }
    prompt->widthBox.setText(juce::String(page->ZBaseContainer::width), false);
    prompt->heightBox.setText(juce::String(page->ZBaseContainer::height), false);
    for (auto* box : {&prompt->widthBox, &prompt->heightBox})
    {
        box->setEnabled(editable);
        box->setColour(juce::TextEditor::backgroundColourId,
                       editable ? ZGUIConstant::C_dialogEditorBackgroundColour
                                : ZGUIConstant::C_dialogEditorDisabledBackgroundColour);
    }
    ZModalDialog::ZdisplayModalDialog(prompt, ZlabelOr(421, "Resize Control Page"), false, true, C_resizeDialogID);
}

void ZMultiPageEditorPanel::ZpageReorder(int target, void* dragged)
{
    auto* containerComponent = dynamic_cast<ZComponent*>(pageContainer);
    const int count = pageEditors.size();
    // Refuses a drop on the page's own place and indexes outside the pages, so the moves below
    // work with valid positions.
    if (containerComponent == nullptr || target >= count || currentPage >= count || currentPage == target ||
        target < 0 || currentPage < 0)
        return;
    // A cast from void* has no check, so the sender must have passed a ZBaseObject pointer. The
    // editor moved below is the one at currentPage, so the dragged page has to be the current
    // page.
    auto* draggedPage = static_cast<ZBaseObject*>(dragged);
    // Opens a gap at target by pushing the other children from there on up by one; the dragged
    // page then takes the number.
    for (auto* child : pageContainer->children)
        if (child != nullptr && child != draggedPage && child->displayOrder >= target)
            ++child->displayOrder;
    if (draggedPage != nullptr && pageContainer->ZhasChild(draggedPage))
        draggedPage->displayOrder = target;
    // target means "in front of that page", and taking the dragged page out shifts the later ones
    // down. Moving page 0 to target 2 ends at index 1, while moving page 2 to target 0 ends at 0.
    // Page 0 to target 1 stays where it is.
    const int t = currentPage < target ? target - 1 : target;
    if (currentPage != t)
    {
        const int to = juce::jmin(t, count - 1);
        // Editors and children make the same move, since both are looked up by the page index.
        pageEditors.move(currentPage, to);
        if (currentPage < pageContainer->children.size())
            pageContainer->children.move(currentPage, juce::jmin(to, pageContainer->children.size() - 1));
    }
    // Dense orders 0 .. n-1 in the order just given, ties to the earlier child.
    const int n = pageContainer->children.size();
    juce::Array<ZBaseObject*> byOrder;
    for (auto* child : pageContainer->children)
        if (child != nullptr)
            byOrder.add(child);
    // The gap leaves holes in the numbers: dragging page 0 of three to target 2 gives orders 1, 2,
    // 3, which become 0, 1, 2 here.
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [](ZBaseObject* a, ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    for (int i = 0; i < byOrder.size(); ++i)
        byOrder[i]->displayOrder = i;
    pageContainer->largestDisplayOrder = n - 1;
    containerComponent->ZpropagateParentModifiedState(true);
    pageList.ZreConstructPageItems(pageContainer);
    pageList.ZselectPageItem(t);
}

// ---- prompt results ----

juce::String ZMultiPageEditorPanel::zcheckNewName(const juce::String& name, ZBaseContainer* within)
{
    // An empty return value means "do not go on" to all callers, so an empty entry is refused with
    // a message here.
    if (name.isEmpty())
    {
        ZMessageBox::ZshowWarningMessage(ZliteralOr(118, "New page name cannot be empty. Please retry."));
        return {};
    }
    // A proposal that differs from the entry means the name is taken, and it is used only if the
    // user agrees. With no container to ask, the entry passes unchanged.
    const auto proposal = within != nullptr ? within->ZobtainAvailableName(name) : name;
    if (proposal != name &&
        !ZMessageBox::ZshowYesNoMessage(
            ZliteralOr(121, "New name already in use, suggest to use the following name : ") + proposal))
        return {};
    return proposal;
}

void ZMultiPageEditorPanel::ZmodalDialogResultCallback(int dialogID, int result)
{
    // Each request adds the panel again, so it leaves the list whatever the result was.
    ZModalDialog::ZremoveDialogResultListener(this);
    // Only a result of 0 carries on. The range test relies on the page dialogs' IDs lying between
    // these two constants; a new dialog has to fit in there as well as in the switch.
    if (dialogID < C_renameDialogID || dialogID > C_CANPanelSettingsDialogID || result != 0)
        return;
    switch (dialogID)
    {
    case C_renameDialogID:
        if (auto* prompt = ZAsyncUserInputDialog::ZgetInstance())
            zrename(prompt->text);
        break;
    case C_resizeDialogID:
        zresizeAll();
        break;
    case C_addDialogID:
        if (auto* prompt = ZAsyncUserInputDialog::ZgetInstance())
            zaddPage(prompt->text);
        break;
    case C_addCANPanelDialogID:
        zaddCANPanel();
        break;
    case C_CANPanelSettingsDialogID:
        zchangeCANPanel();
        break;
    default:
        break;
    }
}

void ZMultiPageEditorPanel::zrename(const juce::String& entered)
{
    auto* named = dynamic_cast<ZNamedComponent*>(zcurrentPageContainer());
    if (named == nullptr)
        return;
    // Tested before zcheckNewName, where the page's own name could count as taken and bring up a
    // proposal instead of this message.
    if (entered.isNotEmpty() && entered == named->name)
    {
        ZMessageBox::ZshowWarningMessage(ZliteralOr(119, "New page name is the same as the old name. Please retry"));
        return;
    }
    const auto name = zcheckNewName(entered, pageContainer);
    if (name.isEmpty())
        return;
    named->ZreplaceName(name);
    named->ZpropagateParentModifiedState(true);
    // Rebuilding the list may change the selection, so the index is saved first and selected again
    // afterwards.
    const int shown = currentPage;
    pageList.ZreConstructPageItems(pageContainer);
    pageList.ZselectPageItem(shown);
}

void ZMultiPageEditorPanel::zresizeAll()
{
    auto* prompt = ZAsyncControlPageSizeDialog::ZgetInstance();
    if (prompt == nullptr)
        return;
    // The size goes to every page that follows the common size, not just the current one, so the
    // pages stay alike.
    for (int i = 0; i < pageEditors.size(); ++i)
    {
        auto* page = ZgetPageEditor(i);
        auto* named = page != nullptr ? dynamic_cast<ZNamedContainer*>(page->ZgetModelContainer()) : nullptr;
        if (named == nullptr)
            continue;
        // A page that keeps its own size (the touch-LED page) is left alone.
        if (auto* panel = dynamic_cast<ZControlPanelContainer*>(named);
            panel != nullptr && !panel->ZfollowsCommonPageSize())
            continue;
        named->ZsetContainerSize(prompt->pageWidth, prompt->pageHeight);
        named->ZpropagateParentModifiedState(true);
    }
}

void ZMultiPageEditorPanel::zappendPageFor(ZBaseObject* child)
{
    // Held by a unique_ptr until it proves to be an editor; anything else is deleted on return.
    // The raw pageEditor pointer stays valid after the move below, as only the ownership changes.
    std::unique_ptr<ZBaseObject> made(pageContainer->ZcreateObjectEditorForChild(ownerObject, child));
    auto* pageEditor = dynamic_cast<ZBaseEditor*>(made.get());
    if (pageEditor == nullptr)
        return;
    pageEditor->ZinstantiateContainerGUIComponent();
    pageEditors.add(std::move(made));
    pageContainer->ZreArrangeChildDisplayOrder();
    pageList.ZreConstructPageItems(pageContainer);
    // The new child is the last one and its editor was added last too, so the same index finds
    // both.
    pageList.ZselectPageItem(pageContainer->children.size() - 1);
}

void ZMultiPageEditorPanel::zaddPage(const juce::String& entered)
{
    const auto name = zcheckNewName(entered, pageContainer);
    auto* containerComponent = dynamic_cast<ZComponent*>(pageContainer);
    // The order of the tests matters: the child is created only after the name has been accepted,
    // so a refused name leaves the container unchanged.
    if (name.isNotEmpty() && containerComponent != nullptr && pageContainer->ZcreateDefaultChild())
    {
        containerComponent->ZpropagateParentModifiedState(true);
        auto* child = pageContainer->children.getLast();
        if (auto* page = dynamic_cast<ZNamedContainer*>(child))
        {
            // The old page is still current at this point and lends its size. Size and name are
            // set before zappendPageFor, so the editor is built for a finished page.
            if (auto* current = dynamic_cast<ZNamedContainer*>(zcurrentPageContainer()))
                page->ZsetContainerSize(current->ZBaseContainer::width, current->ZBaseContainer::height);
            page->ZreplaceName(name);
        }
        zappendPageFor(child);
    }
    resized();
}

void ZMultiPageEditorPanel::zaddCANPanel()
{
    auto* prompt = ZAsyncCANPanelConfigDialog::ZgetInstance();
    auto* controller = dynamic_cast<ZCANControllerContainer*>(pageContainer);
    if (prompt == nullptr)
        return;
    juce::String entered, type;
    juce::uint8 busID = 0;
    prompt->ZgetResult(entered, type, busID);
    const auto name = zcheckNewName(entered, controller);
    // Owner and controller are checked before the panel is created, since its editor is made
    // through both of them.
    if (name.isNotEmpty() && ownerObject != nullptr && controller != nullptr)
    {
        // The controller builds the panel with its type, name and bus ID in one call, so no
        // renaming is needed before the editor is added; a null result adds nothing.
        if (auto* panel = controller->ZcreateSpecificChild(type, name, busID))
        {
            controller->ZpropagateParentModifiedState(true);
            if (auto* current = dynamic_cast<ZNamedContainer*>(zcurrentPageContainer()))
                panel->ZsetContainerSize(current->ZBaseContainer::width, current->ZBaseContainer::height);
            zappendPageFor(panel);
        }
    }
    resized();
}

void ZMultiPageEditorPanel::zchangeCANPanel()
{
    auto* panel = dynamic_cast<ZControlPanelCANContainer*>(zcurrentPageContainer());
    auto* prompt = ZAsyncCANPanelConfigDialog::ZgetInstance();
    if (panel == nullptr || prompt == nullptr)
        return;
    juce::String entered, type;
    juce::uint8 busID = 0;
    prompt->ZgetResult(entered, type, busID);
    // The dialog's values are copied out before this call, which may put up a message box of its
    // own. An empty name ends the change before the panel is touched.
    const auto name = zcheckNewName(entered, pageContainer);
    if (name.isEmpty())
        return;
    panel->ZreplaceName(name);
    panel->ZsetCANBusID(busID);
    panel->ZpropagateParentModifiedState(true);
    const int shown = currentPage;
    pageList.ZreConstructPageItems(pageContainer);
    pageList.ZselectPageItem(shown);
}

// ---- room control ----

void ZMultiPageChambroEditorPanel::ZsetMultiPageEditors(ZBaseObject* owner, juce::Array<ZBaseObject*>& editors,
                                                        ZBaseContainer* container)
{
    ZMultiPageEditorPanel::ZsetMultiPageEditors(owner, editors, container);
    // Set after the base call, which decides the current page that the next line tests.
    pageList.minimumPageCount = 2;
    pageList.ZsetSpecialNonDeletePage(currentPage == 0);
}

void ZMultiPageChambroEditorPanel::zswitchEditor(int index)
{
    ZMultiPageEditorPanel::zswitchEditor(index);
    // The mark follows the selection: with page 0 in front the list treats it as not deletable,
    // and any other page lifts that again.
    pageList.ZsetSpecialNonDeletePage(index == 0);
    resized();
}

void ZMultiPageChambroEditorPanel::ZpageReorder(int target, void* page)
{
    // No page can be dropped in front of the first one; other targets go through the common
    // reordering.
    if (target == 0)
        return;
    ZMultiPageEditorPanel::ZpageReorder(target, page);
}
