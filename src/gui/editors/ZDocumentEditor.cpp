/*
 * Edits a document page whose bottom-right corner carries a title block filled from the document
 * and its project. The page is refitted to its children when it opens without a size and again
 * after moves and resizes. A double click on the title block and the property panel entry both
 * lead to ZopenDocumentDataDialog. zdropDefinition builds and positions a dropped object and
 * passes it to ZdropOrPasteComponentToContainer, while zplaceAndAdd keeps a component inside the
 * page and hands it to the container.
 */
#include "gui/editors/ZDocumentEditor.h"

#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZDeferredFocus.h"
#include "gui/foundation/ZViewSheet.h"
#include "model/containers/ZDocumentContainer.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZNamedContainer.h"
#include "objects/ZPropertyDataList.h"
#include "objects/ZSizableComponent.h"
#include "texts/ZLabelText.h"

#include <memory>

ZDocumentEditor::ZDocumentEditor(ZBaseContainer* model) : ZBaseEditor(model)
{
    zoomSliderShown = true;
    // A document read without a size is fitted to its children: a canvas of no size takes no drop.
    if (auto* document = dynamic_cast<ZDocumentContainer*>(model);
        document != nullptr && (document->ZBaseContainer::width <= 0 || document->ZBaseContainer::height <= 0))
    {
        // The base constructor has already run with the old size, so after the refit the editor's
        // own size is copied from the document by hand. One side of zero or less is enough to
        // trigger this.
        document->ZresizeDocumentContainerBasedOnChild();
        ZBaseContainer::width = document->ZBaseContainer::width;
        ZBaseContainer::height = document->ZBaseContainer::height;
    }
}

ZDocumentEditor::~ZDocumentEditor() = default;

void ZDocumentEditor::ZguiComponentEndMoveResizeRequestHandler()
{
    ZBaseEditor::ZguiComponentEndMoveResizeRequestHandler();
    // The refit follows the base class's handling of the move, and is skipped for a document
    // without an owning project.
    if (auto* document = dynamic_cast<ZDocumentContainer*>(modelContainer); document != nullptr && owningProject)
        document->ZresizeDocumentContainerBasedOnChild();
}

void ZDocumentEditor::paint(juce::Graphics& g)
{
    // The print look measures from the model's size and not the component's, so the title block
    // sits in the corner of the page itself. A page of 1000 by 800 puts it at 700, 600.
    const int W = printLook && modelContainer != nullptr ? modelContainer->width : getWidth();
    const int H = printLook && modelContainer != nullptr ? modelContainer->height : getHeight();
    ZBaseEditor::paint(g);
    if (!titleBlock)
        return;
    const juce::Rectangle<int> block(W - C_titleBlockWidth, H - C_titleBlockHeight, C_titleBlockWidth,
                                     C_titleBlockHeight);
    // Partial repaints that do not touch the block stop here, before any text is laid out.
    if (!g.getClipBounds().intersects(block))
        return;
    g.setColour(juce::Colours::white);
    g.fillRect(block);
    g.setColour(juce::Colours::grey);
    g.fillRect(W - 300, H - 200, 300, 15);
    g.drawRect(block, 5);
    for (int y : {H - 80, H - 60, H - 40, H - 20})
        g.drawLine((float) (W - 300), (float) y, (float) W, (float) y, 2.0f);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeSmall));
    // Label i and value i share the row at H - 80 + 20 * i, so this array and texts below must
    // keep the same order. With H 800 the rows start at 720, 740, 760 and 780.
    const int labels[] = {396, 397, 401, 398}; // "Title :", "Number :", "Author :", "Date :"
    for (int i = 0; i < 4; ++i)
        g.drawText(ZLabelText::ZgetLabelText(labels[i]), W - 295, H - 80 + 20 * i, 50, 15,
                   juce::Justification::centredLeft, true);
    auto* document = dynamic_cast<ZDocumentContainer*>(modelContainer);
    // The frame and labels are already drawn, so a page without a document or project shows an
    // empty form.
    if (document == nullptr || owningProject == nullptr)
        return;
    g.setColour(juce::Colours::black);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    // The project's own name stands in when no company name is set.
    const juce::String company =
        owningProject->companyName.isNotEmpty() ? owningProject->companyName : owningProject->name;
    g.drawText(company, W - 295, H - 180, 290, 25, juce::Justification::centred, true);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    g.drawFittedText(owningProject->companyAddress, W - 295, H - 150, 290, 65, juce::Justification::centred, 5, 0.0f);
    const juce::String texts[] = {document->documentTitle, document->documentNumber, owningProject->author,
                                  document->documentDate};
    for (int i = 0; i < 4; ++i)
        g.drawText(texts[i], W - 240, H - 80 + 20 * i, 230, 15, juce::Justification::centredLeft, true);
}

bool ZDocumentEditor::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZloadViewSheet(*this, list, editing, dragAndDrop, zsheet());
}

bool ZDocumentEditor::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    return ZupdateViewSheet(*this, id, value, zsheet());
}

const ZViewSheet<ZDocumentEditor>& ZDocumentEditor::zsheet()
{
    using View = ZDocumentEditor;
    // The entry only opens the dialog: the edit itself changes nothing.
    static const ZViewRow<View> rows[] = {
        ZviewEntry<View>(C_documentDetailsProperty,
                         [](const View&) { return juce::var(ZLabelText::ZgetLabelText(573)); })
            .ZtakenBy(
                [](View& editor, const juce::var&, juce::String&)
                {
                    editor.ZopenDocumentDataDialog();
                    return false;
                }),
    };
    // The sheet is built on first use and shared by all editors of this class, which is why its
    // functions take the editor as an argument and capture nothing.
    static const ZViewSheet<View> sheet =
        ZViewSheet<View>([](const View& editor) -> ZBaseObject*
                         { return dynamic_cast<ZNamedContainer*>(editor.ZgetModelContainer()); },
                         rows)
            .Zafter([](View& editor, ZorvanPropertyID) { editor.repaint(); });
    return sheet;
}

void ZDocumentEditor::mouseDoubleClick(const juce::MouseEvent& event)
{
    const int x = juce::roundToInt(event.position.x), y = juce::roundToInt(event.position.y);
    // Counts only in the editing state. The bounds are exclusive: on a canvas 1000 wide, x must be
    // at least 701.
    if (titleBlock && editingState && x > getWidth() - C_titleBlockWidth && y > getHeight() - C_titleBlockHeight)
        ZopenDocumentDataDialog();
}

void ZDocumentEditor::ZopenDocumentDataDialog()
{
    // The document data dialog belongs to the application dialogs; the page repaints when
    // the texts it edits change.
    repaint();
}

void ZDocumentEditor::ZmodalDialogResultCallback(int dialogID, int)
{
    // The listener is removed for every dialog ID, before the ID is looked at.
    ZModalDialog::ZremoveDialogResultListener(this);
    if (dialogID == 1)
        repaint();
}

bool ZDocumentEditor::zdropDefinition(ZorvanObjectID objectID, const juce::String& name, juce::Point<int> position,
                                      ZSizableComponent** placed)
{
    // Cleared before the first early return, so the caller finds null on every path where nothing
    // was added.
    if (placed != nullptr)
        *placed = nullptr;
    if (!editingState || !dragAndDropSupport || modelContainer == nullptr)
        return false;
    std::unique_ptr<ZBaseObject> object(
        ZBaseObject::ZcreateObject(objectID, modelContainer->ZgetContainerObject(), nullptr));
    // This pointer only looks into object, which stays the owner until the hand-over below. If the
    // cast fails, object deletes what was created.
    auto* component = dynamic_cast<ZSizableComponent*>(object.get());
    if (component == nullptr)
        return false;
    zsetDisplaySelected();
    zdeSelectAll();
    autoSelectNewObjects = true;
    if (auto* named = dynamic_cast<ZNamedComponent*>(component))
        named->ZsetName(name);
    // Rounds down to the grid of 10, so a drop at 137 lands at 130.
    component->x = position.x / 10 * 10;
    component->y = position.y / 10 * 10;
    // Adding the component may lead to this editor being deleted, so a JUCE safe pointer, which
    // turns null in that case, is taken beforehand.
    juce::Component::SafePointer<juce::Component> self(this);
    const bool added = ZdropOrPasteComponentToContainer(ZownedAs<ZSizableComponent>(object));
    if (added)
    {
        // Set only after a successful add, since a refused component no longer has an owner that
        // keeps it alive. It is the caller's variable, so writing it does not depend on the editor
        // still existing.
        if (placed != nullptr)
            *placed = component;
    }
    // Past this point members are used, so a deleted editor has to leave with the local result
    // only.
    if (self == nullptr)
        return added;
    autoSelectNewObjects = false;
    zupdatePropertyEditor(editingState);
    ZDeferredFocus::Zgrab(*this);
    return added;
}

bool ZDocumentEditor::zplaceAndAdd(std::unique_ptr<ZSizableComponent> owned, const char* nullText)
{
    auto* component = owned.get();
    if (component == nullptr || modelContainer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, nullText);
        return false;
    }
    int x = component->x, y = component->y;
    const int w = component->width, h = component->height;
    const int W = modelContainer->width, H = modelContainer->height;
    bool moved = false;
    // Together the two branches clamp whichever sides stick out. On a page of 1000 by 800, a
    // component of 125 by 60 at 950, 770 gives x 875 and y 740; the snap then makes x 870.
    if (x + w > W)
    {
        x = W - w;
        moved = true;
        if (y + h > H)
            y = H - h;
    }
    else if (y + h > H)
    {
        y = H - h;
        moved = true;
    }
    // A component that already fits keeps its exact position, even off the grid. Once either side
    // is clamped, both are snapped.
    if (moved)
    {
        component->x = x / 10 * 10;
        component->y = y / 10 * 10;
    }
    return modelContainer->ZaddChild(std::move(owned));
}
